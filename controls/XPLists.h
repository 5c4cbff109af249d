// The library's list box: own-drawn text items with its own scroll bars, optional three-state
// check boxes, a column layout, single, multiple and extended selection, type-ahead search,
// natural-order sorting and owner drawing. The combo box's drop-down list derives from it.
#pragma once

#include "ExtCtrls.h"
#include "StdCtrls.h" // TCheckBoxState
#include "XPControls.h"
#include "XPScrolls.h"

#include <cstdint>
#include <string>

enum TXPScrollStyle : uint8_t {
    pssNone,
    pssHorizontal,
    pssVertical,
    pssBoth,
    pssAuto,
    pssAutoHorizontal,
    pssAutoVertical
};
PW_ENUM_NAMES(TXPScrollStyle, "pssNone", "pssHorizontal", "pssVertical", "pssBoth", "pssAuto", "pssAutoHorizontal",
              "pssAutoVertical")

enum TXPListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed };
PW_ENUM_NAMES(TXPListBoxStyle, "lbStandard", "lbOwnerDrawFixed")

enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
using TXPDrawItemEvent = TEvent<void(TObject* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;

class TCustomXPListBox;
class TXPListBoxStrings;

// The state the list keeps with each item: the user's object, the check state and selection.
class TXPListItem : public TPersistent {
    PW_DECLARE_CLASS(TXPListItem, TPersistent)
    friend class TXPListBoxStrings;
    friend class TCustomXPListBox;

    static TXPListItem* Create(TXPListBoxStrings* Owner) { return Construct<TXPListItem>(Owner); }
    void Init(TXPListBoxStrings* Owner);

    TObject* StdObject() const noexcept { return FStdObject; }
    void SetStdObject(TObject* Value) noexcept { FStdObject = Value; }
    bool Selected() const noexcept { return FSelected; }
    // A change tells the item list (its change notification).
    void SetSelected(bool Value);
    TCheckBoxState State() const noexcept { return FState; }
    void SetState(TCheckBoxState Value) noexcept { FState = Value; }
    bool Checked() const noexcept { return FState == cbChecked; }
    void SetChecked(bool Value) noexcept { FState = Value ? cbChecked : cbUnchecked; }

private:
    TXPListBoxStrings* FOwner = nullptr;
    TObject* FStdObject = nullptr;
    TCheckBoxState FState = cbUnchecked;
    bool FSelected = false;
};

// The item list: keeps the control in step with every change. Each string's object slot holds
// the item's TXPListItem (owned); Objects[] hands out the user's object.
class TXPListBoxStrings : public TStringList {
    PW_DECLARE_CLASS(TXPListBoxStrings, TStringList)

    static TXPListBoxStrings* Create(TCustomXPListBox* ListBox) { return Construct<TXPListBoxStrings>(ListBox); }
    void Init(TCustomXPListBox* ListBox);
    void Destroy() override;

    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    int AddObject(const std::string& S, TObject* AObject) override;
    void Clear() override;
    void Delete(int Index) override;
    void Put(int Index, const std::string& S) override;
    void Exchange(int Index1, int Index2) override;
    void CustomSort(const TStringListSortCompare& Compare) override;

    // The item object of a valid index (nil otherwise).
    TXPListItem* Item(int Index) const;
    TCustomXPListBox* ListBox() const noexcept { return FListBox; }
    // Inside a begin-update/end-update pair.
    bool Updating() const noexcept { return FUpdating; }
    void NotifyChanged() { Changed(); }

protected:
    void InsertItem(int Index, const std::string& S, TObject* AObject) override;
    void SetUpdateState(bool Updating) override;
    int CompareStrings(const std::string& S1, const std::string& S2) const override;

private:
    TXPListItem* RawItem(int Index) const;
    TCustomXPListBox* FListBox = nullptr;
    bool FUpdating = false;
};

class TCustomXPListBox : public TXPCustomControl {
    PW_DECLARE_CLASS(TCustomXPListBox, TXPCustomControl)
    friend class TXPListBoxStrings;

    void Init(TComponent* AOwner);
    void Destroy() override;
    void Dispatch(TMessage& Message) override;
    void Loaded() override;

    // -- Items and the current item
    TXPListBoxStrings* Items() const noexcept { return FItems; }
    void SetItems(TStrings* Value);
    int ItemIndex() const noexcept { return FItemIndex; }
    void SetItemIndex(int Value);
    int TopIndex() const noexcept { return FTopIndex; }
    void SetTopIndex(int Value);
    int ItemAtPos(TPoint P, bool Extended);
    void ClearItems() { FItems->Clear(); }
    void ClearSelection();
    void SelectOnlyCurrent();
    // The first item that begins with Text (A-Z folded to a-z, other characters exact), looking
    // after StartIndex and then from the top; with Shorten the text loses its last character
    // until something matches. -1 when nothing does.
    // Text and the items are 8-bit text of CodePage (the system's by default).
    int FindItemByPrefix(std::string Text, bool Shorten, int StartIndex, UINT CodePage = CP_ACP);

    // -- Item state (out-of-range indices read false / unchecked; writes to them are ignored)
    bool IsItemSelected(int Index);
    void SetItemSelected(int Index, bool Value);
    bool IsItemChecked(int Index) { return GetItemState(Index) == cbChecked; }
    void SetItemChecked(int Index, bool Value) { SetItemState(Index, Value ? cbChecked : cbUnchecked); }
    TCheckBoxState GetItemState(int Index);
    void SetItemState(int Index, TCheckBoxState Value);

    // -- Layout
    void UpdateItemHeight();
    void UpdateLayout();
    int GetColumnWidth();
    TPoint GetItemOrigin(int Index);
    TRect GetItemRect(int Index);
    int GetColumnCount();
    int RowHeight() const noexcept { return FRowHeight; }
    int VisibleCount() const noexcept { return FVisibleCount; }
    int RowsPerColumn() const noexcept { return FRowsPerColumn; }
    int ItemsWidth() const noexcept { return FItemsWidth; }
    int ItemsHeight() const noexcept { return FItemsHeight; }
    int MaxItemWidth() const noexcept { return FMaxItemWidth; }
    int HorzOffset() const noexcept { return FHorzOffset; }
    void SetHorzOffset(int Value);
    int HotItem() const noexcept { return FHotItem; }
    int PressedCheck() const noexcept { return FPressedCheck; }
    bool MouseDown() const noexcept { return FMouseDown; }
    TCustomXPScrollBar* VertScrollBar() const noexcept { return FVertScrollBar; }
    TCustomXPScrollBar* HorzScrollBar() const noexcept { return FHorzScrollBar; }
    TWinControl* BottomPanel() const noexcept { return FBottomPanel; }
    TTimer* AutoScrollTimer() const noexcept { return FAutoScrollTimer; }

    // -- Invalidation
    void InvalidateItem(int Index);
    void InvalidateCheck(int Index);
    void InvalidateFrom(int Index);
    void InvalidateFromTop() { InvalidateFrom(FTopIndex); }

    // -- Properties
    bool AllowGrayed() const noexcept { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) noexcept { FAllowGrayed = Value; }
    bool AlphaNumericSorting() const noexcept { return FAlphaNumericSorting; }
    void SetAlphaNumericSorting(bool Value);
    bool AutoComplete() const noexcept { return FAutoComplete; }
    void SetAutoComplete(bool Value) noexcept { FAutoComplete = Value; }
    int AutoCompleteDelay() const noexcept { return static_cast<int>(FAutoCompleteDelay); }
    void SetAutoCompleteDelay(int Value) noexcept { FAutoCompleteDelay = static_cast<uint32_t>(Value < 0 ? 0 : Value); }
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    int Columns() const noexcept { return FColumns; }
    void SetColumns(int Value);
    bool ExtendedSelect() const noexcept { return FExtendedSelect; }
    void SetExtendedSelect(bool Value) noexcept { FExtendedSelect = Value; }
    int ItemHeight() const noexcept { return FItemHeight; }
    void SetItemHeight(int Value);
    bool MultiSelect() const noexcept { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    TXPScrollStyle ScrollBars() const noexcept { return FScrollBars; }
    void SetScrollBars(TXPScrollStyle Value);
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool Value);
    TXPListBoxStyle Style() const noexcept { return FStyle; }
    void SetStyle(TXPListBoxStyle Value);
    bool UseCheckBoxes() const noexcept { return FUseCheckBoxes; }
    void SetUseCheckBoxes(bool Value);
    TColor BorderColor() const noexcept { return FBorderColor; }
    void SetBorderColor(TColor Value) noexcept { FBorderColor = Value; }

    TNotifyEvent OnClickCheck;
    TXPDrawItemEvent OnDrawItem;
    TNotifyEvent OnSelectionChanged;

    // -- Overridable steps, in the order the list adds them
    virtual void ClickCheck();
    virtual const TMetaClass& GetScrollBarClass();
    virtual int GetCheckBoxWidth();
    virtual void AdjustItemsRect(TRect& Rect);
    virtual bool PaintBorder();
    virtual void UpdateMaxItemWidth();
    virtual void MeasureItemHeight(int& Height) {}
    virtual void PaintEmptyArea();
    virtual void DrawCheckBox(int Index);
    virtual void DefaultDrawItem(int Index);
    virtual void DrawItem(int Index);
    virtual void GetItemsRect(TRect& Rect);
    virtual void GetCheckBoxMetrics(const TRect& Rect, int State, SIZE& Size);
    virtual int GetItemWidth(int Index);
    virtual int GetTextHeight();
    virtual void SelectionChanged();
    // An add made the first item current (no item was): the drop-down list of a combo box takes
    // the item's text into its edit here. Nothing in the plain list.
    virtual void FirstItemBecameCurrent(int Index) {}

    void WMLButtonDown(TMessage& Message) override;
    void WMLButtonUp(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;

    int FUpdateCount = 0;
    bool FHoverSelect = false;

private:
    void PaintItem(int Index);
    void SelectTo(int Index);
    void AutoScrollTick(TObject* Sender);
    void VertBarChange(TObject* Sender);
    void HorzBarChange(TObject* Sender);
    void UpdateVisibleRows();
    void UpdateArea();
    void UpdateBarVisibility();
    void UpdateVertParams();
    void UpdateHorzParams();
    bool OnCheckBox(TPoint P);
    bool OnScrollBars(TPoint P);
    void EndMousePress();
    std::string CurrentText();
    // Item-list maintenance, called by the item list.
    void ItemInserted(int Index);
    void ItemDeleted(int Index);
    void ItemsCleared();
    void BatchEnded();
    void WMNCCalcSize(TMessage& Message);
    void WMNCPaint(TMessage& Message);
    void WMMouseWheelList(TMessage& Message);
    void WMGetTextLength(TMessage& Message);
    void WMGetText(TMessage& Message);
    void WMSetText(TMessage& Message);
    void WMCaptureChanged(TMessage& Message);

    TXPListBoxStrings* FItems = nullptr;
    int FItemIndex = -1;
    int FTopIndex = 0;
    int FVisibleCount = 1;
    int FRowsPerColumn = 1;
    TCustomXPScrollBar* FHorzScrollBar = nullptr;
    TCustomXPScrollBar* FVertScrollBar = nullptr;
    TCustomControl* FBottomPanel = nullptr;
    TCustomControl* FCornerBox = nullptr;
    TXPScrollStyle FScrollBars = pssAuto;
    int FItemHeight = 16;
    int FRowHeight = 16;
    int FHotItem = -1;
    int FMouseItem = -1;
    int FPressedCheck = -1;
    bool FAlphaNumericSorting = true;
    TTimer* FAutoScrollTimer = nullptr;
    bool FUseCheckBoxes = false;
    TXPListBoxStyle FStyle = lbStandard;
    int FColumns = 0;
    bool FAutoComplete = true;
    uint32_t FAutoCompleteDelay = 500;
    std::string FSearchText;
    uint32_t FLastKeyTime = 0;
    bool FAllowGrayed = false;
    TBorderStyle FBorderStyle = bsSingle;
    std::string FTextCache;
    int FHorzOffset = 0;
    int FMaxItemWidth = 0;
    bool FExtendedSelect = true;
    bool FMultiSelect = false;
    int FAnchorIndex = -1;
    int FLastIndex = -1;
    bool FSelectValue = true;
    bool FMouseDown = false;
    int FItemsWidth = 0;
    int FItemsHeight = 0;
    TColor FBorderColor = static_cast<TColor>(0xB99D7F);
    bool FSettingBars = false;
};

class TXPListBox : public TCustomXPListBox {
    PW_DECLARE_CLASS(TXPListBox, TCustomXPListBox)
    static TXPListBox* Create(TComponent* AOwner) { return Construct<TXPListBox>(AOwner); }
};

// The form reader knows the list box by name.
void RegisterXPListClasses();
