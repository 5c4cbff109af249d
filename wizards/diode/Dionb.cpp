#include "Dionb.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "TwoPadForm.h"
#include "XPCombo.h"
#include "XPEdits2.h"

PW_BEGIN_CLASS(TDiodeForm, TComponentWizardForm)
    PW_FIELD(ImageBoardTech)
    PW_FIELD(ComboBoxTech)
    PW_FIELD(NotebookPads)
    PW_FIELD(ImagePadDefinitions)
    PW_FIELD(EditCoordHoleSize)
    PW_FIELD(EditCoordExternalSize1)
    PW_FIELD(EditCoordInternalSize)
    PW_FIELD(EditCoordExternalSize2)
    PW_FIELD(ImagePadDefinitions1)
    PW_FIELD(EditCoordXSize)
    PW_FIELD(EditCoordYSize)
    PW_FIELD(ImagePadPlacement)
    PW_FIELD(EditCoordPlacement)
    PW_FIELD(ImageOutline)
    PW_FIELD(EditCoordWidth)
    PW_FIELD(EditCoordClearance)
    PW_FIELD(ComponentNameEdit)
    PW_HANDLER(ComboBoxTechChange)
    PW_HANDLER(FormClose)
    PW_HANDLER(Button_CancelClick)
PW_END_CLASS()

const char* const TDiodeForm::BitmapNames[8] = {"SM_PAD",        "PADSTACK", "SM_PADSPC",  "TH_PADSPC",
                                                "THRUHOLEBOARD", "SMBOARD",  "SM_OUTLINE", "TH_OUTLINE"};

void TDiodeForm::Loaded()
{
    inherited::Loaded();
    // The common form source binds FormActivate; the diode form has none, so the first dialog
    // is not hidden behind it.
    OnActivate = nullptr;
}

void TDiodeForm::SetDefaults()
{
    // Runs ComboBoxTechChange before any bitmap exists: it swaps the notebook page only.
    ComboBoxTech->SetItemIndex(1);
    NotebookPads->SetPageIndex(0);
    const RT_PCB::TUnit u = Units();
    EditCoordExternalSize1->SetState(DefaultCoord(u, 50));
    EditCoordInternalSize->SetState(DefaultCoord(u, 50));
    EditCoordExternalSize2->SetState(DefaultCoord(u, 50));
    EditCoordHoleSize->SetState(DefaultCoord(u, 28));
    EditCoordPlacement->SetState(DefaultCoord(u, 500));
    EditCoordClearance->SetState(DefaultCoord(u, 100));
    EditCoordWidth->SetState(DefaultCoord(u, 10));
    EditCoordXSize->SetState(DefaultCoord(u, 100));
    EditCoordYSize->SetState(DefaultCoord(u, 50));
}

void TDiodeForm::LoadPictures()
{
    FPictures.Load(HInstance(), std::vector<std::string>(std::begin(BitmapNames), std::end(BitmapNames)));
    FPictures.Show(ImageBoardTech, "THRUHOLEBOARD");
    FPictures.Show(ImagePadDefinitions, "PADSTACK");
    FPictures.Show(ImagePadDefinitions1, "SM_PAD");
    FPictures.Show(ImagePadPlacement, "TH_PADSPC");
    FPictures.Show(ImageOutline, "TH_OUTLINE");
}

std::vector<TImage*> TDiodeForm::Images() const
{
    return {ImageBoardTech, ImagePadDefinitions, ImagePadDefinitions1, ImagePadPlacement, ImageOutline};
}

void TDiodeForm::ComboBoxTechChange(TObject*)
{
    if (ComboBoxTech->ItemIndex() != 0) {
        NotebookPads->SetPageIndex(0);
        FPictures.Show(ImagePadPlacement, "TH_PADSPC");
        FPictures.Show(ImageBoardTech, "THRUHOLEBOARD");
        FPictures.Show(ImageOutline, "TH_OUTLINE");
    } else {
        NotebookPads->SetPageIndex(1);
        FPictures.Show(ImagePadPlacement, "SM_PADSPC");
        FPictures.Show(ImageBoardTech, "SMBOARD");
        FPictures.Show(ImageOutline, "SM_OUTLINE");
    }
}

void TDiodeForm::FillParameters(TWizardParams* Params)
{
    TWizardParams& p = *Params;
    switch (ComboBoxTech->ItemIndex()) {
    case 0:
        WriteSurfaceMountPads(p, EditCoordXSize->GetState(), EditCoordYSize->GetState(), EditCoordClearance->GetState());
        break;
    case 1:
        WriteThroughHolePads(p, EditCoordExternalSize1->GetState(), EditCoordInternalSize->GetState(),
                             EditCoordExternalSize2->GetState(), EditCoordHoleSize->GetState(),
                             EditCoordClearance->GetState());
        break;
    default:
        break;
    }
    WritePadPair(p, EditCoordPlacement->GetState(), EditCoordWidth->GetState(), ComponentNameEdit->GetText());
    p.OutlineStyle = 0;
}

void TDiodeForm::FormClose(TObject*, TCloseAction&)
{
    // Off the images first: the form is still shown and its images hold some of these handles.
    FPictures.Release(Images());
}

void TDiodeForm::Button_CancelClick(TObject*)
{
    SetModalResult(WizardCancelled);
}

void TDiodeForm::Destroy()
{
    FPictures.Release(Images());
    inherited::Destroy();
}
