/*
 * Turns the parameter record into the pads and silkscreen of a four-sided leadless package.
 * ComputeFirstPadOffset stores an offset that puts the chosen first pad on the origin, and
 * CreatePads, CreateOutline and MeasureFootprint all place pads through PadPosition from that
 * offset. CreateOutline reads the OffsetX and OffsetY that CreatePads stored, so it relies on
 * CreatePads having run first. The outline is built on one point list in three steps: the
 * rectangle, the chamfer of its top-left corner and, for a positive offset, the gaps over the pad
 * rows. MeasureFootprint works out the offset locally and leaves the record untouched.
 */
#include "LccDef.h"

#include "Pcbclass.h"

#include <string>

// Coordinates are host coordinates with Y growing upwards. Sides run clockwise: 1 top (left to
// right), 2 right (top to bottom), 3 bottom (right to left), 4 left (bottom to top). Everything is
// computed in 64 bits; the generation sequence has checked that it all fits before any pad is made.

namespace {

int64_t Sign(int64_t Value)
{
    return Value > 0 ? 1 : (Value < 0 ? -1 : 0);
}

}  // namespace

void TLCCWizard::ReadParameters()
{
    // Form is null when the quad generator drives this one; Params then stays as the caller filled
    // it.
    if (Form)
        Form->FillParameters(&Params);
}

int64_t TLCCWizard::SideCount(int32_t Side) const
{
    // A negative count gives 0, so the loops over that side make nothing and PadName sees fewer
    // pads.
    int32_t n = (Side % 2 != 0) ? Params.ColCount : Params.RowCount;
    return n > 0 ? n : 0;
}

bool TLCCWizard::IsFirstPad(int32_t Side, int32_t Index) const
{
    // Pin1Col holds the side and Pin1Row the index along it, as FillRingParameters writes them.
    return Side == Params.Pin1Col && Index == Params.Pin1Row;
}

// Solves PadPosition(Pin1Col, Pin1Row, OX, OY) = (0, 0) for OX and OY. Example: side 1, Pin1Row 3,
// PitchX 50 gives OX = -100 and OY = 0, and pad 3 lands at -100 + 2 x 50 = 0.
void TLCCWizard::FirstPadOffset(int64_t& OX, int64_t& OY) const
{
    const int64_t C = SideCount(1), R = SideCount(2);
    const int64_t PX = Params.PitchX, PY = Params.PitchY, RX = Params.RowOffsetX, RY = Params.RowOffsetY;
    const int64_t j = Params.Pin1Row;
    OX = Params.OffsetX;
    OY = Params.OffsetY;
    switch (Params.Pin1Col) {
    case 1:
        OX = -(j - 1) * PX;
        OY = 0;
        break;
    // Right side: x = OX + (C - 1) PX + RX and y = OY - RY - (j - 1) PY must both be 0.
    case 2:
        OX = -(C - 1) * PX - RX;
        OY = (j - 1) * PY + RY;
        break;
    case 3:
        OX = -(C - j) * PX;
        OY = (R - 1) * PY + 2 * RY;
        break;
    case 4:
        OX = RX;
        OY = (R - j) * PY + RY;
        break;
    default:
        break;  // the offsets stay as they are
    }
}

// Written through ToCoord so the record holds the offsets as coordinates; CreatePads and
// CreateOutline read them back from Params.
void TLCCWizard::ComputeFirstPadOffset()
{
    int64_t ox, oy;
    FirstPadOffset(ox, oy);
    Params.OffsetX = ToCoord(ox);
    Params.OffsetY = ToCoord(oy);
}

// (OX, OY) is the centre of the top row's first pad. The right and left rows sit RX beyond the top
// row's last and first pad centres and start RY below it, and the bottom row lies (R - 1) PY + 2
// RY below it; each side is walked clockwise from its own start.
TPoint64 TLCCWizard::PadPosition(int32_t Side, int64_t Index, int64_t OX, int64_t OY) const
{
    const int64_t C = SideCount(1), R = SideCount(2);
    const int64_t PX = Params.PitchX, PY = Params.PitchY, RX = Params.RowOffsetX, RY = Params.RowOffsetY;
    const int64_t k = Index - 1;
    switch (Side) {
    case 1:
        return {OX + k * PX, OY};
    case 2:
        return {OX + (C - 1) * PX + RX, OY - RY - k * PY};
    case 3:
        return {OX + (C - 1) * PX - k * PX, OY - (R - 1) * PY - 2 * RY};
    // Any side other than 1 to 3 is taken as the left side.
    default:
        return {OX - RX, OY - (R - 1) * PY - RY + k * PY};
    }
}

