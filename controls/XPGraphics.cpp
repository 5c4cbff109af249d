/*
 * Draws text, nine-part skins, colour-keyed blits and gradients, and converts colours, all on raw
 * GDI device contexts. Text goes through DrawXPText, which passes smooth-flagged text to the
 * handlers installed by SetSmoothTextHandlers and everything else to DrawXPTextDirect.
 * CalcButtonLayout measures its caption through MeasureXPText and uses that size to place a glyph
 * and the caption inside a client rectangle. Gradients are drawn through two function pointers
 * that start on the per-pixel software routines. XPGraphicsInitialization moves them to the
 * GradientFill-based routines when msimg32 exports that function, and the matching last
 * XPGraphicsFinalization moves them back.
 */
#include "XPGraphics.h"

#include "Rt_Util.h"
#include "XPUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Half to even, as the run time rounds.
int RoundEven(double Value)
{
    // With the default floating-point rounding mode, nearbyint sends ties to the even neighbour:
    // 2.5 gives 2, 3.5 gives 4 and 127.5 gives 128.
    return static_cast<int>(std::nearbyint(Value));
}

// When Draw is empty, DrawXPText falls back to GDI. MeasureXPText uses the handlers only when both
// Width and Height are set.
TSmoothTextHandlers g_smooth;

// Restores a DC's font, clip region and saved state when a drawing routine ends, also on an
// exception.
class TDCStateGuard {
public:
    // SaveDC returns 0 on failure, and the destructor then skips RestoreDC. When it succeeds,
    // RestoreDC also undoes the background mode, text colour and graphics mode that the drawing
    // routines set in between.
    explicit TDCStateGuard(HDC DC) : FDC(DC), FSaved(SaveDC(DC)) {}
    TDCStateGuard(const TDCStateGuard&) = delete;
    TDCStateGuard& operator=(const TDCStateGuard&) = delete;
    // The font is put back first, then the clip region saved by Clip, and last the whole saved DC
    // state.
    ~TDCStateGuard()
    {
        if (FFont)
            SelectObject(FDC, FFont);
        if (FClipped)
            RestoreClipRegion(FDC, FRegion);
        if (FSaved)
            RestoreDC(FDC, FSaved);
    }
    // Keeps the font that was selected before, for the destructor to reselect.
    void SelectFont(HFONT Font) { FFont = static_cast<HFONT>(SelectObject(FDC, Font)); }
    // Each routine here calls Clip once per guard, before drawing, so the destructor restores
    // exactly that clip.
    void Clip(const TRect& R)
    {
        SaveAndClipRect(FDC, R, FRegion, false);
        FClipped = true;
    }

private:
    HDC FDC;
    int FSaved;
    HFONT FFont = nullptr;
    HRGN FRegion = nullptr;
    bool FClipped = false;
};

int RectWidth(const TRect& R)
{
    return R.right - R.left;
}
int RectHeight(const TRect& R)
{
    return R.bottom - R.top;
}

// Any value other than right or centre, taLeftJustify included, gives DT_LEFT.
UINT AlignmentFlag(TAlignment Alignment)
{
    switch (Alignment) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// The plain measurement: DrawTextW with DT_CALCRECT on a copy of the rectangle.
TPoint CalcTextSize(HDC DC, const TRect& Rect, const std::wstring& Text, UINT Format)
{
    TRect calc = Rect;
    DrawTextW(DC, Text.c_str(), static_cast<int>(Text.size()), &calc, Format | DT_CALCRECT);
    return TPoint{RectWidth(calc), RectHeight(calc)};
}

} // namespace

// Word wrap picks DT_WORDBREAK, otherwise DT_SINGLELINE. At most one ellipsis flag is added. For
// example, xtfWordWrap|xtfNoPrefix with xteEnd gives DT_WORDBREAK|DT_END_ELLIPSIS|DT_NOPREFIX.
UINT XPTextFormat(XPTextFlags Flags, TXPTextEllipsis Ellipsis)
{
    UINT f = (Flags & xtfWordWrap) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (Ellipsis) {
    case xtePath:
        f |= DT_PATH_ELLIPSIS;
        break;
    case xteEnd:
        f |= DT_END_ELLIPSIS;
        break;
    case xteWord:
        f |= DT_WORD_ELLIPSIS;
        break;
    default:
        break;
    }
    if (Flags & xtfNoPrefix)
        f |= DT_NOPREFIX;
    return f;
}

// The handlers are copied whole. Installing a value whose Draw is empty turns smooth drawing off
// again.
void SetSmoothTextHandlers(const TSmoothTextHandlers& Handlers)
{
    g_smooth = Handlers;
}

