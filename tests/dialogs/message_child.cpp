// Shows one of the first wizard dialog's two message dialogs under the registry root named on the
// command line (which holds the test-mode key), with the dialog module started: "warning" the
// warning with its own caption, "message" the plain message captioned with the application's
// title. In test mode the dialog prints its line and the process ends with exit code 1.
#include "Rt_Util.h"
#include "Rt_formsStart.h"

#include "Dialogs.h"

#include <windows.h>

#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    HKEY root = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, argv[1], 0, KEY_READ, &root) != ERROR_SUCCESS)
        return 3;
    TRtUtilRoots roots;
    roots.UserRoot = root;
    roots.MachineRoot = root;
    SetRtUtilRoots(roots);
    RtFormsUnitInit();
    const std::string kind = argv[2];
    if (kind == "warning")
        MessageDlg("Component wizard did not find any of his assistants. Install them under the Norvale\\System "
                   "directory",
                   mtWarning, TMsgDlgButtons{mbOK});
    else if (kind == "message")
        ShowMessage("Component wizard could not successfully load Alpha wizard");
    else
        return 2;
    // Only reached outside test mode.
    RtFormsUnitFinal();
    return 4;
}
