// The demonstration: a wizard dialog read from its form resource, with a wizard panel and three
// pages on a page control, opens on the display in each look, steps with clicks on Next and Back,
// and leaves a picture of itself after each step in each look in the build tree
// (demo/<look>-*.png).
#include <gtest/gtest.h>

#include "HostClient.h"
#include "RT_ClientServerInterface.h"
#include "Rt_forms.h"
#include "Snapshot.h"
#include "TestSupport.h"
#include "WinXPButtons.h"
#include "XPTabs.h"
#include "XPWizard.h"
#include "XPThemeForm.h"
#include "XPUtils.h"

#include "StdCtrls.h"

#include <string>

class TDemoWizard : public TWizardDialog {
    PW_DECLARE_CLASS(TDemoWizard, TWizardDialog)
    static TDemoWizard* Create(TComponent* AOwner) { return Construct<TDemoWizard>(AOwner); }
    TXPWizard* Wizard = nullptr;
    TXPPageControl* Pages = nullptr;
    TXPTabSheet* First = nullptr;
    TXPTabSheet* Second = nullptr;
    TXPTabSheet* Third = nullptr;
    TLabel* FirstNote = nullptr;
    TLabel* SecondNote = nullptr;
    TLabel* ThirdNote = nullptr;
};
PW_BEGIN_CLASS(TDemoWizard, TWizardDialog)
    PW_FIELD(Wizard)
    PW_FIELD(Pages)
    PW_FIELD(First)
    PW_FIELD(Second)
    PW_FIELD(Third)
    PW_FIELD(FirstNote)
    PW_FIELD(SecondNote)
    PW_FIELD(ThirdNote)
PW_END_CLASS()

namespace {

void Pump()
{
    MSG m;
    for (int i = 0; i < 50; ++i) {
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
}

std::string DemoFolder()
{
    std::string folder = ExeFolder() + "..\\demo\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

struct Look {
    const char* Name;
    TXPLookEnvironment Environment;
    TXPLookMode Mode;
};

TEST(Demonstration, AWizardDialogFromItsFormStepsItsPagesInEachLook)
{
    SetClientInterface(nullptr);
    const Look looks[] = {
        {"classic", {false, 6, 1}, xlmClassic},
        {"xpcolors", {false, 5, 0}, xlmXPColors},
        {"themed", {true, 6, 1}, xlmThemed},
    };
    for (const Look& look : looks) {
        SetXPLookEnvironment(&look.Environment);
        SetUseXPColors(true);
        ASSERT_EQ(GetXPLookMode(), look.Mode) << look.Name;
        TDemoWizard* dialog = TDemoWizard::Create(nullptr);
        EXPECT_EQ(FindFormTheme(dialog) != nullptr, look.Mode == xlmXPColors) << look.Name;
        ASSERT_EQ(dialog->Pages->PageCount(), 3);
        EXPECT_EQ(dialog->Wizard->CurrentPage(), 0);
        dialog->Show();
        SetWindowPos(dialog->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        Pump();
        const std::string folder = DemoFolder();
        // Next, Next, Back: clicks posted to the buttons as the robot does.
        struct Step {
            TXPBitBtn* Button;
            int Page;
        } steps[] = {{dialog->Wizard->NextButton(), 1}, {dialog->Wizard->NextButton(), 2},
                     {dialog->Wizard->BackButton(), 1}};
        EXPECT_EQ(dialog->Pages->ActivePage(), dialog->First);
        EXPECT_TRUE(snapshot::CaptureWindow(dialog->Handle(), folder + look.Name + "-page0.png"));
        int shot = 1;
        for (const Step& step : steps) {
            const int page = step.Page;
            HWND button = step.Button->Handle();
            PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(10, 10));
            PostMessageA(button, WM_LBUTTONUP, 0, PointToLParam(10, 10));
            Pump();
            RedrawWindow(dialog->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump();
            EXPECT_EQ(dialog->Wizard->CurrentPage(), page) << look.Name;
            EXPECT_EQ(dialog->Wizard->BackButton()->Enabled(), page > 0) << look.Name;
            EXPECT_EQ(dialog->Wizard->NextButton()->Enabled(), page < 2) << look.Name;
            EXPECT_EQ(dialog->Wizard->FinishButton()->Enabled(), page == 2) << look.Name;
            EXPECT_TRUE(dialog->Pages->Pages(page)->Visible()) << look.Name;
            EXPECT_TRUE(snapshot::CaptureWindow(dialog->Handle(), folder + look.Name + "-step" + std::to_string(shot++) +
                                                                     "-page" + std::to_string(page) + ".png"));
        }
        dialog->Hide();
        dialog->Free();
    }
    SetXPLookEnvironment(nullptr);
    SetClientInterface(HostClientInterface());
}

} // namespace
