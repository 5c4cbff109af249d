/*
 * Implements the dialog bases and the help, font and placement helpers around them. F1 and the
 * window help message reach ShowControlHelp or ShowControlPopupHelp, which look names up in ".id"
 * context maps, following aliases through the host, and end in an HTML topic, dynamic help or a
 * WinHelp popup, all through the replaceable g_help table. Fonts come from the host: TFormWithHelp
 * copies the client font into every published font after loading, and TServerDialog does the same
 * for controls inserted later. TServerDialog also centres itself, restores saved bounds, and shows
 * itself without the class library's positioning.
 */
#include "Rt_forms.h"

#include "ClientAPI.h"
#include "RT_ClientServerInterface.h"
#include "RT_ServerImplementation.h"
#include "Rt_Param.h"
#include "Rt_Units.h"
#include "Rt_Util.h"
#include "XPThemeForm.h"

#include "Classes.h"
#include "SysText.h"
#include "Themes.h"
#include "TypInfo.h"

#include <algorithm>

namespace {

// ---- Help system ---------------------------------------------------------------------------

HMODULE g_htmlHelpModule = nullptr;
// Set on the first HTML help call, even when loading fails, so a missing library is tried once
// only until RtFormsFinalization clears it.
bool g_htmlHelpTried = false;
using THtmlHelpA = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
THtmlHelpA g_htmlHelpA = nullptr;

BOOL DefaultWinHelp(HWND Wnd, const char* HelpFile, UINT Command, ULONG_PTR Data)
{
    return WinHelpA(Wnd, HelpFile, Command, Data);
}

// Resolves HtmlHelpA lazily and keeps it for the module's life; without it every call answers -1
// and nothing is shown.
int DefaultHtmlHelp(HWND Wnd, const char* FileName, int Command, const char* Data)
{
    if (!g_htmlHelpTried) {
        g_htmlHelpTried = true;
        g_htmlHelpModule = LoadLibraryA("HHCtrl.ocx");
        if (g_htmlHelpModule)
            g_htmlHelpA = reinterpret_cast<THtmlHelpA>(
                reinterpret_cast<void*>(GetProcAddress(g_htmlHelpModule, "HtmlHelpA")));
    }
    if (!g_htmlHelpA)
        return -1;
    return static_cast<int>(reinterpret_cast<INT_PTR>(
        g_htmlHelpA(Wnd, FileName, static_cast<UINT>(Command), reinterpret_cast<DWORD_PTR>(Data))));
}

// Help addresses open through the host as any other name does.
bool DefaultOpenNamedDocument(const std::string& Address)
{
    // The host call's result is not examined, so the default always answers true.
    OpenNamedDocument(AnsiToWide(Address));
    return true;
}

void DefaultPause(DWORD Milliseconds)
{
    Sleep(Milliseconds);
}

// The table used when no help system is handed in, and the source of any member a caller leaves
// null.
THelpSystem DefaultHelpSystem()
{
    THelpSystem s;
    s.WinHelp = DefaultWinHelp;
    s.HtmlHelp = DefaultHtmlHelp;
    s.OpenNamedDocument = DefaultOpenNamedDocument;
    s.Pause = DefaultPause;
    return s;
}

// Every help call of this file goes through this table, so tests can replace WinHelp, HtmlHelp,
// document opening and the pause.
THelpSystem g_help = DefaultHelpSystem();

bool g_translationFonts = false;
// Returned by reference from FormReadingDepth so the form-loading hooks can count nested reads;
// UpdateLocaleFontsOf acts only at depth 0.
int g_readingDepth = 0;

// Used by test mode; without a standard output handle the line is silently dropped, and a partial
// write is not retried.
void WriteStandardOutput(const std::string& Text)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(out, Text.data(), static_cast<DWORD>(Text.size()), &written, nullptr);
}

// Answers an empty pointer when no client is bound, which callers treat as "do nothing".
TInterfacePtr<IHostUserInterface> HostUserInterface()
{
    TInterfacePtr<IHostUserInterface> ui;
    TInterfacePtr<IClient> client = GetClientInterface();
    if (!client)
        return ui;
    HostCheck(client->GetUserInterface(ui.Out()), "GetUserInterface");
    return ui;
}

// Every published font property of an object.
template <class F>
void ForEachPublishedFont(TObject* Object, F&& Action)
{
    if (!Object)
        return;
    // Only class-typed properties with a getter whose class derives from TFont pass; the getter's
    // object is cast again, so a null value is skipped.
    for (const TPropInfo* p : GetPropList(Object)) {
        if (p->Kind != TTypeKind::Class || !p->ObjectClass || !p->Get)
            continue;
        if (!p->ObjectClass().InheritsFrom(TFont::StaticClass()))
            continue;
        if (auto* font = dynamic_cast<TFont*>(p->Get(Object).Object))
            Action(font);
    }
}

std::string ModuleBaseName()
{
    // For "C:\Lib\MyLib.dll" this gives "MyLib", the base of the library's help file names.
    std::string name = ExtractFileName(GetModuleFileNameText(HInstance()));
    return ChangeFileExt(name, "");
}

