// Panels in real windows: every kind's pixels through WM_PRINT, the rounded region, where the
// children go, and the default colour.
#include <gtest/gtest.h>

#include "ControlWindows.h"
#include "FormReader.h"
#include "WinXPButtons.h"
#include "XPGraphics.h"
#include "XPPanels.h"

#include <cmath>

namespace {

using namespace ctl;

// Each test gets a shown 300 x 200 form in the classic look. Tests that switch the look with
// ForceLook rely on TearDown calling FollowSystemLook, so the next test starts from the system's
// look again.
class Panels : public ::testing::Test {
protected:
    // The look is forced before the form is made, so the form and every panel created later paint
    // in the classic look unless a test changes it.
    void SetUp() override
    {
        ForceLook(xlmClassic);
        Form = NewForm(300, 200);
        ShowWindow(Form->Handle(), SW_SHOWNA);
        Form->Show();
    }
    void TearDown() override
    {
        Form->Free();
        FollowSystemLook();
    }
    // Panels made here are children of the shown form at (5, 5), so Print captures them from a
    // real window.
    TXPExtPanel* NewPanel(TXPExtPanelKind Kind, int W, int H)
    {
        TXPExtPanel* p = TXPExtPanel::Create(Form);
        p->SetParent(Form);
        p->SetBounds(5, 5, W, H);
        p->SetKind(Kind);
        return p;
    }
    TForm* Form = nullptr;
};

// Expected colours come from the running system's colour scheme, so these checks hold whatever
// scheme the machine uses.
COLORREF Sys(int Index)
{
    return GetSysColor(Index);
}

// BlendColors by hand: each byte b1 + Round(f x (b2 - b1)), halves to even.
COLORREF Blend(COLORREF A, COLORREF B, double F)
{
    // Each channel is taken out at shift s, moved by F times its difference, and put back at the
    // same shift. std::nearbyint in the default rounding mode sends 0.5 to the even neighbour.
    // Example: F = 0.6, a = 64, b = 192 gives 0.6 x 128 = 76.8, rounded to 77, so the channel is
    // 141. Only the low three bytes are built, so the result's top byte is zero.
    auto ch = [&](int s) {
        int a = (A >> s) & 0xFF, b = (B >> s) & 0xFF;
        return static_cast<COLORREF>(a + static_cast<int>(std::nearbyint(F * (b - a)))) << s;
    };
    return ch(0) | ch(8) | ch(16);
}

// The top four rows fade from the dark shadow colour toward the face colour, by 0, 0.6, 0.8 and
// 0.95 of the way. Each row is checked at the left edge, the middle and the right edge. From row 4
// down, only the panel's own colour remains.
TEST_F(Panels, TopShadowGradientShadesFourRowsThenTheColour)
{
    TXPExtPanel* p = NewPanel(epkGradient, 100, 40);
    p->SetColor(0x00C0FFC0);
    TSurface s(100, 40);
    Print(p, s);
    const COLORREF dark = Sys(COLOR_3DDKSHADOW), face = Sys(COLOR_BTNFACE);
    const double f[4] = {0, 0.6, 0.8, 0.95};
    for (int row = 0; row < 4; ++row)
        for (int x : {0, 50, 99})
            EXPECT_EQ(s.At(x, row), Blend(dark, face, f[row])) << row << ": " << Hex(s.At(x, row));
    EXPECT_EQ(s.CountOther(RECT{0, 4, 100, 40}, 0x00C0FFC0), 0);
}

// Columns 0, 30 and 59 of a 60-wide panel give the begin colour, about the midpoint (100, 0, 100),
// and the end colour. The same panel is then printed top to bottom into the same surface, so
// column 30 must start and end with those colours.
TEST_F(Panels, LeftToRightGradientRunsFromTheBeginToTheEndColour)
{
    TXPExtPanel* p = NewPanel(epkGradient, 60, 20);
    p->SetGradientStyle(gsLeftToRight);
    p->SetBeginColor(RGB(200, 0, 0));
    p->SetEndColor(RGB(0, 0, 200));
    TSurface s(60, 20);
    Print(p, s);
    // The system's gradient painter may stop one step short of the end colour at the far edge.
    auto within = [](COLORREF a, COLORREF b) {
        for (int sh : {0, 8, 16})
            if (std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)) > 10)
                return false;
        return true;
    };
    // Checking the first and last rows shows the left-to-right gradient does not change down the
    // height.
    for (int y : {0, 19}) {
        EXPECT_EQ(s.At(0, y), RGB(200, 0, 0));
        EXPECT_TRUE(within(s.At(59, y), RGB(0, 0, 200))) << Hex(s.At(59, y));
        EXPECT_TRUE(within(s.At(30, y), RGB(100, 0, 100))) << Hex(s.At(30, y));
    }
    p->SetGradientStyle(gsTopToBottom);
    Print(p, s);
    EXPECT_EQ(s.At(30, 0), RGB(200, 0, 0));
    EXPECT_TRUE(within(s.At(30, 19), RGB(0, 0, 200))) << Hex(s.At(30, 19));
}

