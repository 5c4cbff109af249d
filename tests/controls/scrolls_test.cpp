// The scroll bar in real windows: part geometry, clamping, steps, the held-part repeat on the
// timer seam, thumb dragging, capture loss, keys, and painting in the three looks.
#include "ControlHost.h"
#include "Png.h"
#include "XPScrolls.h"

#include "Forms.h"

#include "art_colours.h"

#include <vsstyle.h>

#include <string>
#include <utility>

namespace {

using namespace pw::art;

LPARAM At(int X, int Y)
{
    return MAKELPARAM(X, Y);
}

std::string R(const TRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

class ScrollBar : public ControlHost {
protected:
    void SetUp() override
    {
        ControlHost::SetUp();
        ForceLook(TestLook::XPColors);
    }
    TCustomXPScrollBar* Bar(bool Vertical, int W, int H)
    {
        auto* b = Make<TCustomXPScrollBar>(10, 10, W, H);
        b->SetVertical(Vertical);
        b->SetBounds(10, 10, W, H);
        b->OnScroll = [this](TObject*, TXPScrollCode Code, int& Pos) { Codes.push_back({Code, Pos}); };
        b->OnChange = [this](TObject*) { ++Changes; };
        return b;
    }
    std::vector<std::pair<int, int>> Codes; // scroll code, position handed to OnScroll
    int Changes = 0;
};

// ---- Geometry -------------------------------------------------------------------------------

TEST_F(ScrollBar, PartGeometry)
{
    // Thumb length = page x (L - 2B) / range, at least the bar's thickness; its offset spreads
    // Min .. MaxPosition over the free track.
    struct Case {
        bool Vertical;
        int W, H, Min, Max, Page, Pos;
        TRect First, Second, Thumb, FirstTrack, SecondTrack;
    } cases[] = {
        // 17 x 30: arrows of half the height.
        {true, 17, 30, 0, 100, 0, 0, {0, 0, 17, 15}, {0, 15, 17, 30}, {0, 15, 17, 32}, {0, 15, 17, 15}, {0, 32, 17, 15}},
        // Page 0: a square thumb; at position 0 it touches the first arrow.
        {false, 121, 17, 0, 100, 0, 0, {0, 0, 17, 17}, {104, 0, 121, 17}, {17, 0, 34, 17}, {17, 0, 17, 17}, {34, 0, 104, 17}},
        // Position 50 of 100 over a free track of 121 - 34 - 17 = 70: offset 17 + 35.
        {false, 121, 17, 0, 100, 0, 50, {0, 0, 17, 17}, {104, 0, 121, 17}, {52, 0, 69, 17}, {17, 0, 52, 17}, {69, 0, 104, 17}},
        // Page 10 of 101: 10 x 166 / 101 = 16 < 17, so 17; position 91 is the last, at the end.
        {true, 17, 200, 0, 100, 10, 91, {0, 0, 17, 17}, {0, 183, 17, 200}, {0, 166, 17, 183}, {0, 17, 17, 166}, {0, 183, 17, 183}},
        // Page 50 of 100 on 160 pixels: 80 long; position 25 of 0..50 over 80 free: offset 20 + 40.
        {true, 20, 200, 0, 99, 50, 25, {0, 0, 20, 20}, {0, 180, 20, 200}, {0, 60, 20, 140}, {0, 20, 20, 60}, {0, 140, 20, 180}},
        // 30 x 20: shorter than two square buttons, so each is half the length.
        {false, 30, 20, 0, 10, 0, 0, {0, 0, 15, 20}, {15, 0, 30, 20}, {15, 0, 35, 20}, {15, 0, 15, 20}, {35, 0, 15, 20}},
    };
    for (const Case& c : cases) {
        TCustomXPScrollBar* b = Bar(c.Vertical, c.W, c.H);
        b->SetParams(c.Pos, c.Min, c.Max);
        b->SetPageSize(c.Page);
        b->SetPosition(c.Pos);
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " page " + std::to_string(c.Page));
        EXPECT_EQ(R(b->GetFirstButtonRect()), R(c.First));
        EXPECT_EQ(R(b->GetSecondButtonRect()), R(c.Second));
        EXPECT_EQ(R(b->GetThumbRect()), R(c.Thumb));
        EXPECT_EQ(R(b->GetFirstTrackRect()), R(c.FirstTrack));
        EXPECT_EQ(R(b->GetSecondTrackRect()), R(c.SecondTrack));
    }
    // The gripper: 20 long round the thumb's centre, half as thick: q = ((0 + 20) / 2) / 2 = 5.
    TCustomXPScrollBar* b = Bar(true, 20, 200);
    b->SetParams(0, 0, 99);
    b->SetPageSize(50);
    b->SetPosition(25);
    EXPECT_EQ(R(b->GetGripperRect()), R(Rect(5, 90, 15, 110)));
}

TEST_F(ScrollBar, HitOrderAndOrientationFromAlignment)
{
    TCustomXPScrollBar* b = Bar(false, 121, 17);
    b->SetPosition(50); // thumb (52, 0, 69, 17)
    struct Case {
        int X;
        TXPScrollPart Part;
    } cases[] = {{3, spFirstButton}, {110, spSecondButton}, {30, spFirstTrack}, {80, spSecondTrack}, {60, spThumb}};
    for (const Case& c : cases)
        EXPECT_EQ(b->PartAt(Point(c.X, 8)), c.Part) << c.X;
    EXPECT_EQ(b->PartAt(Point(200, 8)), spNone);

    // Aligned left or right the bar stands up; top or bottom it lies down.
    b->SetAlign(alRight);
    EXPECT_TRUE(b->Vertical());
    b->SetAlign(alBottom);
    EXPECT_FALSE(b->Vertical());
}

// ---- Range, page and position ---------------------------------------------------------------

TEST_F(ScrollBar, ClampingAndChangeCounts)
{
    TCustomXPScrollBar* b = Bar(false, 121, 17);
    EXPECT_EQ(b->MaxPosition(), 100); // page 0 reaches Max itself, not one past it
    b->SetPosition(200);
    EXPECT_EQ(b->Position(), 100);
    EXPECT_EQ(Changes, 1);

    b->SetPageSize(10);
    EXPECT_EQ(b->MaxPosition(), 91);
    EXPECT_EQ(b->Position(), 100); // the page does not clamp the position again
    b->SetPosition(200);
    EXPECT_EQ(b->Position(), 91);
    EXPECT_EQ(Changes, 2);
    b->SetPosition(91); // nothing changes: no notification
    EXPECT_EQ(Changes, 2);
    b->SetPosition(-5);
    EXPECT_EQ(b->Position(), 0);
    EXPECT_EQ(Changes, 3);

    b->SetPageSize(500);
    EXPECT_EQ(b->PageSize(), 101);
    EXPECT_EQ(b->MaxPosition(), 0);

    b->SetParams(5, 10, 3); // Max below Min: ignored
    EXPECT_EQ(b->Min(), 0);
    EXPECT_EQ(b->Max(), 100);
    EXPECT_EQ(b->Position(), 0);
    EXPECT_EQ(Changes, 3);
}

TEST_F(ScrollBar, StepCodes)
{
    TCustomXPScrollBar* b = Bar(false, 121, 17);
    b->SetPageSize(10); // last position 91
    b->SetSmallChange(3);
    b->SetLargeChange(10);
    struct Case {
        int From;
        TXPScrollCode Code;
        int To;
    } cases[] = {
        {50, scLineUp, 47},   {50, scLineDown, 53},  {50, scPageUp, 40},   {50, scPageDown, 60},
        {50, scPosition, 50}, {50, scTrack, 50},     {50, scTop, 0},       {50, scBottom, 91},
        {50, scEndScroll, 50}, {88, scPageDown, 91}, {2, scLineUp, 0},     {95, scTrack, 91},
    };
    for (const Case& c : cases) {
        b->SetPosition(c.From);
        Codes.clear();
        b->ScrollStep(c.Code);
        EXPECT_EQ(b->Position(), c.To) << int(c.Code) << " from " << c.From;
        ASSERT_EQ(Codes.size(), 1u);
        EXPECT_EQ(Codes[0], std::make_pair(int(c.Code), c.To));
    }
    // The scroll event may move the result.
    b->OnScroll = [](TObject*, TXPScrollCode, int& Pos) { Pos = 7; };
    b->ScrollStep(scLineDown);
    EXPECT_EQ(b->Position(), 7);
}

// ---- Held parts, dragging, capture loss ---------------------------------------------------

TEST_F(ScrollBar, HeldArrowRepeatsOnTheTimer)
{
    TCustomXPScrollBar* b = Bar(true, 17, 200);
    TTimer* t = b->RepeatTimer();
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(8, 190)); // second arrow
    EXPECT_EQ(b->PressedPart(), spSecondButton);
    EXPECT_EQ(b->Position(), 1); // one step at once
    EXPECT_TRUE(t->Armed());
    EXPECT_EQ(t->Interval(), 200u);
    t->Trigger();
    EXPECT_EQ(b->Position(), 2);
    EXPECT_EQ(t->Interval(), 30u); // then every 30 ms
    t->Trigger();
    EXPECT_EQ(b->Position(), 3);
    b->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(8, 100)); // off the arrow: the repeat stops
    EXPECT_FALSE(t->Armed());
    EXPECT_EQ(b->Position(), 3);
    b->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(8, 191)); // back: a step at once, the delay again
    EXPECT_EQ(b->Position(), 4);
    EXPECT_TRUE(t->Armed());
    EXPECT_EQ(t->Interval(), 200u);
    b->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(8, 192)); // every move inside the held arrow steps
    EXPECT_EQ(b->Position(), 5);
    Codes.clear();
    b->Perform(WM_LBUTTONUP, 0, At(8, 192));
    EXPECT_FALSE(t->Armed());
    EXPECT_EQ(b->PressedPart(), spNone);
    ASSERT_EQ(Codes.size(), 1u); // an arrow press ends with the end code only
    EXPECT_EQ(Codes[0].first, scEndScroll);
}

