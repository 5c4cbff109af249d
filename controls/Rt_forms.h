// The dialog bases every dialog of the system derives from: context help from the help files
// beside the host's own (context maps with aliases, F1, the help message, dynamic help through the
// host), the host's user-interface font, dialogs owned by the host's main window and centred on
// the active monitor, resizable dialogs that come back where the user left them, and test mode
// (a modal dialog prints its class and caption and ends the process). Also the small host helpers
// around them: status-bar texts, shortcut forwarding, dynamic help, the HTML help entry.
#pragma once

#include "Forms.h"

#include <windows.h>

#include <string>

class TStringList;

// ---- Help system seam ----------------------------------------------------------------------

// What help reaches outside the library. By default: WinHelp of the system, HtmlHelpA of
// "HHCtrl.ocx" (loaded on first use, -1 when it cannot be had), the host's document opening
// (answers false: no document service is bound yet) and a plain sleep. Tests hand in their own;
// nil goes back to the defaults.
struct THelpSystem {
    BOOL (*WinHelp)(HWND Wnd, const char* HelpFile, UINT Command, ULONG_PTR Data) = nullptr;
    int (*HtmlHelp)(HWND Wnd, const char* FileName, int Command, const char* Data) = nullptr;
    bool (*OpenNamedDocument)(const std::string& Address) = nullptr;
    void (*Pause)(DWORD Milliseconds) = nullptr;
};
void SetHelpSystem(const THelpSystem* System);

// ---- Host helpers --------------------------------------------------------------------------

// One field of the host's status bar; nothing without a client.
void SetStatusBarText(int Index, const std::wstring& Text);
// Every field (index -1).
void ClearStatusBarTexts();
// Offers the key to the host's shortcut processing with the keyboard's Alt, Shift and Ctrl.
void ProcessHostShortcut(WORD Key);
// "Tipwarden:ShowDynamicHelp" with "Address=..." (after "ForceUpdate=True|" when forced). An
// address holding "|" would smuggle further parameters into the request: it is dropped.
void ShowDynamicHelp(const std::string& Address, bool ForceUpdate);
void ShowHelpTopic(const std::string& HelpFile, const std::string& Topic, bool Dynamic);
int HtmlHelpCall(HWND Wnd, const char* FileName, int Command, const char* Data);
// Moves the window (no sizing, activation or z-order change) so that its centre is the centre of
// the monitor's full rectangle.
void CenterWindowOnMonitor(HWND Wnd, HMONITOR Monitor);
// The top-left corner that centres a Width x Height rectangle on Monitor (halves truncate toward
// zero, also left of or above the primary monitor).
POINT CenteredOnMonitor(const RECT& Monitor, int Width, int Height);
// The context-help popup of the general help file, with the host's floating panels kept.
void ShowWinHelpPopup(HWND Wnd, DWORD Pos, const std::string& HelpFile, int Context);

// ---- Context maps --------------------------------------------------------------------------

// Loads the ".id" map beside HelpFile: "Name=Value" lines; a value with "," makes the name an
// alias (its context is the complement of the alias's index in Aliases). Names ends sorted.
void LoadHelpContextMap(TStringList* Names, TStringList* Aliases, const std::string& HelpFile);
// The context of Name (or "Dlg_" + Prefix + "_" + Name) in the map of HelpFile (loaded into the
// lists when Names is empty); aliases are resolved through the host. 0 when none.
int LookupHelpContext(const std::string& Name, const std::string& Prefix, std::string& Topic, TStringList* Names,
                      TStringList* Aliases, std::string& HelpFile);
// Asks the host for the alias's help file and looks the alias (":" read as "_") up in its map.
// Maps that lead from alias to alias give up after a few steps (0), so a cycle cannot recurse.
int ResolveHelpAlias(const std::string& Alias, std::string& Topic, std::string& HelpFile);
constexpr int MaxHelpAliasDepth = 8;

// The help files of this library: "<library>.chm" and "<library>wth.hlp" by FindHelpFile, and
// the general "kyrmaster.hlp".
std::string FormHelpFile();
std::string ControlHelpFile();
std::string GeneralHelpFile();

// ---- Fonts through the host ----------------------------------------------------------------

bool ClientFontAvailable();
void CopyClientFont(TFont* Font);
// Every published font of Component (then of what it owns, recursively) through the host's font
// correction.
void UpdateFontThroughClient(TFont* Font);
void UpdateLocaleFonts(TComponent* Component);
// The translation-fonts switch and the depth of form reading, which the form-loading hooks keep.
void SetTranslationFontsEnabled(bool Value);
bool TranslationFontsEnabled();
int& FormReadingDepth();

// ---- TFormWithHelp -------------------------------------------------------------------------

class TFormWithHelp : public TForm {
    PW_DECLARE_CLASS(TFormWithHelp, TForm)

    void InitNew(TComponent* AOwner) override;
    void Destroy() override;
    void Loaded() override;
    int ShowModal() override;

    virtual int GetHelpTopic(TControl* Control, std::string& Topic, std::string& HelpFile);
    virtual void GetHelpName(TControl* Control, std::string& Name);
    virtual void ShowControlHelp(TControl* Control);
    virtual bool UseClientFont();
    virtual bool GetUseSystemLocaleLanguage();
    virtual void ApplyClientFont(TFont* Font);

    void Dispatch(TMessage& Message) override;
    void CMChildKey(TMessage& Message) override;
    virtual void WMHelp(TMessage& Message);

    // The host's font for a control inserted into this dialog, its children and what it owns.
    void ApplyClientFontToInserted(TComponent* Control) { ApplyClientFontTo(Control); }

