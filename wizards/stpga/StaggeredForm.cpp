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

// The spin edits fire their change events while the form source is read, before every control
// is there; the layout rules wait for the whole form.
bool TStaggeredGridForm::Ready() const
{
    return SpinEdit1 && SpinEdit2 && SpinEdit3 && NumberOfRowsSpinEdit && CornerLabel && CenterLabel && Image8 &&
           !ComponentState().Contains(csLoading);
}

namespace {

int32_t HalfUp(int32_t Value)
{
    return static_cast<int32_t>((static_cast<int64_t>(Value) + 1) / 2);
}

// Lowering a value raises that spin edit's own change event, which applies its rule to the values
// as they then stand, exactly as a user's edit would; so every test reads the controls afresh.
void LowerToMax(TXPSpinEdit* Spin)
{
    if (Spin->GetValue() > Spin->MaxValue())
        Spin->SetValue(Spin->MaxValue());
}

} // namespace

void TStaggeredGridForm::ClampRows()
{
    if (NumberOfRowsSpinEdit->GetValue() > grid::Side)
        NumberOfRowsSpinEdit->SetValue(grid::Side);
}

void TStaggeredGridForm::ApplyMaxima(bool FromCutout)
{
    const int32_t rows = NumberOfRowsSpinEdit->GetValue();
    SpinEdit1->SetMaxValue(rows);
    if (FromCutout) {
        SpinEdit2->SetMaxValue(HalfUp(SpinEdit1->GetValue()));
        SpinEdit3->SetMaxValue(SpinEdit2->MaxValue());
    } else {
        SpinEdit2->SetMaxValue(HalfUp(rows));
        SpinEdit3->SetMaxValue(rows);
    }
    LowerToMax(SpinEdit1);
    LowerToMax(SpinEdit2);
    LowerToMax(SpinEdit3);
}

void TStaggeredGridForm::NumberOfRowsSpinEditChange(TObject*)
{
    if (!Ready())
        return;
    ClampRows();
    ApplyMaxima(false);
    RedrawPreviews();
}

void TStaggeredGridForm::SpinEdit1Change(TObject*)
{
    if (!Ready())
        return;
    ClampRows();
    ApplyMaxima(true);
    RedrawPreviews();
    const bool any = SpinEdit1->GetValue() > 0;
    if (!any) {
        SpinEdit2->SetValue(0);
        SpinEdit3->SetValue(0);
    }
    SpinEdit2->SetEnabled(any);
    SpinEdit3->SetEnabled(any);
    CornerLabel->SetEnabled(any);
    CenterLabel->SetEnabled(any);
}

void TStaggeredGridForm::SpinEdit2Change(TObject*)
{
    if (!Ready())
        return;
    ClampRows();
    ApplyMaxima(true);
    RedrawPreviews();
}

void TStaggeredGridForm::SpinEdit3Change(TObject* Sender)
{
    SpinEdit2Change(Sender);
}

void TStaggeredGridForm::BuildOuterMatrix()
{
    StoreCutout(grid::BuildOuterMatrix(OuterMatrix, Layout()));
}

void TStaggeredGridForm::BuildInnerMatrix()
{
    StoreCutout(grid::BuildInnerMatrix(InnerMatrix, Layout()));
}

void TStaggeredGridForm::RedrawPreviews()
{
    if (!Ready())
        return;
    grid::TCutout c;
    const auto strokes =
        grid::StaggeredPreview(Image8->Width(), Image8->Height(), Layout(), OuterMatrix, InnerMatrix, c);
    StoreCutout(c);
    ShowPreview(strokes);
}

void TStaggeredGridForm::GoToPage(int Target)
{
    TComponentWizardForm::GoToPage(Target);
    if (Target == LayoutPage)
        RedrawPreviews();
}

void TStaggeredGridForm::WizardNotebookPageChanged(TObject*)
{
    if (!Ready())
        return;
    const int page = CompWizard->CurrentPage();
    if (page == LayoutPage) {
        ClampRows();
        ApplyMaxima(false);
        RedrawPreviews();
    } else if (page == NamePage) {
        // The matrices are rebuilt from the values shown, whatever the preview last drew.
        BuildOuterMatrix();
        BuildInnerMatrix();
        const int32_t rows = NumberOfRowsSpinEdit->GetValue();
        const int32_t pads = grid::CountPads(OuterMatrix, rows) + grid::CountPads(InnerMatrix, rows);
        ComponentNameEdit->SetText(grid::ProposedName(NamePrefix(), pads, rows));
    }
}

void TStaggeredGridForm::NamingStyleCbBChange(TObject*)
{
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
