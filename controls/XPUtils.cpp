/*
 * Decides which of three looks the controls paint in (themed, fixed XP colours or classic) and
 * keeps a shared colour table and a list of recoloured skin images in step with it. The look comes
 * from a theme/version environment, either the machine's or one handed in by SetXPLookEnvironment,
 * plus the host's XP-colours preference. GetXPLookMode refills the table whenever the computed
 * look differs from the one last filled. A hidden window, made lazily once start-up has run, feeds
 * WM_SYSCOLORCHANGE and WM_THEMECHANGED into XPSysColorChange, which refills the table and reloads
 * every listed image. Start-up and shutdown are reference counted, and the file also holds small
 * text helpers for hot-key marks and natural ordering.
 */
#include "XPUtils.h"

#include "AlphaImage.h"
#include "Controls.h"
#include "Rt_Units.h"
#include "Rt_Util.h"

#include "SysText.h"
#include "Themes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

// System colour constants until the first fill, so reads made before start-up still get usable
// colours.
TColor XPWindowColor = clWindow;
TColor XPFaceColor = clBtnFace;
TColor XPSelectionColor = clHighlight;
TColor XPSelectionTextColor = clHighlightText;
TColor XPFrameColor = clBtnShadow;
TColor XPDisabledColor = clBtnHighlight;
TColor XPDisabledTextColor = clGrayText;
int XPScrollBarSize = 17;

namespace {

bool g_useXPColors = true;
// When false, g_environment is ignored and the machine is asked each time.
bool g_haveEnvironment = false;
TXPLookEnvironment g_environment;
// The look the colour table was last filled for; -1 before the first fill.
int g_tableMode = -1;
bool g_checkBoxMeasured = false;
// Fallback cell size, kept when the system bitmap cannot be loaded or measured.
TPoint g_checkBoxSize{13, 13};
TList* g_recolourList = nullptr;
TCustomWndProcObject* g_colorWindow = nullptr;
// Count of XPUtilsInitialization calls not yet matched by XPUtilsFinalization; non-zero also lets
// GetXPLookMode make the hidden window.
int g_started = 0;

TXPLookEnvironment MachineEnvironment()
{
    TXPLookEnvironment e;
    e.ThemesActive = ThemeServices()->ThemesEnabled();
    OSVERSIONINFOA v{};
    v.dwOSVersionInfoSize = sizeof v;
    // If the call fails the versions stay 0, which counts as older than XP: with themes off and XP
    // colours wanted the look becomes xlmXPColors.
    if (GetVersionExA(&v)) {
        e.MajorVersion = v.dwMajorVersion;
        e.MinorVersion = v.dwMinorVersion;
    }
    return e;
}

TXPLookMode ComputeLookMode()
{
    TXPLookEnvironment e = GetXPLookEnvironment();
    if (e.ThemesActive)
        return xlmThemed;
    // Example: 5.0 is not XP or later, 5.1 and 6.0 are; only pre-XP systems get the fixed colours,
    // later unthemed ones fall back to classic.
    bool xpOrLater = e.MajorVersion > 5 || (e.MajorVersion == 5 && e.MinorVersion > 0);
    if (g_useXPColors && !xpOrLater)
        return xlmXPColors;
    return xlmClassic;
}

void FillXPColors(TXPLookMode Mode)
{
    if (Mode == xlmXPColors) {
        XPWindowColor = 0xFFFFFF;
        XPFaceColor = 0xDEEBEF;
        XPSelectionColor = 0xC56A31;
        XPSelectionTextColor = 0xFFFFFF;
        XPFrameColor = 0xBFC3C4;
        XPDisabledColor = 0xEDF1F1;
        XPDisabledTextColor = 0x92A1A1;
        XPScrollBarSize = 17;
    } else {
        XPWindowColor = clWindow;
        XPFaceColor = clBtnFace;
        XPSelectionColor = clHighlight;
        XPSelectionTextColor = clHighlightText;
        XPFrameColor = clBtnShadow;
        XPDisabledColor = clBtnHighlight;
        XPDisabledTextColor = clGrayText;
        // The classic look tracks the live scroll bar metric rather than a fixed 17.
        XPScrollBarSize = GetSystemMetrics(SM_CXHSCROLL);
    }
    // Recorded so GetXPLookMode can tell when the look has moved away from the table's contents.
    g_tableMode = Mode;
}

void ColorWindowMessage(TWndProcMessage& Message, bool& Handled)
{
    // Handled is left untouched.
    XPSysColorChange(Message.Msg);
    // Not handled: the default window procedure sees the message too.
}

} // namespace

