/*
 * Provides owner-drawn push buttons, bitmap buttons and check/radio controls that paint in one of
 * three looks: classic frame controls, a skin bitmap strip, or the system theme. Shared skin
 * images and the per-kind caption and glyph tables live in file-level globals that are filled
 * lazily and emptied by the finalization routine. TWinXPCustomButtonControl turns mouse, key,
 * focus and capture messages into a pressed flag that drives repaints. TWinXPCustomButton adds
 * default/cancel keys, modal results and face painting, and TXPCustomBitBtn adds a glyph strip and
 * the predefined kinds. TXPCheckControl and TXPRadioButton lay a glyph beside the caption and
 * toggle instead of clicking.
 */
#include "WinXPButtons.h"

#include "Rt_Units.h"
#include "Rt_Util.h"
#include "SysText.h"
#include "Themes.h"
#include "XPGraphics.h"
#include "XPUtils.h"

#include <algorithm>
#include <array>

namespace {

// Skin images shared by every control; null until LoadButtonSkins runs, and set back to null by
// FreeButtonSkins.
TAlphaImage* g_pushButtonSkin = nullptr;
TAlphaImage* g_checkBoxSkin = nullptr;
TAlphaImage* g_radioButtonSkin = nullptr;

// Frees each skin and nulls its pointer, so the next LoadButtonSkins loads it again; used both
// after a failed load and at finalization.
void FreeButtonSkins()
{
    FreeAndNil(g_pushButtonSkin);
    FreeAndNil(g_checkBoxSkin);
    FreeAndNil(g_radioButtonSkin);
}

// One entry per TBitBtnKind from 0 through bkAll, so the three kind tables below are indexed
// directly by the kind value.
constexpr int KindCount = bkAll + 1;

// The push-button element of the button theme class.
constexpr int BP_PUSHBUTTON = 1;

// The class library's resource strings of the kinds.
const char* const KindCaptionTexts[KindCount] = {"",        "OK",     "Cancel", "&Help",   "&Yes",   "&No",
                                                 "&Close",  "Abort",  "&Retry", "&Ignore", "&All"};
// Modal result each kind gives its form when clicked; Help and Close carry mrNone.
const TModalResult KindModalResults[KindCount] = {mrNone, mrOk,   mrCancel, mrNone,   mrYes, mrNo,
                                                  mrNone, mrAbort, mrRetry, mrIgnore, mrAll};
// Bitmap resource names looked up by KindGlyph; the custom kind has no glyph, hence null.
const char* const KindGlyphNames[KindCount] = {nullptr,   "BBOK",    "BBCANCEL", "BBHELP",   "BBYES", "BBNO",
                                               "BBCLOSE", "BBABORT", "BBRETRY",  "BBIGNORE", "BBALL"};

// Caption cache filled by LoadKindCaptions; g_captionsLoaded tells KindCaption whether it is
// filled.
std::array<std::string, KindCount> g_kindCaptions;
bool g_captionsLoaded = false;
// One cached bitmap per kind, created on the first KindGlyph call for that kind and owned here
// until finalization.
std::array<TBitmap*, KindCount> g_kindGlyphs{};

// Kinds that SetKind turns into the form's default (Enter) button.
bool IsDefaultKind(TBitBtnKind Kind)
{
    return Kind == bkOK || Kind == bkYes;
}

// Kinds that SetKind turns into the cancel (Escape) button.
bool IsCancelKind(TBitBtnKind Kind)
{
    return Kind == bkCancel || Kind == bkNo;
}

// Copies the built-in texts into the cache; runs at initialization and again lazily if
// finalization emptied it.
void LoadKindCaptions()
{
    for (int i = 0; i < KindCount; ++i)
        g_kindCaptions[i] = KindCaptionTexts[i];
    g_captionsLoaded = true;
}

// A solid pen and a brush for one rectangle of the Office style.
void OfficeRectangle(TCanvas* Canvas, TRect& R, TColor Pen, TColor Brush)
{
    Canvas->Pen()->SetColor(Pen);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Brush()->SetColor(Brush);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Rectangle(R);
    // Shrinks R by one pixel on each side, so a second call draws the next ring inward and the
    // caller is left with the area inside the frame; Paint relies on this for the active button's
    // double frame.
    InflateRect(&R, -1, -1);
}

} // namespace

// ---- Shared skins --------------------------------------------------------------------------

void LoadButtonSkins()
{
    // Fast path once all three images exist.
    if (g_pushButtonSkin && g_checkBoxSkin && g_radioButtonSkin)
        return;
    // All three or none: a missing resource leaves nothing half loaded.
    try {
        if (!g_pushButtonSkin)
            g_pushButtonSkin = TAlphaImage::CreateNamed("XPPUSHBUTTON");
        if (!g_checkBoxSkin)
            g_checkBoxSkin = TAlphaImage::CreateNamed("XPCHECKBOX");
        if (!g_radioButtonSkin)
            g_radioButtonSkin = TAlphaImage::CreateNamed("XPRADIOBUTTON");
    } catch (...) {
        // On any failure the images already created are freed as well and the exception
        // propagates, so callers get all three skins or an exception.
        FreeButtonSkins();
        throw;
    }
}

// Each getter loads the skins first, so it can be called before any control has been constructed.
TAlphaImage* GetXPPushButtonImage()
{
    LoadButtonSkins();
    return g_pushButtonSkin;
}

TAlphaImage* GetXPCheckBoxImage()
{
    LoadButtonSkins();
    return g_checkBoxSkin;
}

TAlphaImage* GetXPRadioButtonImage()
{
    LoadButtonSkins();
    return g_radioButtonSkin;
}

// Skins are vertical strips of equal frames over the full image width; frame Index spans rows
// Index*FrameHeight to (Index+1)*FrameHeight. Example: index 2 with height 21 gives rows 42 to 63.
TRect SkinFrameRect(const TAlphaImage* Image, int Index, int FrameHeight)
{
    return Rect(0, Index * FrameHeight, Image->Width(), (Index + 1) * FrameHeight);
}

