// The edit and the button edit in real windows: text messages, painting per look (printed into a
// DIB), autosize, the transparent edit and its hook, the context menu, the button's layout, keys,
// glyph halves and its themed face with the theme's arrow wiped out. Pictures of every look go to
// edit-pictures/ in the build tree.
#include <gtest/gtest.h>

#include "FormReader.h"
#include "Forms.h"
#include "InputQueue.h"
#include "MenuChoice.h"
#include "PngFile.h"
#include "Surface.h"
#include "Themes.h"
#include "XPEdits2.h"
#include "XPGraphics.h"
#include "XPUtils.h"

#include <imm.h>
#include <vssym32.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Surfaces are filled with this colour before printing. Any pixel still showing it afterwards was
// not painted.
constexpr COLORREF Sentinel = RGB(255, 0, 255);
// The frame colour the XP-colours look is expected to draw, also used to show that a transparent
// edit draws no frame.
constexpr COLORREF XPEditFrame = 0xB99D7F;

// A button edit with the ellipsis glyph, and the protected key handling reachable.
class TTestButtonEdit : public TXPCustomButtonEdit {
    // Exposes the protected key handling through Press and counts ButtonAction calls in Actions.
    PW_DECLARE_CLASS(TTestButtonEdit, TXPCustomButtonEdit)

public:
    HBITMAP GetButtonGlyph(TXPEditButton*) override { return GetEllipsisGlyph(); }
    void ButtonAction() override { ++Actions; }
    void Press(WORD Key, TShiftState Shift) { KeyDown(Key, Shift); }
    int Actions = 0;
};
PW_BEGIN_CLASS(TTestButtonEdit, TXPCustomButtonEdit)
PW_END_CLASS()

// A button edit that draws no glyph: its button shows the face alone.
class TBareButtonEdit : public TXPCustomButtonEdit {
    PW_DECLARE_CLASS(TBareButtonEdit, TXPCustomButtonEdit)

public:
    // No glyph, so a test sees the button face alone.
    HBITMAP GetButtonGlyph(TXPEditButton*) override { return nullptr; }
};
PW_BEGIN_CLASS(TBareButtonEdit, TXPCustomButtonEdit)
PW_END_CLASS()

class TTestEdit : public TXPEdit {
    PW_DECLARE_CLASS(TTestEdit, TXPEdit)

public:
    // Makes the protected client hit test callable from tests.
    int Hit(int X) { return HitTestClient(X); }
};
PW_BEGIN_CLASS(TTestEdit, TXPEdit)
PW_END_CLASS()

// A parent painted in red with a green mark, to be seen through transparent edits.
class TMarkedParent : public TCustomControl {
    PW_DECLARE_CLASS(TMarkedParent, TCustomControl)

public:
    // Fills the whole control red and then a 12-pixel green band across the top. Result 1 reports
    // the erase as done, and Paint is empty, so these two colours are all a transparent child can
    // show through.
    void WMEraseBkgnd(TMessage& M) override
    {
        HDC dc = reinterpret_cast<HDC>(M.WParam);
        HBRUSH red = CreateSolidBrush(RGB(200, 0, 0)), green = CreateSolidBrush(RGB(0, 150, 0));
        RECT all{0, 0, Width(), Height()}, mark{0, 0, Width(), 12};
        FillRect(dc, &all, red);
        FillRect(dc, &mark, green);
        DeleteObject(red);
        DeleteObject(green);
        M.Result = 1;
    }

protected:
    void Paint() override {}
};
PW_BEGIN_CLASS(TMarkedParent, TCustomControl)
PW_END_CLASS()

enum Look { Classic, XPColors, Themed };
const char* const LookNames[] = {"classic", "xpcolors", "themed"};

// Themed means themes are active at version 6; XPColors is version 5 without themes; Classic is
// version 6 without themes. The theme seam is forced to match, and XP colours stay switched on in
// every look.
void UseLook(Look L)
{
    TXPLookEnvironment e;
    e.ThemesActive = L == Themed;
    e.MajorVersion = L == XPColors ? 5 : 6;
    e.MinorVersion = 0;
    SetXPLookEnvironment(&e);
    SetThemeSeam(L == Themed ? thForceThemed : thForceClassic);
    SetUseXPColors(true);
}

// Drops the file name and one more folder from the executable's path, then appends edit-pictures.
// For example, build\bin\tests.exe gives build\edit-pictures. An existing folder makes
// CreateDirectoryA fail, and that is ignored.
std::string PictureFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path);
    p = p.substr(0, p.find_last_of("\\/"));
    p = p.substr(0, p.find_last_of("\\/")) + "\\edit-pictures";
    CreateDirectoryA(p.c_str(), nullptr);
    return p;
}

