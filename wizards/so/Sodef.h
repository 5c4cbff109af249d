// The small-outline generator: reads its own form and hands the pads and the body outline to an
// inner DIP generator, which works on a copy of the record.
#pragma once

#include "CompDef.h"
#include "DIPDef.h"

class TSOWizard : public TComponentWizard {
public:
    IWizardForm* Form = nullptr;
    TDIPWizard* Inner = nullptr;  // set by the library's entry, which frees it

    void ReadParameters() override;
    void CreatePads() override;
    void CreateOutline() override;
    void MeasureFootprint(TFootprintExtent& Extent) override;
};
