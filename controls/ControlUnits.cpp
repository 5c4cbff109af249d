#include "ControlUnits.h"

#include "AlphaImage.h"
#include "XPGraphics.h"
#include "XPEdits2.h"
#include "XPImages.h"
#include "XPUtils.h"

const TUnit UnitXPGraphics = {"XPGraphics", XPGraphicsInitialization, XPGraphicsFinalization};
const TUnit UnitXPImages = {"XPImages", XPImagesInitialization, XPImagesFinalization};
const TUnit UnitAlphaImage = {"AlphaImage", AlphaImageInitialization, AlphaImageFinalization};
const TUnit UnitXPUtils = {"XPUtils", XPUtilsInitialization, XPUtilsFinalization};
// The edits' shared menu, glyphs and transparent-edit hook are made on first use and go with
// the library.
const TUnit UnitXPEdits2 = {"XPEdits2", RegisterXPEditClasses, FreeEditResources};
