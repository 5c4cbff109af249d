// Anti-aliased text that does not depend on the platform's font smoothing. Each character is
// drawn once per font, black on white, at 4, 8 or 16 times its size, shrunk by averaging into a
// grey coverage map and kept in a process-wide cache of symbol sets (one per font). A text is
// composed from the maps into a grey mask, which is blended into the canvas in the text colour.
// DrawXPText and MeasureXPText reach this module through SetSmoothTextHandlers, which the unit's
// start-up calls.
#pragma once

#include "XPGraphics.h"

#include "Graphics.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

// ---- What the control library calls --------------------------------------------------------

// Color is used as given; the font's own colour plays no part.
void DrawSmoothText(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, TFont* Font, TColor Color,
                    TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis);
// The widest line of Text in the canvas's current font; of Flags only xtfWordWrap and xtfRotated
// count, and Rect only for word wrap.
int SmoothTextWidth(TCanvas* Canvas, const std::wstring& Text, const TRect& Rect, XPTextFlags Flags);
// The height of "X" times the number of lines.
int SmoothTextHeight(TCanvas* Canvas, const std::wstring& Text, const TRect& Rect, XPTextFlags Flags);

// Unit start-up hands the painter to the control library; shut-down takes it back and frees the
// cache and the work bitmaps.
void SmoothTextInitialization();
void SmoothTextFinalization();

// ---- The pieces, open to tests ---------------------------------------------------------------

// A 24-bit top-down DIB section selected into a memory DC for its whole life, rows reached
// through pointers. Sizes below 1 are taken as 1; a section the system cannot make raises
// EOutOfResources.
class TFastBMP {
public:
    TFastBMP(int AWidth, int AHeight);
    ~TFastBMP();
    TFastBMP(const TFastBMP&) = delete;
    TFastBMP& operator=(const TFastBMP&) = delete;

    int Width() const noexcept { return FWidth; }
    int Height() const noexcept { return FHeight; }
    HDC DC() const noexcept { return FDC; }
    HBITMAP Handle() const noexcept { return FHandle; }
    int RowSize() const noexcept { return FRowSize; }
    uint8_t* Row(int Y) const noexcept { return FRows[Y]; }

    // Paints through the shared fill bitmap (Rectangle in pen and brush of Color, then BitBlt).
    void FillRect(int X, int Y, int AWidth, int AHeight, TColor Color);
    // Each Factor x Factor block of this bitmap averaged into one pixel of Dest.
    void Downsample(TFastBMP& Dest, int DestWidth, int DestHeight, int Factor) const;

private:
    int FWidth, FHeight, FRowSize;
    HBITMAP FHandle = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    HDC FDC = nullptr;
    uint8_t* FBits = nullptr;
    std::unique_ptr<uint8_t*[]> FRows;
};

// One glyph's coverage map: Height x Width grey bytes from the top (0 ink, 255 background).
struct TSmoothSymbol {
    uint8_t* Data = nullptr;
    int32_t Height = -1; // -1 while not rendered
    int32_t Width = -1;
    int32_t Advance = 0;
    bool Rendered() const noexcept { return Width != -1 || Height != -1; }
};

// The glyphs of one font, indexed by UTF-16 code unit. The table is kept in pages of 256 entries,
// each made the first time one of its characters is asked for.
class TSmoothSymbolSet {
public:
    explicit TSmoothSymbolSet(TFont* Source);
    ~TSmoothSymbolSet();
    TSmoothSymbolSet(const TSmoothSymbolSet&) = delete;
    TSmoothSymbolSet& operator=(const TSmoothSymbolSet&) = delete;

    TFont* Font() const noexcept { return FFont; }
    // The entry, its page made when missing; not rendered by this call.
    TSmoothSymbol& Symbol(wchar_t Ch);
    // Whether the entry exists and is rendered, without making its page.
    bool IsRendered(wchar_t Ch) const noexcept;
    // Width x Height summed over the rendered entries.
    int64_t Pixels() const noexcept { return FPixels; }
    int PageCount() const noexcept;
    void AddPixels(int64_t N) noexcept { FPixels += N; }

private:
    TFont* FFont = nullptr;
    std::unique_ptr<TSmoothSymbol[]> FPages[256];
    int64_t FPixels = 0;
};

bool SameFont(TFont* A, TFont* B);
bool HasSymbolSet(TFont* Font);
// 1-based slot of the set for Font; 0 when there is none.
int FindSymbolSet(TFont* Font);
void AddSymbolSet(TFont* Font);
int EvictSymbolSet();
int64_t SymbolCacheSize();
void RenderSymbol(TFont* SetFont, int SetIndex, wchar_t Ch);
// The set in a slot (1-based), nil when the slot is free.
TSmoothSymbolSet* SymbolSetAt(int Slot);
// The set for Font, made when missing, with Ch rendered; the entry answered.
const TSmoothSymbol& SmoothSymbol(TFont* Font, wchar_t Ch);
// The magnification a font whose "X" is CY pixels high is drawn at.
int SmoothRenderFactor(int CY);
// The factor the last rendered glyph was drawn at.
int LastSmoothRenderFactor();

// Seams: the cache's limits (at most 1000 sets and 1,000,000 map pixels; a capacity below 3 is
// taken as 3, so the sets a drawing pass holds can always stay) and a full reset.
void SetSmoothTextCacheLimits(int SetCapacity, int64_t PixelLimit);
void ResetSmoothTextCache();
int NextEvictedSymbolSet();

bool IsWordChar(wchar_t Ch);
// Index is 1-based, as the text positions of the module are.
void NextTextToken(const std::wstring& Text, int& Index, std::wstring& Token);
void NextTextLine(TCanvas* Canvas, const TRect& Rect, std::wstring& Text, std::wstring& Line, bool& Break);

// Blends a mask byte into one background channel.
inline uint8_t BlendSmoothChannel(uint8_t Background, uint8_t Mask, uint8_t Color)
{
    if (Mask == 255)
        return Background;
    if (Mask == 0)
        return Color;
    return static_cast<uint8_t>((Background * Mask + (255 - Mask) * Color) >> 8);
}

// The placement values after a quarter turn (xtfRotated, with or without xtfRotateClockwise).
void RotateTextAlignment(XPTextFlags Flags, TAlignment& Alignment, TTextLayout& Layout);
// The top-left corner of a W x H (on-screen) text in Rect.
TPoint PlaceSmoothText(const TRect& Rect, int W, int H, TAlignment Alignment, TTextLayout Layout);
