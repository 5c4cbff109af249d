// Tracewell's exports as their callers declare them: the plug-in's PCB API binding (PcbApi.h),
// host.exe and the tests (TracewellControl.h), and the host's hand-over of process requests.
#include "ExportSignature.h"
#include "HostExports.h"
#include "PcbApi.h"
#include "TracewellControl.h"

#define PCBAPI_SIGNATURE(Result, Name, Params) PW_EXPORT_SIGNATURE(PcbApi_##Name, PcbApi_##Name##_t)
PCBAPI_FUNCTIONS(PCBAPI_SIGNATURE)
#define TRACEWELL_SIGNATURE(Result, Name, Params) PW_EXPORT_SIGNATURE(Tracewell_##Name, Tracewell_##Name##_t)
TRACEWELL_CONTROL_FUNCTIONS(TRACEWELL_SIGNATURE)
PW_EXPORT_SIGNATURE(HostApi_HandleProcess, THostApi_HandleProcess)
#include "TracewellObjectControl.h"
TRACEWELL_OBJECT_CONTROL_FUNCTIONS(TRACEWELL_SIGNATURE)
