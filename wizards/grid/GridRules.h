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

// The layout page's four spin edits.
enum class TLayoutSpin { Rows, Cutout, Corner, Centre };

// The layout page: rows, cut-out, corner and centre, and whether the corner and centre spin
// edits (with their labels) are enabled.
struct TLayoutSpins {
    TSpin Rows, Cutout, Corner, Centre;
    bool CornerCentreEnabled = true;
    TLayout Values() const { return TLayout{Rows.Value, Cutout.Value, Corner.Value, Centre.Value}; }
    TSpin& operator[](TLayoutSpin Which);
};

// Whose layout handlers: the PGA and BGA forms' or the staggered forms'.
enum class TGridKind { Square, Staggered };

// The change event of one layout spin edit as the form's handler answers it, with everything
// that follows from it. A handler first sets a rows value above 50 to 50, then the maxima:
// cut-out = rows; corner and centre (rows + 1) div 2 and rows, except in the staggered forms
// after a change of cut-out, corner or centre, where both are (cut-out + 1) div 2. Values above
// their maxima are lowered to them. The cut-out's handler then zeroes and disables corner and
// centre when the cut-out is 0 or less, and enables them otherwise.
// A spin edit raises its change event whenever its value changes, so every value a handler
// lowers runs that spin edit's own handler there and then, on the values as they stand: rows
// lowered to 0 lower the cut-out to 0, whose handler greys corner and centre.
void LayoutSpinChanged(TLayoutSpins& Spins, TGridKind Kind, TLayoutSpin Changed);
// Entering the layout page: PGA and BGA set the maxima from the rows and lower the values (no
// rows clamp); the staggered forms answer it as a change of the rows.
void LayoutPageEntered(TLayoutSpins& Spins, TGridKind Kind);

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
