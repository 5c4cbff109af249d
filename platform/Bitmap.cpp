// TBitmap on a DIB section, its canvas, TIcon and TPicture with the picture-format registry.
#include "Graphics.h"

#include "SysText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

const char* const SInvalidBitmap = "Bitmap image is not valid";

// The most a stored bitmap (a BMP file) can need: file header, the largest header and colour
// table LoadFromStream takes, and the pixels of the largest picture at 32 bits.
constexpr int64_t MaxBitmapDataSize = 14 + 1024 + 4096 + MaxBitmapPixels * 4;

// Bytes per pixel row, rounded up to a multiple of 4 as DIB rows are stored. Example: width 10 at
// 24 bits gives (240 + 31) / 32 × 4 = 32 bytes (30 of pixels, 2 of padding); width 3 at 1 bit
// gives 4 bytes. The product width × bitCount is formed in int.
int Stride(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

// The colour table a new palettized image starts with: 2 entries for 1 bit, 16 for 4 bits, 256 for
// 8 bits, and an empty table for 16, 24 and 32 bits, which have none.
std::vector<RGBQUAD> DefaultColors(int bitCount)
{
    std::vector<RGBQUAD> colors;
    if (bitCount == 1) {
        colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    } else if (bitCount == 4) {
        static const COLORREF vga[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        // A COLORREF keeps red in its low byte, while an RGBQUAD stores blue first, so each fixed
        // colour is split into its components and reordered.
        for (COLORREF c : vga)
            colors.push_back({GetBValue(c), GetGValue(c), GetRValue(c), 0});
    } else if (bitCount == 8) {
        // The 8-bit table comes from a halftone palette for the screen. If the palette cannot be
        // made or gives fewer than 256 entries, each remaining index i gets the grey (i, i, i).
        // The palette is deleted once its entries are copied.
        HDC screen = GetDC(nullptr);
        HPALETTE pal = CreateHalftonePalette(screen);
        ReleaseDC(nullptr, screen);
        PALETTEENTRY entries[256] = {};
        UINT n = pal ? GetPaletteEntries(pal, 0, 256, entries) : 0;
        if (pal)
            DeleteObject(pal);
        for (UINT i = 0; i < 256; ++i) {
            if (i < n)
                colors.push_back({entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0});
            else
                colors.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
        }
        colors.back() = {255, 255, 255, 0}; // WHITENESS fills new area with the last entry
    }
    return colors;
}

// A BITMAPINFO with room for a colour table or the three bit-field masks.
struct DibInfo {
    BITMAPINFOHEADER Header;
    // Up to 256 table entries. Under BI_BITFIELDS its first 12 bytes hold the three DWORD masks
    // instead. GDI reads it directly after the header as the BITMAPINFO colour array.
    RGBQUAD Colors[256];
};

// The whole struct is zeroed first, so unused header fields and table entries are 0. The height is
// positive, which makes a bottom-up DIB. biSizeImage is the stride times the height: a 10 × 5
// image at 24 bits gives 32 × 5 = 160. Only images of 8 bits or less get a table.
void FillInfo(DibInfo& info, int width, int height, int bitCount, bool rgb565, const std::vector<RGBQUAD>& colors)
{
    std::memset(&info, 0, sizeof info);
    info.Header.biSize = sizeof(BITMAPINFOHEADER);
    info.Header.biWidth = width;
    info.Header.biHeight = height;
    info.Header.biPlanes = 1;
    info.Header.biBitCount = static_cast<WORD>(bitCount);
    info.Header.biCompression = rgb565 ? BI_BITFIELDS : BI_RGB;
    info.Header.biSizeImage = static_cast<DWORD>(Stride(width, bitCount) * height);
    if (rgb565) {
        // The red, green and blue masks of the 5-6-5 layout. A 16-bit DIB without BI_BITFIELDS is
        // read as 5-5-5 instead.
        DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(info.Colors, masks, sizeof masks);
    } else if (bitCount <= 8) {
        // biClrUsed is the number of entries actually passed in. An empty vector leaves it at 0,
        // which GDI takes as a full table of 2^bitCount entries.
        info.Header.biClrUsed = static_cast<DWORD>(colors.size());
        std::copy(colors.begin(), colors.end(), info.Colors);
    }
}

// Error is the last error taken right after the failing call, which cleared it before: a call
// that fails without setting one must not show an earlier call's error.
[[noreturn]] void RaiseOutOfResources(DWORD error)
{
    // The system's text for the code when there is one. A zero code or an empty text falls back to
    // the generic message.
    std::string message = error ? SysErrorMessage(error) : std::string();
    throw EOutOfResources(message.empty() ? "Out of system resources" : message);
}

} // namespace

// ---- TBitmap -------------------------------------------------------------------------------

PW_BEGIN_CLASS(TBitmap, TGraphic)
PW_END_CLASS()

TBitmap* TBitmap::Create(int Width, int Height, TPixelFormat Format)
{
    // The format is stored before SetSize runs, because SetSize takes RequestedBitCount from it
    // when no image exists yet.
    return ConstructWith<TBitmap>([&](TBitmap* b) {
        b->FPixelFormat = Format;
        b->SetSize(Width, Height);
    });
}

// Freeing the canvas first releases its device context, which has the DIB selected. FreeImage then
// finds no canvas and can delete the bitmap.
void TBitmap::Destroy()
{
    FreeAndNil(FCanvas);
    FreeImage();
    inherited::Destroy();
}

// Maps the requested format to bits per pixel. pf15bit and pf16bit both give 16, and NewImage
// tells them apart by the masks. pfDevice and any other value give 32.
int TBitmap::RequestedBitCount() const
{
    switch (FPixelFormat) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    default:
        return 32;
    }
}

// Drops the canvas's device context so the DIB is no longer selected into it. This has to happen
// before the bitmap is deleted, replaced, reselected elsewhere or read directly.
void TBitmap::FreeContext()
{
    if (FCanvas)
        FCanvas->FreeContext();
}

// Only the GDI objects and the pixel pointer are cleared. FWidth, FHeight, FBitCount and FColors
// keep their values, so every caller that empties the bitmap resets the sizes itself.
void TBitmap::FreeImage()
{
    FreeContext();
    if (FHandle)
        DeleteObject(FHandle);
    FHandle = nullptr;
    FBits = nullptr;
    FTopDown = false;
    if (FPalette)
        DeleteObject(FPalette);
    FPalette = nullptr;
}

