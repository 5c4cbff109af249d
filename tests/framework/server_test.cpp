// The server module, its command launcher and process control, and the exception hook, with no
// host client (a library loaded outside a host).
#include <gtest/gtest.h>

#include "RT_ServerImplementation.h"
#include "Rt_Application.h"
#include "SlotCall.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the raise hook's work for the whole program, as a library does from its start-up.
class HookEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallErrorInfoRaiseHook(); }
    void TearDown() override { RestoreRaiseExceptionProc(); }
};
// gtest takes ownership of the environment; registering it in a static initialiser installs the
// hook before the first test and restores it after the last.
const auto* const g_hookEnvironment = ::testing::AddGlobalTestEnvironment(new HookEnvironment);

// Lines recorded by the run and state procedures; tests clear it before comparing.
std::vector<std::string> g_runs;

void RunFirst(int32_t Context, const char* Parameters)
{
    // Records the launch context and parameters, writing "nil" for null parameters.
    g_runs.push_back("first " + std::to_string(Context) + " " + (Parameters ? Parameters : "nil"));
}
void RunSecond(int32_t, const char*) { g_runs.push_back("second"); }
// A project exception thrown from inside a command, to reach the launcher's boundary.
void RunRaising(int32_t, const char*) { throw Exception("The footprint cannot be made."); }

void StateSwapped(int32_t B, int32_t A, int32_t& I1, int32_t& I2, int32_t& I3, bool& B1, bool& B2)
{
    // The host's A and B arrive swapped; the presets arrive as the outputs' starting values.
    g_runs.push_back("state B=" + std::to_string(B) + " A=" + std::to_string(A) + " presets " + std::to_string(I1) +
                     "," + std::to_string(I2) + "," + std::to_string(I3) + "," + std::to_string(B1) + "," +
                     std::to_string(B2));
    // These writes must reach the caller's variables, replacing the presets logged above.
    I1 = 10;
    I2 = 20;
    I3 = 30;
    B1 = true;
    B2 = false;
}

// GetErrorInfo hands over the thread's error object and clears it, so a second call finds none;
// with none set, an empty pair is returned. Both strings are freed and the object released before
// returning.
std::pair<std::wstring, std::wstring> TakeErrorInfo()
{
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return {};
    BSTR source = nullptr, description = nullptr;
    info->GetSource(&source);
    info->GetDescription(&description);
    std::pair<std::wstring, std::wstring> r{source ? source : L"", description ? description : L""};
    SysFreeString(source);
    SysFreeString(description);
    info->Release();
    return r;
}

// Names match without regard to case, and a second registration under the same name is ignored
// entirely, its state procedure too: two commands remain. LaunchCommand passes its fourth argument
// as Context (7, not 99) with the parameters, and answers S_OK for an unknown or null name without
// running anything.
TEST(CommandLauncher, FindsNamesWithoutRegardToCaseAndKeepsTheFirstRegistration)
{
    TCommandLauncher launcher("Probe");
    launcher.RegisterCommand("RunWizard", RunFirst, nullptr);
    launcher.RegisterCommand("RUNWIZARD", RunSecond, StateSwapped);
    launcher.RegisterCommand("Alpha", RunSecond, nullptr);
    EXPECT_EQ(launcher.CommandCount(), 2);
    EXPECT_EQ(launcher.FindRunProc("runwizard"), &RunFirst);
    EXPECT_EQ(launcher.FindStateProc("RunWizard"), nullptr);
    EXPECT_EQ(launcher.FindRunProc("Zulu"), nullptr);

    g_runs.clear();
    ICommandLauncher* intf = &launcher;
    for (const char* name : {"runwizard", "RUNWIZARD"})
        EXPECT_EQ(intf->LaunchCommand(name, "A=1", 99, 7), S_OK);
    EXPECT_EQ(intf->LaunchCommand("Unknown", "A=1", 0, 7), S_OK);
    EXPECT_EQ(intf->LaunchCommand(nullptr, nullptr, 0, 0), S_OK);
    EXPECT_EQ(g_runs, (std::vector<std::string>{"first 7 A=1", "first 7 A=1"}));
}

