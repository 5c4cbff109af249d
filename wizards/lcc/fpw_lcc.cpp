// The exports of fpw_lcc: RunWizard with the TLCCForm form, and the library's title.
#include "CompForm.h"
#include "LccDef.h"
#include "LCCNB.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TLCCWizard, TLCCForm>();

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Leadless Chip Carriers (LCC)")
