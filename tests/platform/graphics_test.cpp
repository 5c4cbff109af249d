// Graphics on memory DCs: colours, the canvas, DIB-section bitmaps, icons, pictures with the
// format registry, image lists with change links.
#include <gtest/gtest.h>

#include "Graphics.h"
#include "ImgList.h"
#include "SysText.h"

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

// A bitmap class taking over "bmp", as the control library's compressed bitmap does.
class TOtherBitmap : public TBitmap {
    PW_DECLARE_CLASS(TOtherBitmap, TBitmap)
};
PW_BEGIN_CLASS(TOtherBitmap, TBitmap)
PW_END_CLASS()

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