TEST(CommandLauncher, StateIsPresetAndTheStateProcedureGetsBThenA)
{
    TCommandLauncher launcher("Probe");
    launcher.RegisterCommand("Plain", RunFirst, nullptr);
    launcher.RegisterCommand("Stated", RunFirst, StateSwapped);
    // Outputs start at 5 and 9 so the test can see the launcher overwrite them.
    int32_t i1 = 5, i2 = 5, i3 = 5;
    HostBoolean b1 = 9, b2 = 9;
    // Through the raw slot: GetCommandState is the launcher's slot 4.
    EXPECT_EQ((CallSlot<HRESULT>(static_cast<ICommandLauncher*>(&launcher), 4, "plain", int32_t{1}, int32_t{2}, &i1,
                                 &i2, &i3, &b1, &b2)),
              S_OK);
    // A command without a state procedure leaves the presets -1, 0, -1, 0, 0; an unknown name does
    // the same.
    EXPECT_EQ(std::vector<int>({i1, i2, i3, b1, b2}), std::vector<int>({-1, 0, -1, 0, 0}));
    EXPECT_EQ(launcher.GetCommandState("Missing", 1, 2, &i1, &i2, &i3, &b1, &b2), S_OK);
    EXPECT_EQ(std::vector<int>({i1, i2, i3, b1, b2}), std::vector<int>({-1, 0, -1, 0, 0}));

    g_runs.clear();
    // For a command with a state procedure the presets are passed in, A=1 and B=2 arrive as B then
    // A, and the procedure's 10, 20, 30, true, false come back, true as 1.
    EXPECT_EQ(launcher.GetCommandState("STATED", 1, 2, &i1, &i2, &i3, &b1, &b2), S_OK);
    EXPECT_EQ(g_runs, std::vector<std::string>{"state B=2 A=1 presets -1,0,-1,0,0"});
    EXPECT_EQ(std::vector<int>({i1, i2, i3, b1, b2}), std::vector<int>({10, 20, 30, 1, 0}));
}

TEST(CommandLauncher, AnExceptionInAHandlerAnswersUnexpectedWithTheErrorInformation)
{
    TCommandLauncher launcher("Probe");
    launcher.RegisterCommand("Fails", RunRaising, nullptr);
    // Clearing any earlier error information so only this call's can be read back.
    SetErrorInfo(0, nullptr);
    // LaunchCommand is the launcher's slot 3.
    HRESULT hr = CallSlot<HRESULT>(static_cast<ICommandLauncher*>(&launcher), 3, "fails", "", int32_t{0}, int32_t{0});
    // 0x8000FFFF is E_UNEXPECTED; the error information gives the module's file name as source and
    // the exception's text as description.
    EXPECT_EQ(hr, static_cast<HRESULT>(0x8000FFFF));
    auto info = TakeErrorInfo();
    EXPECT_EQ(info.first, L"framework_tests.exe");
    EXPECT_EQ(info.second, L"The footprint cannot be made.");
    EXPECT_EQ(GetThisModuleFileName(), "framework_tests.exe");
}

void RunBadAlloc(int32_t, const char*)
{
    // A project exception handled inside the command leaves its text behind...
    try {
        throw Exception("Handled inside the command.");
    } catch (const Exception&) {
    }
    // ...and what reaches the boundary is not one of ours.
    throw std::bad_alloc();
}
void RunOutOfRange(int32_t, const char*)
{
    std::vector<int> none;
    // at(3) on an empty vector throws std::out_of_range before anything is recorded; it too is
    // reported as unknown.
    g_runs.push_back(std::to_string(none.at(3)));
}
void RunNonStandard(int32_t, const char*) { throw 42; }
void RunEarlierObject(int32_t, const char*)
{
    // The exception thrown was made before another one was raised and handled.
    Exception outer("The outer failure.");
    try {
        throw Exception("An inner failure, handled.");
    } catch (const Exception&) {
    }
    // The copy thrown carries the outer text, and that, not the inner text raised since, is the
    // expected description.
    throw outer;
}

