/*
 * Draws anti-aliased text by building each character once per font at 4, 8 or 16 times its size,
 * averaging it down into a grey coverage map, and keeping the maps in a table of symbol-set slots
 * shared by the whole process. Each pass of DrawSmoothText runs in a fixed order: clip the canvas,
 * find or add and pin the font's set, measure and shorten the text into g_textWidth and
 * g_textHeight, compose the glyph maps into the grey mask, then copy the canvas area into the
 * background bitmap, blend the mask in the text colour and copy it back. Slots are 1-based, with 0
 * meaning none. Pin counts keep the sets a pass is reading from safe from round-robin eviction,
 * which starts once slots run out or the pixel limit is passed. The mask, background and fill
 * bitmaps are shared by every pass and only ever grow.
 */
#include "SmoothText.h"

#include "Exceptions.h"
#include "Rt_Util.h"
#include "XPUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Each slot array holds one entry more than this because slot 0 stands for "no set" and is never
// filled.
constexpr int MaxSymbolSets = 1000;

// ---- Module state ------------------------------------------------------------------------------

TSmoothSymbolSet* g_sets[MaxSymbolSets + 1] = {};
// Marks which slots hold a set. FindSymbolSet stops at the first unused slot, and AddSymbolSet
// fills an evicted slot at once, so the used slots are kept together from slot 1.
bool g_used[MaxSymbolSets + 1] = {};
// The number of live TSetPin objects per slot; EvictSymbolSet passes over any slot whose count is
// not zero.
int g_pins[MaxSymbolSets + 1] = {};
// Set by the first lookup, which clears g_used; ResetSmoothTextCache deletes sets only while it is
// set.
bool g_queried = false;
// The round-robin eviction cursor, 0 until the first eviction. AddSymbolSet also uses it to choose
// the slot at which an over-limit cache evicts.
int g_nextEvicted = 0;
// Both limits go back to these defaults in ResetSmoothTextCache; SetSmoothTextCacheLimits changes
// them.
int g_capacity = MaxSymbolSets;
int64_t g_pixelLimit = 1000000;

// The grey mask the glyphs are composed into and the copy of the canvas it is blended over; both
// are kept the same size.
TFastBMP* g_mask = nullptr;
TFastBMP* g_background = nullptr;
TBitmap* g_fill = nullptr;

// The measured text of the pass being drawn.
int g_textWidth = 0;
int g_textHeight = 0;

int RectWidth(const TRect& R)
{
    return R.right - R.left;
}
int RectHeight(const TRect& R)
{
    return R.bottom - R.top;
}

// The rectangle the text is laid out in: under a quarter turn its width and height swap.
TRect TextOrientedRect(const TRect& Rect, XPTextFlags Flags)
{
    // Bounds takes width then height, so a 20-wide, 100-high rect yields a 100-wide, 20-high
    // layout rect at the same corner.
    if (Flags & xtfRotated)
        return Bounds(Rect.left, Rect.top, RectHeight(Rect), RectWidth(Rect));
    return Rect;
}

std::wstring TrimRightControls(const std::wstring& S)
{
    size_t n = S.size();
    // Strips spaces and control codes (any code unit up to 32, CR and LF included), so trailing
    // blanks add nothing to a measured width.
    while (n > 0 && S[n - 1] <= 32)
        --n;
    return S.substr(0, n);
}

// Keeps a set from eviction while a measuring or drawing operation reads from it.
class TSetPin {
public:
    // Slot 0 (no set) is not counted. Pins are counters, so nested pins on one slot, such as a
    // pass and the measuring calls inside it, add up and unwind correctly.
    explicit TSetPin(int Slot) : FSlot(Slot)
    {
        if (FSlot > 0)
            ++g_pins[FSlot];
    }
    TSetPin(const TSetPin&) = delete;
    TSetPin& operator=(const TSetPin&) = delete;
    ~TSetPin()
    {
        if (FSlot > 0)
            --g_pins[FSlot];
    }

private:
    int FSlot;
};

// Answers the 1-based slot. Adding a set may evict another, unpinned one, or raise EOutOfResources
// when every slot is pinned.
int EnsureSymbolSet(TFont* Font)
{
    if (!HasSymbolSet(Font))
        AddSymbolSet(Font);
    return FindSymbolSet(Font);
}

// Renders the glyph on first use. The reference points into a page that is never reallocated, so
// it stays valid until the set is evicted; that is why callers pin the slot first.
const TSmoothSymbol& SymbolOf(int Slot, wchar_t Ch)
{
    TSmoothSymbolSet* set = g_sets[Slot];
    TSmoothSymbol& s = set->Symbol(Ch);
    if (!s.Rendered())
        RenderSymbol(set->Font(), Slot, Ch);
    return s;
}

// The width of one line: the advances of its characters, the last one counting with its map.
int LineWidth(int Slot, const std::wstring& Line)
{
    // For "ab", with a = advance 7, width 8 and b = advance 6, width 7, the result is 7 + 7 = 14.
    // An empty line gives 0.
    int w = 0;
    for (size_t i = 0; i < Line.size(); ++i) {
        const TSmoothSymbol& s = SymbolOf(Slot, Line[i]);
        w += i + 1 == Line.size() ? s.Width : s.Advance;
    }
    return w;
}

