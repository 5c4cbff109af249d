// The spin edit, the radio button, the coordinate edit and the pad-shape box in real windows, and
// the coordinate text routines. Expected values are worked by hand from the rules: limits clamp
// at once, every step is Increment, the 32-bit ends hold, radio groups are per parent and
// GroupIndex, the coordinate texts follow the mil and millimetre digits (3 and 5), and the
// published edit's number texts follow the radix digits, Round and "%.<precision>f". Pictures are
// checked per look by the skins' centre colours, the spin edit's with its up-down child printed.
#include <gtest/gtest.h>

#include "ControlWindows.h"
#include "PcbComp.h"
#include "RT_PCB.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPExtCtrls.h"

#include "ExtCtrls.h"
#include "FormReader.h"
#include "SysText.h"
#include "SysUtils.h"
#include "Forms.h"

#include "art_colours.h"

#include <cfloat>
#include <clocale>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

// Where Child's window stands in a print of Parent's window (frame included).
TPoint PrintOffset(HWND Child, HWND Parent)
{
    RECT c, p;
    GetWindowRect(Child, &c);
    GetWindowRect(Parent, &p);
    return TPoint{c.left - p.left, c.top - p.top};
}

// A window's print with its visible child windows printed over it, bottom of the z-order first
// and their own children with them: a control print alone leaves the children's places empty.
void PrintTree(HWND Wnd, HDC DC, int X, int Y, int Width, int Height)
{
    TSurface own(Width, Height);
    SendMessageA(Wnd, WM_PRINT, reinterpret_cast<WPARAM>(own.DC()), PRF_NONCLIENT | PRF_CLIENT);
    GdiFlush();
    std::vector<HWND> children;
    for (HWND c = GetWindow(Wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c))
            children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        RECT r;
        GetWindowRect(*it, &r);
        const TPoint at = PrintOffset(*it, Wnd);
        PrintTree(*it, own.DC(), at.x, at.y, r.right - r.left, r.bottom - r.top);
    }
    BitBlt(DC, X, Y, Width, Height, own.DC(), 0, 0, SRCCOPY);
    GdiFlush();
}

void PrintWithChildren(TWinControl* Control, TSurface& S)
{
    S.Fill(Sentinel);
    PrintTree(Control->Handle(), S.DC(), 0, 0, S.Width(), S.Height());
}

// The window as the display shows it, frame included (a print leaves out the frame the system
// draws for a classic edit's client edge): for the demonstration sheets.
void Capture(TWinControl* Control, TSurface& S)
{
    HWND h = Control->Handle();
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HDC dc = GetWindowDC(h);
    BitBlt(S.DC(), 0, 0, S.Width(), S.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(h, dc);
    GdiFlush();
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

// Construction, clicks, the accelerator, the button notification, keyboard focus and the
// modified state of a radio button: a click fires only when the button becomes checked.
TEST_F(SpinRadio, RadioButtonsCheckThemselvesByClickKeyAndAccelerator)
{
    TXPRadioButton* r = TXPRadioButton::Create(Form);
    EXPECT_EQ(r->Width(), 113);
    EXPECT_EQ(r->Height(), 17);
    EXPECT_FALSE(r->TabStop());
    EXPECT_FALSE(r->GetChecked());
    EXPECT_EQ(r->Alignment(), taRightJustify);
    EXPECT_TRUE(r->DrawFocusRect());
    r->SetParent(Form);
    r->SetCaption("&Go");
    TXPRadioButton* other = TXPRadioButton::Create(Form);
    other->SetParent(Form);
    other->SetTop(40);
    other->SetChecked(true);
    int clicks = 0;
    r->OnClick = [&](TObject*) { ++clicks; };
    r->ResetModified();

    struct Step {
        const char* what;
        std::function<void()> act;
        bool checked;
        int clicks;
    } steps[] = {
        {"the accelerator of another letter", [&] { r->Perform(CM_DIALOGCHAR, 'X', 0); }, false, 0},
        {"its accelerator", [&] { r->Perform(CM_DIALOGCHAR, 'G', 0); }, true, 1},
        {"checked again", [&] { r->SetChecked(true); }, true, 1},
        {"the button notification while checked", [&] { r->Perform(CN_COMMAND, MAKEWPARAM(0, 0), 0); }, true, 1},
        {"the click path while checked", [&] { r->DoClick(); }, true, 1},
        {"another checked", [&] { other->SetChecked(true); }, false, 1},
        {"the button notification", [&] { r->Perform(CN_COMMAND, MAKEWPARAM(0, 0), 0); }, true, 2},
        {"another focused by the keyboard", [&] { other->Perform(WM_SETFOCUS, 0, 0); }, false, 2},
        {"a mouse press", [&] { r->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)); }, true, 3},
    };
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(r->GetChecked(), st.checked) << st.what;
        EXPECT_EQ(other->GetChecked(), !st.checked) << st.what;
        EXPECT_EQ(clicks, st.clicks) << st.what;
    }
    r->Perform(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(r->GetModified());
    r->ResetModified();
    EXPECT_FALSE(r->GetModified());
    other->SetChecked(true);
    EXPECT_TRUE(r->GetModified());
}

