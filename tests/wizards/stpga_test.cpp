// The staggered PGA and staggered BGA generators: an outer grid on the board origin and an inner
// grid of one row and column less, both at twice the spacing s, the inner one starting at (s, -s);
// outer pads named on the odd positions of the (2N - 1)-wide pattern, inner pads on the even ones;
// the outline s round the outer grid, chamfered by Trunc(s / 2). Expected values worked by hand.
#include "GridTestSupport.h"

#include "StbgaDEF.h"
#include "Stpgadef.h"

namespace {

// The staggered form hands over the outer grid's record first and the inner grid's afterwards.
class StaggeredForm : public IWizardForm {
public:
    StaggeredForm(const TWizardParams& Outer, const TWizardParams& Inner) : outer(Outer), inner(Inner) {}
    void FillParameters(TWizardParams* Params) override { *Params = calls++ == 0 ? outer : inner; }
    TWizardParams outer, inner;
    int calls = 0;
};

struct Records {
    TWizardParams outer, inner;
};

// As the staggered PGA form writes them for rows R and spacing s: N = (R + 1) div 2 pads per side
// outside, N - 1 inside, pitch 2s, outline s out; no pin-1 pad in the inner grid.
Records StaggeredRecords(const std::string& Name, int32_t Pad, int32_t Hole, int32_t Spacing, int32_t Width,
                         uint8_t Naming, int32_t Rows)
{
    const int32_t n = (Rows + 1) / 2;
    Records r{PgaRecord(Name, Pad, Hole, 2 * Spacing, Width, Naming, n),
              PgaRecord(Name, Pad, Hole, 2 * Spacing, Width, Naming, n - 1)};
    r.outer.OutlineOffset = r.inner.OutlineOffset = Spacing;
    r.inner.Pin1Col = r.inner.Pin1Row = 0;
    return r;
}

// The same with the staggered BGA form's lands.
Records AsLands(Records R)
{
    for (TWizardParams* p : {&R.outer, &R.inner}) {
        p->PadTemplate.Layer = 1;
        p->PadTemplate.HoleSize = 0;
        p->Pin1Template = p->PadTemplate;
    }
    return R;
}

// The form's default layout, rows 11, cut-out 5: the outer 6 x 6 grid with a 2 x 2 hole, the
// inner 5 x 5 grid with a 3 x 3 hole; 32 + 16 pads.
void DrawDefaultLayout(Records& R)
{
    DrawMatrix(R.outer, {"######", "######", "##..##", "##..##", "######", "######"});
    DrawMatrix(R.inner, {"#####", "#...#", "#...#", "#...#", "#####"});
}

struct DefaultCase {
    const char* label;
    int32_t pad, hole, spacing, width;
    uint8_t naming;
    std::vector<int64_t> outerXs, outerYs, innerXs, innerYs;
    std::vector<GridColumn> outer, inner;
    std::vector<TrackAt> outline;
};

// The form's defaults: pad 50 mil, hole 25 mil, spacing 50 mil (pitch 100 mil), outline 10 mil;
// imperial "Alpha Numeric", metric (1.2 mm, 0.6 mm, 1.2 mm, 0.2 mm) "Numeric".
const DefaultCase Defaults[] = {
    {"imperial",
     500000,
     250000,
     500000,
     100000,
     1,
     {0, 1000000, 2000000, 3000000, 4000000, 5000000},
     {0, -1000000, -2000000, -3000000, -4000000, -5000000},
     {500000, 1500000, 2500000, 3500000, 4500000},
     {-500000, -1500000, -2500000, -3500000, -4500000},
     {{1, {1, 2, 3, 4, 5, 6}, "A1 C1 E1 G1 J1 L1"},
      {2, {1, 2, 3, 4, 5, 6}, "A3 C3 E3 G3 J3 L3"},
      {3, {1, 2, 5, 6}, "A5 C5 J5 L5"},
      {4, {1, 2, 5, 6}, "A7 C7 J7 L7"},
      {5, {1, 2, 3, 4, 5, 6}, "A9 C9 E9 G9 J9 L9"},
      {6, {1, 2, 3, 4, 5, 6}, "A11 C11 E11 G11 J11 L11"}},
     {{1, {1, 2, 3, 4, 5}, "B2 D2 F2 H2 K2"},
      {2, {1, 5}, "B4 K4"},
      {3, {1, 5}, "B6 K6"},
      {4, {1, 5}, "B8 K8"},
      {5, {1, 2, 3, 4, 5}, "B10 D10 F10 H10 K10"}},
     // d = 50 mil, h = 25 mil, the outer grid 500 mil wide and high.
     {{-500000, 250000, -250000, 500000},
      {-250000, 500000, 5500000, 500000},
      {5500000, 500000, 5500000, -5500000},
      {5500000, -5500000, -500000, -5500000},
      {-500000, -5500000, -500000, 250000}}},
    {"metric",
     472441,
     236220,
     472441,
     78740,
     0,
     {0, 944882, 1889764, 2834646, 3779528, 4724410},
     {0, -944882, -1889764, -2834646, -3779528, -4724410},
     {472441, 1417323, 2362205, 3307087, 4251969},
     {-472441, -1417323, -2362205, -3307087, -4251969},
     {{1, {1, 2, 3, 4, 5, 6}, "1 12 23 34 45 56"},
      {2, {1, 2, 3, 4, 5, 6}, "3 14 25 36 47 58"},
      {3, {1, 2, 5, 6}, "5 16 49 60"},
      {4, {1, 2, 5, 6}, "7 18 51 62"},
      {5, {1, 2, 3, 4, 5, 6}, "9 20 31 42 53 64"},
      {6, {1, 2, 3, 4, 5, 6}, "11 22 33 44 55 66"}},
     {{1, {1, 2, 3, 4, 5}, "2 13 24 35 46"},
      {2, {1, 5}, "4 48"},
      {3, {1, 5}, "6 50"},
      {4, {1, 5}, "8 52"},
      {5, {1, 2, 3, 4, 5}, "10 21 32 43 54"}},
     // d = 472,441, h = 236,220, the outer grid 4,724,410 wide and high.
     {{-472441, 236220, -236220, 472441},
      {-236220, 472441, 5196851, 472441},
      {5196851, 472441, 5196851, -5196851},
      {5196851, -5196851, -472441, -5196851},
      {-472441, -5196851, -472441, 236220}}},
};

// The outer pads (the first of kind 1 when it is cell (1, 1)), then the inner pads.
std::vector<PadAt> ExpectedPads(const DefaultCase& C)
{
    std::vector<PadAt> pads = GridPads(C.outer, C.outerXs, C.outerYs);
    pads[0].kind = 1;
    std::vector<PadAt> inner = GridPads(C.inner, C.innerXs, C.innerYs);
    pads.insert(pads.end(), inner.begin(), inner.end());
    return pads;
}

template <class TStaggered, class TOuter, class TInner>
class Staggered : public GeneratorTest {
protected:
    // Runs the records in a fresh library at the origin given; answers the one component made.
    DumpComponent Run(const Records& R, int32_t XOrigin = 0, int32_t YOrigin = 0)
    {
        Editor().Reset();
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary, XOrigin, YOrigin);
        StaggeredForm form(R.outer, R.inner);
        TStaggered wizard;
        wizard.Form = &form;
        wizard.Outer = &outer;
        wizard.Inner = &inner;
        wizard.Execute();
        wizard.Outer = nullptr;
        wizard.Inner = nullptr;
        EXPECT_EQ(form.calls, 2);
        // The component takes the inner record's name.
        ExpectRequests(LibraryRequests(GetParamsName(R.inner)));
        Dump d = ReadDump();
        EXPECT_EQ(d.components.size(), 1u);
        return d.components.empty() ? DumpComponent() : d.components[0];
    }
    TOuter outer;
    TInner inner;
};

