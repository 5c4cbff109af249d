/*
 * Routes the ball-grid-array form's Back and Next through GoToPage, which refreshes the naming
 * picture or the layout preview on arrival; Cancel answers WizardCancelled.
 */
#include "Bga2nb.h"

#include "XPWizard.h"

PW_BEGIN_CLASS(TBGAForm, TSquareGridForm)
    PW_HANDLER(BackButtonClick)
    PW_HANDLER(NextButtonClick)
    PW_HANDLER(CompWizardCancelClick)
PW_END_CLASS()

void TBGAForm::GoToPage(int Target)
{
    TComponentWizardForm::GoToPage(Target);
    if (Target == NamingPage)
        NamingStyleCbBChange(this);
    else if (Target == LayoutPage)
        DrawLayoutPreview();
}

void TBGAForm::BackButtonClick(TObject*)
{
    // From page 1 this asks for page 0, which the base GoToPage turns into closing with
    // WizardBack.
    GoToPage(CompWizard->CurrentPage() - 1);
}

void TBGAForm::NextButtonClick(TObject*)
{
    GoToPage(CompWizard->CurrentPage() + 1);
}

void TBGAForm::CompWizardCancelClick(TObject*)
{
    SetModalResult(WizardCancelled);
}
