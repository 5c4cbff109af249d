// Padwright's exports as the host calls them.
#include "ExportSignature.h"
#include "HostExports.h"

PW_EXPORT_SIGNATURE(ServerFactory, TServerFactory)

// The wizard libraries' call-backs, as wizards/base/CompDef.h declares them.
PW_EXPORT_SIGNATURE(RunProcess, HRESULT (__stdcall*)(const char*, char*, uint32_t, uint32_t))
