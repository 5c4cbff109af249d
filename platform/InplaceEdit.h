// The in-place edit base of the tree-list platform, as far as its editors built here use it: an
// editor window without a canvas of its own, its change notification and event, the modified
// state, the editing text (8-bit in the base, wide in editors that can keep it wide), the
// input-ownership query, select-all, key handling that may consume a character, and the drawing
// of a cell's value while no editor is active. The cell's view data is ours: the value, whether
// the cell is being edited, the cell's margins, brush, font and text format flags.
#pragma once

#include "Controls.h"

#include <cstdint>
#include <string>
#include <variant>

// What the tree list knows about the cell an editor draws or edits.
struct TdxCellViewData {
    std::variant<std::monostate, int64_t, double, std::string, std::wstring> Value;
    bool Editing = false;
    TRect Margins{2, 1, 2, 1};   // left, top, right, bottom
    UINT FormatFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    TColor BrushColor = clWindow;
    TColor TextColor = clWindowText;
};

// The cell's value as wide text: nothing is empty, numbers as the run time writes them.
std::wstring CellValueText(const TdxCellViewData& ViewData);
// The cell's text rectangle: Rect shrunk by the view data's margins.
TRect CellTextRect(const TRect& Rect, const TdxCellViewData& ViewData);

class TdxInplaceEdit : public TWinControl {
    PW_DECLARE_CLASS(TdxInplaceEdit, TWinControl)

    void Init(TComponent* AOwner);
    void WMPaint(TMessage& Message) override;

    // The change notification: the base fires OnChange.
    virtual void Change();
    virtual bool GetModified() { return FModified; }
    virtual void SetModified(bool Value) { FModified = Value; }
    // The editing text as wide text; the base goes through its 8-bit text.
    virtual void GetEditingTextW(std::wstring& S);
    virtual void SetEditingTextW(const std::wstring& S);
    // Whether the editor handles its input itself (focus on mouse presses, refused characters).
    virtual bool OwnsInput() { return false; }
    virtual void SelectAll() {}
    // The base's can-edit check: characters are refused while it answers false.
    virtual bool CanEdit() { return !FReadOnly; }
    // Draws the cell's value while no editor is active; the base only fills Rect with the cell's
    // brush. Answers whether the cell was drawn.
    virtual bool DrawCellValue(TCanvas* Target, const TRect& Rect, bool Flag, const TdxCellViewData& ViewData);

    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }

    // The base's change event, to which a container of in-place editors attaches.
    TNotifyEvent OnEditChange;

protected:
    // The base paints nothing of its own.
    void PaintWindow(HDC DC) override;
    // Esc is always consumed; with OwnsInput, printable characters and Tab too while CanEdit
    // refuses them.
    void KeyPress(char& Key) override;
    // Without OwnsInput the base takes the focus on a left, right or middle press.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool FModified = false;
    bool FReadOnly = false;
};
