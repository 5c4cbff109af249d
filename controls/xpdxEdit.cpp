#include "xpdxEdit.h"

#include "SysText.h"
#include "XPEdits2.h"
#include "XPUtils.h"

#include <algorithm>

namespace {

TPopupMenu* g_menu = nullptr;
TCustomXPDXEdit* g_menuEdit = nullptr;

void AddItem(const char* Caption, void (*Action)(TCustomXPDXEdit*))
{
    TMenuItem* item = TMenuItem::Create(nullptr);
    item->SetCaption(Caption);
    if (Action)
        item->OnClick = [Action](TObject*) {
            if (g_menuEdit)
                Action(g_menuEdit);
        };
    g_menu->Items()->Add(item);
}

TPopupMenu* MakeMenu()
{
    if (g_menu)
        return g_menu;
    g_menu = TPopupMenu::Create(nullptr);
    AddItem("&Undo", [](TCustomXPDXEdit* e) { e->Undo(); });
    AddItem("-", nullptr);
    AddItem("Cu&t", [](TCustomXPDXEdit* e) { e->CutToClipboard(); });
    AddItem("&Copy", [](TCustomXPDXEdit* e) { e->CopyToClipboard(); });
    AddItem("&Paste", [](TCustomXPDXEdit* e) { e->PasteFromClipboard(); });
    AddItem("&Delete", [](TCustomXPDXEdit* e) { e->ClearSelection(); });
    AddItem("-", nullptr);
    AddItem("Select &All", [](TCustomXPDXEdit* e) { e->SelectAll(); });
    return g_menu;
}

} // namespace

TPopupMenu* DXEditMenu()
{
    return g_menu;
}

void FreeDXEditMenu()
{
    if (g_menu)
        g_menu->Free();
    g_menu = nullptr;
    g_menuEdit = nullptr;
}

const TUnit UnitxpdxEdit = {"xpdxEdit", RegisterXPDXEditClasses, FreeDXEditMenu};

PW_BEGIN_CLASS(TCustomXPDXEdit, TdxInplaceEdit)
PW_END_CLASS()

PW_BEGIN_CLASS(TXPDXEdit, TCustomXPDXEdit)
PW_END_CLASS()

void RegisterXPDXEditClasses()
{
    RegisterPersistentClasses({&TXPDXEdit::StaticClass()});
}

void TCustomXPDXEdit::Init(TComponent* AOwner)
{
    // The edit's module-wide resources are the edit's (XPEdits2), made by the first edit of either kind.
    InitEditResources();
    // The base has no canvas: the edit's own comes first.
    FCanvas = TControlCanvas::Create();
    inherited::Init(AOwner);
    FCanvas->SetControl(this);
    SetBounds(Left(), Top(), 121, 21);
    TControlStyle cs = ControlStyle();
    cs.Include(csClickEvents);
    cs.Include(csDoubleClicks);
    cs.Exclude(csOpaque);
    SetControlStyle(cs);
    SetParentColor(false);
    SetTabStop(true);
    SetParentFont(true);
    FEngine.ResetUndo();
}

void TCustomXPDXEdit::Destroy()
{
    if (g_menuEdit == this)
        g_menuEdit = nullptr;
    FreeMeasureDC();
    if (FCanvas)
        FCanvas->Free();
    FCanvas = nullptr;
    inherited::Destroy();
}

void TCustomXPDXEdit::Loaded()
{
    inherited::Loaded();
    FEngine.ResetUndo();
    SetModified(false);
}

void TCustomXPDXEdit::Dispatch(TMessage& Message)
{
    // The text messages answer the edit's own text, not the window's caption.
    switch (Message.Msg) {
    case WM_GETTEXT: GlueGetText(Message); return;
    case WM_GETTEXTLENGTH: GlueGetTextLength(Message); return;
    case WM_SETTEXT: GlueSetText(Message); return;
    case WM_IME_NOTIFY: GlueImeNotify(Message); return;
    case WM_IME_COMPOSITION: GlueImeComposition(Message); return;
    case CM_CTL3DCHANGED:
        // The sunken edge is a window style.
        if (HandleAllocated())
            RecreateWnd();
        return;
    default: inherited::Dispatch(Message); return;
    }
}

