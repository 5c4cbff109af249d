// Picture formats: the compressed bitmap of forms, the alpha image layout and TAlphaBitmap, and
// every skin of a built library.
#include <gtest/gtest.h>

#include "AlphaImage.h"
#include "Surface.h"
#include "XPImages.h"
#include "ZLibStreams.h"
#include "art_colours.h"

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies the stream's whole content from Memory() for Size() bytes, whatever the current position
// is.
std::vector<uint8_t> Bytes(TMemoryStream* S)
{
    const uint8_t* p = static_cast<const uint8_t*>(S->Memory());
    return std::vector<uint8_t>(p, p + S->Size());
}

// Returns a new stream rewound to 0 so that readers start at the first byte; empty Data skips the
// write and gives an empty stream. The caller owns the stream and must Free it.
TMemoryStream* StreamOf(const std::vector<uint8_t>& Data)
{
    TMemoryStream* s = TMemoryStream::Create();
    if (!Data.empty())
        s->WriteBuffer(Data.data(), static_cast<int32_t>(Data.size()));
    s->SetPosition(0);
    return s;
}

// Decompresses a whole zlib stream in 4096-byte chunks and stops at the first Read that returns
// zero or less.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& Data)
{
    TMemoryStream* s = StreamOf(Data);
    TDecompressionStream* z = TDecompressionStream::Create(*s);
    std::vector<uint8_t> out;
    uint8_t buf[4096];
    for (int32_t n; (n = z->Read(buf, sizeof buf)) > 0;)
        out.insert(out.end(), buf, buf + n);
    // The decompressor reads from s, so it is freed first while s still exists.
    z->Free();
    s->Free();
    return out;
}

// A 3 x 2 24-bit bitmap with six distinct colours.
TBitmap* SampleBitmap()
{
    TBitmap* b = TBitmap::Create(3, 2, pf24bit);
    const COLORREF c[6] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9), RGB(1, 2, 3), RGB(250, 200, 150)};
    // Colour i goes to x = i % 3, y = i / 3, so the sixth colour (250, 200, 150) lands at (2, 1),
    // where later tests look for it.
    for (int i = 0; i < 6; ++i)
        b->Canvas()->SetPixel(i % 3, i / 3, static_cast<TColor>(c[i]));
    return b;
}

// Reads the stream the way form loading does: the picture declares its "Data" property on a filer,
// and that property's binary reader takes the stream from the start. The returned graphic belongs
// to Picture.
TGraphic* ReadPicture(TMemoryStream* S, TPicture* Picture)
{
    TFiler filer;
    Picture->DefineProperties(filer);
    S->SetPosition(0);
    filer.Find("Data")->Binary(*S);
    return Picture->Graphic();
}

// ---- Compressed bitmaps --------------------------------------------------------------------

TEST(CompressedBitmap, FormatRegistry)
{
    // With the units started, "bmp" gives the compressed class, "bmpx" the plain bitmap and "img"
    // the alpha bitmap.
    EXPECT_EQ(TPicture::FindGraphicClassByExtension("bmp"), &TCompressedBitmap::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClassByExtension("bmpx"), &TBitmap::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClassByExtension("img"), &TAlphaBitmap::StaticClass());
    // Forms holding plain bitmaps still find their class by name.
    EXPECT_EQ(TPicture::FindGraphicClassByName("TBitmap"), &TBitmap::StaticClass());

    // Finalizing undoes the registration, so "bmp" falls back to TBitmap and the class name is
    // unknown. Initializing again restores it, which the later tests rely on.
    XPImagesFinalization();
    EXPECT_EQ(TPicture::FindGraphicClassByExtension("bmp"), &TBitmap::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClassByName("TCompressedBitmap"), nullptr);
    XPImagesInitialization();
    EXPECT_EQ(TPicture::FindGraphicClassByExtension("bmp"), &TCompressedBitmap::StaticClass());
}

TEST(CompressedBitmap, StoredPictureRoundTrip)
{
    TBitmap* sample = SampleBitmap();
    TCompressedBitmap* compressed = TCompressedBitmap::Create();
    compressed->Assign(sample);
    TMemoryStream* s = TMemoryStream::Create();
    WritePictureData(*s, compressed);
    std::vector<uint8_t> data = Bytes(s);
    ASSERT_GT(data.size(), 20u);
    // Stored picture data opens with the class name prefixed by its length (17 characters). The
    // zlib header 0x78 0xDA follows at offset 18.
    EXPECT_EQ(data[0], 17);
    EXPECT_EQ(std::string(data.begin() + 1, data.begin() + 18), "TCompressedBitmap");
    EXPECT_EQ(data[18], 0x78);
    EXPECT_EQ(data[19], 0xDA);
    // The content is the plain bitmap's form data: [UInt32 size][BMP file].
    std::vector<uint8_t> content = Inflate(std::vector<uint8_t>(data.begin() + 18, data.end()));
    ASSERT_GT(content.size(), 6u);
    uint32_t size;
    // The first four bytes, read in host byte order, count the bytes after them, and the BMP file
    // signature 'BM' starts right there.
    std::memcpy(&size, content.data(), 4);
    EXPECT_EQ(size, content.size() - 4);
    EXPECT_EQ(content[4], 'B');
    EXPECT_EQ(content[5], 'M');

    TPicture* picture = TPicture::Create();
    TGraphic* g = ReadPicture(s, picture);
    ASSERT_NE(g, nullptr);
    // The class read back comes from the stored name, not from the extension registry.
    EXPECT_EQ(g->ClassName(), "TCompressedBitmap");
    auto* back = static_cast<TBitmap*>(g);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(back->Canvas()->Pixels(x, y), sample->Canvas()->Pixels(x, y)) << x << "," << y;
    picture->Free();
    s->Free();
    compressed->Free();
    sample->Free();
}

