/*
 * Implements an owner-drawn combo box whose drop-down is a separate list box control that floats
 * on the desktop. TXPCustomComboBox owns a TXPPopupListBox, which holds the items, the selection,
 * the item height and the sorting; the combo keeps only its text and forwards item calls to it.
 * Opening goes through SetDroppedDown to ShowAt, which installs a thread mouse hook, a main-window
 * hook and a replacement for the combo's WindowProc. Those route outside presses, application
 * deactivation and keystrokes back to the list. CloseUp removes all three and then writes the
 * chosen item back into the combo's text. The file-level globals track the one open list and the
 * hook they share.
 */
#include "XPCombo.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "Rt_Util.h"
#include "SysText.h"
#include "Themes.h"
#include "XPUtils.h"

#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>

namespace {

// The list currently shown, read by the mouse hook and by ShowAt's callers; CloseUp clears it only
// when it still points at the list being closed.
TXPPopupListBox* g_activePopup = nullptr;
// The combo whose edit area the hook counts as inside the list; it is non-null only between
// SetDroppedDown's assignment and ShowAt's reset.
TXPCustomComboBox* g_droppingCombo = nullptr;
// The WH_MOUSE hook for this thread. ShowAt installs it only when none exists, and CloseUp removes
// it and sets it back to null.
HHOOK g_mouseHook = nullptr;

bool IsXPLook() { return GetXPLookMode() != xlmClassic; }

std::wstring Widen(const std::string& S) { return AnsiToWide(S, CP_ACP); }

// The first N characters of S (all of S when it is shorter).
std::wstring Head(const std::wstring& S, size_t N)
{
    return S.substr(0, std::min(N, S.size()));
}

// Where the character before position At of S begins: one step back, two over a surrogate pair.
size_t PrevCharIndex(const std::wstring& S, size_t At)
{
    At = std::min(At, S.size());
    if (At == 0)
        return 0;
    if (At >= 2 && IS_LOW_SURROGATE(S[At - 1]) && IS_HIGH_SURROGATE(S[At - 2]))
        return At - 2;
    return At - 1;
}

// A second quick press comes as a double click: it is a press all the same.
bool IsPress(WPARAM Msg)
{
    return Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONUP || Msg == WM_NCLBUTTONDOWN || Msg == WM_NCLBUTTONUP ||
           Msg == WM_LBUTTONDBLCLK || Msg == WM_NCLBUTTONDBLCLK;
}

// Handles presses, clicks in the list and mouse moves. A press of any kind outside both the list
// and the combo's edit area closes the list without accepting. A left press inside the list is
// performed on the list directly. A mouse move elsewhere is let through but not passed to later
// hooks. The catch-all keeps exceptions from crossing the system callback.
LRESULT CALLBACK PopupMouseHookProc(int Code, WPARAM WParam, LPARAM LParam)
{
    try {
        // Read once, because CloseUp below sets the global to null.
        TXPPopupListBox* list = g_activePopup;
        if (Code != HC_ACTION || !list || !list->HandleAllocated())
            return CallNextHookEx(g_mouseHook, Code, WParam, LParam);
        const auto* m = reinterpret_cast<const MOUSEHOOKSTRUCT*>(LParam);
        const POINT pt = m->pt;
        RECT lr;
        GetWindowRect(list->Handle(), &lr);
        const bool inList = PtInRect(&lr, pt) != 0;
        bool inEdit = false;
        if (g_droppingCombo && g_droppingCombo->HandleAllocated()) {
            TRect er;
            g_droppingCombo->GetEditRect(er);
            // The edit rectangle is in the combo's client coordinates; mapping its two corners to
            // the screen puts it in the same space as the hook's point.
            MapWindowPoints(g_droppingCombo->Handle(), nullptr, reinterpret_cast<POINT*>(&er), 2);
            inEdit = PtInRect(&er, pt) != 0;
        }
        if (IsPress(WParam) && !inList && !inEdit) {
            TXPCustomComboBox* combo = list->Combo();
            // CloseUp unhooks and clears g_mouseHook, so the handle is kept here for passing the
            // message on.
            const HHOOK next = g_mouseHook;
            list->CloseUp(false);
            if (combo && combo->HandleAllocated()) {
                RECT cr;
                GetWindowRect(combo->Handle(), &cr);
                // Tells the combo whether the closing press landed on its own window, so that the
                // same press reaching the drop-down button does not open the list again.
                combo->NoteClosedByPress(PtInRect(&cr, pt) != 0);
            }
            return CallNextHookEx(next, Code, WParam, LParam);
        }
        if ((WParam == WM_LBUTTONDOWN || WParam == WM_LBUTTONDBLCLK) && inList) {
            // Performed on the list here, and the original goes no further: one press, one click.
            POINT p = pt;
            ::ScreenToClient(list->Handle(), &p);
            // Client coordinates are needed because the press is performed on the list as if the
            // list had received it.
            list->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            // A nonzero return from a WH_MOUSE hook keeps the message from its target window.
            return 1;
        }
        // Returning 0 delivers the move to its window without calling the later hooks.
        if (WParam == WM_MOUSEMOVE && !inList && !inEdit)
            return 0;
        return CallNextHookEx(g_mouseHook, Code, WParam, LParam);
    } catch (...) {
        return CallNextHookEx(g_mouseHook, Code, WParam, LParam);
    }
}

// Raises a counter for the lifetime of the scope.
class TRaise {
public:
    // The referenced counter must outlive the object. Copying is deleted so the counter is lowered
    // exactly once for each raise.
    explicit TRaise(int& C) : FC(C) { ++FC; }
    ~TRaise() { --FC; }
    TRaise(const TRaise&) = delete;
    TRaise& operator=(const TRaise&) = delete;

private:
    int& FC;
};

} // namespace

TXPPopupListBox* ActivePopup() { return g_activePopup; }
HHOOK PopupMouseHook() { return g_mouseHook; }

// ---- TXPPopupListBox -----------------------------------------------------------------------

PW_BEGIN_CLASS(TXPPopupListBox, TCustomXPListBox)
PW_END_CLASS()

