/*
 * Builds and shows the library's message dialogs. CreateMessageDialog sizes everything in dialog
 * units taken from the form font's average character (AverageCharSize) and measures the message
 * and each requested button caption with MeasureText. It then places an optional icon, a
 * TStaticText "Message" and one TButton per requested button, walking mbYes..mbHelp in enumeration
 * order through the parallel tables below. MessageDlgPos positions, shows modally and frees the
 * form; MessageDlg, ShowMessagePos and ShowMessage only fill in its arguments. TMessageForm adds
 * Ctrl+C, which copies GetFormText's plain-text picture of the dialog to the clipboard.
 */
#include "Dialogs.h"

#include "ExtCtrls.h"
#include "StdCtrls.h"

#include <algorithm>

namespace {

// Indexed by TMsgDlgType; the mtCustom entry is nullptr because that caption comes from the
// application's title instead.
const char* const kCaptions[] = {"Warning", "Error", "Information", "Confirm", nullptr};
// Indexed by TMsgDlgType; nullptr for mtCustom means no icon, and no icon column in the layout.
LPCSTR const kIcons[] = {IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION, nullptr};
// These three tables are indexed by TMsgDlgBtn, so their order must follow mbYes..mbHelp;
// kModalResults has no entry for mbHelp other than 0, no modal result.
const char* const kButtonNames[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry",
                                    "Ignore", "All", "NoToAll", "YesToAll", "Help"};
const char* const kButtonCaptions[] = {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry",
                                       "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"};
const int kModalResults[] = {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, 0};

// The average character size of the font on the screen, for dialog units.
POINT AverageCharSize(TFont* Font)
{
    // 52 letters, upper and lower case; their total width divided by 52 is the average width, e.g.
    // 416 pixels gives 8. tmHeight is the full character height.
    static const char sample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font->Handle());
    SIZE size{};
    GetTextExtentPoint32A(dc, sample, 52, &size);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return POINT{size.cx / 52, tm.tmHeight};
}

RECT MeasureText(TFont* Font, const std::string& Text, int MaxWidth, UINT Flags)
{
    // With DT_CALCRECT DrawTextA only sets the rectangle: right becomes the text's width (wrapping
    // at MaxWidth under DT_WORDBREAK) and bottom its height; MaxWidth 0 with DT_SINGLELINE
    // measures one line.
    RECT r{0, 0, MaxWidth, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font->Handle());
    DrawTextA(dc, Text.c_str(), static_cast<int>(Text.size()), &r, Flags | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return r;
}

} // namespace

PW_BEGIN_CLASS(TMessageForm, TForm)
PW_END_CLASS()

std::string TMessageForm::GetFormText()
{
    const std::string divider = "---------------------------\r\n";
    std::string buttons;
    std::string message;
    // Button captions are joined with three spaces in component order; the message is the caption
    // of the last TStaticText found.
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* button = dynamic_cast<TButton*>(Components(i)))
            buttons += button->Caption() + "   ";
        else if (auto* text = dynamic_cast<TStaticText*>(Components(i)))
            message = text->Caption();
    }
    // Removes the accelerator ampersands from the buttons only, so "N&o to All" reads "No to All".
    buttons.erase(std::remove(buttons.begin(), buttons.end(), '&'), buttons.end());
    return divider + Caption() + "\r\n" + divider + message + "\r\n" + divider + buttons + "\r\n" + divider;
}

void TMessageForm::KeyDown(WORD& Key, TShiftState Shift)
{
    // Ctrl alone; Ctrl+Shift+C does not match.
    if (Shift == TShiftState{ssCtrl} && Key == 'C') {
        MessageBeep(0);
        std::string text = GetFormText();
        if (OpenClipboard(Handle())) {
            EmptyClipboard();
            // One byte more for the terminating NUL, which is copied too, as CF_TEXT text ends
            // with it.
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
            if (memory) {
                char* p = static_cast<char*>(GlobalLock(memory));
                std::copy(text.c_str(), text.c_str() + text.size() + 1, p);
                GlobalUnlock(memory);
                // After a successful SetClipboardData the clipboard owns the memory; only on
                // failure is it freed here.
                if (!SetClipboardData(CF_TEXT, memory))
                    GlobalFree(memory);
            }
            CloseClipboard();
        }
    }
    // Called in every case, so the form's own key handling still sees Ctrl+C.
    inherited::KeyDown(Key, Shift);
}

TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    TMessageForm* form = TCustomForm::CreateNewAs<TMessageForm>(Application());
    try {
        form->SetBorderStyle(bsDialog);
        form->SetKeyPreview(true);
        form->SetPosition(poDesigned);
        // One horizontal dialog unit is a quarter of the average width, one vertical unit an
        // eighth of the height. With an 8x16 character: margins 16 and 16, spacings 20 and 20,
        // buttons at least 100 wide and 28 high, 8 apart.
        POINT units = AverageCharSize(form->Font());
        int horzMargin = MulDiv(8, units.x, 4);
        int vertMargin = MulDiv(8, units.y, 8);
        int horzSpacing = MulDiv(10, units.x, 4);
        int vertSpacing = MulDiv(10, units.y, 8);
        int buttonWidth = MulDiv(50, units.x, 4);
        for (int b = mbYes; b <= mbHelp; ++b)
            if (Buttons.Contains(static_cast<TMsgDlgBtn>(b))) {
                // A caption wider than the minimum widens every button alike, to its text width
                // plus 8 pixels.
                RECT r = MeasureText(form->Font(), kButtonCaptions[b], 0, DT_SINGLELINE);
                buttonWidth = std::max<int>(buttonWidth, r.right - r.left + 8);
            }
        int buttonHeight = MulDiv(14, units.y, 8);
        int buttonSpacing = MulDiv(4, units.x, 4);
        // The message wraps at half the screen width; textRect.right and bottom are its measured
        // width and height.
        RECT textRect = MeasureText(form->Font(), Msg, GetSystemMetrics(SM_CXSCREEN) / 2, DT_EXPANDTABS | DT_WORDBREAK);
        LPCSTR iconId = kIcons[DlgType];
        int iconTextWidth = textRect.right;
        int iconTextHeight = textRect.bottom;
        if (iconId) {
            // The 32x32 icon sits left of the text, horzSpacing apart, and the row is at least 32
            // high.
            iconTextWidth += 32 + horzSpacing;
            iconTextHeight = std::max(iconTextHeight, 32);
        }
        int buttonCount = 0;
        for (int b = mbYes; b <= mbHelp; ++b)
            if (Buttons.Contains(static_cast<TMsgDlgBtn>(b)))
                ++buttonCount;
        // E.g. two buttons of 100 with spacing 8 give 208; no buttons give 0.
        int buttonGroupWidth = buttonCount ? buttonWidth * buttonCount + buttonSpacing * (buttonCount - 1) : 0;
        // The wider of the icon-and-text row and the button row, plus a margin on each side.
        form->SetClientWidth(std::max(iconTextWidth, buttonGroupWidth) + horzMargin * 2);
        form->SetClientHeight(iconTextHeight + buttonHeight + vertSpacing + vertMargin * 2);
        // Centred on the screen by outer size; MessageDlgPos may move it afterwards.
        form->SetLeft(GetSystemMetrics(SM_CXSCREEN) / 2 - form->Width() / 2);
        form->SetTop(GetSystemMetrics(SM_CYSCREEN) / 2 - form->Height() / 2);
        form->SetCaption(DlgType != mtCustom ? kCaptions[DlgType] : Application()->Title());
        if (iconId) {
            TImage* image = TImage::Create(form);
            image->SetName("Image");
            image->SetParent(form);
            TIcon* icon = TIcon::Create();
            // LoadIconA with a null instance gives a shared system icon; the TIcon gets a copy as
            // its own handle.
            icon->SetHandle(CopyIcon(LoadIconA(nullptr, iconId)));
            image->Picture()->SetGraphic(icon);
            icon->Free();
            image->SetBounds(horzMargin, vertMargin, 32, 32);
        }
        TStaticText* message = TStaticText::Create(form);
        message->SetName("Message");
        message->SetParent(form);
        message->SetCaption(Msg);
        // Left edge is horzMargin, plus 32 + horzSpacing when an icon is present, since
        // iconTextWidth - textRect.right is exactly that icon column.
        message->SetBounds(iconTextWidth - textRect.right + horzMargin, vertMargin, textRect.right, textRect.bottom);
        // Default button: OK, else Yes, else Retry; Esc button: Cancel, else No, else OK. A choice
        // that is not among Buttons marks no button.
        TMsgDlgBtn defaultButton = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : mbRetry;
        TMsgDlgBtn cancelButton = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
        // The button row is centred in the client area, vertSpacing below the icon-and-text row.
        int x = (form->ClientWidth() - buttonGroupWidth) / 2;
        for (int b = mbYes; b <= mbHelp; ++b) {
            if (!Buttons.Contains(static_cast<TMsgDlgBtn>(b)))
                continue;
            TButton* button = TButton::Create(form);
            button->SetName(kButtonNames[b]);
            button->SetParent(form);
            button->SetCaption(kButtonCaptions[b]);
            button->SetModalResult(kModalResults[b]);
            if (b == defaultButton)
                button->SetDefault(true);
            if (b == cancelButton)
                button->SetCancel(true);
            button->SetBounds(x, iconTextHeight + vertMargin + vertSpacing, buttonWidth, buttonHeight);
            x += buttonWidth + buttonSpacing;
        }
    } catch (...) {
        // A failure while building frees the half-built form before the exception goes on.
        form->Free();
        throw;
    }
    return form;
}

int MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y)
{
    TForm* form = CreateMessageDialog(Msg, DlgType, Buttons);
    int result = 0;
    try {
        form->SetHelpContext(HelpCtx);
        // A negative coordinate keeps the centred one CreateMessageDialog computed; only when both
        // are negative does poScreenCenter take over.
        if (X >= 0)
            form->SetLeft(X);
        if (Y >= 0)
            form->SetTop(Y);
        if (X < 0 && Y < 0)
            form->SetPosition(poScreenCenter);
        // The result is the pressed button's kModalResults entry; the form is freed on both the
        // normal and the exception path.
        result = form->ShowModal();
    } catch (...) {
        form->Free();
        throw;
    }
    form->Free();
    return result;
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

void ShowMessagePos(const std::string& Msg, int X, int Y)
{
    MessageDlgPos(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0, X, Y);
}

void ShowMessage(const std::string& Msg)
{
    ShowMessagePos(Msg, -1, -1);
}
