// The exports of fpw_so: RunWizard with the TSOForm form, and the library's title.
#include "CompForm.h"
#include "Sodef.h"
#include "Sonb.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TSOWizard, TSOForm>(
    [](TSOWizard* G) { G->Inner = new TDIPWizard(); },
    [](TSOWizard* G) {
        delete G->Inner;
        G->Inner = nullptr;
    });

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Small Outline Packages (SOP)")
