// The exports of the capacitor, diode and resistor libraries as Padwright calls them.
#include "ExportSignature.h"
#include "CompForm.h"

PW_EXPORT_SIGNATURE(RunWizard, TRunWizardProc)
PW_EXPORT_SIGNATURE(GetComponentWizardDescription, TGetComponentWizardDescriptionProc)
PW_EXPORT_SIGNATURE(madTraceProcess, void(__stdcall*)())
