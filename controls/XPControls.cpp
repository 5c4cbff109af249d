/*
 * Lets the XP controls paint themselves into a caller's DC for WM_PRINT, and draw a parent's
 * background behind them. The module-level g_print pair names the window being printed and its
 * target DC. While that pair is set, GetFrameDC hands that DC to frame code for that window, and
 * ReleaseFrameDC leaves it unreleased. WMPrint sets the pair around WM_NCPAINT, then moves the
 * origin to the client area for erase and WM_PRINTCLIENT, then prints each visible child. Small
 * scope objects restore the DC state, a control-state flag and the print pair on every exit.
 */
#include "XPControls.h"

#include "Rt_Util.h"

#include <vector>

namespace {

// The window whose frame is being printed and the DC it goes to. Saved and restored around each
// print, so a window printed while another one's frame is painted leaves that one intact.
struct TPrintState {
    // Both null means no frame is being printed, so GetFrameDC falls back to the window DC.
    HWND Wnd = nullptr;
    HDC DC = nullptr;
};
TPrintState g_print;

class TPrintStateScope {
public:
    // The previous pair is copied before it is overwritten, so nested prints of different windows
    // unwind in reverse order.
    TPrintStateScope(HWND Wnd, HDC DC) : FSaved(g_print) { g_print = TPrintState{Wnd, DC}; }
    TPrintStateScope(const TPrintStateScope&) = delete;
    TPrintStateScope& operator=(const TPrintStateScope&) = delete;
    ~TPrintStateScope() { g_print = FSaved; }

private:
    TPrintState FSaved;
};

// Adds a control-state flag for a scope.
class TControlStateScope {
public:
    TControlStateScope(TControl* Control, TControlStateItem Item) : FControl(Control), FItem(Item)
    {
        // Records whether the flag was already set, so the destructor removes only a flag this
        // scope added; a nested scope for the same flag leaves it in place.
        FHad = Control->ControlState().Contains(Item);
        Control->SetControlState(Control->ControlState() + TControlState{Item});
    }
    TControlStateScope(const TControlStateScope&) = delete;
    TControlStateScope& operator=(const TControlStateScope&) = delete;
    ~TControlStateScope()
    {
        if (!FHad)
            FControl->SetControlState(FControl->ControlState() - TControlState{FItem});
    }

private:
    TControl* FControl;
    TControlStateItem FItem;
    bool FHad;
};

class TSavedDC {
public:
    // SaveDC returns 0 on failure, and the destructor then skips RestoreDC.
    explicit TSavedDC(HDC DC) : FDC(DC), FSaved(SaveDC(DC)) {}
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;
    ~TSavedDC()
    {
        if (FSaved)
            RestoreDC(FDC, FSaved);
    }

private:
    HDC FDC;
    int FSaved;
};

// Moves the DC's window origin so that the point (X, Y) of the current coordinates becomes
// (0, 0).
void MoveOriginTo(HDC DC, int X, int Y)
{
    POINT org;
    GetWindowOrgEx(DC, &org);
    // Example: origin (0, 0) with X 5 and Y 3 becomes (-5, -3), so drawing at (0, 0) lands where
    // (5, 3) was.
    SetWindowOrgEx(DC, org.x - X, org.y - Y, nullptr);
}

} // namespace

// ---- Frame painting ------------------------------------------------------------------------

HDC GetFrameDC(HWND Wnd)
{
    // Only the window named by the active print pair gets the print DC; any other window, even
    // during a print, gets its own window DC.
    if (g_print.DC && g_print.Wnd == Wnd)
        return g_print.DC;
    return GetWindowDC(Wnd);
}

void ReleaseFrameDC(HWND Wnd, HDC DC)
{
    // The print DC belongs to the WM_PRINT caller and is not released here; a null DC is ignored.
    if (DC && !(DC == g_print.DC && Wnd == g_print.Wnd))
        ReleaseDC(Wnd, DC);
}

