// The list box in real windows: the current item through item-list changes, clamping and
// clicks, the natural order, prefix search and type-ahead on the tick seam, keys, rows, bars and
// columns, check boxes, the item objects' published members, the wheel, the text messages,
// capture loss and painting in each look.
#include "ControlHost.h"
#include "InputQueue.h"
#include "FormReader.h"
#include "Forms.h"
#include "Png.h"
#include "XPLists.h"

#include "art_colours.h"

#include <vsstyle.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

LPARAM At(int X, int Y)
{
    return MAKELPARAM(X, Y);
}

DWORD g_now = 0;
DWORD FakeTicks()
{
    return g_now;
}

// Marker objects tell items with equal texts apart.
using TMarker = TPersistent;

class ListBox : public ControlHost {
protected:
    void SetUp() override
    {
        ControlHost::SetUp();
        ForceLook(TestLook::XPColors);
    }
    void TearDown() override
    {
        SetTickCountSource(nullptr);
        ControlHost::TearDown();
    }
    // An owner-drawn list with rows of 16 pixels: in the XP look the frame takes 2 pixels a
    // side, so a window of (W + 4) x (H + 4) has a W x H client.
    TXPListBox* List(int ClientW, int ClientH, int Count = 0, bool OwnerDrawn = true)
    {
        auto* l = Make<TXPListBox>(10, 10, ClientW + 4, ClientH + 4);
        if (OwnerDrawn)
            l->SetStyle(lbOwnerDrawFixed);
        l->SetItemHeight(16);
        for (int i = 0; i < Count; ++i)
            l->Items()->Add("item" + std::to_string(i));
        l->OnClick = [this](TObject*) { ++Clicks; };
        l->OnSelectionChanged = [this](TObject*) { ++SelectionChanges; };
        l->OnClickCheck = [this](TObject*) { ++CheckClicks; };
        return l;
    }
    static std::string Current(TXPListBox* L)
    {
        return L->ItemIndex() < 0 ? "<none>" : L->Items()->Get(L->ItemIndex());
    }
    static void Pump()
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    int Clicks = 0;
    int SelectionChanges = 0;
    int CheckClicks = 0;
};

// ---- The current item through changes of the item list -------------------------------------

TEST_F(ListBox, AddsMakeTheFirstItemCurrentQuietly)
{
    TXPListBox* l = List(120, 96);
    for (const char* s : {"B", "A", "C"})
        l->Items()->Add(s);
    EXPECT_EQ(l->ItemIndex(), 0);
    EXPECT_EQ(Current(l), "B");
    EXPECT_TRUE(l->IsItemSelected(0));
    EXPECT_EQ(Clicks, 0);

    // Sorted: the current item stays "B" as the others are put before and after it.
    TXPListBox* s = List(120, 96);
    s->SetSorted(true);
    for (const char* t : {"B", "A", "C"})
        s->Items()->Add(t);
    EXPECT_EQ(Current(s), "B");
    EXPECT_EQ(s->ItemIndex(), 1);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(ListBox, CurrentItemFollowsInsertsAndDeletes)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Items;
        int Current;
        std::function<void(TXPListBoxStrings*)> Change;
        int Expected;      // index afterwards
        int ExpectedMark;  // which original item (by its marker number) is current; -1 none
        bool Selected = true; // the current item is the selected one
    };
    const Case cases[] = {
        {"insert before", {"a", "b", "c"}, 1, [](TXPListBoxStrings* s) { s->Insert(0, "x"); }, 2, 1},
        {"insert at", {"a", "b", "c"}, 1, [](TXPListBoxStrings* s) { s->Insert(1, "x"); }, 2, 1},
        {"insert after", {"a", "b", "c"}, 1, [](TXPListBoxStrings* s) { s->Insert(2, "x"); }, 1, 1},
        // Two equal texts: the current one is the second, and it stays the second.
        {"insert before equal texts", {"a", "b", "b"}, 2, [](TXPListBoxStrings* s) { s->Insert(0, "x"); }, 3, 2},
        {"delete before", {"a", "b", "c", "d"}, 2, [](TXPListBoxStrings* s) { s->Delete(0); }, 1, 2},
        {"delete current", {"a", "b", "c"}, 1, [](TXPListBoxStrings* s) { s->Delete(1); }, 1, 2},
        {"delete current last", {"a", "b", "c"}, 2, [](TXPListBoxStrings* s) { s->Delete(2); }, 1, 1},
        {"delete after", {"a", "b", "c"}, 0, [](TXPListBoxStrings* s) { s->Delete(2); }, 0, 0},
        {"delete the only", {"a"}, 0, [](TXPListBoxStrings* s) { s->Delete(0); }, -1, -1},
        {"clear", {"a", "b"}, 1, [](TXPListBoxStrings* s) { s->Clear(); }, -1, -1},
        // The index stays on its place while the item (and its selection) moves away.
        {"exchange keeps the place", {"a", "b", "c"}, 0, [](TXPListBoxStrings* s) { s->Exchange(0, 2); }, 0, 2, false},
        {"sort keeps the item", {"c", "a", "b"}, 0, [](TXPListBoxStrings* s) { s->SetSorted(true); }, 2, 0},
        {"delete inside an update", {"a", "b", "c", "d"}, 3,
         [](TXPListBoxStrings* s) {
             s->BeginUpdate();
             s->Delete(0);
             s->EndUpdate();
         },
         2, 3},
    };
    std::vector<TMarker*> marks;
    for (int i = 0; i < 4; ++i)
        marks.push_back(TPersistent::Create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TXPListBox* l = List(120, 96);
        for (size_t i = 0; i < c.Items.size(); ++i)
            l->Items()->AddObject(c.Items[i], marks[i]);
        l->SetItemIndex(c.Current);
        c.Change(l->Items());
        EXPECT_EQ(l->ItemIndex(), c.Expected);
        if (c.ExpectedMark >= 0) {
            EXPECT_EQ(l->Items()->Objects(l->ItemIndex()), marks[static_cast<size_t>(c.ExpectedMark)]);
            // The current item of a single-selection list is its selected item.
            if (c.Selected) {
                EXPECT_TRUE(l->IsItemSelected(l->ItemIndex()));
            }
        }
    }
    for (TMarker* m : marks)
        m->Free();
}

