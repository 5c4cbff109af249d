// Padwright's exports as the host calls them.
#include "ExportSignature.h"
#include "HostExports.h"

PW_EXPORT_SIGNATURE(ServerFactory, TServerFactory)
