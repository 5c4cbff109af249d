// The look every control paints in, the XP colour table, the recoloured skin images that follow
// system colour changes, and small helpers the controls share (check-box cell, resource module
// lookup, hot-key marks, natural text comparison).
#pragma once

#include "Graphics.h"

#include <windows.h>

#include <cstdint>
#include <string>

class TAlphaImage;
class TControl;
class TList;

// ---- Look mode -----------------------------------------------------------------------------

enum TXPLookMode : uint8_t {
    xlmClassic = 0,  // system colours, classic frames
    xlmXPColors = 1, // the fixed XP colour scheme and the library's skin images
    xlmThemed = 2    // visual styles are active: controls draw theme parts
};

// Whether the host wants the XP look (true at load; the dialog bases set it from the host's
// preference). Changing it refreshes the colour table.
bool GetUseXPColors();
void SetUseXPColors(bool Value);

// Asked afresh by every paint and layout: themed when visual styles are active; else the XP
// colours when the host wants them and Windows is older than XP; else classic. When the answer
// differs from the look the colour table was filled for, the table is refreshed first.
TXPLookMode GetXPLookMode();
// Major version above 5, or 5 with a minor version above 0.
bool IsWindowsXPOrLater();

// What the look depends on: by default the theme services' answer and the system's version.
// Tests hand in their own (the emulator always reports a themed Windows 7, so the other two
// looks are reached only this way); nil goes back to the machine's.
struct TXPLookEnvironment {
    bool ThemesActive = false;
    DWORD MajorVersion = 0;
    DWORD MinorVersion = 0;
};
void SetXPLookEnvironment(const TXPLookEnvironment* Environment);
TXPLookEnvironment GetXPLookEnvironment();

// ---- Colour table --------------------------------------------------------------------------

// Written only by UpdateXPColors: fixed values in the XP-colours look, system colours otherwise.
extern TColor XPWindowColor;        // enabled edits and lists
extern TColor XPFaceColor;          // default panel colour
extern TColor XPSelectionColor;     // selection background
extern TColor XPSelectionTextColor; // selection text
extern TColor XPFrameColor;         // control frames
extern TColor XPDisabledColor;      // disabled or read-only edits and lists, light edges
extern TColor XPDisabledTextColor;  // disabled captions
extern int XPScrollBarSize;         // width of the library's own scroll bars

void UpdateXPColors();
// The colour a control stands on: its parent's Color, or its own when it has no parent.
TColor GetControlBackColor(TControl* Control);
// The theme's fill and text colours of an edit in that state (themed look only); a failed query
// leaves the caller's colour as it is.
void GetThemedEditColors(bool Enabled, bool ReadOnly, TColor& FillColor, TColor& TextColor);
// One cell of the system's check-box bitmap (measured once).
TPoint GetCheckBoxSize();

// ---- Recoloured skin images ----------------------------------------------------------------

// Images loaded with white, silver, grey and black turned into the current highlight, face,
// shadow and button-text colours, and loaded again that way on every system colour change.
// The list does not own them: their creators free them with ReleaseRecolouredImage.
TList* RecolourList();
// Creates the image when Image is nil, loads it recoloured and keeps it in the recolour list.
void LoadRecolouredImage(TAlphaImage*& Image, const std::string& Name);
// Takes the image out of the recolour list and frees it.
void ReleaseRecolouredImage(TAlphaImage*& Image);
// (Re)loads the image from this library's resource and recolours it in one pass, keyed on each
// pixel's original colour.
void RecolourAlphaImage(TAlphaImage* Image, const std::string& Name);
// The colour-change handling of the hidden window: the table is refreshed, and on
// WM_SYSCOLORCHANGE every recoloured image is loaded again. Never marks the message handled.
void XPSysColorChange(UINT Msg);
// The hidden top-level window that receives WM_SYSCOLORCHANGE and WM_THEMECHANGED; made on first
// use (never while the library is being loaded).
HWND ColorChangeWindow();

// ---- Other shared helpers ------------------------------------------------------------------

// The first module of this library's run time that holds the resource; nil when none does.
HMODULE FindResourceModule(const char* Name, const char* ResType);

// Removes the "&" marks ("&&" stays as one "&"); the result is the position (from 1) of the last
// hot-key character, 0 when there is none.
int StripHotKeyMarks(std::wstring& S);
void GetStrippedCaption(const std::wstring& Caption, std::wstring& Result);
// Numbers by value and text without regard to case, chunk by chunk: -1, 0 or 1.
int CompareNaturalText(const std::string& A, const std::string& B);

// ---- Start-up ------------------------------------------------------------------------------

// Fills the colour table, measures the check-box cell and makes the empty recolour list.
void XPUtilsInitialization();
// Frees the hidden window (its class is given back) and the recolour list.
void XPUtilsFinalization();
