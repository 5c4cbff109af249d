// The LCC generator and the quad generator that hands its pads and outline to it. Expected values
// are worked by hand from the layout rules: sides 1 top (left to right), 2 right (downwards),
// 3 bottom (right to left), 4 left (upwards); Y grows upwards; 10,000 units per mil.
#include "WizardTestSupport.h"

#include "LccDef.h"
#include "Quaddef.h"

namespace {

// Pads of the LCC and quad forms: surface mount, the first pad round, the others rectangular.
std::vector<PadKind> SurfaceKinds(int64_t X, int64_t Y)
{
    return {{1, X, Y, X, Y, X, Y, 0, eRectangular, eRectangular, eRectangular, 0},
            {1, X, Y, X, Y, X, Y, 0, eRounded, eRounded, eRounded, 0}};
}

TWizardParams LccRecord(const std::string& Name, int32_t X, int32_t Y)
{
    TWizardParams p = NewRecord(Name);
    p.PadTemplate = {1, X, Y, X, Y, X, Y, 0, eRectangular, eRectangular, eRectangular};
    p.Pin1Template = {1, X, Y, X, Y, X, Y, 0, eRounded, eRounded, eRounded};
    p.OutlineStyle = 1;
    return p;
}

class Lcc : public GeneratorTest {
protected:
    void Run(const TWizardParams& P)
    {
        RecordForm form(P);
        wizard.Form = &form;
        wizard.Execute();
        wizard.Form = nullptr;
    }
    TLCCWizard wizard;
};

TEST_F(Lcc, ImperialDefaults)
{
    // 25 x 100 mil pads, pitches 50 mil, row offsets 70 mil, 4 rows, 9 columns, outline 10 mil
    // with offset 45 mil; the first pad at the top-left corner, counter-clockwise: side 4 index 4.
    TWizardParams p = LccRecord("LCC26", 250000, 1000000);
    p.NamingDirection = 1;
    p.Pin1Col = 4;
    p.Pin1Row = 4;
    p.RowCount = 4;
    p.ColCount = 9;
    p.PitchX = p.PitchY = 500000;
    p.RowOffsetX = p.RowOffsetY = 700000;
    p.OutlineWidth = 100000;
    p.OutlineOffset = 450000;
    NewDocument(Tracewell::DocLibrary);
    Run(p);

    EXPECT_EQ(wizard.Params.OffsetX, 700000);
    EXPECT_EQ(wizard.Params.OffsetY, 700000);
    ExpectRequests(LibraryRequests("LCC26"));

    // Pad "1" is the top pad of the left column on the origin, "2" below it; the numbers run
    // counter-clockwise, so the top row reads 26 ... 18 from the left.
    std::vector<PadAt> pads;
    AddRow(pads, 9, 700000, 700000, 500000, 0, 0, 26, -1);     // top
    AddRow(pads, 4, 5400000, 0, 0, -500000, 90, 17, -1);       // right
    AddRow(pads, 9, 4700000, -2200000, -500000, 0, 0, 13, -1); // bottom
    AddRow(pads, 4, 0, -1500000, 0, 500000, 90, 4, -1);        // left
    SetKind(pads, "1", 1);
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    ExpectPads(d.components[0].pads, pads, SurfaceKinds(250000, 1000000));

    // The rectangle X -45 ... 585 mil, Y -265 ... 115 mil, its top-left corner chamfered by 45 mil,
    // and the gaps: top 45 ... 495 mil, right 25 ... -175, bottom 495 ... 45, left -175 ... 25.
    ExpectTracks(d.components[0].tracks,
                 {{-450000, 700000, 0, 1150000},
                  {0, 1150000, 450000, 1150000},
                  {4950000, 1150000, 5850000, 1150000},
                  {5850000, 1150000, 5850000, 250000},
                  {5850000, -1750000, 5850000, -2650000},
                  {5850000, -2650000, 4950000, -2650000},
                  {450000, -2650000, -450000, -2650000},
                  {-450000, -2650000, -450000, -1750000},
                  {-450000, 250000, -450000, 700000}},
                 100000);
    EXPECT_TRUE(d.components[0].arcs.empty());
}

TEST_F(Lcc, MetricDefaultsClockwiseOnAMovedOrigin)
{
    // The metric defaults: 0.6 x 2.5 mm pads, pitches 1.2 mm, row offsets 1.7 mm, outline 0.2 mm,
    // offset Trunc(984252 / 2 - 78740 / 2) = 452756; clockwise from the top-left corner: side 1,
    // index 1. The library's origin is (1000 mil, -500 mil).
    TWizardParams p = LccRecord("LCC26", 236220, 984252);
    p.NamingDirection = 0;
    p.Pin1Col = 1;
    p.Pin1Row = 1;
    p.RowCount = 4;
    p.ColCount = 9;
    p.PitchX = p.PitchY = 472441;
    p.RowOffsetX = p.RowOffsetY = 669291;
    p.OutlineWidth = 78740;
    p.OutlineOffset = 452756;
    NewDocument(Tracewell::DocLibrary, 10000000, -5000000, 0x777);
    Run(p);

    EXPECT_EQ(wizard.Params.OffsetX, 0);
    EXPECT_EQ(wizard.Params.OffsetY, 0);
    ExpectRequests(LibraryRequests("LCC26", 0x777));

    // The top row "1" ... "9" from the left, "10" the top pad of the right column.
    std::vector<PadAt> pads;
    AddRow(pads, 9, 10000000, -5000000, 472441, 0, 0, 1, 1);
    AddRow(pads, 4, 14448819, -5669291, 0, -472441, 90, 10, 1);
    AddRow(pads, 9, 13779528, -7755905, -472441, 0, 0, 14, 1);
    AddRow(pads, 4, 9330709, -7086614, 0, 472441, 90, 23, 1);
    SetKind(pads, "1", 1);
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    ExpectPads(d.components[0].pads, pads, SurfaceKinds(236220, 984252));

    ExpectTracks(d.components[0].tracks,
                 {{8877953, -5000000, 9330709, -4547244},
                  {9330709, -4547244, 9763780, -4547244},
                  {14015748, -4547244, 14901575, -4547244},
                  {14901575, -4547244, 14901575, -5433071},
                  {14901575, -7322834, 14901575, -8208661},
                  {14901575, -8208661, 14015748, -8208661},
                  {9763780, -8208661, 8877953, -8208661},
                  {8877953, -8208661, 8877953, -7322834},
                  {8877953, -5433071, 8877953, -5000000}},
                 78740);
}

TEST_F(Lcc, NoColumnsAnOddRowCountAndTheFirstPadInTheMiddleOfTheRightSide)
{
    // -2 columns count as none: only the right and left sides, 3 pads each. The right side's
    // middle pad (index Trunc((3 + 1) / 2) = 2) is pad 1, clockwise. No outline width: no outline.
    TWizardParams p = LccRecord("LCC6", 250000, 1000000);
    p.NamingDirection = 0;
    p.Pin1Col = 2;
    p.Pin1Row = 2;
    p.RowCount = 3;
    p.ColCount = -2;
    p.PitchX = p.PitchY = 500000;
    p.RowOffsetX = p.RowOffsetY = 700000;
    p.OutlineOffset = 450000;
    NewDocument(Tracewell::DocLibrary);
    Run(p);

    // OX = -(0 - 1) * 50 mil - 70 mil, OY = (2 - 1) * 50 mil + 70 mil.
    EXPECT_EQ(wizard.Params.OffsetX, -200000);
    EXPECT_EQ(wizard.Params.OffsetY, 1200000);
    ExpectRequests(LibraryRequests("LCC6"));
    std::vector<PadAt> pads = {
        {"6", 0, 500000, 90, 0},  {"1", 0, 0, 90, 1},        {"2", 0, -500000, 90, 0},
        {"3", -900000, -500000, 90, 0}, {"4", -900000, 0, 90, 0}, {"5", -900000, 500000, 90, 0},
    };
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    ExpectPads(d.components[0].pads, pads, SurfaceKinds(250000, 1000000));
    EXPECT_TRUE(d.components[0].tracks.empty());
    EXPECT_TRUE(d.components[0].arcs.empty());
}

TEST_F(Lcc, AFirstPadSideOutsideOneToFourMovesNothingAndMarksNoPad)
{
    // Only the right and left sides, 3 pads each. With no first pad on the package the offsets
    // stay as the form left them and every pad takes the ordinary template. The first pad's
    // clockwise position is 1 for side 0 (no sides before it) and 7 for side 5 (all six pads
    // before it), so clockwise each pad is named by its own position: right side 1 ... 3
    // downwards, left side 4 ... 6 upwards.
    for (int side : {0, 5, -1}) {
        SCOPED_TRACE("side " + std::to_string(side));
        TWizardParams p = LccRecord("LCCX", 250000, 1000000);
        p.NamingDirection = 0;
        p.Pin1Col = side;
        p.Pin1Row = 1;
        p.RowCount = 3;
        p.ColCount = -2;
        p.PitchX = p.PitchY = 500000;
        p.RowOffsetX = p.RowOffsetY = 700000;
        p.OffsetX = 100000;
        p.OffsetY = -300000;
        NewDocument(Tracewell::DocLibrary);
        Run(p);
        EXPECT_EQ(wizard.Params.OffsetX, 100000);
        EXPECT_EQ(wizard.Params.OffsetY, -300000);
        std::vector<PadAt> pads = {
            {"1", 300000, -1000000, 90, 0},  {"2", 300000, -1500000, 90, 0},  {"3", 300000, -2000000, 90, 0},
            {"4", -600000, -2000000, 90, 0}, {"5", -600000, -1500000, 90, 0}, {"6", -600000, -1000000, 90, 0},
        };
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        ExpectPads(d.components[0].pads, pads, SurfaceKinds(250000, 1000000));
    }
}

// Wherever the first pad is, the offsets put it on the board origin: 3 rows, 5 columns, pitches
// 50 and 60 mil, row offsets 70 and 80 mil, origin (123, -45) mil. The offsets worked by hand for
// side s, index j: 1: (-(j - 1) 50, 0); 2: (-(5 - 1) 50 - 70, (j - 1) 60 + 80); 3: (-(5 - j) 50,
// (3 - 1) 60 + 2 x 80); 4: (70, (3 - j) 60 + 80). Pad "1" is the one round pad, turned on the
// left and right sides.
TEST_F(Lcc, TheFirstPadLandsOnTheOriginOnEverySide)
{
    struct Case {
        int32_t side, index;
        int32_t offsetX, offsetY;  // mil
    };
    const Case cases[] = {
        {1, 3, -100, 0}, {2, 2, -270, 140}, {3, 4, -50, 280}, {3, 1, -200, 280}, {4, 2, 70, 140}, {4, 3, 70, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side) + " index " + std::to_string(c.index));
        Editor().Reset();
        Padwright().Reset();
        TWizardParams p = LccRecord("LCC16", 250000, 1000000);
        p.NamingDirection = 0;
        p.Pin1Col = c.side;
        p.Pin1Row = c.index;
        p.RowCount = 3;
        p.ColCount = 5;
        p.PitchX = 500000;
        p.PitchY = 600000;
        p.RowOffsetX = 700000;
        p.RowOffsetY = 800000;
        NewDocument(Tracewell::DocLibrary, 1230000, -450000);
        Run(p);
        EXPECT_EQ(wizard.Params.OffsetX, c.offsetX * 10000);
        EXPECT_EQ(wizard.Params.OffsetY, c.offsetY * 10000);
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        int round = 0;
        for (const DumpObject& pad : d.components[0].pads) {
            if (pad.Int("topShape") != eRounded)
                continue;
            ++round;
            EXPECT_EQ(pad.Str("name"), "1");
            EXPECT_EQ(pad.Int("x"), 1230000);
            EXPECT_EQ(pad.Int("y"), -450000);
            EXPECT_EQ(pad.Real("rotation"), c.side % 2 != 0 ? 0.0 : 90.0);
        }
        EXPECT_EQ(round, 1);
        EXPECT_EQ(d.components[0].pads.size(), 16u);
    }
}