int LookupHelpContextAt(const std::string& Name, const std::string& Prefix, std::string& Topic, TStringList* Names,
                        TStringList* Aliases, std::string& HelpFile, int Depth);

// Depth counts alias steps from the first lookup; reaching MaxHelpAliasDepth answers 0, so a chain
// of eight aliases ends without an answer.
int ResolveHelpAliasAt(const std::string& Alias, std::string& Topic, std::string& HelpFile, int Depth)
{
    // Each alias leads to another map; a map that leads back (or to itself) would never end.
    if (Depth >= MaxHelpAliasDepth)
        return 0;
    TInterfacePtr<IClient> client = GetClientInterface();
    if (!client)
        return 0;
    TWideString topic(Alias);
    TWideString file;
    HostCheck(client->GetHelpFileForTopic(topic.Get(), file.Out()), "GetHelpFileForTopic");
    std::string answer = file.Ansi();
    if (answer.empty())
        return 0;
    // Only the file name of the host's answer is kept, with the extension forced to ".chm", and it
    // is searched for again with FindHelpFile; a file that cannot be found ends the lookup with 0.
    HelpFile = FindHelpFile(ChangeFileExt(ExtractFileName(answer), ".chm"));
    if (!FileExists(HelpFile))
        return 0;
    // Aliases may hold ':' while map names use '_', so "Area:Topic" is looked up as "Area_Topic".
    std::string name = Alias;
    for (char& c : name)
        if (c == ':')
            c = '_';
    // Fresh lists for the other help file's map, so the caller's cached map is left untouched;
    // they are freed on both the normal and the exception path.
    TStringList* names = TStringList::Create();
    TStringList* aliases = TStringList::Create();
    int result = 0;
    try {
        result = LookupHelpContextAt(name, "", Topic, names, aliases, HelpFile, Depth + 1);
    } catch (...) {
        names->Free();
        aliases->Free();
        throw;
    }
    names->Free();
    aliases->Free();
    return result;
}

int LookupHelpContextAt(const std::string& Name, const std::string& Prefix, std::string& Topic, TStringList* Names,
                        TStringList* Aliases, std::string& HelpFile, int Depth)
{
    // An empty list means the map has not been read; a map file with no usable lines stays empty
    // and is read again on every lookup.
    if (Names->Count() == 0)
        LoadHelpContextMap(Names, Aliases, HelpFile);
    // With Prefix "Edit" and Name "Ok" the topic is "Dlg_Edit_Ok"; with no prefix the name is the
    // topic as given.
    Topic = Prefix.empty() ? Name : "Dlg_" + Prefix + "_" + Name;
    int index = -1;
    if (!Names->Find(Topic, index))
        return 0;
    // Each name's context is stored in the list's object slot as an integer: zero or more is a
    // plain context, a negative value encodes an alias index.
    const auto value = static_cast<int32_t>(reinterpret_cast<intptr_t>(Names->Objects(index)));
    if (value >= 0)
        return value;
    // Decodes the complement written by LoadHelpContextMap: a value of -3 gives alias index 2; an
    // index past the alias list answers 0.
    const int alias = ~value;
    if (alias >= Aliases->Count())
        return 0;
    // Topic and HelpFile are overwritten by the alias's target, so the caller opens the other
    // file's topic.
    return ResolveHelpAliasAt(Aliases->Strings(alias), Topic, HelpFile, Depth);
}

} // namespace

// ---- Help system seam ----------------------------------------------------------------------

void SetHelpSystem(const THelpSystem* System)
{
    // Null restores every default; a partly filled table keeps its own members and gets defaults
    // only for the null ones, so no member is ever left null.
    g_help = System ? *System : DefaultHelpSystem();
    THelpSystem d = DefaultHelpSystem();
    if (!g_help.WinHelp)
        g_help.WinHelp = d.WinHelp;
    if (!g_help.HtmlHelp)
        g_help.HtmlHelp = d.HtmlHelp;
    if (!g_help.OpenNamedDocument)
        g_help.OpenNamedDocument = d.OpenNamedDocument;
    if (!g_help.Pause)
        g_help.Pause = d.Pause;
}

// ---- Host helpers --------------------------------------------------------------------------

void SetStatusBarText(int Index, const std::wstring& Text)
{
    TInterfacePtr<IHostUserInterface> ui = HostUserInterface();
    if (!ui)
        return;
    TWideString text(Text.c_str());
    HostCheck(ui->SetStatusText(Index, text.Get()), "SetStatusText");
}

void ClearStatusBarTexts()
{
    // Index -1 addresses every field of the host's status bar at once.
    SetStatusBarText(-1, L"");
}

void ProcessHostShortcut(WORD Key)
{
    TInterfacePtr<IHostUserInterface> ui = HostUserInterface();
    if (!ui)
        return;
    HostBoolean handled = HostFalse;
    // Each modifier is passed as -1 when held and 0 otherwise.
    HostCheck(ui->ProcessShortcut(Key, IsAltDown() ? -1 : 0, IsShiftDown() ? -1 : 0, IsCtrlDown() ? -1 : 0, &handled),
              "ProcessShortcut");
    // AfterShortcut is called only when the host reports that it handled the key.
    if (handled)
        HostCheck(ui->AfterShortcut(), "AfterShortcut");
}

