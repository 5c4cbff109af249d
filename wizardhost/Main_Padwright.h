// The plug-in's entry: the server factory the host calls, and the server module "Padwright" with
// its one command.
#pragma once

#include "RT_ServerImplementation.h"

class TPadwritServerModule : public TServerModule {
protected:
    friend class TServerModule;
    TPadwritServerModule() = default;

    void RegisterCommands() override;
    // The plug-in has no documents.
    TInterfacePtr<IServerDocument> CreateServerDocument(int32_t A, int32_t B) override;
};

// The module name the host knows the plug-in by.
inline constexpr const char* PadwrightModuleName = "Padwright";

extern "C" HRESULT __stdcall ServerFactory(IClient* Client, IServerModule** Server);
