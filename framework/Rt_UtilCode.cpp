// Code patching, clip regions and the string helpers of Rt_Util.
#include "Rt_Util.h"

#include <cstring>

// ---- Code patching ----------------------------------------------------------------------------

namespace {
// Signed distance from the end of a five-byte jump placed at Source to Target, worked out in 64
// bits so that it can be range-checked before it is narrowed. For example, Source 0x1000 and
// Target 0x2000 give 0x2000 − 0x1005 = 0xFFB.
int64_t Distance(const void* Source, const void* Target)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(Target)) -
           (static_cast<int64_t>(reinterpret_cast<intptr_t>(Source)) + 5);
}

void BuildJump(const void* Source, const void* Target, uint8_t jump[5])
{
    int32_t displacement = JumpDisplacement(Source, Target);
    // Byte 0 is the x86 near-jump opcode with a 32-bit relative operand, and bytes 1 to 4 hold the
    // displacement that follows it.
    jump[0] = 0xE9;
    std::memcpy(jump + 1, &displacement, 4);  // little-endian on every target
}
}  // namespace

int32_t JumpDisplacement(const void* Source, const void* Target)
{
    // The narrowing is exact only when JumpInReach holds for the same pair; InstallJumpHook checks
    // that before it builds the jump.
    return static_cast<int32_t>(Distance(Source, Target));
}

bool JumpInReach(const void* Source, const void* Target)
{
    // A 32-bit address space wraps around: every target is in reach.
    if (sizeof(void*) == 4)
        return true;
    int64_t d = Distance(Source, Target);
    // The jump is in reach when the 64-bit distance fits in int32_t. A target 3 GiB above Source
    // gives 0xC0000000 − 5, which exceeds INT32_MAX, so the result is false.
    return d >= INT32_MIN && d <= INT32_MAX;
}

bool WriteCodeBytes(void* Address, const void* Buffer, uint32_t Size)
{
    SIZE_T written = 0;
    // A partial write counts as failure, so callers only see true when all Size bytes landed.
    return WriteProcessMemory(GetCurrentProcess(), Address, Buffer, Size, &written) && written == Size;
}

// Overwrites the first five bytes of Target with a jump to NewCode and keeps the replaced bytes in
// Hook.Saved for RemoveJumpHook. Hook.Target is non-null only while this record owns an installed
// jump.
bool InstallJumpHook(void* Target, const void* NewCode, TCodeHookRecord& Hook)
{
    // A null or unreachable target clears the record, so a later RemoveJumpHook writes nothing.
    if (!Target || !JumpInReach(Target, NewCode)) {
        Hook.Target = nullptr;
        return false;
    }
    uint8_t jump[5];
    BuildJump(Target, NewCode, jump);
    uint8_t current[5];
    // Reads the live code bytes, so Target must be readable. Comparing them with the built jump
    // detects a repeated install.
    std::memcpy(current, Target, 5);
    if (std::memcmp(current, jump, 5) == 0) {
        // The jump is in place already. Its record still holds the original bytes; any other
        // record would save the jump as the "original" and could never undo it. A refused record
        // forgets any routine it patched before, so removing it cannot write into that one.
        if (Hook.Target == Target)
            return true;
        Hook.Target = nullptr;
        return false;
    }
    // Saved is filled before the write. If the write fails, Target is cleared below, so these
    // bytes are never restored.
    std::memcpy(Hook.Saved, current, 5);
    if (WriteCodeBytes(Target, jump, 5)) {
        Hook.Target = Target;
        return true;
    }
    Hook.Target = nullptr;
    return false;
}

void RemoveJumpHook(TCodeHookRecord& Hook)
{
    // The record keeps its Target after removal, so a second call writes the same saved bytes
    // again.
    if (Hook.Target)
        WriteCodeBytes(Hook.Target, Hook.Saved, 5);
}

// ---- Clip regions -----------------------------------------------------------------------------

