// The grid forms' layout page without windows: the pad matrices built from the four layout
// values, the pad counts of the proposed names, and the preview as a list of drawing calls.
// Expected values are worked by hand: N = rows (clamped to 0..50), S = (N + 1) div 2 -
// (C + 1) div 2, E = S + C + 1, the hole the C x C cells after S, corner Ls of K cells and Z
// centre pads at T = (C - centre) div 2 + S + i on the hole's ring; the staggered grids of
// (R + 1) div 2 and one less cells, the hole (cut-out + 1) div 2 made to the grid's parity.
#include "GridForm.h"

#include "Png.h"
#include "Surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace grid;

namespace {

// A matrix between two guard bands, so that a write outside cells 1..50 shows.
struct Guarded {
    uint8_t before[64];
    uint8_t cells[Cells];
    uint8_t after[64];
    Guarded()
    {
        std::memset(before, 0xA5, sizeof before);
        std::memset(cells, 0x5A, sizeof cells);
        std::memset(after, 0xA5, sizeof after);
    }
    bool GuardsIntact() const
    {
        for (uint8_t b : before)
            if (b != 0xA5)
                return false;
        for (uint8_t b : after)
            if (b != 0xA5)
                return false;
        return true;
    }
};

// Row by row from the top, '#' a pad, '.' none: the way the grid is seen on the page.
std::vector<std::string> Picture(const uint8_t* M, int N)
{
    std::vector<std::string> rows;
    for (int r = 1; r <= N; ++r) {
        std::string line;
        for (int c = 1; c <= N; ++c)
            line += CellSet(M, c, r) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

struct MatrixCase {
    const char* label;
    TLayout layout;
    int32_t C, S, E, pads;
};

TEST(GridMatrix, PadMatrixTable)
{
    const MatrixCase cases[] = {
        {"defaults", {10, 8, 2, 2}, 8, 1, 10, 56},
        {"hole over the pin-1 cell", {10, 9, 0, 0}, 9, 0, 10, 19},
        {"odd grid, even hole: one more cell before it", {5, 2, 0, 0}, 2, 2, 5, 21},
        {"even grid, odd hole: one more cell after it", {6, 3, 0, 0}, 3, 1, 5, 27},
        {"hole as large as the grid", {4, 4, 0, 0}, 4, 0, 5, 0},
        {"no rows", {0, 0, 0, 0}, 0, 0, 1, 0},
        {"rows above 50 clamped", {60, 0, 0, 0}, 0, 25, 26, 2500},
        {"centre above the hole fills its ring", {10, 8, 0, 60}, 8, 1, 10, 64},
    };
    for (const MatrixCase& c : cases) {
        Guarded g;
        const TCutout cut = BuildPadMatrix(g.cells, c.layout);
        EXPECT_EQ(cut.Size, c.C) << c.label;
        EXPECT_EQ(cut.Start, c.S) << c.label;
        EXPECT_EQ(cut.End, c.E) << c.label;
        EXPECT_EQ(CountPads(g.cells, c.layout.Rows), c.pads) << c.label;
        EXPECT_TRUE(g.GuardsIntact()) << c.label;
    }
}

TEST(GridMatrix, PadMatrixPictures)
{
    uint8_t m[Cells];
    BuildPadMatrix(m, {10, 8, 2, 2});
    EXPECT_EQ(Picture(m, 10), (std::vector<std::string>{
                                  "##########", "###.##.###", "##......##", "#........#", "##......##",
                                  "##......##", "#........#", "##......##", "###.##.###", "##########"}));
    BuildPadMatrix(m, {10, 9, 0, 0});
    EXPECT_FALSE(CellSet(m, 1, 1));
    EXPECT_TRUE(CellSet(m, 10, 1));
    EXPECT_TRUE(CellSet(m, 1, 10));
    BuildPadMatrix(m, {5, 2, 0, 0});
    EXPECT_EQ(Picture(m, 5), (std::vector<std::string>{"#####", "#####", "##..#", "##..#", "#####"}));
    BuildPadMatrix(m, {6, 3, 0, 0});
    EXPECT_EQ(Picture(m, 6),
              (std::vector<std::string>{"######", "#...##", "#...##", "#...##", "######", "######"}));
}

// Holes and rings far larger than the grid reach cells outside 1..50 on paper; none is written.
TEST(GridMatrix, BuildersWriteOnlyCellsOneToFifty)
{
    const TLayout layouts[] = {{50, 1, 50, 50}, {1, 50, 50, 50}, {2, 5, 1, 0}, {50, 51, 51, 51}, {51, 51, 50, 50}};
    for (const TLayout& l : layouts) {
        Guarded a, b, c;
        BuildPadMatrix(a.cells, l);
        BuildOuterMatrix(b.cells, l);
        BuildInnerMatrix(c.cells, l);
        EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact() && c.GuardsIntact())
            << l.Rows << " " << l.Cutout << " " << l.Corner << " " << l.Centre;
    }
    // Rows 2 with a hole of 5: S = -2, E = 4; the one corner cell left in range is (3, 3),
    // outside the 2 x 2 grid, which is empty.
    uint8_t m[Cells];
    BuildPadMatrix(m, {2, 5, 1, 0});
    EXPECT_TRUE(CellSet(m, 3, 3));
    EXPECT_EQ(CountPads(m, 2), 0);
}

struct StaggeredCase {
    const char* label;
    TLayout layout;
    TCutout outer, inner;
    int32_t outerPads, innerPads;
};

TEST(GridMatrix, StaggeredTable)
{
    const StaggeredCase cases[] = {
        {"defaults", {11, 5, 0, 0}, {2, 2, 5}, {3, 1, 5}, 32, 16},
        {"corner and centre go to the inner grid", {11, 5, 1, 1}, {2, 2, 5}, {3, 1, 5}, 32, 24},
        {"cut-out 3", {11, 3, 0, 0}, {2, 2, 5}, {1, 2, 4}, 32, 24},
        {"rows 3, cut-out 1", {3, 1, 0, 0}, {0, 1, 2}, {1, 0, 2}, 4, 0},
        {"rows 1, no cut-out", {1, 0, 0, 0}, {0, 1, 2}, {0, 0, 1}, 1, 0},
        {"rows 1, cut-out 1: nothing", {1, 1, 0, 0}, {1, 0, 2}, {0, 0, 1}, 0, 0},
        {"even rows: one position narrower", {12, 5, 0, 0}, {2, 2, 5}, {3, 1, 5}, 32, 16},
    };
    for (const StaggeredCase& c : cases) {
        uint8_t outer[Cells], inner[Cells];
        const TCutout o = BuildOuterMatrix(outer, c.layout);
        const TCutout i = BuildInnerMatrix(inner, c.layout);
        EXPECT_EQ(o.Size, c.outer.Size) << c.label;
        EXPECT_EQ(o.Start, c.outer.Start) << c.label;
        EXPECT_EQ(o.End, c.outer.End) << c.label;
        EXPECT_EQ(i.Size, c.inner.Size) << c.label;
        EXPECT_EQ(i.Start, c.inner.Start) << c.label;
        EXPECT_EQ(i.End, c.inner.End) << c.label;
        // The name counts both matrices over 1..R.
        EXPECT_EQ(CountPads(outer, c.layout.Rows), c.outerPads) << c.label;
        EXPECT_EQ(CountPads(inner, c.layout.Rows), c.innerPads) << c.label;
    }
    uint8_t inner[Cells];
    BuildInnerMatrix(inner, {11, 5, 1, 1});
    EXPECT_EQ(Picture(inner, 5), (std::vector<std::string>{"#####", "#####", "##.##", "#####", "#####"}));
}

// ---- Preview ------------------------------------------------------------------------------

std::vector<TPoint> Pts(std::initializer_list<TPoint> p)
{
    return p;
}

void ExpectStroke(const TStroke& s, TStrokeKind kind, TColor colour, bool dotted, const std::vector<TPoint>& pts,
                  const char* what)
{
    EXPECT_EQ(static_cast<int>(s.Kind), static_cast<int>(kind)) << what;
    EXPECT_EQ(s.Colour, colour) << what;
    EXPECT_EQ(s.Dotted, dotted) << what;
    ASSERT_EQ(s.Points.size(), pts.size()) << what;
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_EQ(s.Points[i].x, pts[i].x) << what << " point " << i;
        EXPECT_EQ(s.Points[i].y, pts[i].y) << what << " point " << i;
    }
}

// Defaults in the 160 x 160 image: P = 150 div 12 = 12, D = 6, Q = 2, M = 138 div 2 + 10 = 79,
// B = 142; S 1, E 10, C 8; lo = 5, hi = 7; g1(k) = 12k + 8, g2(k) = 12k + 6.
TEST(GridPreview, DefaultsEveryStroke)
{
    uint8_t m[Cells];
    TCutout cut;
    const auto s = GridPreview(160, 160, {10, 8, 2, 2}, m, cut);
    ASSERT_EQ(s.size(), 13u + 56u);
    ExpectStroke(s[0], TStrokeKind::Fill, clBtnFace, false, Pts({{0, 0}, {160, 160}}), "fill");
    ExpectStroke(s[1], TStrokeKind::Polygon, 0x00C0C0, false,
                 Pts({{22, 10}, {142, 10}, {142, 142}, {10, 142}, {10, 22}}), "body");
    ExpectStroke(s[2], TStrokeKind::Polyline, 0x00C0C0, false, Pts({{79, 160}, {79, 142}}), "rows leader");
    ExpectStroke(s[3], TStrokeKind::Polyline, 0xFF0000, false, Pts({{79, 0}, {79, 30}}), "cut-out leader");
    ExpectStroke(s[4], TStrokeKind::Polyline, 0xFF0000, false,
                 Pts({{30, 30}, {128, 30}, {128, 128}, {30, 128}, {30, 30}}), "cut-out");
    ExpectStroke(s[5], TStrokeKind::Polyline, 0x00FF00, false,
                 Pts({{0, 80}, {7, 80}, {7, 32}, {54, 32}, {54, 42}, {42, 42}, {42, 54}, {32, 54}, {32, 32}}),
                 "corner leader and top-left L");
    ExpectStroke(s[6], TStrokeKind::Polyline, 0x00FF00, false,
                 Pts({{126, 32}, {104, 32}, {104, 42}, {116, 42}, {116, 54}, {126, 54}, {126, 32}}), "top right L");
    ExpectStroke(s[7], TStrokeKind::Polyline, 0x00FF00, false,
                 Pts({{126, 126}, {104, 126}, {104, 116}, {116, 116}, {116, 104}, {126, 104}, {126, 126}}),
                 "bottom right L");
    ExpectStroke(s[8], TStrokeKind::Polyline, 0x00FF00, false,
                 Pts({{32, 126}, {32, 104}, {42, 104}, {42, 116}, {54, 116}, {54, 126}, {32, 126}}), "bottom left L");
    ExpectStroke(s[9], TStrokeKind::Polyline, 0xFF00FF, false,
                 Pts({{160, 79}, {126, 79}, {126, 68}, {116, 68}, {116, 90}, {126, 90}, {126, 79}}),
                 "centre leader and right group");
    ExpectStroke(s[10], TStrokeKind::Polyline, 0xFF00FF, false,
                 Pts({{32, 68}, {42, 68}, {42, 90}, {32, 90}, {32, 68}}), "left group");
    ExpectStroke(s[11], TStrokeKind::Polyline, 0xFF00FF, false,
                 Pts({{68, 126}, {68, 116}, {90, 116}, {90, 126}, {68, 126}}), "bottom group");
    ExpectStroke(s[12], TStrokeKind::Polyline, 0xFF00FF, false,
                 Pts({{68, 32}, {68, 42}, {90, 42}, {90, 32}, {68, 32}}), "top group");
    // Pads column by column: (1, 1) first, (1, 2) next, (10, 10) last.
    ExpectStroke(s[13], TStrokeKind::Ellipse, clWindowText, false, Pts({{22, 22}, {28, 28}}), "pad (1, 1)");
    ExpectStroke(s[14], TStrokeKind::Ellipse, clWindowText, false, Pts({{22, 34}, {28, 40}}), "pad (1, 2)");
    ExpectStroke(s.back(), TStrokeKind::Ellipse, clWindowText, false, Pts({{130, 130}, {136, 136}}), "pad (10, 10)");
    EXPECT_EQ(cut.Start, 1);
    EXPECT_EQ(cut.End, 10);
}

// Cut-out 0: S = 5, E = 6, C = 0; the three callouts dotted, the body solid (100 pads).
// Cut-out = rows with nothing else: no pad, the body dotted too.
TEST(GridPreview, DottedRules)
{
    uint8_t m[Cells];
    TCutout cut;
    auto s = GridPreview(160, 160, {10, 0, 0, 0}, m, cut);
    ASSERT_EQ(s.size(), 13u + 100u);
    EXPECT_FALSE(s[1].Dotted);
    for (int i = 3; i <= 12; ++i)
        EXPECT_TRUE(s[i].Dotted) << i;
    ExpectStroke(s[3], TStrokeKind::Polyline, 0xFF0000, true, Pts({{79, 0}, {79, 78}}), "cut-out leader");
    ExpectStroke(s[9], TStrokeKind::Polyline, 0xFF00FF, true,
                 Pts({{160, 79}, {78, 79}, {78, 80}, {68, 80}, {68, 78}, {78, 78}, {78, 79}}), "centre");

    s = GridPreview(160, 160, {4, 4, 0, 0}, m, cut);
    ASSERT_EQ(s.size(), 13u);
    EXPECT_TRUE(s[1].Dotted);
    EXPECT_TRUE(s[2].Dotted);
    s = GridPreview(160, 160, {0, 0, 0, 0}, m, cut);
    EXPECT_TRUE(s[1].Dotted);
    // Corner only: that callout solid, the centre one dotted.
    s = GridPreview(160, 160, {10, 8, 1, 0}, m, cut);
    EXPECT_FALSE(s[5].Dotted);
    EXPECT_TRUE(s[9].Dotted);
}

// Staggered defaults: outer N 6, inner 5, Co 3. The inner grid matches Co's parity: drawn first,
// with the callouts. Outer P = 150 div 8 = 18, D 9, B = 126 + 10 + 4 = 140, M = 135 div 2 + 10 = 77.
// Inner P = 150 div 8 = 18, D 9, Q 4, h(k) = 18k + 19, M = 117 div 2 + 19 = 77; S 1, E 5.
TEST(GridPreview, StaggeredDefaults)
{
    uint8_t outer[Cells], inner[Cells];
    TCutout cut;
    const auto s = StaggeredPreview(160, 160, {11, 5, 0, 0}, outer, inner, cut);
    ASSERT_EQ(s.size(), 3u + 2u + 4u + 4u + 16u + 32u);
    ExpectStroke(s[1], TStrokeKind::Polygon, 0x00C0C0, false,
                 Pts({{28, 10}, {140, 10}, {140, 140}, {10, 140}, {10, 28}}), "body");
    ExpectStroke(s[2], TStrokeKind::Polyline, 0x00C0C0, false, Pts({{77, 160}, {77, 140}}), "rows leader");
    ExpectStroke(s[3], TStrokeKind::Polyline, 0xFF0000, false, Pts({{77, 0}, {77, 55}}), "cut-out leader");
    ExpectStroke(s[4], TStrokeKind::Polyline, 0xFF0000, false,
                 Pts({{55, 55}, {100, 55}, {100, 100}, {55, 100}, {55, 55}}), "cut-out round the inner hole");
    EXPECT_TRUE(s[5].Dotted);
    EXPECT_EQ(s[5].Colour, 0x00FF00);
    EXPECT_EQ(s[5].Points[0].x, 0);
    EXPECT_EQ(s[5].Points[0].y, 78);
    EXPECT_EQ(s[5].Points[1].x, 16);
    EXPECT_EQ(s[5].Points[2].y, 51);
    EXPECT_TRUE(s[9].Dotted);
    EXPECT_EQ(s[9].Colour, 0xFF00FF);
    EXPECT_EQ(s[9].Points[0].x, 160);
    EXPECT_EQ(s[9].Points[1].x, 101);
    ExpectStroke(s[13], TStrokeKind::Ellipse, clBlack, false, Pts({{37, 37}, {46, 46}}), "inner (1, 1)");
    ExpectStroke(s[29], TStrokeKind::Ellipse, clWindowText, false, Pts({{28, 28}, {37, 37}}), "outer (1, 1)");
    ExpectStroke(s.back(), TStrokeKind::Ellipse, clWindowText, false, Pts({{118, 118}, {127, 127}}), "outer (6, 6)");
    // The outer grid was built last.
    EXPECT_EQ(cut.Size, 2);
    EXPECT_EQ(cut.Start, 2);
    EXPECT_EQ(cut.End, 5);
}

// Cut-out 3 (Co 2) matches the outer grid: outer first with callouts; the inner grid after,
// without. Rows 1, cut-out 1: no pad, the body dotted.
TEST(GridPreview, StaggeredOrderAndEmpty)
{
    uint8_t outer[Cells], inner[Cells];
    TCutout cut;
    auto s = StaggeredPreview(160, 160, {11, 3, 0, 0}, outer, inner, cut);
    ASSERT_EQ(s.size(), 3u + 10u + 32u + 24u);
    EXPECT_EQ(s[3].Colour, 0xFF0000);
    EXPECT_EQ(s[13].Colour, clWindowText);
    EXPECT_EQ(s[44].Colour, clWindowText);
    EXPECT_EQ(s[45].Colour, clBlack);
    EXPECT_EQ(cut.Size, 1);  // the inner grid's, built last

    s = StaggeredPreview(160, 160, {1, 1, 0, 0}, outer, inner, cut);
    EXPECT_TRUE(s[1].Dotted);
    for (const TStroke& st : s)
        EXPECT_NE(static_cast<int>(st.Kind), static_cast<int>(TStrokeKind::Ellipse));
}

// Drawn through the canvas into a bitmap: the pictures are left in the build tree to be looked
// at, and a few pixels show that the strokes reached the device in their colours.
TEST(GridPreview, RendersThroughCanvas)
{
    struct Shot {
        const char* file;
        bool staggered;
        TLayout layout;
    };
    const Shot shots[] = {
        {"grid-preview-defaults.png", false, {10, 8, 2, 2}},
        {"grid-preview-cutout0.png", false, {10, 0, 0, 0}},
        {"grid-preview-empty.png", false, {4, 4, 0, 0}},
        {"staggered-preview-defaults.png", true, {11, 5, 0, 0}},
        {"staggered-preview-corner.png", true, {11, 5, 1, 1}},
        {"staggered-preview-cutout0.png", true, {11, 0, 0, 0}},
    };
    for (const Shot& shot : shots) {
        TSurface surface(160, 160);
        TCanvas* canvas = TCanvas::Create();
        canvas->SetHandle(surface.DC());
        uint8_t a[Cells], b[Cells];
        TCutout cut;
        const auto strokes = shot.staggered ? StaggeredPreview(160, 160, shot.layout, a, b, cut)
                                            : GridPreview(160, 160, shot.layout, a, cut);
        DrawGridPreview(canvas, strokes);
        canvas->SetHandle(nullptr);
        canvas->Free();
        GdiFlush();
        EXPECT_TRUE(WritePng(surface, DemoPath(shot.file))) << shot.file;
        if (!shot.staggered && shot.layout.Cutout == 8) {
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            EXPECT_EQ(surface.At(0, 0), face);
            EXPECT_EQ(surface.At(80, 10), 0x00C0C0u);   // the body's top edge
            EXPECT_EQ(surface.At(79, 5), 0xFF0000u);    // the cut-out leader
            EXPECT_EQ(surface.At(3, 80), 0x00FF00u);    // the corner leader
            EXPECT_EQ(surface.At(150, 79), 0xFF00FFu);  // the centre leader
            EXPECT_EQ(surface.At(22, 25), GetSysColor(COLOR_WINDOWTEXT));  // pad (1, 1)'s rim
            EXPECT_EQ(surface.At(25, 25), face);                           // and its inside
        }
    }
}

} // namespace
