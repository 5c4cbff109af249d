/*
 * Resistor specifics over the two-pad generator: pad names as plain numbers cut to 20 characters,
 * and lead lines as the through-hole marks.
 */
#include "Resdef.h"

std::string TResistorWizard::PadName(int32_t Number) const
{
    return std::to_string(Number).substr(0, 20);
}

void TResistorWizard::AddThroughHoleMarks(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                                          int64_t) const
{
    AddLeadLines(Points, X0, Y0, InsetX);
}