// -- Text

std::string TCustomXPDXEdit::GetText() { return WideToAnsi(FEngine.GetTextW(), CP_ACP); }

void TCustomXPDXEdit::SetText(const std::string& Value)
{
    FEngine.SetTextW(AnsiToWide(Value, CP_ACP));
    FEngine.ResetUndo();
}

void TCustomXPDXEdit::InsertText(const std::wstring& S)
{
    // The engine's insertion: control characters become spaces, MaxLength cuts, the case is
    // applied. The number filter stays off: this edit has no number type.
    FEngine.DoInsertText(S);
}

void TCustomXPDXEdit::SetAutoSize(bool Value)
{
    if (Value == FEditAutoSize)
        return;
    FEditAutoSize = Value;
    if (Value)
        Perform(CM_FONTCHANGED);
}

void TCustomXPDXEdit::SetCharCase(TEditCharCase Value)
{
    FEngine.SetCharCase(Value);
}

void TCustomXPDXEdit::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomXPDXEdit::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    RecreateWnd();
}

void TCustomXPDXEdit::Change()
{
    FEngine.Change();
}

void TCustomXPDXEdit::EditChange()
{
    if (ComponentState().Contains(csLoading))
        return;
    SetModified(true);
    if (OnChange)
        OnChange(this);
    // The container of in-place editors learns of the change through the base's event too.
    inherited::Change();
}

void TCustomXPDXEdit::CMTextChanged(TMessage& Message)
{
    inherited::CMTextChanged(Message);
    FEngine.TextChangedDefault();
}

// -- Window

void TCustomXPDXEdit::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    if (FBorderStyle == bsSingle && !FTransparent) {
        Params.Style |= WS_BORDER;
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
    if (FTransparent)
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TCustomXPDXEdit::CreateWnd()
{
    inherited::CreateWnd();
    FEngine.SetCaretIndex(FEngine.CaretPos());
    FEngine.SetFirstVisible(FEngine.FirstVisible());
    FEngine.UpdateCaretPos();
    Perform(CM_FONTCHANGED);
}

void TCustomXPDXEdit::DestroyWnd()
{
    FCaretCreated = false;
    inherited::DestroyWnd();
}

void TCustomXPDXEdit::Invalidate()
{
    if (FTransparent && HandleAllocated() && Parent()) {
        // What lies under the edit is painted first, so the edit draws over a fresh background.
        RECT r{Left(), Top(), Left() + Width(), Top() + Height()};
        InvalidateRect(Parent()->Handle(), &r, TRUE);
    }
    inherited::Invalidate();
}

void TCustomXPDXEdit::WMEraseBkgnd(TMessage& Message)
{
    Message.Result = 1;
}

void TCustomXPDXEdit::WMGetDlgCode(TMessage& Message)
{
    inherited::WMGetDlgCode(Message);
    GlueGetDlgCode(Message);
}

void TCustomXPDXEdit::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    FCanvas->SetFont(Font());
    // Always the classic look's height: the window border counts.
    GlueFontChanged(true);
}

void TCustomXPDXEdit::WMSize(TMessage& Message)
{
    inherited::WMSize(Message);
    GlueSize();
}

void TCustomXPDXEdit::WMCancelMode(TMessage& Message)
{
    inherited::WMCancelMode(Message);
    EndMouseSelect();
}

void TCustomXPDXEdit::WMSetCursor(TMessage& Message)
{
    if (!ComponentState().Contains(csDesigning))
        UpdateCursor();
    inherited::WMSetCursor(Message);
}

