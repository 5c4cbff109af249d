// The exports of fpw_bga: RunWizard with the TBGAForm form, and the library's title.
#include "CompForm.h"
#include "BGA2Def.h"
#include "Bga2nb.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TBGAWizard, TBGAForm>();

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Ball Grid Arrays (BGA)")
