/*
 * Implements an up-down control: two step buttons, up and down or left and right, that draw in a
 * flat style, the classic look, XP-colour skin bitmaps or the theme's spin parts, using images
 * shared across the module and loaded once. Pressing a button sets FStepUp and starts a repeat
 * timer, which steps after 500 ms and then every 100 ms while the pointer stays on that button.
 * Each step first goes to a parent that implements IXPUpDownHost, unless it reports read-only, and
 * then raises OnUpClick or OnDownClick. Hover and press flags are kept per button, and only a
 * button whose flags change is redrawn at once.
 */
#include "XPExtCtrls.h"

#include "AlphaImage.h"
#include "Rt_Units.h"
#include "Themes.h"
#include "XPGraphics.h"
#include "XPUtils.h"

namespace {

// Indexes SpinImageNames and g_images alike; siCount sizes both arrays.
enum TSpinImage {
    siButtonUp, siButtonDown, siButtonLeft, siButtonRight, siGlyphUp, siGlyphDown, siGlyphLeft, siGlyphRight,
    siSpeedButton, siSpeedSplit, siSpeedDropDown, siCount
};
const char* const SpinImageNames[siCount] = {
    "XPSPINBTNUP",   "XPSPINBTNDOWN",   "XPSPINBTNLEFT", "XPSPINBTNRIGHT", "XPSPINGLYPHUP",  "XPSPINGLYPHDOWN",
    "XPSPINGLYPHLEFT", "XPSPINGLYPHRIGHT", "XPSPEEDBTN", "XPSPEEDSPLIT",   "XPSPEEDDROPDOWN"};

// g_stdArrows is assigned last by LoadImages, so a non-null value means every image is loaded.
TAlphaImage* g_images[siCount] = {};
TBitmap* g_stdArrows = nullptr;

// FreeAndNil leaves every pointer null, so a later LoadImages loads again from scratch.
void FreeImages()
{
    for (TAlphaImage*& image : g_images)
        FreeAndNil(image);
    FreeAndNil(g_stdArrows);
}

void LoadImages()
{
    if (g_stdArrows)
        return;
    try {
        // Entries already present are kept, so only missing images are created.
        for (int i = 0; i < siCount; ++i)
            if (!g_images[i])
                g_images[i] = TAlphaImage::CreateNamed(SpinImageNames[i]);
        TBitmap* arrows = TBitmap::Create();
        // A bitmap that fails to load is freed here before the exception moves on.
        try {
            arrows->LoadFromResourceName(HInstance(), "STDARROWS");
        } catch (...) {
            arrows->Free();
            throw;
        }
        g_stdArrows = arrows;
    } catch (...) {
        // Any failure frees everything, so g_stdArrows stays null and the next call retries the
        // whole set.
        FreeImages();
        throw;
    }
}

// PtInRect excludes the right and bottom edges, so a point is in at most one of the two half
// rects.
bool Contains(const TRect& R, TPoint P)
{
    return PtInRect(&R, P) != FALSE;
}

// The spin element's parts.
constexpr int SPNP_UP = 1, SPNP_DOWN = 2, SPNP_UPHORZ = 3, SPNP_DOWNHORZ = 4;

} // namespace

PW_BEGIN_CLASS(TXPUpDown, TXPCustomControl)
    PW_PROPERTY(Flat, Flat, SetFlat)
    PW_PROPERTY(Kind, Kind, SetKind)
    PW_EVENT(OnUpClick)
    PW_EVENT(OnDownClick)
PW_END_CLASS()

void TXPUpDown::Init(TComponent* AOwner)
{
    // The images load before the control is built, so a load failure throws before any window
    // state exists.
    LoadImages();
    inherited::Init(AOwner);
    SetDoubleBuffered(true);
    SetTabStop(false);
    ApplyKindSize();
}

void TXPUpDown::Destroy()
{
    // The timer is created without an owner, so it is freed here.
    FreeAndNil(FTimer);
    inherited::Destroy();
}

// The size is fixed by kind: 32×16 when horizontal, 16×32 when vertical. SetFlat also calls this,
// which overwrites any size set earlier.
void TXPUpDown::ApplyKindSize()
{
    if (FKind == udkHorizontal)
        SetBounds(Left(), Top(), 32, 16);
    else
        SetBounds(Left(), Top(), 16, 32);
}

void TXPUpDown::SetKind(TUpDownKind Value)
{
    if (Value == FKind)
        return;
    FKind = Value;
    ApplyKindSize();
    Invalidate();
}

