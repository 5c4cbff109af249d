/*
 * Implements owner-drawn single-line edit controls. A base edit paints its own frame and text and
 * passes most input, window and input-method handling to Glue* helpers and an editing engine held
 * in FEngine. A numeric edit converts its text between number types and radixes. A button edit
 * paints its child button's face for each look mode. Spin edits pair an up-down control with
 * clamped 32-bit values. Process-wide state lives in one static record: a popup menu and six glyph
 * bitmaps that InitEditResources loads once (each Init calls it first), and a list of transparent
 * edits whose call-window hook repaints them when an overlapping control next to them, or their
 * owner, sizes or paints.
 */
#include "XPEdits2.h"

#include "Forms.h"
#include "Rt_Util.h"
#include "SysText.h"
#include "Themes.h"
#include "XPGraphics.h"
#include "XPUtils.h"

#include <imm.h>
#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Frame colour that Paint uses for enabled edits; disabled edits use their text colour instead.
constexpr TColor EditFrameColor = 0xB99D7F;

// The index of each name is its slot in TEditResources::Glyphs. InitEditResources loads them in
// this order and GetEditGlyph searches these names to find the slot.
const char* const GlyphNames[6] = {"XPCOMBOBUTTON", "XPCOMBO", "STDCOMBO", "XPELLIPSIS", "XPDIR", "XPFILENAME"};

struct TEditResources {
    // Created once by InitEditResources; a non-null menu is what makes later InitEditResources
    // calls return at once and what EditResourcesExist reports.
    TPopupMenu* Menu = nullptr;
    // MakeEditMenu writes this through a pointer. TCustomXPEdit::Destroy clears it when its edit
    // goes, so the shared menu is never left aimed at a freed edit.
    TCustomXPEdit* MenuEdit = nullptr;
    HBITMAP Glyphs[6] = {};
    // Heap list created on first need; the hook callback walks a copy of it rather than the list
    // itself.
    std::vector<TCustomXPEdit*>* Transparent = nullptr;
    // Thread-local WH_CALLWNDPROC hook, present only while at least one transparent edit is
    // registered (or until FreeEditResources).
    HHOOK Hook = nullptr;
};

// Function-local static, built on first call and shared by every edit and button in the program;
// InitEditResources and FreeEditResources fill and empty it.
TEditResources& Res()
{
    static TEditResources r;
    return r;
}

// The XP-colour and themed modes share the XP border widths, colours and combo glyph; only
// xlmClassic takes the other branch.
bool IsXPLook(TXPLookMode M) { return M == xlmXPColors || M == xlmThemed; }

// Runs for every message sent to a window on this thread. The next hook is called first, so the
// chain runs whatever happens below.
LRESULT CALLBACK TransparentEditHookProc(int Code, WPARAM WParam, LPARAM LParam)
{
    LRESULT result = CallNextHookEx(Res().Hook, Code, WParam, LParam);
    try {
        // Negative codes must only be passed on. Nothing is done when no list exists or while
        // RefreshingUnderEdit() reports a refresh in progress.
        if (Code < 0 || !Res().Transparent || RefreshingUnderEdit())
            return result;
        const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(LParam);
        // Only WM_SIZE, WM_PAINT and message numbers strictly between 0xBC00 and 0xBDF4 can dirty
        // an edit.
        if (!(m->message == WM_SIZE || m->message == WM_PAINT || (m->message > 0xBC00 && m->message < 0xBDF4)))
            return result;
        // Windows that belong to no framework control are ignored.
        TWinControl* control = FindControl(m->hwnd);
        if (!control)
            return result;
        RECT wr;
        if (!GetWindowRect(m->hwnd, &wr))
            return result;
        // A copy: a refresh may make or free windows.
        std::vector<TCustomXPEdit*> edits = *Res().Transparent;
        for (TCustomXPEdit* e : edits) {
            if (!e->HandleAllocated() || !e->Transparent())
                continue;
            // Two kinds of change count. The first is a non-edit control with the same Owner as
            // the edit, so edits never trigger each other this way. The second is the edit's Owner
            // itself. For example, a label on the same form triggers the edit, but a second XP
            // edit on that form does not.
            const bool neighbour = !control->InheritsFrom(TCustomXPEdit::StaticClass()) && control->Owner() == e->Owner();
            if (!neighbour && control != e->Owner())
                continue;
            RECT er, both;
            GetWindowRect(e->Handle(), &er);
            // Only edits whose screen rectangle overlaps the changed window are invalidated.
            // Invalidate also runs GlueInvalidate.
            if (IntersectRect(&both, &wr, &er))
                e->Invalidate();
        }
    } catch (...) {
    }
    return result;
}

// Adding an edit twice leaves one entry. The hook is installed when the first edit arrives, for
// the current thread only, with no module handle.
void AddTransparentEdit(TCustomXPEdit* E)
{
    auto& r = Res();
    if (!r.Transparent)
        r.Transparent = new std::vector<TCustomXPEdit*>();
    if (std::find(r.Transparent->begin(), r.Transparent->end(), E) != r.Transparent->end())
        return;
    r.Transparent->push_back(E);
    if (!r.Hook)
        r.Hook = SetWindowsHookExA(WH_CALLWNDPROC, TransparentEditHookProc, nullptr, GetCurrentThreadId());
}

// Unknown edits are ignored. Removing the last edit unhooks, but the empty list is kept for the
// next add.
void RemoveTransparentEdit(TCustomXPEdit* E)
{
    auto& r = Res();
    if (!r.Transparent)
        return;
    auto it = std::find(r.Transparent->begin(), r.Transparent->end(), E);
    if (it == r.Transparent->end())
        return;
    r.Transparent->erase(it);
    if (r.Transparent->empty() && r.Hook) {
        UnhookWindowsHookEx(r.Hook);
        r.Hook = nullptr;
    }
}

} // namespace

// ---- Shared resources ----------------------------------------------------------------------

void InitEditResources()
{
    // A second call is a no-op because Menu is already set.
    auto& r = Res();
    if (r.Menu)
        return;
    // The list may already exist, because AddTransparentEdit can run before any Init.
    if (!r.Transparent)
        r.Transparent = new std::vector<TCustomXPEdit*>();
    r.Menu = MakeEditMenu<TCustomXPEdit>(&r.MenuEdit);
    for (int i = 0; i < 6; ++i) {
        // A bitmap whose resource module is not found leaves a null slot; GetEditGlyph then
        // returns null for that name.
        HMODULE m = FindResourceModule(GlyphNames[i], MAKEINTRESOURCEA(2) /* RT_BITMAP */);
        r.Glyphs[i] = m ? LoadBitmapA(m, GlyphNames[i]) : nullptr;
    }
}

void FreeEditResources()
{
    // Resets every field to empty, so EditResourcesExist turns false and a later InitEditResources
    // rebuilds everything.
    auto& r = Res();
    for (HBITMAP& b : r.Glyphs) {
        if (b)
            DeleteObject(b);
        b = nullptr;
    }
    if (r.Menu)
        r.Menu->Free();
    r.Menu = nullptr;
    r.MenuEdit = nullptr;
    if (r.Hook)
        UnhookWindowsHookEx(r.Hook);
    r.Hook = nullptr;
    // The hook is removed above before the list it reads is deleted.
    delete r.Transparent;
    r.Transparent = nullptr;
}

bool EditResourcesExist() { return Res().Menu != nullptr; }
TPopupMenu* EditMenu() { return Res().Menu; }
TCustomXPEdit* EditMenuTarget() { return Res().MenuEdit; }

