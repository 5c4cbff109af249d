/*
 * Reads and writes the form data of bitmap pictures through zlib streams, writes a picture's
 * stored form, and switches the "bmp" extension between the compressed and the plain bitmap class.
 * ReadData and WriteData wrap the caller's stream and let the inherited bitmap code do the real
 * work inside the wrapper. Initialization and finalization share a nesting counter, so only the
 * first start-up and the matching last shut-down touch the class registry.
 */
#include "XPImages.h"

#include "ZLibStreams.h"

PW_BEGIN_CLASS(TCompressedBitmap, TBitmap)
PW_END_CLASS()

void TCompressedBitmap::ReadData(TStream& Stream)
{
    // The inherited reader pulls the plain bitmap data through the decompressor. The wrapper is
    // freed on the normal path and on the exception path, so a failed read never leaks it.
    TDecompressionStream* z = TDecompressionStream::Create(Stream);
    try {
        inherited::ReadData(*z);
    } catch (...) {
        z->Free();
        throw;
    }
    z->Free();
}

void TCompressedBitmap::WriteData(TStream& Stream)
{
    TCompressionStream* z = TCompressionStream::Create(TCompressionLevel::Max, Stream);
    try {
        inherited::WriteData(*z);
        // Finish comes before Free, while the wrapped stream still takes the compressor's
        // remaining output.
        z->Finish();
    } catch (...) {
        z->Free();
        throw;
    }
    z->Free();
}

void WritePictureData(TStream& Stream, TGraphic* Graphic)
{
    std::string name = Graphic ? Graphic->ClassName() : std::string();
    // The name's length is stored in a single byte, so 255 characters is the longest name the
    // format can hold.
    if (name.size() > 255)
        throw EWriteError("Class name too long: " + name);
    Stream.WriteValue<uint8_t>(static_cast<uint8_t>(name.size()));
    if (!name.empty())
        Stream.WriteBuffer(name.data(), static_cast<int32_t>(name.size()));
    if (Graphic)
        Graphic->WriteData(Stream);
}

namespace {
int g_started = 0;
}

void XPImagesInitialization()
{
    KeepSpareInflateState();
    // KeepSpareInflateState runs on every call, matching FreeSpareInflateState in each
    // finalization. Only the call that moves the counter from zero does the registering.
    if (g_started++ != 0)
        return;
    TPicture::UnregisterGraphicClass(TBitmap::StaticClass());
    TPicture::RegisterFileFormat("bmp", "Bitmaps", TCompressedBitmap::StaticClass());
    TPicture::RegisterFileFormat("bmpx", "Bitmaps", TBitmap::StaticClass());
}

void XPImagesFinalization()
{
    // Whichever picture unit ends last, the spare inflater goes with the library.
    FreeSpareInflateState();
    // A finalization with no start-up still counted does nothing more. Otherwise only the one that
    // brings the counter back to zero restores the plain bitmap.
    if (g_started == 0 || --g_started != 0)
        return;
    TPicture::UnregisterGraphicClass(TCompressedBitmap::StaticClass());
    TPicture::UnregisterGraphicClass(TBitmap::StaticClass());
    TPicture::RegisterFileFormat("bmp", "Bitmaps", TBitmap::StaticClass());
}
