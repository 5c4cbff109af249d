/*
 * Implements the alpha layout, the "img" graphic TAlphaBitmap and the resource skin image
 * TAlphaImage on top of 32-bit bottom-up DIB sections. ReadAlphaDIB checks the inflated layout,
 * applies an optional colour map and premultiplies into a new DIB section, while WriteAlphaLayout
 * does the reverse for SaveToStream. TAlphaBitmap shares a reference-counted TAlphaBitmapImage
 * between copies and makes a private copy (CopyImage) before changing pixels. Its canvas selects
 * the DIB into a memory DC, and every direct pixel access first calls FreeContext or GdiFlush so
 * that GDI drawing has reached the bits. The start-up and shut-down pair counts nested calls and
 * registers the "img" format only once.
 */
#include "AlphaImage.h"

#include "Rt_Units.h"
#include "SysText.h"
#include "XPGraphics.h"
#include "ZLibStreams.h"

#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

const char* const SInvalidAlphaImage = "Invalid alpha image data";

// Error is the last error taken right after the failing call, which cleared it before: a call
// that fails without setting one must not show an earlier call's error.
[[noreturn]] void RaiseGdiFailure(DWORD error)
{
    // A zero error gives an empty message, so the fixed text below is used instead of a message
    // for "no error".
    std::string message = error ? SysErrorMessage(error) : std::string();
    throw EOutOfResources(message.empty() ? "Out of system resources" : message);
}

// A graphic assigned to an alpha bitmap must fit an alpha image; one that does not is refused
// saying what is too large and what the limits are.
void CheckAssignedSize(const char* What, int Width, int Height)
{
    if (Width > MaxAlphaImageSide || Height > MaxAlphaImageSide ||
        static_cast<int64_t>(Width) * Height > MaxAlphaImagePixels)
        throw EInvalidGraphic(std::string(What) + " of " + IntToStr(Width) + " x " + IntToStr(Height) +
                              " pixels is too large for an alpha image (at most " + IntToStr(MaxAlphaImageSide) +
                              " pixels a side and " + IntToStr(MaxAlphaImagePixels) + " pixels)");
}

// A bottom-up 32-bit DIB section of the given size on a screen DC.
HBITMAP NewDIBSection(int Width, int Height, void*& Bits)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = Width;
    bi.bmiHeader.biHeight = Height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    // Within the side and pixel limits this product is at most 64 MiB, so it fits in an int.
    bi.bmiHeader.biSizeImage = static_cast<DWORD>(Width * 4 * Height);
    HDC screen = GetDC(nullptr);
    Bits = nullptr;
    // Cleared first so that GetLastError reports only CreateDIBSection, and read before ReleaseDC,
    // which could overwrite it.
    SetLastError(0);
    HBITMAP h = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
    DWORD error = GetLastError();
    ReleaseDC(nullptr, screen);
    // A handle without bits is useless to every caller here, so it is deleted rather than
    // returned.
    if (!h || !Bits) {
        if (h)
            DeleteObject(h);
        RaiseGdiFailure(error);
    }
    return h;
}

// Pixels are little-endian words: byte order in memory is B, G, R, A, so A is the top byte.
uint8_t B(uint32_t P)
{
    return static_cast<uint8_t>(P);
}
uint8_t G(uint32_t P)
{
    return static_cast<uint8_t>(P >> 8);
}
uint8_t R(uint32_t P)
{
    return static_cast<uint8_t>(P >> 16);
}
uint8_t A(uint32_t P)
{
    return static_cast<uint8_t>(P >> 24);
}
uint32_t Pixel(uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16 | uint32_t(a) << 24;
}
// 0x00BBGGRR of a pixel's colour bytes.
COLORREF ColorOf(uint32_t P)
{
    return RGB(R(P), G(P), B(P));
}

uint32_t PremultiplyPixel(uint32_t P)
{
    uint8_t a = A(P);
    return Pixel(Premultiply(B(P), a), Premultiply(G(P), a), Premultiply(R(P), a), a);
}

