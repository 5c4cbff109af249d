/*
 * Builds the control hierarchy of the class library on the system's windows: TControl for
 * window-less controls painted inside their parent, TWinControl for controls that own a window,
 * plus a device-context canvas and two painting bases. A window is bound to its control by a
 * per-module window property, which InitWndProc sets on the window's first message. From then on
 * each message runs through MainWndProc, WindowProc, WndProc and Dispatch, and ends in
 * DefaultHandler, which passes leftovers to the class's own window procedure. Mouse messages for
 * window-less children are routed by their parent window, using file-wide records of the control
 * under the pointer and of the one holding capture. Placement is split between SetBounds, which
 * changes one control, and AlignControl/AlignControls, which lay out a parent's children by
 * alignment and anchors and are deferred while a form is read or alignment is disabled.
 */
#include "Controls.h"

#include "Menus.h"
#include <windowsx.h>

#include "FormReader.h"
#include "Forms.h"
#include "SysText.h"
#include "Themes.h"

#include <algorithm>
#include <cstdio>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// The window-less control that asked for capture. The system capture then sits on its parent's
// window, and GetCaptureControl returns this control only while that parent still holds it.
TControl* g_captureControl = nullptr;
// The control currently under the mouse, as last set by TrackMouse. It is cleared when the mouse
// leaves, when the control is destroyed, or when its window gets WM_NCDESTROY.
TControl* g_mouseControl = nullptr;
// The control whose window CreateWnd is making right now. InitWndProc binds the first message of
// an unbound window to it and then clears it.
TWinControl* g_creationControl = nullptr;
// Class names registered by CreateWnd, each listed once, so ControlsUnitFinal can unregister them.
std::vector<std::string> g_registeredClasses;
// Canvases that currently hold a device context obtained from their control; FreeDeviceContexts
// walks this list.
std::vector<TControlCanvas*> g_canvasList;

// The frame a window of the given style adds around its client area. Without a window, every
// control asks for its client size each time it is moved, sized or given a child; while a form is
// read that is many times the same few styles, and the system's metrics do not change within a
// read, so the answers are kept until the read ends. Each thread keeps its own read's (plain
// storage: nothing to run when a thread ends or the library goes).
RECT WindowFrame(DWORD Style, DWORD ExStyle)
{
    // One remembered answer: the style pair that was asked for and the frame AdjustWindowRectEx
    // gave for it.
    struct TKept {
        DWORD Style;
        DWORD ExStyle;
        RECT Frame;
    };
    constexpr int KeptStyles = 16;
    // For is the serial of the read that the entries belong to; the first Count entries of Frames
    // are filled.
    struct TKeptFrames {
        unsigned For;
        int Count;
        TKept Frames[KeptStyles];
    };
    static thread_local TKeptFrames kept{};
    RECT frame{0, 0, 0, 0};
    // A serial of zero means no form is being read. Nothing is kept then, and every call asks the
    // system.
    const unsigned read = FormReadSerial();
    if (read == 0) {
        AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
        return frame;
    }
    // A different serial means a new read has begun. The old entries are dropped rather than
    // reused, so no answer outlives the read it was taken in.
    if (read != kept.For) {
        kept.Count = 0;
        kept.For = read;
    }
    // A match needs both the style and the extended style to be equal.
    for (int i = 0; i < kept.Count; ++i)
        if (kept.Frames[i].Style == Style && kept.Frames[i].ExStyle == ExStyle)
            return kept.Frames[i].Frame;
    AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
    // A read of more styles than that asks the system for the rest each time.
    if (kept.Count < KeptStyles)
        kept.Frames[kept.Count++] = TKept{Style, ExStyle, frame};
    return frame;
}

// The hook called at the end of every InsertControl. As a function-local static it exists before
// the first control is inserted.
TControlInsertHook& InsertHook()
{
    static TControlInsertHook hook;
    return hook;
}

// The window property that maps a window to its control: unique per module, so a window made
// by another copy of the library is never taken for one of ours.
const char* PropName()
{
    // The name is built once from the module's base address, so two copies of the library loaded
    // at different addresses use different property names. 48 bytes hold the prefix plus a pointer
    // printed by %p.
    static char name[48] = {};
    if (!name[0])
        std::snprintf(name, sizeof name, "PwControl%p", static_cast<void*>(&__ImageBase));
    return name;
}

// The anchors a control gets when its alignment is set outside loading, indexed by the TAlign
// value. The rows must keep the order and count of the enum's values.
const TAnchors& AnchorAlign(TAlign Align)
{
    static const TAnchors table[] = {
        TAnchors{akLeft, akTop},
        TAnchors{akLeft, akTop, akRight},
        TAnchors{akLeft, akRight, akBottom},
        TAnchors{akLeft, akTop, akBottom},
        TAnchors{akRight, akTop, akBottom},
        TAnchors{akLeft, akTop, akRight, akBottom},
        TAnchors{akLeft, akTop},
    };
    return table[Align];
}

// Judged by type, not by whether a window exists yet.
bool IsWinControl(const TControl* Control)
{
    return dynamic_cast<const TWinControl*>(Control) != nullptr;
}

} // namespace

// The module handle is the address of the image base that the linker provides. It therefore names
// the copy of the library this code is in, not the executable.
HINSTANCE ModuleInstance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// crNone gives a null cursor, which hides the pointer when passed to SetCursor. Any value not
// listed, crDefault and crArrow included, falls back to the arrow.
HCURSOR CursorHandle(TCursor Cursor)
{
    LPCSTR id = IDC_ARROW;
    switch (Cursor) {
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
    }
    return LoadCursorA(nullptr, id);
}

// Identifier names for the cursor values, used to read and write the Cursor property by name.
const TIdentMap& CursorIdents()
{
    static const TIdentMap map = {
        {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},         {crCross, "crCross"},
        {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},
        {crSizeWE, "crSizeWE"},     {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crNo, "crNo"},
        {crAppStart, "crAppStart"}, {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
    };
    return map;
}

// For key messages. Shift and Ctrl come from GetKeyState, whose sign bit is set while the key is
// held. Alt comes from bit 29 of the key data, the context code the system sets while Alt is down.
TShiftState KeyDataToShiftState(LPARAM KeyData)
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0)
        s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0)
        s.Include(ssCtrl);
    if (KeyData & 0x20000000)
        s.Include(ssAlt);
    return s;
}

// For mouse messages. The MK_ flags in wParam give Shift, Ctrl and the three buttons. Alt is not
// among them, so it is read from the keyboard state.
TShiftState KeysToShiftState(WPARAM Keys)
{
    TShiftState s;
    if (Keys & MK_SHIFT)
        s.Include(ssShift);
    if (Keys & MK_CONTROL)
        s.Include(ssCtrl);
    if (Keys & MK_LBUTTON)
        s.Include(ssLeft);
    if (Keys & MK_RBUTTON)
        s.Include(ssRight);
    if (Keys & MK_MBUTTON)
        s.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0)
        s.Include(ssAlt);
    return s;
}

// Shift, Ctrl and Alt only, read from the keyboard state, for callers that have no message at
// hand.
TShiftState KeyboardStateToShiftState()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0)
        s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0)
        s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0)
        s.Include(ssAlt);
    return s;
}

// True when Caption's accelerator character equals Key, ignoring case. The first single '&' marks
// the accelerator, and a doubled '&&' is a literal ampersand that is skipped whole. Example: for
// Caption "Save && E&xit" and Key 'X', the pair at index 5 is skipped, the '&' at index 9 is
// found, and upper-cased 'x' equals 'X'. Only that first marker counts, and a final '&' with
// nothing after it never matches.
bool IsAccel(WORD Key, const std::string& Caption)
{
    for (size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&')
            continue;
        if (Caption[i + 1] == '&') {
            ++i;
            continue;
        }
        char c = Caption[i + 1];
        // CharUpperA given a pointer whose high word is zero treats the low word as one character
        // and returns it upper-cased in the same form, so the two calls compare characters, not
        // strings. Only the low byte of Key is used.
        return CharUpperA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>(static_cast<unsigned char>(c)))) ==
               CharUpperA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>(Key & 0xFF)));
    }
    return false;
}

// Looks the control up through this module's window property. Windows of other modules and plain
// system windows give null.
TWinControl* FindControl(HWND Handle)
{
    if (!Handle)
        return nullptr;
    return static_cast<TWinControl*>(GetPropA(Handle, PropName()));
}

bool IsVCLControl(HWND Handle)
{
    return FindControl(Handle) != nullptr;
}

// Returns the topmost ancestor if it is a form, and a form gives itself. A chain that ends in
// anything else gives null.
TCustomForm* GetParentForm(TControl* Control)
{
    if (!Control)
        return nullptr;
    while (Control->Parent())
        Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(Control);
}

// Capture is held by a window. When a window-less child of that window asked for it, the child is
// returned instead of the window's control.
TControl* GetCaptureControl()
{
    TControl* result = FindControl(GetCapture());
    if (result && g_captureControl && g_captureControl->Parent() == result)
        result = g_captureControl;
    return result;
}

// Any capture is released first. A window-less control cannot hold capture itself, so its parent's
// window takes it and the child is remembered. A window-less control without a parent gets no
// capture at all.
void SetCaptureControl(TControl* Control)
{
    ReleaseCapture();
    g_captureControl = nullptr;
    if (!Control)
        return;
    if (!IsWinControl(Control)) {
        if (!Control->Parent())
            return;
        g_captureControl = Control;
        Control = Control->Parent();
    }
    SetCapture(static_cast<TWinControl*>(Control)->Handle());
}

TControl* GetMouseControl()
{
    return g_mouseControl;
}

// Returns the hook being replaced, so a caller can chain to it or restore it later.
TControlInsertHook SetControlInsertHook(TControlInsertHook Hook)
{
    TControlInsertHook previous = InsertHook();
    InsertHook() = std::move(Hook);
    return previous;
}

// Pairs with ControlsUnitFinal, which undoes this with FreeMeasureDC.
void ControlsUnitInit()
{
    ShareMeasureDC();
}

void ControlsUnitFinal()
{
    FreeMeasureDC();
    // Each class name CreateWnd registered is unregistered against this module, and the list is
    // emptied.
    for (const std::string& name : g_registeredClasses)
        UnregisterClassA(name.c_str(), ModuleInstance());
    g_registeredClasses.clear();
}

// ---- TControl ------------------------------------------------------------------------------

PW_BEGIN_CLASS(TControl, TComponent)
    PW_PROPERTY(Left, Left, SetLeft)
    PW_PROPERTY(Top, Top, SetTop)
    PW_PROPERTY(Width, Width, SetWidth)
    PW_PROPERTY(Height, Height, SetHeight)
    PW_PROPERTY(Align, Align, SetAlign)
    PW_PROPERTY(Anchors, Anchors, SetAnchors)
    PW_PROPERTY(AutoSize, AutoSize, SetAutoSize)
    PW_PROPERTY(Caption, Caption, SetCaption)
    PW_IDENT_PROPERTY(Color, Color, SetColor, ColorIdents())
    PW_PROPERTY(ParentColor, ParentColor, SetParentColor)
    PW_READONLY_PROPERTY(Font, Font)
    PW_PROPERTY(ParentFont, ParentFont, SetParentFont)
    PW_PROPERTY(Enabled, Enabled, SetEnabled)
    PW_PROPERTY(Visible, Visible, SetVisible)
    PW_PROPERTY(Hint, Hint, SetHint)
    PW_PROPERTY(ShowHint, ShowHint, SetShowHint)
    PW_PROPERTY(ParentShowHint, ParentShowHint, SetParentShowHint)
    PW_PROPERTY(HelpContext, HelpContext, SetHelpContext)
    PW_IDENT_PROPERTY(Cursor, Cursor, SetCursor, CursorIdents())
    PW_PROPERTY(PopupMenu, PopupMenu, SetPopupMenu)
    PW_EVENT(OnClick)
    PW_EVENT(OnDblClick)
    PW_EVENT(OnResize)
    PW_EVENT(OnMouseEnter)
    PW_EVENT(OnMouseLeave)
    PW_EVENT(OnMouseDown)
    PW_EVENT(OnMouseUp)
    PW_EVENT(OnMouseMove)
    PW_EVENT(OnMouseWheel)
    PW_EVENT(OnMouseWheelDown)
    PW_EVENT(OnMouseWheelUp)
