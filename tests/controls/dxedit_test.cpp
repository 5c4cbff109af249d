// The wide-text edit on the in-place edit base: the classic frame and window background whatever
// the look, the window styles per border style, 3-D and transparency, no number filter, the
// change notification's order, the modified answer, keys the base consumed, the context menu
// (made at start-up, its commands and states), wide editing text, hot tracking, the refresh of a
// transparent edit, overhanging characters, the required width, and the cell drawing while no
// editor is active.
#include <gtest/gtest.h>

#include "ControlWindows.h"
#include "InputQueue.h"
#include "MenuChoice.h"
#include "SysText.h"
#include "XPEdits2.h"
#include "xpdxEdit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The protected handling reachable from the tests.
class TProbeDXEdit : public TXPDXEdit {
    PW_DECLARE_CLASS(TProbeDXEdit, TXPDXEdit)

public:
    static TProbeDXEdit* Create(TComponent* AOwner) { return Construct<TProbeDXEdit>(AOwner); }
    char Press(char Key)
    {
        KeyPress(Key);
        return Key;
    }
    void PaintInto(HDC DC) { PaintWindow(DC); }
};
PW_BEGIN_CLASS(TProbeDXEdit, TXPDXEdit)
PW_END_CLASS()

class DXEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = ctl::NewForm(200, 80);
        Edit = TProbeDXEdit::Create(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 150, 22);
    }
    void TearDown() override
    {
        Form->Free();
        ctl::FollowSystemLook();
    }
    TForm* Form = nullptr;
    TProbeDXEdit* Edit = nullptr;
};

COLORREF SysRGB(int Index)
{
    return GetSysColor(Index);
}

TEST_F(DXEdit, ClassicFrameAndWindowBackgroundInEveryLook)
{
    for (TXPLookMode look : {xlmThemed, xlmXPColors, xlmClassic}) {
        SCOPED_TRACE(ctl::LookName(look));
        ctl::ForceLook(look);
        Edit->SetTextW(L"");
        Edit->HandleNeeded();
        EXPECT_EQ(Edit->OuterBorder(), 0);
        EXPECT_EQ(Edit->InnerBorder(), 1);
        TRect r;
        Edit->GetEditRect(r);
        // One pixel of inner border on every side, the bottom pixels not taken.
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(r.top, 1);
        EXPECT_EQ(r.right, Edit->ClientWidth() - 1);
        EXPECT_EQ(r.bottom, Edit->ClientHeight() - 1);
        TSurface s(Edit->ClientWidth(), Edit->ClientHeight());
        Edit->PaintInto(s.DC());
        GdiFlush();
        const COLORREF window = SysRGB(COLOR_WINDOW);
        for (POINT p : {POINT{0, 0}, POINT{Edit->ClientWidth() - 1, Edit->ClientHeight() - 1},
                        POINT{Edit->ClientWidth() / 2, Edit->ClientHeight() / 2}, POINT{3, Edit->ClientHeight() - 1}})
            EXPECT_EQ(GetPixel(s.DC(), p.x, p.y), window) << p.x << "," << p.y;
    }
}

TEST_F(DXEdit, WindowStylesByBorderCtl3DAndTransparency)
{
    struct Case {
        TBorderStyle Border;
        bool Ctl3D;
        bool Transparent;
        bool Border1;
        bool ClientEdge;
        bool TransparentStyle;
    } cases[] = {
        {bsNone, true, false, false, false, false},
        {bsSingle, true, false, true, true, false},
        {bsSingle, false, false, true, false, false},
        {bsSingle, true, true, false, false, true},
        {bsNone, false, true, false, false, true},
    };
    EXPECT_EQ(Edit->BorderStyle(), bsNone);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Border) + " ctl3d " + std::to_string(c.Ctl3D) + " transparent " +
                     std::to_string(c.Transparent));
        Edit->SetCtl3D(c.Ctl3D);
        Edit->SetBorderStyle(c.Border);
        Edit->SetTransparent(c.Transparent);
        Edit->RecreateWnd();
        Edit->HandleNeeded();
        const LONG style = GetWindowLongA(Edit->Handle(), GWL_STYLE);
        const LONG ex = GetWindowLongA(Edit->Handle(), GWL_EXSTYLE);
        EXPECT_EQ((style & WS_BORDER) != 0, c.Border1);
        EXPECT_EQ((ex & WS_EX_CLIENTEDGE) != 0, c.ClientEdge);
        EXPECT_EQ((ex & WS_EX_TRANSPARENT) != 0, c.TransparentStyle);
    }
}

