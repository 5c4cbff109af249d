#include "SquareGridForm.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPWizard.h"

PW_BEGIN_ABSTRACT_CLASS(TSquareGridForm, TComponentWizardForm)
    PW_FIELD(ExternalSizeEditCoord1)
    PW_FIELD(PadStackImage)
    PW_FIELD(PadSpacingEditCoord1)
    PW_FIELD(PadSpacingEditCoord2)
    PW_FIELD(PadSpacingImage)
    PW_FIELD(WidthEditCoord)
    PW_FIELD(OutlineImage)
    PW_FIELD(NamingStyleCbB)
    PW_FIELD(NamingImage)
    PW_FIELD(SpinEdit1)
    PW_FIELD(SpinEdit2)
    PW_FIELD(SpinEdit3)
    PW_FIELD(NumberOfRowsSpinEdit)
    PW_FIELD(CornerLabel)
    PW_FIELD(CenterLabel)
    PW_FIELD(Image8)
    PW_FIELD(ComponentNameEdit)
    PW_HANDLER(NumberOfRowsSpinEditChange)
    PW_HANDLER(SpinEdit1Change)
    PW_HANDLER(SpinEdit2Change)
    PW_HANDLER(SpinEdit3Change)
    PW_HANDLER(PadSpacingEditCoord1Exit)
    PW_HANDLER(PadSpacingEditCoord2Exit)
    PW_HANDLER(NamingStyleCbBChange)
PW_END_CLASS()

void TSquareGridForm::SetDefaults()
{
    const RT_PCB::TUnit u = Units();
    ExternalSizeEditCoord1->SetState(DefaultCoord(u, 50));
    if (TEditCoord* hole = HoleEdit())
        hole->SetState(DefaultCoord(u, 25));
    PadSpacingEditCoord1->SetState(DefaultCoord(u, 100));
    PadSpacingEditCoord2->SetState(DefaultCoord(u, 100));
    WidthEditCoord->SetState(DefaultCoord(u, 10));
    NamingStyleCbB->SetItemIndex(1);
    // The form source allows 200 rows; the matrix holds 50.
    NumberOfRowsSpinEdit->SetMaxValue(grid::Side);
    ComponentNameEdit->SetText(Prefix());
}

void TSquareGridForm::LoadPictures()
{
    LoadPicture(PadStackImage, "PADSTACK", LoadPasses());
    LoadPicture(PadSpacingImage, "PADSPACING", LoadPasses());
    LoadPicture(NamingImage, "ALPHANUM", LoadPasses());
    LoadPicture(OutlineImage, "OUTLINE", LoadPasses());
}

grid::TLayout TSquareGridForm::Layout()
{
    return grid::TLayout{NumberOfRowsSpinEdit->GetValue(), SpinEdit1->GetValue(), SpinEdit2->GetValue(),
                         SpinEdit3->GetValue()};
}

void TSquareGridForm::BuildPadMatrix()
{
    const grid::TCutout cut = grid::BuildPadMatrix(PadMatrix, Layout());
    CutoutSize = cut.Size;
    CutoutStart = cut.Start;
    CutoutEnd = cut.End;
}

void TSquareGridForm::DrawLayoutPreview()
{
    grid::TCutout cut;
    const auto strokes = grid::GridPreview(Image8->Width(), Image8->Height(), Layout(), PadMatrix, cut);
    CutoutSize = cut.Size;
    CutoutStart = cut.Start;
    CutoutEnd = cut.End;
    grid::DrawGridPreview(Image8->Canvas(), strokes);
    Image8->Invalidate();
}

grid::TLayoutSpins TSquareGridForm::ReadSpins()
{
    grid::TLayoutSpins s;
    s.Rows = {NumberOfRowsSpinEdit->GetValue(), NumberOfRowsSpinEdit->MaxValue()};
    s.Cutout = {SpinEdit1->GetValue(), SpinEdit1->MaxValue()};
    s.Corner = {SpinEdit2->GetValue(), SpinEdit2->MaxValue()};
    s.Centre = {SpinEdit3->GetValue(), SpinEdit3->MaxValue()};
    s.CornerCentreEnabled = SpinEdit2->Enabled();
    return s;
}

