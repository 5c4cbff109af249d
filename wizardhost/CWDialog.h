// The first wizard dialog and the exports through which the command handler and the wizard
// libraries reach it.
#pragma once

#include "Loaddlls.h"
#include "Rt_forms.h"
#include "XPLists.h"

#include <windows.h>

#include <cstdint>

class TXPWizard;
class TXPPageControl;
class TXPTabSheet;
class TImage;
class TLabel;
class TRichEdit;
class TEditUnit;
class TImageList;

// The size of the parameter buffer of the blank component's requests.
constexpr uint32_t BlankComponentBufferSize = 4096;

// Leaves a blank component "PCBComponent_1" in a PCB library (a new library first when none is
// current): what cancelling the wizard makes. Nothing without a client or a loaded PCB editor.
void CreateBlankComponent();

// The first wizard dialog: an introduction, the list of wizard libraries found beside the
// plug-in with the unit choice, and a last page reached after a family wizard ran.
class TKFWWizardDialog : public TWizardDialog {
    PW_DECLARE_CLASS(TKFWWizardDialog, TWizardDialog)
    static TKFWWizardDialog* Create();

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void BackButtonClick(TObject* Sender);
    void NextButtonClick(TObject* Sender);
    void CancelButtonClick(TObject* Sender);
    void ChoiceNotebookPageChanged(TObject* Sender);
    // Bound but empty: the pattern list is in its standard style and shows plain text rows.
    void PatternComboBox1DrawItem(TObject* Control, int Index, const TRect& Rect, TOwnerDrawState State);

    // Called with the page a Back or Next click is about to reach.
    void EnterPage(int Page);
    void RunSelectedWizard();

    TXPWizard* ChoiceWizard = nullptr;
    TXPPageControl* XPPageControl1 = nullptr;
    TXPTabSheet* XPTabSheet1 = nullptr;
    TImage* StrokeImage1 = nullptr;
    TLabel* Label8 = nullptr;
    TRichEdit* RichEdit1 = nullptr;
    TXPTabSheet* XPTabSheet2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TEditUnit* EditUnit1 = nullptr;
    TXPListBox* DLLSubWizardListBoxBox = nullptr;
    TXPTabSheet* DummySheet = nullptr;
    TLabel* Label4 = nullptr;
    TImageList* CaptionImages = nullptr;

    // Owned; item i of the pattern list shows descriptor i.
    TComponentWizardList* FWizardDLLs = nullptr;
};

// The one dialog while it exists; nil before and after.
extern TKFWWizardDialog* FirstWizard;

// Frees the dialog when its command is done; a failure of its destroy chain stops there, and the
// host's error record of it is cleared.
void ReleaseFirstWizard(TCustomForm* Dialog) noexcept;

// Creates and shows the first wizard dialog modally and returns when it is closed. A failure
// (the dialog cannot be made or shown, a host call it needs fails) goes on to the caller.
void RunFirstWizardDialog();

// The three exports below answer nothing: a failure inside stops there, and the host's error
// record of it is cleared.
extern "C" {
// RunFirstWizardDialog for a caller outside this library.
void __stdcall RunWizardDialog();
// Hides the first wizard dialog (its modal loop goes on); nothing while there is none.
void __stdcall HideFirstWizard();
// Moves the first wizard dialog to Top and Left, turns it to its first page and shows it.
void __stdcall ShowFirstWizard(int32_t Top, int32_t Left);
// Runs a host process request for a wizard library with the command's launch context. Only the
// low 16 bits of ParamSize count; Handle is not read. Answers the host's result (0 success).
HRESULT __stdcall RunProcess(const char* ProcessName, char* Parameters, uint32_t ParamSize, uint32_t Handle);
}