// A click (press and release posted to the bar) on each part that steps: one step of its own
// kind at once, then the end code on release. A horizontal bar 121 x 17 at 50 of 0 .. 91
// (page 10): buttons 17 wide, a square thumb at 17 + 70 x 50 / 91 = 55 .. 72.
TEST_F(ScrollBar, AClickOnEachPartStepsItsOwnWay)
{
    struct Case {
        int X;
        int Code, To;
    } cases[] = {
        {5, scLineUp, 47},
        {115, scLineDown, 53},
        {30, scPageUp, 40},
        {90, scPageDown, 60},
    };
    TCustomXPScrollBar* b = Bar(false, 121, 17);
    b->SetPageSize(10);
    b->SetSmallChange(3);
    b->SetLargeChange(10);
    ASSERT_EQ(b->MaxPosition(), 91);
    for (const Case& c : cases) {
        b->SetPosition(50);
        Codes.clear();
        PostMessageA(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(c.X, 8));
        PostMessageA(b->Handle(), WM_LBUTTONUP, 0, At(c.X, 8));
        Application()->ProcessMessages();
        EXPECT_EQ(b->Position(), c.To) << c.X;
        const std::vector<std::pair<int, int>> expected = {{c.Code, c.To}, {scEndScroll, c.To}};
        EXPECT_EQ(Codes, expected) << c.X;
    }
    // A double click on an arrow is a second press: two steps.
    b->SetPosition(50);
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PostMessageA(b->Handle(), m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(115, 8));
    Application()->ProcessMessages();
    EXPECT_EQ(b->Position(), 56);
}