// Builds the replacement image completely before touching the current one. If CreateDIBSection
// fails, the exception leaves the old image in place. A zero width or height makes no handle and
// leaves FBitCount at 0. With Copy, going from 100 × 50 to 60 × 80 copies the top-left 60 × 50
// region; the rest stays white.
void TBitmap::NewImage(int AWidth, int AHeight, int ABitCount, const std::vector<RGBQUAD>& Colors, bool Copy)
{
    FreeContext();
    HBITMAP handle = nullptr;
    void* bits = nullptr;
    // Masks are used only when 16 bits were asked for with pf16bit. A pf15bit request gives a
    // plain BI_RGB 16-bit DIB.
    bool rgb565 = ABitCount == 16 && FPixelFormat == pf16bit;
    if (AWidth > 0 && AHeight > 0) {
        DibInfo info;
        FillInfo(info, AWidth, AHeight, ABitCount, rgb565, Colors);
        TMeasureDC screen;
        SetLastError(0);
        handle = CreateDIBSection(screen.Handle(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        DWORD error = GetLastError();
        if (!handle)
            RaiseOutOfResources(error);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, handle);
        PatBlt(dc, 0, 0, AWidth, AHeight, WHITENESS);
        // FHandle still names the old image here, because FreeImage runs only after the copy;
        // swapping the two steps would copy from nothing.
        if (Copy && FHandle) {
            HDC src = CreateCompatibleDC(nullptr);
            HGDIOBJ oldSrc = SelectObject(src, FHandle);
            // The copy is clipped to the overlap of the old and new sizes. When the depths differ,
            // BitBlt converts the colours.
            BitBlt(dc, 0, 0, std::min(AWidth, FWidth), std::min(AHeight, FHeight), src, 0, 0, SRCCOPY);
            SelectObject(src, oldSrc);
            DeleteDC(src);
        }
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // The old handle and its cached palette are deleted only now, after the new DIB has been built
    // and filled.
    FreeImage();
    FHandle = handle;
    FBits = bits;
    FTopDown = false;
    FWidth = AWidth;
    FHeight = AHeight;
    // Without a handle FBitCount is 0, so PixelFormat and SetSize fall back to the requested
    // format.
    FBitCount = handle ? ABitCount : 0;
    FRgb565 = rgb565;
    // A colour table is kept only for palettized depths. For 16, 24 and 32 bits FColors is
    // emptied.
    FColors = ABitCount <= 8 ? Colors : std::vector<RGBQUAD>();
}

// Negative sizes clamp to 0. An unchanged size returns without signalling a change.
void TBitmap::SetSize(int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    // An existing image keeps its depth and colour table through a resize. Only a bitmap without a
    // handle takes the requested format and its default table, e.g. pf8bit gives 8 bits and the
    // halftone table.
    int bitCount = FHandle ? FBitCount : RequestedBitCount();
    std::vector<RGBQUAD> colors = FHandle && bitCount <= 8 ? FColors : DefaultColors(bitCount);
    NewImage(AWidth, AHeight, bitCount, colors, true);
    Changed(this);
}

// Without an image, the answer is the format that was asked for. With one, it is read from the
// real depth and masks.
TPixelFormat TBitmap::PixelFormat() const
{
    if (!FHandle)
        return FPixelFormat;
    switch (FBitCount) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 16:
        return FRgb565 ? pf16bit : pf15bit;
    case 24:
        return pf24bit;
    default:
        // A 32-bit image reports pfDevice when that was asked for (as SetHandle does for copied
        // device bitmaps), and pf32bit otherwise.
        return FPixelFormat == pfDevice ? pfDevice : pf32bit;
    }
}

// The value is compared with the effective format, not the stored one. A conversion rebuilds the
// image with the new depth's default table and lets BitBlt convert the pixels.
void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (Value == PixelFormat())
        return;
    // Must be stored before NewImage, which reads FPixelFormat to choose between 5-6-5 masks and
    // plain 16 bits.
    FPixelFormat = Value;
    if (FHandle) {
        int bitCount = RequestedBitCount();
        NewImage(FWidth, FHeight, bitCount, DefaultColors(bitCount), true);
    }
    Changed(this);
}

// The canvas context is dropped only while the canvas is not locked, so the caller can select the
// handle into a DC of its own. A locked canvas keeps its context.
HBITMAP TBitmap::Handle()
{
    if (FCanvas && FCanvas->LockCount() == 0)
        FCanvas->FreeContext();
    return FHandle;
}

// The bitmap takes ownership of Value. A DIB section with bits is adopted as it is. Any other
// bitmap is copied into a new 32-bit DIB, and Value is then deleted. Null empties the bitmap.
void TBitmap::SetHandle(HBITMAP Value)
{
    if (Value == FHandle)
        return;
    if (!Value) {
        FreeImage();
        FWidth = FHeight = FBitCount = 0;
        Changed(this);
        return;
    }
    DIBSECTION ds{};
    // GetObjectA fills a whole DIBSECTION only for a DIB section, and bmBits is set only there;
    // this is how a device bitmap is told apart.
    int n = GetObjectA(Value, sizeof ds, &ds);
    if (n == sizeof(DIBSECTION) && ds.dsBm.bmBits) {
        FreeImage();
        FHandle = Value;
        FBits = ds.dsBm.bmBits;
        FWidth = ds.dsBmih.biWidth;
        // A negative height marks a top-down DIB. FTopDown lets ScanLine, Assign and SaveToStream
        // map rows correctly.
        FHeight = std::abs(ds.dsBmih.biHeight);
        FTopDown = ds.dsBmih.biHeight < 0;
        FBitCount = ds.dsBmih.biBitCount;
        // A 16-bit bit-field DIB counts as 5-6-5 when its green mask is the 6-bit one; other masks
        // are reported as pf15bit.
        FRgb565 = FBitCount == 16 && ds.dsBmih.biCompression == BI_BITFIELDS && ds.dsBitfields[1] == 0x07E0;
        FColors.clear();
        if (FBitCount <= 8) {
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, Value);
            RGBQUAD table[256];
            UINT count = GetDIBColorTable(dc, 0, 256, table);
            FColors.assign(table, table + count);
            SelectObject(dc, old);
            DeleteDC(dc);
        }
        // Indexed by bit count 0 to 4: 1 gives pf1bit and 4 gives pf4bit; counts 0, 2 and 3 give
        // pfDevice.
        static const TPixelFormat formats[] = {pfDevice, pf1bit, pfDevice, pfDevice, pf4bit};
        FPixelFormat = FBitCount <= 4 ? formats[FBitCount] : FBitCount == 8 ? pf8bit : FBitCount == 16 ? (FRgb565 ? pf16bit : pf15bit)
                                      : FBitCount == 24 ? pf24bit : pf32bit;
    } else {
        BITMAP bm{};
        if (!GetObjectA(Value, sizeof bm, &bm))
            throw EInvalidGraphic("Invalid bitmap handle");
        // Set before NewImage so the resulting 32-bit image reports pfDevice, not pf32bit.
        FPixelFormat = pfDevice;
        NewImage(bm.bmWidth, bm.bmHeight, 32, std::vector<RGBQUAD>(), false);
        HDC dst = CreateCompatibleDC(nullptr);
        HDC src = CreateCompatibleDC(nullptr);
        HGDIOBJ oldDst = SelectObject(dst, FHandle);
        HGDIOBJ oldSrc = SelectObject(src, Value);
        BitBlt(dst, 0, 0, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
        SelectObject(src, oldSrc);
        SelectObject(dst, oldDst);
        DeleteDC(src);
        DeleteDC(dst);
        // The pixels now live in the new DIB, and the bitmap owns Value, so the device bitmap is
        // deleted.
        DeleteObject(Value);
    }
    Changed(this);
}

