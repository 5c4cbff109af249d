// Text drawing and measuring, the button layout, nine-piece skins, gradients, transparent blits
// and the colour maths, drawn into memory DIBs.
#include <gtest/gtest.h>

#include "AlphaImage.h"
#include "Surface.h"
#include "XPGraphics.h"
#include "art_colours.h"

#include <algorithm>

namespace {

// ---- Text ----------------------------------------------------------------------------------

TEST(TextFlags, FormatFlags)
{
    // Each case pairs a flag set and an ellipsis mode with the exact DrawText format they must
    // give. Word wrap replaces DT_SINGLELINE with DT_WORDBREAK, and the last case shows that the
    // focus, disabled and rotated flags add no format bits.
    struct Case {
        XPTextFlags Flags;
        TXPTextEllipsis Ellipsis;
        UINT Expected;
    } cases[] = {
        {0, xteNone, DT_SINGLELINE},
        {xtfWordWrap, xteNone, DT_WORDBREAK},
        {xtfNoPrefix, xtePath, DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS},
        {xtfWordWrap | xtfNoPrefix, xteEnd, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS},
        {xtfFocusRect | xtfDisabled | xtfRotated, xteWord, DT_SINGLELINE | DT_WORD_ELLIPSIS},
    };
    // The flags and ellipsis are streamed as ints so that a failing case names its inputs.
    for (const Case& c : cases)
        EXPECT_EQ(XPTextFormat(c.Flags, c.Ellipsis), c.Expected) << int(c.Flags) << " " << int(c.Ellipsis);
}

// A canvas on a surface, with a font of its own.
struct TextFixture : public ::testing::Test {
    // The surface starts out magenta, which every later check treats as untouched background, so
    // any other colour found there was drawn by the code under test.
    TextFixture() : Surface(200, 120, RGB(255, 0, 255))
    {
        Canvas = TCanvas::Create();
        // The canvas draws straight into the surface's memory DC, so pixels read back through
        // Surface.At show what the canvas drew.
        Canvas->SetHandle(Surface.DC());
        Font = TFont::Create();
        Font->SetName("Tahoma");
        // A negative height asks for a character height of 13 rather than a cell height; Plain
        // measures with this same font, so the results stay comparable.
        Font->SetHeight(-13);
        Font->SetColor(clBlack);
    }
    ~TextFixture() override
    {
        // The handle is cleared before Free, so the canvas is freed without the surface's DC still
        // attached.
        Canvas->SetHandle(nullptr);
        Canvas->Free();
        Font->Free();
    }
    // The bounding box of the pixels of colour C; empty when there are none.
    RECT Ink(COLORREF C) const
    {
        // The box starts inverted, so the first matching pixel sets all four edges. Right and
        // bottom are exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}.
        RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < Surface.Height(); ++y)
            for (int x = 0; x < Surface.Width(); ++x)
                if (Surface.At(x, y) == C) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        // If no pixel matched, left is still INT_MAX and an all-zero box is returned, so callers
        // test right > 0 to know that ink exists.
        return r.left == INT_MAX ? RECT{0, 0, 0, 0} : r;
    }
    // This gives the reference size for the fixture's font, measured with plain GDI single-line
    // DT_CALCRECT. The previously selected object is put back afterwards.
    SIZE Plain(const std::wstring& Text)
    {
        HGDIOBJ old = SelectObject(Surface.DC(), Font->Handle());
        RECT r{0, 0, 1000, 1000};
        DrawTextW(Surface.DC(), Text.c_str(), static_cast<int>(Text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
        SelectObject(Surface.DC(), old);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    TSurface Surface;
    TCanvas* Canvas;
    TFont* Font;
};

TEST_F(TextFixture, MeasureSwapsWhenRotated)
{
    TPoint plain, rotated;
    MeasureXPText(Canvas, Rect(0, 0, 200, 100), L"Measure me", Font, 0, xteNone, plain);
    MeasureXPText(Canvas, Rect(0, 0, 200, 100), L"Measure me", Font, xtfRotated, xteNone, rotated);
    SIZE expected = Plain(L"Measure me");
    EXPECT_EQ(plain.x, expected.cx);
    EXPECT_EQ(plain.y, expected.cy);
    // Rotation only swaps the axes: the width of the rotated text is the plain height, and its
    // height is the plain width.
    EXPECT_EQ(rotated.x, plain.y);
    EXPECT_EQ(rotated.y, plain.x);
    // Word wrap in a narrow rectangle takes more lines.
    TPoint wrapped;
    // A 40-pixel width cannot hold the whole phrase on one line, so wrapping must give more height
    // while keeping each line within 40.
    MeasureXPText(Canvas, Rect(0, 0, 40, 100), L"one two three four", Font, xtfWordWrap, xteNone, wrapped);
    EXPECT_GT(wrapped.y, plain.y);
    EXPECT_LE(wrapped.x, 40);
}

TEST_F(TextFixture, DrawsInTheGivenColourOrTheFontsAndAligns)
{
    const TRect r = Rect(20, 10, 180, 40);
    // The text is drawn right-justified and vertically centred in a 30-pixel-high band. Its ink
    // must therefore lie inside the last size.cx pixels before r.right and no higher than the
    // centred offset.
    DrawXPTextDirect(Surface.DC(), r, L"Right", Font, clRed, taRightJustify, tlCenter, 0, xteNone);
    RECT red = Ink(RGB(255, 0, 0));
    ASSERT_GT(red.right, 0);
    SIZE size = Plain(L"Right");
    EXPECT_LE(red.right, r.right);
    EXPECT_GE(red.left, r.right - size.cx);
    EXPECT_GE(red.top, r.top + (30 - size.cy) / 2);

    Surface.Fill(RGB(255, 0, 255));
    Font->SetColor(clBlue);
    // With clDefault the text takes the font's own colour, blue here, instead of an explicit one.
    // The ink must then start within 3 pixels of the left edge for left justification.
    DrawXPText(Canvas, r, L"Left", Font, clDefault, taLeftJustify, tlTop, 0, xteNone);
    RECT blue = Ink(RGB(0, 0, 255));
    ASSERT_GT(blue.right, 0);
    EXPECT_GE(blue.left, r.left);
    EXPECT_LT(blue.left, r.left + 3);
}

TEST_F(TextFixture, DisabledTextIsEmbossed)
{
    DrawXPTextDirect(Surface.DC(), Rect(10, 10, 190, 50), L"Disabled", Font, clBlack, taLeftJustify, tlTop,
                     xtfDisabled, xteNone);
    // ColorToRGB turns the system colours into plain RGB values so that Ink can search for them.
    // The assert keeps the two copies distinguishable.
    COLORREF light = static_cast<COLORREF>(ColorToRGB(clBtnHighlight));
    COLORREF shadow = static_cast<COLORREF>(ColorToRGB(clBtnShadow));
    ASSERT_NE(light, shadow);
    RECT l = Ink(light), s = Ink(shadow);
    ASSERT_GT(s.right, 0);
    ASSERT_GT(l.right, 0);
    // The highlight copy is one pixel right of and below the shadow copy.
    EXPECT_EQ(l.right, s.right + 1);
    EXPECT_EQ(l.bottom, s.bottom + 1);
    // No black pixel may appear, so the clBlack passed in is not used for disabled text.
    EXPECT_EQ(Surface.CountOf(RECT{0, 0, 200, 120}, RGB(0, 0, 0)), 0);
}

TEST_F(TextFixture, FocusRectangleOnlyRoundText)
{
    const TRect r = Rect(20, 20, 180, 60);
    // With an empty caption, asking for a focus rectangle draws nothing at all.
    DrawXPTextDirect(Surface.DC(), r, L"", Font, clBlack, taCenter, tlCenter, xtfFocusRect, xteNone);
    EXPECT_EQ(Surface.CountOther(RECT{0, 0, 200, 120}, RGB(255, 0, 255)), 0);

    DrawXPTextDirect(Surface.DC(), r, L"Focus", Font, clBlack, taCenter, tlCenter, 0, xteNone);
    int textOnly = Surface.CountOther(RECT{0, 0, 200, 120}, RGB(255, 0, 255));
    Surface.Fill(RGB(255, 0, 255));
    DrawXPTextDirect(Surface.DC(), r, L"Focus", Font, clBlack, taCenter, tlCenter, xtfFocusRect, xteNone);
    RECT all{0, 0, 200, 120};
    // The same caption with the focus flag must colour more pixels than without it, and those
    // extra pixels are the rectangle.
    EXPECT_GT(Surface.CountOther(all, RGB(255, 0, 255)), textOnly);
}

TEST_F(TextFixture, TextIsClippedToItsRectangle)
{
    // The rectangle is 30 by 12 pixels, far too small for the text. All ink must stay inside it,
    // allowing one pixel for antialiasing at the edges.
    const TRect r = Rect(50, 50, 80, 62);
    DrawXPTextDirect(Surface.DC(), r, L"A text far wider than its rectangle", Font, clBlack, taCenter, tlCenter, 0,
                     xteNone);
    RECT ink = Ink(RGB(0, 0, 0));
    ASSERT_GT(ink.right, 0);
    EXPECT_GE(ink.left, r.left - 1);
    EXPECT_LE(ink.right, r.right + 1);
    EXPECT_GE(ink.top, r.top - 1);
    EXPECT_LE(ink.bottom, r.bottom + 1);
}

TEST_F(TextFixture, RotatedTextStandsUp)
{
    const TRect r = Rect(80, 5, 100, 115);
    // The rectangle is 20 pixels wide and 110 high, so rotated text must be more than twice as
    // tall as it is wide, with its left edge and bottom inside.
    DrawXPTextDirect(Surface.DC(), r, L"WWWWW", Font, clBlack, taLeftJustify, tlTop, xtfRotated, xteNone);
    RECT up = Ink(RGB(0, 0, 0));
    ASSERT_GT(up.right, 0);
    EXPECT_GT(up.bottom - up.top, 2 * (up.right - up.left));
    EXPECT_GE(up.left, r.left - 1);
    EXPECT_LE(up.bottom, r.bottom + 1);
    // Reading upwards it starts at the bottom; reading downwards at the top.
    Surface.Fill(RGB(255, 0, 255));
    DrawXPTextDirect(Surface.DC(), r, L"WWWWW", Font, clBlack, taLeftJustify, tlTop,
                     xtfRotated | xtfRotateClockwise, xteNone);
    RECT down = Ink(RGB(0, 0, 0));
    ASSERT_GT(down.right, 0);
    // Text reading upwards starts at the bottom, so its ink sits lower than the clockwise copy on
    // both edges.
    EXPECT_GT(up.top, down.top);
    EXPECT_GT(up.bottom, down.bottom);
    // The world transform is gone afterwards.
    EXPECT_EQ(GetGraphicsMode(Surface.DC()), GM_COMPATIBLE);
}

// ---- Button layout -------------------------------------------------------------------------

TEST_F(TextFixture, LayoutWithoutCaptionCentresTheGlyph)
{
    // -7 is a sentinel value, so a test can tell whether CalcButtonLayout wrote TotalSize.
    TPoint total{-7, -7}, glyph{};
    TRect text{};
    CalcButtonLayout(Canvas, Rect(0, 0, 100, 40), Font, "", TPoint{16, 16}, blGlyphLeft, -1, -1, total, glyph, text, 0);
    EXPECT_EQ(glyph.x, 42); // (100 - 16) / 2: the spacing counts as 0
    EXPECT_EQ(glyph.y, 12); // (40 - 16 + 1) / 2
    EXPECT_EQ(total.x, 16);
    EXPECT_EQ(total.y, 16);
    // Without a caption the text rectangle is empty and starts right after the glyph, at 42 + 16.
    EXPECT_EQ(text.left, 58);
    EXPECT_EQ(text.right, 58);
}

TEST_F(TextFixture, LayoutCases)
{
    SIZE t = Plain(L"Caption");
    const int Tx = t.cx, Ty = t.cy;
    TPoint total, glyph;
    TRect text;

    // Margin 4, spacing -1: the caption sits in the middle of the space right of the glyph.
    total = TPoint{-7, -7};
    // The button is 100 by 40 at (10, 5). With margin 4 the glyph sits at x 14, and TotalSize.x
    // gets the 80 pixels left over (100 - 4 - 16). The caption is centred in that space, starting
    // 20 pixels (margin plus glyph) into the button.
    CalcButtonLayout(Canvas, Rect(10, 5, 110, 45), Font, "Caption", TPoint{16, 16}, blGlyphLeft, 4, -1, total, glyph,
                     text, 0);
    EXPECT_EQ(total.x, 80);
    EXPECT_EQ(glyph.x, 14);
    EXPECT_EQ(glyph.y, 5 + 12);
    EXPECT_EQ(text.left, 10 + 20 + (80 - Tx) / 2);
    EXPECT_EQ(text.top, 5 + (40 - Ty) / 2);
    EXPECT_EQ(text.right, text.left + Tx);
    EXPECT_EQ(text.bottom, text.top + Ty);

    // Both -1, glyph on top: the free height in three equal parts.
    total = TPoint{-7, -7};
    // The button is 120 by 90 with a 20-pixel glyph. The spare height 90 - (20 + Ty) is split into
    // three equal gaps: above the glyph, between glyph and caption, and below, so the text starts
    // at m + 20 + m.
    CalcButtonLayout(Canvas, Rect(0, 0, 120, 90), Font, "Caption", TPoint{20, 20}, blGlyphTop, -1, -1, total, glyph,
                     text, 0);
    int m = (90 - (20 + Ty)) / 3;
    EXPECT_EQ(total.x, std::max(20, Tx));
    EXPECT_EQ(total.y, 20 + Ty);
    EXPECT_EQ(glyph.x, (120 - 20 + 1) / 2);
    EXPECT_EQ(glyph.y, m);
    EXPECT_EQ(text.top, m + m + 20);
    EXPECT_EQ(text.left, (120 - Tx) / 2);

    // Both given, glyph right: TotalSize is left alone.
    total = TPoint{-7, -7};
    // The glyph is on the right with margin 2, so it starts at 150 - 2 - 16. The caption ends 3
    // pixels (the spacing) before the glyph. The sentinels stay -7 because both values were given.
    CalcButtonLayout(Canvas, Rect(0, 0, 150, 30), Font, "Caption", TPoint{16, 16}, blGlyphRight, 2, 3, total, glyph,
                     text, 0);
    EXPECT_EQ(total.x, -7);
    EXPECT_EQ(total.y, -7);
    EXPECT_EQ(glyph.x, 150 - 18);
    EXPECT_EQ(text.left, 150 - 18 - (3 + Tx));

    // Margin -1 with a spacing, glyph at the bottom: the block is centred.
    total = TPoint{-7, -7};
    // The block is glyph, 5-pixel spacing and caption, stacked from the bottom. It is centred with
    // gap m on each side, so the glyph's top is 100 - m - 20 and the caption ends 5 pixels above
    // the glyph.
    CalcButtonLayout(Canvas, Rect(0, 0, 120, 100), Font, "Caption", TPoint{20, 20}, blGlyphBottom, -1, 5, total, glyph,
                     text, 0);
    m = (100 - (20 + 5 + Ty)) / 2;
    EXPECT_EQ(total.y, 20 + 5 + Ty);
    EXPECT_EQ(glyph.y, 100 - (m + 20));
    EXPECT_EQ(text.top, glyph.y - (5 + Ty));
}

// ---- Nine-piece skins ----------------------------------------------------------------------

// A 12 x 12 cell, corners 3 x 3: each of the nine pieces has its own colour.
constexpr COLORREF PieceColours[3][3] = {
    {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)},
    {RGB(200, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200)},
    {RGB(100, 50, 0), RGB(0, 100, 50), RGB(50, 0, 100)},
};
// As an inner rectangle, these insets give 3-pixel corners on every side of a 12-pixel cell and
// leave a 6 by 6 centre.
const TRect Corners = Rect(3, 3, 9, 9);

// Maps a coordinate inside a 12-pixel cell to its piece index: 0-2 give 0, 3-8 give 1 and 9-11
// give 2. Example: 9 gives 2.
int Band(int V)
{
    return V < 3 ? 0 : V < 9 ? 1 : 2;
}

// The skin as a premultiplied DIB of two cells stacked (the second cell inverted colours), so
// that drawing frame 1 proves the source offset.
HBITMAP MakeSkin()
{
    void* bits = nullptr;
    // The skin is 12 wide and 24 high: cell 0 on top and cell 1 below it.
    HBITMAP h = CreateEmptyAlphaDIB(12, 24, bits);
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 12; ++x) {
            // y % 12 reuses the same band layout in both cells, and the XOR inverts every channel
            // of the second cell.
            COLORREF c = PieceColours[Band(y % 12)][Band(x)];
            if (y >= 12)
                c ^= 0xFFFFFF;
            // Row y is stored at buffer row 23 - y, so the buffer is filled in reverse row order.
            // Alpha 255 makes the premultiplied value equal the plain colour.
            px[(23 - y) * 12 + x] = TSurface::Bgra(c, 255);
        }
    return h;
}

COLORREF Expected(int Frame, int Row, int Col)
{
    COLORREF c = PieceColours[Row][Col];
    // Frame 1 is the inverted cell, matching the XOR in MakeSkin.
    return Frame ? c ^ 0xFFFFFF : c;
}

// The bool goes to DrawSkinBitmap's last argument; the suite runs every case with true and with
// false.
class Skin : public ::testing::TestWithParam<bool> {};

TEST_P(Skin, CellSizeIsCopiedPixelForPixel)
{
    HBITMAP skin = MakeSkin();
    TSurface s(30, 30);
    // The source is the lower cell (y 12 to 24) and the destination is the same 12 by 12 size.
    // Every pixel must match frame 1 exactly, and the areas above and to the right stay
    // background.
    DrawSkinBitmap(Rect(5, 6, 17, 18), Corners, Rect(0, 12, 12, 24), s.DC(), skin, GetParam());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(s.At(5 + x, 6 + y), Expected(1, Band(y), Band(x))) << x << "," << y;
    EXPECT_EQ(s.CountOther(RECT{0, 0, 30, 6}, RGB(255, 0, 255)), 0);
    EXPECT_EQ(s.CountOther(RECT{17, 0, 30, 30}, RGB(255, 0, 255)), 0);
    DeleteObject(skin);
}

TEST_P(Skin, LargerDestinationStretchesEdgesAndCentre)
{
    HBITMAP skin = MakeSkin();
    TSurface s(50, 40);
    const TRect d = Rect(5, 7, 35, 27); // 30 x 20
    DrawSkinBitmap(d, Corners, Rect(0, 0, 12, 12), s.DC(), skin, GetParam());
    // The destination is 30 by 20, so the piece borders lie 3 pixels in from each edge: 5, 8, 32,
    // 35 across and 7, 10, 24, 27 down. Each of the nine rectangles must hold only its own piece
    // colour.
    const int xs[4] = {5, 8, 32, 35}, ys[4] = {7, 10, 24, 27};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            RECT piece{xs[col], ys[row], xs[col + 1], ys[row + 1]};
            EXPECT_EQ(s.CountOther(piece, Expected(0, row, col)), 0) << row << "," << col;
        }
    // Nothing outside.
    int outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            if (!(x >= d.left && x < d.right && y >= d.top && y < d.bottom))
                outside += s.At(x, y) != RGB(255, 0, 255);
    EXPECT_EQ(outside, 0);
    DeleteObject(skin);
}

