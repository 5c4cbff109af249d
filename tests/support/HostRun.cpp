/*
 * Runs host.exe on a scenario in a child process. SetUp prepares a registry root of the test's own
 * and a scratch folder, Run writes the scenario and then reads back the journal, and TearDown
 * removes both.
 */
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
    // Only the three files a run makes are deleted, and RemoveDirectoryA succeeds only on a folder
    // that is then empty.
    for (const char* file : {"scenario.ini", "journal.txt", "dump.json"})
        DeleteFileA((Folder + file).c_str());
    RemoveDirectoryA(Folder.c_str());
}

void HostRunTest::SetTestMode()
{
    ASSERT_EQ(CreateTestModeKey(RegistryRoot + "\\Machine"), ERROR_SUCCESS);
}

HostOutcome HostRunTest::Run(const std::string& Scenario, DWORD LimitMs)
{
    // Each run rewrites the scenario and deletes any earlier journal, so the lines read below come
    // from this run alone.
    std::ofstream(Folder + "scenario.ini", std::ios::binary) << Scenario;
    DeleteFileA((Folder + "journal.txt").c_str());

    const ChildOutcome child =
        RunChild("\"" + ExeFolder() + "host.exe\" \"" + Folder + "scenario.ini\"", ExeFolder(), LimitMs);
    HostOutcome outcome;
    outcome.ExitCode = child.ExitCode;
    outcome.Output = child.Output;
    // RunChild answers 99 when the host did not start or was ended at the limit, and no journal is
    // read then.
    if (child.ExitCode == 99) {
        ADD_FAILURE() << "host.exe did not start or did not end";
        return outcome;
    }

    std::ifstream journal(Folder + "journal.txt", std::ios::binary);
    std::string line;
    while (std::getline(journal, line)) {
        // Dropping the carriage return lets lines written with CRLF compare equal to plain
        // strings.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        outcome.Journal.push_back(line);
    }
    return outcome;
}
