// The dialog bases in real windows, with the stand-in host's client in this process: window styles
// per class, placement on the monitor, saved bounds of resizable dialogs (under a private
// registry key), the host's font on every control, context maps with aliases, dynamic help
// requests, popup help by the control's or its parent's name, Tab and Shift+Tab through the
// dialog's controls, and test mode in a child process.
#include <gtest/gtest.h>

#include "HostClient.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"
#include "Rt_forms.h"
#include "TestSupport.h"
#include "XPUtils.h"

#include "DialogInput.h"

#include "Classes.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <string>

// ---- Test dialogs (their forms are resources of this program) ------------------------------

class TServerBox : public TServerDialog {
    PW_DECLARE_CLASS(TServerBox, TServerDialog)
    static TServerBox* Create(TComponent* AOwner) { return Construct<TServerBox>(AOwner); }
    TPanel* Panel = nullptr;
    TButton* Go = nullptr;
    TLabel* Note = nullptr;
};
PW_BEGIN_CLASS(TServerBox, TServerDialog)
    PW_FIELD(Panel)
    PW_FIELD(Go)
    PW_FIELD(Note)
PW_END_CLASS()

class TSizeableBox : public TWizardDialog {
    PW_DECLARE_CLASS(TSizeableBox, TWizardDialog)
    static TSizeableBox* Create(TComponent* AOwner) { return Construct<TSizeableBox>(AOwner); }
};
PW_BEGIN_CLASS(TSizeableBox, TWizardDialog)
PW_END_CLASS()

class TWizardBox : public TWizardDialog {
    PW_DECLARE_CLASS(TWizardBox, TWizardDialog)
    static TWizardBox* Create(TComponent* AOwner) { return Construct<TWizardBox>(AOwner); }
};
PW_BEGIN_CLASS(TWizardBox, TWizardDialog)
PW_END_CLASS()

// Tab stops on two levels, one control without a tab stop and a disabled one.
class TTabBox : public TWizardDialog {
    PW_DECLARE_CLASS(TTabBox, TWizardDialog)
    static TTabBox* Create(TComponent* AOwner) { return Construct<TTabBox>(AOwner); }
    TPanel* Group = nullptr;
    TButton* First = nullptr;
    TButton* Second = nullptr;
    TButton* Lead = nullptr;
    TButton* NoStop = nullptr;
    TButton* Off = nullptr;
    TCheckBox* Tail = nullptr;
};
PW_BEGIN_CLASS(TTabBox, TWizardDialog)
    PW_FIELD(Group)
    PW_FIELD(First)
    PW_FIELD(Second)
    PW_FIELD(Lead)
    PW_FIELD(NoStop)
    PW_FIELD(Off)
    PW_FIELD(Tail)
PW_END_CLASS()

namespace {

constexpr const char* FormsKey = "Software\\Norvale2004\\Lumenstage\\Forms";

template <class T>
struct TFreeing {
    T* Object;
    explicit TFreeing(T* O) : Object(O) {}
    TFreeing(const TFreeing&) = delete;
    TFreeing& operator=(const TFreeing&) = delete;
    ~TFreeing()
    {
        if (Object)
            Object->Free();
    }
    T* operator->() const { return Object; }
};

// A private registry root (user and machine) and help folder, the host client in this process,
// the machine's look.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        Subkey = FreshRegistryRoot("dialogs");
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Root,
                                  nullptr),
                  ERROR_SUCCESS);
        Folder = ScratchFolder("dialogs");
        CreateDirectoryA((Folder + "Help").c_str(), nullptr);
        Saved = GetRtUtilRoots();
        TRtUtilRoots roots = Saved;
        roots.UserRoot = Root;
        roots.MachineRoot = Root;
        roots.ExeFolder = Folder;
        SetRtUtilRoots(roots);
        SetFormBoundsKey(FormsKey);
        SetClientInterface(HostClientInterface());
        HostSettings() = THostSettings();
        HostJournal().Clear();
    }
    void TearDown() override
    {
        HostSettings() = THostSettings();
        SetHelpSystem(nullptr);
        SetFormBoundsKey("");
        SetRtUtilRoots(Saved);
        RegCloseKey(Root);
        RegDeleteTreeA(HKEY_CURRENT_USER, Subkey.c_str());
        for (const char* f : {"Help\\dialog_tests.chm", "Help\\dialog_testswth.id", "Help\\dialog_tests.id", "Help\\own.chm", "Help\\own.id", "Help\\other.chm", "Help\\other.id", "Help\\loop.chm",
                              "Help\\loop.id"})
            DeleteFileA((Folder + f).c_str());
        RemoveDirectoryA((Folder + "Help").c_str());
        RemoveDirectoryA(Folder.c_str());
    }

    void WriteFile(const std::string& Name, const std::string& Text)
    {
        std::ofstream out(Folder + Name, std::ios::binary);
        out << Text;
    }
    int Stored(const std::string& FormClass, const char* Name)
    {
        std::string path = std::string(FormsKey) + "\\" + FormClass;
        char data[64] = {};
        DWORD size = sizeof data, type = 0;
        if (RegGetValueA(Root, path.c_str(), Name, RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS)
            return -1;
        return type == REG_DWORD ? static_cast<int>(*reinterpret_cast<DWORD*>(data)) : std::stoi(data);
    }
    void Store(const std::string& FormClass, int L, int T, int W, int H)
    {
        TFormBounds b{L, T, W, H};
        SaveFormBoundsOf(FormClass, b, true, true);
    }
    static long Find(const std::string& Prefix) { return FindPrefix(HostJournal().Lines(), Prefix); }

    std::string Subkey;
    HKEY Root = nullptr;
    std::string Folder;
    TRtUtilRoots Saved;
};

