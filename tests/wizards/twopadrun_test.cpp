// fpw_cap, fpw_diode and fpw_res as Padwright runs them: loaded from the System folder, their
// titles, and RunWizard driven by posted clicks on the real form. Without the PCB editor loaded,
// Finish answers 1 and nothing is made. Every page is saved as a picture in the build tree.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using TRunWizard = int32_t(__stdcall*)(int32_t, int32_t, int32_t, int32_t, uint32_t);
using TDescription = const char*(__stdcall*)();

// Gives the directory of the running test executable, without a trailing separator. The System
// folder and the page pictures are both found relative to it. n is the count of characters copied
// into path.
std::string ExeFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/"));
}

// Search state passed through LPARAM to MatchText: the wanted caption goes in, and the first
// visible match comes out, or null if none.
struct Find {
    const char* text;
    HWND found;
};

BOOL CALLBACK MatchText(HWND h, LPARAM l)
{
    auto* f = reinterpret_cast<Find*>(l);
    char buf[256] = {};
    GetWindowTextA(h, buf, sizeof buf);
    // Only an exact, visible caption match counts. Returning FALSE stops the enumeration at the
    // first one, so a hidden window with the same caption is passed over.
    if (std::string(buf) == f->text && IsWindowVisible(h)) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindChildByText(HWND Parent, const char* Text)
{
    Find f{Text, nullptr};
    EnumChildWindows(Parent, MatchText, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

HWND FindForm()
{
    Find f{"Component Wizard", nullptr};
    // Only top-level windows of this thread are searched, because RunWizard shows its form modally
    // on the calling thread.
    EnumThreadWindows(GetCurrentThreadId(), MatchText, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// The messages are posted, not sent, so the form's own modal loop handles them after Tick returns.
// They land at the button's client centre.
void Click(HWND Button)
{
    RECT r;
    GetClientRect(Button, &r);
    LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    PostMessageA(Button, WM_MOUSEMOVE, 0, at);
    PostMessageA(Button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(Button, WM_LBUTTONUP, 0, at);
}

// Saves the window as a 24-bit BMP file.
void Snapshot(HWND Window, const std::string& File)
{
    RECT r;
    GetWindowRect(Window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // A positive height gives a bottom-up DIB, the row order a BMP file stores, so the bits are
    // written out as they are.
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // Makes sure the BitBlt has reached the DIB memory before the bits are read.
    GdiFlush();
    // Rows are padded to four bytes: a window 101 pixels wide gives 303 bytes per row, rounded up
    // to a stride of 304.
    DWORD stride = (w * 3 + 3) & ~3u, size = stride * h;
    // Pixel data starts right after the two headers, since a 24-bit image carries no colour table.
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader + size), 0, 0,
                        static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader)};
    if (FILE* f = std::fopen(File.c_str(), "wb")) {
        std::fwrite(&fh, sizeof fh, 1, f);
        std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
        std::fwrite(bits, size, 1, f);
        std::fclose(f);
    }
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// The script the timer plays on the form: save the page, then Next until Finish is reachable.
struct Script {
    std::string family;
    int pages = 0;        // question pages shown on the way with Next
    // Counts the pages saved so far; it also numbers the picture files from 1.
    int step = 0;
    // When set, every tick clicks Cancel instead of saving pages.
    bool cancel = false;
    std::vector<std::string> seen{};
};
// Set only while RunLibrary's RunWizard call is running; Tick does nothing while it is null.
Script* g_script = nullptr;

// A message box (an exception shown by RunWizard) is read, recorded as a failure and closed.
BOOL CALLBACK CollectText(HWND k, LPARAM l)
{
    char kt[512] = {};
    GetWindowTextA(k, kt, sizeof kt);
    // The button's caption is left out, so only the message text is reported.
    if (std::string(kt) != "OK")
        *reinterpret_cast<std::string*>(l) += kt;
    return TRUE;
}

BOOL CALLBACK CloseBox(HWND h, LPARAM)
{
    char cls[32] = {};
    GetClassNameA(h, cls, sizeof cls);
    if ((std::string(cls) == "#32770" || std::string(cls) == "TMessageForm") && IsWindowVisible(h)) {
        std::string text;
        EnumChildWindows(h, CollectText, reinterpret_cast<LPARAM>(&text));
        ADD_FAILURE() << "message box: " << text;
        PostMessageA(h, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

void CloseMessageBoxes()
{
    EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // Message boxes are closed first, so a box raised over the form is recorded and cannot stall
    // the script.
    CloseMessageBoxes();
    HWND form = FindForm();
    if (!form || !g_script)
        return;
    Script& s = *g_script;
    if (s.cancel) {
        if (HWND cancel = FindChildByText(form, "&Cancel"))
            Click(cancel);
        return;
    }
    Snapshot(form, ExeFolder() + "\\" + s.family + "-page" + std::to_string(s.step + 1) + ".bmp");
    s.seen.push_back("page");
    ++s.step;
    // With pages 6, ticks one to six click Next and the seventh, at step 7, clicks Finish, leaving
    // seven entries in seen.
    if (s.step <= s.pages) {
        if (HWND next = FindChildByText(form, "&Next >"))
            Click(next);
    } else if (HWND finish = FindChildByText(form, "&Finish")) {
        Click(finish);
    }
}

int32_t RunLibrary(const std::string& Dll, Script& S, uint32_t Units)
{
    // Libraries load from the System folder beside the test's folder; a library that fails to load
    // is recorded as a failure and answers -1.
    HMODULE lib = LoadLibraryA((ExeFolder() + "\\..\\System\\" + Dll).c_str());
    EXPECT_NE(lib, nullptr) << Dll;
    if (!lib)
        return -1;
    auto run = reinterpret_cast<TRunWizard>(GetProcAddress(lib, "RunWizard"));
    g_script = &S;
    // A thread timer with no window: its ticks are dispatched every 150 ms by the message loop
    // running inside RunWizard.
    UINT_PTR timer = SetTimer(nullptr, 0, 150, Tick);
    int32_t result = run(100, 100, 508, 440, Units);
    // The timer and script are cleared before the library is freed, so the next run starts with
    // neither.
    KillTimer(nullptr, timer);
    g_script = nullptr;
    FreeLibrary(lib);
    return result;
}

TEST(TwoPadLibrariesInSystem, Titles)
{
    struct {
        const char* dll;
        const char* title;
    } cases[] = {{"fpw_cap.dll", "Capacitors"}, {"fpw_diode.dll", "Diodes"}, {"fpw_res.dll", "Resistors"}};
    for (const auto& c : cases) {
        HMODULE lib = LoadLibraryA((ExeFolder() + "\\..\\System\\" + c.dll).c_str());
        ASSERT_NE(lib, nullptr) << c.dll;
        // Each library is only asked for its title; no wizard is run.
        auto title = reinterpret_cast<TDescription>(GetProcAddress(lib, "GetComponentWizardDescription"));
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title(), c.title);
        FreeLibrary(lib);
    }
}

TEST(TwoPadLibrariesInSystem, CancelAnswersTwo)
{
    for (const char* dll : {"fpw_cap.dll", "fpw_diode.dll", "fpw_res.dll"}) {
        // The DLL name serves as the family. With cancel set, no picture is saved, so that name
        // never reaches a file name.
        Script s{dll};
        s.cancel = true;
        EXPECT_EQ(RunLibrary(dll, s, 1), 2) << dll;
    }
}

TEST(TwoPadLibrariesInSystem, FinishWithTheDefaultsWithoutTheEditor)
{
    // Capacitor: pages 1-6, Finish on 7; diode: pages 1-5, Finish on 6; resistor through hole:
    // 1, 2, 4, 5, 6, Finish on 7.
    struct {
        const char* family;
        const char* dll;
        int nexts;
    } cases[] = {{"cap", "fpw_cap.dll", 6}, {"diode", "fpw_diode.dll", 5}, {"res", "fpw_res.dll", 5}};
    for (const auto& c : cases) {
        Script s{c.family};
        s.pages = c.nexts;
        EXPECT_EQ(RunLibrary(c.dll, s, 1), 1) << c.dll;
        // Every tick up to and including the one that clicks Finish saves a page, so nexts Next
        // clicks give nexts + 1 entries.
        EXPECT_EQ(s.seen.size(), static_cast<size_t>(c.nexts + 1)) << c.dll;
    }
}

}  // namespace
