// The form reader: a sample form with nested components, string lists, events, references and
// a picture, the hook calls in order, the creation orders, inherited forms and the errors.
#include <gtest/gtest.h>

#include "FormReader.h"
#include "Graphics.h"
#include "ImgList.h"
#include "SysText.h"

#include <algorithm>
#include <clocale>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Log shared by the reader hooks and the Loaded and Init overrides, so one vector shows the order
// of every call; each test clears it before the part it checks.
std::vector<std::string> g_log;
// Raised in each button's Init and lowered in its Destroy; each test expects it back at zero, so a
// button left behind by a failed or partial read shows up.
int g_liveButtons = 0;

// Declared ahead because the button holds a TTestImage pointer, and the class registration later
// types its Image property with it.
class TTestImage;

class TTestButton : public TComponent {
    PW_DECLARE_CLASS(TTestButton, TComponent)

    void Init(TComponent* AOwner)
    {
        // The base Init runs first, then the font and string list are made; the read's Font.Name
        // and Items.Strings go into these objects.
        inherited::Init(AOwner);
        ++g_liveButtons;
        FFont = TFont::Create();
        FItems = TStringList::Create();
    }
    void Destroy() override
    {
        // The count goes down only when the font exists, pairing with the increment that Init
        // makes.
        if (FFont) {
            --g_liveButtons;
            FreeAndNil(FFont);
            FreeAndNil(FItems);
        }
        inherited::Destroy();
    }
    void Loaded() override
    {
        // The line reads "loaded <name>", then " -><target>" when Target was set, then " loading"
        // if csLoading is still set; a button with a target and the flag logs, for example,
        // "loaded Panel1 ->Button2 loading".
        std::string line = "loaded " + Name();
        if (FTarget)
            line += " ->" + FTarget->Name();
        if (ComponentState().Contains(csLoading))
            line += " loading";
        g_log.push_back(line);
        inherited::Loaded();
    }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }
    const std::wstring& Title() const { return FTitle; }
    void SetTitle(const std::wstring& v) { FTitle = v; }
    int Count() const { return FCount; }
    void SetCount(int v) { FCount = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    TPenStyle Kind() const { return FKind; }
    void SetKind(TPenStyle v) { FKind = v; }
    TFont* Font() const { return FFont; }
    TStrings* Items() const { return FItems; }
    TComponent* Target() const { return FTarget; }
    void SetTarget(TComponent* v) { FTarget = v; }
    TTestImage* Image() const { return FImage; }
    void SetImage(TTestImage* v) { FImage = v; }

    TNotifyEvent OnClick;
    // Its last parameter is an int reference, so a handler of the plain notify shape cannot bind
    // to it, nor can this shape bind to OnClick.
    TEvent<void(TObject* Sender, int OldPage, int& NewPage)> OnPageChanging;

private:
    std::string FCaption;
    std::wstring FTitle;
    int FCount = 0;
    double FRatio = 0;
    bool FEnabled = true;
    TPenStyle FKind = psSolid;
    TFont* FFont = nullptr;
    TStringList* FItems = nullptr;
    TComponent* FTarget = nullptr;
    TTestImage* FImage = nullptr;
};

// Font and Items are registered read-only, so the reader never replaces them: a dotted name such
// as Font.Name sets a property of the object the getter returns. Image is typed TTestImage, so the
// reader checks the class of a referenced component.
PW_BEGIN_CLASS(TTestButton, TComponent)
    PW_PROPERTY(Caption, Caption, SetCaption)
    PW_PROPERTY(Title, Title, SetTitle)
    PW_PROPERTY(Count, Count, SetCount)
    PW_PROPERTY(Ratio, Ratio, SetRatio)
    PW_PROPERTY(Enabled, Enabled, SetEnabled)
    PW_PROPERTY(Kind, Kind, SetKind)
    PW_READONLY_PROPERTY(Font, Font)
    PW_READONLY_PROPERTY(Items, Items)
    PW_PROPERTY(Target, Target, SetTarget)
    PW_PROPERTY(Image, Image, SetImage)
    PW_EVENT(OnClick)
    PW_EVENT(OnPageChanging)
PW_END_CLASS()

class TTestImage : public TComponent {
    PW_DECLARE_CLASS(TTestImage, TComponent)
    void Init(TComponent* AOwner)
    {
        inherited::Init(AOwner);
        FPicture = TPicture::Create();
    }
    void Destroy() override
    {
        FreeAndNil(FPicture);
        inherited::Destroy();
    }
    TPicture* Picture() const { return FPicture; }

private:
    TPicture* FPicture = nullptr;
};