TEST(CompressedBitmap, PlainStoredBitmapStillLoads)
{
    TBitmap* sample = SampleBitmap();
    TMemoryStream* s = TMemoryStream::Create();
    WritePictureData(*s, sample);
    TPicture* picture = TPicture::Create();
    TGraphic* g = ReadPicture(s, picture);
    ASSERT_NE(g, nullptr);
    // A picture stored under the name TBitmap loads as TBitmap even while "bmp" maps to the
    // compressed class, so old forms keep their class.
    EXPECT_EQ(g->ClassName(), "TBitmap");
    EXPECT_EQ(static_cast<TBitmap*>(g)->Canvas()->Pixels(2, 1), static_cast<TColor>(RGB(250, 200, 150)));
    picture->Free();
    s->Free();
    sample->Free();
}

// zlib's own compressor, so the expected text never comes from the code under test.
std::vector<uint8_t> Deflated(const std::string& Text)
{
    // compressBound gives the worst-case size. compress2 writes the real length back into size,
    // and the vector is trimmed to it.
    uLongf size = compressBound(static_cast<uLong>(Text.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, reinterpret_cast<const Bytef*>(Text.data()), static_cast<uLong>(Text.size()), 9),
              Z_OK);
    out.resize(size);
    return out;
}

// Pictures are read one stream after another, and each stream's inflater is kept for the next:
// whatever the stream before did (read all, stop early, meet corrupt data), the next one reads
// its own data and only that.
TEST(DecompressionStream, EachStreamReadsOnlyItsOwnDataWhateverTheOneBeforeDid)
{
    // The first text is long enough that a 10-byte read leaves most of it unread. The second
    // differs in every case, so any leftover bytes would show.
    const std::string first(3000, 'a'), second = "the second picture's data, " + std::string(500, 'z');
    enum TBefore { ReadAll, StopEarly, Corrupt };
    struct TCase {
        const char* Name;
        TBefore Before;
    };
    const TCase cases[] = {{"read to the end", ReadAll}, {"stopped after 10 bytes", StopEarly}, {"corrupt", Corrupt}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Before == Corrupt) {
            // A valid zlib header followed by junk, so the first Read throws.
            TMemoryStream* s = StreamOf({0x78, 0xDA, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
            TDecompressionStream* z = TDecompressionStream::Create(*s);
            char head[10];
            EXPECT_THROW(z->Read(head, sizeof head), EDecompressionError);
            z->Free();
            s->Free();
        } else {
            const std::vector<uint8_t> packed = Deflated(first);
            TMemoryStream* s = StreamOf(packed);
            TDecompressionStream* z = TDecompressionStream::Create(*s);
            char head[10] = {};
            ASSERT_EQ(z->Read(head, sizeof head), 10);
            EXPECT_EQ(std::string(head, 10), first.substr(0, 10));
            if (c.Before == ReadAll) {
                std::string rest(first.size(), '\0');
                // Asks for 3000 bytes when only 2990 remain. The short count shows the read
                // reached the end.
                EXPECT_EQ(z->Read(&rest[0], static_cast<int32_t>(rest.size())), static_cast<int32_t>(first.size() - 10));
            }
            z->Free();
            s->Free();
        }
        // A fresh stream after each kind of predecessor must yield exactly its own text, with no
        // state left from the kept inflater.
        const std::vector<uint8_t> out = Inflate(Deflated(second));
        EXPECT_EQ(std::string(out.begin(), out.end()), second);
    }
}

// A freed stream's inflater is kept for the next one only while the picture units run: after
// their end nothing would free it, so each stream frees its own.
TEST(DecompressionStream, AfterThePictureUnitsEndAFreedStreamKeepsNoInflater)
{
    const std::string text = "one picture's data";
    const std::vector<uint8_t> packed = Deflated(text);
    auto readOne = [&] {
        const std::vector<uint8_t> out = Inflate(packed);
        EXPECT_EQ(std::string(out.begin(), out.end()), text);
    };
    readOne();
    // The stream is freed inside Inflate, yet one inflater remains for reuse.
    EXPECT_EQ(InflaterCount(), 1) << "kept for the next stream";

    // Finalization runs in the reverse order of initialization and releases the kept inflater.
    AlphaImageFinalization();
    XPImagesFinalization();
    EXPECT_EQ(InflaterCount(), 0);
    // Two reads in a row keep the count at 0, so while the units are stopped each stream frees its
    // own inflater.
    readOne();
    readOne();
    EXPECT_EQ(InflaterCount(), 0);

    // Restarted in the original order, so the tests after this one see the units running.
    XPImagesInitialization();
    AlphaImageInitialization();
    readOne();
    EXPECT_EQ(InflaterCount(), 1) << "kept again once the units have started";
}

TEST(CompressedBitmap, CorruptDataRaises)
{
    // Builds stored picture data by hand: length byte, class name, then a zlib header and six junk
    // bytes.
    std::vector<uint8_t> data = {17};
    for (char c : std::string("TCompressedBitmap"))
        data.push_back(static_cast<uint8_t>(c));
    for (uint8_t b : {0x78, 0xDA, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06})
        data.push_back(b);
    TMemoryStream* s = StreamOf(data);
    TPicture* picture = TPicture::Create();
    // The decompression error escapes ReadPicture unchanged.
    EXPECT_THROW(ReadPicture(s, picture), EDecompressionError);
    picture->Free();
    s->Free();
}

TEST(CompressedBitmap, StatedSizesAreCheckedBeforeAnythingOfThatSizeIsMade)
{
    // The inflated data: [UInt32 size][BMP file]; the size decides an allocation, so it is bounded
    // (a decompressing stream cannot tell how much it still holds) and memory grows only with
    // what really arrives.
    struct Case {
        const char* What;
        uint32_t Size;
        const char* Message;
    } cases[] = {
        {"256 MB", 0x10000052, "Bitmap image is not valid"},
        {"4 GB", 0xFFFFFFFF, "Bitmap image is not valid"},
        {"more than the data", 0x00100000, "Stream read error"},
    };
    // The 0x10000052 case is just over 256 MB and the 4 GB case is the largest UInt32; both exceed
    // the bound and are refused as invalid. The 1 MB case is under the bound but far beyond the
    // roughly 20 bytes that follow, so it fails only when the read runs out.
    for (const Case& c : cases) {
        std::vector<uint8_t> inner(4);
        // The count goes first in host byte order, followed by 20 bytes that only begin like a BMP
        // file.
        std::memcpy(inner.data(), &c.Size, 4);
        for (char b : std::string("BM and a little more"))
            inner.push_back(static_cast<uint8_t>(b));
        std::vector<uint8_t> data = {17};
        for (char ch : std::string("TCompressedBitmap"))
            data.push_back(static_cast<uint8_t>(ch));
        std::vector<uint8_t> z = ZCompress(inner.data(), inner.size(), 9);
        data.insert(data.end(), z.begin(), z.end());
        TMemoryStream* s = StreamOf(data);
        TPicture* picture = TPicture::Create();
        try {
            ReadPicture(s, picture);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.What;
            // Either exception type is accepted, as long as the message matches the case.
            EXPECT_TRUE(dynamic_cast<const EInvalidGraphic*>(&e) || dynamic_cast<const EReadError*>(&e)) << c.What;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.What << ": " << e.what();
        }
        picture->Free();
        s->Free();
    }
}

// ---- Alpha layout --------------------------------------------------------------------------

struct TLayout {
    uint32_t N = 0; // 0: 40 + W x 4 x H
    BITMAPINFOHEADER Header{};
    std::vector<uint32_t> TopDown; // straight BGRA, top row first
    int Width = 0, Height = 0;     // of TopDown, whatever the header says
    // Cut lets a test shorten the stream while the count and header still describe the full size.
    size_t Cut = 0;                // bytes dropped from the end of the content
};

// Builds a valid 32-bit header for W x H, with biSizeImage = W x 4 x H, for example 16 for 2 x 2.
// Width and Height are kept apart from the header so that spoiling header fields does not change
// how many rows Content writes.
TLayout Layout(int W, int H, std::vector<uint32_t> TopDown)
{
    TLayout l;
    l.Header.biSize = 40;
    l.Header.biWidth = W;
    l.Header.biHeight = H;
    l.Header.biPlanes = 1;
    l.Header.biBitCount = 32;
    l.Header.biSizeImage = W * 4 * H;
    l.TopDown = std::move(TopDown);
    l.Width = W;
    l.Height = H;
    return l;
}

// Writes rows bottom-up as in a DIB: top row y goes to row H - 1 - y. With H = 2, the top row
// lands at byte offset W x 4. The result is [UInt32 count][40-byte header][rows], minus Cut bytes
// from the end.
std::vector<uint8_t> Content(const TLayout& L)
{
    const int W = L.Width, H = L.Height;
    std::vector<uint8_t> rows(L.TopDown.size() * 4);
    for (int y = 0; y < H; ++y)
        std::memcpy(&rows[static_cast<size_t>(H - 1 - y) * W * 4], &L.TopDown[static_cast<size_t>(y) * W], W * 4);
    // The default count covers the header plus the rows, for example 40 + 16 = 56 for 2 x 2.
    uint32_t n = L.N ? L.N : static_cast<uint32_t>(40 + rows.size());
    std::vector<uint8_t> c(4 + 40);
    std::memcpy(&c[0], &n, 4);
    std::memcpy(&c[4], &L.Header, 40);
    c.insert(c.end(), rows.begin(), rows.end());
    c.resize(c.size() - L.Cut);
    return c;
}

std::vector<uint8_t> Compressed(const TLayout& L)
{
    std::vector<uint8_t> c = Content(L);
    return ZCompress(c.data(), c.size(), 9);
}

// On any exception, frees both the bitmap and the stream before rethrowing, so refused cases leave
// nothing behind. On success the caller owns the bitmap.
TAlphaBitmap* LoadAlpha(const std::vector<uint8_t>& Data)
{
    TMemoryStream* s = StreamOf(Data);
    TAlphaBitmap* a = TAlphaBitmap::Create();
    try {
        a->LoadFromStream(*s);
    } catch (...) {
        a->Free();
        s->Free();
        throw;
    }
    s->Free();
    return a;
}

TEST(AlphaLayout, PixelsArePremultipliedWhereTheLayoutPutsThem)
{
    // Red 200 at alpha 128 holds red 100; (10, 20, 30) at alpha 255 stays.
    TAlphaBitmap* a = LoadAlpha(Compressed(Layout(2, 2, {0x80C80000, 0xFF1E140A, 0x00FFFFFF, 0xFF000001})));
    EXPECT_TRUE(a->Alpha());
    EXPECT_EQ(a->Width(), 2);
    EXPECT_EQ(a->Height(), 2);
    // 0x80C80000 has alpha 128 and red 200. Premultiplied, 200 x 128 / 255 = 100.4 becomes 100
    // (0x64). A pixel with alpha 0 loses its white and becomes all zero.
    EXPECT_EQ(a->PixelAt(0, 0), 0x80640000u);
    EXPECT_EQ(a->PixelAt(1, 0), 0xFF1E140Au);
    EXPECT_EQ(a->PixelAt(0, 1), 0x00000000u); // fully transparent
    EXPECT_EQ(a->PixelAt(1, 1), 0xFF000001u);
    a->Free();
}

TEST(AlphaLayout, SaveAndLoadGiveTheSamePixels)
{
    // Six alphas times five values give 30 pixels, exactly 5 x 6. Alphas 0 and 1 lose colour when
    // premultiplied, so the check compares two loads with each other, not a load with px.
    std::vector<uint32_t> px;
    for (uint32_t a : {0u, 1u, 77u, 128u, 254u, 255u})
        for (uint32_t v : {0u, 1u, 100u, 200u, 255u})
            px.push_back(a << 24 | v << 16 | (255 - v) << 8 | (v / 2));
    TAlphaBitmap* first = LoadAlpha(Compressed(Layout(5, 6, px)));
    TMemoryStream* saved = TMemoryStream::Create();
    first->SaveToStream(*saved);
    std::vector<uint8_t> bytes = Bytes(saved);
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_EQ(bytes[1], 0xDA);
    // The expected size is 4 + 40 + 120 = 164 bytes: the count, the header and 5 x 6 pixels of 4
    // bytes each.
    std::vector<uint8_t> content = Inflate(bytes);
    ASSERT_EQ(content.size(), 4u + 40 + 5 * 4 * 6);
    uint32_t n;
    std::memcpy(&n, content.data(), 4);
    EXPECT_EQ(n, 40u + 5 * 4 * 6);
    BITMAPINFOHEADER h;
    std::memcpy(&h, &content[4], 40);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 5);
    EXPECT_EQ(h.biHeight, 6);
    EXPECT_EQ(h.biBitCount, 32);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(h.biSizeImage, 5u * 4 * 6);

    TAlphaBitmap* second = LoadAlpha(bytes);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(second->PixelAt(x, y), first->PixelAt(x, y)) << x << "," << y;
    // And saving again writes the very same bytes.
    TMemoryStream* again = TMemoryStream::Create();
    second->SaveToStream(*again);
    // A loaded image saves to byte-identical content, so loading and saving are stable after the
    // first pass.
    EXPECT_EQ(Inflate(Bytes(again)), content);
    again->Free();
    second->Free();
    saved->Free();
    first->Free();
}

