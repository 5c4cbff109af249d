// Code patching, clip regions, recolouring and the string helpers.
#include <gtest/gtest.h>

#include "Rt_Util.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// (v > 0) - (v < 0) gives -1, 0 or 1, so only the sign of NaturalCompare is checked.
int Sign(int v) { return (v > 0) - (v < 0); }

// NaturalCompare orders digit runs by value and ignores leading zeros and spaces ("007" equals
// "7", "Item 2" equals "Item2"); NaturalCompareText answers -1, 0 or 1 and breaks those ties by
// plain text, so "007" and "Item 2" sort first. Without case sensitivity "abc" equals "ABC"; with
// it, "abc" sorts after.
TEST(NaturalCompare, OrdersNumbersInsideTextsByValue)
{
    struct Case {
        const char* A;
        const char* B;
        bool CaseSensitive;
        int Natural;  // sign of NaturalCompare
        int Text;     // NaturalCompareText
    } cases[] = {
        {"Item2", "Item10", false, -1, -1},
        {"Item10", "item11", false, -1, -1},
        {"Item10", "Item2", false, 1, 1},
        {"Item 2", "Item2", false, 0, -1},  // equal in the natural step; the space sorts first
        {"007", "7", false, 0, -1},
        {"Pad", "Pad1", false, -1, -1},
        {"Pad1", "Pad", false, 1, 1},
        {"abc", "ABC", false, 0, 0},
        {"abc", "ABC", true, 1, 1},
        {"x9", "x10", true, -1, -1},
        {"A10B2", "A10B10", false, -1, -1},
        {"10", "9", false, 1, 1},
        {"", "a", false, -1, -1},
        {"  Lead", "Lead", false, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(NaturalCompare(c.A, c.B, c.CaseSensitive)), c.Natural) << c.A << " / " << c.B;
        EXPECT_EQ(NaturalCompareText(c.A, c.B, c.CaseSensitive), c.Text) << c.A << " / " << c.B;
    }
}

TEST(StringHelpers, SplitOffToken)
{
    std::string s = "1031=1033", head;
    // The head takes the text before the first separator and the string keeps the rest; with no
    // separator left the head takes everything and the string becomes empty.
    SplitOffToken(s, "=", head);
    EXPECT_EQ(head, "1031");
    EXPECT_EQ(s, "1033");
    SplitOffToken(s, "=", head);
    EXPECT_EQ(head, "1033");
    EXPECT_EQ(s, "");
    std::wstring w = L"a;;b", whead;
    // The wide form accepts a separator of more than one character.
    SplitOffWideToken(w, L";;", whead);
    EXPECT_EQ(whead, L"a");
    EXPECT_EQ(w, L"b");
}

TEST(StringHelpers, BackPosFindsTheLastOccurrenceStartingAtOrBeforeTheIndex)
{
    struct Case {
        const char* Sub;
        const char* S;
        int From;
        int Expected;
    } cases[] = {
        {"ab", "abcab", 5, 4}, {"ab", "abcab", 3, 1}, {"x", "abc", 3, 0},     {"ab", "abcab", 4, 4},
        {"", "abc", 2, 0},     {"a", "", 1, 0},       {"abcd", "abc", 3, 0},  {"ab", "abcab", 0, 0},
        {"ab", "abcab", 99, 4},  // a start past the text searches from its end
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackPos(c.Sub, c.S, c.From), c.Expected) << c.Sub << " in " << c.S << " from " << c.From;
}