PW_BEGIN_CLASS(TTestImage, TComponent)
    PW_READONLY_PROPERTY(Picture, Picture)
PW_END_CLASS()

class TSampleForm : public TDataModule {
    // The sample form's fields and handlers are filled by name from its resource while the base
    // Init reads it.
    PW_DECLARE_CLASS(TSampleForm, TDataModule)

    static TSampleForm* Create(TComponent* AOwner) { return Construct<TSampleForm>(AOwner); }
    void Init(TComponent* AOwner)
    {
        inherited::Init(AOwner);
        // Logged after the base Init returns, so its place in the log shows what ran inside that
        // Init.
        g_log.push_back("init end");
    }
    void Loaded() override
    {
        g_log.push_back("loaded " + Name());
        inherited::Loaded();
    }

    TTestButton* Panel1 = nullptr;
    TTestButton* Button1 = nullptr;
    TTestButton* Button2 = nullptr;
    TTestImage* Image1 = nullptr;
    TImageList* Images = nullptr;

    void FormCreate(TObject* Sender) { g_log.push_back("create"); }
    void ButtonClick(TObject* Sender)
    {
        ++Clicks;
        LastSender = Sender;
    }
    // Gives back OldPage + 10 through the reference: with OldPage 2, NewPage becomes 12.
    void PageChanging(TObject* Sender, int OldPage, int& NewPage) { NewPage = OldPage + 10; }

    int Clicks = 0;
    TObject* LastSender = nullptr;
};

PW_BEGIN_CLASS(TSampleForm, TDataModule)
    PW_FIELD(Panel1)
    PW_FIELD(Button1)
    PW_FIELD(Button2)
    PW_FIELD(Image1)
    PW_FIELD(Images)
    PW_HANDLER(FormCreate)
    PW_HANDLER(ButtonClick)
    PW_HANDLER(PageChanging)
PW_END_CLASS()

std::string Narrow(const std::wstring& w)
{
    // The expected log builds its wide text through this same conversion, so the comparison holds
    // whatever the code page makes of the Cyrillic letter.
    return WideToAnsi(w);
}

// Installs logging hooks for as long as it lives and puts the previous reader and insert hooks
// back when it goes, so later tests read with the hooks they had before.
struct HookGuard {
    TReaderHooks previousHooks;
    TComponentInsertHook previousInsert;
    HookGuard()
    {
        TReaderHooks hooks;
        hooks.BeginComponent = [](TReader&, TComponent* c) { g_log.push_back("begin " + c->Name()); };
        hooks.EndComponent = [](TReader&, TComponent* c) { g_log.push_back("end " + c->Name()); };
        hooks.ReadString = [](TReader& r, const std::wstring& text) {
            g_log.push_back("string " + r.PropName() + "=" + Narrow(text));
            // A translation of captions, to see that the hook's answer is what is stored.
            return r.PropName() == "Caption" ? L"[" + text + L"]" : text;
        };
        // The hooks in effect before are kept, so the destructor can restore exactly those.
        previousHooks = SetReaderHooks(hooks);
        previousInsert = SetComponentInsertHook(
            [](TComponent*, TComponent* c) { g_log.push_back("insert " + c->ClassName()); });
    }
    ~HookGuard()
    {
        SetReaderHooks(previousHooks);
        SetComponentInsertHook(previousInsert);
    }
};