// The character width GetCharABCWidthsW gives a TrueType font, else the extent and overhang.
int CharacterWidth(HDC DC, wchar_t Ch, int ExtentWidth)
{
    TEXTMETRICW tm{};
    GetTextMetricsW(DC, &tm);
    ABC abc{};
    // For TrueType fonts this is the left bearing plus the black box, leaving out the trailing C
    // spacing. RenderSymbol takes the larger of this and the extent, so a glyph that overhangs its
    // advance is not cut off.
    if ((tm.tmPitchAndFamily & TMPF_TRUETYPE) && GetCharABCWidthsW(DC, Ch, Ch, &abc))
        return abc.abcA + static_cast<int>(abc.abcB);
    // Non-TrueType fonts report their synthetic bold or italic growth only through tmOverhang.
    return ExtentWidth + tm.tmOverhang;
}

int ExtentWidth(HDC DC, wchar_t Ch)
{
    SIZE sz{};
    // The one-character extent; RenderSymbol uses it for the advance as well as for the cell
    // width.
    GetTextExtentPoint32W(DC, &Ch, 1, &sz);
    return sz.cx;
}

// Written by RenderSymbol on each render and read back only through LastSmoothRenderFactor.
int g_lastFactor = 0;

// The work bitmaps, made anew at a size when they are smaller.
void EnsureWorkBitmaps(int W, int H)
{
    // The bitmaps only grow, and each side keeps the larger of old and new. A 200x20 pair asked
    // for 100x40 becomes 200x40.
    if (g_mask && W <= g_mask->Width() && H <= g_mask->Height())
        return;
    int w = std::max(W, g_mask ? g_mask->Width() : 0);
    int h = std::max(H, g_mask ? g_mask->Height() : 0);
    // Both are made before either is replaced, so a failure leaves a consistent pair.
    std::unique_ptr<TFastBMP> mask(new TFastBMP(w, h));
    std::unique_ptr<TFastBMP> background(new TFastBMP(w, h));
    delete g_mask;
    delete g_background;
    g_mask = mask.release();
    g_background = background.release();
}

void EnsureFillBitmap()
{
    // FillRect reaches the fill bitmap too, so it can be made from either path.
    if (!g_fill)
        g_fill = TBitmap::Create();
}

// Puts a canvas's clip region back when the pass ends, also on an exception.
class TClipGuard {
public:
    // Clips to R and holds in FRegion what SaveAndClipRect stores, for the destructor to hand back
    // to RestoreClipRegion.
    TClipGuard(HDC DC, const TRect& R) : FDC(DC) { SaveAndClipRect(FDC, R, FRegion, false); }
    TClipGuard(const TClipGuard&) = delete;
    TClipGuard& operator=(const TClipGuard&) = delete;
    ~TClipGuard() { RestoreClipRegion(FDC, FRegion); }

private:
    HDC FDC;
    HRGN FRegion = nullptr;
};

void FitSmoothText(TCanvas* Canvas, const TRect& Rect, std::wstring& Text, XPTextFlags Flags,
                   TXPTextEllipsis Ellipsis)
{
    // The height is measured before any shortening and stays the full text's height. An empty text
    // gives 0 rather than the height of "X".
    g_textHeight = Text.empty() ? 0 : SmoothTextHeight(Canvas, Text, Rect, Flags);
    g_textWidth = SmoothTextWidth(Canvas, Text, Rect, Flags);
    // Under a quarter turn the text runs along the rect's height.
    const int avail = (Flags & xtfRotated) ? RectHeight(Rect) : RectWidth(Rect);
    const std::wstring whole = Text;
    bool endEllipsis = Ellipsis == xteEnd || Ellipsis == xteWord;
    // Path ellipsis keeps everything from the last backslash. For "C:\dir\file.txt" the tries run
    // "C:\dir...\file.txt", "C:\di...\file.txt" and so on down to "...\file.txt". If even that is
    // too wide, the text stays at it.
    if (Ellipsis == xtePath) {
        size_t p = whole.rfind(L'\\');
        if (p != std::wstring::npos) {
            const std::wstring tail = whole.substr(p);
            for (int k = static_cast<int>(p); k >= 0 && g_textWidth > avail; --k) {
                Text = whole.substr(0, static_cast<size_t>(k)) + L"..." + tail;
                g_textWidth = SmoothTextWidth(Canvas, Text, Rect, Flags);
            }
        } else {
            // A path with no backslash is shortened at its end instead.
            endEllipsis = true;
        }
    }
    if (endEllipsis) {
        // The tries run from the whole text plus "..." down to its first character plus "..."; the
        // last try stands even when it is still too wide. xteWord is shortened the same way.
        for (int k = static_cast<int>(whole.size()); k >= 1 && g_textWidth > avail; --k) {
            Text = whole.substr(0, static_cast<size_t>(k)) + L"...";
            g_textWidth = SmoothTextWidth(Canvas, Text, Rect, Flags);
        }
    }
    // Grows the work bitmaps to fit the final measured text.
    if (!g_mask || g_textWidth > g_mask->Width() || g_textHeight > g_mask->Height())
        EnsureWorkBitmaps(g_textWidth, g_textHeight);
}

