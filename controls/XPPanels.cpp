/*
 * Paints a container panel in one of eight kinds, picked by FKind, and keeps its client insets and
 * window region in step with that kind. Property setters store a value and repaint only when the
 * current kind draws it; SetKind also rebuilds the region and re-aligns the children. Paint hands
 * off to OnPaint or to PaintKind, which runs one painter per kind; the gradient-with-bitmap kind
 * layers PaintGradient and then PaintBitmap without a background fill. FSettingOwnColor, set only
 * inside SetOwnColor, lets CMColorChanged tell the panel's own face-colour updates from colours
 * chosen from outside, which clear FUseDefaultColor. The rounded kind's region is applied on
 * resize and removed before the window is destroyed.
 */
#include "XPPanels.h"

#include "Rt_Util.h"
#include "SysText.h"
#include "Themes.h"
#include "XPGraphics.h"
#include "XPUtils.h"

#include <cmath>

namespace {

// Creates a one-pixel pen for each call and deletes it after putting the old pen back, so the DC
// never holds a deleted pen.
void Line(HDC DC, COLORREF Color, int X1, int Y1, int X2, int Y2)
{
    HPEN pen = CreatePen(PS_SOLID, 1, Color);
    HGDIOBJ old = SelectObject(DC, pen);
    MoveToEx(DC, X1, Y1, nullptr);
    LineTo(DC, X2, Y2);
    SelectObject(DC, old);
    DeleteObject(pen);
}

void Polyline3(HDC DC, COLORREF Color, POINT A, POINT B, POINT C)
{
    HPEN pen = CreatePen(PS_SOLID, 1, Color);
    HGDIOBJ old = SelectObject(DC, pen);
    const POINT points[3] = {A, B, C};
    Polyline(DC, points, 3);
    SelectObject(DC, old);
    DeleteObject(pen);
}

// An outline with a clear brush, or a fill without a pen, as Rectangle draws them.
void Rect(HDC DC, COLORREF Pen, bool WithPen, COLORREF Fill, bool WithFill, int L, int T, int R, int B)
{
    // Stock objects stand in for a missing pen or brush and are not deleted below; only created
    // objects are.
    HPEN pen = WithPen ? CreatePen(PS_SOLID, 1, Pen) : static_cast<HPEN>(GetStockObject(NULL_PEN));
    HBRUSH brush = WithFill ? CreateSolidBrush(Fill) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(DC, pen), oldBrush = SelectObject(DC, brush);
    Rectangle(DC, L, T, R, B);
    SelectObject(DC, oldPen);
    SelectObject(DC, oldBrush);
    if (WithPen)
        DeleteObject(pen);
    if (WithFill)
        DeleteObject(brush);
}

COLORREF Rgb(TColor Color)
{
    return static_cast<COLORREF>(ColorToRGB(Color));
}

} // namespace

// With L 200 and Extent 100, Pos 0 gives 3·sin(-50) ≈ 0.79, so about 200.79 and 201; Pos 100 gives
// about -0.79 + 200 - 20, so 179. The ripple is sin in radians, centred on Extent/2.
uint8_t WaveLightness(uint8_t L, int Pos, int Extent)
{
    // An empty extent would divide by zero below, so the base lightness is returned unchanged.
    if (Extent <= 0)
        return L;
    const double v = 3.0 * std::sin(Pos - Extent / 2.0) + L - 20.0 * Pos / Extent;
    if (v < 0)
        return 0;
    if (v > 255)
        return 255;
    return static_cast<uint8_t>(std::nearbyint(v)); // the default rounding: halves to even
}

// ---- TXPCustomExtPanel ---------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPCustomExtPanel, TXPCustomControl)
    PW_EVENT(OnPaint)
PW_END_CLASS()

void TXPCustomExtPanel::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // Keeps the current position and gives a new panel a 185×41 size.
    SetBounds(Left(), Top(), 185, 41);
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    // Not opaque by default, since FTransparent starts true; SetTransparent toggles csOpaque only
    // for the bitmap kinds.
    style.Exclude(csOpaque);
    SetControlStyle(style);
    FBitmap = TBitmap::Create();
    // Any change to the owned bitmap, including SetBitmap's Assign, repaints the panel.
    FBitmap->OnChange = TNotifyEvent(this, &TXPCustomExtPanel::BitmapChanged);
    SetParentColor(false);
    SetOwnColor(XPFaceColor);
    SetTabStop(false);
}