TEST(FormReader, SampleFormIsReadCompletelyWithHooksInOrder)
{
    g_log.clear();
    TSampleForm* form;
    {
        // The guard lives only while the form is built, so freeing the form later adds nothing to
        // the log.
        HookGuard guard;
        form = TSampleForm::Create(nullptr);
    }
    // Each component is inserted into the reader before its begin hook fires, and its end comes
    // after its nested objects. Only string values pass the ReadString hook, and a dotted property
    // shows its full path. Image1 and Images read no strings, so nothing lies between their begin
    // and end.
    std::vector<std::string> expected = {
        "begin SampleForm",
        "insert TTestButton",
        "begin Panel1",
        "string Caption=Panel",
        "string Font.Name=Arial",
        "insert TTestButton",
        "begin Button1",
        "string Caption=It's one\r\nline two",
        "string Title=" + Narrow(L"Wide \x0414"),
        "string Items.Strings=alpha",
        "string Items.Strings=beta gamma",
        "end Button1",
        "end Panel1",
        "insert TTestButton",
        "begin Button2",
        "string Caption=Two",
        "end Button2",
        "insert TTestImage",
        "begin Image1",
        "end Image1",
        "insert TImageList",
        "begin Images",
        "end Images",
        "end SampleForm",
        // References are resolved before Loaded, which runs root first, in reading order.
        "loaded SampleForm",
        "loaded Panel1 ->Button2 loading",
        "loaded Button1 loading",
        "loaded Button2 ->SampleForm loading",
        // The old creation order: OnCreate runs while the form is built, before its Init ends.
        "create",
        "init end",
    };
    EXPECT_EQ(g_log, expected);

    EXPECT_EQ(form->Name(), "SampleForm");
    ASSERT_NE(form->Button1, nullptr);
    EXPECT_EQ(form->Button1, form->FindComponent("Button1"));
    // Button1 sits inside Panel1 in the text, yet its owner is the root.
    EXPECT_EQ(form->Button1->Owner(), form); // owned by the root, not by the enclosing object
    // Five components are counted: Panel1, Button1, Button2, Image1 and Images, all owned by the
    // root, the nested Button1 included.
    EXPECT_EQ(form->ComponentCount(), 5);
    // The flag that Loaded still saw is cleared once the whole read is done.
    EXPECT_FALSE(form->Button1->ComponentState().Contains(csLoading));

    TTestButton* b1 = form->Button1;
    EXPECT_EQ(b1->Caption(), "[It's one\r\nline two]");
    EXPECT_EQ(b1->Count(), -12);
    EXPECT_DOUBLE_EQ(b1->Ratio(), 2.5);
    EXPECT_FALSE(b1->Enabled());
    EXPECT_EQ(b1->Kind(), psDot);
    EXPECT_EQ(b1->Title(), L"Wide \x0414");
    EXPECT_EQ(b1->Items()->GetText(), "alpha\r\nbeta gamma\r\n");

    // OnClick was bound by the read to the form's ButtonClick, so the call reaches the form with
    // the button as its sender.
    b1->OnClick(b1);
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(form->LastSender, b1);
    int page = 0;
    // The bound PageChanging handler turns old page 2 into 12 through the reference.
    b1->OnPageChanging(b1, 2, page);
    EXPECT_EQ(page, 12);

    TTestButton* p1 = form->Panel1;
    EXPECT_EQ(p1->Font()->Name(), "Arial");
    EXPECT_EQ(p1->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(p1->Font()->Color(), clBtnFace);
    EXPECT_EQ(p1->Target(), form->Button2);
    EXPECT_EQ(form->Button2->Target(), form);
    EXPECT_EQ(form->Button2->Image(), form->Image1);

    // The picture: the BMP file of the form source, through the build step.
    TGraphic* g = form->Image1->Picture()->Graphic();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->ClassNameIs("TBitmap"));
    TBitmap* bmp = form->Image1->Picture()->Bitmap();
    ASSERT_EQ(bmp->Width(), 4);
    ASSERT_EQ(bmp->Height(), 2);
    EXPECT_EQ(bmp->PixelFormat(), pf24bit);
    // Expected pixel values for each column x, row 0 in the first array and row 1 in the second.
    const TColor top[4] = {0x0000FF, 0x008000, 0xFF0000, 0xFFFFFF};
    const TColor bottom[4] = {0x000000, 0x1E140A, 0x3264C8, 0x808080};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(bmp->Canvas()->Pixels(x, 0), top[x]) << x;
        EXPECT_EQ(bmp->Canvas()->Pixels(x, 1), bottom[x]) << x;
    }

    // The image list: two 2 x 2 images from the one strip, and the design place.
    TImageList* images = form->Images;
    EXPECT_EQ(images->Count(), 2);
    // The expected value is 16 in the high 16 bits and 8 in the low 16 bits, 1048584.
    EXPECT_EQ(images->DesignInfo(), (16 << 16) | 8);
    TBitmap* second = TBitmap::Create();
    // The strip splits into 2 x 2 images, so index 1 is the strip's columns 2 and 3.
    images->GetBitmap(1, second);
    // The expected values match those columns of the picture checked above: top[2], then bottom[2]
    // and bottom[3].
    EXPECT_EQ(second->Canvas()->Pixels(0, 0), 0xFF0000);
    EXPECT_EQ(second->Canvas()->Pixels(0, 1), 0x3264C8);
    EXPECT_EQ(second->Canvas()->Pixels(1, 1), 0x808080);
    second->Free();

    // Cleared so the free below starts from an empty log.
    g_log.clear();
    // Freeing the root frees the components it owns; the live count proves that each of the three
    // buttons ran its Destroy.
    form->Free();
    EXPECT_EQ(g_liveButtons, 0);
}

