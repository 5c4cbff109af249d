/*
 * Walks a folder for files whose long names match a set of wildcard masks and hands each one to
 * the FoundFile hook. Scan calls BeforeScan, then ScanDirectory on the root, then AfterScan. Each
 * folder pumps the message queue, calls BeforeDirectory and EnterDirectory, and lists the masks in
 * turn. When the walk is recursive, it then descends into each sub-folder and calls
 * AfterDirectory. The shared AbortScan flag is checked before each folder, each entry and each
 * mask, so a walk stops at the next check once it is set.
 */
#include "DirObj.h"

#include "Forms.h"

#include <windows.h>

#include <cctype>

bool AbortScan = false;

std::string CombinePath(const std::string& Directory, const std::string& Name)
{
    if (Directory.empty())
        return Name;
    if (Directory.back() == '\\')
        return Directory + Name;
    return Directory + "\\" + Name;
}

bool MatchesMask(const std::string& FileName, const std::string& Mask)
{
    // Iterative wildcard match with one back-track point for the last "*".
    size_t n = 0, m = 0, starMask = std::string::npos, starName = 0;
    // Each mismatch after a "*" restarts the mask just past that star, with the name one character
    // further on. "abbc" against "a*c" tries 'c' at name positions 1, 2 and 3 before it matches.
    auto same = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    while (n < FileName.size()) {
        if (m < Mask.size() && (Mask[m] == '?' || (Mask[m] != '*' && same(Mask[m], FileName[n])))) {
            ++n;
            ++m;
        } else if (m < Mask.size() && Mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "x.cwd" matches "x.cwd*".
    while (m < Mask.size() && Mask[m] == '*')
        ++m;
    return m == Mask.size();
}

void TDirectory::SetRoot(const std::string& Path, bool Recursive)
{
    FRoot = Path;
    FRecursive = Recursive;
    ClearMasks();
}

void TDirectory::ClearMasks()
{
    FMasks.clear();
}

void TDirectory::AddMask(const std::string& Mask)
{
    if (MaskCount() < MaxMasks)
        FMasks.push_back(Mask);
}

void TDirectory::Scan()
{
    BeforeScan();
    ScanDirectory(FRoot);
    AfterScan();
}

namespace {

bool IsDotEntry(const char* Name)
{
    return std::string(Name) == "." || std::string(Name) == "..";
}

// Lists Pattern; calls Each(entry) for every entry until Each answers false or AbortScan is set.
template <class F>
void ListEntries(const std::string& Pattern, F Each)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(Pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    // The handle is closed on every way out, also when a hook raises.
    struct Closer {
        HANDLE h;
        ~Closer() { FindClose(h); }
    } closer{find};
    do {
        if (AbortScan)
            return;
        Each(data);
    } while (FindNextFileA(find, &data));
}

}  // namespace

void TDirectory::ScanDirectory(const std::string& Path)
{
    if (AbortScan)
        return;
    // Lets queued window messages run between folders, so a long walk does not freeze the
    // interface.
    Application()->ProcessMessages();
    BeforeDirectory();
    EnterDirectory(Path);
    // A copy: a hook may change the masks.
    const std::vector<std::string> masks = FMasks;
    for (const std::string& mask : masks) {
        ListEntries(CombinePath(Path, mask), [&](const WIN32_FIND_DATAA& entry) {
            const DWORD skipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
            if (entry.dwFileAttributes & skipped)
                return;
            if (IsDotEntry(entry.cFileName))
                return;
            // The system also matches the short 8.3 alias ("x.cwdata" as "X~1.CWD"): the long
            // name must match too.
            if (!MatchesMask(entry.cFileName, mask))
                return;
            FoundFile(CombinePath(Path, entry.cFileName));
        });
        if (AbortScan)
            return;
    }
    // AfterDirectory is called only on recursive walks, after every sub-folder of Path has been
    // walked.
    if (FRecursive) {
        ListEntries(CombinePath(Path, "*.*"), [&](const WIN32_FIND_DATAA& entry) {
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsDotEntry(entry.cFileName))
                ScanDirectory(CombinePath(Path, entry.cFileName));
        });
        AfterDirectory();
    }
}