std::string TLCCWizard::PadName(int32_t Side, int32_t Index) const
{
    const int64_t C = SideCount(1), R = SideCount(2);
    const int64_t N = 2 * (C + R);
    if (N == 0)
        return std::string();  // no pads at all: nothing to name
    // Position in clockwise order: the pads of the sides before, then the index. Odd sides hold C
    // pads and even sides R, so the sides before s hold (s / 2) * C + ((s - 1) / 2) * R pads.
    auto pos = [&](int64_t s, int64_t k) {
        int64_t before = s > 1 ? (s / 2) * C + ((s - 1) / 2) * R : 0;
        return before + k;
    };
    const int64_t q = pos(Side, Index);
    const int64_t p = pos(Params.Pin1Col, Params.Pin1Row);
    // Adding N keeps the left operand of % non-negative while q and p lie in 1 to N, and the first
    // pad always gets 1. Example: C 3, R 2 (N 10), first pad (1, 1) so p = 1. Pad 1 of side 2 has
    // q = 4 and is named 4 in direction 0, and (10 + 1 - 4) % 10 + 1 = 8 in the other direction.
    int64_t number = Params.NamingDirection == 0 ? (N + q - p) % N + 1 : (N + p - q) % N + 1;
    return std::to_string(number).substr(0, 20);
}

void TLCCWizard::CreatePads()
{
    // Must come first: the positions below read the offsets it has just stored.
    ComputeFirstPadOffset();
    const int64_t OX = Params.OffsetX, OY = Params.OffsetY;
    TPcbPad pad(0);
    for (int32_t side = 1; side <= 4; ++side) {
        const int64_t n = SideCount(side);
        // Even sides are turned 90 degrees, so a pad's TopX runs along its side on all four sides;
        // CutPadRowGaps relies on that.
        const double rotation = side % 2 != 0 ? 0.0 : 90.0;
        for (int64_t k = 1; k <= n; ++k) {
            const int32_t index = static_cast<int32_t>(k);
            const TPoint64 at = PadPosition(side, k, OX, OY);
            const TPadTemplate& tpl = IsFirstPad(side, index) ? Params.Pin1Template : Params.PadTemplate;
            // Pads are made side by side in clockwise order, but their names follow
            // NamingDirection from the first pad.
            PlacePad(pad, tpl, at.X, at.Y, &rotation, PadName(side, index));
        }
    }
}