// Composes the text into the top-left tw x th area of g_mask, in text orientation. pos counts
// characters from 1 to match HotKeyPos, and the hot-key character is taken from a separate,
// underlined set.
void RenderTextMask(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, int Slot, XPTextFlags Flags,
                    TAlignment OrigAlignment, int HotKeyPos)
{
    const int tw = g_textWidth, th = g_textHeight;
    // An empty text has no area to clear.
    if (tw > 0 && th > 0)
        g_mask->FillRect(0, 0, tw, th, clWhite);
    // An empty string is measured as "X" for one line, so this is the height of a single line.
    const int lineHeight = SmoothTextHeight(Canvas, std::wstring(), Rect, Flags);
    const TRect wrapRect = TextOrientedRect(Rect, Flags);

    int hotSlot = 0;
    std::unique_ptr<TSetPin> hotPin;
    std::wstring rest = Text;
    int pos = 1;
    for (int n = 0; !rest.empty(); ++n) {
        std::wstring line;
        bool brk = false;
        if (Flags & xtfWordWrap) {
            NextTextLine(Canvas, wrapRect, rest, line, brk);
        } else {
            line = rest;
            rest.clear();
        }
        // Lines are aligned inside the mask with the unrotated alignment, because the mask is
        // built before any turn; trailing blanks do not count. Right-justifying a 30-wide line in
        // an 80-wide mask puts it at x = 50.
        const int w = SmoothTextWidth(Canvas, TrimRightControls(line), wrapRect, 0);
        int x = 0;
        if (OrigAlignment == taRightJustify)
            x = tw - w;
        else if (OrigAlignment == taCenter)
            x = (tw - w) / 2;
        const int y = n * lineHeight;
        for (wchar_t ch : line) {
            int slot = Slot;
            if (pos == HotKeyPos) {
                // The underlined set is made once per pass. The font's style is restored whether
                // or not the lookup throws.
                if (!hotSlot) {
                    TFont* f = Canvas->Font();
                    TFontStyles style = f->Style();
                    TFontStyles underlined = style;
                    underlined.Include(fsUnderline);
                    f->SetStyle(underlined);
                    try {
                        hotSlot = EnsureSymbolSet(f);
                    } catch (...) {
                        f->SetStyle(style);
                        throw;
                    }
                    f->SetStyle(style);
                    // Pinned so that sets added later in the pass cannot evict it.
                    hotPin = std::make_unique<TSetPin>(hotSlot);
                }
                slot = hotSlot;
            }
            const TSmoothSymbol& s = SymbolOf(slot, ch);
            for (int gy = 0; gy < s.Height; ++gy) {
                const int py = y + gy;
                // Rows and columns outside the mask are skipped, which keeps any overhang at the
                // edges from being written out of bounds.
                if (py < 0 || py >= th)
                    continue;
                uint8_t* row = g_mask->Row(py);
                const uint8_t* src = s.Data + static_cast<size_t>(gy) * static_cast<size_t>(s.Width);
                for (int gx = 0; gx < s.Width; ++gx) {
                    const int px = x + gx;
                    // 255 is background. Skipping it keeps a neighbouring glyph's ink from being
                    // overwritten with white where the two cells overlap.
                    if (src[gx] == 255 || px < 0 || px >= tw)
                        continue;
                    // Three bytes per pixel, and all three get the same grey.
                    uint8_t* p = row + px * 3;
                    p[0] = p[1] = p[2] = src[gx];
                }
            }
            x += s.Advance;
            ++pos;
        }
        // NextTextLine removed "\r\n" along with the line, so pos skips those two characters to
        // stay in step with positions in Text.
        if (brk)
            pos += 2;
    }
}

// Only the R value of each mask pixel is read, since all three channels are equal. The DIB stores
// pixels as B, G, R, hence the channel order below. With a background of 200, a mask of 128 and a
// colour of 0, the result is (200*128 + 127*0) >> 8 = 100.
void BlendTextMask(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    const uint8_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    for (int y = 0; y < g_textHeight; ++y) {
        const uint8_t* m = g_mask->Row(y);
        uint8_t* p = g_background->Row(y);
        for (int x = 0; x < g_textWidth; ++x, m += 3, p += 3) {
            const uint8_t d = m[0];
            if (d == 255)
                continue;
            p[0] = BlendSmoothChannel(p[0], d, b);
            p[1] = BlendSmoothChannel(p[1], d, g);
            p[2] = BlendSmoothChannel(p[2], d, r);
        }
    }
}

void SetTransform(HDC DC, float M11, float M12, float M21, float M22, float Dx, float Dy)
{
    // SetWorldTransform has effect only in GM_ADVANCED mode.
    SetGraphicsMode(DC, GM_ADVANCED);
    XFORM x{M11, M12, M21, M22, Dx, Dy};
    SetWorldTransform(DC, &x);
}

void ResetTransform(HDC DC)
{
    // The transform goes back to identity first, because GDI refuses GM_COMPATIBLE while a
    // non-identity world transform is set.
    XFORM identity{1, 0, 0, 1, 0, 0};
    SetWorldTransform(DC, &identity);
    SetGraphicsMode(DC, GM_COMPATIBLE);
}

