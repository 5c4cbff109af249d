// The frame every family wizard form shares, the one RunWizard routine of every wizard library,
// the picture recolouring and the wizard libraries' start-up list.
//
// A family form derives from TComponentWizardForm and its form source inherits the common form
// source (CompForm.dfm: the wizard panel "CompWizard" with its "CaptionImages" (253 x 74), the page
// control "XPPageControl1" with "DummySheet" as page 0 and the finishing page "FinishSheet" with
// "Image_Finish", which PrepareWizard moves behind the family's pages). See wizards/README.md for how a family library takes it.
#pragma once

#include "CompDef.h"
#include "RT_PCB.h"
#include "Rt_Units.h"
#include "Rt_forms.h"

#include <windows.h>

#include <cstdint>
#include <functional>

class TImage;
class TImageList;
class TLabel;
class TXPPageControl;
class TXPTabSheet;
class TXPWizard;

// ---- Pictures ------------------------------------------------------------------------------

// Replaces every pixel of OldColor in Bitmap by NewColor (a mask of OldColor, then the brush of
// NewColor through it). Nothing happens when a device context or the mask cannot be made.
void ReplaceBitmapColor(HBITMAP Bitmap, TColor OldColor, TColor NewColor);

// ---- The common form -----------------------------------------------------------------------

// Modal results of a family form.
constexpr TModalResult WizardFinished = 1;  // Finish
constexpr TModalResult WizardCancelled = 2; // Cancel, Escape, the close box
constexpr TModalResult WizardBack = 3;      // Back from the first page

class TComponentWizardForm : public TWizardDialog, public IWizardForm {
    PW_DECLARE_CLASS(TComponentWizardForm, TWizardDialog)

    // The family form is read with no owner (the edge-connector form: the application's main
    // form); then, in this order: every TEditCoord shows 0 in Units, the family's defaults, its
    // pictures, and the wizard panel turns to page 1.
    template <class TFamilyForm>
    static TFamilyForm* CreateWizardForm(RT_PCB::TUnit Units, TComponent* Owner = nullptr)
    {
        TFamilyForm* form = Construct<TFamilyForm>(Owner);
        try {
            form->PrepareWizard(Units);
        } catch (...) {
            form->Free();
            throw;
        }
        return form;
    }
    void PrepareWizard(RT_PCB::TUnit Units);

    // What a family adds: its defaults (through DefaultCoord) and its pictures.
    virtual void SetDefaults() {}
    virtual void LoadPictures() {}

    RT_PCB::TUnit Units() const noexcept { return FUnits; }

    // Loads the named bitmap of this library into Image and turns its white into the button
    // face, Passes times (the capacitor and diode forms recolour five times).
    void LoadPicture(TImage* Image, const char* ResourceName, int Passes = 1);
    // A handler's picture swap: the new bitmap, recoloured, drawn onto the image's canvas at (0, 0).
    void SwapPicture(TImage* Image, const char* ResourceName, int Passes = 1);

    // Target 0 closes the form with WizardBack; the wizard panel itself moves between pages. A
    // family that prepares a page before it shows extends it.
    virtual void GoToPage(int Target);

    // Handlers every form source binds.
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void BackButtonClick(TObject* Sender);
    void NextButtonClick(TObject* Sender);
    void CompWizardFinshClick(TObject* Sender);
    void CancelButtonClick(TObject* Sender);
    virtual void WizardNotebookPageChanged(TObject* Sender) {}

    // The parts of the common form source.
    TXPWizard* CompWizard = nullptr;
    TImageList* CaptionImages = nullptr;
    TXPPageControl* XPPageControl1 = nullptr;
    TXPTabSheet* DummySheet = nullptr;
    TXPTabSheet* FinishSheet = nullptr;
    TImage* Image_Finish = nullptr;
    TLabel* FinishLabel1 = nullptr;
    TLabel* FinishLabel2 = nullptr;

protected:
    // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, and the modal frame and context-help box.
    void CreateParams(TCreateParams& Params) override;

