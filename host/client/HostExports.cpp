// The host executable's exported functions that the system binds by name. Any program linking
// this object exports them (host.exe and the in-process test programs).
#include "HostClient.h"
#include "HostExports.h"

#include "RT_HostCall.h"

#include <cstdio>
#include <cstring>

ITranslationManager* HostTranslationManager();
IOptionsManager* HostOptionsManager();

#define HOST_EXPORT extern "C" __declspec(dllexport)

namespace {

void Journal(const std::string& call, const std::string& args, const std::string& result)
{
    HostJournal().Write(call + "(" + args + ") -> " + result);
}

HostBoolean Preference(const char* exportName)
{
    const std::string key = exportName + std::strlen("ClientAPI_");
    auto it = HostSettings().Preferences.find(key);
    bool value = it != HostSettings().Preferences.end() && it->second;
    Journal(exportName, "", value ? "1" : "0");
    return value ? HostTrue : HostFalse;
}

// A report's line breaks written as \r and \n, so the record stays one journal line.
std::string OneLine(const std::string& Quoted)
{
    std::string r;
    for (char c : Quoted)
        r += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return r;
}

// Where an address lies, as the crash report names it: the module's file name and the offset in it.
std::string JournalAddress(const void* Address)
{
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(Address), &module) ||
        !GetModuleFileNameA(module, path, sizeof path))
        return "address outside every module";
    const char* name = std::strrchr(path, '\\');
    char text[MAX_PATH + 64];
    std::snprintf(text, sizeof text, "address %s + 0x%0*llX", name ? name + 1 : path, static_cast<int>(sizeof(void*) * 2),
                  static_cast<unsigned long long>(static_cast<const char*>(Address) - reinterpret_cast<const char*>(module)));
    return text;
}

// A host's keeping of a record needs stack of its own: the stand-in takes 32 KB of its caller's,
// more than a stack overflow leaves a thread, so a record given on that stack fails here as it may
// in a host.
void TakeRecordStack()
{
    volatile char room[32 * 1024];
    for (size_t i = 0; i < sizeof room; i += 256)
        room[i] = 0;
}

// The host keeps one error record per thread, the record of the call that failed on it: the
// answer names the thread the record came on and the host's call in progress with its thread.
std::string RecordThreads()
{
    return "thread " + std::to_string(GetCurrentThreadId()) + "; " + HostCallInProgress();
}

}  // namespace

HOST_EXPORT void __stdcall ClientAPI_GetClientInterface(IClient** Client)
{
    if (HostSettings().NoClient) {
        *Client = nullptr;
        Journal("ClientAPI_GetClientInterface", "", "none");
        return;
    }
    IClient* client = HostClientInterface();
    client->AddRef();
    *Client = client;
    Journal("ClientAPI_GetClientInterface", "", "client");
}

HOST_EXPORT HostBoolean __stdcall ClientAPI_GetPrefUseLuna() { return Preference("ClientAPI_GetPrefUseLuna"); }
HOST_EXPORT HostBoolean __stdcall ClientAPI_GetPrefHideFloatingPanels()
{
    return Preference("ClientAPI_GetPrefHideFloatingPanels");
}
HOST_EXPORT HostBoolean __stdcall ClientAPI_GetUseExternalWebBrowser()
{
    return Preference("ClientAPI_GetUseExternalWebBrowser");
}
HOST_EXPORT HostBoolean __stdcall ClientAPI_GetIntegratedHelpSystem()
{
    return Preference("ClientAPI_GetIntegratedHelpSystem");
}
HOST_EXPORT HostBoolean __stdcall ClientAPI_GetUseSystemLocaleLanguage()
{
    return Preference("ClientAPI_GetUseSystemLocaleLanguage");
}
HOST_EXPORT HostBoolean __stdcall ClientAPI_GetUseLocalizedDialogs()
{
    return Preference("ClientAPI_GetUseLocalizedDialogs");
}

HOST_EXPORT void __stdcall ClientAPI_SetPrefHideFloatingPanels(HostBoolean Value)
{
    HostSettings().Preferences["GetPrefHideFloatingPanels"] = Value != 0;
    Journal("ClientAPI_SetPrefHideFloatingPanels", std::to_string(Value), "");
}

HOST_EXPORT void __stdcall ClientAPI_GetTranslationManager(ITranslationManager** Manager)
{
    if (!HostSettings().TranslationManager) {
        *Manager = nullptr;
        Journal("ClientAPI_GetTranslationManager", "", "nil");
        return;
    }
    ITranslationManager* manager = HostTranslationManager();
    manager->AddRef();
    *Manager = manager;
    Journal("ClientAPI_GetTranslationManager", "", "manager");
}

HOST_EXPORT void __stdcall ClientAPI_GetOptionsManager(IOptionsManager** Manager)
{
    IOptionsManager* manager = HostOptionsManager();
    manager->AddRef();
    *Manager = manager;
    Journal("ClientAPI_GetOptionsManager", "", "manager");
}

HOST_EXPORT int32_t __stdcall ClientAPI_UpdateFont(LOGFONTA* LogFont)
{
    Journal("ClientAPI_UpdateFont", LogFont ? JournalQuote(LogFont->lfFaceName) : "nil", "0");
    return 0;
}

HOST_EXPORT void __stdcall ClientAPI_SetErrorInfo(BSTR Message, BSTR BugReport, void* Address)
{
    TakeRecordStack();
    Journal("ClientAPI_SetErrorInfo", OneLine(JournalWide(Message) + ", " + JournalWide(BugReport)) + ", " +
                                          (Address ? JournalAddress(Address) : "nil"), RecordThreads());
}

HOST_EXPORT void __stdcall ClientAPI_ClearErrorInfo()
{
    Journal("ClientAPI_ClearErrorInfo", "", RecordThreads());
}

HOST_EXPORT void __stdcall ClientAPI_HandleException(int32_t Value)
{
    Journal("ClientAPI_HandleException", std::to_string(Value), "");
}

HOST_EXPORT HostBoolean __stdcall VFSAPI_VFS_FileExists(const char* Name)
{
    std::string name = Name ? Name : "";
    DWORD a = GetFileAttributesA(name.c_str());
    bool exists = a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
    Journal("VFSAPI_VFS_FileExists", JournalQuote(name), exists ? "1" : "0");
    return exists ? HostTrue : HostFalse;
}

// For the stand-in's own modules (the workspace module): a line in the host's journal.
HOST_EXPORT void __stdcall HostApi_Journal(const char* Line)
{
    HostJournal().Write(Line ? Line : "");
}