bool GetUseXPColors()
{
    return g_useXPColors;
}

void SetUseXPColors(bool Value)
{
    // An unchanged value skips the refill.
    if (Value == g_useXPColors)
        return;
    g_useXPColors = Value;
    UpdateXPColors();
}

void SetXPLookEnvironment(const TXPLookEnvironment* Environment)
{
    // Passing nullptr returns to the machine's environment; any earlier override stays in
    // g_environment but is no longer read.
    g_haveEnvironment = Environment != nullptr;
    if (Environment)
        g_environment = *Environment;
    UpdateXPColors();
}

TXPLookEnvironment GetXPLookEnvironment()
{
    return g_haveEnvironment ? g_environment : MachineEnvironment();
}

TXPLookMode GetXPLookMode()
{
    TXPLookMode mode = ComputeLookMode();
    // Visual styles switched on or off, or the host's look changed: the table follows.
    if (mode != g_tableMode)
        FillXPColors(mode);
    // Paint and layout reach this after start-up, outside the loader lock, so the hidden window
    // gets created here on first use.
    if (g_started)
        ColorChangeWindow();
    return mode;
}

bool IsWindowsXPOrLater()
{
    TXPLookEnvironment e = GetXPLookEnvironment();
    return e.MajorVersion > 5 || (e.MajorVersion == 5 && e.MinorVersion > 0);
}

void UpdateXPColors()
{
    FillXPColors(ComputeLookMode());
}

TColor GetControlBackColor(TControl* Control)
{
    return Control->Parent() ? Control->Parent()->Color() : Control->Color();
}

void GetThemedEditColors(bool Enabled, bool ReadOnly, TColor& FillColor, TColor& TextColor)
{
    if (GetXPLookMode() != xlmThemed)
        return;
    // Disabled wins over read-only; the numbers are the theme's edit-state ids named in the
    // comments.
    int state = !Enabled ? 4 /* ETS_DISABLED */ : ReadOnly ? 6 /* ETS_READONLY */ : 1 /* ETS_NORMAL */;
    TColor c;
    // ColorToRGB turns a possible system colour constant into a plain RGB value before it is
    // stored.
    if (ThemeServices()->GetColor(L"EDIT", 1 /* EP_EDITTEXT */, state, 3802 /* TMT_FILLCOLOR */, c))
        FillColor = ColorToRGB(c);
    if (ThemeServices()->GetColor(L"EDIT", 1, state, 3803 /* TMT_TEXTCOLOR */, c))
        TextColor = ColorToRGB(c);
}

TPoint GetCheckBoxSize()
{
    if (!g_checkBoxMeasured) {
        HBITMAP bmp = LoadBitmapA(nullptr, MAKEINTRESOURCEA(32759) /* OBM_CHECKBOXES */);
        BITMAP info{};
        if (bmp && GetObjectA(bmp, sizeof info, &info))
            g_checkBoxSize = TPoint{info.bmWidth / 4, info.bmHeight / 3};
        if (bmp)
            DeleteObject(bmp);
        // Set even when loading failed, so the 13 by 13 fallback is kept and the load is not
        // retried.
        g_checkBoxMeasured = true;
    }
    return g_checkBoxSize;
}

// ---- Recoloured images ---------------------------------------------------------------------

TList* RecolourList()
{
    if (!g_recolourList)
        g_recolourList = TList::Create();
    return g_recolourList;
}

