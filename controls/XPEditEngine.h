// The editing engine of the owner-drawn edits: text (wide), display text, caret, selection,
// horizontal scrolling in measured chunks, hit test, keys, the number filter, input-method
// counting, one-level undo and the clipboard commands. It knows nothing of windows: it measures
// through a text measurer and reaches its edit through a small host interface, so the edit, the
// wide-text edit and the tests (with a fixed-width measurer) share it.
//
// Positions are character indexes from 0 to the text's length. Caret, anchor, selection end and
// first visible index are brought back inside the text after every store, whoever stores.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Measures the display text in the edit's font.
class IXPTextMeasurer {
public:
    // Width of Count characters (GetTextExtentPoint32W).
    virtual int TextWidth(const wchar_t* Text, int Count) = 0;
    // Extents[i] = width of the first i + 1 characters, Count at most 32 (GetTextExtentExPointW).
    virtual void PartialExtents(const wchar_t* Text, int Count, int* Extents) = 0;
    // The font's tmOverhang.
    virtual int Overhang() = 0;

protected:
    ~IXPTextMeasurer() = default;
};

// What the engine asks of its edit. The Edit... operations that have a virtual counterpart in the
// edit (MoveCaretTo, InsertText, SelectAll) go through the edit, so its subclasses' overrides
// take part; the edit's default implementation calls the engine's Do... operation.
class IXPEditHost {
public:
    virtual bool EditHasWindow() = 0;
    // Width of the text area (the edit rectangle).
    virtual int EditAreaWidth() = 0;
    // Asynchronous state of the Shift key.
    virtual bool EditShiftHeld() = 0;
    virtual void EditRepaint() = 0;
    // Places the system caret X pixels right of the text area's left edge.
    virtual void EditPlaceCaret(int X) = 0;
    // The change notification (OnChange unless loading); the engine has already tested its own
    // suppression counter.
    virtual void EditChange() = 0;
    // The text-changed message performed on the edit (its handler calls TextChangedDefault).
    virtual void EditTextChanged() = 0;
    // Clipboard: false when there is no Unicode text or the clipboard cannot be opened.
    virtual bool EditReadClipboard(std::wstring& Text) = 0;
    virtual void EditWriteClipboard(const std::wstring& Text) = 0;
    virtual void EditMoveCaretTo(int Index) = 0;
    virtual void EditInsertText(const std::wstring& S) = 0;
    virtual void EditSelectAll() = 0;

protected:
    ~IXPEditHost() = default;
};

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
enum TRadix : uint8_t { rdxBinary, rdxOctal, rdxDecimal, rdxHexadecimal };
enum TNumberTypeEx : uint8_t { ntNone, ntUnsignedInt, ntSignedInt, ntFloat };

// Key modifiers of KeyDown, as bits.
constexpr unsigned xkShift = 1, xkAlt = 2, xkCtrl = 4;

class TXPEditEngine {
public:
    TXPEditEngine(IXPEditHost* Host, IXPTextMeasurer* Measurer) : FHost(Host), FMeasurer(Measurer) { ResetUndo(); }
    void SetMeasurer(IXPTextMeasurer* Measurer) { FMeasurer = Measurer; }

    // -- Text
    const std::wstring& Text() const noexcept { return FText; }
    const std::wstring& DisplayText() const noexcept { return FDisplayText; }
    // The text, through the OEM character set when OEMConvert is on.
    std::wstring GetTextW() const;
    // Stores a text without notification; clamps the positions.
    void AssignText(const std::wstring& S);
    // AssignText, then the text-changed message when the text differs.
    void SetTextW(const std::wstring& S);
    // The text-changed message's own part: scroll to the start, caret to the end, Change.
    void TextChangedDefault();
    void Change();
    // The empty text; caret, selection and scroll collapse at 0. No notification, no repaint.
    void Clear();

