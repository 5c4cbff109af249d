// Smoothed text: the symbol cache and its limits, token and line breaking, measuring, the
// ellipses, the mask and blend, clipping, the hot key, disabled text and the placement under a
// quarter turn; one test writes a picture of smoothed text beside plain text.
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "SmoothText.h"
#include "Surface.h"
#include "XPGraphics.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// Fill colour of the test surface; Ink() and CountOther treat every pixel that differs from it as
// drawn ink.
const COLORREF Sentinel = RGB(255, 0, 255);

// Each test gets a fresh 400 by 200 surface filled with the sentinel, a canvas drawing onto its DC
// and a -13 Tahoma font; every font made through MakeFont is kept in Fonts and freed by the
// destructor, so tests can make fonts freely.
struct SmoothFixture : public ::testing::Test {
    SmoothFixture() : Surface(400, 200, Sentinel)
    {
        // The cache is reset here and again in the destructor, so sets added by one test never
        // change the slot numbers or page counts another test expects.
        ResetSmoothTextCache();
        Canvas = TCanvas::Create();
        Canvas->SetHandle(Surface.DC());
        Font = MakeFont("Tahoma", -13);
        // The canvas font is matched to Font, so Glyph and Width, which read Canvas->Font(),
        // measure with the same face that Draw passes explicitly.
        Canvas->Font()->Assign(Font);
    }
    ~SmoothFixture() override
    {
        // The DC is detached from the canvas before the canvas is freed; Surface, a member, is
        // destroyed only after this body runs.
        Canvas->SetHandle(nullptr);
        Canvas->Free();
        for (TFont* f : Fonts)
            f->Free();
        ResetSmoothTextCache();
    }
    // Every font starts black. Only name, height and style are set here; tests change size, colour
    // or pixels per inch afterwards where the case needs it.
    TFont* MakeFont(const char* Name, int Height, TFontStyles Style = {})
    {
        TFont* f = TFont::Create();
        f->SetName(Name);
        f->SetHeight(Height);
        f->SetStyle(Style);
        f->SetColor(clBlack);
        Fonts.push_back(f);
        return f;
    }
    // Looks up Ch in the canvas font; the glyph is rendered on first use, which is what
    // GlyphPagesAreMadeOnFirstUse relies on.
    const TSmoothSymbol& Glyph(wchar_t Ch) { return SmoothSymbol(Canvas->Font(), Ch); }
    // The default 1000 by 1000 rectangle is wide enough that wrapped text is only broken at CR LF
    // in these tests.
    int Width(const std::wstring& S, XPTextFlags Flags = 0, TRect R = TRect{0, 0, 1000, 1000})
    {
        return SmoothTextWidth(Canvas, S, R, Flags);
    }
    // Always passes the fixture's Font rather than the canvas font, so a test that reassigns Font
    // changes what Draw renders.
    void Draw(const std::wstring& S, const TRect& R, XPTextFlags Flags = 0, TXPTextEllipsis E = xteNone,
              TColor Color = clBlack, TAlignment A = taLeftJustify, TTextLayout L = tlTop)
    {
        DrawSmoothText(Canvas, R, S, Font, Color, A, L, Flags, E);
    }
    // Row-major snapshot of the low 24 bits of each pixel; two draws are compared with ==, and the
    // entry for (x, y) sits at y * Width + x.
    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> p;
        for (int y = 0; y < Surface.Height(); ++y)
            for (int x = 0; x < Surface.Width(); ++x)
                p.push_back(Surface.Raw(x, y) & 0xFFFFFF);
        return p;
    }
    // The bounding box of the pixels that are not the sentinel.
    RECT Ink() const
    {
        // Starts inverted so the first ink pixel sets every edge; right and bottom are exclusive,
        // so a single pixel at (3, 4) gives {3, 4, 4, 5}.
        RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < Surface.Height(); ++y)
            for (int x = 0; x < Surface.Width(); ++x)
                if (Surface.At(x, y) != Sentinel) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        // A surface without ink yields an empty rectangle, not the inverted start value.
        return r.left == INT_MAX ? RECT{0, 0, 0, 0} : r;
    }
    TSurface Surface;
    TCanvas* Canvas;
    TFont* Font;
    std::vector<TFont*> Fonts;
};

// ---- Cache -------------------------------------------------------------------------------------

