// host.exe end to end: a system fault in a plug-in's own code while the host calls it gives the
// host its error record (the code's name, the crash report and the fault's address), on the thread
// of the host's call (the host keeps one record per thread), before the fault goes on, as before,
// to the crash reporter, which logs it and ends the process with the fault's code. Faults anywhere
// else, breakpoints and the project's exceptions give no such record.
#include <gtest/gtest.h>

#include "HostRun.h"
#include "TestSupport.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class FaultRecord : public HostRunTest {
protected:
    FaultRecord() : HostRunTest("fault") {}

    void SetUp() override
    {
        HostRunTest::SetUp();
        CrashLog = Folder + "crash.log";
        SetEnvironmentVariableA("PADWRIGHT_CRASH_LOG", CrashLog.c_str());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("PADWRIGHT_CRASH_LOG", nullptr);
        DeleteFileA(CrashLog.c_str());
        HostRunTest::TearDown();
    }

    // The probe plug-in's command "Fault" with Kind; the crash log starts empty.
    HostOutcome Fault(const std::string& Kind)
    {
        DeleteFileA(CrashLog.c_str());
        return Run("[Host]\r\nJournal=journal.txt\r\n[Plugin]\r\nLibrary=FaultProbe.dll\r\n[Command]\r\nName=Fault\r\n"
                   "Parameters=Kind=" + Kind + "\r\nContext=7\r\n");
    }

    // The probe plug-in faulting with Kind in its last unit's start, while the host loads it. A
    // run that does not end is cut off well before the test program's own limit.
    HostOutcome FaultAtLoad(const std::string& Kind)
    {
        DeleteFileA(CrashLog.c_str());
        SetEnvironmentVariableA("PW_FAULT_AT_LOAD", Kind.c_str());
        HostOutcome o = Run("[Host]\r\nJournal=journal.txt\r\n[Plugin]\r\nLibrary=FaultProbe.dll\r\n", 30000);
        SetEnvironmentVariableA("PW_FAULT_AT_LOAD", nullptr);
        return o;
    }

    std::string CrashLog;
};

std::vector<std::string> Records(const std::vector<std::string>& Journal)
{
    std::vector<std::string> records;
    for (const std::string& line : Journal)
        if (line.rfind("ClientAPI_SetErrorInfo(", 0) == 0)
            records.push_back(line);
    return records;
}

// The text after Prefix up to the first of Ends; empty when Prefix is missing.
std::string After(const std::string& Text, const std::string& Prefix, const char* Ends)
{
    size_t at = Text.find(Prefix);
    if (at == std::string::npos)
        return {};
    at += Prefix.size();
    return Text.substr(at, Text.find_first_of(Ends, at) - at);
}

