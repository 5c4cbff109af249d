#include "Rt_formsStart.h"

#include "ClientAPI.h"
#include "CrashReport.h"
#include "RT_HostCall.h"
#include "Rt_Util.h"
#include "Rt_forms.h"
#include "XPUtils.h"

#include "Classes.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"
#include "Graphics.h"
#include "SysText.h"
#include "TypInfo.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

int g_starts = 0;
bool g_hooksBound = false;

// What BeginComponent changed, undone when the component ends (or fails).
struct TReadLevel {
    std::wstring SavedContext;
    bool IsForm = false;
};
std::vector<TReadLevel> g_levels;
// The manager's context of each form being read, innermost last: leaving a nested form gives the
// manager the outer form's context back.
std::vector<std::wstring> g_formContexts;
std::wstring g_context;

TReaderHooks g_savedReaderHooks;
TComponentInsertHook g_savedInsertHook;
TControlInsertHook g_savedControlInsertHook;
TFormShowingHook g_savedShowingHook;
TSilentExceptionHook g_savedSilentHook;
// The default font data's character set before the start changed it (-1: unchanged).
int g_savedDefaultCharset = -1;
TExceptionRaisedHook g_savedRaiseHook = nullptr;
THostBoundaryHook g_savedBoundaryHook = nullptr;
TColorToStringHook g_savedColorToStringHook = nullptr;
TExceptionEvent g_savedOnException;
TShowHintEvent g_savedOnShowHint;
const TMetaClass* g_savedHintWindowClass = nullptr;

thread_local void* t_raiseAddress = nullptr;

TInterfacePtr<ITranslationManager> TranslationManager()
{
    TInterfacePtr<ITranslationManager> manager;
    ClientGetTranslationManager(manager.Out());
    return manager;
}

// Translate through the manager; a failing answer raises (and so aborts a form read).
bool Translate(ITranslationManager* Manager, const std::wstring& Key, std::wstring& Text)
{
    TWideString context(g_context.c_str());
    TWideString key(Key.c_str());
    TWideString text;
    int32_t found = 0;
    HostCheck(Manager->Translate(context.Get(), key.Get(), text.Out(), &found), "ITranslationManager.Translate");
    if (!found)
        return false;
    Text = text.Wide();
    return true;
}

void ApplyLocaleFontsAfterRead(TComponent* Component)
{
    if (Component && TranslationFontsEnabled() && ClientGetUseSystemLocaleLanguage() && !ClientFontAvailable())
        UpdateLocaleFonts(Component);
}

// Undoes what BeginComponent did for the innermost component. The reading state (levels,
// context, depth) is restored first, whatever the host answers; the manager gets the outer form's
// context last, and its failure goes on to the reader's caller with nothing left half undone.
void LeaveLevel()
{
    if (g_levels.empty())
        return;
    TReadLevel level = std::move(g_levels.back());
    g_levels.pop_back();
    // The container's own closing look-up must run in its context, not in the empty one its last
    // child left: every component gives back the context it found.
    g_context = std::move(level.SavedContext);
    if (FormReadingDepth() > 0)
        --FormReadingDepth();
    if (level.IsForm && !g_formContexts.empty()) {
        g_formContexts.pop_back();
        SetTranslationContext(g_formContexts.empty() ? std::wstring() : g_formContexts.back());
    }
}

// The same while another failure is on its way out: that one goes on, a second one from the
// host is dropped.
void LeaveLevelAfterFailure() noexcept
{
    try {
        LeaveLevel();
    } catch (...) {
    }
}

void BeginComponent(TReader&, TComponent* Component)
{
    g_levels.push_back({g_context, false});
    ++FormReadingDepth();
    try {
        if (dynamic_cast<TCustomForm*>(Component)) {
            const std::string& cls = Component->ClassName();
            std::wstring context = AnsiToWide(cls.size() > 1 ? cls.substr(1) : std::string());
            g_levels.back().IsForm = true;
            g_formContexts.push_back(context);
            SetTranslationContext(context);
            g_context = context;
        } else if (!Component->Name().empty()) {
            g_context = AnsiToWide(Component->Name());
        }
        // Panels paint their own background, so the themed parent's is not drawn through them.
        if (auto* panel = dynamic_cast<TCustomPanel*>(Component))
            panel->SetParentBackground(false);
    } catch (...) {
        LeaveLevelAfterFailure();
        throw;
    }
}

