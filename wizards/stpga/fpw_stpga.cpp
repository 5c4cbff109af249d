// The exports of fpw_stpga: RunWizard with the TStaggeredPGAForm form and the outer and inner grid
// generators, and the library's title.
#include "CompForm.h"
#include "Stpgadef.h"
#include "Stpganb.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TStaggeredPGAWizard, TStaggeredPGAForm>(
    [](TStaggeredPGAWizard* G) {
        G->Outer = new TOuterPGAWizard();
        G->Inner = new TInnerPGAWizard();
    },
    [](TStaggeredPGAWizard* G) {
        delete G->Outer;
        G->Outer = nullptr;
        delete G->Inner;
        G->Inner = nullptr;
    });

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Staggered Pin Grid Arrays (SPGA)")
