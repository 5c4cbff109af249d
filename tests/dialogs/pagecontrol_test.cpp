// The page control in real windows: clamping and one OnChange per effective change, the keyboard
// switch that raises it twice (arrows, Ctrl+Tab both ways, accelerators, struck through the message
// loop), a click that never asks OnChanging, hidden tabs and the page index
// that is turned into a tab index, the sheets as children in page order, the insertion checks, the tab layout and row scrolling, and the
// tabs painted through WM_PRINT.
#include <gtest/gtest.h>

#include "XPExtCtrls.h"
#include "XPTabs.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

#include "../controls/Surface.h"
#include "DialogInput.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PageControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = TCustomForm::CreateNewAs<TForm>(nullptr);
        Form->SetBounds(50, 50, 400, 300);
        Pc = TXPPageControl::Create(Form);
        Pc->SetParent(Form);
        Pc->SetBounds(10, 10, 360, 240);
        Form->Show();
        for (const char* caption : {"&Alpha", "&Beta", "&Gamma", "&Delta"})
            Add(caption);
        Pc->OnChange = [this](TObject*) { ++Changes; };
        Pc->OnChanging = [this](TObject*, bool& Allow) {
            ++Askings;
            Allow = AllowChange;
        };
    }
    void TearDown() override { Form->Free(); }

    TXPTabSheet* Add(const std::string& Caption)
    {
        TXPTabSheet* s = TXPTabSheet::Create(Form);
        s->SetCaption(Caption);
        s->SetPageControl(Pc);
        Sheets.push_back(s);
        return s;
    }
    int TabWidthOf(const std::string& Caption, int& Height)
    {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, Pc->Font()->Handle());
        SIZE size{};
        GetTextExtentPoint32A(dc, Caption.c_str(), static_cast<int>(Caption.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        Height = size.cy + 4;
        return size.cx + 2 * (Height - Height / 2 + 4);
    }

    TForm* Form = nullptr;
    TXPPageControl* Pc = nullptr;
    std::vector<TXPTabSheet*> Sheets;
    int Changes = 0;
    int Askings = 0;
    bool AllowChange = true;
};

TEST_F(PageControls, TheCurrentIndexClampsAndEachChangeRaisesOnChangeOnce)
{
    struct Step {
        int Set, Expected, Changes;
    } steps[] = {
        {1, 1, 1}, {1, 1, 1}, {9, 3, 2}, {3, 3, 2}, {-4, -1, 3}, {-1, -1, 3}, {0, 0, 4},
    };
    for (const Step& s : steps) {
        Pc->SetActivePageIndex(s.Set);
        EXPECT_EQ(Pc->TabIndex(), s.Expected) << s.Set;
        EXPECT_EQ(Changes, s.Changes) << s.Set;
        TXPTabSheet* active = s.Expected >= 0 ? Sheets[static_cast<size_t>(s.Expected)] : nullptr;
        EXPECT_EQ(Pc->ActivePage(), active) << s.Set;
        for (TXPTabSheet* sheet : Sheets)
            EXPECT_EQ(sheet->Visible(), sheet == active) << s.Set;
    }
    EXPECT_EQ(Askings, 0);
}

TEST_F(PageControls, KeysSwitchTwiceAndAskClicksSwitchOnceWithoutAsking)
{
    Pc->SetActivePageIndex(0);
    Changes = 0;
    Pc->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Pc->TabIndex(), 1);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Askings, 1);

    AllowChange = false;
    Pc->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Pc->TabIndex(), 1);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Askings, 2);

    // Accelerators ask too.
    AllowChange = true;
    Pc->Perform(CM_DIALOGCHAR, 'd', 0);
    EXPECT_EQ(Pc->TabIndex(), 3);
    EXPECT_EQ(Changes, 4);

    // A click: once, and OnChanging is not asked even when it would refuse.
    AllowChange = false;
    Askings = 0;
    TRect r = Pc->GetTabRect(2);
    ASSERT_GT(r.right, r.left);
    Pc->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    Pc->Perform(WM_LBUTTONUP, 0, PointToLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(Pc->TabIndex(), 2);
    EXPECT_EQ(Changes, 5);
    EXPECT_EQ(Askings, 0);
}

