// The capacitor generator: two pads "1" and "2" and an outline by technology and style. Through
// hole (pad layer 74): OutlineStyle 0 a frame round both pads, 2 an oval, 3 an axial body with its
// leads, 4 a circle, and a "+" when polarised. Surface mount (pad layer 1): OutlineStyle 0 the body
// rectangle, 1 the body bevelled at the second pad's end.
#pragma once

#include "TwoPadDef.h"

class TCapacitorWizard : public TTwoPadWizard {
public:
    std::string PadName(int32_t Number) const override;
    void BuildOutline(TOutlinePoint64List& Points, TOutlineArc64List& Arcs, int64_t XO, int64_t YO) const override;

    // The outline steps; (XO, YO) is the board origin, (X0, Y0) the first pad's centre.
    void AddPadFrame(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const;
    void AddRoundOutline(TOutlinePoint64List& Points, TOutlineArc64List& Arcs, bool Oval, int64_t XO, int64_t YO,
                         int64_t X0, int64_t Y0) const;
    void AddAxialOutline(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const;
    void AddCircleOutline(TOutlineArc64List& Arcs, int64_t XO, int64_t YO) const;
    void AddPolarisedSMOutline(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                               int64_t HalfHeight) const;
    void AddPlusMark(TOutlinePoint64List& Points, int64_t XO, int64_t YO) const;
};
