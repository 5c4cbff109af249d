// The exports of fpw_dip: RunWizard with the TDIPForm form, and the library's title.
#include "CompForm.h"
#include "DIPDef.h"
#include "Dipnb.h"

namespace {

const TWizardFamily Family{
    [] { return new TDIPWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TDIPForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { static_cast<TDIPWizard*>(G)->Form = static_cast<TDIPForm*>(F); },
    nullptr, nullptr};

} // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Dual In-line Packages (DIP)";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
