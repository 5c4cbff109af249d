/*
 * Makes the two-pad footprint. ReadParameters asks the form to fill the record, and CreatePads
 * places ColCount pads along X starting from the first-pad offset. CreateOutline builds the body
 * as 64-bit points and arcs, then creates the arcs and the tracks. MeasureFootprint predicts the
 * extent from the same pad positions and outline. CreatePads and MeasureFootprint each call
 * ComputeFirstPadOffset, so they agree whichever of them runs first.
 */
#include "TwoPadDef.h"

#include "PCBProcs.h"
#include "Pcbclass.h"

// Everything is computed in 64 bits (-PitchX alone may not fit 32 bits); halves truncate toward
// zero. The generation sequence has checked that every coordinate fits before anything is made.

void TTwoPadWizard::ReadParameters()
{
    // With no form, the record is left as it stands.
    if (Form)
        Form->FillParameters(&Params);
}

void TTwoPadWizard::ComputeFirstPadOffset()
{
    switch (Params.Technology) {
    case 0:
        Params.OffsetX = 0;
        Params.OffsetY = 0;
        break;
    case 1:
        // Centres the row on the origin: PitchX 1000 gives -500, so the pads sit at -500 and 500.
        // An odd pitch truncates toward zero: 1001 gives -500, so the pads sit at -500 and 501.
        Params.OffsetX = ToCoord(-static_cast<int64_t>(Params.PitchX) / 2);
        Params.OffsetY = 0;
        break;
    default:
        break;  // the offsets stay as they are
    }
}

bool TTwoPadWizard::IsFirstPad(int32_t Col, int32_t Row) const
{
    return Col == Params.Pin1Col && Row == Params.Pin1Row;
}

int64_t TTwoPadWizard::PadCount() const
{
    return Params.ColCount > 0 ? Params.ColCount : 0;
}

TPoint64 TTwoPadWizard::PadPosition(int64_t Number) const
{
    // Every pad is on OffsetY; with OffsetX -500 and PitchX 1000, Number 2 lands at X 500.
    return {Params.OffsetX + (Number - 1) * static_cast<int64_t>(Params.PitchX), Params.OffsetY};
}

void TTwoPadWizard::CreatePads()
{
    TPcbPad pad(0);
    ComputeFirstPadOffset();
    const int64_t n = PadCount();
    for (int64_t i = 1; i <= n; ++i) {
        const int32_t number = static_cast<int32_t>(i);
        const TPoint64 at = PadPosition(i);
        // Row is always 1, so only Pin1Col picks the first-pad template; with Pin1Row other than
        // 1, no pad gets it.
        const TPadTemplate& tpl = IsFirstPad(number, 1) ? Params.Pin1Template : Params.PadTemplate;
        // The rotation is not set: the host's value stays.
        PlacePad(pad, tpl, at.X, at.Y, nullptr, PadName(number));
    }
}

void TTwoPadWizard::AddBodyRectangle(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX,
                                     int64_t HalfHeight) const
{
    const int64_t P = Params.PitchX;
    // Example: X0 0, P 1000, InsetX 200 and HalfHeight 300 trace (200,0), (200,300), (800,300),
    // (800,-300), (200,-300), (200,0).
    Points.push_back({X0 + InsetX, Y0, 1});
    Points.push_back({X0 + InsetX, Y0 + HalfHeight, 1});
    Points.push_back({X0 + P - InsetX, Y0 + HalfHeight, 1});
    Points.push_back({X0 + P - InsetX, Y0 - HalfHeight, 1});
    Points.push_back({X0 + InsetX, Y0 - HalfHeight, 1});
    Points.push_back({X0 + InsetX, Y0, 0});
}

void TTwoPadWizard::AddLeadLines(TOutlinePoint64List& Points, int64_t X0, int64_t Y0, int64_t InsetX) const
{
    const int64_t P = Params.PitchX, TopX = Params.PadTemplate.TopX;
    Points.push_back({X0 + P - InsetX, Y0, 1});
    // Example: P 1000 and TopX 60 give points at X0 + 1000 - InsetX, X0 + 940 and X0 + 60.
    Points.push_back({X0 + P - TopX, Y0, 0});
    Points.push_back({X0 + TopX, Y0, 1});
}

