/*
 * Implements a page control that shows one tab sheet at a time under a row of drawn tabs, with its
 * colours held in a separate object. The control keeps its sheets in FPages in page order, and the
 * captions of sheets whose tabs show in FTabs, in the same order with each sheet as the string's
 * object; FTabIndex and FFirstTab count entries of FTabs, not pages. Sheets join through
 * InsertPage and leave through RemovePage, and ShowTab keeps FTabs in step when a tab appears or
 * disappears. CalcTabLayout measures the tabs and sets the page rectangle the sheets fill,
 * ScrollTabs picks the first drawn tab, and EndUpdate refreshes the scroller.
 */
#include "XPTabs.h"

#include "XPExtCtrls.h"
#include "XPGraphics.h"

#include "FormReader.h"
#include "Forms.h"
#include "SysUtils.h"

#include <algorithm>

// ---- TXPTabStrings -------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPTabStrings, TStringList)
PW_END_CLASS()

TXPTabSheet* TXPTabStrings::Sheet(int Index) const
{
    // The object stored with each caption is the sheet that ShowTab inserted.
    return static_cast<TXPTabSheet*>(Objects(Index));
}

// ---- TXPPageCtrlColors ---------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPPageCtrlColors, TPersistent)
    PW_IDENT_PROPERTY(Color, Color, SetColor, ColorIdents())
    PW_IDENT_PROPERTY(FrameColor, FrameColor, SetFrameColor, ColorIdents())
    PW_IDENT_PROPERTY(TabFrameColor, TabFrameColor, SetTabFrameColor, ColorIdents())
    PW_IDENT_PROPERTY(ActiveTabColor, ActiveTabColor, SetActiveTabColor, ColorIdents())
    PW_IDENT_PROPERTY(InactiveTabColor, InactiveTabColor, SetInactiveTabColor, ColorIdents())
    PW_IDENT_PROPERTY(ActiveTextColor, ActiveTextColor, SetActiveTextColor, ColorIdents())
    PW_IDENT_PROPERTY(InactiveTextColor, InactiveTextColor, SetInactiveTextColor, ColorIdents())
PW_END_CLASS()

void TXPPageCtrlColors::Assign(TPersistent* Source)
{
    // Going through the setters lets each changed colour notify the page control.
    if (auto* other = dynamic_cast<TXPPageCtrlColors*>(Source)) {
        SetColor(other->FColor);
        SetFrameColor(other->FFrameColor);
        SetTabFrameColor(other->FTabFrameColor);
        SetActiveTabColor(other->FActiveTabColor);
        SetInactiveTabColor(other->FInactiveTabColor);
        SetActiveTextColor(other->FActiveTextColor);
        SetInactiveTextColor(other->FInactiveTextColor);
        return;
    }
    inherited::Assign(Source);
}

void TXPPageCtrlColors::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    // Only the control's own colours object forwards its colour; CMColorChanged then writes the
    // same value back, which stops at the equality check, so the two calls do not loop.
    if (FPageControl && FPageControl->FColors == this)
        FPageControl->SetColor(Value);
}

void TXPPageCtrlColors::SetFrameColor(TColor Value)
{
    if (Value == FFrameColor)
        return;
    FFrameColor = Value;
    // The frame is drawn around the page, so the whole control is redrawn.
    if (FPageControl)
        FPageControl->Invalidate();
}

void TXPPageCtrlColors::TabColorChanged(TColor& Field, TColor Value)
{
    if (Value == Field)
        return;
    Field = Value;
    // Tab colours affect only the row, so just that strip is invalidated.
    if (FPageControl)
        FPageControl->PaintTabRow();
}

void TXPPageCtrlColors::SetTabFrameColor(TColor Value) { TabColorChanged(FTabFrameColor, Value); }
void TXPPageCtrlColors::SetActiveTabColor(TColor Value) { TabColorChanged(FActiveTabColor, Value); }
void TXPPageCtrlColors::SetInactiveTabColor(TColor Value) { TabColorChanged(FInactiveTabColor, Value); }
void TXPPageCtrlColors::SetActiveTextColor(TColor Value) { TabColorChanged(FActiveTextColor, Value); }
void TXPPageCtrlColors::SetInactiveTextColor(TColor Value) { TabColorChanged(FInactiveTextColor, Value); }

// ---- TXPTabSheet ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TXPTabSheet, TXPCustomTransparentControl)
    PW_PROPERTY(ImageIndex, ImageIndex, SetImageIndex)
    PW_PROPERTY(PageIndex, PageIndex, SetPageIndex)
    PW_PROPERTY(TabVisible, TabVisible, SetTabVisible)
    PW_PROPERTY(Transparent, Transparent, SetTransparent)
    PW_EVENT(OnShow)
    PW_EVENT(OnHide)
PW_END_CLASS()

void TXPTabSheet::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // A sheet fills the page rectangle that the control reports through AdjustClientRect.
    SetAlign(alClient);
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque, csNoDesignVisible});
    SetDoubleBuffered(true);
    // Sheets start hidden; ChangeActivePage shows the active one.
    SetVisible(false);
    FImageIndex = -1;
    FTabVisible = true;
    SetTabStop(false);
    SetParentColor(true);
    SetTransparent(false);
}