TEST_F(ListBox, UpdatePairsFixTheIndexAtOnceAndLayOutAtTheEnd)
{
    TXPListBox* l = List(120, 96, 4);
    l->SetItemIndex(3);
    SelectionChanges = 0;
    Clicks = 0;
    l->Items()->BeginUpdate();
    l->Items()->Delete(0);
    EXPECT_EQ(l->ItemIndex(), 2); // at once, not when the pair ends
    EXPECT_EQ(l->Items()->Count(), 3);
    l->Items()->Clear();
    EXPECT_EQ(l->ItemIndex(), -1);
    l->Items()->Add("x");
    l->Items()->Add("y");
    EXPECT_EQ(l->ItemIndex(), -1); // the first item becomes current only at the end
    EXPECT_EQ(SelectionChanges, 0);
    l->Items()->EndUpdate();
    EXPECT_EQ(l->ItemIndex(), 0);
    EXPECT_EQ(SelectionChanges, 2); // the end of the pair, and the new current item's selection
    EXPECT_EQ(Clicks, 0);

    // A batch assignment: the first item is current when none was.
    TStringList* source = TStringList::Create();
    source->Add("p");
    source->Add("q");
    l->Items()->Clear();
    l->SetItems(source);
    EXPECT_EQ(l->ItemIndex(), 0);
    EXPECT_EQ(l->Items()->Count(), 2);
    source->Free();
}

TEST_F(ListBox, SetItemIndexClampsAndClicksOnChange)
{
    TXPListBox* l = List(120, 96, 3);
    Clicks = 0;
    struct Case {
        int Value, Index, Clicks;
    } cases[] = {{10, 2, 1}, {10, 2, 1}, {-5, -1, 1}, {0, 0, 2}, {1, 1, 3}, {1, 1, 3}};
    for (const Case& c : cases) {
        l->SetItemIndex(c.Value);
        EXPECT_EQ(l->ItemIndex(), c.Index) << c.Value;
        EXPECT_EQ(Clicks, c.Clicks) << c.Value;
    }
}

// ---- Order and search -------------------------------------------------------------------------

TEST_F(ListBox, NaturalOrderAndLookups)
{
    TXPListBox* l = List(120, 96);
    l->SetSorted(true);
    for (const char* s : {"Item10", "item9", "item1", "Pad1", "Pad"})
        l->Items()->Add(s);
    const std::vector<std::string> expected = {"item1", "item9", "Item10", "Pad", "Pad1"};
    std::vector<std::string> got;
    for (int i = 0; i < l->Items()->Count(); ++i)
        got.push_back(l->Items()->Get(i));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(l->Items()->IndexOf("ITEM9"), 1); // equal without regard to case
    EXPECT_EQ(l->Items()->IndexOf("item009"), -1);

    // Equal items: a new one goes before those already there.
    TXPListBox* e = List(120, 96);
    e->SetSorted(true);
    TMarker* first = TPersistent::Create();
    TMarker* second = TPersistent::Create();
    e->Items()->AddObject("x", first);
    e->Items()->AddObject("X", second);
    EXPECT_EQ(e->Items()->Objects(0), second);
    EXPECT_EQ(e->Items()->Objects(1), first);

    // Without the natural order, the list's own comparison: "Item10" before "item9".
    l->SetAlphaNumericSorting(false);
    EXPECT_EQ(l->Items()->Get(0), "item1");
    EXPECT_EQ(l->Items()->Get(1), "Item10");
    first->Free();
    second->Free();
}

