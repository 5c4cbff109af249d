// The plug-in side of the host's server protocol: the server module base, its command launcher
// and process control, and the hook that turns every exception the library raises into COM
// error information for the host.
#pragma once

#include "RT_ClientServerInterface.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A command's run procedure: the launch context and the parameter text.
using TCommandRunProc = void (*)(int32_t Context, const char* Parameters);
// A command's state procedure: B and A are the host's two values in this swapped order.
using TCommandStateProc = void (*)(int32_t B, int32_t A, int32_t& I1, int32_t& I2, int32_t& I3, bool& B1,
                                   bool& B2);

class TCommandHandler {
public:
    TCommandHandler(TCommandRunProc RunProc, TCommandStateProc StateProc) : FRunProc(RunProc), FStateProc(StateProc) {}
    TCommandRunProc FRunProc;
    TCommandStateProc FStateProc;
};

// Registered commands by name: sorted, compared without regard to case in the user's locale; a
// name registered twice keeps its first handler.
class TCommandLauncher : public TInterfacedObjectNoRef<ICommandLauncher, IID_ICommandLauncher> {
public:
    explicit TCommandLauncher(std::string ModuleName);

    void RegisterCommand(const std::string& Name, TCommandRunProc RunProc, TCommandStateProc StateProc);
    TCommandRunProc FindRunProc(const std::string& Name) const;
    TCommandStateProc FindStateProc(const std::string& Name) const;
    int CommandCount() const { return static_cast<int>(FCommands.size()); }
    const std::string& ModuleName() const { return FModuleName; }

    // Slot 0 and slot 1.
    HRESULT __stdcall LaunchCommand(const char* Name, const char* Parameters, int32_t Reserved,
                                    int32_t Context) override;
    HRESULT __stdcall GetCommandState(const char* Name, int32_t A, int32_t B, int32_t* I1, int32_t* I2,
                                      int32_t* I3, HostBoolean* B1, HostBoolean* B2) override;

private:
    const TCommandHandler* Find(const std::string& Name) const;
    // Binary search; answers the index, or the insertion point as -(point + 1).
    int Search(const std::string& Name) const;

    std::vector<std::pair<std::string, std::unique_ptr<TCommandHandler>>> FCommands;
    std::string FModuleName;
};

class TProcessControl : public TInterfacedObjectNoRef<IProcessControl, IID_IProcessControl> {
public:
    HRESULT __stdcall GetCount(int32_t* Count) override;
    HRESULT __stdcall Decrement(int32_t A, int32_t B) override;  // slot 0
    HRESULT __stdcall Increment(int32_t A, int32_t B) override;  // slot 1
    HRESULT __stdcall SetCount(int32_t Value) override;

private:
    int32_t FCount = 0;
};

// The server module base. A concrete module overrides RegisterCommands and
// CreateServerDocument and is made with TServerModule::Create<T>; it lives as long as the host
// holds a reference (the first reference handed out keeps it alive). The host-facing methods end
// in a catch-all answering HostUnexpected; an override of one must do the same (HostCall).
class TServerModule : public IServerModule, public IOptionsPageProvider {
public:
    template <class T, class... Args>
    static T* Create(IClient* Client, const std::string& ModuleName, Args&&... args)
    {
        T* module = new T(std::forward<Args>(args)...);
        try {
            static_cast<TServerModule*>(module)->Init(Client, ModuleName);
        } catch (...) {
            delete static_cast<TServerModule*>(module);
            throw;
        }
        return module;
    }

    IServerModule* ServerInterface() { return this; }
    TCommandLauncher* CommandLauncher() const { return FCommandLauncher.get(); }
    IClient* Client() const { return FClient; }
    const std::string& ModuleNameText() const { return FModuleName; }

    // IUnknown: a counted object, freed when the last reference goes.
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override;
    ULONG __stdcall AddRef() override;
    ULONG __stdcall Release() override;

