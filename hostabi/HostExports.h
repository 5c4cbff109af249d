// Functions exported by name across the host boundary: the host executable's "ClientAPI_" and
// "VFSAPI_" functions that the system calls, the workspace module's GetWorkspace, a plug-in's
// ServerFactory, and the hook by which the host hands process requests to its PCB editor module.
// All are stdcall; names are undecorated in both builds.
#pragma once

#include "HostInterfaces.h"

// --- The host executable ("ClientAPI_"): the functions the system calls. The other names of the
// table are bound but never called, so they need no signature here.
using TClientAPI_GetClientInterface = void(__stdcall*)(IClient** Client);          // counted reference
using TClientAPI_GetBoolean = HostBoolean(__stdcall*)();                            // every "GetPref..."/"Get..." switch
using TClientAPI_SetBoolean = void(__stdcall*)(HostBoolean Value);                  // "SetPrefHideFloatingPanels"
using TClientAPI_GetTranslationManager = void(__stdcall*)(ITranslationManager** Manager);  // counted reference or nil
using TClientAPI_GetOptionsManager = void(__stdcall*)(IOptionsManager** Manager);          // counted reference or nil
using TClientAPI_UpdateFont = int32_t(__stdcall*)(LOGFONTA* LogFont);               // non-zero when the host changed it
using TClientAPI_SetErrorInfo = void(__stdcall*)(BSTR Message, BSTR BugReport, void* Address);
using TClientAPI_ClearErrorInfo = void(__stdcall*)();
using TClientAPI_HandleException = void(__stdcall*)(int32_t Value);

// --- The host executable ("VFSAPI_"): only the file-exists test is called.
using TVFSAPI_VFS_FileExists = HostBoolean(__stdcall*)(const char* Name);

// --- The workspace module (Keelhaven.dll): "GetWorkspace" answers the workspace, counted.
using TGetWorkspace = HRESULT(__stdcall*)(IWorkspace** Workspace);

// --- The workspace module (Keelhaven.dll) of the stand-in host also exports "RegisterServerKey":
// host.exe tells it the key of a server module it created (an empty key forgets the name).
using TRegisterServerKey = void(__stdcall*)(const char* Name, const char* Key);

// --- A plug-in: "ServerFactory" receives the client and answers its server module, counted.
using TServerFactory = HRESULT(__stdcall*)(IClient* Client, IServerModule** Server);

// --- The host's PCB editor module (Tracewell.dll) may export "HostApi_HandleProcess": the host
// hands it every process request it receives before answering the request itself. Handled is
// set non-zero when the module ran the request; the answer is then the request's answer.
using THostApi_HandleProcess = HRESULT(__stdcall*)(const char* ProcessName, char* Parameters,
                                                   int32_t ParametersSize, int32_t Context,
                                                   HostBoolean* Handled);
inline constexpr const char* HostProcessHandlerExport = "HostApi_HandleProcess";

// --- How the host treats a process request, shared by host.exe and its editor module.
// Process names ("Server:Process") compare whole, without regard to the case of ASCII letters and
// without trimming: " PCB:Zoom" is no name the host knows.
inline bool HostSameProcessName(const char* A, const char* B)
{
    if (!A || !B)
        return false;
    for (;; ++A, ++B) {
        char x = *A, y = *B;
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
        if (!x)
            return true;
    }
}

// Whether the request names a process of the server Server ("PCB" for "PCB:Zoom").
inline bool HostProcessOfServer(const char* ProcessName, const char* Server)
{
    if (!ProcessName || !Server)
        return false;
    size_t i = 0;
    for (; Server[i]; ++i) {
        char x = ProcessName[i], y = Server[i];
        if (!x)
            return false;
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return ProcessName[i] == ':' && ProcessName[i + 1] != 0;
}

// The host may write results into a request's parameter buffer up to the size the caller declared.
// The stand-in host and its editor do: after the answer's text and its zero, every byte up to the
// declared size gets this value, so a caller that declares more than it owns has its memory
// overwritten, as a real host would overwrite it.
inline constexpr unsigned char HostParameterFill = 0xA5;
inline void HostFillParameterBuffer(char* Parameters, int64_t DeclaredSize)
{
    if (!Parameters || DeclaredSize <= 0)
        return;
    int64_t n = 0;
    while (n < DeclaredSize && Parameters[n])
        ++n;
    for (int64_t i = n + 1; i < DeclaredSize; ++i)
        Parameters[i] = static_cast<char>(HostParameterFill);
}
