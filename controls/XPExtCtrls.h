// The up-down control: two step buttons side by side or one above the other, drawn in the three
// looks or flat, stepping once per release and repeating while a button is held.
#pragma once

#include "ExtCtrls.h"
#include "XPControls.h"

#include <windows.h>

#include <cstdint>

enum TUpDownKind : uint8_t { udkHorizontal, udkVertical };
PW_ENUM_NAMES(TUpDownKind, "udkHorizontal", "udkVertical")

// A control that carries an up-down as its own button (the spin edit): the up-down asks it before
// each step and lets it step first.
class IXPUpDownHost {
public:
    virtual bool UpDownReadOnly() = 0;
    virtual void UpDownUpClick() = 0;
    virtual void UpDownDownClick() = 0;

protected:
    ~IXPUpDownHost() = default;
};

class TXPUpDown : public TXPCustomControl {
    PW_DECLARE_CLASS(TXPUpDown, TXPCustomControl)

    static TXPUpDown* Create(TComponent* AOwner) { return Construct<TXPUpDown>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;
    void Click() override;

    TUpDownKind Kind() const noexcept { return FKind; }
    void SetKind(TUpDownKind Value);
    bool Flat() const noexcept { return FFlat; }
    void SetFlat(bool Value);
    TControl* Associate() const noexcept { return FAssociate; }
    void SetAssociate(TControl* Value) noexcept { FAssociate = Value; }

    void StepUp();
    void StepDown();
    virtual void UpClick();
    virtual void DownClick();
    virtual void DrawButton(const TRect& R, bool Pressed, bool Hot, bool IsFirst);

    TRect GetFirstButtonRect();
    TRect GetSecondButtonRect();
    void UpdateButtonStates(TPoint P);
    TTimer* GetRepeatTimer();
    // The timer when it has been made (nil before the first press).
    TTimer* RepeatTimer() const noexcept { return FTimer; }
    bool MouseInControl() const noexcept { return FMouseInControl; }

    bool FirstPressed() const noexcept { return FFirstPressed; }
    bool FirstHot() const noexcept { return FFirstHot; }
    bool SecondPressed() const noexcept { return FSecondPressed; }
    bool SecondHot() const noexcept { return FSecondHot; }
    bool MouseDown() const noexcept { return FMouseDown; }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

    void Dispatch(TMessage& Message) override;
    void WMLButtonDown(TMessage& Message) override;
    void WMLButtonUp(TMessage& Message) override;
    void WMLButtonDblClk(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    virtual void WMCaptureChanged(TMessage& Message);

protected:
    void Paint() override;
    void DrawFlatArrow(const TRect& R, TColor Color, bool IsFirst);
    void ApplyKindSize();
    void RepeatTimerTick(TObject* Sender);
    bool InFirst(TPoint P);
    bool InSecond(TPoint P);

    bool FFirstPressed = false;
    bool FFirstHot = false;
    bool FSecondPressed = false;
    bool FSecondHot = false;
    bool FMouseInControl = false;
    bool FMouseDown = false;
    bool FStepUp = false;
    TUpDownKind FKind = udkHorizontal;
    TTimer* FTimer = nullptr;
    bool FFlat = false;
    TControl* FAssociate = nullptr;
};

// The form reader learns TXPUpDown (a library calls it once in its start-up).
void RegisterXPExtCtrlsClasses();
// Shut-down: the up-down images are freed (they are made by the first up-down).
void XPExtCtrlsInitialization();
void XPExtCtrlsFinalization();
