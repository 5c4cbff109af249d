// The up-down control in real windows: steps per release and per double click, the repeat driven
// through the timer seam, capture loss, the hot state drawn at once, sizes, and painting.
#include <gtest/gtest.h>

#include "ControlUnits.h"
#include "ControlWindows.h"
#include "FormReader.h"
#include "XPExtCtrls.h"
#include "art_colours.h"

namespace {

using namespace ctl;

class UpDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForceLook(xlmClassic);
        SetManualTimers(true);
        Form = NewForm(200, 100);
        Form->Show();
        Pump();
    }
    void TearDown() override
    {
        Form->Free();
        SetManualTimers(false);
        FollowSystemLook();
    }
    TXPUpDown* NewUpDown(TUpDownKind Kind)
    {
        TXPUpDown* u = TXPUpDown::Create(Form);
        u->SetParent(Form);
        u->SetLeft(20);
        u->SetTop(20);
        u->SetKind(Kind);
        u->OnUpClick = [this](TObject*) { Steps += "u"; };
        u->OnDownClick = [this](TObject*) { Steps += "d"; };
        Pump();
        return u;
    }
    TForm* Form = nullptr;
    std::string Steps;
};

TEST_F(UpDown, OneStepPerReleaseInTheDirectionOfTheReleasePoint)
{
    TXPUpDown* u = NewUpDown(udkVertical); // 16 x 32: first (top) 0..15, second 16..31
    const HWND w = u->Handle();
    struct Case {
        int DownY, UpY;
        const char* Steps;
    } cases[] = {
        {5, 5, "u"},
        {25, 25, "d"},
        {5, 25, "d"},   // pressed on the first, released on the second
        {25, 5, "u"},
        {5, 60, ""},    // released outside: no step
    };
    for (const Case& c : cases) {
        Steps.clear();
        PostMouse(w, WM_LBUTTONDOWN, 8, c.DownY, MK_LBUTTON);
        PostMouse(w, WM_MOUSEMOVE, 8, c.UpY, MK_LBUTTON);
        PostMouse(w, WM_LBUTTONUP, 8, c.UpY);
        Pump();
        EXPECT_EQ(Steps, c.Steps) << c.DownY << "->" << c.UpY;
        EXPECT_FALSE(u->MouseDown());
        EXPECT_FALSE(u->RepeatTimer()->Armed());
    }
    // In a horizontal one the left button steps up.
    u->SetKind(udkHorizontal);
    Steps.clear();
    PostMouse(w, WM_LBUTTONDOWN, 4, 8, MK_LBUTTON);
    PostMouse(w, WM_LBUTTONUP, 4, 8);
    PostMouse(w, WM_LBUTTONDOWN, 28, 8, MK_LBUTTON);
    PostMouse(w, WM_LBUTTONUP, 28, 8);
    Pump();
    EXPECT_EQ(Steps, "ud");
}

TEST_F(UpDown, HoldingRepeatsAfterHalfASecondThenEveryTenthWhileInsideThePressedButton)
{
    TXPUpDown* u = NewUpDown(udkVertical);
    const HWND w = u->Handle();
    PostMouse(w, WM_MOUSEMOVE, 8, 5);
    PostMouse(w, WM_LBUTTONDOWN, 8, 5, MK_LBUTTON);
    Pump();
    TTimer* t = u->RepeatTimer();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Armed());
    EXPECT_EQ(t->Interval(), 500u);
    EXPECT_TRUE(u->FirstPressed());
    EXPECT_EQ(Steps, "");
    t->Trigger();
    EXPECT_EQ(Steps, "u");
    EXPECT_EQ(t->Interval(), 100u);
    t->Trigger();
    EXPECT_EQ(Steps, "uu");
    // Out of the pressed button: the repeat stops; back in: it goes on.
    PostMouse(w, WM_MOUSEMOVE, 8, 25, MK_LBUTTON);
    Pump();
    EXPECT_FALSE(t->Armed());
    t->Trigger();
    EXPECT_EQ(Steps, "uu");
    PostMouse(w, WM_MOUSEMOVE, 8, 6, MK_LBUTTON);
    Pump();
    EXPECT_TRUE(t->Armed());
    EXPECT_EQ(t->Interval(), 100u);
    t->Trigger();
    EXPECT_EQ(Steps, "uuu");
    // The release steps once more and stops the timer.
    PostMouse(w, WM_LBUTTONUP, 8, 6);
    Pump();
    EXPECT_EQ(Steps, "uuuu");
    EXPECT_FALSE(t->Armed());
}