// Row y of the bitmap has red 10 x y, so a pixel's red channel names the bitmap row it came from.
// Right-justified it starts at 60 - 16 = 44. Centred it starts at (60 - 16) / 2 = 22 and (40 - 16)
// / 2 = 12. The bottom layout puts row 0 at 25 instead of 24, so row 15 would land on 40, past the
// panel.
TEST_F(Panels, BitmapPlacementAndTheBottomLayoutsCutRow)
{
    TXPExtPanel* p = NewPanel(epkBitmap, 60, 40);
    p->SetTransparent(false);
    p->SetColor(RGB(0, 128, 0));
    TBitmap* b = TBitmap::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b->Canvas()->SetPixel(x, y, RGB(10 * y, 0, 100));
    p->SetBitmap(b);
    // The bitmap is freed right after it is handed over, and the prints that follow must still
    // show it.
    b->Free();
    TSurface s(60, 40);
    struct Case {
        TAlignment Align;
        TTextLayout Layout;
        int X, Y;
    } cases[] = {
        {taLeftJustify, tlTop, 0, 0},
        {taRightJustify, tlTop, 44, 0},
        {taCenter, tlCenter, 22, 12},
        {taLeftJustify, tlBottom, 0, 25}, // one row lower than flush: the last row falls outside
    };
    for (const Case& c : cases) {
        p->SetAlignment(c.Align);
        p->SetLayout(c.Layout);
        Print(p, s);
        // (X, Y) must be bitmap row 0 (red 0), and (X + 15, Y + 14) must be row 14 (red 140). The
        // fill just above and to the left shows the bitmap starts exactly there.
        EXPECT_EQ(s.At(c.X, c.Y), RGB(0, 0, 100)) << c.X << "," << c.Y;
        EXPECT_EQ(s.At(c.X + 15, c.Y + 14), RGB(140, 0, 100));
        if (c.Y > 0) {
            EXPECT_EQ(s.At(c.X, c.Y - 1), RGB(0, 128, 0));
        }
        if (c.X > 0) {
            EXPECT_EQ(s.At(c.X - 1, c.Y), RGB(0, 128, 0));
        }
    }
    // The loop ends on the bottom layout at Y = 25, so panel row 39 is bitmap row 39 - 25 = 14,
    // red 140.
    EXPECT_EQ(s.At(0, 39), RGB(140, 0, 100)); // row 14 is the last one shown
    // An empty bitmap paints only the fill.
    p->SetBitmap(nullptr);
    Print(p, s);
    EXPECT_EQ(s.CountOther(RECT{0, 0, 60, 40}, RGB(0, 128, 0)), 0);
}

