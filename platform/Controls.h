// Controls of the class-library stand-in: TControl (bounds, alignment, visibility, text, colour
// and font with parent inheritance, mouse), TWinControl (a window made on demand from
// CreateParams, children, focus and tab order, the key protocol, painting), TCustomControl (a
// canvas and Paint) and TGraphicControl (a control painted by its parent, without a window).
//
// Messages. Every message of a control goes through WindowProc (replaceable; WndProc by default),
// then Dispatch, which picks the class's handler by message number; a message that no class
// handles ends in DefaultHandler (the window's default procedure for a windowed control).
// A class handles a message the way the class library does:
//   - a message its ancestors already handle: override the virtual handler (WMPaint, CMTextChanged,
//     ...) and call inherited::WMPaint(Message) for the ancestor's handling;
//   - any other message: override Dispatch, switch on Message.Msg, call the handler, and pass
//     every other message to inherited::Dispatch(Message); inside such a handler "inherited" is
//     inherited::Dispatch(Message).
//
// Windows. Each module (DLL or program) that links this library registers its own window classes,
// named by the control's class name, with its own module handle, and finds the control of a window
// through a window property whose name holds that module handle, so several modules with their own
// copy of the library live side by side in one process. No exception leaves a window procedure:
// each goes to Application()->HandleException.
#pragma once

#include "Classes.h"
#include "Graphics.h"
#include "Messages.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TControlCanvas;

