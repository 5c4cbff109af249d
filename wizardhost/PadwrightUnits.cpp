#include "PadwrightUnits.h"

#include "ControlUnits.h"
#include "PCBProcs.h"
#include "PcbComp.h"
#include "Register.h"
#include "Rt_formsStart.h"
#include "xpdxEdit.h"

namespace {

// The classes the first wizard dialog's form names, for the form reader.
void RegisterFirstDialogClasses()
{
    RegisterStandardClasses();
    RegisterControlClasses();
    RegisterPcbCompClasses();
    RegisterEditUnitClass();
}

const TUnit UnitCWDialog = {"CWDialog", RegisterFirstDialogClasses, nullptr};

// Start-up in dependency order, as in every wizard library: the host is bound before the
// control units start, and the PCB binding comes last in this library. The millimetre digits are
// read from the host on first use, not here under the loader's lock.
const TUnit g_units[] = {UnitRT_MemoryManager,
                         UnitThemes,
                         UnitControls,
                         UnitExtCtrls,
                         UnitForms,
                         UnitVFSAPI,
                         UnitClientAPI,
                         UnitRT_ClientServerInterface,
                         UnitXPGraphics,
                         UnitXPImages,
                         UnitAlphaImage,
                         UnitXPUtils,
                         UnitSmoothText,
                         UnitXPScrolls,
                         UnitWinXPButtons,
                         UnitXPExtCtrls,
                         UnitWinXPFormTheme,
                         UnitXPEdits2,
                         UnitxpdxEdit,
                         UnitRt_Util,
                         UnitCrashReport,
                         UnitRT_ServerImplementation,
                         UnitRt_forms,
                         UnitPCBProcs,
                         UnitCWDialog};

}  // namespace

const TUnit* PadwrightLibraryUnits(size_t& Count)
{
    Count = sizeof g_units / sizeof g_units[0];
    return g_units;
}
