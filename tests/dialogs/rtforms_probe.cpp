// Starts and ends the dialog module in a program of its own and answers, as its exit code, what
// the start bound: 1 the form reader's hooks, 2 the component-insertion hook, 4 the host
// boundary hook, 8 the raise hook, 16 the application's exception handler, 32 the hint window
// without shadow; 64 when anything is still bound after the end. Built under two names: the
// development environment's gets no hooks.
#include "RT_HostCall.h"
#include "Rt_forms.h"
#include "Rt_formsStart.h"

#include "Classes.h"
#include "FormReader.h"
#include "Forms.h"
#include "SysUtils.h"

namespace {

void Boundary() {}

int HooksBound()
{
    int bound = 0;
    if (GetReaderHooks().ReadString || GetReaderHooks().BeginComponent)
        bound |= 1;
    TComponentInsertHook insert = SetComponentInsertHook(nullptr);
    if (insert)
        bound |= 2;
    SetComponentInsertHook(insert);
    THostBoundaryHook boundary = SetHostBoundaryHook(Boundary);
    if (boundary)
        bound |= 4;
    SetHostBoundaryHook(boundary);
    TExceptionRaisedHook raise = SetExceptionRaisedHook(nullptr);
    if (raise)
        bound |= 8;
    SetExceptionRaisedHook(raise);
    if (Application()->OnException)
        bound |= 16;
    return bound;
}

}  // namespace

int main()
{
    RtFormsUnitInit();
    int code = HooksBound();
    if (Application()->HintWindowClass() == &TNoShadowHintWindow::StaticClass())
        code |= 32;
    RtFormsUnitFinal();
    if (HooksBound() != 0)
        code |= 64;
    return code;
}
