// The host's workspace module (Keelhaven.dll), found only when the host has loaded it.
#pragma once

#include "HostInterfaces.h"

// Answers 0 and the workspace, or 0 and nil when the module or its export is missing; any
// failure inside answers HostUnexpected. The module is looked up again on each call until found.
HRESULT GetWorkspaceInterface(IWorkspace** Workspace);
