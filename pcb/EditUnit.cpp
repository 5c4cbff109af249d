// The unit-system box lives in its own object file: only the first wizard dialog places one, and
// the wizard libraries, which link the same PCB library, must not carry it.
#include "PcbComp.h"

#include "SysText.h"

PW_BEGIN_CLASS(TEditUnit, TXPComboBox)
    PW_PROPERTY(State, GetState, SetState)
PW_END_CLASS()

void TEditUnit::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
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

void TEditUnit::SetState(RT_PCB::TUnit Value) { SetItemIndex(static_cast<int>(Value)); }

void RegisterEditUnitClass()
{
    if (GetPersistentClass(TEditUnit::StaticClass().ClassName()) != &TEditUnit::StaticClass())
        RegisterPersistentClass(TEditUnit::StaticClass());
}
