/*
 * Keeps two process-wide pointers, the host client and this library's own server module, both
 * stored without reference counting. Callers get counted copies of the client through
 * GetClientInterface. FindServerModule turns a module name into a server key through the
 * workspace, then asks the client for the module under that key. Start-up fills the client from
 * the host through the ClientAPI wrapper.
 */
#include "RT_ClientServerInterface.h"

#include "ClientAPI.h"
#include "RT_Workspace.h"
#include "Rt_Units.h"

namespace {
IClient* g_client = nullptr;
IServerModule* g_serverModule = nullptr;
}

// AddRef because the caller receives its own reference and must release it.
void GetClientInterface(IClient** Client)
{
    if (!Client)
        return;
    *Client = g_client;
    if (g_client)
        g_client->AddRef();
}

// The explicit TInterfacePtr constructor adds the reference.
TInterfacePtr<IClient> GetClientInterface()
{
    return TInterfacePtr<IClient>(g_client);
}

void SetClientInterface(IClient* Client)
{
    g_client = Client;
}

void SetServerModuleInterface(IServerModule* Module)
{
    g_serverModule = Module;
}

IServerModule* GetServerModuleInterface()
{
    return g_serverModule;
}

void FindServerModule(const std::string& Name, IServerModule** Module)
{
    if (!Module)
        return;
    *Module = nullptr;
    TInterfacePtr<IWorkspace> workspace;
    HostCheck(GetWorkspaceInterface(workspace.Out()), "GetWorkspaceInterface");
    // No workspace module in this host: no server can be resolved.
    if (!workspace)
        return;
    TWideString name(Name);
    TWideString key;
    HostCheck(workspace->ResolveServerKey(name.Get(), key.Out()), "IWorkspace.ResolveServerKey");
    // An empty key means the workspace does not know the name.
    if (key.Empty())
        return;
    TInterfacePtr<IClient> client = GetClientInterface();
    if (!client)
        return;
    HostCheck(client->GetServerModule(key.Get(), Module), "IClient.GetServerModule");
}

void ClientServerInterfaceInitialization()
{
    // Binding again is harmless, since it runs at most once, and it makes this start-up
    // independent of unit order.
    BindClientApi();
    // Starts empty, so a host that lacks the function (or does not fill it) gives no client.
    TInterfacePtr<IClient> client;
    ClientGetClientInterface(client.Out());
    SetClientInterface(client.Get());
}

const TUnit UnitRT_ClientServerInterface = {"RT_ClientServerInterface", ClientServerInterfaceInitialization,
                                            nullptr};
