// The edge-connector form made in this program from its form source and pictures (as fpw_econn
// carries them): defaults as shown in both unit systems, the naming arrow clicked twice with both
// pictures swapped, and a name that never changes on entering its page.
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