TEST(DialogPlacement, CentresOnTheMonitorTruncatingTowardZero)
{
    struct Case {
        RECT Monitor;
        int W, H;
        POINT Expected;
    } cases[] = {
        {{0, 0, 1280, 1024}, 300, 200, {490, 412}},
        {{0, 0, 1280, 1024}, 301, 201, {489, 411}},
        // Left of the primary monitor: -1581 / 2 is -790, not -791.
        {{-1280, 0, 0, 1024}, 301, 201, {-790, 411}},
        {{-1920, -1080, 0, 0}, 100, 51, {-1010, -565}},
    };
    for (const Case& c : cases) {
        POINT p = CenteredOnMonitor(c.Monitor, c.W, c.H);
        EXPECT_EQ(p.x, c.Expected.x) << c.Monitor.left;
        EXPECT_EQ(p.y, c.Expected.y) << c.Monitor.top;
    }
}

TEST_F(Dialogs, StylesPerClassAndTheHostAsOwner)
{
    TFreeing<TServerBox> server(TServerBox::Create(nullptr));
    TFreeing<TWizardBox> wizard(TWizardBox::Create(nullptr));
    TFreeing<TSizeableBox> sizeable(TSizeableBox::Create(nullptr));

    const LONG_PTR serverEx = GetWindowLongPtrA(server->Handle(), GWL_EXSTYLE);
    const LONG_PTR wizardEx = GetWindowLongPtrA(wizard->Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(serverEx & WS_EX_CONTEXTHELP);
    EXPECT_FALSE(wizardEx & WS_EX_CONTEXTHELP);
    // The base gives its dialogs the system menu and help icons; the others keep the form's.
    EXPECT_EQ(server->BorderIcons(), (TBorderIcons{biSystemMenu, biHelp}));
    EXPECT_EQ(wizard->BorderIcons(), (TBorderIcons{biSystemMenu}));
    EXPECT_EQ(sizeable->BorderIcons(), TBorderIcons());

    // Designed sizeable: a dialog frame that keeps the sizing border and the designed client.
    EXPECT_TRUE(sizeable->DesignedSizeable());
    EXPECT_EQ(sizeable->BorderStyle(), bsDialog);
    EXPECT_TRUE(GetWindowLongPtrA(sizeable->Handle(), GWL_STYLE) & WS_THICKFRAME);
    EXPECT_FALSE(GetWindowLongPtrA(server->Handle(), GWL_STYLE) & WS_THICKFRAME);
    RECT client;
    GetClientRect(sizeable->Handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    GetClientRect(server->Handle(), &client);
    EXPECT_EQ(client.right, 260);
    EXPECT_EQ(client.bottom, 150);

    // Owned by the host's main window.
    EXPECT_EQ(GetWindow(server->Handle(), GW_OWNER), HostMainWindow());
}

TEST_F(Dialogs, ConstructionCentresOnTheActiveMonitorAndShowingKeepsThePlace)
{
    TFreeing<TServerBox> box(TServerBox::Create(nullptr));
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(GetActiveWindow(), MONITOR_DEFAULTTONEAREST), &info);
    const int left = (info.rcMonitor.left + info.rcMonitor.right - box->Width()) / 2;
    const int top = (info.rcMonitor.top + info.rcMonitor.bottom - box->Height()) / 2;
    EXPECT_EQ(box->Left(), left);
    EXPECT_EQ(box->Top(), top);

    // poScreenCenter would place it by the class library's rule; the dialog stays where it is.
    box->SetBounds(37, 41, box->Width(), box->Height());
    box->Show();
    RECT r;
    GetWindowRect(box->Handle(), &r);
    EXPECT_EQ(r.left, 37);
    EXPECT_EQ(r.top, 41);
    EXPECT_TRUE(IsWindowVisible(box->Handle()));
    box->Hide();
}

TEST_F(Dialogs, ResizableDialogsComeBackWhereTheyWereLeft)
{
    {
        TFreeing<TSizeableBox> box(TSizeableBox::Create(nullptr));
        box->SetBounds(100, 80, 600, 500);
        ASSERT_TRUE(box->CloseQuery());
    }
    EXPECT_EQ(Stored("TSizeableBox", "Width"), 600);
    EXPECT_EQ(Stored("TSizeableBox", "Left"), 100);
    {
        TFreeing<TSizeableBox> box(TSizeableBox::Create(nullptr));
        EXPECT_EQ(box->Left(), 100);
        EXPECT_EQ(box->Top(), 80);
        EXPECT_EQ(box->Width(), 600);
        EXPECT_EQ(box->Height(), 500);
    }

    // A fixed-size dialog neither restores nor saves.
    Store("TServerBox", 5, 6, 700, 650);
    {
        TFreeing<TServerBox> box(TServerBox::Create(nullptr));
        EXPECT_NE(box->Width(), 700);
        EXPECT_NE(box->Left(), 5);
        box->SetBounds(11, 12, 300, 250);
        ASSERT_TRUE(box->CloseQuery());
    }
    EXPECT_EQ(Stored("TServerBox", "Left"), 5);
    EXPECT_EQ(Stored("TServerBox", "Width"), 700);
}

// Saved bounds come back only where the user can take hold of the dialog again: its title bar
// (the window's top band, the system's caption high) on a monitor, and its size within that
// monitor's work area. Any other saved rectangle gives the designed size, centred on the active
// monitor, and stays saved as it was.
TEST_F(Dialogs, SavedBoundsComeBackOnlyWithTheTitleBarOnAMonitorAndTheSizeWithinItsWorkArea)
{
    int designedWidth = 0, designedHeight = 0;
    {
        TFreeing<TSizeableBox> box(TSizeableBox::Create(nullptr));
        designedWidth = box->Width();
        designedHeight = box->Height();
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(GetActiveWindow(), MONITOR_DEFAULTTONEAREST), &info));
    const RECT m = info.rcMonitor, w = info.rcWork;
    const int workWidth = w.right - w.left, workHeight = w.bottom - w.top;
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    ASSERT_LT(caption, 100);
    struct Case {
        const char* Name;
        int L, T, W, H;
        bool Kept;
    } cases[] = {
        {"inside the work area", w.left + 100, w.top + 80, 600, 500, true},
        {"the whole work area", w.left, w.top, workWidth, workHeight, true},
        {"partly off the left edge", m.left - 200, w.top + 50, 400, 300, true},
        {"partly off the bottom edge", m.left + 100, m.bottom - 40, 400, 300, true},
        {"the title bar's last row on the monitor", m.left + 100, m.top - caption + 1, 400, 300, true},
        {"the title bar just above the monitor", m.left + 100, m.top - caption, 400, 300, false},
        {"the title bar above, the rest on the monitor", m.left + 100, m.top - 100, 400, 300, false},
        {"one pixel wider than the work area", w.left, w.top, workWidth + 1, 300, false},
        {"one pixel taller than the work area", w.left, w.top, 400, workHeight + 1, false},
        {"far larger than the monitor, reaching onto it", m.left - 1000, m.top - 1000, workWidth + 1012,
         workHeight + 1012, false},
        {"on no monitor", m.left - 5000, m.top - 4000, 400, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Store("TSizeableBox", c.L, c.T, c.W, c.H);
        TFreeing<TSizeableBox> box(TSizeableBox::Create(nullptr));
        if (c.Kept) {
            EXPECT_EQ(box->Left(), c.L);
            EXPECT_EQ(box->Top(), c.T);
            EXPECT_EQ(box->Width(), c.W);
            EXPECT_EQ(box->Height(), c.H);
        } else {
            EXPECT_EQ(box->Width(), designedWidth);
            EXPECT_EQ(box->Height(), designedHeight);
            EXPECT_EQ(box->Left(), (m.left + m.right - designedWidth) / 2);
            EXPECT_EQ(box->Top(), (m.top + m.bottom - designedHeight) / 2);
        }
        // Nothing was written back.
        EXPECT_EQ(Stored("TSizeableBox", "Left"), c.L);
        EXPECT_EQ(Stored("TSizeableBox", "Top"), c.T);
        EXPECT_EQ(Stored("TSizeableBox", "Width"), c.W);
    }
}

TEST_F(Dialogs, SavedExtremesGiveTheDesignedSizeCentred)
{
    int designedWidth = 0, designedHeight = 0;
    {
        TFreeing<TSizeableBox> box(TSizeableBox::Create(nullptr));
        designedWidth = box->Width();
        designedHeight = box->Height();
    }
    Store("TSizeableBox", INT_MAX, INT_MAX, 0, INT_MIN);
    TFreeing<TSizeableBox> box(TSizeableBox::Create(nullptr));
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(GetActiveWindow(), MONITOR_DEFAULTTONEAREST), &info);
    EXPECT_EQ(box->Width(), designedWidth);
    EXPECT_EQ(box->Height(), designedHeight);
    EXPECT_EQ(box->Left(), (info.rcMonitor.left + info.rcMonitor.right - designedWidth) / 2);
    EXPECT_EQ(box->Top(), (info.rcMonitor.top + info.rcMonitor.bottom - designedHeight) / 2);
}

