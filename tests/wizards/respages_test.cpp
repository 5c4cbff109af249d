// The resistor form's page path: through hole 1 -> 2 -> 4 -> 5 -> 6 -> 7, surface mount
// 1 -> 3 -> 4 -> 5 -> 6 -> 7, Back retracing each to 0 (the form closes with result 3). The
// panel's own page change (SkipPadPage) and the buttons' targets must agree on every page.
#include "ResPages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Walk(int From, int TechIndex, bool Forward)
{
    std::vector<int> path{From};
    int page = From;
    while (Forward ? page < 7 : page > 0) {
        page = Forward ? Resnb::NextPage(page, TechIndex) : Resnb::BackPage(page, TechIndex);
        path.push_back(page);
    }
    return path;
}

TEST(ResistorPages, PathsForwardAndBackInBothTechnologies)
{
    EXPECT_EQ(Walk(1, 0, true), (std::vector<int>{1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(Walk(7, 0, false), (std::vector<int>{7, 6, 5, 4, 2, 1, 0}));
    EXPECT_EQ(Walk(1, 1, true), (std::vector<int>{1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Walk(7, 1, false), (std::vector<int>{7, 6, 5, 4, 3, 1, 0}));
    // No technology chosen: nothing is skipped from page 1 or back from page 4, but the pad
    // pages themselves still lead past each other.
    EXPECT_EQ(Walk(1, -1, true), (std::vector<int>{1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(Walk(7, -1, false), (std::vector<int>{7, 6, 5, 4, 3, 1, 0}));
}

TEST(ResistorPages, PanelPageChangeAgreesWithTheButtons)
{
    for (int tech : {-1, 0, 1}) {
        for (int page = 1; page <= 7; ++page) {
            if (page < 7) {
                EXPECT_EQ(Resnb::SkipPadPage(page, page + 1, tech), Resnb::NextPage(page, tech))
                    << "forward from " << page << ", technology " << tech;
            }
            EXPECT_EQ(Resnb::SkipPadPage(page, page - 1, tech), Resnb::BackPage(page, tech))
                << "back from " << page << ", technology " << tech;
        }
        EXPECT_EQ(Resnb::SkipPadPage(5, 5, tech), 5) << "no change, no skip";
    }
}

}  // namespace
