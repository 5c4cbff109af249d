// The control library's units, for a library's start-up list (framework/Rt_Units.h). In the
// order a library lists them, after the framework's binding units:
//   UnitXPGraphics   the gradient painters
//   UnitXPImages     "bmp" for TCompressedBitmap, "bmpx" for the plain bitmap
//   UnitAlphaImage   "img" for TAlphaBitmap
//   UnitXPUtils      the colour table, the check-box cell and the recolour list
//   UnitSmoothText   the smoothed-text painter handed to DrawXPText and MeasureXPText
//   UnitXPScrolls    the scroll bars' shared skins (loaded by the first bar, freed at the end)
//   UnitWinXPButtons the button skins and kind glyphs (freed at shut-down), the kind captions
//   UnitXPExtCtrls   the up-down's images (freed at shut-down)
//   UnitWinXPFormTheme the themed frames' theme data, made by the first frame: its skin images
//                    and caption font go at shut-down (before the picture formats and the class
//                    library they are made of, after the dialog module that attaches the frames)
//   UnitXPEdits2     the edit classes for the form reader; their shared resources at the end
//   UnitxpdxEdit     (xpdxEdit.h, only where the wide-text edit is used) its class and its menu; the menu at the end
#pragma once

#include "Rt_Units.h"

extern const TUnit UnitXPGraphics;
extern const TUnit UnitXPImages;
extern const TUnit UnitAlphaImage;
extern const TUnit UnitXPUtils;
extern const TUnit UnitSmoothText;
extern const TUnit UnitXPScrolls;
extern const TUnit UnitWinXPButtons;
extern const TUnit UnitXPExtCtrls;
extern const TUnit UnitWinXPFormTheme;

// The form reader learns the control library's published controls (TXPBitBtn, TXPExtPanel,
// TXPUpDown, TXPListBox, TCustomXPScrollBar). A library calls it once in its start-up, as it calls RegisterStandardClasses.
void RegisterControlClasses();
extern const TUnit UnitXPEdits2;