void EndComponent(TReader&, TComponent* Component)
{
    try {
        // The manager may give any named component a hint.
        if (!Component->Name().empty())
            ApplyHintTranslation(Component, "Hint", std::wstring());
    } catch (...) {
        LeaveLevelAfterFailure();
        throw;
    }
    LeaveLevel();
    if (FormReadingDepth() == 0)
        ApplyLocaleFontsAfterRead(Component);
}

void AbortComponent(TReader&, TComponent*)
{
    LeaveLevelAfterFailure();
}

void ComponentInserted(TComponent* Owner, TComponent* Component)
{
    if (g_savedInsertHook)
        g_savedInsertHook(Owner, Component);
    // Components read from a form get the correction once, when the whole form is read.
    if (FormReadingDepth() == 0)
        ApplyLocaleFontsAfterRead(Component);
}

void ControlInserted(TWinControl* Parent, TControl* Control)
{
    if (g_savedControlInsertHook)
        g_savedControlInsertHook(Parent, Control);
    ApplyClientFontOfNearestDialog(Control);
}

bool FormShowing(TCustomForm* Form, TMessage& Message)
{
    if (ShowMessageDialogCentred(Form, TMessageForm::StaticClass()))
        return true;
    return g_savedShowingHook && g_savedShowingHook(Form, Message);
}

// A system colour of the older encoding (0x80000000 or'ed with the index) is named as the same
// system colour in the class library's (0xFF000000 or'ed with it).
TColor SystemColourInLibraryEncoding(TColor Color)
{
    const uint32_t c = static_cast<uint32_t>(Color);
    if ((c & 0xFF000000u) == 0x80000000u)
        Color = static_cast<TColor>((c & 0xFFFFFFu) | 0xFF000000u);
    return g_savedColorToStringHook ? g_savedColorToStringHook(Color) : Color;
}

BYTE SystemDefaultFontCharset()
{
    BYTE charset = DEFAULT_CHARSET;
    if (HDC dc = GetDC(nullptr)) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA tm{};
        if (GetTextMetricsA(dc, &tm))
            charset = tm.tmCharSet;
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    return charset;
}

TDefaultFontCharsetProc g_defaultFontCharset = SystemDefaultFontCharset;

void RecordRaise(const Exception& E)
{
    // Frame 0 is this hook, frame 1 the exception's constructor: frame 2 is the code that made it.
    void* frames[3] = {};
    USHORT n = CaptureStackBackTrace(0, 3, frames, nullptr);
    t_raiseAddress = n >= 3 ? frames[2] : n > 0 ? frames[n - 1] : nullptr;
    if (g_savedRaiseHook)
        g_savedRaiseHook(E);
}

// The host's error record for the exception leaving a host-facing method (called inside its
// catch block).
void GiveHostErrorRecord()
{
    if (g_savedBoundaryHook)
        g_savedBoundaryHook();
    std::string message;
    std::string report;
    void* address = nullptr;
    try {
        throw;
    } catch (const Exception& e) {
        message = e.Message();
        address = ExceptionAddress();
        report = ExceptionReport(e, address);
    } catch (const std::exception& e) {
        message = e.what();
        report = FormatExceptionReport("std::exception", message, nullptr, GetCurrentThreadId());
    } catch (...) {
        // Not an object of the system: named as the run time names an unknown system exception.
        message = ExceptionCodeName(0x0EEDFADE);
        report = FormatExceptionReport("(none)", message, nullptr, GetCurrentThreadId());
    }
    TWideString m(AnsiToWide(message).c_str());
    TWideString r(AnsiToWide(report).c_str());
    ClientSetErrorInfo(m.Get(), r.Get(), address);
}