    // Dynamic help for a control of a form (the hint handler and DoShow use it).
    static void ShowDynamicHelpFor(TFormWithHelp* Form, TControl* Control);
    void ShowControlPopupHelp(HWND Wnd, DWORD Pos);

    bool HelpKeyPressed() const noexcept { return FHelpKeyPressed; }
    bool HelpEnabled() const noexcept { return FHelpEnabled; }
    bool UsesClientFont() const noexcept { return FUseClientFont; }
    bool UsesSystemLocale() const noexcept { return FUseSystemLocale; }
    TFont* ClientFont() const noexcept { return FClientFont; }
    TStringList* FormHelpNames() const noexcept { return FFormHelpNames; }
    TStringList* ControlHelpNames() const noexcept { return FControlHelpNames; }

protected:
    // Every published font of Control (its children and what it owns, recursively) gets the
    // host's font.
    void ApplyClientFontTo(TComponent* Control);
    void UpdateLocaleFontsOf(TComponent* Component);
    TWinControl* FindHelpChild(TWinControl* Container);

    TStringList* FFormHelpNames = nullptr;
    TStringList* FFormHelpAliases = nullptr;
    TStringList* FControlHelpNames = nullptr;
    TStringList* FControlHelpAliases = nullptr;
    bool FHelpKeyPressed = false;
    bool FHelpEnabled = false;
    bool FUseClientFont = false;
    bool FUseSystemLocale = false;
    TFont* FClientFont = nullptr;
};

// ---- TServerDialog and its descendants -----------------------------------------------------

class TServerDialog : public TFormWithHelp {
    PW_DECLARE_CLASS(TServerDialog, TFormWithHelp)

    // Reads the form, attaches the themed frame (XP-colours look), centres the dialog on the
    // active window's monitor and brings back a resizable dialog's saved bounds.
    static TServerDialog* Create(TComponent* AOwner) { return Construct<TServerDialog>(AOwner); }
    void Init(TComponent* AOwner);
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool CloseQuery() override;
    void DoShow() override;

    virtual int GetSpareInteger() { return 0; }
    virtual TBorderIcons GetDialogBorderIcons();
    virtual bool SavesFormBounds() { return true; }
    virtual bool IsOwnedByHost() { return true; }
    virtual bool HasContextHelp() { return true; }
    virtual bool GetSpareSwitch() { return true; }

    bool DesignedSizeable() const noexcept { return FDesignedSizeable; }
    bool IsResizable() const;
    void CenterOnActiveMonitor();
    void RestoreBounds();
    void StoreBounds();
    void ShowWithoutPositioning();

    void Dispatch(TMessage& Message) override;
    void WMNCCreate(TMessage& Message) override;
    void CMShowingChanged(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    virtual void CMControlChange(TMessage& Message);

protected:
    void CreateParams(TCreateParams& Params) override;
    void ApplyBorderIcons();

    bool FDesignedSizeable = false;
};

class TServerDialogEx : public TServerDialog {
    PW_DECLARE_CLASS(TServerDialogEx, TServerDialog)
    static TServerDialogEx* Create(TComponent* AOwner) { return Construct<TServerDialogEx>(AOwner); }
    // The border icons as the form resource gave them.
    TBorderIcons GetDialogBorderIcons() override { return BorderIcons(); }
};

class TWizardDialog : public TServerDialogEx {
    PW_DECLARE_CLASS(TWizardDialog, TServerDialogEx)
    static TWizardDialog* Create(TComponent* AOwner) { return Construct<TWizardDialog>(AOwner); }
    bool HasContextHelp() override { return false; }
};

// The invisible parent a common dialog is run with, so that the dialog is centred on the monitor
// of the form that opened it: the first window above it that it owns is moved there once.
class TRedirectorWindow : public TWinControl {
    PW_DECLARE_CLASS(TRedirectorWindow, TWinControl)
    static TRedirectorWindow* Create(TComponent* AOwner) { return Construct<TRedirectorWindow>(AOwner); }
    void WndProc(TMessage& Message) override;
    HWND OwnerWnd() const noexcept { return FOwnerWnd; }
    void SetOwnerWnd(HWND Value) noexcept { FOwnerWnd = Value; }
    bool Centred() const noexcept { return FCentred; }

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    HWND FOwnerWnd = nullptr;
    bool FCentred = false;
};

// The application's hint window without the drop shadow.
class TNoShadowHintWindow : public THintWindow {
    PW_DECLARE_CLASS(TNoShadowHintWindow, THintWindow)
    static TNoShadowHintWindow* Create(TComponent* AOwner) { return Construct<TNoShadowHintWindow>(AOwner); }

protected:
    void CreateParams(TCreateParams& Params) override;
};

// ---- Placement of any form ----------------------------------------------------------------

// Centres Form on the monitor nearest to the active window (its full rectangle), keeping its size.
void CenterFormOnActiveMonitor(TCustomForm* Form);
// Shows Form where it stands: its OnShow runs (a failure goes to the application's handler) and
// its window is shown in its window state, without the class library's positioning.
void ShowFormWithoutPositioning(TCustomForm* Form);
// The message-dialog branch of the form-showing hook: a message dialog (Form of class
// MessageClass or derived from it) that becomes showing prints its line and ends the process in
// test mode, and otherwise is centred on the active monitor and shown there. Answers false for
// any other form, or a message dialog being hidden, which then shows as the class library does.
bool ShowMessageDialogCentred(TCustomForm* Form, const TMetaClass& MessageClass);
// A control parented later into a dialog takes the host's font from the nearest dialog base
// among the control and its parents (the control-insertion hook).
void ApplyClientFontOfNearestDialog(TControl* Control);

// Registers the dialog classes for the form reader.
void RegisterDialogClasses();
// The module's end: HTML Help is given back.
void RtFormsFinalization();
