// The control bases in real windows: WM_PRINT with owner-drawn frames into a DIB, the modified
// message, and the parent's background under a transparent control.
#include <gtest/gtest.h>

#include "Surface.h"
#include "XPControls.h"

#include <functional>

namespace {

// Every surface starts in this colour, so pixels nobody painted can be counted.
constexpr COLORREF Sentinel = RGB(255, 0, 255);
constexpr COLORREF FrameBlue = RGB(0, 0, 200);
constexpr COLORREF ClientGreen = RGB(0, 160, 0);
constexpr COLORREF MarkRed = RGB(220, 0, 0);

// A control with a 3-pixel frame of its own, painted through the frame DC in two halves (top and
// left, then bottom and right) with a hook in between; its client is green with a red pixel at
// (0, 0), and its painting overflows the client on purpose.
class TFramedControl : public TXPCustomControl {
    PW_DECLARE_CLASS(TFramedControl, TXPCustomControl)
    static constexpr int Border = 3;
    // Runs after the first half's DC is released and before the second is taken. The nested
    // printing test sends another WM_PRINT here.
    std::function<void()> BetweenHalves;
    // Read and cleared by WM_XPMODIFIED through the two overrides below. ResetCalls counts the
    // clears.
    bool Modified = false;
    int ResetCalls = 0;

    bool GetModified() override { return Modified; }
    void ResetModified() override
    {
        Modified = false;
        ++ResetCalls;
    }

    void Dispatch(TMessage& M) override
    {
        if (M.Msg == WM_NCCALCSIZE) {
            // A nonzero WParam means the proposed client rectangle is rgrc[0] of
            // NCCALCSIZE_PARAMS; otherwise LParam is a plain RECT. Either way 3 pixels come off
            // each side.
            RECT* r = M.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(M.LParam)->rgrc[0]
                               : reinterpret_cast<RECT*>(M.LParam);
            InflateRect(r, -Border, -Border);
            M.Result = 0;
            return;
        }
        if (M.Msg == WM_NCPAINT) {
            RECT w;
            GetWindowRect(Handle(), &w);
            // Only the window's size is used. The frame DC's coordinates start at (0, 0) at the
            // window's corner.
            const int W = w.right - w.left, H = w.bottom - w.top;
            HBRUSH b = CreateSolidBrush(FrameBlue);
            // The first half takes and releases its own DC. During printing the nested test
            // expects the second half to land in the outer print DC all the same.
            HDC dc = GetFrameDC(Handle());
            RECT top{0, 0, W, Border}, left{0, 0, Border, H};
            FillRect(dc, &top, b);
            FillRect(dc, &left, b);
            ReleaseFrameDC(Handle(), dc);
            if (BetweenHalves)
                BetweenHalves();
            dc = GetFrameDC(Handle());
            RECT bottom{0, H - Border, W, H}, right{W - Border, 0, W, H};
            FillRect(dc, &bottom, b);
            FillRect(dc, &right, b);
            ReleaseFrameDC(Handle(), dc);
            DeleteObject(b);
            M.Result = 0;
            return;
        }
        inherited::Dispatch(M);
    }

protected:
    void Paint() override
    {
        HDC dc = Canvas()->Handle();
        HBRUSH b = CreateSolidBrush(ClientGreen);
        // Fills 10 pixels past the client on every side, so the print checks prove clipping to the
        // client.
        RECT all{-10, -10, Width() + 10, Height() + 10};
        FillRect(dc, &all, b);
        DeleteObject(b);
        // Marks the client's (0, 0), so the tests can see where the client landed.
        SetPixel(dc, 0, 0, MarkRed);
    }
};

PW_BEGIN_ABSTRACT_CLASS(TFramedControl, TXPCustomControl)
PW_END_CLASS()

// A top-level window to hold the controls.
class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shown without activation: the emulator takes seconds to destroy an active window.
        Window = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "host", WS_POPUP, 50, 50, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(Window, nullptr);
        ShowWindow(Window, SW_SHOWNA);
    }
    void TearDown() override
    {
        // Freed in Made's order. Tests that make children put them before their parents.
        for (TControl* c : Made)
            c->Free();
        DestroyWindow(Window);
    }
    TFramedControl* Framed(int X, int Y, int W, int H)
    {
        auto* c = TWinControl::CreateParentedAs<TFramedControl>(Window);
        Made.push_back(c);
        c->SetBounds(X, Y, W, H);
        c->HandleNeeded();
        ShowWindow(c->Handle(), SW_SHOWNA);
        return c;
    }
    HWND Window = nullptr;
    std::vector<TControl*> Made;
};