TEST_F(FaultRecord, AFaultInTheLibrarysOwnCodeGivesTheHostItsRecordThenTheCrashLog)
{
    struct Case {
        const char* Kind;
        DWORD Code;
        const char* Name;    // the name the host gets
        const char* Report;  // the report's first line, as the crash log writes it
    } cases[] = {
        {"access", 0xC0000005, "Access Violation", "exception: 0xC0000005 (access violation)"},
        {"divide", 0xC0000094, "Integer Divide By Zero", "exception: 0xC0000094 (integer division by zero)"},
        {"stack", 0xC00000FD, "Stack Overflow", "exception: 0xC00000FD (stack overflow)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        HostOutcome o = Fault(c.Kind);
        // The crash reporter ended the process with the fault's code: the command never came back.
        EXPECT_EQ(o.ExitCode, c.Code) << ShowLines(o.Journal);
        EXPECT_EQ(FindPrefix(o.Journal, "ICommandLauncher.LaunchCommand"), -1) << ShowLines(o.Journal);
        std::vector<std::string> records = Records(o.Journal);
        EXPECT_EQ(records.size(), 1u) << ShowLines(o.Journal);
        if (records.size() != 1)
            continue;
        const std::string& record = records[0];
        // Name, report (its line breaks written as \r\n in the journal), address.
        EXPECT_EQ(record.rfind("ClientAPI_SetErrorInfo(\"" + std::string(c.Name) + "\", \"" + c.Report + "\\r\\n", 0), 0u)
            << record;
        const std::string offset = After(record, ", address FaultProbe.dll + 0x", ")");
        EXPECT_FALSE(offset.empty()) << record;
        EXPECT_NE(record.find("\\r\\nmodule: FaultProbe.dll + 0x" + offset + "\\r\\n"), std::string::npos) << record;
        EXPECT_NE(record.find(", address FaultProbe.dll + 0x" + offset + ") -> "), std::string::npos) << record;
        // The faulting thread, the thread the record came on and the host's call's are one.
        const std::string thread = After(record, "\\r\\nthread: ", "\\");
        EXPECT_FALSE(thread.empty()) << record;
        EXPECT_EQ(After(record, ") -> ", ""), "thread " + thread + "; ICommandLauncher.LaunchCommand on thread " + thread)
            << record;
        // The crash log reports the same fault, as before.
        std::string log = FileText(CrashLog);
        EXPECT_NE(log.find("---- crash report"), std::string::npos) << log;
        EXPECT_NE(log.find(std::string(c.Report) + "\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("\r\nmodule: FaultProbe.dll + 0x" + offset + "\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("\r\nthread: " + thread + "\r\n"), std::string::npos) << log;
    }
}

TEST_F(FaultRecord, FaultsElsewhereBreakpointsAndExceptionsGiveNoFaultRecord)
{
    struct Case {
        const char* Kind;
        DWORD Code;
        const char* Report;  // in the crash log; nil: no crash log
        const char* Module;
    } cases[] = {
        // In the host's own code, called by the plug-in.
        {"host", 0xC0000005, "exception: 0xC0000005 (access violation)", "module: host.exe + 0x"},
        // In a system module, called by the plug-in.
        {"outside", 0xC0000005, "exception: 0xC0000005 (access violation)", "module: msvcrt.dll + 0x"},
        // In the plug-in's own code, but no fault.
        {"breakpoint", 0x80000003, "exception: 0x80000003 (breakpoint)", "module: FaultProbe.dll + 0x"},
        // An exception: the host gets only the record the host boundary gives, with its message.
        {"exception", 6, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        HostOutcome o = Fault(c.Kind);
        EXPECT_EQ(o.ExitCode, c.Code) << ShowLines(o.Journal);
        std::vector<std::string> records = Records(o.Journal);
        std::string log = FileText(CrashLog);
        if (c.Report) {
            EXPECT_TRUE(records.empty()) << ShowLines(o.Journal);
            EXPECT_NE(log.find(std::string(c.Report) + "\r\n"), std::string::npos) << log;
            EXPECT_NE(log.find(c.Module), std::string::npos) << log;
        } else {
            ASSERT_EQ(records.size(), 1u) << ShowLines(o.Journal);
            EXPECT_EQ(records[0].rfind("ClientAPI_SetErrorInfo(\"Raised on purpose\", \"exception class: Exception\\r\\n", 0),
                      0u)
                << records[0];
            EXPECT_EQ(log, "");
        }
    }
}

TEST_F(FaultRecord, AFaultWhileTheLibraryStartsGivesTheRecordOnTheLoadingThreadAndEnds)
{
    // The units start in the library's entry point, under the loader's lock: no other thread can
    // run then. The loader catches a fault of an entry point, so the load fails and the host ends
    // with its code for that (3) instead of waiting for ever.
    struct Case {
        const char* Kind;
        const char* Name;    // the name the host gets
        const char* Report;  // the report's first line
    } cases[] = {
        {"access", "Access Violation", "exception: 0xC0000005 (access violation)"},
        {"stack", "Stack Overflow", "exception: 0xC00000FD (stack overflow)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        HostOutcome o = FaultAtLoad(c.Kind);
        EXPECT_EQ(o.ExitCode, 3u) << ShowLines(o.Journal);
        EXPECT_GE(FindPrefix(o.Journal, "Host.LoadPlugin(\"FaultProbe.dll\") -> missing"), 0) << ShowLines(o.Journal);
        std::vector<std::string> records = Records(o.Journal);
        ASSERT_EQ(records.size(), 1u) << ShowLines(o.Journal);
        const std::string& record = records[0];
        EXPECT_EQ(record.rfind("ClientAPI_SetErrorInfo(\"" + std::string(c.Name) + "\", \"" + c.Report + "\\r\\n", 0), 0u)
            << record;
        const std::string thread = After(record, "\\r\\nthread: ", "\\");
        EXPECT_FALSE(thread.empty()) << record;
        EXPECT_EQ(After(record, ") -> ", ""), "thread " + thread + "; Host.LoadPlugin on thread " + thread) << record;
    }
}

// The library's handler lives in its code: once the library is freed, exceptions are dispatched
// as before (a handler left behind would be called in unmapped memory).
TEST(FaultHandler, IsTakenOutWhenTheLibraryIsFreed)
{
    HMODULE library = LoadLibraryA((ExeFolder() + "System\\FaultProbe.dll").c_str());
    ASSERT_NE(library, nullptr);
    FreeLibrary(library);
    ASSERT_EQ(GetModuleHandleA("FaultProbe.dll"), nullptr);
    bool caught = false;
    try {
        throw std::runtime_error("dispatched");
    } catch (const std::runtime_error&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
}

}  // namespace
