#include "CWDialog.h"

#include "Commands_Padwright.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "ComCtrls.h"
#include "ImgList.h"
#include "PCBProcs.h"
#include "PcbComp.h"
#include "Pcbclass.h"
#include "RT_ClientServerInterface.h"
#include "RT_HostCall.h"
#include "Rt_Param.h"
#include "Rt_Util.h"
#include "StdCtrls.h"
#include "XPTabs.h"
#include "XPWizard.h"

#include <memory>
#include <string>

TKFWWizardDialog* FirstWizard = nullptr;

PW_BEGIN_CLASS(TKFWWizardDialog, TWizardDialog)
    PW_FIELD(ChoiceWizard)
    PW_FIELD(XPPageControl1)
    PW_FIELD(XPTabSheet1)
    PW_FIELD(StrokeImage1)
    PW_FIELD(Label8)
    PW_FIELD(RichEdit1)
    PW_FIELD(XPTabSheet2)
    PW_FIELD(Label3)
    PW_FIELD(Label1)
    PW_FIELD(Label2)
    PW_FIELD(EditUnit1)
    PW_FIELD(DLLSubWizardListBoxBox)
    PW_FIELD(DummySheet)
    PW_FIELD(Label4)
    PW_FIELD(CaptionImages)
    PW_HANDLER(FormCreate)
    PW_HANDLER(FormDestroy)
    PW_HANDLER(BackButtonClick)
    PW_HANDLER(NextButtonClick)
    PW_HANDLER(CancelButtonClick)
    PW_HANDLER(ChoiceNotebookPageChanged)
    PW_HANDLER(PatternComboBox1DrawItem)
PW_END_CLASS()

namespace {

constexpr int PatternPage = 1;
constexpr int LastPage = 2;
constexpr TModalResult BlankResult = 2;
const char* const DialogCaption = "Component Wizard";

}  // namespace

void CreateBlankComponent()
{
    TInterfacePtr<IClient> client = GetClientInterface();
    // Without the host's client there is nobody to make it.
    if (!client)
        return;
    int32_t started = 0;
    BSTR server = AnsiToBstr("PCB");
    HRESULT hr = client->StartServer(server, &started);
    SysFreeString(server);
    HostCheck(hr, "StartServer PCB");
    LoadPcbApi();
    if (!PcbApiModule)
        return;
    std::unique_ptr<char[]> buffer(new char[BlankComponentBufferSize]());
    auto board = std::make_unique<TPcbBoard>(PcbGetCurrentBoardHandle());
    board->Exchange(PcbAbi::DirRead);
    if (board->FHandle == 0 || !board->FIsLibrary) {
        buffer[0] = 0;
        SetParameterValue(buffer.get(), BlankComponentBufferSize, "DocumentType", "PCBLib");
        RunClientProcess("Client:CreateNewDocument", buffer.get(), BlankComponentBufferSize, CommandContext);
        board->FHandle = PcbGetCurrentBoardHandle();
        board->Exchange(PcbAbi::DirRead);
    }
    buffer[0] = 0;
    SetParameterValue(buffer.get(), BlankComponentBufferSize, "FootPrint", "PCBComponent_1");
    RunClientProcess("PCB:CreateComponent", buffer.get(), BlankComponentBufferSize, CommandContext);
}

TKFWWizardDialog* TKFWWizardDialog::Create()
{
    // A plug-in has no main form of its own: no owner.
    TKFWWizardDialog* dialog = Construct<TKFWWizardDialog>(nullptr);
    try {
        dialog->FWizardDLLs = new TComponentWizardList;
        FindComponentWizards(*dialog->FWizardDLLs);
        for (TComponentWizardDLL* dll : *dialog->FWizardDLLs)
            dialog->DLLSubWizardListBoxBox->Items()->Add(dll->FDescription);
        dialog->DLLSubWizardListBoxBox->SetItemIndex(0);
        dialog->ChoiceWizard->SetCurrentPage(0);
        dialog->DLLSubWizardListBoxBox->SetItemIndex(0);
        dialog->EditUnit1->FillItems();
        dialog->EditUnit1->SetItemIndex(1);
        if (TGraphic* picture = dialog->StrokeImage1->Picture()->Graphic())
            if (auto* bitmap = dynamic_cast<TBitmap*>(picture))
                RecolorBitmapToSystemColors(bitmap->Handle());
        dialog->EnterPage(0);
    } catch (...) {
        // The class library's destroy chain (OnDestroy frees the descriptors), not a bare delete.
        dialog->Free();
        throw;
    }
    return dialog;
}

void TKFWWizardDialog::FormCreate(TObject*)
{
    RichEdit1->SetText("This wizard will help you create PCB component footprints.\r\n"
                       "It will lead you through some simple steps to define layout, pad spacing and other "
                       "component attributes.");
}

void TKFWWizardDialog::FormDestroy(TObject*)
{
    // A wizard library calling back late, even from its own unloading below, must find no dialog
    // rather than one being freed.
    if (FirstWizard == this)
        FirstWizard = nullptr;
    if (FWizardDLLs) {
        for (TComponentWizardDLL* dll : *FWizardDLLs)
            delete dll;
        delete FWizardDLLs;
        FWizardDLLs = nullptr;
    }
}

