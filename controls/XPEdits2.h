// The owner-drawn single-line edit (not a Windows edit control: it keeps its own wide text,
// caret, selection, undo and context menu, and draws itself in the three looks), and the button
// edit built on it. The editing itself is TXPEditEngine; the edit is its window.
//
// Module-wide (one per library): the context menu shared by every edit, the glyph bitmaps of
// the edit buttons and combo boxes, and the list of transparent edits with the message hook that
// refreshes them when their neighbours change. All of it is made by the first edit or edit
// button and freed when the library unloads (UnitXPEdits2).
#pragma once

#include "Buttons.h"
#include "Menus.h"
#include "TypInfo.h"
#include "XPControls.h"
#include "XPEditEngine.h"
#include "XPEditGlue.h"
#include "XPExtCtrls.h"

#include <cstdint>

#include <windows.h>

#include <string>

PW_ENUM_NAMES(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")
PW_ENUM_NAMES(TRadix, "rdxBinary", "rdxOctal", "rdxDecimal", "rdxHexadecimal")
PW_ENUM_NAMES(TNumberTypeEx, "ntNone", "ntUnsignedInt", "ntSignedInt", "ntFloat")

class TCustomXPEdit;
class TXPEditButton;

// ---- Shared resources ----------------------------------------------------------------------

void InitEditResources();
void FreeEditResources();
bool EditResourcesExist();
TPopupMenu* EditMenu();
// The edit whose commands the shared menu runs (the last that showed it).
TCustomXPEdit* EditMenuTarget();
// "XPCOMBO" in the XP looks, "STDCOMBO" in the classic look.
HBITMAP GetComboGlyph();
HBITMAP GetEllipsisGlyph();
// One of the six glyph bitmaps by resource name; nullptr for another name.
HBITMAP GetEditGlyph(const char* Name);
int TransparentEditCount();
HHOOK TransparentEditHook();

// ---- The edit ------------------------------------------------------------------------------

class TCustomXPEdit : public TXPCustomControl, protected TXPEditGlue<TCustomXPEdit> {
    PW_DECLARE_CLASS(TCustomXPEdit, TXPCustomControl)
    friend class TXPEditGlue<TCustomXPEdit>;

    void Init(TComponent* AOwner);
    void Destroy() override;
    void Loaded() override;
    void Dispatch(TMessage& Message) override;
    void Invalidate() override;

    // -- Text
    std::string GetText() override;
    void SetText(const std::string& Value) override;
    std::wstring GetTextW() const { return FEngine.GetTextW(); }
    void SetTextW(const std::wstring& S) { FEngine.SetTextW(S); }
    void AssignText(const std::wstring& S) { FEngine.AssignText(S); }
    const std::wstring& RawText() const noexcept { return FEngine.Text(); }
    const std::wstring& DisplayText() const noexcept { return FEngine.DisplayText(); }
    TXPEditEngine& Engine() noexcept { return FEngine; }

    // -- Properties
    void SetAutoSize(bool Value) override;
    bool EditAutoSize() const noexcept { return FEditAutoSize; }
    bool AutoSelect() const noexcept { return FAutoSelect; }
    void SetAutoSelect(bool Value) noexcept { FAutoSelect = Value; }
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TEditCharCase CharCase() const noexcept { return FEngine.CharCase(); }
    void SetCharCase(TEditCharCase Value);
    bool HideSelection() const noexcept { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool HotTrack() const noexcept { return FHotTrack; }
    void SetHotTrack(bool Value);
    int MaxLength() const noexcept { return FEngine.MaxLength(); }
    void SetMaxLength(int Value) { FEngine.SetMaxLength(Value); }
    bool OEMConvert() const noexcept { return FEngine.OEMConvert(); }
    void SetOEMConvert(bool Value) { FEngine.SetOEMConvert(Value); }
    int PasswordChar() const noexcept { return FEngine.PasswordChar(); }
    void SetPasswordChar(int Value);
    bool ReadOnly() const noexcept { return FEngine.ReadOnly(); }
    void SetReadOnly(bool Value);
    bool Transparent() const noexcept { return FTransparent; }
    virtual void SetTransparent(bool Value);
    TNumberTypeEx NumberType() const noexcept { return FEngine.NumberType(); }
    void SetNumberType(TNumberTypeEx Value);
    TRadix NumberRadix() const noexcept { return FEngine.NumberRadix(); }
    void SetNumberRadix(TRadix Value) { FEngine.SetNumberRadix(Value); }
    int NumberPrecision() const noexcept { return FEngine.NumberPrecision(); }
    void SetNumberPrecision(int Value) { FEngine.SetNumberPrecision(static_cast<uint8_t>(Value < 0 ? 0 : Value)); }
    int OuterBorder() const noexcept { return FOuterBorder; }
    int InnerBorder() const noexcept { return FInnerBorder; }
    int TextHeight() const noexcept { return FTextHeight; }
    bool MouseInControl() const noexcept { return FMouseInControl; }

    // -- Selection and caret
    int GetSelStart() const noexcept { return FEngine.GetSelStart(); }
    int GetSelLength() const noexcept { return FEngine.GetSelLength(); }
    std::wstring GetSelText() const { return FEngine.GetSelText(); }
    void SetSelStart(int Index) { FEngine.SetSelStart(Index); }
    void SetSelLength(int Count) { FEngine.SetSelLength(Count); }
    int CaretPos() const noexcept { return FEngine.CaretPos(); }
    int FirstVisible() const noexcept { return FEngine.FirstVisible(); }
    void ScrollCaretIntoView() { FEngine.ScrollCaretIntoView(); }

    // -- Commands
    void CopyToClipboard() { FEngine.CopyToClipboard(); }
    void CutToClipboard() { FEngine.CutToClipboard(); }
    void PasteClipboardText() { FEngine.PasteClipboardText(); }
    void ClearSelection() { FEngine.ClearSelection(); }
    void Undo() { FEngine.Undo(); }
    bool CanUndo() const noexcept { return FEngine.CanUndo(); }
    void ResetUndo() { FEngine.ResetUndo(); }
    void HandleChar(char& Key);
    bool GetModified() override { return FEngine.GetModified(); }
    void ResetModified() override { FEngine.ResetModified(); }
    virtual void Change();

    // -- The virtual operations subclasses refine
    virtual void MoveCaretTo(int Index);
    virtual void CreateEditCaret();
    virtual void DestroyEditCaret();
    virtual void SetHotState(bool Hot);
    virtual void GetButtonsRect(TRect& Rect);
    virtual void InsertText(const std::wstring& S);
    virtual void EndMouseSelect();
    virtual void GetEditRect(TRect& Rect);
    virtual void DrawEditText(const TRect& Rect, TColor BackColor, TColor FrameColor, TColor SelTextColor,
                              TColor SelBackColor, TColor TextColor);
    virtual int GetThemeState();
    virtual void UpdateCursor();
    virtual int GetTextHeight();
    virtual void NumberTypeChanged() {}
    virtual void Clear();
    virtual void PasteFromClipboard();
    virtual void SelectAll();
    virtual int GetRequiredWidth();
    TPopupMenu* GetPopupMenu() override;

    TNotifyEvent OnChange;

    // -- Message handlers
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetCursor(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    virtual void WMGetText(TMessage& Message);
    virtual void WMGetTextLength(TMessage& Message);
    virtual void WMSetText(TMessage& Message);
    virtual void WMImeNotify(TMessage& Message);
    virtual void WMImeComposition(TMessage& Message);
    virtual void CMCtl3DChanged(TMessage& Message);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void UpdateBorderWidths();
    // The client x of a text-area x: the frames come off before the engine's hit test.
    int HitTestClient(int X);

    // The engine's change notification (the rest of its host is TXPEditGlue).
    void EditChange() override;

    TXPEditEngine FEngine{this, this};
    int FTextHeight = 0;
    int FOuterBorder = 1;
    int FInnerBorder = 2;
    TBorderStyle FBorderStyle = bsSingle;
    bool FEditAutoSize = true;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    bool FTransparent = false;
    bool FHotTrack = false;
    bool FMouseInControl = false;
    bool FCaretCreated = false;
};

// The published edit adds the number features: its number setters read the text as a number of
// the old kind and write it again as one of the new kind. While a number is read or written the
// process's decimal separator is "." (put back afterwards, also when an exception leaves), so
// the texts are the same in every locale.
class TXPEdit : public TCustomXPEdit {
    PW_DECLARE_CLASS(TXPEdit, TCustomXPEdit)
    static TXPEdit* Create(TComponent* AOwner) { return Construct<TXPEdit>(AOwner); }

    void SetNumberType(TNumberTypeEx Value);
    void SetNumberRadix(TRadix Value);
    void SetNumberPrecision(int Value);

    // The text as a number of NumberType: unsigned digits of NumberRadix (a character that is
    // no digit counts as 0; accumulated modulo 2^64), a decimal 64-bit integer, a real number;
    // 0 for a text that is none of these and for ntNone.
    long double ReadNumber();
    // Value written as NumberType: unsigned in NumberRadix (a negative value shows 0, one past
    // 2^64 - 1 shows that), a decimal 64-bit integer (rounded half to even, stopped at the
    // ends), fixed point with NumberPrecision decimals; ntNone leaves the text alone.
    void WriteNumber(long double Value);
    // The same without a window: the rules of the two above on a given text and settings.
    static long double NumberOfText(const std::string& Text, TNumberTypeEx Type, TRadix Radix);
    static std::string TextOfNumber(long double Value, TNumberTypeEx Type, TRadix Radix, int Precision);

private:
    bool StoringOnly();
};

// ---- The button edit -----------------------------------------------------------------------

class TXPCustomButtonEdit;

class TXPEditButton : public TSpeedButton {
    PW_DECLARE_CLASS(TXPEditButton, TSpeedButton)

    static TXPEditButton* Create(TComponent* AOwner) { return Construct<TXPEditButton>(AOwner); }
    void Init(TComponent* AOwner);
    void Dispatch(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    // 4 disabled, 3 down, 2 hot, 1 normal.
    int GetButtonDrawState() const;
    bool ButtonMouseInControl() const noexcept { return FMouseInControl; }

protected:
    void Paint() override;

private:
    bool FMouseInControl = false;
};

class TXPCustomButtonEdit : public TCustomXPEdit {
    PW_DECLARE_CLASS(TXPCustomButtonEdit, TCustomXPEdit)

    void Init(TComponent* AOwner);
    void AdjustClientRect(TRect& Rect) override;
    void SetTransparent(bool Value) override;
    void GetButtonsRect(TRect& Rect) override;
    void GetEditRect(TRect& Rect) override;
    int GetRequiredWidth() override;
    void Dispatch(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMWantSpecialKey(TMessage& Message) override;

    TXPEditButton* Button() const noexcept { return FButton; }
    bool ShowButton() const noexcept { return FShowButton; }
    void SetShowButton(bool Value);

    virtual void DrawButtonFace(TXPEditButton* Button);
    virtual void DrawButtonGlyph(TXPEditButton* Button, const TRect& Rect);
    virtual bool IsButtonVisible(TXPEditButton* Button, bool Show);
    virtual void ButtonAction() {}
    virtual void ClickButton();
    virtual HBITMAP GetButtonGlyph(TXPEditButton* Button) = 0;
    virtual void UpdateButtons();

    TNotifyEvent OnButtonClick;

    // Replaces the arrow the theme draws by the colours around it.
    static void EraseGlyph(HDC DC, const TRect& Rect);
    static bool SimilarColours(TColor A, TColor B);

protected:
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void ButtonClick(TObject* Sender);

    TXPEditButton* FButton = nullptr;
    bool FShowButton = true;
};

// ---- The spin edit -------------------------------------------------------------------------

class TXPUpDown;

// An edit for whole numbers with an up-down at its right edge. Up and Down, the wheel and the
// up-down step by the subclass's rules; characters other than signs, digits and the decimal
// separator never reach the edit; cut and paste need EditorEnabled and a writable edit.
class TBaseXPSpinEdit : public TCustomXPEdit, public IXPUpDownHost {
    PW_DECLARE_CLASS(TBaseXPSpinEdit, TCustomXPEdit)

    void Init(TComponent* AOwner);
    void Dispatch(TMessage& Message) override;

    bool EditorEnabled() const noexcept { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) noexcept { FEditorEnabled = Value; }
    TXPUpDown* Button() const noexcept { return FButton; }

    // Brings the text in line with the rules (called on every change and on leaving).
    virtual void ValidateValue() = 0;
    virtual void UpClick() = 0;
    virtual void DownClick() = 0;
    virtual bool IsValidChar(char Key);

    void GetEditRect(TRect& Rect) override;
    void GetButtonsRect(TRect& Rect) override;
    int GetRequiredWidth() override;
    void AdjustClientRect(TRect& Rect) override;
    void SetTransparent(bool Value) override;
    void PasteFromClipboard() override;
    void CutToClipboard();
    void WMKillFocus(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    virtual void WMMouseWheel(TMessage& Message);
    // Whether the up-down shows: always, unless transparent; then only while designed, focused
    // or under the mouse.
    bool ButtonWanted();
    void UpdateButtonVisibility();
    // Cut and paste are allowed: EditorEnabled and not read-only.
    bool CanEditClipboard() const noexcept { return FEditorEnabled && !ReadOnly(); }

protected:
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    // Leaving the edit: subclasses put the text in line with the value.
    virtual void ExitValidate() { ValidateValue(); }

    void EditChange() override;

    // IXPUpDownHost
    bool UpDownReadOnly() override { return ReadOnly(); }
    void UpDownUpClick() override { UpClick(); }
    void UpDownDownClick() override { DownClick(); }

    bool FEditorEnabled = true;
    TXPUpDown* FButton = nullptr;
    bool FValidating = false;
};

class TCustomXPSpinEdit : public TBaseXPSpinEdit {
    PW_DECLARE_CLASS(TCustomXPSpinEdit, TBaseXPSpinEdit)

    void Init(TComponent* AOwner);

    int32_t MinValue() const noexcept { return FMinValue; }
    void SetMinValue(int32_t Value) noexcept { FMinValue = Value; }
    int32_t MaxValue() const noexcept { return FMaxValue; }
    void SetMaxValue(int32_t Value) noexcept { FMaxValue = Value; }
    int32_t Increment() const noexcept { return FIncrement; }
    void SetIncrement(int32_t Value) noexcept { FIncrement = Value; }

    // The trimmed text as a decimal integer; MinValue when it is empty or not an integer.
    int32_t GetValue();
    // Writes the checked value when it differs from GetValue.
    void SetValue(int32_t NewValue);
    // NewValue within [MinValue, MaxValue]; any value when both are 0.
    int32_t CheckValue(int64_t NewValue);

    void ValidateValue() override;
    void UpClick() override;
    void DownClick() override;

protected:
    // Leaving: text that does not show the value ("1.5", "-") shows it now.
    void ExitValidate() override;
    void Step(int64_t Delta);

    int32_t FMinValue = 0;
    int32_t FMaxValue = 0;
    int32_t FIncrement = 1;
};

class TXPSpinEdit : public TCustomXPSpinEdit {
    PW_DECLARE_CLASS(TXPSpinEdit, TCustomXPSpinEdit)
    static TXPSpinEdit* Create(TComponent* AOwner) { return Construct<TXPSpinEdit>(AOwner); }
};

// Registers the edit classes for the form reader.
void RegisterXPEditClasses();
