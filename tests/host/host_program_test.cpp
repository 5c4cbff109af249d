// host.exe end to end: scenarios that load the probe plug-in from the System folder, launch one of
// its commands, and drive the windows it shows. Each runs in a child process; the journal file,
// the standard output and the exit code are what the host saw.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    DWORD ExitCode = 0;
    std::string Output;
    std::vector<std::string> Journal;
};

std::string ExeFolder()
{
    char path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

class HostProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string id = std::to_string(GetCurrentProcessId());
        RegistryRoot = "Software\\PadwrightTests\\host-" + id;
        RegDeleteTreeA(HKEY_CURRENT_USER, RegistryRoot.c_str());
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (RegistryRoot + "\\Software\\Norvale2004\\Preference Location").c_str(),
                                  0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const char location[] = "Norvale2011";
        RegSetValueExA(key, "Application", 0, REG_SZ, reinterpret_cast<const BYTE*>(location), sizeof location);
        RegCloseKey(key);

        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        Folder = std::string(temp) + "pw-host-" + id + "\\";
        CreateDirectoryA(Folder.c_str(), nullptr);
    }
    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, RegistryRoot.c_str());
        DeleteFileA((Folder + "scenario.ini").c_str());
        DeleteFileA((Folder + "journal.txt").c_str());
        RemoveDirectoryA(Folder.c_str());
    }

    void SetTestMode()
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (RegistryRoot + "\\Software\\Norvale\\TestMode").c_str(), 0, nullptr,
                                  0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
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

    std::string Scenario(const std::string& command, const std::string& parameters, const std::string& extra = "")
    {
        return "[Host]\r\nJournal=journal.txt\r\n[Preferences]\r\nGetUseLocalizedDialogs=1\r\n"
               "[Plugin]\r\nLibrary=HostProbe.dll\r\n[Command]\r\nName=" +
               command + "\r\nParameters=" + parameters + "\r\nContext=7\r\n" + extra;
    }

    std::string RegistryRoot;
    std::string Folder;
};

// The position of a line in the journal, or -1.
long Find(const std::vector<std::string>& journal, const std::string& line)
{
    auto it = std::find(journal.begin(), journal.end(), line);
    return it == journal.end() ? -1 : static_cast<long>(it - journal.begin());
}

std::string Dump(const std::vector<std::string>& journal)
{
    std::ostringstream s;
    for (const auto& line : journal)
        s << "  " << line << "\n";
    return s.str();
}

TEST_F(HostProgram, APlugInBindsTheHostReadsAPreferenceAndRunsAProcessRequest)
{
    Outcome o = Run(Scenario("Probe", "Process=PCB:CreateComponent|FootPrint=SOIC-8|RegistryRoot=" + RegistryRoot));
    EXPECT_EQ(o.ExitCode, 0u) << Dump(o.Journal) << o.Output;
    const auto& j = o.Journal;
    long bound = Find(j, "ClientAPI_GetClientInterface() -> client");
    long created = Find(j, "ServerFactory() -> 0x00000000 server");
    long window = Find(j, "IClient.GetApplicationHandle() -> 0x00000000");
    long preference = Find(j, "ClientAPI_GetUseLocalizedDialogs() -> 1");
    long request = Find(j,
                        "IProcessLauncher.RunProcess(\"PCB:CreateComponent\", "
                        "\"FootPrint=SOIC-8|Location=\\\\Norvale2011|LocalizedDialogs=True\", 4096, 7) -> 0x00000000");
    long cleared = Find(j, "IHostUserInterface.SetStatusText(3, \"\") -> 0x00000000");
    long launched = Find(j,
                         "ICommandLauncher.LaunchCommand(\"Probe\", \"Process=PCB:CreateComponent|FootPrint=SOIC-8|"
                         "RegistryRoot=" +
                             std::string("Software\\\\PadwrightTests\\\\host-") + std::to_string(GetCurrentProcessId()) +
                             "\", 0, 7) -> 0x00000000");
    long released = Find(j, "IServerModule.Release() -> 0");
    for (long at : {bound, created, window, preference, request, cleared, launched, released})
        EXPECT_GE(at, 0) << Dump(j);
    // The module takes the host's window while it is made, inside ServerFactory.
    EXPECT_LT(bound, window);
    EXPECT_LT(window, created);
    EXPECT_LT(created, preference);
    EXPECT_LT(preference, request);
    EXPECT_LT(request, cleared);
    EXPECT_LT(cleared, launched);
    EXPECT_LT(launched, released);
}

