// The resistor form's proposed name: "Axial " and the pad spacing in inches with one decimal.
// The spacing goes through mils rounded to three decimals (halves to even), then is divided by
// 1000 and written correctly rounded from its binary value, with "." in every locale. Expected
// texts are worked by hand from the decimal expansion of each binary value.
#include "ResName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "CompDef.h"
#include "PCBProcs.h"

namespace {

struct NameCase {
    const char* what;
    int32_t coord;
    const char* name;
};

// 10,000 coordinate units to the mil.
const NameCase kNames[] = {
    {"imperial default, 600 mil: 0.59999999999999997...", 6000000, "Axial 0.6"},
    {"1000 mil: exactly 1", 10000000, "Axial 1.0"},
    {"400 mil: 0.40000000000000002...", 4000000, "Axial 0.4"},
    {"650 mil: 0.65000000000000002... lies above the half", 6500000, "Axial 0.7"},
    {"150 mil: 0.14999999999999999... lies below the half", 1500000, "Axial 0.1"},
    {"350 mil: 0.34999999999999997... lies below the half", 3500000, "Axial 0.3"},
    {"450 mil: 0.45000000000000001... lies above the half", 4500000, "Axial 0.5"},
    {"250 mil: 0.25 is an exact half, to the even digit", 2500000, "Axial 0.2"},
    {"50 mil: 0.05000000000000000277...", 500000, "Axial 0.1"},
    {"no spacing", 0, "Axial 0.0"},
    {"99,999 mil rounds up to a new digit", 999990000, "Axial 100.0"},
    {"a negative spacing keeps its sign", -6000000, "Axial -0.6"},
    {"metric default 15.2 mm = 598.425 mil", 5984252, "Axial 0.6"},
    {"12.6 mm = 496.063 mil", 4960630, "Axial 0.5"},
};

void ExpectNames()
{
    for (const NameCase& c : kNames)
        EXPECT_EQ(Resnb::AxialName(c.coord), c.name) << c.what;
}

TEST(ResistorName, SpacingInInchesWithOneDecimal)
{
    ExpectNames();
}

TEST(ResistorName, DefaultsOfBothUnitSystems)
{
    // The form's spacing default is 600 mil: exact in mils, 15.2 mm in millimetres.
    EXPECT_EQ(Resnb::AxialName(DefaultCoord(RT_PCB::eImperial, 600)), "Axial 0.6");
    int32_t metric = DefaultCoord(RT_PCB::eMetric, 600);
    EXPECT_NEAR(Resnb::CoordToMils(metric), 598.425, 1e-9);
    EXPECT_EQ(Resnb::AxialName(metric), "Axial 0.6");
}

TEST(ResistorName, PointWhateverTheLocale)
{
    const char* commaLocales[] = {"German_Germany.1252", "de-DE", "German", "de_DE.UTF-8", "fr-FR"};
    std::string saved = std::setlocale(LC_ALL, nullptr);
    bool comma = false;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            comma = true;
            break;
        }
    }
    ASSERT_TRUE(comma) << "no locale with a decimal comma could be set";
    ExpectNames();
    EXPECT_EQ(Resnb::FormatOneDecimal(12.25), "12.2");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ResistorName, MilsRoundedToThreeDecimalsHalvesToEven)
{
    struct {
        int32_t coord;
        double mils;
    } cases[] = {
        {6000000, 600.0},     {5984252, 598.425},  // 598.4252 -> 598.425
        {5984256, 598.426},                        // 598.4256 -> 598.426
        {5, 0.0},             {15, 0.002},         // 0.5 and 1.5 thousandths: to even
        {25, 0.002},          {35, 0.004},
        {-15, -0.002},        {-5984256, -598.426},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Resnb::CoordToMils(c.coord), c.mils) << c.coord;
}

TEST(ResistorName, OneDecimalFieldOfAtLeastTwo)
{
    struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},   {0.04, "0.0"},  {0.05, "0.1"},  {0.95, "0.9"},  // 0.94999999999999995559
        {9.95, "9.9"},  {9.96, "10.0"}, {0.75, "0.8"},  {0.85, "0.8"},  // 0.84999999999999997780
        {-0.25, "-0.2"}, {1234.5, "1234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resnb::FormatOneDecimal(c.value), c.text) << c.value;
}

}  // namespace
