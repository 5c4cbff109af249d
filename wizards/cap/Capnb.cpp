/*
 * Drives the capacitor form. SetDefaults picks item 0 of every box and sets the default sizes.
 * LoadPictures loads the twenty named bitmaps into the form's own store and shows the starting
 * set. The change handlers swap pictures, notebook pages and the clearance default. FillParameters
 * turns the choices into the generator's parameters, reading only the controls of the selected
 * technology.
 */
#include "Capnb.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "TwoPadForm.h"
#include "XPCombo.h"
#include "XPEdits2.h"

#include <iterator>

PW_BEGIN_CLASS(TCapForm, TOwnedPicturesForm)
    PW_FIELD(TypeComboBox)
    PW_FIELD(NotebookBoardTech)
    PW_FIELD(ImagePadDimensions)
    PW_FIELD(ImagePadDimensions1)
    PW_FIELD(EditCoordX)
    PW_FIELD(EditCoordY)
    PW_FIELD(NotebookDefinition)
    PW_FIELD(ImageSMOutline)
    PW_FIELD(ComboBoxOutlineDefn)
    PW_FIELD(ComboBoxPolarity)
    PW_FIELD(ImagePolarity)
    PW_FIELD(ComboBoxMount)
    PW_FIELD(ImageMount)
    PW_FIELD(LabelGeometry)
    PW_FIELD(ComboBoxGeometry)
    PW_FIELD(ImageGeometry)
    PW_HANDLER(TypeComboBoxChange)
    PW_HANDLER(ComboBoxPolarityChange)
    PW_HANDLER(ComboBoxMountChange)
    PW_HANDLER(ComboBoxGeometryChange)
    PW_HANDLER(ComboBoxOutlineDefnChange)
PW_END_CLASS()

const char* const TCapForm::BitmapNames[20] = {
    "SM_PAD",    "PADSTACK",      "SM_PADSPC", "TH_PADSPC",  "AXIAL",      "RADIAL",     "POLAR",
    "NONPOLAR",  "OVAL",          "CIRCLE",    "RECTANGLE",  "THRUHOLEBOARD", "SMBOARD", "SM_OUTLINE",
    "THO_AXIAL", "THO_CIRCLE",    "THO_OVAL",  "THO_RECT",   "POLARISEDSM", "NONPOLARISEDSM"};

void TCapForm::SetDefaults()
{
    // Item 0 of each box is through hole, non-polarised, axial mount, circle geometry and the
    // non-bevelled surface-mount outline, which are the choices the starting pictures show.
    for (TXPComboBox* box : {TypeComboBox, ComboBoxPolarity, ComboBoxMount, ComboBoxGeometry, ComboBoxOutlineDefn})
        box->SetItemIndex(0);
    // These pages match what TypeComboBoxChange sets for item 0: board-technology page 0 and
    // definition page 1, the through-hole pair.
    NotebookBoardTech->SetPageIndex(0);
    NotebookDefinition->SetPageIndex(1);
    SetPadDefaults();
    const RT_PCB::TUnit u = Units();
    // The surface-mount pad sizes start at 100 by 50 mils, converted into the form's unit system.
    EditCoordX->SetState(DefaultCoord(u, 100));
    EditCoordY->SetState(DefaultCoord(u, 50));
}

void TCapForm::LoadPictures()
{
    // Every bitmap is loaded once into FPictures, and each later Show only points an image at one
    // of them by name; every name shown anywhere in this form is one of BitmapNames.
    LoadOwnedPictures(BitmapNames, std::size(BitmapNames));
    FPictures.Show(ImagePadDimensions, "PADSTACK");
    FPictures.Show(ImagePadDimensions1, "SM_PAD");
    FPictures.Show(ImagePadPlacement, "TH_PADSPC");
    FPictures.Show(ImageBoardTech, "THRUHOLEBOARD");
    FPictures.Show(ImageOutline, "THO_AXIAL");
    FPictures.Show(ImageSMOutline, "NONPOLARISEDSM");
    FPictures.Show(ImagePolarity, "NONPOLAR");
    FPictures.Show(ImageMount, "AXIAL");
    FPictures.Show(ImageGeometry, "CIRCLE");
}

std::vector<TImage*> TCapForm::Images() const
{
    // These are the nine images LoadPictures points at the form's pictures.
    return {ImageBoardTech, ImagePadDimensions, ImagePadDimensions1, ImagePadPlacement, ImageSMOutline,
            ImagePolarity,  ImageMount,         ImageGeometry,       ImageOutline};
}