void TXPPopupListBox::Init(TComponent* AOwner)
{
    // The list starts hidden and outside the tab order, and is not shown at design time.
    inherited::Init(AOwner);
    SetVisible(false);
    SetTabStop(false);
    TControlStyle cs = ControlStyle();
    cs.Include(csNoDesignVisible);
    SetControlStyle(cs);
    SetBorderColor(clWindowFrame);
}

void TXPPopupListBox::Destroy()
{
    // Closing first removes the hooks and gives the combo back its WindowProc, so neither still
    // points at this object after it is gone.
    if (FOwnerHooked || g_activePopup == this)
        CloseUp(false);
    inherited::Destroy();
}

// Null when the owner is not a combo box; each caller checks for that.
TXPCustomComboBox* TXPPopupListBox::Combo() const { return dynamic_cast<TXPCustomComboBox*>(Owner()); }

void TXPPopupListBox::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW;
    // CS_SAVEBITS lets the system restore the pixels under the list when it hides, instead of
    // asking the windows beneath to repaint.
    Params.WindowClass.style |= CS_SAVEBITS;
}

void TXPPopupListBox::CreateWnd()
{
    inherited::CreateWnd();
    // Off its parent onto the desktop: it floats over every window and never takes activation.
    ::SetParent(Handle(), nullptr);
}

void TXPPopupListBox::DestroyWnd()
{
    // The combo's WindowProc must be put back before the window goes, or the combo would keep
    // routing its messages through this list.
    RestoreOwner();
    inherited::DestroyWnd();
}

// Gives the combo back the WindowProc saved by ShowAt. The flags are cleared even when there is no
// combo, so a later ShowAt saves a fresh one.
void TXPPopupListBox::RestoreOwner()
{
    TXPCustomComboBox* combo = Combo();
    if (FOwnerHooked && combo)
        combo->WindowProc = FOwnerWndProc;
    FOwnerHooked = false;
    FOwnerWndProc = nullptr;
}

// Stands in for the combo's WindowProc while the list is open. Key messages sent to the focused
// combo go to the list, so arrows, Enter and Escape drive the list. Every other message reaches
// the combo's saved procedure.
void TXPPopupListBox::ParentWindowProc(TMessage& Message)
{
    if (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST) {
        WindowProc(Message);
        return;
    }
    TWndMethod saved = FOwnerWndProc; // the call may close the list and put it back
    if (saved)
        saved(Message);
}

