// The spin edit, the radio button, the coordinate edit and the pad-shape box in real windows, and
// the coordinate text routines. Expected values are worked by hand from the rules: limits clamp
// at once, every step is Increment, the 32-bit ends hold, radio groups are per parent and
// GroupIndex, and the coordinate texts follow the mil and millimetre digits (3 and 5).
#include <gtest/gtest.h>

#include "ControlWindows.h"
#include "PcbComp.h"
#include "RT_PCB.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPExtCtrls.h"

#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"

#include "art_colours.h"

#include <clocale>
#include <cstring>
#include <string>

using namespace ctl;

namespace {

class SpinRadio : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForceLook(xlmXPColors);
        Form = NewForm(400, 300);
        Form->Show();
    }
    void TearDown() override
    {
        Form->Free();
        FollowSystemLook();
    }
    TXPSpinEdit* NewSpin(int32_t Min, int32_t Max, int32_t Increment = 1)
    {
        TXPSpinEdit* s = TXPSpinEdit::Create(Form);
        s->SetParent(Form);
        s->SetBounds(10, 10, 100, 21);
        s->SetMinValue(Min);
        s->SetMaxValue(Max);
        s->SetIncrement(Increment);
        s->HandleNeeded();
        return s;
    }
    TForm* Form = nullptr;
};

void Char(TWinControl* C, char Key)
{
    C->Perform(WM_CHAR, static_cast<unsigned char>(Key), 1);
}

TEST_F(SpinRadio, LimitsZeroZeroTakeAnyIntegerAndOneToFiftyClampsTypingAtOnce)
{
    TXPSpinEdit* any = NewSpin(0, 0);
    any->SetText("-123456");
    EXPECT_EQ(any->GetText(), "-123456");
    EXPECT_EQ(any->GetValue(), -123456);

    TXPSpinEdit* s = NewSpin(1, 50);
    s->SetText("");
    Char(s, '8');
    Char(s, '0');
    EXPECT_EQ(s->GetText(), "50") << "80 is shown as 50 as soon as it is typed";
    EXPECT_EQ(s->CheckValue(-7), 1);
    EXPECT_EQ(s->CheckValue(51), 50);
}

TEST_F(SpinRadio, ArrowsWheelAndButtonStepByIncrementUnlessReadOnly)
{
    TXPSpinEdit* s = NewSpin(0, 100, 2);
    s->SetValue(10);
    WORD up = VK_UP, down = VK_DOWN;
    s->Perform(WM_KEYDOWN, up, 1);
    EXPECT_EQ(s->GetValue(), 12);
    s->Perform(WM_KEYDOWN, down, 1);
    s->Perform(WM_KEYDOWN, down, 1);
    EXPECT_EQ(s->GetValue(), 8);
    s->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(s->GetValue(), 10);
    s->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(s->GetValue(), 8);
    s->Button()->StepUp();
    EXPECT_EQ(s->GetValue(), 10);

    s->SetReadOnly(true);
    s->Perform(WM_KEYDOWN, up, 1);
    s->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    s->Button()->StepUp();
    EXPECT_EQ(s->GetValue(), 10) << "a read-only spin edit ignores arrows, wheel and button";
}

TEST_F(SpinRadio, WithoutEditorEnabledNothingIsTypedCutOrPastedButTheButtonSteps)
{
    TXPSpinEdit* s = NewSpin(0, 0);
    s->SetValue(5);
    s->SetEditorEnabled(false);
    Char(s, '7');
    EXPECT_EQ(s->GetText(), "5");
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 3);
        std::memcpy(GlobalLock(h), "99", 3);
        GlobalUnlock(h);
        SetClipboardData(CF_TEXT, h);
        CloseClipboard();
    }
    s->SelectAll();
    s->Perform(WM_PASTE, 0, 0);
    s->Perform(WM_CUT, 0, 0);
    EXPECT_EQ(s->GetText(), "5");
    s->Button()->StepUp();
    EXPECT_EQ(s->GetValue(), 6);
    s->SetEditorEnabled(true);
    s->SelectAll();
    s->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(s->GetText(), "99");
}

