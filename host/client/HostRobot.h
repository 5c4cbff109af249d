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
//   Key <key>                                 down and up to the focused control (ENTER, ESCAPE,
//                                             TAB, SPACE, F1, LEFT, RIGHT, UP, DOWN, a letter or a number)
//   Type <text>                               characters to the focused control
//   Sleep <ms>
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
    explicit THostRobot(std::vector<std::string> Steps) : FSteps(std::move(Steps)) {}
    ~THostRobot();
    void Start();
    // Waits for the robot to finish its steps; false when it has not within Milliseconds.
    bool Finish(DWORD Milliseconds);

private:
    static DWORD WINAPI ThreadProc(void* self);
    void Run();
    std::vector<std::string> FSteps;
    HANDLE FThread = nullptr;
};

// Helpers shared with tests.
HWND RobotFindTopWindow(const std::string& ClassName, const std::string& Title);
HWND RobotFindChild(HWND Parent, const std::string& ClassName, const std::string& Text);
std::string RobotWindowText(HWND Window);
