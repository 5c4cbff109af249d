// host.exe end to end: scenarios that load the probe plug-in from the System folder, launch one of
// its commands, and drive the windows it shows. Each runs in a child process; the journal file,
// the standard output and the exit code are what the host saw.
#include <gtest/gtest.h>

#include "HostRun.h"
#include "TestSupport.h"

#include <windows.h>

#include <string>

namespace {

class HostProgram : public HostRunTest {
protected:
    HostProgram() : HostRunTest("host") {}

    std::string Scenario(const std::string& command, const std::string& parameters, const std::string& extra = "")
    {
        return "[Host]\r\nJournal=journal.txt\r\n[Preferences]\r\nGetUseLocalizedDialogs=1\r\n"
               "[Plugin]\r\nLibrary=HostProbe.dll\r\n[Command]\r\nName=" +
               command + "\r\nParameters=" + parameters + "\r\nContext=7\r\n" + extra;
    }
};

TEST_F(HostProgram, APlugInBindsTheHostReadsAPreferenceAndRunsAProcessRequest)
{
    HostOutcome o = Run(Scenario("Probe", "Process=PCB:CreateComponent|FootPrint=SOIC-8|RegistryRoot=" + RegistryRoot));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    const auto& j = o.Journal;
    long bound = FindLine(j, "ClientAPI_GetClientInterface() -> client");
    long created = FindLine(j, "ServerFactory() -> 0x00000000 server");
    long window = FindLine(j, "IClient.GetApplicationHandle() -> 0x00000000");
    long preference = FindLine(j, "ClientAPI_GetUseLocalizedDialogs() -> 1");
    long request =
        FindLine(j,
                 "IProcessLauncher.RunProcess(\"PCB:CreateComponent\", "
                 "\"FootPrint=SOIC-8|Location=\\\\Norvale2011|LocalizedDialogs=True\", 4096, 7) -> 0x00000000");
    long cleared = FindLine(j, "IHostUserInterface.SetStatusText(3, \"\") -> 0x00000000");
    long launched = FindLine(j,
                             "ICommandLauncher.LaunchCommand(\"Probe\", \"Process=PCB:CreateComponent|FootPrint=SOIC-8|"
                             "RegistryRoot=" +
                                 std::string("Software\\\\PadwrightTests\\\\host-") +
                                 std::to_string(GetCurrentProcessId()) + "\", 0, 7) -> 0x00000000");
    long released = FindLine(j, "IServerModule.Release() -> 0");
    for (long at : {bound, created, window, preference, request, cleared, launched, released})
        EXPECT_GE(at, 0) << ShowLines(j);
    // The module takes the host's window while it is made, inside ServerFactory.
    EXPECT_LT(bound, window);
    EXPECT_LT(window, created);
    EXPECT_LT(created, preference);
    EXPECT_LT(preference, request);
    EXPECT_LT(request, cleared);
    EXPECT_LT(cleared, launched);
    EXPECT_LT(launched, released);
}

TEST_F(HostProgram, TheEditorModuleActsOnTheRequestsOfItsServerAndTheLibraryIsDumped)
{
    HostOutcome o =
        Run("[Host]\r\nJournal=journal.txt\r\nModules=Keelhaven.dll,Tracewell.dll\r\n"
            "[Document]\r\nKind=library\r\nName=Parts.PcbLib\r\nXOrigin=100\r\nYOrigin=-200\r\n"
            "[Plugin]\r\nLibrary=HostProbe.dll\r\n[Command]\r\nName=Probe\r\n"
            "Parameters=Process=PCB:CreateComponent|FootPrint=SOIC-8|RegistryRoot=" +
            RegistryRoot + "\r\n[Dump]\r\nJson=dump.json\r\n");
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_GE(FindLine(o.Journal, "Host.Document(\"library\", \"Parts.PcbLib\") -> 1"), 0) << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal,
                       "IProcessLauncher.RunProcess(\"PCB:CreateComponent\", "
                       "\"FootPrint=SOIC-8|Location=\\\\Norvale2011|LocalizedDialogs=False\", 4096, 65537) -> "
                       "0x00000000 forwarded"),
              0)
        << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal, "Host.WriteJson(\"" + Escaped(Folder) + "dump.json\") -> 0"), 0)
        << ShowLines(o.Journal);
    std::string json = FileText(Folder + "dump.json");
    EXPECT_NE(json.find("\"name\": \"Parts.PcbLib\",\n    \"xOrigin\": 100,\n    \"yOrigin\": -200"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"name\": \"SOIC-8\""), std::string::npos) << json;
    DeleteFileA((Folder + "dump.json").c_str());

    // A document needs the editor module.
    o = Run("[Host]\r\nJournal=journal.txt\r\n[Document]\r\nKind=board\r\n[Plugin]\r\nLibrary=HostProbe.dll\r\n");
    EXPECT_EQ(o.ExitCode, 2u) << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal, "Host.Document(\"board\") -> no PCB editor"), 0) << ShowLines(o.Journal);
}