// Hands the DIB to the caller, who must delete it. FColors, FPalette and FTopDown stay as they
// were, and no change is signalled.
HBITMAP TBitmap::ReleaseHandle()
{
    FreeContext();
    HBITMAP h = FHandle;
    FHandle = nullptr;
    FBits = nullptr;
    FWidth = FHeight = FBitCount = 0;
    return h;
}

// Built lazily from FColors and cached until FreeImage or SetPalette. Only images of 8 bits or
// less with a table get one; all others answer null.
HPALETTE TBitmap::GetPalette()
{
    if (!FPalette && FHandle && FBitCount <= 8 && !FColors.empty()) {
        std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * FColors.size());
        LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = static_cast<WORD>(FColors.size());
        // RGBQUAD stores blue first, while PALETTEENTRY stores red first, so the components are
        // reordered.
        for (size_t i = 0; i < FColors.size(); ++i)
            lp->palPalEntry[i] = {FColors[i].rgbRed, FColors[i].rgbGreen, FColors[i].rgbBlue, 0};
        FPalette = CreatePalette(lp);
    }
    return FPalette;
}

// The bitmap takes ownership of Value and deletes its previous palette. On a palettized image the
// entries also replace FColors and the DIB's own table, so the existing pixel indices show the new
// colours.
void TBitmap::SetPalette(HPALETTE Value)
{
    if (Value == FPalette)
        return;
    if (FPalette)
        DeleteObject(FPalette);
    FPalette = Value;
    if (Value && FHandle && FBitCount <= 8) {
        PALETTEENTRY entries[256];
        UINT n = GetPaletteEntries(Value, 0, 256, entries);
        FColors.clear();
        for (UINT i = 0; i < n; ++i)
            FColors.push_back({entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0});
        // A bitmap can be selected into only one DC at a time, so the canvas context must let go
        // of it before the temporary DC selects it.
        FreeContext();
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, FHandle);
        SetDIBColorTable(dc, 0, static_cast<UINT>(FColors.size()), FColors.data());
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    Changed(this);
}

// Builds the palette if needed, then hands it to the caller. The next GetPalette builds a fresh
// one.
HPALETTE TBitmap::ReleasePalette()
{
    HPALETTE p = GetPalette();
    FPalette = nullptr;
    return p;
}

// Made on first use. Its OnChange is forwarded as the bitmap's own change, so drawing on the
// canvas notifies the bitmap's listeners.
TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas = TBitmapCanvas::Create(this);
        FCanvas->OnChange = [this](TObject*) { Changed(this); };
    }
    return FCanvas;
}

// Row 0 is the top row whatever the memory order. Throws for an empty bitmap or an out-of-range
// row.
void* TBitmap::ScanLine(int Row)
{
    if (!FHandle || Row < 0 || Row >= FHeight)
        throw EInvalidGraphicOperation("Scan line index out of range");
    // Flushes pending GDI drawing so the caller sees, and overwrites, the current bits.
    GdiFlush();
    int stride = Stride(FWidth, FBitCount);
    // Example: in a bottom-up image of height 10, row 0 is memory row 9 and row 9 is memory row 0.
    int memoryRow = FTopDown ? Row : FHeight - 1 - Row;
    return static_cast<uint8_t*>(FBits) + static_cast<size_t>(stride) * static_cast<size_t>(memoryRow);
}

// Empty bitmaps answer clDefault.
TColor TBitmap::TransparentColor()
{
    if (Empty())
        return clDefault;
    // Automatic mode takes the colour of the bottom-left pixel.
    if (FTransparentMode == tmAuto)
        return Canvas()->Pixels(0, FHeight - 1);
    return FTransparentColor;
}

void TBitmap::SetTransparentColor(TColor Value)
{
    if (Value == FTransparentColor)
        return;
    FTransparentColor = Value;
    // clDefault means automatic mode; any other colour fixes the mode.
    FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed(this);
}

// Switching to fixed captures the colour automatic mode shows now, so the drawing does not change.
// On an empty bitmap that colour is clDefault, so the mode stays automatic.
void TBitmap::SetTransparentMode(TTransparentMode Value)
{
    if (Value == FTransparentMode)
        return;
    if (Value == tmAuto)
        SetTransparentColor(clDefault);
    else
        SetTransparentColor(TransparentColor());
}

// Draws from the bitmap's own canvas context, creating it if needed, and stretches the whole image
// to Rect.
void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect)
{
    if (Empty())
        return;
    HDC src = Canvas()->Handle();
    HDC dst = ACanvas->Handle();
    int w = Rect.right - Rect.left;
    int h = Rect.bottom - Rect.top;
    if (Transparent()) {
        // ColorToRGB resolves system colours. The mask keeps the 24 RGB bits TransparentBlt
        // compares against.
        COLORREF key = static_cast<COLORREF>(ColorToRGB(TransparentColor())) & 0xFFFFFF;
        TransparentBlt(dst, Rect.left, Rect.top, w, h, src, 0, 0, FWidth, FHeight, key);
    } else {
        // COLORONCOLOR drops rows and columns instead of blending them. The destination's previous
        // mode is restored after the blit.
        int oldMode = SetStretchBltMode(dst, COLORONCOLOR);
        StretchBlt(dst, Rect.left, Rect.top, w, h, src, 0, 0, FWidth, FHeight, static_cast<DWORD>(ACanvas->CopyMode()));
        SetStretchBltMode(dst, oldMode);
    }
}