void DrawXPText(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, TFont* Font, TColor Color,
                TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis)
{
    // clDefault is resolved here, so the smooth handler also receives a real colour.
    if (Color == clDefault)
        Color = Font->Color();
    if ((Flags & xtfSmooth) && g_smooth.Draw) {
        g_smooth.Draw(Canvas, Rect, Text, Font, Color, Alignment, Layout, Flags, Ellipsis);
        return;
    }
    DrawXPTextDirect(Canvas->Handle(), Rect, Text, Font, Color, Alignment, Layout, Flags, Ellipsis);
}

// Selects the font, clips, measures the text and places its rectangle inside Rect by Alignment and
// Layout. It then draws the text once, or twice when disabled, and adds an optional focus
// rectangle. TDCStateGuard undoes the font, clip and DC state on every exit.
void DrawXPTextDirect(HDC DC, const TRect& Rect, const std::wstring& Text, TFont* Font, TColor Color,
                      TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, TXPTextEllipsis Ellipsis)
{
    if (Color == clDefault)
        Color = Font->Color();
    TDCStateGuard guard(DC);
    guard.SelectFont(Font->Handle());
    UINT format = XPTextFormat(Flags, Ellipsis);
    int len = static_cast<int>(Text.size());
    bool rotated = (Flags & xtfRotated) != 0;
    // Rect grown by one pixel per side leaves room for the focus rectangle, which is inflated by
    // one, and for the highlight copy of disabled text, which is shifted one pixel right and down.
    TRect clip{Rect.left - 1, Rect.top - 1, Rect.right + 1, Rect.bottom + 1};
    if (!rotated) {
        // Callers pass the measured text rectangle (button captions) as often as a wider one: a
        // text that fits keeps the room its last letter reaches past the advance (an italic "f").
        const int overhang = TextOverhang(DC, Text.c_str(), len);
        // Example: a Rect 40 wide, text measured 38 wide and an overhang of 3 moves the clip's
        // right edge to Rect.right+3 instead of +1. Text that is ellipsised or wrapped to the full
        // width keeps the one-pixel margin.
        if (overhang > 1 && CalcTextSize(DC, Rect, Text, format).x <= RectWidth(Rect))
            clip.right = Rect.right + overhang;
    }
    guard.Clip(clip);

    TRect r = Rect;
    // Layout works in unrotated text space, so r keeps the top-left and swaps the sides. A Rect 20
    // wide and 100 tall gives an r 100 wide and 20 tall.
    if (rotated)
        r = Bounds(Rect.left, Rect.top, RectHeight(Rect), RectWidth(Rect));

    SetBkMode(DC, TRANSPARENT);

    if (rotated) {
        // SetWorldTransform has no effect in the compatible graphics mode.
        SetGraphicsMode(DC, GM_ADVANCED);
        XFORM x{};
        // The transform maps (x,y) to (eDx-y, eDy+x). Example: Rect (10,20)-(30,120) gives r
        // (10,20)-(110,40), eDx 50 and eDy 10. r's top-left (10,20) lands on (30,20), the
        // top-right of Rect, and (110,40) lands on (10,120), its bottom-left, so the text reads
        // top to bottom.
        if (Flags & xtfRotateClockwise) {
            x.eM11 = 0, x.eM12 = 1, x.eM21 = -1, x.eM22 = 0;
            x.eDx = static_cast<float>(r.left + r.bottom);
            x.eDy = static_cast<float>(r.top - r.left);
        } else {
            // This maps (x,y) to (eDx+y, eDy-x). For the same Rect, eDx is -10 and eDy is 130, so
            // (10,20) goes to (10,120) and (110,40) goes to (30,20), and the text reads bottom to
            // top.
            x.eM11 = 0, x.eM12 = -1, x.eM21 = 1, x.eM22 = 0;
            x.eDx = static_cast<float>(r.left - r.top);
            x.eDy = static_cast<float>(r.top + r.right);
        }
        SetWorldTransform(DC, &x);
    }

    // The text is measured in r and in logical coordinates, so the size is the unrotated one.
    // Integer halving truncates: rw 100 and a width of 37 centred give r.left+31. Text wider than
    // r gets a negative offset and overflows both sides.
    TPoint size = CalcTextSize(DC, r, Text, format);
    int rw = RectWidth(r), rh = RectHeight(r);
    TRect tr;
    switch (Alignment) {
    case taRightJustify:
        tr.left = r.left + (rw - size.x);
        break;
    case taCenter:
        tr.left = r.left + (rw - size.x) / 2;
        break;
    default:
        tr.left = r.left;
        break;
    }
    switch (Layout) {
    case tlCenter:
        tr.top = r.top + (rh - size.y) / 2;
        break;
    case tlBottom:
        tr.top = r.top + (rh - size.y);
        break;
    default:
        tr.top = r.top;
        break;
    }
    tr.right = tr.left + size.x;
    tr.bottom = tr.top + size.y;

    // The DC's own clip region keeps the text inside Rect. DrawTextW's would cut it at the text
    // rectangle, which is the advance wide and so loses an overhanging last letter; under a
    // rotation some systems clip before turning the text, and lose it all.
    UINT drawFormat = AlignmentFlag(Alignment) | format | DT_NOCLIP;
    // The highlight copy is drawn first at +1,+1, and the shadow copy is drawn over it at the true
    // position, which gives an embossed look.
    if (Flags & xtfDisabled) {
        TRect shifted = tr;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
        DrawTextW(DC, Text.c_str(), len, &shifted, drawFormat);
        SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
        DrawTextW(DC, Text.c_str(), len, &tr, drawFormat);
    } else {
        SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(Color)));
        DrawTextW(DC, Text.c_str(), len, &tr, drawFormat);
    }

    // The focus rectangle surrounds only the part of the text rectangle inside r, grown by one
    // pixel. It is skipped for empty text or text lying wholly outside r.
    if ((Flags & xtfFocusRect) && !Text.empty()) {
        TRect focus;
        if (IntersectRect(&focus, &tr, &r)) {
            InflateRect(&focus, 1, 1);
            SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(clWindowFrame)));
            SetBkColor(DC, static_cast<COLORREF>(ColorToRGB(clBtnFace)));
            DrawFocusRect(DC, &focus);
        }
    }

    // The transform returns to identity before the mode is changed, because the DC cannot go back
    // to GM_COMPATIBLE while a non-identity transform is set.
    if (rotated) {
        XFORM identity{1, 0, 0, 1, 0, 0};
        SetWorldTransform(DC, &identity);
        SetGraphicsMode(DC, GM_COMPATIBLE);
    }
}