void ShowDynamicHelp(const std::string& Address, bool ForceUpdate)
{
    // "|" separates the request's parameters: an address holding one would add its own.
    if (Address.find('|') != std::string::npos)
        return;
    if (!GetClientInterface())
        return;
    // ForceUpdate=True is placed first, separated by the same '|' that the early return keeps out
    // of the address.
    std::string text = ForceUpdate ? "ForceUpdate=True|Address=" + Address : "Address=" + Address;
    std::string buffer = text;
    // The buffer carries a terminating null and the length passed counts it, so "Address=x" goes
    // as 10 bytes.
    buffer.push_back('\0');
    RunClientProcess("Tipwarden:ShowDynamicHelp", buffer.data(), static_cast<int32_t>(text.size() + 1), 0);
}

void ShowHelpTopic(const std::string& HelpFile, const std::string& Topic, bool Dynamic)
{
    // "intro" becomes "/intro.htm", the in-file path form used after "::" in the address.
    std::string page = ChangeFileExt(Topic, ".htm");
    if (page.empty() || page[0] != '/')
        page = "/" + page;
    std::string file = ChangeFileExt(HelpFile, ".chm");
    file = FindHelpFile(file);
    const std::string address = file + "::" + page;
    // Dynamic help goes to the host panel; otherwise the integrated help system opens the address
    // as a document, or the HTML help path is taken with command 0, which HtmlHelpCall routes back
    // into forced dynamic help.
    if (Dynamic)
        ShowDynamicHelp(address, false);
    else if (ClientGetIntegratedHelpSystem())
        g_help.OpenNamedDocument(address);
    else
        HtmlHelpCall(Application()->Handle(), file.c_str(), 0, page.c_str());
}

// Command 0 is taken over to show the host's help panel with forced dynamic help and always
// answers 0; callers wanting the real command 0 pass -1, which is turned into 0 for the HtmlHelp
// call.
int HtmlHelpCall(HWND Wnd, const char* FileName, int Command, const char* Data)
{
    // The whole name, however long: a cut name would open another file.
    const std::string file = FileName ? FileName : "";
    if (Command == 0) {
        // The request text ends in a null, but its length is passed as 0.
        std::string panel = "ObjectKind=Panel|Action=Show|Id=Lorehall";
        panel.push_back('\0');
        RunClientProcess("Client:CustomizeResources", panel.data(), 0, 0);
        ShowDynamicHelp(file + "::" + (Data ? Data : ""), true);
        return 0;
    }
    return g_help.HtmlHelp(Wnd, file.c_str(), Command == -1 ? 0 : Command, Data);
}

POINT CenteredOnMonitor(const RECT& Monitor, int Width, int Height)
{
    // C++ division truncates toward zero, as the placement asks (also for negative sums).
    POINT p;
    // Summing in 64 bits keeps large coordinates from overflowing; a monitor from -1920 to 0 and a
    // width of 801 give -2721 / 2 = -1360.
    p.x = static_cast<LONG>((int64_t(Monitor.left) + Monitor.right - Width) / 2);
    p.y = static_cast<LONG>((int64_t(Monitor.top) + Monitor.bottom - Height) / 2);
    return p;
}

