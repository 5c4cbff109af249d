// host.exe run on a scenario in a child process, for the tests that drive a plug-in end to end.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

// What the host saw: its exit code, its standard output and error, and its journal's lines.
struct HostOutcome {
    DWORD ExitCode = 0;
    std::string Output;
    std::vector<std::string> Journal;
};

// A fixture whose tests run host.exe: a registry root of its own (scenarios name it as
// RegistryRoot; host.exe makes its "User" key the user's root and its "Machine" key the machine's)
// with the preferences location "Norvale2011" in the user's part, and a scratch folder for the
// scenario, its journal and dump, both named after Area and removed afterwards.
class HostRunTest : public ::testing::Test {
protected:
    explicit HostRunTest(const std::string& Area) : area_(Area) {}
    void SetUp() override;
    void TearDown() override;

    // Test mode for the plug-in: the key under the private machine root.
    void SetTestMode();
    // Writes Scenario to scenario.ini in the folder and runs this program's folder's host.exe on
    // it; its journal is expected in journal.txt beside the scenario. A host still running after
    // LimitMs is ended (a failure of the test).
    HostOutcome Run(const std::string& Scenario, DWORD LimitMs = 120000);

    std::string RegistryRoot;
    std::string Folder;

private:
    std::string area_;
};