// System faults (access violation, division by zero, stack overflow ...) are no C++ exceptions:
// no catch and no host boundary sees them. A vectored handler sees each one first, before any
// handler of the host or the crash reporter's filter; for a fault in this library's own code it
// gives the host its error record (the code's name, the crash report, the fault's address), then
// lets the fault go on to whatever handles it now.
PVOID g_faultHandler = nullptr;
// One fault recorded at a time: a fault while the record is made (in the host's code, or on
// another thread) goes on without one.
LONG g_recordingFault = 0;
// The fault being recorded, copied out of the faulting thread's stack.
EXCEPTION_RECORD g_fault;
DWORD g_faultThread = 0;

bool InOwnImage(const void* Address)
{
    const auto* base = reinterpret_cast<const BYTE*>(HInstance());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto* at = static_cast<const BYTE*>(Address);
    return at >= base && at < base + nt->OptionalHeader.SizeOfImage;
}

// A code of severity "error" that no application defines: the processor's and the system's
// faults. Not the C++ run time's exceptions, breakpoints, single steps or debugger notices.
bool IsSystemFault(DWORD Code)
{
    return (Code & 0xE0000000) == 0xC0000000;
}

void GiveHostFaultRecord(void*)
{
    try {
        TWideString message(AnsiToWide(ExceptionCodeName(g_fault.ExceptionCode)).c_str());
        TWideString report(AnsiToWide(FormatCrashReport(g_fault, g_faultThread)).c_str());
        ClientSetErrorInfo(message.Get(), report.Get(), g_fault.ExceptionAddress);
    } catch (...) {
    }
}

LONG WINAPI FaultSeen(EXCEPTION_POINTERS* Pointers)
{
    const EXCEPTION_RECORD* record = Pointers ? Pointers->ExceptionRecord : nullptr;
    if (!record || !IsSystemFault(record->ExceptionCode) || !InOwnImage(record->ExceptionAddress) ||
        InterlockedCompareExchange(&g_recordingFault, 1, 0) != 0)
        return EXCEPTION_CONTINUE_SEARCH;
    g_fault = *record;
    g_fault.ExceptionRecord = nullptr;
    g_faultThread = GetCurrentThreadId();
    // The host keeps its record per thread: it is made on this one, after a stack overflow on the
    // crash reporter's fault stack (none when that is missing or taken).
    RunWithFaultStack(GiveHostFaultRecord, nullptr);
    InterlockedExchange(&g_recordingFault, 0);
    return EXCEPTION_CONTINUE_SEARCH;
}

void HintShownHandler(std::string&, bool&, THintInfo& Info)
{
    TControl* control = Info.HintControl;
    if (control && !dynamic_cast<TWinControl*>(control))
        control = control->Parent();
    if (!control)
        return;
    if (auto* form = dynamic_cast<TFormWithHelp*>(GetParentForm(control)))
        TFormWithHelp::ShowDynamicHelpFor(form, control);
}

bool InFormDesigner()
{
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string name(path, n);
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    return _stricmp(name.c_str(), FormDesignerExecutable) == 0;
}

void DisableGhosting()
{
    using TDisable = void(WINAPI*)();
    if (HMODULE user32 = GetModuleHandleA("user32.dll"))
        if (auto f = reinterpret_cast<TDisable>(reinterpret_cast<void*>(GetProcAddress(user32, "DisableProcessWindowsGhosting"))))
            f();
}

// The class's own name, as the host knows it, from its type record: "9EOleError", or
// "N2Ns9EOleErrorE" for a class inside a namespace, whose last part is the name. A record of any
// other form (a template, a local class) is given as it stands.
std::string OwnClassName(const char* Mangled)
{
    const char* p = Mangled;
    const bool nested = *p == 'N';
    if (nested)
        ++p;
    std::string name;
    while (*p >= '0' && *p <= '9') {
        char* end = nullptr;
        const unsigned long length = std::strtoul(p, &end, 10);
        if (std::strlen(end) < length)
            return Mangled;
        name.assign(end, length);
        p = end + length;
    }
    if (name.empty() || std::strcmp(p, nested ? "E" : "") != 0)
        return Mangled;
    return name;
}

} // namespace

