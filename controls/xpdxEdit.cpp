/*
 * Implements an in-place editor whose text, caret, selection, undo and clipboard live in a
 * TXPEditEngine. Most of its window, key, mouse and focus messages go to the shared TXPEditGlue
 * helpers, either after or before the base's handling. One module-wide context menu (g_menu) is
 * made by the unit's start or by the first edit, and freed at the unit's end. Painting binds the
 * edit's own canvas to the paint DC, draws the inner border in the background colour and hands the
 * text to the glue with colours from the classic look.
 */
#include "xpdxEdit.h"

#include "SysText.h"
#include "XPEdits2.h"
#include "XPUtils.h"

#include <algorithm>

namespace {

// Shared by every edit. g_menuEdit is passed to the menu's maker and to GluePopupMenu, and is
// cleared when the edit it names is destroyed.
TPopupMenu* g_menu = nullptr;
TCustomXPDXEdit* g_menuEdit = nullptr;

// Start-up of the unit: the classes for the form reader, and the edit's menu.
void XPDXEditInitialization()
{
    RegisterXPDXEditClasses();
    InitDXEditMenu();
}

} // namespace

TPopupMenu* DXEditMenu()
{
    return g_menu;
}

void InitDXEditMenu()
{
    // Idempotent: both the unit's start and each edit's Init call it.
    if (!g_menu)
        g_menu = MakeEditMenu<TCustomXPDXEdit>(&g_menuEdit);
}

void FreeDXEditMenu()
{
    if (g_menu)
        g_menu->Free();
    // Both pointers are reset so that a later InitDXEditMenu builds a new menu.
    g_menu = nullptr;
    g_menuEdit = nullptr;
}

// The unit's start registers the classes and makes the menu; its end frees the menu.
const TUnit UnitxpdxEdit = {"xpdxEdit", XPDXEditInitialization, FreeDXEditMenu};

PW_BEGIN_CLASS(TCustomXPDXEdit, TdxInplaceEdit)
PW_END_CLASS()

PW_BEGIN_CLASS(TXPDXEdit, TCustomXPDXEdit)
PW_END_CLASS()

void RegisterXPDXEditClasses()
{
    // Only TXPDXEdit is registered for the form reader.
    RegisterPersistentClasses({&TXPDXEdit::StaticClass()});
}

void TCustomXPDXEdit::Init(TComponent* AOwner)
{
    // The edit's module-wide resources are the edit's (XPEdits2), made by the first edit of either kind.
    InitEditResources();
    InitDXEditMenu();
    // The base has no canvas: the edit's own comes first.
    FCanvas = TControlCanvas::Create();
    inherited::Init(AOwner);
    // Binds the canvas to this control, so it can later take the paint DC.
    FCanvas->SetControl(this);
    // Default size 121 by 21, keeping the current position.
    SetBounds(Left(), Top(), 121, 21);
    TControlStyle cs = ControlStyle();
    cs.Include(csClickEvents);
    cs.Include(csDoubleClicks);
    // Not opaque: the control does not promise to cover its whole area when it paints.
    cs.Exclude(csOpaque);
    SetControlStyle(cs);
    SetParentColor(false);
    SetTabStop(true);
    SetParentFont(true);
    // The starting text must not be undoable.
    FEngine.ResetUndo();
}

void TCustomXPDXEdit::Destroy()
{
    // The shared menu must not keep naming a destroyed edit.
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
    // EditChange ignores changes while loading. These two calls also make the loaded text neither
    // undoable nor marked as modified.
    FEngine.ResetUndo();
    SetModified(false);
}

void TCustomXPDXEdit::Dispatch(TMessage& Message)
{
    // The text messages answer the edit's own text, not the window's caption.
    switch (Message.Msg) {
    // Each case returns, so these messages never reach the base's Dispatch.
    case WM_GETTEXT: GlueGetText(Message); return;
    case WM_GETTEXTLENGTH: GlueGetTextLength(Message); return;
    case WM_SETTEXT: GlueSetText(Message); return;
    case WM_IME_NOTIFY: GlueImeNotify(Message); return;
    case WM_IME_COMPOSITION: GlueImeComposition(Message); return;
    case CM_CTL3DCHANGED: GlueCtl3DChanged(); return;
    default: inherited::Dispatch(Message); return;
    }
}

// -- Text

std::string TCustomXPDXEdit::GetText() { return GlueGetTextA(); }
void TCustomXPDXEdit::SetText(const std::string& Value) { GlueSetTextA(Value); }

void TCustomXPDXEdit::InsertText(const std::wstring& S)
{
    // The engine's insertion: control characters become spaces, MaxLength cuts, the case is
    // applied. The number filter stays off: this edit has no number type.
    FEngine.DoInsertText(S);
}

void TCustomXPDXEdit::SetAutoSize(bool Value) { GlueSetAutoSize(Value); }
void TCustomXPDXEdit::SetHotTrack(bool Value) { GlueSetHotTrack(Value); }

void TCustomXPDXEdit::SetCharCase(TEditCharCase Value)
{
    FEngine.SetCharCase(Value);
}

void TCustomXPDXEdit::SetBorderStyle(TBorderStyle Value)
{
    // Both values are window styles read in CreateParams, so a real change recreates the window;
    // an unchanged value returns early to avoid that.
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
    // The base's change is routed to the engine, and the engine reports back through EditChange.
    FEngine.Change();
}

