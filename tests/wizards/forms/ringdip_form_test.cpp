// The LCC, quad and DIP forms made in this program from their form sources and pictures (the
// program carries them, as fpw_lcc, fpw_quad and fpw_dip do): defaults as shown in both unit
// systems, the picture swaps, the naming picture clicked twice, the name proposed on entering the
// name page and again on re-entry, DIP's pairs and its pad-count rule. Metric defaults are cut to
// tenths of a millimetre (25 mil 0.6mm 236,220; 100 mil 2.5mm 984,252; 10 mil 0.2mm 78,740;
// 50 mil 1.2mm 472,441; 70 mil 1.7mm 669,291; 150 mil 3.8mm 1,496,063; 600 mil 15.2mm 5,984,252).
#include "FormTestSupport.h"

#include "Dipnb.h"
#include "LCCNB.h"
#include "Quadnb.h"

using namespace formtest;

namespace {

// ---- LCC and quad --------------------------------------------------------------------------------

struct Ring {
    const char* family;
    TRingForm* (*create)(RT_PCB::TUnit);
    const char* name;
    Coord rowOffset[2]; // metric, imperial
    int32_t rows, columns;
    const char *round, *rectangular, *clockwise, *counterClockwise;
};

const Ring Rings[] = {
    {"LCC", [](RT_PCB::TUnit u) -> TRingForm* { return TLCCForm::Create(u); }, "LCC",
     {{"1.7mm", 669291}, {"70mil", 700000}}, 4, 9, "LCCRND", "LCCREC", "LCCCLOCKWISE", "LCCCOUNTERCLOCKWISE"},
    {"Quad", [](RT_PCB::TUnit u) -> TRingForm* { return TQuadForm::Create(u); }, "Quad",
     {{"3.8mm", 1496063}, {"150mil", 1500000}}, 10, 10, "QUADRND", "QUADREC", "QUADCLOCKWISE",
     "QUADCOUNTERCLOCKWISE"},
};

TEST(RingForms, DefaultsAsShownInBothUnitSystems)
{
    for (const Ring& r : Rings) {
        for (RT_PCB::TUnit u : {Metric, Imperial}) {
            SCOPED_TRACE(std::string(r.family) + (u == Metric ? " metric" : " imperial"));
            Owned<TRingForm> f(r.create(u));
            const bool m = u == Metric;
            EXPECT_EQ(f->CompWizard->CurrentPage(), 1);
            EXPECT_EQ(Read(f->CommonPadsSizeXEditCoord), (m ? Coord{"0.6mm", 236220} : Coord{"25mil", 250000}));
            EXPECT_EQ(Read(f->CommonPadsSizeYEditCoord), (m ? Coord{"2.5mm", 984252} : Coord{"100mil", 1000000}));
            EXPECT_EQ(Read(f->WidthEditCoord), (m ? Coord{"0.2mm", 78740} : Coord{"10mil", 100000}));
            EXPECT_EQ(Read(f->PadSpacingXEditCoord), (m ? Coord{"1.2mm", 472441} : Coord{"50mil", 500000}));
            EXPECT_EQ(Read(f->PadSpacingYEditCoord), (m ? Coord{"1.2mm", 472441} : Coord{"50mil", 500000}));
            EXPECT_EQ(Read(f->RowOffsetXEditCoord), r.rowOffset[m ? 0 : 1]);
            EXPECT_EQ(Read(f->RowOffsetYEditCoord), r.rowOffset[m ? 0 : 1]);
            EXPECT_EQ(f->PadOneEditShape->GetState(), eRounded);
            EXPECT_EQ(f->PadOneEditShape->GetText(), "Round");
            EXPECT_EQ(f->CommonPadsEditShape->GetState(), eRectangular);
            EXPECT_EQ(f->CommonPadsEditShape->GetText(), "Rectangular");
            EXPECT_EQ(f->NumberOfRowsSpinEdit->GetValue(), r.rows);
            EXPECT_EQ(f->NumberOfColumnsSpinEdit->GetValue(), r.columns);
            EXPECT_EQ(f->ComponentNameEdit->GetText(), r.name);
            EXPECT_EQ(+f->NamingDirection, 1);
            EXPECT_TRUE(f->PadOneTopLeftRadioButton->GetChecked());
            for (TXPRadioButton* b : {f->PadOneTopMidRadioButton, f->PadOneTopRightRadioButton,
                                      f->PadOneRightMidRadioButton, f->PadOneLeftMidRadioButton,
                                      f->PadOneBotLeftRadioButton, f->PadOneBotMidRadioButton,
                                      f->PadOneBotRightRadioButton})
                EXPECT_FALSE(b->GetChecked()) << b->Name();
            EXPECT_TRUE(Shown(f->PadOneShapeImage) == Expected(r.round));
            EXPECT_TRUE(Shown(f->CommonPadsShapeImage) == Expected(r.rectangular));
            EXPECT_TRUE(Shown(f->NamingOrderImage) == Expected(r.counterClockwise));
        }
    }
}

TEST(RingForms, ShapeBoxesSwapTheirPictures)
{
    for (const Ring& r : Rings) {
        SCOPED_TRACE(r.family);
        Owned<TRingForm> f(r.create(Imperial));
        ASSERT_FALSE(Expected(r.round) == Expected(r.rectangular)) << "the two pictures differ";
        struct Box {
            TEditShape* box;
            TImage* image;
            void (TRingForm::*change)(TObject*);
        };
        for (const Box& b : {Box{f->PadOneEditShape, f->PadOneShapeImage, &TRingForm::PadOneEditShapeChange},
                             Box{f->CommonPadsEditShape, f->CommonPadsShapeImage, &TRingForm::CommonPadsEditShapeChange}}) {
            SCOPED_TRACE(b.box->Name());
            for (TShape s : {eRectangular, eRounded, eRectangular}) {
                b.box->SetState(s);
                (f.form->*b.change)(b.box);
                EXPECT_TRUE(Shown(b.image) == Expected(s == eRounded ? r.round : r.rectangular)) << int(s);
            }
        }
    }
}

// Direction 1 -> 0 -> 1 with its pictures; the top-left button chooses side 1 index 1 clockwise,
// side 4 index R counter-clockwise.
TEST(RingForms, NamingPictureClickedTwice)
{
    for (const Ring& r : Rings) {
        SCOPED_TRACE(r.family);
        Owned<TRingForm> f(r.create(Imperial));
        TWizardParams p{};
        f->NamingOrderImageClick(f->NamingOrderImage);
        EXPECT_EQ(+f->NamingDirection, 0);
        EXPECT_TRUE(Shown(f->NamingOrderImage) == Expected(r.clockwise));
        f->FillParameters(&p);
        EXPECT_EQ(+p.NamingDirection, 0);
        EXPECT_EQ(+p.Pin1Col, 1);
        EXPECT_EQ(+p.Pin1Row, 1);
        f->NamingOrderImageClick(f->NamingOrderImage);
        EXPECT_EQ(+f->NamingDirection, 1);
        EXPECT_TRUE(Shown(f->NamingOrderImage) == Expected(r.counterClockwise));
        f->FillParameters(&p);
        EXPECT_EQ(+p.NamingDirection, 1);
        EXPECT_EQ(+p.Pin1Col, 4);
        EXPECT_EQ(+p.Pin1Row, r.rows);
    }
}

// Entering page 7 names the component after its pad count, replacing what was typed; another
// page leaves the name alone.
TEST(RingForms, NameProposedOnEnteringTheNamePageAndAgainOnReEntry)
{
    for (const Ring& r : Rings) {
        SCOPED_TRACE(r.family);
        Owned<TRingForm> f(r.create(Imperial));
        GoTo(f.form, 6);
        f->NumberOfRowsSpinEdit->SetValue(5);
        f->NumberOfColumnsSpinEdit->SetValue(6);
        GoTo(f.form, 7);
        ASSERT_EQ(f->CompWizard->CurrentPage(), 7);
        EXPECT_EQ(f->ComponentNameEdit->GetText(), std::string(r.name) + "22");
        f->ComponentNameEdit->SetText("MINE");
        GoTo(f.form, 8);
        EXPECT_EQ(f->ComponentNameEdit->GetText(), "MINE");
        GoTo(f.form, 6);
        f->NumberOfColumnsSpinEdit->SetValue(7);
        GoTo(f.form, 7);
        EXPECT_EQ(f->ComponentNameEdit->GetText(), std::string(r.name) + "24");
    }
}

// ---- DIP -----------------------------------------------------------------------------------------

TEST(DipForm, DefaultsAsShownInBothUnitSystems)
{
    for (RT_PCB::TUnit u : {Metric, Imperial}) {
        SCOPED_TRACE(u == Metric ? "metric" : "imperial");
        Owned<TDIPForm> f(TDIPForm::Create(u));
        const bool m = u == Metric;
        const Coord x = m ? Coord{"2.5mm", 984252} : Coord{"100mil", 1000000};
        const Coord y = m ? Coord{"1.2mm", 472441} : Coord{"50mil", 500000};
        EXPECT_EQ(f->CompWizard->CurrentPage(), 1);
        EXPECT_EQ(Read(f->ExternalSizeXEditCoord1), x);
        EXPECT_EQ(Read(f->ExternalSizeXEditCoord2), x);
        EXPECT_EQ(Read(f->InternalSizeXEditCoord), x);
        EXPECT_EQ(Read(f->ExternalSizeYEditCoord1), y);
        EXPECT_EQ(Read(f->ExternalSizeYEditCoord2), y);
        EXPECT_EQ(Read(f->InternalSizeYEditCoord), y);
        EXPECT_EQ(Read(f->HoleSizeEditCoord), (m ? Coord{"0.6mm", 236220} : Coord{"25mil", 250000}));
        EXPECT_EQ(Read(f->PadSpacingXEditCoord), (m ? Coord{"15.2mm", 5984252} : Coord{"600mil", 6000000}));
        EXPECT_EQ(Read(f->PadSpacingYEditCoord), x);
        EXPECT_EQ(Read(f->WidthEditCoord), (m ? Coord{"0.2mm", 78740} : Coord{"10mil", 100000}));
        EXPECT_EQ(f->NumberOfPinsSpinEdit->GetValue(), 10);
        EXPECT_EQ(f->Label3->Caption(), "5");
        EXPECT_EQ(f->Label5->Caption(), "5");
        EXPECT_EQ(f->ComponentNameEdit->GetText(), "DIP");
        EXPECT_TRUE(Shown(f->PadStackImage) == Expected("PADSTACK"));
        EXPECT_TRUE(Shown(f->PadSpacingImage) == Expected("PADSPACING"));
        EXPECT_TRUE(Shown(f->DIPImage) == Expected("DIP"));
        EXPECT_TRUE(Shown(f->OutlineImage) == Expected("OUTLINE"));
    }
}

// Leaving either edit of a pair copies it over the other.
TEST(DipForm, LeavingOneEditOfAPairCopiesItIntoTheOther)
{
    Owned<TDIPForm> f(TDIPForm::Create(Imperial));
    struct Pair {
        TEditCoord* left;
        void (TDIPForm::*exit)(TObject*);
        TEditCoord* other;
    };
    const Pair pairs[] = {
        {f->ExternalSizeXEditCoord1, &TDIPForm::ExternalSizeXEditCoord1Exit, f->ExternalSizeXEditCoord2},
        {f->ExternalSizeXEditCoord2, &TDIPForm::ExternalSizeXEditCoord2Exit, f->ExternalSizeXEditCoord1},
        {f->ExternalSizeYEditCoord1, &TDIPForm::ExternalSizeYEditCoord1Exit, f->ExternalSizeYEditCoord2},
        {f->ExternalSizeYEditCoord2, &TDIPForm::ExternalSizeYEditCoord2Exit, f->ExternalSizeYEditCoord1},
    };
    int typed = 61;
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.left->Name());
        p.left->SetText(std::to_string(typed) + "mil");
        (f.form->*p.exit)(p.left);
        EXPECT_EQ(Read(p.other), (Coord{std::to_string(typed) + "mil", typed * 10000}));
        ++typed;
    }
}

