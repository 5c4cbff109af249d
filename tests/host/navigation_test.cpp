// Opening names for help: the PDF page names and the reader's command, view addresses, the order
// in which a name is tried against the stand-in host (its journal), and the PDF road with a
// private classes root, a stand-in reader carrying a version resource, recorded command lines
// and an in-process DDE server. No program is started and no name reaches the shell.
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "Form_AcrobatReaderWarning.h"
#include "HostClient.h"
#include "HostNavigation.h"
#include "RT_ServerImplementation.h"
#include "Rt_Util.h"
#include "TestSupport.h"
#include "VFSAPI.h"

#include <ddeml.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

// Runs SetUp once before all tests and TearDown once after them, for the whole program: it binds
// the VFS host API, initializes the client–server interface and installs the hook that raises
// errors as error information, which TearDown undoes.
class HostEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        VfsBindHostApi();
        ClientServerInterfaceInitialization();
        InstallErrorInfoRaiseHook();
    }
    void TearDown() override { RestoreRaiseExceptionProc(); }
};
// Registered during static initialization so the host bindings and the error-info hook are in
// place before any test runs; Google Test takes ownership of the environment, and the pointer is
// kept only so the call is made.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HostEnvironment);

// ---- Recording seams -----------------------------------------------------------------------------

std::vector<std::string> g_commandLines;
// Names handed to the shell seam in place of the real shell, so a test can count web addresses
// that would have been opened.
std::vector<std::string> g_shellOpened;
// What RecordCommandLine answers for each recorded launch. SetUp resets it to 42; the PDF test
// sets 2 to make a reader count as not started, so OpenPdfAtPage returns false and sends no DDE
// command.
UINT g_runAnswer = 42;

// Stands in for starting a program: it keeps the exact command line, so tests can compare quoting
// and arguments, and it returns the chosen answer.
UINT RecordCommandLine(const std::string& Line)
{
    g_commandLines.push_back(Line);
    return g_runAnswer;
}

void RecordShellOpen(const std::string& Name)
{
    g_shellOpened.push_back(Name);
}

// ---- An in-process DDE server standing in for the reader's "acroview" service -----------------

class TDdeReader {
public:
    // Publishes itself in g_self for the static DDE callback, so only one instance can exist at a
    // time. It then waits until Run has registered the service, so a client connecting right after
    // construction finds it.
    TDdeReader()
    {
        g_self = this;
        FThread = std::thread([this] { Run(); });
        while (!FReady)
            Sleep(5);
    }
    // WM_QUIT reaches the DDE thread because Run created its message queue before setting FReady;
    // after the join, g_self is cleared so no callback can reach a destroyed object.
    ~TDdeReader()
    {
        PostThreadMessageA(FThreadId, WM_QUIT, 0, 0);
        FThread.join();
        g_self = nullptr;
    }
    // The execute commands received, once the first has come (they are sent asynchronously).
    std::vector<std::string> Executes()
    {
        // Waits with no time limit until at least one execute has arrived, pumping the test
        // thread's own messages meanwhile so the client's side of an asynchronous conversation can
        // make progress.
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(FLock);
                if (!FExecutes.empty())
                    break;
            }
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            Sleep(10);
        }
        // Returns a copy taken under the lock, because the DDE thread may still be appending.
        std::lock_guard<std::mutex> lock(FLock);
        return FExecutes;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(FLock);
        FExecutes.clear();
    }

