// Buttons in real windows: the shared skins, press and release by mouse and keyboard, Default and
// Cancel, the bitmap button's kinds and glyphs, and painting in the three looks.
#include <gtest/gtest.h>

#include "Buttons.h"
#include "Surface.h"
#include "WinXPButtons.h"
#include "XPGraphics.h"
#include "art_colours.h"

namespace {

// ---- Shared skins --------------------------------------------------------------------------

TEST(ButtonSkins, TheThreeSkinsAreLoadedOnceAndAgainAfterShutDown)
{
    // Each skin getter with the size its image must have; calling it twice must return the same
    // pointer, which shows the image is kept after the first load.
    struct Case {
        TAlphaImage* (*Get)();
        int Width, Height;
    } cases[] = {
        {GetXPPushButtonImage, 20, 115},
        {GetXPCheckBoxImage, 13, 156},
        {GetXPRadioButtonImage, 13, 104},
    };
    for (const Case& c : cases) {
        TAlphaImage* image = c.Get();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), c.Width);
        EXPECT_EQ(image->Height(), c.Height);
        EXPECT_EQ(c.Get(), image);
    }
    // The module's shut-down frees them; a later use loads them again.
    WinXPButtonsFinalization();
    // After finalization each getter must give back a usable image with a handle; the pointer may
    // differ from the first pass, so only the handle and the height are compared.
    for (const Case& c : cases) {
        TAlphaImage* image = c.Get();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->Handle(), nullptr);
        EXPECT_EQ(image->Height(), c.Height);
    }
    // Frame k of the push button is rows 23 k to 23 k + 23.
    const TRect hot = SkinFrameRect(GetXPPushButtonImage(), 1, XPPushButtonFrameHeight);
    EXPECT_EQ(hot.top, 23);
    EXPECT_EQ(hot.bottom, 46);
    EXPECT_EQ(hot.right, 20);
}

} // namespace

#include "ControlWindows.h"
#include "ExtCtrls.h"
#include "FormReader.h"

#include <cstring>
#include <memory>