    // -- Properties
    wchar_t PasswordChar() const noexcept { return FPasswordChar; }
    void SetPasswordChar(wchar_t Value);
    int MaxLength() const noexcept { return FMaxLength; }
    void SetMaxLength(int Value) noexcept { FMaxLength = Value; }
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool Value) noexcept { FReadOnly = Value; }
    bool OEMConvert() const noexcept { return FOEMConvert; }
    void SetOEMConvert(bool Value) noexcept { FOEMConvert = Value; }
    TEditCharCase CharCase() const noexcept { return FCharCase; }
    // Converts the current text, stored without notification.
    void SetCharCase(TEditCharCase Value);
    TNumberTypeEx NumberType() const noexcept { return FNumberType; }
    void SetNumberType(TNumberTypeEx Value) noexcept { FNumberType = Value; }
    TRadix NumberRadix() const noexcept { return FNumberRadix; }
    void SetNumberRadix(TRadix Value) noexcept { FNumberRadix = Value; }
    uint8_t NumberPrecision() const noexcept { return FNumberPrecision; }
    void SetNumberPrecision(uint8_t Value) noexcept { FNumberPrecision = Value > 15 ? 15 : Value; }
    // The code page of typed 8-bit characters and of lead-byte tests (the system's by default).
    UINT CodePage() const noexcept { return FCodePage; }
    void SetCodePage(UINT Value) noexcept { FCodePage = Value; }
    int& SuppressChange() noexcept { return FSuppressChange; }
    int& SuppressKeyPress() noexcept { return FSuppressKeyPress; }
    bool InternalUpdate() const noexcept { return FInternalUpdate; }

    // -- Positions
    int CaretPos() const noexcept { return FCaretPos; }
    int SelAnchor() const noexcept { return FSelAnchor; }
    int SelEnd() const noexcept { return FSelEnd; }
    int FirstVisible() const noexcept { return FFirstVisible; }
    int VisibleCount() const noexcept { return FVisibleCount; }
    int FullVisibleCount() const noexcept { return FFullVisibleCount; }
    bool MouseSelecting() const noexcept { return FMouseSelecting; }
    void SetMouseSelecting(bool Value) noexcept { FMouseSelecting = Value; }
    int GetSelStart() const noexcept { return FSelAnchor < FSelEnd ? FSelAnchor : FSelEnd; }
    int GetSelLength() const noexcept { return FSelAnchor < FSelEnd ? FSelEnd - FSelAnchor : FSelAnchor - FSelEnd; }
    std::wstring GetSelText() const;

    // -- Measuring and scrolling
    int TextWidth(int Start, int Count);
    int TextAreaWidth(bool IgnoreOverhang);
    int CountFitting(int Start, bool Partial);
    int FirstVisibleFor(int Index);
    void SetFirstVisible(int Index);
    void SetCaretIndex(int Index);
    void ScrollCaretIntoView();
    void UpdateCaretPos();
    // X from the text area's left edge (the edit subtracts its frames).
    int HitTest(int X);

    // -- Caret and selection
    void DoMoveCaretTo(int Index);
    void SetSelStart(int Index);
    void SetSelLength(int Count);
    void DoSelectAll();
    void SelectWordAt(int P);
    int PrevWordStart() const;
    int NextWordStart() const;
    void KeyDown(WORD Key, unsigned Modifiers);

    // -- Editing
    void DoInsertText(const std::wstring& S);
    void DeleteBack(int N);
    void DeleteForward(int N);
    void ClearSelection();
    void HandleChar(char& Key);
    bool IsNumberChar(wchar_t C) const;
    std::wstring ApplyCharCase(const std::wstring& S) const;

    // -- Input method
    void SetIMEResult(int Bytes, const std::wstring& Text);
    void CancelIME();
    int IMEResultBytes() const noexcept { return FIMEResultBytes; }
    const std::wstring& IMEResultText() const noexcept { return FIMEResultText; }

    // -- Undo and clipboard
    void ResetUndo();
    bool CanUndo() const noexcept { return FCanUndo && !FReadOnly; }
    void Undo();
    const std::wstring& UndoText() const noexcept { return FUndoText; }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteClipboardText();

    // -- Modified state
    bool GetModified() const { return FText != FSavedText; }
    void ResetModified() { FSavedText = FText; }

    // Brings caret, anchor, selection end and the scroll fields within the text.
    void ClampPositions();

private:
    class TInternalUpdate;
    void UpdateDisplayText();
    bool IsLeadByte(unsigned char B) const;

    IXPEditHost* FHost;
    IXPTextMeasurer* FMeasurer;
    std::wstring FText;
    std::wstring FDisplayText;
    std::wstring FSavedText;
    std::wstring FUndoText;
    std::wstring FIMEResultText;
    int FCaretPos = 0;
    int FVisibleCount = 0;
    int FFullVisibleCount = 0;
    int FFirstVisible = 0;
    int FSelAnchor = 0;
    int FSelEnd = 0;
    int FMaxLength = 0;
    int FIMEResultBytes = 0;
    int FSuppressChange = 0;
    int FSuppressKeyPress = 0;
    UINT FCodePage = CP_ACP;
    wchar_t FPasswordChar = 0;
    bool FMouseSelecting = false;
    bool FReadOnly = false;
    bool FOEMConvert = false;
    bool FCanUndo = false;
    bool FUndoArmed = true;
    bool FLeadBytePending = false;
    bool FInternalUpdate = false;
    TEditCharCase FCharCase = ecNormal;
    TNumberTypeEx FNumberType = ntNone;
    TRadix FNumberRadix = rdxDecimal;
    uint8_t FNumberPrecision = 3;
};
