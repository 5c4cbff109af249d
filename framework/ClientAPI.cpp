/*
 * Binds the host program's exported "ClientAPI_" functions by name into a table of entry pointers,
 * once per library, and wraps a few of them so that each caller gets a fixed default when the host
 * lacks the function. BindClientApi looks up every name of ClientApiNames in the process's main
 * module and stores the address, or null, at the same index of g_entries. Each wrapper finds its
 * name's index by a linear scan and casts the stored pointer to the function type, then calls it
 * or answers its default. A wrapper called before binding sees only null slots and so answers its
 * default. ClientApiInitialization is the unit start-up that binds.
 */
#include "ClientAPI.h"

#include <cstring>

// The index of a name here is the index of its slot in g_entries. Lookups go by name, so
// reordering entries changes no wrapper, but the list must hold exactly ClientApiCount names.
const char* const ClientApiNames[ClientApiCount] = {
    "ClientAPI_GetClientInterface",
    "ClientAPI_GetPrefAnimatedPanels",
    "ClientAPI_GetPrefSaveToolsLayout",
    "ClientAPI_GetPrefAutoTransparency",
    "ClientAPI_GetPrefDynamicAutoTransparency",
    "ClientAPI_GetPrefSuppressStartupScreen",
    "ClientAPI_GetPrefTransparencyHighest",
    "ClientAPI_GetPrefTransparencyLowest",
    "ClientAPI_GetPrefTransparencyForce",
    "ClientAPI_GetPrefPathInTitleBar",
    "ClientAPI_GetPrefUseShadow",
    "ClientAPI_GetPrefUseLuna",
    "ClientAPI_GetPrefHideFloatingPanels",
    "ClientAPI_SetPrefAnimatedPanels",
    "ClientAPI_SetPrefSaveToolsLayout",
    "ClientAPI_SetPrefAutoTransparency",
    "ClientAPI_SetPrefDynamicAutoTransparency",
    "ClientAPI_SetPrefSuppressStartupScreen",
    "ClientAPI_SetPrefTransparencyHighest",
    "ClientAPI_SetPrefTransparencyLowest",
    "ClientAPI_SetPrefTransparencyForce",
    "ClientAPI_GetPrefPopupDelay",
    "ClientAPI_SetPrefPopupDelay",
    "ClientAPI_GetPrefHideDelay",
    "ClientAPI_SetPrefHideDelay",
    "ClientAPI_SetPrefPathInTitleBar",
    "ClientAPI_SetPrefUseShadow",
    "ClientAPI_SetPrefUseLuna",
    "ClientAPI_SetPrefHideFloatingPanels",
    "ClientAPI_GetPrefAnimationSpeed",
    "ClientAPI_SetPrefAnimationSpeed",
    "ClientAPI_GetPrefRestoreOpenDocuments",
    "ClientAPI_SetPrefRestoreOpenDocuments",
    "ClientAPI_GetPrefNoRestoreKindCount",
    "ClientAPI_GetPrefEnableDocumentInsight",
    "ClientAPI_GetPrefEnableProjectInsight",
    "ClientAPI_GetPrefEnableConnectivityInsight",
    "ClientAPI_GetPrefConnectivityInsightHoverDelay",
    "ClientAPI_GetPrefConnectivityInsightHoverTree",
    "ClientAPI_GetPrefConnectivityInsightHoverPreview",
    "ClientAPI_GetPrefConnectivityInsightHoverTextHint",
    "ClientAPI_GetPrefConnectivityInsightClickTree",
    "ClientAPI_GetPrefConnectivityInsightClickPreview",
    "ClientAPI_GetPrefConnectivityInsightClickTextHint",
    "ClientAPI_GetPrefNoRestoreKind",
    "ClientAPI_SetPrefNoRestoreKindClear",
    "ClientAPI_SetPrefNoRestoreKindAdd",
    "ClientAPI_GetPrefOpenTasksIfNothingOpen",
    "ClientAPI_SetPrefOpenTasksIfNothingOpen",
    "ClientAPI_GetPrefHideBinderViewTabs",
    "ClientAPI_SetPrefHideBinderViewTabs",
    "ClientAPI_GetPrefRememberFormForDocKind",
    "ClientAPI_SetPrefRememberFormForDocKind",
    "ClientAPI_SetAutoShowComponentSymbols",
    "ClientAPI_GetAutoShowComponentSymbols",
    "ClientAPI_GetUseExternalWebBrowser",
    "ClientAPI_SetUseExternalWebBrowser",
    "ClientAPI_SetPrefEnableDocumentInsight",
    "ClientAPI_SetPrefEnableProjectInsight",
    "ClientAPI_SetPrefEnableConnectivityInsight",
    "ClientAPI_SetPrefConnectivityInsightHoverDelay",
    "ClientAPI_SetPrefConnectivityInsightHoverTree",
    "ClientAPI_SetPrefConnectivityInsightHoverPreview",
    "ClientAPI_SetPrefConnectivityInsightHoverTextHint",
    "ClientAPI_SetPrefConnectivityInsightClickTree",
    "ClientAPI_SetPrefConnectivityInsightClickPreview",
    "ClientAPI_SetPrefConnectivityInsightClickTextHint",
    "ClientAPI_GetBuiltInNavigationBar",
    "ClientAPI_SetBuiltInNavigationBar",
    "ClientAPI_GetAlwaysShowNavBarInTasks",
    "ClientAPI_SetAlwaysShowNavBarInTasks",
    "ClientAPI_GetFavoritesThumbnailSize",
    "ClientAPI_SetFavoritesThumbnailSize",
    "ClientAPI_ShowProductStartup",
    "ClientAPI_HideProductStartup",
    "ClientAPI_AddStartupMessage",
    "ClientAPI_AddShutdownMessage",
    "ClientAPI_Synchronize",
    "ClientAPI_CheckSynchronize",
    "ClientAPI_RemoveSynchronize",
    "ClientAPI_GetGroupingInDocumentsBar",
    "ClientAPI_SetGroupingInDocumentsBar",
    "ClientAPI_GetEqualButtonsInDocumentsBar",
    "ClientAPI_SetEqualButtonsInDocumentsBar",
    "ClientAPI_GetAutoHideDocumentsBar",
    "ClientAPI_SetAutoHideDocumentsBar",
    "ClientAPI_GetMultilineDocumentsBar",
    "ClientAPI_SetMultilineDocumentsBar",
    "ClientAPI_GetMiddleClickClosesDocumentTab",
    "ClientAPI_SetMiddleClickClosesDocumentTab",
    "ClientAPI_GetIntegratedHelpSystem",
    "ClientAPI_SetIntegratedHelpSystem",
    "ClientAPI_GetUseSystemLocaleLanguage",
    "ClientAPI_SetUseSystemLocaleLanguage",
    "ClientAPI_GetUseLocalizedDialogs",
    "ClientAPI_SetUseLocalizedDialogs",
    "ClientAPI_GetUseLocalizedResources",
    "ClientAPI_SetUseLocalizedResources",
    "ClientAPI_GetVSStyleCtrlTab",
    "ClientAPI_SetVSStyleCtrlTab",
    "ClientAPI_GetActivateLastActiveOnClose",
    "ClientAPI_SetActivateLastActiveOnClose",
    "ClientAPI_GetReloadDocumentsModifiedOutside",
    "ClientAPI_SetReloadDocumentsModifiedOutside",
    "ClientAPI_GetCurrentOutputGenerator",
    "ClientAPI_SetCurrentOutputGenerator",
    "ClientAPI_ConvertFileNameToWildCard",
    "ClientAPI_EraseFile",
    "ClientAPI_ExistSpecific",
    "ClientAPI_ExtractFileDirFromPath",
    "ClientAPI_ExtractFileExtFromPath",
    "ClientAPI_ExtractFileNameFromPath",
    "ClientAPI_ExtractWholeFileNameFromPath",
    "ClientAPI_FilePathInShort",
    "ClientAPI_GetPCharFromFile",
    "ClientAPI_ForceFileNameExtension",
    "ClientAPI_GetFileSize",
    "ClientAPI_IsFileReadOnly",
    "ClientAPI_MakeNewBackUp",
    "ClientAPI_RemoveModuleFromMemory",
    "ClientAPI_SameFileName",
    "ClientAPI_SetFileFromPChar",
    "ClientAPI_ConvertFileNameToExeFileName",
    "ClientAPI_SpecialFolder_NorvaleLocalApplicationData",
    "ClientAPI_SpecialFolder_NorvaleAllUserApplicationData",
    "ClientAPI_SpecialFolder_NorvaleApplicationData",
    "ClientAPI_GetHelpFileAndTopic",
    "ClientAPI_GetTranslationManager",
    "ClientAPI_GetOptionsManager",
    "ClientAPI_UpdateFont",
    "ClientAPI_SetErrorInfo",
    "ClientAPI_ClearErrorInfo",
    "ClientAPI_HandleException",
    "ClientAPI_QueryUpdatesInfo",
    "ClientAPI_SetUpdatesInfo",
};

