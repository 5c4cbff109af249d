// The dual-in-line generator: two columns of pads, the first on the board origin going down and
// the second PitchX to the right, numbered down the first column and up the second, and a body
// outline between the columns with a half-circle notch at the pin-1 end. The small-outline
// generator hands its pads and outline to it as well.
#pragma once

#include "CompDef.h"

#include <string>

class TDIPWizard : public TComponentWizard {
public:
    IWizardForm* Form = nullptr;  // not set when the generator is the SO generator's inner one

    void ReadParameters() override;
    void CreatePads() override;
    void CreateOutline() override;
    void MeasureFootprint(TFootprintExtent& Extent) override;

    std::string PadNumber(int32_t Column, int32_t Index) const;
    bool IsFirstPad(int32_t Column, int32_t Index) const;

    // Pads per column; a negative count is 0.
    int64_t PadsPerColumn() const;
    // The centre of pad Index of Column relative to the board origin.
    TPoint64 PadPosition(int32_t Column, int64_t Index) const;

    // The outline steps on points computed in 64 bits, (Xo, Yo) the board origin.
    void AddOutlineCorners(TOutlinePoint64List& Points, int64_t Xo, int64_t Yo) const;
    void AddNotchGap(TOutlinePoint64List& Points, int64_t Xo, int64_t Yo) const;
    // The notch: centred on the gap, radius a quarter pitch, the half circle below the top edge.
    void CreateNotchArc(const TOutlinePointList& Points);
    // The centre of the notch arc for an outline list (its point 1 is the gap's start).
    TPoint64 NotchCentre(int64_t GapStartX, int64_t GapStartY) const;

private:
    void BuildOutline(TOutlinePoint64List& Points, int64_t Xo, int64_t Yo) const;
};