TEST_F(SmoothFixture, FactorFollowsTheHeightOfX)
{
    // Factor 16 for an X up to 50 pixels high, 8 from 51 to 100, 4 from 101.
    EXPECT_EQ(SmoothRenderFactor(50), 16);
    EXPECT_EQ(SmoothRenderFactor(51), 8);
    EXPECT_EQ(SmoothRenderFactor(100), 8);
    EXPECT_EQ(SmoothRenderFactor(101), 4);

    // Real fonts whose "X" is that high: the glyph is that high and drawn at that factor. A face
    // skips some heights, so several are searched; 102 stands in for 101, which may be skipped.
    struct Case {
        int CY, Factor;
    } cases[] = {{50, 16}, {51, 8}, {100, 8}, {102, 4}};
    // A memory DC is used only to read each candidate font's extent of "X".
    HDC dc = CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        TFont* found = nullptr;
        std::string seen;
        // Tries heights 40 to 119 in each face until one has an X exactly CY high; once found, the
        // inner loop ends at once for the remaining faces.
        for (const char* name : {"Tahoma", "Arial", "Times New Roman", "Courier New"})
            for (int h = 40; h < 120 && !found; ++h) {
                TFont* f = MakeFont(name, h);
                HGDIOBJ old = SelectObject(dc, f->Handle());
                SIZE sz{};
                GetTextExtentPoint32W(dc, L"X", 1, &sz);
                SelectObject(dc, old);
                if (sz.cy == c.CY)
                    found = f;
                // Every measured height is collected for the failure message, so a missing height
                // shows which heights the faces do give.
                seen += std::to_string(sz.cy) + " ";
            }
        ASSERT_TRUE(found) << "no font with an X of " << c.CY << ": " << seen;
        // Rendering the glyph records the factor it used, which LastSmoothRenderFactor then
        // reports.
        const TSmoothSymbol& g = SmoothSymbol(found, L'X');
        EXPECT_EQ(g.Height, c.CY);
        EXPECT_EQ(LastSmoothRenderFactor(), c.Factor) << c.CY;
    }
    DeleteDC(dc);
}

// A set added with AddSymbolSet holds no pages; measuring renders just the characters asked for,
// adding one page per page of characters touched.
TEST_F(SmoothFixture, GlyphPagesAreMadeOnFirstUse)
{
    // FindSymbolSet returns 0 when no set matches; slots that hold sets are numbered from 1.
    ASSERT_EQ(FindSymbolSet(Canvas->Font()), 0);
    AddSymbolSet(Canvas->Font());
    TSmoothSymbolSet* set = SymbolSetAt(FindSymbolSet(Canvas->Font()));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->PageCount(), 0);
    Width(L"ab");
    EXPECT_EQ(set->PageCount(), 1);
    // 'c' shares the page of 'a' and 'b' but stays unrendered until it is asked for.
    EXPECT_TRUE(set->IsRendered(L'a'));
    EXPECT_FALSE(set->IsRendered(L'c'));
    // U+20AC lies on a different page from 'a' and 'b', so a second page is made.
    Width(L"\x20AC");
    EXPECT_EQ(set->PageCount(), 2);
    // The cache size is the sum of Width times Height over the rendered glyphs only; pages and
    // unrendered characters add nothing.
    EXPECT_EQ(SymbolCacheSize(), int64_t(Glyph(L'a').Width) * Glyph(L'a').Height +
                                     int64_t(Glyph(L'b').Width) * Glyph(L'b').Height +
                                     int64_t(Glyph(L'\x20AC').Width) * Glyph(L'\x20AC').Height);
}

