// The stand-in host's address resolver and the server modules of its own (other than the
// plug-ins), with documents and views, as a test or a scenario describes them. The client hands
// them out (IClient.GetAddressResolver, GetServerModuleCount/ByIndex/GetServerModule,
// GetCurrentView) and journals every call they receive.
#pragma once

#include "HostInterfaces.h"

#include <map>
#include <string>
#include <vector>

struct THostViewInfo {
    std::string Name;
    std::string Parameters;  // entries separated by "|"
    bool Activation = false; // answers IViewActivation
};

struct THostDocumentInfo {
    std::string FileName;
    bool HasIdentity = false; // answers IDocumentIdentity with Identity as its name
    std::string Identity;
    bool NameOpener = false;  // answers INameOpener
    bool Handles = true;      // what its OpenName says
    std::vector<THostViewInfo> Views;
};

struct THostServerInfo {
    std::string Key;          // the client's key; the workspace resolves Name to it
    std::string Name;
    bool NameOpener = false;  // the module answers INameOpener
    bool Handles = true;      // what its OpenName says
    std::vector<THostDocumentInfo> Documents;
};

struct THostNavigationSettings {
    // Resolved addresses by name; a name not listed resolves to itself.
    std::map<std::string, std::string> Addresses;
    std::vector<THostServerInfo> Servers;
    // The current view as (server, document, view) indices; -1: none of these.
    int CurrentServer = -1, CurrentDocument = -1, CurrentView = -1;
};
THostNavigationSettings& HostNavigation();
// Makes the modules, documents and views of the settings anew (the former ones are dropped).
void ApplyHostNavigation();

IAddressResolver* HostAddressResolver();
int HostNavigationServerCount();
IServerModule* HostNavigationServer(int Index);            // not counted for the caller
IServerModule* HostNavigationServerByKey(const std::string& Key);
IDocumentView* HostNavigationCurrentView();               // nil when none
// "Server/File" of a document of these modules, "document" for any other.
std::string HostDocumentLabel(IServerDocument* Document);