void TKFWWizardDialog::EnterPage(int Page)
{
    if (Page == PatternPage)
        ChoiceWizard->SetButtonEnabled(xwbFinish, false);
    else if (Page == LastPage)
        RunSelectedWizard();
}

void TKFWWizardDialog::BackButtonClick(TObject*)
{
    EnterPage(ChoiceWizard->CurrentPage() - 1);
}

void TKFWWizardDialog::NextButtonClick(TObject*)
{
    EnterPage(ChoiceWizard->CurrentPage() + 1);
}

void TKFWWizardDialog::CancelButtonClick(TObject*)
{
    SetModalResult(BlankResult);
    CreateBlankComponent();
}

void TKFWWizardDialog::ChoiceNotebookPageChanged(TObject*)
{
    TXPTabSheet* page = XPPageControl1->ActivePage();
    if (page == XPTabSheet1 || page == XPTabSheet2) {
        SetCaption(DialogCaption);
    } else if (page == DummySheet) {
        const int index = DLLSubWizardListBoxBox->ItemIndex();
        if (index >= 0 && index < DLLSubWizardListBoxBox->Items()->Count())
            SetCaption(std::string("Component Wizard will create a ") +
                       DLLSubWizardListBoxBox->Items()->Strings(index) + ".");
    }
}

void TKFWWizardDialog::PatternComboBox1DrawItem(TObject*, int, const TRect&, TOwnerDrawState)
{
}

void TKFWWizardDialog::RunSelectedWizard()
{
    const int index = DLLSubWizardListBoxBox->ItemIndex();
    // No row chosen (or a list out of step with the descriptors): nothing to run.
    if (!FWizardDLLs || index < 0 || index >= static_cast<int>(FWizardDLLs->size()))
        return;
    TComponentWizardDLL* dll = (*FWizardDLLs)[index];
    if (!dll->FHandle) {
        // Loaded for good: a second run in this dialog reuses it; the descriptor frees it.
        dll->FHandle = LoadLibraryA(dll->FFileName.c_str());
        dll->ResolveRunWizard();
    }
    if (!dll->FRunWizard) {
        ShowMessage("Component wizard could not successfully load " + dll->FDescription);
        SetModalResult(mrNone);
        return;
    }
    const int32_t units = static_cast<int32_t>(EditUnit1->GetState());
    SetModalResult(dll->FRunWizard(Left(), Top(), Width(), Height(), units));
    // Back from the family wizard keeps this dialog open because the wizard showed it again. Left
    // hidden (ShowFirstWizard failed, or never came), its modal loop would block the host with
    // nothing on the screen: it ends as Cancel ends it.
    if (ModalResult() == mrNone && !Showing())
        SetModalResult(BlankResult);
    if (ModalResult() == BlankResult)
        CreateBlankComponent();
}

void ReleaseFirstWizard(TCustomForm* Dialog) noexcept
{
    try {
        Dialog->Free();
    } catch (...) {
        // Nothing may leave the release (it runs from a destructor), and the command goes on as
        // done: the host must not find this failure's record afterwards.
        ClearHostErrorRecord();
    }
}

void RunFirstWizardDialog()
{
    FirstWizard = TKFWWizardDialog::Create();
    // Freed through the class library's destroy chain on every way out: its OnDestroy forgets
    // FirstWizard and frees the wizard libraries' descriptors (and the libraries).
    struct TRelease {
        TKFWWizardDialog* Dialog;
        ~TRelease()
        {
            ReleaseFirstWizard(Dialog);
            FirstWizard = nullptr;
        }
    } release{FirstWizard};
    TKFWWizardDialog* dialog = FirstWizard;
    if (dialog->DLLSubWizardListBoxBox->Items()->Count() == 0) {
        MessageDlg("Component wizard did not find any of his assistants. Install them under the "
                   "Norvale\\System directory",
                   mtWarning, TMsgDlgButtons{mbOK});
        return;
    }
    dialog->ShowModal();
}

namespace {

// The body of an export that answers nothing: a failure stops at the boundary, and since nobody
// is told of it, the record its raise left for the host goes too.
template <class F>
void DroppingFailure(F&& Body) noexcept
{
    try {
        Body();
    } catch (...) {
        ClearHostErrorRecord();
    }
}

}  // namespace

void __stdcall RunWizardDialog()
{
    DroppingFailure(RunFirstWizardDialog);
}

void __stdcall HideFirstWizard()
{
    DroppingFailure([] {
        if (FirstWizard)
            FirstWizard->Hide();
    });
}

void __stdcall ShowFirstWizard(int32_t Top, int32_t Left)
{
    DroppingFailure([&] {
        if (!FirstWizard)
            return;
        FirstWizard->SetTop(Top);
        FirstWizard->SetLeft(Left);
        FirstWizard->ChoiceWizard->SetCurrentPage(0);
        FirstWizard->Show();
    });
}

HRESULT __stdcall RunProcess(const char* ProcessName, char* Parameters, uint32_t ParamSize, uint32_t /*Handle*/)
{
    if (!ProcessName)
        return S_OK;
    try {
        RunClientProcess(ProcessName, Parameters, static_cast<int32_t>(ParamSize & 0xFFFF), CommandContext);
        return S_OK;
    } catch (const EHostError& e) {
        // The host's own answer goes back to the wizard library.
        return FAILED(e.Code()) ? e.Code() : HostUnexpected;
    } catch (...) {
        return HostUnexpected;
    }
}