void SaveAndClipRect(HDC DC, const RECT& Rect, HRGN& SavedRegion, bool Exclude)
{
    SavedRegion = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 only when the DC has a clip region. Otherwise SavedRegion becomes null,
    // and RestoreClipRegion then selects null, which removes clipping and puts the DC back to
    // having none.
    if (SavedRegion && GetClipRgn(DC, SavedRegion) != 1) {
        DeleteObject(SavedRegion);
        SavedRegion = nullptr;
    }
    // Exclude takes Rect out of the current clip; otherwise the clip is narrowed to Rect.
    if (Exclude)
        ExcludeClipRect(DC, Rect.left, Rect.top, Rect.right, Rect.bottom);
    else
        IntersectClipRect(DC, Rect.left, Rect.top, Rect.right, Rect.bottom);
}

// Pairs with SaveAndClipRect and takes ownership of its region. SelectClipRgn uses a copy, so the
// region is deleted here.
void RestoreClipRegion(HDC DC, HRGN SavedRegion)
{
    SelectClipRgn(DC, SavedRegion);
    if (SavedRegion)
        DeleteObject(SavedRegion);
}

// ---- Natural comparison -----------------------------------------------------------------------

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct TRun {
    const std::string* Text = nullptr;
    size_t Begin = 0, End = 0;  // [Begin, End) in Text
    bool Digits = false;
    int Count = 0;              // characters other than spaces
};

// The run at Pos: characters of one class; spaces belong to the run they are found in.
TRun TakeRun(const std::string& s, size_t& pos)
{
    // The run's class comes from its first character, and that character is never a space:
    // NaturalCompare skips leading spaces, and a run only stops at a non-space of the other class.
    // For example, "ab 12x" yields "ab " (Count 2), "12" and "x".
    TRun run;
    run.Text = &s;
    run.Begin = pos;
    if (pos < s.size()) {
        run.Digits = IsDigit(s[pos]);
        while (pos < s.size() && (s[pos] == ' ' || IsDigit(s[pos]) == run.Digits)) {
            if (s[pos] != ' ')
                ++run.Count;
            ++pos;
        }
    }
    run.End = pos;
    return run;
}

unsigned char NextNonSpace(const TRun& run, size_t& at)
{
    while (at < run.End && (*run.Text)[at] == ' ')
        ++at;
    // Returns 0 once the run is exhausted, which sorts below every character.
    return at < run.End ? static_cast<unsigned char>((*run.Text)[at++]) : 0;
}

