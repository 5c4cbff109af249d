#include "RT_Workspace.h"

#include "HostExports.h"
#include "RT_HostCall.h"

namespace {
HMODULE g_module = nullptr;
TGetWorkspace g_getWorkspace = nullptr;
}

HRESULT GetWorkspaceInterface(IWorkspace** Workspace)
{
    return HostCall([&] {
        if (Workspace)
            *Workspace = nullptr;
        if (!g_module) {
            // Never loaded by the system: only a module the host has loaded counts.
            g_module = GetModuleHandleA("Keelhaven.DLL");
            if (g_module)
                g_getWorkspace = reinterpret_cast<TGetWorkspace>(GetProcAddress(g_module, "GetWorkspace"));
        }
        if (g_getWorkspace && Workspace)
            HostCheck(g_getWorkspace(Workspace), "GetWorkspace");
    });
}
