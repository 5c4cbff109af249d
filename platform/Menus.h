// Pop-up menus of the class-library stand-in: a TPopupMenu holds TMenuItems (caption, enabled
// state, click event; "-" is a separator) and shows them at a screen point. A control's
// PopupMenu (or what its GetPopupMenu answers) appears on WM_CONTEXTMENU.
#pragma once

#include "Classes.h"
#include "Events.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TMenuItem : public TComponent {
    PW_DECLARE_CLASS(TMenuItem, TComponent)

    static TMenuItem* Create(TComponent* AOwner) { return Construct<TMenuItem>(AOwner); }
    void Destroy() override;

    const std::string& Caption() const noexcept { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool Value) noexcept { FEnabled = Value; }
    bool Visible() const noexcept { return FVisible; }
    void SetVisible(bool Value) noexcept { FVisible = Value; }
    bool IsLine() const { return FCaption == "-"; }

    // Child items; the item frees the ones it holds.
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const; // EListError outside the range
    void Add(TMenuItem* Item);
    void Remove(TMenuItem* Item);
    void Clear();
    TMenuItem* Parent() const noexcept { return FParent; }

    virtual void Click();
    TNotifyEvent OnClick;

private:
    std::string FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TPopupMenu : public TComponent {
    PW_DECLARE_CLASS(TPopupMenu, TComponent)

    static TPopupMenu* Create(TComponent* AOwner) { return Construct<TPopupMenu>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;

    TMenuItem* Items() const noexcept { return FItems; }
    bool AutoPopup() const noexcept { return FAutoPopup; }
    void SetAutoPopup(bool Value) noexcept { FAutoPopup = Value; }
    // The component whose context menu this is, set before it is shown.
    TComponent* PopupComponent() const noexcept { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value) noexcept { FPopupComponent = Value; }

    // Shows the menu at the screen point and runs the chosen item's click (OnPopup first).
    virtual void Popup(int X, int Y);
    TNotifyEvent OnPopup;

private:
    TMenuItem* FItems = nullptr;
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
};

// How a menu is shown: by default a TrackPopupMenu over a menu built from the items, answering
// the item chosen (nullptr when none). Tests hand in their own, so no modal menu loop runs; nil
// goes back to the system's.
using TPopupTracker = std::function<TMenuItem*(TPopupMenu* Menu, int X, int Y)>;
TPopupTracker SetPopupTracker(TPopupTracker Tracker);
