// Images with an alpha channel: the alpha layout (a zlib stream holding a byte count, a 40-byte
// bitmap header and straight BGRA rows, bottom-up), the "img" picture class TAlphaBitmap, and
// TAlphaImage, the skin images loaded by name from the library's own resources. In memory
// every alpha image is a 32-bit bottom-up DIB section with premultiplied pixels.
#pragma once

#include "Graphics.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The largest image the alpha layout reader accepts (pixels, and either side).
constexpr int64_t MaxAlphaImagePixels = 16 * 1024 * 1024;
constexpr int32_t MaxAlphaImageSide = 32768;

// A colour replacement made while an image is read, on the stored (straight) colour: the first
// pair whose old colour matches decides. Colours are 0x00BBGGRR.
using TAlphaColorMap = std::vector<std::pair<COLORREF, COLORREF>>;

// Reads the inflated alpha layout from Stream (the caller inflates) and premultiplies. Bad
// headers, sizes or short data raise EInvalidGraphic; a DIB section that cannot be made raises
// EOutOfResources.
void ReadAlphaDIB(TStream& Stream, HBITMAP& Handle, int& Width, void*& Bits, int& Height,
                  const TAlphaColorMap* ColorMap = nullptr);
// A new premultiplied DIB section of NewWidth x NewHeight; pixels inside the source's size are
// copied from SrcBits (same column and memory row), the rest are opaque black. 0 and nil when
// either new size is 0.
HBITMAP CreateAlphaDIB(int SrcWidth, int SrcHeight, int NewWidth, int NewHeight, const void* SrcBits, void*& Bits);
HBITMAP CreateEmptyAlphaDIB(int Width, int Height, void*& Bits);

// Premultiplying and its inverse (rounding up, so that premultiplying again gives back the
// same value).
inline uint8_t Premultiply(uint8_t Value, uint8_t Alpha)
{
    return static_cast<uint8_t>(Alpha * Value / 255);
}
inline uint8_t Unpremultiply(uint8_t Value, uint8_t Alpha)
{
    if (Alpha == 0)
        return 0;
    unsigned v = (Value * 255u + Alpha - 1) / Alpha;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}

// ---- TAlphaBitmap --------------------------------------------------------------------------

class TAlphaBitmap;

class TAlphaBitmapImage : public TSharedImage {
    PW_DECLARE_CLASS(TAlphaBitmapImage, TSharedImage)
    friend class TAlphaBitmap;
    friend class TAlphaBitmapCanvas;

    void Destroy() override;
    void* Bits() const noexcept { return FBits; }
    HBITMAP Handle() const noexcept { return FHandle; }
    int Width() const noexcept { return FWidth; }
    int Height() const noexcept { return FHeight; }
    bool Grayed() const noexcept { return FGrayed; }

protected:
    void FreeHandle() override;

private:
    void* FBits = nullptr;
    HBITMAP FHandle = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    bool FGrayed = false;
};

class TAlphaBitmapCanvas : public TCanvas {
    PW_DECLARE_CLASS(TAlphaBitmapCanvas, TCanvas)

    static TAlphaBitmapCanvas* Create(TAlphaBitmap* ABitmap) { return Construct<TAlphaBitmapCanvas>(ABitmap); }
    void Init(TAlphaBitmap* ABitmap);
    void Destroy() override;
    // Takes the DIB out of the memory DC and deletes the DC.
    void FreeContext();

protected:
    void CreateHandle() override;

private:
    TAlphaBitmap* FBitmap = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
};

// "img": a graphic with a premultiplied alpha channel (Alpha), or a colour-keyed one made from a
// plain bitmap (Alpha false: its bottom-left pixel's colour is transparent).
class TAlphaBitmap : public TGraphic {
    PW_DECLARE_CLASS(TAlphaBitmap, TGraphic)
    friend class TAlphaBitmapCanvas;

    static TAlphaBitmap* Create() { return Construct<TAlphaBitmap>(); }
    void Init();
    void Destroy() override;