std::wstring TranslationKey(const std::string& PropertyName, const std::wstring& Text)
{
    std::wstring key = AnsiToWide(PropertyName) + L".'";
    for (wchar_t c : Text) {
        key += c;
        if (c == L'\'')
            key += c;
    }
    return key + L"'";
}

std::wstring TranslateReadString(TReader& Reader, const std::wstring& Text)
{
    if (!Reader.Root())
        return Text;
    if (ClientGetUseLocalizedDialogs()) {
        TInterfacePtr<ITranslationManager> manager = TranslationManager();
        std::wstring translated;
        if (manager && Translate(manager.Get(), TranslationKey(Reader.PropName(), Text), translated))
            return translated;
        return Text;
    }
    if (Reader.PropName() == "Caption")
        ApplyHintTranslation(Reader.CurrentInstance(), "Caption", Text);
    return Text;
}

void ApplyHintTranslation(TComponent* Instance, const std::string& PropertyName, const std::wstring& Text)
{
    if (!Instance || !IsPublishedProp(Instance, "Hint"))
        return;
    TInterfacePtr<ITranslationManager> manager = TranslationManager();
    if (!manager)
        return;
    std::wstring translated;
    if (!Translate(manager.Get(), TranslationKey(PropertyName, Text), translated))
        return;
    SetStrProp(Instance, "Hint", WideToAnsi(translated));
    if (IsPublishedProp(Instance, "ShowHint"))
        SetOrdProp(Instance, "ShowHint", 1);
}

void SetTranslationContext(const std::wstring& Context)
{
    TInterfacePtr<ITranslationManager> manager = TranslationManager();
    if (!manager)
        return;
    TWideString context(Context.c_str());
    HostCheck(manager->SetContext(context.Get()), "ITranslationManager.SetContext");
}

const std::wstring& TranslationContext()
{
    return g_context;
}

int ReadingDepth()
{
    return FormReadingDepth();
}

std::string ExceptionClassName(const Exception& E)
{
    return OwnClassName(typeid(E).name());
}

bool ExceptionClassNamed(const Exception& E, const char* Name)
{
    // The exception classes derive singly, so the chain of type records reaches every ancestor.
    const std::type_info* type = &typeid(E);
    while (type) {
        if (_stricmp(OwnClassName(type->name()).c_str(), Name) == 0)
            return true;
        auto* single = dynamic_cast<const abi::__si_class_type_info*>(type);
        type = single ? single->__base_type : nullptr;
    }
    return false;
}

bool HandedToHost(const Exception& E)
{
    return dynamic_cast<const EExternal*>(&E) || dynamic_cast<const EHeapException*>(&E) ||
           dynamic_cast<const EOSError*>(&E) || dynamic_cast<const EResNotFound*>(&E) ||
           dynamic_cast<const EListError*>(&E) || dynamic_cast<const EStringListError*>(&E) ||
           dynamic_cast<const EInvalidOperation*>(&E) || dynamic_cast<const EThread*>(&E) ||
           ExceptionClassNamed(E, "EOleError") || ExceptionClassNamed(E, "EQXStgException");
}

void* ExceptionAddress()
{
    return t_raiseAddress;
}

std::string ExceptionReport(const Exception& E, void* Address)
{
    return FormatExceptionReport(ExceptionClassName(E), E.Message(), Address, GetCurrentThreadId());
}

void ApplicationExceptionHandler(TObject*, Exception* E)
{
    if (!E)
        return;
    if (HandedToHost(*E)) {
        void* address = ExceptionAddress();
        TWideString message(AnsiToWide(E->Message()).c_str());
        TWideString report(AnsiToWide(ExceptionReport(*E, address)).c_str());
        ClientSetErrorInfo(message.Get(), report.Get(), address);
        ClientHandleException(0);
        return;
    }
    ShowErrorMessage(E->Message());
    // Shown and done with here: the host keeps no record of it.
    ClearHostErrorRecord();
}