using StaggeredPga = Staggered<TStaggeredPGAWizard, TOuterPGAWizard, TInnerPGAWizard>;
using StaggeredBga = Staggered<TStaggeredBGAWizard, TOuterBGAWizard, TInnerBGAWizard>;

TEST_F(StaggeredPga, DefaultsInBothUnitSystems)
{
    for (const DefaultCase& c : Defaults) {
        SCOPED_TRACE(c.label);
        Records r = StaggeredRecords("SPGA48x11", c.pad, c.hole, c.spacing, c.width, c.naming, 11);
        SetParamsName(r.outer, "outer");
        DrawDefaultLayout(r);
        DumpComponent made = Run(r);
        EXPECT_EQ(outer.Params.OffsetX, 0);
        EXPECT_EQ(outer.Params.OffsetY, 0);
        EXPECT_EQ(inner.Params.OffsetX, c.spacing);
        EXPECT_EQ(inner.Params.OffsetY, -c.spacing);
        ExpectPads(made.pads, ExpectedPads(c), PgaKinds(c.pad, c.hole));
        ExpectTracks(made.tracks, c.outline, c.width);
        EXPECT_TRUE(made.arcs.empty());
    }
}

TEST_F(StaggeredBga, DefaultsPlaceAndNameLikeTheStaggeredPgaWithLands)
{
    for (const DefaultCase& c : Defaults) {
        SCOPED_TRACE(c.label);
        Records r = AsLands(StaggeredRecords("SBGA48x11", c.pad, 0, c.spacing, c.width, c.naming, 11));
        DrawDefaultLayout(r);
        DumpComponent made = Run(r);
        ExpectPads(made.pads, ExpectedPads(c), BgaKinds(c.pad));
        ExpectTracks(made.tracks, c.outline, c.width);
    }
}

