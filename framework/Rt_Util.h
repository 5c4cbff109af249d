// Preferences location, the host's folders, language mappings, message boxes and test mode;
// code patching, clip regions and the small string helpers.
#pragma once

#include "Dialogs.h"

#include <windows.h>

#include "Classes.h"  // TObject, for the hidden message window
#include "Messages.h" // TMessage
#include "SysText.h"  // AnsiCompareText, AnsiUpperCase, AnsiToWide and friends

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// ---- Where the preferences are read from ------------------------------------------------------

// The roots the unit reads from. Outside tests they are the machine's: the user's and the local
// machine's registry keys, the host executable's folder and the system's default language.
// Tests hand in a private registry key and a folder of their own instead.
struct TRtUtilRoots {
    HKEY UserRoot = HKEY_CURRENT_USER;
    HKEY MachineRoot = HKEY_LOCAL_MACHINE;
    std::string ExeFolder;       // empty: the host executable's folder
    LANGID SystemLanguageId = 0; // 0: the system's default language
    HKEY ClassesRoot = HKEY_CLASSES_ROOT; // file types and program classes (the PDF reader's)
    // The platform version the version tests answer for; 0.0 is the running system's.
    DWORD PlatformMajor = 0;
    DWORD PlatformMinor = 0;
};
void SetRtUtilRoots(const TRtUtilRoots& Roots);
const TRtUtilRoots& GetRtUtilRoots();

// ---- Preferences, folders, language -----------------------------------------------------------

bool ReadPreferenceLocation(const std::string& Name, std::string& Location);
void ResolvePreferenceLocation(bool& Resolved, std::string& Cache, const std::string& Name, std::string& Location);
std::string GetProductRegistryRoot();   // e.g. "\Norvale2004"
std::string GetProductSoftwareKey();    // "Software" + root
std::string GetProductRegistryKey();    // software key + "\Lumenstage"
std::string GetSpecialFolder(int Csidl);
std::string GetUserAppDataFolder();
std::string GetProductAppDataFolder();
std::string GetExeFolder();
std::string GetSystemFolder();
std::string GetResourcesFolder();
std::string GetLanguageResourcesFolder();
std::string GetHelpFolder();
std::string GetExeHelpFolder();
std::string FindHelpFile(const std::string& FileName);
LANGID GetPrimaryLanguageId();
// The mapped number is answered whole: a mapping file may name any 32-bit number, and a number
// cut to 16 bits would name another language's folder.
int32_t GetMappedLanguageId();
bool LoadLanguageMappings();
const std::vector<std::pair<int, int>>& LanguageMappings();

// Unit start-up: forgets the cached location and the language-mapping attempt.
void RtUtilInitialization();
// Unit shut-down: clears the forms key and gives back the hidden windows' class.
void RtUtilFinalization();

// ---- Message boxes and test mode --------------------------------------------------------------

// The dialog types, buttons and modal results are the class library's (Dialogs.h, Forms.h).
// A message box is the class library's message dialog with the given caption, centred on the
// screen; in test mode it is printed instead and the process ends.
int ShowDialogWithCaption(const std::string& Caption, const std::string& Text, TMsgDlgType DlgType,
                          TMsgDlgButtons Buttons);
int ShowErrorMessage(const std::string& Text, const char* Caption = nullptr);
bool IsTestMode();
[[noreturn]] void TerminateWithExitCode(UINT ExitCode);

bool IsCtrlDown();
bool IsShiftDown();
bool IsAltDown();
bool IsWindows2000();
bool IsWindowsVistaOrLater();
HMODULE GetHostModuleHandle();

// Five colours of a palette-based bitmap (and its palette, when given) become the current system
// colours; bitmaps of more than 8 bits per pixel are left alone.
void RecolorBitmapToSystemColors(HBITMAP Bitmap, HPALETTE Palette = nullptr);
void ReplaceGraphicColor(HBITMAP Bitmap, HPALETTE Palette, COLORREF OldColor, COLORREF NewColor);
bool ReplacePaletteColor(HPALETTE Palette, COLORREF OldColor, COLORREF NewColor);
bool ReplaceDibColor(HBITMAP Bitmap, COLORREF OldColor, COLORREF NewColor);

