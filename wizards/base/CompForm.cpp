/*
 * Provides the dialog side shared by the footprint wizards and the entry that runs one family. It
 * recolours white in resource pictures to the button-face colour and lays out a common form whose
 * finishing page goes last. The form's buttons close it with back, finished or cancelled as the
 * modal result. RunFamilyWizard builds a family's generator, form and optional inner generator and
 * publishes the generator through RunningWizard. It shows the form modally and runs the generator
 * only on finish, then frees everything in a fixed order and maps the outcome to 1, 0 or 2. The
 * unit table and WizardLibraryDllMain feed this library's start-up to LibraryDllMain.
 */
#include "CompForm.h"

#include "ControlUnits.h"
#include "ExtCtrls.h"
#include "Graphics.h"
#include "ImgList.h"
#include "PCBProcs.h"
#include "PcbComp.h"
#include "Register.h"
#include "Rt_formsStart.h"
#include "StdCtrls.h"
#include "XPTabs.h"
#include "XPWizard.h"

#include <vector>

// ---- Pictures ----------------------------------------------------------------------------------

void ReplaceBitmapColor(HBITMAP Bitmap, TColor OldColor, TColor NewColor)
{
    BITMAP info{};
    // A null handle or a failed GetObjectA leaves the bitmap unchanged; info supplies the width
    // and height used below.
    if (!Bitmap || !GetObjectA(Bitmap, sizeof info, &info))
        return;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    HDC dc = CreateCompatibleDC(screen);
    // Each GDI object is made only if the one before succeeded. The cleanup below deletes exactly
    // those that exist.
    HDC maskDC = dc ? CreateCompatibleDC(screen) : nullptr;
    // One plane at one bit per pixel makes a monochrome mask of the bitmap's size.
    HBITMAP mask = maskDC ? CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr) : nullptr;
    if (dc && maskDC && mask) {
        HGDIOBJ oldBitmap = SelectObject(dc, Bitmap);
        HGDIOBJ oldMask = SelectObject(maskDC, mask);
        // Pixels of OldColor become 1 in the mask, all others 0.
        SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(OldColor)));
        BitBlt(maskDC, 0, 0, info.bmWidth, info.bmHeight, dc, 0, 0, SRCCOPY);
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(NewColor)));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        // These colours set how the monochrome mask's bits are expanded when it is blitted onto
        // the colour bitmap.
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, RGB(0, 0, 0));
        // Where the mask is 1 the brush colour is taken, elsewhere the bitmap stays.
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, maskDC, 0, 0, 0xE20746);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
        SelectObject(maskDC, oldMask);
        SelectObject(dc, oldBitmap);
    }
    if (mask)
        DeleteObject(mask);
    if (maskDC)
        DeleteDC(maskDC);
    if (dc)
        DeleteDC(dc);
    // The screen DC is released on every path past its creation, including when the recolouring
    // was skipped.
    ReleaseDC(nullptr, screen);
}

// ---- The common form -----------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TComponentWizardForm, TWizardDialog)
    PW_FIELD(CompWizard)
    PW_FIELD(CaptionImages)
    PW_FIELD(XPPageControl1)
    PW_FIELD(DummySheet)
    PW_FIELD(FinishSheet)
    PW_FIELD(Image_Finish)
    PW_FIELD(FinishLabel1)
    PW_FIELD(FinishLabel2)
    PW_HANDLER(FormActivate)
    PW_HANDLER(FormDeactivate)
    PW_HANDLER(BackButtonClick)
    PW_HANDLER(NextButtonClick)
    PW_HANDLER(CompWizardFinshClick)
    PW_HANDLER(CancelButtonClick)
    PW_HANDLER(WizardNotebookPageChanged)
PW_END_CLASS()

namespace {

void CollectCoordEdits(TComponent* Root, std::vector<TEditCoord*>& Edits)
{
    // Looks only at components owned directly by Root; edits owned by nested components are not
    // collected.
    for (int i = 0; i < Root->ComponentCount(); ++i) {
        TComponent* c = Root->Components(i);
        if (auto* edit = dynamic_cast<TEditCoord*>(c))
            Edits.push_back(edit);
    }
}

}  // namespace

