/*
 * A process-wide journal: HostJournal hands out one function-static instance whose Write keeps
 * every line in memory and, while a file is open, also writes it with CRLF straight to that file.
 * Each member runs under one critical section that Enter creates on first use, so Lines hands back
 * a copy taken under the lock. The free helpers format quoted, escaped text and eight-digit hex
 * values for journal lines.
 */
#include "HostJournal.h"

#include "RT_HostCall.h"

#include <cstdio>

THostJournal& HostJournal()
{
    static THostJournal journal;
    return journal;
}

void THostJournal::Enter() const
{
    if (!FLock) {
        FLock = new CRITICAL_SECTION;
        InitializeCriticalSection(FLock);
    }
    EnterCriticalSection(FLock);
}

void THostJournal::Leave() const
{
    LeaveCriticalSection(FLock);
}

bool THostJournal::OpenFile(const std::string& Path)
{
    // Closing first means a second OpenFile drops the earlier handle before taking a new one.
    CloseFile();
    Enter();
    // CREATE_ALWAYS truncates any existing file; the share flags let other processes read it while
    // it is being written.
    FFile = CreateFileA(Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = FFile != INVALID_HANDLE_VALUE;
    Leave();
    return ok;
}

void THostJournal::CloseFile()
{
    Enter();
    if (FFile != INVALID_HANDLE_VALUE)
        CloseHandle(FFile);
    FFile = INVALID_HANDLE_VALUE;
    Leave();
}

void THostJournal::Write(const std::string& Line)
{
    Enter();
    FLines.push_back(Line);
    if (FFile != INVALID_HANDLE_VALUE) {
        // Memory keeps the line bare; only the file copy gets the CRLF terminator.
        std::string text = Line + "\r\n";
        DWORD written = 0;
        WriteFile(FFile, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    Leave();
}

std::vector<std::string> THostJournal::Lines() const
{
    Enter();
    std::vector<std::string> copy = FLines;
    Leave();
    return copy;
}

void THostJournal::Clear()
{
    Enter();
    FLines.clear();
    Leave();
}

std::string JournalQuote(const std::string& Text)
{
    std::string r = "\"";
    for (char c : Text) {
        // For example, a"b\c comes out as "a\"b\\c".
        if (c == '"' || c == '\\')
            r += '\\';
        r += c;
    }
    return r + "\"";
}

std::string JournalWide(BSTR Text)
{
    return JournalQuote(BstrToAnsi(Text));
}

std::string JournalHex(long Value)
{
    char text[16];
    // The cast prints a negative value as its 32-bit pattern, so E_NOTIMPL reads 0x80004001.
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(Value));
    return text;
}
