// The unit-system box: a drop-down list of "Metric (mm)" and "Imperial (mil)" whose State is the
// unit system the wizard forms work in.
#pragma once

#include "RT_PCB.h"
#include "XPCombo.h"

namespace RT_PCB {
PW_ENUM_NAMES(TUnit, "eMetric", "eImperial")
}

class TEditUnit : public TXPComboBox {
    PW_DECLARE_CLASS(TEditUnit, TXPComboBox)

    static TEditUnit* Create(TComponent* AOwner) { return Construct<TEditUnit>(AOwner); }
    void Init(TComponent* AOwner);
    // Metric first, then imperial, in a list style.
    void FillItems();
    // The unit system the shown text names (imperial for any other text).
    RT_PCB::TUnit GetState();
    void SetState(RT_PCB::TUnit Value);
};

void RegisterPcbCompClasses();
