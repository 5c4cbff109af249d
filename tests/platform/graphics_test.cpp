// Graphics on memory DCs: colours, the canvas, DIB-section bitmaps, icons, metafiles, pictures
// with the format registry, image lists with change links.
#include <gtest/gtest.h>

#include "Controls.h"
#include "Graphics.h"
#include "ImgList.h"
#include "SysText.h"
#include "TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Colours, SystemColoursResolveAndNamesRoundTrip)
{
    EXPECT_EQ(clBtnFace, static_cast<TColor>(0xFF00000F));
    EXPECT_EQ(clWindow, static_cast<TColor>(0xFF000005));
    EXPECT_EQ(ColorToRGB(clBtnFace), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(ColorToRGB(clWindowText), static_cast<TColor>(GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(ColorToRGB(0xC56A31), 0xC56A31);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToString(0xFF0000), "clBlue");
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);
    EXPECT_EQ(StringToColor("$00C0C0"), 0x00C0C0);
    EXPECT_THROW(StringToColor("clPlaid"), EConvertError);
}

// A 32-bit DIB selected into a memory DC, as a test surface.
struct Surface {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    TCanvas* canvas;
    Surface(int w, int h)
    {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        canvas = TCanvas::Create();
        canvas->SetHandle(dc);
    }
    ~Surface()
    {
        canvas->Free();
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

TEST(Canvas, DrawsWithItsPenBrushAndFontOnAMemoryDC)
{
    Surface s(40, 30);
    TCanvas* c = s.canvas;
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 40, 30));
    EXPECT_EQ(c->Pixels(5, 5), 0xFFFFFF);

    c->Pen()->SetColor(clBlue);
    c->Brush()->SetColor(clYellow);
    c->Rectangle(2, 2, 12, 12);
    EXPECT_EQ(c->Pixels(2, 2), 0xFF0000);   // the frame, in the pen's colour
    EXPECT_EQ(c->Pixels(11, 6), 0xFF0000);
    EXPECT_EQ(c->Pixels(6, 6), 0x00FFFF);   // inside, the brush's
    EXPECT_EQ(c->Pixels(12, 12), 0xFFFFFF); // right and bottom edges excluded

    // A colour change is selected again at the next drawing.
    c->Pen()->SetColor(clRed);
    c->MoveTo(20, 2);
    c->LineTo(20, 10);
    EXPECT_EQ(c->Pixels(20, 5), 0x0000FF);
    EXPECT_EQ(c->PenPos().y, 10);

    c->Brush()->SetColor(clBtnFace);
    c->Polygon({Point(25, 15), Point(35, 15), Point(35, 25), Point(25, 25)});
    EXPECT_EQ(c->Pixels(30, 20), ColorToRGB(clBtnFace));

    c->Font()->SetSize(8);
    int small = c->TextWidth("Wizard");
    c->Font()->SetSize(20);
    int large = c->TextWidth("Wizard");
    EXPECT_GT(small, 0);
    EXPECT_GT(large, small);

    TCanvas* none = TCanvas::Create();
    try {
        none->FillRect(Rect(0, 0, 1, 1));
        ADD_FAILURE();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Canvas does not allow drawing");
    }
    none->Free();
}

// The main thread's measurements share one context while the Controls unit runs; after its end
// the shared one is gone and each measurement deletes the context it made.
TEST(MeasureDC, AfterTheControlsUnitEndsEachMeasurementFreesItsOwnContext)
{
    HDC shared = nullptr;
    {
        TMeasureDC a;
        shared = a.Handle();
    }
    {
        TMeasureDC b;
        EXPECT_EQ(b.Handle(), shared);
    }
    EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_MEMDC));

    ControlsUnitFinal();
    EXPECT_EQ(GetObjectType(shared), 0u);
    for (int i = 0; i < 2; ++i) {
        HDC own = nullptr;
        {
            TMeasureDC c;
            own = c.Handle();
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(GetObjectType(own), static_cast<DWORD>(OBJ_MEMDC));
        }
        EXPECT_EQ(GetObjectType(own), 0u) << "measurement " << i;
    }

    ControlsUnitInit();
    {
        TMeasureDC d;
        shared = d.Handle();
    }
    EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_MEMDC)) << "shared again";
}

TEST(Bitmap, DibSectionKeepsPixelsThroughResizeStreamsAndFormats)
{
    std::unique_ptr<TBitmap, void (*)(TBitmap*)> b(TBitmap::Create(10, 6, pf24bit), [](TBitmap* p) { p->Free(); });
    EXPECT_EQ(b->PixelFormat(), pf24bit);
    EXPECT_EQ(b->Canvas()->Pixels(9, 5), 0xFFFFFF); // new bitmaps are white
    b->Canvas()->Brush()->SetColor(0x3264C8);
    b->Canvas()->FillRect(Rect(0, 0, 10, 6));
    b->Canvas()->SetPixel(0, 0, clBlue);
    // Row 0 is the top row; 24-bit pixels are blue, green, red bytes.
    const uint8_t* row0 = static_cast<const uint8_t*>(b->ScanLine(0));
    EXPECT_EQ(row0[0], 0xFF);
    EXPECT_EQ(row0[2], 0x00);
    const uint8_t* row5 = static_cast<const uint8_t*>(b->ScanLine(5));
    EXPECT_EQ(row5[0], 0x32);
    EXPECT_EQ(row5[1], 0x64);
    EXPECT_EQ(row5[2], 0xC8);
    EXPECT_THROW(b->ScanLine(6), EInvalidGraphicOperation);

    b->SetWidth(12);
    EXPECT_EQ(b->Canvas()->Pixels(0, 0), 0xFF0000);
    EXPECT_EQ(b->Canvas()->Pixels(9, 3), 0x3264C8);
    EXPECT_EQ(b->Canvas()->Pixels(11, 3), 0xFFFFFF);

    TMemoryStream* stream = TMemoryStream::Create();
    b->SaveToStream(*stream);
    EXPECT_EQ(stream->Size(), 14 + 40 + 36 * 6); // 12 pixels x 3 bytes per row
    stream->SetPosition(0);
    TBitmap* copy = TBitmap::Create();
    copy->LoadFromStream(*stream);
    EXPECT_EQ(copy->Width(), 12);
    EXPECT_EQ(copy->Height(), 6);
    EXPECT_EQ(copy->PixelFormat(), pf24bit);
    EXPECT_EQ(copy->Canvas()->Pixels(0, 0), 0xFF0000);
    EXPECT_EQ(copy->Canvas()->Pixels(9, 3), 0x3264C8);

    // Eight bits per pixel keep exact palette colours; one bit turns it black and white.
    copy->SetPixelFormat(pf8bit);
    EXPECT_EQ(copy->PixelFormat(), pf8bit);
    EXPECT_EQ(copy->Canvas()->Pixels(11, 3), 0xFFFFFF);
    EXPECT_NE(copy->GetPalette(), nullptr);
    copy->SetPixelFormat(pf1bit);
    EXPECT_TRUE(copy->Monochrome());

    // The handle given away leaves the bitmap empty; handing one back adopts it.
    HBITMAP h = b->ReleaseHandle();
    EXPECT_TRUE(b->Empty());
    copy->SetHandle(h);
    EXPECT_EQ(copy->Width(), 12);
    EXPECT_EQ(copy->Canvas()->Pixels(0, 0), 0xFF0000);
    copy->Free();

    stream->Clear();
    stream->WriteBuffer("BMxx", 4);
    stream->SetPosition(0);
    try {
        b->LoadFromStream(*stream);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(dynamic_cast<const EInvalidGraphic*>(&e) || dynamic_cast<const EReadError*>(&e)) << e.Message();
    }
    stream->Free();
}

