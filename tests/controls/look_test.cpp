// The look-mode rule, the colour table and its refreshes, the hidden colour-change window and the
// recoloured skin images; hot-key marks and the natural text comparison.
#include <gtest/gtest.h>

#include "AlphaImage.h"
#include "Controls.h"
#include "XPUtils.h"
#include "ZLibStreams.h"

#include <clocale>
#include <cstring>
#include <vector>

namespace {

// Puts the look environment and the host switch back after each test.
class Look : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetUseXPColors(true);
        SetXPLookEnvironment(nullptr);
    }
    static void Use(bool Themes, DWORD Major, DWORD Minor)
    {
        TXPLookEnvironment e;
        e.ThemesActive = Themes;
        e.MajorVersion = Major;
        e.MinorVersion = Minor;
        SetXPLookEnvironment(&e);
    }
};

TEST_F(Look, ModeFollowsThemesVersionAndTheHostSwitch)
{
    struct Case {
        bool Themes;
        DWORD Major, Minor;
        bool UseXP;
        TXPLookMode Mode;
    } cases[] = {
        {true, 6, 1, true, xlmThemed},     // visual styles win whatever the switch says
        {true, 5, 0, false, xlmThemed},
        {false, 5, 0, true, xlmXPColors},  // Windows 2000 with the XP look wanted
        {false, 4, 10, true, xlmXPColors},
        {false, 5, 0, false, xlmClassic},
        {false, 5, 1, true, xlmClassic},   // XP without visual styles: classic even when wanted
        {false, 6, 1, true, xlmClassic},
    };
    for (const Case& c : cases) {
        Use(c.Themes, c.Major, c.Minor);
        SetUseXPColors(c.UseXP);
        EXPECT_EQ(GetXPLookMode(), c.Mode) << c.Themes << " " << c.Major << "." << c.Minor << " " << c.UseXP;
    }
}

TEST_F(Look, WindowsXPOrLater)
{
    struct Case {
        DWORD Major, Minor;
        bool Expected;
    } cases[] = {{4, 90, false}, {5, 0, false}, {5, 1, true}, {5, 2, true}, {6, 0, true}, {10, 0, true}};
    for (const Case& c : cases) {
        Use(false, c.Major, c.Minor);
        EXPECT_EQ(IsWindowsXPOrLater(), c.Expected) << c.Major << "." << c.Minor;
    }
}

TEST_F(Look, TheEmulatorReportsVisualStyles)
{
    // Why the seam exists: the machine itself only ever answers the themed look here.
    EXPECT_EQ(GetXPLookMode(), xlmThemed);
}

void ExpectXPTable()
{
    EXPECT_EQ(XPWindowColor, 0xFFFFFF);
    EXPECT_EQ(XPFaceColor, 0xDEEBEF);
    EXPECT_EQ(XPSelectionColor, 0xC56A31);
    EXPECT_EQ(XPSelectionTextColor, 0xFFFFFF);
    EXPECT_EQ(XPFrameColor, 0xBFC3C4);
    EXPECT_EQ(XPDisabledColor, 0xEDF1F1);
    EXPECT_EQ(XPDisabledTextColor, 0x92A1A1);
    EXPECT_EQ(XPScrollBarSize, 17);
}

void ExpectSystemTable()
{
    EXPECT_EQ(XPWindowColor, clWindow);
    EXPECT_EQ(XPFaceColor, clBtnFace);
    EXPECT_EQ(XPSelectionColor, clHighlight);
    EXPECT_EQ(XPSelectionTextColor, clHighlightText);
    EXPECT_EQ(XPFrameColor, clBtnShadow);
    EXPECT_EQ(XPDisabledColor, clBtnHighlight);
    EXPECT_EQ(XPDisabledTextColor, clGrayText);
    EXPECT_EQ(XPScrollBarSize, GetSystemMetrics(SM_CXHSCROLL));
}

TEST_F(Look, ColourTableFollowsTheLook)
{
    Use(false, 5, 0);
    EXPECT_EQ(GetXPLookMode(), xlmXPColors);
    ExpectXPTable();
    // The host switch turned off: the table follows at once, before any paint asks.
    SetUseXPColors(false);
    ExpectSystemTable();
    SetUseXPColors(true);
    ExpectXPTable();
    // Visual styles switched on.
    Use(true, 5, 0);
    ExpectSystemTable();
}

TEST_F(Look, ColourChangeWindowRefreshesTheTable)
{
    Use(false, 5, 0);
    HWND w = ColorChangeWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(GetAncestor(w, GA_PARENT), GetDesktopWindow());
    for (UINT msg : {UINT(WM_SYSCOLORCHANGE), UINT(WM_THEMECHANGED)}) {
        XPFaceColor = 0x123456; // stale
        XPScrollBarSize = 3;
        SendMessageA(w, msg, 0, 0);
        ExpectXPTable();
    }
}

