// The staggered pin-grid-array wizard form of fpw_stpga.
#pragma once

#include "StaggeredForm.h"

class TStaggeredPGAForm : public TStaggeredGridForm {
    PW_DECLARE_CLASS(TStaggeredPGAForm, TStaggeredGridForm)
    static TStaggeredPGAForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TStaggeredPGAForm>(Units); }

    // The only control this form adds to the base form; the PW_FIELD entry in the source registers
    // it by this name.
    TEditCoord* HoleSizeEditCoord = nullptr;

protected:
    const char* NamePrefix() const override { return "SPGA"; }
    bool BallGrid() const override { return false; }
    // Returns the control's state unchanged, with no range check.
    int32_t HoleSize() const override;
    void SetDefaults() override;
};
