// The "RunWizard" command.
#pragma once

#include <cstdint>

// The context of the last launch of "RunWizard" (0 until the first); process requests that the
// wizard libraries make run with it.
extern int32_t CommandContext;

// Opens the first wizard dialog when the host's current PCB document is a PCB library, and
// otherwise says "Cannot find any PCB Library file.". The parameter text is not read.
void RunWizardCommand(int32_t Context, const char* Parameters);
