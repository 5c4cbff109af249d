// The recording stand-in of Padwright.dll that the generator tests place beside themselves: the
// wizard base finds "RunProcess" in it as it finds it in the real plug-in, and every request is
// recorded and handed on to the stand-in PCB editor.
#pragma once

#include <windows.h>

#include <stdint.h>

#define PADWRIGHT_DOUBLE_FUNCTIONS(X) \
    /* Forgets the recorded requests and the scripted failures. */ \
    X(void, Reset, (void)) \
    /* Requests of this process answer Answer from now on, without reaching the editor. */ \
    X(void, SetAnswer, (const char* ProcessName, HRESULT Answer)) \
    /* The launch context handed on with every request, as the plug-in hands on the host's. */ \
    X(void, SetContext, (uint32_t Context)) \
    X(int32_t, GetCallCount, (void)) \
    /* One request as RunProcess received it: its text up to its zero, at most ParamSize bytes. */ \
    X(int32_t, GetCall, (int32_t Index, char* Process, uint32_t ProcessCapacity, char* Parameters, \
        uint32_t ParametersCapacity, uint32_t* ParamSize, uint32_t* Handle)) \
    /* The calls of HideFirstWizard (Kind 0) and ShowFirstWizard (Kind 1, with Top and Left), in \
       order: answers their number; Index beyond it fills nothing. */ \
    X(int32_t, GetFirstWizardCall, (int32_t Index, int32_t* Kind, int32_t* Top, int32_t* Left))

#define PADWRIGHT_DOUBLE_POINTER_TYPE(Result, Name, Params) \
    typedef Result(__stdcall* PadwrightDouble_##Name##_t) Params;
PADWRIGHT_DOUBLE_FUNCTIONS(PADWRIGHT_DOUBLE_POINTER_TYPE)
#undef PADWRIGHT_DOUBLE_POINTER_TYPE
