// A plug-in for the stand-in host whose command faults on purpose: built like the product's
// libraries on the framework, the crash reporter and the dialog module, so a fault in its own code
// reaches the host as the product's would.
//
//   Fault  Kind=access|divide|stack     an access violation, an integer division by zero or a
//                                       stack overflow in the plug-in's own code
//          Kind=breakpoint              a breakpoint instruction in its own code (no fault)
//          Kind=outside                 an access violation in a system module it calls
//          Kind=host                    an access violation in the host's code it calls
//          Kind=exception               raises one of the project's exceptions
//
// With the environment variable PW_FAULT_AT_LOAD set to "access" or "stack", the library's last
// unit start makes that fault instead: in the library's entry point, under the loader's lock.
#include "RT_ServerImplementation.h"
#include "../probe/ProbeServer.h"
#include "Rt_Param.h"
#include "Rt_Units.h"
#include "Rt_formsStart.h"

#include "DeliberateFaults.h"

#include <windows.h>

#include <string>

namespace {

const char* volatile g_noText = nullptr;

void FaultCommand(int32_t, const char* Parameters)
{
    TParameterList list;
    list.ParseParameters(Parameters);
    TParameter* p = list.FindParameter("Kind");
    const std::string kind = p ? p->FValue : std::string();
    if (kind == "access") {
        deliberate::WriteThroughNull();
    } else if (kind == "divide") {
        deliberate::DivideByZero();
    } else if (kind == "stack") {
        deliberate::OverflowStack();
    } else if (kind == "breakpoint") {
        asm volatile("int3");
    } else if (kind == "outside") {
        using TStrlen = size_t(__cdecl*)(const char*);
        auto length = reinterpret_cast<TStrlen>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("msvcrt.dll"), "strlen")));
        if (length)
            deliberate::Zero = static_cast<int>(length(g_noText));
    } else if (kind == "host") {
        // The host stores the client through the pointer it is given.
        using TGetClient = void(__stdcall*)(IClient**);
        auto get = reinterpret_cast<TGetClient>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "ClientAPI_GetClientInterface")));
        if (get)
            get(nullptr);
    } else if (kind == "exception") {
        throw Exception("Raised on purpose");
    }
    throw Exception("No fault: " + kind);
}

void FaultAtLoad()
{
    char kind[16] = {};
    GetEnvironmentVariableA("PW_FAULT_AT_LOAD", kind, sizeof kind);
    if (std::string(kind) == "access")
        deliberate::WriteThroughNull();
    else if (std::string(kind) == "stack")
        deliberate::OverflowStack();
}

const TUnit UnitFaultAtLoad = {"FaultAtLoad", FaultAtLoad, nullptr};

class TFaultProbeModule : public TServerModule {
protected:
    friend class TServerModule;
    TFaultProbeModule() = default;
    void RegisterCommands() override { CommandLauncher()->RegisterCommand("Fault", FaultCommand, nullptr); }
    TInterfacePtr<IServerDocument> CreateServerDocument(int32_t, int32_t) override { return {}; }
};

const TUnit g_units[] = {UnitRT_MemoryManager, UnitThemes,      UnitControls,
                         UnitExtCtrls,         UnitForms,       UnitVFSAPI,
                         UnitClientAPI,        UnitRT_ClientServerInterface,
                         UnitRt_Util,          UnitCrashReport, UnitRT_ServerImplementation,
                         UnitRt_forms,         UnitFaultAtLoad};

}  // namespace

extern "C" HRESULT __stdcall ServerFactory(IClient* Client, IServerModule** Server)
{
    return CreateProbeServer<TFaultProbeModule>(Client, Server, "FaultProbe");
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    return LibraryDllMain(reason, g_units, sizeof g_units / sizeof g_units[0], reserved);
}