void TComponentWizardForm::PrepareWizard(RT_PCB::TUnit Units)
{
    FUnits = Units;
    // An inherited form source appends the family's pages after the finishing page: it goes last.
    if (FinishSheet && XPPageControl1)
        FinishSheet->SetPageIndex(XPPageControl1->PageCount() - 1);
    std::vector<TEditCoord*> edits;
    CollectCoordEdits(this, edits);
    for (TEditCoord* edit : edits)
        edit->SetUnitsAndClear(Units);
    SetDefaults();
    if (Image_Finish && Image_Finish->Picture()->Graphic())
        ReplaceBitmapColor(Image_Finish->Picture()->Bitmap()->Handle(), clWhite, ColorToRGB(clBtnFace));
    LoadPictures();
    // Starts on page 1; only a move to page 0 leaves the dialog, through GoToPage.
    CompWizard->SetCurrentPage(1);
}

void TComponentWizardForm::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // Assigns the style outright, replacing whatever the inherited call set, while the extended
    // style is only extended.
    Params.Style = static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP;
}

namespace {

// The pictures are stored with a colour table to keep the library small; widened first, so that
// the recolouring puts in exactly the system colour, not the table's nearest entry.
void LoadFamilyBitmap(TBitmap* Bitmap, const char* ResourceName)
{
    Bitmap->LoadFromResourceName(HInstance(), ResourceName);
    Bitmap->SetPixelFormat(pf24bit);
}

}  // namespace

void TComponentWizardForm::LoadPicture(TImage* Image, const char* ResourceName, int Passes)
{
    TBitmap* bitmap = Image->Picture()->Bitmap();
    LoadFamilyBitmap(bitmap, ResourceName);
    // Passes sets how many times white is replaced; with 0 the picture keeps its white.
    for (int i = 0; i < Passes; ++i)
        ReplaceBitmapColor(bitmap->Handle(), clWhite, ColorToRGB(clBtnFace));
    // Repaints the image, since the bitmap changed under it.
    Image->Invalidate();
}

void TComponentWizardForm::SwapPicture(TImage* Image, const char* ResourceName, int Passes)
{
    TBitmap* bitmap = TBitmap::Create();
    try {
        LoadFamilyBitmap(bitmap, ResourceName);
        for (int i = 0; i < Passes; ++i)
            ReplaceBitmapColor(bitmap->Handle(), clWhite, ColorToRGB(clBtnFace));
        // Draws over the image's current canvas at its top-left corner instead of replacing its
        // picture.
        Image->Canvas()->Draw(0, 0, bitmap);
    } catch (...) {
        bitmap->Free();
        throw;
    }
    // The temporary bitmap is freed on the normal path too; the image keeps only what was drawn.
    bitmap->Free();
}

void TComponentWizardForm::GoToPage(int Target)
{
    // Only a target of 0 has an effect: it closes the dialog as back, which RunFamilyWizard turns
    // into 0. Other targets do nothing here.
    if (Target == 0)
        SetModalResult(WizardBack);
}

void TComponentWizardForm::FormActivate(TObject*)
{
    // Padwright's first dialog hides behind this form; without Padwright there is none to hide.
    if (auto hide = reinterpret_cast<THideFirstWizardProc>(FindPadwrightExport("HideFirstWizard")))
        hide();
}

void TComponentWizardForm::FormDeactivate(TObject*)
{
    // Acts only on a back result and only once per form, so the first dialog is shown at most one
    // time.
    if (ModalResult() != WizardBack || FFirstWizardShown)
        return;
    FFirstWizardShown = true;
    if (auto show = reinterpret_cast<TShowFirstWizardProc>(FindPadwrightExport("ShowFirstWizard")))
        show(Top(), Left());
}

void TComponentWizardForm::BackButtonClick(TObject*)
{
    GoToPage(CompWizard->CurrentPage() - 1);
}

void TComponentWizardForm::NextButtonClick(TObject*)
{
    GoToPage(CompWizard->CurrentPage() + 1);
}

void TComponentWizardForm::CompWizardFinshClick(TObject*)
{
    SetModalResult(WizardFinished);
}

void TComponentWizardForm::CancelButtonClick(TObject*)
{
    SetModalResult(WizardCancelled);
}

// ---- RunWizard -----------------------------------------------------------------------------------

namespace {

TComponentWizard* g_running = nullptr;

}  // namespace

TComponentWizard* RunningWizard()
{
    return g_running;
}

