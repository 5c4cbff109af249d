/*
 * Runs a library's units at load and unload. InitializeUnits calls each unit's start-up in list
 * order and records it. FinalizeUnits calls the recorded units' shut-downs, newest first.
 * LibraryDllMain drives both from the loader's attach and detach notifications, and turns any
 * exception into a FALSE answer.
 */
#include "Rt_Units.h"

#include "Controls.h"
#include "CrashReport.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "SysUtils.h"
#include "Themes.h"

#include <vector>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
// A bare pointer needs no static constructor or destructor. The list exists only from the first
// InitializeUnits to FinalizeUnits, and it holds pointers into the caller's array, which must
// outlive it.
std::vector<const TUnit*>* g_started = nullptr;
}

HINSTANCE HInstance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

void InitializeUnits(const TUnit* units, size_t count)
{
    if (!g_started)
        g_started = new std::vector<const TUnit*>();
    for (size_t i = 0; i < count; ++i) {
        try {
            if (units[i].Initialization)
                units[i].Initialization();
        } catch (...) {
            FinalizeUnits();
            throw;
        }
        // Recorded only after its start-up succeeded, so a failing unit is never finalised.
        g_started->push_back(&units[i]);
    }
}

void FinalizeUnits()
{
    if (!g_started)
        return;
    while (!g_started->empty()) {
        const TUnit* unit = g_started->back();
        g_started->pop_back();
        try {
            if (unit->Finalization)
                unit->Finalization();
        } catch (...) {
        }
    }
    delete g_started;
    g_started = nullptr;
}

const TUnit UnitThemes = {"Themes", nullptr, ThemesUnitFinal};
const TUnit UnitControls = {"Controls", ControlsUnitInit, ControlsUnitFinal};
const TUnit UnitExtCtrls = {"ExtCtrls", nullptr, ExtCtrlsUnitFinal};
const TUnit UnitForms = {"Forms", nullptr, FormsUnitFinal};
const TUnit UnitCrashReport = {"CrashReport", InstallCrashReporter, RemoveCrashReporter};

BOOL LibraryDllMain(DWORD reason, const TUnit* units, size_t count, LPVOID Reserved)
{
    try {
        if (reason == DLL_PROCESS_ATTACH) {
            InitializeUnits(units, count);
        } else if (reason == DLL_PROCESS_DETACH) {
            // Set before the finalisations run, so they can tell whether the process is ending.
            SetProcessEnding(Reserved != nullptr);
            FinalizeUnits();
        }
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