PW_END_CLASS()

void TControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // WindowProc starts as this control's own WndProc. Replacing it lets other code see or filter
    // every message, because Perform and MainWndProc call through it.
    WindowProc = [this](TMessage& Message) { WndProc(Message); };
    FFont = TFont::Create();
    // Any change to the font reaches FontChanged, which ends ParentFont and sends CM_FONTCHANGED.
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
    // Default style: capture the mouse on a left press, fire click events, keep the caption as
    // text, and accept double clicks.
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

void TControl::Destroy()
{
    NotifyControlDestroyed(this);
    // The mouse and capture globals must not keep pointing at this control once it is gone.
    if (g_mouseControl == this)
        g_mouseControl = nullptr;
    if (g_captureControl == this) {
        g_captureControl = nullptr;
        ReleaseCapture();
    }
    // Takes the control out of its parent's lists through RemoveControl.
    SetParent(nullptr);
    FreeAndNil(FFont);
    inherited::Destroy();
}

// -- Messages

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Delivers a message synchronously and returns the handler's Result. It goes through
    // WindowProc when set, so any replacement sees it, and needs no window.
    TMessage m = MakeMessage(Msg, WParam, LParam);
    if (WindowProc)
        WindowProc(m);
    else
        WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message)
{
    // Mouse messages other than the wheel are prepared before Dispatch: double clicks become
    // presses for controls without csDoubleClicks, moves feed the hint handling, and csLButtonDown
    // follows the left button.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL &&
        Message.Msg != WM_MOUSEHWHEEL) {
        if (!FControlStyle.Contains(csDoubleClicks)) {
            switch (Message.Msg) {
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK:
                // Each DBLCLK message lies the same distance above its DOWN message, so one
                // subtraction maps all three. For example, WM_RBUTTONDBLCLK (0x206) minus 2 gives
                // WM_RBUTTONDOWN (0x204).
                Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
                break;
            }
        }
        switch (Message.Msg) {
        case WM_MOUSEMOVE:
            Application()->HintMouseMessage(this, Message);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            FControlState.Include(csLButtonDown);
            break;
        case WM_LBUTTONUP:
            FControlState.Exclude(csLButtonDown);
            break;
        }
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message)
{
    // Maps message numbers to handlers, and anything not listed goes to DefaultHandler.
    // TWinControl::Dispatch handles its own set first and falls back to this one.
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(Message); return;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); return;
    case WM_LBUTTONUP: WMLButtonUp(Message); return;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); return;
    case WM_RBUTTONUP: WMRButtonUp(Message); return;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); return;
    case WM_MBUTTONUP: WMMButtonUp(Message); return;
    case WM_MOUSEMOVE: WMMouseMove(Message); return;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); return;
    case WM_CANCELMODE: WMCancelMode(Message); return;
    case WM_CONTEXTMENU: WMContextMenu(Message); return;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    case CM_FONTCHANGED: CMFontChanged(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); return;
    case CM_MOUSEENTER: CMMouseEnter(Message); return;
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    case CM_HITTEST: CMHitTest(Message); return;
    case CM_MOUSEWHEEL: CMMouseWheel(Message); return;
    default: DefaultHandler(Message); return;
    }
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    // The control registers for free notification, so Notification clears FPopupMenu when the menu
    // is destroyed. The old menu's registration is dropped first.
    if (Value == FPopupMenu)
        return;
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu)
        FPopupMenu = nullptr;
}

void TControl::WMContextMenu(TMessage& Message)
{
    TPopupMenu* menu = GetPopupMenu();
    // Only a menu with AutoPopup opens here. Otherwise DefaultHandler runs, and for a windowed
    // control that offers the message to the parent first. Result 1 tells such a parent the menu
    // was shown.
    if (!menu || !menu->AutoPopup()) {
        DefaultHandler(Message);
        return;
    }
    // lParam -1 comes from the keyboard: the menu opens at the control's centre.
    POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    if (Message.LParam == -1) {
        // Example: a control 80 by 20 opens its menu at client point (40, 10), mapped to the
        // screen through its parents' origins.
        TPoint c = ClientToScreen(TPoint{FWidth / 2, FHeight / 2});
        p = POINT{c.x, c.y};
    }
    menu->SetPopupComponent(this);
    menu->Popup(p.x, p.y);
    Message.Result = 1;
}

void TControl::DefaultHandler(TMessage& Message)
{
    // Without a window, a control keeps its text in FText and answers the three text messages from
    // it. Every other message is left with Result unchanged.
    switch (Message.Msg) {
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(Message.LParam);
        size_t size = static_cast<size_t>(Message.WParam);
        if (!buffer || size == 0) {
            Message.Result = 0;
            return;
        }
        // Copies at most size-1 bytes and always adds a terminator. For example, FText "Hello"
        // into a 4-byte buffer gives "Hel" and Result 3.
        size_t n = std::min(FText.size(), size - 1);
        std::copy_n(FText.data(), n, buffer);
        buffer[n] = '\0';
        Message.Result = static_cast<LRESULT>(n);
        return;
    }
    case WM_GETTEXTLENGTH:
        Message.Result = static_cast<LRESULT>(FText.size());
        return;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(Message.LParam);
        // A null text clears the caption.
        FText = text ? text : "";
        Message.Result = 1;
        return;
    }
    default:
        return;
    }
}

// -- Parent and place

