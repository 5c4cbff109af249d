// Owner-drawn buttons: the press, hot and focus state every button-like control shares
// (TWinXPCustomButtonControl), the push button with Default, Cancel and ModalResult
// (TWinXPCustomButton), the push button with a glyph and the standard kinds (TXPCustomBitBtn,
// published as TXPBitBtn), and the three button skins they and the check and radio controls draw.
#pragma once

#include "AlphaImage.h"
#include "Buttons.h"
#include "Forms.h"
#include "ImgList.h"
#include "XPControls.h"

#include <windows.h>

#include <cstdint>
#include <string>

// ---- Shared skins --------------------------------------------------------------------------

// The push-button, check-box and radio-button skins of this library, loaded together on first use
// (never while the library is being loaded) and freed by the module's shut-down.
void LoadButtonSkins();
// "XPPUSHBUTTON", 20 x 115: five frames of 23 rows (normal, hot, pressed, disabled, default).
TAlphaImage* GetXPPushButtonImage();
// "XPCHECKBOX", 13 x 156: twelve frames of 13 rows (state + 4 when checked, + 8 when grayed;
// state 0 normal, 1 hot, 2 pressed, 3 disabled).
TAlphaImage* GetXPCheckBoxImage();
// "XPRADIOBUTTON", 13 x 104: eight frames of 13 rows (state + 4 when checked).
TAlphaImage* GetXPRadioButtonImage();

constexpr int XPPushButtonFrameWidth = 20;
constexpr int XPPushButtonFrameHeight = 23;
constexpr int XPCheckFrameSize = 13;
// The source rectangle of frame Index of a skin whose frames are FrameHeight rows high.
TRect SkinFrameRect(const TAlphaImage* Image, int Index, int FrameHeight);

// ---- Types ---------------------------------------------------------------------------------

enum TXPButtonStyle { xpbsOffice, xpbsWindows };
PW_ENUM_NAMES(TXPButtonStyle, "xpbsOffice", "xpbsWindows")

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
PW_ENUM_NAMES(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
              "bkRetry", "bkIgnore", "bkAll")

// 1 to 4 images side by side in a glyph.
using TNumGlyphs = int;

// The kind tables: caption (filled at the module's start-up), modal result, glyph resource.
const std::string& KindCaption(TBitBtnKind Kind);
TModalResult KindModalResult(TBitBtnKind Kind);
const char* KindGlyphName(TBitBtnKind Kind);
// The kind's glyph, loaded on first use from the first module holding a bitmap resource of its
// name (EResNotFound when none does) and kept until the module's shut-down; nil for bkCustom.
TBitmap* KindGlyph(TBitBtnKind Kind);

// ---- TWinXPCustomButtonControl -------------------------------------------------------------

// Press state of any button-like control: pressed while the left button is held inside it, or
// while space is held; a release inside (or space up) clicks. Losing the mouse capture without a
// button-up releases it without a click.
class TWinXPCustomButtonControl : public TXPCustomControl {
    PW_DECLARE_CLASS(TWinXPCustomButtonControl, TXPCustomControl)

    void Init(TComponent* AOwner);