TEST_F(UpDown, ADoubleClickOnTheSecondButtonStepsTwiceAndArmsTheTimerAgain)
{
    TXPUpDown* u = NewUpDown(udkVertical);
    const HWND w = u->Handle();
    PostMouse(w, WM_MOUSEMOVE, 8, 25);
    PostMouse(w, WM_LBUTTONDOWN, 8, 25, MK_LBUTTON);
    PostMouse(w, WM_LBUTTONUP, 8, 25);
    PostMouse(w, WM_LBUTTONDBLCLK, 8, 25, MK_LBUTTON);
    Pump();
    EXPECT_EQ(Steps, "d");
    EXPECT_TRUE(u->RepeatTimer()->Armed());
    EXPECT_EQ(u->RepeatTimer()->Interval(), 500u);
    EXPECT_TRUE(u->SecondPressed());
    PostMouse(w, WM_LBUTTONUP, 8, 25);
    Pump();
    EXPECT_EQ(Steps, "dd"); // once for each release
}

TEST_F(UpDown, LosingTheCaptureStopsTheRepeatWithoutAStep)
{
    TXPUpDown* u = NewUpDown(udkVertical);
    const HWND w = u->Handle();
    PostMouse(w, WM_LBUTTONDOWN, 8, 5, MK_LBUTTON);
    Pump();
    ASSERT_TRUE(u->RepeatTimer()->Armed());
    SetCapture(Form->Handle());
    Pump();
    EXPECT_FALSE(u->RepeatTimer()->Armed());
    EXPECT_FALSE(u->MouseDown());
    EXPECT_FALSE(u->FirstPressed());
    ReleaseCapture();
    PostMouse(w, WM_LBUTTONUP, 8, 5);
    Pump();
    EXPECT_EQ(Steps, "");
}

TEST_F(UpDown, KindAndFlatPutBackTheDefaultSize)
{
    TXPUpDown* u = NewUpDown(udkHorizontal);
    EXPECT_EQ(u->Width(), 32);
    EXPECT_EQ(u->Height(), 16);
    u->SetBounds(20, 20, 40, 20);
    u->SetFlat(true);
    EXPECT_EQ(u->Width(), 32);
    EXPECT_EQ(u->Height(), 16);
    u->SetKind(udkVertical);
    EXPECT_EQ(u->Width(), 16);
    EXPECT_EQ(u->Height(), 32);
    // An odd size leaves the middle row to neither button.
    u->SetBounds(20, 20, 16, 33);
    EXPECT_EQ(u->GetFirstButtonRect().bottom, 16);
    EXPECT_EQ(u->GetSecondButtonRect().top, 17);
}

// The mouse moved, pressed and released over a horizontal up-down 33 wide: buttons 0 .. 15 and
// 17 .. 32, the middle column neither. A button is hot under the mouse and pressed while hot with
// the left button down; the repeat runs only inside the button that was pressed.
TEST_F(UpDown, ButtonsAreHotAndPressedOnlyUnderTheMouse)
{
    TXPUpDown* u = NewUpDown(udkHorizontal);
    u->SetBounds(20, 20, 33, 16);
    Pump();
    const HWND w = u->Handle();
    struct Step {
        UINT Msg;
        int X;
        const char* Flags; // first hot, first pressed, second hot, second pressed
        bool Repeating;
        const char* Steps;
    } steps[] = {
        {WM_MOUSEMOVE, 4, "1000", false, ""},
        {WM_MOUSEMOVE, 16, "0000", false, ""},
        {WM_MOUSEMOVE, 20, "0010", false, ""},
        {WM_LBUTTONDOWN, 20, "0011", true, ""},
        {WM_MOUSEMOVE, 16, "0000", false, ""},
        {WM_MOUSEMOVE, 4, "1100", false, ""},
        {WM_MOUSEMOVE, 17, "0011", true, ""},
        {WM_LBUTTONUP, 4, "1000", false, "u"},
    };
    for (const Step& st : steps) {
        const bool held = st.Msg == WM_LBUTTONDOWN || (st.Msg == WM_MOUSEMOVE && u->MouseDown());
        PostMouse(w, st.Msg, st.X, 8, held ? MK_LBUTTON : 0);
        Pump();
        std::string flags;
        for (bool f : {u->FirstHot(), u->FirstPressed(), u->SecondHot(), u->SecondPressed()})
            flags += f ? '1' : '0';
        EXPECT_EQ(flags, st.Flags) << st.Msg << " at " << st.X;
        // The timer is made by the first press.
        EXPECT_EQ(u->RepeatTimer() && u->RepeatTimer()->Armed(), st.Repeating) << st.Msg << " at " << st.X;
        EXPECT_EQ(Steps, st.Steps) << st.Msg << " at " << st.X;
    }
}