TEST_P(Skin, DestinationSmallerThanTheCornersStaysInside)
{
    HBITMAP skin = MakeSkin();
    TSurface s(30, 30);
    // A 4 by 4 destination is smaller than the two 3-pixel corners together, so the corners
    // overlap but must still stay inside it.
    DrawSkinBitmap(Rect(10, 10, 14, 14), Corners, Rect(0, 0, 12, 12), s.DC(), skin, GetParam());
    int outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (!(x >= 10 && x < 14 && y >= 10 && y < 14))
                outside += s.At(x, y) != RGB(255, 0, 255);
    EXPECT_EQ(outside, 0);
    // The corners overlap, the later drawn on top: top-left, bottom-left, top-right, bottom-right.
    EXPECT_EQ(s.At(10, 10), Expected(0, 0, 0));
    EXPECT_EQ(s.At(10, 13), Expected(0, 2, 0));
    EXPECT_EQ(s.At(13, 10), Expected(0, 0, 2));
    EXPECT_EQ(s.At(13, 13), Expected(0, 2, 2));
    // The centre pixel is covered by all four corners and shows the bottom-right one, the last
    // drawn.
    EXPECT_EQ(s.At(11, 11), Expected(0, 2, 2));
    // Nothing at all for an empty destination.
    TSurface t(10, 10);
    // One destination has zero width and the other has right and bottom before left and top;
    // neither may draw anything.
    DrawSkinBitmap(Rect(5, 5, 5, 9), Corners, Rect(0, 0, 12, 12), t.DC(), skin, GetParam());
    DrawSkinBitmap(Rect(5, 5, 2, 2), Corners, Rect(0, 0, 12, 12), t.DC(), skin, GetParam());
    EXPECT_EQ(t.CountOther(RECT{0, 0, 10, 10}, RGB(255, 0, 255)), 0);
    DeleteObject(skin);
}