// Without limits a step stops at the 32-bit end instead of wrapping to the other one; text that
// is not an integer shows the value it reads as (MinValue) once the edit is left.
TEST_F(SpinRadio, StepsStopAtTheThirtyTwoBitEndsAndLeavingWritesTheValueBack)
{
    TXPSpinEdit* s = NewSpin(0, 0, 10);
    s->SetText("2147483645");
    s->UpClick();
    EXPECT_EQ(s->GetText(), "2147483647");
    s->SetText("-2147483645");
    s->DownClick();
    EXPECT_EQ(s->GetText(), "-2147483648");

    TXPSpinEdit* t = NewSpin(3, 9);
    for (const char* shown : {"1.5", "-", "abc"}) {
        t->SetText(shown);
        EXPECT_EQ(t->GetValue(), 3) << shown;
        t->Perform(WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(t->GetText(), "3") << shown;
    }
}

TEST_F(SpinRadio, EightRadioButtonsOfAGroupCheckOneAtATimeOnTheirOwnParent)
{
    TPanel* other = TPanel::Create(Form);
    other->SetParent(Form);
    TXPRadioButton* outside = TXPRadioButton::Create(Form);
    outside->SetParent(other);
    outside->SetChecked(true);
    TXPRadioButton* r[8];
    for (int i = 0; i < 8; ++i) {
        r[i] = TXPRadioButton::Create(Form);
        r[i]->SetParent(Form);
        r[i]->SetTop(20 * i);
    }
    for (int pick : {3, 0, 7}) {
        r[pick]->SetChecked(true);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(r[i]->GetChecked(), i == pick) << pick << " " << i;
            EXPECT_EQ(r[i]->TabStop(), i == pick) << "only the checked one is a tab stop";
        }
        EXPECT_TRUE(outside->GetChecked()) << "another parent is not touched";
    }
    // Another group on the same parent is not touched either; moving a checked button to a new
    // group unchecks it.
    r[1]->SetGroupIndex(5);
    r[1]->SetChecked(true);
    EXPECT_TRUE(r[7]->GetChecked());
    r[7]->SetGroupIndex(2);
    EXPECT_FALSE(r[7]->GetChecked());
}

TEST_F(SpinRadio, ARadioButtonCheckedInTheFormIsTheOnlyCheckedOneAfterLoading)
{
    RegisterWinXPButtonsClasses();
    ReadComponentText("object F: TForm\n"
                      "  object A: TXPRadioButton\n    Checked = True\n  end\n"
                      "  object B: TXPRadioButton\n    Checked = True\n  end\n"
                      "  object C: TXPRadioButton\n  end\n"
                      "end\n",
                      Form);
    int checked = 0;
    for (const char* name : {"A", "B", "C"})
        checked += dynamic_cast<TXPRadioButton*>(Form->FindComponent(name))->GetChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
}

TEST_F(SpinRadio, ThemeStatesAndFrameFlags)
{
    TXPRadioButton* r = TXPRadioButton::Create(Form);
    r->SetParent(Form);
    struct Case {
        bool enabled, pressed, hot, checked;
        int state;
    } cases[] = {
        {true, false, false, false, 7},  {true, false, true, false, 8},  {true, true, true, false, 9},
        {false, true, true, false, 10},  {true, false, false, true, 11}, {true, false, true, true, 12},
        {true, true, false, true, 13},   {false, false, false, true, 14},
    };
    for (const Case& c : cases) {
        r->SetChecked(c.checked);
        EXPECT_EQ(r->GetThemeState(c.enabled, c.pressed, c.hot), c.state);
    }
    r->SetChecked(false);
    EXPECT_EQ(r->GetFrameControlState(), 0x2004u);
    r->SetChecked(true);
    EXPECT_EQ(r->GetFrameControlState(), 0x2404u);
    r->SetEnabled(false);
    EXPECT_EQ(r->GetFrameControlState(), 0x2504u);
    EXPECT_EQ(r->GetThemePart(), 2);
    EXPECT_EQ(r->GetFirstThemedElement(), 7);
}