void TXPTabSheet::Destroy()
{
    // Detaching first removes the sheet from the control's page list and tab strings.
    if (FPageControl)
        FPageControl->RemovePage(this);
    inherited::Destroy();
}

void TXPTabSheet::ReadState(TReader& Reader)
{
    inherited::ReadState(Reader);
    // A sheet read from a form stream joins the page control it was read into.
    if (auto* pc = dynamic_cast<TXPCustomPageControl*>(Reader.Parent()))
        SetPageControl(pc);
}

void TXPTabSheet::ValidateContainer(TComponent* AComponent)
{
    // Only an owned sheet is checked, and its container has to be a page control.
    if (Owner() && !dynamic_cast<TXPCustomPageControl*>(AComponent))
        throw Exception(ClassName() + " can be inserted only in TXPCustomPageControl.");
    inherited::ValidateContainer(AComponent);
}

void TXPTabSheet::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // Child controls are clipped out of the sheet's own painting.
    Params.Style |= WS_CLIPCHILDREN;
}

void TXPTabSheet::Paint()
{
    // The background is the sheet's erase (its colour or the parent's background).
}

void TXPTabSheet::SetPageControl(TXPCustomPageControl* Value)
{
    if (Value == FPageControl)
        return;
    // The old control lets go before the reparenting; InsertPage then appends the sheet as the
    // last page.
    if (FPageControl)
        FPageControl->RemovePage(this);
    SetParent(Value);
    if (Value)
        Value->InsertPage(this);
}

int TXPTabSheet::PageIndex() const
{
    if (!FPageControl)
        return -1;
    auto& pages = FPageControl->FPages;
    auto found = std::find(pages.begin(), pages.end(), this);
    // -1 for a sheet outside any control; otherwise its place in page order, hidden tabs included.
    return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

void TXPTabSheet::SetPageIndex(int Value)
{
    if (!FPageControl)
        return;
    // MovePage clamps the index into the page range.
    FPageControl->MovePage(this, Value);
}

int TXPTabSheet::TabIndex() const
{
    // Counts only the showing tabs before this sheet. Example: pages A (tab hidden), B, C: C has
    // page index 2 and tab index 1.
    if (!FTabShowing || !FPageControl)
        return -1;
    int index = 0;
    for (TXPTabSheet* s : FPageControl->FPages) {
        if (s == this)
            return index;
        if (s->FTabShowing)
            ++index;
    }
    return -1;
}

void TXPTabSheet::SetTabVisible(bool Value)
{
    if (Value == FTabVisible)
        return;
    FTabVisible = Value;
    UpdateTabShowing();
}

void TXPTabSheet::UpdateTabShowing()
{
    // A tab shows only when the sheet has a control and its tab is visible; ShowTab sets
    // FTabShowing to match.
    const bool showing = FPageControl && FTabVisible;
    if (showing == FTabShowing)
        return;
    FPageControl->ShowTab(this, showing);
}

void TXPTabSheet::SetImageIndex(int Value)
{
    if (Value == FImageIndex)
        return;
    FImageIndex = Value;
    // The tab's width includes the image, so the row is laid out again.
    if (FTabShowing && FPageControl)
        FPageControl->CalcTabLayout();
}

void TXPTabSheet::CMShowingChanged(TMessage& Message)
{
    inherited::CMShowingChanged(Message);
    // An exception from OnShow or OnHide goes to the application's handler instead of out of the
    // message.
    try {
        if (Showing())
            OnShow(this);
        else
            OnHide(this);
    } catch (...) {
        Application()->HandleException(this);
    }
}

void TXPTabSheet::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    // Children receive CM_ENABLEDCHANGED as well.
    NotifyControls(CM_ENABLEDCHANGED);
}

void TXPTabSheet::CMTextChanged(TMessage& Message)
{
    inherited::CMTextChanged(Message);
    if (FTabShowing && FPageControl) {
        const int index = TabIndex();
        // The caption replaces the tab's string in place; inside the update bracket the widths are
        // recalculated before EndUpdate refreshes the scroller.
        if (index >= 0 && index < FPageControl->FTabs->Count()) {
            FPageControl->BeginUpdate();
            FPageControl->FTabs->Put(index, Caption());
            FPageControl->CalcTabLayout();
            FPageControl->EndUpdate();
        }
    }
}

// ---- TXPCustomPageControl ------------------------------------------------------------------

// The events live in this table (their members are this class's); the properties are published
// by TXPPageControl.
PW_BEGIN_ABSTRACT_CLASS(TXPCustomPageControl, TXPCustomTransparentControl)
    PW_EVENT(OnChange)
    PW_EVENT(OnChanging)
PW_END_CLASS()

void TXPCustomPageControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    TControlStyle style = ControlStyle();
    style.Exclude(csSetCaption);
    SetControlStyle(style + TControlStyle{csOpaque, csDisplayDragImage});
    SetDoubleBuffered(true);
    SetParentColor(false);
    FTabsVisible = true;
    FTabIndex = -1;
    FHotTab = -1;
    FFirstTab = 0;
    FTabs = TXPTabStrings::Create(this);
    FImageChangeLink = TChangeLink::Create();
    FImageChangeLink->OnChange = TNotifyEvent(this, &TXPCustomPageControl::ImageListChange);
    FColors = TXPPageCtrlColors::Create(this);
    FTabPosition = xtpTop;
    FBorderStyle = bsSingle;
    // The tab-row scroller: one tab towards the first or the last per click.
    // The check of insertions lets it in while it is being made (it joins as a component first).
    FMakingScroller = true;
    TXPUpDown* scroller = nullptr;
    try {
        scroller = TXPUpDown::Create(this);
    } catch (...) {
        FMakingScroller = false;
        throw;
    }
    FMakingScroller = false;
    FScroller = scroller;
    scroller->SetVisible(false);
    scroller->SetFlat(true);
    scroller->SetKind(udkHorizontal);
    // Each scroller click moves the first drawn tab by one; ScrollTabs clamps at either end.
    scroller->OnUpClick = [this](TObject*) { ScrollTabs(FFirstTab - 1); };
    scroller->OnDownClick = [this](TObject*) { ScrollTabs(FFirstTab + 1); };
    scroller->SetParent(this);
    // Default size of a new control.
    SetBounds(Left(), Top(), 289, 193);
    SetTabStop(false);
    SetTransparent(false);
}

void TXPCustomPageControl::Destroy()
{
    FreeAndNil(FScroller);
    FreeAndNil(FColors);
    FreeAndNil(FTabs);
    if (FImages && FImageChangeLink)
        FImages->UnRegisterChanges(FImageChangeLink);
    FreeAndNil(FImageChangeLink);
    // Clearing each sheet's link makes a sheet destroyed later skip RemovePage on this control;
    // FTabShowing is cleared because FTabs is already freed.
    for (TXPTabSheet* s : FPages) {
        s->FPageControl = nullptr;
        s->FTabShowing = false;
    }
    FPages.clear();
    FActivePage = nullptr;
    inherited::Destroy();
}

void TXPCustomPageControl::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    Params.Style |= WS_CLIPCHILDREN;
}

void TXPCustomPageControl::ValidateInsert(TComponent* AComponent)
{
    // Anything other than a sheet or the scroller is refused with an exception.
    if (!dynamic_cast<TXPTabSheet*>(AComponent) && AComponent != FScroller && !FMakingScroller)
        throw Exception(AComponent->ClassName() + " can't be inserted into " + ClassName() + ".");
    inherited::ValidateInsert(AComponent);
}

void TXPCustomPageControl::GetChildren(const TGetChildProc& Proc, TComponent*)
{
    // Only sheets are reported as children, in page order; the scroller is left out.
    for (TXPTabSheet* sheet : FPages)
        Proc(sheet);
}

void TXPCustomPageControl::Loaded()
{
    inherited::Loaded();
    // Layout waits until loading has finished and all sheets and properties are in place.
    CalcTabLayout();
}

void TXPCustomPageControl::Notification(TComponent* AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    // A freed image list is dropped so that no tab draws from it.
    if (Operation == opRemove && AComponent == FImages)
        SetImages(nullptr);
}

void TXPCustomPageControl::SetImages(TCustomImageList* Value)
{
    if (Value == FImages)
        return;
    if (FImages)
        FImages->UnRegisterChanges(FImageChangeLink);
    FImages = Value;
    if (FImages) {
        FImages->RegisterChanges(FImageChangeLink);
        // The free notification brings the opRemove that Notification handles.
        FImages->FreeNotification(this);
    }
    // Tab sizes depend on the image size.
    CalcTabLayout();
}

void TXPCustomPageControl::ImageListChange(TObject* Sender)
{
    // Changes from any other list are ignored.
    if (Sender == FImages)
        CalcTabLayout();
}

// -- Pages and tabs

void TXPCustomPageControl::InsertPage(TXPTabSheet* Sheet)
{
    // New sheets go last in page order; UpdateTabShowing then inserts a visible tab at the
    // matching place in FTabs.
    FPages.push_back(Sheet);
    Sheet->FPageControl = this;
    Sheet->SetAlign(alClient);
    Sheet->SetVisible(false);
    Sheet->UpdateTabShowing();
}

void TXPCustomPageControl::ShowTab(TXPTabSheet* Sheet, bool Show)
{
    if (Show) {
        // The flag is set before TabIndex so the count includes this sheet; the result is where
        // its caption goes among the showing tabs.
        Sheet->FTabShowing = true;
        BeginUpdate();
        FTabs->InsertObject(Sheet->TabIndex(), Sheet->Caption(), Sheet);
        CalcTabLayout();
        EndUpdate();
        // Inserting a tab can shift the tab at FTabIndex, so the active page is re-synced with the
        // index.
        UpdateActivePage();
        return;
    }
    // The index is read before the flag is cleared, since TabIndex returns -1 for a sheet with no
    // showing tab.
    const int index = Sheet->TabIndex();
    Sheet->FTabShowing = false;
    BeginUpdate();
    if (index >= 0 && index < FTabs->Count())
        FTabs->Delete(index);
    if (Sheet == FActivePage) {
        // The active sheet's replacement is the tab now at its index, or the last tab when it was
        // at the end. Example: three tabs, active third hidden: two remain, so index 2 becomes 1.
        // When the index stays the same, SetActivePageIndex returns at once and UpdateActivePage
        // activates the sheet now there.
        SetActivePageIndex(index >= FTabs->Count() ? FTabs->Count() - 1 : index);
        UpdateActivePage();
    }
    EndUpdate();
    if (FTabs->Count() == 0)
        Invalidate();
}

