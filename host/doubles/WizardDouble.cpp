// Stand-ins for wizard libraries, built several times from this one source: each build has its
// own title (or no title export at all). When PW_DOUBLE_LOG names a file, every load and unload
// appends a line "attach <file>" or "detach <file>" to it, so a test can count them.
#include <windows.h>

#include <cstdint>
#include <cstdio>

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
    static const char title[] = PW_TITLE;
    return title;
}
#endif

extern "C" int32_t __stdcall RunWizard(int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return 2;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        LogLoad(instance, "attach");
    else if (reason == DLL_PROCESS_DETACH)
        LogLoad(instance, "detach");
    return TRUE;
}