void TCapForm::TypeComboBoxChange(TObject*)
{
    // Item 1 is surface mount; any other index takes the through-hole notebook pages.
    const bool surfaceMount = TypeComboBox->ItemIndex() == 1;
    NotebookBoardTech->SetPageIndex(surfaceMount ? 1 : 0);
    NotebookDefinition->SetPageIndex(surfaceMount ? 0 : 1);
    ShowTechnologyPictures(surfaceMount, "THO_AXIAL");
}

void TCapForm::SetClearanceDefault(float Mils)
{
    // Mils are converted by DefaultCoord into the form's unit system; the handlers pass 600 for a
    // radial circle and 100 for the other shapes.
    EditCoordClearance->SetState(DefaultCoord(Units(), Mils));
}

void TCapForm::ComboBoxPolarityChange(TObject*)
{
    FPictures.Show(ImagePolarity, ComboBoxPolarity->ItemIndex() == 1 ? "POLAR" : "NONPOLAR");
}

void TCapForm::ComboBoxMountChange(TObject*)
{
    // Only item 0 (axial) and item 1 (radial) are handled; any other index leaves the pictures,
    // visibility and clearance as they were.
    const int index = ComboBoxMount->ItemIndex();
    if (index == 1) {
        FPictures.Show(ImageMount, "RADIAL");
        // Radial shows the geometry choice and resets it to circle, so its picture, the outline
        // picture and the 600-mil clearance match item 0 of ComboBoxGeometryChange.
        for (TControl* c : {static_cast<TControl*>(ComboBoxGeometry), static_cast<TControl*>(LabelGeometry),
                            static_cast<TControl*>(ImageGeometry)})
            c->SetVisible(true);
        FPictures.Show(ImageOutline, "THO_CIRCLE");
        ComboBoxGeometry->SetItemIndex(0);
        FPictures.Show(ImageGeometry, "CIRCLE");
        SetClearanceDefault(600);
    } else if (index == 0) {
        FPictures.Show(ImageMount, "AXIAL");
        // Axial hides the geometry choice but keeps its item index, which FillParameters still
        // passes to CapacitorOutlineStyle.
        for (TControl* c : {static_cast<TControl*>(ComboBoxGeometry), static_cast<TControl*>(LabelGeometry),
                            static_cast<TControl*>(ImageGeometry)})
            c->SetVisible(false);
        FPictures.Show(ImageOutline, "THO_AXIAL");
        SetClearanceDefault(100);
    }
}

void TCapForm::ComboBoxGeometryChange(TObject*)
{
    // A circle takes a 600-mil clearance default, and an oval or rectangle takes 100; an index
    // outside 0 to 2 changes nothing.
    switch (ComboBoxGeometry->ItemIndex()) {
    case 0:
        FPictures.Show(ImageGeometry, "CIRCLE");
        FPictures.Show(ImageOutline, "THO_CIRCLE");
        SetClearanceDefault(600);
        break;
    case 1:
        FPictures.Show(ImageGeometry, "OVAL");
        FPictures.Show(ImageOutline, "THO_OVAL");
        SetClearanceDefault(100);
        break;
    case 2:
        FPictures.Show(ImageGeometry, "RECTANGLE");
        FPictures.Show(ImageOutline, "THO_RECT");
        SetClearanceDefault(100);
        break;
    default:
        break;
    }
}

void TCapForm::ComboBoxOutlineDefnChange(TObject*)
{
    FPictures.Show(ImageSMOutline, ComboBoxOutlineDefn->ItemIndex() == 1 ? "POLARISEDSM" : "NONPOLARISEDSM");
}

void TCapForm::FillParameters(TWizardParams* Params)
{
    TWizardParams& p = *Params;
    // With no technology selected, neither branch runs, and only the spacing and name are written.
    switch (TypeComboBox->ItemIndex()) {
    case 0:
        WriteThroughHole(p);
        // Any polarity item other than 0 counts as polarised, which makes BuildOutline add the
        // plus mark.
        p.Polarised = ComboBoxPolarity->ItemIndex() != 0 ? 1 : 0;
        // The mount and geometry indexes choose the through-hole style, and the previous style is
        // handed in as well.
        p.OutlineStyle = CapacitorOutlineStyle(ComboBoxMount->ItemIndex(), ComboBoxGeometry->ItemIndex(), p.OutlineStyle);
        break;
    case 1:
        WriteSurfaceMountPads(p, EditCoordX->GetState(), EditCoordY->GetState(), EditCoordClearance->GetState());
        // Any outline item other than 0 selects style 1, the body bevelled at the second pad.
        p.OutlineStyle = ComboBoxOutlineDefn->ItemIndex() != 0 ? 1 : 0;
        break;
    default:
        break;
    }
    // The spacing and name are written for either technology, after the pads.
    WriteSpacingAndName(p);
}
