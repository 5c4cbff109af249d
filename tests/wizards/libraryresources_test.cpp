// Every form resource each family library carries: its form sources (the common wizard form and
// the family's own, and no other family's), each parsed, and each named picture its form loads or
// swaps in, loaded from the library as a bitmap of the size of the image that shows it.
#include <gtest/gtest.h>
#include <windows.h>

#include "FormReader.h"
#include "TestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Picture {
    const char* image;    // the form's image control that shows it
    const char* resource; // the bitmap's resource name
};

struct LibraryForms {
    const char* dll;
    const char* formResource;
    const char* formClass;
    std::vector<Picture> pictures;
};

const LibraryForms Libraries[] = {
    {"fpw_lcc.dll", "TLCCFORM", "TLCCForm",
     {{"LCCPadImage", "LCCPAD"}, {"PadOneShapeImage", "LCCRND"}, {"PadOneShapeImage", "LCCREC"},
      {"CommonPadsShapeImage", "LCCREC"}, {"CommonPadsShapeImage", "LCCRND"}, {"LCCImage", "LCC"},
      {"PadSpacingImage", "LCCSPAC"}, {"LCCImage2", "LCC"}, {"LCCOutlineImage", "LCCOutline"},
      {"NamingOrderImage", "LCCCounterClockWise"}, {"NamingOrderImage", "LCCCOUNTERCLOCKWISE"},
      {"NamingOrderImage", "LCCCLOCKWISE"}}},
    {"fpw_quad.dll", "TQUADFORM", "TQuadForm",
     {{"QuadPadImage", "QUADPAD"}, {"PadOneShapeImage", "QUADRND"}, {"PadOneShapeImage", "QUADREC"},
      {"CommonPadsShapeImage", "QUADREC"}, {"CommonPadsShapeImage", "QUADRND"}, {"QuadImage", "QUAD"},
      {"PadSpacingImage", "QUADSPAC"}, {"QuadImage2", "QUAD"}, {"QuadOutlineImage", "QUADOutline"},
      {"NamingOrderImage", "QUADCounterClockWise"}, {"NamingOrderImage", "QUADCOUNTERCLOCKWISE"},
      {"NamingOrderImage", "QUADCLOCKWISE"}}},
    {"fpw_dip.dll", "TDIPFORM", "TDIPForm",
     {{"PadStackImage", "PADSTACK"}, {"PadSpacingImage", "PADSPACING"}, {"DIPImage", "DIP"},
      {"OutlineImage", "OUTLINE"}}},
    {"fpw_so.dll", "TSOFORM", "TSOForm",
     {{"PadStackImage", "PADSTACK"}, {"PadSpacingImage", "PADSPACING"}, {"SOImage", "SO"},
      {"OutlineImage", "OUTLINE"}}},
    {"fpw_econn.dll", "TEDGECONNECTORFORM", "TEdgeConnectorForm",
     {{"PadImage", "PAD"}, {"PadSpacingImage", "PADSPACING"}, {"EdgeConnectorImage", "EDGECONNECTORLR"},
      {"EdgeConnectorImage", "EDGECONNECTORRL"}, {"NamingDirectionImage", "LEFTRIGHT"},
      {"NamingDirectionImage", "RIGHTLEFT"}}},
};

std::string ResourceText(HMODULE Module, const char* Name)
{
    HRSRC r = FindResourceA(Module, Name, MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!r)
        return {};
    HGLOBAL g = LoadResource(Module, r);
    const char* data = g ? static_cast<const char*>(LockResource(g)) : nullptr;
    return data ? std::string(data, SizeofResource(Module, r)) : std::string();
}

const TFormNode* FindNode(const TFormNode& Node, const std::string& Name)
{
    if (Node.Name == Name)
        return &Node;
    for (const TFormNode& c : Node.Children)
        if (const TFormNode* found = FindNode(c, Name))
            return found;
    return nullptr;
}

int64_t IntProperty(const TFormNode& Node, const std::string& Path)
{
    for (const TFormProperty& p : Node.Properties)
        if (p.Path == Path && p.Value.Kind == TFormValue::vaInteger)
            return p.Value.Int;
    return -1;
}