class EditWindow : public ::testing::Test {
protected:
    // The host is a popup shown without activation, so it does not take focus from other windows.
    void SetUp() override
    {
        UseLook(XPColors);
        Window = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "host", WS_POPUP, 40, 40, 420, 320, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(Window, nullptr);
        ShowWindow(Window, SW_SHOWNA);
    }
    // Controls are freed in reverse order of creation before the host window goes. The look
    // environment and theme seam are then reset for the next test.
    void TearDown() override
    {
        for (auto it = Made.rbegin(); it != Made.rend(); ++it)
            (*it)->Free();
        DestroyWindow(Window);
        SetXPLookEnvironment(nullptr);
        SetThemeSeam(thFollowSystem);
    }
    // Parents the control to the host window, positions it, forces its handle and shows it. Text
    // is set only when given, so an edit made with "" keeps its initial text.
    template <class T>
    T* Make(int X, int Y, const std::string& Text = "")
    {
        T* c = TWinControl::CreateParentedAs<T>(Window);
        Made.push_back(c);
        c->SetLeft(X);
        c->SetTop(Y);
        c->HandleNeeded();
        ShowWindow(c->Handle(), SW_SHOWNA);
        if (!Text.empty())
            c->SetText(Text);
        return c;
    }
    // Moves the viewport origin so the control lands at X, Y on the surface, then restores it. The
    // PRF flags ask for the frame, the client area, the erase and any children.
    static void Print(TWinControl* C, TSurface& S, int X = 0, int Y = 0)
    {
        SetViewportOrgEx(S.DC(), X, Y, nullptr);
        SendMessageA(C->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(S.DC()),
                     PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        SetViewportOrgEx(S.DC(), 0, 0, nullptr);
    }
    HWND Window = nullptr;
    std::vector<TControl*> Made;
};

// ---- Text messages -------------------------------------------------------------------------

TEST_F(EditWindow, TextMessages)
{
    // A 4-character buffer receives 3 characters plus the terminator, and the call returns 3. A
    // size of 0 writes nothing, and a null buffer returns 0.
    TXPEdit* e = Make<TXPEdit>(10, 10, "abcdef");
    char buf[8] = "zzzzzzz";
    EXPECT_EQ(SendMessageA(e->Handle(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buf)), 3);
    EXPECT_STREQ(buf, "abc");
    char untouched[4] = "zzz";
    EXPECT_EQ(SendMessageA(e->Handle(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(untouched)), 0);
    EXPECT_STREQ(untouched, "zzz") << "no room: nothing written";
    EXPECT_EQ(SendMessageA(e->Handle(), WM_GETTEXT, 10, 0), 0);
    EXPECT_EQ(SendMessageA(e->Handle(), WM_GETTEXTLENGTH, 0, 0), 6);
    char window[16] = {};
    GetWindowTextA(e->Handle(), window, sizeof window);
    EXPECT_STREQ(window, "abcdef");

    int changes = 0;
    // The handler is assigned first, so both WM_SETTEXT calls below count: 2 changes.
    e->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(SendMessageA(e->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("xyz")), 1);
    EXPECT_EQ(e->GetText(), "xyz");
    // A set text puts the caret at its end and cannot be undone.
    EXPECT_EQ(e->CaretPos(), 3);
    EXPECT_FALSE(e->CanUndo());
    // A null text pointer empties the edit and still returns 1.
    EXPECT_EQ(SendMessageA(e->Handle(), WM_SETTEXT, 0, 0), 1);
    EXPECT_EQ(e->GetText(), "");
    EXPECT_EQ(changes, 2);
}

TEST_F(EditWindow, HitTestCountsFromTheTextAreaAndCaretFollows)
{
    TTestEdit* e = Make<TTestEdit>(10, 10, "MMMM");
    // The width of "M" is measured with the edit's own font, so the expectations follow whatever
    // that font is.
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, e->Font()->Handle());
    SIZE m{};
    GetTextExtentPoint32W(dc, L"M", 1, &m);
    DeleteDC(dc);
    // The text area starts after the outer and inner borders, 3 pixels together in this look.
    const int left = e->OuterBorder() + e->InnerBorder();
    EXPECT_EQ(left, 3);
    // The middle of the first character still maps to 0, and one pixel past it maps to 1.
    EXPECT_EQ(e->Hit(left + m.cx / 2), 0) << "the middle of the first character";
    EXPECT_EQ(e->Hit(left + m.cx / 2 + 1), 1);
    EXPECT_EQ(e->Hit(left + m.cx + m.cx / 2 + 1), 2);
}

// ---- Painting ------------------------------------------------------------------------------

TEST_F(EditWindow, XPColoursFrameAndBackgroundPerState)
{
    struct Case {
        bool Enabled, ReadOnly;
        COLORREF Frame, Back;
    } cases[] = {
        {true, false, XPEditFrame, 0xFFFFFF},
        {true, true, XPEditFrame, 0xEDF1F1},
        {false, false, 0xBFC3C4, 0xEDF1F1},
    };
    // Each case makes a new edit. All of them stay in Made until TearDown frees them.
    for (const Case& c : cases) {
        TXPEdit* e = Make<TXPEdit>(10, 10, "");
        e->SetEnabled(c.Enabled);
        e->SetReadOnly(c.ReadOnly);
        TSurface s(e->Width(), e->Height(), Sentinel);
        Print(e, s);
        const int W = e->Width(), H = e->Height();
        EXPECT_EQ(Hex(s.At(0, 0)), Hex(c.Frame));
        EXPECT_EQ(Hex(s.At(W - 1, H - 1)), Hex(c.Frame));
        const RECT inside{1, 1, W - 1, H - 1};
        // Inside the 1-pixel frame, every pixel of an empty edit is the background, so no caret is
        // drawn there.
        EXPECT_EQ(s.CountOf(inside, c.Back), (W - 2) * (H - 2)) << "an empty edit is all background inside";
    }
}

TEST_F(EditWindow, DisabledTextAndSelectionColours)
{
    // HideSelection is off, so the first two of the four "W"s show as selected even without focus.
    TXPEdit* e = Make<TXPEdit>(10, 10, "WWWW");
    e->SetHideSelection(false);
    e->SetSelStart(0);
    e->SetSelLength(2);
    TSurface s(e->Width(), e->Height(), Sentinel);
    Print(e, s);
    // The text band starts 3 pixels inside the edge and stops 5 short of the bottom.
    RECT text{3, 3, e->Width() - 3, e->Height() - 5};
    EXPECT_GT(s.CountOf(text, 0xC56A31), 20) << "selected background";
    EXPECT_GT(s.CountOf(text, 0xFFFFFF), 20) << "the rest stays white";
    // Starts 10 pixels right of the middle, past the two selected characters.
    RECT rightPart{e->Width() / 2 + 10, 3, e->Width() - 3, e->Height() - 5};
    EXPECT_EQ(s.CountOf(rightPart, 0xC56A31), 0) << "the selection ends with its characters";

    e->SetEnabled(false);
    // Disabled with HideSelection on: no selection colour may appear.
    e->SetHideSelection(true);
    TSurface d(e->Width(), e->Height(), Sentinel);
    Print(e, d);
    EXPECT_GT(d.CountOf(text, 0xBFC3C4), 5) << "disabled text in the frame colour";
    EXPECT_EQ(d.CountOf(text, 0xC56A31), 0);
}

TEST_F(EditWindow, ClassicUsesTheWindowEdgeAndSystemColours)
{
    UseLook(Classic);
    TXPEdit* e = Make<TXPEdit>(10, 10, "");
    // Classic draws no frame of its own. WS_EX_CLIENTEDGE supplies the edge, so the client area
    // starts 2 pixels in.
    EXPECT_EQ(e->OuterBorder(), 0);
    EXPECT_EQ(e->InnerBorder(), 1);
    EXPECT_TRUE(GetWindowLongA(e->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    TSurface s(e->Width(), e->Height(), Sentinel);
    Print(e, s);
    const int W = e->Width(), H = e->Height();
    const RECT client{2, 2, W - 2, H - 2};
    EXPECT_EQ(s.CountOf(client, GetSysColor(COLOR_WINDOW)), (W - 4) * (H - 4));
}

TEST_F(EditWindow, ThemedTakesTheThemeFill)
{
    UseLook(Themed);
    TXPEdit* e = Make<TXPEdit>(10, 10, "");
    // The enabled, writable fill from the theme is the colour expected at the edit's centre.
    TColor fill = XPWindowColor, text = 0;
    GetThemedEditColors(true, false, fill, text);
    TSurface s(e->Width(), e->Height(), Sentinel);
    Print(e, s);
    EXPECT_EQ(Hex(s.At(e->Width() / 2, e->Height() / 2)), Hex(static_cast<COLORREF>(ColorToRGB(fill))));
    EXPECT_EQ(s.CountOf(RECT{0, 0, e->Width(), e->Height()}, Sentinel), 0);
}

TEST_F(EditWindow, ScrolledTextFillsTheTail)
{
    // Sixty "W"s run well past the right edge of the text area.
    TXPEdit* e = Make<TXPEdit>(10, 10, std::string(60, 'W'));
    e->SetHideSelection(false);
    e->SetSelStart(0);
    e->SetSelLength(60);
    // MoveCaretTo(0) takes the caret to the start of the text and changes the selection, so all 60
    // characters are selected again afterwards.
    e->MoveCaretTo(0);
    e->SetSelStart(0);
    e->SetSelLength(60);
    TSurface s(e->Width(), e->Height(), Sentinel);
    Print(e, s);
    // The selection runs on beyond the right edge: its background reaches the text area's end.
    TRect er;
    e->GetEditRect(er);
    // The selection continues past the edge, so the last column of the text area shows the
    // selection colour.
    EXPECT_EQ(Hex(s.At(er.right - 1, er.top + 1)), Hex(0xC56A31));
    EXPECT_EQ(s.CountOf(RECT{0, 0, e->Width(), e->Height()}, Sentinel), 0);
}

// The whole text selected and shown while all of it is in view (after Select All, or entering an
// AutoSelect edit): the last visible character is the text's last, so the tail right of the text
// goes back to the background; only the characters stand on the selection colour.
TEST_F(EditWindow, UnscrolledSelectedTextLeavesTheTailInTheBackground)
{
    // The two ways of selecting everything, each tried on its own edit.
    struct Case {
        const char* How;
        std::function<void(TXPEdit*)> SelectEverything;
    } cases[] = {
        {"Select All", [](TXPEdit* E) { E->SelectAll(); }},
        {"entered with AutoSelect", [](TXPEdit* E) { E->Perform(CM_ENTER); }},
    };
    for (const Case& c : cases) {
        TXPEdit* e = Make<TXPEdit>(10, 10, "WWWW");
        e->SetHideSelection(false);
        c.SelectEverything(e);
        ASSERT_EQ(e->GetSelLength(), 4) << c.How;
        ASSERT_EQ(e->FirstVisible(), 0) << c.How;
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, e->Font()->Handle());
        SIZE text{};
        GetTextExtentPoint32W(dc, L"WWWW", 4, &text);
        DeleteDC(dc);
        TSurface s(e->Width(), e->Height(), Sentinel);
        Print(e, s);
        TRect er;
        e->GetEditRect(er);
        // The tail needs at least one column, or the checks below would prove nothing.
        ASSERT_LT(er.left + text.cx + 2, er.right) << c.How;
        const RECT characters{er.left, er.top, er.left + text.cx, er.bottom};
        // More selection-coloured pixels than the text is wide: the colour fills the character
        // cells.
        EXPECT_GT(s.CountOf(characters, 0xC56A31), text.cx) << c.How << ": the selection colour under the text";
        // Two columns on, past any overhang of the last letter: the background to the edge.
        const RECT tail{er.left + text.cx + 2, er.top, er.right, er.bottom};
        // Every pixel of the tail must be the white background.
        EXPECT_EQ(s.CountOf(tail, 0xFFFFFF), (tail.right - tail.left) * (tail.bottom - tail.top)) << c.How;
        EXPECT_EQ(s.CountOf(tail, 0xC56A31), 0) << c.How;
    }
}

TEST_F(EditWindow, AutoSizeFollowsTheFont)
{
    TXPEdit* e = Make<TXPEdit>(10, 10, "");
    // The height is 3 pixels of borders on each side, plus the text height, plus 2.
    EXPECT_EQ(e->Height(), 2 * 3 + e->TextHeight() + 2);
    // A scalable face: the default MS Sans Serif comes in a few bitmap sizes only.
    e->Font()->SetName("Arial");
    e->Font()->SetHeight(-30);
    EXPECT_EQ(e->Height(), 2 * 3 + e->TextHeight() + 2);
    EXPECT_GT(e->TextHeight(), 30);
    e->Font()->SetHeight(-8);
    EXPECT_EQ(e->Height(), 2 * 3 + e->TextHeight() + 2) << "with AutoSize a smaller font shrinks it";
    EXPECT_LT(e->TextHeight(), 30);

    // Without AutoSize, a taller font still makes the edit grow, but a smaller one never shrinks
    // it back.
    TXPEdit* f = Make<TXPEdit>(10, 80, "");
    f->SetAutoSize(false);
    const int h0 = f->Height();
    f->Font()->SetHeight(-30);
    const int grown = 2 * 3 + f->TextHeight() + 2;
    EXPECT_EQ(f->Height(), grown) << "a taller font makes it grow";
    f->Font()->SetHeight(-8);
    EXPECT_EQ(f->Height(), grown) << "a smaller one leaves the height";
    EXPECT_GT(grown, h0);
}

TEST_F(EditWindow, TransparentEditShowsItsParentAndItsHookGoes)
{
    // This parent is built by hand because the edit has to be its child, not a child of the host
    // window.
    auto* parent = TWinControl::CreateParentedAs<TMarkedParent>(Window);
    Made.push_back(parent);
    parent->SetBounds(0, 0, 200, 60);
    parent->HandleNeeded();
    ShowWindow(parent->Handle(), SW_SHOWNA);
    TXPEdit* e = TXPEdit::Create(parent);
    e->SetParent(parent);
    e->SetBounds(10, 4, 120, 21);
    e->SetText("see through");
    // There is no hook until some edit turns transparent.
    EXPECT_EQ(TransparentEditHook(), nullptr);
    e->SetTransparent(true);
    e->SetDoubleBuffered(true);
    EXPECT_NE(TransparentEditHook(), nullptr);
    EXPECT_EQ(TransparentEditCount(), 1);
    EXPECT_TRUE(GetWindowLongA(e->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);

    TSurface s(e->Width(), e->Height(), Sentinel);
    Print(e, s);
    // The edit sits 4 pixels down, inside the parent's 12-pixel green band, so its top-left shows
    // green and its bottom-right shows red.
    EXPECT_EQ(Hex(s.At(0, 0)), Hex(RGB(0, 150, 0))) << "the parent's mark, no frame";
    EXPECT_EQ(Hex(s.At(e->Width() - 1, e->Height() - 1)), Hex(RGB(200, 0, 0)));
    EXPECT_EQ(s.CountOf(RECT{0, 0, e->Width(), e->Height()}, XPEditFrame), 0);
    // More than ten black pixels show that the text itself is drawn.
    EXPECT_GT(s.CountOf(RECT{0, 0, e->Width(), e->Height()}, 0), 10) << "the text is drawn";

    // Neighbours' messages reach the hook without harm.
    SendMessageA(parent->Handle(), WM_SIZE, 0, MAKELPARAM(200, 60));
    // Turning transparency off removes the hook when no other transparent edit is left, and
    // turning it on brings the hook back.
    e->SetTransparent(false);
    EXPECT_EQ(TransparentEditHook(), nullptr);
    e->SetTransparent(true);
    EXPECT_NE(TransparentEditHook(), nullptr);
    // Freeing the last transparent edit takes the hook with it.
    e->Free();
    EXPECT_EQ(TransparentEditHook(), nullptr) << "a freed edit leaves the list";
    EXPECT_EQ(TransparentEditCount(), 0);
}

TEST_F(EditWindow, UnloadRemovesTheHook)
{
    // An edit with no parent and no window is enough to install the hook.
    TXPEdit* e = TXPEdit::Create(nullptr);
    e->SetTransparent(true);
    ASSERT_NE(TransparentEditHook(), nullptr);
    // The library goes while an edit is still transparent (the host unloads it).
    FreeEditResources();
    EXPECT_EQ(TransparentEditHook(), nullptr);
    EXPECT_FALSE(EditResourcesExist());
    EXPECT_EQ(GetEllipsisGlyph(), nullptr);
    e->Free();
    InitEditResources();
    EXPECT_NE(GetEllipsisGlyph(), nullptr);
}

// ---- Forms ---------------------------------------------------------------------------------

TEST_F(EditWindow, ReadFromAForm)
{
    auto* root = TWinControl::CreateParentedAs<TWinControl>(Window);
    Made.push_back(root);
    // The form sets the parent-side properties, the text, the limits and the number type in one
    // read.
    ReadComponentText("object Root: TWinControl\n"
                      "  object Edit1: TXPEdit\n"
                      "    Left = 8\n"
                      "    Text = 'from form'\n"
                      "    HotTrack = True\n"
                      "    Transparent = True\n"
                      "    Cursor = crHandPoint\n"
                      "    MaxLength = 5\n"
                      "    NumberType = ntSignedInt\n"
                      "  end\n"
                      "end\n",
                      root);
    auto* e = dynamic_cast<TXPEdit*>(root->FindComponent("Edit1"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetText(), "from form");
    EXPECT_TRUE(e->HotTrack());
    EXPECT_TRUE(e->Transparent());
    EXPECT_EQ(e->Cursor(), crHandPoint);
    EXPECT_EQ(e->MaxLength(), 5);
    EXPECT_EQ(e->NumberType(), ntSignedInt);
    // Text read from a form counts as set by code, so it cannot be undone.
    EXPECT_FALSE(e->CanUndo()) << "a form's text cannot be undone";
    // Switching transparency off before TearDown drops the hook, as shown in the transparency test
    // above.
    e->SetTransparent(false);
}

// ---- Context menu --------------------------------------------------------------------------

TEST_F(EditWindow, ContextMenuStatesAndCommands)
{
    TXPEdit* e = Make<TXPEdit>(10, 10, "ab cd");
    std::vector<std::pair<std::string, bool>> shown;
    std::string choose;
    // Records each shown item's caption and enabled state in shown, and picks the item whose
    // caption is in choose.
    TrackPopupsChoosing(shown, choose);
    choose = "Select &All";
    SendMessageA(e->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e->Handle()), MAKELPARAM(20, 20));
    ASSERT_EQ(shown.size(), 8u);
    const char* captions[] = {"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(shown[i].first, captions[i]);
    // With nothing selected, Cut, Copy and Delete are disabled. Choosing Select All selects all 5
    // characters.
    EXPECT_FALSE(shown[0].second) << "nothing to undo after SetText";
    EXPECT_FALSE(shown[2].second);
    EXPECT_FALSE(shown[3].second);
    EXPECT_FALSE(shown[5].second);
    EXPECT_TRUE(shown[7].second);
    EXPECT_EQ(e->GetSelLength(), 5) << "Select All ran on this edit";

    choose = "&Delete";
    // Read-only with everything selected: Cut stays enabled because it copies, and Select All is
    // disabled. Choosing Delete leaves the text unchanged.
    e->SetReadOnly(true);
    SendMessageA(e->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e->Handle()), MAKELPARAM(20, 20));
    EXPECT_TRUE(shown[2].second) << "Cut copies in a read-only edit";
    EXPECT_FALSE(shown[7].second) << "all is selected already";
    EXPECT_EQ(e->GetText(), "ab cd") << "read-only: Delete does nothing";
    e->SetReadOnly(false);
    // Writable again, Delete clears the text. Undo is then enabled and brings back "ab cd".
    SendMessageA(e->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e->Handle()), MAKELPARAM(20, 20));
    EXPECT_EQ(e->GetText(), "");
    choose = "&Undo";
    SendMessageA(e->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e->Handle()), MAKELPARAM(20, 20));
    EXPECT_TRUE(shown[0].second);
    EXPECT_EQ(e->GetText(), "ab cd");

    // An edit with a menu of its own shows that one.
    TPopupMenu* own = TPopupMenu::Create(nullptr);
    TMenuItem* item = TMenuItem::Create(nullptr);
    item->SetCaption("Own");
    own->Items()->Add(item);
    e->SetPopupMenu(own);
    choose = "";
    SendMessageA(e->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e->Handle()), MAKELPARAM(20, 20));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Own");
    // Freeing that menu clears the edit's reference to it. The tracker is then reset for later
    // tests.
    own->Free();
    EXPECT_EQ(e->PopupMenu(), nullptr);
    SetPopupTracker(nullptr);
}