int64_t TTwoPadWizard::SurfaceMountInsetX() const
{
    const TPadTemplate& pad = Params.PadTemplate;
    // Each half truncates on its own: OutlineOffset -100, TopY 61 and TopX 40 give -100 + 30 - 20
    // = -90.
    return static_cast<int64_t>(Params.OutlineOffset) + static_cast<int64_t>(pad.TopY) / 2 -
           static_cast<int64_t>(pad.TopX) / 2;
}

int64_t TTwoPadWizard::ThroughHoleInsetX() const
{
    return MilsToCoord(125) + static_cast<int64_t>(Params.PadTemplate.TopX) / 2;
}

void TTwoPadWizard::BuildOutline(TOutlinePoint64List& Points, TOutlineArc64List&, int64_t XO, int64_t YO) const
{
    // The stored offsets are added here, so X0 is the first pad's centre: on the board in
    // CreateOutline, and relative to the origin in MeasureFootprint, which passes 0, 0.
    const int64_t X0 = XO + Params.OffsetX, Y0 = YO + Params.OffsetY;
    // In surface mount this is the negated clearance, so the rectangle's top and bottom change
    // places but keep the same span.
    const int64_t R = Params.OutlineOffset;
    const uint8_t layer = Params.PadTemplate.Layer;
    // On any other layer Points stays empty, so no outline is built and none is measured.
    if (layer == SurfaceMountLayer) {
        AddBodyRectangle(Points, X0, Y0, SurfaceMountInsetX(), R);
    } else if (layer == ThroughHoleLayer) {
        const int64_t InsetX = ThroughHoleInsetX();
        AddBodyRectangle(Points, X0, Y0, InsetX, R);
        AddThroughHoleMarks(Points, X0, Y0, InsetX, R);
    }
}

void TTwoPadWizard::AddThroughHoleMarks(TOutlinePoint64List&, int64_t, int64_t, int64_t, int64_t) const {}

void TTwoPadWizard::CreateOutlineArc(const TOutlineArc64& Arc)
{
    TPcbArc arc(PcbCreateObject(otArc));
    // The arc is read from the host before its fields are set and written back after them, so the
    // fields not set here keep the values that were read.
    arc.Exchange(PcbAbi::DirRead);
    arc.SetLayer(TopOverlay);
    arc.X = ToCoord(Arc.X);
    arc.Y = ToCoord(Arc.Y);
    // Radius and angles are stored as given; only the centre goes through ToCoord.
    arc.FRadius = Arc.Radius;
    arc.FStartAngle = Arc.StartAngle;
    arc.FEndAngle = Arc.EndAngle;
    arc.FLineWidth = Params.OutlineWidth;
    arc.Exchange(PcbAbi::DirWrite);
    CurrentBoard->AddObject(arc.FHandle);
}

void TTwoPadWizard::CreateOutline()
{
    TOutlinePoint64List points;
    TOutlineArc64List arcs;
    BuildOutline(points, arcs, OriginX(), OriginY());
    // The points are converted to the 32-bit list before any arc or track is made.
    const TOutlinePointList outline = ToOutlinePoints(points);
    for (const TOutlineArc64& arc : arcs)
        CreateOutlineArc(arc);
    CreateOutlineTracks(outline);
}

void TTwoPadWizard::MeasureFootprint(TFootprintExtent& Extent)
{
    // CreatePads computes the same offsets again before it makes the first pad.
    ComputeFirstPadOffset();
    const int64_t n = PadCount();
    if (n > 0) {
        // The row is straight, so the first and last centres bound every pad centre; pad sizes are
        // not included.
        Extent.Include(PadPosition(1));
        Extent.Include(PadPosition(n));
    }
    // With OutlineWidth 0, the outline points do not enter the extent.
    if (Params.OutlineWidth != 0) {
        TOutlinePoint64List points;
        TOutlineArc64List arcs;
        BuildOutline(points, arcs, 0, 0);
        for (const TOutlinePoint64& p : points)
            Extent.Include(p.X, p.Y);
        for (const TOutlineArc64& a : arcs)
            Extent.Include(a.X, a.Y);
    }
}