INSTANTIATE_TEST_SUITE_P(AlphaAndPlain, Skin, ::testing::Values(true, false));

TEST(SkinResources, EveryPushButtonFrameShowsItsCentreColour)
{
    using Art = pw::art::XPPUSHBUTTON;
    // The art tables give the image name, its size, its corner insets, and the number of frames of
    // height CellHeight stacked one below another.
    TAlphaImage* image = TAlphaImage::CreateNamed(Art::Name);
    ASSERT_EQ(image->Width(), Art::Width);
    ASSERT_EQ(image->Height(), Art::Height);
    const TRect corners = Rect(Art::Corners[0], Art::Corners[1], Art::Corners[2], Art::Corners[3]);
    for (int k = 0; k < Art::Cells; ++k) {
        TSurface s(80, 30, RGB(255, 255, 255));
        // Frame k is the k-th horizontal band of the image, stretched to 75 by 25 pixels with
        // alpha, over a white background.
        DrawSkinBitmap(Rect(2, 2, 77, 27), corners, Rect(0, k * Art::CellHeight, Art::CellWidth, (k + 1) * Art::CellHeight),
                       s.DC(), image->Handle(), true);
        // (40, 14) lies in the stretched centre, so it must show the frame's centre colour. The
        // pixels just outside the destination's corners must stay white.
        EXPECT_EQ(s.At(40, 14), Art::Centre[k]) << "frame " << k << ": " << Hex(s.At(40, 14));
        EXPECT_EQ(s.At(1, 1), RGB(255, 255, 255));
        EXPECT_EQ(s.At(78, 28), RGB(255, 255, 255));
    }
    image->Free();
}

