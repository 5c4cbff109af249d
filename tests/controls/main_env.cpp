// The control library's units start as a library's start-up list runs them.
#include <gtest/gtest.h>

#include "ControlUnits.h"
#include "xpdxEdit.h"

namespace {

class ControlUnitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static const TUnit units[] = {UnitXPGraphics, UnitXPImages, UnitAlphaImage, UnitXPUtils, UnitSmoothText,
                                      UnitWinXPButtons, UnitXPExtCtrls, UnitXPScrolls, UnitXPEdits2, UnitxpdxEdit};
        InitializeUnits(units, sizeof units / sizeof units[0]);
    }
    void TearDown() override { FinalizeUnits(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ControlUnitsEnvironment);

} // namespace
