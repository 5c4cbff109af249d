// The stand-in workspace module. Its workspace resolves server names to the keys under which
// the host's client knows the servers; the host registers each server it creates.
#include "HostExports.h"

#include <map>
#include <string>

namespace {

// Null gives an empty string. The first call measures the converted length over SysStringLen
// characters and the second fills the string, so embedded nulls are kept.
std::string Ansi(BSTR text)
{
    if (!text)
        return {};
    int length = static_cast<int>(SysStringLen(text));
    int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, s.data(), n, nullptr, nullptr);
    return s;
}

// An empty string comes back as a null BSTR, which Ansi turns back into an empty string. Otherwise
// the caller owns the string SysAllocStringLen made.
BSTR Wide(const std::string& s)
{
    if (s.empty())
        return nullptr;
    int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n));
    MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), b, n);
    return b;
}

// Server names compare without regard to case.
struct TNoCase {
    // With _stricmp as the order, "Server1" and "SERVER1" are one entry in the map.
    bool operator()(const std::string& a, const std::string& b) const { return _stricmp(a.c_str(), b.c_str()) < 0; }
};
// RegisterServerKey writes this map and ResolveServerKey reads it.
std::map<std::string, std::string, TNoCase> g_keys;

// A line in the journal of the host program, when it keeps one.
void Journal(const std::string& line)
{
    using TJournal = void(__stdcall*)(const char*);
    if (auto f = reinterpret_cast<TJournal>(GetProcAddress(GetModuleHandleA(nullptr), "HostApi_Journal")))
        f(line.c_str());
}

class TWorkspace : public IWorkspace {
public:
    HRESULT __stdcall QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IWorkspace)) {
            *object = static_cast<IWorkspace*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The workspace lives as long as the module.
    ULONG __stdcall AddRef() override { return 2; }
    ULONG __stdcall Release() override { return 1; }

// Each interface slot from 03 to 53 answers E_NOTIMPL, so ResolveServerKey is the only method here
// that does work.
#define WORKSPACE_SLOT(N) \
    HRESULT __stdcall Slot##N() override { return E_NOTIMPL; }
    WORKSPACE_SLOT(03) WORKSPACE_SLOT(04) WORKSPACE_SLOT(05) WORKSPACE_SLOT(06) WORKSPACE_SLOT(07)
    WORKSPACE_SLOT(08) WORKSPACE_SLOT(09) WORKSPACE_SLOT(10) WORKSPACE_SLOT(11) WORKSPACE_SLOT(12)
    WORKSPACE_SLOT(13) WORKSPACE_SLOT(14) WORKSPACE_SLOT(15) WORKSPACE_SLOT(16) WORKSPACE_SLOT(17)
    WORKSPACE_SLOT(18) WORKSPACE_SLOT(19) WORKSPACE_SLOT(20) WORKSPACE_SLOT(21) WORKSPACE_SLOT(22)
    WORKSPACE_SLOT(23) WORKSPACE_SLOT(24) WORKSPACE_SLOT(25) WORKSPACE_SLOT(26) WORKSPACE_SLOT(27)
    WORKSPACE_SLOT(28) WORKSPACE_SLOT(29) WORKSPACE_SLOT(30) WORKSPACE_SLOT(31) WORKSPACE_SLOT(32)
    WORKSPACE_SLOT(33) WORKSPACE_SLOT(34) WORKSPACE_SLOT(35) WORKSPACE_SLOT(36) WORKSPACE_SLOT(37)
    WORKSPACE_SLOT(38) WORKSPACE_SLOT(39) WORKSPACE_SLOT(40) WORKSPACE_SLOT(41) WORKSPACE_SLOT(42)
    WORKSPACE_SLOT(43) WORKSPACE_SLOT(44) WORKSPACE_SLOT(45) WORKSPACE_SLOT(46) WORKSPACE_SLOT(47)
    WORKSPACE_SLOT(48) WORKSPACE_SLOT(49) WORKSPACE_SLOT(50) WORKSPACE_SLOT(51) WORKSPACE_SLOT(52)
    WORKSPACE_SLOT(53)
#undef WORKSPACE_SLOT

    HRESULT __stdcall ResolveServerKey(BSTR Name, BSTR* Key) override
    {
        // A null out-pointer is refused before the name is looked up or anything is journalled.
        if (!Key)
            return E_POINTER;
        std::string name = Ansi(Name);
        // An unknown name still gives S_OK, with a null *Key and key="" in the journal. After
        // RegisterServerKey("Srv", "K1"), a lookup of "srv" gives "K1".
        auto it = g_keys.find(name);
        std::string key = it == g_keys.end() ? std::string() : it->second;
        *Key = Wide(key);
        Journal("IWorkspace.ResolveServerKey(\"" + name + "\") -> 0x00000000 key=\"" + key + "\"");
        return S_OK;
    }
};

TWorkspace g_workspace;

}  // namespace

// Each caller gets the same module-wide object. Its AddRef and Release count nothing, so the
// caller's Release is harmless.
extern "C" HRESULT __stdcall GetWorkspace(IWorkspace** Workspace)
{
    if (!Workspace)
        return E_POINTER;
    g_workspace.AddRef();
    *Workspace = &g_workspace;
    return S_OK;
}

// Makes Name resolve to Key; an empty Key forgets Name.
extern "C" void __stdcall RegisterServerKey(const char* Name, const char* Key)
{
    if (!Name)
        return;
    // Erasing a name that was never registered does nothing. Otherwise the assignment replaces any
    // key stored under the same name in any case.
    if (!Key || !*Key)
        g_keys.erase(Name);
    else
        g_keys[Name] = Key;
}