private:
    // Accepts a connection only on the topic "control", compared case-insensitively, by returning
    // TRUE or FALSE cast to HDDEDATA. Each execute is copied in two steps (first the size with a
    // null buffer, then the bytes), stored under the lock and acknowledged with DDE_FACK; every
    // other transaction gets null.
    static HDDEDATA CALLBACK Callback(UINT Type, UINT, HCONV, HSZ Topic, HSZ, HDDEDATA Data, ULONG_PTR, ULONG_PTR)
    {
        if (Type == XTYP_CONNECT) {
            // Topics longer than the buffer are cut short by DdeQueryStringA, so a longer name
            // starting with "control" would not match.
            char topic[64] = {};
            DdeQueryStringA(g_self->FInstance, Topic, topic, sizeof topic, CP_WINANSI);
            return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(lstrcmpiA(topic, "control") == 0));
        }
        if (Type == XTYP_EXECUTE) {
            DWORD n = DdeGetData(Data, nullptr, 0, 0);
            std::string s(n, '\0');
            DdeGetData(Data, reinterpret_cast<BYTE*>(s.data()), n, 0);
            std::lock_guard<std::mutex> lock(g_self->FLock);
            g_self->FExecutes.push_back(s);
            return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DDE_FACK));
        }
        return nullptr;
    }
    // Runs on the DDE thread, which owns the DDEML instance and receives its callbacks.
    // PeekMessage with PM_NOREMOVE creates the thread's queue first, so the destructor's posted
    // WM_QUIT cannot be lost. The service is registered before FReady is set, and it is
    // unregistered and freed only after the message loop ends.
    void Run()
    {
        FThreadId = GetCurrentThreadId();
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        DdeInitializeA(&FInstance, Callback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS, 0);
        HSZ service = DdeCreateStringHandleA(FInstance, "acroview", CP_WINANSI);
        DdeNameService(FInstance, service, nullptr, DNS_REGISTER);
        FReady = true;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
        DdeNameService(FInstance, service, nullptr, DNS_UNREGISTER);
        DdeFreeStringHandle(FInstance, service);
        DdeUninitialize(FInstance);
    }

    // Static because the DDE callback is a plain function with no context argument.
    static TDdeReader* g_self;
    std::thread FThread;
    DWORD FThreadId = 0;
    DWORD FInstance = 0;
    // Atomic because the DDE thread writes it while the constructor polls it.
    std::atomic<bool> FReady{false};
    // Guards FExecutes between the callback on the DDE thread and Executes or Clear on the test
    // thread.
    std::mutex FLock;
    std::vector<std::string> FExecutes;
};
TDdeReader* TDdeReader::g_self = nullptr;

// ---- The fixture: private roots, a help folder, the host's navigation ---------------------------

class Help : public ::testing::Test {
protected:
    // Gives each test private registry roots and a scratch program folder, so nothing real is read
    // or changed. A fresh key under HKEY_CURRENT_USER serves as both user and machine root, and
    // its Classes subkey as the classes root. The folder holds Help\MANUAL.PDF, whose only content
    // is a PDF header because the tests need just a file to find. Each seam's old value is saved
    // for TearDown.
    void SetUp() override
    {
        Root = FreshRegistryRoot("help");
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Root.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &User,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegCreateKeyExA(User, "Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Classes, nullptr),
                  ERROR_SUCCESS);
        Folder = ScratchFolder("help");
        CreateDirectoryA((Folder + "Help").c_str(), nullptr);
        HelpFile = Folder + "Help\\MANUAL.PDF";
        std::ofstream(HelpFile) << "%PDF-1.4\n";
        Saved = GetRtUtilRoots();
        TRtUtilRoots roots = Saved;
        roots.UserRoot = User;
        // The machine root points at the same private key, so lookups in either root land in the
        // test's registry.
        roots.MachineRoot = User;
        roots.ExeFolder = Folder;
        roots.ClassesRoot = Classes;
        SetRtUtilRoots(roots);
        SavedRun = SetRunCommandLineProc(RecordCommandLine);
        SavedShell = SetShellOpenProc(RecordShellOpen);
        g_commandLines.clear();
        g_shellOpened.clear();
        g_runAnswer = 42;
        WarningsShown = 0;
        TickDontShow = false;
        // The lambda captures this, so Showing can update this test's counters for every form
        // about to be shown.
        SavedHook = SetFormShowingHook([this](TCustomForm* Form, TMessage&) { return Showing(Form); });
        HostSettings().AddressResolver = true;
        HostSettings().Preferences.clear();
        HostSettings().VfsFiles.clear();
        // The navigation is reset and pushed to the host before the journal is cleared, so calls
        // made during setup are never counted by a test.
        HostNavigation() = THostNavigationSettings{};
        ApplyHostNavigation();
        HostJournal().Clear();
    }
    // Restores the seams and roots saved in SetUp, and closes both keys before RegDeleteTreeA
    // removes the private root.
    void TearDown() override
    {
        SetFormShowingHook(SavedHook);
        SetRunCommandLineProc(SavedRun);
        SetShellOpenProc(SavedShell);
        SetRtUtilRoots(Saved);
        HostSettings().AddressResolver = false;
        HostNavigation() = THostNavigationSettings{};
        ApplyHostNavigation();
        RegCloseKey(Classes);
        RegCloseKey(User);
        RegDeleteTreeA(HKEY_CURRENT_USER, Root.c_str());
    }