TEST_F(ListBox, FindItemByPrefix)
{
    TXPListBox* l = List(120, 96);
    for (const char* s : {"apple", "Banana", "band", "bAnd2", "cherry", "\xE9t\xE9", "item2"})
        l->Items()->Add(s);
    struct Case {
        std::string Text;
        bool Shorten;
        int Start, Expected;
    } cases[] = {
        {"ban", false, -1, 1},  {"ban", false, 1, 2},    {"BAN", false, 2, 3},  {"ban", false, 3, 1},
        {"bo", true, 0, 1},     {"bo", false, 0, -1},    {"cherry!", true, 4, 4}, {"zz", true, 0, -1},
        {"\xC9", false, -1, -1}, {"\xE9", false, -1, 5}, {"item02", false, -1, -1}, {"", true, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(l->FindItemByPrefix(c.Text, c.Shorten, c.Start), c.Expected) << c.Text << " from " << c.Start;
}

TEST_F(ListBox, TypeAheadOnTheTickSeam)
{
    SetTickCountSource(&FakeTicks);
    TXPListBox* l = List(120, 96);
    for (const char* s : {"apple", "bob", "boat", "bx", "cat"})
        l->Items()->Add(s);
    l->SetItemIndex(0);
    Clicks = 0;
    struct Step {
        DWORD Time;
        char Key;
        int Index;
    } steps[] = {
        {1000, 'b', 1}, // "b"
        {1100, 'o', 2}, // "bo", searched after the current item
        {1200, 'x', 1}, // "box": nothing; "bo" after "boat" wraps to "bob"
        {1800, 'c', 4}, // 600 ms later: a new search, "c"
        {1900, 'c', 4}, // "cc": nothing; "c" wraps to itself
        {3000, 'b', 1},
        {4000, 'b', 2}, // the same letter again: the next item beginning with it
    };
    int n = 0;
    for (const Step& s : steps) {
        g_now = s.Time;
        l->Perform(WM_CHAR, static_cast<WPARAM>(s.Key), 1);
        ++n;
        EXPECT_EQ(l->ItemIndex(), s.Index) << s.Key << " at " << s.Time;
        EXPECT_EQ(Clicks, n) << "one click per character";
    }
    g_now = 5000;
    l->Perform(WM_CHAR, VK_BACK, 1); // the search text is gone: the first item
    EXPECT_EQ(l->ItemIndex(), 0);
}

// ---- Keys -----------------------------------------------------------------------------------

TEST_F(ListBox, KeysInOneColumnAndInColumns)
{
    TXPListBox* l = List(120, 80, 20); // 5 rows
    ASSERT_EQ(l->VisibleCount(), 5);
    struct Case {
        int Columns;
        int From;
        WORD Key;
        int To;
    } cases[] = {
        {0, 1, VK_UP, 0},     {0, 0, VK_UP, 0},      {0, 0, VK_NEXT, 4},   {0, 10, VK_PRIOR, 6},
        {0, 2, VK_PRIOR, 0},  {0, 5, VK_DOWN, 6},    {0, 19, VK_DOWN, 19}, {0, 7, VK_END, 19},
        {0, 7, VK_HOME, 0},   {0, 7, VK_LEFT, 7},    {0, 7, VK_RIGHT, 7},  {0, 7, 'Q', 7},
        // 4 columns of 5 rows: left and right move by a column.
        {4, 1, VK_RIGHT, 6},  {4, 6, VK_LEFT, 1},    {4, 2, VK_LEFT, 0},   {4, 17, VK_RIGHT, 19},
    };
    for (const Case& c : cases) {
        l->SetColumns(c.Columns);
        l->SetItemIndex(c.From);
        Clicks = 0;
        l->Perform(WM_KEYDOWN, c.Key, 1);
        EXPECT_EQ(l->ItemIndex(), c.To) << c.Columns << " cols, key " << c.Key << " from " << c.From;
        EXPECT_EQ(Clicks, c.To != c.From ? 1 : 0);
    }
}

TEST_F(ListBox, SpaceTogglesTheCheck)
{
    TXPListBox* l = List(120, 80, 3);
    l->SetUseCheckBoxes(true);
    l->SetItemIndex(1);
    l->Perform(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(l->IsItemChecked(1));
    l->Perform(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_FALSE(l->IsItemChecked(1));
    EXPECT_EQ(CheckClicks, 2);
}

// ---- Rows, bars, columns ------------------------------------------------------------------------

TEST_F(ListBox, VisibleRowsAndBars)
{
    struct Case {
        int Count;
        bool Vertical;
        int ItemsWidth;
        int Page, LargeChange;
    } cases[] = {
        {0, false, 120, 0, 1},
        {5, false, 120, 0, 1},  // 5 rows hold 5 items
        {6, true, 103, 5, 4},   // one more: the bar, 17 pixels off the items
        {40, true, 103, 5, 4},
    };
    for (const Case& c : cases) {
        TXPListBox* l = List(120, 80, c.Count);
        SCOPED_TRACE(c.Count);
        EXPECT_EQ(l->VisibleCount(), 5);
        EXPECT_EQ(l->VertScrollBar()->Visible(), c.Vertical);
        EXPECT_EQ(l->ItemsWidth(), c.ItemsWidth);
        if (c.Vertical) {
            EXPECT_EQ(l->VertScrollBar()->PageSize(), c.Page);
            EXPECT_EQ(l->VertScrollBar()->LargeChange(), c.LargeChange);
            EXPECT_EQ(l->VertScrollBar()->MaxPosition(), c.Count - 5);
            // Moving the bar scrolls the list.
            l->VertScrollBar()->SetPosition(1);
            EXPECT_EQ(l->TopIndex(), 1);
        }
    }
    // One row: the page step stays one item (page - 1 would be 0 and paging would stall).
    TXPListBox* one = List(120, 16, 3);
    ASSERT_EQ(one->VisibleCount(), 1);
    ASSERT_TRUE(one->VertScrollBar()->Visible());
    EXPECT_EQ(one->VertScrollBar()->LargeChange(), 1);
    one->VertScrollBar()->ScrollStep(scPageDown);
    EXPECT_EQ(one->TopIndex(), 1);

    // A text wider than the list brings the horizontal bar.
    TXPListBox* wide = List(60, 80, 0, false);
    wide->Items()->Add("a rather long item text that cannot fit");
    EXPECT_TRUE(wide->BottomPanel()->Visible());
    EXPECT_GT(wide->MaxItemWidth(), wide->ItemsWidth());
    wide->HorzScrollBar()->SetPosition(10);
    EXPECT_EQ(wide->HorzOffset(), 10);
}

TEST_F(ListBox, ColumnGeometryAndItemAtPos)
{
    TXPListBox* l = List(120, 64, 12); // 4 rows of 16
    l->SetColumns(3);
    ASSERT_EQ(l->RowsPerColumn(), 4);
    EXPECT_EQ(l->VisibleCount(), 12);
    EXPECT_EQ(l->GetColumnWidth(), 40);
    EXPECT_FALSE(l->VertScrollBar()->Visible()); // never in columns
    // Item 9 is drawn in the third column, second row.
    TPoint o = l->GetItemOrigin(9);
    EXPECT_EQ(o.x, 80);
    EXPECT_EQ(o.y, 16);
    struct Case {
        int X, Y;
        bool Extended;
        int Index;
    } cases[] = {{85, 20, false, 9}, {5, 5, false, 0}, {45, 60, false, 7}, {5, -3, false, -1},
                 {5, 64, false, 12}, {5, 70, true, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(l->ItemAtPos(Point(c.X, c.Y), c.Extended), c.Index) << c.X << "," << c.Y;

    // More columns of items than fit: the horizontal bar pages by columns.
    for (int i = 12; i < 30; ++i)
        l->Items()->Add("more" + std::to_string(i));
    EXPECT_TRUE(l->BottomPanel()->Visible());
    l->HorzScrollBar()->SetPosition(1);
    EXPECT_EQ(l->TopIndex(), l->RowsPerColumn());

    // A list narrower than its columns and a zero item height divide by nothing nowhere.
    l->SetColumns(500);
    EXPECT_EQ(l->GetColumnWidth(), 1);
    EXPECT_GE(l->ItemAtPos(Point(50, 10), false), 0);
    l->SetColumns(0);
    l->SetItemHeight(0);
    EXPECT_EQ(l->ItemHeight(), 1);
    EXPECT_GE(l->ItemAtPos(Point(5, 10), false), -1);
}

// ---- Check boxes, the wheel, the mouse --------------------------------------------------------

TEST_F(ListBox, CheckBoxCycleWithPostedClicks)
{
    for (bool grayed : {true, false}) {
        TXPListBox* l = List(120, 96, 3, false);
        l->SetUseCheckBoxes(true);
        l->SetAllowGrayed(grayed);
        CheckClicks = 0;
        const int y = l->RowHeight() + l->RowHeight() / 2; // the second row
        std::vector<TCheckBoxState> seen;
        for (int i = 0; i < 3; ++i) {
            PostMessageA(l->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, y));
            PostMessageA(l->Handle(), WM_LBUTTONUP, 0, At(5, y));
            Pump();
            seen.push_back(l->GetItemState(1));
        }
        const std::vector<TCheckBoxState> expected =
            grayed ? std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}
                   : std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked};
        EXPECT_EQ(seen, expected) << grayed;
        EXPECT_EQ(CheckClicks, 3);
        EXPECT_EQ(l->GetItemState(0), cbUnchecked);
        EXPECT_EQ(l->PressedCheck(), -1);
        // A click on the text selects and leaves the check alone.
        PostMessageA(l->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(60, y + l->RowHeight()));
        PostMessageA(l->Handle(), WM_LBUTTONUP, 0, At(60, y + l->RowHeight()));
        Pump();
        EXPECT_EQ(l->ItemIndex(), 2);
        EXPECT_EQ(CheckClicks, 3);
    }
}

TEST_F(ListBox, LosingTheCaptureEndsThePress)
{
    HWND other = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    TXPListBox* l = List(120, 80, 20, false);
    l->SetUseCheckBoxes(true);
    l->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    ASSERT_EQ(l->PressedCheck(), 0);
    ASSERT_TRUE(l->MouseDown());
    SetCapture(other);
    EXPECT_EQ(l->PressedCheck(), -1);
    EXPECT_FALSE(l->MouseDown());
    ReleaseCapture();

    // Dragging below the list runs the auto-scroll timer; losing the capture stops it.
    l->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(60, 5));
    l->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(60, l->ClientHeight() + 30));
    ASSERT_TRUE(l->AutoScrollTimer()->Armed());
    EXPECT_EQ(l->AutoScrollTimer()->Interval(), 300u);
    SetCapture(other);
    EXPECT_FALSE(l->AutoScrollTimer()->Armed());
    EXPECT_FALSE(l->MouseDown());
    ReleaseCapture();
    DestroyWindow(other);
}

TEST_F(ListBox, Wheel)
{
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    TXPListBox* l = List(120, 80, 40);
    POINT screen{20, 20};
    ClientToScreen(l->Handle(), &screen);
    const LPARAM where = MAKELPARAM(screen.x, screen.y);
    EXPECT_EQ(l->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), where), 1);
    EXPECT_EQ(l->TopIndex(), static_cast<int>(lines));
    l->Perform(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-240)), where); // a page less a row
    EXPECT_EQ(l->TopIndex(), static_cast<int>(lines) + 2 * 4);
    l->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), where); // half a notch: nothing
    EXPECT_EQ(l->TopIndex(), static_cast<int>(lines) + 8);
    EXPECT_EQ(l->HotItem(), l->TopIndex() + 1); // the row under the pointer

    l->SetColumns(2);
    l->SetTopIndex(0);
    l->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), where); // a column
    EXPECT_EQ(l->TopIndex(), l->RowsPerColumn());
}

