// Library start-up and shut-down: an explicit, ordered list of unit initialisations run from
// DllMain, and their finalisations in reverse. Nothing in the framework runs from a static
// constructor.
#pragma once

#include <windows.h>

#include <cstddef>

struct TUnit {
    const char* Name;
    void (*Initialization)();  // may be nil
    void (*Finalization)();    // may be nil
};

// The framework's units, in the places a library's list gives them:
//   UnitRT_MemoryManager
//   UnitThemes, UnitControls, UnitExtCtrls, UnitForms   (the class library, in this order)
//   UnitVFSAPI, UnitClientAPI, UnitRT_ClientServerInterface
//   ... picture formats and control patches ...
//   UnitRt_Util
//   ... crash reporter ...
//   UnitRT_ServerImplementation   (the exception hook)
//   ... dialog bases and the rest ...
extern const TUnit UnitRT_MemoryManager;
extern const TUnit UnitVFSAPI;
extern const TUnit UnitClientAPI;
extern const TUnit UnitRT_ClientServerInterface;
extern const TUnit UnitRt_Util;
extern const TUnit UnitRT_ServerImplementation;

// The class library's units. Their start-up makes nothing (windows, classes and the theme
// library are made on first use, never under the loader lock); their shut-down undoes what use
// made, so a library freed by the host leaves no window procedure behind in unmapped code:
//   UnitForms     the application object with its hint window and hint timer, the screen object
//   UnitExtCtrls  the hidden timer window and its class
//   UnitControls  every window class the library registered for its controls, and the shared
//                 measuring context (each measurement after it frees its own)
//   UnitThemes    the theme data (the theme library itself stays: pinned, never freed in DllMain)
extern const TUnit UnitThemes;
extern const TUnit UnitControls;
extern const TUnit UnitExtCtrls;
extern const TUnit UnitForms;

// The crash reporter (platform/CrashReport.h): its unhandled-exception filter from start-up to
// shut-down. In a library's list after UnitRt_Util and before UnitRT_ServerImplementation.
extern const TUnit UnitCrashReport;

// Runs the initialisations in order. When one raises, those already run are finalised in
// reverse and the exception goes on to the caller.
void InitializeUnits(const TUnit* units, size_t count);
// Runs the finalisations of every initialised unit in reverse order (exceptions are swallowed:
// shut-down must reach the end).
void FinalizeUnits();

// The library's (or program's) own module handle.
HINSTANCE HInstance();

// The body of a library's DllMain: units on attach, finalisations on detach; never raises.
// Answers FALSE when a unit's initialisation failed, so the library does not load half set up.
// Reserved is DllMain's third argument: non-nil on detach means the process is ending, and
// shut-down then calls into no other module (they may be finalised already).
BOOL LibraryDllMain(DWORD reason, const TUnit* units, size_t count, LPVOID Reserved = nullptr);
