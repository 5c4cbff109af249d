// The stand-in host's client interface and the services reached through it. One client lives
// for the whole process (the host outlives every plug-in); its answers come from HostSettings(),
// which a scenario or a test fills, and every call it receives is written to the journal.
#pragma once

#include "HostJournal.h"
#include "HostInterfaces.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// What the host answers.
struct THostSettings {
    // Host preferences by the export's name without "ClientAPI_" (e.g. "GetUseLocalizedDialogs").
    std::map<std::string, bool> Preferences;
    // Integer options by "Store/Section/Name" (e.g. "Tracewell/SystemOptions/FractionalDigits_mm").
    std::map<std::string, int32_t> Options;
    // Whether a document view is current.
    bool HasCurrentView = false;
    // A host that hands out no client: ClientAPI_GetClientInterface gives nil (as does the
    // server factory's argument in host.exe).
    bool NoClient = false;
    // Files the virtual file system says exist.
    std::vector<std::string> VfsFiles;
    // The answer of every process request that no forwarder handled.
    HRESULT ProcessAnswer = S_OK;
    // The answer of IClient.GetOptionsManager; a failure hands out no options service.
    HRESULT OptionsAnswer = S_OK;
    // Whether IClient.GetAddressResolver hands out the host's resolver (HostNavigation.h); else
    // it answers E_NOTIMPL.
    bool AddressResolver = false;
    // Calls made to fail, by their journal name ("IClient.GetCurrentView",
    // "IDocumentView.UpdateStatusBar", "IClient.GetUserInterface",
    // "IHostUserInterface.SetStatusText", "ITranslationManager.Translate",
    // "ITranslationManager.SetContext"): the call does nothing and answers the code.
    // "ITranslationManager.SetContext(\"Name\")" fails that context's calls only. A scenario
    // lists them in its [Failures] section; host.exe refuses an entry of another name or with a
    // code that is no failure.
    std::map<std::string, HRESULT> FailingCalls;
    // The user-interface font the host hands to dialogs (IClient.GetFontSettings); an empty name
    // answers "no font".
    std::string FontName;
    int32_t FontSize = 0;
    uint8_t FontStyle = 0;
    uint32_t FontColor = 0;
    uint8_t FontCharset = 0;
    // The help file of a help topic (IClient.GetHelpFileForTopic); a topic not listed has none.
    std::map<std::string, std::string> HelpFiles;
    // The translation manager (ClientAPI_GetTranslationManager): none when switched off; its
    // translations by "Context|Key" (a key not listed is not found) and its GetState value.
    bool TranslationManager = true;
    std::map<std::wstring, std::wstring> Translations;
    int32_t TranslationState = 0;
};
THostSettings& HostSettings();
// Whether FailingCalls can name this call: one of the calls listed there.
bool HostCallCanFail(const std::string& Call);

// A process handler (the PCB editor's, once loaded): answers the request and sets Handled, or
// leaves Handled false to let the host answer it.
using THostProcessForwarder =
    std::function<HRESULT(const char* Name, char* Parameters, int32_t Size, int32_t Context, bool& Handled)>;
void AddHostProcessForwarder(THostProcessForwarder Forwarder);
void ClearHostProcessForwarders();

// The host's server modules by key (the plug-ins it created), for IClient.GetServerModule.
void RegisterHostServerModule(const std::string& Key, IServerModule* Module);
void UnregisterHostServerModule(const std::string& Key);

// The call host.exe is making into the plug-in, while it lasts: its journal name and the thread it
// is made on (the host's user-interface thread). A host keeps one error record per thread, so
// ClientAPI_SetErrorInfo and ClientAPI_ClearErrorInfo are journalled with the thread they come on
// beside this call's (HostCallInProgress). Calls nest: the outer one is back when the inner ends.
class THostCallScope {
public:
    explicit THostCallScope(const char* Name);
    ~THostCallScope();
    THostCallScope(const THostCallScope&) = delete;
    THostCallScope& operator=(const THostCallScope&) = delete;

private:
    const char* FOuterName;
    DWORD FOuterThread;
};
// "<name> on thread <id>" for the call in progress, "no host call" when there is none (a test
// program calling a library itself).
std::string HostCallInProgress();

// The process's one client (not counted for the caller).
IClient* HostClientInterface();
// References the plug-ins currently hold on it.
long HostClientReferenceCount();
// The host's application and main windows (created on first use on the calling thread).
HWND HostApplicationWindow();
HWND HostMainWindow();
// The references on the host's service objects (client, user interface, view, options and
// translation managers, options readers) that are still held, and every release beyond the
// references handed out: one line each, empty when all is in order.
std::vector<std::string> HostServiceReferenceFaults();
// Status-bar texts as last set (fields 1 to 3).
std::string HostStatusText(int Field);