// A value typed into the second edit of a pair and left with Enter: the wizard panel takes the
// key, the edit keeps the focus (its exit has not run), and the form still reads one value.
TEST(DipForm, ValueTypedIntoTheSecondEditLeftWithEnterIsReadForBothLayers)
{
    Owned<TDIPForm> f(TDIPForm::Create(Imperial));
    f->Show();
    f->ExternalSizeYEditCoord2->SetFocus();
    f->ExternalSizeYEditCoord2->SetText("35mil");
    HWND edit = f->ExternalSizeYEditCoord2->Handle();
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
    Application()->ProcessMessages();
    EXPECT_EQ(f->ActiveControl(), f->ExternalSizeYEditCoord2) << "Enter does not leave the edit";
    EXPECT_EQ(f->CompWizard->CurrentPage(), 1);
    TWizardParams p{};
    f->FillParameters(&p);
    EXPECT_EQ(+p.PadTemplate.TopY, 350000);
    EXPECT_EQ(+p.PadTemplate.BottomY, 350000);
    EXPECT_EQ(+p.Pin1Template.TopY, 350000);
    EXPECT_EQ(+p.Pin1Template.BottomY, 350000);
    EXPECT_EQ(+p.PadTemplate.MidY, 500000) << "the middle layers keep their own size";
    f->Hide();
}