// Opens the list at screen point (X, Y), moved so that it stays on that monitor. It then installs
// the three hooks, each at most once, that CloseUp removes.
void TXPPopupListBox::ShowAt(int X, int Y)
{
    TXPCustomComboBox* combo = Combo();
    if (!combo)
        return;
    // The combo's hint settings are saved here and put back by CloseUp, so no hint pops up over
    // the open list.
    combo->FSavedShowHint = combo->ShowHint();
    combo->FSavedParentShowHint = combo->ParentShowHint();
    combo->SetShowHint(false);
    SetParentFont(true);
    // Hot-tracking combos may underline their font; the inherited font must not underline the
    // items.
    if (combo->HotTrack()) {
        TFontStyles st = Font()->Style();
        st.Exclude(fsUnderline);
        Font()->SetStyle(st);
    }
    if (!HandleAllocated())
        HandleNeeded();
    else
        UpdateItemHeight();

    const bool xp = IsXPLook();
    const int count = Items()->Count();
    int width = combo->Width();
    // Example with a 1-pixel border in the XP look: combo 120 wide, widest item 150, ten items,
    // DropDownCount 8. The width is 150 + XPScrollBarSize + 2*(1+2+1) = 158 + XPScrollBarSize. It
    // is then capped at 400 but never narrower than the combo's 120.
    if (combo->AutoDropWidth()) {
        int w = 0;
        for (int i = 0; i < count; ++i)
            w = std::max(w, combo->GetItemWidth(i));
        if (count > combo->DropDownCount())
            w += XPScrollBarSize;
        w += 2 * (GetSystemMetrics(SM_CXBORDER) + 2 + (xp ? 1 : 0));
        w = std::min(w, 400);
        width = std::max(w, combo->Width());
    }
    // An empty list still gets one row; otherwise the rows are the item count, capped at
    // DropDownCount.
    const int rows = std::max(1, std::min(count, combo->DropDownCount()));
    int height = 2 * (GetSystemMetrics(SM_CYBORDER) + (xp ? 1 : 0)) + RowHeight() * rows;
    // Whether the items need a horizontal bar is judged at the list's new size, not at whatever
    // size the hidden window had before.
    SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The bottom panel is added after the sizing above, so the bar decision did not count it.
    if (BottomPanel() && BottomPanel()->Visible())
        height += BottomPanel()->Height();

    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoAtPoint(POINT{X, Y}, mi);
    // Only shifts left or up: with X 1800, width 200 and a monitor right edge of 1920, X becomes
    // 1720.
    if (X + width > mi.rcMonitor.right)
        X -= X + width - mi.rcMonitor.right;
    if (Y + height > mi.rcMonitor.bottom)
        Y -= Y + height - mi.rcMonitor.bottom;

    SetWindowPos(Handle(), HWND_TOPMOST, X, Y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Scrolls so the current item is at the top of the open list.
    SetTopIndex(ItemIndex());
    SetVisible(true);
    SetWindowPos(Handle(), HWND_TOPMOST, X, Y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    const std::string text = combo->GetText();
    // The combo's text goes to the list as its window text.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));

    g_activePopup = this;
    g_droppingCombo = nullptr;
    if (!g_mouseHook)
        g_mouseHook = SetWindowsHookExA(WH_MOUSE, PopupMouseHookProc, nullptr, GetCurrentThreadId());
    if (FMainHook < 0)
        FMainHook = Application()->HookMainWindow([this](TMessage& M) {
            if (M.Msg == WM_ACTIVATEAPP)
                CloseUp(false);
            return false;
        });
    if (!FOwnerHooked) {
        FOwnerWndProc = combo->WindowProc;
        // From here until RestoreOwner the combo's messages pass through ParentWindowProc;
        // FOwnerHooked keeps a second ShowAt from saving this replacement as the original.
        combo->WindowProc = [this](TMessage& M) { ParentWindowProc(M); };
        FOwnerHooked = true;
    }
}

// Hides the list and removes its hooks, then tells the combo it is closed. With Accept the
// selected item's text goes into the combo. Otherwise the list's selection is brought back to the
// combo's text.
void TXPPopupListBox::CloseUp(bool Accept)
{
    static int closing = 0;
    // A close from inside a close (the combo box closing its list) has nothing left to do: the
    // hooks are gone once and the list is not re-synchronised behind the outer close's back.
    if (closing > 0)
        return;
    // The guard stays raised through the combo's SetDroppedDown(false) below, which calls CloseUp
    // again.
    TRaise guard(closing);
    TXPCustomComboBox* combo = Combo();
    RestoreOwner();
    if (FMainHook >= 0) {
        Application()->UnhookMainWindow(FMainHook);
        FMainHook = -1;
    }
    // WM_CANCELMODE ends whatever the capturing window is tracking, such as a press held on the
    // list or its scroll bar.
    if (HWND capture = GetCapture())
        SendMessageA(capture, WM_CANCELMODE, 0, 0);
    if (g_mouseHook) {
        UnhookWindowsHookEx(g_mouseHook);
        g_mouseHook = nullptr;
    }
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    SetVisible(false);
    if (g_activePopup == this)
        g_activePopup = nullptr;
    if (!combo)
        return;
    // This also fires the combo's OnCloseUp when the combo still counted as dropped down.
    combo->SetDroppedDown(false);
    const int index = ItemIndex();
    if (Accept) {
        if (index >= 0)
            combo->SetTextW(Widen(Items()->Strings(index)));
        if (combo->Style() == csDropDown) {
            // The editable style gets its caret back with the whole accepted text selected.
            combo->CreateEditCaret();
            combo->SelectAll();
        }
    } else {
        const std::string text = combo->GetText();
        // Without accepting, the list's selection is moved to the item that matches the combo's
        // text, or to -1 when none does. Change stays suppressed because the text itself did not
        // change.
        if (index < 0 || !combo->SameItemText(Items()->Strings(index), text)) {
            TRaise quiet(combo->Engine().SuppressChange());
            SetItemIndex(Items()->IndexOf(text));
        }
    }
    combo->SetShowHint(combo->FSavedShowHint);
    combo->SetParentShowHint(combo->FSavedParentShowHint);
}

// A click on an item sets the combo's text with Change suppressed, then calls Change once and
// Select, so each click gives one OnChange followed by OnSelect.
void TXPPopupListBox::Click()
{
    inherited::Click();
    TXPCustomComboBox* combo = Combo();
    const int index = ItemIndex();
    if (!combo || index < 0)
        return;
    {
        TRaise quiet(combo->Engine().SuppressChange());
        combo->SetTextW(Widen(Items()->Strings(index)));
    }
    combo->Change();
    combo->Select();
}

// Shows the item in the combo's text without calling Change; an out-of-range Index does nothing.
void TXPPopupListBox::FirstItemBecameCurrent(int Index)
{
    TXPCustomComboBox* combo = Combo();
    if (!combo || Index < 0 || Index >= Items()->Count())
        return;
    TRaise quiet(combo->Engine().SuppressChange());
    combo->SetTextW(Widen(Items()->Strings(Index)));
}

void TXPPopupListBox::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    // The item height follows the new font, and an existing window is recreated so it is measured
    // again.
    UpdateItemHeight();
    if (HandleAllocated())
        RecreateWnd();
}

void TXPPopupListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    // Only Enter or Escape without modifiers closes here; Enter accepts. Key is set to 0 so no
    // other handler acts on it.
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && Shift.Empty()) {
        const bool accept = Key == VK_RETURN;
        Key = 0;
        CloseUp(accept);
        return;
    }
    inherited::KeyDown(Key, Shift);
}

void TXPPopupListBox::Dispatch(TMessage& Message)
{
    TXPCustomComboBox* combo = Combo();
    switch (Message.Msg) {
    // Navigation keys and Enter/Escape work the list. Any other key goes to the combo's own
    // KeyDown as if typed there. That handler gets a copy of the key, so its changes do not reach
    // this message.
    case WM_KEYDOWN: {
        const WORD key = static_cast<WORD>(Message.WParam);
        switch (key) {
        case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_UP:
        case VK_DOWN:
            inherited::Dispatch(Message);
            return;
        default:
            if (combo) {
                WORD k = key;
                combo->ComboKeyDown(k, KeyDataToShiftState(Message.LParam));
            }
            return;
        }
    }
    // Alt+Up or Alt+Down closes the list and accepts the current item.
    case WM_SYSKEYDOWN:
        if (Message.WParam == VK_UP || Message.WParam == VK_DOWN) {
            CloseUp(true);
            return;
        }
        inherited::Dispatch(Message);
        return;
    // Characters go to the combo's KeyPress, so typing while the list has the keys still edits and
    // auto-completes the combo's text.
    case WM_CHAR:
        if (combo) {
            char ch = static_cast<char>(Message.WParam);
            combo->ComboKeyPress(ch);
        }
        return;
    // Claiming Enter and Escape keeps the form from using them for its default or cancel button
    // while the list is open.
    case CM_WANTSPECIALKEY:
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) {
            Message.Result = 1;
            return;
        }
        inherited::Dispatch(Message);
        return;
    case WM_MOUSEMOVE: {
        TRect items;
        GetItemsRect(items);
        POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        // Hovering over an item selects it; FHoverSelect is raised only while that selection is
        // made.
        if (PtInRect(&items, p)) {
            const int i = ItemAtPos(p, false);
            if (i >= 0 && i != ItemIndex()) {
                FHoverSelect = true;
                SetItemIndex(i);
                FHoverSelect = false;
            }
        }
        inherited::Dispatch(Message);
        return;
    }
    case WM_LBUTTONUP: {
        TRect items;
        GetItemsRect(items);
        POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        const bool onItems = PtInRect(&items, p) != 0;
        inherited::Dispatch(Message);
        // Checked again after the inherited handling, which may already have closed the list.
        if (onItems && g_activePopup == this)
            CloseUp(true);
        return;
    }
    default:
        inherited::Dispatch(Message);
        return;
    }
}

