#include "CWDialog.h"

// NOT BUILT YET: the first wizard dialog (pattern and unit pages, the wizard libraries found in
// the plug-in's folder, their call-backs) and its export come with the dialog work. Until then
// the command's road ends here and nothing is shown.
void __stdcall RunWizardDialog()
{
}
