// The edge-connector wizard form of fpw_econn.
#pragma once

#include "CompForm.h"
#include "EconnFormRules.h"

class TEditCoord;
class TImage;
class TXPEdit;
class TXPSpinEdit;

class TEdgeConnectorForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TEdgeConnectorForm, TComponentWizardForm)
    // Owned by the application's main form (none inside a wizard library).
    static TEdgeConnectorForm* Create(RT_PCB::TUnit Units);

    TEditCoord* CommonPadsSizeXEditCoord = nullptr;
    TEditCoord* CommonPadsSizeYEditCoord = nullptr;
    TImage* PadImage = nullptr;
    TEditCoord* PadSpacingEditCoord = nullptr;
    TImage* PadSpacingImage = nullptr;
    TXPSpinEdit* NumberOfColumnsSpinEdit = nullptr;
    TImage* EdgeConnectorImage = nullptr;
    TImage* NamingDirectionImage = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

    // 2 left to right, 3 right to left.
    uint8_t NamingDirection = EconnLeftToRight;

    void FillParameters(TWizardParams* Params) override;
    TEconnFormValues ReadValues();

    void NamingDirectionImageClick(TObject* Sender);

protected:
    void SetDefaults() override;
    void LoadPictures() override;
};
