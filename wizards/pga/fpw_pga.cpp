// The exports of fpw_pga: RunWizard with the TPGAForm form, and the library's title.
#include "CompForm.h"
#include "Pga2def.h"
#include "Pga2nb.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TPGAWizard, TPGAForm>();

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Pin Grid Arrays (PGA)")
