// What the LCC and quad forms compute from their controls, apart from the windows: the first pad
// chosen by a radio button, the proposed component name, the outline offsets, the pictures that
// follow a shape box or the naming direction, and the whole parameter record. The forms read their
// controls into TRingFormValues and hand them to FillRingParameters.
#pragma once

#include "CompDef.h"

#include <cstdint>
#include <string>

// The eight first-pad radio buttons, in the order FillParameters tests them.
enum class TFirstPadButton {
    TopLeft, TopMid, TopRight, RightMid, BotRight, BotMid, BotLeft, LeftMid
};
inline constexpr int FirstPadButtonCount = 8;

// Naming directions of the ring forms: 0 clockwise, 1 counter-clockwise.
inline constexpr uint8_t RingClockwise = 0;
inline constexpr uint8_t RingCounterClockwise = 1;

struct TFirstPad {
    int32_t Side;   // 1 top, 2 right, 3 bottom, 4 left
    int32_t Index;  // along the side in clockwise order, from 1
};

// The pad a button chooses: a corner button takes the corner pad from which the numbering runs
// away in the chosen direction, a middle button the middle pad of its side (Trunc((n + 1) / 2)).
TFirstPad FirstPadOf(TFirstPadButton Button, uint8_t Direction, int32_t Rows, int32_t Columns);

// Prefix followed by the pad count 2 x rows + 2 x columns, counted in 64 bits: the spin edits have
// no limits, and a wrapped count would name the part with a number it does not have.
std::string RingComponentName(const std::string& Prefix, int64_t Rows, int64_t Columns);

// The LCC outline runs on the pads' outer ends: Trunc(TopY / 2 - Width / 2).
int32_t LccOutlineOffset(int32_t PadY, int32_t Width);
// The quad outline runs inside the ring, 25 mil clear of the pads' inner ends:
// -Trunc(TopY / 2 - Width / 2) - 25 mil. Kept inside 32 bits: a value beyond them saturates,
// which the generator then refuses as out of range.
int32_t QuadOutlineOffset(int32_t PadY, int32_t Width);

// 25 mil in internal units, exact in both unit systems.
inline constexpr int32_t PadClearance25Mil = 250000;

// Which family's pictures a form shows: "LCC" or "QUAD" before each picture's own part.
enum class TRingFamily { Lcc, Quad };

// The picture beside a shape box for its State; nullptr: any other shape keeps the picture.
const char* RingShapePicture(TRingFamily Family, uint8_t Shape);
// The naming picture for a direction (0 clockwise, otherwise counter-clockwise).
const char* RingDirectionPicture(TRingFamily Family, uint8_t Direction);
// A click on the naming picture: 0 becomes 1 and 1 becomes 0.
uint8_t ToggledRingDirection(uint8_t Direction);

// Everything FillParameters reads, as the controls hold it.
struct TRingFormValues {
    std::string Name;
    uint8_t NamingDirection = RingCounterClockwise;
    uint8_t PadOneShape = 0;
    uint8_t CommonPadsShape = 0;
    int32_t PadX = 0, PadY = 0;
    int32_t Rows = 0, Columns = 0;
    int Checked = -1;               // the checked button (TFirstPadButton), -1 when none is
    int32_t PitchX = 0, PitchY = 0;
    int32_t RowOffsetX = 0, RowOffsetY = 0;
    int32_t OutlineWidth = 0;
};

// Writes the record field by field as both forms do; only OutlineOffset differs between them.
// Fields the forms do not write are left as they are; with no button checked, Pin1Col and Pin1Row
// stay as they were.
void FillRingParameters(TRingFamily Family, const TRingFormValues& Values, TWizardParams& Params);
