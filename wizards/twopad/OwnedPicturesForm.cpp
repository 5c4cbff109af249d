/*
 * Carries the part the capacitor and diode forms share: the published controls and handlers, the
 * owned bitmaps, the pad defaults and two writes into the parameter record. Subclasses name their
 * images through Images and their bitmaps through LoadOwnedPictures. The bitmaps are released on
 * close and again on destroy; after a close, the second release finds empty lists.
 */
#include "OwnedPicturesForm.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "TwoPadForm.h"
#include "XPEdits2.h"

#include <string>

PW_BEGIN_ABSTRACT_CLASS(TOwnedPicturesForm, TComponentWizardForm)
    PW_FIELD(ImageBoardTech)
    PW_FIELD(EditCoordHoleSize)
    PW_FIELD(EditCoordExternalSize1)
    PW_FIELD(EditCoordInternalSize)
    PW_FIELD(EditCoordExternalSize2)
    PW_FIELD(ImagePadPlacement)
    PW_FIELD(EditCoordPlacement)
    PW_FIELD(ImageOutline)
    PW_FIELD(EditCoordWidth)
    PW_FIELD(EditCoordClearance)
    PW_FIELD(ComponentNameEdit)
    PW_HANDLER(FormClose)
    PW_HANDLER(Button_CancelClick)
PW_END_CLASS()

void TOwnedPicturesForm::LoadOwnedPictures(const char* const* Names, size_t Count)
{
    // The first Count names are copied into a vector, so Count must not exceed the array's length.
    FPictures.Load(HInstance(), std::vector<std::string>(Names, Names + Count));
}

void TOwnedPicturesForm::ShowTechnologyPictures(bool SurfaceMount, const char* ThroughHoleOutline)
{
    // Each Show first detaches the owned bitmap the image shows; a name that was not loaded leaves
    // that image as it was.
    FPictures.Show(ImagePadPlacement, SurfaceMount ? "SM_PADSPC" : "TH_PADSPC");
    FPictures.Show(ImageBoardTech, SurfaceMount ? "SMBOARD" : "THRUHOLEBOARD");
    FPictures.Show(ImageOutline, SurfaceMount ? "SM_OUTLINE" : ThroughHoleOutline);
}

void TOwnedPicturesForm::SetPadDefaults()
{
    const RT_PCB::TUnit u = Units();
    // The three pad sizes start equal, so the top, middle and bottom of the through-hole pad match
    // until the user changes one.
    EditCoordExternalSize1->SetState(DefaultCoord(u, 50));
    EditCoordInternalSize->SetState(DefaultCoord(u, 50));
    EditCoordExternalSize2->SetState(DefaultCoord(u, 50));
    EditCoordHoleSize->SetState(DefaultCoord(u, 28));
    EditCoordPlacement->SetState(DefaultCoord(u, 500));
    EditCoordClearance->SetState(DefaultCoord(u, 100));
    EditCoordWidth->SetState(DefaultCoord(u, 10));
}

void TOwnedPicturesForm::WriteThroughHole(TWizardParams& Params)
{
    // Also sets technology 0 and the multi-layer template, and stores the clearance as the outline
    // offset.
    WriteThroughHolePads(Params, EditCoordExternalSize1->GetState(), EditCoordInternalSize->GetState(),
                         EditCoordExternalSize2->GetState(), EditCoordHoleSize->GetState(),
                         EditCoordClearance->GetState());
}

void TOwnedPicturesForm::WriteSpacingAndName(TWizardParams& Params)
{
    // Must run after the pad template is written, because WritePadPair copies PadTemplate into
    // Pin1Template.
    WritePadPair(Params, EditCoordPlacement->GetState(), EditCoordWidth->GetState(), ComponentNameEdit->GetText());
}

void TOwnedPicturesForm::FormClose(TObject*, TCloseAction&)
{
    // Off the images first: the form is still shown and its images hold some of these handles.
    FPictures.Release(Images());
}

void TOwnedPicturesForm::Button_CancelClick(TObject*)
{
    // Reports the cancellation only through the modal result.
    SetModalResult(WizardCancelled);
}

void TOwnedPicturesForm::Destroy()
{
    // A form freed without being closed (an exception during the run) still owns its bitmaps.
    FPictures.Release(Images());
    // Release runs while the images still exist, before the base class tears the form down.
    inherited::Destroy();
}
