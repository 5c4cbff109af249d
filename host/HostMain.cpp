// host.exe: the stand-in host application. It reads a scenario (an ini file), sets up what the
// host answers, loads the named plug-in from its System folder, creates the plug-in's server
// through ServerFactory and launches one command, while a robot may drive the windows that
// appear. Every call it receives goes to the journal.
//
//   host.exe <scenario.ini>
//
// Exit codes: 0 done; 1 the plug-in ended the process in test mode; 2 the scenario is unusable;
// 3 the plug-in could not be loaded or created; 4 the robot timed out; 5 a robot step failed, or
// a window appeared in a run whose scenario says it opens none ([Host] Windows=0);
// 6 the command answered a failure; 7 the run went through, but the host found faults at the
// end: the PCB editor recorded anomalies, references on the host's objects were left or
// released too often, or the machine's registry root changed.
#include "HostClient.h"
#include "HostNavigation.h"
#include "HostExports.h"
#include "HostJournal.h"
#include "HostRobot.h"

#include "RT_HostCall.h"
#include "TracewellControl.h"

#include <shlobj.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int ExitScenario = 2;
constexpr int ExitPlugin = 3;
constexpr int ExitCommandFailed = 6;
constexpr int ExitFaults = 7;

std::string g_scenario;

std::string IniString(const char* section, const char* key, const char* fallback = "")
{
    std::vector<char> buffer(32768);
    GetPrivateProfileStringA(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()),
                             g_scenario.c_str());
    return buffer.data();
}

// The key=value lines of a section, in file order.
std::vector<std::pair<std::string, std::string>> IniSection(const char* section)
{
    std::vector<char> buffer(65536);
    DWORD n = GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), g_scenario.c_str());
    std::vector<std::pair<std::string, std::string>> entries;
    for (const char* p = buffer.data(); p < buffer.data() + n && *p; p += std::strlen(p) + 1) {
        std::string line = p;
        size_t eq = line.find('=');
        if (eq != std::string::npos)
            entries.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return entries;
}

// A code that makes a call fail: a whole number (decimal, or hexadecimal after "0x") with the
// failure bit set.
bool FailingCode(const std::string& text, HRESULT& code)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end || errno == ERANGE)
        return false;
    code = static_cast<HRESULT>(value);
    return FAILED(code);
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FullPath(const std::string& path)
{
    char full[32768];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return n ? std::string(full, n) : path;
}

std::string ExeFolder()
{
    std::vector<char> buffer(32768);
    DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return FolderOf(std::string(buffer.data(), n));
}

void Journal(const std::string& line)
{
    HostJournal().Write(line);
}

// The COM error information the plug-in left for this thread, as a journal line.
// [Host] JournalTimes=1: marks for scripts/bench, "Host.Time(<event>) <microseconds>" on the
// performance counter, which every process of the machine shares.
bool g_journalTimes = false;
void JournalTime(const char* event)
{
    if (!g_journalTimes)
        return;
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    Journal(std::string("Host.Time(") + event + ") " +
            std::to_string(static_cast<long long>(static_cast<double>(now.QuadPart) * 1e6 /
                                                  static_cast<double>(frequency.QuadPart))));
}

void JournalErrorInfo()
{
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info) {
        Journal("ErrorInfo() -> none");
        return;
    }
    BSTR source = nullptr, description = nullptr;
    info->GetSource(&source);
    info->GetDescription(&description);
    Journal("ErrorInfo() -> " + JournalWide(source) + ", " + JournalWide(description));
    SysFreeString(source);
    SysFreeString(description);
    info->Release();
}

// A scenario path: relative to the scenario's folder unless it names a drive or a root.
std::string ScenarioPath(const std::string& path)
{
    if (path.empty() || path.find(':') != std::string::npos || path[0] == '\\' || path[0] == '/')
        return path;
    return FolderOf(g_scenario) + path;
}