TEST_F(UpDown, TheHotButtonIsDrawnAtOnceAndClearedOnLeaving)
{
    TXPUpDown* u = NewUpDown(udkVertical);
    u->SetFlat(true);
    Pump();
    HDC dc = GetDC(u->Handle());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(GetPixel(dc, 2, 2), face);
    // No message loop runs between the move and the reading: only the immediate drawing counts.
    u->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(8, 5));
    EXPECT_TRUE(u->FirstHot());
    EXPECT_FALSE(u->SecondHot());
    EXPECT_EQ(GetPixel(dc, 0, 0), 0x6A240Au);
    EXPECT_EQ(GetPixel(dc, 2, 2), 0xD2BDB6u);
    EXPECT_EQ(GetPixel(dc, 2, 20), face);
    u->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(u->FirstHot());
    EXPECT_EQ(GetPixel(dc, 2, 2), face);
    ReleaseDC(u->Handle(), dc);
}

TEST_F(UpDown, FlatButtonsByStateAndTheirArrows)
{
    TXPUpDown* u = NewUpDown(udkHorizontal);
    u->SetFlat(true);
    TSurface s(32, 16);
    Print(u, s);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), text = GetSysColor(COLOR_WINDOWTEXT);
    // First (left) button 0..15: x = (16 - 4) / 2 + 3 = 9, y = (16 - 7) / 2 = 4; the base column has
    // rows 4..6 and 8..10, the columns to its left narrow to the tip at x 6, row 7.
    for (int y : {4, 5, 6, 8, 9, 10})
        EXPECT_EQ(s.At(9, y), text) << y;
    EXPECT_EQ(s.At(9, 7), face);
    EXPECT_EQ(s.At(6, 7), text);
    EXPECT_EQ(s.At(6, 6), face);
    EXPECT_EQ(s.At(8, 5), text);
    EXPECT_EQ(s.At(8, 4), face);
    // Second (right) button 16..31: x = (16 + 32 - 4) / 2 = 22, the tip at x 25.
    EXPECT_EQ(s.At(22, 4), text);
    EXPECT_EQ(s.At(25, 7), text);
    EXPECT_EQ(s.At(26, 7), face);
    EXPECT_EQ(s.At(2, 2), face);

    u->SetEnabled(false);
    Print(u, s);
    const COLORREF disabled = static_cast<COLORREF>(ColorToRGB(XPDisabledColor));
    EXPECT_EQ(s.At(0, 0), disabled); // no frame
    EXPECT_EQ(s.At(2, 2), disabled);
    EXPECT_EQ(s.At(20, 2), disabled);
    EXPECT_EQ(s.At(9, 4), static_cast<COLORREF>(ColorToRGB(XPFrameColor)));
}

