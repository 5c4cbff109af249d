/*
 * Implements the standard controls declared alongside: a label painted onto its parent's canvas,
 * and a static text, push button and check box built as subclassed system windows. Property
 * setters store the new value and then repaint, resize or rebuild the window, depending on whether
 * the value is used by drawing code or by window styles fixed at creation. Accelerator keys reach
 * these controls as CM_DIALOGCHAR and CM_DIALOGKEY messages. Button notifications arrive as
 * CN_COMMAND, which TButtonControl routes to CNCommand, where the button clicks and the check box
 * toggles. Which button looks like the default one follows CM_FOCUSCHANGED, which the button asks
 * its form to resend when Default changes.
 */
#include "StdCtrls.h"

#include "Forms.h"

#include <algorithm>

// ---- TCustomLabel --------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TCustomLabel, TGraphicControl)
    PW_PROPERTY(Alignment, Alignment, SetAlignment)
    PW_PROPERTY(Layout, Layout, SetLayout)
    PW_PROPERTY(WordWrap, WordWrap, SetWordWrap)
    PW_PROPERTY(ShowAccelChar, ShowAccelChar, SetShowAccelChar)
    PW_PROPERTY(Transparent, Transparent, SetTransparent)
    PW_PROPERTY(FocusControl, FocusControl, SetFocusControl)
PW_END_CLASS()

void TCustomLabel::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // Labels start opaque; Transparent() is read only from csOpaque, so SetTransparent works by
    // removing or adding this style.
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
    // A 65 by 17 starting size; switching AutoSize on next lets CanAutoSize replace it with the
    // caption's measured size.
    SetBounds(Left(), Top(), 65, 17);
    SetAutoSize(true);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    // FreeNotification in SetFocusControl is what brings this notice; clearing the pointer keeps
    // CMDialogChar from focusing a control that is gone.
    if (Operation == opRemove && AComponent == FFocusControl)
        FFocusControl = nullptr;
}

void TCustomLabel::Dispatch(TMessage& Message)
{
    // CMDialogChar is declared here rather than inherited, so the label routes this message to it
    // itself and the inherited dispatch never sees it.
    if (Message.Msg == CM_DIALOGCHAR) {
        CMDialogChar(Message);
        return;
    }
    inherited::Dispatch(Message);
}

void TCustomLabel::SetFocusControl(TWinControl* Value)
{
    if (FFocusControl == Value)
        return;
    FFocusControl = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TCustomLabel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    // Wrapping changes the measured size, so the label is resized before it is repainted.
    AdjustSize();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
    if (FShowAccelChar == Value)
        return;
    FShowAccelChar = Value;
    // With accelerators off, each '&' is drawn instead of hidden, so the text's width changes.
    AdjustSize();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value)
{
    if (Transparent() == Value)
        return;
    if (Value)
        SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    else
        SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    Invalidate();
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags)
{
    std::string text = Caption();
    // When measuring, an empty caption or a lone '&' taken as a prefix gets a space, so the
    // rectangle gets one line's height instead of none.
    if ((Flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&")))
        text += ' ';
    // Without DT_NOPREFIX, DrawText hides each '&' and underlines the letter after it.
    if (!FShowAccelChar)
        Flags |= DT_NOPREFIX;
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    c->RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
    HDC dc = c->Handle();
    // Disabled text is drawn twice: in the highlight colour one pixel down and right, then in the
    // shadow colour in place, giving an etched look. Rect is moved back between the two so it ends
    // at the unshifted position.
    if (!Enabled()) {
        OffsetRect(&Rect, 1, 1);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &Rect, Flags);
        OffsetRect(&Rect, -1, -1);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &Rect, Flags);
    } else {
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font()->Color())));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &Rect, Flags);
    }
}

bool TCustomLabel::CanAutoSize(int& NewWidth, int& NewHeight)
{
    // While the component is being read from a stream, the stored size is kept.
    if (ComponentState().Contains(csReading))
        return false;
    std::string text = Caption();
    if (text.empty() || (FShowAccelChar && text == "&"))
        text += ' ';
    // With wrapping, the text is measured within the offered width; otherwise width 0 with
    // DT_CALCRECT lets DrawText widen the rectangle to the longest line.
    RECT r{0, 0, FWordWrap ? NewWidth : 0, 0};
    UINT flags = DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0) | (FShowAccelChar ? 0 : DT_NOPREFIX);
    TMeasureDC dc;
    HGDIOBJ old = SelectObject(dc.Handle(), Font()->Handle());
    DrawTextA(dc.Handle(), text.c_str(), static_cast<int>(text.size()), &r, flags);
    // One line is drawn from the left edge: the room its last letter reaches past the advance
    // keeps that letter whole (an italic "f").
    if (!FWordWrap)
        r.right += TextOverhang(dc.Handle(), text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc.Handle(), old);
    // Example: a caption measuring 30 by 13 with an overhang of 2 gives a 32 by 13 label.
    NewWidth = r.right;
    NewHeight = r.bottom;
    return true;
}

