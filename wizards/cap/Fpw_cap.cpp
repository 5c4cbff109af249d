// The exports of fpw_cap: the wizard run and the title Padwright lists it by.
#include "Capnb.h"
#include "Capdef.h"

#include "CrashReport.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TCapacitorWizard, TCapForm>();

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Capacitors")