// Both paths measure unrotated text, and the result is swapped afterwards for rotated text: 80x14
// becomes 14x80. The smooth path drops the rotation flags and strips the caption's prefix marks
// itself unless xtfNoPrefix is set.
void MeasureXPText(TCanvas* Canvas, const TRect& Rect, const std::wstring& Text, TFont* Font, XPTextFlags Flags,
                   TXPTextEllipsis Ellipsis, TPoint& Size)
{
    Canvas->Font()->Assign(Font);
    if ((Flags & xtfSmooth) && g_smooth.Width && g_smooth.Height) {
        std::wstring text = Text;
        if (!(Flags & xtfNoPrefix))
            GetStrippedCaption(Text, text);
        XPTextFlags flags = Flags & ~(xtfRotated | xtfRotateClockwise);
        Size.x = g_smooth.Width(Canvas, Rect, text, flags, Ellipsis);
        Size.y = g_smooth.Height(Canvas, Rect, text, flags, Ellipsis);
    } else {
        Canvas->RequiredState(TCanvasState{csHandleValid, csFontValid});
        Size = CalcTextSize(Canvas->Handle(), Rect, Text, XPTextFormat(Flags, Ellipsis));
    }
    if (Flags & xtfRotated)
        std::swap(Size.x, Size.y);
}

