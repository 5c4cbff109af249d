/*
 * Drives the edge-connector form's controls: defaults, the pictures, and the arrow click that
 * toggles the naming direction and swaps both pictures. ReadValues gathers the controls into
 * TEconnFormValues for FillEconnParameters. NamingDirection is form state rather than a control,
 * and the click handler keeps it in step with the pictures shown.
 */
#include "Econnnb.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "PcbComp.h"
#include "XPEdits2.h"

// Fields and the click handler are bound by name to the form's controls and methods.
PW_BEGIN_CLASS(TEdgeConnectorForm, TComponentWizardForm)
    PW_FIELD(CommonPadsSizeXEditCoord)
    PW_FIELD(CommonPadsSizeYEditCoord)
    PW_FIELD(PadImage)
    PW_FIELD(PadSpacingEditCoord)
    PW_FIELD(PadSpacingImage)
    PW_FIELD(NumberOfColumnsSpinEdit)
    PW_FIELD(EdgeConnectorImage)
    PW_FIELD(NamingDirectionImage)
    PW_FIELD(ComponentNameEdit)
    PW_HANDLER(NamingDirectionImageClick)
PW_END_CLASS()

TEdgeConnectorForm* TEdgeConnectorForm::Create(RT_PCB::TUnit Units)
{
    // The form is owned by the application's main form.
    return CreateWizardForm<TEdgeConnectorForm>(Units, Application()->MainForm());
}

void TEdgeConnectorForm::SetDefaults()
{
    const RT_PCB::TUnit u = Units();
    CommonPadsSizeXEditCoord->SetState(DefaultCoord(u, 50));
    CommonPadsSizeYEditCoord->SetState(DefaultCoord(u, 200));
    PadSpacingEditCoord->SetState(DefaultCoord(u, 100));
    NumberOfColumnsSpinEdit->SetValue(25);
    ComponentNameEdit->SetText("Edge Connector");
    // Reset to left to right, the direction whose pictures LoadPictures loads.
    NamingDirection = EconnLeftToRight;
}

void TEdgeConnectorForm::LoadPictures()
{
    LoadPicture(PadImage, "PAD");
    LoadPicture(PadSpacingImage, "PADSPACING");
    LoadPicture(EdgeConnectorImage, EconnConnectorPicture(EconnLeftToRight));
    LoadPicture(NamingDirectionImage, EconnArrowPicture(EconnLeftToRight));
}

void TEdgeConnectorForm::NamingDirectionImageClick(TObject*)
{
    const uint8_t next = ToggledEconnDirection(NamingDirection);
    // ToggledEconnDirection returns unknown codes unchanged; in that case no picture is swapped.
    if (next == NamingDirection)
        return;
    NamingDirection = next;
    SwapPicture(NamingDirectionImage, EconnArrowPicture(NamingDirection));
    SwapPicture(EdgeConnectorImage, EconnConnectorPicture(NamingDirection));
}

TEconnFormValues TEdgeConnectorForm::ReadValues()
{
    TEconnFormValues v;
    v.Name = ComponentNameEdit->GetText();
    v.NamingDirection = NamingDirection;
    v.PadX = CommonPadsSizeXEditCoord->GetState();
    v.PadY = CommonPadsSizeYEditCoord->GetState();
    // FillEconnParameters copies this into ColCount, where FingerCount turns a negative count into
    // 0.
    v.Fingers = NumberOfColumnsSpinEdit->GetValue();
    v.Pitch = PadSpacingEditCoord->GetState();
    return v;
}

void TEdgeConnectorForm::FillParameters(TWizardParams* Params)
{
    FillEconnParameters(ReadValues(), *Params);
}
