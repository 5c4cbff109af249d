// Writes a surface as a PNG file (8-bit RGB, zlib from the build), for pictures a person looks at.
#pragma once

#include "Surface.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

// Turns each pixel row into a filter byte of 0 followed by R, G and B, deflates the rows with
// zlib, then writes the signature and the IHDR, IDAT and IEND chunks; it answers false when
// compression fails or the file cannot be opened, otherwise whether fclose succeeded.
inline bool WritePng(const TSurface& S, const std::string& Path)
{
    std::vector<unsigned char> raw;
    // Each row takes 3 bytes per pixel plus its filter byte: a 75x25 surface needs 25 x 226 = 5650
    // bytes.
    raw.reserve(static_cast<size_t>(S.Height()) * (S.Width() * 3 + 1));
    for (int y = 0; y < S.Height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < S.Width(); ++x) {
            COLORREF c = S.At(x, y);
            raw.push_back(GetRValue(c));
            raw.push_back(GetGValue(c));
            raw.push_back(GetBValue(c));
        }
    }
    // compressBound gives the most bytes deflate can produce for this input; compress then sets
    // packedSize to the bytes it used, which the resize keeps.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())) != Z_OK)
        return false;
    packed.resize(packedSize);
    FILE* f = std::fopen(Path.c_str(), "wb");
    if (!f)
        return false;
    // Puts the value most significant byte first, as PNG stores every integer.
    auto be32 = [](std::vector<unsigned char>& v, uint32_t n) {
        for (int i = 3; i >= 0; --i)
            v.push_back(static_cast<unsigned char>(n >> (8 * i)));
    };
    auto chunk = [&](const char* Type, const std::vector<unsigned char>& Data) {
        std::vector<unsigned char> c;
        be32(c, static_cast<uint32_t>(Data.size()));
        c.insert(c.end(), Type, Type + 4);
        c.insert(c.end(), Data.begin(), Data.end());
        // The CRC covers the chunk type and data but not the four length bytes in front of them,
        // hence the offset of 4.
        uint32_t crc = static_cast<uint32_t>(crc32(0, c.data() + 4, static_cast<uInt>(c.size() - 4)));
        be32(c, crc);
        std::fwrite(c.data(), 1, c.size(), f);
    };
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(sig, 1, 8, f);
    std::vector<unsigned char> ihdr;
    be32(ihdr, static_cast<uint32_t>(S.Width()));
    be32(ihdr, static_cast<uint32_t>(S.Height()));
    // Bit depth 8, colour type 2 (RGB), deflate compression, standard filtering, no interlace.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return std::fclose(f) == 0;
}