void CenterWindowOnMonitor(HWND Wnd, HMONITOR Monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!Monitor || !GetMonitorInfoA(Monitor, &info))
        return;
    RECT r;
    // The window's current outer size is kept; only its position is changed.
    GetWindowRect(Wnd, &r);
    POINT p = CenteredOnMonitor(info.rcMonitor, r.right - r.left, r.bottom - r.top);
    SetWindowPos(Wnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void ShowWinHelpPopup(HWND Wnd, DWORD Pos, const std::string& HelpFile, int Context)
{
    // The host's panel-hiding preference is turned off while the popup is up and restored
    // afterwards, also when a help call throws.
    const bool hide = ClientGetPrefHideFloatingPanels();
    ClientSetPrefHideFloatingPanels(false);
    try {
        g_help.WinHelp(Wnd, HelpFile.c_str(), HELP_SETPOPUP_POS, Pos);
        g_help.WinHelp(Wnd, HelpFile.c_str(), HELP_CONTEXTPOPUP, static_cast<ULONG_PTR>(static_cast<uint32_t>(Context)));
        // The pause and the message pump let the popup appear before the preference is restored.
        g_help.Pause(200);
        Application()->ProcessMessages();
    } catch (...) {
        ClientSetPrefHideFloatingPanels(hide);
        throw;
    }
    ClientSetPrefHideFloatingPanels(hide);
}

// ---- Context maps --------------------------------------------------------------------------

void LoadHelpContextMap(TStringList* Names, TStringList* Aliases, const std::string& HelpFile)
{
    // Sorting is off while lines are added, so alias indices and names are stored in file order;
    // the list is sorted only afterwards, which the lookup's Find needs.
    Names->Clear();
    Aliases->Clear();
    Names->SetSorted(false);
    ReadTextFileLines(ChangeFileExt(HelpFile, ".id"), [Names, Aliases](const std::string& line) {
        // Lines without '=' are skipped; the name is everything before the first '='.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return;
        const std::string name = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        int32_t context;
        const size_t comma = value.find(',');
        if (comma == std::string::npos) {
            // "About=120" stores 120; a value that is not a number stores 0, which lookups treat
            // as no context.
            context = StrToIntDef(TrimText(value), 0);
        } else {
            // "Find=x,Other:Find" adds "Other:Find" to Aliases; as the first alias its index 0 is
            // stored as ~0 = -1. The text before the comma is ignored.
            context = ~Aliases->Add(value.substr(comma + 1));
        }
        Names->AddObject(name, reinterpret_cast<TObject*>(static_cast<intptr_t>(context)));
    });
    // An empty map is left unsorted.
    if (Names->Count() > 0)
        Names->SetSorted(true);
}

int LookupHelpContext(const std::string& Name, const std::string& Prefix, std::string& Topic, TStringList* Names,
                      TStringList* Aliases, std::string& HelpFile)
{
    return LookupHelpContextAt(Name, Prefix, Topic, Names, Aliases, HelpFile, 0);
}

int ResolveHelpAlias(const std::string& Alias, std::string& Topic, std::string& HelpFile)
{
    return ResolveHelpAliasAt(Alias, Topic, HelpFile, 0);
}

std::string FormHelpFile()
{
    return FindHelpFile(ModuleBaseName() + ".chm");
}

std::string ControlHelpFile()
{
    // The extension of the found ".chm" path is replaced, so "C:\Help\MyLib.chm" gives
    // "C:\Help\MyLibwth.hlp" in the same folder.
    return ChangeFileExt(FormHelpFile(), "") + "wth.hlp";
}

std::string GeneralHelpFile()
{
    return FindHelpFile("kyrmaster.hlp");
}

// ---- Fonts through the host ----------------------------------------------------------------

namespace {

// Returns false only when no client is bound; Valid then says whether the host has a usable font,
// and the out-values are filled by the host only when a client exists.
bool ReadClientFont(bool& Valid, std::string& Name, int32_t& Size, uint8_t& Style, uint32_t& Color, uint8_t& Charset)
{
    Valid = false;
    TInterfacePtr<IClient> client = GetClientInterface();
    if (!client)
        return false;
    HostBoolean valid = HostFalse;
    TWideString name;
    HostCheck(client->GetFontSettings(0, &valid, name.Out(), &Size, &Style, &Color, &Charset), "GetFontSettings");
    Valid = valid != HostFalse;
    Name = name.Ansi();
    return true;
}

} // namespace

bool ClientFontAvailable()
{
    bool valid;
    std::string name;
    int32_t size = 0;
    uint8_t style = 0, charset = 0;
    uint32_t color = 0;
    ReadClientFont(valid, name, size, style, color, charset);
    return valid;
}

void CopyClientFont(TFont* Font)
{
    bool valid;
    std::string name;
    int32_t size = 0;
    uint8_t style = 0, charset = 0;
    uint32_t color = 0;
    if (!ReadClientFont(valid, name, size, style, color, charset) || !valid)
        return;
    Font->SetName(name);
    Font->SetSize(size);
    // Only the low four bits of the host's style byte are kept as font style bits.
    Font->SetStyle(TFontStyles::FromBits(style & 0x0F));
    Font->SetColor(static_cast<TColor>(color));
    Font->SetCharset(static_cast<TFontCharset>(charset));
}

// The font's logical description is offered to the host; a nonzero answer means the host changed
// it and the font gets a new handle built from it.
void UpdateFontThroughClient(TFont* Font)
{
    LOGFONTA lf{};
    if (!GetObjectA(Font->Handle(), sizeof lf, &lf))
        return;
    if (ClientUpdateFont(lf) != 0)
        Font->SetHandle(CreateFontIndirectA(&lf));
}

void UpdateLocaleFonts(TComponent* Component)
{
    // Fonts of the component itself first, then recursively those of every component it owns.
    ForEachPublishedFont(Component, [](TFont* f) { UpdateFontThroughClient(f); });
    for (int i = 0; i < Component->ComponentCount(); ++i)
        UpdateLocaleFonts(Component->Components(i));
}

void SetTranslationFontsEnabled(bool Value)
{
    g_translationFonts = Value;
}

bool TranslationFontsEnabled()
{
    return g_translationFonts;
}

int& FormReadingDepth()
{
    return g_readingDepth;
}

// ---- TFormWithHelp -------------------------------------------------------------------------

PW_BEGIN_CLASS(TFormWithHelp, TForm)
PW_END_CLASS()

void TFormWithHelp::InitNew(TComponent* AOwner)
{
    // The client font and help lists are made before the inherited initialisation, so they exist
    // by the time the form is read and Loaded runs.
    FClientFont = TFont::Create();
    FUseClientFont = UseClientFont();
    FUseSystemLocale = GetUseSystemLocaleLanguage();
    if (FUseClientFont)
        ApplyClientFont(FClientFont);
    FFormHelpNames = TStringList::Create();
    FFormHelpAliases = TStringList::Create();
    FControlHelpNames = TStringList::Create();
    FControlHelpAliases = TStringList::Create();
    // Help answers to F1 and the help message only while this is true.
    FHelpEnabled = true;
    inherited::InitNew(AOwner);
}

void TFormWithHelp::Destroy()
{
    inherited::Destroy();
    // The help lists are freed after the inherited teardown.
    FreeAndNil(FFormHelpNames);
    FreeAndNil(FFormHelpAliases);
    FreeAndNil(FControlHelpNames);
    FreeAndNil(FControlHelpAliases);
    FreeAndNil(FClientFont);
}

void TFormWithHelp::Loaded()
{
    inherited::Loaded();
    if (FUseClientFont)
        ForEachPublishedFont(this, [this](TFont* f) { f->Assign(FClientFont); });
    SetShowHint(true);
}

int TFormWithHelp::ShowModal()
{
    // Test mode never shows a modal dialog: it writes "Running modal dialog <class> <caption>" and
    // ends the process with exit code 1.
    if (IsTestMode()) {
        WriteStandardOutput("Running modal dialog " + ClassName() + " " + Caption() + "\r\n");
        TerminateWithExitCode(1);
    }
    return inherited::ShowModal();
}

bool TFormWithHelp::UseClientFont()
{
    return ClientFontAvailable();
}

bool TFormWithHelp::GetUseSystemLocaleLanguage()
{
    return ClientGetUseSystemLocaleLanguage();
}

void TFormWithHelp::ApplyClientFont(TFont* Font)
{
    CopyClientFont(Font);
}

void TFormWithHelp::GetHelpName(TControl* Control, std::string& Name)
{
    Name = Control->Name();
}

int TFormWithHelp::GetHelpTopic(TControl* Control, std::string& Topic, std::string& HelpFile)
{
    // HelpFile is set before the null check, so even a null control leaves the form or control
    // help file in HelpFile while answering 0.
    Topic.clear();
    const bool isForm = dynamic_cast<TCustomForm*>(Control) != nullptr;
    HelpFile = isForm ? FormHelpFile() : ControlHelpFile();
    if (!Control)
        return 0;
    std::string name;
    GetHelpName(Control, name);
    // The name gets "Dlg_" in front, and forms use the form help lists while other controls use
    // the control help lists, so each file's map is cached separately.
    return LookupHelpContext("Dlg_" + name, "", Topic, isForm ? FFormHelpNames : FControlHelpNames,
                             isForm ? FFormHelpAliases : FControlHelpAliases, HelpFile);
}

TWinControl* TFormWithHelp::FindHelpChild(TWinControl* Container)
{
    if (!Container)
        return nullptr;
    // Only the first child form among the container's controls is examined: it is returned when it
    // has a topic, otherwise the search goes on inside it.
    for (int i = 0; i < Container->ControlCount(); ++i) {
        auto* form = dynamic_cast<TCustomForm*>(Container->Controls(i));
        if (!form)
            continue;
        std::string topic, file;
        if (GetHelpTopic(form, topic, file) != 0)
            return form;
        return FindHelpChild(form);
    }
    return nullptr;
}

void TFormWithHelp::ShowControlHelp(TControl* Control)
{
    TWinControl* container = nullptr;
    // The nearest form among the control and its parents is the container whose topic is looked up
    // first.
    for (TControl* c = Control; c; c = c->Parent())
        if (auto* f = dynamic_cast<TCustomForm*>(c)) {
            container = f;
            break;
        }
    // F1 on this form itself, or with no form found, looks first for a nested form with help.
    if (!container || container == this) {
        container = FindHelpChild(this);
        if (!container)
            container = this;
    }
    std::string topic, file;
    int context = GetHelpTopic(container, topic, file);
    // A container without a topic falls back to its first nested form with help, or to this form.
    if (context == 0) {
        TWinControl* child = FindHelpChild(container);
        container = child ? child : this;
        context = GetHelpTopic(container, topic, file);
    }
    if (context == 0 && container != this)
        context = GetHelpTopic(this, topic, file);
    if (context != 0) {
        ShowHelpTopic(ChangeFileExt(file, ".chm"), topic, false);
    } else {
        POINT p{0, 0};
        GetCursorPos(&p);
        // With no topic anywhere, the general help file's context 1 is shown as a popup at the
        // cursor; the cursor coordinates are packed into 16-bit halves.
        ShowWinHelpPopup(Handle(), MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)), GeneralHelpFile(), 1);
    }
}

