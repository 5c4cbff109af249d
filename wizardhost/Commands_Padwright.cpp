#include "Commands_Padwright.h"

#include "CWDialog.h"
#include "PCBProcs.h"
#include "Pcbclass.h"
#include "Rt_Util.h"

#include <memory>

int32_t CommandContext = 0;

void RunWizardCommand(int32_t Context, const char* /*Parameters*/)
{
    LoadPcbApi();
    CommandContext = Context;
    // Freed on every way out, also when the dialog raises.
    auto board = std::make_unique<TPcbBoard>(PcbGetCurrentBoardHandle());
    board->Exchange(ExchangeRead);
    // Not through the export: a failure here is the command's, and the launcher answers it.
    if (board->FHandle != 0 && board->FIsLibrary != 0)
        RunFirstWizardDialog();
    else
        ShowErrorMessage("Cannot find any PCB Library file.");
}