void TCustomXPDXEdit::CMEnter(TMessage& Message)
{
    GlueEnter();
    inherited::CMEnter(Message);
}

void TCustomXPDXEdit::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    Invalidate();
}

int TCustomXPDXEdit::GetTextHeight() { return MeasuredTextHeight(); }

void TCustomXPDXEdit::GetEditRect(TRect& Rect)
{
    // The classic look: the frames come off, the two bottom pixels stay.
    Rect = ClientRect();
    const int b = FOuterBorder + FInnerBorder;
    InflateRect(&Rect, -b, -b);
}

int TCustomXPDXEdit::GetRequiredWidth()
{
    TRect buttons;
    GetButtonsRect(buttons);
    return FEngine.TextWidth(0, static_cast<int>(DisplayText().size())) + 2 * (FOuterBorder + FInnerBorder) +
           (buttons.right - buttons.left) + 2;
}

void TCustomXPDXEdit::MoveCaretTo(int Index) { FEngine.DoMoveCaretTo(Index); }
void TCustomXPDXEdit::EndMouseSelect() { FEngine.SetMouseSelecting(false); }
void TCustomXPDXEdit::PasteFromClipboard() { FEngine.PasteClipboardText(); }

void TCustomXPDXEdit::Clear()
{
    FEngine.Clear();
    if (HandleAllocated())
        FEngine.UpdateCaretPos();
}

void TCustomXPDXEdit::CreateEditCaret() { ShowEditCaret(); }
void TCustomXPDXEdit::DestroyEditCaret() { RemoveEditCaret(); }

void TCustomXPDXEdit::UpdateCursor() { GlueUpdateCursor(); }

int TCustomXPDXEdit::GetThemeState()
{
    return Enabled() ? 1 : 4;
}

TPopupMenu* TCustomXPDXEdit::GetPopupMenu()
{
    if (TPopupMenu* own = PopupMenu())
        return own;
    TPopupMenu* menu = MakeMenu();
    g_menuEdit = this;
    const bool sel = GetSelLength() > 0;
    TMenuItem* items = menu->Items();
    items->Items(0)->SetEnabled(CanUndo());
    items->Items(2)->SetEnabled(sel);
    items->Items(3)->SetEnabled(sel);
    items->Items(4)->SetEnabled(IsClipboardFormatAvailable(CF_TEXT) != 0);
    items->Items(5)->SetEnabled(sel);
    items->Items(7)->SetEnabled(GetSelLength() != static_cast<int>(DisplayText().size()));
    return menu;
}

// -- Keys and mouse

void TCustomXPDXEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    inherited::KeyDown(Key, Shift);
    GlueKeyDown(Key, Shift);
}

void TCustomXPDXEdit::KeyPress(char& Key)
{
    inherited::KeyPress(Key);
    // A character the base consumed is gone: it must not count against a pending input-method
    // result.
    if (Key == 0)
        return;
    GlueKeyPress(Key);
}

void TCustomXPDXEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    GlueMouseDown(Button, Shift, X, Y);
}

void TCustomXPDXEdit::MouseMove(TShiftState Shift, int X, int Y)
{
    inherited::MouseMove(Shift, X, Y);
    GlueMouseMove(X);
}

void TCustomXPDXEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    GlueMouseUp();
    inherited::MouseUp(Button, Shift, X, Y);
}

void TCustomXPDXEdit::DblClick()
{
    inherited::DblClick();
    GlueDblClick();
}

void TCustomXPDXEdit::WMSetFocus(TMessage& Message)
{
    inherited::WMSetFocus(Message);
    GlueSetFocus();
}

void TCustomXPDXEdit::WMKillFocus(TMessage& Message)
{
    GlueKillFocusFirst();
    inherited::WMKillFocus(Message);
    Invalidate();
}

// -- Painting

