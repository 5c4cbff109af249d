// The exports of fpw_pga: RunWizard with the TPGAForm form, and the library's title.
#include "CompForm.h"
#include "Pga2def.h"
#include "Pga2nb.h"

namespace {

const TWizardFamily Family{
    [] { return new TPGAWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TPGAForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { static_cast<TPGAWizard*>(G)->Form = static_cast<TPGAForm*>(F); },
    nullptr, nullptr};

} // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Pin Grid Arrays (PGA)";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