// Pumps this thread's messages until Done says so: what it waits for comes with a message, however
// late a busy machine delivers it. The half minute only keeps a broken build from hanging here.
template <class F>
bool PumpUntil(F&& Done)
{
    const ULONGLONG hang = GetTickCount64() + 30000;
    while (!Done()) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        const ULONGLONG now = GetTickCount64();
        if (Done() || now >= hang)
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(hang - now), QS_ALLINPUT);
    }
    return Done();
}

TEST_F(Look, ColourChangeWindowGoesWithTheUnit)
{
    HWND w = ColorChangeWindow();
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    XPUtilsFinalization();
    EXPECT_FALSE(IsWindow(w));
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    EXPECT_FALSE(GetClassInfoExA(module, name, &wc)); // a library unloaded leaves no class behind
    XPUtilsInitialization();
    HWND again = ColorChangeWindow();
    EXPECT_TRUE(IsWindow(again));
}

TEST_F(Look, BroadcastColourChangeReloadsRecolouredImages)
{
    TAlphaImage* image = nullptr;
    LoadRecolouredImage(image, "STDSCROLLPATTERN");
    ASSERT_NE(image, nullptr);
    EXPECT_GE(RecolourList()->IndexOf(image), 0);
    EXPECT_EQ(image->Name(), "STDSCROLLPATTERN");
    // The pattern's even pixels are white, its odd ones silver: highlight and face now.
    auto rgb = [](TColor c) {
        COLORREF v = static_cast<COLORREF>(ColorToRGB(c));
        return 0xFF000000u | GetRValue(v) << 16 | GetGValue(v) << 8 | GetBValue(v);
    };
    EXPECT_EQ(image->PixelAt(0, 0), rgb(clBtnHighlight));
    EXPECT_EQ(image->PixelAt(1, 0), rgb(clBtnFace));
    EXPECT_EQ(image->PixelAt(0, 1), rgb(clBtnFace));

    // Loading it again keeps one entry.
    TAlphaImage* same = image;
    LoadRecolouredImage(same, "STDSCROLLPATTERN");
    EXPECT_EQ(same, image);
    int entries = 0;
    for (int i = 0; i < RecolourList()->Count(); ++i)
        entries += RecolourList()->Items(i) == image;
    EXPECT_EQ(entries, 1);

    // A broadcast reaches only top-level windows; the image is loaded again.
    image->SetPixelAt(0, 0, 0xFF010203);
    Use(false, 5, 0);
    XPFaceColor = 0x123456;
    PostMessageA(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return image->PixelAt(0, 0) == rgb(clBtnHighlight); }));
    EXPECT_EQ(XPFaceColor, 0xDEEBEF);

    ReleaseRecolouredImage(image);
    EXPECT_EQ(image, nullptr);
    EXPECT_LT(RecolourList()->IndexOf(same), 0);
}

// The alpha layout of straight BGRA pixels given top row first, zlib-compressed.
std::vector<uint8_t> AlphaLayout(int W, int H, const std::vector<uint32_t>& TopDown)
{
    std::vector<uint8_t> raw(4 + 40 + static_cast<size_t>(W) * H * 4);
    uint32_t n = 40 + W * 4 * H;
    std::memcpy(&raw[0], &n, 4);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = W;
    h.biHeight = H;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biSizeImage = W * 4 * H;
    std::memcpy(&raw[4], &h, 40);
    for (int y = 0; y < H; ++y)
        std::memcpy(&raw[44 + static_cast<size_t>(H - 1 - y) * W * 4], &TopDown[static_cast<size_t>(y) * W], W * 4);
    return ZCompress(raw.data(), raw.size());
}

TAlphaImage* LoadImage(const std::vector<uint8_t>& Data, const TAlphaColorMap* Map = nullptr)
{
    TMemoryStream* s = TMemoryStream::Create();
    s->WriteBuffer(Data.data(), static_cast<int32_t>(Data.size()));
    s->SetPosition(0);
    TAlphaImage* image = TAlphaImage::Create();
    image->LoadFromStream(*s, Map);
    s->Free();
    return image;
}

TEST(Recolour, OnePassKeyedOnTheOriginalColour)
{
    // White, silver, grey, black opaque; white at half alpha.
    std::vector<uint32_t> px = {0xFFFFFFFF, 0xFFC0C0C0, 0xFF808080, 0xFF000000, 0x80FFFFFF};
    // Each new colour is the next one's old colour: a second pass would move it on.
    TAlphaColorMap chain = {{0xFFFFFF, 0xC0C0C0}, {0xC0C0C0, 0x808080}, {0x808080, 0x000000}, {0x000000, 0xFFFFFF}};
    TAlphaImage* image = LoadImage(AlphaLayout(5, 1, px), &chain);
    EXPECT_EQ(image->PixelAt(0, 0), 0xFFC0C0C0u);
    EXPECT_EQ(image->PixelAt(1, 0), 0xFF808080u);
    EXPECT_EQ(image->PixelAt(2, 0), 0xFF000000u);
    EXPECT_EQ(image->PixelAt(3, 0), 0xFFFFFFFFu);
    // Silver at alpha 128, premultiplied: 192 x 128 / 255 = 96.
    EXPECT_EQ(image->PixelAt(4, 0), 0x80606060u);
    image->Free();
}

