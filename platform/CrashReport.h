// The crash-reporting stand-in. System faults (access violation, division by zero, stack
// overflow, ...) are not C++ exceptions here and no catch sees them: an unhandled-exception
// filter writes a plain-text report of each to the crash log and ends the process with the
// fault's code (unless the filter that was there before repairs the fault), also when the faulting
// thread never gets back from the filters. Nothing turns a fault into an exception. The filter
// waits for nothing without a bound, so a fault under the loader's lock ends the process too.
//
// The crash log: the file named by the environment variable PADWRIGHT_CRASH_LOG when it is set
// (tests point it into their own folder), else "Padwright-crash.log" in the user's temporary
// folder (GetTempPath). Reports are appended, one block per event, so a log holds the history
// of several runs; a report that cannot be written is dropped silently.
#pragma once

#include <windows.h>

#include <string>

// The log file reports go to (see above); SetCrashLogPath overrides it for this module ("" goes
// back to the environment and the default).
std::string CrashLogPath();
void SetCrashLogPath(const std::string& Path);

// Puts the filter in front of the process's current one (which it calls afterwards) and makes the
// fault stack (below), and takes both out again. The library's shut-down must take them out: the
// filter lives in the library's code.
void InstallCrashReporter();
void RemoveCrashReporter();
bool CrashReporterInstalled();

// Runs Proc(Argument) on the calling thread, for the work done about a fault (its report, the
// host's record of it): on the thread's own stack when enough of it is left, else on the fault
// stack, a stack of its own (a fiber the reporter makes when installed) that the thread switches
// to for the call and back from. After a stack overflow a thread has a few kilobytes left, too
// little for that work, and what it does belongs to the faulting thread (its identifier, its
// thread-local data, the host's error record of that thread), so no other thread may do it.
// Answers false, without calling Proc, when the stack is short and the fault stack is missing or
// taken (by another thread's fault). Proc must not raise.
bool RunWithFaultStack(void (*Proc)(void*), void* Argument);
// The bytes of stack left below the caller.
size_t StackLeft();

// The report for one fault, as the filter writes it (without writing it).
std::string FormatCrashReport(const EXCEPTION_RECORD& Record, DWORD ThreadId);

// The name of a system exception code: "Access Violation", "Integer Divide By Zero", ... for the
// codes the run time knows, else "Error (" + eight upper-case hexadecimal digits + ")".
std::string ExceptionCodeName(DWORD Code);

// The report for an exception object the library's code raised (no system record): its class,
// its message, the address it concerns, the thread and the module holding that address.
std::string FormatExceptionReport(const std::string& ClassName, const std::string& Message, const void* Address,
                                  DWORD ThreadId);

// Writes the calling process's modules and threads as plain text to the crash log. Never raises;
// every deliverable exports it under this name.
extern "C" void __stdcall madTraceProcess();
