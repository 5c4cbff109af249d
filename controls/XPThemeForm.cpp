/*
 * Draws a custom painted frame for dialogs and handles the non-client messages behind it.
 * TFormThemeData_WinXP loads skin images and a caption font once, answers size metrics and paints
 * each frame part. One shared instance is created lazily by GetThemeData and freed by
 * XPThemeFormFinalization. TThemeForm hooks the dialog's WindowProc and routes size, hit-test,
 * paint, activation, mouse and print messages through WndProc, passing everything else to the
 * saved procedure. Layout computes each part's screen rectangle from the window rectangle and the
 * metrics, and ButtonAt, PaintFrame and the hit test all build on it. The hot, pressed and
 * captured button fields decide button states and trigger repaints.
 */
#include "XPThemeForm.h"

#include "AlphaImage.h"
#include "XPControls.h"
#include "XPGraphics.h"
#include "XPUtils.h"

#include <cstdint>
#include <vector>

namespace {

// Shared theme-data object, created on the first GetThemeData call and held here until
// XPThemeFormFinalization frees it; every frame object made by AttachFormTheme points at it.
TFormThemeData* g_themeData = nullptr;

// The out parameter is assigned before loading, so the image object exists for Destroy to free
// whatever the load does.
void LoadImage(TAlphaImage*& Image, const char* Name)
{
    Image = TAlphaImage::Create();
    Image->LoadFromResourceName(Name);
}

// Shifts a rectangle without resizing it; PaintFrame passes the negated window origin to turn
// screen rectangles into caption-bitmap coordinates, e.g. a button at screen left 500 in a window
// at left 400 lands at 100.
TRect Offset(const TRect& R, int Dx, int Dy)
{
    return Rect(R.left + Dx, R.top + Dy, R.right + Dx, R.bottom + Dy);
}

bool InRect(const TRect& R, POINT P)
{
    // Half-open test: left and top edges count as inside, right and bottom edges do not, so a
    // 16-wide rectangle at left 10 holds x from 10 to 25.
    return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}

// A point packed in a message: each half is a signed 16-bit value (left of or above the primary
// monitor they are negative).
POINT PointFromLParam(LPARAM L)
{
    // The cast through int16_t keeps the sign, so a low word of 0xFFF6 becomes -10 rather than
    // 65526.
    return POINT{static_cast<int16_t>(LOWORD(L)), static_cast<int16_t>(HIWORD(L))};
}

} // namespace

// ---- TFormThemeData ------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TFormThemeData, TObject)
PW_END_CLASS()

// ---- TFormThemeData_WinXP ------------------------------------------------------------------

PW_BEGIN_CLASS(TFormThemeData_WinXP, TFormThemeData)
PW_END_CLASS()

void TFormThemeData_WinXP::Init()
{
    inherited::Init();
    FCaptionFont = TFont::Create();
    LoadImage(FFrameBottom, "FRAMEBOTTOM");
    LoadImage(FCaptionButton, "CAPTIONBUTTON");
    LoadImage(FFrameCaption, "FRAMECAPTION");
    LoadImage(FCloseButton, "CLOSEBUTTON");
    LoadImage(FCloseGlyph, "CLOSEBUTTONGLYPH");
    LoadImage(FHelpGlyph, "HELPBUTTONGLYPH");
    LoadImage(FFrameLeft, "FRAMELEFT");
    LoadImage(FMaxGlyph, "MAXBUTTONGLYPH");
    LoadImage(FMinGlyph, "MINBUTTONGLYPH");
    LoadImage(FRestoreGlyph, "RESTOREBUTTONGLYPH");
    LoadImage(FFrameRight, "FRAMERIGHT");
    // The border width is fixed here and feeds both the caption height below and all frame
    // geometry through GetMetric.
    FBorderWidth = 4;

    // The structure as the frame has always asked for it (without the later padded border).
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = 340;
    LOGFONTA lf{};
    // If the call fails, only the caption height falls back to GetSystemMetrics; lf stays zeroed
    // apart from the face name and height set below.
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0)) {
        FSystemCaptionHeight = metrics.iCaptionHeight;
        lf = metrics.lfCaptionFont;
    } else {
        FSystemCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
    }
    // The face name and height are forced whatever the system caption font is, so only the
    // remaining LOGFONT fields come from the system.
    lstrcpynA(lf.lfFaceName, "Trebuchet MS", LF_FACESIZE);
    lf.lfHeight = -13;
    FCaptionFont->SetHandle(CreateFontIndirectA(&lf));
    // Measures the new font on the screen DC to get its real pixel height, selecting the previous
    // object back before the DC is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FCaptionFont->Handle());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    FFontHeight = tm.tmHeight;
    // Caption height follows the font, e.g. a font 16 pixels tall with border 4 gives 16 + 12 =
    // 28.
    FCaptionHeight = FFontHeight + 3 * FBorderWidth;
}

