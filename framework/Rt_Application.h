// The few things of the class library's application object that the framework needs until the
// class-library stand-in takes them over: the application window (the host's, once the server
// module is created) and one round of idle processing.
#pragma once

#include <windows.h>

HWND GetApplicationHandle();
void SetApplicationHandle(HWND Handle);

using TIdleHandler = void (*)();
// The idle processing that Idle runs; nil runs nothing. Answers the previous handler.
TIdleHandler SetApplicationIdleHandler(TIdleHandler Handler);
void ApplicationIdle();