TEST_F(Dialogs, TheHostFontReachesEveryControl)
{
    HostSettings().FontName = "Courier New";
    HostSettings().FontSize = 13;
    HostSettings().FontStyle = 1; // bold
    HostSettings().FontColor = 0x123456;
    TFreeing<TServerBox> box(TServerBox::Create(nullptr));
    ASSERT_TRUE(box->UsesClientFont());
    for (TControl* c : std::initializer_list<TControl*>{box.Object, box->Panel, box->Go, box->Note}) {
        EXPECT_EQ(c->Font()->Name(), "Courier New") << c->Name();
        EXPECT_EQ(c->Font()->Size(), 13) << c->Name();
        EXPECT_TRUE(c->Font()->Style().Contains(fsBold)) << c->Name();
        EXPECT_EQ(c->Font()->Color(), static_cast<TColor>(0x123456)) << c->Name();
    }
    // A control placed on the dialog later gets it too, even with a font of its own.
    TLabel* late = TLabel::Create(box.Object);
    late->SetParentFont(false);
    late->SetParent(box.Object);
    EXPECT_EQ(late->Font()->Name(), "Courier New");

    // Without a host font the dialog keeps its own.
    HostSettings().FontName.clear();
    TFreeing<TServerBox> plain(TServerBox::Create(nullptr));
    EXPECT_FALSE(plain->UsesClientFont());
    EXPECT_EQ(plain->Note->Font()->Name(), "Arial");
}

