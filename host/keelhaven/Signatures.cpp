// Keelhaven's exports as the plug-in (GetWorkspace) and host.exe (RegisterServerKey) call them.
#include "ExportSignature.h"
#include "HostExports.h"

PW_EXPORT_SIGNATURE(GetWorkspace, TGetWorkspace)
PW_EXPORT_SIGNATURE(RegisterServerKey, TRegisterServerKey)
