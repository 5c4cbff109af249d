#include "ControlUnits.h"

#include "AlphaImage.h"
#include "XPGraphics.h"
#include "XPImages.h"
#include "XPScrolls.h"
#include "XPUtils.h"

const TUnit UnitXPGraphics = {"XPGraphics", XPGraphicsInitialization, XPGraphicsFinalization};
const TUnit UnitXPImages = {"XPImages", XPImagesInitialization, XPImagesFinalization};
const TUnit UnitAlphaImage = {"AlphaImage", AlphaImageInitialization, AlphaImageFinalization};
const TUnit UnitXPUtils = {"XPUtils", XPUtilsInitialization, XPUtilsFinalization};
const TUnit UnitXPScrolls = {"XPScrolls", XPScrollsInitialization, XPScrollsFinalization};