TEST(CommandLauncher, EveryExceptionAtTheBoundarySetsFreshErrorInformation)
{
    struct Case {
        const char* Name;
        void (*Run)(int32_t, const char*);
        const wchar_t* Description;
    } cases[] = {
        {"BadAlloc", RunBadAlloc, L"Unknown exception"},
        {"OutOfRange", RunOutOfRange, L"Unknown exception"},
        {"NonStandard", RunNonStandard, L"Unknown exception"},
        {"EarlierObject", RunEarlierObject, L"The outer failure."},
    };
    TCommandLauncher launcher("Probe");
    for (const Case& c : cases)
        launcher.RegisterCommand(c.Name, c.Run, nullptr);
    for (const Case& c : cases) {
        // Stale information from an earlier call must not survive.
        try {
            throw Exception("Stale text of an earlier call.");
        } catch (const Exception&) {
        }
        HRESULT hr = CallSlot<HRESULT>(static_cast<ICommandLauncher*>(&launcher), 3, c.Name, "", int32_t{0},
                                       int32_t{0});
        EXPECT_EQ(hr, static_cast<HRESULT>(0x8000FFFF)) << c.Name;
        auto info = TakeErrorInfo();
        EXPECT_EQ(info.first, L"framework_tests.exe") << c.Name;
        EXPECT_EQ(info.second, c.Description) << c.Name;
    }
}

TEST(ProcessControl, CountsThroughItsInterfaceAndMayGoBelowZero)
{
    TProcessControl control;
    IProcessControl* intf = &control;
    int32_t count = 99;
    // The count starts at 0; two decrements give -2, an increment -1, and SetCount 41 then an
    // increment 42.
    intf->GetCount(&count);
    EXPECT_EQ(count, 0);
    CallSlot<HRESULT>(intf, 4, int32_t{0}, int32_t{0});  // Decrement
    CallSlot<HRESULT>(intf, 4, int32_t{0}, int32_t{0});
    CallSlot<HRESULT>(intf, 3, &count);                  // GetCount
    EXPECT_EQ(count, -2);
    CallSlot<HRESULT>(intf, 5, int32_t{0}, int32_t{0});  // Increment
    intf->GetCount(&count);
    EXPECT_EQ(count, -1);
    CallSlot<HRESULT>(intf, 6, int32_t{41});             // SetCount
    intf->Increment(0, 0);
    intf->GetCount(&count);
    EXPECT_EQ(count, 42);
    // AddRef and Release answer 0 here, so this stack object is not destroyed by its reference
    // count.
    EXPECT_EQ(intf->AddRef(), 0u);
    EXPECT_EQ(intf->Release(), 0u);
}

// ---- The module -------------------------------------------------------------------------------

// A document that counts what the module asks of it.
class TestDocument : public IServerDocument {
public:
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IServerDocument)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts move but the object is never deleted, so a stack instance can be used and
    // References read afterwards.
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(++References); }
    ULONG __stdcall Release() override { return static_cast<ULONG>(--References); }
// Each remaining interface method answers E_NOTIMPL; the number in the name gives its slot.
#define DOC_SLOT(N) HRESULT __stdcall Slot##N() override { return E_NOTIMPL; }
    DOC_SLOT(03) DOC_SLOT(04) DOC_SLOT(05) DOC_SLOT(06) DOC_SLOT(07) DOC_SLOT(08) DOC_SLOT(09) DOC_SLOT(10)
    DOC_SLOT(11) DOC_SLOT(14) DOC_SLOT(15) DOC_SLOT(16) DOC_SLOT(17) DOC_SLOT(18) DOC_SLOT(19) DOC_SLOT(20)
    DOC_SLOT(21) DOC_SLOT(23) DOC_SLOT(24) DOC_SLOT(25) DOC_SLOT(26) DOC_SLOT(27) DOC_SLOT(28) DOC_SLOT(29)
#undef DOC_SLOT
    HRESULT __stdcall GetViewCount(int32_t* Count) override { *Count = 0; return S_OK; }
    HRESULT __stdcall GetFileName(BSTR* FileName) override { *FileName = nullptr; return S_OK; }
    // No views: every index answers E_INVALIDARG with a null view.
    HRESULT __stdcall GetView(int32_t, IDocumentView** View) override { *View = nullptr; return E_INVALIDARG; }
    // Counted so a test can check that destroying the document calls this once.
    HRESULT __stdcall PrepareDestroy() override { ++Prepared; return S_OK; }

    long References = 0;
    int Prepared = 0;
};

