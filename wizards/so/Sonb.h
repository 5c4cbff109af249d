// The SO wizard form of fpw_so: the DIP form reduced to one pad size for all layers, no hole.
#pragma once

#include "CompForm.h"
#include "DipFormRules.h"

// Forward declarations are enough, as the class holds only pointers to these controls.
class TEditCoord;
class TImage;
class TLabel;
class TXPEdit;
class TXPSpinEdit;

class TSOForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TSOForm, TComponentWizardForm)
    static TSOForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TSOForm>(Units); }

    // Pad size in X and Y, read into PadX and PadY of TSoFormValues.
    TEditCoord* SizeXEditCoord = nullptr;
    TEditCoord* SizeYEditCoord = nullptr;
    TImage* PadStackImage = nullptr;
    TEditCoord* PadSpacingXEditCoord = nullptr;
    TEditCoord* PadSpacingYEditCoord = nullptr;
    TImage* PadSpacingImage = nullptr;
    TEditCoord* WidthEditCoord = nullptr;
    TImage* OutlineImage = nullptr;
    TXPSpinEdit* NumberOfPinsSpinEdit = nullptr;
    // Both labels show the same pads-per-column text, set from the pin count.
    TLabel* Label3 = nullptr;
    TLabel* Label5 = nullptr;
    TImage* SOImage = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

    void FillParameters(TWizardParams* Params) override;
    // Reads every control into one value set; FillParameters passes it on unchanged.
    TSoFormValues ReadValues();

    void NumberOfPinsSpinEditChange(TObject* Sender);
    // Overrides the base page hook; it acts only on the name page.
    void WizardNotebookPageChanged(TObject* Sender) override;

protected:
    void SetDefaults() override;
    void LoadPictures() override;
};