void TControl::SetParent(TWinControl* AParent)
{
    if (FParent == AParent)
        return;
    if (AParent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    // The control is removed from the old parent before being inserted into the new one, so it is
    // never in two lists. The anchor rules are then taken again against the new parent's client
    // size.
    if (FParent)
        FParent->RemoveControl(this);
    if (AParent) {
        AParent->InsertControl(this);
        UpdateAnchorRules();
    }
}

TComponent* TControl::GetParentComponent() const
{
    return FParent;
}

void TControl::SetParentComponent(TComponent* Value)
{
    // Components that are not windowed controls are ignored as parents.
    if (auto* parent = dynamic_cast<TWinControl*>(Value))
        SetParent(parent);
}

void TControl::ReadState(TReader& Reader)
{
    // csReadingState is set for the whole read, so setters that depend on it, such as SetTabOrder
    // and UpdateShowing, defer their work. It is cleared on both success and failure. The parent
    // is set before properties are read, so bounds and alignment apply against it.
    FControlState.Include(csReadingState);
    if (auto* parent = dynamic_cast<TWinControl*>(Reader.Parent()))
        SetParent(parent);
    try {
        inherited::ReadState(Reader);
    } catch (...) {
        FControlState.Exclude(csReadingState);
        throw;
    }
    FControlState.Exclude(csReadingState);
    if (FParent) {
        // Inheritance was suppressed during the read. The parent's color, font and hint setting
        // are now pulled in for each Parent* flag that is still true.
        Perform(CM_PARENTCOLORCHANGED);
        Perform(CM_PARENTFONTCHANGED);
        Perform(CM_PARENTSHOWHINTCHANGED);
        // The anchors keep the distances the form was designed with: the parent still has its
        // designed size while its children are read.
        bool loading = ComponentState().Contains(csLoading);
        SetComponentStateFlag(csLoading, false);
        UpdateAnchorRules();
        SetComponentStateFlag(csLoading, loading);
    }
}

void TControl::Loaded()
{
    // Auto size waits for loading to end, because SetBounds and AdjustSize skip it while csLoading
    // is set.
    inherited::Loaded();
    if (FAutoSize)
        AdjustSize();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Auto size replaces only the dimensions the alignment leaves free. An alTop or alBottom band
    // keeps the width it is given and takes its wanted height, alLeft and alRight do the reverse,
    // and alClient takes both as given.
    if (FAutoSize && !ComponentState().Contains(csLoading) && FAlign != alClient) {
        int w = AWidth, h = AHeight;
        if (CanAutoSize(w, h)) {
            if (FAlign != alTop && FAlign != alBottom)
                AWidth = w;
            if (FAlign != alLeft && FAlign != alRight)
                AHeight = h;
        }
    }
    // Identical bounds change nothing and raise no events, so repeated calls are harmless.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    bool sized = AWidth != FWidth || AHeight != FHeight;
    // The old area is invalidated before the fields change and the new area after, so both get
    // repainted.
    InvalidateControl(FVisible, false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    UpdateAnchorRules();
    Invalidate();
    // lParam 0 tells TWinControl::WMWindowPosChanged not to read the bounds back from a window.
    Perform(WM_WINDOWPOSCHANGED, 0, 0);
    // The parent re-lays its children, entering this control first in its band.
    RequestAlign();
    if (sized && !ComponentState().Contains(csLoading))
        Resize();
}

TRect TControl::GetClientRect()
{
    return Rect(0, 0, FWidth, FHeight);
}

void TControl::SetClientSize(int AWidth, int AHeight)
{
    TRect client = GetClientRect();
    // The frame is whatever lies outside the client area. With Width 100 and a client width of 96,
    // asking for a client width of 200 sets Width to 204.
    SetBounds(FLeft, FTop, FWidth - client.right + AWidth, FHeight - client.bottom + AHeight);
}

TPoint TControl::ClientOrigin()
{
    // Returns the parent's client origin plus Left and Top. It throws for a control without a
    // parent, and ClientToScreen and ScreenToClient pass that exception on.
    if (!FParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    TPoint p = FParent->ClientOrigin();
    p.x += FLeft;
    p.y += FTop;
    return p;
}

TPoint TControl::ClientToScreen(TPoint P)
{
    TPoint origin = ClientOrigin();
    return Point(P.x + origin.x, P.y + origin.y);
}

TPoint TControl::ScreenToClient(TPoint P)
{
    TPoint origin = ClientOrigin();
    return Point(P.x - origin.x, P.y - origin.y);
}

void TControl::SetAlign(TAlign Value)
{
    if (FAlign == Value)
        return;
    TAlign old = FAlign;
    FAlign = Value;
    // While loading, the anchors read from the form are kept. Otherwise they are reset to the ones
    // the alignment implies.
    if (!ComponentState().Contains(csLoading))
        FAnchors = AnchorAlign(Value);
    // Turning from a horizontal to a vertical band keeps the band's thickness.
    if (old != alNone && old != alClient && Value != alNone && Value != alClient &&
        ((old == alTop || old == alBottom) == (Value == alLeft || Value == alRight)))
        SetBounds(FLeft, FTop, FHeight, FWidth);
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value)
{
    if (FAnchors == Value)
        return;
    FAnchors = Value;
    // While loading, the rules are taken later in ReadState, once the parent is known.
    if (!ComponentState().Contains(csLoading))
        UpdateAnchorRules();
}

void TControl::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    if (Value)
        AdjustSize();
}

void TControl::AdjustSize()
{
    // Asks CanAutoSize for the wanted size and re-places the control only when it differs. Nothing
    // happens while loading, for alClient, or when AutoSize is off.
    if (!ComponentState().Contains(csLoading)) {
        int w = FWidth, h = FHeight;
        if (FAutoSize && FAlign != alClient && CanAutoSize(w, h) && (w != FWidth || h != FHeight)) {
            // Bypass the equality test of SetBounds: the size wanted changed, not the size given.
            SetBounds(FLeft, FTop, FWidth, FHeight);
        }
    }
}

void TControl::UpdateAnchorRules()
{
    // Records, per axis and against the parent's current client size, what the anchors must keep:
    // the size when both sides are anchored, the near edge when only the far side is, and the
    // centre when neither is. Example: Left 50 and Width 100 in a 400-wide parent with akLeft and
    // akRight give a rule of 100. AlignControls later makes the width 500 - (400 - 100) = 200 when
    // the parent grows to 500. Skipped while AlignControls itself moves the control, and while
    // loading.
    if (FAnchorMove || ComponentState().Contains(csLoading))
        return;
    if (FAnchors == TAnchors{akLeft, akTop}) {
        // A zero original size marks a control with default anchors, and AlignControls leaves it
        // in place.
        FOriginalParentSize = Point(0, 0);
        return;
    }
    if (FAnchors.Contains(akRight))
        FAnchorRules.x = FAnchors.Contains(akLeft) ? FWidth : FLeft;
    else
        FAnchorRules.x = FLeft + FWidth / 2;
    if (FAnchors.Contains(akBottom))
        FAnchorRules.y = FAnchors.Contains(akTop) ? FHeight : FTop;
    else
        FAnchorRules.y = FTop + FHeight / 2;
    // Without a parent, the original size keeps its previous value.
    if (FParent) {
        TRect r = FParent->GetClientRect();
        FOriginalParentSize = Point(r.right, r.bottom);
    }
}

void TControl::RequestAlign()
{
    // TWinControl::AlignControl defers this while alignment is disabled or the parent is loading.
    if (FParent)
        FParent->AlignControl(this);
}

void TControl::Resize()
{
    OnResize(this);
}

void TControl::Changed()
{
    Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

// -- State

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    // VisibleChanging runs while the old value still stands.
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

void TControl::Show()
{
    SetVisible(true);
}

bool TControl::IsShowing() const
{
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

std::string TControl::GetText()
{
    // Works through messages, so a windowed control reads its window's text and a window-less one
    // reads FText. The buffer gets one extra byte for the terminator and is cut to the count
    // WM_GETTEXT returns.
    int n = static_cast<int>(Perform(WM_GETTEXTLENGTH));
    if (n <= 0)
        return std::string();
    std::string text(static_cast<size_t>(n) + 1, '\0');
    n = static_cast<int>(Perform(WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(std::max(n, 0)));
    return text;
}

void TControl::SetText(const std::string& Value)
{
    // Unchanged text sends nothing, so CM_TEXTCHANGED fires only on real changes.
    if (GetText() == Value)
        return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
    Perform(CM_TEXTCHANGED);
}

void TControl::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    // An explicit color ends inheritance from the parent. CMParentColorChanged uses this setter
    // and then sets the flag back.
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value)
{
    if (FParentColor == Value)
        return;
    FParentColor = Value;
    // While reading, the parent's value is not pulled in here; ReadState does it once the read is
    // over.
    if (FParent && !ComponentState().Contains(csReading))
        Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool Value)
{
    if (FParentFont == Value)
        return;
    FParentFont = Value;
    if (FParent && !ComponentState().Contains(csReading))
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::FontChanged(TObject*)
{
    // Every change to FFont clears ParentFont, including one made by CMParentFontChanged; that
    // handler sets the flag back afterwards.
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetShowHint(bool Value)
{
    if (FShowHint == Value)
        return;
    FShowHint = Value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value)
{
    if (FParentShowHint == Value)
        return;
    FParentShowHint = Value;
    if (FParent && !ComponentState().Contains(csReading))
        Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor Value)
{
    if (FCursor == Value)
        return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

// -- Painting

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque)
{
    // A window-less control has no surface of its own, so its bounds are invalidated in the
    // parent's window. The background is erased unless this control or the parent is opaque.
    if (!IsVisible || !FParent || !FParent->HandleAllocated())
        return;
    TRect r = BoundsRect();
    InvalidateRect(FParent->FHandle, &r, !(IsOpaque || FParent->ControlStyle().Contains(csOpaque)));
}

void TControl::Invalidate()
{
    InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update()
{
    if (FParent)
        FParent->Update();
}

void TControl::Repaint()
{
    if (!FVisible || !FParent || !FParent->HandleAllocated())
        return;
    // An opaque control can be redrawn at once into the parent's device context, clipped to its
    // own bounds. PaintControls starts at this control, so controls later in the paint order are
    // drawn over it again. Other controls need the parent's background first, so they go through
    // invalidation and an immediate update.
    if (FControlStyle.Contains(csOpaque)) {
        HWND parent = FParent->FHandle;
        HDC dc = GetDC(parent);
        IntersectClipRect(dc, FLeft, FTop, FLeft + FWidth, FTop + FHeight);
        try {
            FParent->PaintControls(dc, this);
        } catch (...) {
            ReleaseDC(parent, dc);
            throw;
        }
        ReleaseDC(parent, dc);
    } else {
        Invalidate();
        Update();
    }
}

void TControl::SetZOrder(bool TopMost)
{
    if (!FParent)
        return;
    // FControls is the paint order, and later entries paint over earlier ones. TopMost moves this
    // control to the end; otherwise it moves to the front.
    auto& list = FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    list.erase(it);
    if (TopMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    InvalidateControl(FVisible, true);
}

HDC TControl::GetDeviceContext(HWND& WindowHandle)
{
    if (!FParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    // Takes the parent's device context, moves its origin to this control's top-left and cuts the
    // clip to its size, so drawing at (0, 0) lands on the control. WindowHandle receives the
    // window the context belongs to.
    HDC dc = FParent->GetDeviceContext(WindowHandle);
    SetViewportOrgEx(dc, FLeft, FTop, nullptr);
    IntersectClipRect(dc, 0, 0, FWidth, FHeight);
    return dc;
}

// -- Mouse

bool TControl::MouseCapture()
{
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value)
{
    if (MouseCapture() != Value)
        SetCaptureControl(Value ? this : nullptr);
}

void TControl::Click()
{
    OnClick(this);
}

void TControl::DblClick()
{
    OnDblClick(this);
}

void TControl::SendCancelMode(TControl* Sender)
{
    // Every form among the ancestors sends its cancel mode on behalf of Sender.
    for (TControl* c = this; c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c))
            form->SendCancelMode(Sender);
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift)
{
    // csNoStdEvents turns off the Mouse* virtuals and with them the OnMouse* events. The extra
    // Shift carries ssDouble for double clicks.
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseDown(Button, KeysToShiftState(Message.WParam) + Shift, Message.XPos(), Message.YPos());
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button)
{
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseUp(Button, KeysToShiftState(Message.WParam), Message.XPos(), Message.YPos());
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::WMLButtonDown(TMessage& Message)
{
    // The order matters: cancel modes elsewhere, let the default handler see the press, take
    // capture so the release comes back here even outside the control, then mark csClicked for
    // WMLButtonUp.
    SendCancelMode(this);
    DefaultHandler(Message);
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents))
        FControlState.Include(csClicked);
    DoMouseDown(Message, mbLeft, TShiftState());
}

void TControl::WMLButtonDblClk(TMessage& Message)
{
    SendCancelMode(this);
    DefaultHandler(Message);
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents))
        DblClick();
    DoMouseDown(Message, mbLeft, TShiftState{ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message)
{
    DefaultHandler(Message);
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(false);
    // A click needs a press on this control and a release inside its client area. A release
    // outside still ends the press and clears csClicked.
    if (FControlState.Contains(csClicked)) {
        FControlState.Exclude(csClicked);
        TRect client = GetClientRect();
        POINT p{Message.XPos(), Message.YPos()};
        if (PtInRect(&client, p))
            Click();
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TMessage& Message)
{
    DefaultHandler(Message);
    DoMouseDown(Message, mbRight, TShiftState());
}

void TControl::WMRButtonUp(TMessage& Message)
{
    DefaultHandler(Message);
    DoMouseUp(Message, mbRight);
}

void TControl::WMMButtonDown(TMessage& Message)
{
    DefaultHandler(Message);
    DoMouseDown(Message, mbMiddle, TShiftState());
}

void TControl::WMMButtonUp(TMessage& Message)
{
    DefaultHandler(Message);
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TMessage& Message)
{
    DefaultHandler(Message);
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(Message.WParam), Message.XPos(), Message.YPos());
}

void TControl::MouseWheelHandler(TMessage& Message)
{
    // The parent form gets the wheel first. Only the form itself, or a control without a form,
    // turns the wheel into CM_MOUSEWHEEL.
    TCustomForm* form = GetParentForm(this);
    if (form && form != static_cast<TControl*>(this))
        form->MouseWheelHandler(Message);
    else
        Message.Result = Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

void TControl::WMMouseWheel(TMessage& Message)
{
    MouseWheelHandler(Message);
    // A zero Result means nothing handled the wheel, so the default handler runs.
    if (Message.Result == 0)
        DefaultHandler(Message);
}

void TControl::CMMouseWheel(TMessage& Message)
{
    Message.Result = 0;
    // The delta is the signed high word of wParam, and the low word holds the MK_ flags.
    // Unhandled, the message climbs to the parent, so the nearest ancestor that handles it wins.
    int delta = static_cast<int16_t>(HIWORD(Message.WParam));
    TPoint pos = Point(Message.XPos(), Message.YPos());
    if (DoMouseWheel(KeysToShiftState(LOWORD(Message.WParam)), delta, pos))
        Message.Result = 1;
    else if (FParent)
        Message.Result = FParent->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    // OnMouseWheel sees every raw delta, while the up and down events see only whole notches.
    bool handled = false;
    OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled)
        return true;
    // Whole notches only; a high-resolution wheel's parts add up.
    static int accumulator = 0;
    // The remainder is one static value shared by all controls. Example with WHEEL_DELTA 120: a
    // delta of 60 leaves 60 and fires nothing, and a second 60 reaches 120 and fires one wheel-up.
    // Only the last notch's handled result is returned.
    accumulator += WheelDelta;
    while (accumulator >= WHEEL_DELTA || accumulator <= -WHEEL_DELTA) {
        if (accumulator < 0) {
            accumulator += WHEEL_DELTA;
            handled = DoMouseWheelDown(Shift, MousePos);
        } else {
            accumulator -= WHEEL_DELTA;
            handled = DoMouseWheelUp(Shift, MousePos);
        }
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TControl::WMCancelMode(TMessage& Message)
{
    DefaultHandler(Message);
    // Ending a mode releases capture. If the left button was still down, a synthetic WM_LBUTTONUP
    // ends the press through the normal up handler. Without capture, only the button state is
    // forgotten.
    if (MouseCapture()) {
        SetMouseCapture(false);
        if (FControlState.Contains(csLButtonDown))
            Perform(WM_LBUTTONUP, 0, static_cast<LPARAM>(0xFFFFFFFF));
    } else {
        FControlState.Exclude(csLButtonDown);
    }
}

void TControl::WMWindowPosChanged(TMessage& Message)
{
    DefaultHandler(Message);
}

void TControl::CMVisibleChanged(TMessage&)
{
    // Invalidates even when hiding, by forcing IsVisible true, so the area the control covered is
    // redrawn. The control is treated as opaque only when it is now visible.
    InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMTextChanged(TMessage&) {}

void TControl::CMFontChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMColorChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage& Message)
{
    // Ignored unless ParentFont is set. A nonzero wParam means lParam carries the font to use;
    // otherwise the parent's own font is copied. SetFont clears the flag through FontChanged, so
    // it is set again last.
    if (!FParentFont)
        return;
    if (Message.WParam != 0)
        SetFont(reinterpret_cast<TFont*>(Message.LParam));
    else if (FParent)
        SetFont(FParent->FFont);
    FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage& Message)
{
    // Follows the same pattern as the font: a nonzero wParam means lParam carries the color.
    // SetColor clears ParentColor, which is restored last.
    if (!FParentColor)
        return;
    if (Message.WParam != 0)
        SetColor(static_cast<TColor>(Message.LParam));
    else if (FParent)
        SetColor(FParent->FColor);
    FParentColor = true;
}

void TControl::CMParentShowHintChanged(TMessage&)
{
    if (!FParentShowHint || !FParent)
        return;
    // SetShowHint clears the flag, so it is set again afterwards.
    SetShowHint(FParent->ShowHint());
    FParentShowHint = true;
}

void TControl::CMMouseEnter(TMessage& Message)
{
    // Enter and leave climb the parent chain with lParam naming the control they started at. Only
    // the originating control, which receives lParam 0, fires its event, so a parent hears of
    // every child but fires nothing.
    if (FParent)
        FParent->Perform(CM_MOUSEENTER, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
    if (Message.LParam == 0)
        OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage& Message)
{
    if (FParent)
        FParent->Perform(CM_MOUSELEAVE, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
    if (Message.LParam == 0)
        OnMouseLeave(this);
}

void TControl::CMHitTest(TMessage& Message)
{
    // A window-less control counts as solid by default: every point in its bounds hits.
    // ControlAtPos treats a zero result as a miss.
    Message.Result = HTCLIENT;
}

// ---- TWinControl ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TWinControl, TControl)
    PW_PROPERTY(TabStop, TabStop, SetTabStop)
    PW_PROPERTY(TabOrder, TabOrder, SetTabOrder)
    PW_PROPERTY(DoubleBuffered, DoubleBuffered, SetDoubleBuffered)
    PW_PROPERTY(ParentBackground, ParentBackground, SetParentBackground)
    PW_PROPERTY(Ctl3D, Ctl3D, SetCtl3D)
    PW_PROPERTY(ParentCtl3D, ParentCtl3D, SetParentCtl3D)
    PW_EVENT(OnEnter)
    PW_EVENT(OnExit)
    PW_EVENT(OnKeyDown)
    PW_EVENT(OnKeyUp)
    PW_EVENT(OnKeyPress)
PW_END_CLASS()

void TWinControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // The brush paints the background and answers the reflected color queries. It starts with the
    // inherited color, and CMColorChanged keeps it in step.
    FBrush = TBrush::Create();
    FBrush->SetColor(FColor);
}

void TWinControl::Destroy()
{
    // Focus is moved away first. The window is destroyed while the children still exist, and then
    // the children are freed from last to first. Because Remove runs before Free, a child's own
    // SetParent(nullptr) finds no parent to detach from.
    Destroying();
    if (Parent()) {
        if (TCustomForm* form = GetParentForm(this))
            form->DefocusControl(this, true);
    }
    if (FHandle)
        DestroyWindowHandle();
    while (ControlCount() > 0) {
        TControl* child = Controls(ControlCount() - 1);
        Remove(child);
        child->Free();
    }
    FreeAndNil(FBrush);
    inherited::Destroy();
}

TWinControl* TWinControl::FindControl(HWND Handle)
{
    return ::FindControl(Handle);
}

// -- Window

HWND TWinControl::Handle()
{
    // Creates the window on first use.
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (FHandle)
        return;
    // The parent's window must exist first, because CreateParams uses its handle as this window's
    // parent.
    if (Parent())
        Parent()->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    // Describes a child window at the control's bounds, with a class named after the control's
    // class in this module. The class procedure is DefWindowProcA unless a subclass changes it.
    // CreateWnd keeps that procedure for DefaultHandler and registers InitWndProc in its place.
    Params = TCreateParams();
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // Containers clip their children and take part in dialog navigation through
    // WS_EX_CONTROLPARENT.
    if (ControlStyle().Contains(csAcceptsControls)) {
        Params.Style |= WS_CLIPCHILDREN;
        Params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    // At design time the window stays enabled, whatever Enabled says.
    if (!ComponentState().Contains(csDesigning) && !Enabled())
        Params.Style |= WS_DISABLED;
    if (FTabStop)
        Params.Style |= WS_TABSTOP;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    if (Parent())
        Params.WndParent = Parent()->FHandle;
    else
        Params.WndParent = FParentWindow;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WindowClass.lpfnWndProc = &DefWindowProcA;
    Params.WindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    Params.WindowClass.hbrBackground = nullptr;
    Params.WindowClass.hInstance = ModuleInstance();
    Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName)
{
    // Fills the class from an existing class of that name: first this module's, then the system's,
    // then the given instance's, so a control can wrap it. The instance is put back so the class
    // is registered as this module's, and the device-context-sharing and global-class flags are
    // dropped.
    if (!ControlClassName)
        return;
    HINSTANCE saveInstance = Params.WindowClass.hInstance;
    if (!GetClassInfoA(ModuleInstance(), ControlClassName, &Params.WindowClass) &&
        !GetClassInfoA(nullptr, ControlClassName, &Params.WindowClass))
        GetClassInfoA(Params.WindowClass.hInstance, ControlClassName, &Params.WindowClass);
    Params.WindowClass.hInstance = saveInstance;
    Params.WindowClass.style = (Params.WindowClass.style & ~(CS_OWNDC | CS_CLASSDC | CS_PARENTDC | CS_GLOBALCLASS)) |
                               CS_VREDRAW | CS_HREDRAW;
}

void TWinControl::CreateHandle()
{
    if (FHandle)
        return;
    CreateWnd();
    if (Parent()) {
        // Later children lie above earlier ones.
        HWND after = HWND_TOP;
        // The window goes behind the next later sibling that already has one; with no such sibling
        // it goes to the top.
        auto& list = Parent()->FWinControls;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end())
            for (++it; it != list.end(); ++it)
                if ((*it)->FHandle) {
                    after = (*it)->FHandle;
                    break;
                }
        SetWindowPos(FHandle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TWinControl::CreateWnd()
{
    // Registers the class on first use, creates the window, and then syncs the control from the
    // window.
    TCreateParams params;
    CreateParams(params);
    // A child without a parent window may only be created while its owner is being read, and then
    // goes into the owner's window.
    if (!params.WndParent && (params.Style & WS_CHILD)) {
        auto* owner = dynamic_cast<TWinControl*>(Owner());
        if (owner && owner->ComponentState().Contains(csReading))
            params.WndParent = owner->Handle();
        else
            throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    }
    if (params.WndParent == nullptr && Parent())
        params.WndParent = Parent()->Handle();
    // The class's real procedure is kept for DefaultHandler before InitWndProc replaces it in the
    // registered class.
    FDefWndProc = params.WindowClass.lpfnWndProc;
    WNDCLASSA existing{};
    bool registered = GetClassInfoA(params.WindowClass.hInstance, params.WinClassName.c_str(), &existing) != 0;
    // A class of the same name registered with another procedure would route messages past this
    // code, so it is unregistered and registered again.
    if (!registered || existing.lpfnWndProc != &TWinControl::InitWndProc) {
        if (registered)
            UnregisterClassA(params.WinClassName.c_str(), params.WindowClass.hInstance);
        params.WindowClass.lpfnWndProc = &TWinControl::InitWndProc;
        params.WindowClass.lpszClassName = params.WinClassName.c_str();
        // GetClassInfoA above left "Class does not exist" behind: only an error the failing call
        // sets is shown (here and below).
        SetLastError(0);
        if (!RegisterClassA(&params.WindowClass))
            RaiseLastOSError();
        if (std::find(g_registeredClasses.begin(), g_registeredClasses.end(), params.WinClassName) ==
            g_registeredClasses.end())
            g_registeredClasses.push_back(params.WinClassName);
    }
    FControlState.Include(csCreating);
    // InitWndProc takes the first message of an unbound window as this control's. The global is
    // cleared on every path.
    g_creationControl = this;
    SetLastError(0);
    try {
        CreateWindowHandle(params);
    } catch (...) {
        g_creationControl = nullptr;
        FControlState.Exclude(csCreating);
        throw;
    }
    g_creationControl = nullptr;
    FControlState.Exclude(csCreating);
    if (!FHandle)
        RaiseLastOSError();
    // A child whose ID is 0 gets the low 16 bits of its handle as its ID, so WMMeasureItem can
    // find it through GetDlgItem.
    if ((GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD) && GetWindowLongPtrA(FHandle, GWLP_ID) == 0)
        SetWindowLongPtrA(FHandle, GWLP_ID, static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(FHandle) & 0xFFFF));
    // From here on the text lives in the window. DestroyWnd copies it back before the window goes.
    FText.clear();
    // Reads back the bounds the system actually gave the window.
    UpdateBounds();
    // lParam 1 asks the window to redraw with the new font.
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 1);
    if (AutoSize())
        AdjustSize();
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params)
{
    HWND h = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style,
                             Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent, nullptr,
                             Params.WindowClass.hInstance, Params.Param);
    if (h)
        FHandle = h;
}

LRESULT CALLBACK TWinControl::InitWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // This is the procedure of each class CreateWnd registers. A bound window passes straight to
    // its control. An unbound window is bound to g_creationControl on its first message, during
    // CreateWindowExA, which also sets FHandle early. A window of such a class made with no
    // control pending gets the default procedure.
    TWinControl* control = static_cast<TWinControl*>(GetPropA(Window, PropName()));
    if (!control) {
        control = g_creationControl;
        if (!control)
            return DefWindowProcA(Window, Msg, WParam, LParam);
        g_creationControl = nullptr;
        control->FHandle = Window;
        SetPropA(Window, PropName(), control);
    }
    TMessage m = MakeMessage(Msg, WParam, LParam);
    control->MainWndProc(m);
    return m.Result;
}

void TWinControl::MainWndProc(TMessage& Message)
{
    // No exception may leave a window procedure: it goes to the application's handler.
    try {
        if (WindowProc)
            WindowProc(Message);
        else
            WndProc(Message);
    } catch (...) {
        try {
            Application()->HandleException(this);
        } catch (...) {
        }
    }
}

void TWinControl::DestroyHandle()
{
    // The children's windows go first, then this one. The control objects stay and can get new
    // windows later.
    if (!FHandle)
        return;
    for (TWinControl* child : FWinControls)
        child->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd()
{
    // Saves the window's text so the next window is created with it.
    FText = GetText();
    // Every unlocked canvas holding a device context releases it before the window goes.
    FreeDeviceContexts();
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle()
{
    FControlState.Include(csDestroyingHandle);
    HWND h = FHandle;
    SetLastError(0);
    BOOL ok = DestroyWindow(h);
    FControlState.Exclude(csDestroyingHandle);
    FHandle = nullptr;
    FShowing = false;
    // A failure is raised only if the window still exists afterwards.
    if (!ok && IsWindow(h))
        RaiseLastOSError();
}

void TWinControl::RecreateWnd()
{
    if (FHandle)
        Perform(CM_RECREATEWND);
}

void TWinControl::CMRecreateWnd(TMessage&)
{
    // Destroys the window tree and lets UpdateControlState create it again through UpdateShowing;
    // csRecreating marks the gap. Focus is put back only if a new window exists.
    bool wasFocused = Focused();
    FControlState.Include(csRecreating);
    try {
        DestroyHandle();
        UpdateControlState();
    } catch (...) {
        FControlState.Exclude(csRecreating);
        throw;
    }
    FControlState.Exclude(csRecreating);
    if (wasFocused && FHandle)
        ::SetFocus(FHandle);
}

void TWinControl::SetParentWindow(HWND Value)
{
    // Applies only to a control without a parent control. Moving from one host window to another
    // reparents the live window. Any other change destroys the window, and UpdateControlState
    // recreates it if needed.
    if (Parent() || FParentWindow == Value)
        return;
    if (FHandle && FParentWindow && Value) {
        FParentWindow = Value;
        ::SetParent(FHandle, Value);
    } else {
        DestroyHandle();
        FParentWindow = Value;
    }
    UpdateControlState();
}

void TWinControl::UpdateBounds()
{
    RECT r;
    // A minimised window reports its icon's rectangle, so the restored position is used instead.
    if (IsIconic(FHandle)) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(FHandle, &wp);
        r = wp.rcNormalPosition;
    } else {
        GetWindowRect(FHandle, &r);
    }
    // A child's screen rectangle is mapped into its parent's client coordinates.
    if (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD) {
        if (HWND parent = GetParent(FHandle))
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    }
    FLeft = r.left;
    FTop = r.top;
    FWidth = r.right - r.left;
    FHeight = r.bottom - r.top;
    UpdateAnchorRules();
}

void TWinControl::UpdateShowing()
{
    // A control shows when it is visible, not being read and not being destroyed. Showing creates
    // its window first and then updates every windowed child, iterating a copy of the list.
    // CM_SHOWINGCHANGED shows or hides the window, and FShowing is put back if that throws.
    bool show = Visible() && !ControlState().Contains(csReadingState) && !ComponentState().Contains(csDestroying);
    if (show) {
        if (!FHandle)
            CreateHandle();
        std::vector<TWinControl*> children = FWinControls;
        for (TWinControl* child : children)
            child->UpdateShowing();
    }
    if (FHandle && FShowing != show) {
        FShowing = show;
        try {
            Perform(CM_SHOWINGCHANGED);
        } catch (...) {
            FShowing = !show;
            throw;
        }
    }
}

void TWinControl::UpdateControlState()
{
    // Acts only when every ancestor is already showing and the topmost one is a form or is hosted
    // in a foreign window. Otherwise nothing happens until that ancestor shows.
    TWinControl* control = this;
    while (control->Parent()) {
        control = control->Parent();
        if (!control->Showing())
            return;
    }
    if (dynamic_cast<TCustomForm*>(control) || control->FParentWindow)
        UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&)
{
    // Shows or hides the window without moving, sizing, reordering or activating it.
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// -- Children

TControl* TWinControl::Controls(int Index) const
{
    // Window-less children are indexed first, then windowed ones. With 2 of the first kind and 3
    // of the second, index 3 is FWinControls[1].
    if (Index < 0 || Index >= ControlCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    size_t i = static_cast<size_t>(Index);
    if (i < FControls.size())
        return FControls[i];
    return FWinControls[i - FControls.size()];
}

void TWinControl::Insert(TControl* AControl)
{
    // Updates only the lists and FParent; InsertControl adds the notifications. A windowed child
    // also joins the end of the tab order.
    if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
        FWinControls.push_back(win);
        FTabList.push_back(win);
    } else {
        FControls.push_back(AControl);
    }
    AControl->FParent = this;
}

void TWinControl::Remove(TControl* AControl)
{
    if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), win), FTabList.end());
        FWinControls.erase(std::remove(FWinControls.begin(), FWinControls.end(), win), FWinControls.end());
    } else {
        FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
    }
    AControl->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* AControl)
{
    // Order: validate, announce the coming change (lParam 1 for insertion), insert, then, unless
    // the child is being read, pull in the parent's color, font, hint and 3D settings, show or
    // invalidate it and lay it out. Finally announce completion and call the insert hook.
    AControl->ValidateContainer(this);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    Insert(AControl);
    if (!AControl->ComponentState().Contains(csReading)) {
        AControl->Perform(CM_PARENTCOLORCHANGED);
        AControl->Perform(CM_PARENTFONTCHANGED);
        AControl->Perform(CM_PARENTSHOWHINTCHANGED);
        if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
            win->Perform(CM_PARENTCTL3DCHANGED);
            win->UpdateControlState();
        } else if (HandleAllocated()) {
            AControl->Invalidate();
        }
        AlignControl(AControl);
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    if (InsertHook())
        InsertHook()(this, AControl);
}

void TWinControl::SetBorderWidth(int Value)
{
    if (Value == FBorderWidth)
        return;
    FBorderWidth = Value;
    // The children are realigned and the control repainted after the border changes.
    Perform(CM_BORDERCHANGED);
    Realign();
    Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    // Mirrors InsertControl, with lParam 0 for removal. A windowed child loses focus and its
    // window, and a window-less child has its area repainted. The remaining children are then
    // realigned.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
        if (TCustomForm* form = GetParentForm(win))
            form->DefocusControl(win, true);
        win->DestroyHandle();
    } else if (HandleAllocated()) {
        AControl->InvalidateControl(AControl->Visible(), false);
    }
    Remove(AControl);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    Realign();
}

bool TWinControl::ContainsControl(TControl* Control) const
{
    // True for this control itself and for any descendant; null gives false.
    while (Control && Control != this)
        Control = Control->Parent();
    return Control != nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls)
{
    // Pos is in this control's client coordinates. Windowed children, when allowed, are checked
    // before window-less ones, each list from its end, so the topmost match wins. A hit needs the
    // point inside the child, the child visible and enabled (unless AllowDisabled), and a nonzero
    // CM_HITTEST.
    auto hit = [&](TControl* c) {
        POINT p{Pos.x - c->Left(), Pos.y - c->Top()};
        TRect client = c->GetClientRect();
        return PtInRect(&client, p) && c->Visible() && (c->Enabled() || AllowDisabled) &&
               c->Perform(CM_HITTEST, 0, PointToLParam(p.x, p.y)) != 0;
    };
    if (AllowWinControls)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hit(*it))
                return *it;
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it))
            return *it;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    // Delivers the same message to each child in Controls order and stops at the first nonzero
    // Result. CM_DIALOGKEY and CM_DIALOGCHAR find the one child that takes them this way.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->WindowProc)
            c->WindowProc(Message);
        else
            c->WndProc(Message);
        if (Message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(UINT Msg)
{
    TMessage m = MakeMessage(Msg);
    Broadcast(m);
}

void TWinControl::SetParent(TWinControl* AParent)
{
    // A control hosted in a foreign window leaves that window when it gets a parent control.
    if (Parent() == nullptr && AParent && FParentWindow)
        SetParentWindow(nullptr);
    inherited::SetParent(AParent);
}

void TWinControl::ReadState(TReader& Reader)
{
    // Alignment is held off while the children are read and runs once at the end. The tab orders
    // stored during the read are then applied.
    DisableAlign();
    try {
        inherited::ReadState(Reader);
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
    FixupTabList();
    if (Parent())
        Perform(CM_PARENTCTL3DCHANGED);
    UpdateControlState();
}

void TWinControl::Loaded()
{
    inherited::Loaded();
    FixupTabList();
    Realign();
}

// -- Alignment

void TWinControl::EnableAlign()
{
    // Pairs with DisableAlign. It realigns only on the outermost call, and only if something asked
    // for alignment meanwhile.
    if (--FAlignLevel == 0 && ControlState().Contains(csAlignmentNeeded))
        Realign();
}

void TWinControl::Realign()
{
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* AControl)
{
    if (ComponentState().Contains(csDestroying))
        return;
    // Deferred work is recorded in csAlignmentNeeded, which makes the outermost EnableAlign run it
    // later.
    if (FAlignLevel != 0 || ComponentState().Contains(csLoading)) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    // Nothing to place: no need to ask for the client area (without a window that asks the
    // system for the frame of the window the control would get).
    bool work = false;
    for (int i = 0; i < ControlCount() && !work; ++i) {
        TControl* c = Controls(i);
        work = c->Align() != alNone || c->Anchors() != TAnchors{akLeft, akTop};
    }
    if (!work) {
        FControlState.Exclude(csAlignmentNeeded);
        return;
    }
    // Alignment is disabled during layout, so each child's SetBounds, which calls RequestAlign,
    // only marks csAlignmentNeeded. The flag is cleared afterwards, so no second pass runs.
    DisableAlign();
    try {
        TRect r = GetClientRect();
        AlignControls(AControl, r);
    } catch (...) {
        FControlState.Exclude(csAlignmentNeeded);
        EnableAlign();
        throw;
    }
    FControlState.Exclude(csAlignmentNeeded);
    EnableAlign();
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect)
{
    // Lays children out in a fixed band order: top, bottom, left, right, client, custom, then
    // anchors. Rect starts as the client area, and each band takes its slice. Example in 300 by
    // 200: a 30-high alTop band gets (0,0) 300x30 and leaves top at 30; a 50-wide alLeft band gets
    // (0,30) 50x170 and leaves left at 50; alClient gets the remaining 250x170 at (50,30).
    bool work = false;
    for (int i = 0; i < ControlCount() && !work; ++i) {
        TControl* c = Controls(i);
        work = c->Align() != alNone || c->Anchors() != TAnchors{akLeft, akTop};
    }
    if (!work)
        return;
    AdjustClientRect(Rect);

    // Order within a band: top bands by Top and left bands by Left, ascending. Bottom and right
    // bands are ordered by their far edge, descending, so the one nearest the edge is placed
    // first.
    auto insertBefore = [](TControl* c1, TControl* c2, TAlign a) {
        switch (a) {
        case alTop: return c1->Top() < c2->Top();
        case alBottom: return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
        case alLeft: return c1->Left() < c2->Left();
        case alRight: return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
        default: return false;
        }
    };

    auto doPosition = [&](TControl* c, TAlign a) {
        if (a == alNone) {
            // Controls with default anchors, or never measured against a parent, stay where they
            // are.
            if (c->FOriginalParentSize.x == 0 || c->FOriginalParentSize.y == 0)
                return;
            TRect pr = GetClientRect();
            TPoint parentSize = Point(pr.right, pr.bottom);
            int newLeft = c->Left(), newTop = c->Top(), newWidth = c->Width(), newHeight = c->Height();
            TAnchors an = c->Anchors();
            if (an.Contains(akRight)) {
                if (an.Contains(akLeft))
                    newWidth = parentSize.x - (c->FOriginalParentSize.x - c->FAnchorRules.x);
                else
                    newLeft = parentSize.x - (c->FOriginalParentSize.x - c->FAnchorRules.x);
            } else if (!an.Contains(akLeft)) {
                // With neither side anchored, the centre scales with the parent. A centre of 200
                // in a 400 parent becomes 250 in a 500 parent, and half the width is then
                // subtracted.
                newLeft = MulDiv(c->FAnchorRules.x, parentSize.x, c->FOriginalParentSize.x) - newWidth / 2;
            }
            if (an.Contains(akBottom)) {
                if (an.Contains(akTop))
                    newHeight = parentSize.y - (c->FOriginalParentSize.y - c->FAnchorRules.y);
                else
                    newTop = parentSize.y - (c->FOriginalParentSize.y - c->FAnchorRules.y);
            } else if (!an.Contains(akTop)) {
                newTop = MulDiv(c->FAnchorRules.y, parentSize.y, c->FOriginalParentSize.y) - newHeight / 2;
            }
            // FAnchorMove stops SetBounds from recomputing the rules from this moved position.
            c->FAnchorMove = true;
            try {
                c->SetBounds(newLeft, newTop, newWidth, newHeight);
            } catch (...) {
                c->FAnchorMove = false;
                throw;
            }
            c->FAnchorMove = false;
            return;
        }
        int newWidth = Rect.right - Rect.left;
        // Left and right bands keep their own width, and top and bottom bands their own height. A
        // band squeezed below zero keeps its own size as well.
        if (newWidth < 0 || a == alLeft || a == alRight || a == alCustom)
            newWidth = c->Width();
        int newHeight = Rect.bottom - Rect.top;
        if (newHeight < 0 || a == alTop || a == alBottom || a == alCustom)
            newHeight = c->Height();
        int newLeft = Rect.left, newTop = Rect.top;
        switch (a) {
        case alTop: Rect.top += newHeight; break;
        case alBottom: Rect.bottom -= newHeight; newTop = Rect.bottom; break;
        case alLeft: Rect.left += newWidth; break;
        case alRight: Rect.right -= newWidth; newLeft = Rect.right; break;
        // Custom alignment keeps the control's position and size; it is only ordered here.
        case alCustom: newLeft = c->Left(); newTop = c->Top(); break;
        default: break;
        }
        c->FAnchorMove = true;
        try {
            c->SetBounds(newLeft, newTop, newWidth, newHeight);
        } catch (...) {
            c->FAnchorMove = false;
            throw;
        }
        c->FAnchorMove = false;
        // A control that would not take the size it was given keeps its own.
        if (c->Width() != newWidth || c->Height() != newHeight) {
            // Gives back what the control did not take. An alTop band given 30 that stays 20 moves
            // Rect.top back by 10.
            switch (a) {
            case alTop: Rect.top -= newHeight - c->Height(); break;
            case alBottom: Rect.bottom += newHeight - c->Height(); break;
            case alLeft: Rect.left -= newWidth - c->Width(); break;
            case alRight: Rect.right += newWidth - c->Width(); break;
            case alClient:
                Rect.right += newWidth - c->Width();
                Rect.bottom += newHeight - c->Height();
                break;
            default: break;
            }
        }
    };

    // Within each band the requesting control is entered first, so it wins ties. The others are
    // inserted at their sorted place, and ties keep Controls order.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone}) {
        std::vector<TControl*> list;
        auto wanted = [&](TControl* c) {
            if (c->Align() != a || !c->Visible())
                return false;
            // An alNone control with default anchors has nothing to do.
            return a != alNone || c->Anchors() != TAnchors{akLeft, akTop};
        };
        if (AControl && AControl->Parent() == this && wanted(AControl))
            list.push_back(AControl);
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c == AControl || !wanted(c))
                continue;
            size_t j = 0;
            while (j < list.size() && !insertBefore(c, list[j], a))
                ++j;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), c);
        }
        for (TControl* c : list)
            doPosition(c, a);
    }
}

// -- Bounds

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (AutoSize() && !ComponentState().Contains(csLoading) && Align() != alClient) {
        int w = AWidth, h = AHeight;
        if (CanAutoSize(w, h)) {
            if (Align() != alTop && Align() != alBottom)
                AWidth = w;
            if (Align() != alLeft && Align() != alRight)
                AHeight = h;
        }
    }
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height())
        return;
    // With a window, the system moves it, and WM_WINDOWPOSCHANGED and WM_SIZE then read the bounds
    // back and realign the children. Without a window, or for a minimised one, the fields are set
    // directly. A minimised window also gets the new bounds as its restored placement.
    if (FHandle && !IsIconic(FHandle)) {
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        bool sized = AWidth != Width() || AHeight != Height();
        FLeft = ALeft;
        FTop = ATop;
        FWidth = AWidth;
        FHeight = AHeight;
        if (FHandle) {
            WINDOWPLACEMENT wp{};
            wp.length = sizeof wp;
            GetWindowPlacement(FHandle, &wp);
            wp.rcNormalPosition = BoundsRect();
            SetWindowPlacement(FHandle, &wp);
        }
        // Without a window the children follow at once, as they would on WM_SIZE.
        if (sized) {
            Realign();
            if (!ComponentState().Contains(csLoading))
                Resize();
        }
    }
    UpdateAnchorRules();
    RequestAlign();
}

