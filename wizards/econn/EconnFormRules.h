// What the edge-connector form computes from its controls, apart from the windows: the naming
// direction a click on the arrow gives, the pictures of each direction and the parameter record.
#pragma once

#include "CompDef.h"

#include <cstdint>
#include <string>

inline constexpr uint8_t EconnLeftToRight = 2;
inline constexpr uint8_t EconnRightToLeft = 3;

// 2 becomes 3 and 3 becomes 2; other values stay.
uint8_t ToggledEconnDirection(uint8_t Direction);
// The arrow and the connector pictures of a direction (left to right unless 3).
const char* EconnArrowPicture(uint8_t Direction);
const char* EconnConnectorPicture(uint8_t Direction);

struct TEconnFormValues {
    std::string Name;
    uint8_t NamingDirection = EconnLeftToRight;
    int32_t PadX = 0, PadY = 0;
    int32_t Fingers = 0;
    int32_t Pitch = 0;
};

// Field by field as the form writes them: the templates' Layer, the outline fields and everything
// else are left as they are (OutlineWidth stays 0: no outline).
void FillEconnParameters(const TEconnFormValues& Values, TWizardParams& Params);