// Null empties the bitmap. A TBitmap source is copied byte for byte, so depth, colour table and
// masks carry over unchanged. Any other source goes to the inherited Assign.
void TBitmap::Assign(TPersistent* Source)
{
    if (!Source) {
        FreeImage();
        FWidth = FHeight = FBitCount = 0;
        Changed(this);
        return;
    }
    if (TBitmap* b = dynamic_cast<TBitmap*>(Source)) {
        if (b == this)
            return;
        FPixelFormat = b->FPixelFormat;
        // A source without an image passes on only its size and requested format.
        if (!b->FHandle) {
            FreeImage();
            FWidth = b->FWidth;
            FHeight = b->FHeight;
            FBitCount = 0;
        } else {
            b->FreeContext();
            // Copy is false because every row is written by the copy below. FRgb565 then takes the
            // source's flag as it is.
            NewImage(b->FWidth, b->FHeight, b->FBitCount, b->FColors, false);
            FRgb565 = b->FRgb565;
            GdiFlush();
            int stride = Stride(FWidth, FBitCount);
            // The new image is bottom-up, and both share width and depth, hence the stride. A
            // top-down source is copied in reverse: with height 4, memory row 0 takes the source's
            // memory row 3.
            for (int row = 0; row < FHeight; ++row) {
                int srcRow = b->FTopDown ? FHeight - 1 - row : row;
                std::memcpy(static_cast<uint8_t*>(FBits) + static_cast<size_t>(stride) * row,
                            static_cast<const uint8_t*>(b->FBits) + static_cast<size_t>(stride) * srcRow,
                            static_cast<size_t>(stride));
            }
        }
        FTransparentColor = b->FTransparentColor;
        FTransparentMode = b->FTransparentMode;
        TGraphic::SetTransparent(b->Transparent());
        Changed(this);
        return;
    }
    inherited::Assign(Source);
}

// Parses a DIB held in memory. Info holds the header with its colour table or masks, Bits the
// pixel data. After checking both, it describes them to GDI and lets SetDIBits convert them into a
// new bottom-up DIB section.
void TBitmap::LoadDIB(const uint8_t* Info, size_t InfoSize, const uint8_t* Bits, size_t BitsSize)
{
    if (InfoSize < 12)
        throw EInvalidGraphic(SInvalidBitmap);
    uint32_t headerSize;
    std::memcpy(&headerSize, Info, 4);
    int width, height, bitCount;
    uint32_t compression = BI_RGB, clrUsed = 0, sizeImage = 0;
    // The table follows the header. A 12-byte core header has 3-byte entries; the larger headers
    // have 4-byte entries.
    size_t colorOffset = headerSize;
    size_t entrySize = 4;
    if (headerSize == 12) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, Info, sizeof core);
        width = core.bcWidth;
        height = core.bcHeight;
        bitCount = core.bcBitCount;
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= InfoSize) {
        BITMAPINFOHEADER h;
        std::memcpy(&h, Info, sizeof h);
        width = h.biWidth;
        height = h.biHeight;
        bitCount = h.biBitCount;
        compression = h.biCompression;
        clrUsed = h.biClrUsed;
        sizeImage = h.biSizeImage;
        // With a 40-byte header, bit-field masks occupy 12 bytes after the header, ahead of any
        // table. Larger headers keep them inside the header.
        if (compression == BI_BITFIELDS && headerSize == 40)
            colorOffset += 12;
    } else {
        throw EInvalidGraphic(SInvalidBitmap);
    }
    // A negative height, which means top-down data, is allowed; a negative width is not.
    if (width <= 0 || height == 0 || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 &&
                                      bitCount != 24 && bitCount != 32))
        throw EInvalidGraphic(SInvalidBitmap);
    // Run-length data of a few bytes can state any size: the picture is bounded, not the data.
    if (static_cast<int64_t>(width) * std::abs(static_cast<int64_t>(height)) > MaxBitmapPixels)
        throw EInvalidGraphic(SInvalidBitmap);
    bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    if (compression != BI_RGB && compression != BI_BITFIELDS && !rle)
        throw EInvalidGraphic(SInvalidBitmap);
    // biClrUsed is capped at 256, and 0 means a full table. Example: 4 bits with 0 gives 16
    // entries, 8 bits with 300 gives 256. Depths above 8 bits read no table.
    size_t colorCount = bitCount <= 8 ? (clrUsed ? std::min<size_t>(clrUsed, 256) : size_t(1) << bitCount) : 0;
    // Example: an 8-bit core header needs 12 + 256 × 3 = 780 bytes of Info.
    if (colorOffset + colorCount * entrySize > InfoSize)
        throw EInvalidGraphic(SInvalidBitmap);
    int absHeight = std::abs(height);
    // Run-length data is as long as biSizeImage states; uncompressed data is stride × rows.
    // Example: 100 × 50 at 8 bits needs 100 × 50 = 5000 bytes.
    size_t needed = rle ? sizeImage : static_cast<size_t>(Stride(width, bitCount)) * static_cast<size_t>(absHeight);
    if (needed == 0 || BitsSize < needed)
        throw EInvalidGraphic(SInvalidBitmap);

    std::vector<RGBQUAD> colors;
    for (size_t i = 0; i < colorCount; ++i) {
        const uint8_t* e = Info + colorOffset + i * entrySize;
        // Only the first three bytes (blue, green, red) of each entry are read, whatever the entry
        // size.
        colors.push_back({e[0], e[1], e[2], 0});
    }
    bool rgb565 = false;
    DWORD masks[3] = {0, 0, 0};
    if (compression == BI_BITFIELDS) {
        // At offset 40 lie the masks that follow a 40-byte header, or the mask fields of a larger
        // header.
        std::memcpy(masks, Info + 40, sizeof masks);
        rgb565 = bitCount == 16 && masks[1] == 0x07E0;
    }
    // The source description as GDI reads it: a plain header with its table or masks.
    DibInfo source;
    // GDI is always handed a plain 40-byte header. The height keeps its sign, so top-down data
    // lands upright.
    std::memset(&source, 0, sizeof source);
    source.Header.biSize = sizeof(BITMAPINFOHEADER);
    source.Header.biWidth = width;
    source.Header.biHeight = height;
    source.Header.biPlanes = 1;
    source.Header.biBitCount = static_cast<WORD>(bitCount);
    source.Header.biCompression = compression;
    source.Header.biSizeImage = static_cast<DWORD>(needed);
    source.Header.biClrUsed = static_cast<DWORD>(colorCount);
    if (compression == BI_BITFIELDS)
        std::memcpy(source.Colors, masks, sizeof masks);
    else
        std::copy(colors.begin(), colors.end(), source.Colors);

    TPixelFormat format = bitCount == 1 ? pf1bit : bitCount == 4 ? pf4bit : bitCount == 8 ? pf8bit
                          : bitCount == 16 ? (rgb565 ? pf16bit : pf15bit) : bitCount == 24 ? pf24bit : pf32bit;
    FPixelFormat = format;
    // The target is bottom-up at the absolute height. It takes the decoded table, or the default
    // one when none was read; above 8 bits that default is empty.
    NewImage(width, absHeight, bitCount, colors.empty() ? DefaultColors(bitCount) : colors, false);
    TMeasureDC screen;
    // SetDIBits converts the source description, decompressing run-length data, into the new DIB
    // section.
    int lines = SetDIBits(screen.Handle(), FHandle, 0, static_cast<UINT>(absHeight), Bits,
                          reinterpret_cast<BITMAPINFO*>(&source), DIB_RGB_COLORS);
    // With no lines converted the image is discarded, so a failed load leaves an empty bitmap
    // rather than a white one.
    if (lines == 0) {
        FreeImage();
        FWidth = FHeight = FBitCount = 0;
        throw EInvalidGraphic(SInvalidBitmap);
    }
}

