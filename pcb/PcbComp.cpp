/*
 * Implements three form controls: a unit-system drop-down, a length edit that reads typed text
 * back as a clamped 32-bit coordinate, and a pad-shape drop-down whose items come from a bit mask.
 * The length edit caches the text it last wrote together with the value behind that text. Reading
 * unchanged text back then returns that exact value instead of parsing the text again. SetUnits
 * depends on this to keep a length when it rewrites it in another unit. RegisterPcbCompClasses
 * makes all three classes known to the form reader.
 */
#include "PcbComp.h"

#include "SysText.h"

PW_BEGIN_CLASS(TEditUnit, TXPComboBox)
    PW_PROPERTY(State, GetState, SetState)
PW_END_CLASS()

void TEditUnit::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // The items must exist before SetState, because SetState selects an item by its index.
    FillItems();
    SetState(eImperial);
}

void TEditUnit::FillItems()
{
    Items()->Clear();
    Items()->Add(UnitToName(eMetric));
    Items()->Add(UnitToName(eImperial));
    SetStyle(csDropDownList);
}

RT_PCB::TUnit TEditUnit::GetState()
{
    std::string text = GetText();
    if (text.size() > 255)
        text.resize(255);
    return NameToUnit(text);
}

// The item index is the enum's integer value, so this matches the list only while FillItems adds
// eMetric and eImperial in that order.
void TEditUnit::SetState(RT_PCB::TUnit Value) { SetItemIndex(static_cast<int>(Value)); }

// ---- TEditCoord ---------------------------------------------------------------------------------

PW_BEGIN_CLASS(TEditCoord, TXPEdit)
    PW_PROPERTY(State, GetState, SetState)
    PW_PROPERTY(Units, GetUnits, SetUnits)
PW_END_CLASS()

void TEditCoord::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetUnits(eImperial);
    SetText("0.0Mil");
    // Caching right after SetText means the first State read returns 0 without parsing "0.0Mil".
    FCachedText = GetText();
    FCachedValue = 0;
}

void TEditCoord::CacheText(int32_t Value)
{
    FCachedText = GetText();
    FCachedValue = Value;
}

int32_t TEditCoord::GetState()
{
    std::string text = GetText();
    // A match returns the value exactly as it was set, so the rounding of a parse and reprint
    // round trip cannot creep in.
    if (SameText(text, FCachedText))
        return FCachedValue;
    if (text.size() > 255)
        text.resize(255);
    // StringToRealCoord may change the units to match a suffix the user typed, so it gets a local
    // copy and FUnits stays as it was.
    RT_PCB::TUnit units = FUnits;
    double value = 0;
    StringToRealCoord(text, value, units);
    // Clamped as a real: a typed value beyond the 32-bit range reads as the limit too.
    if (value > MaxTypedCoord)
        return MaxTypedCoord;
    if (value < -MaxTypedCoord)
        return -MaxTypedCoord;
    return static_cast<int32_t>(value);
}

void TEditCoord::SetState(int32_t Value)
{
    SetText(CoordToString(Value, FUnits));
    CacheText(Value);
}

void TEditCoord::SetUnits(RT_PCB::TUnit Value)
{
    // The state is read before FUnits changes, because text without a unit is parsed in the old
    // units.
    int32_t state = GetState();
    FUnits = Value;
    SetState(state);
}

void TEditCoord::SetUnitsAndClear(RT_PCB::TUnit AUnits)
{
    FUnits = AUnits;
    SetText(CoordToString(0, AUnits));
    CacheText(0);
}

// ---- TEditShape ---------------------------------------------------------------------------------

PW_BEGIN_CLASS(TEditShape, TXPComboBox)
    PW_PROPERTY(State, GetState, SetState)
PW_END_CLASS()

void TEditShape::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetShapes(ShapeBit(eRounded));
    SetState(eRounded);
}

void TEditShape::SetShapes(uint16_t Value)
{
    FShapes = Value;
    Items()->Clear();
    // Only bits 0 to eRotatedRectShape are looked at; higher bits of Value are kept in FShapes but
    // list nothing.
    for (int shape = 0; shape <= eRotatedRectShape; ++shape)
        if (Value & (1u << shape))
            Items()->Add(ShapeToName(static_cast<TShape>(shape)));
    SetStyle(csDropDownList);
}

TShape TEditShape::GetState()
{
    return NameToShape(GetText());
}

void TEditShape::SetState(TShape Value)
{
    int count = 0;
    // Counts the offered shapes up to and including Value, and the last of them is the item to
    // select. With bits 1, 2 and 4 set and Value 3, the count is 2 and index 1 (shape 2) is
    // selected. With no offered shape at or before Value, the index is -1.
    for (int shape = 0; shape <= static_cast<int>(Value) && shape < 16; ++shape)
        if (FShapes & (1u << shape))
            ++count;
    SetItemIndex(count - 1);
}

void RegisterPcbCompClasses()
{
    const TMetaClass* classes[] = {&TEditUnit::StaticClass(), &TEditCoord::StaticClass(), &TEditShape::StaticClass()};
    for (const TMetaClass* cls : classes)
        if (GetPersistentClass(cls->ClassName()) != cls)
            RegisterPersistentClass(*cls);
}
