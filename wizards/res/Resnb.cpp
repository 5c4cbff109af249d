/*
 * Implements the resistor form: defaults and pictures, a technology box that swaps pictures and
 * moves the width edit, outer-size edits copied into each other on exit, Next, Back and the
 * panel's page change all routed through the Resnb page rules, and a name proposed on page 6.
 * FillParameters syncs the outer sizes, writes the chosen technology's pad set, then the spacing,
 * width and name.
 */
#include "Resnb.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "ResName.h"
#include "ResPages.h"
#include "TwoPadForm.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPWizard.h"

PW_BEGIN_CLASS(TResForm, TComponentWizardForm)
    PW_FIELD(TypeComboBox)
    PW_FIELD(PadStackImage)
    PW_FIELD(HoleSizeEditCoord)
    PW_FIELD(ExternalSizeEditCoord1)
    PW_FIELD(InternalSizeEditCoord)
    PW_FIELD(ExternalSizeEditCoord2)
    PW_FIELD(SM_PadImage)
    PW_FIELD(XSizeEditCoord)
    PW_FIELD(YSizeEditCoord)
    PW_FIELD(PadSpacingImage)
    PW_FIELD(PadSpacingEditCoord1)
    PW_FIELD(OutlineImage)
    PW_FIELD(ClearanceEditCoord)
    PW_FIELD(WidthEditCoord)
    PW_FIELD(ComponentNameEdit)
    PW_HANDLER(TypeComboBoxChange)
    PW_HANDLER(ExternalSizeEditCoord1Exit)
    PW_HANDLER(ExternalSizeEditCoord2Exit)
    PW_HANDLER(CompWizardPageChanging)
    PW_HANDLER(WizardNotebookPageChanged)
    PW_HANDLER(BackButtonClick)
    PW_HANDLER(NextButtonClick)
PW_END_CLASS()

void TResForm::SetDefaults()
{
    const RT_PCB::TUnit u = Units();
    // Both outer sizes start equal; the exit handlers and SyncOuterSizes keep them that way.
    ExternalSizeEditCoord1->SetState(DefaultCoord(u, 50));
    ExternalSizeEditCoord2->SetState(DefaultCoord(u, 50));
    InternalSizeEditCoord->SetState(DefaultCoord(u, 50));
    XSizeEditCoord->SetState(DefaultCoord(u, 100));
    YSizeEditCoord->SetState(DefaultCoord(u, 50));
    HoleSizeEditCoord->SetState(DefaultCoord(u, 25));
    PadSpacingEditCoord1->SetState(DefaultCoord(u, 600));
    ClearanceEditCoord->SetState(DefaultCoord(u, 100));
    WidthEditCoord->SetState(DefaultCoord(u, 10));
    TypeComboBox->SetItemIndex(0);
}

void TResForm::LoadPictures()
{
    LoadPicture(PadStackImage, "PADSTACK");
    LoadPicture(SM_PadImage, "SM_PAD");
    LoadPicture(PadSpacingImage, "TH_PADSPC");
    LoadPicture(OutlineImage, "TH_OUTLINE");
}

// Items 0 and 1 load that technology's spacing and outline pictures and set the width edit's left
// edge to 430 or 370; any other index loads nothing.
void TResForm::TypeComboBoxChange(TObject*)
{
    switch (TypeComboBox->ItemIndex()) {
    case 0:
        LoadPicture(PadSpacingImage, "TH_PADSPC");
        LoadPicture(OutlineImage, "TH_OUTLINE");
        WidthEditCoord->SetLeft(430);
        break;
    case 1:
        LoadPicture(PadSpacingImage, "SM_PADSPC");
        LoadPicture(OutlineImage, "SM_OUTLINE");
        WidthEditCoord->SetLeft(370);
        break;
    default:
        // No new pictures; the shown ones are recoloured as after a swap.
        for (TImage* image : {PadSpacingImage, OutlineImage})
            if (image->Picture()->Graphic())
                ReplaceBitmapColor(image->Picture()->Bitmap()->Handle(), clWhite, ColorToRGB(clBtnFace));
        break;
    }
}

// Each exit copies its edit into the other, so FillParameters can read the first edit alone for
// both sides.
void TResForm::ExternalSizeEditCoord1Exit(TObject*)
{
    ExternalSizeEditCoord2->SetState(ExternalSizeEditCoord1->GetState());
}

void TResForm::ExternalSizeEditCoord2Exit(TObject*)
{
    ExternalSizeEditCoord1->SetState(ExternalSizeEditCoord2->GetState());
}

void TResForm::SyncOuterSizes()
{
    // A focused edit has not fired its exit handler yet, so its value is taken as the newer one.
    TWinControl* focused = ActiveControl();
    if (focused == ExternalSizeEditCoord2)
        ExternalSizeEditCoord2Exit(ExternalSizeEditCoord2);
    else if (focused == ExternalSizeEditCoord1)
        ExternalSizeEditCoord1Exit(ExternalSizeEditCoord1);
}

// Syncs first, as the page being left may hold a focused outer-size edit; then bends the target,
// e.g. from 1 to 2 in surface mount becomes 3.
void TResForm::CompWizardPageChanging(TObject*, int OldPage, int& NewPage)
{
    SyncOuterSizes();
    NewPage = Resnb::SkipPadPage(OldPage, NewPage, TypeComboBox->ItemIndex());
}

void TResForm::BackButtonClick(TObject*)
{
    GoToPage(Resnb::BackPage(CompWizard->CurrentPage(), TypeComboBox->ItemIndex()));
}

// From page 2, Next goes to 4, past the surface-mount page; in surface mount, from 1 it goes to 3.
void TResForm::NextButtonClick(TObject*)
{
    GoToPage(Resnb::NextPage(CompWizard->CurrentPage(), TypeComboBox->ItemIndex()));
}

void TResForm::WizardNotebookPageChanged(TObject*)
{
    if (CompWizard->CurrentPage() != 6)
        return;
    switch (TypeComboBox->ItemIndex()) {
    case 0:
        ComponentNameEdit->SetText(Resnb::AxialName(PadSpacingEditCoord1->GetState()));
        break;
    case 1:
        ComponentNameEdit->SetText("Resistor");
        break;
    default:
        break;
    }
}

void TResForm::FillParameters(TWizardParams* Params)
{
    SyncOuterSizes();
    TWizardParams& p = *Params;
    switch (TypeComboBox->ItemIndex()) {
    case 0: {
        // The bottom takes the first outer size; the exit handlers keep both equal.
        const int32_t outer = ExternalSizeEditCoord1->GetState();
        WriteThroughHolePads(p, outer, InternalSizeEditCoord->GetState(), outer, HoleSizeEditCoord->GetState(),
                             ClearanceEditCoord->GetState());
        break;
    }
    case 1:
        WriteSurfaceMountPads(p, XSizeEditCoord->GetState(), YSizeEditCoord->GetState(), ClearanceEditCoord->GetState());
        break;
    default:
        break;
    }
    // Spacing, width and name are written for every item index, even when no pad set was written.
    WritePadPair(p, PadSpacingEditCoord1->GetState(), WidthEditCoord->GetState(), ComponentNameEdit->GetText());
    // Set after WritePadPair, so outline style 0 holds whatever the helpers wrote before.
    p.OutlineStyle = 0;
}
