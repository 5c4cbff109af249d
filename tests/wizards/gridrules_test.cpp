// The grid forms' rules on the layout spin edits, the proposed names and the parameter record as
// FillParameters writes it, checked at the record's byte offsets.
#include "GridRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace grid;

namespace {

// Values and maxima as "rows/cut-out/corner/centre".
struct Four {
    int32_t rows, cutout, corner, centre;
};

std::string Show(const Four& f)
{
    return std::to_string(f.rows) + "/" + std::to_string(f.cutout) + "/" + std::to_string(f.corner) + "/" +
           std::to_string(f.centre);
}

TLayoutSpins Spins(const Four& Values, const Four& Maxima, bool Enabled)
{
    TLayoutSpins s;
    s.Rows = {Values.rows, Maxima.rows};
    s.Cutout = {Values.cutout, Maxima.cutout};
    s.Corner = {Values.corner, Maxima.corner};
    s.Centre = {Values.centre, Maxima.centre};
    s.CornerCentreEnabled = Enabled;
    return s;
}

constexpr TGridKind Square = TGridKind::Square;
constexpr TGridKind Staggered = TGridKind::Staggered;
// The maxima of the form sources: the PGA and BGA rows lowered to 50 by the constructor, the
// staggered rows 51.
constexpr Four SquareMax{50, 50, 50, 50};
constexpr Four StaggeredMax{51, 51, 50, 50};
// Entering the layout page instead of a spin edit's change.
constexpr int PageEntered = -1;

// One handler run on values as the user left them. Every value a handler lowers raises that spin
// edit's own change event, whose handler runs at once on the values as they then stand (a
// staggered rows change that lowers the cut-out ends with the cut-out's maxima for corner and
// centre). Worked by hand: maxima cut-out = R; corner (R + 1) div 2 and centre R, or in the
// staggered forms after a layout change both (cut-out + 1) div 2.
TEST(GridRules, LayoutHandlersAndWhatTheyRaise)
{
    struct Case {
        const char* what;
        TGridKind kind;
        Four values;
        Four maxima;
        bool enabled;
        int changed;  // a TLayoutSpin, or PageEntered
        const char* wantValues;
        const char* wantMaxima;
        bool wantEnabled;
    };
    const int Rows = static_cast<int>(TLayoutSpin::Rows), Cutout = static_cast<int>(TLayoutSpin::Cutout),
              Corner = static_cast<int>(TLayoutSpin::Corner), Centre = static_cast<int>(TLayoutSpin::Centre);
    const Case cases[] = {
        // Rows 5: cut-out 8 drops to 5 (its own handler keeps corner and centre enabled).
        {"rows 5", Square, {5, 8, 2, 2}, SquareMax, true, Rows, "5/5/2/2", "50/5/3/5", true},
        {"corner 4 with rows 5 drops to 3", Square, {5, 5, 4, 2}, {50, 5, 3, 5}, true, Corner, "5/5/3/2",
         "50/5/3/5", true},
        {"rows 60 become 50", Square, {60, 8, 2, 2}, SquareMax, true, Rows, "50/8/2/2", "50/50/25/50", true},
        {"centre 12 with rows 10 drops to 10", Square, {10, 8, 2, 12}, SquareMax, true, Centre, "10/8/2/10",
         "50/10/5/10", true},
        {"cut-out 0 zeroes and greys corner and centre", Square, {10, 0, 2, 2}, SquareMax, true, Cutout, "10/0/0/0",
         "50/10/5/10", false},
        {"cut-out 1 enables them, values stay 0", Square, {10, 1, 0, 0}, {50, 10, 5, 10}, false, Cutout, "10/1/0/0",
         "50/10/5/10", true},
        {"a corner change leaves the switch alone", Square, {10, 0, 2, 2}, SquareMax, false, Corner, "10/0/2/2",
         "50/10/5/10", false},
        // Rows 0 lower the cut-out to 0, and the cut-out's own handler greys corner and centre.
        {"rows 0 grey corner and centre", Square, {0, 8, 2, 2}, SquareMax, true, Rows, "0/0/0/0", "50/0/0/0", false},
        {"rows 0 with the cut-out 0 already", Square, {0, 0, 0, 0}, {50, 10, 5, 10}, false, Rows, "0/0/0/0",
         "50/0/0/0", false},
        {"entering the page: no rows clamp", Square, {60, 8, 2, 2}, SquareMax, true, PageEntered, "60/8/2/2",
         "50/60/30/60", true},
        {"entering the page lowers the corner", Square, {50, 50, 30, 2}, SquareMax, true, PageEntered, "50/50/25/2",
         "50/50/25/50", true},

        {"staggered rows 51 become 50", Staggered, {51, 5, 0, 0}, StaggeredMax, true, Rows, "50/5/0/0",
         "51/50/25/50", true},
        {"staggered rows 11: maxima from the rows", Staggered, {11, 5, 6, 9}, StaggeredMax, true, Rows, "11/5/6/9",
         "51/11/6/11", true},
        {"staggered corner: maxima from the cut-out", Staggered, {11, 5, 6, 9}, {51, 11, 6, 11}, true, Corner,
         "11/5/3/3", "51/11/3/3", true},
        {"staggered cut-out 0", Staggered, {11, 0, 1, 1}, {51, 11, 6, 11}, true, Cutout, "11/0/0/0", "51/11/0/0",
         false},
        {"staggered rows 5 lower the cut-out, whose maxima stay", Staggered, {5, 11, 6, 6}, {51, 50, 6, 6}, true,
         Rows, "5/5/3/3", "51/5/3/3", true},
        {"staggered rows 1", Staggered, {1, 5, 0, 0}, StaggeredMax, true, Rows, "1/1/0/0", "51/1/1/1", true},
        {"staggered rows 0 grey corner and centre", Staggered, {0, 5, 1, 1}, StaggeredMax, true, Rows, "0/0/0/0",
         "51/0/0/0", false},
        {"staggered page entered as a rows change", Staggered, {60, 5, 0, 0}, StaggeredMax, true, PageEntered,
         "50/5/0/0", "51/50/25/50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLayoutSpins s = Spins(c.values, c.maxima, c.enabled);
        if (c.changed == PageEntered)
            LayoutPageEntered(s, c.kind);
        else
            LayoutSpinChanged(s, c.kind, static_cast<TLayoutSpin>(c.changed));
        EXPECT_EQ(Show({s.Rows.Value, s.Cutout.Value, s.Corner.Value, s.Centre.Value}), c.wantValues);
        EXPECT_EQ(Show({s.Rows.MaxValue, s.Cutout.MaxValue, s.Corner.MaxValue, s.Centre.MaxValue}), c.wantMaxima);
        EXPECT_EQ(s.CornerCentreEnabled, c.wantEnabled);
    }
}

TEST(GridRules, ProposedNames)
{
    uint8_t m[Cells], o[Cells], i[Cells];
    BuildPadMatrix(m, {10, 8, 2, 2});
    EXPECT_EQ(ProposedName("PGA", CountPads(m, 10), 10), "PGA56x10");
    EXPECT_EQ(ProposedName("BGA", CountPads(m, 10), 10), "BGA56x10");
    BuildOuterMatrix(o, {11, 5, 0, 0});
    BuildInnerMatrix(i, {11, 5, 0, 0});
    EXPECT_EQ(ProposedName("SPGA", CountPads(o, 11) + CountPads(i, 11), 11), "SPGA48x11");
    // An even rows value is named by itself although the pattern is one narrower.
    BuildOuterMatrix(o, {12, 5, 0, 0});
    BuildInnerMatrix(i, {12, 5, 0, 0});
    EXPECT_EQ(ProposedName("SBGA", CountPads(o, 12) + CountPads(i, 12), 12), "SBGA48x12");
}

int32_t I32(const TWizardParams& p, size_t offset)
{
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&p) + offset, 4);
    return v;
}