void TFormWithHelp::ShowControlPopupHelp(HWND Wnd, DWORD Pos)
{
    // The host's status texts are cleared even when the window turns out to be no library control.
    ClearStatusBarTexts();
    TWinControl* control = ::FindControl(Wnd);
    if (!control)
        return;
    std::string file = ControlHelpFile();
    TWinControl* container = this;
    for (TWinControl* p = control->Parent(); p; p = p->Parent())
        if (auto* f = dynamic_cast<TCustomForm*>(p)) {
            container = f;
            break;
        }
    // The class name without its first letter: "TFindDialog" gives "FindDialog", a second prefix
    // when it differs from the container's name ignoring case.
    const std::string classText = container->ClassName().substr(1);
    // Looks up "Dlg_<container name>_<Name>" in the control map, then "Dlg_<class text>_<Name>".
    auto lookup = [&](const std::string& Name) {
        std::string topic;
        int r = LookupHelpContext(Name, container->Name(), topic, FControlHelpNames, FControlHelpAliases, file);
        if (r <= 0 && !SameText(container->Name(), classText))
            r = LookupHelpContext(Name, classText, topic, FControlHelpNames, FControlHelpAliases, file);
        return r;
    };
    int context = lookup(control->Name());
    // A control without a topic of its own falls back to its parent's name when that parent is not
    // the container itself.
    if (context == 0 && control->Parent() && control->Parent() != container)
        context = lookup(control->Parent()->Name());
    // The popup is shown even when no context was found, with context 0.
    ShowWinHelpPopup(Handle(), Pos, file, context);
}

