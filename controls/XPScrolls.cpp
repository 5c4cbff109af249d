/*
 * Implements a self-drawn scroll bar control and the bitmaps that every instance shares. All
 * geometry comes from the client size, FButtonSize and the range fields: GetThumbRect sizes and
 * places the thumb, and the track and gripper rects are cut from it, so PartAt, the mouse handlers
 * and Paint all read the same layout. A press records a scroll code and the pressed part's rect
 * getter; UpdateHotPart and the repeat timer then step through ScrollStep, which passes each new
 * position through Scroll before SetPosition clamps and stores it. Skins load on the first Init
 * and are freed when XPScrollsFinalization balances the last XPScrollsInitialization.
 */
#include "XPScrolls.h"

#include "AlphaImage.h"
#include "Themes.h"
#include "XPGraphics.h"
#include "XPUtils.h"

#include <vsstyle.h>

#include <algorithm>

namespace {

// The skins every scroll bar of this library shares: plain bitmaps of the library's own
// resources, four frames each (normal, hot, pressed, disabled) stacked from the top, and the
// classic track pattern, recoloured with the system colours.
struct TScrollSkins {
    HBITMAP ArrowGlyphs = nullptr;    // 9 x 144: up 0-3, down 4-7, left 8-11, right 12-15
    HBITMAP Arrows = nullptr;         // 17 x 68
    HBITMAP ShaftHorizontal = nullptr; // 17 x 68
    HBITMAP ShaftVertical = nullptr;
    HBITMAP GripperHorizontal = nullptr; // 8 x 32
    HBITMAP GripperVertical = nullptr;
    HBITMAP ThumbHorizontal = nullptr; // 22 x 60: frames 22 x 15
    HBITMAP ThumbVertical = nullptr;   // 15 x 88: frames 15 x 22
    TAlphaImage* Pattern = nullptr;    // 8 x 8
    bool Loaded = false;
};
// Process-wide: every bar reads these handles at paint time, so they stay alive until
// FreeScrollSkins.
TScrollSkins g_skins;

HBITMAP LoadSkinBitmap(const char* Name)
{
    // LR_CREATEDIBSECTION keeps the resource's own pixel format instead of mapping it to the
    // screen's.
    HBITMAP b = static_cast<HBITMAP>(LoadImageA(ModuleInstance(), Name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // A missing resource raises an exception, so the first bar's Init fails instead of painting
    // from null handles.
    if (!b)
        throw EResNotFound("Resource " + std::string(Name) + " not found");
    return b;
}

void LoadScrollSkins()
{
    // The flag makes later Init calls cheap; only a load that ran to the end sets it, so a load
    // that threw is tried again by the next bar.
    if (g_skins.Loaded)
        return;
    g_skins.ArrowGlyphs = LoadSkinBitmap("SCROLLARROWGLYPHS");
    g_skins.Arrows = LoadSkinBitmap("SCROLLARROWS");
    g_skins.ShaftHorizontal = LoadSkinBitmap("SCROLLSHAFTHORIZONTAL");
    g_skins.ShaftVertical = LoadSkinBitmap("SCROLLSHAFTVERTICAL");
    g_skins.GripperHorizontal = LoadSkinBitmap("SCROLLTHUMBGRIPPERHORIZONTAL");
    g_skins.GripperVertical = LoadSkinBitmap("SCROLLTHUMBGRIPPERVERTICAL");
    g_skins.ThumbHorizontal = LoadSkinBitmap("SCROLLTHUMBHORIZONTAL");
    g_skins.ThumbVertical = LoadSkinBitmap("SCROLLTHUMBVERTICAL");
    // Unlike the skin bitmaps, the track pattern goes through the recolouring loader.
    LoadRecolouredImage(g_skins.Pattern, "STDSCROLLPATTERN");
    g_skins.Loaded = true;
}

void FreeScrollSkins()
{
    for (HBITMAP* b : {&g_skins.ArrowGlyphs, &g_skins.Arrows, &g_skins.ShaftHorizontal, &g_skins.ShaftVertical,
                       &g_skins.GripperHorizontal, &g_skins.GripperVertical, &g_skins.ThumbHorizontal,
                       &g_skins.ThumbVertical}) {
        // Null handles are skipped, so freeing also works after a partial load or no load at all.
        if (*b)
            DeleteObject(*b);
        *b = nullptr;
    }
    if (g_skins.Pattern)
        ReleaseRecolouredImage(g_skins.Pattern);
    // Clearing the flag lets a later LoadScrollSkins load everything again.
    g_skins.Loaded = false;
}

// Copies a Width x Height cell at (XSrc, YSrc) of a keyed bitmap to (X, Y), leaving out the
// pixels of the bitmap's top-left colour.
void KeyedCopy(HDC DC, int X, int Y, int Width, int Height, HBITMAP Bitmap, int XSrc, int YSrc)
{
    if (!Bitmap)
        return;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, Bitmap);
    // The key comes from the bitmap's top-left pixel, not from the cell being copied, so all cells
    // of a strip share one transparent colour.
    TColor key = static_cast<TColor>(GetPixel(mem, 0, 0));
    TransparentBlit(DC, X, Y, Width, Height, mem, XSrc, YSrc, key);
    SelectObject(mem, old);
    DeleteDC(mem);
}

// Indexed by frame (0 normal, 1 hot, 2 pressed, 3 disabled) to give the DrawFrameControl state
// flag; callers mask the frame with 3 to stay inside the table.
constexpr UINT ClassicStateFlags[4] = {0, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE};

// Count of XPScrollsInitialization calls not yet matched by XPScrollsFinalization.
int g_started = 0;

} // namespace

// ---- Theme parts ----------------------------------------------------------------------------

bool XPScrollThemePart(int StateNumber, TXPThemePart& Result)
{
    // One row per group of four state numbers: where the group starts, the theme's part, and the
    // theme state of its normal member (hot, pressed and disabled follow it).
    static const struct {
        int First;
        int Part;
        int NormalState;
    } groups[] = {
        {XPScrollState::FirstArrowVert, SBP_ARROWBTN, ABS_UPNORMAL},
        {XPScrollState::SecondArrowVert, SBP_ARROWBTN, ABS_DOWNNORMAL},
        {XPScrollState::FirstArrowHorz, SBP_ARROWBTN, ABS_LEFTNORMAL},
        {XPScrollState::SecondArrowHorz, SBP_ARROWBTN, ABS_RIGHTNORMAL},
        {XPScrollState::ThumbHorz, SBP_THUMBBTNHORZ, SCRBS_NORMAL},
        {XPScrollState::ThumbVert, SBP_THUMBBTNVERT, SCRBS_NORMAL},
        {XPScrollState::SecondTrackHorz, SBP_LOWERTRACKHORZ, SCRBS_NORMAL},
        {XPScrollState::FirstTrackHorz, SBP_UPPERTRACKHORZ, SCRBS_NORMAL},
        {XPScrollState::SecondTrackVert, SBP_LOWERTRACKVERT, SCRBS_NORMAL},
        {XPScrollState::FirstTrackVert, SBP_UPPERTRACKVERT, SCRBS_NORMAL},
        {XPScrollState::GripperHorz, SBP_GRIPPERHORZ, SCRBS_NORMAL},
        {XPScrollState::GripperVert, SBP_GRIPPERVERT, SCRBS_NORMAL},
    };
    // Each group spans four numbers from First. Example: state 24 falls in ThumbVert (22..25), so
    // the result is SBP_THUMBBTNVERT with SCRBS_NORMAL + 2, the pressed state.
    for (const auto& g : groups)
        if (StateNumber >= g.First && StateNumber < g.First + 4) {
            Result = TXPThemePart{g.Part, g.NormalState + (StateNumber - g.First)};
            return true;
        }
    // Numbers outside every group give no part, and Paint then skips that piece.
    return false;
}

// ---- TCustomXPScrollBar -------------------------------------------------------------------

PW_BEGIN_CLASS(TCustomXPScrollBar, TXPCustomControl)
PW_END_CLASS()

void TCustomXPScrollBar::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    LoadScrollSkins();
    FVertical = false;
    FMin = 0;
    FMax = 100;
    FPosition = 0;
    FPageSize = 0;
    // With Max 100 and page 0, MaxPosition starts at 100.
    UpdateMaxPosition();
    FSmallChange = 1;
    FLargeChange = 1;
    FEmbedded = false;
    FHotPart = spNone;
    FPressedPart = spNone;
    GetXPLookMode(); // the colour table (and the bar size with it) follows the look
    // Until a handle exists the button length is the bar thickness; CreateHandle replaces it
    // through UpdateButtonSize from the real client size.
    FButtonSize = XPScrollBarSize;
    FRepeatTimer = TTimer::Create(this);
    // The timer runs only while a button or track is held with the pointer on it.
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->OnTimer = TNotifyEvent(this, &TCustomXPScrollBar::RepeatTimerTick);
    SetDoubleBuffered(true);
    SetParentColor(false);
    SetTabStop(true);
    // A new bar is horizontal: 121 wide and one bar size tall.
    SetBounds(Left(), Top(), 121, XPScrollBarSize);
    SetControlStyle((ControlStyle() - TControlStyle{csSetCaption}) + TControlStyle{csOpaque, csDisplayDragImage});
}