    // Another alpha bitmap (its pixels copied); a bitmap or a metafile (drawn on fuchsia), both
    // colour-keyed by the bottom-left pixel, without an alpha channel of their own; nil empties.
    // A bitmap or metafile larger than an alpha image can be raises EInvalidGraphic naming its
    // size and the limits.
    void Assign(TPersistent* Source) override;
    void Changed(TObject* Sender) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override;
    int GetHeight() const override;
    int GetWidth() const override;
    void SetHeight(int Value) override;
    void SetTransparent(bool Value) override;
    void SetWidth(int Value) override;
    // The alpha layout when the data begins 0x78 0xDA; otherwise a BMP file, after a 4-byte size
    // prefix unless the data begins "BM".
    void LoadFromStream(TStream& Stream) override;
    // Always the alpha layout at the best compression, with straight (not premultiplied) alpha.
    void SaveToStream(TStream& Stream) override;
    void LoadFromClipboardFormat(uint16_t AFormat, HANDLE AData, HPALETTE APalette) override;
    void SaveToClipboardFormat(uint16_t& AFormat, HANDLE& AData, HPALETTE& APalette) override;

    virtual void DrawPart(TCanvas* ACanvas, const TRect& SourceRect, const TRect& DestRect);
    // Reads the inflated alpha layout.
    virtual void LoadAlphaData(TStream& Stream);

    void DrawAt(TCanvas* ACanvas, int X, int Y);
    bool Grayed() const { return FImage && FImage->FGrayed; }
    void SetGrayed(bool Value);
    void MakeGrayed();
    void CopyImage();
    void AssignImage(HBITMAP AHandle, int AWidth, bool AAlpha, void* ABits, int AHeight);
    TCanvas* GetCanvas();
    TCanvas* Canvas() { return GetCanvas(); }
    HBITMAP GetBitmapHandle();
    void FreeContext();
    void UpdateAlpha();

    bool Alpha() const noexcept { return FAlpha; }
    TAlphaBitmapImage* Image() const noexcept { return FImage; }
    // Pixel (X, Y) counted from the top-left, as stored (premultiplied BGRA).
    uint32_t PixelAt(int X, int Y) const;

private:
    uint32_t* Row(int Y) const;
    TAlphaBitmapImage* FImage = nullptr;
    TAlphaBitmapCanvas* FCanvas = nullptr;
    bool FAlpha = true;
};

// ---- TAlphaImage ---------------------------------------------------------------------------

// A skin image: all frames of a skin stacked vertically in one premultiplied DIB section, loaded
// from an RCDATA resource of this library in the alpha layout.
class TAlphaImage : public TObject {
    PW_DECLARE_CLASS(TAlphaImage, TObject)

    static TAlphaImage* Create() { return Construct<TAlphaImage>(); }
    static TAlphaImage* CreateNamed(const std::string& Name);
    void Destroy() override;

    // EResNotFound when this library has no such resource.
    void LoadFromResourceName(const std::string& Name, const TAlphaColorMap* ColorMap = nullptr);
    // A zlib stream of the alpha layout.
    void LoadFromStream(TStream& Stream, const TAlphaColorMap* ColorMap = nullptr);
    void FreeHandle();

    void* Bits() const noexcept { return FBits; }
    HBITMAP Handle() const noexcept { return FHandle; }
    int Width() const noexcept { return FWidth; }
    int Height() const noexcept { return FHeight; }
    const std::string& Name() const noexcept { return FName; }
    // Pixel (X, Y) counted from the top-left, premultiplied BGRA.
    uint32_t PixelAt(int X, int Y) const;
    void SetPixelAt(int X, int Y, uint32_t Value);

private:
    void* FBits = nullptr;
    HBITMAP FHandle = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    std::string FName;
};

// Every pixel whose colour is OldColor (at the pixel's own alpha) takes NewColor; alpha stays
// and the result is still a valid premultiplied value.
void ReplaceAlphaImageColor(TAlphaImage* Image, TColor OldColor, TColor NewColor);

// Start-up and shut-down of the module: "img" is registered for TAlphaBitmap.
void AlphaImageInitialization();
void AlphaImageFinalization();
