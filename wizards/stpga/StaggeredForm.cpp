/*
 * Drives the shared staggered form: a layout spin change re-applies the layout and redraws the
 * preview of both grids; entering the name page rebuilds both matrices and proposes a name from
 * their pad count; FillParameters hands the read values and the call count to FillStaggeredParams.
 */
#include "StaggeredForm.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPWizard.h"

PW_BEGIN_CLASS(TStaggeredGridForm, TGridFormBase)
    PW_FIELD(CutoutLabel)
    PW_FIELD(RowsLabel)
    PW_HANDLER(NamingStyleCbBChange)
    PW_HANDLER(NumberOfRowsSpinEditChange)
    PW_HANDLER(SpinEdit1Change)
    PW_HANDLER(SpinEdit2Change)
    PW_HANDLER(SpinEdit3Change)
PW_END_CLASS()

void TStaggeredGridForm::LoadPictures()
{
    LoadGridPictures(1);
}

// Redraws only when ApplyLayoutChange returns true.
void TStaggeredGridForm::LayoutChanged(grid::TLayoutSpin Which)
{
    if (ApplyLayoutChange(grid::TGridKind::Staggered, Which))
        RedrawPreviews();
}

void TStaggeredGridForm::NumberOfRowsSpinEditChange(TObject*)
{
    LayoutChanged(grid::TLayoutSpin::Rows);
}

void TStaggeredGridForm::SpinEdit1Change(TObject*)
{
    LayoutChanged(grid::TLayoutSpin::Cutout);
}

void TStaggeredGridForm::SpinEdit2Change(TObject*)
{
    LayoutChanged(grid::TLayoutSpin::Corner);
}

void TStaggeredGridForm::SpinEdit3Change(TObject*)
{
    LayoutChanged(grid::TLayoutSpin::Centre);
}

void TStaggeredGridForm::BuildOuterMatrix()
{
    // Each build stores the cutout it computed, so the last build or preview decides the stored
    // cutout.
    StoreCutout(grid::BuildOuterMatrix(OuterMatrix, Layout()));
}

void TStaggeredGridForm::BuildInnerMatrix()
{
    StoreCutout(grid::BuildInnerMatrix(InnerMatrix, Layout()));
}

void TStaggeredGridForm::RedrawPreviews()
{
    // Nothing is drawn until the layout controls are ready.
    if (!LayoutReady())
        return;
    grid::TCutout c;
    // The preview returns its own cutout, which replaces the stored one before the strokes are
    // shown.
    const auto strokes =
        grid::StaggeredPreview(Image8->Width(), Image8->Height(), Layout(), OuterMatrix, InnerMatrix, c);
    StoreCutout(c);
    ShowPreview(strokes);
}

void TStaggeredGridForm::GoToPage(int Target)
{
    // The base page change runs first; then the layout page gets a fresh preview.
    TComponentWizardForm::GoToPage(Target);
    if (Target == LayoutPage)
        RedrawPreviews();
}

void TStaggeredGridForm::WizardNotebookPageChanged(TObject*)
{
    if (!LayoutReady())
        return;
    const int page = CompWizard->CurrentPage();
    if (page == LayoutPage) {
        if (ApplyLayoutPageEntered(grid::TGridKind::Staggered))
            RedrawPreviews();
    } else if (page == NamePage) {
        // The matrices are rebuilt from the values shown, whatever the preview last drew.
        BuildOuterMatrix();
        BuildInnerMatrix();
        const int32_t rows = NumberOfRowsSpinEdit->GetValue();
        // The proposed name counts the pads of both grids together.
        const int32_t pads = grid::CountPads(OuterMatrix, rows) + grid::CountPads(InnerMatrix, rows);
        ComponentNameEdit->SetText(grid::ProposedName(NamePrefix(), pads, rows));
    }
}

void TStaggeredGridForm::NamingStyleCbBChange(TObject*)
{
    // Skipped while the form is still loading, or while the combo box or the naming image is
    // missing.
    if (!NamingStyleCbB || !NamingImage || ComponentState().Contains(csLoading))
        return;
    ShowNamingPicture();
}

grid::TGridFormValues TStaggeredGridForm::ReadValues()
{
    return ReadGridValues(HoleSize(), BallGrid());
}

void TStaggeredGridForm::FillParameters(TWizardParams* Params)
{
    grid::FillStaggeredParams(*Params, ReadValues(), FillCount);
}
