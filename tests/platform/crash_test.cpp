// The crash reporter: a process that faults leaves a plain-text report in the crash log, and the
// process trace lists the modules and threads. The faults run in a child process (this program
// again, told by the environment which fault to make).
#include <gtest/gtest.h>

#include "CrashReport.h"
#include "DeliberateFaults.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TempLog(const char* Name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    std::string path = std::string(temp) + "pw-crash-" + std::to_string(GetCurrentProcessId()) + "-" + Name + ".log";
    DeleteFileA(path.c_str());
    return path;
}

// The filter that was there before the reporter, ending the faulting thread instead of deciding:
// the faulting thread is gone before the process ends, as when the system ends a thread whose
// stack overflowed once more while its fault was dispatched. Were the report written from this
// thread's end, the process would end with the code of whichever thread was left last.
LONG WINAPI EndTheFaultingThread(EXCEPTION_POINTERS*)
{
    ExitThread(0);
}

// Takes the loader's lock for the rest of the process, as a library's entry point runs under it:
// from now on no new thread runs.
void HoldTheLoadersLock()
{
    using TLdrLockLoaderLock = LONG(NTAPI*)(ULONG Flags, ULONG* Disposition, ULONG_PTR* Cookie);
    auto lock = reinterpret_cast<TLdrLockLoaderLock>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "LdrLockLoaderLock")));
    ULONG_PTR cookie = 0;
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock(0, nullptr, &cookie), 0);
}

// Runs only as the child: makes the fault the parent asked for.
TEST(CrashChild, Faults)
{
    char kind[16] = {};
    if (!GetEnvironmentVariableA("PW_CRASH_CHILD", kind, sizeof kind))
        GTEST_SKIP() << "only run as the crash test's child process";
    SetErrorMode(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS);
    if (GetEnvironmentVariableA("PW_CRASH_THREAD_ENDS", nullptr, 0))
        SetUnhandledExceptionFilter(EndTheFaultingThread);
    InstallCrashReporter();
    if (GetEnvironmentVariableA("PW_CRASH_LOADER_LOCK", nullptr, 0))
        HoldTheLoadersLock();
    std::string k = kind;
    if (k == "av")
        deliberate::WriteThroughNull();
    else if (k == "div")
        deliberate::DivideByZero();
    else if (k == "stack")
        deliberate::OverflowStack();
    else if (k == "terminate")
        std::terminate();
    FAIL() << "no fault happened";
}

enum TChildState { Plain, ThreadEnds, LoaderLock };