void LoadRecolouredImage(TAlphaImage*& Image, const std::string& Name)
{
    if (!Image)
        Image = TAlphaImage::Create();
    RecolourAlphaImage(Image, Name);
    // IndexOf keeps an image from being listed twice when it is loaded again.
    if (RecolourList()->IndexOf(Image) < 0)
        RecolourList()->Add(Image);
    // Makes sure the hidden window exists, so later colour changes reach this image.
    ColorChangeWindow();
}

void ReleaseRecolouredImage(TAlphaImage*& Image)
{
    if (g_recolourList && Image)
        g_recolourList->Remove(Image);
    // FreeAndNil also sets the caller's pointer to nil, so a second release only finds nil.
    FreeAndNil(Image);
}

void RecolourAlphaImage(TAlphaImage* Image, const std::string& Name)
{
    // Keys are the skin's four grey levels; each maps to the current system colour of the same
    // role.
    const TAlphaColorMap map = {
        {RGB(255, 255, 255), static_cast<COLORREF>(ColorToRGB(clBtnHighlight))},
        {RGB(192, 192, 192), static_cast<COLORREF>(ColorToRGB(clBtnFace))},
        {RGB(128, 128, 128), static_cast<COLORREF>(ColorToRGB(clBtnShadow))},
        {RGB(0, 0, 0), static_cast<COLORREF>(ColorToRGB(clBtnText))},
    };
    Image->LoadFromResourceName(Name, &map);
}

void XPSysColorChange(UINT Msg)
{
    if (Msg == WM_SYSCOLORCHANGE) {
        UpdateXPColors();
        if (g_recolourList)
            for (int i = 0; i < g_recolourList->Count(); ++i) {
                auto* image = static_cast<TAlphaImage*>(g_recolourList->Items(i));
                RecolourAlphaImage(image, image->Name());
            }
    } else if (Msg == WM_THEMECHANGED) {
        // The theme services are refreshed before the look is recomputed, so ComputeLookMode sees
        // the new theme state.
        ThemeServices()->UpdateThemes();
        UpdateXPColors();
    }
}

HWND ColorChangeWindow()
{
    if (!g_colorWindow) {
        g_colorWindow = TCustomWndProcObject::Create();
        g_colorWindow->OnMessage = ColorWindowMessage;
    }
    return g_colorWindow->Handle();
}

// ---- Other helpers -------------------------------------------------------------------------

HMODULE FindResourceModule(const char* Name, const char* ResType)
{
    // This library is built without run-time packages: its own module is the only one its run
    // time knows.
    HMODULE modules[] = {HInstance()};
    for (HMODULE m : modules)
        if (FindResourceA(m, Name, ResType))
            return m;
    return nullptr;
}

int StripHotKeyMarks(std::wstring& S)
{
    int result = 0;
    size_t i = 0; // 0-based; positions answered from 1
    while (i < S.size()) {
        if (S[i] == L'&') {
            S.erase(i, 1);
            // A doubled mark keeps one "&" and steps past it, so it never counts as a hot key.
            // Example: "&Save && E&xit" becomes "Save & Exit" and the result is 9, the position of
            // "x".
            if (i < S.size() && S[i] == L'&')
                ++i;
            else
                result = static_cast<int>(i) + 1;
        } else {
            ++i;
        }
    }
    return result;
}

void GetStrippedCaption(const std::wstring& Caption, std::wstring& Result)
{
    Result = Caption;
    StripHotKeyMarks(Result);
}

