// The painted frame of the XP-colours look (forced): the rounded corners, the client inside the
// frame, hit tests (also left of the primary monitor), the caption buttons' press, move-off and
// release, the hot button after the mouse leaves, and the skins painted through WM_PRINT; a
// disabled minimize or maximize button clicked through the message loop does nothing; the height
// a dialog gets with the frame (its client area).
#include <gtest/gtest.h>

#include "HostClient.h"
#include "RT_ClientServerInterface.h"
#include "Rt_forms.h"
#include "XPControls.h"
#include "XPThemeForm.h"
#include "XPUtils.h"
#include "art_colours.h"

#include "../controls/Surface.h"

#include <vector>

namespace art = pw::art;

class TFrameBox : public TWizardDialog {
    PW_DECLARE_CLASS(TFrameBox, TWizardDialog)
    static TFrameBox* Create(TComponent* AOwner) { return Construct<TFrameBox>(AOwner); }
};
PW_BEGIN_CLASS(TFrameBox, TWizardDialog)
PW_END_CLASS()

namespace {

COLORREF Rgb(uint32_t C)
{
    return static_cast<COLORREF>(C);
}

// The system's caption height and the frame's, worked out from the system's own metrics: the
// frame's caption is the 13-pixel "Trebuchet MS" text of the system caption font plus three
// borders of 4.
struct TCaptionHeights {
    int System = 0, Frame = 0;
};
TCaptionHeights CaptionHeights()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = 340; // without the padded border: the size the frame asks with
    TCaptionHeights h;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return h;
    LOGFONTA font = metrics.lfCaptionFont;
    lstrcpynA(font.lfFaceName, "Trebuchet MS", LF_FACESIZE);
    font.lfHeight = -13;
    font.lfWidth = 0;
    HFONT handle = CreateFontIndirectA(&font);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, handle);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(handle);
    h.System = metrics.iCaptionHeight;
    h.Frame = tm.tmHeight + 3 * 4;
    return h;
}

