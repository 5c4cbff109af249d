/*
 * Implements the host side that a plug-in talks to: one client object offering IClient and
 * IProcessLauncher, plus user-interface, document-view, options and translation services, all held
 * in process-lifetime globals. Each call is written to HostJournal, and HostSettings decides the
 * answers, including which calls fail through FailingCalls. Callers register server modules and
 * process forwarders and hand out HostClientInterface; the client looks in its own registrations
 * first and then in the HostNavigation functions. Each service counts the references plug-ins take
 * and return, and HostServiceReferenceFaults reports leftovers and over-releases. THostCallScope
 * records which host call is running, so other threads can report it.
 */
#include "HostClient.h"

#include "HostNavigation.h"

#include "HostExports.h"
#include "RT_HostCall.h"

#include <atomic>
#include <cstring>

namespace {

// Tried in registration order by RunProcess; the first forwarder that sets its handled flag
// decides the result.
std::vector<THostProcessForwarder> g_forwarders;
// Keyed servers, handed out ahead of the HostNavigation ones. std::map keeps them in key order,
// which is the order GetServerModuleByIndex counts them in. Pointers are stored without an AddRef.
std::map<std::string, IServerModule*> g_servers;
// Status bar texts by field index, written by SetStatusText and read back by HostStatusText.
std::map<int, std::string> g_statusTexts;
// Both windows are created on first request by HostApplicationWindow and HostMainWindow, then kept
// for the rest of the process.
HWND g_applicationWindow = nullptr;
HWND g_mainWindow = nullptr;

void Journal(const std::string& call, const std::string& args, const std::string& result)
{
    // Each journal line has the form call(args) -> result.
    HostJournal().Write(call + "(" + args + ") -> " + result);
}

std::string Hr(HRESULT hr)
{
    return JournalHex(hr);
}

// The code a call is made to fail with (journalled), or S_OK.
HRESULT FailingCall(const char* call)
{
    // A listed call with a success code counts as not failing. The result is therefore either S_OK
    // or a failure code, which callers test with a plain if.
    auto it = HostSettings().FailingCalls.find(call);
    if (it == HostSettings().FailingCalls.end() || SUCCEEDED(it->second))
        return S_OK;
    // The injected failure is journalled under the call's own name, with the word failing as its
    // arguments.
    Journal(call, "failing", Hr(it->second));
    return it->second;
}

// An object that lives as long as the process: counted for diagnostics, never freed.
// A service object that lives as long as the process, as the host's own objects do: it counts the
// references the plug-ins take and give back, so the host can report at exit any reference left
// behind, and any release beyond the references handed out (a real host would free the object
// then, and the plug-in's next call would reach freed memory).
struct TServiceCount {
    const char* Name;
    // References handed out minus references returned. Release never lets it stay below zero.
    LONG Count = 0;
    // How many Release calls found the count already at zero.
    LONG OverReleases = 0;
};
std::vector<TServiceCount*>& ServiceCounts()
{
    // A function-local static is built on first use. This lets the namespace-scope service objects
    // below register their counters from their constructors, whatever order globals are
    // initialised in.
    static std::vector<TServiceCount*> all;
    return all;
}

// Adds the reference counting to any set of interfaces I...; the derived class supplies
// QueryInterface. Nothing is deleted when the count reaches zero, so the counter address
// registered in ServiceCounts stays valid.
template <class... I>
class TStaticObject : public I... {
public:
    explicit TStaticObject(const char* name) : FCounter{name} { ServiceCounts().push_back(&FCounter); }
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FCounter.Count)); }
    ULONG __stdcall Release() override
    {
        LONG n = InterlockedDecrement(&FCounter.Count);
        // Example: with Count 1, a first Release returns 0. A second would give -1, so the count
        // is put back to 0, OverReleases becomes 1 and the journal notes it.
        if (n < 0) {
            InterlockedIncrement(&FCounter.Count);
            InterlockedIncrement(&FCounter.OverReleases);
            Journal(std::string(FCounter.Name) + ".Release", "", "over-released");
            return 0;
        }
        return static_cast<ULONG>(n);
    }
    long Count() const { return FCounter.Count; }