// ---- Gradients -----------------------------------------------------------------------------

TEST(Gradient, SoftwarePainterSteps)
{
    TSurface s(8, 4);
    // The rectangle is 5 pixels wide, so the gradient runs from the start colour in the first
    // column to the end colour in the last. Pixels outside it keep the background.
    SoftwareGradientRect(s.DC(), Rect(1, 1, 6, 4), clBlack, clRed, true);
    // N = 4: red = Round(i x 255 / 4) = 0, 64, 128 (127.5 to even), 191, 255.
    const int reds[5] = {0, 64, 128, 191, 255};
    for (int y = 1; y < 4; ++y)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(s.At(1 + i, y), RGB(reds[i], 0, 0)) << i << "," << y;
    EXPECT_EQ(s.At(0, 1), RGB(255, 0, 255));
    EXPECT_EQ(s.At(6, 1), RGB(255, 0, 255));
    EXPECT_EQ(s.At(1, 0), RGB(255, 0, 255));

    TSurface v(3, 6);
    // Vertical over 3 rows: the rows take 10, 15 and 20, the two end rows being exactly the end
    // colours, and row 3 is left untouched.
    SoftwareGradientRect(v.DC(), Rect(0, 0, 3, 3), RGB(0, 0, 10), RGB(0, 0, 20), false);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(v.At(x, 0), RGB(0, 0, 10));
        EXPECT_EQ(v.At(x, 1), RGB(0, 0, 15));
        EXPECT_EQ(v.At(x, 2), RGB(0, 0, 20));
        EXPECT_EQ(v.At(x, 3), RGB(255, 0, 255));
    }
}

