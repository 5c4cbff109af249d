// A robot for the family libraries' forms, run from a thread timer inside the form's own modal
// loop: it finds the library's controls by their component names (the window property a control
// keeps), clicks them, types into them key by key, presses the wizard buttons, answers the error
// box and saves pictures of the form. Each step is retried on the next tick until it succeeds; a
// posted input message is always taken in before the next tick (timer messages come last).
#pragma once

#include <windows.h>

class TWinControl;

#include <functional>
#include <string>
#include <vector>

namespace robot {

// The visible top-level window of this process with the caption.
HWND FindTopLevel(const char* Caption);
// The control of a window made by any module of this process (nil for a window of no control).
// The control has this program's class layout (the same sources and compiler): the caller may read
// it through inline accessors and virtual calls, never through a module-level table.
TWinControl* ControlOf(HWND Window);
// A descendant of Root whose control carries the component name (nil when none is made yet).
HWND FindControl(HWND Root, const std::string& Name);
// A visible descendant of Root with the window text.
HWND FindByText(HWND Root, const std::string& Text);
std::string WindowText(HWND Window);

void Click(HWND Window, int X = 4, int Y = 4);
void PostKey(HWND Window, WORD Key);
// Focuses the edit with a click, clears it with End and backspaces and types Text.
void Type(HWND Edit, const std::string& Text);

// The whole window (frame and children) as shown on the screen, written as a PNG.
bool SaveWindowPng(HWND Window, const std::string& Path);

// One step: acts on the form and answers true when done (false: try again on the next tick).
using Step = std::function<bool(HWND Form)>;

Step Press(const std::string& Caption);     // a wizard button, once it is visible and enabled
Step TypeInto(const std::string& Control, const std::string& Text);
Step KeyTo(const std::string& Control, WORD Key);
Step ClickOn(const std::string& Control, int X = 4, int Y = 4);
Step Snap(const std::string& Path);
// Reads the window text of the control into Out.
Step Read(const std::string& Control, std::string* Out);
// Waits for the error box, records its appearance and presses its OK button.
Step AnswerErrorBox(bool* Seen);
// Next Count times.
std::vector<Step> Next(int Count);

// Runs Run (a library's RunWizard call) while the steps drive the form titled "Component
// Wizard"; a script that stalls for 400 ticks closes the form and fails. Answers Run's result;
// Completed tells whether every step ran.
int32_t Drive(const std::function<int32_t()>& Run, std::vector<Step> Steps, bool* Completed = nullptr);

// The folder for the pictures, in the build tree beside the test program (made when missing).
std::string PictureFolder();

} // namespace robot
