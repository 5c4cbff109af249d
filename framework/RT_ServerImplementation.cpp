/*
 * Implements the server side that the host talks to. TCommandLauncher keeps command names sorted,
 * without regard to case, and binary-searches them to run commands and report command state.
 * TProcessControl is a plain counter. TServerModule holds the documents, items, launcher and
 * process control, and exposes them through COM methods that run their bodies in HostCall, so any
 * exception becomes HostUnexpected with error information. Init sets the globals first, then
 * builds the launcher and registers commands, because those steps may reach the client. The raise
 * hook at the end copies every raised exception's message into COM error information.
 */
#include "RT_ServerImplementation.h"

#include "Rt_Application.h"
#include "Rt_Units.h"
#include "Rt_Util.h"

#include <algorithm>
#include <cstdio>

// ---- TCommandLauncher -------------------------------------------------------------------------

TCommandLauncher::TCommandLauncher(std::string ModuleName) : FModuleName(std::move(ModuleName)) {}

// Binary search with AnsiCompareText, which ignores case. It answers the index when found, else
// -(insertion point + 1). For example, in ["Alpha","Gamma"], "Beta" ends with lo=1 and answers -2,
// so the insert goes at 1. An empty list answers -1, so the insert goes at 0.
int TCommandLauncher::Search(const std::string& Name) const
{
    int lo = 0;
    int hi = static_cast<int>(FCommands.size()) - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = AnsiCompareText(FCommands[static_cast<size_t>(mid)].first, Name);
        if (c < 0)
            lo = mid + 1;
        else if (c > 0)
            hi = mid - 1;
        else
            return mid;
    }
    return -(lo + 1);
}

// The handler is built before the search and simply dropped on a duplicate. "Open" and "OPEN"
// count as the same name.
void TCommandLauncher::RegisterCommand(const std::string& Name, TCommandRunProc RunProc, TCommandStateProc StateProc)
{
    auto handler = std::make_unique<TCommandHandler>(RunProc, StateProc);
    int at = Search(Name);
    if (at >= 0)
        return;  // duplicates are ignored: the first registration stays
    FCommands.insert(FCommands.begin() + (-at - 1), {Name, std::move(handler)});
}

// The pointer is owned by FCommands and stays valid until the launcher is destroyed.
const TCommandHandler* TCommandLauncher::Find(const std::string& Name) const
{
    int at = Search(Name);
    return at >= 0 ? FCommands[static_cast<size_t>(at)].second.get() : nullptr;
}

TCommandRunProc TCommandLauncher::FindRunProc(const std::string& Name) const
{
    const TCommandHandler* h = Find(Name);
    return h ? h->FRunProc : nullptr;
}

TCommandStateProc TCommandLauncher::FindStateProc(const std::string& Name) const
{
    const TCommandHandler* h = Find(Name);
    return h ? h->FStateProc : nullptr;
}

// A null Name is treated as empty. An unknown command does nothing and still answers S_OK.
HRESULT __stdcall TCommandLauncher::LaunchCommand(const char* Name, const char* Parameters, int32_t /*Reserved*/,
                                                  int32_t Context)
{
    return HostCall([&] {
        TCommandRunProc run = FindRunProc(Name ? Name : "");
        if (!run)
            return;
        // After the run, the status bar of the current view is refreshed. With no view, status
        // fields 1 to 3 are cleared instead.
        run(Context, Parameters);

        // A library loaded outside a host has no client: there is no status bar to refresh.
        TInterfacePtr<IClient> client = GetClientInterface();
        if (!client)
            return;
        TInterfacePtr<IDocumentView> view;
        HostCheck(client->GetCurrentView(view.Out()), "IClient.GetCurrentView");
        if (view) {
            HostCheck(view->UpdateStatusBar(), "IDocumentView.UpdateStatusBar");
            return;
        }
        for (int32_t field = 1; field <= 3; ++field) {
            // The user interface is fetched again for each field.
            TInterfacePtr<IHostUserInterface> ui;
            HostCheck(client->GetUserInterface(ui.Out()), "IClient.GetUserInterface");
            if (ui)
                HostCheck(ui->SetStatusText(field, nullptr), "IHostUserInterface.SetStatusText");
        }
    });
}