TEST_F(UpDown, TheClassicAndXPLooksDrawTheirArrowsAndSkinCells)
{
    TXPUpDown* u = NewUpDown(udkVertical);
    TSurface s(16, 32);
    Print(u, s);
    // Classic: the arrow cells of STDARROWS, centred: up at (4, 4), down at (4, 20).
    EXPECT_EQ(s.At(8, 8), pw::art::STDARROWS::Centre[pw::art::STDARROWS::Up]);
    EXPECT_EQ(s.At(8, 24), pw::art::STDARROWS::Centre[pw::art::STDARROWS::Down]);
    u->SetEnabled(false);
    Print(u, s);
    EXPECT_EQ(s.At(8, 8), pw::art::STDARROWS::Centre[pw::art::STDARROWS::UpDisabled]);
    u->SetEnabled(true);

    ForceLook(xlmXPColors);
    using Up = pw::art::XPSPINBTNUP;
    using Down = pw::art::XPSPINBTNDOWN;
    using GlyphUp = pw::art::XPSPINGLYPHUP;
    Print(u, s);
    EXPECT_EQ(s.At(11, 4), Up::Centre[Up::Normal]);
    EXPECT_EQ(s.At(11, 20), Down::Centre[Down::Normal]);
    // The arrow's cell (7 x 6) at ((16 - 7) / 2, (16 - 6) / 2) = (4, 5): its centre pixel (3, 3).
    EXPECT_EQ(s.At(7, 8), GlyphUp::Centre[GlyphUp::Normal]);
    u->Perform(CM_MOUSEENTER);
    u->UpdateButtonStates(TPoint{8, 5});
    Print(u, s);
    EXPECT_EQ(s.At(11, 4), Up::Centre[Up::Hot]);
    EXPECT_EQ(s.At(7, 8), GlyphUp::Centre[GlyphUp::Hot]);
    EXPECT_EQ(s.At(11, 20), Down::Centre[Down::Normal]);
    u->SetEnabled(false);
    Print(u, s);
    EXPECT_EQ(s.At(11, 4), Up::Centre[Up::Disabled]);
    EXPECT_EQ(s.At(11, 20), Down::Centre[Down::Disabled]);

    ForceLook(xlmThemed);
    Print(u, s);
    EXPECT_EQ(s.CountOf(RECT{0, 0, 16, 32}, Sentinel), 0);
}

TEST_F(UpDown, FormsNameTheControlsOfTheLibrary)
{
    RegisterControlClasses();
    ReadComponentText("object F: TForm\n"
                      "  object Spin: TXPUpDown\n    Kind = udkVertical\n    Flat = True\n  end\n"
                      "  object Band: TXPExtPanel\n  end\n"
                      "  object Go: TXPBitBtn\n    Kind = bkOK\n  end\n"
                      "end\n",
                      Form);
    auto* spin = dynamic_cast<TXPUpDown*>(Form->FindComponent("Spin"));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Kind(), udkVertical);
    EXPECT_TRUE(spin->Flat());
    EXPECT_EQ(spin->Height(), 32);
    EXPECT_NE(Form->FindComponent("Band"), nullptr);
    EXPECT_NE(Form->FindComponent("Go"), nullptr);
}

TEST_F(UpDown, ShutDownFreesTheImagesAndTheNextUpDownMakesThemAgain)
{
    ForceLook(xlmXPColors);
    TXPUpDown* first = NewUpDown(udkVertical);
    first->Free();
    XPExtCtrlsFinalization();
    TXPUpDown* u = NewUpDown(udkVertical);
    TSurface s(16, 32);
    Print(u, s);
    EXPECT_EQ(s.At(11, 4), pw::art::XPSPINBTNUP::Centre[0]);
}

// One sheet per look: both kinds, flat or not, normal, hot, pressed and disabled.
TEST_F(UpDown, DemonstrationSheets)
{
    for (TXPLookMode look : {xlmClassic, xlmXPColors, xlmThemed}) {
        ForceLook(look);
        TSurface sheet(4 * 40 + 10, 4 * 40 + 10, RGB(255, 255, 255));
        int row = 0;
        for (bool flat : {false, true}) {
            for (TUpDownKind kind : {udkHorizontal, udkVertical}) {
                for (int state = 0; state < 4; ++state) {
                    TXPUpDown* u = NewUpDown(kind);
                    u->SetFlat(flat);
                    if (state == 1) {
                        u->Perform(CM_MOUSEENTER);
                        u->UpdateButtonStates(TPoint{4, 4});
                    } else if (state == 2) {
                        u->Perform(CM_MOUSEENTER);
                        u->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
                    } else if (state == 3) {
                        u->SetEnabled(false);
                    }
                    PasteInto(sheet, u, 5 + state * 40, 5 + row * 40);
                    if (state == 2)
                        u->Perform(WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
                    u->Free();
                }
                ++row;
            }
        }
        EXPECT_TRUE(WritePng(sheet, SheetFolder() + "updown-" + LookName(look) + ".png"));
    }
}

} // namespace