void TCustomXPScrollBar::Destroy()
{
    FreeAndNil(FRepeatTimer);
    inherited::Destroy();
}

void TCustomXPScrollBar::Dispatch(TMessage& Message)
{
    // Capture changes are taken out before the inherited dispatch so that WMCaptureChanged can end
    // a lost press; it then passes the message on itself.
    if (Message.Msg == WM_CAPTURECHANGED) {
        WMCaptureChanged(Message);
        return;
    }
    inherited::Dispatch(Message);
}

// -- Range and position

void TCustomXPScrollBar::UpdateMaxPosition()
{
    // A page of P positions shows P - 1 more after the first; page 0 behaves as page 1.
    FMaxPosition = FMax - std::max(FPageSize - 1, 0);
}

void TCustomXPScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    // A call that changes nothing returns before Change, so OnChange fires only when position, min
    // or max differ.
    if (APosition == FPosition && AMin == FMin && AMax == FMax)
        return;
    // An inverted range is ignored, leaving every field as it was.
    if (AMax < AMin)
        return;
    FMin = AMin;
    FMax = AMax;
    UpdateMaxPosition();
    // Clamps into Min..MaxPosition. Example: Min 0, Max 100, page 10 gives MaxPosition 91, so a
    // requested 95 is stored as 91.
    FPosition = std::min(std::max(APosition, FMin), FMaxPosition);
    Change();
    Invalidate();
}