// Note the order: B is passed to the state procedure before A.
HRESULT __stdcall TCommandLauncher::GetCommandState(const char* Name, int32_t A, int32_t B, int32_t* I1, int32_t* I2,
                                                    int32_t* I3, HostBoolean* B1, HostBoolean* B2)
{
    return HostCall([&] {
        // The defaults are -1, 0, -1, false, false. Publishing them before the lookup means an
        // unknown name, or a state procedure that throws, still leaves defined outputs.
        int32_t i1 = -1, i2 = 0, i3 = -1;
        bool b1 = false, b2 = false;
        // Outputs are preset before anything can fail.
        auto publish = [&] {
            if (I1) *I1 = i1;
            if (I2) *I2 = i2;
            if (I3) *I3 = i3;
            if (B1) *B1 = b1 ? HostTrue : HostFalse;
            if (B2) *B2 = b2 ? HostTrue : HostFalse;
        };
        publish();
        if (TCommandStateProc state = FindStateProc(Name ? Name : "")) {
            state(B, A, i1, i2, i3, b1, b2);
            publish();
        }
    });
}

// ---- TProcessControl --------------------------------------------------------------------------

HRESULT __stdcall TProcessControl::GetCount(int32_t* Count)
{
    // Only GetCount goes through HostCall; the other counter methods cannot throw.
    return HostCall([&] {
        if (Count)
            *Count = FCount;
    });
}

HRESULT __stdcall TProcessControl::Decrement(int32_t, int32_t)
{
    // There is no floor, so the count can go negative.
    --FCount;
    return S_OK;
}

HRESULT __stdcall TProcessControl::Increment(int32_t, int32_t)
{
    ++FCount;
    return S_OK;
}

HRESULT __stdcall TProcessControl::SetCount(int32_t Value)
{
    FCount = Value;
    return S_OK;
}

// ---- TServerModule ----------------------------------------------------------------------------

namespace {

template <class T>
void ClearOut(T** out)
{
    if (out)
        *out = nullptr;
}

[[noreturn]] void ListIndexError(int32_t index)
{
    char text[64];
    std::snprintf(text, sizeof text, "List index out of bounds (%ld)", static_cast<long>(index));
    throw Exception(text);
}

}  // namespace

// The globals are set first, so RegisterCommands and AfterCreate can reach the client. FModuleName
// must be set before CreateCommandLauncher, which reads it through GetModuleName.
void TServerModule::Init(IClient* Client, const std::string& ModuleName)
{
    SetClientInterface(Client);
    SetServerModuleInterface(static_cast<IServerModule*>(this));
    FClient = Client;
    FModuleName = ModuleName;
    CreateCommandLauncher();
    FProcessControl = std::make_unique<TProcessControl>();
    FDocuments.clear();
    FItems.clear();
    RegisterCommands();
    AfterCreate();
    if (Client) {
        HWND application = nullptr;
        HostCheck(Client->GetApplicationHandle(&application), "IClient.GetApplicationHandle");
        SetApplicationHandle(application);
    }
}

// Members are released in this order. The global is cleared only while it still points at this
// object.
TServerModule::~TServerModule()
{
    FItems.clear();
    FCommandLauncher.reset();
    FDocuments.clear();
    FProcessControl.reset();
    FOptionsPageClasses.reset();
    // Another module may have taken the global since (or this one never finished construction).
    if (GetServerModuleInterface() == static_cast<IServerModule*>(this))
        SetServerModuleInterface(nullptr);
}

// IUnknown answers the IServerModule pointer, so identity comparisons agree. A successful query
// adds a reference.
HRESULT __stdcall TServerModule::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IServerModule))
        *object = static_cast<IServerModule*>(this);
    else if (IsEqualIID(riid, IID_IOptionsPageProvider))
        *object = static_cast<IOptionsPageProvider*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG __stdcall TServerModule::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&FRefCount));
}

// The object deletes itself when the count reaches 0. The value after the decrement is returned.
ULONG __stdcall TServerModule::Release()
{
    LONG count = InterlockedDecrement(&FRefCount);
    if (count == 0) {
        try {
            delete this;
        } catch (...) {
        }
    }
    return static_cast<ULONG>(count);
}

HRESULT __stdcall TServerModule::Idle()
{
    return HostCall([&] {
        MSG msg;
        // When a message is waiting in the queue, WM_USER is posted to the application window
        // before idle processing runs.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            PostMessageA(GetApplicationHandle(), WM_USER, 0, 0);
        ApplicationIdle();
    });
}