TEST_F(HostProgram, TestModePrintsTheErrorBoxAndEndsWithExitCodeOne)
{
    SetTestMode();
    Outcome o = Run(Scenario("Fail", "Text=Cannot find any PCB Library file.|RegistryRoot=" + RegistryRoot));
    EXPECT_EQ(o.ExitCode, 1u) << Dump(o.Journal);
    EXPECT_EQ(o.Output, "ShowDialogWithCaption withError Cannot find any PCB Library file.\r\n");
    // Lines written before the process ended are in the journal; the launch never returned.
    EXPECT_GE(Find(o.Journal, "ServerFactory() -> 0x00000000 server"), 0) << Dump(o.Journal);
    for (const auto& line : o.Journal)
        EXPECT_EQ(line.find("ICommandLauncher.LaunchCommand"), std::string::npos) << line;
}

TEST_F(HostProgram, AnExceptionInACommandReachesTheHostAsErrorInformation)
{
    Outcome o = Run(Scenario("Raise", "Text=Broken on purpose"));
    EXPECT_EQ(o.ExitCode, 6u) << Dump(o.Journal);
    EXPECT_GE(Find(o.Journal, "ICommandLauncher.LaunchCommand(\"Raise\", \"Text=Broken on purpose\", 0, 7) -> 0x8000FFFF"),
              0)
        << Dump(o.Journal);
    EXPECT_GE(Find(o.Journal, "ErrorInfo() -> \"HostProbe.dll\", \"Broken on purpose\""), 0) << Dump(o.Journal);
}

TEST_F(HostProgram, TheRobotReadsAndClosesAnErrorBox)
{
    Outcome o = Run(Scenario("Fail", "Text=Nothing to do here.|RegistryRoot=" + RegistryRoot,
                             "[Robot]\r\nStep1=WaitWindow TMessageForm|Error|20000\r\nStep2=ReadText\r\n"
                             "Step3=ExpectText Nothing to do here.\r\nStep4=Click TButton|OK\r\nStep5=WaitGone 20000\r\n"));
    EXPECT_EQ(o.ExitCode, 0u) << Dump(o.Journal);
    const auto& j = o.Journal;
    long read = Find(j, "Robot.ReadText() -> \"Error\": \"Nothing to do here.\"");
    long gone = Find(j, "Robot.WaitGone(20000) -> gone");
    long launched = Find(j, "ICommandLauncher.LaunchCommand(\"Fail\", \"Text=Nothing to do here.|RegistryRoot=" +
                                std::string("Software\\\\PadwrightTests\\\\host-") +
                                std::to_string(GetCurrentProcessId()) + "\", 0, 7) -> 0x00000000");
    EXPECT_GE(read, 0) << Dump(j);
    EXPECT_GE(gone, 0) << Dump(j);
    EXPECT_GE(launched, 0) << Dump(j);
    EXPECT_GE(Find(j, "Robot.Done() -> 0"), 0) << Dump(j);
}

TEST_F(HostProgram, ARobotTimeOutEndsTheHostWithItsOwnExitCode)
{
    Outcome o = Run(Scenario("Fail", "Text=Nobody answers.|RegistryRoot=" + RegistryRoot,
                             "[Robot]\r\nStep1=WaitWindow #32770|No such window|300\r\n"));
    EXPECT_EQ(o.ExitCode, 4u) << Dump(o.Journal);
    EXPECT_GE(Find(o.Journal, "Robot.Timeout(WaitWindow(#32770|No such window|300)) -> exit 4"), 0) << Dump(o.Journal);
}

TEST_F(HostProgram, AMissingPlugInOrScenarioIsReported)
{
    Outcome o = Run("[Host]\r\nJournal=journal.txt\r\n[Plugin]\r\nLibrary=NoSuchPlugin.dll\r\n");
    EXPECT_EQ(o.ExitCode, 3u);
    ASSERT_FALSE(o.Journal.empty());
    EXPECT_EQ(o.Journal.back().rfind("Host.LoadPlugin(\"NoSuchPlugin.dll\") -> missing", 0), 0u) << Dump(o.Journal);
}

}  // namespace
