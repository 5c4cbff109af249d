// The exports of fpw_so: RunWizard with the TSOForm form, and the library's title.
#include "CompForm.h"
#include "Sodef.h"
#include "Sonb.h"

namespace {

const TWizardFamily Family{
    [] { return new TSOWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TSOForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { static_cast<TSOWizard*>(G)->Form = static_cast<TSOForm*>(F); },
    [](TComponentWizard* G) { static_cast<TSOWizard*>(G)->Inner = new TDIPWizard(); },
    [](TComponentWizard* G) {
        auto* g = static_cast<TSOWizard*>(G);
        delete g->Inner;
        g->Inner = nullptr;
    }};

} // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Small Outline Packages (SOP)";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
