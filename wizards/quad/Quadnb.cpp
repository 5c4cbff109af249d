/*
 * Gives the quad form its registered image fields, its ring defaults and its picture resources;
 * all other behaviour comes from TRingForm.
 */
#include "Quadnb.h"

#include "ExtCtrls.h"

PW_BEGIN_CLASS(TQuadForm, TRingForm)
    PW_FIELD(QuadPadImage)
    PW_FIELD(QuadOutlineImage)
    PW_FIELD(QuadImage)
    PW_FIELD(QuadImage2)
PW_END_CLASS()

const TQuadForm::TRingDefaults& TQuadForm::Defaults() const
{
    // A function-local static, built on the first call, so the returned reference stays valid
    // after the call returns.
    static const TRingDefaults defaults{TRingFamily::Quad, "Quad", 150, 10, 10};
    return defaults;
}

void TQuadForm::LoadPictures()
{
    LoadPicture(QuadPadImage, "QUADPAD");
    LoadPicture(PadOneShapeImage, "QUADRND");
    LoadPicture(CommonPadsShapeImage, "QUADREC");
    LoadPicture(QuadImage, "QUAD");
    LoadPicture(PadSpacingImage, "QUADSPAC");
    LoadPicture(QuadImage2, "QUAD");
    LoadPicture(QuadOutlineImage, "QUADOutline");
    LoadPicture(NamingOrderImage, "QUADCounterClockWise");
}
