// The wizard panel in real windows, read from a form resource: the button-state table, the
// button handler that runs before the step, the OnPageChanging veto and clamp, CurrentPage,
// captions that keep the last text, the caption image by page, Enter and Escape (also through the message loop, with and without
// Shift, Ctrl or Alt held), and the caption band.
#include <gtest/gtest.h>

#include "RT_ClientServerInterface.h"
#include "Rt_forms.h"
#include "WinXPButtons.h"
#include "XPPanels.h"
#include "XPWizard.h"

#include "ExtCtrls.h"
#include "ImgList.h"
#include "StdCtrls.h"

#include "../controls/Surface.h"
#include "DialogInput.h"

#include <string>
#include <vector>

class TWizardPanelBox : public TWizardDialog {
    PW_DECLARE_CLASS(TWizardPanelBox, TWizardDialog)
    static TWizardPanelBox* Create(TComponent* AOwner) { return Construct<TWizardPanelBox>(AOwner); }
    TXPWizard* Wizard = nullptr;
    TXPPageControl* Pages = nullptr;
    TXPTabSheet* First = nullptr;
    TXPTabSheet* Second = nullptr;
    TXPTabSheet* Third = nullptr;
    TCheckBox* FirstCheck = nullptr;
    int Finishes = 0;
    void CompWizardFinshClick(TObject*) { ++Finishes; }
};
PW_BEGIN_CLASS(TWizardPanelBox, TWizardDialog)
    PW_FIELD(Wizard)
    PW_FIELD(Pages)
    PW_FIELD(First)
    PW_FIELD(Second)
    PW_FIELD(Third)
    PW_FIELD(FirstCheck)
    PW_HANDLER(CompWizardFinshClick)
PW_END_CLASS()

namespace {

class WizardPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClientInterface(nullptr);
        Box = TWizardPanelBox::Create(nullptr);
        W = Box->Wizard;
        Box->Show();
        W->OnBackClick = [this](TObject*) { Log.push_back("back"); };
        W->OnNextClick = [this](TObject*) { Log.push_back("next"); };
        W->OnCancelClick = [this](TObject*) { Log.push_back("cancel"); };
        W->OnPageChanging = [this](TObject*, int Old, int& New) {
            Log.push_back("changing " + std::to_string(Old) + ">" + std::to_string(New));
            if (Redirect != -100)
                New = Redirect;
        };
        W->OnPageChanged = [this](TObject*, int Old, const int New) {
            Log.push_back("changed " + std::to_string(Old) + ">" + std::to_string(New));
        };
    }
    void TearDown() override
    {
        Box->Hide();
        Box->Free();
    }
    std::string States()
    {
        std::string s;
        for (TXPBitBtn* b : {W->CancelButton(), W->BackButton(), W->NextButton(), W->FinishButton()})
            s += b->Enabled() ? '1' : '0';
        return s;
    }

    TWizardPanelBox* Box = nullptr;
    TXPWizard* W = nullptr;
    std::vector<std::string> Log;
    int Redirect = -100;
};

TEST_F(WizardPanels, ButtonsFollowThePageAndTheSwitches)
{
    // The form names the third page active: the wizard starts on the first anyway, with the
    // focus on Next once shown.
    EXPECT_EQ(W->CurrentPage(), 0);
    EXPECT_EQ(Box->Pages->ActivePage(), Box->First);
    EXPECT_TRUE(W->NextButton()->Focused());
    // Cancel, Back, Next, Finish.
    EXPECT_EQ(States(), "1010");
    W->NextButton()->Click();
    EXPECT_EQ(States(), "1110");
    W->NextButton()->Click();
    EXPECT_EQ(W->CurrentPage(), 2);
    EXPECT_EQ(States(), "1101");
    EXPECT_TRUE(W->FinishButton()->Focused());

    W->SetButtonEnabled(xwbFinish, false);
    EXPECT_EQ(States(), "1100");
    bool finish = true;
    W->OnFinishedEnabled = [&](TObject*, bool& Enabled) { Enabled = finish; };
    W->SetCurrentPage(0);
    EXPECT_EQ(States(), "1011");
    W->SetButtonEnabled(xwbCancel, false);
    EXPECT_EQ(States(), "0011");

    W->FinishButton()->Click();
    EXPECT_EQ(Box->Finishes, 1);
}

TEST_F(WizardPanels, TheHandlerRunsBeforeTheStepAndTheStepReadsThePageAfresh)
{
    W->SetCurrentPage(1);
    Log.clear();
    W->OnNextClick = [this](TObject*) {
        Log.push_back("next");
        W->SetCurrentPage(0);
    };
    W->NextButton()->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"next", "changing 0>1", "changed 0>1"}));
    EXPECT_EQ(W->CurrentPage(), 1);

    // Back on page 0 and Next on the last page: the button's event only.
    W->SetCurrentPage(0);
    Log.clear();
    W->BackButton()->Click(); // disabled buttons still click when asked in code
    W->SetCurrentPage(2);
    W->OnNextClick = [this](TObject*) { Log.push_back("next"); };
    W->NextButton()->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"back", "next"}));
}

