// The exports of fpw_quad: RunWizard with the TQuadForm form, and the library's title.
#include "CompForm.h"
#include "Quaddef.h"
#include "Quadnb.h"

namespace {

const TWizardFamily Family{
    [] { return new TQuadWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TQuadForm::Create(Units); },
    [](TComponentWizard* G, TComponentWizardForm* F) { static_cast<TQuadWizard*>(G)->Form = static_cast<TQuadForm*>(F); },
    [](TComponentWizard* G) { static_cast<TQuadWizard*>(G)->Inner = new TLCCWizard(); },
    [](TComponentWizard* G) {
        auto* g = static_cast<TQuadWizard*>(G);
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
    return "Quad Packs (QUAD)";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
