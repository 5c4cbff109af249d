#include "HostRobot.h"

#include "HostJournal.h"


#include <zlib.h>

#include <algorithm>
#include <cstdio>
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

BOOL CALLBACK CollectOwnTop(HWND w, LPARAM lp)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w))
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
    return TRUE;
}

// The visible top-level windows of this process.
std::vector<HWND> OwnTopWindows()
{
    std::vector<HWND> found;
    EnumWindows(CollectOwnTop, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A visible top-level window of this process that is not among Before, or null.
HWND NewOwnTopWindow(const std::vector<HWND>& Before)
{
    for (HWND w : OwnTopWindows())
        if (std::find(Before.begin(), Before.end(), w) == Before.end())
            return w;
    return nullptr;
}

// ---- Controls by class and text, or by place ------------------------------------------------

struct TCollect {
    std::string ClassName;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectVisible(HWND w, LPARAM lp)
{
    auto* c = reinterpret_cast<TCollect*>(lp);
    if (IsWindowVisible(w) && Matches(w, c->ClassName, ""))
        c->Found.push_back(w);
    return TRUE;
}

BOOL CALLBACK CollectMatches(HWND w, LPARAM lp)
{
    auto* f = reinterpret_cast<std::pair<TFind*, std::vector<HWND>*>*>(lp);
    if (Matches(w, f->first->ClassName, f->first->Text))
        f->second->push_back(w);
    return TRUE;
}

// "#<n>" names the n-th visible control of the class (from 1) in reading order: by the top of
// its window, then its left; any other text names the first control of the class showing it,
// a visible one before a hidden one.
HWND FindControl(HWND parent, const std::string& className, const std::string& text)
{
    if (!parent)
        return nullptr;
    if (text.size() > 1 && text[0] == '#' && text.find_first_not_of("0123456789", 1) == std::string::npos) {
        TCollect c{className, {}};
        EnumChildWindows(parent, CollectVisible, reinterpret_cast<LPARAM>(&c));
        std::vector<std::pair<RECT, HWND>> placed;
        for (HWND w : c.Found) {
            RECT r;
            GetWindowRect(w, &r);
            placed.emplace_back(r, w);
        }
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
            return a.first.top != b.first.top ? a.first.top < b.first.top : a.first.left < b.first.left;
        });
        size_t n = std::strtoul(text.c_str() + 1, nullptr, 10);
        return n >= 1 && n <= placed.size() ? placed[n - 1].second : nullptr;
    }
    TFind f{className, text};
    std::vector<HWND> all;
    std::pair<TFind*, std::vector<HWND>*> both{&f, &all};
    EnumChildWindows(parent, CollectMatches, reinterpret_cast<LPARAM>(&both));
    for (HWND w : all)
        if (IsWindowVisible(w))
            return w;
    return all.empty() ? nullptr : all.front();
}

// Keyboard focus to a control of the host's thread, as a user's click or Tab would give it: the
// robot's thread shares that thread's input state for the moment of the call.
bool GiveFocus(HWND target)
{
    DWORD owner = GetWindowThreadProcessId(target, nullptr);
    DWORD self = GetCurrentThreadId();
    bool attached = owner != self && AttachThreadInput(self, owner, TRUE);
    SetFocus(target);
    bool focused = GetFocus() == target;
    if (attached)
        AttachThreadInput(self, owner, FALSE);
    return focused;
}

// A key pressed and released on the control itself, handled before this returns.
void SendKey(HWND target, UINT key)
{
    SendMessageA(target, WM_KEYDOWN, key, 1);
    SendMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// ---- Pictures -----------------------------------------------------------------------------

void PngChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<unsigned char>(v >> s));
    };
    be32(static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A window and its visible children, bottom of the z-order first, painted into the DC at their
// places relative to Top. Each frame is drawn in the system's plain look first and then offered
// to the window's own WM_PRINT (controls drawing their own frames paint over it); each client
// area gets WM_ERASEBKGND and WM_PRINTCLIENT into a bitmap of its own size, copied into the DC
// clipped to the client areas around it. Wine's default WM_PRINT draws neither frames nor
// children, and puts the client part at the window's corner, so the window's one WM_PRINT cannot
// be relied on.
void PrintTree(HWND window, HWND top, HDC dc, HRGN clip)
{
    if (!IsWindowVisible(window))
        return;
    RECT topRect, rect, client;
    GetWindowRect(top, &topRect);
    GetWindowRect(window, &rect);
    GetClientRect(window, &client);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    const int wx = rect.left - topRect.left, wy = rect.top - topRect.top;
    const int cx = corner.x - topRect.left, cy = corner.y - topRect.top;
    const LONG style = GetWindowLongA(window, GWL_STYLE), exStyle = GetWindowLongA(window, GWL_EXSTYLE);

    SaveDC(dc);
    SelectClipRgn(dc, clip);
    SetViewportOrgEx(dc, wx, wy, nullptr);
    RECT frame{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME) || (style & WS_THICKFRAME))
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT | BF_ADJUST);
    else if (style & WS_BORDER)
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    if ((style & WS_CAPTION) == WS_CAPTION) {
        RECT bar{frame.left, frame.top, frame.right, cy - wy};
        DrawCaption(window, dc, &bar, DC_ACTIVE | DC_TEXT | DC_GRADIENT);
    }
    SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    RestoreDC(dc, -1);

    RECT inside{cx, cy, cx + client.right, cy + client.bottom};
    HRGN area = CreateRectRgnIndirect(&inside);
    if (clip)
        CombineRgn(area, area, clip, RGN_AND);
    if (client.right > 0 && client.bottom > 0) {
        // The client area is painted into a bitmap of its own, with the device origin at its
        // corner as on the window's own DC: the system's static and button classes clip their
        // painting to the client rectangle taken as device units, so with the origin moved to
        // the window's place they clip everything away (the text and buttons of a message box).
        // The bitmap starts as what is already painted under it, for controls that leave their
        // background to the parent.
        HDC own = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(own, bitmap);
        BitBlt(own, 0, 0, client.right, client.bottom, dc, cx, cy, SRCCOPY);
        SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(own), 0);
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(own), PRF_CLIENT);
        std::string cls = ClassOf(window);
        std::transform(cls.begin(), cls.end(), cls.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
        if (cls.find("richedit") != std::string::npos) {
            // Wine's rich edit (also below the class library's own class name) ignores
            // WM_PRINTCLIENT and renders nothing through EM_FORMATRANGE: what it shows on the
            // screen is copied instead.
            HDC screen = GetDC(window);
            BitBlt(own, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
            ReleaseDC(window, screen);
        }
        SaveDC(dc);
        SelectClipRgn(dc, area);
        BitBlt(dc, cx, cy, client.right, client.bottom, own, 0, 0, SRCCOPY);
        RestoreDC(dc, -1);
        SelectObject(own, old);
        DeleteObject(bitmap);
        DeleteDC(own);
    }

    for (HWND child = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV))
        PrintTree(child, top, dc, area);
    DeleteObject(area);
}

