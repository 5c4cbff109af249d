// The wizard panel's caption images as this library carries them: "WIZARD_TOPBACK" (17 x 74,
// 24 bits, one grey level a row) and "WIZARD_KEYLINE" (17 x 1, #DFDFDF), pixel by pixel.
#include <gtest/gtest.h>

#include "Graphics.h"

#include <windows.h>

namespace {

// Every pixel of a bitmap resource of this program, as 0x00RRGGBB rows from the top.
bool ReadBitmapResource(const char* Name, int& Width, int& Height, int& Bits, std::vector<uint32_t>& Pixels)
{
    HRSRC res = FindResourceA(nullptr, Name, MAKEINTRESOURCEA(2));
    if (!res)
        return false;
    auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, res)));
    Width = info->biWidth;
    Height = info->biHeight < 0 ? -info->biHeight : info->biHeight;
    Bits = info->biBitCount;
    if (Bits != 24)
        return true;
    const auto* data = reinterpret_cast<const uint8_t*>(info) + info->biSize;
    const int stride = (Width * 3 + 3) & ~3;
    Pixels.resize(static_cast<size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y) {
        const int row = info->biHeight > 0 ? Height - 1 - y : y;
        for (int x = 0; x < Width; ++x) {
            const uint8_t* p = data + row * stride + x * 3;
            Pixels[static_cast<size_t>(y) * Width + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    return true;
}

uint32_t Grey(int Level)
{
    return uint32_t(Level) * 0x010101u;
}

TEST(CaptionImages, TheBandBackgroundAndTheKeylineHaveTheirExactPixels)
{
    int w = 0, h = 0, bits = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(ReadBitmapResource("WIZARD_TOPBACK", w, h, bits, pixels));
    ASSERT_EQ(w, 17);
    ASSERT_EQ(h, 74);
    ASSERT_EQ(bits, 24);
    // White down to row 60, then the shade, then the keyline grey in the last row.
    std::vector<int> levels(61, 255);
    for (int level : {254, 254, 253, 252, 252, 251, 250, 249, 248, 247, 246, 245, 223})
        levels.push_back(level);
    ASSERT_EQ(levels.size(), 74u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(pixels[static_cast<size_t>(y) * w + x], Grey(levels[static_cast<size_t>(y)])) << x << "," << y;

    ASSERT_TRUE(ReadBitmapResource("WIZARD_KEYLINE", w, h, bits, pixels));
    ASSERT_EQ(w, 17);
    ASSERT_EQ(h, 1);
    ASSERT_EQ(bits, 24);
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(pixels[static_cast<size_t>(x)], 0xDFDFDFu) << x;
}

} // namespace
