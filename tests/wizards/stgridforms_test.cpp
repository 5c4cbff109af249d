// The staggered pin-grid and ball-grid forms read from their sources in this program and driven
// through their controls: a value written into a spin edit raises its change event as a user's
// edit does. Defaults in both unit systems, the layout rules (maxima after a change of the rows
// versus a change of the layout, the rows clamp, the cut-out switch), the proposed names, and the
// two parameter records in the order the generator asks for them; a distinct length typed into
// every edit through its window, the naming list's items. Expected values are worked by
// hand from the forms' rules (10,000 units a mil).
#include <gtest/gtest.h>

#include "CompForm.h"
#include "ExtCtrls.h"
#include "GridForm.h"
#include "PcbComp.h"
#include "StbgaNB.h"
#include "StdCtrls.h"
#include "Stpganb.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "forms/FormTestSupport.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FormFree {
    void operator()(TStaggeredGridForm* F) const { F->Free(); }
};
using Form = std::unique_ptr<TStaggeredGridForm, FormFree>;

Form NewForm(bool Ball, RT_PCB::TUnit Units = eImperial)
{
    if (Ball)
        return Form(TStaggeredBGAForm::Create(Units));
    return Form(TStaggeredPGAForm::Create(Units));
}

// Rows, cut-out, corner, centre: values and maxima.
struct Spins {
    int32_t rows, cutout, corner, centre;
};

Spins Values(TStaggeredGridForm& f)
{
    return {f.NumberOfRowsSpinEdit->GetValue(), f.SpinEdit1->GetValue(), f.SpinEdit2->GetValue(),
            f.SpinEdit3->GetValue()};
}

Spins Maxima(TStaggeredGridForm& f)
{
    return {f.NumberOfRowsSpinEdit->MaxValue(), f.SpinEdit1->MaxValue(), f.SpinEdit2->MaxValue(),
            f.SpinEdit3->MaxValue()};
}

std::string Show(const Spins& s)
{
    return std::to_string(s.rows) + "/" + std::to_string(s.cutout) + "/" + std::to_string(s.corner) + "/" +
           std::to_string(s.centre);
}

void EnterPage(TStaggeredGridForm& f, int Page)
{
    f.CompWizard->SetCurrentPage(Page);
    ASSERT_EQ(f.CompWizard->CurrentPage(), Page);
}

