// The library's hold on the host: the client global, the library's own server module, the lookup
// of the host's server modules, and the base of interface objects owned by their owner.
#pragma once

#include "RT_HostCall.h"

#include <string>

// A counted copy of the client global (nil when there is none). Every caller reaches the host
// this way.
void GetClientInterface(IClient** Client);
TInterfacePtr<IClient> GetClientInterface();
// Plain store, no reference counting: the host outlives every library of the system.
void SetClientInterface(IClient* Client);

// The library's own server module, held without a reference; nil when there is none.
void SetServerModuleInterface(IServerModule* Module);
IServerModule* GetServerModuleInterface();

// The host's server module that answers to Name, nil when the workspace does not know it (or
// there is no workspace or no client). A failing host answer raises.
void FindServerModule(const std::string& Name, IServerModule** Module);

// Unit start-up: fetches the client from the host through the client functions.
void ClientServerInterfaceInitialization();

// An interface object without reference counting: AddRef and Release answer 0 and never free it;
// its owner does.
template <class I, const IID& Iid>
class TInterfacedObjectNoRef : public I {
public:
    TInterfacedObjectNoRef() = default;
    TInterfacedObjectNoRef(const TInterfacedObjectNoRef&) = delete;
    TInterfacedObjectNoRef& operator=(const TInterfacedObjectNoRef&) = delete;
    virtual ~TInterfacedObjectNoRef() = default;

    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, Iid)) {
            *object = static_cast<I*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG __stdcall AddRef() override { return 0; }
    ULONG __stdcall Release() override { return 0; }
};