unsigned char FoldUpper(unsigned char c)
{
    // Maps 'A'..'Z' to lower case and leaves every other byte unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// R1 has no more characters than R2.
int CompareRuns(const TRun& r1, const TRun& r2, bool caseSensitive)
{
    const bool bothDigits = r1.Digits && r2.Digits && r1.Count > 0 && r2.Count > 0;
    const bool fold = !bothDigits && !caseSensitive;
    size_t at1 = r1.Begin, at2 = r2.Begin;
    for (int k = 1; k <= r2.Count; ++k) {
        unsigned char c2 = NextNonSpace(r2, at2);
        unsigned char c1;
        // Both runs are digits, so the shorter one is left-padded with '0' to r2.Count places,
        // which compares the numbers by value. "9" against "10" gives '0' against '1' at k=1, so 9
        // sorts first.
        if (bothDigits && k <= r2.Count - r1.Count)
            c1 = '0';
        else if (!bothDigits && k > r1.Count)
            c1 = 0;
        else
            c1 = NextNonSpace(r1, at1);
        if (fold) {
            c1 = FoldUpper(c1);
            c2 = FoldUpper(c2);
        }
        if (c1 != c2)
            return static_cast<int>(c1) - static_cast<int>(c2);
    }
    return 0;
}

int OrdinalCompare(const std::string& a, const std::string& b, bool caseSensitive)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (!caseSensitive) {
            // Folds lower case to upper before comparing bytes. A common prefix is then decided by
            // length, so "a" against "A" gives 0 when the comparison is case-insensitive.
            if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
            if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        }
        if (x != y)
            return static_cast<int>(x) - static_cast<int>(y);
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

int NaturalCompare(const std::string& S1, const std::string& S2, bool CaseSensitive)
{
    // An empty string sorts before any non-empty one, and two empty strings are equal.
    if (S1.empty() || S2.empty())
        return static_cast<int>(S1.size()) - static_cast<int>(S2.size());
    size_t p1 = 0, p2 = 0;
    while (p1 < S1.size() && S1[p1] == ' ')
        ++p1;
    while (p2 < S2.size() && S2[p2] == ' ')
        ++p2;
    for (;;) {
        TRun r1 = TakeRun(S1, p1);
        TRun r2 = TakeRun(S2, p2);
        // Both runs are empty only when both strings are used up. If only one is, its Count of 0
        // makes CompareRuns rank the shorter string first.
        if (r1.Begin == r1.End && r2.Begin == r2.End)
            return 0;
        // CompareRuns needs its first run to be no longer than the second, so the runs are swapped
        // and the result negated when r1 is longer.
        int result = r2.Count < r1.Count ? -CompareRuns(r2, r1, CaseSensitive) : CompareRuns(r1, r2, CaseSensitive);
        if (result != 0)
            return result;
    }
}

int NaturalCompareText(const std::string& S1, const std::string& S2, bool CaseSensitive)
{
    // Equal strings return 0 without the natural pass. When the natural pass calls two strings
    // equal, the ordinal order decides: "01" and "1" match by value, but '0' < '1' puts "01"
    // first.
    int b = OrdinalCompare(S1, S2, CaseSensitive);
    if (b == 0)
        return 0;
    int c = NaturalCompare(S1, S2, CaseSensitive);
    return Sign(c != 0 ? c : b);
}

// ---- Other string helpers ---------------------------------------------------------------------

void SplitOffToken(std::string& S, const std::string& Delimiter, std::string& Head)
{
    // An empty or missing delimiter moves all of S into Head and empties S. For example, "a,b,c"
    // with "," leaves Head "a" and S "b,c".
    size_t p = Delimiter.empty() ? std::string::npos : S.find(Delimiter);
    if (p == std::string::npos) {
        Head = S;
        S.clear();
    } else {
        Head = S.substr(0, p);
        S = S.substr(p + Delimiter.size());
    }
}

void SplitOffWideToken(std::wstring& S, const std::wstring& Delimiter, std::wstring& Head)
{
    size_t p = Delimiter.empty() ? std::wstring::npos : S.find(Delimiter);
    if (p == std::wstring::npos) {
        Head = S;
        S.clear();
    } else {
        Head = S.substr(0, p);
        S = S.substr(p + Delimiter.size());
    }
}

void WideToAnsi(const std::wstring& W, std::string& S)
{
    S.clear();
    if (W.empty())
        return;
    // The first call returns the needed length. Because the explicit length excludes a terminator,
    // S gets no trailing NUL. The conversion uses the thread's ANSI code page.
    int n = WideCharToMultiByte(CP_THREAD_ACP, 0, W.data(), static_cast<int>(W.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return;
    S.assign(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, W.data(), static_cast<int>(W.size()), S.data(), n, nullptr, nullptr);
}

int BackPos(const std::string& SubStr, const std::string& S, int FromIndex)
{
    // Positions are 1-based, and 0 means not found.
    if (SubStr.empty() || S.empty() || S.size() < SubStr.size() || FromIndex < 1)
        return 0;
    // A start past the text searches from its end rather than from beyond it.
    int last = static_cast<int>(S.size() - SubStr.size()) + 1;
    // For example, SubStr "ab" in "xabab" with FromIndex 10 gives last = 4, which matches at 4.
    // FromIndex 3 skips "ba" and returns 2.
    int from = FromIndex < last ? FromIndex : last;
    for (int i = from; i >= 1; --i)
        if (S.compare(static_cast<size_t>(i - 1), SubStr.size(), SubStr) == 0)
            return i;
    return 0;
}