// lstrcmpA compares case-sensitively, so the name must match exactly. An unknown name, or a glyph
// that failed to load, yields null.
HBITMAP GetEditGlyph(const char* Name)
{
    for (int i = 0; i < 6; ++i)
        if (lstrcmpA(Name, GlyphNames[i]) == 0)
            return Res().Glyphs[i];
    return nullptr;
}

// Classic look takes "STDCOMBO"; both XP modes take "XPCOMBO".
HBITMAP GetComboGlyph() { return GetEditGlyph(IsXPLook(GetXPLookMode()) ? "XPCOMBO" : "STDCOMBO"); }
HBITMAP GetEllipsisGlyph() { return GetEditGlyph("XPELLIPSIS"); }
// Reports 0 before any list exists.
int TransparentEditCount() { return Res().Transparent ? static_cast<int>(Res().Transparent->size()) : 0; }
HHOOK TransparentEditHook() { return Res().Hook; }

// ---- TCustomXPEdit -------------------------------------------------------------------------

// The properties are in the base's table so the combo box, which publishes most of them, reads
// them from forms too.
PW_BEGIN_ABSTRACT_CLASS(TCustomXPEdit, TXPCustomControl)
    PW_PROPERTY(AutoSelect, AutoSelect, SetAutoSelect)
    PW_PROPERTY(AutoSize, EditAutoSize, SetAutoSize)
    PW_PROPERTY(BorderStyle, BorderStyle, SetBorderStyle)
    PW_PROPERTY(CharCase, CharCase, SetCharCase)
    PW_PROPERTY(HideSelection, HideSelection, SetHideSelection)
    PW_PROPERTY(HotTrack, HotTrack, SetHotTrack)
    PW_PROPERTY(MaxLength, MaxLength, SetMaxLength)
    PW_PROPERTY(NumberPrecision, NumberPrecision, SetNumberPrecision)
    PW_PROPERTY(NumberRadix, NumberRadix, SetNumberRadix)
    PW_PROPERTY(NumberType, NumberType, SetNumberType)
    PW_PROPERTY(OEMConvert, OEMConvert, SetOEMConvert)
    PW_PROPERTY(PasswordChar, PasswordChar, SetPasswordChar)
    PW_PROPERTY(ReadOnly, ReadOnly, SetReadOnly)
    PW_PROPERTY(Text, GetText, SetText)
    PW_PROPERTY(Transparent, Transparent, SetTransparent)
    PW_EVENT(OnChange)
PW_END_CLASS()

void TCustomXPEdit::Init(TComponent* AOwner)
{
    // Shared resources come first, so the menu and glyphs exist before anything in the inherited
    // Init can reach them.
    InitEditResources();
    inherited::Init(AOwner);
    // Default size is 121×21 and keeps the current position.
    SetBounds(Left(), Top(), 121, 21);
    TControlStyle cs = ControlStyle();
    cs.Include(csClickEvents);
    cs.Include(csDoubleClicks);
    // Not opaque: a transparent edit leaves its background to the parent.
    cs.Exclude(csOpaque);
    SetControlStyle(cs);
    SetParentColor(false);
    SetCursor(crDefault);
    SetTabStop(true);
    SetParentFont(true);
    FEditAutoSize = true;
    FAutoSelect = true;
    FHideSelection = true;
    FBorderStyle = bsSingle;
    FTransparent = true; // so that SetTransparent(false) runs its store
    SetTransparent(false);
    // Border widths follow the look mode in force at this moment.
    UpdateBorderWidths();
    // Clears undo history, so the defaults set above cannot be undone by the user.
    FEngine.ResetUndo();
}

void TCustomXPEdit::Destroy()
{
    // Unregistering may remove the shared hook if this was the last transparent edit.
    RemoveTransparentEdit(this);
    if (Res().MenuEdit == this)
        Res().MenuEdit = nullptr;
    FreeMeasureDC();
    inherited::Destroy();
}

void TCustomXPEdit::Loaded()
{
    inherited::Loaded();
    // Text streamed in from a form leaves no undo steps either.
    FEngine.ResetUndo();
}

void TCustomXPEdit::Dispatch(TMessage& Message)
{
    // These messages go straight to this class's handlers before the base dispatcher sees them.
    switch (Message.Msg) {
    case WM_GETTEXT: WMGetText(Message); return;
    case WM_GETTEXTLENGTH: WMGetTextLength(Message); return;
    case WM_SETTEXT: WMSetText(Message); return;
    case WM_IME_NOTIFY: WMImeNotify(Message); return;
    case WM_IME_COMPOSITION: WMImeComposition(Message); return;
    case CM_CTL3DCHANGED: CMCtl3DChanged(Message); return;
    default: inherited::Dispatch(Message); return;
    }
}

// XP looks use a 1-pixel frame plus 2 pixels of padding, 3 per side. Classic uses 0 plus 1,
// because its frame comes from the window style in CreateParams. GetEditRect, HitTestClient and
// Paint all add the two widths.
void TCustomXPEdit::UpdateBorderWidths()
{
    if (IsXPLook(GetXPLookMode())) {
        FOuterBorder = 1;
        FInnerBorder = 2;
    } else {
        FOuterBorder = 0;
        FInnerBorder = 1;
    }
}

// -- Text

std::string TCustomXPEdit::GetText() { return GlueGetTextA(); }
void TCustomXPEdit::SetText(const std::string& Value) { GlueSetTextA(Value); }

void TCustomXPEdit::Change()
{
    FEngine.Change();
}

void TCustomXPEdit::EditChange()
{
    // OnChange is held back while the component is loading from a form.
    if (ComponentState().Contains(csLoading))
        return;
    if (OnChange)
        OnChange(this);
}

void TCustomXPEdit::HandleChar(char& Key) { FEngine.HandleChar(Key); }

void TCustomXPEdit::WMGetText(TMessage& Message) { GlueGetText(Message); }
void TCustomXPEdit::WMGetTextLength(TMessage& Message) { GlueGetTextLength(Message); }
void TCustomXPEdit::WMSetText(TMessage& Message) { GlueSetText(Message); }

void TCustomXPEdit::CMTextChanged(TMessage& Message)
{
    inherited::CMTextChanged(Message);
    FEngine.TextChangedDefault();
}

// -- Properties

void TCustomXPEdit::SetAutoSize(bool Value) { GlueSetAutoSize(Value); }

