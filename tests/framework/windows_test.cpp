// The host window, saved dialog bounds (under a private registry key), the monitor under a point
// and the hidden message window.
#include <gtest/gtest.h>

#include "Forms.h"
#include "Rt_Util.h"

#include <stdexcept>
#include <vector>

#include <climits>
#include <cstring>
#include <string>

namespace {

// A form as far as the bounds helpers see it.
struct TBoundsForm {
    std::string Class;
    int L, T, W, H;
    // Counts calls so a test can check that a load applies size and place together in one
    // SetBounds call, not field by field.
    int SetBoundsCalls = 0;
    const std::string& ClassName() const { return Class; }
    int Left() const { return L; }
    int Top() const { return T; }
    int Width() const { return W; }
    int Height() const { return H; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
    {
        L = ALeft, T = ATop, W = AWidth, H = AHeight;
        ++SetBoundsCalls;
    }
};

// Each test gets a scratch key under the current user, made the user root for the bounds helpers,
// with the forms key set below it; TearDown undoes both, so the real user root is never read or
// written.
class FormBounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps concurrent runs of the suite from sharing one scratch key.
        Subkey = "Software\\PadwrightTests\\bounds-" + std::to_string(GetCurrentProcessId());
        // Clears whatever a run that stopped before TearDown left behind, so every test starts
        // from an empty key.
        RegDeleteTreeA(HKEY_CURRENT_USER, Subkey.c_str());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Root,
                                  nullptr),
                  ERROR_SUCCESS);
        // The previous roots must be taken before SetRtUtilRoots replaces them, because TearDown
        // hands them back.
        Saved = GetRtUtilRoots();
        TRtUtilRoots roots = Saved;
        roots.UserRoot = Root;
        SetRtUtilRoots(roots);
        SetFormBoundsKey("Software\\Norvale2004\\Lumenstage\\Forms");
    }
    void TearDown() override
    {
        // The key is cleared before the roots are restored, the reverse of SetUp, so the helpers
        // never see the forms key against the real root.
        SetFormBoundsKey("");
        SetRtUtilRoots(Saved);
        // The handle is closed before the tree it points into is deleted.
        RegCloseKey(Root);
        RegDeleteTreeA(HKEY_CURRENT_USER, Subkey.c_str());
    }

    // The value as stored under the private root; -1 when missing.
    int Stored(const std::string& FormClass, const char* Name)
    {
        // This path must match the key set in SetUp, or every lookup misses and returns -1.
        std::string path = "Software\\Norvale2004\\Lumenstage\\Forms\\" + FormClass;
        char data[64] = {};
        // size is in bytes and RRF_RT_ANY takes any value type; the zeroed 64-byte buffer leaves a
        // short string terminated.
        DWORD size = sizeof data, type = 0;
        if (RegGetValueA(Root, path.c_str(), Name, RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS)
            return -1;
        // A DWORD is read as is; any other type is parsed as text, and std::stoi throws when the
        // text has no leading number.
        return type == REG_DWORD ? *reinterpret_cast<DWORD*>(data) : std::stoi(data);
    }

    std::string Subkey;
    HKEY Root = nullptr;
    TRtUtilRoots Saved;
};

TEST_F(FormBounds, SavedBoundsComeBackExactly)
{
    TBoundsForm saved{"TResizableDialog", 100, 80, 600, 500};
    SaveFormBounds(&saved, true, true);
    EXPECT_EQ(Stored("TResizableDialog", "Width"), 600);
    EXPECT_EQ(Stored("TResizableDialog", "Height"), 500);
    EXPECT_EQ(Stored("TResizableDialog", "Left"), 100);
    EXPECT_EQ(Stored("TResizableDialog", "Top"), 80);

    TBoundsForm opened{"TResizableDialog", 10, 20, 300, 200};
    LoadFormBounds(&opened, true, true);
    // One call for both size and place, not one per pair.
    EXPECT_EQ(opened.SetBoundsCalls, 1);
    EXPECT_EQ(opened.L, 100);
    EXPECT_EQ(opened.T, 80);
    EXPECT_EQ(opened.W, 600);
    EXPECT_EQ(opened.H, 500);

    // Another class was never saved: it keeps its designed bounds.
    TBoundsForm other{"TOtherDialog", 10, 20, 300, 200};
    // No values exist for this class, so all four designed numbers stay.
    LoadFormBounds(&other, true, true);
    EXPECT_EQ(other.L, 10);
    EXPECT_EQ(other.T, 20);
    EXPECT_EQ(other.W, 300);
    EXPECT_EQ(other.H, 200);
}

