// The exports of fpw_cap: the wizard run and the title Padwright lists it by.
#include "Capnb.h"
#include "Capdef.h"

#include "CrashReport.h"

namespace {

const TWizardFamily Family{
    [] { return new TCapacitorWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TCapForm::Create(Units); },
    [](TComponentWizard* Generator, TComponentWizardForm* Form) {
        static_cast<TCapacitorWizard*>(Generator)->Form = static_cast<TCapForm*>(Form);
    },
    nullptr, nullptr};

}  // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Capacitors";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
