// Forms of the class-library stand-in: TCustomForm and TForm (border, position, modal loop,
// activation and the show, hide, close and destroy events), THintWindow, the application object
// (TApplication: the application window handle, exception handling, message processing, idle
// time, hints, main-window hooks) and the screen object (TScreen: the forms and the active form).
//
// Application() and Screen() are this module's own objects, made on first use; a DLL has no main
// form. A form is read from the form resource of its class (and its ancestors) when it is made
// with Create; CreateNew makes one without reading.
#pragma once

#include "Controls.h"

#include <functional>
#include <string>
#include <vector>

class TTimer;
class THintWindow;

// ---- Forms ---------------------------------------------------------------------------------

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
constexpr TModalResult mrAll = mrNo + 1;
constexpr TModalResult mrNoToAll = mrAll + 1;
constexpr TModalResult mrYesToAll = mrNoToAll + 1;
const TIdentMap& ModalResultIdents();

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
PW_ENUM_NAMES(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
PW_ENUM_NAMES(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
PW_ENUM_NAMES(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
              "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
PW_ENUM_NAMES(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateItem>;
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

// A windowed control that may scroll its contents; forms derive from it. Scrolling itself is not
// needed by the system: AutoScroll is kept, nothing scrolls.
class TScrollingWinControl : public TWinControl {
    PW_DECLARE_CLASS(TScrollingWinControl, TWinControl)

    bool AutoScroll() const noexcept { return FAutoScroll; }
    void SetAutoScroll(bool Value) noexcept { FAutoScroll = Value; }

private:
    bool FAutoScroll = true;
};

class TCustomForm : public TScrollingWinControl {
    PW_DECLARE_CLASS(TCustomForm, TScrollingWinControl)
    friend class TApplication;
    friend class TScreen;

    // Makes the form and reads its form resources (EResNotFound when its class has none).
    static TCustomForm* Create(TComponent* AOwner) { return Construct<TCustomForm>(AOwner); }
    // Makes a form of class T without reading a form resource.
    template <class T>
    static T* CreateNewAs(TComponent* AOwner)
    {
        return ConstructWith<T>([&](T* f) { f->InitNew(AOwner); });
    }
    void Init(TComponent* AOwner);
    // The part of construction that reads nothing (the class library's CreateNew).
    virtual void InitNew(TComponent* AOwner);
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void Destroy() override;
    void DefineProperties(TFiler& Filer) override;
    void ReadState(TReader& Reader) override;
    void Loaded() override;

    // -- Showing and closing
    void Show();
    void Close();
    virtual bool CloseQuery();
    // Shows the form modally: every other enabled visible top-level window of the thread is
    // disabled, messages are processed until ModalResult is set (and CloseQuery agrees), the
    // windows are enabled again and the form is hidden. Answers the modal result.
    virtual int ShowModal();
    // Frees the form once the messages that are being handled are done.
    void Release();
    TModalResult ModalResult() const noexcept { return FModalResult; }
    void SetModalResult(TModalResult Value) noexcept { FModalResult = Value; }
    TFormState FormState() const noexcept { return FFormState; }
    void SetFormStateFlag(TFormStateItem Item, bool On);
    bool Active() const noexcept { return FActive; }

    // -- Focus
    TWinControl* ActiveControl() const noexcept { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    void FocusControl(TWinControl* Control);
    void DefocusControl(TWinControl* Control, bool Removing);
    // Moves the focus bookkeeping to Control (CM_EXIT/CM_ENTER down the chain, CM_FOCUSCHANGED);
    // false when the focus moved elsewhere meanwhile.
    bool SetFocusedControl(TWinControl* Control);
    TWinControl* FocusedControl() const noexcept { return FFocusedControl; }
    void SetFocus() override;
    void SendCancelMode(TControl* Sender);
    void MouseWheelHandler(TMessage& Message) override;

    // -- Appearance
    TFormBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const noexcept { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TFormStyle FormStyle() const noexcept { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TPosition Position() const noexcept { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TWindowState WindowState() const noexcept { return FWindowState; }
    void SetWindowState(TWindowState Value);
    TIcon* Icon() const noexcept { return FIcon; }
    void SetIcon(TIcon* Value) { FIcon->Assign(Value); }
    bool KeyPreview() const noexcept { return FKeyPreview; }
    void SetKeyPreview(bool Value) noexcept { FKeyPreview = Value; }
    bool OldCreateOrder() const noexcept { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) noexcept { FOldCreateOrder = Value; }
    bool Scaled() const noexcept { return FScaled; }
    void SetScaled(bool Value) noexcept { FScaled = Value; }
    TCanvas* Canvas() const noexcept { return FCanvas; }
    void SetVisible(bool Value) override;
    // While the form is read the client size is also remembered, so a border style read after it
    // keeps it.
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);

    // -- Events; the Do... operations raise them.
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();

    // -- Message handlers
    void Dispatch(TMessage& Message) override;
    void CMShowingChanged(TMessage& Message) override;
    // The class library's own showing and hiding, without the showing hook.
    void DefaultShowingChanged(TMessage& Message);
    void CMDialogKey(TMessage& Message) override;
    void WMPaint(TMessage& Message) override;
    virtual void WMNCCreate(TMessage& Message);
    virtual void WMClose(TMessage& Message);
    virtual void WMActivate(TMessage& Message);
    virtual void WMSysCommand(TMessage& Message);
    virtual void CMActivate(TMessage& Message);
    virtual void CMDeactivate(TMessage& Message);
    virtual void CMRelease(TMessage& Message);
    virtual void CMIconChanged(TMessage& Message);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void PaintWindow(HDC DC) override;
    virtual void Paint() { OnPaint(this); }
    void CloseModal();
    void SetWindowFocus();

private:
    void SetActive(bool Value);
    void IconChanged(TObject* Sender);
    void ApplyStoredClientSize();

    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TFormState FFormState;
    TModalResult FModalResult = mrNone;
    TIcon* FIcon = nullptr;
    TCanvas* FCanvas = nullptr;
    bool FActive = false;
    bool FKeyPreview = false;
    bool FOldCreateOrder = false;
    bool FScaled = true;
    int FStoredClientWidth = 0;
    int FStoredClientHeight = 0;
};

// The form of the system's dialogs and of every form resource's root.
class TForm : public TCustomForm {
    PW_DECLARE_CLASS(TForm, TCustomForm)
    static TForm* Create(TComponent* AOwner) { return Construct<TForm>(AOwner); }
    static TForm* CreateNew(TComponent* AOwner) { return CreateNewAs<TForm>(AOwner); }
};

// Runs whenever a form is about to be shown or hidden (its CM_SHOWINGCHANGED); a hook that answers
// true has handled the message (the form is then shown by the hook, or not at all), false lets
// the form do its own showing. Set answers the hook it replaces.
using TFormShowingHook = std::function<bool(TCustomForm* Form, TMessage& Message)>;
TFormShowingHook SetFormShowingHook(TFormShowingHook Hook);

// Runs when the application has handled an exception without showing it (EAbort, which ends an
// operation silently), so that what the raise left behind can be cleared. Set answers the hook it
// replaces.
using TSilentExceptionHook = std::function<void()>;
TSilentExceptionHook SetSilentExceptionHook(TSilentExceptionHook Hook);

// ---- Hint window ---------------------------------------------------------------------------

struct THintInfo {
    TControl* HintControl = nullptr;
    const TMetaClass* HintWindowClass = nullptr;
    TPoint HintPos{0, 0};
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect{0, 0, 0, 0};
    TPoint CursorPos{0, 0};
    int ReshowTimeout = 0;
    int HideTimeout = 0;
    std::string HintStr;
    void* HintData = nullptr;
};
using TShowHintEvent = TEvent<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;

class THintWindow : public TCustomControl {
    PW_DECLARE_CLASS(THintWindow, TCustomControl)

    static THintWindow* Create(TComponent* AOwner) { return Construct<THintWindow>(AOwner); }
    void Init(TComponent* AOwner);
    // Shows the hint text in Rect (screen coordinates), without taking the activation.
    virtual void ActivateHint(TRect Rect, const std::string& AHint);
    virtual TRect CalcHintRect(int MaxWidth, const std::string& AHint, void* AData);
    void ReleaseHandle() { DestroyHandle(); }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
};

// ---- Application ---------------------------------------------------------------------------

using TExceptionEvent = TEvent<void(TObject* Sender, Exception* E)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using THelpEvent = TEvent<bool(uint16_t Command, intptr_t Data, bool& CallHelp)>;
// A main-window hook: true when it has handled the message (which then goes no further).
using TWindowHook = std::function<bool(TMessage& Message)>;

class TApplication : public TComponent {
    PW_DECLARE_CLASS(TApplication, TComponent)
    friend class TCustomForm;

    static TApplication* Create(TComponent* AOwner) { return Construct<TApplication>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;

    // The application window: in a library, the host's (set by the server module); 0 when none.
    HWND Handle() const noexcept { return FHandle; }
    void SetHandle(HWND Value);
    // Always nil in a library.
    TForm* MainForm() const noexcept { return FMainForm; }
    // The application window's text when there is one, else the title set (the executable's name
    // at first).
    std::string Title() const;
    void SetTitle(const std::string& Value);

    // Exceptions. Call HandleException inside a catch block: the exception being handled goes to
    // OnException, or is shown in an error box when no handler is set; EAbort is silent.
    void HandleException(TObject* Sender);
    virtual void ShowException(Exception* E);
    TExceptionEvent OnException;

    // Messages.
    void ProcessMessages();
    // Handles one message, or idles (waiting for the next) when there is none.
    void HandleMessage();
    bool ProcessMessage(MSG& Msg);
    bool IsKeyMsg(MSG& Msg);
    // One round of idle processing without waiting (hints, OnIdle, device contexts).
    bool DoIdle();
    void Idle();
    TIdleEvent OnIdle;
    bool Terminated() const noexcept { return FTerminated; }
    void Terminate() { FTerminated = true; }
    int ModalLevel() const noexcept { return FModalLevel; }
    void ModalStarted();
    void ModalFinished();
    TNotifyEvent OnModalBegin;
    TNotifyEvent OnModalEnd;

    // Help. There is no help system here: a request goes to OnHelp (Command HELP_CONTEXT, Data the
    // context), and the answer is the handler's (false without one).
    bool HelpContext(int Context);
    THelpEvent OnHelp;

    // A message box owned by the active window, with the thread's other windows disabled.
    int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags = MB_OK);

    // Main-window hooks: run first for every message of the application window (subclassed while
    // any hook is set). HookMainWindow answers an id for UnhookMainWindow.
    int HookMainWindow(TWindowHook Hook);
    void UnhookMainWindow(int Id);

    // Hints.
    bool ShowHint() const noexcept { return FShowHint; }
    void SetShowHint(bool Value);
    int HintPause() const noexcept { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    int HintHidePause() const noexcept { return FHintHidePause; }
    void SetHintHidePause(int Value) { FHintHidePause = Value; }
    TColor HintColor() const noexcept { return FHintColor; }
    void SetHintColor(TColor Value) { FHintColor = Value; }
    // The class of the hint window (THintWindow or a class derived from it).
    const TMetaClass* HintWindowClass() const noexcept { return FHintWindowClass; }
    void SetHintWindowClass(const TMetaClass& Value);
    const std::string& Hint() const noexcept { return FHint; }
    TShowHintEvent OnShowHint;
    // Called by controls on every mouse move.
    void HintMouseMessage(TControl* Control, TMessage& Message);
    // Shows the hint of the control under CursorPos now (what the hint timer does).
    void ActivateHint(TPoint CursorPos);
    void CancelHint();
    THintWindow* HintWindow() const noexcept { return FHintWindow; }
    TTimer* HintTimer() const noexcept { return FHintTimer; }

    // Called by every control as it is destroyed.
    void ControlDestroyed(TControl* Control);

private:
    static LRESULT CALLBACK MainWindowSubclass(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam,
                                               UINT_PTR Id, DWORD_PTR Data);
    void HintTimerExpired(TObject* Sender);
    void HideTimerExpired(TObject* Sender);
    void StartHintTimer(int Interval, bool ToShow);
    void StopHintTimer();
    void SubclassMainWindow(bool On);

    HWND FHandle = nullptr;
    TForm* FMainForm = nullptr;
    std::string FTitle;
    bool FTerminated = false;
    int FModalLevel = 0;
    bool FShowHint = true;
    bool FHintActive = false;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    TColor FHintColor = clInfoBk;
    const TMetaClass* FHintWindowClass = nullptr;
    std::string FHint;
    THintWindow* FHintWindow = nullptr;
    TTimer* FHintTimer = nullptr;
    bool FHintTimerShows = true;
    TControl* FHintControl = nullptr;
    TRect FHintCursorRect{0, 0, 0, 0};
    struct HookEntry {
        int Id;
        TWindowHook Hook;
    };
    std::vector<HookEntry> FWindowHooks;
    int FNextHookId = 1;
    bool FSubclassed = false;
};

// ---- Screen --------------------------------------------------------------------------------

class TScreen : public TComponent {
    PW_DECLARE_CLASS(TScreen, TComponent)
    friend class TCustomForm;
    friend class TApplication;
    friend void NotifyControlDestroyed(TControl* Control);

    static TScreen* Create(TComponent* AOwner) { return Construct<TScreen>(AOwner); }

    int CustomFormCount() const { return static_cast<int>(FCustomForms.size()); }
    // The most recently active first.
    TCustomForm* CustomForms(int Index) const { return FCustomForms.at(static_cast<size_t>(Index)); }
    int FormCount() const;
    TForm* Forms(int Index) const;
    TCustomForm* ActiveCustomForm() const noexcept { return FActiveCustomForm; }
    TForm* ActiveForm() const noexcept { return FActiveForm; }
    TWinControl* ActiveControl() const noexcept { return FActiveControl; }
    TCustomForm* FocusedForm() const noexcept { return FFocusedForm; }
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    int PixelsPerInch() const { return ScreenPixelsPerInch(); }
    TCursor Cursor() const noexcept { return FCursor; }
    void SetCursor(TCursor Value);

private:
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);

    std::vector<TCustomForm*> FCustomForms;
    std::vector<TCustomForm*> FSaveFocusedList;
    TCustomForm* FActiveCustomForm = nullptr;
    TForm* FActiveForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCustomForm* FFocusedForm = nullptr;
    TCursor FCursor = crDefault;
};

// This module's application and screen objects (made on first use).
TApplication* Application();
TScreen* Screen();
// Frees them (the module's end).
void FormsUnitFinal();
// Tells the application object, when there is one, that a control is going away.
void NotifyControlDestroyed(TControl* Control);

// Disables every enabled, visible top-level window of the thread except ActiveWindow (whichever
// module made them); EnableTaskWindows enables exactly those again.
struct TTaskWindowList {
    std::vector<HWND> Windows;
};
TTaskWindowList DisableTaskWindows(HWND ActiveWindow);
void EnableTaskWindows(const TTaskWindowList& List);
