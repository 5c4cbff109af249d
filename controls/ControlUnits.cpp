/*
 * Builds named start-up and shut-down records for the control modules and a single function that
 * registers their control classes. Each TUnit pairs a module name with the functions that start it
 * and end it, and a null start-up means the module only needs shutting down.
 */
#include "ControlUnits.h"

#include "AlphaImage.h"
#include "SmoothText.h"
#include "WinXPButtons.h"
#include "XPExtCtrls.h"
#include "XPGraphics.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPImages.h"
#include "XPLists.h"
#include "XPScrolls.h"
#include "XPThemeForm.h"
#include "XPPanels.h"
#include "XPUtils.h"

const TUnit UnitXPGraphics = {"XPGraphics", XPGraphicsInitialization, XPGraphicsFinalization};
const TUnit UnitXPImages = {"XPImages", XPImagesInitialization, XPImagesFinalization};
const TUnit UnitAlphaImage = {"AlphaImage", AlphaImageInitialization, AlphaImageFinalization};
const TUnit UnitXPUtils = {"XPUtils", XPUtilsInitialization, XPUtilsFinalization};
const TUnit UnitSmoothText = {"SmoothText", SmoothTextInitialization, SmoothTextFinalization};
const TUnit UnitXPScrolls = {"XPScrolls", XPScrollsInitialization, XPScrollsFinalization};
const TUnit UnitWinXPButtons = {"WinXPButtons", WinXPButtonsInitialization, WinXPButtonsFinalization};
const TUnit UnitXPExtCtrls = {"XPExtCtrls", XPExtCtrlsInitialization, XPExtCtrlsFinalization};
// The form theme module has nothing to start; only its shut-down runs.
const TUnit UnitWinXPFormTheme = {"WinXPFormTheme", nullptr, XPThemeFormFinalization};

// Registers the classes of the button, panel, extended-control, list, edit and combo modules in
// this fixed order.
void RegisterControlClasses()
{
    RegisterWinXPButtonsClasses();
    RegisterXPPanelsClasses();
    RegisterXPExtCtrlsClasses();
    RegisterXPListClasses();
    RegisterXPEditClasses();
    RegisterXPComboClasses();
}
// The edits' shared menu, glyphs and transparent-edit hook are made on first use and go with
// the library.
const TUnit UnitXPEdits2 = {"XPEdits2", RegisterXPEditClasses, FreeEditResources};
