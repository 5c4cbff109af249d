// The exports of fpw_diode: the wizard run and the title Padwright lists it by.
#include "Dionb.h"
#include "Diodef.h"

#include "CrashReport.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TDiodeWizard, TDiodeForm>();

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Diodes")