TEST_F(WizardPanels, OnPageChangingVetoesOrSendsBeyondTheEnd)
{
    Redirect = 0;
    W->NextButton()->Click();
    EXPECT_EQ(W->CurrentPage(), 0);
    EXPECT_EQ(Log, (std::vector<std::string>{"next", "changing 0>1"}));

    Redirect = 10;
    Log.clear();
    W->NextButton()->Click();
    EXPECT_EQ(W->CurrentPage(), 2);
    EXPECT_EQ(Log, (std::vector<std::string>{"next", "changing 0>1", "changed 0>10"}));
}

TEST_F(WizardPanels, CurrentPageClampsAndCaptionsKeepTheLastText)
{
    W->SetCurrentPage(5);
    EXPECT_EQ(W->CurrentPage(), 2);
    EXPECT_TRUE(Log.empty());
    W->SetCurrentPage(1);
    EXPECT_EQ(W->CaptionLabel()->Caption(), "Pattern");
    EXPECT_EQ(W->InstructionLabel()->Caption(), "Choose the pattern.");
    // Two captions for three pages: the third keeps "Pattern".
    W->SetCurrentPage(2);
    EXPECT_EQ(W->CaptionLabel()->Caption(), "Pattern");
    EXPECT_EQ(W->InstructionLabel()->Caption(), "Give the dimensions.");

    // The band: hidden on the first and the last page when neither switch is set.
    EXPECT_FALSE(W->CaptionBand()->Visible());
    W->SetCurrentPage(1);
    EXPECT_TRUE(W->CaptionBand()->Visible());
    EXPECT_EQ(W->CaptionBand()->Height(), 80);
    W->SetCurrentPage(0);
    EXPECT_FALSE(W->CaptionBand()->Visible());

    TXPWizard* bare = TXPWizard::Create(Box);
    EXPECT_EQ(bare->CurrentPage(), -1);
    bare->SetCurrentPage(1);
    EXPECT_EQ(bare->CurrentPage(), -1);
    EXPECT_EQ(bare->CaptionLabel()->Caption(), "Page Caption");
    EXPECT_EQ(bare->Align(), alBottom);
    EXPECT_EQ(bare->Height(), 200);
    EXPECT_EQ(bare->BackCaption(), "< &Back");
    EXPECT_EQ(bare->NextCaption(), "&Next >");
}

TEST_F(WizardPanels, EnterIsConsumedAndEscapeCancels)
{
    Box->FirstCheck->SetFocus();
    EXPECT_EQ(W->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(W->CurrentPage(), 0);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(W->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"cancel"}));
    Log.clear();
    W->NextButton()->SetFocus();
    EXPECT_EQ(W->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(W->CurrentPage(), 1);
}

// Keys as the user strikes them. Enter clicks the focused one of Next, Back and Finish (and nothing
// when the focus is on the page); Escape clicks Cancel while it is enabled, wherever the focus is.
// With Shift, Ctrl or Alt held the panel leaves both alone and keeps them from its pages too
// (Ctrl+Tab would otherwise turn the page control's page). A key the panel leaves alone goes on
// as its character: Shift+Enter and Alt+Enter make a carriage return, which the focused button
// takes as its own click; Ctrl+Enter makes a line feed, and Escape's character clicks no button
// here (none is a Cancel button).
TEST_F(WizardPanels, EnterAndEscapeActOnlyWithoutShiftCtrlOrAlt)
{
    enum TFocus { OnNext, OnBack, OnFinish, OnPage };
    const std::vector<std::string> stepped{"next", "changing 0>1", "changed 0>1"};
    const std::vector<std::string> back{"back", "changing 1>0", "changed 1>0"};
    const std::vector<std::string> cancelled{"cancel"};
    const std::vector<std::string> nothing;
    struct Case {
        WORD Key;
        int Held; // 0 for none
        int Start;
        TFocus Focus;
        bool CancelOn;
        int Page;
        const std::vector<std::string>* Log;
        int Finishes;
    } cases[] = {
        {VK_RETURN, 0, 0, OnNext, true, 1, &stepped, 0},
        {VK_RETURN, 0, 1, OnBack, true, 0, &back, 0},
        {VK_RETURN, 0, 2, OnFinish, true, 2, &nothing, 1},
        {VK_RETURN, 0, 0, OnPage, true, 0, &nothing, 0},
        {VK_RETURN, VK_SHIFT, 0, OnNext, true, 1, &stepped, 0},
        {VK_RETURN, VK_CONTROL, 0, OnNext, true, 0, &nothing, 0},
        {VK_RETURN, VK_MENU, 0, OnNext, true, 1, &stepped, 0},
        {VK_ESCAPE, 0, 0, OnNext, true, 0, &cancelled, 0},
        {VK_ESCAPE, 0, 0, OnPage, true, 0, &cancelled, 0},
        {VK_ESCAPE, 0, 0, OnNext, false, 0, &nothing, 0},
        {VK_ESCAPE, VK_SHIFT, 0, OnNext, true, 0, &nothing, 0},
        {VK_ESCAPE, VK_CONTROL, 0, OnNext, true, 0, &nothing, 0},
        {VK_ESCAPE, VK_MENU, 0, OnNext, true, 0, &nothing, 0},
        {VK_ESCAPE, VK_SHIFT, 0, OnPage, true, 0, &nothing, 0},
        {VK_TAB, VK_CONTROL, 0, OnPage, true, 0, &nothing, 0},
    };
    for (const Case& c : cases) {
        const std::string row = "key " + std::to_string(c.Key) + " held " + std::to_string(c.Held) + " on page " +
                                std::to_string(c.Start) + " focus " + std::to_string(c.Focus) +
                                (c.CancelOn ? "" : " without Cancel");
        W->SetButtonEnabled(xwbCancel, c.CancelOn);
        W->SetCurrentPage(c.Start);
        switch (c.Focus) {
        case OnNext: W->NextButton()->SetFocus(); break;
        case OnBack: W->BackButton()->SetFocus(); break;
        case OnFinish: W->FinishButton()->SetFocus(); break;
        case OnPage: Box->FirstCheck->SetFocus(); break;
        }
        Log.clear();
        Box->Finishes = 0;
        if (c.Held)
            ASSERT_TRUE(dlg::PressKey(c.Key, {c.Held})) << row;
        else
            ASSERT_TRUE(dlg::PressKey(c.Key)) << row;
        EXPECT_EQ(W->CurrentPage(), c.Page) << row;
        EXPECT_EQ(Log, *c.Log) << row;
        EXPECT_EQ(Box->Finishes, c.Finishes) << row;
    }
}

