// The framework against the stand-in host, in one process: this program links the host's client
// and exports its "ClientAPI_" and "VFSAPI_" functions, as host.exe does. Calls through raw
// vtable slots check the shared headers; the journal shows what the host received.
#include <gtest/gtest.h>

#include "../framework/SlotCall.h"
#include "ClientAPI.h"
#include "HostClient.h"
#include "RT_ServerImplementation.h"
#include "RT_Workspace.h"
#include "Rt_Application.h"
#include "Rt_Param.h"
#include "Rt_Util.h"
#include "VFSAPI.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Registered once with googletest, so SetUp runs before the first test and TearDown after the
// last; every test below relies on the host's exports already being bound and the raise hook being
// in place.
class HostEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        VfsBindHostApi();
        ClientServerInterfaceInitialization();
        InstallErrorInfoRaiseHook();
    }
    void TearDown() override { RestoreRaiseExceptionProc(); }
};
// googletest takes ownership of the environment; the pointer is kept only so the registration
// happens during static initialisation, before main runs the tests.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HostEnvironment);

// Returns a copy of the host's journal at the moment of the call, so a later host call does not
// change a vector already taken.
std::vector<std::string> Journal()
{
    return HostJournal().Lines();
}

// An empty journal yields an empty string rather than calling back() on an empty vector, so a
// missing line shows up as a failed comparison.
std::string LastLine()
{
    auto lines = Journal();
    return lines.empty() ? std::string() : lines.back();
}

TEST(HostBinding, WrappersForwardToTheHostsFunctions)
{
    // Each listed export must resolve in this process, since the program itself exports the host's
    // "ClientAPI_" functions.
    for (const char* name : {"ClientAPI_GetClientInterface", "ClientAPI_GetPrefUseLuna", "ClientAPI_UpdateFont",
                             "ClientAPI_GetTranslationManager", "ClientAPI_HandleException"})
        EXPECT_NE(ClientApiEntry(name), nullptr) << name;
    EXPECT_EQ(ClientApiEntry("ClientAPI_ShowProductStartup"), nullptr);  // the stand-in lacks it
    EXPECT_NE(VfsApiEntry("VFSAPI_VFS_FileExists"), nullptr);

    // Pairs an export's name with the wrapper that calls it; setting the host's answer to the
    // opposite of the wrapper's default means a wrapper that never reached the host returns the
    // wrong value and fails.
    struct Case {
        const char* Export;
        bool (*Wrapper)();
        bool Value;  // the opposite of the wrapper's default
    } cases[] = {
        {"GetPrefUseLuna", ClientGetPrefUseLuna, true},
        {"GetPrefHideFloatingPanels", ClientGetPrefHideFloatingPanels, true},
        {"GetUseExternalWebBrowser", ClientGetUseExternalWebBrowser, false},
        {"GetIntegratedHelpSystem", ClientGetIntegratedHelpSystem, true},
        {"GetUseSystemLocaleLanguage", ClientGetUseSystemLocaleLanguage, true},
        {"GetUseLocalizedDialogs", ClientGetUseLocalizedDialogs, true},
    };
    for (const Case& c : cases) {
        // The host answers the preference from this map, and the journal must show the call with
        // the value rendered as "1" or "0", for example "ClientAPI_GetPrefUseLuna() -> 1".
        HostSettings().Preferences[c.Export] = c.Value;
        EXPECT_EQ(c.Wrapper(), c.Value) << c.Export;
        EXPECT_EQ(LastLine(), std::string("ClientAPI_") + c.Export + "() -> " + (c.Value ? "1" : "0"));
    }
    // Cleared so later checks and tests see the host's defaults again.
    HostSettings().Preferences.clear();

    // The setter stores into the same Preferences map, which is why the getter right after reads
    // true without the test setting anything.
    ClientSetPrefHideFloatingPanels(true);
    EXPECT_EQ(LastLine(), "ClientAPI_SetPrefHideFloatingPanels(1) -> ");
    EXPECT_TRUE(ClientGetPrefHideFloatingPanels());
    HostSettings().Preferences.clear();

    ITranslationManager* manager = nullptr;
    ClientGetTranslationManager(&manager);
    ASSERT_NE(manager, nullptr);
    int32_t state = -1;
    EXPECT_EQ(CallSlot<HRESULT>(manager, 5, &state), S_OK);  // GetState
    EXPECT_EQ(state, 0);
    TWideString context("WizardForm");
    EXPECT_EQ(CallSlot<HRESULT>(manager, 4, context.Get()), S_OK);  // SetContext
    EXPECT_EQ(LastLine(), "ITranslationManager.SetContext(\"WizardForm\") -> 0x00000000");
    // Gives back the reference that ClientGetTranslationManager handed out.
    manager->Release();

    // Zero-initialised so the face name is terminated and every other field is zero; the journal
    // records only the face name.
    LOGFONTA font{};
    lstrcpyA(font.lfFaceName, "Tahoma");
    EXPECT_EQ(ClientUpdateFont(font), 0);
    EXPECT_EQ(LastLine(), "ClientAPI_UpdateFont(\"Tahoma\") -> 0");
    // The record's thread beside the host's call in progress: here the program calls the library
    // itself, no host call.
    const std::string threads = "thread " + std::to_string(GetCurrentThreadId()) + "; no host call";
    TWideString message("Broken"), report("Report");
    ClientSetErrorInfo(message.Get(), report.Get(), nullptr);
    EXPECT_EQ(LastLine(), "ClientAPI_SetErrorInfo(\"Broken\", \"Report\", nil) -> " + threads);
    ClientClearErrorInfo();
    EXPECT_EQ(LastLine(), "ClientAPI_ClearErrorInfo() -> " + threads);
    {
        // While this scope lives the host records a call in progress, so the error-information
        // record names that call and its thread; once the scope ends, the record at the next check
        // reads "no host call" again.
        THostCallScope call("IServerModule.Idle");
        ClientClearErrorInfo();
        EXPECT_EQ(LastLine(), "ClientAPI_ClearErrorInfo() -> thread " + std::to_string(GetCurrentThreadId()) +
                                  "; IServerModule.Idle on thread " + std::to_string(GetCurrentThreadId()));
    }
    ClientClearErrorInfo();
    EXPECT_EQ(LastLine(), "ClientAPI_ClearErrorInfo() -> " + threads);
    ClientHandleException(0);
    EXPECT_EQ(LastLine(), "ClientAPI_HandleException(0) -> ");

    char exe[MAX_PATH];
    // With a null module handle this is the path of the running test program, a file that surely
    // exists; appending ".missing" gives one that does not.
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    EXPECT_TRUE(VFS_FileExists(exe));
    EXPECT_FALSE(VFS_FileExists(std::string(exe) + ".missing"));
}

