#include "HostNavigation.h"

#include "HostJournal.h"
#include "RT_HostCall.h"

#include <memory>

namespace {

// Lines take the form "Srv.Document0.GetView(1) -> 0x00000000", with extra result details appended
// after the HRESULT by some callers.
void Journal(const std::string& call, const std::string& args, const std::string& result)
{
    HostJournal().Write(call + "(" + args + ") -> " + result);
}

std::string Hr(HRESULT hr)
{
    return JournalHex(hr);
}

// An empty settings string reaches the caller as a null BSTR rather than an allocated empty one;
// anything else is converted to a new BSTR.
BSTR Text(const std::string& s)
{
    return s.empty() ? nullptr : AnsiToBstr(s);
}

// Defines a method SlotNN that only journals and fails. The literal ".Slot" #N pastes the digits
// into the name, so NAV_SLOT(FLabel, 07) logs "Label.Slot07() -> 0x80004001".
#define NAV_SLOT(Label, N)                                                  \
    HRESULT __stdcall Slot##N() override                                    \
    {                                                                       \
        Journal(Label + ".Slot" #N, "", Hr(E_NOTIMPL));                     \
        return E_NOTIMPL;                                                   \
    }

// Objects of the settings: counted for diagnostics, kept until the settings are applied anew.
class TCounted {
public:
    virtual ~TCounted() = default;

protected:
    // Shared by AddRef and Release in the derived classes. It is only reported through their
    // return values and never triggers deletion; lifetime is decided by the owning containers.
    LONG FCount = 0;
};

class TView;
class TDocument;

// One view of a document. FDocument points back to the TDocument that owns this view through
// unique_ptr, so the document always outlives it.
class TView final : public IDocumentView, public IViewActivation, public TCounted {
public:
    TView(const THostViewInfo& Info, TDocument* Document, std::string Label)
        : FInfo(Info), FDocument(Document), FLabel(std::move(Label)) {}
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        // IViewActivation is offered only when the view's settings set Activation, so tests can
        // present views with and without it.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDocumentView))
            *object = static_cast<IDocumentView*>(this);
        else if (FInfo.Activation && IsEqualIID(riid, IID_IViewActivation))
            *object = static_cast<IViewActivation*>(this);
        // On failure *object stays null, as COM expects from QueryInterface.
        if (!*object)
            return E_NOINTERFACE;
        // A successful QueryInterface hands out a counted pointer, so the count rises here just as
        // it does for GetView and GetDocument.
        AddRef();
        return S_OK;
    }
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FCount)); }
    ULONG __stdcall Release() override { return static_cast<ULONG>(InterlockedDecrement(&FCount)); }
    NAV_SLOT(FLabel, 03) NAV_SLOT(FLabel, 04) NAV_SLOT(FLabel, 05) NAV_SLOT(FLabel, 06) NAV_SLOT(FLabel, 07)
    NAV_SLOT(FLabel, 08) NAV_SLOT(FLabel, 09) NAV_SLOT(FLabel, 10) NAV_SLOT(FLabel, 11) NAV_SLOT(FLabel, 12)
    NAV_SLOT(FLabel, 13) NAV_SLOT(FLabel, 14) NAV_SLOT(FLabel, 18) NAV_SLOT(FLabel, 19) NAV_SLOT(FLabel, 20)
    NAV_SLOT(FLabel, 22) NAV_SLOT(FLabel, 23)
    HRESULT __stdcall GetViewName(BSTR* Name) override
    {
        *Name = Text(FInfo.Name);
        Journal(FLabel + ".GetViewName", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetParameters(BSTR* Parameters) override
    {
        *Parameters = Text(FInfo.Parameters);
        Journal(FLabel + ".GetParameters", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall UpdateStatusBar() override
    {
        Journal(FLabel + ".UpdateStatusBar", "", Hr(S_OK));
        return S_OK;
    }
    // Defined after TDocument, because converting TDocument* to IServerDocument* needs the
    // complete class.
    HRESULT __stdcall GetDocument(IServerDocument** Document) override;
    HRESULT __stdcall Activate() override
    {
        Journal(FLabel + ".Activate", "", Hr(S_OK));
        return S_OK;
    }

private:
    THostViewInfo FInfo;
    TDocument* FDocument;
    std::string FLabel;
};

// A document with its own views. The optional IDocumentIdentity and INameOpener interfaces are
// answered according to its THostDocumentInfo.
class TDocument final : public IServerDocument, public IDocumentIdentity, public INameOpener, public TCounted {
public:
    TDocument(const THostDocumentInfo& Info, std::string Label) : FInfo(Info), FLabel(std::move(Label))
    {
        // Views are labelled by position, so the second view of "Srv.Document0" journals as
        // "Srv.Document0.View1".
        for (size_t i = 0; i < Info.Views.size(); ++i)
            FViews.push_back(std::make_unique<TView>(Info.Views[i], this, FLabel + ".View" + std::to_string(i)));
    }
    const std::string& Label() const { return FLabel; }
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IServerDocument))
            *object = static_cast<IServerDocument*>(this);
        else if (FInfo.HasIdentity && IsEqualIID(riid, IID_IDocumentIdentity))
            *object = static_cast<IDocumentIdentity*>(this);
        else if (FInfo.NameOpener && IsEqualIID(riid, IID_INameOpener))
            *object = static_cast<INameOpener*>(this);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FCount)); }
    ULONG __stdcall Release() override { return static_cast<ULONG>(InterlockedDecrement(&FCount)); }
    NAV_SLOT(FLabel, 03) NAV_SLOT(FLabel, 04) NAV_SLOT(FLabel, 05) NAV_SLOT(FLabel, 06) NAV_SLOT(FLabel, 07)
    NAV_SLOT(FLabel, 08) NAV_SLOT(FLabel, 09) NAV_SLOT(FLabel, 10) NAV_SLOT(FLabel, 11) NAV_SLOT(FLabel, 14)
    NAV_SLOT(FLabel, 15) NAV_SLOT(FLabel, 16) NAV_SLOT(FLabel, 17) NAV_SLOT(FLabel, 18) NAV_SLOT(FLabel, 19)
    NAV_SLOT(FLabel, 20) NAV_SLOT(FLabel, 21) NAV_SLOT(FLabel, 23) NAV_SLOT(FLabel, 24) NAV_SLOT(FLabel, 25)
    NAV_SLOT(FLabel, 26) NAV_SLOT(FLabel, 27) NAV_SLOT(FLabel, 28) NAV_SLOT(FLabel, 29)
    HRESULT __stdcall GetViewCount(int32_t* Count) override
    {
        *Count = static_cast<int32_t>(FViews.size());
        // With two configured views this logs "... -> 0x00000000 count=2".
        Journal(FLabel + ".GetViewCount", "", Hr(S_OK) + " count=" + std::to_string(*Count));
        return S_OK;
    }
    HRESULT __stdcall GetFileName(BSTR* FileName) override
    {
        *FileName = Text(FInfo.FileName);
        Journal(FLabel + ".GetFileName", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetView(int32_t Index, IDocumentView** View) override
    {
        *View = nullptr;
        HRESULT hr = E_INVALIDARG;
        // Out-of-range indices leave *View null and return E_INVALIDARG; with two views, both -1
        // and 2 fail.
        if (Index >= 0 && static_cast<size_t>(Index) < FViews.size()) {
            *View = FViews[static_cast<size_t>(Index)].get();
            (*View)->AddRef();
            hr = S_OK;
        }
        Journal(FLabel + ".GetView", std::to_string(Index), Hr(hr));
        return hr;
    }
    HRESULT __stdcall PrepareDestroy() override
    {
        Journal(FLabel + ".PrepareDestroy", "", Hr(S_OK));
        return S_OK;
    }
    // IDocumentIdentity
    HRESULT __stdcall GetName(BSTR* Name) override
    {
        *Name = Text(FInfo.Identity);
        Journal(FLabel + ".GetName", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall MatchesName(BSTR Name, HostBoolean* Matches) override
    {
        *Matches = _stricmp(BstrToAnsi(Name).c_str(), FInfo.Identity.c_str()) == 0 ? HostTrue : HostFalse;
        Journal(FLabel + ".MatchesName", JournalWide(Name), Hr(S_OK) + " matches=" + (*Matches ? "1" : "0"));
        return S_OK;
    }
    // INameOpener
    HRESULT __stdcall OpenName(BSTR Name, HostBoolean* Handled) override
    {
        *Handled = FInfo.Handles ? HostTrue : HostFalse;
        Journal(FLabel + ".OpenName", JournalWide(Name), Hr(S_OK) + " handled=" + (FInfo.Handles ? "1" : "0"));
        return S_OK;
    }
    // Returns an uncounted pointer, or null when out of range. HostNavigationCurrentView uses it.
    TView* ViewAt(int Index) const
    {
        return Index >= 0 && static_cast<size_t>(Index) < FViews.size() ? FViews[static_cast<size_t>(Index)].get()
                                                                         : nullptr;
    }

private:
    THostDocumentInfo FInfo;
    std::string FLabel;
    std::vector<std::unique_ptr<TView>> FViews;
};

// Hands out the owning document with its count raised, as the other getters do.
HRESULT __stdcall TView::GetDocument(IServerDocument** Document)
{
    *Document = FDocument;
    FDocument->AddRef();
    Journal(FLabel + ".GetDocument", "", Hr(S_OK));
    return S_OK;
}

class TModule final : public IServerModule, public INameOpener, public TCounted {
public:
    // The module's label is the server Name, and its documents become "Name.Document0",
    // "Name.Document1" and so on.
    explicit TModule(const THostServerInfo& Info) : FInfo(Info), FLabel(Info.Name)
    {
        for (size_t i = 0; i < Info.Documents.size(); ++i)
            FDocuments.push_back(
                std::make_unique<TDocument>(Info.Documents[i], FLabel + ".Document" + std::to_string(i)));
    }
    const THostServerInfo& Info() const { return FInfo; }
    TDocument* DocumentAt(int Index) const
    {
        return Index >= 0 && static_cast<size_t>(Index) < FDocuments.size()
                   ? FDocuments[static_cast<size_t>(Index)].get()
                   : nullptr;
    }
    // Matches by IServerDocument pointer, which is the pointer GetDocument hands out. A pointer to
    // another interface of the same document sits at a different address and does not match.
    bool Owns(IServerDocument* Document, std::string& Label) const
    {
        for (const auto& d : FDocuments)
            if (static_cast<IServerDocument*>(d.get()) == Document) {
                Label = d->Label();
                return true;
            }
        return false;
    }
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IServerModule))
            *object = static_cast<IServerModule*>(this);
        else if (FInfo.NameOpener && IsEqualIID(riid, IID_INameOpener))
            *object = static_cast<INameOpener*>(this);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FCount)); }
    ULONG __stdcall Release() override { return static_cast<ULONG>(InterlockedDecrement(&FCount)); }
    HRESULT Unused(const char* what)
    {
        Journal(FLabel + "." + what, "", Hr(E_NOTIMPL));
        return E_NOTIMPL;
    }
    HRESULT __stdcall Idle() override { return Unused("Idle"); }
    HRESULT __stdcall Notify(int32_t) override { return Unused("Notify"); }
    HRESULT __stdcall CreateDocument(int32_t, int32_t, IServerDocument** D) override { *D = nullptr; return Unused("CreateDocument"); }
    HRESULT __stdcall DestroyDocument(IServerDocument*) override { return Unused("DestroyDocument"); }
    HRESULT __stdcall GetClient(IClient** C) override { *C = nullptr; return Unused("GetClient"); }
    HRESULT __stdcall GetCommandLauncher(ICommandLauncher** L) override { *L = nullptr; return Unused("GetCommandLauncher"); }
    HRESULT __stdcall GetDocumentCount(int32_t* Count) override
    {
        *Count = static_cast<int32_t>(FDocuments.size());
        Journal(FLabel + ".GetDocumentCount", "", Hr(S_OK) + " count=" + std::to_string(*Count));
        return S_OK;
    }
    HRESULT __stdcall GetDocument(int32_t Index, IServerDocument** Document) override
    {
        *Document = DocumentAt(Index);
        // DocumentAt has already left *Document null for a bad index, so only a found document is
        // counted.
        HRESULT hr = *Document ? S_OK : E_INVALIDARG;
        if (*Document)
            (*Document)->AddRef();
        Journal(FLabel + ".GetDocument", std::to_string(Index), Hr(hr));
        return hr;
    }
    HRESULT __stdcall GetModuleHandle(HINSTANCE* H) override { *H = nullptr; return Unused("GetModuleHandle"); }
    HRESULT __stdcall GetModuleName(BSTR* Name) override
    {
        *Name = Text(FInfo.Name);
        Journal(FLabel + ".GetModuleName", "", Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall GetProcessControl(IProcessControl** C) override { *C = nullptr; return Unused("GetProcessControl"); }
    HRESULT __stdcall GetItemCount(int32_t* Count) override { *Count = 0; return Unused("GetItemCount"); }
    HRESULT __stdcall GetItem(int32_t, IUnknown** Item) override { *Item = nullptr; return Unused("GetItem"); }
    HRESULT __stdcall CreateDocumentOptionsView(BSTR, IDocumentOptionsView** V) override { *V = nullptr; return Unused("CreateDocumentOptionsView"); }
    HRESULT __stdcall ReservedCreate1(int32_t, IUnknown** R) override { *R = nullptr; return Unused("ReservedCreate1"); }
    HRESULT __stdcall ReservedCreate2(int32_t, int32_t, IUnknown** R) override { *R = nullptr; return Unused("ReservedCreate2"); }
    HRESULT __stdcall RemoveItem(IUnknown*) override { return Unused("RemoveItem"); }
    HRESULT __stdcall AddItem(IUnknown*) override { return Unused("AddItem"); }
    HRESULT __stdcall CreateDocumentEx(int32_t, int32_t, HostBoolean, IServerDocument** D) override { *D = nullptr; return Unused("CreateDocumentEx"); }
    // INameOpener
    HRESULT __stdcall OpenName(BSTR Name, HostBoolean* Handled) override
    {
        *Handled = FInfo.Handles ? HostTrue : HostFalse;
        Journal(FLabel + ".OpenName", JournalWide(Name), Hr(S_OK) + " handled=" + (FInfo.Handles ? "1" : "0"));
        return S_OK;
    }

private:
    THostServerInfo FInfo;
    std::string FLabel;
    std::vector<std::unique_ptr<TDocument>> FDocuments;
};

// "protocol://rest" splits at "://"; the rest (or a whole address without a protocol) splits
// again at its first "?" or "#" into the place and what follows.
class TResolver final : public IAddressResolver {
public:
    // Only IUnknown and IAddressResolver are answered; this object has no optional interfaces.
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IAddressResolver)) {
            *object = static_cast<IAddressResolver*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FCount)); }
    ULONG __stdcall Release() override { return static_cast<ULONG>(InterlockedDecrement(&FCount)); }
    NAV_SLOT(std::string("IAddressResolver"), 03) NAV_SLOT(std::string("IAddressResolver"), 04)
    NAV_SLOT(std::string("IAddressResolver"), 05) NAV_SLOT(std::string("IAddressResolver"), 06)
    NAV_SLOT(std::string("IAddressResolver"), 09)
    HRESULT __stdcall SplitAddress(BSTR Address, BSTR* Protocol, BSTR* Part2, BSTR* Part3) override
    {
        std::string a = BstrToAnsi(Address), protocol, rest = a;
        size_t p = a.find("://");
        if (p != std::string::npos) {
            protocol = a.substr(0, p);
            rest = a.substr(p + 3);
        }
        size_t q = rest.find_first_of("?#");
        // The third part keeps its leading separator, so the first example yields "host/page" and
        // "?x#y". With neither "?" nor "#", substr(0, npos) keeps the whole rest and the third
        // part is empty.
        std::string part2 = rest.substr(0, q), part3 = q == std::string::npos ? "" : rest.substr(q);
        *Protocol = Text(protocol);
        *Part2 = Text(part2);
        *Part3 = Text(part3);
        Journal("IAddressResolver.SplitAddress", JournalWide(Address),
                Hr(S_OK) + " " + JournalQuote(protocol) + " " + JournalQuote(part2) + " " + JournalQuote(part3));
        return S_OK;
    }
    HRESULT __stdcall OpenAddress(int32_t Flags, BSTR Address, IUnknown** Opened, HostBoolean* Done) override
    {
        // Either out pointer may be null. Nothing is opened; Done is always reported true.
        if (Opened)
            *Opened = nullptr;
        if (Done)
            *Done = HostTrue;
        Journal("IAddressResolver.OpenAddress", std::to_string(Flags) + ", " + JournalWide(Address), Hr(S_OK));
        return S_OK;
    }
    HRESULT __stdcall ResolveAddress(BSTR Name, BSTR* Address) override
    {
        std::string name = BstrToAnsi(Name);
        // An exact, case-sensitive lookup in the settings; a name not listed resolves to itself.
        auto it = HostNavigation().Addresses.find(name);
        std::string resolved = it != HostNavigation().Addresses.end() ? it->second : name;
        *Address = Text(resolved);
        Journal("IAddressResolver.ResolveAddress", JournalWide(Name), Hr(S_OK) + " " + JournalQuote(resolved));
        return S_OK;
    }

