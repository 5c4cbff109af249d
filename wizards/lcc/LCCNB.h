// The LCC wizard form of fpw_lcc.
#pragma once

#include "RingForm.h"

// A TRingForm that overrides only Defaults and LoadPictures, so its controls, handlers and
// parameter record all come from TRingForm; Create passes Units to CreateWizardForm.
class TLCCForm : public TRingForm {
    PW_DECLARE_CLASS(TLCCForm, TRingForm)
    static TLCCForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TLCCForm>(Units); }

    TImage* LCCPadImage = nullptr;
    TImage* LCCOutlineImage = nullptr;
    TImage* LCCImage = nullptr;
    TImage* LCCImage2 = nullptr;

protected:
    const TRingDefaults& Defaults() const override;
    void LoadPictures() override;
};
