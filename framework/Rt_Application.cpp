/*
 * Keeps one optional extra idle handler in a file-level pointer and forwards the window handle and
 * each idle round to Application().
 */
#include "Rt_Application.h"

#include "Forms.h"

namespace {
TIdleHandler g_idle = nullptr;
}

HWND GetApplicationHandle() { return Application()->Handle(); }
void SetApplicationHandle(HWND Handle) { Application()->SetHandle(Handle); }

TIdleHandler SetApplicationIdleHandler(TIdleHandler Handler)
{
    TIdleHandler previous = g_idle;
    g_idle = Handler;
    return previous;
}

void ApplicationIdle()
{
    if (g_idle)
        g_idle();
    Application()->DoIdle();
}