// Keys struck on the focused page control. Left and Right step within the tabs (no wrap at either
// end); Ctrl+Tab and Ctrl+Shift+Tab step through the sheets whose tab shows, wrapping; a tab's
// accelerator (also with Alt) selects its page unless that page is disabled. Each switch asks
// OnChanging once and raises OnChange twice; a key that changes nothing raises neither.
TEST_F(PageControls, KeysStruckOnTheControlSwitchPagesByTheirRules)
{
    struct Case {
        int Start;
        WORD Key;
        std::vector<int> Held;
        int Hidden;   // a sheet whose tab is hidden, -1 for none
        int Disabled; // a disabled sheet, -1 for none
        int Expected; // the tab index after the key
        int Changes, Askings;
    } cases[] = {
        {2, VK_LEFT, {}, -1, -1, 1, 2, 1},
        {0, VK_LEFT, {}, -1, -1, 0, 0, 0},
        {1, VK_RIGHT, {}, -1, -1, 2, 2, 1},
        {3, VK_RIGHT, {}, -1, -1, 3, 0, 0},
        {1, VK_TAB, {VK_CONTROL}, -1, -1, 2, 2, 1},
        {3, VK_TAB, {VK_CONTROL}, -1, -1, 0, 2, 1},
        {2, VK_TAB, {VK_CONTROL, VK_SHIFT}, -1, -1, 1, 2, 1},
        {0, VK_TAB, {VK_CONTROL, VK_SHIFT}, -1, -1, 3, 2, 1},
        // Beta's tab hidden: tabs Alpha, Gamma, Delta.
        {0, VK_TAB, {VK_CONTROL}, 1, -1, 1, 2, 1},
        {0, VK_RIGHT, {}, 1, -1, 1, 2, 1},
        {0, 'G', {}, -1, -1, 2, 2, 1},
        {0, 'B', {VK_MENU}, -1, -1, 1, 2, 1},
        {0, 'D', {}, -1, 3, 0, 0, 0},
    };
    Pc->SetTabStop(true);
    for (const Case& c : cases) {
        const std::string row = "key " + std::to_string(c.Key) + " from " + std::to_string(c.Start) + " held " +
                                std::to_string(c.Held.size()) + " hidden " + std::to_string(c.Hidden) + " disabled " +
                                std::to_string(c.Disabled);
        for (TXPTabSheet* sheet : Sheets) {
            sheet->SetTabVisible(true);
            sheet->SetEnabled(true);
        }
        if (c.Hidden >= 0)
            Sheets[static_cast<size_t>(c.Hidden)]->SetTabVisible(false);
        if (c.Disabled >= 0)
            Sheets[static_cast<size_t>(c.Disabled)]->SetEnabled(false);
        Pc->SetActivePageIndex(c.Start);
        Pc->SetFocus();
        ASSERT_EQ(GetFocus(), Pc->Handle()) << row;
        Changes = 0;
        Askings = 0;
        bool sent = false;
        switch (c.Held.size()) {
        case 0: sent = dlg::PressKey(c.Key); break;
        case 1: sent = dlg::PressKey(c.Key, {c.Held[0]}); break;
        default: sent = dlg::PressKey(c.Key, {c.Held[0], c.Held[1]}); break;
        }
        ASSERT_TRUE(sent) << row;
        EXPECT_EQ(Pc->TabIndex(), c.Expected) << row;
        EXPECT_EQ(Changes, c.Changes) << row;
        EXPECT_EQ(Askings, c.Askings) << row;
    }
}

// A switch tells the outgoing sheet it is hidden and the incoming one it is shown; when the focus
// was on the outgoing page, the incoming page's first control takes it.
TEST_F(PageControls, SwitchingPagesMovesTheFocusAndTellsTheSheets)
{
    std::vector<std::string> told;
    for (size_t i = 0; i < Sheets.size(); ++i) {
        Sheets[i]->OnShow = [&told, i](TObject*) { told.push_back("show " + std::to_string(i)); };
        Sheets[i]->OnHide = [&told, i](TObject*) { told.push_back("hide " + std::to_string(i)); };
    }
    auto check = [&](TXPTabSheet* Sheet, const char* Caption) {
        TCheckBox* c = TCheckBox::Create(Form);
        c->SetParent(Sheet);
        c->SetBounds(10, 10, 100, 20);
        c->SetCaption(Caption);
        return c;
    };
    TCheckBox* onFirst = check(Sheets[0], "first");
    TCheckBox* onSecond = check(Sheets[1], "second");
    Pc->SetActivePageIndex(0);
    onFirst->SetFocus();
    ASSERT_EQ(GetFocus(), onFirst->Handle());
    told.clear();
    Pc->SetActivePageIndex(1);
    auto toldOf = [&](const std::string& Line) { return std::count(told.begin(), told.end(), Line); };
    EXPECT_GE(toldOf("hide 0"), 1);
    EXPECT_GE(toldOf("show 1"), 1);
    EXPECT_EQ(toldOf("hide 1") + toldOf("show 2") + toldOf("hide 2"), 0);
    EXPECT_EQ(GetFocus(), onSecond->Handle());
    EXPECT_FALSE(IsWindowVisible(Sheets[0]->Handle()));
    EXPECT_TRUE(IsWindowVisible(Sheets[1]->Handle()));
}