TEST(Gradient, OnePixelOrNothing)
{
    TSurface s(6, 6);
    SoftwareGradientRect(s.DC(), Rect(2, 0, 3, 3), clGreen, clRed, true);  // one pixel wide
    SoftwareGradientRect(s.DC(), Rect(4, 5, 6, 6), clBlue, clRed, false);  // one pixel high
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(s.At(2, y), RGB(0, 128, 0));
    EXPECT_EQ(s.At(4, 5), RGB(0, 0, 255));
    EXPECT_EQ(s.At(5, 5), RGB(0, 0, 255));
    // Exactly three pixels come from the first call and two from the second; nothing else is
    // drawn.
    EXPECT_EQ(s.CountOther(RECT{0, 0, 6, 6}, RGB(255, 0, 255)), 3 + 2);
    TSurface t(4, 4);
    // Both painters must draw nothing for a zero-width, a zero-height or an inverted rectangle.
    for (TGradientRectProc painter : {SoftwareGradientRect, FillGradientRect}) {
        painter(t.DC(), Rect(1, 1, 1, 3), clBlack, clWhite, true);
        painter(t.DC(), Rect(1, 1, 3, 1), clBlack, clWhite, false);
        painter(t.DC(), Rect(3, 3, 1, 1), clBlack, clWhite, true);
    }
    EXPECT_EQ(t.CountOther(RECT{0, 0, 4, 4}, RGB(255, 0, 255)), 0);
}

