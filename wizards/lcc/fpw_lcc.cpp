// The exports of fpw_lcc: RunWizard with the TLCCForm form, and the library's title.
#include "CompForm.h"
#include "LccDef.h"
#include "LCCNB.h"

namespace {

const TWizardFamily Family{
    [] { return new TLCCWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TLCCForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { static_cast<TLCCWizard*>(G)->Form = static_cast<TLCCForm*>(F); },
    nullptr, nullptr};

} // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Leadless Chip Carriers (LCC)";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
