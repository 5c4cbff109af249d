// Owner-drawn buttons: the press, hot and focus state every button-like control shares
// (TWinXPCustomButtonControl), the push button with Default, Cancel and ModalResult
// (TWinXPCustomButton), the push button with a glyph and the standard kinds (TXPCustomBitBtn,
// published as TXPBitBtn), and the three button skins they and the check and radio controls draw.
#pragma once

#include "AlphaImage.h"

#include <windows.h>

// ---- Shared skins --------------------------------------------------------------------------

// The push-button, check-box and radio-button skins of this library, loaded together on first use
// (never while the library is being loaded) and freed by the module's shut-down.
void LoadButtonSkins();
// "XPPUSHBUTTON", 20 x 115: five frames of 23 rows (normal, hot, pressed, disabled, default).
TAlphaImage* GetXPPushButtonImage();
// "XPCHECKBOX", 13 x 156: twelve frames of 13 rows (state + 4 when checked, + 8 when grayed;
// state 0 normal, 1 hot, 2 pressed, 3 disabled).
TAlphaImage* GetXPCheckBoxImage();
// "XPRADIOBUTTON", 13 x 104: eight frames of 13 rows (state + 4 when checked).
TAlphaImage* GetXPRadioButtonImage();

constexpr int XPPushButtonFrameWidth = 20;
constexpr int XPPushButtonFrameHeight = 23;
constexpr int XPCheckFrameSize = 13;
// The source rectangle of frame Index of a skin whose frames are FrameHeight rows high.
TRect SkinFrameRect(const TAlphaImage* Image, int Index, int FrameHeight);

// ---- Start-up ------------------------------------------------------------------------------

// Start-up: the kind captions. Shut-down: the skins, the kind glyphs and the captions are freed.
void WinXPButtonsInitialization();
void WinXPButtonsFinalization();
