/*
 * Turns the DIP and SO forms' values into the wizard parameter record. Each form fills a rounded
 * pad template and a rectangular pin-1 template from its sizes, then both share one column setup:
 * two columns of half the pin count, pin 1 at column 1 row 1. The DIP templates are multilayer,
 * with separate outer and inner sizes and a hole. The SO templates are top layer, with one size on
 * all three layers and no hole. The outline offset comes from the pad width and outline width,
 * saturated to 32 bits.
 */
#include "DipFormRules.h"

#include <limits>

namespace {

// Clamps instead of wrapping: 3,000,000,000 gives 2,147,483,647, and anything below the int32
// minimum gives that minimum.
int32_t Saturated(int64_t Value)
{
    if (Value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (Value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(Value);
}

// The 25 mil clearance, in the same units as the coordinates the edits return.
constexpr int32_t Clearance25Mil = 250000;

void Columns(TWizardParams& P, int64_t Pins, int32_t PitchX, int32_t PitchY, int32_t Width, int32_t PadX,
             const std::string& Name)
{
    P.Pin1Col = 1;
    P.Pin1Row = 1;
    // Division truncates toward zero: 15 pins gives 7 rows and -3 gives -1.
    P.RowCount = Saturated(Pins / 2);
    P.ColCount = 2;
    P.PitchX = PitchX;
    P.PitchY = PitchY;
    P.OutlineWidth = Width;
    // Derived from the template's X size. PadX 1,000,000 and Width 100,000 give 250,000 + 100,000
    // + 500,000 = 850,000.
    P.OutlineOffset = ColumnOutlineOffset(PadX, Width);
    P.OutlineStyle = 2;
    SetParamsName(P, Name);
}

} // namespace

int64_t DipPinCount(int64_t Value)
{
    return Value <= 0 ? 0 : Value;
}

std::string PadsPerColumnText(int64_t Value)
{
    return std::to_string(Value / 2);
}

std::string ColumnComponentName(const std::string& Prefix, int64_t Pins)
{
    return Prefix + std::to_string(Pins);
}

int32_t ColumnOutlineOffset(int32_t PadX, int32_t Width)
{
    // Summed in 64 bits so that large sizes saturate at the int32 limit instead of overflowing.
    return Saturated(static_cast<int64_t>(Clearance25Mil) + Width + PadX / 2);
}

void FillDipParameters(const TDipFormValues& V, TWizardParams& P)
{
    // Both templates get the same sizes and hole; only the shape passed in differs.
    auto templ = [&](TPadTemplate& T, uint8_t Shape) {
        T.Layer = 74;  // MultiLayer
        T.TopShape = T.MidShape = T.BottomShape = Shape;
        T.TopX = V.OuterX;
        T.TopY = V.OuterY;
        T.MidX = V.InnerX;
        T.MidY = V.InnerY;
        T.BottomX = V.OuterX;
        T.BottomY = V.OuterY;
        T.HoleSize = V.Hole;
    };
    templ(P.PadTemplate, eRounded);
    templ(P.Pin1Template, eRectangular);
    // The outer X size stands for the pad width in the outline offset.
    Columns(P, V.Pins, V.PitchX, V.PitchY, V.OutlineWidth, V.OuterX, V.Name);
}

void FillSoParameters(const TSoFormValues& V, TWizardParams& P)
{
    auto templ = [&](TPadTemplate& T, uint8_t Shape) {
        T.Layer = 1;  // TopLayer
        T.TopShape = T.MidShape = T.BottomShape = Shape;
        T.TopX = T.MidX = T.BottomX = V.PadX;
        T.TopY = T.MidY = T.BottomY = V.PadY;
        T.HoleSize = 0;
    };
    templ(P.PadTemplate, eRounded);
    templ(P.Pin1Template, eRectangular);
    Columns(P, V.Pins, V.PitchX, V.PitchY, V.OutlineWidth, V.PadX, V.Name);
}
