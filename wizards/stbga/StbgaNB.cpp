/*
 * Registers the staggered BGA form and sets its starting values.
 */
#include "StbgaNB.h"

#include "PcbComp.h"
#include "XPCombo.h"
#include "XPEdits2.h"

PW_BEGIN_CLASS(TStaggeredBGAForm, TStaggeredGridForm)
PW_END_CLASS()

void TStaggeredBGAForm::SetDefaults()
{
    const RT_PCB::TUnit u = Units();
    ExternalSizeEditCoord1->SetState(DefaultCoord(u, 50));
    PadSpacingEditCoord1->SetState(DefaultCoord(u, 50));
    PadSpacingEditCoord2->SetState(DefaultCoord(u, 50));
    WidthEditCoord->SetState(DefaultCoord(u, 10));
    NamingStyleCbB->SetItemIndex(1);
    ComponentNameEdit->SetText("BGA");
    // Resets the count, so the next FillParameters fills the outer grid's record again.
    FillCount = 0;
}
