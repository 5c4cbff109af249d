// The grid forms' rules on the layout spin edits, the proposed names and the parameter record as
// FillParameters writes it, checked at the record's byte offsets.
#include "GridRules.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace grid;

namespace {

TLayoutSpins Spins(int32_t rows, int32_t cutout, int32_t corner, int32_t centre)
{
    TLayoutSpins s;
    s.Rows = {rows, 50};
    s.Cutout = {cutout, 50};
    s.Corner = {corner, 50};
    s.Centre = {centre, 50};
    return s;
}

TEST(GridRules, SquareLayout)
{
    // Rows 5: corner maximum (5 + 1) div 2 = 3, a corner of 4 drops to 3; cut-out and centre
    // maxima 5, the cut-out 8 drops to 5.
    TLayoutSpins s = Spins(5, 8, 4, 2);
    SquareLayoutChanged(s, false);
    EXPECT_EQ(s.Corner.MaxValue, 3);
    EXPECT_EQ(s.Corner.Value, 3);
    EXPECT_EQ(s.Cutout.MaxValue, 5);
    EXPECT_EQ(s.Cutout.Value, 5);
    EXPECT_EQ(s.Centre.MaxValue, 5);
    EXPECT_EQ(s.Centre.Value, 2);

    // 60 typed into the rows: 50.
    s = Spins(60, 8, 2, 2);
    SquareLayoutChanged(s, false);
    EXPECT_EQ(s.Rows.Value, 50);
    EXPECT_EQ(s.Corner.MaxValue, 25);

    // Cut-out 0 zeroes and disables corner and centre; 1 enables them again, values staying 0.
    s = Spins(10, 0, 2, 2);
    SquareLayoutChanged(s, true);
    EXPECT_FALSE(s.CornerCentreEnabled);
    EXPECT_EQ(s.Corner.Value, 0);
    EXPECT_EQ(s.Centre.Value, 0);
    s.Cutout.Value = 1;
    SquareLayoutChanged(s, true);
    EXPECT_TRUE(s.CornerCentreEnabled);
    EXPECT_EQ(s.Corner.Value, 0);
    EXPECT_EQ(s.Centre.Value, 0);
    // A corner change leaves the switch alone.
    s = Spins(10, 0, 2, 2);
    s.CornerCentreEnabled = false;
    SquareLayoutChanged(s, false);
    EXPECT_FALSE(s.CornerCentreEnabled);
    EXPECT_EQ(s.Corner.Value, 2);

    // Entering the page: maxima and values, but no rows clamp.
    s = Spins(60, 55, 40, 2);
    SquareLayoutPageEntered(s);
    EXPECT_EQ(s.Rows.Value, 60);
    EXPECT_EQ(s.Cutout.MaxValue, 60);
    EXPECT_EQ(s.Cutout.Value, 55);
    EXPECT_EQ(s.Corner.MaxValue, 30);
    EXPECT_EQ(s.Corner.Value, 30);
}

TEST(GridRules, StaggeredLayout)
{
    // 49 stepped up by 2 shows 51, which the rows handler sets to 50.
    TLayoutSpins s = Spins(51, 5, 0, 0);
    StaggeredRowsChanged(s);
    EXPECT_EQ(s.Rows.Value, 50);

    // Rows 11, cut-out 5: after a rows change corner max 6 and centre max 11; after a layout
    // change both (5 + 1) div 2 = 3.
    s = Spins(11, 5, 6, 9);
    StaggeredRowsChanged(s);
    EXPECT_EQ(s.Cutout.MaxValue, 11);
    EXPECT_EQ(s.Corner.MaxValue, 6);
    EXPECT_EQ(s.Centre.MaxValue, 11);
    EXPECT_EQ(s.Corner.Value, 6);
    EXPECT_EQ(s.Centre.Value, 9);
    StaggeredLayoutChanged(s, false);
    EXPECT_EQ(s.Cutout.MaxValue, 11);
    EXPECT_EQ(s.Corner.MaxValue, 3);
    EXPECT_EQ(s.Centre.MaxValue, 3);
    EXPECT_EQ(s.Corner.Value, 3);
    EXPECT_EQ(s.Centre.Value, 3);

    s = Spins(11, 0, 1, 1);
    StaggeredLayoutChanged(s, true);
    EXPECT_FALSE(s.CornerCentreEnabled);
    EXPECT_EQ(s.Corner.Value, 0);
    EXPECT_EQ(s.Centre.Value, 0);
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
