/*
 * Shared form logic for the LCC and quad ring forms: it registers the controls and handlers, fills
 * the controls with defaults and reads them back into the parameter record. Every family-specific
 * choice goes through Defaults(), which each form class supplies, and the arithmetic lives in
 * LccFormRules. Values flow from ReadValues into FillRingParameters. NamingDirection is the one
 * piece of state kept outside the controls: clicks on the naming picture toggle it, and ReadValues
 * passes it on.
 */
#include "RingForm.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPWizard.h"

PW_BEGIN_ABSTRACT_CLASS(TRingForm, TComponentWizardForm)
    PW_FIELD(CommonPadsSizeXEditCoord)
    PW_FIELD(CommonPadsSizeYEditCoord)
    PW_FIELD(PadOneEditShape)
    PW_FIELD(CommonPadsEditShape)
    PW_FIELD(PadOneShapeImage)
    PW_FIELD(CommonPadsShapeImage)
    PW_FIELD(WidthEditCoord)
    PW_FIELD(PadSpacingXEditCoord)
    PW_FIELD(PadSpacingYEditCoord)
    PW_FIELD(RowOffsetXEditCoord)
    PW_FIELD(RowOffsetYEditCoord)
    PW_FIELD(PadSpacingImage)
    PW_FIELD(PadOneTopLeftRadioButton)
    PW_FIELD(PadOneTopMidRadioButton)
    PW_FIELD(PadOneTopRightRadioButton)
    PW_FIELD(PadOneRightMidRadioButton)
    PW_FIELD(PadOneLeftMidRadioButton)
    PW_FIELD(PadOneBotLeftRadioButton)
    PW_FIELD(PadOneBotMidRadioButton)
    PW_FIELD(PadOneBotRightRadioButton)
    PW_FIELD(NamingOrderImage)
    PW_FIELD(NumberOfColumnsSpinEdit)
    PW_FIELD(NumberOfRowsSpinEdit)
    PW_FIELD(ComponentNameEdit)
    PW_HANDLER(PadOneEditShapeChange)
    PW_HANDLER(CommonPadsEditShapeChange)
    PW_HANDLER(NamingOrderImageClick)
PW_END_CLASS()

// The page whose entry proposes the name.
static constexpr int NamePage = 7;

void TRingForm::SetDefaults()
{
    const TRingDefaults& d = Defaults();
    const RT_PCB::TUnit u = Units();
    // Sizes are given in mils and turned into the current units by DefaultCoord; only the row
    // offsets and the counts vary by family.
    CommonPadsSizeXEditCoord->SetState(DefaultCoord(u, 25));
    CommonPadsSizeYEditCoord->SetState(DefaultCoord(u, 100));
    WidthEditCoord->SetState(DefaultCoord(u, 10));
    PadSpacingXEditCoord->SetState(DefaultCoord(u, 50));
    PadSpacingYEditCoord->SetState(DefaultCoord(u, 50));
    RowOffsetXEditCoord->SetState(DefaultCoord(u, d.RowOffsetMils));
    RowOffsetYEditCoord->SetState(DefaultCoord(u, d.RowOffsetMils));
    // One bit per shape value: rounded and rectangular, the only two states RingShapePicture has
    // pictures for.
    const uint16_t shapes = (1u << eRounded) | (1u << eRectangular);
    CommonPadsEditShape->SetShapes(shapes);
    PadOneEditShape->SetShapes(shapes);
    CommonPadsEditShape->SetState(eRectangular);
    PadOneEditShape->SetState(eRounded);
    NumberOfRowsSpinEdit->SetValue(d.Rows);
    NumberOfColumnsSpinEdit->SetValue(d.Columns);
    ComponentNameEdit->SetText(d.Name);
    // Resets the member that the naming picture's click toggles; ReadValues passes it on.
    NamingDirection = RingCounterClockwise;
}

TXPRadioButton* TRingForm::FirstPadButton(TFirstPadButton Button) const
{
    switch (Button) {
    case TFirstPadButton::TopLeft: return PadOneTopLeftRadioButton;
    case TFirstPadButton::TopMid: return PadOneTopMidRadioButton;
    case TFirstPadButton::TopRight: return PadOneTopRightRadioButton;
    case TFirstPadButton::RightMid: return PadOneRightMidRadioButton;
    case TFirstPadButton::BotRight: return PadOneBotRightRadioButton;
    case TFirstPadButton::BotMid: return PadOneBotMidRadioButton;
    case TFirstPadButton::BotLeft: return PadOneBotLeftRadioButton;
    case TFirstPadButton::LeftMid: return PadOneLeftMidRadioButton;
    }
    // Reached only for values outside the enum; ReadValues passes 0 to 7.
    return nullptr;
}

TRingFormValues TRingForm::ReadValues()
{
    TRingFormValues v;
    v.Name = ComponentNameEdit->GetText();
    v.NamingDirection = NamingDirection;
    v.PadOneShape = PadOneEditShape->GetState();
    v.CommonPadsShape = CommonPadsEditShape->GetState();
    v.PadX = CommonPadsSizeXEditCoord->GetState();
    v.PadY = CommonPadsSizeYEditCoord->GetState();
    v.Rows = NumberOfRowsSpinEdit->GetValue();
    v.Columns = NumberOfColumnsSpinEdit->GetValue();
    // The first checked button in enum order wins. With none checked, Checked stays -1 and the
    // record's first pad is kept.
    for (int i = 0; i < FirstPadButtonCount; ++i) {
        if (FirstPadButton(static_cast<TFirstPadButton>(i))->GetChecked()) {
            v.Checked = i;
            break;
        }
    }
    v.PitchX = PadSpacingXEditCoord->GetState();
    v.PitchY = PadSpacingYEditCoord->GetState();
    v.RowOffsetX = RowOffsetXEditCoord->GetState();
    v.RowOffsetY = RowOffsetYEditCoord->GetState();
    v.OutlineWidth = WidthEditCoord->GetState();
    return v;
}

void TRingForm::FillParameters(TWizardParams* Params)
{
    // Params must be non-null, since it is dereferenced; Defaults().Family decides the outline
    // offset.
    FillRingParameters(Defaults().Family, ReadValues(), *Params);
}

void TRingForm::PadOneEditShapeChange(TObject*)
{
    // Shapes other than rounded and rectangular leave the picture as it is.
    if (const char* picture = RingShapePicture(Defaults().Family, PadOneEditShape->GetState()))
        SwapPicture(PadOneShapeImage, picture);
}

void TRingForm::CommonPadsEditShapeChange(TObject*)
{
    if (const char* picture = RingShapePicture(Defaults().Family, CommonPadsEditShape->GetState()))
        SwapPicture(CommonPadsShapeImage, picture);
}

void TRingForm::NamingOrderImageClick(TObject*)
{
    // Toggled first so the picture shows the new direction.
    NamingDirection = ToggledRingDirection(NamingDirection);
    SwapPicture(NamingOrderImage, RingDirectionPicture(Defaults().Family, NamingDirection));
}

void TRingForm::WizardNotebookPageChanged(TObject*)
{
    // Each entry to the name page overwrites the edit with the prefix and the pad count, so a name
    // typed earlier is replaced; the counts reach RingComponentName as 64-bit values.
    if (CompWizard->CurrentPage() == NamePage)
        ComponentNameEdit->SetText(RingComponentName(Defaults().Name, NumberOfRowsSpinEdit->GetValue(),
                                                     NumberOfColumnsSpinEdit->GetValue()));
}
