// The capacitor, diode and resistor generators: two pads PitchX apart, the first on the origin in
// through hole and the pair centred on it in surface mount (OffsetX = Trunc(-PitchX / 2)), and the
// family's outline. Expected values are worked by hand; R is OutlineOffset (the clearance, negated
// by the forms in surface mount), Y grows upwards, halves, thirds and quarters truncate toward zero.
#include "WizardTestSupport.h"

#include "Capdef.h"
#include "Diodef.h"
#include "Resdef.h"

#include <limits>

namespace {

// As the three forms write a through-hole record: round pads, top Outer1, middle Inner, bottom
// Outer2; the clearance as it is.
TWizardParams ThroughHole(const std::string& Name, int32_t Outer1, int32_t Inner, int32_t Outer2, int32_t Hole,
                          int32_t Pitch, int32_t Clearance, int32_t Width, uint8_t Style = 0, uint8_t Polarised = 0)
{
    TWizardParams p = NewRecord(Name);
    p.Technology = 0;
    p.PadTemplate = {74, Outer1, Outer1, Inner, Inner, Outer2, Outer2, Hole, eRounded, eRounded, eRounded};
    p.Pin1Template = p.PadTemplate;
    p.PitchX = p.PitchY = Pitch;
    p.RowCount = 1;
    p.ColCount = 2;
    p.Pin1Col = p.Pin1Row = 1;
    p.OutlineOffset = Clearance;
    p.OutlineWidth = Width;
    p.OutlineStyle = Style;
    p.Polarised = Polarised;
    return p;
}

// A surface-mount record: rectangular X x Y pads on the top layer, the clearance negated.
TWizardParams SurfaceMount(const std::string& Name, int32_t X, int32_t Y, int32_t Pitch, int32_t Clearance,
                           int32_t Width, uint8_t Style = 0)
{
    TWizardParams p = NewRecord(Name);
    p.Technology = 1;
    p.PadTemplate = {1, X, Y, X, Y, X, Y, 0, eRectangular, eRectangular, eRectangular};
    p.Pin1Template = p.PadTemplate;
    p.PitchX = p.PitchY = Pitch;
    p.RowCount = 1;
    p.ColCount = 2;
    p.Pin1Col = p.Pin1Row = 1;
    p.OutlineOffset = -Clearance;
    p.OutlineWidth = Width;
    p.OutlineStyle = Style;
    return p;
}

// The two kinds are the same pad: the forms copy the template into the pin-1 template.
std::vector<PadKind> Kinds(const TWizardParams& P, int64_t StackMode = 0)
{
    const TPadTemplate& t = P.PadTemplate;
    const PadKind k{t.Layer, t.TopX, t.TopY, t.MidX, t.MidY, t.BottomX, t.BottomY, t.HoleSize, t.TopShape,
                    t.MidShape, t.BottomShape, StackMode};
    return {k, k};
}

struct TwoPadCase {
    const char* label;
    TWizardParams record;
    int32_t xOrigin, yOrigin;
    std::vector<PadAt> pads;  // "1" of kind 1, "2" of kind 0
    std::vector<TrackAt> tracks;
    std::vector<ArcAt> arcs;
    int64_t stackMode;
};

class TwoPad : public GeneratorTest {
protected:
    template <class TWizard>
    void RunCases(const std::vector<TwoPadCase>& Cases)
    {
        for (const TwoPadCase& c : Cases) {
            SCOPED_TRACE(c.label);
            Editor().Reset();
            Padwright().Reset();
            Messages().clear();
            NewDocument(Tracewell::DocLibrary, c.xOrigin, c.yOrigin);
            RecordForm form(c.record);
            TWizard wizard;
            wizard.Form = &form;
            wizard.Execute();
            EXPECT_TRUE(Messages().empty());
            ExpectRequests(LibraryRequests(GetParamsName(c.record)));
            Dump d = ReadDump();
            ASSERT_EQ(d.components.size(), 1u);
            ExpectPads(d.components[0].pads, c.pads, Kinds(c.record, c.stackMode));
            ExpectTracks(d.components[0].tracks, c.tracks, c.record.OutlineWidth);
            ExpectArcs(d.components[0].arcs, c.arcs);
        }
    }
};

// The axial body of the imperial defaults (pads 50 mil, spacing 500 mil, clearance 100 mil):
// InsetX = 125 + 25 mil, so the body runs 150 ... 350 mil by -100 ... 100 mil; its left edge in two
// halves; then the leads 350 -> 450 and 50 -> 150 mil.
const std::vector<TrackAt> AxialBody = {{1500000, 0, 1500000, 1000000},
                                        {1500000, 1000000, 3500000, 1000000},
                                        {3500000, 1000000, 3500000, -1000000},
                                        {3500000, -1000000, 1500000, -1000000},
                                        {1500000, -1000000, 1500000, 0}};

std::vector<TrackAt> Join(std::vector<TrackAt> A, const std::vector<TrackAt>& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

TEST_F(TwoPad, CapacitorThroughHoleOutlines)
{
    RunCases<TCapacitorWizard>({
        {"axial, imperial defaults",
         ThroughHole("Capacitor", 500000, 500000, 500000, 280000, 5000000, 1000000, 100000, 3),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 5000000, 0, 0, 0}},
         Join(AxialBody, {{3500000, 0, 4500000, 0}, {500000, 0, 1500000, 0}}),
         {},
         0},
        // 1.2 mm pads, 0.7 mm hole, 12.6 mm spacing, 2.5 mm clearance, 0.2 mm outline:
        // InsetX = 1,250,000 + 236,220; the body's right end 4,960,630 - 1,486,220; the lead to
        // 4,960,630 - 472,441.
        {"axial, metric defaults",
         ThroughHole("Capacitor", 472441, 472441, 472441, 275591, 4960630, 984252, 78740, 3),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 4960630, 0, 0, 0}},
         {{1486220, 0, 1486220, 984252},
          {1486220, 984252, 3474410, 984252},
          {3474410, 984252, 3474410, -984252},
          {3474410, -984252, 1486220, -984252},
          {1486220, -984252, 1486220, 0},
          {3474410, 0, 4488189, 0},
          {472441, 0, 1486220, 0}},
         {},
         0},
        // Clearance 600 mil beyond the 500 mil spacing: the circle round the middle, the "+" 100
        // mil right of it at 100 + 250 + 600 mil; origin (1000, -500) mil.
        {"radial circle, polarised, moved origin",
         ThroughHole("C1", 500000, 500000, 500000, 280000, 5000000, 6000000, 100000, 4, 1),
         10000000,
         -5000000,
         {{"1", 10000000, -5000000, 0, 1}, {"2", 15000000, -5000000, 0, 0}},
         {{19500000, -4800000, 19500000, -5200000}, {19700000, -5000000, 19300000, -5000000}},
         {{12500000, -5000000, 6000000, 0, 360, 100000}},
         0},
        // Spacing 5,000,003: the "+" three quarters of the way at 2,500,001 + 1,250,000. Top,
        // middle and bottom sizes differ: stack mode 1.
        {"radial oval, polarised, odd spacing",
         ThroughHole("C2", 600000, 500000, 700000, 280000, 5000003, 1000000, 100000, 2, 1),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 5000003, 0, 0, 0}},
         {{0, 1000000, 5000003, 1000000},
          {0, -1000000, 5000003, -1000000},
          {3750001, 200000, 3750001, -200000},
          {3950001, 0, 3550001, 0}},
         {{0, 0, 1000000, 90, 270, 100000}, {5000003, 0, 1000000, 270, 90, 100000}},
         1},
        {"radial rectangle",
         ThroughHole("C3", 500000, 500000, 500000, 280000, 5000000, 1000000, 100000, 0),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 5000000, 0, 0, 0}},
         {{0, 1000000, -1000000, 1000000},
          {-1000000, 1000000, -1000000, -1000000},
          {-1000000, -1000000, 0, -1000000},
          {5000000, 1000000, 6000000, 1000000},
          {6000000, 1000000, 6000000, -1000000},
          {6000000, -1000000, 5000000, -1000000},
          {0, 1000000, 5000000, 1000000},
          {0, -1000000, 5000000, -1000000}},
         {},
         0},
        // Axial puts the "+" 50 mil right of the middle even when the clearance (600 mil) is
        // larger than the spacing; the body is 600 mil high either side.
        {"axial, polarised",
         ThroughHole("C4", 500000, 500000, 500000, 280000, 5000000, 6000000, 100000, 3, 1),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 5000000, 0, 0, 0}},
         {{1500000, 0, 1500000, 6000000},
          {1500000, 6000000, 3500000, 6000000},
          {3500000, 6000000, 3500000, -6000000},
          {3500000, -6000000, 1500000, -6000000},
          {1500000, -6000000, 1500000, 0},
          {3500000, 0, 4500000, 0},
          {500000, 0, 1500000, 0},
          {3000000, 200000, 3000000, -200000},
          {3200000, 0, 2800000, 0}},
         {},
         0},
        {"style 1, polarised: only the +",
         ThroughHole("C5", 500000, 500000, 500000, 280000, 5000000, 1000000, 100000, 1, 1),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 5000000, 0, 0, 0}},
         {{3750000, 200000, 3750000, -200000}, {3950000, 0, 3550000, 0}},
         {},
         0},
        {"radial circle, polarised, no outline width",
         ThroughHole("C6", 500000, 500000, 500000, 280000, 5000000, 6000000, 0, 4, 1),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 5000000, 0, 0, 0}},
         {},
         {},
         0},
    });
}