TEST(LccNames, NegativeCountsCountAsNone)
{
    TLCCWizard w;
    w.Params.ColCount = -3;
    w.Params.RowCount = 3;  // 2 * (-3 + 3) would be 0 pads to divide by
    w.Params.Pin1Col = 2;
    w.Params.Pin1Row = 1;
    w.Params.NamingDirection = 1;
    // Six pads: side 2 holds positions 1 ... 3, side 4 positions 4 ... 6; counter-clockwise.
    EXPECT_EQ(w.PadName(2, 1), "1");
    EXPECT_EQ(w.PadName(4, 3), "2");
    EXPECT_EQ(w.PadName(2, 2), "6");
    w.Params.RowCount = -1;
    EXPECT_EQ(w.PadName(2, 1), "") << "no pads, nothing to name";
}

// ---- Quad ------------------------------------------------------------------------------------------

class Quad : public GeneratorTest {
protected:
    void Run(const TWizardParams& P)
    {
        RecordForm form(P);
        TLCCWizard inner;
        wizard.Form = &form;
        wizard.Inner = &inner;
        wizard.Execute();
        innerOffsetX = inner.Params.OffsetX;
        innerOffsetY = inner.Params.OffsetY;
        wizard.Form = nullptr;
        wizard.Inner = nullptr;
    }
    TQuadWizard wizard;
    int32_t innerOffsetX = 0, innerOffsetY = 0;
};

