/*
 * Each TTimer takes a module-wide id and sits in the Timers() map under it; its system timer is
 * set with that id on one hidden message window, whose procedure looks the id up and calls
 * Trigger. UpdateTimer is the one place that kills and sets system timers, and SetManualTimers,
 * loading and design state all act through it; in manual mode no system timer runs and
 * ActiveTimers lists the armed timers instead. Frame3D draws the rings TBevel and TCustomPanel
 * paint with, TImage maps its picture into the client area through DestRect, and TNotebook shows
 * one TPage at a time.
 */
#include "ExtCtrls.h"

#include "FormReader.h"
#include "Forms.h"
#include "Themes.h"

#include <algorithm>
#include <map>

// ---- TTimer --------------------------------------------------------------------------------

namespace {

// While true, UpdateTimer sets no system timer.
bool g_manualTimers = false;
// Null means TimerTickCount falls back to GetTickCount.
TTickCountSource g_tickCountSource = nullptr;
HWND g_timerWindow = nullptr;
const char* const TimerWindowClass = "TPUtilWindow";
// Ids start at 1 and only grow, so no id is reused while the module is loaded.
UINT_PTR g_nextTimerId = 1;
std::map<UINT_PTR, TTimer*>& Timers()
{
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

LRESULT CALLBACK TimerWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_TIMER) {
        // WM_TIMER's wParam is the id passed to SetTimer; an id no longer in the map, from a timer
        // already destroyed, is ignored.
        auto it = Timers().find(static_cast<UINT_PTR>(WParam));
        if (it != Timers().end())
            it->second->Trigger();
        return 0;
    }
    return DefWindowProcA(Window, Msg, WParam, LParam);
}

// One hidden message window per module receives the timers of this module.
HWND TimerWindow()
{
    // A destroyed window behind the cached handle is built again.
    if (g_timerWindow && IsWindow(g_timerWindow))
        return g_timerWindow;
    WNDCLASSA wc{};
    // The class is registered once per module instance; one already registered is reused.
    if (!GetClassInfoA(ModuleInstance(), TimerWindowClass, &wc)) {
        wc.lpfnWndProc = &TimerWndProc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = TimerWindowClass;
        // Only an error the failing call sets is shown, not GetClassInfoA's.
        SetLastError(0);
        if (!RegisterClassA(&wc))
            RaiseLastOSError();
    }
    SetLastError(0);
    // HWND_MESSAGE makes a message-only window: never shown, it only receives the WM_TIMER
    // messages.
    g_timerWindow = CreateWindowExA(0, TimerWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr);
    if (!g_timerWindow)
        RaiseLastOSError();
    return g_timerWindow;
}

} // namespace

bool SetManualTimers(bool Manual)
{
    bool previous = g_manualTimers;
    g_manualTimers = Manual;
    // SetEnabled has no early return, so passing the current value still goes through UpdateTimer
    // and sets or kills each system timer under the new mode.
    for (auto& entry : Timers())
        entry.second->SetEnabled(entry.second->Enabled()); // re-arm or disarm under the new rule
    return previous;
}

void ExtCtrlsUnitFinal()
{
    // The window goes before its class, since a class still used by a window cannot be
    // unregistered; a later TimerWindow call builds both again.
    if (g_timerWindow && IsWindow(g_timerWindow))
        DestroyWindow(g_timerWindow);
    g_timerWindow = nullptr;
    UnregisterClassA(TimerWindowClass, ModuleInstance());
}

TTickCountSource SetTickCountSource(TTickCountSource Source)
{
    TTickCountSource previous = g_tickCountSource;
    g_tickCountSource = Source;
    return previous;
}

DWORD TimerTickCount()
{
    // An installed source replaces the system count for every caller of TimerTickCount.
    return g_tickCountSource ? g_tickCountSource() : GetTickCount();
}

std::vector<TTimer*> ActiveTimers()
{
    std::vector<TTimer*> result;
    // Only timers whose Armed() holds, in the map's id order, which is creation order.
    for (auto& entry : Timers())
        if (entry.second->Armed())
            result.push_back(entry.second);
    return result;
}

PW_BEGIN_CLASS(TTimer, TComponent)
    PW_PROPERTY(Enabled, Enabled, SetEnabled)
    PW_PROPERTY(Interval, Interval, SetInterval)
    PW_EVENT(OnTimer)
PW_END_CLASS()

void TTimer::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // Registered before UpdateTimer, so a WM_TIMER for the new id already finds the timer.
    FId = g_nextTimerId++;
    Timers()[FId] = this;
    UpdateTimer();
}

