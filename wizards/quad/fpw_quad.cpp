// The exports of fpw_quad: RunWizard with the TQuadForm form, and the library's title.
#include "CompForm.h"
#include "Quaddef.h"
#include "Quadnb.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TQuadWizard, TQuadForm>(
    [](TQuadWizard* G) { G->Inner = new TLCCWizard(); },
    [](TQuadWizard* G) {
        delete G->Inner;
        G->Inner = nullptr;
    });

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Quad Packs (QUAD)")
