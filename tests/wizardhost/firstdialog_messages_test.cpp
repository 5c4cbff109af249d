// The first wizard dialog's messages in test mode, through host.exe, and its release: a failure
// while the dialog is freed stops there and leaves the host no error record.
#include <gtest/gtest.h>

#include "CWDialog.h"
#include "PcbComp.h"
#include "ClientAPI.h"
#include "HostClient.h"
#include "HostJournal.h"
#include "HostRun.h"
#include "RT_ClientServerInterface.h"
#include "RT_HostCall.h"
#include "RT_ServerImplementation.h"
#include "TestSupport.h"

#include "Exceptions.h"
#include "Forms.h"
#include "XPLists.h"

#include <windows.h>

#include <string>
#include <vector>

// A form whose destroy chain fails after it has done its work.
class TFailingReleaseForm : public TForm {
    PW_DECLARE_CLASS(TFailingReleaseForm, TForm)
    void Destroy() override
    {
        inherited::Destroy();
        throw EInvalidOperation("Cannot release the dialog");
    }
};
PW_BEGIN_CLASS(TFailingReleaseForm, TForm)
PW_END_CLASS()

// A first dialog that cannot be moved or have its visibility changed while Failing is set.
class TStuckFirstWizard : public TKFWWizardDialog {
    PW_DECLARE_CLASS(TStuckFirstWizard, TKFWWizardDialog)
public:
    bool Failing = false;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override
    {
        if (Failing)
            throw EInvalidOperation("Cannot move the dialog");
        inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    }

protected:
    void VisibleChanging() override
    {
        if (Failing)
            throw EInvalidOperation("Cannot change the dialog's visibility");
        inherited::VisibleChanging();
    }
};
PW_BEGIN_CLASS(TStuckFirstWizard, TKFWWizardDialog)
PW_END_CLASS()