// 0 or less is forced to 0 with both labels "0"; otherwise the labels show half the pads.
TEST(DipForm, NumberOfPinsChangeForcesZeroOrLessToZero)
{
    Owned<TDIPForm> f(TDIPForm::Create(Imperial));
    struct Case {
        int32_t typed, value;
        const char* label;
    };
    const Case cases[] = {{11, 11, "5"}, {1, 1, "0"}, {0, 0, "0"}, {-3, 0, "0"}, {12, 12, "6"}, {-1, 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f->NumberOfPinsSpinEdit->SetValue(c.typed);
        f->NumberOfPinsSpinEditChange(f->NumberOfPinsSpinEdit);
        EXPECT_EQ(f->NumberOfPinsSpinEdit->GetValue(), c.value);
        EXPECT_EQ(f->Label3->Caption(), c.label);
        EXPECT_EQ(f->Label5->Caption(), c.label);
    }
}

TEST(DipForm, NameProposedOnEnteringTheNamePageAndAgainOnReEntry)
{
    Owned<TDIPForm> f(TDIPForm::Create(Metric));
    GoTo(f.form, 4);
    f->NumberOfPinsSpinEdit->SetValue(11);
    GoTo(f.form, 5);
    ASSERT_EQ(f->CompWizard->CurrentPage(), 5);
    EXPECT_EQ(f->ComponentNameEdit->GetText(), "DIP11") << "the pad count, not twice the pads per column";
    f->ComponentNameEdit->SetText("MINE");
    GoTo(f.form, 6);
    EXPECT_EQ(f->ComponentNameEdit->GetText(), "MINE");
    GoTo(f.form, 4);
    f->NumberOfPinsSpinEdit->SetValue(14);
    GoTo(f.form, 5);
    EXPECT_EQ(f->ComponentNameEdit->GetText(), "DIP14");
}

} // namespace