namespace {

using namespace ctl;

// A focusable control that is no button.
class TFocusProbe : public TCustomControl {
    PW_DECLARE_CLASS(TFocusProbe, TCustomControl)
    static TFocusProbe* Create(TComponent* AOwner) { return Construct<TFocusProbe>(AOwner); }
    // TabStop is set so the probe takes part in the form's tab order like an ordinary focusable
    // control.
    void Init(TComponent* AOwner)
    {
        inherited::Init(AOwner);
        SetTabStop(true);
    }
    // Answering 0 to WM_GETDLGCODE asks for no keys or characters, so Enter, Escape and letters
    // are left to the form's dialog-key handling, where the default, cancel and accelerator
    // buttons respond.
    void WMGetDlgCode(TMessage& Message) override { Message.Result = 0; }
};
PW_BEGIN_CLASS(TFocusProbe, TCustomControl)
PW_END_CLASS()

class Buttons : public ::testing::Test {
protected:
    // Every test starts in the classic look on a fresh 300x200 form; TearDown frees the form,
    // drops any OnHelp handler and follows the system look again, so no setting carries into the
    // next test.
    void SetUp() override
    {
        ForceLook(xlmClassic);
        Form = NewForm(300, 200);
    }
    void TearDown() override
    {
        Form->Free();
        Application()->OnHelp = nullptr;
        FollowSystemLook();
    }
    // Each button made here records its caption in Clicks on every OnClick, so tests compare both
    // the count and the order of clicks by caption.
    TXPBitBtn* NewButton(int X, int Y, const std::string& Caption = std::string())
    {
        TXPBitBtn* b = TXPBitBtn::Create(Form);
        b->SetParent(Form);
        b->SetBounds(X, Y, 75, 25);
        b->SetCaption(Caption);
        b->OnClick = [this, b](TObject*) { Clicks.push_back(b->Caption()); };
        return b;
    }
    // Pump runs after each step so the posted show and focus messages are handled before the focus
    // is checked; the ASSERT ends the test when the control never got the focus.
    void ShowAndFocus(TWinControl* Control)
    {
        Form->Show();
        Pump();
        Control->SetFocus();
        Pump();
        ASSERT_EQ(GetFocus(), Control->Handle());
    }
    // Shows the form with the focus on a control that is no button, so no button is active
    // unless it is the default.
    void ShowUnfocused()
    {
        // Put in the bottom-right corner at 10x10, away from where the tests place their buttons.
        TFocusProbe* probe = TFocusProbe::Create(Form);
        probe->SetParent(Form);
        probe->SetBounds(280, 180, 10, 10);
        ShowAndFocus(probe);
    }
    TForm* Form = nullptr;
    std::vector<std::string> Clicks;
};

TEST_F(Buttons, PressedOnlyWhileTheMouseIsHeldInsideAndClickedOnReleaseInside)
{
    TXPBitBtn* b = NewButton(10, 10, "A");
    ShowAndFocus(b);
    const HWND w = b->Handle();

    // Buttons are 75x25, so (20, 10) and (30, 12) lie inside and (120, 10) lies outside to the
    // right.
    PostMouse(w, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
    Pump();
    EXPECT_TRUE(b->Pressing());
    EXPECT_TRUE(b->DrawPressed());
    // Leaving shows it released, coming back pressed again.
    PostMouse(w, WM_MOUSEMOVE, 120, 10, MK_LBUTTON);
    Pump();
    EXPECT_FALSE(b->DrawPressed());
    PostMouse(w, WM_MOUSEMOVE, 30, 12, MK_LBUTTON);
    Pump();
    EXPECT_TRUE(b->DrawPressed());
    // Released outside: no click.
    PostMouse(w, WM_MOUSEMOVE, 120, 10, MK_LBUTTON);
    // The move outside is posted before the release, so the button sees the mouse leave first; a
    // release outside must end the press without a click.
    PostMouse(w, WM_LBUTTONUP, 120, 10);
    Pump();
    EXPECT_FALSE(b->Pressing());
    EXPECT_FALSE(b->DrawPressed());
    EXPECT_TRUE(Clicks.empty());
    // Pressed and released inside: one click.
    PostMouse(w, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
    PostMouse(w, WM_LBUTTONUP, 20, 10);
    Pump();
    EXPECT_EQ(Clicks, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(b->DrawPressed());
    // The capture must be given back after the click, so later mouse input reaches its usual
    // windows.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Buttons, LosingTheCaptureReleasesWithoutAClickAndLeavesSpaceWorking)
{
    TXPBitBtn* b = NewButton(10, 10, "A");
    ShowAndFocus(b);
    const HWND w = b->Handle();
    PostMouse(w, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
    Pump();
    ASSERT_TRUE(b->DrawPressed());
    ASSERT_EQ(GetCapture(), w);

    // Another window takes the capture (a dialog, a drag) before the button comes up.
    SetCapture(Form->Handle());
    // Losing the capture to the form must clear both the press and its drawing before any
    // button-up arrives.
    Pump();
    EXPECT_FALSE(b->Pressing());
    EXPECT_FALSE(b->DrawPressed());
    // The button-up is posted after the capture is gone, so the button gets a release for a press
    // it no longer holds and must not click.
    ReleaseCapture();
    PostMouse(w, WM_LBUTTONUP, 20, 10);
    Pump();
    EXPECT_TRUE(Clicks.empty());

    // Space still presses and clicks.
    PostKey(w, VK_SPACE, true);
    Pump();
    EXPECT_TRUE(b->DrawPressed());
    PostKey(w, VK_SPACE, false);
    Pump();
    EXPECT_EQ(Clicks, (std::vector<std::string>{"A"}));
}

TEST_F(Buttons, SpacePressesAndItsReleaseClicksUnlessAnotherKeyCameBetween)
{
    TXPBitBtn* b = NewButton(10, 10, "A");
    ShowAndFocus(b);
    const HWND w = b->Handle();
    // Each case posts its first key alone to check the drawing, then the rest at once; the second
    // case repeats key-down as auto-repeat does, the third puts a letter between press and
    // release, which cancels the click, and the fourth shows a letter alone never presses.
    struct Case {
        std::vector<std::pair<WORD, bool>> Keys;
        bool PressedAfterFirst;
        size_t Clicks;
    } cases[] = {
        {{{VK_SPACE, true}, {VK_SPACE, false}}, true, 1},
        {{{VK_SPACE, true}, {VK_SPACE, true}, {VK_SPACE, false}}, true, 1}, // auto-repeat: one click
        {{{VK_SPACE, true}, {'A', true}, {'A', false}, {VK_SPACE, false}}, true, 0},
        {{{'A', true}, {'A', false}}, false, 0},
    };
    for (const Case& c : cases) {
        Clicks.clear();
        PostKey(w, c.Keys[0].first, c.Keys[0].second);
        Pump();
        EXPECT_EQ(b->DrawPressed(), c.PressedAfterFirst);
        for (size_t i = 1; i < c.Keys.size(); ++i)
            PostKey(w, c.Keys[i].first, c.Keys[i].second);
        Pump();
        // The number of keys in the case tells which row failed.
        EXPECT_EQ(Clicks.size(), c.Clicks) << c.Keys.size();
        // Every case must end with the button drawn released, so the next one starts from a clean
        // state.
        EXPECT_FALSE(b->DrawPressed());
    }
}

TEST_F(Buttons, ADoubleClickIsTwoClicks)
{
    TXPBitBtn* b = NewButton(10, 10, "A");
    ShowAndFocus(b);
    const HWND w = b->Handle();
    PostMouse(w, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
    PostMouse(w, WM_LBUTTONUP, 20, 10);
    // The double-click message stands in for the second button-down here, so the button must treat
    // it as a press of its own.
    PostMouse(w, WM_LBUTTONDBLCLK, 20, 10, MK_LBUTTON);
    Pump();
    EXPECT_EQ(Clicks.size(), 1u);
    EXPECT_TRUE(b->DrawPressed()); // the second press is held
    PostMouse(w, WM_LBUTTONUP, 20, 10);
    Pump();
    EXPECT_EQ(Clicks.size(), 2u);
    EXPECT_FALSE(b->DrawPressed());
}

TEST_F(Buttons, AClickOnAnUnfocusedButtonTakesTheFocusFirst)
{
    TXPBitBtn* a = NewButton(10, 10, "A");
    TXPBitBtn* b = NewButton(100, 10, "B");
    ShowAndFocus(a);
    // Button b is clicked while a has the focus; the click must move the focus to b and still fire
    // once.
    PostMouse(b->Handle(), WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
    PostMouse(b->Handle(), WM_LBUTTONUP, 20, 10);
    Pump();
    EXPECT_EQ(GetFocus(), b->Handle());
    EXPECT_EQ(Clicks, (std::vector<std::string>{"B"}));
}

TEST_F(Buttons, EnterAndEscapeGoToTheDefaultAndCancelButtonsOnlyWhileTheyCanBeUsed)
{
    // The panel at the bottom is used later to hide or disable the default and cancel buttons
    // through their parent.
    TPanel* panel = TPanel::Create(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 100, 300, 60);
    TXPBitBtn* ok = NewButton(10, 10, "OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    TXPBitBtn* cancel = NewButton(100, 10, "Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    TXPBitBtn* other = NewButton(190, 10, "Other");
    TFocusProbe* probe = TFocusProbe::Create(Form);
    probe->SetParent(Form);
    probe->SetBounds(10, 50, 50, 20);
    // With the focus on the probe no push button is focused, so the default button OK is the
    // active one and Other is not.
    ShowAndFocus(probe);
    EXPECT_TRUE(ok->Active());
    EXPECT_FALSE(other->Active());

    // Each key clears the recorded clicks and the form's modal result first, so every check sees
    // only what that one key did; down and up go to the given control, never straight to a button.
    auto key = [&](TWinControl* target, WORD k) {
        Clicks.clear();
        Form->SetModalResult(mrNone);
        PostKey(target->Handle(), k, true);
        PostKey(target->Handle(), k, false);
        Pump();
        return Clicks;
    };
    using V = std::vector<std::string>;
    // The key itself clicks them: the focus stays where it was.
    EXPECT_EQ(key(probe, VK_RETURN), V{"OK"});
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(GetFocus(), probe->Handle());
    EXPECT_EQ(key(probe, VK_ESCAPE), V{"Cancel"});
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    EXPECT_EQ(GetFocus(), probe->Handle());

    // Enter on a focused push button clicks that one: the default gives up its role meanwhile.
    other->SetFocus();
    Pump();
    EXPECT_TRUE(other->Active());
    EXPECT_FALSE(ok->Active());
    EXPECT_EQ(key(other, VK_RETURN), V{"Other"});
    // The focus back on a control that is no button hands the active role back to the default.
    probe->SetFocus();
    Pump();
    EXPECT_TRUE(ok->Active());

    // Hidden, disabled, or inside a hidden or disabled parent: out of reach of the keys.
    ok->Hide();
    cancel->SetEnabled(false);
    EXPECT_EQ(key(probe, VK_RETURN), V{});
    EXPECT_EQ(key(probe, VK_ESCAPE), V{});
    EXPECT_EQ(Form->ModalResult(), mrNone);
    ok->Show();
    cancel->SetEnabled(true);
    // Both move into the panel to test the parent's state: a disabled panel first, then a hidden
    // one, then shown again, when Escape must reach Cancel once more.
    ok->SetParent(panel);
    cancel->SetParent(panel);
    panel->SetEnabled(false);
    EXPECT_EQ(key(probe, VK_RETURN), V{});
    panel->SetEnabled(true);
    panel->Hide();
    EXPECT_EQ(key(probe, VK_ESCAPE), V{});
    panel->Show();
    EXPECT_EQ(key(probe, VK_ESCAPE), V{"Cancel"});
}

// A letter struck while the focus is on a control that takes no characters reaches the button
// whose caption marks it: the button takes the focus and clicks, with or without Alt; a disabled
// button's letter does nothing.
TEST_F(Buttons, TheCaptionsAcceleratorFocusesAndClicksTheButton)
{
    // Both captions mark a letter with &: A for Apply and R for the disabled Reset.
    TXPBitBtn* apply = NewButton(10, 10, "&Apply");
    TXPBitBtn* off = NewButton(100, 10, "&Reset");
    off->SetEnabled(false);
    TFocusProbe* probe = TFocusProbe::Create(Form);
    probe->SetParent(Form);
    probe->SetBounds(10, 50, 50, 20);
    // Each row gives the key, whether Alt is held, the clicks expected and the control that must
    // end with the focus; Q marks no button, so it must do nothing.
    struct Case {
        WORD Key;
        bool Alt;
        std::vector<std::string> Clicks;
        TWinControl* Focus;
    } cases[] = {
        {'A', false, {"&Apply"}, apply},
        {'A', true, {"&Apply"}, apply},
        {'R', false, {}, probe},
        {'Q', false, {}, probe},
    };
    ShowAndFocus(probe);
    for (const Case& c : cases) {
        probe->SetFocus();
        Pump();
        Clicks.clear();
        // With Alt the keys arrive as system key messages, as Windows sends them while Alt is
        // down.
        const UINT down = c.Alt ? WM_SYSKEYDOWN : WM_KEYDOWN, up = c.Alt ? WM_SYSKEYUP : WM_KEYUP;
        // Bit 29 of lParam is the context code, set when Alt is held.
        const LPARAM alt = c.Alt ? (1 << 29) : 0;
        // The saved keyboard state is restored after the pump, so the faked Alt does not stay down
        // for later rows or tests.
        BYTE keys[256], saved[256];
        GetKeyboardState(saved);
        memcpy(keys, saved, sizeof keys);
        // 0x80 marks a key as down in the keyboard state table, so Alt reads as held while the
        // messages are handled.
        if (c.Alt)
            keys[VK_MENU] = 0x80;
        SetKeyboardState(keys);
        // lParam 1 is a repeat count of 1; for the up message 0xC0000001 also sets bit 30 (the key
        // was down) and bit 31 (the key is being released).
        PostMessageA(probe->Handle(), down, c.Key, 1 | alt);
        PostMessageA(probe->Handle(), up, c.Key, static_cast<LPARAM>(0xC0000001u) | alt);
        Pump();
        SetKeyboardState(saved);
        EXPECT_EQ(Clicks, c.Clicks) << char(c.Key) << (c.Alt ? " with Alt" : "");
        EXPECT_EQ(GetFocus(), c.Focus->Handle()) << char(c.Key) << (c.Alt ? " with Alt" : "");
    }
}

// The focus leaving a button while Space holds it down un-presses it; releasing Space then clicks
// nothing.
TEST_F(Buttons, LosingTheFocusWhileSpaceIsDownUnpressesWithoutAClick)
{
    TXPBitBtn* a = NewButton(10, 10, "A");
    TXPBitBtn* b = NewButton(100, 10, "B");
    ShowAndFocus(a);
    PostKey(a->Handle(), VK_SPACE, true);
    Pump();
    ASSERT_TRUE(a->DrawPressed());
    // Moving the focus while Space holds a down must drop the press.
    b->SetFocus();
    Pump();
    EXPECT_FALSE(a->DrawPressed());
    // The release goes to a, the button that was pressed, and must still click nothing.
    PostKey(a->Handle(), VK_SPACE, false);
    Pump();
    EXPECT_TRUE(Clicks.empty());
}

// A default button is the active one as soon as its window is made, before any focus moves.
TEST_F(Buttons, ADefaultButtonIsActiveOnceItsWindowIsMade)
{
    TXPBitBtn* ok = NewButton(10, 10, "OK");
    TXPBitBtn* other = NewButton(100, 10, "Other");
    ok->SetDefault(true);
    // Default is set before the window exists, so the active role must be taken when HandleNeeded
    // makes the window, without any focus change.
    ASSERT_FALSE(ok->HandleAllocated());
    ok->HandleNeeded();
    other->HandleNeeded();
    EXPECT_TRUE(ok->Active());
    EXPECT_FALSE(other->Active());
}

TEST_F(Buttons, TheKindsSetCaptionResultDefaultCancelAndGlyph)
{
    struct Case {
        TBitBtnKind Kind;
        const char* Caption;
        TModalResult Result;
        bool Default, Cancel;
        int GlyphWidth, GlyphHeight;
    } cases[] = {
        {bkOK, "OK", 1, true, false, 36, 18},          {bkCancel, "Cancel", 2, false, true, 36, 18},
        {bkHelp, "&Help", 0, false, false, 36, 18},    {bkYes, "&Yes", 6, true, false, 36, 18},
        {bkNo, "&No", 7, false, true, 36, 18},         {bkClose, "&Close", 0, false, false, 36, 18},
        {bkAbort, "Abort", 3, false, false, 36, 18},   {bkRetry, "&Retry", 4, false, false, 36, 18},
        {bkIgnore, "&Ignore", 5, false, false, 36, 18}, {bkAll, "&All", 8, false, false, 36, 19},
    };
    // Each kind goes on a fresh button that is freed after its checks; every kind's glyph is a
    // two-image strip 36 wide and 18 high, except bkAll at 19.
    for (const Case& c : cases) {
        TXPBitBtn* b = NewButton(10, 10, "x");
        b->SetKind(c.Kind);
        EXPECT_EQ(b->Kind(), c.Kind);
        EXPECT_EQ(b->Caption(), c.Caption);
        EXPECT_EQ(b->ModalResult(), c.Result) << c.Caption;
        EXPECT_EQ(b->Default(), c.Default) << c.Caption;
        EXPECT_EQ(b->Cancel(), c.Cancel) << c.Caption;
        EXPECT_EQ(b->Glyph()->Width(), c.GlyphWidth) << c.Caption;
        EXPECT_EQ(b->Glyph()->Height(), c.GlyphHeight) << c.Caption;
        EXPECT_EQ(b->NumGlyphs(), 2);
        EXPECT_EQ(b->GlyphList()->Count(), 2);
        // Any of the kind's values changed afterwards makes it a custom button.
        b->SetModalResult(3);
        if (c.Result != 3) {
            EXPECT_EQ(b->Kind(), bkCustom) << c.Caption;
        }
        b->Free();
    }
    // Clearing Default after bkOK, or the glyph after bkYes, also turns the kind to custom.
    TXPBitBtn* b = NewButton(10, 10);
    b->SetKind(bkOK);
    b->SetDefault(false);
    EXPECT_EQ(b->Kind(), bkCustom);
    b->SetKind(bkYes);
    b->SetGlyph(nullptr);
    EXPECT_EQ(b->Kind(), bkCustom);
    // Back to custom: nothing else changes.
    b->SetKind(bkNo);
    b->SetKind(bkCustom);
    EXPECT_EQ(b->Caption(), "&No");
    EXPECT_TRUE(b->Cancel());
}

TEST_F(Buttons, AFormKeepsTheCaptionItStoredForAKind)
{
    // Registering lets the form reader create TXPBitBtn from its class name.
    RegisterWinXPButtonsClasses();
    // Stop stores its own caption before its Kind, Plain stores only Kind; reading Kind must not
    // overwrite a caption the form stored, while Plain gets the kind's caption.
    ReadComponentText("object F: TForm\n"
                      "  object Stop: TXPBitBtn\n    Caption = 'Stop'\n    Kind = bkCancel\n  end\n"
                      "  object Plain: TXPBitBtn\n    Kind = bkCancel\n  end\n"
                      "end\n",
                      Form);
    auto* stop = dynamic_cast<TXPBitBtn*>(Form->FindComponent("Stop"));
    auto* plain = dynamic_cast<TXPBitBtn*>(Form->FindComponent("Plain"));
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(stop->Caption(), "Stop");
    EXPECT_EQ(plain->Caption(), "Cancel");
    EXPECT_EQ(stop->Kind(), bkCancel);
    EXPECT_TRUE(stop->Cancel());
    EXPECT_EQ(stop->Parent(), Form);
}

TEST_F(Buttons, CloseClosesTheFormAndHelpShowsTheNearestHelpContextWithoutOnClick)
{
    TPanel* panel = TPanel::Create(Form);
    panel->SetParent(Form);
    // The help button sits in the panel with no context of its own, so the nearest context is the
    // panel's 12.
    panel->SetHelpContext(12);
    TXPBitBtn* help = NewButton(10, 10);
    help->SetParent(panel);
    help->SetKind(bkHelp);
    std::vector<intptr_t> shown;
    // The handler records every context it is asked to show and returns true.
    Application()->OnHelp = [&](uint16_t Command, intptr_t Data, bool&) {
        EXPECT_EQ(Command, HELP_CONTEXT);
        shown.push_back(Data);
        return true;
    };
    // Click is called directly rather than through messages, so no pump is needed before the
    // checks.
    help->Click();
    EXPECT_EQ(shown, std::vector<intptr_t>{12});
    EXPECT_TRUE(Clicks.empty());
    // No help context anywhere: an ordinary click.
    panel->SetHelpContext(0);
    // With no context on the button or on the panel, the help kind falls back to an ordinary
    // OnClick.
    help->Click();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Clicks.size(), 1u);

    TXPBitBtn* close = NewButton(100, 10);
    close->SetKind(bkClose);
    Form->Show();
    Pump();
    Clicks.clear();
    // The close kind closes the form instead of firing OnClick; the form is hidden once the queued
    // messages have run.
    close->Click();
    Pump();
    EXPECT_FALSE(Form->Visible());
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(Buttons, GlyphStripsCountOneToFourImages)
{
    TXPBitBtn* b = NewButton(10, 10);
    struct Case {
        // Columns: glyph size, NumGlyphs set before the glyph, NumGlyphs expected after it, and
        // images in the list.
        int Width, Height, Before, NumGlyphs, Images;
    } cases[] = {
        {54, 18, 1, 3, 3},  // three square images
        {16, 16, 3, 1, 1},
        {64, 16, 1, 4, 4},
        {80, 16, 1, 1, 1},  // five squares: not a glyph count, the count stays
        {80, 16, 2, 2, 2},
        {0, 18, 2, 2, 0},   // no pixels: no images, nothing divided by zero
        {30, 18, 1, 1, 1},  // not a strip of squares
    };
    for (const Case& c : cases) {
        b->SetNumGlyphs(c.Before);
        // The glyph is freed right after SetGlyph, so the button must keep its own copy of it.
        TBitmap* g = TBitmap::Create(c.Width, c.Height);
        b->SetGlyph(g);
        g->Free();
        EXPECT_EQ(b->NumGlyphs(), c.NumGlyphs) << c.Width << "x" << c.Height;
        EXPECT_EQ(b->GlyphList()->Count(), c.Images) << c.Width << "x" << c.Height;
        // Painting the button copes with every strip.
        TSurface s(75, 25);
        Print(b, s);
    }
    // NumGlyphs is held within 1 to 4, and Margin is never below -1.
    b->SetNumGlyphs(0);
    EXPECT_EQ(b->NumGlyphs(), 1);
    b->SetNumGlyphs(9);
    EXPECT_EQ(b->NumGlyphs(), 4);
    b->SetMargin(-2);
    EXPECT_EQ(b->Margin(), -1);
    b->SetMargin(3);
    EXPECT_EQ(b->Margin(), 3);
}

// ---- Painting ------------------------------------------------------------------------------

using Art = pw::art::XPPUSHBUTTON;

TEST_F(Buttons, TheXPLookDrawsTheSkinFrameOfEachState)
{
    ForceLook(xlmXPColors);
    TXPBitBtn* b = NewButton(10, 10);
    TXPBitBtn* other = NewButton(100, 10);
    ShowUnfocused();
    TSurface s(75, 25);
    struct Case {
        const char* State;
        std::function<void()> Set;
        int Frame;
    } cases[] = {
        {"normal", [] {}, Art::Normal},
        {"hot", [&] { b->Perform(CM_MOUSEENTER); }, Art::Hot},
        {"pressed", [&] { b->SetDrawPressed(true); }, Art::Pressed},
        {"disabled", [&] { b->SetEnabled(false); }, Art::Disabled},
        {"default", [&] { b->SetDefault(true); }, Art::Default},
    };
    // Hot, pressed, enabled and default are reset first, so no state carries over from the row
    // before.
    for (const Case& c : cases) {
        b->Perform(CM_MOUSELEAVE);
        b->SetDrawPressed(false);
        b->SetEnabled(true);
        b->SetDefault(false);
        other->SetDefault(false);
        c.Set();
        Print(b, s);
        // Both the centre and the point (20, 6) must show the centre colour of that state's frame
        // in the art table.
        EXPECT_EQ(s.At(37, 12), Art::Centre[c.Frame]) << c.State << ": " << Hex(s.At(37, 12));
        EXPECT_EQ(s.At(20, 6), Art::Centre[c.Frame]) << c.State;
    }
    // Under the skin's rounded corner the form's own colour shows, not the sentinel.
    b->SetDefault(false);
    Print(b, s);
    EXPECT_EQ(s.At(0, 0), static_cast<COLORREF>(ColorToRGB(Form->Color())));
}

TEST_F(Buttons, TheClassicLookDrawsARaisedFaceWithAFrameWhenActive)
{
    TXPBitBtn* b = NewButton(10, 10);
    ShowUnfocused();
    TSurface s(75, 25);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), frame = GetSysColor(COLOR_WINDOWFRAME);
    Print(b, s);
    EXPECT_EQ(s.At(37, 12), face);
    // No pixel may keep the Sentinel colour, so the face covers the whole 75x25 rectangle.
    EXPECT_EQ(s.CountOf(RECT{0, 0, 75, 25}, Sentinel), 0);
    // The raised face puts the highlight colour at the top-left corner.
    EXPECT_EQ(s.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Default makes the button active, drawn with a window-frame coloured outer frame, checked at
    // two opposite corners.
    b->SetDefault(true);
    Print(b, s);
    EXPECT_EQ(s.At(0, 0), frame);
    EXPECT_EQ(s.At(74, 24), frame);
    EXPECT_EQ(s.At(37, 12), face);
}

TEST_F(Buttons, TheThemedLookDrawsTheThemesPushButton)
{
    ForceLook(xlmThemed);
    TXPBitBtn* b = NewButton(10, 10);
    ShowUnfocused();
    TSurface normal(75, 25), pressed(75, 25);
    Print(b, normal);
    b->SetDrawPressed(true);
    Print(b, pressed);
    // Theme colours depend on the system theme, so the test only checks that the inner rectangle
    // is fully painted and that pressed drawing differs somewhere.
    EXPECT_EQ(normal.CountOf(RECT{2, 2, 73, 23}, Sentinel), 0);
    int differ = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 75; ++x)
            differ += normal.At(x, y) != pressed.At(x, y);
    EXPECT_GT(differ, 0);
}

TEST_F(Buttons, TheOfficeStyleFillsAndFramesByState)
{
    TXPBitBtn* b = NewButton(10, 10);
    b->SetStyle(xpbsOffice);
    b->SetColor(0x00C0FFC0);
    ShowUnfocused();
    TSurface s(75, 25);
    struct Case {
        const char* State;
        std::function<void()> Set;
        COLORREF Frame, Fill;
    } cases[] = {
        {"normal", [] {}, GetSysColor(COLOR_WINDOWFRAME), 0x00C0FFC0},
        {"hot", [&] { b->Perform(CM_MOUSEENTER); }, 0x6A240A, 0xD2BDB6},
        {"pressed", [&] { b->SetDrawPressed(true); }, 0x6A240A, 0xB59285},
        {"disabled", [&] { b->SetEnabled(false); }, static_cast<COLORREF>(ColorToRGB(XPFrameColor)),
         static_cast<COLORREF>(ColorToRGB(XPDisabledColor))},
    };
    // Pixel (0, 0) is the frame and (1, 1) the fill just inside it.
    for (const Case& c : cases) {
        b->Perform(CM_MOUSELEAVE);
        b->SetDrawPressed(false);
        b->SetEnabled(true);
        c.Set();
        Print(b, s);
        EXPECT_EQ(s.At(0, 0), c.Frame) << c.State << " " << Hex(s.At(0, 0));
        EXPECT_EQ(s.At(1, 1), c.Fill) << c.State << " " << Hex(s.At(1, 1));
        EXPECT_EQ(s.At(37, 12), c.Fill) << c.State;
    }
}

TEST_F(Buttons, ADisabledButtonDrawsItsOnlyImageGreyed)
{
    TXPBitBtn* b = NewButton(10, 10);
    // A 16x16 blue image with one pixel in the transparent colour, so 256 - 1 = 255 pixels are
    // drawn blue and none fuchsia.
    TBitmap* g = TBitmap::Create(16, 16);
    g->Canvas()->Brush()->SetColor(clBlue);
    g->Canvas()->FillRect(Rect(0, 0, 16, 16));
    g->Canvas()->SetPixel(0, 15, clFuchsia); // the transparent colour
    b->SetGlyph(g);
    g->Free();
    ASSERT_EQ(b->NumGlyphs(), 1);
    ShowUnfocused();
    TSurface s(75, 25);
    auto count = [&](auto pred) {
        int n = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 75; ++x)
                n += pred(s.At(x, y));
        return n;
    };
    Print(b, s);
    EXPECT_EQ(count([](COLORREF c) { return c == RGB(0, 0, 255); }), 255);
    EXPECT_EQ(count([](COLORREF c) { return c == RGB(255, 0, 255); }), 0);
    b->SetEnabled(false);
    Print(b, s);
    EXPECT_EQ(count([](COLORREF c) { return c == RGB(0, 0, 255); }), 0);
    // Blue's grey: g = 255 x 28 / 256 = 27, its lightness 27, and 255 - (255 - 27) / 2 = 141.
    EXPECT_EQ(count([](COLORREF c) { return c == RGB(141, 141, 141); }), 255);
}

// Which image of the glyph strip is drawn: the second when disabled (greyed like any disabled
// image), the third while pressed, the first otherwise and whenever the strip lacks the image.
// Blue, green and red images; their greys are 255 - (255 - L) / 2 with L = (77 r + 151 g + 28 b) >> 8:
// blue 141, green 203.
TEST_F(Buttons, TheGlyphImageFollowsTheButtonsState)
{
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    const COLORREF blueGrey = RGB(141, 141, 141), greenGrey = RGB(203, 203, 203);
    enum TState { Normal, Pressed, Disabled };
    struct Case {
        int Images;
        TState State;
        COLORREF Drawn;
    } cases[] = {
        {1, Disabled, blueGrey}, {2, Normal, blue},        {2, Disabled, greenGrey}, {2, Pressed, blue},
        {3, Pressed, red},       {3, Disabled, greenGrey}, {3, Normal, blue},
    };
    // The form is shown once; each row makes its own button and frees it at the end.
    ShowUnfocused();
    for (const Case& c : cases) {
        TXPBitBtn* b = NewButton(10, 10);
        TBitmap* g = TBitmap::Create(16 * c.Images, 16);
        const COLORREF colours[] = {blue, green, red};
        for (int i = 0; i < c.Images; ++i) {
            g->Canvas()->Brush()->SetColor(static_cast<TColor>(colours[i]));
            g->Canvas()->FillRect(Rect(16 * i, 0, 16 * i + 16, 16));
            g->Canvas()->SetPixel(16 * i, 15, clFuchsia); // the transparent colour, in every image
        }
        b->SetGlyph(g);
        g->Free();
        ASSERT_EQ(b->NumGlyphs(), c.Images);
        b->SetEnabled(c.State != Disabled);
        b->SetDrawPressed(c.State == Pressed);
        TSurface s(75, 25);
        Print(b, s);
        // Counts the expected colour and any other image colour or grey: exactly 255 of the
        // expected and none of the rest means one whole image was drawn, less its transparent
        // pixel.
        int drawn = 0, others = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 75; ++x) {
                const COLORREF p = s.At(x, y);
                if (p == c.Drawn) {
                    ++drawn;
                } else if (p == blue || p == red || p == green || p == blueGrey || p == greenGrey) {
                    ++others;
                }
            }
        // The state enum is printed as its number to name the failing row.
        const std::string row = std::to_string(c.Images) + " images, state " + std::to_string(c.State);
        EXPECT_EQ(drawn, 255) << row;
        EXPECT_EQ(others, 0) << row;
        b->Free();
    }
}

// One sheet per look: a push button in each state, both styles, and every kind.
TEST_F(Buttons, DemonstrationSheets)
{
    // One pass per look, each with its own 420x150 form that is freed at the end.
    for (TXPLookMode look : {xlmClassic, xlmXPColors, xlmThemed}) {
        ForceLook(look);
        TForm* form = NewForm(420, 150);
        std::vector<TXPBitBtn*> buttons;
        auto add = [&](const std::string& caption) {
            TXPBitBtn* b = TXPBitBtn::Create(form);
            b->SetParent(form);
            b->SetCaption(caption);
            buttons.push_back(b);
            return b;
        };
        add("Normal");
        add("Hot")->Perform(CM_MOUSEENTER);
        add("Pressed")->SetDrawPressed(true);
        add("Disabled")->SetEnabled(false);
        add("Default")->SetDefault(true);
        TXPBitBtn* office = add("Office");
        office->SetStyle(xpbsOffice);
        TXPBitBtn* officeHot = add("Office hot");
        officeHot->SetStyle(xpbsOffice);
        officeHot->Perform(CM_MOUSEENTER);
        // Empty captions, so each kind puts its own caption on the button.
        for (TBitBtnKind k : {bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll})
            add("")->SetKind(k);
        // The last button, a disabled bkNo, shows a kind's glyph greyed.
        add("Off")->SetKind(bkNo);
        buttons.back()->SetEnabled(false);
        form->Show();
        Pump();
        // The sheet starts white rather than in the default fuchsia background.
        TSurface sheet(420, 150, RGB(255, 255, 255));
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Each button is moved to the origin at 75x25 and pasted five per row, 82 apart across
            // and 32 down: button 7 lands at 5 + 2 x 82 = 169, 5 + 1 x 32 = 37.
            buttons[i]->SetBounds(0, 0, 75, 25);
            PasteInto(sheet, buttons[i], 5 + static_cast<int>(i % 5) * 82, 5 + static_cast<int>(i / 5) * 32);
        }
        EXPECT_TRUE(WritePng(sheet, SheetFolder() + "buttons-" + LookName(look) + ".png"));
        form->Free();
    }
}

} // namespace