uint32_t UnpremultiplyPixel(uint32_t P)
{
    uint8_t a = A(P);
    return Pixel(Unpremultiply(B(P), a), Unpremultiply(G(P), a), Unpremultiply(R(P), a), a);
}

uint32_t WithColor(uint32_t P, COLORREF C)
{
    return Pixel(GetBValue(C), GetGValue(C), GetRValue(C), A(P));
}

void WriteAlphaLayout(TStream& Stream, int Width, int Height, const uint32_t* Pixels, bool Straight)
{
    // The stream is freed on both paths, but Finish runs only when every write succeeded.
    TCompressionStream* z = TCompressionStream::Create(TCompressionLevel::Max, Stream);
    try {
        uint32_t imageSize = static_cast<uint32_t>(Width) * 4u * static_cast<uint32_t>(Height);
        // The leading count covers the 40-byte header plus the rows; for a 2 x 3 image that is 40
        // + 24 = 64, which ReadAlphaDIB later bounds and checks.
        z->WriteValue<uint32_t>(40 + imageSize);
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = Width;
        h.biHeight = Height;
        h.biPlanes = 1;
        h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = imageSize;
        z->WriteBuffer(&h, sizeof h);
        size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
        std::vector<uint32_t> row(static_cast<size_t>(Width));
        // Rows are written in memory order, bottom row first, matching the bottom-up header. With
        // Width 0, count is 0 and the loop does not run.
        for (size_t i = 0; i < count; i += static_cast<size_t>(Width)) {
            for (size_t x = 0; x < static_cast<size_t>(Width); ++x)
                row[x] = Straight ? Pixels[i + x] : UnpremultiplyPixel(Pixels[i + x]);
            z->WriteBuffer(row.data(), Width * 4);
        }
        z->Finish();
    } catch (...) {
        z->Free();
        throw;
    }
    z->Free();
}

} // namespace

// The out parameters are written only after every check and the pixel copy have succeeded.
// Allocation failures from the vector are turned into OutOfMemoryError by the function-try-block
// handlers.
void ReadAlphaDIB(TStream& Stream, HBITMAP& Handle, int& Width, void*& Bits, int& Height,
                  const TAlphaColorMap* ColorMap)
try {
    uint32_t n = Stream.ReadValue<uint32_t>();
    // The count comes from the data: bound it before anything is allocated.
    const uint64_t maxBytes = 1024 + static_cast<uint64_t>(MaxAlphaImagePixels) * 4;
    if (n < sizeof(BITMAPINFOHEADER) || n > maxBytes)
        throw EInvalidGraphic(SInvalidAlphaImage);
    std::vector<uint8_t> buffer(n);
    Stream.ReadBuffer(buffer.data(), static_cast<int32_t>(n));

    BITMAPINFOHEADER h;
    std::memcpy(&h, buffer.data(), sizeof h);
    // biSize may be larger than 40. The extra header bytes are skipped because the pixels start at
    // offset biSize.
    if (h.biSize < sizeof h || h.biSize > n || h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth <= 0 ||
        h.biHeight <= 0 || h.biWidth > MaxAlphaImageSide || h.biHeight > MaxAlphaImageSide ||
        static_cast<int64_t>(h.biWidth) * h.biHeight > MaxAlphaImagePixels)
        throw EInvalidGraphic(SInvalidAlphaImage);
    const size_t count = static_cast<size_t>(h.biWidth) * static_cast<size_t>(h.biHeight);
    // The pixels follow the header (content offset 4 + biSize, buffer offset biSize).
    if (n - h.biSize < count * 4)
        throw EInvalidGraphic(SInvalidAlphaImage);

    void* bits = nullptr;
    HBITMAP handle = NewDIBSection(h.biWidth, h.biHeight, bits);
    const uint8_t* src = buffer.data() + h.biSize;
    uint32_t* dst = static_cast<uint32_t*>(bits);
    for (size_t i = 0; i < count; ++i) {
        uint32_t p;
        std::memcpy(&p, src + i * 4, 4);
        if (ColorMap) {
            // One pass keyed on the stored colour: a replaced colour is never replaced again.
            COLORREF c = ColorOf(p);
            for (const auto& entry : *ColorMap)
                if (entry.first == c) {
                    p = WithColor(p, entry.second);
                    break;
                }
        }
        // Every stored pixel is premultiplied, including the replaced ones, so the DIB can be
        // drawn with per-pixel alpha.
        dst[i] = PremultiplyPixel(p);
    }
    // Flushing before the handle is handed out makes sure GDI sees the bits written by the CPU.
    GdiFlush();
    Handle = handle;
    Bits = bits;
    Width = h.biWidth;
    Height = h.biHeight;
} catch (const std::bad_alloc&) {
    OutOfMemoryError();
} catch (const std::length_error&) {
    OutOfMemoryError();
}