TEST_F(DXEdit, TypedCharactersAreNeverFilteredAsNumbers)
{
    for (char c : std::string("ab1.5-x,Z"))
        Edit->Press(c);
    EXPECT_EQ(Edit->GetTextW(), L"ab1.5-x,Z");
    EXPECT_EQ(Edit->Engine().NumberType(), ntNone);
}

TEST_F(DXEdit, ChangeFiresTheEditsOnChangeThenTheBasesEvent)
{
    std::vector<std::string> order;
    Edit->OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        EXPECT_TRUE(Edit->EditModified());
        order.push_back("edit");
    };
    Edit->OnEditChange = [&](TObject*) { order.push_back("base"); };
    Edit->SetTextW(L"one");
    EXPECT_EQ(order, (std::vector<std::string>{"edit", "base"}));
    // Suppressed changes notify nobody.
    order.clear();
    ++Edit->Engine().SuppressChange();
    Edit->SetTextW(L"two");
    --Edit->Engine().SuppressChange();
    EXPECT_TRUE(order.empty());
    // Loaded: undo reset, the changed flag off.
    Edit->Loaded();
    EXPECT_FALSE(Edit->EditModified());
    EXPECT_FALSE(Edit->CanUndo());
}

TEST_F(DXEdit, ModifiedAnswersWhetherThereIsText)
{
    EXPECT_FALSE(Edit->GetModified());
    Edit->SetTextW(L"x");
    EXPECT_TRUE(Edit->GetModified());
    Edit->SetModified(false);  // the edit's own flag: the answer stays
    EXPECT_TRUE(Edit->GetModified());
    Edit->Loaded();
    EXPECT_TRUE(Edit->GetModified());
    Edit->SetTextW(L"");
    EXPECT_FALSE(Edit->GetModified());
}

// The base consumes Esc always, and printable characters and Tab while its can-edit check
// refuses them; the edit must then leave the character alone, also a pending input-method count.
TEST_F(DXEdit, KeysTheBaseConsumedAreSkipped)
{
    Edit->SetTextW(L"ab");
    Edit->Engine().SetIMEResult(4, L"\u4e2d\u6587");
    EXPECT_EQ(Edit->Press(27), 0);
    EXPECT_EQ(Edit->Engine().IMEResultBytes(), 4);
    Edit->SetReadOnly(true);
    for (char c : {'q', '\t', ' '}) {
        EXPECT_EQ(Edit->Press(c), 0) << int(c);
        EXPECT_EQ(Edit->Engine().IMEResultBytes(), 4);
    }
    EXPECT_EQ(Edit->GetTextW(), L"ab");
    // Accepted again: the two wide characters count off the result, then it is inserted.
    Edit->SetReadOnly(false);
    Edit->Engine().SetIMEResult(2, L"\u4e2d");
    Edit->Engine().DoMoveCaretTo(2);
    Edit->Press('?');
    EXPECT_EQ(Edit->GetTextW(), L"ab\u4e2d");
}

// The menu is there from the library's start-up, before any edit shows it; an edit made while it
// is missing makes it.
TEST_F(DXEdit, MenuIsMadeAtStartUpAndByANewEdit)
{
    ASSERT_NE(DXEditMenu(), nullptr) << "made by the unit's start-up";
    FreeDXEditMenu();
    ASSERT_EQ(DXEditMenu(), nullptr);
    UnitxpdxEdit.Initialization();
    EXPECT_NE(DXEditMenu(), nullptr);
    FreeDXEditMenu();
    TXPDXEdit* other = TXPDXEdit::Create(Form);
    EXPECT_NE(DXEditMenu(), nullptr);
    other->Free();
}

