/*
 * Holds the helpers the test programs share: this program's folder, a child run whose output comes
 * through a pipe under a time limit, scratch folders and registry keys under HKEY_CURRENT_USER,
 * searches over journal lines, and counts of the process's GUI objects. Folder and key names carry
 * the process id, so a former run's leftovers are told apart or cleared.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

std::string ExeFolder()
{
    char path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    // A path with no separator makes find_last_of answer npos, and npos + 1 wraps to 0, so the
    // result is then empty.
    return s.substr(0, s.find_last_of("\\/") + 1);
}

ChildOutcome RunChild(const std::string& CommandLine, const std::string& Folder, DWORD LimitMs)
{
    ChildOutcome outcome;
    // Both pipe ends start inheritable so the child can take the write end as its output and
    // error.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return outcome;
    // Only the write end may pass to the child. If the read end were inherited, the pipe would
    // never report broken.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string command = CommandLine;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        Folder.empty() ? nullptr : Folder.c_str(), &startup, &process)) {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        return outcome;
    }
    // This process's copy of the write end is closed, so the pipe breaks once the child and
    // anything it started close theirs. That break makes open false below.
    CloseHandle(writeEnd);
    // The output is read only as far as it is there, so that a child that hangs with its output
    // still open is ended at the limit instead of holding the test until CTest's own time-out.
    char chunk[4096];
    const ULONGLONG deadline = GetTickCount64() + LimitMs;
    bool ended = false;
    for (;;) {
        DWORD ready = 0, got = 0;
        // PeekNamedPipe fails once every writer has closed, which ends the loop after the last
        // data is read.
        const bool open = PeekNamedPipe(readEnd, nullptr, 0, nullptr, &ready, nullptr) != 0;
        // Asking for no more than is ready keeps ReadFile from blocking. Each chunk read starts a
        // new pass without waiting.
        if (ready > 0 && ReadFile(readEnd, chunk, std::min<DWORD>(ready, sizeof chunk), &got, nullptr) && got > 0) {
            outcome.Output.append(chunk, got);
            continue;
        }
        if (ended || !open)
            break;
        // One more pass after the end collects what was written just before it.
        ended = WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0;
        // Only a child still running past the deadline stops the loop early; a child that ended
        // gets the one extra pass.
        if (!ended && GetTickCount64() >= deadline)
            break;
    }
    CloseHandle(readEnd);
    // A child that closed its output early still has the rest of its time.
    const ULONGLONG now = GetTickCount64();
    // Waits for what is left of the limit, or 0 once the deadline has passed, so a child still
    // running at that point is ended at once.
    if (WaitForSingleObject(process.hProcess, now < deadline ? static_cast<DWORD>(deadline - now) : 0) !=
        WAIT_OBJECT_0) {
        // The code given to TerminateProcess is the 99 that GetExitCodeProcess then reads into the
        // outcome.
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, 5000);
        // For LimitMs 120000 the line says 120 s; a fraction of a second is dropped by the integer
        // division.
        outcome.Output +=
            "\n[RunChild: still running after " + std::to_string(LimitMs / 1000) + " s, ended with exit code 99]\n";
    }
    GetExitCodeProcess(process.hProcess, &outcome.ExitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return outcome;
}

std::string ScratchFolder(const std::string& Area)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // For Area "host", process 4242 and a temp path C:\T\, this gives C:\T\pw-host-4242\. A
    // failure of CreateDirectoryA, such as an existing folder, is not checked.
    std::string folder = std::string(temp) + "pw-" + Area + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string FileText(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string FreshRegistryRoot(const std::string& Area)
{
    std::string root = "Software\\PadwrightTests\\" + Area + "-" + std::to_string(GetCurrentProcessId());
    // A former run with the same process id could have left keys here, so they are deleted before
    // the root is handed out.
    RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str());
    return root;
}

LONG WritePreferenceLocation(const std::string& Root, const std::string& Location)
{
    HKEY key;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, (Root + "\\Software\\Norvale2004\\Preference Location").c_str(),
                                  0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    // The size counts the terminating zero that REG_SZ data carries. The answer of RegSetValueExA
    // is not checked; the function's answer is the key creation's alone.
    RegSetValueExA(key, "Application", 0, REG_SZ, reinterpret_cast<const BYTE*>(Location.c_str()),
                   static_cast<DWORD>(Location.size() + 1));
    RegCloseKey(key);
    return result;
}

LONG CreateTestModeKey(const std::string& Root)
{
    HKEY key;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, (Root + "\\Software\\Norvale\\TestMode").c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS)
        RegCloseKey(key);
    return result;
}

long FindLine(const std::vector<std::string>& Lines, const std::string& Line)
{
    auto it = std::find(Lines.begin(), Lines.end(), Line);
    // Answers the index of the first equal line, -1 when none matches or Lines is empty.
    return it == Lines.end() ? -1 : static_cast<long>(it - Lines.begin());
}

long FindPrefix(const std::vector<std::string>& Lines, const std::string& Prefix)
{
    // rfind from position 0 can match only at the start, so this is a prefix test; an empty Prefix
    // matches the first line.
    for (size_t i = 0; i < Lines.size(); ++i)
        if (Lines[i].rfind(Prefix, 0) == 0)
            return static_cast<long>(i);
    return -1;
}

std::string ShowLines(const std::vector<std::string>& Lines)
{
    std::ostringstream s;
    for (const auto& line : Lines)
        s << "  " << line << "\n";
    return s.str();
}

std::string Escaped(const std::string& Text)
{
    std::string r;
    for (char c : Text) {
        // A backslash or double quote gets a backslash before it, so a"b becomes a\"b. Other
        // characters pass unchanged.
        if (c == '\\' || c == '"')
            r += '\\';
        r += c;
    }
    return r;
}

DWORD GdiObjects()
{
    // A non-zero count is taken as it is. Only an answer of 0 falls back to probing each handle
    // value from 1 to 0xFFFF.
    if (const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return n;
    DWORD n = 0;
    // GetObjectType answers 0 for a value that is no GDI object, so each non-zero answer counts
    // one object.
    for (uintptr_t i = 1; i < 0x10000; ++i)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0)
            ++n;
    return n;
}

DWORD UserObjects()
{
    if (const DWORD n = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))
        return n;
    // User handles are even numbers from 0x20 up.
    DWORD n = 0;
    // Steps by 2 from 0x20 up to 0xFFFF, probing each value first as a window and then as a menu.
    for (uintptr_t i = 0x20; i < 0x10000; i += 2) {
        DWORD process = 0;
        // A window counts only when its thread belongs to this process; a value that is no such
        // window is then tried as a menu, whose owner is not checked.
        if (IsWindow(reinterpret_cast<HWND>(i)) && GetWindowThreadProcessId(reinterpret_cast<HWND>(i), &process) &&
            process == GetCurrentProcessId())
            ++n;
        else if (IsMenu(reinterpret_cast<HMENU>(i)))
            ++n;
    }
    return n;
}
