#include "CWDialog.h"

#include "Commands_Padwright.h"
#include "PCBProcs.h"
#include "Pcbclass.h"
#include "RT_ClientServerInterface.h"
#include "RT_HostCall.h"
#include "Rt_Param.h"

#include <memory>
#include <string>

void CreateBlankComponent()
{
    TInterfacePtr<IClient> client = GetClientInterface();
    // Without the host's client there is nobody to make it.
    if (!client)
        return;
    int32_t started = 0;
    BSTR server = AnsiToBstr("PCB");
    HRESULT hr = client->StartServer(server, &started);
    SysFreeString(server);
    HostCheck(hr, "StartServer PCB");
    LoadPcbApi();
    if (!PcbApiModule)
        return;
    std::unique_ptr<char[]> buffer(new char[BlankComponentBufferSize]());
    auto board = std::make_unique<TPcbBoard>(PcbGetCurrentBoardHandle());
    board->Exchange(PcbAbi::DirRead);
    if (board->FHandle == 0 || !board->FIsLibrary) {
        buffer[0] = 0;
        SetParameterValue(buffer.get(), BlankComponentBufferSize, "DocumentType", "PCBLib");
        RunClientProcess("Client:CreateNewDocument", buffer.get(), BlankComponentBufferSize, CommandContext);
        board->FHandle = PcbGetCurrentBoardHandle();
        board->Exchange(PcbAbi::DirRead);
    }
    buffer[0] = 0;
    SetParameterValue(buffer.get(), BlankComponentBufferSize, "FootPrint", "PCBComponent_1");
    RunClientProcess("PCB:CreateComponent", buffer.get(), BlankComponentBufferSize, CommandContext);
}

// NOT BUILT YET: the first wizard dialog comes with the dialog bases and controls it is made of.
void __stdcall RunWizardDialog()
{
}

HRESULT __stdcall RunProcess(const char* ProcessName, char* Parameters, uint32_t ParamSize, uint32_t /*Handle*/)
{
    if (!ProcessName)
        return S_OK;
    try {
        RunClientProcess(ProcessName, Parameters, static_cast<int32_t>(ParamSize & 0xFFFF), CommandContext);
        return S_OK;
    } catch (const EHostError& e) {
        // The host's own answer goes back to the wizard library.
        return FAILED(e.Code()) ? e.Code() : HostUnexpected;
    } catch (...) {
        return HostUnexpected;
    }
}
