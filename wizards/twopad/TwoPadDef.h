// What the capacitor, diode and resistor generators share: ColCount pads in a row, PitchX apart,
// the first on the board origin in through-hole technology and the row centred on it in surface
// mount, named by the family; and the outline steps that all three draw the same way. A family
// builds its outline as points (and, for the capacitor, arcs) computed in 64 bits, so that the
// generation sequence can check them before anything is made. The diode and the resistor share the
// whole outline and add only their through-hole marks; the capacitor builds its own.
#pragma once

#include "CompDef.h"

#include <string>
#include <vector>

// An outline arc under construction: centre absolute, angles in degrees counter-clockwise.
struct TOutlineArc64 {
    int64_t X;
    int64_t Y;
    int32_t Radius;
    double StartAngle;
    double EndAngle;
};
using TOutlineArc64List = std::vector<TOutlineArc64>;

class TTwoPadWizard : public TComponentWizard {
public:
    // The pad template's layer tells the technology the outline is drawn for.
    static constexpr uint8_t SurfaceMountLayer = 1;
    static constexpr uint8_t ThroughHoleLayer = 74;

    IWizardForm* Form = nullptr;

    void ReadParameters() override;
    void CreatePads() override;
    void CreateOutline() override;
    void MeasureFootprint(TFootprintExtent& Extent) override;

    // Through hole: the first pad on the origin; surface mount: the pair centred on it; any other
    // technology leaves the offsets as they are.
    void ComputeFirstPadOffset();
    // The name of pad Number (from 1), at most 20 characters.
    virtual std::string PadName(int32_t Number) const = 0;
    bool IsFirstPad(int32_t Col, int32_t Row) const;

    // Pads made: ColCount, a negative count none.
    int64_t PadCount() const;
    // The centre of pad Number relative to the board origin, the stored offsets included.
    TPoint64 PadPosition(int64_t Number) const;

    // The family's outline for the board origin (XO, YO): points drawn by CreateOutlineTracks and
    // arcs made before them. Here the body rectangle OutlineOffset above and below the pads' line,
    // inset by SurfaceMountInsetX on surface-mount pads and by ThroughHoleInsetX, followed by the
    // family's AddThroughHoleMarks, on through-hole pads; nothing on any other layer.
    virtual void BuildOutline(TOutlinePoint64List& Points, TOutlineArc64List& Arcs, int64_t XO, int64_t YO) const;
    // What a family draws after the through-hole body: nothing here.
    virtual void AddThroughHoleMarks(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                                     int64_t HalfHeight) const;

    // How far the body's ends lie inside the pads' centres: in surface mount OutlineOffset (negative)
    // plus half the pad's height less half its width; in through hole 125 mil plus half its width.
    int64_t SurfaceMountInsetX() const;
    int64_t ThroughHoleInsetX() const;

    // A rectangle spanning the pads, inset by InsetX at both ends, HalfHeight above and below the
    // pads' line, its left edge drawn in two halves meeting at the line; (X0, Y0) is the first
    // pad's centre. The last entry closes nothing.
    void AddBodyRectangle(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                          int64_t HalfHeight) const;
    // The lead from the body to the second pad, and the start of the lead from the first pad, which
    // ends at the next point (the closing track of a list ending here draws it to the body).
    void AddLeadLines(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX) const;

    // One top-overlay arc of OutlineWidth.
    void CreateOutlineArc(const TOutlineArc64& Arc);
};