// Lifecycle steps of the test module, in order; g_nextDocument is what the factory returns next,
// and g_failAfterCreate makes AfterCreate throw.
std::vector<std::string> g_moduleTrace;
TestDocument* g_nextDocument = nullptr;
bool g_failAfterCreate = false;

class TestModule : public TServerModule {
public:
    ~TestModule() override { g_moduleTrace.push_back("destroyed"); }

protected:
    // Lets TServerModule::Create reach the protected constructor.
    friend class TServerModule;
    TestModule() = default;
    void RegisterCommands() override
    {
        // Runs before AfterCreate during creation, when the launcher already carries the module's
        // name.
        g_moduleTrace.push_back("register " + CommandLauncher()->ModuleName());
        CommandLauncher()->RegisterCommand("Go", RunFirst, nullptr);
    }
    void AfterCreate() override
    {
        g_moduleTrace.push_back("after");
        if (g_failAfterCreate)
            throw Exception("Module cannot start");
    }
    TInterfacePtr<IServerDocument> CreateServerDocument(int32_t A, int32_t B) override
    {
        g_moduleTrace.push_back("document " + std::to_string(A) + " " + std::to_string(B));
        // A null g_nextDocument gives no document.
        return TInterfacePtr<IServerDocument>(g_nextDocument);
    }
};

IServerModule* NewModule(const char* name = "TestModule")
{
    // The reference taken here is the test's only one: as the tests below show, one Release brings
    // the count to 0 and destroys the module.
    IServerModule* server = TServerModule::Create<TestModule>(nullptr, name)->ServerInterface();
    server->AddRef();
    return server;
}

TEST(ServerModule, ConstructionRegistersTheModuleAndItsCommands)
{
    g_moduleTrace.clear();
    IServerModule* server = NewModule();
    // Creation publishes the module as the global server interface, then calls RegisterCommands
    // and AfterCreate in that order.
    EXPECT_EQ(GetServerModuleInterface(), server);
    EXPECT_EQ(g_moduleTrace, (std::vector<std::string>{"register TestModule", "after"}));

    // Raw slots: 12 GetModuleName, 8 GetCommandLauncher, 11 GetModuleHandle, 7 GetClient.
    BSTR name = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(server, 12, &name), S_OK);
    EXPECT_STREQ(name, L"TestModule");
    SysFreeString(name);
    ICommandLauncher* launcher = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(server, 8, &launcher), S_OK);
    ASSERT_NE(launcher, nullptr);
    g_runs.clear();
    EXPECT_EQ(launcher->LaunchCommand("go", "X=1", 0, 3), S_OK);  // no client: nothing after the run
    EXPECT_EQ(g_runs, std::vector<std::string>{"first 3 X=1"});
    HINSTANCE instance = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(server, 11, &instance), S_OK);
    EXPECT_EQ(instance, GetModuleHandleA(nullptr));
    // Outputs are seeded with 1 so the test proves the method writes null rather than leaving them
    // alone.
    IClient* client = reinterpret_cast<IClient*>(static_cast<uintptr_t>(1));
    EXPECT_EQ(CallSlot<HRESULT>(server, 7, &client), S_OK);
    EXPECT_EQ(client, nullptr);

    IOptionsPageProvider* pages = nullptr;
    // The options page provider comes from the module by QueryInterface; it has no page for
    // "General", and its slots 4 and 5 answer S_OK.
    ASSERT_EQ(server->QueryInterface(IID_IOptionsPageProvider, reinterpret_cast<void**>(&pages)), S_OK);
    IOptionsPage* page = reinterpret_cast<IOptionsPage*>(static_cast<uintptr_t>(1));
    TWideString general(L"General");
    EXPECT_EQ(CallSlot<HRESULT>(pages, 3, general.Get(), &page), S_OK);
    EXPECT_EQ(page, nullptr);
    EXPECT_EQ(CallSlot<HRESULT>(pages, 4), S_OK);
    EXPECT_EQ(CallSlot<HRESULT>(pages, 5), S_OK);
    pages->Release();
    IDocumentOptionsView* view = reinterpret_cast<IDocumentOptionsView*>(static_cast<uintptr_t>(1));
    EXPECT_EQ(CallSlot<HRESULT>(server, 16, general.Get(), &view), S_OK);
    EXPECT_EQ(view, nullptr);
    IUnknown* reserved = reinterpret_cast<IUnknown*>(static_cast<uintptr_t>(1));
    EXPECT_EQ(CallSlot<HRESULT>(server, 17, int32_t{1}, &reserved), S_OK);
    EXPECT_EQ(reserved, nullptr);
    EXPECT_EQ(CallSlot<HRESULT>(server, 4, int32_t{5}), S_OK);  // Notify

    g_moduleTrace.clear();
    // Dropping the last reference destroys the module and clears the global interface.
    EXPECT_EQ(server->Release(), 0u);
    EXPECT_EQ(g_moduleTrace, std::vector<std::string>{"destroyed"});
    EXPECT_EQ(GetServerModuleInterface(), nullptr);
}

