// What the capacitor, diode and resistor forms write into the parameter record, byte for byte:
// the record starts filled with 0x5A, so every field a form must not write shows as untouched.
// Values are the forms' imperial defaults (10,000 units to the mil).
#include "TwoPadForm.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

TWizardParams Filled()
{
    TWizardParams p;
    std::memset(&p, 0x5A, sizeof p);
    return p;
}

void SetName(TWizardParams& p, const char* Name)
{
    p.Name[0] = static_cast<uint8_t>(std::strlen(Name));
    std::memcpy(p.Name + 1, Name, p.Name[0]);
}

void ExpectSameBytes(const TWizardParams& Got, const TWizardParams& Want)
{
    const auto* g = reinterpret_cast<const uint8_t*>(&Got);
    const auto* w = reinterpret_cast<const uint8_t*>(&Want);
    for (size_t i = 0; i < sizeof(TWizardParams); ++i)
        if (g[i] != w[i]) {
            ADD_FAILURE() << "first difference at byte " << i << ": " << int(g[i]) << " instead of " << int(w[i]);
            return;
        }
}

TEST(TwoPadForm, ThroughHoleRecord)
{
    // The capacitor's defaults: 50 mil pads, 28 mil hole, 500 mil spacing, 100 mil clearance,
    // 10 mil width.
    TWizardParams got = Filled();
    WriteThroughHolePads(got, 500000, 500000, 500000, 280000, 1000000);
    WritePadPair(got, 5000000, 100000, "Capacitor");

    TWizardParams want = Filled();
    want.Technology = 0;
    want.PadTemplate = {74, 500000, 500000, 500000, 500000, 500000, 500000, 280000, 1, 1, 1};
    want.Pin1Template = want.PadTemplate;
    want.PitchX = want.PitchY = 5000000;
    want.RowCount = 1;
    want.ColCount = 2;
    want.Pin1Col = want.Pin1Row = 1;
    want.OutlineOffset = 1000000;
    want.OutlineWidth = 100000;
    SetName(want, "Capacitor");
    ExpectSameBytes(got, want);
}

TEST(TwoPadForm, ThroughHoleOuterSizesGoTopAndBottom)
{
    TWizardParams got = Filled();
    WriteThroughHolePads(got, 600000, 400000, 700000, 250000, -30000);
    EXPECT_EQ(got.PadTemplate.TopX, 600000);
    EXPECT_EQ(got.PadTemplate.TopY, 600000);
    EXPECT_EQ(got.PadTemplate.MidX, 400000);
    EXPECT_EQ(got.PadTemplate.MidY, 400000);
    EXPECT_EQ(got.PadTemplate.BottomX, 700000);
    EXPECT_EQ(got.PadTemplate.BottomY, 700000);
    EXPECT_EQ(got.OutlineOffset, -30000);
}

TEST(TwoPadForm, SurfaceMountRecord)
{
    // 100 x 50 mil pads, 600 mil spacing, 100 mil clearance negated, 10 mil width.
    TWizardParams got = Filled();
    WriteSurfaceMountPads(got, 1000000, 500000, 1000000);
    WritePadPair(got, 6000000, 100000, "Resistor");

    TWizardParams want = Filled();
    want.Technology = 1;
    want.PadTemplate = {1, 1000000, 500000, 1000000, 500000, 1000000, 500000, 0, 2, 2, 2};
    want.Pin1Template = want.PadTemplate;
    want.PitchX = want.PitchY = 6000000;
    want.RowCount = 1;
    want.ColCount = 2;
    want.Pin1Col = want.Pin1Row = 1;
    want.OutlineOffset = -1000000;
    want.OutlineWidth = 100000;
    SetName(want, "Resistor");
    ExpectSameBytes(got, want);
}

TEST(TwoPadForm, EdgesOfClearanceAndName)
{
    TWizardParams p = Filled();
    WriteSurfaceMountPads(p, 1, 1, INT_MIN);
    EXPECT_EQ(p.OutlineOffset, INT_MIN) << "the lowest coordinate has no negation; it must not trap";
    WriteSurfaceMountPads(p, 1, 1, INT_MAX);
    EXPECT_EQ(p.OutlineOffset, -INT_MAX);
    WriteSurfaceMountPads(p, 1, 1, -250000);
    EXPECT_EQ(p.OutlineOffset, 250000);

    std::string longName(300, 'c');
    longName[254] = 'e';
    WritePadPair(p, 1, 1, longName);
    EXPECT_EQ(p.Name[0], 255);
    EXPECT_EQ(p.Name[255], 'e');
}

TEST(TwoPadForm, CapacitorOutlineStyle)
{
    struct {
        int mount, geometry;
        uint8_t current, style;
    } cases[] = {
        {0, 0, 9, 3}, {0, 2, 9, 3}, {0, -1, 9, 3},  // axial, whatever the geometry box holds
        {1, 0, 9, 4},                               // radial: circle
        {1, 1, 9, 2},                               // oval
        {1, 2, 9, 0},                               // rectangle
        {1, 3, 9, 9}, {1, -1, 7, 7},                // no geometry: left as it is
        {-1, 0, 9, 4},                              // no mount chosen: the geometry decides
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapacitorOutlineStyle(c.mount, c.geometry, c.current), c.style)
            << "mount " << c.mount << ", geometry " << c.geometry;
}

}  // namespace
