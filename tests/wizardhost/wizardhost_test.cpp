// Padwright.dll: its server factory in this program (which plays the host), and the "RunWizard"
// command end to end through host.exe, with the PCB editor stand-in holding the current document.
#include <gtest/gtest.h>

#include "HostClient.h"
#include "HostRobot.h"
#include "HostRun.h"
#include "RT_ClientServerInterface.h"
#include "TestSupport.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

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

TEST_F(Factory, HideAndShowDoNothingOnceTheFirstDialogIsGone)
{
    using TVoidFn = void(__stdcall*)();
    using TShowFn = void(__stdcall*)(int32_t, int32_t);
    auto runDialog = reinterpret_cast<TVoidFn>(GetProcAddress(Library, "RunWizardDialog"));
    auto hide = reinterpret_cast<TVoidFn>(GetProcAddress(Library, "HideFirstWizard"));
    auto show = reinterpret_cast<TShowFn>(GetProcAddress(Library, "ShowFirstWizard"));
    ASSERT_TRUE(runDialog && hide && show);
    // The dialog lists the wizard libraries beside the plug-in: the built family libraries.
    if (GetFileAttributesA((ExeFolder() + "fpw_lcc.dll").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no wizard library beside Padwright.dll";
    IServerModule* server = nullptr;
    ASSERT_EQ(ServerFactoryFn(HostClientInterface(), &server), S_OK);
    auto pump = [] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    };

    hide();
    show(10, 20);
    pump();
    EXPECT_EQ(RobotFindTopWindow("", "Component Wizard"), nullptr);

    THostRobot robot({"WaitWindow |Component Wizard|20000", "Click |&Cancel", "WaitGone 20000"});
    robot.Start();
    runDialog();
    EXPECT_TRUE(robot.Finish(30000));
    EXPECT_EQ(RobotFindTopWindow("", "Component Wizard"), nullptr);

    // The dialog is gone: neither call finds one to hide, move or show.
    hide();
    show(10, 20);
    pump();
    EXPECT_EQ(RobotFindTopWindow("", "Component Wizard"), nullptr);
    EXPECT_EQ(server->Release(), 0u);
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
    // In test mode the dialog's modal run is reported and ends the process.
    SetTestMode();
    HostOutcome o = Run(Scenario("library", true,
                                 "[Wizards]\r\nFolder=plugin\r\nFile1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n",
                                 "Anything=1|Ignored"));
    EXPECT_EQ(o.ExitCode, 1u) << ShowLines(o.Journal) << o.Output;
    EXPECT_NE(o.Output.find("Running modal dialog TKFWWizardDialog Component Wizard\r\n"), std::string::npos)
        << o.Output;
    EXPECT_GE(FindLine(o.Journal, "ServerFactory() -> 0x00000000 server"), 0) << ShowLines(o.Journal);
}

// The plug-in's start-up binds the dialog module: with localized dialogs the first dialog's form
// is read through the host's translation manager, in the context of its class name. (The dialog
// sets its own caption afterwards, so the journal, not the window, shows the translation.)
TEST_F(RunWizard, TheFirstDialogIsReadThroughTheHostsTranslations)
{
    SetTestMode();
    HostOutcome o = Run(Scenario("library", true,
                                 "[Wizards]\r\nFolder=plugin\r\nFile1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n"
                                 "[Preferences]\r\nGetUseLocalizedDialogs=1\r\n"
                                 "[Translations]\r\nLabel8|Caption.'PCB Component Wizard'=Bauteil-Assistent\r\n"));
    EXPECT_EQ(o.ExitCode, 1u) << ShowLines(o.Journal) << o.Output;
    EXPECT_NE(o.Output.find("Running modal dialog TKFWWizardDialog"), std::string::npos) << o.Output;
    const long context = FindLine(o.Journal, "ITranslationManager.SetContext(\"KFWWizardDialog\") -> 0x00000000");
    const long label = FindLine(o.Journal, "ITranslationManager.Translate(\"Label8\", \"Caption.'PCB Component Wizard'\") "
                                           "-> 0x00000000 found=1 \"Bauteil-Assistent\"");
    EXPECT_GE(context, 0) << ShowLines(o.Journal);
    EXPECT_GT(label, context) << ShowLines(o.Journal);
}

// A host call the first dialog needs fails (the host refuses the translation context at the end
// of the dialog's form read): the command fails with it. The launcher answers the failure code,
// the host finds the message in the thread's error information and its own error record, and
// nothing clears that record after the answer. Should the failure not come, the dialog would wait
// for a person: the robot ends the run the moment a window appears, and says which.
TEST_F(RunWizard, AFailingHostCallOfTheDialogIsTheCommandsFailure)
{
    HostOutcome o = Run(Scenario("library", true,
                                 "[Wizards]\r\nFolder=plugin\r\nFile1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n"
                                 "[Preferences]\r\nGetUseLocalizedDialogs=1\r\n"
                                 "[Failures]\r\nITranslationManager.SetContext(\"\")=0x80004005\r\n"
                                 "[Robot]\r\nStep1=ExpectNoWindow\r\n"));
    ASSERT_EQ(FindPrefix(o.Journal, "Robot.Failed("), -1) << o.Journal.back() << "\n" << ShowLines(o.Journal);
    EXPECT_GE(FindLine(o.Journal, "Robot.ExpectNoWindow() -> none"), 0) << ShowLines(o.Journal);
    EXPECT_EQ(o.ExitCode, 6u) << ShowLines(o.Journal) << o.Output;
    const long refused = FindLine(o.Journal, "ITranslationManager.SetContext(\"\") -> 0x80004005");
    const long launch = FindLine(o.Journal, "ICommandLauncher.LaunchCommand(\"RunWizard\", \"\", 0, 7) -> 0x8000FFFF");
    ASSERT_GE(refused, 0) << ShowLines(o.Journal);
    ASSERT_GT(launch, refused) << ShowLines(o.Journal);
    ASSERT_LT(static_cast<size_t>(launch + 1), o.Journal.size());
    EXPECT_EQ(o.Journal[launch + 1],
              "ErrorInfo() -> \"Padwright.dll\", \"ITranslationManager.SetContext failed (0x80004005)\"");
    // The client's record was given at the boundary, after the refusal, and never cleared.
    const long record = FindPrefix(o.Journal, "ClientAPI_SetErrorInfo(\"ITranslationManager.SetContext failed");
    EXPECT_GT(record, refused) << ShowLines(o.Journal);
    EXPECT_LT(record, launch) << ShowLines(o.Journal);
    EXPECT_EQ(FindPrefix(o.Journal, "ClientAPI_ClearErrorInfo"), -1) << ShowLines(o.Journal);
    // No dialog was shown, so no wizard ran and nothing was made.
    EXPECT_EQ(FindPrefix(o.Journal, "Wizard.RunWizard("), -1) << ShowLines(o.Journal);
    EXPECT_EQ(FindPrefix(o.Journal, "IProcessLauncher.RunProcess"), -1) << ShowLines(o.Journal);
}

// ---- The first wizard dialog, through host.exe and its robot (test mode off) ------------------------

class FirstDialog : public HostRunTest {
protected:
    FirstDialog() : HostRunTest("firstdialog") {}

    // A PCB library current, the plug-in in a folder of its own with the wizard files given
    // ("name<source" lines of [Wizards]), the command launched from the editor, the robot's steps.
    std::string Scenario(const std::string& wizards, const std::string& steps, const std::string& kind = "library")
    {
        return "[Host]\r\nJournal=journal.txt\r\nModules=Keelhaven.dll,Tracewell.dll\r\nRegistryRoot=" +
               RegistryRoot + "\r\n[Document]\r\nKind=" + kind +
               "\r\n[Plugin]\r\nLibrary=Padwright.dll\r\n[Wizards]\r\nFolder=" +
               // Each test's plug-in folder holds only its own wizard files.
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\r\n" + wizards +
               "[Command]\r\nName=RunWizard\r\n[Dump]\r\nJson=dump.json\r\n[Robot]\r\n" + steps;
    }
    static std::string Steps(std::initializer_list<const char*> list)
    {
        std::string text;
        int i = 1;
        for (const char* step : list)
            text += "Step" + std::to_string(i++) + "=" + step + "\r\n";
        return text;
    }
    static long Count(const std::vector<std::string>& lines, const std::string& prefix)
    {
        long n = 0;
        for (const std::string& line : lines)
            n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

constexpr const char* Open = "WaitWindow |Component Wizard|20000";
constexpr const char* Next = "Click |&Next >";
constexpr const char* Pause = "Sleep 400";
const char* const BlankComponent =
    "IProcessLauncher.RunProcess(\"PCB:CreateComponent\", \"FootPrint=PCBComponent_1\", 4096, 65537)";

TEST_F(FirstDialog, NextTwiceRunsTheChosenLibraryAtTheDialogsPlaceInImperialUnits)
{
    // Result 1: the family wizard finished; no blank component, the dialog closes.
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=result 1\r\n",
                                 Steps({Open, Next, Pause,
                                        Next, "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    long run = FindPrefix(o.Journal, "Wizard.RunWizard(");
    ASSERT_GE(run, 0) << ShowLines(o.Journal);
    int left = 0, top = 0, width = 0, height = 0, units = -1;
    ASSERT_EQ(std::sscanf(o.Journal[run].c_str(), "Wizard.RunWizard(%d, %d, %d, %d, %d)", &left, &top, &width, &height,
                          &units),
              5);
    // The client area is 502 x 412; the frame adds to it. Imperial is preselected.
    EXPECT_GT(width, 502);
    EXPECT_GT(height, 412);
    EXPECT_EQ(units, 1);
    EXPECT_EQ(FindPrefix(o.Journal, "IProcessLauncher.RunProcess"), -1) << ShowLines(o.Journal);
}

TEST_F(FirstDialog, CancelOnAnyPageOrResultTwoLeavesTheBlankComponent)
{
    struct Case {
        const char* Name;
        std::string Script;
        std::vector<const char*> Steps;
    } cases[] = {
        {"cancel on page 0", "", {Open, "Click |&Cancel", "WaitGone 20000"}},
        {"cancel on page 1", "", {Open, Next, Pause, "Click |&Cancel", "WaitGone 20000"}},
        {"result 2", "Script1=result 2\r\n", {Open, Next, Pause, Next, "WaitGone 20000"}},
    };
    for (const Case& c : cases) {
        std::string steps;
        int i = 1;
        for (const char* step : c.Steps)
            steps += "Step" + std::to_string(i++) + "=" + step + "\r\n";
        HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n" + c.Script, steps));
        EXPECT_EQ(o.ExitCode, 0u) << c.Name << ShowLines(o.Journal) << o.Output;
        EXPECT_EQ(Count(o.Journal, BlankComponent), 1) << c.Name << ShowLines(o.Journal);
        EXPECT_EQ(FindPrefix(o.Journal, "IProcessLauncher.RunProcess(\"Client:CreateNewDocument\""), -1) << c.Name;
        EXPECT_NE(FileText(Folder + "dump.json").find("\"name\": \"PCBComponent_1\""), std::string::npos) << c.Name;
    }
}

TEST_F(FirstDialog, ABoardMadeCurrentByTheWizardBringsANewLibraryFirst)
{
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=board;result 2\r\n",
                                 Steps({Open, Next, Pause, Next, "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    long library = FindPrefix(o.Journal, "IProcessLauncher.RunProcess(\"Client:CreateNewDocument\", \"DocumentType=PCBLib\"");
    long component = FindPrefix(o.Journal, "IProcessLauncher.RunProcess(\"PCB:CreateComponent\", \"FootPrint=PCBComponent_1\"");
    ASSERT_GE(library, 0) << ShowLines(o.Journal);
    EXPECT_GT(component, library) << ShowLines(o.Journal);
    EXPECT_NE(FileText(Folder + "dump.json").find("\"name\": \"PCBComponent_1\""), std::string::npos);
}

TEST_F(FirstDialog, BackFromTheFamilyWizardShowsTheDialogWhereItWasAndNextRunsTheSameLibraryAgain)
{
    // The first run comes back at Left 200, Top 300; the second finishes.
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=hide;show 300 200;result 0\r\n",
                                 Steps({Open, Next, Pause, Next, Pause, "WaitWindow |Component Wizard|20000",
                                        "Click |&Cancel", "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_EQ(Count(o.Journal, "Wizard.RunWizard("), 1) << ShowLines(o.Journal);
    EXPECT_EQ(Count(o.Journal, BlankComponent), 1) << ShowLines(o.Journal);
    HostOutcome again = Run(Scenario(
        "File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=hide;show 300 200;result 0\r\n",
        Steps({Open, Next, Pause, Next, Pause, "WaitWindow |Component Wizard|20000", Next, Pause,
               "WaitWindow |Component Wizard|20000", "Click |&Cancel", "WaitGone 20000"})));
    std::vector<std::string> runs;
    for (const std::string& line : again.Journal)
        if (line.rfind("Wizard.RunWizard(", 0) == 0)
            runs.push_back(line);
    ASSERT_EQ(runs.size(), 2u) << ShowLines(again.Journal);
    EXPECT_EQ(runs[1].rfind("Wizard.RunWizard(200, 300, ", 0), 0u) << runs[1];
}

// A family wizard that went back (result 0) but left the first dialog hidden, as it is when its
// ShowFirstWizard failed: the dialog ends as Cancel ends it, with the blank component, and the
// command returns to the host.
TEST_F(FirstDialog, BackWithTheDialogLeftHiddenEndsItWithTheBlankComponent)
{
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=hide;result 0\r\n",
                                 Steps({Open, Next, Pause, Next, "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_EQ(Count(o.Journal, "Wizard.RunWizard("), 1) << ShowLines(o.Journal);
    EXPECT_EQ(Count(o.Journal, BlankComponent), 1) << ShowLines(o.Journal);
    EXPECT_NE(FileText(Folder + "dump.json").find("\"name\": \"PCBComponent_1\""), std::string::npos);
}

TEST_F(FirstDialog, ALibraryWithoutRunWizardGivesTheLoadMessage)
{
    HostOutcome o = Run(Scenario("File1=FPW_NORUN.DLL<WizardDoubleNoRun.dll\r\n",
                                 Steps({Open, Next, Pause, Next, Pause, "WaitWindow ||20000", "ReadText",
                                        "Click |OK", Pause, "WaitWindow |Component Wizard will create a No run wizard.|20000",
                                        "ExpectDisabled TXPBitBtn|&Finish", "ExpectDisabled TXPBitBtn|&Next >",
                                        "Click |&Cancel", "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    long message = FindPrefix(o.Journal, "Robot.ReadText() -> ");
    ASSERT_GE(message, 0) << ShowLines(o.Journal);
    EXPECT_NE(o.Journal[message].find("\"Component wizard could not successfully load No run wizard\""), std::string::npos)
        << o.Journal[message];
}

TEST_F(FirstDialog, NoLibraryGivesTheWarningAndNoDialog)
{
    HostOutcome o = Run(Scenario("File1=notes.txt<no wizards here\r\n",
                                 Steps({"WaitWindow |Warning|20000", "ReadText", "Click |OK", "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    long warning = FindPrefix(o.Journal, "Robot.ReadText() -> ");
    ASSERT_GE(warning, 0) << ShowLines(o.Journal);
    EXPECT_NE(o.Journal[warning].find("Component wizard did not find any of his assistants. Install them under the "
                                      "Norvale\\\\System directory"),
              std::string::npos)
        << o.Journal[warning];
    EXPECT_EQ(FindPrefix(o.Journal, "IProcessLauncher.RunProcess"), -1) << ShowLines(o.Journal);
}

TEST_F(FirstDialog, BackIsDisabledOnTheIntroductionAndFinishOnEveryPage)
{
    // Pictures of both pages go to the build tree, first-dialog/page-<n>.png beside this program.
    const std::string pictures = ExeFolder() + "first-dialog";
    CreateDirectoryA(pictures.c_str(), nullptr);
    for (const char* page : {"\\page-0.png", "\\page-1.png"})
        DeleteFileA((pictures + page).c_str());
    const std::string save0 = "SavePng " + pictures + "\\page-0.png";
    const std::string save1 = "SavePng " + pictures + "\\page-1.png";
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n",
                                 Steps({Open, "ExpectDisabled TXPBitBtn|< &Back", "ExpectEnabled TXPBitBtn|&Next >",
                                        "ExpectDisabled TXPBitBtn|&Finish", "ExpectEnabled TXPBitBtn|&Cancel",
                                        "ReadEnabled TXPBitBtn|< &Back", "ReadEnabled TXPBitBtn|&Finish", save0.c_str(),
                                        Next, "ExpectEnabled TXPBitBtn|< &Back", Pause,
                                        "ReadEnabled TXPBitBtn|< &Back", "ReadEnabled TXPBitBtn|&Next >",
                                        "ReadEnabled TXPBitBtn|&Finish", save1.c_str(), "Click |&Cancel",
                                        "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    // Read in order: page 0 Back, Finish; page 1 Back, Next, Finish.
    std::vector<std::string> states;
    for (const std::string& line : o.Journal)
        if (line.rfind("Robot.ReadEnabled(", 0) == 0)
            states.push_back(line.substr(line.find(" -> ") + 4));
    EXPECT_EQ(states, (std::vector<std::string>{"disabled", "disabled", "enabled", "enabled", "disabled"}))
        << ShowLines(o.Journal);
    for (const char* page : {"\\page-0.png", "\\page-1.png"}) {
        std::string png = FileText(pictures + page);
        ASSERT_GT(png.size(), 8u) << page;
        EXPECT_EQ(png.substr(1, 3), "PNG") << page;
    }
}

TEST_F(FirstDialog, TheChosenPatternRunsInTheChosenUnits)
{
    const std::string wizards = "File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=note alpha;result 1\r\n"
                                "File2=FPW_BETA.DLL<WizardDoubleBeta.dll\r\nScript2=note beta;result 1\r\n";
    struct Case {
        const char* Pattern;
        const char* Unit;
        const char* Note;
        int Units;
    } cases[] = {
        {"Beta wizard", "Metric (mm)", "Wizard.Note(beta)", 0},
        {"Alpha wizard", "Metric (mm)", "Wizard.Note(alpha)", 0},
        {"Beta wizard", "Imperial (mil)", "Wizard.Note(beta)", 1},
    };
    for (const Case& c : cases) {
        const std::string unit = std::string("Select TEditUnit|#1|") + c.Unit;
        const std::string pattern = std::string("Select TXPListBox|#1|") + c.Pattern;
        HostOutcome o = Run(Scenario(wizards, Steps({Open, Next, Pause, unit.c_str(), pattern.c_str(), Next,
                                                     "WaitGone 20000"})));
        EXPECT_EQ(o.ExitCode, 0u) << c.Pattern << ShowLines(o.Journal) << o.Output;
        EXPECT_EQ(Count(o.Journal, "Wizard.Note("), 1) << c.Pattern << ShowLines(o.Journal);
        long note = FindLine(o.Journal, c.Note);
        ASSERT_GE(note, 1) << c.Pattern << ShowLines(o.Journal);
        int left = 0, top = 0, width = 0, height = 0, units = -1;
        ASSERT_EQ(std::sscanf(o.Journal[note - 1].c_str(), "Wizard.RunWizard(%d, %d, %d, %d, %d)", &left, &top, &width,
                              &height, &units),
                  5)
            << o.Journal[note - 1];
        EXPECT_EQ(units, c.Units) << c.Pattern << c.Unit;
        EXPECT_EQ(FindPrefix(o.Journal, "IProcessLauncher.RunProcess"), -1) << ShowLines(o.Journal);
    }
}

TEST_F(FirstDialog, AFamilyLibraryBesideThePluginRunsItsOwnWizard)
{
    // The DIP library as built: chosen by its title, its form takes the first dialog's place;
    // cancelling it answers 2, and the blank component follows.
    HostOutcome o = Run(Scenario("File1=fpw_dip.dll<fpw_dip.dll\r\nFile2=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n",
                                 Steps({Open, Next, Pause, "Select TXPListBox|#1|Dual In-line Packages (DIP)", Next,
                                        "WaitGone 20000", "WaitWindow TDIPForm|Component Wizard|20000", "Click |&Cancel",
                                        "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_EQ(FindPrefix(o.Journal, "Wizard.RunWizard("), -1) << ShowLines(o.Journal);
    EXPECT_EQ(Count(o.Journal, BlankComponent), 1) << ShowLines(o.Journal);
}

TEST_F(FirstDialog, ChoosingAnItemThatIsNotThereFailsTheRobotStep)
{
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n",
                                 Steps({Open, Next, Pause, "Select TEditUnit|#1|Inches", "Click |&Cancel"})));
    EXPECT_EQ(o.ExitCode, 5u) << ShowLines(o.Journal) << o.Output;
    EXPECT_GE(FindLine(o.Journal, "Robot.Failed(Select(TEditUnit|#1|Inches): no such item) -> exit 5"), 0)
        << ShowLines(o.Journal);
}

TEST_F(FirstDialog, TwoRunsOfOneLibraryLoadItOnce)
{
    // Each load and unload of the double is a line of this log: discovery loads and frees it for
    // its title, the first run loads it for good, the second reuses it, the dialog frees it.
    const std::string log = Folder + "loads.txt";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("PW_DOUBLE_LOG", log.c_str());
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=hide;show 300 200;result 0\r\n",
                                 Steps({Open, Next, Pause, Next, Pause, "WaitWindow |Component Wizard|20000", Next,
                                        Pause, "WaitWindow |Component Wizard|20000", "Click |&Cancel",
                                        "WaitGone 20000"})));
    SetEnvironmentVariableA("PW_DOUBLE_LOG", nullptr);
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_EQ(Count(o.Journal, "Wizard.RunWizard("), 2) << ShowLines(o.Journal);
    std::vector<std::string> kinds;
    std::string text = FileText(log);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        kinds.push_back(line.substr(0, line.find(' ')));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    DeleteFileA(log.c_str());
    EXPECT_EQ(kinds, (std::vector<std::string>{"attach", "detach", "attach", "detach"})) << text;
}

TEST_F(FirstDialog, ALibraryCallingBackWhileItIsFreedFindsNoDialog)
{
    // Result 1 closes the dialog; freeing it frees the library, whose unloading asks for the
    // dialog again: there is none any more.
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=unload-show 300 200;result 1\r\n",
                                 Steps({Open, Next, Pause, Next, "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    long unload = FindPrefix(o.Journal, "Wizard.Unload() -> ");
    ASSERT_GE(unload, 0) << ShowLines(o.Journal);
    EXPECT_EQ(o.Journal[unload], "Wizard.Unload() -> no dialog");
}

TEST_F(FirstDialog, NoRowChosenRunsNothingAndNextReachesTheLastPage)
{
    // A text that names no row leaves the list with none chosen (another program may send it).
    HostOutcome o = Run(Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\nScript1=result 1\r\n",
                                 Steps({Open, Next, Pause, "SetText TXPListBox|#1|No such pattern", Next,
                                        "ExpectDisabled TXPBitBtn|&Next >", "ExpectDisabled TXPBitBtn|&Finish",
                                        "WaitWindow |Component Wizard|2000", "Click |&Cancel", "WaitGone 20000"})));
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_EQ(FindPrefix(o.Journal, "Wizard.RunWizard("), -1) << ShowLines(o.Journal);
    // Cancel on the last page still leaves the blank component.
    EXPECT_EQ(Count(o.Journal, BlankComponent), 1) << ShowLines(o.Journal);
}

TEST_F(FirstDialog, WithoutAClientCancelMakesNoBlankComponent)
{
    std::string scenario = Scenario("File1=FPW_ALPHA.DLL<WizardDoubleAlpha.dll\r\n",
                                    Steps({Open, "Click |&Cancel", "WaitGone 20000"}));
    scenario.insert(scenario.find("\r\n") + 2, "Client=0\r\n");
    HostOutcome o = Run(scenario);
    EXPECT_EQ(o.ExitCode, 0u) << ShowLines(o.Journal) << o.Output;
    EXPECT_GE(FindLine(o.Journal, "ClientAPI_GetClientInterface() -> none"), 0) << ShowLines(o.Journal);
    EXPECT_EQ(FindPrefix(o.Journal, "IProcessLauncher.RunProcess"), -1) << ShowLines(o.Journal);
    EXPECT_EQ(FileText(Folder + "dump.json").find("PCBComponent_1"), std::string::npos);
    EXPECT_NE(FileText(Folder + "dump.json").find("\"components\": []"), std::string::npos)
        << FileText(Folder + "dump.json");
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