TEST(HostBinding, TheClientGlobalIsTheHostsClientWithoutAReference)
{
    long before = HostClientReferenceCount();
    // Initialising a second time (SetUp already did once) must not change the count, because the
    // client global holds the host's client without a reference of its own.
    ClientServerInterfaceInitialization();
    EXPECT_EQ(HostClientReferenceCount(), before);
    IClient* client = nullptr;
    // Unlike the global, GetClientInterface hands out a reference, which the count shows and
    // Release gives back.
    GetClientInterface(&client);
    EXPECT_EQ(client, HostClientInterface());
    EXPECT_EQ(HostClientReferenceCount(), before + 1);
    client->Release();
    EXPECT_EQ(HostClientReferenceCount(), before);
}

TEST(HostBinding, ClientSlotsAnswerWhatTheHeadersSay)
{
    IClient* client = HostClientInterface();
    // Cleared so the journal compared at the end holds only this test's calls, in order.
    HostJournal().Clear();
    HWND window = nullptr;
    // Slot numbers are checked against the journal: 9 logs GetApplicationHandle, 15
    // GetMainWindowHandle, 11 GetServerModuleCount.
    EXPECT_EQ(CallSlot<HRESULT>(client, 9, &window), S_OK);
    EXPECT_EQ(window, HostApplicationWindow());
    EXPECT_EQ(CallSlot<HRESULT>(client, 15, &window), S_OK);
    EXPECT_EQ(window, HostMainWindow());
    int32_t count = -1;
    EXPECT_EQ(CallSlot<HRESULT>(client, 11, &count), S_OK);
    EXPECT_EQ(count, 0);

    // Preset to a non-null value so the test can see that slot 13 (GetCurrentView) writes nullptr
    // when the host has no current view.
    IDocumentView* view = reinterpret_cast<IDocumentView*>(static_cast<uintptr_t>(1));
    EXPECT_EQ(CallSlot<HRESULT>(client, 13, &view), S_OK);
    EXPECT_EQ(view, nullptr);
    HostSettings().HasCurrentView = true;
    EXPECT_EQ(CallSlot<HRESULT>(client, 13, &view), S_OK);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CallSlot<HRESULT>(view, 17), S_OK);  // UpdateStatusBar
    view->Release();
    HostSettings().HasCurrentView = false;

    TWideString pcb("PCB");
    IServerModule* module = reinterpret_cast<IServerModule*>(static_cast<uintptr_t>(1));
    EXPECT_EQ(CallSlot<HRESULT>(client, 14, pcb.Get(), &module), S_OK);
    EXPECT_EQ(module, nullptr);
    // With no server modules registered, index 0 is out of range and the host answers
    // E_INVALIDARG, logged as 0x80070057.
    EXPECT_EQ(CallSlot<HRESULT>(client, 18, int32_t{0}, &module), E_INVALIDARG);

    IHostUserInterface* ui = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(client, 17, &ui), S_OK);
    ASSERT_NE(ui, nullptr);
    TWideString ready("Ready");
    // On the user interface, slot 3 is SetStatusText; the text lands in pane 2 of the host's
    // status bar.
    EXPECT_EQ(CallSlot<HRESULT>(ui, 3, int32_t{2}, ready.Get()), S_OK);
    EXPECT_EQ(HostStatusText(2), "Ready");
    // Preset to 9 so the journal's "handled=0" proves the host wrote the flag.
    HostBoolean handled = 9;
    EXPECT_EQ(CallSlot<HRESULT>(ui, 4, int32_t{VK_F1}, int32_t{0}, int32_t{-1}, int32_t{0}, &handled), S_OK);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(CallSlot<HRESULT>(ui, 5), S_OK);
    ui->Release();

    int32_t result = -1;
    EXPECT_EQ(CallSlot<HRESULT>(client, 30, pcb.Get(), &result), S_OK);
    EXPECT_EQ(CallSlot<HRESULT>(client, 38, static_cast<IServerDocument*>(nullptr)), S_OK);
    BSTR file = nullptr;
    TWideString topic("Dlg_Wizard");
    EXPECT_EQ(CallSlot<HRESULT>(client, 47, topic.Get(), &file), S_OK);
    HostBoolean valid = 9;
    BSTR fontName = nullptr;
    int32_t size = 0;
    uint8_t style = 0, charset = 0;
    uint32_t color = 0;
    EXPECT_EQ(CallSlot<HRESULT>(client, 48, int32_t{0}, &valid, &fontName, &size, &style, &color, &charset), S_OK);
    EXPECT_EQ(valid, 0);
    IAddressResolver* resolver = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(client, 49, &resolver), E_NOTIMPL);

    IOptionsManager* options = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(client, 56, &options), S_OK);
    ASSERT_NE(options, nullptr);
    TWideString store("Tracewell"), path("C:\\prefs\\TRACEWELL.INI"), section("SystemOptions"),
        digits("FractionalDigits_mm");
    IOptionsReader* reader = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(options, 3, store.Get(), path.Get(), &reader), S_OK);
    ASSERT_NE(reader, nullptr);
    int32_t value = 0;
    // With no stored value the reader returns the default passed in, 5; after the host's options
    // map gets the key "Tracewell/SystemOptions/FractionalDigits_mm" it returns 4 instead.
    EXPECT_EQ(CallSlot<HRESULT>(reader, 5, section.Get(), digits.Get(), int32_t{5}, &value), S_OK);
    EXPECT_EQ(value, 5);
    HostSettings().Options["Tracewell/SystemOptions/FractionalDigits_mm"] = 4;
    EXPECT_EQ(CallSlot<HRESULT>(reader, 5, section.Get(), digits.Get(), int32_t{5}, &value), S_OK);
    EXPECT_EQ(value, 4);
    HostSettings().Options.clear();
    reader->Release();
    options->Release();

    IProcessLauncher* launcher = nullptr;
    // The process launcher is reached through QueryInterface on the client rather than a client
    // slot.
    ASSERT_EQ(client->QueryInterface(IID_IProcessLauncher, reinterpret_cast<void**>(&launcher)), S_OK);
    char parameters[64] = "Action=All";
    // Slot 4 is RunProcess; the declared size 64 matches the real buffer, and 3 is the context the
    // journal records.
    EXPECT_EQ(CallSlot<HRESULT>(launcher, 4, "PCB:Zoom", parameters, int32_t{64}, int32_t{3}), S_OK);
    launcher->Release();

    std::vector<std::string> expected = {
        "IClient.GetApplicationHandle() -> 0x00000000",
        "IClient.GetMainWindowHandle() -> 0x00000000",
        "IClient.GetServerModuleCount() -> 0x00000000 count=0",
        "IClient.GetCurrentView() -> 0x00000000 none",
        "IClient.GetCurrentView() -> 0x00000000 view",
        "IDocumentView.UpdateStatusBar() -> 0x00000000",
        "IClient.GetServerModule(\"PCB\") -> 0x00000000 none",
        "IClient.GetServerModuleByIndex(0) -> 0x80070057",
        "IClient.GetUserInterface() -> 0x00000000",
        "IHostUserInterface.SetStatusText(2, \"Ready\") -> 0x00000000",
        "IHostUserInterface.ProcessShortcut(112, 0, -1, 0) -> 0x00000000 handled=0",
        "IHostUserInterface.AfterShortcut() -> 0x00000000",
        "IClient.StartServer(\"PCB\") -> 0x00000000",
        "IClient.ShowDocument(nil) -> 0x00000000",
        "IClient.GetHelpFileForTopic(\"Dlg_Wizard\") -> 0x00000000",
        "IClient.GetFontSettings(0) -> 0x00000000 valid=0",
        "IClient.GetAddressResolver() -> 0x80004001",
        "IClient.GetOptionsManager() -> 0x00000000",
        "IOptionsManager.OpenOptions(\"Tracewell\", \"C:\\\\prefs\\\\TRACEWELL.INI\") -> 0x00000000",
        "IOptionsReader.ReadInteger(\"SystemOptions\", \"FractionalDigits_mm\", 5) -> 0x00000000 value=5",
        "IOptionsReader.ReadInteger(\"SystemOptions\", \"FractionalDigits_mm\", 5) -> 0x00000000 value=4",
        "IProcessLauncher.RunProcess(\"PCB:Zoom\", \"Action=All\", 64, 3) -> 0x00000000",
    };
    // Compares the whole journal, so an extra, missing or reordered host call fails the test.
    EXPECT_EQ(Journal(), expected);
}