void TTimer::Destroy()
{
    // Cleared first so UpdateTimer only kills the system timer; erasing the id afterwards turns
    // any WM_TIMER still queued for it into a no-op.
    FEnabled = false;
    UpdateTimer();
    Timers().erase(FId);
    inherited::Destroy();
}

void TTimer::Loaded()
{
    inherited::Loaded();
    // UpdateTimer set nothing while csLoading held; the loaded Enabled and Interval take effect
    // here.
    UpdateTimer();
}

void TTimer::SetEnabled(bool Value)
{
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value)
{
    // An unchanged interval leaves the running system timer alone, so its period does not restart.
    if (FInterval == Value)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // The old system timer is killed first in every case, so a new interval restarts the period
    // and nothing keeps running once disarmed.
    if (FSystemTimer) {
        KillTimer(TimerWindow(), FId);
        FSystemTimer = false;
    }
    if (!Armed() || g_manualTimers || ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning))
        return;
    // On failure FSystemTimer stays false and EOutOfResources is raised.
    if (!SetTimer(TimerWindow(), FId, FInterval, nullptr))
        throw EOutOfResources("Not enough timers available");
    FSystemTimer = true;
}

void TTimer::Trigger()
{
    // Checked again because a WM_TIMER may already be queued when the timer is disarmed.
    if (!Armed())
        return;
    try {
        Timer();
    } catch (...) {
        // The exception goes to the application's handler; anything that handler raises is
        // swallowed, so nothing leaves the window procedure.
        try {
            Application()->HandleException(this);
        } catch (...) {
        }
    }
}

void TTimer::Timer()
{
    OnTimer(this);
}

// ---- Frame3D -------------------------------------------------------------------------------

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width)
{
    Canvas->Pen()->SetWidth(1);
    // Polyline takes inclusive pixel positions, so right and bottom are pulled in by one here and
    // given back at the end.
    Rect.bottom -= 1;
    Rect.right -= 1;
    while (Width > 0) {
        --Width;
        Canvas->Pen()->SetColor(TopColor);
        // Each pass draws one ring, left and top in TopColor, right and bottom in BottomColor,
        // then moves one pixel inward; Rect (0,0,10,10) with Width 2 comes back as (2,2,8,8), the
        // area inside the frame.
        Canvas->Polyline({Point(Rect.left, Rect.bottom), Point(Rect.left, Rect.top), Point(Rect.right, Rect.top)});
        Canvas->Pen()->SetColor(BottomColor);
        Canvas->Polyline(
            {Point(Rect.right, Rect.top), Point(Rect.right, Rect.bottom), Point(Rect.left - 1, Rect.bottom)});
        InflateRect(&Rect, -1, -1);
    }
    Rect.bottom += 1;
    Rect.right += 1;
}

// ---- TImage --------------------------------------------------------------------------------

PW_BEGIN_CLASS(TImage, TGraphicControl)
    PW_READONLY_PROPERTY(Picture, Picture)
    PW_PROPERTY(Stretch, Stretch, SetStretch)
    PW_PROPERTY(Center, Center, SetCenter)
    PW_PROPERTY(Proportional, Proportional, SetProportional)
    PW_PROPERTY(Transparent, Transparent, SetTransparent)
    PW_PROPERTY(IncrementalDisplay, IncrementalDisplay, SetIncrementalDisplay)
PW_END_CLASS()

void TImage::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    FPicture = TPicture::Create();
    // Every picture change runs PictureChanged, which resizes, sets opacity and repaints.
    FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
    SetBounds(Left(), Top(), 105, 105);
}

void TImage::Destroy()
{
    FreeAndNil(FPicture);
    inherited::Destroy();
}

TCanvas* TImage::Canvas()
{
    // With no graphic, a bitmap of the control's size is made and handed to the picture; the local
    // bitmap is freed on both paths.
    if (!FPicture->Graphic()) {
        TBitmap* bitmap = TBitmap::Create(Width(), Height());
        try {
            FPicture->SetGraphic(bitmap);
        } catch (...) {
            bitmap->Free();
            throw;
        }
        bitmap->Free();
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic()))
        return bitmap->Canvas();
    // A picture holding any other kind of graphic, an icon for instance, has no canvas to give.
    throw EInvalidOperation("Can only modify an image if it contains a bitmap");
}

