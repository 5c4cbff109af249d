// Ini files of the class-library stand-in, through the system's private-profile functions.
#pragma once

#include "Classes.h"

#include <string>

class TIniFile : public TObject {
    PW_DECLARE_CLASS(TIniFile, TObject)

    static TIniFile* Create(const std::string& FileName) { return Construct<TIniFile>(FileName); }
    void Init(const std::string& FileName) { FFileName = FileName; }
    const std::string& FileName() const noexcept { return FFileName; }

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
    // A decimal or "$"/"0x" hexadecimal number; anything else gives Default.
    int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
    // EIniFileException "Unable to write to <file>" on failure.
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
    void ReadSection(const std::string& Section, TStrings* Strings);
    void ReadSections(TStrings* Strings);
    void ReadSectionValues(const std::string& Section, TStrings* Strings);
    bool SectionExists(const std::string& Section);
    bool ValueExists(const std::string& Section, const std::string& Ident);
    void EraseSection(const std::string& Section);
    void DeleteKey(const std::string& Section, const std::string& Ident);
    // Writes cached changes to the file.
    void UpdateFile();

private:
    std::string FFileName;
};
