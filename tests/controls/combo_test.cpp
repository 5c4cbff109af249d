// The combo box: notifications of SetItemIndex, auto-complete, the list styles' text rules and
// search timing (on the tick seam), the drop-down list's size and place, and the mouse and
// keyboard protocol with the open list through the system's input queue. Pictures of a closed and
// an open combo box in every look go to edit-pictures/.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "InputQueue.h"
#include "PcbComp.h"
#include "PngFile.h"
#include "Surface.h"
#include "Themes.h"
#include "XPCombo.h"
#include "TypInfo.h"
#include "XPUtils.h"

#include <functional>
#include <string>
#include <vector>

namespace {

enum Look { Classic, XPColors, Themed };
// Indexed by Look in the picture file names, so its order must follow the enum's.
const char* const LookNames[] = {"classic", "xpcolors", "themed"};

// Sets the global look for L. Classic reports version 6 without themes. XPColors reports version
// 5. Themed reports version 6 with themes forced. XP colours are switched on for all three. The
// fixtures' TearDown puts the environment and the seam back to the system.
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

// The value the tick seam returns once SetTickCountSource(TestTicks) is installed. Tests move it
// by hand, so search timing never depends on the real clock.
DWORD g_ticks = 0;
DWORD TestTicks() { return g_ticks; }

// Counts and orders the notifications of a combo box.
struct Recorder {
    // Event names in the order they fired, one entry per event.
    std::vector<std::string> Log;
    // Counts the entries equal to What. For example, {"change", "select", "change"} gives 2 for
    // "change".
    int Count(const std::string& What) const
    {
        int n = 0;
        for (const std::string& s : Log)
            n += s == What;
        return n;
    }
    // Replaces the box's five handlers. The lambdas capture this, so the Recorder has to live as
    // long as the box may fire them.
    void Attach(TXPCustomComboBox* C)
    {
        C->OnChange = [this](TObject*) { Log.push_back("change"); };
        C->OnSelect = [this](TObject*) { Log.push_back("select"); };
        C->OnClick = [this](TObject*) { Log.push_back("click"); };
        C->OnCloseUp = [this](TObject*) { Log.push_back("closeup"); };
        C->OnDropDown = [this](TObject*) { Log.push_back("dropdown"); };
    }
};

class Combo : public ::testing::Test {
protected:
    // The host is created with WS_EX_NOACTIVATE and shown with SW_SHOWNA, so these tests run
    // without taking activation or focus.
    void SetUp() override
    {
        UseLook(XPColors);
        Window = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "host", WS_POPUP, 40, 40, 420, 320, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(Window, nullptr);
        ShowWindow(Window, SW_SHOWNA);
    }
    void TearDown() override
    {
        // Frees the boxes in reverse creation order, then the host. The resets that follow give
        // the next test the system's look, theme and tick count again.
        for (auto it = Made.rbegin(); it != Made.rend(); ++it)
            (*it)->Free();
        DestroyWindow(Window);
        SetXPLookEnvironment(nullptr);
        SetThemeSeam(thFollowSystem);
        SetTickCountSource(nullptr);
    }
    // The handle is forced and shown before items are added. The items go in between BeginUpdate
    // and EndUpdate. The box stays in Made, so TearDown frees it.
    TXPComboBox* Make(std::initializer_list<const char*> Items, int X = 10, int Y = 10)
    {
        auto* c = TWinControl::CreateParentedAs<TXPComboBox>(Window);
        Made.push_back(c);
        c->SetLeft(X);
        c->SetTop(Y);
        c->HandleNeeded();
        ShowWindow(c->Handle(), SW_SHOWNA);
        c->Items()->BeginUpdate();
        for (const char* s : Items)
            c->Items()->Add(s);
        c->Items()->EndUpdate();
        return c;
    }
    // Each byte goes through Perform synchronously, without the message queue. The cast to
    // unsigned char keeps bytes above 0x7F from sign-extending into a negative wParam.
    static void Type(TXPCustomComboBox* C, const std::string& S)
    {
        for (char ch : S)
            C->Perform(WM_CHAR, static_cast<unsigned char>(ch), 0);
    }
    HWND Window = nullptr;
    std::vector<TControl*> Made;
};

TEST_F(Combo, SetItemIndexNotifications)
{
    struct Case {
        const char* Name;
        int Start;          // the index before (-1 none)
        const char* Edited; // the text typed over it, or nullptr
        int Value;
        // A Value past the end clamps to the last item: 5 with five items gives 4. A negative
        // Value gives -1 and an empty text.
        int Index;
        const char* Text;
        // In these cases OnChange fires once when the index or the text ends up different, so
        // moving between the two equal "Same" items still counts. OnSelect fires once when an item
        // other than -1 becomes current.
        int Changes, Selects;
    } cases[] = {
        {"another item", 0, nullptr, 2, 2, "Gamma", 1, 1},
        {"same index", 1, nullptr, 1, 1, "Beta", 0, 0},
        {"same index, edited text", 1, "zz", 1, 1, "Beta", 1, 0},
        {"past the end", 0, nullptr, 5, 4, "Same", 1, 1},
        {"negative", 1, nullptr, -7, -1, "", 1, 0},
        {"negative on empty text", -1, nullptr, -1, -1, "", 0, 0},
        {"equal texts", 3, nullptr, 4, 4, "Same", 1, 1},
    };
    for (const Case& c : cases) {
        // A fresh box per case, so no index, text or handler of an earlier case carries over.
        TXPComboBox* cb = Make({"Alpha", "Beta", "Gamma", "Same", "Same"});
        cb->SetItemIndex(c.Start);
        // Start -1 also empties the text, so "negative on empty text" has nothing left to change.
        if (c.Start < 0)
            cb->SetText("");
        // Only the first two characters of Edited are used. The case's "zz" differs from "Beta",
        // so one change and no select are expected.
        if (c.Edited)
            cb->SetTextW(std::wstring(c.Edited, c.Edited + 2));
        // Attached after the setup, so only the SetItemIndex call under test is logged.
        Recorder r;
        r.Attach(cb);
        cb->SetItemIndex(c.Value);
        EXPECT_EQ(cb->ItemIndex(), c.Index) << c.Name;
        EXPECT_EQ(cb->GetText(), c.Text) << c.Name;
        EXPECT_EQ(r.Count("change"), c.Changes) << c.Name;
        EXPECT_EQ(r.Count("select"), c.Selects) << c.Name;
        // No case fires OnClick; in the auto-complete test OnClick comes with each typed match.
        EXPECT_EQ(r.Count("click"), 0) << c.Name;
    }
}

TEST_F(Combo, AutoCompleteInTheEditableStyle)
{
    TXPComboBox* cb = Make({"Alpha", "ABC", "abd"});
    cb->SetItemIndex(-1);
    cb->SetText("");
    Recorder r;
    r.Attach(cb);
    Type(cb, "a");
    EXPECT_EQ(cb->ItemIndex(), 0);
    // The typed prefix keeps its own case and the rest comes from the item. "a" plus "lpha" of
    // "Alpha" gives "alpha", and the completion (start 1, length 4) is selected.
    EXPECT_EQ(cb->GetText(), "alpha");
    EXPECT_EQ(cb->GetSelStart(), 1);
    EXPECT_EQ(cb->GetSelLength(), 4);
    EXPECT_EQ(r.Count("click"), 1);
    // "b" replaces the selected completion. "ab" first matches "ABC" at index 1, before "abd",
    // giving "ab" plus "C" with only the "C" selected.
    Type(cb, "b");
    EXPECT_EQ(cb->ItemIndex(), 1);
    EXPECT_EQ(cb->GetText(), "abC");
    EXPECT_EQ(cb->GetSelStart(), 2);
    EXPECT_EQ(cb->GetSelLength(), 1);
    EXPECT_EQ(r.Count("click"), 2);
    // Backspace removes just the selected completion, leaving "ab" with no current item.
    Type(cb, "\b");
    EXPECT_EQ(cb->GetText(), "ab");
    EXPECT_EQ(cb->ItemIndex(), -1);
    // No item begins so: typed as it is.
    Type(cb, "q");
    EXPECT_EQ(cb->GetText(), "abq");
}

TEST_F(Combo, ListStylesKeepAnItemsText)
{
    for (TXPComboBoxStyle style : {csDropDownList, csOwnerDrawFixed}) {
        for (bool autoComplete : {true, false}) {
            TXPComboBox* cb = Make({"Alpha", "Beta"});
            // Both list styles are checked with auto-complete on and off; the text rules must not
            // depend on it.
            cb->SetAutoComplete(autoComplete);
            cb->SetText("Beta");
            // The text is set while the box is still editable; switching to a list style then
            // finds "Beta" as item 1.
            cb->SetStyle(style);
            EXPECT_EQ(cb->ItemIndex(), 1);
            // No item begins with "x", so the item's text stays.
            Type(cb, "x");
            EXPECT_EQ(cb->GetText(), "Beta") << "style " << int(style) << " auto-complete " << autoComplete;
            cb->InsertText(L"free");
            cb->PasteFromClipboard();
            // Neither inserting nor pasting may leave free text; the check accepts the item's text
            // or an empty one.
            EXPECT_TRUE(cb->GetText() == "Beta" || cb->GetText().empty());
            // WM_SETTEXT: an item's text is taken, any other refused.
            cb->SetItemIndex(0);
            // The message still returns 1 when the text is refused, and the current item's text
            // stays "Alpha".
            EXPECT_EQ(SendMessageA(cb->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Nope")), 1);
            EXPECT_EQ(cb->GetText(), "Alpha");
            SendMessageA(cb->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("beta"));
            EXPECT_EQ(cb->ItemIndex(), 1) << "found without regard to case";
            // Only csDropDownList is checked for an unknown text set directly: no item and an
            // empty text.
            cb->SetText("Nope");
            if (style == csDropDownList) {
                EXPECT_EQ(cb->ItemIndex(), -1);
                EXPECT_EQ(cb->GetText(), "");
            }
        }
    }
}

TEST_F(Combo, SetStyleFindsTheItemOrEmptiesTheText)
{
    TXPComboBox* cb = Make({"Alpha", "Beta"});
    // The lowercase text is found as item 1, and the item's own spelling "Beta" replaces it.
    cb->SetText("beta");
    cb->SetStyle(csDropDownList);
    EXPECT_EQ(cb->ItemIndex(), 1);
    EXPECT_EQ(cb->GetText(), "Beta");
    TXPComboBox* free = Make({"Alpha", "Beta"}, 10, 60);
    free->SetText("other");
    free->SetStyle(csDropDownList);
    EXPECT_EQ(free->ItemIndex(), -1);
    EXPECT_EQ(free->GetText(), "");
    // csSimple is not kept; the box reports csDropDown instead.
    free->SetStyle(csSimple);
    EXPECT_EQ(free->Style(), csDropDown);
}

TEST_F(Combo, ListStyleSearchWaitsOnTheTickSeam)
{
    // Installed before the box exists, so its search reads g_ticks. TearDown removes it again.
    SetTickCountSource(TestTicks);
    TXPComboBox* cb = Make({"apple", "bc", "bd", "c"});
    cb->SetStyle(csDropDownList);
    cb->SetItemIndex(0);
    g_ticks = 10000;
    Type(cb, "b");
    EXPECT_EQ(cb->ItemIndex(), 1);
    // 10499: 499 ms after "b", so "d" extends the search to "bd".
    g_ticks += 499;
    Type(cb, "d");
    EXPECT_EQ(cb->GetText(), "bd") << "within 500 ms: the search text is \"bd\"";
    // 10999: exactly 500 ms after "d", which already restarts the search. The boundary is 499
    // extends, 500 restarts.
    g_ticks += 500;
    Type(cb, "c");
    EXPECT_EQ(cb->GetText(), "c") << "500 ms later a new search starts";
    cb->SetDroppedDown(false);
}

TEST_F(Combo, ShowAtSizeAndPlace)
{
    std::vector<std::string> items;
    TXPComboBox* cb = Make({});
    for (int i = 0; i < 20; ++i)
        cb->Items()->Add("Item " + std::to_string(i));
    cb->SetDroppedDown(true);
    TXPPopupListBox* list = cb->PopupList();
    ASSERT_TRUE(list->HandleAllocated());
    RECT r;
    GetWindowRect(list->Handle(), &r);
    const int border = GetSystemMetrics(SM_CYBORDER);
    // Eight rows of the list's row height plus SM_CYBORDER + 1 at top and bottom. For example, a
    // border of 1 and 16-pixel rows give 4 + 128 = 132.
    EXPECT_EQ(r.bottom - r.top, 2 * (border + 1) + list->RowHeight() * 8);
    EXPECT_EQ(r.right - r.left, cb->Width()) << "narrow items: the combo box's width";
    // The client point (0, Height) is the box's bottom-left. The list window must start exactly
    // there on the screen.
    POINT below{0, cb->Height()};
    ClientToScreen(cb->Handle(), &below);
    EXPECT_EQ(r.left, below.x);
    EXPECT_EQ(r.top, below.y);
    cb->SetDroppedDown(false);

    // Wide items: at most 400 pixels; the scroll bar's width counts when the list scrolls.
    cb->Items()->Add(std::string(200, 'W'));
    cb->SetDroppedDown(true);
    GetWindowRect(list->Handle(), &r);
    EXPECT_EQ(r.right - r.left, 400);
    cb->SetDroppedDown(false);

    // At the monitor's bottom the list moves up over the combo box; it never flips.
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &mi);
    // Moves the host so its top is 60 pixels above the monitor's bottom, leaving no room below the
    // box for eight rows.
    SetWindowPos(Window, nullptr, 40, mi.rcMonitor.bottom - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    cb->SetDroppedDown(true);
    GetWindowRect(list->Handle(), &r);
    EXPECT_EQ(r.bottom, mi.rcMonitor.bottom);
    RECT combo;
    GetWindowRect(cb->Handle(), &combo);
    EXPECT_LT(r.top, combo.bottom);
    cb->SetDroppedDown(false);
    // Closing the list must leave neither the mouse hook nor an active popup behind.
    EXPECT_EQ(PopupMouseHook(), nullptr);
    EXPECT_EQ(ActivePopup(), nullptr);
}

// Under a double-byte code page (Shift-JIS here, the combo box's own code page) a typed
// character is a lead byte and the trail byte the system queues after it. The search compares
// the trail byte exactly (0x41 is no "A" there: "\x83\x41" is not "\x83\x61"), and Backspace takes
// the whole character off the search text.
TEST_F(Combo, DoubleByteSearchTextInAListStyle)
{
    SetTickCountSource(TestTicks);
    g_ticks = 10000; // one moment: every character extends the search
    TXPComboBox* cb = Make({"\x83\x61x", "\x83\x41y", "\x93\xFA\x96\x7B"});
    // Set before the list style, so lead and trail bytes are paired under that code page from the
    // first key.
    cb->Engine().SetCodePage(932);
    cb->SetStyle(csDropDownList);
    // Item 1 is current, so the first step checks that the search may stay on the current item.
    cb->SetItemIndex(1);
    // Posts the trail byte first, then delivers the lead byte synchronously, so the box has to
    // take the trail from the queue while handling the lead. Any WM_CHAR still queued is removed
    // and counted. A nonzero result means the trail was left behind, and removing it keeps it out
    // of later steps.
    auto typeDoubleByte = [cb](unsigned char Lead, unsigned char Trail) {
        PostMessageA(cb->Handle(), WM_CHAR, Trail, 0);
        cb->Perform(WM_CHAR, Lead, 0);
        MSG m;
        int left = 0;
        while (PeekMessageA(&m, cb->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE))
            ++left;
        return left;
    };
    struct Step {
        unsigned char Lead, Trail; // 0: Backspace
        int Index;
        // The search text expected after the step, compared as UTF-16.
        std::wstring Search;
    } steps[] = {
        {0x83, 0x41, 1, L"\u30a2"},  // the current item itself, not the item before it
        {0, 0, 1, L""},             // the whole character goes
        {0x93, 0xFA, 2, L"\u65e5"},
        {0, 0, 2, L""},
    };
    // The steps share one box in order. Each Backspace has to empty the search text that the step
    // before it built.
    for (const Step& st : steps) {
        SCOPED_TRACE(static_cast<int>(st.Lead));
        if (st.Lead) {
            EXPECT_EQ(typeDoubleByte(st.Lead, st.Trail), 0) << "the trail byte is taken with its lead byte";
        } else {
            Type(cb, "\b");
        }
        EXPECT_EQ(cb->ItemIndex(), st.Index);
        EXPECT_EQ(cb->SearchText(), st.Search);
    }
}

// Backspace in the editable style deletes the character before the caret as a whole, also one
// written as two UTF-16 units.
TEST_F(Combo, BackspaceDeletesAWholeCharacter)
{
    TXPComboBox* cb = Make({"zz"});
    // No current item, so the text below stays free text.
    cb->SetItemIndex(-1);
    cb->SetTextW(L"a\U0001F600");
    // The caret sits after the text: one unit for "a" plus two for the pair gives 3.
    ASSERT_EQ(cb->CaretPos(), 3);
    Recorder r;
    r.Attach(cb);
    Type(cb, "\b");
    EXPECT_EQ(cb->RawText(), L"a");
    EXPECT_EQ(cb->CaretPos(), 1);
    // The search text follows the edit, so only "a" is left in it.
    EXPECT_EQ(cb->SearchText(), L"a");
    EXPECT_EQ(r.Count("change"), 1);
}

// OnDrawItem is published and is the list's: an owner-drawn combo box's open list asks it for
// each shown row.
TEST_F(Combo, OnDrawItemIsTheListsEvent)
{
    TXPComboBox* cb = Make({"one", "two", "three"});
    cb->SetStyle(csOwnerDrawFixed);
    // Looked up by name through the type information, which requires the property to be published
    // as a method.
    const TPropInfo* info = GetPropInfo(cb, "OnDrawItem");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Kind, TTypeKind::Method);
    std::vector<int> drawn;
    TObject* sender = nullptr;
    TPropValue v;
    // The value holds a std::function with the event's own signature: sender, row index, rectangle
    // and state.
    v.Method = std::function<void(TObject*, int, const TRect&, TOwnerDrawState)>(
        [&](TObject* Control, int Index, const TRect&, TOwnerDrawState) {
            sender = Control;
            drawn.push_back(Index);
        });
    // Set on the combo box, but the next check expects it on the popup list's OnDrawItem.
    info->Set(cb, v);
    EXPECT_TRUE(cb->PopupList()->OnDrawItem.Assigned());
    cb->SetDroppedDown(true);
    ASSERT_TRUE(cb->DroppedDown());
    // Forces a synchronous paint while open. All three items fit in eight rows, so rows 0, 1 and 2
    // must each be drawn.
    RedrawWindow(cb->PopupList()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    cb->SetDroppedDown(false);
    // The sender is the list, not the combo box.
    EXPECT_EQ(sender, cb->PopupList());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    // Reading the property back through the same info still yields a method.
    EXPECT_TRUE(info->Get(cb).Method.has_value());
}

TEST_F(Combo, SecondButton)
{
    TXPComboBox* cb = Make({"Alpha"});
    int second = 0;
    cb->OnButton2Click = [&](TObject*) { ++second; };
    // Button2 is hidden here, yet ClickButton still reaches OnButton2Click.
    cb->ClickButton();
    EXPECT_EQ(second, 1) << "Ctrl+Enter's button is the second one, shown or not";
    TRect er;
    cb->GetEditRect(er);
    // The edit's right edge without the second button, for comparison once it is shown.
    const int without = er.right;
    cb->SetShowButton2(true);
    EXPECT_TRUE(cb->Button2()->Visible());
    cb->GetEditRect(er);
    // Showing the second button narrows the edit by that button's width, which equals the first
    // button's.
    EXPECT_EQ(er.right, without - cb->Button2()->Width());
    EXPECT_EQ(cb->Button2()->Width(), cb->Button()->Width());
}

TEST_F(Combo, EditUnit)
{
    auto* u = TWinControl::CreateParentedAs<TEditUnit>(Window);
    Made.push_back(u);
    u->HandleNeeded();
    // A new unit box starts on the imperial item.
    EXPECT_EQ(u->GetText(), "Imperial (mil)");
    ASSERT_EQ(u->Items()->Count(), 2);
    EXPECT_EQ(u->Items()->Strings(0), "Metric (mm)");
    EXPECT_EQ(u->Items()->Strings(1), "Imperial (mil)");
    EXPECT_EQ(u->Style(), csDropDownList);
    EXPECT_EQ(u->GetState(), eImperial);
    u->SetState(eMetric);
    EXPECT_EQ(u->GetText(), "Metric (mm)");
    EXPECT_EQ(u->GetState(), eMetric);
    // With no current item the text is empty; the expectation after this reads that as imperial.
    u->SetItemIndex(-1);
    EXPECT_EQ(u->GetText(), "");
    EXPECT_EQ(u->GetState(), eImperial) << "a text that names no unit system reads as imperial";
}

// ---- Mouse and keyboard through the input queue ------------------------------------------

class ComboInput : public ::testing::Test {
protected:
    // Unlike Combo, the host is activated and brought to the foreground, because SendInput's input
    // reaches only the foreground window's focus.
    void SetUp() override
    {
        UseLook(XPColors);
        Window = CreateWindowExA(0, "STATIC", "combo", WS_POPUP | WS_VISIBLE, 60, 60, 400, 400, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(Window, nullptr);
        SetForegroundWindow(Window);
        Box = TWinControl::CreateParentedAs<TXPComboBox>(Window);
        // A 150 by 21 box with 20 items; the item-point and top-row tests rely on these numbers.
        Box->SetBounds(10, 10, 150, 21);
        Box->HandleNeeded();
        ShowWindow(Box->Handle(), SW_SHOW);
        for (int i = 0; i < 20; ++i)
            Box->Items()->Add("Item " + std::to_string(i));
        Box->SetItemIndex(0);
        SetFocus(Box->Handle());
        Pump();
        // Attached after the pump, so events from the setup are not in the log.
        Rec.Attach(Box);
    }
    void TearDown() override
    {
        // The box is freed before its host. The final pump drains what the frees and resets left
        // queued.
        Box->Free();
        DestroyWindow(Window);
        SetXPLookEnvironment(nullptr);
        SetThemeSeam(thFollowSystem);
        Pump();
    }
    static void Pump()
    {
        // Until the queue has stayed empty for a while: a busy machine delivers input late.
        for (int round = 0, idle = 0; round < 400 && idle < 20; ++round) {
            MSG m;
            bool any = false;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                any = true;
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
            idle = any ? 0 : idle + 1;
            Sleep(5);
        }
    }
    static void Mouse(DWORD Flags, int X = 0, int Y = 0, DWORD Data = 0)
    {
        INPUT i{};
        i.type = INPUT_MOUSE;
        i.mi.dwFlags = Flags;
        i.mi.mouseData = Data;
        // Only moves carry coordinates. Button and wheel events act at the current pointer
        // position.
        if (Flags & MOUSEEVENTF_MOVE) {
            i.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
            // Absolute input is normalised to 0..65535. For example, on a 1920-pixel-wide screen X
            // = 959 gives 959 * 65535 / 1919 = 32750.
            i.mi.dx = X * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
            i.mi.dy = Y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        }
        SendInput(1, &i, sizeof i);
        Pump();
    }
    // Move, press and release go in as three separate inputs, each pumped.
    static void ClickAt(POINT P)
    {
        Mouse(MOUSEEVENTF_MOVE, P.x, P.y);
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Mouse(MOUSEEVENTF_LEFTUP);
    }
    // Press, then release, pumping after each, so the box handles the key before the next one is
    // sent.
    static void Key(WORD Vk)
    {
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = Vk;
            i.ki.dwFlags = up;
            SendInput(1, &i, sizeof i);
            Pump();
        }
    }
    // Successive presses land 8 pixels apart, so that two of them never make a double click
    // (which would depend on how fast the machine runs the test).
    POINT ButtonPoint()
    {
        Alternate = !Alternate;
        // Plus or minus 4 pixels around the button's centre, so successive points are 8 pixels
        // apart.
        POINT p{Box->Button()->Left() + Box->Button()->Width() / 2 + (Alternate ? -4 : 4), Box->Height() / 2};
        ClientToScreen(Box->Handle(), &p);
        return p;
    }
    POINT EditPoint()
    {
        Alternate = !Alternate;
        // Alternates between x = 20 and x = 30. It toggles the same flag as ButtonPoint, so the
        // two alternate together.
        POINT p{Alternate ? 20 : 30, Box->Height() / 2};
        ClientToScreen(Box->Handle(), &p);
        return p;
    }
    POINT ItemPoint(int Index) const
    {
        // Needs the list open with its handle. The point is 10 pixels in from the row's left, at
        // its vertical middle, in screen coordinates.
        TRect r = Box->PopupList()->GetItemRect(Index);
        POINT p{r.left + 10, (r.top + r.bottom) / 2};
        ClientToScreen(Box->PopupList()->Handle(), &p);
        return p;
    }
    HWND Window = nullptr;
    TXPComboBox* Box = nullptr;
    Recorder Rec;
    bool Alternate = false;
};

TEST_F(ComboInput, ButtonTogglesAndAPressOnTheEditEndsItsOwnGuard)
{
    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    // The open list installs a mouse hook, and the next two checks expect it removed again after
    // closing.
    EXPECT_NE(PopupMouseHook(), nullptr);
    EXPECT_EQ(GetFocus(), Box->Handle()) << "the list takes no focus";
    ClickAt(ButtonPoint());
    // The press that closed the list is not also taken as a press that opens it.
    EXPECT_FALSE(Box->DroppedDown()) << "the press that closed it does not open it again";
    EXPECT_EQ(PopupMouseHook(), nullptr);
    ClickAt(ButtonPoint());
    EXPECT_TRUE(Box->DroppedDown());
    // A press on the edit part closes the list. The close-by-click flag has to be cleared when
    // that press ends, or the next button press would be swallowed.
    ClickAt(EditPoint());
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_FALSE(Box->ClosedByClick()) << "cleared when that press ended";
    ClickAt(ButtonPoint());
    EXPECT_TRUE(Box->DroppedDown()) << "the next press on the button opens the list";
    Key(VK_ESCAPE);
    EXPECT_FALSE(Box->DroppedDown());
}

// The list opens at the current item: it is the first row shown (as far as the 20 items allow
// with 8 rows, the largest first row being 12) and the list's current item.
TEST_F(ComboInput, OpenedListStartsAtTheCurrentItem)
{
    ASSERT_EQ(Box->DropDownCount(), 8);
    struct Case {
        int Current, Top;
    } cases[] = {{10, 10}, {3, 3}, {17, 12}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Current);
        Box->SetItemIndex(c.Current);
        ClickAt(ButtonPoint());
        ASSERT_TRUE(Box->DroppedDown());
        EXPECT_EQ(Box->PopupList()->TopIndex(), c.Top);
        EXPECT_EQ(Box->PopupList()->ItemIndex(), c.Current);
        // Closed before the next case, so each case opens from a closed box.
        Key(VK_ESCAPE);
        ASSERT_FALSE(Box->DroppedDown());
    }
}

// Keys on the closed combo box, from item 5 of 20, per style: the current item after them,
// whether the list opened, and in the editable style the whole text selected.
TEST_F(ComboInput, KeysOnTheClosedBox)
{
    struct Case {
        const char* Name;
        TXPComboBoxStyle Style;
        bool ReadOnly;
        WORD Key;
        bool Alt;
        int Index;
        bool Open;
    } cases[] = {
        {"editable Down", csDropDown, false, VK_DOWN, false, 6, false},
        {"editable Up", csDropDown, false, VK_UP, false, 4, false},
        {"editable Alt+Down", csDropDown, false, VK_DOWN, true, 5, true},
        {"editable End moves the caret only", csDropDown, false, VK_END, false, 5, false},
        {"list End", csDropDownList, false, VK_END, false, 19, false},
        {"list Home", csDropDownList, false, VK_HOME, false, 0, false},
        {"list Left", csDropDownList, false, VK_LEFT, false, 4, false},
        {"list Right", csDropDownList, false, VK_RIGHT, false, 6, false},
        {"list Down", csDropDownList, false, VK_DOWN, false, 6, false},
        {"list Up", csDropDownList, false, VK_UP, false, 4, false},
        {"list Alt+Up", csDropDownList, false, VK_UP, true, 5, true},
        {"read-only editable Down", csDropDown, true, VK_DOWN, false, 5, false},
        {"read-only list End", csDropDownList, true, VK_END, false, 5, false},
        {"read-only list Alt+Down", csDropDownList, true, VK_DOWN, true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Box->SetStyle(c.Style);
        // Each case starts from item 5 with read-only off, and only then gets its own read-only
        // setting.
        Box->SetReadOnly(false);
        Box->SetItemIndex(5);
        Box->SetReadOnly(c.ReadOnly);
        // The caret at 2 in "Item 5" makes End's move to 6 and the stepping keys' full selection
        // both observable.
        if (Box->Style() == csDropDown)
            Box->MoveCaretTo(2);
        ASSERT_EQ(GetFocus(), Box->Handle());
        if (c.Alt)
            input::Keys({{VK_MENU, false}, {c.Key, false}, {c.Key, true}, {VK_MENU, true}});
        else
            Key(c.Key);
        EXPECT_EQ(Box->ItemIndex(), c.Index);
        EXPECT_EQ(Box->DroppedDown(), c.Open);
        if (c.Style == csDropDown && !c.ReadOnly && !c.Open) {
            const bool stepped = c.Key == VK_UP || c.Key == VK_DOWN;
            // Up and Down select the whole new text: "Item 4" or "Item 6" is 6 characters, giving
            // start 0 and length 6. End leaves the caret at 6 with nothing selected.
            EXPECT_EQ(Box->GetSelStart(), stepped ? 0 : 6);
            EXPECT_EQ(Box->GetSelLength(), stepped ? 6 : 0);
        }
        // Closed when a case opened it, so the next case starts closed.
        if (Box->DroppedDown())
            Key(VK_ESCAPE);
        ASSERT_FALSE(Box->DroppedDown());
    }
}

TEST_F(ComboInput, PressOutsideClosesAndPutsEverythingBack)
{
    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    // Cleared after opening, so only events from the outside press are counted.
    Rec.Log.clear();
    // A window of this thread elsewhere (the host itself is a static, which lets clicks through).
    HWND other = CreateWindowExA(0, "BUTTON", "other", WS_CHILD | WS_VISIBLE, 250, 250, 80, 30, Window, nullptr,
                                 nullptr, nullptr);
    POINT outside{20, 15};
    ClientToScreen(other, &outside);
    ClickAt(outside);
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Rec.Count("closeup"), 1);
    // Closing by an outside press accepts nothing, so no change is fired.
    EXPECT_EQ(Rec.Count("change"), 0);
    EXPECT_EQ(PopupMouseHook(), nullptr);
    // The list must drop its hold on the owner and be hidden, not just report closed.
    EXPECT_FALSE(Box->PopupList()->OwnerHooked());
    EXPECT_FALSE(IsWindowVisible(Box->PopupList()->Handle()));
    DestroyWindow(other);
    // The keyboard is the combo box's own again.
    SetFocus(Box->Handle());
    Box->SetItemIndex(2);
    Key(VK_DOWN);
    EXPECT_EQ(Box->ItemIndex(), 3);
    EXPECT_FALSE(Box->DroppedDown());
}

TEST_F(ComboInput, FocusLossClosesWithoutTakingTheFocusBack)
{
    HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 250, 250, 80, 24, Window, nullptr, nullptr,
                                 nullptr);
    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    Rec.Log.clear();
    // Focus moves by code, not by a click. The list must close without taking the focus back from
    // the edit.
    SetFocus(other);
    Pump();
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(Rec.Count("closeup"), 1);
    EXPECT_EQ(PopupMouseHook(), nullptr);
    DestroyWindow(other);
}

TEST_F(ComboInput, ClickOnAnItemAcceptsOnce)
{
    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    Rec.Log.clear();
    ClickAt(ItemPoint(3));
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Box->GetText(), "Item 3");
    EXPECT_EQ(Box->ItemIndex(), 3);
    // Exactly one of each, in this order: change, select, then close-up.
    const std::vector<std::string> expected{"change", "select", "closeup"};
    EXPECT_EQ(Rec.Log, expected);
}

