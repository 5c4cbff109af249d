// Drawing helpers every control shares: wide text with the XP flag table, the glyph-and-caption
// layout of button-like controls, nine-piece skins, gradients, transparent and alpha blits, and
// the colour maths (HSL, blending).
#pragma once

#include "Buttons.h"  // TButtonLayout
#include "Controls.h" // TAlignment, TTextLayout
#include "Graphics.h"

#include <windows.h>

#include <cstdint>
#include <string>

// ---- Text ----------------------------------------------------------------------------------

using XPTextFlags = uint8_t;
constexpr XPTextFlags xtfFocusRect = 0x01;       // a focus rectangle round the text
constexpr XPTextFlags xtfDisabled = 0x02;        // embossed, disabled text
constexpr XPTextFlags xtfWordWrap = 0x04;        // DT_WORDBREAK, else DT_SINGLELINE
constexpr XPTextFlags xtfNoPrefix = 0x08;        // DT_NOPREFIX, else "&" marks the hot key
constexpr XPTextFlags xtfSmooth = 0x10;          // anti-aliased text
constexpr XPTextFlags xtfRotated = 0x20;         // a quarter turn, reading upwards
constexpr XPTextFlags xtfRotateClockwise = 0x40; // with xtfRotated: reading downwards

enum TXPTextEllipsis : uint8_t { xteNone, xtePath, xteEnd, xteWord };

// The DT_ format flags of a flag set and an ellipsis (wrap or single line, ellipsis, prefix).
UINT XPTextFormat(XPTextFlags Flags, TXPTextEllipsis Ellipsis);

// Color clDefault means the font's colour. With xtfSmooth the smoothed-text painter draws.
void DrawXPText(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, TFont* Font, TColor Color,
                TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis);
// The same straight on a device context, never smoothed.
void DrawXPTextDirect(HDC DC, const TRect& Rect, const std::wstring& Text, TFont* Font, TColor Color,
                      TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis);
// The size the text takes within Rect; with xtfRotated width and height are swapped.
void MeasureXPText(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, TFont* Font, XPTextFlags Flags,
                   TXPTextEllipsis Ellipsis, TPoint& Size);

// The smoothed-text painter (anti-aliased text is a module of its own, which hands itself in
// here at start-up). Without one, xtfSmooth text is drawn and measured plainly.
struct TSmoothTextHandlers {
    void (*Draw)(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, TFont* Font, TColor Color,
                 TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis) = nullptr;
    int (*Width)(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, XPTextFlags Flags,
                 TXPTextEllipsis Ellipsis) = nullptr;
    int (*Height)(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, XPTextFlags Flags,
                  TXPTextEllipsis Ellipsis) = nullptr;
};
void SetSmoothTextHandlers(const TSmoothTextHandlers& Handlers);

// Places a glyph and a caption inside Client (see the control parts for the rules).
void CalcButtonLayout(TCanvas* Canvas, const TRect& Client, TFont* Font, const std::string& Caption,
                      TPoint GlyphSize, TButtonLayout Layout, int Margin, int Spacing, TPoint& TotalSize,
                      TPoint& GlyphPos, TRect& TextBounds, XPTextFlags TextFlags);

// ---- Skins and blits -----------------------------------------------------------------------

// One cell (SourceRect) of a skin image in nine pieces: corners 1:1, edges and centre stretched.
// Corners: (Left, Top) the top-left corner's size; (Right, Bottom) where the right and bottom
// borders begin inside the cell. Nothing is drawn outside DestRect, whatever its size.
void DrawSkinBitmap(const TRect& DestRect, const TRect& Corners, const TRect& SourceRect, HDC DC, HBITMAP Bitmap,
                    bool UseAlpha);

// AlphaBlend, source over, constant alpha 255, per-pixel (premultiplied) source alpha; the
// raster operation is ignored.
BOOL AlphaBlit(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int XSrc, int YSrc, DWORD Rop);
BOOL AlphaStretchBlit(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int XSrc, int YSrc, int SrcWidth,
                      int SrcHeight, DWORD Rop);
// Copies the source except its pixels of TransparentColor.
void TransparentBlit(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int XSrc, int YSrc,
                     TColor TransparentColor);
void TransparentStretchBlit(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int XSrc, int YSrc,
                            int SrcWidth, int SrcHeight, TColor TransparentColor);

// ---- Gradients -----------------------------------------------------------------------------

using TGradientRectProc = void (*)(HDC DC, const TRect& Rect, TColor StartColor, TColor EndColor, bool Horizontal);
using TGradientCornersProc = void (*)(HDC DC, const TRect& Rect, TColor Color1, TColor Color2, float TopLeft,
                                      float TopRight, float BottomLeft, float BottomRight);
// The painters in use: GradientFill of msimg32 when the system has it, else the software ones.
extern TGradientRectProc GradientRectProc;
extern TGradientCornersProc GradientCornersProc;
// Horizontal: the colour changes from left to right.
void DrawGradientRect(TCanvas* Canvas, const TRect& Rect, TColor StartColor, TColor EndColor, bool Horizontal);
// The two kinds of painter, for the start-up choice and for tests.
void SoftwareGradientRect(HDC DC, const TRect& Rect, TColor StartColor, TColor EndColor, bool Horizontal);
void SoftwareGradientCorners(HDC DC, const TRect& Rect, TColor Color1, TColor Color2, float TopLeft, float TopRight,
                             float BottomLeft, float BottomRight);
void FillGradientRect(HDC DC, const TRect& Rect, TColor StartColor, TColor EndColor, bool Horizontal);
void FillGradientCorners(HDC DC, const TRect& Rect, TColor Color1, TColor Color2, float TopLeft, float TopRight,
                         float BottomLeft, float BottomRight);

// ---- Colour maths --------------------------------------------------------------------------

// Rounding is half to even throughout. A grey colour leaves H as it was.
void RGBToHSL(TColor Color, uint8_t& H, uint8_t& S, uint8_t& L);
TColor HSLToRGB(uint8_t H, uint8_t S, uint8_t L);
// Each byte moves from Color1's towards Color2's by Fraction (0: Color1, 1: Color2).
TColor BlendColors(TColor Color1, TColor Color2, double Fraction);

// ---- Start-up ------------------------------------------------------------------------------

// Chooses the gradient painters (msimg32's GradientFill when present; msimg32 is imported, never loaded here).
void XPGraphicsInitialization();
void XPGraphicsFinalization();