// A transparent spin edit shows its up-down only under the mouse or with the focus; the text
// area then reaches the right frame, and the required width leaves the button out. A press on
// the up-down gives the spin edit the focus, and its release steps.
TEST_F(SpinRadio, TransparentSpinEditsShowTheirButtonOnlyWhenWanted)
{
    TXPSpinEdit* s = NewSpin(0, 0);
    TXPUpDown* u = s->Button();
    TRect shown;
    s->GetEditRect(shown);
    EXPECT_EQ(shown.right, u->Left());
    const int requiredShown = s->GetRequiredWidth();
    s->SetTransparent(true);
    EXPECT_FALSE(u->Visible());
    TRect hidden;
    s->GetEditRect(hidden);
    EXPECT_GT(hidden.right, shown.right);
    EXPECT_EQ(s->GetRequiredWidth(), requiredShown - u->Width());
    s->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(u->Visible()) << "under the mouse";
    s->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(u->Visible());
    s->SetTransparent(false);
    EXPECT_TRUE(u->Visible());

    Form->SetFocus();
    EXPECT_NE(GetFocus(), s->Handle());
    u->Perform(CM_MOUSEENTER);
    u->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 3));
    EXPECT_EQ(GetFocus(), s->Handle()) << "the press focuses the spin edit";
    u->Perform(WM_LBUTTONUP, 0, MAKELPARAM(4, 3));
    EXPECT_EQ(s->GetValue(), 1);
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
            if (look == xlmXPColors) {
                EXPECT_EQ(centre, pw::art::XPRADIOBUTTON::Centre[st.cell]) << st.cell;
            }
            BitBlt(sheet.DC(), x, 2, s.Width(), s.Height(), s.DC(), 0, 0, SRCCOPY);
            x += 130;
            r->Free();
        }
        // Side by side on the form: a capture shows what lies on top.
        TXPSpinEdit* spin = NewSpin(1, 50);
        spin->SetBounds(10, 60, 100, 21);
        spin->SetValue(12);
        TSurface ss(spin->Width(), spin->Height());
        Capture(spin, ss);
        BitBlt(sheet.DC(), 0, 28, ss.Width(), ss.Height(), ss.DC(), 0, 0, SRCCOPY);
        TEditCoord* coord = TEditCoord::Create(Form);
        coord->SetParent(Form);
        coord->SetBounds(130, 60, 120, 21);
        coord->SetState(250000);
        TSurface cs(coord->Width(), coord->Height());
        Capture(coord, cs);
        BitBlt(sheet.DC(), 130, 28, cs.Width(), cs.Height(), cs.DC(), 0, 0, SRCCOPY);
        TEditShape* shape = TEditShape::Create(Form);
        shape->SetParent(Form);
        shape->SetBounds(260, 60, 120, 21);
        shape->SetShapes(ShapeBit(eRounded) | ShapeBit(eRectangular));
        shape->SetState(eRectangular);
        TSurface hs(shape->Width(), shape->Height());
        Capture(shape, hs);
        BitBlt(sheet.DC(), 260, 28, hs.Width(), hs.Height(), hs.DC(), 0, 0, SRCCOPY);
        EXPECT_TRUE(WritePng(sheet, SheetFolder() + "spin-radio-" + LookName(look) + ".png"));
        spin->Free();
        coord->Free();
        shape->Free();
    }
}