// The Init and Destroy bodies and both handlers log, so the log shows where OnCreate and OnDestroy
// run relative to them.
class TOrderModule : public TDataModule {
    PW_DECLARE_CLASS(TOrderModule, TDataModule)
    void Init(TComponent* AOwner)
    {
        inherited::Init(AOwner);
        g_log.push_back("init end");
    }
    void Destroy() override
    {
        g_log.push_back("destroy body");
        inherited::Destroy();
    }
    void ModuleCreate(TObject*) { g_log.push_back("create"); }
    void ModuleDestroy(TObject*) { g_log.push_back("destroy event"); }
};
// Abstract, and no TORDERMODULE appears in the resource list checked below; only the two
// subclasses are built.
PW_BEGIN_ABSTRACT_CLASS(TOrderModule, TDataModule)
    PW_HANDLER(ModuleCreate)
    PW_HANDLER(ModuleDestroy)
PW_END_CLASS()

class TOldOrderModule : public TOrderModule {
    PW_DECLARE_CLASS(TOldOrderModule, TOrderModule)
};
// The two subclasses are identical in code, so the different orders the test expects can come only
// from what is read for each class.
PW_BEGIN_CLASS(TOldOrderModule, TOrderModule)
PW_END_CLASS()

class TNewOrderModule : public TOrderModule {
    PW_DECLARE_CLASS(TNewOrderModule, TOrderModule)
};
PW_BEGIN_CLASS(TNewOrderModule, TOrderModule)
PW_END_CLASS()

TEST(FormReader, CreationOrderFollowsTheForm)
{
    g_log.clear();
    TOldOrderModule* old = TObject::Construct<TOldOrderModule>(nullptr);
    old->Free();
    // Old order: OnCreate fires inside the base Init, before its end, and OnDestroy fires after
    // the Destroy body.
    EXPECT_EQ(g_log, (std::vector<std::string>{"create", "init end", "destroy body", "destroy event"}));

    g_log.clear();
    TNewOrderModule* young = TObject::Construct<TNewOrderModule>(nullptr);
    young->Free();
    // New order: OnCreate fires after Init has ended, and OnDestroy fires before the Destroy body.
    EXPECT_EQ(g_log, (std::vector<std::string>{"init end", "create", "destroy event", "destroy body"}));
}

class TBaseModule : public TDataModule {
    PW_DECLARE_CLASS(TBaseModule, TDataModule)
    TTestButton* Button1 = nullptr;
};
PW_BEGIN_CLASS(TBaseModule, TDataModule)
    PW_FIELD(Button1)
PW_END_CLASS()

class TDerivedModule : public TBaseModule {
    PW_DECLARE_CLASS(TDerivedModule, TBaseModule)
    TTestButton* Button3 = nullptr;
};
PW_BEGIN_CLASS(TDerivedModule, TBaseModule)
    PW_FIELD(Button3)
PW_END_CLASS()

TEST(FormReader, InheritedFormReadsTheAncestorsResourceFirstAndLoadsOnce)
{
    g_log.clear();
    // The base class's resource is read first and the derived one after it, as the test name says;
    // the caption "derived" shows the later value stands.
    TDerivedModule* m = TObject::Construct<TDerivedModule>(nullptr);
    EXPECT_EQ(m->Name(), "DerivedModule");
    ASSERT_NE(m->Button1, nullptr);
    EXPECT_EQ(m->Button1->Caption(), "derived");
    EXPECT_EQ(m->Button1->Count(), 1);
    ASSERT_NE(m->Button3, nullptr);
    EXPECT_EQ(m->Button3->Target(), m->Button1);
    // Neither module overrides Loaded, so only the two buttons log, each exactly once; Button3's
    // target is already resolved when Loaded runs.
    EXPECT_EQ(g_log, (std::vector<std::string>{"loaded Button1 loading", "loaded Button3 ->Button1 loading"}));
    m->Free();
    EXPECT_EQ(g_liveButtons, 0);
}

// A root without a resource of its own, for texts read directly.
class TErrorForm : public TDataModule {
    // No resource is listed for TErrorForm and plain construction throws EResNotFound, so each
    // test builds it through InitNew and feeds it text directly.
    PW_DECLARE_CLASS(TErrorForm, TDataModule)
    TTestButton* Button1 = nullptr;
    void Click(TObject*) {}
    void Changing(TObject*, int, int&) {}
};
PW_BEGIN_CLASS(TErrorForm, TDataModule)
    PW_FIELD(Button1)
    PW_HANDLER(Click)
    PW_HANDLER(Changing)
PW_END_CLASS()

struct ErrorCase {
    const char* Text;
    int Line;
    const char* Message;
};

