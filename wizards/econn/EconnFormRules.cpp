/*
 * Holds the edge-connector form's rules without touching any control. The direction toggle swaps
 * codes 2 and 3, and each direction has its own arrow and connector pictures. The fill sets the
 * name, the direction, a rounded and a rectangular template of one size, the finger count, the
 * pin-1 row and the pitch.
 */
#include "EconnFormRules.h"

uint8_t ToggledEconnDirection(uint8_t Direction)
{
    if (Direction == EconnLeftToRight)
        return EconnRightToLeft;
    if (Direction == EconnRightToLeft)
        return EconnLeftToRight;
    return Direction;
}

const char* EconnArrowPicture(uint8_t Direction)
{
    // Any code other than 3, including unknown ones, gets the left-to-right pictures.
    return Direction == EconnRightToLeft ? "RIGHTLEFT" : "LEFTRIGHT";
}

const char* EconnConnectorPicture(uint8_t Direction)
{
    return Direction == EconnRightToLeft ? "EDGECONNECTORRL" : "EDGECONNECTORLR";
}

void FillEconnParameters(const TEconnFormValues& V, TWizardParams& P)
{
    SetParamsName(P, V.Name);
    P.NamingDirection = V.NamingDirection;
    auto templ = [&](TPadTemplate& T, uint8_t Shape) {
        T.TopShape = T.MidShape = T.BottomShape = Shape;
        T.TopX = T.MidX = T.BottomX = V.PadX;
        T.TopY = T.MidY = T.BottomY = V.PadY;
        T.HoleSize = 0;
    };
    templ(P.PadTemplate, eRounded);
    templ(P.Pin1Template, eRectangular);
    P.ColCount = V.Fingers;
    P.Pin1Col = 1;
    // Pin1Row is the finger numbered 1: row 1 left to right, or the last finger right to left (25
    // fingers gives 25). Any other code leaves Pin1Row as it was.
    if (V.NamingDirection == EconnLeftToRight)
        P.Pin1Row = 1;
    else if (V.NamingDirection == EconnRightToLeft)
        P.Pin1Row = V.Fingers;
    P.PitchX = V.Pitch;
}