TRect TWinControl::GetClientRect()
{
    // Without a window, the client size is the bounds minus the frame this control's style would
    // add, never below zero. Width 100 with a frame of 2 on each side gives 96.
    if (FHandle) {
        RECT r;
        ::GetClientRect(FHandle, &r);
        return r;
    }
    TCreateParams params;
    CreateParams(params);
    RECT frame = WindowFrame(params.Style, params.ExStyle);
    int w = std::max(0, Width() - static_cast<int>(frame.right - frame.left));
    int h = std::max(0, Height() - static_cast<int>(frame.bottom - frame.top));
    return Rect(0, 0, w, h);
}

TPoint TWinControl::ClientOrigin()
{
    if (FHandle) {
        POINT p{0, 0};
        ::ClientToScreen(FHandle, &p);
        return p;
    }
    if (Parent())
        return inherited::ClientOrigin();
    // A parentless control without a window has its client origin at its position plus the frame's
    // left and top thickness; frame.left and frame.top are negative.
    TCreateParams params;
    CreateParams(params);
    RECT frame = WindowFrame(params.Style, params.ExStyle);
    return Point(Left() - frame.left, Top() - frame.top);
}

void TWinControl::WMWindowPosChanged(TMessage& Message)
{
    // lParam 0 comes from TControl::SetBounds, which already holds the new bounds.
    if (FHandle && Message.LParam)
        UpdateBounds();
    inherited::WMWindowPosChanged(Message);
}

