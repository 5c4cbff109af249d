// The layout page shared by the four grid forms (pin grid, ball grid and their staggered kinds):
// the pad matrices built from the four layout values, the name proposal's pad count, and the
// live preview. Everything here is a function of integers, so the rules are tested without
// windows; the preview is a list of strokes, replayed onto a canvas by DrawGridPreview.
//
// Matrix layout as in the parameter record: cell (Col, Row), both 1..50, is the byte
// (Col - 1) x 50 + (Row - 1); 1 = pad. The builders write only cells 1..50, whatever the values.
// Divisions round toward zero, as everywhere in the generators and forms.
#pragma once

#include "Graphics.h"

#include <cstdint>
#include <vector>

namespace grid {

constexpr int32_t Side = 50;
constexpr int32_t Cells = Side * Side;

// The layout page's four spin values as they stand (not clamped).
struct TLayout {
    int32_t Rows;
    int32_t Cutout;
    int32_t Corner;
    int32_t Centre;
};

// What a builder stores in the form's CutoutSize, CutoutStart and CutoutEnd: the clamped hole
// size C, the cells S before it along each axis, and E = S + C + 1, the first cell after it.
struct TCutout {
    int32_t Size = 0;
    int32_t Start = 0;
    int32_t End = 0;
};

int32_t Clamp50(int32_t Value);

// The square grid of the PGA and BGA forms: N x N pads, a centred C x C hole, corner Ls and
// centre pads on the hole's ring.
TCutout BuildPadMatrix(uint8_t* Matrix, const TLayout& Layout);

// The staggered forms' two grids: the outer one of (R + 1) div 2 cells a side, the inner one
// of one less; the hole of (cut-out + 1) div 2 cells made exact in the grid of its parity, one
// cell smaller in the other. Only the grid of matching parity gets corner and centre pads.
int32_t OuterGridSize(int32_t Rows);
int32_t InnerGridSize(int32_t Rows);
TCutout BuildOuterMatrix(uint8_t* Matrix, const TLayout& Layout);
TCutout BuildInnerMatrix(uint8_t* Matrix, const TLayout& Layout);

// Set cells with Col, Row = 1..Limit (never past 50): the pad count of the proposed name.
int32_t CountPads(const uint8_t* Matrix, int32_t Limit);
bool CellSet(const uint8_t* Matrix, int32_t Col, int32_t Row);

// ---- The preview -------------------------------------------------------------------------

enum class TStrokeKind { Fill, Polygon, Polyline, Ellipse };

// One drawing call: Fill (Points = top left, bottom right; brush only), Polygon (filled with the
// button face), Polyline, Ellipse (the bounding box, filled with the button face).
struct TStroke {
    TStrokeKind Kind;
    TColor Colour;
    bool Dotted;
    std::vector<TPoint> Points;
};

constexpr TColor BodyColour = 0x00C0C0;
constexpr TColor CutoutColour = 0xFF0000;
constexpr TColor CornerColour = 0x00FF00;
constexpr TColor CentreColour = 0xFF00FF;

// The PGA/BGA preview of an image Width x Height; rebuilds Matrix first, as the form's
// DrawLayoutPreview does, and answers the cut-out it stored.
std::vector<TStroke> GridPreview(int Width, int Height, const TLayout& Layout, uint8_t* Matrix,
                                 TCutout& Cutout);

// The staggered preview: both grids, the one that carries corner and centre pads first.
// Cutout is that of the matrix built last.
std::vector<TStroke> StaggeredPreview(int Width, int Height, const TLayout& Layout, uint8_t* Outer,
                                      uint8_t* Inner, TCutout& Cutout);

// Replays the strokes; the brush is the button face throughout, pens one pixel wide.
void DrawGridPreview(TCanvas* Canvas, const std::vector<TStroke>& Strokes);

} // namespace grid