void TCustomXPScrollBar::SetPageSize(int Value)
{
    // Example: Min 0 and Max 99 allow a page of at most 100, so 150 becomes 100 and -5 becomes 0.
    Value = std::min(std::max(Value, 0), FMax - FMin + 1);
    if (Value == FPageSize)
        return;
    FPageSize = Value;
    UpdateMaxPosition();
    Invalidate();
}

void TCustomXPScrollBar::Change()
{
    Changed();
    OnChange(this);
}

void TCustomXPScrollBar::Scroll(TXPScrollCode ScrollCode, int& ScrollPos)
{
    // ScrollPos is passed by reference: a handler may replace the position that ScrollStep then
    // stores.
    OnScroll(this, ScrollCode, ScrollPos);
}

// -- Shape

void TCustomXPScrollBar::SetVertical(bool Value)
{
    if (Value == FVertical)
        return;
    FVertical = Value;
    // During loading the refresh waits; otherwise SetBounds with unchanged bounds re-derives the
    // button size for the new orientation.
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Width(), Height());
}

void TCustomXPScrollBar::SetEmbedded(bool Value)
{
    if (Value == FEmbedded)
        return;
    FEmbedded = Value;
    // The classic edge is a window style chosen in CreateParams, so the window is recreated to
    // gain or lose it.
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomXPScrollBar::UpdateButtonSize()
{
    const int w = ClientWidth(), h = ClientHeight();
    // Buttons take the bar's thickness unless two of them would not fit along its length; then
    // each gets half. Example: vertical, 17 wide and 30 high: 30 < 34, so each button is 15; at
    // 100 high each is 17.
    if (FVertical)
        FButtonSize = h < 2 * w ? h / 2 : w;
    else
        FButtonSize = w < 2 * h ? w / 2 : h;
    Invalidate();
}

void TCustomXPScrollBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Before the handle exists the button size is left alone; CreateHandle computes it once the
    // window is there.
    if (HandleAllocated())
        UpdateButtonSize();
}

void TCustomXPScrollBar::RequestAlign()
{
    // Docking to the top or bottom makes the bar horizontal, to the left or right vertical; other
    // alignments keep the orientation. FVertical is set directly, without SetBounds.
    switch (Align()) {
    case alTop:
    case alBottom:
        FVertical = false;
        break;
    case alLeft:
    case alRight:
        FVertical = true;
        break;
    default:
        break;
    }
    inherited::RequestAlign();
}

void TCustomXPScrollBar::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // Only a standalone bar in the classic look gets a static edge.
    if (GetXPLookMode() == xlmClassic && !FEmbedded)
        Params.ExStyle |= WS_EX_STATICEDGE;
}

void TCustomXPScrollBar::CreateHandle()
{
    inherited::CreateHandle();
    UpdateButtonSize();
}

// -- Parts

