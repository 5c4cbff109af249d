#include "Diodef.h"

// P = PitchX. Everything in 64 bits; halves and thirds truncate toward zero.

std::string TDiodeWizard::PadName(int32_t Number) const
{
    return Number == 1 ? "A" : "K";
}

void TDiodeWizard::AddThroughHoleMarks(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                                       int64_t HalfHeight) const
{
    const int64_t P = Params.PitchX;
    const int64_t bar = X0 + P / 2 + InsetX / 3;
    Points.push_back({bar, Y0 + HalfHeight, 1});
    Points.push_back({bar, Y0 - HalfHeight, 0});
    AddLeadLines(Points, X0, Y0, InsetX);
}
