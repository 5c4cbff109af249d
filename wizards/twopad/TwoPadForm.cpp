/*
 * Writes the two-pad parameter record for the forms: a pad template for the chosen technology,
 * then the pad pair common to all of them. It also maps the capacitor's mount and geometry choices
 * to an outline style. The technology write must come before WritePadPair, which copies the
 * finished template to pin 1.
 */
#include "TwoPadForm.h"

#include <cstring>

#include "RT_PCB.h"

namespace {

void WriteTemplate(TWizardParams& Params, uint8_t Layer, uint8_t Shape, int32_t TopX, int32_t TopY, int32_t MidX,
                   int32_t MidY, int32_t BottomX, int32_t BottomY, int32_t Hole)
{
    TPadTemplate& t = Params.PadTemplate;
    t.Layer = Layer;
    // One shape on all three layers; only the sizes differ between them.
    t.TopShape = t.MidShape = t.BottomShape = Shape;
    t.TopX = TopX;
    t.TopY = TopY;
    t.MidX = MidX;
    t.MidY = MidY;
    t.BottomX = BottomX;
    t.BottomY = BottomY;
    t.HoleSize = Hole;
}

}  // namespace

void WriteThroughHolePads(TWizardParams& Params, int32_t Outer1, int32_t Inner, int32_t Outer2, int32_t Hole,
                          int32_t Clearance)
{
    Params.Technology = 0;
    WriteTemplate(Params, 74, eRounded, Outer1, Outer1, Inner, Inner, Outer2, Outer2, Hole);
    Params.OutlineOffset = Clearance;
}

void WriteSurfaceMountPads(TWizardParams& Params, int32_t X, int32_t Y, int32_t Clearance)
{
    Params.Technology = 1;
    WriteTemplate(Params, 1, eRectangular, X, Y, X, Y, X, Y, 0);
    // Negated in two's complement: the lowest coordinate stays itself rather than overflowing.
    Params.OutlineOffset = static_cast<int32_t>(0u - static_cast<uint32_t>(Clearance));
}

void WritePadPair(TWizardParams& Params, int32_t Spacing, int32_t Width, const std::string& Name)
{
    // Copied byte for byte, so every PadTemplate field, whether set or not, reaches Pin1Template.
    std::memcpy(&Params.Pin1Template, &Params.PadTemplate, sizeof(TPadTemplate));
    Params.PitchX = Spacing;
    Params.PitchY = Spacing;
    Params.RowCount = 1;
    Params.ColCount = 2;
    Params.Pin1Col = 1;
    Params.Pin1Row = 1;
    Params.OutlineWidth = Width;
    SetParamsName(Params, Name);
}

uint8_t CapacitorOutlineStyle(int MountIndex, int GeometryIndex, uint8_t Current)
{
    if (MountIndex == 0)
        return 3;
    switch (GeometryIndex) {
    case 0:
        return 4;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        // A geometry index outside 0 to 2, such as 3 or -1, returns Current unchanged.
        return Current;
    }
}