TEST(AlphaLayout, BadDataIsRefused)
{
    struct Case {
        const char* What;
        void (*Spoil)(TLayout&);
    } cases[] = {
        {"24 bits", [](TLayout& l) { l.Header.biBitCount = 24; }},
        {"compressed", [](TLayout& l) { l.Header.biCompression = BI_BITFIELDS; }},
        {"zero width", [](TLayout& l) { l.Header.biWidth = 0; }},
        {"negative height", [](TLayout& l) { l.Header.biHeight = -2; }},
        {"header size", [](TLayout& l) { l.Header.biSize = 12; }},
        {"header larger than the data", [](TLayout& l) { l.Header.biSize = 4000; }},
        {"too few pixels", [](TLayout& l) { l.Header.biWidth = 3; }},
        {"count below a header", [](TLayout& l) { l.N = 20, l.Cut = 20 + 16; }},
        {"huge count", [](TLayout& l) { l.N = 0xFFFFFFF0u; }},
        {"huge image", [](TLayout& l) { l.Header.biWidth = 100000, l.Header.biHeight = 100000; }},
    };
    // Each case spoils one thing in a valid 2 x 2 layout. "too few pixels" needs 24 bytes where 16
    // exist. "count below a header" sets a count of 20 and cuts 36 bytes, so the stream holds
    // exactly 20 bytes after the count, fewer than a 40-byte header. "header larger than the data"
    // claims 4000 bytes against a count of 56.
    for (const Case& c : cases) {
        TLayout l = Layout(2, 2, {1, 2, 3, 4});
        c.Spoil(l);
        EXPECT_THROW(LoadAlpha(Compressed(l)), EInvalidGraphic) << c.What;
    }
    // The count promises more than the stream holds.
    TLayout cut = Layout(2, 2, {1, 2, 3, 4});
    // The count still says 56, but only 51 bytes follow it, so the failure is a read error, not an
    // invalid graphic.
    cut.Cut = 5;
    EXPECT_THROW(LoadAlpha(Compressed(cut)), EReadError);
    // Broken compressed data.
    std::vector<uint8_t> broken = Compressed(Layout(2, 2, {1, 2, 3, 4}));
    // The XOR starts at index 2 and leaves the zlib header intact, so the failure comes from the
    // deflate data itself.
    for (size_t i = 2; i < broken.size(); ++i)
        broken[i] ^= 0x5A;
    EXPECT_THROW(LoadAlpha(broken), EDecompressionError);
}