TEST_F(StaggeredPga, OddPitchesShiftTheInnerGridByTheirTruncatedHalves)
{
    // Rows 5: outer 3 x 3 and inner 2 x 2, full. PitchX 1,000,001 and PitchY 999,999 shift the
    // inner grid by (500,000, -499,999); the origin is (1000, -500) mil; outline 50 mil out.
    struct {
        uint8_t naming;
        const char* outer[3];
        const char* inner[2];
    } styles[] = {{1, {"A1 C1 E1", "A3 C3 E3", "A5 C5 E5"}, {"B2 D2", "B4 D4"}},
                  {0, {"1 6 11", "3 8 13", "5 10 15"}, {"2 7", "4 9"}}};
    for (const auto& s : styles) {
        SCOPED_TRACE(static_cast<int>(s.naming));
        Records r = StaggeredRecords("SPGA13x5", 500000, 250000, 500000, 100000, s.naming, 5);
        for (TWizardParams* p : {&r.outer, &r.inner}) {
            p->PitchX = 1000001;
            p->PitchY = 999999;
        }
        DrawMatrix(r.outer, {"###", "###", "###"});
        DrawMatrix(r.inner, {"##", "##"});
        DumpComponent made = Run(r, 10000000, -5000000);
        EXPECT_EQ(inner.Params.OffsetX, 500000);
        EXPECT_EQ(inner.Params.OffsetY, -499999);
        std::vector<PadAt> pads = GridPads({{1, {1, 2, 3}, s.outer[0]}, {2, {1, 2, 3}, s.outer[1]},
                                            {3, {1, 2, 3}, s.outer[2]}},
                                           {10000000, 11000001, 12000002}, {-5000000, -5999999, -6999998});
        pads[0].kind = 1;
        std::vector<PadAt> innerPads = GridPads({{1, {1, 2}, s.inner[0]}, {2, {1, 2}, s.inner[1]}},
                                                {10500000, 11500001}, {-5499999, -6499998});
        pads.insert(pads.end(), innerPads.begin(), innerPads.end());
        ExpectPads(made.pads, pads, PgaKinds(500000, 250000));
        // The outer grid spans 2,000,002 by 1,999,998; d = 500,000, h = 250,000.
        ExpectTracks(made.tracks,
                     {{9500000, -4750000, 9750000, -4500000},
                      {9750000, -4500000, 12500002, -4500000},
                      {12500002, -4500000, 12500002, -7499998},
                      {12500002, -7499998, 9500000, -7499998},
                      {9500000, -7499998, 9500000, -4750000}},
                     100000);
    }
}

TEST_F(StaggeredPga, TwoRowsMakeOnlyTheOuterPad)
{
    // N = 1 outside, 0 inside: one pad on the origin inside a square s round it, chamfered.
    Records r = StaggeredRecords("SPGA1x2", 500000, 250000, 500000, 100000, 1, 2);
    DrawMatrix(r.outer, {"#"});
    DumpComponent made = Run(r);
    ExpectPads(made.pads, {{"A1", 0, 0, 0, 1}}, PgaKinds(500000, 250000));
    ExpectTracks(made.tracks,
                 {{-500000, 250000, -250000, 500000},
                  {-250000, 500000, 500000, 500000},
                  {500000, 500000, 500000, -500000},
                  {500000, -500000, -500000, -500000},
                  {-500000, -500000, -500000, 250000}},
                 100000);
}

TEST(StaggeredNames, LargeRowsInBothGridsOfBothFamilies)
{
    // Physical rows 2 Row - 1 and 2 Row: outer row 11 is pattern row 21 (AA), outer row 50 row 99
    // (DW), inner row 50 row 100 (DY). Numbers with C = 50 outside (99 per pattern row) and C = 49
    // inside (also 99).
    TOuterPGAWizard outerPga;
    TInnerPGAWizard innerPga;
    TOuterBGAWizard outerBga;
    TInnerBGAWizard innerBga;
    for (TPGAWizard* w : {static_cast<TPGAWizard*>(&outerPga), static_cast<TPGAWizard*>(&outerBga)})
        w->Params.ColCount = 50;
    for (TPGAWizard* w : {static_cast<TPGAWizard*>(&innerPga), static_cast<TPGAWizard*>(&innerBga)})
        w->Params.ColCount = 49;
    const struct {
        int32_t col, row;
        const char *outerAlpha, *outerNumber, *innerAlpha, *innerNumber;
    } cases[] = {{1, 1, "A1", "1", "B2", "2"},
                 {3, 11, "AA5", "995", "AB6", "996"},
                 {50, 50, "DW99", "4950", "DY100", "4951"},
                 {49, 50, "DW97", "4948", "DY98", "4949"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + ", " + std::to_string(c.row));
        for (uint8_t style : {0, 1}) {
            for (TPGAWizard* w : {static_cast<TPGAWizard*>(&outerPga), static_cast<TPGAWizard*>(&outerBga),
                                  static_cast<TPGAWizard*>(&innerPga), static_cast<TPGAWizard*>(&innerBga)})
                w->Params.NamingStyle = style;
            const char* outerName = style ? c.outerAlpha : c.outerNumber;
            const char* innerName = style ? c.innerAlpha : c.innerNumber;
            EXPECT_EQ(outerPga.PadName(c.col, c.row), outerName);
            EXPECT_EQ(outerBga.PadName(c.col, c.row), outerName);
            EXPECT_EQ(innerPga.PadName(c.col, c.row), innerName);
            EXPECT_EQ(innerBga.PadName(c.col, c.row), innerName);
        }
    }
}

}  // namespace
