/*
 * Draws and drives a list box in the XP look. The rows are a string list whose object slots hold
 * TXPListItem records (selection, check state and the user's own object). That list tells the box
 * about inserts, deletes, clears, sorts and the end of a batch, so the box can shift or reset its
 * current, hot and pressed indices. The box keeps a top index, a visible row count and rows per
 * column, and from them it sets up an embedded vertical bar and a bottom strip holding the
 * horizontal bar. Paint, mouse, wheel and key code map between positions and indices through
 * GetItemOrigin and ItemAtPos. FUpdateCount keeps SetItemIndex from clicking while code moves the
 * current item.
 */
#include "XPLists.h"

#include "AlphaImage.h"
#include "Rt_Util.h"
#include "SysText.h"
#include "Themes.h"
#include "XPGraphics.h"
#include "XPUtils.h"

#include "WinXPButtons.h"

#include <vsstyle.h>

#include <algorithm>
#include <cstring>

namespace {

// The strip under the items that holds the horizontal bar, and the square beside it under the
// vertical bar: plain face-coloured containers.
class TXPListStrip : public TXPCustomControl {
    PW_DECLARE_CLASS(TXPListStrip, TXPCustomControl)
    void Init(TComponent* AOwner)
    {
        inherited::Init(AOwner);
        // Accepts controls because the horizontal bar and the corner box are parented into it; it
        // is opaque because Paint fills the whole client area.
        SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
    }
    // Reporting the background as erased leaves Paint's single fill as the only painting, so
    // nothing is erased and then painted again.
    void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }

protected:
    void Paint() override
    {
        // The look mode is queried before XPFaceColor is read, the same order PaintEmptyArea keeps
        // before its own colour globals.
        GetXPLookMode();
        TRect r = GetClientRect();
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(XPFaceColor)));
        FillRect(Canvas()->Handle(), &r, b);
        DeleteObject(b);
    }
};

PW_BEGIN_CLASS(TXPListStrip, TXPCustomControl)
PW_END_CLASS()

// The check-box skin of the XP look: the buttons module shares it.
TAlphaImage* CheckBoxSkin()
{
    return GetXPCheckBoxImage();
}

// Raises a counter for a scope.
class TCountScope {
public:
    // Raises the counter on construction and lowers it in the destructor, so the count drops again
    // even when the scoped call throws. Used on FUpdateCount to keep SetItemIndex from clicking.
    explicit TCountScope(int& Counter) : FCounter(Counter) { ++FCounter; }
    TCountScope(const TCountScope&) = delete;
    TCountScope& operator=(const TCountScope&) = delete;
    ~TCountScope() { --FCounter; }

private:
    int& FCounter;
};

// Folds only the ASCII capitals. Every other byte, including those of other code-page letters,
// compares exactly.
char FoldAZ(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

} // namespace

// ---- TXPListItem ---------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPListItem, TPersistent)
    PW_PROPERTY(StdObject, StdObject, SetStdObject)
    PW_PROPERTY(Selected, Selected, SetSelected)
    PW_PROPERTY(State, State, SetState)
    PW_PROPERTY(Checked, Checked, SetChecked) // State seen as checked or not; never stored
PW_END_CLASS()

void TXPListItem::Init(TXPListBoxStrings* Owner)
{
    inherited::Init();
    FOwner = Owner;
    // New rows start unchecked and unselected.
    FState = cbUnchecked;
    FSelected = false;
}

void TXPListItem::SetSelected(bool Value)
{
    // Only a real change reaches the owner's NotifyChanged, so setting the same value again raises
    // nothing.
    if (Value == FSelected)
        return;
    FSelected = Value;
    if (FOwner)
        FOwner->NotifyChanged();
}

// ---- TXPListBoxStrings ---------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPListBoxStrings, TStringList)
PW_END_CLASS()

void TXPListBoxStrings::Init(TCustomXPListBox* ListBox)
{
    inherited::Init();
    FListBox = ListBox;
    // Duplicates are accepted so that identical texts can stand as separate rows.
    SetDuplicates(dupAccept);
}

void TXPListBoxStrings::Destroy()
{
    for (int i = 0; i < GetCount(); ++i)
        if (TXPListItem* item = RawItem(i)) {
            item->FStdObject = nullptr; // the user's object is the user's
            item->Free();
        }
    // With the box pointer cleared, the overridden list methods stop reporting to the box while
    // the base class tears the list down.
    FListBox = nullptr;
    inherited::Destroy();
}

TXPListItem* TXPListBoxStrings::RawItem(int Index) const
{
    // The base object slot holds the wrapper, not the user's object. There is no range check, so
    // callers pass an index known to be valid.
    return static_cast<TXPListItem*>(inherited::GetObject(Index));
}

TXPListItem* TXPListBoxStrings::Item(int Index) const
{
    // Range-checked, so indices such as -1 (no current item) give null instead of failing.
    if (Index < 0 || Index >= GetCount())
        return nullptr;
    return RawItem(Index);
}

TObject* TXPListBoxStrings::GetObject(int Index) const
{
    TXPListItem* item = RawItem(Index);
    // Callers of the string list API see the user's object and never the wrapper.
    return item ? item->FStdObject : nullptr;
}

void TXPListBoxStrings::PutObject(int Index, TObject* AObject)
{
    TXPListItem* item = RawItem(Index);
    // A slot with no wrapper yet gets one on first use, so PutObject works on any row.
    if (!item) {
        item = TXPListItem::Create(this);
        inherited::PutObject(Index, item);
    }
    item->FStdObject = AObject;
}

void TXPListBoxStrings::InsertItem(int Index, const std::string& S, TObject* AObject)
{
    // The wrapper exists before the base insertion. If that throws, the wrapper is freed without
    // touching the user's object. After a successful insert the box shifts its indices.
    TXPListItem* item = TXPListItem::Create(this);
    item->FStdObject = AObject;
    try {
        inherited::InsertItem(Index, S, item);
    } catch (...) {
        item->FStdObject = nullptr;
        item->Free();
        throw;
    }
    if (FListBox)
        FListBox->ItemInserted(Index);
}

int TXPListBoxStrings::AddObject(const std::string& S, TObject* AObject)
{
    // Sampled before the add, because the insertion notification can shift FItemIndex. Example: in
    // an empty list FItemIndex is -1, Add("a") makes row 0 current quietly, and
    // FirstItemBecameCurrent follows. In a sorted list, row 0 becomes current wherever the new
    // item landed.
    const bool hadCurrent = FListBox && FListBox->FItemIndex >= 0;
    const int result = inherited::AddObject(S, AObject);
    if (FListBox && !FUpdating && !hadCurrent && GetCount() > 0) {
        // The first item becomes current, quietly (no click).
        {
            TCountScope quiet(FListBox->FUpdateCount);
            FListBox->SetItemIndex(0);
        }
        // The hook runs only when SetItemIndex really landed on row 0.
        if (FListBox->FItemIndex == 0)
            FListBox->FirstItemBecameCurrent(0);
    }
    return result;
}

void TXPListBoxStrings::Delete(int Index)
{
    if (Index < 0 || Index >= GetCount()) {
        // An out-of-range index goes to the base class untouched, so the caller gets the list's
        // own error and the box's state is left alone.
        inherited::Delete(Index); // the list's own index error
        return;
    }
    // The wrapper is taken before the base deletion removes its slot, and freed only after.
    TXPListItem* item = RawItem(Index);
    inherited::Delete(Index);
    if (item) {
        item->FStdObject = nullptr;
        item->Free();
    }
    if (FListBox)
        FListBox->ItemDeleted(Index);
}

void TXPListBoxStrings::Clear()
{
    // The wrappers are collected first, because the base Clear empties the slots they are found
    // in.
    std::vector<TXPListItem*> items;
    for (int i = 0; i < GetCount(); ++i)
        items.push_back(RawItem(i));
    inherited::Clear();
    for (TXPListItem* item : items)
        if (item) {
            item->FStdObject = nullptr;
            item->Free();
        }
    if (FListBox)
        FListBox->ItemsCleared();
}

void TXPListBoxStrings::Put(int Index, const std::string& S)
{
    inherited::Put(Index, S);
    if (FListBox && !FUpdating) {
        FListBox->InvalidateItem(Index);
        FListBox->UpdateMaxItemWidth();
        // A wider (or narrower) text shows (or hides) the horizontal bar at once.
        FListBox->UpdateBarVisibility();
    }
}

void TXPListBoxStrings::Exchange(int Index1, int Index2)
{
    inherited::Exchange(Index1, Index2);
    if (FListBox && !FUpdating) {
        FListBox->InvalidateItem(Index1);
        FListBox->InvalidateItem(Index2);
    }
}

