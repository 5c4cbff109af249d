// The units a library with dialogs starts, in its order; this program is the host (it links the
// stand-in's client), so the host bindings find it.
#include <gtest/gtest.h>

#include "ControlUnits.h"
#include "Rt_forms.h"
#include "WinXPButtons.h"
#include "XPPanels.h"
#include "XPTabs.h"
#include "XPWizard.h"

namespace {

void DialogsStart()
{
    RegisterDialogClasses();
    RegisterPageControlClasses();
    RegisterWinXPButtonsClasses();
    RegisterXPPanelsClasses();
    RegisterWizardClasses();
}

const TUnit UnitDialogs = {"Rt_forms", DialogsStart, RtFormsFinalization};

class DialogUnitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static const TUnit units[] = {UnitClientAPI,  UnitRT_ClientServerInterface, UnitXPGraphics, UnitXPImages,
                                      UnitAlphaImage, UnitRt_Util,                  UnitXPUtils,    UnitWinXPButtons, UnitXPExtCtrls, UnitWinXPFormTheme, UnitDialogs};
        InitializeUnits(units, sizeof units / sizeof units[0]);
    }
    void TearDown() override { FinalizeUnits(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new DialogUnitsEnvironment);

} // namespace