TEST(Recolour, ReplacedColoursStayValidPremultipliedValues)
{
    // Half-transparent white is stored as (128, 128, 128), like opaque grey.
    std::vector<uint32_t> px = {0x80FFFFFF, 0xFF808080};
    TAlphaImage* image = LoadImage(AlphaLayout(2, 1, px));
    ASSERT_EQ(image->PixelAt(0, 0), 0x80808080u);
    ReplaceAlphaImageColor(image, clGray, clRed);
    EXPECT_EQ(image->PixelAt(0, 0), 0x80808080u); // white stays white
    EXPECT_EQ(image->PixelAt(1, 0), 0xFFFF0000u);
    ReplaceAlphaImageColor(image, clWhite, clBlue);
    EXPECT_EQ(image->PixelAt(0, 0), 0x80000080u); // blue at alpha 128: 255 x 128 / 255
    image->Free();
}

TEST(Resources, FindResourceModule)
{
    EXPECT_EQ(FindResourceModule("XPPUSHBUTTON", MAKEINTRESOURCEA(10)), GetModuleHandleA(nullptr));
    EXPECT_EQ(FindResourceModule("NO_SUCH_SKIN", MAKEINTRESOURCEA(10)), nullptr);
}

TEST(Text, StripHotKeyMarks)
{
    struct Case {
        const wchar_t* In;
        const wchar_t* Out;
        int Pos;
    } cases[] = {
        {L"&File", L"File", 1}, {L"a&&b", L"a&b", 0}, {L"&a&b", L"ab", 2},
        {L"ab&", L"ab", 3},     {L"", L"", 0},        {L"&&&x", L"&x", 2},
    };
    for (const Case& c : cases) {
        std::wstring s = c.In;
        EXPECT_EQ(StripHotKeyMarks(s), c.Pos) << static_cast<const void*>(c.In);
        EXPECT_EQ(s, c.Out);
    }
    std::wstring stripped;
    GetStrippedCaption(L"Sa&ve", stripped);
    EXPECT_EQ(stripped, L"Save");
}

TEST(Text, CompareNaturalText)
{
    struct Case {
        const char* A;
        const char* B;
        int Expected;
    } cases[] = {
        {"item10", "item9", 1}, {"item9", "item10", -1}, {"-5", "3", -1},      {"x 1", "x1", 0},
        {"abc", "ABD", -1},     {"abc", "ABC", 0},       {"1.5", "1.25", 1},    {"", "0", 0},
        {"a2b10", "a2b9", 1},   {"A1", "b1", -1},        {"-2x", "-10x", 1},    {"same", "same", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareNaturalText(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
}

// Numbers in texts compare by value with "." for their point, whatever point the C library's
// locale has.
TEST(Text, CompareNaturalTextInACommaLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "German_Germany") && !std::setlocale(LC_NUMERIC, "de-DE"))
        GTEST_SKIP() << "no locale with a decimal comma";
    // 1.9 is more than 1.10, and 2.5 less than 2.75, read whole; read up to the point they tie.
    EXPECT_EQ(CompareNaturalText("1.9", "1.10"), 1);
    EXPECT_EQ(CompareNaturalText("pad2.5", "pad2.75"), -1);
    EXPECT_EQ(CompareNaturalText("0.5mm", "0.50mm"), 0);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace

namespace {

TEST(Colours, ControlBackColourIsTheParents)
{
    TWinControl* parent = TWinControl::Create(nullptr);
    parent->SetColor(clTeal);
    TWinControl* child = TWinControl::Create(nullptr);
    child->SetColor(clOlive);
    EXPECT_EQ(GetControlBackColor(child), clOlive);
    child->SetParent(parent);
    child->SetParentColor(false);
    child->SetColor(clOlive);
    EXPECT_EQ(GetControlBackColor(child), clTeal);
    child->Free();
    parent->Free();
}

TEST(Colours, ThemedEditColoursOnlyInTheThemedLook)
{
    TXPLookEnvironment classic;
    classic.MajorVersion = 6;
    SetXPLookEnvironment(&classic);
    TColor fill = 0x010203, text = 0x040506;
    GetThemedEditColors(true, false, fill, text);
    EXPECT_EQ(fill, 0x010203);
    EXPECT_EQ(text, 0x040506);
    SetXPLookEnvironment(nullptr);
}

} // namespace
