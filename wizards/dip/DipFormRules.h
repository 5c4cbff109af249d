// What the DIP and SO forms compute from their controls, apart from the windows: the pads per
// column shown on the package picture, the proposed name, the outline offset and the whole
// parameter record. The forms read their controls into the values below and hand them over.
#pragma once

#include "CompDef.h"

#include <cstdint>
#include <string>

// The DIP form's pad count after a change: 0 or less becomes 0.
int64_t DipPinCount(int64_t Value);
// The pads per column a picture label shows: Trunc(value / 2), negative values included (the SO
// form shows them so; the DIP form has forced them to 0 before).
std::string PadsPerColumnText(int64_t Value);
// Prefix ("DIP", "SOP") followed by the number of pads.
std::string ColumnComponentName(const std::string& Prefix, int64_t Pins);

// The body outline's centre line: 25 mil plus one outline width inside the pads' inner ends,
// 250,000 + Width + Trunc(TopX / 2), saturated at the 32-bit range.
int32_t ColumnOutlineOffset(int32_t PadX, int32_t Width);

struct TDipFormValues {
    std::string Name;
    int32_t OuterX = 0, OuterY = 0;    // the first edit of each pair
    int32_t InnerX = 0, InnerY = 0;
    int32_t Hole = 0;
    int64_t Pins = 0;
    int32_t PitchX = 0, PitchY = 0;
    int32_t OutlineWidth = 0;
};

struct TSoFormValues {
    std::string Name;
    int32_t PadX = 0, PadY = 0;
    int64_t Pins = 0;
    int32_t PitchX = 0, PitchY = 0;
    int32_t OutlineWidth = 0;
};

// Field by field as the forms write them; other fields are left as they are.
void FillDipParameters(const TDipFormValues& Values, TWizardParams& Params);
void FillSoParameters(const TSoFormValues& Values, TWizardParams& Params);
