// The container panel of the dialogs: a raised face, a bitmap, gradients, a plain fill with
// selectable border sides, wave patterns, or a rounded title panel, in the current look.
#pragma once

#include "XPControls.h"

#include <windows.h>

#include <cstdint>

enum TXPExtPanelKind {
    epkBackground, epkBitmap, epkGradient, epkSimple, epkMSMoney, epkWavy, epkGradientWithBitmap, epkVerticalWavy
};
PW_ENUM_NAMES(TXPExtPanelKind, "epkBackground", "epkBitmap", "epkGradient", "epkSimple", "epkMSMoney", "epkWavy",
              "epkGradientWithBitmap", "epkVerticalWavy")

enum TGradientPanelStyle { gsLeftToRight, gsTopToBottom, gsTopShadow };
PW_ENUM_NAMES(TGradientPanelStyle, "gsLeftToRight", "gsTopToBottom", "gsTopShadow")

// The lightness of a wave pattern at Pos of Extent: a ripple of three steps over a fall of about
// 20 steps, kept to 0..255 and rounded half to even.
uint8_t WaveLightness(uint8_t L, int Pos, int Extent);

class TXPCustomExtPanel : public TXPCustomControl {
    PW_DECLARE_CLASS(TXPCustomExtPanel, TXPCustomControl)

    void Init(TComponent* AOwner);
    void Destroy() override;
    void Loaded() override;
    void AdjustClientRect(TRect& Rect) override;

    TXPExtPanelKind Kind() const noexcept { return FKind; }
    void SetKind(TXPExtPanelKind Value);
    TAlignment Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const noexcept { return FLayout; }
    void SetLayout(TTextLayout Value);
    TBitmap* Bitmap() const noexcept { return FBitmap; }
    void SetBitmap(TBitmap* Value);
    bool BitmapTransparent() const noexcept { return FBitmapTransparent; }
    void SetBitmapTransparent(bool Value);
    bool Stretch() const noexcept { return FStretch; }
    void SetStretch(bool Value);
    TColor BeginColor() const noexcept { return FBeginColor; }
    void SetBeginColor(TColor Value);
    TColor EndColor() const noexcept { return FEndColor; }
    void SetEndColor(TColor Value);
    TGradientPanelStyle GradientStyle() const noexcept { return FGradientStyle; }
    void SetGradientStyle(TGradientPanelStyle Value);
    TColor BorderColor() const noexcept { return FBorderColor; }
    void SetBorderColor(TColor Value);
    bool ShowBorder() const noexcept { return FShowBorder; }
    void SetShowBorder(bool Value);
    bool ShowTop() const noexcept { return FShowTop; }
    void SetShowTop(bool Value);
    bool ShowBottom() const noexcept { return FShowBottom; }
    void SetShowBottom(bool Value);
    bool ShowLeft() const noexcept { return FShowLeft; }
    void SetShowLeft(bool Value);
    bool ShowRight() const noexcept { return FShowRight; }
    void SetShowRight(bool Value);
    void SetBorderWidth(int Value) override;
    bool Transparent() const noexcept { return FTransparent; }
    void SetTransparent(bool Value);
    bool UseDefaultColor() const noexcept { return FUseDefaultColor; }
    void SetUseDefaultColor(bool Value);
    // The window region of the rounded kind while it is applied (the system owns it).
    HRGN RoundRegion() const noexcept { return FRoundRegion; }

    TNotifyEvent OnPaint;

    virtual bool IsContentHidden() { return false; }
    virtual bool IsRoundedKind() { return FKind == epkMSMoney; }
    virtual HRGN CreateRoundRegion();

    void Dispatch(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;

protected:
    void Paint() override;
    void PaintKind(HDC DC);
    void PaintBackground(HDC DC);
    void PaintBitmap(HDC DC, bool FillBackground);
    void PaintGradient(HDC DC);
    void PaintSimple(HDC DC);
    void PaintWavy(HDC DC);
    void PaintVerticalWavy(HDC DC);
    void PaintTitledWavy(HDC DC);
    void UpdateRoundRegion();
    void ApplyRoundRegion();
    void RemoveRoundRegion();
    // Colour assignments of the panel itself (the look's face colour), which do not count as a
    // colour chosen from outside.
    void SetOwnColor(TColor Value);

private:
    void BitmapChanged(TObject* Sender);
    void RepaintFor(bool Repaint);
    void FillClient(HDC DC, TColor Color);
    int TitleTextHeight();

    TXPExtPanelKind FKind = epkBackground;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    TBitmap* FBitmap = nullptr;
    bool FBitmapTransparent = false;
    bool FStretch = false;
    TColor FBeginColor = cl3DDkShadow;
    TColor FEndColor = clBtnFace;
    TGradientPanelStyle FGradientStyle = gsTopShadow;
    TColor FBorderColor = cl3DDkShadow;
    bool FShowBorder = false;
    bool FShowTop = true;
    bool FShowBottom = true;
    bool FShowLeft = true;
    bool FShowRight = true;
    bool FTransparent = true;
    bool FUseDefaultColor = true;
    bool FSettingOwnColor = false;
    HRGN FRoundRegion = nullptr;
};

class TXPExtPanel : public TXPCustomExtPanel {
    PW_DECLARE_CLASS(TXPExtPanel, TXPCustomExtPanel)
    static TXPExtPanel* Create(TComponent* AOwner) { return Construct<TXPExtPanel>(AOwner); }
};

// The form reader learns TXPExtPanel (a library calls it once in its start-up).
void RegisterXPPanelsClasses();