// The spin edit's print shows its up-down in every look: STDARROWS' up and down cells centred in
// the two halves (classic), the nine-piece centres of the up and down skins (XP colours), the
// theme's spin buttons (visual styles: drawn, and pressed differs from normal). Disabling the
// spin edit disables the up-down with it.
TEST_F(SpinRadio, SpinEditPicturesShowTheUpDownInEachLook)
{
    using Arrows = pw::art::STDARROWS;
    using Up = pw::art::XPSPINBTNUP;
    using Down = pw::art::XPSPINBTNDOWN;
    for (TXPLookMode look : {xlmClassic, xlmXPColors, xlmThemed}) {
        ForceLook(look);
        TXPSpinEdit* spin = NewSpin(1, 50);
        spin->SetValue(12);
        TXPUpDown* u = spin->Button();
        ASSERT_TRUE(u->Visible()) << LookName(look);
        TSurface s(spin->Width(), spin->Height());
        PrintWithChildren(spin, s);
        const TPoint o = PrintOffset(u->Handle(), spin->Handle());
        const int w = u->Width(), h = u->Height();
        EXPECT_EQ(w, 19);
        const RECT area{o.x, o.y, o.x + w, o.y + h};
        EXPECT_EQ(s.CountOf(area, Sentinel), 0) << LookName(look);
        // The halves: up (0, 0)-(w, h / 2), down (0, h - h / 2)-(w, h).
        const int upTop = 0, upBottom = h / 2, downTop = h - h / 2, downBottom = h;
        if (look == xlmClassic) {
            // An 8 x 8 cell at ((w - 8) / 2, (half - 8) / 2): its centre pixel is (4, 4).
            EXPECT_EQ(s.At(o.x + (w - 8) / 2 + 4, o.y + (upTop + upBottom - 8) / 2 + 4), Arrows::Centre[Arrows::Up]);
            EXPECT_EQ(s.At(o.x + (w - 8) / 2 + 4, o.y + (downTop + downBottom - 8) / 2 + 4),
                      Arrows::Centre[Arrows::Down]);
        } else if (look == xlmXPColors) {
            // The nine-piece centre starts 4 pixels in and ends 4 before the right and bottom.
            EXPECT_EQ(s.At(o.x + 4, o.y + upTop + 4), Up::Centre[Up::Normal]);
            EXPECT_EQ(s.At(o.x + w - 5, o.y + upBottom - 5), Up::Centre[Up::Normal]);
            EXPECT_EQ(s.At(o.x + 4, o.y + downBottom - 5), Down::Centre[Down::Normal]);
        } else {
            TSurface pressed(spin->Width(), spin->Height());
            u->Perform(CM_MOUSEENTER);
            u->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 2));
            PrintWithChildren(spin, pressed);
            u->Perform(WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
            int differ = 0;
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x)
                    differ += s.At(x, y) != pressed.At(x, y);
            EXPECT_GT(differ, 0) << "the theme's pressed spin button";
        }
        spin->SetEnabled(false);
        EXPECT_FALSE(u->Enabled());
        PrintWithChildren(spin, s);
        EXPECT_EQ(s.CountOf(area, Sentinel), 0) << LookName(look);
        if (look == xlmClassic) {
            EXPECT_EQ(s.At(o.x + (w - 8) / 2 + 4, o.y + (upTop + upBottom - 8) / 2 + 4),
                      Arrows::Centre[Arrows::UpDisabled]);
        } else if (look == xlmXPColors) {
            EXPECT_EQ(s.At(o.x + 4, o.y + upTop + 4), Up::Centre[Up::Disabled]);
        }
        spin->Free();
    }
}