void TCustomXPEdit::SetBorderStyle(TBorderStyle Value)
{
    // The border style feeds CreateParams, so an existing window has to be recreated to pick it
    // up.
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomXPEdit::SetCharCase(TEditCharCase Value)
{
    // An unchanged case does nothing, so no repaint happens.
    if (Value == FEngine.CharCase())
        return;
    FEngine.SetCharCase(Value);
    Invalidate();
}

void TCustomXPEdit::SetHideSelection(bool Value)
{
    FHideSelection = Value;
    Invalidate();
}

void TCustomXPEdit::SetHotTrack(bool Value) { GlueSetHotTrack(Value); }

void TCustomXPEdit::SetPasswordChar(int Value)
{
    // The int property value is cut down to one wide character for the engine.
    FEngine.SetPasswordChar(static_cast<wchar_t>(Value));
    Invalidate();
}

void TCustomXPEdit::SetReadOnly(bool Value)
{
    FEngine.SetReadOnly(Value);
    Invalidate();
}

void TCustomXPEdit::SetNumberType(TNumberTypeEx Value)
{
    // NumberTypeChanged runs only when the type really changes.
    if (Value == FEngine.NumberType())
        return;
    FEngine.SetNumberType(Value);
    NumberTypeChanged();
}

void TCustomXPEdit::SetTransparent(bool Value)
{
    // The early return is why Init first sets FTransparent to true. Without it,
    // SetTransparent(false) would return here and never unregister.
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    if (Value)
        AddTransparentEdit(this);
    else
        RemoveTransparentEdit(this);
    // WS_EX_TRANSPARENT is chosen in CreateParams, so a live window is rebuilt.
    if (HandleAllocated())
        RecreateWnd();
}

// -- Window

void TCustomXPEdit::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // Transparent edits get WS_EX_TRANSPARENT and draw no frame of their own.
    if (FTransparent)
        Params.ExStyle |= WS_EX_TRANSPARENT;
    // Only an opaque classic edit with a single border uses a native frame: a 3D client edge when
    // Ctl3D is set, otherwise a flat WS_BORDER. XP looks draw the frame in Paint instead.
    if (GetXPLookMode() == xlmClassic && FBorderStyle == bsSingle && !FTransparent) {
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
}

void TCustomXPEdit::CreateWnd()
{
    inherited::CreateWnd();
    GlueCreateWnd();
}

void TCustomXPEdit::DestroyWnd()
{
    GlueDestroyWnd();
    inherited::DestroyWnd();
}

void TCustomXPEdit::CMCtl3DChanged(TMessage&) { GlueCtl3DChanged(); }

void TCustomXPEdit::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    Invalidate();
}

void TCustomXPEdit::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    Canvas()->SetFont(Font());
    GlueFontChanged(GetXPLookMode() == xlmClassic);
}

void TCustomXPEdit::WMSize(TMessage& Message)
{
    inherited::WMSize(Message);
    GlueSize();
}

void TCustomXPEdit::WMEraseBkgnd(TMessage& Message)
{
    // At run time, a transparent double-buffered edit paints the parent's background into the
    // erase DC and reports the erase as done (Result 1). The base erase is skipped in that case.
    if (FTransparent && DoubleBuffered() && !ComponentState().Contains(csDesigning)) {
        DrawParentBackground(this, reinterpret_cast<HDC>(Message.WParam), nullptr);
        Message.Result = 1;
        return;
    }
    inherited::WMEraseBkgnd(Message);
}

void TCustomXPEdit::Invalidate()
{
    // The glue's own invalidation runs before the window is invalidated.
    GlueInvalidate();
    inherited::Invalidate();
}

// -- Measuring

int TCustomXPEdit::GetTextHeight() { return MeasuredTextHeight(); }

// Converts a client X to a position inside the text area. For example, in an XP look X=10 reaches
// the engine as 10-3=7.
int TCustomXPEdit::HitTestClient(int X) { return FEngine.HitTest(X - (FOuterBorder + FInnerBorder)); }

// Example: a 121×21 client in an XP look is shrunk by 3 to (3,3,118,18), then loses 2 more at the
// bottom, giving bottom 16. In classic it becomes (1,1,120,20).
void TCustomXPEdit::GetEditRect(TRect& Rect)
{
    Rect = ClientRect();
    const int b = FOuterBorder + FInnerBorder;
    InflateRect(&Rect, -b, -b);
    if (IsXPLook(GetXPLookMode()))
        Rect.bottom -= 2;
}

// The plain edit has no buttons, so an empty rectangle goes to Paint's clipping.
void TCustomXPEdit::GetButtonsRect(TRect& Rect) { Rect = TRect{0, 0, 0, 0}; }

int TCustomXPEdit::GetRequiredWidth() { return GlueRequiredWidth(); }

// -- Caret, selection, commands

void TCustomXPEdit::MoveCaretTo(int Index) { FEngine.DoMoveCaretTo(Index); }
void TCustomXPEdit::InsertText(const std::wstring& S) { FEngine.DoInsertText(S); }
void TCustomXPEdit::SelectAll() { FEngine.DoSelectAll(); }
void TCustomXPEdit::EndMouseSelect() { FEngine.SetMouseSelecting(false); }
void TCustomXPEdit::PasteFromClipboard() { FEngine.PasteClipboardText(); }

void TCustomXPEdit::Clear() { GlueClear(); }

void TCustomXPEdit::CreateEditCaret() { ShowEditCaret(); }
void TCustomXPEdit::DestroyEditCaret() { RemoveEditCaret(); }

TPopupMenu* TCustomXPEdit::GetPopupMenu()
{
    // An explicitly assigned popup menu takes precedence over the shared one.
    if (TPopupMenu* own = PopupMenu())
        return own;
    return GluePopupMenu(Res().Menu, Res().MenuEdit);
}

// -- Keys and mouse

void TCustomXPEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    inherited::KeyDown(Key, Shift);
    GlueKeyDown(Key, Shift);
}

void TCustomXPEdit::KeyPress(char& Key)
{
    inherited::KeyPress(Key);
    GlueKeyPress(Key);
}

void TCustomXPEdit::WMGetDlgCode(TMessage& Message)
{
    inherited::WMGetDlgCode(Message);
    GlueGetDlgCode(Message);
}

void TCustomXPEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    GlueMouseDown(Button, Shift, X, Y);
}

void TCustomXPEdit::MouseMove(TShiftState Shift, int X, int Y)
{
    inherited::MouseMove(Shift, X, Y);
    GlueMouseMove(X);
}

void TCustomXPEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Unlike the other mouse handlers, the glue runs before the inherited handler here.
    GlueMouseUp();
    inherited::MouseUp(Button, Shift, X, Y);
}

void TCustomXPEdit::WMCancelMode(TMessage& Message)
{
    inherited::WMCancelMode(Message);
    EndMouseSelect();
}

void TCustomXPEdit::DblClick()
{
    inherited::DblClick();
    GlueDblClick();
}

void TCustomXPEdit::WMSetFocus(TMessage& Message)
{
    inherited::WMSetFocus(Message);
    GlueSetFocus();
}

void TCustomXPEdit::WMKillFocus(TMessage& Message)
{
    // Glue runs before the base handles the focus loss. The repaint after it is needed because
    // Paint picks selection colours from focus and HideSelection.
    GlueKillFocusFirst();
    inherited::WMKillFocus(Message);
    Invalidate();
}

void TCustomXPEdit::CMEnter(TMessage& Message)
{
    GlueEnter();
    inherited::CMEnter(Message);
}

void TCustomXPEdit::WMSetCursor(TMessage& Message)
{
    // The cursor is left alone at design time.
    if (!ComponentState().Contains(csDesigning))
        UpdateCursor();
    inherited::WMSetCursor(Message);
}

void TCustomXPEdit::UpdateCursor() { GlueUpdateCursor(); }

void TCustomXPEdit::CMMouseEnter(TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    GlueMouseEnter();
}

void TCustomXPEdit::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    GlueMouseLeave();
}

void TCustomXPEdit::SetHotState(bool Hot) { GlueSetHotState(Hot); }

// -- Input method

void TCustomXPEdit::WMImeComposition(TMessage& Message) { GlueImeComposition(Message); }
void TCustomXPEdit::WMImeNotify(TMessage& Message) { GlueImeNotify(Message); }

// -- Painting

