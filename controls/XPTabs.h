// The page control: pages (tab sheets) of which one shows at a time, an own-drawn row of
// trapezoid tabs at the top or bottom, keyboard and accelerator switching, and a colour set.
//
// Two index spaces: a sheet's page index is its place among all sheets; its tab index is its
// place among the sheets whose tab shows (TabVisible). The current index (TabIndex) and the tab
// list are in tab indexes.
#pragma once

#include "XPControls.h"

#include "ComCtrls.h"
#include "ImgList.h"

#include <vector>

// Declares a page control built from sheets, a list of showing tabs and a colour set, all tied
// together by back pointers to the control. Each TXPTabSheet and the TXPPageCtrlColors object hold
// a non-owning pointer to their TXPCustomPageControl, and friend declarations let both reach the
// control's private state. The control keeps all sheets in FPages, in page order, and the captions
// of the showing tabs in FTabs. FTabIndex, FHotTab and the tab-list entries therefore count only
// showing tabs, while Pages() and PageCount() count every sheet.
class TXPCustomPageControl;
class TXPTabSheet;

// Chooses the edge the tab row is drawn on; the values are stored in one byte.
enum TXPTabPosition : uint8_t { xtpTop = 0, xtpBottom = 1 };
// The name strings follow the enumerators' order, so a new position needs its name added in the
// same place.
PW_ENUM_NAMES(TXPTabPosition, "xtpTop", "xtpBottom")

using TTabChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

// The captions of the showing tabs, each with its sheet as object.
class TXPTabStrings : public TStringList {
    PW_DECLARE_CLASS(TXPTabStrings, TStringList)
    static TXPTabStrings* Create(TXPCustomPageControl* PageControl)
    {
        // The base string list is initialised before the back pointer is set, inside the one
        // construction callback.
        return ConstructWith<TXPTabStrings>([&](TXPTabStrings* s) {
            s->TStringList::Init();
            s->FPageControl = PageControl;
        });
    }
    // Index is a tab index, so entry 0 is the first showing tab, not necessarily the first page.
    TXPTabSheet* Sheet(int Index) const;

private:
    // Non-owning; set only by Create.
    TXPCustomPageControl* FPageControl = nullptr;
};

class TXPPageCtrlColors : public TPersistent {
    PW_DECLARE_CLASS(TXPPageCtrlColors, TPersistent)
    static TXPPageCtrlColors* Create(TXPCustomPageControl* Owner)
    {
        // Only the owner pointer is set here; the seven colours keep their in-class defaults.
        return ConstructWith<TXPPageCtrlColors>([&](TXPPageCtrlColors* c) {
            c->TPersistent::Init();
            c->FPageControl = Owner;
        });
    }
    void Assign(TPersistent* Source) override;

    TColor Color() const noexcept { return FColor; }
    void SetColor(TColor Value);
    TColor FrameColor() const noexcept { return FFrameColor; }
    void SetFrameColor(TColor Value);
    TColor TabFrameColor() const noexcept { return FTabFrameColor; }
    void SetTabFrameColor(TColor Value);
    TColor ActiveTabColor() const noexcept { return FActiveTabColor; }
    void SetActiveTabColor(TColor Value);
    TColor InactiveTabColor() const noexcept { return FInactiveTabColor; }
    void SetInactiveTabColor(TColor Value);
    TColor ActiveTextColor() const noexcept { return FActiveTextColor; }
    void SetActiveTextColor(TColor Value);
    TColor InactiveTextColor() const noexcept { return FInactiveTextColor; }
    void SetInactiveTextColor(TColor Value);

private:
    // Takes the colour field by reference together with the new value.
    void TabColorChanged(TColor& Field, TColor Value);
    // Non-owning back pointer; the control declares this class a friend.
    TXPCustomPageControl* FPageControl = nullptr;
    TColor FColor = clWindow;
    TColor FFrameColor = clBtnShadow;
    TColor FTabFrameColor = clWindowFrame;
    TColor FActiveTabColor = clWindow;
    TColor FInactiveTabColor = clBtnFace;
    TColor FActiveTextColor = clWindowText;
    TColor FInactiveTextColor = clWindowText;
};

