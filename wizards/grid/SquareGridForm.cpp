#include "SquareGridForm.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPWizard.h"

PW_BEGIN_ABSTRACT_CLASS(TSquareGridForm, TGridFormBase)
    PW_HANDLER(NumberOfRowsSpinEditChange)
    PW_HANDLER(SpinEdit1Change)
    PW_HANDLER(SpinEdit2Change)
    PW_HANDLER(SpinEdit3Change)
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
    LoadGridPictures(LoadPasses());
}

void TSquareGridForm::BuildPadMatrix()
{
    StoreCutout(grid::BuildPadMatrix(PadMatrix, Layout()));
}

void TSquareGridForm::DrawLayoutPreview()
{
    grid::TCutout cut;
    const auto strokes = grid::GridPreview(Image8->Width(), Image8->Height(), Layout(), PadMatrix, cut);
    StoreCutout(cut);
    ShowPreview(strokes);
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

void TSquareGridForm::NamingStyleCbBChange(TObject*)
{
    ShowNamingPicture();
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
    return ReadGridValues(HoleEdit() ? HoleEdit()->GetState() : 0, Ball());
}

void TSquareGridForm::FillParameters(TWizardParams* Params)
{
    grid::FillGridParams(*Params, ReadValues());
}