// [Host] RegistryRoot: the process's user root becomes <root>\User and its machine root
// <root>\Machine, both under the user's own key, so a plug-in reads its preferences and the
// test-mode key from a private place. The machine root is opened for reading only, as a plug-in
// running for a user finds the machine's keys: a value set on it is refused. Wine does not check
// the access of keys opened below a read-only key, so the host also compares the machine tree at
// the end with what it was before the plug-in came.
std::string g_machineRoot;

bool UseRegistryRoot(const std::string& root)
{
    if (root.empty())
        return true;
    g_machineRoot = root + "\\Machine";
    HKEY user = nullptr, machine = nullptr;
    LONG r = RegCreateKeyExA(HKEY_CURRENT_USER, (root + "\\User").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &user, nullptr);
    if (r == ERROR_SUCCESS)
        r = RegCreateKeyExA(HKEY_CURRENT_USER, g_machineRoot.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &machine,
                            nullptr);
    if (r == ERROR_SUCCESS)
        r = RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine);
    if (r == ERROR_SUCCESS)
        r = RegOverridePredefKey(HKEY_CURRENT_USER, user);
    Journal("Host.RegistryRoot(" + JournalQuote(root) + ") -> " + std::to_string(r));
    if (user)
        RegCloseKey(user);
    if (machine)
        RegCloseKey(machine);
    return r == ERROR_SUCCESS;
}

// The machine tree below the root, as text: every key's path and its values.
void DescribeKey(HKEY key, const std::string& path, std::string& out)
{
    char name[16384];
    std::vector<BYTE> data(65536);
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name, type = 0, dataSize = static_cast<DWORD>(data.size());
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS)
            break;
        out += path + " " + std::string(name, nameSize) + " " + std::to_string(type) + " " +
               std::string(reinterpret_cast<char*>(data.data()), dataSize) + "\n";
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        std::string sub(name, nameSize);
        out += path + "\\" + sub + "\n";
        HKEY child = nullptr;
        if (RegOpenKeyExA(key, sub.c_str(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
            DescribeKey(child, path + "\\" + sub, out);
            RegCloseKey(child);
        }
    }
}

// Wine's shell notes every shell folder it resolves in the registry, below the machine root too
// (the profile list, "Shell Folders"): not the plug-in's doing, and a real host has resolved them
// long before a plug-in comes. They are resolved here before the machine tree is noted.
void ResolveShellFolders()
{
    char path[MAX_PATH];
    for (int csidl : {CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_COMMON_APPDATA, CSIDL_PERSONAL})
        SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE);
}

std::string MachineTree()
{
    if (g_machineRoot.empty())
        return std::string();
    std::string out;
    DescribeKey(HKEY_LOCAL_MACHINE, "", out);
    return out;
}

