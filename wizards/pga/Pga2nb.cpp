/*
 * Registers TPGAForm as a square-grid form whose one extra field is the hole-size edit.
 */
#include "Pga2nb.h"

#include "PcbComp.h"

PW_BEGIN_CLASS(TPGAForm, TSquareGridForm)
    PW_FIELD(HoleSizeEditCoord)
PW_END_CLASS()