// A set is found only for a font equal in name (case included), height, style and pixels per inch.
TEST_F(SmoothFixture, SetsAreMatchedByTheirFont)
{
    TFont* a = MakeFont("Tahoma", -13);
    a->SetColor(clRed); // colour is not compared
    AddSymbolSet(Font);
    // a differs from Font only in colour, yet finds Font's set.
    EXPECT_TRUE(HasSymbolSet(a));
    struct Case {
        const char* What;
        TFont* Other;
    } cases[] = {
        {"name case", MakeFont("tahoma", -13)},
        {"height", MakeFont("Tahoma", -14)},
        {"style", MakeFont("Tahoma", -13, {fsBold})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(HasSymbolSet(c.Other)) << c.What;
    // Same name, height and style as Font; only pixels per inch differ.
    TFont* ppi = MakeFont("Tahoma", -13);
    ppi->SetPixelsPerInch(120);
    EXPECT_FALSE(HasSymbolSet(ppi));
}

// With a full table of three sets, each further set replaces the slots in turn from 1, and
// NextEvictedSymbolSet reports the slot just filled.
TEST_F(SmoothFixture, FullTableReplacesSetsInTurn)
{
    // The first limit caps the number of sets at 3; the second, the byte budget, is high enough
    // not to matter here.
    SetSmoothTextCacheLimits(3, 1000000);
    TFont* f[6];
    // Sets are told apart by points when their heights are negative: one point apart each.
    for (int i = 0; i < 6; ++i) {
        f[i] = MakeFont("Tahoma", -10);
        // Sizes 8 to 13, so each of the six fonts needs a set of its own.
        f[i]->SetSize(8 + i);
    }
    for (int i = 0; i < 3; ++i)
        AddSymbolSet(f[i]);
    // f[2] was the third set added, so it holds slot 3.
    EXPECT_EQ(FindSymbolSet(f[2]), 3);
    struct Step {
        int Font, Slot;
    } steps[] = {{3, 1}, {4, 2}, {5, 3}};
    for (const Step& s : steps) {
        AddSymbolSet(f[s.Font]);
        EXPECT_EQ(FindSymbolSet(f[s.Font]), s.Slot) << s.Font;
        EXPECT_EQ(NextEvictedSymbolSet(), s.Slot);
    }
    // f[0] held slot 1, the first one replaced, by f[3].
    EXPECT_FALSE(HasSymbolSet(f[0]));
    EXPECT_TRUE(HasSymbolSet(f[3]));
}

// Once rendered glyphs exceed the budget, the next new set replaces slot 1 instead of being
// appended.
TEST_F(SmoothFixture, ExceededBudgetReplacesFromTheFirstSlot)
{
    SetSmoothTextCacheLimits(10, 0);
    TFont* a = MakeFont("Tahoma", -11);
    TFont* b = MakeFont("Tahoma", -12);
    TFont* c = MakeFont("Tahoma", -14);
    AddSymbolSet(a);
    // One rendered glyph makes the cache size larger than 0.
    SmoothSymbol(a, L'a'); // the budget of 0 is now exceeded
    AddSymbolSet(b);
    // b takes slot 1 and a's set, with its glyph, is gone.
    EXPECT_EQ(FindSymbolSet(b), 1);
    EXPECT_FALSE(HasSymbolSet(a));
    // b holds no map yet: within the budget, the next set is appended.
    AddSymbolSet(c);
    EXPECT_EQ(FindSymbolSet(c), 2);
}

// A pass that ensures the underlined set for its hot key must not evict the set it draws from.
TEST_F(SmoothFixture, PassKeepsItsOwnSets)
{
    // Three sets fill the table, so the underlined set the hot key needs must replace one.
    SetSmoothTextCacheLimits(3, 1000000);
    AddSymbolSet(Font);
    AddSymbolSet(MakeFont("Tahoma", -20));
    AddSymbolSet(MakeFont("Tahoma", -21));
    ASSERT_EQ(FindSymbolSet(Font), 1);
    // The "&" makes 'a' the hot key, drawn from an underlined variant of Font.
    Draw(L"&ab", TRect{10, 10, 200, 40});
    EXPECT_EQ(FindSymbolSet(Font), 1);
    TFont* underlined = MakeFont("Tahoma", -13, {fsUnderline});
    // The underlined set replaced slot 2, not slot 1 where Font's set is in use by this pass.
    EXPECT_EQ(FindSymbolSet(underlined), 2);

    // The picture is the one an unhindered cache gives.
    std::vector<uint32_t> crowded = Pixels();
    // Redrawn with an emptied cache, where no set has to be replaced, for comparison.
    Surface.Fill(Sentinel);
    ResetSmoothTextCache();
    Draw(L"&ab", TRect{10, 10, 200, 40});
    EXPECT_TRUE(Pixels() == crowded);
}

// ---- Tokens and lines --------------------------------------------------------------------------

TEST(SmoothTokens, Table)
{
    // Indexes are 1-based: a token starts at Index, and Next is where the following token starts.
    // Words (letters, digits, underscore, accented letters) form one token, CR LF forms one token,
    // and each space, lone CR or punctuation mark is a token of one character; an Index of 0 or
    // past the end gives an empty token and leaves the index unchanged.
    struct Case {
        const wchar_t* Text;
        int Index;
        const wchar_t* Token;
        int Next;
    } cases[] = {
        {L"ab cd", 1, L"ab", 3},      {L"ab cd", 3, L" ", 4},   {L"a_b1 c", 1, L"a_b1", 5},
        {L"_x-y", 1, L"_x", 3},       {L"\r\nx", 1, L"\r\n", 3}, {L"\rx", 1, L"\r", 2},
        {L"a\r", 2, L"\r", 3},        {L"\x00E9t\x00E9!", 1, L"\x00E9t\x00E9", 4},
        {L"!!", 1, L"!", 2},          {L"ab", 0, L"", 0},       {L"ab", 3, L"", 3},
    };
    for (const Case& c : cases) {
        int i = c.Index;
        // Seeded with a value so the empty cases show the token is overwritten, not left as it
        // was.
        std::wstring token = L"old";
        NextTextToken(c.Text, i, token);
        EXPECT_EQ(token, c.Token) << c.Index;
        EXPECT_EQ(i, c.Next);
    }
    // IsWordChar rejects '_' even though the tokenizer keeps it inside "a_b1".
    EXPECT_TRUE(IsWordChar(L'7'));
    EXPECT_FALSE(IsWordChar(L'_'));
    EXPECT_FALSE(IsWordChar(L' '));
}

// NextTextLine cuts one line off the front of rest per call and reports whether a CR LF ended it
// with the rectangle's width in force.
TEST_F(SmoothFixture, LineBreaking)
{
    // The first case's rectangle is exactly as wide as "one two", so "three" must move to the next
    // line.
    const int twoWords = Width(L"one two");
    struct Case {
        const wchar_t* Text;
        int RectWidth;
        std::vector<std::wstring> Lines;
        std::vector<bool> Breaks;
    } cases[] = {
        // Trailing spaces stay on the line; only the width test ignores them.
        {L"one two three", twoWords, {L"one two ", L"three"}, {false, false}},
        // A word wider than the rectangle stands alone.
        {L"ab cd", 1, {L"ab", L" ", L"cd"}, {false, false, false}},
        {L"ab\r\ncd", 500, {L"ab", L"cd"}, {true, false}},
        {L"ab\r\n\r\ncd", 500, {L"ab", L"", L"cd"}, {true, true, false}},
        // No width: only CR LF breaks, and it does not count as a break.
        {L"ab cd\r\nef", 0, {L"ab cd", L"ef"}, {false, false}},
    };
    for (const Case& c : cases) {
        std::wstring rest = c.Text;
        std::vector<std::wstring> lines;
        std::vector<bool> breaks;
        // The cap of 10 lines stops the loop if a call ever leaves rest unchanged.
        while (!rest.empty() && lines.size() < 10) {
            std::wstring line;
            // Seeded true so that every false in the expected breaks shows the call wrote it.
            bool brk = true;
            NextTextLine(Canvas, TRect{0, 0, c.RectWidth, 10}, rest, line, brk);
            lines.push_back(line);
            breaks.push_back(brk);
        }
        EXPECT_EQ(lines, c.Lines) << std::string(c.Text, c.Text + wcslen(c.Text));
        EXPECT_EQ(breaks, c.Breaks);
    }
}

// ---- Measuring ---------------------------------------------------------------------------------

TEST_F(SmoothFixture, Measuring)
{
    // The height of "X" is the line height; every height below is a multiple of it.
    const int xHeight = Glyph(L'X').Height;
    ASSERT_GT(xHeight, 0);
    // A text's width is the advance of every glyph but the last plus the last glyph's own width:
    // "ab" is a.Advance + b.Width.
    EXPECT_EQ(Width(L"ab"), Glyph(L'a').Advance + Glyph(L'b').Width);
    EXPECT_EQ(Width(L""), 0);
    // Empty text is still one line high, with and without wrap.
    EXPECT_EQ(SmoothTextHeight(Canvas, L"", TRect{0, 0, 100, 100}, 0), xHeight);
    EXPECT_EQ(SmoothTextHeight(Canvas, L"", TRect{0, 0, 100, 100}, xtfWordWrap), xHeight);

    // Without wrap a CR LF is two glyphs of one line.
    EXPECT_EQ(Width(L"a\r\nb"),
              Glyph(L'a').Advance + Glyph(L'\r').Advance + Glyph(L'\n').Advance + Glyph(L'b').Width);
    EXPECT_EQ(SmoothTextHeight(Canvas, L"a\r\nb", TRect{0, 0, 500, 100}, 0), xHeight);
    // With wrap it breaks the line.
    EXPECT_EQ(Width(L"a\r\nbb", xtfWordWrap), Glyph(L'b').Advance + Glyph(L'b').Width);
    EXPECT_EQ(SmoothTextHeight(Canvas, L"a\r\nbb", TRect{0, 0, 500, 100}, xtfWordWrap), 2 * xHeight);
    // Rotated, the rectangle's height is the wrap width.
    const TRect tall{0, 0, 5, 500};
    // Rotated, the 500-pixel height is the wrap width, so "ab cd" fits one line; unrotated, a
    // width of 5 splits it into "ab", " " and "cd", three lines.
    EXPECT_EQ(SmoothTextHeight(Canvas, L"ab cd", tall, xtfWordWrap | xtfRotated), xHeight);
    EXPECT_EQ(SmoothTextHeight(Canvas, L"ab cd", tall, xtfWordWrap), 3 * xHeight);

    // MeasureXPText hands smoothed text here, hot-key marks stripped.
    TPoint size;
    // The "&" is dropped before measuring, so the size equals that of "ab".
    MeasureXPText(Canvas, TRect{0, 0, 500, 100}, L"&ab", Font, xtfSmooth, xteNone, size);
    EXPECT_EQ(size.x, Width(L"ab"));
    EXPECT_EQ(size.y, xHeight);
}

// ---- Drawing -----------------------------------------------------------------------------------

TEST_F(SmoothFixture, EllipsesAndTheirFloors)
{
    // A line height below the top is ample for one line of 13-pixel text.
    const int top = 10;
    struct Case {
        const char* What;
        std::wstring Text;
        TXPTextEllipsis Ellipsis;
        std::wstring Fitted; // the text the pass must end up drawing
        int Avail;           // 0: exactly the fitted text's width
    } cases[] = {
        {"end", L"abcdefgh", xteEnd, L"abc...", 0},
        {"word", L"abcdefgh", xteWord, L"abcd...", 0},
        {"end floor", L"abcdefgh", xteEnd, L"a...", 2},
        {"path", L"C:\\directory\\name.txt", xtePath, L"C:\\d...\\name.txt", 0},
        {"path floor", L"C:\\dir\\name.txt", xtePath, L"...\\name.txt", 2},
        {"path without backslash", L"abcdefgh", xtePath, L"ab...", 0},
    };
    for (const Case& c : cases) {
        // Avail 0 makes the rectangle exactly as wide as the fitted text; the floor cases give
        // only 2 pixels, where no shortening fits and the pass still draws the shortest form it
        // allows.
        const int avail = c.Avail ? c.Avail : Width(c.Fitted);
        const TRect r{20, top, 20 + avail, top + 30};
        Surface.Fill(Sentinel);
        Draw(c.Text, r, xtfNoPrefix, c.Ellipsis);
        std::vector<uint32_t> fitted = Pixels();
        Surface.Fill(Sentinel);
        Draw(c.Fitted, r, xtfNoPrefix, xteNone);
        // The whole surface is compared, so the shortened pass must draw the fitted text with the
        // same glyphs at the same places.
        EXPECT_TRUE(Pixels() == fitted) << c.What;
        // Guards against both passes drawing nothing, which would also compare equal.
        EXPECT_GT(Surface.CountOther(r, Sentinel), 0) << c.What;
    }
    // A text that fits is left whole.
    Surface.Fill(Sentinel);
    // 280 pixels hold "abc" whole, so xteEnd must change nothing.
    Draw(L"abc", TRect{20, top, 300, top + 30}, 0, xteEnd);
    std::vector<uint32_t> whole = Pixels();
    Surface.Fill(Sentinel);
    Draw(L"abc", TRect{20, top, 300, top + 30});
    EXPECT_TRUE(Pixels() == whole);
}

// The mask gives background weight: 255 keeps the background and 0 gives the colour exactly.
// Between them a mask of 128 over 200 with colour 100 gives (200 * 128 + 127 * 100) / 256 = 38300
// / 256 = 149.
TEST(SmoothBlend, Channels)
{
    struct Case {
        uint8_t Background, Mask, Color, Expected;
    } cases[] = {
        {200, 255, 10, 200},                          // background kept
        {200, 0, 10, 10},                             // the colour exactly
        {200, 128, 100, (200 * 128 + 127 * 100) / 256}, // 149
        {0, 128, 255, (127 * 255) / 256},              // 126
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendSmoothChannel(c.Background, c.Mask, c.Color), c.Expected) << int(c.Mask);
    EXPECT_EQ(BlendSmoothChannel(200, 128, 100), 149);
}

TEST_F(SmoothFixture, InkIsTheColourBlendedIntoTheBackground)
{
    // A bold 40-pixel font has stems wide enough to hold fully covered pixels; Draw uses this font
    // because it reads Font.
    Font = MakeFont("Tahoma", -40, {fsBold});
    const COLORREF bg = RGB(250, 240, 10), ink = RGB(10, 90, 200);
    Surface.Fill(bg);
    const TRect r{10, 10, 300, 80};
    Draw(L"HIM", r, 0, xteNone, static_cast<TColor>(ink));
    int exact = 0, between = 0, wrong = 0;
    for (int y = 0; y < Surface.Height(); ++y)
        for (int x = 0; x < Surface.Width(); ++x) {
            COLORREF p = Surface.At(x, y);
            if (p == bg)
                continue;
            if (p == ink) {
                ++exact;
                continue;
            }
            // A smoothed pixel must lie, channel by channel, between the background and the ink,
            // ends included.
            auto inRange = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
            if (inRange(GetRValue(p), GetRValue(bg), GetRValue(ink)) &&
                inRange(GetGValue(p), GetGValue(bg), GetGValue(ink)) &&
                inRange(GetBValue(p), GetBValue(bg), GetBValue(ink)))
                ++between;
            else
                ++wrong;
        }
    EXPECT_GT(exact, 50);   // the stems are fully covered
    EXPECT_GT(between, 20); // the edges are smoothed
    EXPECT_EQ(wrong, 0);
}

// Ink may reach one pixel outside the rectangle on each side but no further, whatever the
// alignment, layout, wrap or focus rectangle.
TEST_F(SmoothFixture, NoInkOutsideTheRectangleAndOne)
{
    const TRect r{100, 60, 160, 80};
    const TRect allowed{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    struct Case {
        std::wstring Text;
        XPTextFlags Flags;
        TAlignment A;
        TTextLayout L;
    } cases[] = {
        {L"A rather long line of text", 0, taLeftJustify, tlTop},
        {L"A rather long line of text", 0, taRightJustify, tlBottom},
        {L"A rather long line of text", 0, taCenter, tlCenter},
        {L"Wrapped into many lines of text", xtfWordWrap, taCenter, tlCenter},
        {L"Wrapped into many lines of text", xtfWordWrap | xtfFocusRect, taLeftJustify, tlTop},
        {L"&Hot", xtfFocusRect, taLeftJustify, tlTop},
    };
    for (const Case& c : cases) {
        Surface.Fill(Sentinel);
        Draw(c.Text, r, c.Flags, xteNone, clBlack, c.A, c.L);
        RECT ink = Ink();
        EXPECT_GT(Surface.CountOther(r, Sentinel), 0);
        RECT both;
        // The ink box lies within allowed exactly when its intersection with allowed is the ink
        // box itself.
        IntersectRect(&both, &ink, &allowed);
        EXPECT_TRUE(EqualRect(&both, &ink)) << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
    }
    // The canvas's clip region is as it was.
    EXPECT_EQ(GetClipRgn(Surface.DC(), CreateRectRgn(0, 0, 0, 0)), 0);
}

TEST_F(SmoothFixture, HotKeyAfterCrLfIsFoundOnTheSecondLine)
{
    const TRect r{10, 10, 300, 100};
    Draw(L"ab\r\ncd", r, xtfWordWrap);
    std::vector<uint32_t> plain = Pixels();
    Surface.Fill(Sentinel);
    Draw(L"ab\r\n&cd", r, xtfWordWrap);
    const int lh = Glyph(L'X').Height;
    const int cw = Glyph(L'c').Width;
    int inBox = 0, outside = 0;
    for (int y = 0; y < Surface.Height(); ++y)
        for (int x = 0; x < Surface.Width(); ++x)
            if ((Surface.Raw(x, y) & 0xFFFFFF) != plain[y * Surface.Width() + x]) {
                if (x >= r.left && x < r.left + cw && y >= r.top + lh && y < r.top + 2 * lh)
                    ++inBox;
                else
                    ++outside;
            }
    EXPECT_GT(inBox, 0);   // "c" is underlined
    EXPECT_EQ(outside, 0); // nothing else changed
}

// In the underlined font even a narrow 'i' gets a row whose every mask value is below 200, so the
// underline spans the whole cell.
TEST_F(SmoothFixture, UnderlineReachesTheCellsRightEdge)
{
    TFont* u = MakeFont("Tahoma", -13, {fsUnderline});
    const TSmoothSymbol& g = SmoothSymbol(u, L'i');
    ASSERT_GT(g.Width, 0);
    bool fullRow = false;
    for (int y = 0; y < g.Height && !fullRow; ++y) {
        bool all = true;
        for (int x = 0; x < g.Width; ++x)
            all = all && g.Data[y * g.Width + x] < 200;
        fullRow = all;
    }
    EXPECT_TRUE(fullRow);
}

// Disabled text is drawn twice, the highlight one pixel right and down, then the shadow colour at
// the normal place, so the ink grows by one pixel on the right and bottom only.
TEST_F(SmoothFixture, DisabledTextHasItsHighlightOnePixelRightAndDown)
{
    const TRect r{20, 20, 200, 60};
    Draw(L"Disabled", r);
    RECT normal = Ink();
    Surface.Fill(Sentinel);
    Draw(L"Disabled", r, xtfDisabled);
    RECT disabled = Ink();
    EXPECT_EQ(disabled.left, normal.left);
    EXPECT_EQ(disabled.top, normal.top);
    EXPECT_EQ(disabled.right, normal.right + 1);
    EXPECT_EQ(disabled.bottom, normal.bottom + 1);
    // The shadow colour lies over the highlight.
    EXPECT_GT(Surface.CountOf(r, static_cast<COLORREF>(ColorToRGB(clBtnShadow))), 0);
}

// Rotated copies are not drawn reliably by the emulator: the placement is checked by geometry.
TEST(SmoothRotation, AlignmentAndPlacement)
{
    // Counter-clockwise (xtfRotated alone) the new alignment follows the old layout (top to left,
    // bottom to right) and the new layout the old alignment (left to bottom, right to top).
    // Clockwise, top becomes right, bottom left, left top and right bottom. Centre stays centre;
    // without xtfRotated nothing changes.
    struct Case {
        XPTextFlags Flags;
        TAlignment A;
        TTextLayout L;
        TAlignment ExpectA;
        TTextLayout ExpectL;
    } cases[] = {
        {xtfRotated, taLeftJustify, tlTop, taLeftJustify, tlBottom},
        {xtfRotated, taRightJustify, tlCenter, taCenter, tlTop},
        {xtfRotated, taCenter, tlBottom, taRightJustify, tlCenter},
        {xtfRotated | xtfRotateClockwise, taLeftJustify, tlTop, taRightJustify, tlTop},
        {xtfRotated | xtfRotateClockwise, taRightJustify, tlBottom, taLeftJustify, tlBottom},
        {xtfRotated | xtfRotateClockwise, taCenter, tlCenter, taCenter, tlCenter},
        {0, taRightJustify, tlBottom, taRightJustify, tlBottom},
    };
    for (const Case& c : cases) {
        TAlignment a = c.A;
        TTextLayout l = c.L;
        RotateTextAlignment(c.Flags, a, l);
        EXPECT_EQ(a, c.ExpectA) << int(c.Flags) << " " << int(c.A) << " " << int(c.L);
        EXPECT_EQ(l, c.ExpectL) << int(c.Flags) << " " << int(c.A) << " " << int(c.L);
    }
    // Reading upwards, left-justified at the top: the text (30 long, 10 high) stands on screen
    // 10 wide and 30 high in the bottom-left corner.
    TAlignment a = taLeftJustify;
    TTextLayout l = tlTop;
    RotateTextAlignment(xtfRotated, a, l);
    // Left-justified at the bottom: x = 10, and y = 220 - 30 = 190.
    TPoint p = PlaceSmoothText(TRect{10, 20, 110, 220}, 10, 30, a, l);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 190);
    // Centred with integer division: x = (10 + 111 - 10) / 2 = 55, y = (20 + 221 - 30) / 2 = 105.
    p = PlaceSmoothText(TRect{10, 20, 111, 221}, 10, 30, taCenter, tlCenter);
    EXPECT_EQ(p.x, (10 + 111 - 10) / 2);
    EXPECT_EQ(p.y, (20 + 221 - 30) / 2);
}

// ---- Sizes and failures ------------------------------------------------------------------------

TEST_F(SmoothFixture, SizesAndFailures)
{
    // Sizes below 1 are raised to 1; a 1 by 1 bitmap has a row of 4 bytes.
    TFastBMP tiny(0, -5);
    EXPECT_EQ(tiny.Width(), 1);
    EXPECT_EQ(tiny.Height(), 1);
    EXPECT_EQ(tiny.RowSize(), 4);
    // A bitmap this large cannot be made, and the constructor throws rather than returning an
    // unusable bitmap.
    EXPECT_THROW(TFastBMP(100000, 100000), EOutOfResources);

    // A pass that cannot make its work bitmaps raises and leaves the clip region as it was.
    SmoothTextFinalization();
    SmoothTextInitialization();
    HRGN before = CreateRectRgn(5, 5, 50, 50);
    SelectClipRgn(Surface.DC(), before);
    // A 100000-pixel square rectangle needs work bitmaps as large as the one that threw above.
    EXPECT_THROW(Draw(L"x", TRect{0, 0, 100000, 100000}), EOutOfResources);
    HRGN after = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 when a clip region is present, and EqualRgn checks it is still the
    // 5..50 region set before the pass.
    ASSERT_EQ(GetClipRgn(Surface.DC(), after), 1);
    EXPECT_TRUE(EqualRgn(before, after));
    SelectClipRgn(Surface.DC(), nullptr);
    DeleteObject(before);
    DeleteObject(after);
    // The next pass makes them at its own size and draws.
    Draw(L"x", TRect{0, 0, 50, 30});
    EXPECT_GT(Surface.CountOther(TRect{0, 0, 50, 30}, Sentinel), 0);

    // A glyph without width gets an empty map: measured and drawn without a bitmap of its own.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font->Handle());
    wchar_t zero = 0;
    for (wchar_t c : {L'\x200B', L'\x200C', L'\x200D', L'\xFEFF', L'\x0301'}) {
        SIZE sz{};
        ABC abc{};
        GetTextExtentPoint32W(dc, &c, 1, &sz);
        if (sz.cx == 0 && (!GetCharABCWidthsW(dc, c, c, &abc) || abc.abcA + int(abc.abcB) <= 0)) {
            zero = c;
            break;
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    if (zero) {
        const TSmoothSymbol& g = Glyph(zero);
        EXPECT_EQ(g.Width, 0);
        EXPECT_EQ(g.Data, nullptr);
        EXPECT_TRUE(g.Rendered());
        // The zero-width glyph adds nothing between 'a' and 'b'.
        EXPECT_EQ(Width(std::wstring(L"a") + zero + L"b"), Glyph(L'a').Advance + Glyph(L'b').Width);
    }

    // Empty text draws nothing, also with a focus rectangle asked for.
    Surface.Fill(Sentinel);
    // No pixel may change, not even the focus rectangle.
    Draw(L"", TRect{10, 10, 100, 40}, xtfFocusRect);
    EXPECT_EQ(Surface.CountOther(TRect{0, 0, 400, 200}, Sentinel), 0);
}

// ---- A picture ---------------------------------------------------------------------------------

uint32_t Crc(const std::string& Chunk)
{
    // PNG takes the CRC-32 over the chunk type and data, not over the length.
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(Chunk.data()),
                                       static_cast<uInt>(Chunk.size())));
}
// Appends V most significant byte first: 0x0102 becomes the bytes 00 00 01 02.
void Be32(std::string& S, uint32_t V)
{
    for (int i = 3; i >= 0; --i)
        S += static_cast<char>((V >> (8 * i)) & 0xFF);
}
// Each chunk is the length of its data, then type and data, then the CRC of type and data.
void PngChunk(std::string& Out, const char* Type, const std::string& Data)
{
    Be32(Out, static_cast<uint32_t>(Data.size()));
    std::string body = std::string(Type, 4) + Data;
    Out += body;
    Be32(Out, Crc(body));
}

// The surface, each pixel Scale x Scale, as an RGB PNG file.
bool WritePng(const TSurface& S, int Scale, const std::string& Path)
{
    // Each source pixel becomes a Scale by Scale block.
    const int w = S.Width() * Scale, h = S.Height() * Scale;
    std::string raw;
    for (int y = 0; y < h; ++y) {
        // Every scanline starts with a filter byte of zero, which PNG reads as unfiltered.
        raw += '\0';
        for (int x = 0; x < w; ++x) {
            // Nearest-neighbour scaling: with Scale 3, output x 7 reads source x 2.
            COLORREF c = S.At(x / Scale, y / Scale);
            raw += static_cast<char>(GetRValue(c));
            raw += static_cast<char>(GetGValue(c));
            raw += static_cast<char>(GetBValue(c));
        }
    }
    // compressBound gives the worst-case size; the buffer is trimmed to the size compress reports.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 static_cast<uLong>(raw.size())) != Z_OK)
        return false;
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Be32(ihdr, static_cast<uint32_t>(w));
    Be32(ihdr, static_cast<uint32_t>(h));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    PngChunk(png, "IHDR", ihdr);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", "");
    FILE* f = std::fopen(Path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // A failed close counts as a failed write, since buffered bytes may not have reached the file.
    return std::fclose(f) == 0 && ok;
}

// Each row draws the same text plain in the left column and with xtfSmooth in the right, both at
// the row's width, and both columns must show ink before the surface is saved at three times its
// size.
TEST(SmoothPicture, SmoothBesidePlain)
{
    ResetSmoothTextCache();
    const int rowH = 44, colW = 230;
    // 2 * 230 + 30 = 490 by 6 * 44 + 10 = 274 pixels, white, so CountOther below counts against
    // white instead of the sentinel.
    TSurface surface(2 * colW + 30, 6 * rowH + 10, RGB(255, 255, 255));
    TCanvas* canvas = TCanvas::Create();
    canvas->SetHandle(surface.DC());
    TFont* font = TFont::Create();
    font->SetName("Tahoma");
    font->SetHeight(-13);
    font->SetColor(clBlack);
    struct Row {
        const wchar_t* Text;
        XPTextFlags Flags;
        TXPTextEllipsis Ellipsis;
        int Width;
    } rows[] = {
        {L"Plain text, Tahoma 13 px", 0, xteNone, 200},
        {L"Wrapped text runs over two lines here", xtfWordWrap, xteNone, 170},
        {L"An ellipsis cuts this long text", 0, xteEnd, 150},
        {L"C:\\Program Files\\Padwright\\help.pdf", 0, xtePath, 190},
        {L"Disabled text", xtfDisabled, xteNone, 200},
        {L"&Hot key on the H", 0, xteNone, 200},
    };
    int y = 5;
    for (const Row& r : rows) {
        // Each rectangle is rowH - 4 = 40 pixels high, leaving a gap of 4 between rows.
        const TRect plain{10, y, 10 + r.Width, y + rowH - 4};
        const TRect smooth{colW + 20, y, colW + 20 + r.Width, y + rowH - 4};
        DrawXPText(canvas, plain, r.Text, font, clBlack, taLeftJustify, tlTop, r.Flags, r.Ellipsis);
        DrawXPText(canvas, smooth, r.Text, font, clBlack, taLeftJustify, tlTop, r.Flags | xtfSmooth, r.Ellipsis);
        EXPECT_GT(surface.CountOther(plain, RGB(255, 255, 255)), 0);
        EXPECT_GT(surface.CountOther(smooth, RGB(255, 255, 255)), 0);
        y += rowH;
    }
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path(exe);
    // The picture is written beside the test executable, cut at the last backslash of its path.
    path = path.substr(0, path.find_last_of('\\') + 1) + "smooth-text.png";
    // At scale 3 the file is 1470 by 822 pixels.
    EXPECT_TRUE(WritePng(surface, 3, path));
    canvas->SetHandle(nullptr);
    canvas->Free();
    font->Free();
}

} // namespace