TEST_F(EditWindow, PasteStopsAtTheClipboardBlock)
{
    TXPEdit* e = Make<TXPEdit>(10, 10, "");
    // A block of three characters with no terminating zero, right before a page that cannot
    // be read: reading on would fault.
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    // Two committed pages. The second is made unreadable, so any read past the first page faults.
    auto* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * si.dwPageSize, MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old;
    VirtualProtect(pages + si.dwPageSize, si.dwPageSize, PAGE_NOACCESS, &old);
    // The three characters end exactly at the last readable byte.
    auto* block = reinterpret_cast<wchar_t*>(pages + si.dwPageSize - 3 * sizeof(wchar_t));
    block[0] = L'x';
    block[1] = L'y';
    block[2] = L'z';
    EXPECT_EQ(WideTextOfBlock(block, 3 * sizeof(wchar_t)), L"xyz");
    // 5 bytes hold 2 whole characters. The leftover byte is ignored and never read as part of a
    // third.
    EXPECT_EQ(WideTextOfBlock(block, 5), L"xy") << "an odd byte is no character";
    block[1] = 0;
    // A zero character ends the text before the block's size does.
    EXPECT_EQ(WideTextOfBlock(block, 3 * sizeof(wchar_t)), L"x");
    VirtualFree(pages, 0, MEM_RELEASE);

    // A clipboard held open elsewhere: nothing happens.
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(other));
    e->SetText("");
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    e->PasteClipboardText();
    CloseClipboard();
    DestroyWindow(other);
    EXPECT_EQ(e->GetText(), "");
    EXPECT_EQ(changes, 0);
}