uint8_t U8(const TWizardParams& p, size_t offset)
{
    return reinterpret_cast<const uint8_t*>(&p)[offset];
}

// A pad template at its offset: layer, six sizes, hole, three shapes.
void ExpectTemplate(const TWizardParams& p, size_t at, uint8_t layer, int32_t size, int32_t hole, uint8_t shape)
{
    EXPECT_EQ(U8(p, at), layer) << at;
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(I32(p, at + 1 + 4 * k), size) << at << " size " << k;
    EXPECT_EQ(I32(p, at + 25), hole) << at;
    EXPECT_EQ(U8(p, at + 29), shape) << at;
    EXPECT_EQ(U8(p, at + 30), shape) << at;
    EXPECT_EQ(U8(p, at + 31), shape) << at;
}

// 50 mil pad, 25 mil hole, 100 mil spacing, 10 mil outline (10,000 units a mil).
TEST(GridRules, FillGridRecords)
{
    TGridFormValues v;
    v.PadSize = 500000;
    v.HoleSize = 250000;
    v.Spacing = 1000000;
    v.OutlineWidth = 100000;
    v.NamingIndex = 1;
    v.Name = "PGA56x10";
    v.Layout = {10, 8, 2, 2};
    TWizardParams p;
    std::memset(&p, 0xEE, sizeof p);
    FillGridParams(p, v);
    EXPECT_EQ(U8(p, 0), 8);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&p) + 1, "PGA56x10", 8), 0);
    EXPECT_EQ(I32(p, 256), static_cast<int32_t>(0xEEEEEEEE));  // offsets: the generator's
    EXPECT_EQ(U8(p, 265), 1);
    ExpectTemplate(p, 267, 74, 500000, 250000, 1);
    ExpectTemplate(p, 299, 74, 500000, 250000, 2);
    EXPECT_EQ(I32(p, 331), 1);
    EXPECT_EQ(I32(p, 335), 1);
    EXPECT_EQ(I32(p, 339), 10);
    EXPECT_EQ(I32(p, 343), 10);
    EXPECT_EQ(I32(p, 347), 1000000);
    EXPECT_EQ(I32(p, 351), 1000000);
    // Matrix byte (Col - 1) x 50 + (Row - 1): (1, 1) a pad, (4, 2) none, (5, 2) a centre pad.
    EXPECT_EQ(U8(p, 355 + 0), 1);
    EXPECT_EQ(U8(p, 355 + 3 * 50 + 1), 0);
    EXPECT_EQ(U8(p, 355 + 4 * 50 + 1), 1);
    EXPECT_EQ(U8(p, 355 + 10 * 50), 0);  // (11, 1): outside the grid, cleared
    EXPECT_EQ(U8(p, 2864), 1);
    EXPECT_EQ(I32(p, 2865), 100000);
    EXPECT_EQ(I32(p, 2869), 1000000);

    // Ball grid: top layer, all round, the holes left as they were; "Numeric".
    TWizardParams b;
    std::memset(&b, 0, sizeof b);
    v.Ball = true;
    v.NamingIndex = 0;
    FillGridParams(b, v);
    ExpectTemplate(b, 267, 1, 500000, 0, 1);
    ExpectTemplate(b, 299, 1, 500000, 0, 1);
    EXPECT_EQ(U8(b, 265), 0);
    // No item selected: the naming style stays.
    b.NamingStyle = 1;
    v.NamingIndex = -1;
    FillGridParams(b, v);
    EXPECT_EQ(U8(b, 265), 1);
}

