// The exports of fpw_dip: RunWizard with the TDIPForm form, and the library's title.
#include "CompForm.h"
#include "DIPDef.h"
#include "Dipnb.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TDIPWizard, TDIPForm>();

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Dual In-line Packages (DIP)")
