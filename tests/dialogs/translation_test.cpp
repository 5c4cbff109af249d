// The dialog module's start inside the host: form texts through the stand-in host's translation
// manager (its journal records every call), hints from translated captions, the contexts of
// nested reads, the host's error record at the boundary and for uncaught exceptions by class,
// and the names of system exception codes.
#include <gtest/gtest.h>

#include "HostClient.h"
#include "HostJournal.h"
#include "RT_HostCall.h"
#include "Rt_formsStart.h"
#include "Rt_forms.h"
#include "Rt_Util.h"

#include "CrashReport.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestSupport.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Exception classes of other libraries, known to the handler only by name.
class EOleError : public Exception {
public:
    using Exception::Exception;
};
class EOleSysError : public EOleError {
public:
    using EOleError::EOleError;
};
class EQxStgException : public Exception {
public:
    using Exception::Exception;
};
class ENotOleError : public Exception {
public:
    using Exception::Exception;
};
// The host knows a class by its own name, whatever namespace holds it.
namespace ComObj {
class EOleError : public Exception {
public:
    using Exception::Exception;
};
} // namespace ComObj

class TTransBox : public TForm {
    PW_DECLARE_CLASS(TTransBox, TForm)
    TButton* Go = nullptr;
    TLabel* Note = nullptr;
};
PW_BEGIN_CLASS(TTransBox, TForm)
    PW_FIELD(Go)
    PW_FIELD(Note)
PW_END_CLASS()

class TInnerBox : public TForm {
    PW_DECLARE_CLASS(TInnerBox, TForm)
    TLabel* Title = nullptr;
};
PW_BEGIN_CLASS(TInnerBox, TForm)
    PW_FIELD(Title)
PW_END_CLASS()

// A panel whose "Inner" property reads a whole other form while the outer form is being read.
class TInnerHost : public TPanel {
    PW_DECLARE_CLASS(TInnerHost, TPanel)
    static TInnerHost* Create(TComponent* AOwner) { return Construct<TInnerHost>(AOwner); }
    std::string Inner() const { return FInner; }
    void SetInner(const std::string& Value)
    {
        FInner = Value;
        InnerForm = TCustomForm::CreateNewAs<TInnerBox>(nullptr);
        ReadComponentText("object InnerBox: TInnerBox\n"
                          "  object Title: TLabel\n"
                          "    Caption = 'Inside'\n"
                          "  end\n"
                          "end\n",
                          InnerForm);
    }
    TInnerBox* InnerForm = nullptr;

private:
    std::string FInner;
};
PW_BEGIN_CLASS(TInnerHost, TPanel)
    PW_PROPERTY(Inner, Inner, SetInner)
PW_END_CLASS()

class TOuterBox : public TForm {
    PW_DECLARE_CLASS(TOuterBox, TForm)
    TInnerHost* Host = nullptr;
};
PW_BEGIN_CLASS(TOuterBox, TForm)
    PW_FIELD(Host)
PW_END_CLASS()