// The check control's glyph stands at the left (taRightJustify) or at the right edge
// (taLeftJustify: x = width - cell - 1 classic, width - 14 XP colours, width - glyph themed),
// centred vertically, and shows the state: classic frame controls fill a radio button with the
// window colour and mark a checked one with the window-text colour (the button face when
// disabled); the XP skin cells have their own centres; the theme draws checked and unchecked
// differently. The caption is in the font colour, or when disabled in the grey-text colour
// (classic) or the XP disabled-text colour.
TEST_F(SpinRadio, CheckControlPicturesInEachLook)
{
    using Art = pw::art::XPRADIOBUTTON;
    for (TXPLookMode look : {xlmClassic, xlmXPColors, xlmThemed}) {
        ForceLook(look);
        for (TLeftRight alignment : {taRightJustify, taLeftJustify}) {
            struct State {
                bool checked, enabled;
                int cell;
                COLORREF classic;
            } states[] = {
                {false, true, Art::UncheckedNormal, GetSysColor(COLOR_WINDOW)},
                {true, true, Art::CheckedNormal, GetSysColor(COLOR_WINDOWTEXT)},
                {false, false, Art::UncheckedDisabled, GetSysColor(COLOR_BTNFACE)},
            };
            COLORREF centres[3] = {};
            int i = 0;
            for (const State& st : states) {
                TXPRadioButton* r = TXPRadioButton::Create(Form);
                r->SetParent(Form);
                r->SetBounds(10, 10, 120, 20);
                r->SetAlignment(alignment);
                r->SetCaption("&Mmmm");
                r->Font()->SetColor(clBlack);
                r->SetChecked(st.checked);
                r->SetEnabled(st.enabled);
                TSurface s(r->Width(), r->Height());
                Print(r, s);
                const TPoint size = r->GlyphSize();
                const int W = r->Width(), H = r->Height();
                int x = 0;
                if (alignment == taLeftJustify)
                    x = look == xlmClassic ? W - size.x - 1 : look == xlmXPColors ? W - 14 : W - size.x;
                const int y = (H - size.y) / 2;
                const TRect g = r->GlyphRect();
                EXPECT_EQ(g.left, x) << LookName(look);
                EXPECT_EQ(g.top, y) << LookName(look);
                const COLORREF centre = s.At(x + size.x / 2, y + size.y / 2);
                centres[i++] = centre;
                if (look == xlmClassic) {
                    EXPECT_EQ(centre, st.classic) << st.cell;
                } else if (look == xlmXPColors) {
                    EXPECT_EQ(centre, Art::Centre[st.cell]) << st.cell;
                }
                // The caption: on the glyph's other side, in its colour.
                const RECT caption = alignment == taRightJustify ? RECT{x + size.x, 0, W, H} : RECT{0, 0, x, H};
                const COLORREF grey = look == xlmClassic ? GetSysColor(COLOR_GRAYTEXT)
                                                         : static_cast<COLORREF>(ColorToRGB(XPDisabledTextColor));
                if (st.enabled) {
                    EXPECT_GT(s.CountOf(caption, RGB(0, 0, 0)), 0) << LookName(look);
                } else {
                    EXPECT_EQ(s.CountOf(caption, RGB(0, 0, 0)), 0) << LookName(look);
                    EXPECT_GT(s.CountOf(caption, grey), 0) << LookName(look);
                }
                EXPECT_EQ(s.CountOf(RECT{0, 0, W, H}, Sentinel), 0) << LookName(look);
                r->Free();
            }
            EXPECT_NE(centres[0], centres[1]) << LookName(look) << ": checked and unchecked look alike";
        }
    }
}