// Rows are matched by memory row, so in a bottom-up DIB the old image stays anchored to the bottom
// edge. Growing the height from 3 to 5 leaves the two new top rows opaque black (0xFF000000, which
// is a valid premultiplied value).
HBITMAP CreateAlphaDIB(int SrcWidth, int SrcHeight, int NewWidth, int NewHeight, const void* SrcBits, void*& Bits)
{
    Bits = nullptr;
    // A zero or negative size gives a null handle with null Bits, which GetEmpty treats as empty.
    if (NewWidth <= 0 || NewHeight <= 0)
        return nullptr;
    if (NewWidth > MaxAlphaImageSide || NewHeight > MaxAlphaImageSide ||
        static_cast<int64_t>(NewWidth) * NewHeight > MaxAlphaImagePixels)
        throw EInvalidGraphic(SInvalidAlphaImage);
    HBITMAP h = NewDIBSection(NewWidth, NewHeight, Bits);
    GdiFlush();
    const uint32_t* src = static_cast<const uint32_t*>(SrcBits);
    uint32_t* dst = static_cast<uint32_t*>(Bits);
    for (int row = 0; row < NewHeight; ++row)
        for (int x = 0; x < NewWidth; ++x)
            dst[static_cast<size_t>(row) * NewWidth + x] =
                (src && x < SrcWidth && row < SrcHeight) ? src[static_cast<size_t>(row) * SrcWidth + x] : 0xFF000000u;
    return h;
}

HBITMAP CreateEmptyAlphaDIB(int Width, int Height, void*& Bits)
{
    // With no source every pixel takes the opaque black fill.
    return CreateAlphaDIB(0, 0, Width, Height, nullptr, Bits);
}

// ---- TAlphaBitmapImage ---------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TAlphaBitmapImage, TSharedImage)
PW_END_CLASS()

void TAlphaBitmapImage::FreeHandle()
{
    if (FHandle)
        DeleteObject(FHandle);
    // Both fields are cleared so that a second call, or Destroy after FreeHandle, deletes nothing
    // twice.
    FHandle = nullptr;
    FBits = nullptr;
}

void TAlphaBitmapImage::Destroy()
{
    FreeHandle();
    inherited::Destroy();
}

// ---- TAlphaBitmapCanvas --------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TAlphaBitmapCanvas, TCanvas)
PW_END_CLASS()

void TAlphaBitmapCanvas::Init(TAlphaBitmap* ABitmap)
{
    inherited::Init();
    FBitmap = ABitmap;
}

void TAlphaBitmapCanvas::Destroy()
{
    FreeContext();
    inherited::Destroy();
}

void TAlphaBitmapCanvas::CreateHandle()
{
    Lock();
    try {
        // Any earlier DC is released first, so the DIB is never selected into two DCs.
        FreeContext();
        SetLastError(0);
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc)
            RaiseGdiFailure(GetLastError());
        HBITMAP dib = FBitmap->FImage ? FBitmap->FImage->FHandle : nullptr;
        // The bitmap the new DC started with is kept, so FreeContext can select it back before the
        // DC is deleted.
        FOldBitmap = dib ? SelectObject(dc, dib) : nullptr;
        SetHandle(dc);
    } catch (...) {
        // The lock is released on the failure path too; the exception is then passed on unchanged.
        Unlock();
        throw;
    }
    Unlock();
}

