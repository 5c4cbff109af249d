// The pin-grid-array wizard form of fpw_pga: through-hole pads with a hole, pin 1 square.
#pragma once

#include "PcbComp.h"
#include "SquareGridForm.h"

class TPGAForm : public TSquareGridForm {
    PW_DECLARE_CLASS(TPGAForm, TSquareGridForm)
    static TPGAForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TPGAForm>(Units); }

    TEditCoord* HoleSizeEditCoord = nullptr;

protected:
    TEditCoord* HoleEdit() const override { return HoleSizeEditCoord; }
    const char* Prefix() const override { return "PGA"; }
    bool Ball() const override { return false; }
    int LoadPasses() const override { return 1; }
};