// ---- The edit's number features ----------------------------------------------------------
// Reading: unsigned digits of the radix accumulate as value x radix + digit modulo 2^64 (a
// character that is no digit counts as 0), signed texts are decimal 64-bit integers, reals are
// real numbers with "." whatever the process's separator; anything else reads 0.
TEST(EditNumbers, TextsReadAsNumbers)
{
    struct Case {
        const char* text;
        TNumberTypeEx type;
        TRadix radix;
        long double value;
    } cases[] = {
        {"FF", ntUnsignedInt, rdxHexadecimal, 255},
        {"ff", ntUnsignedInt, rdxHexadecimal, 255},
        {"1G", ntUnsignedInt, rdxHexadecimal, 16},
        {"-1", ntUnsignedInt, rdxHexadecimal, 1},
        {"", ntUnsignedInt, rdxHexadecimal, 0},
        {"FFFFFFFFFFFFFFFF", ntUnsignedInt, rdxHexadecimal, 18446744073709551615.0L},
        {"10000000000000000", ntUnsignedInt, rdxHexadecimal, 0},
        {"100000000000000005", ntUnsignedInt, rdxHexadecimal, 5},
        {"101", ntUnsignedInt, rdxBinary, 5},
        {"102", ntUnsignedInt, rdxBinary, 4},
        {"777", ntUnsignedInt, rdxOctal, 511},
        {"2.5", ntUnsignedInt, rdxDecimal, 205},
        {"-42", ntSignedInt, rdxDecimal, -42},
        {"+7", ntSignedInt, rdxDecimal, 7},
        {"9223372036854775807", ntSignedInt, rdxDecimal, 9223372036854775807.0L},
        {"-9223372036854775808", ntSignedInt, rdxDecimal, -9223372036854775808.0L},
        {"9223372036854775808", ntSignedInt, rdxDecimal, 0},
        {"12x", ntSignedInt, rdxDecimal, 0},
        {"$10", ntSignedInt, rdxDecimal, 0},
        {"FF", ntSignedInt, rdxDecimal, 0},
        {"", ntSignedInt, rdxDecimal, 0},
        {"255.5", ntFloat, rdxDecimal, 255.5L},
        {"-1.25e2", ntFloat, rdxDecimal, -125},
        {".5", ntFloat, rdxDecimal, 0.5L},
        {"1,5", ntFloat, rdxDecimal, 0},
        {"1.2.3", ntFloat, rdxDecimal, 0},
        {"1e", ntFloat, rdxDecimal, 0},
        {"1e5000", ntFloat, rdxDecimal, 0},
        {"abc", ntFloat, rdxDecimal, 0},
        {"123", ntNone, rdxDecimal, 0},
    };
    TDecimalSeparatorScope point('.');
    for (const Case& c : cases)
        EXPECT_EQ(TXPEdit::NumberOfText(c.text, c.type, c.radix), c.value) << c.text << " as " << int(c.type);
    // Far more digits than 64 bits hold: still the value modulo 2^64 ("1" and 40 zeros in binary
    // is 2^40; 80 ones are 2^64 - 1).
    EXPECT_EQ(TXPEdit::NumberOfText("1" + std::string(40, '0'), ntUnsignedInt, rdxBinary), 1099511627776.0L);
    EXPECT_EQ(TXPEdit::NumberOfText(std::string(80, '1'), ntUnsignedInt, rdxBinary), 18446744073709551615.0L);
    EXPECT_EQ(TXPEdit::NumberOfText(std::string(5000, '9'), ntSignedInt, rdxDecimal), 0);
}