TEST_F(TwoPad, CapacitorSurfaceMountOutlines)
{
    // Pads 100 x 50 mil, spacing 500 mil, clearance 100 mil (R = -1,000,000): pads at -250 and
    // +250 mil; InsetX = 25 - 100 - 50 = -125 mil, so the body runs -375 ... 375 mil, half height
    // -100 mil. Bevelled: T = -1,000,000 div 3 = -333,333.
    RunCases<TCapacitorWizard>({
        {"not polarised",
         SurfaceMount("Capacitor", 1000000, 500000, 5000000, 1000000, 100000, 0),
         0,
         0,
         {{"1", -2500000, 0, 0, 1}, {"2", 2500000, 0, 0, 0}},
         {{-3750000, 0, -3750000, -1000000},
          {-3750000, -1000000, 3750000, -1000000},
          {3750000, -1000000, 3750000, 1000000},
          {3750000, 1000000, -3750000, 1000000},
          {-3750000, 1000000, -3750000, 0}},
         {},
         0},
        {"polarised",
         SurfaceMount("Capacitor", 1000000, 500000, 5000000, 1000000, 100000, 1),
         0,
         0,
         {{"1", -2500000, 0, 0, 1}, {"2", 2500000, 0, 0, 0}},
         {{-3750000, 0, -3750000, -1000000},
          {-3750000, -1000000, 3416667, -1000000},
          {3416667, -1000000, 3750000, -666667},
          {3750000, -666667, 3750000, 666667},
          {3750000, 666667, 3416667, 1000000},
          {3416667, 1000000, -3750000, 1000000},
          {-3750000, 1000000, -3750000, 0}},
         {},
         0},
        // OffsetX = Trunc(-1,000,001 / 2) = -500,000: pad "2" at +500,001.
        {"odd spacing, no outline width",
         SurfaceMount("C7", 1000000, 500000, 1000001, 1000000, 0, 1),
         0,
         0,
         {{"1", -500000, 0, 0, 1}, {"2", 500001, 0, 0, 0}},
         {},
         {},
         0},
    });
}