class TXPTabSheet : public TXPCustomTransparentControl {
    PW_DECLARE_CLASS(TXPTabSheet, TXPCustomTransparentControl)
    friend class TXPCustomPageControl;

    // Unlike the colour and string classes, the sheet gets its owner through Construct and the
    // Init declared below.
    static TXPTabSheet* Create(TComponent* AOwner) { return Construct<TXPTabSheet>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;
    void ReadState(TReader& Reader) override;
    void ValidateContainer(TComponent* AComponent) override;

    TXPCustomPageControl* PageControl() const noexcept { return FPageControl; }
    void SetPageControl(TXPCustomPageControl* Value);
    int PageIndex() const;
    void SetPageIndex(int Value);
    // -1 when the tab does not show.
    int TabIndex() const;
    bool TabVisible() const noexcept { return FTabVisible; }
    void SetTabVisible(bool Value);
    // Kept apart from TabVisible, which is the requested state; UpdateTabShowing refreshes this
    // flag.
    bool TabShowing() const noexcept { return FTabShowing; }
    int ImageIndex() const noexcept { return FImageIndex; }
    void SetImageIndex(int Value);
    int TabWidth() const noexcept { return FTabWidth; }
    // Read-only here; the page control, as a friend, can write FTabWidth and FTabHeight.
    int TabHeight() const noexcept { return FTabHeight; }

    TNotifyEvent OnHide;
    TNotifyEvent OnShow;

    void CMShowingChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

private:
    void UpdateTabShowing();

    // Non-owning pointer to the control that lists this sheet, or null when none does.
    TXPCustomPageControl* FPageControl = nullptr;
    int FImageIndex = -1;
    bool FTabVisible = true;
    bool FTabShowing = false;
    int FTabWidth = 0;
    int FTabHeight = 0;
};

class TXPCustomPageControl : public TXPCustomTransparentControl {
    PW_DECLARE_CLASS(TXPCustomPageControl, TXPCustomTransparentControl)
    friend class TXPTabSheet;
    friend class TXPPageCtrlColors;

    void Init(TComponent* AOwner);
    void Destroy() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void AdjustClientRect(TRect& Rect) override;
    void ValidateInsert(TComponent* AComponent) override;
    // The sheets in page order, whatever their order among the children.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // The one entry that changes the current tab: clamps (below 0: none, beyond the last: the
    // last); an effective change shows the sheet, keeps it in view and raises OnChange once.
    void SetActivePageIndex(int Index);
    // A tab index, or -1 when no tab is current.
    int TabIndex() const noexcept { return FTabIndex; }
    TXPTabSheet* ActivePage() const noexcept { return FActivePage; }
    void SetActivePage(TXPTabSheet* Sheet);
    // Counts every sheet, including those whose tab is hidden, so it can exceed Tabs()->Count.
    int PageCount() const { return static_cast<int>(FPages.size()); }
    // at() range-checks, so an index outside 0..PageCount()-1 throws std::out_of_range instead of
    // reading past the vector.
    TXPTabSheet* Pages(int Index) const { return FPages.at(static_cast<size_t>(Index)); }
    TXPTabStrings* Tabs() const noexcept { return FTabs; }
    TRect GetTabRect(int Index);
    int TabAtPos(int X, int Y);
    int HitTest(int X, int Y);
    // Nests through a counter, so every BeginUpdate needs a matching EndUpdate; two Begins need
    // two Ends.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    void SelectNextPage(bool GoForward);
    void ScrollTabs(int Target);
    int FirstTab() const noexcept { return FFirstTab; }
    int HotTab() const noexcept { return FHotTab; }
    TRect PageRect() const noexcept { return FPageRect; }
    int TabRowHeight() const noexcept { return FTabRowHeight; }
    // The tab-row scroller (an up-down control at the row's right end, shown when the tabs do not
    // fit).
    TControl* Scroller() const noexcept { return FScroller; }