namespace {

bool IsDigitClass(char c)
{
    return c == '.' || (c >= '0' && c <= '9');
}

// The run time's conversion of a whole text to a floating value: sign, digits with one optional
// point, an optional exponent. Empty text counts as 0.
bool TryTextToFloat(const std::string& S, double& Value)
{
    if (S.empty()) {
        Value = 0;
        return true;
    }
    // Non-finite results such as infinities are refused, so they fall back to text comparison.
    return TryPointTextToFloat(S, Value) && std::isfinite(Value);
}

int CompareTextAscii(const std::string& A, const std::string& B)
{
    size_t n = std::min(A.size(), B.size());
    for (size_t i = 0; i < n; ++i) {
        // Upper-casing both bytes makes the comparison case-blind; the first differing pair
        // decides, and a shorter prefix sorts first through the length difference.
        int a = std::toupper(static_cast<unsigned char>(A[i])), b = std::toupper(static_cast<unsigned char>(B[i]));
        if (a != b)
            return a - b;
    }
    return static_cast<int>(A.size()) - static_cast<int>(B.size());
}

// Cuts the next chunk off S: a run of digit-class characters or of other characters. The first
// chunk keeps a leading sign in front of it.
std::string NextNaturalChunk(std::string& S, bool First)
{
    std::string sign;
    // Only the first chunk takes a sign, so "-12abc" yields "-12" and leaves "abc"; a later "-" is
    // an ordinary non-digit character.
    if (First && !S.empty() && (S[0] == '+' || S[0] == '-')) {
        sign = S.substr(0, 1);
        S.erase(0, 1);
    }
    size_t i = 0;
    if (!S.empty()) {
        bool digits = IsDigitClass(S[0]);
        while (i < S.size() && IsDigitClass(S[i]) == digits)
            ++i;
    }
    // With S already empty the chunk is empty (or only the sign), which ends the chunk loop in
    // CompareNaturalText.
    std::string chunk = sign + S.substr(0, i);
    S.erase(0, i);
    return chunk;
}

int Sign(double V)
{
    return V < 0 ? -1 : V > 0 ? 1 : 0;
}

int Reduce(int V)
{
    return V < 0 ? -1 : V > 0 ? 1 : 0;
}

} // namespace

int CompareNaturalText(const std::string& A, const std::string& B)
{
    if (A == B)
        return 0;
    double va, vb;
    // Whole texts that both read as numbers compare by value, so "2.5" sorts before "10".
    if (TryTextToFloat(A, va) && TryTextToFloat(B, vb))
        return Sign(va - vb);
    auto hasDigit = [](const std::string& s) {
        for (char c : s)
            if (IsDigitClass(c))
                return true;
        return false;
    };
    // Spaces are dropped before chunking, so "file 10" and "file10" split the same way.
    if (hasDigit(A) && hasDigit(B)) {
        std::string a, b;
        for (char c : A)
            if (c != ' ')
                a += c;
        for (char c : B)
            if (c != ' ')
                b += c;
        for (bool first = true;; first = false) {
            std::string ca = NextNaturalChunk(a, first), cb = NextNaturalChunk(b, first);
            int r;
            // Example: "file10" against "file9": "file" and "file" compare equal as text, then
            // "10" and "9" compare as numbers, giving 1.
            if (TryTextToFloat(ca, va) && TryTextToFloat(cb, vb))
                r = Sign(va - vb);
            else
                r = Reduce(CompareTextAscii(ca, cb));
            // Both chunks empty means both texts were used up with every chunk equal, so the
            // result is 0.
            if (r != 0 || (ca.empty() && cb.empty()))
                return r;
        }
    }
    return Reduce(CompareTextAscii(A, B));
}

// ---- Start-up ------------------------------------------------------------------------------

void XPUtilsInitialization()
{
    // Only the first call does the work; later calls just raise the count.
    if (g_started++ != 0)
        return;
    // The system's colours for now; which look applies is asked on first use (the answer needs
    // the theme library, which is never loaded under the loader lock).
    FillXPColors(xlmClassic);
    // Reset after the fill so the first GetXPLookMode sees a mismatch and fills the table for the
    // real look.
    g_tableMode = -1;
    g_checkBoxMeasured = false;
    GetCheckBoxSize();
    RecolourList();
    // The hidden window is made on first use, not here: this runs under the loader lock.
}

void XPUtilsFinalization()
{
    // Calls beyond the number of initialisations are ignored; only the last matching call frees
    // the window and the list.
    if (g_started == 0 || --g_started != 0)
        return;
    FreeAndNil(g_colorWindow);
    FreeAndNil(g_recolourList);
}
