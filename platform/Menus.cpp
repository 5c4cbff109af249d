/*
 * Keeps menu items in a tree in which each item frees the children it holds, with a popup menu
 * owning an unowned root item. Popup fires OnPopup, then lets the installed tracker, or else the
 * system, pick an item, and clicks it. The system path builds a throwaway native menu from the
 * visible items. Each leaf's command number is its position plus one in a flat list, so the number
 * returned maps straight back to the item.
 */
#include "Menus.h"

#include "Exceptions.h"
#include "Forms.h"

#include <algorithm>

namespace {

TPopupTracker& Tracker()
{
    // Constructed on first use; while empty, Popup falls back to the system.
    static TPopupTracker t;
    return t;
}

// Appends the visible items to a menu, numbering the commands from 1 in the order of Flat.
void BuildMenu(HMENU Menu, TMenuItem* Parent, std::vector<TMenuItem*>& Flat)
{
    for (int i = 0; i < Parent->Count(); ++i) {
        TMenuItem* item = Parent->Items(i);
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            AppendMenuA(Menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = item->Enabled() ? MF_ENABLED : MF_GRAYED;
        if (item->Count() > 0) {
            HMENU sub = CreatePopupMenu();
            BuildMenu(sub, item, Flat);
            AppendMenuA(Menu, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(sub), item->Caption().c_str());
        } else {
            Flat.push_back(item);
            // The number is the list size after the push, so the first leaf gets 1 and 0 stays
            // free for "nothing chosen".
            AppendMenuA(Menu, MF_STRING | state, Flat.size(), item->Caption().c_str());
        }
    }
}

TMenuItem* TrackWithSystem(TPopupMenu* Menu, int X, int Y)
{
    HMENU menu = CreatePopupMenu();
    std::vector<TMenuItem*> flat;
    BuildMenu(menu, Menu->Items(), flat);
    HWND owner = Application()->Handle();
    const UINT cmd = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, X, Y, 0, owner, nullptr));
    DestroyMenu(menu);
    // With leaves A, B (inside a submenu) and C numbered 1, 2 and 3, a command of 2 answers
    // flat[1], which is B.
    return cmd >= 1 && cmd <= flat.size() ? flat[cmd - 1] : nullptr;
}

} // namespace

TPopupTracker SetPopupTracker(TPopupTracker T)
{
    // Answers the previous tracker so a caller can put it back afterwards.
    TPopupTracker old = std::move(Tracker());
    Tracker() = std::move(T);
    return old;
}

// ---- TMenuItem -----------------------------------------------------------------------------

PW_BEGIN_CLASS(TMenuItem, TComponent)
    PW_PROPERTY(Caption, Caption, SetCaption)
    PW_PROPERTY(Enabled, Enabled, SetEnabled)
    PW_PROPERTY(Visible, Visible, SetVisible)
    PW_EVENT(OnClick)
PW_END_CLASS()

void TMenuItem::Destroy()
{
    Clear();
    if (FParent)
        FParent->Remove(this);
    inherited::Destroy();
}

TMenuItem* TMenuItem::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("Menu index out of bounds (" + std::to_string(Index) + ")");
    return FItems[Index];
}

void TMenuItem::Add(TMenuItem* Item)
{
    if (!Item)
        return;
    // Detached from any old parent first, so an item is never in two lists; re-adding a child
    // moves it to the end.
    if (Item->FParent)
        Item->FParent->Remove(Item);
    Item->FParent = this;
    FItems.push_back(Item);
}

void TMenuItem::Remove(TMenuItem* Item)
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end())
        return;
    FItems.erase(it);
    Item->FParent = nullptr;
}

void TMenuItem::Clear()
{
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        // The parent link is cleared before Free, so the child's Destroy does not call Remove on
        // this list again.
        item->FParent = nullptr;
        item->Free();
    }
}

void TMenuItem::Click()
{
    if (FEnabled && OnClick)
        OnClick(this);
}

// ---- TPopupMenu ----------------------------------------------------------------------------

PW_BEGIN_CLASS(TPopupMenu, TComponent)
    PW_PROPERTY(AutoPopup, AutoPopup, SetAutoPopup)
    PW_EVENT(OnPopup)
PW_END_CLASS()

void TPopupMenu::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // The root has no owner; Destroy frees it.
    FItems = TMenuItem::Create(nullptr);
}

void TPopupMenu::Destroy()
{
    if (FItems)
        FItems->Free();
    FItems = nullptr;
    inherited::Destroy();
}

void TPopupMenu::Popup(int X, int Y)
{
    if (OnPopup)
        OnPopup(this);
    TMenuItem* chosen = Tracker() ? Tracker()(this, X, Y) : TrackWithSystem(this, X, Y);
    if (chosen)
        chosen->Click();
}