TEST_F(TwoPad, DiodeVariants)
{
    RunCases<TDiodeWizard>({
        // The axial body, the cathode bar at 250 + 150 div 3 = 300 mil, the lead to "K", and the
        // lead from "A" closing the list back to the body.
        {"through hole, imperial defaults",
         ThroughHole("Diode", 500000, 500000, 500000, 280000, 5000000, 1000000, 100000),
         0,
         0,
         {{"A", 0, 0, 0, 1}, {"K", 5000000, 0, 0, 0}},
         Join(AxialBody,
              {{3000000, 1000000, 3000000, -1000000}, {3500000, 0, 4500000, 0}, {500000, 0, 1500000, 0}}),
         {},
         0},
        {"surface mount, imperial defaults",
         SurfaceMount("Diode", 1000000, 500000, 5000000, 1000000, 100000),
         0,
         0,
         {{"A", -2500000, 0, 0, 1}, {"K", 2500000, 0, 0, 0}},
         {{-3750000, 0, -3750000, -1000000},
          {-3750000, -1000000, 3750000, -1000000},
          {3750000, -1000000, 3750000, 1000000},
          {3750000, 1000000, -3750000, 1000000},
          {-3750000, 1000000, -3750000, 0}},
         {},
         0},
        // Metric defaults on the origin (-1000, 2000) mil: InsetX = 1,486,220, the bar at
        // 2,480,315 + 495,406 (a third, truncated) = 2,975,721 from the first pad.
        {"through hole, metric defaults, moved origin",
         ThroughHole("Diode", 472441, 472441, 472441, 275591, 4960630, 984252, 78740),
         -10000000,
         20000000,
         {{"A", -10000000, 20000000, 0, 1}, {"K", -5039370, 20000000, 0, 0}},
         {{-8513780, 20000000, -8513780, 20984252},
          {-8513780, 20984252, -6525590, 20984252},
          {-6525590, 20984252, -6525590, 19015748},
          {-6525590, 19015748, -8513780, 19015748},
          {-8513780, 19015748, -8513780, 20000000},
          {-7024279, 20984252, -7024279, 19015748},
          {-6525590, 20000000, -5511811, 20000000},
          {-9527559, 20000000, -8513780, 20000000}},
         {},
         0},
    });
}