// The system's "one screen at a time" wheel setting: a notch scrolls a page (the rows less one,
// as with Ctrl) in its own direction.
TEST_F(ListBox, WheelWithThePageSetting)
{
    UINT before = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &before, 0);
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, WHEEL_PAGESCROLL, nullptr, 0));
    struct Restore {
        UINT Lines;
        ~Restore() { SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, Lines, nullptr, 0); }
    } restore{before};
    UINT now = 0;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &now, 0);
    ASSERT_EQ(now, static_cast<UINT>(WHEEL_PAGESCROLL));

    TXPListBox* l = List(120, 80, 40); // 5 rows
    POINT screen{20, 20};
    ClientToScreen(l->Handle(), &screen);
    const LPARAM where = MAKELPARAM(screen.x, screen.y);
    struct Step {
        int Delta;
        int Top;
    } steps[] = {{-120, 4}, {-240, 12}, {120, 8}, {360, 0}};
    for (const Step& s : steps) {
        l->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(s.Delta)), where);
        EXPECT_EQ(l->TopIndex(), s.Top) << s.Delta;
    }
}

// Replacing an item's text lays the bars out at once, both ways.
TEST_F(ListBox, ReplacedTextShowsOrHidesTheHorizontalBar)
{
    TXPListBox* l = List(60, 80, 0, false);
    l->Items()->Add("ab");
    l->Items()->Add("cd");
    ASSERT_FALSE(l->BottomPanel()->Visible());
    l->Items()->Put(1, "a rather long item text that cannot fit");
    EXPECT_TRUE(l->BottomPanel()->Visible());
    EXPECT_TRUE(l->HorzScrollBar()->Visible());
    EXPECT_EQ(l->HorzScrollBar()->Max(), l->MaxItemWidth() - 1);
    l->Items()->Put(1, "cd");
    EXPECT_FALSE(l->BottomPanel()->Visible());
}