void CopyThroughBackground(HDC DC, int X, int Y, XPTextFlags Flags, TColor Color)
{
    const int tw = g_textWidth, th = g_textHeight;
    const HDC bg = g_background->DC();
    // Pending GDI work is flushed before the DIB memory is read or written directly, and again
    // after each BitBlt into it.
    GdiFlush();
    if (!(Flags & xtfRotated)) {
        BitBlt(bg, 0, 0, tw, th, DC, X, Y, SRCCOPY);
        GdiFlush();
        BlendTextMask(Color);
        BitBlt(DC, X, Y, tw, th, bg, 0, 0, SRCCOPY);
        return;
    }
    // The canvas block is th wide and tw high. The first transform lays it into bg in text
    // orientation. For the clockwise turn, a logical (x, y) lands at device (y, th - x), so the
    // block fills bg's tw x th area. After blending, the inverse transform on the canvas puts bg's
    // (x, y) at (X + th - y, Y + x).
    const bool down = (Flags & xtfRotateClockwise) != 0;
    const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);
    if (down)
        SetTransform(bg, 0, -1, 1, 0, 0, fth);
    else
        SetTransform(bg, 0, 1, -1, 0, ftw, 0);
    BitBlt(bg, 0, 0, th, tw, DC, X, Y, SRCCOPY);
    ResetTransform(bg);
    GdiFlush();
    BlendTextMask(Color);
    if (down)
        SetTransform(DC, 0, 1, -1, 0, static_cast<float>(X) + fth, static_cast<float>(Y));
    else
        SetTransform(DC, 0, -1, 1, 0, static_cast<float>(X), static_cast<float>(Y) + ftw);
    BitBlt(DC, 0, 0, tw, th, bg, 0, 0, SRCCOPY);
    ResetTransform(DC);
}

// Text is taken by value because removing the hot-key marks and shortening it both change it.
void DrawSmoothPass(TCanvas* Canvas, const TRect& Rect, std::wstring Text, TFont* Font, TColor Color,
                    TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis)
{
    const HDC dc = Canvas->Handle();
    // The clip reaches one pixel beyond Rect on every side, which leaves room for the focus
    // rectangle inflated by 1 below.
    TClipGuard clip(dc, TRect{Rect.left - 1, Rect.top - 1, Rect.right + 1, Rect.bottom + 1});
    // Measuring and symbol lookup all go by the canvas's font, so the pass font is assigned to it
    // first.
    Canvas->Font()->Assign(Font);
    if (!g_mask)
        EnsureWorkBitmaps(RectWidth(Rect), RectHeight(Rect));
    EnsureFillBitmap();

    // 0 means no hot key, since RenderTextMask counts positions from 1.
    const int hotKeyPos = (Flags & xtfNoPrefix) ? 0 : StripHotKeyMarks(Text);
    const int slot = EnsureSymbolSet(Canvas->Font());
    TSetPin pin(slot);

    // The original alignment lines text up inside the mask; the rotated values place the finished
    // block on the canvas.
    const TAlignment origAlignment = Alignment;
    RotateTextAlignment(Flags, Alignment, Layout);
    FitSmoothText(Canvas, Rect, Text, Flags, Ellipsis);
    RenderTextMask(Canvas, Rect, Text, slot, Flags, origAlignment, hotKeyPos);

    const bool rotated = (Flags & xtfRotated) != 0;
    // On screen a turned block is as wide as the text is high.
    const int w = rotated ? g_textHeight : g_textWidth;
    const int h = rotated ? g_textWidth : g_textHeight;
    const TPoint at = PlaceSmoothText(Rect, w, h, Alignment, Layout);
    CopyThroughBackground(dc, at.x, at.y, Flags, Color);

    if (Flags & xtfFocusRect) {
        TRect focus;
        TRect bounds = Bounds(at.x, at.y, w, h);
        // An empty text has no bounds inside Rect: no focus rectangle then.
        if (IntersectRect(&focus, &bounds, &Rect)) {
            InflateRect(&focus, 1, 1);
            // DrawFocusRect draws its dotted rectangle using the DC's text and background colours,
            // so both are set first.
            SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clWindowFrame)));
            SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnFace)));
            DrawFocusRect(dc, &focus);
        }
    }
}

// ---- The handlers the control library calls ----------------------------------------------------

void DrawHandler(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, TFont* Font, TColor Color,
                 TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis)
{
    DrawSmoothText(Canvas, Rect, Text, Font, Color, Alignment, Layout, Flags, Ellipsis);
}

// The ellipsis mode is not applied when measuring.
int WidthHandler(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, XPTextFlags Flags, TXPTextEllipsis)
{
    return SmoothTextWidth(Canvas, Text, Rect, Flags);
}

int HeightHandler(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, XPTextFlags Flags, TXPTextEllipsis)
{
    return SmoothTextHeight(Canvas, Text, Rect, Flags);
}

} // namespace

// ---- TFastBMP ----------------------------------------------------------------------------------

TFastBMP::TFastBMP(int AWidth, int AHeight) : FWidth(std::max(AWidth, 1)), FHeight(std::max(AHeight, 1))
{
    // This is the 24-bit row padded to a multiple of 4 bytes: 3*W leaves W mod 4 bytes to pad. For
    // W = 5 that gives 15 + 1 = 16.
    FRowSize = 3 * FWidth + FWidth % 4;
    // Checked before the system is asked, so a size the section's arithmetic cannot hold is
    // refused instead of being made too small.
    const int64_t size = static_cast<int64_t>(3) * FWidth + FWidth % 4;
    if (size > INT_MAX || size * FHeight > INT_MAX)
        throw EOutOfResources("Out of system resources");
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = FWidth;
    // A negative height makes the DIB top-down, so row 0 in memory is the top line and FRows[y]
    // matches y.
    bi.bmiHeader.biHeight = -FHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    FHandle = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!FHandle || !bits) {
        if (FHandle)
            DeleteObject(FHandle);
        throw EOutOfResources("Out of system resources");
    }
    FBits = static_cast<uint8_t*>(bits);
    FDC = CreateCompatibleDC(nullptr);
    if (!FDC) {
        DeleteObject(FHandle);
        throw EOutOfResources("Out of system resources");
    }
    // The old bitmap is kept so the destructor can select it back before deleting the DC and the
    // section.
    FOldBitmap = SelectObject(FDC, FHandle);
    // Each row pointer is FBits plus y times the padded row size.
    FRows.reset(new uint8_t*[static_cast<size_t>(FHeight)]);
    for (int i = 0; i < FHeight; ++i)
        FRows[i] = FBits + static_cast<size_t>(i) * static_cast<size_t>(FRowSize);
}