void TCustomLabel::Paint()
{
    // Indexed by FAlignment, so its order has to follow TAlignment's values.
    static const UINT alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    TCanvas* c = Canvas();
    TRect client = ClientRect();
    // A transparent label skips the fill and leaves the parent's painting in place; the brush is
    // cleared either way so the text gets no background box.
    if (!Transparent()) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(client);
    }
    c->Brush()->SetStyle(bsClear);
    TRect r = client;
    UINT style = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | alignments[FAlignment];
    if (AutoSize() && !FWordWrap) {
        // The room the size keeps for the last letter's overhang is not the text's: any
        // alignment places the text in the rest, and the letter reaches into that room (the
        // label's bounds clip it; DrawText would at the rectangle).
        std::string text = Caption();
        c->Font()->Assign(Font());
        c->RequiredState(TCanvasState{csHandleValid, csFontValid});
        r.right -= TextOverhang(c->Handle(), text.c_str(), static_cast<int>(text.size()));
        style |= DT_NOCLIP;
    }
    // For the other layouts the text is measured on a copy and the real rectangle shifted down:
    // with a label 40 high and text 13 high, bottom moves it by 27 and centre by 13.
    if (FLayout != tlTop) {
        TRect calc = r;
        DoDrawText(calc, style | DT_CALCRECT);
        int dy = FLayout == tlBottom ? Height() - calc.bottom : (Height() - calc.bottom) / 2;
        OffsetRect(&r, 0, dy);
    }
    DoDrawText(r, style);
}

void TCustomLabel::CMTextChanged(TMessage& Message)
{
    inherited::CMTextChanged(Message);
    Invalidate();
    AdjustSize();
}

void TCustomLabel::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    AdjustSize();
}

void TCustomLabel::CMDialogChar(TMessage& Message)
{
    // The accelerator focuses FocusControl, never the label itself; Result 1 marks the character
    // as used.
    if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(Message.CharCode(), Caption()) &&
        FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
    }
}

PW_BEGIN_CLASS(TLabel, TCustomLabel)
PW_END_CLASS()

// ---- TStaticText ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TStaticText, TWinControl)
    PW_PROPERTY(Alignment, Alignment, SetAlignment)
    PW_PROPERTY(ShowAccelChar, ShowAccelChar, SetShowAccelChar)
PW_END_CLASS()

void TStaticText::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // This set replaces the inherited control style as a whole instead of adding to it.
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csReplicatable, csDoubleClicks});
    SetBounds(Left(), Top(), 65, 17);
}

void TStaticText::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // The window becomes a system STATIC control, so alignment and '&' handling come from the
    // style bits set next, indexed by FAlignment as in the label.
    CreateSubClass(Params, "STATIC");
    static const DWORD alignments[] = {SS_LEFT, SS_RIGHT, SS_CENTER};
    Params.Style |= alignments[FAlignment] | (FShowAccelChar ? 0 : SS_NOPREFIX);
}

void TStaticText::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    // Alignment and prefix handling live in the window style, so the window is rebuilt to apply
    // them.
    RecreateWnd();
}

void TStaticText::SetShowAccelChar(bool Value)
{
    if (FShowAccelChar == Value)
        return;
    FShowAccelChar = Value;
    RecreateWnd();
}

// ---- TButtonControl ------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TButtonControl, TWinControl)
PW_END_CLASS()

void TButtonControl::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
}

void TButtonControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press on an unfocused control first moves focus to it. FClicksDisabled is held
        // meanwhile, so a CN_COMMAND or a check box's SetState arriving during the focus change
        // does not click.
        if (!ComponentState().Contains(csDesigning) && !Focused()) {
            FClicksDisabled = true;
            ::SetFocus(Handle());
            FClicksDisabled = false;
            // If focus was refused, the press is dropped: the system button never sees it and no
            // click follows.
            if (!Focused())
                return;
        }
        break;
    case CN_COMMAND:
        if (FClicksDisabled)
            return;
        break;
    }
    inherited::WndProc(Message);
}

void TButtonControl::Dispatch(TMessage& Message)
{
    if (Message.Msg == CN_COMMAND) {
        CNCommand(Message);
        return;
    }
    inherited::Dispatch(Message);
}

void TButtonControl::CNCommand(TMessage& Message)
{
    // Without an override, the notification gets default handling.
    DefaultHandler(Message);
}

// ---- TButton -------------------------------------------------------------------------------

PW_BEGIN_CLASS(TButton, TButtonControl)
    PW_PROPERTY(Default, Default, SetDefault)
    PW_PROPERTY(Cancel, Cancel, SetCancel)
    PW_IDENT_PROPERTY(ModalResult, ModalResult, SetModalResult, ModalResultIdents())
PW_END_CLASS()

