// The DIP generator and the SO generator that hands its pads and outline to it. Expected values are
// worked by hand: the first column on the origin going down, the second PitchX to the right,
// numbers down the first column and up the second; the body outline d inside the columns and half
// a pitch beyond the end rows, a gap of half a pitch in the middle of its top edge and the notch arc
// there. Y grows upwards; halving and quartering truncate toward zero.
#include "WizardTestSupport.h"

#include "DIPDef.h"
#include "Sodef.h"

namespace {

TWizardParams TwoColumnRecord(const std::string& Name, uint8_t Layer, int32_t Hole, uint8_t Shape,
                              uint8_t FirstShape)
{
    TWizardParams p = NewRecord(Name);
    p.PadTemplate = {Layer, 1000000, 500000, 1000000, 500000, 1000000, 500000, Hole, Shape, Shape, Shape};
    p.Pin1Template = {Layer, 1000000, 500000, 1000000, 500000, 1000000, 500000, Hole, FirstShape, FirstShape,
                      FirstShape};
    p.Pin1Col = 1;
    p.Pin1Row = 1;
    p.RowCount = 5;
    p.ColCount = 2;
    p.PitchX = 6000000;
    p.PitchY = 1000000;
    p.OutlineWidth = 100000;
    // 25 mil + the outline width + Trunc(TopX / 2).
    p.OutlineOffset = 850000;
    p.OutlineStyle = 2;
    return p;
}

// The 10 pads of the defaults: "1" ... "5" down from the origin, "10" ... "6" down the second
// column 600 mil to the right, pad "1" of the first kind.
std::vector<PadAt> DefaultPads()
{
    std::vector<PadAt> pads;
    AddRow(pads, 5, 0, 0, 0, -1000000, 0, 1, 1);
    AddRow(pads, 5, 6000000, 0, 0, -1000000, 0, 10, -1);
    SetKind(pads, "1", 1);
    return pads;
}

// The body 85 ... 515 mil by -450 ... 50 mil, the top edge open from 275 to 325 mil.
const std::vector<TrackAt> DefaultOutline = {
    {850000, 500000, 2750000, 500000},
    {3250000, 500000, 5150000, 500000},
    {5150000, 500000, 5150000, -4500000},
    {5150000, -4500000, 850000, -4500000},
    {850000, -4500000, 850000, 500000},
};
const ArcAt DefaultNotch = {3000000, 500000, 250000, 180, 360, 100000};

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

TEST_F(Dip, ImperialDefaults)
{
    NewDocument(Tracewell::DocLibrary);
    Run(TwoColumnRecord("DIP10", 74, 250000, eRounded, eRectangular));
    ExpectRequests(LibraryRequests("DIP10"));
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    // Through-hole pads, equal sizes on every layer: the host's stack mode (0) stays.
    ExpectPads(d.components[0].pads, DefaultPads(),
               {{74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded, 0},
                {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRectangular, eRectangular,
                 eRectangular, 0}});
    ExpectTracks(d.components[0].tracks, DefaultOutline, 100000);
    ExpectArcs(d.components[0].arcs, {DefaultNotch});
}

TEST_F(Dip, OddPitchesNegativeColumnDistanceOtherMiddleSizeAndAMovedOrigin)
{
    // 11 pins give 5 per column. PX = -3,000,001 puts the second column to the left and halves to
    // -1,500,000 (toward zero); PY = 1,000,002 halves to 500,001 and quarters to 250,000. A middle
    // size of its own switches every pad to stack mode 1. Origin (-2000 mil, 3000 mil).
    TWizardParams p = TwoColumnRecord("DIP11", 74, 250000, eRounded, eRectangular);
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

const std::vector<PadKind> SoKinds = {
    {1, 1000000, 500000, 1000000, 500000, 1000000, 500000, 0, eRounded, eRounded, eRounded, 0},
    {1, 1000000, 500000, 1000000, 500000, 1000000, 500000, 0, eRectangular, eRectangular, eRectangular, 0}};

TEST_F(So, ImperialDefaultsAreTheDipLayoutOnTheTopLayer)
{
    NewDocument(Tracewell::DocLibrary);
    Run(TwoColumnRecord("SOP10", 1, 0, eRounded, eRectangular));
    ExpectRequests(LibraryRequests("SOP10"));
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    ExpectPads(d.components[0].pads, DefaultPads(), SoKinds);
    ExpectTracks(d.components[0].tracks, DefaultOutline, 100000);
    ExpectArcs(d.components[0].arcs, {DefaultNotch});
}

TEST_F(So, NoPadsStillDrawsTheBodyOfNoRows)
{
    // 0 pads: no pads; the body's top and bottom edges meet at half a pitch above the origin.
    TWizardParams p = TwoColumnRecord("SOP0", 1, 0, eRounded, eRectangular);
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
    ExpectArcs(d.components[0].arcs, {DefaultNotch});
}

}  // namespace
