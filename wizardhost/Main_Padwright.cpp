#include "Main_Padwright.h"

#include "Commands_Padwright.h"
#include "PadwrightUnits.h"

void TPadwritServerModule::RegisterCommands()
{
    CommandLauncher()->RegisterCommand("RunWizard", RunWizardCommand, nullptr);
}

TInterfacePtr<IServerDocument> TPadwritServerModule::CreateServerDocument(int32_t, int32_t)
{
    return {};
}

extern "C" HRESULT __stdcall ServerFactory(IClient* Client, IServerModule** Server)
{
    if (Server)
        *Server = nullptr;
    return HostCall([&] {
        // Without a place for the interface the module would have no owner: make none.
        if (!Server)
            throw Exception("ServerFactory was given no place for the server interface");
        TPadwritServerModule* module = TServerModule::Create<TPadwritServerModule>(Client, PadwrightModuleName);
        IServerModule* server = module->ServerInterface();
        // The only reference: the module goes when the host releases it.
        server->AddRef();
        *Server = server;
    });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    size_t count = 0;
    const TUnit* units = PadwrightLibraryUnits(count);
    return LibraryDllMain(reason, units, count, reserved);
}
