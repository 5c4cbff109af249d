// The form code the LCC and quad forms share: the same controls, handlers and parameter record,
// with the family's own names, pictures and defaults supplied by each form class.
#pragma once

#include "CompForm.h"
#include "LccFormRules.h"

class TEditCoord;
class TEditShape;
class TImage;
class TXPEdit;
class TXPRadioButton;
class TXPSpinEdit;

class TRingForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TRingForm, TComponentWizardForm)

    TEditCoord* CommonPadsSizeXEditCoord = nullptr;
    TEditCoord* CommonPadsSizeYEditCoord = nullptr;
    TEditShape* PadOneEditShape = nullptr;
    TEditShape* CommonPadsEditShape = nullptr;
    TImage* PadOneShapeImage = nullptr;
    TImage* CommonPadsShapeImage = nullptr;
    TEditCoord* WidthEditCoord = nullptr;
    TEditCoord* PadSpacingXEditCoord = nullptr;
    TEditCoord* PadSpacingYEditCoord = nullptr;
    TEditCoord* RowOffsetXEditCoord = nullptr;
    TEditCoord* RowOffsetYEditCoord = nullptr;
    TImage* PadSpacingImage = nullptr;
    TXPRadioButton* PadOneTopLeftRadioButton = nullptr;
    TXPRadioButton* PadOneTopMidRadioButton = nullptr;
    TXPRadioButton* PadOneTopRightRadioButton = nullptr;
    TXPRadioButton* PadOneRightMidRadioButton = nullptr;
    TXPRadioButton* PadOneLeftMidRadioButton = nullptr;
    TXPRadioButton* PadOneBotLeftRadioButton = nullptr;
    TXPRadioButton* PadOneBotMidRadioButton = nullptr;
    TXPRadioButton* PadOneBotRightRadioButton = nullptr;
    TImage* NamingOrderImage = nullptr;
    TXPSpinEdit* NumberOfColumnsSpinEdit = nullptr;
    TXPSpinEdit* NumberOfRowsSpinEdit = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

    // 0 clockwise, 1 counter-clockwise.
    uint8_t NamingDirection = RingCounterClockwise;

    void FillParameters(TWizardParams* Params) override;
    // What FillParameters writes, read from the controls.
    TRingFormValues ReadValues();
    // The radio buttons in the order FillParameters tests them.
    TXPRadioButton* FirstPadButton(TFirstPadButton Button) const;

    void PadOneEditShapeChange(TObject* Sender);
    void CommonPadsEditShapeChange(TObject* Sender);
    void NamingOrderImageClick(TObject* Sender);
    void WizardNotebookPageChanged(TObject* Sender) override;

protected:
    struct TRingDefaults {
        TRingFamily Family;
        const char* Name;         // also the prefix of the proposed name
        float RowOffsetMils;
        int32_t Rows, Columns;
    };
    virtual const TRingDefaults& Defaults() const = 0;

    // Pads 25 x 100 mil, outline 10 mil, spacings 50 mil, the family's row offsets and counts,
    // first pad top left, counter-clockwise.
    void SetDefaults() override;
};