// A Margin of -1 centres the glyph and text together, and a Spacing of -1 spreads the free room
// evenly. The caption is measured in the client less the glyph and any positive spacing. The
// results are written relative to Client and shifted into its coordinates at the end.
void CalcButtonLayout(TCanvas* Canvas, const TRect& Client, TFont* Font, const std::string& Caption,
                      TPoint GlyphSize, TButtonLayout Layout, int Margin, int Spacing, TPoint& TotalSize,
                      TPoint& GlyphPos, TRect& TextBounds, XPTextFlags TextFlags)
{
    Canvas->Font()->Assign(Font);
    const int W = RectWidth(Client), H = RectHeight(Client);
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;

    TPoint textSize{0, 0};
    if (!Caption.empty()) {
        TRect measure = Client;
        if (GlyphSize.x > 0 && GlyphSize.y > 0) {
            int extra = Spacing > 0 ? Spacing : 0;
            if (horizontal)
                measure.right -= GlyphSize.x + extra;
            else
                measure.bottom -= GlyphSize.y + extra;
        }
        MeasureXPText(Canvas, measure, AnsiToWide(Caption), Font, TextFlags, xteNone, textSize);
    }

    if (horizontal) {
        // On the cross axis both parts are centred. The +1 rounds the glyph's offset up: H 21 and
        // a glyph 16 tall give 3.
        GlyphPos.y = (H - GlyphSize.y + 1) / 2;
        TextBounds.top = (H - textSize.y) / 2;
    } else {
        GlyphPos.x = (W - GlyphSize.x + 1) / 2;
        TextBounds.left = (W - textSize.x) / 2;
    }

    // Spacing only counts when there is both a caption width and a glyph width.
    int S = (textSize.x == 0 || GlyphSize.x == 0) ? 0 : Spacing;
    int M = Margin;

    // TotalSize is written only in the branches below. Example: horizontal, W 100, glyph 16 and
    // text 40. With S 4, total.x is 60 and M is 20, so the text starts at 40. With S -1, total.x
    // is 56 and M and S are both 14, so the text spans 44 to 84.
    if (M == -1) {
        TPoint total;
        int between = S == -1 ? 0 : S;
        if (horizontal)
            total = TPoint{GlyphSize.x + between + textSize.x, std::max(GlyphSize.y, textSize.y)};
        else
            total = TPoint{std::max(GlyphSize.x, textSize.x), GlyphSize.y + between + textSize.y};
        TotalSize = total;
        if (S == -1) {
            M = horizontal ? (W - total.x) / 3 : (H - total.y) / 3;
            S = M;
        } else {
            M = horizontal ? (W - total.x) / 2 : (H - total.y) / 2;
        }
    } else if (S == -1) {
        if (horizontal) {
            TotalSize = TPoint{W - (M + GlyphSize.x), std::max(GlyphSize.y, textSize.y)};
            S = (TotalSize.x - textSize.x) / 2;
        } else {
            TotalSize = TPoint{std::max(GlyphSize.x, textSize.x), H - (M + GlyphSize.y)};
            S = (TotalSize.y - textSize.y) / 2;
        }
    }

    switch (Layout) {
    case blGlyphLeft:
        GlyphPos.x = M;
        TextBounds.left = M + S + GlyphSize.x;
        break;
    case blGlyphRight:
        GlyphPos.x = W - (M + GlyphSize.x);
        TextBounds.left = GlyphPos.x - (S + textSize.x);
        break;
    case blGlyphTop:
        GlyphPos.y = M;
        TextBounds.top = M + S + GlyphSize.y;
        break;
    case blGlyphBottom:
        GlyphPos.y = H - (M + GlyphSize.y);
        TextBounds.top = GlyphPos.y - (S + textSize.y);
        break;
    }

    GlyphPos.x += Client.left;
    GlyphPos.y += Client.top;
    TextBounds.left += Client.left;
    TextBounds.top += Client.top;
    TextBounds.right = TextBounds.left + textSize.x;
    TextBounds.bottom = TextBounds.top + textSize.y;
}

// ---- Skins and blits -----------------------------------------------------------------------

BOOL AlphaBlit(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int XSrc, int YSrc, DWORD)
{
    // The source must carry per-pixel alpha (AC_SRC_ALPHA), and the constant alpha of 255 leaves
    // it unscaled. The trailing raster-operation argument is not used.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return AlphaBlend(DestDC, X, Y, Width, Height, SrcDC, XSrc, YSrc, Width, Height, bf);
}

BOOL AlphaStretchBlit(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int XSrc, int YSrc, int SrcWidth,
                      int SrcHeight, DWORD)
{
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return AlphaBlend(DestDC, X, Y, Width, Height, SrcDC, XSrc, YSrc, SrcWidth, SrcHeight, bf);
}