bool IsPrintingFrame(HWND Wnd)
{
    return g_print.DC && g_print.Wnd == Wnd;
}

TFramePrintScope::TFramePrintScope(HWND Wnd, HDC DC) : FSavedWnd(g_print.Wnd), FSavedDC(g_print.DC)
{
    g_print = TPrintState{Wnd, DC};
}

TFramePrintScope::~TFramePrintScope()
{
    g_print = TPrintState{FSavedWnd, FSavedDC};
}

// ---- TXPCustomControl ----------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPCustomControl, TCustomControl)
PW_END_CLASS()

void TXPCustomControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    FSmoothDraw = false;
}

void TXPCustomControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_PRINT:
        WMPrint(Message);
        return;
    case WM_XPMODIFIED:
        WMXPModified(Message);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TXPCustomControl::SetSmoothDraw(bool Value)
{
    if (Value == FSmoothDraw)
        return;
    FSmoothDraw = Value;
    SmoothDrawChanged();
}

void TXPCustomControl::SmoothDrawChanged()
{
    Invalidate();
}

void TXPCustomControl::WMEraseBkgnd(TMessage& Message)
{
    // The whole client area is painted by the control itself.
    Message.Result = 1;
}

void TXPCustomControl::WMXPModified(TMessage& Message)
{
    // WParam selects the operation: 1 puts the modified flag into Result, 2 clears it, and any
    // other value leaves Result untouched.
    if (Message.WParam == 1)
        Message.Result = GetModified() ? 1 : 0;
    else if (Message.WParam == 2)
        ResetModified();
}

void TXPCustomControl::WMPrintClient(TMessage& Message)
{
    // A nonzero Result, or a hidden control under PRF_CHECKVISIBLE, goes to the default handler
    // instead of being painted here.
    if (Message.Result != 0 || ((Message.LParam & PRF_CHECKVISIBLE) && !Visible())) {
        DefaultHandler(Message);
        return;
    }
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    // csPaintCopy marks this paint as going to the supplied DC, which the synthetic WM_PAINT
    // carries in WParam; TSavedDC undoes any DC changes made by the paint.
    TControlStateScope paintCopy(this, csPaintCopy);
    TSavedDC saved(dc);
    TMessage paint = MakeMessage(WM_PAINT, Message.WParam, 0);
    PaintHandler(paint);
}

