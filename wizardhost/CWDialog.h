// The first wizard dialog.
#pragma once

// Creates and shows the first wizard dialog modally and returns when it is closed.
void __stdcall RunWizardDialog();