// ---- PDF help documents -----------------------------------------------------------------------

// Starting a program and handing a name to the shell are effects outside the library: both go
// through replaceable procedures, so tests record them instead. RunCommandLine answers as
// WinExec does (more than 31: started); nil puts the system's back.
using TRunCommandLineProc = UINT (*)(const std::string& CommandLine);
using TShellOpenProc = void (*)(const std::string& Name);
TRunCommandLineProc SetRunCommandLineProc(TRunCommandLineProc Proc);
TShellOpenProc SetShellOpenProc(TShellOpenProc Proc);
UINT RunCommandLine(const std::string& CommandLine);
// The shell's "open" verb on Name, owned by the application window.
void ShellOpen(const std::string& Name);

// Opens a page of a PDF file in the installed reader; false when the file is found neither as
// given nor in the executable's help folder, or when the reader does not start.
bool OpenPdfAtPage(const std::string& FileName, int Page);
// The reader's open command from the classes root, without "%1" (quoted or not) and "/u".
void GetPdfReaderCommand(std::string& Command);
// The reader's program path quoted when it is not: up to ".exe" when the path holds spaces, so
// "C:\Program Files\Reader\x.exe /s" cannot start "C:\Program".
std::string QuoteReaderProgram(const std::string& Command);
// The program path of a reader command (its quoted part, or the text up to ".exe").
std::string ReaderProgramPath(const std::string& Command);
// 7 for the ActiveX reader, 4 for the old control, N for "PDF.PdfCtrl.N", else the program's
// major file version; a version that cannot be read counts as 0, so 4.
int GetPdfReaderVersion(const std::string& ReaderCommand);
// The file's fixed version (most significant part first); 0 without a version resource; any
// other failure raises EOSError.
uint64_t GetFileVersion(const std::string& FileName);
int GetFileMajorVersion(const std::string& FileName);
// Sends Command to the reader's DDE service "acroview", topic "control"; fails silently.
void SendPdfReaderDde(const std::string& Command);
// The warning about an old reader, and its switch under the user's forms key.
void ShowPdfReaderWarning();
bool IsPdfReaderWarningEnabled();
void DisablePdfReaderWarning();

// ---- Code patching ----------------------------------------------------------------------------

#pragma pack(push, 1)
struct TCodeHookRecord {
    void* Target = nullptr;  // the patched routine; nil when no patch was put in place
    uint8_t Saved[5] = {};   // its first five bytes before patching
};
#pragma pack(pop)

// Target - (Source + 5) as a 32-bit displacement; JumpInReach tells whether it fits.
int32_t JumpDisplacement(const void* Source, const void* Target);
bool JumpInReach(const void* Source, const void* Target);
bool WriteCodeBytes(void* Address, const void* Buffer, uint32_t Size);
// Refuses (false, nothing written) a target out of a jump's reach; a hook already in place at
// Target answers true and keeps the original bytes it saved.
bool InstallJumpHook(void* Target, const void* NewCode, TCodeHookRecord& Hook);
void RemoveJumpHook(TCodeHookRecord& Hook);

void SaveAndClipRect(HDC DC, const RECT& Rect, HRGN& SavedRegion, bool Exclude);
void RestoreClipRegion(HDC DC, HRGN SavedRegion);

// ---- Strings ----------------------------------------------------------------------------------

int NaturalCompare(const std::string& S1, const std::string& S2, bool CaseSensitive);
int NaturalCompareText(const std::string& S1, const std::string& S2, bool CaseSensitive);
void SplitOffToken(std::string& S, const std::string& Delimiter, std::string& Head);
void SplitOffWideToken(std::wstring& S, const std::wstring& Delimiter, std::wstring& Head);
void WideToAnsi(const std::wstring& W, std::string& S);
int BackPos(const std::string& SubStr, const std::string& S, int FromIndex);
inline int MaxInteger(int A, int B) { return A > B ? A : B; }