// Both forms, both unit systems: the edits' defaults (whole tenths of a millimetre in the metric
// system: 50 mil 1.2 mm = 472,441, 25 mil 0.6 mm = 236,220, 10 mil 0.2 mm = 78,740), the layout
// values, increments and limits of the form sources, the naming item, the name, page 1.
TEST(StaggeredForms, DefaultsInBothUnitSystems)
{
    struct Case {
        bool ball;
        RT_PCB::TUnit units;
        int32_t land, hole, spacing, width;
        const char* name;
    };
    const Case cases[] = {
        {false, eImperial, 500000, 250000, 500000, 100000, "PGA"},
        {false, eMetric, 472441, 236220, 472441, 78740, "PGA"},
        {true, eImperial, 500000, 0, 500000, 100000, "BGA"},
        {true, eMetric, 472441, 0, 472441, 78740, "BGA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ball ? "SBGA " : "SPGA ") + (c.units == eMetric ? "metric" : "imperial"));
        Form f = NewForm(c.ball, c.units);
        EXPECT_EQ(f->ExternalSizeEditCoord1->GetState(), c.land);
        if (!c.ball)
            EXPECT_EQ(static_cast<TStaggeredPGAForm&>(*f).HoleSizeEditCoord->GetState(), c.hole);
        else
            EXPECT_EQ(f->FindComponent("HoleSizeEditCoord"), nullptr);
        EXPECT_EQ(f->PadSpacingEditCoord1->GetState(), c.spacing);
        EXPECT_EQ(f->PadSpacingEditCoord2->GetState(), c.spacing);
        EXPECT_EQ(f->WidthEditCoord->GetState(), c.width);
        EXPECT_EQ(f->ExternalSizeEditCoord1->GetUnits(), c.units);
        EXPECT_EQ(f->NamingStyleCbB->ItemIndex(), 1);
        EXPECT_EQ(f->NamingStyleCbB->GetText(), "Alpha Numeric");
        EXPECT_EQ(f->NamingStyleCbB->Style(), c.ball ? csDropDownList : csDropDown);
        EXPECT_EQ(f->ComponentNameEdit->GetText(), c.name);
        EXPECT_EQ(f->FillCount, 0);
        EXPECT_EQ(f->CompWizard->CurrentPage(), 1);
        EXPECT_EQ(Show(Values(*f)), "11/5/0/0");
        EXPECT_EQ(f->NumberOfRowsSpinEdit->MinValue(), 1);
        EXPECT_EQ(f->NumberOfRowsSpinEdit->MaxValue(), 51) << "not lowered by the constructor";
        EXPECT_EQ(f->NumberOfRowsSpinEdit->Increment(), 2);
        EXPECT_EQ(f->SpinEdit1->MaxValue(), 51);
        EXPECT_EQ(f->SpinEdit1->Increment(), 2);
        EXPECT_EQ(f->SpinEdit2->MaxValue(), 50);
        EXPECT_EQ(f->SpinEdit3->MaxValue(), 50);
        EXPECT_EQ(f->Image8->Width(), 160);
        EXPECT_EQ(f->PadSpacingImage->Picture()->Width(), 200) << "the staggered spacing picture";
        EXPECT_EQ(f->PadSpacingImage->Picture()->Height(), 140);
    }
}

// The layout rules through the controls, one step after another from the defaults (rows 11,
// cut-out 5, corner 0, centre 0). A change of the rows sets the corner and centre maxima from the
// rows ((R + 1) div 2 and R); a change of the cut-out, corner or centre from the cut-out (both
// (cut-out + 1) div 2). A value lowered by a handler raises its own spin edit's change event.
TEST(StaggeredForms, LayoutRulesStepByStep)
{
    for (bool ball : {false, true}) {
        SCOPED_TRACE(ball ? "SBGA" : "SPGA");
        Form f = NewForm(ball);
        EnterPage(*f, TStaggeredGridForm::LayoutPage);
        // Entering the layout page: the rows rule. Rows 11: cut-out 11, corner 6, centre 11.
        EXPECT_EQ(Show(Maxima(*f)), "51/11/6/11");

        struct Step {
            const char* what;
            std::function<void(TStaggeredGridForm&)> act;
            const char* values;
            const char* maxima;  // rows, cut-out, corner, centre
            bool enabled;
        };
        const Step steps[] = {
            {"rows 13", [](TStaggeredGridForm& g) { g.NumberOfRowsSpinEdit->SetValue(13); }, "13/5/0/0", "51/13/7/13",
             true},
            {"cut-out 7: a layout change", [](TStaggeredGridForm& g) { g.SpinEdit1->SetValue(7); }, "13/7/0/0",
             "51/13/4/4", true},
            {"corner 3", [](TStaggeredGridForm& g) { g.SpinEdit2->SetValue(3); }, "13/7/3/0", "51/13/4/4", true},
            {"centre 9 lowered to 4", [](TStaggeredGridForm& g) { g.SpinEdit3->SetValue(9); }, "13/7/3/4",
             "51/13/4/4", true},
            {"rows 9: maxima from the rows again", [](TStaggeredGridForm& g) { g.NumberOfRowsSpinEdit->SetValue(9); },
             "9/7/3/4", "51/9/5/9", true},
            // 49 stepped up by 2 shows 51, which the rows handler sets to 50.
            {"rows 49", [](TStaggeredGridForm& g) { g.NumberOfRowsSpinEdit->SetValue(49); }, "49/7/3/4",
             "51/49/25/49", true},
            {"rows stepped up", [](TStaggeredGridForm& g) { g.NumberOfRowsSpinEdit->UpClick(); }, "50/7/3/4",
             "51/50/25/50", true},
            {"cut-out 0 zeroes and disables corner and centre",
             [](TStaggeredGridForm& g) { g.SpinEdit1->SetValue(0); }, "50/0/0/0", "51/50/0/0", false},
            {"cut-out 1 enables them again, their values stay 0",
             [](TStaggeredGridForm& g) { g.SpinEdit1->SetValue(1); }, "50/1/0/0", "51/50/1/1", true},
            {"cut-out 11, corner 6, centre 6",
             [](TStaggeredGridForm& g) {
                 g.SpinEdit1->SetValue(11);
                 g.SpinEdit2->SetValue(6);
                 g.SpinEdit3->SetValue(6);
             },
             "50/11/6/6", "51/50/6/6", true},
            // Rows 5 lowers the cut-out to 5, whose own change lowers corner and centre to
            // (5 + 1) div 2 = 3 and leaves those maxima.
            {"rows 5", [](TStaggeredGridForm& g) { g.NumberOfRowsSpinEdit->SetValue(5); }, "5/5/3/3", "51/5/3/3",
             true},
            // Typed above its maximum the rows value shows 51 and the handler sets 50.
            {"rows typed 60", [](TStaggeredGridForm& g) { g.NumberOfRowsSpinEdit->SetText("60"); }, "50/5/3/3",
             "51/50/25/50", true},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act(*f);
            EXPECT_EQ(Show(Values(*f)), s.values);
            EXPECT_EQ(Show(Maxima(*f)), s.maxima);
            EXPECT_EQ(f->SpinEdit2->Enabled(), s.enabled);
            EXPECT_EQ(f->SpinEdit3->Enabled(), s.enabled);
            EXPECT_EQ(f->CornerLabel->Enabled(), s.enabled);
            EXPECT_EQ(f->CenterLabel->Enabled(), s.enabled);
        }
    }
}

void SetLayout(TStaggeredGridForm& f, int32_t Rows, int32_t Cutout, int32_t Corner, int32_t Centre)
{
    f.NumberOfRowsSpinEdit->SetValue(Rows);
    f.SpinEdit1->SetValue(Cutout);
    f.SpinEdit2->SetValue(Corner);
    f.SpinEdit3->SetValue(Centre);
    ASSERT_EQ(Show(Values(f)), Show({Rows, Cutout, Corner, Centre}));
}

// The name page proposes prefix + pads of both grids + "x" + rows, replacing what was typed.
TEST(StaggeredForms, NameProposals)
{
    struct Case {
        Spins layout;
        const char* spga;
        const char* sbga;
    };
    const Case cases[] = {
        // Outer 6 x 6 with a 2 x 2 hole (32), inner 5 x 5 with a 3 x 3 hole (16).
        {{11, 5, 0, 0}, "SPGA48x11", "SBGA48x11"},
        // The inner grid's parity matches: its corner and centre pads leave only its middle cell.
        {{11, 5, 1, 1}, "SPGA56x11", "SBGA56x11"},
        // Cut-out 3: outer 2 x 2 hole (32), inner single middle cell (24).
        {{11, 3, 0, 0}, "SPGA56x11", "SBGA56x11"},
        // Rows 3, cut-out 1: the outer 2 x 2 keeps its four pads, the single inner cell is cut out.
        {{3, 1, 0, 0}, "SPGA4x3", "SBGA4x3"},
        {{1, 0, 0, 0}, "SPGA1x1", "SBGA1x1"},
        {{1, 1, 0, 0}, "SPGA0x1", "SBGA0x1"},
        // An even rows value: the pattern of 11, named by 12.
        {{12, 5, 0, 0}, "SPGA48x12", "SBGA48x12"},
        // Full grid of rows 50: outer 25 x 25, inner 24 x 24.
        {{50, 0, 0, 0}, "SPGA1201x50", "SBGA1201x50"},
    };
    for (bool ball : {false, true}) {
        Form f = NewForm(ball);
        for (const Case& c : cases) {
            SCOPED_TRACE(Show(c.layout));
            EnterPage(*f, TStaggeredGridForm::LayoutPage);
            SetLayout(*f, c.layout.rows, c.layout.cutout, c.layout.corner, c.layout.centre);
            f->ComponentNameEdit->SetText("typed");
            EnterPage(*f, TStaggeredGridForm::NamePage);
            EXPECT_EQ(f->ComponentNameEdit->GetText(), ball ? c.sbga : c.spga);
        }
    }
}

int32_t I32(const TWizardParams& p, size_t offset)
{
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&p) + offset, 4);
    return v;
}