// A subclass's narrower paste: the menu's Paste does not go through it (it pastes the clipboard's
// text itself, as the keys do).
class TNarrowPasteDXEdit : public TXPDXEdit {
    PW_DECLARE_CLASS(TNarrowPasteDXEdit, TXPDXEdit)

public:
    static TNarrowPasteDXEdit* Create(TComponent* AOwner) { return Construct<TNarrowPasteDXEdit>(AOwner); }
    void PasteFromClipboard() override { ++NarrowPastes; }
    int NarrowPastes = 0;
};
PW_BEGIN_CLASS(TNarrowPasteDXEdit, TXPDXEdit)
PW_END_CLASS()

void PutOnClipboard(HWND Owner, const std::wstring& Text)
{
    ASSERT_TRUE(OpenClipboard(Owner));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(h), Text.c_str(), (Text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    SetClipboardData(CF_UNICODETEXT, h);
    CloseClipboard();
}

// WM_CONTEXTMENU shows the eight items, enabled for the edit's state; the chosen one runs on the
// edit that showed the menu.
TEST_F(DXEdit, ContextMenuStatesAndCommands)
{
    TNarrowPasteDXEdit* e = TNarrowPasteDXEdit::Create(Form);
    e->SetParent(Form);
    e->SetBounds(10, 40, 150, 22);
    e->HandleNeeded();
    e->SetText("ab cd");
    e->MoveCaretTo(5);
    std::vector<std::pair<std::string, bool>> shown;
    std::string choose;
    TrackPopupsChoosing(shown, choose);
    auto popup = [&](const std::string& Choose) {
        choose = Choose;
        SendMessageA(e->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e->Handle()), MAKELPARAM(20, 20));
    };

    PutOnClipboard(e->Handle(), L"xy");
    popup("&Paste");
    ASSERT_EQ(shown.size(), 8u);
    const char* captions[] = {"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(shown[i].first, captions[i]);
    // Set as a whole, nothing selected: no undo, cut, copy or delete; text to paste; more to select.
    const bool emptyState[] = {false, false, false, false, true, false, false, true};
    for (int i : {0, 2, 3, 4, 5, 7})
        EXPECT_EQ(shown[i].second, emptyState[i]) << shown[i].first;
    EXPECT_EQ(e->GetTextW(), L"ab cdxy");
    EXPECT_EQ(e->NarrowPastes, 0);

    popup("Select &All");
    EXPECT_TRUE(shown[0].second) << "the paste can be undone";
    EXPECT_EQ(e->GetSelLength(), 7);
    popup("&Delete");
    for (int i : {2, 3, 5})
        EXPECT_TRUE(shown[i].second) << shown[i].first;
    EXPECT_FALSE(shown[7].second) << "all is selected already";
    EXPECT_EQ(e->GetTextW(), L"");
    popup("&Undo");
    EXPECT_EQ(e->GetTextW(), L"ab cd") << "the text before the first change";
    e->SetSelLength(0);

    // The commands follow the edit that showed the menu last.
    Edit->HandleNeeded();
    Edit->SetText("other");
    choose = "";
    SendMessageA(Edit->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Edit->Handle()), MAKELPARAM(20, 20));
    choose = "Select &All";
    SendMessageA(Edit->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Edit->Handle()), MAKELPARAM(20, 20));
    EXPECT_EQ(Edit->GetSelLength(), 5);
    EXPECT_EQ(e->GetSelLength(), 0) << "unchanged";
    SetPopupTracker(nullptr);
}

// Like every edit, the first wide-text edit makes the edits' shared resources.
TEST_F(DXEdit, ConstructionMakesTheEditsSharedResources)
{
    FreeEditResources();
    ASSERT_FALSE(EditResourcesExist());
    TXPDXEdit* other = TXPDXEdit::Create(Form);
    EXPECT_TRUE(EditResourcesExist());
    EXPECT_NE(EditMenu(), nullptr);
    other->Free();
}

TEST_F(DXEdit, EditingTextStaysWide)
{
    const std::wstring wide = L"\u4e2d\u6587 \u03a9";
    Edit->SetEditingTextW(wide);
    std::wstring back;
    Edit->GetEditingTextW(back);
    EXPECT_EQ(back, wide);
    EXPECT_TRUE(Edit->OwnsInput());
}