// XP colours: the glyph cell drawn is the skin frame of the state (told apart by its centre);
// every look paints something other than the sentinel where the glyph stands. Sheets of each look
// go to control-looks/radio-<look>.png.
TEST_F(SpinRadio, RadioButtonsPaintTheirStateInEachLook)
{
    const TXPLookMode looks[] = {xlmClassic, xlmXPColors, xlmThemed};
    for (TXPLookMode look : looks) {
        ForceLook(look);
        TSurface sheet(3 * 130, 24 + 30);
        sheet.Fill(RGB(255, 255, 255));
        struct State {
            bool checked, enabled;
            int cell;
        } states[] = {{true, true, pw::art::XPRADIOBUTTON::CheckedNormal},
                      {false, true, pw::art::XPRADIOBUTTON::UncheckedNormal},
                      {false, false, pw::art::XPRADIOBUTTON::UncheckedDisabled}};
        int x = 0;
        for (const State& st : states) {
            TXPRadioButton* r = TXPRadioButton::Create(Form);
            r->SetParent(Form);
            r->SetBounds(10, 10, 120, 20);
            r->SetCaption(st.checked ? "&Checked" : st.enabled ? "&Unchecked" : "&Disabled");
            r->SetChecked(st.checked);
            r->SetEnabled(st.enabled);
            TSurface s(r->Width(), r->Height());
            Print(r, s);
            const TRect g = r->GlyphRect();
            const COLORREF centre = s.At((g.left + g.right) / 2, (g.top + g.bottom) / 2);
            EXPECT_NE(centre, Sentinel) << LookName(look);
            if (look == xlmXPColors)
                EXPECT_EQ(centre, pw::art::XPRADIOBUTTON::Centre[st.cell]) << st.cell;
            BitBlt(sheet.DC(), x, 2, s.Width(), s.Height(), s.DC(), 0, 0, SRCCOPY);
            x += 130;
            r->Free();
        }
        TXPSpinEdit* spin = NewSpin(1, 50);
        spin->SetValue(12);
        TSurface ss(spin->Width(), spin->Height());
        Print(spin, ss);
        BitBlt(sheet.DC(), 0, 28, ss.Width(), ss.Height(), ss.DC(), 0, 0, SRCCOPY);
        TEditCoord* coord = TEditCoord::Create(Form);
        coord->SetParent(Form);
        coord->SetBounds(0, 0, 120, 21);
        coord->SetState(250000);
        TSurface cs(coord->Width(), coord->Height());
        Print(coord, cs);
        BitBlt(sheet.DC(), 130, 28, cs.Width(), cs.Height(), cs.DC(), 0, 0, SRCCOPY);
        TEditShape* shape = TEditShape::Create(Form);
        shape->SetParent(Form);
        shape->SetBounds(0, 0, 120, 21);
        shape->SetShapes(ShapeBit(eRounded) | ShapeBit(eRectangular));
        shape->SetState(eRectangular);
        TSurface hs(shape->Width(), shape->Height());
        Print(shape, hs);
        BitBlt(sheet.DC(), 260, 28, hs.Width(), hs.Height(), hs.DC(), 0, 0, SRCCOPY);
        EXPECT_TRUE(WritePng(sheet, SheetFolder() + "spin-radio-" + LookName(look) + ".png"));
        spin->Free();
        coord->Free();
        shape->Free();
    }
}

TEST(HotKeys, EightBitCaptionsLoseTheirMarks)
{
    struct Case {
        const char* text;
        const char* stripped;
        int position;
    } cases[] = {{"&Next", "Next", 1}, {"Save &As", "Save As", 6}, {"A && B", "A & B", 0},
                 {"&a&b", "ab", 2},     {"plain", "plain", 0},      {"end&", "end", 0}};
    for (const Case& c : cases) {
        std::string s = c.text;
        EXPECT_EQ(StripHotKeyMarksAnsi(s), c.position) << c.text;
        EXPECT_EQ(s, c.stripped);
        EXPECT_EQ(GetStrippedCaptionAnsi(c.text), c.stripped);
    }
}

TEST(CoordinateText, ShownTexts)
{
    struct Case {
        int32_t coord;
        RT_PCB::TUnit units;
        const char* text;
    } cases[] = {{250000, eImperial, "25mil"}, {236220, eMetric, "0.6mm"},   {0, eImperial, "0mil"},
                 {0, eMetric, "0mm"},          {500000, eMetric, "1.27mm"},  {-5000, eImperial, "-0.5mil"},
                 {12345, eImperial, "1.234mil"}, {1, eMetric, "0mm"},       {10, eMetric, "0.00003mm"}};
    for (const Case& c : cases)
        EXPECT_EQ(CoordToString(c.coord, c.units), c.text) << c.coord;
}

