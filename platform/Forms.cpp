/*
 * Implements forms, the hint window, the application object and the screen object of the windowing
 * layer. A TCustomForm builds its window style from its border style, border icons, window state
 * and position. During Init it reads its form resources through InitInheritedComponent, and
 * OldCreateOrder decides whether OnCreate and OnDestroy run inside Init and Destroy or in
 * AfterConstruction and BeforeDestruction. ShowModal disables the thread's other windows and pumps
 * TApplication's message loop until ModalResult is set. SetFocusedControl walks the parent chain
 * with CM_EXIT and CM_ENTER and records the active form and control in the screen object; the
 * module counter g_focusCount lets each step notice that a handler moved focus again. TApplication
 * routes key messages to controls as CN_ notifications, reports exceptions, hooks its main window
 * by subclassing and drives hints with one timer; Application() and Screen() create their objects
 * on first use and FormsUnitFinal frees both.
 */
#include "Forms.h"

#include "ExtCtrls.h"
#include "FormReader.h"
#include "SysText.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Created on first call to Application() and freed by FormsUnitFinal; NotifyControlDestroyed reads
// it without creating it, so a control destroyed before any use of the application does not bring
// one into being.
TApplication* g_application = nullptr;
TScreen* g_screen = nullptr;
// Raised by one on every SetFocusedControl call; SendFocusMessage compares it before and after a
// focus message to learn whether the handler started a newer focus change.
int g_focusCount = 0;

// A function-local static is built on its first call, so the hook can be set from any unit's
// initialisation without depending on the order of globals.
TFormShowingHook& ShowingHook()
{
    static TFormShowingHook hook;
    return hook;
}

TSilentExceptionHook& SilentExceptionHook()
{
    static TSilentExceptionHook hook;
    return hook;
}

// Runs a clean-up when the scope ends, also on an exception; a failure there is dropped so it
// cannot hide the first.
class TFinally {
public:
    // The action runs in the destructor, so locals declared later run their clean-ups first
    // (reverse order of declaration).
    explicit TFinally(std::function<void()> f) : FAction(std::move(f)) {}
    ~TFinally()
    {
        try {
            FAction();
        } catch (...) {
        }
    }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    std::function<void()> FAction;
};

// Answers false when handling Msg led to another SetFocusedControl call, so the caller drops its
// walk, which is stale now; e.g. the count is 5, a CM_EXIT handler focuses another control, the
// count becomes 6 and the answer is false.
bool SendFocusMessage(TWinControl* Control, UINT Msg)
{
    int count = g_focusCount;
    Control->Perform(Msg);
    return g_focusCount == count;
}

// The first visible top-level window of the thread other than Window (z-order, top first).
struct TTopMostSearch {
    HWND Skip;
    HWND Found;
};

