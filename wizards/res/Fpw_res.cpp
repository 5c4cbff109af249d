// The exports of fpw_res: the wizard run and the title Padwright lists it by.
#include "Resnb.h"
#include "Resdef.h"

#include "CrashReport.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TResistorWizard, TResForm>();

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Resistors")