    // IServerModule
    HRESULT __stdcall Idle() override;
    HRESULT __stdcall Notify(int32_t A) override;
    HRESULT __stdcall CreateDocument(int32_t A, int32_t B, IServerDocument** Document) override;
    HRESULT __stdcall DestroyDocument(IServerDocument* Document) override;
    HRESULT __stdcall GetClient(IClient** Client) override;
    HRESULT __stdcall GetCommandLauncher(ICommandLauncher** Launcher) override;
    HRESULT __stdcall GetDocumentCount(int32_t* Count) override;
    HRESULT __stdcall GetDocument(int32_t Index, IServerDocument** Document) override;
    HRESULT __stdcall GetModuleHandle(HINSTANCE* Handle) override;
    HRESULT __stdcall GetModuleName(BSTR* Name) override;
    HRESULT __stdcall GetProcessControl(IProcessControl** Control) override;
    HRESULT __stdcall GetItemCount(int32_t* Count) override;
    HRESULT __stdcall GetItem(int32_t Index, IUnknown** Item) override;
    HRESULT __stdcall CreateDocumentOptionsView(BSTR Name, IDocumentOptionsView** View) override;
    HRESULT __stdcall ReservedCreate1(int32_t A, IUnknown** Result) override;
    HRESULT __stdcall ReservedCreate2(int32_t A, int32_t B, IUnknown** Result) override;
    HRESULT __stdcall RemoveItem(IUnknown* Item) override;
    HRESULT __stdcall AddItem(IUnknown* Item) override;
    HRESULT __stdcall CreateDocumentEx(int32_t A, int32_t B, HostBoolean Flag, IServerDocument** Document) override;

    // IOptionsPageProvider
    HRESULT __stdcall CreateOptionsPage(BSTR Name, IOptionsPage** Page) override;
    HRESULT __stdcall ReservedOptions1() override;
    HRESULT __stdcall ReservedOptions2() override;

protected:
    TServerModule() = default;
    TServerModule(const TServerModule&) = delete;
    TServerModule& operator=(const TServerModule&) = delete;
    // Destroy: frees what the module owns and drops the library's server-module global when it
    // still points here.
    virtual ~TServerModule();

    // The document factory of a concrete module (nil: no document).
    virtual TInterfacePtr<IServerDocument> CreateServerDocument(int32_t A, int32_t B) = 0;
    virtual TInterfacePtr<IServerDocument> CreateServerDocumentEx(int32_t A, int32_t B, bool Flag);
    // An options form for a document kind; none in this system.
    virtual void* CreateDocumentOptionsForm(const std::string& Name);
    virtual void RegisterCommands();
    virtual void CreateCommandLauncher();
    virtual void AfterCreate();

    IClient* FClient = nullptr;
    std::vector<TInterfacePtr<IServerDocument>> FDocuments;
    std::string FModuleName;
    std::vector<TInterfacePtr<IUnknown>> FItems;
    // Options-page names to form factories; never created in this system, so every request
    // answers nil.
    std::unique_ptr<std::map<std::string, void*>> FOptionsPageClasses;
    std::unique_ptr<TCommandLauncher> FCommandLauncher;
    std::unique_ptr<TProcessControl> FProcessControl;

private:
    void Init(IClient* Client, const std::string& ModuleName);
    LONG FRefCount = 0;
};

// ---- Opening names: web addresses, PDF pages, documents and views of the host ----------------------

// Resolves Name through the host's address resolver and opens it: in the web browser, as a PDF
// page, through the current document, as a view of the host, as a file of the host's file system,
// or through the sibling server. A failing host answer raises.
void OpenNamedDocument(const std::wstring& Name);
// True when Name was handed to the web browser (the host's preference allows it and its protocol
// is a web one).
bool OpenUrlName(const std::wstring& Name);
bool IsWebProtocol(const std::wstring& Protocol);
// Name = "<file>.PDF#PAGE=<n>" (any case): Name becomes the help file's path and Page n (-1 when
// n is not a number); false for any other name.
bool ParsePdfPageName(std::wstring& Name, int& Page);
bool OpenNameViaSiblingServer(const std::wstring& Name);
void FindViewByName(const std::wstring& Name, IDocumentView** View);
bool ViewMatchesName(IDocumentView* View, const std::wstring& Name);
void GetViewAddress(IDocumentView* View, std::wstring& Address);

// The exception hook.
void InstallErrorInfoRaiseHook();
void RestoreRaiseExceptionProc();
void ErrorInfoRaiseHook(const Exception& E);
// The library's file name without its folder.
std::string GetThisModuleFileName();
