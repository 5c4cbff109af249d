// The wizard panel: a caption band (the page's caption, its instructions and a caption image on
// the "WIZARD_TOPBACK" background with the "WIZARD_KEYLINE" line), the pages of a page control
// with their tabs hidden, and a button bar with Cancel, Back, Next and Finish. It steps the page
// control, enables the buttons by the page's place and by switches, and raises the events the
// wizards drive their pages with.
#pragma once

#include "XPTabs.h"

#include "ExtCtrls.h"
#include "ImgList.h"
#include "StdCtrls.h"

class TXPExtPanel;
class TXPBitBtn;

using TPageChangingEvent = TEvent<void(TObject* Sender, int OldPage, int& NewPage)>;
using TPageChangedEvent = TEvent<void(TObject* Sender, int OldPage, const int NewPage)>;
using TOnFinishedEnabled = TEvent<void(TObject* Sender, bool& AFinishEnabled)>;

enum TXPWizardButton : uint8_t { xwbCancel = 0, xwbBack = 1, xwbNext = 2, xwbFinish = 3 };

class TXPWizard : public TPanel {
    PW_DECLARE_CLASS(TXPWizard, TPanel)

    static TXPWizard* Create(TComponent* AOwner) { return Construct<TXPWizard>(AOwner); }
    void Init(TComponent* AOwner);
    void Destroy() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // The page control's current index; -1 without one. Setting it clamps through the page
    // control and raises neither OnPageChanging nor OnPageChanged.
    int CurrentPage() const;
    void SetCurrentPage(int Value);
    // A switch is an upper bound: the button is enabled only when the page's place allows it too.
    void SetButtonEnabled(TXPWizardButton Button, bool Value);
    bool ButtonSwitch(TXPWizardButton Button) const { return FButtonSwitches[Button]; }
    void StepPage(int Delta);
    void UpdateButtons();

    bool CaptionOnFirstPage() const noexcept { return FCaptionOnFirstPage; }
    void SetCaptionOnFirstPage(bool Value);
    bool CaptionOnLastPage() const noexcept { return FCaptionOnLastPage; }
    void SetCaptionOnLastPage(bool Value);
    TXPPageControl* PageControl() const noexcept { return FPageControl; }
    void SetPageControl(TXPPageControl* Value);
    TImageList* CaptionImages() const noexcept { return FCaptionImages; }
    void SetCaptionImages(TImageList* Value);
    TLeftRight CaptionImageAlignment() const noexcept { return FCaptionImageAlignment; }
    void SetCaptionImageAlignment(TLeftRight Value);
    int CaptionImageWidth() const noexcept { return FCaptionImageWidth; }
    void SetCaptionImageWidth(int Value);
    int CaptionTextOffset() const noexcept { return FCaptionTextOffset; }
    void SetCaptionTextOffset(int Value);
    const std::string& BackCaption() const noexcept { return FBackCaption; }
    void SetBackCaption(const std::string& Value);
    const std::string& NextCaption() const noexcept { return FNextCaption; }
    void SetNextCaption(const std::string& Value);
    const std::string& CancelCaption() const noexcept { return FCancelCaption; }
    void SetCancelCaption(const std::string& Value);
    const std::string& FinishCaption() const noexcept { return FFinishCaption; }
    void SetFinishCaption(const std::string& Value);
    TStrings* PageCaptions() const noexcept { return FPageCaptions; }
    void SetPageCaptions(TStrings* Value) { FPageCaptions->Assign(Value); }
    TStrings* PageInstructions() const noexcept { return FPageInstructions; }
    void SetPageInstructions(TStrings* Value) { FPageInstructions->Assign(Value); }

    TNotifyEvent OnBackClick;
    TNotifyEvent OnNextClick;
    // Spelled so: form resources bind their Finish handlers under this name.
    TNotifyEvent OnFinshClick;
    TNotifyEvent OnCancelClick;
    TPageChangedEvent OnPageChanged;
    TPageChangingEvent OnPageChanging;
    TOnFinishedEnabled OnFinishedEnabled;

    // The inner parts, for the forms and the tests.
    TXPBitBtn* CancelButton() const noexcept { return FButtons[xwbCancel]; }
    TXPBitBtn* BackButton() const noexcept { return FButtons[xwbBack]; }
    TXPBitBtn* NextButton() const noexcept { return FButtons[xwbNext]; }
    TXPBitBtn* FinishButton() const noexcept { return FButtons[xwbFinish]; }
    TXPExtPanel* CaptionBand() const noexcept { return FCaptionBand; }
    TXPExtPanel* ButtonBar() const noexcept { return FButtonBar; }
    TLabel* CaptionLabel() const noexcept { return FCaptionLabel; }
    TLabel* InstructionLabel() const noexcept { return FInstructionLabel; }
    TImage* Keyline() const noexcept { return FKeyline; }

    void CMDialogKey(TMessage& Message) override;
    void CMShowingChanged(TMessage& Message) override;

protected:
    void Resize() override;

private:
    void LayoutCaption();
    void PositionButtons();
    void UpdateCaptionVisibility();
    void UpdateCaptionImage(int Index);
    void ButtonClick(TObject* Sender);

    bool FCaptionOnFirstPage = true;
    bool FCaptionOnLastPage = true;
    TXPPageControl* FPageControl = nullptr;
    TImageList* FCaptionImages = nullptr;
    TLeftRight FCaptionImageAlignment = taRightJustify;
    int FCaptionImageWidth = 214;
    int FCaptionTextOffset = 16;
    std::string FBackCaption = "< &Back";
    std::string FNextCaption = "&Next >";
    std::string FCancelCaption = "&Cancel";
    std::string FFinishCaption = "&Finish";
    TStringList* FPageCaptions = nullptr;
    TStringList* FPageInstructions = nullptr;
    bool FButtonSwitches[4] = {true, true, true, true};
    bool FPartsCreated = false;
    TXPExtPanel* FButtonBar = nullptr;
    TXPExtPanel* FClientPanel = nullptr;
    TXPExtPanel* FCaptionBand = nullptr;
    TXPExtPanel* FImagePanel = nullptr;
    TImage* FCaptionImage = nullptr;
    TImage* FKeyline = nullptr;
    TXPExtPanel* FTextOffset = nullptr;
    TXPExtPanel* FTextPanel = nullptr;
    TLabel* FCaptionLabel = nullptr;
    TLabel* FInstructionLabel = nullptr;
    TXPBitBtn* FButtons[4] = {};
};

void RegisterWizardClasses();
