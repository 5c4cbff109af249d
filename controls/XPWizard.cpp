/*
 * Builds a wizard panel docked at the bottom that makes all of its own parts in Init: a gradient
 * bar with four buttons, a caption band with an image, a keyline and caption and instruction
 * labels, and a client panel that adopts the linked page control in Loaded. The page control's tab
 * index drives everything else: UpdateButtons enables the buttons from the page position and the
 * caller's switches, and takes the caption, instructions and image for that page from the string
 * lists and image list. Button clicks go through ButtonClick, which runs the user's event and then
 * StepPage to turn the page with changing and changed events. FPartsCreated guards the layout
 * methods from running before Init has made the parts or once Destroy has begun.
 */
#include "XPWizard.h"

#include "WinXPButtons.h"
#include "XPPanels.h"
#include "XPUtils.h"

#include "Forms.h"

#include <algorithm>

namespace {

// Loads a bitmap resource of this library into Bitmap (nothing when the library lacks it).
void LoadLibraryBitmap(TBitmap* Bitmap, const char* Name)
{
    // Resource type 2 is the standard bitmap resource type (RT_BITMAP).
    HMODULE module = FindResourceModule(Name, MAKEINTRESOURCEA(2));
    if (!module)
        return;
    Bitmap->LoadFromResourceName(reinterpret_cast<HINSTANCE>(module), Name);
}

} // namespace

PW_BEGIN_CLASS(TXPWizard, TPanel)
    PW_PROPERTY(CaptionOnFirstPage, CaptionOnFirstPage, SetCaptionOnFirstPage)
    PW_PROPERTY(CaptionOnLastPage, CaptionOnLastPage, SetCaptionOnLastPage)
    PW_PROPERTY(PageControl, PageControl, SetPageControl)
    PW_PROPERTY(CaptionImages, CaptionImages, SetCaptionImages)
    PW_PROPERTY(CaptionImageAlignment, CaptionImageAlignment, SetCaptionImageAlignment)
    PW_PROPERTY(CaptionImageWidth, CaptionImageWidth, SetCaptionImageWidth)
    PW_PROPERTY(CaptionTextOffset, CaptionTextOffset, SetCaptionTextOffset)
    PW_PROPERTY(BackCaption, BackCaption, SetBackCaption)
    PW_PROPERTY(NextCaption, NextCaption, SetNextCaption)
    PW_PROPERTY(CancelCaption, CancelCaption, SetCancelCaption)
    PW_PROPERTY(FinishCaption, FinishCaption, SetFinishCaption)
    PW_EVENT(OnBackClick)
    PW_EVENT(OnNextClick)
    PW_EVENT(OnFinshClick)
    PW_EVENT(OnCancelClick)
    PW_EVENT(OnPageChanged)
    PW_EVENT(OnPageChanging)
    PW_EVENT(OnFinishedEnabled)
    PW_PROPERTY(CurrentPage, CurrentPage, SetCurrentPage)
    PW_PROPERTY(PageCaptions, PageCaptions, SetPageCaptions)
    PW_PROPERTY(PageInstructions, PageInstructions, SetPageInstructions)
PW_END_CLASS()

