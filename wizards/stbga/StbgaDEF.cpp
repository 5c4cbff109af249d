/*
 * The ball-grid generators take their naming and the inner grid's first-pad offset from the
 * staggered pin grid's shared functions.
 */
#include "StbgaDEF.h"

std::string TOuterBGAWizard::PadName(int32_t Col, int32_t Row) const
{
    return StaggeredOuterPadName(Params, Col, Row);
}

void TInnerBGAWizard::ComputeFirstPadOffset()
{
    StaggeredInnerFirstPadOffset(Params);
}

std::string TInnerBGAWizard::PadName(int32_t Col, int32_t Row) const
{
    return StaggeredInnerPadName(Params, Col, Row);
}
