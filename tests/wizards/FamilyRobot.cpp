#include "FamilyRobot.h"

#include "WizardTestSupport.h"

#include "Controls.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace robot {

namespace {

// The control a window stands for: the property every control of the class library sets on its
// window, named "PwControl" and the address of the module that made it.
BOOL CALLBACK VisitProp(HWND, LPSTR Name, HANDLE Data, ULONG_PTR Out)
{
    if (IS_INTRESOURCE(Name) || std::strncmp(Name, "PwControl", 9) != 0)
        return TRUE;
    *reinterpret_cast<HANDLE*>(Out) = Data;
    return FALSE;
}

std::string ControlName(HWND Window)
{
    TWinControl* control = ControlOf(Window);
    // Only the inline name accessor is used, never a virtual or a module-level table.
    return control ? static_cast<TComponent*>(control)->Name() : std::string();
}

struct NameSearch {
    std::string name;
    HWND found;
};

BOOL CALLBACK VisitChild(HWND w, LPARAM p)
{
    auto* s = reinterpret_cast<NameSearch*>(p);
    if (ControlName(w) == s->name) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

struct DriveState {
    std::vector<Step> steps;
    size_t next = 0;
    int ticks = 0;
    bool stalled = false;
};
DriveState* g_drive = nullptr;
// The error box a step answered last: it is answered again while it stays (see Tick).
HWND g_answeredBox = nullptr;

void Answer(HWND Box)
{
    if (HWND ok = wiz::WithText(Box, "OK"))
        wiz::Click(ok);
    else
        PostMessageA(Box, WM_CLOSE, 0, 0);
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    DriveState* d = g_drive;
    if (!d || d->stalled)
        return;
    if (d->next >= d->steps.size()) {
        // Every step ran, but the box answered last is still there: the press did not take (a
        // focus change on a busy display can end a press before its release). It is answered
        // again rather than left to wait for a user.
        if (g_answeredBox && IsWindow(g_answeredBox) && IsWindowVisible(g_answeredBox))
            Answer(g_answeredBox);
        return;
    }
    HWND form = FindTopLevel("Component Wizard");
    if (++d->ticks > 400) {
        d->stalled = true;
        ADD_FAILURE() << "the robot's step " << d->next << " never succeeded";
        if (HWND box = FindTopLevel("Error"))
            PostMessageA(box, WM_CLOSE, 0, 0);
        if (form)
            PostMessageA(form, WM_CLOSE, 0, 0);
        return;
    }
    // A step may pump messages (a picture repaints the form): the next tick must not re-enter.
    g_drive = nullptr;
    const bool done = d->steps[d->next](form);
    g_drive = d;
    if (done) {
        ++d->next;
        d->ticks = 0;
    }
}

} // namespace

TWinControl* ControlOf(HWND Window)
{
    HANDLE data = nullptr;
    EnumPropsExA(Window, VisitProp, reinterpret_cast<LPARAM>(&data));
    return static_cast<TWinControl*>(data);
}

std::string WindowText(HWND Window)
{
    return wiz::TextOf(Window);
}

HWND FindTopLevel(const char* Caption)
{
    return wiz::TopLevel("", Caption);
}

HWND FindControl(HWND Root, const std::string& Name)
{
    if (!Root)
        return nullptr;
    NameSearch s{Name, nullptr};
    EnumChildWindows(Root, VisitChild, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND FindByText(HWND Root, const std::string& Text)
{
    return Root ? wiz::WithText(Root, Text) : nullptr;
}

void Click(HWND Window, int X, int Y)
{
    wiz::Click(Window, X, Y);
}

void PostKey(HWND Window, WORD Key)
{
    wiz::Key(Window, Key);
}

void Type(HWND Edit, const std::string& Text)
{
    Click(Edit);
    PostKey(Edit, VK_END);
    for (int i = 0; i < 40; ++i)
        PostMessageA(Edit, WM_CHAR, 8, 1);
    for (char c : Text)
        PostMessageA(Edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

bool SaveWindowPng(HWND Window, const std::string& Path)
{
    return wiz::SaveWindowPng(Window, Path);
}

std::string PictureFolder()
{
    return wiz::PicturePath("family-pages", "");
}

Step Press(const std::string& Caption)
{
    return [Caption](HWND Form) {
        HWND b = FindByText(Form, Caption);
        if (!b || !IsWindowEnabled(b))
            return false;
        Click(b);
        return true;
    };
}

Step TypeInto(const std::string& Control, const std::string& Text)
{
    return [Control, Text](HWND Form) {
        HWND w = FindControl(Form, Control);
        if (!w || !IsWindowVisible(w))
            return false;
        Type(w, Text);
        return true;
    };
}

Step KeyTo(const std::string& Control, WORD Key)
{
    return [Control, Key](HWND Form) {
        HWND w = FindControl(Form, Control);
        if (!w || !IsWindowVisible(w))
            return false;
        PostKey(w, Key);
        return true;
    };
}

Step ClickOn(const std::string& Control, int X, int Y)
{
    return [Control, X, Y](HWND Form) {
        HWND w = FindControl(Form, Control);
        if (!w || !IsWindowVisible(w))
            return false;
        Click(w, X, Y);
        return true;
    };
}

Step Snap(const std::string& Path)
{
    // The first tick asks for a full repaint; the picture is taken on the next one, once every
    // paint of the form has been taken in (timer messages come after paints).
    auto asked = std::make_shared<bool>(false);
    return [Path, asked](HWND Form) {
        if (!Form)
            return false;
        if (!*asked) {
            RedrawWindow(Form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            *asked = true;
            return false;
        }
        EXPECT_TRUE(SaveWindowPng(Form, Path)) << Path;
        return true;
    };
}

Step Read(const std::string& Control, std::string* Out)
{
    return [Control, Out](HWND Form) {
        HWND w = FindControl(Form, Control);
        if (!w || !IsWindowVisible(w))
            return false;
        *Out = WindowText(w);
        return true;
    };
}

Step AnswerErrorBox(bool* Seen)
{
    return [Seen](HWND) {
        HWND box = FindTopLevel("Error");
        if (!box)
            return false;
        *Seen = true;
        g_answeredBox = box;
        Answer(box);
        return true;
    };
}

std::vector<Step> Next(int Count)
{
    return std::vector<Step>(static_cast<size_t>(Count), Press("&Next >"));
}

int32_t Drive(const std::function<int32_t()>& Run, std::vector<Step> Steps, bool* Completed)
{
    DriveState state;
    state.steps = std::move(Steps);
    g_drive = &state;
    g_answeredBox = nullptr;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, Tick);
    const int32_t result = Run();
    KillTimer(nullptr, timer);
    g_drive = nullptr;
    g_answeredBox = nullptr;
    if (Completed)
        *Completed = state.next == state.steps.size();
    return result;
}

} // namespace robot
