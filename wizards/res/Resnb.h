// The resistor wizard form: technology, the pad page of that technology only, spacing, outline
// sizes and a name proposed from the spacing. Its pictures belong to the images that show them.
#pragma once

#include "CompForm.h"

class TEditCoord;
class TImage;
class TXPComboBox;
class TXPEdit;

class TResForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TResForm, TComponentWizardForm)

public:
    static TResForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TResForm>(Units); }

    void SetDefaults() override;
    void LoadPictures() override;
    void FillParameters(TWizardParams* Params) override;

    void TypeComboBoxChange(TObject* Sender);
    void ExternalSizeEditCoord1Exit(TObject* Sender);
    void ExternalSizeEditCoord2Exit(TObject* Sender);
    void CompWizardPageChanging(TObject* Sender, int OldPage, int& NewPage);
    void WizardNotebookPageChanged(TObject* Sender) override;
    // The same path as the wizard panel's own page change (see CompWizardPageChanging).
    void BackButtonClick(TObject* Sender);
    void NextButtonClick(TObject* Sender);

    TXPComboBox* TypeComboBox = nullptr;
    TImage* PadStackImage = nullptr;
    TEditCoord* HoleSizeEditCoord = nullptr;
    TEditCoord* ExternalSizeEditCoord1 = nullptr;
    TEditCoord* InternalSizeEditCoord = nullptr;
    TEditCoord* ExternalSizeEditCoord2 = nullptr;
    TImage* SM_PadImage = nullptr;
    TEditCoord* XSizeEditCoord = nullptr;
    TEditCoord* YSizeEditCoord = nullptr;
    TImage* PadSpacingImage = nullptr;
    TEditCoord* PadSpacingEditCoord1 = nullptr;
    TImage* OutlineImage = nullptr;
    TEditCoord* ClearanceEditCoord = nullptr;
    TEditCoord* WidthEditCoord = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

private:
    // An outer-size edit that still has the focus has not been left: its value is the one the
    // user sees, so it is copied to the other before anything reads them.
    void SyncOuterSizes();
};
