// The quad-pack generator: reads its own form and hands the pads and the outline to an inner LCC
// generator, which works on a copy of the record (the outline then lies inside the pad ring, as
// the quad form writes a negative outline offset).
#pragma once

#include "CompDef.h"
#include "LccDef.h"

class TQuadWizard : public TComponentWizard {
public:
    IWizardForm* Form = nullptr;
    TLCCWizard* Inner = nullptr;  // set by the library's entry, which frees it

    void ReadParameters() override;
    void CreatePads() override;
    void CreateOutline() override;
    void MeasureFootprint(TFootprintExtent& Extent) override;
};
