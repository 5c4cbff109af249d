// The stand-in host's journal: one line per call it receives (kind, arguments, result), kept in
// memory for in-process tests and written unbuffered to a file, so lines written before a
// process ends abruptly (test mode) survive.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class THostJournal {
public:
    // Appends to Path from now on (the file is created empty).
    bool OpenFile(const std::string& Path);
    void CloseFile();
    void Write(const std::string& Line);
    std::vector<std::string> Lines() const;
    void Clear();

private:
    mutable CRITICAL_SECTION* FLock = nullptr;
    HANDLE FFile = INVALID_HANDLE_VALUE;
    std::vector<std::string> FLines;
    void Enter() const;
    void Leave() const;
};

THostJournal& HostJournal();

// Formatting helpers for journal lines.
std::string JournalQuote(const std::string& Text);  // "text" with \ and " escaped
std::string JournalWide(BSTR Text);                  // a BSTR as quoted 8-bit text
std::string JournalHex(long Value);                  // 0x%08X
