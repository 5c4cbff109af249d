// ServerFactory's work for the test plug-ins: their server module made and handed to the host
// counted, any failure answered as an error code, as the product's plug-in does it.
#pragma once

#include "RT_ServerImplementation.h"

template <class TModule>
HRESULT CreateProbeServer(IClient* Client, IServerModule** Server, const char* Name)
{
    if (Server)
        *Server = nullptr;
    return HostCall([&] {
        if (!Server)
            throw Exception("ServerFactory needs a place for the server");
        IServerModule* server = TServerModule::Create<TModule>(Client, Name)->ServerInterface();
        server->AddRef();
        *Server = server;
    });
}
