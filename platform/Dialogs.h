// Message dialogs of the class-library stand-in. A message dialog is a form of class TMessageForm
// with an icon, the message in a static text window named "Message" and one button per requested
// button (TButton named "OK", "Cancel", "Yes", ...), so its texts can be read and its buttons
// clicked through Win32.
#pragma once

#include "Forms.h"

#include <string>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
PW_ENUM_NAMES(TMsgDlgType, "mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom")
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
PW_ENUM_NAMES(TMsgDlgBtn, "mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore", "mbAll", "mbNoToAll",
              "mbYesToAll", "mbHelp")
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

class TMessageForm : public TForm {
    PW_DECLARE_CLASS(TMessageForm, TForm)

    // Ctrl+C copies the dialog's caption, message and buttons to the clipboard.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    std::string GetFormText();
};

// The dialog, not shown; the caller shows and frees it. The caption is "Warning", "Error",
// "Information" or "Confirm", or the application's title for mtCustom.
TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Shows the dialog modally, centred on the screen (or at X, Y when both are not negative), and
// answers the modal result of the button pressed.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
int MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y);
// A custom dialog with one OK button.
void ShowMessage(const std::string& Msg);
void ShowMessagePos(const std::string& Msg, int X, int Y);
