// The library's own scroll bar: drawn by look (classic frame controls, the XP skins, or the
// theme's scroll-bar parts), with hot and pressed parts, line and page steps repeated while a
// part is held, a draggable thumb and the keys. It has no published properties: the control that
// embeds it (the list box) sets it up in code.
#pragma once

#include "ExtCtrls.h"
#include "XPControls.h"

#include <cstdint>

// The parts of a bar, in the order along it.
enum TXPScrollPart : uint8_t {
    spNone = 0,
    spFirstButton = 1, // up or left arrow
    spFirstTrack = 2,  // track before the thumb
    spThumb = 3,
    spSecondTrack = 4, // track after the thumb
    spSecondButton = 5 // down or right arrow
};

// Scroll codes handed to Scroll and ScrollStep.
enum TXPScrollCode : uint8_t {
    scLineUp = 0,
    scLineDown = 1,
    scPageUp = 2,
    scPageDown = 3,
    scPosition = 4, // the end of a thumb drag
    scTrack = 5,    // the thumb moved while dragged
    scTop = 6,
    scBottom = 7,
    scEndScroll = 8
};

using TXPScrollEvent = TEvent<void(TObject* Sender, TXPScrollCode ScrollCode, int& ScrollPos)>;

// What each painted piece of a bar is, as a state number: the theme's scroll-bar element numbers
// its (part, state) pairs this way, and the same number picks a skin frame. Within each group of
// four: normal, hot, pressed, disabled.
namespace XPScrollState {
constexpr int FirstArrowVert = 2, SecondArrowVert = 6, FirstArrowHorz = 10, SecondArrowHorz = 14;
constexpr int ThumbHorz = 18, ThumbVert = 22;
constexpr int SecondTrackHorz = 26, FirstTrackHorz = 30, SecondTrackVert = 34, FirstTrackVert = 38;
constexpr int GripperHorz = 42, GripperVert = 46;
constexpr int First = 2, Last = 49;
} // namespace XPScrollState

// The theme's part and state ("SCROLLBAR" class) that draw a state number; false outside 2..49.
struct TXPThemePart {
    int Part;
    int State;
};
bool XPScrollThemePart(int StateNumber, TXPThemePart& Result);

class TCustomXPScrollBar : public TXPCustomControl {
    PW_DECLARE_CLASS(TCustomXPScrollBar, TXPCustomControl)

    static TCustomXPScrollBar* Create(TComponent* AOwner) { return Construct<TCustomXPScrollBar>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;
    void Dispatch(TMessage& Message) override;

    // -- Range and position
    int Min() const noexcept { return FMin; }
    int Max() const noexcept { return FMax; }
    int Position() const noexcept { return FPosition; }
    int PageSize() const noexcept { return FPageSize; }
    // The largest position: Max less (page - 1), so a whole page still fits; Max with page 0.
    int MaxPosition() const noexcept { return FMaxPosition; }
    // Nothing when nothing changes or Max < Min; else stores the range, clamps the position into
    // Min .. MaxPosition, notifies (Change) and repaints.
    void SetParams(int APosition, int AMin, int AMax);
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    // Clamped to 0 .. Max - Min + 1; the position is left where it is.
    void SetPageSize(int Value);
    int SmallChange() const noexcept { return FSmallChange; }
    void SetSmallChange(int Value) noexcept { FSmallChange = Value; }
    int LargeChange() const noexcept { return FLargeChange; }
    void SetLargeChange(int16_t Value) noexcept { FLargeChange = Value; }

    // -- Shape
    bool Vertical() const noexcept { return FVertical; }
    void SetVertical(bool Value);
    // Embedded in another control: no classic edge, and a click gives the focus to the owner.
    bool Embedded() const noexcept { return FEmbedded; }
    void SetEmbedded(bool Value);
    int ButtonSize() const noexcept { return FButtonSize; }
    void UpdateButtonSize();

    // -- Parts (client coordinates)
    TRect GetFirstButtonRect();
    TRect GetSecondButtonRect();
    TRect GetThumbRect();
    TRect GetFirstTrackRect();
    TRect GetSecondTrackRect();
    TRect GetGripperRect();
    // The part under a client point, in hit order: buttons, tracks, thumb.
    TXPScrollPart PartAt(TPoint P);
    TXPScrollPart HotPart() const noexcept { return FHotPart; }
    TXPScrollPart PressedPart() const noexcept { return FPressedPart; }
    // Hot part from the point; arms or stops the repeat of a held part (see the source).
    void UpdateHotPart(TPoint P);
    // One step of the given kind (also the end codes), through Scroll, to SetPosition.
    void ScrollStep(TXPScrollCode Code);
    // The paint state number of a piece (see XPScrollState) under the current state and look.
    int PartState(int GroupStart, TXPScrollPart Part);

    // The repeat timer (tests fire it with Trigger).
    TTimer* RepeatTimer() const noexcept { return FRepeatTimer; }

    TNotifyEvent OnChange;
    TXPScrollEvent OnScroll;

    // -- Drawing (frame k: 0 normal, 1 hot, 2 pressed, 3 disabled)
    virtual bool UseOwnDrawing() { return false; }
    virtual void DrawTrack(const TRect& R, int State);
    virtual void DrawArrow(const TRect& R, int State, bool First, int GlyphBase);
    virtual void DrawThumb(const TRect& R, int State);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void WMLButtonDown(TMessage& Message) override;
    void WMLButtonDblClk(TMessage& Message) override;
    void WMLButtonUp(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    void WMKeyDown(TMessage& Message) override;
    void WMKeyUp(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    virtual void WMCaptureChanged(TMessage& Message);

protected:
    virtual void Change();
    virtual void Scroll(TXPScrollCode ScrollCode, int& ScrollPos);
    void CreateParams(TCreateParams& Params) override;
    void CreateHandle() override;
    void RequestAlign() override;
    void Paint() override;

private:
    using TPartRectFunc = TRect (TCustomXPScrollBar::*)();
    void UpdateMaxPosition();
    void RepeatTimerTick(TObject* Sender);
    // Ends a press: the drag reports its position, the repeat stops, the end code follows.
    void EndPress();
    void ReleaseWithoutButtonUp();
    TPoint CursorPoint();
    int Along(TPoint P) const { return FVertical ? P.y : P.x; }
    int Length() { return FVertical ? ClientHeight() : ClientWidth(); }

    bool FVertical = false;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FPageSize = 0;
    int FMaxPosition = 100;
    int FSmallChange = 1;
    int16_t FLargeChange = 1;
    bool FEmbedded = false;
    TXPScrollPart FHotPart = spNone;
    TXPScrollPart FPressedPart = spNone;
    int FDragOffset = 0;
    int FThumbSize = 0;
    int FButtonSize = 17;
    TTimer* FRepeatTimer = nullptr;
    TPartRectFunc FPressedRect = nullptr;
    TXPScrollCode FRepeatCode = scLineUp;
    bool FReleasing = false;
    TPoint FLastPoint{-1, -1};
};

// The form reader knows the scroll bar by name.
void RegisterXPScrollClasses();

// The shared skins live from the first scroll bar to the module's end.
void XPScrollsInitialization();
void XPScrollsFinalization();