// The window, frame and children, as it paints itself into a bitmap (PrintTree): the screen's
// frame buffer is not read, so covered or off-screen parts come out too. Written as an 8-bit RGB
// PNG; answers an empty text or why it failed.
std::string SaveWindowPng(HWND window, const std::string& path)
{
    RECT r;
    if (!GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top)
        return "no window";
    const int width = r.right - r.left, height = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !bitmap) {
        if (dc)
            DeleteDC(dc);
        return "no bitmap";
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    PrintTree(window, window, dc, nullptr);
    GdiFlush();
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixels[static_cast<size_t>(y) * width + x];
            raw.push_back(static_cast<unsigned char>(c >> 16));
            raw.push_back(static_cast<unsigned char>(c >> 8));
            raw.push_back(static_cast<unsigned char>(c));
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return "not compressed";
    packed.resize(size);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    for (int v : {width, height})
        for (int s = 24; s >= 0; s -= 8)
            header.push_back(static_cast<unsigned char>(v >> s));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return "cannot write";
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok ? std::string() : "cannot write";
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
    if (FCommandDone)
        CloseHandle(FCommandDone);
}

void THostRobot::Start()
{
    FCommandDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    FThread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
}

bool THostRobot::Finish(DWORD Milliseconds)
{
    if (FCommandDone)
        SetEvent(FCommandDone);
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
        } else if (verb == "ClickAt") {
            // A point of a window, in its client coordinates: a picture without a window of its
            // own (a naming picture on a page) is pressed through the window it is drawn on.
            HWND target = FindControl(current, Arg(args, 0), Arg(args, 1));
            if (!target)
                throw ERobotFailed(call + ": not found");
            const std::string xs = Arg(args, 2), ys = Arg(args, 3);
            char* xEnd = nullptr;
            char* yEnd = nullptr;
            const long x = std::strtol(xs.c_str(), &xEnd, 10), y = std::strtol(ys.c_str(), &yEnd, 10);
            if (xs.empty() || ys.empty() || *xEnd || *yEnd)
                throw ERobotFailed(call + ": no point");
            RECT rc;
            GetClientRect(target, &rc);
            if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
                throw ERobotFailed(call + ": outside the window");
            LPARAM at = MAKELPARAM(static_cast<int>(x), static_cast<int>(y));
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
        } else if (verb == "Focus") {
            HWND target = FindControl(current, Arg(args, 0), Arg(args, 1));
            if (!target)
                throw ERobotFailed(call + ": not found");
            if (!GiveFocus(target))
                throw ERobotFailed(call + ": not focused");
            Log(call, "focused");
        } else if (verb == "Select") {
            HWND target = FindControl(current, Arg(args, 0), Arg(args, 1));
            if (!target)
                throw ERobotFailed(call + ": not found");
            // As a user picks from a list with the keyboard: to the first item (HOME, then UP
            // while it changes anything: an editable combo box's HOME moves only the caret), then
            // down until the control shows the text; a key that changes nothing is the end.
            const std::string want = Arg(args, 2);
            GiveFocus(target);
            SendKey(target, VK_HOME);
            std::string shown = RobotWindowText(target);
            for (int i = 0; shown != want && i < 10000; ++i) {
                SendKey(target, VK_UP);
                std::string next = RobotWindowText(target);
                if (next == shown)
                    break;
                shown = next;
            }
            for (int i = 0; shown != want && i < 10000; ++i) {
                SendKey(target, VK_DOWN);
                std::string next = RobotWindowText(target);
                if (next == shown)
                    break;
                shown = next;
            }
            if (shown != want)
                throw ERobotFailed(call + ": no such item");
            Log(call, "chosen");
        } else if (verb == "SetText") {
            HWND target = FindControl(current, Arg(args, 0), Arg(args, 1));
            if (!target)
                throw ERobotFailed(call + ": not found");
            // What another program may do to a window: no user's keys, the text set directly.
            std::string text = Arg(args, 2);
            LRESULT r = SendMessageA(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            Log(call, std::to_string(static_cast<long long>(r)));
        } else if (verb == "ExpectEnabled" || verb == "ExpectDisabled") {
            // A click is posted, not handled at once: the state may follow a moment later.
            const bool want = verb == "ExpectEnabled";
            DWORD limit = Milliseconds(Arg(args, 2), 5000);
            DWORD start = GetTickCount();
            for (;;) {
                HWND target = FindControl(current, Arg(args, 0), Arg(args, 1));
                if (target && (IsWindowEnabled(target) != FALSE) == want)
                    break;
                if (GetTickCount() - start > limit)
                    throw ERobotFailed(call + (!target ? ": not found" : want ? ": disabled" : ": enabled"));
                Sleep(20);
            }
            Log(call, "ok");
        } else if (verb == "ReadEnabled") {
            HWND target = FindControl(current, Arg(args, 0), Arg(args, 1));
            if (!target)
                throw ERobotFailed(call + ": not found");
            Log(call, IsWindowEnabled(target) ? "enabled" : "disabled");
        } else if (verb == "SavePng") {
            if (!current)
                throw ERobotFailed(call + ": no window");
            std::string path = rest;
            if (!path.empty() && path.find(':') == std::string::npos && path[0] != '\\' && path[0] != '/')
                path = FFolder + path;
            std::string why = SaveWindowPng(current, path);
            if (!why.empty())
                throw ERobotFailed(call + ": " + why);
            Log(call, "saved");
        } else if (verb == "ExpectNoWindow") {
            // A road on which the command opens nothing: a window that appears would wait for a
            // person for ever, so the run ends at once, saying which window came.
            const std::vector<HWND> before = OwnTopWindows();
            do {
                if (HWND w = NewOwnTopWindow(before))
                    throw ERobotFailed(call + ": " + ClassOf(w) + " " + JournalQuote(RobotWindowText(w)) +
                                       " appeared");
            } while (WaitForSingleObject(FCommandDone, 20) == WAIT_TIMEOUT);
            Log(call, "none");
        } else if (verb == "Sleep") {
            Sleep(Milliseconds(rest, 0));
            Log(call, "0");
        } else {
            throw ERobotFailed("unknown step " + call);
        }
    }
}

