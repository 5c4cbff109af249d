/*
 * Generates a dual-in-line footprint: two columns of RowCount pads, numbered down the first column
 * and back up the second, with one chosen pad taking the pin-1 template. The overlay outline is a
 * rectangle with a gap in its top edge, and a half-circle arc is centred in that gap.
 * CreateOutline and MeasureFootprint both go through BuildOutline, so the drawn outline and the
 * measured extent use the same points. The notch's centre is found from the gap start that
 * AddNotchGap inserts at index 1.
 */
#include "DIPDef.h"

#include "Pcbclass.h"

// Y grows upwards; halving and quartering truncate toward zero (C++ integer division), also for
// negative pitches. Everything is computed in 64 bits; the generation sequence has checked that
// it fits before any pad is made.

void TDIPWizard::ReadParameters()
{
    // Without a form, the parameters keep their previous values.
    if (Form)
        Form->FillParameters(&Params);
}

int64_t TDIPWizard::PadsPerColumn() const
{
    // A RowCount of zero or below gives no pads.
    return Params.RowCount > 0 ? Params.RowCount : 0;
}

bool TDIPWizard::IsFirstPad(int32_t Column, int32_t Index) const
{
    // Pin1Col and Pin1Row pick one pad; if they match none, every pad uses PadTemplate.
    return Column == Params.Pin1Col && Index == Params.Pin1Row;
}

std::string TDIPWizard::PadNumber(int32_t Column, int32_t Index) const
{
    const int64_t N = Params.RowCount;
    const int64_t c = Column;
    // Index in the first column, 2N + 1 - Index in the second: down one side and back up.
    const int64_t number = (c - 1) * (2 * N + 1) + (3 - 2 * c) * Index;
    // For example, with RowCount 8, column 1 index 3 is pad 3 and column 2 index 3 is 17 - 3 = 14;
    // the index-1 pads are 1 and 16.
    return std::to_string(number).substr(0, 20);
}

TPoint64 TDIPWizard::PadPosition(int32_t Column, int64_t Index) const
{
    // Column 1 sits at x 0 and column 2 at PitchX; index 1 is at y 0, and each later index is
    // PitchY lower.
    return {(Column - 1) * static_cast<int64_t>(Params.PitchX), -(Index - 1) * static_cast<int64_t>(Params.PitchY)};
}

void TDIPWizard::CreatePads()
{
    const int64_t n = PadsPerColumn();
    TPcbPad pad(0);
    for (int32_t column = 1; column <= 2; ++column) {
        for (int64_t j = 1; j <= n; ++j) {
            const int32_t index = static_cast<int32_t>(j);
            const TPoint64 at = PadPosition(column, j);
            const TPadTemplate& tpl = IsFirstPad(column, index) ? Params.Pin1Template : Params.PadTemplate;
            // The rotation is not set: the host's default stays.
            PlacePad(pad, tpl, at.X, at.Y, nullptr, PadNumber(column, index));
        }
    }
}

void TDIPWizard::AddOutlineCorners(TOutlinePoint64List& Points, int64_t Xo, int64_t Yo) const
{
    // A negative count draws the body of no pads, as for 0.
    const int64_t N = PadsPerColumn();
    const int64_t PX = Params.PitchX, PY = Params.PitchY, d = Params.OutlineOffset;
    // The top and bottom lie half a pitch beyond the first and last pad centres; with N 8 and
    // PitchY 100 they are Yo + 50 and Yo - 750.
    const int64_t top = Yo + PY / 2;
    const int64_t bottom = Yo - (N - 1) * PY - PY / 2;
    // The list is cleared first, so the corners always start at index 0 and the gap start lands at
    // index 1.
    Points.clear();
    Points.push_back({Xo + d, top, 1});
    Points.push_back({Xo + PX - d, top, 1});
    Points.push_back({Xo + PX - d, bottom, 1});
    Points.push_back({Xo + d, bottom, 1});
}

void TDIPWizard::AddNotchGap(TOutlinePoint64List& Points, int64_t Xo, int64_t Yo) const
{
    const int64_t PX = Params.PitchX, PY = Params.PitchY;
    const int64_t y = Yo + PY / 2;
    // The gap goes after the first corner: its start carries 0 and its end 1, PitchY/2 wide
    // between the columns; for example, PitchX 300 and PitchY 100 give Xo + 125 to Xo + 175.
    Points.insert(Points.begin() + 1, {{Xo + PX / 2 - PY / 4, y, 0}, {Xo + PX / 2 + PY / 4, y, 1}});
}

TPoint64 TDIPWizard::NotchCentre(int64_t GapStartX, int64_t GapStartY) const
{
    // The centre is exactly Xo + PitchX/2, because both this and AddNotchGap use the same
    // truncated PitchY/4.
    return {GapStartX + Params.PitchY / 4, GapStartY};
}

void TDIPWizard::BuildOutline(TOutlinePoint64List& Points, int64_t Xo, int64_t Yo) const
{
    AddOutlineCorners(Points, Xo, Yo);
    AddNotchGap(Points, Xo, Yo);
}

void TDIPWizard::CreateNotchArc(const TOutlinePointList& Points)
{
    const TPoint64 centre = NotchCentre(Points[1].X, Points[1].Y);
    TPcbArc arc(PcbCreateObject(otArc));
    // The new arc's state is read before its fields are set, and it is written back once they are.
    arc.Exchange(PcbAbi::DirRead);
    arc.SetLayer(TopOverlay);
    arc.X = ToCoord(centre.X);
    arc.Y = ToCoord(centre.Y);
    // A radius of PitchY/4 reaches exactly to both ends of the gap.
    arc.FRadius = Params.PitchY / 4;
    arc.FStartAngle = 180.0;
    arc.FEndAngle = 360.0;
    arc.FLineWidth = Params.OutlineWidth;
    arc.Exchange(PcbAbi::DirWrite);
    CurrentBoard->AddObject(arc.FHandle);
}

void TDIPWizard::CreateOutline()
{
    TOutlinePoint64List points;
    BuildOutline(points, OriginX(), OriginY());
    const TOutlinePointList outline = ToOutlinePoints(points);
    CreateOutlineTracks(outline);
    CreateNotchArc(outline);
}

void TDIPWizard::MeasureFootprint(TFootprintExtent& Extent)
{
    // With no pads, only the outline is measured, and only if it is drawn.
    const int64_t n = PadsPerColumn();
    if (n > 0) {
        for (int32_t column = 1; column <= 2; ++column) {
            // Only the first and last pad centres of each column are included, which is enough to
            // span the pad grid.
            Extent.Include(PadPosition(column, 1));
            Extent.Include(PadPosition(column, n));
        }
    }
    // A zero outline width leaves the outline out of the extent; the outline is built at (0, 0),
    // the same origin the pad positions use.
    if (Params.OutlineWidth != 0) {
        TOutlinePoint64List points;
        BuildOutline(points, 0, 0);
        for (const TOutlinePoint64& p : points)
            Extent.Include(p.X, p.Y);
        Extent.Include(NotchCentre(points[1].X, points[1].Y));
    }
}