// A host launches a command from its editor: without a Context in the scenario, the launch gets
// the current editor's window (0x10000 + the document's handle 1 in the stand-in editor). Before
// the launch the host runs its idle loop and asks the command's state; after it, idles again.
TEST_F(HostProgram, TheHostIdlesAsksTheStateAndLaunchesWithItsEditorWindow)
{
    HostOutcome o = Run("[Host]\r\nJournal=journal.txt\r\nModules=Keelhaven.dll,Tracewell.dll\r\n"
                        "[Document]\r\nKind=library\r\n[Plugin]\r\nLibrary=HostProbe.dll\r\n"
                        "[Command]\r\nName=Probe\r\nParameters=Process=PCB:CreateComponent|FootPrint=X\r\n");
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal);
    const auto& j = o.Journal;
    long idle = FindLine(j, "IServerModule.Idle() -> 0x00000000");
    long state = FindLine(j, "ICommandLauncher.GetCommandState(\"Probe\", 0, 0) -> 0x00000000 -1 0 -1 0 0");
    long launched =
        FindPrefix(j, "ICommandLauncher.LaunchCommand(\"Probe\", \"Process=PCB:CreateComponent|FootPrint=X\", 0, 65537)");
    long released = FindLine(j, "IServerModule.Release() -> 0");
    for (long at : {idle, state, launched, released})
        ASSERT_GE(at, 0) << ShowLines(j);
    EXPECT_LT(idle, state);
    EXPECT_LT(state, launched);
    long idleAfter = -1;
    for (long i = launched + 1; i < released; ++i)
        if (j[static_cast<size_t>(i)] == "IServerModule.Idle() -> 0x00000000")
            idleAfter = i;
    EXPECT_GT(idleAfter, launched) << ShowLines(j);
    EXPECT_EQ(FindPrefix(j, "Editor.Anomaly"), -1) << ShowLines(j);
}

// What a strict host finds wrong ends the run with exit code 7 and a journal line saying what: a
// request the editor refuses or that does not come from its editor window, a reference left or
// given back twice, a write below the machine's registry root.
TEST_F(HostProgram, FaultsTheHostFindsEndTheRunWithExitCodeSeven)
{
    const std::string editor = "[Host]\r\nJournal=journal.txt\r\nModules=Keelhaven.dll,Tracewell.dll\r\n"
                               "RegistryRoot=" + RegistryRoot + "\r\n[Document]\r\nKind=library\r\n"
                               "[Plugin]\r\nLibrary=HostProbe.dll\r\n[Command]\r\n";
    // A request the editor refuses also fails the command (exit code 6 wins); the anomaly is
    // reported all the same.
    struct Case {
        std::string Command;
        DWORD Exit;
        std::string Says;
    } cases[] = {
        {"Name=Probe\r\nParameters=Process=PCB:Zoom|FootPrint=X\r\n", 6,
         "Editor.Anomaly(\"RunProcess PCB:Zoom: no Action\")"},
        {"Name=Probe\r\nParameters=Process=PCB:Unknown|FootPrint=X\r\n", 6,
         "Editor.Anomaly(\"RunProcess PCB:Unknown: not a process of the PCB editor\")"},
        {"Name=Probe\r\nParameters=Process=PCB:CreateComponent|FootPrint=X\r\nContext=7\r\n", 7,
         "Editor.Anomaly(\"RunProcess PCB:CreateComponent: context 7 is no editor window of this editor\")"},
        {"Name=References\r\nParameters=Releases=0\r\n", 7, "Host.References(\"IClient: 1 reference(s) left\")"},
        {"Name=References\r\nParameters=Releases=2\r\n", 7,
         "Host.References(\"IClient: released 1 time(s) more than referenced\")"},
        {"Name=WriteMachine\r\n", 7, "Host.MachineRegistry() -> changed"},
    };
    for (const Case& c : cases) {
        HostOutcome o = Run(editor + c.Command);
        EXPECT_EQ(o.ExitCode, c.Exit) << c.Command << ShowLines(o.Journal);
        EXPECT_GE(FindLine(o.Journal, c.Says), 0) << c.Command << ShowLines(o.Journal);
    }
}