TRect TImage::DestRect()
{
    int w = FPicture->Width(), h = FPicture->Height();
    TRect client = GetClientRect();
    int cw = client.right, ch = client.bottom;
    // Scaling happens when stretching, or when Proportional is set and the picture is larger than
    // the client; a smaller picture with Proportional alone keeps its size.
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // Example: 200x100 into 100x100 has aspect 2 and w > h, so w = 100, h = 50, which
            // fits; centred, it is offset by (0,25). A 100x200 picture gives h = 100, w = 50.
            double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    // The other side overflowed, so it becomes the limit; sizes are truncated to
                    // whole pixels.
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            // Stretch without Proportional, or a picture with no size: fill the client area.
            w = cw;
            h = ch;
        }
    }
    TRect r = Rect(0, 0, w, h);
    if (FCenter)
        OffsetRect(&r, (cw - w) / 2, (ch - h) / 2);
    return r;
}

bool TImage::CanAutoSize(int& NewWidth, int& NewHeight)
{
    // A picture with no size gives no autosize, leaving the control's size as it is.
    if (FPicture->Width() <= 0 || FPicture->Height() <= 0)
        return false;
    NewWidth = FPicture->Width();
    NewHeight = FPicture->Height();
    return true;
}

void TImage::Paint()
{
    // FDrawing holds while drawing so PictureChanged triggered by the drawing does not invalidate
    // and start another paint; the earlier value is restored on both paths, so a nested paint
    // keeps it.
    bool saved = FDrawing;
    FDrawing = true;
    try {
        if (FPicture->Graphic())
            TGraphicControl::Canvas()->StretchDraw(DestRect(), FPicture->Graphic());
    } catch (...) {
        FDrawing = saved;
        throw;
    }
    FDrawing = saved;
}

void TImage::PictureChanged(TObject*)
{
    // AutoSize resizes the control to the picture only when the picture has a size.
    if (AutoSize() && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    TGraphic* g = FPicture->Graphic();
    if (g) {
        // Icons keep their own transparency; other graphics follow the control's Transparent.
        if (!dynamic_cast<TIcon*>(g) && g->Transparent() != FTransparent)
            g->SetTransparent(FTransparent);
        TRect d = DestRect();
        // Opaque only when a non-transparent graphic covers the whole control; a centred picture
        // smaller than the client is not.
        if (!g->Transparent() && d.left <= 0 && d.top <= 0 && d.right >= Width() && d.bottom >= Height())
            SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
        else
            SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    } else {
        SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    }
    if (!FDrawing)
        Invalidate();
}

void TImage::SetStretch(bool Value)
{
    // Each of these setters returns early on no change and otherwise reruns PictureChanged, so
    // size, opacity and repaint follow the new setting.
    if (FStretch == Value)
        return;
    FStretch = Value;
    PictureChanged(this);
}

void TImage::SetCenter(bool Value)
{
    if (FCenter == Value)
        return;
    FCenter = Value;
    PictureChanged(this);
}

void TImage::SetProportional(bool Value)
{
    if (FProportional == Value)
        return;
    FProportional = Value;
    PictureChanged(this);
}

void TImage::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    PictureChanged(this);
}

// ---- TBevel --------------------------------------------------------------------------------

PW_BEGIN_CLASS(TBevel, TGraphicControl)
    PW_PROPERTY(Shape, Shape, SetShape)
    PW_PROPERTY(Style, Style, SetStyle)
PW_END_CLASS()

void TBevel::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    SetBounds(Left(), Top(), 50, 50);
}

void TBevel::SetShape(TBevelShape Value)
{
    if (FShape == Value)
        return;
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Invalidate();
}

