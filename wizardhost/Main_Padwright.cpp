#include "Main_Padwright.h"

#include "ClientAPI.h"
#include "ControlUnits.h"
#include "CrashReport.h"
#include "PcbComp.h"
#include "Register.h"
#include "Commands_Padwright.h"
#include "PCBProcs.h"
#include "Rt_Units.h"
#include "Rt_Util.h"
#include "VFSAPI.h"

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

namespace {

// The classes the first wizard dialog's form names, for the form reader.
void RegisterDialogClasses()
{
    RegisterStandardClasses();
    RegisterControlClasses();
    RegisterPcbCompClasses();
}

const TUnit UnitCWDialog = {"CWDialog", RegisterDialogClasses, nullptr};

// Start-up in dependency order; the PCB binding comes last in this library. The millimetre
// digits are read from the host on first use, not here under the loader's lock.
const TUnit g_units[] = {UnitRT_MemoryManager,
                         UnitThemes,
                         UnitControls,
                         UnitExtCtrls,
                         UnitForms,
                         UnitXPGraphics,
                         UnitXPImages,
                         UnitAlphaImage,
                         UnitXPUtils,
                         UnitSmoothText,
                         UnitXPScrolls,
                         UnitWinXPButtons,
                         UnitXPExtCtrls,
                         UnitXPEdits2,
                         UnitVFSAPI,
                         UnitClientAPI,
                         UnitRT_ClientServerInterface,
                         UnitRt_Util,
                         UnitCrashReport,
                         UnitRT_ServerImplementation,
                         UnitPCBProcs,
                         UnitCWDialog};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    return LibraryDllMain(reason, g_units, sizeof g_units / sizeof g_units[0], reserved);
}