void TAlphaBitmapCanvas::FreeContext()
{
    Lock();
    if (FHandle) {
        HDC dc = FHandle;
        // The canvas forgets the DC first, then the DIB is selected out so the DIB can later be
        // deleted; GDI refuses to delete a bitmap that is still selected into a DC.
        SetHandle(nullptr);
        if (FOldBitmap)
            SelectObject(dc, FOldBitmap);
        FOldBitmap = nullptr;
        DeleteDC(dc);
    }
    Unlock();
}

// ---- TAlphaBitmap --------------------------------------------------------------------------

PW_BEGIN_CLASS(TAlphaBitmap, TGraphic)
PW_END_CLASS()

void TAlphaBitmap::Init()
{
    FAlpha = true;
}

void TAlphaBitmap::Destroy()
{
    // The canvas goes first: its DC still holds the DIB that releasing the image may delete.
    FreeAndNil(FCanvas);
    if (FImage) {
        TAlphaBitmapImage* image = FImage;
        FImage = nullptr;
        image->Release();
    }
    inherited::Destroy();
}

uint32_t* TAlphaBitmap::Row(int Y) const
{
    // Bottom-up: row 0 at the top is the last in memory.
    return static_cast<uint32_t*>(FImage->FBits) + static_cast<size_t>(FImage->FHeight - 1 - Y) * FImage->FWidth;
}

uint32_t TAlphaBitmap::PixelAt(int X, int Y) const
{
    if (GetEmpty() || X < 0 || Y < 0 || X >= FImage->FWidth || Y >= FImage->FHeight)
        throw EInvalidGraphicOperation("Pixel index out of range");
    // Pending GDI drawing on the canvas is flushed so the read sees it.
    GdiFlush();
    return Row(Y)[X];
}

// Takes ownership of AHandle. The canvas is dropped because its DC holds the old DIB, and the new
// image is referenced before the old one is released.
void TAlphaBitmap::AssignImage(HBITMAP AHandle, int AWidth, bool AAlpha, void* ABits, int AHeight)
{
    FreeContext();
    FreeAndNil(FCanvas);
    TAlphaBitmapImage* image = Construct<TAlphaBitmapImage>();
    image->FHandle = AHandle;
    image->FWidth = AWidth;
    image->FHeight = AHeight;
    image->FBits = ABits;
    image->Reference();
    if (FImage)
        FImage->Release();
    FImage = image;
    FAlpha = AAlpha;
}

void TAlphaBitmap::Assign(TPersistent* Source)
{
    if (!Source) {
        // Nil leaves an empty image with alpha on.
        AssignImage(nullptr, 0, true, nullptr, 0);
        Changed(this);
        return;
    }
    if (auto* a = dynamic_cast<TAlphaBitmap*>(Source)) {
        if (a == this)
            return;
        FreeContext();
        // The source's image is shared for a moment, then CopyImage replaces it with a private
        // copy.
        if (a->FImage)
            a->FImage->Reference();
        if (FImage)
            FImage->Release();
        FImage = a->FImage;
        FAlpha = a->FAlpha;
        // A private copy of the pixels, so that changing one never changes the other.
        CopyImage();
        Changed(this);
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(Source)) {
        int w = b->Width(), h = b->Height();
        CheckAssignedSize("Bitmap", w, h);
        void* bits = nullptr;
        HBITMAP dib = CreateEmptyAlphaDIB(w, h, bits);
        // A zero side gives no DIB, so both sizes are stored as 0 and nothing is copied.
        AssignImage(dib, dib ? w : 0, false, bits, dib ? h : 0);
        if (dib)
            GetCanvas()->CopyRect(Rect(0, 0, w, h), b->Canvas(), Rect(0, 0, w, h));
        // Turning Transparent on also runs UpdateAlpha, which gives the key colour alpha 0 and
        // every other pixel alpha 255.
        SetTransparent(true);
        Changed(this);
        return;
    }
    if (auto* m = dynamic_cast<TMetafile*>(Source)) {
        // Fuchsia under the drawing; what the drawing leaves of it at the bottom-left corner
        // becomes the colour key.
        int w = m->Width(), h = m->Height();
        CheckAssignedSize("Metafile", w, h);
        void* bits = nullptr;
        HBITMAP dib = CreateEmptyAlphaDIB(w, h, bits);
        AssignImage(dib, dib ? w : 0, false, bits, dib ? h : 0);
        if (dib) {
            TCanvas* canvas = GetCanvas();
            canvas->Brush()->SetColor(clFuchsia);
            canvas->FillRect(Rect(0, 0, w, h));
            canvas->Draw(0, 0, m);
        }
        SetTransparent(true);
        Changed(this);
        return;
    }
    inherited::Assign(Source);
}