void TSquareGridForm::WriteSpins(const grid::TLayoutSpins& s, bool Enabling)
{
    FApplying = true;
    try {
        const std::pair<TXPSpinEdit*, const grid::TSpin*> spins[] = {
            {NumberOfRowsSpinEdit, &s.Rows}, {SpinEdit1, &s.Cutout}, {SpinEdit2, &s.Corner}, {SpinEdit3, &s.Centre}};
        for (const auto& [edit, spin] : spins) {
            edit->SetMaxValue(spin->MaxValue);
            if (edit->GetValue() != spin->Value)
                edit->SetValue(spin->Value);
        }
        if (Enabling) {
            SpinEdit2->SetEnabled(s.CornerCentreEnabled);
            SpinEdit3->SetEnabled(s.CornerCentreEnabled);
            CornerLabel->SetEnabled(s.CornerCentreEnabled);
            CenterLabel->SetEnabled(s.CornerCentreEnabled);
        }
    } catch (...) {
        FApplying = false;
        throw;
    }
    FApplying = false;
}

void TSquareGridForm::LayoutChanged(bool CutoutEdit)
{
    // Writing a value back raises the edit's change event again: the first handler does the work.
    if (FApplying || !Image8)
        return;
    grid::TLayoutSpins s = ReadSpins();
    grid::SquareLayoutChanged(s, CutoutEdit);
    WriteSpins(s, CutoutEdit);
    DrawLayoutPreview();
}

void TSquareGridForm::NumberOfRowsSpinEditChange(TObject*)
{
    LayoutChanged(false);
}

void TSquareGridForm::SpinEdit1Change(TObject*)
{
    LayoutChanged(true);
}

void TSquareGridForm::SpinEdit2Change(TObject*)
{
    LayoutChanged(false);
}

void TSquareGridForm::SpinEdit3Change(TObject*)
{
    LayoutChanged(false);
}

void TSquareGridForm::PadSpacingEditCoord1Exit(TObject*)
{
    PadSpacingEditCoord2->SetState(PadSpacingEditCoord1->GetState());
}

void TSquareGridForm::PadSpacingEditCoord2Exit(TObject*)
{
    PadSpacingEditCoord1->SetState(PadSpacingEditCoord2->GetState());
}

void TSquareGridForm::NamingStyleCbBChange(TObject*)
{
    switch (NamingStyleCbB->ItemIndex()) {
    case 0:
        SwapPicture(NamingImage, "NUMERIC");
        break;
    case 1:
        SwapPicture(NamingImage, "ALPHANUM");
        break;
    default:
        break;
    }
}

void TSquareGridForm::WizardNotebookPageChanged(TObject*)
{
    const int page = CompWizard->CurrentPage();
    if (page == LayoutPage) {
        grid::TLayoutSpins s = ReadSpins();
        grid::SquareLayoutPageEntered(s);
        WriteSpins(s, false);
        DrawLayoutPreview();
    } else if (page == NamePage) {
        // Counted on the matrix the spin values give, also when no preview was drawn yet.
        BuildPadMatrix();
        const int32_t rows = NumberOfRowsSpinEdit->GetValue();
        ComponentNameEdit->SetText(grid::ProposedName(Prefix(), grid::CountPads(PadMatrix, rows), rows));
    }
}

grid::TGridFormValues TSquareGridForm::ReadValues()
{
    // The wizard panel takes Enter while the second spacing edit may still be the active
    // control, so its exit has not copied it yet: the pair is made one value here.
    if (ActiveControl() == PadSpacingEditCoord2)
        PadSpacingEditCoord2Exit(PadSpacingEditCoord2);
    grid::TGridFormValues v;
    v.PadSize = ExternalSizeEditCoord1->GetState();
    v.HoleSize = HoleEdit() ? HoleEdit()->GetState() : 0;
    v.Spacing = PadSpacingEditCoord1->GetState();
    v.OutlineWidth = WidthEditCoord->GetState();
    v.NamingIndex = NamingStyleCbB->ItemIndex();
    v.Name = ComponentNameEdit->GetText();
    v.Layout = Layout();
    v.Ball = Ball();
    return v;
}

void TSquareGridForm::FillParameters(TWizardParams* Params)
{
    grid::FillGridParams(*Params, ReadValues());
}