// ---- TXPCustomComboBox ---------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPCustomComboBox, TXPCustomButtonEdit)
    PW_PROPERTY(AlphaNumericSorting, AlphaNumericSorting, SetAlphaNumericSorting)
    PW_PROPERTY(AutoComplete, AutoComplete, SetAutoComplete)
    PW_PROPERTY(AutoCompleteDelay, AutoCompleteDelay, SetAutoCompleteDelay)
    PW_PROPERTY(AutoDropDown, AutoDropDown, SetAutoDropDown)
    PW_PROPERTY(AutoDropWidth, AutoDropWidth, SetAutoDropWidth)
    PW_PROPERTY(CaseSensitive, CaseSensitive, SetCaseSensitive)
    PW_PROPERTY(DropDownCount, DropDownCount, SetDropDownCount)
    PW_PROPERTY(ItemHeight, ItemHeight, SetItemHeight)
    PW_READONLY_PROPERTY(Items, Items)
    PW_PROPERTY(ItemIndex, ItemIndex, SetItemIndex)
    PW_PROPERTY(ShowButton2, ShowButton2, SetShowButton2)
    PW_PROPERTY(Sorted, Sorted, SetSorted)
    PW_PROPERTY(Style, Style, SetStyle)
    PW_EVENT(OnButton2Click)
    PW_EVENT(OnCloseUp)
    PW_EVENT(OnDropDown)
    PW_PROPERTY(OnDrawItem, GetOnDrawItem, SetOnDrawItem)
    PW_EVENT(OnSelect)
PW_END_CLASS()

void TXPCustomComboBox::Init(TComponent* AOwner)
{
    // Defaults: drop-down style, eight rows, automatic width, auto-completion after a 500 ms
    // pause, and no second button.
    inherited::Init(AOwner);
    FClosedByClick = false;
    FReopenGuard = false;
    FStyle = csDropDown;
    FDropDownCount = 8;
    FDroppedDown = false;
    FAutoDropWidth = true;
    FAutoComplete = true;
    FAutoCompleteDelay = 500;
    FAutoDropDown = false;
    FLastKeyTime = 0;
    // The list's class comes from the virtual GetPopupListClass, so a derived combo can supply its
    // own list type; the combo is its owner.
    FPopupList = static_cast<TXPPopupListBox*>(GetPopupListClass().NewInstance(this));
    FShowButton2 = false;
    FButton2 = TXPEditButton::Create(this);
    // Starting at the far right edge makes the right alignment put the second button at the end of
    // the box.
    FButton2->SetLeft(Width());
    FButton2->SetAlign(alRight);
    FButton2->SetParent(this);
    FButton2->OnClick = TNotifyEvent(this, &TXPCustomComboBox::Button2Click);
    UpdateButtons();
    FPopupList->SetItemIndex(-1);
    FPopupList->SetVisible(false);
    // Parented to the combo here; CreateWnd then moves its window onto the desktop.
    FPopupList->SetParent(this);
    FCaseSensitive = true;
    FPopupList->Items()->SetCaseSensitive(false);
}

void TXPCustomComboBox::Destroy()
{
    // An open list is closed first, so its hooks and the combo's replaced WindowProc go before the
    // combo does.
    if (FDroppedDown && FPopupList)
        FPopupList->CloseUp(false);
    FDroppedDown = false;
    inherited::Destroy();
}

const TMetaClass& TXPCustomComboBox::GetPopupListClass() { return TXPPopupListBox::StaticClass(); }

void TXPCustomComboBox::Dispatch(TMessage& Message) { inherited::Dispatch(Message); }

// -- Items

TStrings* TXPCustomComboBox::Items() const { return FPopupList->Items(); }
void TXPCustomComboBox::SetItems(TStrings* Value) { FPopupList->SetItems(Value); }
int TXPCustomComboBox::ItemIndex() const { return FPopupList->ItemIndex(); }
TXPDrawItemEvent TXPCustomComboBox::GetOnDrawItem() const { return FPopupList->OnDrawItem; }
void TXPCustomComboBox::SetOnDrawItem(TXPDrawItemEvent Value) { FPopupList->OnDrawItem = Value; }
int TXPCustomComboBox::ItemHeight() const { return FPopupList->ItemHeight(); }
void TXPCustomComboBox::SetItemHeight(int Value) { FPopupList->SetItemHeight(Value); }
bool TXPCustomComboBox::Sorted() const { return FPopupList->Sorted(); }
void TXPCustomComboBox::SetSorted(bool Value) { FPopupList->SetSorted(Value); }
bool TXPCustomComboBox::AlphaNumericSorting() const { return FPopupList->AlphaNumericSorting(); }
void TXPCustomComboBox::SetAlphaNumericSorting(bool Value) { FPopupList->SetAlphaNumericSorting(Value); }

int TXPCustomComboBox::IndexOfText(const std::string& Text) const { return Items()->IndexOf(Text); }

// Equality with the same rules the list uses: natural comparison when alphanumeric sorting is on,
// else an exact or case-blind comparison according to the items' CaseSensitive.
bool TXPCustomComboBox::SameItemText(const std::string& A, const std::string& B) const
{
    if (FPopupList->AlphaNumericSorting())
        return CompareNaturalText(A, B) == 0;
    return FPopupList->Items()->CaseSensitive() ? A == B : lstrcmpiA(A.c_str(), B.c_str()) == 0;
}

// The index is read back from the list rather than taken from Value, so the text follows whatever
// selection the list actually holds; -1 leaves the text empty.
void TXPCustomComboBox::SetItemIndex(int Value)
{
    FPopupList->SetItemIndex(Value);
    const int index = ItemIndex();
    SetTextW(index >= 0 ? Widen(Items()->Strings(index)) : std::wstring());
}