uint8_t U8(const TWizardParams& p, size_t offset)
{
    return reinterpret_cast<const uint8_t*>(&p)[offset];
}

// Pad template at its offset: layer, the six sizes, hole, three shapes.
void ExpectTemplate(const TWizardParams& p, size_t at, uint8_t layer, int32_t size, int32_t hole, uint8_t shape)
{
    EXPECT_EQ(U8(p, at), layer) << at;
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(I32(p, at + 1 + 4 * k), size) << at << " size " << k;
    EXPECT_EQ(I32(p, at + 25), hole) << at;
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(U8(p, at + 29 + k), shape) << at << " shape " << k;
}

bool Cell(const TWizardParams& p, int Col, int Row)
{
    return U8(p, 355 + (Col - 1) * 50 + (Row - 1)) != 0;
}

// FillParameters writes the outer grid's record on its first call and the inner grid's on every
// later one: rows 7, cut-out 3, corner 0, centre 1; pad 60 mil, hole 30 mil, spacing 70 mil,
// width 12 mil, "Numeric". Outer 4 x 4: a 2 x 2 hole at cells 2..3 with centre pads refilling
// (2, 2), (2, 3) and (3, 2): only (3, 3) empty. Inner 3 x 3: no corner or centre pads (parity),
// its middle cell (2, 2) empty.
TEST(StaggeredForms, BothRecordsInOrder)
{
    for (bool ball : {false, true}) {
        SCOPED_TRACE(ball ? "SBGA" : "SPGA");
        Form f = NewForm(ball);
        f->ExternalSizeEditCoord1->SetState(600000);
        if (!ball)
            static_cast<TStaggeredPGAForm&>(*f).HoleSizeEditCoord->SetState(300000);
        f->PadSpacingEditCoord1->SetState(700000);
        f->PadSpacingEditCoord2->SetState(123);  // never read
        f->WidthEditCoord->SetState(120000);
        f->NamingStyleCbB->SetItemIndex(0);
        EnterPage(*f, TStaggeredGridForm::LayoutPage);
        SetLayout(*f, 7, 3, 0, 1);
        f->ComponentNameEdit->SetText("Name");

        TWizardParams outer, inner, again;
        std::memset(&outer, 0xEE, sizeof outer);
        std::memset(&inner, 0xEE, sizeof inner);
        std::memset(&again, 0, sizeof again);
        f->FillParameters(&outer);
        EXPECT_EQ(f->FillCount, 1);
        f->FillParameters(&inner);
        f->FillParameters(&again);
        EXPECT_EQ(f->FillCount, 1);

        for (const TWizardParams* p : {&outer, &inner, &again}) {
            EXPECT_EQ(U8(*p, 0), 4);
            EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(p) + 1, "Name", 4), 0);
            EXPECT_EQ(U8(*p, 265), 0) << "Numeric";
            if (ball) {
                ExpectTemplate(*p, 267, 1, 600000, p == &again ? 0 : static_cast<int32_t>(0xEEEEEEEE), 1);
                ExpectTemplate(*p, 299, 1, 600000, p == &again ? 0 : static_cast<int32_t>(0xEEEEEEEE), 1);
            } else {
                ExpectTemplate(*p, 267, 74, 600000, 300000, 1);
                ExpectTemplate(*p, 299, 74, 600000, 300000, 2);
            }
            EXPECT_EQ(I32(*p, 347), 1400000) << "PitchX: twice the spacing";
            EXPECT_EQ(I32(*p, 351), 1400000);
            EXPECT_EQ(U8(*p, 2864), 1) << "OutlineStyle";
            EXPECT_EQ(I32(*p, 2865), 120000);
            EXPECT_EQ(I32(*p, 2869), 700000) << "OutlineOffset: one spacing";
        }
        // OffsetX and OffsetY are the generator's.
        EXPECT_EQ(I32(outer, 256), static_cast<int32_t>(0xEEEEEEEE));
        EXPECT_EQ(I32(inner, 260), static_cast<int32_t>(0xEEEEEEEE));
        // Outer: 4 x 4, pin 1 at (1, 1).
        EXPECT_EQ(I32(outer, 331), 1);
        EXPECT_EQ(I32(outer, 335), 1);
        EXPECT_EQ(I32(outer, 339), 4);
        EXPECT_EQ(I32(outer, 343), 4);
        // Inner: 3 x 3, no pin-1 pad.
        EXPECT_EQ(I32(inner, 331), 0);
        EXPECT_EQ(I32(inner, 335), 0);
        EXPECT_EQ(I32(inner, 339), 3);
        EXPECT_EQ(I32(inner, 343), 3);
        // Every later call writes the inner record again: pin 1, counts, pitches and matrix.
        EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&inner) + 331,
                              reinterpret_cast<const uint8_t*>(&again) + 331, 355 + 2500 - 331),
                  0);

        int outerPads = 0, innerPads = 0;
        for (int c = 1; c <= 50; ++c)
            for (int r = 1; r <= 50; ++r) {
                outerPads += Cell(outer, c, r);
                innerPads += Cell(inner, c, r);
            }
        EXPECT_EQ(outerPads, 15);
        EXPECT_EQ(innerPads, 8);
        EXPECT_FALSE(Cell(outer, 3, 3));
        EXPECT_TRUE(Cell(outer, 2, 2));
        EXPECT_TRUE(Cell(outer, 2, 3));
        EXPECT_TRUE(Cell(outer, 3, 2));
        EXPECT_TRUE(Cell(outer, 4, 4));
        EXPECT_FALSE(Cell(outer, 5, 1)) << "outside the 4 x 4 grid";
        EXPECT_FALSE(Cell(inner, 2, 2));
        EXPECT_TRUE(Cell(inner, 3, 3));
        EXPECT_FALSE(Cell(inner, 4, 1)) << "outside the 3 x 3 grid";
    }
}

