// The ball-grid-array wizard form of fpw_bga: round lands on the top layer without holes. Its
// pictures are loaded as drawn (the images are transparent); the naming picture is reloaded and
// recoloured on the way to the naming page, and the preview drawn on the way to the layout page.
#pragma once

#include "SquareGridForm.h"

class TBGAForm : public TSquareGridForm {
    PW_DECLARE_CLASS(TBGAForm, TSquareGridForm)
    static TBGAForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TBGAForm>(Units); }

    void GoToPage(int Target) override;
    void BackButtonClick(TObject* Sender);
    void NextButtonClick(TObject* Sender);
    void CompWizardCancelClick(TObject* Sender);

protected:
    const char* Prefix() const override { return "BGA"; }
    bool Ball() const override { return true; }
    int LoadPasses() const override { return 0; }
};