// csSimple is treated as csDropDown. In the list styles the text must name an item, so the
// matching item is selected and the text is emptied when none matches.
void TXPCustomComboBox::SetStyle(TXPComboBoxStyle Value)
{
    if (Value == csSimple)
        Value = csDropDown;
    if (Value == FStyle)
        return;
    FStyle = Value;
    FPopupList->SetStyle(Value == csOwnerDrawFixed ? lbOwnerDrawFixed : lbStandard);
    if (IsListStyle()) {
        const int index = IndexOfText(GetText());
        SetItemIndex(index);
        if (index < 0)
            SetTextW(std::wstring());
    }
    Invalidate();
}

void TXPCustomComboBox::SetCaseSensitive(bool Value)
{
    if (Value == FCaseSensitive)
        return;
    FCaseSensitive = Value;
    FPopupList->Items()->SetCaseSensitive(Value);
}

void TXPCustomComboBox::SetShowButton2(bool Value)
{
    if (Value == FShowButton2)
        return;
    FShowButton2 = Value;
    UpdateButtons();
    Invalidate();
}

void TXPCustomComboBox::Button2Click(TObject*)
{
    if (OnButton2Click)
        OnButton2Click(this);
    else
        DoButton2Click();
}

// -- Text

void TXPCustomComboBox::SetText(const std::string& Value)
{
    // In the drop-down-list style, setting text means selecting the item with that text; unknown
    // text selects nothing and leaves the text empty.
    if (FStyle == csDropDownList)
        SetItemIndex(IndexOfText(Value));
    else
        inherited::SetText(Value);
}

void TXPCustomComboBox::InsertText(const std::wstring& S)
{
    // The list styles take no typed or inserted text.
    if (!IsListStyle())
        inherited::InsertText(S);
}

// Takes a new text only while loading, in the editable style, when it is empty or when it names an
// item. Other text is reported as set but left out. Afterwards the list's selection follows the
// new text.
void TXPCustomComboBox::WMSetText(TMessage& Message)
{
    // A set made from inside this handler's own synchronisation is refused.
    if (FSetTextLock > 0) {
        Message.Result = 0;
        return;
    }
    const char* raw = reinterpret_cast<const char*>(Message.LParam);
    const std::string text = raw ? raw : "";
    if (ComponentState().Contains(csLoading) || FStyle == csDropDown || text.empty() || IndexOfText(text) >= 0) {
        // Calls the edit's SetText directly, past this class's SetText, which would map the text
        // to an item again.
        TCustomXPEdit::SetText(text);
        Message.Result = 1;
    } else {
        Message.Result = 1;
        return;
    }
    if (FEngine.SuppressChange() == 0) {
        // The lock makes any WM_SETTEXT the list's selection change sends back a no-op.
        TRaise lock(FSetTextLock);
        FPopupList->SetItemIndex(IndexOfText(GetText()));
    }
}

// -- Dropping down

void TXPCustomComboBox::SetDroppedDown(bool Value)
{
    SetHotState(false);
    // A reopen guard turns one open request into a close, so the press that just closed the list
    // cannot open it again.
    if (FReopenGuard) {
        FReopenGuard = false;
        Value = false;
    }
    if (Value == FDroppedDown)
        return;
    FDroppedDown = Value;
    if (Value) {
        // OnDropDown runs before the list is measured and shown, so items it adds are counted in
        // the list's size.
        DropDown();
        if (CanFocus() && HandleAllocated())
            SetFocus();
        // The list opens under the combo's bottom-left corner; in the classic look it is pulled up
        // and left by the sunken edge.
        TPoint p = ClientToScreen(TPoint{0, Height()});
        if (GetXPLookMode() == xlmClassic) {
            p.x -= GetSystemMetrics(SM_CXEDGE);
            p.y -= GetSystemMetrics(SM_CYEDGE);
        }
        g_droppingCombo = this;
        FPopupList->ShowAt(p.x, p.y);
        g_droppingCombo = nullptr;
        g_activePopup = FPopupList;
    } else {
        FPopupList->CloseUp(false);
        // A close because the focus went elsewhere leaves the focus there.
        if (CanFocus() && HandleAllocated() && GetFocus() == Handle())
            SetFocus();
        FPopupList->SetTabStop(false);
    }
    Invalidate();
    // OnCloseUp fires only on a close that actually changed the state.
    if (!FDroppedDown)
        CloseUp();
}

void TXPCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TXPCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

void TXPCustomComboBox::Select()
{
    if (OnSelect)
        OnSelect(this);
}

// Opens the list unless the combo is loading or read-only. FClosedByClick, when set, marks a press
// that has just closed the list; it becomes the reopen guard that SetDroppedDown uses.
void TXPCustomComboBox::ButtonAction()
{
    if (ComponentState().Contains(csLoading) || ReadOnly())
        return;
    if (FClosedByClick) {
        FClosedByClick = false;
        FReopenGuard = true;
    }
    SetDroppedDown(true);
}

void TXPCustomComboBox::ClickButton()
{
    if (FButton2)
        FButton2->Click();
}

void TXPCustomComboBox::Click()
{
    inherited::Click();
    // In the list styles a click anywhere on the box opens the list.
    if (IsListStyle())
        ButtonAction();
}

void TXPCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    // A press that closed the open list has ended: the next press on the button opens it again.
    FClosedByClick = false;
}

int TXPCustomComboBox::GetItemWidth(int Index)
{
    // Returns 0 for an index out of range, before the handle exists, or for an empty item.
    if (Index < 0 || Index >= Items()->Count() || !HandleAllocated())
        return 0;
    const std::wstring w = Widen(Items()->Strings(Index));
    if (w.empty())
        return 0;
    // The open list is made wide enough for the last letter's overhang too (an italic "f").
    TMeasureDC dc;
    HGDIOBJ old = SelectObject(dc.Handle(), Font()->Handle());
    const int overhang = TextOverhang(dc.Handle(), w.data(), static_cast<int>(w.size()));
    SelectObject(dc.Handle(), old);
    return TextWidth(w.data(), static_cast<int>(w.size())) + overhang;
}

// -- Keys