TEST_F(ScrollBar, HeldTrackStopsWhenTheThumbReachesThePointer)
{
    TCustomXPScrollBar* b = Bar(true, 17, 200);
    b->SetPageSize(10);
    b->SetLargeChange(20);
    // The square thumb moves 149 pixels over 0 .. 91; with the pointer still at y 120, three
    // page steps carry the thumb (60 x 149 / 91 = 98, at 17 + 98 = 115 .. 132) under it, and
    // the paging stops there without a mouse move.
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(8, 120));
    EXPECT_EQ(b->PressedPart(), spSecondTrack);
    EXPECT_EQ(b->Position(), 20);
    for (int i = 0; i < 10 && b->RepeatTimer()->Armed(); ++i)
        b->RepeatTimer()->Trigger();
    EXPECT_EQ(b->Position(), 60);
    EXPECT_FALSE(b->RepeatTimer()->Armed());
    b->Perform(WM_LBUTTONUP, 0, At(8, 120));
}

TEST_F(ScrollBar, ThumbDragReportsTrackThenPositionAndEnd)
{
    TCustomXPScrollBar* b = Bar(true, 17, 200); // thumb (0, 17, 17, 34); 149 free pixels
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(8, 20));
    EXPECT_EQ(b->PressedPart(), spThumb);
    EXPECT_FALSE(b->RepeatTimer()->Armed());
    b->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(8, 94)); // 74 pixels: 74 x 100 / 149 = 49.7 → 50
    EXPECT_EQ(b->Position(), 50);
    b->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(9, 94)); // no change: no code
    b->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(8, 500)); // far past the end: the last position
    EXPECT_EQ(b->Position(), 100);
    b->Perform(WM_LBUTTONUP, 0, At(8, 500));
    const std::vector<std::pair<int, int>> expected = {{scTrack, 50}, {scTrack, 100}, {scPosition, 100}, {scEndScroll, 100}};
    EXPECT_EQ(Codes, expected);
    EXPECT_EQ(b->PressedPart(), spNone);
}