TEST(ServerModule, LivesByItsReferencesAndLeavesAnotherModulesGlobalAlone)
{
    g_moduleTrace.clear();
    IServerModule* first = NewModule("First");
    IServerModule* again = nullptr;
    // QueryInterface adds a second reference to the first module, and creating a second module
    // replaces the global.
    ASSERT_EQ(first->QueryInterface(IID_IServerModule, reinterpret_cast<void**>(&again)), S_OK);
    IServerModule* second = NewModule("Second");
    EXPECT_EQ(GetServerModuleInterface(), second);
    // The first module lives on until both of its references are gone; its destruction leaves the
    // global with the second module.
    first->Release();
    EXPECT_TRUE(std::find(g_moduleTrace.begin(), g_moduleTrace.end(), "destroyed") == g_moduleTrace.end());
    again->Release();
    EXPECT_EQ(std::count(g_moduleTrace.begin(), g_moduleTrace.end(), "destroyed"), 1);
    EXPECT_EQ(GetServerModuleInterface(), second);
    second->Release();
    EXPECT_EQ(GetServerModuleInterface(), nullptr);
}

TEST(ServerModule, AConstructorFailingHalfWayLeavesNoModuleBehind)
{
    g_moduleTrace.clear();
    g_failAfterCreate = true;
    // AfterCreate throws after RegisterCommands has run: Create passes the exception on, destroys
    // the part-built module and leaves no global behind.
    EXPECT_THROW(TServerModule::Create<TestModule>(nullptr, "Broken"), Exception);
    g_failAfterCreate = false;
    EXPECT_EQ(g_moduleTrace, (std::vector<std::string>{"register Broken", "after", "destroyed"}));
    EXPECT_EQ(GetServerModuleInterface(), nullptr);
}

