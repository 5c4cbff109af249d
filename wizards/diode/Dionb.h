// The diode wizard form: technology (surface mount first), pads, spacing, outline sizes and name.
// It has no activation handler, so Padwright's first dialog stays visible behind it. Its eight
// pictures belong to the form (recoloured in five passes); the images only show them.
#pragma once

#include "OwnedPicturesForm.h"

class TEditCoord;
class TImage;
class TNotebook;
class TXPComboBox;

class TDiodeForm : public TOwnedPicturesForm {
    PW_DECLARE_CLASS(TDiodeForm, TOwnedPicturesForm)

public:
    static TDiodeForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TDiodeForm>(Units); }

    void Loaded() override;
    void SetDefaults() override;
    void LoadPictures() override;
    void FillParameters(TWizardParams* Params) override;

    void ComboBoxTechChange(TObject* Sender);

    static const char* const BitmapNames[8];

    TXPComboBox* ComboBoxTech = nullptr;
    TNotebook* NotebookPads = nullptr;
    TImage* ImagePadDefinitions = nullptr;
    TImage* ImagePadDefinitions1 = nullptr;
    TEditCoord* EditCoordXSize = nullptr;
    TEditCoord* EditCoordYSize = nullptr;

protected:
    std::vector<TImage*> Images() const override;
};
