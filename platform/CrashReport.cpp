#include "CrashReport.h"

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER g_previous = nullptr;
bool g_installed = false;
std::string g_pathOverride;

const char* CodeName(DWORD Code)
{
    switch (Code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer division by zero";
    case EXCEPTION_INT_OVERFLOW: return "integer overflow";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION: return "privileged instruction";
    case EXCEPTION_IN_PAGE_ERROR: return "in-page error";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "array bounds exceeded";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return "floating-point division by zero";
    case EXCEPTION_FLT_INVALID_OPERATION: return "invalid floating-point operation";
    case EXCEPTION_FLT_OVERFLOW: return "floating-point overflow";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "data misalignment";
    case EXCEPTION_BREAKPOINT: return "breakpoint";
    default: return "system exception";
    }
}

// The module holding Address: its file name without folder and its base; "" when none.
std::string ModuleAt(const void* Address, uintptr_t& Base)
{
    HMODULE module = nullptr;
    Base = 0;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(Address), &module) ||
        !module)
        return {};
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(module, path, sizeof path);
    Base = reinterpret_cast<uintptr_t>(module);
    std::string name(path, n);
    size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string Hex(uintptr_t Value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%0*llX", static_cast<int>(sizeof(void*) * 2),
                  static_cast<unsigned long long>(Value));
    return text;
}

std::string Header(const char* Title)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    char text[MAX_PATH + 160];
    std::snprintf(text, sizeof text, "---- %s, %04u-%02u-%02u %02u:%02u:%02u\r\nprocess: %s (id %lu)\r\n", Title,
                  t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, exe,
                  static_cast<unsigned long>(GetCurrentProcessId()));
    return text;
}

void AppendToLog(const std::string& Text)
{
    std::string path = CrashLogPath();
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, Text.data(), static_cast<DWORD>(Text.size()), &written, nullptr);
    CloseHandle(file);
}

// ---- The fault stack ---------------------------------------------------------------------------

// The work about a fault takes about 3 KB of stack of its own (formatting, writing the log, calling
// the host), and the host's keeping of its record what the host needs. With less than this left
// (after a stack overflow a thread has a few kilobytes), it runs on the fault stack.
constexpr size_t FaultWorkStack = 64 * 1024;
constexpr SIZE_T FaultStackCommit = 64 * 1024;
constexpr SIZE_T FaultStackReserve = 256 * 1024;

struct TFaultStack {
    LPVOID Fiber = nullptr;
    LONG Taken = 0;
    void (*Proc)(void*) = nullptr;
    void* Argument = nullptr;
    LPVOID Back = nullptr;  // the fiber of the thread that switched to this one
};
TFaultStack g_faultStack;
using TIsThreadAFiber = BOOL(WINAPI*)();
TIsThreadAFiber g_isThreadAFiber = nullptr;

VOID WINAPI FaultStackMain(LPVOID)
{
    // A fiber's routine never returns (that would end the thread): each call switches back.
    for (;;) {
        try {
            g_faultStack.Proc(g_faultStack.Argument);
        } catch (...) {
        }
        SwitchToFiber(g_faultStack.Back);
    }
}

// The compiler takes the read of the thread's information block for an access out of bounds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
LPVOID CurrentFiber()
{
    return GetCurrentFiber();
}
#pragma GCC diagnostic pop

bool ThreadIsAFiber()
{
    if (g_isThreadAFiber)
        return g_isThreadAFiber() != FALSE;
    // Before the call existed, a thread that is no fiber holds the block's version number (0x1E00)
    // where a fiber's data would be.
    LPVOID data = CurrentFiber();
    return data && data != reinterpret_cast<LPVOID>(0x1E00);
}

void MakeFaultStack()
{
    if (g_faultStack.Fiber)
        return;
    g_isThreadAFiber = reinterpret_cast<TIsThreadAFiber>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsThreadAFiber")));
    g_faultStack.Fiber = CreateFiberEx(FaultStackCommit, FaultStackReserve, 0, FaultStackMain, nullptr);
}

void FreeFaultStack()
{
    if (g_faultStack.Fiber)
        DeleteFiber(g_faultStack.Fiber);
    g_faultStack = TFaultStack{};
}

// ---- The filter ----------------------------------------------------------------------------------

// One fault in flight. The record is copied: the faulting thread's stack may be gone before the
// report is written (the system can end a thread whose stack overflowed again while its fault
// was being dispatched).
struct TFaultReport {
    EXCEPTION_RECORD Record;
    DWORD ThreadId;
    HANDLE Faulting; // the faulting thread
    HANDLE Watching; // set once the watcher runs
    HANDLE Resumed;  // set when the faulting thread carries on after the earlier filter repaired it
};
TFaultReport g_fault;
LONG g_reporting = 0;

// How long the filter waits for its watcher to run. A thread starts at once, unless this one holds
// the loader's lock (a fault in a library's start or end): then it starts only once the lock is
// free, which is never while the fault is being handled.
constexpr DWORD WatcherStartLimit = 2000;

void EndProcess(DWORD Code)
{
    TerminateProcess(GetCurrentProcess(), Code);
}

