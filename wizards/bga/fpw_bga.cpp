// The exports of fpw_bga: RunWizard with the TBGAForm form, and the library's title.
#include "CompForm.h"
#include "BGA2Def.h"
#include "Bga2nb.h"

namespace {

const TWizardFamily Family{
    [] { return new TBGAWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TBGAForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { static_cast<TBGAWizard*>(G)->Form = static_cast<TBGAForm*>(F); },
    nullptr, nullptr};

} // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Ball Grid Arrays (BGA)";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