TRect TCustomXPScrollBar::GetFirstButtonRect()
{
    const int w = ClientWidth(), h = ClientHeight(), b = FButtonSize;
    return FVertical ? Rect(0, 0, w, b) : Rect(0, 0, b, h);
}

TRect TCustomXPScrollBar::GetSecondButtonRect()
{
    const int w = ClientWidth(), h = ClientHeight(), b = FButtonSize;
    return FVertical ? Rect(0, h - b, w, h) : Rect(w - b, 0, w, h);
}

TRect TCustomXPScrollBar::GetThumbRect()
{
    const int w = ClientWidth(), h = ClientHeight(), b = FButtonSize;
    const int length = FVertical ? h : w, thickness = FVertical ? w : h;
    // The thumb's length is the page's share of the space between the buttons, with the bar's
    // thickness as a floor. Example: horizontal 121 x 17, buttons 17, Min 0, Max 99, page 10:
    // MulDiv(10, 87, 100) = 9, raised to 17.
    int size = MulDiv(FPageSize, length - 2 * b, FMax - FMin + 1);
    if (size < thickness)
        size = thickness;
    // Stored for WMMouseMove, which needs the thumb length to turn a pointer offset into a
    // position.
    FThumbSize = size;
    int offset = b;
    // When MaxPosition equals Min there is no room to move, and the thumb stays against the first
    // button instead of dividing by zero. Continuing the example: MaxPosition 90, position 45: 17
    // + MulDiv(45, 70, 90) = 52.
    if (FMin != FMaxPosition)
        offset = b + MulDiv(FPosition - FMin, length - 2 * b - size, FMaxPosition - FMin);
    return FVertical ? Rect(0, offset, w, offset + size) : Rect(offset, 0, offset + size, h);
}

TRect TCustomXPScrollBar::GetFirstTrackRect()
{
    TRect t = GetThumbRect();
    const int b = FButtonSize;
    // The first track runs from the end of the first button to the thumb's leading edge, across
    // the thumb's thickness.
    return FVertical ? Rect(t.left, b, t.right, t.top) : Rect(b, t.top, t.left, t.bottom);
}

TRect TCustomXPScrollBar::GetSecondTrackRect()
{
    TRect t = GetThumbRect();
    const int b = FButtonSize;
    // The second track runs from the thumb's trailing edge to the start of the second button.
    return FVertical ? Rect(t.left, t.bottom, t.right, ClientHeight() - b)
                     : Rect(t.right, t.top, ClientWidth() - b, t.bottom);
}

TRect TCustomXPScrollBar::GetGripperRect()
{
    TRect t = GetThumbRect();
    if (FVertical) {
        // q is half the thumb's cross-axis centre, so with the thumb spanning 0..17 across, q is 4
        // and the gripper spans 4..13 across and 20 pixels along, centred on the thumb.
        const int q = ((t.left + t.right) / 2) / 2, c = (t.top + t.bottom) / 2;
        return Rect(q, c - 10, t.right - q, c + 10);
    }
    const int q = ((t.top + t.bottom) / 2) / 2, c = (t.left + t.right) / 2;
    return Rect(c - 10, t.top + q, c + 10, t.bottom - q);
}

TXPScrollPart TCustomXPScrollBar::PartAt(TPoint P)
{
    const struct {
        TPartRectFunc Rect;
        TXPScrollPart Part;
    } order[] = {
        {&TCustomXPScrollBar::GetFirstButtonRect, spFirstButton},
        {&TCustomXPScrollBar::GetSecondButtonRect, spSecondButton},
        {&TCustomXPScrollBar::GetFirstTrackRect, spFirstTrack},
        {&TCustomXPScrollBar::GetSecondTrackRect, spSecondTrack},
        {&TCustomXPScrollBar::GetThumbRect, spThumb},
    };
    // The first rect containing the point wins and the thumb is tested last; PtInRect leaves out
    // right and bottom edges, so a point on the thumb's leading edge belongs to the thumb, not the
    // first track.
    for (const auto& o : order) {
        TRect r = (this->*o.Rect)();
        if (PtInRect(&r, P))
            return o.Part;
    }
    // Also reached for the (-1, -1) that CursorPoint returns when it cannot read the cursor.
    return spNone;
}

TPoint TCustomXPScrollBar::CursorPoint()
{
    POINT p{-1, -1};
    // Without a window there are no client coordinates; (-1, -1) lies outside every part rect,
    // since all start at 0.
    if (!HandleAllocated() || !GetCursorPos(&p))
        return Point(-1, -1);
    ::ScreenToClient(FHandle, &p);
    return Point(p.x, p.y);
}

