// The base of every owner-drawn control: it never erases its background (it paints its whole
// client area), prints itself with its owner-drawn frame through WM_PRINT, answers the
// modified-state message, and can paint its parent's background under itself.
#pragma once

#include "Controls.h"

#include <windows.h>

// Message answered by every control: wParam 1 asks whether the value was modified (result 1 or
// 0), wParam 2 forgets the modification.
constexpr UINT WM_XPMODIFIED = WM_USER + 1;

// ---- Frame painting ------------------------------------------------------------------------

// The DC a control paints its non-client frame into: while WM_PRINT prints that window's frame,
// the print DC (window coordinates, as a window DC has them); otherwise the window's own DC.
// Every frame painter of the library goes through this pair, so frames print too.
HDC GetFrameDC(HWND Wnd);
void ReleaseFrameDC(HWND Wnd, HDC DC);
// Whether Wnd's frame is being printed just now.
bool IsPrintingFrame(HWND Wnd);
// While it lives, Wnd's frame prints into DC (GetFrameDC answers it); the state before comes back
// when it ends, so nested prints keep each other's.
class TFramePrintScope {
public:
    TFramePrintScope(HWND Wnd, HDC DC);
    TFramePrintScope(const TFramePrintScope&) = delete;
    TFramePrintScope& operator=(const TFramePrintScope&) = delete;
    ~TFramePrintScope();

private:
    HWND FSavedWnd;
    HDC FSavedDC;
};

// ---- Control bases -------------------------------------------------------------------------

class TXPCustomControl : public TCustomControl {
    PW_DECLARE_CLASS(TXPCustomControl, TCustomControl)

    void Init(TComponent* AOwner);
    void Dispatch(TMessage& Message) override;

    bool SmoothDraw() const noexcept { return FSmoothDraw; }
    void SetSmoothDraw(bool Value);

    // Paints the parent's background (erase and, for a windowed control, paint) into DC so that
    // the parent's point (Left, Top) of Control lands at (0, 0). ClipRect, in Control's
    // coordinates, may be nil.
    static void DrawParentBackground(TControl* Control, HDC DC, const TRect* ClipRect);

    virtual void SmoothDrawChanged();
    virtual bool GetModified() { return false; }
    virtual void ResetModified() {}

    void WMEraseBkgnd(TMessage& Message) override;
    void WMPrintClient(TMessage& Message) override;
    virtual void WMPrint(TMessage& Message);
    virtual void WMXPModified(TMessage& Message);

protected:
    bool FSmoothDraw = false;
};

class TXPCustomTransparentControl : public TXPCustomControl {
    PW_DECLARE_CLASS(TXPCustomTransparentControl, TXPCustomControl)

    void Init(TComponent* AOwner);

    bool Transparent() const noexcept { return FTransparent; }
    void SetTransparent(bool Value);
    virtual void TransparentChanged();

    // Transparent: the parent's background; otherwise a solid fill in Color.
    void WMEraseBkgnd(TMessage& Message) override;

protected:
    bool FTransparent = true;
};
