// The SO form made in this program from its form source and pictures (as fpw_so carries them):
// defaults as shown in both unit systems, the pad-count labels (no special case for 0 or less)
// and the name proposed on entering the name page and again on re-entry.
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