void TXPWizard::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    TControlStyle style = ControlStyle();
    // Without csAcceptsControls, controls cannot be dropped into the wizard; its children are only
    // the parts made here.
    style.Exclude(csAcceptsControls);
    SetControlStyle(style);
    SetAlign(alBottom);
    SetHeight(200);
    FPageCaptions = TStringList::Create();
    FPageInstructions = TStringList::Create();

    // Alignment stays suspended while the parts are made and aligned, and runs once at EnableAlign
    // below.
    DisableAlign();
    FButtonBar = TXPExtPanel::Create(this);
    FButtonBar->SetKind(epkGradient);
    FButtonBar->SetBeginColor(cl3DDkShadow);
    FButtonBar->SetEndColor(clBtnFace);
    FButtonBar->SetGradientStyle(gsTopShadow);
    FButtonBar->SetHeight(41);
    // Docked at the bottom and created before the client panel, so the client panel fills what the
    // bar and the caption band leave.
    FButtonBar->SetAlign(alBottom);
    FButtonBar->SetParent(this);

    FClientPanel = TXPExtPanel::Create(this);
    FClientPanel->SetKind(epkSimple);
    FClientPanel->SetTransparent(true);
    FClientPanel->SetColor(clWindow);
    FClientPanel->SetBorderWidth(0);
    FClientPanel->SetAlign(alClient);
    FClientPanel->SetParent(this);

    FCaptionBand = TXPExtPanel::Create(this);
    FCaptionBand->SetKind(epkBitmap);
    FCaptionBand->SetTransparent(true);
    FCaptionBand->SetHeight(80);
    FCaptionBand->SetColor(clWindow);
    FCaptionBand->SetBorderWidth(0);
    LoadLibraryBitmap(FCaptionBand->Bitmap(), "WIZARD_TOPBACK");
    FCaptionBand->SetStretch(true);
    FCaptionBand->SetAlign(alTop);
    FCaptionBand->SetParent(this);

    FImagePanel = TXPExtPanel::Create(this);
    FImagePanel->SetKind(epkSimple);
    FImagePanel->SetTransparent(true);
    FImagePanel->SetParent(FCaptionBand);
    // Only the width is set here; LayoutCaption decides which side the image panel docks to.
    FImagePanel->SetWidth(FCaptionImageWidth);

    FCaptionImage = TImage::Create(this);
    FCaptionImage->SetAlign(alClient);
    FCaptionImage->SetParent(FImagePanel);

    FKeyline = TImage::Create(this);
    FKeyline->SetAutoSize(true);
    FKeyline->SetTransparent(false);
    FKeyline->SetStretch(true);
    TBitmap* keyline = TBitmap::Create();
    LoadLibraryBitmap(keyline, "WIZARD_KEYLINE");
    FKeyline->Picture()->SetBitmap(keyline);
    keyline->Free();
    FKeyline->SetAlign(alBottom);
    FKeyline->SetParent(FImagePanel);

    FTextOffset = TXPExtPanel::Create(this);
    FTextOffset->SetKind(epkSimple);
    FTextOffset->SetParentColor(true);
    FTextOffset->SetTransparent(true);
    FTextOffset->SetParent(FCaptionBand);
    FTextOffset->SetWidth(FCaptionTextOffset);

    FTextPanel = TXPExtPanel::Create(this);
    FTextPanel->SetKind(epkSimple);
    FTextPanel->SetTransparent(true);
    FTextPanel->SetBorderWidth(5);
    // The text panel shares the band's colour, so the text area matches the band.
    FTextPanel->SetColor(FCaptionBand->Color());
    FTextPanel->SetAlign(alClient);
    FTextPanel->SetParent(FCaptionBand);

    // From the top: a spacer, the caption, a spacer, the instructions.
    TBevel* spacer = TBevel::Create(this);
    spacer->SetShape(bsSpacer);
    spacer->SetHeight(6);
    spacer->SetAlign(alTop);
    spacer->SetParent(FTextPanel);
    FCaptionLabel = TLabel::Create(this);
    FCaptionLabel->SetTop(10);
    FCaptionLabel->SetAlign(alTop);
    FCaptionLabel->SetAutoSize(true);
    FCaptionLabel->SetTransparent(true);
    FCaptionLabel->SetWordWrap(false);
    FCaptionLabel->SetParentFont(false);
    FCaptionLabel->Font()->SetName("Arial");
    FCaptionLabel->Font()->SetSize(10);
    FCaptionLabel->Font()->SetStyle(TFontStyles{fsBold});
    FCaptionLabel->SetParent(FTextPanel);
    TBevel* spacer2 = TBevel::Create(this);
    spacer2->SetShape(bsSpacer);
    spacer2->SetHeight(6);
    spacer2->SetTop(40);
    spacer2->SetAlign(alTop);
    spacer2->SetParent(FTextPanel);
    FInstructionLabel = TLabel::Create(this);
    FInstructionLabel->SetAlign(alClient);
    FInstructionLabel->SetAutoSize(true);
    FInstructionLabel->SetWordWrap(true);
    FInstructionLabel->SetTransparent(true);
    FInstructionLabel->SetParentFont(false);
    FInstructionLabel->Font()->SetName("Arial");
    FInstructionLabel->Font()->SetSize(8);
    FInstructionLabel->SetParent(FTextPanel);

    // Every button starts with the same bounds and is moved by PositionButtons; all of them share
    // ButtonClick, which tells them apart by Sender. FButtons is indexed by TXPWizardButton.
    for (int i = 0; i < 4; ++i) {
        TXPBitBtn* b = TXPBitBtn::Create(this);
        b->SetBounds(8, 8, 75, 25);
        b->OnClick = TNotifyEvent(this, &TXPWizard::ButtonClick);
        b->SetParent(FButtonBar);
        FButtons[i] = b;
    }
    // Finish is the default button.
    FButtons[xwbFinish]->SetDefault(true);
    // Set only once every part exists; LayoutCaption, PositionButtons, UpdateButtons and
    // UpdateCaptionVisibility all return early until then.
    FPartsCreated = true;
    LayoutCaption();
    EnableAlign();
    UpdateButtons();
}

