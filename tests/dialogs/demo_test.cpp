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

#include <algorithm>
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

// How much of a picture's title bar lies between two colours, channel by channel: the system's
// caption is a gradient from the active caption's colour to its gradient colour.
double CaptionShare(const snapshot::Capture& C, COLORREF a, COLORREF b)
{
    const RECT& r = C.Caption;
    int in = 0, all = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x, ++all) {
            const uint32_t p = C.Pixels[static_cast<size_t>(y) * C.Width + x];  // 0x00RRGGBB
            const int got[3] = {static_cast<int>(p >> 16) & 0xFF, static_cast<int>(p >> 8) & 0xFF, static_cast<int>(p) & 0xFF};
            const int from[3] = {GetRValue(a), GetGValue(a), GetBValue(a)};
            const int to[3] = {GetRValue(b), GetGValue(b), GetBValue(b)};
            bool between = true;
            for (int k = 0; k < 3; ++k)
                between = between && got[k] >= std::min(from[k], to[k]) && got[k] <= std::max(from[k], to[k]);
            in += between;
        }
    return all ? static_cast<double>(in) / all : 0.0;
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
        snapshot::Capture seen;
        EXPECT_TRUE(snapshot::CaptureWindow(dialog->Handle(), folder + look.Name + "-page0.png", &seen));
        // The title bar is in the picture as the screen shows it, not a black strip: the
        // system's caption colours behind the title, or the form's own title bar where it draws
        // its frame itself.
        ASSERT_GT(seen.Caption.bottom - seen.Caption.top, 10) << look.Name;
        EXPECT_LT(CaptionShare(seen, RGB(0, 0, 0), RGB(0, 0, 0)), 0.2) << look.Name;
        if (!FindFormTheme(dialog)) {
            EXPECT_GT(CaptionShare(seen, GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_GRADIENTACTIVECAPTION)), 0.6)
                << look.Name;
        }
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