int32_t RunFamilyWizard(const TWizardFamily& Family, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                        uint32_t Units)
{
    // Only the low byte of Units selects the unit system.
    const auto units = static_cast<RT_PCB::TUnit>(Units & 0xFF);
    TComponentWizard* generator = nullptr;
    TComponentWizardForm* form = nullptr;
    bool innerMade = false;
    // Starts as cancelled, so any path that does not set it returns 2.
    int32_t result = 2;
    auto freeAll = [&] {
        // The inner generator is freed first, while the generator it belongs to still exists, and
        // only if CreateInner was reached.
        if (innerMade && Family.FreeInner) {
            innerMade = false;
            Family.FreeInner(generator);
        }
        if (form) {
            // The field is cleared before Free, so a second pass through freeAll cannot free the
            // form twice.
            TComponentWizardForm* f = form;
            form = nullptr;
            f->Free();
        }
        delete generator;
        generator = nullptr;
        // Clears the published generator so RunningWizard stops answering a deleted object.
        g_running = nullptr;
    };
    try {
        generator = Family.CreateGenerator();
        // Published before the form is created, so form code can reach the generator through
        // RunningWizard while it is being built.
        g_running = generator;
        form = Family.CreateForm(units);
        if (Family.AttachForm)
            Family.AttachForm(generator, form);
        if (Family.CreateInner) {
            // Marked before the call, so an inner generator that throws part-way is still handed
            // to FreeInner.
            innerMade = true;
            Family.CreateInner(generator);
        }
        form->SetBounds(Left, Top, Width, Height);
        const int modal = form->ShowModal();
        if (modal == WizardFinished) {
            // Refusals are handled inside Execute, so a refused footprint still returns 1 here.
            generator->Execute();
            result = 1;
        } else if (modal == WizardBack) {
            result = 0;
        } else {
            result = 2;
        }
    } catch (Exception& E) {
        // Nothing may leave the export: the message is shown and the run ends as cancelled.
        try {
            // Failures of the message handler itself are swallowed so nothing propagates out of
            // this function.
            ShowWizardMessage(E.Message());
        } catch (...) {
        }
        result = 2;
    } catch (...) {
        try {
            ShowWizardMessage("The wizard could not run.");
        } catch (...) {
        }
        result = 2;
    }
    try {
        // Cleanup runs after every outcome; if it throws, the result becomes cancelled.
        freeAll();
    } catch (...) {
        result = 2;
    }
    return result;
}

// ---- Start-up ----------------------------------------------------------------------------------

namespace {

void WizardFormsInitialization()
{
    // Registers the class families the form sources use, in this fixed order.
    RegisterStandardClasses();
    RegisterControlClasses();
    RegisterDialogClasses();
    RegisterPageControlClasses();
    RegisterWizardClasses();
    RegisterPcbCompClasses();
}

const TUnit g_wizardUnits[] = {UnitRT_MemoryManager,
                               UnitThemes,
                               UnitControls,
                               UnitExtCtrls,
                               UnitForms,
                               UnitVFSAPI,
                               UnitClientAPI,
                               UnitRT_ClientServerInterface,
                               UnitXPGraphics,
                               UnitXPImages,
                               UnitAlphaImage,
                               UnitXPUtils,
                               UnitSmoothText,
                               UnitXPScrolls,
                               UnitWinXPButtons,
                               UnitXPExtCtrls,
                               UnitWinXPFormTheme,
                               UnitXPEdits2,
                               UnitRt_Util,
                               UnitPCBProcs,
                               UnitCrashReport,
                               UnitRT_ServerImplementation,
                               UnitRt_forms,
                               UnitWizardForms};

}  // namespace

// The dialog module's end is UnitRt_forms's.
const TUnit UnitWizardForms = {"WizardForms", WizardFormsInitialization, nullptr};

const TUnit* WizardLibraryUnits(size_t& Count)
{
    // The count is taken from the array itself, so adding a unit to the table needs no other
    // change.
    Count = sizeof g_wizardUnits / sizeof g_wizardUnits[0];
    return g_wizardUnits;
}

BOOL WizardLibraryDllMain(DWORD Reason, LPVOID Reserved)
{
    size_t count = 0;
    const TUnit* units = WizardLibraryUnits(count);
    // Hands the reason and the whole unit table to LibraryDllMain, which answers the BOOL returned
    // to Windows.
    return LibraryDllMain(Reason, units, count, Reserved);
}