TEST(Gradient, SystemPainterIsChosenWhenPresent)
{
    // On this platform the system-backed painter is expected to be the one installed.
    EXPECT_EQ(GradientRectProc, &FillGradientRect);
    TSurface s(64, 3);
    TCanvas* c = TCanvas::Create();
    c->SetHandle(s.DC());
    DrawGradientRect(c, Rect(0, 0, 64, 3), clBlack, clBlue, true);
    c->SetHandle(nullptr);
    c->Free();
    EXPECT_EQ(s.At(0, 1), RGB(0, 0, 0));
    // Black to blue across 64 columns must not decrease at any step and must end near full blue.
    // The 250 bound leaves room for the system painter's own rounding.
    EXPECT_GE(GetBValue(s.At(63, 1)), 250);
    for (int x = 1; x < 64; ++x)
        EXPECT_GE(GetBValue(s.At(x, 1)), GetBValue(s.At(x - 1, 1)));
}

TEST(Gradient, CornersBlendBilinearly)
{
    TSurface s(3, 3);
    // With these arguments, every row of the 3-pixel-wide rectangle runs black, half, full: 0, 100
    // and 200 red.
    SoftwareGradientCorners(s.DC(), Rect(0, 0, 3, 3), clBlack, RGB(200, 0, 0), 0, 1, 0, 1);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(s.At(0, y), RGB(0, 0, 0));
        EXPECT_EQ(s.At(1, y), RGB(100, 0, 0));
        EXPECT_EQ(s.At(2, y), RGB(200, 0, 0));
    }
}