// The machine's root is opened for reading: a value set on it is refused (ERROR_ACCESS_DENIED).
TEST_F(HostProgram, TheMachineRootRefusesAValueAndKeepsTheUsersApart)
{
    HostOutcome o = Run("[Host]\r\nJournal=journal.txt\r\nRegistryRoot=" + RegistryRoot +
                        "\r\n[Plugin]\r\nLibrary=HostProbe.dll\r\n[Command]\r\nName=WriteMachine\r\n");
    EXPECT_GE(FindPrefix(o.Journal, "IProcessLauncher.RunProcess(\"Probe:Registry\", \"SetValue=5|"), 0)
        << ShowLines(o.Journal);
    // The preferences location written to the user's root is not seen in the machine's.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (RegistryRoot + "\\Machine\\Software\\Norvale2004").c_str(), 0,
                            KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

// The host owns a request's buffer up to the size the caller declared: a caller that declares 80
// bytes for a buffer of 16 finds the 64 bytes after it overwritten.
TEST_F(HostProgram, AnOverstatedParameterBufferIsOverwrittenToItsDeclaredSize)
{
    for (const char* modules : {"Keelhaven.dll", "Keelhaven.dll,Tracewell.dll"}) {
        HostOutcome o = Run(std::string("[Host]\r\nJournal=journal.txt\r\nModules=") + modules +
                            "\r\n[Plugin]\r\nLibrary=HostProbe.dll\r\n[Command]\r\nName=Overstate\r\n");
        EXPECT_GE(FindPrefix(o.Journal, "IProcessLauncher.RunProcess(\"Probe:Overstated\", \"Touched=64\""), 0)
            << modules << ShowLines(o.Journal);
    }
}

TEST_F(HostProgram, TestModePrintsTheErrorBoxAndEndsWithExitCodeOne)
{
    SetTestMode();
    HostOutcome o = Run(Scenario("Fail", "Text=Cannot find any PCB Library file.|RegistryRoot=" + RegistryRoot));
    EXPECT_EQ(o.ExitCode, 1u) << ShowLines(o.Journal);
    EXPECT_EQ(o.Output, "ShowDialogWithCaption withError Cannot find any PCB Library file.\r\n");
    // Lines written before the process ended are in the journal; the launch never returned.
    EXPECT_GE(FindLine(o.Journal, "ServerFactory() -> 0x00000000 server"), 0) << ShowLines(o.Journal);
    for (const auto& line : o.Journal)
        EXPECT_EQ(line.find("ICommandLauncher.LaunchCommand"), std::string::npos) << line;
}

TEST_F(HostProgram, AnExceptionInACommandReachesTheHostAsErrorInformation)
{
    HostOutcome o = Run(Scenario("Raise", "Text=Broken on purpose"));
    EXPECT_EQ(o.ExitCode, 6u) << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal,
                       "ICommandLauncher.LaunchCommand(\"Raise\", \"Text=Broken on purpose\", 0, 7) -> 0x8000FFFF"),
              0)
        << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal, "ErrorInfo() -> \"HostProbe.dll\", \"Broken on purpose\""), 0)
        << ShowLines(o.Journal);
}