void TXPCustomPageControl::RemovePage(TXPTabSheet* Sheet)
{
    const bool running = !ComponentState().Contains(csDesigning);
    // The successor is found before the sheet leaves the list; at design time hidden tabs count
    // too.
    TXPTabSheet* next = FindNextPage(Sheet, true, running);
    // FindNextPage wraps round to the sheet itself when no other page qualifies, which means there
    // is no successor.
    if (next == Sheet)
        next = nullptr;
    if (Sheet->FTabShowing) {
        ShowTab(Sheet, false);
    }
    Sheet->FPageControl = nullptr;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), Sheet), FPages.end());
    if (FActivePage == Sheet)
        FActivePage = nullptr;
    // While the control is being destroyed no page is activated.
    if (!ComponentState().Contains(csDestroying))
        SetActivePage(next);
}

void TXPCustomPageControl::MovePage(TXPTabSheet* Sheet, int Index)
{
    // Clamps the index into 0..PageCount - 1.
    const int last = PageCount() - 1;
    if (Index > last)
        Index = last;
    if (Index < 0)
        Index = 0;
    const int old = Sheet->PageIndex();
    // A sheet not in this control, or already at the index, is left alone.
    if (old < 0 || old == Index)
        return;
    const int oldTab = Sheet->TabIndex();
    FPages.erase(FPages.begin() + old);
    FPages.insert(FPages.begin() + Index, Sheet);
    if (oldTab >= 0) {
        BeginUpdate();
        // The tab moves to the sheet's tab index computed after the page move, so tab order keeps
        // following page order.
        FTabs->Move(oldTab, Sheet->TabIndex());
        CalcTabLayout();
        EndUpdate();
    }
    // The current index counts tabs: the sheet's tab index is what the row shows (with hidden
    // tabs it differs from the page index).
    SetActivePageIndex(Sheet->TabIndex());
}

TXPTabSheet* TXPCustomPageControl::FindNextPage(TXPTabSheet* Current, bool GoForward, bool CheckTabVisible)
{
    const int count = PageCount();
    if (count == 0)
        return nullptr;
    auto found = std::find(FPages.begin(), FPages.end(), Current);
    // When Current is not found, forward starts at count - 1 so the first step lands on page 0,
    // and backward starts at 0 so it lands on the last page.
    int start = found == FPages.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(found - FPages.begin());
    int i = start;
    do {
        // Wraps at both ends and visits each page once; it can return Current itself when that is
        // the only match.
        i = GoForward ? (i + 1) % count : (i + count - 1) % count;
        TXPTabSheet* s = FPages[static_cast<size_t>(i)];
        if (!CheckTabVisible || s->TabVisible())
            return s;
    } while (i != start);
    // Reached only when no page passes the tab-visibility check.
    return nullptr;
}

bool TXPCustomPageControl::GetPageEnabled(int Index)
{
    // Index counts pages; an out-of-range index gives false.
    return Index >= 0 && Index < PageCount() && Pages(Index)->Enabled();
}

void TXPCustomPageControl::UpdateActivePage()
{
    // An FTabIndex outside FTabs, including -1, means no active page.
    SetActivePage(FTabIndex >= 0 && FTabIndex < FTabs->Count() ? FTabs->Sheet(FTabIndex) : nullptr);
}

void TXPCustomPageControl::SetActivePage(TXPTabSheet* Sheet)
{
    // A sheet of another control is ignored.
    if (Sheet && Sheet->FPageControl != this)
        return;
    ChangeActivePage(Sheet);
    // SetActivePageIndex calls back into SetActivePage, but that inner call finds the page active
    // and the index already set, so the mutual calls end there.
    SetActivePageIndex(Sheet ? Sheet->TabIndex() : -1);
}

void TXPCustomPageControl::ChangeActivePage(TXPTabSheet* Sheet)
{
    if (FActivePage == Sheet)
        return;
    TCustomForm* form = GetParentForm(this);
    // If the focus is inside the old page it is first moved to the page itself; a form that keeps
    // its active control elsewhere cancels the switch, and the index is put back.
    if (form && FActivePage && FActivePage->ContainsControl(form->ActiveControl())) {
        form->SetActiveControl(FActivePage);
        if (form->ActiveControl() != FActivePage) {
            SetActivePageIndex(FActivePage->TabIndex());
            return;
        }
    }
    if (Sheet) {
        // The new sheet is raised and shown before the old one is hidden.
        Sheet->BringToFront();
        Sheet->SetVisible(true);
        // Focus that was on the old page moves to the new one, or to the control when the new
        // sheet cannot take it.
        if (form && FActivePage && form->ActiveControl() == FActivePage) {
            if (Sheet->CanFocus())
                form->SetActiveControl(Sheet);
            else
                form->SetActiveControl(this);
        }
    }
    if (FActivePage)
        FActivePage->SetVisible(false);
    FActivePage = Sheet;
    // A sheet that received the focus passes it to its first child.
    if (form && Sheet && form->ActiveControl() == Sheet)
        Sheet->SelectFirst();
}

