#include "GridRules.h"

#include "RT_PCB.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace grid {

namespace {

int32_t Half(int32_t Value)
{
    return static_cast<int32_t>((static_cast<int64_t>(Value) + 1) / 2);
}

void Changed(TLayoutSpins& S, TGridKind Kind, TLayoutSpin Which);

// A spin edit's SetValue: nothing when the value stands, otherwise the value and its change event.
void SetValue(TLayoutSpins& S, TGridKind Kind, TLayoutSpin Which, int32_t Value)
{
    if (S[Which].Value == Value)
        return;
    S[Which].Value = Value;
    Changed(S, Kind, Which);
}

void LowerToMax(TLayoutSpins& S, TGridKind Kind, TLayoutSpin Which)
{
    const TSpin spin = S[Which];
    if (spin.Value > spin.MaxValue)
        SetValue(S, Kind, Which, spin.MaxValue);
}

// The maxima are stored without looking at the values; the values are then lowered one by one,
// each against the maxima as they stand by then (an earlier lowering may have set them anew).
void MaximaAndValues(TLayoutSpins& S, TGridKind Kind, bool FromCutout)
{
    S.Cutout.MaxValue = S.Rows.Value;
    if (FromCutout) {
        S.Corner.MaxValue = Half(S.Cutout.Value);
        S.Centre.MaxValue = S.Corner.MaxValue;
    } else {
        S.Corner.MaxValue = Half(S.Rows.Value);
        S.Centre.MaxValue = S.Rows.Value;
    }
    LowerToMax(S, Kind, TLayoutSpin::Cutout);
    LowerToMax(S, Kind, TLayoutSpin::Corner);
    LowerToMax(S, Kind, TLayoutSpin::Centre);
}

void Changed(TLayoutSpins& S, TGridKind Kind, TLayoutSpin Which)
{
    if (S.Rows.Value > Side)
        SetValue(S, Kind, TLayoutSpin::Rows, Side);
    MaximaAndValues(S, Kind, Kind == TGridKind::Staggered && Which != TLayoutSpin::Rows);
    if (Which == TLayoutSpin::Cutout) {
        const bool any = S.Cutout.Value > 0;
        if (!any) {
            SetValue(S, Kind, TLayoutSpin::Corner, 0);
            SetValue(S, Kind, TLayoutSpin::Centre, 0);
        }
        S.CornerCentreEnabled = any;
    }
}

void Template(TPadTemplate& T, uint8_t Layer, uint8_t Shape, int32_t Size)
{
    T.Layer = Layer;
    T.TopShape = T.MidShape = T.BottomShape = Shape;
    T.TopX = T.TopY = T.MidX = T.MidY = T.BottomX = T.BottomY = Size;
}

// Templates, naming, outline and name: the same in all four forms.
void FillCommon(TWizardParams& P, const TGridFormValues& V)
{
    if (V.Ball) {
        Template(P.PadTemplate, TopLayer, eRounded, V.PadSize);
        Template(P.Pin1Template, TopLayer, eRounded, V.PadSize);
    } else {
        Template(P.PadTemplate, MultiLayer, eRounded, V.PadSize);
        P.PadTemplate.HoleSize = V.HoleSize;
        Template(P.Pin1Template, MultiLayer, eRectangular, V.PadSize);
        P.Pin1Template.HoleSize = V.HoleSize;
    }
    if (V.NamingIndex == 0 || V.NamingIndex == 1)
        P.NamingStyle = static_cast<uint8_t>(V.NamingIndex);
    P.OutlineOffset = V.Spacing;
    P.OutlineWidth = V.OutlineWidth;
    P.OutlineStyle = 1;
    SetParamsName(P, V.Name);
}

} // namespace

TSpin& TLayoutSpins::operator[](TLayoutSpin Which)
{
    switch (Which) {
    case TLayoutSpin::Rows:
        return Rows;
    case TLayoutSpin::Cutout:
        return Cutout;
    case TLayoutSpin::Corner:
        return Corner;
    case TLayoutSpin::Centre:
        break;
    }
    return Centre;
}

void LayoutSpinChanged(TLayoutSpins& S, TGridKind Kind, TLayoutSpin Which)
{
    Changed(S, Kind, Which);
}

void LayoutPageEntered(TLayoutSpins& S, TGridKind Kind)
{
    if (Kind == TGridKind::Staggered)
        Changed(S, Kind, TLayoutSpin::Rows);
    else
        MaximaAndValues(S, Kind, false);
}

std::string ProposedName(const std::string& Prefix, int32_t Pads, int32_t Rows)
{
    return Prefix + std::to_string(Pads) + "x" + std::to_string(Rows);
}

void FillGridParams(TWizardParams& P, const TGridFormValues& V)
{
    FillCommon(P, V);
    P.RowCount = P.ColCount = V.Layout.Rows;
    P.PitchX = P.PitchY = V.Spacing;
    P.Pin1Col = P.Pin1Row = 1;
    BuildPadMatrix(P.PadMatrix, V.Layout);
}

void FillStaggeredParams(TWizardParams& P, const TGridFormValues& V, int32_t& FillCount)
{
    FillCommon(P, V);
    // Twice the spacing, kept in range: a pitch past the coordinate range then fails the
    // generation's own range check instead of wrapping round.
    const int64_t pitch = std::clamp<int64_t>(2 * static_cast<int64_t>(V.Spacing),
                                              std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max());
    P.PitchX = P.PitchY = static_cast<int32_t>(pitch);
    const int32_t n = Half(V.Layout.Rows);
    if (FillCount == 0) {
        P.RowCount = P.ColCount = n;
        P.Pin1Col = P.Pin1Row = 1;
        BuildOuterMatrix(P.PadMatrix, V.Layout);
        FillCount = 1;
    } else {
        P.RowCount = P.ColCount = n - 1;
        P.Pin1Col = P.Pin1Row = 0;
        BuildInnerMatrix(P.PadMatrix, V.Layout);
    }
}

} // namespace grid