TEST_F(Dialogs, ContextMapsGiveNumbersAndResolveAliasesThroughTheHost)
{
    WriteFile("Help\\own.chm", "");
    WriteFile("Help\\own.id", "Dlg_Main=42\r\nno equals sign\r\nDlg_Bad=abc\r\nDlg_Alias=0,Other:Topic\r\n"
                              "Dlg_Missing=0,Gone:Topic\r\nDlg_Self=0,Loop:Topic\r\nDlg_Broken=-7\r\n");
    WriteFile("Help\\other.chm", "");
    WriteFile("Help\\other.id", "Other_Topic=77\r\n");
    WriteFile("Help\\loop.chm", "");
    // An alias that names itself: the host answers the same file again and again.
    WriteFile("Help\\loop.id", "Loop_Topic=0,Loop:Topic\r\n");
    HostSettings().HelpFiles["Other:Topic"] = "C:\\elsewhere\\other.hlp";
    HostSettings().HelpFiles["Loop:Topic"] = "loop.chm";
    HostSettings().HelpFiles["Gone:Topic"] = "gone.chm";

    TStringList* names = TStringList::Create();
    TStringList* aliases = TStringList::Create();
    struct Case {
        const char* Name;
        int Context;
        const char* Topic;
        const char* File;
    } cases[] = {
        {"Dlg_Main", 42, "Dlg_Main", "own.chm"},
        {"dlg_main", 42, "dlg_main", "own.chm"}, // the search ignores case
        {"Dlg_Bad", 0, "Dlg_Bad", "own.chm"},
        {"no equals sign", 0, "no equals sign", "own.chm"},
        {"Dlg_Alias", 77, "Other_Topic", "other.chm"},
        {"Dlg_Missing", 0, "Dlg_Missing", "gone.chm"},
        {"Dlg_Self", 0, "Loop_Topic", "loop.chm"},
        {"Dlg_Broken", 0, "Dlg_Broken", "own.chm"}, // alias index 6 of 3
    };
    for (const Case& c : cases) {
        std::string topic, file = Folder + "Help\\own.chm";
        EXPECT_EQ(LookupHelpContext(c.Name, "", topic, names, aliases, file), c.Context) << c.Name;
        EXPECT_EQ(topic, c.Topic) << c.Name;
        EXPECT_EQ(ExtractFileName(file), c.File) << c.Name;
    }
    EXPECT_EQ(aliases->Count(), 3);
    EXPECT_EQ(aliases->Strings(0), "Other:Topic");
    // With a prefix the topic is "Dlg_" + prefix + "_" + name.
    std::string topic, file = Folder + "Help\\own.chm";
    EXPECT_EQ(LookupHelpContext("Main", "", topic, names, aliases, file), 0);
    names->Clear();
    WriteFile("Help\\own.id", "Dlg_Box_Go=5\r\n");
    EXPECT_EQ(LookupHelpContext("Go", "Box", topic, names, aliases, file), 5);
    EXPECT_EQ(topic, "Dlg_Box_Go");
    // A missing map: empty lists, context 0.
    names->Clear();
    file = Folder + "Help\\none.chm";
    EXPECT_EQ(LookupHelpContext("Dlg_Main", "", topic, names, aliases, file), 0);
    EXPECT_EQ(names->Count(), 0);
    names->Free();
    aliases->Free();
}