void TXPUpDown::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    ApplyKindSize();
    Invalidate();
}

// The first button takes the left or top half. For odd sizes, the second starts at W - W/2; with H
// = 31 the first covers rows 0–14 and the second rows 16–30, so row 15 belongs to neither.
TRect TXPUpDown::GetFirstButtonRect()
{
    const int W = Width(), H = Height();
    return FKind == udkHorizontal ? Rect(0, 0, W / 2, H) : Rect(0, 0, W, H / 2);
}

TRect TXPUpDown::GetSecondButtonRect()
{
    const int W = Width(), H = Height();
    return FKind == udkHorizontal ? Rect(W - W / 2, 0, W, H) : Rect(0, H - H / 2, W, H);
}

bool TXPUpDown::InFirst(TPoint P)
{
    return Contains(GetFirstButtonRect(), P);
}

bool TXPUpDown::InSecond(TPoint P)
{
    return Contains(GetSecondButtonRect(), P);
}

// The timer is created lazily and disabled; its interval is set at each press.
TTimer* TXPUpDown::GetRepeatTimer()
{
    if (!FTimer) {
        FTimer = TTimer::Create(nullptr);
        FTimer->SetEnabled(false);
        FTimer->OnTimer = TNotifyEvent(this, &TXPUpDown::RepeatTimerTick);
    }
    return FTimer;
}

// -- Steps

void TXPUpDown::UpClick()
{
    OnUpClick(this);
}

void TXPUpDown::DownClick()
{
    OnDownClick(this);
}

// A read-only host blocks both its own step and OnUpClick. Without a host, only the event fires.
void TXPUpDown::StepUp()
{
    if (auto* host = dynamic_cast<IXPUpDownHost*>(Parent())) {
        if (host->UpDownReadOnly())
            return;
        host->UpDownUpClick();
    }
    UpClick();
}

void TXPUpDown::StepDown()
{
    if (auto* host = dynamic_cast<IXPUpDownHost*>(Parent())) {
        if (host->UpDownReadOnly())
            return;
        host->UpDownDownClick();
    }
    DownClick();
}

// The direction comes from FStepUp, which was set at the last press or release.
void TXPUpDown::Click()
{
    if (FStepUp)
        StepUp();
    else
        StepDown();
}

void TXPUpDown::RepeatTimerTick(TObject*)
{
    // The first tick comes 500 ms after the press; from then on the interval is 100 ms.
    GetRepeatTimer()->SetInterval(100);
    if (FStepUp)
        StepUp();
    else
        StepDown();
}

// -- Mouse

void TXPUpDown::Dispatch(TMessage& Message)
{
    // Capture changes go to WMCaptureChanged instead of the inherited dispatch.
    if (Message.Msg == WM_CAPTURECHANGED) {
        WMCaptureChanged(Message);
        return;
    }
    inherited::Dispatch(Message);
}

void TXPUpDown::WMLButtonDown(TMessage& Message)
{
    const TPoint p{Message.XPos(), Message.YPos()};
    FMouseDown = true;
    inherited::WMLButtonDown(Message);
    // Focus moves to the host, so keys go to the edit while the up-down is used.
    if (dynamic_cast<IXPUpDownHost*>(Parent()) && Parent()->CanFocus())
        Parent()->SetFocus();
    UpdateButtonStates(p);
    TTimer* timer = GetRepeatTimer();
    timer->SetInterval(500);
    timer->SetEnabled(true);
    // Any point outside the first half counts as a down press, including the uncovered middle row.
    FStepUp = InFirst(p);
}

void TXPUpDown::WMMouseMove(TMessage& Message)
{
    const TPoint p{Message.XPos(), Message.YPos()};
    // While held, repeating pauses when the pointer leaves the pressed button and resumes when it
    // comes back.
    if (FMouseDown && FTimer)
        FTimer->SetEnabled(FStepUp ? InFirst(p) : InSecond(p));
    inherited::WMMouseMove(Message);
    UpdateButtonStates(p);
}

void TXPUpDown::WMLButtonUp(TMessage& Message)
{
    const TPoint p{Message.XPos(), Message.YPos()};
    if (FTimer)
        FTimer->SetEnabled(false);
    FMouseDown = false;
    // FStepUp follows the release point, which is where Click reads its direction.
    FStepUp = InFirst(p);
    inherited::WMLButtonUp(Message);
    UpdateButtonStates(p);
}

void TXPUpDown::WMLButtonDblClk(TMessage& Message)
{
    // The second click of a double click is a release (one step) and a new press.
    Perform(WM_LBUTTONUP, Message.WParam, Message.LParam);
    Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
    inherited::WMLButtonDblClk(Message);
}

