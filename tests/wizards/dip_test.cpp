// The DIP generator and the SO generator that hands its pads and outline to it. Expected values are
// worked by hand: the first column on the origin going down, the second PitchX to the right,
// numbers down the first column and up the second; the body outline d inside the columns and half
// a pitch beyond the end rows, a gap of half a pitch in the middle of its top edge and the notch arc
// there. Y grows upwards; halving and quartering truncate toward zero.
#include "WizardTestSupport.h"

#include "DIPDef.h"
#include "Sodef.h"

namespace {

// A record as the DIP and SO forms write it: pad X and Y on every layer, PitchX between the columns,
// PitchY along them, 5 pads per column, OutlineOffset = 25 mil + the width + Trunc(TopX / 2).
struct TwoColumnCase {
    const char* label;
    int32_t padX, padY, hole, pitchX, pitchY, width, offset;
    std::vector<TrackAt> outline;
    ArcAt notch;
};

// The forms' defaults in both unit systems: pads 100 x 50 mil (2.5 x 1.2 mm), hole 25 mil (0.6 mm),
// columns 600 mil (15.2 mm) apart, pitch 100 mil (2.5 mm), outline 10 mil (0.2 mm).
const TwoColumnCase Defaults[] = {
    // The body 85 ... 515 mil by -450 ... 50 mil, the top edge open from 275 to 325 mil, the
    // notch centred at (300, 50) mil with a radius of 25 mil.
    {"imperial", 1000000, 500000, 250000, 6000000, 1000000, 100000, 850000,
     {{850000, 500000, 2750000, 500000},
      {3250000, 500000, 5150000, 500000},
      {5150000, 500000, 5150000, -4500000},
      {5150000, -4500000, 850000, -4500000},
      {850000, -4500000, 850000, 500000}},
     {3000000, 500000, 250000, 180, 360, 100000}},
    // d = 250,000 + 78,740 + 492,126; half a pitch 492,126, a quarter 246,063; the columns'
    // middle at 2,992,126.
    {"metric", 984252, 472441, 236220, 5984252, 984252, 78740, 820866,
     {{820866, 492126, 2746063, 492126},
      {3238189, 492126, 5163386, 492126},
      {5163386, 492126, 5163386, -4429134},
      {5163386, -4429134, 820866, -4429134},
      {820866, -4429134, 820866, 492126}},
     {2992126, 492126, 246063, 180, 360, 78740}},
};

TWizardParams TwoColumnRecord(const std::string& Name, const TwoColumnCase& C, uint8_t Layer, bool Holes,
                              uint8_t Shape, uint8_t FirstShape)
{
    TWizardParams p = NewRecord(Name);
    const int32_t hole = Holes ? C.hole : 0;
    p.PadTemplate = {Layer, C.padX, C.padY, C.padX, C.padY, C.padX, C.padY, hole, Shape, Shape, Shape};
    p.Pin1Template = {Layer, C.padX, C.padY, C.padX, C.padY, C.padX, C.padY, hole, FirstShape, FirstShape,
                      FirstShape};
    p.Pin1Col = 1;
    p.Pin1Row = 1;
    p.RowCount = 5;
    p.ColCount = 2;
    p.PitchX = C.pitchX;
    p.PitchY = C.pitchY;
    p.OutlineWidth = C.width;
    p.OutlineOffset = C.offset;
    p.OutlineStyle = 2;
    return p;
}

// "1" ... "5" down from the origin, "10" ... "6" down the second column; pad "1" of kind 1.
std::vector<PadAt> TwoColumnPads(const TwoColumnCase& C)
{
    std::vector<PadAt> pads;
    AddRow(pads, 5, 0, 0, 0, -C.pitchY, 0, 1, 1);
    AddRow(pads, 5, C.pitchX, 0, 0, -C.pitchY, 0, 10, -1);
    SetKind(pads, "1", 1);
    return pads;
}

// Kinds 0 (round) and 1 (rectangular) of a case; equal sizes leave the host's stack mode 0.
std::vector<PadKind> TwoColumnKinds(const TwoColumnCase& C, int64_t Layer, int64_t Hole)
{
    return {{Layer, C.padX, C.padY, C.padX, C.padY, C.padX, C.padY, Hole, eRounded, eRounded, eRounded, 0},
            {Layer, C.padX, C.padY, C.padX, C.padY, C.padX, C.padY, Hole, eRectangular, eRectangular,
             eRectangular, 0}};
}

class Dip : public GeneratorTest {
protected:
    void Run(const TWizardParams& P)
    {
        RecordForm form(P);
        TDIPWizard wizard;
        wizard.Form = &form;
        wizard.Execute();
    }
};

TEST_F(Dip, DefaultsInBothUnitSystems)
{
    for (const TwoColumnCase& c : Defaults) {
        SCOPED_TRACE(c.label);
        Editor().Reset();
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary);
        Run(TwoColumnRecord("DIP10", c, 74, true, eRounded, eRectangular));
        ExpectRequests(LibraryRequests("DIP10"));
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        ExpectPads(d.components[0].pads, TwoColumnPads(c), TwoColumnKinds(c, 74, c.hole));
        ExpectTracks(d.components[0].tracks, c.outline, c.width);
        ExpectArcs(d.components[0].arcs, {c.notch});
    }
}