// Reads a BMP file from the stream's current position. Each part's size is checked before it is
// allocated, and allocation failures become OutOfMemoryError.
void TBitmap::LoadFromStream(TStream& Stream)
try {
    int64_t start = Stream.Position();
    BITMAPFILEHEADER fh;
    Stream.ReadBuffer(&fh, sizeof fh);
    if (fh.bfType != 0x4D42)
        throw EInvalidGraphic(SInvalidBitmap);
    uint32_t headerSize = Stream.ReadValue<uint32_t>();
    // Either a 12-byte core header or a header of 40 to 1024 bytes.
    if (headerSize != 12 && (headerSize < 40 || headerSize > 1024))
        throw EInvalidGraphic(SInvalidBitmap);
    std::vector<uint8_t> info(headerSize);
    std::memcpy(info.data(), &headerSize, 4);
    Stream.ReadBuffer(info.data() + 4, static_cast<int32_t>(headerSize - 4));
    // The colour table (and masks) lie between the header and the pixels.
    int64_t infoEnd = start + static_cast<int64_t>(sizeof fh) + headerSize;
    int64_t bitsStart = start + fh.bfOffBits;
    // The gap between the header and the pixels holds the table and masks, and may not exceed 4096
    // bytes. Example: a 40-byte header at offset 14 with pixels at 1078 leaves 1024 bytes.
    if (bitsStart < infoEnd || bitsStart - infoEnd > 4096)
        throw EInvalidGraphic(SInvalidBitmap);
    // The buffer grows to cover the gap, so LoadDIB finds the table right after the header.
    info.resize(static_cast<size_t>(bitsStart - start - static_cast<int64_t>(sizeof fh)));
    Stream.ReadBuffer(info.data() + headerSize, static_cast<int32_t>(info.size() - headerSize));
    // The pixels: what the header says, bounded by what the stream holds.
    int64_t available = Stream.Size() - Stream.Position();
    int width = 0, height = 0, bitCount = 0;
    uint32_t compression = BI_RGB, sizeImage = 0;
    if (headerSize == 12) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, info.data(), sizeof core);
        width = core.bcWidth;
        height = core.bcHeight;
        bitCount = core.bcBitCount;
    } else {
        BITMAPINFOHEADER h;
        std::memcpy(&h, info.data(), sizeof h);
        width = h.biWidth;
        height = h.biHeight;
        bitCount = h.biBitCount;
        compression = h.biCompression;
        sizeImage = h.biSizeImage;
    }
    // Checks the size limits before any pixel buffer exists. LoadDIB checks the bit count more
    // strictly later.
    if (width <= 0 || width > 65535 || height == 0 || std::abs(height) > 65535 || bitCount <= 0 || bitCount > 32 ||
        static_cast<int64_t>(width) * std::abs(height) > MaxBitmapPixels)
        throw EInvalidGraphic(SInvalidBitmap);
    int64_t bitsSize = (compression == BI_RLE8 || compression == BI_RLE4)
                           ? sizeImage
                           : static_cast<int64_t>(Stride(width, bitCount)) * std::abs(height);
    // The stated pixel size may not exceed what the stream still holds, so a header cannot make
    // the load allocate more than the data provides.
    if (bitsSize <= 0 || bitsSize > available)
        throw EInvalidGraphic(SInvalidBitmap);
    std::vector<uint8_t> bits(static_cast<size_t>(bitsSize));
    Stream.ReadBuffer(bits.data(), static_cast<int32_t>(bits.size()));
    LoadDIB(info.data(), info.size(), bits.data(), bits.size());
    Changed(this);
} catch (const std::bad_alloc&) {
    OutOfMemoryError();
} catch (const std::length_error&) {
    OutOfMemoryError();
}

// Writes a BMP file: file header, a 40-byte header, the masks or colour table, then the rows. An
// empty bitmap writes nothing. Releasing the canvas and flushing makes pending drawing reach the
// bits first.
void TBitmap::SaveToStream(TStream& Stream)
{
    if (Empty())
        return;
    FreeContext();
    GdiFlush();
    // A 5-6-5 image writes its 12 mask bytes. Other 16-, 24- and 32-bit images write no table,
    // because FColors is empty for them.
    size_t colorBytes = FRgb565 ? 12 : FColors.size() * sizeof(RGBQUAD);
    int stride = Stride(FWidth, FBitCount);
    size_t bitsSize = static_cast<size_t>(stride) * static_cast<size_t>(FHeight);
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    // Example: 8 bits with 256 entries gives 14 + 40 + 1024 = 1078.
    fh.bfOffBits = static_cast<DWORD>(sizeof fh + sizeof(BITMAPINFOHEADER) + colorBytes);
    fh.bfSize = static_cast<DWORD>(fh.bfOffBits + bitsSize);
    DibInfo info;
    FillInfo(info, FWidth, FHeight, FBitCount, FRgb565, FColors);
    Stream.WriteBuffer(&fh, sizeof fh);
    Stream.WriteBuffer(&info.Header, sizeof info.Header);
    if (colorBytes)
        Stream.WriteBuffer(info.Colors, static_cast<int32_t>(colorBytes));
    for (int row = 0; row < FHeight; ++row) {
        // Bottom-up, as a BMP file stores them.
        int memoryRow = FTopDown ? FHeight - 1 - row : row;
        Stream.WriteBuffer(static_cast<const uint8_t*>(FBits) + static_cast<size_t>(stride) * memoryRow, stride);
    }
}