// A transparent bitmap leaves the pixels of its top-left pixel's colour to the panel's fill; the
// stretched bitmap covers the whole client area.
TEST_F(Panels, TransparentBitmapsDropTheirTopLeftColourAndStretchedOnesFillThePanel)
{
    TXPExtPanel* p = NewPanel(epkBitmap, 60, 40);
    p->SetTransparent(false);
    p->SetColor(RGB(0, 128, 0));
    TBitmap* b = TBitmap::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b->Canvas()->SetPixel(x, y, x < 4 && y < 4 ? RGB(255, 0, 0) : RGB(0, 0, 200));
    p->SetBitmap(b);
    b->Free();
    p->SetBitmapTransparent(true);
    TSurface s(60, 40);
    Print(p, s);
    // The whole 4 x 4 red corner has the top-left pixel's colour, so all of it shows the green
    // fill. Right of column 16 there is no bitmap at all.
    EXPECT_EQ(s.CountOther(RECT{0, 0, 4, 4}, RGB(0, 128, 0)), 0) << "the key colour shows the fill";
    EXPECT_EQ(s.CountOther(RECT{4, 4, 16, 16}, RGB(0, 0, 200)), 0);
    EXPECT_EQ(s.CountOther(RECT{16, 0, 60, 40}, RGB(0, 128, 0)), 0);

    // Transparency goes off first, so the stretched red block shows as red rather than as the
    // fill.
    p->SetBitmapTransparent(false);
    p->SetStretch(true);
    Print(p, s);
    // 16 pixels over 60 x 40: the red quarter of the first four rows and columns grows to 15 x 10.
    EXPECT_EQ(s.CountOther(RECT{0, 0, 15, 10}, RGB(255, 0, 0)), 0);
    EXPECT_EQ(s.CountOther(RECT{15, 10, 60, 40}, RGB(0, 0, 200)), 0);
}

TEST_F(Panels, SimpleBordersDrawOnlyTheChosenSides)
{
    TXPExtPanel* p = NewPanel(epkSimple, 50, 30);
    p->SetTransparent(false);
    p->SetColor(RGB(250, 250, 250));
    p->SetBorderColor(RGB(0, 0, 255));
    p->SetShowBorder(true);
    p->SetShowTop(false);
    p->SetShowLeft(false);
    p->SetShowRight(false);
    TSurface s(50, 30);
    Print(p, s);
    // With only the bottom side on, row 29 holds 50 border pixels and the 29 rows above are all
    // fill.
    EXPECT_EQ(s.CountOf(RECT{0, 29, 50, 30}, RGB(0, 0, 255)), 50);
    EXPECT_EQ(s.CountOf(RECT{0, 0, 50, 29}, RGB(250, 250, 250)), 50 * 29);
    // All four sides: the edges of the client rectangle.
    p->SetShowTop(true);
    p->SetShowLeft(true);
    p->SetShowRight(true);
    Print(p, s);
    // The top and bottom rows give 50 border pixels each, and the left and right columns 28 each
    // with the corners counted once: 156 in all.
    EXPECT_EQ(s.CountOf(RECT{0, 0, 50, 30}, RGB(0, 0, 255)), 2 * 50 + 2 * 28);
    EXPECT_EQ(s.At(25, 15), RGB(250, 250, 250));
}

// A gradient panel would cover the whole surface. Finding every pixel still Sentinel after exactly
// one handler call shows the handler ran in place of the panel's own painting.
TEST_F(Panels, AnOnPaintHandlerReplacesThePanelsPainting)
{
    TXPExtPanel* p = NewPanel(epkGradient, 40, 20);
    int calls = 0;
    p->OnPaint = [&](TObject*) { ++calls; };
    TSurface s(40, 20);
    Print(p, s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.CountOther(RECT{0, 0, 40, 20}, Sentinel), 0);
}

