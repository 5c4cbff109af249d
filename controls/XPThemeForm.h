// The painted XP window frame of the dialogs in the XP-colours look: a frame object takes over the
// dialog's window procedure for the non-client messages (size, painting, hit tests, caption
// buttons, the rounded top corners); its look comes from a theme-data object drawn from the
// library's skin images ("FRAMECAPTION", "FRAMELEFT", ..., "CLOSEBUTTONGLYPH").
#pragma once

#include "Forms.h"

#include <windows.h>

class TAlphaImage;

// Caption button states.
constexpr int cbsNormal = 0, cbsHot = 1, cbsPressed = 2, cbsDisabled = 3;
// Caption buttons.
constexpr uint8_t cbNone = 0, cbHelp = 1, cbMinimize = 2, cbMaximize = 3, cbClose = 4;

class TFormThemeData : public TObject {
    PW_DECLARE_CLASS(TFormThemeData, TObject)

    virtual void DrawFrameBottom(const TRect& Rect, HDC DC, bool Active) = 0;
    virtual void DrawCaptionBar(const TRect& Rect, HDC DC, bool Active) = 0;
    virtual void DrawCaptionText(const TRect& Rect, HDC DC, const std::string& Text, bool Active) = 0;
    virtual void DrawCloseButton(const TRect& Rect, HDC DC, int State, bool Active) = 0;
    virtual void DrawHelpButton(const TRect& Rect, HDC DC, int State, bool Active) = 0;
    virtual void DrawFrameLeft(const TRect& Rect, HDC DC, bool Active) = 0;
    virtual void DrawMaxButton(const TRect& Rect, HDC DC, int State, bool Active) = 0;
    virtual void DrawMinButton(const TRect& Rect, HDC DC, int State, bool Active) = 0;
    virtual void DrawRestoreButton(const TRect& Rect, HDC DC, int State, bool Active) = 0;
    virtual void DrawFrameRight(const TRect& Rect, HDC DC, bool Active) = 0;
    virtual void DrawCaptionIcon(const TRect& Rect, HDC DC, HICON Icon, bool Active) = 0;
    virtual HRGN CreateWindowRegion(int Width, int Height) = 0;
    virtual TColor GetFormColor() = 0;
    virtual int GetSystemCaptionHeight() = 0;
    virtual int GetMetric(int Index) = 0;
};

// Metric indexes of GetMetric.
enum : int {
    tmBorderWidth = 0, tmCaptionHeight, tmFontHeight, tmButtonGap, tmButtonRight, tmButtonTop, tmButtonBottom,
    tmIconSize, tmTextMargin, tmTextMarginNextTo, tmIconLeft
};

class TFormThemeData_WinXP : public TFormThemeData {
    PW_DECLARE_CLASS(TFormThemeData_WinXP, TFormThemeData)

    static TFormThemeData_WinXP* Create() { return Construct<TFormThemeData_WinXP>(); }
    void Init();
    void Destroy() override;

    void DrawFrameBottom(const TRect& Rect, HDC DC, bool Active) override;
    void DrawCaptionBar(const TRect& Rect, HDC DC, bool Active) override;
    void DrawCaptionText(const TRect& Rect, HDC DC, const std::string& Text, bool Active) override;
    void DrawCloseButton(const TRect& Rect, HDC DC, int State, bool Active) override;
    void DrawHelpButton(const TRect& Rect, HDC DC, int State, bool Active) override;
    void DrawFrameLeft(const TRect& Rect, HDC DC, bool Active) override;
    void DrawMaxButton(const TRect& Rect, HDC DC, int State, bool Active) override;
    void DrawMinButton(const TRect& Rect, HDC DC, int State, bool Active) override;
    void DrawRestoreButton(const TRect& Rect, HDC DC, int State, bool Active) override;
    void DrawFrameRight(const TRect& Rect, HDC DC, bool Active) override;
    void DrawCaptionIcon(const TRect& Rect, HDC DC, HICON Icon, bool Active) override;
    HRGN CreateWindowRegion(int Width, int Height) override;
    TColor GetFormColor() override { return static_cast<TColor>(0xD8E9EC); }
    int GetSystemCaptionHeight() override { return FSystemCaptionHeight; }
    int GetMetric(int Index) override;

private:
    void DrawTwoFrameSkin(TAlphaImage* Image, const TRect& Centre, const TRect& Rect, HDC DC, bool Active);
    void DrawButton(TAlphaImage* Face, TAlphaImage* Glyph, const TRect& Rect, HDC DC, int State, bool Active);