TEST(Bitmap, ResourceTransparencyAndDrawing)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    TBitmap* b = TBitmap::Create();
    b->LoadFromResourceName(self, "SAMPLEBMP");
    ASSERT_EQ(b->Width(), 4);
    ASSERT_EQ(b->Height(), 2);
    EXPECT_EQ(b->Canvas()->Pixels(3, 0), 0xFFFFFF);
    EXPECT_EQ(b->Canvas()->Pixels(1, 1), 0x1E140A);
    EXPECT_THROW(b->LoadFromResourceName(self, "NOSUCHBMP"), EResNotFound);
    // tmAuto: the bottom-left pixel (black here) is the transparent colour.
    EXPECT_EQ(b->TransparentColor(), 0x000000);

    Surface s(8, 4);
    s.canvas->Brush()->SetColor(clLime);
    s.canvas->FillRect(Rect(0, 0, 8, 4));
    b->SetTransparent(true);
    s.canvas->Draw(2, 1, b);
    EXPECT_EQ(s.canvas->Pixels(2, 2), 0x00FF00); // the black pixel let the green through
    EXPECT_EQ(s.canvas->Pixels(3, 2), 0x1E140A);
    EXPECT_EQ(s.canvas->Pixels(2, 1), 0x0000FF);
    b->SetTransparent(false);
    s.canvas->StretchDraw(Rect(0, 0, 8, 4), b); // twice the size
    EXPECT_EQ(s.canvas->Pixels(0, 2), 0x000000);
    EXPECT_EQ(s.canvas->Pixels(7, 0), 0xFFFFFF);
    b->Free();
}

TEST(Icon, LoadsFromStreamAndResourceAndKeepsItsSize)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    TIcon* icon = TIcon::Create();
    icon->LoadFromResourceName(self, "SAMPLEICON");
    EXPECT_EQ(icon->Width(), 32);
    EXPECT_THROW(icon->SetWidth(16), EInvalidGraphicOperation);

    Surface s(40, 40);
    s.canvas->Brush()->SetColor(clWhite);
    s.canvas->FillRect(Rect(0, 0, 40, 40));
    s.canvas->Draw(4, 4, icon);
    EXPECT_EQ(s.canvas->Pixels(10, 10), 0x0000FF);
    EXPECT_EQ(s.canvas->Pixels(38, 38), 0xFFFFFF);

    TIcon* copy = TIcon::Create();
    copy->Assign(icon);
    EXPECT_EQ(copy->Height(), 32);
    EXPECT_NE(copy->Handle(), icon->Handle());
    copy->Free();
    icon->Free();
}

// An icon file of one 32 x 32 32-bit image: directory, entry, header, colour and mask bits.
struct IconFile {
    std::vector<uint8_t> Bytes;
    BITMAPINFOHEADER& Header() { return *reinterpret_cast<BITMAPINFOHEADER*>(&Bytes[22]); }
    void SetEntryBytes(uint32_t n) { std::memcpy(&Bytes[6 + 8], &n, 4); }
};

IconFile RedIcon()
{
    IconFile f;
    const uint32_t image = 40 + 32 * 32 * 4 + 4 * 32;
    const uint8_t head[22] = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0,
                              static_cast<uint8_t>(image), static_cast<uint8_t>(image >> 8), 0, 0, 22, 0, 0, 0};
    f.Bytes.assign(head, head + 22);
    f.Bytes.resize(22 + image);
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 32, 64, 1, 32, BI_RGB, 32 * 32 * 4 + 4 * 32, 0, 0, 0, 0};
    f.Header() = h;
    for (size_t i = 22 + 40; i < 22 + 40 + 32 * 32 * 4; i += 4) {
        f.Bytes[i + 2] = 255; // red, opaque
        f.Bytes[i + 3] = 255;
    }
    return f;
}

TIcon* LoadIcon(const std::vector<uint8_t>& Bytes)
{
    TMemoryStream* s = TMemoryStream::Create();
    s->WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    s->SetPosition(0);
    TIcon* icon = TIcon::Create();
    try {
        icon->LoadFromStream(*s);
    } catch (...) {
        icon->Free();
        s->Free();
        throw;
    }
    s->Free();
    return icon;
}

TEST(Icon, ImagesThatDisagreeWithTheirEntryAreRefusedBeforeTheSystemReadsThem)
{
    TIcon* good = LoadIcon(RedIcon().Bytes);
    EXPECT_EQ(good->Width(), 32);
    EXPECT_EQ(good->Height(), 32);
    Surface s(34, 34);
    s.canvas->Draw(1, 1, good);
    EXPECT_EQ(s.canvas->Pixels(16, 16), 0x0000FF);
    good->Free();

    struct Case {
        const char* What;
        void (*Spoil)(IconFile&);
    } cases[] = {
        {"height 0x04000040", [](IconFile& f) { f.Header().biHeight = 0x04000040; }},
        {"height not twice the entry's", [](IconFile& f) { f.Header().biHeight = 32; }},
        {"negative height", [](IconFile& f) { f.Header().biHeight = -64; }},
        {"width not the entry's", [](IconFile& f) { f.Header().biWidth = 64; }},
        {"entry says 16 x 16", [](IconFile& f) { f.Bytes[6] = f.Bytes[7] = 16; }},
        {"header size 12", [](IconFile& f) { f.Header().biSize = 12; }},
        {"header size past the image", [](IconFile& f) { f.Header().biSize = 0x10000; }},
        {"bit count 7", [](IconFile& f) { f.Header().biBitCount = 7; }},
        {"run-length image", [](IconFile& f) { f.Header().biCompression = BI_RLE8; }},
        {"mask missing", [](IconFile& f) { f.SetEntryBytes(40 + 32 * 32 * 4); }},
        {"header cut", [](IconFile& f) { f.SetEntryBytes(20); }},
        {"colour table larger than the bits allow", [](IconFile& f) {
             f.Header().biBitCount = 8;
             f.Header().biClrUsed = 100000;
         }},
        {"8-bit image missing its table", [](IconFile& f) {
             f.Header().biBitCount = 8;
             f.SetEntryBytes(40 + 32 * 32 + 4 * 32);
         }},
        {"not a PNG after all", [](IconFile& f) {
             const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
             std::memcpy(&f.Bytes[22], sig, 8);
         }},
    };
    for (const Case& c : cases) {
        IconFile f = RedIcon();
        c.Spoil(f);
        try {
            LoadIcon(f.Bytes)->Free();
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Icon image is not valid") << c.What;
        }
    }
}

// A bitmap class taking over "bmp", as the control library's compressed bitmap does.
class TOtherBitmap : public TBitmap {
    PW_DECLARE_CLASS(TOtherBitmap, TBitmap)
};
PW_BEGIN_CLASS(TOtherBitmap, TBitmap)
PW_END_CLASS()

// ---- Metafiles ------------------------------------------------------------------------------