void TXPCustomExtPanel::Destroy()
{
    // The panel owns FBitmap and frees it before the inherited teardown.
    FreeAndNil(FBitmap);
    inherited::Destroy();
}

void TXPCustomExtPanel::SetOwnColor(TColor Value)
{
    // The previous flag is restored rather than cleared, so a nested call or an exception from
    // SetColor leaves it as it was.
    const bool was = FSettingOwnColor;
    FSettingOwnColor = true;
    try {
        SetColor(Value);
    } catch (...) {
        FSettingOwnColor = was;
        throw;
    }
    FSettingOwnColor = was;
}

void TXPCustomExtPanel::Loaded()
{
    inherited::Loaded();
    // Forms pick up the current look's face colour, whatever colour they stored.
    if (FUseDefaultColor)
        SetOwnColor(XPFaceColor);
}

void TXPCustomExtPanel::CMColorChanged(TMessage& Message)
{
    inherited::CMColorChanged(Message);
    const TComponentState state = ComponentState();
    // Only colours set from outside count, and while loading at run time the streamed colour is
    // ignored, since Loaded then reapplies the face colour; in the designer even loaded colours
    // clear the flag.
    if (!FSettingOwnColor && (state.Contains(csDesigning) || !state.Contains(csLoading)))
        FUseDefaultColor = false;
}

void TXPCustomExtPanel::CMTextChanged(TMessage& Message)
{
    inherited::CMTextChanged(Message);
    // Only the titled kind draws the caption.
    if (FKind == epkMSMoney)
        Invalidate();
}

void TXPCustomExtPanel::BitmapChanged(TObject*)
{
    Invalidate();
}

// Shared by the setters: each passes whether the current kind draws the changed value.
void TXPCustomExtPanel::RepaintFor(bool Repaint)
{
    if (Repaint)
        Invalidate();
}

void TXPCustomExtPanel::SetKind(TXPExtPanelKind Value)
{
    if (Value == FKind)
        return;
    FKind = Value;
    // The rounded region depends on the kind, so it is removed and reapplied only when the new
    // kind is rounded.
    UpdateRoundRegion();
    // AdjustClientRect insets depend on the kind, so children are placed again.
    Realign();
    Invalidate();
}

void TXPCustomExtPanel::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    RepaintFor(FKind == epkBitmap || FKind == epkGradientWithBitmap);
}

void TXPCustomExtPanel::SetLayout(TTextLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    RepaintFor(FKind == epkBitmap || FKind == epkGradientWithBitmap);
}

void TXPCustomExtPanel::SetStretch(bool Value)
{
    if (Value == FStretch)
        return;
    FStretch = Value;
    RepaintFor(FKind == epkBitmap || FKind == epkGradientWithBitmap);
}

void TXPCustomExtPanel::SetBitmap(TBitmap* Value)
{
    // Copies into the owned bitmap; the panel never takes over Value.
    FBitmap->Assign(Value);
}

void TXPCustomExtPanel::SetBitmapTransparent(bool Value)
{
    if (Value == FBitmapTransparent)
        return;
    FBitmapTransparent = Value;
    FBitmap->SetTransparent(Value);
    RepaintFor(FKind == epkBitmap || FKind == epkGradientWithBitmap);
}

void TXPCustomExtPanel::SetBeginColor(TColor Value)
{
    if (Value == FBeginColor)
        return;
    FBeginColor = Value;
    RepaintFor(FKind == epkGradient || FKind == epkGradientWithBitmap);
}

void TXPCustomExtPanel::SetEndColor(TColor Value)
{
    if (Value == FEndColor)
        return;
    FEndColor = Value;
    RepaintFor(FKind == epkGradient || FKind == epkGradientWithBitmap);
}

void TXPCustomExtPanel::SetGradientStyle(TGradientPanelStyle Value)
{
    if (Value == FGradientStyle)
        return;
    FGradientStyle = Value;
    RepaintFor(FKind == epkGradient || FKind == epkGradientWithBitmap);
}