// The second argument chooses size (Width, Height) and the third place (Left, Top), for loading
// and saving alike.
TEST_F(FormBounds, SizeAndPositionAreLoadedAndSavedSeparately)
{
    TBoundsForm saved{"TResizableDialog", 100, 80, 600, 500};
    SaveFormBounds(&saved, true, true);

    TBoundsForm sizeOnly{"TResizableDialog", 1, 2, 3, 4};
    LoadFormBounds(&sizeOnly, true, false);
    EXPECT_EQ(sizeOnly.L, 1);
    EXPECT_EQ(sizeOnly.T, 2);
    EXPECT_EQ(sizeOnly.W, 600);
    EXPECT_EQ(sizeOnly.H, 500);

    TBoundsForm placeOnly{"TResizableDialog", 1, 2, 3, 4};
    LoadFormBounds(&placeOnly, false, true);
    EXPECT_EQ(placeOnly.L, 100);
    EXPECT_EQ(placeOnly.T, 80);
    EXPECT_EQ(placeOnly.W, 3);
    EXPECT_EQ(placeOnly.H, 4);

    // Saving the place only leaves the saved size alone.
    TBoundsForm moved{"TResizableDialog", 7, 9, 50, 60};
    // Only Left and Top are written; the earlier 600 x 500 stays stored.
    SaveFormBounds(&moved, false, true);
    EXPECT_EQ(Stored("TResizableDialog", "Left"), 7);
    EXPECT_EQ(Stored("TResizableDialog", "Top"), 9);
    EXPECT_EQ(Stored("TResizableDialog", "Width"), 600);
    EXPECT_EQ(Stored("TResizableDialog", "Height"), 500);
}

TEST_F(FormBounds, NumbersStoredAsDwordsAreReadToo)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(Root, "Software\\Norvale2004\\Lumenstage\\Forms\\TDwordDialog", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD width = 640;
    RegSetValueExA(key, "Width", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&width), sizeof width);
    // The 13 bytes are the 12 characters plus the terminating null; text that is not a number
    // leaves Height at 4 while the DWORD Width 640 still loads.
    RegSetValueExA(key, "Height", 0, REG_SZ, reinterpret_cast<const BYTE*>("not a number"), 13);
    RegCloseKey(key);
    TBoundsForm form{"TDwordDialog", 1, 2, 3, 4};
    LoadFormBounds(&form, true, true);
    EXPECT_EQ(form.W, 640);
    EXPECT_EQ(form.H, 4); // unreadable: kept
}