    bool DrawPressed() const noexcept { return FDrawPressed; }
    void SetDrawPressed(bool Value);
    bool Pressing() const noexcept { return FPressing; }
    bool MouseInControl() const noexcept { return FMouseInControl; }
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool Value);

    virtual void DoClick();
    virtual void PressButton(int X, int Y);
    virtual void TrackPress(int X, int Y);
    virtual void ReleaseButton(int X, int Y);

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void WMLButtonDown(TMessage& Message) override;
    void WMLButtonDblClk(TMessage& Message) override;
    void WMLButtonUp(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    void WMKeyDown(TMessage& Message) override;
    void WMKeyUp(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    virtual void WMCaptureChanged(TMessage& Message);
    virtual void CNCommand(TMessage& Message);

protected:
    void CreateParams(TCreateParams& Params) override;

    bool FPressing = false;
    bool FKeyPressing = false;
    bool FDrawPressed = false;
    bool FMouseInControl = false;
    bool FWordWrap = false;
};

// ---- TWinXPCustomButton --------------------------------------------------------------------

// The states GetThemeState answers; the skin frame is the state less 2.
constexpr int ButtonStateNormal = 2;
constexpr int ButtonStateHot = 3;
constexpr int ButtonStatePressed = 4;
constexpr int ButtonStateDisabled = 5;
constexpr int ButtonStateDefault = 6;

class TWinXPCustomButton : public TWinXPCustomButtonControl {
    PW_DECLARE_CLASS(TWinXPCustomButton, TWinXPCustomButtonControl)

    void Init(TComponent* AOwner);
    void Click() override;

    bool Cancel() const noexcept { return FCancel; }
    void SetCancel(bool Value) noexcept { FCancel = Value; }
    bool Default() const noexcept { return FDefault; }
    void SetDefault(bool Value);
    TModalResult ModalResult() const noexcept { return FModalResult; }
    void SetModalResult(TModalResult Value) noexcept { FModalResult = Value; }
    TXPButtonStyle Style() const noexcept { return FStyle; }
    void SetStyle(TXPButtonStyle Value);
    TColor FrameColor() const noexcept { return FFrameColor; }
    void SetFrameColor(TColor Value);
    TColor HotColor() const noexcept { return FHotColor; }
    void SetHotColor(TColor Value);
    TColor HotFrameColor() const noexcept { return FHotFrameColor; }
    void SetHotFrameColor(TColor Value);
    TColor PressedColor() const noexcept { return FPressedColor; }
    void SetPressedColor(TColor Value);
    // The button Enter clicks: the focused push button, or the default one.
    bool Active() const noexcept { return FActive; }

    virtual int GetThemeState(bool Enabled, bool Pressed, bool Hot);
    virtual bool GlyphShiftsWhenPressed() { return true; }
    virtual void DrawCaption(const TRect& R, TColor TextColor);
    virtual void DrawContent(const TRect& R, TColor TextColor);
    virtual void DrawFace(TColor TextColor, TRect R, const TRect* ClipRect, bool Enabled, bool Pressed, bool Hot,
                          bool DrawContent);
    TRect GetFocusRect();

    void Dispatch(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMFocusChanged(TMessage& Message) override;

protected:
    void Paint() override;
    void CreateWnd() override;
    // Visible and enabled, up through its parents: only then do Enter and Escape reach it.
    bool CanBeClickedByKey();

    bool FCancel = false;
    bool FDefault = false;
    TModalResult FModalResult = mrNone;
    TXPButtonStyle FStyle = xpbsWindows;
    TColor FHotColor = 0xD2BDB6;
    TColor FPressedColor = 0xB59285;
    TColor FHotFrameColor = 0x6A240A;
    TColor FFrameColor = clWindowFrame;
    bool FActive = false;
};

// ---- TXPCustomBitBtn, TXPBitBtn ------------------------------------------------------------

class TXPCustomBitBtn : public TWinXPCustomButton {
    PW_DECLARE_CLASS(TXPCustomBitBtn, TWinXPCustomButton)

    void Init(TComponent* AOwner);
    void Destroy() override;
    void Click() override;

    TBitmap* Glyph() const noexcept { return FGlyph; }
    void SetGlyph(TBitmap* Value);
    TButtonLayout Layout() const noexcept { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int Margin() const noexcept { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const noexcept { return FSpacing; }
    void SetSpacing(int Value);
    TNumGlyphs NumGlyphs() const noexcept { return FNumGlyphs; }
    void SetNumGlyphs(TNumGlyphs Value);
    TBitBtnKind Kind();
    void SetKind(TBitBtnKind Value);
    bool IsCustomKind() { return Kind() == bkCustom; }
    bool MultilineCaption() const noexcept { return FWordWrap; }
    void SetMultilineCaption(bool Value) { SetWordWrap(Value); }
    TCustomImageList* GlyphList() const noexcept { return FGlyphList; }
    int GetGlyphIndex();

    void DrawContent(const TRect& R, TColor TextColor) override;

protected:
    void GlyphChanged(TObject* Sender);
    void BuildGlyphList();

    TCustomImageList* FGlyphList = nullptr;
    TBitmap* FGlyph = nullptr;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TNumGlyphs FNumGlyphs = 1;
    TBitBtnKind FKind = bkCustom;
    bool FModifiedGlyph = false;
};

class TXPBitBtn : public TXPCustomBitBtn {
    PW_DECLARE_CLASS(TXPBitBtn, TXPCustomBitBtn)
    static TXPBitBtn* Create(TComponent* AOwner) { return Construct<TXPBitBtn>(AOwner); }
};

// ---- 8-bit hot keys ------------------------------------------------------------------------

// Every single "&" removed, "&&" kept as one "&"; the result is the position (from 1) of the
// character that followed the last single "&", 0 when there is none.
int StripHotKeyMarksAnsi(std::string& S);
std::string GetStrippedCaptionAnsi(const std::string& S);

// ---- TXPCheckControl, TXPRadioButton -------------------------------------------------------

// A glyph (check box or radio button) with its caption beside it, drawn in the three looks: the
// system's frame control (classic), a 13 x 13 cell of a skin (XP colours), the theme's element
// (visual styles).
class TXPCheckControl : public TWinXPCustomButtonControl {
    PW_DECLARE_CLASS(TXPCheckControl, TWinXPCustomButtonControl)

    void Init(TComponent* AOwner);
    void Dispatch(TMessage& Message) override;

    TLeftRight Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    bool Checked() { return GetChecked(); }
    bool DrawFocusRect() const noexcept { return FDrawFocusRect; }
    void SetDrawFocusRect(bool Value);

    virtual bool GetChecked() = 0;
    virtual void SetChecked(bool Value) = 0;
    virtual void PaintCaption(TColor BackColor, TColor TextColor);
    virtual void Toggle() = 0;
    virtual int GetThemePart() = 0;
    virtual int GetFirstThemedElement() = 0;
    virtual TAlphaImage* GetSkinImage() = 0;
    virtual UINT GetFrameControlState() = 0;
    // The theme state from the enabled, pressed and hot flags.
    virtual int GetThemeState(bool Enabled, bool Pressed, bool Hot) = 0;

    // The glyph's size in the current look.
    TPoint GlyphSize();
    int CurrentState() { return GetThemeState(Enabled(), FDrawPressed, FMouseInControl); }
    // Where the glyph stands in the client area.
    TRect GlyphRect();

    void CMDialogChar(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CNCommand(TMessage& Message) override;

protected:
    void Paint() override;
    void CreateWnd() override;
    // The height grows to the font's caption height + 2 (and to the glyph's + 4 on creation).
    void AdjustHeight(bool Creating);

    TLeftRight FAlignment = taRightJustify;
    bool FDrawFocusRect = true;
};

class TXPRadioButton : public TXPCheckControl {
    PW_DECLARE_CLASS(TXPRadioButton, TXPCheckControl)

    static TXPRadioButton* Create(TComponent* AOwner) { return Construct<TXPRadioButton>(AOwner); }
    void Init(TComponent* AOwner);
    void Loaded() override;

    int32_t GroupIndex() const noexcept { return FGroupIndex; }
    void SetGroupIndex(int32_t Value);
    // Unchecks every other radio button of the same parent and group.
    void UncheckSiblings();

    bool GetChecked() override { return FChecked; }
    void SetChecked(bool Value) override;
    void Toggle() override { SetChecked(true); }
    int GetThemePart() override { return 2; }
    int GetFirstThemedElement() override { return 7; }
    TAlphaImage* GetSkinImage() override { return GetXPRadioButtonImage(); }
    UINT GetFrameControlState() override;
    int GetThemeState(bool Enabled, bool Pressed, bool Hot) override;
    void DoClick() override;
    bool GetModified() override { return FChecked != FCommitted; }
    void ResetModified() override { FCommitted = FChecked; }

    void WMLButtonDown(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;

private:
    bool FChecked = false;
    int32_t FGroupIndex = 0;
    bool FCommitted = false;
    bool FMouseFocusing = false;
};

// ---- Start-up ------------------------------------------------------------------------------

// The form reader learns TXPBitBtn and TXPRadioButton (a library calls it once in its start-up).
void RegisterWinXPButtonsClasses();
// Start-up: the kind captions. Shut-down: the skins, the kind glyphs and the captions are freed.
void WinXPButtonsInitialization();
void WinXPButtonsFinalization();