namespace {

const char* const TransBoxText = "object TransBox: TTransBox\n"
                                 "  Caption = 'Box'\n"
                                 "  object Go: TButton\n"
                                 "    ParentShowHint = False\n"
                                 "    Caption = 'Cancel'\n"
                                 "  end\n"
                                 "  object Note: TLabel\n"
                                 "    ParentShowHint = False\n"
                                 "    Hint = 'Press'\n"
                                 "    Caption = 'Plain'\n"
                                 "  end\n"
                                 "end\n";

// The host's table: context|key.
const std::map<std::wstring, std::wstring> Table = {
    {L"TransBox|Caption.'Box'", L"Kiste"},
    {L"Go|Caption.'Cancel'", L"Abbrechen"},
    {L"Note|Hint.'Press'", L"Dr\u00fccken"},
    {L"TransBox|Hint.''", L"Eine Kiste"},
    {L"Host|Caption.'After'", L"Danach"},
    {L"Title|Caption.'Inside'", L"Drinnen"},
};

std::vector<std::string> JournalOf(const std::string& Call)
{
    std::vector<std::string> lines;
    for (const std::string& line : HostJournal().Lines())
        if (line.find(Call) != std::string::npos)
            lines.push_back(line);
    return lines;
}

bool JournalHas(const std::string& Text)
{
    for (const std::string& line : HostJournal().Lines())
        if (line.find(Text) != std::string::npos)
            return true;
    return false;
}

class Translation : public ::testing::Test {
protected:
    void SetUp() override
    {
        THostSettings& s = HostSettings();
        SavedPreferences = s.Preferences;
        s.Translations = Table;
        s.TranslationManager = true;
        RegisterPersistentClasses({&TButton::StaticClass(), &TLabel::StaticClass(), &TInnerHost::StaticClass()});
        RtFormsUnitInit();
        HostJournal().Clear();
    }
    void TearDown() override
    {
        RtFormsUnitFinal();
        THostSettings& s = HostSettings();
        s.Preferences = SavedPreferences;
        s.Translations.clear();
        s.TranslationManager = true;
        s.FailingCalls.erase("ITranslationManager.Translate");
    }
    static void Configure(bool Localized, bool Manager)
    {
        HostSettings().Preferences["GetUseLocalizedDialogs"] = Localized;
        HostSettings().TranslationManager = Manager;
    }
    std::map<std::string, bool> SavedPreferences;
};

TEST_F(Translation, KeysQuoteTheTextAndDoubleItsQuotes)
{
    struct Case {
        const char* Property;
        std::wstring Text;
        std::wstring Key;
    } cases[] = {
        {"Caption", L"Cancel", L"Caption.'Cancel'"},
        {"Hint", L"", L"Hint.''"},
        {"Caption", L"it's", L"Caption.'it''s'"},
        {"Items.Strings", L"''", L"Items.Strings.''''''"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationKey(c.Property, c.Text), c.Key) << c.Property;
}

// Localized on/off x manager or none x a caption or another property, on one small form.
TEST_F(Translation, FormTextsInEveryMode)
{
    struct Expect {
        bool Localized;
        bool Manager;
        const char* FormCaption;
        const char* GoCaption;
        const char* GoHint;
        bool GoShowHint;
        const wchar_t* NoteHint;
        const char* FormHint;
        size_t Translates;
    } cases[] = {
        // Every string read is looked up in its component's context, the form's and the named
        // components' closing hint look-ups (Hint.'') too: 4 strings + 3 closing look-ups.
        {true, true, "Kiste", "Abbrechen", "", false, L"Dr\u00fccken", "Eine Kiste", 7},
        // The caption translations become hints; other properties are not looked up.
        // The form's closing look-up then replaces the hint its caption gave it.
        {false, true, "Box", "Cancel", "Abbrechen", true, L"Press", "Eine Kiste", 6},
        {true, false, "Box", "Cancel", "", false, L"Press", "", 0},
        {false, false, "Box", "Cancel", "", false, L"Press", "", 0},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(std::string("localized ") + (c.Localized ? "on" : "off") + ", manager " +
                     (c.Manager ? "yes" : "none"));
        Configure(c.Localized, c.Manager);
        HostJournal().Clear();
        TTransBox* box = TCustomForm::CreateNewAs<TTransBox>(nullptr);
        ReadComponentText(TransBoxText, box);
        EXPECT_EQ(box->Caption(), c.FormCaption);
        EXPECT_EQ(box->Go->Caption(), c.GoCaption);
        EXPECT_EQ(box->Go->Hint(), c.GoHint);
        EXPECT_EQ(box->Go->ShowHint(), c.GoShowHint);
        EXPECT_EQ(box->Note->Hint(), WideToAnsi(c.NoteHint));
        EXPECT_EQ(box->Note->ShowHint(), false);
        EXPECT_EQ(box->Hint(), c.FormHint);
        EXPECT_EQ(box->ShowHint(), c.FormHint[0] != 0);
        EXPECT_EQ(JournalOf("ITranslationManager.Translate").size(), c.Translates);
        if (c.Manager) {
            std::vector<std::string> contexts = JournalOf("ITranslationManager.SetContext");
            ASSERT_EQ(contexts.size(), 2u);
            EXPECT_NE(contexts[0].find("(\"TransBox\")"), std::string::npos) << contexts[0];
            EXPECT_NE(contexts[1].find("(\"\")"), std::string::npos) << contexts[1];
        }
        // The closing look-up of the form ran in the form's context, after its last child.
        if (c.Manager) {
            EXPECT_TRUE(JournalHas("ITranslationManager.Translate(\"TransBox\", \"Hint.''\")"));
        }
        EXPECT_EQ(TranslationContext(), L"");
        EXPECT_EQ(ReadingDepth(), 0);
        std::printf("[demo] localized %s, manager %s: form caption \"%s\" hint \"%s\"; Go caption \"%s\" hint "
                    "\"%s\" show %d; Note caption \"%s\" hint \"%s\"\n",
                    c.Localized ? "on" : "off", c.Manager ? "yes" : "none", box->Caption().c_str(),
                    box->Hint().c_str(), box->Go->Caption().c_str(), box->Go->Hint().c_str(),
                    box->Go->ShowHint() ? 1 : 0, box->Note->Caption().c_str(), box->Note->Hint().c_str());
        box->Free();
    }
}

// A form read while another form's component is being read: each level gets its context back.
TEST_F(Translation, NestedFormReadKeepsEachLevelsContext)
{
    Configure(true, true);
    TOuterBox* outer = TCustomForm::CreateNewAs<TOuterBox>(nullptr);
    ReadComponentText("object OuterBox: TOuterBox\n"
                      "  object Host: TInnerHost\n"
                      "    Inner = 'x'\n"
                      "    Caption = 'After'\n"
                      "  end\n"
                      "end\n",
                      outer);
    ASSERT_NE(outer->Host->InnerForm, nullptr);
    EXPECT_EQ(outer->Host->InnerForm->Title->Caption(), "Drinnen");
    EXPECT_EQ(outer->Host->Caption(), "Danach");
    std::vector<std::string> contexts = JournalOf("ITranslationManager.SetContext");
    const char* expected[] = {"(\"OuterBox\")", "(\"InnerBox\")", "(\"OuterBox\")", "(\"\")"};
    ASSERT_EQ(contexts.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(contexts[i].find(expected[i]), std::string::npos) << contexts[i];
    EXPECT_TRUE(JournalHas("ITranslationManager.Translate(\"Host\", \"Caption.'After'\")"));
    EXPECT_TRUE(JournalHas("ITranslationManager.Translate(\"OuterBox\", \"Hint.''\")"));
    EXPECT_EQ(TranslationContext(), L"");
    outer->Host->InnerForm->Free();
    outer->Free();
}

TEST_F(Translation, FailingTranslationAbortsTheReadAndLeavesNoState)
{
    Configure(true, true);
    HostSettings().FailingCalls["ITranslationManager.Translate"] = E_FAIL;
    TTransBox* box = TCustomForm::CreateNewAs<TTransBox>(nullptr);
    EXPECT_THROW(ReadComponentText(TransBoxText, box), EHostError);
    EXPECT_EQ(TranslationContext(), L"");
    EXPECT_EQ(ReadingDepth(), 0);
    box->Free();

    HostSettings().FailingCalls.erase("ITranslationManager.Translate");
    HostJournal().Clear();
    box = TCustomForm::CreateNewAs<TTransBox>(nullptr);
    ReadComponentText(TransBoxText, box);
    EXPECT_EQ(box->Go->Caption(), "Abbrechen");
    std::vector<std::string> contexts = JournalOf("ITranslationManager.SetContext");
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_NE(contexts[0].find("(\"TransBox\")"), std::string::npos);
    box->Free();
}

TEST(ExceptionCodes, NamesOfSystemCodes)
{
    struct Case {
        DWORD Code;
        const char* Name;
    } cases[] = {
        {0xC0000005, "Access Violation"},   {0xC0000017, "No Memory"},
        {0xC000008C, "Array Bounds Exceeded"}, {0xC0000094, "Integer Divide By Zero"},
        {0xC00000FD, "Stack Overflow"},     {0xC0000093, "Float Underflow"},
        {0x0EEDFADE, "Error (0EEDFADE)"},   {0xE06D7363, "Error (E06D7363)"},
        {0x00000000, "Error (00000000)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExceptionCodeName(c.Code), c.Name) << std::hex << c.Code;
}

TEST(ExceptionClasses, HandedToTheHostOrShown)
{
    struct Case {
        const char* What;
        bool ToHost;
        std::function<void()> Raise;
    } cases[] = {
        {"EAccessViolation", true, [] { throw EAccessViolation("av"); }},
        {"EDivByZero", true, [] { throw EDivByZero("div"); }},
        {"EOutOfMemory", true, [] { throw EOutOfMemory("mem"); }},
        {"EOSError", true, [] { throw EOSError("os", 5); }},
        {"EResNotFound", true, [] { throw EResNotFound("res"); }},
        {"EListError", true, [] { throw EListError("list"); }},
        {"EStringListError", true, [] { throw EStringListError("sl"); }},
        {"EInvalidOperation", true, [] { throw EInvalidOperation("op"); }},
        {"EThread", true, [] { throw EThread("th"); }},
        {"EOleError", true, [] { throw EOleError("ole"); }},
        {"EOleSysError", true, [] { throw EOleSysError("olesys"); }},
        {"EOleError", true, [] { throw ComObj::EOleError("comobj"); }},
        {"EQxStgException", true, [] { throw EQxStgException("stg"); }},
        {"EConvertError", false, [] { throw EConvertError("conv"); }},
        {"EReadError", false, [] { throw EReadError("read", 3); }},
        {"ENotOleError", false, [] { throw ENotOleError("not"); }},
        {"Exception", false, [] { throw Exception("plain"); }},
    };
    for (const Case& c : cases) {
        try {
            c.Raise();
        } catch (const Exception& e) {
            EXPECT_EQ(HandedToHost(e), c.ToHost) << c.What;
            EXPECT_EQ(ExceptionClassName(e), c.What);
        }
    }
}

// The exit code of a program beside this one (-1 when it cannot be started).
long ExitCodeOf(const std::string& Program)
{
    std::string command = "\"" + ExeFolder() + Program + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return static_cast<long>(code);
}

// Inside the development environment (its file name in any letter case) the start binds none of
// the reading, insertion, boundary and raise hooks; the exception handler and the hint window are
// set in every program. The end takes everything out again.
TEST(FormDesigner, NoHooksInsideTheDevelopmentEnvironment)
{
    struct Case {
        const char* Program;
        long Bound;
    } cases[] = {
        {"rtforms_probe.exe", 1 | 2 | 4 | 8 | 16 | 32},
        {"FormDesigner.exe", 16 | 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExitCodeOf(c.Program), c.Bound) << c.Program;
}

class ErrorRecord : public Translation {};

// An exception leaving a host-facing method: the host gets the message, a plain report naming
// class, message, address, thread and module, and the raise address (inside this program).
TEST_F(ErrorRecord, BoundaryGivesTheHostItsRecord)
{
    HRESULT hr = HostCall([] { throw EOSError("Disk gone", 21); });
    EXPECT_EQ(hr, HostUnexpected);
    std::vector<std::string> lines = JournalOf("ClientAPI_SetErrorInfo");
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_NE(line.find("(\"Disk gone\""), std::string::npos) << line;
    EXPECT_NE(line.find("exception class: EOSError"), std::string::npos) << line;
    EXPECT_NE(line.find("message: Disk gone"), std::string::npos) << line;
    EXPECT_NE(line.find("thread: " + std::to_string(GetCurrentThreadId())), std::string::npos) << line;
    EXPECT_NE(line.find("module: dialog_tests.exe + 0x"), std::string::npos) << line;
    EXPECT_TRUE(JournalOf("ClientAPI_HandleException").empty());
    EXPECT_TRUE(JournalOf("ClientAPI_ClearErrorInfo").empty());
}

TEST_F(ErrorRecord, UncaughtSystemClassGoesToTheHost)
{
    try {
        throw EAccessViolation("Access violation at 0");
    } catch (Exception& e) {
        ApplicationExceptionHandler(nullptr, &e);
    }
    std::vector<std::string> set = JournalOf("ClientAPI_SetErrorInfo");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_NE(set[0].find("exception class: EAccessViolation"), std::string::npos) << set[0];
    std::vector<std::string> handled = JournalOf("ClientAPI_HandleException");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_NE(handled[0].find("(0)"), std::string::npos) << handled[0];
    ApplicationExceptionHandler(nullptr, nullptr);
    EXPECT_EQ(JournalOf("ClientAPI_SetErrorInfo").size(), 1u);
}

// Any other class: an error box captioned "Error" with the message; once it is closed the host's
// error record is cleared (the library's own code handled the exception) and the host is handed
// nothing.
TEST_F(ErrorRecord, UncaughtOtherClassIsShownInAnErrorBoxAndTheRecordCleared)
{
    ASSERT_FALSE(IsTestMode());
    struct Case {
        const char* What;
        std::function<void()> Raise;
        const char* Message;
    } cases[] = {
        {"EConvertError", [] { throw EConvertError("'1,5' is not a valid number"); }, "'1,5' is not a valid number"},
        {"EReadError", [] { throw EReadError("Error reading Box.Caption", 3); }, "Error reading Box.Caption"},
        {"ENotOleError", [] { throw ENotOleError("Not one of them"); }, "Not one of them"},
        {"Exception", [] { throw Exception("Plain failure"); }, "Plain failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        HostJournal().Clear();
        std::string caption, message;
        size_t clearedWhileShown = 99;
        int boxes = 0;
        Application()->OnIdle = [&](TObject*, bool& done) {
            done = true;
            for (int i = 0; i < Application()->ComponentCount(); ++i) {
                auto* form = dynamic_cast<TForm*>(Application()->Components(i));
                if (!form || !form->FormState().Contains(fsModal))
                    continue;
                ++boxes;
                caption = form->Caption();
                if (auto* text = dynamic_cast<TStaticText*>(form->FindComponent("Message")))
                    message = text->Caption();
                clearedWhileShown = JournalOf("ClientAPI_ClearErrorInfo").size();
                form->SetModalResult(mrOk);
                return;
            }
        };
        // A thread timer keeps messages arriving, so the idle handler runs again should the box
        // not be up yet the first time the modal loop goes idle (a busy machine).
        UINT_PTR tick = SetTimer(nullptr, 0, 50, nullptr);
        try {
            c.Raise();
        } catch (Exception& e) {
            ApplicationExceptionHandler(nullptr, &e);
        }
        KillTimer(nullptr, tick);
        Application()->OnIdle = nullptr;
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(caption, "Error");
        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(clearedWhileShown, 0u);
        EXPECT_EQ(JournalOf("ClientAPI_ClearErrorInfo").size(), 1u);
        EXPECT_TRUE(JournalOf("ClientAPI_SetErrorInfo").empty());
        EXPECT_TRUE(JournalOf("ClientAPI_HandleException").empty());
    }
}

TEST_F(ErrorRecord, StartBindsTheApplicationAndUnbindsAtTheEnd)
{
    EXPECT_TRUE(static_cast<bool>(Application()->OnException));
    EXPECT_EQ(Application()->HintWindowClass(), &TNoShadowHintWindow::StaticClass());
    EXPECT_TRUE(static_cast<bool>(GetReaderHooks().ReadString));
    // A second start only counts: one end leaves everything bound.
    RtFormsUnitInit();
    RtFormsUnitFinal();
    EXPECT_TRUE(static_cast<bool>(GetReaderHooks().ReadString));
    RtFormsUnitFinal();
    EXPECT_FALSE(static_cast<bool>(GetReaderHooks().ReadString));
    EXPECT_FALSE(static_cast<bool>(Application()->OnException));
    RtFormsUnitInit();  // for TearDown
}

} // namespace