// ---- Command launch and the host's status bar -----------------------------------------------------

std::vector<std::string> g_runs;
// Records the context and parameters it got, and writes a journal line so its place among the host
// calls the launcher makes afterwards is visible.
void RunGo(int32_t Context, const char* Parameters)
{
    g_runs.push_back(std::to_string(Context) + " " + Parameters);
    HostJournal().Write("handler ran");
}

class HostModule : public TServerModule {
protected:
    // The friend declaration lets TServerModule::Create reach the protected constructor.
    friend class TServerModule;
    HostModule() = default;
    void RegisterCommands() override { CommandLauncher()->RegisterCommand("Go", RunGo, nullptr); }
    // An empty pointer: this module makes no documents.
    TInterfacePtr<IServerDocument> CreateServerDocument(int32_t, int32_t) override { return {}; }
};

TEST(HostServerModule, TakesTheHostsWindowAndClearsTheStatusBarWhenThereIsNoView)
{
    HostJournal().Clear();
    // Creating the module asks the host for its application window, the only journal line at that
    // point; the AddRef taken here is given back at the test's end.
    IServerModule* server = TServerModule::Create<HostModule>(HostClientInterface(), "HostTest")->ServerInterface();
    server->AddRef();
    EXPECT_EQ(Journal(), std::vector<std::string>{"IClient.GetApplicationHandle() -> 0x00000000"});
    EXPECT_EQ(GetApplicationHandle(), HostApplicationWindow());
    IClient* client = nullptr;
    EXPECT_EQ(server->GetClient(&client), S_OK);
    EXPECT_EQ(client, HostClientInterface());
    client->Release();

    ICommandLauncher* launcher = nullptr;
    server->GetCommandLauncher(&launcher);

    HostJournal().Clear();
    // Registered as "Go" but launched as "GO" and later "go": both reach the handler, so command
    // names are matched without regard to case.
    EXPECT_EQ(launcher->LaunchCommand("GO", "P=1", 0, 12), S_OK);
    // After the handler, with no current view, the launcher clears status panes 1, 2 and 3, asking
    // for the user interface anew for each.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "handler ran",
                             "IClient.GetCurrentView() -> 0x00000000 none",
                             "IClient.GetUserInterface() -> 0x00000000",
                             "IHostUserInterface.SetStatusText(1, \"\") -> 0x00000000",
                             "IClient.GetUserInterface() -> 0x00000000",
                             "IHostUserInterface.SetStatusText(2, \"\") -> 0x00000000",
                             "IClient.GetUserInterface() -> 0x00000000",
                             "IHostUserInterface.SetStatusText(3, \"\") -> 0x00000000",
                         }));

    // With a current view the launcher asks the view to update the status bar instead of clearing
    // panes itself.
    HostSettings().HasCurrentView = true;
    HostJournal().Clear();
    EXPECT_EQ(launcher->LaunchCommand("go", "P=2", 0, 13), S_OK);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"handler ran", "IClient.GetCurrentView() -> 0x00000000 view",
                                                   "IDocumentView.UpdateStatusBar() -> 0x00000000"}));
    HostSettings().HasCurrentView = false;

    HostJournal().Clear();
    // An unregistered command still answers S_OK, but neither the handler nor the host is called.
    EXPECT_EQ(launcher->LaunchCommand("Unknown", "", 0, 0), S_OK);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(g_runs, (std::vector<std::string>{"12 P=1", "13 P=2"}));
    server->Release();
}

