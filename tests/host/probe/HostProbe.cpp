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
#include "ProbeServer.h"
#include "Rt_Param.h"
#include "Rt_Units.h"
#include "Rt_Util.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string Value(const TParameterList& list, const char* name)
{
    TParameter* p = list.FindParameter(name);
    return p ? p->FValue : std::string();
}

// The user's and the machine's roots below Root, laid out as host.exe lays them out; the
// machine's is read only.
void UseRegistryRoot(const TParameterList& list)
{
    std::string root = Value(list, "RegistryRoot");
    if (root.empty())
        return;
    HKEY user = nullptr, machine = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (root + "\\User").c_str(), 0, nullptr, 0, KEY_READ, nullptr, &user,
                        nullptr) != ERROR_SUCCESS ||
        RegCreateKeyExA(HKEY_CURRENT_USER, (root + "\\Machine").c_str(), 0, nullptr, 0, KEY_READ, nullptr, &machine,
                        nullptr) != ERROR_SUCCESS)
        throw Exception("No registry root " + root);
    TRtUtilRoots roots = GetRtUtilRoots();
    roots.UserRoot = user;
    roots.MachineRoot = machine;
    SetRtUtilRoots(roots);
    RtUtilInitialization();
}

// Writes below the machine's root, as no plug-in may: the results go to the host as a request.
void WriteMachineCommand(int32_t Context, const char*)
{
    LONG set = RegSetValueExA(HKEY_LOCAL_MACHINE, "Probe", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
    HKEY key = nullptr;
    LONG created = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Probe", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                   &key, nullptr);
    if (key)
        RegCloseKey(key);
    char buffer[4096] = "";
    SetParameterValue(buffer, sizeof buffer, "SetValue", std::to_string(set));
    SetParameterValue(buffer, sizeof buffer, "CreateKey", std::to_string(created));
    RunClientProcess("Probe:Registry", buffer, sizeof buffer, Context);
}

// Runs a request with a buffer of 16 bytes that it declares as 4096 bytes long (the fault of
// overstating a buffer): the bytes after the buffer show what the host wrote there.
void OverstateCommand(int32_t Context, const char*)
{
    struct {
        char buffer[16];
        char after[64];
    } area;
    std::memset(&area, 0, sizeof area);
    std::strcpy(area.buffer, "Action=All");
    RunClientProcess("PCB:Zoom", area.buffer, 80, Context);
    int touched = 0;
    for (char c : area.after)
        touched += c != 0;
    char result[64];
    std::snprintf(result, sizeof result, "Touched=%d", touched);
    RunClientProcess("Probe:Overstated", result, sizeof result, Context);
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

// Takes the client from the host (one counted reference) and gives back Releases of them: 0
// leaves one behind, 2 gives back one more than it took.
void ReferencesCommand(int32_t, const char* Parameters)
{
    TParameterList list;
    list.ParseParameters(Parameters);
    auto get = reinterpret_cast<void(__stdcall*)(IClient**)>(
        GetProcAddress(GetModuleHandleA(nullptr), "ClientAPI_GetClientInterface"));
    IClient* client = nullptr;
    if (get)
        get(&client);
    int releases = std::atoi(Value(list, "Releases").c_str());
    for (int i = 0; client && i < releases; ++i)
        client->Release();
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
        CommandLauncher()->RegisterCommand("WriteMachine", WriteMachineCommand, nullptr);
        CommandLauncher()->RegisterCommand("Overstate", OverstateCommand, nullptr);
        CommandLauncher()->RegisterCommand("References", ReferencesCommand, nullptr);
    }
    TInterfacePtr<IServerDocument> CreateServerDocument(int32_t, int32_t) override { return {}; }
};

const TUnit g_units[] = {UnitRT_MemoryManager, UnitThemes,  UnitControls, UnitExtCtrls,
                         UnitForms,            UnitVFSAPI,  UnitClientAPI, UnitRT_ClientServerInterface,
                         UnitRt_Util,          UnitRT_ServerImplementation};

}  // namespace

extern "C" HRESULT __stdcall ServerFactory(IClient* Client, IServerModule** Server)
{
    return CreateProbeServer<THostProbeModule>(Client, Server, "HostProbe");
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    return LibraryDllMain(reason, g_units, sizeof g_units / sizeof g_units[0], reserved);
}