void TXPWizard::Destroy()
{
    // Cleared first, so layout and button methods reached while the child parts are torn down in
    // inherited::Destroy return early.
    FPartsCreated = false;
    FreeAndNil(FPageCaptions);
    FreeAndNil(FPageInstructions);
    inherited::Destroy();
}

void TXPWizard::Notification(TComponent* AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Dropping a freed page control or image list through its setter also refreshes the buttons
    // and captions.
    if (AComponent == FPageControl)
        SetPageControl(nullptr);
    if (AComponent == FCaptionImages)
        SetCaptionImages(nullptr);
}

void TXPWizard::Loaded()
{
    inherited::Loaded();
    // In the designer the page control stays where it was placed; only at run time is it moved
    // into the client panel.
    if (ComponentState().Contains(csDesigning))
        return;
    if (FPageControl) {
        if (FPageControl->PageCount() > 0)
            FPageControl->SetActivePageIndex(0);
        FPageControl->SetParent(FClientPanel);
        FPageControl->SetAlign(alClient);
        // A frame in the page control's own colour and hidden tabs leave the Back and Next buttons
        // as the only way between pages.
        FPageControl->Colors()->SetFrameColor(FPageControl->Colors()->Color());
        FPageControl->SetTabsVisible(false);
        FPageControl->SetBorderStyle(bsNone);
        FPageControl->Realign();
    }
    FCaptionBand->SetColor(clWindow);
    FTextPanel->SetColor(FCaptionBand->Color());
    // The band grows to the image height only when an image list has images taller than 20.
    if (FCaptionImages && FCaptionImages->Count() > 0 && FCaptionImages->Height() > 20)
        FCaptionBand->SetHeight(FCaptionImages->Height());
    UpdateButtons();
    PositionButtons();
}

// -- Properties

int TXPWizard::CurrentPage() const
{
    // -1 when there is no page control.
    return FPageControl ? FPageControl->TabIndex() : -1;
}

void TXPWizard::SetCurrentPage(int Value)
{
    if (!FPageControl)
        return;
    FPageControl->SetActivePageIndex(Value);
    UpdateButtons();
}

void TXPWizard::SetButtonEnabled(TXPWizardButton Button, bool Value)
{
    // These switches are combined with the page position in UpdateButtons: a switched-on Next
    // still stays disabled on the last page.
    FButtonSwitches[Button] = Value;
    UpdateButtons();
}