TEST_F(FormBounds, DamagedValuesKeepTheCurrentBounds)
{
    // A number stored with the wrong size or type cannot be read as a size or place: the form
    // keeps what it has and nothing is raised.
    struct Case {
        DWORD Type;
        DWORD Size;
    } cases[] = {{REG_DWORD, 5}, {REG_DWORD, 8}, {REG_DWORD, 3}, {REG_DWORD, 0}, {REG_BINARY, 4}, {REG_QWORD, 8}};
    for (const Case& c : cases) {
        HKEY key;
        // The same key is opened again for each case, and each case overwrites all four values.
        ASSERT_EQ(RegCreateKeyExA(Root, "Software\\Norvale2004\\Lumenstage\\Forms\\TDamagedDialog", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const BYTE data[8] = {0x80, 0x02, 0, 0, 0x11, 0x22, 0x33, 0x44};  // 640 in the first four bytes
        for (const char* name : {"Width", "Height", "Left", "Top"})
            RegSetValueExA(key, name, 0, c.Type, data, c.Size);
        RegCloseKey(key);
        TBoundsForm form{"TDamagedDialog", 1, 2, 3, 4};
        EXPECT_NO_THROW(LoadFormBounds(&form, true, true)) << c.Type << "/" << c.Size;
        // All four values are damaged alike, so every field must keep its starting value.
        EXPECT_EQ(std::vector<int>({form.L, form.T, form.W, form.H}), std::vector<int>({1, 2, 3, 4}))
            << c.Type << "/" << c.Size;
    }
}

// Width and height fall back one by one: {-5, 500} loads as 300 x 500 and {600, -1} as 600 x 200;
// 1 and INT_MAX are kept.
TEST_F(FormBounds, ASavedSizeBelowOneKeepsTheDesignedSize)
{
    // A saved size of no width or height would show a dialog nobody sees; every place is taken.
    struct Case {
        int W, H;
        int ExpectedW, ExpectedH;
    } cases[] = {
        {0, 0, 300, 200},
        {-5, 500, 300, 500},
        {600, -1, 600, 200},
        {INT_MIN, INT_MIN, 300, 200},
        {1, 1, 1, 1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        // Places at both ends of the int range come back unchanged, showing no bound is put on
        // Left or Top.
        TBoundsForm saved{"TResizableDialog", INT_MIN, INT_MAX, c.W, c.H};
        SaveFormBounds(&saved, true, true);
        TBoundsForm opened{"TResizableDialog", 10, 20, 300, 200};
        LoadFormBounds(&opened, true, true);
        EXPECT_EQ(std::vector<int>({opened.L, opened.T, opened.W, opened.H}),
                  std::vector<int>({INT_MIN, INT_MAX, c.ExpectedW, c.ExpectedH}));
    }
}

// The right edge is Left + Width and the bottom Top + Height, held at the ends of the int range:
// INT_MAX - 100 + 400 gives INT_MAX, -10 + INT_MIN gives INT_MIN, -10 + 5 gives -5, and INT_MIN +
// INT_MAX gives -1 with no clamping.
TEST(FormBoundsRect, EdgesBeyondThirtyTwoBitsAreHeldAtTheRangesEnd)
{
    struct Case {
        TFormBounds Bounds;
        RECT Expected;
    } cases[] = {
        {{100, 80, 600, 500}, {100, 80, 700, 580}},
        {{INT_MAX, INT_MAX, 400, 300}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
        {{INT_MAX - 100, 0, 400, INT_MAX}, {INT_MAX - 100, 0, INT_MAX, INT_MAX}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
        {{-10, -10, INT_MIN, 5}, {-10, -10, INT_MIN, -5}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, -1, -1}},
    };
    for (const Case& c : cases) {
        const TFormBounds& b = c.Bounds;
        SCOPED_TRACE(std::to_string(b.Left) + ", " + std::to_string(b.Top) + ", " + std::to_string(b.Width) + ", " +
                     std::to_string(b.Height));
        RECT r = FormBoundsRect(b);
        EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
                  std::vector<LONG>({c.Expected.left, c.Expected.top, c.Expected.right, c.Expected.bottom}));
    }
}

TEST_F(FormBounds, WithoutAFormsKeyNothingIsReadOrWritten)
{
    SetFormBoundsKey("");
    // Starts as "x" so the test shows GetFormBoundsKey overwrites its argument with the empty key.
    std::string key = "x";
    GetFormBoundsKey(key);
    EXPECT_EQ(key, "");
    TBoundsForm form{"TResizableDialog", 100, 80, 600, 500};
    SaveFormBounds(&form, true, true);
    // Nothing appeared under the root: no sub-key, no value.
    DWORD subkeys = 1, values = 1;
    ASSERT_EQ(RegQueryInfoKeyA(Root, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
    EXPECT_EQ(values, 0u);

    // A section that exists at the root is not read either.
    HKEY section;
    // With an empty key the class name alone would name this section; the load must still ignore
    // it.
    RegCreateKeyExA(Root, "TResizableDialog", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &section, nullptr);
    // Four bytes are the three digits and the terminating null.
    RegSetValueExA(section, "Width", 0, REG_SZ, reinterpret_cast<const BYTE*>("999"), 4);
    RegCloseKey(section);
    TBoundsForm opened{"TResizableDialog", 1, 2, 3, 4};
    LoadFormBounds(&opened, true, true);
    EXPECT_EQ(opened.W, 3);
}

TEST(HostWindow, NoClientMeansNoMainWindow)
{
    EXPECT_EQ(GetClientMainWindowHandle(), nullptr);
}

TEST(HostWindow, MonitorUnderAPoint)
{
    MONITORINFO info;
    // Filling with 0xCC shows that cbSize and the rectangle come from the call, not from the
    // stack.
    std::memset(&info, 0xCC, sizeof info);
    GetMonitorInfoAtPoint(POINT{10, 10}, info);
    // 40 is sizeof(MONITORINFO): cbSize 4, two RECTs of 16 each and dwFlags 4.
    EXPECT_EQ(info.cbSize, 40u);
    EXPECT_TRUE(PtInRect(&info.rcMonitor, POINT{10, 10}));
    // Far off every screen: the nearest monitor answers.
    MONITORINFO distant;
    GetMonitorInfoAtPoint(POINT{-100000, -100000}, distant);
    EXPECT_EQ(distant.cbSize, 40u);
    // Only left is compared: the point far off every screen must resolve to the same monitor as
    // (10, 10).
    EXPECT_EQ(distant.rcMonitor.left, info.rcMonitor.left);
}

TEST(MessageWindow, UnhandledMessagesReachTheDefaultProcedure)
{
    TCustomWndProcObject* w = TCustomWndProcObject::Create();
    HWND h = w->Handle();
    ASSERT_NE(h, nullptr);
    // Hidden, and top-level (a message-only window would never see broadcasts).
    EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_EQ(GetAncestor(h, GA_PARENT), GetDesktopWindow());
    // No OnMessage: the default procedure keeps the text.
    SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept"));
    char text[16] = {};
    GetWindowTextA(h, text, sizeof text);
    EXPECT_STREQ(text, "kept");
    w->Free();
    // Free destroys the window, so its handle is no longer valid.
    EXPECT_FALSE(IsWindow(h));
}

TEST(MessageWindow, HandledMessagesAnswerTheirResult)
{
    TCustomWndProcObject* w = TCustomWndProcObject::Create();
    UINT seen = 0;
    // The handler sets handled to keep a message from the default procedure, and m.Result becomes
    // SendMessage's return value.
    w->OnMessage = [&](TWndProcMessage& m, bool& handled) {
        if (m.Msg == WM_USER + 7) {
            seen = m.Msg;
            // 40 + 2 gives the 42 that SendMessageA returns.
            m.Result = static_cast<LRESULT>(m.WParam + m.LParam);
            handled = true;
        } else if (m.Msg == WM_SETTEXT) {
            m.Result = TRUE;
            handled = true; // swallowed: the text never reaches the window
        } else if (m.Msg == WM_USER + 8) {
            throw Exception("no exception leaves a window procedure");
        }
    };
    EXPECT_EQ(SendMessageA(w->Handle(), WM_USER + 7, 40, 2), 42);
    EXPECT_EQ(seen, static_cast<UINT>(WM_USER + 7));
    SendMessageA(w->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("lost"));
    char text[16] = {};
    GetWindowTextA(w->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "");
    // The exception goes to the application's handler (an error box without one), not further.
    int reported = 0;
    Application()->OnException = [&](TObject*, Exception*) { ++reported; };
    // The thrown message returns 0 and the exception goes to OnException once, never across
    // SendMessageA.
    EXPECT_EQ(SendMessageA(w->Handle(), WM_USER + 8, 0, 0), 0);
    // The handler is cleared before reported leaves scope, since the lambda holds a reference to
    // it.
    Application()->OnException = nullptr;
    EXPECT_EQ(reported, 1);
    w->Free();
}

TEST(MessageWindow, AnExceptionGoesToTheApplicationsHandler)
{
    TCustomWndProcObject* w = TCustomWndProcObject::Create();
    w->OnMessage = [&](TWndProcMessage& m, bool&) {
        if (m.Msg == WM_USER + 9)
            throw Exception("raised in the message handler");
        if (m.Msg == WM_USER + 10)
            throw std::out_of_range("index");
    };
    std::vector<std::string> seen;
    TObject* sender = nullptr;
    Application()->OnException = [&](TObject* Sender, Exception* E) {
        sender = Sender;
        seen.push_back(E->Message());
    };
    EXPECT_EQ(SendMessageA(w->Handle(), WM_USER + 9, 0, 0), 0);
    EXPECT_EQ(SendMessageA(w->Handle(), WM_USER + 10, 0, 0), 0);
    Application()->OnException = nullptr;
    EXPECT_EQ(seen, std::vector<std::string>({"raised in the message handler", "index"}));
    // The sender is the message window object whose handler threw.
    EXPECT_EQ(sender, w);
    w->Free();
}

TEST(MessageWindow, TheClassIsGivenBackWithTheLastWindow)
{
    TCustomWndProcObject* a = TCustomWndProcObject::Create();
    TCustomWndProcObject* b = TCustomWndProcObject::Create();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // The class is looked up in the module that registered it, taken from the window itself.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(a->Handle(), GWLP_HINSTANCE));
    char name[64] = {};
    GetClassNameA(a->Handle(), name, sizeof name);
    a->Free();
    // The class stays registered while b still uses it.
    EXPECT_TRUE(GetClassInfoExA(module, name, &wc));
    b->Free();
    // Freeing the last window unregisters the class.
    EXPECT_FALSE(GetClassInfoExA(module, name, &wc));
}

} // namespace