// A module's full file name, however long.
std::string GetModuleFileNameText(HMODULE Module);
bool FileExists(const std::string& Path);
bool DirectoryExists(const std::string& Path);
// Hands each line of a text file to Line, without its line feed and a carriage return before it;
// a last line without a line feed counts too. False when the file cannot be opened or a read
// fails (the lines handed until then stay handed). Read through the system's file calls, so that
// no library carries the C++ streams for two small text files.
bool ReadTextFileLines(const std::string& Path, const std::function<void(const std::string&)>& Line);

// ---- Host window, saved dialog bounds, message windows ----------------------------------------

// The host's main window, which owns the system's dialogs; 0 without a client. A failing host
// answer raises.
HWND GetClientMainWindowHandle();
// The product's folder under the user's application data (created when missing).
void GetApplicationDataFolder(std::string& Folder);

// The registry key, below the user's key, under which dialogs keep their bounds (one sub-key
// per dialog class). Empty until the dialog bases' start-up sets it; while it is empty nothing
// is read or written.
void GetFormBoundsKey(std::string& Key);
void SetFormBoundsKey(const std::string& Key);

struct TFormBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
// The saved values of a dialog class replace the given ones ("Width", "Height" with LoadSize,
// "Left", "Top" with LoadPosition); a missing value, and a saved size below 1, keeps the given one.
void LoadFormBoundsOf(const std::string& FormClass, TFormBounds& Bounds, bool LoadSize, bool LoadPosition);
void SaveFormBoundsOf(const std::string& FormClass, const TFormBounds& Bounds, bool SaveSize, bool SavePosition);
// The rectangle the bounds cover. Saved values may be anything a 32-bit number holds: a right or
// bottom edge beyond that range is held at its end.
RECT FormBoundsRect(const TFormBounds& Bounds);

// A form's bounds by its class name, set back in one call.
template <class TForm>
void LoadFormBounds(TForm* Form, bool LoadSize, bool LoadPosition)
{
    TFormBounds b{Form->Left(), Form->Top(), Form->Width(), Form->Height()};
    LoadFormBoundsOf(Form->ClassName(), b, LoadSize, LoadPosition);
    Form->SetBounds(b.Left, b.Top, b.Width, b.Height);
}
template <class TForm>
void SaveFormBounds(TForm* Form, bool SaveSize, bool SavePosition)
{
    TFormBounds b{Form->Left(), Form->Top(), Form->Width(), Form->Height()};
    SaveFormBoundsOf(Form->ClassName(), b, SaveSize, SavePosition);
}

// The monitor nearest to Point; Info stays cleared when there is none.
void GetMonitorInfoAtPoint(POINT Point, MONITORINFO& Info);

// The message as a hidden window receives it, with the answer to give.
using TWndProcMessage = TMessage;
using TWndProcMessageEvent = TEvent<void(TWndProcMessage& Message, bool& Handled)>;

// A hidden top-level window (not a message-only one: those never see broadcasts such as
// WM_SYSCOLORCHANGE) that hands its messages to OnMessage; what is not handled goes to the
// default window procedure. Messages arrive on the thread that created it.
class TCustomWndProcObject : public TObject {
    PW_DECLARE_CLASS(TCustomWndProcObject, TObject)

    static TCustomWndProcObject* Create() { return Construct<TCustomWndProcObject>(); }
    void Init();
    void Destroy() override;

    HWND Handle() const noexcept { return FHandle; }
    void WndProc(TWndProcMessage& Message);
    TWndProcMessageEvent OnMessage;

    // The window procedure of every such window: finds the object and calls WndProc.
    static LRESULT CALLBACK StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

protected:
    virtual void DoMessage(TWndProcMessage& Message, bool& Handled);

private:
    HWND FHandle = nullptr;
};
