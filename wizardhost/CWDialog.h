// The first wizard dialog and the exports through which the command handler and the wizard
// libraries reach it.
#pragma once

#include <windows.h>

#include <cstdint>

// The size of the parameter buffer of the blank component's requests.
constexpr uint32_t BlankComponentBufferSize = 4096;

// Leaves a blank component "PCBComponent_1" in a PCB library (a new library first when none is
// current): what cancelling the wizard makes. Nothing without a client or a loaded PCB editor.
void CreateBlankComponent();

extern "C" {
// Creates and shows the first wizard dialog modally and returns when it is closed.
void __stdcall RunWizardDialog();
// Runs a host process request for a wizard library with the command's launch context. Only the
// low 16 bits of ParamSize count; Handle is not read. Answers the host's result (0 success).
HRESULT __stdcall RunProcess(const char* ProcessName, char* Parameters, uint32_t ParamSize, uint32_t Handle);
}