TEST(CoordinateText, ReadTexts)
{
    struct Case {
        const char* text;
        RT_PCB::TUnit before;
        int32_t coord;
        RT_PCB::TUnit after;
    } cases[] = {
        {"1 mm", eImperial, 393701, eMetric},  {"40mil", eMetric, 400000, eImperial},
        {"2.5", eMetric, 984252, eMetric},     {"mm5", eImperial, 0, eImperial},
        {"  ", eMetric, 0, eMetric},           {"", eImperial, 0, eImperial},
        {"-10", eImperial, -100000, eImperial}, {"+1.5e1mil", eMetric, 150000, eImperial},
        {"1E-1MM", eImperial, 39370, eMetric},  {"1.2.3", eImperial, 0, eImperial},
        {"12x", eImperial, 0, eImperial},      {".5", eImperial, 5000, eImperial},
        {"x12", eMetric, 0, eMetric},          {"25MIL", eMetric, 250000, eImperial},
    };
    for (const Case& c : cases) {
        int32_t coord = -1;
        RT_PCB::TUnit units = c.before;
        StringToCoord(c.text, coord, units);
        EXPECT_EQ(coord, c.coord) << c.text;
        EXPECT_EQ(units, c.after) << c.text;
    }
}

// The C library's locale may use "," as the decimal point: the texts stay the same.
TEST(CoordinateText, TheCLocaleDoesNotChangeTheTexts)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "German_Germany") && !std::setlocale(LC_NUMERIC, "de-DE"))
        GTEST_SKIP() << "no locale with a decimal comma";
    EXPECT_EQ(CoordToString(236220, eMetric), "0.6mm");
    int32_t coord = 0;
    RT_PCB::TUnit units = eImperial;
    StringToCoord("2.5mm", coord, units);
    EXPECT_EQ(coord, 984252);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(SpinRadio, CoordinateEditCachesItsValueAndKeepsItsUnits)
{
    TEditCoord* e = TEditCoord::Create(Form);
    e->SetParent(Form);
    EXPECT_EQ(e->GetText(), "0.0Mil");
    EXPECT_EQ(e->GetState(), 0);
    e->SetUnitsAndClear(eMetric);
    EXPECT_EQ(e->GetText(), "0mm");
    e->SetUnitsAndClear(eImperial);
    e->SetState(500000);
    EXPECT_EQ(e->GetText(), "50mil");
    e->SetText("50MIL");
    EXPECT_EQ(e->GetState(), 500000) << "a text differing only in case reads the cached value";
    e->SetUnits(eMetric);
    EXPECT_EQ(e->GetText(), "1.27mm");
    e->SetUnits(eImperial);
    e->SetText("1 mm");
    EXPECT_EQ(e->GetState(), 393701);
    EXPECT_EQ(e->GetUnits(), eImperial) << "a unit typed into the text does not change Units";
    e->SetText("500000mil");
    EXPECT_EQ(e->GetState(), 999990000);
    e->SetText("-1e12mil");
    EXPECT_EQ(e->GetState(), -999990000) << "clamped before it becomes an integer";
}

TEST_F(SpinRadio, ShapeBoxListsTheOfferedShapesInOrder)
{
    TEditShape* s = TEditShape::Create(Form);
    s->SetParent(Form);
    EXPECT_EQ(s->GetState(), eRounded);
    s->SetShapes(ShapeBit(eRounded) | ShapeBit(eRectangular));
    ASSERT_EQ(s->Items()->Count(), 2);
    EXPECT_EQ(s->Items()->Strings(0), "Round");
    EXPECT_EQ(s->Items()->Strings(1), "Rectangular");
    struct Case {
        TShape set;
        int index;
    } cases[] = {{eRounded, 0}, {eRectangular, 1}, {eOctagonal, 1}, {eNoShape, -1}};
    for (const Case& c : cases) {
        s->SetState(c.set);
        EXPECT_EQ(s->ItemIndex(), c.index) << static_cast<int>(c.set);
    }
    s->SetState(eRectangular);
    EXPECT_EQ(s->GetState(), eRectangular);
    s->SetShapes(ShapeBit(eRoundedRectangular) | ShapeBit(eOctagonal));
    EXPECT_EQ(s->Items()->Count(), 1) << "Rounded Rectangular is never listed";
    EXPECT_EQ(NameToShape("ROUNDRECT"), eRoundRectShape);
    EXPECT_EQ(NameToShape("Square"), eNoShape);
}

}  // namespace
