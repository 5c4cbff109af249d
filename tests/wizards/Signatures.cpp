// The Padwright double's exports as the wizard base (RunProcess) and the generator tests call them.
#include "CompDef.h"
#include "CompForm.h"
#include "ExportSignature.h"
#include "PadwrightDouble.h"

PW_EXPORT_SIGNATURE(RunProcess, TRunProcessProc)
PW_EXPORT_SIGNATURE(HideFirstWizard, THideFirstWizardProc)
PW_EXPORT_SIGNATURE(ShowFirstWizard, TShowFirstWizardProc)
#define DOUBLE_SIGNATURE(Result, Name, Params) \
    PW_EXPORT_SIGNATURE(PadwrightDouble_##Name, PadwrightDouble_##Name##_t)
PADWRIGHT_DOUBLE_FUNCTIONS(DOUBLE_SIGNATURE)