// Every length edit typed through its window on its own page, each a distinct value, in both
// unit systems (typed millimetres: Round(mm / 0.0254 x 10,000)): the land (and the pin grid's
// hole) on every layer, both pitches twice the first spacing, the outline one spacing out, the
// width. The spacing is typed into the first edit and left by clicking the second, which then
// shows it.
TEST(StaggeredForms, EveryLengthTypedLandsInItsOwnField)
{
    struct Typed {
        const char* text[2]; // metric, imperial
        int32_t value[2];
    };
    const Typed land = {{"2.2", "93"}, {866142, 930000}};
    const Typed hole = {{"0.8", "29"}, {314961, 290000}};
    const Typed spacing = {{"1.9", "83"}, {748031, 830000}};
    const Typed width = {{"0.15", "11"}, {59055, 110000}};
    for (bool ball : {false, true}) {
        for (RT_PCB::TUnit units : {eMetric, eImperial}) {
            const int u = units == eMetric ? 0 : 1;
            SCOPED_TRACE(std::string(ball ? "SBGA " : "SPGA ") + (u == 0 ? "metric" : "imperial"));
            Form f = NewForm(ball, units);
            formtest::GoTo(f.get(), 1);
            formtest::TypeInto(f->ExternalSizeEditCoord1, land.text[u]);
            if (!ball)
                formtest::TypeInto(static_cast<TStaggeredPGAForm&>(*f).HoleSizeEditCoord, hole.text[u]);
            formtest::GoTo(f.get(), 2);
            formtest::TypeInto(f->PadSpacingEditCoord1, spacing.text[u]);
            formtest::ClickWindow(f->PadSpacingEditCoord2->Handle());
            EXPECT_EQ(f->PadSpacingEditCoord2->GetState(), spacing.value[u]);
            formtest::GoTo(f.get(), 3);
            formtest::TypeInto(f->WidthEditCoord, width.text[u]);
            formtest::GoTo(f.get(), 7);

            TWizardParams p;
            std::memset(&p, 0, sizeof p);
            f->FillParameters(&p);
            const int32_t h = ball ? 0 : hole.value[u];
            ExpectTemplate(p, 267, ball ? 1 : 74, land.value[u], h, eRounded);
            ExpectTemplate(p, 299, ball ? 1 : 74, land.value[u], h, ball ? eRounded : eRectangular);
            EXPECT_EQ(p.PitchX, 2 * spacing.value[u]);
            EXPECT_EQ(p.PitchY, 2 * spacing.value[u]);
            EXPECT_EQ(p.OutlineOffset, spacing.value[u]);
            EXPECT_EQ(p.OutlineWidth, width.value[u]);
            f->Hide();
        }
    }
}