// The current row is followed by its wrapper pointer, not its text. Example: the current "c" at
// index 3 sorts to index 0, the loop finds its wrapper at 0, and FItemIndex becomes 0 without a
// click.
void TXPListBoxStrings::CustomSort(const TStringListSortCompare& Compare)
{
    // The current item is the same item after the sort, wherever it went.
    TXPListItem* current = FListBox ? Item(FListBox->FItemIndex) : nullptr;
    inherited::CustomSort(Compare);
    if (current)
        for (int i = 0; i < GetCount(); ++i)
            if (RawItem(i) == current) {
                FListBox->FItemIndex = i;
                break;
            }
    if (FListBox && !FUpdating)
        FListBox->InvalidateFrom(0);
}

void TXPListBoxStrings::SetUpdateState(bool Updating)
{
    // FUpdating is set before the base call. The handlers that see it skip per-item work during a
    // batch, and BatchEnded catches up once when the batch ends.
    FUpdating = Updating;
    if (!Updating && FListBox)
        FListBox->BatchEnded();
    inherited::SetUpdateState(Updating);
}

int TXPListBoxStrings::CompareStrings(const std::string& S1, const std::string& S2) const
{
    // Gives the comparison the sorted list orders by. With AlphaNumericSorting on, the text goes
    // through NaturalCompareText instead of the base comparison.
    if (FListBox && FListBox->FAlphaNumericSorting)
        return NaturalCompareText(S1, S2, false);
    return inherited::CompareStrings(S1, S2);
}

// ---- TCustomXPListBox: construction ------------------------------------------------------

// The events are published here: the class library names a member of the class whose table
// holds it.
PW_BEGIN_ABSTRACT_CLASS(TCustomXPListBox, TXPCustomControl)
    PW_EVENT(OnClickCheck)
    PW_EVENT(OnDrawItem)
    PW_EVENT(OnSelectionChanged)
PW_END_CLASS()

void TCustomXPListBox::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // csSetCaption is dropped because the window text stands for the current item: WM_SETTEXT
    // selects a row instead of storing a caption.
    SetControlStyle((ControlStyle() - TControlStyle{csSetCaption}) +
                    TControlStyle{csClickEvents, csDoubleClicks, csCaptureMouse, csOpaque});
    SetDoubleBuffered(true);
    SetBounds(Left(), Top(), 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    // -1 in these index fields means no item.
    FItemIndex = -1;
    FTopIndex = 0;
    FRowsPerColumn = 1;
    FHotItem = FMouseItem = FPressedCheck = -1;
    FItems = TXPListBoxStrings::Create(this);
    // Every change the item list reports becomes SelectionChanged, which raises
    // OnSelectionChanged.
    FItems->OnChange = [this](TObject*) { SelectionChanged(); };

    GetXPLookMode();
    // The bar class comes from the virtual GetScrollBarClass. The bar starts hidden, and
    // UpdateBarVisibility decides later whether it shows.
    FVertScrollBar = dynamic_cast<TCustomXPScrollBar*>(GetScrollBarClass().NewInstance(this));
    FVertScrollBar->SetEmbedded(true);
    FVertScrollBar->SetVisible(false);
    FVertScrollBar->SetTabStop(false);
    FVertScrollBar->SetSmallChange(1);
    FVertScrollBar->SetAlign(alRight);
    FVertScrollBar->SetWidth(XPScrollBarSize);
    FVertScrollBar->SetParent(this);
    FVertScrollBar->OnChange = TNotifyEvent(this, &TCustomXPListBox::VertBarChange);

    // Aligned as alClient inside this strip, the horizontal bar stops short of the corner box,
    // which stands under the vertical bar's column.
    FBottomPanel = Construct<TXPListStrip>(this);
    FBottomPanel->SetVisible(false);
    FBottomPanel->SetAlign(alBottom);
    FBottomPanel->SetHeight(XPScrollBarSize);
    FBottomPanel->SetParent(this);
    FCornerBox = Construct<TXPListStrip>(this);
    FCornerBox->SetAlign(alRight);
    FCornerBox->SetWidth(XPScrollBarSize);
    FCornerBox->SetVisible(false);
    FCornerBox->SetParent(FBottomPanel);
    FHorzScrollBar = dynamic_cast<TCustomXPScrollBar*>(GetScrollBarClass().NewInstance(this));
    FHorzScrollBar->SetEmbedded(true);
    FHorzScrollBar->SetTabStop(false);
    // In pixel mode a step is 4 pixels and a page 40 pixels. In column mode UpdateHorzParams
    // replaces the large change.
    FHorzScrollBar->SetSmallChange(4);
    FHorzScrollBar->SetLargeChange(40);
    FHorzScrollBar->SetAlign(alClient);
    FHorzScrollBar->SetParent(FBottomPanel);
    FHorzScrollBar->OnChange = TNotifyEvent(this, &TCustomXPListBox::HorzBarChange);

    // The timer stays off until a drag leaves the client area above or below.
    FAutoScrollTimer = TTimer::Create(this);
    FAutoScrollTimer->SetEnabled(false);
    FAutoScrollTimer->OnTimer = TNotifyEvent(this, &TCustomXPListBox::AutoScrollTick);
    // Default frame colour. PaintBorder hands it to GetThemedEditColors, which may replace it.
    FBorderColor = static_cast<TColor>(0xB99D7F);
    // Sizes the items area before any window exists.
    UpdateArea();
}

void TCustomXPListBox::Destroy()
{
    if (FItems) {
        // The change handler is detached first, so freeing the items cannot call SelectionChanged
        // on a box that is being destroyed.
        FItems->OnChange = nullptr;
        FItems->Free();
        FItems = nullptr;
    }
    inherited::Destroy();
}

void TCustomXPListBox::Loaded()
{
    inherited::Loaded();
    // Row height and layout are worked out again once every streamed property is set.
    UpdateItemHeight();
    UpdateLayout();
}

const TMetaClass& TCustomXPListBox::GetScrollBarClass()
{
    return TCustomXPScrollBar::StaticClass();
}

void TCustomXPListBox::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // The classic look gets a sunken client edge. The other looks get a one-pixel WS_BORDER that
    // PaintBorder paints over.
    if (FBorderStyle == bsSingle) {
        if (GetXPLookMode() == xlmClassic)
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
    // WS_CLIPCHILDREN keeps item painting from drawing over the embedded bars.
    Params.Style |= WS_CLIPCHILDREN;
}

void TCustomXPListBox::CreateWnd()
{
    inherited::CreateWnd();
    UpdateItemHeight();
    UpdateLayout();
}

// ---- Messages --------------------------------------------------------------------------------

void TCustomXPListBox::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_NCCALCSIZE: WMNCCalcSize(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_MOUSEWHEEL: WMMouseWheelList(Message); return;
    case WM_GETTEXTLENGTH: WMGetTextLength(Message); return;
    case WM_GETTEXT: WMGetText(Message); return;
    case WM_SETTEXT: WMSetText(Message); return;
    case WM_CAPTURECHANGED: WMCaptureChanged(Message); return;
    default: inherited::Dispatch(Message); return;
    }
}

void TCustomXPListBox::AdjustItemsRect(TRect& Rect)
{
    // Together with WS_BORDER's own pixel, this extra pixel on each side leaves room for the
    // two-line frame PaintBorder draws.
    if (GetXPLookMode() != xlmClassic)
        InflateRect(&Rect, -1, -1);
}

void TCustomXPListBox::WMNCCalcSize(TMessage& Message)
{
    // With WParam set, LParam points to NCCALCSIZE_PARAMS, whose first rectangle is the proposed
    // window rectangle; otherwise LParam is a plain RECT. The rectangle is shrunk before the
    // default handler takes its own border off it.
    RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                             : reinterpret_cast<RECT*>(Message.LParam);
    if (FBorderStyle == bsSingle)
        AdjustItemsRect(*r);
    DefaultHandler(Message);
}

bool TCustomXPListBox::PaintBorder()
{
    // Returning false tells WMNCPaint to leave painting to the default handler. Drawing happens in
    // window coordinates, on a rectangle the size of the window.
    if (GetXPLookMode() == xlmClassic || FBorderStyle != bsSingle || !HandleAllocated())
        return false;
    TColor frame = FBorderColor, fill = XPWindowColor;
    // The themed edit's colours for both lines: its fill inside, its text colour for the frame.
    GetThemedEditColors(true, false, fill, frame);
    HWND wnd = Handle();
    HDC dc = GetFrameDC(wnd);
    RECT w;
    GetWindowRect(wnd, &w);
    RECT r{0, 0, w.right - w.left, w.bottom - w.top};
    HBRUSH outer = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(frame)));
    HBRUSH inner = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(fill)));
    FrameRect(dc, &r, outer);
    InflateRect(&r, -1, -1);
    FrameRect(dc, &r, inner);
    DeleteObject(outer);
    DeleteObject(inner);
    ReleaseFrameDC(wnd, dc);
    return true;
}

