/*
 * Computes the grid-array pad layout and its preview drawing. A layout is a Side × Side byte
 * matrix stored column by column at (col − 1) × Side + (row − 1), where 1 marks a pad. It is built
 * from an N × N square with a centred hole cut out, then corner L shapes and centre runs put back
 * on the hole's outermost ring. Staggered layouts use two such matrices: an outer grid of half the
 * rows rounded up, and an inner grid one smaller. The preview functions turn a matrix and the
 * layout into TStroke records, and DrawGridPreview paints them afterwards, so building and
 * painting are separate steps.
 */
#include "GridForm.h"

#include <algorithm>
#include <cstring>

namespace grid {

int32_t Clamp50(int32_t Value)
{
    // Every count used as a matrix bound passes through this, keeping loops inside 0..Side.
    return std::clamp<int32_t>(Value, 0, Side);
}

namespace {

// Out-of-range cells are simply not there: a hole larger than the grid puts S below 1.
void Put(uint8_t* Matrix, int64_t Col, int64_t Row, uint8_t Value)
{
    // Writes outside 1..Side are dropped, so callers may pass offsets computed from unclamped
    // values.
    if (Col >= 1 && Col <= Side && Row >= 1 && Row <= Side)
        Matrix[(Col - 1) * Side + (Row - 1)] = Value;
}

void FillSquare(uint8_t* Matrix, int32_t N)
{
    // All Cells bytes are cleared first, so nothing of an earlier layout survives.
    std::memset(Matrix, 0, Cells);
    for (int32_t c = 1; c <= N; ++c)
        for (int32_t r = 1; r <= N; ++r)
            Put(Matrix, c, r, 1);
}

TCutout CutHole(uint8_t* Matrix, int32_t N, int32_t C)
{
    TCutout out;
    out.Size = C;
    // Start is the last cell before the hole and End the first after it. For N 10 and C 4: Start
    // 3, hole cells 4..7, End 8. For N 9 and C 3: Start 3, hole 4..6, End 7.
    out.Start = (N + 1) / 2 - (C + 1) / 2;
    out.End = out.Start + C + 1;
    for (int32_t i = 1; i <= C; ++i)
        for (int32_t j = 1; j <= C; ++j)
            Put(Matrix, out.Start + i, out.Start + j, 0);
    return out;
}

// Corner Ls K cells long at the hole's four corners, and Z centre pads in the middle of each
// edge, all on the hole's outermost ring. The centre lines are placed by the unclamped value.
void RingPads(uint8_t* Matrix, const TCutout& Cut, int32_t Corner, int32_t Centre)
{
    // The ring cells are S + 1 and E − 1, which equals S + C.
    const int64_t S = Cut.Start, E = Cut.End, C = Cut.Size;
    const int32_t K = Clamp50(Corner);
    // Each pass adds cell i of both arms of all four L shapes, starting from each corner of the
    // ring.
    for (int64_t i = 1; i <= K; ++i) {
        Put(Matrix, S + 1, S + i, 1);
        Put(Matrix, S + i, S + 1, 1);
        Put(Matrix, S + 1, E - i, 1);
        Put(Matrix, S + i, E - 1, 1);
        Put(Matrix, E - i, S + 1, 1);
        Put(Matrix, E - 1, S + i, 1);
        Put(Matrix, E - 1, E - i, 1);
        Put(Matrix, E - i, E - 1, 1);
    }
    const int32_t Z = Clamp50(Centre);
    for (int64_t i = 1; i <= Z; ++i) {
        // Centres Z cells on each edge. For C 8, Centre 2 and S 3, T is 7 and 8: the middle two of
        // hole cells 4..11.
        const int64_t T = (C - static_cast<int64_t>(Centre)) / 2 + S + i;
        Put(Matrix, T, S + 1, 1);
        Put(Matrix, T, S + C, 1);
        Put(Matrix, S + 1, T, 1);
        Put(Matrix, S + C, T, 1);
    }
}

TCutout BuildStaggered(uint8_t* Matrix, int32_t N, const TLayout& Layout)
{
    // Half the cutout, rounded up: a cutout of 5 gives 3.
    const int32_t Co = Clamp50(static_cast<int32_t>((static_cast<int64_t>(Layout.Cutout) + 1) / 2));
    FillSquare(Matrix, N);
    const int32_t p = N % 2;
    // Co is rounded down to N's parity so the hole stays exactly centred. For N 7 and Co 4, C is 2
    // × 1 + 1 = 3; for N 8 and Co 3, C is 2.
    const int32_t C = Co == 0 ? 0 : Clamp50(2 * ((Co - p) / 2) + p);
    TCutout cut = CutHole(Matrix, N, C);
    // Ring pads appear only in the grid whose parity already matched Co; the other grid keeps a
    // bare hole.
    if (Co % 2 == N % 2)
        RingPads(Matrix, cut, Layout.Corner, Layout.Centre);
    return cut;
}

} // namespace

bool CellSet(const uint8_t* Matrix, int32_t Col, int32_t Row)
{
    // Reports false outside 1..Side, so any coordinates may be probed.
    return Col >= 1 && Col <= Side && Row >= 1 && Row <= Side && Matrix[(Col - 1) * Side + (Row - 1)] != 0;
}

TCutout BuildPadMatrix(uint8_t* Matrix, const TLayout& Layout)
{
    // Rows and Cutout are both clamped; a cutout equal to N leaves only the ring pads.
    const int32_t N = Clamp50(Layout.Rows);
    FillSquare(Matrix, N);
    TCutout cut = CutHole(Matrix, N, Clamp50(Layout.Cutout));
    RingPads(Matrix, cut, Layout.Corner, Layout.Centre);
    return cut;
}

int32_t OuterGridSize(int32_t Rows)
{
    // Half the rows rounded up, computed in 64 bits so the maximum int32 does not overflow: 9 rows
    // give 5, and the inner grid 4.
    return Clamp50(static_cast<int32_t>((static_cast<int64_t>(Rows) + 1) / 2));
}

int32_t InnerGridSize(int32_t Rows)
{
    // Kept at 0 when Rows is 0, rather than −1.
    return std::max<int32_t>(0, OuterGridSize(Rows) - 1);
}

TCutout BuildOuterMatrix(uint8_t* Matrix, const TLayout& Layout)
{
    return BuildStaggered(Matrix, OuterGridSize(Layout.Rows), Layout);
}

TCutout BuildInnerMatrix(uint8_t* Matrix, const TLayout& Layout)
{
    return BuildStaggered(Matrix, InnerGridSize(Layout.Rows), Layout);
}

int32_t CountPads(const uint8_t* Matrix, int32_t Limit)
{
    // Only the top-left Limit × Limit block is counted.
    const int32_t n = Clamp50(Limit);
    int32_t count = 0;
    for (int32_t c = 1; c <= n; ++c)
        for (int32_t r = 1; r <= n; ++r)
            count += CellSet(Matrix, c, r) ? 1 : 0;
    return count;
}

// ---- Preview ------------------------------------------------------------------------------

namespace {

// Cell k's pad box starts at k x P + Base; g1 and g2 are lines in the gap before it.
struct TCellGeometry {
    // P is the cell pitch in pixels, D the pad diameter, Q one step into the gap, and Base the
    // left margin.
    int P, D, Q, Base;
    int h(int k) const { return k * P + Base; }
    int g1(int k) const { return h(k) - Q; }
    // For P 20, D 10, Q 3 and Base 10: h(1) is 30, g1(1) is 27 and g2(1) is 24.
    int g2(int k) const { return h(k) - 2 * Q; }
};

void Line(std::vector<TStroke>& Out, TColor Colour, bool Dotted, std::vector<TPoint> Points)
{
    Out.push_back(TStroke{TStrokeKind::Polyline, Colour, Dotted, std::move(Points)});
}

// The corner callout: a leader from the "Corner" label on the left, bending down at LeaderX and
// running on round the top-left L, then the other three Ls, closed.
void CornerCallout(std::vector<TStroke>& Out, const TCellGeometry& G, const TCutout& Cut, int K, int M,
                   int LeaderX)
{
    // With no corner pads the callout is still drawn, but dotted.
    const bool dotted = K == 0;
    const int S = Cut.Start, E = Cut.End;
    // The leader starts at the left edge (x 0), one pixel below the label line M.
    Line(Out, CornerColour, dotted,
         {{0, M + 1}, {LeaderX, M + 1}, {LeaderX, G.g1(S + 1)}, {G.g2(K + S + 1), G.g1(S + 1)},
          {G.g2(K + S + 1), G.g2(S + 2)}, {G.g2(S + 2), G.g2(S + 2)}, {G.g2(S + 2), G.g2(K + S + 1)},
          {G.g1(S + 1), G.g2(K + S + 1)}, {G.g1(S + 1), G.g1(S + 1)}});
    Line(Out, CornerColour, dotted,
         {{G.g2(E), G.g1(S + 1)}, {G.g1(E - K), G.g1(S + 1)}, {G.g1(E - K), G.g2(S + 2)},
          {G.g1(E - 1), G.g2(S + 2)}, {G.g1(E - 1), G.g2(K + S + 1)}, {G.g2(E), G.g2(K + S + 1)},
          {G.g2(E), G.g1(S + 1)}});
    Line(Out, CornerColour, dotted,
         {{G.g2(E), G.g2(E)}, {G.g1(E - K), G.g2(E)}, {G.g1(E - K), G.g1(E - 1)}, {G.g1(E - 1), G.g1(E - 1)},
          {G.g1(E - 1), G.g1(E - K)}, {G.g2(E), G.g1(E - K)}, {G.g2(E), G.g2(E)}});
    Line(Out, CornerColour, dotted,
         {{G.g1(S + 1), G.g2(E)}, {G.g1(S + 1), G.g1(E - K)}, {G.g2(S + 2), G.g1(E - K)},
          {G.g2(S + 2), G.g1(E - 1)}, {G.g2(K + S + 1), G.g1(E - 1)}, {G.g2(K + S + 1), G.g2(E)},
          {G.g1(S + 1), G.g2(E)}});
}

// The centre callout: a leader from the "Center" label on the right, running round the
// right-hand group, then the left, bottom and top groups, closed.
void CentreCallout(std::vector<TStroke>& Out, const TCellGeometry& G, const TCutout& Cut, int Z, int M,
                   int Width)
{
    const bool dotted = Z == 0;
    const int S = Cut.Start, E = Cut.End, C = Cut.Size;
    // lo is the first centre cell and hi the one after the last. For C 8, Z 2 and S 3: lo is 7 and
    // hi is 9.
    const int lo = (C - Z) / 2 + S + 1;
    const int hi = (C + Z) / 2 + S + 1;
    Line(Out, CentreColour, dotted,
         {{Width, M}, {G.g2(E), M}, {G.g2(E), G.g1(lo)}, {G.g1(E - 1), G.g1(lo)}, {G.g1(E - 1), G.g2(hi)},
          {G.g2(E), G.g2(hi)}, {G.g2(E), M}});
    Line(Out, CentreColour, dotted,
         {{G.g1(S + 1), G.g1(lo)}, {G.g2(S + 2), G.g1(lo)}, {G.g2(S + 2), G.g2(hi)}, {G.g1(S + 1), G.g2(hi)},
          {G.g1(S + 1), G.g1(lo)}});
    Line(Out, CentreColour, dotted,
         {{G.g1(lo), G.g2(E)}, {G.g1(lo), G.g1(E - 1)}, {G.g2(hi), G.g1(E - 1)}, {G.g2(hi), G.g2(E)},
          {G.g1(lo), G.g2(E)}});
    Line(Out, CentreColour, dotted,
         {{G.g1(lo), G.g1(S + 1)}, {G.g1(lo), G.g2(S + 2)}, {G.g2(hi), G.g2(S + 2)}, {G.g2(hi), G.g1(S + 1)},
          {G.g1(lo), G.g1(S + 1)}});
}

// The package body: the grid's square with the top-left corner cut by one cell, and the leader
// down to the "Rows and columns" label. Dotted when the values leave no pad at all.
void Body(std::vector<TStroke>& Out, const TLayout& L, int P, int B, int M, int Height)
{
    // Dotted when there are no rows, or when the hole takes every cell and no ring pads are put
    // back.
    const bool dotted = L.Rows == 0 || (L.Rows == L.Cutout && L.Corner == 0 && L.Centre == 0);
    Out.push_back(TStroke{TStrokeKind::Polygon, BodyColour, dotted,
                          {{P + 10, 10}, {B, 10}, {B, B}, {10, B}, {10, P + 10}}});
    Line(Out, BodyColour, dotted, {{M, Height}, {M, B}});
}

void Pads(std::vector<TStroke>& Out, const uint8_t* Matrix, int32_t N, const TCellGeometry& G, TColor Colour)
{
    // Bounded by Side so the loops never go past the matrix.
    const int32_t last = std::min(N, Side);
    for (int32_t col = 1; col <= last; ++col)
        for (int32_t row = 1; row <= last; ++row)
            if (CellSet(Matrix, col, row))
                Out.push_back(TStroke{TStrokeKind::Ellipse, Colour, false,
                                      {{G.h(col), G.h(row)}, {G.h(col) + G.D, G.h(row) + G.D}}});
}

void Fill(std::vector<TStroke>& Out, int Width, int Height)
{
    Out.push_back(TStroke{TStrokeKind::Fill, clBtnFace, false, {{0, 0}, {Width, Height}}});
}

// One grid of the staggered preview. Inner: the grid one smaller, in cells of the outer size,
// shifted by half a cell.
void StaggeredGrid(std::vector<TStroke>& Out, int Width, const TLayout& L, uint8_t* Matrix, bool Inner,
                   TCutout& Cut)
{
    Cut = Inner ? BuildInnerMatrix(Matrix, L) : BuildOuterMatrix(Matrix, L);
    const int32_t N = Inner ? InnerGridSize(L.Rows) : OuterGridSize(L.Rows);
    const int32_t Co = Clamp50(static_cast<int32_t>((static_cast<int64_t>(L.Cutout) + 1) / 2));
    TCellGeometry G{};
    // The width is shared among N + 2 cells, or N + 3 for the inner grid. For width 210, outer N 8
    // and inner N 7 both give P 20, so the inner grid uses outer-sized cells.
    G.P = (Width - 10) / (N + (Inner ? 3 : 2));
    G.D = G.P / 2;
    G.Q = (G.P - G.D) / 2;
    // The inner grid starts half a pitch (D) further in.
    G.Base = Inner ? G.D + 10 : 10;
    const int M = ((N + 1) * G.P + G.D) / 2 + (Inner ? G.D : 0) + 10;
    // Callouts are drawn only for the grid whose hole received ring pads.
    if (Co % 2 == N % 2) {
        const int S = Cut.Start, E = Cut.End;
        const int a = G.h(S + 1), b = G.h(E - 1) + G.D;
        const bool dotted = Co == 0;
        Line(Out, CutoutColour, dotted, {{M, 0}, {M, a}});
        Line(Out, CutoutColour, dotted, {{a, a}, {b, a}, {b, b}, {a, b}, {a, a}});
        CornerCallout(Out, G, Cut, L.Corner, M, Inner ? G.D + 7 : 7);
        CentreCallout(Out, G, Cut, L.Centre, M, Width);
    }
    // Inner pads are black and outer pads use the window text colour, so the two grids can be told
    // apart.
    Pads(Out, Matrix, N, G, Inner ? clBlack : clWindowText);
}

} // namespace

std::vector<TStroke> GridPreview(int Width, int Height, const TLayout& L, uint8_t* Matrix, TCutout& Cut)
{
    std::vector<TStroke> out;
    // The matrix is built first, since the pads drawn below are read from it.
    Cut = BuildPadMatrix(Matrix, L);
    // The spin edit's minimum is 0; a negative count never reaches here, but must not divide by 0.
    const int N = std::max<int32_t>(L.Rows, 0);
    TCellGeometry G{};
    G.P = (Width - 10) / (N + 2);
    G.D = G.P / 2;
    // Here Q is a third of the gap, against a half in the staggered preview.
    G.Q = (G.P - G.D) / 3;
    G.Base = 10;
    const int M = ((N + 1) * G.P + G.D) / 2 + 10;
    // For width 210 and 8 rows: P 20, M 105 (the pad area's centre line) and B 190 (the body's far
    // edge).
    const int B = (N + 1) * G.P + 10;
    const int S = Cut.Start, E = Cut.End;

    Fill(out, Width, Height);
    Body(out, L, G.P, B, M, Height);
    // The hole outline is dotted when there is no cutout.
    const bool noCut = L.Cutout == 0;
    Line(out, CutoutColour, noCut, {{M, 0}, {M, G.g2(S + 1)}});
    Line(out, CutoutColour, noCut,
         {{G.g2(S + 1), G.g2(S + 1)}, {G.g1(E), G.g2(S + 1)}, {G.g1(E), G.g1(E)}, {G.g2(S + 1), G.g1(E)},
          {G.g2(S + 1), G.g2(S + 1)}});
    CornerCallout(out, G, Cut, L.Corner, M, 7);
    CentreCallout(out, G, Cut, L.Centre, M, Width);
    Pads(out, Matrix, N, G, clWindowText);
    return out;
}

std::vector<TStroke> StaggeredPreview(int Width, int Height, const TLayout& L, uint8_t* Outer, uint8_t* Inner,
                                      TCutout& Cut)
{
    std::vector<TStroke> out;
    Fill(out, Width, Height);
    const int32_t N = OuterGridSize(L.Rows);
    const int32_t Co = Clamp50(static_cast<int32_t>((static_cast<int64_t>(L.Cutout) + 1) / 2));
    const int P = (Width - 10) / (N + 2);
    const int D = P / 2;
    const int B = (N + 1) * P + 10 + D / 2;
    const int M = ((N + 1) * P + D) / 2 + 10;
    Body(out, L, P, B, M, Height);
    // The grid whose parity matches Co is drawn first. Cut ends up holding the cutout of whichever
    // grid is drawn second.
    if (Co % 2 == N % 2) {
        StaggeredGrid(out, Width, L, Outer, false, Cut);
        StaggeredGrid(out, Width, L, Inner, true, Cut);
    } else {
        StaggeredGrid(out, Width, L, Inner, true, Cut);
        StaggeredGrid(out, Width, L, Outer, false, Cut);
    }
    return out;
}

void DrawGridPreview(TCanvas* Canvas, const std::vector<TStroke>& Strokes)
{
    // The brush is set once and FillRect uses it; only the pen colour and style change per stroke.
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->Pen()->SetWidth(1);
    for (const TStroke& s : Strokes) {
        if (s.Kind == TStrokeKind::Fill) {
            // A Fill record's two points are the rectangle's opposite corners.
            Canvas->FillRect(Rect(s.Points[0].x, s.Points[0].y, s.Points[1].x, s.Points[1].y));
            continue;
        }
        Canvas->Pen()->SetColor(s.Colour);
        Canvas->Pen()->SetStyle(s.Dotted ? psDot : psSolid);
        switch (s.Kind) {
        case TStrokeKind::Polygon:
            Canvas->Polygon(s.Points);
            break;
        case TStrokeKind::Polyline:
            Canvas->Polyline(s.Points);
            break;
        case TStrokeKind::Ellipse:
            Canvas->Ellipse(s.Points[0].x, s.Points[0].y, s.Points[1].x, s.Points[1].y);
            break;
        // Fill records never reach here, because the test above already handled them.
        case TStrokeKind::Fill:
            break;
        }
    }
}

} // namespace grid
