// A drawing surface for painting tests: a memory DC holding a top-down 32-bit DIB section, whose
// pixels the test reads straight from memory.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class TSurface {
public:
    TSurface(int Width, int Height, COLORREF Background = RGB(255, 0, 255)) : FWidth(Width), FHeight(Height)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = Width;
        bi.bmiHeader.biHeight = -Height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        FDC = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(FDC, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
        FOld = SelectObject(FDC, FBitmap);
        Fill(Background);
    }
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;
    ~TSurface()
    {
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }

    HDC DC() const { return FDC; }
    HBITMAP Bitmap() const { return FBitmap; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Alpha 0, as GDI itself leaves a 32-bit DIB it draws on (the emulator's colour-key
    // comparisons would otherwise see the alpha byte).
    void Fill(COLORREF C)
    {
        GdiFlush();
        for (int i = 0; i < FWidth * FHeight; ++i)
            FBits[i] = Bgra(C, 0);
    }
    // The colour at (X, Y) as 0x00BBGGRR.
    COLORREF At(int X, int Y) const
    {
        GdiFlush();
        uint32_t p = FBits[Y * FWidth + X];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    uint32_t Raw(int X, int Y) const
    {
        GdiFlush();
        return FBits[Y * FWidth + X];
    }
    void Set(int X, int Y, uint32_t Raw)
    {
        GdiFlush();
        FBits[Y * FWidth + X] = Raw;
    }
    // How many pixels of the rectangle are not of colour C.
    int CountOther(const RECT& R, COLORREF C) const
    {
        int n = 0;
        for (int y = R.top; y < R.bottom; ++y)
            for (int x = R.left; x < R.right; ++x)
                n += At(x, y) != C;
        return n;
    }
    int CountOf(const RECT& R, COLORREF C) const
    {
        return (R.right - R.left) * (R.bottom - R.top) - CountOther(R, C);
    }

    static uint32_t Bgra(COLORREF C, uint8_t A)
    {
        return uint32_t(GetBValue(C)) | uint32_t(GetGValue(C)) << 8 | uint32_t(GetRValue(C)) << 16 | uint32_t(A) << 24;
    }

private:
    int FWidth, FHeight;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    uint32_t* FBits = nullptr;
};

inline std::string Hex(COLORREF C)
{
    char s[16];
    wsprintfA(s, "%06X", static_cast<unsigned>(C));
    return s;
}