TEST_F(ComboInput, EnterAcceptsAndEscapeAfterHoverSelectsOnly)
{
    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    Rec.Log.clear();
    // Down in the open list moves the box's own item and text at once.
    Key(VK_DOWN);
    EXPECT_EQ(Box->ItemIndex(), 1);
    EXPECT_EQ(Box->GetText(), "Item 1");
    Key(VK_RETURN);
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Box->GetText(), "Item 1");
    // The log was cleared before Down, so this one change is Down's; Enter adds none.
    EXPECT_EQ(Rec.Count("change"), 1);
    EXPECT_EQ(Rec.Count("closeup"), 1);

    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    Rec.Log.clear();
    POINT over = ItemPoint(4);
    // The hover moves only the list's highlight. Escape then keeps "Item 1", with one OnSelect and
    // no OnChange expected in the log.
    Mouse(MOUSEEVENTF_MOVE, over.x, over.y);
    EXPECT_EQ(Box->PopupList()->ItemIndex(), 4) << "the highlight follows the mouse";
    Key(VK_ESCAPE);
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Box->GetText(), "Item 1");
    EXPECT_EQ(Box->ItemIndex(), 1);
    EXPECT_EQ(Rec.Count("select"), 1);
    EXPECT_EQ(Rec.Count("change"), 0);

    // Enter after hovering takes the highlighted item, with the whole text selected.
    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    Rec.Log.clear();
    over = ItemPoint(6);
    Mouse(MOUSEEVENTF_MOVE, over.x, over.y);
    ASSERT_EQ(Box->PopupList()->ItemIndex(), 6);
    Key(VK_RETURN);
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Box->GetText(), "Item 6");
    EXPECT_EQ(Box->ItemIndex(), 6);
    // "Item 6" is 6 characters, so the whole text is selected from 0.
    EXPECT_EQ(Box->GetSelStart(), 0);
    EXPECT_EQ(Box->GetSelLength(), 6);
    EXPECT_EQ(Rec.Count("change"), 1);
}

