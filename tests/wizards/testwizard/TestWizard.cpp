// A wizard library made only to prove the common frame: two question pages and a generator that
// makes one pad. Built exactly as a family library is: the common form source inherited, the
// one RunWizard routine, the wizard libraries' start-up list.
#include "TestWizard.h"

#include "CompForm.h"
#include "ExtCtrls.h"
#include "PcbComp.h"
#include "Pcbclass.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPTabs.h"
#include "XPUtils.h"
#include "XPWizard.h"

#include <string>

namespace {

// Raised by each form's Init and Destroy and never reset, so TestWizard_FormCount reports totals
// since the library was loaded.
int32_t g_formsMade = 0;
int32_t g_formsFreed = 0;
// A bitmap every library with the wizard panel carries by name.
std::string g_pictureName = "WIZARD_TOPBACK";
// The host's callback, or null when none is set; ForwardMessage is installed only while this is
// non-null.
void(__stdcall* g_messageProc)(const char*) = nullptr;

// Adapts the library's std::string message to the C string the stdcall callback takes; it rechecks
// for null because the proc can be cleared between runs.
void ForwardMessage(const std::string& Text)
{
    if (g_messageProc)
        g_messageProc(Text.c_str());
}

}  // namespace

class TTestWizardForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TTestWizardForm, TComponentWizardForm)

    void Init(TComponent* AOwner)
    {
        // The inherited Init runs first, so a form whose base set-up fails before returning is not
        // counted.
        inherited::Init(AOwner);
        ++g_formsMade;
    }
    void Destroy() override
    {
        ++g_formsFreed;
        inherited::Destroy();
    }

    void SetDefaults() override
    {
        // Square 60-unit pads by the form's units, and a count of 4.
        EditPadSize->SetState(DefaultCoord(FUnits, 60.0f));
        EditCount->SetValue(4);
    }
    // Reads the name at load time, so TestWizard_SetPictureName must be called before the run it
    // should affect.
    void LoadPictures() override { LoadPicture(Image_Pads, g_pictureName.c_str()); }

    void FillParameters(TWizardParams* Params) override
    {
        // One edit sizes both axes on all three layers, and one shape is applied to all three;
        // NamingDirection is 1 only when the second radio is checked.
        SetParamsName(*Params, EditName->GetText());
        Params->PadTemplate.Layer = 1;
        Params->PadTemplate.TopX = Params->PadTemplate.MidX = Params->PadTemplate.BottomX = EditPadSize->GetState();
        Params->PadTemplate.TopY = Params->PadTemplate.MidY = Params->PadTemplate.BottomY = EditPadSize->GetState();
        const uint8_t shape = static_cast<uint8_t>(EditShape->GetState());
        Params->PadTemplate.TopShape = Params->PadTemplate.MidShape = Params->PadTemplate.BottomShape = shape;
        Params->OffsetX = EditOffset->GetState();
        Params->RowCount = EditCount->GetValue();
        Params->NamingDirection = RadioSecond->GetChecked() ? 1 : 0;
    }

    TXPTabSheet* QuestionOne = nullptr;
    TXPTabSheet* QuestionTwo = nullptr;
    TXPEdit* EditName = nullptr;
    TEditCoord* EditPadSize = nullptr;
    TEditCoord* EditOffset = nullptr;
    TXPSpinEdit* EditCount = nullptr;
    TXPRadioButton* RadioFirst = nullptr;
    TXPRadioButton* RadioSecond = nullptr;
    TEditShape* EditShape = nullptr;
    TImage* Image_Pads = nullptr;
};

// Lists each of the ten control fields declared above by name.
PW_BEGIN_CLASS(TTestWizardForm, TComponentWizardForm)
    PW_FIELD(QuestionOne)
    PW_FIELD(QuestionTwo)
    PW_FIELD(EditName)
    PW_FIELD(EditPadSize)
    PW_FIELD(EditOffset)
    PW_FIELD(EditCount)
    PW_FIELD(RadioFirst)
    PW_FIELD(RadioSecond)
    PW_FIELD(EditShape)
    PW_FIELD(Image_Pads)