void TCustomXPDXEdit::EditChange()
{
    // While loading, nothing is marked and no event fires.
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
    // Only a single, opaque border gets WS_BORDER; a transparent edit never has a frame. The
    // client edge is added only under Ctl3D.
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
    // The glue runs after the window exists when it is created, and before it is gone when it is
    // destroyed.
    GlueCreateWnd();
}

void TCustomXPDXEdit::DestroyWnd()
{
    GlueDestroyWnd();
    inherited::DestroyWnd();
}

void TCustomXPDXEdit::Invalidate()
{
    GlueInvalidate();
    inherited::Invalidate();
}

void TCustomXPDXEdit::WMEraseBkgnd(TMessage& Message)
{
    // Reports the background as erased, so the system does not erase it; PaintEdit draws the edit
    // itself.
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
    // The canvas follows the control's font before the glue measures with it.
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
    // Ends any drag selection, so it does not go on after the mouse capture is lost.
    EndMouseSelect();
}

void TCustomXPDXEdit::WMSetCursor(TMessage& Message)
{
    // In design mode the cursor is left to the base.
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

int TCustomXPDXEdit::GetRequiredWidth() { return GlueRequiredWidth(); }

void TCustomXPDXEdit::MoveCaretTo(int Index) { FEngine.DoMoveCaretTo(Index); }
void TCustomXPDXEdit::EndMouseSelect() { FEngine.SetMouseSelecting(false); }
void TCustomXPDXEdit::PasteFromClipboard() { FEngine.PasteClipboardText(); }

void TCustomXPDXEdit::Clear() { GlueClear(); }

void TCustomXPDXEdit::CreateEditCaret() { ShowEditCaret(); }
void TCustomXPDXEdit::DestroyEditCaret() { RemoveEditCaret(); }

void TCustomXPDXEdit::UpdateCursor() { GlueUpdateCursor(); }

int TCustomXPDXEdit::GetThemeState()
{
    return Enabled() ? 1 : 4;
}

TPopupMenu* TCustomXPDXEdit::GetPopupMenu()
{
    // An edit's own PopupMenu takes precedence over the shared one.
    if (TPopupMenu* own = PopupMenu())
        return own;
    return GluePopupMenu(g_menu, g_menuEdit);
}

void TCustomXPDXEdit::CMMouseEnter(TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    GlueMouseEnter();
}

void TCustomXPDXEdit::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    GlueMouseLeave();
}

void TCustomXPDXEdit::SetHotState(bool Hot) { GlueSetHotState(Hot); }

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
    // The glue ends its mouse handling before the base runs, unlike MouseDown.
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
    // Invalidate afterwards, because PaintEdit's selection colours depend on focus.
    GlueKillFocusFirst();
    inherited::WMKillFocus(Message);
    Invalidate();
}

// -- Painting

void TCustomXPDXEdit::PaintWindow(HDC DC)
{
    // The DC is detached and the canvas unlocked on both paths, so the canvas never holds the DC
    // after painting. An exception is rethrown.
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
        // When focused, or with HideSelection off, the selection uses the highlight colours;
        // otherwise it looks like plain text on the background.
        ST = focused || !FHideSelection ? clHighlightText : T;
        SB = focused || !FHideSelection ? clHighlight : B;
    } else {
        // The classic look's disabled edit: the window colour with shadow-coloured text.
        B = clWindow;
        T = clBtnShadow;
        F = T;
        // When disabled, a shown selection is inverted: background-coloured text on the shadow
        // colour.
        ST = focused || !FHideSelection ? B : T;
        SB = focused || !FHideSelection ? T : B;
    }
    HDC dc = FCanvas->Handle();
    const TRect client = ClientRect();
    if (!FTransparent) {
        TRect r = client;
        HBRUSH back = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(B)));
        // Draws FInnerBorder one-pixel rings in the background colour, each one pixel further in;
        // the default of 1 gives one ring.
        for (int i = 0; i < FInnerBorder; ++i) {
            FrameRect(dc, &r, back);
            InflateRect(&r, -1, -1);
        }
        DeleteObject(back);
    }
    TRect er;
    // GetEditRect insets every side by the outer plus inner border. With 0 and 1, a client of
    // (0,0,121,21) becomes (1,1,120,20).
    GetEditRect(er);
    DrawEditText(er, B, F, ST, SB, T);
}

void TCustomXPDXEdit::DrawEditText(const TRect& Rect, TColor BackColor, TColor, TColor SelTextColor,
                                   TColor SelBackColor, TColor TextColor)
{
    GlueDrawEditText(FCanvas->Handle(), Rect, BackColor, SelTextColor, SelBackColor, TextColor);
}

bool TCustomXPDXEdit::DrawCellValue(TCanvas* Target, const TRect& Rect, bool Flag, const TdxCellViewData& ViewData)
{
    // Returns false, drawing nothing, for a cell being edited when Flag is set. Otherwise it fills
    // the cell, draws the text and returns true.
    if (ViewData.Editing && Flag)
        return false;
    HDC dc = Target->Handle();
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(ViewData.BrushColor)));
    FillRect(dc, &Rect, brush);
    DeleteObject(brush);
    std::wstring text = CellValueText(ViewData);
    RECT r = CellTextRect(Rect, ViewData);
    // Transparent mode keeps the text from painting over the fill. The previous mode and colour
    // are restored so the target DC is left as it was found.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(ViewData.TextColor)));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, ViewData.FormatFlags);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    return true;
}
