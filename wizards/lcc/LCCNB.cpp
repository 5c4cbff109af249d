/*
 * Supplies the LCC form's ring defaults and its pictures; the four extra images are bound here,
 * and everything else comes from TRingForm.
 */
#include "LCCNB.h"

#include "ExtCtrls.h"

PW_BEGIN_CLASS(TLCCForm, TRingForm)
    PW_FIELD(LCCPadImage)
    PW_FIELD(LCCOutlineImage)
    PW_FIELD(LCCImage)
    PW_FIELD(LCCImage2)
PW_END_CLASS()

const TLCCForm::TRingDefaults& TLCCForm::Defaults() const
{
    // A function-local static is built once, on the first call, and returned by reference, so that
    // reference stays valid for as long as the program runs.
    static const TRingDefaults defaults{TRingFamily::Lcc, "LCC", 70, 4, 9};
    return defaults;
}

void TLCCForm::LoadPictures()
{
    LoadPicture(LCCPadImage, "LCCPAD");
    LoadPicture(PadOneShapeImage, "LCCRND");
    LoadPicture(CommonPadsShapeImage, "LCCREC");
    LoadPicture(LCCImage, "LCC");
    LoadPicture(PadSpacingImage, "LCCSPAC");
    LoadPicture(LCCImage2, "LCC");
    LoadPicture(LCCOutlineImage, "LCCOutline");
    LoadPicture(NamingOrderImage, "LCCCounterClockWise");
}
