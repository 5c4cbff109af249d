// Stand-ins for wizard libraries, built several times from this one source: each build has its
// own title (or no title export at all, or a title without an end). When PW_DOUBLE_LOG names a
// file, every load and unload appends a line "attach <file>" or "detach <file>" to it, so a test
// can count them.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void LogLoad(HINSTANCE instance, const char* what)
{
    // Read from the process's environment block, which the test sets after the C run time started.
    char log[MAX_PATH * 4] = {};
    DWORD n = GetEnvironmentVariableA("PW_DOUBLE_LOG", log, sizeof log);
    if (n == 0 || n >= sizeof log)
        return;
    char name[MAX_PATH * 4] = {};
    GetModuleFileNameA(instance, name, sizeof name - 1);
    if (FILE* f = std::fopen(log, "a")) {
        std::fprintf(f, "%s %s\n", what, name);
        std::fclose(f);
    }
}

}  // namespace

#ifdef PW_TITLE
extern "C" const char* __stdcall GetComponentWizardDescription()
{
#ifdef PW_NIL_TITLE
    return nullptr;
#elif defined(PW_EDGE_TITLE)
    // 256 'E's and no terminator, right before a page that cannot be read: a reader that looks
    // further than 256 characters faults.
    static char* title = nullptr;
    if (!title) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const SIZE_T page = info.dwPageSize;
        auto* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!pages)
            return nullptr;
        DWORD old = 0;
        VirtualProtect(pages + page, page, PAGE_NOACCESS, &old);
        title = pages + page - 256;
        for (int i = 0; i < 256; ++i)
            title[i] = 'E';
    }
    return title;
#else
    static const char title[] = PW_TITLE;
    return title;
#endif
}
#endif

namespace {

HINSTANCE g_instance = nullptr;

}  // namespace

#ifndef PW_NO_RUN
namespace {

void HostJournal(const std::string& Line)
{
    using TJournal = void(__stdcall*)(const char*);
    if (auto f = reinterpret_cast<TJournal>(GetProcAddress(GetModuleHandleA(nullptr), "HostApi_Journal")))
        f(Line.c_str());
}

FARPROC PadwrightExport(const char* Name)
{
    HMODULE padwright = GetModuleHandleA("Padwright.dll");
    return padwright ? GetProcAddress(padwright, Name) : nullptr;
}

}  // namespace

bool g_ran = false;

BOOL CALLBACK FindShownDialog(HWND w, LPARAM lp)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char title[64] = {};
    GetWindowTextA(w, title, sizeof title);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) && std::string(title) == "Component Wizard") {
        *reinterpret_cast<bool*>(lp) = true;
        return FALSE;
    }
    return TRUE;
}

// After a run, when the plug-in frees the library: the script's "unload-show <top> <left>" calls
// ShowFirstWizard from here, and the journal says whether a first dialog is shown afterwards.
void UnloadAfterRun()
{
    char name[MAX_PATH * 4] = {};
    GetModuleFileNameA(g_instance, name, sizeof name - 1);
    std::ifstream script(std::string(name) + ".script");
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream in(line);
        std::string step;
        in >> step;
        if (step != "unload-show")
            continue;
        int32_t top = 0, left = 0;
        in >> top >> left;
        if (auto f = reinterpret_cast<void(__stdcall*)(int32_t, int32_t)>(PadwrightExport("ShowFirstWizard")))
            f(top, left);
        bool shown = false;
        EnumWindows(FindShownDialog, reinterpret_cast<LPARAM>(&shown));
        HostJournal(shown ? "Wizard.Unload() -> dialog shown" : "Wizard.Unload() -> no dialog");
    }
}
#endif

#ifndef PW_NO_RUN
// Journals its arguments, then follows the script beside the file (<file>.script, one step a
// line): "hide", "show <top> <left>", "process <name>|<parameters>|<size>", "board" (a new PCB
// board made current in the stand-in editor), "note <text>" (journalled), "result <n>"; and
// "unload-show <top> <left>" for its unloading (UnloadAfterRun). Without a script: 2.
extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, int32_t Units)
{
    g_ran = true;
    char text[160];
    std::snprintf(text, sizeof text, "Wizard.RunWizard(%d, %d, %d, %d, %d)", Left, Top, Width, Height, Units);
    HostJournal(text);
    char name[MAX_PATH * 4] = {};
    GetModuleFileNameA(g_instance, name, sizeof name - 1);
    std::ifstream script(std::string(name) + ".script");
    int32_t result = 2;
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream in(line);
        std::string step;
        in >> step;
        if (step == "hide") {
            if (auto f = reinterpret_cast<void(__stdcall*)()>(PadwrightExport("HideFirstWizard")))
                f();
        } else if (step == "show") {
            int32_t top = 0, left = 0;
            in >> top >> left;
            if (auto f = reinterpret_cast<void(__stdcall*)(int32_t, int32_t)>(PadwrightExport("ShowFirstWizard")))
                f(top, left);
        } else if (step == "process") {
            std::string rest;
            std::getline(in, rest);
            rest.erase(0, rest.find_first_not_of(' '));
            size_t a = rest.find('|'), b = rest.find('|', a == std::string::npos ? a : a + 1);
            std::string process = rest.substr(0, a);
            std::string params = a == std::string::npos ? "" : rest.substr(a + 1, b - a - 1);
            uint32_t size = b == std::string::npos ? 0 : std::strtoul(rest.c_str() + b + 1, nullptr, 0);
            std::vector<char> buffer(params.begin(), params.end());
            buffer.resize(4096 + 1, 0);
            using TRunProcess = HRESULT(__stdcall*)(const char*, char*, uint32_t, uint32_t);
            if (auto f = reinterpret_cast<TRunProcess>(PadwrightExport("RunProcess"))) {
                HRESULT hr = f(process.c_str(), buffer.data(), size, 0);
                std::snprintf(text, sizeof text, "Wizard.RunProcess() -> 0x%08lX", static_cast<unsigned long>(hr));
                HostJournal(text);
            }
        } else if (step == "board") {
            using TNewDocument = int32_t(__stdcall*)(int32_t, const char*, uint32_t);
            HMODULE editor = GetModuleHandleA("Tracewell.dll");
            if (auto f = editor ? reinterpret_cast<TNewDocument>(GetProcAddress(editor, "Tracewell_NewDocument")) : nullptr)
                f(2, "Board1.PcbDoc", 0);
        } else if (step == "note") {
            std::string rest;
            std::getline(in, rest);
            rest.erase(0, rest.find_first_not_of(' '));
            HostJournal("Wizard.Note(" + rest + ")");
        } else if (step == "result") {
            in >> result;
        }
    }
    return result;
}
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    g_instance = instance;
    if (reason == DLL_PROCESS_ATTACH) {
        LogLoad(instance, "attach");
#ifdef PW_FAIL_START
        // A library whose own start-up fails: the loader gives no handle.
        return FALSE;
#endif
    }
    else if (reason == DLL_PROCESS_DETACH) {
        LogLoad(instance, "detach");
#ifndef PW_NO_RUN
        // Freed by the plug-in (not at the process's end) after it ran.
        if (g_ran && !reserved)
            UnloadAfterRun();
#endif
    }
    return TRUE;
}
