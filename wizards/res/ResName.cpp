#include "ResName.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "PCBProcs.h"

namespace Resnb {

double CoordToMils(int32_t Coord)
{
    double v = static_cast<double>(Coord) / 10000.0;
    double whole = std::trunc(v);
    return whole + RoundHalfToEven((v - whole) * 1000.0) / 1000.0;
}

// The decisions are made on the exact binary value: in the 64-bit significand of long double,
// ten and twenty times a double (53 bits) are exact, so neither the tenths below the value nor
// its comparison with the half-way point is disturbed by a rounding of the product.
static_assert(LDBL_MANT_DIG >= 64, "long double must hold ten times a double exactly");

std::string FormatOneDecimal(double Value)
{
    if (std::isnan(Value))
        return "nan";
    if (std::isinf(Value))
        return Value < 0 ? "-inf" : "inf";
    bool negative = std::signbit(Value);
    long double a = std::fabs(static_cast<long double>(Value));
    long double n = floorl(a * 10.0L);       // whole tenths at or below the value
    long double over = a * 20.0L - (2.0L * n + 1.0L);  // 20 * (value - (n + 1/2) / 10)
    if (over > 0 || (over == 0 && fmodl(n, 2.0L) != 0))
        n += 1;
    long double whole = floorl(n / 10.0L);
    int tenth = static_cast<int>(n - whole * 10.0L);
    // Integer digits only, so no locale has a say in the text.
    char digits[400];
    if (whole < 1e18L)
        std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(whole));
    else
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(whole));
    std::string text = negative ? "-" : "";
    text += digits;
    text += '.';
    text += static_cast<char>('0' + tenth);
    while (text.size() < 2)
        text.insert(text.begin(), ' ');
    return text;
}

std::string AxialName(int32_t SpacingCoord)
{
    return "Axial " + FormatOneDecimal(CoordToMils(SpacingCoord) / 1000.0);
}

}  // namespace Resnb