void TCustomXPScrollBar::UpdateHotPart(TPoint P)
{
    // Kept so that the repeat timer can test the held part against the last known pointer position
    // without a new mouse message.
    FLastPoint = P;
    FHotPart = PartAt(P);
    // Redraws on every call, since the hot and pressed looks depend on the point.
    Invalidate();
    // A thumb drag never starts the repeat; WMMouseMove moves the thumb instead.
    if (FPressedPart == spThumb)
        return;
    bool inside = false;
    if (FPressedPart != spNone && FPressedRect) {
        TRect r = (this->*FPressedRect)();
        inside = PtInRect(&r, P) != 0;
    }
    // The repeat stops as soon as the pointer leaves the held part and starts again when it comes
    // back.
    FRepeatTimer->SetEnabled(inside);
    if (inside) {
        // Each call with the pointer inside the held part takes one step at once; ScrollStep sets
        // 30 ms and the next line replaces it with 200 ms, so the first repeat waits longer, and
        // each later tick goes back through ScrollStep to 30 ms.
        RepeatTimerTick(this);
        FRepeatTimer->SetInterval(200);
    }
}

void TCustomXPScrollBar::RepeatTimerTick(TObject* Sender)
{
    ScrollStep(FRepeatCode);
    // A held track moves with the thumb: once the thumb has come under a pointer that stays
    // still, the pointer is no longer in the held part and the paging stops there, instead of
    // running on to the end of the range for want of a mouse move.
    if (Sender == FRepeatTimer && FPressedRect && FRepeatTimer->Enabled()) {
        TRect r = (this->*FPressedRect)();
        if (!PtInRect(&r, FLastPoint))
            FRepeatTimer->SetEnabled(false);
    }
}

void TCustomXPScrollBar::ScrollStep(TXPScrollCode Code)
{
    // Resets the repeat pace on every step, so the ticks after the first come quickly.
    FRepeatTimer->SetInterval(30);
    int pos = FPosition;
    switch (Code) {
    case scLineUp: pos = FPosition - FSmallChange; break;
    case scLineDown: pos = FPosition + FSmallChange; break;
    case scPageUp: pos = FPosition - FLargeChange; break;
    case scPageDown: pos = FPosition + FLargeChange; break;
    case scTop: pos = FMin; break;
    case scBottom: pos = FMaxPosition; break;
    // The end and thumb codes keep the current position, but they still go through Scroll, so a
    // handler sees them.
    default: break;
    }
    // Example: position 3, small change 5, line up: 3 - 5 = -2, clamped to Min 0.
    pos = std::min(std::max(pos, FMin), FMaxPosition);
    Scroll(Code, pos);
    SetPosition(pos);
}

// -- Mouse

void TCustomXPScrollBar::WMLButtonDown(TMessage& Message)
{
    inherited::WMLButtonDown(Message);
    auto* owner = dynamic_cast<TWinControl*>(Owner());
    // An embedded bar hands the focus to its owner when the owner is a windowed control, so the
    // host keeps keyboard focus while its bar is clicked.
    TWinControl* focus = FEmbedded && owner ? owner : this;
    if (focus->CanFocus())
        focus->SetFocus();
    // Capturing the mouse keeps moves and the button-up coming here when the pointer leaves the
    // bar during a press.
    if (!MouseCapture())
        SetMouseCapture(true);

    const TPoint p = Point(Message.XPos(), Message.YPos());
    const struct {
        TPartRectFunc Rect;
        TXPScrollPart Part;
        TXPScrollCode Code;
    } order[] = {
        {&TCustomXPScrollBar::GetFirstButtonRect, spFirstButton, scLineUp},
        {&TCustomXPScrollBar::GetSecondButtonRect, spSecondButton, scLineDown},
        {&TCustomXPScrollBar::GetFirstTrackRect, spFirstTrack, scPageUp},
        {&TCustomXPScrollBar::GetSecondTrackRect, spSecondTrack, scPageDown},
    };
    // Buttons are tested before tracks; a match stores the code to repeat, the part and its rect
    // getter, which UpdateHotPart and RepeatTimerTick use to tell whether the pointer is still on
    // the held part.
    for (const auto& o : order) {
        TRect r = (this->*o.Rect)();
        if (PtInRect(&r, p)) {
            FRepeatCode = o.Code;
            FPressedRect = o.Rect;
            FPressedPart = o.Part;
            UpdateHotPart(p);
            return;
        }
    }
    // Anything not matched is taken as a thumb press; with no rect getter, no repeat runs.
    FPressedRect = nullptr;
    FPressedPart = spThumb;
    TRect thumb = GetThumbRect();
    // The offset makes Along(p) - FDragOffset in WMMouseMove the thumb's new distance from the
    // first button. Example: thumb at 52, button 17, click at 60: offset 25; a move to 70 puts the
    // thumb 45 into the track.
    FDragOffset = FButtonSize + (Along(p) - (FVertical ? thumb.top : thumb.left));
    UpdateHotPart(p);
}

