// Keys and clicks for the dialog tests, delivered the way the application's message loop receives
// a user's: posted to the window that has the focus (or under the mouse) and handed out by
// Application()->ProcessMessages, which gives key messages to the controls first. The modifiers
// held are the thread's keyboard state, which is what the controls ask; it is put back after.
#pragma once

#include "Forms.h"

#include <windows.h>

#include <cstring>
#include <initializer_list>

namespace dlg {

class THeldKeys {
public:
    explicit THeldKeys(std::initializer_list<int> Keys)
    {
        GetKeyboardState(FSaved);
        BYTE keys[256];
        std::memcpy(keys, FSaved, sizeof keys);
        for (int k : Keys)
            keys[k] = 0x80;
        SetKeyboardState(keys);
    }
    THeldKeys(const THeldKeys&) = delete;
    THeldKeys& operator=(const THeldKeys&) = delete;
    ~THeldKeys() { SetKeyboardState(FSaved); }

private:
    BYTE FSaved[256] = {};
};

// One stroke of Key into the focused window while Held are down; Alt makes it a system key, as
// the keyboard does. Answers false when nothing has the focus.
inline bool PressKey(WORD Key, std::initializer_list<int> Held = {})
{
    bool alt = false;
    for (int k : Held)
        alt = alt || k == VK_MENU;
    THeldKeys held(Held);
    HWND focus = GetFocus();
    if (!focus)
        return false;
    const LPARAM context = alt ? (1 << 29) : 0;
    PostMessageA(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, Key, 1 | context);
    PostMessageA(focus, alt ? WM_SYSKEYUP : WM_KEYUP, Key, static_cast<LPARAM>(0xC0000001u) | context);
    Application()->ProcessMessages();
    return true;
}

} // namespace dlg
