#include "Rt_Application.h"

namespace {
HWND g_handle = nullptr;
TIdleHandler g_idle = nullptr;
}

HWND GetApplicationHandle() { return g_handle; }
void SetApplicationHandle(HWND Handle) { g_handle = Handle; }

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
}
