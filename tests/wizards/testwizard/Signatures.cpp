// The test wizard library's exports as Padwright and the form tests call them.
#include "CompForm.h"
#include "ExportSignature.h"
#include "TestWizard.h"

PW_EXPORT_SIGNATURE(RunWizard, TRunWizardProc)
PW_EXPORT_SIGNATURE(GetComponentWizardDescription, TGetComponentWizardDescriptionProc)
#define TEST_WIZARD_SIGNATURE(Result, Name, Params) PW_EXPORT_SIGNATURE(TestWizard_##Name, TestWizard_##Name##_t)
TEST_WIZARD_FUNCTIONS(TEST_WIZARD_SIGNATURE)
