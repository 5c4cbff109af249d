// The crash-reporting stand-in. System faults (access violation, division by zero, stack
// overflow, ...) are not C++ exceptions here and no catch sees them: an unhandled-exception
// filter writes a plain-text report of each to the crash log and ends the process with the
// fault's code (unless the filter that was there before repairs the fault), also when the faulting
// thread never gets back from the filters. Nothing turns a fault into an exception.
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

// Puts the filter in front of the process's current one (which it calls afterwards), and takes
// it out again. The library's shut-down must take it out: the filter lives in the library's code.
void InstallCrashReporter();
void RemoveCrashReporter();
bool CrashReporterInstalled();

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
