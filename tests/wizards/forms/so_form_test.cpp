// The SO form made in this program from its form source and pictures (as fpw_so carries them):
// defaults as shown in both unit systems, a distinct length typed into every edit through its
// window, the pad-count labels (no special case for 0 or less) and the name proposed on entering
// the name page and again on re-entry.
#include "FormTestSupport.h"

#include "Sonb.h"

using namespace formtest;

namespace {

TEST(SoForm, DefaultsAsShownInBothUnitSystems)
{
    for (RT_PCB::TUnit u : {Metric, Imperial}) {
        SCOPED_TRACE(u == Metric ? "metric" : "imperial");
        Owned<TSOForm> f(TSOForm::Create(u));
        const bool m = u == Metric;
        EXPECT_EQ(f->CompWizard->CurrentPage(), 1);
        EXPECT_EQ(Read(f->SizeXEditCoord), (m ? Coord{"2.5mm", 984252} : Coord{"100mil", 1000000}));
        EXPECT_EQ(Read(f->SizeYEditCoord), (m ? Coord{"1.2mm", 472441} : Coord{"50mil", 500000}));
        EXPECT_EQ(Read(f->PadSpacingXEditCoord), (m ? Coord{"15.2mm", 5984252} : Coord{"600mil", 6000000}));
        EXPECT_EQ(Read(f->PadSpacingYEditCoord), (m ? Coord{"2.5mm", 984252} : Coord{"100mil", 1000000}));
        EXPECT_EQ(Read(f->WidthEditCoord), (m ? Coord{"0.2mm", 78740} : Coord{"10mil", 100000}));
        EXPECT_EQ(f->NumberOfPinsSpinEdit->GetValue(), 10);
        EXPECT_EQ(f->Label3->Caption(), "5");
        EXPECT_EQ(f->Label5->Caption(), "5");
        EXPECT_EQ(f->ComponentNameEdit->GetText(), "SOP");
        EXPECT_TRUE(Shown(f->PadStackImage) == Expected("PADSTACK"));
        EXPECT_TRUE(Shown(f->PadSpacingImage) == Expected("PADSPACING"));
        EXPECT_TRUE(Shown(f->SOImage) == Expected("SO"));
        EXPECT_TRUE(Shown(f->OutlineImage) == Expected("OUTLINE"));
    }
}

// Every length edit typed through its window, each a distinct value (typed millimetres:
// Round(mm / 0.0254 x 10,000); mils x 10,000). One pad size for all layers, on the top layer,
// no hole. Outline offset 250,000 + W + Trunc(TopX / 2): metric 250,000 + 59,055 + 433,071 =
// 742,126; imperial 250,000 + 110,000 + 465,000 = 825,000.
TEST(SoForm, EveryLengthTypedLandsInItsOwnField)
{
    struct Typed {
        TEditCoord* TSOForm::*edit;
        int page;
        const char* text[2]; // metric, imperial
        int32_t value[2];
    };
    const Typed sizeX = {&TSOForm::SizeXEditCoord, 1, {"2.2", "93"}, {866142, 930000}};
    const Typed sizeY = {&TSOForm::SizeYEditCoord, 1, {"1.3", "57"}, {511811, 570000}};
    const Typed spacingX = {&TSOForm::PadSpacingXEditCoord, 2, {"11.1", "430"}, {4370079, 4300000}};
    const Typed spacingY = {&TSOForm::PadSpacingYEditCoord, 2, {"1.9", "83"}, {748031, 830000}};
    const Typed width = {&TSOForm::WidthEditCoord, 3, {"0.15", "11"}, {59055, 110000}};
    const int32_t outlineOffset[2] = {742126, 825000};
    for (RT_PCB::TUnit units : {Metric, Imperial}) {
        const int u = units == Metric ? 0 : 1;
        SCOPED_TRACE(u == 0 ? "metric" : "imperial");
        Owned<TSOForm> f(TSOForm::Create(units));
        for (const Typed* e : {&sizeX, &sizeY, &spacingX, &spacingY, &width}) {
            GoTo(f.form, e->page);
            TypeInto(f.form->*e->edit, e->text[u]);
        }
        GoTo(f.form, 4);
        TypeInto(f->NumberOfPinsSpinEdit, "16");
        GoTo(f.form, 6);

        TWizardParams p{};
        f->FillParameters(&p);
        for (const TPadTemplate* t : {&p.PadTemplate, &p.Pin1Template}) {
            SCOPED_TRACE(t == &p.PadTemplate ? "every pad" : "first pad");
            EXPECT_EQ(+t->Layer, 1);
            const int32_t x = sizeX.value[u], y = sizeY.value[u];
            ExpectPadLayers(*t, {x, x, x, y, y, y, 0, t == &p.PadTemplate ? eRounded : eRectangular});
        }
        EXPECT_EQ(+p.PitchX, spacingX.value[u]);
        EXPECT_EQ(+p.PitchY, spacingY.value[u]);
        EXPECT_EQ(+p.OutlineWidth, width.value[u]);
        EXPECT_EQ(+p.OutlineOffset, outlineOffset[u]);
        EXPECT_EQ(+p.RowCount, 8);
        EXPECT_EQ(+p.ColCount, 2);
        EXPECT_EQ(+p.Pin1Col, 1);
        EXPECT_EQ(+p.Pin1Row, 1);
        EXPECT_EQ(+p.OutlineStyle, 2);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.Name + 1), p.Name[0]), "SOP16");
        f->Hide();
    }
}

// The labels show Trunc(value / 2) whatever the value; the value itself is never changed.
TEST(SoForm, NumberOfPinsChangeFollowsNegativeValues)
{
    Owned<TSOForm> f(TSOForm::Create(Imperial));
    struct Case {
        int32_t typed;
        const char* label;
    };
    const Case cases[] = {{11, "5"}, {1, "0"}, {0, "0"}, {-3, "-1"}, {-4, "-2"}, {12, "6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f->NumberOfPinsSpinEdit->SetValue(c.typed);
        f->NumberOfPinsSpinEditChange(f->NumberOfPinsSpinEdit);
        EXPECT_EQ(f->NumberOfPinsSpinEdit->GetValue(), c.typed);
        EXPECT_EQ(f->Label3->Caption(), c.label);
        EXPECT_EQ(f->Label5->Caption(), c.label);
    }
}

TEST(SoForm, NameProposedOnEnteringTheNamePageAndAgainOnReEntry)
{
    Owned<TSOForm> f(TSOForm::Create(Imperial));
    GoTo(f.form, 4);
    f->NumberOfPinsSpinEdit->SetValue(7);
    GoTo(f.form, 5);
    ASSERT_EQ(f->CompWizard->CurrentPage(), 5);
    EXPECT_EQ(f->ComponentNameEdit->GetText(), "SOP7");
    f->ComponentNameEdit->SetText("MINE");
    GoTo(f.form, 6);
    EXPECT_EQ(f->ComponentNameEdit->GetText(), "MINE");
    GoTo(f.form, 4);
    f->NumberOfPinsSpinEdit->SetValue(-2);
    GoTo(f.form, 5);
    EXPECT_EQ(f->ComponentNameEdit->GetText(), "SOP-2");
}

} // namespace