// ---- Button edit ---------------------------------------------------------------------------

TEST_F(EditWindow, ButtonEditLayoutPerLook)
{
    // In every look the edit is 145 wide. The 19-pixel button sits at the right inside the outer
    // border, and the text area ends one pixel left of it. Hiding the button widens the text area
    // to the inner border, lowers the required width by 19 and empties the buttons rectangle.
    for (Look L : {Classic, XPColors, Themed}) {
        UseLook(L);
        TTestButtonEdit* b = Make<TTestButtonEdit>(10, 10, "text");
        EXPECT_EQ(b->Width(), 145) << LookNames[L];
        EXPECT_EQ(b->Button()->Width(), 19) << LookNames[L];
        EXPECT_EQ(b->Button()->Left() + 19, b->ClientWidth() - b->OuterBorder()) << LookNames[L];
        EXPECT_EQ(b->Button()->Top(), b->OuterBorder());
        TRect er;
        b->GetEditRect(er);
        EXPECT_EQ(er.right, b->Button()->Left() - 1) << LookNames[L];
        TRect br;
        b->GetButtonsRect(br);
        EXPECT_EQ(br.left, b->Button()->Left());
        const int withButton = b->GetRequiredWidth();
        b->SetShowButton(false);
        b->GetEditRect(er);
        EXPECT_EQ(er.right, b->ClientWidth() - b->OuterBorder() - b->InnerBorder()) << LookNames[L];
        EXPECT_EQ(withButton - b->GetRequiredWidth(), 19);
        b->GetButtonsRect(br);
        EXPECT_TRUE(IsRectEmpty(&br));
    }
}