TEST(FormReader, ErrorsNameTheLineAndLeaveNothingBehind)
{
    // Registered so the texts that declare a TTestImage can find its class; it is taken out again
    // at the end.
    RegisterPersistentClass(TTestImage::StaticClass());
    const std::string head = "object F: TErrorForm\n  object Button1: TTestButton\n";
    const ErrorCase cases[] = {
        {"    Captin = 'x'\n  end\nend\n", 3, "Property Captin does not exist"},
        {"    Font.Nme = 'x'\n  end\nend\n", 3, "Property Font.Nme does not exist"},
        {"    OnClick = Missing\n  end\nend\n", 3, "Method Missing not found in TErrorForm"},
        {"    OnClick = Changing\n  end\nend\n", 3, "Method Changing does not fit the event OnClick"},
        {"    Count = 'ten'\n  end\nend\n", 3, "Invalid property value for Count"},
        {"    Kind = psWavy\n  end\nend\n", 3, "Invalid property value for Kind"},
        {"    Enabled = Yes\n  end\nend\n", 3, "Invalid property value for Enabled"},
        {"    Font.Style = [fsBold, fsHuge]\n  end\nend\n", 3, "Invalid property value fsHuge"},
        {"    Caption = 'open\n  end\nend\n", 3, "Unterminated string"},
        {"    Count = 1\n\n    Target = Nowhere\n  end\nend\n", 5, "Component Nowhere not found for Target"},
        {"    Image = Button1\n  end\nend\n", 3, "Component Button1 is a TTestButton, not a TTestImage for Image"},
        {"    object Inner: TNope\n    end\n  end\nend\n", 3, "Class TNope not found"},
        {"    object Button1: TTestButton\n    end\n  end\nend\n", 3, "A component named Button1 already exists"},
        {"    object Inner: TTestButton\n    end\n    Count = 2\n  end\nend\n", 5,
         "Properties must come before nested objects"},
        {"  end\n  object Pic: TTestImage\n    Picture.Data = {0454466F6F00}\n  end\nend\n", 5,
         "Picture format TFoo is not registered"},
        {"  end\n  object Pic: TTestImage\n    Picture.Data = {0754426974" "6D6170FF000000}\n  end\nend\n", 5,
         "Error reading Picture.Data: Stream read error"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TErrorForm* form = TDataModule::ConstructWith<TErrorForm>([](TErrorForm* f) { f->InitNew(nullptr); });
        try {
            ReadComponentText(head + c.Text, form);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
            // Each message must also contain "line N" with the same number that Line() returns.
            EXPECT_NE(e.Message().find("line " + IntToStr(c.Line)), std::string::npos) << e.Message();
        }
        // The partly read form is freed after every error, and the live count shows that buttons
        // made before the error went with it.
        form->Free();
        EXPECT_EQ(g_liveButtons, 0);
    }

    // The field of the form that no object fills, and a field given a component of another class.
    const ErrorCase wholeForms[] = {
        {"object F: TErrorForm\n  object Other: TTestButton\n  end\nend\n", 4, "Field Button1 of TErrorForm has no component"},
        {"object F: TErrorForm\n  object Button1: TTestImage\n  end\nend\n", 2,
         "Field Button1 of TErrorForm is a TTestButton, not a TTestImage"},
    };
    for (const ErrorCase& c : wholeForms) {
        SCOPED_TRACE(c.Text);
        TErrorForm* form = TDataModule::ConstructWith<TErrorForm>([](TErrorForm* f) { f->InitNew(nullptr); });
        try {
            ReadComponentText(c.Text, form);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
        }
        form->Free();
    }
    UnRegisterPersistentClass(TTestImage::StaticClass());
    EXPECT_EQ(g_liveButtons, 0);
}

// A form's real numbers have a "." for their point, whatever point the C library's locale has.
TEST(FormReader, RealNumbersReadAlikeInACommaLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because the pointer from setlocale may be overwritten by the next
    // setlocale call.
    const std::string saved = previous ? previous : "C";
    // The Windows locale name is tried first, then the other spelling; when neither exists the
    // test is skipped with the locale unchanged.
    if (!std::setlocale(LC_NUMERIC, "German_Germany") && !std::setlocale(LC_NUMERIC, "de-DE"))
        GTEST_SKIP() << "no locale with a decimal comma";
    const struct {
        const char* value;
        double expected;
    } reads[] = {{"1.5", 1.5}, {"-2.5E-1", -0.25}, {"0.125", 0.125}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.value);
        TErrorForm* form = TDataModule::ConstructWith<TErrorForm>([](TErrorForm* f) { f->InitNew(nullptr); });
        try {
            ReadComponentText(std::string("object F: TErrorForm\n  object Button1: TTestButton\n    Ratio = ") +
                                  r.value + "\n  end\nend\n",
                              form);
            EXPECT_EQ(form->Button1->Ratio(), r.expected);
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message();
        }
        form->Free();
    }
    TErrorForm* form = TDataModule::ConstructWith<TErrorForm>([](TErrorForm* f) { f->InitNew(nullptr); });
    try {
        // A second point is refused, not read as 1.2 with the rest dropped.
        ReadComponentText("object F: TErrorForm\n  object Button1: TTestButton\n    Ratio = 1.2.5\n  end\nend\n", form);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find("Invalid number 1.2.5"), std::string::npos) << e.Message();
    }
    form->Free();
    // The saved numeric locale is restored, so later tests parse in the locale they started with.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(g_liveButtons, 0);
}

