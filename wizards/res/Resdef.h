// The resistor generator: pads "1" and "2", a body rectangle between them and, in through-hole
// technology, the two leads.
#pragma once

#include "TwoPadDef.h"

class TResistorWizard : public TTwoPadWizard {
public:
    std::string PadName(int32_t Number) const override;

    // The leads.
    void AddThroughHoleMarks(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                             int64_t HalfHeight) const override;
};
