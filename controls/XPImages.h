// TCompressedBitmap: the bitmap pictures of forms, stored zlib-compressed. It takes the file
// extension "bmp" over from the class library's own bitmap, which stays readable as "bmpx":
// the class name stored with a picture decides which class reads it.
#pragma once

#include "Graphics.h"

class TCompressedBitmap : public TBitmap {
    PW_DECLARE_CLASS(TCompressedBitmap, TBitmap)

    static TCompressedBitmap* Create() { return Construct<TCompressedBitmap>(); }
    // A zlib stream whose content is the plain bitmap's form data ([UInt32 size][BMP file]).
    void ReadData(TStream& Stream) override;
    // The plain bitmap's form data through a zlib compressor at the best level (0x78 0xDA).
    void WriteData(TStream& Stream) override;
};

// The stored form of a picture, as a form holds it: the graphic's class name as a short string,
// then the class's own data; an empty name for no graphic.
void WritePictureData(TStream& Stream, TGraphic* Graphic);

// Start-up: "bmp" names TCompressedBitmap, "bmpx" the plain bitmap. Shut-down: "bmp" names the
// plain bitmap again. Each runs once per library.
void XPImagesInitialization();
void XPImagesFinalization();