THostNoWindowWatch::~THostNoWindowWatch()
{
    if (FThread) {
        SetEvent(FStop);
        WaitForSingleObject(FThread, INFINITE);
        CloseHandle(FThread);
    }
    if (FStop)
        CloseHandle(FStop);
}

void THostNoWindowWatch::Start()
{
    FBefore = OwnTopWindows();
    FStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    FThread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
}

DWORD WINAPI THostNoWindowWatch::ThreadProc(void* self)
{
    try {
        auto* watch = static_cast<THostNoWindowWatch*>(self);
        do {
            if (HWND w = NewOwnTopWindow(watch->FBefore)) {
                // Nobody closes a window on such a run: the host's thread would wait in it for ever.
                const std::string line = "Host.Windows(0) -> " + ClassOf(w) + " " + JournalQuote(RobotWindowText(w)) +
                                         " appeared: exit " + std::to_string(HostExitRobotFailed);
                HostJournal().Write(line);
                std::fprintf(stderr, "host.exe: the scenario opens no window ([Host] Windows=0), but %s %s appeared\n",
                             ClassOf(w).c_str(), JournalQuote(RobotWindowText(w)).c_str());
                std::fflush(stderr);
                TerminateProcess(GetCurrentProcess(), HostExitRobotFailed);
            }
        } while (WaitForSingleObject(watch->FStop, 20) == WAIT_TIMEOUT);
    } catch (...) {
    }
    return 0;
}