void TCustomXPListBox::WMNCPaint(TMessage& Message)
{
    if (!PaintBorder())
        DefaultHandler(Message);
    else
        Message.Result = 0;
}

void TCustomXPListBox::WMGetDlgCode(TMessage& Message)
{
    inherited::WMGetDlgCode(Message);
    // Arrows and characters are claimed, so the dialog does not move focus on them and KeyPress
    // gets typed characters for autocomplete.
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
}

std::string TCustomXPListBox::CurrentText()
{
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Get(FItemIndex) : std::string();
}

void TCustomXPListBox::WMGetTextLength(TMessage& Message)
{
    // The length is measured from the same current-item text that WM_GETTEXT copies next.
    FTextCache = CurrentText();
    Message.Result = static_cast<LRESULT>(FTextCache.size());
}

void TCustomXPListBox::WMGetText(TMessage& Message)
{
    // Always the current item (never an older answer), cut to leave room for the zero.
    FTextCache = CurrentText();
    char* buffer = reinterpret_cast<char*>(Message.LParam);
    if (Message.WParam == 0 || !buffer) {
        Message.Result = 0;
        return;
    }
    // Room is kept for the terminating zero. Example: WParam 4 and the text "apple" copy "app",
    // write the zero and return 3.
    const size_t n = std::min(FTextCache.size(), static_cast<size_t>(Message.WParam) - 1);
    std::memcpy(buffer, FTextCache.data(), n);
    buffer[n] = '\0';
    Message.Result = static_cast<LRESULT>(n);
}

void TCustomXPListBox::WMSetText(TMessage& Message)
{
    const char* text = reinterpret_cast<const char*>(Message.LParam);
    // The row whose text IndexOf finds becomes current. No match gives -1, and SetItemIndex clamps
    // that to -1 or, during a mouse press, to 0. The message always reports success.
    SetItemIndex(text ? FItems->IndexOf(text) : -1);
    Message.Result = 1;
}

void TCustomXPListBox::WMSetFocus(TMessage& Message)
{
    inherited::WMSetFocus(Message);
    // Repaints the current row so its focus rectangle appears or goes away. With no current item
    // the whole box repaints, because the focus rectangle then lies on the first row, drawn by
    // PaintEmptyArea.
    InvalidateItem(FItemIndex);
    if (FItemIndex < 0)
        Invalidate();
}

void TCustomXPListBox::WMKillFocus(TMessage& Message)
{
    inherited::WMKillFocus(Message);
    InvalidateItem(FItemIndex);
    if (FItemIndex < 0)
        Invalidate();
}

void TCustomXPListBox::WMSize(TMessage& Message)
{
    inherited::WMSize(Message);
    UpdateItemHeight();
    UpdateLayout();
}

void TCustomXPListBox::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    UpdateItemHeight();
    UpdateLayout();
    Invalidate();
}

void TCustomXPListBox::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    // The embedded bars are enabled and disabled with the box.
    FVertScrollBar->SetEnabled(Enabled());
    FHorzScrollBar->SetEnabled(Enabled());
    Invalidate();
}

void TCustomXPListBox::SelectionChanged()
{
    OnSelectionChanged(this);
}

void TCustomXPListBox::ClickCheck()
{
    OnClickCheck(this);
}

// ---- Current item and scrolling ----------------------------------------------------------

void TCustomXPListBox::SetItemIndex(int Value)
{
    // A negative value means no item, except during a mouse press on a non-empty list, where it
    // means row 0. Values past the end clamp to the last row. Example: with 5 rows, 9 becomes 4.
    const int count = FItems->Count();
    if (Value < 0)
        Value = FMouseDown && count > 0 ? 0 : -1;
    if (Value >= count)
        Value = count - 1;
    if (Value != FItemIndex) {
        const int old = FItemIndex;
        FItemIndex = Value;
        // In single-select mode the selection follows the current item.
        if (!FMultiSelect) {
            if (TXPListItem* o = FItems->Item(old))
                o->SetSelected(false);
            if (TXPListItem* n = FItems->Item(Value))
                n->SetSelected(true);
        }
        if (Value < 0) {
            InvalidateItem(old);
            UpdateVertParams();
        } else if (Value >= FTopIndex && Value < FTopIndex + FVisibleCount) {
            InvalidateItem(old);
            InvalidateItem(Value);
            UpdateVertParams();
        } else if (FHoverSelect) {
            InvalidateFrom(old >= 0 ? std::min(old, Value) : Value);
        } else if (FColumns == 0 && Value >= FTopIndex + FVisibleCount) {
            SetTopIndex(Value + 1 - FVisibleCount);
        } else {
            SetTopIndex(Value);
        }
        if (Value >= 0 && FUpdateCount == 0 && !FHoverSelect)
            Click();
    }
    // Cleared on every call, so the mouse-down flag never outlives one SetItemIndex.
    FHoverSelect = false;
}

void TCustomXPListBox::SetTopIndex(int Value)
{
    if (FColumns == 0) {
        // The top is clamped so the last page stays full.
        Value = std::min(Value, FItems->Count() - FVisibleCount);
    } else {
        const int rows = std::max(FRowsPerColumn, 1);
        Value = std::min(Value, rows * GetColumnCount() - FVisibleCount);
        // In column mode the top is rounded down to the first row of a column. Example: 5 rows per
        // column and 12 give 10.
        Value = Value / rows * rows;
    }
    // Applied last, because fewer items than rows makes the upper clamp negative.
    Value = std::max(Value, 0);
    if (Value == FTopIndex)
        return;
    FTopIndex = Value;
    UpdateVertParams();
    if (FColumns > 0)
        UpdateHorzParams();
    InvalidateFromTop();
}

void TCustomXPListBox::SetHorzOffset(int Value)
{
    // In column mode there is no pixel offset. In single-column mode the most is the widest item
    // minus the visible width.
    const int most = FColumns > 0 ? 0 : FMaxItemWidth - FItemsWidth;
    Value = std::max(std::min(Value, most), 0);
    if (Value == FHorzOffset)
        return;
    FHorzOffset = Value;
    Invalidate();
}

void TCustomXPListBox::VertBarChange(TObject*)
{
    // FSettingBars is raised while code writes the bar, so these writes do not feed back into
    // SetTopIndex. In column mode the vertical bar has no say over the top index.
    if (!FSettingBars && FColumns == 0)
        SetTopIndex(FVertScrollBar->Position());
}

void TCustomXPListBox::HorzBarChange(TObject*)
{
    if (FSettingBars)
        return;
    // In column mode the position is a column number: times the rows per column it gives the top
    // index.
    if (FColumns > 0)
        SetTopIndex(FHorzScrollBar->Position() * FRowsPerColumn);
    else
        SetHorzOffset(FHorzScrollBar->Position());
}

int TCustomXPListBox::ItemAtPos(TPoint P, bool Extended)
{
    // Hit tests are made relative to the items area.
    TRect items;
    GetItemsRect(items);
    const int x = P.x - items.left, y = P.y - items.top;
    const int rh = std::max(FRowHeight, 1);
    if (FColumns > 0) {
        // In column mode, a point above the rows gives the row before the top. A point below the
        // last row gives the first index past the view, unless Extended is set. Example: top 10, 5
        // rows of 16 pixels, columns 100 wide: the point (230, 47) is column 2, row 2, so item 10
        // + 2 × 5 + 2 = 22.
        if (y < 0)
            return FTopIndex - 1;
        if (!Extended && y >= FRowsPerColumn * rh)
            return FTopIndex + FRowsPerColumn * FColumns;
        return (x / GetColumnWidth()) * FRowsPerColumn + y / rh + FTopIndex;
    }
    // Without Extended, the rows counted include the one partly shown, and a point below them
    // gives -1. Extended, used by auto-scroll, lets points above and below the view give indices
    // outside it.
    if (!Extended) {
        if (y < 0)
            return FTopIndex - 1;
        const int shown = std::min(FItems->Count() - FTopIndex, FVisibleCount + 1);
        if (y >= shown * rh)
            return -1;
    }
    return y / rh + FTopIndex;
}

