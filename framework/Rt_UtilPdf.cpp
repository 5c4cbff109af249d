// PDF help documents: the installed reader's command and version from the classes root, the page
// request on its command line and over DDE, and the warning about an old reader.
#include "Form_AcrobatReaderWarning.h"
#include "RT_HostCall.h"
#include "Rt_Util.h"

#include "Exceptions.h"
#include "Forms.h"

#include <ddeml.h>
#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

UINT SystemRunCommandLine(const std::string& CommandLine)
{
    // WinExec returns a value above 31 on success, which is what OpenPdfAtPage tests.
    return WinExec(CommandLine.c_str(), SW_SHOWNORMAL);
}

void SystemShellOpen(const std::string& Name)
{
    ShellExecuteA(Application()->Handle(), "open", Name.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Both launchers can be replaced through SetRunCommandLineProc and SetShellOpenProc. Every launch
// goes through these pointers.
TRunCommandLineProc g_runCommandLine = SystemRunCommandLine;
TShellOpenProc g_shellOpen = SystemShellOpen;

const char* const WarningValue = "EnableAcrobatVersionPopup";

bool KeyExists(const std::string& Path)
{
    HKEY key = nullptr;
    // Looks below the classes root that GetRtUtilRoots supplies, not necessarily the system one.
    if (RegOpenKeyExA(GetRtUtilRoots().ClassesRoot, Path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The default value of a key below the classes root; false when the key does not exist.
bool DefaultValue(const std::string& Path, std::string& Value)
{
    HKEY key = nullptr;
    Value.clear();
    if (RegOpenKeyExA(GetRtUtilRoots().ClassesRoot, Path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // The first query only sizes the buffer. The extra byte and c_str() read a value correctly
    // whether or not it stores its own terminator. A key whose default is not a string still
    // returns true with an empty Value.
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::string data(size + 1, '\0');
        DWORD got = size;
        if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) ==
            ERROR_SUCCESS)
            Value.assign(data.c_str());
    }
    RegCloseKey(key);
    return true;
}

void RemoveAll(std::string& S, const std::string& What)
{
    // The search resumes at p, so text joined by an erasure is checked too; "%1%1" loses both.
    for (size_t p = S.find(What); p != std::string::npos; p = S.find(What, p))
        S.erase(p, What.size());
}

// Where ".exe" ends in Command (case aside), or npos.
size_t ExeEnd(const std::string& Command)
{
    std::string upper = AnsiUpperCase(Command);
    size_t p = upper.find(".EXE");
    // Index just past the first ".exe", so a path with spaces before it stays whole.
    return p == std::string::npos ? p : p + 4;
}

std::string TrimLeft(const std::string& S)
{
    size_t i = 0;
    while (i < S.size() && S[i] == ' ')
        ++i;
    return S.substr(i);
}

// A path that can stand between double quotes on a command line.
bool QuotablePath(const std::string& Path)
{
    // Rejects an empty path, any double quote and any control character below 32.
    return !Path.empty() && std::none_of(Path.begin(), Path.end(), [](char c) {
        return c == '"' || (static_cast<unsigned char>(c) < 32);
    });
}

std::string FormsKey()
{
    return GetProductRegistryKey() + "\\Forms";
}

// A client-only DDE instance still needs a callback; this one answers nothing.
HDDEDATA CALLBACK IgnoreDde(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

}  // namespace

TRunCommandLineProc SetRunCommandLineProc(TRunCommandLineProc Proc)
{
    TRunCommandLineProc old = g_runCommandLine;
    // Null restores the system launcher. The previous procedure is returned so that a caller can
    // put it back.
    g_runCommandLine = Proc ? Proc : SystemRunCommandLine;
    return old;
}

TShellOpenProc SetShellOpenProc(TShellOpenProc Proc)
{
    TShellOpenProc old = g_shellOpen;
    g_shellOpen = Proc ? Proc : SystemShellOpen;
    return old;
}

UINT RunCommandLine(const std::string& CommandLine)
{
    return g_runCommandLine(CommandLine);
}

void ShellOpen(const std::string& Name)
{
    g_shellOpen(Name);
}

void GetPdfReaderCommand(std::string& Command)
{
    Command.clear();
    std::string cls;
    // The class named by .PDF is consulted only when the acrobat key is missing, not when that key
    // exists with an empty value.
    if (!DefaultValue("acrobat\\Shell\\Open\\Command", Command)) {
        if (DefaultValue(".PDF", cls) && !cls.empty())
            DefaultValue(cls + "\\Shell\\Open\\Command", Command);
    }
    // The quoted placeholder goes first, so no empty pair of quotes is left behind.
    RemoveAll(Command, "\"%1\"");
    RemoveAll(Command, "%1");
    RemoveAll(Command, "/u");
}

std::string ReaderProgramPath(const std::string& Command)
{
    // Handles three forms. A quoted program yields the text inside the quotes, or the rest if the
    // quote is unclosed. Otherwise the text through ".exe" is used, so "C:\Program Files\R\r.exe
    // /s" yields "C:\Program Files\R\r.exe". Otherwise the text up to the first space is used.
    std::string c = TrimLeft(Command);
    if (!c.empty() && c[0] == '"') {
        size_t close = c.find('"', 1);
        return c.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    size_t end = ExeEnd(c);
    if (end != std::string::npos)
        return c.substr(0, end);
    size_t space = c.find(' ');
    return c.substr(0, space);
}

std::string QuoteReaderProgram(const std::string& Command)
{
    std::string c = TrimLeft(Command);
    if (c.empty() || c[0] == '"')
        return Command;
    size_t end = ExeEnd(c);
    if (end == std::string::npos || c.substr(0, end).find(' ') == std::string::npos)
        return Command;
    // Quotes an unquoted program path that contains spaces so that WinExec reads it as one word.
    // In every other case Command comes back as given.
    return "\"" + c.substr(0, end) + "\"" + c.substr(end);
}

uint64_t GetFileVersion(const std::string& FileName)
{
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(FileName.c_str(), &handle);
    // A file with no version resource has version 0; any other failure raises.
    if (size == 0) {
        DWORD error = GetLastError();
        if (error == ERROR_RESOURCE_DATA_NOT_FOUND || error == ERROR_RESOURCE_TYPE_NOT_FOUND)
            return 0;
        RaiseLastOSError(error);
    }
    std::vector<uint8_t> data(size);
    if (!GetFileVersionInfoA(FileName.c_str(), 0, size, data.data()))
        RaiseLastOSError();
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info ||
        length < sizeof(VS_FIXEDFILEINFO))
        return 0;
    // dwFileVersionMS holds major<<16 | minor, so the major number ends up in the top 16 bits.
    return (static_cast<uint64_t>(info->dwFileVersionMS) << 32) | info->dwFileVersionLS;
}

int GetFileMajorVersion(const std::string& FileName)
{
    return static_cast<int>(GetFileVersion(FileName) >> 48);
}

int GetPdfReaderVersion(const std::string& ReaderCommand)
{
    // The registered control classes decide first: AcroPDF.PDF.1 gives 7, PDF.PdfCtrl.1 gives 4,
    // and PDF.PdfCtrl.n for n from 2 to 10 gives n.
    if (KeyExists("AcroPDF.PDF.1"))
        return 7;
    if (KeyExists("PDF.PdfCtrl.1"))
        return 4;
    for (int n = 2; n <= 10; ++n)
        if (KeyExists("PDF.PdfCtrl." + std::to_string(n)))
            return n;
    int version = 0;
    try {
        std::string program = ReaderProgramPath(ReaderCommand);
        if (!program.empty())
            version = GetFileMajorVersion(program);
    } catch (const Exception&) {
        // No reader, or one whose file cannot be read: its version is unknown, and the request
        // goes on as for an old reader, so the host must not see this failure.
        version = 0;
        ClearHostErrorRecord();
    }
    // An unknown version counts as 4, which OpenPdfAtPage treats as an old reader.
    return version == 0 ? 4 : version;
}

void SendPdfReaderDde(const std::string& Command)
{
    DWORD instance = 0;
    // A failed initialisation, connection or string handle drops the request silently.
    if (DdeInitializeA(&instance, IgnoreDde, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return;
    HSZ service = DdeCreateStringHandleA(instance, "acroview", CP_WINANSI);
    HSZ topic = DdeCreateStringHandleA(instance, "control", CP_WINANSI);
    if (service && topic) {
        CONVCONTEXT context{};
        context.cb = sizeof context;
        context.iCodePage = CP_WINANSI;
        if (HCONV conv = DdeConnect(instance, service, topic, &context)) {
            std::string data = Command;
            // TIMEOUT_ASYNC keeps the call from waiting for the reader. The command is copied
            // because the API takes a non-const buffer.
            DdeClientTransaction(reinterpret_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()), conv, nullptr,
                                 CF_TEXT, XTYP_EXECUTE, TIMEOUT_ASYNC, nullptr);
            DdeDisconnect(conv);
        }
    }
    if (service)
        DdeFreeStringHandle(instance, service);
    if (topic)
        DdeFreeStringHandle(instance, topic);
    DdeUninitialize(instance);
}

bool OpenPdfAtPage(const std::string& FileName, int Page)
{
    std::string f = FileName;
    // The file is tried as given, then by its bare name in the help folder.
    if (!FileExists(f)) {
        f = GetExeHelpFolder() + ExtractFileName(FileName);
        if (!FileExists(f))
            return false;
    }
    // The path goes between double quotes: one that could close them is not started.
    if (!QuotablePath(f))
        return false;
    std::string reader;
    GetPdfReaderCommand(reader);
    reader = QuoteReaderProgram(reader);
    const std::string quoted = "\"" + f + "\"";
    // Readers at version 5 or below get no page argument. They open at the first page, and the
    // warning is shown only when another page was asked for.
    if (GetPdfReaderVersion(reader) <= 5) {
        if (Page != 1)
            ShowPdfReaderWarning();
        // With no registered reader, the quoted file alone becomes the command line.
        const std::string line = reader.empty() ? quoted : reader + " " + quoted;
        return RunCommandLine(line) > 31;
    }
    const std::string line = reader + " /a pagemode=bookmarks&page=" + std::to_string(Page) + " " + quoted;
    if (RunCommandLine(line) > 31) {
        // The page index of any page number the name can carry, the smallest too.
        char command[64];
        // DocGoTo takes a zero-based index, so Page 12 sends "[DocGoTo(NULL, 11)]".
        std::snprintf(command, sizeof command, "[DocGoTo(NULL, %lld)]", static_cast<long long>(Page) - 1);
        SendPdfReaderDde(command);
        return true;
    }
    return false;
}

bool IsPdfReaderWarningEnabled()
{
    HKEY key = nullptr;
    // A missing key or value leaves the warning on.
    if (RegOpenKeyExA(GetRtUtilRoots().UserRoot, FormsKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return true;
    DWORD type = 0, value = 1, size = sizeof value;
    bool enabled = true;
    if (RegQueryValueExA(key, WarningValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
            ERROR_SUCCESS &&
        size >= 1)
        enabled = type == REG_DWORD ? value != 0 : (value & 0xFF) != 0;
    RegCloseKey(key);
    return enabled;
}

void DisablePdfReaderWarning()
{
    HKEY key = nullptr;
    // Creates the key if it is missing. A failure to create it or to write the value is ignored.
    if (RegCreateKeyExA(GetRtUtilRoots().UserRoot, FormsKey().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    DWORD off = 0;
    RegSetValueExA(key, WarningValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof off);
    RegCloseKey(key);
}

void ShowPdfReaderWarning()
{
    // The form is created even when the warning is off. It is freed on both the normal and the
    // exceptional path, and an exception is rethrown after the free.
    TAcrobatReaderWarning* form = TAcrobatReaderWarning::CreateWarning(nullptr);
    try {
        if (IsPdfReaderWarningEnabled()) {
            form->ShowModal();
            // Ticking the box in the dialog turns the warning off for later calls.
            if (form->CheckBox1->Checked())
                DisablePdfReaderWarning();
        }
    } catch (...) {
        form->Free();
        throw;
    }
    form->Free();
}
