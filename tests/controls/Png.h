// Writes a surface as a PNG file (8-bit RGB), so that a test can leave a picture of what it drew
// in the build tree for a person to look at.
#pragma once

#include "Surface.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace png_detail {

inline void Put32(std::vector<unsigned char>& Out, uint32_t V)
{
    Out.push_back(static_cast<unsigned char>(V >> 24));
    Out.push_back(static_cast<unsigned char>(V >> 16));
    Out.push_back(static_cast<unsigned char>(V >> 8));
    Out.push_back(static_cast<unsigned char>(V));
}

inline void Chunk(std::vector<unsigned char>& Out, const char* Type, const std::vector<unsigned char>& Data)
{
    Put32(Out, static_cast<uint32_t>(Data.size()));
    std::vector<unsigned char> body(Type, Type + 4);
    body.insert(body.end(), Data.begin(), Data.end());
    Out.insert(Out.end(), body.begin(), body.end());
    Put32(Out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

} // namespace png_detail

// A file of the demo folder beside the test program (in the build tree, wherever the test runs).
inline std::string DemoPath(const std::string& Name)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string dir(exe);
    const size_t slash = dir.find_last_of("/\\");
    dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
    return dir + "\\demo\\" + Name;
}

// Creates the folder of Path when it is missing; answers whether the file was written.
inline bool WritePng(const TSurface& Surface, const std::string& Path)
{
    using namespace png_detail;
    const size_t slash = Path.find_last_of("/\\");
    if (slash != std::string::npos)
        CreateDirectoryA(Path.substr(0, slash).c_str(), nullptr);
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(Surface.Height()) * (Surface.Width() * 3 + 1));
    for (int y = 0; y < Surface.Height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < Surface.Width(); ++x) {
            COLORREF c = Surface.At(x, y);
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
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<uint32_t>(Surface.Width()));
    Put32(header, static_cast<uint32_t>(Surface.Height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    FILE* f = std::fopen(Path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}