// The naming list of both forms offers exactly "Numeric" and "Alpha Numeric", in this order.
TEST(StaggeredForms, NamingListOffersNumericAndAlphaNumericOnly)
{
    for (bool ball : {false, true}) {
        SCOPED_TRACE(ball ? "SBGA" : "SPGA");
        Form f = NewForm(ball);
        EXPECT_EQ(formtest::ItemsOf(f->NamingStyleCbB), (std::vector<std::string>{"Numeric", "Alpha Numeric"}));
    }
}

// The naming list: "Numeric" and "Alpha Numeric" select 0 and 1; text in the staggered pin
// grid's editable list that is neither item leaves the record's style as it was.
TEST(StaggeredForms, NamingListText)
{
    Form f = NewForm(false);
    // Typed text reaches the list as its window text.
    auto type = [&](const char* Text) { SendMessageA(f->NamingStyleCbB->Handle(), WM_SETTEXT, 0, (LPARAM)Text); };
    type("Numbers please");
    EXPECT_EQ(f->NamingStyleCbB->ItemIndex(), -1);
    TWizardParams p;
    std::memset(&p, 0, sizeof p);
    p.NamingStyle = 1;
    f->FillParameters(&p);
    EXPECT_EQ(p.NamingStyle, 1);
    type("Numeric");
    EXPECT_EQ(f->NamingStyleCbB->ItemIndex(), 0);
    f->FillParameters(&p);
    EXPECT_EQ(p.NamingStyle, 0);
}

