// The grid forms' rules without windows: how the layout page's four spin edits keep each other
// in range, the proposed component name, and what FillParameters writes into the parameter
// record. The forms read their controls into these values, apply a rule and write them back.
#pragma once

#include "CompDef.h"
#include "GridForm.h"

#include <string>

namespace grid {

struct TSpin {
    int32_t Value = 0;
    int32_t MaxValue = 0;
};

// The layout page: rows, cut-out, corner and centre, and whether the corner and centre spin
// edits (with their labels) are enabled.
struct TLayoutSpins {
    TSpin Rows, Cutout, Corner, Centre;
    bool CornerCentreEnabled = true;
    TLayout Values() const { return TLayout{Rows.Value, Cutout.Value, Corner.Value, Centre.Value}; }
};

// PGA and BGA: a change of rows, corner or centre (CutoutEdit false) or of the cut-out (true):
// rows above 50 become 50; maxima cut-out = rows, corner = (rows + 1) div 2, centre = rows;
// values above their maxima lowered. A cut-out of 0 or less zeroes and disables corner and centre.
void SquareLayoutChanged(TLayoutSpins& Spins, bool CutoutEdit);
// Entering the layout page: the maxima and values as above, without the rows clamp.
void SquareLayoutPageEntered(TLayoutSpins& Spins);

// Staggered: a change of rows (also on entering the layout page): maxima from the rows; a change
// of cut-out, corner or centre: the corner and centre maxima from the cut-out value instead.
void StaggeredRowsChanged(TLayoutSpins& Spins);
void StaggeredLayoutChanged(TLayoutSpins& Spins, bool CutoutEdit);

// Prefix + pad count + "x" + rows, e.g. "PGA56x10".
std::string ProposedName(const std::string& Prefix, int32_t Pads, int32_t Rows);

// What the forms hold when FillParameters reads them; coordinates in internal units.
struct TGridFormValues {
    int32_t PadSize = 0;
    int32_t HoleSize = 0;      // not read for ball grids
    int32_t Spacing = 0;       // the first spacing edit; the second is never read
    int32_t OutlineWidth = 0;
    int32_t NamingIndex = -1;  // 0 "Numeric", 1 "Alpha Numeric"; anything else keeps NamingStyle
    std::string Name;
    TLayout Layout{};
    bool Ball = false;         // lands on the top layer without holes, pin 1 round too
};

// The PGA and BGA forms: the matrix rebuilt from the layout values, then copied whole.
void FillGridParams(TWizardParams& Params, const TGridFormValues& Values);

// The staggered forms: the outer grid's record on the first call (FillCount 0, then 1), the
// inner grid's on every later call. Pitch twice the spacing; the outline one spacing out.
void FillStaggeredParams(TWizardParams& Params, const TGridFormValues& Values, int32_t& FillCount);

} // namespace grid