TEST(StringHelpers, WideToAnsiAndMaxInteger)
{
    std::string s = "old";
    // The output is overwritten, not appended to; an empty input leaves it empty.
    WideToAnsi(L"Pad 1", s);
    EXPECT_EQ(s, "Pad 1");
    WideToAnsi(L"", s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(MaxInteger(-3, 2), 2);
    EXPECT_EQ(MaxInteger(7, 7), 7);
}

// ---- Code patching ------------------------------------------------------------------------------

volatile int g_sink;

// HookTarget(2): g_sink becomes 2, then 2*3+1 = 7, and 7+2 = 9 is returned.
__attribute__((noinline)) int HookTarget(int x)
{
    g_sink = x;
    g_sink = g_sink * 3 + 1;
    return g_sink + x;
}

__attribute__((noinline)) int HookReplacement(int x)
{
    return x * 100;
}

// Calls go through a volatile pointer so they cannot be inlined or folded and must run the patched
// bytes.
int (*volatile g_call)(int) = HookTarget;

TEST(JumpHook, RedirectsTheRoutineAndRemovingRestoresItsBytes)
{
    void* target = reinterpret_cast<void*>(&HookTarget);
    uint8_t before[5];
    std::memcpy(before, target, 5);
    ASSERT_EQ(g_call(2), 9);

    TCodeHookRecord hook;
    // Installing saves the first five bytes in the record and writes 0xE9 followed by a 32-bit
    // displacement to the replacement, so g_call(2) gives 2*100 = 200.
    ASSERT_TRUE(InstallJumpHook(target, reinterpret_cast<void*>(&HookReplacement), hook));
    EXPECT_EQ(hook.Target, target);
    EXPECT_EQ(std::memcmp(hook.Saved, before, 5), 0);
    const uint8_t* code = static_cast<const uint8_t*>(target);
    EXPECT_EQ(code[0], 0xE9);
    int32_t displacement;
    std::memcpy(&displacement, code + 1, 4);
    EXPECT_EQ(displacement, JumpDisplacement(target, reinterpret_cast<void*>(&HookReplacement)));
    EXPECT_EQ(g_call(2), 200);

    // Installing it again keeps the original bytes, and another record cannot take the jump
    // for the original.
    EXPECT_TRUE(InstallJumpHook(target, reinterpret_cast<void*>(&HookReplacement), hook));
    EXPECT_EQ(std::memcmp(hook.Saved, before, 5), 0);
    TCodeHookRecord other;
    EXPECT_FALSE(InstallJumpHook(target, reinterpret_cast<void*>(&HookReplacement), other));
    EXPECT_EQ(other.Target, nullptr);

    // Removal writes the saved bytes back and keeps Target set in the record.
    RemoveJumpHook(hook);
    EXPECT_EQ(std::memcmp(target, before, 5), 0);
    EXPECT_EQ(hook.Target, target);
    EXPECT_EQ(g_call(2), 9);
}

// OtherHookTarget(1): g_sink becomes 1, then 1*5+2 = 7, and 7-1 = 6 is returned.
__attribute__((noinline)) int OtherHookTarget(int x)
{
    g_sink = x;
    g_sink = g_sink * 5 + 2;
    return g_sink - x;
}

int (*volatile g_otherCall)(int) = OtherHookTarget;

// A record that patched one routine earlier and is then refused a routine another record holds
// must forget its old routine: removing it afterwards must not write its saved bytes over a
// patch that a third record has put there since.
TEST(JumpHook, ARefusedRecordForgetsItsEarlierRoutine)
{
    void* first = reinterpret_cast<void*>(&HookTarget);
    void* second = reinterpret_cast<void*>(&OtherHookTarget);
    void* replacement = reinterpret_cast<void*>(&HookReplacement);

    TCodeHookRecord reused;
    ASSERT_TRUE(InstallJumpHook(second, replacement, reused));
    RemoveJumpHook(reused);
    ASSERT_EQ(reused.Target, second);  // left set after removal, as the record's contract says
    ASSERT_EQ(g_otherCall(1), 6);

    TCodeHookRecord holder;
    ASSERT_TRUE(InstallJumpHook(first, replacement, holder));
    TCodeHookRecord later;
    // The second routine is patched again, now by another record.
    ASSERT_TRUE(InstallJumpHook(second, replacement, later));

    EXPECT_FALSE(InstallJumpHook(first, replacement, reused));
    EXPECT_EQ(reused.Target, nullptr);
    // With Target null, removing the refused record writes nothing, so the second routine still
    // jumps to the replacement (1*100).
    RemoveJumpHook(reused);
    EXPECT_EQ(g_otherCall(1), 100) << "the refused record restored bytes into another routine";

    RemoveJumpHook(later);
    RemoveJumpHook(holder);
    EXPECT_EQ(g_call(2), 9);
    EXPECT_EQ(g_otherCall(1), 6);
}

TEST(JumpHook, RefusesATargetOutOfReach)
{
    void* target = reinterpret_cast<void*>(&HookTarget);
    // The displacement is measured from the end of the five-byte jump: 0x2005 - (0x1000 + 5) =
    // 0x1000.
    EXPECT_EQ(JumpDisplacement(reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2005)), 0x1000);
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "every target is in reach in a 32-bit address space";
    uint8_t before[5];
    std::memcpy(before, target, 5);
    // 4 GiB away lies beyond a signed 32-bit displacement, so the install is refused, the record
    // stays empty and the code bytes are untouched.
    const void* distant = static_cast<const char*>(target) + 0x100000000LL;
    EXPECT_FALSE(JumpInReach(target, distant));
    TCodeHookRecord hook;
    EXPECT_FALSE(InstallJumpHook(target, distant, hook));
    EXPECT_EQ(hook.Target, nullptr);
    EXPECT_EQ(std::memcmp(target, before, 5), 0);
}