TEST_F(EditWindow, CtrlEnterClicksTheButton)
{
    // Ctrl+Enter runs ButtonAction while no OnButtonClick is assigned. Once a handler is assigned,
    // the handler runs instead.
    TTestButtonEdit* b = Make<TTestButtonEdit>(10, 10, "");
    WORD key = VK_RETURN;
    b->Press(key, TShiftState{ssCtrl});
    EXPECT_EQ(b->Actions, 1);
    int clicks = 0;
    b->OnButtonClick = [&](TObject*) { ++clicks; };
    b->Press(key, TShiftState{ssCtrl});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->Actions, 1) << "an assigned OnButtonClick replaces the action";
    // Plain Enter and Ctrl+Shift+Enter click nothing, and neither does Ctrl+Enter once the button
    // is hidden.
    b->Press(key, TShiftState{});
    b->Press(key, TShiftState{ssCtrl, ssShift});
    EXPECT_EQ(clicks, 1) << "plain Enter is left to the dialog";
    b->SetShowButton(false);
    b->Press(key, TShiftState{ssCtrl});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EditWindow, TransparentButtonVisibility)
{
    // A button of an opaque edit shows whenever ShowButton is set. A button of a transparent edit
    // shows only while the mouse is over the edit and ShowButton is set.
    TTestButtonEdit* b = Make<TTestButtonEdit>(10, 10, "");
    struct Case {
        bool Transparent, Show, Hover;
        bool Visible;
    } cases[] = {
        {false, true, false, true}, {false, false, false, false}, {true, true, false, false},
        {true, true, true, true},   {true, false, true, false},
    };
    for (const Case& c : cases) {
        b->SetTransparent(c.Transparent);
        b->SetShowButton(c.Show);
        // Mouse enter and leave stand for hovering, and UpdateButtons applies the result to the
        // button.
        b->Perform(c.Hover ? CM_MOUSEENTER : CM_MOUSELEAVE);
        b->UpdateButtons();
        EXPECT_EQ(b->Button()->Visible(), c.Visible)
            << "transparent " << c.Transparent << " show " << c.Show << " hover " << c.Hover;
    }
}

