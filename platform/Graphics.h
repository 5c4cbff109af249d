// Graphics of the class-library stand-in: colours, fonts, pens, brushes, the canvas over a
// device context, the graphic classes (TBitmap on a DIB section, TIcon), and TPicture with the
// picture-format registry that form pictures are read through.
#pragma once

#include "Classes.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// ---- Colours -------------------------------------------------------------------------------

// 0x00BBGGRR, or a system colour: 0xFF000000 or'ed with the COLOR_ index.
using TColor = int32_t;

constexpr TColor SysColor(uint32_t index) { return static_cast<TColor>(0xFF000000u | index); }

constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColor(COLOR_MENU);
constexpr TColor clWindow = SysColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SysColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SysColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SysColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SysColor(COLOR_INFOBK);
constexpr TColor clHotLight = SysColor(26);
constexpr TColor clGradientActiveCaption = SysColor(27);
constexpr TColor clGradientInactiveCaption = SysColor(28);
constexpr TColor clMenuHighlight = SysColor(29);
constexpr TColor clMenuBar = SysColor(30);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// A system colour becomes its current RGB value; any other colour is answered unchanged.
TColor ColorToRGB(TColor Color);
// "clBtnFace" for a named colour, else "$00BBGGRR".
std::string ColorToString(TColor Color);
// Sees each colour ColorToString is asked to name and answers the colour it names instead (the
// dialog module's start passes system colours of the older encoding on in this one). Set answers
// the hook it replaces; nil names every colour as it comes.
using TColorToStringHook = TColor (*)(TColor Color);
TColorToStringHook SetColorToStringHook(TColorToStringHook Hook);
// A colour name or a number; EConvertError otherwise.
TColor StringToColor(const std::string& S);
bool ColorToIdent(TColor Color, std::string& Ident);
bool IdentToColor(const std::string& Ident, TColor& Color);
const TIdentMap& ColorIdents();   // for colour properties of forms
const TIdentMap& CharsetIdents(); // "DEFAULT_CHARSET", ... for Font.Charset