TEST_F(Dip, OddPitchesNegativeColumnDistanceOtherMiddleSizeAndAMovedOrigin)
{
    // 11 pins give 5 per column. PX = -3,000,001 puts the second column to the left and halves to
    // -1,500,000 (toward zero); PY = 1,000,002 halves to 500,001 and quarters to 250,000. A middle
    // size of its own switches every pad to stack mode 1. Origin (-2000 mil, 3000 mil).
    TWizardParams p = TwoColumnRecord("DIP11", Defaults[0], 74, true, eRounded, eRectangular);
    p.PadTemplate.MidX = p.Pin1Template.MidX = 1200000;
    p.PitchX = -3000001;
    p.PitchY = 1000002;
    NewDocument(Tracewell::DocLibrary, -20000000, 30000000);
    Run(p);
    ExpectRequests(LibraryRequests("DIP11"));

    std::vector<PadAt> pads;
    AddRow(pads, 5, -20000000, 30000000, 0, -1000002, 0, 1, 1);
    AddRow(pads, 5, -23000001, 30000000, 0, -1000002, 0, 10, -1);
    SetKind(pads, "1", 1);
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    ExpectPads(d.components[0].pads, pads,
               {{74, 1000000, 500000, 1200000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded, 1},
                {74, 1000000, 500000, 1200000, 500000, 1000000, 500000, 250000, eRectangular, eRectangular,
                 eRectangular, 1}});
    // Top 30,500,001, bottom 30,000,000 - 4 * 1,000,002 - 500,001 = 25,499,991; the gap from
    // -20,000,000 - 1,500,000 -/+ 250,000.
    ExpectTracks(d.components[0].tracks,
                 {{-19150000, 30500001, -21750000, 30500001},
                  {-21250000, 30500001, -23850001, 30500001},
                  {-23850001, 30500001, -23850001, 25499991},
                  {-23850001, 25499991, -19150000, 25499991},
                  {-19150000, 25499991, -19150000, 30500001}},
                 100000);
    ExpectArcs(d.components[0].arcs, {{-21500000, 30500001, 250000, 180, 360, 100000}});
}

// ---- SO ----------------------------------------------------------------------------------------------

class So : public GeneratorTest {
protected:
    void Run(const TWizardParams& P)
    {
        RecordForm form(P);
        TDIPWizard inner;
        TSOWizard wizard;
        wizard.Form = &form;
        wizard.Inner = &inner;
        wizard.Execute();
    }
};

TEST_F(So, DefaultsAreTheDipLayoutOnTheTopLayerWithoutHoles)
{
    for (const TwoColumnCase& c : Defaults) {
        SCOPED_TRACE(c.label);
        Editor().Reset();
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary);
        Run(TwoColumnRecord("SOP10", c, 1, false, eRounded, eRectangular));
        ExpectRequests(LibraryRequests("SOP10"));
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        ExpectPads(d.components[0].pads, TwoColumnPads(c), TwoColumnKinds(c, 1, 0));
        ExpectTracks(d.components[0].tracks, c.outline, c.width);
        ExpectArcs(d.components[0].arcs, {c.notch});
    }
}

TEST_F(So, NoPadsStillDrawsTheBodyOfNoRows)
{
    // 0 pads: no pads; the body's top and bottom edges meet at half a pitch above the origin.
    TWizardParams p = TwoColumnRecord("SOP0", Defaults[0], 1, false, eRounded, eRectangular);
    p.RowCount = 0;
    NewDocument(Tracewell::DocLibrary);
    Run(p);
    ExpectRequests(LibraryRequests("SOP0"));
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    EXPECT_TRUE(d.components[0].pads.empty());
    ExpectTracks(d.components[0].tracks,
                 {{850000, 500000, 2750000, 500000},
                  {3250000, 500000, 5150000, 500000},
                  {5150000, 500000, 5150000, 500000},
                  {5150000, 500000, 850000, 500000},
                  {850000, 500000, 850000, 500000}},
                 100000);
    ExpectArcs(d.components[0].arcs, {Defaults[0].notch});
}

}  // namespace