TEST_F(EditWindow, DisabledEditDrawsTheRightGlyphHalf)
{
    TTestButtonEdit* b = Make<TTestButtonEdit>(10, 10, "");
    // Colours taken from the two halves of the ellipsis glyph.
    const COLORREF enabledDots = RGB(0x3C, 0x41, 0x49), disabledDots = RGB(0xA9, 0xAD, 0xB4);
    TSurface on(b->Width(), b->Height(), Sentinel);
    Print(b, on);
    const RECT button{b->Button()->Left(), 0, b->Width(), b->Height()};
    EXPECT_GT(on.CountOf(button, enabledDots), 0);
    EXPECT_EQ(on.CountOf(button, disabledDots), 0);
    b->SetEnabled(false);
    EXPECT_FALSE(b->Button()->Enabled());
    // A disabled edit disables its button and gives it draw state 4, and the printed button then
    // shows only the disabled dots.
    EXPECT_EQ(b->Button()->GetButtonDrawState(), 4);
    TSurface off(b->Width(), b->Height(), Sentinel);
    Print(b, off);
    EXPECT_GT(off.CountOf(button, disabledDots), 0);
    EXPECT_EQ(off.CountOf(button, enabledDots), 0);
}

TEST_F(EditWindow, SimilarColoursOfGreys)
{
    // A grey against a red of the same lightness: the grey's hue counts as 0 (red), so only
    // saturation decides.
    EXPECT_FALSE(TXPCustomButtonEdit::SimilarColours(RGB(128, 128, 128), RGB(200, 60, 60)));
    EXPECT_TRUE(TXPCustomButtonEdit::SimilarColours(RGB(128, 128, 128), RGB(130, 126, 126)));
    EXPECT_TRUE(TXPCustomButtonEdit::SimilarColours(RGB(2, 2, 2), RGB(4, 0, 6)));
    EXPECT_TRUE(TXPCustomButtonEdit::SimilarColours(RGB(250, 250, 250), RGB(255, 245, 250)));
    // The hue distance is not circular: hue 0 and hue 250 are far apart.
    EXPECT_FALSE(TXPCustomButtonEdit::SimilarColours(RGB(200, 40, 40), RGB(200, 40, 64)));
}

// The lightness (0 to 255) of the darkest pixel of Rect in S.
int Darkest(const TSurface& S, const RECT& Rect)
{
    // Starts at the lightest possible value and keeps the lowest lightness found.
    int darkest = 255;
    for (int y = Rect.top; y < Rect.bottom; ++y)
        for (int x = Rect.left; x < Rect.right; ++x) {
            uint8_t h = 0, sat = 0, l = 0;
            RGBToHSL(static_cast<TColor>(S.At(x, y)), h, sat, l);
            darkest = std::min<int>(darkest, l);
        }
    return darkest;
}

// In the themed look the button's face is the theme's drop-down element with the theme's own
// arrow wiped out, 2 pixels in from the button's edges, before the edit's glyph is drawn: with no
// glyph, nothing there is nearer the arrow's darkest colour than the face's. The element as the
// theme draws it has its arrow there.
TEST_F(EditWindow, ThemedButtonFaceHasTheThemesArrowWipedOut)
{
    UseLook(Themed);
    struct Case {
        const char* State;
        bool Enabled;
        int DrawState, ThemeState;
    } cases[] = {
        {"normal", true, 1, CBXS_NORMAL},
        {"disabled", false, 4, CBXS_DISABLED},
    };
    for (const Case& c : cases) {
        TBareButtonEdit* b = Make<TBareButtonEdit>(10, 10, "");
        b->SetEnabled(c.Enabled);
        ASSERT_EQ(b->Button()->GetButtonDrawState(), c.DrawState) << c.State;
        const int w = b->Button()->Width(), h = b->Button()->Height();
        // The theme's element is drawn raw on white to find its own arrow.
        TSurface raw(w, h, RGB(255, 255, 255));
        ASSERT_TRUE(ThemeServices()->DrawBackground(L"COMBOBOX", raw.DC(), CP_DROPDOWNBUTTON, c.ThemeState,
                                                    TRect{0, 0, w, h}))
            << c.State;
        // The darkest pixel 2 pixels in from the edges is taken as the arrow, and the pixel at (2,
        // 2) as the face.
        const int arrow = Darkest(raw, RECT{2, 2, w - 2, h - 2});
        uint8_t hue = 0, sat = 0, face = 0;
        RGBToHSL(static_cast<TColor>(raw.At(2, 2)), hue, sat, face);
        // The arrow must be at least 30 darker than the face, or the test below could not tell
        // them apart.
        ASSERT_LT(arrow + 30, face) << c.State << ": the theme's arrow";

        TSurface s(b->Width(), b->Height(), Sentinel);
        Print(b, s);
        const int left = b->Button()->Left(), top = b->Button()->Top();
        // The button's darkest pixel must lie nearer the face than the arrow. For example, with an
        // arrow of 40 and a face of 200, it has to exceed 120.
        EXPECT_GT(2 * Darkest(s, RECT{left + 2, top + 2, left + w - 2, top + h - 2}), arrow + face) << c.State;
    }
}