void RtFormsUnitInit()
{
    if (g_starts++ > 0)
        return;
    DisableGhosting();
    if (!InFormDesigner()) {
        TReaderHooks hooks;
        hooks.BeginComponent = BeginComponent;
        hooks.EndComponent = EndComponent;
        hooks.AbortComponent = AbortComponent;
        hooks.ReadString = TranslateReadString;
        g_savedReaderHooks = SetReaderHooks(std::move(hooks));
        // Message dialogs are shown centred on the active monitor (and reported in test mode).
        g_savedShowingHook = SetFormShowingHook(FormShowing);
        g_savedControlInsertHook = SetControlInsertHook(ControlInserted);
        g_savedInsertHook = SetComponentInsertHook(ComponentInserted);
        g_savedRaiseHook = SetExceptionRaisedHook(RecordRaise);
        g_savedBoundaryHook = SetHostBoundaryHook(GiveHostErrorRecord);
        // An exception ended silently was handled by the library: the host keeps no record of it.
        g_savedSilentHook = SetSilentExceptionHook(ClearHostErrorRecord);
        g_savedColorToStringHook = SetColorToStringHook(SystemColourInLibraryEncoding);
        g_faultHandler = AddVectoredExceptionHandler(1, FaultSeen);
        g_hooksBound = true;
        g_savedOnShowHint = Application()->OnShowHint;
        Application()->OnShowHint = HintShownHandler;
        if (GetModuleHandleA(nullptr) != HInstance())
            SetUseXPColors(ClientGetPrefUseLuna());
    }
    g_savedHintWindowClass = Application()->HintWindowClass();
    Application()->SetHintWindowClass(TNoShadowHintWindow::StaticClass());
    SetFormBoundsKey(GetProductRegistryKey() + "\\Forms");
    g_savedOnException = Application()->OnException;
    Application()->OnException = ApplicationExceptionHandler;
    // Japanese Windows 2000 does not report its default character set through the default font data.
    if (IsWindows2000() && g_defaultFontCharset() == SHIFTJIS_CHARSET) {
        g_savedDefaultCharset = DefFontData().Charset;
        DefFontData().Charset = SHIFTJIS_CHARSET;
    }
    TInterfacePtr<ITranslationManager> manager = TranslationManager();
    int32_t state = 0;
    if (manager && SUCCEEDED(manager->GetState(&state)))
        SetTranslationFontsEnabled(state != 0);
}

void RtFormsUnitFinal()
{
    if (g_starts == 0 || --g_starts > 0)
        return;
    if (g_hooksBound) {
        // The handler lives in this library's code, which the host may unmap after this.
        if (g_faultHandler)
            RemoveVectoredExceptionHandler(g_faultHandler);
        g_faultHandler = nullptr;
        SetReaderHooks(std::move(g_savedReaderHooks));
        SetFormShowingHook(std::move(g_savedShowingHook));
        SetControlInsertHook(std::move(g_savedControlInsertHook));
        SetComponentInsertHook(std::move(g_savedInsertHook));
        SetSilentExceptionHook(std::move(g_savedSilentHook));
        SetExceptionRaisedHook(g_savedRaiseHook);
        SetHostBoundaryHook(g_savedBoundaryHook);
        SetColorToStringHook(g_savedColorToStringHook);
        g_savedColorToStringHook = nullptr;
        Application()->OnShowHint = std::move(g_savedOnShowHint);
        g_hooksBound = false;
    }
    Application()->OnException = std::move(g_savedOnException);
    if (g_savedHintWindowClass)
        Application()->SetHintWindowClass(*g_savedHintWindowClass);
    if (g_savedDefaultCharset >= 0)
        DefFontData().Charset = static_cast<TFontCharset>(g_savedDefaultCharset);
    g_savedDefaultCharset = -1;
    RtFormsFinalization();
    g_context.clear();
    g_levels.clear();
    g_formContexts.clear();
    SetTranslationFontsEnabled(false);
}

TDefaultFontCharsetProc SetDefaultFontCharsetProc(TDefaultFontCharsetProc Proc)
{
    return std::exchange(g_defaultFontCharset, Proc ? Proc : SystemDefaultFontCharset);
}

const TUnit UnitRt_forms = {"Rt_forms", RtFormsUnitInit, RtFormsUnitFinal};
