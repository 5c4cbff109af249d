// The combo box: the button edit with a drop-down button (and an optional second one), whose
// items live in a separate own-drawn list window that opens under it. While the list is open the
// combo box keeps the focus and the keyboard: its WindowProc is swapped (at object level) for one
// that hands the keys to the list, a thread mouse hook closes the list on a press elsewhere, and
// the application's main window closes it when the application is (de)activated. Every close path
// puts all three back.
#pragma once

#include "XPEdits2.h"
#include "XPLists.h"

#include <cstdint>

enum TXPComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed };
PW_ENUM_NAMES(TXPComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed")

class TXPCustomComboBox;

class TXPPopupListBox : public TCustomXPListBox {
    PW_DECLARE_CLASS(TXPPopupListBox, TCustomXPListBox)

    static TXPPopupListBox* Create(TComponent* AOwner) { return Construct<TXPPopupListBox>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;
    void Dispatch(TMessage& Message) override;

    TXPCustomComboBox* Combo() const;
    // Places the list's top-left corner at the screen point and shows it.
    void ShowAt(int X, int Y);
    void CloseUp(bool Accept);
    bool OwnerHooked() const noexcept { return FOwnerHooked; }
    // The list never takes the focus: the combo box keeps it (and the keyboard) while it is open.
    bool CanFocus() override { return false; }
    // The list's click notification: the combo box takes the item's text, then OnChange, OnSelect.
    void Click() override;
    void FirstItemBecameCurrent(int Index) override;
    void CMFontChanged(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    void ParentWindowProc(TMessage& Message);
    void RestoreOwner();
    TWndMethod FOwnerWndProc;
    bool FOwnerHooked = false;
    int FMainHook = -1;
};

class TXPCustomComboBox : public TXPCustomButtonEdit {
    PW_DECLARE_CLASS(TXPCustomComboBox, TXPCustomButtonEdit)
    friend class TXPPopupListBox;

    void Init(TComponent* AOwner);
    void Destroy() override;
    void Dispatch(TMessage& Message) override;
    void Invalidate() override;

    // -- Items
    TStrings* Items() const;
    void SetItems(TStrings* Value);
    int ItemIndex() const;
    virtual void SetItemIndex(int Value);
    int ItemHeight() const;
    void SetItemHeight(int Value);
    bool Sorted() const;
    void SetSorted(bool Value);
    bool AlphaNumericSorting() const;
    void SetAlphaNumericSorting(bool Value);
    // The list's owner-draw event (its Control argument is the list).
    TXPDrawItemEvent GetOnDrawItem() const;
    void SetOnDrawItem(TXPDrawItemEvent Value);
    TXPPopupListBox* PopupList() const noexcept { return FPopupList; }

    // -- Properties
    TXPComboBoxStyle Style() const noexcept { return FStyle; }
    void SetStyle(TXPComboBoxStyle Value);
    int DropDownCount() const noexcept { return FDropDownCount; }
    void SetDropDownCount(int Value) noexcept { FDropDownCount = Value <= 0 ? 1 : Value; }
    bool DroppedDown() const noexcept { return FDroppedDown; }
    void SetDroppedDown(bool Value);
    bool AutoDropWidth() const noexcept { return FAutoDropWidth; }
    void SetAutoDropWidth(bool Value) noexcept { FAutoDropWidth = Value; }
    bool AutoComplete() const noexcept { return FAutoComplete; }
    void SetAutoComplete(bool Value) noexcept { FAutoComplete = Value; }
    int AutoCompleteDelay() const noexcept { return static_cast<int>(FAutoCompleteDelay); }
    void SetAutoCompleteDelay(int Value) noexcept { FAutoCompleteDelay = static_cast<uint32_t>(Value); }
    bool AutoDropDown() const noexcept { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) noexcept { FAutoDropDown = Value; }
    bool CaseSensitive() const noexcept { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    bool ShowButton2() const noexcept { return FShowButton2; }
    void SetShowButton2(bool Value);
    TXPEditButton* Button2() const noexcept { return FButton2; }
    bool ClosedByClick() const noexcept { return FClosedByClick; }
    // The list closed on a press outside it; OnCombo: the press was on this combo box.
    void NoteClosedByPress(bool OnCombo) noexcept
    {
        FClosedByClick = OnCombo;
        FReopenGuard = false;
    }

    // -- Text
    void SetText(const std::string& Value) override;
    // The list styles hold an item's text only: nothing is typed, pasted or composed into them.
    void InsertText(const std::wstring& S) override;
    const std::wstring& SearchText() const noexcept { return FSearchText; }
    bool AutoCompleteText(const std::wstring& S);

    // -- Overrides of the edit and button edit
    void MoveCaretTo(int Index) override;
    void CreateEditCaret() override;
    void DestroyEditCaret() override;
    void SetHotState(bool Hot) override;
    void GetButtonsRect(TRect& Rect) override;
    void GetEditRect(TRect& Rect) override;
    void DrawEditText(const TRect& Rect, TColor BackColor, TColor FrameColor, TColor SelTextColor,
                      TColor SelBackColor, TColor TextColor) override;
    void UpdateCursor() override;
    void Clear() override;
    void PasteFromClipboard() override;
    void SelectAll() override;
    int GetRequiredWidth() override;
    void DrawButtonFace(TXPEditButton* Button) override;
    void DrawButtonGlyph(TXPEditButton* Button, const TRect& Rect) override;
    void ButtonAction() override;
    void ClickButton() override;
    HBITMAP GetButtonGlyph(TXPEditButton* Button) override;
    void UpdateButtons() override;
    void Click() override;
    void DblClick() override;
    TPopupMenu* GetPopupMenu() override;

    virtual void DoButton2Click() {}
    virtual int GetItemWidth(int Index);
    virtual const TMetaClass& GetPopupListClass();
    virtual void DropDown();
    virtual void CloseUp();
    virtual void Select();

    // The combo box's own key processing, also reached from the open list.
    void ComboKeyDown(WORD& Key, TShiftState Shift);
    void ComboKeyPress(char& Key);

    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnSelect;
    TNotifyEvent OnButton2Click;

    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMWantSpecialKey(TMessage& Message) override;
    void WMSetText(TMessage& Message) override;
    void WMMouseWheel(TMessage& Message) override;

protected:
    void CreateHandle() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Button2Click(TObject* Sender);
    bool IsListStyle() const noexcept { return FStyle != csDropDown; }
    int IndexOfText(const std::string& Text) const;
    // Two texts name the same item, by the item list's comparison.
    bool SameItemText(const std::string& A, const std::string& B) const;

    int FSetTextLock = 0;
    TXPPopupListBox* FPopupList = nullptr;
    TXPComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    bool FDroppedDown = false;
    bool FClosedByClick = false;
    bool FReopenGuard = false;
    bool FAutoDropWidth = true;
    bool FAutoComplete = true;
    uint32_t FAutoCompleteDelay = 500;
    std::wstring FSearchText;
    uint32_t FLastKeyTime = 0;
    bool FShowButton2 = false;
    bool FAutoDropDown = false;
    bool FCaseSensitive = true;
    bool FSavedShowHint = false;
    bool FSavedParentShowHint = true;
    TXPEditButton* FButton2 = nullptr;
};

class TXPComboBox : public TXPCustomComboBox {
    PW_DECLARE_CLASS(TXPComboBox, TXPCustomComboBox)
    static TXPComboBox* Create(TComponent* AOwner) { return Construct<TXPComboBox>(AOwner); }
};

// Module state: the open list (nil when none) and the thread mouse hook while it is open.
TXPPopupListBox* ActivePopup();
HHOOK PopupMouseHook();

void RegisterXPComboClasses();