// ---- Text messages ----------------------------------------------------------------------------

TEST_F(ListBox, TextMessages)
{
    TXPListBox* l = List(120, 80);
    for (const char* s : {"alpha", "item9", "gamma"})
        l->Items()->Add(s);
    HWND h = l->Handle();
    l->SetItemIndex(0);
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(SendMessageA(h, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3); // room for the zero
    EXPECT_STREQ(buffer, "alp");
    EXPECT_EQ(buffer[4], 'x');
    EXPECT_EQ(SendMessageA(h, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(SendMessageA(h, WM_GETTEXT, 10, 0), 0);
    // No length query in between: the answer is the current item all the same.
    l->SetItemIndex(2);
    EXPECT_EQ(SendMessageA(h, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "gamma");
    EXPECT_EQ(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0), 5);
    SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ITEM9"));
    EXPECT_EQ(l->ItemIndex(), 1);
    SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("nothing"));
    EXPECT_EQ(l->ItemIndex(), -1);
    EXPECT_EQ(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0), 0);
}

// ---- Painting -------------------------------------------------------------------------------

TEST_F(ListBox, SelectedRowColoursPerLook)
{
    struct Case {
        TestLook Look;
        int Frame; // non-client pixels a side
    } cases[] = {{TestLook::Classic, 2}, {TestLook::XPColors, 2}, {TestLook::Themed, 2}};
    for (const Case& c : cases) {
        ForceLook(c.Look);
        SCOPED_TRACE(LookName(c.Look));
        TXPListBox* l = List(120, 80, 3, false);
        l->SetItemIndex(1);
        TSurface s(124, 84);
        Print(l, s);
        const int y = c.Frame + l->RowHeight() + l->RowHeight() / 2;
        const int x = c.Frame + 110; // right of the text
        EXPECT_EQ(Hex(s.At(x, y)), Hex(ColorToRGB(XPSelectionColor)));
        EXPECT_EQ(Hex(s.At(x, y + l->RowHeight())), Hex(ColorToRGB(XPWindowColor)));
        EXPECT_EQ(Hex(s.At(x, c.Frame + 70)), Hex(ColorToRGB(XPWindowColor))); // below the items
        // Disabled: the selected row in the frame colour, the others in the disabled colour.
        l->SetEnabled(false);
        Print(l, s);
        EXPECT_EQ(Hex(s.At(x, y)), Hex(ColorToRGB(XPFrameColor)));
        EXPECT_EQ(Hex(s.At(x, y + l->RowHeight())), Hex(ColorToRGB(XPDisabledColor)));
    }
}

TEST_F(ListBox, XPFrameIsTwoLines)
{
    TXPListBox* l = List(120, 80, 3, false);
    TSurface s(124, 84);
    Print(l, s);
    EXPECT_EQ(Hex(s.At(0, 40)), Hex(0xB99D7F));
    EXPECT_EQ(Hex(s.At(1, 40)), Hex(ColorToRGB(XPWindowColor)));
    EXPECT_EQ(Hex(s.At(123, 83)), Hex(0xB99D7F));
}

TEST_F(ListBox, CheckBoxesPerLook)
{
    // Themed and classic against the system's own drawing of the same box.
    for (TestLook look : {TestLook::Themed, TestLook::Classic}) {
        ForceLook(look);
        SCOPED_TRACE(LookName(look));
        TXPListBox* l = List(120, 80, 2, false);
        l->SetUseCheckBoxes(true);
        l->SetItemState(0, cbChecked);
        TSurface s(124, 84);
        Print(l, s);
        const int frame = 2;
        SIZE size{13, 13};
        if (look == TestLook::Classic)
            size = SIZE{GetCheckBoxSize().x, GetCheckBoxSize().y};
        else
            ThemeServices()->GetPartSize(L"BUTTON", s.DC(), BP_CHECKBOX, CBS_CHECKEDNORMAL, nullptr, TS_TRUE, size);
        const int x = 1, y = (l->RowHeight() - size.cy) / 2;
        TSurface theirs(size.cx, size.cy, RGB(255, 255, 255));
        RECT box{0, 0, size.cx, size.cy};
        if (look == TestLook::Classic)
            DrawFrameControl(theirs.DC(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
        else
            ThemeServices()->DrawBackground(L"BUTTON", theirs.DC(), BP_CHECKBOX, CBS_CHECKEDNORMAL, box);
        int differ = 0;
        for (int yy = 0; yy < size.cy; ++yy)
            for (int xx = 0; xx < size.cx; ++xx)
                differ += s.At(frame + x + xx, frame + y + yy) != theirs.At(xx, yy);
        EXPECT_LE(differ, size.cx * size.cy / 10); // edges over another background may differ
        // The unchecked box below is not the checked one.
        int same = 0;
        for (int yy = 0; yy < size.cy; ++yy)
            for (int xx = 0; xx < size.cx; ++xx)
                same += s.At(frame + x + xx, frame + l->RowHeight() + y + yy) == theirs.At(xx, yy);
        EXPECT_LT(same, size.cx * size.cy);
    }
}

TEST_F(ListBox, CheckBoxSkinCellsInTheXPLook)
{
    using pw::art::XPCHECKBOX;
    TXPListBox* l = List(120, 96, 4, false);
    l->SetUseCheckBoxes(true);
    l->SetAllowGrayed(true);
    l->SetItemState(1, cbChecked);
    l->SetItemState(2, cbGrayed);
    l->SetItemState(3, cbChecked);
    const int rh = l->RowHeight();
    l->Perform(WM_MOUSEMOVE, 0, At(5, 3 * rh + rh / 2)); // the fourth row's box is hot
    ASSERT_EQ(l->HotItem(), 3);
    auto centre = [&](const TSurface& S, int Row) { return S.At(2 + 6, 2 + Row * rh + (rh - 13) / 2 + 6); };
    TSurface s(124, 100);
    Print(l, s);
    // cell = look (0 normal, 1 hot, 2 pressed, 3 disabled) + 4 when checked, + 8 when grayed
    EXPECT_EQ(Hex(centre(s, 0)), Hex(XPCHECKBOX::Centre[XPCHECKBOX::UncheckedNormal]));
    EXPECT_EQ(Hex(centre(s, 1)), Hex(XPCHECKBOX::Centre[XPCHECKBOX::CheckedNormal]));
    EXPECT_EQ(Hex(centre(s, 2)), Hex(XPCHECKBOX::Centre[XPCHECKBOX::MixedNormal]));
    EXPECT_EQ(Hex(centre(s, 3)), Hex(XPCHECKBOX::Centre[XPCHECKBOX::CheckedHot]));
    l->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 2 * rh + rh / 2)); // held on the third
    Print(l, s);
    EXPECT_EQ(Hex(centre(s, 2)), Hex(XPCHECKBOX::Centre[XPCHECKBOX::MixedPressed]));
    l->Perform(WM_LBUTTONUP, 0, At(60, 2 * rh + rh / 2)); // released off the box: no change
    EXPECT_EQ(l->GetItemState(2), cbGrayed);
    l->SetEnabled(false);
    Print(l, s);
    EXPECT_EQ(Hex(centre(s, 0)), Hex(XPCHECKBOX::Centre[XPCHECKBOX::UncheckedDisabled]));
    EXPECT_EQ(Hex(centre(s, 1)), Hex(XPCHECKBOX::Centre[XPCHECKBOX::CheckedDisabled]));
}

TEST_F(ListBox, OwnerDrawingWithoutAHandlerDrawsOnlyTheBackground)
{
    TXPListBox* l = List(120, 80, 3);
    l->SetItemIndex(1);
    TSurface s(124, 84);
    Print(l, s);
    RECT client{2, 2, 122, 82};
    EXPECT_EQ(s.CountOther(client, ColorToRGB(XPWindowColor)), 0);

    // With a handler: called for each shown row with its rectangle and state.
    std::vector<std::pair<int, TRect>> calls;
    TOwnerDrawState current;
    l->OnDrawItem = [&](TObject*, int Index, const TRect& R, TOwnerDrawState State) {
        calls.push_back({Index, R});
        if (Index == 1)
            current = State;
    };
    Print(l, s);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].second.top, 32);
    EXPECT_EQ(calls[2].second.right, 120);
    EXPECT_TRUE(current.Contains(odSelected));
    EXPECT_TRUE(current.Contains(odFocused));
}