void TFormThemeData_WinXP::Destroy()
{
    // Frees each of the eleven images loaded by Init and sets its field to null.
    for (TAlphaImage** image : {&FFrameBottom, &FCaptionButton, &FFrameCaption, &FCloseButton, &FCloseGlyph,
                                &FHelpGlyph, &FFrameLeft, &FMaxGlyph, &FMinGlyph, &FRestoreGlyph, &FFrameRight})
        FreeAndNil(*image);
    FreeAndNil(FCaptionFont);
    inherited::Destroy();
}

int TFormThemeData_WinXP::GetMetric(int Index)
{
    // Indexes wrap modulo 128 before matching, so 129 answers like tmCaptionHeight; indexes
    // without a case, such as 11 or -1, give 0.
    switch (Index % 128) {
    case tmBorderWidth: return FBorderWidth;
    case tmCaptionHeight: return FCaptionHeight;
    case tmFontHeight: return FFontHeight;
    // Button and text spacing are fixed values that do not follow the font or border size.
    case tmButtonGap: return 2;
    case tmButtonRight: return 6;
    case tmButtonTop: return 6;
    case tmButtonBottom: return 3;
    case tmIconSize: return 16;
    case tmTextMargin: return 8;
    case tmTextMarginNextTo: return 4;
    case tmIconLeft: return 2;
    default: return 0;
    }
}

void TFormThemeData_WinXP::DrawTwoFrameSkin(TAlphaImage* Image, const TRect& Centre, const TRect& Rect, HDC DC,
                                            bool Active)
{
    // A missing image or one without a bitmap handle draws nothing, leaving that area unpainted.
    if (!Image || !Image->Handle())
        return;
    // Each skin image holds two stacked frames, the top half for an active window and the bottom
    // half for an inactive one; a 62-pixel image gives half 31, so the inactive source spans rows
    // 31 to 62.
    const int half = Image->Height() / 2;
    const TRect source = Active ? ::Rect(0, 0, Image->Width(), half) : ::Rect(0, half, Image->Width(), 2 * half);
    DrawSkinBitmap(Rect, Centre, source, DC, Image->Handle(), false);
}

