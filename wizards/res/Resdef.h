// The resistor generator: pads "1" and "2", a body rectangle between them and, in through-hole
// technology, the two leads.
#pragma once

#include "TwoPadDef.h"

class TResistorWizard : public TTwoPadWizard {
public:
    std::string PadName(int32_t Number) const override;
    void BuildOutline(TOutlinePoint64List& Points, TOutlineArc64List& Arcs, int64_t XO, int64_t YO) const override;

    // The lead towards "2", and the start of the lead from "1", which the closing track of the list
    // draws to the body.
    void AddLeadLines(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX) const;
};
