// The stand-in host's robot: drives windows of this process the way a user would, by posting
// mouse clicks and keys to windows found by class and text, and reads their texts into the
// journal. It runs on a thread of its own while the host's thread sits in a modal loop.
//
// Steps, one per line ("|" separates arguments; an empty class or text matches any):
//   WaitWindow <class>|<title>|<timeout ms>   a visible top-level window; it becomes the current one
//   WaitGone <timeout ms>                     the current window is gone
//   ReadText                                  the texts of its static children (system statics and
//                                             windowed labels) go to the journal
//   ExpectText <text>                         one of its children shows exactly this text
//   Click <class>|<text>                      a child: button down and up at its centre
//   ClickAt <class>|<control>|<x>|<y>         a child: button down and up at that point of its
//                                             client area (pictures without windows of their own)
//   Key <key>                                 down and up to the focused control (ENTER, ESCAPE,
//                                             TAB, SPACE, F1, LEFT, RIGHT, UP, DOWN, a letter or a number)
//   Type <text>                               characters to the focused control
//   Focus <class>|<control>                   the keyboard focus to a child (Key and Type go there)
//   Select <class>|<control>|<item>           a list or combo box shows the item: focus, HOME and UP
//                                             to the first item, then DOWN until it does; fails at
//                                             the end of the list
//   SetText <class>|<control>|<text>         WM_SETTEXT to a child, as another program may send it
//   ExpectEnabled <class>|<control>|<ms>      the child is (or within the time, default 5000, becomes)
//   ExpectDisabled <class>|<control>|<ms>     enabled, or disabled; fails otherwise
//   ReadEnabled <class>|<control>             "enabled" or "disabled" to the journal
//   SavePng <path>                            the current window, frame and children, printed into a
//                                             bitmap (PrintWindow) and written as a PNG; a relative
//                                             path is taken from the scenario's folder
//   A <control> is its text, or "#<n>": the n-th visible child of the class (from 1) by its top,
//   then its left, on the screen.
//   Sleep <ms>
//   ExpectNoWindow                            until the command has returned, no top-level window
//                                             of the process appears (one visible at the step's
//                                             start is not counted); fails at once when one does
// A time-out ends the process with HostExitRobotTimeout, a failed step with HostExitRobotFailed,
// after the journal line saying why.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

inline constexpr UINT HostExitRobotTimeout = 4;
inline constexpr UINT HostExitRobotFailed = 5;

class THostRobot {
public:
    // Folder: where relative paths of the steps lead (with its trailing separator).
    explicit THostRobot(std::vector<std::string> Steps, std::string Folder = std::string())
        : FSteps(std::move(Steps)), FFolder(std::move(Folder))
    {
    }
    ~THostRobot();
    void Start();
    // The command has returned (an ExpectNoWindow step ends): waits for the robot to finish its
    // steps; false when it has not within Milliseconds.
    bool Finish(DWORD Milliseconds);

private:
    static DWORD WINAPI ThreadProc(void* self);
    void Run();
    std::vector<std::string> FSteps;
    std::string FFolder;
    HANDLE FThread = nullptr;
    HANDLE FCommandDone = nullptr;
};

// [Host] Windows=0, a run that opens no window: from Start until the watch is destroyed, a
// visible top-level window of the process that was not there at Start ends the process at once
// with HostExitRobotFailed, after a journal line ("Host.Windows(0) -> <class> "<title>"
// appeared: exit 5") and a line on the standard error naming it, where it would otherwise wait
// for a person. A thread of its own watches, whatever the host's thread is waiting in.
class THostNoWindowWatch {
public:
    THostNoWindowWatch() = default;
    THostNoWindowWatch(const THostNoWindowWatch&) = delete;
    THostNoWindowWatch& operator=(const THostNoWindowWatch&) = delete;
    ~THostNoWindowWatch();
    void Start();

private:
    static DWORD WINAPI ThreadProc(void* self);
    std::vector<HWND> FBefore;
    HANDLE FThread = nullptr;
    HANDLE FStop = nullptr;
};

// Helpers shared with tests.
HWND RobotFindTopWindow(const std::string& ClassName, const std::string& Title);
HWND RobotFindChild(HWND Parent, const std::string& ClassName, const std::string& Text);
std::string RobotWindowText(HWND Window);
