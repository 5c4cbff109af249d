#include "Themes.h"

#include "SysUtils.h"

namespace {

using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using GetThemeColorFn = HRESULT(WINAPI*)(HTHEME, int, int, int, COLORREF*);
using GetThemePartSizeFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*);
using IsThemeBackgroundPartiallyTransparentFn = BOOL(WINAPI*)(HTHEME, int, int);
using DrawThemeParentBackgroundFn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
using BoolFn = BOOL(WINAPI*)();

struct {
    OpenThemeDataFn Open = nullptr;
    CloseThemeDataFn Close = nullptr;
    DrawThemeBackgroundFn DrawBackground = nullptr;
    GetThemeColorFn GetColor = nullptr;
    GetThemePartSizeFn GetPartSize = nullptr;
    IsThemeBackgroundPartiallyTransparentFn PartiallyTransparent = nullptr;
    DrawThemeParentBackgroundFn DrawParentBackground = nullptr;
    BoolFn IsThemeActive = nullptr;
    BoolFn IsAppThemed = nullptr;
} g_api;

TThemeSeam g_seam = thFollowSystem;
TThemeServices* g_services = nullptr;

template <class F>
void Bind(HMODULE module, F& target, const char* name)
{
    target = reinterpret_cast<F>(GetProcAddress(module, name));
}

} // namespace

// The theme library is loaded on first use (a paint or a look question), never from DllMain, and
// pinned: it stays until the process ends, so shut-down never has to free it. Freeing it there
// would run under the loader lock, and would unload it under any other module of the process
// that is using it; a system library pinned once costs nothing.
TThemeServices::~TThemeServices()
{
    // At process end the theme library may be finalised before this one: call nothing in it.
    if (!ProcessEnding())
        UpdateThemes();
    FThemes.clear();
}

bool TThemeServices::Load()
{
    if (FTried)
        return FLibrary != nullptr;
    FTried = true;
    HMODULE loaded = LoadLibraryA("uxtheme.dll");
    if (!loaded)
        return false;
    HMODULE pinned = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "uxtheme.dll", &pinned);
    // With the pin in place the reference just taken is not needed; without it (refused), the
    // reference is kept for the process's life instead.
    if (pinned)
        FreeLibrary(loaded);
    FLibrary = loaded;
    Bind(FLibrary, g_api.Open, "OpenThemeData");
    Bind(FLibrary, g_api.Close, "CloseThemeData");
    Bind(FLibrary, g_api.DrawBackground, "DrawThemeBackground");
    Bind(FLibrary, g_api.GetColor, "GetThemeColor");
    Bind(FLibrary, g_api.GetPartSize, "GetThemePartSize");
    Bind(FLibrary, g_api.PartiallyTransparent, "IsThemeBackgroundPartiallyTransparent");
    Bind(FLibrary, g_api.DrawParentBackground, "DrawThemeParentBackground");
    Bind(FLibrary, g_api.IsThemeActive, "IsThemeActive");
    Bind(FLibrary, g_api.IsAppThemed, "IsAppThemed");
    if (!g_api.Open || !g_api.Close || !g_api.DrawBackground || !g_api.IsThemeActive) {
        FLibrary = nullptr;
        g_api = {};
    }
    return FLibrary != nullptr;
}

bool TThemeServices::ThemesAvailable()
{
    return Load();
}

bool TThemeServices::ThemesEnabled()
{
    switch (g_seam) {
    case thForceThemed:
        return true;
    case thForceClassic:
        return false;
    case thFollowSystem:
        break;
    }
    if (!Load())
        return false;
    return g_api.IsThemeActive() && (!g_api.IsAppThemed || g_api.IsAppThemed());
}

HTHEME TThemeServices::Theme(const std::wstring& ClassList)
{
    if (!ThemesEnabled() || !Load())
        return nullptr;
    auto it = FThemes.find(ClassList);
    if (it != FThemes.end())
        return it->second;
    HTHEME theme = g_api.Open(nullptr, ClassList.c_str());
    // A class without theme data is remembered too, so it is not asked for at every paint.
    FThemes[ClassList] = theme;
    return theme;
}

bool TThemeServices::DrawBackground(const std::wstring& ClassList, HDC DC, int Part, int State, const TRect& R,
                                    const TRect* Clip)
{
    HTHEME theme = Theme(ClassList);
    return theme && SUCCEEDED(g_api.DrawBackground(theme, DC, Part, State, &R, Clip));
}

bool TThemeServices::GetColor(const std::wstring& ClassList, int Part, int State, int PropId, TColor& Color)
{
    HTHEME theme = Theme(ClassList);
    COLORREF c = 0;
    if (!theme || !g_api.GetColor || FAILED(g_api.GetColor(theme, Part, State, PropId, &c)))
        return false;
    Color = static_cast<TColor>(c);
    return true;
}

bool TThemeServices::GetPartSize(const std::wstring& ClassList, HDC DC, int Part, int State, const TRect* R,
                                 THEMESIZE Kind, SIZE& Size)
{
    HTHEME theme = Theme(ClassList);
    SIZE s{};
    if (!theme || !g_api.GetPartSize || FAILED(g_api.GetPartSize(theme, DC, Part, State, R, Kind, &s)))
        return false;
    Size = s;
    return true;
}

bool TThemeServices::IsPartiallyTransparent(const std::wstring& ClassList, int Part, int State)
{
    HTHEME theme = Theme(ClassList);
    return theme && g_api.PartiallyTransparent && g_api.PartiallyTransparent(theme, Part, State);
}

bool TThemeServices::DrawParentBackground(HWND Window, HDC DC, const TRect* R)
{
    if (!ThemesEnabled() || !Load() || !g_api.DrawParentBackground)
        return false;
    return SUCCEEDED(g_api.DrawParentBackground(Window, DC, R));
}

void TThemeServices::UpdateThemes()
{
    for (auto& entry : FThemes)
        if (entry.second && g_api.Close)
            g_api.Close(entry.second);
    FThemes.clear();
}

TThemeServices* ThemeServices()
{
    if (!g_services)
        g_services = new TThemeServices();
    return g_services;
}

TThemeSeam SetThemeSeam(TThemeSeam Seam)
{
    TThemeSeam previous = g_seam;
    g_seam = Seam;
    if (g_services)
        g_services->UpdateThemes();
    return previous;
}

TThemeSeam GetThemeSeam()
{
    return g_seam;
}

bool ThemeLibraryLoaded()
{
    return g_services && g_services->LibraryTried();
}

void ThemesUnitFinal()
{
    delete g_services;
    g_services = nullptr;
    g_api = {};
}