void TXPCustomExtPanel::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor)
        return;
    FBorderColor = Value;
    RepaintFor(FKind == epkSimple);
}

void TXPCustomExtPanel::SetShowBorder(bool Value)
{
    if (Value == FShowBorder)
        return;
    FShowBorder = Value;
    RepaintFor(FKind == epkSimple);
}

void TXPCustomExtPanel::SetShowTop(bool Value)
{
    if (Value == FShowTop)
        return;
    FShowTop = Value;
    Invalidate();
}

void TXPCustomExtPanel::SetShowBottom(bool Value)
{
    if (Value == FShowBottom)
        return;
    FShowBottom = Value;
    RepaintFor(FKind == epkSimple);
}

void TXPCustomExtPanel::SetShowLeft(bool Value)
{
    if (Value == FShowLeft)
        return;
    FShowLeft = Value;
    RepaintFor(FKind == epkSimple);
}

void TXPCustomExtPanel::SetShowRight(bool Value)
{
    if (Value == FShowRight)
        return;
    FShowRight = Value;
    RepaintFor(FKind == epkSimple);
}

void TXPCustomExtPanel::SetBorderWidth(int Value)
{
    if (Value == BorderWidth())
        return;
    inherited::SetBorderWidth(Value); // re-aligns the children
    Invalidate();
}

void TXPCustomExtPanel::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    // Only the bitmap kinds switch opacity here; the other kinds keep the style set in Init.
    if (FKind == epkBitmap || FKind == epkGradientWithBitmap) {
        TControlStyle style = ControlStyle();
        if (Value)
            style.Exclude(csOpaque);
        else
            style.Include(csOpaque);
        SetControlStyle(style);
    }
    Invalidate();
}

void TXPCustomExtPanel::SetUseDefaultColor(bool Value)
{
    if (Value == FUseDefaultColor)
        return;
    FUseDefaultColor = Value;
    // Turning the flag back on restores the face colour at once, through SetOwnColor so
    // CMColorChanged leaves the flag set.
    if (Value)
        SetOwnColor(XPFaceColor);
    Invalidate();
}

// -- Layout

int TXPCustomExtPanel::TitleTextHeight()
{
    // Measures on a screen DC with the panel font, so it works before the window has a handle;
    // "Wj" spans the ascent and the descent.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, "Wj", 2, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cy;
}

void TXPCustomExtPanel::AdjustClientRect(TRect& Rect)
{
    inherited::AdjustClientRect(Rect);
    InflateRect(&Rect, -BorderWidth(), -BorderWidth());
    // Example for the titled kind with border 0, a 185×41 client and a text height of 13: the rect
    // becomes 7,7,178,34, then left 67 and top 27, clear of the title drawn at x 67.
    if (FKind == epkBackground) {
        InflateRect(&Rect, -3, -3);
    } else if (FKind == epkMSMoney) {
        InflateRect(&Rect, -7, -7);
        Rect.left += 60;
        Rect.top += TitleTextHeight() + 7;
    }
}

// -- Rounded region

HRGN TXPCustomExtPanel::CreateRoundRegion()
{
    // Sized from the client area, so WMSize must rebuild it; the extra pixel keeps the last column
    // and row inside the region.
    return CreateRoundRectRgn(0, 0, ClientWidth() + 1, ClientHeight() + 1, 5, 5);
}

void TXPCustomExtPanel::UpdateRoundRegion()
{
    RemoveRoundRegion();
    if (IsRoundedKind())
        ApplyRoundRegion();
}

void TXPCustomExtPanel::ApplyRoundRegion()
{
    // Without a window there is nothing to attach to; WMSize applies it once the window is sized.
    if (!HandleAllocated())
        return;
    HRGN region = CreateRoundRegion();
    // From here the system owns the region: it is kept only to know that one is applied.
    if (SetWindowRgn(FHandle, region, TRUE))
        FRoundRegion = region;
    else
        DeleteObject(region);
}

void TXPCustomExtPanel::RemoveRoundRegion()
{
    if (!HandleAllocated())
        return;
    // The system deletes the region it owned.
    if (FRoundRegion)
        SetWindowRgn(FHandle, nullptr, FALSE);
    // Cleared even when no region was set, so RoundRegion reports none.
    FRoundRegion = nullptr;
}