TEST_F(ScrollBar, LosingTheCaptureEndsThePress)
{
    HWND other = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    TCustomXPScrollBar* b = Bar(true, 17, 200);

    // A held arrow: the repeat stops for good, and the end code is reported once.
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(8, 190));
    ASSERT_EQ(GetCapture(), b->Handle());
    ASSERT_TRUE(b->RepeatTimer()->Armed());
    Codes.clear();
    SetCapture(other);
    EXPECT_FALSE(b->RepeatTimer()->Armed());
    EXPECT_EQ(b->PressedPart(), spNone);
    ASSERT_EQ(Codes.size(), 1u);
    EXPECT_EQ(Codes[0].first, scEndScroll);
    const int pos = b->Position();
    b->RepeatTimer()->Trigger();
    EXPECT_EQ(b->Position(), pos);
    ReleaseCapture();

    // A drag: it ends with its position and the end code, as a release would.
    b->SetPosition(0);
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(8, 20));
    b->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(8, 94));
    Codes.clear();
    SetCapture(other);
    const std::vector<std::pair<int, int>> expected = {{scPosition, 50}, {scEndScroll, 50}};
    EXPECT_EQ(Codes, expected);
    EXPECT_EQ(b->PressedPart(), spNone);
    b->Perform(WM_MOUSEMOVE, 0, At(8, 150)); // no longer dragging
    EXPECT_EQ(b->Position(), 50);
    ReleaseCapture();

    // A cancel (a menu or dialog taking over) ends it once, through a button-up.
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(8, 190));
    Codes.clear();
    b->Perform(WM_CANCELMODE);
    EXPECT_FALSE(b->RepeatTimer()->Armed());
    ASSERT_EQ(Codes.size(), 1u);
    EXPECT_EQ(Codes[0].first, scEndScroll);
    DestroyWindow(other);
}

TEST_F(ScrollBar, Keys)
{
    TCustomXPScrollBar* b = Bar(false, 121, 17);
    b->SetPageSize(10);
    b->SetLargeChange(9);
    struct Case {
        WORD Key;
        int From, To;
    } cases[] = {
        {VK_HOME, 40, 0}, {VK_END, 40, 91},  {VK_PRIOR, 40, 31}, {VK_NEXT, 40, 49},
        {VK_LEFT, 40, 39}, {VK_UP, 40, 39},  {VK_RIGHT, 40, 41}, {VK_DOWN, 40, 41},
    };
    for (const Case& c : cases) {
        b->SetPosition(c.From);
        Codes.clear();
        b->Perform(WM_KEYDOWN, c.Key, 0);
        b->Perform(WM_KEYUP, c.Key, 0xC0000001);
        EXPECT_EQ(b->Position(), c.To) << c.Key;
        ASSERT_EQ(Codes.size(), 2u) << c.Key;
        EXPECT_EQ(Codes[1].first, scEndScroll); // key up after a scroll key
    }
    Codes.clear();
    b->Perform(WM_KEYDOWN, 'A', 0);
    b->Perform(WM_KEYUP, 'A', 0xC0000001);
    EXPECT_TRUE(Codes.empty());
    EXPECT_TRUE(b->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS);
}

