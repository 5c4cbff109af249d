// Padwright.dll: its server factory in this program (which plays the host), and the "RunWizard"
// command end to end through host.exe, with the PCB editor stand-in holding the current document.
#include <gtest/gtest.h>

#include "HostClient.h"
#include "HostRun.h"
#include "RT_ClientServerInterface.h"
#include "TestSupport.h"

#include <windows.h>

#include <string>

namespace {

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
    EXPECT_EQ(FindPrefix(HostJournal().Lines(), "IClient.GetApplicationHandle"), -1)
        << ShowLines(HostJournal().Lines());
    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    ASSERT_NE(info, nullptr);
    BSTR source = nullptr;
    info->GetSource(&source);
    EXPECT_EQ(BstrToAnsi(source), "Padwright.dll");
    SysFreeString(source);
    info->Release();
}

TEST_F(Factory, RunProcessHandsRequestsToTheHostWithTheLowSixteenBitsOfTheSize)
{
    using TRunProcessFn = HRESULT(__stdcall*)(const char*, char*, uint32_t, uint32_t);
    auto runProcess = reinterpret_cast<TRunProcessFn>(GetProcAddress(Library, "RunProcess"));
    ASSERT_NE(runProcess, nullptr);
    char parameters[0x1000] = "FootPrint=X";

    // No process name: nothing reaches the host.
    EXPECT_EQ(runProcess(nullptr, parameters, 4096, 0), S_OK);
    EXPECT_EQ(FindPrefix(HostJournal().Lines(), "IProcessLauncher.RunProcess"), -1) << ShowLines(HostJournal().Lines());

    // 0x11000 reaches the host as 0x1000; the fourth value is not passed on (no command ran yet,
    // so the context is 0).
    EXPECT_EQ(runProcess("PCB:CreateComponent", parameters, 0x11000, 1234), S_OK);
    EXPECT_NE(FindLine(HostJournal().Lines(),
                       "IProcessLauncher.RunProcess(\"PCB:CreateComponent\", \"FootPrint=X\", 4096, 0) -> 0x00000000"),
              -1)
        << ShowLines(HostJournal().Lines());
}

// ---- The command, through host.exe ---------------------------------------------------------------

class RunWizard : public HostRunTest {
protected:
    RunWizard() : HostRunTest("wizardhost") {}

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
};

TEST_F(RunWizard, WithAPcbLibraryCurrentTheCommandGoesOnToTheDialog)
{
    SetTestMode();
    HostOutcome o = Run(Scenario("library", true, "[Dump]\r\nJson=dump.json\r\n", "Anything=1|Ignored"));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_EQ(o.Output, "");
    const auto& j = o.Journal;
    long document = FindPrefix(j, "Host.Document(\"library\", \"PcbLib1.PcbLib\") -> ");
    long created = FindLine(j, "ServerFactory() -> 0x00000000 server");
    long named = FindLine(j, "IServerModule.GetModuleName() -> \"Padwright\"");
    long launched =
        FindLine(j, "ICommandLauncher.LaunchCommand(\"RunWizard\", \"Anything=1|Ignored\", 0, 7) -> 0x00000000");
    long dumped = FindPrefix(j, "Host.WriteJson(");
    long released = FindLine(j, "IServerModule.Release() -> 0");
    for (long at : {document, created, named, launched, dumped, released})
        EXPECT_GE(at, 0) << ShowLines(j);
    EXPECT_LT(document, created);
    EXPECT_LT(created, launched);
    EXPECT_LT(launched, released);
    EXPECT_EQ(j[static_cast<size_t>(dumped)].substr(j[static_cast<size_t>(dumped)].size() - 5), " -> 0") << j[dumped];
    // Nothing asked the host's options while the library loaded: the digits are read on use.
    EXPECT_EQ(FindPrefix(j, "IClient.GetOptionsManager"), -1) << ShowLines(j);

    // The library is still the current one, untouched.
    std::string json = FileText(Folder + "dump.json");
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
        HostOutcome o = Run(Scenario(c.Kind, c.Editor));
        EXPECT_EQ(o.ExitCode, 1u) << c.Kind << c.Editor << ShowLines(o.Journal);
        EXPECT_EQ(o.Output, "ShowDialogWithCaption withError Cannot find any PCB Library file.\r\n")
            << c.Kind << c.Editor;
        EXPECT_GE(FindLine(o.Journal, "ServerFactory() -> 0x00000000 server"), 0) << ShowLines(o.Journal);
        EXPECT_EQ(FindPrefix(o.Journal, "ICommandLauncher.LaunchCommand"), -1) << ShowLines(o.Journal);
    }
}

TEST_F(RunWizard, OutsideTestModeTheErrorIsABoxCaptionedError)
{
    HostOutcome o = Run(Scenario("board", true,
                                 "[Robot]\r\nStep1=WaitWindow TMessageForm|Error|20000\r\nStep2=ReadText\r\n"
                                 "Step3=ExpectText Cannot find any PCB Library file.\r\nStep4=Click TButton|OK\r\n"
                                 "Step5=WaitGone 20000\r\n"));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_GE(FindLine(o.Journal, "Robot.ReadText() -> \"Error\": \"Cannot find any PCB Library file.\""), 0)
        << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal, "ICommandLauncher.LaunchCommand(\"RunWizard\", \"\", 0, 7) -> 0x00000000"), 0)
        << ShowLines(o.Journal);
}

}  // namespace