void TXPCustomExtPanel::Dispatch(TMessage& Message)
{
    // Drops the region while the handle is still valid, so FRoundRegion never outlives its window.
    if (Message.Msg == WM_DESTROY && IsRoundedKind())
        RemoveRoundRegion();
    inherited::Dispatch(Message);
}

void TXPCustomExtPanel::WMSize(TMessage& Message)
{
    inherited::WMSize(Message);
    // A resize changes the client size, so the old region is dropped and one of the new size
    // applied.
    if (IsRoundedKind()) {
        RemoveRoundRegion();
        ApplyRoundRegion();
    }
}

// -- Painting

void TXPCustomExtPanel::Paint()
{
    // An assigned OnPaint replaces every built-in kind painter.
    if (OnPaint.Assigned()) {
        OnPaint(this);
        return;
    }
    PaintKind(Canvas()->Handle());
}

void TXPCustomExtPanel::PaintKind(HDC DC)
{
    switch (FKind) {
    case epkBackground: PaintBackground(DC); break;
    case epkBitmap: PaintBitmap(DC, true); break;
    case epkGradient: PaintGradient(DC); break;
    case epkSimple: PaintSimple(DC); break;
    case epkMSMoney: PaintTitledWavy(DC); break;
    case epkWavy: PaintWavy(DC); break;
    // The gradient fills the client first, then the bitmap goes on top with no background fill of
    // its own.
    case epkGradientWithBitmap:
        PaintGradient(DC);
        PaintBitmap(DC, false);
        break;
    case epkVerticalWavy: PaintVerticalWavy(DC); break;
    }
}

void TXPCustomExtPanel::FillClient(HDC DC, TColor Color)
{
    HBRUSH brush = CreateSolidBrush(Rgb(Color));
    TRect r = GetClientRect();
    FillRect(DC, &r, brush);
    DeleteObject(brush);
}

void TXPCustomExtPanel::PaintBackground(HDC DC)
{
    TRect client = GetClientRect();
    const int W = client.right, H = client.bottom;
    switch (GetXPLookMode()) {
    // Classic look draws a push-button face over the whole client.
    case xlmClassic:
        DrawFrameControl(DC, &client, DFC_BUTTON, DFCS_BUTTONPUSH);
        break;
    case xlmXPColors:
        // XP colours: nested outlines and bevel lines step inward from the edge, then a fill from
        // 4,4 covers the inside.
        Rect(DC, 0xF7F7FF, true, 0, false, 0, 0, W, H);
        Rect(DC, 0xF7F7FF, true, 0, false, 1, 1, W - 1, H - 1);
        Line(DC, 0x9C9FA0, 2, 2, W - 2, 2);
        Line(DC, 0x9C9FA0, 2, H - 3, W - 2, H - 3);
        Line(DC, 0xB8BABB, 2, 3, 2, H - 3);
        Line(DC, 0xB8BABB, W - 3, 3, W - 3, H - 3);
        Polyline3(DC, 0xFFFFFF, POINT{3, H - 4}, POINT{3, 3}, POINT{W - 3, 3});
        Polyline3(DC, 0xD8D8D8, POINT{W - 4, 4}, POINT{W - 4, H - 4}, POINT{3, H - 4});
        Rect(DC, 0, false, 0xD8E9EC, true, 4, 4, W - 3, H - 3);
        break;
    case xlmThemed:
        ThemeServices()->DrawBackground(L"TAB", DC, 9 /* the tab control's pane */, 0, client);
        break;
    }
}

