// The diode generator: the anode "A" and the cathode "K", a body rectangle between them and, in
// through-hole technology, a cathode bar across the body and the two leads.
#pragma once

#include "TwoPadDef.h"

class TDiodeWizard : public TTwoPadWizard {
public:
    std::string PadName(int32_t Number) const override;

    // The cathode bar a third of InsetX right of the middle, then the leads.
    void AddThroughHoleMarks(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                             int64_t HalfHeight) const override;
};