void TAlphaBitmap::Changed(TObject* Sender)
{
    inherited::Changed(Sender);
}

void TAlphaBitmap::DrawPart(TCanvas* ACanvas, const TRect& SourceRect, const TRect& DestRect)
{
    if (GetEmpty())
        return;
    HDC dest = ACanvas->Handle();
    // The brush origin must be reset after choosing HALFTONE, as the GDI documentation requires
    // for that mode.
    SetStretchBltMode(dest, HALFTONE);
    SetBrushOrgEx(dest, 0, 0, nullptr);
    // Asking for the canvas handle creates the memory DC with the DIB selected, if it is not
    // already there.
    HDC src = GetCanvas()->Handle();
    int dw = DestRect.right - DestRect.left, dh = DestRect.bottom - DestRect.top;
    int sw = SourceRect.right - SourceRect.left, sh = SourceRect.bottom - SourceRect.top;
    if (FAlpha) {
        AlphaStretchBlit(dest, DestRect.left, DestRect.top, dw, dh, src, SourceRect.left, SourceRect.top, sw, sh,
                         SRCCOPY);
    } else {
        // The colour key is the bottom-left pixel, whatever Transparent says.
        TColor key = static_cast<TColor>(ColorOf(PixelAt(0, FImage->FHeight - 1)));
        TransparentStretchBlit(dest, DestRect.left, DestRect.top, dw, dh, src, SourceRect.left, SourceRect.top, sw, sh,
                               key);
    }
}

void TAlphaBitmap::Draw(TCanvas* ACanvas, const TRect& Rect)
{
    DrawPart(ACanvas, ::Rect(0, 0, GetWidth(), GetHeight()), Rect);
}

void TAlphaBitmap::DrawAt(TCanvas* ACanvas, int X, int Y)
{
    DrawPart(ACanvas, ::Rect(0, 0, GetWidth(), GetHeight()), Bounds(X, Y, GetWidth(), GetHeight()));
}

bool TAlphaBitmap::GetEmpty() const
{
    // An image counts as empty when it has no handle or a zero side, as after a resize to 0.
    return !(FImage && FImage->FHandle && FImage->FWidth && FImage->FHeight);
}

int TAlphaBitmap::GetHeight() const
{
    return FImage ? FImage->FHeight : 0;
}

int TAlphaBitmap::GetWidth() const
{
    return FImage ? FImage->FWidth : 0;
}

void TAlphaBitmap::SetWidth(int Value)
{
    if (Value == GetWidth())
        return;
    int h = GetHeight();
    void* bits = nullptr;
    // The height is kept and the columns that both sizes share are copied; the flush lands pending
    // canvas drawing in the old bits first. A zero height yields no DIB, so the image records the
    // new width with a null handle and reads as empty.
    HBITMAP dib = (FImage && FImage->FHandle) ? (GdiFlush(), CreateAlphaDIB(FImage->FWidth, h, Value, h, FImage->FBits, bits))
                                              : CreateEmptyAlphaDIB(Value, h, bits);
    AssignImage(dib, Value, FAlpha, bits, h);
}