void TXPCustomComboBox::ComboKeyDown(WORD& Key, TShiftState Shift) { KeyDown(Key, Shift); }
void TXPCustomComboBox::ComboKeyPress(char& Key) { KeyPress(Key); }

// Read-only: the editable style still moves the caret with End, Home, the arrows and Insert, and
// every other key only reaches the OnKeyDown handlers before it is cleared. Otherwise Up and Down
// step through the items, and Alt with either opens the list.
void TXPCustomComboBox::KeyDown(WORD& Key, TShiftState Shift)
{
    if (ReadOnly()) {
        if (FStyle == csDropDown &&
            (Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_INSERT)) {
            inherited::KeyDown(Key, Shift);
            return;
        }
        TWinControl::KeyDown(Key, Shift);
        Key = 0;
        return;
    }
    if (FStyle == csDropDown) {
        inherited::KeyDown(Key, Shift);
        if (Key == VK_UP || Key == VK_DOWN) {
            if (Shift.Contains(ssAlt)) {
                if (FButton)
                    FButton->Click();
                return;
            }
            // Up stops at item 0; from no selection (-1) both Up and Down give item 0.
            SetItemIndex(Key == VK_UP ? std::max(ItemIndex() - 1, 0) : ItemIndex() + 1);
            SelectAll();
        }
        return;
    }
    TWinControl::KeyDown(Key, Shift);
    switch (Key) {
    // The list styles have no caret, so End, Home and all four arrows move the selection instead.
    case VK_END: SetItemIndex(Items()->Count() - 1); break;
    case VK_HOME: SetItemIndex(0); break;
    case VK_LEFT: SetItemIndex(std::max(ItemIndex() - 1, 0)); break;
    case VK_RIGHT: SetItemIndex(ItemIndex() + 1); break;
    case VK_UP:
    case VK_DOWN:
        if (Shift.Contains(ssAlt)) {
            if (FButton)
                FButton->Click();
            break;
        }
        SetItemIndex(Key == VK_UP ? std::max(ItemIndex() - 1, 0) : ItemIndex() + 1);
        break;
    default: break;
    }
}

// Without auto-completion the key is handled as usual. With it, the typed character extends a
// search text and the first item that begins with it is selected. In the editable style the item's
// remaining letters are added to the text and selected.
void TXPCustomComboBox::KeyPress(char& Key)
{
    if (ReadOnly())
        return;
    if (!FAutoComplete) {
        if (IsListStyle()) {
            // An item's text only: the character is not typed into the box.
            TWinControl::KeyPress(Key);
            return;
        }
        inherited::KeyPress(Key);
        return;
    }
    {
        // The edit's key handling runs with the engine's key-press counter raised; if it clears
        // Key, nothing more is done.
        TRaise quiet(FEngine.SuppressKeyPress());
        inherited::KeyPress(Key);
    }
    if (Key == 0)
        return;
    // The editable style searches from its whole current text. The list styles collect keys until
    // a pause of FAutoCompleteDelay ms: typing b then r 300 ms later searches "br", while a 600 ms
    // pause starts again from "r". The unsigned subtraction stays right when the tick count wraps.
    if (FStyle == csDropDown) {
        FSearchText = RawText();
    } else {
        const uint32_t now = TimerTickCount();
        if (now - FLastKeyTime >= FAutoCompleteDelay)
            FSearchText.clear();
        FLastKeyTime = now;
    }
    const int len = static_cast<int>(RawText().size());
    // With the caret or selection before the end, the character is typed normally and not
    // completed.
    if (FStyle == csDropDown && GetSelStart() + GetSelLength() < len) {
        HandleChar(Key);
        return;
    }
    const unsigned char b = static_cast<unsigned char>(Key);
    if (b == 8) {
        const int ss = GetSelStart(), sl = GetSelLength();
        // Backspace over a selection in the editable style deletes it, with no item selected any
        // longer.
        if (sl > 0 && FStyle == csDropDown) {
            std::wstring rest = RawText();
            rest.erase(ss, sl);
            SetItemIndex(-1);
            SetTextW(rest);
            MoveCaretTo(ss);
            SetSelStart(ss);
        } else if (IsListStyle() || len == 0 || sl > 0) {
            // The search text is wide: its last character (a double-byte character of the
            // code page as a whole) goes.
            FSearchText.resize(PrevCharIndex(FSearchText, FSearchText.size()));
        } else {
            // Otherwise the character before the caret is deleted, a whole surrogate pair at once,
            // under a suppressed Change that is then called once.
            const int caret = CaretPos();
            if (caret > 0) {
                {
                    TRaise quiet(FEngine.SuppressChange());
                    // The text as typed, before SetItemIndex(-1) empties it.
                    const std::wstring t = RawText();
                    SetItemIndex(-1);
                    const size_t at = std::min(static_cast<size_t>(caret), t.size());
                    const std::wstring before = t.substr(0, PrevCharIndex(t, at)), after = t.substr(at);
                    SetTextW(before + after);
                    MoveCaretTo(static_cast<int>(before.size()));
                    SetSelStart(static_cast<int>(before.size()));
                    FSearchText = RawText();
                }
                Change();
            }
        }
        Key = 0;
        return;
    }
    // Tab closes a list that is open, and the key goes on.
    if (b == 9) {
        if (FAutoDropDown && FDroppedDown)
            SetDroppedDown(false);
        return;
    }
    if (b == 27)
        return;
    if (FAutoDropDown && !FDroppedDown)
        ButtonAction();
    // What the typed character extends: the search text, or its part before the selection.
    const std::wstring typedOn =
        GetSelLength() > 0 ? Head(FSearchText, static_cast<size_t>(std::max(GetSelStart(), 0))) : FSearchText;
    const UINT cp = FEngine.CodePage();
    std::wstring S = typedOn + AnsiToWide(std::string(1, Key), cp);
    // A lead byte is completed together with its trail byte still waiting in the queue. When that
    // pair matches an item, the trail is removed so it is not typed as well.
    if (IsDBCSLeadByteEx(cp, b)) {
        MSG next;
        if (HandleAllocated() && PeekMessageA(&next, Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE)) {
            const std::string pair{Key, static_cast<char>(next.wParam)};
            S = typedOn + AnsiToWide(pair, cp);
            if (AutoCompleteText(S)) {
                PeekMessageA(&next, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
                Key = 0;
                return;
            }
        }
        if (FStyle == csDropDown)
            HandleChar(Key);
        return;
    }
    if (AutoCompleteText(S)) {
        Key = 0;
        return;
    }
    // No item begins so: free text only where free text is allowed.
    if (FStyle == csDropDown)
        HandleChar(Key);
    Key = 0;
}

bool TXPCustomComboBox::AutoCompleteText(const std::wstring& S)
{
    // The search starts from the current item. When item 0 is current but the text differs from
    // it, the search starts from before the first item.
    int start = ItemIndex();
    const UINT cp = FEngine.CodePage();
    if (start == 0 && Items()->Count() > 0 && WideToAnsi(RawText(), cp) != Items()->Strings(0))
        start = -1;
    const int found = FPopupList->FindItemByPrefix(WideToAnsi(S, cp), false, start, cp);
    if (found < 0)
        return false;
    const bool changed = found != ItemIndex();
    SetItemIndex(found);
    if (FStyle == csDropDown) {
        const std::wstring item = AnsiToWide(Items()->Strings(found), cp);
        // The typed letters are kept as typed and only the item's remaining letters are added.
        // With S "ap" and item "Apple", the text becomes "apple" with characters 2 to 5 selected
        // for the next key to overtype.
        const std::wstring text = S + (item.size() > S.size() ? item.substr(S.size()) : std::wstring());
        SetTextW(text);
        SetSelStart(static_cast<int>(S.size()));
        SetSelLength(static_cast<int>(text.size() - S.size()));
    } else {
        SetItemIndex(found);
        FSearchText = S;
    }
    // OnClick fires only when a different item was found.
    if (changed)
        Click();
    return true;
}

void TXPCustomComboBox::CMWantSpecialKey(TMessage& Message)
{
    // While the list is open, Enter and Escape belong to it and not to the form.
    if (FDroppedDown && (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE)) {
        Message.Result = 1;
        return;
    }
    inherited::CMWantSpecialKey(Message);
}

void TXPCustomComboBox::WMMouseWheel(TMessage& Message)
{
    if (ReadOnly()) {
        inherited::WMMouseWheel(Message);
        return;
    }
    if (FDroppedDown) {
        // An open list scrolls with the wheel. A closed one steps its selection: up goes back,
        // stopping at item 0, and down goes forward.
        Message.Result = FPopupList->Perform(WM_MOUSEWHEEL, Message.WParam, Message.LParam);
        return;
    }
    const short delta = static_cast<short>(HIWORD(Message.WParam));
    if (delta > 0)
        SetItemIndex(std::max(ItemIndex() - 1, 0));
    else if (delta < 0)
        SetItemIndex(ItemIndex() + 1);
    if (delta != 0 && FStyle == csDropDown)
        SelectAll();
    Message.Result = 1;
}

// -- Focus, hover, enabled

void TXPCustomComboBox::WMSetFocus(TMessage& Message)
{
    inherited::WMSetFocus(Message);
    // The list styles draw a focus highlight, so focus changes repaint them.
    if (IsListStyle())
        Invalidate();
}

void TXPCustomComboBox::WMKillFocus(TMessage& Message)
{
    // The list is closed before the focus handling, since the list belongs to a focused combo.
    if (FDroppedDown)
        SetDroppedDown(false);
    inherited::WMKillFocus(Message);
    if (IsListStyle())
        Invalidate();
}

void TXPCustomComboBox::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    if (FDroppedDown)
        SetDroppedDown(false);
    // The second button is enabled together with the drop-down button.
    if (FButton2 && FButton)
        FButton2->SetEnabled(FButton->Enabled());
}