TFastBMP::~TFastBMP()
{
    if (FDC) {
        // The section is deselected before the DC is deleted and the bitmap freed.
        SelectObject(FDC, FOldBitmap);
        DeleteDC(FDC);
    }
    if (FHandle)
        DeleteObject(FHandle);
}

void TFastBMP::FillRect(int X, int Y, int AWidth, int AHeight, TColor Color)
{
    EnsureFillBitmap();
    // The shared fill bitmap only grows. It keeps its larger size across bitmaps of different
    // sizes.
    if (g_fill->Width() < AWidth || g_fill->Height() < AHeight)
        g_fill->SetSize(std::max(g_fill->Width(), AWidth), std::max(g_fill->Height(), AHeight));
    TCanvas* c = g_fill->Canvas();
    c->Pen()->SetColor(Color);
    c->Brush()->SetColor(Color);
    c->Brush()->SetStyle(bsSolid);
    c->Rectangle(0, 0, AWidth, AHeight);
    BitBlt(FDC, X, Y, AWidth, AHeight, c->Handle(), 0, 0, SRCCOPY);
    // Flushed so the filled bytes are in memory before the caller writes into them directly.
    GdiFlush();
}

void TFastBMP::Downsample(TFastBMP& Dest, int DestWidth, int DestHeight, int Factor) const
{
    // The caller must give a source of at least DestWidth*Factor x DestHeight*Factor pixels; rows
    // and columns past that are ignored.
    GdiFlush();
    const int area = Factor * Factor;
    for (int y = 0; y < DestHeight; ++y) {
        uint8_t* d = Dest.Row(y);
        for (int x = 0; x < DestWidth; ++x) {
            int sum[3] = {0, 0, 0};
            for (int sy = 0; sy < Factor; ++sy) {
                const uint8_t* s = FRows[y * Factor + sy] + x * Factor * 3;
                for (int sx = 0; sx < Factor; ++sx, s += 3) {
                    sum[0] += s[0];
                    sum[1] += s[1];
                    sum[2] += s[2];
                }
            }
            // Integer division truncates. With factor 4, eight black and eight white samples give
            // 8*255/16 = 127. An int sum is large enough, since factor 16 sums at most 256*255.
            d[x * 3] = static_cast<uint8_t>(sum[0] / area);
            d[x * 3 + 1] = static_cast<uint8_t>(sum[1] / area);
            d[x * 3 + 2] = static_cast<uint8_t>(sum[2] / area);
        }
    }
}

// ---- Symbol sets -------------------------------------------------------------------------------

TSmoothSymbolSet::TSmoothSymbolSet(TFont* Source)
{
    // The set keeps its own copy of the font's attributes, because the source font may change or
    // go away. A positive Height is kept in preference to Size, as SameFont compares them.
    FFont = TFont::Create();
    FFont->SetName(Source->Name());
    FFont->SetPixelsPerInch(Source->PixelsPerInch());
    if (Source->Height() >= 1)
        FFont->SetHeight(Source->Height());
    else
        FFont->SetSize(Source->Size());
    FFont->SetColor(Source->Color());
    FFont->SetPitch(Source->Pitch());
    FFont->SetStyle(Source->Style());
}

TSmoothSymbolSet::~TSmoothSymbolSet()
{
    // Only pages that were made are visited; entries never rendered hold a null Data.
    for (auto& page : FPages)
        if (page)
            for (int i = 0; i < 256; ++i)
                delete[] page[i].Data;
    FFont->Free();
}

TSmoothSymbol& TSmoothSymbolSet::Symbol(wchar_t Ch)
{
    // The code unit's high byte picks the page and its low byte the entry: 0x4E2D goes to page
    // 0x4E, entry 0x2D.
    const unsigned code = static_cast<uint16_t>(Ch);
    auto& page = FPages[code >> 8];
    if (!page)
        page.reset(new TSmoothSymbol[256]);
    return page[code & 0xFF];
}

bool TSmoothSymbolSet::IsRendered(wchar_t Ch) const noexcept
{
    const unsigned code = static_cast<uint16_t>(Ch);
    const auto& page = FPages[code >> 8];
    return page && page[code & 0xFF].Rendered();
}

int TSmoothSymbolSet::PageCount() const noexcept
{
    int n = 0;
    for (const auto& page : FPages)
        n += page != nullptr;
    return n;
}

// ---- The cache ---------------------------------------------------------------------------------

bool SameFont(TFont* A, TFont* B)
{
    // Heights decide only when A's is positive. If it differs from B's, the fonts differ; if it is
    // not positive, the sizes are compared instead. Colour is never compared, as glyphs are always
    // drawn in black.
    if (A->Height() <= 0 || A->Height() != B->Height()) {
        if (A->Height() >= 1)
            return false;
        if (A->Size() != B->Size())
            return false;
    }
    return A->Name() == B->Name() && A->Pitch() == B->Pitch() && A->PixelsPerInch() == B->PixelsPerInch() &&
           A->Style() == B->Style();
}

