// The wide-text edit on the tree list's in-place edit base: the editing engine of the edit
// (XPEditEngine: wide text, caret, selection, undo, clipboard, input-method counting) in an
// in-place editor, so that a tree list can edit and show Unicode text. It always draws in the
// classic look (thin frame, window background), has no number filter and no transparent-edit
// list (a transparent one is refreshed only when it is invalidated itself), and keeps its own
// canvas (the base has none). Its context menu is made at the library's start-up (and by an edit
// made when it is missing) and freed when the library unloads (UnitxpdxEdit).
#pragma once

#include "InplaceEdit.h"
#include "Menus.h"
#include "Rt_Units.h"
#include "XPEditEngine.h"
#include "XPEditGlue.h"

#include <string>

class TControlCanvas;

TPopupMenu* DXEditMenu();
// Makes the menu when it does not exist.
void InitDXEditMenu();
void FreeDXEditMenu();

class TCustomXPDXEdit : public TdxInplaceEdit, protected TXPEditGlue<TCustomXPDXEdit> {
    PW_DECLARE_CLASS(TCustomXPDXEdit, TdxInplaceEdit)
    friend class TXPEditGlue<TCustomXPDXEdit>;

    void Init(TComponent* AOwner);
    void Destroy() override;
    void Loaded() override;
    void Invalidate() override;
    void Dispatch(TMessage& Message) override;

    // -- Text
    std::string GetText() override;
    void SetText(const std::string& Value) override;
    std::wstring GetTextW() const { return FEngine.GetTextW(); }
    void SetTextW(const std::wstring& S) { FEngine.SetTextW(S); }
    void AssignText(const std::wstring& S) { FEngine.AssignText(S); }
    const std::wstring& DisplayText() const noexcept { return FEngine.DisplayText(); }
    TXPEditEngine& Engine() noexcept { return FEngine; }
    void InsertText(const std::wstring& S);
    int GetTextHeight();

    // -- Properties
    void SetAutoSize(bool Value) override;
    bool EditAutoSize() const noexcept { return FEditAutoSize; }
    bool AutoSelect() const noexcept { return FAutoSelect; }
    void SetAutoSelect(bool Value) noexcept { FAutoSelect = Value; }
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TEditCharCase CharCase() const noexcept { return FEngine.CharCase(); }
    void SetCharCase(TEditCharCase Value);
    int MaxLength() const noexcept { return FEngine.MaxLength(); }
    void SetMaxLength(int Value) { FEngine.SetMaxLength(Value); }
    bool OEMConvert() const noexcept { return FEngine.OEMConvert(); }
    void SetOEMConvert(bool Value) { FEngine.SetOEMConvert(Value); }
    bool Transparent() const noexcept { return FTransparent; }
    bool HideSelection() const noexcept { return FHideSelection; }
    void SetHideSelection(bool Value) { FHideSelection = Value; Invalidate(); }
    bool HotTrack() const noexcept { return FHotTrack; }
    void SetHotTrack(bool Value);
    bool MouseInControl() const noexcept { return FMouseInControl; }
    int OuterBorder() const noexcept { return FOuterBorder; }
    int InnerBorder() const noexcept { return FInnerBorder; }
    int TextHeight() const noexcept { return FTextHeight; }
    TControlCanvas* EditCanvas() const noexcept { return FCanvas; }
    bool EditModified() const noexcept { return FEditModified; }

    // -- Selection and commands
    int GetSelStart() const noexcept { return FEngine.GetSelStart(); }
    int GetSelLength() const noexcept { return FEngine.GetSelLength(); }
    int CaretPos() const noexcept { return FEngine.CaretPos(); }
    int FirstVisible() const noexcept { return FEngine.FirstVisible(); }
    void SetSelStart(int Index) { FEngine.SetSelStart(Index); }
    void SetSelLength(int Count) { FEngine.SetSelLength(Count); }
    void Undo() { FEngine.Undo(); }
    bool CanUndo() const noexcept { return FEngine.CanUndo(); }
    void ResetUndo() { FEngine.ResetUndo(); }
    void CopyToClipboard() { FEngine.CopyToClipboard(); }
    void CutToClipboard() { FEngine.CutToClipboard(); }
    void PasteClipboardText() { FEngine.PasteClipboardText(); }
    void ClearSelection() { FEngine.ClearSelection(); }
    void HandleChar(char& Key) { FEngine.HandleChar(Key); }

    // -- Its own virtual operations
    virtual void SetTransparent(bool Value);
    virtual void MoveCaretTo(int Index);
    virtual void CreateEditCaret();
    virtual void DestroyEditCaret();
    virtual void SetHotState(bool Hot);
    virtual void GetButtonsRect(TRect& Rect) { Rect = TRect{0, 0, 0, 0}; }
    virtual void EndMouseSelect();
    virtual void GetEditRect(TRect& Rect);
    virtual void PaintEdit();
    virtual void DrawEditText(const TRect& Rect, TColor BackColor, TColor FrameColor, TColor SelTextColor,
                              TColor SelBackColor, TColor TextColor);
    // Present for the edit's interface; the classic look never asks it.
    virtual int GetThemeState();
    virtual void UpdateCursor();
    virtual void Clear();
    virtual void PasteFromClipboard();
    virtual int GetRequiredWidth();

    // -- The base's operations
    // Nothing while loading or suppressed; else modified, the edit's OnChange, then the base's
    // event (the container of in-place editors listens there).
    void Change() override;
    // Whether the text differs from the saved text, which stays empty: whether there is text.
    bool GetModified() override { return FEngine.GetModified(); }
    // The edit's own changed flag, not the base's modified state.
    void SetModified(bool Value) override { FEditModified = Value; }
    void GetEditingTextW(std::wstring& S) override { S = GetTextW(); }
    void SetEditingTextW(const std::wstring& S) override { SetTextW(S); }
    bool OwnsInput() override { return true; }
    void SelectAll() override { FEngine.DoSelectAll(); }
    bool DrawCellValue(TCanvas* Target, const TRect& Rect, bool Flag, const TdxCellViewData& ViewData) override;
    TPopupMenu* GetPopupMenu() override;

    TNotifyEvent OnChange;

    // -- Message handlers (the edit's, through the glue both share)
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetCursor(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void PaintWindow(HDC DC) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    int HitTestClient(int X) { return FEngine.HitTest(X - (FOuterBorder + FInnerBorder)); }

    // The engine's change notification (the rest of its host is TXPEditGlue).
    void EditChange() override;

    TControlCanvas* FCanvas = nullptr;
    TXPEditEngine FEngine{this, this};
    int FTextHeight = 0;
    // The classic look's borders, always.
    int FOuterBorder = 0;
    int FInnerBorder = 1;
    TBorderStyle FBorderStyle = bsNone;
    bool FEditAutoSize = true;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    bool FTransparent = false;
    bool FHotTrack = false;
    bool FMouseInControl = false;
    bool FCaretCreated = false;
    bool FEditModified = false;
};

class TXPDXEdit : public TCustomXPDXEdit {
    PW_DECLARE_CLASS(TXPDXEdit, TCustomXPDXEdit)
    static TXPDXEdit* Create(TComponent* AOwner) { return Construct<TXPDXEdit>(AOwner); }
};

// The edit's menu freed at the end.
extern const TUnit UnitxpdxEdit;
void RegisterXPDXEditClasses();