    int FBorderWidth = 4;
    TAlphaImage* FFrameBottom = nullptr;
    TAlphaImage* FCaptionButton = nullptr;
    TFont* FCaptionFont = nullptr;
    int FFontHeight = 0;
    int FCaptionHeight = 0;
    TAlphaImage* FFrameCaption = nullptr;
    TAlphaImage* FCloseButton = nullptr;
    TAlphaImage* FCloseGlyph = nullptr;
    TAlphaImage* FHelpGlyph = nullptr;
    TAlphaImage* FFrameLeft = nullptr;
    TAlphaImage* FMaxGlyph = nullptr;
    TAlphaImage* FMinGlyph = nullptr;
    TAlphaImage* FRestoreGlyph = nullptr;
    TAlphaImage* FFrameRight = nullptr;
    int FSystemCaptionHeight = 0;
};

// The library's one theme-data object (made on first use, freed by XPThemeFormFinalization).
TFormThemeData* GetThemeData();
void XPThemeFormFinalization();

// Where the frame's parts lie, for a window at (L, T) of W x H (screen coordinates).
struct TFrameLayout {
    TRect Caption, Icon, Close, Max, Min, Help, Text;
    bool ShowIcon = false, ShowClose = false, ShowMax = false, ShowRestore = false, ShowMin = false,
         ShowHelp = false;
};

class TThemeForm : public TComponent {
    PW_DECLARE_CLASS(TThemeForm, TComponent)

    static TThemeForm* Create(TCustomForm* Dialog, TFormThemeData* ThemeData)
    {
        return Construct<TThemeForm>(Dialog, ThemeData);
    }
    void Init(TCustomForm* Dialog, TFormThemeData* ThemeData);
    void Destroy() override;

    void WndProc(TMessage& Message);
    TFrameLayout Layout();
    // The caption button under a screen point, cbNone when none.
    uint8_t ButtonAt(POINT Screen);
    void PaintFrame(bool Active);

    uint8_t HotButton() const noexcept { return FHotButton; }
    uint8_t PressedButton() const noexcept { return FPressedButton; }
    uint8_t CapturedButton() const noexcept { return FCapturedButton; }
    TCustomForm* Form() const noexcept { return FForm; }

private:
    int ButtonState(uint8_t Button);
    void SetHotButton(uint8_t Value);
    void SetPressedButton(uint8_t Value);
    void ApplyRegion(int Width, int Height, bool Redraw);
    void Default(TMessage& Message) { FOldWindowProc(Message); }
    HWND Wnd();

    uint8_t FCapturedButton = 0;
    TCustomForm* FForm = nullptr;
    TWndMethod FOldWindowProc;
    int FWindowHeight = 0;
    uint8_t FHotButton = 0;
    uint8_t FPressedButton = 0;
    bool FResizing = false;
    int FWindowWidth = 0;
    bool FRegionDirty = false;
    TFormThemeData* FThemeData = nullptr;
    bool FTrackingLeave = false;
};

// In the XP-colours look, the dialog gets the painted frame (owned by the dialog).
void AttachFormTheme(TCustomForm* Dialog);
// The frame object of a dialog, nil when it has none.
TThemeForm* FindFormTheme(TCustomForm* Dialog);