int FindSymbolSet(TFont* Font)
{
    if (!g_queried) {
        // The slot table is cleared on the first lookup after start-up or a reset.
        std::fill(std::begin(g_used), std::end(g_used), false);
        g_queried = true;
    }
    for (int i = 1; i <= g_capacity && g_used[i]; ++i)
        if (SameFont(g_sets[i]->Font(), Font))
            return i;
    return 0;
}

bool HasSymbolSet(TFont* Font)
{
    return FindSymbolSet(Font) != 0;
}

// This counts every used slot up to the hard maximum, not only up to the current capacity.
int64_t SymbolCacheSize()
{
    int64_t n = 0;
    for (int i = 1; i <= MaxSymbolSets; ++i)
        if (g_used[i])
            n += g_sets[i]->Pixels();
    return n;
}

int EvictSymbolSet()
{
    // Sets a pass is reading from are passed over; a pass holds at most two and the capacity is
    // at least three, so there is always one to take.
    for (int tries = 0; tries < g_capacity; ++tries) {
        // The cursor moves on before each check and wraps from the capacity back to 1, so
        // successive evictions cycle through the slots.
        ++g_nextEvicted;
        if (g_nextEvicted > g_capacity)
            g_nextEvicted = 1;
        if (g_used[g_nextEvicted] && g_pins[g_nextEvicted] == 0) {
            delete g_sets[g_nextEvicted];
            g_sets[g_nextEvicted] = nullptr;
            g_used[g_nextEvicted] = false;
            return g_nextEvicted;
        }
    }
    // Every slot is pinned or free.
    return 0;
}

void AddSymbolSet(TFont* Font)
{
    // Makes sure g_used has been cleared before the scan.
    if (!g_queried)
        FindSymbolSet(Font);
    // Measured once, before any eviction, so at most one set is evicted per add.
    const int64_t mem = SymbolCacheSize();
    int i = 1;
    while (i <= g_capacity && g_used[i]) {
        // An eviction happens at the last slot of a full table, or, when the cache is over the
        // pixel limit, at the cursor's slot (slot 1 before any eviction). With capacity 3, three
        // sets and no pixel pressure, the scan reaches slot 3, evicts slot 1, and the new set goes
        // there; the next full add evicts slot 2.
        if (i + 1 > g_capacity || ((g_nextEvicted == 0 || i == g_nextEvicted) && mem > g_pixelLimit)) {
            const int evicted = EvictSymbolSet();
            if (evicted) {
                i = evicted;
                break;
            }
        }
        ++i;
    }
    // Reached only when the table is full and every set is pinned.
    if (i > g_capacity)
        throw EOutOfResources("Out of system resources");
    g_sets[i] = new TSmoothSymbolSet(Font);
    g_used[i] = true;
}

TSmoothSymbolSet* SymbolSetAt(int Slot)
{
    if (Slot < 1 || Slot > MaxSymbolSets || !g_used[Slot])
        return nullptr;
    return g_sets[Slot];
}

int SmoothRenderFactor(int CY)
{
    // Small fonts are magnified more. An "X" 13 pixels high is drawn 16 times larger, at 208
    // pixels.
    if (CY <= 50)
        return 16;
    if (CY <= 100)
        return 8;
    return 4;
}

int LastSmoothRenderFactor()
{
    return g_lastFactor;
}