std::vector<uint8_t> BmpFile(TBitmap* B)
{
    TMemoryStream* s = TMemoryStream::Create();
    B->SaveToStream(*s);
    std::vector<uint8_t> v = Bytes(s);
    s->Free();
    return v;
}

TEST(AlphaBitmap, PlainBitmapDataIsColourKeyed)
{
    TBitmap* b = SampleBitmap();
    // (2, 0) now has the same colour as the bottom-left pixel (0, 1), so two pixels must become
    // transparent.
    b->Canvas()->SetPixel(2, 0, static_cast<TColor>(RGB(9, 9, 9))); // the bottom-left colour again
    std::vector<uint8_t> bmp = BmpFile(b);
    // The same BMP file after four extra bytes must load alike, as in the [UInt32 size][BMP file]
    // form.
    std::vector<uint8_t> prefixed = {0xDE, 0xAD, 0xBE, 0xEF};
    prefixed.insert(prefixed.end(), bmp.begin(), bmp.end());
    for (const auto& data : {bmp, prefixed}) {
        TAlphaBitmap* a = LoadAlpha(data);
        EXPECT_FALSE(a->Alpha());
        EXPECT_TRUE(a->Transparent());
        EXPECT_EQ(a->Width(), 3);
        EXPECT_EQ(a->PixelAt(0, 1) >> 24, 0u); // the key colour
        EXPECT_EQ(a->PixelAt(2, 0) >> 24, 0u);
        // PixelAt reads as 0xAARRGGBB: opaque pure red, and 0xFFFAC896 is (250, 200, 150) with
        // nothing premultiplied.
        EXPECT_EQ(a->PixelAt(0, 0), 0xFFFF0000u); // red, opaque, colour untouched
        EXPECT_EQ(a->PixelAt(2, 1), 0xFFFAC896u);
        // Drawn, the key colour lets the background through.
        TSurface s(5, 4, RGB(40, 40, 40));
        TCanvas* c = TCanvas::Create();
        c->SetHandle(s.DC());
        a->DrawAt(c, 1, 1);
        c->SetHandle(nullptr);
        c->Free();
        EXPECT_EQ(s.At(1, 1), RGB(255, 0, 0));
        EXPECT_EQ(s.At(3, 1), RGB(40, 40, 40));
        EXPECT_EQ(s.At(1, 2), RGB(40, 40, 40));
        EXPECT_EQ(s.At(3, 2), RGB(250, 200, 150));
        a->Free();
    }
    b->Free();
}