// A recording for the screen whose frame is Width x Height screen pixels.
HDC Recording(int Width, int Height)
{
    HDC screen = GetDC(nullptr);
    // The frame in 0.01 mm, as the screen's size in millimetres and pixels gives them.
    RECT frame{0, 0, MulDiv(Width, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, HORZRES)),
               MulDiv(Height, GetDeviceCaps(screen, VERTSIZE) * 100, GetDeviceCaps(screen, VERTRES))};
    HDC rec = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
    ReleaseDC(nullptr, screen);
    return rec;
}

// A metafile recorded for the screen whose frame is Width x Height screen pixels, with a red
// block at (Width / 4, Height / 4)-(Width * 3 / 4, Height * 3 / 4) in recorded pixels.
TMetafile* RedBlockMetafile(int Width, int Height)
{
    HDC rec = Recording(Width, Height);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT block{Width / 4, Height / 4, Width * 3 / 4, Height * 3 / 4};
    FillRect(rec, &block, red);
    DeleteObject(red);
    TMetafile* m = TMetafile::Create();
    m->SetHandle(CloseEnhMetaFile(rec));
    return m;
}

std::vector<uint8_t> SavedBytes(TGraphic* G)
{
    TMemoryStream* s = TMemoryStream::Create();
    G->SaveToStream(*s);
    const uint8_t* p = static_cast<const uint8_t*>(s->Memory());
    std::vector<uint8_t> bytes(p, p + s->Size());
    s->Free();
    return bytes;
}

void LoadBytes(TGraphic* G, const std::vector<uint8_t>& Bytes)
{
    TMemoryStream* s = TMemoryStream::Create();
    if (!Bytes.empty())
        s->WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    s->SetPosition(0);
    try {
        G->LoadFromStream(*s);
    } catch (...) {
        s->Free();
        throw;
    }
    s->Free();
}

TEST(Metafile, SizeFromItsFrameDrawnIntoTheRectangleAndSavedAsItWas)
{
    TMetafile* m = RedBlockMetafile(32, 16);
    EXPECT_FALSE(m->Empty());
    EXPECT_EQ(m->Width(), 32);
    EXPECT_EQ(m->Height(), 16);

    // Drawn at its size, the block stands where it was recorded; stretched to twice the size,
    // it doubles. Only pixels away from the block's edges are looked at.
    Surface s(80, 40);
    s.canvas->Brush()->SetColor(clWhite);
    s.canvas->FillRect(Rect(0, 0, 80, 40));
    s.canvas->Draw(0, 0, m);
    EXPECT_EQ(s.canvas->Pixels(16, 8), 0x0000FF);
    EXPECT_EQ(s.canvas->Pixels(4, 8), 0xFFFFFF);
    EXPECT_EQ(s.canvas->Pixels(28, 8), 0xFFFFFF);
    s.canvas->FillRect(Rect(0, 0, 80, 40));
    s.canvas->StretchDraw(Rect(0, 0, 64, 32), m);
    EXPECT_EQ(s.canvas->Pixels(44, 20), 0x0000FF);
    EXPECT_EQ(s.canvas->Pixels(20, 6), 0xFFFFFF);

    // Saved and read again: the same file, the same size; a copy has its own handle.
    const std::vector<uint8_t> bytes = SavedBytes(m);
    ASSERT_GT(bytes.size(), sizeof(ENHMETAHEADER));
    TMetafile* read = TMetafile::Create();
    LoadBytes(read, bytes);
    EXPECT_EQ(read->Width(), 32);
    EXPECT_EQ(read->Height(), 16);
    EXPECT_EQ(SavedBytes(read), bytes);
    TMetafile* copy = TMetafile::Create();
    copy->Assign(read);
    EXPECT_NE(copy->Handle(), read->Handle());
    EXPECT_EQ(copy->Width(), 32);
    read->Free();
    EXPECT_EQ(SavedBytes(copy), bytes);

    // Another size to draw it at; none below 0.
    copy->SetWidth(10);
    EXPECT_EQ(copy->Width(), 10);
    EXPECT_THROW(copy->SetHeight(-1), EInvalidGraphicOperation);
    EXPECT_EQ(copy->Height(), 16);
    copy->Assign(nullptr);
    EXPECT_TRUE(copy->Empty());
    EXPECT_EQ(copy->Width(), 0);
    copy->Free();
    m->Free();
}

// Everything the canvas draws, recorded for the screen on a frame of 64 x 48 screen pixels: the
// system's own recording of such drawing is read back and played.
TEST(Metafile, CanvasDrawingRecordedIsReadAndPlayed)
{
    HDC rec = Recording(64, 48);
    TCanvas* c = TCanvas::Create();
    c->SetHandle(rec);
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 64, 48));
    c->Pen()->SetColor(clBlue);
    c->Pen()->SetWidth(2);
    c->Brush()->SetColor(clYellow);
    c->Rectangle(2, 2, 12, 12);
    c->Ellipse(14, 2, 24, 12);
    c->RoundRect(26, 2, 36, 12, 4, 4);
    c->Arc(38, 2, 48, 12, 48, 7, 38, 7);
    c->Chord(50, 2, 60, 12, 60, 7, 50, 7);
    c->Pie(2, 14, 12, 24, 12, 19, 2, 19);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psDot);
    c->MoveTo(14, 14);
    c->LineTo(24, 24);
    c->Pen()->SetStyle(psSolid);
    c->Polyline({Point(26, 14), Point(36, 24), Point(36, 14)});
    c->Brush()->SetStyle(bsDiagCross);
    c->Polygon({Point(38, 14), Point(48, 14), Point(48, 24), Point(38, 24)});
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clGreen);
    c->FrameRect(Rect(50, 14, 60, 24));
    c->DrawFocusRect(Rect(2, 26, 12, 36));
    c->SetPixel(14, 26, clRed);
    c->Font()->SetSize(8);
    c->TextOut(14, 26, "Pad");
    c->Brush()->SetStyle(bsClear);
    c->TextRect(Rect(30, 26, 40, 36), 30, 26, "Pitch");
    // What the controls' painting does on a canvas's handle: save and restore, clip, move the
    // origins and the brush origin, align text.
    SaveDC(rec);
    IntersectClipRect(rec, 40, 26, 64, 36);
    ExcludeClipRect(rec, 40, 26, 42, 28);
    HRGN clip = CreateRectRgn(40, 26, 64, 36);
    SelectClipRgn(rec, clip);
    DeleteObject(clip);
    SetWindowOrgEx(rec, 2, 0, nullptr);
    SetViewportOrgEx(rec, 4, 0, nullptr);
    SetBrushOrgEx(rec, 1, 1, nullptr);
    SetTextAlign(rec, TA_RIGHT);
    c->TextOut(60, 26, "Row");
    RestoreDC(rec, -1);
    SelectClipRgn(rec, nullptr);
    TBitmap* red = TBitmap::Create(8, 8, pf24bit);
    red->Canvas()->Brush()->SetColor(clRed);
    red->Canvas()->FillRect(Rect(0, 0, 8, 8));
    c->Draw(2, 38, red);
    c->StretchDraw(Rect(12, 38, 28, 46), red);
    red->SetTransparent(true);
    c->Draw(30, 38, red);
    const BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    AlphaBlend(rec, 40, 38, 8, 8, red->Canvas()->Handle(), 0, 0, 8, 8, half);
    red->Free();
    c->SetHandle(nullptr);
    c->Free();
    TMetafile* recorded = TMetafile::Create();
    recorded->SetHandle(CloseEnhMetaFile(rec));
    EXPECT_EQ(recorded->Width(), 64);
    EXPECT_EQ(recorded->Height(), 48);
    const std::vector<uint8_t> bytes = SavedBytes(recorded);
    recorded->Free();

    TMetafile* m = TMetafile::Create();
    LoadBytes(m, bytes);
    Surface s(64, 48);
    s.canvas->Draw(0, 0, m);
    EXPECT_EQ(s.canvas->Pixels(7, 7), 0x00FFFF) << "inside the rectangle";
    EXPECT_EQ(s.canvas->Pixels(19, 7), 0x00FFFF) << "inside the ellipse";
    EXPECT_EQ(s.canvas->Pixels(5, 41), 0x0000FF) << "the bitmap";
    EXPECT_EQ(s.canvas->Pixels(20, 42), 0x0000FF) << "the bitmap stretched";
    // Half of the red over white: red 255, green and blue 255 x 127 / 255 (the system may round
    // by one).
    const TColor blended = s.canvas->Pixels(44, 42);
    EXPECT_EQ(GetRValue(blended), 255);
    EXPECT_NEAR(GetGValue(blended), 127, 1);
    EXPECT_NEAR(GetBValue(blended), 127, 1);
    EXPECT_EQ(s.canvas->Pixels(62, 46), 0xFFFFFF) << "the background";
    m->Free();
}