BOOL CALLBACK FindTopMostProc(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<TTopMostSearch*>(lp);
    // Child windows are skipped, so only top-level windows of the thread are candidates; returning
    // FALSE stops the enumeration at the first match.
    if (w != s->Skip && IsWindowVisible(w) && !(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) {
        s->Found = w;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopMostWindow(HWND Window)
{
    TTopMostSearch search{Window, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &FindTopMostProc, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

struct TDisableState {
    HWND Active;
    TTaskWindowList List;
};

BOOL CALLBACK DisableWindowProc(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<TDisableState*>(lp);
    // Only windows that are visible and enabled now are disabled and listed, so EnableTaskWindows
    // re-enables exactly these and leaves windows that were already disabled as they were.
    if (w != s->Active && IsWindowVisible(w) && IsWindowEnabled(w)) {
        s->List.Windows.push_back(w);
        EnableWindow(w, FALSE);
    }
    return TRUE;
}

// The executable's file name without its last extension: "C:\Tools\Editor.exe" gives "Editor",
// "report.v2.exe" gives "report.v2", and a name with no dot is kept whole.
std::string ExecutableTitle()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = ExtractFileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The part of a hint before the first bar: "Save|Saves the file" gives "Save"; a hint without a
// bar is answered whole.
std::string GetShortHint(const std::string& Hint)
{
    size_t bar = Hint.find('|');
    return bar == std::string::npos ? Hint : Hint.substr(0, bar);
}

TControl* FindDragTarget(TPoint Pos)
{
    // Climbs from the window under the point to the nearest window that has a control object, then
    // prefers a child control of it at that point; null when no window on the way up has one.
    HWND w = WindowFromPoint(Pos);
    TWinControl* control = nullptr;
    while (w && !(control = FindControl(w)))
        w = GetParent(w);
    if (!control)
        return nullptr;
    if (TControl* child = control->ControlAtPos(control->ScreenToClient(Pos), false))
        return child;
    return control;
}

TControl* GetHintControl(TControl* Control)
{
    // The nearest control, starting with Control itself and moving up the parents, that has
    // ShowHint on; null when none has.
    while (Control && !Control->ShowHint())
        Control = Control->Parent();
    return Control;
}

} // namespace

const TIdentMap& ModalResultIdents()
{
    // Built once on first use and shared by every caller.
    static const TIdentMap map = {
        {mrNone, "mrNone"},     {mrOk, "mrOk"},   {mrCancel, "mrCancel"}, {mrAbort, "mrAbort"},
        {mrRetry, "mrRetry"},   {mrIgnore, "mrIgnore"}, {mrYes, "mrYes"}, {mrNo, "mrNo"},
        {mrAll, "mrAll"},       {mrNoToAll, "mrNoToAll"}, {mrYesToAll, "mrYesToAll"},
    };
    return map;
}

TSilentExceptionHook SetSilentExceptionHook(TSilentExceptionHook Hook)
{
    // The previous hook is answered so a caller can put it back later.
    TSilentExceptionHook previous = SilentExceptionHook();
    SilentExceptionHook() = std::move(Hook);
    return previous;
}

TFormShowingHook SetFormShowingHook(TFormShowingHook Hook)
{
    TFormShowingHook previous = ShowingHook();
    ShowingHook() = std::move(Hook);
    return previous;
}

TTaskWindowList DisableTaskWindows(HWND ActiveWindow)
{
    TDisableState state{ActiveWindow, {}};
    EnumThreadWindows(GetCurrentThreadId(), &DisableWindowProc, reinterpret_cast<LPARAM>(&state));
    return state.List;
}

void EnableTaskWindows(const TTaskWindowList& List)
{
    // IsWindow skips windows that were destroyed while the list was held.
    for (HWND w : List.Windows)
        if (IsWindow(w))
            EnableWindow(w, TRUE);
}

// ---- TScrollingWinControl ------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TScrollingWinControl, TWinControl)
    PW_PROPERTY(AutoScroll, AutoScroll, SetAutoScroll)
PW_END_CLASS()

// ---- TCustomForm ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TCustomForm, TScrollingWinControl)
    PW_PROPERTY(ActiveControl, ActiveControl, SetActiveControl)
    PW_PROPERTY(BorderIcons, BorderIcons, SetBorderIcons)
    PW_PROPERTY(BorderStyle, BorderStyle, SetBorderStyle)
    PW_PROPERTY(ClientWidth, ClientWidth, SetClientWidth)
    PW_PROPERTY(ClientHeight, ClientHeight, SetClientHeight)
    PW_PROPERTY(FormStyle, FormStyle, SetFormStyle)
    PW_READONLY_PROPERTY(Icon, Icon)
    PW_PROPERTY(KeyPreview, KeyPreview, SetKeyPreview)
    PW_PROPERTY(OldCreateOrder, OldCreateOrder, SetOldCreateOrder)
    PW_PROPERTY(Position, Position, SetPosition)
    PW_PROPERTY(Scaled, Scaled, SetScaled)
    PW_PROPERTY(WindowState, WindowState, SetWindowState)
    PW_EVENT(OnCreate)
    PW_EVENT(OnDestroy)
    PW_EVENT(OnShow)
    PW_EVENT(OnHide)
    PW_EVENT(OnActivate)
    PW_EVENT(OnDeactivate)
    PW_EVENT(OnPaint)
    PW_EVENT(OnClose)
    PW_EVENT(OnCloseQuery)
PW_END_CLASS()

void TCustomForm::Init(TComponent* AOwner)
{
    // InitNew first gives a bare form; only a class derived from TForm or TCustomForm reads form
    // resources, and not in the designer.
    InitNew(AOwner);
    if (&ClassType() != &TForm::StaticClass() && &ClassType() != &TCustomForm::StaticClass() &&
        !ComponentState().Contains(csDesigning)) {
        // While fsCreating is set, SetVisible only records the wish in fsVisible, so a form stored
        // as visible is not shown in the middle of reading; AfterConstruction applies the wish.
        FFormState.Include(fsCreating);
        try {
            // EResNotFound when neither the class nor any ancestor below TForm holds a resource;
            // for a class TMainForm the message is "Resource TMAINFORM not found".
            if (!InitInheritedComponent(this, TForm::StaticClass()))
                throw EResNotFound("Resource " + AnsiUpperCase(ClassName()) + " not found");
        } catch (...) {
            // Cleared before rethrowing so the flag does not stay set on a form whose construction
            // failed.
            FFormState.Exclude(fsCreating);
            throw;
        }
        FFormState.Exclude(fsCreating);
        // Old order: OnCreate right after reading, before the rest of a derived Init runs; in the
        // new order AfterConstruction calls it.
        if (FOldCreateOrder)
            DoCreate();
    }
}

void TCustomForm::InitNew(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    // Default bounds of a form; a form resource read afterwards replaces them.
    SetBounds(0, 0, 320, 240);
    FIcon = TIcon::Create();
    // A change of the icon reaches CMIconChanged, which sets it on the window when one exists.
    FIcon->OnChange = TNotifyEvent(this, &TCustomForm::IconChanged);
    TControlCanvas* canvas = TControlCanvas::Create();
    canvas->SetControl(this);
    FCanvas = canvas;
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    // Every form is listed in the screen object from construction; Destroy removes it.
    Screen()->AddForm(this);
}

void TCustomForm::AfterConstruction()
{
    inherited::AfterConstruction();
    // New order: OnCreate after the whole Init chain of the most derived class has run.
    if (!FOldCreateOrder)
        DoCreate();
    // A visible flag recorded during reading is cleared first, then applied; fsCreating is already
    // clear, so SetVisible reaches the inherited setter.
    if (FFormState.Contains(fsVisible)) {
        FFormState.Exclude(fsVisible);
        SetVisible(true);
    }
}

void TCustomForm::BeforeDestruction()
{
    inherited::BeforeDestruction();
    // Entries for this form in the saved-focus list become null, so a ShowModal restoring focus
    // cannot make a freed form the focused one.
    if (g_screen) {
        auto& saved = g_screen->FSaveFocusedList;
        std::replace(saved.begin(), saved.end(), static_cast<TCustomForm*>(this), static_cast<TCustomForm*>(nullptr));
    }
    // An MDI child is not hidden here; other visible forms are hidden before their destroy handler
    // runs.
    if (FFormStyle != fsMDIChild && Visible())
        Hide();
    // New order runs OnDestroy here; old order runs it at the start of Destroy instead, so it runs
    // once either way.
    if (!FOldCreateOrder)
        DoDestroy();
}

void TCustomForm::Destroy()
{
    if (FOldCreateOrder)
        DoDestroy();
    // The window goes before the form leaves the screen's list and before the inherited
    // destruction.
    if (HandleAllocated())
        DestroyWindowHandle();
    if (g_screen)
        g_screen->RemoveForm(this);
    inherited::Destroy();
    FreeAndNil(FCanvas);
    FreeAndNil(FIcon);
}

void TCustomForm::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // The design resolution and text height of the designer: no scaling at run time.
    for (const char* name : {"PixelsPerInch", "TextHeight"})
        Filer.DefineProperty(name, [](TReader& Reader, const TFormValue& Value) { Reader.ReadInteger(Value); });
}

// Alignment is held off while properties and children are read, and is turned on again on failure
// too, so DisableAlign and EnableAlign stay paired.
void TCustomForm::ReadState(TReader& Reader)
{
    // Zeroed so a client size from an earlier read is not applied to this one.
    FStoredClientWidth = 0;
    FStoredClientHeight = 0;
    DisableAlign();
    try {
        inherited::ReadState(Reader);
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
    // Border style or icons read after ClientWidth or ClientHeight change the frame and so the
    // client size; e.g. ClientWidth = 400 followed by BorderStyle = bsDialog, and the stored 400
    // is set again here.
    ApplyStoredClientSize();
    // Cleared again so that setters reached outside a read find no stored size.
    FStoredClientWidth = 0;
    FStoredClientHeight = 0;
}

void TCustomForm::Loaded()
{
    inherited::Loaded();
    // SetActiveControl accepts a control while loading without asking CanFocus; one that cannot
    // take focus once loaded is dropped here.
    if (FActiveControl && !FActiveControl->CanFocus())
        FActiveControl = nullptr;
}

void TCustomForm::SetClientWidth(int Value)
{
    // Kept during reading so ApplyStoredClientSize can set it again after frame-changing
    // properties.
    if (ControlState().Contains(csReadingState))
        FStoredClientWidth = Value;
    TControl::SetClientWidth(Value);
}

void TCustomForm::SetClientHeight(int Value)
{
    if (ControlState().Contains(csReadingState))
        FStoredClientHeight = Value;
    TControl::SetClientHeight(Value);
}

void TCustomForm::ApplyStoredClientSize()
{
    // Zero means nothing was stored, so only positive sizes are applied.
    if (FStoredClientWidth > 0)
        TControl::SetClientWidth(FStoredClientWidth);
    if (FStoredClientHeight > 0)
        TControl::SetClientHeight(FStoredClientHeight);
}

void TCustomForm::SetFormStateFlag(TFormStateItem Item, bool On)
{
    if (On)
        FFormState.Include(Item);
    else
        FFormState.Exclude(Item);
}

// -- Appearance

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // Scroll bars are turned on for the sizeable styles only.
    SetAutoScroll(Value == bsSizeable || Value == bsSizeToolWin);
    // The new frame changes the client area, so a client size already read is set again.
    if (ControlState().Contains(csReadingState))
        ApplyStoredClientSize();
    // The window is rebuilt so that CreateParams applies the new style.
    if (!ComponentState().Contains(csDesigning))
        RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    if (FBorderIcons == Value)
        return;
    FBorderIcons = Value;
    if (ControlState().Contains(csReadingState))
        ApplyStoredClientSize();
    if (!ComponentState().Contains(csDesigning))
        RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (FFormStyle == Value)
        return;
    FFormStyle = Value;
    if (!ComponentState().Contains(csDesigning))
        RecreateWnd();
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    if (FWindowState == Value)
        return;
    FWindowState = Value;
    // Without a shown window only the field changes; CreateParams and DefaultShowingChanged use it
    // later. The table is indexed by the state's ordinal.
    if (HandleAllocated() && Showing()) {
        static const int commands[] = {SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMAXIMIZED};
        ShowWindow(FHandle, commands[Value]);
    }
}

void TCustomForm::IconChanged(TObject*)
{
    Perform(CM_ICONCHANGED);
}

void TCustomForm::CMIconChanged(TMessage&)
{
    // An empty icon is not sent, so the window keeps whatever icon it has.
    if (HandleAllocated() && !FIcon->Empty())
        SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcon->Handle()));
}

void TCustomForm::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // A form without a parent is a top-level window owned by the application window and loses the
    // child, group and tab-stop styles.
    if (!Parent() && !ParentWindow()) {
        Params.WndParent = Application()->Handle();
        Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
    }
    Params.WindowClass.style = CS_DBLCLKS;
    if (ComponentState().Contains(csDesigning))
        return;
    // CW_USEDEFAULT lets the system choose the position, the size or both, as the position setting
    // asks.
    if (FPosition == poDefault || FPosition == poDefaultPosOnly) {
        Params.X = static_cast<int>(CW_USEDEFAULT);
        Params.Y = static_cast<int>(CW_USEDEFAULT);
    }
    if (FPosition == poDefault || FPosition == poDefaultSizeOnly) {
        Params.Width = static_cast<int>(CW_USEDEFAULT);
        Params.Height = static_cast<int>(CW_USEDEFAULT);
    }
    TFormBorderStyle style = FBorderStyle;
    // An MDI child cannot be borderless or a dialog; it is built as sizeable.
    if (FFormStyle == fsMDIChild && (style == bsNone || style == bsDialog))
        style = bsSizeable;
    bool topLevel = !Parent() && !ParentWindow();
    switch (style) {
    case bsNone:
        if (topLevel)
            Params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        // The extended style is assigned, not combined, so earlier extended style bits are dropped
        // for dialogs.
        Params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        Params.WindowClass.style |= CS_DBLCLKS | CS_SAVEBITS | CS_BYTEALIGNWINDOW;
        break;
    }
    // Tool-window styles likewise replace the extended style, with the tool-window bit only.
    if (style == bsToolWindow || style == bsSizeToolWin)
        Params.ExStyle = WS_EX_TOOLWINDOW;
    TBorderIcons icons = FBorderIcons;
    // Each style narrows the icons it allows: none for bsNone, system menu and help for bsDialog,
    // system menu for tool windows; e.g. {biSystemMenu, biMinimize, biHelp} on bsDialog becomes
    // {biSystemMenu, biHelp}.
    switch (style) {
    case bsNone: icons = TBorderIcons(); break;
    case bsDialog: icons = icons * TBorderIcons{biSystemMenu, biHelp}; break;
    case bsToolWindow:
    case bsSizeToolWin: icons = icons * TBorderIcons{biSystemMenu}; break;
    default: break;
    }
    if (style == bsSingle || style == bsSizeable || style == bsNone) {
        // An MDI child without a system menu gets no minimise or maximise box.
        if (FFormStyle != fsMDIChild || icons.Contains(biSystemMenu)) {
            if (icons.Contains(biMinimize))
                Params.Style |= WS_MINIMIZEBOX;
            if (icons.Contains(biMaximize))
                Params.Style |= WS_MAXIMIZEBOX;
        }
        if (FWindowState == wsMinimized)
            Params.Style |= WS_MINIMIZE;
        else if (FWindowState == wsMaximized)
            Params.Style |= WS_MAXIMIZE;
    } else {
        // Styles without minimise and maximise boxes force the stored window state back to normal,
        // so the field itself changes, not only the window.
        FWindowState = wsNormal;
    }
    if (icons.Contains(biSystemMenu))
        Params.Style |= WS_SYSMENU;
    // The help button appears on dialogs, or where neither a minimise nor a maximise icon is set;
    // e.g. bsSingle with {biSystemMenu, biHelp} gets it, and with biMinimize added does not.
    if (icons.Contains(biHelp) && (style == bsDialog || (!icons.Contains(biMinimize) && !icons.Contains(biMaximize))))
        Params.ExStyle |= WS_EX_CONTEXTHELP;
    if (FFormStyle == fsStayOnTop)
        Params.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::CreateWnd()
{
    inherited::CreateWnd();
    if (!FIcon->Empty())
        SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcon->Handle()));
}