DWORD RunChild(const char* Kind, TChildState State, const std::string& Log)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string command = std::string("\"") + exe + "\" --gtest_filter=CrashChild.Faults";
    SetEnvironmentVariableA("PW_CRASH_CHILD", Kind);
    SetEnvironmentVariableA("PADWRIGHT_CRASH_LOG", Log.c_str());
    SetEnvironmentVariableA("PW_CRASH_THREAD_ENDS", State == ThreadEnds ? "1" : nullptr);
    SetEnvironmentVariableA("PW_CRASH_LOADER_LOCK", State == LoaderLock ? "1" : nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA("PW_CRASH_CHILD", nullptr);
    SetEnvironmentVariableA("PADWRIGHT_CRASH_LOG", nullptr);
    SetEnvironmentVariableA("PW_CRASH_THREAD_ENDS", nullptr);
    SetEnvironmentVariableA("PW_CRASH_LOADER_LOCK", nullptr);
    if (!started)
        return 0xFFFFFFFF;
    // A guard against a child that hangs, not a guess at how long it takes: it ends within seconds.
    // Short enough that two hanging children fail this program before CTest's limit ends it.
    DWORD code = 0;
    if (WaitForSingleObject(pi.hProcess, 40000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, code = 0xDEADDEAD);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

// A C++ exception nothing catches is no fault: the run-time aborts, with the C library's code 3.
TEST(CrashReport, AnExceptionNothingCatchesAborts)
{
    std::string log = TempLog("terminate");
    EXPECT_EQ(RunChild("terminate", Plain, log), 3u);
    DeleteFileA(log.c_str());
}

TEST(CrashReport, AFaultingProcessLeavesAReportWithItsCode)
{
    // Every fault ends the process with its own code, also when the faulting thread never comes
    // back from the filters (the report must not leave a process that ends as a success), and when
    // it holds the loader's lock, so that no thread of the reporter's can run (it must not wait for
    // one for ever).
    struct Case {
        const char* Kind;
        TChildState State;
        DWORD Code;
        const char* Text;
    } cases[] = {
        {"av", Plain, 0xC0000005, "exception: 0xC0000005 (access violation)"},
        {"div", Plain, 0xC0000094, "exception: 0xC0000094 (integer division by zero)"},
        {"stack", Plain, 0xC00000FD, "exception: 0xC00000FD (stack overflow)"},
        {"av", ThreadEnds, 0xC0000005, "exception: 0xC0000005 (access violation)"},
        {"stack", ThreadEnds, 0xC00000FD, "exception: 0xC00000FD (stack overflow)"},
        {"av", LoaderLock, 0xC0000005, "exception: 0xC0000005 (access violation)"},
        {"stack", LoaderLock, 0xC00000FD, "exception: 0xC00000FD (stack overflow)"},
    };
    const char* states[] = {"", ", faulting thread ended", ", loader's lock held"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + states[c.State]);
        std::string log = TempLog(c.Kind);
        DWORD exitCode = RunChild(c.Kind, c.State, log);
        EXPECT_EQ(exitCode, c.Code);
        std::string report = ReadFile(log);
        EXPECT_NE(report.find("---- crash report"), std::string::npos) << c.Kind << ":\n" << report;
        EXPECT_NE(report.find(c.Text), std::string::npos) << c.Kind << ":\n" << report;
        EXPECT_NE(report.find("module: platform_tests.exe + 0x"), std::string::npos) << c.Kind << ":\n" << report;
        EXPECT_NE(report.find("\r\nthread: "), std::string::npos) << c.Kind << ":\n" << report;
        if (c.Code == 0xC0000005) {
            EXPECT_NE(report.find("access: write of 0x0000000000000000"), std::string::npos) << report;
        }
        DeleteFileA(log.c_str());
    }
}

TEST(CrashReport, TheLogIsTheOverrideThenTheEnvironmentThenTheTemporaryFolder)
{
    SetEnvironmentVariableA("PADWRIGHT_CRASH_LOG", nullptr);
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    EXPECT_EQ(CrashLogPath(), std::string(temp) + "Padwright-crash.log");
    SetEnvironmentVariableA("PADWRIGHT_CRASH_LOG", "C:\\from-environment.log");
    EXPECT_EQ(CrashLogPath(), "C:\\from-environment.log");
    SetCrashLogPath("C:\\override.log");
    EXPECT_EQ(CrashLogPath(), "C:\\override.log");
    SetCrashLogPath("");
    SetEnvironmentVariableA("PADWRIGHT_CRASH_LOG", nullptr);
}

TEST(CrashReport, TheProcessTraceListsModulesAndThreads)
{
    std::string log = TempLog("trace");
    SetCrashLogPath(log);
    madTraceProcess();
    SetCrashLogPath("");
    std::string text = ReadFile(log);
    EXPECT_NE(text.find("---- process trace"), std::string::npos) << text;
    EXPECT_NE(text.find("platform_tests.exe\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("kernel32.dll"), std::string::npos) << text;
    EXPECT_NE(text.find("thread: " + std::to_string(GetCurrentThreadId()) + " (calling)"), std::string::npos) << text;
    DeleteFileA(log.c_str());
}

TEST(CrashReport, TheFilterIsTakenOutAgainWithThePreviousOneBack)
{
    LPTOP_LEVEL_EXCEPTION_FILTER before = SetUnhandledExceptionFilter(nullptr);
    SetUnhandledExceptionFilter(before);
    InstallCrashReporter();
    EXPECT_TRUE(CrashReporterInstalled());
    LPTOP_LEVEL_EXCEPTION_FILTER ours = SetUnhandledExceptionFilter(before);
    SetUnhandledExceptionFilter(ours);
    EXPECT_NE(ours, before);
    RemoveCrashReporter();
    EXPECT_FALSE(CrashReporterInstalled());
    LPTOP_LEVEL_EXCEPTION_FILTER now = SetUnhandledExceptionFilter(before);
    EXPECT_EQ(now, before);
}

} // namespace