// ---- Fonts, pens and brushes ---------------------------------------------------------------

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
PW_ENUM_NAMES(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
enum TFontPitch { fpDefault, fpVariable, fpFixed };
PW_ENUM_NAMES(TFontPitch, "fpDefault", "fpVariable", "fpFixed")
using TFontCharset = uint8_t;

struct TFontData {
    std::string Name;
    int Height;
    TFontStyles Style;
    TFontCharset Charset;
    TFontPitch Pitch;
};
// The font every new TFont starts from: "MS Sans Serif", 8 points at the screen's resolution.
// Start-up code may change it (its character set, on some systems).
TFontData& DefFontData();
int ScreenPixelsPerInch();

// A device context for measuring text and making bitmaps, compatible with the screen. The
// library's main thread shares one, made on first use and kept until FreeMeasureDC: a form's
// labels and pictures would otherwise each fetch and release the screen's. Other threads get a
// screen context of their own for the object's life.
class TMeasureDC {
public:
    TMeasureDC();
    ~TMeasureDC();
    TMeasureDC(const TMeasureDC&) = delete;
    TMeasureDC& operator=(const TMeasureDC&) = delete;
    HDC Handle() const { return FDC; }

private:
    HDC FDC = nullptr;
    bool FOwn = false;
    bool FOwnMemory = false;
};
// Deletes the shared context (the Controls unit's end); from then on each object makes a memory
// context of its own and deletes it at its end.
void FreeMeasureDC();
// Shares one context again (the Controls unit's start).
void ShareMeasureDC();

// How far the last character of Text reaches right of the text's advance in the DC's font, in
// pixels: the negative C width of a TrueType character (an italic "f"), else 0. A text measured
// by its advance and drawn or clipped in exactly that width loses this much of its last letter.
int TextOverhang(HDC DC, const wchar_t* Text, int Length);
int TextOverhang(HDC DC, const char* Text, int Length);

class TGraphicsObject : public TPersistent {
    PW_DECLARE_CLASS(TGraphicsObject, TPersistent)
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

class TFont : public TGraphicsObject {
    PW_DECLARE_CLASS(TFont, TGraphicsObject)

    static TFont* Create() { return Construct<TFont>(); }
    void Init();
    void Destroy() override;
    void Assign(TPersistent* Source) override;

    // Created on first use from the font's description; owned by the font.
    HFONT Handle();
    // Takes over the handle and reads the description from it.
    void SetHandle(HFONT Value);
    bool HandleAllocated() const noexcept { return FHandle != nullptr; }

    const std::string& Name() const noexcept { return FData.Name; }
    void SetName(const std::string& Value);
    int Height() const noexcept { return FData.Height; }
    void SetHeight(int Value);
    // Points: -Height x 72 / PixelsPerInch, rounded.
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const noexcept { return FData.Style; }
    void SetStyle(TFontStyles Value);
    TColor Color() const noexcept { return FColor; }
    void SetColor(TColor Value);
    TFontCharset Charset() const noexcept { return FData.Charset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const noexcept { return FData.Pitch; }
    void SetPitch(TFontPitch Value);
    int PixelsPerInch() const noexcept { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) noexcept { FPixelsPerInch = Value; }

private:
    template <class F>
    void ChangeData(F&& change);
    TFontData FData{};
    TColor FColor = clWindowText;
    int FPixelsPerInch = 96;
    HFONT FHandle = nullptr;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
PW_ENUM_NAMES(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame")
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
PW_ENUM_NAMES(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
              "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask",
              "pmXor", "pmNotXor")

class TPen : public TGraphicsObject {
    PW_DECLARE_CLASS(TPen, TGraphicsObject)

    static TPen* Create() { return Construct<TPen>(); }
    void Destroy() override;
    void Assign(TPersistent* Source) override;
    HPEN Handle();
    TColor Color() const noexcept { return FColor; }
    void SetColor(TColor Value);
    int Width() const noexcept { return FWidth; }
    void SetWidth(int Value);
    TPenStyle Style() const noexcept { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const noexcept { return FMode; }
    void SetMode(TPenMode Value);

private:
    void Rebuild();
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    HPEN FHandle = nullptr;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
PW_ENUM_NAMES(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
              "bsCross", "bsDiagCross")

class TBitmap;

class TBrush : public TGraphicsObject {
    PW_DECLARE_CLASS(TBrush, TGraphicsObject)

    static TBrush* Create() { return Construct<TBrush>(); }
    void Destroy() override;
    void Assign(TPersistent* Source) override;
    HBRUSH Handle();
    TColor Color() const noexcept { return FColor; }
    void SetColor(TColor Value);
    TBrushStyle Style() const noexcept { return FStyle; }
    void SetStyle(TBrushStyle Value);
    // A pattern brush from the bitmap (not owned); nil for none.
    TBitmap* Bitmap() const noexcept { return FBitmap; }
    void SetBitmap(TBitmap* Value);

private:
    void Rebuild();
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    TBitmap* FBitmap = nullptr;
    HBRUSH FHandle = nullptr;
    bool FOwnsHandle = false;
};

// ---- Canvas --------------------------------------------------------------------------------

using TRect = RECT;
using TPoint = POINT;
inline TRect Rect(int Left, int Top, int Right, int Bottom) { return TRect{Left, Top, Right, Bottom}; }
inline TRect Bounds(int Left, int Top, int Width, int Height) { return TRect{Left, Top, Left + Width, Top + Height}; }
inline TPoint Point(int X, int Y) { return TPoint{X, Y}; }

enum TCanvasStateItem { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStateItem>;

class TGraphic;

class TCanvas : public TPersistent {
    PW_DECLARE_CLASS(TCanvas, TPersistent)

    static TCanvas* Create() { return Construct<TCanvas>(); }
    void Init();
    void Destroy() override;

    // The device context; a canvas that cannot make one raises EInvalidOperation
    // "Canvas does not allow drawing". Setting it does not transfer ownership.
    HDC Handle();
    void SetHandle(HDC Value);
    bool HandleAllocated() const noexcept { return FHandle != nullptr; }

    TFont* Font() const noexcept { return FFont; }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TPen* Pen() const noexcept { return FPen; }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const noexcept { return FBrush; }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    TPoint PenPos();
    void SetPenPos(TPoint Value) { MoveTo(Value.x, Value.y); }
    int CopyMode() const noexcept { return FCopyMode; }
    void SetCopyMode(int Value) noexcept { FCopyMode = Value; }
    int TextFlags() const noexcept { return FTextFlags; }
    void SetTextFlags(int Value) noexcept { FTextFlags = Value; }
    TRect ClipRect();

    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
    void Draw(int X, int Y, TGraphic* Graphic);
    void DrawFocusRect(const TRect& R);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R) { Ellipse(R.left, R.top, R.right, R.bottom); }
    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    void LineTo(int X, int Y);
    void MoveTo(int X, int Y);
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Polygon(const std::vector<TPoint>& Points);
    void Polyline(const std::vector<TPoint>& Points);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.left, R.top, R.right, R.bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void StretchDraw(const TRect& R, TGraphic* Graphic);
    SIZE TextExtent(const std::string& Text);
    int TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
    int TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
    void TextOut(int X, int Y, const std::string& Text);
    void TextRect(const TRect& R, int X, int Y, const std::string& Text);
    TColor Pixels(int X, int Y);
    void SetPixel(int X, int Y, TColor Value);

    // Serialises drawing from several threads; nested.
    void Lock();
    bool TryLock();
    void Unlock();
    int LockCount() const noexcept { return FLockCount; }

    // Forgets the selected font, pen and brush, so the next drawing selects them again.
    void Refresh();

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    // Makes the state valid: a handle, and the font, pen and brush selected into it.
    void RequiredState(TCanvasState ReqState);

protected:
    virtual void CreateHandle() {}
    virtual void Changed();
    virtual void Changing();
    void DeselectHandles();
    HDC FHandle = nullptr;

private:
    void FontChanged();
    void PenChanged();
    void BrushChanged();

    TCanvasState FState;
    TFont* FFont = nullptr;
    TPen* FPen = nullptr;
    TBrush* FBrush = nullptr;
    TPoint FPenPos{0, 0};
    int FCopyMode = SRCCOPY;
    int FTextFlags = 0;
    CRITICAL_SECTION FLock;
    bool FLockReady = false;
    int FLockCount = 0;
};

// ---- Graphics ------------------------------------------------------------------------------

class TGraphic : public TPersistent {
    PW_DECLARE_CLASS(TGraphic, TPersistent)

    virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
    virtual bool GetEmpty() const = 0;
    virtual int GetHeight() const = 0;
    virtual int GetWidth() const = 0;
    virtual void SetHeight(int Value) = 0;
    virtual void SetWidth(int Value) = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
    // Clipboard formats are not offered by these graphics: EInvalidGraphicOperation.
    virtual void LoadFromClipboardFormat(uint16_t AFormat, HANDLE AData, HPALETTE APalette);
    virtual void SaveToClipboardFormat(uint16_t& AFormat, HANDLE& AData, HPALETTE& APalette);
    virtual HPALETTE GetPalette() { return nullptr; }
    virtual void SetPalette(HPALETTE Value) {}
    virtual bool GetTransparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    // The form of the graphic stored in forms ("Data"); by default the stream form.
    virtual void ReadData(TStream& Stream) { LoadFromStream(Stream); }
    virtual void WriteData(TStream& Stream) { SaveToStream(Stream); }
    virtual void Changed(TObject* Sender);

    bool Empty() const { return GetEmpty(); }
    int Width() const { return GetWidth(); }
    int Height() const { return GetHeight(); }
    bool Transparent() const { return GetTransparent(); }
    bool Modified() const noexcept { return FModified; }
    void SetModified(bool Value) noexcept { FModified = Value; }
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName);
    void DefineProperties(TFiler& Filer) override;

    TNotifyEvent OnChange;

private:
    bool FTransparent = false;
    bool FModified = false;
};

// An image shared by several graphics, freed with the last reference.
class TSharedImage : public TObject {
    PW_DECLARE_CLASS(TSharedImage, TObject)

    void Reference() noexcept { ++FRefCount; }
    void Release();
    int RefCount() const noexcept { return FRefCount; }

protected:
    virtual void FreeHandle() = 0;

private:
    int FRefCount = 0;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
PW_ENUM_NAMES(TPixelFormat, "pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit", "pf32bit",
              "pfCustom")
enum TBitmapHandleType { bmDIB, bmDDB };
enum TTransparentMode { tmAuto, tmFixed };
PW_ENUM_NAMES(TTransparentMode, "tmAuto", "tmFixed")

class TBitmapCanvas;

// The largest picture a bitmap reads from outside data (files, forms, resources), in pixels:
// width x height beyond it is refused before an image is made, whatever the data's own size.
constexpr int64_t MaxBitmapPixels = 16 * 1024 * 1024;

// A bitmap held as a DIB section. New bitmaps are 32-bit (the device format) unless a pixel
// format is set; resizing keeps the pixels at the top left and fills new area white.
class TBitmap : public TGraphic {
    PW_DECLARE_CLASS(TBitmap, TGraphic)
    friend class TBitmapCanvas;

    static TBitmap* Create() { return Construct<TBitmap>(); }
    static TBitmap* Create(int Width, int Height, TPixelFormat Format = pfDevice);
    void Destroy() override;
    void Assign(TPersistent* Source) override;

    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FHandle == nullptr; }
    int GetHeight() const override { return FHeight; }
    int GetWidth() const override { return FWidth; }
    void SetHeight(int Value) override { SetSize(FWidth, Value); }
    void SetWidth(int Value) override { SetSize(Value, FHeight); }
    void SetSize(int AWidth, int AHeight);
    // A BMP file.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    // In forms: [UInt32 size][BMP file].
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) override;
    // A bitmap resource (RT_BITMAP) of a module: EResNotFound when it has none of that name.
    void LoadFromResourceName(HINSTANCE Instance, const std::string& ResName);
    void LoadFromResourceID(HINSTANCE Instance, int ResID);
    HPALETTE GetPalette() override;
    void SetPalette(HPALETTE Value) override;

    // The DIB section. Asking for it takes it out of the canvas's memory DC (unless the canvas is
    // locked), so it can be selected elsewhere; the canvas selects it again when drawn on.
    HBITMAP Handle();
    // Takes over a bitmap (a device-dependent one is copied into a DIB section and deleted).
    void SetHandle(HBITMAP Value);
    // Gives the DIB section away; the bitmap is empty afterwards.
    HBITMAP ReleaseHandle();
    HPALETTE ReleasePalette();
    bool HandleAllocated() const noexcept { return FHandle != nullptr; }
    TBitmapHandleType HandleType() const noexcept { return bmDIB; }
    TCanvas* Canvas();
    TPixelFormat PixelFormat() const;
    void SetPixelFormat(TPixelFormat Value);
    bool Monochrome() const noexcept { return FBitCount == 1; }
    // The first byte of a row of pixels (row 0 at the top).
    void* ScanLine(int Row);
    int BitCount() const noexcept { return FBitCount; }

    // tmAuto: the colour of the bottom-left pixel.
    TColor TransparentColor();
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const noexcept { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);

private:
    void LoadDIB(const uint8_t* Info, size_t InfoSize, const uint8_t* Bits, size_t BitsSize);
    void NewImage(int AWidth, int AHeight, int ABitCount, const std::vector<RGBQUAD>& Colors, bool Copy);
    void FreeImage();
    void FreeContext();
    int RequestedBitCount() const;

    HBITMAP FHandle = nullptr;
    void* FBits = nullptr;
    bool FTopDown = false;
    int FWidth = 0;
    int FHeight = 0;
    int FBitCount = 0;
    bool FRgb565 = false;
    std::vector<RGBQUAD> FColors;
    TPixelFormat FPixelFormat = pfDevice;
    HPALETTE FPalette = nullptr;
    TBitmapCanvas* FCanvas = nullptr;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
};

// The canvas of a bitmap: a memory DC with the bitmap selected, made when drawn on.
class TBitmapCanvas : public TCanvas {
    PW_DECLARE_CLASS(TBitmapCanvas, TCanvas)

    static TBitmapCanvas* Create(TBitmap* ABitmap) { return Construct<TBitmapCanvas>(ABitmap); }
    void Init(TBitmap* ABitmap);
    void Destroy() override;
    // Takes the bitmap out of the memory DC and deletes the DC.
    void FreeContext();

protected:
    void CreateHandle() override;

private:
    TBitmap* FBitmap = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    HPALETTE FOldPalette = nullptr;
};

class TIcon : public TGraphic {
    PW_DECLARE_CLASS(TIcon, TGraphic)

    static TIcon* Create() { return Construct<TIcon>(); }
    void Destroy() override;
    void Assign(TPersistent* Source) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FHandle == nullptr; }
    int GetHeight() const override { return FHeight; }
    int GetWidth() const override { return FWidth; }
    // The size of an icon is its own: EInvalidGraphicOperation "Cannot change the size of an icon".
    void SetHeight(int Value) override;
    void SetWidth(int Value) override;
    bool GetTransparent() const override { return true; }
    // An icon file; the first image is taken.
    void LoadFromStream(TStream& Stream) override;
    // The icon file it was loaded from (an icon made from a handle has none to save).
    void SaveToStream(TStream& Stream) override;
    void LoadFromResourceName(HINSTANCE Instance, const std::string& ResName);

    HICON Handle() const noexcept { return FHandle; }
    // Takes over the icon.
    void SetHandle(HICON Value);
    HICON ReleaseHandle();

private:
    void FreeIcon();
    HICON FHandle = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint8_t> FData;
};

// An enhanced metafile: a recorded drawing that a canvas plays into a rectangle. Its size is
// that of its picture frame in the pixels of the device it was recorded for; setting Width or
// Height changes the size it is drawn at by Draw(X, Y), not the recording.
class TMetafile : public TGraphic {
    PW_DECLARE_CLASS(TMetafile, TGraphic)

    static TMetafile* Create() { return Construct<TMetafile>(); }
    void Destroy() override;
    // A metafile is copied; nil empties it.
    void Assign(TPersistent* Source) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FHandle == nullptr; }
    int GetHeight() const override { return FHeight; }
    int GetWidth() const override { return FWidth; }
    // EInvalidGraphicOperation "Invalid metafile size" for a size below 0.
    void SetHeight(int Value) override;
    void SetWidth(int Value) override;
    // An enhanced-metafile file. Its header, its chain of records up to the end record, its
    // frame (at least a pixel each way) and every record (only the kinds the system records for
    // a canvas, or for a metafile drawn on one, each within its own size, with handle indexes
    // inside the handle table and coordinates and widths within reach of the frame) are checked
    // before the system reads it, and so is what the records do as they are played: objects
    // made in empty slots, used while made and deleted when no state holds them, restores of
    // saved states only, and pens, fonts, saves, world transforms and the whole play's work
    // within fixed bounds (platform/README.md). Otherwise EInvalidGraphic "Metafile is not
    // valid".
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;

    HENHMETAFILE Handle() const noexcept { return FHandle; }
    // Takes over the metafile; the size comes from its header. It is checked as a file read is;
    // one refused stays the caller's.
    void SetHandle(HENHMETAFILE Value);
    // Gives the metafile away; the graphic is empty afterwards.
    HENHMETAFILE ReleaseHandle();

private:
    void FreeHandle();
    HENHMETAFILE FHandle = nullptr;
    int FWidth = 0;
    int FHeight = 0;
};

// A picture: one graphic of any registered class, stored in forms with its class name.
class TPicture : public TPersistent {
    PW_DECLARE_CLASS(TPicture, TPersistent)

    static TPicture* Create() { return Construct<TPicture>(); }
    void Destroy() override;
    void Assign(TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

    TGraphic* Graphic() const noexcept { return FGraphic; }
    // Keeps a copy of the graphic (of the same class).
    void SetGraphic(TGraphic* Value);
    // The graphic as a bitmap; any other graphic is replaced by an empty bitmap first.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
    TIcon* Icon();
    void SetIcon(TIcon* Value) { SetGraphic(Value); }
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // By the file's extension, through the format registry; EInvalidGraphic
    // "Unknown picture file extension (.xyz)".
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName);

    TNotifyEvent OnChange;

    // The picture-format registry: extension, description and graphic class. Stored pictures
    // are read by the class name they were written with, among the registered classes.
    struct TFileFormat {
        std::string Extension;
        std::string Description;
        const TMetaClass* GraphicClass;
    };
    static void RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                   const TMetaClass& GraphicClass);
    // Removes every entry of the class.
    static void UnregisterGraphicClass(const TMetaClass& GraphicClass);
    static const std::vector<TFileFormat>& FileFormats();
    static TClass FindGraphicClassByName(const std::string& ClassName);
    static TClass FindGraphicClassByExtension(const std::string& Extension);

protected:
    virtual void Changed(TObject* Sender);

private:
    void ReadData(TStream& Stream);
    void ForceType(const TMetaClass& GraphicClass);
    void AttachGraphic(TGraphic* Value);
    TGraphic* FGraphic = nullptr;
};
