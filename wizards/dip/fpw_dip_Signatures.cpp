// The exports of fpw_dip as Padwright and the crash reporter's callers declare them.
#include "ExportSignature.h"

#include "CompForm.h"

PW_EXPORT_SIGNATURE(RunWizard, TRunWizardProc)
PW_EXPORT_SIGNATURE(GetComponentWizardDescription, TGetComponentWizardDescriptionProc)
PW_EXPORT_SIGNATURE(madTraceProcess, void (__stdcall*)())