void TAlphaBitmap::SetHeight(int Value)
{
    if (Value == GetHeight())
        return;
    int w = GetWidth();
    void* bits = nullptr;
    // The same as SetWidth with the roles swapped: the width is kept and rows are matched from the
    // bottom.
    HBITMAP dib = (FImage && FImage->FHandle) ? (GdiFlush(), CreateAlphaDIB(w, FImage->FHeight, w, Value, FImage->FBits, bits))
                                              : CreateEmptyAlphaDIB(w, Value, bits);
    AssignImage(dib, w, FAlpha, bits, Value);
}

void TAlphaBitmap::SetTransparent(bool Value)
{
    inherited::SetTransparent(Value);
    UpdateAlpha();
}

void TAlphaBitmap::UpdateAlpha()
{
    // Only colour-keyed images are changed: a premultiplied image's alpha is its own.
    if (FAlpha || GetEmpty())
        return;
    FreeContext();
    GdiFlush();
    const int w = FImage->FWidth, h = FImage->FHeight;
    uint32_t* bits = static_cast<uint32_t*>(FImage->FBits);
    const size_t count = static_cast<size_t>(w) * h;
    if (Transparent()) {
        // Row(h - 1) is the bottom row, which is the first in memory, so [0] is the bottom-left
        // pixel. The colour bytes are left straight; only the alpha byte changes.
        COLORREF key = ColorOf(Row(h - 1)[0]);
        for (size_t i = 0; i < count; ++i)
            bits[i] = (bits[i] & 0x00FFFFFFu) | (ColorOf(bits[i]) == key ? 0u : 0xFF000000u);
    } else {
        for (size_t i = 0; i < count; ++i)
            bits[i] |= 0xFF000000u;
    }
}

void TAlphaBitmap::LoadFromStream(TStream& Stream)
{
    uint8_t head[2];
    // The two bytes are peeked and the stream is moved back, so the chosen reader starts at the
    // first byte.
    Stream.ReadBuffer(head, 2);
    Stream.Seek(-2, soCurrent);
    // 0x78 0xDA is the zlib header written at the best compression level, which SaveToStream's
    // alpha layout uses.
    if (head[0] == 0x78 && head[1] == 0xDA) {
        TDecompressionStream* z = TDecompressionStream::Create(Stream);
        try {
            LoadAlphaData(*z);
        } catch (...) {
            z->Free();
            throw;
        }
        z->Free();
        Changed(this);
        return;
    }
    if (!(head[0] == 'B' && head[1] == 'M'))
        Stream.Seek(4, soCurrent); // a size prefix
    TBitmap* b = TBitmap::Create();
    try {
        b->LoadFromStream(Stream);
        // Assign makes a colour-keyed image from the loaded bitmap and calls Changed itself.
        Assign(b);
    } catch (...) {
        b->Free();
        throw;
    }
    b->Free();
}

void TAlphaBitmap::LoadAlphaData(TStream& Stream)
{
    HBITMAP handle;
    int w, h;
    void* bits;
    ReadAlphaDIB(Stream, handle, w, bits, h);
    // Data read in the alpha layout always has its own alpha channel.
    AssignImage(handle, w, true, bits, h);
}

void TAlphaBitmap::SaveToStream(TStream& Stream)
{
    FreeContext();
    GdiFlush();
    // An empty image is written as a 0 x 0 layout with no rows.
    int w = GetEmpty() ? 0 : FImage->FWidth, h = GetEmpty() ? 0 : FImage->FHeight;
    // Premultiplied pixels are turned back into straight ones (rounding up, so that loading
    // gives exactly the same pixels); a colour-keyed image's pixels are straight already.
    WriteAlphaLayout(Stream, w, h, w ? static_cast<const uint32_t*>(FImage->FBits) : nullptr, !FAlpha);
}