void TXPUpDown::WMCaptureChanged(TMessage& Message)
{
    // The capture went elsewhere while a button was held: the press ends without a step and the
    // repeat stops.
    if (FMouseDown && reinterpret_cast<HWND>(Message.LParam) != FHandle) {
        FMouseDown = false;
        if (FTimer)
            FTimer->SetEnabled(false);
        // Clearing these states ends the press as seen by the base control.
        SetControlState(ControlState() - TControlState{csClicked, csLButtonDown});
        POINT p;
        GetCursorPos(&p);
        // The hover flags are recomputed from the real cursor position, because the message
        // carries no point.
        UpdateButtonStates(ScreenToClient(TPoint{p.x, p.y}));
    }
    // The message still gets default handling after the cleanup.
    DefaultHandler(Message);
}

void TXPUpDown::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    Invalidate();
}

void TXPUpDown::CMMouseEnter(TMessage& Message)
{
    FMouseInControl = true;
    inherited::CMMouseEnter(Message);
}

void TXPUpDown::CMMouseLeave(TMessage& Message)
{
    FMouseInControl = false;
    inherited::CMMouseLeave(Message);
    // The point (-1, -1) lies outside both rects, so both buttons lose their hot and pressed look.
    UpdateButtonStates(TPoint{-1, -1});
}

// Pressed is only true while hot. If the pointer moves from the first button to the second with no
// button held, both hot flags change and both buttons redraw.
void TXPUpDown::UpdateButtonStates(TPoint P)
{
    const bool firstHot = FMouseInControl && InFirst(P);
    const bool secondHot = FMouseInControl && InSecond(P);
    const bool firstPressed = firstHot && FMouseDown;
    const bool secondPressed = secondHot && FMouseDown;
    const bool firstChanged = firstHot != FFirstHot || firstPressed != FFirstPressed;
    const bool secondChanged = secondHot != FSecondHot || secondPressed != FSecondPressed;
    FFirstHot = firstHot;
    FFirstPressed = firstPressed;
    FSecondHot = secondHot;
    FSecondPressed = secondPressed;
    // Redrawn at once, without waiting for a paint.
    if ((firstChanged || secondChanged) && HandleAllocated() && IsWindowVisible(FHandle)) {
        if (firstChanged)
            DrawButton(GetFirstButtonRect(), FFirstPressed, FFirstHot, true);
        if (secondChanged)
            DrawButton(GetSecondButtonRect(), FSecondPressed, FSecondHot, false);
    }
}

// -- Painting

void TXPUpDown::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    // The whole client area is filled first, so any gap between the buttons shows the background
    // colour.
    canvas->Brush()->SetColor(GetControlBackColor(this));
    canvas->FillRect(GetClientRect());
    DrawButton(GetFirstButtonRect(), FFirstPressed, FFirstHot, true);
    DrawButton(GetSecondButtonRect(), FSecondPressed, FSecondHot, false);
}

