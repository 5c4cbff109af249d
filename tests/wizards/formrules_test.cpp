// What the LCC, quad, DIP, SO and edge-connector forms compute from their controls, without
// windows. Expected values are worked by hand: 10,000 internal units per mil; the first-pad sides
// are 1 top, 2 right, 3 bottom, 4 left, indexes running clockwise along each side.
#include "gtest/gtest.h"

#include "DipFormRules.h"
#include "EconnFormRules.h"
#include "LccFormRules.h"

#include <cstring>
#include <limits>

namespace {

constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

// A record whose every byte is 0xAB, so that a field written by mistake shows.
TWizardParams Filled()
{
    TWizardParams p;
    std::memset(&p, 0xAB, sizeof p);
    return p;
}

int32_t I32At(const TWizardParams& P, size_t Offset)
{
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&P) + Offset, 4);
    return v;
}

uint8_t ByteAt(const TWizardParams& P, size_t Offset)
{
    return reinterpret_cast<const uint8_t*>(&P)[Offset];
}

constexpr int32_t Untouched = static_cast<int32_t>(0xABABABABu);

using B = TFirstPadButton;

TEST(RingFormFirstPad, EachButtonInBothDirections)
{
    struct Case {
        B Button;
        TFirstPad Clockwise, CounterClockwise;
    };
    // 4 rows (left and right sides), 9 columns (top and bottom).
    const Case cases[] = {
        {B::TopLeft, {1, 1}, {4, 4}},  {B::TopMid, {1, 5}, {1, 5}},   {B::TopRight, {2, 1}, {1, 9}},
        {B::RightMid, {2, 2}, {2, 2}}, {B::BotRight, {3, 1}, {2, 4}}, {B::BotMid, {3, 5}, {3, 5}},
        {B::BotLeft, {4, 1}, {3, 9}},  {B::LeftMid, {4, 2}, {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Button));
        const TFirstPad cw = FirstPadOf(c.Button, RingClockwise, 4, 9);
        const TFirstPad ccw = FirstPadOf(c.Button, RingCounterClockwise, 4, 9);
        EXPECT_EQ(cw.Side, c.Clockwise.Side);
        EXPECT_EQ(cw.Index, c.Clockwise.Index);
        EXPECT_EQ(ccw.Side, c.CounterClockwise.Side);
        EXPECT_EQ(ccw.Index, c.CounterClockwise.Index);
    }
}

TEST(RingFormFirstPad, MiddleOfAnEvenSideAndOfTheLargestCount)
{
    // Ten columns: Trunc(11 / 2) = 5 on the top and the bottom; 6 rows: Trunc(7 / 2) = 3.
    EXPECT_EQ(FirstPadOf(B::TopMid, RingClockwise, 6, 10).Index, 5);
    EXPECT_EQ(FirstPadOf(B::BotMid, RingCounterClockwise, 6, 10).Index, 5);
    EXPECT_EQ(FirstPadOf(B::LeftMid, RingClockwise, 6, 10).Index, 3);
    EXPECT_EQ(FirstPadOf(B::RightMid, RingClockwise, 6, 10).Index, 3);
    // The count + 1 does not wrap at the top of the range; negative counts truncate toward zero.
    EXPECT_EQ(FirstPadOf(B::TopMid, RingClockwise, 1, Max32).Index, 1073741824);
    EXPECT_EQ(FirstPadOf(B::LeftMid, RingClockwise, -4, 1).Index, -1);
}

TEST(RingFormName, TwoRowsAndTwoColumnsOfPads)
{
    EXPECT_EQ(RingComponentName("LCC", 4, 9), "LCC26");
    EXPECT_EQ(RingComponentName("Quad", 10, 10), "Quad40");
    EXPECT_EQ(RingComponentName("LCC", 0, 0), "LCC0");
    EXPECT_EQ(RingComponentName("LCC", -5, 2), "LCC-6");
    // 4 x 2,147,483,647 does not fit 32 bits: the name carries the true count.
    EXPECT_EQ(RingComponentName("LCC", Max32, Max32), "LCC8589934588");
    EXPECT_EQ(RingComponentName("Quad", Min32, Min32), "Quad-8589934592");
}