// The text area follows the window's width: widened, the edit measures again and shows the
// characters that now fit (one pixel of inner border a side, no window border with bsNone).
TEST_F(DXEdit, ResizingMeasuresTheVisibleCharactersAgain)
{
    Edit->SetWidth(60);
    Edit->HandleNeeded();
    const std::wstring text(40, L'x');
    Edit->SetTextW(text);
    Edit->MoveCaretTo(0);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, Edit->Font()->Handle());
    SIZE x{};
    GetTextExtentPoint32W(dc, L"x", 1, &x);
    DeleteDC(dc);
    ASSERT_GT(x.cx, 0);
    // Characters at least partly inside a text area of W pixels: W / width, rounded up.
    // Characters from the first that are at least partly inside a text area of W pixels: the
    // whole ones and the one after them.
    auto partly = [&](int AreaWidth) { return std::min<int>(40, AreaWidth / x.cx + 1); };
    for (int width : {60, 380, 100}) {
        SCOPED_TRACE(width);
        Edit->SetWidth(width);
        EXPECT_EQ(Edit->FirstVisible(), 0);
        EXPECT_EQ(Edit->Engine().VisibleCount(), partly(Edit->ClientWidth() - 2));
    }
}

// Another program reading or writing the edit through the window's text messages gets the
// edit's own text.
TEST_F(DXEdit, TextMessagesReachTheText)
{
    Edit->HandleNeeded();
    EXPECT_EQ(SendMessageA(Edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hello")), 1);
    EXPECT_EQ(Edit->GetTextW(), L"hello");
    EXPECT_FALSE(Edit->CanUndo()) << "set as a whole: nothing to undo";
    EXPECT_EQ(SendMessageA(Edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 5);
    char buffer[16] = {};
    EXPECT_EQ(GetWindowTextA(Edit->Handle(), buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "hello");
    Edit->SetTextW(L"abcdef");
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(SendMessageA(Edit->Handle(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "abc");
}

// A disabled edit: the window colour behind shadow-coloured text, as the classic look has it.
TEST_F(DXEdit, DisabledColoursAreTheClassicLooks)
{
    Edit->HandleNeeded();
    Edit->SetTextW(L"WWWWWWWW");
    Edit->SetEnabled(false);
    TSurface s(Edit->ClientWidth(), Edit->ClientHeight());
    Edit->PaintInto(s.DC());
    GdiFlush();
    const COLORREF window = GetSysColor(COLOR_WINDOW), shadow = GetSysColor(COLOR_BTNSHADOW);
    int ink = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            ink += GetPixel(s.DC(), x, y) == shadow;
    EXPECT_EQ(GetPixel(s.DC(), 0, 0), window);
    EXPECT_EQ(GetPixel(s.DC(), s.Width() - 2, s.Height() / 2), window);
    EXPECT_GT(ink, 16) << "the text in the shadow colour";
    // Smoothed text edges blend the two; nothing else is painted.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const COLORREF c = GetPixel(s.DC(), x, y);
            if (c == shadow || c == window)
                continue;
            EXPECT_GE(GetRValue(c), GetRValue(shadow)) << x << "," << y;
            EXPECT_LE(GetRValue(c), GetRValue(window)) << x << "," << y;
        }
}

// The height follows the font: the font's height, one pixel of inner border a side and two
// more (no window border with bsNone). With AutoSize it grows and shrinks; without, it only grows.
TEST_F(DXEdit, HeightFollowsTheFont)
{
    Edit->HandleNeeded();
    auto expected = [&](int Size) {
        Edit->Font()->SetSize(Size);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, Edit->Font()->Handle());
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        DeleteDC(dc);
        return static_cast<int>(tm.tmHeight) + 4;
    };
    ASSERT_TRUE(Edit->EditAutoSize());
    const int big = expected(20);
    EXPECT_EQ(Edit->Height(), big);
    const int small = expected(8);
    ASSERT_LT(small, big);
    EXPECT_EQ(Edit->Height(), small) << "AutoSize shrinks it again";
    Edit->SetAutoSize(false);
    const int grown = expected(20);
    EXPECT_EQ(Edit->Height(), grown) << "grows without AutoSize";
    expected(8);
    EXPECT_EQ(Edit->Height(), big) << "and stays";
}

// SetSelStart after the caret, then SetSelLength: the selection counts from the new start.
TEST_F(DXEdit, SelStartThenSelLength)
{
    Edit->SetTextW(L"abcdef");
    Edit->MoveCaretTo(0);
    Edit->SetSelStart(4);
    Edit->SetSelLength(2);
    EXPECT_EQ(Edit->GetSelStart(), 4);
    EXPECT_EQ(Edit->GetSelLength(), 2);
}

// Hot tracking: the mouse over the edit is always noted; only a transparent edit with HotTrack
// underlines its text meanwhile. Turning HotTrack off takes the underline away at once.
TEST_F(DXEdit, HotTrackingUnderlinesATransparentEdit)
{
    struct Case {
        bool Transparent, HotTrack, Underlined;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    Edit->HandleNeeded();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("transparent ") + (c.Transparent ? "on" : "off") + ", hot track " +
                     (c.HotTrack ? "on" : "off"));
        Edit->SetTransparent(c.Transparent);
        Edit->SetHotTrack(c.HotTrack);
        EXPECT_FALSE(Edit->Font()->Style().Contains(fsUnderline));
        Edit->Perform(CM_MOUSEENTER);
        EXPECT_TRUE(Edit->MouseInControl());
        EXPECT_EQ(Edit->Font()->Style().Contains(fsUnderline), c.Underlined);
        Edit->Perform(CM_MOUSELEAVE);
        EXPECT_FALSE(Edit->MouseInControl());
        EXPECT_FALSE(Edit->Font()->Style().Contains(fsUnderline));
    }
    Edit->SetTransparent(true);
    Edit->SetHotTrack(true);
    Edit->Perform(CM_MOUSEENTER);
    ASSERT_TRUE(Edit->Font()->Style().Contains(fsUnderline));
    Edit->SetHotTrack(false);
    EXPECT_FALSE(Edit->Font()->Style().Contains(fsUnderline));
    EXPECT_TRUE(Edit->MouseInControl());
    Edit->Perform(CM_MOUSELEAVE);
}

// A parent that notes each erase and the clip region it was asked to erase in.
class TErasedParent : public TCustomControl {
    PW_DECLARE_CLASS(TErasedParent, TCustomControl)

public:
    static TErasedParent* Create(TComponent* AOwner) { return Construct<TErasedParent>(AOwner); }
    void WMEraseBkgnd(TMessage& M) override
    {
        HDC dc = reinterpret_cast<HDC>(M.WParam);
        HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        RECT box{};
        if (GetClipRgn(dc, rgn) == 1)
            GetRgnBox(rgn, &box);
        DeleteObject(rgn);
        Erased.push_back(box);
        M.Result = 1;
    }
    std::vector<RECT> Erased;

protected:
    void Paint() override {}
};
PW_BEGIN_CLASS(TErasedParent, TCustomControl)
PW_END_CLASS()

bool SameRect(const RECT& A, const RECT& B)
{
    return EqualRect(&A, &B) != 0;
}

// Invalidating a transparent edit paints the parent's background under it at once and
// invalidates what lies under it (the parent and a neighbour it overlaps) without erasing; the
// edit's own window is invalidated too. A neighbour's painting or sizing does not refresh the
// edit: it has no hook. An opaque edit is invalidated alone.
TEST_F(DXEdit, TransparentEditRefreshesWhatLiesUnderItWhenInvalidated)
{
    auto* parent = TErasedParent::Create(Form);
    parent->SetParent(Form);
    parent->SetBounds(0, 0, 200, 80);
    auto* neighbour = TErasedParent::Create(Form);
    neighbour->SetParent(parent);
    neighbour->SetBounds(100, 0, 60, 60);
    Edit->SetParent(parent);
    Edit->SetBounds(20, 10, 120, 22);
    Edit->SetTransparent(true);
    Form->Show();
    ctl::Pump();
    ASSERT_TRUE(Edit->HandleAllocated());
    auto validateAll = [&] {
        for (TWinControl* w : std::initializer_list<TWinControl*>{parent, neighbour, Edit})
            ValidateRect(w->Handle(), nullptr);
        parent->Erased.clear();
        neighbour->Erased.clear();
    };
    auto updateRect = [](TWinControl* W) {
        RECT r{};
        GetUpdateRect(W->Handle(), &r, FALSE);
        return r;
    };

    const int h = Edit->Height();
    validateAll();
    Edit->Invalidate();
    ASSERT_EQ(parent->Erased.size(), 1u) << "the parent erased at once";
    EXPECT_TRUE(SameRect(parent->Erased[0], RECT{20, 10, 140, 10 + h}));
    EXPECT_TRUE(neighbour->Erased.empty());
    EXPECT_TRUE(SameRect(updateRect(parent), RECT{20, 10, 140, 10 + h}));
    EXPECT_TRUE(SameRect(updateRect(neighbour), RECT{0, 10, 40, 10 + h})) << "the neighbour's part under the edit";
    EXPECT_TRUE(SameRect(updateRect(Edit), RECT{0, 0, 120, h}));

    validateAll();
    for (UINT m : {UINT(WM_PAINT), UINT(WM_SIZE)})
        SendMessageA(neighbour->Handle(), m, 0, 0);
    EXPECT_FALSE(GetUpdateRect(Edit->Handle(), nullptr, FALSE)) << "a neighbour does not refresh the edit";
    EXPECT_TRUE(parent->Erased.empty());

    Edit->SetTransparent(false);
    Edit->HandleNeeded();
    validateAll();
    Edit->Invalidate();
    EXPECT_TRUE(parent->Erased.empty());
    EXPECT_FALSE(GetUpdateRect(neighbour->Handle(), nullptr, FALSE));
    EXPECT_TRUE(SameRect(updateRect(Edit), RECT{0, 0, 120, Edit->Height()}));
    Edit->SetParent(Form);
}

// An italic face whose "f" reaches right of its advance (a negative C width), at a size that
// makes the overhang several pixels wide; empty when the system has none.
std::string OverhangingItalicFace(TFont* Font)
{
    for (const char* face : {"Times New Roman", "Liberation Serif", "DejaVu Serif", "Tahoma"}) {
        Font->SetName(face);
        Font->SetHeight(-32);
        Font->SetStyle(TFontStyles{fsItalic});
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, Font->Handle());
        ABC abc{};
        const bool ok = GetCharABCWidthsW(dc, L'f', L'f', &abc) && abc.abcC <= -3;
        SelectObject(dc, old);
        DeleteDC(dc);
        if (ok)
            return face;
    }
    return "";
}

// Ink (anything not of the Back colour) inside R of the surface.
int InkIn(const TSurface& S, const RECT& R, COLORREF Back)
{
    int ink = 0;
    for (int y = R.top; y < R.bottom; ++y)
        for (int x = R.left; x < R.right; ++x)
            ink += S.At(x, y) != Back;
    return ink;
}

// An overhanging last character is not cut at its advance: the tail draws it once more. A
// character before a segment shows its overhang inside that segment, in the segment's colours
// (here in the selection after the "f", which holds only a space).
TEST_F(DXEdit, OverhangingCharactersAreNotCut)
{
    const std::string face = OverhangingItalicFace(Edit->Font());
    if (face.empty())
        GTEST_SKIP() << "no italic face with an overhanging f on this system";
    SCOPED_TRACE(face);
    Edit->SetAutoSize(false);
    Edit->SetBounds(10, 10, 150, 50);
    Edit->HandleNeeded();
    Edit->SetHideSelection(false);
    auto paint = [&](const std::wstring& Text, int SelStart, int SelLength, TSurface& S) {
        Edit->SetTextW(Text);
        Edit->MoveCaretTo(0);
        Edit->SetSelStart(SelStart);
        Edit->SetSelLength(SelLength);
        Edit->PaintInto(S.DC());
        GdiFlush();
    };
    TRect er;
    Edit->GetEditRect(er);

    TSurface tail(Edit->ClientWidth(), Edit->ClientHeight());
    paint(L"f", 0, 0, tail);
    const int advance = Edit->Engine().TextWidth(0, 1);
    ASSERT_GT(advance, 0);
    EXPECT_GT(InkIn(tail, RECT{er.left + advance, er.top, er.right, er.bottom}, GetSysColor(COLOR_WINDOW)), 3)
        << "the overhang right of the last character";

    TSurface selected(Edit->ClientWidth(), Edit->ClientHeight());
    paint(L"f ", 1, 1, selected);
    const int space = Edit->Engine().TextWidth(1, 1);
    const RECT selection{er.left + advance, er.top, er.left + advance + space, er.bottom};
    EXPECT_EQ(selected.At(selection.left + space / 2, er.bottom - 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(InkIn(selected, selection, GetSysColor(COLOR_HIGHLIGHT)), 3)
        << "the f's overhang inside the selected space";
}

// The width that shows the whole text: without a window the edit's width; else the text, the
// frames, less the room right of a TrueType font's last character (its C width), and the frames
// once more (the inner one only with bsSingle). Here the frames are 0 (outer) and 1 (inner).
TEST_F(DXEdit, RequiredWidth)
{
    TXPDXEdit* unmade = TXPDXEdit::Create(nullptr);
    unmade->SetWidth(77);
    EXPECT_EQ(unmade->GetRequiredWidth(), 77) << "no window";
    unmade->Free();

    Edit->Font()->SetName("Tahoma");
    Edit->HandleNeeded();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Edit->Font()->Handle());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // A last character with room to its right (or overhang) that the rule takes into account.
    wchar_t last = 0;
    ABC c{};
    for (wchar_t ch : std::wstring(L"fjyWvAc"))
        if (GetCharABCWidthsA(dc, static_cast<UINT>(ch), static_cast<UINT>(ch), &c) && c.abcC != 0) {
            last = ch;
            break;
        }
    const std::wstring text = std::wstring(L"ab") + last;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), 3, &extent);
    SelectObject(dc, old);
    DeleteDC(dc);
    ASSERT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    ASSERT_NE(last, 0) << "every character ends at its advance";
    struct Case {
        std::wstring Text;
        TBorderStyle Border;
        int Width;
    } cases[] = {
        {L"", bsNone, 2},
        {L"", bsSingle, 2},
        {text, bsNone, extent.cx + 2 - c.abcC},
        {text, bsSingle, extent.cx + 2 - c.abcC + 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.Border) + " \"" + WideToAnsi(k.Text, CP_ACP) + "\"");
        Edit->SetBorderStyle(k.Border);
        Edit->HandleNeeded();
        Edit->SetTextW(k.Text);
        EXPECT_EQ(Edit->GetRequiredWidth(), k.Width);
    }
}