// A metafile recorded for the screen with a frame of Width x Height screen pixels, filling
// Blocks (in recorded pixels) with their colours.
TMetafile* BlocksMetafile(const std::vector<std::pair<RECT, COLORREF>>& Blocks, int Width = 32, int Height = 16)
{
    HDC screen = GetDC(nullptr);
    // An enhanced metafile frame is in units of 0.01 mm. Screen pixels are converted through the
    // display's millimetres per pixel, so the metafile reports Width x Height pixels.
    RECT frame{0, 0, MulDiv(Width, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, HORZRES)),
               MulDiv(Height, GetDeviceCaps(screen, VERTSIZE) * 100, GetDeviceCaps(screen, VERTRES))};
    // The screen DC only serves as the reference device while recording starts, so it is released
    // straight away.
    HDC rec = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
    ReleaseDC(nullptr, screen);
    for (const auto& b : Blocks) {
        HBRUSH brush = CreateSolidBrush(b.second);
        FillRect(rec, &b.first, brush);
        DeleteObject(brush);
    }
    TMetafile* m = TMetafile::Create();
    // CloseEnhMetaFile ends recording and returns the handle the metafile object takes.
    m->SetHandle(CloseEnhMetaFile(rec));
    return m;
}

// A metafile is drawn on fuchsia; the bottom-left pixel's colour, whatever the drawing left
// there, is the key: alpha 0 where it is, 255 elsewhere, colours untouched. Pixels are looked at
// away from the blocks' edges (the frame maps to the image within a pixel).
TEST(AlphaBitmap, MetafileIsDrawnOnFuchsiaAndColourKeyed)
{
    const COLORREF blue = RGB(0, 0, 255), green = RGB(0, 160, 0);
    struct Case {
        const char* What;
        std::vector<std::pair<RECT, COLORREF>> Blocks;
        uint32_t Corner;  // the bottom-left pixel
        uint32_t Fuchsia; // a pixel the drawing left alone
    } cases[] = {
        {"the corner left fuchsia", {{RECT{8, 4, 24, 12}, blue}}, 0x00FF00FFu, 0x00FF00FFu},
        {"the corner drawn green", {{RECT{8, 4, 24, 12}, blue}, {RECT{0, 8, 8, 16}, green}}, 0x0000A000u,
         0xFFFF00FFu},
    };
    // In the first case the corner stays fuchsia, so fuchsia itself is the key and (30, 1) is
    // transparent. In the second, a green block covers the corner, so green (0, 160, 0) becomes
    // the key and untouched fuchsia stays opaque.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TMetafile* m = BlocksMetafile(c.Blocks);
        TAlphaBitmap* a = TAlphaBitmap::Create();
        a->Assign(m);
        m->Free();
        EXPECT_EQ(a->Width(), 32);
        EXPECT_EQ(a->Height(), 16);
        EXPECT_FALSE(a->Alpha());
        EXPECT_TRUE(a->Transparent());
        // (0, 15) is the bottom-left pixel of the 32 x 16 image, and (2, 13) lies inside the
        // corner region, clear of block edges.
        EXPECT_EQ(a->PixelAt(0, 15), c.Corner);
        EXPECT_EQ(a->PixelAt(2, 13), c.Corner);
        EXPECT_EQ(a->PixelAt(30, 1), c.Fuchsia);
        EXPECT_EQ(a->PixelAt(16, 8), 0xFF0000FFu) << "the blue block, opaque";

        // Drawn on grey, the key lets the grey through.
        TSurface s(32, 16, RGB(40, 40, 40));
        TCanvas* canvas = TCanvas::Create();
        canvas->SetHandle(s.DC());
        a->DrawAt(canvas, 0, 0);
        canvas->SetHandle(nullptr);
        canvas->Free();
        EXPECT_EQ(s.At(16, 8), blue);
        EXPECT_EQ(s.At(2, 13), RGB(40, 40, 40));
        // What shows at (30, 1) depends on the expected alpha: fuchsia when opaque, the grey
        // background when keyed out.
        EXPECT_EQ(s.At(30, 1), (c.Fuchsia >> 24) ? RGB(255, 0, 255) : RGB(40, 40, 40));
        a->Free();
    }
}