void TFormThemeData_WinXP::DrawButton(TAlphaImage* Face, TAlphaImage* Glyph, const TRect& R, HDC DC, int State,
                                      bool Active)
{
    // Face and glyph strips are indexed as stacked cells: states 0 to 3 for an active window, then
    // the same four states for an inactive one, so cbsHot (1) in an inactive window picks cell 5.
    const int index = State + (Active ? 0 : 4);
    if (Face && Face->Handle()) {
        // Cells are square with the image width as their side, so cell 5 of a 21-wide strip spans
        // rows 105 to 126.
        const int side = Face->Width();
        DrawSkinBitmap(R, Rect(4, 4, 17, 17), Rect(0, index * side, side, (index + 1) * side), DC, Face->Handle(),
                       true);
    }
    if (Glyph && Glyph->Handle()) {
        const int side = Glyph->Width();
        HDC mem = CreateCompatibleDC(DC);
        HGDIOBJ old = SelectObject(mem, Glyph->Handle());
        // The glyph is stretched into the button rectangle inset by 4 pixels on every side, e.g. a
        // 21x21 button gets a 13x13 glyph at (left + 4, top + 4).
        AlphaStretchBlit(DC, R.left + 4, R.top + 4, R.right - R.left - 8, R.bottom - R.top - 8, mem, 0, index * side,
                         side, side, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
}

void TFormThemeData_WinXP::DrawFrameBottom(const TRect& R, HDC DC, bool Active)
{
    // The frame parts differ only in their image and in the centre rectangle handed on to
    // DrawSkinBitmap.
    DrawTwoFrameSkin(FFrameBottom, Rect(4, 1, 45, 4), R, DC, Active);
}

void TFormThemeData_WinXP::DrawCaptionBar(const TRect& R, HDC DC, bool Active)
{
    DrawTwoFrameSkin(FFrameCaption, Rect(27, 9, 31, 13), R, DC, Active);
}

void TFormThemeData_WinXP::DrawFrameLeft(const TRect& R, HDC DC, bool Active)
{
    DrawTwoFrameSkin(FFrameLeft, Rect(1, 0, 4, 31), R, DC, Active);
}

void TFormThemeData_WinXP::DrawFrameRight(const TRect& R, HDC DC, bool Active)
{
    // Shares the left edge's centre rectangle and differs only in its image.
    DrawTwoFrameSkin(FFrameRight, Rect(1, 0, 4, 31), R, DC, Active);
}

void TFormThemeData_WinXP::DrawCaptionText(const TRect& R, HDC DC, const std::string& Text, bool)
{
    // The old font, background mode and text colour are saved and all restored at the end, so the
    // caller's DC comes back unchanged.
    HGDIOBJ old = SelectObject(DC, FCaptionFont->Handle());
    const int mode = SetBkMode(DC, TRANSPARENT);
    const COLORREF colour = GetTextColor(DC);
    // Single line, ampersands shown literally, and text too long for the rectangle is cut with an
    // ellipsis.
    const UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // A dark copy is drawn one pixel down and right first, then white text at R over it, which
    // gives the caption a shadow.
    TRect shadow = Offset(R, 1, 1);
    SetTextColor(DC, RGB(10, 24, 131));
    DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), &shadow, format);
    TRect text = R;
    SetTextColor(DC, RGB(255, 255, 255));
    DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), &text, format);
    SetTextColor(DC, colour);
    SetBkMode(DC, mode);
    SelectObject(DC, old);
}

void TFormThemeData_WinXP::DrawCloseButton(const TRect& R, HDC DC, int State, bool Active)
{
    // Close uses its own face image; help, maximize, minimize and restore share FCaptionButton and
    // differ only in their glyph.
    DrawButton(FCloseButton, FCloseGlyph, R, DC, State, Active);
}

void TFormThemeData_WinXP::DrawHelpButton(const TRect& R, HDC DC, int State, bool Active)
{
    DrawButton(FCaptionButton, FHelpGlyph, R, DC, State, Active);
}

void TFormThemeData_WinXP::DrawMaxButton(const TRect& R, HDC DC, int State, bool Active)
{
    DrawButton(FCaptionButton, FMaxGlyph, R, DC, State, Active);
}

void TFormThemeData_WinXP::DrawMinButton(const TRect& R, HDC DC, int State, bool Active)
{
    DrawButton(FCaptionButton, FMinGlyph, R, DC, State, Active);
}

void TFormThemeData_WinXP::DrawRestoreButton(const TRect& R, HDC DC, int State, bool Active)
{
    DrawButton(FCaptionButton, FRestoreGlyph, R, DC, State, Active);
}

void TFormThemeData_WinXP::DrawCaptionIcon(const TRect& R, HDC DC, HICON Icon, bool)
{
    // A null icon draws nothing; otherwise the icon is stretched to fill R.
    if (Icon)
        DrawIconEx(DC, R.left, R.top, Icon, R.right - R.left, R.bottom - R.top, 0, nullptr, DI_NORMAL);
}

HRGN TFormThemeData_WinXP::CreateWindowRegion(int Width, int Height)
{
    // Starts from the full window rectangle and removes pixels at both ends of the top five rows,
    // rounding the top corners while the bottom corners stay square.
    HRGN region = CreateRectRgn(0, 0, Width, Height);
    // Pixels removed from each side per row: row 0 loses 5, row 1 loses 3, row 2 loses 2, rows 3
    // and 4 lose 1; in a 300-wide window row 0 keeps x 5 to 294.
    static const int cuts[] = {5, 3, 2, 1, 1};
    for (int row = 0; row < 5; ++row) {
        HRGN left = CreateRectRgn(0, row, cuts[row], row + 1);
        HRGN right = CreateRectRgn(Width - cuts[row], row, Width, row + 1);
        CombineRgn(region, region, left, RGN_DIFF);
        CombineRgn(region, region, right, RGN_DIFF);
        // The temporary strips are deleted on each pass; only the combined region is returned, and
        // the caller owns it.
        DeleteObject(left);
        DeleteObject(right);
    }
    return region;
}