void TXPWizard::SetPageControl(TXPPageControl* Value)
{
    // Setting the same value again returns early, before FreeNotification is registered a second
    // time.
    if (Value == FPageControl)
        return;
    FPageControl = Value;
    if (Value)
        Value->FreeNotification(this);
    UpdateButtons();
}

void TXPWizard::SetCaptionImages(TImageList* Value)
{
    if (Value == FCaptionImages)
        return;
    FCaptionImages = Value;
    if (Value)
        Value->FreeNotification(this);
    UpdateButtons();
}

void TXPWizard::SetCaptionImageAlignment(TLeftRight Value)
{
    if (Value == FCaptionImageAlignment)
        return;
    FCaptionImageAlignment = Value;
    LayoutCaption();
}

void TXPWizard::SetCaptionImageWidth(int Value)
{
    if (Value == FCaptionImageWidth)
        return;
    FCaptionImageWidth = Value;
    LayoutCaption();
}

void TXPWizard::SetCaptionTextOffset(int Value)
{
    if (Value == FCaptionTextOffset)
        return;
    FCaptionTextOffset = Value;
    LayoutCaption();
}

void TXPWizard::SetCaptionOnFirstPage(bool Value)
{
    // Alignment is suspended so the band's visibility change relayouts once.
    DisableAlign();
    FCaptionOnFirstPage = Value;
    UpdateCaptionVisibility();
    EnableAlign();
}

void TXPWizard::SetCaptionOnLastPage(bool Value)
{
    DisableAlign();
    FCaptionOnLastPage = Value;
    UpdateCaptionVisibility();
    EnableAlign();
}

void TXPWizard::SetBackCaption(const std::string& Value)
{
    FBackCaption = Value;
    // The button may not exist yet when the setter runs before Init has made the buttons.
    if (FButtons[xwbBack])
        FButtons[xwbBack]->SetCaption(Value);
    Invalidate();
}

void TXPWizard::SetNextCaption(const std::string& Value)
{
    FNextCaption = Value;
    if (FButtons[xwbNext])
        FButtons[xwbNext]->SetCaption(Value);
    Invalidate();
}

void TXPWizard::SetCancelCaption(const std::string& Value)
{
    FCancelCaption = Value;
    if (FButtons[xwbCancel])
        FButtons[xwbCancel]->SetCaption(Value);
    Invalidate();
}

void TXPWizard::SetFinishCaption(const std::string& Value)
{
    FFinishCaption = Value;
    if (FButtons[xwbFinish])
        FButtons[xwbFinish]->SetCaption(Value);
    Invalidate();
}

// -- Layout

void TXPWizard::LayoutCaption()
{
    if (!FPartsCreated)
        return;
    FTextOffset->SetWidth(FCaptionTextOffset);
    FImagePanel->SetWidth(FCaptionImageWidth);
    FKeyline->SetAlign(alBottom);
    FCaptionImage->SetAlign(alClient);
    // Right: the image docks right and the offset spacer, FCaptionTextOffset wide, docks left
    // before the text. Left: the image docks left and the spacer is hidden, so the offset is not
    // used.
    if (FCaptionImageAlignment == taRightJustify) {
        FImagePanel->SetAlign(alRight);
        FTextOffset->SetVisible(true);
        FTextOffset->SetAlign(alLeft);
    } else {
        FImagePanel->SetAlign(alLeft);
        FTextOffset->SetVisible(false);
    }
    FTextPanel->SetAlign(alClient);
}

void TXPWizard::PositionButtons()
{
    if (!FPartsCreated)
        return;
    const int w = Width();
    // Fixed offsets from the right edge for indexes 0 to 3. Example: width 500 gives lefts 173,
    // 257, 332 and 417; with 75-pixel buttons that leaves gaps of 9, 0 and 10 and a margin of 8 on
    // the right.
    const int lefts[4] = {w - 327, w - 243, w - 168, w - 83};
    for (int i = 0; i < 4; ++i)
        FButtons[i]->SetLeft(lefts[i]);
}

