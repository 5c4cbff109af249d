// Standard controls of the class-library stand-in: the label (painted by its parent), the static
// text (a windowed label, readable through Win32), the push button and the check box (both built
// on the system's button).
#pragma once

#include "Controls.h"

// ---- Label ---------------------------------------------------------------------------------

class TCustomLabel : public TGraphicControl {
    PW_DECLARE_CLASS(TCustomLabel, TGraphicControl)

    void Init(TComponent* AOwner);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& Message) override;

    TAlignment Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const noexcept { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool ShowAccelChar() const noexcept { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // A transparent label lets its parent show through (it is not opaque).
    bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
    void SetTransparent(bool Value);
    TWinControl* FocusControl() const noexcept { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    virtual void CMDialogChar(TMessage& Message);

protected:
    void Paint() override;
    // Draws (or with DT_CALCRECT measures) the caption into Rect.
    void DoDrawText(TRect& Rect, UINT Flags);

private:
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
    PW_DECLARE_CLASS(TLabel, TCustomLabel)
    static TLabel* Create(TComponent* AOwner) { return Construct<TLabel>(AOwner); }
};

// ---- Static text ---------------------------------------------------------------------------

class TStaticText : public TWinControl {
    PW_DECLARE_CLASS(TStaticText, TWinControl)

    static TStaticText* Create(TComponent* AOwner) { return Construct<TStaticText>(AOwner); }
    void Init(TComponent* AOwner);
    TAlignment Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool ShowAccelChar() const noexcept { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FShowAccelChar = true;
};

// ---- Buttons -------------------------------------------------------------------------------

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
PW_ENUM_NAMES(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

// A control built on the system button: a mouse press first takes the focus, and a click that
// cannot take it is dropped.
class TButtonControl : public TWinControl {
    PW_DECLARE_CLASS(TButtonControl, TWinControl)

    void Init(TComponent* AOwner);
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    virtual void CNCommand(TMessage& Message);
    bool ClicksDisabled() const noexcept { return FClicksDisabled; }
    void SetClicksDisabled(bool Value) noexcept { FClicksDisabled = Value; }

private:
    bool FClicksDisabled = false;
};

class TButton : public TButtonControl {
    PW_DECLARE_CLASS(TButton, TButtonControl)

    static TButton* Create(TComponent* AOwner) { return Construct<TButton>(AOwner); }
    void Init(TComponent* AOwner);
    // Sets the form's modal result to ModalResult, then OnClick.
    void Click() override;

    bool Default() const noexcept { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const noexcept { return FCancel; }
    void SetCancel(bool Value) noexcept { FCancel = Value; }
    int ModalResult() const noexcept { return FModalResult; }
    void SetModalResult(int Value) noexcept { FModalResult = Value; }
    // Enter clicks the active button: the focused button, or the default one.
    bool Active() const noexcept { return FActive; }

    void Dispatch(TMessage& Message) override;
    void CNCommand(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMFocusChanged(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void SetButtonStyle(bool ADefault);

private:
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    int FModalResult = 0;
};

class TCheckBox : public TButtonControl {
    PW_DECLARE_CLASS(TCheckBox, TButtonControl)

    static TCheckBox* Create(TComponent* AOwner) { return Construct<TCheckBox>(AOwner); }
    void Init(TComponent* AOwner);

    TCheckBoxState State() const noexcept { return FState; }
    // A change clicks the box (OnClick), unless clicks are disabled.
    void SetState(TCheckBoxState Value);
    bool Checked() const noexcept { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const noexcept { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) noexcept { FAllowGrayed = Value; }
    TLeftRight Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    // Unchecked, (grayed when allowed,) checked, unchecked ...
    virtual void Toggle();

    void CNCommand(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TLeftRight FAlignment = taRightJustify;
};