// Each item's state object publishes the user's object and its check to run-time property
// access: StdObject is the object the item list hands out for the item (and never frees);
// Checked reads State = cbChecked and writes cbChecked or cbUnchecked.
TEST_F(ListBox, ItemObjectsPublishTheUsersObjectAndTheCheck)
{
    TXPListBox* l = List(120, 96, 3, false);
    l->SetUseCheckBoxes(true);
    TXPListItem* item = l->Items()->Item(1);
    ASSERT_NE(item, nullptr);
    for (const char* name : {"StdObject", "Selected", "State", "Checked"})
        EXPECT_TRUE(IsPublishedProp(item, name)) << name;

    TMarker* marker = TMarker::Create();
    SetObjectProp(item, "StdObject", marker);
    EXPECT_EQ(l->Items()->GetObject(1), marker);
    EXPECT_EQ(l->Items()->GetObject(0), nullptr);
    TMarker* other = TMarker::Create();
    l->Items()->PutObject(1, other);
    EXPECT_EQ(GetObjectProp(item, "StdObject"), other);

    struct Case {
        TCheckBoxState Before;
        bool Reads;
        bool Write;
        TCheckBoxState After;
    } cases[] = {
        {cbUnchecked, false, true, cbChecked},
        {cbChecked, true, false, cbUnchecked},
        {cbGrayed, false, true, cbChecked},
        {cbGrayed, false, false, cbUnchecked},
        {cbChecked, true, true, cbChecked},
    };
    for (const Case& c : cases) {
        l->SetItemState(1, c.Before);
        EXPECT_EQ(GetOrdProp(item, "Checked") != 0, c.Reads) << c.Before;
        SetOrdProp(item, "Checked", c.Write);
        EXPECT_EQ(l->GetItemState(1), c.After) << c.Before << " " << c.Write;
        EXPECT_EQ(GetOrdProp(item, "State"), c.After);
    }

    l->ClearItems();
    // Still the user's: freeing them now is their only release.
    marker->Free();
    other->Free();
}