// Runs on a thread of its own while the earlier filter decides. Should the faulting thread end
// before that (killed by the system, or ended by a filter after ours), the process ends here, with
// the fault's code: a crashed process never ends as a success. Its wait has no bound, but holds
// nothing up: the process ends, or the faulting thread goes on or ends.
DWORD WINAPI Watch(LPVOID)
{
    const DWORD code = g_fault.Record.ExceptionCode;
    HANDLE watched[2] = {g_fault.Faulting, g_fault.Resumed};
    SetEvent(g_fault.Watching);
    if (WaitForMultipleObjects(2, watched, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
        EndProcess(code);
    return code;
}

void WriteReport(void*)
{
    try {
        AppendToLog(Header("crash report") + FormatCrashReport(g_fault.Record, g_fault.ThreadId));
    } catch (...) {
    }
}

void CloseFault()
{
    for (HANDLE h : {g_fault.Faulting, g_fault.Watching, g_fault.Resumed})
        if (h)
            CloseHandle(h);
    g_fault = TFaultReport{};
}

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* Pointers)
{
    if (!Pointers || !Pointers->ExceptionRecord)
        return g_previous ? g_previous(Pointers) : EXCEPTION_CONTINUE_SEARCH;
    const DWORD code = Pointers->ExceptionRecord->ExceptionCode;
    // A second fault while one is being reported (the report's own writing, another thread): no
    // report of its own; the process ends with the first fault's code.
    if (InterlockedExchange(&g_reporting, 1) != 0)
        EndProcess(g_fault.Record.ExceptionCode ? g_fault.Record.ExceptionCode : code);
    g_fault.Record = *Pointers->ExceptionRecord;
    g_fault.Record.ExceptionRecord = nullptr;
    g_fault.ThreadId = GetCurrentThreadId();
    g_fault.Faulting = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &g_fault.Faulting, SYNCHRONIZE,
                    FALSE, 0);
    g_fault.Watching = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_fault.Resumed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE watcher = g_fault.Faulting && g_fault.Watching && g_fault.Resumed
                         ? CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr)
                         : nullptr;
    // The report is written by this thread, after a stack overflow on the fault stack.
    RunWithFaultStack(WriteReport, nullptr);
    // Without a watcher (under the loader's lock, above) the earlier filter is not asked: should it
    // end this thread, nothing would end the process, and the process ends now.
    if (!watcher || WaitForSingleObject(g_fault.Watching, WatcherStartLimit) != WAIT_OBJECT_0)
        EndProcess(code);
    // The filter that was there before (the run time's, the host's) comes next; only when it
    // repairs the fault does execution go on. Otherwise the process ends now with the fault's
    // code, as the report says, without a system dialog or debugger waiting for a user, and
    // without relying on what the system makes of our answer.
    if (g_previous && g_previous(Pointers) == EXCEPTION_CONTINUE_EXECUTION) {
        // The watcher ends as soon as it sees this.
        SetEvent(g_fault.Resumed);
        WaitForSingleObject(watcher, WatcherStartLimit);
        CloseHandle(watcher);
        CloseFault();
        InterlockedExchange(&g_reporting, 0);
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    EndProcess(code);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

std::string CrashLogPath()
{
    if (!g_pathOverride.empty())
        return g_pathOverride;
    char value[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableA("PADWRIGHT_CRASH_LOG", value, sizeof value);
    if (n > 0 && n < sizeof value)
        return std::string(value, n);
    char temp[MAX_PATH] = {};
    n = GetTempPathA(sizeof temp, temp);
    std::string folder = n > 0 && n < sizeof temp ? std::string(temp, n) : std::string(".\\");
    return folder + "Padwright-crash.log";
}

void SetCrashLogPath(const std::string& Path)
{
    g_pathOverride = Path;
}

std::string FormatCrashReport(const EXCEPTION_RECORD& Record, DWORD ThreadId)
{
    char line[160];
    std::string text;
    std::snprintf(line, sizeof line, "exception: 0x%08lX (%s)\r\n", static_cast<unsigned long>(Record.ExceptionCode),
                  CodeName(Record.ExceptionCode));
    text += line;
    uintptr_t address = reinterpret_cast<uintptr_t>(Record.ExceptionAddress);
    uintptr_t base = 0;
    std::string module = ModuleAt(Record.ExceptionAddress, base);
    text += "address: " + Hex(address) + "\r\n";
    text += "module: " + (module.empty() ? std::string("(none)") : module + " + " + Hex(address - base)) + "\r\n";
    std::snprintf(line, sizeof line, "thread: %lu\r\n", static_cast<unsigned long>(ThreadId));
    text += line;
    if ((Record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION || Record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR) &&
        Record.NumberParameters >= 2) {
        const char* kind = Record.ExceptionInformation[0] == 0 ? "read" : Record.ExceptionInformation[0] == 8 ? "execute"
                                                                                                             : "write";
        text += std::string("access: ") + kind + " of " + Hex(Record.ExceptionInformation[1]) + "\r\n";
    }
    return text;
}

std::string ExceptionCodeName(DWORD Code)
{
    switch (Code) {
    case 0xC0000005: return "Access Violation";
    case 0xC0000006: return "In Page Error";
    case 0xC0000008: return "Invalid Handle";
    case 0xC0000017: return "No Memory";
    case 0xC000001D: return "Illegal Instruction";
    case 0xC0000025: return "Noncontinuable Exception";
    case 0xC0000026: return "Invalid Disposition";
    case 0xC000008C: return "Array Bounds Exceeded";
    case 0xC000008D: return "Float Denormal Operand";
    case 0xC000008E: return "Float Divide By Zero";
    case 0xC000008F: return "Float Inexact Result";
    case 0xC0000090: return "Float Invalid Operation";
    case 0xC0000091: return "Float Overflow";
    case 0xC0000092: return "Float Stack Check";
    case 0xC0000093: return "Float Underflow";
    case 0xC0000094: return "Integer Divide By Zero";
    case 0xC0000095: return "Integer Overflow";
    case 0xC0000096: return "Privileged Instruction";
    case 0xC00000FD: return "Stack Overflow";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "Error (%08lX)", static_cast<unsigned long>(Code));
        return text;
    }
    }
}

