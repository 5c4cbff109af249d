// The test-only wizard library's extra exports: how the form tests look into a run.
#pragma once

#include <windows.h>

#include <stdint.h>

#define TEST_WIZARD_FUNCTIONS(X) \
    /* Generation messages go to Proc (nil: the error box again). */ \
    X(void, SetMessageProc, (void(__stdcall * Proc)(const char* Text))) \
    /* The picture LoadPictures loads onto the second page ("" for the library's own). */ \
    X(void, SetPictureName, (const char* Name)) \
    /* The running form's page (-1 without a form). */ \
    X(int32_t, CurrentPage, (void)) \
    /* The window of a component of the running form, by name; nil when there is none. */ \
    X(HWND, FindControl, (const char* Name)) \
    /* Forms created and freed since the library was loaded. */ \
    X(int32_t, FormCount, (int32_t* Freed)) \
    /* What the library's look depends on, as this library sees it (the emulator always reports a \
       themed Windows 7, and this program offers no host preference): the host's XP colours \
       preference, visual styles active, and the system's version. */ \
    X(void, SetLook, (int32_t UseXPColors, int32_t ThemesActive, uint32_t MajorVersion, uint32_t MinorVersion))

#define TEST_WIZARD_POINTER_TYPE(Result, Name, Params) typedef Result(__stdcall* TestWizard_##Name##_t) Params;
TEST_WIZARD_FUNCTIONS(TEST_WIZARD_POINTER_TYPE)
#undef TEST_WIZARD_POINTER_TYPE