// ---- Clip regions and recolouring ---------------------------------------------------------------

TEST(ClipRegion, SavesClipsAndRestores)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 10, 10);
    SelectObject(dc, bitmap);

    // Seeded with 1 to show the call writes null when the DC had no clip region.
    HRGN outer = reinterpret_cast<HRGN>(1);
    SaveAndClipRect(dc, RECT{2, 2, 6, 6}, outer, false);
    EXPECT_EQ(outer, nullptr);  // the DC had no clipping
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(std::vector<LONG>({box.left, box.top, box.right, box.bottom}), std::vector<LONG>({2, 2, 6, 6}));

    HRGN inner = nullptr;
    // With true the rectangle is cut out of the current clip (3,3 hidden, 2,2 shown), and inner
    // receives the clip in force before, the 2..6 box.
    SaveAndClipRect(dc, RECT{3, 3, 4, 4}, inner, true);
    EXPECT_NE(inner, nullptr);
    EXPECT_FALSE(PtVisible(dc, 3, 3));
    EXPECT_TRUE(PtVisible(dc, 2, 2));
    // Restoring inner brings back the 2..6 box; restoring outer, which is null, removes clipping,
    // so GetClipRgn reports no region.
    RestoreClipRegion(dc, inner);
    EXPECT_TRUE(PtVisible(dc, 3, 3));
    EXPECT_FALSE(PtVisible(dc, 7, 7));
    RestoreClipRegion(dc, outer);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, probe), 0);
    DeleteObject(probe);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// Each of the five replacements alone, in a colour table and a palette: the old colour in the
// second entry becomes the system colour, the neighbour stays.
TEST(Recolor, EachOfTheFiveReplacementsReachesItsSystemColour)
{
    struct Case {
        COLORREF Old;
        int SysColor;
    } cases[] = {
        {RGB(0xFF, 0x00, 0xFF), COLOR_BTNFACE},   {RGB(0xBF, 0xBF, 0xBF), COLOR_BTNFACE},
        {RGB(0xC0, 0xC0, 0xC0), COLOR_BTNFACE},   {RGB(0x80, 0x80, 0x80), COLOR_BTNSHADOW},
        {RGB(0xFF, 0xFF, 0xFF), COLOR_BTNHIGHLIGHT},
    };
    const COLORREF olds[] = {RGB(0xFF, 0x00, 0xFF), RGB(0xBF, 0xBF, 0xBF), RGB(0xC0, 0xC0, 0xC0),
                             RGB(0x80, 0x80, 0x80), RGB(0xFF, 0xFF, 0xFF)};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        COLORREF expected = GetSysColor(c.SysColor);
        // A system colour that a later replacement takes again would be replaced twice.
        bool chained = false;
        for (size_t j = i + 1; j < sizeof olds / sizeof olds[0]; ++j)
            chained = chained || (expected == olds[j] && expected != c.Old);
        // A case whose system colour a later replacement takes again is skipped, as its expected
        // colour cannot be told apart.
        if (chained)
            continue;
        SCOPED_TRACE(i);
        struct {
            BITMAPINFOHEADER Header;
            RGBQUAD Colors[2];
        } info{};
        info.Header.biSize = sizeof info.Header;
        info.Header.biWidth = 2;
        info.Header.biHeight = 2;
        info.Header.biPlanes = 1;
        info.Header.biBitCount = 1;
        info.Header.biClrUsed = 2;
        // RGBQUAD stores blue, green, red while PALETTEENTRY stores red, green, blue, so both
        // first entries hold the colour 0x30, 0x20, 0x10 that must stay untouched.
        info.Colors[0] = RGBQUAD{0x10, 0x20, 0x30, 0};
        info.Colors[1] = RGBQUAD{GetBValue(c.Old), GetGValue(c.Old), GetRValue(c.Old), 0};
        void* bits = nullptr;
        HBITMAP bitmap =
            CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        struct {
            WORD Version, Count;
            PALETTEENTRY Entries[2];
        } pal{0x300, 2, {{0x30, 0x20, 0x10, 0}, {GetRValue(c.Old), GetGValue(c.Old), GetBValue(c.Old), 0}}};
        // 0x300 is the palette version LOGPALETTE expects.
        HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal));

        RecolorBitmapToSystemColors(bitmap, palette);

        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RGBQUAD table[2];
        // The colour table is read while the DIB is selected into a memory DC, which is deselected
        // before the DC is deleted.
        ASSERT_EQ(GetDIBColorTable(dc, 0, 2, table), 2u);
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_EQ(RGB(table[0].rgbRed, table[0].rgbGreen, table[0].rgbBlue), RGB(0x30, 0x20, 0x10));
        EXPECT_EQ(RGB(table[1].rgbRed, table[1].rgbGreen, table[1].rgbBlue), expected);
        PALETTEENTRY entries[2];
        GetPaletteEntries(palette, 0, 2, entries);
        EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), RGB(0x30, 0x20, 0x10));
        EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), expected);
        DeleteObject(palette);
        DeleteObject(bitmap);
    }
}