void TXPCustomControl::WMPrint(TMessage& Message)
{
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    const LPARAM flags = Message.LParam;
    HWND wnd = Handle();
    // A null DC, or a hidden window under PRF_CHECKVISIBLE, returns 0 without drawing.
    if (!dc || ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(wnd))) {
        Message.Result = 0;
        return;
    }
    TControlStateScope paintCopy(this, csPaintCopy);
    TSavedDC saved(dc);

    // Where the client area lies in the window (the DC is in window coordinates).
    RECT window, client;
    GetWindowRect(wnd, &window);
    ::GetClientRect(wnd, &client);
    POINT origin{0, 0};
    ::ClientToScreen(wnd, &origin);
    // Offset of the client area inside the window rectangle; e.g. window left 100 and client
    // origin 104 give dx = 4.
    const int dx = origin.x - window.left, dy = origin.y - window.top;

    if (flags & PRF_NONCLIENT) {
        // The system's frame first (borders and edges of the window's styles), then the
        // control's own, painted through GetFrameDC into the print DC.
        {
            TSavedDC systemFrame(dc);
            // The system frame pass runs under its own saved DC, so its changes do not carry into
            // the control's frame pass.
            DefWindowProcA(wnd, WM_PRINT, Message.WParam, PRF_NONCLIENT);
        }
        // While this scope lives, frame code that calls GetFrameDC for wnd draws into dc; the
        // scope ends with this block, before the client part.
        TPrintStateScope printing(wnd, dc);
        TSavedDC frame(dc);
        Perform(WM_NCPAINT, 1, 0);
    }

    if (flags & (PRF_ERASEBKGND | PRF_CLIENT)) {
        TSavedDC clientPart(dc);
        MoveOriginTo(dc, dx, dy);
        // Clipping in the shifted coordinates keeps the erase and client painting off the frame.
        IntersectClipRect(dc, 0, 0, client.right, client.bottom);
        if (flags & PRF_ERASEBKGND)
            Perform(WM_ERASEBKGND, Message.WParam, 0);
        if (flags & PRF_CLIENT)
            Perform(WM_PRINTCLIENT, Message.WParam, flags);
    }

    if (flags & PRF_CHILDREN) {
        // Bottom of the z-order first, each at its place and clipped to this client area.
        std::vector<HWND> children;
        for (HWND c = GetWindow(wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            children.insert(children.begin(), c);
        for (HWND c : children) {
            if (!IsWindowVisible(c))
                continue;
            RECT r;
            GetWindowRect(c, &r);
            TSavedDC child(dc);
            // The clip is set in window coordinates before the origin moves, so it stays this
            // control's client rectangle; PRF_NONCLIENT is added so each child also prints its
            // frame.
            IntersectClipRect(dc, dx, dy, dx + client.right, dy + client.bottom);
            MoveOriginTo(dc, r.left - window.left, r.top - window.top);
            SendMessageA(c, WM_PRINT, Message.WParam, flags | PRF_NONCLIENT);
        }
    }
    Message.Result = 1;
}

void TXPCustomControl::DrawParentBackground(TControl* Control, HDC DC, const TRect* ClipRect)
{
    TWinControl* parent = Control ? Control->Parent() : nullptr;
    if (!parent)
        return;
    TSavedDC saved(DC);
    const bool doubleBuffered = parent->DoubleBuffered();
    // Double buffering is turned off for the duration, and it is restored on both the normal and
    // the exception path, along with any clip region set below.
    parent->SetDoubleBuffered(false);
    HRGN region = nullptr;
    bool clipped = false;
    try {
        if (ClipRect) {
            SaveAndClipRect(DC, *ClipRect, region, false);
            clipped = true;
        }
        // The parent's point (Left, Top) lands at (0, 0) of the control.
        POINT org;
        GetWindowOrgEx(DC, &org);
        // Example: a control at Left 10, Top 20 adds (10, 20) to the origin, so the parent's point
        // (10, 20) draws at the control's (0, 0).
        SetWindowOrgEx(DC, org.x + Control->Left(), org.y + Control->Top(), nullptr);
        parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
        // Only windowed controls also get the parent's WM_PAINT; others get just its erased
        // background.
        if (dynamic_cast<TWinControl*>(Control))
            parent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        SetWindowOrgEx(DC, org.x, org.y, nullptr);
    } catch (...) {
        if (clipped)
            RestoreClipRegion(DC, region);
        parent->SetDoubleBuffered(doubleBuffered);
        throw;
    }
    if (clipped)
        RestoreClipRegion(DC, region);
    parent->SetDoubleBuffered(doubleBuffered);
}

// ---- TXPCustomTransparentControl -----------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPCustomTransparentControl, TXPCustomControl)
PW_END_CLASS()

void TXPCustomTransparentControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    FTransparent = true;
}

void TXPCustomTransparentControl::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    TransparentChanged();
}

void TXPCustomTransparentControl::TransparentChanged()
{
    Invalidate();
}

void TXPCustomTransparentControl::WMEraseBkgnd(TMessage& Message)
{
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    // An opaque control, or any control at design time, is filled with its own color; otherwise
    // the parent's background is drawn under it.
    if (!FTransparent || ComponentState().Contains(csDesigning)) {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color())));
        TRect r = GetClientRect();
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    } else {
        DrawParentBackground(this, dc, nullptr);
    }
    // A Result of 1 tells Windows the background is already erased.
    Message.Result = 1;
}
