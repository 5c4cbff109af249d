// Shared set-up of the control tests that need real windows: a host window on the test display,
// the three looks forced through the look seam, manual timers, and printing a control into a
// surface through WM_PRINT.
#pragma once

#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "Surface.h"
#include "Themes.h"
#include "XPUtils.h"

#include <vector>

enum class TestLook { Classic, XPColors, Themed };

inline const char* LookName(TestLook L)
{
    switch (L) {
    case TestLook::Classic: return "classic";
    case TestLook::XPColors: return "xpcolors";
    case TestLook::Themed: return "themed";
    }
    return "?";
}

// Forces a look: classic is Windows XP without visual styles, the XP colours are Windows 2000
// with the host's XP look, themed is visual styles on (the theme services follow).
inline void ForceLook(TestLook L)
{
    TXPLookEnvironment e;
    e.ThemesActive = L == TestLook::Themed;
    e.MajorVersion = L == TestLook::XPColors ? 5 : 6;
    e.MinorVersion = L == TestLook::XPColors ? 0 : 1;
    SetUseXPColors(true);
    SetXPLookEnvironment(&e);
    SetThemeSeam(L == TestLook::Themed ? thForceThemed : thForceClassic);
}

class ControlHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        FManualBefore = SetManualTimers(true);
        // Shown without activation: the emulator takes seconds to destroy an active window.
        Window = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "host", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 600, 500,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(Window, nullptr);
        ShowWindow(Window, SW_SHOWNA);
    }
    void TearDown() override
    {
        for (auto it = Made.rbegin(); it != Made.rend(); ++it)
            (*it)->Free();
        Made.clear();
        DestroyWindow(Window);
        SetXPLookEnvironment(nullptr);
        SetThemeSeam(thFollowSystem);
        SetManualTimers(FManualBefore);
    }
    // A control of class T on the host window, with its window made and shown.
    template <class T>
    T* Make(int X, int Y, int W, int H)
    {
        T* c = TWinControl::CreateParentedAs<T>(Window);
        Made.push_back(c);
        c->SetBounds(X, Y, W, H);
        // Shown the class library's way, so that its child controls show with it.
        c->Hide();
        c->Show();
        return c;
    }
    // Prints the control (frame, client and children) at (X, Y) of the surface.
    static void Print(TWinControl* C, TSurface& S, int X = 0, int Y = 0)
    {
        POINT old;
        SetWindowOrgEx(S.DC(), -X, -Y, &old);
        SendMessageA(C->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(S.DC()),
                     PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
        SetWindowOrgEx(S.DC(), old.x, old.y, nullptr);
    }
    HWND Window = nullptr;
    std::vector<TWinControl*> Made;

private:
    bool FManualBefore = false;
};
