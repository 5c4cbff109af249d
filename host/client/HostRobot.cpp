#include "HostRobot.h"

#include "HostJournal.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

class ERobotTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class ERobotFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::string> SplitArgs(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

std::string Arg(const std::vector<std::string>& args, size_t i)
{
    return i < args.size() ? args[i] : std::string();
}

DWORD Milliseconds(const std::string& text, DWORD fallback)
{
    return text.empty() ? fallback : static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 10));
}

std::string ClassOf(HWND w)
{
    char name[256] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

bool Matches(HWND w, const std::string& className, const std::string& text)
{
    if (!className.empty() && _stricmp(ClassOf(w).c_str(), className.c_str()) != 0)
        return false;
    return text.empty() || RobotWindowText(w) == text;
}

struct TFind {
    std::string ClassName, Text;
    HWND Found = nullptr;
};

BOOL CALLBACK FindTop(HWND w, LPARAM lp)
{
    auto* f = reinterpret_cast<TFind*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) && Matches(w, f->ClassName, f->Text)) {
        f->Found = w;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindChildProc(HWND w, LPARAM lp)
{
    auto* f = reinterpret_cast<TFind*>(lp);
    if (Matches(w, f->ClassName, f->Text)) {
        f->Found = w;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStatic(HWND w, LPARAM lp)
{
    auto* texts = reinterpret_cast<std::vector<std::string>*>(lp);
    std::string text = RobotWindowText(w);
    // The system's static controls, and the class library's windowed labels (message dialogs).
    std::string cls = ClassOf(w);
    if ((_stricmp(cls.c_str(), "Static") == 0 || _stricmp(cls.c_str(), "TStaticText") == 0) && !text.empty())
        texts->push_back(text);
    return TRUE;
}

UINT VirtualKey(const std::string& key)
{
    static const struct {
        const char* Name;
        UINT Key;
    } names[] = {{"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},   {"SPACE", VK_SPACE},
                 {"F1", VK_F1},        {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT}, {"UP", VK_UP},
                 {"DOWN", VK_DOWN}};
    for (const auto& n : names)
        if (_stricmp(key.c_str(), n.Name) == 0)
            return n.Key;
    if (key.size() == 1)
        return static_cast<UINT>(static_cast<unsigned char>(toupper(static_cast<unsigned char>(key[0]))));
    return static_cast<UINT>(std::strtoul(key.c_str(), nullptr, 0));
}

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (GetGUIThreadInfo(thread, &info) && info.hwndFocus)
        return info.hwndFocus;
    return window;
}

void Log(const std::string& step, const std::string& result)
{
    HostJournal().Write("Robot." + step + " -> " + result);
}

}  // namespace

std::string RobotWindowText(HWND Window)
{
    int n = GetWindowTextLengthA(Window);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    n = GetWindowTextA(Window, text.data(), n + 1);
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    return text;
}

HWND RobotFindTopWindow(const std::string& ClassName, const std::string& Title)
{
    TFind f{ClassName, Title};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&f));
    return f.Found;
}

HWND RobotFindChild(HWND Parent, const std::string& ClassName, const std::string& Text)
{
    TFind f{ClassName, Text};
    EnumChildWindows(Parent, FindChildProc, reinterpret_cast<LPARAM>(&f));
    return f.Found;
}

THostRobot::~THostRobot()
{
    if (FThread)
        CloseHandle(FThread);
}

void THostRobot::Start()
{
    FThread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
}

bool THostRobot::Finish(DWORD Milliseconds)
{
    return !FThread || WaitForSingleObject(FThread, Milliseconds) == WAIT_OBJECT_0;
}

DWORD WINAPI THostRobot::ThreadProc(void* self)
{
    UINT code = 0;
    std::string why;
    try {
        static_cast<THostRobot*>(self)->Run();
        Log("Done()", "0");
        return 0;
    } catch (const ERobotTimeout& e) {
        code = HostExitRobotTimeout;
        why = std::string("Timeout(") + e.what() + ")";
    } catch (const std::exception& e) {
        code = HostExitRobotFailed;
        why = std::string("Failed(") + e.what() + ")";
    } catch (...) {
        code = HostExitRobotFailed;
        why = "Failed()";
    }
    // The host's thread sits in a modal loop that the robot could not end: stop the process.
    Log(why, "exit " + std::to_string(code));
    TerminateProcess(GetCurrentProcess(), code);
    return code;
}

void THostRobot::Run()
{
    HWND current = nullptr;
    for (const std::string& step : FSteps) {
        size_t space = step.find(' ');
        std::string verb = step.substr(0, space);
        std::string rest = space == std::string::npos ? std::string() : step.substr(space + 1);
        std::vector<std::string> args = SplitArgs(rest);
        std::string call = verb + "(" + rest + ")";

        if (verb == "WaitWindow") {
            DWORD limit = Milliseconds(Arg(args, 2), 5000);
            DWORD start = GetTickCount();
            while (!(current = RobotFindTopWindow(Arg(args, 0), Arg(args, 1)))) {
                if (GetTickCount() - start > limit)
                    throw ERobotTimeout(call);
                Sleep(20);
            }
            Log(call, "found");
        } else if (verb == "WaitGone") {
            DWORD limit = Milliseconds(Arg(args, 0), 5000);
            DWORD start = GetTickCount();
            while (current && IsWindow(current) && IsWindowVisible(current)) {
                if (GetTickCount() - start > limit)
                    throw ERobotTimeout(call);
                Sleep(20);
            }
            Log(call, "gone");
        } else if (verb == "ReadText") {
            if (!current)
                throw ERobotFailed(call + ": no window");
            std::vector<std::string> texts;
            EnumChildWindows(current, CollectStatic, reinterpret_cast<LPARAM>(&texts));
            std::string joined;
            for (const auto& t : texts)
                joined += (joined.empty() ? "" : ", ") + JournalQuote(t);
            Log(call, JournalQuote(RobotWindowText(current)) + (joined.empty() ? "" : ": " + joined));
        } else if (verb == "ExpectText") {
            if (!current || !RobotFindChild(current, "", rest))
                throw ERobotFailed(call);
            Log(call, "ok");
        } else if (verb == "Click") {
            HWND target = current ? RobotFindChild(current, Arg(args, 0), Arg(args, 1)) : nullptr;
            if (!target)
                throw ERobotFailed(call + ": not found");
            RECT rc;
            GetClientRect(target, &rc);
            LPARAM at = MAKELPARAM((rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2);
            PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageA(target, WM_LBUTTONUP, 0, at);
            Log(call, "posted");
        } else if (verb == "Key") {
            if (!current)
                throw ERobotFailed(call + ": no window");
            HWND focus = FocusOf(current);
            UINT key = VirtualKey(rest);
            PostMessageA(focus, WM_KEYDOWN, key, 1);
            PostMessageA(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
            Log(call, "posted");
        } else if (verb == "Type") {
            if (!current)
                throw ERobotFailed(call + ": no window");
            HWND focus = FocusOf(current);
            for (char c : rest)
                PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 1);
            Log(call, "posted");
        } else if (verb == "Sleep") {
            Sleep(Milliseconds(rest, 0));
            Log(call, "0");
        } else {
            throw ERobotFailed("unknown step " + call);
        }
    }
}