namespace {

class FirstDialogMessages : public HostRunTest {
protected:
    FirstDialogMessages() : HostRunTest("firstdialog-messages") {}
};

// Test mode with no wizard library: the warning prints its line and the process ends with exit
// code 1 before the robot can see it.
TEST_F(FirstDialogMessages, TheNoAssistantsWarningEndsTheRunInTestMode)
{
    SetTestMode();
    HostOutcome o = Run("[Host]\r\nJournal=journal.txt\r\nModules=Keelhaven.dll,Tracewell.dll\r\nRegistryRoot=" +
                        RegistryRoot +
                        "\r\n[Document]\r\nKind=library\r\n[Plugin]\r\nLibrary=Padwright.dll\r\n"
                        "[Wizards]\r\nFolder=empty\r\n[Command]\r\nName=RunWizard\r\n"
                        "[Robot]\r\nStep1=WaitWindow |Warning|20000\r\nStep2=Click |OK\r\nStep3=WaitGone 20000\r\n");
    EXPECT_EQ(o.ExitCode, 1u) << ShowLines(o.Journal) << o.Output;
    // Discovery names the folder it searched, then the warning's line ends the run.
    EXPECT_EQ(o.Output, "CompWizardPath:" + Folder + "empty\\\r\nRunning modal dialog TMessageForm Warning\r\n");
    EXPECT_GE(FindLine(o.Journal, "ServerFactory() -> 0x00000000 server"), 0) << ShowLines(o.Journal);
    EXPECT_EQ(FindPrefix(o.Journal, "Robot."), -1) << ShowLines(o.Journal);
}

// The release of the first dialog runs from a destructor: a failure there goes no further, and the
// record its raise gave the host (the thread's error information, the client's error record) is
// cleared, so the command's success is all the host sees.
TEST(FirstDialogRelease, AFailingReleaseLeavesTheHostNoRecord)
{
    BindClientApi();
    InstallErrorInfoRaiseHook();
    SetErrorInfo(0, nullptr);
    HostJournal().Clear();
    TFailingReleaseForm* form = TCustomForm::CreateNewAs<TFailingReleaseForm>(nullptr);
    EXPECT_NO_THROW(ReleaseFirstWizard(form));
    RestoreRaiseExceptionProc();
    IErrorInfo* info = nullptr;
    EXPECT_NE(GetErrorInfo(0, &info), S_OK);
    if (info)
        info->Release();
    long cleared = FindPrefix(HostJournal().Lines(), "ClientAPI_ClearErrorInfo");
    EXPECT_GE(cleared, 0) << ShowLines(HostJournal().Lines());
    EXPECT_EQ(FindPrefix(HostJournal().Lines(), "ClientAPI_SetErrorInfo"), -1) << ShowLines(HostJournal().Lines());
}

// HideFirstWizard and ShowFirstWizard answer nothing: a failure inside stops there, and the record
// its raise gave the host is cleared, as the wizard library that called goes on.
TEST(FirstDialogCallBacks, AFailureLeavesTheHostNoRecord)
{
    BindClientApi();
    InstallErrorInfoRaiseHook();
    TStuckFirstWizard* dialog = TCustomForm::CreateNewAs<TStuckFirstWizard>(nullptr);
    dialog->Show();
    FirstWizard = dialog;
    dialog->Failing = true;
    struct Case {
        const char* Export;
        void (*Call)();
    } cases[] = {
        {"HideFirstWizard", [] { HideFirstWizard(); }},
        {"ShowFirstWizard", [] { ShowFirstWizard(30, 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Export);
        SetErrorInfo(0, nullptr);
        HostJournal().Clear();
        EXPECT_NO_THROW(c.Call());
        IErrorInfo* info = nullptr;
        EXPECT_NE(GetErrorInfo(0, &info), S_OK);
        if (info)
            info->Release();
        EXPECT_GE(FindPrefix(HostJournal().Lines(), "ClientAPI_ClearErrorInfo"), 0) << ShowLines(HostJournal().Lines());
    }
    // Neither call got past its failure.
    EXPECT_TRUE(dialog->Visible());
    EXPECT_NE(dialog->Left(), 40);
    RestoreRaiseExceptionProc();
    FirstWizard = nullptr;
    dialog->Failing = false;
    dialog->Free();
}

// A family wizard going back from its first page while the first dialog cannot be moved: it hides
// the dialog, asks for it again (that call fails, and drops its failure), and answers 0.
TStuckFirstWizard* g_goingBack = nullptr;
int g_backRuns = 0;
int32_t __stdcall GoBackWhileTheDialogIsStuck(int32_t, int32_t, int32_t, int32_t, int32_t)
{
    ++g_backRuns;
    HideFirstWizard();
    g_goingBack->Failing = true;
    ShowFirstWizard(30, 40);
    g_goingBack->Failing = false;
    return 0;
}

// The dialog the family wizard could not show again would run its modal loop with nothing on the
// screen: it ends as Cancel ends it, with result 2 and the blank component's start (the PCB
// server asked for).
TEST(FirstDialogBack, ADialogTheWizardCouldNotShowAgainEndsAsCancelDoes)
{
    BindClientApi();
    SetClientInterface(HostClientInterface());
    TStuckFirstWizard* dialog = TCustomForm::CreateNewAs<TStuckFirstWizard>(nullptr);
    dialog->DLLSubWizardListBoxBox = TXPListBox::Create(dialog);
    dialog->DLLSubWizardListBoxBox->SetParent(dialog);
    dialog->DLLSubWizardListBoxBox->Items()->Add("Stuck wizard");
    dialog->DLLSubWizardListBoxBox->SetItemIndex(0);
    dialog->EditUnit1 = TEditUnit::Create(dialog);
    dialog->EditUnit1->SetParent(dialog);
    dialog->EditUnit1->FillItems();
    dialog->EditUnit1->SetItemIndex(1);
    // A loaded library, so the dialog loads nothing; its run is the function above.
    auto* dll = new TComponentWizardDLL;
    dll->FHandle = LoadLibraryA((ExeFolder() + "WizardDoubleAlpha.dll").c_str());
    ASSERT_NE(dll->FHandle, nullptr);
    dll->FRunWizard = GoBackWhileTheDialogIsStuck;
    dialog->FWizardDLLs = new TComponentWizardList{dll};
    dialog->Show();
    FirstWizard = g_goingBack = dialog;
    g_backRuns = 0;
    HostJournal().Clear();

    dialog->RunSelectedWizard();
    EXPECT_EQ(g_backRuns, 1);
    EXPECT_FALSE(dialog->Showing()) << "the dialog was shown again";
    EXPECT_EQ(dialog->ModalResult(), 2);
    EXPECT_GE(FindPrefix(HostJournal().Lines(), "IClient.StartServer(\"PCB\")"), 0) << ShowLines(HostJournal().Lines());

    FirstWizard = g_goingBack = nullptr;
    // Made by hand, so no form handler frees the descriptor (and its library).
    delete dll;
    delete dialog->FWizardDLLs;
    dialog->FWizardDLLs = nullptr;
    dialog->Free();
    SetClientInterface(nullptr);
}

} // namespace
