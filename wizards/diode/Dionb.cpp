/*
 * Drives the diode form. It starts in through hole with 100 by 50 mil surface-mount pad sizes and
 * loads its eight pictures into the form's own store. The technology box switches the pad notebook
 * and the pictures. FillParameters writes the chosen technology's pads and always leaves
 * OutlineStyle 0.
 */
#include "Dionb.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "TwoPadForm.h"
#include "XPCombo.h"
#include "XPEdits2.h"

#include <iterator>

PW_BEGIN_CLASS(TDiodeForm, TOwnedPicturesForm)
    PW_FIELD(ComboBoxTech)
    PW_FIELD(NotebookPads)
    PW_FIELD(ImagePadDefinitions)
    PW_FIELD(ImagePadDefinitions1)
    PW_FIELD(EditCoordXSize)
    PW_FIELD(EditCoordYSize)
    PW_HANDLER(ComboBoxTechChange)
PW_END_CLASS()

const char* const TDiodeForm::BitmapNames[8] = {"SM_PAD",        "PADSTACK", "SM_PADSPC",  "TH_PADSPC",
                                                "THRUHOLEBOARD", "SMBOARD",  "SM_OUTLINE", "TH_OUTLINE"};

void TDiodeForm::Loaded()
{
    // The handler is cleared only after the inherited Loaded, once reading the form source has
    // bound it.
    inherited::Loaded();
    // The common form source binds FormActivate; the diode form has none, so the first dialog
    // is not hidden behind it.
    OnActivate = nullptr;
}

void TDiodeForm::SetDefaults()
{
    // Runs ComboBoxTechChange before any bitmap exists: it swaps the notebook page only.
    ComboBoxTech->SetItemIndex(1);
    // Page 0 is the through-hole pad page, the same page ComboBoxTechChange picks for item 1.
    NotebookPads->SetPageIndex(0);
    SetPadDefaults();
    const RT_PCB::TUnit u = Units();
    EditCoordXSize->SetState(DefaultCoord(u, 100));
    EditCoordYSize->SetState(DefaultCoord(u, 50));
}

void TDiodeForm::LoadPictures()
{
    LoadOwnedPictures(BitmapNames, std::size(BitmapNames));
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
    // Here item 0 is surface mount, the reverse of the capacitor form; any other index counts as
    // through hole.
    const bool surfaceMount = ComboBoxTech->ItemIndex() == 0;
    NotebookPads->SetPageIndex(surfaceMount ? 1 : 0);
    ShowTechnologyPictures(surfaceMount, "TH_OUTLINE");
}

void TDiodeForm::FillParameters(TWizardParams* Params)
{
    TWizardParams& p = *Params;
    // Item 0 writes surface-mount pads from the size and clearance edits, and item 1 writes
    // through-hole pads; with no selection, only the spacing and name are written.
    switch (ComboBoxTech->ItemIndex()) {
    case 0:
        WriteSurfaceMountPads(p, EditCoordXSize->GetState(), EditCoordYSize->GetState(), EditCoordClearance->GetState());
        break;
    case 1:
        WriteThroughHole(p);
        break;
    default:
        break;
    }
    WriteSpacingAndName(p);
    // OutlineStyle is set last, so 0 stands whatever the calls before it wrote.
    p.OutlineStyle = 0;
}
