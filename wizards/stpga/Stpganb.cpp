/*
 * Adds the staggered pin-grid-array form's one extra control, the hole size, to the form's field
 * table, sets every control's starting value in the form's current units, and reads the hole size
 * back from that control as it stands.
 */
#include "Stpganb.h"

#include "PcbComp.h"
#include "XPCombo.h"
#include "XPEdits2.h"

PW_BEGIN_CLASS(TStaggeredPGAForm, TStaggeredGridForm)
    PW_FIELD(HoleSizeEditCoord)
PW_END_CLASS()

void TStaggeredPGAForm::SetDefaults()
{
    const RT_PCB::TUnit u = Units();
    ExternalSizeEditCoord1->SetState(DefaultCoord(u, 50));
    HoleSizeEditCoord->SetState(DefaultCoord(u, 25));
    PadSpacingEditCoord1->SetState(DefaultCoord(u, 50));
    PadSpacingEditCoord2->SetState(DefaultCoord(u, 50));
    WidthEditCoord->SetState(DefaultCoord(u, 10));
    NamingStyleCbB->SetItemIndex(1);
    ComponentNameEdit->SetText("PGA");
    FillCount = 0;
}

int32_t TStaggeredPGAForm::HoleSize() const
{
    return HoleSizeEditCoord->GetState();
}