void TBevel::Paint()
{
    // Canvas is taken before the spacer check; a spacer draws nothing.
    TCanvas* c = Canvas();
    if (FShape == bsSpacer)
        return;
    // Lowered puts shadow top-left and highlight bottom-right; raised is the reverse.
    TColor color1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor color2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    c->Pen()->SetWidth(1);
    int w = Width(), h = Height();
    auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        c->Pen()->SetColor(color);
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    switch (FShape) {
    case bsBox: {
        TRect r = Rect(0, 0, w, h);
        // Frame3D moves the rectangle it gets by reference; r is local, so the inset goes no
        // further.
        Frame3D(c, r, color1, color2, 1);
        break;
    }
    case bsFrame: {
        // Two single-pixel frames one pixel apart, color1 first and then color2 offset down-right
        // when lowered or up-left when raised, give the etched look; each is one pixel smaller
        // than the control so both fit.
        TRect r = Rect(0, 0, w - 1, h - 1);
        if (FStyle == bsRaised) {
            r = Rect(1, 1, w, h);
        }
        TRect r1 = r;
        Frame3D(c, r1, color1, color1, 1);
        TRect r2 = r;
        OffsetRect(&r2, FStyle == bsRaised ? -1 : 1, FStyle == bsRaised ? -1 : 1);
        Frame3D(c, r2, color2, color2, 1);
        break;
    }
    case bsTopLine:
        // Each edge line is two pixels wide, color1 on the row or column nearer the top or left
        // and color2 beside it.
        line(color1, 0, 0, w, 0);
        line(color2, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(color1, 0, h - 2, w, h - 2);
        line(color2, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(color1, 0, 0, 0, h);
        line(color2, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(color1, w - 2, 0, w - 2, h);
        line(color2, w - 1, 0, w - 1, h);
        break;
    case bsSpacer:
        break;
    }
}

// ---- TCustomPanel --------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TCustomPanel, TCustomControl)
    PW_PROPERTY(Alignment, Alignment, SetAlignment)
    PW_PROPERTY(BevelInner, BevelInner, SetBevelInner)
    PW_PROPERTY(BevelOuter, BevelOuter, SetBevelOuter)
    PW_PROPERTY(BevelWidth, BevelWidth, SetBevelWidth)
    PW_PROPERTY(BorderWidth, BorderWidth, SetBorderWidth)
    PW_PROPERTY(BorderStyle, BorderStyle, SetBorderStyle)
    PW_PROPERTY(FullRepaint, FullRepaint, SetFullRepaint)
    PW_PROPERTY(Locked, Locked, SetLocked)
PW_END_CLASS()

void TCustomPanel::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // Replaces the inherited style set as a whole rather than adding to it.
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                  csDoubleClicks, csReplicatable, csParentBackground});
    SetBounds(Left(), Top(), 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    if (FBorderStyle == bsSingle) {
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
    // Without CS_HREDRAW and CS_VREDRAW a resize does not redraw the whole window.
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::AdjustClientRect(TRect& Rect)
{
    inherited::AdjustClientRect(Rect);
    // Children lay out inside the border and the bevels: BorderWidth 2 with both bevels of width 1
    // leaves the client area 4 pixels in from each edge.
    InflateRect(&Rect, -BorderWidth(), -BorderWidth());
    int bevel = 0;
    if (FBevelOuter != bvNone)
        bevel += FBevelWidth;
    if (FBevelInner != bvNone)
        bevel += FBevelWidth;
    InflateRect(&Rect, -bevel, -bevel);
}

void TCustomPanel::Rearrange()
{
    // A bevel change moves the client area, so children realign before the repaint.
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    Rearrange();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    Rearrange();
}

void TCustomPanel::SetBevelWidth(int Value)
{
    FBevelWidth = Value;
    Rearrange();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // The border is a window style set in CreateParams, so a change needs a new window.
    RecreateWnd();
}

void TCustomPanel::CMTextChanged(TMessage& Message)
{
    inherited::CMTextChanged(Message);
    Invalidate();
}

void TCustomPanel::CMColorChanged(TMessage& Message)
{
    inherited::CMColorChanged(Message);
    Invalidate();
}

void TCustomPanel::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    auto colors = [](TBevelCut bevel, TColor& top, TColor& bottom) {
        top = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
        bottom = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
    };
    TColor top, bottom;
    // Drawn from outside in: outer bevel, border in the panel colour, inner bevel; each Frame3D
    // moves r inward by the same amounts AdjustClientRect takes off.
    if (FBevelOuter != bvNone) {
        colors(FBevelOuter, top, bottom);
        Frame3D(c, r, top, bottom, FBevelWidth);
    }
    Frame3D(c, r, Color(), Color(), BorderWidth());
    if (FBevelInner != bvNone) {
        colors(FBevelInner, top, bottom);
        Frame3D(c, r, top, bottom, FBevelWidth);
    }
    // With themes on and ParentBackground set, the parent's background shows through; otherwise
    // the inside is filled with the panel colour.
    if (!ThemeServices()->ThemesEnabled() || !ParentBackground()) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
    }
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(Font());
    int fontHeight = c->TextHeight("W");
    // One text-height band in the middle of what is left: r from 4 to 36 with 16-pixel text
    // becomes 12 to 28.
    r.top = ((r.bottom + r.top) - fontHeight) / 2;
    r.bottom = r.top + fontHeight;
    // Indexed by FAlignment's value, so its order must follow TAlignment's.
    static const UINT alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    std::string text = Caption();
    DrawTextA(c->Handle(), text.c_str(), -1, &r, DT_EXPANDTABS | DT_VCENTER | alignments[FAlignment]);
}

PW_BEGIN_CLASS(TPanel, TCustomPanel)
PW_END_CLASS()

// ---- TNotebook -----------------------------------------------------------------------------

PW_BEGIN_CLASS(TPage, TCustomControl)
PW_END_CLASS()

void TPage::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // Pages start hidden; the notebook shows one through SetPageIndex.
    SetVisible(false);
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    SetAlign(alClient);
}

