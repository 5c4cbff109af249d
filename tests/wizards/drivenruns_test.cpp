// The five family libraries driven through their real controls: RunWizard of each built DLL
// beside the recording double and the stand-in editor, a robot typing values key by key into the
// library's edits and spin edits, choosing a first pad and a naming direction, stepping with Next
// and pressing Finish. The editor's dump is compared with tables worked by hand from the families'
// layout rules (10,000 units per mil; typed millimetres are Round(mm x 10,000 / 0.0254); the metric
// defaults are cut to tenths of a millimetre: 10 mil 78,740, 25 mil 236,220, 50 mil 472,441,
// 70 mil 669,291, 100 mil 984,252, 150 mil 1,496,063, 600 mil 5,984,252).
#include "WizardTestSupport.h"

#include "CompForm.h"
#include "FamilyRobot.h"

using robot::Step;

namespace {

constexpr uint32_t Metric = 0;
constexpr uint32_t Imperial = 1;

class DrivenRuns : public GeneratorTest {
protected:
    void TearDown() override
    {
        if (module_)
            FreeLibrary(module_);
        GeneratorTest::TearDown();
    }
    // Loads the library, drives its form with the steps and answers RunWizard's result.
    int32_t Run(const char* Dll, uint32_t Units, std::vector<Step> Steps)
    {
        if (!module_)
            module_ = LoadLibraryA(Dll);
        EXPECT_NE(module_, nullptr) << Dll;
        if (!module_)
            return -1;
        auto run = reinterpret_cast<TRunWizardProc>(GetProcAddress(module_, "RunWizard"));
        bool completed = false;
        const int32_t result = robot::Drive([&] { return run(10, 10, 510, 450, Units); }, std::move(Steps), &completed);
        EXPECT_TRUE(completed) << "every step of the robot ran";
        return result;
    }
    const DumpComponent& OnlyComponent()
    {
        dump_ = ReadDump();
        EXPECT_EQ(dump_.components.size(), 1u);
        if (dump_.components.empty())
            dump_.components.emplace_back();
        return dump_.components[0];
    }
    static std::vector<Step> Join(std::initializer_list<std::vector<Step>> Parts)
    {
        std::vector<Step> all;
        for (const auto& p : Parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    HMODULE module_ = nullptr;
    Dump dump_;
};

// ---- DIP ------------------------------------------------------------------------------------------

// Metric: outer X typed 2 (mm by the edit's units) = 787,402, middle X typed 1.5 = 590,551, the
// pitch along a column typed 2.54 = 1,000,000, 6 pads typed. The other values are the metric
// defaults: Y 472,441 on every layer, hole 236,220, columns 5,984,252 apart, outline 78,740.
TEST_F(DrivenRuns, DipMetricWithADifferentMiddleLayerSize)
{
    NewDocument(Tracewell::DocLibrary);
    std::string name;
    const int32_t result =
        Run("fpw_dip.dll", Metric,
            Join({{robot::TypeInto("ExternalSizeXEditCoord1", "2"), robot::TypeInto("InternalSizeXEditCoord", "1.5")},
                  robot::Next(1),
                  {robot::TypeInto("PadSpacingYEditCoord", "2.54")},
                  robot::Next(2),
                  {robot::TypeInto("NumberOfPinsSpinEdit", "6")},
                  robot::Next(1),
                  {robot::Read("ComponentNameEdit", &name)},
                  robot::Next(1),
                  {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "DIP6");
    ExpectRequests(LibraryRequests("DIP6"));
    const DumpComponent& c = OnlyComponent();
    // Three pads per column: down the first column on the origin, back up the second.
    std::vector<PadAt> pads;
    AddRow(pads, 3, 0, 0, 0, -1000000, 0, 1, 1);
    AddRow(pads, 3, 5984252, 0, 0, -1000000, 0, 6, -1);
    SetKind(pads, "1", 1);
    // The middle X differs from the outer X: stack mode 1 (top, middle, bottom).
    ExpectPads(c.pads, pads,
               {{74, 787402, 472441, 590551, 472441, 787402, 472441, 236220, eRounded, eRounded, eRounded, 1},
                {74, 787402, 472441, 590551, 472441, 787402, 472441, 236220, eRectangular, eRectangular,
                 eRectangular, 1}});
    // d = 250,000 + 78,740 + Trunc(787,402 / 2) = 722,441; half a pitch 500,000; the body from
    // y 500,000 down to -(3 - 1) x 1,000,000 - 500,000 = -2,500,000; the notch gap at
    // Trunc(5,984,252 / 2) -+ 250,000 = 2,742,126 ... 3,242,126.
    ExpectTracks(c.tracks,
                 {{722441, 500000, 2742126, 500000},
                  {3242126, 500000, 5261811, 500000},
                  {5261811, 500000, 5261811, -2500000},
                  {5261811, -2500000, 722441, -2500000},
                  {722441, -2500000, 722441, 500000}},
                 78740);
    ExpectArcs(c.arcs, {{2992126, 500000, 250000, 180.0, 360.0, 78740}});
    EXPECT_TRUE(Messages().empty());
}

// Imperial: 80 typed into the second outer-X edit (the bottom layer's) and left with Enter; the
// pair holds one value when the form is read, so top and bottom are 800,000 and the middle keeps
// 1,000,000 (stack mode 1). The other values are the imperial defaults.
TEST_F(DrivenRuns, DipValueTypedIntoTheSecondEditOfAPairLeftWithEnter)
{
    NewDocument(Tracewell::DocLibrary);
    const int32_t result = Run("fpw_dip.dll", Imperial,
                               Join({{robot::TypeInto("ExternalSizeXEditCoord2", "80"),
                                      robot::KeyTo("ExternalSizeXEditCoord2", VK_RETURN)},
                                     robot::Next(5),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    const DumpComponent& c = OnlyComponent();
    std::vector<PadAt> pads;
    AddRow(pads, 5, 0, 0, 0, -1000000, 0, 1, 1);
    AddRow(pads, 5, 6000000, 0, 0, -1000000, 0, 10, -1);
    SetKind(pads, "1", 1);
    ExpectPads(c.pads, pads,
               {{74, 800000, 500000, 1000000, 500000, 800000, 500000, 250000, eRounded, eRounded, eRounded, 1},
                {74, 800000, 500000, 1000000, 500000, 800000, 500000, 250000, eRectangular, eRectangular,
                 eRectangular, 1}});
    // d = 250,000 + 100,000 + 400,000 = 750,000.
    ExpectTracks(c.tracks,
                 {{750000, 500000, 2750000, 500000},
                  {3250000, 500000, 5250000, 500000},
                  {5250000, 500000, 5250000, -4500000},
                  {5250000, -4500000, 750000, -4500000},
                  {750000, -4500000, 750000, 500000}},
                 100000);
    ExpectArcs(c.arcs, {{3000000, 500000, 250000, 180.0, 360.0, 100000}});
}

// A negative number of pads typed is forced to 0: the name proposed is "DIP0" and no pads are
// made; the outline collapses onto one line (the bottom edge at 0 + 1 x PY - PY / 2 = 500,000).
TEST_F(DrivenRuns, DipNegativePadCountMakesNoPads)
{
    NewDocument(Tracewell::DocLibrary);
    std::string name, count;
    const int32_t result = Run("fpw_dip.dll", Imperial,
                               Join({robot::Next(3),
                                     {robot::TypeInto("NumberOfPinsSpinEdit", "-4"),
                                      robot::Read("NumberOfPinsSpinEdit", &count)},
                                     robot::Next(1),
                                     {robot::Read("ComponentNameEdit", &name)},
                                     robot::Next(1),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(count, "0");
    EXPECT_EQ(name, "DIP0");
    ExpectRequests(LibraryRequests("DIP0"));
    const DumpComponent& c = OnlyComponent();
    EXPECT_TRUE(c.pads.empty());
    // d = 250,000 + 100,000 + 500,000 = 850,000.
    ExpectTracks(c.tracks,
                 {{850000, 500000, 2750000, 500000},
                  {3250000, 500000, 5150000, 500000},
                  {5150000, 500000, 5150000, 500000},
                  {5150000, 500000, 850000, 500000},
                  {850000, 500000, 850000, 500000}},
                 100000);
    ExpectArcs(c.arcs, {{3000000, 500000, 250000, 180.0, 360.0, 100000}});
}

// ---- SO -----------------------------------------------------------------------------------------

// Imperial on the board origin (-50, 30) mil: pad X typed 1.5mm (a metric value in an imperial
// edit: 590,551), the pitch along a column typed 50, 8 pads.
TEST_F(DrivenRuns, SoTypedMillimetresOnAnOriginAwayFromZero)
{
    NewDocument(Tracewell::DocLibrary, -500000, 300000);
    std::string name;
    const int32_t result = Run("fpw_so.dll", Imperial,
                               Join({{robot::TypeInto("SizeXEditCoord", "1.5mm")},
                                     robot::Next(1),
                                     {robot::TypeInto("PadSpacingYEditCoord", "50")},
                                     robot::Next(2),
                                     {robot::TypeInto("NumberOfPinsSpinEdit", "8")},
                                     robot::Next(1),
                                     {robot::Read("ComponentNameEdit", &name)},
                                     robot::Next(1),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "SOP8");
    ExpectRequests(LibraryRequests("SOP8"));
    const DumpComponent& c = OnlyComponent();
    std::vector<PadAt> pads;
    AddRow(pads, 4, -500000, 300000, 0, -500000, 0, 1, 1);
    AddRow(pads, 4, 5500000, 300000, 0, -500000, 0, 8, -1);
    SetKind(pads, "1", 1);
    ExpectPads(c.pads, pads,
               {{1, 590551, 500000, 590551, 500000, 590551, 500000, 0, eRounded, eRounded, eRounded, 0},
                {1, 590551, 500000, 590551, 500000, 590551, 500000, 0, eRectangular, eRectangular, eRectangular,
                 0}});
    // d = 250,000 + 100,000 + Trunc(295,275.5) = 645,275; the top edge at 300,000 + 250,000; the
    // bottom at 300,000 - 3 x 500,000 - 250,000; the gap at -500,000 + 3,000,000 -+ 125,000.
    ExpectTracks(c.tracks,
                 {{145275, 550000, 2375000, 550000},
                  {2625000, 550000, 4854725, 550000},
                  {4854725, 550000, 4854725, -1450000},
                  {4854725, -1450000, 145275, -1450000},
                  {145275, -1450000, 145275, 550000}},
                 100000);
    ExpectArcs(c.arcs, {{2500000, 550000, 125000, 180.0, 360.0, 100000}});
}

// ---- LCC ---------------------------------------------------------------------------------------

// Metric: the pitch along the rows typed 1.27 (500,000), 3 rows, 5 columns; the naming picture
// clicked (clockwise) and the first pad at the bottom right: side 3, index 1. Metric defaults:
// pads 236,220 x 984,252, outline 78,740, pitch Y 472,441, row offsets 669,291.
TEST_F(DrivenRuns, LccMetricClockwiseFromTheBottomRight)
{
    NewDocument(Tracewell::DocLibrary);
    std::string name;
    const int32_t result = Run("fpw_lcc.dll", Metric,
                               Join({robot::Next(3),
                                     {robot::TypeInto("PadSpacingXEditCoord", "1.27")},
                                     robot::Next(1),
                                     // The naming picture's middle on its sheet (316 + 40, 148 + 16).
                                     {robot::ClickOn("XPTabSheet4", 356, 164),
                                      robot::ClickOn("PadOneBotRightRadioButton")},
                                     robot::Next(1),
                                     {robot::TypeInto("NumberOfColumnsSpinEdit", "5"),
                                      robot::TypeInto("NumberOfRowsSpinEdit", "3")},
                                     robot::Next(1),
                                     {robot::Read("ComponentNameEdit", &name)},
                                     robot::Next(1),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "LCC16");
    ExpectRequests(LibraryRequests("LCC16"));
    const DumpComponent& c = OnlyComponent();
    // OX = -(5 - 1) x 500,000 = -2,000,000; OY = 2 x 472,441 + 2 x 669,291 = 2,283,464. Clockwise
    // from pad "1" (bottom right, on the origin): the bottom row leftwards 1-5, the left column
    // upwards 6-8, the top row rightwards 9-13, the right column downwards 14-16.
    std::vector<PadAt> pads;
    AddRow(pads, 5, -2000000, 2283464, 500000, 0, 0, 9, 1);
    AddRow(pads, 3, 669291, 1614173, 0, -472441, 90, 14, 1);
    AddRow(pads, 5, 0, 0, -500000, 0, 0, 1, 1);
    AddRow(pads, 3, -2669291, 669291, 0, 472441, 90, 6, 1);
    SetKind(pads, "1", 1);
    ExpectPads(c.pads, pads,
               {{1, 236220, 984252, 236220, 984252, 236220, 984252, 0, eRectangular, eRectangular, eRectangular, 0},
                {1, 236220, 984252, 236220, 984252, 236220, 984252, 0, eRounded, eRounded, eRounded, 0}});
    // d = Trunc(492,126 - 39,370) = 452,756. Rectangle x -3,122,047 ... 1,122,047,
    // y -452,756 ... 2,736,220; the chamfer legs 452,756; the gaps one pad width (236,220) beyond
    // the first and last pad centres of each row.
    ExpectTracks(c.tracks,
                 {{-3122047, 2283464, -2669291, 2736220},
                  {-2669291, 2736220, -2236220, 2736220},
                  {236220, 2736220, 1122047, 2736220},
                  {1122047, 2736220, 1122047, 1850393},
                  {1122047, 433071, 1122047, -452756},
                  {1122047, -452756, 236220, -452756},
                  {-2236220, -452756, -3122047, -452756},
                  {-3122047, -452756, -3122047, 433071},
                  {-3122047, 1850393, -3122047, 2283464}},
                 78740);
    EXPECT_TRUE(c.arcs.empty());
}

// Extreme counts: 99,999,999 columns at 50 mil leave the editor's range. The name proposal counts
// in 64 bits (2 x 4 + 2 x 99,999,999); Finish shows the generation's message and makes nothing.
TEST_F(DrivenRuns, LccExtremeCountShowsTheMessageAndMakesNothing)
{
    NewDocument(Tracewell::DocLibrary);
    std::string name;
    bool errorShown = false;
    const int32_t result = Run("fpw_lcc.dll", Imperial,
                               Join({robot::Next(5),
                                     {robot::TypeInto("NumberOfColumnsSpinEdit", "99999999")},
                                     robot::Next(1),
                                     {robot::Read("ComponentNameEdit", &name)},
                                     robot::Next(1),
                                     {robot::Press("&Finish"), robot::AnswerErrorBox(&errorShown)}}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "LCC200000006");
    EXPECT_TRUE(errorShown);
    const Dump d = ReadDump();
    for (const DumpComponent& c : d.components) {
        EXPECT_TRUE(c.pads.empty());
        EXPECT_TRUE(c.tracks.empty());
    }
}

// ---- Quad ----------------------------------------------------------------------------------------

// Metric defaults with 2 rows typed and the first pad in the middle of the top row (index
// Trunc(11 / 2) = 5), counter-clockwise. The 25 mil clearance term stays 250,000:
// d = -Trunc(492,126 - 39,370) - 250,000 = -702,756.
TEST_F(DrivenRuns, QuadMetricFirstPadTopMiddle)
{
    NewDocument(Tracewell::DocLibrary);
    std::string name;
    const int32_t result = Run("fpw_quad.dll", Metric,
                               Join({robot::Next(4),
                                     {robot::ClickOn("PadOneTopMidRadioButton")},
                                     robot::Next(1),
                                     {robot::TypeInto("NumberOfRowsSpinEdit", "2")},
                                     robot::Next(1),
                                     {robot::Read("ComponentNameEdit", &name)},
                                     robot::Next(1),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "Quad24");
    ExpectRequests(LibraryRequests("Quad24"));
    const DumpComponent& c = OnlyComponent();
    // OX = -4 x 472,441 = -1,889,764, OY = 0; row offsets 1,496,063. 24 pads counted
    // counter-clockwise from the fifth top pad: the top row reads 5 4 3 2 1 24 23 22 21 20.
    std::vector<PadAt> pads;
    AddRow(pads, 5, -1889764, 0, 472441, 0, 0, 5, -1);
    AddRow(pads, 5, 472441, 0, 472441, 0, 0, 24, -1);
    AddRow(pads, 2, 3858268, -1496063, 0, -472441, 90, 19, -1);
    AddRow(pads, 10, 2362205, -3464567, -472441, 0, 0, 17, -1);
    AddRow(pads, 2, -3385827, -1968504, 0, 472441, 90, 7, -1);
    SetKind(pads, "1", 1);
    ExpectPads(c.pads, pads,
               {{1, 236220, 984252, 236220, 984252, 236220, 984252, 0, eRectangular, eRectangular, eRectangular, 0},
                {1, 236220, 984252, 236220, 984252, 236220, 984252, 0, eRounded, eRounded, eRounded, 0}});
    // The rectangle 702,756 inside the outer pad centres, chamfered, no gaps: 5 tracks.
    ExpectTracks(c.tracks,
                 {{-2683071, -1405512, -1980315, -702756},
                  {-1980315, -702756, 3155512, -702756},
                  {3155512, -702756, 3155512, -2761811},
                  {3155512, -2761811, -2683071, -2761811},
                  {-2683071, -2761811, -2683071, -1405512}},
                 78740);
}

// ---- Edge connector -----------------------------------------------------------------------------

// Imperial: the pitch typed 2mm (787,402), 12 fingers typed, the naming arrow clicked (right to
// left): OffsetX = 787,402 x (1 - 12) = -8,661,422, "A1" on the origin, numbers growing to the
// left; marked (rectangular) are the fingers numbered 1 and 10. The name is never rebuilt.
TEST_F(DrivenRuns, EdgeConnectorRightToLeftWithTypedPitchAndCount)
{
    NewDocument(Tracewell::DocLibrary);
    const int32_t result = Run("fpw_econn.dll", Imperial,
                               Join({robot::Next(1),
                                     {robot::TypeInto("PadSpacingEditCoord", "2mm")},
                                     robot::Next(1),
                                     {robot::TypeInto("NumberOfColumnsSpinEdit", "12"),
                                      // The arrow's middle on its sheet (124 + 60, 204 + 12).
                                      robot::ClickOn("XPTabSheet2", 184, 216)},
                                     robot::Next(2),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    ExpectRequests(LibraryRequests("Edge Connector"));
    const DumpComponent& c = OnlyComponent();
    std::vector<PadAt> pads;
    AddRow(pads, 12, -8661422, 0, 787402, 0, 0, 12, -1, "A");
    AddRow(pads, 12, -8661422, 0, 787402, 0, 0, 12, -1, "B");
    for (PadAt& p : pads) {
        const bool bottom = p.name[0] == 'B';
        const bool marked = p.name.substr(1) == "1" || p.name.substr(1) == "10";
        p.kind = (bottom ? 2 : 0) + (marked ? 1 : 0);
    }
    ExpectPads(c.pads, pads,
               {{1, 500000, 2000000, 500000, 2000000, 500000, 2000000, 0, eRounded, eRounded, eRounded, 0},
                {1, 500000, 2000000, 500000, 2000000, 500000, 2000000, 0, eRectangular, eRectangular, eRectangular, 0},
                {32, 500000, 2000000, 500000, 2000000, 500000, 2000000, 0, eRounded, eRounded, eRounded, 0},
                {32, 500000, 2000000, 500000, 2000000, 500000, 2000000, 0, eRectangular, eRectangular, eRectangular,
                 0}});
    EXPECT_TRUE(c.tracks.empty());
    EXPECT_TRUE(c.arcs.empty());
}

// ---- More cases: other first pads, directions, shapes, origins and counts ------------------------

// Imperial on the origin (-100, 50) mil, 5 rows typed, the first pad in the middle of the left
// column (index Trunc(6 / 2) = 3), counter-clockwise: OX = 700,000, OY = 2 x 500,000 + 700,000.
TEST_F(DrivenRuns, LccLeftMiddleFirstPadOnAnOriginAwayFromZero)
{
    NewDocument(Tracewell::DocLibrary, -1000000, 500000);
    const int32_t result = Run("fpw_lcc.dll", Imperial,
                               Join({robot::Next(4),
                                     {robot::ClickOn("PadOneLeftMidRadioButton")},
                                     robot::Next(1),
                                     {robot::TypeInto("NumberOfRowsSpinEdit", "5")},
                                     robot::Next(2),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    ExpectRequests(LibraryRequests("LCC28"));
    const DumpComponent& c = OnlyComponent();
    // 28 pads counted counter-clockwise from the left column's third pad (bottom up).
    std::vector<PadAt> pads;
    AddRow(pads, 9, -300000, 2200000, 500000, 0, 0, 26, -1);
    AddRow(pads, 5, 4400000, 1500000, 0, -500000, 90, 17, -1);
    AddRow(pads, 9, 3700000, -1200000, -500000, 0, 0, 12, -1);
    AddRow(pads, 3, -1000000, -500000, 0, 500000, 90, 3, -1);
    AddRow(pads, 2, -1000000, 1000000, 0, 500000, 90, 28, -1);
    SetKind(pads, "1", 1);
    ExpectPads(c.pads, pads,
               {{1, 250000, 1000000, 250000, 1000000, 250000, 1000000, 0, eRectangular, eRectangular, eRectangular,
                 0},
                {1, 250000, 1000000, 250000, 1000000, 250000, 1000000, 0, eRounded, eRounded, eRounded, 0}});
    // d = 450,000: the rectangle x -1,450,000 ... 4,850,000, y -1,650,000 ... 2,650,000 (origin
    // added); gaps one pad width (250,000) beyond each row's end pads.
    ExpectTracks(c.tracks,
                 {{-1450000, 2200000, -1000000, 2650000},
                  {-1000000, 2650000, -550000, 2650000},
                  {3950000, 2650000, 4850000, 2650000},
                  {4850000, 2650000, 4850000, 1750000},
                  {4850000, -750000, 4850000, -1650000},
                  {4850000, -1650000, 3950000, -1650000},
                  {-550000, -1650000, -1450000, -1650000},
                  {-1450000, -1650000, -1450000, -750000},
                  {-1450000, 1750000, -1450000, 2200000}},
                 100000);
}

// Imperial on the origin (100, -200) mil: the shapes swapped with the keyboard (first pad
// rectangular, the others round), the outline width typed 0 (no outline), clockwise from the
// bottom-left corner (side 4, index 1), 3 rows and 4 columns: OX = 1,500,000, OY = 2,500,000.
TEST_F(DrivenRuns, QuadClockwiseFromTheBottomLeftWithSwappedShapesAndNoOutline)
{
    NewDocument(Tracewell::DocLibrary, 1000000, -2000000);
    const int32_t result = Run("fpw_quad.dll", Imperial,
                               Join({robot::Next(1),
                                     {robot::KeyTo("PadOneEditShape", VK_DOWN),
                                      robot::KeyTo("CommonPadsEditShape", VK_UP)},
                                     robot::Next(1),
                                     {robot::TypeInto("WidthEditCoord", "0")},
                                     robot::Next(2),
                                     {robot::ClickOn("XPTabSheet4", 356, 164),
                                      robot::ClickOn("PadOneBotLeftRadioButton")},
                                     robot::Next(1),
                                     {robot::TypeInto("NumberOfRowsSpinEdit", "3"),
                                      robot::TypeInto("NumberOfColumnsSpinEdit", "4")},
                                     robot::Next(2),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    ExpectRequests(LibraryRequests("Quad14"));
    const DumpComponent& c = OnlyComponent();
    // Clockwise from pad "1" (bottom left, on the origin): the left column upwards 1-3, the top
    // row rightwards 4-7, the right column downwards 8-10, the bottom row leftwards 11-14.
    std::vector<PadAt> pads;
    AddRow(pads, 4, 2500000, 500000, 500000, 0, 0, 4, 1);
    AddRow(pads, 3, 5500000, -1000000, 0, -500000, 90, 8, 1);
    AddRow(pads, 4, 4000000, -3500000, -500000, 0, 0, 11, 1);
    AddRow(pads, 3, 1000000, -2000000, 0, 500000, 90, 1, 1);
    SetKind(pads, "1", 1);
    ExpectPads(c.pads, pads,
               {{1, 250000, 1000000, 250000, 1000000, 250000, 1000000, 0, eRounded, eRounded, eRounded, 0},
                {1, 250000, 1000000, 250000, 1000000, 250000, 1000000, 0, eRectangular, eRectangular, eRectangular,
                 0}});
    EXPECT_TRUE(c.tracks.empty());
    EXPECT_TRUE(c.arcs.empty());
}

// Metric, 0 pads typed: no pads; the outline (metric defaults) collapses onto its top line.
// d = 250,000 + 78,740 + Trunc(984,252 / 2) = 820,866; half a pitch 492,126; quarter 246,063.
TEST_F(DrivenRuns, SoMetricZeroPadsMakesNoPads)
{
    NewDocument(Tracewell::DocLibrary);
    std::string name;
    const int32_t result = Run("fpw_so.dll", Metric,
                               Join({robot::Next(3),
                                     {robot::TypeInto("NumberOfPinsSpinEdit", "0")},
                                     robot::Next(1),
                                     {robot::Read("ComponentNameEdit", &name)},
                                     robot::Next(1),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "SOP0");
    const DumpComponent& c = OnlyComponent();
    EXPECT_TRUE(c.pads.empty());
    ExpectTracks(c.tracks,
                 {{820866, 492126, 2746063, 492126},
                  {3238189, 492126, 5163386, 492126},
                  {5163386, 492126, 5163386, 492126},
                  {5163386, 492126, 820866, 492126},
                  {820866, 492126, 820866, 492126}},
                 78740);
    ExpectArcs(c.arcs, {{2992126, 492126, 246063, 180.0, 360.0, 78740}});
}

// Metric on the origin (50, 50) mil, 0 fingers typed: the component and nothing in it.
TEST_F(DrivenRuns, EdgeConnectorMetricZeroFingersMakesAnEmptyComponent)
{
    NewDocument(Tracewell::DocLibrary, 500000, 500000);
    const int32_t result = Run("fpw_econn.dll", Metric,
                               Join({robot::Next(2),
                                     {robot::TypeInto("NumberOfColumnsSpinEdit", "0")},
                                     robot::Next(2),
                                     {robot::Press("&Finish")}}));
    EXPECT_EQ(result, 1);
    ExpectRequests(LibraryRequests("Edge Connector"));
    const DumpComponent& c = OnlyComponent();
    EXPECT_TRUE(c.pads.empty());
    EXPECT_TRUE(c.tracks.empty());
}

// An extreme pitch: 1,000 fingers 99,999 mil apart leave the editor's range; Finish shows the
// generation's message and nothing is made.
TEST_F(DrivenRuns, EdgeConnectorExtremePitchShowsTheMessageAndMakesNothing)
{
    NewDocument(Tracewell::DocLibrary);
    bool errorShown = false;
    const int32_t result = Run("fpw_econn.dll", Imperial,
                               Join({robot::Next(1),
                                     {robot::TypeInto("PadSpacingEditCoord", "99999")},
                                     robot::Next(1),
                                     {robot::TypeInto("NumberOfColumnsSpinEdit", "1000")},
                                     robot::Next(2),
                                     {robot::Press("&Finish"), robot::AnswerErrorBox(&errorShown)}}));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(errorShown);
    for (const DumpComponent& c : ReadDump().components)
        EXPECT_TRUE(c.pads.empty());
}

// ---- Pictures for a person to look at -------------------------------------------------------------

// Every page of each form in both unit systems, saved from the screen as it is shown
// (family-pages/<family>-<units>-page<N>.png beside the test program), and the editor's SVG of
// the footprint each library makes with its imperial defaults (family-pages/<family>.svg).
TEST_F(DrivenRuns, PagesOfEveryFormInBothUnitSystemsAndTheEditorsSvgOfEachFootprint)
{
    struct Form {
        const char* dll;
        const char* family;
        int pages; // question pages before the finishing page
    };
    const Form forms[] = {{"fpw_lcc.dll", "lcc", 7}, {"fpw_quad.dll", "quad", 7}, {"fpw_dip.dll", "dip", 5},
                          {"fpw_so.dll", "so", 5}, {"fpw_econn.dll", "econn", 4}};
    const std::string folder = robot::PictureFolder();
    for (const Form& f : forms) {
        SCOPED_TRACE(f.dll);
        for (uint32_t units : {Metric, Imperial}) {
            Editor().Reset();
            Padwright().Reset();
            NewDocument(Tracewell::DocLibrary);
            const std::string stem = folder + f.family + (units == Metric ? "-metric" : "-imperial") + "-page";
            std::vector<Step> steps;
            for (int page = 1; page <= f.pages + 1; ++page) {
                steps.push_back(robot::Snap(stem + std::to_string(page) + ".png"));
                steps.push_back([page](HWND Form) {
                    HWND cancel = robot::FindByText(Form, "&Cancel");
                    EXPECT_TRUE(cancel && IsWindowEnabled(cancel)) << "Cancel on page " << page;
                    return true;
                });
                if (page <= f.pages)
                    steps.push_back(robot::Press("&Next >"));
            }
            // The imperial run makes the footprint, the metric one is cancelled.
            steps.push_back(robot::Press(units == Imperial ? "&Finish" : "&Cancel"));
            EXPECT_EQ(Run(f.dll, units, std::move(steps)), units == Imperial ? 1 : 2);
            for (int page = 1; page <= f.pages + 1; ++page)
                EXPECT_NE(GetFileAttributesA((stem + std::to_string(page) + ".png").c_str()), INVALID_FILE_ATTRIBUTES);
        }
        ASSERT_EQ(ReadDump().components.size(), 1u);
        EXPECT_EQ(Editor().WriteComponentSvg(0, (folder + f.family + ".svg").c_str()), 0);
        FreeLibrary(module_);
        module_ = nullptr;
    }
}

} // namespace