void TAlphaBitmap::LoadFromClipboardFormat(uint16_t, HANDLE, HPALETTE)
{
    throw EInvalidGraphicOperation("Clipboard does not support alpha images");
}

void TAlphaBitmap::SaveToClipboardFormat(uint16_t&, HANDLE&, HPALETTE&)
{
    throw EInvalidGraphicOperation("Clipboard does not support alpha images");
}

void TAlphaBitmap::SetGrayed(bool Value)
{
    if (Value)
        MakeGrayed();
    // After MakeGrayed: its private copy is the image that is grey now.
    if (FImage)
        FImage->FGrayed = Value;
}

void TAlphaBitmap::MakeGrayed()
{
    // A private copy first, so other bitmaps that shared the image keep their colours.
    CopyImage();
    if (GetEmpty())
        return;
    FreeContext();
    GdiFlush();
    uint32_t* bits = static_cast<uint32_t*>(FImage->FBits);
    const size_t count = static_cast<size_t>(FImage->FWidth) * FImage->FHeight;
    for (size_t i = 0; i < count; ++i) {
        uint8_t a = A(bits[i]);
        if (a == 0)
            continue;
        // The grey is worked out on the straight colour and premultiplied again, so the pixel
        // stays a valid premultiplied value.
        uint32_t p = FAlpha ? UnpremultiplyPixel(bits[i]) : bits[i];
        // The weights add up to 256, so the shift keeps the grey in 0..255; pure red gives 255 *
        // 77 >> 8 = 76.
        int grey = (R(p) * 77 + G(p) * 151 + B(p) * 28) >> 8;
        uint8_t hh = 0, s = 0, l = 0;
        RGBToHSL(static_cast<TColor>(grey * 0x010101), hh, s, l);
        // x ^ 255 equals 255 - x for x up to 255, so the lightness moves halfway to 255: l = 76
        // becomes 255 - 89 = 166.
        COLORREF c = static_cast<COLORREF>(HSLToRGB(hh, s, static_cast<uint8_t>(((255 - l) >> 1) ^ 255)));
        p = WithColor(p, c);
        bits[i] = FAlpha ? PremultiplyPixel(p) : p;
    }
    Changed(this);
}

void TAlphaBitmap::CopyImage()
{
    if (GetEmpty())
        return;
    FreeContext();
    GdiFlush();
    void* bits = nullptr;
    // The copy has the same size, so every pixel is copied; AssignImage then releases this
    // bitmap's hold on the shared image.
    HBITMAP dib = CreateAlphaDIB(FImage->FWidth, FImage->FHeight, FImage->FWidth, FImage->FHeight, FImage->FBits, bits);
    AssignImage(dib, FImage->FWidth, FAlpha, bits, FImage->FHeight);
}

TCanvas* TAlphaBitmap::GetCanvas()
{
    if (!FCanvas) {
        FCanvas = TAlphaBitmapCanvas::Create(this);
        // Drawing on the canvas is reported as a change of the bitmap.
        FCanvas->OnChange = [this](TObject*) { Changed(this); };
    }
    return FCanvas;
}

HBITMAP TAlphaBitmap::GetBitmapHandle()
{
    // The DIB is taken out of the canvas DC so the caller can select it elsewhere.
    FreeContext();
    return FImage ? FImage->FHandle : nullptr;
}

void TAlphaBitmap::FreeContext()
{
    if (FCanvas)
        FCanvas->FreeContext();
}

// ---- TAlphaImage ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TAlphaImage, TObject)
PW_END_CLASS()

TAlphaImage* TAlphaImage::CreateNamed(const std::string& Name)
{
    return ConstructWith<TAlphaImage>([&](TAlphaImage* image) {
        image->FName = Name;
        // Loading failures are passed on from here, for example when the resource is not found.
        image->LoadFromResourceName(Name);
    });
}

void TAlphaImage::Destroy()
{
    FreeHandle();
    inherited::Destroy();
}