void TPage::ReadState(TReader& Reader)
{
    // A page read from a stream adds itself to its notebook's list before its own properties are
    // read; AttachPage ignores a page already listed.
    if (auto* notebook = dynamic_cast<TNotebook*>(Reader.Parent()))
        notebook->AttachPage(this);
    inherited::ReadState(Reader);
}

void TPage::Paint()
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

PW_BEGIN_CLASS(TNotebook, TCustomControl)
    PW_PROPERTY(PageIndex, PageIndex, SetPageIndex)
    PW_PROPERTY(ActivePage, ActivePage, SetActivePage)
    PW_EVENT(OnPageChanged)
PW_END_CLASS()

void TNotebook::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetBounds(Left(), Top(), 150, 150);
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    // A notebook being read gets its pages from the stream, so the default page is made only
    // otherwise.
    if (!ComponentState().Contains(csLoading)) {
        AddPage("Default");
        SetPageIndex(0);
    }
}

void TNotebook::Destroy()
{
    // Only the list is emptied; the pages themselves are components owned by the notebook, as
    // AddPage creates them with it as owner.
    FPages.clear();
    inherited::Destroy();
}

TComponent* TNotebook::GetChildOwner()
{
    // Components read inside the notebook are owned by it rather than by the form.
    return this;
}

void TNotebook::AttachPage(TPage* Page)
{
    if (std::find(FPages.begin(), FPages.end(), Page) == FPages.end())
        FPages.push_back(Page);
}

void TNotebook::DetachPage(TPage* Page)
{
    FPages.erase(std::remove(FPages.begin(), FPages.end(), Page), FPages.end());
}

TPage* TNotebook::AddPage(const std::string& Caption)
{
    TPage* page = TPage::Create(this);
    page->SetCaption(Caption);
    page->SetParent(this);
    FPages.push_back(page);
    return page;
}

void TNotebook::SetPageIndex(int Value)
{
    // While loading, the index is only stored; Loaded applies it once all pages exist.
    if (ComponentState().Contains(csLoading)) {
        FStoredPageIndex = Value;
        return;
    }
    // Out-of-range and unchanged indexes are ignored, so OnPageChanged fires only on a real
    // change.
    if (Value < 0 || Value >= PageCount() || Value == FPageIndex)
        return;
    TPage* page = FPages[static_cast<size_t>(Value)];
    // The new page is raised and shown before the old one is hidden.
    page->BringToFront();
    page->SetVisible(true);
    if (FPageIndex >= 0 && FPageIndex < PageCount())
        FPages[static_cast<size_t>(FPageIndex)]->SetVisible(false);
    FPageIndex = Value;
    OnPageChanged(this);
}

std::string TNotebook::ActivePage()
{
    // Empty when no page is selected.
    if (FPageIndex < 0 || FPageIndex >= PageCount())
        return std::string();
    return FPages[static_cast<size_t>(FPageIndex)]->Caption();
}

void TNotebook::SetActivePage(const std::string& Value)
{
    if (ComponentState().Contains(csLoading)) {
        FStoredActivePage = Value;
        return;
    }
    // The first page with that caption is selected; no match changes nothing.
    for (int i = 0; i < PageCount(); ++i)
        if (FPages[static_cast<size_t>(i)]->Caption() == Value) {
            SetPageIndex(i);
            return;
        }
}

void TNotebook::Loaded()
{
    inherited::Loaded();
    // A stored ActivePage caption beats a stored PageIndex, and with neither page 0 is chosen; the
    // loop has no break, so with duplicate captions the last match wins.
    int index = FStoredPageIndex >= 0 ? FStoredPageIndex : 0;
    FStoredPageIndex = -1;
    for (int i = 0; i < PageCount() && !FStoredActivePage.empty(); ++i)
        if (FPages[static_cast<size_t>(i)]->Caption() == FStoredActivePage)
            index = i;
    FStoredActivePage.clear();
    SetPageIndex(index);
}