void TXPUpDown::DrawButton(const TRect& R, bool Pressed, bool Hot, bool IsFirst)
{
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    const bool enabled = Enabled();
    // State index: 0 normal, 1 hot, 2 pressed, 3 disabled. It picks a 16-pixel row in the skin
    // bitmap, an h-pixel row in the glyph, and theme state s + 1.
    const int s = !enabled ? 3 : Pressed ? 2 : Hot ? 1 : 0;
    const bool vertical = FKind == udkVertical;
    if (FFlat) {
        TColor fill = !enabled ? XPDisabledColor : Pressed ? TColor(0xB59285) : Hot ? TColor(0xD2BDB6) : clBtnFace;
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(fill);
        canvas->FillRect(R);
        // In the flat style, a frame is drawn only on an enabled button that is hot or pressed.
        if (enabled && (Pressed || Hot)) {
            canvas->Brush()->SetColor(0x6A240A);
            canvas->FrameRect(R);
        }
        DrawFlatArrow(R, !enabled ? XPFrameColor : Pressed ? clWindow : clWindowText, IsFirst);
        return;
    }
    switch (GetXPLookMode()) {
    case xlmClassic: {
        UINT state = DFCS_BUTTONPUSH;
        if (!enabled)
            state |= DFCS_INACTIVE;
        if (Hot)
            state |= DFCS_HOT;
        if (Pressed)
            state |= DFCS_PUSHED;
        RECT face = R;
        DrawFrameControl(dc, &face, DFC_BUTTON, state);
        const int p = Pressed ? 1 : 0;
        const int column = enabled ? 0 : 1;
        // STDARROWS is a grid of 8×8 cells: the column is enabled or disabled, the row is the kind
        // and the button. A pressed arrow is shifted one pixel right and down, and 0xFF00FF is the
        // transparent colour.
        const int row = vertical ? (IsFirst ? 1 : 0) : (IsFirst ? 3 : 2);
        TransparentBlt(dc, (R.left + R.right - 8) / 2 + p, (R.top + R.bottom - 8) / 2 + p, 8, 8,
                       g_stdArrows->Canvas()->Handle(), column * 8, row * 8, 8, 8, 0xFF00FF);
        break;
    }
    case xlmXPColors: {
        TAlphaImage* button = g_images[vertical ? (IsFirst ? siButtonUp : siButtonDown)
                                                : (IsFirst ? siButtonLeft : siButtonRight)];
        // The skin bitmap is stretched around its centre rect (4, 4, 11, 12) from a 15×16 cell in
        // row s.
        DrawSkinBitmap(R, Rect(4, 4, 11, 12), Rect(0, 16 * s, 15, 16 * s + 16), dc, button->Handle(), true);
        TAlphaImage* glyph = g_images[vertical ? (IsFirst ? siGlyphUp : siGlyphDown)
                                               : (IsFirst ? siGlyphLeft : siGlyphRight)];
        const int w = vertical ? 7 : 6, h = vertical ? 6 : 7;
        // A memory DC is made and freed on each draw just to hold the glyph bitmap.
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(source, glyph->Handle());
        AlphaBlit(dc, (R.left + R.right - w) / 2, (R.top + R.bottom - h) / 2, w, h, source, 0, h * s, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        break;
    }
    case xlmThemed: {
        // In horizontal mode, the first (left) button uses the DOWNHORZ part and the second uses
        // the UPHORZ part.
        const int part = vertical ? (IsFirst ? SPNP_UP : SPNP_DOWN) : (IsFirst ? SPNP_DOWNHORZ : SPNP_UPHORZ);
        // The parent's background is painted only under parts the theme draws partly transparent.
        // SaveDC and RestoreDC undo any DC changes that painting makes.
        if (ThemeServices()->IsPartiallyTransparent(L"SPIN", part, s + 1)) {
            const int saved = SaveDC(dc);
            ThemeServices()->DrawParentBackground(Handle(), dc, &R);
            RestoreDC(dc, saved);
        }
        ThemeServices()->DrawBackground(L"SPIN", dc, part, s + 1, R);
        break;
    }
    }
}

void TXPUpDown::DrawFlatArrow(const TRect& R, TColor Color, bool IsFirst)
{
    HDC dc = Canvas()->Handle();
    HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(ColorToRGB(Color)));
    HGDIOBJ old = SelectObject(dc, pen);
    auto line = [&](int x1, int y1, int x2, int y2) {
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
    };
    // d is -1 for the first button, so the columns or rows step left or up from the base line, and
    // +1 steps right or down.
    const int d = IsFirst ? -1 : 1;
    if (FKind == udkHorizontal) {
        const int x = (R.left + R.right - 4) / 2 + (IsFirst ? 3 : 0);
        const int y = (R.top + R.bottom - 7) / 2;
        line(x, y, x, y + 3);
        line(x, y + 4, x, y + 7);
        // LineTo excludes its end point, so each next line is two pixels shorter: for i = 1, 2, 3
        // the spans are 5, 3 and 0 pixels.
        for (int i = 1; i <= 3; ++i)
            line(x + d * i, y + i, x + d * i, y + 7 - i);
    } else {
        const int x = (R.left + R.right - 7) / 2;
        const int y = (R.top + R.bottom - 4) / 2 + (IsFirst ? 3 : 0);
        line(x, y, x + 3, y);
        line(x + 4, y, x + 7, y);
        for (int i = 1; i <= 3; ++i)
            line(x + i, y + d * i, x + 7 - i, y + d * i);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// ---- Start-up ------------------------------------------------------------------------------

void RegisterXPExtCtrlsClasses()
{
    // Registration is skipped when this class is already registered under the name.
    if (GetPersistentClass("TXPUpDown") != &TXPUpDown::StaticClass())
        RegisterPersistentClass(TXPUpDown::StaticClass());
}

void XPExtCtrlsInitialization() {}

void XPExtCtrlsFinalization()
{
    // Frees the shared images made by the first up-down's Init.
    FreeImages();
}
