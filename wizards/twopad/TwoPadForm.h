// What the capacitor, diode and resistor forms write into the parameter record: the pad pair of
// the chosen technology, then the spacing, the single row of two pads with the first as pin 1,
// the outline width and the name. Each form reads its own controls (only those of the chosen
// technology) and hands the values here, so the record layout is decided in one place.
#pragma once

#include "CompDef.h"

#include <string>

// Through hole: round pads on the multi-layer (74), top Outer1 x Outer1, middle Inner x Inner,
// bottom Outer2 x Outer2, the hole, and the clearance as the outline offset.
void WriteThroughHolePads(TWizardParams& Params, int32_t Outer1, int32_t Inner, int32_t Outer2, int32_t Hole,
                          int32_t Clearance);
// Surface mount: rectangular X x Y pads on the top layer (1), no hole, the clearance negated.
void WriteSurfaceMountPads(TWizardParams& Params, int32_t X, int32_t Y, int32_t Clearance);
// The rest, for every technology: the first pad's template copies the others', both pitches are
// the spacing, one row of two pads with pin 1 at column 1, row 1, the outline width, the name cut
// to 255 characters.
void WritePadPair(TWizardParams& Params, int32_t Spacing, int32_t Width, const std::string& Name);

// The capacitor's through-hole outline: axial (mount index 0) gives 3; otherwise the geometry
// decides: circle 4, oval 2, rectangle 0, anything else keeps Current.
uint8_t CapacitorOutlineStyle(int MountIndex, int GeometryIndex, uint8_t Current);
