// The edge-connector form made in this program from its form source and pictures (as fpw_econn
// carries them): defaults as shown in both unit systems, a distinct length typed into every edit
// through its window, the naming arrow clicked twice with both pictures swapped, and a name that
// never changes on entering its page.
#include "FormTestSupport.h"

#include "Econnnb.h"

using namespace formtest;

namespace {

TEST(EdgeConnectorForm, DefaultsAsShownInBothUnitSystems)
{
    for (RT_PCB::TUnit u : {Metric, Imperial}) {
        SCOPED_TRACE(u == Metric ? "metric" : "imperial");
        Owned<TEdgeConnectorForm> f(TEdgeConnectorForm::Create(u));
        const bool m = u == Metric;
        EXPECT_EQ(f->CompWizard->CurrentPage(), 1);
        // 200 mil: 5.08 mm cut to 5.0 mm, Round(5 x 10,000 / 0.0254) = 1,968,504.
        EXPECT_EQ(Read(f->CommonPadsSizeXEditCoord), (m ? Coord{"1.2mm", 472441} : Coord{"50mil", 500000}));
        EXPECT_EQ(Read(f->CommonPadsSizeYEditCoord), (m ? Coord{"5mm", 1968504} : Coord{"200mil", 2000000}));
        EXPECT_EQ(Read(f->PadSpacingEditCoord), (m ? Coord{"2.5mm", 984252} : Coord{"100mil", 1000000}));
        EXPECT_EQ(f->NumberOfColumnsSpinEdit->GetValue(), 25);
        EXPECT_EQ(f->ComponentNameEdit->GetText(), "Edge Connector");
        EXPECT_EQ(+f->NamingDirection, 2);
        EXPECT_TRUE(Shown(f->PadImage) == Expected("PAD"));
        EXPECT_TRUE(Shown(f->PadSpacingImage) == Expected("PADSPACING"));
        EXPECT_TRUE(Shown(f->EdgeConnectorImage) == Expected("EDGECONNECTORLR"));
        EXPECT_TRUE(Shown(f->NamingDirectionImage) == Expected("LEFTRIGHT"));
    }
}

// Every length edit typed through its window, each a distinct value: the finger's X and Y sizes
// on every layer, the pitch; nothing else of the record is written (the outline width stays 0).
TEST(EdgeConnectorForm, EveryLengthTypedLandsInItsOwnField)
{
    struct Typed {
        TEditCoord* TEdgeConnectorForm::*edit;
        int page;
        const char* text[2]; // metric, imperial
        int32_t value[2];
    };
    const Typed sizeX = {&TEdgeConnectorForm::CommonPadsSizeXEditCoord, 1, {"1.3", "57"}, {511811, 570000}};
    const Typed sizeY = {&TEdgeConnectorForm::CommonPadsSizeYEditCoord, 1, {"2.2", "93"}, {866142, 930000}};
    const Typed pitch = {&TEdgeConnectorForm::PadSpacingEditCoord, 2, {"1.9", "83"}, {748031, 830000}};
    for (RT_PCB::TUnit units : {Metric, Imperial}) {
        const int u = units == Metric ? 0 : 1;
        SCOPED_TRACE(u == 0 ? "metric" : "imperial");
        Owned<TEdgeConnectorForm> f(TEdgeConnectorForm::Create(units));
        for (const Typed* e : {&sizeX, &sizeY, &pitch}) {
            GoTo(f.form, e->page);
            TypeInto(f.form->*e->edit, e->text[u]);
        }
        GoTo(f.form, 3);
        TypeInto(f->NumberOfColumnsSpinEdit, "17");
        GoTo(f.form, 5);

        TWizardParams p{};
        f->FillParameters(&p);
        for (const TPadTemplate* t : {&p.PadTemplate, &p.Pin1Template}) {
            SCOPED_TRACE(t == &p.PadTemplate ? "every finger" : "marked finger");
            const int32_t x = sizeX.value[u], y = sizeY.value[u];
            ExpectPadLayers(*t, {x, x, x, y, y, y, 0, t == &p.PadTemplate ? eRounded : eRectangular});
        }
        EXPECT_EQ(+p.PitchX, pitch.value[u]);
        EXPECT_EQ(+p.PitchY, 0);
        EXPECT_EQ(+p.ColCount, 17);
        EXPECT_EQ(+p.OutlineWidth, 0);
        EXPECT_EQ(+p.NamingDirection, 2);
        EXPECT_EQ(+p.Pin1Row, 1);
        f->Hide();
    }
}

// 2 -> 3 -> 2: both pictures follow, and the first finger is the last index right to left.
TEST(EdgeConnectorForm, NamingArrowClickedTwice)
{
    Owned<TEdgeConnectorForm> f(TEdgeConnectorForm::Create(Imperial));
    ASSERT_FALSE(Expected("LEFTRIGHT") == Expected("RIGHTLEFT"));
    ASSERT_FALSE(Expected("EDGECONNECTORLR") == Expected("EDGECONNECTORRL"));
    f->NumberOfColumnsSpinEdit->SetValue(12);
    TWizardParams p{};
    f->NamingDirectionImageClick(f->NamingDirectionImage);
    EXPECT_EQ(+f->NamingDirection, 3);
    EXPECT_TRUE(Shown(f->NamingDirectionImage) == Expected("RIGHTLEFT"));
    EXPECT_TRUE(Shown(f->EdgeConnectorImage) == Expected("EDGECONNECTORRL"));
    f->FillParameters(&p);
    EXPECT_EQ(+p.NamingDirection, 3);
    EXPECT_EQ(+p.ColCount, 12);
    EXPECT_EQ(+p.Pin1Row, 12);
    f->NamingDirectionImageClick(f->NamingDirectionImage);
    EXPECT_EQ(+f->NamingDirection, 2);
    EXPECT_TRUE(Shown(f->NamingDirectionImage) == Expected("LEFTRIGHT"));
    EXPECT_TRUE(Shown(f->EdgeConnectorImage) == Expected("EDGECONNECTORLR"));
    f->FillParameters(&p);
    EXPECT_EQ(+p.NamingDirection, 2);
    EXPECT_EQ(+p.Pin1Row, 1);
}

TEST(EdgeConnectorForm, TheNameIsNeverRebuiltFromTheCount)
{
    Owned<TEdgeConnectorForm> f(TEdgeConnectorForm::Create(Imperial));
    GoTo(f.form, 3);
    f->NumberOfColumnsSpinEdit->SetValue(7);
    GoTo(f.form, 4);
    ASSERT_EQ(f->CompWizard->CurrentPage(), 4);
    EXPECT_EQ(f->ComponentNameEdit->GetText(), "Edge Connector");
    f->ComponentNameEdit->SetText("MINE");
    GoTo(f.form, 3);
    GoTo(f.form, 4);
    EXPECT_EQ(f->ComponentNameEdit->GetText(), "MINE");
}

} // namespace