    RT_PCB::TUnit FUnits = eImperial;
    bool FFirstWizardShown = false;
};

// Padwright's exports a family form calls. Both are skipped when Padwright or the export is missing.
using THideFirstWizardProc = void(__stdcall*)();
using TShowFirstWizardProc = void(__stdcall*)(int32_t Top, int32_t Left);

// ---- The exports of a wizard library --------------------------------------------------------

using TRunWizardProc = int32_t(__stdcall*)(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                                           uint32_t Units);
using TGetComponentWizardDescriptionProc = const char*(__stdcall*)();

// What one library's RunWizard makes. Inner generators are made after the form and freed (outer
// before inner) before it.
struct TWizardFamily {
    std::function<TComponentWizard*()> CreateGenerator;
    std::function<TComponentWizardForm*(RT_PCB::TUnit Units)> CreateForm;
    // Stores the form in the generator's Form.
    std::function<void(TComponentWizard* Generator, TComponentWizardForm* Form)> AttachForm;
    // Optional: make and store the inner generators / free them (outer before inner).
    std::function<void(TComponentWizard* Generator)> CreateInner;
    std::function<void(TComponentWizard* Generator)> FreeInner;
};

// The family of a generator TWizard whose Form is a TForm (made by TForm::Create). CreateInner and
// FreeInner, when given, make and free the generator's inner generators.
template <class TWizard, class TForm>
TWizardFamily MakeWizardFamily(std::function<void(TWizard* Generator)> CreateInner = nullptr,
                               std::function<void(TWizard* Generator)> FreeInner = nullptr)
{
    TWizardFamily family;
    family.CreateGenerator = [] { return new TWizard(); };
    family.CreateForm = [](RT_PCB::TUnit Units) -> TComponentWizardForm* { return TForm::Create(Units); };
    family.AttachForm = [](TComponentWizard* Generator, TComponentWizardForm* Form) {
        static_cast<TWizard*>(Generator)->Form = static_cast<TForm*>(Form);
    };
    if (CreateInner)
        family.CreateInner = [CreateInner](TComponentWizard* Generator) { CreateInner(static_cast<TWizard*>(Generator)); };
    if (FreeInner)
        family.FreeInner = [FreeInner](TComponentWizard* Generator) { FreeInner(static_cast<TWizard*>(Generator)); };
    return family;
}

// The whole run: generator, form, inner generators, SetBounds, the modal form; Finish runs the
// generator (1), Back from page 1 answers 0, anything else 2. Everything is freed before it
// returns, also after an exception, which is shown and answers 2. The unit system is the low
// byte of Units.
int32_t RunFamilyWizard(const TWizardFamily& Family, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                        uint32_t Units);
// The generator of the run in progress; nil outside RunFamilyWizard.
TComponentWizard* RunningWizard();

// The three exports of a wizard library (names and calling conventions as the .def file lists them):
// RunWizard runs Family, GetComponentWizardDescription answers Title, DllMain starts the library.
#define PW_WIZARD_LIBRARY_EXPORTS(Family, Title)                                                        \
    extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height,   \
                                           uint32_t Units)                                             \
    {                                                                                                  \
        return RunFamilyWizard(Family, Left, Top, Width, Height, Units);                               \
    }                                                                                                  \
    extern "C" const char* __stdcall GetComponentWizardDescription() { return Title; }                 \
    extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)                           \
    {                                                                                                  \
        return WizardLibraryDllMain(Reason, Reserved);                                                 \
    }

// ---- Start-up ----------------------------------------------------------------------------------

// The form reader learns every class a wizard form names.
extern const TUnit UnitWizardForms;
// A wizard library's units, in start-up order: the dialog module (UnitRt_forms) binds its hooks
// after the exception hook; the wide-text edit is not among them (no wizard form shows a tree list).
const TUnit* WizardLibraryUnits(size_t& Count);
// The body of a wizard library's DllMain.
BOOL WizardLibraryDllMain(DWORD Reason, LPVOID Reserved);