TEST_F(ComboInput, WheelMovesOneItemOrScrollsTheOpenList)
{
    Box->SetItemIndex(5);
    Mouse(MOUSEEVENTF_MOVE, EditPoint().x, EditPoint().y);
    // Three notches down in one message still move only one item, from 5 to 6.
    Mouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-3 * WHEEL_DELTA));
    EXPECT_EQ(Box->ItemIndex(), 6) << "one item per message";
    Mouse(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA);
    EXPECT_EQ(Box->ItemIndex(), 5);
    Box->SetItemIndex(0);
    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    const int top = Box->PopupList()->TopIndex();
    // Sent straight to the box while the list is open: the list's top row scrolls down and the
    // current item stays 0.
    SendMessageA(Box->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_GT(Box->PopupList()->TopIndex(), top);
    EXPECT_EQ(Box->ItemIndex(), 0);
    Key(VK_ESCAPE);
}

TEST_F(ComboInput, EqualItemsStayAsAccepted)
{
    Box->Items()->Clear();
    Box->Items()->Add("Same");
    Box->Items()->Add("Same");
    Box->SetItemIndex(0);
    ClickAt(ButtonPoint());
    ASSERT_TRUE(Box->DroppedDown());
    Key(VK_DOWN);
    Key(VK_RETURN);
    // Down then Enter on two equal "Same" items keeps index 1; it is not looked up by text again
    // as 0.
    EXPECT_EQ(Box->ItemIndex(), 1) << "the second of two equal items stays current";
    EXPECT_EQ(PopupMouseHook(), nullptr);
}