TEST(DXCells, ValueTextAndTextRect)
{
    struct Case {
        TdxCellViewData Data;
        std::wstring Text;
    };
    std::vector<Case> cases(5);
    cases[1].Data.Value = int64_t{42};
    cases[1].Text = L"42";
    cases[2].Data.Value = 1.5;
    cases[2].Text = L"1.5";
    cases[3].Data.Value = std::string("abc");
    cases[3].Text = L"abc";
    cases[4].Data.Value = std::wstring(L"\u03a9");
    cases[4].Text = L"\u03a9";
    for (const Case& c : cases)
        EXPECT_EQ(CellValueText(c.Data), c.Text);
    TdxCellViewData d;
    d.Margins = TRect{3, 2, 4, 1};
    TRect r = CellTextRect(TRect{10, 20, 110, 40}, d);
    EXPECT_EQ(r.left, 13);
    EXPECT_EQ(r.top, 22);
    EXPECT_EQ(r.right, 106);
    EXPECT_EQ(r.bottom, 39);
}

TEST_F(DXEdit, DrawCellValueSkipsTheCellBeingEdited)
{
    TdxCellViewData d;
    d.Value = std::wstring(L"WWWW");
    d.BrushColor = RGB(0, 128, 0);
    d.TextColor = RGB(0, 0, 0);
    d.Margins = TRect{4, 2, 4, 2};
    TCanvas* canvas = TCanvas::Create();
    TSurface s(80, 20);
    canvas->SetHandle(s.DC());
    const TRect cell{0, 0, 80, 20};

    d.Editing = true;
    EXPECT_FALSE(Edit->DrawCellValue(canvas, cell, true, d));
    GdiFlush();
    EXPECT_EQ(GetPixel(s.DC(), 40, 10), ctl::Sentinel);

    // Being edited without the flag, or not being edited: drawn.
    for (bool flag : {false, true}) {
        d.Editing = !flag;
        s.Fill(ctl::Sentinel);
        EXPECT_TRUE(Edit->DrawCellValue(canvas, cell, flag, d));
        GdiFlush();
        int ink = 0, brush = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) {
                COLORREF c = GetPixel(s.DC(), x, y);
                EXPECT_NE(c, ctl::Sentinel);
                ink += c == RGB(0, 0, 0);
                brush += c == RGB(0, 128, 0);
                // Nothing of the text in the margins.
                if (x < 4 || x >= 76 || y < 2 || y >= 18) {
                    EXPECT_NE(c, RGB(0, 0, 0)) << x << "," << y;
                }
            }
        EXPECT_GT(ink, 10);
        EXPECT_GT(brush, 80 * 20 / 2);
    }
    canvas->SetHandle(nullptr);
    canvas->Free();
}