TEST_F(Host, PrintsFrameAndClientInPlace)
{
    TFramedControl* c = Framed(10, 10, 40, 30);
    ASSERT_TRUE(IsWindowVisible(c->Handle()));
    RECT client;
    ::GetClientRect(c->Handle(), &client);
    // 40 - 2 * 3 = 34 and 30 - 2 * 3 = 24.
    ASSERT_EQ(client.right, 34);
    ASSERT_EQ(client.bottom, 24);

    TSurface s(40, 30, Sentinel);
    EXPECT_EQ(SendMessageA(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(s.DC()), PRF_NONCLIENT | PRF_CLIENT), 1);
    EXPECT_EQ(s.At(0, 0), FrameBlue);
    EXPECT_EQ(s.At(39, 29), FrameBlue);
    EXPECT_EQ(s.At(2, 15), FrameBlue);
    // The client's (0, 0) lands 3 pixels in on each axis. The last client pixel is (3 + 33, 3 +
    // 23) = (36, 26).
    EXPECT_EQ(s.At(3, 3), MarkRed); // the client's (0, 0)
    EXPECT_EQ(s.At(4, 4), ClientGreen);
    EXPECT_EQ(s.At(36, 26), ClientGreen);
    EXPECT_EQ(s.At(37, 27), FrameBlue);
    // No frame printing is left marked once WM_PRINT returns.
    EXPECT_FALSE(IsPrintingFrame(c->Handle()));
}

TEST_F(Host, PrintFlagsAreHonoured)
{
    TFramedControl* c = Framed(10, 10, 40, 30);
    const RECT all{0, 0, 40, 30}, inner{3, 3, 37, 27};

    // Client only: in its place, clipped to it, the frame left alone.
    TSurface clientOnly(40, 30, Sentinel);
    SendMessageA(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(clientOnly.DC()), PRF_CLIENT);
    EXPECT_EQ(clientOnly.At(3, 3), MarkRed);
    // The client has 34 * 24 = 816 pixels: 815 green plus the red one. The other 1200 - 816 = 384
    // pixels stay the sentinel.
    EXPECT_EQ(clientOnly.CountOf(inner, ClientGreen), 34 * 24 - 1);
    EXPECT_EQ(clientOnly.CountOf(all, Sentinel), 40 * 30 - 34 * 24);

    // Frame only.
    TSurface frameOnly(40, 30, Sentinel);
    SendMessageA(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(frameOnly.DC()), PRF_NONCLIENT);
    // The reverse split: the client's 816 pixels untouched and the 384 frame pixels blue.
    EXPECT_EQ(frameOnly.CountOf(inner, Sentinel), 34 * 24);
    EXPECT_EQ(frameOnly.CountOf(all, FrameBlue), 40 * 30 - 34 * 24);

    // Hidden: printed unless the caller asks for visible windows only.
    ShowWindow(c->Handle(), SW_HIDE);
    TSurface checked(40, 30, Sentinel);
    // With PRF_CHECKVISIBLE a hidden window returns 0 and draws nothing; without it the same
    // window prints normally.
    EXPECT_EQ(SendMessageA(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(checked.DC()),
                           PRF_NONCLIENT | PRF_CLIENT | PRF_CHECKVISIBLE),
              0);
    EXPECT_EQ(checked.CountOf(all, Sentinel), 40 * 30);
    TSurface unchecked(40, 30, Sentinel);
    SendMessageA(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(unchecked.DC()), PRF_NONCLIENT | PRF_CLIENT);
    EXPECT_EQ(unchecked.At(0, 0), FrameBlue);
    EXPECT_EQ(unchecked.At(3, 3), MarkRed);
}

