/*
 * Naming and offset rules of the staggered pin grid, shared with the ball grid, and
 * TStaggeredGridWizard, which drives an outer and an inner grid generator. ReadParameters fills
 * the outer record, then the inner one, and keeps a copy of the inner. CreatePads makes both
 * grids' pads, outer first. The outline and its measure come from the outer grid only.
 */
#include "Stpgadef.h"

#include <cstring>

// Names are computed in 64 bits: (2C - 1) and its product with the row do not fit 32 bits for
// wide grids.

std::string StaggeredOuterPadName(const TWizardParams& Params, int32_t Col, int32_t Row)
{
    const int64_t C = Params.ColCount, c = Col, r = Row;
    std::string name;
    // Outer pads take odd indices: with ColCount 3, row 2 col 1 is 1 * 5 + 1 = 6; in row-letter
    // style, row r uses the letters of 2r - 1 and column c uses 2c - 1.
    if (Params.NamingStyle == 1)
        name = TPGAWizard::RowLetters(2 * r - 1) + std::to_string(2 * c - 1);
    else
        name = std::to_string((r - 1) * (2 * C - 1) + 2 * c - 1);
    return name.substr(0, 20);
}

std::string StaggeredInnerPadName(const TWizardParams& Params, int32_t Col, int32_t Row)
{
    const int64_t C = Params.ColCount, c = Col, r = Row;
    std::string name;
    // Inner pads take even indices: with ColCount 3, row 1 col 1 is 2, and row 2 col 1 is 7 + 2 =
    // 9.
    if (Params.NamingStyle == 1)
        name = TPGAWizard::RowLetters(2 * r) + std::to_string(2 * c);
    else
        name = std::to_string((r - 1) * (2 * C + 1) + 2 * c);
    return name.substr(0, 20);
}

void StaggeredInnerFirstPadOffset(TWizardParams& Params)
{
    // Both halves lie within 32 bits; -PitchY alone may not.
    Params.OffsetX = ToCoord(static_cast<int64_t>(Params.PitchX) / 2);
    // PitchX 100 and PitchY 101 give (50, -50), as the division truncates toward zero.
    Params.OffsetY = ToCoord(-static_cast<int64_t>(Params.PitchY) / 2);
}

std::string TOuterPGAWizard::PadName(int32_t Col, int32_t Row) const
{
    return StaggeredOuterPadName(Params, Col, Row);
}

void TInnerPGAWizard::ComputeFirstPadOffset()
{
    StaggeredInnerFirstPadOffset(Params);
}

std::string TInnerPGAWizard::PadName(int32_t Col, int32_t Row) const
{
    return StaggeredInnerPadName(Params, Col, Row);
}

// ---- The two-grid sequence -----------------------------------------------------------------------

TPGAWizard& TStaggeredGridWizard::OuterOf() const
{
    TPGAWizard* grid = OuterGrid();
    if (!grid)
        throw Exception("The staggered generator has no outer grid generator");
    return *grid;
}

TPGAWizard& TStaggeredGridWizard::InnerOf() const
{
    TPGAWizard* grid = InnerGrid();
    if (!grid)
        throw Exception("The staggered generator has no inner grid generator");
    return *grid;
}

void TStaggeredGridWizard::ReadParameters()
{
    TPGAWizard& outer = OuterOf();
    TPGAWizard& inner = InnerOf();
    if (Form) {
        // Outer first: the form fills the outer record on its first call and the inner one after,
        // so swapping these would swap the grids. Without a form, both records stay as they were.
        Form->FillParameters(&outer.Params);
        Form->FillParameters(&inner.Params);
    }
    // The whole record, 2,873 bytes.
    std::memcpy(&Params, &inner.Params, sizeof Params);
}

void TStaggeredGridWizard::CreatePads()
{
    OuterOf().CreatePads();
    InnerOf().CreatePads();
}

void TStaggeredGridWizard::CreateOutline()
{
    // Only the outer grid draws the outline.
    OuterOf().CreateOutline();
}

void TStaggeredGridWizard::MeasureFootprint(TFootprintExtent& Extent)
{
    // Both grids' pads go into one extent.
    OuterOf().MeasurePads(Extent);
    InnerOf().MeasurePads(Extent);
    // The width tested is that of the copied inner record, so the inner grid's outline width
    // decides whether the outline is measured.
    if (Params.OutlineWidth != 0)
        OuterOf().MeasureOutline(Extent);
}