TFormThemeData* GetThemeData()
{
    // Created on the first call; later calls return the same object until XPThemeFormFinalization
    // frees it, after which the next call makes a new one.
    if (!g_themeData)
        g_themeData = TFormThemeData_WinXP::Create();
    return g_themeData;
}

void XPThemeFormFinalization()
{
    // Frame objects keep their own copy of this pointer in FThemeData, so none of them should
    // outlive this call.
    FreeAndNil(g_themeData);
}

// ---- TThemeForm ----------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TThemeForm, TComponent)
PW_END_CLASS()

void TThemeForm::Init(TCustomForm* Dialog, TFormThemeData* ThemeData)
{
    inherited::Init(Dialog);
    FThemeData = ThemeData;
    FForm = Dialog;
    // The previous procedure is saved before being replaced: Default forwards to it, and Destroy
    // puts it back.
    FOldWindowProc = Dialog->WindowProc;
    // From here on every message of the dialog goes through WndProc, which captures this, so the
    // frame object must stay alive while the hook is installed.
    Dialog->WindowProc = [this](TMessage& Message) { WndProc(Message); };
    // The window is made again with the new frame.
    if (Dialog->HandleAllocated())
        Dialog->DestroyHandle();
    // The height changes by the theme caption height minus the system caption height and one
    // border, e.g. caption 28, system caption 18 and border 4 make the dialog 6 pixels taller.
    Dialog->SetHeight(Dialog->Height() + ThemeData->GetMetric(tmCaptionHeight) - ThemeData->GetSystemCaptionHeight() -
                      ThemeData->GetMetric(tmBorderWidth));
    Dialog->SetColor(ThemeData->GetFormColor());
}

void TThemeForm::Destroy()
{
    // The procedure is put back only when a form and a saved procedure exist.
    if (FForm && FOldWindowProc)
        FForm->WindowProc = FOldWindowProc;
    inherited::Destroy();
}

HWND TThemeForm::Wnd()
{
    // Returns null before the window exists instead of forcing handle creation; Layout and
    // PaintFrame branch on this.
    return FForm->HandleAllocated() ? FForm->Handle() : nullptr;
}

TFrameLayout TThemeForm::Layout()
{
    TFrameLayout f;
    // Without a window, the layout uses the form's size at origin (0, 0) instead of screen
    // coordinates.
    RECT w{0, 0, FForm->Width(), FForm->Height()};
    if (HWND wnd = Wnd())
        GetWindowRect(wnd, &w);
    const int L = w.left, T = w.top, W = w.right - w.left;
    const int C = FThemeData->GetMetric(tmCaptionHeight), B = FThemeData->GetMetric(tmBorderWidth);
    // Button side S is the caption height minus the top and bottom button margins, e.g. 28 - 6 - 3
    // = 19.
    const int S = C - FThemeData->GetMetric(tmButtonTop) - FThemeData->GetMetric(tmButtonBottom);
    const TBorderIcons icons = FForm->BorderIcons();
    const TFormBorderStyle style = FForm->BorderStyle();
    const bool systemMenu = icons.Contains(biSystemMenu);
    const bool minMax = icons.Contains(biMinimize) || icons.Contains(biMaximize);
    const bool sizing = style == bsSingle || style == bsSizeable;
    const bool zoomed = Wnd() && IsZoomed(Wnd());

    f.Caption = Bounds(L, T, W, C);
    f.ShowIcon = systemMenu && style != bsDialog;
    // The 16-pixel icon is centred between the border and the caption bottom: with C 28 and B 4
    // its top is T + 8.
    f.Icon = Bounds(L + B + 2, T + (C + B - 16) / 2, 16, 16);
    f.ShowClose = systemMenu;
    // Buttons run leftward from the right edge with a 6-pixel margin and 2-pixel gaps: with W 300
    // and S 19, close starts at L + 275, max at L + 254 and min at L + 233.
    f.Close = Bounds(L + W - 6 - S, T + 6, S, S);
    f.ShowMax = !zoomed && sizing && systemMenu && minMax;
    f.ShowRestore = zoomed && sizing && systemMenu && minMax;
    f.Max = Bounds(L + W - 6 - 2 * S - 2, T + 6, S, S);
    f.ShowMin = sizing && systemMenu && minMax;
    f.Min = Bounds(L + W - 6 - 3 * S - 4, T + 6, S, S);
    // Help shows only with a system menu and biHelp, and then only when there are no minimize or
    // maximize icons or the style is bsDialog.
    f.ShowHelp = systemMenu && icons.Contains(biHelp) && (!minMax || style == bsDialog);
    // Help starts in the max slot and moves one slot (S + 2) further left for the max or restore
    // button and again for min, so it always sits left of the visible buttons.
    f.Help = f.Max;
    if (f.ShowMax || f.ShowRestore)
        f.Help = Offset(f.Help, -(S + 2), 0);
    if (f.ShowMin)
        f.Help = Offset(f.Help, -(S + 2), 0);
    const int fontHeight = FThemeData->GetMetric(tmFontHeight);
    // Centres the text line below the top border, e.g. C 28, font height 16 and B 4 give a top of
    // T + 4 + 4 = T + 8.
    const int top = T + B + (C - fontHeight - B) / 2;
    if (f.ShowIcon) {
        // With an icon, the text runs from 4 pixels past the icon to 4 pixels before the leftmost
        // visible button among help, min and close.
        const int right = f.ShowHelp ? f.Help.left : f.ShowMin ? f.Min.left : f.Close.left;
        f.Text = Rect(f.Icon.right + 4, top, right - 4, top + fontHeight);
    } else {
        // Without an icon, the text spans the whole caption with 8-pixel margins and is not cut
        // short before the buttons.
        f.Text = Rect(L + 8, top, L + W - 8, top + fontHeight);
    }
    return f;
}