// ---- Pictures ------------------------------------------------------------------------------

TEST_F(EditWindow, PicturesOfEveryLook)
{
    // For each look, six edits are printed onto one surface in the dialog colour and written as a
    // PNG to the picture folder.
    const std::string folder = PictureFolder();
    for (Look L : {Classic, XPColors, Themed}) {
        UseLook(L);
        TXPEdit* enabled = Make<TXPEdit>(10, 10, "Enabled edit");
        TXPEdit* disabled = Make<TXPEdit>(10, 40, "Disabled edit");
        disabled->SetEnabled(false);
        TXPEdit* readOnly = Make<TXPEdit>(10, 70, "Read-only edit");
        readOnly->SetReadOnly(true);
        TXPEdit* selected = Make<TXPEdit>(10, 100, "With a selection");
        selected->SetHideSelection(false);
        selected->SetSelStart(5);
        selected->SetSelLength(6);
        TTestButtonEdit* button = Make<TTestButtonEdit>(10, 130, "Button edit");
        TTestButtonEdit* buttonOff = Make<TTestButtonEdit>(10, 160, "Disabled button edit");
        buttonOff->SetEnabled(false);
        TSurface s(170, 195, RGB(236, 233, 216));
        for (TWinControl* c : std::vector<TWinControl*>{enabled, disabled, readOnly, selected, button, buttonOff})
            Print(c, s, c->Left(), c->Top());
        const std::string path = folder + "\\edits-" + LookNames[L] + ".png";
        EXPECT_TRUE(WritePng(s, path)) << path;
        EXPECT_EQ(s.CountOf(RECT{10, 10, 131, 31}, Sentinel), 0);
    }
}

} // namespace

namespace {

// Keys through the system's input queue, into an active window: Shift as the keyboard holds it.
class EditKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseLook(XPColors);
        // The window is visible and brought to the front, so keys sent through the input queue
        // reach the focused edit.
        Window = CreateWindowExA(0, "STATIC", "keys", WS_POPUP | WS_VISIBLE, 60, 60, 300, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(Window, nullptr);
        SetForegroundWindow(Window);
        Edit = TWinControl::CreateParentedAs<TXPEdit>(Window);
        Edit->SetBounds(10, 10, 200, 21);
        Edit->HandleNeeded();
        ShowWindow(Edit->Handle(), SW_SHOW);
        Edit->SetText("abcdef");
        SetFocus(Edit->Handle());
        // Pending messages are delivered before a test starts.
        Pump();
    }
    void TearDown() override
    {
        Edit->Free();
        DestroyWindow(Window);
        SetXPLookEnvironment(nullptr);
        SetThemeSeam(thFollowSystem);
    }
    static void Pump() { input::Pump(input::TDelivery::Raw); }
    // One stroke at a time, each delivered before the next: the edit asks the keyboard's
    // present state of Shift, as a user's keys leave it.
    static void Keys(std::initializer_list<std::pair<WORD, bool>> Strokes)
    {
        input::Keys(Strokes, input::TDelivery::Raw);
    }
    // Press and release, each delivered before the next.
    static void Tap(WORD Vk) { Keys({{Vk, false}, {Vk, true}}); }
    HWND Window = nullptr;
    TXPEdit* Edit = nullptr;
};

TEST_F(EditKeyboard, ShiftSelectionAndClipboardKeys)
{
    ASSERT_EQ(GetFocus(), Edit->Handle());
    Tap(VK_END);
    EXPECT_EQ(Edit->CaretPos(), 6);
    POINT caret{};
    GetCaretPos(&caret);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, Edit->Font()->Handle());
    SIZE all{};
    GetTextExtentPoint32W(dc, L"abcdef", 6, &all);
    DeleteDC(dc);
    // The caret stands after the 6 characters, 3 pixels in from the left and 3 down.
    EXPECT_EQ(caret.x, all.cx + 3) << "after the text, past the two frames";
    EXPECT_EQ(caret.y, 3);

    // Two Shift+Left presses select "ef", which is 4 to 6.
    Keys({{VK_SHIFT, false}, {VK_LEFT, false}, {VK_LEFT, true}, {VK_LEFT, false}, {VK_LEFT, true}, {VK_SHIFT, true}});
    EXPECT_EQ(Edit->GetSelStart(), 4);
    EXPECT_EQ(Edit->GetSelLength(), 2);
    // Ctrl+C copies "ef" and Home collapses the selection. Ctrl+V at 0 then gives "efabcdef" with
    // the caret at 2.
    Keys({{VK_CONTROL, false}, {'C', false}, {'C', true}, {VK_CONTROL, true}});
    Tap(VK_HOME);
    EXPECT_EQ(Edit->GetSelLength(), 0);
    Keys({{VK_CONTROL, false}, {'V', false}, {'V', true}, {VK_CONTROL, true}});
    EXPECT_EQ(Edit->GetText(), "efabcdef");
    EXPECT_EQ(Edit->CaretPos(), 2);
    // Shift+Home selects the pasted "ef", and Ctrl+X removes it again.
    Keys({{VK_SHIFT, false}, {VK_HOME, false}, {VK_HOME, true}, {VK_SHIFT, true}});
    Keys({{VK_CONTROL, false}, {'X', false}, {'X', true}, {VK_CONTROL, true}});
    EXPECT_EQ(Edit->GetText(), "abcdef");
    Tap(VK_END);
    // Shift+Insert pastes "ef", which is still on the clipboard, at the end.
    Keys({{VK_SHIFT, false}, {VK_INSERT, false}, {VK_INSERT, true}, {VK_SHIFT, true}});
    EXPECT_EQ(Edit->GetText(), "abcdefef");
    // Shift+Backspace at the end deletes one character and leaves no selection behind.
    Keys({{VK_SHIFT, false}, {VK_BACK, false}, {VK_BACK, true}, {VK_SHIFT, true}});
    EXPECT_EQ(Edit->GetText(), "abcdefe");
    EXPECT_EQ(Edit->GetSelLength(), 0);
    EXPECT_LE(Edit->Engine().SelAnchor(), 7);
}