void TXPCustomPageControl::SetActivePageIndex(int Index)
{
    const int last = FTabs->Count() - 1;
    // Negative indexes mean no tab, and larger ones clamp to the last tab.
    if (Index < 0)
        Index = -1;
    else if (Index > last)
        Index = last;
    if (Index == FTabIndex)
        return;
    FTabIndex = Index;
    SetActivePage(Index >= 0 ? FTabs->Sheet(Index) : nullptr);
    // The flag makes ScrollTabs bring the current tab into view instead of only clamping the first
    // drawn tab.
    FEnsureCurrentVisible = true;
    ScrollTabs(FFirstTab);
    FEnsureCurrentVisible = false;
    Change();
    PaintTabRow();
}

void TXPCustomPageControl::Change()
{
    UpdateActivePage();
    // OnChange fires after the active page has been re-synced.
    OnChange(this);
}

bool TXPCustomPageControl::CanChange()
{
    bool allow = true;
    // A handler may clear allow to keep the current page.
    OnChanging(this, allow);
    return allow;
}

void TXPCustomPageControl::SelectNextPage(bool GoForward)
{
    // Hidden tabs are skipped, and the search wraps past either end.
    TXPTabSheet* next = FindNextPage(FActivePage, GoForward, true);
    if (next && next != FActivePage && CanChange()) {
        SetActivePageIndex(next->TabIndex());
        Change();
    }
}

void TXPCustomPageControl::EndUpdate()
{
    // Calls with the count already at zero leave it at zero instead of going negative.
    if (FUpdateCount > 0)
        --FUpdateCount;
    // The scroller is refreshed once the count is back at zero.
    if (FUpdateCount == 0)
        UpdateScroller();
}

// -- Layout

void TXPCustomPageControl::CalcTabLayout()
{
    // Without a handle nothing is measured and FPageRect keeps its old value.
    if (!HandleAllocated())
        return;
    BeginUpdate();
    FPageRect = GetClientRect();
    if (FTabsVisible) {
        // Text is measured on a screen DC with the control's font selected; the old font is put
        // back before the DC is released.
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, Font()->Handle());
        int rowHeight = 0;
        for (TXPTabSheet* s : FPages) {
            const int imageWidth = FImages && s->ImageIndex() >= 0 ? FImages->Width() + 2 : 0;
            const int imageHeight = FImages ? FImages->Height() : 0;
            const std::string caption = s->Caption();
            SIZE size{0, 0};
            GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
            // Tab height is the taller of text and image plus 4; width adds twice (h - h/2 + 4)
            // for the slanted sides, plus the image and a 2-pixel gap. Example: text 40 x 13, no
            // image: h = 17, width = 40 + 2 * 13 = 66.
            s->FTabHeight = std::max<int>(size.cy, imageHeight) + 4;
            s->FTabWidth = size.cx + 2 * (s->FTabHeight - s->FTabHeight / 2 + 4) + imageWidth;
            // Hidden tabs are sized too, but only showing ones set the row height.
            if (s->FTabShowing)
                rowHeight = std::max(rowHeight, s->FTabHeight);
        }
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        FTabRowWidth = Width();
        FTabRowHeight = rowHeight;
        // The row is taken off the top or bottom of the page rectangle.
        if (FTabPosition == xtpTop)
            FPageRect.top += FTabRowHeight;
        else
            FPageRect.bottom -= FTabRowHeight;
    }
    if (FBorderStyle == bsSingle)
        InflateRect(&FPageRect, -1, -1);
    EndUpdate();
    // Realign lets alClient sheets refill the new page rectangle, which AdjustClientRect supplies.
    Realign();
}

TRect TXPCustomPageControl::TabRowRect()
{
    if (FTabPosition == xtpTop)
        return Rect(0, 0, FTabRowWidth, FTabRowHeight);
    return Rect(0, Height() - FTabRowHeight, FTabRowWidth, Height());
}

void TXPCustomPageControl::AdjustClientRect(TRect& Rect)
{
    if (HandleAllocated())
        Rect = FPageRect;
}

TRect TXPCustomPageControl::GetTabRect(int Index)
{
    const int count = FTabs->Count();
    // Tabs scrolled out to the left, and out-of-range indexes, get an empty rect, which
    // DrawTabShape and RepaintTab skip.
    if (Index < FFirstTab || Index < 0 || Index >= count)
        return Rect(0, 0, 0, 0);
    const int h0 = count > 0 ? FTabs->Sheet(0)->FTabHeight : 1;
    // Neighbouring tabs overlap by a share of the first tab's height. Example: first tab 17 high:
    // (17 - 8) / 2 + 2 = 6, so with 66-wide tabs the second starts at 5 + 60 = 65.
    const int overlap = (h0 - h0 / 2) / 2 + 2;
    int left = 5, d = 0;
    for (int i = FFirstTab; i < Index; ++i)
        left += FTabs->Sheet(i)->FTabWidth - overlap;
    // The height is that of the tallest tab from the first drawn one up to this one.
    for (int i = FFirstTab; i <= Index; ++i)
        d = std::max(d, FTabs->Sheet(i)->FTabHeight);
    const int width = FTabs->Sheet(Index)->FTabWidth;
    if (FTabPosition == xtpTop)
        return Rect(left, 0, left + width, d);
    // At the bottom, tabs end one pixel above the control's lower edge.
    return Rect(left, Height() - d - 1, left + width, Height() - 1);
}

int TXPCustomPageControl::TabAtPos(int X, int Y)
{
    const POINT p{X, Y};
    // Where tabs overlap, the lower index wins, as it is tested first.
    for (int i = 0; i < FTabs->Count(); ++i) {
        TRect r = GetTabRect(i);
        if (PtInRect(&r, p))
            return i;
    }
    return -1;
}

