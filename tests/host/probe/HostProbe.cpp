// A small plug-in for the stand-in host: built on the framework like the product's plug-in, with
// commands that exercise the binding end to end (a preference, a process request, an error box,
// an exception).
//
//   Probe  Process=<name>|FootPrint=<text>|RegistryRoot=<key under HKCU>
//          runs the process with FootPrint, the preferences location and the host's
//          localized-dialogs switch as its parameters
//   Fail   Text=<text>|RegistryRoot=...     an error box (or the test-mode line)
//   Raise  Text=<text>                      raises an exception
//   Open   Name=<name>                      opens a name as the dialogs' help does
//
// RegistryRoot makes the library read its registry (the preferences location and the test-mode
// key) below a private key instead of the machine's own roots.
#include "ClientAPI.h"
#include "RT_ServerImplementation.h"
#include "Rt_Param.h"
#include "Rt_Units.h"
#include "Rt_Util.h"

namespace {


std::string Value(const TParameterList& list, const char* name)
{
    TParameter* p = list.FindParameter(name);
    return p ? p->FValue : std::string();
}

void UseRegistryRoot(const TParameterList& list)
{
    std::string root = Value(list, "RegistryRoot");
    if (root.empty())
        return;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, root.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        throw Exception("No registry root " + root);
    TRtUtilRoots roots = GetRtUtilRoots();
    roots.UserRoot = key;
    roots.MachineRoot = key;
    SetRtUtilRoots(roots);
    RtUtilInitialization();
}

void ProbeCommand(int32_t Context, const char* Parameters)
{
    TParameterList list;
    list.ParseParameters(Parameters);
    UseRegistryRoot(list);
    char buffer[4096] = "";
    SetParameterValue(buffer, sizeof buffer, "FootPrint", Value(list, "FootPrint"));
    SetParameterValue(buffer, sizeof buffer, "Location", GetProductRegistryRoot());
    SetParameterValue(buffer, sizeof buffer, "LocalizedDialogs", ClientGetUseLocalizedDialogs() ? "True" : "False");
    RunClientProcess(Value(list, "Process"), buffer, sizeof buffer, Context);
}

void FailCommand(int32_t, const char* Parameters)
{
    TParameterList list;
    list.ParseParameters(Parameters);
    UseRegistryRoot(list);
    ShowErrorMessage(Value(list, "Text"));
}

void RaiseCommand(int32_t, const char* Parameters)
{
    TParameterList list;
    list.ParseParameters(Parameters);
    throw Exception(Value(list, "Text"));
}

void OpenCommand(int32_t, const char* Parameters)
{
    TParameterList list;
    list.ParseParameters(Parameters);
    OpenNamedDocument(AnsiToWide(Value(list, "Name")));
}

class THostProbeModule : public TServerModule {
protected:
    friend class TServerModule;
    THostProbeModule() = default;
    void RegisterCommands() override
    {
        CommandLauncher()->RegisterCommand("Probe", ProbeCommand, nullptr);
        CommandLauncher()->RegisterCommand("Fail", FailCommand, nullptr);
        CommandLauncher()->RegisterCommand("Raise", RaiseCommand, nullptr);
        CommandLauncher()->RegisterCommand("Open", OpenCommand, nullptr);
    }
    TInterfacePtr<IServerDocument> CreateServerDocument(int32_t, int32_t) override { return {}; }
};

const TUnit g_units[] = {UnitRT_MemoryManager, UnitThemes,  UnitControls, UnitExtCtrls,
                         UnitForms,            UnitVFSAPI,  UnitClientAPI, UnitRT_ClientServerInterface,
                         UnitRt_Util,          UnitRT_ServerImplementation};

}  // namespace

extern "C" HRESULT __stdcall ServerFactory(IClient* Client, IServerModule** Server)
{
    if (Server)
        *Server = nullptr;
    return HostCall([&] {
        if (!Server)
            throw Exception("ServerFactory needs a place for the server");
        THostProbeModule* module = TServerModule::Create<THostProbeModule>(Client, "HostProbe");
        IServerModule* server = module->ServerInterface();
        server->AddRef();
        *Server = server;
    });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    return LibraryDllMain(reason, g_units, sizeof g_units / sizeof g_units[0], reserved);
}
