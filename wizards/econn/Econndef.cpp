/*
 * Builds edge-connector fingers from the parameter record. ReadParameters lets the form fill the
 * record. CreatePads first stores the row's starting x in OffsetX, then places every finger twice,
 * once on the top-layer row and once on the bottom-layer row. MeasureFootprint spans from the
 * first to the last finger centre on y 0. The naming direction, 2 or 3, decides both the finger
 * numbers and which fingers take the pin-1 template.
 */
#include "Econndef.h"

#include "Pcbclass.h"

namespace {

// The same codes as EconnLeftToRight and EconnRightToLeft in EconnFormRules.h.
constexpr uint8_t LeftToRight = 2;
constexpr uint8_t RightToLeft = 3;

}  // namespace

void TEdgeConnectorWizard::ReadParameters()
{
    // Without a form the record is used as it already stands.
    if (Form)
        Form->FillParameters(&Params);
}

int64_t TEdgeConnectorWizard::FingerCount() const
{
    return Params.ColCount > 0 ? Params.ColCount : 0;
}

int64_t TEdgeConnectorWizard::FirstPadOffset() const
{
    switch (Params.NamingDirection) {
    case LeftToRight:
        return 0;
    case RightToLeft:
        // Shifts the row left so the last finger sits on the origin. Pitch 100 and 25 fingers give
        // 100 × (1 − 25) = −2400, and finger 25 lands at −2400 + 24 × 100 = 0.
        return static_cast<int64_t>(Params.PitchX) * (1 - static_cast<int64_t>(Params.ColCount));
    default:
        // Other codes keep whatever OffsetX the record already holds.
        return Params.OffsetX;
    }
}

void TEdgeConnectorWizard::ComputeFirstPadOffset()
{
    Params.OffsetX = ToCoord(FirstPadOffset());
}

bool TEdgeConnectorWizard::IsMarkedPad(int32_t Index) const
{
    const int64_t k = Index, first = Params.Pin1Row;
    switch (Params.NamingDirection) {
    case LeftToRight:
        // Left to right, finger 1 and every index divisible by 10 (10, 20, ...) are marked.
        return k == first || k % 10 == 0;
    case RightToLeft:
        // Right to left, first − k + 1 is the finger's printed number. With 25 fingers, index 16
        // is number 10 and is marked.
        return k == first || (first - k + 1) % 10 == 0;
    default:
        return false;
    }
}

std::string TEdgeConnectorWizard::FingerName(int32_t Row, int32_t Index) const
{
    // Row 1 gives 'A' and row 2 gives 'B' (character code 64 + row).
    const std::string letter(1, static_cast<char>(64 + Row));
    switch (Params.NamingDirection) {
    case LeftToRight:
        return (letter + std::to_string(Index)).substr(0, 20);
    case RightToLeft:
        // The numbers count down: with 25 fingers, index 1 is "A25" and index 25 is "A1". The name
        // is cut to 20 characters.
        return (letter + std::to_string(static_cast<int64_t>(Params.ColCount) - Index + 1)).substr(0, 20);
    default:
        return std::string();
    }
}

void TEdgeConnectorWizard::CreatePads()
{
    TPcbPad pad(0);
    // OffsetX must be stored before the loop, because every x below is read from it.
    ComputeFirstPadOffset();
    const int64_t n = FingerCount();
    for (int32_t row = 1; row <= 2; ++row) {
        for (int64_t k = 1; k <= n; ++k) {
            const int32_t index = static_cast<int32_t>(k);
            // Marked fingers take the pin-1 template, which the form makes rectangular.
            const TPadTemplate& source = IsMarkedPad(index) ? Params.Pin1Template : Params.PadTemplate;
            // The template's top values on every layer, no hole, the layer of the row: this family
            // sets layers and sizes itself.
            TPadTemplate finger{};
            finger.Layer = row == 1 ? TopLayer : BottomLayer;
            finger.TopX = finger.MidX = finger.BottomX = source.TopX;
            finger.TopY = finger.MidY = finger.BottomY = source.TopY;
            finger.HoleSize = 0;
            finger.TopShape = finger.MidShape = finger.BottomShape = source.TopShape;
            // Both rows use the same x, so the top and bottom fingers line up; y is always 0.
            const int64_t x = Params.OffsetX + (k - 1) * static_cast<int64_t>(Params.PitchX);
            // The rotation is not set.
            PlacePad(pad, finger, x, 0, nullptr, FingerName(row, index));
        }
    }
}

void TEdgeConnectorWizard::CreateOutline()
{
    // No outline: the form leaves OutlineWidth at 0.
}

void TEdgeConnectorWizard::MeasureFootprint(TFootprintExtent& Extent)
{
    const int64_t offset = FirstPadOffset();
    ToCoord(offset);  // stored in the record
    const int64_t n = FingerCount();
    // With no fingers the extent is left unchanged.
    if (n > 0) {
        Extent.Include(offset, 0);
        Extent.Include(offset + (n - 1) * static_cast<int64_t>(Params.PitchX), 0);
    }
}
