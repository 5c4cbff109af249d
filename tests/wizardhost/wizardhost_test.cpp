// Padwright.dll: its server factory in this program (which plays the host), and the "RunWizard"
// command end to end through host.exe, with the PCB editor stand-in holding the current document.
#include <gtest/gtest.h>

#include "HostClient.h"
#include "RT_ClientServerInterface.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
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

std::string Dump(const std::vector<std::string>& lines)
{
    std::ostringstream s;
    for (const auto& line : lines)
        s << "  " << line << "\n";
    return s.str();
}

long Find(const std::vector<std::string>& lines, const std::string& line)
{
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
}

long FindPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0)
            return static_cast<long>(i);
    return -1;
}

// ---- The factory, in this program ----------------------------------------------------------------

using TServerFactoryFn = HRESULT(__stdcall*)(IClient*, IServerModule**);

class Factory : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Library = LoadLibraryA((ExeFolder() + "Padwright.dll").c_str());
        if (Library)
            ServerFactoryFn = reinterpret_cast<TServerFactoryFn>(GetProcAddress(Library, "ServerFactory"));
    }
    void SetUp() override
    {
        ASSERT_NE(ServerFactoryFn, nullptr);
        HostJournal().Clear();
    }
    static HMODULE Library;
    static TServerFactoryFn ServerFactoryFn;
};
HMODULE Factory::Library = nullptr;
TServerFactoryFn Factory::ServerFactoryFn = nullptr;

TEST_F(Factory, AnswersTheModuleWithOneReferenceAndTheModuleGoesWithIt)
{
    IServerModule* server = reinterpret_cast<IServerModule*>(1);
    ASSERT_EQ(ServerFactoryFn(HostClientInterface(), &server), S_OK);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->AddRef(), 2u);
    EXPECT_EQ(server->Release(), 1u);

    TWideString name;
    EXPECT_EQ(server->GetModuleName(name.Out()), S_OK);
    EXPECT_EQ(name.Ansi(), "Padwright");
    IServerDocument* document = reinterpret_cast<IServerDocument*>(1);
    EXPECT_EQ(server->CreateDocument(0, 0, &document), S_OK);
    EXPECT_EQ(document, nullptr);
    int32_t count = -1;
    EXPECT_EQ(server->GetDocumentCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    ICommandLauncher* launcher = nullptr;
    ASSERT_EQ(server->GetCommandLauncher(&launcher), S_OK);
    ASSERT_NE(launcher, nullptr);
    int32_t i1 = 9, i2 = 9, i3 = 9;
    HostBoolean b1 = 9, b2 = 9;
    EXPECT_EQ(launcher->GetCommandState("RunWizard", 0, 0, &i1, &i2, &i3, &b1, &b2), S_OK);

    EXPECT_EQ(server->Release(), 0u);
}

TEST_F(Factory, WithoutAPlaceForTheServerItAnswersUnexpectedAndMakesNothing)
{
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(ServerFactoryFn(HostClientInterface(), nullptr), static_cast<HRESULT>(0x8000FFFF));
    // Making the module would have taken the host's window first.
    EXPECT_EQ(FindPrefix(HostJournal().Lines(), "IClient.GetApplicationHandle"), -1) << Dump(HostJournal().Lines());
    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    ASSERT_NE(info, nullptr);
    BSTR source = nullptr;
    info->GetSource(&source);
    EXPECT_EQ(BstrToAnsi(source), "Padwright.dll");
    SysFreeString(source);
    info->Release();
}

// ---- The command, through host.exe ---------------------------------------------------------------

struct Outcome {
    DWORD ExitCode = 0;
    std::string Output;
    std::vector<std::string> Journal;
};

class RunWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string id = std::to_string(GetCurrentProcessId());
        RegistryRoot = "Software\\PadwrightTests\\wizardhost-" + id;
        RegDeleteTreeA(HKEY_CURRENT_USER, RegistryRoot.c_str());
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER,
                                  (RegistryRoot + "\\Software\\Norvale2004\\Preference Location").c_str(), 0, nullptr,
                                  0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const char location[] = "Norvale2011";
        RegSetValueExA(key, "Application", 0, REG_SZ, reinterpret_cast<const BYTE*>(location), sizeof location);
        RegCloseKey(key);
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        Folder = std::string(temp) + "pw-wizardhost-" + id + "\\";
        CreateDirectoryA(Folder.c_str(), nullptr);
    }
    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, RegistryRoot.c_str());
        for (const char* file : {"scenario.ini", "journal.txt", "dump.json"})
            DeleteFileA((Folder + file).c_str());
        RemoveDirectoryA(Folder.c_str());
    }

    void SetTestMode()
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (RegistryRoot + "\\Software\\Norvale\\TestMode").c_str(), 0,
                                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // A scenario: the editor module (unless left out), a current document of the kind, the
    // plug-in and one launch of "RunWizard".
    std::string Scenario(const std::string& kind, bool editor = true, const std::string& extra = "",
                         const std::string& parameters = "")
    {
        return "[Host]\r\nJournal=journal.txt\r\nModules=Keelhaven.dll" + std::string(editor ? ",Tracewell.dll" : "") +
               "\r\nRegistryRoot=" + RegistryRoot + "\r\n[Document]\r\nKind=" + kind +
               "\r\n[Plugin]\r\nLibrary=Padwright.dll\r\n[Command]\r\nName=RunWizard\r\nParameters=" + parameters +
               "\r\nContext=7\r\n" + extra;
    }

    Outcome Run(const std::string& scenario)
    {
        std::ofstream(Folder + "scenario.ini", std::ios::binary) << scenario;
        DeleteFileA((Folder + "journal.txt").c_str());
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        CreatePipe(&readEnd, &writeEnd, &inherit, 0);
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        std::string command = "\"" + ExeFolder() + "host.exe\" \"" + Folder + "scenario.ini\"";
        PROCESS_INFORMATION process{};
        Outcome outcome;
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, ExeFolder().c_str(), &startup,
                            &process)) {
            ADD_FAILURE() << "cannot start host.exe: " << GetLastError();
            return outcome;
        }
        CloseHandle(writeEnd);
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
            outcome.Output.append(chunk, got);
        CloseHandle(readEnd);
        if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 99);
            ADD_FAILURE() << "host.exe did not end";
        }
        GetExitCodeProcess(process.hProcess, &outcome.ExitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        std::ifstream journal(Folder + "journal.txt", std::ios::binary);
        std::string line;
        while (std::getline(journal, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            outcome.Journal.push_back(line);
        }
        return outcome;
    }

    std::string RegistryRoot;
    std::string Folder;
};