// ---- Kind tables ---------------------------------------------------------------------------

const std::string& KindCaption(TBitBtnKind Kind)
{
    // Loaded lazily here too, so captions are available even after finalization emptied the cache.
    if (!g_captionsLoaded)
        LoadKindCaptions();
    // at() throws std::out_of_range for a kind outside the table instead of reading past it.
    return g_kindCaptions.at(static_cast<size_t>(Kind));
}

TModalResult KindModalResult(TBitBtnKind Kind)
{
    // Indexed without a range check, so Kind must lie within 0..bkAll; the same holds for
    // KindGlyphName.
    return KindModalResults[Kind];
}

const char* KindGlyphName(TBitBtnKind Kind)
{
    return KindGlyphNames[Kind];
}

// Returns the cached bitmap for Kind, loading it from its named bitmap resource on first use; the
// bitmap stays owned by the cache, and SetKind assigns it into the button's own glyph rather than
// keeping the pointer.
TBitmap* KindGlyph(TBitBtnKind Kind)
{
    // The custom kind has no resource name to load.
    if (Kind == bkCustom)
        return nullptr;
    TBitmap*& glyph = g_kindGlyphs.at(static_cast<size_t>(Kind));
    if (!glyph) {
        const char* name = KindGlyphNames[Kind];
        // Looks for the loaded module that holds the named bitmap; when none does, loading falls
        // back to the program's own instance.
        HMODULE module = FindResourceModule(name, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
        TBitmap* bitmap = TBitmap::Create();
        try {
            // With no module holding it, the bitmap loading raises its resource error.
            bitmap->LoadFromResourceName(module ? module : HInstance(), name);
        } catch (...) {
            // The cache slot is written only after a successful load, so a failure frees the
            // bitmap, leaves the slot null and lets a later call retry.
            bitmap->Free();
            throw;
        }
        glyph = bitmap;
    }
    return glyph;
}

// ---- TWinXPCustomButtonControl -------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TWinXPCustomButtonControl, TXPCustomControl)
    PW_PROPERTY(SmoothDraw, SmoothDraw, SetSmoothDraw)
    PW_PROPERTY(WordWrap, WordWrap, SetWordWrap)
PW_END_CLASS()

void TWinXPCustomButtonControl::Init(TComponent* AOwner)
{
    // Skins are loaded before anything can paint, so a missing skin resource makes construction
    // fail instead of a later paint.
    LoadButtonSkins();
    inherited::Init(AOwner);
    SetDoubleBuffered(true);
    SetTabStop(true);
}

// This and the other setters return early on an unchanged value, so no repaint is queued for
// nothing.
void TWinXPCustomButtonControl::SetDrawPressed(bool Value)
{
    if (Value == FDrawPressed)
        return;
    FDrawPressed = Value;
    Invalidate();
}

void TWinXPCustomButtonControl::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    // BS_MULTILINE is a window style applied at window creation, so a live window is recreated;
    // before the handle exists CreateParams picks the flag up.
    if (HandleAllocated())
        RecreateWnd();
    Invalidate();
}

void TWinXPCustomButtonControl::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    if (FWordWrap)
        Params.Style |= BS_MULTILINE;
}

// Called on a keyboard release; TXPRadioButton overrides it so an already checked radio button
// does not click again.
void TWinXPCustomButtonControl::DoClick()
{
    Click();
}

void TWinXPCustomButtonControl::PressButton(int, int)
{
    // FPressing marks a mouse press in progress; TrackPress and the key handlers test it to tell
    // mouse presses from keyboard presses.
    FPressing = true;
    SetDrawPressed(true);
}

// While the mouse button is held, the face is drawn pressed only while the pointer is inside the
// client area, so dragging out raises it and dragging back presses it again.
void TWinXPCustomButtonControl::TrackPress(int X, int Y)
{
    if (!FPressing)
        return;
    TRect client = GetClientRect();
    POINT p{X, Y};
    SetDrawPressed(PtInRect(&client, p) != FALSE);
}

void TWinXPCustomButtonControl::ReleaseButton(int, int)
{
    FPressing = false;
    SetDrawPressed(false);
}

void TWinXPCustomButtonControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // In the designer the message goes straight to the inherited handling.
        if (!ComponentState().Contains(csDesigning) && !Focused()) {
            // A click that brings the focus: the focus change must not look like a key press.
            FKeyPressing = true;
            ::SetFocus(Handle());
            // Cleared as soon as SetFocus returns, so only messages sent during the focus change
            // see the flag.
            FKeyPressing = false;
            // If a focus handler refused or moved the focus, the button-down is swallowed and the
            // inherited handler never sees it.
            if (!Focused())
                return;
        }
        break;
    case CN_COMMAND:
        // A command notification arriving while the focus is being set is dropped, so gaining
        // focus by mouse never clicks.
        if (FKeyPressing)
            return;
        break;
    }
    inherited::WndProc(Message);
}

// Capture changes and command notifications go straight to this class's handlers; every other
// message goes to the inherited dispatch.
void TWinXPCustomButtonControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_CAPTURECHANGED:
        WMCaptureChanged(Message);
        return;
    case CN_COMMAND:
        CNCommand(Message);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// FKeyPressing is set while a keyboard press is showing or the focus is being set; the mouse then
// neither starts nor ends a press.
void TWinXPCustomButtonControl::WMLButtonDown(TMessage& Message)
{
    if (!FKeyPressing)
        PressButton(Message.XPos(), Message.YPos());
    inherited::WMLButtonDown(Message);
}

void TWinXPCustomButtonControl::WMLButtonDblClk(TMessage& Message)
{
    // The second click of a double click is a release and a new press.
    Perform(WM_LBUTTONUP, Message.WParam, Message.LParam);
    Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
    inherited::WMLButtonDblClk(Message);
}

// ReleaseButton only clears the pressed state; nothing in this handler clicks.
void TWinXPCustomButtonControl::WMLButtonUp(TMessage& Message)
{
    if (!FKeyPressing)
        ReleaseButton(Message.XPos(), Message.YPos());
    inherited::WMLButtonUp(Message);
}

