// The control library's units, for a library's start-up list (framework/Rt_Units.h). In the
// order a library lists them, after the framework's binding units:
//   UnitXPGraphics   the gradient painters
//   UnitXPImages     "bmp" for TCompressedBitmap, "bmpx" for the plain bitmap
//   UnitAlphaImage   "img" for TAlphaBitmap
//   UnitXPUtils      the colour table, the check-box cell and the recolour list
//   UnitXPEdits2     the edit classes for the form reader; their shared resources at the end
#pragma once

#include "Rt_Units.h"

extern const TUnit UnitXPGraphics;
extern const TUnit UnitXPImages;
extern const TUnit UnitAlphaImage;
extern const TUnit UnitXPUtils;
extern const TUnit UnitXPEdits2;