void TXPWizard::Resize()
{
    inherited::Resize();
    // Without a page control nothing is realigned and the buttons keep their positions.
    if (FPartsCreated && FPageControl) {
        Realign();
        FPageControl->Realign();
        PositionButtons();
    }
}

void TXPWizard::CMShowingChanged(TMessage& Message)
{
    inherited::CMShowingChanged(Message);
    if (!Showing() || !FPartsCreated)
        return;
    Realign();
    if (FPageControl)
        FPageControl->Realign();
    PositionButtons();
    // Next takes the focus when the wizard is shown at run time, so Enter steps forward at once.
    if (!ComponentState().Contains(csDesigning) && FButtons[xwbNext]->CanFocus())
        FButtons[xwbNext]->SetFocus();
}

// -- Buttons and captions

void TXPWizard::UpdateButtons()
{
    // csDestroying covers changes that arrive while the component is freed but before Destroy has
    // cleared FPartsCreated.
    if (!FPartsCreated || ComponentState().Contains(csDestroying))
        return;
    DisableAlign();
    FButtons[xwbCancel]->SetEnabled(FButtonSwitches[xwbCancel]);
    if (FPageControl) {
        const int n = FPageControl->PageCount();
        int i = FPageControl->TabIndex();
        // No active page while pages exist: the first page is selected so the index checks below
        // are valid.
        if (i == -1 && n > 0) {
            FPageControl->SetActivePageIndex(0);
            i = 0;
        }
        FButtons[xwbBack]->SetEnabled(FButtonSwitches[xwbBack] && i > 0);
        FButtons[xwbNext]->SetEnabled(FButtonSwitches[xwbNext] && i < n - 1);
        bool finish = false;
        OnFinishedEnabled(this, finish);
        // Example with 3 pages: on page 0 Back is off and Next on; on page 2 Next is off and
        // Finish follows its switch. A handler that sets finish to true enables Finish on any
        // page.
        FButtons[xwbFinish]->SetEnabled((FButtonSwitches[xwbFinish] && i == n - 1) || finish);
        // A page without an entry in the list keeps the label's previous text.
        if (i >= 0 && i < FPageCaptions->Count())
            FCaptionLabel->SetCaption(FPageCaptions->Strings(i));
        if (i >= 0 && i < FPageInstructions->Count())
            FInstructionLabel->SetCaption(FPageInstructions->Strings(i));
        UpdateCaptionImage(i);
        UpdateCaptionVisibility();
    } else {
        // Without a page control the labels show placeholder text and only Cancel can be enabled.
        FCaptionLabel->SetCaption("Page Caption");
        FInstructionLabel->SetCaption("Page Instructions");
        FCaptionBand->SetVisible(true);
        FButtons[xwbBack]->SetEnabled(false);
        FButtons[xwbNext]->SetEnabled(false);
        FButtons[xwbFinish]->SetEnabled(false);
        UpdateCaptionImage(0);
    }
    FCaptionBand->SetColor(clWindow);
    FTextPanel->SetColor(FCaptionBand->Color());
    // Captions are reapplied on every update, so the buttons show the stored captions whatever
    // changed them.
    FButtons[xwbCancel]->SetCaption(FCancelCaption);
    FButtons[xwbBack]->SetCaption(FBackCaption);
    FButtons[xwbNext]->SetCaption(FNextCaption);
    FButtons[xwbFinish]->SetCaption(FFinishCaption);
    EnableAlign();
}

void TXPWizard::UpdateCaptionVisibility()
{
    if (!FPartsCreated)
        return;
    if (!FPageControl) {
        FCaptionBand->SetVisible(true);
        return;
    }
    const int n = FPageControl->PageCount(), i = FPageControl->TabIndex();
    // Middle pages always show the band; the first and last show it only when their flag is set.
    // With one page, index 0 is both first and last, so either flag shows it.
    FCaptionBand->SetVisible((FCaptionOnFirstPage && i == 0) || (FCaptionOnLastPage && i == n - 1) ||
                             (i > 0 && i < n - 1));
}