void TWinXPCustomButtonControl::WMMouseMove(TMessage& Message)
{
    TrackPress(Message.XPos(), Message.YPos());
    inherited::WMMouseMove(Message);
}

void TWinXPCustomButtonControl::WMCaptureChanged(TMessage& Message)
{
    // The capture went elsewhere (a window that took it, a dialog) without our button-up: the
    // press ends without a click, so the button neither stays pressed nor ignores space.
    if (FPressing && reinterpret_cast<HWND>(Message.LParam) != FHandle) {
        FPressing = false;
        SetDrawPressed(false);
        // Removing csClicked and csLButtonDown stops the inherited mouse handling from treating a
        // later button-up as the end of this press.
        SetControlState(ControlState() - TControlState{csClicked, csLButtonDown});
    }
    // Passed to the default handler because Dispatch routed the message here instead of to the
    // inherited dispatch.
    DefaultHandler(Message);
}

void TWinXPCustomButtonControl::WMKeyDown(TMessage& Message)
{
    // Without a mouse press, Space draws the button pressed and any other key raises it again.
    // Example: Space then Enter leaves it raised, so the following key-up does not click.
    if (!FPressing)
        SetDrawPressed(Message.CharCode() == VK_SPACE);
    // Records whether a keyboard press is showing, which keeps the mouse handlers from starting or
    // ending a press meanwhile.
    FKeyPressing = FDrawPressed;
    inherited::WMKeyDown(Message);
}

void TWinXPCustomButtonControl::WMKeyUp(TMessage& Message)
{
    // Decided before the pressed flag is cleared: a key release clicks only if a keyboard press
    // was showing and no mouse press is active.
    const bool clickDue = !FPressing && FDrawPressed;
    if (!FPressing)
        SetDrawPressed(false);
    FKeyPressing = false;
    inherited::WMKeyUp(Message);
    // The click runs after the inherited key-up handling has finished.
    if (clickDue)
        DoClick();
}

void TWinXPCustomButtonControl::WMSetFocus(TMessage& Message)
{
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TWinXPCustomButtonControl::WMKillFocus(TMessage& Message)
{
    // Losing focus mid-press cancels a keyboard press, so the key-up that follows elsewhere does
    // not click.
    SetDrawPressed(false);
    inherited::WMKillFocus(Message);
    Invalidate();
}

void TWinXPCustomButtonControl::CMEnabledChanged(TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    Invalidate();
}

void TWinXPCustomButtonControl::CMMouseEnter(TMessage& Message)
{
    // FMouseInControl is the hot flag Paint and DrawFace use.
    FMouseInControl = true;
    inherited::CMMouseEnter(Message);
    Invalidate();
}

void TWinXPCustomButtonControl::CMMouseLeave(TMessage& Message)
{
    FMouseInControl = false;
    inherited::CMMouseLeave(Message);
    Invalidate();
}

void TWinXPCustomButtonControl::CMTextChanged(TMessage& Message)
{
    inherited::CMTextChanged(Message);
    Invalidate();
}

void TWinXPCustomButtonControl::CNCommand(TMessage& Message)
{
    // Only notification code 0 clicks; other notifications are ignored and not passed on.
    if (HIWORD(Message.WParam) == 0)
        Click();
}

// ---- TWinXPCustomButton --------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TWinXPCustomButton, TWinXPCustomButtonControl)
PW_END_CLASS()

void TWinXPCustomButton::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetBounds(Left(), Top(), 75, 25);
}

void TWinXPCustomButton::CreateWnd()
{
    inherited::CreateWnd();
    // FActive marks the button drawn as the one Enter activates; it starts equal to Default when
    // the window is created and then follows the focus in CMFocusChanged.
    FActive = FDefault;
}

void TWinXPCustomButton::Dispatch(TMessage& Message)
{
    inherited::Dispatch(Message);
}

