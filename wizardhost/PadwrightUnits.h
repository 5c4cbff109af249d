// The plug-in's start-up list, kept apart from its DllMain so that the order can be run and
// checked by a test program as the loader runs it.
#pragma once

#include "Rt_Units.h"

// Padwright's units in start-up order: the class library, the control units (the wide-text edit's
// after the edit's), the host bindings, the crash reporter, the exception hook, the dialog module
// (UnitRt_forms) and, last, the PCB binding and the first dialog's classes.
const TUnit* PadwrightLibraryUnits(size_t& Count);