TEST_F(ListBox, ReadFromAForm)
{
    RegisterXPListClasses();
    TForm* form = TForm::CreateNew(nullptr);
    ReadComponentText("object F: TForm\n"
                      "  object L: TXPListBox\n"
                      "    Left = 8\n    Top = 8\n    Width = 100\n    Height = 80\n"
                      "    Columns = 2\n    Sorted = True\n    UseCheckBoxes = True\n    ScrollBars = pssVertical\n"
                      "    Items.Strings = (\n      'b'\n      'a')\n"
                      "  end\n"
                      "end\n",
                      form);
    auto* l = dynamic_cast<TXPListBox*>(form->FindComponent("L"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Columns(), 2);
    EXPECT_TRUE(l->UseCheckBoxes());
    EXPECT_EQ(l->ScrollBars(), pssVertical);
    ASSERT_EQ(l->Items()->Count(), 2);
    EXPECT_EQ(l->Items()->Get(0), "a");
    EXPECT_EQ(l->ItemIndex(), 0); // after loading, the first item is current
    form->Free();
}

// ---- Demonstration --------------------------------------------------------------------------

// A list with check boxes and both bars, and one in columns, in each look:
// bin/demo/listbox-<look>.png.
TEST_F(ListBox, RendersPicturesOfEachLook)
{
    for (TestLook look : {TestLook::Classic, TestLook::XPColors, TestLook::Themed}) {
        ForceLook(look);
        TSurface s(420, 170, RGB(255, 255, 255));
        TXPListBox* checks = List(150, 130, 0, false);
        checks->SetUseCheckBoxes(true);
        checks->SetAllowGrayed(true);
        for (int i = 0; i < 14; ++i)
            checks->Items()->Add("Footprint wizard number " + std::to_string(i + 1));
        checks->SetItemState(0, cbChecked);
        checks->SetItemState(2, cbGrayed);
        checks->SetItemState(3, cbChecked);
        checks->SetItemIndex(2);
        Print(checks, s, 10, 10);
        TXPListBox* columns = List(220, 100, 0, false);
        columns->SetColumns(3);
        for (int i = 0; i < 26; ++i)
            columns->Items()->Add("Pad " + std::to_string(i + 1));
        columns->SetItemIndex(9);
        Print(columns, s, 180, 10);
        EXPECT_TRUE(checks->VertScrollBar()->Visible());
        EXPECT_TRUE(checks->BottomPanel()->Visible());
        EXPECT_TRUE(WritePng(s, DemoPath(std::string("listbox-") + LookName(look) + ".png")));
    }
}

// ---- Keys and clicks through the input queue ------------------------------------------------

// Two lists on a form in front: the keyboard's strokes reach the focused one.
class ListInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        FManualBefore = SetManualTimers(true);
        ForceLook(TestLook::XPColors);
        Form = TForm::CreateNew(nullptr);
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(60, 60, 400, 200);
        for (int i = 0; i < 2; ++i) {
            auto* l = TXPListBox::Create(Form);
            l->SetParent(Form);
            // Owner-drawn rows of 16 pixels, 5 of them in a client of 80 (the XP frame takes 2 a side).
            l->SetBounds(10 + 180 * i, 10, 154, 84);
            l->SetStyle(lbOwnerDrawFixed);
            l->SetItemHeight(16);
            for (int n = 0; n < 40; ++n)
                l->Items()->Add("item" + std::to_string(n));
            Lists[i] = l;
        }
        Form->Show();
        SetForegroundWindow(Form->Handle());
        input::Pump();
    }
    void TearDown() override
    {
        Form->Free();
        SetXPLookEnvironment(nullptr);
        SetThemeSeam(thFollowSystem);
        SetManualTimers(FManualBefore);
    }
    TForm* Form = nullptr;
    TXPListBox* Lists[2] = {nullptr, nullptr};