bool TWinXPCustomButton::CanBeClickedByKey()
{
    // Walks up to the top of the parent chain; one hidden or disabled control on the way blocks
    // the keyboard click.
    for (TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinXPCustomButton::Click()
{
    // A disabled button skips the modal result but still runs the inherited Click.
    if (Enabled())
        if (TCustomForm* form = GetParentForm(this))
            form->SetModalResult(FModalResult);
    inherited::Click();
}

void TWinXPCustomButton::SetDefault(bool Value)
{
    if (Value == FDefault)
        return;
    FDefault = Value;
    // Resends the focus change with the form's active control, so each button on the form
    // recomputes FActive and repaints with the new default.
    if (HandleAllocated())
        if (TCustomForm* form = GetParentForm(this))
            form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TWinXPCustomButton::SetStyle(TXPButtonStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Invalidate();
}

void TWinXPCustomButton::SetFrameColor(TColor Value)
{
    if (Value == FFrameColor)
        return;
    FFrameColor = Value;
    Invalidate();
}

void TWinXPCustomButton::SetHotColor(TColor Value)
{
    if (Value == FHotColor)
        return;
    FHotColor = Value;
    Invalidate();
}

void TWinXPCustomButton::SetHotFrameColor(TColor Value)
{
    if (Value == FHotFrameColor)
        return;
    FHotFrameColor = Value;
    Invalidate();
}

void TWinXPCustomButton::SetPressedColor(TColor Value)
{
    if (Value == FPressedColor)
        return;
    FPressedColor = Value;
    Invalidate();
}

void TWinXPCustomButton::CMDialogKey(TMessage& Message)
{
    const WORD key = Message.CharCode();
    // A hidden or disabled button (or one inside a hidden or disabled parent) is out of reach.
    if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) && CanBeClickedByKey()) {
        Click();
        // Marks the key handled so the search for another handler stops.
        Message.Result = 1;
        return;
    }
    inherited::CMDialogKey(Message);
}

void TWinXPCustomButton::CMDialogChar(TMessage& Message)
{
    const WORD key = Message.CharCode();
    // Matches the caption's accelerator or Enter/Escape; the button is focused first and clicks
    // only if the focus actually arrived, so a focus handler can veto the click.
    if (Enabled() &&
        (IsAccel(key, Caption()) || (key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) &&
        CanFocus()) {
        SetFocus();
        if (Focused())
            Click();
        Message.Result = 1;
        return;
    }
    inherited::CMDialogChar(Message);
}

void TWinXPCustomButton::CMFocusChanged(TMessage& Message)
{
    // When focus moves to one of these buttons, only that button is active; when it moves to any
    // other control, each button falls back to its Default setting. Example: default button A,
    // focus to button B makes B active and A not; focus to an edit makes A active again.
    auto* focused = reinterpret_cast<TWinControl*>(Message.LParam);
    if (dynamic_cast<TWinXPCustomButton*>(focused))
        FActive = focused == this;
    else
        FActive = FDefault;
    Invalidate();
    inherited::CMFocusChanged(Message);
}

// Priority is disabled, pressed, hot, active default, then normal; a pressed button under the
// mouse reports pressed. DrawFace offsets the result to pick skin frames and theme states.
int TWinXPCustomButton::GetThemeState(bool Enabled, bool Pressed, bool Hot)
{
    if (!Enabled)
        return ButtonStateDisabled;
    if (Pressed)
        return ButtonStatePressed;
    if (Hot)
        return ButtonStateHot;
    if (FActive)
        return ButtonStateDefault;
    return ButtonStateNormal;
}

TRect TWinXPCustomButton::GetFocusRect()
{
    TRect r = GetClientRect();
    // The focus rectangle sits 3 pixels inside the edge in the Windows style and 1 pixel in the
    // Office style.
    const int inset = FStyle == xpbsWindows ? 3 : 1;
    InflateRect(&r, -inset, -inset);
    return r;
}

void TWinXPCustomButton::Paint()
{
    TCanvas* canvas = Canvas();
    const TColor textColor = Enabled() ? Font()->Color() : XPDisabledTextColor;
    TRect r = GetClientRect();
    // Office colours follow the same priority as GetThemeState: disabled, pressed, hot, then
    // normal.
    if (FStyle == xpbsOffice) {
        TColor pen, brush;
        if (!Enabled()) {
            pen = XPFrameColor;
            brush = XPDisabledColor;
        } else if (FDrawPressed) {
            pen = FHotFrameColor;
            brush = FPressedColor;
        } else if (FMouseInControl) {
            pen = FHotFrameColor;
            brush = FHotColor;
        } else {
            pen = FFrameColor;
            brush = Color();
        }
        OfficeRectangle(canvas, r, pen, brush);
        // The active button gets a second ring inside the first, because OfficeRectangle already
        // shrank r.
        if (FActive)
            OfficeRectangle(canvas, r, pen, brush);
        DrawContent(r, textColor);
    } else {
        // Other styles draw the whole face with content in one call, unclipped.
        DrawFace(textColor, r, nullptr, Enabled(), FDrawPressed, FMouseInControl, true);
    }
    if (Focused()) {
        // Text and background colours are fixed on both the canvas and the device context, so the
        // focus rectangle does not depend on colours left by the face drawing.
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->Font()->SetColor(clWindowFrame);
        SetTextColor(canvas->Handle(), static_cast<COLORREF>(ColorToRGB(clWindowFrame)));
        SetBkColor(canvas->Handle(), static_cast<COLORREF>(ColorToRGB(clBtnFace)));
        canvas->DrawFocusRect(GetFocusRect());
    }
}

// R is taken by value and narrowed as the frame is drawn, so DrawContent receives the inside area;
// an optional ClipRect clips the DC and is restored on both normal and exceptional exit.
void TWinXPCustomButton::DrawFace(TColor TextColor, TRect R, const TRect* ClipRect, bool Enabled, bool Pressed,
                                  bool Hot, bool DrawContentToo)
{
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    HRGN savedClip = nullptr;
    if (ClipRect)
        SaveAndClipRect(dc, *ClipRect, savedClip, false);
    try {
        switch (GetXPLookMode()) {
        case xlmClassic: {
            // In the classic look the active button gets a one-pixel window-frame border outside
            // the face.
            if (FActive) {
                canvas->Brush()->SetStyle(bsSolid);
                canvas->Brush()->SetColor(clWindowFrame);
                canvas->FrameRect(R);
                InflateRect(&R, -1, -1);
            }
            // DFCS_ADJUSTRECT makes DrawFrameControl shrink face to the area inside the edges,
            // which is copied back into R for the content.
            UINT state = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
            if (Pressed)
                state |= DFCS_PUSHED;
            if (!Enabled)
                state |= DFCS_INACTIVE;
            RECT face = R;
            DrawFrameControl(dc, &face, DFC_BUTTON, state);
            R = face;
            break;
        }
        case xlmXPColors: {
            // The parent background is painted first so that transparent parts of the skin show
            // it.
            DrawParentBackground(this, dc, &R);
            TAlphaImage* skin = GetXPPushButtonImage();
            // Skin frames follow the state values, starting from the state whose value is 2.
            const int frame = GetThemeState(Enabled, Pressed, Hot) - 2;
            DrawSkinBitmap(R, Rect(8, 8, 11, 14), SkinFrameRect(skin, frame, XPPushButtonFrameHeight), dc,
                           skin->Handle(), true);
            break;
        }
        case xlmThemed: {
            // The theme's own numbering of the push-button states is one lower.
            const int state = GetThemeState(Enabled, Pressed, Hot) - 1;
            // The parent background is drawn only when the theme part has transparent pixels;
            // SaveDC/RestoreDC keep that drawing from changing the DC state used for the button.
            if (ThemeServices()->IsPartiallyTransparent(L"BUTTON", BP_PUSHBUTTON, state)) {
                const int saved = SaveDC(dc);
                ThemeServices()->DrawParentBackground(Handle(), dc, &R);
                RestoreDC(dc, saved);
            }
            ThemeServices()->DrawBackground(L"BUTTON", dc, BP_PUSHBUTTON, state, R);
            break;
        }
        }
        if (DrawContentToo)
            DrawContent(R, TextColor);
    } catch (...) {
        if (ClipRect)
            RestoreClipRegion(dc, savedClip);
        throw;
    }
    if (ClipRect)
        RestoreClipRegion(dc, savedClip);
}

void TWinXPCustomButton::DrawContent(const TRect& R, TColor TextColor)
{
    DrawCaption(R, TextColor);
}

// Draws the caption centered within the client area inset by 3 pixels and narrowed to R; an empty
// caption draws nothing.
void TWinXPCustomButton::DrawCaption(const TRect& R, TColor TextColor)
{
    const std::string caption = Caption();
    if (caption.empty())
        return;
    TRect r = GetClientRect();
    InflateRect(&r, -3, -3);
    IntersectRect(&r, &r, &R);
    // In the classic look a pressed face is sunken, so the text moves one pixel right and down
    // with it.
    if (FDrawPressed && GetXPLookMode() == xlmClassic)
        OffsetRect(&r, 1, 1);
    XPTextFlags flags = 0;
    if (!Enabled())
        flags |= xtfDisabled;
    if (FWordWrap)
        flags |= xtfWordWrap;
    if (FSmoothDraw)
        flags |= xtfSmooth;
    DrawXPText(Canvas(), r, AnsiToWide(caption), Font(), TextColor, taCenter, tlCenter, flags, xteNone);
}

// ---- TXPCustomBitBtn -----------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPCustomBitBtn, TWinXPCustomButton)
PW_END_CLASS()

void TXPCustomBitBtn::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // FGlyphList holds FGlyph split into frames; the change event rebuilds it whenever the bitmap
    // changes, keeping the two in step.
    FGlyphList = TCustomImageList::Create(nullptr);
    FGlyph = TBitmap::Create();
    FGlyph->OnChange = TNotifyEvent(this, &TXPCustomBitBtn::GlyphChanged);
}

void TXPCustomBitBtn::Destroy()
{
    FreeAndNil(FGlyph);
    FreeAndNil(FGlyphList);
    inherited::Destroy();
}

void TXPCustomBitBtn::Click()
{
    // Help opens help for the nearest non-zero HelpContext up the parent chain and does not click;
    // if none is found it clicks normally.
    if (FKind == bkHelp) {
        for (TControl* c = this; c; c = c->Parent())
            if (c->HelpContext() != 0) {
                Application()->HelpContext(c->HelpContext());
                return;
            }
    } else if (FKind == bkClose) {
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            return;
        }
    }
    inherited::Click();
}

