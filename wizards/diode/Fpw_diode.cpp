// The exports of fpw_diode: the wizard run and the title Padwright lists it by.
#include "Dionb.h"
#include "Diodef.h"

#include "CrashReport.h"

namespace {

const TWizardFamily Family{
    [] { return new TDiodeWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TDiodeForm::Create(Units); },
    [](TComponentWizard* Generator, TComponentWizardForm* Form) {
        static_cast<TDiodeWizard*>(Generator)->Form = static_cast<TDiodeForm*>(Form);
    },
    nullptr, nullptr};

}  // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Diodes";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
