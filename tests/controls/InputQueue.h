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

// Delivers what the queue holds until it has stayed empty for a while (the input arrives
// asynchronously and a busy machine delivers it late).
inline void Pump()
{
    for (int round = 0, idle = 0; round < 400 && idle < 20; ++round) {
        MSG m;
        const bool any = PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE) != 0;
        if (any)
            Application()->ProcessMessages();
        idle = any ? 0 : idle + 1;
        Sleep(5);
    }
}

// Strokes: (virtual key, released).
inline void Keys(std::initializer_list<std::pair<WORD, bool>> Strokes)
{
    for (auto [vk, up] : Strokes) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &i, sizeof(INPUT));
        Pump();
    }
}

inline void Tap(WORD Vk, int Times = 1)
{
    for (int n = 0; n < Times; ++n)
        Keys({{Vk, false}, {Vk, true}});
}

inline void Mouse(DWORD Flags, int X = 0, int Y = 0)
{
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = Flags;
    if (Flags & MOUSEEVENTF_MOVE) {
        i.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        i.mi.dx = X * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        i.mi.dy = Y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    SendInput(1, &i, sizeof i);
    Pump();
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
