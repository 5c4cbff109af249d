// Carries the artwork and one resource of its own; the art test reads its resource table.
// It also compiles against the generated colour header, as the painting tests will.
#include "art_colours.h"

static_assert(pw::art::XPPUSHBUTTON::Cells == 5 && pw::art::XPPUSHBUTTON::Hot == 1,
              "push-button skin: five frames, hot second");

extern "C" int __stdcall ArtProbe()
{
    return static_cast<int>(sizeof(pw::art::AllResources) / sizeof(pw::art::AllResources[0]));
}