void TXPCustomExtPanel::PaintBitmap(HDC DC, bool FillBackground)
{
    const bool designing = ComponentState().Contains(csDesigning);
    TRect client = GetClientRect();
    // A transparent panel first copies its parent's background, except in the designer, where it
    // is filled with its colour.
    if (FillBackground && FTransparent && !designing)
        DrawParentBackground(this, DC, nullptr);
    // With nothing to draw, the panel kind shows its colour, while the gradient kind keeps the
    // gradient as painted.
    if (FillBackground && (FBitmap->Empty() || IsContentHidden())) {
        FillClient(DC, Color());
        return;
    }
    if (FBitmap->Empty() || IsContentHidden())
        return;
    const int bw = FBitmap->Width(), bh = FBitmap->Height();
    TRect r = client;
    if (!FStretch) {
        int x = 0, y = 0;
        // Centred example: client width 185 and bitmap width 32 give x 76.
        if (FAlignment == taRightJustify)
            x = client.right - bw;
        else if (FAlignment == taCenter)
            x = (client.right - bw) / 2;
        if (FLayout == tlCenter)
            y = (client.bottom - bh) / 2;
        else if (FLayout == tlBottom)
            y = client.bottom - bh + 1;
        r = Bounds(x, y, bw, bh);
    }
    HRGN saved = nullptr;
    const bool excluded = !FBitmapTransparent;
    // An opaque bitmap covers r, so the colour fill is clipped around it and the clip restored
    // before the blit.
    if (excluded)
        SaveAndClipRect(DC, r, saved, true);
    if (FillBackground && (!FTransparent || designing))
        FillClient(DC, Color());
    if (excluded)
        RestoreClipRegion(DC, saved);
    HDC source = FBitmap->Canvas()->Handle();
    // Stretch scales the whole bitmap to the client and ignores alignment, layout and the
    // transparent colour.
    if (FStretch)
        StretchBlt(DC, 0, 0, client.right, client.bottom, source, 0, 0, bw, bh, SRCCOPY);
    else if (FBitmapTransparent)
        TransparentBlit(DC, r.left, r.top, bw, bh, source, 0, 0, FBitmap->Canvas()->Pixels(0, 0));
    else
        BitBlt(DC, r.left, r.top, bw, bh, source, 0, 0, SRCCOPY);
}

void TXPCustomExtPanel::PaintGradient(HDC DC)
{
    TRect client = GetClientRect();
    // Top shadow: four one-pixel rows blended between the begin and end colours at growing
    // fractions, then the panel colour below.
    if (FGradientStyle == gsTopShadow) {
        const double fractions[4] = {0, 0.6, 0.8, 0.95};
        for (int row = 0; row < 4; ++row)
            Line(DC, Rgb(BlendColors(FBeginColor, FEndColor, fractions[row])), 0, row, client.right, row);
        HBRUSH brush = CreateSolidBrush(Rgb(Color()));
        TRect rest = Rect(0, 4, client.right, client.bottom);
        // A client of four rows or fewer has nothing left to fill.
        if (rest.bottom > rest.top)
            FillRect(DC, &rest, brush);
        DeleteObject(brush);
    } else {
        // The last argument picks horizontal for gsLeftToRight and vertical for gsTopToBottom.
        GradientRectProc(DC, client, ColorToRGB(FBeginColor), ColorToRGB(FEndColor), FGradientStyle == gsLeftToRight);
    }
}

void TXPCustomExtPanel::PaintSimple(HDC DC)
{
    if (!FTransparent || ComponentState().Contains(csDesigning))
        FillClient(DC, Color());
    else
        DrawParentBackground(this, DC, nullptr);
    if (!FShowBorder)
        return;
    const TRect r = GetClientRect();
    const COLORREF c = Rgb(FBorderColor);
    // Each side is drawn on its own; the bottom and right lines sit one pixel in, since the rect's
    // right and bottom lie outside the client.
    if (FShowTop)
        Line(DC, c, r.left, r.top, r.right, r.top);
    if (FShowBottom)
        Line(DC, c, r.left, r.bottom - 1, r.right, r.bottom - 1);
    if (FShowLeft)
        Line(DC, c, r.left, r.top, r.left, r.bottom);
    if (FShowRight)
        Line(DC, c, r.right - 1, r.top, r.right - 1, r.bottom);
}

void TXPCustomExtPanel::PaintWavy(HDC DC)
{
    // A grey leaves the hue unwritten: it starts at 0.
    uint8_t h = 0, s = 0, l = 0;
    RGBToHSL(Color(), h, s, l);
    const int W = ClientWidth(), H = ClientHeight();
    // One horizontal line per row, same hue and saturation, lightness from WaveLightness over the
    // height.
    for (int y = 0; y < H; ++y)
        Line(DC, Rgb(HSLToRGB(h, s, WaveLightness(l, y, H))), 0, y, W, y);
}