// The naming picture's pixels as the image holds them.
std::vector<uint32_t> Pixels(TImage* Image)
{
    HBITMAP bitmap = Image->Picture()->Bitmap()->Handle();
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = info.bmWidth;
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> bits(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, info.bmHeight, bits.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return bits;
}

// Choosing a naming style swaps the picture (numbers for "Numeric", letters for "Alpha
// Numeric"); text that is neither item leaves it.
TEST(StaggeredForms, NamingStyleSwapsThePicture)
{
    for (bool ball : {false, true}) {
        SCOPED_TRACE(ball ? "SBGA" : "SPGA");
        Form f = NewForm(ball);
        const auto alpha = Pixels(f->NamingImage);
        EXPECT_EQ(alpha.size(), 150u * 150u);
        auto choose = [&](const char* Text) {
            SendMessageA(f->NamingStyleCbB->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text));
        };
        choose("Numeric");
        const auto numeric = Pixels(f->NamingImage);
        EXPECT_NE(numeric, alpha);
        if (!ball) {
            choose("neither");
            EXPECT_EQ(Pixels(f->NamingImage), numeric);
        }
        choose("Alpha Numeric");
        EXPECT_EQ(Pixels(f->NamingImage), alpha);
    }
}

// The wizard panel takes Enter while the second spacing edit keeps the focus, so its exit has not
// copied it: the form is read with that edit active, and the value typed there is the spacing.
TEST(StaggeredForms, SecondSpacingStillActiveIsTheOneRead)
{
    for (bool ball : {false, true}) {
        SCOPED_TRACE(ball ? "SBGA" : "SPGA");
        Form f = NewForm(ball);
        f->Show();
        EnterPage(*f, 2);
        f->SetActiveControl(f->PadSpacingEditCoord2);
        f->PadSpacingEditCoord2->SetText("80mil");
        ASSERT_EQ(f->ActiveControl(), f->PadSpacingEditCoord2);
        TWizardParams p;
        std::memset(&p, 0, sizeof p);
        f->FillParameters(&p);
        EXPECT_EQ(p.PitchX, 1600000);
        EXPECT_EQ(p.PitchY, 1600000);
        EXPECT_EQ(p.OutlineOffset, 800000);
        EXPECT_EQ(f->PadSpacingEditCoord1->GetState(), 800000);
        f->Hide();
    }
}

// The preview's cut-out fields are those of the grid built last; the default layout draws the
// outer grid (no corner and centre pads: its parity differs) after the inner one.
TEST(StaggeredForms, PreviewLeavesTheLastGridsCutout)
{
    Form f = NewForm(false);
    EnterPage(*f, TStaggeredGridForm::LayoutPage);
    // Outer: N 6, cut-out (5 + 1) div 2 = 3 lowered to 2; S = 3 - 1 = 2, E = 5.
    EXPECT_EQ(f->CutoutSize, 2);
    EXPECT_EQ(f->CutoutStart, 2);
    EXPECT_EQ(f->CutoutEnd, 5);
    // Cut-out 3 (Co 2, the outer grid's parity): the inner grid is drawn last, N 5, C 1, S 2, E 4.
    f->SpinEdit1->SetValue(3);
    EXPECT_EQ(f->CutoutSize, 1);
    EXPECT_EQ(f->CutoutStart, 2);
    EXPECT_EQ(f->CutoutEnd, 4);
}

} // namespace
