// Pictures of windows for the demonstrations: a window as the display shows it, written as a
// PNG file (24-bit, zlib from the build).
#pragma once

#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace snapshot {

inline void PutBE32(std::vector<uint8_t>& Out, uint32_t V)
{
    for (int s = 24; s >= 0; s -= 8)
        Out.push_back(static_cast<uint8_t>(V >> s));
}

inline void Chunk(std::vector<uint8_t>& Out, const char* Type, const std::vector<uint8_t>& Data)
{
    PutBE32(Out, static_cast<uint32_t>(Data.size()));
    std::vector<uint8_t> body(Type, Type + 4);
    body.insert(body.end(), Data.begin(), Data.end());
    Out.insert(Out.end(), body.begin(), body.end());
    PutBE32(Out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Rows of 0x00RRGGBB pixels, top first.
inline bool WritePng(const std::string& Path, int Width, int Height, const std::vector<uint32_t>& Pixels)
{
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(Height) * (Width * 3 + 1));
    for (int y = 0; y < Height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < Width; ++x) {
            uint32_t p = Pixels[static_cast<size_t>(y) * Width + x];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(size);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutBE32(header, static_cast<uint32_t>(Width));
    PutBE32(header, static_cast<uint32_t>(Height));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    std::ofstream f(Path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

// What a capture saw: its pixels (0x00RRGGBB, top row first) and where its title bar is (empty for
// a window without a caption).
struct Capture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    RECT Caption{};
};

// The window as it has painted itself, frame and children (read from its own pixels).
inline bool CaptureWindow(HWND Wnd, const std::string& Path, Capture* Seen = nullptr)
{
    RECT r;
    GetWindowRect(Wnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    // The window's own pixels, not the screen's: the screen shows the painting only some time
    // later, and other programs' windows may be in front of it.
    HDC own = GetWindowDC(Wnd);
    BitBlt(mem, 0, 0, w, h, own, 0, 0, SRCCOPY);
    ReleaseDC(Wnd, own);
    GdiFlush();
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + w * h);
    // The display has no window manager to draw the system's frames: the frame comes from the
    // window's own printing of its non-client area, the client from its pixels. Wine's default
    // printing draws no frame and no caption, so the system's plain frame and caption are drawn
    // first, and a window that draws its own frame paints over them.
    POINT origin{0, 0};
    ClientToScreen(Wnd, &origin);
    RECT client;
    GetClientRect(Wnd, &client);
    OffsetRect(&client, origin.x - r.left, origin.y - r.top);
    RECT frame{0, 0, w, h};
    FillRect(mem, &frame, GetSysColorBrush(COLOR_BTNFACE));
    const LONG style = GetWindowLongA(Wnd, GWL_STYLE);
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME) || (style & WS_THICKFRAME))
        DrawEdge(mem, &frame, EDGE_RAISED, BF_RECT | BF_ADJUST);
    if ((style & WS_CAPTION) == WS_CAPTION) {
        RECT bar{frame.left, frame.top, frame.right, client.top};
        bar.bottom = std::max(bar.top, bar.bottom - 1);
        DrawCaption(Wnd, mem, &bar, DC_ACTIVE | DC_TEXT | DC_ICON | DC_GRADIENT);
        if (Seen)
            Seen->Caption = bar;
    }
    SendMessageA(Wnd, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_NONCLIENT);
    GdiFlush();
    const auto* printed = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(x >= client.left && x < client.right && y >= client.top && y < client.bottom))
                pixels[static_cast<size_t>(y) * w + x] = printed[static_cast<size_t>(y) * w + x];
    for (uint32_t& p : pixels)
        p &= 0x00FFFFFF;
    if (Seen) {
        Seen->Width = w;
        Seen->Height = h;
        Seen->Pixels = pixels;
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return WritePng(Path, w, h, pixels);
}

} // namespace snapshot
