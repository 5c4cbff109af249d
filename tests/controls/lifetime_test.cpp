// A library that shows a modal form with a hint is loaded and freed again and again in one
// process, as the host does with a wizard library: nothing of it may stay behind (no window, no
// window class, no window procedure in unmapped code), and its start-up loads no other module.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct TModuleWindows {
    HINSTANCE Module;
    std::vector<HWND> Windows;
    std::set<std::string> Classes;
};

BOOL CALLBACK CollectWindow(HWND Window, LPARAM Data)
{
    auto* found = reinterpret_cast<TModuleWindows*>(Data);
    HINSTANCE owner = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Window, GWLP_HINSTANCE));
    HINSTANCE classOwner = reinterpret_cast<HINSTANCE>(GetClassLongPtrA(Window, GCLP_HMODULE));
    if (owner == found->Module || classOwner == found->Module) {
        found->Windows.push_back(Window);
        char name[128] = {};
        GetClassNameA(Window, name, sizeof name);
        found->Classes.insert(name);
    }
    EnumChildWindows(Window, CollectWindow, Data);
    return TRUE;
}

// Every window of this thread made by Module or of one of its classes: top-level, children and
// message-only windows.
TModuleWindows WindowsOf(HINSTANCE Module)
{
    TModuleWindows found{Module, {}, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&found));
    for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr))
        if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
            CollectWindow(w, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST(LibraryLifetime, ShowingAHintedModalFormAndFreeingTheLibraryLeavesNothingBehind)
{
    // The classes the library registers for what it shows, whether or not a window of them is
    // still alive at the end.
    const std::set<std::string> known = {"TForm", "TButton", "TLookProbe", "THintWindow", "TPUtilWindow",
                                         "TCustomWndProcObject"};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        HMODULE library = LoadLibraryA("pw_lifetime.dll");
        ASSERT_NE(library, nullptr);
        auto show = reinterpret_cast<int(__stdcall*)(int*)>(GetProcAddress(library, "ShowHintedForm"));
        auto themeUsed = reinterpret_cast<int(__stdcall*)()>(GetProcAddress(library, "ThemeLibraryUsed"));
        ASSERT_NE(show, nullptr);
        ASSERT_NE(themeUsed, nullptr);
        // Start-up ran under the loader lock: it asked nothing of the theme library.
        EXPECT_EQ(themeUsed(), 0);

        int hintShown = 0;
        EXPECT_EQ(show(&hintShown), 1);  // mrOk
        EXPECT_EQ(hintShown, 1);
        EXPECT_EQ(themeUsed(), 1);  // painting asked the look

        HINSTANCE module = reinterpret_cast<HINSTANCE>(library);
        std::set<std::string> classes = known;
        TModuleWindows before = WindowsOf(module);
        EXPECT_FALSE(before.Windows.empty());  // the hint window and hidden windows are alive
        classes.insert(before.Classes.begin(), before.Classes.end());

        ASSERT_TRUE(FreeLibrary(library));
        EXPECT_EQ(GetModuleHandleA("pw_lifetime.dll"), nullptr);
        TModuleWindows after = WindowsOf(module);
        EXPECT_TRUE(after.Windows.empty()) << after.Windows.size() << " windows left, first of class "
                                           << (after.Classes.empty() ? "" : *after.Classes.begin());
        for (const std::string& name : classes) {
            WNDCLASSA wc{};
            EXPECT_FALSE(GetClassInfoA(module, name.c_str(), &wc)) << "class " << name << " left registered";
        }
        // Messages reach every top-level window now: none may lead into the freed library.
        PostMessageA(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
    }
}

} // namespace