// The host's message loop while nothing else runs: the messages waiting are dispatched, then the
// server gets its idle call, as a host gives it whenever its queue runs empty.
void HostIdle(IServerModule* server)
{
    MSG msg;
    {
        // The plug-in's windows get their messages.
        THostCallScope call("Host.Messages");
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    HRESULT hr;
    {
        THostCallScope call("IServerModule.Idle");
        hr = server->Idle();
    }
    Journal("IServerModule.Idle() -> " + JournalHex(hr));
}

// The PCB editor module's control exports, when the scenario loaded it.
struct TEditorControl {
#define HOST_EDITOR_MEMBER(Result, Name, Params) Tracewell_##Name##_t Name = nullptr;
    TRACEWELL_CONTROL_FUNCTIONS(HOST_EDITOR_MEMBER)
#undef HOST_EDITOR_MEMBER
    bool Bind()
    {
        HMODULE module = GetModuleHandleA("Tracewell.dll");
        if (!module)
            return false;
#define HOST_EDITOR_BIND(Result, Name, Params) \
    Name = reinterpret_cast<Tracewell_##Name##_t>(GetProcAddress(module, "Tracewell_" #Name));
        TRACEWELL_CONTROL_FUNCTIONS(HOST_EDITOR_BIND)
#undef HOST_EDITOR_BIND
        CurrentEditorWindow = reinterpret_cast<PcbApi_GetCurrentEditorWindow_t>(
            GetProcAddress(module, "PcbApi_GetCurrentEditorWindow"));
        return NewDocument && SetDocumentOrigin && WriteJson && WriteLibrarySvgs && GetAnomalyCount && GetAnomaly &&
               SetCallLog && CurrentEditorWindow;
    }
    PcbApi_GetCurrentEditorWindow_t CurrentEditorWindow = nullptr;
};

// [Document]: the current document of the PCB editor when the command starts.
//   Kind=none|other|board|library, Name=..., XOrigin=..., YOrigin=..., EditorWindow=...
bool SetUpDocument(TEditorControl& editor, bool haveEditor)
{
    std::string kind = IniString("Document", "Kind", "none");
    if (_stricmp(kind.c_str(), "none") == 0)
        return true;
    uint8_t code = _stricmp(kind.c_str(), "other") == 0     ? Tracewell::DocOther
                   : _stricmp(kind.c_str(), "board") == 0   ? Tracewell::DocBoard
                   : _stricmp(kind.c_str(), "library") == 0 ? Tracewell::DocLibrary
                                                            : Tracewell::DocNone;
    if (code == Tracewell::DocNone || !haveEditor) {
        Journal("Host.Document(" + JournalQuote(kind) + ") -> " + (haveEditor ? "unknown kind" : "no PCB editor"));
        return false;
    }
    const char* fallback = code == Tracewell::DocLibrary ? "PcbLib1.PcbLib"
                           : code == Tracewell::DocBoard ? "PCB1.PcbDoc"
                                                         : "Sheet1.SchDoc";
    std::string name = IniString("Document", "Name", fallback);
    uint32_t window = static_cast<uint32_t>(std::strtoul(IniString("Document", "EditorWindow", "0").c_str(), nullptr, 0));
    PcbHandle handle = editor.NewDocument(code, name.c_str(), window);
    if (handle && code != Tracewell::DocOther) {
        int32_t x = static_cast<int32_t>(std::strtol(IniString("Document", "XOrigin", "0").c_str(), nullptr, 0));
        int32_t y = static_cast<int32_t>(std::strtol(IniString("Document", "YOrigin", "0").c_str(), nullptr, 0));
        editor.SetDocumentOrigin(handle, x, y);
    }
    Journal("Host.Document(" + JournalQuote(kind) + ", " + JournalQuote(name) + ") -> " + std::to_string(handle));
    return handle != 0;
}

// [Dump]: Json=<file>, SvgPrefix=<path prefix>: the current library, written at the end.
void WriteDumps(TEditorControl& editor, bool haveEditor)
{
    std::string json = IniString("Dump", "Json");
    std::string svg = IniString("Dump", "SvgPrefix");
    if (!haveEditor) {
        if (!json.empty() || !svg.empty())
            Journal("Host.Dump() -> no PCB editor");
        return;
    }
    if (!json.empty()) {
        std::string path = ScenarioPath(json);
        Journal("Host.WriteJson(" + JournalQuote(path) + ") -> " + std::to_string(editor.WriteJson(path.c_str())));
    }
    if (!svg.empty()) {
        std::string prefix = ScenarioPath(svg);
        Journal("Host.WriteSvgs(" + JournalQuote(prefix) + ") -> " +
                std::to_string(editor.WriteLibrarySvgs(prefix.c_str())));
    }
}

// [Navigation]: the host's address resolver and server modules of its own (HostNavigation.h).
//   AddressResolver=1             IClient.GetAddressResolver hands out the resolver
//   Address.<name>=<address>      what a name resolves to (others resolve to themselves)
//   Server<i>=Key,Name,Opener,Handles            a module (Opener 1: it answers INameOpener)
//   Server<i>.Document<j>=File,Identity,Opener,Handles   Identity empty: the document has none
//   Server<i>.Document<j>.View<k>=Name,Parameters,Activation
//   CurrentView=<i>,<j>,<k>       (from 1) the client's current view
// Each module's name is registered with the workspace under its key.
std::vector<std::string> SplitCommas(const std::string& Text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = Text.find(',', start);
        parts.push_back(Text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

void ReadNavigation(TRegisterServerKey RegisterServerKey)
{
    THostNavigationSettings& nav = HostNavigation();
    HostSettings().AddressResolver = IniString("Navigation", "AddressResolver", "0") == "1";
    auto field = [](const std::vector<std::string>& parts, size_t i) { return i < parts.size() ? parts[i] : ""; };
    for (int i = 1;; ++i) {
        std::string server = "Server" + std::to_string(i);
        std::vector<std::string> s = SplitCommas(IniString("Navigation", server.c_str()));
        if (field(s, 0).empty())
            break;
        THostServerInfo info;
        info.Key = field(s, 0);
        info.Name = field(s, 1);
        info.NameOpener = field(s, 2) == "1";
        info.Handles = field(s, 3) != "0";
        for (int j = 1;; ++j) {
            std::string document = server + ".Document" + std::to_string(j);
            std::vector<std::string> d = SplitCommas(IniString("Navigation", document.c_str()));
            if (field(d, 0).empty())
                break;
            THostDocumentInfo di;
            di.FileName = field(d, 0);
            di.HasIdentity = !field(d, 1).empty();
            di.Identity = field(d, 1);
            di.NameOpener = field(d, 2) == "1";
            di.Handles = field(d, 3) != "0";
            for (int k = 1;; ++k) {
                std::vector<std::string> v =
                    SplitCommas(IniString("Navigation", (document + ".View" + std::to_string(k)).c_str()));
                if (field(v, 0).empty())
                    break;
                di.Views.push_back({field(v, 0), field(v, 1), field(v, 2) == "1"});
            }
            info.Documents.push_back(di);
        }
        if (RegisterServerKey && !info.Name.empty())
            RegisterServerKey(info.Name.c_str(), info.Key.c_str());
        nav.Servers.push_back(info);
    }
    for (const auto& [key, value] : IniSection("Navigation"))
        if (key.rfind("Address.", 0) == 0)
            nav.Addresses[key.substr(8)] = value;
    std::vector<std::string> current = SplitCommas(IniString("Navigation", "CurrentView"));
    if (current.size() == 3) {
        nav.CurrentServer = std::atoi(current[0].c_str()) - 1;
        nav.CurrentDocument = std::atoi(current[1].c_str()) - 1;
        nav.CurrentView = std::atoi(current[2].c_str()) - 1;
    }
    ApplyHostNavigation();
}


int Run(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: host.exe <scenario.ini>\n");
        return ExitScenario;
    }
    g_scenario = FullPath(argv[1]);
    if (GetFileAttributesA(g_scenario.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "host.exe: no scenario %s\n", g_scenario.c_str());
        return ExitScenario;
    }
    std::string journal = IniString("Host", "Journal");
    if (!journal.empty()) {
        if (journal.find(':') == std::string::npos && journal[0] != '\\' && journal[0] != '/')
            journal = FolderOf(g_scenario) + journal;
        if (!HostJournal().OpenFile(journal)) {
            std::fprintf(stderr, "host.exe: cannot write the journal %s\n", journal.c_str());
            return ExitScenario;
        }
    }
    Journal("Host.Scenario(" + JournalQuote(g_scenario) + ") -> 0");
    g_journalTimes = IniString("Host", "JournalTimes", "0") == "1";

    THostSettings& settings = HostSettings();
    settings.HasCurrentView = IniString("Host", "CurrentView", "0") == "1";
    settings.NoClient = IniString("Host", "Client", "1") == "0";
    settings.ProcessAnswer = static_cast<HRESULT>(std::strtoul(IniString("Host", "ProcessAnswer", "0").c_str(), nullptr, 0));
    settings.OptionsAnswer = static_cast<HRESULT>(std::strtoul(IniString("Host", "OptionsAnswer", "0").c_str(), nullptr, 0));
    for (const auto& [key, value] : IniSection("Preferences"))
        settings.Preferences[key] = value == "1" || _stricmp(value.c_str(), "true") == 0;
    for (const auto& [key, value] : IniSection("Options"))
        settings.Options[key] = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 0));
    // [Translations]: "Context|Key=Text" in the ANSI code page; [Host] TranslationManager=0 hands
    // out none, TranslationState is the manager's GetState value.
    settings.TranslationManager = IniString("Host", "TranslationManager", "1") != "0";
    settings.TranslationState = static_cast<int32_t>(std::strtol(IniString("Host", "TranslationState", "0").c_str(), nullptr, 0));
    for (const auto& [key, value] : IniSection("Translations"))
        settings.Translations[AnsiToWide(key)] = AnsiToWide(value);
    // [Failures]: "<call>=<HRESULT>" makes a host call fail with that code, by its journal name
    // ("ITranslationManager.SetContext(\"\")=0x80004005": the context's calls only). An entry
    // that would make nothing fail (a misspelt call, a success code, no number) is refused: it
    // would turn a failure's test into a run that passes.
    for (const auto& [key, value] : IniSection("Failures")) {
        HRESULT code = S_OK;
        const char* wrong = !HostCallCanFail(key)       ? "no call has this name"
                            : !FailingCode(value, code) ? "not a failing code"
                                                        : nullptr;
        if (wrong) {
            Journal("Host.Failures(" + JournalQuote(key + "=" + value) + ") -> " + wrong);
            return ExitScenario;
        }
        settings.FailingCalls[key] = code;
    }

    if (!UseRegistryRoot(IniString("Host", "RegistryRoot")))
        return ExitScenario;

    HostApplicationWindow();
    HostMainWindow();
    // [Host] Windows=0: the scenario opens no window, so one that appears at any point ends the
    // run at once (nobody would close it). The host's own window, shown already, is not counted.
    THostNoWindowWatch noWindow;
    if (IniString("Host", "Windows", "1") == "0")
        noWindow.Start();

    // The host's own modules, from its folder: the workspace module, the PCB editor.
    TRegisterServerKey registerServerKey = nullptr;
    std::string modules = IniString("Host", "Modules");
    for (size_t start = 0; start < modules.size();) {
        size_t comma = modules.find(',', start);
        std::string name = modules.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? modules.size() : comma + 1;
        if (name.empty())
            continue;
        HMODULE module = LoadLibraryA((ExeFolder() + name).c_str());
        Journal("Host.LoadModule(" + JournalQuote(name) + ") -> " + (module ? "loaded" : "missing"));
        if (!module)
            return ExitPlugin;
        if (auto handler = reinterpret_cast<THostApi_HandleProcess>(GetProcAddress(module, HostProcessHandlerExport))) {
            AddHostProcessForwarder([handler](const char* n, char* p, int32_t s, int32_t c, bool& handled) {
                HostBoolean done = HostFalse;
                HRESULT hr = handler(n, p, s, c, &done);
                handled = done != 0;
                return hr;
            });
        }
        if (auto f = reinterpret_cast<TRegisterServerKey>(GetProcAddress(module, "RegisterServerKey")))
            registerServerKey = f;
    }

    ReadNavigation(registerServerKey);

    TEditorControl editor;
    bool haveEditor = editor.Bind();
    if (!SetUpDocument(editor, haveEditor))
        return ExitScenario;
    // [Editor] CallLog=1: the editor keeps a line for every call (tests that read the call log).
    if (haveEditor)
        editor.SetCallLog(IniString("Editor", "CallLog", "0") == "1" ? 1 : 0);
    ResolveShellFolders();
    const std::string machineBefore = MachineTree();

    std::string library = IniString("Plugin", "Library");
    if (library.empty()) {
        Journal("Host.Plugin() -> none");
        WriteDumps(editor, haveEditor);
        return 0;
    }
    // [Wizards] Folder: the plug-in runs from a folder of its own (relative to the scenario) with
    // the wizard files the scenario names beside it: File<i>=<name there><<file of the host's
    // folder>, Script<i>=<the double's script, steps separated by ";"> (host/README.md).
    std::string pluginFolder = ExeFolder() + "System\\";
    std::string wizardFolder = IniString("Wizards", "Folder");
    if (!wizardFolder.empty()) {
        pluginFolder = FolderOf(g_scenario) + wizardFolder + "\\";
        CreateDirectoryA(pluginFolder.c_str(), nullptr);
        if (!CopyFileA((pluginFolder.substr(0, 0) + ExeFolder() + "System\\" + library).c_str(),
                       (pluginFolder + library).c_str(), FALSE)) {
            Journal("Host.CopyPlugin(" + JournalQuote(pluginFolder) + ") -> failed");
            return ExitScenario;
        }
        for (int i = 1;; ++i) {
            std::string file = IniString("Wizards", ("File" + std::to_string(i)).c_str());
            if (file.empty())
                break;
            size_t lt = file.find('<');
            std::string name = file.substr(0, lt);
            std::string source = lt == std::string::npos ? name : file.substr(lt + 1);
            if (!CopyFileA((ExeFolder() + source).c_str(), (pluginFolder + name).c_str(), FALSE)) {
                // A file that is no library at all: its text is the source.
                HANDLE h = CreateFileA((pluginFolder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
                if (h == INVALID_HANDLE_VALUE)
                    return ExitScenario;
                DWORD written = 0;
                WriteFile(h, source.data(), static_cast<DWORD>(source.size()), &written, nullptr);
                CloseHandle(h);
            }
            std::string script = IniString("Wizards", ("Script" + std::to_string(i)).c_str());
            std::string scriptPath = pluginFolder + name + ".script";
            DeleteFileA(scriptPath.c_str());
            if (!script.empty()) {
                for (char& c : script)
                    if (c == ';')
                        c = '\n';
                if (FILE* f = std::fopen(scriptPath.c_str(), "w")) {
                    std::fputs(script.c_str(), f);
                    std::fclose(f);
                }
            }
        }
    }
    JournalTime("LoadPlugin");
    HMODULE plugin;
    {
        // The plug-in's start runs here, in its entry point.
        THostCallScope call("Host.LoadPlugin");
        plugin = LoadLibraryA((pluginFolder + library).c_str());
    }
    Journal("Host.LoadPlugin(" + JournalQuote(library) + ") -> " + (plugin ? "loaded" : "missing " + std::to_string(GetLastError())));
    if (!plugin)
        return ExitPlugin;
    auto factory = reinterpret_cast<TServerFactory>(GetProcAddress(plugin, "ServerFactory"));
    if (!factory) {
        Journal("Host.ServerFactory() -> missing");
        return ExitPlugin;
    }
    IServerModule* server = nullptr;
    HRESULT hr;
    {
        THostCallScope call("ServerFactory");
        hr = factory(settings.NoClient ? nullptr : HostClientInterface(), &server);
    }
    Journal("ServerFactory() -> " + JournalHex(hr) + (server ? " server" : " none"));
    JournalTime("ServerFactoryDone");
    if (FAILED(hr) || !server) {
        JournalErrorInfo();
        return ExitPlugin;
    }
    TWideString moduleName;
    {
        THostCallScope call("IServerModule.GetModuleName");
        server->GetModuleName(moduleName.Out());
    }
    std::string key = moduleName.Ansi();
    RegisterHostServerModule(key, server);
    if (registerServerKey)
        registerServerKey(key.c_str(), key.c_str());
    Journal("IServerModule.GetModuleName() -> " + JournalQuote(key));

    std::vector<std::string> steps;
    for (const auto& [k, v] : IniSection("Robot"))
        steps.push_back(v);
    THostRobot robot(steps, FolderOf(g_scenario));
    if (!steps.empty())
        robot.Start();

    int exitCode = 0;
    std::string command = IniString("Command", "Name");
    if (!command.empty()) {
        std::string parameters = IniString("Command", "Parameters");
        // A host launches a command from its current editor: the context is that editor's window
        // (0 when no PCB document is current). A scenario may give another.
        uint32_t window = haveEditor ? editor.CurrentEditorWindow() : 0;
        std::string contextText = IniString("Command", "Context", "");
        int32_t context = contextText.empty() ? static_cast<int32_t>(window)
                                              : static_cast<int32_t>(std::strtol(contextText.c_str(), nullptr, 0));
        ICommandLauncher* launcher = nullptr;
        {
            THostCallScope call("IServerModule.GetCommandLauncher");
            server->GetCommandLauncher(&launcher);
        }
        if (!launcher) {
            Journal("IServerModule.GetCommandLauncher() -> none");
            return ExitPlugin;
        }
        HostIdle(server);
        // A host asks a command's state (to show it enabled or checked) before it offers the launch.
        int32_t i1 = 0, i2 = 0, i3 = 0;
        HostBoolean b1 = 0, b2 = 0;
        {
            THostCallScope call("ICommandLauncher.GetCommandState");
            hr = launcher->GetCommandState(command.c_str(), 0, 0, &i1, &i2, &i3, &b1, &b2);
        }
        Journal("ICommandLauncher.GetCommandState(" + JournalQuote(command) + ", 0, 0) -> " + JournalHex(hr) + " " +
                std::to_string(i1) + " " + std::to_string(i2) + " " + std::to_string(i3) + " " + std::to_string(b1) +
                " " + std::to_string(b2));
        SetErrorInfo(0, nullptr);
        JournalTime("LaunchCommand");
        {
            THostCallScope call("ICommandLauncher.LaunchCommand");
            hr = launcher->LaunchCommand(command.c_str(), parameters.c_str(), 0, context);
        }
        Journal("ICommandLauncher.LaunchCommand(" + JournalQuote(command) + ", " + JournalQuote(parameters) + ", 0, " +
                std::to_string(context) + ") -> " + JournalHex(hr));
        if (FAILED(hr)) {
            JournalErrorInfo();
            exitCode = ExitCommandFailed;
        }
    }

    // The robot may still have steps after the command returned; its own time-outs end it.
    robot.Finish(INFINITE);
    HostIdle(server);
    WriteDumps(editor, haveEditor);

    UnregisterHostServerModule(key);
    if (registerServerKey)
        registerServerKey(key.c_str(), "");
    ULONG left;
    {
        THostCallScope call("IServerModule.Release");
        left = server->Release();
    }
    Journal("IServerModule.Release() -> " + std::to_string(left));
    {
        // The plug-in's end runs here, in its entry point.
        THostCallScope call("Host.FreePlugin");
        FreeLibrary(plugin);
    }

    // What a strict host finds wrong once the plug-in is gone: each fault is a journal line and
    // the run ends with ExitFaults (unless it already failed otherwise).
    bool faults = false;
    if (haveEditor) {
        for (int32_t i = 0, n = editor.GetAnomalyCount(); i < n; ++i) {
            char text[1024];
            editor.GetAnomaly(i, text, sizeof text);
            Journal("Editor.Anomaly(" + JournalQuote(text) + ")");
            faults = true;
        }
    }
    for (const std::string& fault : HostServiceReferenceFaults()) {
        Journal("Host.References(" + JournalQuote(fault) + ")");
        faults = true;
    }
    if (MachineTree() != machineBefore) {
        Journal("Host.MachineRegistry() -> changed");
        faults = true;
    }
    if (faults && exitCode == 0)
        exitCode = ExitFaults;
    Journal("Host.Exit() -> " + std::to_string(exitCode));
    return exitCode;
}

}  // namespace


int main(int argc, char** argv)
{
    try {
        OleInitialize(nullptr);
        return Run(argc, argv);
    } catch (const std::exception& e) {
        Journal(std::string("Host.Exception(") + JournalQuote(e.what()) + ") -> " + std::to_string(ExitPlugin));
        return ExitPlugin;
    } catch (...) {
        return ExitPlugin;
    }
}