// Writing: unsigned values rounded half to even in the radix's digits ("0" for 0; below 0 shows
// 0, past 2^64 - 1 shows that), signed ones rounded and stopped at the 64-bit ends, reals as
// "%.<precision>f".
TEST(EditNumbers, NumbersWrittenAsTexts)
{
    struct Case {
        long double value;
        TNumberTypeEx type;
        TRadix radix;
        int precision;
        const char* text;
    } cases[] = {
        {255, ntUnsignedInt, rdxHexadecimal, 3, "FF"},
        {0, ntUnsignedInt, rdxHexadecimal, 3, "0"},
        {5, ntUnsignedInt, rdxBinary, 3, "101"},
        {8, ntUnsignedInt, rdxOctal, 3, "10"},
        {2.5L, ntUnsignedInt, rdxHexadecimal, 3, "2"},
        {3.5L, ntUnsignedInt, rdxHexadecimal, 3, "4"},
        {-3, ntUnsignedInt, rdxHexadecimal, 3, "0"},
        {18446744073709551615.0L, ntUnsignedInt, rdxHexadecimal, 3, "FFFFFFFFFFFFFFFF"},
        {1e30L, ntUnsignedInt, rdxHexadecimal, 3, "FFFFFFFFFFFFFFFF"},
        {1e19L, ntUnsignedInt, rdxDecimal, 3, "10000000000000000000"},
        {2.5L, ntSignedInt, rdxDecimal, 3, "2"},
        {-2.5L, ntSignedInt, rdxDecimal, 3, "-2"},
        {-3.5L, ntSignedInt, rdxDecimal, 3, "-4"},
        {1e30L, ntSignedInt, rdxDecimal, 3, "9223372036854775807"},
        {-1e30L, ntSignedInt, rdxDecimal, 3, "-9223372036854775808"},
        {255, ntFloat, rdxDecimal, 3, "255.000"},
        {-1.25L, ntFloat, rdxDecimal, 1, "-1.2"},
        {2.5L, ntFloat, rdxDecimal, 0, "2"},
        {0.5L, ntFloat, rdxDecimal, 15, "0.500000000000000"},
        {1e27L, ntFloat, rdxDecimal, 3, "1000000000000000000000000000.000"},
    };
    TDecimalSeparatorScope point('.');
    for (const Case& c : cases)
        EXPECT_EQ(TXPEdit::TextOfNumber(c.value, c.type, c.radix, c.precision), c.text) << c.text;
    // The largest real (1.18973149535723176502e4932) has 4,933 digits before the point.
    const std::string huge = TXPEdit::TextOfNumber(LDBL_MAX, ntFloat, rdxDecimal, 3);
    EXPECT_EQ(huge.size(), 4933u + 4u);
    EXPECT_EQ(huge.substr(0, 18), "118973149535723176");
    EXPECT_EQ(huge.substr(huge.size() - 4), ".000");
}

// The edit's setters: read with the old settings, store, write with the new ones. 255 shows as
// FF in hexadecimal, then as 255.000 as a real with three decimals.
TEST_F(SpinRadio, TheEditsNumberSettersRewriteTheText)
{
    TXPEdit* e = TXPEdit::Create(Form);
    e->SetParent(Form);
    e->SetNumberType(ntUnsignedInt);
    EXPECT_EQ(e->GetText(), "0") << "an empty text as ntNone reads 0";
    e->SetText("255");
    struct Step {
        int kind; // 0 type, 1 radix, 2 precision
        int value;
        const char* text;
        TNumberTypeEx type;
        TRadix radix;
    } steps[] = {
        {1, rdxHexadecimal, "FF", ntUnsignedInt, rdxHexadecimal},
        {0, ntFloat, "255.000", ntFloat, rdxDecimal},
        {2, 1, "255.0", ntFloat, rdxDecimal},
        {1, rdxBinary, "11111111", ntUnsignedInt, rdxBinary},
        {0, ntSignedInt, "255", ntSignedInt, rdxDecimal},
        {0, ntNone, "255", ntNone, rdxDecimal},
        {0, ntFloat, "0.0", ntFloat, rdxDecimal},
        {1, rdxOctal, "0", ntUnsignedInt, rdxOctal},
    };
    for (const Step& st : steps) {
        if (st.kind == 0)
            e->SetNumberType(static_cast<TNumberTypeEx>(st.value));
        else if (st.kind == 1)
            e->SetNumberRadix(static_cast<TRadix>(st.value));
        else
            e->SetNumberPrecision(st.value);
        EXPECT_EQ(e->GetText(), st.text) << st.text;
        EXPECT_EQ(e->NumberType(), st.type) << st.text;
        EXPECT_EQ(e->NumberRadix(), st.radix) << st.text;
    }
    // A text set while the radix is not decimal and no number type is set stays as it is.
    TXPEdit* plain = TXPEdit::Create(Form);
    plain->SetText("abc");
    plain->SetNumberRadix(rdxHexadecimal);
    EXPECT_EQ(plain->GetText(), "abc");
    EXPECT_EQ(plain->NumberType(), ntNone);
    // A password character is shown once per character of the text, which stays as it is.
    plain->SetPasswordChar('*');
    EXPECT_EQ(plain->DisplayText(), L"***");
    EXPECT_EQ(plain->GetText(), "abc");
    plain->SetPasswordChar(0);
    EXPECT_EQ(plain->DisplayText(), L"abc");
}