    TXPPageCtrlColors* Colors() const noexcept { return FColors; }
    // Copies the values into the control's own colour object and never adopts Value, so the caller
    // keeps ownership of Value.
    void SetColors(TXPPageCtrlColors* Value) { FColors->Assign(Value); }
    TCustomImageList* Images() const noexcept { return FImages; }
    void SetImages(TCustomImageList* Value);
    bool TabsVisible() const noexcept { return FTabsVisible; }
    void SetTabsVisible(bool Value);
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TXPTabPosition TabPosition() const noexcept { return FTabPosition; }
    void SetTabPosition(TXPTabPosition Value);

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

    // Virtual hooks that let a subclass decide page enabling and redraw a tab's shape or caption.
    virtual bool GetPageEnabled(int Index);
    virtual void UpdateActivePage();
    virtual void DrawTabShape(int Index, TXPTabSheet* Sheet, const TRect& Rect);
    virtual void DrawTabCaption(int Index, TXPTabSheet* Sheet, const TRect& Rect);

    void Dispatch(TMessage& Message) override;
    void WMLButtonDown(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void Resize() override;
    // Change and CanChange are virtual; OnChanging hands the handler a bool by reference, which it
    // can clear to refuse a switch.
    virtual void Change();
    virtual bool CanChange();
    void CalcTabLayout();
    void PaintTabRow();
    void RepaintTab(int Index);
    void UpdateScroller();

private:
    // Page bookkeeping reached through the sheets' friend access.
    void InsertPage(TXPTabSheet* Sheet);
    void RemovePage(TXPTabSheet* Sheet);
    void ChangeActivePage(TXPTabSheet* Sheet);
    void ShowTab(TXPTabSheet* Sheet, bool Show);
    void MovePage(TXPTabSheet* Sheet, int Index);
    TXPTabSheet* FindNextPage(TXPTabSheet* Current, bool GoForward, bool CheckTabVisible);
    int RightEdgeOf(int Index);
    int ScrollLimit();
    TRect TabRowRect();
    void ImageListChange(TObject* Sender);

    // A sheet's page index is its position in this vector.
    std::vector<TXPTabSheet*> FPages;
    TXPTabSheet* FActivePage = nullptr;
    TCustomImageList* FImages = nullptr;
    TChangeLink* FImageChangeLink = nullptr;
    // The tab-side list: a sheet's tab index is its position here, each entry carrying its sheet.
    TXPTabStrings* FTabs = nullptr;
    // Starts at -1, which means no current tab.
    int FTabIndex = -1;
    TRect FPageRect{0, 0, 0, 0};
    int FTabRowWidth = 0;
    int FTabRowHeight = 0;
    TControl* FScroller = nullptr;
    bool FMakingScroller = false;
    // Zero when no update is open; BeginUpdate raises it by one.
    int FUpdateCount = 0;
    int FFirstTab = 0;
    bool FEnsureCurrentVisible = false;
    // Starts at -1, the same no-tab value FTabIndex uses.
    int FHotTab = -1;
    // Owned by the control; SetColors only copies into it.
    TXPPageCtrlColors* FColors = nullptr;
    bool FTabsVisible = true;
    TBorderStyle FBorderStyle = bsSingle;
    TXPTabPosition FTabPosition = xtpTop;
};

// Adds only a Create factory to the custom control.
class TXPPageControl : public TXPCustomPageControl {
    PW_DECLARE_CLASS(TXPPageControl, TXPCustomPageControl)
    static TXPPageControl* Create(TComponent* AOwner) { return Construct<TXPPageControl>(AOwner); }
};

// Registers the page control and its sheets for the form reader.
void RegisterPageControlClasses();