// Corners gives, in source-relative coordinates, where the left and top edges end and where the
// right and bottom edges begin. Example: a 30x30 source with Corners (8,8,22,22) on a 100x40
// destination copies the four 8x8 corners unscaled and stretches the 14x14 centre to 84x24.
void DrawSkinBitmap(const TRect& DestRect, const TRect& Corners, const TRect& SourceRect, HDC DC, HBITMAP Bitmap,
                    bool UseAlpha)
{
    const int SW = RectWidth(SourceRect), SH = RectHeight(SourceRect);
    const int DW = RectWidth(DestRect), DH = RectHeight(DestRect);
    if (DW <= 0 || DH <= 0 || SW <= 0 || SH <= 0 || !Bitmap)
        return;
    const int CL = Corners.left, CT = Corners.top;
    const int RW = SW - Corners.right, BH = SH - Corners.bottom;
    const int CW = Corners.right - Corners.left, CH = Corners.bottom - Corners.top;

    // The bitmap is selected into a memory DC. The old object goes back before DeleteDC, so the
    // caller's bitmap is left unselected.
    HDC mem = CreateCompatibleDC(nullptr);
    if (!mem)
        return;
    HGDIOBJ old = SelectObject(mem, Bitmap);
    TDCStateGuard guard(DC);
    // A destination smaller than the corners would otherwise get pieces outside it.
    guard.Clip(DestRect);
    // After HALFTONE is chosen, the brush origin must be set again or brushes drawn later come out
    // misaligned.
    SetStretchBltMode(DC, HALFTONE);
    SetBrushOrgEx(DC, 0, 0, nullptr);

    struct Piece {
        int dx, dy, dw, dh, sx, sy, sw, sh;
    };
    // The pieces run left column, middle column, right column, each from top to bottom. Pieces of
    // zero or negative size, such as a middle column in a destination narrower than both edges,
    // are skipped.
    const Piece pieces[9] = {
        {0, 0, CL, CT, 0, 0, CL, CT},
        {0, CT, CL, DH - BH - CT, 0, CT, CL, CH},
        {0, DH - BH, CL, BH, 0, Corners.bottom, CL, BH},
        {CL, 0, DW - CL - RW, CT, CL, 0, CW, CT},
        {CL, CT, DW - CL - RW, DH - CT - BH, CL, CT, CW, CH},
        {CL, DH - BH, DW - CL - RW, BH, CL, Corners.bottom, CW, BH},
        {DW - RW, 0, RW, CT, Corners.right, 0, RW, CT},
        {DW - RW, CT, RW, DH - BH - CT, Corners.right, CT, RW, CH},
        {DW - RW, DH - BH, RW, BH, Corners.right, Corners.bottom, RW, BH},
    };
    for (const Piece& p : pieces) {
        if (p.dw <= 0 || p.dh <= 0 || p.sw <= 0 || p.sh <= 0)
            continue;
        int x = DestRect.left + p.dx, y = DestRect.top + p.dy;
        int sx = SourceRect.left + p.sx, sy = SourceRect.top + p.sy;
        // Equal sizes take a plain blit, since stretching would only resample the piece.
        bool copy = p.dw == p.sw && p.dh == p.sh;
        if (UseAlpha) {
            if (copy)
                AlphaBlit(DC, x, y, p.dw, p.dh, mem, sx, sy, SRCCOPY);
            else
                AlphaStretchBlit(DC, x, y, p.dw, p.dh, mem, sx, sy, p.sw, p.sh, SRCCOPY);
        } else if (copy) {
            BitBlt(DC, x, y, p.dw, p.dh, mem, sx, sy, SRCCOPY);
        } else {
            StretchBlt(DC, x, y, p.dw, p.dh, mem, sx, sy, p.sw, p.sh, SRCCOPY);
        }
    }
    SelectObject(mem, old);
    DeleteDC(mem);
}

namespace {

// A monochrome mask of the source: 1 where the source has the transparent colour.
HBITMAP MakeMask(HDC CompatibleWith, HDC SrcDC, int XSrc, int YSrc, int SrcWidth, int SrcHeight, int Width,
                 int Height, TColor TransparentColor, HDC& MaskDC, HGDIOBJ& OldMask)
{
    // When a colour bitmap is blitted into a monochrome one, pixels matching the source's
    // background colour become 1 and all others 0. That is why the background colour is set to the
    // transparent colour. COLORONCOLOR keeps a stretched mask free of blended pixels.
    MaskDC = CreateCompatibleDC(CompatibleWith);
    HBITMAP mask = CreateBitmap(Width, Height, 1, 1, nullptr);
    OldMask = SelectObject(MaskDC, mask);
    COLORREF oldBk = SetBkColor(SrcDC, static_cast<COLORREF>(ColorToRGB(TransparentColor)));
    if (SrcWidth == Width && SrcHeight == Height) {
        BitBlt(MaskDC, 0, 0, Width, Height, SrcDC, XSrc, YSrc, SRCCOPY);
    } else {
        SetStretchBltMode(MaskDC, COLORONCOLOR);
        StretchBlt(MaskDC, 0, 0, Width, Height, SrcDC, XSrc, YSrc, SrcWidth, SrcHeight, SRCCOPY);
    }
    SetBkColor(SrcDC, oldBk);
    return mask;
}

void FreeMask(HDC MaskDC, HGDIOBJ OldMask, HBITMAP Mask)
{
    // The mask is deselected before DeleteObject, because a bitmap still selected into a DC is not
    // deleted.
    SelectObject(MaskDC, OldMask);
    DeleteObject(Mask);
    DeleteDC(MaskDC);
}

} // namespace

