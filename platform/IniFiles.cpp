/*
 * Implements TIniFile on the Win32 private profile functions, passing FFileName on every call so
 * each read and write goes straight to the file. Reads use buffers that double until the returned
 * length shows nothing was cut off. Writes throw EIniFileException on failure, except DeleteKey
 * and UpdateFile, which do not check the result. The listing methods share ReadNameList and fill a
 * TStrings inside BeginUpdate and EndUpdate, closed on errors too.
 */
#include "IniFiles.h"

#include "SysText.h"

#include <windows.h>

#include <cstring>
#include <vector>

PW_BEGIN_ABSTRACT_CLASS(TIniFile, TObject)
PW_END_CLASS()

// A list of zero-terminated names ending with an empty one, grown until it fits.
static std::vector<std::string> ReadNameList(const char* section, const std::string& file)
{
    // A null section lists section names; otherwise it lists the key names of that section.
    std::vector<char> buffer(4096);
    for (;;) {
        DWORD n = section ? GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                                     static_cast<DWORD>(buffer.size()), file.c_str())
                          : GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()),
                                                           file.c_str());
        // A cut-off list makes these calls return the size minus 2, so n + 2 below the size means
        // it all fit; with 4096 bytes, n = 4094 doubles the buffer to 8192.
        if (n + 2 < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<std::string> names;
    // An empty list, as for a missing section, starts with the terminator and yields no names.
    for (const char* p = buffer.data(); *p; p += std::strlen(p) + 1)
        names.emplace_back(p);
    return names;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default)
{
    std::vector<char> buffer(2048);
    for (;;) {
        DWORD n = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), buffer.data(),
                                           static_cast<DWORD>(buffer.size()), FFileName.c_str());
        // A cut-off single value returns the size minus 1, so n + 1 below the size means the value
        // fit.
        if (n + 1 < buffer.size())
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default)
{
    // Reading with an empty default sends a missing key and non-numeric text alike to Default, so
    // "abc" gives Default.
    std::string s = ReadString(Section, Ident, std::string());
    int v;
    return TryStrToInt(s, v) ? v : Default;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default)
{
    // Any nonzero integer reads as true; text that is not a number gives Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    if (!WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(), FFileName.c_str()))
        throw EIniFileException("Unable to write to " + FFileName);
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    // Stored as "1" or "0" so ReadBool and ReadInteger read it back.
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::ReadSection(const std::string& Section, TStrings* Strings)
{
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (const std::string& name : ReadNameList(Section.c_str(), FFileName))
            Strings->Add(name);
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

void TIniFile::ReadSections(TStrings* Strings)
{
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (const std::string& name : ReadNameList(nullptr, FFileName))
            Strings->Add(name);
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

void TIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings)
{
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (const std::string& name : ReadNameList(Section.c_str(), FFileName))
            Strings->Add(name + "=" + ReadString(Section, name, std::string()));
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

bool TIniFile::SectionExists(const std::string& Section)
{
    // A section with no keys reads the same as a missing one and answers false.
    return !ReadNameList(Section.c_str(), FFileName).empty();
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Ident)
{
    // Keys are compared without regard to case.
    for (const std::string& name : ReadNameList(Section.c_str(), FFileName))
        if (SameText(name, Ident))
            return true;
    return false;
}

void TIniFile::EraseSection(const std::string& Section)
{
    // A null key removes the whole section with all its keys.
    if (!WritePrivateProfileStringA(Section.c_str(), nullptr, nullptr, FFileName.c_str()))
        throw EIniFileException("Unable to write to " + FFileName);
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    // A null value removes the key; the result is not checked, so a missing key raises nothing.
    WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), nullptr, FFileName.c_str());
}

void TIniFile::UpdateFile()
{
    // All-null arguments make Windows flush its cached copy of the file to disk.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, FFileName.c_str());
}