void TCustomXPScrollBar::WMMouseMove(TMessage& Message)
{
    inherited::WMMouseMove(Message);
    const TPoint p = Point(Message.XPos(), Message.YPos());
    UpdateHotPart(p);
    if (FPressedPart != spThumb)
        return;
    GetThumbRect(); // FThumbSize for the current range
    const int free = Length() - (2 * FButtonSize + FThumbSize);
    // A track no longer than the thumb keeps the position at the start instead of dividing by
    // nothing (or by a negative length on a bar too short for its thumb).
    int pos = FMin;
    if (free > 0)
        pos = FMin + MulDiv(Along(p) - FDragOffset, FMaxPosition - FMin, free);
    const int old = FPosition;
    SetPosition(pos);
    // Only a real change reports scTrack, so moves that leave the position unchanged raise no
    // event.
    if (FPosition != old)
        ScrollStep(scTrack);
}

void TCustomXPScrollBar::EndPress()
{
    const TXPScrollPart was = FPressedPart;
    // The final position of a drag is reported as scPosition before the press state is cleared.
    if (was == spThumb)
        ScrollStep(scPosition);
    FPressedPart = spNone;
    FPressedRect = nullptr;
    FRepeatTimer->SetEnabled(false);
}

void TCustomXPScrollBar::WMLButtonUp(TMessage& Message)
{
    // Giving up the capture makes Windows send WM_CAPTURECHANGED here; the flag tells
    // WMCaptureChanged that this is the normal release, so the press is not ended twice.
    FReleasing = true;
    try {
        SetMouseCapture(false);
    } catch (...) {
        // The flag is reset before rethrowing so that a later capture loss is still handled.
        FReleasing = false;
        throw;
    }
    FReleasing = false;
    EndPress();
    UpdateHotPart(Point(Message.XPos(), Message.YPos()));
    // scEndScroll follows every button-up, after any scPosition from EndPress.
    ScrollStep(scEndScroll);
    inherited::WMLButtonUp(Message);
}

void TCustomXPScrollBar::WMCaptureChanged(TMessage& Message)
{
    // The capture taken away in the middle of a press (another window took it, the application
    // lost the mouse): the press ends as a release would, or the repeat would run on to the end
    // of the range and a drag would never report its end.
    if (!FReleasing && FPressedPart != spNone)
        ReleaseWithoutButtonUp();
    DefaultHandler(Message);
}

void TCustomXPScrollBar::ReleaseWithoutButtonUp()
{
    EndPress();
    // No message carries coordinates here, so the hot part comes from the cursor position.
    UpdateHotPart(CursorPoint());
    ScrollStep(scEndScroll);
}

void TCustomXPScrollBar::WMCancelMode(TMessage& Message)
{
    // The cancel ends the press through a button-up of its own.
    FReleasing = true;
    try {
        inherited::WMCancelMode(Message);
    } catch (...) {
        FReleasing = false;
        throw;
    }
    FReleasing = false;
    // A press that survives the inherited cancel is ended here.
    if (FPressedPart != spNone)
        ReleaseWithoutButtonUp();
}

void TCustomXPScrollBar::WMLButtonDblClk(TMessage& Message)
{
    // The second click of a double click arrives as a double-click message, not a button-down;
    // replaying up and down makes it step or drag like any other click.
    Perform(WM_LBUTTONUP, Message.WParam, Message.LParam);
    Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
    inherited::WMLButtonDblClk(Message);
}

void TCustomXPScrollBar::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    // Every piece's state depends on Enabled, so the whole bar is redrawn.
    Invalidate();
}

void TCustomXPScrollBar::CMMouseEnter(TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    // Entering and leaving both recompute the hot part from the cursor, so the highlight follows
    // the pointer in and out.
    UpdateHotPart(CursorPoint());
}

void TCustomXPScrollBar::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    UpdateHotPart(CursorPoint());
}

// -- Keys