int TCustomXPEdit::GetThemeState()
{
    // Checked in priority order. A focused read-only edit reports ETS_READONLY, and a disabled one
    // reports ETS_DISABLED even when hovered.
    if (!Enabled())
        return ETS_DISABLED;
    if (ReadOnly())
        return ETS_READONLY;
    if (HandleAllocated() && GetFocus() == Handle())
        return ETS_FOCUSED;
    if (FMouseInControl)
        return ETS_HOT;
    return ETS_NORMAL;
}

// B is the background, T the text, F the frame, ST and SB the selection colours.
// GetThemedEditColors may override B and T after the defaults are chosen.
void TCustomXPEdit::Paint()
{
    const TXPLookMode look = GetXPLookMode();
    const bool xp = IsXPLook(look);
    const bool focused = HandleAllocated() && GetFocus() == Handle();
    TColor B, T, F, ST, SB;
    if (Enabled()) {
        B = (ReadOnly() && xp) ? XPDisabledColor : XPWindowColor;
        T = Font()->Color();
        GetThemedEditColors(true, ReadOnly(), B, T);
        F = EditFrameColor;
        // With HideSelection on and no focus, the selection is drawn in the normal colours, so it
        // cannot be seen.
        if (focused || !FHideSelection) {
            ST = XPSelectionTextColor;
            SB = XPSelectionColor;
        } else {
            ST = T;
            SB = B;
        }
    } else {
        B = xp ? XPDisabledColor : XPWindowColor;
        T = XPFrameColor;
        GetThemedEditColors(false, ReadOnly(), B, T);
        F = T;
        // Disabled edits show a visible selection by swapping background and text colours.
        if (focused || !FHideSelection) {
            ST = B;
            SB = T;
        } else {
            ST = T;
            SB = B;
        }
    }
    HDC dc = Canvas()->Handle();
    const TRect client = ClientRect();
    // Transparent edits paint nothing behind the text here; their background comes from the erase
    // step and the parent.
    if (!FTransparent) {
        // Themed: the parent's background first, then the theme's edit part, drawn under a clip
        // based on the buttons rectangle so the button area is treated separately.
        if (look == xlmThemed) {
            HRGN saved = nullptr;
            TRect buttons;
            GetButtonsRect(buttons);
            ThemeServices()->DrawParentBackground(Handle(), dc, &client);
            SaveAndClipRect(dc, buttons, saved, true);
            ThemeServices()->DrawBackground(L"EDIT", dc, EP_EDITTEXT, GetThemeState(), client);
            RestoreClipRegion(dc, saved);
        } else {
            TRect r = client;
            // Without a single border the outer rings take the background colour, so the frame
            // blends away.
            HBRUSH frame = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(FBorderStyle == bsSingle ? F : B)));
            HBRUSH back = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(B)));
            // FOuterBorder rings in the frame colour, then FInnerBorder rings in the background
            // colour, each ring one pixel further in.
            for (int i = 0; i < FOuterBorder; ++i) {
                FrameRect(dc, &r, frame);
                InflateRect(&r, -1, -1);
            }
            HRGN saved = nullptr;
            TRect buttons;
            GetButtonsRect(buttons);
            SaveAndClipRect(dc, buttons, saved, true);
            for (int i = 0; i < FInnerBorder; ++i) {
                FrameRect(dc, &r, back);
                InflateRect(&r, -1, -1);
            }
            // A 2-pixel band just above the bottom borders, the same band GetEditRect removes in
            // XP looks. Example: height 21 in XP gives rows 16 to 18, from x=1 to right-1.
            const int h = client.bottom;
            RECT strip{FOuterBorder, h - FOuterBorder - FInnerBorder - 2, client.right - FOuterBorder,
                       h - FOuterBorder - FInnerBorder};
            FillRect(dc, &strip, back);
            RestoreClipRegion(dc, saved);
            // Both brushes are freed after the clip region is restored.
            DeleteObject(frame);
            DeleteObject(back);
        }
    }
    TRect er;
    GetEditRect(er);
    DrawEditText(er, B, F, ST, SB, T);
}

void TCustomXPEdit::DrawEditText(const TRect& Rect, TColor BackColor, TColor, TColor SelTextColor,
                                 TColor SelBackColor, TColor TextColor)
{
    GlueDrawEditText(Canvas()->Handle(), Rect, BackColor, SelTextColor, SelBackColor, TextColor);
}

PW_BEGIN_CLASS(TXPEdit, TCustomXPEdit)
    PW_PROPERTY(NumberPrecision, NumberPrecision, SetNumberPrecision)
    PW_PROPERTY(NumberRadix, NumberRadix, SetNumberRadix)
    PW_PROPERTY(NumberType, NumberType, SetNumberType)
PW_END_CLASS()

namespace {

const char NumberDigits[] = "0123456789ABCDEF";

// Any radix other than binary, octal or hexadecimal counts as decimal.
unsigned RadixBase(TRadix Radix)
{
    switch (Radix) {
    case rdxBinary: return 2;
    case rdxOctal: return 8;
    case rdxHexadecimal: return 16;
    default: return 10;
    }
}

// Round half to even, as the class library's Round.
long double RoundEven(long double V)
{
    // Examples: 2.5 gives floor 2, rest .5 and an even floor, so 2. 3.5 gives 4. -2.5 has floor
    // -3, which is odd, so -2.
    const long double down = std::floor(V);
    const long double rest = V - down;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(down, 2.0L) != 0))
        return down + 1;
    return down;
}

} // namespace

// Parses Text by type; every failing case gives 0 rather than an error.
long double TXPEdit::NumberOfText(const std::string& Text, TNumberTypeEx Type, TRadix Radix)
{
    switch (Type) {
    case ntUnsignedInt: {
        const unsigned base = RadixBase(Radix);
        // Unsigned arithmetic: a text too long for 64 bits wraps instead of overflowing.
        uint64_t v = 0;
        for (char c : Text) {
            // Lowercase letters are upcased, so "ff" in hex reads as 255.
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            unsigned digit = 0;
            // Only the first `base` digits are searched. A character not found there, such as 'G'
            // in hex, '2' in binary, a space or a sign, counts as digit 0 but still shifts the
            // value: "1G" in hex reads as 16. Empty text reads as 0.
            for (unsigned d = 0; d < base; ++d)
                if (NumberDigits[d] == c)
                    digit = d;
            v = v * base + digit;
        }
        return static_cast<long double>(v);
    }
    case ntSignedInt: {
        // Radix is ignored here. After trimming, only an optional sign followed by at least one
        // decimal digit is accepted, so "+", "" and "1.5" all give 0. A value too big for 64 bits
        // also gives 0 through TryStrToInt64.
        const std::string s = Trim(Text);
        size_t i = 0;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (i == s.size() || s.find_first_not_of("0123456789", i) != std::string::npos)
            return 0;
        int64_t v = 0;
        return TryStrToInt64(s, v) ? static_cast<long double>(v) : 0;
    }
    case ntFloat: {
        long double v = 0;
        // The decimal separator in force at the call is used; ReadNumber sets it to '.'.
        return TryStrToFloat(Text, v) ? v : 0;
    }
    default:
        return 0;
    }
}