struct QuadCase {
    const char* label;
    int32_t padX, padY, width, pitch, rowOffset, outlineOffset;
    // The four sides as rows: first pad and step; then the five outline corners.
    int64_t topX0, topY, rightX, rightY0, bottomX0, bottomY, leftX, leftY0;
    std::vector<TrackAt> tracks;
};

TEST_F(Quad, DefaultsInBothUnitSystems)
{
    // 10 x 10 pads, row offsets 150 mil, first pad top left counter-clockwise (side 4, index 10);
    // the outline offset -(TopY / 2 - width / 2) - 25 mil puts the rectangle inside the pad ring,
    // with a chamfer and no gaps.
    const QuadCase cases[] = {
        {"imperial", 250000, 1000000, 100000, 500000, 1500000, -700000,
         1500000, 1500000, 7500000, 0, 6000000, -6000000, 0, -4500000,
         {{700000, 100000, 1400000, 800000},
          {1400000, 800000, 6800000, 800000},
          {6800000, 800000, 6800000, -5300000},
          {6800000, -5300000, 700000, -5300000},
          {700000, -5300000, 700000, 100000}}},
        // -Trunc(984252 / 2 - 78740 / 2) - 250000 = -702756: the 25 mil stays exact in mm.
        {"metric", 236220, 984252, 78740, 472441, 1496063, -702756,
         1496063, 1496063, 7244095, 0, 5748032, -5748032, 0, -4251969,
         {{702756, 90551, 1405512, 793307},
          {1405512, 793307, 6541339, 793307},
          {6541339, 793307, 6541339, -5045276},
          {6541339, -5045276, 702756, -5045276},
          {702756, -5045276, 702756, 90551}}},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.label);
        Editor().Reset();
        Padwright().Reset();
        TWizardParams p = LccRecord("Quad40", c.padX, c.padY);
        p.NamingDirection = 1;
        p.Pin1Col = 4;
        p.Pin1Row = 10;
        p.RowCount = p.ColCount = 10;
        p.PitchX = p.PitchY = c.pitch;
        p.RowOffsetX = p.RowOffsetY = c.rowOffset;
        p.OutlineWidth = c.width;
        p.OutlineOffset = c.outlineOffset;
        NewDocument(Tracewell::DocLibrary);
        Run(p);

        // The inner generator computed the offsets in its copy; the quad's record keeps its own.
        EXPECT_EQ(innerOffsetX, c.rowOffset);
        EXPECT_EQ(innerOffsetY, c.rowOffset);
        EXPECT_EQ(wizard.Params.OffsetX, 0);
        ExpectRequests(LibraryRequests("Quad40"));

        std::vector<PadAt> pads;
        AddRow(pads, 10, c.topX0, c.topY, c.pitch, 0, 0, 40, -1);
        AddRow(pads, 10, c.rightX, c.rightY0, 0, -c.pitch, 90, 30, -1);
        AddRow(pads, 10, c.bottomX0, c.bottomY, -c.pitch, 0, 0, 20, -1);
        AddRow(pads, 10, c.leftX, c.leftY0, 0, c.pitch, 90, 10, -1);
        SetKind(pads, "1", 1);
        EXPECT_EQ(pads.back().x, 0);
        EXPECT_EQ(pads.back().y, 0) << "pad 1 on the origin";
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        ExpectPads(d.components[0].pads, pads, SurfaceKinds(c.padX, c.padY));
        ExpectTracks(d.components[0].tracks, c.tracks, c.width);
    }
}

}  // namespace
