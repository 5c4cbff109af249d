/*
 * TRegistry wraps a Win32 registry handle and keeps three things: a root key, an optional open
 * current key with its path, and an access mask used for opens. OpenKey resolves a key against the
 * root if it begins with a backslash and against the current key otherwise. On success it closes
 * the previous current key and adopts the new one, and all value reads and writes then act on that
 * current key. TRegIniFile maps INI sections and idents onto this: Init opens the file name as a
 * key, and each section call temporarily swaps in a subkey as the current key through InSection.
 */
#include "Registry.h"

#include "SysText.h"

PW_BEGIN_ABSTRACT_CLASS(TRegistry, TObject)
PW_END_CLASS()

void TRegistry::Init(REGSAM AAccess)
{
    // OpenKey and TRegIniFile sections use this mask, while CreateKey, KeyExists and DeleteTree
    // use fixed masks of their own.
    FAccess = AAccess;
}

void TRegistry::Destroy()
{
    // Closes the current handle before the base teardown so it is not left open.
    CloseKey();
    inherited::Destroy();
}

void TRegistry::SetRootKey(HKEY Value)
{
    // Setting the same root keeps the open key. A different root closes it, because the current
    // key and path were resolved under the old root.
    if (Value == FRootKey)
        return;
    CloseKey();
    FRootKey = Value;
}

HKEY TRegistry::BaseKey(bool Relative) const
{
    // Absolute paths always start at the root, and relative ones fall back to the root when no key
    // is open.
    return (FCurrentKey == nullptr || !Relative) ? FRootKey : FCurrentKey;
}

void TRegistry::ChangeKey(HKEY Value, const std::string& Path)
{
    // Closing first means the object owns at most one current handle at a time.
    CloseKey();
    FCurrentKey = Value;
    FCurrentPath = Path;
}

void TRegistry::CloseKey()
{
    if (FCurrentKey)
        RegCloseKey(FCurrentKey);
    FCurrentKey = nullptr;
    FCurrentPath.clear();
}

static bool IsRelative(const std::string& Key)
{
    // An empty key counts as relative, so it resolves against the current key.
    return Key.empty() || Key[0] != '\\';
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate)
{
    bool relative = IsRelative(Key);
    // Only one leading backslash is stripped.
    std::string s = relative ? Key : Key.substr(1);
    HKEY key = nullptr;
    LONG result;
    if (CanCreate)
        result = RegCreateKeyExA(BaseKey(relative), s.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, FAccess, nullptr,
                                 &key, nullptr);
    else
        result = RegOpenKeyExA(BaseKey(relative), s.c_str(), 0, FAccess, &key);
    // On failure the previous current key and path stay open and unchanged.
    if (result != ERROR_SUCCESS)
        return false;
    // This reads FCurrentPath before ChangeKey clears it. For example, with "Software\App"
    // current, "Sub" gives "Software\App\Sub", while "\Other" gives "Other".
    std::string path = relative && !FCurrentPath.empty() ? FCurrentPath + "\\" + s : s;
    ChangeKey(key, path);
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key)
{
    REGSAM saved = FAccess;
    FAccess = KEY_READ;
    bool ok = OpenKey(Key, false);
    // On success FAccess stays KEY_READ, so later OpenKey calls also open read-only. On failure
    // the old mask comes back.
    FAccess = ok ? KEY_READ : saved;
    return ok;
}