std::string TXPEdit::TextOfNumber(long double Value, TNumberTypeEx Type, TRadix Radix, int Precision)
{
    switch (Type) {
    case ntUnsignedInt: {
        // NaN becomes 0 and fractions round half to even. Negatives clamp to 0 and values of
        // 2^64-1 or more to UINT64_MAX before conversion.
        const long double r = std::isnan(Value) ? 0 : RoundEven(Value);
        uint64_t v;
        if (r <= 0)
            v = 0;
        else if (r >= 18446744073709551615.0L)
            v = UINT64_MAX;
        else
            v = static_cast<uint64_t>(r);
        const unsigned base = RadixBase(Radix);
        std::string text;
        // Digits are produced least significant first and inserted at the front. The do-while
        // makes 0 print as "0". Example: 10.5 rounds to 10, which is "1010" in binary.
        do {
            text.insert(text.begin(), NumberDigits[v % base]);
            v /= base;
        } while (v != 0);
        return text;
    }
    case ntSignedInt: {
        const long double r = std::isnan(Value) ? 0 : RoundEven(Value);
        // Out-of-range values clamp to the int64 limits instead of converting.
        if (r >= 9223372036854775807.0L)
            return IntToStr(INT64_MAX);
        if (r <= -9223372036854775808.0L)
            return IntToStr(INT64_MIN);
        return IntToStr(static_cast<int64_t>(r));
    }
    case ntFloat:
        return FloatToFixed(Value, Precision);
    default:
        return std::string();
    }
}

long double TXPEdit::ReadNumber()
{
    // The scope holds '.' as the decimal separator for the duration of the call, so the stored
    // text does not follow the locale.
    TDecimalSeparatorScope point('.');
    return NumberOfText(GetText(), NumberType(), NumberRadix());
}

void TXPEdit::WriteNumber(long double Value)
{
    // With no number type the text is left untouched.
    if (NumberType() == ntNone)
        return;
    TDecimalSeparatorScope point('.');
    SetText(TextOfNumber(Value, NumberType(), NumberRadix(), NumberPrecision()));
}

bool TXPEdit::StoringOnly()
{
    // While a form is streaming in, the number setters only store the value, so the order in which
    // properties load cannot rewrite the text.
    return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading);
}

void TXPEdit::SetNumberType(TNumberTypeEx Value)
{
    if (Value == NumberType())
        return;
    if (StoringOnly()) {
        FEngine.SetNumberType(Value);
        return;
    }
    // The current text is read in the old format before the switch. Signed and float types force
    // decimal. Example: unsigned hex "FF" changed to signed reads 255 and writes "255".
    const long double v = ReadNumber();
    FEngine.SetNumberType(Value);
    if (Value == ntSignedInt || Value == ntFloat)
        FEngine.SetNumberRadix(rdxDecimal);
    WriteNumber(v);
    NumberTypeChanged();
}

void TXPEdit::SetNumberRadix(TRadix Value)
{
    if (StoringOnly()) {
        FEngine.SetNumberRadix(Value);
        return;
    }
    const long double v = ReadNumber();
    FEngine.SetNumberRadix(Value);
    // A non-decimal radix forces a signed or float edit to unsigned. Example: float "3.7" switched
    // to binary reads 3.7 and writes RoundEven(3.7)=4 as "100". The text is rewritten even when
    // the radix is unchanged.
    const bool typeChanges = Value != rdxDecimal && NumberType() != ntNone && NumberType() != ntUnsignedInt;
    if (typeChanges)
        FEngine.SetNumberType(ntUnsignedInt);
    WriteNumber(v);
    if (typeChanges)
        NumberTypeChanged();
}

void TXPEdit::SetNumberPrecision(int Value)
{
    // Clamped to 0..15: 20 becomes 15 and -3 becomes 0.
    const uint8_t precision = static_cast<uint8_t>(Value < 0 ? 0 : Value > 15 ? 15 : Value);
    if (StoringOnly()) {
        FEngine.SetNumberPrecision(precision);
        return;
    }
    const long double v = ReadNumber();
    FEngine.SetNumberPrecision(precision);
    WriteNumber(v);
}

// ---- TXPEditButton -------------------------------------------------------------------------

PW_BEGIN_CLASS(TXPEditButton, TSpeedButton)
PW_END_CLASS()

void TXPEditButton::Init(TComponent* AOwner)
{
    InitEditResources();
    inherited::Init(AOwner);
    // Buttons are 19 pixels wide by default.
    SetWidth(19);
    FMouseInControl = false;
}

// States 1 to 4 (normal, hot, down, disabled) pick the skin row and index the theme state table in
// DrawButtonFace.
int TXPEditButton::GetButtonDrawState() const
{
    if (!Enabled())
        return 4;
    if (FState == bsDown)
        return 3;
    if (FMouseInControl)
        return 2;
    return 1;
}

void TXPEditButton::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_LBUTTONDOWN) {
        inherited::Dispatch(Message);
        // After the base press handling, a click on the button moves focus to its parent edit if
        // that edit can take it.
        if (auto* edit = dynamic_cast<TCustomXPEdit*>(Parent())) {
            if (edit->CanFocus() && !edit->Focused())
                edit->SetFocus();
        }
        Invalidate();
        return;
    }
    inherited::Dispatch(Message);
}

void TXPEditButton::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    // FState is kept in step with Enabled so the draw state reads it correctly.
    FState = Enabled() ? bsUp : bsDisabled;
    Invalidate();
}

void TXPEditButton::CMMouseEnter(TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    FMouseInControl = true;
    Invalidate();
}

void TXPEditButton::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    FMouseInControl = false;
    Invalidate();
}

void TXPEditButton::Paint()
{
    // The face is drawn only when the parent is a button edit; otherwise nothing is painted.
    if (auto* edit = dynamic_cast<TXPCustomButtonEdit*>(Parent()))
        edit->DrawButtonFace(this);
}

// ---- TXPCustomButtonEdit -------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPCustomButtonEdit, TCustomXPEdit)
    PW_PROPERTY(ShowButton, ShowButton, SetShowButton)
    PW_EVENT(OnButtonClick)
PW_END_CLASS()

void TXPCustomButtonEdit::Init(TComponent* AOwner)
{
    // Set before the inherited Init runs.
    FShowButton = true;
    inherited::Init(AOwner);
    SetWidth(145);
    // The button is a right-aligned child of this edit, and its clicks go to ButtonClick.
    FButton = TXPEditButton::Create(this);
    FButton->SetAlign(alRight);
    FButton->SetParent(this);
    FButton->SetVisible(true);
    FButton->OnClick = TNotifyEvent(this, &TXPCustomButtonEdit::ButtonClick);
}

void TXPCustomButtonEdit::ButtonClick(TObject*)
{
    // An assigned OnButtonClick replaces ButtonAction; it does not run in addition to it.
    if (OnButtonClick)
        OnButtonClick(this);
    else
        ButtonAction();
}

void TXPCustomButtonEdit::AdjustClientRect(TRect& Rect)
{
    inherited::AdjustClientRect(Rect);
    // Aligned children sit inside the outer frame. For example, in an XP look the button is inset
    // by 1 pixel.
    InflateRect(&Rect, -FOuterBorder, -FOuterBorder);
}

void TXPCustomButtonEdit::GetEditRect(TRect& Rect)
{
    inherited::GetEditRect(Rect);
    // One pixel left of the button when it stands at the right edge.
    if (FShowButton && FButton)
        Rect.right -= FButton->Width() - FInnerBorder + 1;
}

void TXPCustomButtonEdit::GetButtonsRect(TRect& Rect)
{
    // Paint's clipping uses the button's bounds only while the button is shown.
    if (FShowButton && FButton)
        Rect = FButton->BoundsRect();
    else
        Rect = TRect{0, 0, 0, 0};
}

int TXPCustomButtonEdit::GetRequiredWidth()
{
    int w = inherited::GetRequiredWidth();
    // The button's width is added only while it is visible.
    if (FButton && FButton->Visible())
        w += FButton->Width();
    return w;
}

