// The demonstration: a wizard dialog read from its form resource, with three pages on a page
// control, opens on the display in each look, steps between its pages, and leaves a picture of
// itself in each look in the build tree (demo/<look>-<page>.png).
#include <gtest/gtest.h>

#include "HostClient.h"
#include "RT_ClientServerInterface.h"
#include "Rt_forms.h"
#include "Snapshot.h"
#include "TestSupport.h"
#include "XPTabs.h"
#include "XPThemeForm.h"
#include "XPUtils.h"

#include "StdCtrls.h"

#include <string>

class TDemoWizard : public TWizardDialog {
    PW_DECLARE_CLASS(TDemoWizard, TWizardDialog)
    static TDemoWizard* Create(TComponent* AOwner) { return Construct<TDemoWizard>(AOwner); }
    TXPPageControl* Pages = nullptr;
    TXPTabSheet* First = nullptr;
    TXPTabSheet* Second = nullptr;
    TXPTabSheet* Third = nullptr;
    TLabel* FirstNote = nullptr;
    TLabel* SecondNote = nullptr;
    TLabel* ThirdNote = nullptr;
};
PW_BEGIN_CLASS(TDemoWizard, TWizardDialog)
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
        dialog->Pages->SetActivePageIndex(0);
        dialog->Show();
        SetWindowPos(dialog->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        Pump();
        const std::string folder = DemoFolder();
        const int steps[] = {1, 2, 1};
        EXPECT_EQ(dialog->Pages->ActivePage(), dialog->First);
        EXPECT_TRUE(snapshot::CaptureWindow(dialog->Handle(), folder + look.Name + "-page0.png"));
        int shot = 1;
        for (int page : steps) {
            dialog->Pages->SetActivePageIndex(page);
            RedrawWindow(dialog->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump();
            EXPECT_EQ(dialog->Pages->TabIndex(), page) << look.Name;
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
