// The exports of fpw_stbga: RunWizard with the TStaggeredBGAForm form and the outer and inner grid
// generators, and the library's title.
#include "CompForm.h"
#include "StbgaDEF.h"
#include "StbgaNB.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TStaggeredBGAWizard, TStaggeredBGAForm>(
    [](TStaggeredBGAWizard* G) {
        G->Outer = new TOuterBGAWizard();
        G->Inner = new TInnerBGAWizard();
    },
    [](TStaggeredBGAWizard* G) {
        delete G->Outer;
        G->Outer = nullptr;
        delete G->Inner;
        G->Inner = nullptr;
    });

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Staggered Ball Grid Arrays (SBGA)")
