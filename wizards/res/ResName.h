// The resistor form's texts that depend on numbers only: the spacing in mils and the name the
// form proposes for a through-hole part ("Axial 0.6"). Kept apart from the form so they can be
// checked without windows.
#pragma once

#include <cstdint>
#include <string>

namespace Resnb {

// A coordinate in mils, rounded to three decimals: the whole mils stay, the fraction is rounded
// half to even in thousandths.
double CoordToMils(int32_t Coord);

// Value written with one decimal, correctly rounded from its binary value (an exact half goes to
// the even digit), "." as the decimal point whatever the locale, right-aligned in at least two
// characters.
std::string FormatOneDecimal(double Value);

// The name proposed on the name page for a through-hole resistor of this pad spacing:
// "Axial " and the spacing in inches.
std::string AxialName(int32_t SpacingCoord);

}  // namespace Resnb