int TCustomXPListBox::FindItemByPrefix(std::string Text, bool Shorten, int StartIndex, UINT CodePage)
{
    const int count = FItems->Count();
    // The search begins after StartIndex and wraps round, so StartIndex itself is tried last. A
    // StartIndex of -1 searches from row 0.
    StartIndex = std::min(StartIndex, count - 1);
    // Only a byte that stands for a character of its own is an ASCII letter: the second byte of
    // a double-byte character (which may lie in A-Z) compares exactly.
    auto equalPrefix = [CodePage](const std::string& S, const std::string& Prefix) {
        if (S.size() < Prefix.size())
            return false;
        // trail is true when the previous byte was a lead byte, so the current byte is the second
        // half of a double-byte character.
        bool trail = false;
        for (size_t k = 0; k < Prefix.size(); ++k) {
            const bool letter = !trail;
            trail = !trail && IsDBCSLeadByteEx(CodePage, static_cast<unsigned char>(Prefix[k])) != 0;
            if (letter ? FoldAZ(S[k]) != FoldAZ(Prefix[k]) : S[k] != Prefix[k])
                return false;
        }
        return true;
    };
    while (!Text.empty()) {
        for (int i = StartIndex + 1; i < count; ++i)
            if (equalPrefix(FItems->Get(i), Text))
                return i;
        for (int i = 0; i <= StartIndex; ++i)
            if (equalPrefix(FItems->Get(i), Text))
                return i;
        // With Shorten, an unmatched prefix loses its last character and the search runs again.
        // Example: rows "apple" and "banana", text "bx": nothing matches "bx", then "b" finds row
        // 1.
        if (!Shorten)
            return -1;
        // Shorter by one character: a double-byte character goes as a whole.
        const char* start = Text.c_str();
        // CharPrevExA points at the start of the last character, so the cut keeps whole
        // characters.
        Text.resize(static_cast<size_t>(CharPrevExA(static_cast<WORD>(CodePage), start, start + Text.size(), 0) - start));
    }
    return -1;
}

// ---- Item state and selection -------------------------------------------------------------

bool TCustomXPListBox::IsItemSelected(int Index)
{
    TXPListItem* item = FItems->Item(Index);
    // Out-of-range indices count as unselected.
    return item && item->Selected();
}

void TCustomXPListBox::SetItemSelected(int Index, bool Value)
{
    TXPListItem* item = FItems->Item(Index);
    if (!item || item->Selected() == Value)
        return;
    item->SetSelected(Value);
    // Only multi-select repaints here. In single-select mode SetItemIndex already repaints the
    // rows it moves between.
    if (FMultiSelect)
        InvalidateItem(Index);
}

TCheckBoxState TCustomXPListBox::GetItemState(int Index)
{
    TXPListItem* item = FItems->Item(Index);
    return item ? item->State() : cbUnchecked;
}

void TCustomXPListBox::SetItemState(int Index, TCheckBoxState Value)
{
    TXPListItem* item = FItems->Item(Index);
    if (!item || item->State() == Value)
        return;
    item->SetState(Value);
    InvalidateCheck(Index);
    // OnClickCheck fires only while check boxes are shown.
    if (FUseCheckBoxes)
        ClickCheck();
}

void TCustomXPListBox::SelectOnlyCurrent()
{
    bool changed = false;
    // Flags are written directly and the list is told once after the loop, instead of once per
    // row. This relies on every row having a wrapper.
    for (int i = 0; i < FItems->Count(); ++i) {
        TXPListItem* item = FItems->Item(i);
        const bool value = i == FItemIndex;
        if (item->FSelected != value) {
            item->FSelected = value;
            changed = true;
        }
    }
    if (changed)
        FItems->NotifyChanged();
    InvalidateFromTop();
}

void TCustomXPListBox::ClearSelection()
{
    if (!FMultiSelect) {
        // In single-select mode, clearing the selection means having no current item.
        SetItemIndex(-1);
        return;
    }
    for (int i = 0; i < FItems->Count(); ++i)
        SetItemSelected(i, false);
}

// Drag selection. FMouseItem follows the row under the mouse, and an index below zero only records
// that.
void TCustomXPListBox::SelectTo(int Index)
{
    FMouseItem = Index;
    if (Index < 0)
        return;
    if (Index != FLastIndex) {
        if (!FMultiSelect) {
            SelectOnlyCurrent();
        } else if (FExtendedSelect && FLastIndex >= 0) {
            // With extended select, the rows between the drag's previous end and its new end are
            // first flipped. Then every row from the anchor to the new end is set to FSelectValue.
            // Example: anchor 2, previous end 5, new end 3: rows 3 to 5 flip, then rows 2 and 3
            // take FSelectValue.
            for (int i = std::min(FLastIndex, Index); i <= std::max(FLastIndex, Index); ++i)
                SetItemSelected(i, !IsItemSelected(i));
            if (FAnchorIndex >= 0)
                for (int i = std::min(FAnchorIndex, Index); i <= std::max(FAnchorIndex, Index); ++i)
                    SetItemSelected(i, FSelectValue);
        }
        FLastIndex = Index;
    }
    SetItemIndex(Index);
}

// ---- Item-list maintenance ------------------------------------------------------------------

void TCustomXPListBox::ItemInserted(int Index)
{
    // The current item stays the same item: an insertion at or before it moves it down.
    if (FItemIndex >= 0 && Index <= FItemIndex)
        ++FItemIndex;
    // Hot, mouse and pressed indices at or after the new row are dropped, not shifted. The next
    // mouse move sets them again.
    for (int* i : {&FHotItem, &FMouseItem, &FPressedCheck})
        if (*i >= Index)
            *i = -1;
    // During a batch, layout and repainting wait for BatchEnded.
    if (FItems->Updating())
        return;
    UpdateLayout();
    InvalidateFrom(Index);
}

void TCustomXPListBox::ItemDeleted(int Index)
{
    const int count = FItems->Count();
    if (FItemIndex > Index) {
        --FItemIndex; // an earlier item went: the current item moves up with its place
    } else if (FItemIndex == Index) {
        // The next item (or the new last one) becomes current, and selected as a current item is.
        FItemIndex = std::min(FItemIndex, count - 1);
        if (!FMultiSelect)
            if (TXPListItem* item = FItems->Item(FItemIndex))
                item->FSelected = true;
    }
    // Anchor and last index are clamped into the shorter list.
    if (FAnchorIndex >= count)
        FAnchorIndex = count - 1;
    if (FLastIndex >= count)
        FLastIndex = count - 1;
    for (int* i : {&FHotItem, &FMouseItem, &FPressedCheck})
        if (*i >= Index)
            *i = -1;
    if (FItems->Updating())
        return;
    // Clamps the top index again now that the list is shorter.
    SetTopIndex(FTopIndex);
    UpdateLayout();
    InvalidateFrom(Index);
}

void TCustomXPListBox::ItemsCleared()
{
    // After a clear nothing is current, so the list is back at its top.
    FItemIndex = -1;
    FTopIndex = 0;
    FHotItem = FMouseItem = FPressedCheck = -1;
    FAnchorIndex = FLastIndex = -1;
    if (FItems->Updating())
        return;
    UpdateLayout();
    Invalidate();
}

void TCustomXPListBox::BatchEnded()
{
    // An emptied list leaves no hot, mouse or pressed row.
    if (FItems->Count() == 0)
        FHotItem = FMouseItem = FPressedCheck = -1;
    SetTopIndex(FTopIndex);
    {
        TCountScope quiet(FUpdateCount);
        // Quietly, with no click. When nothing is current, row 0 is tried (on an empty list this
        // clamps to -1). The second call clamps a current index that the batch left beyond the
        // end.
        if (FItemIndex < 0)
            SetItemIndex(0);
        SetItemIndex(FItemIndex);
    }
    UpdateLayout();
    Invalidate();
}

void TCustomXPListBox::SetItems(TStrings* Value)
{
    FItems->Assign(Value);
    // The layout follows the new contents.
    UpdateLayout();
}

void TCustomXPListBox::SetSorted(bool Value)
{
    if (Value == FItems->Sorted())
        return;
    FItems->SetSorted(Value);
    Invalidate();
}

void TCustomXPListBox::SetAlphaNumericSorting(bool Value)
{
    if (Value == FAlphaNumericSorting)
        return;
    FAlphaNumericSorting = Value;
    if (FItems->Sorted()) {
        // Switching Sorted off and on again sorts the list anew by the changed comparison.
        FItems->SetSorted(false);
        FItems->SetSorted(true);
        Invalidate();
    }
}

// ---- Layout ---------------------------------------------------------------------------------

void TCustomXPListBox::GetCheckBoxMetrics(const TRect& Rect, int State, SIZE& Size)
{
    // 13 × 13 is used unless the look is themed, a handle exists and the theme reports a part
    // size.
    Size = SIZE{13, 13};
    if (GetXPLookMode() == xlmThemed && HandleAllocated()) {
        // The check-box states follow the push button's and radio button's in the button class's
        // numbering, 14 places on: 15 is the first check-box state.
        SIZE s = Size;
        TRect r = Rect;
        if (ThemeServices()->GetPartSize(L"BUTTON", Canvas()->Handle(), BP_CHECKBOX, State - 14, &r, TS_TRUE, s))
            Size = s;
    }
}

