// The edge-connector generator: one row of fingers on the top layer named "A1", "A2" ... and the
// same row on the bottom layer named "B1", "B2" ..., numbered from left to right or from right to
// left; the first finger and every tenth one rectangular. No outline.
#pragma once

#include "CompDef.h"

#include <string>

class TEdgeConnectorWizard : public TComponentWizard {
public:
    IWizardForm* Form = nullptr;

    void ReadParameters() override;
    void CreatePads() override;
    void CreateOutline() override;
    void MeasureFootprint(TFootprintExtent& Extent) override;

    // OffsetX: 0 left to right; right to left shifts the row so that its last finger, number 1,
    // lies on the origin.
    void ComputeFirstPadOffset();
    bool IsMarkedPad(int32_t Index) const;
    std::string FingerName(int32_t Row, int32_t Index) const;

    // Fingers per row; a negative count is 0.
    int64_t FingerCount() const;

private:
    int64_t FirstPadOffset() const;
};
