// The exports of fpw_econn: RunWizard with the TEdgeConnectorForm form, and the library's title.
#include "CompForm.h"
#include "Econndef.h"
#include "Econnnb.h"

namespace {

const TWizardFamily Family{
    [] { return new TEdgeConnectorWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TEdgeConnectorForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { static_cast<TEdgeConnectorWizard*>(G)->Form = static_cast<TEdgeConnectorForm*>(F); },
    nullptr, nullptr};

} // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    return RunFamilyWizard(Family, Left, Top, Width, Height, Units);
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Edge Connectors";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