// Form data from outside: each bad input is refused with EReadError naming its line, never a
// crash, a hang or an allocation the data alone decides.
std::string Hex(const std::vector<uint8_t>& Bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (uint8_t b : Bytes) {
        // High nibble first, in upper case: byte 0x3F becomes "3F".
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    // Little-endian, lowest byte first: 64 becomes 40 00 00 00.
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Picture data as a form stores it: the class name, then the graphic's own data.
std::string PictureData(const std::string& ClassName, const std::vector<uint8_t>& Data)
{
    // The name's length is a single byte, so names must stay under 256 characters; "TBitmap" gives
    // 07 followed by its seven letters.
    std::vector<uint8_t> v = {static_cast<uint8_t>(ClassName.size())};
    v.insert(v.end(), ClassName.begin(), ClassName.end());
    v.insert(v.end(), Data.begin(), Data.end());
    return Hex(v);
}

// A run-length 8-bit BMP file of 64 bytes whose header states its size: one colour, and
// pixel data that ends the picture at once. With its stored size in front, as picture data.
std::vector<uint8_t> SizedRleBitmap(int32_t Width, int32_t Height)
{
    std::vector<uint8_t> v;
    // The stored size in front of the BMP data. The BMP itself is 14 + 40 + 4 + 6 = 64 bytes, so
    // the vector holds 68.
    Put32(v, 64);
    v.push_back('B');
    v.push_back('M');
    Put32(v, 64);
    Put32(v, 0);
    // The pixel data starts after the 14-byte file header, the 40-byte info header and one 4-byte
    // colour entry, at 58.
    Put32(v, 14 + 40 + 4);
    // Standard info header fields in order: header size, width, height, then planes 1 in the low
    // half and 8 bits per pixel in the high half of one word, run-length compression, 6 bytes of
    // image data, two zero resolutions, one colour used, and zero important colours.
    const uint32_t info[10] = {40, static_cast<uint32_t>(Width), static_cast<uint32_t>(Height), 1 | (8 << 16),
                               BI_RLE8, 6, 0, 0, 1, 0};
    for (uint32_t x : info)
        Put32(v, x);
    Put32(v, 0x00FFFFFF);
    for (uint8_t b : {0, 1, 0, 0, 0, 0}) // end of picture, then padding
        v.push_back(b);
    return v;
}

struct BadDataCase {
    const char* What;
    std::string Text;
    int Line;
    const char* Message;
};

// Any EReadError must carry the case's line in both Line() and its message. A different
// std::exception counts as a failure, not a refusal; other exception types are not caught here.
void ExpectRefused(const BadDataCase& c)
{
    SCOPED_TRACE(c.What);
    // A bare root built with CreateNew, so the outer object's class is not checked against a form
    // class.
    TDataModule* root = TDataModule::CreateNew(nullptr);
    try {
        ReadComponentText(c.Text, root);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), c.Line) << e.Message();
        EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("line " + IntToStr(c.Line)), std::string::npos) << e.Message();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not an EReadError: " << e.what();
    }
    root->Free();
}

