// The host executable's "ClientAPI_" functions: bound by name once per library, each wrapper
// answering a fixed default when the host lacks the function.
#pragma once

#include "HostExports.h"

#include <cstddef>

inline constexpr size_t ClientApiCount = 135;

// The names in binding order.
extern const char* const ClientApiNames[ClientApiCount];

// Fills the table from the host executable once; later calls return at once.
void BindClientApi();
bool IsClientApiBound();
// The bound entry of a name of the table, nil when missing (or the name is not in the table).
FARPROC ClientApiEntry(const char* name);

void ClientGetClientInterface(IClient** Client);  // missing: *Client stays as it was
bool ClientGetPrefUseLuna();                      // missing: false
bool ClientGetPrefHideFloatingPanels();           // missing: false
void ClientSetPrefHideFloatingPanels(bool Value); // missing: nothing
bool ClientGetUseExternalWebBrowser();            // missing: true
bool ClientGetIntegratedHelpSystem();             // missing: false
bool ClientGetUseSystemLocaleLanguage();          // missing: false
bool ClientGetUseLocalizedDialogs();              // missing: false
void ClientGetTranslationManager(ITranslationManager** Manager);  // missing: *Manager := nil
int32_t ClientUpdateFont(LOGFONTA& LogFont);      // missing: 0
void ClientSetErrorInfo(BSTR Message, BSTR BugReport, void* Address);  // missing: nothing
void ClientClearErrorInfo();                      // missing: nothing
void ClientHandleException(int32_t Value);        // missing: nothing

// Unit start-up: binds the table.
void ClientApiInitialization();
