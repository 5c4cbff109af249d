// The capacitor wizard form: technology, pads, spacing, outline type, outline sizes and name.
// Its twenty pictures belong to the form (recoloured in five passes); the images only show them.
#pragma once

#include "CompForm.h"
#include "OwnedPictures.h"

class TEditCoord;
class TImage;
class TNotebook;
class TXPComboBox;
class TXPEdit;
class TLabel;

class TCapForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TCapForm, TComponentWizardForm)

public:
    static TCapForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TCapForm>(Units); }

    void SetDefaults() override;
    void LoadPictures() override;
    void FillParameters(TWizardParams* Params) override;

    void TypeComboBoxChange(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Button_CancelClick(TObject* Sender);
    // Published but bound to nothing: the form source leaves these boxes without handlers, so
    // their pictures stay as the constructor set them and the geometry box stays hidden.
    void ComboBoxPolarityChange(TObject* Sender);
    void ComboBoxMountChange(TObject* Sender);
    void ComboBoxGeometryChange(TObject* Sender);
    void ComboBoxOutlineDefnChange(TObject* Sender);

    static const char* const BitmapNames[20];
    const TOwnedPictures& Pictures() const noexcept { return FPictures; }

    TXPComboBox* TypeComboBox = nullptr;
    TImage* ImageBoardTech = nullptr;
    TNotebook* NotebookBoardTech = nullptr;
    TImage* ImagePadDimensions = nullptr;
    TEditCoord* EditCoordHoleSize = nullptr;
    TEditCoord* EditCoordExternalSize1 = nullptr;
    TEditCoord* EditCoordInternalSize = nullptr;
    TEditCoord* EditCoordExternalSize2 = nullptr;
    TImage* ImagePadDimensions1 = nullptr;
    TEditCoord* EditCoordX = nullptr;
    TEditCoord* EditCoordY = nullptr;
    TImage* ImagePadPlacement = nullptr;
    TEditCoord* EditCoordPlacement = nullptr;
    TNotebook* NotebookDefinition = nullptr;
    TImage* ImageSMOutline = nullptr;
    TXPComboBox* ComboBoxOutlineDefn = nullptr;
    TXPComboBox* ComboBoxPolarity = nullptr;
    TImage* ImagePolarity = nullptr;
    TXPComboBox* ComboBoxMount = nullptr;
    TImage* ImageMount = nullptr;
    TLabel* LabelGeometry = nullptr;
    TXPComboBox* ComboBoxGeometry = nullptr;
    TImage* ImageGeometry = nullptr;
    TImage* ImageOutline = nullptr;
    TEditCoord* EditCoordWidth = nullptr;
    TEditCoord* EditCoordClearance = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

protected:
    void Destroy() override;

private:
    std::vector<TImage*> Images() const;
    void SetClearanceDefault(float Mils);

    TOwnedPictures FPictures;
};