namespace {

// One entry per name. Each stays null until bound, and also afterwards when the host does not
// export that name.
FARPROC g_entries[ClientApiCount] = {};
// Set by the first bind and never reset, so the table is filled at most once.
bool g_bound = false;

// Exact, case-sensitive comparison that walks both strings until they differ or the first one
// ends. For example, "ClientAPI_GetPrefUseLuna" against "ClientAPI_GetPrefUseLunaX" reaches the
// end of the first with 0 against 'X' and answers false.
constexpr bool SameName(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Answers ClientApiCount as the not-found value. Every wrapper call repeats this scan, which takes
// up to 135 comparisons.
constexpr size_t IndexOf(const char* name)
{
    for (size_t i = 0; i < ClientApiCount; ++i)
        if (SameName(ClientApiNames[i], name))
            return i;
    return ClientApiCount;
}

// F must match the host function's real signature, because the cast checks nothing. A name missing
// from the table and an unbound slot both give null.
template <class F>
F Entry(const char* name)
{
    size_t i = IndexOf(name);
    return i < ClientApiCount ? reinterpret_cast<F>(g_entries[i]) : nullptr;
}

// Any nonzero host answer counts as true. `missing` is answered only when the entry is absent.
bool GetBoolean(const char* name, bool missing)
{
    if (auto f = Entry<TClientAPI_GetBoolean>(name))
        return f() != 0;
    return missing;
}

}  // namespace

// GetModuleHandleA(nullptr) names the process's executable, not this library, so the functions are
// resolved from the host program. When there is no handle, every slot is null. g_bound is set even
// then, so a later call does not retry.
void BindClientApi()
{
    if (g_bound)
        return;
    HMODULE host = GetModuleHandleA(nullptr);
    for (size_t i = 0; i < ClientApiCount; ++i)
        g_entries[i] = host ? GetProcAddress(host, ClientApiNames[i]) : nullptr;
    g_bound = true;
}

// True after the first bind even when no entry was found, so this says nothing about which
// functions exist.
bool IsClientApiBound()
{
    return g_bound;
}

// Gives the raw address; the caller casts it to the right signature.
FARPROC ClientApiEntry(const char* name)
{
    return Entry<FARPROC>(name);
}

// When the function is missing, *Client is left untouched, so the caller must preset it; the
// client unit start-up does this.
void ClientGetClientInterface(IClient** Client)
{
    if (auto f = Entry<TClientAPI_GetClientInterface>("ClientAPI_GetClientInterface"))
        f(Client);
}

// Every boolean default is false except ClientGetUseExternalWebBrowser, whose default is true.
bool ClientGetPrefUseLuna() { return GetBoolean("ClientAPI_GetPrefUseLuna", false); }
bool ClientGetPrefHideFloatingPanels() { return GetBoolean("ClientAPI_GetPrefHideFloatingPanels", false); }
bool ClientGetUseExternalWebBrowser() { return GetBoolean("ClientAPI_GetUseExternalWebBrowser", true); }
bool ClientGetIntegratedHelpSystem() { return GetBoolean("ClientAPI_GetIntegratedHelpSystem", false); }
bool ClientGetUseSystemLocaleLanguage() { return GetBoolean("ClientAPI_GetUseSystemLocaleLanguage", false); }
bool ClientGetUseLocalizedDialogs() { return GetBoolean("ClientAPI_GetUseLocalizedDialogs", false); }

// The host takes its own boolean values, HostTrue and HostFalse, rather than a C++ bool.
void ClientSetPrefHideFloatingPanels(bool Value)
{
    if (auto f = Entry<TClientAPI_SetBoolean>("ClientAPI_SetPrefHideFloatingPanels"))
        f(Value ? HostTrue : HostFalse);
}

// Unlike ClientGetClientInterface, this clears *Manager when the function is missing, and skips
// that when Manager is null.
void ClientGetTranslationManager(ITranslationManager** Manager)
{
    if (auto f = Entry<TClientAPI_GetTranslationManager>("ClientAPI_GetTranslationManager"))
        f(Manager);
    else if (Manager)
        *Manager = nullptr;
}

// Passes the address of the caller's structure, so the host may change the font in place. It
// answers 0 when the function is missing.
int32_t ClientUpdateFont(LOGFONTA& LogFont)
{
    if (auto f = Entry<TClientAPI_UpdateFont>("ClientAPI_UpdateFont"))
        return f(&LogFont);
    return 0;
}

// The arguments are forwarded unchanged; without the function the call does nothing.
void ClientSetErrorInfo(BSTR Message, BSTR BugReport, void* Address)
{
    if (auto f = Entry<TClientAPI_SetErrorInfo>("ClientAPI_SetErrorInfo"))
        f(Message, BugReport, Address);
}

void ClientClearErrorInfo()
{
    if (auto f = Entry<TClientAPI_ClearErrorInfo>("ClientAPI_ClearErrorInfo"))
        f();
}

void ClientHandleException(int32_t Value)
{
    if (auto f = Entry<TClientAPI_HandleException>("ClientAPI_HandleException"))
        f(Value);
}

// Binding here at unit start-up fills the table before any wrapper of a later unit runs.
void ClientApiInitialization()
{
    BindClientApi();
}

#include "Rt_Units.h"

// The unit record: its name, the start-up routine, and no finalization.
const TUnit UnitClientAPI = {"ClientAPI", ClientApiInitialization, nullptr};
