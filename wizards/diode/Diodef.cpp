#include "Diodef.h"

#include "PCBProcs.h"

// P = PitchX, R = OutlineOffset (negative in surface mount). Everything in 64 bits; halves and
// thirds truncate toward zero.

std::string TDiodeWizard::PadName(int32_t Number) const
{
    return Number == 1 ? "A" : "K";
}

void TDiodeWizard::AddCathodeAndLeads(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                                      int64_t HalfHeight) const
{
    const int64_t P = Params.PitchX, TopX = Params.PadTemplate.TopX;
    const int64_t bar = X0 + P / 2 + InsetX / 3;
    Points.push_back({bar, Y0 + HalfHeight, 1});
    Points.push_back({bar, Y0 - HalfHeight, 0});
    Points.push_back({X0 + P - InsetX, Y0, 1});
    Points.push_back({X0 + P - TopX, Y0, 0});
    Points.push_back({X0 + TopX, Y0, 1});
}

void TDiodeWizard::BuildOutline(TOutlinePoint64List& Points, TOutlineArc64List&, int64_t XO, int64_t YO) const
{
    const int64_t X0 = XO + Params.OffsetX, Y0 = YO + Params.OffsetY;
    const int64_t R = Params.OutlineOffset;
    const TPadTemplate& pad = Params.PadTemplate;
    if (pad.Layer == 1) {
        const int64_t InsetX = R + static_cast<int64_t>(pad.TopY) / 2 - static_cast<int64_t>(pad.TopX) / 2;
        AddBodyRectangle(Points, X0, Y0, InsetX, R);
    } else if (pad.Layer == 74) {
        const int64_t InsetX = MilsToCoord(125) + static_cast<int64_t>(pad.TopX) / 2;
        AddBodyRectangle(Points, X0, Y0, InsetX, R);
        AddCathodeAndLeads(Points, X0, Y0, InsetX, R);
    }
}