void TXPCustomBitBtn::SetGlyph(TBitmap* Value)
{
    // The pointer is never stored; FGlyph stays the object that Destroy frees.
    FGlyph->Assign(Value);
}

void TXPCustomBitBtn::SetLayout(TButtonLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    Invalidate();
}

void TXPCustomBitBtn::SetMargin(int Value)
{
    // Values below -1 are ignored and leave the margin unchanged.
    if (Value == FMargin || Value < -1)
        return;
    FMargin = Value;
    Invalidate();
}

void TXPCustomBitBtn::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    Invalidate();
}

void TXPCustomBitBtn::SetNumGlyphs(TNumGlyphs Value)
{
    // One to four images; anything else would divide the strip by zero or overrun it.
    if (Value < 1)
        Value = 1;
    else if (Value > 4)
        Value = 4;
    FNumGlyphs = Value;
    BuildGlyphList();
    Invalidate();
}

void TXPCustomBitBtn::GlyphChanged(TObject*)
{
    const int w = FGlyph->Width(), h = FGlyph->Height();
    // Examples: 48x16 gives n = 3 and 3*16 = 48, so three glyphs; 40x16 gives n = 2 but 32 != 40,
    // so the count is kept; 80x16 gives 5, over 4, so it is kept; zero height gives n = 1, which
    // matches only a zero width.
    const int n = h == 0 ? 1 : w / h;
    // A strip of square images sets the count by itself, when it is a count a glyph may have.
    if (n >= 1 && n <= 4 && w == n * h)
        FNumGlyphs = n;
    // The list is rebuilt even when the count was kept.
    BuildGlyphList();
    Invalidate();
}

void TXPCustomBitBtn::BuildGlyphList()
{
    FGlyphList->Clear();
    // Frames are the bitmap width divided evenly; 50 wide with 2 glyphs gives 25-pixel frames, and
    // any remainder column is ignored. An empty bitmap leaves the list empty.
    const int w = FGlyph->Width() / FNumGlyphs, h = FGlyph->Height();
    if (w > 0 && h > 0) {
        FGlyphList->SetWidth(w);
        FGlyphList->SetHeight(h);
        // The bottom-left pixel of the whole strip is the transparent colour for every frame.
        const TColor key = FGlyph->Canvas()->Pixels(0, h - 1);
        TBitmap* image = TBitmap::Create(w, h);
        try {
            for (int i = 0; i < FNumGlyphs; ++i) {
                image->Canvas()->CopyRect(Rect(0, 0, w, h), FGlyph->Canvas(), Rect(i * w, 0, (i + 1) * w, h));
                FGlyphList->AddMasked(image, key);
            }
        } catch (...) {
            image->Free();
            throw;
        }
        image->Free();
    }
    // Every rebuild marks the glyph as modified, which makes Kind() report bkCustom; SetKind
    // clears the flag after its own rebuild.
    FModifiedGlyph = true;
}

// Frame 0 is normal, 1 disabled and 2 pressed; a missing frame falls back to 0, so with two frames
// a pressed button still uses frame 0.
int TXPCustomBitBtn::GetGlyphIndex()
{
    const int count = FGlyphList->Count();
    if (!Enabled())
        return count >= 2 ? 1 : 0;
    if (FDrawPressed)
        return count >= 3 ? 2 : 0;
    return 0;
}