int TCustomXPListBox::GetCheckBoxWidth()
{
    if (!FUseCheckBoxes)
        return 0;
    SIZE s;
    GetCheckBoxMetrics(GetClientRect(), 15, s);
    // Two pixels separate the box from the text.
    return s.cx + 2;
}

void TCustomXPListBox::UpdateItemHeight()
{
    // Owner-drawn fixed rows take FItemHeight. Without check boxes the height starts at 1 and is
    // raised below. Themed and XP-colour looks use the box height plus 3, and the classic look
    // uses GetCheckBoxSize.
    if (FStyle == lbOwnerDrawFixed) {
        FRowHeight = FItemHeight;
    } else if (!FUseCheckBoxes) {
        FRowHeight = 1;
    } else if (GetXPLookMode() != xlmClassic) {
        SIZE s;
        GetCheckBoxMetrics(GetClientRect(), 15, s);
        FRowHeight = s.cy + 3;
    } else {
        FRowHeight = GetCheckBoxSize().y;
    }
    // MeasureItemHeight may change the height before the text height is applied.
    MeasureItemHeight(FRowHeight);
    if (HandleAllocated()) {
        // Standard rows are at least one text line high. Example: a 13-pixel box gives 16, and a
        // 20-pixel text raises that to 20.
        if (FStyle == lbStandard)
            FRowHeight = std::max(FRowHeight, GetTextHeight());
        UpdateArea();
    }
    // A row height is a divisor everywhere (hit tests, visible rows): never below one pixel.
    FRowHeight = std::max(FRowHeight, 1);
}

int TCustomXPListBox::GetTextHeight()
{
    Canvas()->SetFont(Font());
    // "Wg" reaches both above and below the line, so its height covers a full text line.
    return Canvas()->TextHeight("Wg");
}

int TCustomXPListBox::GetItemWidth(int Index)
{
    Canvas()->SetFont(Font());
    const std::string text = FItems->Get(Index);
    const int advance = Canvas()->TextWidth(text);
    // Scrolled to its end, the widest item shows its last letter whole (an italic "f").
    return advance + TextOverhang(Canvas()->Handle(), text.c_str(), static_cast<int>(text.size()));
}

void TCustomXPListBox::GetItemsRect(TRect& Rect)
{
    Rect = GetClientRect();
}

// In column mode the items width is shared out. Example: 300 pixels and 4 columns give 75 per
// column.
int TCustomXPListBox::GetColumnWidth()
{
    if (FColumns > 0)
        return std::max(FItemsWidth / FColumns, 1); // a divisor: at least one pixel
    // A single column is as wide as the widest item or the visible width, whichever is larger, so
    // rows fill the view.
    return std::max(FMaxItemWidth, FItemsWidth);
}

int TCustomXPListBox::GetColumnCount()
{
    // Rounds up. Example: 12 items and 5 rows per column make 11 / 5 + 1 = 3 columns.
    return (FItems->Count() - 1) / std::max(FRowsPerColumn, 1) + 1;
}

TPoint TCustomXPListBox::GetItemOrigin(int Index)
{
    TRect items;
    GetItemsRect(items);
    if (FColumns > 0) {
        const int r = std::max(FRowsPerColumn, 1);
        // The offset from the top index picks the column and the row within it. Example: top 10, 5
        // rows, 75-pixel columns: item 17 is in column 1, row 2.
        return Point(GetColumnWidth() * ((Index - FTopIndex) / r) + items.left,
                     ((Index - FTopIndex) % r) * FRowHeight + items.top);
    }
    // In single-column mode rows shift left by the horizontal offset. Rows above the top get a
    // negative y.
    return Point(items.left - FHorzOffset, (Index - FTopIndex) * FRowHeight + items.top);
}

TRect TCustomXPListBox::GetItemRect(int Index)
{
    if (Index < 0 || Index >= FItems->Count())
        return Rect(0, 0, 0, 0);
    TPoint o = GetItemOrigin(Index);
    // The text rectangle starts after the check-box column. Out-of-range indices give an empty
    // rectangle.
    return Rect(o.x + GetCheckBoxWidth(), o.y, o.x + GetColumnWidth(), o.y + FRowHeight);
}

void TCustomXPListBox::UpdateArea()
{
    TRect client = GetClientRect();
    // The items area is the client area minus whichever bars are shown.
    FItemsWidth = client.right - (FVertScrollBar && FVertScrollBar->Visible() ? FVertScrollBar->Width() : 0);
    FItemsHeight = client.bottom - (FBottomPanel && FBottomPanel->Visible() ? FBottomPanel->Height() : 0);
    UpdateVisibleRows();
}

void TCustomXPListBox::UpdateVisibleRows()
{
    // Partial rows are dropped, and at least one row is counted. Example: 100 pixels of 16-pixel
    // rows give 6 rows. In single-column mode FRowsPerColumn is 0, which is why readers take
    // max(FRowsPerColumn, 1).
    const int rows = std::max(FItemsHeight / std::max(FRowHeight, 1), 1);
    if (FColumns > 0) {
        FRowsPerColumn = rows;
        FVisibleCount = FColumns * rows;
    } else {
        FRowsPerColumn = 0;
        FVisibleCount = rows;
    }
    UpdateVertParams();
}

void TCustomXPListBox::UpdateBarVisibility()
{
    // Each bar takes room from the other's decision: settle in a few rounds.
    for (int round = 0; round < 3; ++round) {
        const int count = FItems->Count();
        bool vert = false;
        // The vertical bar appears only in single-column mode. In the auto styles it shows when
        // more rows exist than fit.
        if (FColumns == 0)
            vert = FScrollBars == pssVertical || FScrollBars == pssBoth ||
                   ((FScrollBars == pssAuto || FScrollBars == pssAutoVertical) && FVisibleCount < count);
        bool horz = FScrollBars == pssHorizontal || FScrollBars == pssBoth;
        // The auto horizontal bar shows in column mode when more columns exist than fit, otherwise
        // when the widest item is wider than the items area.
        if (FScrollBars == pssAuto || FScrollBars == pssAutoHorizontal)
            horz = FColumns > 0 ? FColumns < GetColumnCount() : FItemsWidth < FMaxItemWidth;
        const bool changed = vert != FVertScrollBar->Visible() || horz != FBottomPanel->Visible();
        // The loop stops as soon as a round changes nothing. Three rounds is the most it runs.
        if (!changed)
            break;
        FVertScrollBar->SetVisible(vert);
        FCornerBox->SetVisible(vert);
        FBottomPanel->SetVisible(horz);
        if (!horz)
            FHorzOffset = 0;
        UpdateArea();
        if (FColumns == 0)
            UpdateMaxItemWidth();
    }
    UpdateHorzParams();
}

void TCustomXPListBox::UpdateMaxItemWidth()
{
    // Empty texts do not count, and without a window handle the previous width stays. The result
    // adds 4 pixels and the check-box column to the widest text.
    if (FColumns > 0) {
        FMaxItemWidth = GetColumnWidth();
    } else if (HandleAllocated()) {
        int widest = 0;
        bool any = false;
        for (int i = 0; i < FItems->Count(); ++i)
            if (!FItems->Get(i).empty()) {
                widest = std::max(widest, GetItemWidth(i));
                any = true;
            }
        FMaxItemWidth = any ? widest + 4 + GetCheckBoxWidth() : 0;
    }
}

void TCustomXPListBox::UpdateVertParams()
{
    if (!FVertScrollBar || FColumns > 0)
        return;
    const int count = FItems->Count();
    // Raised while the bar is written, so its OnChange does not call SetTopIndex. It is lowered on
    // both paths.
    FSettingBars = true;
    try {
        FVertScrollBar->SetPageSize(0);
        if (count > 0) {
            FVertScrollBar->SetParams(FTopIndex, 0, count - 1);
            // Example: 20 rows with 8 visible give a range of 0 to 19, a page of 8 and a page step
            // of 7.
            const int page = std::min(FVisibleCount, count - 1);
            FVertScrollBar->SetPageSize(page);
            // A page step of page - 1 would be 0 (or -1) with one row or one item: paging
            // would stall or go backwards.
            FVertScrollBar->SetLargeChange(static_cast<int16_t>(std::max(page - 1, 1)));
        }
        FVertScrollBar->SetSmallChange(1);
    } catch (...) {
        FSettingBars = false;
        throw;
    }
    FSettingBars = false;
}