void TWinControl::WMSize(TMessage& Message)
{
    // The children follow every resize of the window, and OnResize waits for loading to end.
    if (FHandle)
        UpdateBounds();
    DefaultHandler(Message);
    Realign();
    if (!ComponentState().Contains(csLoading))
        Resize();
}

void TWinControl::WMMove(TMessage& Message)
{
    DefaultHandler(Message);
    if (FHandle)
        UpdateBounds();
}

// -- Messages

void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS: {
        // The form may refuse the focus change, and the message is then swallowed.
        TCustomForm* form = GetParentForm(this);
        if (form && !form->SetFocusedControl(this))
            return;
        break;
    }
    case WM_KILLFOCUS:
        // While csFocusing is set, the loss of focus is swallowed.
        if (ControlState().Contains(csFocusing))
            return;
        break;
    case WM_NCHITTEST: {
        // A transparent spot over a window-less child counts as client area, so that child can get
        // the mouse.
        inherited::WndProc(Message);
        if (Message.Result == HTTRANSPARENT &&
            ControlAtPos(ScreenToClient(Point(Message.XPos(), Message.YPos())), false))
            Message.Result = HTCLIENT;
        return;
    }
    case WM_CANCELMODE:
        // Cancel mode reaches the window-less child holding capture through this window first.
        if (FHandle && GetCapture() == FHandle && g_captureControl && g_captureControl->Parent() == this)
            g_captureControl->Perform(WM_CANCELMODE);
        break;
    default:
        if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL &&
            Message.Msg != WM_MOUSEHWHEEL) {
            // A move over the client area records which control is under the pointer, a child or
            // this one; a move outside it records none.
            if (Message.Msg == WM_MOUSEMOVE && FHandle) {
                TRect client = GetClientRect();
                POINT p{Message.XPos(), Message.YPos()};
                TControl* target = nullptr;
                if (PtInRect(&client, p)) {
                    target = ControlAtPos(p, false);
                    if (!target)
                        target = this;
                }
                TrackMouse(target);
            }
            // A message a window-less child took ends here. The window's default procedure still
            // sees it unless the child set a Result.
            if (IsControlMouseMsg(Message)) {
                if (Message.Result == 0 && FHandle)
                    DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
                return;
            }
        }
        break;
    }
    inherited::WndProc(Message);
}

