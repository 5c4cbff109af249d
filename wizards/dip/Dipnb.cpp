/*
 * Drives the DIP wizard form's controls without computing the footprint. It sets the defaults and
 * pictures and keeps each outer size pair equal through the exit handlers. The pin-count handler
 * updates the two per-column labels, and a "DIP" name is proposed when the name page comes up.
 * ReadValues gathers every control into TDipFormValues, and FillParameters hands that to
 * FillDipParameters, so the rules themselves stay in DipFormRules.
 */
#include "Dipnb.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "XPEdits2.h"
#include "XPWizard.h"

// Fields and handlers are bound by name, so each entry must match a control or a handler method of
// TDIPForm.
PW_BEGIN_CLASS(TDIPForm, TComponentWizardForm)
    PW_FIELD(ExternalSizeXEditCoord1)
    PW_FIELD(ExternalSizeXEditCoord2)
    PW_FIELD(InternalSizeXEditCoord)
    PW_FIELD(ExternalSizeYEditCoord1)
    PW_FIELD(ExternalSizeYEditCoord2)
    PW_FIELD(InternalSizeYEditCoord)
    PW_FIELD(HoleSizeEditCoord)
    PW_FIELD(PadStackImage)
    PW_FIELD(PadSpacingXEditCoord)
    PW_FIELD(PadSpacingYEditCoord)
    PW_FIELD(PadSpacingImage)
    PW_FIELD(WidthEditCoord)
    PW_FIELD(OutlineImage)
    PW_FIELD(NumberOfPinsSpinEdit)
    PW_FIELD(Label3)
    PW_FIELD(Label5)
    PW_FIELD(DIPImage)
    PW_FIELD(ComponentNameEdit)
    PW_HANDLER(ExternalSizeXEditCoord1Exit)
    PW_HANDLER(ExternalSizeXEditCoord2Exit)
    PW_HANDLER(ExternalSizeYEditCoord1Exit)
    PW_HANDLER(ExternalSizeYEditCoord2Exit)
    PW_HANDLER(NumberOfPinsSpinEditChange)
PW_END_CLASS()

static constexpr int DipNamePage = 5;

// Each number goes through DefaultCoord with the form's units; the pin count is not set here, so
// the spin edit keeps its own starting value.
void TDIPForm::SetDefaults()
{
    const RT_PCB::TUnit u = Units();
    // Both edits of each outer pair get the same default, so each pair starts out equal.
    ExternalSizeXEditCoord1->SetState(DefaultCoord(u, 100));
    InternalSizeXEditCoord->SetState(DefaultCoord(u, 100));
    ExternalSizeXEditCoord2->SetState(DefaultCoord(u, 100));
    ExternalSizeYEditCoord1->SetState(DefaultCoord(u, 50));
    ExternalSizeYEditCoord2->SetState(DefaultCoord(u, 50));
    InternalSizeYEditCoord->SetState(DefaultCoord(u, 50));
    HoleSizeEditCoord->SetState(DefaultCoord(u, 25));
    PadSpacingXEditCoord->SetState(DefaultCoord(u, 600));
    PadSpacingYEditCoord->SetState(DefaultCoord(u, 100));
    WidthEditCoord->SetState(DefaultCoord(u, 10));
    ComponentNameEdit->SetText("DIP");
}

void TDIPForm::LoadPictures()
{
    LoadPicture(PadStackImage, "PADSTACK");
    LoadPicture(PadSpacingImage, "PADSPACING");
    LoadPicture(DIPImage, "DIP");
    LoadPicture(OutlineImage, "OUTLINE");
}

// Leaving either edit of a pair copies it into its partner, so the edit left last decides the
// pair's value.
void TDIPForm::ExternalSizeXEditCoord1Exit(TObject*)
{
    ExternalSizeXEditCoord2->SetState(ExternalSizeXEditCoord1->GetState());
}

void TDIPForm::ExternalSizeXEditCoord2Exit(TObject*)
{
    ExternalSizeXEditCoord1->SetState(ExternalSizeXEditCoord2->GetState());
}

void TDIPForm::ExternalSizeYEditCoord1Exit(TObject*)
{
    ExternalSizeYEditCoord2->SetState(ExternalSizeYEditCoord1->GetState());
}

void TDIPForm::ExternalSizeYEditCoord2Exit(TObject*)
{
    ExternalSizeYEditCoord1->SetState(ExternalSizeYEditCoord2->GetState());
}

void TDIPForm::NumberOfPinsSpinEditChange(TObject*)
{
    const int32_t value = NumberOfPinsSpinEdit->GetValue();
    // A negative count is written back as 0 through DipPinCount, and both labels show 0 for zero
    // or negative counts.
    if (value <= 0) {
        if (value != 0)
            NumberOfPinsSpinEdit->SetValue(static_cast<int32_t>(DipPinCount(value)));
        Label3->SetCaption("0");
        Label5->SetCaption("0");
        return;
    }
    // Positive counts show the truncated half on both labels: 15 pins shows 7. Label5 copies
    // Label3's text so the two never differ.
    Label3->SetCaption(PadsPerColumnText(value));
    Label5->SetCaption(Label3->Caption());
}

void TDIPForm::WizardNotebookPageChanged(TObject*)
{
    // The name is overwritten only when page 5 becomes current, with "DIP" plus the raw pin count
    // (16 gives "DIP16"). Typing on that page therefore lasts until the page is entered again.
    if (CompWizard->CurrentPage() == DipNamePage)
        ComponentNameEdit->SetText(ColumnComponentName("DIP", NumberOfPinsSpinEdit->GetValue()));
}

TDipFormValues TDIPForm::ReadValues()
{
    // The wizard panel takes Enter while an edit of a pair may still be the active control, so
    // its exit has not copied it yet: the pair is made one value here, from the edit in use.
    if (ActiveControl() == ExternalSizeXEditCoord2)
        ExternalSizeXEditCoord2Exit(ExternalSizeXEditCoord2);
    // The first edit of a pair needs no call, because the values below are always read from the
    // first edits.
    if (ActiveControl() == ExternalSizeYEditCoord2)
        ExternalSizeYEditCoord2Exit(ExternalSizeYEditCoord2);
    TDipFormValues v;
    v.Name = ComponentNameEdit->GetText();
    // The outer sizes come from the first edit of each pair, which the syncing above has just
    // updated.
    v.OuterX = ExternalSizeXEditCoord1->GetState();
    v.OuterY = ExternalSizeYEditCoord1->GetState();
    v.InnerX = InternalSizeXEditCoord->GetState();
    v.InnerY = InternalSizeYEditCoord->GetState();
    v.Hole = HoleSizeEditCoord->GetState();
    // The raw spin value, not passed through DipPinCount; FillDipParameters halves it into
    // RowCount.
    v.Pins = NumberOfPinsSpinEdit->GetValue();
    v.PitchX = PadSpacingXEditCoord->GetState();
    v.PitchY = PadSpacingYEditCoord->GetState();
    v.OutlineWidth = WidthEditCoord->GetState();
    return v;
}

void TDIPForm::FillParameters(TWizardParams* Params)
{
    // ReadValues syncs the pairs before the values are taken, so filling never sees a half-copied
    // pair.
    FillDipParameters(ReadValues(), *Params);
}