// The stored form is a 32-bit byte count followed by that many bytes of a BMP file.
void TBitmap::ReadData(TStream& Stream)
try {
    uint32_t size = Stream.ReadValue<uint32_t>();
    // A count of 0 is what WriteData stores for an empty bitmap.
    if (size == 0) {
        Assign(nullptr);
        return;
    }
    // The size is the data's word: nothing of that size is made before it is known to be
    // plausible and, where the stream can tell, present.
    if (size > MaxBitmapDataSize)
        throw EInvalidGraphic(SInvalidBitmap);
    // A negative answer means the stream cannot tell its length, and only the size limit applies.
    int64_t remaining = Stream.Remaining();
    if (remaining >= 0 && size > remaining)
        throw EReadError("Stream read error");
    TMemoryStream* data = TMemoryStream::Create();
    try {
        // In pieces, so memory grows only with what a decompressing stream really yields.
        data->CopyFrom(Stream, size);
        // The copy is parsed from its start, so LoadFromStream's offsets are relative to the BMP
        // file.
        data->SetPosition(0);
        LoadFromStream(*data);
    } catch (...) {
        data->Free();
        throw;
    }
    data->Free();
} catch (const std::bad_alloc&) {
    OutOfMemoryError();
} catch (const std::length_error&) {
    OutOfMemoryError();
}

// The file is first written to memory so its size can precede it. An empty bitmap writes nothing,
// so 0 is stored.
void TBitmap::WriteData(TStream& Stream)
{
    TMemoryStream* data = TMemoryStream::Create();
    try {
        SaveToStream(*data);
        Stream.WriteValue<uint32_t>(static_cast<uint32_t>(data->Size()));
        data->SaveToStream(Stream);
    } catch (...) {
        data->Free();
        throw;
    }
    data->Free();
}

