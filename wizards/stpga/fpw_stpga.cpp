// The exports of fpw_stpga: RunWizard with the TStaggeredPGAForm form and the outer and inner grid
// generators, and the library's title.
#include "CompForm.h"
#include "Stpgadef.h"
#include "Stpganb.h"

namespace {

TStaggeredPGAWizard* Staggered(TComponentWizard* G)
{
    return static_cast<TStaggeredPGAWizard*>(G);
}

const TWizardFamily Family{
    [] { return new TStaggeredPGAWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TStaggeredPGAForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { Staggered(G)->Form = static_cast<TStaggeredPGAForm*>(F); },
    [](TComponentWizard* G) {
        Staggered(G)->Outer = new TOuterPGAWizard();
        Staggered(G)->Inner = new TInnerPGAWizard();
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
    return "Staggered Pin Grid Arrays (SPGA)";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