// -- Showing and closing

void TCustomForm::SetVisible(bool Value)
{
    // During creation only the wish is kept; AfterConstruction applies it.
    if (FFormState.Contains(fsCreating)) {
        SetFormStateFlag(fsVisible, Value);
        return;
    }
    inherited::SetVisible(Value);
}

void TCustomForm::Show()
{
    SetVisible(true);
    BringToFront();
}

void TCustomForm::Close()
{
    // A modal form only sets the result; the ShowModal loop sees it and goes through CloseModal,
    // which asks CloseQuery and OnClose.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    // Hiding is the default action; the OnClose handler may change it.
    TCloseAction action = caHide;
    DoClose(action);
    switch (action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    // Release posts CM_RELEASE, so the form is freed later from the message loop rather than
    // inside the handler that closed it.
    case caFree: Release(); break;
    }
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::CloseModal()
{
    try {
        TCloseAction action = caNone;
        // When CloseQuery refuses or OnClose answers caNone, the result goes back to mrNone and
        // the modal loop carries on.
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        switch (action) {
        case caNone: FModalResult = mrNone; break;
        case caFree: Release(); break;
        default: break;
        }
    } catch (...) {
        // A failing close handler is reported and the form stays modal.
        FModalResult = mrNone;
        Application()->HandleException(this);
    }
}

int TCustomForm::ShowModal()
{
    // Only a hidden, enabled, non-MDI-child form that is not already modal can be shown modally.
    if (Visible() || !Enabled() || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    // Mouse capture is cancelled and released so no other window keeps tracking the mouse during
    // the modal loop.
    if (HWND capture = GetCapture())
        SendMessageA(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    TApplication* app = Application();
    TScreen* screen = Screen();
    app->ModalStarted();
    // ModalFinished is paired with ModalStarted even when showing fails.
    TFinally modalFinished([app] { app->ModalFinished(); });
    FFormState.Include(fsModal);
    HWND activeWindow = GetActiveWindow();
    int saveFocusCount = g_focusCount;
    // The focused form is pushed at the front of the saved list and popped from the front when the
    // modal form ends, so nested modal forms restore focus like a stack.
    screen->FSaveFocusedList.insert(screen->FSaveFocusedList.begin(), screen->FFocusedForm);
    screen->FFocusedForm = this;
    // The form is not yet shown, so the enumeration skips it and it stays enabled while the other
    // windows of the thread are disabled.
    TTaskWindowList windows = DisableTaskWindows(nullptr);
    int result = mrNone;
    {
        TFinally restore([&] {
            EnableTaskWindows(windows);
            if (!screen->FSaveFocusedList.empty()) {
                screen->FFocusedForm = screen->FSaveFocusedList.front();
                screen->FSaveFocusedList.erase(screen->FSaveFocusedList.begin());
            } else {
                screen->FFocusedForm = nullptr;
            }
            if (activeWindow && IsWindow(activeWindow))
                SetActiveWindow(activeWindow);
            // The restore runs after the hide below, because finalisers run in reverse order of
            // declaration.
            g_focusCount = saveFocusCount;
            FFormState.Exclude(fsModal);
        });
        Show();
        TFinally hide([this] { Hide(); });
        SendMessageA(Handle(), CM_ACTIVATE, 0, 0);
        FModalResult = mrNone;
        // Each round handles one message or idles; termination of the application forces mrCancel
        // and ends the loop without CloseModal, while another result goes through CloseModal,
        // which may reset it to mrNone.
        do {
            app->HandleMessage();
            if (app->Terminated())
                FModalResult = mrCancel;
            else if (FModalResult != mrNone)
                CloseModal();
        } while (FModalResult == mrNone);
        result = FModalResult;
        SendMessageA(Handle(), CM_DEACTIVATE, 0, 0);
        // If some other window is active now, the previous active window is not brought back.
        if (GetActiveWindow() != FHandle)
            activeWindow = nullptr;
    }
    return result;
}

void TCustomForm::Release()
{
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CMRelease(TMessage&)
{
    // Reached from the message posted by Release, after the handler that asked for it has
    // returned.
    Free();
}

void TCustomForm::DoCreate()
{
    // An exception in a form's create or destroy handler is reported; the form lives on.
    try {
        OnCreate(this);
    } catch (...) {
        Application()->HandleException(this);
    }
}

void TCustomForm::DoDestroy()
{
    try {
        OnDestroy(this);
    } catch (...) {
        Application()->HandleException(this);
    }
}

void TCustomForm::DoShow()
{
    OnShow(this);
}

void TCustomForm::DoHide()
{
    OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    OnClose(this, Action);
}

void TCustomForm::Activate()
{
    OnActivate(this);
}

void TCustomForm::Deactivate()
{
    OnDeactivate(this);
}

void TCustomForm::CMShowingChanged(TMessage& Message)
{
    // A showing hook that answers true takes over the whole change of visibility.
    if (ShowingHook() && ShowingHook()(this, Message))
        return;
    DefaultShowingChanged(Message);
}

void TCustomForm::DefaultShowingChanged(TMessage&)
{
    // A visibility change while OnShow or OnHide is running is refused outside the designer.
    if (!ComponentState().Contains(csDesigning) && FFormState.Contains(fsShowing))
        throw EInvalidOperation("Cannot change Visible in OnShow or OnHide");
    FFormState.Include(fsShowing);
    TFinally showingDone([this] { FFormState.Exclude(fsShowing); });
    if (ComponentState().Contains(csDesigning))
        return;
    if (Showing()) {
        try {
            DoShow();
        } catch (...) {
            Application()->HandleException(this);
        }
        // Centring example: a 1920x1080 screen and a 400x300 form give x = 760 and y = 390.
        int x = Left(), y = Top();
        bool place = true;
        switch (FPosition) {
        case poScreenCenter:
            x = (Screen()->Width() - Width()) / 2;
            y = (Screen()->Height() - Height()) / 2;
            break;
        case poDesktopCenter:
            // Centred on the virtual screen, which spans all monitors and may begin at negative
            // coordinates, which is why this case is not clamped below.
            x = GetSystemMetrics(SM_XVIRTUALSCREEN) + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - Width()) / 2;
            y = GetSystemMetrics(SM_YVIRTUALSCREEN) + (GetSystemMetrics(SM_CYVIRTUALSCREEN) - Height()) / 2;
            break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            // Owner-centred falls back to the main form when the owner is not a form, and to the
            // screen when there is no main form either.
            TCustomForm* center = Application()->MainForm();
            if (FPosition == poOwnerFormCenter)
                if (auto* owner = dynamic_cast<TCustomForm*>(Owner()))
                    center = owner;
            if (center) {
                x = (center->Width() - Width()) / 2 + center->Left();
                y = (center->Height() - Height()) / 2 + center->Top();
            } else {
                x = (Screen()->Width() - Width()) / 2;
                y = (Screen()->Height() - Height()) / 2;
            }
            break;
        }
        default:
            place = false;
            break;
        }
        if (place) {
            // Other centred positions are clamped so the top-left corner stays at or right of and
            // below zero.
            if (FPosition != poDesktopCenter) {
                x = std::max(x, 0);
                y = std::max(y, 0);
            }
            SetBounds(x, y, Width(), Height());
        }
        // A minimised form is shown without activation; the table is indexed by the state's
        // ordinal.
        static const int commands[] = {SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};
        ShowWindow(FHandle, commands[FWindowState]);
    } else {
        try {
            DoHide();
        } catch (...) {
            Application()->HandleException(this);
        }
        HWND next = nullptr;
        // When the active form hides, it is hidden without activation and the next visible
        // top-level window of the thread is activated, so activation stays within the application.
        if (GetActiveWindow() == FHandle && !IsIconic(FHandle))
            next = FindTopMostWindow(FHandle);
        if (next) {
            SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetActiveWindow(next);
        } else {
            ShowWindow(FHandle, SW_HIDE);
        }
    }
}

// -- Focus

void TCustomForm::SetActiveControl(TWinControl* Control)
{
    if (FActiveControl == Control)
        return;
    // A control is accepted only if it is not the form itself, lies on this form, and either can
    // take focus or the form is still loading.
    if (Control && !(Control != static_cast<TWinControl*>(this) && GetParentForm(Control) == this &&
                     (ComponentState().Contains(csLoading) || Control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = Control;
    // While loading, or when the form is not active, only the field changes; SetActive focuses it
    // later.
    if (!ComponentState().Contains(csLoading) && FActive)
        SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control)
{
    bool wasActive = FActive;
    SetActiveControl(Control);
    // An inactive form is also activated; an active one gets focus through SetActiveControl.
    if (!wasActive)
        SetFocus();
}

void TCustomForm::SetFocus()
{
    if (FActive)
        return;
    if (!Visible() || !Enabled())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus()
{
    // Focus goes to the active control's window, or to the form's own when there is none.
    HWND focus = FActiveControl ? FActiveControl->Handle() : Handle();
    if (focus)
        ::SetFocus(focus);
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing)
{
    // When a control holding focus is removed, the focus record moves up to the removed control's
    // parent.
    if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl))
        FFocusedControl = Control->Parent();
    if (FActiveControl && Control->ContainsControl(FActiveControl))
        FActiveControl = nullptr;
}

bool TCustomForm::SetFocusedControl(TWinControl* Control)
{
    // A new focus change starts; a SendFocusMessage in progress in an outer call will see it and
    // stop.
    ++g_focusCount;
    FActiveControl = Control != static_cast<TWinControl*>(this) ? Control : nullptr;
    TScreen* screen = Screen();
    screen->FActiveControl = Control;
    screen->FActiveCustomForm = this;
    auto& forms = screen->FCustomForms;
    // The form moves to the front of the screen's list, which is ordered by most recent focus.
    forms.erase(std::remove(forms.begin(), forms.end(), static_cast<TCustomForm*>(this)), forms.end());
    forms.insert(forms.begin(), this);
    if (auto* form = dynamic_cast<TForm*>(this))
        screen->FActiveForm = form;
    // A control already in the middle of its own focus change is not entered again.
    if (Control->ControlState().Contains(csFocusing))
        return false;
    Control->SetControlState(Control->ControlState() + TControlState{csFocusing});
    TFinally focusingDone([Control] { Control->SetControlState(Control->ControlState() - TControlState{csFocusing}); });
    if (screen->FFocusedForm != this) {
        if (TCustomForm* previous = screen->FFocusedForm) {
            screen->FFocusedForm = nullptr;
            // A handler that moved focus elsewhere ends this change; the newer one has done the
            // work.
            if (!SendFocusMessage(previous, CM_DEACTIVATE))
                return false;
        }
        screen->FFocusedForm = this;
        if (!SendFocusMessage(this, CM_ACTIVATE))
            return false;
    }
    if (!FFocusedControl)
        FFocusedControl = this;
    if (FFocusedControl != Control) {
        // First the focus record climbs out of controls that do not contain the target, sending
        // CM_EXIT to each; e.g. from Edit1 in Panel1 to Edit2 in Panel2 it exits Edit1, then
        // Panel1, and stops at the form.
        while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
            TWinControl* leaving = FFocusedControl;
            // The record is moved before the message is sent, so a nested call starts from the new
            // place.
            FFocusedControl = FFocusedControl->Parent();
            if (!SendFocusMessage(leaving, CM_EXIT))
                return false;
        }
        while (FFocusedControl != Control) {
            TWinControl* entering = Control;
            // Then it steps down one level at a time: the ancestor of Control whose parent is the
            // current record is entered next, Panel2 and then Edit2 in the example.
            while (entering->Parent() != FFocusedControl)
                entering = entering->Parent();
            FFocusedControl = entering;
            if (!SendFocusMessage(entering, CM_ENTER))
                return false;
        }
        Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    }
    return true;
}

void TCustomForm::SetActive(bool Value)
{
    FActive = Value;
    if (!Value)
        return;
    if (!FActiveControl && !ComponentState().Contains(csDesigning)) {
        // With no active control yet, the first control found by FindNextControl becomes active.
        if (TWinControl* first = FindNextControl(nullptr, true, true, false))
            SetActiveControl(first);
    }
    SetWindowFocus();
}

void TCustomForm::SendCancelMode(TControl* Sender)
{
    if (FActive && FActiveControl)
        FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

void TCustomForm::MouseWheelHandler(TMessage& Message)
{
    // The wheel goes to the focused control when it is not the form itself.
    if (FFocusedControl && FFocusedControl != static_cast<TWinControl*>(this))
        Message.Result = FFocusedControl->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
    else
        Message.Result = Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

// -- Messages

void TCustomForm::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_NCCREATE: WMNCCreate(Message); return;
    case WM_CLOSE: WMClose(Message); return;
    case WM_ACTIVATE: WMActivate(Message); return;
    case WM_SYSCOMMAND: WMSysCommand(Message); return;
    case CM_ACTIVATE: CMActivate(Message); return;
    case CM_DEACTIVATE: CMDeactivate(Message); return;
    case CM_RELEASE: CMRelease(Message); return;
    case CM_ICONCHANGED: CMIconChanged(Message); return;
    default: inherited::Dispatch(Message); return;
    }
}

void TCustomForm::WMNCCreate(TMessage& Message)
{
    // The default handling runs first so the window and its system menu exist before the menu is
    // changed.
    DefaultHandler(Message);
    if (ComponentState().Contains(csDesigning) || FBorderStyle == bsNone || !FBorderIcons.Contains(biSystemMenu) ||
        FFormStyle == fsMDIChild)
        return;
    HMENU menu = GetSystemMenu(FHandle, FALSE);
    if (!menu)
        return;
    if (FBorderStyle == bsDialog) {
        // A dialog's system menu offers only moving and closing.
        DeleteMenu(menu, SC_TASKLIST, MF_BYCOMMAND);
        DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
    } else {
        // Without the matching icon, the minimise and maximise menu items are greyed, not removed.
        if (!FBorderIcons.Contains(biMinimize))
            EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
        if (!FBorderIcons.Contains(biMaximize))
            EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
    }
}

void TCustomForm::WMClose(TMessage&)
{
    Close();
}

void TCustomForm::WMActivate(TMessage& Message)
{
    // An MDI parent form does not change its active state here.
    if (FFormStyle != fsMDIForm)
        SetActive(LOWORD(Message.WParam) != WA_INACTIVE);
}

void TCustomForm::WMSysCommand(TMessage& Message)
{
    DefaultHandler(Message);
}

void TCustomForm::CMActivate(TMessage&)
{
    Activate();
}

void TCustomForm::CMDeactivate(TMessage&)
{
    Deactivate();
}

void TCustomForm::CMDialogKey(TMessage& Message)
{
    // A negative key state means the key is down, so this block runs only when Alt is not held.
    if (GetKeyState(VK_MENU) >= 0) {
        switch (Message.CharCode()) {
        case VK_TAB:
            if (GetKeyState(VK_CONTROL) >= 0) {
                // Tab moves forward and Shift+Tab backward; Ctrl+Tab falls through to the
                // inherited handler.
                SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                Message.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (FActiveControl && FActiveControl->Parent()) {
                // Right and Down move forward, Left and Up backward, among the siblings of the
                // active control.
                FActiveControl->Parent()->SelectNext(FActiveControl,
                                                     Message.CharCode() == VK_RIGHT || Message.CharCode() == VK_DOWN,
                                                     false);
                Message.Result = 1;
            }
            return;
        }
    }
    inherited::CMDialogKey(Message);
}

void TCustomForm::WMPaint(TMessage& Message)
{
    // The flag is set for the whole paint and taken off even when painting fails.
    SetControlState(ControlState() + TControlState{csCustomPaint});
    TFinally done([this] { SetControlState(ControlState() - TControlState{csCustomPaint}); });
    inherited::WMPaint(Message);
}

void TCustomForm::PaintWindow(HDC DC)
{
    // The canvas is locked and bound to the paint DC only for Paint, then unbound and unlocked
    // whatever happens.
    FCanvas->Lock();
    FCanvas->SetHandle(DC);
    TFinally done([this] {
        FCanvas->SetHandle(nullptr);
        FCanvas->Unlock();
    });
    Paint();
}

PW_BEGIN_CLASS(TForm, TCustomForm)
PW_END_CLASS()

// ---- THintWindow ---------------------------------------------------------------------------

PW_BEGIN_CLASS(THintWindow, TCustomControl)
PW_END_CLASS()

void THintWindow::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetColor(clInfoBk);
    Font()->SetColor(clInfoText);
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetVisible(false);
}

void THintWindow::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // The style is assigned, not combined: a bordered popup with no parent, kept off the taskbar
    // as a tool window.
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW;
    Params.WndParent = nullptr;
    Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, void*)
{
    // DT_CALCRECT measures the text wrapped at MaxWidth; 6 pixels are added to the width and 2 to
    // the height, since Paint draws the text 2 pixels in from the top and left; e.g. text
    // measuring 100x16 gives 0,0,106,18.
    RECT r{0, 0, MaxWidth, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    DrawTextA(dc, AHint.c_str(), -1, &r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    r.right += 6;
    r.bottom += 2;
    return r;
}

void THintWindow::ActivateHint(TRect Rect, const std::string& AHint)
{
    SetCaption(AHint);
    int w = Rect.right - Rect.left, h = Rect.bottom - Rect.top;
    // Keep the hint on the screen.
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // A hint that would cross the right or bottom edge is moved back; e.g. 200 wide at left 1850
    // on a 1920 screen is put at 1720; the maximum keeps it at or right of zero.
    int x = std::max(0, std::min<int>(Rect.left, sw - w));
    int y = std::max(0, std::min<int>(Rect.top, sh - h));
    SetBounds(x, y, w, h);
    // Shown topmost and without activation, so the window under the cursor keeps focus.
    SetWindowPos(Handle(), HWND_TOPMOST, x, y, w, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
}

void THintWindow::Paint()
{
    TRect r = ClientRect();
    r.left += 2;
    r.top += 2;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Brush()->SetStyle(bsSolid);
    TRect all = ClientRect();
    Canvas()->FillRect(all);
    Canvas()->Font()->Assign(Font());
    Canvas()->Brush()->SetStyle(bsClear);
    std::string text = Caption();
    DrawTextA(Canvas()->Handle(), text.c_str(), -1, &r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

// ---- TApplication --------------------------------------------------------------------------

PW_BEGIN_CLASS(TApplication, TComponent)
PW_END_CLASS()

void TApplication::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // The executable's name is the title until SetTitle or a main window's text replaces it.
    FTitle = ExecutableTitle();
    FHintWindowClass = &THintWindow::StaticClass();
}

void TApplication::Destroy()
{
    // The subclass is removed while the handle is still known, before the hooks and hint objects
    // go.
    SubclassMainWindow(false);
    FWindowHooks.clear();
    FreeAndNil(FHintTimer);
    FreeAndNil(FHintWindow);
    inherited::Destroy();
}

void TApplication::SetHandle(HWND Value)
{
    if (FHandle == Value)
        return;
    // The subclass moves with the handle: off the old window and, when hooks exist, onto the new
    // one.
    SubclassMainWindow(false);
    FHandle = Value;
    if (!FWindowHooks.empty())
        SubclassMainWindow(true);
}

std::string TApplication::Title() const
{
    // A main window with non-empty text gives the title; otherwise the stored title is used.
    if (FHandle && IsWindow(FHandle)) {
        int n = GetWindowTextLengthA(FHandle);
        std::string text(static_cast<size_t>(n) + 1, '\0');
        n = GetWindowTextA(FHandle, text.data(), n + 1);
        text.resize(static_cast<size_t>(std::max(n, 0)));
        if (!text.empty())
            return text;
    }
    return FTitle;
}

void TApplication::SetTitle(const std::string& Value)
{
    FTitle = Value;
}

void TApplication::HandleException(TObject* Sender)
{
    // Mouse capture is cancelled so the report does not appear while some window still tracks the
    // mouse.
    if (HWND capture = GetCapture())
        SendMessageA(capture, WM_CANCELMODE, 0, 0);
    std::exception_ptr current = std::current_exception();
    // Outside a handler there is no current exception and nothing is reported.
    if (!current)
        return;
    auto report = [&](Exception& e) {
        if (OnException)
            OnException(Sender, &e);
        else
            ShowException(&e);
    };
    try {
        std::rethrow_exception(current);
    } catch (EAbort&) {
        if (SilentExceptionHook())
            SilentExceptionHook()();
    } catch (Exception& e) {
        report(e);
    } catch (std::bad_alloc&) {
        // Standard exceptions are wrapped so OnException and ShowException always receive an
        // Exception.
        EOutOfMemory e("Out of memory");
        report(e);
    } catch (std::exception& e) {
        Exception wrapped(e.what());
        report(wrapped);
    } catch (...) {
        EExternal wrapped("External exception");
        report(wrapped);
    }
}

void TApplication::ShowException(Exception* E)
{
    std::string text = E->Message();
    // A message ending in a character above '.' gets a full stop: "File not found" becomes "File
    // not found." while "Saved." and "Done!" stay as they are.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

bool TApplication::HelpContext(int Context)
{
    bool callHelp = true;
    return OnHelp(HELP_CONTEXT, Context, callHelp);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags)
{
    HWND active = GetActiveWindow();
    // The application's windows are disabled while the box is open and enabled again afterwards,
    // even on failure.
    TTaskWindowList windows = DisableTaskWindows(nullptr);
    int result = 0;
    {
        TFinally restore([&] {
            EnableTaskWindows(windows);
            if (active && IsWindow(active))
                SetActiveWindow(active);
        });
        result = ::MessageBoxA(active, Text.c_str(), Caption.c_str(), Flags);
    }
    return result;
}

bool TApplication::IsKeyMsg(MSG& Msg)
{
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST)
        return false;
    HWND w = GetCapture();
    // Without capture, the message goes as a CN_ notification to the nearest window that is a
    // control of this library.
    if (!w) {
        w = Msg.hwnd;
        // The nearest control of this module: other windows do not know the CN_ messages.
        HWND v = w;
        while (v && !IsVCLControl(v))
            v = GetParent(v);
        if (v)
            w = v;
        // A non-zero answer means a control handled the key, so the message is neither translated
        // nor dispatched.
        return SendMessageA(w, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
    }
    // A capturing window gets the notification only when it belongs to this module.
    if (reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(w, GWLP_HINSTANCE)) == ModuleInstance())
        return SendMessageA(w, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
    return false;
}

bool TApplication::ProcessMessage(MSG& Msg)
{
    if (!PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (Msg.message == WM_QUIT) {
        // The loop ends through Terminated; the quit is posted again for the host's loop.
        FTerminated = true;
        // The quit is the host's as much as ours: leave it for the host's own loop.
        PostQuitMessage(static_cast<int>(Msg.wParam));
        return true;
    }
    // A key or button press while a hint is visible hides it before the message is handled.
    if (FHintWindow && FHintWindow->HandleAllocated() && IsWindowVisible(FHintWindow->Handle())) {
        switch (Msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
            CancelHint();
            break;
        }
    }
    if (!IsKeyMsg(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return true;
}

void TApplication::ProcessMessages()
{
    // Processes every message in the queue and returns when it is empty.
    MSG msg;
    // A quit ends the round: ProcessMessage has posted it again for the host's loop, and taking it
    // once more would never end.
    while (ProcessMessage(msg) && msg.message != WM_QUIT) {
    }
}

void TApplication::HandleMessage()
{
    MSG msg;
    // When the queue is empty, the idle step runs instead.
    if (!ProcessMessage(msg))
        Idle();
}

bool TApplication::DoIdle()
{
    bool done = true;
    try {
        // A hint shown while the mouse is over no control is cancelled.
        if (FShowHint && !GetMouseControl() && FHintActive)
            CancelHint();
        // OnIdle may set done to false to be called again without waiting; failures are reported
        // and idling goes on.
        OnIdle(this, done);
    } catch (...) {
        HandleException(this);
    }
    FreeDeviceContexts();
    return done;
}

void TApplication::Idle()
{
    // WaitMessage blocks until a message arrives, so a true answer from DoIdle puts the thread to
    // sleep.
    if (DoIdle())
        WaitMessage();
}

void TApplication::ModalStarted()
{
    // The level counts nested modal states; OnModalBegin runs on entry to the outermost one and
    // OnModalEnd on leaving it.
    if (FModalLevel++ == 0)
        OnModalBegin(this);
}

void TApplication::ModalFinished()
{
    if (--FModalLevel == 0)
        OnModalEnd(this);
}

// -- Main-window hooks

int TApplication::HookMainWindow(TWindowHook Hook)
{
    // Ids grow from FNextHookId, so each hook keeps a distinct id for UnhookMainWindow.
    int id = FNextHookId++;
    FWindowHooks.push_back({id, std::move(Hook)});
    SubclassMainWindow(true);
    return id;
}

void TApplication::UnhookMainWindow(int Id)
{
    FWindowHooks.erase(std::remove_if(FWindowHooks.begin(), FWindowHooks.end(),
                                      [Id](const HookEntry& e) { return e.Id == Id; }),
                       FWindowHooks.end());
    // The subclass stays only while at least one hook exists.
    if (FWindowHooks.empty())
        SubclassMainWindow(false);
}

void TApplication::SubclassMainWindow(bool On)
{
    // Repeated calls with the current state do nothing.
    if (On == FSubclassed)
        return;
    if (On) {
        // FSubclassed is set only when the subclass was really installed on an existing window.
        if (FHandle && IsWindow(FHandle) &&
            SetWindowSubclass(FHandle, &TApplication::MainWindowSubclass, reinterpret_cast<UINT_PTR>(this),
                              reinterpret_cast<DWORD_PTR>(this)))
            FSubclassed = true;
    } else {
        if (FHandle && IsWindow(FHandle))
            RemoveWindowSubclass(FHandle, &TApplication::MainWindowSubclass, reinterpret_cast<UINT_PTR>(this));
        FSubclassed = false;
    }
}

LRESULT CALLBACK TApplication::MainWindowSubclass(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                                  DWORD_PTR Data)
{
    auto* app = reinterpret_cast<TApplication*>(Data);
    // The subclass removes itself as the window goes away, so a later SubclassMainWindow(true) can
    // install it again.
    if (Msg == WM_NCDESTROY) {
        RemoveWindowSubclass(Window, &TApplication::MainWindowSubclass, Id);
        app->FSubclassed = false;
        return DefSubclassProc(Window, Msg, WParam, LParam);
    }
    TMessage m = MakeMessage(Msg, WParam, LParam);
    try {
        // A copy is walked so a hook may add or remove hooks while it runs.
        std::vector<HookEntry> hooks = app->FWindowHooks;
        // The first hook that answers true consumes the message with its Result; otherwise the
        // message goes on to the window.
        for (const HookEntry& h : hooks)
            if (h.Hook(m))
                return m.Result;
    } catch (...) {
        // A failing hook is reported; a failure of the report itself is dropped so no exception
        // leaves the window procedure.
        try {
            app->HandleException(app);
        } catch (...) {
        }
    }
    return DefSubclassProc(Window, Msg, WParam, LParam);
}

// -- Hints

void TApplication::SetShowHint(bool Value)
{
    if (FShowHint == Value)
        return;
    FShowHint = Value;
    if (!Value)
        CancelHint();
}

void TApplication::SetHintWindowClass(const TMetaClass& Value)
{
    // Only hint window classes are accepted.
    if (!Value.InheritsFrom(THintWindow::StaticClass()))
        throw EInvalidOperation("A hint window class must derive from THintWindow");
    FHintWindowClass = &Value;
    // The old hint window is freed so the next hint is built from the new class.
    FreeAndNil(FHintWindow);
}

void TApplication::StartHintTimer(int Interval, bool ToShow)
{
    if (!FHintTimer) {
        FHintTimer = TTimer::Create(nullptr);
        FHintTimer->SetEnabled(false);
    }
    FHintTimer->SetEnabled(false);
    FHintTimerShows = ToShow;
    // One timer serves both phases: it shows the hint after the pause, or hides it after the hide
    // timeout.
    FHintTimer->OnTimer = ToShow ? TNotifyEvent(this, &TApplication::HintTimerExpired)
                                 : TNotifyEvent(this, &TApplication::HideTimerExpired);
    // Intervals below 1 are raised to 1; e.g. 0 becomes 1.
    FHintTimer->SetInterval(static_cast<unsigned>(std::max(Interval, 1)));
    FHintTimer->SetEnabled(true);
}

void TApplication::StopHintTimer()
{
    if (FHintTimer)
        FHintTimer->SetEnabled(false);
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message)
{
    if (!FShowHint)
        return;
    TControl* hintControl = GetHintControl(Control);
    // The mouse is over nothing that shows hints, so any hint goes away.
    if (!hintControl) {
        CancelHint();
        return;
    }
    TPoint at;
    try {
        at = Control->ClientToScreen(Point(Message.XPos(), Message.YPos()));
    } catch (const EInvalidOperation&) {
        return;
    }
    // A new hint control, or leaving the rectangle of the shown hint, restarts the timer; when a
    // hint was active, the next one comes after 50 ms instead of the full pause.
    if (hintControl != FHintControl || !PtInRect(&FHintCursorRect, at)) {
        bool wasActive = FHintActive;
        CancelHint();
        // CancelHint clears the flag; it is restored so the short delay applies.
        FHintActive = wasActive;
        FHintControl = hintControl;
        StartHintTimer(wasActive ? 50 : FHintPause, true);
    }
}

void TApplication::HintTimerExpired(TObject*)
{
    StopHintTimer();
    POINT p;
    GetCursorPos(&p);
    ActivateHint(p);
}

void TApplication::HideTimerExpired(TObject*)
{
    CancelHint();
}

void TApplication::ActivateHint(TPoint CursorPos)
{
    FHintActive = false;
    TControl* control = FHintControl;
    // The hint shows only if hints are on and the cursor is still over the same hint control.
    if (!FShowHint || !control || control != GetHintControl(FindDragTarget(CursorPos))) {
        CancelHint();
        return;
    }
    THintInfo info;
    info.HintControl = control;
    info.HintPos = CursorPos;
    // The hint appears below the cursor by half the cursor's height plus 4; with a 32-pixel cursor
    // that is 20 pixels.
    info.HintPos.y += GetSystemMetrics(SM_CYCURSOR) / 2 + 4;
    info.HintMaxWidth = Screen()->Width();
    info.HintColor = FHintColor;
    TPoint origin = control->ClientOrigin();
    // The cursor rectangle is in the control's client coordinates here and is moved to screen
    // coordinates by the control's origin once the hint is shown.
    info.CursorRect = Rect(0, 0, control->Width(), control->Height());
    info.CursorPos = control->ScreenToClient(CursorPos);
    info.HintStr = GetShortHint(control->Hint());
    info.HideTimeout = FHintHidePause;
    info.HintWindowClass = FHintWindowClass;
    // A zero answer from the control lets the hint show; OnShowHint may then change the text, the
    // placement or refuse.
    bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    if (canShow)
        OnShowHint(info.HintStr, canShow, info);
    FHintActive = canShow && FHintControl;
    if (!FHintActive || info.HintStr.empty()) {
        CancelHint();
        return;
    }
    // A class from the hint info that is not a hint window class is ignored in favour of the
    // application's.
    const TMetaClass* cls = info.HintWindowClass && info.HintWindowClass->InheritsFrom(THintWindow::StaticClass())
                                ? info.HintWindowClass
                                : FHintWindowClass;
    // A hint window of another class is freed and a window of the wanted class is created with no
    // owner.
    if (FHintWindow && &FHintWindow->ClassType() != cls)
        FreeAndNil(FHintWindow);
    if (!FHintWindow)
        FHintWindow = static_cast<THintWindow*>(cls->NewInstance(nullptr));
    FHintWindow->SetColor(info.HintColor);
    TRect r = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(&r, info.HintPos.x, info.HintPos.y);
    FHintWindow->ActivateHint(r, info.HintStr);
    FHintCursorRect = info.CursorRect;
    OffsetRect(&FHintCursorRect, origin.x, origin.y);
    FHint = info.HintStr;
    // The hide timer starts with the timeout from the hint info.
    StartHintTimer(info.HideTimeout, false);
}

void TApplication::CancelHint()
{
    StopHintTimer();
    if (FHintWindow && FHintWindow->HandleAllocated())
        ShowWindow(FHintWindow->Handle(), SW_HIDE);
    FHintControl = nullptr;
    FHintActive = false;
    FHintCursorRect = Rect(0, 0, 0, 0);
}

void TApplication::ControlDestroyed(TControl* Control)
{
    // Hint, main form and screen references to a destroyed control are dropped.
    if (FHintControl == Control) {
        FHintControl = nullptr;
        StopHintTimer();
    }
    if (FMainForm == Control)
        FMainForm = nullptr;
    if (g_screen && g_screen->FActiveControl == Control)
        g_screen->FActiveControl = nullptr;
}

// ---- TScreen -------------------------------------------------------------------------------

PW_BEGIN_CLASS(TScreen, TComponent)
PW_END_CLASS()

int TScreen::FormCount() const
{
    // Counts only the forms that are TForm, not every custom form.
    return static_cast<int>(std::count_if(FCustomForms.begin(), FCustomForms.end(),
                                          [](TCustomForm* f) { return dynamic_cast<TForm*>(f) != nullptr; }));
}

TForm* TScreen::Forms(int Index) const
{
    // Index counts among TForm entries only, in the order of the screen's list.
    for (TCustomForm* f : FCustomForms)
        if (auto* form = dynamic_cast<TForm*>(f))
            if (Index-- == 0)
                return form;
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

void TScreen::SetCursor(TCursor Value)
{
    // crDefault is shown as the arrow cursor.
    FCursor = Value;
    ::SetCursor(CursorHandle(Value == crDefault ? crArrow : Value));
}

void TScreen::AddForm(TCustomForm* Form)
{
    FCustomForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form)
{
    FCustomForms.erase(std::remove(FCustomForms.begin(), FCustomForms.end(), Form), FCustomForms.end());
    // Saved-focus entries become null instead of being removed, so ShowModal's stack keeps its
    // depth.
    std::replace(FSaveFocusedList.begin(), FSaveFocusedList.end(), Form, static_cast<TCustomForm*>(nullptr));
    if (FActiveCustomForm == Form) {
        FActiveCustomForm = nullptr;
        FActiveControl = nullptr;
    }
    if (FActiveForm == Form)
        FActiveForm = nullptr;
    if (FFocusedForm == Form)
        FFocusedForm = nullptr;
}

// ---- Module objects ------------------------------------------------------------------------

TApplication* Application()
{
    // Created on first use with no owner; FormsUnitFinal frees it.
    if (!g_application)
        g_application = TApplication::Create(nullptr);
    return g_application;
}

TScreen* Screen()
{
    if (!g_screen)
        g_screen = TScreen::Create(nullptr);
    return g_screen;
}

void NotifyControlDestroyed(TControl* Control)
{
    // The application is not created here; without one, only the screen's active control is
    // cleared.
    if (g_application)
        g_application->ControlDestroyed(Control);
    else if (g_screen && g_screen->FActiveControl == Control)
        g_screen->FActiveControl = nullptr;
}

void FormsUnitFinal()
{
    // The application goes first, then the screen.
    FreeAndNil(g_application);
    FreeAndNil(g_screen);
}
