// The wizard forms' length and pad-shape inputs, and the unit-system box.
//
// The unit-system box: a drop-down list of "Metric (mm)" and "Imperial (mil)" whose State is the
// unit system the wizard forms work in.
#pragma once

#include "RT_PCB.h"
#include "XPCombo.h"
#include "XPEdits2.h"

#include <cstdint>
#include <string>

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

PW_ENUM_NAMES(TShape, "eNoShape", "eRounded", "eRectangular", "eOctagonal", "eCircleShape", "eArcShape", "eTerminator",
              "eRoundRectShape", "eRotatedRectShape", "eRoundedRectangular")

// The clamp of a typed length: +-99,999 mil.
inline constexpr int32_t MaxTypedCoord = 999990000;

// A length edit: shows a coordinate with its unit and reads back what the user typed, with or
// without a unit. A unit typed in the text never changes Units: it only says how to read the
// number.
class TEditCoord : public TXPEdit {
    PW_DECLARE_CLASS(TEditCoord, TXPEdit)

    static TEditCoord* Create(TComponent* AOwner) { return Construct<TEditCoord>(AOwner); }
    void Init(TComponent* AOwner);

    // The value shown; text differing from the last value set only in case reads that value.
    int32_t GetState();
    // Shows Value in Units (no clamp) and remembers the text and the value.
    void SetState(int32_t Value);
    RT_PCB::TUnit GetUnits() const noexcept { return FUnits; }
    // Keeps the shown length and writes it again in the new unit system.
    void SetUnits(RT_PCB::TUnit Value);
    // Units := AUnits and the text "0mil" or "0mm".
    void SetUnitsAndClear(RT_PCB::TUnit AUnits);

    const std::string& CachedText() const noexcept { return FCachedText; }
    int32_t CachedValue() const noexcept { return FCachedValue; }

private:
    void CacheText(int32_t Value);

    RT_PCB::TUnit FUnits = eImperial;
    std::string FCachedText;
    int32_t FCachedValue = 0;
};

// A drop-down list of pad-shape names: the shapes of Shapes (bit n = TShape n), in order.
class TEditShape : public TXPComboBox {
    PW_DECLARE_CLASS(TEditShape, TXPComboBox)

    static TEditShape* Create(TComponent* AOwner) { return Construct<TEditShape>(AOwner); }
    void Init(TComponent* AOwner);

    uint16_t Shapes() const noexcept { return FShapes; }
    // Lists the offered shapes 0 to 8 (never eRoundedRectangular) as a drop-down list.
    void SetShapes(uint16_t Value);
    // The shape the shown text names; eNoShape for another text.
    TShape GetState();
    // Selects Value; a shape not offered selects the offered one before it.
    void SetState(TShape Value);

private:
    uint16_t FShapes = 0;
};

constexpr uint16_t ShapeBit(TShape Shape) { return static_cast<uint16_t>(1u << Shape); }

// The form reader learns TEditUnit, TEditCoord and TEditShape.
void RegisterPcbCompClasses();