void TFormWithHelp::ShowDynamicHelpFor(TFormWithHelp* Form, TControl* Control)
{
    if (!Form)
        return;
    std::string topic, file;
    // Nothing is shown when the form's help map has no topic for the control.
    if (Form->GetHelpTopic(Control, topic, file) != 0)
        ShowHelpTopic(ChangeFileExt(file, ".chm"), topic, true);
}

void TFormWithHelp::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_HELP) {
        WMHelp(Message);
        return;
    }
    inherited::Dispatch(Message);
}

void TFormWithHelp::CMChildKey(TMessage& Message)
{
    // F1 is handled here before the child sees it; the flag tells WMHelp to ignore the help
    // message that follows the same key press.
    if (FHelpEnabled && Message.WParam == VK_F1) {
        FHelpKeyPressed = true;
        // F1 with any modifier is passed on as a host shortcut instead of opening help.
        if (IsShiftDown() || IsCtrlDown() || IsAltDown())
            ProcessHostShortcut(VK_F1);
        else
            ShowControlHelp(reinterpret_cast<TControl*>(Message.LParam));
        // A result of 1 marks the key as handled.
        Message.Result = 1;
        return;
    }
    inherited::CMChildKey(Message);
}

void TFormWithHelp::WMHelp(TMessage& Message)
{
    auto* info = reinterpret_cast<HELPINFO*>(Message.LParam);
    // Only help for a window is answered; menu help and a disabled form go to the inherited
    // handling.
    if (FHelpEnabled && info && info->iContextType == HELPINFO_WINDOW) {
        // Windows sends this after an F1 that was already answered: drop it then.
        if (!FHelpKeyPressed)
            ShowControlPopupHelp(static_cast<HWND>(info->hItemHandle),
                                 MAKELONG(static_cast<WORD>(info->MousePos.x), static_cast<WORD>(info->MousePos.y)));
        // The flag is cleared whether or not a popup was shown, so the next help message is
        // answered.
        FHelpKeyPressed = false;
        Message.Result = 1;
        return;
    }
    inherited::Dispatch(Message);
}

void TFormWithHelp::ApplyClientFontTo(TComponent* Control)
{
    // Nothing happens unless the host supplied a font when the form was made.
    if (!FUseClientFont || !Control || !FClientFont)
        return;
    ForEachPublishedFont(Control, [this](TFont* f) { f->Assign(FClientFont); });
    // Windowed controls pass the font to their child controls, and every component passes it to
    // what it owns; a control that is both a child and owned is assigned twice with the same
    // values.
    if (auto* win = dynamic_cast<TWinControl*>(Control))
        for (int i = 0; i < win->ControlCount(); ++i)
            ApplyClientFontTo(win->Controls(i));
    for (int i = 0; i < Control->ComponentCount(); ++i)
        ApplyClientFontTo(Control->Components(i));
}

void TFormWithHelp::UpdateLocaleFontsOf(TComponent* Component)
{
    // Locale font correction runs only with translation fonts on, the system locale language in
    // use, no host font, and outside any form reading.
    if (g_translationFonts && FUseSystemLocale && !FUseClientFont && g_readingDepth == 0)
        UpdateLocaleFonts(Component);
}

// ---- TServerDialog -------------------------------------------------------------------------

namespace {

// Saved bounds the user can take hold of again: the title bar (the top band of the window, the
// system's caption high) lies on a monitor, and the window fits that monitor's work area. Others
// are damaged, or from a monitor that has gone: a title bar off every screen cannot be dragged
// back, and a window larger than the screen has its title bar or its buttons out of sight.
bool SavedBoundsReachable(const TFormBounds& Bounds)
{
    TFormBounds title = Bounds;
    // The title band is the top of the window, at most one caption high, so a very short window is
    // tested with its full height.
    title.Height = std::min(Bounds.Height, GetSystemMetrics(SM_CYCAPTION));
    const RECT titleBar = FormBoundsRect(title);
    // MONITOR_DEFAULTTONULL gives no monitor when the band lies off every screen, which rejects
    // the bounds.
    HMONITOR monitor = MonitorFromRect(&titleBar, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoA(monitor, &info))
        return false;
    return Bounds.Width <= info.rcWork.right - info.rcWork.left && Bounds.Height <= info.rcWork.bottom - info.rcWork.top;
}

}  // namespace