TEST_F(SpinRadio, LoadingAnEditOnlyStoresItsNumberSettings)
{
    RegisterXPEditClasses();
    ReadComponentText("object F: TForm\n"
                      "  object E: TXPEdit\n    Text = 'FF'\n    NumberType = ntUnsignedInt\n"
                      "    NumberRadix = rdxHexadecimal\n    NumberPrecision = 5\n  end\n"
                      "end\n",
                      Form);
    auto* e = dynamic_cast<TXPEdit*>(Form->FindComponent("E"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetText(), "FF");
    EXPECT_EQ(e->NumberType(), ntUnsignedInt);
    EXPECT_EQ(e->NumberRadix(), rdxHexadecimal);
    EXPECT_EQ(e->NumberPrecision(), 5);
    e->SetNumberType(ntFloat);
    EXPECT_EQ(e->GetText(), "255.00000");
}

// The process's separator is "." only while a number is read or written: a change handler run
// by the writing sees ".", and after it throws the previous separator is back. The spin edit
// takes the process's separator, whatever it is, as a typed character.
TEST_F(SpinRadio, TheDecimalSeparatorIsAPointOnlyWhileANumberIsReadOrWritten)
{
    const char saved = DecimalSeparator();
    SetDecimalSeparator(',');
    TXPEdit* e = TXPEdit::Create(Form);
    e->SetParent(Form);
    e->SetNumberType(ntSignedInt);
    e->SetText("255");
    char seen = 0;
    e->OnChange = [&](TObject*) {
        seen = DecimalSeparator();
        throw Exception("refused");
    };
    EXPECT_THROW(e->SetNumberType(ntFloat), Exception);
    EXPECT_EQ(seen, '.');
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(e->GetText(), "255.000");
    e->OnChange = nullptr;

    TXPSpinEdit* spin = NewSpin(0, 0);
    spin->SetText("");
    for (char c : {'1', ',', '.', '5'})
        Char(spin, c);
    EXPECT_EQ(spin->GetText(), "1,5");
    SetDecimalSeparator(saved);
    spin->SetText("");
    for (char c : {'1', ',', '.', '5'})
        Char(spin, c);
    EXPECT_EQ(spin->GetText(), saved == ',' ? "1,5" : "1.5");
}

// The C library's locale may print reals with ",": the edit's texts keep the point.
TEST(EditNumbers, TheCLocaleDoesNotChangeTheTexts)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "German_Germany") && !std::setlocale(LC_NUMERIC, "de-DE"))
        GTEST_SKIP() << "no locale with a decimal comma";
    TDecimalSeparatorScope point('.');
    EXPECT_EQ(TXPEdit::TextOfNumber(255, ntFloat, rdxDecimal, 3), "255.000");
    EXPECT_EQ(TXPEdit::NumberOfText("2.5", ntFloat, rdxDecimal), 2.5L);
    std::setlocale(LC_NUMERIC, saved.c_str());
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
        // Beyond the range of a real: the largest length; below it: 0. Signs stay.
        {"1e400mm", eImperial, 2147483647, eMetric}, {"-1e400", eImperial, -2147483647 - 1, eImperial},
        {"1e-400", eMetric, 0, eMetric},       {"0x10", eImperial, 0, eImperial},
        {"inf", eImperial, 0, eImperial},      {"1e", eImperial, 0, eImperial},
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
