// Shared helpers of the control tests in real windows: a form to hold the controls, the looks
// forced through the look seam, printing a control into a sentinel-filled surface, posted mouse
// and key messages, and a PNG writer for the demonstration sheets.
#pragma once

#include "Forms.h"
#include "Surface.h"
#include "Themes.h"
#include "XPUtils.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ctl {

constexpr COLORREF Sentinel = RGB(255, 0, 255);

inline void Pump()
{
    Application()->ProcessMessages();
}

// The look a test paints in, forced through the look seam (the emulator itself always reports a
// themed Windows 7).
inline void ForceLook(TXPLookMode Mode)
{
    TXPLookEnvironment e;
    e.ThemesActive = Mode == xlmThemed;
    e.MajorVersion = Mode == xlmXPColors ? 5 : 6;
    e.MinorVersion = Mode == xlmXPColors ? 0 : 1;
    SetUseXPColors(true);
    SetThemeSeam(Mode == xlmThemed ? thForceThemed : thForceClassic);
    SetXPLookEnvironment(&e);
}

inline void FollowSystemLook()
{
    SetXPLookEnvironment(nullptr);
    SetThemeSeam(thFollowSystem);
}

inline const char* LookName(TXPLookMode Mode)
{
    return Mode == xlmClassic ? "classic" : Mode == xlmXPColors ? "xpcolors" : "themed";
}

// A shown form (not activated unless asked: the emulator is slow to destroy active windows).
inline TForm* NewForm(int ClientWidth, int ClientHeight)
{
    TForm* form = TForm::CreateNew(nullptr);
    form->SetBorderStyle(bsDialog);
    form->SetBounds(40, 40, 100, 100);
    form->SetClientWidth(ClientWidth);
    form->SetClientHeight(ClientHeight);
    return form;
}

// The control printed (frame and client) into a surface of its size filled with the sentinel.
inline void Print(TWinControl* Control, TSurface& S)
{
    S.Fill(Sentinel);
    SendMessageA(Control->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(S.DC()), PRF_NONCLIENT | PRF_CLIENT);
    GdiFlush();
}

inline void PostMouse(HWND Wnd, UINT Msg, int X, int Y, WPARAM Keys = 0)
{
    PostMessageA(Wnd, Msg, Keys, MAKELPARAM(X, Y));
}

inline void PostKey(HWND Wnd, WORD Key, bool Down)
{
    PostMessageA(Wnd, Down ? WM_KEYDOWN : WM_KEYUP, Key, Down ? 1 : static_cast<LPARAM>(0xC0000001u));
}

// ---- PNG -----------------------------------------------------------------------------------

inline void PngChunk(std::vector<unsigned char>& Out, const char* Type, const std::vector<unsigned char>& Data)
{
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            Out.push_back(static_cast<unsigned char>(v >> s));
    };
    be32(static_cast<uint32_t>(Data.size()));
    const size_t start = Out.size();
    Out.insert(Out.end(), Type, Type + 4);
    Out.insert(Out.end(), Data.begin(), Data.end());
    be32(static_cast<uint32_t>(crc32(0, Out.data() + start, static_cast<uInt>(Out.size() - start))));
}

// Writes the surface as an 8-bit RGB PNG; answers false when the file cannot be written.
inline bool WritePng(const TSurface& S, const std::string& Path)
{
    std::vector<unsigned char> raw;
    for (int y = 0; y < S.Height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < S.Width(); ++x) {
            COLORREF c = S.At(x, y);
            raw.push_back(GetRValue(c));
            raw.push_back(GetGValue(c));
            raw.push_back(GetBValue(c));
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(size);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    for (int v : {S.Width(), S.Height()})
        for (int s = 24; s >= 0; s -= 8)
            header.push_back(static_cast<unsigned char>(v >> s));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", {});
    FILE* f = std::fopen(Path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

// The folder the demonstration sheets go to: "control-looks" beside the test program, in the
// build tree.
inline std::string SheetFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    dir = dir.substr(0, dir.find_last_of("\\/") + 1) + "control-looks";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir + "\\";
}

// Copies a control's print onto a sheet at (X, Y).
inline void PasteInto(TSurface& Sheet, TWinControl* Control, int X, int Y)
{
    TSurface s(Control->Width(), Control->Height());
    Print(Control, s);
    BitBlt(Sheet.DC(), X, Y, s.Width(), s.Height(), s.DC(), 0, 0, SRCCOPY);
    GdiFlush();
}

} // namespace ctl