TEST_F(HostProgram, TheRobotReadsAndClosesAnErrorBox)
{
    HostOutcome o =
        Run(Scenario("Fail", "Text=Nothing to do here.|RegistryRoot=" + RegistryRoot,
                     "[Robot]\r\nStep1=WaitWindow TMessageForm|Error|20000\r\nStep2=ReadText\r\n"
                     "Step3=ExpectText Nothing to do here.\r\nStep4=Click TButton|OK\r\nStep5=WaitGone 20000\r\n"));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal);
    const auto& j = o.Journal;
    long read = FindLine(j, "Robot.ReadText() -> \"Error\": \"Nothing to do here.\"");
    long gone = FindLine(j, "Robot.WaitGone(20000) -> gone");
    long launched = FindLine(j, "ICommandLauncher.LaunchCommand(\"Fail\", \"Text=Nothing to do here.|RegistryRoot=" +
                                    std::string("Software\\\\PadwrightTests\\\\host-") +
                                    std::to_string(GetCurrentProcessId()) + "\", 0, 7) -> 0x00000000");
    EXPECT_GE(read, 0) << ShowLines(j);
    EXPECT_GE(gone, 0) << ShowLines(j);
    EXPECT_GE(launched, 0) << ShowLines(j);
    EXPECT_GE(FindLine(j, "Robot.Done() -> 0"), 0) << ShowLines(j);
}

TEST_F(HostProgram, ARobotTimeOutEndsTheHostWithItsOwnExitCode)
{
    HostOutcome o = Run(Scenario("Fail", "Text=Nobody answers.|RegistryRoot=" + RegistryRoot,
                                 "[Robot]\r\nStep1=WaitWindow #32770|No such window|300\r\n"));
    EXPECT_EQ(o.ExitCode, 4u) << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal, "Robot.Timeout(WaitWindow(#32770|No such window|300)) -> exit 4"), 0)
        << ShowLines(o.Journal);
}

// A [Failures] entry that would make no call fail is refused with the scenario's exit code and a
// journal line naming it, before any plug-in is loaded: a misspelt call or a code that is no
// failure would turn the test of a failure into a run that passes.
TEST_F(HostProgram, AFailuresEntryThatMakesNothingFailIsRefused)
{
    const struct {
        const char* Entry;
        const char* Says;
    } refused[] = {
        {"IClient.GetCurrentVeiw=0x80004005", "Host.Failures(\"IClient.GetCurrentVeiw=0x80004005\") -> no call has this name"},
        {"ITranslationManager.SetContext(Form)=0x80004005",
         "Host.Failures(\"ITranslationManager.SetContext(Form)=0x80004005\") -> no call has this name"},
        {"ITranslationManager.SetContext(\")=0x80004005",
         "Host.Failures(\"ITranslationManager.SetContext(\\\")=0x80004005\") -> no call has this name"},
        {"IHostUserInterface.SetStatusText=0", "Host.Failures(\"IHostUserInterface.SetStatusText=0\") -> not a failing code"},
        {"IHostUserInterface.SetStatusText=S_OK",
         "Host.Failures(\"IHostUserInterface.SetStatusText=S_OK\") -> not a failing code"},
        {"IHostUserInterface.SetStatusText=E_FAIL",
         "Host.Failures(\"IHostUserInterface.SetStatusText=E_FAIL\") -> not a failing code"},
        {"IHostUserInterface.SetStatusText=", "Host.Failures(\"IHostUserInterface.SetStatusText=\") -> not a failing code"},
        {"IHostUserInterface.SetStatusText=0x00000001",  // S_FALSE succeeds
         "Host.Failures(\"IHostUserInterface.SetStatusText=0x00000001\") -> not a failing code"},
        {"IHostUserInterface.SetStatusText=0x80004005h",
         "Host.Failures(\"IHostUserInterface.SetStatusText=0x80004005h\") -> not a failing code"},
        {"IHostUserInterface.SetStatusText=0x180004005",  // more than 32 bits
         "Host.Failures(\"IHostUserInterface.SetStatusText=0x180004005\") -> not a failing code"},
    };
    for (const auto& c : refused) {
        HostOutcome o = Run(Scenario("Probe", "Process=PCB:CreateComponent|FootPrint=X",
                                     std::string("[Failures]\r\nIClient.GetUserInterface=0x80004005\r\n") + c.Entry +
                                         "\r\n"));
        EXPECT_EQ(o.ExitCode, 2u) << c.Entry << ShowLines(o.Journal);
        ASSERT_FALSE(o.Journal.empty()) << c.Entry;
        EXPECT_EQ(o.Journal.back(), c.Says) << c.Entry;
        EXPECT_EQ(FindPrefix(o.Journal, "Host.LoadPlugin"), -1) << c.Entry << ShowLines(o.Journal);
    }

    // Good entries: the call fails with the code (the probe's request clears the status bar, and
    // the command fails with it), or the run goes on as usual when no call of that name comes.
    const struct {
        const char* Entry;
        DWORD Exit;
        const char* Says;
    } accepted[] = {
        {"IHostUserInterface.SetStatusText=0x80004005", 6, "IHostUserInterface.SetStatusText(failing) -> 0x80004005"},
        {"IHostUserInterface.SetStatusText=2147500037", 6, "IHostUserInterface.SetStatusText(failing) -> 0x80004005"},
        {"IHostUserInterface.SetStatusText=0x8007000E", 6, "IHostUserInterface.SetStatusText(failing) -> 0x8007000E"},
        {"ITranslationManager.SetContext(\"Form\")=0x80004005", 0, "IServerModule.Release() -> 0"},
    };
    for (const auto& c : accepted) {
        HostOutcome o = Run(Scenario("Probe", "Process=PCB:CreateComponent|FootPrint=X",
                                     std::string("[Failures]\r\n") + c.Entry + "\r\n"));
        EXPECT_EQ(o.ExitCode, c.Exit) << c.Entry << ShowLines(o.Journal);
        EXPECT_GE(FindLine(o.Journal, c.Says), 0) << c.Entry << ShowLines(o.Journal);
        EXPECT_EQ(FindPrefix(o.Journal, "Host.Failures"), -1) << c.Entry << ShowLines(o.Journal);
    }
}

