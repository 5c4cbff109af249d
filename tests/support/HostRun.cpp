#include "HostRun.h"

#include "TestSupport.h"

#include <fstream>

void HostRunTest::SetUp()
{
    RegistryRoot = FreshRegistryRoot(area_);
    ASSERT_EQ(WritePreferenceLocation(RegistryRoot + "\\User", "Norvale2011"), ERROR_SUCCESS);
    Folder = ScratchFolder(area_);
}

void HostRunTest::TearDown()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, RegistryRoot.c_str());
    for (const char* file : {"scenario.ini", "journal.txt", "dump.json"})
        DeleteFileA((Folder + file).c_str());
    RemoveDirectoryA(Folder.c_str());
}

void HostRunTest::SetTestMode()
{
    ASSERT_EQ(CreateTestModeKey(RegistryRoot + "\\Machine"), ERROR_SUCCESS);
}

HostOutcome HostRunTest::Run(const std::string& Scenario)
{
    std::ofstream(Folder + "scenario.ini", std::ios::binary) << Scenario;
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
    HostOutcome outcome;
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