namespace {

bool ScrollKeyCode(WORD Key, TXPScrollCode& Code)
{
    // Left and up both step back, right and down forward, whatever the bar's orientation.
    switch (Key) {
    case VK_PRIOR: Code = scPageUp; return true;
    case VK_NEXT: Code = scPageDown; return true;
    case VK_END: Code = scBottom; return true;
    case VK_HOME: Code = scTop; return true;
    case VK_LEFT:
    case VK_UP: Code = scLineUp; return true;
    case VK_RIGHT:
    case VK_DOWN: Code = scLineDown; return true;
    default: return false;
    }
}

} // namespace

void TCustomXPScrollBar::WMKeyDown(TMessage& Message)
{
    TXPScrollCode code;
    // Scroll keys are consumed here and not passed to the inherited handler.
    if (ScrollKeyCode(Message.CharCode(), code))
        ScrollStep(code);
    else
        inherited::WMKeyDown(Message);
}

void TCustomXPScrollBar::WMKeyUp(TMessage& Message)
{
    const WORD key = Message.CharCode();
    inherited::WMKeyUp(Message);
    TXPScrollCode code;
    // Releasing a scroll key closes the sequence with scEndScroll, as a mouse release does.
    if (ScrollKeyCode(key, code))
        ScrollStep(scEndScroll);
}

void TCustomXPScrollBar::WMGetDlgCode(TMessage& Message)
{
    inherited::WMGetDlgCode(Message);
    // Adds the arrow keys to what the dialog manager hands the control, so they scroll instead of
    // moving the focus.
    Message.Result |= DLGC_WANTARROWS;
}

// -- Painting

int TCustomXPScrollBar::PartState(int GroupStart, TXPScrollPart Part)
{
    // Precedence is disabled, then pressed, then hot. Example: an enabled vertical bar with the
    // thumb hot gives 22 + 1 = 23.
    if (!Enabled())
        return GroupStart + 3;
    if (FPressedPart == Part)
        return GroupStart + 2;
    if (FHotPart == Part)
        return GroupStart + 1;
    return GroupStart;
}

void TCustomXPScrollBar::Paint()
{
    using namespace XPScrollState;
    const TXPLookMode look = GetXPLookMode();
    const TRect firstTrack = GetFirstTrackRect(), secondTrack = GetSecondTrackRect(), thumb = GetThumbRect();
    const TRect firstButton = GetFirstButtonRect(), secondButton = GetSecondButtonRect();
    const int firstTrackState = PartState(FVertical ? FirstTrackVert : FirstTrackHorz, spFirstTrack);
    const int secondTrackState = PartState(FVertical ? SecondTrackVert : SecondTrackHorz, spSecondTrack);
    const int thumbGroup = FVertical ? ThumbVert : ThumbHorz;
    int thumbState = PartState(thumbGroup, spThumb);
    // The gripper shares the thumb's hot and pressed state.
    const int gripperState = PartState(FVertical ? GripperVert : GripperHorz, spThumb);
    // The classic look has no pressed thumb: a held thumb looks hot.
    if (look == xlmClassic && thumbState == thumbGroup + 2)
        thumbState = thumbGroup + 1;
    const int firstArrowGroup = FVertical ? FirstArrowVert : FirstArrowHorz;
    const int secondArrowGroup = FVertical ? SecondArrowVert : SecondArrowHorz;
    const int firstArrowState = PartState(firstArrowGroup, spFirstButton);
    const int secondArrowState = PartState(secondArrowGroup, spSecondButton);

    // The themed path draws each piece from the theme by its state number; own drawing and the
    // other looks go to the Draw methods, which take the frame number 0..3 instead.
    if (look == xlmThemed && !UseOwnDrawing()) {
        HDC dc = Canvas()->Handle();
        const struct {
            TRect R;
            int State;
        } pieces[] = {
            {firstTrack, firstTrackState}, {secondTrack, secondTrackState}, {thumb, thumbState},
            {GetGripperRect(), gripperState}, {firstButton, firstArrowState}, {secondButton, secondArrowState},
        };
        for (const auto& piece : pieces) {
            TXPThemePart tp;
            if (XPScrollThemePart(piece.State, tp))
                ThemeServices()->DrawBackground(L"SCROLLBAR", dc, tp.Part, tp.State, piece.R);
        }
        return;
    }
    // Subtracting the group start leaves the frame index 0..3.
    DrawTrack(firstTrack, firstTrackState - (FVertical ? FirstTrackVert : FirstTrackHorz));
    DrawTrack(secondTrack, secondTrackState - (FVertical ? SecondTrackVert : SecondTrackHorz));
    DrawThumb(thumb, thumbState - thumbGroup);
    // GlyphBase picks the arrow's four glyphs in ArrowGlyphs: 0 up, 4 down, 8 left, 12 right.
    DrawArrow(firstButton, firstArrowState - firstArrowGroup, true, FVertical ? 0 : 8);
    DrawArrow(secondButton, secondArrowState - secondArrowGroup, false, FVertical ? 4 : 12);
}

