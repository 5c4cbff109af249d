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
//   UnitRT_MemoryManager, UnitVFSAPI, UnitClientAPI, UnitRT_ClientServerInterface  (first, in this order)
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
BOOL LibraryDllMain(DWORD reason, const TUnit* units, size_t count);