void TCustomXPListBox::UpdateHorzParams()
{
    if (!FHorzScrollBar)
        return;
    FSettingBars = true;
    try {
        FHorzScrollBar->SetPageSize(0);
        if (FMaxItemWidth > 0) {
            // In pixel mode the position is the horizontal offset within the widest item's width.
            // In column mode it is the column index of the top row.
            if (FColumns == 0) {
                FHorzScrollBar->SetParams(FHorzOffset, 0, FMaxItemWidth - 1);
                FHorzScrollBar->SetPageSize(std::min(FItemsWidth, FMaxItemWidth - 1));
            } else if (FItems->Count() > 0) {
                FHorzScrollBar->SetParams(FTopIndex / std::max(FRowsPerColumn, 1), 0, GetColumnCount() - 1);
                const int page = std::min(FColumns, FItems->Count() - 1);
                FHorzScrollBar->SetPageSize(page);
                FHorzScrollBar->SetLargeChange(static_cast<int16_t>(std::max(page - 1, 1)));
            }
        }
    } catch (...) {
        FSettingBars = false;
        throw;
    }
    FSettingBars = false;
}

void TCustomXPListBox::UpdateLayout()
{
    // Without a handle there is nothing to measure. CreateWnd and Loaded run this again later.
    if (!HandleAllocated())
        return;
    // The order matters: the area comes first, then the widest item, then the bars (which can
    // change the area and the width), then the vertical range.
    UpdateArea();
    UpdateMaxItemWidth();
    UpdateBarVisibility();
    UpdateVertParams();
    if (FColumns > 0)
        UpdateHorzParams();
}

// ---- Property setters -------------------------------------------------------------------------

void TCustomXPListBox::SetStyle(TXPListBoxStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    UpdateItemHeight();
    UpdateLayout();
    Invalidate();
}

void TCustomXPListBox::SetItemHeight(int Value)
{
    Value = std::max(Value, 1); // a row height divides positions into rows
    if (Value == FItemHeight)
        return;
    FItemHeight = Value;
    UpdateItemHeight();
    UpdateLayout();
    Invalidate();
}

void TCustomXPListBox::SetColumns(int Value)
{
    Value = std::max(Value, 0);
    FColumns = Value;
    // Column mode has no pixel offset. SetTopIndex below aligns the top to the start of a column.
    if (Value != 0)
        FHorzOffset = 0;
    UpdateItemHeight();
    UpdateArea();
    UpdateLayout();
    SetTopIndex(FTopIndex);
    Invalidate();
}

void TCustomXPListBox::SetScrollBars(TXPScrollStyle Value)
{
    FScrollBars = Value;
    UpdateLayout();
    if (FColumns > 0)
        InvalidateFromTop();
}

void TCustomXPListBox::SetMultiSelect(bool Value)
{
    if (Value == FMultiSelect)
        return;
    FMultiSelect = Value;
    // Leaving multi-select keeps only the current row selected.
    if (!Value)
        SelectOnlyCurrent();
}

void TCustomXPListBox::SetUseCheckBoxes(bool Value)
{
    FUseCheckBoxes = Value;
    UpdateItemHeight();
    UpdateLayout();
    Invalidate();
}

void TCustomXPListBox::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // The border is part of the window style, so a new window is needed for it to change.
    if (HandleAllocated())
        RecreateWnd();
}

// ---- Invalidation ---------------------------------------------------------------------------

void TCustomXPListBox::InvalidateItem(int Index)
{
    // No handle or no such row means nothing to repaint.
    if (!HandleAllocated() || Index < 0 || Index >= FItems->Count())
        return;
    TPoint o = GetItemOrigin(Index);
    RECT r{o.x, o.y, o.x + GetColumnWidth(), o.y + FRowHeight};
    // In single-column mode the whole visible row width repaints, whatever the horizontal offset.
    // The FALSE skips erasing, since Paint fills everything itself.
    if (FColumns == 0)
        r.left = 0, r.right = FItemsWidth;
    InvalidateRect(FHandle, &r, FALSE);
}

void TCustomXPListBox::InvalidateCheck(int Index)
{
    InvalidateItem(Index);
}

void TCustomXPListBox::InvalidateFrom(int Index)
{
    if (!HandleAllocated())
        return;
    // In column mode, or from the top row upwards, the whole box repaints. Otherwise the repaint
    // runs from the row's top edge to the bottom of the items area.
    if (FColumns > 0 || Index <= FTopIndex) {
        Invalidate();
        return;
    }
    TPoint o = GetItemOrigin(Index);
    RECT r{0, std::max<int>(o.y, 0), FItemsWidth, FItemsHeight};
    InvalidateRect(FHandle, &r, FALSE);
}

// ---- Painting -------------------------------------------------------------------------------

void TCustomXPListBox::Paint()
{
    HDC dc = Canvas()->Handle();
    PaintEmptyArea();
    TRect items;
    GetItemsRect(items);
    HRGN saved = nullptr;
    // Drawing is clipped to the items area. The clip is restored on the normal path and the
    // exception path.
    SaveAndClipRect(dc, items, saved, false);
    try {
        const int shown = std::min(FVisibleCount, FItems->Count() - FTopIndex);
        // The loop runs one index past the full rows so the partly shown bottom row is drawn.
        // PaintItem ignores indices past the end.
        for (int i = FTopIndex; i <= FTopIndex + shown; ++i)
            PaintItem(i);
    } catch (...) {
        RestoreClipRegion(dc, saved);
        throw;
    }
    RestoreClipRegion(dc, saved);
}

void TCustomXPListBox::PaintItem(int Index)
{
    if (Index >= 0 && Index < FItems->Count()) {
        // Standard style, column mode and design time use the built-in drawing. Only the
        // owner-draw styles reach OnDrawItem.
        if (FStyle == lbStandard || FColumns > 0 || ComponentState().Contains(csDesigning))
            DefaultDrawItem(Index);
        else
            DrawItem(Index);
    } else if (Index < 0 && FTopIndex == 0) {
        // Index -1 with the list at its top draws the focus rectangle on the first row, for a
        // focused box with no current item.
        RECT r{GetCheckBoxWidth(), 0, FItemsWidth, FRowHeight};
        HDC dc = Canvas()->Handle();
        SetTextColor(dc, ColorToRGB(clWindowText));
        SetBkColor(dc, ColorToRGB(clWindow));
        DrawFocusRect(dc, &r);
    }
}

void TCustomXPListBox::PaintEmptyArea()
{
    // The whole items area first; the rows then paint over their part of it.
    GetXPLookMode();
    HDC dc = Canvas()->Handle();
    TRect r = GetClientRect();
    // The whole client area takes the window colour, or the disabled colour when the box is
    // disabled.
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Enabled() ? XPWindowColor : XPDisabledColor)));
    FillRect(dc, &r, b);
    DeleteObject(b);
    if (HandleAllocated() && GetFocus() == FHandle && FItemIndex < 0)
        PaintItem(-1);
}

void TCustomXPListBox::DefaultDrawItem(int Index)
{
    HDC dc = Canvas()->Handle();
    if (FUseCheckBoxes)
        DrawCheckBox(Index);
    TRect r = GetItemRect(Index);
    const bool selected = IsItemSelected(Index);
    TColor back, text;
    // A disabled box swaps colours: selected rows take the frame colour behind disabled-coloured
    // text.
    if (Enabled()) {
        back = selected ? XPSelectionColor : XPWindowColor;
        text = selected ? XPSelectionTextColor : Font()->Color();
    } else {
        back = selected ? XPFrameColor : XPDisabledColor;
        text = selected ? XPDisabledColor : XPFrameColor;
    }
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(back)));
    FillRect(dc, &r, b);
    DeleteObject(b);
    TRect t = r;
    t.left += 2;
    if (FColumns > 0)
        t.right -= 2;
    // The text is indented 2 pixels, and 2 pixels less on the right in column mode. xtfNoPrefix
    // shows "&" as it is.
    DrawXPTextDirect(dc, t, AnsiToWide(FItems->Get(Index)), Font(), text, taLeftJustify, tlCenter, xtfNoPrefix,
                     xteNone);
    if (HandleAllocated() && GetFocus() == FHandle && Index == FItemIndex) {
        RECT f = r;
        // The focus rectangle is cut at the items width, since a single-column row can be wider
        // than the view.
        f.right = std::min<LONG>(f.right, FItemsWidth);
        SetTextColor(dc, ColorToRGB(clWindowText));
        SetBkColor(dc, ColorToRGB(clWindow));
        DrawFocusRect(dc, &f);
    }
}

void TCustomXPListBox::DrawItem(int Index)
{
    TPoint o = GetItemOrigin(Index);
    // Unlike GetItemRect, this rectangle includes the check-box column. The owner draws the whole
    // row.
    TRect r = Rect(o.x, o.y, o.x + GetColumnWidth(), o.y + FRowHeight);
    TOwnerDrawState state;
    if (IsItemSelected(Index))
        state.Include(odSelected);
    if (!Enabled())
        state.Include(odDisabled);
    if (IsItemChecked(Index))
        state.Include(odChecked);
    if (Index == FItemIndex)
        state.Include(odFocused);
    if (Index == FHotItem)
        state.Include(odHotLight);
    OnDrawItem(this, Index, r, state);
}