TEST(FormReader, BadPictureAndImageListDataIsRefusedWithItsLine)
{
    RegisterPersistentClass(TTestImage::StaticClass());
    RegisterPersistentClass(TImageList::StaticClass());
    const BadDataCase cases[] = {
        {"image list of size 0", "object S object TImageList Width=0 Height=0 Bitmap={0100000000000000} end end", 1,
         "invalid image size 0 x 0"},
        {"image list of negative height",
         "object S\n  object TImageList\n    Height = -4\n    Bitmap = {0100000000000000}\n  end\nend\n", 4,
         "invalid image size 16 x -4"},
        // Sizes stated in the data are checked before anything of that size is made.
        {"bitmap of 2 GB in 12 bytes",
         "object S\n  object TTestImage\n    Picture.Data = {" + PictureData("TBitmap", {0xFF, 0xFF, 0xFF, 0x7F}) +
             "}\n  end\nend\n",
         3, "Error reading Picture.Data: Bitmap image is not valid"},
        {"image-list bitmap of 4 GB",
         "object S\n  object TImageList\n    Bitmap = {01000000FFFFFFFF}\n  end\nend\n", 3,
         "Error reading Bitmap: Bitmap image is not valid"},
        {"bitmap larger than its data", "object S\n  object TTestImage\n\n    Picture.Data = {" +
             PictureData("TBitmap", {0x00, 0x10, 0x00, 0x00, 'B', 'M'}) + "}\n  end\nend\n",
         4, "Error reading Picture.Data: Stream read error"},
        {"run-length bitmap of 65535 x 4096", "object S\n  object TTestImage\n    Picture.Data = {" +
             PictureData("TBitmap", SizedRleBitmap(65535, 4096)) + "}\n  end\nend\n",
         3, "Error reading Picture.Data: Bitmap image is not valid"},
        {"run-length bitmap of 65535 x 65535", "object S\n  object TTestImage\n    Picture.Data = {" +
             PictureData("TBitmap", SizedRleBitmap(65535, 65535)) + "}\n  end\nend\n",
         3, "Error reading Picture.Data: Bitmap image is not valid"},
        {"run-length bitmap one row above 16 M pixels", "object S\n  object TTestImage\n    Picture.Data = {" +
             PictureData("TBitmap", SizedRleBitmap(4096, 4097)) + "}\n  end\nend\n",
         3, "Error reading Picture.Data: Bitmap image is not valid"},
    };
    for (const BadDataCase& c : cases)
        ExpectRefused(c);

    // 4096 x 4096 is the largest picture read: it loads.
    TDataModule* root = TDataModule::CreateNew(nullptr);
    ReadComponentText("object S: TDataModule\n  object Pic: TTestImage\n    Picture.Data = {" +
                          PictureData("TBitmap", SizedRleBitmap(4096, 4096)) + "}\n  end\nend\n",
                      root);
    // The cast holds because the text declares Pic as a TTestImage.
    TTestImage* pic = static_cast<TTestImage*>(root->FindComponent("Pic"));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Picture()->Width(), 4096);
    EXPECT_EQ(pic->Picture()->Height(), 4096);
    root->Free();
    UnRegisterPersistentClass(TImageList::StaticClass());
    UnRegisterPersistentClass(TTestImage::StaticClass());
    EXPECT_EQ(g_liveButtons, 0);
}

std::string Repeat(const std::string& Text, int Count)
{
    std::string s;
    for (int i = 0; i < Count; ++i)
        s += Text;
    return s;
}