TEST(ServerModule, DocumentsComeFromTheFactoryAndGoThroughPrepareDestroy)
{
    IServerModule* server = NewModule();
    int32_t count = -1;

    g_nextDocument = nullptr;
    IServerDocument* document = reinterpret_cast<IServerDocument*>(static_cast<uintptr_t>(1));
    // With a null factory result, creation answers S_OK with a null document and nothing is added
    // to the list.
    EXPECT_EQ(CallSlot<HRESULT>(server, 5, int32_t{1}, int32_t{2}, &document), S_OK);  // CreateDocument
    EXPECT_EQ(document, nullptr);
    server->GetDocumentCount(&count);
    EXPECT_EQ(count, 0);

    TestDocument doc;
    g_nextDocument = &doc;
    EXPECT_EQ(CallSlot<HRESULT>(server, 21, int32_t{3}, int32_t{4}, HostBoolean{0}, &document), S_OK);  // Ex
    EXPECT_EQ(document, &doc);
    // Slot 10 returns the listed document with a reference added, released at once; the caller's
    // own reference goes too.
    EXPECT_EQ(doc.References, 2);  // the caller's and the module list's
    EXPECT_EQ(CallSlot<HRESULT>(server, 9, &count), S_OK);
    EXPECT_EQ(count, 1);
    IServerDocument* again = nullptr;
    EXPECT_EQ(CallSlot<HRESULT>(server, 10, int32_t{0}, &again), S_OK);
    EXPECT_EQ(again, &doc);
    again->Release();
    document->Release();

    // Destroying calls PrepareDestroy once, takes the document off the list and drops the list's
    // reference, bringing References to 0.
    EXPECT_EQ(CallSlot<HRESULT>(server, 6, static_cast<IServerDocument*>(&doc)), S_OK);  // DestroyDocument
    EXPECT_EQ(doc.Prepared, 1);
    server->GetDocumentCount(&count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(doc.References, 0);
    g_nextDocument = nullptr;
    server->Release();
}

TEST(ServerModule, IndexOutOfRangeAnswersUnexpectedWithNilOutValues)
{
    IServerModule* server = NewModule();
    TestDocument item;
    // Adding an item takes a reference that the list keeps until RemoveItem.
    EXPECT_EQ(CallSlot<HRESULT>(server, 20, static_cast<IUnknown*>(&item)), S_OK);  // AddItem
    int32_t count = 0;
    EXPECT_EQ(CallSlot<HRESULT>(server, 14, &count), S_OK);  // GetItemCount
    EXPECT_EQ(count, 1);

    for (int32_t index : {-1, 1, 1000}) {
        IUnknown* got = reinterpret_cast<IUnknown*>(static_cast<uintptr_t>(1));
        // -1, 1 and 1000 all lie outside one item and no documents: both lookups answer
        // E_UNEXPECTED and null their output.
        EXPECT_EQ(CallSlot<HRESULT>(server, 15, index, &got), static_cast<HRESULT>(0x8000FFFF)) << index;
        EXPECT_EQ(got, nullptr);
        IServerDocument* doc = reinterpret_cast<IServerDocument*>(static_cast<uintptr_t>(1));
        EXPECT_EQ(server->GetDocument(index, &doc), static_cast<HRESULT>(0x8000FFFF)) << index;
        EXPECT_EQ(doc, nullptr);
    }
    auto info = TakeErrorInfo();
    // Each failing call replaces the error information, so the last index tried, 1000, is the one
    // named.
    EXPECT_EQ(info.second, L"List index out of bounds (1000)");

    IUnknown* got = nullptr;
    EXPECT_EQ(server->GetItem(0, &got), S_OK);
    EXPECT_EQ(got, static_cast<IUnknown*>(&item));
    got->Release();
    EXPECT_EQ(CallSlot<HRESULT>(server, 19, static_cast<IUnknown*>(&item)), S_OK);  // RemoveItem
    server->GetItemCount(&count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(item.References, 0);
    server->Release();
}

int g_idleRuns = 0;
void CountIdle() { ++g_idleRuns; }

TEST(ServerModule, IdlePostsToTheApplicationWindowOnlyWhenMessagesWait)
{
    HWND window = CreateWindowExA(0, "STATIC", "app", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetApplicationHandle(window);
    // The previous idle handler is kept and put back at the end.
    TIdleHandler previous = SetApplicationIdleHandler(CountIdle);
    IServerModule* server = NewModule();
    MSG msg;
    // Draining the thread's queue so no message left from window creation counts as waiting.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }

    g_idleRuns = 0;
    // With an empty queue, Idle runs the handler once and posts nothing to the application window.
    EXPECT_EQ(CallSlot<HRESULT>(server, 3), S_OK);  // Idle, with an empty queue
    EXPECT_EQ(g_idleRuns, 1);
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_USER, WM_USER, PM_REMOVE));

    // A waiting thread message makes Idle post WM_USER with zero parameters to the application
    // window; the WM_APP message itself stays queued, since the peek below filters on the window
    // and WM_USER.
    PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
    EXPECT_EQ(server->Idle(), S_OK);
    EXPECT_EQ(g_idleRuns, 2);
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(msg.lParam, 0);

    server->Release();
    SetApplicationIdleHandler(previous);
    SetApplicationHandle(nullptr);
    DestroyWindow(window);
}

}  // namespace
