/*
 * Implements the PGA and BGA form logic around one 50 x 50 PadMatrix. Spin-edit changes and
 * entering the layout page run the square-grid rule through the base class and then redraw the
 * preview, which rebuilds the matrix and stores its cut-out. Reaching the name page rebuilds the
 * matrix and proposes a name from its pad count. FillParameters reads the controls, and
 * FillGridParams rebuilds the record's own matrix from the layout values.
 */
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
    // HoleEdit is null by default and in the BGA form, so only a form with a hole edit sets a
    // default hole size.
    if (TEditCoord* hole = HoleEdit())
        hole->SetState(DefaultCoord(u, 25));
    PadSpacingEditCoord1->SetState(DefaultCoord(u, 100));
    PadSpacingEditCoord2->SetState(DefaultCoord(u, 100));
    WidthEditCoord->SetState(DefaultCoord(u, 10));
    // Index 1 is the alphanumeric style, which matches the ALPHANUM picture that LoadGridPictures
    // shows first.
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

void TSquareGridForm::LayoutChanged(grid::TLayoutSpin Which)
{
    // Redraws only when the rule actually ran. Events raised during the write-back return false,
    // so each user change produces one redraw.
    if (ApplyLayoutChange(grid::TGridKind::Square, Which))
        DrawLayoutPreview();
}

void TSquareGridForm::NumberOfRowsSpinEditChange(TObject*)
{
    LayoutChanged(grid::TLayoutSpin::Rows);
}

void TSquareGridForm::SpinEdit1Change(TObject*)
{
    LayoutChanged(grid::TLayoutSpin::Cutout);
}

void TSquareGridForm::SpinEdit2Change(TObject*)
{
    LayoutChanged(grid::TLayoutSpin::Corner);
}

void TSquareGridForm::SpinEdit3Change(TObject*)
{
    LayoutChanged(grid::TLayoutSpin::Centre);
}

void TSquareGridForm::NamingStyleCbBChange(TObject*)
{
    ShowNamingPicture();
}

void TSquareGridForm::WizardNotebookPageChanged(TObject*)
{
    const int page = CompWizard->CurrentPage();
    if (page == LayoutPage) {
        if (ApplyLayoutPageEntered(grid::TGridKind::Square))
            DrawLayoutPreview();
    } else if (page == NamePage) {
        // Counted on the matrix the spin values give, also when no preview was drawn yet.
        BuildPadMatrix();
        // The rows value serves both as the counting limit and as the name's last number; for
        // example, 84 set cells with 10 rows give "PGA84x10" in the PGA form.
        const int32_t rows = NumberOfRowsSpinEdit->GetValue();
        ComponentNameEdit->SetText(grid::ProposedName(Prefix(), grid::CountPads(PadMatrix, rows), rows));
    }
}

grid::TGridFormValues TSquareGridForm::ReadValues()
{
    // Without a hole edit the hole size passed is 0; FillCommon does not read it for ball grids.
    return ReadGridValues(HoleEdit() ? HoleEdit()->GetState() : 0, Ball());
}

void TSquareGridForm::FillParameters(TWizardParams* Params)
{
    grid::FillGridParams(*Params, ReadValues());
}
