// The staggered pin-grid-array generator: two interleaved square grids, an outer grid and an inner
// grid of one row and one column less, both at twice the pad spacing, the inner one shifted half
// its pitch right and down, so that the pads sit on every second position of a chequered pattern.
// Each grid is made by a pin-grid-array generator of its own that overrides only the first-pad
// offset and the naming; the staggered generator reads the form once per grid and hands them the
// work. The staggered ball-grid-array generator uses the same formulas and the same sequence over
// ball-grid-array generators.
#pragma once

#include "Pga2def.h"

#include <string>

// The names of cell (Col, Row) of the outer and the inner grid, C being that grid's ColCount:
// numeric (Row - 1) x (2C - 1) + 2 Col - 1 and (Row - 1) x (2C + 1) + 2 Col (one outer row and the
// inner row below it count the 2N - 1 positions of one row of the pattern, outer pads the odd
// ones); alphanumeric the physical row and column in the pattern, the outer grid on the odd ones.
std::string StaggeredOuterPadName(const TWizardParams& Params, int32_t Col, int32_t Row);
std::string StaggeredInnerPadName(const TWizardParams& Params, int32_t Col, int32_t Row);
// The inner grid starts half a pitch right of and below the board origin (halves toward zero).
void StaggeredInnerFirstPadOffset(TWizardParams& Params);

// The outer grid: on the board origin, named on the pattern's odd positions.
class TOuterPGAWizard : public TPGAWizard {
public:
    std::string PadName(int32_t Col, int32_t Row) const override;
};

// The inner grid: shifted, named on the pattern's even positions.
class TInnerPGAWizard : public TPGAWizard {
public:
    void ComputeFirstPadOffset() override;
    std::string PadName(int32_t Col, int32_t Row) const override;
};

// The two-grid sequence: the form fills the outer grid's record on its first call and the inner
// grid's on the next; the inner record, copied whole, is this generator's own (the component name
// and the outline-width test). The pads of the outer and then the inner grid; the outline round
// the outer grid only. The grids are set by the library's entry, which frees them.
class TStaggeredGridWizard : public TComponentWizard {
public:
    IWizardForm* Form = nullptr;

    void ReadParameters() override;
    void CreatePads() override;
    void CreateOutline() override;
    void MeasureFootprint(TFootprintExtent& Extent) override;

protected:
    virtual TPGAWizard* OuterGrid() const = 0;
    virtual TPGAWizard* InnerGrid() const = 0;

private:
    TPGAWizard& OuterOf() const;
    TPGAWizard& InnerOf() const;
};

class TStaggeredPGAWizard : public TStaggeredGridWizard {
public:
    TOuterPGAWizard* Outer = nullptr;
    TInnerPGAWizard* Inner = nullptr;

protected:
    TPGAWizard* OuterGrid() const override { return Outer; }
    TPGAWizard* InnerGrid() const override { return Inner; }
};
