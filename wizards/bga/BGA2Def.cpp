#include "BGA2Def.h"

// Nothing of the algorithm differs; the class gives the ball-grid-array library and the staggered
// ball-grid-array generators their own generator to build on.
TBGAWizard::TBGAWizard() = default;
