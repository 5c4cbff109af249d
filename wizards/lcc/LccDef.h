// The leadless-chip-carrier generator: surface-mount pads on the four sides of a rectangle, named
// round the package from a chosen first pad, and a silkscreen rectangle at the pads' outer ends
// with a chamfered first corner and gaps over the pad rows. The quad generator hands its pads and
// outline to it as well.
#pragma once

#include "CompDef.h"

#include <string>

class TLCCWizard : public TComponentWizard {
public:
    IWizardForm* Form = nullptr;  // not set when the generator is the quad's inner one

    void ReadParameters() override;
    void CreatePads() override;
    void CreateOutline() override;
    void MeasureFootprint(TFootprintExtent& Extent) override;

    // OffsetX, OffsetY such that the first pad lands on the board origin.
    void ComputeFirstPadOffset();
    bool IsFirstPad(int32_t Side, int32_t Index) const;
    // Numbered round the package from the first pad: "1" for the first pad.
    std::string PadName(int32_t Side, int32_t Index) const;

    // The outline steps, on points computed in 64 bits. (X0, Y0) is the board origin plus the
    // first-pad offset: the centre of the top row's first pad.
    void AddOutlineRectangle(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const;
    void ChamferFirstCorner(TOutlinePoint64List& Points) const;
    void CutPadRowGaps(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const;

    // Pads on a side: ColCount on sides 1 and 3, RowCount on sides 2 and 4; a negative count is 0.
    int64_t SideCount(int32_t Side) const;
    // The centre of pad Index of Side relative to the board origin, for the offsets (OX, OY).
    TPoint64 PadPosition(int32_t Side, int64_t Index, int64_t OX, int64_t OY) const;

private:
    void FirstPadOffset(int64_t& OX, int64_t& OY) const;
    void BuildOutline(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const;
};