// The caption image is the list's image for the page, one earlier when the first page shows no
// band (so the first image belongs to the second page), never before the first image and never
// beyond the last.
TEST_F(WizardPanels, TheCaptionImageFollowsThePage)
{
    const TColor colours[] = {static_cast<TColor>(RGB(200, 30, 40)), static_cast<TColor>(RGB(20, 180, 60))};
    TImageList* list = TImageList::Create(nullptr);
    list->SetWidth(30);
    list->SetHeight(30);
    for (TColor colour : colours) {
        TBitmap* b = TBitmap::Create(30, 30, pf24bit);
        b->Canvas()->Brush()->SetColor(colour);
        b->Canvas()->FillRect(Rect(0, 0, 30, 30));
        list->Add(b, nullptr);
        b->Free();
    }
    ASSERT_EQ(list->Count(), 2);
    TImage* image = nullptr;
    for (int i = 0; i < W->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TImage*>(W->Components(i)); c && c != W->Keyline())
            image = c;
    ASSERT_NE(image, nullptr);
    W->SetCaptionImages(list);

    struct Case {
        bool OnFirstPage;
        int Page;
        int Image;
    } cases[] = {
        {false, 0, 0}, {false, 1, 0}, {false, 2, 1}, {true, 1, 1}, {true, 2, 1}, {true, 0, 0},
    };
    for (const Case& c : cases) {
        W->SetCaptionOnFirstPage(c.OnFirstPage);
        W->SetCurrentPage(c.Page);
        EXPECT_EQ(image->Picture()->Bitmap()->Canvas()->Pixels(15, 15), colours[c.Image])
            << "page " << c.Page << (c.OnFirstPage ? " with" : " without") << " the band on the first page";
    }
    W->SetCaptionImages(nullptr);
    list->Free();
}

TEST_F(WizardPanels, TheBandIsTheStretchedBackgroundWithItsKeylineGrey)
{
    W->SetCurrentPage(1);
    TXPExtPanel* band = W->CaptionBand();
    ASSERT_TRUE(band->Visible());
    ASSERT_EQ(band->Height(), 80);
    TSurface s(band->Width(), 80);
    SendMessageA(band->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(s.DC()),
                 PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_NONCLIENT);
    // Left of the text (the text offset shows the band): white at the top, the keyline grey in
    // the last row; the keyline under the caption image on the right.
    EXPECT_EQ(Hex(s.At(3, 0)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(s.At(3, 40)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(s.At(3, 79)), Hex(RGB(223, 223, 223)));
    EXPECT_EQ(Hex(s.At(band->Width() - 3, 79)), Hex(RGB(223, 223, 223)));
}

TEST_F(WizardPanels, ButtonsSitByThePanelsWidth)
{
    // As read from the form (500 wide), and again after the dialog is made wider and narrower.
    for (int clientWidth : {500, 640, 420}) {
        Box->SetClientWidth(clientWidth);
        const int w = W->Width();
        ASSERT_EQ(w, clientWidth);
        EXPECT_EQ(W->CancelButton()->Left(), w - 327) << w;
        EXPECT_EQ(W->BackButton()->Left(), w - 243) << w;
        EXPECT_EQ(W->NextButton()->Left(), w - 168) << w;
        EXPECT_EQ(W->FinishButton()->Left(), w - 83) << w;
    }
    EXPECT_EQ(W->ButtonBar()->Height(), 41);
    EXPECT_FALSE(Box->Pages->TabsVisible());
    EXPECT_EQ(Box->Pages->BorderStyle(), bsNone);
}

} // namespace