void TCustomXPScrollBar::DrawTrack(const TRect& R, int State)
{
    HDC dc = Canvas()->Handle();
    if (GetXPLookMode() == xlmClassic) {
        // A pressed track in the classic look is filled black; otherwise the recoloured pattern is
        // tiled, and nothing is drawn when the pattern is missing.
        if (State == 2) {
            FillRect(dc, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            return;
        }
        if (!g_skins.Pattern || !g_skins.Pattern->Handle())
            return;
        HBRUSH brush = CreatePatternBrush(g_skins.Pattern->Handle());
        FillRect(dc, &R, brush);
        DeleteObject(brush);
        return;
    }
    const TRect corners = FVertical ? Rect(1, 0, 16, 17) : Rect(0, 1, 17, 16);
    // Frames are 17 pixels tall, so frame k is rows 17k..17k+17. Example: pressed (2) uses rows
    // 34..51.
    DrawSkinBitmap(R, corners, Rect(0, 17 * State, 17, 17 * State + 17), dc,
                   FVertical ? g_skins.ShaftVertical : g_skins.ShaftHorizontal, false);
}

void TCustomXPScrollBar::DrawThumb(const TRect& R, int State)
{
    HDC dc = Canvas()->Handle();
    if (GetXPLookMode() == xlmClassic) {
        if (!Enabled()) {
            // Painting the track over the thumb's rect hides the thumb; a disabled bar's State is
            // 3, not 2, so this takes the pattern fill.
            DrawTrack(R, State); // a disabled bar shows no thumb
            return;
        }
        TRect r = R;
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | ClassicStateFlags[State & 3]);
        return;
    }
    // Horizontal frames are 22 x 15 and vertical ones 15 x 22, four stacked in each bitmap.
    const int fw = FVertical ? 15 : 22, fh = FVertical ? 22 : 15;
    DrawSkinBitmap(R, Rect(5, 5, fw - 5, fh - 5), Rect(0, fh * State, fw, fh * State + fh), dc,
                   FVertical ? g_skins.ThumbVertical : g_skins.ThumbHorizontal, false);
    // The 8 x 8 gripper is centred on the thumb; frame k starts at row 8k.
    KeyedCopy(dc, (R.left + R.right - 8) / 2, (R.top + R.bottom - 8) / 2, 8, 8,
              FVertical ? g_skins.GripperVertical : g_skins.GripperHorizontal, 0, 8 * State);
}

void TCustomXPScrollBar::DrawArrow(const TRect& R, int State, bool First, int GlyphBase)
{
    HDC dc = Canvas()->Handle();
    if (GetXPLookMode() == xlmClassic) {
        UINT kind = FVertical ? (First ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) : (First ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
        TRect r = R;
        DrawFrameControl(dc, &r, DFC_SCROLL, kind | ClassicStateFlags[State & 3]);
        return;
    }
    DrawSkinBitmap(R, Rect(5, 5, 12, 12), Rect(0, 17 * State, 17, 17 * State + 17), dc, g_skins.Arrows, false);
    // Example: right arrow, hot: glyph 12 + 1 = 13, copied from rows 117..126 of the 9-pixel
    // strip.
    const int glyph = GlyphBase + State;
    KeyedCopy(dc, (R.left + R.right - 9) / 2, (R.top + R.bottom - 9) / 2, 9, 9, g_skins.ArrowGlyphs, 0, 9 * glyph);
}

// ---- Registration and the module's life ---------------------------------------------------

void RegisterXPScrollClasses()
{
    const TMetaClass& cls = TCustomXPScrollBar::StaticClass();
    // Registers only when the name does not already resolve to this class, so repeated calls add
    // nothing.
    if (GetPersistentClass(cls.ClassName()) != &cls)
        RegisterPersistentClass(cls);
}

void XPScrollsInitialization()
{
    // Each call has to be matched by XPScrollsFinalization before the skins are freed.
    ++g_started;
}

void XPScrollsFinalization()
{
    // A call with the counter already at zero does nothing; only the call that brings it to zero
    // frees the skins.
    if (g_started == 0 || --g_started > 0)
        return;
    FreeScrollSkins();
}