int TXPCustomPageControl::HitTest(int X, int Y)
{
    const bool inRow = FTabPosition == xtpTop ? Y <= FTabRowHeight : Y >= Height() - FTabRowHeight;
    // A click at the very left edge of the row picks the tab just before the first drawn one; with
    // FFirstTab 0 that is -1, no tab.
    if (X == 0 && inRow)
        return FFirstTab - 1;
    return TabAtPos(X, Y);
}

int TXPCustomPageControl::RightEdgeOf(int Index)
{
    return GetTabRect(Index).right;
}

int TXPCustomPageControl::ScrollLimit()
{
    // With the scroller showing, tabs have to end left of it.
    return FScroller && FScroller->Visible() ? FScroller->Left() : Width();
}

void TXPCustomPageControl::ScrollTabs(int Target)
{
    const int last = FTabs->Count() - 1;
    const int limit = ScrollLimit();
    // Clamps the target into the tab range, or to 0 when there are no tabs.
    Target = last < 0 ? 0 : std::clamp(Target, 0, last);
    const int old = FFirstTab;
    // With the flag set, a current tab left of the drawn range becomes the first drawn tab.
    if (FEnsureCurrentVisible && FTabIndex >= 0 && FTabIndex < FFirstTab) {
        FFirstTab = FTabIndex;
    } else {
        FFirstTab = Target;
        int candidate = Target;
        // Moves the first drawn tab back while the last tab still ends within the limit; candidate
        // keeps the last first tab at which it did, or the target when the row did not fit there.
        while (FFirstTab > 0 && RightEdgeOf(last) <= limit) {
            candidate = FFirstTab;
            --FFirstTab;
        }
        // Then the first drawn tab moves forward until the current tab ends left of the limit or
        // becomes the first drawn tab itself.
        if (FEnsureCurrentVisible && FTabIndex >= 0) {
            for (;;) {
                FFirstTab = candidate;
                if (candidate >= FTabIndex || RightEdgeOf(FTabIndex) < limit)
                    break;
                ++candidate;
            }
        }
        FFirstTab = candidate;
    }
    // Only a change of the first drawn tab repaints the row.
    if (FFirstTab != old)
        PaintTabRow();
}

void TXPCustomPageControl::UpdateScroller()
{
    const int saved = FFirstTab;
    // Measured from tab 0, so the test is whether the whole row fits the control's width.
    FFirstTab = 0;
    const int last = FTabs->Count() - 1;
    const bool needed = FTabsVisible && last >= 0 && RightEdgeOf(last) > Width();
    if (FScroller)
        FScroller->SetVisible(needed);
    // The scroller shows only when the row does not fit; then the previous first tab is restored,
    // otherwise the row goes back to the start.
    if (needed && FScroller)
        FFirstTab = saved;
    else if (needed)
        FFirstTab = std::min(saved, std::max(last, 0));
    else
        ScrollTabs(0);
    Realign();
    PaintTabRow();
}

void TXPCustomPageControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FScroller) {
        // Keeps the scroller at the right edge, in line with the tab row at the top or bottom.
        const int y = FTabPosition == xtpTop ? 0 : Height() - FScroller->Height();
        FScroller->SetBounds(Width() - FScroller->Width(), y, FScroller->Width(), FScroller->Height());
    }
}

void TXPCustomPageControl::Resize()
{
    inherited::Resize();
    // A new size changes the page rectangle and the row width.
    CalcTabLayout();
}

void TXPCustomPageControl::SetTabsVisible(bool Value)
{
    if (Value == FTabsVisible)
        return;
    FTabsVisible = Value;
    CalcTabLayout();
    Invalidate();
}

void TXPCustomPageControl::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    CalcTabLayout();
    Invalidate();
}

void TXPCustomPageControl::SetTabPosition(TXPTabPosition Value)
{
    if (Value == FTabPosition)
        return;
    FTabPosition = Value;
    CalcTabLayout();
    // Running SetBounds again moves the scroller to the row's new edge.
    SetBounds(Left(), Top(), Width(), Height());
    Invalidate();
}

// -- Painting

void TXPCustomPageControl::Paint()
{
    TCanvas* c = Canvas();
    if (!Transparent() && FBorderStyle == bsSingle) {
        TRect r = FPageRect;
        // FPageRect was shrunk by the border's pixel, so growing it back gives the frame's
        // outline.
        InflateRect(&r, 1, 1);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(FColors->Color());
        c->Pen()->SetColor(FColors->FrameColor());
        c->Pen()->SetStyle(psSolid);
        c->Rectangle(r);
    }
    if (!HandleAllocated() || !FTabsVisible)
        return;
    const TRect row = TabRowRect();
    // The row's background is what lies under the control.
    DrawParentBackground(this, c->Handle(), &row);
    c->Pen()->SetColor(FColors->FrameColor());
    c->Pen()->SetStyle(psSolid);
    // The baseline runs along the row's inner edge, next to the page.
    const int y = FTabPosition == xtpTop ? row.bottom - 1 : row.top;
    c->MoveTo(row.left, y);
    c->LineTo(row.right, y);
    const int count = FTabs->Count();
    // Tabs after the current one are drawn from last to first, then those before it down to the
    // first, and the current tab last so it covers both neighbours; with no current tab (-1) the
    // first loop draws them all.
    for (int i = count - 1; i > FTabIndex; --i)
        DrawTabShape(i, FTabs->Sheet(i), GetTabRect(i));
    for (int i = FTabIndex - 1; i >= 0; --i)
        DrawTabShape(i, FTabs->Sheet(i), GetTabRect(i));
    if (FTabIndex >= 0)
        DrawTabShape(FTabIndex, FTabs->Sheet(FTabIndex), GetTabRect(FTabIndex));
    // The scroller sits over the row and is repainted after it.
    if (FScroller)
        FScroller->Invalidate();
}