// ---- Pictures ------------------------------------------------------------------------------

TEST_F(Combo, PicturesClosedAndOpen)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // Drops the file name, then one more folder. An executable at X\bin\t.exe gives
    // X\edit-pictures.
    folder = folder.substr(0, folder.find_last_of("\\/"));
    folder = folder.substr(0, folder.find_last_of("\\/")) + "\\edit-pictures";
    // A folder that already exists makes this call fail, and the result is not checked.
    CreateDirectoryA(folder.c_str(), nullptr);
    for (Look L : {Classic, XPColors, Themed}) {
        UseLook(L);
        // Each look makes two more boxes at the same places. All of them stay in Made until
        // TearDown.
        TXPComboBox* closed = Make({"Metric (mm)", "Imperial (mil)", "Other"}, 10, 10);
        closed->SetItemIndex(1);
        TXPComboBox* open = Make({"Metric (mm)", "Imperial (mil)", "Other"}, 10, 50);
        open->SetItemIndex(0);
        open->SetDroppedDown(true);
        TSurface s(200, 150, RGB(236, 233, 216));
        for (TWinControl* c : std::vector<TWinControl*>{closed, open}) {
            // Shifts the origin to the box's place on the host, so each box prints where it
            // stands.
            SetViewportOrgEx(s.DC(), c->Left(), c->Top(), nullptr);
            SendMessageA(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(s.DC()),
                         PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        }
        RECT lr, cr;
        GetWindowRect(open->PopupList()->Handle(), &lr);
        GetWindowRect(open->Handle(), &cr);
        // The list is its own window. It is offset by its screen position relative to the box's
        // window, plus the box's place. For example, a box at (10, 50) whose list starts 21 pixels
        // below its window top prints the list at (10, 71).
        SetViewportOrgEx(s.DC(), open->Left() + lr.left - cr.left, open->Top() + lr.top - cr.top, nullptr);
        SendMessageA(open->PopupList()->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(s.DC()),
                     PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        // The origin is reset before the list closes and the picture is written as
        // combo-<look>.png.
        SetViewportOrgEx(s.DC(), 0, 0, nullptr);
        open->SetDroppedDown(false);
        EXPECT_TRUE(WritePng(s, folder + "\\combo-" + LookNames[L] + ".png"));
    }
}

} // namespace
