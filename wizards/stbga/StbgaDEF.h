// The staggered ball-grid-array generator: the staggered pin-grid-array generator over two
// ball-grid-array generators. Placing and naming are the staggered pin grid's; the lands differ
// only through the form's templates (top layer, round, no hole).
#pragma once

#include "BGA2Def.h"
#include "Stpgadef.h"

class TOuterBGAWizard : public TBGAWizard {
public:
    std::string PadName(int32_t Col, int32_t Row) const override;
};

class TInnerBGAWizard : public TBGAWizard {
public:
    void ComputeFirstPadOffset() override;
    std::string PadName(int32_t Col, int32_t Row) const override;
};

class TStaggeredBGAWizard : public TStaggeredGridWizard {
public:
    TOuterBGAWizard* Outer = nullptr;
    TInnerBGAWizard* Inner = nullptr;

protected:
    TPGAWizard* OuterGrid() const override { return Outer; }
    TPGAWizard* InnerGrid() const override { return Inner; }
};