// ---- Keys and clicks through the input queue ------------------------------------------------

// An edit and a wide-text edit on a form in front.
class DXEditInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctl::ForceLook(xlmXPColors);
        Form = TForm::CreateNew(nullptr);
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(60, 60, 300, 100);
        First = TXPEdit::Create(Form);
        First->SetParent(Form);
        First->SetBounds(10, 10, 200, 21);
        Edit = TXPDXEdit::Create(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 50, 200, 22);
        Edit->SetTextW(L"ab cd");
        Form->Show();
        SetForegroundWindow(Form->Handle());
        First->SetFocus();
        input::Pump();
    }
    void TearDown() override
    {
        Form->Free();
        ctl::FollowSystemLook();
    }
    int Width(const wchar_t* Text)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, Edit->Font()->Handle());
        SIZE s{};
        GetTextExtentPoint32W(dc, Text, static_cast<int>(wcslen(Text)), &s);
        DeleteDC(dc);
        return s.cx;
    }
    TForm* Form = nullptr;
    TXPEdit* First = nullptr;
    TXPDXEdit* Edit = nullptr;
};

// Tab enters with everything selected and the caret shown; the keys, a click and a double click
// work as in the edit.
TEST_F(DXEditInput, TabKeysClickAndDoubleClick)
{
    ASSERT_EQ(GetFocus(), First->Handle());
    input::Tap(VK_TAB);
    ASSERT_EQ(GetFocus(), Edit->Handle());
    EXPECT_EQ(Edit->GetSelStart(), 0);
    EXPECT_EQ(Edit->GetSelLength(), 5);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &gui));
    EXPECT_EQ(gui.hwndCaret, Edit->Handle()) << "the caret is the edit's";

    input::Tap(VK_END);
    EXPECT_EQ(Edit->CaretPos(), 5);
    EXPECT_EQ(Edit->GetSelLength(), 0);
    input::Tap(VK_HOME);
    input::Keys({{VK_SHIFT, false}, {VK_RIGHT, false}, {VK_RIGHT, true}, {VK_RIGHT, false}, {VK_RIGHT, true},
                 {VK_SHIFT, true}});
    EXPECT_EQ(Edit->GetSelStart(), 0);
    EXPECT_EQ(Edit->GetSelLength(), 2);
    input::Tap('Z');
    EXPECT_EQ(Edit->GetTextW(), L"z cd");
    EXPECT_EQ(Edit->CaretPos(), 1);

    // One pixel into the "c" (the text starts after the one-pixel inner border): before it.
    const int c = 1 + Width(L"z ");
    input::ClickAt(Edit->Handle(), c + 1, 8);
    EXPECT_EQ(Edit->CaretPos(), 2);
    EXPECT_EQ(Edit->GetSelLength(), 0);

    // A double click between "c" and "d" selects "cd". The pointer stands there (the edit asks
    // where it is); the click pair is posted, so that its pace is no matter.
    POINT p{c + Width(L"c"), 8};
    ClientToScreen(Edit->Handle(), &p);
    input::Mouse(MOUSEEVENTF_MOVE, p.x, p.y);
    const LPARAM at = MAKELPARAM(c + Width(L"c"), 8);
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PostMessageA(Edit->Handle(), m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    input::Pump();
    EXPECT_EQ(Edit->GetSelStart(), 2);
    EXPECT_EQ(Edit->GetSelLength(), 2);
    EXPECT_TRUE(Edit->MouseInControl()) << "the pointer stands on the edit";
}

} // namespace