void TCustomXPDXEdit::PaintWindow(HDC DC)
{
    FCanvas->Lock();
    FCanvas->SetHandle(DC);
    try {
        FCanvas->UpdateTextFlags();
        PaintEdit();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        FCanvas->Unlock();
        throw;
    }
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
    inherited::PaintWindow(DC);
}

void TCustomXPDXEdit::PaintEdit()
{
    // Always the classic look's colours and frame, whatever look the library has.
    const bool focused = HandleAllocated() && GetFocus() == Handle();
    TColor B, T, F, ST, SB;
    if (Enabled()) {
        B = clWindow;
        T = Font()->Color();
        F = clWindowFrame;
        ST = focused || !FHideSelection ? clHighlightText : T;
        SB = focused || !FHideSelection ? clHighlight : B;
    } else {
        // The classic look's disabled edit: the window colour with shadow-coloured text.
        B = clWindow;
        T = clBtnShadow;
        F = T;
        ST = focused || !FHideSelection ? B : T;
        SB = focused || !FHideSelection ? T : B;
    }
    HDC dc = FCanvas->Handle();
    const TRect client = ClientRect();
    if (!FTransparent) {
        TRect r = client;
        HBRUSH back = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(B)));
        for (int i = 0; i < FInnerBorder; ++i) {
            FrameRect(dc, &r, back);
            InflateRect(&r, -1, -1);
        }
        DeleteObject(back);
    }
    TRect er;
    GetEditRect(er);
    DrawEditText(er, B, F, ST, SB, T);
}

void TCustomXPDXEdit::DrawEditText(const TRect& Rect, TColor BackColor, TColor, TColor SelTextColor,
                                   TColor SelBackColor, TColor TextColor)
{
    HDC dc = FCanvas->Handle();
    const std::wstring& text = DisplayText();
    const int L = static_cast<int>(text.size());
    const int V = std::min(FEngine.FirstVisible(), L);
    const int C = std::min(V + FEngine.VisibleCount() + 1, L);
    HGDIOBJ oldFont = SelectObject(dc, Font()->Handle());
    const int oldMode = SetBkMode(dc, FTransparent ? TRANSPARENT : OPAQUE);
    int x = Rect.left;
    auto segment = [&](int From, int To, TColor Back, TColor Fore) {
        if (To <= From)
            return;
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Fore)));
        SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(Back)));
        const int w = FEngine.TextWidth(From, To - From);
        RECT seg{x, Rect.top, std::min(x + w, static_cast<int>(Rect.right)), Rect.bottom};
        ExtTextOutW(dc, x, Rect.top, ETO_CLIPPED | (FTransparent ? 0 : ETO_OPAQUE), &seg, text.data() + From,
                    static_cast<UINT>(To - From), nullptr);
        x = seg.right;
    };
    const int ss = GetSelStart(), se = ss + GetSelLength();
    if (GetSelLength() > 0 && ss < C && se > V) {
        segment(V, std::max(V, ss), BackColor, TextColor);
        segment(std::max(V, ss), std::min(se, C), SelBackColor, SelTextColor);
        segment(std::min(se, C), C, BackColor, TextColor);
    } else {
        segment(V, C, BackColor, TextColor);
    }
    if (x < Rect.right && !FTransparent) {
        SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(BackColor)));
        RECT rest{x, Rect.top, Rect.right, Rect.bottom};
        ExtTextOutW(dc, x, Rect.top, ETO_OPAQUE, &rest, nullptr, 0, nullptr);
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

bool TCustomXPDXEdit::DrawCellValue(TCanvas* Target, const TRect& Rect, bool Flag, const TdxCellViewData& ViewData)
{
    if (ViewData.Editing && Flag)
        return false;
    HDC dc = Target->Handle();
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(ViewData.BrushColor)));
    FillRect(dc, &Rect, brush);
    DeleteObject(brush);
    std::wstring text = CellValueText(ViewData);
    RECT r = CellTextRect(Rect, ViewData);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(ViewData.TextColor)));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, ViewData.FormatFlags);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    return true;
}