TBitBtnKind TXPCustomBitBtn::Kind()
{
    if (FKind == bkCustom)
        return bkCustom;
    // Checked lazily: once Default, Cancel, ModalResult or the glyph no longer match what the kind
    // set, the kind turns into bkCustom for good. Example: bkOK with Default set to false now
    // reads bkCustom.
    if (FDefault != IsDefaultKind(FKind) || FCancel != IsCancelKind(FKind) || FModalResult != KindModalResult(FKind) ||
        FModifiedGlyph)
        FKind = bkCustom;
    return FKind;
}

void TXPCustomBitBtn::SetKind(TBitBtnKind Value)
{
    if (Value == FKind)
        return;
    if (Value == bkCustom) {
        FKind = bkCustom;
        Invalidate();
        return;
    }
    // Goes through SetDefault so the other buttons recompute FActive.
    SetDefault(IsDefaultKind(Value));
    FCancel = IsCancelKind(Value);
    // While loading, a stored caption is kept instead of the kind's caption.
    if (!ComponentState().Contains(csLoading) || Caption().empty())
        SetCaption(KindCaption(Value));
    FModalResult = KindModalResult(Value);
    SetGlyph(KindGlyph(Value));
    // Kind glyphs are split into two frames, used as normal and disabled by GetGlyphIndex.
    SetNumGlyphs(2);
    // SetGlyph and SetNumGlyphs set the modified flag through the rebuild; it is cleared here
    // because the glyph is the kind's own.
    FModifiedGlyph = false;
    // Set last, once the properties above match the kind, so Kind() keeps reporting it.
    FKind = Value;
    Invalidate();
}

void TXPCustomBitBtn::DrawContent(const TRect& R, TColor TextColor)
{
    TCanvas* canvas = Canvas();
    // Size of one frame; CalcButtonLayout uses it to place the glyph and fill glyphPos and
    // textBounds.
    const TPoint glyphSize{FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
    XPTextFlags flags = 0;
    if (FWordWrap)
        flags |= xtfWordWrap;
    if (FSmoothDraw)
        flags |= xtfSmooth;
    TPoint total{0, 0}, glyphPos{0, 0};
    TRect textBounds{0, 0, 0, 0};
    CalcButtonLayout(canvas, R, Font(), Caption(), glyphSize, FLayout, FMargin, FSpacing, total, glyphPos, textBounds,
                     flags);
    if (FGlyphList->Count() > 0) {
        const int index = GetGlyphIndex();
        // The glyph shifts one pixel with a pressed face only when GlyphShiftsWhenPressed allows
        // it.
        if (GlyphShiftsWhenPressed() && FDrawPressed) {
            glyphPos.x += 1;
            glyphPos.y += 1;
        }
        if (Enabled()) {
            FGlyphList->Draw(canvas, glyphPos.x, glyphPos.y, index);
        } else {
            // A disabled glyph is copied out of the list and drawn as a grayed alpha bitmap; both
            // temporaries are freed on both paths.
            TBitmap* image = TBitmap::Create();
            TAlphaBitmap* grey = TAlphaBitmap::Create();
            try {
                FGlyphList->GetBitmap(index, image);
                grey->Assign(image);
                grey->SetGrayed(true);
                grey->DrawAt(canvas, glyphPos.x, glyphPos.y);
            } catch (...) {
                grey->Free();
                image->Free();
                throw;
            }
            grey->Free();
            image->Free();
        }
    }
    // The caption goes into the area the layout left for text; DrawCaption intersects it with the
    // inset client area.
    DrawCaption(textBounds, TextColor);
}

// ---- TXPBitBtn -----------------------------------------------------------------------------

PW_BEGIN_CLASS(TXPBitBtn, TXPCustomBitBtn)
    PW_PROPERTY(Cancel, Cancel, SetCancel)
    PW_PROPERTY(Default, Default, SetDefault)
    PW_READONLY_PROPERTY(Glyph, Glyph)
    PW_PROPERTY(Kind, Kind, SetKind)
    PW_PROPERTY(Layout, Layout, SetLayout)
    PW_PROPERTY(Margin, Margin, SetMargin)
    PW_IDENT_PROPERTY(ModalResult, ModalResult, SetModalResult, ModalResultIdents())
    PW_PROPERTY(MultilineCaption, MultilineCaption, SetMultilineCaption)
    PW_PROPERTY(NumGlyphs, NumGlyphs, SetNumGlyphs)
    PW_PROPERTY(Spacing, Spacing, SetSpacing)
    PW_PROPERTY(Style, Style, SetStyle)
    PW_IDENT_PROPERTY(FrameColor, FrameColor, SetFrameColor, ColorIdents())
    PW_IDENT_PROPERTY(HotColor, HotColor, SetHotColor, ColorIdents())
    PW_IDENT_PROPERTY(HotFrameColor, HotFrameColor, SetHotFrameColor, ColorIdents())
    PW_IDENT_PROPERTY(PressedColor, PressedColor, SetPressedColor, ColorIdents())
PW_END_CLASS()

// ---- 8-bit hot keys ------------------------------------------------------------------------

int StripHotKeyMarksAnsi(std::string& S)
{
    // Removes hot-key marks from S in place, turning "&&" into one literal ampersand, and returns
    // the 1-based position in the stripped text of the character after the last single mark, or 0
    // if none. Example: "Save && &Exit" becomes "Save & Exit" and returns 8. A trailing lone '&'
    // is dropped without setting a hot key.
    std::string out;
    int hotKey = 0;
    for (size_t i = 0; i < S.size(); ++i) {
        if (S[i] == '&') {
            if (i + 1 < S.size() && S[i + 1] == '&') {
                out += '&';
                ++i;
            } else if (i + 1 < S.size()) {
                hotKey = static_cast<int>(out.size()) + 1;
            }
            continue;
        }
        out += S[i];
    }
    S = out;
    return hotKey;
}

std::string GetStrippedCaptionAnsi(const std::string& S)
{
    // Works on a copy and discards the hot-key position.
    std::string r = S;
    StripHotKeyMarksAnsi(r);
    return r;
}

// ---- TXPCheckControl -----------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TXPCheckControl, TWinXPCustomButtonControl)
    PW_PROPERTY(Alignment, Alignment, SetAlignment)
    PW_PROPERTY(DrawFocusRect, DrawFocusRect, SetDrawFocusRect)
PW_END_CLASS()

void TXPCheckControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetBounds(Left(), Top(), 113, 17);
}