// A graphic larger than an alpha image can be (32768 pixels a side, 16777216 pixels) is refused
// naming its size and the limits; the alpha bitmap keeps what it had.
TEST(AlphaBitmap, GraphicLargerThanAnAlphaImageIsRefusedNamingItsSize)
{
    // 40000 exceeds the 32768-pixel limit for one side, even though 40000 x 10 is under the pixel
    // total.
    TMetafile* wide = BlocksMetafile({}, 40000, 10);
    ASSERT_EQ(wide->Width(), 40000);
    TBitmap* tall = TBitmap::Create(1, 40000, pf24bit);
    struct Case {
        const char* What;
        TGraphic* Source;
        const char* Message;
    } cases[] = {
        {"a metafile wider than a side", wide,
         "Metafile of 40000 x 10 pixels is too large for an alpha image (at most 32768 pixels a side and 16777216 "
         "pixels)"},
        {"a bitmap taller than a side", tall,
         "Bitmap of 1 x 40000 pixels is too large for an alpha image (at most 32768 pixels a side and 16777216 "
         "pixels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The test starts from a loaded 2 x 1 alpha image, so width 2 and Alpha still true after
        // the refusal show that nothing was replaced.
        TAlphaBitmap* a = LoadAlpha(Compressed(Layout(2, 1, {0xFF102030, 0x80405060})));
        try {
            a->Assign(c.Source);
            ADD_FAILURE() << "assigned";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_EQ(a->Width(), 2);
        EXPECT_TRUE(a->Alpha());
        a->Free();
    }
    tall->Free();
    wide->Free();
}

TEST(AlphaBitmap, DrawingBlendsPremultipliedPixels)
{
    // Pixel (0, 0) premultiplies to red 100 at alpha 128. The alpha-0 pixel must leave the white
    // surface untouched.
    TAlphaBitmap* a = LoadAlpha(Compressed(Layout(2, 1, {0x80C80000, 0x00FFFFFF})));
    TSurface s(4, 3, RGB(255, 255, 255));
    TCanvas* c = TCanvas::Create();
    c->SetHandle(s.DC());
    a->DrawAt(c, 1, 1);
    c->SetHandle(nullptr);
    c->Free();
    // 100 + 255 x 127 / 255 = 227 red, 127 green and blue (the system may round by one).
    COLORREF p = s.At(1, 1);
    EXPECT_NEAR(GetRValue(p), 227, 1);
    EXPECT_NEAR(GetGValue(p), 127, 1);
    EXPECT_EQ(s.At(2, 1), RGB(255, 255, 255));
    a->Free();
}

TEST(AlphaBitmap, ResizingKeepsPixelsAndAddsOpaqueBlack)
{
    // Every pixel is opaque, with its index in the low byte, so each one is distinct.
    std::vector<uint32_t> px(100);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = 0xFF000000u | static_cast<uint32_t>(i);
    TAlphaBitmap* a = LoadAlpha(Compressed(Layout(10, 10, px)));
    // Widening adds columns 10 and 11 on the right, filled with opaque black.
    a->SetWidth(12);
    EXPECT_EQ(a->Width(), 12);
    EXPECT_EQ(a->Height(), 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(a->PixelAt(x, y), px[y * 10 + x]);
        EXPECT_EQ(a->PixelAt(10, y), 0xFF000000u);
        EXPECT_EQ(a->PixelAt(11, y), 0xFF000000u);
    }
    // Growing in height keeps the bottom rows (anchored at the bottom-left corner).
    a->SetHeight(11);
    // Growing to 11 rows moves the old bottom row 9 to row 10; the new row 0 at the top is black.
    EXPECT_EQ(a->PixelAt(3, 10), px[9 * 10 + 3]);
    EXPECT_EQ(a->PixelAt(3, 0), 0xFF000000u);
    a->Free();
}

TEST(AlphaBitmap, GreyingKeepsTransparencyAndValidValues)
{
    // Opaque (200, 100, 50): grey (200 x 77 + 100 x 151 + 50 x 28) >> 8 = 124, lightened to
    // 255 - (255 - 124) / 2 = 190. At alpha 128 the same colour greys to 190 x 128 / 255 = 95.
    TAlphaBitmap* a = LoadAlpha(Compressed(Layout(3, 1, {0xFFC86432, 0x80C86432, 0x00000000})));
    // The copy is taken before greying, so that the greyed pixels can be checked against it for
    // independence.
    TAlphaBitmap* copy = TAlphaBitmap::Create();
    copy->Assign(a);
    a->SetGrayed(true);
    EXPECT_TRUE(a->Grayed());
    EXPECT_EQ(a->PixelAt(0, 0), 0xFFBEBEBEu);
    // At alpha 128 the colour is stored premultiplied, so the grey lands at 95 (0x5F) instead of
    // 190, and alpha stays 128.
    EXPECT_EQ(a->PixelAt(1, 0), 0x805F5F5Fu);
    EXPECT_EQ(a->PixelAt(2, 0), 0x00000000u);
    // The copy made before has its own pixels.
    EXPECT_EQ(copy->PixelAt(0, 0), 0xFFC86432u);
    EXPECT_FALSE(copy->Grayed());
    copy->Free();
    a->Free();
}

TEST(AlphaBitmap, NoClipboard)
{
    TAlphaBitmap* a = TAlphaBitmap::Create();
    uint16_t format = 0;
    HANDLE data = nullptr;
    HPALETTE palette = nullptr;
    try {
        // Saving to the clipboard must throw; the out parameters are only there to satisfy the
        // call.
        a->SaveToClipboardFormat(format, data, palette);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_STREQ(e.what(), "Clipboard does not support alpha images");
    }
    // Loading from the clipboard is refused as well, and the image stays empty.
    EXPECT_THROW(a->LoadFromClipboardFormat(CF_BITMAP, nullptr, nullptr), EInvalidGraphicOperation);
    EXPECT_TRUE(a->Empty());
    a->Free();
}

// ---- Skins in a built library --------------------------------------------------------------

TEST(Skins, EveryPictureOfABuiltLibraryHasItsSize)
{
    // Loaded as data: nothing of the library runs.
    HMODULE lib = LoadLibraryExA("art_probe.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // Loading as a data file maps the resources only, so resources are found by name without
    // running library code.
    ASSERT_NE(lib, nullptr);
    int alpha = 0, plain = 0;
    for (const auto& r : pw::art::AllResources) {
        SCOPED_TRACE(r.Name);
        // Resource type 10 is RT_RCDATA, which holds the compressed alpha layout; type 2 is
        // RT_BITMAP, which holds a DIB without a file header.
        const char* type = r.Alpha ? MAKEINTRESOURCEA(10) : MAKEINTRESOURCEA(2);
        TResourceStream* s = TResourceStream::Create(lib, r.Name, type);
        if (r.Alpha) {
            TDecompressionStream* z = TDecompressionStream::Create(*s);
            HBITMAP h;
            int w, hh;
            void* bits;
            // Reads the layout through the decompressor and gives back a bitmap handle, the width,
            // the pixel bits and the height. The handle is deleted here because the test owns it.
            ReadAlphaDIB(*z, h, w, bits, hh);
            EXPECT_EQ(w, r.Width);
            EXPECT_EQ(hh, r.Height);
            DeleteObject(h);
            z->Free();
            ++alpha;
        } else {
            BITMAPINFOHEADER h;
            s->ReadBuffer(&h, sizeof h);
            EXPECT_EQ(h.biWidth, r.Width);
            // A DIB height may be negative for top-down rows, so only its magnitude is compared.
            EXPECT_EQ(std::abs(h.biHeight), r.Height);
            EXPECT_EQ(h.biBitCount, 24);
            ++plain;
        }
        s->Free();
    }
    // Plain bitmaps whose sizes the controls and the wizard panel fix.
    struct Plain {
        const char* Name;
        int W, H;
    } sizes[] = {{"BBALL", 36, 19}, {"BBOK", 36, 18}, {"WIZARD_TOPBACK", 17, 74}, {"WIZARD_KEYLINE", 17, 1}};
    for (const Plain& p : sizes) {
        // Each of these names is looked up directly, besides the loop over all resources, so a
        // missing one fails here.
        TResourceStream* s = TResourceStream::Create(lib, p.Name, MAKEINTRESOURCEA(2));
        BITMAPINFOHEADER h;
        s->ReadBuffer(&h, sizeof h);
        EXPECT_EQ(h.biWidth, p.W) << p.Name;
        EXPECT_EQ(std::abs(h.biHeight), p.H) << p.Name;
        s->Free();
    }
    FreeLibrary(lib);
    // The library must hold exactly 32 alpha resources, and at least one plain bitmap.
    EXPECT_EQ(alpha, 32);
    EXPECT_GT(plain, 0);
}

TEST(Skins, SizesTheControlsRelyOn)
{
    struct Case {
        const char* Name;
        int W, H;
    } cases[] = {
        {"XPPUSHBUTTON", 20, 115},   {"XPSPEEDBTN", 20, 138},      {"XPCHECKBOX", 13, 156},
        {"XPSPEEDDROPDOWN", 11, 138}, {"XPRADIOBUTTON", 13, 104},  {"XPSPEEDSPLIT", 24, 138},
        {"XPSPINBTNUP", 15, 64},     {"XPSPINBTNDOWN", 15, 64},    {"XPSPINBTNLEFT", 15, 64},
        {"XPSPINBTNRIGHT", 15, 64},  {"XPSPINGLYPHUP", 7, 24},     {"XPSPINGLYPHDOWN", 7, 24},
        {"XPSPINGLYPHLEFT", 6, 28},  {"XPSPINGLYPHRIGHT", 6, 28},  {"STDSCROLLPATTERN", 8, 8},
        {"CAPTIONBUTTON", 21, 168},  {"CLOSEBUTTON", 21, 168},     {"CLOSEBUTTONGLYPH", 13, 104},
        {"HELPBUTTONGLYPH", 13, 104}, {"MAXBUTTONGLYPH", 13, 104}, {"MINBUTTONGLYPH", 13, 104},
        {"RESTOREBUTTONGLYPH", 13, 104}, {"FRAMECAPTION", 66, 58}, {"FRAMELEFT", 5, 62},
        {"FRAMERIGHT", 5, 62},       {"FRAMEBOTTOM", 49, 10},      {"TABBACKGROUND", 10, 600},
        {"TABITEMTOP", 18, 90},      {"TABITEMTOPBOTH", 18, 90},   {"TABITEMTOPLEFT", 18, 90},
        {"TABITEMTOPRIGHT", 18, 90}, {"TABPANEEDGE", 48, 48},
    };
    for (const Case& c : cases) {
        // Each named skin is loaded and freed in turn, and an unknown name must raise
        // EResNotFound.
        TAlphaImage* image = TAlphaImage::CreateNamed(c.Name);
        EXPECT_EQ(image->Width(), c.W) << c.Name;
        EXPECT_EQ(image->Height(), c.H) << c.Name;
        image->Free();
    }
    EXPECT_THROW(TAlphaImage::CreateNamed("NO_SUCH_SKIN"), EResNotFound);
}

} // namespace
