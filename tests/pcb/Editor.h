// The stand-in PCB editor loaded into the test program, as the host loads it before a plug-in,
// with its control exports for setting up documents and reading what the wrappers did.
#pragma once

#include "TestSupport.h"
#include "TracewellControl.h"

#include <windows.h>

#include <string>
#include <vector>

struct TEditor {
#define EDITOR_MEMBER(Result, Name, Params) Tracewell_##Name##_t Name = nullptr;
    TRACEWELL_CONTROL_FUNCTIONS(EDITOR_MEMBER)
#undef EDITOR_MEMBER
    HMODULE Module = nullptr;

    // Loads Tracewell.dll from the program's folder (once per process while it stays loaded).
    static TEditor& Load();
    // Unloads it completely, as a host that never loaded its PCB editor.
    static void UnloadAll();

    // The call log since the last ClearCallLog, one entry per line.
    std::vector<std::string> Calls() const;
    std::vector<std::string> Anomalies() const;
    std::string Json() const;
    // Runs a process request as the host would forward it.
    int32_t Run(const std::string& Process, const std::string& Parameters) const;
};