void TAlphaImage::FreeHandle()
{
    if (FHandle)
        DeleteObject(FHandle);
    FHandle = nullptr;
    FBits = nullptr;
    // The sizes are cleared too, so PixelAt and SetPixelAt reject every index afterwards.
    FWidth = FHeight = 0;
}

void TAlphaImage::LoadFromResourceName(const std::string& Name, const TAlphaColorMap* ColorMap)
{
    TResourceStream* r = TResourceStream::Create(HInstance(), Name, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    try {
        // The name is set before loading, so it stays even when the load fails.
        FName = Name;
        LoadFromStream(*r, ColorMap);
    } catch (...) {
        r->Free();
        throw;
    }
    r->Free();
}

void TAlphaImage::LoadFromStream(TStream& Stream, const TAlphaColorMap* ColorMap)
{
    TDecompressionStream* z = TDecompressionStream::Create(Stream);
    HBITMAP handle;
    int w, h;
    void* bits;
    try {
        ReadAlphaDIB(*z, handle, w, bits, h, ColorMap);
    } catch (...) {
        z->Free();
        throw;
    }
    z->Free();
    // The old image is freed only after the new one was read, so a failed load keeps the previous
    // pixels.
    FreeHandle();
    FHandle = handle;
    FBits = bits;
    FWidth = w;
    FHeight = h;
}

uint32_t TAlphaImage::PixelAt(int X, int Y) const
{
    if (!FBits || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        throw EInvalidGraphicOperation("Pixel index out of range");
    GdiFlush();
    return static_cast<const uint32_t*>(FBits)[static_cast<size_t>(FHeight - 1 - Y) * FWidth + X];
}

void TAlphaImage::SetPixelAt(int X, int Y, uint32_t Value)
{
    if (!FBits || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        throw EInvalidGraphicOperation("Pixel index out of range");
    GdiFlush();
    // The value is stored as given, so the caller must pass a premultiplied pixel.
    static_cast<uint32_t*>(FBits)[static_cast<size_t>(FHeight - 1 - Y) * FWidth + X] = Value;
}

void ReplaceAlphaImageColor(TAlphaImage* Image, TColor OldColor, TColor NewColor)
{
    if (!Image || !Image->Bits())
        return;
    COLORREF from = static_cast<COLORREF>(ColorToRGB(OldColor));
    COLORREF to = static_cast<COLORREF>(ColorToRGB(NewColor));
    GdiFlush();
    uint32_t* bits = static_cast<uint32_t*>(Image->Bits());
    const size_t count = static_cast<size_t>(Image->Width()) * Image->Height();
    for (size_t i = 0; i < count; ++i) {
        uint8_t a = A(bits[i]);
        // Fully transparent pixels hold no colour and are left alone.
        if (a == 0)
            continue;
        // Compared and written at the pixel's own alpha: a half-transparent white is stored as
        // a mid grey and must not be taken for grey.
        uint32_t stored = Pixel(Premultiply(GetBValue(from), a), Premultiply(GetGValue(from), a),
                                Premultiply(GetRValue(from), a), a);
        if (bits[i] == stored)
            bits[i] = Pixel(Premultiply(GetBValue(to), a), Premultiply(GetGValue(to), a), Premultiply(GetRValue(to), a), a);
    }
}

namespace {
// Counts nested start-up calls, so only the outermost pair registers and unregisters the format.
int g_started = 0;
}

void AlphaImageInitialization()
{
    if (g_started++ != 0)
        return;
    TPicture::RegisterFileFormat("img", "Compressed bitmaps with alpha channel", TAlphaBitmap::StaticClass());
}

void AlphaImageFinalization()
{
    // Whichever picture unit ends last, the spare inflater goes with the library.
    FreeSpareInflateState();
    // The zero check keeps an extra shut-down call from driving the count below zero.
    if (g_started == 0 || --g_started != 0)
        return;
    TPicture::UnregisterGraphicClass(TAlphaBitmap::StaticClass());
}