void TXPCustomButtonEdit::SetShowButton(bool Value)
{
    if (Value == FShowButton)
        return;
    FShowButton = Value;
    UpdateButtons();
    Invalidate();
}

void TXPCustomButtonEdit::SetTransparent(bool Value)
{
    const bool changed = Value != FTransparent;
    inherited::SetTransparent(Value);
    // Button visibility depends on FTransparent, so it is recomputed once a window exists.
    if (changed && HandleAllocated())
        UpdateButtons();
}

bool TXPCustomButtonEdit::IsButtonVisible(TXPEditButton* Button, bool Show)
{
    const bool focused = HandleAllocated() && GetFocus() == Handle();
    // Opaque edits always show the button when ShowButton is set. Transparent ones show it only at
    // design time, while focused, or while the mouse is over the edit or the button.
    const bool visible = Show && (!FTransparent || ComponentState().Contains(csDesigning) || focused ||
                                  FMouseInControl || (Button && Button->ButtonMouseInControl()));
    if (Button) {
        // csNoDesignVisible is kept opposite to the visibility just worked out.
        TControlStyle cs = Button->ControlStyle();
        if (visible)
            cs.Exclude(csNoDesignVisible);
        else
            cs.Include(csNoDesignVisible);
        Button->SetControlStyle(cs);
    }
    return visible;
}

void TXPCustomButtonEdit::UpdateButtons()
{
    if (FButton)
        FButton->SetVisible(IsButtonVisible(FButton, FShowButton));
}

void TXPCustomButtonEdit::ClickButton()
{
    if (FShowButton && FButton)
        FButton->Click();
}

void TXPCustomButtonEdit::Dispatch(TMessage& Message) { inherited::Dispatch(Message); }

void TXPCustomButtonEdit::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    if (FButton)
        FButton->SetEnabled(Enabled());
}

void TXPCustomButtonEdit::CMMouseEnter(TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    UpdateButtons();
    Invalidate();
}

void TXPCustomButtonEdit::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    UpdateButtons();
    Invalidate();
}

void TXPCustomButtonEdit::CMWantSpecialKey(TMessage& Message)
{
    // Ctrl+Enter is claimed as a special key so that KeyDown receives it.
    if (Message.WParam == VK_RETURN && GetKeyState(VK_CONTROL) < 0)
        Message.Result = 1;
    else
        inherited::CMWantSpecialKey(Message);
}

void TXPCustomButtonEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    inherited::KeyDown(Key, Shift);
    // Only Ctrl with no other modifier clicks the button. Key is zeroed so nothing further handles
    // the Enter.
    if (Key == VK_RETURN && Shift == TShiftState{ssCtrl}) {
        ClickButton();
        Key = 0;
    }
}

void TXPCustomButtonEdit::Paint()
{
    // Transparent edits only refresh button visibility, which depends on focus and hover.
    if (FTransparent)
        UpdateButtons();
    else if (FShowButton && FButton && FButton->Visible()) {
        HDC dc = Canvas()->Handle();
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Enabled() ? XPWindowColor : XPDisabledColor)));
        // Fills FInnerBorder one-pixel columns just left of the button. Example: button Left 126
        // with FInnerBorder 2 fills columns 125 and 124.
        for (int i = 1; i <= FInnerBorder; ++i) {
            RECT line{FButton->Left() - i, FOuterBorder, FButton->Left() - i + 1, ClientHeight() - FOuterBorder};
            FillRect(dc, &line, b);
        }
        DeleteObject(b);
    }
    inherited::Paint();
}

void TXPCustomButtonEdit::DrawButtonFace(TXPEditButton* Button)
{
    TCanvas* canvas = Button->Canvas();
    HDC dc = canvas->Handle();
    TRect R = Button->ClientRect();
    const int s = Button->GetButtonDrawState();
    switch (GetXPLookMode()) {
    case xlmClassic: {
        // DFCS_ADJUSTRECT shrinks R to the face interior, so the glyph is later centred inside the
        // frame.
        UINT st = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (!Button->Enabled())
            st |= DFCS_INACTIVE;
        if (Button->ButtonMouseInControl())
            st |= DFCS_HOT;
        if (s == 3)
            st |= DFCS_PUSHED;
        DrawFrameControl(dc, &R, DFC_BUTTON, st);
        break;
    }
    case xlmXPColors:
        if (HBITMAP skin = GetEditGlyph("XPCOMBOBUTTON"))
            DrawSkinBitmap(R, TRect{3, 3, 12, 13}, TRect{0, 16 * (s - 1), 15, 16 * s}, dc, skin, false);
        break;
    case xlmThemed: {
        const int w = R.right - R.left, h = R.bottom - R.top;
        HDC mem = CreateCompatibleDC(dc);
        // The bitmap is at least 1×1, so a zero-sized button still gets a valid bitmap.
        HBITMAP bmp = CreateCompatibleBitmap(dc, std::max(w, 1), std::max(h, 1));
        HGDIOBJ old = SelectObject(mem, bmp);
        // The edit's background under the button, then the drop-down element without its arrow.
        TRect inEdit{Button->Left(), Button->Top(), Button->Left() + w, Button->Top() + h};
        // Shifting the origin by the button's position puts the part of the background under the
        // button at (0,0) in the memory bitmap.
        SetViewportOrgEx(mem, -Button->Left(), -Button->Top(), nullptr);
        if (HandleAllocated())
            ThemeServices()->DrawParentBackground(Handle(), mem, &inEdit);
        SetViewportOrgEx(mem, 0, 0, nullptr);
        // Indexed by the draw state 1 to 4; slot 0 only pads the table.
        const int states[5] = {0, CBXS_NORMAL, CBXS_HOT, CBXS_PRESSED, CBXS_DISABLED};
        ThemeServices()->DrawBackground(L"COMBOBOX", mem, CP_DROPDOWNBUTTON, states[s], R);
        TRect inner = R;
        InflateRect(&inner, -2, -2);
        // Clears the theme's own arrow inside a 2-pixel inset before the bitmap is copied onto the
        // button, so the button's glyph drawn afterwards is the only mark on the face.
        EraseGlyph(mem, inner);
        BitBlt(dc, R.left, R.top, w, h, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        break;
    }
    }
    DrawButtonGlyph(Button, R);
}

void TXPCustomButtonEdit::DrawButtonGlyph(TXPEditButton* Button, const TRect& R)
{
    // A null glyph from GetButtonGlyph means no glyph is drawn.
    HBITMAP glyph = GetButtonGlyph(Button);
    if (!glyph)
        return;
    BITMAP info{};
    if (!GetObjectA(glyph, sizeof info, &info))
        return;
    // The bitmap holds the enabled image in its left half and the disabled image in its right.
    // Example: a 16×8 glyph in R (0,0,15,17) gives w=8, x=3, y=4.
    const int w = info.bmWidth / 2, h = info.bmHeight;
    int x = (R.left + R.right - w) / 2, y = (R.top + R.bottom - h) / 2;
    // Only a pressed classic button shifts the glyph by one pixel down and right.
    if (GetXPLookMode() == xlmClassic && Button->GetButtonDrawState() == 3) {
        ++x;
        ++y;
    }
    HDC dc = Button->Canvas()->Handle();
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, glyph);
    // The bottom-left pixel of the glyph is the colour left transparent.
    const COLORREF key = GetPixel(mem, 0, h - 1);
    TransparentBlit(dc, x, y, w, h, mem, Enabled() ? 0 : w, 0, static_cast<TColor>(key));
    SelectObject(mem, old);
    DeleteDC(mem);
}

