// The ball-grid-array generator. A ball grid array is a pin grid array whose form hands over
// surface-mount lands (top layer, round, no hole, the pin-1 land round as well): the grid, the
// names, the outline and its chamfer are the pin-grid-array generator's, step for step.
#pragma once

#include "Pga2def.h"

class TBGAWizard : public TPGAWizard {
public:
    TBGAWizard();
};