void TXPWizard::UpdateCaptionImage(int Index)
{
    // Without a caption on the first page, page 1 shows image 0. The index is then clamped to the
    // list: with the flag off, page 3 and two images, 2 becomes 1.
    int index = FCaptionOnFirstPage ? Index : Index - 1;
    if (index < 0)
        index = 0;
    if (!FCaptionImages)
        return;
    const int count = FCaptionImages->Count();
    if (count == 0)
        return;
    if (index >= count)
        index = count - 1;
    TBitmap* bitmap = FCaptionImage->Picture()->Bitmap();
    FCaptionImages->GetBitmap(index, bitmap);
    FCaptionBand->Invalidate();
}

void TXPWizard::StepPage(int Delta)
{
    if (!FPageControl)
        return;
    const int n = FPageControl->PageCount();
    int oldPage = FPageControl->TabIndex();
    // No active page counts as page 0.
    if (oldPage == -1 && n > 0)
        oldPage = 0;
    int newPage = oldPage + Delta;
    // Back on the first page or Next on the last does nothing, not even the changing event.
    if (newPage < 0 || newPage >= n)
        return;
    OnPageChanging(this, oldPage, newPage);
    if (newPage != oldPage) {
        FPageControl->SetActivePageIndex(newPage);
        // The buttons and captions are updated and the layout redone before OnPageChanged, so its
        // handler sees the new page in place.
        UpdateButtons();
        Realign();
        FPageControl->Realign();
        OnPageChanged(this, oldPage, newPage);
    }
    // Runs even when the page did not change, so the layout and the button positions are redone.
    Resize();
    // Reaching the last page moves the focus to Finish when it can take it.
    if (newPage == n - 1 && FButtons[xwbFinish]->CanFocus())
        FButtons[xwbFinish]->SetFocus();
}

void TXPWizard::ButtonClick(TObject* Sender)
{
    // The button's event first: a handler that turns the page itself decides where the step
    // starts.
    if (Sender == FButtons[xwbBack]) {
        OnBackClick(this);
        StepPage(-1);
    } else if (Sender == FButtons[xwbNext]) {
        OnNextClick(this);
        StepPage(+1);
    } else if (Sender == FButtons[xwbCancel]) {
        OnCancelClick(this);
    } else if (Sender == FButtons[xwbFinish]) {
        OnFinshClick(this);
    }
}

void TXPWizard::CMDialogKey(TMessage& Message)
{
    // GetKeyState is negative while a key is down: with Shift, Ctrl or Alt held the method returns
    // at once.
    if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return;
    if (Message.CharCode() == VK_RETURN) {
        // Enter clicks Back, Next or Finish only when that button is enabled and has the focus;
        // Cancel is not in the list.
        for (TXPWizardButton b : {xwbNext, xwbBack, xwbFinish}) {
            TXPBitBtn* button = FButtons[b];
            if (button->Enabled() && button->Focused()) {
                button->Click();
                break;
            }
        }
        // Consumed whichever control has the focus.
        Message.Result = 1;
        return;
    }
    if (Message.CharCode() == VK_ESCAPE) {
        // Escape clicks Cancel only when it is enabled, but the key is consumed either way.
        if (FButtons[xwbCancel]->Enabled())
            FButtons[xwbCancel]->Click();
        Message.Result = 1;
        return;
    }
    inherited::CMDialogKey(Message);
}

void RegisterWizardClasses()
{
    // Registration is by class name and happens only once; a second call finds the class already
    // registered.
    if (!GetPersistentClass(TXPWizard::StaticClass().ClassName()))
        RegisterPersistentClass(TXPWizard::StaticClass());
}
