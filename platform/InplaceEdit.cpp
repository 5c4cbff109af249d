/*
 * Turns a cell's value into wide text and its margin-inset text rectangle, and implements the base
 * in-place editor. The paint message runs with csCustomPaint set, so painting reaches PaintWindow,
 * which draws nothing. Edits are announced through OnEditChange, and the wide editing text is
 * converted to and from the 8-bit text. Key and mouse handling depend on OwnsInput and CanEdit.
 */
#include "InplaceEdit.h"

#include "SysText.h"
#include "SysUtils.h"

#include <cstdio>

std::wstring CellValueText(const TdxCellViewData& ViewData)
{
    struct Visitor {
        std::wstring operator()(std::monostate) const { return {}; }
        std::wstring operator()(int64_t V) const { return std::to_wstring(V); }
        std::wstring operator()(double V) const
        {
            wchar_t text[64];
            // At most 15 significant digits: 0.1 gives "0.1" and 1e20 gives "1e+20", well within
            // the 64 characters.
            std::swprintf(text, 64, L"%.15g", V);
            return text;
        }
        std::wstring operator()(const std::string& V) const { return AnsiToWide(V); }
        std::wstring operator()(const std::wstring& V) const { return V; }
    };
    return std::visit(Visitor{}, ViewData.Value);
}

TRect CellTextRect(const TRect& Rect, const TdxCellViewData& ViewData)
{
    // With the default margins {2, 1, 2, 1}, a Rect of {0, 0, 100, 20} gives {2, 1, 98, 19}.
    return TRect{Rect.left + ViewData.Margins.left, Rect.top + ViewData.Margins.top,
                 Rect.right - ViewData.Margins.right, Rect.bottom - ViewData.Margins.bottom};
}

PW_BEGIN_CLASS(TdxInplaceEdit, TWinControl)
PW_END_CLASS()

void TdxInplaceEdit::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
}

void TdxInplaceEdit::WMPaint(TMessage& Message)
{
    // Painting goes through PaintWindow, as a custom control's does.
    SetControlState(ControlState() + TControlState{csCustomPaint});
    try {
        inherited::WMPaint(Message);
    } catch (...) {
        SetControlState(ControlState() - TControlState{csCustomPaint});
        throw;
    }
    SetControlState(ControlState() - TControlState{csCustomPaint});
}

void TdxInplaceEdit::PaintWindow(HDC)
{
}

void TdxInplaceEdit::Change()
{
    if (OnEditChange)
        OnEditChange(this);
}

void TdxInplaceEdit::GetEditingTextW(std::wstring& S)
{
    S = AnsiToWide(GetText());
}

void TdxInplaceEdit::SetEditingTextW(const std::wstring& S)
{
    SetText(WideToAnsi(S));
}

bool TdxInplaceEdit::DrawCellValue(TCanvas* Target, const TRect& Rect, bool, const TdxCellViewData& ViewData)
{
    // A brush is made and deleted on every call; the Flag argument is not used.
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(ViewData.BrushColor)));
    FillRect(Target->Handle(), &Rect, brush);
    DeleteObject(brush);
    return true;
}

void TdxInplaceEdit::KeyPress(char& Key)
{
    inherited::KeyPress(Key);
    // Checked after the inherited handler has seen the key; setting it to 0 consumes it.
    if (Key == VK_ESCAPE) {
        Key = 0;
        return;
    }
    const unsigned char c = static_cast<unsigned char>(Key);
    // The unsigned cast counts characters above 127 as printable. Control characters other than
    // Tab, and DEL, still pass when CanEdit refuses.
    if (OwnsInput() && (c >= 32 || Key == '\t') && c != 127 && !CanEdit())
        Key = 0;
}

void TdxInplaceEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!OwnsInput() && (Button == mbLeft || Button == mbRight || Button == mbMiddle) && CanFocus() && !Focused())
        SetFocus();
    inherited::MouseDown(Button, Shift, X, Y);
}