void TButton::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetBounds(Left(), Top(), 75, 25);
    SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    CreateSubClass(Params, "BUTTON");
    // Default only picks the first style; later changes go through SetButtonStyle without
    // rebuilding the window.
    Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CreateWnd()
{
    inherited::CreateWnd();
    // A new window starts with the default button active; later focus changes adjust it.
    FActive = FDefault;
}

void TButton::Click()
{
    // A button with no parent form only runs the inherited click.
    if (TCustomForm* form = GetParentForm(this))
        form->SetModalResult(FModalResult);
    inherited::Click();
}

void TButton::SetDefault(bool Value)
{
    FDefault = Value;
    // Resending CM_FOCUSCHANGED with the form's active control lets the buttons recompute FActive
    // and their style; without a window, CreateWnd takes FDefault later.
    if (HandleAllocated())
        if (TCustomForm* form = GetParentForm(this))
            form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TButton::SetButtonStyle(bool ADefault)
{
    if (!HandleAllocated())
        return;
    DWORD style = ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // The low four bits of the style hold the button type; BM_SETSTYLE is sent only when it
    // differs, and its lParam of 1 asks for a redraw.
    if ((GetWindowLongA(FHandle, GWL_STYLE) & 0x0F) != style)
        SendMessageA(FHandle, BM_SETSTYLE, style, 1);
}

void TButton::Dispatch(TMessage& Message)
{
    inherited::Dispatch(Message);
}

void TButton::CNCommand(TMessage& Message)
{
    // Only BN_CLICKED in WParam's high word clicks; other notifications are ignored.
    if (HIWORD(Message.WParam) == BN_CLICKED)
        Click();
}

void TButton::CMDialogKey(TMessage& Message)
{
    WORD key = Message.CharCode();
    // Enter clicks the active button and Escape a Cancel button, only with no shift state reported
    // and when the button can take focus; Result 1 stops the key there.
    if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) &&
        KeyDataToShiftState(Message.KeyData()).Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    inherited::CMDialogKey(Message);
}

void TButton::CMDialogChar(TMessage& Message)
{
    if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    inherited::CMDialogChar(Message);
}

void TButton::CMFocusChanged(TMessage& Message)
{
    auto* sender = reinterpret_cast<TWinControl*>(Message.LParam);
    // LParam carries the newly focused control. If it is a button, that button alone is active;
    // focus on anything else makes the default button active again. Tabbing from an edit to a
    // Cancel button makes Cancel active and the default button inactive.
    if (dynamic_cast<TButton*>(sender))
        FActive = sender == this;
    else
        FActive = FDefault;
    SetButtonStyle(FActive);
    inherited::CMFocusChanged(Message);
}

// ---- TCheckBox -----------------------------------------------------------------------------

PW_BEGIN_CLASS(TCheckBox, TButtonControl)
    PW_PROPERTY(State, State, SetState)
    PW_PROPERTY(Checked, Checked, SetChecked)
    PW_PROPERTY(AllowGrayed, AllowGrayed, SetAllowGrayed)
    PW_PROPERTY(Alignment, Alignment, SetAlignment)
PW_END_CLASS()

void TCheckBox::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetBounds(Left(), Top(), 97, 17);
    SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    CreateSubClass(Params, "BUTTON");
    // BS_3STATE keeps the system from changing the check itself: each click comes back as
    // BN_CLICKED and Toggle picks the next state. BS_LEFTTEXT puts the caption left of the box.
    Params.Style |= BS_3STATE | (FAlignment == taLeftJustify ? BS_LEFTTEXT : 0);
}

void TCheckBox::CreateWnd()
{
    inherited::CreateWnd();
    // The new window, including one rebuilt by RecreateWnd, is given the stored state; this
    // depends on cbUnchecked, cbChecked and cbGrayed matching BST_UNCHECKED, BST_CHECKED and
    // BST_INDETERMINATE (0, 1, 2).
    SendMessageA(FHandle, BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

void TCheckBox::SetState(TCheckBoxState Value)
{
    if (FState == Value)
        return;
    FState = Value;
    // Without a window, CreateWnd pushes the state later.
    if (HandleAllocated())
        SendMessageA(FHandle, BM_SETCHECK, static_cast<WPARAM>(FState), 0);
    // A change from code clicks too, except while the control is taking focus.
    if (!ClicksDisabled())
        Click();
}

void TCheckBox::SetAlignment(TLeftRight Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    RecreateWnd();
}

void TCheckBox::Toggle()
{
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::CNCommand(TMessage& Message)
{
    if (HIWORD(Message.WParam) == BN_CLICKED)
        Toggle();
}

void TCheckBox::CMDialogChar(TMessage& Message)
{
    if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
        SetFocus();
        // The box toggles only if focus was really taken; Result is 1 either way, so the character
        // stops here.
        if (Focused())
            Toggle();
        Message.Result = 1;
        return;
    }
    inherited::CMDialogChar(Message);
}