HRESULT __stdcall TServerModule::Notify(int32_t)
{
    return S_OK;
}

// Forwards with the flag set to HostTrue.
HRESULT __stdcall TServerModule::CreateDocument(int32_t A, int32_t B, IServerDocument** Document)
{
    return CreateDocumentEx(A, B, HostTrue, Document);
}

HRESULT __stdcall TServerModule::CreateDocumentEx(int32_t A, int32_t B, HostBoolean Flag, IServerDocument** Document)
{
    // Cleared before HostCall, so any failure leaves nil.
    ClearOut(Document);
    return HostCall([&] {
        TInterfacePtr<IServerDocument> document = CreateServerDocumentEx(A, B, Flag != 0);
        if (!document)
            return;
        // The module keeps one reference in FDocuments, and the caller receives the local
        // reference through Detach. A null document answers S_OK with nil.
        FDocuments.push_back(document);
        if (Document)
            *Document = document.Detach();
    });
}

HRESULT __stdcall TServerModule::DestroyDocument(IServerDocument* Document)
{
    return HostCall([&] {
        if (!Document)
            return;
        // If PrepareDestroy fails, HostCheck throws and the document stays listed. An unlisted
        // document is simply ignored.
        HostCheck(Document->PrepareDestroy(), "IServerDocument.PrepareDestroy");
        auto it = std::find_if(FDocuments.begin(), FDocuments.end(),
                               [&](const TInterfacePtr<IServerDocument>& d) { return d.Get() == Document; });
        if (it != FDocuments.end())
            FDocuments.erase(it);
    });
}

HRESULT __stdcall TServerModule::GetClient(IClient** Client)
{
    ClearOut(Client);
    return HostCall([&] {
        if (Client && FClient) {
            FClient->AddRef();
            *Client = FClient;
        }
    });
}

HRESULT __stdcall TServerModule::GetCommandLauncher(ICommandLauncher** Launcher)
{
    ClearOut(Launcher);
    return HostCall([&] {
        // Handed out without AddRef; the module owns the object and keeps it alive.
        if (Launcher && FCommandLauncher)
            *Launcher = FCommandLauncher.get();
    });
}

HRESULT __stdcall TServerModule::GetDocumentCount(int32_t* Count)
{
    return HostCall([&] {
        if (Count)
            *Count = static_cast<int32_t>(FDocuments.size());
    });
}

HRESULT __stdcall TServerModule::GetDocument(int32_t Index, IServerDocument** Document)
{
    ClearOut(Document);
    return HostCall([&] {
        // For example, index 5 of 3 documents raises "List index out of bounds (5)", and the call
        // answers HostUnexpected. A valid index gives a counted copy.
        if (Index < 0 || static_cast<size_t>(Index) >= FDocuments.size())
            ListIndexError(Index);
        if (Document)
            *Document = TInterfacePtr<IServerDocument>(FDocuments[static_cast<size_t>(Index)]).Detach();
    });
}

HRESULT __stdcall TServerModule::GetModuleHandle(HINSTANCE* Handle)
{
    return HostCall([&] {
        if (Handle)
            *Handle = HInstance();
    });
}

HRESULT __stdcall TServerModule::GetModuleName(BSTR* Name)
{
    if (Name)
        *Name = nullptr;
    return HostCall([&] {
        // The caller frees the BSTR. An empty name gives nil.
        if (Name)
            *Name = AnsiToBstr(FModuleName);
    });
}

HRESULT __stdcall TServerModule::GetProcessControl(IProcessControl** Control)
{
    ClearOut(Control);
    return HostCall([&] {
        if (Control && FProcessControl)
            *Control = FProcessControl.get();
    });
}

HRESULT __stdcall TServerModule::GetItemCount(int32_t* Count)
{
    return HostCall([&] {
        if (Count)
            *Count = static_cast<int32_t>(FItems.size());
    });
}

HRESULT __stdcall TServerModule::GetItem(int32_t Index, IUnknown** Item)
{
    ClearOut(Item);
    return HostCall([&] {
        if (Index < 0 || static_cast<size_t>(Index) >= FItems.size())
            ListIndexError(Index);
        if (Item)
            *Item = TInterfacePtr<IUnknown>(FItems[static_cast<size_t>(Index)]).Detach();
    });
}