// Counts the pictures stored in the form text itself (the common form's finishing picture and
// caption strip): binary values of a Picture.Data or Bitmap property.
int EmbeddedPictures(const TFormNode& Node)
{
    int n = 0;
    for (const TFormProperty& p : Node.Properties)
        if ((p.Path == "Picture.Data" || p.Path == "Bitmap") && p.Value.Kind == TFormValue::vaBinary &&
            !p.Value.Bytes.empty())
            ++n;
    for (const TFormNode& c : Node.Children)
        n += EmbeddedPictures(c);
    return n;
}

// The class names the pictures of a form are stored under (the short string that begins each
// Picture.Data value).
void StoredPictureClasses(const TFormNode& Node, std::vector<std::string>& Classes)
{
    for (const TFormProperty& p : Node.Properties)
        if (p.Path == "Picture.Data" && p.Value.Kind == TFormValue::vaBinary && !p.Value.Bytes.empty()) {
            const size_t n = std::min<size_t>(p.Value.Bytes[0], p.Value.Bytes.size() - 1);
            Classes.emplace_back(reinterpret_cast<const char*>(p.Value.Bytes.data()) + 1, n);
        }
    for (const TFormNode& c : Node.Children)
        StoredPictureClasses(c, Classes);
}

TEST(LibraryResources, EveryFormSourceAndNamedPictureOfEachLibraryLoads)
{
    for (const LibraryForms& lib : Libraries) {
        SCOPED_TRACE(lib.dll);
        HMODULE m = LoadLibraryExA((ExeFolder() + lib.dll).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m, nullptr);

        // The common form and the family's form, and the framework's PDF reader warning, which
        // every library that links the framework carries; nothing else.
        std::vector<std::string> forms = FormResourceNames(m);
        std::sort(forms.begin(), forms.end());
        std::vector<std::string> expected{"TACROBATREADERWARNING", "TCOMPONENTWIZARDFORM", lib.formResource};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(forms, expected);

        const TFormNode common = ParseFormText(ResourceText(m, "TCOMPONENTWIZARDFORM"));
        EXPECT_EQ(common.ClassName, "TComponentWizardForm");
        EXPECT_EQ(EmbeddedPictures(common), 2) << "the finishing picture and the caption strip";
        // The finishing picture is stored compressed; the PDF reader's warning keeps its plain one.
        // Both pictures of the common form live only in the form, not as bitmaps of their own.
        std::vector<std::string> classes;
        StoredPictureClasses(common, classes);
        EXPECT_EQ(classes, std::vector<std::string>{"TCompressedBitmap"});
        classes.clear();
        StoredPictureClasses(ParseFormText(ResourceText(m, "TACROBATREADERWARNING")), classes);
        EXPECT_EQ(classes, std::vector<std::string>{"TBitmap"});
        for (const char* name : {"WIZARD_FINISH", "WIZARD_CAPTION"})
            EXPECT_EQ(FindResourceA(m, name, MAKEINTRESOURCEA(2)), nullptr) << name; // RT_BITMAP

        const std::string text = ResourceText(m, lib.formResource);
        ASSERT_FALSE(text.empty());
        const TFormNode family = ParseFormText(text);
        EXPECT_TRUE(family.Inherited);
        EXPECT_EQ(family.ClassName, lib.formClass);

        for (const Picture& p : lib.pictures) {
            SCOPED_TRACE(p.resource);
            HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(m, p.resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            ASSERT_NE(bitmap, nullptr);
            BITMAP info{};
            ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
            const TFormNode* image = FindNode(family, p.image);
            ASSERT_NE(image, nullptr) << p.image;
            EXPECT_EQ(image->ClassName, "TImage");
            EXPECT_EQ(info.bmWidth, IntProperty(*image, "Width")) << p.image;
            EXPECT_EQ(info.bmHeight, IntProperty(*image, "Height")) << p.image;
            DeleteObject(bitmap);
        }
        FreeLibrary(m);
    }
}

} // namespace