TEST(HostProcessRequests, RunClientProcessHandsTheRequestToTheLauncher)
{
    char buffer[4096] = "";
    // Writes "FootPrint=SO8" into the buffer, which RunClientProcess then hands on with its full
    // declared size of 4096 and context 7.
    SetParameterValue(buffer, sizeof buffer, "FootPrint", "SO8");
    HostJournal().Clear();
    RunClientProcess("PCB:CreateComponent", buffer, sizeof buffer, 7);
    EXPECT_EQ(LastLine(), "IProcessLauncher.RunProcess(\"PCB:CreateComponent\", \"FootPrint=SO8\", 4096, 7) -> 0x00000000");

    // A failing answer from the host's launcher makes RunClientProcess throw EHostError carrying
    // that code.
    HostSettings().ProcessAnswer = E_FAIL;
    try {
        RunClientProcess("PCB:Zoom", buffer, sizeof buffer, 7);
        ADD_FAILURE() << "a failing answer must raise";
    } catch (const EHostError& e) {
        EXPECT_EQ(e.Code(), E_FAIL);
    }
    HostSettings().ProcessAnswer = S_OK;

    // A forwarder (the PCB editor's) answers the requests it knows and may write back results.
    AddHostProcessForwarder([](const char* name, char* params, int32_t size, int32_t, bool& handled) {
        // Handles only "PCB:Zoom" and writes its result into the caller's buffer, cut to the
        // declared size.
        handled = std::string(name) == "PCB:Zoom";
        if (handled)
            lstrcpynA(params, "Done=1", size);
        return S_OK;
    });
    char zoom[16] = "Action=All";
    RunClientProcess("PCB:Zoom", zoom, sizeof zoom, 1);
    // The journal logs the parameters as they were sent, "Action=All", and marks the request as
    // forwarded; the buffer afterwards holds the forwarder's "Done=1".
    EXPECT_EQ(LastLine(), "IProcessLauncher.RunProcess(\"PCB:Zoom\", \"Action=All\", 16, 1) -> 0x00000000 forwarded");
    EXPECT_STREQ(zoom, "Done=1");
    // A request the forwarder does not handle goes to the host as usual and leaves the buffer as
    // it was.
    RunClientProcess("PCB:Other", zoom, sizeof zoom, 1);
    EXPECT_EQ(LastLine(), "IProcessLauncher.RunProcess(\"PCB:Other\", \"Done=1\", 16, 1) -> 0x00000000");
    // Removed so the forwarder does not answer requests in later tests.
    ClearHostProcessForwarders();
}