// A bitmap resource is a DIB without a file header. infoSize marks where the header, masks and
// table end and the pixels begin.
void TBitmap::LoadFromResourceName(HINSTANCE Instance, const std::string& ResName)
{
    TResourceStream* r = TResourceStream::Create(Instance, ResName, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    try {
        const uint8_t* data = static_cast<const uint8_t*>(r->Memory());
        size_t size = static_cast<size_t>(r->Size());
        if (size < 12)
            throw EInvalidGraphic(SInvalidBitmap);
        uint32_t headerSize;
        std::memcpy(&headerSize, data, 4);
        size_t infoSize = headerSize;
        int bitCount = 0;
        uint32_t clrUsed = 0, compression = BI_RGB;
        if (headerSize == 12) {
            bitCount = reinterpret_cast<const BITMAPCOREHEADER*>(data)->bcBitCount;
            // Core headers carry no colour count, so a full table of 3-byte entries is assumed.
            if (bitCount <= 8)
                infoSize += (size_t(1) << bitCount) * 3;
        } else if (headerSize >= 40 && size >= 40) {
            BITMAPINFOHEADER h;
            std::memcpy(&h, data, sizeof h);
            bitCount = h.biBitCount;
            clrUsed = h.biClrUsed;
            compression = h.biCompression;
            // Example: an 8-bit 40-byte header with biClrUsed 0 gives 40 + 256 × 4 = 1064, so the
            // pixels start at byte 1064.
            if (compression == BI_BITFIELDS && headerSize == 40)
                infoSize += 12;
            if (bitCount <= 8)
                infoSize += (clrUsed ? std::min<size_t>(clrUsed, 256) : size_t(1) << bitCount) * 4;
        } else {
            throw EInvalidGraphic(SInvalidBitmap);
        }
        if (infoSize > size)
            throw EInvalidGraphic(SInvalidBitmap);
        LoadDIB(data, infoSize, data + infoSize, size - infoSize);
    } catch (...) {
        r->Free();
        throw;
    }
    r->Free();
    Changed(this);
}

void TBitmap::LoadFromResourceID(HINSTANCE Instance, int ResID)
{
    // Numbered resources are looked up under the name "#" followed by the decimal number.
    LoadFromResourceName(Instance, "#" + IntToStr(ResID));
}

// ---- TBitmapCanvas -------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TBitmapCanvas, TCanvas)
PW_END_CLASS()

void TBitmapCanvas::Init(TBitmap* ABitmap)
{
    // Only the owner is stored; the device context is made on demand in CreateHandle.
    inherited::Init();
    FBitmap = ABitmap;
}

void TBitmapCanvas::Destroy()
{
    FreeContext();
    inherited::Destroy();
}

void TBitmapCanvas::CreateHandle()
{
    SetLastError(0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        RaiseOutOfResources(GetLastError());
    // The previous selections are kept so FreeContext can restore them before deleting the DC.
    FOldBitmap = FBitmap->FHandle ? SelectObject(dc, FBitmap->FHandle) : nullptr;
    // A palette is selected and realized only for images of 8 bits or less that GetPalette can
    // answer one for. Otherwise FOldPalette is left as it is.
    if (HPALETTE pal = FBitmap->FBitCount <= 8 ? FBitmap->GetPalette() : nullptr) {
        FOldPalette = SelectPalette(dc, pal, TRUE);
        RealizePalette(dc);
    }
    SetHandle(dc);
}

void TBitmapCanvas::FreeContext()
{
    if (!FHandle)
        return;
    HDC dc = FHandle;
    // The canvas lets go of the DC first, so it no longer draws with it.
    SetHandle(nullptr);
    // The original objects are selected back, so the bitmap and palette are no longer held by a DC
    // when it is deleted.
    if (FOldBitmap)
        SelectObject(dc, FOldBitmap);
    if (FOldPalette)
        SelectPalette(dc, FOldPalette, TRUE);
    FOldBitmap = nullptr;
    FOldPalette = nullptr;
    DeleteDC(dc);
}

// ---- TIcon ---------------------------------------------------------------------------------

PW_BEGIN_CLASS(TIcon, TGraphic)
PW_END_CLASS()

void TIcon::Destroy()
{
    FreeIcon();
    inherited::Destroy();
}

// Besides destroying the handle, this clears the size and the kept file bytes.
void TIcon::FreeIcon()
{
    if (FHandle)
        DestroyIcon(FHandle);
    FHandle = nullptr;
    FWidth = FHeight = 0;
    FData.clear();
}

// An icon's size is fixed by its image.
void TIcon::SetHeight(int)
{
    throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::SetWidth(int)
{
    throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

// The icon is stretched to Rect; an icon without a handle draws nothing.
void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect)
{
    if (FHandle)
        DrawIconEx(ACanvas->Handle(), Rect.left, Rect.top, FHandle, Rect.right - Rect.left, Rect.bottom - Rect.top, 0,
                   nullptr, DI_NORMAL);
}

namespace {

// An icon file's image as its directory entry describes it: a PNG, or a BITMAPINFOHEADER of
// the entry's width and twice its height (colour over mask) whose colour table, colour bits and
// 1-bit mask all lie within the image's bytes. The system reads what the header says, so
// nothing else may reach it.
bool ValidIconImage(const uint8_t* Image, size_t Bytes, int Width, int Height)
{
    // A match on these eight leading bytes is accepted without further checks.
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (Bytes >= sizeof png && std::memcmp(Image, png, sizeof png) == 0)
        return true;
    BITMAPINFOHEADER h;
    if (Bytes < sizeof h)
        return false;
    std::memcpy(&h, Image, sizeof h);
    // Only the three standard bitmap header sizes are accepted.
    if (h.biSize != sizeof h && h.biSize != sizeof(BITMAPV4HEADER) && h.biSize != sizeof(BITMAPV5HEADER))
        return false;
    // The height is doubled because the colour image and the 1-bit mask are stacked. A 32 × 32
    // entry must state biHeight 64.
    if (h.biWidth != Width || h.biHeight != 2 * Height || h.biCompression != BI_RGB)
        return false;
    int bitCount = h.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    // A table larger than the depth can address is rejected.
    if (bitCount <= 8 && h.biClrUsed > (1u << bitCount))
        return false;
    uint64_t colors = h.biClrUsed ? std::min<uint64_t>(h.biClrUsed, 256) : bitCount <= 8 ? (1u << bitCount) : 0;
    // Example: 32 × 32 at 32 bits with a 40-byte header needs 40 + 0 + 128 × 32 + 4 × 32 = 4264
    // bytes.
    uint64_t needed = h.biSize + colors * 4 + static_cast<uint64_t>(Stride(Width, bitCount)) * Height +
                      static_cast<uint64_t>(Stride(Width, 1)) * Height;
    return needed <= Bytes;
}

} // namespace

// Takes the whole rest of the stream as one icon file of 22 bytes to 64 MiB. Only the first
// directory entry is used, and the complete file bytes are kept for SaveToStream.
void TIcon::LoadFromStream(TStream& Stream)
try {
    int64_t size = Stream.Size() - Stream.Position();
    // Six bytes of file header plus one 16-byte directory entry.
    if (size < 6 + 16 || size > 64 * 1024 * 1024)
        throw EInvalidGraphic("Icon image is not valid");
    std::vector<uint8_t> data(static_cast<size_t>(size));
    Stream.ReadBuffer(data.data(), static_cast<int32_t>(size));
    uint16_t reserved, type, count;
    std::memcpy(&reserved, &data[0], 2);
    std::memcpy(&type, &data[2], 2);
    std::memcpy(&count, &data[4], 2);
    // The directory must have reserved 0, type 1 and at least one entry.
    if (reserved != 0 || type != 1 || count == 0)
        throw EInvalidGraphic("Icon image is not valid");
    uint32_t bytes, offset;
    std::memcpy(&bytes, &data[6 + 8], 4);
    std::memcpy(&offset, &data[6 + 12], 4);
    // The test is written as bytes > size − offset so that offset + bytes is never formed.
    if (offset > data.size() || bytes > data.size() - offset)
        throw EInvalidGraphic("Icon image is not valid");
    // A width or height byte of 0 stands for 256.
    int w = data[6] ? data[6] : 256;
    int h = data[7] ? data[7] : 256;
    if (!ValidIconImage(&data[offset], bytes, w, h))
        throw EInvalidGraphic("Icon image is not valid");
    // The icon is created at the size its directory entry states.
    HICON icon = CreateIconFromResourceEx(&data[offset], bytes, TRUE, 0x00030000, w, h, LR_DEFAULTCOLOR);
    if (!icon)
        throw EInvalidGraphic("Icon image is not valid");
    // The old icon is freed only after the new one exists, so a failed load keeps it.
    FreeIcon();
    FHandle = icon;
    FWidth = w;
    FHeight = h;
    // Kept so SaveToStream can write the file back exactly as it was read.
    FData = std::move(data);
    Changed(this);
} catch (const std::bad_alloc&) {
    OutOfMemoryError();
} catch (const std::length_error&) {
    OutOfMemoryError();
}

// Writes the kept file bytes. An empty icon writes nothing; an icon that only has a handle throws.
void TIcon::SaveToStream(TStream& Stream)
{
    if (FData.empty()) {
        if (!FHandle)
            return;
        throw EInvalidGraphicOperation("An icon made from a handle cannot be saved");
    }
    Stream.WriteBuffer(FData.data(), static_cast<int32_t>(FData.size()));
}

void TIcon::LoadFromResourceName(HINSTANCE Instance, const std::string& ResName)
{
    HICON icon = static_cast<HICON>(LoadImageA(Instance, ResName.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    if (!icon)
        throw EResNotFound("Resource " + ResName + " not found");
    // A resource icon arrives as a handle, so it has no file bytes and cannot be saved.
    SetHandle(icon);
}

// The icon takes ownership of Value. FreeIcon clears the file bytes, so an icon set this way
// cannot be saved.
void TIcon::SetHandle(HICON Value)
{
    if (Value == FHandle)
        return;
    FreeIcon();
    FHandle = Value;
    if (Value) {
        ICONINFO ii{};
        if (GetIconInfo(Value, &ii)) {
            BITMAP bm{};
            // The colour bitmap gives the size directly.
            if (ii.hbmColor && GetObjectA(ii.hbmColor, sizeof bm, &bm)) {
                FWidth = bm.bmWidth;
                FHeight = bm.bmHeight;
            } else if (ii.hbmMask && GetObjectA(ii.hbmMask, sizeof bm, &bm)) {
                FWidth = bm.bmWidth;
                FHeight = bm.bmHeight / 2;
            }
            // GetIconInfo makes these bitmaps for the caller, so they are deleted here.
            if (ii.hbmColor)
                DeleteObject(ii.hbmColor);
            if (ii.hbmMask)
                DeleteObject(ii.hbmMask);
        }
    }
    Changed(this);
}

// Hands the handle to the caller and empties the icon without signalling a change.
HICON TIcon::ReleaseHandle()
{
    HICON h = FHandle;
    FHandle = nullptr;
    FWidth = FHeight = 0;
    FData.clear();
    return h;
}

void TIcon::Assign(TPersistent* Source)
{
    if (!Source) {
        FreeIcon();
        Changed(this);
        return;
    }
    if (TIcon* icon = dynamic_cast<TIcon*>(Source)) {
        if (icon == this)
            return;
        FreeIcon();
        if (icon->FHandle) {
            // A separate copy, so each icon owns and destroys its own handle. The file bytes come
            // along so the copy can be saved too.
            FHandle = CopyIcon(icon->FHandle);
            FWidth = icon->FWidth;
            FHeight = icon->FHeight;
            FData = icon->FData;
        }
        Changed(this);
        return;
    }
    inherited::Assign(Source);
}

// ---- TPicture ------------------------------------------------------------------------------

namespace {
// A function-local static, built on first use and independent of initialisation order. It starts
// with bmp and ico.
std::vector<TPicture::TFileFormat>& Formats()
{
    static std::vector<TPicture::TFileFormat> formats = {{"bmp", "Bitmaps", &TBitmap::StaticClass()},
                                                         {"ico", "Icons", &TIcon::StaticClass()}};
    return formats;
}
} // namespace

PW_BEGIN_CLASS(TPicture, TPersistent)
PW_END_CLASS()

void TPicture::RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                  const TMetaClass& GraphicClass)
{
    // Extensions are stored without a leading dot and in lower case. Duplicates are kept, and
    // lookups take the first match, so the earliest registration wins.
    std::string ext = Extension;
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    Formats().push_back({LowerCase(ext), Description, &GraphicClass});
}

void TPicture::UnregisterGraphicClass(const TMetaClass& GraphicClass)
{
    auto& f = Formats();
    // Removes every extension registered for that class.
    f.erase(std::remove_if(f.begin(), f.end(), [&](const TFileFormat& e) { return e.GraphicClass == &GraphicClass; }),
            f.end());
}

const std::vector<TPicture::TFileFormat>& TPicture::FileFormats()
{
    return Formats();
}

TClass TPicture::FindGraphicClassByName(const std::string& ClassName)
{
    // Answers the first format whose class carries that name.
    for (const TFileFormat& f : Formats())
        if (f.GraphicClass->ClassNameIs(ClassName))
            return f.GraphicClass;
    return nullptr;
}

TClass TPicture::FindGraphicClassByExtension(const std::string& Extension)
{
    std::string ext = Extension;
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    for (const TFileFormat& f : Formats())
        if (SameText(f.Extension, ext))
            return f.GraphicClass;
    return nullptr;
}

void TPicture::Destroy()
{
    FreeAndNil(FGraphic);
    inherited::Destroy();
}

void TPicture::Changed(TObject* Sender)
{
    OnChange(this);
}

// The picture owns its graphic and hears its changes. The old graphic is freed after the new one
// is attached. Signalling the change is left to the caller.
void TPicture::AttachGraphic(TGraphic* Value)
{
    TGraphic* old = FGraphic;
    FGraphic = Value;
    if (Value)
        Value->OnChange = [this](TObject* Sender) { Changed(Sender); };
    if (old)
        old->Free();
}

// Makes an instance of the class and insists it is a graphic; anything else is freed and raises
// EInvalidGraphic.
static TGraphic* NewGraphic(const TMetaClass& cls)
{
    TObject* o = cls.NewInstance();
    TGraphic* g = dynamic_cast<TGraphic*>(o);
    if (!g) {
        o->Free();
        throw EInvalidGraphic(cls.ClassName() + " is not a graphic class");
    }
    return g;
}

// The picture keeps a copy made through a new instance of the same class; the caller keeps Value.
// The copy is complete before the current graphic is released, so a failed copy changes nothing.
void TPicture::SetGraphic(TGraphic* Value)
{
    if (Value == FGraphic)
        return;
    TGraphic* copy = nullptr;
    if (Value) {
        copy = NewGraphic(Value->ClassType());
        try {
            copy->Assign(Value);
        } catch (...) {
            copy->Free();
            throw;
        }
    }
    AttachGraphic(copy);
    Changed(this);
}

// A graphic of the class or a descendant is kept. Otherwise it is replaced by an empty instance,
// and its content is lost.
void TPicture::ForceType(const TMetaClass& GraphicClass)
{
    if (FGraphic && FGraphic->InheritsFrom(GraphicClass))
        return;
    AttachGraphic(NewGraphic(GraphicClass));
    Changed(this);
}

// On a picture that holds an icon, this replaces the icon with an empty bitmap.
TBitmap* TPicture::Bitmap()
{
    ForceType(TBitmap::StaticClass());
    return static_cast<TBitmap*>(FGraphic);
}

// Likewise replaces a bitmap with an empty icon.
TIcon* TPicture::Icon()
{
    ForceType(TIcon::StaticClass());
    return static_cast<TIcon*>(FGraphic);
}

void TPicture::Assign(TPersistent* Source)
{
    if (!Source)
        SetGraphic(nullptr);
    else if (TPicture* p = dynamic_cast<TPicture*>(Source))
        SetGraphic(p->FGraphic);
    else if (TGraphic* g = dynamic_cast<TGraphic*>(Source))
        SetGraphic(g);
    else
        inherited::Assign(Source);
}

// The extension chooses the class. The new graphic is loaded fully before it replaces the current
// one.
void TPicture::LoadFromFile(const std::string& FileName)
{
    std::string ext = ExtractFileExt(FileName);
    TClass cls = FindGraphicClassByExtension(ext);
    if (!cls)
        throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    TGraphic* g = NewGraphic(*cls);
    try {
        g->LoadFromFile(FileName);
    } catch (...) {
        g->Free();
        throw;
    }
    // Reached only after a successful load; a failure frees the new graphic and leaves the picture
    // as it was.
    AttachGraphic(g);
    Changed(this);
}

void TPicture::SaveToFile(const std::string& FileName)
{
    if (FGraphic)
        FGraphic->SaveToFile(FileName);
}

// The stored form is a length byte and a class name, followed by that class's own data, such as
// TBitmap's byte count and BMP file.
void TPicture::ReadData(TStream& Stream)
try {
    uint8_t length = Stream.ReadValue<uint8_t>();
    std::string name(length, '\0');
    if (length)
        Stream.ReadBuffer(&name[0], length);
    // An empty name stands for a picture without a graphic.
    if (name.empty()) {
        AttachGraphic(nullptr);
        Changed(this);
        return;
    }
    // The class the picture was written with decides who reads it; an unknown class would
    // silently lose the picture, so it is an error.
    TClass cls = FindGraphicClassByName(name);
    if (!cls)
        throw EReadError("Picture format " + name + " is not registered");
    TGraphic* g = NewGraphic(*cls);
    try {
        g->ReadData(Stream);
    } catch (...) {
        g->Free();
        throw;
    }
    AttachGraphic(g);
    Changed(this);
} catch (const std::bad_alloc&) {
    OutOfMemoryError();
} catch (const std::length_error&) {
    OutOfMemoryError();
}

void TPicture::DefineProperties(TFiler& Filer)
{
    // The picture's stored content arrives as the binary property Data and is parsed by ReadData.
    Filer.DefineBinaryProperty("Data", [this](TStream& Stream) { ReadData(Stream); });
}
