// The speed button of the class-library stand-in: a button without a window, painted by its
// parent, pressed while the mouse is held on it and clicked on release inside it. Only what the
// owner-drawn edits build on: state, Down with group index, glyph, caption, flat look.
#pragma once

#include "Controls.h"

// bsDown is the look of an up button while the mouse is held on it, and bsExclusive is the look of
// a button that is down. bsDisabled is set while the control is disabled.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
PW_ENUM_NAMES(TButtonState, "bsUp", "bsDisabled", "bsDown", "bsExclusive")
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
PW_ENUM_NAMES(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")

class TSpeedButton : public TGraphicControl {
    PW_DECLARE_CLASS(TSpeedButton, TGraphicControl)

    static TSpeedButton* Create(TComponent* AOwner) { return Construct<TSpeedButton>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;
    void Click() override;

    TButtonState State() const noexcept { return FState; }
    bool Down() const noexcept { return FDown; }
    void SetDown(bool Value);
    int GroupIndex() const noexcept { return FGroupIndex; }
    // Changing the group neither repaints the button nor resets Down.
    void SetGroupIndex(int Value) noexcept { FGroupIndex = Value; }
    bool AllowAllUp() const noexcept { return FAllowAllUp; }
    void SetAllowAllUp(bool Value) noexcept { FAllowAllUp = Value; }
    bool Flat() const noexcept { return FFlat; }
    void SetFlat(bool Value);
    TBitmap* Glyph() const noexcept { return FGlyph; }
    // Passes Value to the owned bitmap's Assign. FGlyph itself is never replaced.
    void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
    int NumGlyphs() const noexcept { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    TButtonLayout Layout() const noexcept { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int Margin() const noexcept { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const noexcept { return FSpacing; }
    void SetSpacing(int Value);
    bool MouseInControl() const noexcept { return FMouseInControl; }

    void Dispatch(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    // Reached through Dispatch when a CM_BUTTONPRESSED message arrives.
    virtual void CMButtonPressed(TMessage& Message);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // Paint picks the frame, the glyph cell and the text colour from this field. Derived classes
    // can read and set it directly.
    TButtonState FState = bsUp;

private:
    void UpdateExclusive();
    void GlyphChanged(TObject* Sender);
    bool FDown = false;
    // True from a left press on the enabled button until the next MouseUp.
    bool FDragging = false;
    bool FMouseInControl = false;
    // 0 means no group, and SetDown then keeps Down false.
    int FGroupIndex = 0;
    // Overwritten with the sender's value each time a message from the same group arrives.
    bool FAllowAllUp = false;
    bool FFlat = false;
    TBitmap* FGlyph = nullptr;
    // Stays in the range 1 to 4 once set through SetNumGlyphs.
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    // The gap in pixels that Paint leaves between the glyph and the caption.
    int FSpacing = 4;
};