// ---- The workspace ------------------------------------------------------------------------------

TEST(HostWorkspace, FoundOnlyOnceTheHostLoadedItAndResolvesServerKeys)
{
    // The workspace module must not be loaded yet; while it is absent, GetWorkspaceInterface still
    // succeeds but gives a null workspace.
    ASSERT_EQ(GetModuleHandleA("Keelhaven.dll"), nullptr);
    IWorkspace* workspace = nullptr;
    EXPECT_EQ(GetWorkspaceInterface(&workspace), S_OK);
    EXPECT_EQ(workspace, nullptr);
    HostJournal().Clear();
    // Preset non-null so the test sees FindServerModule write nullptr.
    IServerModule* found = reinterpret_cast<IServerModule*>(static_cast<uintptr_t>(1));
    FindServerModule("HostTest", &found);
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(Journal().empty());  // no workspace: the client is not asked

    // Once the module is loaded, the same call finds the workspace.
    HMODULE keelhaven = LoadLibraryA("Keelhaven.dll");
    ASSERT_NE(keelhaven, nullptr);
    EXPECT_EQ(GetWorkspaceInterface(&workspace), S_OK);
    ASSERT_NE(workspace, nullptr);
    TWideString name("Nothing");
    BSTR key = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(workspace, 54, name.Get(), &key), S_OK);  // ResolveServerKey
    EXPECT_EQ(key, nullptr);
    workspace->Release();

    IServerModule* server = TServerModule::Create<HostModule>(HostClientInterface(), "HostTest")->ServerInterface();
    server->AddRef();
    // The host now answers GetServerModule("HostTestKey") with this module.
    RegisterHostServerModule("HostTestKey", server);
    using TRegister = void(__stdcall*)(const char*, const char*);
    auto registerKey = reinterpret_cast<TRegister>(GetProcAddress(keelhaven, "RegisterServerKey"));
    ASSERT_NE(registerKey, nullptr);
    // Maps the server name "HostTest" to the key the host knows; the lowercase lookup below still
    // resolves, with the name passed on as given.
    registerKey("HostTest", "HostTestKey");

    HostJournal().Clear();
    FindServerModule("hosttest", &found);
    EXPECT_EQ(found, server);
    // A module that is found comes with a reference the caller must release.
    if (found)
        found->Release();
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "IWorkspace.ResolveServerKey(\"hosttest\") -> 0x00000000 key=\"HostTestKey\"",
                             "IClient.GetServerModule(\"HostTestKey\") -> 0x00000000 module",
                         }));

    HostJournal().Clear();
    // An unknown name resolves to an empty key, and then the client is not asked for a module.
    FindServerModule("Questdesk", &found);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(Journal(), std::vector<std::string>{
                             "IWorkspace.ResolveServerKey(\"Questdesk\") -> 0x00000000 key=\"\""});

    // Resets the key to empty and removes the module from the host, then gives back the AddRef
    // taken when it was created.
    registerKey("HostTest", "");
    UnregisterHostServerModule("HostTestKey");
    server->Release();
}

}  // namespace

namespace {

TEST(HostBinding, MainWindowComesFromTheClient)
{
    // The handle comes from the client's GetMainWindowHandle, as the journal's last line shows.
    HWND main = GetClientMainWindowHandle();
    EXPECT_EQ(main, HostMainWindow());
    EXPECT_EQ(LastLine(), "IClient.GetMainWindowHandle() -> 0x00000000");
}

} // namespace