PW_BEGIN_CLASS(TServerDialog, TFormWithHelp)
PW_END_CLASS()

void TServerDialog::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // Theme, centring, then saved bounds: reachable saved bounds override the centred placement.
    AttachFormTheme(this);
    CenterOnActiveMonitor();
    RestoreBounds();
}

void TServerDialog::Loaded()
{
    inherited::Loaded();
    // A dialog designed as sizeable is turned into a dialog border; CreateParams and WMNCCreate
    // add its sizing frame back.
    FDesignedSizeable = BorderStyle() == bsSizeable;
    if (FDesignedSizeable)
        SetBorderStyle(bsDialog);
    // Recreating the window applies the changed border style and the parameters computed in
    // CreateParams.
    RecreateWnd();
    if (ThemeServices()->ThemesEnabled())
        SetColor(clBtnFace);
    ApplyBorderIcons();
    ApplyClientFontTo(this);
}

void TServerDialog::ApplyBorderIcons()
{
    // Keeps the client area the same size when border icons change: a client width of 400 before
    // and 394 after widens the window by 6.
    const TRect before = GetClientRect();
    SetBorderIcons(GetDialogBorderIcons());
    const TRect after = GetClientRect();
    SetBounds(Left(), Top(), Width() + before.right - after.right, Height() + before.bottom - after.bottom);
}

TBorderIcons TServerDialog::GetDialogBorderIcons()
{
    return TBorderIcons{biSystemMenu, biHelp};
}

void TServerDialog::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // The help button style follows HasContextHelp, so the wizard dialog drops it.
    if (HasContextHelp())
        Params.ExStyle |= WS_EX_CONTEXTHELP;
    else
        Params.ExStyle &= ~static_cast<DWORD>(WS_EX_CONTEXTHELP);
    if (FDesignedSizeable)
        Params.Style |= WS_THICKFRAME;
    // Host-owned dialogs take the host's main window as owner.
    if (IsOwnedByHost())
        Params.WndParent = GetClientMainWindowHandle();
}

void TServerDialog::Dispatch(TMessage& Message)
{
    if (Message.Msg == CM_CONTROLCHANGE) {
        CMControlChange(Message);
        return;
    }
    inherited::Dispatch(Message);
}

void TServerDialog::WMNCCreate(TMessage& Message)
{
    // The form's own handling would take the sizing border's system menu entries away.
    if (FDesignedSizeable) {
        // Sizeable dialogs go straight to default handling.
        DefaultHandler(Message);
        return;
    }
    inherited::WMNCCreate(Message);
}

void TServerDialog::CMControlChange(TMessage& Message)
{
    // Only a nonzero LParam makes the control in WParam get the host font and locale fonts; the
    // message always reaches the inherited handling too.
    if (Message.LParam != 0) {
        auto* control = reinterpret_cast<TControl*>(Message.WParam);
        ApplyClientFontTo(control);
        UpdateLocaleFontsOf(control);
    }
    inherited::Dispatch(Message);
}

void TServerDialog::Notification(TComponent* AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    // Controls inserted while the dialog is still loading are skipped here; Loaded covers them.
    if (Operation == opInsert && dynamic_cast<TControl*>(AComponent) && !ComponentState().Contains(csLoading)) {
        ApplyClientFontTo(AComponent);
        UpdateLocaleFontsOf(AComponent);
    }
}

bool TServerDialog::IsResizable() const
{
    return FDesignedSizeable || BorderStyle() == bsSizeable || BorderStyle() == bsSizeToolWin;
}

void TServerDialog::CenterOnActiveMonitor()
{
    CenterFormOnActiveMonitor(this);
}

void TServerDialog::RestoreBounds()
{
    if (!SavesFormBounds() || !IsResizable())
        return;
    // The current bounds serve as the defaults LoadFormBoundsOf starts from.
    TFormBounds b{Left(), Top(), Width(), Height()};
    LoadFormBoundsOf(ClassName(), b, true, true);
    // Otherwise the dialog keeps the designed size, centred, as construction placed it.
    if (SavedBoundsReachable(b))
        SetBounds(b.Left, b.Top, b.Width, b.Height);
}

void TServerDialog::StoreBounds()
{
    if (!SavesFormBounds() || !IsResizable())
        return;
    SaveFormBounds(this, true, true);
}

bool TServerDialog::CloseQuery()
{
    const bool result = inherited::CloseQuery();
    // Bounds are saved only when the dialog is actually allowed to close.
    if (result)
        StoreBounds();
    return result;
}

void TServerDialog::DoShow()
{
    inherited::DoShow();
    // Each time the dialog shows, dynamic help is offered for the dialog itself.
    ShowDynamicHelpFor(this, this);
}

void TServerDialog::CMShowingChanged(TMessage& Message)
{
    // A dialog showing with any position but the designed one is shown where Init placed it,
    // bypassing the class library's positioning.
    if (Showing() && Position() != poDesigned) {
        ShowWithoutPositioning();
        return;
    }
    inherited::CMShowingChanged(Message);
}