protected:
    TServiceCount FCounter;
};

// Each use defines a SlotNN override that journals Intf.SlotNN and returns E_NOTIMPL, so an entry
// with no host behaviour still answers.
#define HOST_SLOT(Intf, N)                                                    \
    HRESULT __stdcall Slot##N() override                                      \
    {                                                                         \
        Journal(#Intf ".Slot" #N, "", Hr(E_NOTIMPL));                         \
        return E_NOTIMPL;                                                     \
    }

// Every window class that CreateHostWindow registers uses this procedure. WM_USER is journalled
// with its parameters, and every message then gets default handling.
LRESULT CALLBACK ApplicationWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_USER)
        Journal("ApplicationWindow.WM_USER", std::to_string(wp) + ", " + std::to_string(lp), "0");
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateHostWindow(const char* className, const char* title, DWORD style)
{
    WNDCLASSA wc{};
    // The class is registered only on the first call for a given name; later calls reuse it.
    if (!GetClassInfoA(GetModuleHandleA(nullptr), className, &wc)) {
        wc.lpfnWndProc = ApplicationWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = className;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
    }
    // Windows have no parent or menu and get a fixed 800 by 600 frame at 40,40.
    return CreateWindowExA(0, className, title, style, 40, 40, 800, 600, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

// ---- Services ---------------------------------------------------------------------------------

class THostUserInterface : public TStaticObject<IHostUserInterface> {
public:
    THostUserInterface() : TStaticObject("IHostUserInterface") {}
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        // IUnknown and the service's own interface return the same pointer. Each success adds a
        // reference that the caller is expected to release.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IHostUserInterface)) {
            *object = static_cast<IHostUserInterface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT __stdcall SetStatusText(int32_t Index, BSTR Text) override
    {
        if (HRESULT failure = FailingCall("IHostUserInterface.SetStatusText"))
            return failure;
        // Index -1 clears every field. Any other index replaces that field's text, which
        // HostStatusText(Index) then returns.
        if (Index == -1)
            g_statusTexts.clear();
        else
            g_statusTexts[Index] = BstrToAnsi(Text);
        Journal("IHostUserInterface.SetStatusText", std::to_string(Index) + ", " + JournalWide(Text), Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall ProcessShortcut(int32_t Key, int32_t Alt, int32_t Shift, int32_t Ctrl, HostBoolean* Handled) override
    {
        // Never handles a shortcut: Handled is set to false whenever the caller passes somewhere
        // to put it.
        if (Handled)
            *Handled = HostFalse;
        Journal("IHostUserInterface.ProcessShortcut",
                std::to_string(Key) + ", " + std::to_string(Alt) + ", " + std::to_string(Shift) + ", " +
                    std::to_string(Ctrl),
                Hr(S_OK) + " handled=0");
        return S_OK;
    }
    HRESULT __stdcall AfterShortcut() override
    {
        Journal("IHostUserInterface.AfterShortcut", "", Hr(S_OK));
        return S_OK;
    }
};

class THostDocumentView : public TStaticObject<IDocumentView> {
public:
    THostDocumentView() : TStaticObject("IDocumentView") {}
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDocumentView)) {
            *object = static_cast<IDocumentView*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HOST_SLOT(IDocumentView, 03) HOST_SLOT(IDocumentView, 04) HOST_SLOT(IDocumentView, 05)
    HOST_SLOT(IDocumentView, 06) HOST_SLOT(IDocumentView, 07) HOST_SLOT(IDocumentView, 08)
    HOST_SLOT(IDocumentView, 09) HOST_SLOT(IDocumentView, 10) HOST_SLOT(IDocumentView, 11)
    HOST_SLOT(IDocumentView, 12) HOST_SLOT(IDocumentView, 13) HOST_SLOT(IDocumentView, 14)
    HOST_SLOT(IDocumentView, 18) HOST_SLOT(IDocumentView, 19) HOST_SLOT(IDocumentView, 20)
    HOST_SLOT(IDocumentView, 22) HOST_SLOT(IDocumentView, 23)
    HRESULT __stdcall GetViewName(BSTR* Name) override
    {
        *Name = SysAllocString(L"HostView");
        // Name holds a newly allocated BSTR, which the caller frees under the usual COM rule.
        Journal("IDocumentView.GetViewName", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetParameters(BSTR* Parameters) override
    {
        *Parameters = nullptr;
        // A null BSTR is the COM form of an empty string.
        Journal("IDocumentView.GetParameters", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall UpdateStatusBar() override
    {
        if (HRESULT failure = FailingCall("IDocumentView.UpdateStatusBar"))
            return failure;
        Journal("IDocumentView.UpdateStatusBar", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetDocument(IServerDocument** Document) override
    {
        *Document = nullptr;
        // Succeeds without a document, so callers must check the pointer before using it.
        Journal("IDocumentView.GetDocument", "", Hr(S_OK));
        return S_OK;
    }
};

// Each reader registers its own counter, so the exit report can list several IOptionsReader
// entries, one for each OpenOptions call. The store name is kept to prefix every option key the
// reader builds.
class THostOptionsReader final : public IOptionsReader {
public:
    // Readers are kept to the end of the process (their counts are checked at exit).
    explicit THostOptionsReader(std::string store) : FStore(std::move(store)) { ServiceCounts().push_back(&FCounter); }
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOptionsReader)) {
            *object = static_cast<IOptionsReader*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FCounter.Count)); }
    ULONG __stdcall Release() override
    {
        LONG n = InterlockedDecrement(&FCounter.Count);
        // Clamps at zero and counts the over-release the same way TStaticObject::Release does.
        if (n < 0) {
            InterlockedIncrement(&FCounter.Count);
            InterlockedIncrement(&FCounter.OverReleases);
            Journal("IOptionsReader.Release", "", "over-released");
            return 0;
        }
        return static_cast<ULONG>(n);
    }
    HOST_SLOT(IOptionsReader, 03) HOST_SLOT(IOptionsReader, 04)
    HRESULT __stdcall ReadInteger(BSTR Section, BSTR Name, int32_t Default, int32_t* Value) override
    {
        // Example: store Editor, section General and name TabSize look up Editor/General/TabSize
        // in HostSettings().Options. A missing key yields Default, and the call succeeds either
        // way.
        std::string key = FStore + "/" + BstrToAnsi(Section) + "/" + BstrToAnsi(Name);
        auto it = HostSettings().Options.find(key);
        *Value = it != HostSettings().Options.end() ? it->second : Default;
        Journal("IOptionsReader.ReadInteger",
                JournalWide(Section) + ", " + JournalWide(Name) + ", " + std::to_string(Default),
                Hr(S_OK) + " value=" + std::to_string(*Value));
        return S_OK;
    }

private:
    std::string FStore;
    // The default initialiser runs before the constructor body, so the counter already has its
    // name when the constructor registers it.
    TServiceCount FCounter{"IOptionsReader"};
};

class THostOptionsManager : public TStaticObject<IOptionsManager> {
public:
    THostOptionsManager() : TStaticObject("IOptionsManager") {}
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOptionsManager)) {
            *object = static_cast<IOptionsManager*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT __stdcall OpenOptions(BSTR StoreName, BSTR FileName, IOptionsReader** Reader) override
    {
        // Creates a new reader for each call, holding the one reference handed to the caller. The
        // reader is not deleted when that reference is released.
        auto* reader = new THostOptionsReader(BstrToAnsi(StoreName));
        reader->AddRef();
        *Reader = reader;
        Journal("IOptionsManager.OpenOptions", JournalWide(StoreName) + ", " + JournalWide(FileName), Hr(S_OK));
        return S_OK;
    }
};

class THostTranslationManager : public TStaticObject<ITranslationManager> {
public:
    THostTranslationManager() : TStaticObject("ITranslationManager") {}
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITranslationManager)) {
            *object = static_cast<ITranslationManager*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Answers from HostSettings().Translations; "ITranslationManager.Translate" in FailingCalls
    // fails the call.
    HRESULT __stdcall Translate(BSTR Context, BSTR Key, BSTR* Text, int32_t* Found) override
    {
        *Text = nullptr;
        *Found = 0;
        std::string args = JournalWide(Context) + ", " + JournalWide(Key);
        const THostSettings& settings = HostSettings();
        // Any entry for this call ends it with the stored code and no text; FailingCall is not
        // used here.
        auto failing = settings.FailingCalls.find("ITranslationManager.Translate");
        if (failing != settings.FailingCalls.end()) {
            Journal("ITranslationManager.Translate", args, Hr(failing->second));
            return failing->second;
        }
        // Null BSTRs count as empty, and SysStringLen keeps the full length. Example: context Main
        // and key Title give the lookup key Main|Title.
        std::wstring key = std::wstring(Context ? Context : L"", Context ? SysStringLen(Context) : 0) + L"|" +
                           std::wstring(Key ? Key : L"", Key ? SysStringLen(Key) : 0);
        auto found = settings.Translations.find(key);
        if (found == settings.Translations.end()) {
            Journal("ITranslationManager.Translate", args, Hr(S_OK) + " found=0");
            return S_OK;
        }
        *Text = SysAllocStringLen(found->second.data(), static_cast<UINT>(found->second.size()));
        *Found = 1;
        // Found is set to 1 only on this path; Text is a new BSTR for the caller.
        Journal("ITranslationManager.Translate", args, Hr(S_OK) + " found=1 " + JournalWide(*Text));
        return S_OK;
    }
    // "ITranslationManager.SetContext" in FailingCalls fails every call, and
    // "ITranslationManager.SetContext(<quoted context>)" the calls for that context only.
    HRESULT __stdcall SetContext(BSTR Context) override
    {
        const std::map<std::string, HRESULT>& failing = HostSettings().FailingCalls;
        auto any = failing.find("ITranslationManager.SetContext");
        // The per-context key uses JournalWide's quoting of the context, which is the form
        // HostCallCanFail accepts.
        auto one = failing.find("ITranslationManager.SetContext(" + JournalWide(Context) + ")");
        // A blanket entry wins over a per-context one. Example: with only the entry for context
        // Main listed, SetContext fails for Main and succeeds for every other context.
        HRESULT hr = any != failing.end() ? any->second : one != failing.end() ? one->second : S_OK;
        Journal("ITranslationManager.SetContext", JournalWide(Context), Hr(hr));
        return hr;
    }
    HRESULT __stdcall GetState(int32_t* Value) override
    {
        *Value = HostSettings().TranslationState;
        Journal("ITranslationManager.GetState", "", Hr(S_OK) + " value=" + std::to_string(*Value));
        return S_OK;
    }
};

// Namespace-scope instances whose constructors register their counters. They are handed out by
// address and live until the process ends.
THostUserInterface g_userInterface;
THostDocumentView g_view;
THostOptionsManager g_optionsManager;
THostTranslationManager g_translationManager;

// ---- The client -------------------------------------------------------------------------------

class THostClient : public TStaticObject<IClient, IProcessLauncher> {
public:
    THostClient() : TStaticObject("IClient") {}
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        // IUnknown maps to the IClient pointer. Both interfaces come from the one object, so the
        // single AddRef below covers either one.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClient))
            *object = static_cast<IClient*>(this);
        else if (IsEqualIID(riid, IID_IProcessLauncher))
            *object = static_cast<IProcessLauncher*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    // Slot03 serves both IClient and IProcessLauncher: neither is ever called.
    HOST_SLOT(IClient, 03) HOST_SLOT(IClient, 04) HOST_SLOT(IClient, 05) HOST_SLOT(IClient, 06)
    HOST_SLOT(IClient, 07) HOST_SLOT(IClient, 08) HOST_SLOT(IClient, 10) HOST_SLOT(IClient, 12)
    HOST_SLOT(IClient, 16) HOST_SLOT(IClient, 19) HOST_SLOT(IClient, 20) HOST_SLOT(IClient, 21)
    HOST_SLOT(IClient, 22) HOST_SLOT(IClient, 23) HOST_SLOT(IClient, 24) HOST_SLOT(IClient, 25)
    HOST_SLOT(IClient, 26) HOST_SLOT(IClient, 27) HOST_SLOT(IClient, 28) HOST_SLOT(IClient, 29)
    HOST_SLOT(IClient, 31) HOST_SLOT(IClient, 32) HOST_SLOT(IClient, 33) HOST_SLOT(IClient, 34)
    HOST_SLOT(IClient, 35) HOST_SLOT(IClient, 36) HOST_SLOT(IClient, 37) HOST_SLOT(IClient, 39)
    HOST_SLOT(IClient, 40) HOST_SLOT(IClient, 41) HOST_SLOT(IClient, 42) HOST_SLOT(IClient, 43)
    HOST_SLOT(IClient, 44) HOST_SLOT(IClient, 45) HOST_SLOT(IClient, 46) HOST_SLOT(IClient, 50)
    HOST_SLOT(IClient, 51) HOST_SLOT(IClient, 52) HOST_SLOT(IClient, 53) HOST_SLOT(IClient, 54)
    HOST_SLOT(IClient, 55) HOST_SLOT(IClient, 57) HOST_SLOT(IClient, 58) HOST_SLOT(IClient, 59)
    HOST_SLOT(IClient, 60) HOST_SLOT(IClient, 61) HOST_SLOT(IClient, 62) HOST_SLOT(IClient, 63)
    HOST_SLOT(IClient, 64) HOST_SLOT(IClient, 65) HOST_SLOT(IClient, 66) HOST_SLOT(IClient, 67)
    HOST_SLOT(IClient, 68) HOST_SLOT(IClient, 69) HOST_SLOT(IClient, 70) HOST_SLOT(IClient, 71)
    HOST_SLOT(IClient, 72) HOST_SLOT(IClient, 73) HOST_SLOT(IClient, 74) HOST_SLOT(IClient, 75)

    HRESULT __stdcall GetApplicationHandle(HWND* Handle) override
    {
        *Handle = HostApplicationWindow();
        // The hidden application window is created on the first call.
        Journal("IClient.GetApplicationHandle", "", Hr(S_OK));
        return S_OK;
    }
    // The count is the registered servers plus those HostNavigation offers, which is the index
    // range GetServerModuleByIndex answers.
    HRESULT __stdcall GetServerModuleCount(int32_t* Count) override
    {
        *Count = static_cast<int32_t>(g_servers.size()) + HostNavigationServerCount();
        Journal("IClient.GetServerModuleCount", "", Hr(S_OK) + " count=" + std::to_string(*Count));
        return S_OK;
    }
    HRESULT __stdcall GetCurrentView(IDocumentView** View) override
    {
        *View = nullptr;
        if (HRESULT failure = FailingCall("IClient.GetCurrentView"))
            return failure;
        // The HostNavigation view comes first. The fixed g_view is offered only when
        // HasCurrentView is set; otherwise the call still succeeds with no view.
        if (IDocumentView* view = HostNavigationCurrentView()) {
            view->AddRef();
            *View = view;
        } else if (HostSettings().HasCurrentView) {
            g_view.AddRef();
            *View = &g_view;
        }
        Journal("IClient.GetCurrentView", "", Hr(S_OK) + (*View ? " view" : " none"));
        return S_OK;
    }
    HRESULT __stdcall GetServerModule(BSTR Key, IServerModule** Module) override
    {
        *Module = nullptr;
        // A registered key with a null module falls through to HostNavigationServerByKey, as does
        // an unknown key. Finding nothing still returns S_OK.
        auto it = g_servers.find(BstrToAnsi(Key));
        if (it != g_servers.end() && it->second) {
            it->second->AddRef();
            *Module = it->second;
        } else if (IServerModule* own = HostNavigationServerByKey(BstrToAnsi(Key))) {
            own->AddRef();
            *Module = own;
        }
        Journal("IClient.GetServerModule", JournalWide(Key), Hr(S_OK) + (*Module ? " module" : " none"));
        return S_OK;
    }
    HRESULT __stdcall GetMainWindowHandle(HWND* Handle) override
    {
        *Handle = HostMainWindow();
        Journal("IClient.GetMainWindowHandle", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetUserInterface(IHostUserInterface** UserInterface) override
    {
        *UserInterface = nullptr;
        if (HRESULT failure = FailingCall("IClient.GetUserInterface"))
            return failure;
        // Unless listed in FailingCalls, the call hands out the shared user interface object with
        // one added reference.
        g_userInterface.AddRef();
        *UserInterface = &g_userInterface;
        Journal("IClient.GetUserInterface", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetServerModuleByIndex(int32_t Index, IServerModule** Module) override
    {
        *Module = nullptr;
        HRESULT hr = E_INVALIDARG;
        // Indexes below the registered count pick a server in key order; higher indexes are
        // shifted down. Example: with two registered servers, index 3 asks HostNavigationServer
        // for 1. If that gives nothing, the result is E_INVALIDARG.
        if (Index >= 0 && static_cast<size_t>(Index) < g_servers.size()) {
            auto it = g_servers.begin();
            std::advance(it, Index);
            it->second->AddRef();
            *Module = it->second;
            hr = S_OK;
        } else if (IServerModule* own = HostNavigationServer(Index - static_cast<int32_t>(g_servers.size()))) {
            own->AddRef();
            *Module = own;
            hr = S_OK;
        }
        Journal("IClient.GetServerModuleByIndex", std::to_string(Index), Hr(hr));
        return hr;
    }
    HRESULT __stdcall StartServer(BSTR Name, int32_t* Result) override
    {
        // Starts nothing: the result is 0 and the call succeeds.
        if (Result)
            *Result = 0;
        Journal("IClient.StartServer", JournalWide(Name), Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall ShowDocument(IServerDocument* Document) override
    {
        Journal("IClient.ShowDocument", HostDocumentLabel(Document), Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetHelpFileForTopic(BSTR Topic, BSTR* FileName) override
    {
        *FileName = nullptr;
        // The topic is looked up in HostSettings().HelpFiles, and each char of the stored name
        // becomes one wide character. An unknown topic gives a null name and still S_OK.
        auto found = HostSettings().HelpFiles.find(BstrToAnsi(Topic));
        if (found != HostSettings().HelpFiles.end())
            *FileName = SysAllocString(std::wstring(found->second.begin(), found->second.end()).c_str());
        Journal("IClient.GetHelpFileForTopic", JournalWide(Topic), Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetFontSettings(int32_t Index, HostBoolean* Valid, BSTR* Name, int32_t* Size, uint8_t* Style,
                                      uint32_t* Color, uint8_t* Charset) override
    {
        // Without a font name in the settings the stand-in has none: dialogs keep theirs.
        const THostSettings& s = HostSettings();
        // An empty FontName makes the answer invalid and sets every output to zero or null;
        // otherwise each field comes from the settings. Index does not change the answer.
        const bool valid = !s.FontName.empty();
        *Valid = valid ? HostTrue : HostFalse;
        *Name = valid ? SysAllocString(std::wstring(s.FontName.begin(), s.FontName.end()).c_str()) : nullptr;
        *Size = valid ? s.FontSize : 0;
        *Style = valid ? s.FontStyle : 0;
        *Color = valid ? s.FontColor : 0;
        *Charset = valid ? s.FontCharset : 0;
        Journal("IClient.GetFontSettings", std::to_string(Index), Hr(S_OK) + (valid ? " valid=1" : " valid=0"));
        return S_OK;
    }
    HRESULT __stdcall GetAddressResolver(IAddressResolver** Resolver) override
    {
        *Resolver = nullptr;
        // With AddressResolver off, the call reports E_NOTIMPL. With it on, the caller receives
        // the HostAddressResolver object with one added reference.
        if (!HostSettings().AddressResolver) {
            Journal("IClient.GetAddressResolver", "", Hr(E_NOTIMPL));
            return E_NOTIMPL;
        }
        *Resolver = HostAddressResolver();
        (*Resolver)->AddRef();
        Journal("IClient.GetAddressResolver", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetOptionsManager(IOptionsManager** Manager) override
    {
        // A failure code in OptionsAnswer is returned unchanged with no manager. Any success code
        // hands out g_optionsManager and returns S_OK.
        if (FAILED(HostSettings().OptionsAnswer)) {
            *Manager = nullptr;
            Journal("IClient.GetOptionsManager", "", Hr(HostSettings().OptionsAnswer));
            return HostSettings().OptionsAnswer;
        }
        g_optionsManager.AddRef();
        *Manager = &g_optionsManager;
        Journal("IClient.GetOptionsManager", "", Hr(S_OK));
        return S_OK;
    }

    // IProcessLauncher
    HRESULT __stdcall RunProcess(const char* ProcessName, char* Parameters, int32_t ParametersSize,
                                 int32_t Context) override
    {
        // A null name is journalled as empty, but forwarders receive the original pointer.
        std::string name = ProcessName ? ProcessName : "";
        // Read no further than the caller said its buffer goes.
        std::string params;
        if (Parameters && ParametersSize > 0)
            params.assign(Parameters, strnlen(Parameters, static_cast<size_t>(ParametersSize)));
        std::string args = JournalQuote(name) + ", " + JournalQuote(params) + ", " + std::to_string(ParametersSize) +
                           ", " + std::to_string(Context);
        // Forwarders get the raw buffer in registration order. The first to set handled stops the
        // loop and its HRESULT is returned, and the buffer is still filled by the host afterwards.
        for (const auto& forwarder : g_forwarders) {
            bool handled = false;
            HRESULT hr = forwarder(ProcessName, Parameters, ParametersSize, Context, handled);
            if (handled) {
                HostFillParameterBuffer(Parameters, ParametersSize);
                Journal("IProcessLauncher.RunProcess", args, Hr(hr) + " forwarded");
                return hr;
            }
        }
        // No forwarder took the call, so the answer comes from HostSettings().ProcessAnswer.
        HRESULT hr = HostSettings().ProcessAnswer;
        // The host owns the declared buffer for its results.
        HostFillParameterBuffer(Parameters, ParametersSize);
        Journal("IProcessLauncher.RunProcess", args, Hr(hr));
        return hr;
    }
};

THostClient g_client;

}  // namespace

namespace {
// Written by the host's thread, read by whichever thread gives a record.
std::atomic<const char*> g_callName{nullptr};
// The name and thread are kept in two separate atomics, and HostCallInProgress reads them one
// after the other.
std::atomic<DWORD> g_callThread{0};
}  // namespace

// Scopes nest: each one saves the name and thread it replaces, and its destructor puts them back,
// so the innermost live scope is the one reported.
THostCallScope::THostCallScope(const char* Name)
    : FOuterName(g_callName.load()), FOuterThread(g_callThread.load())
{
    // The thread is stored before the name. A reader that loads the new name and then the thread
    // therefore sees this thread.
    g_callThread = GetCurrentThreadId();
    g_callName = Name;
}

THostCallScope::~THostCallScope()
{
    g_callName = FOuterName;
    g_callThread = FOuterThread;
}

std::string HostCallInProgress()
{
    const char* name = g_callName.load();
    const DWORD thread = g_callThread.load();
    // There is no name when no scope is open, or when the outermost scope has ended.
    if (!name)
        return "no host call";
    return std::string(name) + " on thread " + std::to_string(thread);
}

THostSettings& HostSettings()
{
    // Built on first use and shared by every caller. The services read it on each call, so a
    // change takes effect from the next call.
    static THostSettings settings;
    return settings;
}

bool HostCallCanFail(const std::string& Call)
{
    // These are the six names this file checks against FailingCalls.
    for (const char* name : {"IClient.GetCurrentView", "IClient.GetUserInterface", "IDocumentView.UpdateStatusBar",
                             "IHostUserInterface.SetStatusText", "ITranslationManager.Translate",
                             "ITranslationManager.SetContext"})
        if (Call == name)
            return true;
    // One context's calls: the context as the journal quotes it.
    const std::string context = "ITranslationManager.SetContext(\"";
    // Example: ITranslationManager.SetContext("Main") passes, because it starts with the prefix
    // and ends with a closing quote and parenthesis. The length test keeps that closing pair clear
    // of the prefix.
    return Call.size() >= context.size() + 2 && Call.compare(0, context.size(), context) == 0 &&
           Call.compare(Call.size() - 2, 2, "\")") == 0;
}

void AddHostProcessForwarder(THostProcessForwarder Forwarder)
{
    g_forwarders.push_back(std::move(Forwarder));
}

void ClearHostProcessForwarders()
{
    g_forwarders.clear();
}

void RegisterHostServerModule(const std::string& Key, IServerModule* Module)
{
    // Replaces any module already under Key. No reference is taken, so the module must stay alive
    // while it is registered, because lookups AddRef it.
    g_servers[Key] = Module;
}

void UnregisterHostServerModule(const std::string& Key)
{
    // Unknown keys are ignored.
    g_servers.erase(Key);
}

IClient* HostClientInterface()
{
    // The one client object; no reference is added here.
    return &g_client;
}

long HostClientReferenceCount()
{
    return g_client.Count();
}

HWND HostApplicationWindow()
{
    // Created on first request as a popup without WS_VISIBLE, so it stays hidden.
    if (!g_applicationWindow)
        g_applicationWindow = CreateHostWindow("PadwrightHostApplication", "Host", WS_POPUP);
    return g_applicationWindow;
}

HWND HostMainWindow()
{
    // The main window, unlike the application window, is created visible.
    if (!g_mainWindow)
        g_mainWindow = CreateHostWindow("PadwrightHostMainWindow", "Padwright Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    return g_mainWindow;
}

std::string HostStatusText(int Field)
{
    auto it = g_statusTexts.find(Field);
    // Unset fields read as an empty string, as does every field after SetStatusText(-1, ...).
    return it == g_statusTexts.end() ? std::string() : it->second;
}

// Used by HostExports.cpp.
ITranslationManager* HostTranslationManager()
{
    return &g_translationManager;
}

IOptionsManager* HostOptionsManager()
{
    return &g_optionsManager;
}

std::vector<std::string> HostServiceReferenceFaults()
{
    std::vector<std::string> faults;
    // Every registered counter is checked, including one for each options reader. A single counter
    // can yield two lines, one for references left and one for over-releases.
    for (const TServiceCount* c : ServiceCounts()) {
        if (c->Count != 0)
            faults.push_back(std::string(c->Name) + ": " + std::to_string(c->Count) + " reference(s) left");
        if (c->OverReleases != 0)
            faults.push_back(std::string(c->Name) + ": released " + std::to_string(c->OverReleases) +
                             " time(s) more than referenced");
    }
    return faults;
}
