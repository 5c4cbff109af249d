// Benchmark of the plug-in's first steps: host.exe from its start to the first wizard dialog on
// screen and to its exit, and the discovery of twelve wizard library files. Prints the minimum
// and median over repeated runs. Run by scripts/bench (with a running wineserver); not a test.
//
//   bench_wizardhost.exe [runs]
#include "Loaddlls.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string ExeFolder()
{
    char path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t;
}

void Print(const char* what, std::vector<double> ms)
{
    if (ms.empty()) {
        std::printf("%-44s no figures\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s min %8.1f ms   median %8.1f ms   (%zu runs)\n", what, ms.front(), ms[ms.size() / 2], ms.size());
}

struct TFindDialog {
    DWORD Process;
    HWND Found;
};

BOOL CALLBACK FindDialog(HWND w, LPARAM lp)
{
    auto* f = reinterpret_cast<TFindDialog*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char title[64] = {};
    GetWindowTextA(w, title, sizeof title);
    if (pid == f->Process && IsWindowVisible(w) && std::string(title) == "Component Wizard") {
        f->Found = w;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindCancel(HWND w, LPARAM lp)
{
    char text[32] = {};
    GetWindowTextA(w, text, sizeof text);
    if (std::string(text) == "&Cancel") {
        *reinterpret_cast<HWND*>(lp) = w;
        return FALSE;
    }
    return TRUE;
}

// host.exe on a scenario with a PCB library current and one wizard library beside the plug-in,
// launching "RunWizard". The dialog is watched for from here: as soon as it is visible its Cancel
// button gets a click, and the host leaves the blank component and exits.
void BenchHost(int runs)
{
    const std::string folder = ExeFolder() + "bench-wizardhost\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string scenario = folder + "scenario.ini";
    std::ofstream(scenario, std::ios::binary)
        << "[Host]\r\nModules=Keelhaven.dll,Tracewell.dll\r\nRegistryRoot=Software\\PadwrightBench\r\n"
           "[Document]\r\nKind=library\r\n[Plugin]\r\nLibrary=Padwright.dll\r\n"
           "[Wizards]\r\nFolder=plugin\r\nFile1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n"
           "[Command]\r\nName=RunWizard\r\n";
    std::vector<double> shown, exited;
    for (int i = 0; i < runs; ++i) {
        std::string command = "\"" + ExeFolder() + "host.exe\" \"" + scenario + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        startup.hStdOutput = startup.hStdError = nul;
        PROCESS_INFORMATION info{};
        LARGE_INTEGER start = Now();
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, ExeFolder().c_str(), &startup,
                            &info)) {
            std::fprintf(stderr, "bench_wizardhost: host.exe did not start\n");
            CloseHandle(nul);
            return;
        }
        TFindDialog find{info.dwProcessId, nullptr};
        bool seen = false;
        while (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
            EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&find));
            if (find.Found) {
                shown.push_back(Seconds(start, Now()) * 1000.0);
                seen = true;
                break;
            }
            Sleep(1);
        }
        if (seen) {
            HWND cancel = nullptr;
            // The buttons may come a moment after the frame.
            for (int tries = 0; !cancel && tries < 5000; ++tries) {
                EnumChildWindows(find.Found, FindCancel, reinterpret_cast<LPARAM>(&cancel));
                if (!cancel)
                    Sleep(1);
            }
            if (cancel) {
                PostMessageA(cancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                PostMessageA(cancel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            }
        }
        if (WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0) {
            DWORD code = 1;
            GetExitCodeProcess(info.hProcess, &code);
            if (seen && code == 0)
                exited.push_back(Seconds(start, Now()) * 1000.0);
            else
                std::fprintf(stderr, "bench_wizardhost: run %d ended with %lu\n", i + 1, static_cast<unsigned long>(code));
        } else {
            TerminateProcess(info.hProcess, 9);
            std::fprintf(stderr, "bench_wizardhost: run %d did not end\n", i + 1);
        }
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        CloseHandle(nul);
    }
    Print("host.exe start to first dialog shown", shown);
    Print("host.exe start to exit (Cancel when shown)", exited);
}

// Twelve wizard library files in a folder of their own: the family libraries built beside this
// program, each copied under names of its own until there are twelve (the doubles when none is
// built). Each scan loads every file for its title and frees it.
void BenchDiscovery(int runs)
{
    const std::string bin = ExeFolder();
    std::vector<std::string> sources;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((bin + "fpw_*.dll").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do
            sources.push_back(data.cFileName);
        while (FindNextFileA(h, &data));
        FindClose(h);
    }
    const char* kind = "family libraries";
    if (sources.empty()) {
        sources = {"WizardDoubleAlpha.dll", "WizardDoubleBeta.dll"};
        kind = "doubles";
    }
    const std::string folder = bin + "bench-discovery\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FPW_BENCH%02d.DLL", i + 1);
        CopyFileA((bin + sources[static_cast<size_t>(i) % sources.size()]).c_str(), (folder + name).c_str(), FALSE);
    }
    std::vector<double> ms;
    size_t found = 0;
    for (int i = 0; i < runs; ++i) {
        TComponentWizardList list;
        LARGE_INTEGER start = Now();
        FindComponentWizardsIn(folder, list);
        ms.push_back(Seconds(start, Now()) * 1000.0);
        found = list.size();
        for (TComponentWizardDLL* dll : list)
            delete dll;
    }
    char what[96];
    std::snprintf(what, sizeof what, "discovery of 12 files (%zu %s)", found, kind);
    Print(what, ms);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    BenchDiscovery(runs);
    BenchHost(runs);
    return 0;
}