void TCustomXPListBox::DrawCheckBox(int Index)
{
    HDC dc = Canvas()->Handle();
    const TXPLookMode look = GetXPLookMode();
    SIZE size{13, 13};
    if (look == xlmThemed)
        GetCheckBoxMetrics(GetClientRect(), 15, size);
    else if (look == xlmClassic)
        size = SIZE{GetCheckBoxSize().x, GetCheckBoxSize().y};
    TPoint o = GetItemOrigin(Index);
    const int x = o.x + (look == xlmXPColors ? 0 : 1);
    const int y = o.y + (FRowHeight - size.cy) / 2;
    TRect box = Rect(x, y, x + size.cx, y + size.cy);
    const TCheckBoxState state = GetItemState(Index);
    const bool checked = state == cbChecked, grayed = state == cbGrayed;
    // k picks the state column: disabled wins over pressed, and pressed wins over hot.
    int k = 0; // normal, hot, pressed, disabled
    if (!Enabled())
        k = 3;
    else if (FPressedCheck == Index)
        k = 2;
    else if (FHotItem == Index)
        k = 1;
    switch (look) {
    case xlmXPColors: {
        TAlphaImage* skin = CheckBoxSkin();
        if (!skin || !skin->Handle())
            return;
        // Cells are 13-pixel squares stacked down the skin: the state, plus 4 when checked and 8
        // when grayed. Example: checked and hot is cell 5, source rows 65 to 78.
        const int cell = k + (checked ? 4 : 0) + (grayed ? 8 : 0);
        DrawSkinBitmap(box, Rect(3, 3, 10, 10), Rect(0, 13 * cell, 13, 13 * cell + 13), dc, skin->Handle(), true);
        return;
    }
    case xlmThemed:
        // The themed state follows the same order, counted from CBS_UNCHECKEDNORMAL.
        ThemeServices()->DrawBackground(L"BUTTON", dc, BP_CHECKBOX,
                                        CBS_UNCHECKEDNORMAL + k + (checked ? 4 : 0) + (grayed ? 8 : 0), box);
        return;
    case xlmClassic: {
        UINT flags = DFCS_BUTTONCHECK;
        // The classic look shows a grayed box as checked and inactive.
        if (checked || grayed)
            flags |= DFCS_CHECKED;
        if (!Enabled() || grayed)
            flags |= DFCS_INACTIVE;
        if (FHotItem == Index)
            flags |= DFCS_HOT;
        if (FPressedCheck == Index)
            flags |= DFCS_PUSHED;
        DrawFrameControl(dc, &box, DFC_BUTTON, flags);
        return;
    }
    }
}

// ---- Mouse ------------------------------------------------------------------------------------

bool TCustomXPListBox::OnScrollBars(TPoint P)
{
    // Points on a visible bar or the bottom strip belong to the bars, not to the rows.
    for (TControl* c : {static_cast<TControl*>(FVertScrollBar), static_cast<TControl*>(FBottomPanel)})
        if (c->Visible()) {
            TRect r = c->BoundsRect();
            if (PtInRect(&r, P))
                return true;
        }
    return false;
}

bool TCustomXPListBox::OnCheckBox(TPoint P)
{
    if (!FUseCheckBoxes)
        return false;
    // In column mode the check-box column repeats in every column. In single-column mode it moves
    // left with the horizontal offset.
    if (FColumns > 0)
        return P.x % GetColumnWidth() < GetCheckBoxWidth();
    return P.x < GetCheckBoxWidth() - FHorzOffset;
}

void TCustomXPListBox::WMLButtonDown(TMessage& Message)
{
    inherited::WMLButtonDown(Message);
    FMouseDown = true;
    if (CanFocus())
        SetFocus();
    const TPoint p = Point(Message.XPos(), Message.YPos());
    // Clicks on the bars only take focus.
    if (OnScrollBars(p))
        return;
    if (OnCheckBox(p)) {
        // A press on a box is remembered. The box changes state on release, in WMLButtonUp.
        FPressedCheck = ItemAtPos(p, false);
        InvalidateCheck(FPressedCheck);
        return;
    }
    const TShiftState shift = KeysToShiftState(Message.WParam);
    const bool toggle = shift.Contains(ssCtrl) && !shift.Contains(ssShift);
    // FHoverSelect keeps this SetItemIndex from scrolling and from clicking.
    FHoverSelect = true;
    const int i = ItemAtPos(p, false);
    if (i >= 0)
        SetItemIndex(i);
    FHoverSelect = false;
    // The anchor stays put only for Shift in multi-select mode.
    if (!(FMultiSelect && shift.Contains(ssShift)))
        FAnchorIndex = FItemIndex;
    FLastIndex = FItemIndex;
    // Ctrl alone, or multi-select without extended select, flips the current row, and FSelectValue
    // keeps the result for the drag. Otherwise only the current row stays selected, and Shift adds
    // the rows from the anchor.
    if (toggle || (FMultiSelect && !FExtendedSelect)) {
        FSelectValue = FMultiSelect ? !IsItemSelected(FItemIndex) : true;
        SetItemSelected(FItemIndex, FSelectValue);
    } else {
        SelectOnlyCurrent();
        FSelectValue = true;
        if (shift.Contains(ssShift) && FAnchorIndex >= 0 && FItemIndex >= 0)
            for (int k = std::min(FAnchorIndex, FItemIndex); k <= std::max(FAnchorIndex, FItemIndex); ++k)
                SetItemSelected(k, true);
    }
}

void TCustomXPListBox::EndMousePress()
{
    FMouseDown = false;
    const int pressed = FPressedCheck;
    FPressedCheck = -1;
    // Repaints the box that was pressed, so it loses its pressed look.
    InvalidateCheck(pressed);
    FAutoScrollTimer->SetEnabled(false);
}

void TCustomXPListBox::WMLButtonUp(TMessage& Message)
{
    const int pressed = FPressedCheck;
    EndMousePress();
    const TPoint p = Point(Message.XPos(), Message.YPos());
    // The state changes only if the button is released on the same row's box it was pressed on.
    if (pressed >= 0 && pressed < FItems->Count() && OnCheckBox(p) && ItemAtPos(p, false) == pressed) {
        TCheckBoxState next = cbChecked;
        switch (GetItemState(pressed)) {
        // Cycles unchecked, grayed (only with AllowGrayed), checked, unchecked.
        case cbUnchecked: next = FAllowGrayed ? cbGrayed : cbChecked; break;
        case cbChecked: next = cbUnchecked; break;
        case cbGrayed: next = cbChecked; break;
        }
        SetItemState(pressed, next);
        InvalidateCheck(pressed);
    }
    inherited::WMLButtonUp(Message);
}

void TCustomXPListBox::WMCaptureChanged(TMessage& Message)
{
    // The mouse taken away without a button-up (another window took the capture): the press
    // ends here, or the list would go on selecting and scrolling with no button held.
    if (FMouseDown || FPressedCheck >= 0 || FAutoScrollTimer->Enabled())
        EndMousePress();
    DefaultHandler(Message);
}

void TCustomXPListBox::WMMouseMove(TMessage& Message)
{
    inherited::WMMouseMove(Message);
    const TPoint p = Point(Message.XPos(), Message.YPos());
    TRect client = GetClientRect();
    // The hot row follows the mouse, and outside the client area there is none.
    const int hot = PtInRect(&client, p) ? ItemAtPos(p, false) : -1;
    if (hot != FHotItem) {
        const int old = FHotItem;
        FHotItem = hot;
        InvalidateCheck(old);
        InvalidateCheck(hot);
    }
    // Selection by dragging needs a press that did not start on the bars.
    if (!FMouseDown || OnScrollBars(p))
        return;
    int outside = 0;
    if (p.y < 0)
        outside = -p.y;
    else if (p.y >= client.bottom)
        outside = p.y - client.bottom + 1;
    if (outside > 0) {
        // The further outside, the faster it scrolls. Example: 60 pixels below gives a
        // 75-millisecond tick.
        FAutoScrollTimer->SetInterval(outside <= 50 ? 300 : outside <= 100 ? 75 : 25);
        FAutoScrollTimer->SetEnabled(true);
    } else {
        FAutoScrollTimer->SetEnabled(false);
    }
    SelectTo(ItemAtPos(p, false));
}