// On a road that should open no window, the robot ends the run the moment one appears and names
// it, where the window would otherwise wait for a person. The host's own window, there before the
// step, does not count.
TEST_F(HostProgram, ARobotExpectingNoWindowEndsTheRunWhenOneOpens)
{
    HostOutcome o = Run(Scenario("Fail", "Text=Nobody closes this.|RegistryRoot=" + RegistryRoot,
                                 "[Robot]\r\nStep1=ExpectNoWindow\r\n"));
    EXPECT_EQ(o.ExitCode, 5u) << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal, "Robot.Failed(ExpectNoWindow(): TMessageForm \"Error\" appeared) -> exit 5"), 0)
        << ShowLines(o.Journal);

    o = Run(Scenario("Probe", "Process=PCB:CreateComponent|FootPrint=X", "[Robot]\r\nStep1=ExpectNoWindow\r\n"));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal, "Robot.ExpectNoWindow() -> none"), 0) << ShowLines(o.Journal);
}

// A scenario that says it opens no window ([Host] Windows=0) holds the host to it for the whole
// run, with no robot step asking: a window that appears ends the run at once (exit code 5), named
// in the journal and on the console, where it would otherwise wait for a person. A run that opens
// none goes through. The child's limit only bounds a host that would wait for ever; such a run
// ends in seconds.
TEST_F(HostProgram, AScenarioThatOpensNoWindowEndsTheRunWhenOneOpens)
{
    const auto noWindows = [](std::string scenario) { return scenario.insert(8, "Windows=0\r\n"); };
    const DWORD limit = 60000;

    HostOutcome o = Run(noWindows(Scenario("Fail", "Text=Nobody closes this.|RegistryRoot=" + RegistryRoot)), limit);
    EXPECT_EQ(o.ExitCode, 5u) << ShowLines(o.Journal) << o.Output;
    EXPECT_GE(FindLine(o.Journal, "Host.Windows(0) -> TMessageForm \"Error\" appeared: exit 5"), 0)
        << ShowLines(o.Journal);
    EXPECT_NE(o.Output.find("host.exe: the scenario opens no window ([Host] Windows=0), but TMessageForm \"Error\" "
                            "appeared"),
              std::string::npos)
        << o.Output;
    EXPECT_EQ(FindPrefix(o.Journal, "ICommandLauncher.LaunchCommand"), -1) << ShowLines(o.Journal);

    o = Run(noWindows(Scenario("Probe", "Process=PCB:CreateComponent|FootPrint=X")), limit);
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_GE(FindLine(o.Journal, "IServerModule.Release() -> 0"), 0) << ShowLines(o.Journal);
    EXPECT_EQ(FindPrefix(o.Journal, "Host.Windows"), -1) << ShowLines(o.Journal);
}

