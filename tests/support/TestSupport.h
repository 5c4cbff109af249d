// Small helpers the test programs share: where the program runs, folders and registry keys of the
// test's own, and the lines a journal or call log holds.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// ---- Files ---------------------------------------------------------------------------------------

// The folder of this test program, with a trailing backslash.
std::string ExeFolder();
// %TEMP%\pw-<Area>-<process id>\ (with a trailing backslash), created; the test removes it.
std::string ScratchFolder(const std::string& Area);
// The whole content of a file, empty when it cannot be read.
std::string FileText(const std::string& Path);

// ---- Child processes -----------------------------------------------------------------------------

// What a program run as a child left: its exit code (99 when it did not start or had to be ended)
// and its standard output and error together.
struct ChildOutcome {
    DWORD ExitCode = 99;
    std::string Output;
};
// Runs CommandLine with its output read through a pipe, in Folder (empty: this process's), and
// waits for its end; one still running LimitMs after its start is ended (exit code 99, and a line
// saying so after its output).
ChildOutcome RunChild(const std::string& CommandLine, const std::string& Folder = "", DWORD LimitMs = 120000);

// ---- Registry ------------------------------------------------------------------------------------

// Software\PadwrightTests\<Area>-<process id>, a key under HKEY_CURRENT_USER that stands for the
// user's and the machine's root; anything a former run left there is deleted first.
std::string FreshRegistryRoot(const std::string& Area);
// Under HKEY_CURRENT_USER\<Root>: the preferences location Software\Norvale2004\Preference Location
// whose "Application" names Location. Answers the result of creating the key.
LONG WritePreferenceLocation(const std::string& Root, const std::string& Location);
// Under HKEY_CURRENT_USER\<Root>: the key Software\Norvale\TestMode, whose existence is test mode.
// Answers the result of creating it.
LONG CreateTestModeKey(const std::string& Root);

// ---- Process resources ---------------------------------------------------------------------------

// The process's GDI objects. Wine keeps no count (GetGuiResources answers 0) but, as Windows did
// for 16-bit programs, takes a handle's low word alone: every live object answers its type.
DWORD GdiObjects();
// The process's user objects that a library can leave behind: its windows and menus, found the
// same way (GetGuiResources answers 0 for them too under Wine).
DWORD UserObjects();

// ---- Lines ---------------------------------------------------------------------------------------

// The position of the first line equal to Line, or -1.
long FindLine(const std::vector<std::string>& Lines, const std::string& Line);
// The position of the first line that starts with Prefix, or -1.
long FindPrefix(const std::vector<std::string>& Lines, const std::string& Prefix);
// The lines indented, one a line, for a failure message.
std::string ShowLines(const std::vector<std::string>& Lines);
// Text as a journal quotes it: backslashes and double quotes escaped.
std::string Escaped(const std::string& Text);