// ---- Painting -------------------------------------------------------------------------------

// A vertical bar 30 wide and 300 long: arrows 30 x 30, thumb (0, 90, 30, 210) at position 25 of
// 0 .. 99 with page 50, tracks above and below it.
class ScrollPaint : public ScrollBar {
protected:
    TCustomXPScrollBar* Tall()
    {
        TCustomXPScrollBar* b = Bar(true, 30, 300);
        b->SetParams(25, 0, 99);
        b->SetPageSize(50);
        b->SetPosition(25);
        return b;
    }
};

TEST_F(ScrollPaint, SkinFramePerState)
{
    enum Piece { FirstArrow, SecondArrow, FirstTrack, SecondTrack, Thumb };
    struct Probe {
        Piece P;
        TPoint Press; // where the part is hovered or pressed
    } probes[] = {
        {FirstArrow, {15, 5}}, {SecondArrow, {15, 295}}, {FirstTrack, {15, 40}}, {SecondTrack, {15, 260}}, {Thumb, {15, 150}},
    };
    // The colour that tells frame k of a piece: the skin's centre colour at a point of the piece
    // that nothing else covers (the arrow face beside its glyph, the thumb beside its gripper).
    auto expected = [](Piece P, int K) -> COLORREF {
        switch (P) {
        case FirstArrow:
        case SecondArrow: return SCROLLARROWS::Centre[K];
        case FirstTrack:
        case SecondTrack: return SCROLLSHAFTVERTICAL::Centre[K];
        case Thumb: return SCROLLTHUMBVERTICAL::Centre[K];
        }
        return 0;
    };
    auto sample = [](Piece P, TCustomXPScrollBar* B) -> TPoint {
        TRect t = B->GetThumbRect();
        switch (P) {
        case FirstArrow: return {6, 6};
        case SecondArrow: return {6, 300 - 24};
        case FirstTrack: return {15, B->GetFirstTrackRect().top + 3};
        case SecondTrack: return {15, B->GetSecondTrackRect().bottom - 3};
        case Thumb: return {7, t.top + 10};
        }
        return {0, 0};
    };
    for (const Probe& probe : probes)
        for (int k = 0; k < 4; ++k) {
            TCustomXPScrollBar* b = Tall();
            if (k == 1)
                b->UpdateHotPart(probe.Press);
            else if (k == 2)
                b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(probe.Press.x, probe.Press.y));
            else if (k == 3)
                b->SetEnabled(false);
            TSurface s(30, 300);
            Print(b, s);
            TPoint p = sample(probe.P, b);
            EXPECT_EQ(Hex(s.At(p.x, p.y)), Hex(expected(probe.P, k))) << "piece " << probe.P << " frame " << k;
            if (probe.P == FirstArrow) { // the up glyph of the same frame, centred on the face
                EXPECT_EQ(Hex(s.At(14, 14)), Hex(SCROLLARROWGLYPHS::Centre[SCROLLARROWGLYPHS::Up + k]));
            }
            if (probe.P == SecondArrow) {
                EXPECT_EQ(Hex(s.At(14, 270 + 14)), Hex(SCROLLARROWGLYPHS::Centre[SCROLLARROWGLYPHS::Down + k]));
            }
            if (probe.P == Thumb) {
                TRect t = b->GetThumbRect();
                const int gx = (t.left + t.right - 8) / 2, gy = (t.top + t.bottom - 8) / 2;
                EXPECT_EQ(Hex(s.At(gx + 4, gy + 4)), Hex(SCROLLTHUMBGRIPPERVERTICAL::Centre[k]));
            }
            if (k == 2)
                b->Perform(WM_LBUTTONUP, 0, At(probe.Press.x, probe.Press.y));
        }
}

