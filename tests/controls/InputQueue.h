// Keys and mouse strokes through the system's input queue, as a user's hands make them, each one
// delivered (the class library's message processing: dialog keys and reflected notifications
// included) before the next. The window in front receives them: tests using this run on their
// own on the display (the serial input run of controls_tests).
#pragma once

#include "Forms.h"

#include <windows.h>

#include <initializer_list>
#include <utility>

namespace input {

// How queued messages are handled: by the class library's loop (dialog keys, reflected
// notifications) or by a bare translate-and-dispatch loop, for windows outside any form.
enum class TDelivery { Application, Raw };

namespace detail {

inline void Deliver(TDelivery How)
{
    if (How == TDelivery::Application) {
        Application()->ProcessMessages();
        return;
    }
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// The messages the stroke in flight makes (for keys, of that key only).
struct TAwaited {
    UINT Messages[4] = {};
    WPARAM Key = 0;
    bool AnyKey = true;
    bool Seen = false;
};

inline TAwaited& Awaited()
{
    static TAwaited a;
    return a;
}

// Sees every message this thread takes from its queue, however deep the loop that takes it
// (a drop-down's own loop included).
inline LRESULT CALLBACK SeeMessage(int Code, WPARAM Removed, LPARAM Msg)
{
    if (Code >= 0 && Removed == PM_REMOVE) {
        const MSG& m = *reinterpret_cast<const MSG*>(Msg);
        TAwaited& a = Awaited();
        for (UINT w : a.Messages)
            if (w != 0 && m.message == w && (a.AnyKey || m.wParam == a.Key))
                a.Seen = true;
    }
    return CallNextHookEx(nullptr, Code, Removed, Msg);
}

// Handles messages until Done holds and the queue is empty. It sleeps on the queue itself; the
// bound only keeps a lost stroke from hanging the program (the test's checks then fail).
template <class TDone>
inline void Until(TDone Done, TDelivery How)
{
    const DWORD start = GetTickCount();
    for (;;) {
        Deliver(How);
        const bool done = Done();
        if (done && GetQueueStatus(QS_ALLINPUT) == 0)
            return;
        if (GetTickCount() - start > 20000)
            return;
        if (!done)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// Sends one input event and handles messages until one of its messages has been taken from the
// queue and nothing is left.
inline void SendAndAwait(INPUT Event, TAwaited What, TDelivery How)
{
    static DWORD watched = 0;
    if (watched != GetCurrentThreadId()) {
        SetWindowsHookExA(WH_GETMESSAGE, SeeMessage, nullptr, GetCurrentThreadId());
        watched = GetCurrentThreadId();
    }
    Awaited() = What;
    SendInput(1, &Event, sizeof(INPUT));
    // A button that lands on another program's window (a press outside the form, which closes a
    // drop-down) brings this thread no message: then there is nothing to wait for.
    if (Event.type == INPUT_MOUSE) {
        POINT p{};
        GetCursorPos(&p);
        HWND to = GetCapture() ? GetCapture() : WindowFromPoint(p);
        if (!to || GetWindowThreadProcessId(to, nullptr) != GetCurrentThreadId())
            Awaited().Seen = true;
    }
    // A mouse hook (an open drop-down's) may swallow the message, which then never reaches a
    // loop: once it has been in the queue and is gone, it has been handled.
    const UINT kind = Event.type == INPUT_MOUSE ? QS_MOUSE : QS_KEY;
    bool queued = HIWORD(GetQueueStatus(kind)) != 0;
    Until(
        [&] {
            const bool now = HIWORD(GetQueueStatus(kind)) != 0;
            queued = queued || now;
            return Awaited().Seen || (queued && !now);
        },
        How);
}

} // namespace detail

// Delivers what the queue holds, and what handling it posts.
inline void Pump(TDelivery How = TDelivery::Application)
{
    detail::Until([] { return true; }, How);
}

// Strokes: (virtual key, released).
inline void Keys(std::initializer_list<std::pair<WORD, bool>> Strokes, TDelivery How = TDelivery::Application)
{
    for (auto [vk, up] : Strokes) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        // With Alt held a key comes as a system key.
        detail::TAwaited what{};
        what.Messages[0] = up ? WM_KEYUP : WM_KEYDOWN;
        what.Messages[1] = up ? WM_SYSKEYUP : WM_SYSKEYDOWN;
        what.Key = vk;
        what.AnyKey = false;
        detail::SendAndAwait(i, what, How);
    }
}

inline void Tap(WORD Vk, int Times = 1, TDelivery How = TDelivery::Application)
{
    for (int n = 0; n < Times; ++n)
        Keys({{Vk, false}, {Vk, true}}, How);
}

// A pointer move is done when the pointer stands there (no message comes when it already did);
// a left press or release, or a wheel turn, when its message has been handled.
inline void Mouse(DWORD Flags, int X = 0, int Y = 0, DWORD Data = 0, TDelivery How = TDelivery::Application)
{
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = Flags;
    i.mi.mouseData = Data;
    if (Flags & MOUSEEVENTF_MOVE) {
        i.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        i.mi.dx = X * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        i.mi.dy = Y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        SendInput(1, &i, sizeof i);
        detail::Until([X, Y] {
            POINT p{};
            GetCursorPos(&p);
            return p.x == X && p.y == Y;
        }, How);
        return;
    }
    detail::TAwaited what{};
    if (Flags & MOUSEEVENTF_WHEEL)
        what = {{WM_MOUSEWHEEL}};
    else if (Flags & MOUSEEVENTF_LEFTDOWN)
        what = {{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}};
    else
        what = {{WM_LBUTTONUP, WM_NCLBUTTONUP}};
    detail::SendAndAwait(i, what, How);
}

// A left click at a point of Window's client area.
inline void ClickAt(HWND Window, int X, int Y)
{
    POINT p{X, Y};
    ClientToScreen(Window, &p);
    Mouse(MOUSEEVENTF_MOVE, p.x, p.y);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
}

} // namespace input