TEST_F(HostProgram, AMissingPlugInOrScenarioIsReported)
{
    HostOutcome o = Run("[Host]\r\nJournal=journal.txt\r\n[Plugin]\r\nLibrary=NoSuchPlugin.dll\r\n");
    EXPECT_EQ(o.ExitCode, 3u);
    ASSERT_FALSE(o.Journal.empty());
    EXPECT_EQ(o.Journal.back().rfind("Host.LoadPlugin(\"NoSuchPlugin.dll\") -> missing", 0), 0u)
        << ShowLines(o.Journal);
}

}  // namespace

namespace {

// A name opened through the probe's "Open" command: the host's resolver, its own modules with
// documents and views, and the sibling server found through the workspace, in the journal's order.
TEST_F(HostProgram, NamesAreOpenedInTheHostsOrder)
{
    const std::string navigation =
        "[Navigation]\r\nAddressResolver=1\r\nAddress.Other=C:\\p\\other.PcbDoc?A=1;B=2\r\n"
        "Server1=ED,Editor,0,1\r\n"
        "Server1.Document1=C:\\p\\cur.PcbDoc,Current,1\r\nServer1.Document1.View1=Main,,0\r\n"
        "Server1.Document2=C:\\p\\other.PcbDoc,,0\r\nServer1.Document2.View1=Main,A=1|B=2,1\r\n"
        "Server2=QD,Questdesk,1,1\r\n";
    const std::string host = "[Host]\r\nJournal=journal.txt\r\nModules=Keelhaven.dll\r\n"
                             "[Preferences]\r\nGetUseExternalWebBrowser=0\r\n"
                             "[Plugin]\r\nLibrary=HostProbe.dll\r\n[Command]\r\nName=Open\r\nContext=7\r\n";
    struct Case {
        const char* What;
        const char* Name;
        const char* Current;
        std::vector<std::string> Steps; // journal lines, each found after the one before
    } cases[] = {
        {"a view of the host, by the name its address resolves from", "Other", "",
         {"IAddressResolver.ResolveAddress(\"Other\") -> 0x00000000 \"C:\\\\p\\\\other.PcbDoc?A=1;B=2\"",
          "IClient.GetCurrentView() -> 0x00000000 none", "Editor.Document1.View0.GetParameters() -> 0x00000000",
          "IClient.ShowDocument(Editor.Document1) -> 0x00000000", "Editor.Document1.View0.Activate() -> 0x00000000"}},
        {"a name the current document opens", "Part 7", "CurrentView=1,1,1\r\n",
         {"IClient.GetCurrentView() -> 0x00000000 view", "Editor.Document0.GetName() -> 0x00000000",
          "Editor.Document0.OpenName(\"Part 7\") -> 0x00000000 handled=1"}},
        {"anything else: the sibling server", "nowhere", "",
         {"IClient.GetCurrentView() -> 0x00000000 none", "VFSAPI_VFS_FileExists(\"nowhere\") -> 0",
          "IClient.GetServerModule(\"QD\") -> 0x00000000 module",
          "Questdesk.OpenName(\"nowhere\") -> 0x00000000 handled=1"}},
    };
    for (const Case& c : cases) {
        HostOutcome o = Run(host + "Parameters=Name=" + c.Name + "\r\n" + navigation + c.Current);
        EXPECT_EQ(o.ExitCode, 0u) << c.What << ShowLines(o.Journal) << o.Output;
        long at = -1;
        for (const std::string& step : c.Steps) {
            long found = -1;
            for (size_t i = static_cast<size_t>(at + 1); i < o.Journal.size(); ++i)
                if (o.Journal[i] == step) {
                    found = static_cast<long>(i);
                    break;
                }
            EXPECT_GT(found, at) << c.What << ": " << step << ShowLines(o.Journal);
            if (found > at)
                at = found;
        }
        if (c.Steps.size() != 5) {
            EXPECT_EQ(FindPrefix(o.Journal, "IClient.ShowDocument"), -1) << c.What; // only a view is shown
        }
    }
}

} // namespace
