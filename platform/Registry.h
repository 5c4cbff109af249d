// Registry helpers of the class-library stand-in: TRegistry over one open key, and TRegIniFile,
// which keeps ini-style sections as sub-keys of a key.
#pragma once

#include "Classes.h"

#include <windows.h>

#include <string>
#include <vector>

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry : public TObject {
    PW_DECLARE_CLASS(TRegistry, TObject)

    static TRegistry* Create(REGSAM AAccess = KEY_ALL_ACCESS) { return Construct<TRegistry>(AAccess); }
    void Init(REGSAM AAccess = KEY_ALL_ACCESS);
    void Destroy() override;

    HKEY RootKey() const noexcept { return FRootKey; }
    void SetRootKey(HKEY Value);
    REGSAM Access() const noexcept { return FAccess; }
    void SetAccess(REGSAM Value) noexcept { FAccess = Value; }
    HKEY CurrentKey() const noexcept { return FCurrentKey; }
    const std::string& CurrentPath() const noexcept { return FCurrentPath; }

    // A key path starting with "\" is taken from the root key, any other from the current key
    // (or the root when none is open). Answers false when the key cannot be opened or created.
    bool OpenKey(const std::string& Key, bool CanCreate);
    bool OpenKeyReadOnly(const std::string& Key);
    void CloseKey();
    bool CreateKey(const std::string& Key);
    bool DeleteKey(const std::string& Key);
    bool KeyExists(const std::string& Key);
    bool HasSubKeys();
    void GetKeyNames(TStrings* Strings);

    bool ValueExists(const std::string& Name);
    bool DeleteValue(const std::string& Name);
    void GetValueNames(TStrings* Strings);
    TRegDataType GetDataType(const std::string& ValueName);
    int GetDataSize(const std::string& ValueName); // -1 when the value does not exist

    // Missing strings read as empty; a value of another type raises ERegistryException
    // "Invalid data type for '<name>'"; a missing integer raises "Failed to get data for '<name>'".
    std::string ReadString(const std::string& Name);
    int ReadInteger(const std::string& Name);
    bool ReadBool(const std::string& Name) { return ReadInteger(Name) != 0; }
    std::vector<uint8_t> ReadBinaryData(const std::string& Name);
    // ERegistryException "Failed to set data for '<name>'" on failure.
    void WriteString(const std::string& Name, const std::string& Value);
    void WriteExpandString(const std::string& Name, const std::string& Value);
    void WriteInteger(const std::string& Name, int Value);
    void WriteBool(const std::string& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }
    void WriteBinaryData(const std::string& Name, const void* Buffer, int Size);

protected:
    HKEY BaseKey(bool Relative) const;
    void ChangeKey(HKEY Value, const std::string& Path);
    // Makes Value the current key without closing the one it replaces, which it answers.
    HKEY SwapCurrentKey(HKEY Value) noexcept
    {
        HKEY old = FCurrentKey;
        FCurrentKey = Value;
        return old;
    }

private:
    HKEY FRootKey = HKEY_CURRENT_USER;
    HKEY FCurrentKey = nullptr;
    std::string FCurrentPath;
    REGSAM FAccess = KEY_ALL_ACCESS;
};

// Sections are sub-keys of the key FileName under the root key (the current user's by
// default); values are written as strings and read as strings or integers.
class TRegIniFile : public TRegistry {
    PW_DECLARE_CLASS(TRegIniFile, TRegistry)

    static TRegIniFile* Create(const std::string& FileName, REGSAM AAccess = KEY_ALL_ACCESS)
    {
        return Construct<TRegIniFile>(FileName, AAccess);
    }
    void Init(const std::string& FileName, REGSAM AAccess = KEY_ALL_ACCESS);
    const std::string& FileName() const noexcept { return FFileName; }

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
    int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
    void ReadSection(const std::string& Section, TStrings* Strings);
    void ReadSections(TStrings* Strings);
    void EraseSection(const std::string& Section);
    void DeleteKey(const std::string& Section, const std::string& Ident);

private:
    // Runs F with the section's key open (created when Create), then returns to the file key.
    template <class F>
    bool InSection(const std::string& Section, bool Create, F&& f);
    std::string FFileName;
};