void TXPCustomComboBox::CMMouseEnter(TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    // Transparent combos change their look with the hover; the repaint is posted so it comes after
    // the enter or leave is handled.
    if (FTransparent && HandleAllocated())
        PostMessageA(Handle(), CM_INVALIDATE, 0, 0);
}

void TXPCustomComboBox::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    if (FTransparent && HandleAllocated())
        PostMessageA(Handle(), CM_INVALIDATE, 0, 0);
}

void TXPCustomComboBox::Invalidate()
{
    // Transparent combos recompute their buttons' visibility before each repaint.
    if (FTransparent)
        UpdateButtons();
    inherited::Invalidate();
}

void TXPCustomComboBox::SetHotState(bool Hot)
{
    // The hover look is frozen while the list is open.
    if (!FDroppedDown)
        inherited::SetHotState(Hot);
}

// -- Only the editable style has a caret, an I-beam, select-all and word selection

void TXPCustomComboBox::MoveCaretTo(int Index) { inherited::MoveCaretTo(FStyle == csDropDownList ? 0 : Index); }

void TXPCustomComboBox::CreateEditCaret()
{
    if (FStyle == csDropDown)
        inherited::CreateEditCaret();
}

void TXPCustomComboBox::DestroyEditCaret()
{
    if (FStyle == csDropDown)
        inherited::DestroyEditCaret();
}

void TXPCustomComboBox::UpdateCursor()
{
    if (FStyle == csDropDown)
        inherited::UpdateCursor();
    else
        SetCursor(crDefault);
}

void TXPCustomComboBox::SelectAll()
{
    if (FStyle == csDropDown)
        inherited::SelectAll();
}

void TXPCustomComboBox::DblClick()
{
    if (FStyle == csDropDown)
        inherited::DblClick();
    else
        TControl::DblClick();
}

TPopupMenu* TXPCustomComboBox::GetPopupMenu()
{
    // The list styles show only the combo's own PopupMenu, never the edit's.
    if (IsListStyle())
        return PopupMenu();
    return inherited::GetPopupMenu();
}

void TXPCustomComboBox::Clear()
{
    inherited::Clear();
    // The items are cleared as well as the text.
    Items()->Clear();
}

