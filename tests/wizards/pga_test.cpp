// The PGA generator and the BGA generator, which is the same algorithm with the BGA form's lands.
// Expected values are worked by hand from the grid convention: cell (Col, Row) from 1, columns to
// the right, rows downwards (Y falls), pads made column by column from the top; numeric names
// (Row - 1) x ColCount + Col, alphanumeric names the row letters over ABCDEFGHJKLMNPRTUVWY before
// the column; the outline OutlineOffset round the full grid from the board origin, its top-left
// corner chamfered by Trunc(OutlineOffset / 2).
#include "GridTestSupport.h"

#include "BGA2Def.h"
#include "Pga2def.h"

namespace {

// The forms' default layout: 10 x 10, cut-out 8, corner 2, centre 2: the outer ring, an L of
// three pads at each corner of the hole and two pads in the middle of each of its edges; 56 pads.
void DrawDefaultLayout(TWizardParams& P)
{
    DrawMatrix(P, {"##########",
                   "###.##.###",
                   "##......##",
                   "#........#",
                   "##......##",
                   "##......##",
                   "#........#",
                   "##......##",
                   "###.##.###",
                   "##########"});
}

struct DefaultCase {
    const char* label;
    int32_t pad, hole, pitch, width;
    uint8_t naming;
    std::vector<int64_t> steps;  // (k - 1) x pitch for k = 1 ... 10
    std::vector<GridColumn> columns;
    std::vector<TrackAt> outline;
};

// The form's defaults: pad 50 mil, hole 25 mil, pitch 100 mil, outline 10 mil; imperial with the
// form's "Alpha Numeric", metric (1.2 mm, 0.6 mm, 2.5 mm, 0.2 mm) with "Numeric".
const DefaultCase Defaults[] = {
    {"imperial",
     500000,
     250000,
     1000000,
     100000,
     1,
     {0, 1000000, 2000000, 3000000, 4000000, 5000000, 6000000, 7000000, 8000000, 9000000},
     {{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "A1 B1 C1 D1 E1 F1 G1 H1 J1 K1"},
      {2, {1, 2, 3, 5, 6, 8, 9, 10}, "A2 B2 C2 E2 F2 H2 J2 K2"},
      {3, {1, 2, 9, 10}, "A3 B3 J3 K3"},
      {4, {1, 10}, "A4 K4"},
      {5, {1, 2, 9, 10}, "A5 B5 J5 K5"},
      {6, {1, 2, 9, 10}, "A6 B6 J6 K6"},
      {7, {1, 10}, "A7 K7"},
      {8, {1, 2, 9, 10}, "A8 B8 J8 K8"},
      {9, {1, 2, 3, 5, 6, 8, 9, 10}, "A9 B9 C9 E9 F9 H9 J9 K9"},
      {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "A10 B10 C10 D10 E10 F10 G10 H10 J10 K10"}},
     // d = 100 mil, h = 50 mil, the grid 900 mil wide and high.
     {{-1000000, 500000, -500000, 1000000},
      {-500000, 1000000, 10000000, 1000000},
      {10000000, 1000000, 10000000, -10000000},
      {10000000, -10000000, -1000000, -10000000},
      {-1000000, -10000000, -1000000, 500000}}},
    {"metric",
     472441,
     236220,
     984252,
     78740,
     0,
     {0, 984252, 1968504, 2952756, 3937008, 4921260, 5905512, 6889764, 7874016, 8858268},
     {{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1 11 21 31 41 51 61 71 81 91"},
      {2, {1, 2, 3, 5, 6, 8, 9, 10}, "2 12 22 42 52 72 82 92"},
      {3, {1, 2, 9, 10}, "3 13 83 93"},
      {4, {1, 10}, "4 94"},
      {5, {1, 2, 9, 10}, "5 15 85 95"},
      {6, {1, 2, 9, 10}, "6 16 86 96"},
      {7, {1, 10}, "7 97"},
      {8, {1, 2, 9, 10}, "8 18 88 98"},
      {9, {1, 2, 3, 5, 6, 8, 9, 10}, "9 19 29 49 59 79 89 99"},
      {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "10 20 30 40 50 60 70 80 90 100"}},
     // d = 984,252, h = 492,126, the grid 8,858,268 wide and high.
     {{-984252, 492126, -492126, 984252},
      {-492126, 984252, 9842520, 984252},
      {9842520, 984252, 9842520, -9842520},
      {9842520, -9842520, -984252, -9842520},
      {-984252, -9842520, -984252, 492126}}},
};

std::vector<int64_t> Negated(const std::vector<int64_t>& V)
{
    std::vector<int64_t> out;
    for (int64_t v : V)
        out.push_back(-v);
    return out;
}

template <class TWizard>
class Grid : public GeneratorTest {
protected:
    void Run(const TWizardParams& P)
    {
        RecordForm form(P);
        TWizard wizard;
        wizard.Form = &form;
        wizard.Execute();
        EXPECT_EQ(wizard.Params.OffsetX, 0);
        EXPECT_EQ(wizard.Params.OffsetY, 0);
    }
    // Runs P in a fresh library at the origin given; answers the one component made.
    DumpComponent RunInLibrary(const TWizardParams& P, int32_t XOrigin = 0, int32_t YOrigin = 0)
    {
        Editor().Reset();
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary, XOrigin, YOrigin);
        Run(P);
        ExpectRequests(LibraryRequests(GetParamsName(P)));
        Dump d = ReadDump();
        EXPECT_EQ(d.components.size(), 1u);
        return d.components.empty() ? DumpComponent() : d.components[0];
    }
};

using Pga = Grid<TPGAWizard>;
using Bga = Grid<TBGAWizard>;

TEST_F(Pga, DefaultsInBothUnitSystems)
{
    for (const DefaultCase& c : Defaults) {
        SCOPED_TRACE(c.label);
        TWizardParams p = PgaRecord("PGA56x10", c.pad, c.hole, c.pitch, c.width, c.naming, 10);
        DrawDefaultLayout(p);
        DumpComponent made = RunInLibrary(p);
        std::vector<PadAt> pads = GridPads(c.columns, c.steps, Negated(c.steps));
        pads[0].kind = 1;  // cell (1, 1)
        ExpectPads(made.pads, pads, PgaKinds(c.pad, c.hole));
        ExpectTracks(made.tracks, c.outline, c.width);
        EXPECT_TRUE(made.arcs.empty());
    }
}

TEST_F(Bga, DefaultsPlaceAndNameLikeThePgaWithRoundLandsOnTheTopLayer)
{
    for (const DefaultCase& c : Defaults) {
        SCOPED_TRACE(c.label);
        TWizardParams p = BgaRecord("BGA56x10", c.pad, c.pitch, c.width, c.naming, 10);
        DrawDefaultLayout(p);
        DumpComponent made = RunInLibrary(p);
        std::vector<PadAt> pads = GridPads(c.columns, c.steps, Negated(c.steps));
        pads[0].kind = 1;  // takes the pin-1 template, which is a land like every other
        ExpectPads(made.pads, pads, BgaKinds(c.pad));
        ExpectTracks(made.tracks, c.outline, c.width);
    }
}

TEST_F(Pga, ThreeByThreeNamesRowByRowAlthoughMadeColumnByColumn)
{
    // Pitch 100 mil along a row, 200 mil along a column, origin (1000, -500) mil, an odd
    // OutlineOffset of 1,000,001: the chamfer is 500,000 (the half unit is dropped). The matrix
    // also holds a fourth column and row, outside the counts: never looked at.
    struct {
        uint8_t naming;
        const char* names[3];
    } styles[] = {{0, {"1 4 7", "2 5 8", "3 6 9"}}, {1, {"A1 B1 C1", "A2 B2 C2", "A3 B3 C3"}}};
    for (const auto& s : styles) {
        SCOPED_TRACE(static_cast<int>(s.naming));
        TWizardParams p = PgaRecord("PGA9", 500000, 250000, 1000000, 100000, s.naming, 3);
        p.PitchY = 2000000;
        p.OutlineOffset = 1000001;
        DrawMatrix(p, {"####", "####", "####", "####"});
        DumpComponent made = RunInLibrary(p, 10000000, -5000000);
        std::vector<PadAt> pads = GridPads({{1, {1, 2, 3}, s.names[0]}, {2, {1, 2, 3}, s.names[1]},
                                            {3, {1, 2, 3}, s.names[2]}},
                                           {10000000, 11000000, 12000000}, {-5000000, -7000000, -9000000});
        pads[0].kind = 1;
        ExpectPads(made.pads, pads, PgaKinds(500000, 250000));
        ExpectTracks(made.tracks,
                     {{8999999, -4500000, 9500000, -3999999},
                      {9500000, -3999999, 13000001, -3999999},
                      {13000001, -3999999, 13000001, -10000001},
                      {13000001, -10000001, 8999999, -10000001},
                      {8999999, -10000001, 8999999, -4500000}},
                     100000);
    }
}

TEST_F(Pga, HolesKeepTheirNumbersAndAnEmptyPin1CellLeavesOnlyTheChamfer)
{
    // Cell (1, 1) is empty: no pad takes the pin-1 template. Origin (-2000, 3000) mil; no outline.
    TWizardParams p = PgaRecord("PGA8", 500000, 250000, 1000000, 0, 0, 3);
    DrawMatrix(p, {".##", "###", "###"});
    DumpComponent made = RunInLibrary(p, -20000000, 30000000);
    ExpectPads(made.pads,
               GridPads({{1, {2, 3}, "4 7"}, {2, {1, 2, 3}, "2 5 8"}, {3, {1, 2, 3}, "3 6 9"}},
                        {-20000000, -19000000, -18000000}, {30000000, 29000000, 28000000}),
               PgaKinds(500000, 250000));
    EXPECT_TRUE(made.tracks.empty());
    EXPECT_TRUE(made.arcs.empty());
}

TEST_F(Pga, RowsBeyondTwentyTakeTwoLetters)
{
    // A 50 x 50 grid holding only the cells below, pitch 100 mil.
    struct {
        uint8_t naming;
        const char* first;
        const char* last;
    } styles[] = {{1, "A1 Y1 AA1 AY1 BA1 BK1", "A50 BK50"}, {0, "1 951 1001 1951 2001 2451", "50 2500"}};
    std::vector<int64_t> xs(50), ys(50);
    xs[0] = 0;
    xs[49] = 49000000;
    for (int r : {1, 20, 21, 40, 41, 50})
        ys[r - 1] = -(r - 1) * 1000000LL;
    for (const auto& s : styles) {
        SCOPED_TRACE(static_cast<int>(s.naming));
        TWizardParams p = PgaRecord("PGA8x50", 500000, 250000, 1000000, 100000, s.naming, 50);
        SetCells(p, {{1, 1}, {1, 20}, {1, 21}, {1, 40}, {1, 41}, {1, 50}, {50, 1}, {50, 50}});
        DumpComponent made = RunInLibrary(p);
        std::vector<PadAt> pads = GridPads({{1, {1, 20, 21, 40, 41, 50}, s.first}, {50, {1, 50}, s.last}}, xs, ys);
        pads[0].kind = 1;
        ExpectPads(made.pads, pads, PgaKinds(500000, 250000));
        ExpectTracks(made.tracks,
                     {{-1000000, 500000, -500000, 1000000},
                      {-500000, 1000000, 50000000, 1000000},
                      {50000000, 1000000, 50000000, -50000000},
                      {50000000, -50000000, -1000000, -50000000},
                      {-1000000, -50000000, -1000000, 500000}},
                     100000);
    }
}

TEST_F(Pga, CountsAbove50LookOnlyAtTheMatrix)
{
    // 60 x 60: rows 51 ... 60 of a column would lie in the next column's first cells, columns
    // 51 ... 60 in the bytes after the matrix, which are not zero here. Only the three set cells
    // are pads; the outline still surrounds 60 x 60 cell centres.
    TWizardParams p = PgaRecord("PGA3", 500000, 250000, 1000000, 100000, 0, 60);
    SetCells(p, {{1, 1}, {2, 1}, {50, 50}});
    p.RowOffsetX = p.RowOffsetY = 0x01010101;
    p.Polarised = 1;
    DumpComponent made = RunInLibrary(p);
    ExpectPads(made.pads,
               {{"1", 0, 0, 0, 1}, {"2", 1000000, 0, 0, 0}, {"2990", 49000000, -49000000, 0, 0}},
               PgaKinds(500000, 250000));
    ExpectTracks(made.tracks,
                 {{-1000000, 500000, -500000, 1000000},
                  {-500000, 1000000, 60000000, 1000000},
                  {60000000, 1000000, 60000000, -60000000},
                  {60000000, -60000000, -1000000, -60000000},
                  {-1000000, -60000000, -1000000, 500000}},
                 100000);
}

TEST_F(Pga, NoRowsOrColumnsDrawsTheOutlineOfAnEmptyGrid)
{
    // W = -PitchX, H = -PitchY: the right edge at d - PitchX = 0, the bottom at PitchY - d = 0.
    TWizardParams p = PgaRecord("PGA0", 500000, 250000, 1000000, 100000, 1, 0);
    DrawDefaultLayout(p);
    DumpComponent made = RunInLibrary(p);
    EXPECT_TRUE(made.pads.empty());
    ExpectTracks(made.tracks,
                 {{-1000000, 500000, -500000, 1000000},
                  {-500000, 1000000, 0, 1000000},
                  {0, 1000000, 0, 0},
                  {0, 0, -1000000, 0},
                  {-1000000, 0, -1000000, 500000}},
                 100000);
}

TEST_F(Pga, NumbersOfAVeryWideGridAreNotCutTo32Bits)
{
    // ColCount 2,147,483,647: the second row starts at number 2,147,483,648.
    TWizardParams p = PgaRecord("PGAwide", 500000, 250000, 0, 0, 0, 2);
    p.ColCount = 2147483647;
    p.PitchY = 1000000;
    SetCells(p, {{1, 2}, {2, 2}});
    DumpComponent made = RunInLibrary(p);
    ExpectPads(made.pads, {{"2147483648", 0, -1000000, 0, 0}, {"2147483649", 0, -1000000, 0, 0}},
               PgaKinds(500000, 250000));
}

TEST_F(Pga, AGridBeyondThirtyTwoBitsIsRefusedBeforeAnything)
{
    // Pads: cell (50, 1) at 49 x 50,000,000. Outline alone: its right edge at
    // 1,000,000 + 49 x 45,000,000 = 2,206,000,000; without an outline the same grid is made.
    TWizardParams pads = PgaRecord("PGA2", 500000, 250000, 50000000, 0, 0, 50);
    SetCells(pads, {{1, 1}, {50, 1}});
    TWizardParams outline = PgaRecord("PGA1", 500000, 250000, 45000000, 100000, 0, 50);
    outline.OutlineOffset = 1000000;
    SetCells(outline, {{1, 1}});
    for (const TWizardParams* p : {&pads, &outline}) {
        Editor().Reset();
        Padwright().Reset();
        Messages().clear();
        NewDocument(Tracewell::DocLibrary);
        Run(*p);
        ExpectRequests({});
        EXPECT_EQ(CallLog().find("CreateObject"), std::string::npos);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], SFootprintOutOfRange);
    }
    Messages().clear();
    outline.OutlineWidth = 0;
    DumpComponent made = RunInLibrary(outline);
    EXPECT_TRUE(Messages().empty());
    ExpectPads(made.pads, {{"1", 0, 0, 0, 1}}, PgaKinds(500000, 250000));
}

TEST(PgaNames, RowLettersSkipIOQSXAndCountOnInBase20)
{
    const struct {
        int64_t row;
        const char* letters;
    } cases[] = {{1, "A"},   {8, "H"},    {9, "J"},    {12, "M"},  {13, "N"},   {14, "P"},  {15, "R"},
                 {16, "T"},  {17, "U"},   {19, "W"},   {20, "Y"},  {21, "AA"},  {22, "AB"}, {40, "AY"},
                 {41, "BA"}, {50, "BK"},  {100, "DY"}, {420, "YY"}, {421, "AAA"}, {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TPGAWizard::RowLetters(c.row), c.letters) << c.row;
}

}  // namespace