TEST(RingFormOutline, OffsetsOfTheLccAndTheQuad)
{
    // Pads 100 mil long, outline 10 mil: 50 - 5 = 45 mil on the ends; inside the ring 45 + 25.
    EXPECT_EQ(LccOutlineOffset(1000000, 100000), 450000);
    EXPECT_EQ(QuadOutlineOffset(1000000, 100000), -700000);
    // 1.7 mm pads, 0.2 mm outline: 334,645.5 - 39,370 = 295,275.5, cut to 295,275.
    EXPECT_EQ(LccOutlineOffset(669291, 78740), 295275);
    EXPECT_EQ(QuadOutlineOffset(669291, 78740), -295275 - 250000);
    // Truncated toward zero when negative.
    EXPECT_EQ(LccOutlineOffset(0, 100001), -50000);
    EXPECT_EQ(QuadOutlineOffset(0, 100001), 50000 - 250000);
    // At the ends of the range: exact where it fits, saturated where it does not.
    EXPECT_EQ(QuadOutlineOffset(Min32, Max32), 2147483647 - 250000);
    EXPECT_EQ(QuadOutlineOffset(Max32, Min32), Min32);
    EXPECT_EQ(LccOutlineOffset(Max32, Min32), Max32);
}

TEST(RingFormPictures, ShapesAndDirections)
{
    EXPECT_STREQ(RingShapePicture(TRingFamily::Lcc, eRounded), "LCCRND");
    EXPECT_STREQ(RingShapePicture(TRingFamily::Lcc, eRectangular), "LCCREC");
    EXPECT_STREQ(RingShapePicture(TRingFamily::Quad, eRounded), "QUADRND");
    EXPECT_STREQ(RingShapePicture(TRingFamily::Quad, eRectangular), "QUADREC");
    EXPECT_EQ(RingShapePicture(TRingFamily::Lcc, eOctagonal), nullptr);
    EXPECT_STREQ(RingDirectionPicture(TRingFamily::Lcc, 0), "LCCCLOCKWISE");
    EXPECT_STREQ(RingDirectionPicture(TRingFamily::Lcc, 1), "LCCCOUNTERCLOCKWISE");
    EXPECT_STREQ(RingDirectionPicture(TRingFamily::Quad, 0), "QUADCLOCKWISE");
    EXPECT_STREQ(RingDirectionPicture(TRingFamily::Quad, 1), "QUADCOUNTERCLOCKWISE");
    EXPECT_EQ(ToggledRingDirection(1), 0);
    EXPECT_EQ(ToggledRingDirection(ToggledRingDirection(1)), 1);
}

// The LCC form's imperial defaults after the name page was shown.
TRingFormValues LccDefaults()
{
    TRingFormValues v;
    v.Name = "LCC26";
    v.NamingDirection = RingCounterClockwise;
    v.PadOneShape = eRounded;
    v.CommonPadsShape = eRectangular;
    v.PadX = 250000;
    v.PadY = 1000000;
    v.Rows = 4;
    v.Columns = 9;
    v.Checked = static_cast<int>(B::TopLeft);
    v.PitchX = v.PitchY = 500000;
    v.RowOffsetX = v.RowOffsetY = 700000;
    v.OutlineWidth = 100000;
    return v;
}

TEST(RingFormRecord, LccDefaultsAtTheirOffsets)
{
    TWizardParams p = Filled();
    FillRingParameters(TRingFamily::Lcc, LccDefaults(), p);
    EXPECT_EQ(ByteAt(p, 0), 5);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&p) + 1, "LCC26", 5), 0);
    EXPECT_EQ(I32At(p, 256), Untouched);   // OffsetX: the generator's
    EXPECT_EQ(I32At(p, 260), Untouched);   // OffsetY
    EXPECT_EQ(ByteAt(p, 264), 0xAB);       // Technology, NamingStyle: not written
    EXPECT_EQ(ByteAt(p, 265), 0xAB);
    EXPECT_EQ(ByteAt(p, 266), 1);          // counter-clockwise
    // Every other pad: top layer, 25 x 100 mil on all three layers, no hole, rectangular.
    const int32_t sizes[] = {250000, 1000000, 250000, 1000000, 250000, 1000000, 0};
    for (size_t base : {size_t(267), size_t(299)}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(ByteAt(p, base), 1);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(I32At(p, base + 1 + 4 * i), sizes[i]);
        const uint8_t shape = base == 267 ? eRectangular : eRounded;
        EXPECT_EQ(ByteAt(p, base + 29), shape);
        EXPECT_EQ(ByteAt(p, base + 30), shape);
        EXPECT_EQ(ByteAt(p, base + 31), shape);
    }
    EXPECT_EQ(I32At(p, 331), 4);           // first pad: the top pad of the left side
    EXPECT_EQ(I32At(p, 335), 4);
    EXPECT_EQ(I32At(p, 339), 4);
    EXPECT_EQ(I32At(p, 343), 9);
    EXPECT_EQ(I32At(p, 347), 500000);
    EXPECT_EQ(I32At(p, 351), 500000);
    EXPECT_EQ(ByteAt(p, 355), 0xAB);       // the pad matrix is not the ring's
    EXPECT_EQ(I32At(p, 2855), 700000);
    EXPECT_EQ(I32At(p, 2859), 700000);
    EXPECT_EQ(ByteAt(p, 2863), 0xAB);      // Polarised
    EXPECT_EQ(ByteAt(p, 2864), 1);
    EXPECT_EQ(I32At(p, 2865), 100000);
    EXPECT_EQ(I32At(p, 2869), 450000);
}

