// The wizard doubles' exports as Padwright's discovery and first dialog call them.
#include "ExportSignature.h"

#include <cstdint>

#ifndef PW_NO_RUN_EXPORT
PW_EXPORT_SIGNATURE(RunWizard, int32_t (__stdcall*)(int32_t, int32_t, int32_t, int32_t, int32_t))
#endif
#ifdef PW_TITLE_EXPORT
PW_EXPORT_SIGNATURE(GetComponentWizardDescription, const char* (__stdcall*)())
#endif