TEST_F(ScrollPaint, HorizontalGlyphsAreLeftAndRight)
{
    TCustomXPScrollBar* b = Bar(false, 300, 30);
    TSurface s(300, 30);
    Print(b, s);
    EXPECT_EQ(Hex(s.At(14, 14)), Hex(SCROLLARROWGLYPHS::Centre[SCROLLARROWGLYPHS::Left]));
    EXPECT_EQ(Hex(s.At(270 + 14, 14)), Hex(SCROLLARROWGLYPHS::Centre[SCROLLARROWGLYPHS::Right]));
    EXPECT_EQ(Hex(s.At(150, 15)), Hex(SCROLLSHAFTHORIZONTAL::Centre[0]));
}

TEST_F(ScrollPaint, ClassicLook)
{
    ForceLook(TestLook::Classic);
    const COLORREF light = ColorToRGB(clBtnHighlight), face = ColorToRGB(clBtnFace);
    ASSERT_NE(light, face);
    TCustomXPScrollBar* b = Tall();
    EXPECT_TRUE(GetWindowLongA(b->Handle(), GWL_EXSTYLE) & WS_EX_STATICEDGE);
    // The static edge takes a pixel on each side; the client is 28 x 298.
    ASSERT_EQ(b->ClientWidth(), 28);
    TRect thumb = b->GetThumbRect();
    RECT inner{thumb.left + 1 + 3, thumb.top + 1 + 3, thumb.right + 1 - 3, thumb.bottom + 1 - 3};
    auto pattern = [&](const TSurface& s) {
        // Only the pattern's two colours, about half each.
        int l = s.CountOf(inner, light), f = s.CountOf(inner, face);
        int area = (inner.right - inner.left) * (inner.bottom - inner.top);
        return l + f == area && l > area / 3 && f > area / 3;
    };
    TSurface enabled(30, 300);
    Print(b, enabled);
    EXPECT_FALSE(pattern(enabled)); // a push-button thumb
    TRect track = b->GetSecondTrackRect();
    RECT trackInner{track.left + 1, track.top + 1, track.right + 1, track.bottom + 1};
    EXPECT_EQ(enabled.CountOf(trackInner, light) + enabled.CountOf(trackInner, face),
              (trackInner.right - trackInner.left) * (trackInner.bottom - trackInner.top));

    b->SetEnabled(false);
    TSurface disabled(30, 300);
    Print(b, disabled);
    EXPECT_TRUE(pattern(disabled)); // no thumb: the track pattern over its place

    // A pressed track is black.
    b->SetEnabled(true);
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(14, 260));
    TSurface pressed(30, 300);
    Print(b, pressed);
    track = b->GetSecondTrackRect();
    EXPECT_EQ(Hex(pressed.At(15, track.bottom - 2)), Hex(RGB(0, 0, 0)));
    b->Perform(WM_LBUTTONUP, 0, At(14, 260));
}

TEST(ScrollThemeParts, OneTableFromStateNumbersToTheThemesParts)
{
    struct Case {
        int Number, Part, State;
    } cases[] = {
        {2, SBP_ARROWBTN, ABS_UPNORMAL},         {5, SBP_ARROWBTN, ABS_UPDISABLED},
        {6, SBP_ARROWBTN, ABS_DOWNNORMAL},       {9, SBP_ARROWBTN, ABS_DOWNDISABLED},
        {10, SBP_ARROWBTN, ABS_LEFTNORMAL},      {17, SBP_ARROWBTN, ABS_RIGHTDISABLED},
        {18, SBP_THUMBBTNHORZ, SCRBS_NORMAL},    {25, SBP_THUMBBTNVERT, SCRBS_DISABLED},
        {26, SBP_LOWERTRACKHORZ, SCRBS_NORMAL},  {33, SBP_UPPERTRACKHORZ, SCRBS_DISABLED},
        {34, SBP_LOWERTRACKVERT, SCRBS_NORMAL},  {40, SBP_UPPERTRACKVERT, SCRBS_PRESSED},
        {43, SBP_GRIPPERHORZ, SCRBS_HOT},        {49, SBP_GRIPPERVERT, SCRBS_DISABLED},
    };
    for (const Case& c : cases) {
        TXPThemePart p{};
        ASSERT_TRUE(XPScrollThemePart(c.Number, p)) << c.Number;
        EXPECT_EQ(p.Part, c.Part) << c.Number;
        EXPECT_EQ(p.State, c.State) << c.Number;
    }
    TXPThemePart p{};
    EXPECT_FALSE(XPScrollThemePart(1, p));
    EXPECT_FALSE(XPScrollThemePart(50, p));
}

