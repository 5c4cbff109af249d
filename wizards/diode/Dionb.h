// The diode wizard form: technology (surface mount first), pads, spacing, outline sizes and name.
// It has no activation handler, so Padwright's first dialog stays visible behind it. Its eight
// pictures belong to the form (recoloured in five passes); the images only show them.
#pragma once

#include "CompForm.h"
#include "OwnedPictures.h"

class TEditCoord;
class TImage;
class TNotebook;
class TXPComboBox;
class TXPEdit;

class TDiodeForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TDiodeForm, TComponentWizardForm)

public:
    static TDiodeForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TDiodeForm>(Units); }

    void Loaded() override;
    void SetDefaults() override;
    void LoadPictures() override;
    void FillParameters(TWizardParams* Params) override;

    void ComboBoxTechChange(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Button_CancelClick(TObject* Sender);

    static const char* const BitmapNames[8];
    const TOwnedPictures& Pictures() const noexcept { return FPictures; }

    TImage* ImageBoardTech = nullptr;
    TXPComboBox* ComboBoxTech = nullptr;
    TNotebook* NotebookPads = nullptr;
    TImage* ImagePadDefinitions = nullptr;
    TEditCoord* EditCoordHoleSize = nullptr;
    TEditCoord* EditCoordExternalSize1 = nullptr;
    TEditCoord* EditCoordInternalSize = nullptr;
    TEditCoord* EditCoordExternalSize2 = nullptr;
    TImage* ImagePadDefinitions1 = nullptr;
    TEditCoord* EditCoordXSize = nullptr;
    TEditCoord* EditCoordYSize = nullptr;
    TImage* ImagePadPlacement = nullptr;
    TEditCoord* EditCoordPlacement = nullptr;
    TImage* ImageOutline = nullptr;
    TEditCoord* EditCoordWidth = nullptr;
    TEditCoord* EditCoordClearance = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

protected:
    void Destroy() override;

private:
    std::vector<TImage*> Images() const;

    TOwnedPictures FPictures;
};
