/*
 * Free functions that turn the ring form's control values into the parameter record, and into the
 * name, pictures and direction the form shows. FillRingParameters is the entry point: it copies
 * the values field by field, resolves the checked radio button through FirstPadOf and picks the
 * outline offset by family. The outline offsets are computed in 64 bits and clamped back into 32
 * by Saturated.
 */
#include "LccFormRules.h"

#include <cmath>
#include <limits>

namespace {

int32_t Saturated(int64_t Value)
{
    if (Value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (Value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(Value);
}

// Trunc((n + 1) / 2) without overflowing at the top of the range; C++ division truncates toward
// zero as Trunc does.
int32_t Middle(int32_t Count)
{
    // Example: 5 gives 3 and 4 gives 2; widening first keeps the count's maximum plus 1 from
    // overflowing.
    return static_cast<int32_t>((static_cast<int64_t>(Count) + 1) / 2);
}

// Trunc(a / 2 - b / 2) in real arithmetic: halves of 32-bit values are exact in a double.
int64_t HalfDifference(int32_t A, int32_t B)
{
    // Example: A 1 and B 4 give 0.5 - 2 = -1.5, which truncates to -1.
    return static_cast<int64_t>(std::trunc(A / 2.0 - B / 2.0));
}

} // namespace

TFirstPad FirstPadOf(TFirstPadButton Button, uint8_t Direction, int32_t Rows, int32_t Columns)
{
    const bool clockwise = Direction == RingClockwise;
    switch (Button) {
    case TFirstPadButton::TopLeft:
        // The left side is indexed bottom to top, so counter-clockwise the top-left pad is pad
        // Rows of side 4; the other corners follow the same rule.
        return clockwise ? TFirstPad{1, 1} : TFirstPad{4, Rows};
    case TFirstPadButton::TopMid:
        return {1, Middle(Columns)};
    case TFirstPadButton::TopRight:
        return clockwise ? TFirstPad{2, 1} : TFirstPad{1, Columns};
    case TFirstPadButton::RightMid:
        return {2, Middle(Rows)};
    case TFirstPadButton::BotRight:
        return clockwise ? TFirstPad{3, 1} : TFirstPad{2, Rows};
    case TFirstPadButton::BotMid:
        return {3, Middle(Columns)};
    case TFirstPadButton::BotLeft:
        return clockwise ? TFirstPad{4, 1} : TFirstPad{3, Columns};
    case TFirstPadButton::LeftMid:
        return {4, Middle(Rows)};
    }
    // Reached only for a value outside the enum; side 0 makes FirstPadOffset keep the stored
    // offsets.
    return {0, 0};
}

std::string RingComponentName(const std::string& Prefix, int64_t Rows, int64_t Columns)
{
    // Example: Rows 5 and Columns 7 append 24.
    return Prefix + std::to_string(2 * Rows + 2 * Columns);
}

int32_t LccOutlineOffset(int32_t PadY, int32_t Width)
{
    return Saturated(HalfDifference(PadY, Width));
}

int32_t QuadOutlineOffset(int32_t PadY, int32_t Width)
{
    // Example: PadY 1000000 and Width 100000 give -450000 - 250000 = -700000, an outline inside
    // the ring; the sum is taken in 64 bits before saturating.
    return Saturated(-HalfDifference(PadY, Width) - PadClearance25Mil);
}

const char* RingShapePicture(TRingFamily Family, uint8_t Shape)
{
    const bool lcc = Family == TRingFamily::Lcc;
    if (Shape == eRounded)
        return lcc ? "LCCRND" : "QUADRND";
    if (Shape == eRectangular)
        return lcc ? "LCCREC" : "QUADREC";
    // For any other shape it returns nullptr, and the form's handlers then keep the current
    // picture.
    return nullptr;
}

const char* RingDirectionPicture(TRingFamily Family, uint8_t Direction)
{
    const bool lcc = Family == TRingFamily::Lcc;
    if (Direction == RingClockwise)
        return lcc ? "LCCCLOCKWISE" : "QUADCLOCKWISE";
    return lcc ? "LCCCOUNTERCLOCKWISE" : "QUADCOUNTERCLOCKWISE";
}

uint8_t ToggledRingDirection(uint8_t Direction)
{
    // Any value other than clockwise becomes clockwise.
    return Direction == RingClockwise ? RingCounterClockwise : RingClockwise;
}

void FillRingParameters(TRingFamily Family, const TRingFormValues& V, TWizardParams& P)
{
    SetParamsName(P, V.Name);
    P.NamingDirection = V.NamingDirection;

    // Both templates take one shape and one size on all three layers, with HoleSize 0.
    auto templ = [&](TPadTemplate& T, uint8_t Shape) {
        T.Layer = 1;  // TopLayer
        T.TopShape = T.MidShape = T.BottomShape = Shape;
        T.TopX = T.MidX = T.BottomX = V.PadX;
        T.TopY = T.MidY = T.BottomY = V.PadY;
        T.HoleSize = 0;
    };
    templ(P.PadTemplate, V.CommonPadsShape);
    templ(P.Pin1Template, V.PadOneShape);

    P.RowCount = V.Rows;
    P.ColCount = V.Columns;
    // Guards the cast: only 0 to 7 name a button.
    if (V.Checked >= 0 && V.Checked < FirstPadButtonCount) {
        const TFirstPad first =
            FirstPadOf(static_cast<TFirstPadButton>(V.Checked), V.NamingDirection, V.Rows, V.Columns);
        // The side goes into Pin1Col and the index into Pin1Row, which is how TLCCWizard reads
        // them.
        P.Pin1Col = first.Side;
        P.Pin1Row = first.Index;
    }
    P.PitchX = V.PitchX;
    P.PitchY = V.PitchY;
    P.RowOffsetX = V.RowOffsetX;
    P.RowOffsetY = V.RowOffsetY;
    P.OutlineStyle = 1;
    P.OutlineWidth = V.OutlineWidth;
    P.OutlineOffset = Family == TRingFamily::Lcc ? LccOutlineOffset(V.PadY, V.OutlineWidth)
                                                 : QuadOutlineOffset(V.PadY, V.OutlineWidth);
}