class Frames : public ::testing::Test {
protected:
    void SetUp() override
    {
        TXPLookEnvironment e;
        e.ThemesActive = false;
        e.MajorVersion = 5;
        e.MinorVersion = 0;
        SetXPLookEnvironment(&e);
        SetUseXPColors(true);
        ASSERT_EQ(GetXPLookMode(), xlmXPColors);
        SetClientInterface(nullptr);
        Box = TFrameBox::Create(nullptr);
        Theme = FindFormTheme(Box);
        ASSERT_NE(Theme, nullptr);
        Data = GetThemeData();
        C = Data->GetMetric(tmCaptionHeight);
        B = Data->GetMetric(tmBorderWidth);
        S = C - 9;
        Box->SetBounds(-120, 60, 328, 220); // partly left of the primary monitor
        Box->Show();
    }
    void TearDown() override
    {
        if (Box)
            Box->Free();
        SetXPLookEnvironment(nullptr);
        SetClientInterface(HostClientInterface());
    }
    LRESULT Send(UINT Msg, int X, int Y, WPARAM W = 0)
    {
        return SendMessageA(Box->Handle(), Msg, W, PointToLParam(X, Y));
    }
    bool TakeSysCommand(WPARAM& Command)
    {
        MSG m;
        if (!PeekMessageA(&m, Box->Handle(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
            return false;
        Command = m.wParam;
        return true;
    }
    RECT Window()
    {
        RECT r;
        GetWindowRect(Box->Handle(), &r);
        return r;
    }

    TFrameBox* Box = nullptr;
    TThemeForm* Theme = nullptr;
    TFormThemeData* Data = nullptr;
    int C = 0, B = 0, S = 0;
};

TEST(FrameTheme, MetricsAndTheRoundedTopCorners)
{
    TFormThemeData* data = GetThemeData();
    EXPECT_EQ(data->GetMetric(tmBorderWidth), 4);
    EXPECT_EQ(data->GetMetric(tmCaptionHeight), data->GetMetric(tmFontHeight) + 12);
    EXPECT_EQ(data->GetMetric(128 + tmButtonGap), 2); // modulo 128
    EXPECT_EQ(data->GetMetric(tmIconSize), 16);
    EXPECT_EQ(data->GetMetric(11), 0);
    EXPECT_EQ(data->GetFormColor(), static_cast<TColor>(0xD8E9EC));

    HRGN region = data->CreateWindowRegion(100, 50);
    // Cut per row from each top corner: 5, 3, 2, 1, 1.
    const int cuts[] = {5, 3, 2, 1, 1, 0};
    for (int row = 0; row < 6; ++row) {
        if (cuts[row] > 0) {
            EXPECT_FALSE(PtInRegion(region, cuts[row] - 1, row)) << row;
            EXPECT_FALSE(PtInRegion(region, 100 - cuts[row], row)) << row;
        }
        EXPECT_TRUE(PtInRegion(region, cuts[row], row)) << row;
        EXPECT_TRUE(PtInRegion(region, 99 - cuts[row], row)) << row;
    }
    EXPECT_TRUE(PtInRegion(region, 0, 49));
    EXPECT_TRUE(PtInRegion(region, 99, 49));
    DeleteObject(region);
}

TEST_F(Frames, TheClientLiesInsideTheFrameAndTheLayoutFollowsTheBorderIcons)
{
    RECT w = Window(), client;
    GetClientRect(Box->Handle(), &client);
    EXPECT_EQ(client.right, (w.right - w.left) - 2 * B);
    EXPECT_EQ(client.bottom, (w.bottom - w.top) - C - B);
    POINT origin{0, 0};
    ClientToScreen(Box->Handle(), &origin);
    EXPECT_EQ(origin.x - w.left, B);
    EXPECT_EQ(origin.y - w.top, C);
    EXPECT_EQ(Box->Color(), static_cast<TColor>(0xD8E9EC));
    // The dialog's border width is a band inside the frame.
    Box->SetBorderWidth(6);
    SetWindowPos(Box->Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(Box->Handle(), &client);
    EXPECT_EQ(client.right, (w.right - w.left) - 2 * B - 12);
    EXPECT_EQ(client.bottom, (w.bottom - w.top) - C - B - 12);
    Box->SetBorderWidth(0);

    // A wizard dialog as the forms make it: no border icons, the caption text only.
    TFrameLayout f = Theme->Layout();
    EXPECT_FALSE(f.ShowIcon || f.ShowClose || f.ShowHelp || f.ShowMin || f.ShowMax || f.ShowRestore);
    EXPECT_EQ(f.Text.left, w.left + 8);
    EXPECT_EQ(f.Text.right, w.right - 8);

    // With the system menu in a dialog frame: the close button, no icon.
    Box->SetBorderIcons(TBorderIcons{biSystemMenu});
    w = Window();
    f = Theme->Layout();
    EXPECT_FALSE(f.ShowIcon);
    EXPECT_TRUE(f.ShowClose);
    EXPECT_EQ(f.Close.left, w.right - 6 - S);
    EXPECT_EQ(f.Close.top, w.top + 6);
    EXPECT_EQ(f.Close.right - f.Close.left, S);

    // A single frame with every icon: minimize, maximize, close; help only without min and max.
    Box->SetBorderStyle(bsSingle);
    Box->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize, biHelp});
    w = Window();
    f = Theme->Layout();
    EXPECT_TRUE(f.ShowIcon && f.ShowClose && f.ShowMax && f.ShowMin);
    EXPECT_FALSE(f.ShowHelp);
    EXPECT_EQ(f.Max.left, w.right - 6 - 2 * S - 2);
    EXPECT_EQ(f.Min.left, w.right - 6 - 3 * S - 4);
    EXPECT_EQ(f.Icon.left, w.left + B + 2);
    EXPECT_EQ(f.Text.left, f.Icon.right + 4);
    EXPECT_EQ(f.Text.right, f.Min.left - 4);
    Box->SetBorderIcons(TBorderIcons{biSystemMenu, biHelp});
    f = Theme->Layout();
    EXPECT_TRUE(f.ShowHelp);
    EXPECT_EQ(f.Help.left, w.right - 6 - 2 * S - 2);
}

TEST_F(Frames, HitTestsReadSignedPoints)
{
    // Each shown part answers its own code (a single frame with every icon but help, then help).
    Box->SetBorderStyle(bsSingle);
    auto centre = [](const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; };
    struct Case {
        TBorderIcons Icons;
        RECT (*Part)(const TFrameLayout&);
        LRESULT Code;
    } cases[] = {
        {TBorderIcons{biSystemMenu, biMinimize, biMaximize}, [](const TFrameLayout& F) { return F.Icon; }, HTSYSMENU},
        {TBorderIcons{biSystemMenu, biMinimize, biMaximize}, [](const TFrameLayout& F) { return F.Min; }, HTMINBUTTON},
        {TBorderIcons{biSystemMenu, biMinimize, biMaximize}, [](const TFrameLayout& F) { return F.Max; }, HTMAXBUTTON},
        {TBorderIcons{biSystemMenu, biMinimize, biMaximize}, [](const TFrameLayout& F) { return F.Close; }, HTCLOSE},
        {TBorderIcons{biSystemMenu, biHelp}, [](const TFrameLayout& F) { return F.Help; }, HTHELP},
        {TBorderIcons{biSystemMenu, biHelp}, [](const TFrameLayout& F) { return F.Text; }, HTCAPTION},
    };
    for (const Case& c : cases) {
        Box->SetBorderIcons(c.Icons);
        const POINT p = centre(c.Part(Theme->Layout()));
        EXPECT_EQ(Send(WM_NCHITTEST, p.x, p.y), c.Code) << c.Code;
    }
    Box->SetBorderStyle(bsDialog);

    Box->SetBorderIcons(TBorderIcons{biSystemMenu});
    RECT w = Window();
    ASSERT_LT(w.left, 0);
    TFrameLayout f = Theme->Layout();
    EXPECT_EQ(Send(WM_NCHITTEST, f.Close.left + 2, f.Close.top + 2), HTCLOSE);
    // A caption point left of the primary monitor (a negative x).
    EXPECT_EQ(Send(WM_NCHITTEST, w.left + 30, w.top + 3), HTCAPTION);
    EXPECT_LT(w.left + 30, 0);
    EXPECT_EQ(Send(WM_NCHITTEST, w.left + 60, w.top + C + 20), HTCLIENT);
}

TEST_F(Frames, ACaptionButtonPostsItsCommandOnlyWhenReleasedOnIt)
{
    Box->SetBorderIcons(TBorderIcons{biSystemMenu});
    TFrameLayout f = Theme->Layout();
    const int x = f.Close.left + S / 2, y = f.Close.top + S / 2;
    POINT off{20, 20}; // a client point away from every button
    WPARAM command = 0;

    Send(WM_NCLBUTTONDOWN, x, y, HTCLOSE);
    EXPECT_EQ(Theme->PressedButton(), cbClose);
    EXPECT_EQ(Theme->CapturedButton(), cbClose);
    Send(WM_MOUSEMOVE, off.x, off.y);
    EXPECT_EQ(Theme->PressedButton(), cbNone);
    POINT client{x, y};
    ScreenToClient(Box->Handle(), &client);
    Send(WM_LBUTTONUP, off.x, off.y);
    EXPECT_FALSE(TakeSysCommand(command));
    EXPECT_EQ(Theme->CapturedButton(), cbNone);

    Send(WM_NCLBUTTONDOWN, x, y, HTCLOSE);
    Send(WM_MOUSEMOVE, off.x, off.y);
    Send(WM_MOUSEMOVE, client.x, client.y);
    EXPECT_EQ(Theme->PressedButton(), cbClose);
    Send(WM_LBUTTONUP, client.x, client.y);
    ASSERT_TRUE(TakeSysCommand(command));
    EXPECT_EQ(command, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(Theme->PressedButton(), cbNone);
}

// A caption button clicked as the mouse does it: the press posted at the button's screen point
// with the window's own hit-test answer, the release at the same place in client coordinates
// (the frame holds the capture), through the message loop. Answers the system commands the click
// produced, which are taken out of the queue instead of being carried out.
std::vector<WPARAM> ClickCaptionButton(HWND Wnd, const RECT& Button)
{
    const int x = (Button.left + Button.right) / 2, y = (Button.top + Button.bottom) / 2;
    const LRESULT hit = SendMessageA(Wnd, WM_NCHITTEST, 0, PointToLParam(x, y));
    POINT client{x, y};
    ScreenToClient(Wnd, &client);
    PostMessageA(Wnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), PointToLParam(x, y));
    PostMessageA(Wnd, WM_LBUTTONUP, 0, PointToLParam(client.x, client.y));
    std::vector<WPARAM> commands;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_SYSCOMMAND && m.hwnd == Wnd) {
            commands.push_back(m.wParam & 0xFFF0);
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return commands;
}

// With only one of minimize and maximize among the border icons, both buttons show and the
// other one is disabled: it is painted disabled and a click on it posts nothing, while its
// enabled neighbour acts. The help button (shown without minimize and maximize) has no disabled
// state and asks for context help.
TEST_F(Frames, ADisabledCaptionButtonDoesNothingWhenClicked)
{
    Box->SetBorderStyle(bsSingle);
    using TCommands = std::vector<WPARAM>;
    const int a = Box->Active() ? 0 : 4; // the skins' inactive frames follow the active ones
    auto minOf = [](const TFrameLayout& F) { return F.Min; };
    auto maxOf = [](const TFrameLayout& F) { return F.Max; };
    auto helpOf = [](const TFrameLayout& F) { return F.Help; };
    struct Case {
        const char* Name;
        TBorderIcons Icons;
        RECT (*Button)(const TFrameLayout&);
        int Face; // the face's skin frame (active window), -1: not checked
        TCommands Commands;
    } cases[] = {
        {"minimize without biMinimize", TBorderIcons{biSystemMenu, biMaximize}, minOf, art::CAPTIONBUTTON::Disabled, {}},
        {"maximize with biMaximize", TBorderIcons{biSystemMenu, biMaximize}, maxOf, art::CAPTIONBUTTON::Normal,
         {SC_MAXIMIZE}},
        {"maximize without biMaximize", TBorderIcons{biSystemMenu, biMinimize}, maxOf, art::CAPTIONBUTTON::Disabled, {}},
        {"minimize with biMinimize", TBorderIcons{biSystemMenu, biMinimize}, minOf, art::CAPTIONBUTTON::Normal,
         {SC_MINIMIZE}},
        {"help", TBorderIcons{biSystemMenu, biHelp}, helpOf, -1, {SC_CONTEXTHELP}},
    };
    for (const Case& c : cases) {
        Box->SetBorderIcons(c.Icons);
        const TFrameLayout f = Theme->Layout();
        ASSERT_TRUE(f.ShowMin == !c.Icons.Contains(biHelp) && f.ShowMax == !c.Icons.Contains(biHelp)) << c.Name;
        ASSERT_EQ(f.ShowHelp, c.Icons.Contains(biHelp)) << c.Name;
        const RECT b = c.Button(f);
        if (c.Face >= 0) {
            RECT w = Window();
            TSurface s(w.right - w.left, w.bottom - w.top);
            SendMessageA(Box->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(s.DC()), PRF_NONCLIENT);
            EXPECT_EQ(Hex(s.At((b.left + b.right) / 2 - w.left, b.top - w.top + 4)),
                      Hex(Rgb(art::CAPTIONBUTTON::Centre[c.Face + a])))
                << c.Name;
        }
        EXPECT_EQ(ClickCaptionButton(Box->Handle(), b), c.Commands) << c.Name;
        EXPECT_EQ(Theme->CapturedButton(), cbNone) << c.Name;
    }
}

// The frame's caption replaces the system's: the dialog grows by the frame's caption height less
// the system's caption height and one border width (the system caption from the non-client
// metrics, the frame's caption 13-pixel "Trebuchet MS" text plus three borders of 4), and the
// client area is what the frame leaves of that.
TEST_F(Frames, TheDialogsHeightTradesTheSystemCaptionForTheFramesCaption)
{
    TXPLookEnvironment classicLook;
    classicLook.ThemesActive = false;
    classicLook.MajorVersion = 6;
    classicLook.MinorVersion = 1;
    SetXPLookEnvironment(&classicLook);
    TFrameBox* plain = TFrameBox::Create(nullptr);
    ASSERT_EQ(FindFormTheme(plain), nullptr);
    const int height = plain->Height(), width = plain->Width();
    plain->Free();

    TXPLookEnvironment xpLook;
    xpLook.ThemesActive = false;
    xpLook.MajorVersion = 5;
    xpLook.MinorVersion = 0;
    SetXPLookEnvironment(&xpLook);
    TFrameBox* framed = TFrameBox::Create(nullptr);
    ASSERT_NE(FindFormTheme(framed), nullptr);

    const TCaptionHeights heights = CaptionHeights();
    ASSERT_GT(heights.Frame, 12);
    const int caption = heights.Frame, border = 4;
    EXPECT_EQ(framed->Height(), height + caption - heights.System - border);
    EXPECT_EQ(framed->Width(), width);
    RECT client;
    GetClientRect(framed->Handle(), &client);
    EXPECT_EQ(client.bottom, height - heights.System - 2 * border);
    EXPECT_EQ(client.right, width - 2 * border);
    framed->Free();
}

TEST_F(Frames, TheSkinsPaintAndALeftButtonIsNoLongerHot)
{
    Box->SetBorderIcons(TBorderIcons{biSystemMenu});
    RECT w = Window();
    const int W = w.right - w.left, H = w.bottom - w.top;
    TFrameLayout f = Theme->Layout();
    const TRect close = Rect(f.Close.left - w.left, f.Close.top - w.top, f.Close.right - w.left, f.Close.bottom - w.top);

    auto print = [&](TSurface& s) { SendMessageA(Box->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(s.DC()), PRF_NONCLIENT); };
    // The face's centre: between the glyph's arms (top middle of the stretched centre).
    auto faceAt = [&](TSurface& s) { return s.At((close.left + close.right) / 2, close.top + 4); };

    // WM_PRINT paints the frame in the form's own activation state.
    const bool active = Box->Active();
    const int a = active ? 0 : 1, n = active ? art::CLOSEBUTTON::Normal : art::CLOSEBUTTON::InactiveNormal,
              h = active ? art::CLOSEBUTTON::Hot : art::CLOSEBUTTON::InactiveHot;
    Send(WM_NCMOUSEMOVE, f.Close.left + 2, f.Close.top + 2, HTCLOSE);
    EXPECT_EQ(Theme->HotButton(), cbClose);
    {
        TSurface s(W, H);
        print(s);
        EXPECT_EQ(Hex(s.At(W - 40, 10)), Hex(Rgb(art::FRAMECAPTION::Centre[a])));
        EXPECT_EQ(Hex(s.At(2, C + 10)), Hex(Rgb(art::FRAMELEFT::Centre[a])));
        EXPECT_EQ(Hex(s.At(W - 3, C + 10)), Hex(Rgb(art::FRAMERIGHT::Centre[a])));
        EXPECT_EQ(Hex(s.At(W / 2, H - 2)), Hex(Rgb(art::FRAMEBOTTOM::Centre[a])));
        EXPECT_EQ(Hex(faceAt(s)), Hex(Rgb(art::CLOSEBUTTON::Centre[h])));
    }
    Send(WM_NCMOUSELEAVE, 0, 0);
    EXPECT_EQ(Theme->HotButton(), cbNone);
    {
        TSurface s(W, H);
        print(s);
        EXPECT_EQ(Hex(faceAt(s)), Hex(Rgb(art::CLOSEBUTTON::Centre[n])));
    }
    // The screen too: the button was painted again when the mouse left.
    {
        HDC dc = GetWindowDC(Box->Handle());
        TSurface s(W, H);
        BitBlt(s.DC(), 0, 0, W, H, dc, 0, 0, SRCCOPY);
        ReleaseDC(Box->Handle(), dc);
        EXPECT_EQ(Hex(faceAt(s)), Hex(Rgb(art::CLOSEBUTTON::Centre[n])));
    }
    // Each state's skins, painted directly.
    {
        TSurface s(W, H);
        TFramePrintScope printing(Box->Handle(), s.DC());
        Theme->PaintFrame(true);
        EXPECT_EQ(Hex(s.At(W - 40, 10)), Hex(Rgb(art::FRAMECAPTION::Centre[art::FRAMECAPTION::Active])));
        EXPECT_EQ(Hex(faceAt(s)), Hex(Rgb(art::CLOSEBUTTON::Centre[art::CLOSEBUTTON::Normal])));
    }
    TSurface s(W, H);
    {
        TFramePrintScope printing(Box->Handle(), s.DC());
        Theme->PaintFrame(false);
    }
    EXPECT_EQ(Hex(s.At(W - 40, 10)), Hex(Rgb(art::FRAMECAPTION::Centre[art::FRAMECAPTION::Inactive])));
    EXPECT_EQ(Hex(s.At(W / 2, H - 2)), Hex(Rgb(art::FRAMEBOTTOM::Centre[art::FRAMEBOTTOM::Inactive])));
    EXPECT_EQ(Hex(faceAt(s)), Hex(Rgb(art::CLOSEBUTTON::Centre[art::CLOSEBUTTON::InactiveNormal])));
}

// The window's rounded top corners follow its size, growing or shrinking; the frame keeps the
// caption and the bottom edge within reach when the window is made small.
TEST_F(Frames, TheRoundedCornersFollowTheSizeAndTheCaptionStaysReachable)
{
    auto cornersAt = [&](int W) {
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        const bool got = GetWindowRgn(Box->Handle(), r) != ERROR;
        const bool cut = got && !PtInRegion(r, 4, 0) && !PtInRegion(r, W - 5, 0) && !PtInRegion(r, 0, 4) &&
                         !PtInRegion(r, W - 1, 4);
        const bool kept = got && PtInRegion(r, 5, 0) && PtInRegion(r, W - 6, 0) && PtInRegion(r, 0, 5) &&
                          PtInRegion(r, W - 1, 5) && PtInRegion(r, W - 1, 50);
        DeleteObject(r);
        return cut && kept;
    };
    const RECT w = Window();
    EXPECT_TRUE(cornersAt(w.right - w.left));
    for (int width : {400, 250}) {
        SetWindowPos(Box->Handle(), nullptr, 0, 0, width, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RedrawWindow(Box->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(cornersAt(width)) << width;
    }

    MINMAXINFO info{};
    SendMessageA(Box->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.y, CaptionHeights().Frame + 4);
}

// Activation and deactivation repaint the frame on the screen at once in the matching skins.
TEST_F(Frames, ActivationPaintsTheActiveOrInactiveFrame)
{
    const RECT w = Window();
    const int W = w.right - w.left, H = w.bottom - w.top;
    auto screen = [&](int X, int Y) {
        HDC dc = GetWindowDC(Box->Handle());
        const COLORREF c = GetPixel(dc, X, Y);
        ReleaseDC(Box->Handle(), dc);
        return c;
    };
    struct Case {
        BOOL Active;
        int Frame;
    } cases[] = {{FALSE, art::FRAMECAPTION::Inactive}, {TRUE, art::FRAMECAPTION::Active}, {FALSE, art::FRAMECAPTION::Inactive}};
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessageA(Box->Handle(), WM_NCACTIVATE, c.Active, 0), 1);
        EXPECT_EQ(Hex(screen(W - 40, 10)), Hex(Rgb(art::FRAMECAPTION::Centre[c.Frame]))) << c.Active;
        EXPECT_EQ(Hex(screen(W / 2, H - 2)), Hex(Rgb(art::FRAMEBOTTOM::Centre[c.Frame]))) << c.Active;
    }
}

TEST_F(Frames, OtherLooksKeepTheSystemFrame)
{
    TXPLookEnvironment e;
    e.ThemesActive = true;
    SetXPLookEnvironment(&e);
    TFrameBox* themed = TFrameBox::Create(nullptr);
    EXPECT_EQ(FindFormTheme(themed), nullptr);
    themed->Free();
    e.ThemesActive = false;
    e.MajorVersion = 6;
    SetXPLookEnvironment(&e);
    TFrameBox* classic = TFrameBox::Create(nullptr);
    EXPECT_EQ(FindFormTheme(classic), nullptr);
    classic->Free();
}

} // namespace