void TWinControl::TrackMouse(TControl* Target)
{
    // Leave goes to the old control before enter goes to the new one. Enter is skipped if the
    // leave handler changed the mouse control meanwhile. The first tracked move asks the system
    // for one WM_MOUSELEAVE, and WMMouseLeave lets the next move ask again.
    if (Target != g_mouseControl) {
        TControl* old = g_mouseControl;
        g_mouseControl = Target;
        if (old)
            old->Perform(CM_MOUSELEAVE);
        if (Target && g_mouseControl == Target)
            Target->Perform(CM_MOUSEENTER);
    }
    if (Target && !FTrackingMouse && FHandle) {
        TRACKMOUSEEVENT t{};
        t.cbSize = sizeof t;
        t.dwFlags = TME_LEAVE;
        t.hwndTrack = FHandle;
        if (TrackMouseEvent(&t))
            FTrackingMouse = true;
    }
}

void TWinControl::WMMouseLeave(TMessage& Message)
{
    FTrackingMouse = false;
    TControl* current = g_mouseControl;
    // Clears the mouse control only when it is this window or one of its window-less children.
    if (current && (current == this || (!IsWinControl(current) && current->Parent() == this))) {
        g_mouseControl = nullptr;
        current->Perform(CM_MOUSELEAVE);
    }
    DefaultHandler(Message);
}

bool TWinControl::IsControlMouseMsg(TMessage& Message)
{
    TControl* control = nullptr;
    // Picks the window-less child the message is for: the capture holder while this window has
    // capture, otherwise the child under the point. The coordinates are made relative to that
    // child before it gets the message.
    if (FHandle && GetCapture() == FHandle) {
        if (g_captureControl && g_captureControl->Parent() == this)
            control = g_captureControl;
    } else {
        control = ControlAtPos(Point(Message.XPos(), Message.YPos()), false);
    }
    if (!control)
        return false;
    int x = Message.XPos() - control->Left();
    int y = Message.YPos() - control->Top();
    Message.Result = control->Perform(Message.Msg, Message.WParam, PointToLParam(x, y));
    return true;
}

