// The wizard libraries' start-up list, run once for the test program as a library runs it on
// attach: the form reader then knows every class a wizard form names.
#include <gtest/gtest.h>

#include "CompForm.h"
#include "Rt_Units.h"

namespace {

class WizardUnitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        size_t count = 0;
        const TUnit* units = WizardLibraryUnits(count);
        InitializeUnits(units, count);
    }
    void TearDown() override { FinalizeUnits(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WizardUnitsEnvironment);

} // namespace
