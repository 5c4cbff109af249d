// The host bindings in a program that exports nothing: every wrapper answers its default, the
// client stays nil, and start-up runs its units in order.
#include <gtest/gtest.h>

#include "ClientAPI.h"
#include "RT_ClientServerInterface.h"
#include "RT_Workspace.h"
#include "Rt_Param.h"
#include "Rt_Units.h"
#include "VFSAPI.h"

#include <set>
#include <string>

namespace {

// Set sizes count distinct names, so 135 and 79 hold only if neither table repeats a name and each
// has that many different names.
TEST(ClientApiTable, HoldsEveryNameOnceWithTheCallersEntries)
{
    std::set<std::string> names(ClientApiNames, ClientApiNames + ClientApiCount);
    EXPECT_EQ(names.size(), 135u);
    std::set<std::string> files(VfsApiNames, VfsApiNames + VfsApiCount);
    EXPECT_EQ(files.size(), 79u);
    // Each of these names must appear exactly once in the client table.
    for (const char* used : {"ClientAPI_GetClientInterface", "ClientAPI_GetPrefUseLuna", "ClientAPI_UpdateFont",
                             "ClientAPI_GetTranslationManager", "ClientAPI_HandleException"})
        EXPECT_EQ(names.count(used), 1u) << used;
    EXPECT_EQ(files.count("VFSAPI_VFS_FileExists"), 1u);
    // Index 134 is the last of 135 names and 78 the last of 79, so these checks pin both ends of
    // each table's order.
    EXPECT_STREQ(ClientApiNames[0], "ClientAPI_GetClientInterface");
    EXPECT_STREQ(ClientApiNames[134], "ClientAPI_SetUpdatesInfo");
    EXPECT_STREQ(VfsApiNames[78], "VFSAPI_VFS_CreateStorageDevice");
}

TEST(ClientApiWithoutHost, EveryWrapperAnswersItsDefault)
{
    // This program exports none of the names, so binding leaves every entry null yet still reports
    // the API as bound.
    BindClientApi();
    ASSERT_TRUE(IsClientApiBound());
    BindClientApi();  // a second binding changes nothing
    for (const char* name : ClientApiNames)
        EXPECT_EQ(ClientApiEntry(name), nullptr) << name;

    // Each getter's answer with no host behind it; only GetUseExternalWebBrowser defaults to true.
    struct Case {
        const char* Name;
        bool (*Wrapper)();
        bool Expected;
    } cases[] = {
        {"GetPrefUseLuna", ClientGetPrefUseLuna, false},
        {"GetPrefHideFloatingPanels", ClientGetPrefHideFloatingPanels, false},
        {"GetUseExternalWebBrowser", ClientGetUseExternalWebBrowser, true},
        {"GetIntegratedHelpSystem", ClientGetIntegratedHelpSystem, false},
        {"GetUseSystemLocaleLanguage", ClientGetUseSystemLocaleLanguage, false},
        {"GetUseLocalizedDialogs", ClientGetUseLocalizedDialogs, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Wrapper(), c.Expected) << c.Name;

    // With no host the setter does nothing, so the getter still gives its default false.
    ClientSetPrefHideFloatingPanels(true);
    EXPECT_FALSE(ClientGetPrefHideFloatingPanels());

    // The out value starts as a non-null value, so a null result shows the wrapper writes nullptr
    // itself rather than leaving the pointer as it was.
    auto* garbage = reinterpret_cast<ITranslationManager*>(static_cast<uintptr_t>(0x1234));
    ITranslationManager* manager = garbage;
    ClientGetTranslationManager(&manager);
    EXPECT_EQ(manager, nullptr);

    // The client wrapper leaves its out value alone: start-up must hand it an empty one.
    auto* sentinel = reinterpret_cast<IClient*>(static_cast<uintptr_t>(0x5678));
    IClient* client = sentinel;
    ClientGetClientInterface(&client);
    EXPECT_EQ(client, sentinel);

    // The remaining wrappers only need to return: UpdateFont answers 0, and the error and
    // exception calls have no visible effect.
    LOGFONTA font{};
    EXPECT_EQ(ClientUpdateFont(font), 0);
    ClientSetErrorInfo(nullptr, nullptr, nullptr);
    ClientClearErrorInfo();
    ClientHandleException(0);
}

TEST(VfsApiWithoutHost, FileExistsAnswersFalseAndClearEmptiesTheTable)
{
    // The VFS binding works like the client one: with no exports every entry stays null.
    VfsBindHostApi();
    for (const char* name : VfsApiNames)
        EXPECT_EQ(VfsApiEntry(name), nullptr) << name;
    // The test's own executable surely exists on disk, so false here means the wrapper gives its
    // default and does not look at the file.
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    EXPECT_FALSE(VFS_FileExists(exe));
    VfsClearHostApi();
    EXPECT_EQ(VfsApiEntry("VFSAPI_VFS_FileExists"), nullptr);
}

TEST(ClientGlobalWithoutHost, StaysNilAndProcessRequestsDoNothing)
{
    // After initialisation without a host, GetClientInterface overwrites its non-null starting
    // value with nullptr.
    ClientServerInterfaceInitialization();
    IClient* client = reinterpret_cast<IClient*>(static_cast<uintptr_t>(0x99));
    GetClientInterface(&client);
    EXPECT_EQ(client, nullptr);
    char buffer[32] = "A=1";
    // With no client, a process request must neither throw nor write to the buffer, which keeps
    // "A=1".
    EXPECT_NO_THROW(RunClientProcess("PCB:Zoom", buffer, sizeof buffer, 0));
    EXPECT_STREQ(buffer, "A=1");
}

TEST(WorkspaceWithoutModule, AnswersNilAndFindsNoServer)
{
    // This test needs the module not to be loaded; GetWorkspaceInterface still returns S_OK, but
    // with a null workspace.
    ASSERT_EQ(GetModuleHandleA("Keelhaven.DLL"), nullptr);
    IWorkspace* workspace = reinterpret_cast<IWorkspace*>(static_cast<uintptr_t>(0x42));
    EXPECT_EQ(GetWorkspaceInterface(&workspace), S_OK);
    EXPECT_EQ(workspace, nullptr);
    IServerModule* module = reinterpret_cast<IServerModule*>(static_cast<uintptr_t>(0x42));
    FindServerModule("PCB", &module);
    EXPECT_EQ(module, nullptr);
}

// ---- Start-up -------------------------------------------------------------------------------

std::string g_trace;
// When set, InitB records "+B" and then throws, which tests how a failed start-up unwinds.
bool g_failSecond = false;

void InitA() { g_trace += "+A"; }
void FiniA() { g_trace += "-A"; }
void InitB()
{
    g_trace += "+B";
    if (g_failSecond)
        throw Exception("B cannot start");
}
void FiniB() { g_trace += "-B"; }
void InitC() { g_trace += "+C"; }
void FiniC() { g_trace += "-C"; }

TEST(Units, InitialiseInOrderAndFinaliseInReverse)
{
    // Unit D has no procedures, so it adds nothing to the trace; only A, B and C are recorded.
    const TUnit units[] = {{"A", InitA, FiniA}, {"B", InitB, FiniB}, {"C", InitC, FiniC}, {"D", nullptr, nullptr}};
    g_trace.clear();
    g_failSecond = false;
    InitializeUnits(units, 4);
    FinalizeUnits();
    EXPECT_EQ(g_trace, "+A+B+C-C-B-A");
}

TEST(Units, AFailingInitialisationFinalisesTheStartedOnesAndFailsTheLoad)
{
    const TUnit units[] = {{"A", InitA, FiniA}, {"B", InitB, FiniB}, {"C", InitC, FiniC}};
    g_trace.clear();
    g_failSecond = true;
    // B records "+B" before it throws, yet only A, which started fully, is finalised; C never
    // starts, and the attach answers FALSE.
    EXPECT_EQ(LibraryDllMain(DLL_PROCESS_ATTACH, units, 3), FALSE);
    EXPECT_EQ(g_trace, "+A+B-A");
    g_failSecond = false;
}

TEST(Units, ModuleHandleIsThisImage)
{
    // In an executable, the instance handle equals the handle of the main module.
    EXPECT_EQ(HInstance(), GetModuleHandleA(nullptr));
}

}  // namespace