// The view always stays nil; the form's result is discarded.
HRESULT __stdcall TServerModule::CreateDocumentOptionsView(BSTR Name, IDocumentOptionsView** View)
{
    ClearOut(View);
    return HostCall([&] {
        // Only a form could become a view, and no module of this system makes one.
        CreateDocumentOptionsForm(BstrToAnsi(Name));
    });
}

// The reserved methods only clear their outputs and answer S_OK.
HRESULT __stdcall TServerModule::ReservedCreate1(int32_t, IUnknown** Result)
{
    ClearOut(Result);
    return S_OK;
}

HRESULT __stdcall TServerModule::ReservedCreate2(int32_t, int32_t, IUnknown** Result)
{
    ClearOut(Result);
    return S_OK;
}

HRESULT __stdcall TServerModule::RemoveItem(IUnknown* Item)
{
    return HostCall([&] {
        // Only the first matching entry is removed, so an item added twice stays listed once.
        auto it = std::find_if(FItems.begin(), FItems.end(),
                               [&](const TInterfacePtr<IUnknown>& i) { return i.Get() == Item; });
        if (it != FItems.end())
            FItems.erase(it);
    });
}

HRESULT __stdcall TServerModule::AddItem(IUnknown* Item)
{
    // The explicit constructor adds a reference. A null item is accepted and stored.
    return HostCall([&] { FItems.emplace_back(Item); });
}

// The page always stays nil, even for a listed name.
HRESULT __stdcall TServerModule::CreateOptionsPage(BSTR Name, IOptionsPage** Page)
{
    ClearOut(Page);
    return HostCall([&] {
        std::string name = BstrToAnsi(Name);
        if (!FOptionsPageClasses)
            return;
        // No options page class exists in this system; a listed name would still answer nil.
        (void)FOptionsPageClasses->count(name);
    });
}

HRESULT __stdcall TServerModule::ReservedOptions1()
{
    return S_OK;
}

HRESULT __stdcall TServerModule::ReservedOptions2()
{
    return S_OK;
}

// The default ignores the flag.
TInterfacePtr<IServerDocument> TServerModule::CreateServerDocumentEx(int32_t A, int32_t B, bool)
{
    return CreateServerDocument(A, B);
}

void* TServerModule::CreateDocumentOptionsForm(const std::string&)
{
    return nullptr;
}

void TServerModule::RegisterCommands() {}

// GetModuleName reads FModuleName, so Init must have set it already.
void TServerModule::CreateCommandLauncher()
{
    TWideString name;
    HostCheck(GetModuleName(name.Out()), "GetModuleName");
    FCommandLauncher = std::make_unique<TCommandLauncher>(name.Ansi());
}

void TServerModule::AfterCreate() {}

// ---- The exception hook -----------------------------------------------------------------------

namespace {
TExceptionRaisedHook g_savedRaiseHook = nullptr;
bool g_hookInstalled = false;
}

// Strips everything up to the last '\\', '/' or ':'. For example, "C:\dir\lib.dll" gives
// "lib.dll".
std::string GetThisModuleFileName()
{
    std::string path = GetModuleFileNameText(HInstance());
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Sets error information at the moment of the raise, then passes the exception to the hook that
// was there before.
void ErrorInfoRaiseHook(const Exception& E)
{
    SetHostErrorInfo(E.Message());
    if (g_savedRaiseHook)
        g_savedRaiseHook(E);
}

// Runs once, and keeps the previous hook for chaining and restoring. Thread notifications are
// switched off only when this module is not the executable, that is, when it is a library.
void InstallErrorInfoRaiseHook()
{
    if (g_hookInstalled)
        return;
    g_savedRaiseHook = SetExceptionRaisedHook(ErrorInfoRaiseHook);
    g_hookInstalled = true;
    // Thread notifications are of no use to the library; a program has none to switch off.
    if (HInstance() != GetModuleHandleA(nullptr))
        DisableThreadLibraryCalls(HInstance());
}

// Puts the saved hook back, so a later install starts afresh.
void RestoreRaiseExceptionProc()
{
    if (!g_hookInstalled)
        return;
    SetExceptionRaisedHook(g_savedRaiseHook);
    g_savedRaiseHook = nullptr;
    g_hookInstalled = false;
}

// The unit installs the hook at start-up and restores the previous one at finalization.
const TUnit UnitRT_ServerImplementation = {"RT_ServerImplementation", InstallErrorInfoRaiseHook,
                                           RestoreRaiseExceptionProc};