TEST_F(Dialogs, DynamicHelpRequestsAndTheHtmlHelpEntry)
{
    ShowDynamicHelp("x.chm::/a.htm", false);
    ShowDynamicHelp("x.chm::/b.htm", true);
    // A "|" would add a parameter of its own to the request: nothing is sent.
    ShowDynamicHelp("x.chm::/c.htm|Action=Other", false);
    std::vector<std::string> lines = HostJournal().Lines();
    EXPECT_GE(FindLine(lines, "IProcessLauncher.RunProcess(\"Tipwarden:ShowDynamicHelp\", "
                              "\"Address=x.chm::/a.htm\", 22, 0) -> 0x00000000"),
              0)
        << ShowLines(lines);
    EXPECT_GE(FindPrefix(lines, "IProcessLauncher.RunProcess(\"Tipwarden:ShowDynamicHelp\", "
                                "\"ForceUpdate=True|Address=x.chm::/b.htm\", 39, 0)"),
              0)
        << ShowLines(lines);
    EXPECT_LT(FindPrefix(lines, "IProcessLauncher.RunProcess(\"Tipwarden:ShowDynamicHelp\", \"Address=x.chm::/c"), 0);

    // Command 0 shows the host's help panel and the topic in it, whatever the name's length.
    HostJournal().Clear();
    const std::string longName = "C:\\" + std::string(300, 'h') + ".chm";
    EXPECT_EQ(HtmlHelpCall(nullptr, longName.c_str(), 0, "/t.htm"), 0);
    lines = HostJournal().Lines();
    const long panel = FindPrefix(lines, "IProcessLauncher.RunProcess(\"Client:CustomizeResources\", \"\", 0, 0)");
    const long topic = FindPrefix(lines, "IProcessLauncher.RunProcess(\"Tipwarden:ShowDynamicHelp\", "
                                         "\"ForceUpdate=True|Address=" +
                                             Escaped(longName) + "::/t.htm\", " +
                                             std::to_string(25 + longName.size() + 8 + 1) + ", 0)");
    EXPECT_GE(panel, 0) << ShowLines(lines);
    EXPECT_GT(topic, panel) << ShowLines(lines);

    // Other commands go to HTML Help itself, with the whole name.
    static std::string seen;
    static int seenCommand = -2;
    THelpSystem help;
    help.HtmlHelp = [](HWND, const char* FileName, int Command, const char*) {
        seen = FileName;
        seenCommand = Command;
        return 7;
    };
    SetHelpSystem(&help);
    EXPECT_EQ(HtmlHelpCall(nullptr, longName.c_str(), 0x0F, nullptr), 7);
    EXPECT_EQ(seen, longName);
    EXPECT_EQ(seenCommand, 0x0F);
    EXPECT_EQ(HtmlHelpCall(nullptr, longName.c_str(), -1, nullptr), 7);
    EXPECT_EQ(seenCommand, 0);
}