private:
    // Its own counter, since TResolver does not derive from TCounted.
    LONG FCount = 0;
};

// A single resolver with static lifetime; HostAddressResolver returns its address without
// counting.
TResolver g_resolver;
// Owns every module and, through them, every document and view handed out.
std::vector<std::unique_ptr<TModule>> g_modules;

}  // namespace

THostNavigationSettings& HostNavigation()
{
    static THostNavigationSettings s;
    return s;
}

void ApplyHostNavigation()
{
    // Clearing destroys the former modules, documents and views, so pointers obtained before this
    // call no longer refer to live objects.
    g_modules.clear();
    for (const THostServerInfo& info : HostNavigation().Servers)
        g_modules.push_back(std::make_unique<TModule>(info));
}

IAddressResolver* HostAddressResolver()
{
    return &g_resolver;
}

int HostNavigationServerCount()
{
    return static_cast<int>(g_modules.size());
}

IServerModule* HostNavigationServer(int Index)
{
    return Index >= 0 && Index < HostNavigationServerCount() ? g_modules[static_cast<size_t>(Index)].get() : nullptr;
}

// Keys compare case-insensitively, and the first match wins when keys repeat.
IServerModule* HostNavigationServerByKey(const std::string& Key)
{
    for (const auto& m : g_modules)
        if (_stricmp(m->Info().Key.c_str(), Key.c_str()) == 0)
            return m.get();
    return nullptr;
}

IDocumentView* HostNavigationCurrentView()
{
    const THostNavigationSettings& s = HostNavigation();
    // A -1 or out-of-range value at any level yields null. For example, (0, 1, 0) is the first
    // view of the second document of the first module. The pointer is not counted.
    if (s.CurrentServer < 0 || s.CurrentServer >= HostNavigationServerCount())
        return nullptr;
    TDocument* d = g_modules[static_cast<size_t>(s.CurrentServer)]->DocumentAt(s.CurrentDocument);
    return d ? d->ViewAt(s.CurrentView) : nullptr;
}

std::string HostDocumentLabel(IServerDocument* Document)
{
    std::string label;
    for (const auto& m : g_modules)
        if (m->Owns(Document, label))
            return label;
    // Returns the owning document's label, such as "Srv.Document0"; "document" for any other
    // non-null pointer, and "nil" for null.
    return Document ? "document" : "nil";
}