void TXPCheckControl::Dispatch(TMessage& Message)
{
    inherited::Dispatch(Message);
}

void TXPCheckControl::SetAlignment(TLeftRight Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TXPCheckControl::SetDrawFocusRect(bool Value)
{
    if (Value == FDrawFocusRect)
        return;
    FDrawFocusRect = Value;
    Invalidate();
}

// Classic uses the system check box size, the skin look a fixed frame size, and the theme asks for
// the part's size in the current state, starting from the skin size; a screen DC is used, so no
// control window is needed.
static TPoint GlyphSizeIn(TXPCheckControl* Control, TXPLookMode Look)
{
    switch (Look) {
    case xlmClassic: return GetCheckBoxSize();
    case xlmXPColors: return TPoint{XPCheckFrameSize, XPCheckFrameSize};
    default: {
        SIZE size{XPCheckFrameSize, XPCheckFrameSize};
        HDC dc = GetDC(nullptr);
        // Theme states are numbered from 1, hence the offset from the first themed element plus 1.
        const int state = Control->CurrentState() - Control->GetFirstThemedElement() + 1;
        ThemeServices()->GetPartSize(L"BUTTON", dc, Control->GetThemePart(), state, nullptr, TS_DRAW, size);
        ReleaseDC(nullptr, dc);
        return TPoint{static_cast<int>(size.cx), static_cast<int>(size.cy)};
    }
    }
}

TPoint TXPCheckControl::GlyphSize()
{
    return GlyphSizeIn(this, GetXPLookMode());
}

TRect TXPCheckControl::GlyphRect()
{
    const TXPLookMode look = GetXPLookMode();
    const TPoint size = GlyphSizeIn(this, look);
    const int W = Width(), H = Height();
    const int y = (H - size.y) / 2;
    int x = 0;
    // taRightJustify puts the glyph at x 0 with the caption to its right; otherwise the glyph sits
    // at the right edge. Example in the skin look: width 113 gives x = 99.
    if (FAlignment != taRightJustify) {
        if (look == xlmClassic)
            x = W - size.x - 1;
        else if (look == xlmXPColors)
            x = W - 14;
        else
            x = W - size.x;
    }
    return Rect(x, y, x + size.x, y + size.y);
}

void TXPCheckControl::Paint()
{
    const TXPLookMode look = GetXPLookMode();
    HDC dc = Canvas()->Handle();
    TRect client = GetClientRect();
    // The parent background is painted first so the control looks transparent.
    if (look == xlmThemed)
        ThemeServices()->DrawParentBackground(Handle(), dc, &client);
    else
        DrawParentBackground(this, dc, &client);
    TRect glyph = GlyphRect();
    switch (look) {
    case xlmClassic:
        DrawFrameControl(dc, &glyph, DFC_BUTTON, GetFrameControlState());
        break;
    case xlmXPColors: {
        TAlphaImage* skin = GetSkinImage();
        if (skin) {
            // Frame index is the state's offset from the first themed element.
            const int frame = CurrentState() - GetFirstThemedElement();
            const TRect dest = Rect(glyph.left, glyph.top, glyph.left + XPCheckFrameSize, glyph.top + XPCheckFrameSize);
            DrawSkinBitmap(dest, Rect(0, 0, XPCheckFrameSize, XPCheckFrameSize),
                           SkinFrameRect(skin, frame, XPCheckFrameSize), dc, skin->Handle(), true);
        }
        break;
    }
    case xlmThemed: {
        // The themed glyph is drawn in a band of the full client height and the glyph's width on
        // the glyph's side.
        TRect r = client;
        const int w = glyph.right - glyph.left;
        if (FAlignment == taRightJustify)
            r.right = r.left + w;
        else
            r.left = r.right - w;
        ThemeServices()->DrawBackground(L"BUTTON", dc, GetThemePart(), CurrentState() - GetFirstThemedElement() + 1,
                                        r);
        break;
    }
    }
    TColor text;
    if (Enabled())
        text = Font()->Color();
    else
        text = look == xlmClassic ? clGrayText : XPDisabledTextColor;
    // PaintCaption ignores its first parameter.
    PaintCaption(Color(), text);
}

void TXPCheckControl::PaintCaption(TColor, TColor TextColor)
{
    TCanvas* canvas = Canvas();
    const TRect client = GetClientRect();
    XPTextFlags flags = 0;
    if (FWordWrap)
        flags |= xtfWordWrap;
    if (SmoothDraw())
        flags |= xtfSmooth;
    TPoint total, glyphPos;
    TRect text;
    // The glyph goes on the side opposite the text, with margin 0 and spacing 3.
    CalcButtonLayout(canvas, client, Font(), Caption(), GlyphSize(),
                     FAlignment == taRightJustify ? blGlyphLeft : blGlyphRight, 0, 3, total, glyphPos, text, flags);
    // With the glyph on the right, left-aligned text is moved to start at x 0.
    if (FAlignment == taLeftJustify && text.left > 0)
        OffsetRect(&text, -text.left, 0);
    TRect inner = client;
    InflateRect(&inner, -1, -1);
    TRect r;
    // Nothing is drawn when the text area lies outside the client area inset by one pixel.
    if (!IntersectRect(&r, &inner, &text))
        return;
    // The focus rectangle is drawn by DrawXPText around the text, only when DrawFocusRect allows
    // it.
    if (Focused() && FDrawFocusRect)
        flags |= xtfFocusRect;
    DrawXPText(canvas, r, AnsiToWide(Caption(), CP_ACP), Font(), TextColor, taLeftJustify, tlCenter, flags, xteNone);
}

// Grows, never shrinks, the control to fit the font height plus 2 and, when Creating, the glyph
// plus 4. It measures through the window's DC, so without a handle it does nothing. Example:
// height 17 with a 16-pixel text extent becomes 18.
void TXPCheckControl::AdjustHeight(bool Creating)
{
    if (!HandleAllocated())
        return;
    int h = Height();
    if (Creating) {
        int glyph = XPCheckFrameSize;
        if (GetXPLookMode() == xlmThemed)
            glyph = GlyphSize().y;
        h = std::max(h, glyph + 4);
    }
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    const std::string caption = GetStrippedCaptionAnsi(Caption());
    SIZE size{0, 0};
    // An empty caption is measured as one space, so the height still follows the font.
    GetTextExtentPoint32A(dc, caption.empty() ? " " : caption.c_str(), caption.empty() ? 1 : static_cast<int>(caption.size()),
                          &size);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    h = std::max(h, static_cast<int>(size.cy) + 2);
    if (h != Height())
        SetHeight(h);
}

void TXPCheckControl::CreateWnd()
{
    inherited::CreateWnd();
    // The glyph check runs only here; font changes re-run the text check alone.
    AdjustHeight(true);
}

void TXPCheckControl::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    AdjustHeight(false);
    Invalidate();
}