void TCustomXPListBox::AutoScrollTick(TObject*)
{
    POINT p{0, 0};
    GetCursorPos(&p);
    if (HandleAllocated())
        ::ScreenToClient(FHandle, &p);
    // The extended hit test gives rows beyond the view. SetItemIndex then clamps the index and
    // scrolls to it, since no mouse-down flag is raised here.
    SelectTo(ItemAtPos(Point(p.x, p.y), true));
}

void TCustomXPListBox::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    const int old = FHotItem;
    FHotItem = -1;
    InvalidateCheck(old);
    FMouseItem = -1;
}

void TCustomXPListBox::WMMouseWheelList(TMessage& Message)
{
    const int delta = static_cast<int16_t>(HIWORD(Message.WParam));
    // Partial notches are dropped. Example: a delta of 60 scrolls nothing, and -240 is -2 notches,
    // which with 3 lines moves the top down 6 rows.
    const int notches = delta / WHEEL_DELTA;
    if (notches != 0) {
        TShiftState shift = KeysToShiftState(LOWORD(Message.WParam));
        if (GetKeyState(VK_MENU) < 0)
            shift.Include(ssAlt);
        int lines;
        // Ctrl alone pages by one row less than the view. Column mode moves one column per notch,
        // because lines is multiplied by the rows per column.
        if (shift == TShiftState{ssCtrl})
            lines = FVisibleCount - 1;
        else if (FColumns > 0)
            lines = 1;
        else {
            UINT setting = 3;
            SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &setting, 0);
            // "One screen at a time" is a page, as Ctrl turns a notch into one.
            lines = setting == WHEEL_PAGESCROLL ? std::max(FVisibleCount - 1, 1) : static_cast<int>(setting);
        }
        if (FColumns > 0)
            lines *= FRowsPerColumn;
        SetTopIndex(FTopIndex - notches * lines);
        // Wheel positions come in screen coordinates. After the scroll, the row under the mouse
        // becomes hot.
        POINT p{Message.XPos(), Message.YPos()};
        if (HandleAllocated())
            ::ScreenToClient(FHandle, &p);
        FMouseItem = ItemAtPos(Point(p.x, p.y), false);
        if (FMouseItem != FHotItem) {
            const int old = FHotItem;
            FHotItem = FMouseItem;
            InvalidateCheck(old);
            InvalidateCheck(FHotItem);
        }
    }
    Message.Result = 1;
}

// ---- Keys -----------------------------------------------------------------------------------

void TCustomXPListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    inherited::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    const int count = FItems->Count();
    // Space toggles the current row's check box and, without extended select, its selection. It
    // never moves the current item.
    if (Key == VK_SPACE) {
        if (FItemIndex >= 0) {
            if (FUseCheckBoxes)
                SetItemChecked(FItemIndex, !IsItemChecked(FItemIndex));
            if (!FExtendedSelect)
                SetItemSelected(FItemIndex, !IsItemSelected(FItemIndex));
        }
        return;
    }
    int next;
    switch (Key) {
    // Page keys move by one row less than the view. Down, Page Down and Right rely on SetItemIndex
    // to clamp at the end.
    case VK_PRIOR: next = std::max(FItemIndex - FVisibleCount + 1, 0); break;
    case VK_NEXT: next = FItemIndex + FVisibleCount - 1; break;
    case VK_END: next = count - 1; break;
    case VK_HOME: next = 0; break;
    // Left and Right move by whole columns, and only in column mode.
    case VK_LEFT:
        if (FColumns == 0)
            return;
        next = std::max(FItemIndex - FRowsPerColumn, 0);
        break;
    case VK_UP: next = std::max(FItemIndex - 1, 0); break;
    case VK_RIGHT:
        if (FColumns == 0)
            return;
        next = FItemIndex + FRowsPerColumn;
        break;
    case VK_DOWN: next = FItemIndex + 1; break;
    default: return;
    }
    // In multi-select mode the count is raised so SetItemIndex does not click before the selection
    // is updated. A single click follows.
    if (FMultiSelect)
        ++FUpdateCount;
    try {
        SetItemIndex(next);
        if (!Shift.Contains(ssShift) || !FMultiSelect) {
            if (FExtendedSelect)
                SelectOnlyCurrent();
            FAnchorIndex = FItemIndex;
        } else if (FExtendedSelect) {
            // Shift with extended select first clears the previous range from the last index, then
            // selects the range from the anchor to the new current row.
            if (FLastIndex >= 0)
                for (int k = std::min(FLastIndex, FItemIndex); k <= std::max(FLastIndex, FItemIndex); ++k)
                    SetItemSelected(k, false);
            if (FAnchorIndex >= 0)
                for (int k = std::min(FAnchorIndex, FItemIndex); k <= std::max(FAnchorIndex, FItemIndex); ++k)
                    SetItemSelected(k, true);
        }
        FLastIndex = FItemIndex;
    } catch (...) {
        if (FMultiSelect)
            --FUpdateCount;
        throw;
    }
    if (FMultiSelect) {
        --FUpdateCount;
        if (FUpdateCount == 0 && FItemIndex >= 0 && !FHoverSelect)
            Click();
    }
}

void TCustomXPListBox::KeyPress(char& Key)
{
    inherited::KeyPress(Key);
    if (Key == 0 || !FAutoComplete)
        return;
    const uint32_t now = TimerTickCount();
    // Keys typed after the delay start a new search. The unsigned subtraction stays correct when
    // the tick count wraps.
    if (now - FLastKeyTime >= FAutoCompleteDelay)
        FSearchText.clear();
    FLastKeyTime = now;
    const unsigned char ch = static_cast<unsigned char>(Key);
    if (ch == VK_BACK) {
        if (!FSearchText.empty()) {
            // A double-byte character goes as a whole.
            const char* start = FSearchText.c_str();
            const char* last = CharPrevA(start, start + FSearchText.size());
            FSearchText.resize(static_cast<size_t>(last - start));
        }
    } else if (IsDBCSLeadByte(ch)) {
        MSG m;
        if (HandleAllocated() && PeekMessageA(&m, FHandle, WM_CHAR, WM_CHAR, PM_REMOVE)) {
            FSearchText += static_cast<char>(ch);
            FSearchText += static_cast<char>(m.wParam);
        }
        Key = 0;
    } else {
        FSearchText += static_cast<char>(ch);
    }
    // One click per typed character: the index moves quietly, then the click.
    if (FSearchText.empty()) {
        {
            TCountScope quiet(FUpdateCount);
            SetItemIndex(0);
        }
        Click();
    } else {
        // The search starts after the current row and wraps, and a prefix that fails is shortened
        // until a row matches.
        const int i = FindItemByPrefix(FSearchText, true, FItemIndex);
        if (i >= 0) {
            if (FMultiSelect)
                ClearSelection();
            {
                TCountScope quiet(FUpdateCount);
                SetItemIndex(i);
            }
            FAnchorIndex = FItemIndex;
            if (FMultiSelect)
                SetItemSelected(FItemIndex, true);
            Click();
        }
    }
    // Every typed key other than Backspace, Enter and Escape is consumed, so it goes no further.
    if (ch != VK_BACK && ch != VK_RETURN && ch != VK_ESCAPE)
        Key = 0;
}

// ---- TXPListBox and registration ------------------------------------------------------------

PW_BEGIN_CLASS(TXPListBox, TCustomXPListBox)
    PW_PROPERTY(AllowGrayed, AllowGrayed, SetAllowGrayed)
    PW_PROPERTY(AlphaNumericSorting, AlphaNumericSorting, SetAlphaNumericSorting)
    PW_PROPERTY(AutoComplete, AutoComplete, SetAutoComplete)
    PW_PROPERTY(AutoCompleteDelay, AutoCompleteDelay, SetAutoCompleteDelay)
    PW_PROPERTY(BorderStyle, BorderStyle, SetBorderStyle)
    PW_PROPERTY(Columns, Columns, SetColumns)
    PW_PROPERTY(ExtendedSelect, ExtendedSelect, SetExtendedSelect)
    PW_PROPERTY(ItemHeight, ItemHeight, SetItemHeight)
    PW_READONLY_PROPERTY(Items, Items)
    PW_PROPERTY(MultiSelect, MultiSelect, SetMultiSelect)
    PW_PROPERTY(ScrollBars, ScrollBars, SetScrollBars)
    PW_PROPERTY(Sorted, Sorted, SetSorted)
    PW_PROPERTY(Style, Style, SetStyle)
    PW_PROPERTY(UseCheckBoxes, UseCheckBoxes, SetUseCheckBoxes)
PW_END_CLASS()

void RegisterXPListClasses()
{
    // The scroll bar classes are registered first. The list class is registered only when its name
    // is not already bound to this class.
    RegisterXPScrollClasses();
    const TMetaClass& cls = TXPListBox::StaticClass();
    if (GetPersistentClass(cls.ClassName()) != &cls)
        RegisterPersistentClass(cls);
}
