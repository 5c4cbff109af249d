/*
 * Builds the capacitor's outline as lists of points and arcs from the generator's parameters.
 * BuildOutline chooses the steps by pad layer and OutlineStyle, and each step appends its own runs
 * to Points or Arcs. A through-hole outline gets a plus mark after it when Polarised is non-zero.
 * The last point of each run carries the flag 0, and the points before it carry 1.
 */
#include "Capdef.h"

#include "PCBProcs.h"

// P = PitchX, R = OutlineOffset (negative in surface mount: the outline lies inside the pads'
// outer ends). Everything in 64 bits; halves, thirds and quarters truncate toward zero.

std::string TCapacitorWizard::PadName(int32_t Number) const
{
    // A pad's name is its number in decimal, cut to at most 20 characters; pad 2 is named "2".
    return std::to_string(Number).substr(0, 20);
}

void TCapacitorWizard::AddPolarisedSMOutline(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                                             int64_t HalfHeight) const
{
    const int64_t P = Params.PitchX;
    // T is a third of the offset, truncated toward zero. For example, OutlineOffset -30 gives T =
    // -10 and HalfHeight -30, so each right-hand corner is cut 10 along both edges.
    const int64_t T = static_cast<int64_t>(Params.OutlineOffset) / 3;
    // The run starts and ends at the middle of the first pad's end of the body, so it closes on
    // itself.
    Points.push_back({X0 + InsetX, Y0, 1});
    Points.push_back({X0 + InsetX, Y0 + HalfHeight, 1});
    Points.push_back({X0 + P - InsetX + T, Y0 + HalfHeight, 1});
    Points.push_back({X0 + P - InsetX, Y0 + HalfHeight - T, 1});
    Points.push_back({X0 + P - InsetX, Y0 - HalfHeight + T, 1});
    Points.push_back({X0 + P - InsetX + T, Y0 - HalfHeight, 1});
    Points.push_back({X0 + InsetX, Y0 - HalfHeight, 1});
    Points.push_back({X0 + InsetX, Y0, 0});
}

void TCapacitorWizard::AddAxialOutline(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const
{
    const int64_t InsetX = ThroughHoleInsetX();
    AddBodyRectangle(Points, X0, Y0, InsetX, Params.OutlineOffset);
    AddLeadLines(Points, X0, Y0, InsetX);
    // The first pad's lead ends at the body here, not by the closing track: a plus mark may follow.
    Points.push_back({X0 + InsetX, Y0, 0});
}

void TCapacitorWizard::AddCircleOutline(TOutlineArc64List& Arcs, int64_t XO, int64_t YO) const
{
    // This is a full circle whose radius is OutlineOffset, centred halfway between the pads
    // measured from the board origin; for example, PitchX 300 puts the centre 150 right of XO.
    Arcs.push_back({XO + static_cast<int64_t>(Params.PitchX) / 2, YO, Params.OutlineOffset, 0.0, 360.0});
}

void TCapacitorWizard::AddPadFrame(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const
{
    // These are two open brackets with half-height R, one round the outer side of each pad, and
    // each ends with a 0 point so they stay separate runs.
    const int64_t P = Params.PitchX, R = Params.OutlineOffset;
    Points.push_back({X0, Y0 + R, 1});
    Points.push_back({X0 - R, Y0 + R, 1});
    Points.push_back({X0 - R, Y0 - R, 1});
    Points.push_back({X0, Y0 - R, 0});
    Points.push_back({X0 + P, Y0 + R, 1});
    Points.push_back({X0 + P + R, Y0 + R, 1});
    Points.push_back({X0 + P + R, Y0 - R, 1});
    Points.push_back({X0 + P, Y0 - R, 0});
}

void TCapacitorWizard::AddRoundOutline(TOutlinePoint64List& Points, TOutlineArc64List& Arcs, bool Oval, int64_t XO,
                                       int64_t YO, int64_t X0, int64_t Y0) const
{
    const int64_t P = Params.PitchX, R = Params.OutlineOffset;
    // The arcs are placed from the board origin (XO, YO), while the sides are placed from (X0,
    // Y0); the two meet when OffsetX and OffsetY are 0.
    if (Oval) {
        // The outer halves of two circles round the pads.
        Arcs.push_back({XO, YO, Params.OutlineOffset, 90.0, 270.0});
        Arcs.push_back({XO + P, YO, Params.OutlineOffset, 270.0, 90.0});
    } else {
        AddPadFrame(Points, X0, Y0);
    }
    // The long sides.
    Points.push_back({X0, Y0 + R, 1});
    Points.push_back({X0 + P, Y0 + R, 0});
    Points.push_back({X0, Y0 - R, 1});
    Points.push_back({X0 + P, Y0 - R, 0});
}

void TCapacitorWizard::AddPlusMark(TOutlinePoint64List& Points, int64_t XO, int64_t YO) const
{
    const int64_t P = Params.PitchX, R = Params.OutlineOffset;
    // The arm is the half-length of each stroke, so the plus is 40 mils wide and 40 mils high.
    const int64_t arm = MilsToCoord(20);
    int64_t B;
    // B is the plus mark's distance right of the origin. In the last case, PitchX 400 gives B =
    // 200 + 100 = 300, three quarters of the way to the second pad.
    if (Params.OutlineStyle == 3)
        B = MilsToCoord(100) / 2 + P / 2;  // axial: right of the middle
    else if (P < R)
        B = MilsToCoord(100) + P / 2 + R;  // right of a circle that reaches beyond the pads
    else
        B = P / 2 + P / 4;
    // A vertical stroke comes first, then a horizontal one, both centred on (XO + B, YO).
    Points.push_back({XO + B, YO + arm, 1});
    Points.push_back({XO + B, YO - arm, 0});
    Points.push_back({XO + B + arm, YO, 1});
    Points.push_back({XO + B - arm, YO, 0});
}

void TCapacitorWizard::BuildOutline(TOutlinePoint64List& Points, TOutlineArc64List& Arcs, int64_t XO,
                                    int64_t YO) const
{
    // (X0, Y0) is the first pad's centre, the board origin moved by the offsets; the circle and
    // the plus mark are placed from (XO, YO) instead.
    const int64_t X0 = XO + Params.OffsetX, Y0 = YO + Params.OffsetY;
    const int64_t R = Params.OutlineOffset;
    const TPadTemplate& pad = Params.PadTemplate;
    // Surface-mount styles other than 0 and 1, and through-hole styles 1 or above 4, add no
    // outline; only the through-hole branch can add the plus mark.
    if (pad.Layer == SurfaceMountLayer) {
        const int64_t InsetX = SurfaceMountInsetX();
        if (Params.OutlineStyle == 0)
            AddBodyRectangle(Points, X0, Y0, InsetX, R);
        else if (Params.OutlineStyle == 1)
            AddPolarisedSMOutline(Points, X0, Y0, InsetX, R);
    } else if (pad.Layer == ThroughHoleLayer) {
        switch (Params.OutlineStyle) {
        case 0:
            AddRoundOutline(Points, Arcs, false, XO, YO, X0, Y0);
            break;
        case 2:
            AddRoundOutline(Points, Arcs, true, XO, YO, X0, Y0);
            break;
        case 3:
            AddAxialOutline(Points, X0, Y0);
            break;
        case 4:
            AddCircleOutline(Arcs, XO, YO);
            break;
        default:
            break;
        }
        if (Params.Polarised != 0)
            AddPlusMark(Points, XO, YO);
    }
}