bool TXPCustomButtonEdit::SimilarColours(TColor A, TColor B)
{
    // A grey has no hue of its own: it starts at 0 rather than at whatever was there before.
    uint8_t ha = 0, sa, la, hb = 0, sb, lb;
    RGBToHSL(A, ha, sa, la);
    RGBToHSL(B, hb, sb, lb);
    // Four tests in order: two near-greys within 30 of lightness, two near-blacks, two
    // near-whites, then hue within 30, saturation within 40 and lightness within 30. Bytes are
    // promoted to int before subtracting, so the differences do not wrap. Example: (100,50,120)
    // and (125,80,140) differ by 25, 30 and 20, so they count as similar.
    if (sa < 8 && sb < 8 && std::abs(la - lb) <= 30)
        return true;
    if (la < 8 && lb < 8)
        return true;
    if (la > 240 && lb > 240)
        return true;
    return std::abs(ha - hb) <= 30 && std::abs(sa - sb) <= 40 && std::abs(la - lb) <= 30;
}

void TXPCustomButtonEdit::EraseGlyph(HDC DC, const TRect& Rect)
{
    TCanvas* canvas = TCanvas::Create();
    // The canvas only borrows the DC; its handle is detached before Free so the DC stays usable.
    canvas->SetHandle(DC);
    for (int y = Rect.top; y < Rect.bottom; ++y) {
        int x = Rect.left;
        // Each row is read from left to right. The colour at x is taken as the face, pixels like
        // it are skipped, and the run of unlike pixels that follows is replaced by a gradient
        // between its two neighbours. Example: a row F,F,A,A,F replaces x 2 to 3 with a gradient
        // from pixel 1 to pixel 4.
        while (x < Rect.right - 1) {
            const TColor scan = static_cast<TColor>(GetPixel(DC, x, y));
            int start = x + 1;
            while (start < Rect.right && SimilarColours(static_cast<TColor>(GetPixel(DC, start, y)), scan))
                ++start;
            if (start >= Rect.right)
                break;
            // The run takes every pixel unlike the face: the edge pixels of a smoothed arrow are
            // unlike its core too, and a run ending there would leave the core as the new face.
            int end = start + 1;
            while (end < Rect.right && !SimilarColours(static_cast<TColor>(GetPixel(DC, end, y)), scan))
                ++end;
            if (end >= Rect.right)
                break; // a run reaching the edge stays
            const TColor before = static_cast<TColor>(GetPixel(DC, start - 1, y));
            const TColor after = static_cast<TColor>(GetPixel(DC, end, y));
            DrawGradientRect(canvas, TRect{start, y, end, y + 1}, before, after, true);
            // Scanning resumes at the first pixel after the run, which becomes the next face
            // colour.
            x = end;
        }
    }
    canvas->SetHandle(nullptr);
    canvas->Free();
}

// ---- Registration --------------------------------------------------------------------------


// ---- The spin edit -------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TBaseXPSpinEdit, TCustomXPEdit)
    PW_PROPERTY(EditorEnabled, EditorEnabled, SetEditorEnabled)
PW_END_CLASS()

void TBaseXPSpinEdit::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    TControlStyle cs = ControlStyle();
    // Without csSetCaption, the component's name is not copied into the text at design time.
    cs.Exclude(csSetCaption);
    SetControlStyle(cs);
    FEditorEnabled = true;
    // A vertical up-down, 19 pixels wide, aligned to the right edge.
    FButton = TXPUpDown::Create(this);
    FButton->SetKind(udkVertical);
    FButton->SetWidth(19);
    FButton->SetAlign(alRight);
    FButton->SetParent(this);
    FButton->SetVisible(true);
    // New spin edits start with the text "0".
    SetText("0");
}

bool TBaseXPSpinEdit::IsValidChar(char Key)
{
    const unsigned char c = static_cast<unsigned char>(Key);
    // With the editor disabled, only control characters other than backspace (8) and Enter (13)
    // pass, for example Ctrl+C (3).
    if (!FEditorEnabled)
        return c < 32 && c != 8 && c != 13;
    if (c < 32)
        return c != 13;
    // Enabled editors also refuse Enter but take signs, decimal digits and the current decimal
    // separator.
    return Key == '+' || Key == '-' || (Key >= '0' && Key <= '9') || Key == DecimalSeparator();
}

void TBaseXPSpinEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    if (Key == VK_UP) {
        // Up and down arrows step the up-down control, and the key still reaches the inherited
        // handler.
        FButton->StepUp();
    } else if (Key == VK_DOWN) {
        FButton->StepDown();
    } else if ((Key == VK_INSERT && Shift.Contains(ssShift)) || (Key == VK_DELETE && Shift.Contains(ssShift))) {
        // Shift+Insert pastes and Shift+Delete cuts: both follow the clipboard rule.
        if (!CanEditClipboard())
            Key = 0;
    } else if (Key == VK_DELETE && !FEditorEnabled) {
        // Zeroing Key stops Delete from editing when the editor is disabled; the inherited handler
        // still runs with 0.
        Key = 0;
    }
    inherited::KeyDown(Key, Shift);
}

void TBaseXPSpinEdit::KeyPress(char& Key)
{
    // Validity is checked first. With the editor disabled, Ctrl+V (22) is a control character and
    // passes it, so the clipboard check below still applies.
    if (!IsValidChar(Key)) {
        Key = 0;
        return;
    }
    // Ctrl+V and Ctrl+X are the keyboard's paste and cut.
    if ((Key == 22 || Key == 24) && !CanEditClipboard()) {
        Key = 0;
        return;
    }
    inherited::KeyPress(Key);
}

void TBaseXPSpinEdit::PasteFromClipboard()
{
    if (CanEditClipboard())
        inherited::PasteFromClipboard();
}

void TBaseXPSpinEdit::CutToClipboard()
{
    if (CanEditClipboard())
        inherited::CutToClipboard();
}

void TBaseXPSpinEdit::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    // Cut and paste messages go through the guarded methods instead of the default handling.
    case WM_CUT: CutToClipboard(); return;
    case WM_PASTE: PasteFromClipboard(); return;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); return;
    default: inherited::Dispatch(Message); return;
    }
}

void TBaseXPSpinEdit::WMMouseWheel(TMessage& Message)
{
    // The high word of WParam is the signed wheel delta. Each message steps once, whatever the
    // delta's size, and Result 1 marks the message as handled.
    const short delta = static_cast<short>(HIWORD(Message.WParam));
    if (delta > 0)
        FButton->StepUp();
    else if (delta < 0)
        FButton->StepDown();
    Message.Result = 1;
}

void TBaseXPSpinEdit::EditChange()
{
    // FValidating guards against reentry: ValidateValue may set the text, which raises another
    // change. The flag is reset on an exception before rethrowing.
    if (!FValidating && !ComponentState().Contains(csLoading)) {
        FValidating = true;
        try {
            ValidateValue();
        } catch (...) {
            FValidating = false;
            throw;
        }
        FValidating = false;
    }
    // OnChange still fires after validation.
    inherited::EditChange();
}

void TBaseXPSpinEdit::WMKillFocus(TMessage& Message)
{
    inherited::WMKillFocus(Message);
    // Validation runs after the base focus handling and before the button's visibility is updated,
    // since visibility depends on focus.
    ExitValidate();
    UpdateButtonVisibility();
}