void TXPCustomPageControl::PaintTabRow()
{
    if (!HandleAllocated() || !FTabsVisible)
        return;
    TRect row = TabRowRect();
    // Only the row is invalidated, without erasing, since Paint covers it with the parent
    // background.
    InvalidateRect(Handle(), &row, FALSE);
}

void TXPCustomPageControl::DrawTabShape(int Index, TXPTabSheet* Sheet, const TRect& Rect)
{
    // Skips the empty rects of tabs outside the drawn range.
    if (Index < 0 || Index >= FTabs->Count() || Rect.right <= Rect.left)
        return;
    TCanvas* c = Canvas();
    const TColor fill = Index == FTabIndex ? FColors->ActiveTabColor() : FColors->InactiveTabColor();
    c->Pen()->SetColor(FColors->TabFrameColor());
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(fill);
    // s is the width of each slanted side, about half the height, and r the odd pixel left over.
    // Example: h 17 gives s 8, r 1.
    const int h = Rect.bottom - Rect.top, s = h / 2, r = h - 2 * s;
    std::vector<TPoint> points;
    if (FTabPosition == xtpTop)
        points = {{Rect.left, Rect.bottom},          {Rect.left + s - 1, Rect.top + r}, {Rect.left + s + r, Rect.top},
                  {Rect.right - s - r, Rect.top},    {Rect.right - s, Rect.top + r},    {Rect.right - 1, Rect.bottom}};
    else
        points = {{Rect.left, Rect.top},
                  {Rect.left + s - 1, Rect.bottom - r - 1},
                  {Rect.left + s + r, Rect.bottom - 1},
                  {Rect.right - s - r, Rect.bottom - 1},
                  {Rect.right - s, Rect.bottom - r - 1},
                  {Rect.right - 1, Rect.top}};
    c->Polygon(points);
    // A line in the fill colour runs along the tab's open side, inside its slanted corners.
    c->Pen()->SetColor(fill);
    const int y = FTabPosition == xtpTop ? Rect.bottom : Rect.top;
    c->MoveTo(Rect.left + 1, y);
    c->LineTo(Rect.right - 1, y);
    TRect text = Rect;
    // The caption is kept between the slanted sides.
    text.left += s + r;
    text.right -= s + r;
    DrawTabCaption(Index, Sheet, text);
}

void TXPCustomPageControl::DrawTabCaption(int Index, TXPTabSheet* Sheet, const TRect& Rect)
{
    TRect r = Rect;
    TCanvas* c = Canvas();
    if (FImages && Sheet->ImageIndex() >= 0) {
        // The image is left-aligned and centred vertically; the caption starts 2 pixels past it.
        FImages->Draw(c, r.left, (r.top + r.bottom - FImages->Height()) / 2, Sheet->ImageIndex(), Sheet->Enabled());
        r.left += FImages->Width() + 2;
    }
    // A copy of the control's font is changed for the hot tab, leaving the control's font
    // untouched; the copy is freed on both paths.
    TFont* font = TFont::Create();
    try {
        font->Assign(Font());
        if (Index == FHotTab) {
            font->SetColor(clHotLight);
            font->SetStyle(font->Style() + TFontStyles{fsUnderline});
        }
        const TColor colour = Index == FTabIndex ? FColors->ActiveTextColor() : FColors->InactiveTextColor();
        const std::string caption = Sheet->Caption();
        // The caption is widened byte by byte, each char becoming one wide character.
        DrawXPText(c, r, std::wstring(caption.begin(), caption.end()), font, colour, taCenter, tlCenter,
                   SmoothDraw() ? xtfSmooth : 0, xteNone);
    } catch (...) {
        font->Free();
        throw;
    }
    font->Free();
}

void TXPCustomPageControl::RepaintTab(int Index)
{
    if (Index < 0 || Index >= FTabs->Count() || !HandleAllocated())
        return;
    TRect r = GetTabRect(Index);
    if (r.right <= r.left)
        return;
    const int h = r.bottom - r.top;
    // Only the tab's middle, between its slanted sides, is invalidated. Example: a 17-high tab
    // loses 9 pixels at each side.
    TRect inner = Rect(r.left + (h - h / 2), r.top + 1, r.right - (h - h / 2), r.bottom - 1);
    InvalidateRect(Handle(), &inner, FALSE);
}

// -- Input