// ---- Transparent blits ---------------------------------------------------------------------

TEST(Blit, TransparentColourIsLeftOut)
{
    TSurface src(4, 2, RGB(0, 255, 0));
    // The two marked pixels carry alpha 0 yet are still copied, so only the colour decides what is
    // left out.
    src.Set(1, 0, TSurface::Bgra(RGB(200, 10, 10), 0));
    src.Set(2, 1, TSurface::Bgra(RGB(10, 10, 200), 0));
    TSurface dst(6, 4, RGB(50, 50, 50));
    TransparentBlit(dst.DC(), 1, 1, 4, 2, src.DC(), 0, 0, clLime);
    EXPECT_EQ(dst.At(2, 1), RGB(200, 10, 10));
    EXPECT_EQ(dst.At(3, 2), RGB(10, 10, 200));
    // Source (1, 0) lands at destination (2, 1) and (2, 1) at (3, 2); all other 22 pixels keep the
    // grey, so no lime reaches the destination.
    EXPECT_EQ(dst.CountOf(RECT{0, 0, 6, 4}, RGB(50, 50, 50)), 24 - 2);

    TSurface big(10, 6, RGB(50, 50, 50));
    // Stretching 4 by 2 to 8 by 4 turns each source pixel into a 2 by 2 block, so each marked
    // colour covers exactly 4 pixels. The other 52 pixels stay grey.
    TransparentStretchBlit(big.DC(), 0, 0, 8, 4, src.DC(), 0, 0, 4, 2, clLime);
    EXPECT_EQ(big.CountOf(RECT{2, 0, 4, 2}, RGB(200, 10, 10)), 4);
    EXPECT_EQ(big.CountOf(RECT{4, 2, 6, 4}, RGB(10, 10, 200)), 4);
    EXPECT_EQ(big.CountOf(RECT{0, 0, 10, 6}, RGB(50, 50, 50)), 60 - 8);
}