void TXPCustomComboBox::PasteFromClipboard()
{
    // Any selection is dropped first; only the editable style then pastes.
    SetItemIndex(-1);
    if (FStyle == csDropDown)
        inherited::PasteFromClipboard();
}

// -- Layout and painting

void TXPCustomComboBox::CreateHandle()
{
    inherited::CreateHandle();
    // The buttons take the width of a vertical scroll bar, the theme's when themed.
    int w = XPScrollBarSize;
    if (GetXPLookMode() == xlmThemed) {
        SIZE s{};
        if (ThemeServices()->GetPartSize(L"SCROLLBAR", nullptr, 1, 1, nullptr, TS_TRUE, s) && s.cx > 0)
            w = s.cx;
    }
    if (FButton)
        FButton->SetWidth(w);
    if (FButton2)
        FButton2->SetWidth(w);
}

void TXPCustomComboBox::GetEditRect(TRect& Rect)
{
    inherited::GetEditRect(Rect);
    // The visible second button takes its width from the editing area.
    if (FShowButton2 && FButton2)
        Rect.right -= FButton2->Width();
}

void TXPCustomComboBox::GetButtonsRect(TRect& Rect)
{
    inherited::GetButtonsRect(Rect);
    if (FShowButton2 && FButton2) {
        TRect b = FButton2->BoundsRect();
        // The second button's bounds are merged into the buttons' area, or become it when that
        // area is empty.
        if (IsRectEmpty(&Rect))
            Rect = b;
        else
            UnionRect(&Rect, &Rect, &b);
    }
}

int TXPCustomComboBox::GetRequiredWidth()
{
    int w = inherited::GetRequiredWidth();
    if (FButton2 && FButton2->Visible())
        w += FButton2->Width();
    return w;
}

void TXPCustomComboBox::UpdateButtons()
{
    if (FButton2) {
        const bool show = IsButtonVisible(FButton2, FShowButton2);
        // Moved to the right edge before it is shown, so the right alignment puts it after the
        // drop-down button.
        if (show != FButton2->Visible()) {
            FButton2->SetLeft(Width());
            FButton2->SetVisible(show);
        }
    }
    inherited::UpdateButtons();
}

HBITMAP TXPCustomComboBox::GetButtonGlyph(TXPEditButton* Button)
{
    return Button == FButton2 ? GetEllipsisGlyph() : GetComboGlyph();
}

void TXPCustomComboBox::DrawButtonFace(TXPEditButton* Button)
{
    // Themed: the drop-down button is drawn by the theme's combo part. A transparent box draws it
    // only while designing, focused or hovered, or while the button is hot or pressed (states 2
    // and 3).
    if (GetXPLookMode() == xlmThemed && Button == FButton) {
        const bool focused = HandleAllocated() && GetFocus() == Handle();
        const int s = Button->GetButtonDrawState();
        if (!(ComponentState().Contains(csDesigning) || !FTransparent || focused || FMouseInControl || s == 2 ||
              s == 3))
            return;
        // The theme's own drop-down button, arrow and all, on the edit's background.
        HDC dc = Button->Canvas()->Handle();
        TRect r = Button->ClientRect();
        TRect inEdit{Button->Left(), Button->Top(), Button->Left() + r.right, Button->Top() + r.bottom};
        POINT old;
        // The viewport is shifted by the button's position, so the combo's background lands under
        // the button as it would in the box.
        SetViewportOrgEx(dc, -Button->Left(), -Button->Top(), &old);
        if (HandleAllocated())
            ThemeServices()->DrawParentBackground(Handle(), dc, &inEdit);
        SetViewportOrgEx(dc, old.x, old.y, nullptr);
        // Maps the button's draw state, 0 to 4, to the theme's state; 0 stays 0.
        const int states[5] = {0, CBXS_NORMAL, CBXS_HOT, CBXS_PRESSED, CBXS_DISABLED};
        ThemeServices()->DrawBackground(L"COMBOBOX", dc, CP_DROPDOWNBUTTON, states[s], r);
        return;
    }
    inherited::DrawButtonFace(Button);
}

void TXPCustomComboBox::DrawButtonGlyph(TXPEditButton* Button, const TRect& Rect)
{
    // Themed, the theme part already draws the main button's arrow, so only the second button's
    // glyph is painted.
    if (GetXPLookMode() == xlmThemed && Button != FButton2)
        return;
    inherited::DrawButtonGlyph(Button, Rect);
}

void TXPCustomComboBox::DrawEditText(const TRect& Rect, TColor BackColor, TColor FrameColor, TColor SelTextColor,
                                     TColor SelBackColor, TColor TextColor)
{
    const bool focused = HandleAllocated() && GetFocus() == Handle();
    // A focused, closed list-style combo shows its text in the selection colours, or in its usual
    // colours when transparent. It is framed by a focus rectangle one pixel outside the text area,
    // which is extended two pixels down.
    if (IsListStyle() && focused && !FDroppedDown) {
        TRect r = Rect;
        r.bottom += 2;
        if (FTransparent)
            inherited::DrawEditText(r, BackColor, FrameColor, SelTextColor, SelBackColor, TextColor);
        else
            inherited::DrawEditText(r, SelBackColor, FrameColor, SelTextColor, SelBackColor, SelTextColor);
        HDC dc = Canvas()->Handle();
        TRect f = r;
        InflateRect(&f, 1, 1);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        DrawFocusRect(dc, &f);
        return;
    }
    inherited::DrawEditText(Rect, BackColor, FrameColor, SelTextColor, SelBackColor, TextColor);
}

PW_BEGIN_CLASS(TXPComboBox, TXPCustomComboBox)
    // A form source lists the items (Items.Strings).
    PW_READONLY_PROPERTY(Items, Items)
PW_END_CLASS()

void RegisterXPComboClasses()
{
    // A class is registered only when its name does not already map to this same class, so
    // repeated calls do no harm.
    const TMetaClass* classes[] = {&TXPComboBox::StaticClass()};
    for (const TMetaClass* cls : classes)
        if (GetPersistentClass(cls->ClassName()) != cls)
            RegisterPersistentClass(*cls);
}