TEST_F(PageControls, HiddenTabsKeepTheirPageAndThePageIndexMovesByTab)
{
    Sheets[1]->SetTabVisible(false);
    EXPECT_EQ(Pc->Tabs()->Count(), 3);
    EXPECT_EQ(Sheets[1]->PageIndex(), 1);
    EXPECT_EQ(Sheets[1]->TabIndex(), -1);
    EXPECT_EQ(Sheets[2]->TabIndex(), 1);
    EXPECT_EQ(Sheets[3]->TabIndex(), 2);
    EXPECT_EQ(Pc->Tabs()->Strings(1), "&Gamma");

    // Delta to page 2: pages Alpha, Beta, Delta, Gamma; tabs Alpha, Delta, Gamma. Delta's tab
    // index is 1 while its page index is 2: Delta is the page shown.
    Sheets[3]->SetPageIndex(2);
    EXPECT_EQ(Sheets[3]->PageIndex(), 2);
    EXPECT_EQ(Sheets[3]->TabIndex(), 1);
    EXPECT_EQ(Pc->Tabs()->Strings(1), "&Delta");
    EXPECT_EQ(Pc->TabIndex(), 1);
    EXPECT_EQ(Pc->ActivePage(), Sheets[3]);

    // Beyond the last page: the last.
    Sheets[0]->SetPageIndex(10);
    EXPECT_EQ(Sheets[0]->PageIndex(), 3);
}

// The page control's children as a form writer walks them: its sheets in page order, which moving
// a sheet's page index changes and their order among the children does not; the tab row's
// scroller is no page, and a sheet whose tab is hidden keeps its page.
TEST_F(PageControls, ChildrenAreTheSheetsInPageOrder)
{
    auto children = [this] {
        std::vector<TComponent*> seen;
        Pc->GetChildren([&](TComponent* Child) { seen.push_back(Child); }, Form);
        return seen;
    };
    EXPECT_EQ(children(), (std::vector<TComponent*>{Sheets[0], Sheets[1], Sheets[2], Sheets[3]}));
    Sheets[3]->SetPageIndex(0); // Delta, Alpha, Beta, Gamma
    Sheets[0]->SetPageIndex(2); // Delta, Beta, Alpha, Gamma
    const std::vector<TComponent*> moved{Sheets[3], Sheets[1], Sheets[0], Sheets[2]};
    EXPECT_EQ(children(), moved);
    Sheets[1]->SetTabVisible(false);
    EXPECT_EQ(children(), moved);
}

TEST_F(PageControls, OnlySheetsGoOnAPageControlAndSheetsOnlyOnOne)
{
    TButton* button = TButton::Create(Form);
    try {
        button->SetParent(Pc);
        ADD_FAILURE() << "a button went onto the page control";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.Message()), "TButton can't be inserted into TXPPageControl.");
    }
    TPanel* panel = TPanel::Create(Form);
    panel->SetParent(Form);
    TXPTabSheet* sheet = TXPTabSheet::Create(Form);
    try {
        sheet->SetParent(panel);
        ADD_FAILURE() << "a sheet went onto a panel";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.Message()), "TXPTabSheet can be inserted only in TXPCustomPageControl.");
    }
}

