/*
 * Implements the SO form: defaults and pictures, a pin-count spin that puts one pads-per-column
 * text into two labels, a name proposed from the pin count on page 5, and FillParameters, which
 * gathers every control into a TSoFormValues and hands it to FillSoParameters.
 */
#include "Sonb.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "XPEdits2.h"
#include "XPWizard.h"

PW_BEGIN_CLASS(TSOForm, TComponentWizardForm)
    PW_FIELD(SizeXEditCoord)
    PW_FIELD(SizeYEditCoord)
    PW_FIELD(PadStackImage)
    PW_FIELD(PadSpacingXEditCoord)
    PW_FIELD(PadSpacingYEditCoord)
    PW_FIELD(PadSpacingImage)
    PW_FIELD(WidthEditCoord)
    PW_FIELD(OutlineImage)
    PW_FIELD(NumberOfPinsSpinEdit)
    PW_FIELD(Label3)
    PW_FIELD(Label5)
    PW_FIELD(SOImage)
    PW_FIELD(ComponentNameEdit)
    PW_HANDLER(NumberOfPinsSpinEditChange)
PW_END_CLASS()

static constexpr int SoNamePage = 5;

void TSOForm::SetDefaults()
{
    const RT_PCB::TUnit u = Units();
    SizeXEditCoord->SetState(DefaultCoord(u, 100));
    SizeYEditCoord->SetState(DefaultCoord(u, 50));
    PadSpacingXEditCoord->SetState(DefaultCoord(u, 600));
    PadSpacingYEditCoord->SetState(DefaultCoord(u, 100));
    WidthEditCoord->SetState(DefaultCoord(u, 10));
    // SOP is only the starting name; entering page 5 replaces it with one built from the pin
    // count.
    ComponentNameEdit->SetText("SOP");
}

void TSOForm::LoadPictures()
{
    LoadPicture(PadStackImage, "PADSTACK");
    LoadPicture(PadSpacingImage, "PADSPACING");
    LoadPicture(SOImage, "SO");
    LoadPicture(OutlineImage, "OUTLINE");
}

void TSOForm::NumberOfPinsSpinEditChange(TObject*)
{
    // Label5 copies Label3's caption, so both labels show one text.
    Label3->SetCaption(PadsPerColumnText(NumberOfPinsSpinEdit->GetValue()));
    Label5->SetCaption(Label3->Caption());
}

void TSOForm::WizardNotebookPageChanged(TObject*)
{
    if (CompWizard->CurrentPage() == SoNamePage)
        ComponentNameEdit->SetText(ColumnComponentName("SOP", NumberOfPinsSpinEdit->GetValue()));
}

// Copies the controls as they stand, without checks, so the caller gets exactly what the user
// entered.
TSoFormValues TSOForm::ReadValues()
{
    TSoFormValues v;
    v.Name = ComponentNameEdit->GetText();
    v.PadX = SizeXEditCoord->GetState();
    v.PadY = SizeYEditCoord->GetState();
    v.Pins = NumberOfPinsSpinEdit->GetValue();
    v.PitchX = PadSpacingXEditCoord->GetState();
    v.PitchY = PadSpacingYEditCoord->GetState();
    v.OutlineWidth = WidthEditCoord->GetState();
    return v;
}

void TSOForm::FillParameters(TWizardParams* Params)
{
    FillSoParameters(ReadValues(), *Params);
}