int CALLBACK SeekRecord(HDC, HANDLETABLE*, const ENHMETARECORD* R, int, LPARAM Sought)
{
    auto* s = reinterpret_cast<std::pair<DWORD, bool>*>(Sought);
    s->second = s->second || R->iType == s->first;
    return 1;
}

// Whether the metafile holds a record of the given kind.
bool HoldsRecord(TMetafile* M, DWORD Type)
{
    std::pair<DWORD, bool> sought{Type, false};
    EnumEnhMetaFile(nullptr, M->Handle(), SeekRecord, &sought, nullptr);
    return sought.second;
}

// A canvas filling with a bitmap brush, and a metafile drawn on a canvas, stretched and at its
// size: the system records them with pattern brushes and with the states, world transform and
// clipping of a metafile played inside another. Such a recording is read back and played.
TEST(Metafile, BitmapBrushesAndMetafilesDrawnOnACanvasAreReadAndPlayed)
{
    struct Probe {
        int X, Y;
        TColor Color;
    };
    struct Case {
        const char* What;
        int Width, Height;
        std::function<void(TCanvas*)> Draw;
        DWORD Kind; // a record the recording holds
        std::vector<Probe> Probes;
    } cases[] = {
        // An 8 x 8 pattern, its left half red and its right half blue, tiled from (0, 0).
        {"a colour bitmap brush", 32, 16,
         [](TCanvas* c) {
             TBitmap* b = TBitmap::Create(8, 8, pf24bit);
             b->Canvas()->Brush()->SetColor(clRed);
             b->Canvas()->FillRect(Rect(0, 0, 4, 8));
             b->Canvas()->Brush()->SetColor(clBlue);
             b->Canvas()->FillRect(Rect(4, 0, 8, 8));
             c->Brush()->SetBitmap(b);
             c->FillRect(Rect(0, 0, 32, 16));
             c->Brush()->SetBitmap(nullptr);
             b->Free();
         },
         EMR_CREATEDIBPATTERNBRUSHPT, {{1, 1, clRed}, {6, 1, clBlue}, {9, 13, clRed}, {30, 14, clBlue}}},
        // A monochrome pattern, recorded as a monochrome brush: its 0 bits (black, the left half
        // of every 8 columns) are drawn in the text colour (black), its 1 bits (white) in the
        // background colour, the brush's colour (yellow). It is 32 pixels wide, so that its rows
        // are whole 32-bit words however a player lays them out (Wine's takes rows of 16 bits).
        {"a monochrome bitmap brush", 32, 16,
         [](TCanvas* c) {
             TBitmap* b = TBitmap::Create(32, 8, pf1bit);
             b->Canvas()->Brush()->SetColor(clWhite);
             b->Canvas()->FillRect(Rect(0, 0, 32, 8));
             b->Canvas()->Brush()->SetColor(clBlack);
             for (int x = 0; x < 32; x += 8)
                 b->Canvas()->FillRect(Rect(x, 0, x + 4, 8));
             c->Brush()->SetColor(clYellow);
             c->Brush()->SetBitmap(b);
             c->FillRect(Rect(0, 0, 32, 16));
             c->Brush()->SetBitmap(nullptr);
             b->Free();
         },
         EMR_CREATEMONOBRUSH, {{1, 1, clBlack}, {6, 1, clYellow}, {9, 13, clBlack}, {30, 14, clYellow}}},
        // A 16 x 8 metafile with a red block at (4, 2)-(12, 6), on white: stretched to 64 x 32
        // its block lies at (16, 8)-(48, 24); drawn at (40, 32) at its size, at (44, 34)-(52, 38).
        {"a metafile drawn on the canvas", 64, 48,
         [](TCanvas* c) {
             TMetafile* inner = RedBlockMetafile(16, 8);
             c->Brush()->SetColor(clWhite);
             c->FillRect(Rect(0, 0, 64, 48));
             c->StretchDraw(Rect(0, 0, 64, 32), inner);
             c->Draw(40, 32, inner);
             inner->Free();
         },
         EMR_SETWORLDTRANSFORM,
         {{32, 16, clRed}, {18, 10, clRed}, {46, 22, clRed}, {12, 4, clWhite}, {52, 28, clWhite}, {48, 36, clRed},
          {42, 33, clWhite}, {54, 39, clWhite}, {4, 40, clWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        HDC rec = Recording(c.Width, c.Height);
        TCanvas* canvas = TCanvas::Create();
        canvas->SetHandle(rec);
        c.Draw(canvas);
        canvas->SetHandle(nullptr);
        canvas->Free();
        const HENHMETAFILE recording = CloseEnhMetaFile(rec);
        TMetafile* recorded = TMetafile::Create();
        try {
            recorded->SetHandle(recording);
        } catch (const EInvalidGraphic& e) {
            ADD_FAILURE() << "the recording is refused: " << e.what();
            DeleteEnhMetaFile(recording);
            recorded->Free();
            continue;
        }
        EXPECT_TRUE(HoldsRecord(recorded, c.Kind)) << "record kind " << c.Kind;
        const std::vector<uint8_t> bytes = SavedBytes(recorded);
        recorded->Free();

        TMetafile* m = TMetafile::Create();
        LoadBytes(m, bytes);
        EXPECT_EQ(m->Width(), c.Width);
        EXPECT_EQ(m->Height(), c.Height);
        Surface s(c.Width, c.Height);
        s.canvas->Draw(0, 0, m);
        for (const Probe& p : c.Probes)
            EXPECT_EQ(s.canvas->Pixels(p.X, p.Y), p.Color) << "at " << p.X << ", " << p.Y;
        m->Free();
    }
}

// A metafile record of the given kind holding Fields (32-bit words).
std::vector<uint8_t> Record(DWORD Type, const std::vector<int32_t>& Fields)
{
    std::vector<uint8_t> r(8 + Fields.size() * 4);
    const uint32_t size = static_cast<uint32_t>(r.size());
    std::memcpy(&r[0], &Type, 4);
    std::memcpy(&r[4], &size, 4);
    std::memcpy(&r[8], Fields.data(), Fields.size() * 4);
    return r;
}

// The metafile file Good with Extra put before its end record, the header's byte and record
// counts grown to match, and a handle table of at least two slots, so that slot 1 is a slot a
// record may make an object in.
std::vector<uint8_t> WithRecord(std::vector<uint8_t> Good, const std::vector<uint8_t>& Extra)
{
    size_t pos = 0;
    for (;;) {
        uint32_t type, size;
        std::memcpy(&type, &Good[pos], 4);
        std::memcpy(&size, &Good[pos + 4], 4);
        if (type == EMR_EOF)
            break;
        pos += size;
    }
    Good.insert(Good.begin() + static_cast<ptrdiff_t>(pos), Extra.begin(), Extra.end());
    uint32_t bytes, records;
    uint16_t handles;
    std::memcpy(&bytes, &Good[48], 4);
    std::memcpy(&records, &Good[52], 4);
    std::memcpy(&handles, &Good[56], 2);
    bytes += static_cast<uint32_t>(Extra.size());
    ++records;
    handles = std::max<uint16_t>(handles, 2);
    std::memcpy(&Good[48], &bytes, 4);
    std::memcpy(&Good[52], &records, 4);
    std::memcpy(&Good[56], &handles, 2);
    return Good;
}

using TRecords = std::vector<std::vector<uint8_t>>;

TRecords operator+(TRecords A, const TRecords& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

TRecords Repeated(const TRecords& R, size_t Times)
{
    TRecords all;
    all.reserve(R.size() * Times);
    for (size_t i = 0; i < Times; ++i)
        all.insert(all.end(), R.begin(), R.end());
    return all;
}

// A metafile file made by hand: a reference device of 1000 x 1000 pixels on 1000 x 1000 mm, so
// that a pixel is 100 units of the frame; a frame of Width x Height pixels from (0, 0); the
// records; the end record. Handles: the size of the handle table.
std::vector<uint8_t> HandBuilt(int32_t Width, int32_t Height, const TRecords& Records, uint16_t Handles = 8)
{
    ENHMETAHEADER h{};
    h.iType = EMR_HEADER;
    h.nSize = 88; // up to the reference device's size in millimetres
    h.rclBounds = {0, 0, Width - 1, Height - 1};
    h.rclFrame = {0, 0, Width * 100, Height * 100};
    h.dSignature = ENHMETA_SIGNATURE;
    h.nVersion = 0x10000;
    h.nHandles = Handles;
    h.szlDevice = {1000, 1000};
    h.szlMillimeters = {1000, 1000};
    std::vector<uint8_t> file(88);
    for (const auto& r : Records)
        file.insert(file.end(), r.begin(), r.end());
    const std::vector<uint8_t> end = Record(EMR_EOF, {0, 16, 20});
    file.insert(file.end(), end.begin(), end.end());
    h.nBytes = static_cast<DWORD>(file.size());
    h.nRecords = static_cast<DWORD>(Records.size() + 2);
    std::memcpy(file.data(), &h, 88);
    return file;
}

int32_t FloatBits(float F)
{
    int32_t v;
    std::memcpy(&v, &F, 4);
    return v;
}

const int32_t One = FloatBits(1);

TRecords Pen(int32_t Slot, int32_t Width) { return {Record(EMR_CREATEPEN, {Slot, PS_SOLID, Width, 0, 0})}; }
TRecords Select(uint32_t Index) { return {Record(EMR_SELECTOBJECT, {static_cast<int32_t>(Index)})}; }
TRecords Delete(int32_t Slot) { return {Record(EMR_DELETEOBJECT, {Slot})}; }
uint32_t Stock(int Object) { return ENHMETA_STOCK_OBJECT | Object; }
TRecords Save() { return {Record(EMR_SAVEDC, {})}; }
TRecords Restore(int32_t Level) { return {Record(EMR_RESTOREDC, {Level})}; }
// A polyline through Points (x, y, x, y, ...).
TRecords Polyline(const std::vector<int32_t>& Points)
{
    std::vector<int32_t> f{0, 0, 0, 0, static_cast<int32_t>(Points.size() / 2)};
    f.insert(f.end(), Points.begin(), Points.end());
    return {Record(EMR_POLYLINE, f)};
}
// Count points alternating between (0, 0) and (0, Rows - 1): Count - 1 segments of Rows rows.
TRecords Zigzag(int32_t Count, int32_t Rows)
{
    std::vector<int32_t> points;
    for (int32_t i = 0; i < Count; ++i) {
        points.push_back(0);
        points.push_back(i % 2 ? Rows - 1 : 0);
    }
    return Polyline(points);
}
TRecords Transform(float M11, float M12, float M21, float M22)
{
    return {Record(EMR_SETWORLDTRANSFORM, {FloatBits(M11), FloatBits(M12), FloatBits(M21), FloatBits(M22), 0, 0})};
}
// A font Height pixels high (its face left to the system).
TRecords Font(int32_t Slot, int32_t Height)
{
    std::vector<int32_t> f(24, 0);
    f[0] = Slot;
    f[1] = Height;
    return {Record(EMR_EXTCREATEFONTINDIRECTW, f)};
}
// The letter "A" at (0, 0), advancing Advance pixels.
TRecords Letter(int32_t Advance)
{
    return {Record(EMR_EXTTEXTOUTW, {0, 0, 0, 0, GM_COMPATIBLE, 0, 0, 0, 0, 1, 76, 0, 0, 0, 0, 0, 80, 'A', Advance})};
}
// A bit blit (or a stretch, with a source size of 0 x 0) of an 8 x 8 block with the pattern and
// no source, as recorders write it, with fields (counted in words after the record's size)
// changed.
TRecords PatternBlit(std::initializer_list<std::pair<size_t, int32_t>> Changes = {}, bool Stretch = false)
{
    std::vector<int32_t> f{0, 0, 8, 8, 0, 0, 8, 8, PATCOPY, 0, 0, One, 0, 0, One, 0, 0, 0, 0, 0, 0, 0, 0};
    if (Stretch)
        f.insert(f.end(), {0, 0});
    for (const auto& c : Changes)
        f[c.first] = c.second;
    return {Record(Stretch ? EMR_STRETCHBLT : EMR_BITBLT, f)};
}
// The fields of a bit blit's source, in words after the record's size.
enum : size_t {
    SrcX = 9,
    SrcXformM11 = 11,
    SrcXformM22 = 14,
    SrcBkColor = 17,
    SrcUsage,
    SrcOffBmi,
    SrcCbBmi,
    SrcOffBits,
    SrcCbBits,
    SrcCx // a stretch's
};
// A brush of an 8 x 8 bitmap: a pattern brush of 32-bit pixels, or a monochrome brush of one bit
// a pixel (usage 2: no colour table).
TRecords PatternBrush(int32_t Slot)
{
    std::vector<int32_t> f{Slot, DIB_RGB_COLORS, 32, 40, 72, 256, 40, 8, 8, 1 | 32 << 16, BI_RGB, 0, 0, 0, 0, 0};
    f.resize(f.size() + 64, 0x00FF8000);
    return {Record(EMR_CREATEDIBPATTERNBRUSHPT, f)};
}
TRecords MonoBrush(int32_t Slot, int32_t Usage = 2)
{
    std::vector<int32_t> f{Slot, Usage, 32, 40, 72, 32, 40, 8, 8, 1 | 1 << 16, BI_RGB, 0, 0, 0, 0, 0};
    f.resize(f.size() + 8, 0x0F0F0F0F);
    return {Record(EMR_CREATEMONOBRUSH, f)};
}

// Metafile files come from outside: what the system would walk (the chain of records), what a
// drawing made of it would allocate (the frame in pixels) and what each record holds (counts and
// offsets inside it, handle indexes inside the handle table, coordinates and widths within reach
// of the frame; only kinds the system records for a canvas) are checked before the system reads
// it. Offsets are those of the file's header record. The records added are each well-formed as
// a link of the chain; a player trusting them would crash, hang or exhaust the process.
TEST(Metafile, BrokenFilesAreRefusedAndTheGraphicKeepsWhatItHad)
{
    TMetafile* sample = RedBlockMetafile(32, 16);
    const std::vector<uint8_t> good = SavedBytes(sample);
    sample->Free();
    auto put = [](std::vector<uint8_t> B, size_t Offset, int32_t Value) {
        std::memcpy(&B[Offset], &Value, 4);
        return B;
    };
    uint32_t headerSize, nBytes;
    std::memcpy(&headerSize, &good[4], 4);
    std::memcpy(&nBytes, &good[48], 4);
    ASSERT_EQ(nBytes, good.size());
    const size_t firstRecord = headerSize;  // the record after the header
    // The header and the end record alone: nothing drawn.
    std::vector<uint8_t> bare(good.begin(), good.begin() + headerSize);
    bare.insert(bare.end(), good.end() - 20, good.end());
    bare = put(put(bare, 48, static_cast<int32_t>(bare.size())), 52, 2);
    struct Case {
        const char* What;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"nothing", {}},
        {"shorter than a header", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"not a header record", put(good, 0, EMR_EOF)},
        {"no signature", put(good, 40, 0x20464D45)},
        {"longer than the file", put(good, 48, static_cast<int32_t>(good.size() + 4))},
        {"header longer than the file it states", put(good, 4, static_cast<int32_t>(nBytes + 4))},
        {"a record of no size", put(good, firstRecord + 4, 0)},
        {"a record not in whole words", put(good, firstRecord + 4, 10)},
        {"a record running past the end", put(good, firstRecord + 4, static_cast<int32_t>(nBytes))},
        {"no end record", put(std::vector<uint8_t>(good.begin(), good.end() - 20), 48, static_cast<int32_t>(nBytes - 20))},
        {"more records counted", put(good, 52, 99)},
        {"a frame turned inside out", put(good, 32, -1000)},
        {"a frame with its bottom above its top", put(good, 36, -1000)},
        {"no reference device", put(good, 72, 0)},
        {"a frame of more pixels than any picture", put(put(good, 32, 0x7FFFFFFF), 36, 0x7FFFFFFF)},
        {"a reference device so large that the frame is 0 x 0 pixels",
         put(put(bare, 80, 1000000000), 84, 1000000000)},
        {"a handle table of no slots", put(good, 56, 0)},
        {"a description past the header", put(put(good, 60, 1), 64, -16)},
        {"an end record's palette past it", put(good, nBytes - 20 + 8, 0x40000000)},
        {"an object selected from slot 0xFFFFFFFF", WithRecord(good, Record(EMR_SELECTOBJECT, {-1}))},
        {"an object deleted from slot 0", WithRecord(good, Record(EMR_DELETEOBJECT, {0}))},
        {"a brush made past the handle table", WithRecord(good, Record(EMR_CREATEBRUSHINDIRECT, {65535, BS_SOLID, 0, 0}))},
        {"a polyline of 2^31 points in 36 bytes",
         WithRecord(good, Record(EMR_POLYLINE, {0, 0, 10, 10, INT32_MIN, 5, 5}))},
        {"a polygon of 2^31 points in 36 bytes",
         WithRecord(good, Record(EMR_POLYGON, {0, 0, 10, 10, INT32_MIN, 5, 5}))},
        {"a poly-draw of 2^31 points in 36 bytes",
         WithRecord(good, Record(EMR_POLYDRAW, {0, 0, 10, 10, INT32_MIN, 5, 5}))},
        {"text of 2^31 letters",
         WithRecord(good, Record(EMR_EXTTEXTOUTW, {0, 0, 10, 10, GM_COMPATIBLE, 0, 0, 2, 2, INT32_MIN, 76, 0, 0, 0,
                                                   0, 0, 80, 'A', 8}))},
        {"text whose letters lie past it",
         WithRecord(good, Record(EMR_EXTTEXTOUTW, {0, 0, 10, 10, GM_COMPATIBLE, 0, 0, 2, 2, 1, -16, 0, 0, 0, 0, 0,
                                                   80, 'A', 8}))},
        {"text whose spacing lies past it",
         WithRecord(good, Record(EMR_EXTTEXTOUTW, {0, 0, 10, 10, GM_COMPATIBLE, 0, 0, 2, 2, 1, 76, 0, 0, 0, 0, 0,
                                                   0x7FFFFFF0, 'A', 8}))},
        {"a picture whose header and bits lie 4 GB past it",
         WithRecord(good, Record(EMR_STRETCHBLT, {0, 0, 8, 8, 0, 0, 8, 8, SRCCOPY, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  DIB_RGB_COLORS, -16, 40, -256, 256, 8, 8}))},
        {"a picture whose bits lie 4 GB past it",
         WithRecord(good, Record(EMR_STRETCHBLT, {0, 0, 8, 8, 0, 0, 8, 8, SRCCOPY, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  DIB_RGB_COLORS, 108, 40, -256, 256, 8, 8, 40, 8, 8, 1 | 32 << 16,
                                                  BI_RGB, 0, 0, 0, 0, 0}))},
        {"a picture of more pixels than its bits hold",
         WithRecord(good, Record(EMR_STRETCHBLT, {0, 0, 8, 8, 0, 0, 8, 8, SRCCOPY, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  DIB_RGB_COLORS, 108, 40, 148, 16, 8, 8, 40, 1000, 1000,
                                                  1 | 32 << 16, BI_RGB, 0, 0, 0, 0, 0, 0, 0, 0, 0}))},
        {"a copy from a source it does not carry",
         WithRecord(good, Record(EMR_BITBLT, {0, 0, 8, 8, 0, 0, 8, 8, SRCCOPY, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              DIB_RGB_COLORS, 0, 0, 0, 0}))},
        {"a pen 10 million units wide", WithRecord(good, Record(EMR_CREATEPEN, {1, PS_SOLID, 10000000, 0, 0}))},
        {"a font 100 million units high",
         WithRecord(good, Record(EMR_EXTCREATEFONTINDIRECTW, {1, 100000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))},
        {"an ellipse 185 million units tall", WithRecord(good, Record(EMR_ELLIPSE, {0, 0, 10, 185000000}))},
        {"a clip region of more rectangles than its data",
         WithRecord(good, Record(EMR_EXTSELECTCLIPRGN, {48, RGN_COPY, 32, RDH_RECTANGLES, 0x10000000, 0, 0, 0, 8,
                                                        8, 0, 0, 8, 8}))},
        {"a mapping mode that scales", WithRecord(good, Record(EMR_SETMAPMODE, {MM_ANISOTROPIC}))},
        {"a world transform", WithRecord(good, Record(EMR_SETWORLDTRANSFORM, {0, 0, 0, 0, 0, 0}))},
        // What a record does to the player's state, and what the whole play does: a blit
        // without a source names none (the player reads at a header offset it is given).
        {"a bit blit without a source naming a header 2 GB on", HandBuilt(32, 16, PatternBlit({{SrcOffBmi, 0x7FFFFFF0}}))},
        {"a bit blit without a source naming bits", HandBuilt(32, 16, PatternBlit({{SrcOffBits, 108}, {SrcCbBits, 256}}))},
        {"a bit blit without a source naming a usage", HandBuilt(32, 16, PatternBlit({{SrcUsage, DIB_PAL_COLORS}}))},
        {"a bit blit without a source naming a point in it", HandBuilt(32, 16, PatternBlit({{SrcX, 4}}))},
        {"a bit blit without a source naming its background", HandBuilt(32, 16, PatternBlit({{SrcBkColor, 0xFFFFFF}}))},
        {"a bit blit without a source scaling it", HandBuilt(32, 16, PatternBlit({{SrcXformM22, FloatBits(2)}}))},
        {"a stretch without a source naming its size", HandBuilt(32, 16, PatternBlit({{SrcCx, 8}}, true))},
        // Restores name states this file saved; saves are bounded (64 at once).
        {"a restore to level -2147483648", HandBuilt(32, 16, Save() + Restore(INT32_MIN))},
        {"a restore of two states where one is saved", HandBuilt(32, 16, Save() + Restore(-2))},
        {"a restore where nothing is saved", HandBuilt(32, 16, Restore(-1))},
        {"a restore to a level of the target's whole stack", HandBuilt(32, 16, Save() + Restore(1))},
        {"65 states saved", HandBuilt(32, 16, Repeated(Save(), 65))},
        // An object is made in an empty slot, used from a slot that holds one and deleted when no
        // state holds it.
        {"20,000 pens made in one slot", HandBuilt(32, 16, Repeated(Pen(1, 1), 20000))},
        {"a brush made in the slot of a pen", HandBuilt(32, 16, Pen(1, 1) + PatternBrush(1))},
        {"an object selected from an empty slot", HandBuilt(32, 16, Select(1))},
        {"a pen deleted twice", HandBuilt(32, 16, Pen(1, 1) + Delete(1) + Delete(1))},
        {"a pen deleted while selected", HandBuilt(32, 16, Pen(1, 1) + Select(1) + Delete(1))},
        {"a pen deleted while a saved state holds it",
         HandBuilt(32, 16, Pen(1, 1) + Select(1) + Save() + Select(Stock(BLACK_PEN)) + Delete(1))},
        {"a monochrome brush of one bit a pixel without its own usage", HandBuilt(32, 16, MonoBrush(1, DIB_RGB_COLORS))},
        // Pens (256 pixels) and fonts (1024 pixels) are bounded as made and as drawn, whatever
        // the frame's reach.
        {"a pen a million pixels wide on a frame of 16,777,216 x 1 pixels", HandBuilt(16777216, 1, Pen(1, 1000000))},
        {"a pen 257 pixels wide", HandBuilt(1024, 1024, Pen(1, 257))},
        {"a pen 2 pixels wide drawn 512 pixels wide",
         HandBuilt(1024, 1024, Pen(1, 2) + Select(1) + Transform(256, 0, 0, 256) + Polyline({0, 0, 1, 0}))},
        {"a font 1025 pixels high", HandBuilt(1024, 1024, Font(1, -1025))},
        // World transforms only scale (4096 times at most each way, 1/4096 at least) and move.
        {"a world transform that turns", HandBuilt(32, 16, Transform(0, 1, -1, 0))},
        {"a world transform scaling 4097 times", HandBuilt(32, 16, Transform(4097, 0, 0, 1))},
        {"a world transform scaling to 1/4097", HandBuilt(32, 16, Transform(1, 0, 0, 1.0f / 4097))},
        {"world transforms combined to 4160 times",
         HandBuilt(32, 16, Transform(64, 0, 0, 64) + TRecords{Record(EMR_MODIFYWORLDTRANSFORM, {FloatBits(65), 0, 0, FloatBits(65), 0, 0, MWT_LEFTMULTIPLY})})},
        {"a line scaled past the frame's reach", HandBuilt(32, 16, Transform(4096, 0, 0, 4096) + Polyline({0, 0, 1, 0}))},
        {"a comment longer than its record", HandBuilt(32, 16, {Record(EMR_GDICOMMENT, {8, 0})})},
        {"a fill mode of 3", HandBuilt(32, 16, {Record(EMR_SETPOLYFILLMODE, {3})})},
        // The whole play's work is bounded (2^28 units): a pen w pixels wide (w >= 2) along n
        // segments covering r rows costs 64 x n x (r + n x w); a save and its restore cost
        // 256 + 16384 + 4 (the clipping region's one rectangle) and 256; any record 256.
        // 3 x 256 + 64 x 62 x (62 x 1001 + 62 x 100) + 4 = 270,864,388 > 2^28.
        {"62 segments of 1001 rows with a pen 100 pixels wide", HandBuilt(1024, 1024, Pen(1, 100) + Select(1) + Zigzag(63, 1001))},
        // 15,884 x 16,900 = 268,439,600 > 2^28.
        {"15,884 saves each restored", HandBuilt(32, 16, Repeated(Save() + Restore(-1), 15884))},
        {"100,000 points with a pen 16,384 pixels wide on a frame of 4096 x 4096 pixels",
         HandBuilt(4096, 4096, Pen(1, 16384) + Select(1) + Zigzag(100000, 4096))},
        {"100,000 points with a pen 256 pixels wide on a frame of 4096 x 4096 pixels",
         HandBuilt(4096, 4096, Pen(1, 256) + Select(1) + Zigzag(100000, 4096))},
        {"a million states saved", HandBuilt(32, 16, Repeated(Save(), 1000000))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TMetafile* m = RedBlockMetafile(32, 16);
        try {
            LoadBytes(m, c.Bytes);
            ADD_FAILURE() << "read";
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Metafile is not valid");
        }
        EXPECT_EQ(m->Width(), 32);
        EXPECT_EQ(SavedBytes(m), good);
        m->Free();
    }

    // A metafile the system already holds is checked as a file read is; one refused stays the
    // caller's.
    TMetafile* m = RedBlockMetafile(32, 16);
    const std::vector<uint8_t> tall = WithRecord(good, Record(EMR_ELLIPSE, {0, 0, 10, 185000000}));
    HENHMETAFILE handle = SetEnhMetaFileBits(static_cast<UINT>(tall.size()), tall.data());
    ASSERT_NE(handle, nullptr);
    try {
        m->SetHandle(handle);
        ADD_FAILURE() << "taken";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Metafile is not valid");
    }
    EXPECT_NE(m->Handle(), handle);
    EXPECT_EQ(m->Width(), 32);
    EXPECT_TRUE(DeleteEnhMetaFile(handle));
    m->Free();
}

// Files at the bounds of what a play may do are read (each bound's twin past it is refused
// above), and so is a file that makes objects of every kind and leaves some made, some selected
// and states saved. Each is played; played again several times, none leaves a GDI object behind.
TEST(Metafile, FilesAtTheBoundsAreReadAndTheirPlaysLeaveNoGdiObject)
{
    const TRecords solidBrush{Record(EMR_CREATEBRUSHINDIRECT, {2, BS_SOLID, 0x0000FF, 0})};
    struct Case {
        const char* What;
        int Width, Height;
        TRecords Records;
    } cases[] = {
        {"64 states saved, all restored at once", 32, 16, Repeated(Save(), 64) + Restore(-64)},
        {"a pen 256 pixels wide drawing a line", 1024, 1024, Pen(1, 256) + Select(1) + Polyline({0, 0, 100, 0})},
        {"a font 1024 pixels high drawing a letter", 1024, 1024, Font(1, -1024) + Select(1) + Letter(1024)},
        {"a world transform scaling 4096 times", 32, 16, Transform(4096, 0, 0, 4096) + Polyline({0, 0, 0, 0})},
        // (65536, 65536) is drawn at (16, 16).
        {"a world transform scaling to 1/4096", 32, 16,
         Transform(1.0f / 4096, 0, 0, 1.0f / 4096) + Polyline({0, 0, 65536, 65536})},
        {"world transforms combined to 4096 times", 32, 16,
         Transform(64, 0, 0, 64) +
             TRecords{Record(EMR_MODIFYWORLDTRANSFORM, {FloatBits(64), 0, 0, FloatBits(64), 0, 0, MWT_LEFTMULTIPLY})}},
        {"bit blits without a source, its transform the identity or 0", 32, 16,
         PatternBlit() + PatternBlit({{SrcXformM11, 0}, {SrcXformM22, 0}})},
        // 3 x 256 + 64 x 61 x (61 x 1001 + 61 x 100) + 4 = 262,197,316 <= 2^28.
        {"61 segments of 1001 rows with a pen 100 pixels wide", 1024, 1024,
         Pen(1, 100) + Select(1) + Zigzag(62, 1001)},
        // 15,883 x (2 x 256 + 16384 + 4) = 268,422,700 <= 2^28.
        {"15,883 saves each restored", 32, 16, Repeated(Save() + Restore(-1), 15883)},
        {"20 pens made, used and deleted in one slot", 32, 16,
         Repeated(Pen(1, 1) + Select(1) + Polyline({0, 0, 8, 8}) + Select(Stock(BLACK_PEN)) + Delete(1), 20)},
        {"objects of every kind, some left made, selected or saved", 64, 64,
         Pen(1, 2) + solidBrush + Font(3, -13) + PatternBrush(4) + MonoBrush(5) + Save() + Select(1) + Select(2) +
             Select(3) + TRecords{Record(EMR_RECTANGLE, {2, 2, 30, 30})} + Letter(8) + Save() + Select(4) +
             PatternBlit() + Select(5) + PatternBlit() + Select(Stock(WHITE_BRUSH)) + Delete(4) + Restore(-1) +
             Delete(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::vector<uint8_t> bytes = HandBuilt(c.Width, c.Height, c.Records);
        auto play = [&] {
            TMetafile* m = TMetafile::Create();
            try {
                LoadBytes(m, bytes);
            } catch (const EInvalidGraphic&) {
                m->Free();
                return false;
            }
            EXPECT_EQ(m->Width(), c.Width);
            EXPECT_EQ(m->Height(), c.Height);
            Surface s(c.Width, c.Height);
            s.canvas->Draw(0, 0, m);
            m->Free();
            return true;
        };
        // The first play may fill the system's caches.
        if (!play()) {
            ADD_FAILURE() << "refused";
            continue;
        }
        const DWORD before = GdiObjects();
        for (int i = 0; i < 3; ++i)
            play();
        EXPECT_EQ(GdiObjects(), before);
    }
}

TEST(Picture, FormatRegistryDecidesByStoredClassAndExtension)
{
    TPicture::UnregisterGraphicClass(TBitmap::StaticClass());
    TPicture::RegisterFileFormat("bmp", "Bitmaps", TOtherBitmap::StaticClass());
    TPicture::RegisterFileFormat("bmpx", "Bitmaps", TBitmap::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClassByExtension(".BMP"), &TOtherBitmap::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClassByName("TBitmap"), &TBitmap::StaticClass());

    TPicture* p = TPicture::Create();
    int changes = 0;
    p->OnChange = [&](TObject*) { ++changes; };
    TBitmap* source = TBitmap::Create(3, 3, pf24bit);
    p->SetGraphic(source);
    EXPECT_NE(p->Graphic(), source); // a copy
    EXPECT_TRUE(p->Graphic()->ClassNameIs("TBitmap"));
    EXPECT_EQ(p->Width(), 3);
    EXPECT_GE(changes, 1);
    // Drawing on the picture's bitmap tells the picture.
    int before = changes;
    p->Bitmap()->Canvas()->FillRect(Rect(0, 0, 1, 1));
    EXPECT_GT(changes, before);

    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "pw_picture_test.bmp";
    source->SaveToFile(path);
    p->LoadFromFile(path);
    EXPECT_TRUE(p->Graphic()->ClassNameIs("TOtherBitmap"));
    DeleteFileA(path.c_str());
    try {
        p->LoadFromFile(std::string(dir) + "x.xyz");
        ADD_FAILURE();
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Unknown picture file extension (.xyz)");
    }
    TIcon* icon = p->Icon(); // forces an (empty) icon
    EXPECT_TRUE(icon->Empty());
    source->Free();
    p->Free();

    TPicture::UnregisterGraphicClass(TOtherBitmap::StaticClass());
    TPicture::UnregisterGraphicClass(TBitmap::StaticClass());
    TPicture::RegisterFileFormat("bmp", "Bitmaps", TBitmap::StaticClass());
}

TEST(ImageList, ChangeLinksFollowChangesAndOutliveEitherSide)
{
    TImageList* list = TImageList::Create(nullptr);
    list->SetWidth(2);
    list->SetHeight(2);
    TChangeLink* link = TChangeLink::Create();
    int told = 0;
    TObject* sender = nullptr;
    link->OnChange = [&](TObject* s) {
        ++told;
        sender = s;
    };
    list->RegisterChanges(link);
    TBitmap* strip = TBitmap::Create(6, 2, pf24bit);
    strip->Canvas()->Brush()->SetColor(clRed);
    strip->Canvas()->FillRect(Rect(2, 0, 4, 2));
    EXPECT_EQ(list->Add(strip, nullptr), 0);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(sender, list);

    TBitmap* one = TBitmap::Create();
    list->GetBitmap(1, one);
    EXPECT_EQ(one->Width(), 2);
    EXPECT_EQ(one->Canvas()->Pixels(1, 1), 0x0000FF);
    one->Free();

    list->BeginUpdate();
    list->Delete(0);
    list->Delete(0);
    list->EndUpdate();
    EXPECT_EQ(told, 2); // once for the whole update
    EXPECT_THROW(list->Delete(5), EInvalidOperation);

    // The link freed first unregisters; the list freed first is forgotten by the link.
    link->Free();
    list->Clear();
    TChangeLink* second = TChangeLink::Create();
    list->RegisterChanges(second);
    list->Free();
    EXPECT_EQ(second->Sender(), nullptr);
    second->Free();
    strip->Free();
}

} // namespace
