// The framework's view of the class library's application object: the application window (the
// host's, once the server module is created) and one round of idle processing. Both are the
// class-library stand-in's Application() now; these wrappers keep the framework's own names.
#pragma once

#include <windows.h>

HWND GetApplicationHandle();
void SetApplicationHandle(HWND Handle);

using TIdleHandler = void (*)();
// Extra idle processing that ApplicationIdle runs first; nil runs nothing. Answers the previous
// handler.
TIdleHandler SetApplicationIdleHandler(TIdleHandler Handler);
// One round of the class library's idle processing, without waiting for messages.
void ApplicationIdle();