// Staggered defaults, 50 mil spacing: the outer record first (6 x 6, pin 1 at (1, 1)), every
// later one the inner record (5 x 5, no pin-1 pad); both at a 100 mil pitch, outline 50 mil out.
TEST(GridRules, FillStaggeredRecordsInOrder)
{
    TGridFormValues v;
    v.PadSize = 500000;
    v.HoleSize = 250000;
    v.Spacing = 500000;
    v.OutlineWidth = 100000;
    v.NamingIndex = 1;
    v.Name = "SPGA48x11";
    v.Layout = {11, 5, 0, 0};
    int32_t fills = 0;
    TWizardParams outer{}, inner{}, again{};
    FillStaggeredParams(outer, v, fills);
    EXPECT_EQ(fills, 1);
    FillStaggeredParams(inner, v, fills);
    FillStaggeredParams(again, v, fills);
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(I32(outer, 339), 6);
    EXPECT_EQ(I32(outer, 343), 6);
    EXPECT_EQ(I32(outer, 331), 1);
    EXPECT_EQ(I32(outer, 335), 1);
    EXPECT_EQ(I32(inner, 339), 5);
    EXPECT_EQ(I32(inner, 343), 5);
    EXPECT_EQ(I32(inner, 331), 0);
    EXPECT_EQ(I32(inner, 335), 0);
    for (const TWizardParams* p : {&outer, &inner}) {
        EXPECT_EQ(I32(*p, 347), 1000000);
        EXPECT_EQ(I32(*p, 351), 1000000);
        EXPECT_EQ(I32(*p, 2869), 500000);
        EXPECT_EQ(U8(*p, 2864), 1);
        ExpectTemplate(*p, 267, 74, 500000, 250000, 1);
        ExpectTemplate(*p, 299, 74, 500000, 250000, 2);
    }
    EXPECT_EQ(CountPads(outer.PadMatrix, 6), 32);
    EXPECT_EQ(CountPads(inner.PadMatrix, 5), 16);
    EXPECT_EQ(std::memcmp(&inner, &again, sizeof inner), 0);
    // Outer (3, 3) is in its 2 x 2 hole; inner (2, 2) in its 3 x 3 one.
    EXPECT_EQ(U8(outer, 355 + 2 * 50 + 2), 0);
    EXPECT_EQ(U8(inner, 355 + 1 * 50 + 1), 0);
    EXPECT_EQ(U8(inner, 355 + 0), 1);

    // A spacing whose double leaves the coordinate range is held at its edge, not wrapped.
    v.Spacing = 2000000000;
    TWizardParams big{};
    int32_t f2 = 0;
    FillStaggeredParams(big, v, f2);
    EXPECT_EQ(I32(big, 347), 2147483647);
}

} // namespace
