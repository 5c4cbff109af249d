// The probe plug-in's export as host.exe calls it.
#include "ExportSignature.h"
#include "HostExports.h"

PW_EXPORT_SIGNATURE(ServerFactory, TServerFactory)