TEST_F(Dialogs, F1ShowsTheFormTopicOrTheGeneralPopupAndTheHelpMessageAfterItNothing)
{
    static std::vector<std::string> calls;
    calls.clear();
    THelpSystem help;
    help.WinHelp = [](HWND, const char* File, UINT Command, ULONG_PTR Data) -> BOOL {
        calls.push_back(ExtractFileName(File) + " " + std::to_string(Command) + " " +
                        std::to_string(Command == HELP_CONTEXTPOPUP ? Data : 0));
        return TRUE;
    };
    help.Pause = [](DWORD) {};
    SetHelpSystem(&help);

    TFreeing<TServerBox> box(TServerBox::Create(nullptr));
    // No map: the general popup with context 1.
    box->Go->Perform(CM_CHILDKEY, VK_F1, reinterpret_cast<LPARAM>(box->Go));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "kyrmaster.hlp " + std::to_string(HELP_SETPOPUP_POS) + " 0");
    EXPECT_EQ(calls[1], "kyrmaster.hlp " + std::to_string(HELP_CONTEXTPOPUP) + " 1");
    EXPECT_TRUE(box->HelpKeyPressed());
    // The help message Windows sends after F1 shows nothing and ends the F1.
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.hItemHandle = box->Go->Handle();
    SendMessageA(box->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(box->HelpKeyPressed());
    // A help message on its own: the control popup of the control help file, found by the
    // dialog's name and the control's.
    calls.clear();
    SendMessageA(box->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[1].find("wth.hlp " + std::to_string(HELP_CONTEXTPOPUP) + " 0"), std::string::npos) << calls[1];

    // F1 with Shift held goes to the host's shortcuts and shows no help.
    calls.clear();
    HostJournal().Clear();
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE saved[256];
    memcpy(saved, keys, sizeof saved);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    box->Go->Perform(CM_CHILDKEY, VK_F1, reinterpret_cast<LPARAM>(box->Go));
    SetKeyboardState(saved);
    EXPECT_TRUE(calls.empty());
    EXPECT_GE(FindPrefix(HostJournal().Lines(), "IHostUserInterface.ProcessShortcut(112, 0, -1, 0)"), 0)
        << ShowLines(HostJournal().Lines());
}

// F1 struck on a control of the dialog: without modifiers the help shows (here the general popup,
// as no map exists); with Shift, Ctrl or Alt held it goes to the host's shortcut processing with
// the three states (Alt, Shift, Ctrl as 0 or -1) and no help shows.
TEST_F(Dialogs, F1WithAModifierIsTheHostsShortcut)
{
    static int popups = 0;
    THelpSystem help;
    help.WinHelp = [](HWND, const char*, UINT Command, ULONG_PTR) -> BOOL {
        popups += Command == HELP_CONTEXTPOPUP;
        return TRUE;
    };
    help.Pause = [](DWORD) {};
    SetHelpSystem(&help);
    TFreeing<TServerBox> box(TServerBox::Create(nullptr));
    box->Show();
    struct Case {
        int Held; // 0 for none
        const char* Shortcut; // the journal's call, nullptr for none
        int Popups;
    } cases[] = {
        {0, nullptr, 1},
        {VK_SHIFT, "IHostUserInterface.ProcessShortcut(112, 0, -1, 0)", 0},
        {VK_CONTROL, "IHostUserInterface.ProcessShortcut(112, 0, 0, -1)", 0},
        {VK_MENU, "IHostUserInterface.ProcessShortcut(112, -1, 0, 0)", 0},
    };
    for (const Case& c : cases) {
        box->Go->SetFocus();
        popups = 0;
        HostJournal().Clear();
        if (c.Held)
            ASSERT_TRUE(dlg::PressKey(VK_F1, {c.Held})) << c.Held;
        else
            ASSERT_TRUE(dlg::PressKey(VK_F1)) << c.Held;
        EXPECT_EQ(popups, c.Popups) << c.Held;
        const long shortcut = FindPrefix(HostJournal().Lines(), "IHostUserInterface.ProcessShortcut(");
        if (c.Shortcut) {
            EXPECT_GE(FindPrefix(HostJournal().Lines(), c.Shortcut), 0) << ShowLines(HostJournal().Lines());
        } else {
            EXPECT_LT(shortcut, 0) << ShowLines(HostJournal().Lines());
        }
    }
    box->Hide();
}

TEST_F(Dialogs, F1ShowsTheFormTopicOfTheLibrarysHelpFile)
{
    WriteFile("Help\\dialog_tests.chm", "");
    WriteFile("Help\\dialog_tests.id", "Dlg_ServerBox=12\r\n");
    TFreeing<TServerBox> box(TServerBox::Create(nullptr));
    box->Go->Perform(CM_CHILDKEY, VK_F1, reinterpret_cast<LPARAM>(box->Go));
    DeleteFileA((Folder + "Help\\dialog_tests.chm").c_str());
    DeleteFileA((Folder + "Help\\dialog_tests.id").c_str());
    // The folder's letter case is the file system's: compare without it.
    std::vector<std::string> lines = HostJournal().Lines();
    for (std::string& line : lines)
        line = AnsiUpperCase(line);
    const std::string address = AnsiUpperCase(Folder + "Help\\dialog_tests.chm::/Dlg_ServerBox.htm");
    EXPECT_GE(FindPrefix(lines, "IPROCESSLAUNCHER.RUNPROCESS(\"CLIENT:CUSTOMIZERESOURCES\""), 0) << ShowLines(lines);
    EXPECT_GE(FindPrefix(lines, "IPROCESSLAUNCHER.RUNPROCESS(\"TIPWARDEN:SHOWDYNAMICHELP\", \"FORCEUPDATE=TRUE|ADDRESS=" +
                                    Escaped(address) + "\""),
              0)
        << ShowLines(lines);
}