TEST_F(TwoPad, ResistorVariants)
{
    RunCases<TResistorWizard>({
        // Pads 50 mil with a 25 mil hole, spacing 600 mil: the body 150 ... 450 mil, leads 450 ->
        // 550 and 50 -> 150 mil (the last closing the list).
        {"through hole, imperial defaults",
         ThroughHole("Axial 0.6", 500000, 500000, 500000, 250000, 6000000, 1000000, 100000),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 6000000, 0, 0, 0}},
         {{1500000, 0, 1500000, 1000000},
          {1500000, 1000000, 4500000, 1000000},
          {4500000, 1000000, 4500000, -1000000},
          {4500000, -1000000, 1500000, -1000000},
          {1500000, -1000000, 1500000, 0},
          {4500000, 0, 5500000, 0},
          {500000, 0, 1500000, 0}},
         {},
         0},
        // Pads at -/+300 mil; InsetX = -125 mil: the body -425 ... 425 mil.
        {"surface mount, imperial defaults",
         SurfaceMount("Resistor", 1000000, 500000, 6000000, 1000000, 100000),
         0,
         0,
         {{"1", -3000000, 0, 0, 1}, {"2", 3000000, 0, 0, 0}},
         {{-4250000, 0, -4250000, -1000000},
          {-4250000, -1000000, 4250000, -1000000},
          {4250000, -1000000, 4250000, 1000000},
          {4250000, 1000000, -4250000, 1000000},
          {-4250000, 1000000, -4250000, 0}},
         {},
         0},
        // 15.2 mm spacing: the body 1,486,220 ... 5,984,252 - 1,486,220, the lead to
        // 5,984,252 - 472,441.
        {"through hole, metric defaults",
         ThroughHole("Axial 0.6", 472441, 472441, 472441, 236220, 5984252, 984252, 78740),
         0,
         0,
         {{"1", 0, 0, 0, 1}, {"2", 5984252, 0, 0, 0}},
         {{1486220, 0, 1486220, 984252},
          {1486220, 984252, 4498032, 984252},
          {4498032, 984252, 4498032, -984252},
          {4498032, -984252, 1486220, -984252},
          {1486220, -984252, 1486220, 0},
          {4498032, 0, 5511811, 0},
          {472441, 0, 1486220, 0}},
         {},
         0},
    });
}

TEST_F(TwoPad, CoordinatesAreComputedIn64Bits)
{
    // The "+" right of a circle of radius 2,147,000,000 would lie at 1,000,000 + 500,000 +
    // 2,147,000,000: refused before anything is made.
    NewDocument(Tracewell::DocLibrary);
    RecordForm distant(ThroughHole("C8", 500000, 500000, 500000, 280000, 1000000, 2147000000, 100000, 4, 1));
    TCapacitorWizard refused;
    refused.Form = &distant;
    refused.Execute();
    ExpectRequests({});
    EXPECT_EQ(CallLog().find("CreateObject"), std::string::npos);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], SFootprintOutOfRange);

    // A spacing of -2,147,483,648 halves to +1,073,741,824 (its negation does not fit 32 bits);
    // pad "2" lies at 1,073,741,824 - 2,147,483,648.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    RunCases<TResistorWizard>({{"lowest spacing",
                                SurfaceMount("R1", 1000000, 500000, lowest, 1000000, 0),
                                0,
                                0,
                                {{"1", 1073741824, 0, 0, 1}, {"2", -1073741824, 0, 0, 0}},
                                {},
                                {},
                                0}});
}

}  // namespace
