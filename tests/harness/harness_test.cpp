// Catches a broken emulator, display or export set-up before any other test is believed.
#include <gtest/gtest.h>
#include <windows.h>
#include <zlib.h>

#include "TestSupport.h"

#include <string>
#include <vector>

namespace {

TEST(Harness, ProjectDllLoadsAndItsUndecoratedExportAnswers)
{
    HMODULE lib = LoadLibraryA((ExeFolder() + "harness_probe.dll").c_str());
    ASSERT_NE(lib, nullptr) << "error " << GetLastError();

    using AddFn = int(__stdcall*)(int, int);
    using GreetFn = const char*(__stdcall*)();
    auto add = reinterpret_cast<AddFn>(GetProcAddress(lib, "ProbeAdd"));
    auto greet = reinterpret_cast<GreetFn>(GetProcAddress(lib, "ProbeGreeting"));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(greet, nullptr);
    EXPECT_EQ(add(40, 2), 42);
    EXPECT_EQ(add(-7, 3), -4);
    EXPECT_STREQ(greet(), "probe");
    EXPECT_EQ(GetProcAddress(lib, "ProbeAdd@8"), nullptr);
    EXPECT_TRUE(FreeLibrary(lib));
}

const COLORREF kProbeColour = RGB(0x12, 0x34, 0x56);

LRESULT CALLBACK ProbeWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PRINTCLIENT || msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC dc = msg == WM_PAINT ? BeginPaint(wnd, &ps) : reinterpret_cast<HDC>(wp);
        RECT rc;
        GetClientRect(wnd, &rc);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        HBRUSH probe = CreateSolidBrush(kProbeColour);
        FillRect(dc, &rc, white);
        RECT inner{10, 10, 20, 20};
        FillRect(dc, &inner, probe);
        DeleteObject(white);
        DeleteObject(probe);
        if (msg == WM_PAINT)
            EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

TEST(Harness, WindowPaintsUnderTheDisplayAndPrintsIntoADib)
{
    // The suite runs on a 1280 x 1024 screen of 24 bits; exact colour checks depend on it.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    HDC screen = GetDC(nullptr);
    EXPECT_GE(GetDeviceCaps(screen, BITSPIXEL), 24);
    ReleaseDC(nullptr, screen);

    WNDCLASSA wc{};
    wc.lpfnWndProc = ProbeWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HarnessProbeWindow";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               50, 50, 200, 150, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(wnd, nullptr);
    UpdateWindow(wnd);

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 64;
    bi.bmiHeader.biHeight = -64;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    SendMessageA(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    GdiFlush();

    auto pixel = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 64 + x] & 0xFFFFFF; };
    EXPECT_EQ(pixel(15, 15), 0x123456u);  // DIB pixels are 0x00RRGGBB
    EXPECT_EQ(pixel(5, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(20, 20), 0xFFFFFFu);

    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    DestroyWindow(wnd);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

// What the system selects when a program asks for a face by name: the name it answers
// (GetTextFace; a face it lacks answers its substitute's name) and, for an outline face, the
// face whose glyphs are drawn (a face the prefix replaces answers the asked name above).
struct TSelectedFace {
    std::string Name;
    std::string Outline; // empty for a bitmap face
};

TSelectedFace SelectedFace(HDC dc, const char* name)
{
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, name, LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    TSelectedFace face;
    char buf[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof buf, buf);
    face.Name = buf;
    std::vector<char> metrics(GetOutlineTextMetricsA(dc, 0, nullptr));
    if (!metrics.empty()) {
        auto* otm = reinterpret_cast<OUTLINETEXTMETRICA*>(metrics.data());
        GetOutlineTextMetricsA(dc, static_cast<UINT>(metrics.size()), otm);
        face.Outline = metrics.data() + reinterpret_cast<size_t>(otm->otmpFaceName);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    return face;
}

// The forms and Windows' own window parts are drawn in the faces they were designed with: Wine's
// own MS Sans Serif, Tahoma, Marlett (the caption buttons' glyphs) and bitmap faces, and faces of
// the same metrics for Arial, Times New Roman and Courier New. A face the prefix cannot find is
// drawn with a substitute of other widths, and texts measured for it are cut.
TEST(Harness, PrefixSelectsTheDialogFacesAndTheirMetricTwins)
{
    const struct {
        const char* asked;
        const char* outline; // "" for a bitmap face
    } cases[] = {{"MS Sans Serif", ""},   {"Tahoma", "Tahoma"},
                 {"Marlett", "Marlett"},  {"System", ""},
                 {"Small Fonts", ""},     {"Arial", "Liberation Sans"},
                 {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
    HDC dc = CreateCompatibleDC(nullptr);
    for (const auto& c : cases) {
        const TSelectedFace face = SelectedFace(dc, c.asked);
        EXPECT_EQ(face.Name, c.asked);
        EXPECT_EQ(face.Outline, c.outline) << "asked for " << c.asked;
    }
    DeleteDC(dc);
}

// A child that hangs with its output open is ended at the limit, not left to hold the test: what it
// wrote is kept, with a line saying why it was ended.
TEST(Harness, AChildStillRunningAtItsLimitIsEndedWithItsOutputKept)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string marker = std::string(temp) + "pw-runchild-" + std::to_string(GetCurrentProcessId());
    const ChildOutcome child =
        RunChild("\"" + ExeFolder() + "harness_sleeper.exe\" \"" + marker + "\"", "", 1000);
    const bool started = GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
    DeleteFileA(marker.c_str());
    ASSERT_TRUE(started) << child.Output;
    EXPECT_EQ(child.ExitCode, 99u);
    EXPECT_NE(child.Output.find("sleeping until the marker is deleted"), std::string::npos) << child.Output;
    EXPECT_NE(child.Output.find("still running after 1 s"), std::string::npos) << child.Output;
}

TEST(Harness, ZlibRoundTrip)
{
    std::string text(1000, 'x');
    text += "Padwright";
    std::vector<Bytef> packed(compressBound(text.size()));
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                        text.size(), Z_BEST_COMPRESSION), Z_OK);
    EXPECT_LT(packedSize, text.size());
    std::string back(text.size(), '\0');
    uLongf backSize = back.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&back[0]), &backSize, packed.data(), packedSize), Z_OK);
    EXPECT_EQ(back, text);
}

}  // namespace