bool TRegistry::CreateKey(const std::string& Key)
{
    bool relative = IsRelative(Key);
    std::string s = relative ? Key : Key.substr(1);
    HKEY key = nullptr;
    // Creates with full access whatever FAccess is, closes the handle at once and leaves the
    // current key alone. Failure throws, so the return value is always true.
    if (RegCreateKeyExA(BaseKey(relative), s.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        throw ERegistryException("Failed to create key " + Key);
    RegCloseKey(key);
    return true;
}

static LONG DeleteTree(HKEY base, const std::string& sub)
{
    HKEY key;
    LONG r = RegOpenKeyExA(base, sub.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (r != ERROR_SUCCESS)
        return r;
    // Always enumerates index 0, because deleting a subkey shifts the rest down. The loop ends
    // when none remain or a child fails to delete; in that case RegDeleteKeyA below fails, since
    // the key still has subkeys.
    for (;;) {
        // Key names are at most 255 characters, so 256 bytes holds one plus its terminator.
        char name[256];
        DWORD len = sizeof name;
        if (RegEnumKeyExA(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (DeleteTree(key, name) != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(key);
    return RegDeleteKeyA(base, sub.c_str());
}

bool TRegistry::DeleteKey(const std::string& Key)
{
    bool relative = IsRelative(Key);
    std::string s = relative ? Key : Key.substr(1);
    // True only if the whole tree, including the named key, was removed.
    return DeleteTree(BaseKey(relative), s) == ERROR_SUCCESS;
}

bool TRegistry::KeyExists(const std::string& Key)
{
    bool relative = IsRelative(Key);
    std::string s = relative ? Key : Key.substr(1);
    HKEY key;
    // Opens with KEY_READ regardless of FAccess and closes the handle straight away.
    if (RegOpenKeyExA(BaseKey(relative), s.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool TRegistry::HasSubKeys()
{
    DWORD count = 0;
    // False when no key is open, the query fails, or there are no subkeys.
    return FCurrentKey && RegQueryInfoKeyA(FCurrentKey, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS && count > 0;
}

void TRegistry::GetKeyNames(TStrings* Strings)
{
    Strings->Clear();
    if (!FCurrentKey)
        return;
    // Any enumeration error, not just running out of items, ends the list silently. On return len
    // holds the name length without the terminator.
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD len = sizeof name;
        if (RegEnumKeyExA(FCurrentKey, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        Strings->Add(std::string(name, len));
    }
}

void TRegistry::GetValueNames(TStrings* Strings)
{
    Strings->Clear();
    if (!FCurrentKey)
        return;
    for (DWORD i = 0;; ++i) {
        // Value names can be up to 16383 characters, so this buffer fits any of them.
        char name[16384];
        DWORD len = sizeof name;
        if (RegEnumValueA(FCurrentKey, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        Strings->Add(std::string(name, len));
    }
}

bool TRegistry::ValueExists(const std::string& Name)
{
    // A zero-length value still exists, because only -1 means it is missing.
    return GetDataSize(Name) >= 0;
}

bool TRegistry::DeleteValue(const std::string& Name)
{
    return FCurrentKey && RegDeleteValueA(FCurrentKey, Name.c_str()) == ERROR_SUCCESS;
}

int TRegistry::GetDataSize(const std::string& ValueName)
{
    DWORD size = 0;
    // Passing no data buffer asks only for the size in bytes.
    if (!FCurrentKey || RegQueryValueExA(FCurrentKey, ValueName.c_str(), nullptr, nullptr, nullptr, &size) !=
                            ERROR_SUCCESS)
        return -1;
    return static_cast<int>(size);
}

TRegDataType TRegistry::GetDataType(const std::string& ValueName)
{
    DWORD type = 0;
    if (!FCurrentKey || RegQueryValueExA(FCurrentKey, ValueName.c_str(), nullptr, &type, nullptr, nullptr) !=
                            ERROR_SUCCESS)
        return rdUnknown;
    // Any other type, such as multi-string or 64-bit values, maps to rdUnknown.
    switch (type) {
    case REG_SZ:
        return rdString;
    case REG_EXPAND_SZ:
        return rdExpandString;
    case REG_DWORD:
        return rdInteger;
    case REG_BINARY:
        return rdBinary;
    default:
        return rdUnknown;
    }
}

std::string TRegistry::ReadString(const std::string& Name)
{
    DWORD type = 0, size = 0;
    // A missing key or value yields an empty string here, whereas ReadInteger and ReadBinaryData
    // throw.
    if (!FCurrentKey || RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::string();
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + Name + "'");
    std::string s(size, '\0');
    // A zero size skips the second query and gives an empty string.
    if (size && RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&s[0]), &size) !=
                    ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + Name + "'");
    s.resize(size);
    // Stored string sizes include the terminator. For example, "abc" is read as four bytes "abc\0"
    // and trimmed to "abc".
    while (!s.empty() && s.back() == '\0')
        s.pop_back();
    return s;
}

int TRegistry::ReadInteger(const std::string& Name)
{
    DWORD type = 0, value = 0, size = 0;
    if (!FCurrentKey || RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + Name + "'");
    if (type != REG_DWORD)
        throw ERegistryException("Invalid data type for '" + Name + "'");
    // The first query overwrote size, so it is reset to the four bytes the buffer holds.
    size = sizeof value;
    if (RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
        ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + Name + "'");
    // Pairs with WriteInteger's cast, so -1 written as 0xFFFFFFFF reads back as -1.
    return static_cast<int>(value);
}

std::vector<uint8_t> TRegistry::ReadBinaryData(const std::string& Name)
{
    DWORD type = 0, size = 0;
    if (!FCurrentKey || RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + Name + "'");
    if (type != REG_BINARY)
        throw ERegistryException("Invalid data type for '" + Name + "'");
    std::vector<uint8_t> data(size);
    if (size && RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + Name + "'");
    // The second query may report fewer bytes than the first.
    data.resize(size);
    return data;
}

static void PutValue(HKEY key, const std::string& Name, DWORD type, const void* data, DWORD size)
{
    // Throws both when no key is open and when the set fails.
    if (!key || RegSetValueExA(key, Name.c_str(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '" + Name + "'");
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value)
{
    // The +1 stores the terminator, which ReadString strips again.
    PutValue(FCurrentKey, Name, REG_SZ, Value.c_str(), static_cast<DWORD>(Value.size() + 1));
}

void TRegistry::WriteExpandString(const std::string& Name, const std::string& Value)
{
    PutValue(FCurrentKey, Name, REG_EXPAND_SZ, Value.c_str(), static_cast<DWORD>(Value.size() + 1));
}

void TRegistry::WriteInteger(const std::string& Name, int Value)
{
    DWORD v = static_cast<DWORD>(Value);
    PutValue(FCurrentKey, Name, REG_DWORD, &v, sizeof v);
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, int Size)
{
    PutValue(FCurrentKey, Name, REG_BINARY, Buffer, static_cast<DWORD>(Size));
}

// ---- TRegIniFile ---------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TRegIniFile, TRegistry)
PW_END_CLASS()

void TRegIniFile::Init(const std::string& FileName, REGSAM AAccess)
{
    // No key is open yet, so FileName resolves against the root. It is created unless the access
    // mask is exactly KEY_READ. A failed open is silent: reads then return defaults and writes
    // throw.
    inherited::Init(AAccess);
    FFileName = FileName;
    OpenKey(FileName, AAccess != KEY_READ);
}

template <class F>
bool TRegIniFile::InSection(const std::string& Section, bool Create, F&& f)
{
    HKEY fileKey = CurrentKey();
    // With no file key open, nothing runs and false is returned.
    if (!fileKey)
        return false;
    // An empty section acts directly on the file key.
    if (Section.empty()) {
        f();
        return true;
    }
    HKEY key = nullptr;
    // Readers open without creating, so a missing section returns false and their defaults stand.
    LONG r = Create ? RegCreateKeyExA(fileKey, Section.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, Access(), nullptr,
                                      &key, nullptr)
                    : RegOpenKeyExA(fileKey, Section.c_str(), 0, Access(), &key);
    if (r != ERROR_SUCCESS)
        return false;
    // The section key stands in as the current key for the call; the file key stays open.
    HKEY old = SwapCurrentKey(key);
    // Restoring the previous key and closing the section before rethrowing keeps a throwing read
    // or write from leaving the section as the current key.
    try {
        f();
    } catch (...) {
        SwapCurrentKey(old);
        RegCloseKey(key);
        throw;
    }
    SwapCurrentKey(old);
    RegCloseKey(key);
    return true;
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default)
{
    std::string result = Default;
    InSection(Section, false, [&] {
        // A missing value keeps Default. A value of a non-string type makes TRegistry::ReadString
        // throw, and the exception passes through InSection.
        if (ValueExists(Ident))
            result = TRegistry::ReadString(Ident);
    });
    return result;
}

int TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default)
{
    int result = Default;
    InSection(Section, false, [&] {
        if (!ValueExists(Ident))
            return;
        // Accepts the strings WriteInteger stores, so "42" gives 42 and "abc" gives Default. Other
        // types go to TRegistry::ReadInteger, which throws unless the value is a DWORD.
        if (GetDataType(Ident) == rdString)
            result = StrToIntDef(TRegistry::ReadString(Ident), Default);
        else
            result = TRegistry::ReadInteger(Ident);
    });
    return result;
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default)
{
    // A stored "0" reads as false and any other integer as true.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    // Throws when the section cannot be created or no file key is open.
    if (!InSection(Section, true, [&] { TRegistry::WriteString(Ident, Value); }))
        throw ERegistryException("Failed to create key " + Section);
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value)
{
    // Integers are stored as strings, for example 42 as "42", and are read back through
    // ReadInteger's string branch.
    WriteString(Section, Ident, IntToStr(Value));
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TRegIniFile::ReadSection(const std::string& Section, TStrings* Strings)
{
    Strings->Clear();
    // Clearing first means a missing section still yields an empty list.
    InSection(Section, false, [&] { GetValueNames(Strings); });
}

void TRegIniFile::ReadSections(TStrings* Strings)
{
    // Sections are the subkeys of the file key.
    GetKeyNames(Strings);
}

void TRegIniFile::EraseSection(const std::string& Section)
{
    // A relative section resolves under the open file key and is deleted along with all its
    // subkeys. Failure is ignored.
    TRegistry::DeleteKey(Section);
}

void TRegIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    // Removes a value, not a subkey. A missing section or value is silently ignored.
    InSection(Section, false, [&] { DeleteValue(Ident); });
}