void TXPCustomPageControl::Dispatch(TMessage& Message)
{
    if (Message.Msg == CM_DESIGNHITTEST) {
        const int x = Message.XPos(), y = Message.YPos();
        // At design time a left click over a tab gives 1, so the designer passes the click on and
        // the control switches pages.
        Message.Result = (Message.WParam & MK_LBUTTON) && TabAtPos(x, y) >= 0 ? 1 : 0;
        return;
    }
    if (Message.Msg == CM_PARENTCOLORCHANGED) {
        inherited::Dispatch(Message);
        // A parent colour change reaches the colours object after the inherited handler has taken
        // on the new colour.
        FColors->SetColor(Color());
        return;
    }
    inherited::Dispatch(Message);
}

void TXPCustomPageControl::WMLButtonDown(TMessage& Message)
{
    inherited::WMLButtonDown(Message);
    const int tab = HitTest(Message.XPos(), Message.YPos());
    // Clicking a tab selects it directly, without asking OnChanging.
    if (tab >= 0)
        SetActivePageIndex(tab);
    // The control takes the focus only when TabStop is set, which Init clears.
    if (TabStop() && CanFocus())
        SetFocus();
}

void TXPCustomPageControl::WMMouseMove(TMessage& Message)
{
    inherited::WMMouseMove(Message);
    // No hot tab is tracked at design time.
    if (ComponentState().Contains(csDesigning))
        return;
    const int tab = TabAtPos(Message.XPos(), Message.YPos());
    if (tab != FHotTab) {
        const int old = FHotTab;
        FHotTab = tab;
        // Both the tab that lost the hover and the new one are redrawn; RepaintTab ignores -1.
        RepaintTab(old);
        RepaintTab(tab);
        if (FScroller)
            FScroller->Invalidate();
    }
}

void TXPCustomPageControl::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    if (FHotTab != -1) {
        const int old = FHotTab;
        FHotTab = -1;
        RepaintTab(old);
    }
}

void TXPCustomPageControl::WMSetFocus(TMessage& Message)
{
    inherited::WMSetFocus(Message);
    // The current tab is redrawn on each focus change.
    RepaintTab(FTabIndex);
}

void TXPCustomPageControl::WMKillFocus(TMessage& Message)
{
    inherited::WMKillFocus(Message);
    RepaintTab(FTabIndex);
}

void TXPCustomPageControl::WMGetDlgCode(TMessage& Message)
{
    // The inherited result is replaced: only the arrow keys are asked for.
    Message.Result = DLGC_WANTARROWS;
}

void TXPCustomPageControl::KeyDown(WORD& Key, TShiftState Shift)
{
    // Left and right step only when a tab exists on that side; SelectNextPage skips hidden tabs
    // and asks OnChanging.
    if (Key == VK_LEFT && FTabIndex > 0)
        SelectNextPage(false);
    else if (Key == VK_RIGHT && FTabIndex < FTabs->Count() - 1)
        SelectNextPage(true);
    inherited::KeyDown(Key, Shift);
}

void TXPCustomPageControl::CMDialogKey(TMessage& Message)
{
    HWND focus = GetFocus();
    const bool inside = HandleAllocated() && focus && (focus == Handle() || IsChild(Handle(), focus));
    // Ctrl+Tab moves forward and Ctrl+Shift+Tab back, only while the focus is on this control or a
    // child; a negative GetKeyState means the key is down.
    if (inside && Message.CharCode() == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
        Message.Result = 1;
        return;
    }
    inherited::CMDialogKey(Message);
}

void TXPCustomPageControl::CMDialogChar(TMessage& Message)
{
    for (int i = 0; i < FTabs->Count(); ++i) {
        // The first tab whose caption holds the typed accelerator wins; the message is claimed
        // even when OnChanging refuses.
        if (IsAccel(Message.CharCode(), FTabs->Strings(i)) && GetPageEnabled(i) && CanFocus()) {
            Message.Result = 1;
            if (CanChange()) {
                SetActivePageIndex(i);
                Change();
            }
            return;
        }
    }
    inherited::CMDialogChar(Message);
}

void TXPCustomPageControl::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    CalcTabLayout();
    // After the new font changes the tab widths, the current tab is scrolled back into view.
    FEnsureCurrentVisible = true;
    ScrollTabs(FFirstTab);
    FEnsureCurrentVisible = false;
    Invalidate();
}

void TXPCustomPageControl::CMColorChanged(TMessage& Message)
{
    inherited::CMColorChanged(Message);
    // The colours object keeps the control's colour in step.
    FColors->SetColor(Color());
}

// ---- TXPPageControl ------------------------------------------------------------------------

PW_BEGIN_CLASS(TXPPageControl, TXPCustomPageControl)
    PW_PROPERTY(ActivePage, ActivePage, SetActivePage)
    PW_PROPERTY(BorderStyle, BorderStyle, SetBorderStyle)
    PW_READONLY_PROPERTY(Colors, Colors)
    PW_PROPERTY(Images, Images, SetImages)
    PW_PROPERTY(TabPosition, TabPosition, SetTabPosition)
    PW_PROPERTY(TabsVisible, TabsVisible, SetTabsVisible)
    PW_PROPERTY(SmoothDraw, SmoothDraw, SetSmoothDraw)
    PW_PROPERTY(Transparent, Transparent, SetTransparent)
PW_END_CLASS()

void RegisterPageControlClasses()
{
    // Each class is registered only when its name is not yet known.
    for (const TMetaClass* c : {&TXPPageControl::StaticClass(), &TXPTabSheet::StaticClass()})
        if (!GetPersistentClass(c->ClassName()))
            RegisterPersistentClass(*c);
}