TEST_F(RunWizard, WithAPcbLibraryCurrentTheCommandGoesOnToTheDialog)
{
    SetTestMode();
    Outcome o = Run(Scenario("library", true, "[Dump]\r\nJson=dump.json\r\n", "Anything=1|Ignored"));
    EXPECT_EQ(o.ExitCode, 0u) << Dump(o.Journal) << o.Output;
    EXPECT_EQ(o.Output, "");
    const auto& j = o.Journal;
    long document = FindPrefix(j, "Host.Document(\"library\", \"PcbLib1.PcbLib\") -> ");
    long created = Find(j, "ServerFactory() -> 0x00000000 server");
    long named = Find(j, "IServerModule.GetModuleName() -> \"Padwright\"");
    long launched = Find(j, "ICommandLauncher.LaunchCommand(\"RunWizard\", \"Anything=1|Ignored\", 0, 7) -> 0x00000000");
    long dumped = FindPrefix(j, "Host.WriteJson(");
    long released = Find(j, "IServerModule.Release() -> 0");
    for (long at : {document, created, named, launched, dumped, released})
        EXPECT_GE(at, 0) << Dump(j);
    EXPECT_LT(document, created);
    EXPECT_LT(created, launched);
    EXPECT_LT(launched, released);
    EXPECT_EQ(j[static_cast<size_t>(dumped)].substr(j[static_cast<size_t>(dumped)].size() - 5), " -> 0") << j[dumped];
    // Nothing asked the host's options while the library loaded: the digits are read on use.
    EXPECT_EQ(FindPrefix(j, "IClient.GetOptionsManager"), -1) << Dump(j);

    // The library is still the current one, untouched.
    std::ifstream in(Folder + "dump.json", std::ios::binary);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"name\": \"PcbLib1.PcbLib\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"components\": []"), std::string::npos) << json;
}

TEST_F(RunWizard, WithoutAPcbLibraryTestModePrintsTheErrorAndEndsWithExitCodeOne)
{
    SetTestMode();
    struct Case {
        const char* Kind;
        bool Editor;
    } cases[] = {{"board", true}, {"other", true}, {"none", true}, {"none", false}};
    for (const Case& c : cases) {
        Outcome o = Run(Scenario(c.Kind, c.Editor));
        EXPECT_EQ(o.ExitCode, 1u) << c.Kind << c.Editor << Dump(o.Journal);
        EXPECT_EQ(o.Output, "ShowDialogWithCaption withError Cannot find any PCB Library file.\r\n")
            << c.Kind << c.Editor;
        EXPECT_GE(Find(o.Journal, "ServerFactory() -> 0x00000000 server"), 0) << Dump(o.Journal);
        EXPECT_EQ(FindPrefix(o.Journal, "ICommandLauncher.LaunchCommand"), -1) << Dump(o.Journal);
    }
}

TEST_F(RunWizard, OutsideTestModeTheErrorIsABoxCaptionedError)
{
    Outcome o = Run(Scenario("board", true,
                             "[Robot]\r\nStep1=WaitWindow #32770|Error|20000\r\nStep2=ReadText\r\n"
                             "Step3=ExpectText Cannot find any PCB Library file.\r\nStep4=Click Button|OK\r\n"
                             "Step5=WaitGone 20000\r\n"));
    EXPECT_EQ(o.ExitCode, 0u) << Dump(o.Journal) << o.Output;
    EXPECT_GE(Find(o.Journal, "Robot.ReadText() -> \"Error\": \"Cannot find any PCB Library file.\""), 0)
        << Dump(o.Journal);
    EXPECT_GE(Find(o.Journal, "ICommandLauncher.LaunchCommand(\"RunWizard\", \"\", 0, 7) -> 0x00000000"), 0)
        << Dump(o.Journal);
}

}  // namespace