// ---- Colour maths --------------------------------------------------------------------------

TEST(ColourMaths, HSL)
{
    // The preset values show which outputs a call writes: for a grey the hue keeps its old value.
    uint8_t h = 77, s = 9, l = 9;
    RGBToHSL(RGB(100, 100, 100), h, s, l);
    EXPECT_EQ(h, 77); // grey: hue left as it was
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 100);
    RGBToHSL(clRed, h, s, l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 255);
    EXPECT_EQ(l, 128); // 127.5 to even
    RGBToHSL(clLime, h, s, l);
    EXPECT_EQ(h, 85); // 1/3 of 255
    // Nothing is checked for this call; it only has to run on a system colour.
    RGBToHSL(clBtnFace, h, s, l); // system colours go through ColorToRGB
    for (uint8_t grey : {0, 1, 127, 200, 255})
        EXPECT_EQ(HSLToRGB(123, 0, grey), static_cast<TColor>(grey * 0x010101));
    // The test expects full red with lightness 128 to give 1, not 0, in the green and blue
    // channels.
    EXPECT_EQ(HSLToRGB(0, 255, 128), static_cast<TColor>(RGB(255, 1, 1)));
}

TEST(ColourMaths, Blend)
{
    // Amount 0 gives the first colour and 1 gives the second. In between each channel is
    // interpolated linearly and rounded half to even.
    EXPECT_EQ(BlendColors(0x102030, 0xF0E0D0, 0), 0x102030);
    EXPECT_EQ(BlendColors(0x102030, 0xF0E0D0, 1), 0xF0E0D0);
    EXPECT_EQ(BlendColors(0x000000, 0x0000FF, 0.5), 0x000080); // 127.5 to even
    // 16 + 0.5 is 16.5, which rounds to the even 16 instead of up to 17.
    EXPECT_EQ(BlendColors(0x000010, 0x000011, 0.5), 0x000010); // 0.5 to even
    EXPECT_EQ(BlendColors(clWhite, clBlack, 0.25), 0xBFBFBF); // 255 - 63.75
}

} // namespace
