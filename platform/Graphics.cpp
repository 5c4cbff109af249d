/*
 * Maps colour and charset values to and from their names, builds the GDI font, pen and brush
 * objects from their properties, and wraps a device context in a canvas that selects those objects
 * only when a drawing call needs them. Each graphics object creates its handle on first request
 * and drops it on any change. Changed then tells listeners, and the canvas listens to its own
 * font, pen and brush so it can put a stock object back before the old handle is deleted. The
 * canvas records in a state set which of handle, font, pen and brush are selected. Each drawing
 * call asks RequiredState for what it needs and is bracketed by Changing and Changed. A shared
 * context for text measurement, file loading and saving for graphics, and a reference-counted
 * shared image complete the unit.
 */
#include "Graphics.h"

#include "FormReader.h"
#include "SysText.h"

#include <algorithm>
#include <cstring>

// ---- Colours -------------------------------------------------------------------------------

const TIdentMap& ColorIdents()
{
    // The table serves both directions: ColorToIdent and ColorToString look a value up by number,
    // IdentToColor and StringToColor look it up by name, and the font, pen and brush Color
    // properties are streamed through it.
    static const TIdentMap map = {
        {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
        {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
        {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
        {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
        {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
        {clMedGray, "clMedGray"}, {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
        {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
        {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
        {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
        {clGradientActiveCaption, "clGradientActiveCaption"},
        {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
        {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
        {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
        {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"},
        {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"}, {clMenuHighlight, "clMenuHighlight"},
        {clMenuText, "clMenuText"}, {clNone, "clNone"}, {clScrollBar, "clScrollBar"},
        {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clWindow, "clWindow"},
        {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"}};
    return map;
}

const TIdentMap& CharsetIdents()
{
    // Names for the font's Charset property as it is read from or written to a form resource.
    static const TIdentMap map = {
        {ANSI_CHARSET, "ANSI_CHARSET"}, {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
        {SYMBOL_CHARSET, "SYMBOL_CHARSET"}, {MAC_CHARSET, "MAC_CHARSET"},
        {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"}, {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
        {JOHAB_CHARSET, "JOHAB_CHARSET"}, {GB2312_CHARSET, "GB2312_CHARSET"},
        {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"}, {GREEK_CHARSET, "GREEK_CHARSET"},
        {TURKISH_CHARSET, "TURKISH_CHARSET"}, {HEBREW_CHARSET, "HEBREW_CHARSET"},
        {ARABIC_CHARSET, "ARABIC_CHARSET"}, {BALTIC_CHARSET, "BALTIC_CHARSET"},
        {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"}, {THAI_CHARSET, "THAI_CHARSET"},
        {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"}, {OEM_CHARSET, "OEM_CHARSET"}};
    return map;
}

// Negative values are taken as system colours and resolved to the current RGB through GetSysColor;
// non-negative values are returned unchanged as RGB.
TColor ColorToRGB(TColor Color)
{
    // Only the low byte is kept as the system colour index; the high bits that make the value
    // negative are dropped. For example, a value whose low byte is 5 becomes the current RGB of
    // system colour 5.
    if (Color < 0)
        return static_cast<TColor>(GetSysColor(static_cast<int>(Color & 0xFF)));
    return Color;
}

bool ColorToIdent(TColor Color, std::string& Ident)
{
    return IntToIdent(Color, Ident, ColorIdents());
}

bool IdentToColor(const std::string& Ident, TColor& Color)
{
    int32_t v;
    // Color is written only when the name is found, so on false the caller's variable keeps
    // whatever it held.
    if (!IdentToInt(Ident, v, ColorIdents()))
        return false;
    Color = v;
    return true;
}

namespace {
// Process-wide hook; while it is null, ColorToString names colours exactly as given.
TColorToStringHook g_colorToStringHook = nullptr;
}

TColorToStringHook SetColorToStringHook(TColorToStringHook Hook)
{
    // Handing back the previous hook lets the caller restore it later.
    TColorToStringHook previous = g_colorToStringHook;
    g_colorToStringHook = Hook;
    return previous;
}

std::string ColorToString(TColor Color)
{
    // The hook runs before naming, so its translated value is what gets named or written in hex.
    if (g_colorToStringHook)
        Color = g_colorToStringHook(Color);
    std::string s;
    if (ColorToIdent(Color, s))
        return s;
    // Colours without a name are written as "$" plus eight hex digits of the unsigned value. For
    // example, 0x123456 gives "$" followed by 00123456.
    return "$" + IntToHex(static_cast<uint32_t>(Color), 8);
}

TColor StringToColor(const std::string& S)
{
    TColor c;
    if (IdentToColor(S, c))
        return c;
    // Anything that is not a colour name is handed to StrToInt, whose result, or failure, is the
    // answer.
    return StrToInt(S);
}

// ---- Fonts, pens, brushes ------------------------------------------------------------------

int ScreenPixelsPerInch()
{
    // Measured once, on first call, as the screen DC's vertical logical DPI. It falls back to 96
    // when no DC can be had or the device reports zero or less, and later DPI changes are not
    // seen.
    static int ppi = [] {
        HDC dc = GetDC(nullptr);
        int v = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        if (dc)
            ReleaseDC(nullptr, dc);
        return v > 0 ? v : 96;
    }();
    return ppi;
}

namespace {
// The measuring context shared by TMeasureDC instances.
HDC g_measureDC = nullptr;
// The thread that created the shared context; only that thread may reuse it.
DWORD g_measureThread = 0;
// Off once the Controls unit has ended: nothing would free a shared context made after that.
bool g_measureShared = true;
}  // namespace

// Picks one of three contexts. Once sharing is off, it makes a private memory DC that the
// destructor deletes. On the creating thread, it uses the shared memory DC. On any other thread,
// it takes the screen DC, which the destructor releases. The first call after sharing starts
// creates the shared DC and binds it to the calling thread.
TMeasureDC::TMeasureDC()
{
    if (!g_measureShared) {
        FDC = CreateCompatibleDC(nullptr);
        FOwnMemory = true;
        return;
    }
    // If creation fails, g_measureDC stays null and the test below falls back to the screen DC.
    if (!g_measureDC) {
        g_measureDC = CreateCompatibleDC(nullptr);
        g_measureThread = GetCurrentThreadId();
    }
    if (g_measureDC && g_measureThread == GetCurrentThreadId()) {
        FDC = g_measureDC;
    } else {
        FDC = GetDC(nullptr);
        FOwn = true;
    }
}

// Only a context this object made or borrowed is given back; the shared one stays for later
// TMeasureDC instances until FreeMeasureDC.
TMeasureDC::~TMeasureDC()
{
    if (FOwnMemory && FDC)
        DeleteDC(FDC);
    else if (FOwn && FDC)
        ReleaseDC(nullptr, FDC);
}

void FreeMeasureDC()
{
    // Sharing is switched off before deletion, so any TMeasureDC made afterwards takes a private
    // context instead of creating a new shared one.
    g_measureShared = false;
    if (g_measureDC)
        DeleteDC(g_measureDC);
    g_measureDC = nullptr;
    g_measureThread = 0;
}

void ShareMeasureDC()
{
    // Turns sharing back on; the next TMeasureDC creates a fresh shared context on its own thread.
    g_measureShared = true;
}

// Answers how many pixels the last character's glyph reaches past its advance: a TrueType C width
// of -3 gives 3, and a zero or positive C width gives 0. Empty text, non-TrueType fonts and failed
// queries all give 0.
int TextOverhang(HDC DC, const wchar_t* Text, int Length)
{
    if (Length <= 0)
        return 0;
    TEXTMETRICW tm{};
    ABC abc{};
    // Only the final character is examined, since an overhang at the end of the run is what the
    // text extent leaves out.
    const UINT last = Text[Length - 1];
    // Other fonts report no C widths; their synthesized overhang is inside the extent already.
    if (!GetTextMetricsW(DC, &tm) || !(tm.tmPitchAndFamily & TMPF_TRUETYPE) ||
        !GetCharABCWidthsW(DC, last, last, &abc))
        return 0;
    return std::max(0, -abc.abcC);
}

int TextOverhang(HDC DC, const char* Text, int Length)
{
    if (Length <= 0)
        return 0;
    // The last character may take two bytes.
    const int wide = MultiByteToWideChar(CP_ACP, 0, Text, Length, nullptr, 0);
    // A failed count becomes an empty buffer, so the wide overload then answers 0.
    std::wstring w(static_cast<size_t>(std::max(wide, 0)), L'\0');
    if (wide > 0)
        MultiByteToWideChar(CP_ACP, 0, Text, Length, w.data(), wide);
    return TextOverhang(DC, w.data(), static_cast<int>(w.size()));
}

TFontData& DefFontData()
{
    // Computed once as 8 points at the screen DPI, given as a negative height so it sets the
    // character height rather than the cell height. At 96 DPI: -MulDiv(8, 96, 72) = -11, since
    // MulDiv rounds 10.67 up. The reference is mutable, so changing it affects fonts made
    // afterwards.
    static TFontData data{"MS Sans Serif", -MulDiv(8, ScreenPixelsPerInch(), 72), TFontStyles(), DEFAULT_CHARSET,
                          fpDefault};
    return data;
}

PW_BEGIN_ABSTRACT_CLASS(TGraphicsObject, TPersistent)
PW_END_CLASS()

void TGraphicsObject::Changed()
{
    // Every change to a font, pen or brush ends here, and OnChange receives the object itself.
    OnChange(this);
}

PW_BEGIN_CLASS(TFont, TGraphicsObject)
    PW_IDENT_PROPERTY(Charset, Charset, SetCharset, CharsetIdents())
    PW_IDENT_PROPERTY(Color, Color, SetColor, ColorIdents())
    PW_PROPERTY(Height, Height, SetHeight)
    PW_PROPERTY(Name, Name, SetName)
    PW_PROPERTY(Pitch, Pitch, SetPitch)
    PW_PROPERTY(Size, Size, SetSize)
    PW_PROPERTY(Style, Style, SetStyle)
PW_END_CLASS()

void TFont::Init()
{
    // A new font copies the current default data, uses the window-text colour and keeps the screen
    // DPI that Size and SetSize convert with.
    FData = DefFontData();
    FColor = clWindowText;
    FPixelsPerInch = ScreenPixelsPerInch();
}

void TFont::Destroy()
{
    if (FHandle)
        DeleteObject(FHandle);
    FHandle = nullptr;
    inherited::Destroy();
}

template <class F>
void TFont::ChangeData(F&& change)
{
    // Listeners (a canvas) let go of the old handle before it is deleted.
    HFONT old = FHandle;
    FHandle = nullptr;
    // The data changes before Changed fires, so a listener that asks for the handle again gets one
    // built from the new data.
    change();
    Changed();
    if (old)
        DeleteObject(old);
}

// Built lazily from FData. The face name "Default" stands for the default font's name. strncpy
// copies at most LF_FACESIZE - 1 characters, and the zeroed LOGFONT supplies the terminator. On
// failure it throws, and the handle stays null, so the next call tries again.
HFONT TFont::Handle()
{
    if (!FHandle) {
        LOGFONTA lf{};
        lf.lfHeight = FData.Height;
        lf.lfWeight = FData.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = FData.Style.Contains(fsItalic);
        lf.lfUnderline = FData.Style.Contains(fsUnderline);
        lf.lfStrikeOut = FData.Style.Contains(fsStrikeOut);
        lf.lfCharSet = FData.Charset;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfPitchAndFamily = FData.Pitch == fpVariable ? VARIABLE_PITCH : FData.Pitch == fpFixed ? FIXED_PITCH
                                                                                                : DEFAULT_PITCH;
        std::string name = SameText(FData.Name, "Default") ? DefFontData().Name : FData.Name;
        std::strncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        FHandle = CreateFontIndirectA(&lf);
        if (!FHandle)
            throw EOutOfResources("Out of system resources");
    }
    return FHandle;
}

// Adopts an existing font handle, which is deleted on the next change or on Destroy, and rewrites
// FData from its LOGFONT. Only weights of FW_BOLD or more count as bold, so a weight of 600 reads
// back as not bold. A null Value only drops the handle and keeps the data, so Handle() rebuilds
// from it.
void TFont::SetHandle(HFONT Value)
{
    LOGFONTA lf{};
    // The handle is checked before any state changes, so an invalid one leaves the font untouched.
    if (Value && GetObjectA(Value, sizeof lf, &lf) == 0)
        throw EInvalidGraphic("Invalid font handle");
    HFONT old = FHandle;
    FHandle = Value;
    if (Value) {
        FData.Name = lf.lfFaceName;
        FData.Height = lf.lfHeight;
        TFontStyles style;
        if (lf.lfWeight >= FW_BOLD)
            style.Include(fsBold);
        if (lf.lfItalic)
            style.Include(fsItalic);
        if (lf.lfUnderline)
            style.Include(fsUnderline);
        if (lf.lfStrikeOut)
            style.Include(fsStrikeOut);
        FData.Style = style;
        FData.Charset = lf.lfCharSet;
        // The low two bits of lfPitchAndFamily hold the pitch; the family bits are not kept.
        int pitch = lf.lfPitchAndFamily & 3;
        FData.Pitch = pitch == VARIABLE_PITCH ? fpVariable : pitch == FIXED_PITCH ? fpFixed : fpDefault;
    }
    Changed();
    // Setting the handle already held does not delete what was just installed.
    if (old && old != Value)
        DeleteObject(old);
}

void TFont::Assign(TPersistent* Source)
{
    // Self-assignment returns early, so the handle is not discarded for nothing. Colour and DPI
    // are copied without their own notification because ChangeData's single Changed covers
    // everything.
    if (TFont* f = dynamic_cast<TFont*>(Source)) {
        if (f == this)
            return;
        FPixelsPerInch = f->FPixelsPerInch;
        FColor = f->FColor;
        TFontData data = f->FData;
        ChangeData([&] { FData = data; });
        return;
    }
    inherited::Assign(Source);
}

void TFont::SetName(const std::string& Value)
{
    // An empty name is ignored, so the previous face stays.
    if (Value.empty() || Value == FData.Name)
        return;
    ChangeData([&] { FData.Name = Value; });
}

void TFont::SetHeight(int Value)
{
    if (Value == FData.Height)
        return;
    ChangeData([&] { FData.Height = Value; });
}

// Points from height through the font's DPI. At 96 DPI, a height of -11 gives -MulDiv(-11, 72, 96)
// = 8, rounded from 8.25. A positive cell height gives a negative size.
int TFont::Size() const
{
    return -MulDiv(FData.Height, 72, FPixelsPerInch);
}

void TFont::SetSize(int Value)
{
    // Converted through the font's own DPI. For example, size 10 at 120 DPI sets the height to
    // -MulDiv(10, 120, 72) = -17.
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles Value)
{
    if (Value == FData.Style)
        return;
    ChangeData([&] { FData.Style = Value; });
}

void TFont::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    // Colour is not part of the GDI font, so the handle is kept and only listeners are told; the
    // canvas applies it with SetTextColor when it selects the font.
    FColor = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (Value == FData.Charset)
        return;
    ChangeData([&] { FData.Charset = Value; });
}

void TFont::SetPitch(TFontPitch Value)
{
    if (Value == FData.Pitch)
        return;
    ChangeData([&] { FData.Pitch = Value; });
}

PW_BEGIN_CLASS(TPen, TGraphicsObject)
    PW_IDENT_PROPERTY(Color, Color, SetColor, ColorIdents())
    PW_PROPERTY(Mode, Mode, SetMode)
    PW_PROPERTY(Style, Style, SetStyle)
    PW_PROPERTY(Width, Width, SetWidth)
PW_END_CLASS()

void TPen::Destroy()
{
    if (FHandle)
        DeleteObject(FHandle);
    FHandle = nullptr;
    inherited::Destroy();
}

void TPen::Rebuild()
{
    // Same order as the font's ChangeData: the handle is dropped, listeners are told, and the old
    // handle is deleted last.
    HPEN old = FHandle;
    FHandle = nullptr;
    Changed();
    if (old)
        DeleteObject(old);
}

HPEN TPen::Handle()
{
    if (!FHandle) {
        // Indexed by FStyle; only the x member of lopnWidth carries the width.
        static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        LOGPEN lp{};
        lp.lopnStyle = static_cast<UINT>(styles[FStyle]);
        lp.lopnWidth.x = FWidth;
        lp.lopnColor = static_cast<COLORREF>(ColorToRGB(FColor));
        FHandle = CreatePenIndirect(&lp);
        if (!FHandle)
            throw EOutOfResources("Out of system resources");
    }
    return FHandle;
}

void TPen::Assign(TPersistent* Source)
{
    if (TPen* p = dynamic_cast<TPen*>(Source)) {
        if (p == this)
            return;
        FColor = p->FColor;
        FWidth = p->FWidth;
        FStyle = p->FStyle;
        FMode = p->FMode;
        Rebuild();
        return;
    }
    inherited::Assign(Source);
}

void TPen::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    Rebuild();
}

void TPen::SetWidth(int Value)
{
    // Negative widths are ignored without error.
    if (Value < 0 || Value == FWidth)
        return;
    FWidth = Value;
    Rebuild();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Rebuild();
}

void TPen::SetMode(TPenMode Value)
{
    if (Value == FMode)
        return;
    // The mode is a raster operation that the canvas applies with SetROP2, not part of the pen, so
    // the handle is not rebuilt.
    FMode = Value;
    Changed();
}

PW_BEGIN_CLASS(TBrush, TGraphicsObject)
    PW_IDENT_PROPERTY(Color, Color, SetColor, ColorIdents())
    PW_PROPERTY(Style, Style, SetStyle)
PW_END_CLASS()

void TBrush::Destroy()
{
    // A handle not owned is the stock null brush and is never deleted.
    if (FHandle && FOwnsHandle)
        DeleteObject(FHandle);
    FHandle = nullptr;
    inherited::Destroy();
}

void TBrush::Rebuild()
{
    // Only an owned handle is deleted; the stock brush is simply forgotten.
    HBRUSH old = FOwnsHandle ? FHandle : nullptr;
    FHandle = nullptr;
    FOwnsHandle = false;
    Changed();
    if (old)
        DeleteObject(old);
}

HBRUSH TBrush::Handle()
{
    // Choice order: a non-empty bitmap makes a pattern brush regardless of style; bsClear takes
    // the stock null brush; bsSolid a solid brush; every other style a hatch brush indexed by the
    // style.
    if (!FHandle) {
        if (FBitmap && !FBitmap->Empty()) {
            FHandle = CreatePatternBrush(FBitmap->Handle());
            FOwnsHandle = true;
        } else if (FStyle == bsClear) {
            FHandle = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
            FOwnsHandle = false;
        } else if (FStyle == bsSolid) {
            FHandle = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(FColor)));
            FOwnsHandle = true;
        } else {
            static const int hatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS,
                                          HS_DIAGCROSS};
            FHandle = CreateHatchBrush(hatches[FStyle], static_cast<COLORREF>(ColorToRGB(FColor)));
            FOwnsHandle = true;
        }
        if (!FHandle)
            throw EOutOfResources("Out of system resources");
    }
    return FHandle;
}

void TBrush::Assign(TPersistent* Source)
{
    if (TBrush* b = dynamic_cast<TBrush*>(Source)) {
        if (b == this)
            return;
        FColor = b->FColor;
        FStyle = b->FStyle;
        // The bitmap pointer is shared, not copied, so both brushes refer to the same TBitmap.
        FBitmap = b->FBitmap;
        Rebuild();
        return;
    }
    inherited::Assign(Source);
}

void TBrush::SetColor(TColor Value)
{
    // Giving any colour to a clear brush switches it to solid even when the colour is unchanged,
    // so the brush starts painting.
    if (Value == FColor && FStyle != bsClear)
        return;
    FColor = Value;
    if (FStyle == bsClear)
        FStyle = bsSolid;
    Rebuild();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Rebuild();
}

void TBrush::SetBitmap(TBitmap* Value)
{
    // The brush is rebuilt even for the same bitmap, so passing it again picks up changed
    // contents.
    FBitmap = Value;
    Rebuild();
}

// ---- TCanvas -------------------------------------------------------------------------------

PW_BEGIN_CLASS(TCanvas, TPersistent)
PW_END_CLASS()

void TCanvas::Init()
{
    // FLockReady lets Destroy delete the critical section only if it was set up. Each tool's
    // OnChange goes to the canvas handler that deselects it before the tool deletes its old
    // handle.
    InitializeCriticalSection(&FLock);
    FLockReady = true;
    FFont = TFont::Create();
    FFont->OnChange = [this](TObject*) { FontChanged(); };
    FPen = TPen::Create();
    FPen->OnChange = [this](TObject*) { PenChanged(); };
    FBrush = TBrush::Create();
    FBrush->OnChange = [this](TObject*) { BrushChanged(); };
}

void TCanvas::Destroy()
{
    // Releasing the DC first puts stock objects back while the tools still exist, so the DC never
    // holds handles that are about to be deleted.
    SetHandle(nullptr);
    FreeAndNil(FFont);
    FreeAndNil(FPen);
    FreeAndNil(FBrush);
    if (FLockReady)
        DeleteCriticalSection(&FLock);
    FLockReady = false;
    inherited::Destroy();
}

HDC TCanvas::Handle()
{
    RequiredState(TCanvasState{csHandleValid});
    return FHandle;
}

// When switching DCs, the old one gets stock objects back and its pen position saved, and the new
// one is moved to that position. DeselectHandles has cleared the font, pen and brush flags, so
// they are selected into the new DC on demand.
void TCanvas::SetHandle(HDC Value)
{
    if (FHandle == Value)
        return;
    if (FHandle) {
        DeselectHandles();
        FPenPos = PenPos();
        FHandle = nullptr;
        FState.Exclude(csHandleValid);
    }
    if (Value) {
        FState.Include(csHandleValid);
        FHandle = Value;
        ::MoveToEx(FHandle, FPenPos.x, FPenPos.y, nullptr);
    }
}

void TCanvas::DeselectHandles()
{
    // Acts only when a tool is selected; intersecting with {csHandleValid} clears the font, pen
    // and brush flags in one step.
    if (FHandle && (FState - TCanvasState{csHandleValid}) != TCanvasState()) {
        SelectObject(FHandle, GetStockObject(BLACK_PEN));
        SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
        SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
        FState = FState * TCanvasState{csHandleValid};
    }
}

void TCanvas::RequiredState(TCanvasState ReqState)
{
    // Only what is missing is set up. For example, asking for {handle, pen} when only the handle
    // is valid selects just the pen.
    TCanvasState needed = ReqState - FState;
    if (needed.Empty())
        return;
    if (needed.Contains(csHandleValid)) {
        // CreateHandle is how a canvas obtains a DC; if it leaves none, drawing is refused with an
        // exception.
        CreateHandle();
        if (!FHandle)
            throw EInvalidOperation("Canvas does not allow drawing");
        FState.Include(csHandleValid);
    }
    if (needed.Contains(csFontValid)) {
        SelectObject(FHandle, FFont->Handle());
        SetTextColor(FHandle, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
        FState.Include(csFontValid);
    }
    if (needed.Contains(csPenValid)) {
        // Indexed by the pen's Mode.
        static const int modes[] = {R2_BLACK,       R2_WHITE,       R2_NOP,     R2_NOT,     R2_COPYPEN,
                                    R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN,
                                    R2_MASKNOTPEN,  R2_MERGEPEN,    R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN,
                                    R2_XORPEN,      R2_NOTXORPEN};
        SelectObject(FHandle, FPen->Handle());
        SetROP2(FHandle, modes[FPen->Mode()]);
        FState.Include(csPenValid);
    }
    if (needed.Contains(csBrushValid)) {
        // UnrealizeObject resets the brush origin before selection, so patterns line up with the
        // DC's origin.
        UnrealizeObject(FBrush->Handle());
        SelectObject(FHandle, FBrush->Handle());
        // A solid brush gives an opaque background in its own colour. Other brushes get a
        // transparent background whose colour is the RGB inverse of the brush colour, e.g.
        // 0x00FF0000 becomes 0x0000FFFF.
        if (FBrush->Style() == bsSolid) {
            SetBkColor(FHandle, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
            SetBkMode(FHandle, OPAQUE);
        } else {
            SetBkColor(FHandle, ~static_cast<COLORREF>(ColorToRGB(FBrush->Color())) & 0xFFFFFF);
            SetBkMode(FHandle, TRANSPARENT);
        }
        FState.Include(csBrushValid);
    }
}

void TCanvas::FontChanged()
{
    // If the font was selected, a stock font replaces it and the flag is cleared, so the font can
    // delete its old handle and the next drawing call reselects.
    if (FState.Contains(csFontValid)) {
        FState.Exclude(csFontValid);
        SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
    }
}

void TCanvas::PenChanged()
{
    if (FState.Contains(csPenValid)) {
        FState.Exclude(csPenValid);
        SelectObject(FHandle, GetStockObject(BLACK_PEN));
    }
}

void TCanvas::BrushChanged()
{
    if (FState.Contains(csBrushValid)) {
        FState.Exclude(csBrushValid);
        SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
    }
}

void TCanvas::Refresh()
{
    DeselectHandles();
}

void TCanvas::Changed()
{
    OnChange(this);
}

void TCanvas::Changing()
{
    OnChanging(this);
}

// Reads the live position from the DC when there is one, otherwise the position saved when the
// last DC was released.
TPoint TCanvas::PenPos()
{
    if (FHandle) {
        POINT p;
        GetCurrentPositionEx(FHandle, &p);
        FPenPos = p;
    }
    return FPenPos;
}

TRect TCanvas::ClipRect()
{
    RequiredState(TCanvasState{csHandleValid});
    TRect r;
    GetClipBox(FHandle, &r);
    return r;
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid});
    ::Arc(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
    ::Chord(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source)
{
    Changing();
    // Both canvases make sure of their handles and brushes. StretchBlt uses FCopyMode as its
    // raster operation and scales whenever the two rectangle sizes differ.
    RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
    Canvas->RequiredState(TCanvasState{csHandleValid, csBrushValid});
    StretchBlt(FHandle, Dest.left, Dest.top, Dest.right - Dest.left, Dest.bottom - Dest.top, Canvas->FHandle,
               Source.left, Source.top, Source.right - Source.left, Source.bottom - Source.top,
               static_cast<DWORD>(FCopyMode));
    Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic)
{
    // A null or empty graphic is skipped without Changing or Changed.
    if (!Graphic || Graphic->Empty())
        return;
    Changing();
    RequiredState(TCanvasState{csHandleValid});
    // The DC's background and text colours come from the brush and font, so graphics that draw
    // with those DC colours use the canvas's colours.
    SetBkColor(FHandle, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
    SetTextColor(FHandle, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
    Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic)
{
    if (!Graphic || Graphic->Empty())
        return;
    Changing();
    RequiredState(TCanvasState{csHandleValid});
    Graphic->Draw(this, R);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& R)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csBrushValid});
    ::DrawFocusRect(FHandle, &R);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
    ::Ellipse(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::FillRect(const TRect& R)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csBrushValid});
    ::FillRect(FHandle, &R, FBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& R)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csBrushValid});
    ::FrameRect(FHandle, &R, FBrush->Handle());
    Changed();
}

void TCanvas::LineTo(int X, int Y)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
    ::LineTo(FHandle, X, Y);
    Changed();
}

void TCanvas::MoveTo(int X, int Y)
{
    // Nothing is drawn, so listeners are not told.
    RequiredState(TCanvasState{csHandleValid});
    ::MoveToEx(FHandle, X, Y, nullptr);
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
    ::Pie(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
    // An empty list draws nothing, but Changing and Changed still fire.
    if (!Points.empty())
        ::Polygon(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
    if (!Points.empty())
        ::Polyline(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
    ::Rectangle(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});
    ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
    Changed();
}

SIZE TCanvas::TextExtent(const std::string& Text)
{
    RequiredState(TCanvasState{csHandleValid, csFontValid});
    SIZE s{0, 0};
    GetTextExtentPoint32A(FHandle, Text.data(), static_cast<int>(Text.size()), &s);
    return s;
}

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
    // FTextFlags is passed straight through as ExtTextOut options.
    ExtTextOutA(FHandle, X, Y, static_cast<UINT>(FTextFlags), nullptr, Text.data(), static_cast<UINT>(Text.size()),
                nullptr);
    ::MoveToEx(FHandle, X + TextWidth(Text), Y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
    // Output is clipped to R, and unless the brush is clear, R is first filled with the background
    // colour.
    UINT options = ETO_CLIPPED | static_cast<UINT>(FTextFlags);
    if (FBrush->Style() != bsClear)
        options |= ETO_OPAQUE;
    ExtTextOutA(FHandle, X, Y, options, &R, Text.data(), static_cast<UINT>(Text.size()), nullptr);
    Changed();
}

TColor TCanvas::Pixels(int X, int Y)
{
    RequiredState(TCanvasState{csHandleValid});
    // The raw value from GetPixel is returned without conversion.
    return static_cast<TColor>(GetPixel(FHandle, X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor Value)
{
    Changing();
    RequiredState(TCanvasState{csHandleValid, csPenValid});
    ::SetPixel(FHandle, X, Y, static_cast<COLORREF>(ColorToRGB(Value)));
    Changed();
}

void TCanvas::Lock()
{
    // The critical section is re-entrant on its owning thread, so nested Lock calls are counted in
    // FLockCount and each needs a matching Unlock.
    EnterCriticalSection(&FLock);
    ++FLockCount;
}

bool TCanvas::TryLock()
{
    // Fails at once instead of waiting when another thread holds the lock.
    if (!TryEnterCriticalSection(&FLock))
        return false;
    ++FLockCount;
    return true;
}

void TCanvas::Unlock()
{
    --FLockCount;
    LeaveCriticalSection(&FLock);
}

// ---- TGraphic ------------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TGraphic, TPersistent)
PW_END_CLASS()

void TGraphic::LoadFromClipboardFormat(uint16_t, HANDLE, HPALETTE)
{
    throw EInvalidGraphicOperation("Clipboard format not supported");
}

void TGraphic::SaveToClipboardFormat(uint16_t&, HANDLE&, HPALETTE&)
{
    throw EInvalidGraphicOperation("Clipboard format not supported");
}

void TGraphic::SetTransparent(bool Value)
{
    // Only a real change marks the graphic modified and notifies listeners.
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Changed(this);
}

void TGraphic::Changed(TObject* Sender)
{
    // Every change marks the graphic modified before OnChange fires.
    FModified = true;
    OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& FileName)
{
    // The stream is freed whether loading succeeds or throws, and the exception is passed on.
    TFileStream* stream = TFileStream::Create(FileName, fmOpenRead | fmShareDenyWrite);
    try {
        LoadFromStream(*stream);
    } catch (...) {
        stream->Free();
        throw;
    }
    stream->Free();
}

void TGraphic::SaveToFile(const std::string& FileName)
{
    // fmCreate makes or truncates the file; the stream is freed on both paths and any exception is
    // rethrown.
    TFileStream* stream = TFileStream::Create(FileName, fmCreate);
    try {
        SaveToStream(*stream);
    } catch (...) {
        stream->Free();
        throw;
    }
    stream->Free();
}

void TGraphic::DefineProperties(TFiler& Filer)
{
    // Only a reader is registered for the binary "Data" property here.
    Filer.DefineBinaryProperty("Data", [this](TStream& Stream) { ReadData(Stream); });
}

PW_BEGIN_ABSTRACT_CLASS(TSharedImage, TObject)
PW_END_CLASS()

void TSharedImage::Release()
{
    // Dropping the last reference frees the handle and then the object itself, so nothing may use
    // it after this call.
    if (--FRefCount == 0) {
        FreeHandle();
        Free();
    }
}