// The help message for a control (the "?" button, then a click on the control): the popup's context
// comes from the control help file's map under the dialog's name and the control's, else under
// the name of the control's parent unless that parent is the dialog itself; a dialog renamed at
// run time is also looked up under its class name without the "T".
TEST_F(Dialogs, PopupHelpFallsBackToTheParentsNameButNotToTheDialogs)
{
    static std::vector<std::string> calls;
    THelpSystem help;
    help.WinHelp = [](HWND, const char* File, UINT Command, ULONG_PTR Data) -> BOOL {
        if (Command == HELP_CONTEXTPOPUP)
            calls.push_back(ExtractFileName(File) + " " + std::to_string(Data));
        return TRUE;
    };
    help.Pause = [](DWORD) {};
    SetHelpSystem(&help);
    WriteFile("Help\\dialog_tests.chm", "");

    struct Case {
        const char* Map;
        const char* DialogName; // nullptr: as the form names it
        const char* Clicked;    // "Go" (on the panel) or "Panel" (on the dialog)
        int Context;
    } cases[] = {
        {"Dlg_ServerBox_Go=32\r\nDlg_ServerBox_Panel=31\r\n", nullptr, "Go", 32},
        {"Dlg_ServerBox_Panel=31\r\n", nullptr, "Go", 31},
        {"Dlg_ServerBox_Panel=31\r\n", nullptr, "Panel", 31},
        {"Dlg_ServerBox_Go=32\r\nDlg_ServerBox_ServerBox=40\r\n", nullptr, "Panel", 0},
        {"Dlg_ServerBox_Go=32\r\n", "Renamed", "Go", 32},
        {"Dlg_ServerBox_Panel=31\r\n", "Renamed", "Go", 31},
        {"Dlg_Renamed_Go=33\r\nDlg_ServerBox_Go=32\r\n", "Renamed", "Go", 33},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.Clicked) + " with " + c.Map;
        WriteFile("Help\\dialog_testswth.id", c.Map);
        calls.clear();
        // A fresh dialog: each keeps the map it read first.
        TFreeing<TServerBox> box(TServerBox::Create(nullptr));
        if (c.DialogName)
            box->SetName(c.DialogName);
        HELPINFO info{};
        info.cbSize = sizeof info;
        info.iContextType = HELPINFO_WINDOW;
        info.hItemHandle = std::string(c.Clicked) == "Go" ? box->Go->Handle() : box->Panel->Handle();
        SendMessageA(box->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_EQ(calls.size(), 1u) << row;
        EXPECT_EQ(calls[0], "dialog_testswth.hlp " + std::to_string(c.Context)) << row;
    }
}

// Tab and Shift+Tab struck on the dialog: the next (previous) tab stop in the order of the whole
// dialog, into and out of the panel, past the control without a tab stop and the disabled one,
// round from the last to the first; from a window of no control of ours the walk starts at the
// control that holds it.
TEST_F(Dialogs, TabAndShiftTabWalkTheTabStopsOfEveryLevelBothWays)
{
    TFreeing<TTabBox> box(TTabBox::Create(nullptr));
    box->Show();
    auto focused = [] {
        TWinControl* c = ::FindControl(GetFocus());
        return c ? c->Name() : std::string("(none)");
    };
    box->Lead->SetFocus();
    ASSERT_EQ(focused(), "Lead");
    // Lead (tab order 0), the panel (1: First 0, Second 1), NoStop (2), Off (3), Tail (4).
    for (const char* next : {"First", "Second", "Tail", "Lead", "First"}) {
        ASSERT_TRUE(dlg::PressKey(VK_TAB));
        EXPECT_EQ(focused(), next) << "Tab";
    }
    for (const char* previous : {"Lead", "Tail", "Second", "First", "Lead"}) {
        ASSERT_TRUE(dlg::PressKey(VK_TAB, {VK_SHIFT}));
        EXPECT_EQ(focused(), previous) << "Shift+Tab";
    }

    // An edit window of no control of ours on the panel, focused after Tail.
    HWND foreign = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 200, 30, 60, 20,
                                   box->Group->Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    box->Tail->SetFocus();
    SetFocus(foreign);
    ASSERT_EQ(GetFocus(), foreign);
    ASSERT_TRUE(dlg::PressKey(VK_TAB));
    EXPECT_EQ(focused(), "First") << "Tab from inside the panel";
    box->Tail->SetFocus();
    SetFocus(foreign);
    ASSERT_TRUE(dlg::PressKey(VK_TAB, {VK_SHIFT}));
    EXPECT_EQ(focused(), "Lead") << "Shift+Tab from inside the panel";
    DestroyWindow(foreign);
    box->Hide();
}

