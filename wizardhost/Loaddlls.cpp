#include "Loaddlls.h"

#include "Forms.h"
#include "Graphics.h"
#include "Rt_Units.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <memory>

std::string GetOwnModuleFileName()
{
    // Grown until the name fits: paths are never cut.
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(HInstance(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

TComponentWizardDLL::TComponentWizardDLL() : FIcon(TIcon::Create()) {}

TComponentWizardDLL::~TComponentWizardDLL()
{
    if (FHandle)
        FreeLibrary(FHandle);
    FIcon->Free();
}

void TComponentWizardDLL::LoadIcon()
{
    HICON icon = ExtractIconA(HInstance(), FFileName.c_str(), 0);
    // ExtractIcon answers 1 for a file that is no program, library or icon file.
    if (icon == reinterpret_cast<HICON>(1))
        icon = nullptr;
    if (!icon)
        icon = ::LoadIconA(HInstance(), "DefaultDLLIcon");
    if (icon)
        FIcon->SetHandle(icon);
}

bool TComponentWizardDLL::ReadDescription()
{
    if (GetFileAttributesA(FFileName.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    // A library whose start-up fails answers no handle: it is dropped like any other failure.
    HMODULE module = LoadLibraryA(FFileName.c_str());
    if (!module)
        return false;
    struct Unloader {
        HMODULE h;
        ~Unloader() { FreeLibrary(h); }
    } unloader{module};
    auto describe = reinterpret_cast<TGetDescriptionProc>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetComponentWizardDescription")));
    if (!describe)
        return false;
    const char* title = nullptr;
    try {
        title = describe();
    } catch (...) {
        // Nothing may cross from the library; should something arrive, the candidate is dropped.
        return false;
    }
    // A nil title reads as empty; titles are short strings, so no more is read than is kept: a
    // title without an end must not be followed into whatever lies behind it.
    FDescription = title ? std::string(title, strnlen(title, MaxDescriptionLength)) : std::string();
    return true;
}

void TComponentWizardDLL::ResolveRunWizard()
{
    // Handles below 22 are the old load-failure codes.
    if (reinterpret_cast<uintptr_t>(FHandle) >= 22)
        FRunWizard = reinterpret_cast<TRunWizardProc>(
            reinterpret_cast<void*>(GetProcAddress(FHandle, "RunWizard")));
}

void TComponentWizardDirectory::FoundFile(const std::string& Path)
{
    auto candidate = std::make_unique<TComponentWizardDLL>();
    candidate->FFileName = Path;
    // The icon only of a file that loaded as a wizard library: the system's icon extraction
    // trusts what it reads, and any file can carry the name.
    if (candidate->ReadDescription()) {
        candidate->LoadIcon();
        FList->push_back(candidate.release());
    }
    Application()->ProcessMessages();
}

void FindComponentWizardsIn(const std::string& Folder, TComponentWizardList& List)
{
    List.clear();
    TComponentWizardDirectory walker(&List);
    walker.SetRoot(Folder, false);
    walker.AddMask("FPW_*.DLL");
    walker.Scan();
    walker.ClearMasks();
    walker.AddMask("*.CWD");
    walker.Scan();
}

void FindComponentWizards(TComponentWizardList& List)
{
    std::string folder = GetOwnModuleFileName();
    folder.resize(folder.find_last_of('\\') == std::string::npos ? 0 : folder.find_last_of('\\') + 1);
    std::printf("CompWizardPath:%s\n", folder.c_str());
    std::fflush(stdout);
    FindComponentWizardsIn(folder, List);
}