void TXPCustomExtPanel::PaintVerticalWavy(HDC DC)
{
    uint8_t h = 0, s = 0, l = 0;
    RGBToHSL(Color(), h, s, l);
    const int W = ClientWidth(), H = ClientHeight();
    // The same wave across the width, one vertical line per column.
    for (int x = 0; x < W; ++x)
        Line(DC, Rgb(HSLToRGB(h, s, WaveLightness(l, x, W))), x, 0, x, H);
}

void TXPCustomExtPanel::PaintTitledWavy(HDC DC)
{
    PaintWavy(DC);
    // The wave stays but the title and its rule are left out.
    if (IsContentHidden())
        return;
    uint8_t h = 0, s = 0, l = 0;
    RGBToHSL(Color(), h, s, l);
    // The title takes two thirds of the panel's lightness: l 180 gives 120.
    const TColor title = HSLToRGB(h, s, static_cast<uint8_t>(l * 2 / 3));
    const int W = ClientWidth(), H = ClientHeight();
    TFont* font = TFont::Create();
    try {
        // A bold copy of the panel font, so the panel's own font is not changed.
        font->Assign(Font());
        TFontStyles styles = font->Style();
        styles.Include(fsBold);
        font->SetStyle(styles);
        DrawXPTextDirect(DC, ::Rect(67, 7, W, H), AnsiToWide(Caption()), font, title, taLeftJustify, tlCenter,
                         xtfWordWrap, xteEnd);
        HGDIOBJ old = SelectObject(DC, font->Handle());
        RECT measure{0, 0, 0, 0};
        DrawTextA(DC, "Wj", 2, &measure, DT_CALCRECT);
        SelectObject(DC, old);
        // The rule sits seven pixels below the height of the bold text, from x 67 to seven pixels
        // short of the right edge.
        const int y = measure.bottom - measure.top + 7;
        Line(DC, Rgb(title), 67, y, W - 7, y);
    } catch (...) {
        // The copy is freed on both paths; the exception is passed on.
        font->Free();
        throw;
    }
    font->Free();
}

// ---- TXPExtPanel ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TXPExtPanel, TXPCustomExtPanel)
    PW_PROPERTY(Kind, Kind, SetKind)
    PW_PROPERTY(Alignment, Alignment, SetAlignment)
    PW_PROPERTY(Layout, Layout, SetLayout)
    PW_READONLY_PROPERTY(Bitmap, Bitmap)
    PW_PROPERTY(BitmapTransparent, BitmapTransparent, SetBitmapTransparent)
    PW_PROPERTY(Stretch, Stretch, SetStretch)
    PW_IDENT_PROPERTY(BeginColor, BeginColor, SetBeginColor, ColorIdents())
    PW_IDENT_PROPERTY(EndColor, EndColor, SetEndColor, ColorIdents())
    PW_PROPERTY(GradientStyle, GradientStyle, SetGradientStyle)
    PW_IDENT_PROPERTY(BorderColor, BorderColor, SetBorderColor, ColorIdents())
    PW_PROPERTY(ShowBorder, ShowBorder, SetShowBorder)
    PW_PROPERTY(ShowTop, ShowTop, SetShowTop)
    PW_PROPERTY(ShowBottom, ShowBottom, SetShowBottom)
    PW_PROPERTY(ShowLeft, ShowLeft, SetShowLeft)
    PW_PROPERTY(ShowRight, ShowRight, SetShowRight)
    PW_PROPERTY(BorderWidth, BorderWidth, SetBorderWidth)
    PW_PROPERTY(Transparent, Transparent, SetTransparent)
    PW_PROPERTY(UseDefaultColor, UseDefaultColor, SetUseDefaultColor)
PW_END_CLASS()

void RegisterXPPanelsClasses()
{
    // Registers only if the name is not already bound to this class, so repeated calls do nothing.
    if (GetPersistentClass("TXPExtPanel") != &TXPExtPanel::StaticClass())
        RegisterPersistentClass(TXPExtPanel::StaticClass());
}
