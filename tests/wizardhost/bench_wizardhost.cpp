// Benchmark of the plug-in's first steps, on the thirteen files built the shipping way (the tree's
// System folder: stripped, sections aligned): their sizes; the discovery of the twelve wizard
// libraries, whole and per library; and host.exe run with all thirteen in its System folder, from
// the command's launch to the first wizard dialog shown and painted, split into the plug-in's
// start, the dialog's creation (discovery included) and its first paint. Prints the minimum and
// median over repeated runs. Run by scripts/bench (with a running wineserver); not a test.
//
//   bench_wizardhost.exe [runs]
#include "Loaddlls.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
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

const LARGE_INTEGER& Frequency()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    return frequency;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(Frequency().QuadPart);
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

// The files built the shipping way: <tree>/System, beside the tree's bin folder.
std::string ShippedFolder()
{
    return ExeFolder() + "..\\System\\";
}

std::vector<std::string> ShippedFiles(const char* pattern)
{
    std::vector<std::string> files;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((ShippedFolder() + pattern).c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do
            files.push_back(data.cFileName);
        while (FindNextFileA(h, &data));
        FindClose(h);
    }
    std::sort(files.begin(), files.end());
    return files;
}

void PrintSizes()
{
    uint64_t total = 0;
    std::printf("shipped files (%s)\n", ShippedFolder().c_str());
    for (const std::string& name : ShippedFiles("*.dll")) {
        WIN32_FILE_ATTRIBUTE_DATA a{};
        GetFileAttributesExA((ShippedFolder() + name).c_str(), GetFileExInfoStandard, &a);
        uint64_t size = (static_cast<uint64_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
        total += size;
        std::printf("  %-20s %10llu bytes\n", name.c_str(), static_cast<unsigned long long>(size));
    }
    std::printf("  %-20s %10llu bytes\n", "together", static_cast<unsigned long long>(total));
}

// The twelve wizard libraries: all in one folder (the plug-in's scan), and each alone in a
// folder of its own for its share. Each scan loads every file for its title and frees it.
void BenchDiscovery(int runs)
{
    const std::vector<std::string> libraries = ShippedFiles("fpw_*.dll");
    if (libraries.empty()) {
        std::printf("discovery: no wizard library in %s\n", ShippedFolder().c_str());
        return;
    }
    const std::string all = ExeFolder() + "bench-discovery\\";
    CreateDirectoryA(all.c_str(), nullptr);
    // Only the twelve: nothing left from an earlier run.
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((all + "*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((all + data.cFileName).c_str());
        while (FindNextFileA(h, &data));
        FindClose(h);
    }
    for (const std::string& name : libraries) {
        CopyFileA((ShippedFolder() + name).c_str(), (all + name).c_str(), FALSE);
        const std::string own = ExeFolder() + "bench-discovery-" + name + "\\";
        CreateDirectoryA(own.c_str(), nullptr);
        CopyFileA((ShippedFolder() + name).c_str(), (own + name).c_str(), FALSE);
    }
    auto scan = [](const std::string& folder, size_t& found) {
        TComponentWizardList list;
        LARGE_INTEGER start = Now();
        FindComponentWizardsIn(folder, list);
        double ms = Seconds(start, Now()) * 1000.0;
        found = list.size();
        for (TComponentWizardDLL* dll : list)
            delete dll;
        return ms;
    };
    std::vector<double> whole;
    std::vector<std::vector<double>> each(libraries.size());
    size_t found = 0;
    for (int i = 0; i < runs; ++i) {
        whole.push_back(scan(all, found));
        for (size_t l = 0; l < libraries.size(); ++l) {
            size_t one = 0;
            each[l].push_back(scan(ExeFolder() + "bench-discovery-" + libraries[l] + "\\", one));
        }
    }
    char what[96];
    std::snprintf(what, sizeof what, "discovery of the %zu libraries (%zu found)", libraries.size(), found);
    Print(what, whole);
    for (size_t l = 0; l < libraries.size(); ++l)
        Print(("  " + libraries[l] + " alone").c_str(), each[l]);
}

// Whether the window or any window inside it still waits for its paint.
BOOL CALLBACK FindUnpainted(HWND w, LPARAM lp)
{
    if (IsWindowVisible(w) && GetUpdateRect(w, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lp) = true;
        return FALSE;
    }
    return TRUE;
}

bool Unpainted(HWND dialog)
{
    bool unpainted = GetUpdateRect(dialog, nullptr, FALSE) != FALSE;
    if (!unpainted)
        EnumChildWindows(dialog, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return unpainted;
}

// The value of a "Host.Time(<event>) <microseconds>" line of the host's journal, in seconds; a
// negative number when the line is missing.
double JournalTime(const std::string& journal, const std::string& event)
{
    std::ifstream in(journal, std::ios::binary);
    std::string line, mark = "Host.Time(" + event + ") ";
    while (std::getline(in, line))
        if (line.compare(0, mark.size(), mark) == 0)
            return std::atof(line.c_str() + mark.size()) / 1e6;
    return -1.0;
}

// host.exe with a PCB library current and the thirteen shipped files in its System folder,
// launching "RunWizard". The host, its editor and its workspace are copied into a folder of
// their own, so the plug-in there sees the twelve real libraries beside it and nothing else.
// From here: the dialog's appearance, then its first paint (no window of it waits for one);
// then its Cancel gets a click and the host leaves the blank component and exits. The host marks
// its steps in its journal on the same clock.
void BenchHost(int runs)
{
    const std::string folder = ExeFolder() + "bench-first-dialog\\";
    const std::string system = folder + "System\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(system.c_str(), nullptr);
    for (const char* file : {"host.exe", "Tracewell.dll", "Keelhaven.dll"})
        CopyFileA((ExeFolder() + file).c_str(), (folder + file).c_str(), FALSE);
    for (const std::string& name : ShippedFiles("*.dll"))
        CopyFileA((ShippedFolder() + name).c_str(), (system + name).c_str(), FALSE);
    const std::string scenario = folder + "scenario.ini";
    const std::string journal = folder + "journal.txt";
    std::ofstream(scenario, std::ios::binary)
        << "[Host]\r\nJournal=journal.txt\r\nJournalTimes=1\r\nModules=Keelhaven.dll,Tracewell.dll\r\n"
           "RegistryRoot=Software\\PadwrightBench\r\n"
           "[Document]\r\nKind=library\r\n[Plugin]\r\nLibrary=Padwright.dll\r\n"
           "[Command]\r\nName=RunWizard\r\n";
    std::vector<double> pluginStart, toShown, toPainted, paint, fromStart, exited;
    for (int i = 0; i < runs; ++i) {
        std::string command = "\"" + folder + "host.exe\" \"" + scenario + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        startup.hStdOutput = startup.hStdError = nul;
        PROCESS_INFORMATION info{};
        LARGE_INTEGER start = Now();
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                            &info)) {
            std::fprintf(stderr, "bench_wizardhost: host.exe did not start\n");
            CloseHandle(nul);
            return;
        }
        TFindDialog find{info.dwProcessId, nullptr};
        LARGE_INTEGER shown{}, painted{};
        bool seen = false, wasPainted = false;
        while (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
            EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&find));
            if (find.Found) {
                shown = Now();
                seen = true;
                break;
            }
            Sleep(0);
        }
        if (seen) {
            while (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT && Seconds(shown, Now()) < 10.0) {
                if (!Unpainted(find.Found)) {
                    painted = Now();
                    wasPainted = true;
                    break;
                }
                Sleep(0);
            }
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
            if (seen && code == 0) {
                exited.push_back(Seconds(start, Now()) * 1000.0);
                fromStart.push_back(Seconds(start, shown) * 1000.0);
                const double clock = static_cast<double>(start.QuadPart) / static_cast<double>(Frequency().QuadPart);
                const double load = JournalTime(journal, "LoadPlugin"), factory = JournalTime(journal, "ServerFactoryDone"),
                             launch = JournalTime(journal, "LaunchCommand");
                const double shownAt = clock + Seconds(start, shown);
                if (load >= 0 && factory >= 0)
                    pluginStart.push_back((factory - load) * 1000.0);
                if (launch >= 0) {
                    toShown.push_back((shownAt - launch) * 1000.0);
                    if (wasPainted) {
                        toPainted.push_back((shownAt + Seconds(shown, painted) - launch) * 1000.0);
                        paint.push_back(Seconds(shown, painted) * 1000.0);
                    }
                }
            } else {
                std::fprintf(stderr, "bench_wizardhost: run %d ended with %lu\n", i + 1, static_cast<unsigned long>(code));
            }
        } else {
            TerminateProcess(info.hProcess, 9);
            std::fprintf(stderr, "bench_wizardhost: run %d did not end\n", i + 1);
        }
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        CloseHandle(nul);
    }
    Print("plug-in start (load, ServerFactory)", pluginStart);
    Print("command to first dialog shown", toShown);
    Print("  first paint (shown to painted)", paint);
    Print("command to first dialog painted", toPainted);
    Print("host.exe start to first dialog shown", fromStart);
    Print("host.exe start to exit (Cancel when shown)", exited);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    PrintSizes();
    BenchDiscovery(runs);
    BenchHost(runs);
    return 0;
}