std::string FormatExceptionReport(const std::string& ClassName, const std::string& Message, const void* Address,
                                  DWORD ThreadId)
{
    std::string text = "exception class: " + ClassName + "\r\n";
    text += "message: " + Message + "\r\n";
    uintptr_t address = reinterpret_cast<uintptr_t>(Address);
    uintptr_t base = 0;
    std::string module = Address ? ModuleAt(Address, base) : std::string();
    text += "address: " + Hex(address) + "\r\n";
    text += "module: " + (module.empty() ? std::string("(none)") : module + " + " + Hex(address - base)) + "\r\n";
    text += "thread: " + std::to_string(static_cast<unsigned long>(ThreadId)) + "\r\n";
    return text;
}

void InstallCrashReporter()
{
    if (g_installed)
        return;
    MakeFaultStack();
    g_previous = SetUnhandledExceptionFilter(CrashFilter);
    g_installed = true;
}

void RemoveCrashReporter()
{
    if (!g_installed)
        return;
    LPTOP_LEVEL_EXCEPTION_FILTER current = SetUnhandledExceptionFilter(g_previous);
    // Someone put a filter in front of ours since: leave theirs (it chains to ours no more once
    // we are gone, which is theirs to handle).
    if (current != CrashFilter)
        SetUnhandledExceptionFilter(current);
    g_previous = nullptr;
    g_installed = false;
    FreeFaultStack();
}

size_t StackLeft()
{
    // The lowest page of a stack is never usable.
    char* here = static_cast<char*>(__builtin_frame_address(0));
    MEMORY_BASIC_INFORMATION stack{};
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    if (!VirtualQuery(here, &stack, sizeof stack))
        return 0;
    const size_t left = static_cast<size_t>(here - static_cast<char*>(stack.AllocationBase));
    return left > system.dwPageSize ? left - system.dwPageSize : 0;
}

bool RunWithFaultStack(void (*Proc)(void*), void* Argument)
{
    if (StackLeft() >= FaultWorkStack) {
        Proc(Argument);
        return true;
    }
    if (!g_faultStack.Fiber || InterlockedExchange(&g_faultStack.Taken, 1) != 0)
        return false;
    // Only a fiber can switch to another: the thread is made one for the time of the call, unless
    // it is one already (then it stays as it is).
    const bool wasFiber = ThreadIsAFiber();
    LPVOID back = wasFiber ? CurrentFiber() : ConvertThreadToFiber(nullptr);
    if (back) {
        g_faultStack.Proc = Proc;
        g_faultStack.Argument = Argument;
        g_faultStack.Back = back;
        SwitchToFiber(g_faultStack.Fiber);
        if (!wasFiber)
            ConvertFiberToThread();
    }
    InterlockedExchange(&g_faultStack.Taken, 0);
    return back != nullptr;
}

bool CrashReporterInstalled()
{
    return g_installed;
}

extern "C" void __stdcall madTraceProcess()
{
    try {
        std::string text = Header("process trace");
        DWORD pid = GetCurrentProcessId();
        HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
        if (modules != INVALID_HANDLE_VALUE) {
            MODULEENTRY32 entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = Module32First(modules, &entry); more; more = Module32Next(modules, &entry))
                text += "module: " + Hex(reinterpret_cast<uintptr_t>(entry.modBaseAddr)) + " " +
                        std::to_string(entry.modBaseSize) + " " + entry.szExePath + "\r\n";
            CloseHandle(modules);
        }
        HANDLE threads = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        if (threads != INVALID_HANDLE_VALUE) {
            THREADENTRY32 entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = Thread32First(threads, &entry); more; more = Thread32Next(threads, &entry))
                if (entry.th32OwnerProcessID == pid)
                    text += "thread: " + std::to_string(entry.th32ThreadID) +
                            (entry.th32ThreadID == GetCurrentThreadId() ? " (calling)" : "") + "\r\n";
            CloseHandle(threads);
        }
        AppendToLog(text);
    } catch (...) {
    }
}