TEST_F(EditKeyboard, InputMethodResultArrivesAsOneWideText)
{
    // Systems without an input context skip this test.
    HIMC imc = ImmGetContext(Edit->Handle());
    if (!imc)
        GTEST_SKIP() << "no input context on this system";
    // Selecting all first makes the result replace "abcdef".
    Edit->SelectAll();
    const wchar_t result[] = L"\u65e5\u672c";
    // The byte length leaves out the terminating zero.
    ImmSetCompositionStringW(imc, SCS_SETSTR, const_cast<wchar_t*>(result), sizeof result - sizeof(wchar_t), nullptr,
                             0);
    ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ImmReleaseContext(Edit->Handle(), imc);
    Pump();
    // The completed composition arrives as one wide text.
    EXPECT_EQ(Edit->RawText(), std::wstring(result));
    EXPECT_EQ(Edit->Engine().IMEResultBytes(), 0);
    Tap('Q');
    EXPECT_EQ(Edit->RawText(), std::wstring(result) + L"q") << "later keys are typed again";
}

// Backspace with the caret at the left edge of a scrolled text deletes the character before it
// and scrolls back: as much text as fits stands left of the caret again.
TEST_F(EditKeyboard, BackspaceAtTheLeftEdgeScrollsBack)
{
    // One hundred "x"s, measured with the edit's font to find k, the number of whole characters
    // that fit.
    Edit->SetTextW(std::wstring(100, L'x'));
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, Edit->Font()->Handle());
    SIZE x{};
    GetTextExtentPoint32W(dc, L"x", 1, &x);
    DeleteDC(dc);
    ASSERT_GT(x.cx, 0);
    // The text area: the client less the two frames (3 pixels) a side, no overhang.
    const int k = (Edit->ClientWidth() - 6) / x.cx; // whole characters that fit
    // Fewer than 99 / 2 characters fit, so there is room to scroll back a full area's width.
    ASSERT_LT(2 * k, 99);
    Tap(VK_END);
    // At the end, the last k characters are in view.
    EXPECT_EQ(Edit->FirstVisible(), 100 - k) << "the caret at the right edge";
    for (int i = 0; i < k; ++i)
        Tap(VK_LEFT);
    ASSERT_EQ(Edit->CaretPos(), 100 - k);
    ASSERT_EQ(Edit->FirstVisible(), 100 - k) << "the caret at the left edge, nothing scrolled";
    // Backspace at the left edge deletes one character and scrolls back a full area's width. For
    // example, with k 30, the caret goes from 70 to 69 and the first visible character from 70 to
    // 39.
    Tap(VK_BACK);
    EXPECT_EQ(Edit->RawText().size(), 99u);
    EXPECT_EQ(Edit->CaretPos(), 99 - k);
    EXPECT_EQ(Edit->FirstVisible(), 99 - 2 * k) << "scrolled back: k characters left of the caret";
    POINT caret{};
    GetCaretPos(&caret);
    // The caret stands after k characters plus the 3-pixel frame.
    EXPECT_EQ(caret.x, k * x.cx + 3);
}

// Two edits on a form in front: entering one with Tab (or Shift+Tab) selects all its text; a
// click into it places the caret and selects nothing.
class EditKeyboardOnAForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseLook(XPColors);
        Form = TForm::CreateNew(nullptr);
        // No border, so the edits sit at the form's client origin.
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(60, 60, 300, 100);
        const char* texts[] = {"first", "second"};
        for (int i = 0; i < 2; ++i) {
            Edits[i] = TXPEdit::Create(Form);
            Edits[i]->SetParent(Form);
            Edits[i]->SetBounds(10, 10 + 40 * i, 200, 21);
            Edits[i]->SetText(texts[i]);
        }
        Form->Show();
        SetForegroundWindow(Form->Handle());
        // The first edit holds focus before any key is sent.
        Edits[0]->SetFocus();
        input::Pump();
    }
    void TearDown() override
    {
        Form->Free();
        SetXPLookEnvironment(nullptr);
        SetThemeSeam(thFollowSystem);
    }
    TForm* Form = nullptr;
    TXPEdit* Edits[2] = {nullptr, nullptr};
};

TEST_F(EditKeyboardOnAForm, TabSelectsAllAndAClickDoesNot)
{
    ASSERT_EQ(GetFocus(), Edits[0]->Handle());
    // Both carets are moved inside first, so a select-all on entry is clearly visible.
    Edits[0]->MoveCaretTo(2);
    Edits[1]->MoveCaretTo(3);
    // Tab moves focus to the second edit, which selects all 6 of its characters.
    input::Tap(VK_TAB);
    ASSERT_EQ(GetFocus(), Edits[1]->Handle());
    EXPECT_EQ(Edits[1]->GetSelStart(), 0);
    EXPECT_EQ(Edits[1]->GetSelLength(), 6);
    // Shift+Tab returns to the first edit and selects its 5 characters.
    input::Keys({{VK_SHIFT, false}, {VK_TAB, false}, {VK_TAB, true}, {VK_SHIFT, true}});
    ASSERT_EQ(GetFocus(), Edits[0]->Handle());
    EXPECT_EQ(Edits[0]->GetSelStart(), 0);
    EXPECT_EQ(Edits[0]->GetSelLength(), 5);
    // A click past the end of "second": the caret goes there, nothing is selected.
    input::ClickAt(Edits[1]->Handle(), 150, 10);
    ASSERT_EQ(GetFocus(), Edits[1]->Handle());
    EXPECT_EQ(Edits[1]->GetSelLength(), 0);
    EXPECT_EQ(Edits[1]->CaretPos(), 6);
}

} // namespace
