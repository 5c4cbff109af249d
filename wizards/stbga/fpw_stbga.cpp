// The exports of fpw_stbga: RunWizard with the TStaggeredBGAForm form and the outer and inner grid
// generators, and the library's title.
#include "CompForm.h"
#include "StbgaDEF.h"
#include "StbgaNB.h"

namespace {

TStaggeredBGAWizard* Staggered(TComponentWizard* G)
{
    return static_cast<TStaggeredBGAWizard*>(G);
}

const TWizardFamily Family{
    [] { return new TStaggeredBGAWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TStaggeredBGAForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { Staggered(G)->Form = static_cast<TStaggeredBGAForm*>(F); },
    [](TComponentWizard* G) {
        Staggered(G)->Outer = new TOuterBGAWizard();
        Staggered(G)->Inner = new TInnerBGAWizard();
    },
    [](TComponentWizard* G) {
        delete Staggered(G)->Outer;
        Staggered(G)->Outer = nullptr;
        delete Staggered(G)->Inner;
        Staggered(G)->Inner = nullptr;
    }};

} // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Staggered Ball Grid Arrays (SBGA)";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