private:
    bool FManualBefore = false;
};

// Down past the last visible row brings the new current item to the bottom row; Up past the
// first brings it to the top row.
TEST_F(ListInput, ArrowsScrollTheCurrentItemToTheNearEdge)
{
    TXPListBox* l = Lists[0];
    l->SetFocus();
    input::Pump();
    ASSERT_EQ(GetFocus(), l->Handle());
    ASSERT_EQ(l->VisibleCount(), 5);
    struct Step {
        WORD Key;
        int Times;
        int Index, Top;
    } steps[] = {
        {VK_DOWN, 4, 4, 0},  // the bottom row, no scrolling yet
        {VK_DOWN, 1, 5, 1},  // one past: scrolled by one, the item on the bottom row
        {VK_DOWN, 3, 8, 4},
        {VK_NEXT, 1, 12, 8}, // a page less a row, on the bottom row
        {VK_UP, 4, 8, 8},    // the top row, no scrolling
        {VK_UP, 1, 7, 7},    // one past the top: the item on the top row
        {VK_END, 1, 39, 35},
        {VK_HOME, 1, 0, 0},
    };
    for (const Step& s : steps) {
        input::Tap(s.Key, s.Times);
        EXPECT_EQ(l->ItemIndex(), s.Index) << s.Key << " x" << s.Times;
        EXPECT_EQ(l->TopIndex(), s.Top) << s.Key << " x" << s.Times;
    }
}

// A click on a list's scroll bar scrolls it and gives the keyboard focus to the list, not the
// bar: the next arrow key moves the list's current item.
TEST_F(ListInput, ClickOnTheScrollBarLeavesTheFocusWithTheList)
{
    TXPListBox* other = Lists[0];
    TXPListBox* l = Lists[1];
    other->SetFocus();
    input::Pump();
    ASSERT_EQ(GetFocus(), other->Handle());
    TCustomXPScrollBar* bar = l->VertScrollBar();
    ASSERT_TRUE(bar->Visible());
    // The second arrow: a line down.
    input::ClickAt(bar->Handle(), bar->Width() / 2, bar->Height() - bar->Width() / 2);
    EXPECT_EQ(l->TopIndex(), 1);
    EXPECT_EQ(GetFocus(), l->Handle());
    input::Tap(VK_DOWN);
    EXPECT_EQ(l->ItemIndex(), 1) << "the arrow reached the list";
    EXPECT_EQ(bar->Position(), 1) << "and not the bar";
}

// Extended multi-selection with the keyboard and the mouse: Shift extends from the anchor, Ctrl
// toggles one item, a plain click selects one, a drag selects the rows it passes over; each key
// move clicks once.
TEST_F(ListInput, ExtendedSelectionByKeysAndMouse)
{
    TXPListBox* l = Lists[0];
    l->SetMultiSelect(true);
    ASSERT_TRUE(l->ExtendedSelect());
    int clicks = 0;
    l->OnClick = [&](TObject*) { ++clicks; };
    l->SetFocus();
    input::Pump();
    ASSERT_EQ(GetFocus(), l->Handle());
    auto selected = [l] {
        std::vector<int> s;
        for (int i = 0; i < l->Items()->Count(); ++i)
            if (l->IsItemSelected(i))
                s.push_back(i);
        return s;
    };
    auto row = [l](int Index) { return 16 * (Index - l->TopIndex()) + 8; };
    auto withKey = [](WORD Held, std::function<void()> Do) {
        input::Keys({{Held, false}});
        Do();
        input::Keys({{Held, true}});
    };

    input::Tap(VK_DOWN);
    EXPECT_EQ(l->ItemIndex(), 1);
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    withKey(VK_SHIFT, [] { input::Tap(VK_DOWN, 2); });
    EXPECT_EQ(l->ItemIndex(), 3);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    withKey(VK_SHIFT, [] { input::Tap(VK_UP); });
    EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
    EXPECT_EQ(clicks, 4) << "one click for each key move";

    // The display's own pointer events carry its modifier state, which the queued keys do not
    // reach: Ctrl and Shift clicks are posted with their key flags.
    auto modifiedClick = [l](int Y, WPARAM Keys) {
        PostMessageA(l->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | Keys, MAKELPARAM(60, Y));
        PostMessageA(l->Handle(), WM_LBUTTONUP, Keys, MAKELPARAM(60, Y));
        input::Pump();
    };
    modifiedClick(row(4), MK_CONTROL);
    EXPECT_EQ(l->ItemIndex(), 4);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 4}));
    modifiedClick(row(1), MK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<int>{2, 4}));
    // The anchor is the item last clicked without Shift.
    modifiedClick(row(4), MK_SHIFT);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4}));
    input::ClickAt(l->Handle(), 60, row(3));
    EXPECT_EQ(selected(), (std::vector<int>{3}));

    // A drag from item 0 down to item 2.
    POINT from{60, row(0)}, to{60, row(2)};
    ClientToScreen(l->Handle(), &from);
    ClientToScreen(l->Handle(), &to);
    input::Mouse(MOUSEEVENTF_MOVE, from.x, from.y);
    input::Mouse(MOUSEEVENTF_LEFTDOWN);
    input::Mouse(MOUSEEVENTF_MOVE, to.x, to.y);
    input::Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
}

} // namespace
