// The exports of fpw_econn: RunWizard with the TEdgeConnectorForm form, and the library's title.
#include "CompForm.h"
#include "Econndef.h"
#include "Econnnb.h"

namespace {

const TWizardFamily Family = MakeWizardFamily<TEdgeConnectorWizard, TEdgeConnectorForm>();

} // namespace

PW_WIZARD_LIBRARY_EXPORTS(Family, "Edge Connectors")
