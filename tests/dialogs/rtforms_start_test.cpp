// The dialog module's start in a host that fails or asks for more: a translation context the host
// refuses at either end of a form read, message dialogs centred on the active monitor (and, in a
// child program, reported in test mode), controls parented later into a dialog, the Shift-JIS
// step on Windows 2000, the host's error record after an exception the library ends silently,
// colour names of system colours in the older encoding, and the PDF reader's warning read from
// its form resource through the host's translations.
#include <gtest/gtest.h>

#include "Form_AcrobatReaderWarning.h"
#include "HostClient.h"
#include "HostJournal.h"
#include "RT_ClientServerInterface.h"
#include "RT_HostCall.h"
#include "RT_ServerImplementation.h"
#include "Rt_formsStart.h"
#include "Rt_forms.h"
#include "Rt_Util.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"
#include "Graphics.h"
#include "StdCtrls.h"
#include "TestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TStartBox : public TForm {
    PW_DECLARE_CLASS(TStartBox, TForm)
    TButton* Go = nullptr;
};
PW_BEGIN_CLASS(TStartBox, TForm)
    PW_FIELD(Go)
PW_END_CLASS()

namespace {

const char* const StartBoxText = "object StartBox: TStartBox\n"
                                 "  Caption = 'Box'\n"
                                 "  object Go: TButton\n"
                                 "    Caption = 'Cancel'\n"
                                 "  end\n"
                                 "end\n";

std::vector<std::string> JournalOf(const std::string& Call)
{
    std::vector<std::string> lines;
    for (const std::string& line : HostJournal().Lines())
        if (line.find(Call) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// The thread's COM error information's description, or "none".
std::string ErrorInfoText()
{
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return "none";
    BSTR description = nullptr;
    info->GetDescription(&description);
    std::string text = BstrToAnsi(description);
    SysFreeString(description);
    // Reading takes the information; it is put back for whoever reads next.
    SetErrorInfo(0, info);
    info->Release();
    return text;
}

class DialogStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClientInterface(HostClientInterface());
        HostSettings() = THostSettings();
        RegisterPersistentClasses({&TButton::StaticClass(), &TLabel::StaticClass()});
        RtFormsUnitInit();
        HostJournal().Clear();
    }
    void TearDown() override
    {
        RtFormsUnitFinal();
        HostSettings() = THostSettings();
    }
    // The module started anew, so that its start reads the host's settings as they are now.
    static void Restart()
    {
        RtFormsUnitFinal();
        RtFormsUnitInit();
    }
};

// The start binds the form-showing, control-insertion and silent-exception hooks (each keeps the
// one it found and calls it); the end gives back what it found.
TEST_F(DialogStart, TheStartBindsItsHooksAndTheEndTakesThemOut)
{
    auto bound = [] {
        TFormShowingHook showing = SetFormShowingHook(nullptr);
        TControlInsertHook insert = SetControlInsertHook(nullptr);
        TSilentExceptionHook silent = SetSilentExceptionHook(nullptr);
        const bool all = showing && insert && silent;
        const bool none = !showing && !insert && !silent;
        SetFormShowingHook(showing);
        SetControlInsertHook(insert);
        SetSilentExceptionHook(silent);
        return all ? 1 : none ? 0 : -1;
    };
    EXPECT_EQ(bound(), 1);
    RtFormsUnitFinal();
    EXPECT_EQ(bound(), 0);
    // A hook found at the start is still called for what the module leaves alone.
    int seen = 0;
    SetFormShowingHook([&](TCustomForm*, TMessage&) {
        ++seen;
        return false;
    });
    RtFormsUnitInit();
    TForm* form = TForm::CreateNew(nullptr);
    form->SetBounds(10, 20, 100, 80);
    form->Show();
    form->Hide();
    form->Free();
    RtFormsUnitFinal();
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(static_cast<bool>(SetFormShowingHook(nullptr)));
    EXPECT_EQ(bound(), 0);
    RtFormsUnitInit(); // for TearDown
}

// ---- A translation context the host refuses --------------------------------------------------

// The host refuses the form's context when the read begins, or the empty one when it ends. Either
// way the failure reaches the reader's caller as the host's error (nothing ends the process), the
// module's reading state is back at rest, and the next read runs normally, with the locale font
// correction that runs only at reading depth 0.
TEST_F(DialogStart, ARefusedContextFailsTheReadAndLeavesNothingBehind)
{
    struct Case {
        const char* What;
        const char* Failing;
        size_t Contexts; // SetContext calls of the failed read
    } cases[] = {
        {"refused at the start", "ITranslationManager.SetContext(\"StartBox\")", 2},
        {"refused at the end", "ITranslationManager.SetContext(\"\")", 2},
        {"refused throughout", "ITranslationManager.SetContext", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        HostSettings() = THostSettings();
        HostSettings().Preferences["GetUseLocalizedDialogs"] = true;
        HostSettings().Preferences["GetUseSystemLocaleLanguage"] = true;
        HostSettings().TranslationState = 1;
        Restart();
        HostSettings().FailingCalls[c.Failing] = E_FAIL;
        HostJournal().Clear();

        TStartBox* box = TCustomForm::CreateNewAs<TStartBox>(nullptr);
        EXPECT_THROW(ReadComponentText(StartBoxText, box), EHostError);
        box->Free();
        EXPECT_EQ(ReadingDepth(), 0);
        EXPECT_EQ(TranslationContext(), L"");
        // The form's context and the empty one after it (after a refused start the outer, empty,
        // context is given back).
        EXPECT_EQ(JournalOf("ITranslationManager.SetContext").size(), c.Contexts) << ShowLines(HostJournal().Lines());
        EXPECT_TRUE(JournalOf("ClientAPI_UpdateFont").empty()) << ShowLines(HostJournal().Lines());

        HostSettings().FailingCalls.clear();
        HostJournal().Clear();
        box = TCustomForm::CreateNewAs<TStartBox>(nullptr);
        ReadComponentText(StartBoxText, box);
        box->Free();
        std::vector<std::string> contexts = JournalOf("ITranslationManager.SetContext");
        ASSERT_EQ(contexts.size(), 2u) << ShowLines(HostJournal().Lines());
        EXPECT_NE(contexts[0].find("(\"StartBox\") -> 0x00000000"), std::string::npos) << contexts[0];
        EXPECT_NE(contexts[1].find("(\"\") -> 0x00000000"), std::string::npos) << contexts[1];
        // Translation fonts on, the system locale preferred, no host font: the whole form's fonts
        // (the form's and the button's) go through the host's correction once the read is done.
        EXPECT_EQ(JournalOf("ClientAPI_UpdateFont").size(), 2u) << ShowLines(HostJournal().Lines());
    }
}

// ---- Message dialogs -------------------------------------------------------------------------

struct TShownDialog {
    int Count = 0;
    std::string Class;
    std::string Caption;
    RECT Window{};
    bool Visible = false;
};

// Runs Show (which shows a message dialog modally) and notes the first modal form the application
// has while its loop idles, then closes it with OK.
TShownDialog ShowAndNote(const std::function<void()>& Show)
{
    TShownDialog shown;
    Application()->OnIdle = [&](TObject*, bool& done) {
        done = true;
        for (int i = 0; i < Application()->ComponentCount(); ++i) {
            auto* form = dynamic_cast<TForm*>(Application()->Components(i));
            if (!form || !form->FormState().Contains(fsModal) || !form->HandleAllocated())
                continue;
            if (++shown.Count == 1) {
                shown.Class = form->ClassName();
                shown.Caption = form->Caption();
                GetWindowRect(form->Handle(), &shown.Window);
                shown.Visible = IsWindowVisible(form->Handle()) != FALSE;
            }
            form->SetModalResult(mrOk);
            return;
        }
    };
    // A thread timer keeps messages arriving, so the idle handler runs again should the dialog
    // not be up yet the first time the loop goes idle.
    UINT_PTR tick = SetTimer(nullptr, 0, 50, nullptr);
    Show();
    KillTimer(nullptr, tick);
    Application()->OnIdle = nullptr;
    return shown;
}

// Every message dialog is centred on the monitor of the active window (its full rectangle, halves
// truncated), also one asked for at a place of its own; with the module ended the class library
// places them again.
TEST_F(DialogStart, MessageDialogsAreCentredOnTheActiveMonitor)
{
    ASSERT_FALSE(IsTestMode());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(GetActiveWindow(), MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT m = monitor.rcMonitor;
    struct Case {
        const char* What;
        bool Started;
        std::function<void()> Show;
        const char* Caption;
        bool Centred; // else at (10, 20)
    } cases[] = {
        {"warning", true, [] { MessageDlg("Nothing found", mtWarning, TMsgDlgButtons{mbOK}); }, "Warning", true},
        {"plain message", true, [] { ShowMessage("Could not load"); }, nullptr, true},
        {"at a place of its own", true,
         [] { MessageDlgPos("Placed", mtInformation, TMsgDlgButtons{mbOK}, 0, 10, 20); }, "Information", true},
        {"module ended, at a place of its own", false,
         [] { MessageDlgPos("Placed", mtInformation, TMsgDlgButtons{mbOK}, 0, 10, 20); }, "Information", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (!c.Started)
            RtFormsUnitFinal();
        TShownDialog shown = ShowAndNote(c.Show);
        if (!c.Started)
            RtFormsUnitInit();
        ASSERT_EQ(shown.Count, 1);
        EXPECT_EQ(shown.Class, "TMessageForm");
        EXPECT_EQ(shown.Caption, c.Caption ? c.Caption : Application()->Title());
        EXPECT_TRUE(shown.Visible);
        const int width = shown.Window.right - shown.Window.left;
        const int height = shown.Window.bottom - shown.Window.top;
        if (c.Centred) {
            EXPECT_EQ(shown.Window.left, (m.left + m.right - width) / 2);
            EXPECT_EQ(shown.Window.top, (m.top + m.bottom - height) / 2);
        } else {
            EXPECT_EQ(shown.Window.left, 10);
            EXPECT_EQ(shown.Window.top, 20);
        }
    }
}

// In test mode a message dialog prints its class and caption and ends the process with exit code
// 1, in a child program: the first dialog's warning (its own caption) and its load message (the
// application's title as caption).
TEST(MessageDialogsInTestMode, PrintTheirLineAndEndTheProcess)
{
    const std::string subkey = FreshRegistryRoot("message-child");
    ASSERT_EQ(CreateTestModeKey(subkey), ERROR_SUCCESS);
    struct Case {
        const char* Kind;
        const char* Line;
    } cases[] = {
        {"warning", "Running modal dialog TMessageForm Warning\r\n"},
        {"message", "Running modal dialog TMessageForm message_child\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const ChildOutcome child =
            RunChild("\"" + ExeFolder() + "message_child.exe\" \"" + subkey + "\" " + c.Kind);
        EXPECT_EQ(child.ExitCode, 1u);
        EXPECT_EQ(child.Output, c.Line);
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, subkey.c_str());
}

// ---- Controls parented later -----------------------------------------------------------------

// A control with a font of its own, parented after the dialog was made, takes the host's font from
// the nearest dialog base among its parents, with its children; outside a dialog base it keeps its
// own.
TEST_F(DialogStart, AControlParentedLaterTakesTheNearestDialogsFont)
{
    HostSettings().FontName = "Courier New";
    HostSettings().FontSize = 11;
    HostSettings().FontStyle = 1; // bold
    TWizardDialog* dialog = TCustomForm::CreateNewAs<TWizardDialog>(nullptr);
    TForm* plain = TForm::CreateNew(nullptr);
    ASSERT_TRUE(dialog->UsesClientFont());
    auto panelIn = [](TWinControl* Parent) {
        TPanel* panel = TPanel::Create(nullptr);
        panel->SetParent(Parent);
        return panel;
    };
    TPanel* inDialog = panelIn(dialog);
    TPanel* deeper = panelIn(inDialog);
    TPanel* inPlain = panelIn(plain);
    TPanel* alone = TPanel::Create(nullptr);
    struct Case {
        const char* What;
        TWinControl* Parent;
        bool HostFont;
    } cases[] = {
        {"into a panel of the dialog", inDialog, true},
        {"two panels down", deeper, true},
        {"into a panel of a plain form", inPlain, false},
        {"into a panel of no form", alone, false},
    };
    std::vector<TControl*> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A group (a panel with a label) with fonts of their own, not owned by the dialog.
        TPanel* group = TPanel::Create(nullptr);
        group->SetParentFont(false);
        group->Font()->SetName("Arial");
        group->Font()->SetSize(20);
        TLabel* label = TLabel::Create(nullptr);
        label->SetParentFont(false);
        label->Font()->SetName("Arial");
        label->Font()->SetSize(20);
        label->SetParent(group);
        group->SetParent(c.Parent);
        made.push_back(label);
        made.push_back(group);
        for (TFont* font : {group->Font(), label->Font()}) {
            EXPECT_EQ(font->Name(), c.HostFont ? "Courier New" : "Arial");
            EXPECT_EQ(font->Size(), c.HostFont ? 11 : 20);
            EXPECT_EQ(font->Style().Contains(fsBold), c.HostFont);
        }
    }
    for (TControl* control : made)
        control->Free();
    alone->Free();
    plain->Free();
    dialog->Free();
}

// ---- Windows 2000 with a Shift-JIS default font --------------------------------------------

BYTE g_defaultCharset = DEFAULT_CHARSET;
BYTE TestDefaultCharset()
{
    return g_defaultCharset;
}

// Only Windows 2000 (5.0) with the Shift-JIS default character set (128) gives the class library's
// default font data, and so every font made afterwards, character set 128; the end gives the old
// one back.
TEST_F(DialogStart, ShiftJisDefaultFontOnWindows2000)
{
    const TRtUtilRoots saved = GetRtUtilRoots();
    const TFontCharset before = DefFontData().Charset;
    TDefaultFontCharsetProc savedProc = SetDefaultFontCharsetProc(TestDefaultCharset);
    struct Case {
        DWORD Major, Minor;
        BYTE Charset;
        bool Japanese;
    } cases[] = {
        {5, 0, SHIFTJIS_CHARSET, true}, {5, 1, SHIFTJIS_CHARSET, false}, {6, 0, SHIFTJIS_CHARSET, false},
        {5, 0, ANSI_CHARSET, false},    {5, 0, HANGUL_CHARSET, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Major) + "." + std::to_string(c.Minor) + " charset " +
                     std::to_string(c.Charset));
        TRtUtilRoots roots = saved;
        roots.PlatformMajor = c.Major;
        roots.PlatformMinor = c.Minor;
        SetRtUtilRoots(roots);
        g_defaultCharset = c.Charset;
        Restart();
        const TFontCharset expected = c.Japanese ? static_cast<TFontCharset>(SHIFTJIS_CHARSET) : before;
        EXPECT_EQ(DefFontData().Charset, expected);
        TFont* font = TFont::Create();
        EXPECT_EQ(font->Charset(), expected);
        font->Free();
        RtFormsUnitFinal();
        EXPECT_EQ(DefFontData().Charset, before);
        RtFormsUnitInit();
    }
    SetRtUtilRoots(saved);
    SetDefaultFontCharsetProc(savedProc);
}

// ---- The host's error record after a silent end ----------------------------------------------

// An operation ended silently (EAbort) is handled by the library: the record its raise gave the
// host (the thread's error information) is cleared, and so is the client's error record.
TEST_F(DialogStart, ASilentlyEndedOperationLeavesTheHostNoRecord)
{
    InstallErrorInfoRaiseHook();
    SetErrorInfo(0, nullptr);
    try {
        Abort();
    } catch (...) {
        EXPECT_EQ(ErrorInfoText(), "Operation aborted");
        Application()->HandleException(nullptr);
    }
    RestoreRaiseExceptionProc();
    EXPECT_EQ(ErrorInfoText(), "none");
    EXPECT_EQ(JournalOf("ClientAPI_ClearErrorInfo").size(), 1u) << ShowLines(HostJournal().Lines());
    EXPECT_TRUE(JournalOf("ClientAPI_SetErrorInfo").empty());
}

// ---- Colour names ----------------------------------------------------------------------------

// While the module runs, a system colour of the older encoding (0x80000000 or'ed with the index)
// is named as the same system colour of the class library (0xFF000000 or'ed with it); any other
// colour is named as it comes, as it is once the module has ended.
TEST_F(DialogStart, ColourNamesPassTheOlderSystemColourEncodingOn)
{
    struct Case {
        uint32_t Color;
        const char* Running;
        const char* Ended;
    } cases[] = {
        {0x8000000F, "clBtnFace", "$8000000F"},
        {0x80000000, "clScrollBar", "$80000000"},
        {0x80000018, "clInfoBk", "$80000018"},
        {0x8000001E, "clMenuBar", "$8000001E"},
        {0x80FFFFFF, "$FFFFFFFF", "$80FFFFFF"}, // the range's last value: no name in either encoding
        {0x81000005, "$81000005", "$81000005"}, // beyond the range
        {0x7FFFFFFF, "$7FFFFFFF", "$7FFFFFFF"},
        {0xFF00000F, "clBtnFace", "clBtnFace"},
        {0x000000FF, "clRed", "clRed"},
        {0x00123456, "$00123456", "$00123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToString(static_cast<TColor>(c.Color)), c.Running) << std::hex << c.Color;
    RtFormsUnitFinal();
    for (const Case& c : cases)
        EXPECT_EQ(ColorToString(static_cast<TColor>(c.Color)), c.Ended) << std::hex << c.Color;
    RtFormsUnitInit(); // for TearDown
}

// ---- The PDF reader's warning ----------------------------------------------------------------

// Read from its form resource as the form gives it, and so through the host's translations, in the
// context of its class name without the first letter.
TEST_F(DialogStart, ThePdfReaderWarningIsReadFromItsFormResource)
{
    HostSettings().Preferences["GetUseLocalizedDialogs"] = true;
    HostSettings().Translations = {
        {L"AcrobatReaderWarning|Caption.'Warning'", L"Warnung"},
        {L"CheckBox1|Caption.'&Don''t show this again'", L"&Nicht mehr zeigen"},
    };
    TAcrobatReaderWarning* f = TAcrobatReaderWarning::CreateWarning(nullptr);
    EXPECT_EQ(f->Caption(), "Warnung");
    EXPECT_EQ(f->CheckBox1->Caption(), "&Nicht mehr zeigen");
    EXPECT_EQ(f->ButtonOK->Caption(), "OK");
    EXPECT_EQ(f->Name(), "AcrobatReaderWarning");
    EXPECT_EQ(f->BorderStyle(), bsDialog);
    EXPECT_EQ(f->ClientWidth(), 402);
    EXPECT_EQ(f->ClientHeight(), 126);
    EXPECT_EQ(f->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(f->Font()->Height(), -11);
    // The labels size themselves to their wrapped text (no wider than designed); the rest keep
    // the designed size.
    struct Place {
        TControl* Control;
        int Left, Top, Width, Height;
        TAnchors Anchors;
        bool AutoSized;
    } places[] = {
        {f->Label1, 52, 8, 344, 45, TAnchors{akLeft, akTop, akRight}, true},
        {f->Image1, 4, 8, 40, 40, TAnchors{akLeft, akTop}, false},
        {f->Label2, 52, 60, 344, 17, TAnchors{akLeft, akTop, akRight}, true},
        {f->ButtonOK, 323, 92, 75, 25, TAnchors{akRight, akBottom}, false},
        {f->CheckBox1, 16, 96, 215, 17, TAnchors{akLeft, akRight, akBottom}, false},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.Control->Name());
        EXPECT_EQ(p.Control->Left(), p.Left);
        EXPECT_EQ(p.Control->Top(), p.Top);
        if (p.AutoSized) {
            EXPECT_LE(p.Control->Width(), p.Width);
            EXPECT_GT(p.Control->Height(), 0);
        } else {
            EXPECT_EQ(p.Control->Width(), p.Width);
            EXPECT_EQ(p.Control->Height(), p.Height);
        }
        EXPECT_EQ(p.Control->Anchors(), p.Anchors);
    }
    EXPECT_TRUE(f->Label1->WordWrap());
    EXPECT_TRUE(f->Label2->WordWrap());
    EXPECT_NE(f->Label1->Caption().find("We recommend version 6.0 or higher."), std::string::npos);
    EXPECT_EQ(f->Label2->Caption().rfind("For the latest version check Adobe's website at ", 0), 0u);
    EXPECT_TRUE(f->ButtonOK->Default());
    EXPECT_EQ(f->ButtonOK->ModalResult(), 1);
    EXPECT_FALSE(f->CheckBox1->Checked());
    EXPECT_TRUE(f->Image1->Transparent());
    EXPECT_EQ(f->Image1->Picture()->Width(), 40);
    EXPECT_EQ(f->Image1->Picture()->Height(), 40);
    f->Free();
    std::vector<std::string> contexts = JournalOf("ITranslationManager.SetContext");
    ASSERT_EQ(contexts.size(), 2u) << ShowLines(HostJournal().Lines());
    EXPECT_NE(contexts[0].find("(\"AcrobatReaderWarning\")"), std::string::npos) << contexts[0];
}

} // namespace
