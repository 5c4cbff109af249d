// The quad wizard form of fpw_quad: the LCC form's code under its own names, pictures and defaults.
#pragma once

#include "RingForm.h"

class TQuadForm : public TRingForm {
    PW_DECLARE_CLASS(TQuadForm, TRingForm)
    static TQuadForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TQuadForm>(Units); }

    TImage* QuadPadImage = nullptr;
    TImage* QuadOutlineImage = nullptr;
    TImage* QuadImage = nullptr;
    TImage* QuadImage2 = nullptr;

protected:
    const TRingDefaults& Defaults() const override;
    void LoadPictures() override;
};
