// The resistor form shows only the pad page of the chosen technology: page 2 holds the
// through-hole pads, page 3 the surface-mount pads. These answer where Next and Back go and how
// the wizard panel's own page change is bent to the same path, from the page and the technology
// box's item index (0 "Through Hole", 1 "Surface Mount", -1 none: no page is skipped then).
#pragma once

namespace Resnb {

// The wizard panel is about to turn from OldPage to NewPage: answers the page it turns to.
int SkipPadPage(int OldPage, int NewPage, int TechIndex);

// Where Next and Back lead from Current; 0 is before the first page (the form closes with 3).
int NextPage(int Current, int TechIndex);
int BackPage(int Current, int TechIndex);

}  // namespace Resnb
