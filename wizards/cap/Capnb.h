// The capacitor wizard form: technology, pads, spacing, outline type, outline sizes and name.
// Its twenty pictures belong to the form (recoloured in five passes); the images only show them.
#pragma once

#include "OwnedPicturesForm.h"

class TEditCoord;
class TImage;
class TNotebook;
class TXPComboBox;
class TLabel;

class TCapForm : public TOwnedPicturesForm {
    PW_DECLARE_CLASS(TCapForm, TOwnedPicturesForm)

public:
    static TCapForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TCapForm>(Units); }

    void SetDefaults() override;
    void LoadPictures() override;
    void FillParameters(TWizardParams* Params) override;

    void TypeComboBoxChange(TObject* Sender);
    // Published but bound to nothing: the form source leaves these boxes without handlers, so
    // their pictures stay as the constructor set them and the geometry box stays hidden.
    void ComboBoxPolarityChange(TObject* Sender);
    void ComboBoxMountChange(TObject* Sender);
    void ComboBoxGeometryChange(TObject* Sender);
    void ComboBoxOutlineDefnChange(TObject* Sender);

    static const char* const BitmapNames[20];

    TXPComboBox* TypeComboBox = nullptr;
    TNotebook* NotebookBoardTech = nullptr;
    TImage* ImagePadDimensions = nullptr;
    TImage* ImagePadDimensions1 = nullptr;
    TEditCoord* EditCoordX = nullptr;
    TEditCoord* EditCoordY = nullptr;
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

protected:
    std::vector<TImage*> Images() const override;

private:
    void SetClearanceDefault(float Mils);
};