// Showing a dialog asks the host to follow with its dynamic help: the form topic when the
// library's map has one (not forced), nothing when it has none.
TEST_F(Dialogs, ShowingADialogShowsItsTopicInTheDynamicHelp)
{
    for (bool mapped : {true, false}) {
        WriteFile("Help\\dialog_tests.chm", "");
        WriteFile("Help\\dialog_tests.id", mapped ? "Dlg_ServerBox=12\r\n" : "Dlg_Other=12\r\n");
        HostJournal().Clear();
        {
            TFreeing<TServerBox> box(TServerBox::Create(nullptr));
            box->Show();
            box->Hide();
        }
        DeleteFileA((Folder + "Help\\dialog_tests.id").c_str());
        std::vector<std::string> lines = HostJournal().Lines();
        for (std::string& line : lines)
            line = AnsiUpperCase(line);
        const std::string address = AnsiUpperCase(Folder + "Help\\dialog_tests.chm::/Dlg_ServerBox.htm");
        const long shown = FindPrefix(lines, "IPROCESSLAUNCHER.RUNPROCESS(\"TIPWARDEN:SHOWDYNAMICHELP\", \"ADDRESS=" +
                                                 Escaped(address) + "\"");
        if (mapped) {
            EXPECT_GE(shown, 0) << ShowLines(lines);
        }
        EXPECT_LT(FindPrefix(lines, mapped ? "IPROCESSLAUNCHER.RUNPROCESS(\"TIPWARDEN:SHOWDYNAMICHELP\", \"FORCEUPDATE"
                                           : "IPROCESSLAUNCHER.RUNPROCESS(\"TIPWARDEN:SHOWDYNAMICHELP\""),
                  0)
            << ShowLines(lines);
    }
}

TEST_F(Dialogs, TheRedirectorCentresTheFirstWindowItOwnsOnce)
{
    TFreeing<TServerBox> box(TServerBox::Create(nullptr));
    TFreeing<TRedirectorWindow> redirector(TRedirectorWindow::Create(nullptr));
    redirector->SetBounds(box->Left(), box->Top(), box->Width(), box->Height());
    redirector->SetOwnerWnd(box->Handle());
    EXPECT_EQ(GetWindowLongA(redirector->Handle(), GWL_STYLE) & ~WS_CLIPSIBLINGS, static_cast<LONG>(WS_POPUP));
    EXPECT_EQ(GetWindow(redirector->Handle(), GW_OWNER), box->Handle());
    HWND dialog = CreateWindowExA(0, "STATIC", "common dialog", WS_POPUP, 3, 4, 200, 100, redirector->Handle(),
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageA(redirector->Handle(), WM_NULL, 0, 0);
    EXPECT_TRUE(redirector->Centred());
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(redirector->Handle(), MONITOR_DEFAULTTONEAREST), &info);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, (info.rcMonitor.left + info.rcMonitor.right - 200) / 2);
    EXPECT_EQ(r.top, (info.rcMonitor.top + info.rcMonitor.bottom - 100) / 2);
    EXPECT_EQ(r.right - r.left, 200);
    // Once only: a moved dialog stays where it was put.
    SetWindowPos(dialog, nullptr, 7, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(redirector->Handle(), WM_NULL, 0, 0);
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, 7);
    DestroyWindow(dialog);
}

// Test mode: the child program shows a dialog modally under the private root with the test-mode
// key; it prints the line and ends with exit code 1.
TEST_F(Dialogs, TestModeEndsTheProcessWithTheDialogLine)
{
    ASSERT_EQ(CreateTestModeKey(Subkey), ERROR_SUCCESS);
    const ChildOutcome child = RunChild("\"" + ExeFolder() + "dialog_child.exe\" \"" + Subkey + "\"");
    EXPECT_EQ(child.ExitCode, 1u);
    EXPECT_EQ(child.Output, "Running modal dialog TWizardDialog Child caption\r\n");
}

} // namespace