TEST_F(PageControls, TabsLayOutFromFiveAndTheRowScrollsToKeepTheCurrentTab)
{
    int h0 = 0, h1 = 0;
    const int w0 = TabWidthOf("&Alpha", h0);
    const int w1 = TabWidthOf("&Beta", h1);
    const int overlap = (h0 - h0 / 2) / 2 + 2;
    TRect r0 = Pc->GetTabRect(0), r1 = Pc->GetTabRect(1);
    EXPECT_EQ(r0.left, 5);
    EXPECT_EQ(r0.right, 5 + w0);
    EXPECT_EQ(r0.top, 0);
    EXPECT_EQ(r0.bottom, h0);
    EXPECT_EQ(r1.left, 5 + w0 - overlap);
    EXPECT_EQ(r1.right, 5 + w0 - overlap + w1);
    EXPECT_EQ(Pc->FirstTab(), 0);
    // The page area: the client less the row, less the single border.
    EXPECT_EQ(Pc->PageRect().top, Pc->TabRowHeight() + 1);
    EXPECT_EQ(Pc->PageRect().left, 1);

    // Narrow: the current tab is kept in view (left of the scroller) by scrolling the row.
    Pc->SetBounds(10, 10, 120, 240);
    Pc->SetActivePageIndex(3);
    EXPECT_GT(Pc->FirstTab(), 0);
    EXPECT_LT(Pc->GetTabRect(3).right, Pc->Scroller()->Left());
    EXPECT_GT(Pc->GetTabRect(3).right, 0);
    Pc->SetActivePageIndex(0);
    EXPECT_EQ(Pc->FirstTab(), 0);
    EXPECT_EQ(Pc->GetTabRect(0).left, 5);

    // Bottom position: the row at the bottom edge.
    Pc->SetBounds(10, 10, 360, 240);
    Pc->SetTabPosition(xtpBottom);
    TRect b = Pc->GetTabRect(0);
    EXPECT_EQ(b.bottom, 240 - 1);
    EXPECT_EQ(b.top, 240 - h0 - 1);
}

TEST_F(PageControls, TheScrollerShowsWhenTheTabsDoNotFitAndScrollsByOneTab)
{
    auto* scroller = dynamic_cast<TXPUpDown*>(Pc->Scroller());
    ASSERT_NE(scroller, nullptr);
    EXPECT_FALSE(scroller->Visible());
    Pc->SetBounds(10, 10, 120, 240);
    Pc->SetActivePageIndex(0);
    ASSERT_TRUE(scroller->Visible());
    EXPECT_EQ(scroller->Left(), 120 - scroller->Width());
    EXPECT_EQ(scroller->Top(), 0);
    EXPECT_EQ(Pc->FirstTab(), 0);
    const int changes = Changes;
    scroller->DownClick();
    EXPECT_EQ(Pc->FirstTab(), 1);
    EXPECT_EQ(Pc->GetTabRect(0).right, 0); // scrolled out
    EXPECT_EQ(Pc->GetTabRect(1).left, 5);
    scroller->UpClick();
    EXPECT_EQ(Pc->FirstTab(), 0);
    scroller->UpClick();
    EXPECT_EQ(Pc->FirstTab(), 0);
    EXPECT_EQ(Changes, changes); // scrolling changes no page
    // Wide again: every tab fits, the scroller goes.
    Pc->SetBounds(10, 10, 360, 240);
    EXPECT_FALSE(scroller->Visible());
    EXPECT_EQ(Pc->FirstTab(), 0);
}

TEST_F(PageControls, TabsPaintTheirColoursThroughPrint)
{
    Pc->Colors()->SetActiveTabColor(RGB(250, 240, 10));
    Pc->Colors()->SetInactiveTabColor(RGB(20, 200, 30));
    Pc->Colors()->SetTabFrameColor(RGB(0, 0, 0));
    Sheets[0]->SetColor(RGB(30, 40, 220));
    Sheets[0]->SetParentColor(false);
    Pc->SetActivePageIndex(0);
    TSurface s(360, 240);
    SendMessageA(Pc->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(s.DC()),
                 PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_NONCLIENT);
    auto inside = [&](int Index) {
        TRect r = Pc->GetTabRect(Index);
        const int h = r.bottom - r.top, half = h / 2;
        return s.At(r.left + half, r.bottom - 2);
    };
    EXPECT_EQ(Hex(inside(0)), Hex(RGB(250, 240, 10)));
    EXPECT_EQ(Hex(inside(1)), Hex(RGB(20, 200, 30)));
    EXPECT_EQ(Hex(inside(3)), Hex(RGB(20, 200, 30)));
    // The current sheet fills the page area.
    EXPECT_EQ(Hex(s.At(180, 150)), Hex(RGB(30, 40, 220)));
}

} // namespace
