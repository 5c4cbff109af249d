/*
 * Implements the shared grid-form base: it binds the form-source controls and spacing handlers,
 * reads the controls into the windowless grid values, and writes the layout rules' answers back.
 * Every layout change takes one path: ReadSpins copies the four spin edits with their maxima and
 * the enabled flag, a GridRules function adjusts that copy, and WriteSpins sets the controls
 * again. FApplying is the state they share: while it is set, the change events raised by the
 * write-back return at once, because the rule has already followed every change that results.
 * LayoutReady guards both entry points while the form source is still being read.
 */
#include "GridFormBase.h"

#include "ExtCtrls.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "XPCombo.h"
#include "XPEdits2.h"

#include <utility>

PW_BEGIN_ABSTRACT_CLASS(TGridFormBase, TComponentWizardForm)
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
    PW_HANDLER(PadSpacingEditCoord1Exit)
    PW_HANDLER(PadSpacingEditCoord2Exit)
PW_END_CLASS()

void TGridFormBase::PadSpacingEditCoord1Exit(TObject*)
{
    // ReadGridValues reads only the first edit, so a value typed into the second reaches the
    // parameter record only through the copy made by PadSpacingEditCoord2Exit.
    PadSpacingEditCoord2->SetState(PadSpacingEditCoord1->GetState());
}

void TGridFormBase::PadSpacingEditCoord2Exit(TObject*)
{
    PadSpacingEditCoord1->SetState(PadSpacingEditCoord2->GetState());
}

grid::TLayout TGridFormBase::Layout() const
{
    // The arguments follow TLayout's field order (Rows, Cutout, Corner, Centre); SpinEdit1 to
    // SpinEdit3 are the cut-out, corner and centre edits, and the values are passed on unclamped.
    return grid::TLayout{NumberOfRowsSpinEdit->GetValue(), SpinEdit1->GetValue(), SpinEdit2->GetValue(),
                         SpinEdit3->GetValue()};
}

void TGridFormBase::LoadGridPictures(int Passes)
{
    LoadPicture(PadStackImage, "PADSTACK", Passes);
    LoadPicture(PadSpacingImage, "PADSPACING", Passes);
    LoadPicture(NamingImage, "ALPHANUM", Passes);
    LoadPicture(OutlineImage, "OUTLINE", Passes);
}

void TGridFormBase::ShowNamingPicture()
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

void TGridFormBase::StoreCutout(const grid::TCutout& Cutout)
{
    CutoutSize = Cutout.Size;
    CutoutStart = Cutout.Start;
    CutoutEnd = Cutout.End;
}

void TGridFormBase::ShowPreview(const std::vector<grid::TStroke>& Strokes)
{
    grid::DrawGridPreview(Image8->Canvas(), Strokes);
    // Invalidating after drawing makes the image repaint with the new strokes.
    Image8->Invalidate();
}

grid::TGridFormValues TGridFormBase::ReadGridValues(int32_t HoleSize, bool Ball)
{
    // The wizard panel takes Enter while the second spacing edit may still be the active
    // control, so its exit has not copied it yet: the pair is made one value here.
    if (ActiveControl() == PadSpacingEditCoord2)
        PadSpacingEditCoord2Exit(PadSpacingEditCoord2);
    grid::TGridFormValues v;
    v.PadSize = ExternalSizeEditCoord1->GetState();
    v.HoleSize = HoleSize;
    // Only the first spacing edit is read; the exit call above has already made the second edit's
    // value equal to it.
    v.Spacing = PadSpacingEditCoord1->GetState();
    v.OutlineWidth = WidthEditCoord->GetState();
    v.NamingIndex = NamingStyleCbB->ItemIndex();
    v.Name = ComponentNameEdit->GetText();
    v.Layout = Layout();
    v.Ball = Ball;
    return v;
}

bool TGridFormBase::LayoutReady() const
{
    // Every control the rules read or write must exist, and csLoading must be clear, because spin
    // edits raise change events while the form source streams in and some of these pointers are
    // still null then.
    return SpinEdit1 && SpinEdit2 && SpinEdit3 && NumberOfRowsSpinEdit && CornerLabel && CenterLabel && Image8 &&
           !ComponentState().Contains(csLoading);
}

grid::TLayoutSpins TGridFormBase::ReadSpins() const
{
    grid::TLayoutSpins s;
    // Each spin also carries its current maximum, because the rules reset the maxima and lower
    // values against them.
    s.Rows = {NumberOfRowsSpinEdit->GetValue(), NumberOfRowsSpinEdit->MaxValue()};
    s.Cutout = {SpinEdit1->GetValue(), SpinEdit1->MaxValue()};
    s.Corner = {SpinEdit2->GetValue(), SpinEdit2->MaxValue()};
    s.Centre = {SpinEdit3->GetValue(), SpinEdit3->MaxValue()};
    // Only SpinEdit2's enabled state is read; WriteSpins sets both spin edits and both labels from
    // this one flag, which keeps the four in step.
    s.CornerCentreEnabled = SpinEdit2->Enabled();
    return s;
}

void TGridFormBase::WriteSpins(const grid::TLayoutSpins& s)
{
    // Set first because each SetMaxValue or SetValue below may raise that spin edit's change
    // event. That event reaches ApplyLayoutChange, which must return without rerunning the rule on
    // half-written values.
    FApplying = true;
    try {
        const std::pair<TXPSpinEdit*, const grid::TSpin*> spins[] = {
            {NumberOfRowsSpinEdit, &s.Rows}, {SpinEdit1, &s.Cutout}, {SpinEdit2, &s.Corner}, {SpinEdit3, &s.Centre}};
        for (const auto& [edit, spin] : spins) {
            edit->SetMaxValue(spin->MaxValue);
            // SetValue is called only when the value differs, so an unchanged spin edit raises no
            // change event.
            if (edit->GetValue() != spin->Value)
                edit->SetValue(spin->Value);
        }
        SpinEdit2->SetEnabled(s.CornerCentreEnabled);
        SpinEdit3->SetEnabled(s.CornerCentreEnabled);
        CornerLabel->SetEnabled(s.CornerCentreEnabled);
        CenterLabel->SetEnabled(s.CornerCentreEnabled);
    } catch (...) {
        // Cleared before rethrowing, so that one failing write does not cause every later layout
        // change to be ignored.
        FApplying = false;
        throw;
    }
    FApplying = false;
}

bool TGridFormBase::ApplyLayoutChange(grid::TGridKind Kind, grid::TLayoutSpin Which)
{
    // False tells the caller to skip redrawing the preview. For example, with Square and rows
    // changed to 60, the rule sets rows to 50, the cut-out maximum to 50, the corner maximum to 25
    // and the centre maximum to 50. Writing 50 back raises the rows event again, which returns
    // here.
    if (FApplying || !LayoutReady())
        return false;
    grid::TLayoutSpins s = ReadSpins();
    grid::LayoutSpinChanged(s, Kind, Which);
    WriteSpins(s);
    return true;
}

bool TGridFormBase::ApplyLayoutPageEntered(grid::TGridKind Kind)
{
    if (FApplying || !LayoutReady())
        return false;
    grid::TLayoutSpins s = ReadSpins();
    // The rule itself distinguishes the two kinds: a staggered form answers page entry as a change
    // of the rows, while a square form only resets maxima and lowers values.
    grid::LayoutPageEntered(s, Kind);
    WriteSpins(s);
    return true;
}