void TXPCheckControl::CMDialogChar(TMessage& Message)
{
    // Only the caption's accelerator is handled here; it focuses and toggles directly, without the
    // Enter/Escape handling of push buttons.
    if (Enabled() && IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
        SetFocus();
        Toggle();
        Message.Result = 1;
        return;
    }
    inherited::CMDialogChar(Message);
}

void TXPCheckControl::CNCommand(TMessage& Message)
{
    // A click notification toggles instead of clicking.
    if (HIWORD(Message.WParam) == 0)
        Toggle();
}

// ---- TXPRadioButton ------------------------------------------------------------------------

PW_BEGIN_CLASS(TXPRadioButton, TXPCheckControl)
    PW_PROPERTY(Checked, GetChecked, SetChecked)
    PW_PROPERTY(GroupIndex, GroupIndex, SetGroupIndex)
PW_END_CLASS()

void TXPRadioButton::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // Unchecked radio buttons are out of the tab order; SetChecked gives the tab stop to the
    // checked one, so Tab lands on the group's checked button.
    SetTabStop(false);
}

void TXPRadioButton::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    FChecked = Value;
    SetTabStop(Value);
    Invalidate();
    // While loading, siblings are left alone and no events fire; Loaded does the unchecking
    // afterwards.
    if (Value && !ComponentState().Contains(csLoading)) {
        UncheckSiblings();
        Changed();
        Click();
    }
}

// Unchecks the radio buttons with the same parent and GroupIndex; unchecking fires no events and
// returns early on ones already unchecked, so this never recurses back.
void TXPRadioButton::UncheckSiblings()
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TXPRadioButton*>(parent->Controls(i));
        if (other && other != this && other->FGroupIndex == FGroupIndex)
            other->SetChecked(false);
    }
}

void TXPRadioButton::Loaded()
{
    inherited::Loaded();
    if (FChecked)
        UncheckSiblings();
}

void TXPRadioButton::SetGroupIndex(int32_t Value)
{
    if (Value == FGroupIndex)
        return;
    FGroupIndex = Value;
    // A button moved to another group is unchecked so it cannot clash with a checked button there;
    // while loading the stored state is kept.
    if (!ComponentState().Contains(csLoading))
        SetChecked(false);
}

void TXPRadioButton::DoClick()
{
    // A keyboard release on an already checked radio button does nothing.
    if (!FChecked)
        Click();
}

int TXPRadioButton::GetThemeState(bool Enabled, bool Pressed, bool Hot)
{
    // Results run from 7 (enabled, not pressed, not hot, unchecked) to 14 (disabled and checked),
    // computed as 3 + 7 + 4.
    int state = !Enabled ? 3 : Pressed ? 2 : Hot ? 1 : 0;
    state += 7;
    if (FChecked)
        state += 4;
    return state;
}

UINT TXPRadioButton::GetFrameControlState()
{
    UINT state = DFCS_BUTTONRADIO | DFCS_ADJUSTRECT;
    if (!Enabled())
        state |= DFCS_INACTIVE;
    if (FDrawPressed)
        state |= DFCS_PUSHED;
    if (FChecked)
        state |= DFCS_CHECKED;
    return state;
}

void TXPRadioButton::WMLButtonDown(TMessage& Message)
{
    // Set around the inherited button-down, which may move the focus here; WMSetFocus then leaves
    // the toggling to this handler, which toggles once afterwards. An exception clears the flag
    // before propagating.
    FMouseFocusing = true;
    try {
        inherited::WMLButtonDown(Message);
    } catch (...) {
        FMouseFocusing = false;
        throw;
    }
    FMouseFocusing = false;
    Toggle();
}

void TXPRadioButton::WMSetFocus(TMessage& Message)
{
    inherited::WMSetFocus(Message);
    // Focus by keyboard (Tab, arrows) checks the button; a mouse press checks it itself.
    if (!FMouseFocusing && !FKeyPressing && GetKeyState(VK_LBUTTON) >= 0)
        Toggle();
}

// ---- Start-up ------------------------------------------------------------------------------

void RegisterWinXPButtonsClasses()
{
    // Registers only when the name is not already bound to this class, so a second call does not
    // register again.
    if (GetPersistentClass("TXPBitBtn") != &TXPBitBtn::StaticClass())
        RegisterPersistentClass(TXPBitBtn::StaticClass());
    if (GetPersistentClass("TXPRadioButton") != &TXPRadioButton::StaticClass())
        RegisterPersistentClass(TXPRadioButton::StaticClass());
}

void WinXPButtonsInitialization()
{
    // Captions are filled eagerly at start-up; skins and glyphs stay lazy.
    LoadKindCaptions();
}

void WinXPButtonsFinalization()
{
    // Frees the skins and kind glyphs and empties the captions; a later use loads them again
    // lazily.
    FreeButtonSkins();
    for (TBitmap*& glyph : g_kindGlyphs)
        FreeAndNil(glyph);
    for (std::string& caption : g_kindCaptions)
        caption.clear();
    g_captionsLoaded = false;
}