PW_END_CLASS()

// One pad named "1" at (OffsetX, 0) from the origin, as the form gives it.
class TTestWizard : public TComponentWizard {
public:
    // Set by the family's binding lambda before the run; ReadParameters dereferences it unchecked.
    IWizardForm* Form = nullptr;

    void ReadParameters() override { Form->FillParameters(&Params); }
    void CreatePads() override
    {
        TPcbPad pad(0);
        PlacePad(pad, Params.PadTemplate, Params.OffsetX, 0, nullptr, "1");
    }
    void CreateOutline() override {}
    // Only the single pad centre (OffsetX, 0) enters the extent; the pad's size does not.
    void MeasureFootprint(TFootprintExtent& Extent) override { Extent.Include(Params.OffsetX, 0); }
};

namespace {

// The running form as bound by Family; the query exports answer -1 or null while it is null.
TComponentWizardForm* g_form = nullptr;

// In order: the generator factory, the form factory, and the binder that joins them and records
// the form for the exports.
const TWizardFamily Family{
    [] { return new TTestWizard(); },
    [](RT_PCB::TUnit Units) -> TComponentWizardForm* {
        return TComponentWizardForm::CreateWizardForm<TTestWizardForm>(Units);
    },
    [](TComponentWizard* G, TComponentWizardForm* F) {
        static_cast<TTestWizard*>(G)->Form = F;
        g_form = F;
    },
    nullptr, nullptr};

}  // namespace

extern "C" int32_t __stdcall RunWizard(int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint32_t Units)
{
    const int32_t result = RunFamilyWizard(Family, Left, Top, Width, Height, Units);
    // Cleared once the run returns, so later page or control queries report no form.
    g_form = nullptr;
    return result;
}

extern "C" const char* __stdcall GetComponentWizardDescription()
{
    return "Test Wizard (TEST)";
}

extern "C" void __stdcall TestWizard_SetMessageProc(void(__stdcall* Proc)(const char* Text))
{
    g_messageProc = Proc;
    // A null Proc also clears the library's handler, which per the header returns messages to the
    // error box.
    SetWizardMessageProc(Proc ? ForwardMessage : nullptr);
}

extern "C" void __stdcall TestWizard_SetPictureName(const char* Name)
{
    // Null and "" both restore the library's own bitmap.
    g_pictureName = Name && *Name ? Name : "WIZARD_TOPBACK";
}

extern "C" int32_t __stdcall TestWizard_CurrentPage()
{
    return g_form && RunningWizard() ? g_form->CompWizard->CurrentPage() : -1;
}

extern "C" HWND __stdcall TestWizard_FindControl(const char* Name)
{
    if (!g_form || !RunningWizard() || !Name)
        return nullptr;
    // Components that are not windowed controls cast to null and yield no handle.
    auto* control = dynamic_cast<TWinControl*>(g_form->FindComponent(Name));
    return control ? control->Handle() : nullptr;
}

extern "C" int32_t __stdcall TestWizard_FormCount(int32_t* Freed)
{
    // Freed is optional; only the made count is returned.
    if (Freed)
        *Freed = g_formsFreed;
    return g_formsMade;
}

extern "C" void __stdcall TestWizard_SetLook(int32_t UseXPColors, int32_t ThemesActive, uint32_t MajorVersion,
                                              uint32_t MinorVersion)
{
    // The integer flags become booleans by nonzero test before the environment is installed.
    TXPLookEnvironment e;
    e.ThemesActive = ThemesActive != 0;
    e.MajorVersion = MajorVersion;
    e.MinorVersion = MinorVersion;
    SetXPLookEnvironment(&e);
    SetUseXPColors(UseXPColors != 0);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID Reserved)
{
    return WizardLibraryDllMain(Reason, Reserved);
}
