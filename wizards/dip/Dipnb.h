// The DIP wizard form of fpw_dip.
#pragma once

#include "CompForm.h"
#include "DipFormRules.h"

// Forward declarations are enough because the form holds only pointers to these controls.
class TEditCoord;
class TImage;
class TLabel;
class TXPEdit;
class TXPSpinEdit;

class TDIPForm : public TComponentWizardForm {
    // Built through CreateWizardForm in the given units, with no owner passed, unlike the
    // edge-connector form.
    PW_DECLARE_CLASS(TDIPForm, TComponentWizardForm)
    static TDIPForm* Create(RT_PCB::TUnit Units) { return CreateWizardForm<TDIPForm>(Units); }

    // Each pointer is null until the name-based field binding in Dipnb.cpp fills it, so the
    // controls are usable only after the form is created.
    TEditCoord* ExternalSizeXEditCoord1 = nullptr;
    TEditCoord* ExternalSizeXEditCoord2 = nullptr;
    TEditCoord* InternalSizeXEditCoord = nullptr;
    TEditCoord* ExternalSizeYEditCoord1 = nullptr;
    TEditCoord* ExternalSizeYEditCoord2 = nullptr;
    TEditCoord* InternalSizeYEditCoord = nullptr;
    TEditCoord* HoleSizeEditCoord = nullptr;
    TImage* PadStackImage = nullptr;
    TEditCoord* PadSpacingXEditCoord = nullptr;
    TEditCoord* PadSpacingYEditCoord = nullptr;
    TImage* PadSpacingImage = nullptr;
    TEditCoord* WidthEditCoord = nullptr;
    TImage* OutlineImage = nullptr;
    // Pin count; Label3 and Label5 show its truncated half per column.
    TXPSpinEdit* NumberOfPinsSpinEdit = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label5 = nullptr;
    TImage* DIPImage = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

    void FillParameters(TWizardParams* Params) override;
    // Not read-only: it first copies the active second edit of a pair into its partner.
    TDipFormValues ReadValues();

    // The two edits of a pair stand for the top and the bottom layer: leaving one copies it over.
    void ExternalSizeXEditCoord1Exit(TObject* Sender);
    void ExternalSizeXEditCoord2Exit(TObject* Sender);
    void ExternalSizeYEditCoord1Exit(TObject* Sender);
    void ExternalSizeYEditCoord2Exit(TObject* Sender);
    void NumberOfPinsSpinEditChange(TObject* Sender);
    // Overrides the base handler to propose the component name when the name page comes up.
    void WizardNotebookPageChanged(TObject* Sender) override;

protected:
    void SetDefaults() override;
    void LoadPictures() override;
};