TEST(FormReader, NestingBeyondTheFixedDepthIsRefusedAndDeepFormsAreFreed)
{
    // Registered because these texts name TTestButton in objects without a field to find it by.
    RegisterPersistentClass(TTestButton::StaticClass());
    // The root is level 1, each nested object or list one more; one object per line.
    const BadDataCase cases[] = {
        {"2,600 nested objects", "object S\n" + Repeat("object TTestButton\n", 2600) + Repeat("end\n", 2601),
         MaxFormNesting + 1, "nested more than"},
        {"5,000 nested lists", "object S\n  Items.Strings = " + Repeat("(", 5000) + Repeat(")", 5000) + "\nend\n", 2,
         "nested more than"},
        {"objects one level too deep",
         "object S\n" + Repeat("object TTestButton\n", MaxFormNesting) + Repeat("end\n", MaxFormNesting + 1),
         MaxFormNesting + 1, "nested more than"},
        {"a list one level too deep",
         "object S\n" + Repeat("object TTestButton\n", MaxFormNesting - 2) + "Items.Strings = (('x'))\n" +
             Repeat("end\n", MaxFormNesting - 1),
         MaxFormNesting, "nested more than"},
    };
    for (const BadDataCase& c : cases)
        ExpectRefused(c);
    EXPECT_EQ(g_liveButtons, 0);

    // The deepest form allowed is read, resolved and freed: the root, then components down to
    // level MaxFormNesting - 1, the innermost holding a list at the last level.
    const int levels = MaxFormNesting - 2;
    TDataModule* root = TDataModule::CreateNew(nullptr);
    // After Last's own end, levels more ends follow: levels - 1 for the unnamed buttons and one
    // for the root.
    ReadComponentText("object S: TDataModule\n" + Repeat("object TTestButton\n", levels - 1) +
                          "object Last: TTestButton\n  Target = S\n  Items.Strings = ('deep')\nend\n" +
                          Repeat("end\n", levels),
                      root);
    // Every button is owned by the root however deep it sits, so the count equals levels.
    EXPECT_EQ(root->ComponentCount(), levels);
    EXPECT_EQ(g_liveButtons, levels);
    TTestButton* last = static_cast<TTestButton*>(root->FindComponent("Last"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Target(), root);
    EXPECT_EQ(last->Items()->GetText(), "deep\r\n");
    root->Free();
    EXPECT_EQ(g_liveButtons, 0);
    UnRegisterPersistentClass(TTestButton::StaticClass());

    // A parsed tree far deeper than any form is freed without recursion.
    TFormNode deep;
    TFormNode* node = &deep;
    for (int i = 0; i < 100000; ++i) {
        node->Children.emplace_back();
        node = &node->Children.back();
        node->Properties.emplace_back();
        node->Properties.back().Value.Items.emplace_back();
    }
    TFormValue list;
    TFormValue* item = &list;
    for (int i = 0; i < 100000; ++i) {
        item->Items.emplace_back();
        item = &item->Items.back();
    }
}

TEST(FormReader, ResourceOfAClassWithoutOneIsNotFound)
{
    std::vector<std::string> forms = FormResourceNames(GetModuleHandleA(nullptr));
    // Sorted so the check does not depend on the order in which the resources are listed.
    std::sort(forms.begin(), forms.end());
    EXPECT_EQ(forms, (std::vector<std::string>{"TBASEMODULE", "TDERIVEDMODULE", "TNEWORDERMODULE", "TOLDORDERMODULE",
                                               "TSAMPLEFORM"}));

    try {
        // TErrorForm has no resource, so plain construction must throw before FAIL is reached.
        TObject::Construct<TErrorForm>(nullptr);
        FAIL();
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource TERRORFORM not found");
    }
}

// A read in progress is its thread's: a read on another thread neither shows on this one nor
// keeps this one's going, and no two reads share a number.
TEST(FormReadScope, EachThreadHasItsOwnRead)
{
    // Zero means this thread has no read in progress, so the test needs none left over from
    // earlier tests.
    ASSERT_EQ(FormReadSerial(), 0u);
    std::mutex m;
    std::condition_variable changed;
    int step = 0;  // 1: the other thread's read began; 2: it may end; 3: it ended
    // otherAfter starts at 1, so the check after step 3 passes only if the reader thread saw zero
    // once its scope had closed.
    unsigned other = 0, otherAfter = 1;
    auto waitFor = [&](int Step) {
        std::unique_lock<std::mutex> lock(m);
        // The predicate guards against spurious wakeups and against a step reached before the wait
        // began.
        changed.wait(lock, [&] { return step >= Step; });
    };
    auto reach = [&](int Step) {
        std::lock_guard<std::mutex> lock(m);
        step = Step;
        changed.notify_all();
    };
    std::thread reader([&] {
        {
            TFormReadScope scope;
            other = FormReadSerial();
            // Step 1 is reached while the other thread's scope is still open, so the main thread
            // sees that read in progress.
            reach(1);
            waitFor(2);
        }
        otherAfter = FormReadSerial();
        reach(3);
    });
    waitFor(1);
    EXPECT_NE(other, 0u);
    EXPECT_EQ(FormReadSerial(), 0u);
    unsigned mine = 0;
    {
        TFormReadScope scope;
        mine = FormReadSerial();
        EXPECT_NE(mine, 0u);
        EXPECT_NE(mine, other);
        {
            // A nested scope joins the read already going on this thread and keeps its number.
            TFormReadScope nested;
            EXPECT_EQ(FormReadSerial(), mine);
        }
        // Lets the other thread close its scope, then waits until it has done so, while this
        // thread's scope is still open.
        reach(2);
        waitFor(3);
        // The other read ended; this one goes on.
        EXPECT_EQ(otherAfter, 0u);
        EXPECT_EQ(FormReadSerial(), mine);
    }
    reader.join();
    EXPECT_EQ(FormReadSerial(), 0u);
    {
        TFormReadScope scope;
        EXPECT_NE(FormReadSerial(), 0u);
        // A new read gets a number different from both earlier reads, so numbers are not reused
        // after a read ends.
        EXPECT_NE(FormReadSerial(), mine);
        EXPECT_NE(FormReadSerial(), other);
    }
}

} // namespace
