// The start of the dialog module inside the host: texts read from form resources go through the
// host's translation manager (or, when the host does not ask for localized dialogs, a translated
// caption becomes the control's hint), uncaught user-interface exceptions go to the host or to an
// error box by their class, and an exception that leaves a host-facing method gives the host its
// error record with a crash report, as does a system fault in the library's own code; a system
// colour of the older encoding is named as the class library's. Everything is bound through the
// form reader's hooks, the component-insertion hook, the raise hook, the colour-name hook, the
// framework's host boundary and a vectored exception handler.
#pragma once

#include "Rt_Units.h"

#include <windows.h>

#include <string>

class Exception;
class TComponent;
class TObject;
class TReader;

// The module's start and end (the later starts of the same module only count).
void RtFormsUnitInit();
void RtFormsUnitFinal();
// Where the start reads the system's default font character set (the stock GUI font's on the
// screen); on Windows 2000 a Shift-JIS one is given to the class library's default font data.
// Tests hand in their own; nil puts the system's back. Answers the one it replaces.
using TDefaultFontCharsetProc = BYTE (*)();
TDefaultFontCharsetProc SetDefaultFontCharsetProc(TDefaultFontCharsetProc Proc);
// In a library's list after the control units and UnitRT_ServerImplementation.
extern const TUnit UnitRt_forms;

// The executable that hosts the form designer: loaded there, the module binds none of its hooks.
constexpr const char* FormDesignerExecutable = "formdesigner.exe";

// Property + "." + the text in single quotes with each embedded quote doubled: Caption.'Cancel'.
std::wstring TranslationKey(const std::string& PropertyName, const std::wstring& Text);

// The text to use for a string read from a form resource (the reader's ReadString hook).
std::wstring TranslateReadString(TReader& Reader, const std::wstring& Text);
// Looks PropertyName.'Text' up in the current context; when found it becomes the instance's
// Hint (and ShowHint is switched on where the instance publishes it).
void ApplyHintTranslation(TComponent* Instance, const std::string& PropertyName, const std::wstring& Text);
// Tells the host's translation manager which form's texts follow (empty: none).
void SetTranslationContext(const std::wstring& Context);
// The name under which the texts of the component being read are translated; empty outside
// reading.
const std::wstring& TranslationContext();
int ReadingDepth();

// The application's OnException: system-level classes (EExternal, EHeapException, EOSError,
// EResNotFound, EListError, EStringListError, EInvalidOperation, EThread, and any class named
// "EOleError" or "EQXStgException" or derived from one) go to the host with a crash report;
// every other exception is shown in an error box.
void ApplicationExceptionHandler(TObject* Sender, Exception* E);
bool HandedToHost(const Exception& E);
// The class name of E as written in the source, and whether it or one of its ancestors has Name
// (compared without regard to case).
std::string ExceptionClassName(const Exception& E);
bool ExceptionClassNamed(const Exception& E, const char* Name);

// The code address that made the last exception raised on this thread (the one being handled,
// unless another was raised and handled meanwhile); nil when none was seen.
void* ExceptionAddress();
// The plain-text crash report for E (class, message, address, thread, module).
std::string ExceptionReport(const Exception& E, void* Address);