TEST(RingFormRecord, QuadDiffersOnlyInTheOutlineOffset)
{
    TRingFormValues v = LccDefaults();
    v.Name = "Quad40";
    v.Rows = v.Columns = 10;
    v.RowOffsetX = v.RowOffsetY = 1500000;
    TWizardParams lcc = Filled(), quad = Filled();
    FillRingParameters(TRingFamily::Lcc, v, lcc);
    FillRingParameters(TRingFamily::Quad, v, quad);
    EXPECT_EQ(quad.OutlineOffset, -700000);
    EXPECT_EQ(quad.Pin1Col, 4);
    EXPECT_EQ(quad.Pin1Row, 10);
    lcc.OutlineOffset = quad.OutlineOffset;
    EXPECT_EQ(std::memcmp(&lcc, &quad, sizeof lcc), 0);
}

TEST(RingFormRecord, FirstPadFollowsTheDirectionAndStaysWithoutAButton)
{
    TRingFormValues v = LccDefaults();
    v.NamingDirection = RingClockwise;
    v.Checked = static_cast<int>(B::BotLeft);
    TWizardParams p = Filled();
    FillRingParameters(TRingFamily::Lcc, v, p);
    EXPECT_EQ(p.NamingDirection, 0);
    EXPECT_EQ(p.Pin1Col, 4);
    EXPECT_EQ(p.Pin1Row, 1);

    v.Checked = -1;
    p = Filled();
    p.Pin1Col = 3;
    p.Pin1Row = 7;
    FillRingParameters(TRingFamily::Lcc, v, p);
    EXPECT_EQ(p.Pin1Col, 3);
    EXPECT_EQ(p.Pin1Row, 7);
}

TEST(RingFormRecord, LongNameIsCutTo255Characters)
{
    TRingFormValues v = LccDefaults();
    v.Name = std::string(300, 'n');
    TWizardParams p = Filled();
    FillRingParameters(TRingFamily::Lcc, v, p);
    EXPECT_EQ(ByteAt(p, 0), 255);
    EXPECT_EQ(GetParamsName(p), std::string(255, 'n'));
}

TEST(ColumnForm, PadCountsLabelsAndNames)
{
    EXPECT_EQ(DipPinCount(10), 10);
    EXPECT_EQ(DipPinCount(0), 0);
    EXPECT_EQ(DipPinCount(-4), 0);
    EXPECT_EQ(PadsPerColumnText(10), "5");
    EXPECT_EQ(PadsPerColumnText(11), "5");
    EXPECT_EQ(PadsPerColumnText(-3), "-1");    // the SO labels follow negative values
    EXPECT_EQ(PadsPerColumnText(-4), "-2");
    EXPECT_EQ(ColumnComponentName("DIP", 11), "DIP11");
    EXPECT_EQ(ColumnComponentName("SOP", 10), "SOP10");
}

TEST(ColumnForm, OutlineOffset)
{
    // 25 mil + 10 mil + half of 100 mil = 85 mil.
    EXPECT_EQ(ColumnOutlineOffset(1000000, 100000), 850000);
    EXPECT_EQ(ColumnOutlineOffset(3, 0), 250001);
    EXPECT_EQ(ColumnOutlineOffset(-3, 0), 249999);
    EXPECT_EQ(ColumnOutlineOffset(Max32, Max32), Max32);
}

