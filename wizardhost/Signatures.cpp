// Padwright's exports as the host calls them.
#include "ExportSignature.h"
#include "HostExports.h"

PW_EXPORT_SIGNATURE(ServerFactory, TServerFactory)

// The wizard libraries' call-backs, as wizards/base/CompDef.h declares them.
PW_EXPORT_SIGNATURE(RunProcess, HRESULT (__stdcall*)(const char*, char*, uint32_t, uint32_t))
PW_EXPORT_SIGNATURE(RunWizardDialog, void (__stdcall*)())
PW_EXPORT_SIGNATURE(HideFirstWizard, void (__stdcall*)())
PW_EXPORT_SIGNATURE(ShowFirstWizard, void (__stdcall*)(int32_t, int32_t))
// Every library carries the crash reporter's export.
PW_EXPORT_SIGNATURE(madTraceProcess, void (__stdcall*)())