// ---- Types ---------------------------------------------------------------------------------

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
PW_ENUM_NAMES(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
PW_ENUM_NAMES(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
using TAnchors = TSet<TAnchorKind>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
PW_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
using TLeftRight = TAlignment;

enum TTextLayout { tlTop, tlCenter, tlBottom };
PW_ENUM_NAMES(TTextLayout, "tlTop", "tlCenter", "tlBottom")

// Also the forms' border style; a control's BorderStyle uses the first two.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
PW_ENUM_NAMES(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin")
using TBorderStyle = TFormBorderStyle;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
PW_ENUM_NAMES(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace")

enum TMouseButton { mbLeft, mbRight, mbMiddle };
PW_ENUM_NAMES(TMouseButton, "mbLeft", "mbRight", "mbMiddle")

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
PW_ENUM_NAMES(TShiftStateItem, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble")
using TShiftState = TSet<TShiftStateItem>;

enum TControlStyleItem {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
    csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
    csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents,
    csNeedsBorderPaint, csParentBackground
};
PW_ENUM_NAMES(TControlStyleItem, "csAcceptsControls", "csCaptureMouse", "csDesignInteractive", "csClickEvents",
              "csFramed", "csSetCaption", "csOpaque", "csDoubleClicks", "csFixedWidth", "csFixedHeight",
              "csNoDesignVisible", "csReplicatable", "csNoStdEvents", "csDisplayDragImage", "csReflector",
              "csActionClient", "csMenuEvents", "csNeedsBorderPaint", "csParentBackground")
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
    csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
    csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking, csRecreating
};
using TControlState = TSet<TControlStateItem>;

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
// The system cursor of a cursor value (the arrow for unknown values).
HCURSOR CursorHandle(TCursor Cursor);
const TIdentMap& CursorIdents();

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
using TMouseWheelEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = TEvent<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TWndMethod = std::function<void(TMessage& Message)>;

// The window a control asks for: style bits, place, parent and window class. WinClassName is the
// class registered for it (the control's class name by default); a control built on a system
// control (button, rich edit) names that class through CreateSubClass.
struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASSA WindowClass{};
    std::string WinClassName;
};

// The module handle of this copy of the library (the DLL or program that links it).
HINSTANCE ModuleInstance();

// Shift state from key data (the Alt bit) and the keyboard; from the key flags of a mouse message.
TShiftState KeyDataToShiftState(LPARAM KeyData);
TShiftState KeysToShiftState(WPARAM Keys);
TShiftState KeyboardStateToShiftState();
// Whether Key is the character marked by "&" in Caption ("&&" is a plain ampersand).
bool IsAccel(WORD Key, const std::string& Caption);

// ---- TControl ------------------------------------------------------------------------------

class TControl : public TComponent {
    PW_DECLARE_CLASS(TControl, TComponent)
    friend class TWinControl;
    friend class TControlCanvas;

    void Init(TComponent* AOwner);
    void Destroy() override;

    // -- Messages
    TWndMethod WindowProc;
    virtual void WndProc(TMessage& Message);
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);

    // -- Parent and place
    TWinControl* Parent() const noexcept { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* Value) override;
    void ReadState(TReader& Reader) override;
    void Loaded() override;

    int Left() const noexcept { return FLeft; }
    int Top() const noexcept { return FTop; }
    int Width() const noexcept { return FWidth; }
    int Height() const noexcept { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.left, R.top, R.right - R.left, R.bottom - R.top); }
    // The client area in client coordinates; before a window exists it is worked out from the
    // window style the control would get.
    virtual TRect GetClientRect();
    TRect ClientRect() { return GetClientRect(); }
    int ClientWidth() { return GetClientRect().right; }
    int ClientHeight() { return GetClientRect().bottom; }
    virtual void SetClientSize(int AWidth, int AHeight);
    void SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }
    void SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }
    // The screen point of the client area's top-left corner.
    virtual TPoint ClientOrigin();
    TPoint ClientToScreen(TPoint P);
    TPoint ScreenToClient(TPoint P);

    TAlign Align() const noexcept { return FAlign; }
    virtual void SetAlign(TAlign Value);
    TAnchors Anchors() const noexcept { return FAnchors; }
    void SetAnchors(TAnchors Value);
    bool AutoSize() const noexcept { return FAutoSize; }
    virtual void SetAutoSize(bool Value);
    // Asks the control for the size it wants (AutoSize); answers false to keep the size.
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight) { return true; }
    void AdjustSize();

    // -- State
    bool Visible() const noexcept { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show();
    void Hide() { SetVisible(false); }
    // Visible on a showing parent (a windowed control: its window is shown).
    virtual bool IsShowing() const;
    virtual bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    TControlStyle ControlStyle() const noexcept { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const noexcept { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    // -- Text: the caption of a control, mirrored in its window's text once it has a window.
    std::string Caption() { return GetText(); }
    void SetCaption(const std::string& Value) { SetText(Value); }
    virtual std::string GetText();
    virtual void SetText(const std::string& Value);

    // -- Colour and font, taken from the parent while ParentColor / ParentFont is set.
    TColor Color() const noexcept { return FColor; }
    virtual void SetColor(TColor Value);
    bool ParentColor() const noexcept { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() const noexcept { return FFont; }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const noexcept { return FParentFont; }
    void SetParentFont(bool Value);

    // -- Hints and help
    const std::string& Hint() const noexcept { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool ShowHint() const noexcept { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const noexcept { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    int HelpContext() const noexcept { return FHelpContext; }
    void SetHelpContext(int Value) noexcept { FHelpContext = Value; }
    TCursor Cursor() const noexcept { return FCursor; }
    void SetCursor(TCursor Value);

    // -- Context menu: shown on WM_CONTEXTMENU, the one GetPopupMenu answers (PopupMenu here).
    TPopupMenu* PopupMenu() const noexcept { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    virtual TPopupMenu* GetPopupMenu() { return FPopupMenu; }
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void WMContextMenu(TMessage& Message);

    // -- Painting
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront() { SetZOrder(true); }
    void SendToBack() { SetZOrder(false); }
    virtual void SetZOrder(bool TopMost);

    // -- Mouse
    bool MouseCapture();
    void SetMouseCapture(bool Value);
    virtual void Click();
    virtual void DblClick();
    // Routes a wheel message: to the form's focused control, then up its parents.
    virtual void MouseWheelHandler(TMessage& Message);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

    // -- Handlers of the messages every control answers (see the top of this file).
    virtual void WMLButtonDown(TMessage& Message);
    virtual void WMLButtonDblClk(TMessage& Message);
    virtual void WMLButtonUp(TMessage& Message);
    virtual void WMRButtonDown(TMessage& Message);
    virtual void WMRButtonUp(TMessage& Message);
    virtual void WMMButtonDown(TMessage& Message);
    virtual void WMMButtonUp(TMessage& Message);
    virtual void WMMouseMove(TMessage& Message);
    virtual void WMMouseWheel(TMessage& Message);
    virtual void WMCancelMode(TMessage& Message);
    virtual void WMWindowPosChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);
    virtual void CMHitTest(TMessage& Message);
    virtual void CMMouseWheel(TMessage& Message);

protected:
    virtual void Changed();
    virtual void Resize();
    virtual void RequestAlign();
    virtual void VisibleChanging() {}
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    // The window of the nearest windowed control (this one or a parent).
    virtual HDC GetDeviceContext(HWND& WindowHandle);
    virtual void FontChanged(TObject* Sender);
    void InvalidateControl(bool IsVisible, bool IsOpaque);
    void UpdateAnchorRules();
    void SendCancelMode(TControl* Sender);

    std::string FText;
    TFont* FFont = nullptr;
    TColor FColor = clWindow;

private:
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TMessage& Message, TMouseButton Button);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    TPoint FAnchorRules{0, 0};
    TPoint FOriginalParentSize{0, 0};
    bool FAnchorMove = false;
    bool FAutoSize = false;
    bool FVisible = true;
    bool FEnabled = true;
    bool FParentColor = true;
    bool FParentFont = true;
    bool FShowHint = false;
    bool FParentShowHint = true;
    std::string FHint;
    int FHelpContext = 0;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TControlStyle FControlStyle;
    TControlState FControlState;
};

// ---- TWinControl ---------------------------------------------------------------------------

class TWinControl : public TControl {
    PW_DECLARE_CLASS(TWinControl, TControl)
    friend class TControl;
    friend class TCustomForm;

    static TWinControl* Create(TComponent* AOwner) { return Construct<TWinControl>(AOwner); }
    // A control placed on a window that is not a control (a host window).
    static TWinControl* CreateParented(HWND ParentWindow) { return CreateParentedAs<TWinControl>(ParentWindow); }
    template <class T>
    static T* CreateParentedAs(HWND ParentWindow)
    {
        return ConstructWith<T>([&](T* c) {
            c->FParentWindow = ParentWindow;
            c->T::Init(nullptr);
        });
    }
    void Init(TComponent* AOwner);
    void Destroy() override;

    // -- Window
    // The window, made (with the parents' windows) when first asked for.
    HWND Handle();
    bool HandleAllocated() const noexcept { return FHandle != nullptr; }
    void HandleNeeded();
    // Makes a new window that keeps the control's state (text, bounds, children).
    void RecreateWnd();
    // Destroys the window of this control and its children, keeping their state for the next one.
    void DestroyHandle();
    HWND ParentWindow() const noexcept { return FParentWindow; }
    void SetParentWindow(HWND Value);
    bool IsShowing() const override { return FShowing; }
    bool Showing() const noexcept { return FShowing; }
    // The control of a window made by this module; nullptr for any other window.
    static TWinControl* FindControl(HWND Handle);

    // -- Children
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    // Controls without a window first, then the windowed ones, each in insertion order.
    TControl* Controls(int Index) const;
    // The control's container check (ValidateContainer, then this control's ValidateInsert) runs
    // first: a control refused there is not inserted.
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(TControl* Control) const;
    // The visible (or any, AllowDisabled) child under a client point, the last placed first.
    TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false);
    // Sends the message to every child until one answers non-zero.
    void Broadcast(TMessage& Message);
    void NotifyControls(UINT Msg);

    // -- Alignment
    // A band inside the control that its children keep clear of (a descendant's AdjustClientRect
    // takes it off the client area); a change re-aligns the children and repaints.
    int BorderWidth() const noexcept { return FBorderWidth; }
    virtual void SetBorderWidth(int Value);
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const noexcept { return FAlignLevel != 0; }
    virtual void AdjustClientRect(TRect& Rect) {}

    // -- Focus and tab order
    bool Focused();
    virtual bool CanFocus();
    virtual void SetFocus();
    bool TabStop() const noexcept { return FTabStop; }
    void SetTabStop(bool Value);
    int TabOrder() const;
    void SetTabOrder(int Value);
    void GetTabOrderList(std::vector<TWinControl*>& List);
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    void SelectFirst();

    // -- Painting
    bool DoubleBuffered() const noexcept { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    bool ParentBackground() const { return ControlStyle().Contains(csParentBackground); }
    virtual void SetParentBackground(bool Value);
    TBrush* Brush() const noexcept { return FBrush; }
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void SetZOrder(bool TopMost) override;
    // Paints the control and its child windows into DC with the control's top-left corner at
    // (X, Y), as they would appear on the screen.
    void PaintTo(HDC DC, int X, int Y);
    // Paints the children without a window (from First on) into DC.
    void PaintControls(HDC DC, TControl* First);

    // -- Overrides
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TRect GetClientRect() override;
    TPoint ClientOrigin() override;
    void SetParent(TWinControl* AParent) override;
    void ReadState(TReader& Reader) override;
    void Loaded() override;
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    bool Ctl3D() const noexcept { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const noexcept { return FParentCtl3D; }
    void SetParentCtl3D(bool Value) { FParentCtl3D = Value; }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    virtual void WMPaint(TMessage& Message);
    virtual void WMEraseBkgnd(TMessage& Message);
    virtual void WMPrintClient(TMessage& Message);
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    virtual void WMSysKeyDown(TMessage& Message);
    virtual void WMGetDlgCode(TMessage& Message);
    virtual void WMSize(TMessage& Message);
    virtual void WMMove(TMessage& Message);
    virtual void WMCommand(TMessage& Message);
    virtual void WMNotify(TMessage& Message);
    virtual void WMDrawItem(TMessage& Message);
    virtual void WMMeasureItem(TMessage& Message);
    virtual void WMScroll(TMessage& Message);
    virtual void WMSetCursor(TMessage& Message);
    virtual void WMMouseLeave(TMessage& Message);
    virtual void WMNCDestroy(TMessage& Message);
    virtual void CNKeyDown(TMessage& Message);
    virtual void CNKeyUp(TMessage& Message);
    virtual void CNChar(TMessage& Message);
    virtual void CMChildKey(TMessage& Message);
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMDialogChar(TMessage& Message);
    virtual void CMEnter(TMessage& Message);
    virtual void CMExit(TMessage& Message);
    virtual void CMShowingChanged(TMessage& Message);
    virtual void CMRecreateWnd(TMessage& Message);
    virtual void CMFocusChanged(TMessage& Message);
    virtual void CMInvalidate(TMessage& Message);
    virtual void CMWantSpecialKey(TMessage& Message) {}

    virtual void CMShowHintChanged(TMessage& Message);
    void WMWindowPosChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;

protected:
    virtual void CreateParams(TCreateParams& Params);
    // Bases the window on a system window class: its procedure becomes the default handler.
    void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
    virtual void CreateHandle();
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    // Runs only when a child is aligned or anchored.
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    virtual void PaintWindow(HDC DC);
    virtual void PaintHandler(TMessage& Message);
    void UpdateShowing();
    void UpdateControlState();
    void UpdateBounds();
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    bool DoKeyDown(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    bool DoKeyPress(TMessage& Message);
    HDC GetDeviceContext(HWND& WindowHandle) override;
    void FontChanged(TObject* Sender) override;
    void FixupTabList();
    void UpdateTabOrder(int Value);
    void MainWndProc(TMessage& Message);
    // Hands a message to the control of the window it names (a reflected notification).
    bool DoControlMsg(HWND ControlHandle, TMessage& Message);
    // The control's window procedure that the window class starts with.
    static LRESULT CALLBACK InitWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

    HWND FHandle = nullptr;
    WNDPROC FDefWndProc = nullptr;

private:
    void AlignControl(TControl* AControl);
    void Insert(TControl* AControl);
    void Remove(TControl* AControl);
    bool IsControlMouseMsg(TMessage& Message);
    void TrackMouse(TControl* Control);

    HWND FParentWindow = nullptr;
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FWinControls;
    std::vector<TWinControl*> FTabList;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FShowing = false;
    bool FDoubleBuffered = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    bool FTrackingMouse = false;
    int FAlignLevel = 0;
    int FBorderWidth = 0;
    TBrush* FBrush = nullptr;
};

// ---- TControlCanvas, TCustomControl, TGraphicControl --------------------------------------

// A canvas over a control: the device context of its window (or its parent's window for a
// control without one) when drawn on outside painting; set to the paint DC while it paints.
class TControlCanvas : public TCanvas {
    PW_DECLARE_CLASS(TControlCanvas, TCanvas)

    static TControlCanvas* Create() { return Construct<TControlCanvas>(); }
    void Destroy() override;
    TControl* Control() const noexcept { return FControl; }
    void SetControl(TControl* Value);
    // Gives back a device context taken for drawing outside painting.
    void FreeHandle();
    void UpdateTextFlags();

protected:
    void CreateHandle() override;

private:
    TControl* FControl = nullptr;
    HDC FDeviceContext = nullptr;
    HWND FWindowHandle = nullptr;
};

// Gives back the device contexts that control canvases took outside painting (idle time).
void FreeDeviceContexts();

class TCustomControl : public TWinControl {
    PW_DECLARE_CLASS(TCustomControl, TWinControl)

    void Init(TComponent* AOwner);
    void Destroy() override;
    TCanvas* Canvas() const noexcept { return FCanvas; }

    void WMPaint(TMessage& Message) override;

protected:
    virtual void Paint() {}
    void PaintWindow(HDC DC) override;

private:
    TCanvas* FCanvas = nullptr;
};

class TGraphicControl : public TControl {
    PW_DECLARE_CLASS(TGraphicControl, TControl)

    void Init(TComponent* AOwner);
    void Destroy() override;
    TCanvas* Canvas() const noexcept { return FCanvas; }
    void Dispatch(TMessage& Message) override;
    virtual void WMPaint(TMessage& Message);

protected:
    virtual void Paint() {}

private:
    TCanvas* FCanvas = nullptr;
};

// ---- Module-wide helpers -------------------------------------------------------------------

// The control of a window made by this module (nullptr for any other window).
TWinControl* FindControl(HWND Handle);
// Whether the window belongs to a control of this module.
bool IsVCLControl(HWND Handle);
// The nearest form among the control and its parents (nullptr when there is none).
TCustomForm* GetParentForm(TControl* Control);
// The control holding the mouse capture in this module (nullptr when none).
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// The control under the mouse, as last told by CM_MOUSEENTER (nullptr when none).
TControl* GetMouseControl();
// Runs after every insertion of a control into a parent (font and translation hooks); answers
// the hook it replaces.
using TControlInsertHook = std::function<void(TWinControl* Parent, TControl* Control)>;
TControlInsertHook SetControlInsertHook(TControlInsertHook Hook);
// The module's start: the main thread's measurements share one device context.
void ControlsUnitInit();
// Unregisters the window classes this module registered and frees the shared measuring context
// (at the module's end).
void ControlsUnitFinal();