uint8_t TThemeForm::ButtonAt(POINT P)
{
    TFrameLayout f = Layout();
    // Only visible buttons can match, and help is tested first.
    if (f.ShowHelp && InRect(f.Help, P))
        return cbHelp;
    if ((f.ShowMax || f.ShowRestore) && InRect(f.Max, P))
        return cbMaximize;
    if (f.ShowMin && InRect(f.Min, P))
        return cbMinimize;
    if (f.ShowClose && InRect(f.Close, P))
        return cbClose;
    return cbNone;
}

int TThemeForm::ButtonState(uint8_t Button)
{
    const TBorderIcons icons = FForm->BorderIcons();
    // Disabled wins over pressed and hot: minimize or maximize shows disabled when its own icon
    // flag is missing, even if it is visible because the other flag is set.
    if (Button == cbMinimize && !icons.Contains(biMinimize))
        return cbsDisabled;
    if (Button == cbMaximize && !icons.Contains(biMaximize))
        return cbsDisabled;
    // Pressed takes precedence over hot.
    if (FPressedButton == Button)
        return cbsPressed;
    if (FHotButton == Button)
        return cbsHot;
    return cbsNormal;
}

void TThemeForm::PaintFrame(bool Active)
{
    HWND wnd = Wnd();
    if (!wnd)
        return;
    RECT w;
    GetWindowRect(wnd, &w);
    // The window rectangle is in screen coordinates while the frame DC is window-relative, so the
    // Layout rectangles are shifted by (-L, -T) below.
    const int L = w.left, T = w.top, W = w.right - w.left, H = w.bottom - w.top;
    const int C = FThemeData->GetMetric(tmCaptionHeight), B = FThemeData->GetMetric(tmBorderWidth);
    if (W <= 0 || H <= 0)
        return;
    TFrameLayout f = Layout();
    HDC dc = GetFrameDC(wnd);
    // Nothing is drawn when no frame DC is available.
    if (!dc)
        return;

    // The caption off screen first, so it never flickers.
    HDC mem = CreateCompatibleDC(dc);
    // The bitmap holds only the W x C caption strip; every caption part is drawn into it and
    // copied out with a single BitBlt.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, W, C);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    FThemeData->DrawCaptionBar(Rect(0, 0, W, C), mem, Active);
    if (f.ShowIcon)
        FThemeData->DrawCaptionIcon(Offset(f.Icon, -L, -T), mem,
                                    FForm->Icon()->Empty() ? LoadIcon(nullptr, IDI_APPLICATION) : FForm->Icon()->Handle(),
                                    Active);
    if (f.ShowClose)
        FThemeData->DrawCloseButton(Offset(f.Close, -L, -T), mem, ButtonState(cbClose), Active);
    if (f.ShowMax)
        FThemeData->DrawMaxButton(Offset(f.Max, -L, -T), mem, ButtonState(cbMaximize), Active);
    // Restore uses the max slot and the maximize state, since only one of the two shows at a time.
    if (f.ShowRestore)
        FThemeData->DrawRestoreButton(Offset(f.Max, -L, -T), mem, ButtonState(cbMaximize), Active);
    if (f.ShowMin)
        FThemeData->DrawMinButton(Offset(f.Min, -L, -T), mem, ButtonState(cbMinimize), Active);
    if (f.ShowHelp)
        FThemeData->DrawHelpButton(Offset(f.Help, -L, -T), mem, ButtonState(cbHelp), Active);
    FThemeData->DrawCaptionText(Offset(f.Text, -L, -T), mem, FForm->Caption(), Active);
    BitBlt(dc, 0, 0, W, C, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);

    // The side and bottom edges go straight to the frame DC; the sides are H - C - B tall, e.g.
    // 200 - 28 - 4 = 168.
    FThemeData->DrawFrameLeft(Bounds(0, C, B, H - C - B), dc, Active);
    FThemeData->DrawFrameBottom(Bounds(0, H - B, W, B), dc, Active);
    FThemeData->DrawFrameRight(Bounds(W - B, C, B, H - C - B), dc, Active);
    // The band between the frame and the client area, in the dialog's colour.
    if (const int band = FForm->BorderWidth()) {
        // The ring between the frame's inner edge and the client area inset by band, matching the
        // inset WM_NCCALCSIZE applies.
        HRGN outer = CreateRectRgn(B, C, W - B, H - B);
        HRGN inner = CreateRectRgn(B + band, C + band, W - B - band, H - B - band);
        CombineRgn(outer, outer, inner, RGN_DIFF);
        FillRgn(dc, outer, FForm->Brush()->Handle());
        DeleteObject(inner);
        DeleteObject(outer);
    }
    ReleaseFrameDC(wnd, dc);
}

