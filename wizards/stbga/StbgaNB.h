// The staggered ball-grid-array wizard form of fpw_stbga: the staggered pin-grid form without the
// hole, its lands round on the top layer.
#pragma once

#include "StaggeredForm.h"

class TStaggeredBGAForm : public TStaggeredGridForm {
    PW_DECLARE_CLASS(TStaggeredBGAForm, TStaggeredGridForm)
    static TStaggeredBGAForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TStaggeredBGAForm>(Units); }

protected:
    const char* NamePrefix() const override { return "SBGA"; }
    bool BallGrid() const override { return true; }
    void SetDefaults() override;
};
