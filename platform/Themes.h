// Theme services of the class-library stand-in: whether visual styles are in use, and thin
// wrappers over the theme library (uxtheme, loaded at run time) for opening a class's theme data,
// drawing a part's background, asking a part's colours and sizes, and drawing a parent's
// background under a partly transparent control.
//
// Tests reach a look through a seam instead of the machine's settings (Wine always reports a
// themed system): SetThemeSeam forces "themed" or "classic" until it is set back.
#pragma once

#include "Graphics.h"

#include <windows.h>
#include <uxtheme.h>

#include <map>
#include <string>

enum TThemeSeam { thFollowSystem, thForceThemed, thForceClassic };

class TThemeServices {
public:
    TThemeServices() = default;
    ~TThemeServices();
    TThemeServices(const TThemeServices&) = delete;
    TThemeServices& operator=(const TThemeServices&) = delete;

    // The theme library could be loaded.
    bool ThemesAvailable();
    // Visual styles are in use (as the seam says, or as the system says: a theme active for
    // this application).
    bool ThemesEnabled();

    // The theme data of a window class list (L"BUTTON", L"EDIT", ...), opened once and kept until
    // UpdateThemes; nullptr when there is none (no theme library, styles off, unknown class).
    HTHEME Theme(const std::wstring& ClassList);
    bool DrawBackground(const std::wstring& ClassList, HDC DC, int Part, int State, const TRect& R,
                        const TRect* Clip = nullptr);
    // A colour property (TMT_FILLCOLOR, TMT_TEXTCOLOR, ...); false leaves Color unchanged.
    bool GetColor(const std::wstring& ClassList, int Part, int State, int PropId, TColor& Color);
    // A part's size (TS_MIN, TS_TRUE, TS_DRAW); false leaves Size unchanged.
    bool GetPartSize(const std::wstring& ClassList, HDC DC, int Part, int State, const TRect* R, THEMESIZE Kind,
                     SIZE& Size);
    bool IsPartiallyTransparent(const std::wstring& ClassList, int Part, int State);
    // Draws the parent window's background under Window into DC (R in Window's client coordinates,
    // nullptr for all of it).
    bool DrawParentBackground(HWND Window, HDC DC, const TRect* R);
    // Closes the theme data (after the system's theme changed).
    void UpdateThemes();
    // Whether loading the theme library was tried yet (loads nothing).
    bool LibraryTried() const noexcept { return FTried; }

private:
    bool Load();
    HMODULE FLibrary = nullptr;
    bool FTried = false;
    std::map<std::wstring, HTHEME> FThemes;
};

// This module's theme services.
TThemeServices* ThemeServices();
// Answers the seam it replaces.
TThemeSeam SetThemeSeam(TThemeSeam Seam);
TThemeSeam GetThemeSeam();
// Whether this module has loaded the theme library yet (it does on first use); asks nothing.
bool ThemeLibraryLoaded();
// The module's end: closes the theme data (not while the process ends). The theme library
// itself stays loaded (pinned on first use), as freeing it from DllMain is not safe.
void ThemesUnitFinal();