void TThemeForm::SetHotButton(uint8_t Value)
{
    // Repaints only when the value changes, so repeated moves over the same button do not redraw
    // the frame.
    if (Value == FHotButton)
        return;
    FHotButton = Value;
    PaintFrame(FForm->Active());
}

void TThemeForm::SetPressedButton(uint8_t Value)
{
    // As with the hot button, an unchanged value causes no repaint.
    if (Value == FPressedButton)
        return;
    FPressedButton = Value;
    PaintFrame(FForm->Active());
}

void TThemeForm::ApplyRegion(int Width, int Height, bool Redraw)
{
    HWND wnd = Wnd();
    if (!wnd)
        return;
    HRGN region = FThemeData->CreateWindowRegion(Width, Height);
    // The window owns the region once it is set; only a refused one is ours to delete.
    if (!SetWindowRgn(wnd, region, Redraw))
        DeleteObject(region);
}

void TThemeForm::WndProc(TMessage& Message)
{
    const int C = FThemeData->GetMetric(tmCaptionHeight), B = FThemeData->GetMetric(tmBorderWidth);
    switch (Message.Msg) {
    case WM_CREATE: {
        // Default runs first so the window exists with its final size before the region is built
        // from it.
        Default(Message);
        RECT w;
        GetWindowRect(Wnd(), &w);
        FWindowWidth = w.right - w.left;
        FWindowHeight = w.bottom - w.top;
        ApplyRegion(FWindowWidth, FWindowHeight, false);
        return;
    }
    case WM_GETMINMAXINFO:
        Default(Message);
        // The minimum tracking height becomes caption plus bottom border, letting the window
        // shrink to no more than its frame.
        reinterpret_cast<MINMAXINFO*>(Message.LParam)->ptMinTrackSize.y = C + B;
        return;
    case WM_WINDOWPOSCHANGING: {
        Default(Message);
        auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
        // Only growth in at least one direction without shrinking in the other resets the region
        // here, before the move, e.g. 300x200 to 320x200 qualifies but 320x180 does not; other
        // size changes are picked up in WM_NCCALCSIZE and applied on the next WM_NCPAINT.
        if (!(pos->flags & SWP_NOSIZE) && pos->cx >= FWindowWidth && pos->cy >= FWindowHeight &&
            (pos->cx > FWindowWidth || pos->cy > FWindowHeight)) {
            FWindowWidth = pos->cx;
            FWindowHeight = pos->cy;
            // FResizing keeps any WM_NCCALCSIZE arriving while the region is set from overwriting
            // the stored size or marking the region dirty.
            FResizing = true;
            ApplyRegion(FWindowWidth, FWindowHeight, false);
            FResizing = false;
            FRegionDirty = false;
        }
        return;
    }
    case WM_NCCALCSIZE: {
        // A nonzero WParam means rgrc[0] of NCCALCSIZE_PARAMS holds the proposed window rectangle;
        // zero means LParam points to a plain RECT.
        RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                 : reinterpret_cast<RECT*>(Message.LParam);
        if (!FResizing) {
            const int w = r->right - r->left, h = r->bottom - r->top;
            // A size change marks the region dirty so the next WM_NCPAINT rebuilds it.
            if (w != FWindowWidth || h != FWindowHeight)
                FRegionDirty = true;
            FWindowWidth = w;
            FWindowHeight = h;
        }
        const int band = FForm->BorderWidth();
        // The client area shrinks by border plus band on the left, right and bottom and by caption
        // plus band on top: a 300x200 window with B 4, C 28 and band 0 gets 292x168.
        r->left += B + band;
        r->right -= B + band;
        r->bottom -= B + band;
        r->top += C + band;
        // Clamped so a window smaller than its frame gets an empty client rectangle, never an
        // inverted one.
        if (r->right < r->left)
            r->right = r->left;
        if (r->bottom < r->top)
            r->bottom = r->top;
        Message.Result = 0;
        return;
    }
    case WM_NCHITTEST: {
        const POINT p = PointFromLParam(Message.LParam);
        TFrameLayout f = Layout();
        // The icon answers HTSYSMENU before any button is tested.
        if (f.ShowIcon && InRect(f.Icon, p)) {
            Message.Result = HTSYSMENU;
            return;
        }
        switch (ButtonAt(p)) {
        case cbHelp: Message.Result = HTHELP; return;
        case cbMaximize: Message.Result = HTMAXBUTTON; return;
        case cbMinimize: Message.Result = HTMINBUTTON; return;
        case cbClose: Message.Result = HTCLOSE; return;
        default: break;
        }
        // Otherwise the old procedure decides; its left, right, top and top-corner sizing codes
        // are kept, so those edges still resize even inside the caption band.
        Default(Message);
        switch (Message.Result) {
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT: return;
        default: break;
        }
        // Any other point in the caption becomes HTCAPTION, so the window can be dragged by it.
        if (InRect(f.Caption, p))
            Message.Result = HTCAPTION;
        return;
    }
    case WM_NCPAINT:
        // A pending region is applied with redraw; otherwise the frame is painted directly, and
        // Default is never called, so the standard frame is not drawn.
        if (FRegionDirty) {
            FRegionDirty = false;
            ApplyRegion(FWindowWidth, FWindowHeight, true);
        } else {
            PaintFrame(FForm->Active());
        }
        Message.Result = 0;
        return;
    case WM_NCACTIVATE:
        // WParam carries the new active state, and a result of 1 lets the activation change go
        // ahead.
        PaintFrame(Message.WParam != 0);
        Message.Result = 1;
        return;
    case WM_NCMOUSEMOVE: {
        // The hot button follows the pointer, and tracking is requested again on every move so
        // that WM_NCMOUSELEAVE arrives when the pointer leaves the frame.
        SetHotButton(ButtonAt(PointFromLParam(Message.LParam)));
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE | TME_NONCLIENT;
        track.hwndTrack = Wnd();
        TrackMouseEvent(&track);
        Message.Result = 0;
        return;
    }
    case WM_NCMOUSELEAVE:
        // Repainted through SetHotButton: a button left behind would stay lit otherwise.
        SetHotButton(cbNone);
        Message.Result = 0;
        return;
    case WM_NCLBUTTONDOWN: {
        // Pressing a button captures the mouse so the move and release arrive as client messages;
        // presses elsewhere go to Default for dragging and sizing, and SetPressedButton(cbNone)
        // clears any old press.
        const uint8_t button = ButtonAt(PointFromLParam(Message.LParam));
        SetPressedButton(button);
        if (button != cbNone) {
            SetCapture(Wnd());
            FCapturedButton = button;
            Message.Result = 0;
            return;
        }
        Default(Message);
        return;
    }
    case WM_MOUSEMOVE:
        if (FCapturedButton != cbNone) {
            // Under capture the point is client-relative, so it is converted to screen coordinates
            // for ButtonAt; moving onto a different button leaves the pressed state unchanged.
            POINT p = PointFromLParam(Message.LParam);
            ClientToScreen(Wnd(), &p);
            const uint8_t button = ButtonAt(p);
            if (button == FCapturedButton || button == cbNone)
                SetPressedButton(button);
            Message.Result = 0;
            return;
        }
        Default(Message);
        return;
    case WM_LBUTTONUP:
        if (FCapturedButton != cbNone) {
            const uint8_t button = FCapturedButton;
            // A command is posted only if the captured button is still pressed at release, meaning
            // the pointer ended over it; a disabled minimize or maximize posts nothing.
            if (FPressedButton == button) {
                WPARAM command = 0;
                switch (button) {
                case cbHelp: command = SC_CONTEXTHELP; break;
                case cbMinimize:
                    if (ButtonState(cbMinimize) != cbsDisabled)
                        command = SC_MINIMIZE;
                    break;
                case cbMaximize:
                    if (ButtonState(cbMaximize) != cbsDisabled)
                        command = IsZoomed(Wnd()) ? SC_RESTORE : SC_MAXIMIZE;
                    break;
                case cbClose: command = SC_CLOSE; break;
                default: break;
                }
                if (command)
                    PostMessageA(Wnd(), WM_SYSCOMMAND, command, 0);
            }
            // Releasing capture sends WM_CAPTURECHANGED, which clears the pressed and captured
            // state.
            ReleaseCapture();
            Message.Result = 0;
            return;
        }
        Default(Message);
        return;
    case WM_CAPTURECHANGED:
        // Resets the button state however capture ends, including when another window takes it.
        SetPressedButton(cbNone);
        FCapturedButton = cbNone;
        Default(Message);
        return;
    case WM_PRINT: {
        HDC dc = reinterpret_cast<HDC>(Message.WParam);
        const LPARAM flags = Message.LParam;
        // No DC, or PRF_CHECKVISIBLE on a hidden window, prints nothing and returns 0.
        if (!dc || ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(Wnd()))) {
            Message.Result = 0;
            return;
        }
        if (flags & PRF_NONCLIENT) {
            TFramePrintScope printing(Wnd(), dc);
            const int saved = SaveDC(dc);
            PaintFrame(FForm->Active());
            RestoreDC(dc, saved);
        }
        // The client part at its place inside the frame.
        const int saved = SaveDC(dc);
        POINT org;
        GetWindowOrgEx(dc, &org);
        const int band = FForm->BorderWidth();
        // Moves the origin so the client drawing lands inside the frame: with B 4, C 28 and band 0
        // the client's (0, 0) prints at (4, 28).
        SetWindowOrgEx(dc, org.x - B - band, org.y - C - band, nullptr);
        TMessage rest = Message;
        // The non-client flag is cleared so the old procedure prints only the client part and not
        // a standard frame over this one.
        rest.LParam = flags & ~static_cast<LPARAM>(PRF_NONCLIENT);
        Default(rest);
        RestoreDC(dc, saved);
        Message.Result = 1;
        return;
    }
    default:
        Default(Message);
        return;
    }
}

// ---- Attaching -----------------------------------------------------------------------------

void AttachFormTheme(TCustomForm* Dialog)
{
    // In other looks this does nothing; the created object can be found again through
    // FindFormTheme.
    if (GetXPLookMode() == xlmXPColors)
        TThemeForm::Create(Dialog, GetThemeData());
}

TThemeForm* FindFormTheme(TCustomForm* Dialog)
{
    // Returns the first of the dialog's components whose dynamic type is TThemeForm.
    for (int i = 0; i < Dialog->ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TThemeForm*>(Dialog->Components(i)))
            return f;
    return nullptr;
}
