// The wizard libraries in the plug-in's folder: one descriptor per library that answers its
// title, and the scan that finds them.
#pragma once

#include "DirObj.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class TIcon;

// A wizard library's "RunWizard": the first dialog's left, top, width and height, and the unit
// system (0 metric, 1 imperial). 1 Finish, 0 back from the first page, 2 anything else.
using TRunWizardProc = int32_t(__stdcall*)(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                                           int32_t Units);
// A wizard library's "GetComponentWizardDescription": its title, owned by the library.
using TGetDescriptionProc = const char*(__stdcall*)();

// Titles are short strings.
constexpr size_t MaxDescriptionLength = 255;

// The full file name of the module that runs this code; empty when it cannot be read.
std::string GetOwnModuleFileName();

class TComponentWizardDLL {
public:
    TComponentWizardDLL();
    ~TComponentWizardDLL();
    TComponentWizardDLL(const TComponentWizardDLL&) = delete;
    TComponentWizardDLL& operator=(const TComponentWizardDLL&) = delete;

    // The file's first icon, else the plug-in's "DefaultDLLIcon".
    void LoadIcon();
    // Loads the file, reads its title and frees it again; false when the file is no wizard library.
    bool ReadDescription();
    // The library's "RunWizard" once it is loaded for use (a handle of 22 or more).
    void ResolveRunWizard();

    std::string FFileName;
    HMODULE FHandle = nullptr;
    TRunWizardProc FRunWizard = nullptr;
    TIcon* FIcon = nullptr;
    std::string FDescription;
};

using TComponentWizardList = std::vector<TComponentWizardDLL*>;

class TComponentWizardDirectory : public TDirectory {
public:
    explicit TComponentWizardDirectory(TComponentWizardList* List) : FList(List) {}

protected:
    void FoundFile(const std::string& Path) override;

private:
    TComponentWizardList* FList;
};

// Fills List (emptied first; its former items are not freed) with the wizard libraries in
// Folder: those named "FPW_*.DLL", then those named "*.CWD", each group in the file system's order.
void FindComponentWizardsIn(const std::string& Folder, TComponentWizardList& List);
// The same for the plug-in's own folder, after writing "CompWizardPath:" and the folder to the
// standard output.
void FindComponentWizards(TComponentWizardList& List);