TEST_F(ScrollPaint, ThemedLookIsTheThemesOwnDrawing)
{
    ForceLook(TestLook::Themed);
    TCustomXPScrollBar* b = Tall();
    EXPECT_FALSE(GetWindowLongA(b->Handle(), GWL_EXSTYLE) & WS_EX_STATICEDGE);
    b->UpdateHotPart(Point(15, 295)); // second arrow hot
    TSurface drawn(30, 300);
    Print(b, drawn);

    // The theme draws the same pieces in the same order with the mapped parts and states.
    TSurface theirs(30, 300);
    const struct {
        TRect R;
        int Part, State;
    } pieces[] = {
        {b->GetFirstTrackRect(), SBP_UPPERTRACKVERT, SCRBS_NORMAL},
        {b->GetSecondTrackRect(), SBP_LOWERTRACKVERT, SCRBS_NORMAL},
        {b->GetThumbRect(), SBP_THUMBBTNVERT, SCRBS_NORMAL},
        {b->GetGripperRect(), SBP_GRIPPERVERT, SCRBS_NORMAL},
        {b->GetFirstButtonRect(), SBP_ARROWBTN, ABS_UPNORMAL},
        {b->GetSecondButtonRect(), SBP_ARROWBTN, ABS_DOWNHOT},
    };
    for (const auto& p : pieces)
        ASSERT_TRUE(ThemeServices()->DrawBackground(L"SCROLLBAR", theirs.DC(), p.Part, p.State, p.R));
    RECT all{0, 0, 30, 300};
    int differ = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 30; ++x)
            differ += drawn.At(x, y) != theirs.At(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_LT(drawn.CountOf(all, RGB(255, 0, 255)), 30 * 300 / 10); // the theme did draw
}

// ---- Demonstration --------------------------------------------------------------------------

// Bare bars in each look (normal, hot arrow, pressed track, disabled) for a person to look at:
// bin/demo/scrollbars-<look>.png.
TEST_F(ScrollBar, RendersPicturesOfEachLook)
{
    for (TestLook look : {TestLook::Classic, TestLook::XPColors, TestLook::Themed}) {
        ForceLook(look);
        TSurface s(4 * 40 + 10 + 200, 220, RGB(255, 255, 255));
        for (int i = 0; i < 4; ++i) {
            TCustomXPScrollBar* v = Bar(true, 17, 200);
            v->SetPageSize(20);
            v->SetPosition(30);
            if (i == 1)
                v->UpdateHotPart(Point(8, 5));
            if (i == 2)
                v->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(8, 180));
            if (i == 3)
                v->SetEnabled(false);
            Print(v, s, 10 + 40 * i, 10);
            if (i == 2)
                v->Perform(WM_LBUTTONUP, 0, At(8, 180));
        }
        TCustomXPScrollBar* h = Bar(false, 180, 17);
        h->SetPageSize(30);
        h->SetPosition(50);
        Print(h, s, 170, 10);
        TCustomXPScrollBar* thick = Bar(false, 180, 30);
        thick->SetPageSize(60);
        thick->UpdateHotPart(Point(60, 15));
        Print(thick, s, 170, 50);
        EXPECT_TRUE(WritePng(s, DemoPath(std::string("scrollbars-") + LookName(look) + ".png")));
    }
}

} // namespace