void RenderSymbol(TFont* SetFont, int SetIndex, wchar_t Ch)
{
    // A private font copy and DC are used, so the caller's canvas and font are left untouched.
    TFont* font = TFont::Create();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = nullptr;
    try {
        font->Assign(SetFont);
        oldFont = SelectObject(dc, font->Handle());
        SIZE x{};
        GetTextExtentPoint32W(dc, L"X", 1, &x);
        // Every glyph in the set is cy rows high, the height of "X" at normal size.
        const int cy = x.cy;
        const int b = SmoothRenderFactor(cy);
        g_lastFactor = b;

        font->SetColor(clBlack);
        // Height is multiplied with its sign kept, so a character-height font stays one.
        if (font->Size() > 0)
            font->SetSize(font->Size() * b);
        else
            font->SetHeight(font->Height() * b);
        SelectObject(dc, font->Handle());

        const int extent = ExtentWidth(dc, Ch);
        const int cx = std::max(extent, CharacterWidth(dc, Ch, extent));
        // Rounds up except for a fraction under 0.01. With b = 4, cx = 33 gives 9 and cx = 32
        // gives 8.
        const int c = static_cast<int>(std::trunc(static_cast<double>(cx) / b + 0.99));
        const int advance = static_cast<int>(std::trunc(static_cast<double>(extent) / b + 0.99));

        TSmoothSymbol& entry = g_sets[SetIndex]->Symbol(Ch);
        uint8_t* data = nullptr;
        if (c > 0 && cy > 0) {
            // Each output pixel gets a b x b block of the big bitmap. The memset whites every row,
            // including its padding.
            TFastBMP big(b * c, cy * b);
            HGDIOBJ bigOld = SelectObject(big.DC(), font->Handle());
            for (int y = 0; y < big.Height(); ++y)
                std::memset(big.Row(y), 0xFF, static_cast<size_t>(big.RowSize()));
            SetBkMode(big.DC(), OPAQUE);
            SetBkColor(big.DC(), RGB(255, 255, 255));
            SetTextColor(big.DC(), RGB(0, 0, 0));
            SetTextAlign(big.DC(), TA_LEFT | TA_TOP);
            if (font->Style().Contains(fsUnderline)) {
                // A space at the cell's right edge carries the underline across the whole cell.
                const wchar_t space = L' ';
                const int spaceWidth = CharacterWidth(big.DC(), space, ExtentWidth(big.DC(), space));
                // The space is drawn half past the right edge, so only its left part, underline
                // included, falls in the cell.
                ExtTextOutW(big.DC(), big.Width() - spaceWidth / 2, 0, 0, nullptr, &space, 1, nullptr);
            }
            ExtTextOutW(big.DC(), 0, 0, 0, nullptr, &Ch, 1, nullptr);
            // The font goes back out before big is destroyed.
            SelectObject(big.DC(), bigOld);
            TFastBMP small(c, cy);
            big.Downsample(small, c, cy, b);
            data = new uint8_t[static_cast<size_t>(c) * static_cast<size_t>(cy)];
            for (int y = 0; y < cy; ++y) {
                const uint8_t* s = small.Row(y);
                for (int xx = 0; xx < c; ++xx, s += 3)
                    data[y * c + xx] = static_cast<uint8_t>((s[0] + s[1] + s[2]) / 3);
            }
        }
        // A glyph without width (or a font without height) gets an empty map.
        entry.Data = data;
        // Rendered tests against -1, so a width of 0 still marks the entry as done and it is not
        // rendered again.
        entry.Width = std::max(c, 0);
        entry.Height = std::max(cy, 0);
        entry.Advance = advance;
        // Empty maps add 0 to the set's pixel count.
        g_sets[SetIndex]->AddPixels(static_cast<int64_t>(entry.Width) * entry.Height);
    } catch (...) {
        // oldFont is still null if the failure came before the font was selected.
        if (oldFont)
            SelectObject(dc, oldFont);
        DeleteDC(dc);
        font->Free();
        throw;
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    font->Free();
}

const TSmoothSymbol& SmoothSymbol(TFont* Font, wchar_t Ch)
{
    return SymbolOf(EnsureSymbolSet(Font), Ch);
}

void SetSmoothTextCacheLimits(int SetCapacity, int64_t PixelLimit)
{
    // The reset restores the defaults and frees every set, so the new limits apply to an empty
    // cache.
    ResetSmoothTextCache();
    // A capacity below 3 is raised to 3 and one above the maximum is lowered to it.
    g_capacity = std::clamp(SetCapacity, 3, MaxSymbolSets);
    g_pixelLimit = PixelLimit;
}

void ResetSmoothTextCache()
{
    if (g_queried)
        for (int i = 1; i <= MaxSymbolSets; ++i)
            if (g_used[i]) {
                delete g_sets[i];
                g_sets[i] = nullptr;
                g_used[i] = false;
            }
    // Pins are zeroed too, so a reset must not run while a pass holds sets.
    std::fill(std::begin(g_pins), std::end(g_pins), 0);
    g_queried = false;
    g_nextEvicted = 0;
    g_capacity = MaxSymbolSets;
    g_pixelLimit = 1000000;
}

int NextEvictedSymbolSet()
{
    return g_nextEvicted;
}

// ---- Text splitting ----------------------------------------------------------------------------

bool IsWordChar(wchar_t Ch)
{
    WORD type = 0;
    // If classification fails, the character is treated as not part of a word.
    if (!GetStringTypeW(CT_CTYPE1, &Ch, 1, &type))
        return false;
    return (type & (C1_ALPHA | C1_DIGIT)) != 0;
}

void NextTextToken(const std::wstring& Text, int& Index, std::wstring& Token)
{
    const int len = static_cast<int>(Text.size());
    // Index is 1-based. Any position outside the text gives an empty token, which callers treat as
    // the end.
    if (Index < 1 || Index > len) {
        Token.clear();
        return;
    }
    const size_t i = static_cast<size_t>(Index - 1);
    if (Text[i] == L'\r' && i + 1 < Text.size() && Text[i + 1] == L'\n') {
        Token = L"\r\n";
        Index += 2;
        return;
    }
    // Runs of letters, digits and underscores form one token. Every other character is a token by
    // itself, except for a "\r\n" pair. For example, "ab_1, c" splits into "ab_1", ",", " ", "c".
    if (IsWordChar(Text[i]) || Text[i] == L'_') {
        size_t j = i;
        while (j < Text.size() && (IsWordChar(Text[j]) || Text[j] == L'_'))
            ++j;
        Token = Text.substr(i, j - i);
        Index += static_cast<int>(j - i);
        return;
    }
    Token = Text.substr(i, 1);
    Index += 1;
}

void NextTextLine(TCanvas* Canvas, const TRect& Rect, std::wstring& Text, std::wstring& Line, bool& Break)
{
    Break = false;
    Line.clear();
    if (Text.empty())
        return;
    const int width = RectWidth(Rect);
    // A rect with no width is not measured against; the line is split off at "\r\n" by
    // SplitOffWideToken.
    if (width <= 0) {
        SplitOffWideToken(Text, L"\r\n", Line);
        return;
    }
    int index = 1;
    for (;;) {
        std::wstring token;
        NextTextToken(Text, index, token);
        if (token.empty()) {
            // The rest of the text fit, so Line holds all of it.
            Text.clear();
            return;
        }
        if (token == L"\r\n") {
            // The line break is removed along with the line, and Break tells the caller so.
            Text.erase(0, Line.size() + 2);
            Break = true;
            return;
        }
        // Trailing blanks do not count toward the fit. If "hello " fits in 50 pixels but "hello
        // world" does not, Line becomes "hello " and Text "world".
        if (SmoothTextWidth(Canvas, TrimRightControls(Line + token), Rect, xtfNoPrefix) > width) {
            // A single token too wide for the rect is taken whole, so each call consumes something
            // and wrapping always ends.
            if (Line.empty())
                Line = token;
            Text.erase(0, Line.size());
            return;
        }
        Line += token;
    }
}

// ---- Measuring ---------------------------------------------------------------------------------

int SmoothTextWidth(TCanvas* Canvas, const std::wstring& Text, const TRect& Rect, XPTextFlags Flags)
{
    const int slot = EnsureSymbolSet(Canvas->Font());
    TSetPin pin(slot);
    if (!(Flags & xtfWordWrap))
        return LineWidth(slot, Text);
    const TRect r = TextOrientedRect(Rect, Flags);
    std::wstring rest = Text;
    int widest = 0;
    while (!rest.empty()) {
        std::wstring line;
        bool brk = false;
        NextTextLine(Canvas, r, rest, line, brk);
        widest = std::max(widest, LineWidth(slot, line));
    }
    return widest;
}

int SmoothTextHeight(TCanvas* Canvas, const std::wstring& Text, const TRect& Rect, XPTextFlags Flags)
{
    const int slot = EnsureSymbolSet(Canvas->Font());
    TSetPin pin(slot);
    // Each glyph map is as high as the set's "X", so the rounded mean is that height; an empty
    // text is measured as "X".
    const std::wstring text = Text.empty() ? std::wstring(L"X") : Text;
    double sum = 0;
    for (wchar_t ch : text)
        sum += SymbolOf(slot, ch).Height;
    const int h = static_cast<int>(std::nearbyint(sum / static_cast<double>(text.size())));
    int lines = 1;
    if (Flags & xtfWordWrap) {
        const TRect r = TextOrientedRect(Rect, Flags);
        std::wstring rest = text;
        lines = 0;
        while (!rest.empty()) {
            std::wstring line;
            bool brk = false;
            NextTextLine(Canvas, r, rest, line, brk);
            ++lines;
        }
    }
    // Three wrapped lines of a 16-pixel font give 48.
    return h * lines;
}

// ---- Drawing -----------------------------------------------------------------------------------

void RotateTextAlignment(XPTextFlags Flags, TAlignment& Alignment, TTextLayout& Layout)
{
    if (!(Flags & xtfRotated))
        return;
    const bool down = (Flags & xtfRotateClockwise) != 0;
    const TAlignment a = Alignment;
    const TTextLayout l = Layout;
    // Horizontal alignment becomes the vertical layout. Turned counter-clockwise, text reads
    // upward, so left-justified text starts at the bottom; turned clockwise, it starts at the top.
    switch (a) {
    case taLeftJustify:
        Layout = down ? tlTop : tlBottom;
        break;
    case taRightJustify:
        Layout = down ? tlBottom : tlTop;
        break;
    default:
        Layout = tlCenter;
        break;
    }
    // The vertical layout becomes the alignment. Turned clockwise, the text's top faces right, so
    // tlTop becomes taRightJustify.
    switch (l) {
    case tlTop:
        Alignment = down ? taRightJustify : taLeftJustify;
        break;
    case tlBottom:
        Alignment = down ? taLeftJustify : taRightJustify;
        break;
    default:
        Alignment = taCenter;
        break;
    }
}

TPoint PlaceSmoothText(const TRect& Rect, int W, int H, TAlignment Alignment, TTextLayout Layout)
{
    TPoint p{Rect.left, Rect.top};
    if (Alignment == taRightJustify)
        p.x = Rect.right - W;
    else if (Alignment == taCenter)
        p.x = (Rect.left + Rect.right - W) / 2;
    if (Layout == tlCenter)
        p.y = (Rect.top + Rect.bottom - H) / 2;
    else if (Layout == tlBottom)
        p.y = Rect.bottom - H;
    return p;
}

void DrawSmoothText(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, TFont* Font, TColor Color,
                    TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis)
{
    // The highlight pass, offset by one pixel, is drawn first and the shadow pass over it, which
    // leaves an embossed look.
    if (Flags & xtfDisabled) {
        TRect moved = Rect;
        OffsetRect(&moved, 1, 1);
        DrawSmoothPass(Canvas, moved, Text, Font, clBtnHighlight, Alignment, Layout, Flags, Ellipsis);
        DrawSmoothPass(Canvas, Rect, Text, Font, clBtnShadow, Alignment, Layout, Flags, Ellipsis);
    } else {
        DrawSmoothPass(Canvas, Rect, Text, Font, Color, Alignment, Layout, Flags, Ellipsis);
    }
}

// ---- Start-up and shut-down ---------------------------------------------------------------------

void SmoothTextInitialization()
{
    TSmoothTextHandlers h;
    h.Draw = DrawHandler;
    h.Width = WidthHandler;
    h.Height = HeightHandler;
    SetSmoothTextHandlers(h);
}

void SmoothTextFinalization()
{
    // The handlers are cleared first, so the control library stops reaching this module before its
    // sets and bitmaps are freed.
    SetSmoothTextHandlers(TSmoothTextHandlers{});
    ResetSmoothTextCache();
    delete g_mask;
    g_mask = nullptr;
    delete g_background;
    g_background = nullptr;
    if (g_fill) {
        g_fill->Free();
        g_fill = nullptr;
    }
}
