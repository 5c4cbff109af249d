// Extra controls of the class-library stand-in: the timer, the image, the bevel, the panel and the
// notebook, with the 3-D frame helper.
#pragma once

#include "Controls.h"

#include <vector>

// ---- Timer ---------------------------------------------------------------------------------

// A window-message timer: OnTimer runs on the thread's message loop every Interval milliseconds
// while Enabled. Tests never wait for it: with SetManualTimers(true) no system timer is armed and
// a test fires a timer with Trigger (ActiveTimers lists the armed ones).
class TTimer : public TComponent {
    PW_DECLARE_CLASS(TTimer, TComponent)

    static TTimer* Create(TComponent* AOwner) { return Construct<TTimer>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;
    void Loaded() override;

    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool Value);
    unsigned Interval() const noexcept { return FInterval; }
    void SetInterval(unsigned Value);
    // Enabled with a non-zero interval: it would fire.
    bool Armed() const noexcept { return FEnabled && FInterval != 0; }
    // Runs OnTimer now, as the elapsed interval would (nothing when not armed); an exception goes
    // to Application()->HandleException.
    void Trigger();

    TNotifyEvent OnTimer;

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    UINT_PTR FId = 0;
    bool FEnabled = true;
    unsigned FInterval = 1000;
    bool FSystemTimer = false;
};

// While on, timers arm no system timer (a test fires them); answers the previous setting.
bool SetManualTimers(bool Manual);
// The armed timers of this module, in creation order.
std::vector<TTimer*> ActiveTimers();
// The module's end: the hidden timer window goes (its timers with it) and its class is given
// back, so no window procedure of an unloaded library stays reachable.
void ExtCtrlsUnitFinal();

// The millisecond clock that delays between user actions are measured on (type-ahead search):
// the system's tick count, unless a test hands in its own clock so that it never waits on the
// wall clock. nil goes back to the system's; answers the previous source.
using TTickCountSource = DWORD (*)();
TTickCountSource SetTickCountSource(TTickCountSource Source);
DWORD TimerTickCount();

// ---- Frames --------------------------------------------------------------------------------

// Draws Width nested frames inside Rect, top and left edges in TopColor, bottom and right edges
// in BottomColor, and shrinks Rect by them.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// ---- Image ---------------------------------------------------------------------------------

class TImage : public TGraphicControl {
    PW_DECLARE_CLASS(TImage, TGraphicControl)

    static TImage* Create(TComponent* AOwner) { return Construct<TImage>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;

    TPicture* Picture() const noexcept { return FPicture; }
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
    // The canvas of the picture's bitmap (an empty picture gets a bitmap of the control's size);
    // EInvalidOperation "Can only modify an image if it contains a bitmap" otherwise.
    TCanvas* Canvas();
    bool Stretch() const noexcept { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const noexcept { return FCenter; }
    void SetCenter(bool Value);
    bool Proportional() const noexcept { return FProportional; }
    void SetProportional(bool Value);
    bool Transparent() const noexcept { return FTransparent; }
    void SetTransparent(bool Value);
    bool IncrementalDisplay() const noexcept { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool Value) noexcept { FIncrementalDisplay = Value; }
    // Where the picture is drawn in the client area.
    TRect DestRect();
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* Sender);
    TPicture* FPicture = nullptr;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
    bool FIncrementalDisplay = false;
    bool FDrawing = false;
};

// ---- Bevel ---------------------------------------------------------------------------------

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
PW_ENUM_NAMES(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer")
enum TBevelStyle { bsLowered, bsRaised };
PW_ENUM_NAMES(TBevelStyle, "bsLowered", "bsRaised")

class TBevel : public TGraphicControl {
    PW_DECLARE_CLASS(TBevel, TGraphicControl)

    static TBevel* Create(TComponent* AOwner) { return Construct<TBevel>(AOwner); }
    void Init(TComponent* AOwner);
    TBevelShape Shape() const noexcept { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const noexcept { return FStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// ---- Panel ---------------------------------------------------------------------------------

class TCustomPanel : public TCustomControl {
    PW_DECLARE_CLASS(TCustomPanel, TCustomControl)

    void Init(TComponent* AOwner);
    TAlignment Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TBevelCut BevelInner() const noexcept { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const noexcept { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const noexcept { return FBevelWidth; }
    void SetBevelWidth(int Value);
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool FullRepaint() const noexcept { return FFullRepaint; }
    void SetFullRepaint(bool Value) noexcept { FFullRepaint = Value; }
    bool Locked() const noexcept { return FLocked; }
    void SetLocked(bool Value) noexcept { FLocked = Value; }
    void AdjustClientRect(TRect& Rect) override;
    void CMTextChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

private:
    void Rearrange();
    TAlignment FAlignment = taCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
    bool FLocked = false;
};

class TPanel : public TCustomPanel {
    PW_DECLARE_CLASS(TPanel, TCustomPanel)
    static TPanel* Create(TComponent* AOwner) { return Construct<TPanel>(AOwner); }
};

// ---- Notebook ------------------------------------------------------------------------------

// One page of a notebook: a plain container, shown while it is the notebook's current page.
class TPage : public TCustomControl {
    PW_DECLARE_CLASS(TPage, TCustomControl)

    static TPage* Create(TComponent* AOwner) { return Construct<TPage>(AOwner); }
    void Init(TComponent* AOwner);
    void ReadState(TReader& Reader) override;

protected:
    void Paint() override;
};

// Pages stacked on one another, one visible at a time. The pages are children named in the form
// by their captions; PageIndex chooses the visible one.
class TNotebook : public TCustomControl {
    PW_DECLARE_CLASS(TNotebook, TCustomControl)

    static TNotebook* Create(TComponent* AOwner) { return Construct<TNotebook>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;
    void Loaded() override;
    TComponent* GetChildOwner() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TPage* Page(int Index) const { return FPages.at(static_cast<size_t>(Index)); }
    // Adds a page with this caption.
    TPage* AddPage(const std::string& Caption);
    int PageIndex() const noexcept { return FPageIndex; }
    // Out of range leaves the index unchanged.
    void SetPageIndex(int Value);
    std::string ActivePage();
    void SetActivePage(const std::string& Value);

    TNotifyEvent OnPageChanged;

    // Called by a page as it is read from a form.
    void AttachPage(TPage* Page);
    void DetachPage(TPage* Page);

private:
    std::vector<TPage*> FPages;
    int FPageIndex = -1;
    int FStoredPageIndex = -1;
    std::string FStoredActivePage;
};
