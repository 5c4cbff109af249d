/*
 * Page arithmetic for the resistor form: a move onto the pad page of the other technology goes one
 * page further, in both directions.
 */
#include "ResPages.h"

namespace Resnb {

namespace {
constexpr int kThroughHole = 0;
constexpr int kSurfaceMount = 1;
}  // namespace

int SkipPadPage(int OldPage, int NewPage, int TechIndex)
{
    if (OldPage < NewPage) {
        // Forward, the target moves one page further in two cases: from page 1 in surface mount (2
        // becomes 3), and from page 2 whatever the technology (3 becomes 4).
        if ((OldPage == 1 && TechIndex == kSurfaceMount) || OldPage == 2)
            return NewPage + 1;
    } else if (NewPage < OldPage) {
        if ((OldPage == 4 && TechIndex == kThroughHole) || OldPage == 3)
            return NewPage - 1;
    }
    return NewPage;
}

int NextPage(int Current, int TechIndex)
{
    return (Current == 1 && TechIndex == kSurfaceMount) || Current == 2 ? Current + 2 : Current + 1;
}

int BackPage(int Current, int TechIndex)
{
    return (Current == 4 && TechIndex == kThroughHole) || Current == 3 ? Current - 2 : Current - 1;
}

}  // namespace Resnb