TEST(Recolor, TheFirstMagentaOfAColourTableBecomesTheButtonFace)
{
    struct {
        BITMAPINFOHEADER Header;
        RGBQUAD Colors[256];
    } info{};
    info.Header.biSize = sizeof info.Header;
    info.Header.biWidth = 4;
    info.Header.biHeight = 4;
    info.Header.biPlanes = 1;
    // An 8-bit table of 256 colours with magenta at entries 0 and 2; only the first is expected to
    // become the button face.
    info.Header.biBitCount = 8;
    info.Header.biClrUsed = 256;
    info.Colors[0] = RGBQUAD{0xFF, 0x00, 0xFF, 0};  // magenta (blue, green, red)
    info.Colors[1] = RGBQUAD{0x10, 0x20, 0x30, 0};
    info.Colors[2] = RGBQUAD{0xFF, 0x00, 0xFF, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);

    struct {
        WORD Version, Count;
        PALETTEENTRY Entries[2];
    } pal{0x300, 2, {{0x01, 0x02, 0x03, 0}, {0xFF, 0x00, 0xFF, 0}}};
    HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal));

    RecolorBitmapToSystemColors(bitmap, palette);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RGBQUAD table[3];
    ASSERT_EQ(GetDIBColorTable(dc, 0, 3, table), 3u);
    SelectObject(dc, old);
    DeleteDC(dc);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(RGB(table[0].rgbRed, table[0].rgbGreen, table[0].rgbBlue), face);
    EXPECT_EQ(RGB(table[1].rgbRed, table[1].rgbGreen, table[1].rgbBlue), RGB(0x30, 0x20, 0x10));
    // When the button face is itself magenta, entry 2 cannot show whether it was replaced, so it
    // is checked only otherwise.
    if (face != RGB(0xFF, 0x00, 0xFF)) {
        EXPECT_EQ(RGB(table[2].rgbRed, table[2].rgbGreen, table[2].rgbBlue), RGB(0xFF, 0x00, 0xFF));
    }

    PALETTEENTRY entries[2];
    GetPaletteEntries(palette, 0, 2, entries);
    // In the palette the magenta sits in entry 1 and is replaced; entry 0 keeps 1, 2, 3.
    EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), face);
    EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), RGB(1, 2, 3));
    DeleteObject(palette);
    DeleteObject(bitmap);

    // A bitmap without a colour table is left alone.
    HDC screen = GetDC(nullptr);
    // A bitmap compatible with the screen is device-dependent and has no DIB colour table, so the
    // replacement answers false.
    HBITMAP deep = CreateCompatibleBitmap(screen, 2, 2);
    ReleaseDC(nullptr, screen);
    EXPECT_FALSE(ReplaceDibColor(deep, RGB(0xFF, 0, 0xFF), face));
    DeleteObject(deep);
}

}  // namespace