    // The warning form, answered by a timer inside its own modal loop.
    bool Showing(TCustomForm* Form)
    {
        // Only a visible reader warning is answered; every other form passes through untouched.
        auto* warning = dynamic_cast<TAcrobatReaderWarning*>(Form);
        if (!warning || !warning->Visible())
            return false;
        ++WarningsShown;
        // The form and the box's answer go into statics because the timer callback has no context
        // argument.
        g_answering = warning;
        g_tick = TickDontShow;
        // A thread timer with no window: it fires inside the form's modal loop, which dispatches
        // WM_TIMER, and in every case Showing returns false.
        SetTimer(nullptr, 0, 10, Answer);
        return false;
    }
    // Kills its timer first so it fires once. It sets the box from g_tick and modal result 1, the
    // same value ButtonOK carries, which ends the modal loop. Clearing g_answering makes any stray
    // second tick do nothing.
    static void CALLBACK Answer(HWND, UINT, UINT_PTR Id, DWORD)
    {
        KillTimer(nullptr, Id);
        if (g_answering) {
            g_answering->CheckBox1->SetChecked(g_tick);
            g_answering->SetModalResult(1);
            g_answering = nullptr;
        }
    }

    // Creates a key under the private classes root. An empty Value leaves the default value unset,
    // so only the key's presence is recorded; the size passed includes the terminating null that
    // REG_SZ expects.
    void SetDefault(const std::string& Key, const std::string& Value)
    {
        HKEY k;
        ASSERT_EQ(RegCreateKeyExA(Classes, Key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        if (!Value.empty())
            RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                           static_cast<DWORD>(Value.size() + 1));
        RegCloseKey(k);
    }

    // The journal lines that start with one of the given call names, in order.
    std::vector<std::string> Calls(std::initializer_list<const char*> Prefixes)
    {
        // Each journal line's name is the text before its first '(' (the whole line when there is
        // none) and is kept only on an exact match. For example,
        // "Editor.Document0.OpenName(\"anything\") -> ..." yields "Editor.Document0.OpenName";
        // lines with names not listed are dropped, and the journal's order is kept.
        std::vector<std::string> r;
        for (const std::string& l : HostJournal().Lines())
            for (const char* p : Prefixes)
                if (l.substr(0, l.find('(')) == p)
                    r.push_back(p);
        return r;
    }

    static TAcrobatReaderWarning* g_answering;
    static bool g_tick;
    std::string Root, Folder, HelpFile;
    HKEY User = nullptr, Classes = nullptr;
    TRtUtilRoots Saved;
    TRunCommandLineProc SavedRun = nullptr;
    TShellOpenProc SavedShell = nullptr;
    TFormShowingHook SavedHook;
    int WarningsShown = 0;
    bool TickDontShow = false;
};
TAcrobatReaderWarning* Help::g_answering = nullptr;
bool Help::g_tick = false;

// ---- Names and commands --------------------------------------------------------------------------

TEST_F(Help, PdfPageNames)
{
    struct Case {
        const wchar_t* Name;
        bool Parsed;
        // An entry counts as absolute when it contains ':'; otherwise it is joined to the scratch
        // program folder.
        std::string Path; // relative to the program's help folder when not absolute
        int Page;
    } cases[] = {
        {L"manual.pdf#PAGE=12", true, "Help\\MANUAL.PDF", 12},
        {L"Manual.Pdf#page=7", true, "Help\\MANUAL.PDF", 7},
        {L"manual.pdf#PAGE=twelve", true, "Help\\MANUAL.PDF", -1},
        {L"manual.pdf#PAGE=-2147483648", true, "Help\\MANUAL.PDF", INT_MIN},
        {L"manual.pdf#PAGE=2147483647", true, "Help\\MANUAL.PDF", INT_MAX},
        {L"C:\\Docs\\m.pdf#Page=2", true, "C:\\DOCS\\M.PDF", 2},
        {L"manual.txt#PAGE=3", false, "", 0},
        {L"manual.pdf", false, "", 0},
        {L"manual.pdf#PAGES=3", false, "", 0},
    };
    for (const Case& c : cases) {
        std::wstring name = c.Name;
        // 99 never appears in the cases, so a page the parser failed to write would show.
        int page = 99;
        EXPECT_EQ(ParsePdfPageName(name, page), c.Parsed) << WideToAnsi(c.Name);
        if (!c.Parsed)
            continue;
        std::string expected = c.Path.find(':') != std::string::npos ? c.Path : Folder + c.Path;
        // Compared upper-cased because the folder's case may come back differently from the
        // system.
        EXPECT_EQ(AnsiUpperCase(WideToAnsi(name)), AnsiUpperCase(expected)); // folders as the system gives them
        EXPECT_EQ(page, c.Page);
    }
}

TEST_F(Help, ReaderCommandIsCleanedAndItsProgramQuoted)
{
    // With no reader registered, the command must come back empty: the test expects the old "junk"
    // to be overwritten.
    std::string command = "junk";
    GetPdfReaderCommand(command);
    EXPECT_EQ(command, "");

    // Through the document class of ".PDF".
    SetDefault(".PDF", "AcroExch.Document");
    // Worked example: "C:\R\reader.exe %1 /u" loses "%1" and "/u" but keeps their spaces, giving
    // "C:\R\reader.exe" followed by two spaces.
    SetDefault("AcroExch.Document\\Shell\\Open\\Command", "C:\\R\\reader.exe %1 /u");
    GetPdfReaderCommand(command);
    EXPECT_EQ(command, "C:\\R\\reader.exe  ");
    // The reader's own key comes first.
    SetDefault("acrobat\\Shell\\Open\\Command", "\"C:\\Program Files\\R\\AcroRd32.exe\" /u \"%1\"");
    GetPdfReaderCommand(command);
    EXPECT_EQ(command, "\"C:\\Program Files\\R\\AcroRd32.exe\"  ");

    // An unquoted path containing a space is quoted up to its ".exe", in any case; an already
    // quoted path, or one without spaces, is unchanged. ReaderProgramPath drops the quotes and
    // every argument.
    struct Case {
        const char* Command;
        const char* Quoted;
        const char* Program;
    } cases[] = {
        {"C:\\Program Files\\R\\AcroRd32.exe /s ", "\"C:\\Program Files\\R\\AcroRd32.exe\" /s ",
         "C:\\Program Files\\R\\AcroRd32.exe"},
        {"C:\\Program Files\\R\\AcroRd32.EXE", "\"C:\\Program Files\\R\\AcroRd32.EXE\"",
         "C:\\Program Files\\R\\AcroRd32.EXE"},
        {"\"C:\\Program Files\\R\\r.exe\" /s", "\"C:\\Program Files\\R\\r.exe\" /s", "C:\\Program Files\\R\\r.exe"},
        {"C:\\R\\reader.exe  ", "C:\\R\\reader.exe  ", "C:\\R\\reader.exe"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteReaderProgram(c.Command), c.Quoted) << c.Command;
        EXPECT_EQ(ReaderProgramPath(c.Command), c.Program) << c.Command;
    }
}

TEST_F(Help, ReaderVersion)
{
    const std::string stub = ExeFolder() + "PdfReaderStub.exe";
    // The expected value puts 5 in the top 16 bits and 1 in the next 16, so the major version is
    // 5; a file that does not exist must throw EOSError.
    EXPECT_EQ(GetFileVersion(stub), (uint64_t(5) << 48) | (uint64_t(1) << 32));
    EXPECT_EQ(GetFileMajorVersion(stub), 5);
    EXPECT_THROW(GetFileVersion(HelpFile + "x"), EOSError);
}

// ---- View addresses ------------------------------------------------------------------------------

TEST_F(Help, ViewAddresses)
{
    THostServerInfo s;
    s.Key = "SCH";
    s.Name = "Sch";
    THostDocumentInfo named;
    named.FileName = "C:\\p\\Sheet1.SchDoc";
    named.HasIdentity = true;
    named.Identity = "Sheet One";
    // Each view is given as a name, its parameters separated by '|', and whether it can be
    // activated.
    named.Views = {{"Main", "A=1", false}};
    THostDocumentInfo one;
    one.FileName = "C:\\p\\a.PcbDoc";
    one.Views = {{"Main", "A=1|B=2", false}};
    THostDocumentInfo two;
    two.FileName = "C:\\p\\b.PcbDoc";
    two.Views = {{"Main", "", false}, {"3D", "X=1|Y=2", false}};
    THostDocumentInfo plain;
    plain.FileName = "C:\\p\\c.PcbDoc";
    plain.Views = {{"Main", "", false}};
    s.Documents = {named, one, two, plain};
    HostNavigation().Servers = {s};
    ApplyHostNavigation();

    // An identity is the address by itself. The '|' separators turn into ';' after a '?'.
    // "ViewName=" is added only when the document has more than one view, and a single view
    // without parameters gives the bare file name.
    struct Case {
        int Document, View;
        const char* Address;
    } cases[] = {
        {0, 0, "Sheet One"},
        {1, 0, "C:\\p\\a.PcbDoc?A=1;B=2"},
        {2, 0, "C:\\p\\b.PcbDoc?ViewName=Main"},
        {2, 1, "C:\\p\\b.PcbDoc?ViewName=3D;X=1;Y=2"},
        {3, 0, "C:\\p\\c.PcbDoc"},
    };
    // The case indices are taken against this server's documents in the order given in
    // s.Documents.
    IServerModule* module = HostNavigationServer(0);
    for (const Case& c : cases) {
        TInterfacePtr<IServerDocument> d;
        ASSERT_EQ(module->GetDocument(c.Document, d.Out()), S_OK);
        TInterfacePtr<IDocumentView> v;
        ASSERT_EQ(d->GetView(c.View, v.Out()), S_OK);
        std::wstring address;
        GetViewAddress(v.Get(), address);
        EXPECT_EQ(WideToAnsi(address), c.Address);
        // Found by that address (or, with an identity, by its name), in any case.
        EXPECT_TRUE(ViewMatchesName(v.Get(), AnsiToWide(AnsiUpperCase(c.Address))));
        TInterfacePtr<IDocumentView> found;
        FindViewByName(AnsiToWide(c.Address), found.Out());
        EXPECT_EQ(found.Get(), v.Get()) << c.Address;
    }
    // A null view never matches, and a file the host does not hold leaves the result empty.
    EXPECT_FALSE(ViewMatchesName(nullptr, L"x"));
    TInterfacePtr<IDocumentView> none;
    FindViewByName(L"C:\\p\\d.PcbDoc", none.Out());
    EXPECT_FALSE(none);
}

// ---- The order of the roads ----------------------------------------------------------------------

TEST_F(Help, NamesAreTriedInOrder)
{
    // Server 0: the current document (a name opener with an identity) and a document with an
    // activatable view; the sibling server "Questdesk" opens any name.
    THostServerInfo editor;
    editor.Key = "ED";
    editor.Name = "Editor";
    THostDocumentInfo current;
    current.FileName = "C:\\p\\cur.PcbDoc";
    current.HasIdentity = true;
    current.Identity = "Current";
    current.NameOpener = true;
    current.Views = {{"Main", "", false}};
    THostDocumentInfo other;
    other.FileName = "C:\\p\\other.PcbDoc";
    other.Views = {{"Main", "", true}};
    editor.Documents = {current, other};
    THostServerInfo sibling;
    sibling.Key = "QD";
    sibling.Name = "Questdesk";
    sibling.NameOpener = true;
    HostNavigation().Servers = {editor, sibling};
    HostNavigation().Addresses["Topic"] = "manual.pdf#PAGE=1";
    ApplyHostNavigation();
    // The sibling is made reachable by its name through the library's exported RegisterServerKey;
    // the test removes that entry again at its end.
    HMODULE keelhaven = LoadLibraryA((ExeFolder() + "Keelhaven.dll").c_str());
    ASSERT_TRUE(keelhaven);
    auto registerKey = reinterpret_cast<void(__stdcall*)(const char*, const char*)>(
        GetProcAddress(keelhaven, "RegisterServerKey"));
    registerKey("Questdesk", "QD");

    // Only these call names are kept from the journal, so each case lists just these, in the order
    // made.
    const auto order = {"IAddressResolver.ResolveAddress", "IAddressResolver.OpenAddress", "IClient.GetCurrentView",
                        "IClient.ShowDocument", "Editor.Document0.OpenName", "Editor.Document1.View0.Activate",
                        "Questdesk.OpenName", "IClient.GetServerModule"};
    struct Case {
        const char* What;
        const wchar_t* Name;
        bool Browser;
        int Current; // the current view's document, -1 none
        std::vector<std::string> Calls;
        // How many names reached the shell seam, and how many command lines were run.
        size_t Shell, Runs;
    } cases[] = {
        {"web address, browser on", L"http://example.org/a", true, 0,
         {"IAddressResolver.ResolveAddress"}, 1, 0},
        {"web address, browser off: on to the sibling", L"http://example.org/a", false, -1,
         {"IAddressResolver.ResolveAddress", "IClient.GetCurrentView", "IClient.GetServerModule",
          "Questdesk.OpenName"},
         0, 0},
        {"a PDF page by its resolved name", L"Topic", true, 0, {"IAddressResolver.ResolveAddress"}, 0, 1},
        {"the current document's own name", L"current", true, 0,
         {"IAddressResolver.ResolveAddress", "IClient.GetCurrentView"}, 0, 0},
        {"another name: the current document opens it", L"anything", true, 0,
         {"IAddressResolver.ResolveAddress", "IClient.GetCurrentView", "Editor.Document0.OpenName"}, 0, 0},
        {"a view of the host", L"c:\\p\\OTHER.PcbDoc", true, -1,
         {"IAddressResolver.ResolveAddress", "IClient.GetCurrentView", "IClient.ShowDocument",
          "Editor.Document1.View0.Activate"},
         0, 0},
        {"a file of the host's file system", nullptr, true, -1,
         {"IAddressResolver.ResolveAddress", "IClient.GetCurrentView", "IAddressResolver.OpenAddress"}, 0, 0},
        {"anything else: the sibling", L"nowhere", true, -1,
         {"IAddressResolver.ResolveAddress", "IClient.GetCurrentView", "IClient.GetServerModule",
          "Questdesk.OpenName"},
         0, 0},
    };
    for (const Case& c : cases) {
        HostSettings().Preferences["GetUseExternalWebBrowser"] = c.Browser;
        // The current server is -1 whenever there is no current document.
        HostNavigation().CurrentServer = c.Current < 0 ? -1 : 0;
        HostNavigation().CurrentDocument = c.Current;
        HostNavigation().CurrentView = 0;
        HostJournal().Clear();
        g_shellOpened.clear();
        g_commandLines.clear();
        // A null name stands for the scratch help file with "?x" appended, which the host's
        // OpenAddress is expected to take.
        OpenNamedDocument(c.Name ? std::wstring(c.Name) : AnsiToWide(HelpFile + "?x"));
        EXPECT_EQ(Calls(order), c.Calls) << c.What << "\n" << ShowLines(HostJournal().Lines());
        EXPECT_EQ(g_shellOpened.size(), c.Shell) << c.What;
        EXPECT_EQ(g_commandLines.size(), c.Runs) << c.What;
    }
    // Both lists are cleared at the start of each case, so this checks only the last case.
    EXPECT_EQ(g_shellOpened.size(), 0u);

    // The current document's opener ends the request even when it leaves the name unhandled.
    HostNavigation().Servers[0].Documents[0].Handles = false;
    ApplyHostNavigation();
    HostNavigation().CurrentServer = 0;
    HostNavigation().CurrentDocument = 0;
    HostNavigation().CurrentView = 0;
    HostJournal().Clear();
    OpenNamedDocument(L"anything");
    EXPECT_EQ(Calls(order), (std::vector<std::string>{"IAddressResolver.ResolveAddress", "IClient.GetCurrentView",
                                                      "Editor.Document0.OpenName"}))
        << ShowLines(HostJournal().Lines());
    EXPECT_GE(FindLine(HostJournal().Lines(), "Editor.Document0.OpenName(\"anything\") -> 0x00000000 handled=0"), 0)
        << ShowLines(HostJournal().Lines());
    // A null key removes the registration; the library stays loaded.
    registerKey("Questdesk", nullptr);  // the module stays: the framework keeps its workspace
}

TEST_F(Help, OnlyAPlainWebAddressReachesTheShell)
{
    HostSettings().Preferences["GetUseExternalWebBrowser"] = true;
    // A plain web address with a query reaches the shell exactly as given.
    EXPECT_TRUE(OpenUrlName(L"https://example.org/p?q=1"));
    ASSERT_EQ(g_shellOpened.size(), 1u);
    EXPECT_EQ(g_shellOpened[0], "https://example.org/p?q=1");
    // The host names a web protocol, but the name does not begin with it, or carries a quote.
    HostNavigation().Addresses.clear();
    // With no addresses known to the host, names that do not begin with the protocol, names that
    // contain a quote, and mailto are all refused, so the shell count stays at 1.
    EXPECT_FALSE(OpenUrlName(L"C:\\x.exe http://example.org"));
    EXPECT_FALSE(OpenUrlName(L"http://a\"b"));
    EXPECT_FALSE(OpenUrlName(L"mailto://someone"));
    EXPECT_EQ(g_shellOpened.size(), 1u);
    // The protocol check ignores case.
    EXPECT_TRUE(IsWebProtocol(L"FTP"));
    EXPECT_FALSE(IsWebProtocol(L"file"));
}

// ---- The PDF road --------------------------------------------------------------------------------

TEST_F(Help, NewReaderGetsThePageOnItsCommandLineAndOverDde)
{
    // Constructed first, so the "acroview" service is registered before any reader is asked to
    // show a page.
    TDdeReader reader;
    // Only the key's presence is set up; it has no value.
    SetDefault("AcroPDF.PDF.1", "");
    SetDefault("acrobat\\Shell\\Open\\Command", "C:\\Program Files\\Reader\\AcroRd32.exe /s \"%1\"");
    HostSettings().Preferences["GetUseExternalWebBrowser"] = true;
    OpenNamedDocument(L"manual.pdf#PAGE=12");
    ASSERT_EQ(g_commandLines.size(), 1u);
    // "%1" is removed and "/s" kept, then " /a pagemode=bookmarks&page=12" and the quoted file are
    // appended; the space left after "/s" plus the one added gives the two spaces.
    EXPECT_EQ(AnsiUpperCase(g_commandLines[0]),
              AnsiUpperCase("\"C:\\Program Files\\Reader\\AcroRd32.exe\" /s  /a pagemode=bookmarks&page=12 \"" +
                            HelpFile + "\""));
    // The DDE command uses the page index, one less than the page: page 12 becomes 11.
    EXPECT_EQ(reader.Executes(), (std::vector<std::string>{"[DocGoTo(NULL, 11)]"}));
    EXPECT_EQ(WarningsShown, 0);

    // A reader that does not start: nothing is sent. A started one's command comes after anything
    // the first call sent, so it is the only one received when nothing was.
    reader.Clear();
    // A reader that does not start makes OpenPdfAtPage return false; the next call's page 5
    // arrives as index 4 and is the only command received.
    g_runAnswer = 2;
    EXPECT_FALSE(OpenPdfAtPage(HelpFile, 3));
    g_runAnswer = 42;
    EXPECT_TRUE(OpenPdfAtPage(HelpFile, 5));
    EXPECT_EQ(reader.Executes(), (std::vector<std::string>{"[DocGoTo(NULL, 4)]"}));

    // The extremes a name can carry: the page index is one less, the smallest number's too.
    struct Case {
        const wchar_t* Name;
        const char* Page;
        const char* Index;
    } cases[] = {
        {L"manual.pdf#PAGE=-2147483648", "-2147483648", "-2147483649"},
        {L"manual.pdf#PAGE=2147483647", "2147483647", "2147483646"},
    };
    for (const Case& c : cases) {
        reader.Clear();
        g_commandLines.clear();
        OpenNamedDocument(c.Name);
        ASSERT_EQ(g_commandLines.size(), 1u) << c.Page;
        // The page must be the last argument, directly before the quoted file name.
        EXPECT_NE(g_commandLines[0].find(std::string("&page=") + c.Page + " \""), std::string::npos) << g_commandLines[0];
        // Even the smallest int gives an index one lower, -2147483649, so the test expects the
        // subtraction not to wrap.
        EXPECT_EQ(reader.Executes(), (std::vector<std::string>{std::string("[DocGoTo(NULL, ") + c.Index + ")]"}));
    }
}

TEST_F(Help, OldReaderWarnsAndGetsTheFileOnly)
{
    const std::string stub = ExeFolder() + "PdfReaderStub.exe";
    SetDefault("acrobat\\Shell\\Open\\Command", "\"" + stub + "\" \"%1\"");
    // The argument ends in a space, the same form as GetPdfReaderCommand's output.
    EXPECT_EQ(GetPdfReaderVersion("\"" + stub + "\" "), 5);
    // The private registry starts empty, so the warning starts out enabled.
    EXPECT_TRUE(IsPdfReaderWarningEnabled());

    // Page 1 needs no warning.
    EXPECT_TRUE(OpenPdfAtPage("manual.pdf", 1)); // found in the help folder
    EXPECT_EQ(WarningsShown, 0);
    ASSERT_EQ(g_commandLines.size(), 1u);
    // This reader gets the file only, resolved in the Help folder, with no page arguments.
    EXPECT_EQ(AnsiUpperCase(g_commandLines[0]), AnsiUpperCase("\"" + stub + "\"  \"" + Folder + "Help\\manual.pdf\""));

    // Another page warns; the box left clear keeps the warning on.
    EXPECT_TRUE(OpenPdfAtPage(HelpFile, 12));
    EXPECT_EQ(WarningsShown, 1);
    EXPECT_TRUE(IsPdfReaderWarningEnabled());
    // Ticked, it silences later requests.
    TickDontShow = true;
    OpenPdfAtPage(HelpFile, 12);
    EXPECT_EQ(WarningsShown, 2);
    EXPECT_FALSE(IsPdfReaderWarningEnabled());
    OpenPdfAtPage(HelpFile, 4);
    EXPECT_EQ(WarningsShown, 2);
    // Every one of the four requests started the reader, whether or not a warning was shown.
    EXPECT_EQ(g_commandLines.size(), 4u);
}

TEST_F(Help, UnknownReaderVersionCountsAsFour)
{
    struct Case {
        const char* What;
        const char* Command; // nil: no reader registered
        const char* Expected;
    } cases[] = {
        {"no reader: the quoted file alone", nullptr, ""},
        {"a reader whose file is missing", "C:\\Nowhere\\reader.exe /x %1", "C:\\Nowhere\\reader.exe /x "},
    };
    for (const Case& c : cases) {
        if (c.Command)
            SetDefault("acrobat\\Shell\\Open\\Command", c.Command);
        g_commandLines.clear();
        int shown = WarningsShown;
        std::string command;
        GetPdfReaderCommand(command);
        // A reader's version that cannot be read is expected to count as 4, which brings up the
        // warning for any page other than 1.
        EXPECT_EQ(GetPdfReaderVersion(command), 4) << c.What;
        EXPECT_NO_THROW(EXPECT_TRUE(OpenPdfAtPage(HelpFile, 9))) << c.What;
        EXPECT_EQ(WarningsShown, shown + 1) << c.What;
        ASSERT_EQ(g_commandLines.size(), 1u) << c.What;
        std::string file = "\"" + HelpFile + "\"";
        EXPECT_EQ(AnsiUpperCase(g_commandLines[0]),
                  AnsiUpperCase(std::string(c.Expected).empty() ? file : c.Expected + std::string(" ") + file));
    }
    // A file found nowhere starts nothing.
    g_commandLines.clear();
    // A PDF found neither as given nor in the Help folder must start nothing and return false.
    EXPECT_FALSE(OpenPdfAtPage(Folder + "missing.pdf", 2));
    EXPECT_TRUE(g_commandLines.empty());
}

// A reader whose file cannot be read counts as an old one and the request goes on: the failure's
// record (the thread's error information, the client's error record) is not left for the host.
TEST_F(Help, AnUnreadableReaderLeavesTheHostNoErrorRecord)
{
    // Clears the thread's error information first, so any found afterwards came from this call.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(GetPdfReaderVersion("C:\\Nowhere\\reader.exe /x "), 4);
    IErrorInfo* info = nullptr;
    // Error information must be absent; Release runs only if some was returned anyway.
    EXPECT_NE(GetErrorInfo(0, &info), S_OK);
    if (info)
        info->Release();
    // The client's error record must have been cleared through the host, as the journal shows.
    EXPECT_GE(FindPrefix(HostJournal().Lines(), "ClientAPI_ClearErrorInfo"), 0) << ShowLines(HostJournal().Lines());
}

TEST_F(Help, WarningForm)
{
    // Created with no owner and never shown, so the test frees it itself at the end.
    TAcrobatReaderWarning* f = TAcrobatReaderWarning::CreateWarning(nullptr);
    EXPECT_EQ(f->Caption(), "Warning");
    EXPECT_EQ(f->ClientWidth(), 402);
    EXPECT_EQ(f->ClientHeight(), 126);
    EXPECT_EQ(f->CheckBox1->Caption(), "&Don't show this again");
    EXPECT_FALSE(f->CheckBox1->Checked());
    // The same modal result that Answer sets, so a timer answer works just like pressing OK.
    EXPECT_EQ(f->ButtonOK->ModalResult(), 1);
    EXPECT_TRUE(f->ButtonOK->Default());
    EXPECT_EQ(f->Image1->Picture()->Width(), 40);
    EXPECT_NE(f->Label1->Caption().find("We recommend version 6.0 or higher."), std::string::npos);
    f->Free();
}

} // namespace