void TServerDialog::ShowWithoutPositioning()
{
    ShowFormWithoutPositioning(this);
}

void TServerDialog::CMDialogKey(TMessage& Message)
{
    if (Message.CharCode() == VK_TAB && !IsAltDown() && !IsCtrlDown()) {
        TWinControl* current = nullptr;
        // Walks from the focused window up through its parents to the first one that is a library
        // control.
        for (HWND w = GetFocus(); w && !current; w = GetParent(w))
            current = ::FindControl(w);
        // Shift reverses the tab order; the key counts as handled even when no next control
        // exists.
        if (TWinControl* next = FindNextControl(current, !IsShiftDown(), true, false))
            next->SetFocus();
        Message.Result = 1;
        return;
    }
    inherited::CMDialogKey(Message);
}

// ---- Placement of any form ----------------------------------------------------------------

void CenterFormOnActiveMonitor(TCustomForm* Form)
{
    HMONITOR monitor = MonitorFromWindow(GetActiveWindow(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoA(monitor, &info))
        return;
    POINT p = CenteredOnMonitor(info.rcMonitor, Form->Width(), Form->Height());
    // Only the position changes; the form keeps its width and height.
    Form->SetBounds(p.x, p.y, Form->Width(), Form->Height());
}

void ShowFormWithoutPositioning(TCustomForm* Form)
{
    // The showing flag is set only around OnShow and the window display.
    Form->SetFormStateFlag(fsShowing, true);
    try {
        Form->DoShow();
    } catch (...) {
        // A failing OnShow goes to the application's handler, and the window is still shown.
        Application()->HandleException(Form);
    }
    // Indexed by the form's window state, so the entries follow the state's ordinal order.
    static const int commands[] = {SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};
    ShowWindow(Form->Handle(), commands[Form->WindowState()]);
    Form->SetFormStateFlag(fsShowing, false);
}

bool ShowMessageDialogCentred(TCustomForm* Form, const TMetaClass& MessageClass)
{
    // Any form that is not showing or not of the message class answers false, leaving the class
    // library to show it.
    if (!Form || !Form->Showing() || !Form->InheritsFrom(MessageClass))
        return false;
    if (IsTestMode()) {
        WriteStandardOutput("Running modal dialog " + Form->ClassName() + " " + Form->Caption() + "\r\n");
        TerminateWithExitCode(1);
    }
    CenterFormOnActiveMonitor(Form);
    ShowFormWithoutPositioning(Form);
    return true;
}

void ApplyClientFontOfNearestDialog(TControl* Control)
{
    // The nearest dialog base among the control and its parents supplies the font; a control with
    // no such ancestor is left alone.
    for (TControl* c = Control; c; c = c->Parent())
        if (auto* dialog = dynamic_cast<TFormWithHelp*>(c)) {
            dialog->ApplyClientFontToInserted(Control);
            return;
        }
}

// ---- TRedirectorWindow --------------------------------------------------------------------

PW_BEGIN_CLASS(TRedirectorWindow, TWinControl)
PW_END_CLASS()

void TRedirectorWindow::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // Never visible: only an owner for the dialog.
    Params.Style = WS_POPUP;
    Params.WndParent = FOwnerWnd;
}

void TRedirectorWindow::WndProc(TMessage& Message)
{
    // Until a window is found, each message scans the windows above this one in the z-order for
    // one it owns, and centres that window on this window's monitor once.
    if (!FCentred && HandleAllocated()) {
        HWND self = Handle();
        for (HWND w = GetWindow(self, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
            if (GetWindow(w, GW_OWNER) == self) {
                CenterWindowOnMonitor(w, MonitorFromWindow(self, MONITOR_DEFAULTTONEAREST));
                FCentred = true;
                break;
            }
        }
    }
    inherited::WndProc(Message);
}

// ---- TServerDialogEx, TWizardDialog, TNoShadowHintWindow -----------------------------------

PW_BEGIN_CLASS(TServerDialogEx, TServerDialog)
PW_END_CLASS()

PW_BEGIN_CLASS(TWizardDialog, TServerDialogEx)
PW_END_CLASS()

PW_BEGIN_CLASS(TNoShadowHintWindow, THintWindow)
PW_END_CLASS()

void TNoShadowHintWindow::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // Clears one bit of the window class style; this class is the hint window without the drop
    // shadow.
    Params.WindowClass.style &= ~static_cast<UINT>(0x20000);
}

void RegisterDialogClasses()
{
    // Names already registered are skipped, so repeated calls leave the registrations unchanged.
    for (const TMetaClass* c : {&TServerDialog::StaticClass(), &TServerDialogEx::StaticClass(),
                                &TWizardDialog::StaticClass(), &TNoShadowHintWindow::StaticClass()})
        if (!GetPersistentClass(c->ClassName()))
            RegisterPersistentClass(*c);
}

// Unloads the HTML help library and clears the tried flag, so a later call loads it again.
void RtFormsFinalization()
{
    if (g_htmlHelpModule)
        FreeLibrary(g_htmlHelpModule);
    g_htmlHelpModule = nullptr;
    g_htmlHelpA = nullptr;
    g_htmlHelpTried = false;
}