// In the classic look the corners take the highlight and dark shadow colours, with the face
// between. The child checks run in the themed look set just before them. An alClient child of the
// 60 x 30 panel gets (3, 3, 57, 27), and a border width of 2 moves each side in by 2 more, to (5,
// 5, 55, 25).
TEST_F(Panels, TheBackgroundKindInEachLook)
{
    TXPExtPanel* p = NewPanel(epkBackground, 60, 30);
    TSurface s(60, 30);
    // Classic: a large raised button.
    Print(p, s);
    EXPECT_EQ(s.At(0, 0), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.At(59, 29), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(s.At(30, 15), Sys(COLOR_BTNFACE));
    // The XP colours: two light frames, the grey edges and the face.
    ForceLook(xlmXPColors);
    Print(p, s);
    EXPECT_EQ(s.At(0, 0), 0xF7F7FFu);
    EXPECT_EQ(s.At(1, 1), 0xF7F7FFu);
    EXPECT_EQ(s.At(10, 2), 0x9C9FA0u);
    EXPECT_EQ(s.At(10, 27), 0x9C9FA0u);
    EXPECT_EQ(s.At(2, 10), 0xB8BABBu);
    EXPECT_EQ(s.At(57, 10), 0xB8BABBu);
    EXPECT_EQ(s.At(3, 10), 0xFFFFFFu);
    EXPECT_EQ(s.At(56, 10), 0xD8D8D8u);
    EXPECT_EQ(s.At(30, 15), 0xD8E9ECu);
    // Themed: the tab control's pane covers the panel.
    ForceLook(xlmThemed);
    Print(p, s);
    EXPECT_EQ(s.CountOf(RECT{0, 0, 60, 30}, Sentinel), 0);
    // Children keep 3 pixels (and the border width) from the edge.
    TXPExtPanel* child = TXPExtPanel::Create(Form);
    child->SetParent(p);
    child->SetAlign(alClient);
    auto bounds = [&] {
        TRect r = child->BoundsRect();
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    EXPECT_EQ(bounds(), "3,3,57,27");
    p->SetBorderWidth(2);
    EXPECT_EQ(bounds(), "5,5,55,25");
}

TEST_F(Panels, WavesOfAGreyStartFromAKnownHue)
{
    TXPExtPanel* p = NewPanel(epkWavy, 30, 40);
    // A grey has equal channels, so each channel gets the same wave value and the expected colours
    // are greys too.
    p->SetColor(RGB(128, 128, 128));
    TSurface s(30, 40);
    Print(p, s);
    // Row 0: 3 sin(0 - 20) + 128 - 0 = 125.26; row 20: 3 sin(0) + 128 - 10 = 118.
    EXPECT_EQ(s.At(0, 0), RGB(125, 125, 125));
    EXPECT_EQ(s.At(29, 20), RGB(118, 118, 118));
    p->SetKind(epkVerticalWavy);
    Print(p, s);
    // Column 15 of 30: 3 sin(0) + 128 - 10 = 118.
    EXPECT_EQ(s.At(15, 39), RGB(118, 118, 118));
    EXPECT_EQ(WaveLightness(2, 29, 30), 0);   // below 0
    EXPECT_EQ(WaveLightness(255, 0, 30), 253); // 3 sin(-15) + 255 = 253.05
}

// The background kind has no window region, so GetWindowRgn reports ERROR. The title kind sets one
// that leaves out the top-left corner and covers the centre and the right edge. GetWindowRgn
// copies the region into probe, so one probe serves every check and is deleted once.
TEST_F(Panels, TheTitleKindHasARoundedRegionThatFollowsItsSize)
{
    TXPExtPanel* p = NewPanel(epkBackground, 120, 80);
    TXPExtPanel* child = TXPExtPanel::Create(Form);
    child->SetParent(p);
    child->SetAlign(alClient);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(p->Handle(), probe), ERROR);

    p->SetKind(epkMSMoney);
    ASSERT_NE(GetWindowRgn(p->Handle(), probe), ERROR);
    EXPECT_FALSE(PtInRegion(probe, 0, 0));
    EXPECT_TRUE(PtInRegion(probe, 60, 40));
    EXPECT_TRUE(PtInRegion(probe, 119, 40));
    EXPECT_NE(p->RoundRegion(), nullptr);
    // The children start 67 pixels from the left and below the title.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, p->Font()->Handle());
    SIZE wj;
    // The height of "Wj" in the panel's own font is taken as the title's text height. The child's
    // top adds 7 pixels above and 7 below it.
    GetTextExtentPoint32A(dc, "Wj", 2, &wj);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(child->Left(), 67);
    EXPECT_EQ(child->Top(), 7 + wj.cy + 7);

    // At 200 x 50 the region follows the new size. (199, 25) is inside, and the rounded
    // bottom-right corner (199, 49) is not. (119, 79), inside the old 120 x 80 size, is now
    // outside.
    p->SetBounds(5, 5, 200, 50);
    ASSERT_NE(GetWindowRgn(p->Handle(), probe), ERROR);
    EXPECT_TRUE(PtInRegion(probe, 199, 25));
    EXPECT_FALSE(PtInRegion(probe, 199, 49));
    EXPECT_FALSE(PtInRegion(probe, 119, 79));

    // A plain kind drops the region and lets the child fill the panel from x 0 again.
    p->SetKind(epkSimple);
    EXPECT_EQ(GetWindowRgn(p->Handle(), probe), ERROR);
    EXPECT_EQ(p->RoundRegion(), nullptr);
    EXPECT_EQ(child->Left(), 0);
    DeleteObject(probe);
    // Destroyed with its region on: nothing to delete by hand.
    p->SetKind(epkMSMoney);
    p->Free();
}

// The flag starts on, with the look's face colour. Turning it off and on again leaves it on, while
// an explicit SetColor turns it off.
TEST_F(Panels, TheDefaultColourFollowsTheLookUntilAColourIsChosen)
{
    TXPExtPanel* p = NewPanel(epkSimple, 20, 20);
    EXPECT_TRUE(p->UseDefaultColor());
    EXPECT_EQ(p->Color(), XPFaceColor);
    // The panel's own assignment is no outside choice.
    p->SetUseDefaultColor(false);
    p->SetUseDefaultColor(true);
    EXPECT_TRUE(p->UseDefaultColor());
    p->SetColor(clRed);
    EXPECT_FALSE(p->UseDefaultColor());

    // A form's panel shows the face colour of the look whatever colour it stored.
    ForceLook(xlmXPColors);
    // Both classes are registered before reading, since the text names TXPExtPanel and TXPBitBtn.
    RegisterXPPanelsClasses();
    RegisterWinXPButtonsClasses();
    // Band stores red but never turns UseDefaultColor off, so it shows the XP-colours face colour.
    // Own turns the flag off and keeps its red. Go is nested inside Band's object, so Band becomes
    // its parent.
    ReadComponentText("object F: TForm\n"
                      "  object Band: TXPExtPanel\n    Color = clRed\n    Kind = epkGradient\n"
                      "    object Go: TXPBitBtn\n      Kind = bkOK\n    end\n  end\n"
                      "  object Own: TXPExtPanel\n    Color = clRed\n    UseDefaultColor = False\n  end\n"
                      "end\n",
                      Form);
    auto* band = dynamic_cast<TXPExtPanel*>(Form->FindComponent("Band"));
    auto* own = dynamic_cast<TXPExtPanel*>(Form->FindComponent("Own"));
    ASSERT_NE(band, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(band->Color(), static_cast<TColor>(0xDEEBEF));
    EXPECT_TRUE(band->UseDefaultColor());
    EXPECT_EQ(band->Kind(), epkGradient);
    EXPECT_EQ(own->Color(), clRed);
    auto* go = dynamic_cast<TXPBitBtn*>(Form->FindComponent("Go"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Parent(), band);
}

// One sheet per look: every kind.
TEST_F(Panels, DemonstrationSheets)
{
    // The bitmap is a checkerboard of 4 x 4 squares in two colours.
    TBitmap* b = TBitmap::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b->Canvas()->SetPixel(x, y, (x / 4 + y / 4) % 2 ? RGB(40, 90, 200) : RGB(250, 250, 250));
    for (TXPLookMode look : {xlmClassic, xlmXPColors, xlmThemed}) {
        ForceLook(look);
        // Each sheet holds eight 120 x 60 panels in cells 130 x 70 apart, four to a row after a
        // 5-pixel margin. i % 4 picks the column and i / 4 the row.
        TSurface sheet(4 * 130 + 10, 2 * 70 + 10, RGB(255, 255, 255));
        int i = 0;
        for (TXPExtPanelKind k : {epkBackground, epkBitmap, epkGradient, epkSimple, epkMSMoney, epkWavy,
                                  epkGradientWithBitmap, epkVerticalWavy}) {
            TXPExtPanel* p = NewPanel(k, 120, 60);
            p->SetCaption("Title");
            p->SetBitmap(b);
            p->SetAlignment(taCenter);
            p->SetLayout(tlCenter);
            p->SetShowBorder(true);
            p->SetTransparent(false);
            if (k == epkWavy || k == epkVerticalWavy || k == epkMSMoney)
                p->SetColor(RGB(90, 140, 210));
            PasteInto(sheet, p, 5 + (i % 4) * 130, 5 + (i / 4) * 70);
            // Each panel is freed after pasting, so the next one made at (5, 5) is the only panel
            // in the form.
            p->Free();
            ++i;
        }
        EXPECT_TRUE(WritePng(sheet, SheetFolder() + "panels-" + LookName(look) + ".png"));
    }
    b->Free();
}

} // namespace
