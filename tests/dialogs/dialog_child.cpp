// Shows a wizard dialog modally under the registry root named on the command line (which holds
// the test-mode key): in test mode it prints the dialog's line and ends with exit code 1.
#include "Rt_Util.h"
#include "Rt_forms.h"

#include <windows.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    HKEY root = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, argv[1], 0, KEY_READ, &root) != ERROR_SUCCESS)
        return 3;
    TRtUtilRoots roots;
    roots.UserRoot = root;
    roots.MachineRoot = root;
    SetRtUtilRoots(roots);
    TWizardDialog* dialog = TCustomForm::CreateNewAs<TWizardDialog>(nullptr);
    dialog->SetCaption("Child caption");
    const int result = dialog->ShowModal();
    dialog->Free();
    // Only reached outside test mode.
    return result == mrNone ? 4 : 0;
}