TEST(ColumnForm, DipDefaultsAtTheirOffsets)
{
    TDipFormValues v;
    v.Name = "DIP11";
    v.OuterX = 1000000;
    v.OuterY = 500000;
    v.InnerX = 800000;       // a different middle layer
    v.InnerY = 400000;
    v.Hole = 250000;
    v.Pins = 11;
    v.PitchX = 6000000;
    v.PitchY = 1000000;
    v.OutlineWidth = 100000;
    TWizardParams p = Filled();
    FillDipParameters(v, p);
    EXPECT_EQ(GetParamsName(p), "DIP11");
    EXPECT_EQ(ByteAt(p, 266), 0xAB);       // NamingDirection: not the DIP's
    const int32_t sizes[] = {1000000, 500000, 800000, 400000, 1000000, 500000, 250000};
    for (size_t base : {size_t(267), size_t(299)}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(ByteAt(p, base), 74);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(I32At(p, base + 1 + 4 * i), sizes[i]);
        const uint8_t shape = base == 267 ? eRounded : eRectangular;
        EXPECT_EQ(ByteAt(p, base + 29), shape);
        EXPECT_EQ(ByteAt(p, base + 30), shape);
        EXPECT_EQ(ByteAt(p, base + 31), shape);
    }
    EXPECT_EQ(I32At(p, 331), 1);
    EXPECT_EQ(I32At(p, 335), 1);
    EXPECT_EQ(I32At(p, 339), 5);           // 11 pads: 5 per column
    EXPECT_EQ(I32At(p, 343), 2);
    EXPECT_EQ(I32At(p, 347), 6000000);
    EXPECT_EQ(I32At(p, 351), 1000000);
    EXPECT_EQ(I32At(p, 2855), Untouched);  // RowOffsetX
    EXPECT_EQ(ByteAt(p, 2864), 2);
    EXPECT_EQ(I32At(p, 2865), 100000);
    EXPECT_EQ(I32At(p, 2869), 850000);
}

TEST(ColumnForm, SoPadsOnTheTopLayerWithoutHole)
{
    TSoFormValues v;
    v.Name = "SOP10";
    v.PadX = 1000000;
    v.PadY = 500000;
    v.Pins = 10;
    v.PitchX = 6000000;
    v.PitchY = 1000000;
    v.OutlineWidth = 100000;
    TWizardParams p = Filled();
    FillSoParameters(v, p);
    const int32_t sizes[] = {1000000, 500000, 1000000, 500000, 1000000, 500000, 0};
    for (size_t base : {size_t(267), size_t(299)}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(ByteAt(p, base), 1);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(I32At(p, base + 1 + 4 * i), sizes[i]);
        EXPECT_EQ(ByteAt(p, base + 29), base == 267 ? eRounded : eRectangular);
    }
    EXPECT_EQ(p.RowCount, 5);
    EXPECT_EQ(p.ColCount, 2);
    EXPECT_EQ(p.OutlineStyle, 2);
    EXPECT_EQ(p.OutlineOffset, 850000);

    // 0 pads: none per column; a negative count gives a negative one, which makes no pads.
    v.Pins = 0;
    FillSoParameters(v, p);
    EXPECT_EQ(p.RowCount, 0);
    v.Pins = -7;
    FillSoParameters(v, p);
    EXPECT_EQ(p.RowCount, -3);
}

TEST(EconnForm, DirectionsAndPictures)
{
    EXPECT_EQ(ToggledEconnDirection(2), 3);
    EXPECT_EQ(ToggledEconnDirection(3), 2);
    EXPECT_STREQ(EconnArrowPicture(2), "LEFTRIGHT");
    EXPECT_STREQ(EconnArrowPicture(3), "RIGHTLEFT");
    EXPECT_STREQ(EconnConnectorPicture(2), "EDGECONNECTORLR");
    EXPECT_STREQ(EconnConnectorPicture(3), "EDGECONNECTORRL");
}

TEST(EconnForm, RecordForBothDirections)
{
    TEconnFormValues v;
    v.Name = "Edge Connector";
    v.PadX = 500000;
    v.PadY = 2000000;
    v.Fingers = 25;
    v.Pitch = 1000000;
    for (uint8_t direction : {uint8_t(2), uint8_t(3)}) {
        SCOPED_TRACE(direction);
        v.NamingDirection = direction;
        TWizardParams p = Filled();
        FillEconnParameters(v, p);
        EXPECT_EQ(GetParamsName(p), "Edge Connector");
        EXPECT_EQ(p.NamingDirection, direction);
        EXPECT_EQ(p.PadTemplate.Layer, 0xAB);     // the generator sets the layers
        EXPECT_EQ(p.Pin1Template.Layer, 0xAB);
        EXPECT_EQ(p.PadTemplate.TopX, 500000);
        EXPECT_EQ(p.PadTemplate.MidY, 2000000);
        EXPECT_EQ(p.Pin1Template.BottomX, 500000);
        EXPECT_EQ(p.PadTemplate.HoleSize, 0);
        EXPECT_EQ(p.PadTemplate.TopShape, eRounded);
        EXPECT_EQ(p.Pin1Template.BottomShape, eRectangular);
        EXPECT_EQ(p.ColCount, 25);
        EXPECT_EQ(p.Pin1Col, 1);
        EXPECT_EQ(p.Pin1Row, direction == 2 ? 1 : 25);
        EXPECT_EQ(p.PitchX, 1000000);
        EXPECT_EQ(p.OutlineWidth, Untouched);     // stays as RunWizard zeroed it: no outline
        EXPECT_EQ(p.RowCount, Untouched);
    }
}

} // namespace
