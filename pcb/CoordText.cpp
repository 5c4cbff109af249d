// The wizard libraries' coordinate text: lengths shown as "25mil" or "0.6mm" and read back from
// whatever the user typed. No text here depends on the C library's locale.
#include "PCBProcs.h"
#include "RT_PCB.h"
#include "SysText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Millimetres in one mil: CoordToMMValue multiplies by it and MMValueToRealCoord divides by it.
constexpr double MMPerMil = 0.0254;

// Only the fraction is scaled and rounded, so the whole part never passes through the
// multiplication: 12.34567 with Multiplier 1000 gives 12 + 346/1000 = 12.346.
double RoundToDigits(double Value, int32_t Multiplier)
{
    double whole = std::trunc(Value);
    double fraction = Value - whole;
    return whole + RoundHalfToEven(fraction * Multiplier) / Multiplier;
}

// The negated test also sends NaN to the minimum, and the cast truncates toward zero, so callers
// round before saturating.
int32_t SaturateCoord(double Value)
{
    if (!(Value >= -2147483648.0))
        return std::numeric_limits<int32_t>::min();
    if (Value > 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(Value);
}

// Value (already rounded to Digits) in fixed point with exactly Digits digits after the point.
std::string FixedText(double Value, int32_t Digits, int32_t Multiplier)
{
    bool negative = Value < 0;
    double scaled = RoundHalfToEven(std::fabs(Value) * Multiplier);
    uint64_t n = static_cast<uint64_t>(scaled);
    uint64_t whole = n / static_cast<uint64_t>(Multiplier);
    uint64_t fraction = n % static_cast<uint64_t>(Multiplier);
    // A value that rounds to zero gets no minus sign, so -0.0001 at three digits reads "0.000",
    // not "-0.000".
    std::string text = (negative && n != 0) ? "-" : "";
    text += std::to_string(whole);
    if (Digits > 0) {
        std::string digits = std::to_string(fraction);
        text += '.';
        // Left-pads the fraction to Digits places, with Multiplier being 10 to the Digits: 1.005
        // at three digits gives fraction 5, so two zeros, then "5", giving "1.005".
        text.append(static_cast<size_t>(Digits) - digits.size(), '0');
        text += digits;
    }
    return text;
}

bool IsAsciiLetter(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

// Indexed by the TShape value, so ShapeToName and NameToShape both depend on these ten entries
// staying in this order.
const char* const ShapeNames[10] = {"NoShape",    "Round",     "Rectangular", "Octagonal",   "Circle",
                                    "Arc",        "Terminator", "RoundRect",  "RotatedRect", "Rounded Rectangular"};

}  // namespace

double RoundToPrecisionMil(double Value)
{
    return RoundToDigits(Value, PrecisionMil());
}

double RoundToPrecisionMM(double Value)
{
    return RoundToDigits(Value, PrecisionMM());
}

double CoordToMilValue(int32_t Coord)
{
    return RoundToPrecisionMil(Coord / CoordsPerMil);
}

double CoordToMMValue(int32_t Coord)
{
    // Coordinates to mils to millimetres: 254000 gives 25.4 mil, then 0.64516 mm at five digits,
    // or 0.645 at three.
    return RoundToPrecisionMM(Coord * MMPerMil / CoordsPerMil);
}

double MilValueToRealCoord(double Mils)
{
    return RoundHalfToEven(Mils * CoordsPerMil);
}

double MMValueToRealCoord(double MMs)
{
    // 0.6 mm times 10000 / 0.0254 = 236220.47, which rounds to 236220; it stays a double so
    // StringToCoord can saturate it.
    return RoundHalfToEven(MMs * CoordsPerMil / MMPerMil);
}

int32_t MilValueToCoord(double Mils)
{
    return SaturateCoord(MilValueToRealCoord(Mils));
}

int32_t MMValueToCoord(double MMs)
{
    return SaturateCoord(MMValueToRealCoord(MMs));
}

std::string TrimTrailingZeros(const std::string& S)
{
    std::string r = S;
    // Stops at the first non-zero digit or at the point: "25.500" becomes "25.5", and "25.000"
    // becomes "25".
    while (!r.empty() && r.back() == '0')
        r.pop_back();
    if (!r.empty() && r.back() == '.')
        r.pop_back();
    return r;
}

void CoordToMilString(int32_t Coord, std::string& S)
{
    // The mil digits are at least 3, so the fixed text always has a point and trimming never
    // reaches the whole part: 250000 gives "25.000", then "25mil".
    S = TrimTrailingZeros(FixedText(CoordToMilValue(Coord), FractionalDigitsMil(), PrecisionMil())) + "mil";
}

void CoordToMMString(int32_t Coord, std::string& S)
{
    S = TrimTrailingZeros(FixedText(CoordToMMValue(Coord), FractionalDigitsMM(), PrecisionMM())) + "mm";
}

void CoordToString(int32_t Coord, RT_PCB::TUnit Units, std::string& S)
{
    // Any unit other than eImperial is written in millimetres.
    if (Units == eImperial)
        CoordToMilString(Coord, S);
    else
        CoordToMMString(Coord, S);
}

std::string CoordToString(int32_t Coord, RT_PCB::TUnit Units)
{
    std::string s;
    CoordToString(Coord, Units, s);
    return s;
}

bool ExtractUnitSuffix(std::string& S, size_t MaxLen, RT_PCB::TUnit DefaultUnits)
{
    for (char& c : S)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (S.size() > MaxLen)
        S.resize(MaxLen);
    // MM is searched before MIL, and the text is cut at the match, dropping the suffix and
    // anything after it: "0.6MM" gives "0.6" and metric, and "25" with no suffix falls to
    // DefaultUnits.
    size_t at = S.find("MM");
    if (at != std::string::npos) {
        S.resize(at);
        return true;
    }
    at = S.find("MIL");
    if (at != std::string::npos) {
        S.resize(at);
        return false;
    }
    return DefaultUnits == eMetric;
}

bool ParseDecimalNumber(const std::string& S, double& Value)
{
    // A value beyond the range reads infinite, one below it 0.
    Value = 0;
    double v = 0;
    if (!TryPointTextToFloat(S, v))
        return false;
    Value = v;
    return true;
}

void StringToRealCoord(const std::string& S, double& RealCoord, RT_PCB::TUnit& Units)
{
    // Units is both input, the default when the text has no suffix, and output, the unit actually
    // used.
    RealCoord = 0;
    std::string text;
    for (char c : S)
        if (c != ' ')
            text += c;
    // Empty text, or text starting with a letter, leaves RealCoord 0 and Units unchanged; only
    // spaces were removed, so tabs remain.
    if (text.empty() || IsAsciiLetter(text[0]))
        return;
    bool metric = ExtractUnitSuffix(text, 255, Units);
    double number = 0;
    ParseDecimalNumber(text, number);  // a malformed number reads 0
    if (metric) {
        RealCoord = MMValueToRealCoord(number);
        Units = eMetric;
    } else {
        RealCoord = MilValueToRealCoord(number);
        Units = eImperial;
    }
}

void StringToCoord(const std::string& S, int32_t& Coord, RT_PCB::TUnit& Units)
{
    double real = 0;
    StringToRealCoord(S, real, Units);
    // An out-of-range or infinite number saturates instead of raising.
    Coord = SaturateCoord(real);
}

void ShapeToName(TShape Shape, std::string& S)
{
    // The unsigned cast makes negative values fail the bound too, so any unknown shape gives an
    // empty name.
    S = static_cast<unsigned>(Shape) < 10 ? ShapeNames[Shape] : "";
}

std::string ShapeToName(TShape Shape)
{
    std::string s;
    ShapeToName(Shape, s);
    return s;
}

TShape NameToShape(const std::string& S)
{
    for (int i = 0; i < 10; ++i)
        if (SameText(S, ShapeNames[i]))
            return static_cast<TShape>(i);
    return eNoShape;
}