void TransparentBlit(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int XSrc, int YSrc,
                     TColor TransparentColor)
{
    if (Width <= 0 || Height <= 0)
        return;
    HDC maskDC;
    HGDIOBJ oldMask;
    // Source and mask have the same size here, so the mask is copied rather than stretched.
    HBITMAP mask = MakeMask(nullptr, SrcDC, XSrc, YSrc, Width, Height, Width, Height, TransparentColor, maskDC, oldMask);
    // Source where the mask is 0, destination kept where it is 1.
    MaskBlt(DestDC, X, Y, Width, Height, SrcDC, XSrc, YSrc, mask, 0, 0, 0xCCAA0029);
    FreeMask(maskDC, oldMask, mask);
}

void TransparentStretchBlit(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int XSrc, int YSrc,
                            int SrcWidth, int SrcHeight, TColor TransparentColor)
{
    if (Width <= 0 || Height <= 0 || SrcWidth <= 0 || SrcHeight <= 0)
        return;
    HDC maskDC;
    HGDIOBJ oldMask;
    HBITMAP mask = MakeMask(SrcDC, SrcDC, XSrc, YSrc, SrcWidth, SrcHeight, Width, Height, TransparentColor, maskDC,
                            oldMask);
    // The monochrome mask blits into the destination as white where it is 1 and black where it is
    // 0. Where the mask is 1 (transparent), dest^src is ANDed with white and the second XOR gives
    // back the destination. Where it is 0, the AND gives black and the second XOR leaves the
    // source.
    COLORREF oldBk = SetBkColor(DestDC, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(DestDC, RGB(0, 0, 0));
    StretchBlt(DestDC, X, Y, Width, Height, SrcDC, XSrc, YSrc, SrcWidth, SrcHeight, SRCINVERT);
    BitBlt(DestDC, X, Y, Width, Height, maskDC, 0, 0, SRCAND);
    StretchBlt(DestDC, X, Y, Width, Height, SrcDC, XSrc, YSrc, SrcWidth, SrcHeight, SRCINVERT);
    SetTextColor(DestDC, oldText);
    SetBkColor(DestDC, oldBk);
    FreeMask(maskDC, oldMask, mask);
}

// ---- Gradients -----------------------------------------------------------------------------

namespace {

int Channel(COLORREF C, int Shift)
{
    // In a COLORREF, shift 0 selects red, 8 green and 16 blue.
    return static_cast<int>((C >> Shift) & 0xFF);
}

COLORREF Interpolate(COLORREF A, COLORREF B, int I, int N)
{
    if (N <= 0)
        return A;
    auto ch = [&](int shift) {
        int a = Channel(A, shift), b = Channel(B, shift);
        return a + RoundEven(static_cast<double>(I) * (b - a) / N);
    };
    return RGB(ch(0), ch(8), ch(16));
}

// W is the fraction towards B. The clamp keeps weights outside 0..1 in range: W 1.5 from 0 to 255
// gives 382, clamped to 255.
COLORREF Weighted(COLORREF A, COLORREF B, double W)
{
    auto ch = [&](int shift) {
        int a = Channel(A, shift), b = Channel(B, shift);
        return std::clamp(a + RoundEven(W * (b - a)), 0, 255);
    };
    return RGB(ch(0), ch(8), ch(16));
}

using TGradientFill = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
// Set by XPGraphicsInitialization. While g_gradientFill is null, only the software routines are
// used.
HMODULE g_msimg32 = nullptr;
TGradientFill g_gradientFill = nullptr;

TRIVERTEX Vertex(int X, int Y, COLORREF C)
{
    TRIVERTEX v{};
    v.x = X;
    v.y = Y;
    // TRIVERTEX takes 16 bits per channel, so each 8-bit value goes into the high byte: 255
    // becomes 0xFF00.
    v.Red = static_cast<COLOR16>(Channel(C, 0) << 8);
    v.Green = static_cast<COLOR16>(Channel(C, 8) << 8);
    v.Blue = static_cast<COLOR16>(Channel(C, 16) << 8);
    v.Alpha = 0;
    return v;
}

} // namespace

// These start on the software routines, so gradients draw even before initialization runs.
TGradientRectProc GradientRectProc = SoftwareGradientRect;
TGradientCornersProc GradientCornersProc = SoftwareGradientCorners;

void DrawGradientRect(TCanvas* Canvas, const TRect& Rect, TColor StartColor, TColor EndColor, bool Horizontal)
{
    GradientRectProc(Canvas->Handle(), Rect, StartColor, EndColor, Horizontal);
}

// One line of colours is drawn pixel by pixel and then copied across the rest of the rectangle.
// Example: W 5 gives n 4, and pixel i takes i quarters of the way, so pixel 4 is exactly EndColor.
void SoftwareGradientRect(HDC DC, const TRect& Rect, TColor StartColor, TColor EndColor, bool Horizontal)
{
    const int W = RectWidth(Rect), H = RectHeight(Rect);
    if (W <= 0 || H <= 0)
        return;
    COLORREF a = static_cast<COLORREF>(ColorToRGB(StartColor));
    COLORREF b = static_cast<COLORREF>(ColorToRGB(EndColor));
    // One pixel long: the start colour (there is no step to divide by).
    const int extent = Horizontal ? W : H;
    const int n = extent - 1;
    for (int i = 0; i < extent; ++i) {
        COLORREF c = Interpolate(a, b, i, n);
        if (Horizontal)
            SetPixel(DC, Rect.left + i, Rect.top, c);
        else
            SetPixel(DC, Rect.left, Rect.top + i, c);
    }
    if (Horizontal) {
        for (int row = 1; row < H; ++row)
            BitBlt(DC, Rect.left, Rect.top + row, W, 1, DC, Rect.left, Rect.top, SRCCOPY);
    } else {
        for (int col = 1; col < W; ++col)
            BitBlt(DC, Rect.left + col, Rect.top, 1, H, DC, Rect.left, Rect.top, SRCCOPY);
    }
}

// Each corner value is a weight towards Color2. Weights are interpolated down the left and right
// edges per row, then across the row. Dividing by W-1 and H-1 makes the last row and column reach
// the corner weights. Example: weights 0 and 1 on top give 0.5 at column 1 of 3.
void SoftwareGradientCorners(HDC DC, const TRect& Rect, TColor Color1, TColor Color2, float TopLeft, float TopRight,
                             float BottomLeft, float BottomRight)
{
    const int W = RectWidth(Rect), H = RectHeight(Rect);
    if (W <= 0 || H <= 0)
        return;
    COLORREF a = static_cast<COLORREF>(ColorToRGB(Color1));
    COLORREF b = static_cast<COLORREF>(ColorToRGB(Color2));
    const double rowDiv = H > 1 ? H - 1 : 1, colDiv = W > 1 ? W - 1 : 1;
    for (int r = 0; r < H; ++r) {
        double o = r / rowDiv;
        double left = TopLeft + (BottomLeft - TopLeft) * o;
        double right = TopRight + (BottomRight - TopRight) * o;
        for (int c = 0; c < W; ++c) {
            double w = left + (right - left) * (c / colDiv);
            SetPixel(DC, Rect.left + c, Rect.top + r, Weighted(a, b, w));
        }
    }
}

void FillGradientRect(HDC DC, const TRect& Rect, TColor StartColor, TColor EndColor, bool Horizontal)
{
    // Each GRADIENT_RECT names two vertices as its corners. The _H mode varies the colour from
    // left to right, the _V mode from top to bottom.
    if (RectWidth(Rect) <= 0 || RectHeight(Rect) <= 0 || !g_gradientFill)
        return;
    TRIVERTEX v[2] = {Vertex(Rect.left, Rect.top, static_cast<COLORREF>(ColorToRGB(StartColor))),
                      Vertex(Rect.right, Rect.bottom, static_cast<COLORREF>(ColorToRGB(EndColor)))};
    GRADIENT_RECT gr{0, 1};
    g_gradientFill(DC, v, 2, &gr, 1, Horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void FillGradientCorners(HDC DC, const TRect& Rect, TColor Color1, TColor Color2, float TopLeft, float TopRight,
                         float BottomLeft, float BottomRight)
{
    if (RectWidth(Rect) <= 0 || RectHeight(Rect) <= 0 || !g_gradientFill)
        return;
    COLORREF a = static_cast<COLORREF>(ColorToRGB(Color1));
    COLORREF b = static_cast<COLORREF>(ColorToRGB(Color2));
    TRIVERTEX v[4] = {Vertex(Rect.left, Rect.top, Weighted(a, b, TopLeft)),
                      Vertex(Rect.right, Rect.top, Weighted(a, b, TopRight)),
                      Vertex(Rect.left, Rect.bottom, Weighted(a, b, BottomLeft)),
                      Vertex(Rect.right, Rect.bottom, Weighted(a, b, BottomRight))};
    // Two triangles share the diagonal from the top-right vertex (1) to the bottom-left vertex (2)
    // and together cover the rectangle.
    GRADIENT_TRIANGLE t[2] = {{0, 1, 2}, {3, 1, 2}};
    g_gradientFill(DC, v, 4, t, 2, GRADIENT_FILL_TRIANGLE);
}

namespace {
// Nesting count: only the first initialization does the work, and only the matching last
// finalization undoes it.
int g_started = 0;
}

void XPGraphicsInitialization()
{
    if (g_started++ != 0)
        return;
    GradientRectProc = SoftwareGradientRect;
    GradientCornersProc = SoftwareGradientCorners;
    // The library imports AlphaBlend from msimg32, so the loader has mapped it before this runs:
    // looking it up loads nothing under the loader lock, and there is no reference to give back.
    g_msimg32 = GetModuleHandleA("msimg32.dll");
    if (g_msimg32)
        g_gradientFill = reinterpret_cast<TGradientFill>(GetProcAddress(g_msimg32, "GradientFill"));
    // Without GradientFill the software routines stay in place.
    if (g_gradientFill) {
        GradientRectProc = FillGradientRect;
        GradientCornersProc = FillGradientCorners;
    }
}

void XPGraphicsFinalization()
{
    // A finalization with no initialization left to match is ignored, so the count never goes
    // negative.
    if (g_started == 0 || --g_started != 0)
        return;
    GradientRectProc = SoftwareGradientRect;
    GradientCornersProc = SoftwareGradientCorners;
    g_gradientFill = nullptr;
    g_msimg32 = nullptr;
}

// ---- Colour maths --------------------------------------------------------------------------

void RGBToHSL(TColor Color, uint8_t& H, uint8_t& S, uint8_t& L)
{
    // H, S and L are scaled to 0..255. Greys return early and leave H as the caller passed it.
    // Example: pure red gives l 0.5, s 1 and h 0, so H is 0, S is 255 and L is RoundEven(127.5),
    // which is 128.
    COLORREF c = static_cast<COLORREF>(ColorToRGB(Color));
    double r = Channel(c, 0) / 255.0, g = Channel(c, 8) / 255.0, b = Channel(c, 16) / 255.0;
    double mn = std::min({r, g, b}), mx = std::max({r, g, b});
    if (mn == mx) {
        S = 0;
        L = static_cast<uint8_t>(RoundEven(mn * 255));
        return;
    }
    double l = (mn + mx) / 2;
    double s = l < 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2 - mx - mn);
    double h;
    // The hue sector is chosen by the largest channel: red gives -1..1, green 1..3 and blue 3..5,
    // before dividing by 6. Pure blue gives 4/6, so H is 170.
    if (r == mx)
        h = (g - b) / (mx - mn);
    else if (g == mx)
        h = 2 + (b - r) / (mx - mn);
    else
        h = 4 + (r - g) / (mx - mn);
    h /= 6;
    if (h < 0)
        h += 1;
    H = static_cast<uint8_t>(RoundEven(h * 255));
    S = static_cast<uint8_t>(RoundEven(s * 255));
    L = static_cast<uint8_t>(RoundEven(l * 255));
}

TColor HSLToRGB(uint8_t H, uint8_t S, uint8_t L)
{
    double h = H / 255.0, s = S / 255.0, l = L / 255.0;
    // A zero saturation gives a grey, and multiplying by 0x010101 copies L into all three
    // channels.
    if (s == 0)
        return static_cast<TColor>(L * 0x010101);
    // Example: H 0, S 255 and L 128 give m2 1 and m1 1/255, so the result is RGB(255,1,1). The
    // conversion does not exactly return pure red.
    double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double m1 = 2 * l - m2;
    auto hue = [&](double t) {
        if (t < 0)
            t += 1;
        if (t > 1)
            t -= 1;
        if (6 * t < 1)
            return m1 + (m2 - m1) * 6 * t;
        if (2 * t < 1)
            return m2;
        if (3 * t < 2)
            return m1 + (m2 - m1) * (2.0 / 3 - t) * 6;
        return m1;
    };
    int r = std::clamp(RoundEven(hue(h + 1.0 / 3) * 255), 0, 255);
    int g = std::clamp(RoundEven(hue(h) * 255), 0, 255);
    int b = std::clamp(RoundEven(hue(h - 1.0 / 3) * 255), 0, 255);
    return static_cast<TColor>(RGB(r, g, b));
}

// All four bytes of the 32-bit value are blended: 0 gives Color1 and 1 gives Color2. Black to
// white at 0.5 gives 128 per channel, since 127.5 rounds to even. A fraction outside 0..1 wraps
// each byte through the 0xFF mask instead of clamping.
TColor BlendColors(TColor Color1, TColor Color2, double Fraction)
{
    uint32_t a = static_cast<uint32_t>(ColorToRGB(Color1)), b = static_cast<uint32_t>(ColorToRGB(Color2));
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int b1 = (a >> shift) & 0xFF, b2 = (b >> shift) & 0xFF;
        int v = (b1 + RoundEven(Fraction * (b2 - b1))) & 0xFF;
        result |= static_cast<uint32_t>(v) << shift;
    }
    return static_cast<TColor>(result);
}