TEST_F(Host, NestedPrintingKeepsTheOuterFrameInItsDC)
{
    TFramedControl* outer = Framed(10, 10, 40, 30);
    TFramedControl* inner = Framed(100, 10, 20, 20);
    TSurface outerSurface(40, 30, Sentinel), innerSurface(20, 20, Sentinel);
    // Prints the inner control between the outer frame's two halves, so the outer print state has
    // to survive the nested one.
    outer->BetweenHalves = [&] {
        SendMessageA(inner->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(innerSurface.DC()),
                     PRF_NONCLIENT | PRF_CLIENT);
    };
    SendMessageA(outer->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(outerSurface.DC()), PRF_NONCLIENT | PRF_CLIENT);
    // The outer frame's second half still went to the outer print DC.
    EXPECT_EQ(outerSurface.At(20, 29), FrameBlue);
    EXPECT_EQ(outerSurface.At(39, 15), FrameBlue);
    EXPECT_EQ(outerSurface.At(0, 0), FrameBlue);
    EXPECT_EQ(innerSurface.At(0, 0), FrameBlue);
    EXPECT_EQ(innerSurface.At(19, 19), FrameBlue);
    EXPECT_EQ(innerSurface.At(3, 3), MarkRed);
    EXPECT_FALSE(IsPrintingFrame(outer->Handle()));
}