void TWinControl::Dispatch(TMessage& Message)
{
    // Handles window-only messages; the rest go to TControl::Dispatch.
    switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_PRINTCLIENT: WMPrintClient(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_KEYDOWN: WMKeyDown(Message); return;
    case WM_KEYUP: WMKeyUp(Message); return;
    case WM_CHAR: WMChar(Message); return;
    case WM_SYSKEYDOWN: WMSysKeyDown(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case WM_MOVE: WMMove(Message); return;
    case WM_COMMAND: WMCommand(Message); return;
    case WM_NOTIFY: WMNotify(Message); return;
    case WM_DRAWITEM: WMDrawItem(Message); return;
    case WM_MEASUREITEM: WMMeasureItem(Message); return;
    case WM_HSCROLL:
    case WM_VSCROLL: WMScroll(Message); return;
    case WM_SETCURSOR: WMSetCursor(Message); return;
    case WM_MOUSELEAVE: WMMouseLeave(Message); return;
    case WM_NCDESTROY: WMNCDestroy(Message); return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(Message); return;
    case CN_KEYUP: CNKeyUp(Message); return;
    case CN_CHAR:
    case CN_SYSCHAR: CNChar(Message); return;
    case CM_CHILDKEY: CMChildKey(Message); return;
    case CM_DIALOGKEY: CMDialogKey(Message); return;
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    case CM_ENTER: CMEnter(Message); return;
    case CM_EXIT: CMExit(Message); return;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); return;
    case CM_RECREATEWND: CMRecreateWnd(Message); return;
    case CM_FOCUSCHANGED: CMFocusChanged(Message); return;
    case CM_INVALIDATE: CMInvalidate(Message); return;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(Message); return;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(Message); return;
    default: inherited::Dispatch(Message); return;
    }
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    // Without a window, TControl's text handling applies.
    if (!FHandle) {
        inherited::DefaultHandler(Message);
        return;
    }
    // Color queries are reflected to the child that sent them, as CN_ messages, so it picks its
    // own colors. Queries from windows that are not bound to a control here fall through.
    if (Message.Msg >= WM_CTLCOLORMSGBOX && Message.Msg <= WM_CTLCOLORSTATIC) {
        if (TWinControl* child = ::FindControl(reinterpret_cast<HWND>(Message.LParam))) {
            Message.Result = child->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
            return;
        }
    } else if (Message.Msg >= CN_CTLCOLORMSGBOX && Message.Msg <= CN_CTLCOLORSTATIC) {
        // The reflected query: the font color and brush color are set on the device context, and
        // the brush is returned for the background.
        HDC dc = reinterpret_cast<HDC>(Message.WParam);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
        SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
        Message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
        return;
    } else if (Message.Msg == WM_CONTEXTMENU && Parent()) {
        Message.Result = Parent()->Perform(Message.Msg, Message.WParam, Message.LParam);
        if (Message.Result)
            return;
    }
    Message.Result = CallWindowProcA(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

bool TWinControl::DoControlMsg(HWND ControlHandle, TMessage& Message)
{
    // Reflection: a notification sent to the parent goes back to the child it came from as Msg +
    // CN_BASE. Returns false when that window has no control here.
    TWinControl* control = ::FindControl(ControlHandle);
    if (!control)
        return false;
    Message.Result = control->Perform(Message.Msg + CN_BASE, Message.WParam, Message.LParam);
    return true;
}

void TWinControl::WMCommand(TMessage& Message)
{
    if (!DoControlMsg(reinterpret_cast<HWND>(Message.LParam), Message))
        DefaultHandler(Message);
}

void TWinControl::WMNotify(TMessage& Message)
{
    auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
    if (!header || !DoControlMsg(header->hwndFrom, Message))
        DefaultHandler(Message);
}

void TWinControl::WMDrawItem(TMessage& Message)
{
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
    // Menu items have no child window, so they go to the default handler.
    if (!item || item->CtlType == ODT_MENU || !DoControlMsg(item->hwndItem, Message))
        DefaultHandler(Message);
}

void TWinControl::WMMeasureItem(TMessage& Message)
{
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
    HWND child = nullptr;
    if (item && item->CtlType != ODT_MENU && FHandle)
        child = GetDlgItem(FHandle, static_cast<int>(item->CtlID));
    if (!child || !DoControlMsg(child, Message))
        DefaultHandler(Message);
}

void TWinControl::WMScroll(TMessage& Message)
{
    if (!Message.LParam || !DoControlMsg(reinterpret_cast<HWND>(Message.LParam), Message))
        DefaultHandler(Message);
}

void TWinControl::WMSetCursor(TMessage& Message)
{
    // In the client area the screen-wide cursor wins, then the child under the pointer, then this
    // control's own cursor. crDefault throughout leaves the choice to the class cursor.
    if (reinterpret_cast<HWND>(Message.WParam) == FHandle && static_cast<int16_t>(LOWORD(Message.LParam)) == HTCLIENT) {
        TCursor cursor = Screen()->Cursor();
        if (cursor == crDefault) {
            POINT p;
            GetCursorPos(&p);
            ::ScreenToClient(FHandle, &p);
            if (TControl* c = ControlAtPos(p, false))
                cursor = c->Cursor();
            if (cursor == crDefault)
                cursor = Cursor();
        }
        if (cursor != crDefault) {
            ::SetCursor(CursorHandle(cursor));
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

void TWinControl::WMNCDestroy(TMessage& Message)
{
    // The last message a window gets. The property is removed so a reused handle is not taken for
    // this control, and all window-related state is reset.
    HWND h = FHandle;
    DefaultHandler(Message);
    if (h)
        RemovePropA(h, PropName());
    if (g_mouseControl == this)
        g_mouseControl = nullptr;
    FTrackingMouse = false;
    FHandle = nullptr;
    FShowing = false;
}

// -- Keys

bool TWinControl::DoKeyDown(TMessage& Message)
{
    // A form with KeyPreview sees the key first and can consume it. The handler may change the key
    // or set it to 0, and 0 counts as consumed, which skips the default handler.
    TCustomForm* form = GetParentForm(this);
    if (form && form != static_cast<TControl*>(this) && form->KeyPreview() && form->DoKeyDown(Message))
        return true;
    if (!ControlStyle().Contains(csNoStdEvents)) {
        WORD key = Message.CharCode();
        KeyDown(key, KeyDataToShiftState(Message.KeyData()));
        Message.SetCharCode(key);
        if (key == 0)
            return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& Message)
{
    TCustomForm* form = GetParentForm(this);
    if (form && form != static_cast<TControl*>(this) && form->KeyPreview() && form->DoKeyUp(Message))
        return true;
    if (!ControlStyle().Contains(csNoStdEvents)) {
        WORD key = Message.CharCode();
        KeyUp(key, KeyDataToShiftState(Message.KeyData()));
        Message.SetCharCode(key);
        if (key == 0)
            return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& Message)
{
    TCustomForm* form = GetParentForm(this);
    if (form && form != static_cast<TControl*>(this) && form->KeyPreview() && form->DoKeyPress(Message))
        return true;
    if (!ControlStyle().Contains(csNoStdEvents)) {
        // Only the low byte of the character code reaches KeyPress, and a zero result consumes it.
        char ch = static_cast<char>(Message.CharCode());
        KeyPress(ch);
        Message.SetCharCode(static_cast<unsigned char>(ch));
        if (ch == 0)
            return true;
    }
    return false;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift)
{
    OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key)
{
    OnKeyPress(this, Key);
}

void TWinControl::WMKeyDown(TMessage& Message)
{
    if (!DoKeyDown(Message))
        DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TMessage& Message)
{
    if (!DoKeyDown(Message))
        DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message)
{
    if (!DoKeyUp(Message))
        DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message)
{
    if (!DoKeyPress(Message))
        DefaultHandler(Message);
}

void TWinControl::WMGetDlgCode(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::CNKeyDown(TMessage& Message)
{
    // Result 1 means the key was taken before the control saw it. Parents get CM_CHILDKEY first.
    // Then a navigation key (tab, arrows, Enter, Execute, Escape or Cancel) that the control wants
    // neither through CM_WANTSPECIALKEY nor its dialog code goes to the form as CM_DIALOGKEY.
    // Result 0 lets the key through.
    Message.Result = 1;
    if (!ComponentState().Contains(csDesigning)) {
        if (Perform(CM_CHILDKEY, Message.CharCode(), reinterpret_cast<LPARAM>(this)) != 0)
            return;
        LRESULT mask = 0;
        switch (Message.CharCode()) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        }
        if (mask != 0 && Perform(CM_WANTSPECIALKEY, Message.CharCode()) == 0 &&
            (Perform(WM_GETDLGCODE) & mask) == 0) {
            TCustomForm* form = GetParentForm(this);
            if (form && form->Perform(CM_DIALOGKEY, Message.CharCode(), Message.KeyData()) != 0)
                return;
        }
    }
    Message.Result = 0;
}

void TWinControl::CNKeyUp(TMessage& Message)
{
    if (ComponentState().Contains(csDesigning))
        return;
    // For navigation keys, Result comes from CM_WANTSPECIALKEY; for other keys it is left
    // unchanged.
    switch (Message.CharCode()) {
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
        Message.Result = Perform(CM_WANTSPECIALKEY, Message.CharCode());
        break;
    }
}

void TWinControl::CNChar(TMessage& Message)
{
    if (ComponentState().Contains(csDesigning))
        return;
    // A control that does not ask for characters lets the form try them as dialog characters
    // first.
    Message.Result = 1;
    if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0) {
        TCustomForm* form = GetParentForm(this);
        if (form && form->Perform(CM_DIALOGCHAR, Message.CharCode(), Message.KeyData()) != 0)
            return;
    }
    Message.Result = 0;
}

void TWinControl::CMChildKey(TMessage& Message)
{
    // The key climbs to the top, and any ancestor that sets Result stops it.
    if (Parent())
        Message.Result = Parent()->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
}

void TWinControl::CMDialogKey(TMessage& Message)
{
    Broadcast(Message);
}

void TWinControl::CMDialogChar(TMessage& Message)
{
    Broadcast(Message);
}

void TWinControl::CMFocusChanged(TMessage& Message)
{
    Broadcast(Message);
}

void TWinControl::CMEnter(TMessage&)
{
    DoEnter();
}

void TWinControl::CMExit(TMessage&)
{
    DoExit();
}

void TWinControl::DoEnter()
{
    OnEnter(this);
}

void TWinControl::DoExit()
{
    OnExit(this);
}

// -- Focus and tab order

bool TWinControl::Focused()
{
    return FHandle && GetFocus() == FHandle;
}

bool TWinControl::CanFocus()
{
    // Needs a parent form, and every control from this one up to, but not including, the form must
    // be visible and enabled.
    TCustomForm* form = GetParentForm(this);
    if (!form)
        return false;
    for (TWinControl* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    // Inside a form, the form decides. A control hosted in a foreign window sets focus on its
    // window directly, creating it if needed.
    if (TCustomForm* form = GetParentForm(this))
        form->FocusControl(this);
    else if (FParentWindow)
        ::SetFocus(Handle());
    else
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
}

void TWinControl::WMSetFocus(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::SetTabStop(bool Value)
{
    if (FTabStop == Value)
        return;
    FTabStop = Value;
    // Updates the live window style too, so dialog navigation sees the change at once.
    if (FHandle) {
        LONG style = GetWindowLongA(FHandle, GWL_STYLE);
        SetWindowLongA(FHandle, GWL_STYLE, Value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const
{
    // The position in the parent's tab list, or -1 without a parent.
    if (!Parent())
        return -1;
    auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    // While reading, the value is only stored, because later siblings are not inserted yet;
    // FixupTabList applies it.
    if (ControlState().Contains(csReadingState))
        FTabOrder = Value;
    else
        UpdateTabOrder(Value);
}

void TWinControl::UpdateTabOrder(int Value)
{
    if (!Parent())
        return;
    int cur = TabOrder();
    if (cur < 0)
        return;
    auto& list = Parent()->FTabList;
    int count = static_cast<int>(list.size());
    // Clamped into the list: asking for 5 among 3 controls gives 2, and a negative value gives 0.
    Value = std::max(0, std::min(Value, count - 1));
    if (Value == cur)
        return;
    list.erase(list.begin() + cur);
    list.insert(list.begin() + Value, this);
}

void TWinControl::FixupTabList()
{
    // Applies the stored orders in ascending order, so each placement is final. Out-of-range
    // values are ignored, and a slot claimed twice goes to the later child in FWinControls.
    size_t count = FWinControls.size();
    std::vector<TWinControl*> ordered(count, nullptr);
    for (TWinControl* c : FWinControls)
        if (c->FTabOrder >= 0 && static_cast<size_t>(c->FTabOrder) < count)
            ordered[static_cast<size_t>(c->FTabOrder)] = c;
    for (size_t i = 0; i < count; ++i)
        if (ordered[i])
            ordered[i]->UpdateTabOrder(static_cast<int>(i));
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List)
{
    // Depth first: each control is followed by its own descendants in tab order.
    for (TWinControl* c : FTabList) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent)
{
    // Walks the flattened tab list circularly from CurControl. If CurControl is not in the list,
    // the walk starts just before the first entry (forward) or just after the last (backward). A
    // candidate must be able to take focus, and may also be required to be a tab stop or a direct
    // child. CurControl itself is tried last.
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    int count = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), CurControl);
    int start = found == list.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    int i = start;
    do {
        if (GoForward) {
            if (++i == count)
                i = 0;
        } else {
            if (i == 0)
                i = count;
            --i;
        }
        TWinControl* c = list[static_cast<size_t>(i)];
        if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // With CheckTabStop off, only direct children qualify.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        next->SetFocus();
}

void TWinControl::SelectFirst()
{
    // Prefers the first tab stop, then any control that can take focus.
    TCustomForm* form = GetParentForm(this);
    if (!form)
        return;
    TWinControl* c = FindNextControl(nullptr, true, true, false);
    if (!c)
        c = FindNextControl(nullptr, true, false, false);
    if (c)
        form->SetActiveControl(c);
}

// -- Painting

void TWinControl::SetParentBackground(bool Value)
{
    if (ParentBackground() == Value)
        return;
    TControlStyle s = ControlStyle();
    if (Value)
        s.Include(csParentBackground);
    else
        s.Exclude(csParentBackground);
    SetControlStyle(s);
    Invalidate();
}

void TWinControl::SetCtl3D(bool Value)
{
    // An explicit value ends inheritance from the parent.
    if (FCtl3D == Value)
        return;
    FCtl3D = Value;
    FParentCtl3D = false;
    Perform(CM_CTL3DCHANGED);
}

void TWinControl::Invalidate()
{
    // Goes through CM_INVALIDATE so subclasses can catch it; without a window nothing happens.
    Perform(CM_INVALIDATE);
}

void TWinControl::CMInvalidate(TMessage&)
{
    if (FHandle)
        InvalidateRect(FHandle, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update()
{
    if (FHandle)
        UpdateWindow(FHandle);
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

void TWinControl::SetZOrder(bool TopMost)
{
    // Moves the control within the windowed list and moves its window in the system z-order.
    if (Parent()) {
        auto& list = Parent()->FWinControls;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end()) {
            list.erase(it);
            if (TopMost)
                list.push_back(this);
            else
                list.insert(list.begin(), this);
        }
    }
    if (FHandle)
        SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TWinControl::WMPaint(TMessage& Message)
{
    // A nonzero wParam means paint into the given context. A control with no window-less children
    // and no custom painting lets its window class paint; otherwise PaintHandler draws the window
    // and its children.
    if (!FDoubleBuffered || Message.WParam != 0) {
        if (!ControlState().Contains(csCustomPaint) && FControls.empty())
            DefaultHandler(Message);
        else
            PaintHandler(Message);
        return;
    }
    // Double buffering: erase and paint into a memory bitmap the size of the client area (at least
    // 1 by 1), then copy it to the window in one step.
    TRect client = GetClientRect();
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
    ReleaseDC(nullptr, screen);
    HDC memDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memDC, bitmap);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, &ps);
    try {
        // wParam and lParam both naming the memory context tell WMEraseBkgnd that this is the
        // buffered erase it must fill.
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memDC), reinterpret_cast<LPARAM>(memDC));
        Message.WParam = reinterpret_cast<WPARAM>(memDC);
        // Recursing with wParam set takes the unbuffered branch above and paints into the bitmap.
        WMPaint(Message);
        Message.WParam = 0;
        BitBlt(dc, 0, 0, client.right, client.bottom, memDC, 0, 0, SRCCOPY);
    } catch (...) {
        EndPaint(FHandle, &ps);
        SelectObject(memDC, old);
        DeleteDC(memDC);
        DeleteObject(bitmap);
        throw;
    }
    EndPaint(FHandle, &ps);
    SelectObject(memDC, old);
    DeleteDC(memDC);
    DeleteObject(bitmap);
}

void TWinControl::PaintHandler(TMessage& Message)
{
    // Opaque window-less children are cut out of the clip region first, so the window does not
    // paint under them. If they cover everything, the window is not painted at all. The children
    // are then painted on top.
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    PAINTSTRUCT ps;
    bool own = dc == nullptr;
    if (own)
        dc = BeginPaint(FHandle, &ps);
    try {
        if (FControls.empty()) {
            PaintWindow(dc);
        } else {
            int saved = SaveDC(dc);
            int clip = SIMPLEREGION;
            for (TControl* c : FControls)
                if (c->Visible() && c->ControlStyle().Contains(csOpaque)) {
                    clip = ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
                    if (clip == NULLREGION)
                        break;
                }
            if (clip != NULLREGION)
                PaintWindow(dc);
            RestoreDC(dc, saved);
        }
        PaintControls(dc, nullptr);
    } catch (...) {
        if (own)
            EndPaint(FHandle, &ps);
        throw;
    }
    if (own)
        EndPaint(FHandle, &ps);
}

void TWinControl::PaintWindow(HDC DC)
{
    TMessage m = MakeMessage(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First)
{
    // Paints the visible window-less children from First onward, or all of them if First is not in
    // the list. Each is drawn with the origin moved to its top-left and the clip cut to its size,
    // and those outside the clip are skipped.
    size_t i = 0;
    if (First) {
        auto it = std::find(FControls.begin(), FControls.end(), First);
        if (it != FControls.end())
            i = static_cast<size_t>(it - FControls.begin());
    }
    for (; i < FControls.size(); ++i) {
        TControl* c = FControls[i];
        TRect r = c->BoundsRect();
        if (!c->Visible() || !RectVisible(DC, &r))
            continue;
        // A copy paint from PaintTo is passed on, so children can tell.
        if (ControlState().Contains(csPaintCopy))
            c->FControlState.Include(csPaintCopy);
        int saved = SaveDC(DC);
        POINT org;
        GetWindowOrgEx(DC, &org);
        SetWindowOrgEx(DC, org.x - c->Left(), org.y - c->Top(), nullptr);
        IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
        try {
            c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        } catch (...) {
            RestoreDC(DC, saved);
            c->FControlState.Exclude(csPaintCopy);
            throw;
        }
        RestoreDC(DC, saved);
        c->FControlState.Exclude(csPaintCopy);
    }
}

void TWinControl::PaintTo(HDC DC, int X, int Y)
{
    // Renders the control and its windowed children into any context at (X, Y). The border is
    // drawn here, because no window paints it, and the children are placed at their own positions.
    FControlState.Include(csPaintCopy);
    int saved = SaveDC(DC);
    POINT org;
    GetWindowOrgEx(DC, &org);
    SetWindowOrgEx(DC, org.x - X, org.y - Y, nullptr);
    IntersectClipRect(DC, 0, 0, Width(), Height());
    HWND h = Handle();
    UINT edge = 0, border = 0;
    if (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
        edge = EDGE_SUNKEN;
        border = BF_RECT | BF_ADJUST;
    } else if (GetWindowLongA(h, GWL_STYLE) & WS_BORDER) {
        edge = BDR_OUTER;
        border = BF_RECT | BF_ADJUST | BF_MONO;
    }
    if (border) {
        RECT r{0, 0, Width(), Height()};
        DrawEdge(DC, &r, edge, border);
        GetWindowOrgEx(DC, &org);
        SetWindowOrgEx(DC, org.x - r.left, org.y - r.top, nullptr);
        IntersectClipRect(DC, 0, 0, r.right - r.left, r.bottom - r.top);
    }
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    for (TWinControl* child : FWinControls)
        if (child->Visible())
            child->PaintTo(DC, child->Left(), child->Top());
    RestoreDC(DC, saved);
    FControlState.Exclude(csPaintCopy);
}

void TWinControl::WMEraseBkgnd(TMessage& Message)
{
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    // With themes, a parent background is drawn from the parent. Otherwise the brush fills the
    // client area, except for a double-buffered control's ordinary erase (wParam different from
    // lParam), which WMPaint's buffer covers. Result 1 marks the background erased either way.
    if (Parent() && ControlStyle().Contains(csParentBackground) && FHandle && ThemeServices()->ThemesEnabled()) {
        ThemeServices()->DrawParentBackground(FHandle, dc, nullptr);
    } else if (!FDoubleBuffered || Message.WParam == static_cast<WPARAM>(Message.LParam)) {
        TRect r = GetClientRect();
        FillRect(dc, &r, FBrush->Handle());
    }
    Message.Result = 1;
}

void TWinControl::WMPrintClient(TMessage& Message)
{
    // Paints into the given context unless PRF_CHECKVISIBLE is set and the control is hidden.
    if (Message.Result != 1 && ((Message.LParam & PRF_CHECKVISIBLE) == 0 || Visible())) {
        HDC dc = reinterpret_cast<HDC>(Message.WParam);
        int saved = SaveDC(dc);
        try {
            PaintHandler(Message);
        } catch (...) {
            RestoreDC(dc, saved);
            throw;
        }
        RestoreDC(dc, saved);
    } else {
        DefaultHandler(Message);
    }
}

HDC TWinControl::GetDeviceContext(HWND& WindowHandle)
{
    // The window's own context, creating the window if needed; the caller releases it against
    // WindowHandle.
    HDC dc = GetDC(Handle());
    if (!dc)
        throw EOutOfResources("Error creating window device context");
    WindowHandle = FHandle;
    return dc;
}

void TWinControl::FontChanged(TObject* Sender)
{
    inherited::FontChanged(Sender);
}

// -- State messages

void TWinControl::CMVisibleChanged(TMessage&)
{
    // A control that is hidden while focused gives up focus.
    if (!Visible() && Parent())
        if (TCustomForm* form = GetParentForm(this))
            form->DefocusControl(this, false);
    UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage&)
{
    // A control that is disabled while focused gives up focus.
    if (!Enabled() && Parent())
        if (TCustomForm* form = GetParentForm(this))
            form->DefocusControl(this, false);
    if (FHandle)
        EnableWindow(FHandle, Enabled());
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    // lParam 0 asks for no redraw here, because the inherited handler already invalidated.
    // CM_PARENTFONTCHANGED then reaches each child, which takes the font only if ParentFont is
    // set.
    if (FHandle)
        Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& Message)
{
    inherited::CMColorChanged(Message);
    // The brush follows the color, so the background and the reflected color answers match.
    FBrush->SetColor(FColor);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&)
{
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

// ---- TControlCanvas ------------------------------------------------------------------------

PW_BEGIN_CLASS(TControlCanvas, TCanvas)
PW_END_CLASS()

void TControlCanvas::Destroy()
{
    FreeHandle();
    inherited::Destroy();
}

void TControlCanvas::SetControl(TControl* Value)
{
    if (FControl == Value)
        return;
    // Switching controls releases the context of the old one.
    FreeHandle();
    FControl = Value;
}

void TControlCanvas::CreateHandle()
{
    if (!FControl)
        return;
    // Gets the context on first use and registers the canvas in g_canvasList; later calls reuse
    // that context.
    if (!FDeviceContext) {
        FDeviceContext = FControl->GetDeviceContext(FWindowHandle);
        g_canvasList.push_back(this);
    }
    SetHandle(FDeviceContext);
    UpdateTextFlags();
}

void TControlCanvas::FreeHandle()
{
    if (!FDeviceContext)
        return;
    SetHandle(nullptr);
    // Releases the context against the window it came from, which is the parent's window for a
    // window-less control.
    ReleaseDC(FWindowHandle, FDeviceContext);
    FDeviceContext = nullptr;
    FWindowHandle = nullptr;
    g_canvasList.erase(std::remove(g_canvasList.begin(), g_canvasList.end(), this), g_canvasList.end());
}

void TControlCanvas::UpdateTextFlags() {}

void FreeDeviceContexts()
{
    // Iterates a copy, because FreeHandle removes entries from the list. Canvases locked by a
    // paint in progress keep their context.
    std::vector<TControlCanvas*> list = g_canvasList;
    for (TControlCanvas* c : list)
        if (c->LockCount() == 0)
            c->FreeHandle();
}

// ---- TCustomControl ------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TCustomControl, TWinControl)
PW_END_CLASS()

void TCustomControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    TControlCanvas* canvas = TControlCanvas::Create();
    canvas->SetControl(this);
    FCanvas = canvas;
}

void TCustomControl::Destroy()
{
    FreeAndNil(FCanvas);
    inherited::Destroy();
}

void TCustomControl::WMPaint(TMessage& Message)
{
    // csCustomPaint makes TWinControl::WMPaint go through PaintHandler, and so Paint, even with no
    // window-less children. It is removed on every path.
    SetControlState(ControlState() + TControlState{csCustomPaint});
    try {
        inherited::WMPaint(Message);
    } catch (...) {
        SetControlState(ControlState() - TControlState{csCustomPaint});
        throw;
    }
    SetControlState(ControlState() - TControlState{csCustomPaint});
}

void TCustomControl::PaintWindow(HDC DC)
{
    // The canvas is locked and pointed at the paint context only for the length of Paint.
    FCanvas->Lock();
    FCanvas->SetHandle(DC);
    try {
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        FCanvas->Unlock();
        throw;
    }
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
}

// ---- TGraphicControl -----------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TGraphicControl, TControl)
PW_END_CLASS()

void TGraphicControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    TControlCanvas* canvas = TControlCanvas::Create();
    canvas->SetControl(this);
    FCanvas = canvas;
}

void TGraphicControl::Destroy()
{
    // Capture still held through the parent's window is released.
    if (GetCaptureControl() == this)
        SetCaptureControl(nullptr);
    FreeAndNil(FCanvas);
    inherited::Destroy();
}

void TGraphicControl::Dispatch(TMessage& Message)
{
    // WM_PAINT is handled here because TControl::Dispatch has no paint case.
    if (Message.Msg == WM_PAINT) {
        WMPaint(Message);
        return;
    }
    inherited::Dispatch(Message);
}

void TGraphicControl::WMPaint(TMessage& Message)
{
    // A window-less control paints only into a context its parent passes in wParam. A zero wParam,
    // or a control being destroyed, paints nothing.
    if (Message.WParam == 0 || ComponentState().Contains(csDestroying))
        return;
    FCanvas->Lock();
    FCanvas->SetHandle(reinterpret_cast<HDC>(Message.WParam));
    try {
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        FCanvas->Unlock();
        throw;
    }
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
}