void TLCCWizard::AddOutlineRectangle(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const
{
    const int64_t C = SideCount(1), R = SideCount(2);
    const int64_t PX = Params.PitchX, PY = Params.PitchY, RX = Params.RowOffsetX, RY = Params.RowOffsetY;
    const int64_t d = Params.OutlineOffset;
    // Each edge lies d beyond the centre line of its pad row, and the points go clockwise from the
    // top-left corner.
    const int64_t left = X0 - RX - d;
    const int64_t right = X0 + (C - 1) * PX + RX + d;
    const int64_t top = Y0 + d;
    const int64_t bottom = Y0 - (R - 1) * PY - 2 * RY - d;
    Points.clear();
    Points.push_back({left, top, 1});
    Points.push_back({right, top, 1});
    Points.push_back({right, bottom, 1});
    Points.push_back({left, bottom, 1});
}

void TLCCWizard::ChamferFirstCorner(TOutlinePoint64List& Points) const
{
    if (Points.empty())
        return;
    const int64_t d = Params.OutlineOffset;
    // The leg is |d|, so the negative offsets the quad form writes still cut the corner; with d 0
    // both new points fall on the old corner.
    const int64_t leg = d < 0 ? -d : d;
    const TOutlinePoint64 corner = Points.front();
    Points.erase(Points.begin());
    // The first point, the top-left corner, is replaced by one point |d| below it and one |d| to
    // its right; the closing edge from the last point now ends at the diagonal.
    Points.insert(Points.begin(), {{corner.X, corner.Y - leg, 1}, {corner.X + leg, corner.Y, 1}});
}

// Walks every edge, the closing one from the last point back to the first included, and splits
// each horizontal or vertical edge around its pad row; the inserted pair brackets the gap, with
// flag 0 on its first point.
void TLCCWizard::CutPadRowGaps(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const
{
    const int64_t C = SideCount(1), R = SideCount(2);
    const int64_t PX = Params.PitchX, PY = Params.PitchY, RY = Params.RowOffsetY;
    const int64_t TX = Params.PadTemplate.TopX;
    size_t i = 0;
    while (i < Points.size()) {
        const TOutlinePoint64 from = Points[i];
        const TOutlinePoint64 to = Points[(i + 1) % Points.size()];
        if (from.Y == to.Y) {
            const int64_t s = Sign(to.X - from.X);
            // a and b pick the row's start or end by direction. Rightwards (s 1) a is 0 and b is
            // 1, so the top gap runs from X0 - TX to X0 + (C - 1) PX + TX, and leftwards the same
            // span is taken the other way. Example: C 3, PX 50, TX 25, X0 0 gives -25 to 125.
            const int64_t a = (1 - s) / 2, b = (s + 1) / 2;
            Points.insert(Points.begin() + static_cast<ptrdiff_t>(i) + 1,
                          {{X0 + a * (C - 1) * PX - s * TX, from.Y, 0}, {X0 + b * (C - 1) * PX + s * TX, from.Y, 1}});
            // Skips the two new points so the pieces just made are not cut again; on the closing
            // edge the points are appended and the loop ends.
            i += 3;
        } else if (from.X == to.X) {
            const int64_t s = Sign(to.Y - from.Y);
            // Vertical edges also use TX as the margin, since even-side pads are turned 90
            // degrees. Going down the right side, the gap runs from Y0 - RY + TX to Y0 - RY - (R -
            // 1) PY - TX.
            const int64_t a = (1 - s) / 2, b = (s + 1) / 2;
            Points.insert(Points.begin() + static_cast<ptrdiff_t>(i) + 1,
                          {{from.X, Y0 - RY - b * (R - 1) * PY - s * TX, 0},
                           {from.X, Y0 - RY - a * (R - 1) * PY + s * TX, 1}});
            i += 3;
        } else {
            ++i;  // the chamfer
        }
    }
}

void TLCCWizard::BuildOutline(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const
{
    AddOutlineRectangle(Points, X0, Y0);
    ChamferFirstCorner(Points);
    // Gaps are cut only for a positive offset, the LCC outline at the pads' outer ends; the quad
    // form's negative offset puts the outline inside the ring, where it stays whole.
    if (Params.OutlineOffset > 0)
        CutPadRowGaps(Points, X0, Y0);
}

void TLCCWizard::CreateOutline()
{
    TOutlinePoint64List points;
    // Uses the OffsetX and OffsetY stored by ComputeFirstPadOffset, so the outline moves with the
    // pads.
    BuildOutline(points, OriginX() + Params.OffsetX, OriginY() + Params.OffsetY);
    CreateOutlineTracks(ToOutlinePoints(points));
}

void TLCCWizard::MeasureFootprint(TFootprintExtent& Extent)
{
    int64_t ox, oy;
    // Local offsets, so measuring leaves the record unchanged.
    FirstPadOffset(ox, oy);
    // The offsets are stored in the record: they must be coordinates themselves.
    ToCoord(ox);
    ToCoord(oy);
    for (int32_t side = 1; side <= 4; ++side) {
        const int64_t n = SideCount(side);
        if (n > 0) {
            // Each side is a straight row, so its first and last pads bound it; a side with no
            // pads adds nothing.
            Extent.Include(PadPosition(side, 1, ox, oy));
            Extent.Include(PadPosition(side, n, ox, oy));
        }
    }
    // An outline of width 0 is left out of the extent.
    if (Params.OutlineWidth != 0) {
        TOutlinePoint64List points;
        BuildOutline(points, ox, oy);
        for (const TOutlinePoint64& p : points)
            Extent.Include(p.X, p.Y);
    }
}