TEST_F(Host, PrintingChildrenPutsThemInPlace)
{
    TFramedControl* parent = Framed(10, 10, 60, 50);
    auto* child = TWinControl::CreateParentedAs<TFramedControl>(parent->Handle());
    // Put first in Made, so it is freed before its parent.
    Made.insert(Made.begin(), child);
    child->SetBounds(10, 5, 20, 20);
    child->HandleNeeded();
    ShowWindow(child->Handle(), SW_SHOWNA);
    TSurface s(60, 50, Sentinel);
    SendMessageA(parent->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(s.DC()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN);
    // The child's window starts at the parent's client (3, 3) plus (10, 5).
    EXPECT_EQ(s.At(13, 8), FrameBlue);
    EXPECT_EQ(s.At(16, 11), MarkRed);
    EXPECT_EQ(s.At(12, 8), ClientGreen);
}

TEST_F(Host, FrameDCOutsidePrintingIsTheWindowsOwn)
{
    TFramedControl* c = Framed(10, 10, 40, 30);
    TSurface s(4, 4);
    HDC dc = GetFrameDC(c->Handle());
    ASSERT_NE(dc, nullptr);
    // Outside printing the frame DC belongs to the window itself, not to any surface.
    EXPECT_NE(dc, s.DC());
    EXPECT_EQ(WindowFromDC(dc), c->Handle());
    ReleaseFrameDC(c->Handle(), dc);
}

TEST_F(Host, ModifiedMessage)
{
    TFramedControl* c = Framed(10, 10, 40, 30);
    // With Modified false the query returns 0.
    EXPECT_EQ(c->Perform(WM_XPMODIFIED, 1, 0), 0);
    c->Modified = true;
    EXPECT_EQ(SendMessageA(c->Handle(), WM_XPMODIFIED, 1, 0), 1);
    // Only WParam 1 reports the state: 7 returns 0 even when modified, and it resets nothing.
    EXPECT_EQ(c->Perform(WM_XPMODIFIED, 7, 0), 0);
    EXPECT_EQ(c->ResetCalls, 0);
    // WParam 2 calls ResetModified once, after which the query returns 0 again.
    c->Perform(WM_XPMODIFIED, 2, 0);
    EXPECT_EQ(c->ResetCalls, 1);
    EXPECT_EQ(c->Perform(WM_XPMODIFIED, 1, 0), 0);
    // Never erased: the control paints everything itself.
    EXPECT_EQ(c->Perform(WM_ERASEBKGND, 0, 0), 1);
}

// ---- Parent background ---------------------------------------------------------------------

// A parent that paints white with one red pixel at (22, 33).
class TMarkedParent : public TCustomControl {
    PW_DECLARE_CLASS(TMarkedParent, TCustomControl)

protected:
    void Paint() override
    {
        HDC dc = Canvas()->Handle();
        RECT r{0, 0, Width(), Height()};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetPixel(dc, 22, 33, MarkRed);
    }
};
PW_BEGIN_ABSTRACT_CLASS(TMarkedParent, TCustomControl)
PW_END_CLASS()

class TClearControl : public TXPCustomTransparentControl {
    PW_DECLARE_CLASS(TClearControl, TXPCustomTransparentControl)
    static TClearControl* Create(TComponent* AOwner) { return Construct<TClearControl>(AOwner); }
};
PW_BEGIN_CLASS(TClearControl, TXPCustomTransparentControl)
PW_END_CLASS()

TEST_F(Host, ParentBackgroundLandsAtTheControlsOrigin)
{
    auto* parent = TWinControl::CreateParentedAs<TMarkedParent>(Window);
    parent->SetBounds(0, 0, 100, 100);
    parent->SetDoubleBuffered(true);
    TClearControl* child = TClearControl::Create(nullptr);
    child->SetParent(parent);
    child->SetBounds(20, 30, 10, 10);
    // The child goes into Made before the parent, so it is freed first.
    Made.push_back(child);
    Made.push_back(parent);
    ASSERT_TRUE(child->Transparent());

    TSurface s(10, 10, Sentinel);
    EXPECT_EQ(child->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(s.DC()), 0), 1);
    // The child is at (20, 30) in the parent, so the parent's red pixel at (22, 33) lands at the
    // child's (2, 3). The other 99 pixels are white.
    EXPECT_EQ(s.At(2, 3), MarkRed);
    EXPECT_EQ(s.CountOf(RECT{0, 0, 10, 10}, RGB(255, 255, 255)), 99);
    // Drawing the background must not leave the parent's double buffering changed.
    EXPECT_TRUE(parent->DoubleBuffered());

    // Clipped to a rectangle of the control.
    TSurface clipped(10, 10, Sentinel);
    TRect left = Rect(0, 0, 2, 10);
    TXPCustomControl::DrawParentBackground(child, clipped.DC(), &left);
    // Only the 2 by 10 strip is drawn, 20 white pixels. The other 80 keep the sentinel.
    EXPECT_EQ(clipped.CountOf(RECT{0, 0, 2, 10}, RGB(255, 255, 255)), 20);
    EXPECT_EQ(clipped.CountOf(RECT{2, 0, 10, 10}, Sentinel), 80);
    // The DC's origin is as it was.
    POINT org;
    GetWindowOrgEx(clipped.DC(), &org);
    EXPECT_EQ(org.x, 0);
    EXPECT_EQ(org.y, 0);

    // Not transparent: a plain fill in the control's colour.
    child->SetTransparent(false);
    child->SetColor(clYellow);
    TSurface solid(10, 10, Sentinel);
    child->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(solid.DC()), 0);
    EXPECT_EQ(solid.CountOf(RECT{0, 0, 10, 10}, RGB(255, 255, 0)), 100);

    // Without a parent nothing is drawn.
    child->SetParent(nullptr);
    TSurface orphan(10, 10, Sentinel);
    TXPCustomControl::DrawParentBackground(child, orphan.DC(), nullptr);
    EXPECT_EQ(orphan.CountOf(RECT{0, 0, 10, 10}, Sentinel), 100);
}

} // namespace