void TBaseXPSpinEdit::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    if (FButton)
        FButton->SetEnabled(Enabled());
}

void TBaseXPSpinEdit::CMMouseEnter(TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    UpdateButtonVisibility();
    Invalidate();
}

void TBaseXPSpinEdit::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    UpdateButtonVisibility();
    Invalidate();
}

bool TBaseXPSpinEdit::ButtonWanted()
{
    // The same rule as the button edit uses: opaque edits always want the button, transparent ones
    // only on design, focus or hover.
    if (!FTransparent)
        return true;
    const bool focused = HandleAllocated() && GetFocus() == Handle();
    return ComponentState().Contains(csDesigning) || focused || FMouseInControl ||
           (FButton && FButton->MouseInControl());
}

void TBaseXPSpinEdit::UpdateButtonVisibility()
{
    // SetVisible runs only when the wanted state differs from the current one.
    if (FButton && FButton->Visible() != ButtonWanted())
        FButton->SetVisible(ButtonWanted());
}

void TBaseXPSpinEdit::SetTransparent(bool Value)
{
    const bool changed = Value != FTransparent;
    inherited::SetTransparent(Value);
    if (changed && HandleAllocated())
        UpdateButtonVisibility();
}

void TBaseXPSpinEdit::GetEditRect(TRect& Rect)
{
    inherited::GetEditRect(Rect);
    if (FButton && FButton->Visible())
        Rect.right = FButton->Left();
}

void TBaseXPSpinEdit::GetButtonsRect(TRect& Rect)
{
    // Returns the up-down's bounds whether or not it is visible.
    if (FButton)
        Rect = FButton->BoundsRect();
    else
        Rect = TRect{0, 0, 0, 0};
}

int TBaseXPSpinEdit::GetRequiredWidth()
{
    int w = inherited::GetRequiredWidth();
    if (FButton && FButton->Visible())
        w += FButton->Width();
    return w;
}

void TBaseXPSpinEdit::AdjustClientRect(TRect& Rect)
{
    inherited::AdjustClientRect(Rect);
    // Keeps the right-aligned up-down inside the outer frame.
    InflateRect(&Rect, -FOuterBorder, -FOuterBorder);
}

void TBaseXPSpinEdit::Paint()
{
    // Visibility is refreshed first so the check below sees the current state.
    UpdateButtonVisibility();
    if (!FTransparent && FButton && FButton->Visible()) {
        const bool xp = IsXPLook(GetXPLookMode());
        // The same background choice as TCustomXPEdit::Paint, then themed overrides.
        TColor back = Enabled() ? ((ReadOnly() && xp) ? XPDisabledColor : XPWindowColor)
                                : (xp ? XPDisabledColor : XPWindowColor);
        TColor text = Font()->Color();
        GetThemedEditColors(Enabled(), ReadOnly(), back, text);
        HDC dc = Canvas()->Handle();
        HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(ColorToRGB(back)));
        HGDIOBJ old = SelectObject(dc, pen);
        // Draws FInnerBorder vertical lines just left of the up-down in the background colour.
        // LineTo stops one pixel short of its end point.
        for (int i = 1; i <= FInnerBorder; ++i) {
            MoveToEx(dc, FButton->Left() - i, FOuterBorder, nullptr);
            LineTo(dc, FButton->Left() - i, ClientHeight() - FOuterBorder);
        }
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    inherited::Paint();
}

PW_BEGIN_ABSTRACT_CLASS(TCustomXPSpinEdit, TBaseXPSpinEdit)
PW_END_CLASS()

void TCustomXPSpinEdit::Init(TComponent* AOwner)
{
    // Limits of 0 and 0 mean no limits. They are set before the inherited Init, which already
    // writes the text "0".
    FMinValue = 0;
    FMaxValue = 0;
    FIncrement = 1;
    inherited::Init(AOwner);
}

int32_t TCustomXPSpinEdit::CheckValue(int64_t NewValue)
{
    // Example with MinValue 1 and MaxValue 10: 15 gives 10 and -3 gives 1. Without limits,
    // INT32_MAX+1 gives INT32_MAX.
    if (FMinValue == 0 && FMaxValue == 0) {
        // No limits: the 32-bit ends still hold (a step past one stops there).
        if (NewValue > INT32_MAX)
            return INT32_MAX;
        if (NewValue < INT32_MIN)
            return INT32_MIN;
        return static_cast<int32_t>(NewValue);
    }
    if (NewValue < FMinValue)
        return FMinValue;
    if (NewValue > FMaxValue)
        return FMaxValue;
    return static_cast<int32_t>(NewValue);
}

int32_t TCustomXPSpinEdit::GetValue()
{
    const std::string text = Trim(GetText());
    // Empty text, any character other than a leading sign or a decimal digit, or a number too big
    // for int all give FMinValue. Examples: " +42 " gives 42, while "4-2" and "0x10" give the
    // minimum.
    if (text.empty())
        return FMinValue;
    // Decimal only: "$10" or "0x10" are not what a user of a count field types.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (i == 0 && (c == '+' || c == '-'))))
            return FMinValue;
    }
    int value = 0;
    if (!TryStrToInt(text, value))
        return FMinValue;
    return value;
}

void TCustomXPSpinEdit::SetValue(int32_t NewValue)
{
    // The value is clamped before writing, and the text is written only when the new value differs
    // from the parsed one.
    if (NewValue != GetValue())
        SetText(std::to_string(CheckValue(NewValue)));
}

void TCustomXPSpinEdit::ValidateValue()
{
    // Example: with MaxValue 10 and text "15", CheckValue gives 10, which differs from 15, so the
    // text becomes "10".
    SetValue(CheckValue(GetValue()));
}

void TCustomXPSpinEdit::ExitValidate()
{
    ValidateValue();
    // Also normalises how the number is written: "+007" becomes "7", and text that does not parse
    // becomes the minimum.
    const std::string shown = std::to_string(GetValue());
    if (Trim(GetText()) != shown)
        SetText(shown);
}

void TCustomXPSpinEdit::Step(int64_t Delta)
{
    // The sum is taken in 64 bits, so stepping past INT32_MAX clamps instead of overflowing.
    // Example: INT32_MAX plus 1 with no limits stays INT32_MAX.
    const int32_t next = CheckValue(static_cast<int64_t>(GetValue()) + Delta);
    SetValue(next);
}

void TCustomXPSpinEdit::UpClick()
{
    Step(FIncrement);
}

void TCustomXPSpinEdit::DownClick()
{
    // The increment is widened before being negated.
    Step(-static_cast<int64_t>(FIncrement));
}

PW_BEGIN_CLASS(TXPSpinEdit, TCustomXPSpinEdit)
    PW_PROPERTY(Value, GetValue, SetValue)
    PW_PROPERTY(MinValue, MinValue, SetMinValue)
    PW_PROPERTY(MaxValue, MaxValue, SetMaxValue)
    PW_PROPERTY(Increment, Increment, SetIncrement)
PW_END_CLASS()

void RegisterXPEditClasses()
{
    // Each class is registered only if its name does not already resolve to the same metaclass, so
    // calling this again adds nothing new.
    const TMetaClass* classes[] = {&TXPEdit::StaticClass(), &TXPEditButton::StaticClass(), &TXPSpinEdit::StaticClass()};
    for (const TMetaClass* cls : classes)
        if (GetPersistentClass(cls->ClassName()) != cls)
            RegisterPersistentClass(*cls);
}
