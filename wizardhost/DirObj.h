// A folder walker: lists the files of a folder (and, on request, of its sub-folders) that match
// a set of masks and hands each one to a virtual hook.
#pragma once

#include <string>
#include <vector>

// While set, walks stop; nothing in the system sets it, but a caller may.
extern bool AbortScan;

// Directory, then "\" unless Directory is empty or already ends in one, then Name. Paths are
// never cut.
std::string CombinePath(const std::string& Directory, const std::string& Name);

// Whether a file name matches a mask of "*" and "?" wildcards, without regard to case
// ("*.CWD" matches "x.cwd" but not "x.cwdata").
bool MatchesMask(const std::string& FileName, const std::string& Mask);

class TDirectory {
public:
    static constexpr int MaxMasks = 100;

    TDirectory() = default;
    virtual ~TDirectory() = default;
    TDirectory(const TDirectory&) = delete;
    TDirectory& operator=(const TDirectory&) = delete;

    // Sets the folder and whether sub-folders are walked; clears the masks.
    void SetRoot(const std::string& Path, bool Recursive);
    void ClearMasks();
    // Appends a mask; with MaxMasks set, further masks are ignored.
    void AddMask(const std::string& Mask);
    int MaskCount() const { return static_cast<int>(FMasks.size()); }
    const std::string& Root() const { return FRoot; }

    void Scan();
    void ScanDirectory(const std::string& Path);

protected:
    virtual void FoundFile(const std::string& /*Path*/) {}
    virtual void EnterDirectory(const std::string& /*Path*/) {}
    virtual void BeforeScan() {}
    virtual void AfterScan() {}
    virtual void BeforeDirectory() {}
    virtual void AfterDirectory() {}

private:
    std::string FRoot;
    bool FRecursive = false;
    std::vector<std::string> FMasks;
};
