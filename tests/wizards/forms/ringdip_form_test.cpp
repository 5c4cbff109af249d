// The LCC, quad and DIP forms made in this program from their form sources and pictures (the
// program carries them, as fpw_lcc, fpw_quad and fpw_dip do): defaults as shown in both unit
// systems, the picture swaps, the naming picture clicked twice, the name proposed on entering the
// name page and again on re-entry, DIP's pairs and its pad-count rule; a distinct length typed
// into every edit through its window, every first-pad button clicked, the shape lists' items.
// Metric defaults are cut to tenths of a millimetre (25 mil 0.6mm 236,220; 100 mil 2.5mm 984,252;
// 10 mil 0.2mm 78,740; 50 mil 1.2mm 472,441; 70 mil 1.7mm 669,291; 150 mil 3.8mm 1,496,063;
// 600 mil 15.2mm 5,984,252).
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

// A length typed into one edit, in each unit system: the text and the value worked by hand
// (typed millimetres: Round(mm / 0.0254 x 10,000); typed mils: x 10,000).
struct Typed {
    const char* text[2]; // metric, imperial
    int32_t value[2];
};

// Seven distinct lengths, one per edit: a value read from the neighbouring edit, or two fields
// swapped, lands a different number.
const Typed PadX = {{"0.8", "31"}, {314961, 310000}};
const Typed PadY = {{"2.2", "87"}, {866142, 870000}};
const Typed Width = {{"0.15", "13"}, {59055, 130000}};
const Typed SpacingX = {{"1.1", "47"}, {433071, 470000}};
const Typed SpacingY = {{"1.3", "53"}, {511811, 530000}};
const Typed OffsetX = {{"1.6", "71"}, {629921, 710000}};
const Typed OffsetY = {{"1.9", "79"}, {748031, 790000}};

// Every length edit of the LCC and quad forms typed through its window on its own page, the shape
// boxes swapped with the keyboard and the counts typed: each value in its own field. The outline
// offset: LCC Trunc(TopY / 2 - W / 2); quad the negative of that less 250,000 (25 mil).
// Metric: LCC Trunc(433,071 - 29,527.5) = 403,543; imperial Trunc(435,000 - 65,000) = 370,000.
TEST(RingForms, EveryLengthTypedLandsInItsOwnField)
{
    struct Edit {
        TEditCoord* TRingForm::*edit;
        int page;
        const Typed* typed;
    };
    const Edit edits[] = {
        {&TRingForm::CommonPadsSizeXEditCoord, 1, &PadX},   {&TRingForm::CommonPadsSizeYEditCoord, 1, &PadY},
        {&TRingForm::WidthEditCoord, 3, &Width},            {&TRingForm::PadSpacingXEditCoord, 4, &SpacingX},
        {&TRingForm::PadSpacingYEditCoord, 4, &SpacingY},   {&TRingForm::RowOffsetXEditCoord, 4, &OffsetX},
        {&TRingForm::RowOffsetYEditCoord, 4, &OffsetY},
    };
    struct Case {
        const Ring* ring;
        RT_PCB::TUnit units;
        int32_t outlineOffset;
    };
    const Case cases[] = {
        {&Rings[0], Metric, 403543},
        {&Rings[0], Imperial, 370000},
        {&Rings[1], Metric, -403543 - 250000},
        {&Rings[1], Imperial, -370000 - 250000},
    };
    for (const Case& c : cases) {
        const int u = c.units == Metric ? 0 : 1;
        SCOPED_TRACE(std::string(c.ring->family) + (u == 0 ? " metric" : " imperial"));
        Owned<TRingForm> f(c.ring->create(c.units));
        for (const Edit& e : edits) {
            GoTo(f.form, e.page);
            TypeInto(f.form->*e.edit, e.typed->text[u]);
        }
        GoTo(f.form, 2);
        ClickWindow(f->PadOneEditShape->Handle());
        PressKey(f->PadOneEditShape->Handle(), VK_DOWN);
        ClickWindow(f->CommonPadsEditShape->Handle());
        PressKey(f->CommonPadsEditShape->Handle(), VK_UP);
        GoTo(f.form, 6);
        TypeInto(f->NumberOfRowsSpinEdit, "3");
        TypeInto(f->NumberOfColumnsSpinEdit, "7");
        GoTo(f.form, 8);

        TWizardParams p{};
        f->FillParameters(&p);
        const int32_t x = PadX.value[u], y = PadY.value[u];
        for (const TPadTemplate* t : {&p.PadTemplate, &p.Pin1Template}) {
            SCOPED_TRACE(t == &p.PadTemplate ? "every pad" : "first pad");
            EXPECT_EQ(+t->Layer, 1);
            // The first pad's box went from round to rectangular, the others' the other way.
            ExpectPadLayers(*t, {x, x, x, y, y, y, 0, t == &p.PadTemplate ? eRounded : eRectangular});
        }
        EXPECT_EQ(+p.OutlineWidth, Width.value[u]);
        EXPECT_EQ(+p.PitchX, SpacingX.value[u]);
        EXPECT_EQ(+p.PitchY, SpacingY.value[u]);
        EXPECT_EQ(+p.RowOffsetX, OffsetX.value[u]);
        EXPECT_EQ(+p.RowOffsetY, OffsetY.value[u]);
        EXPECT_EQ(+p.OutlineOffset, c.outlineOffset);
        EXPECT_EQ(+p.RowCount, 3);
        EXPECT_EQ(+p.ColCount, 7);
        // Counter-clockwise from the top-left corner: the left side's last pad, index R.
        EXPECT_EQ(+p.Pin1Col, 4);
        EXPECT_EQ(+p.Pin1Row, 3);
        EXPECT_EQ(+p.OutlineStyle, 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.Name + 1), p.Name[0]), std::string(c.ring->name) + "20");
        f->Hide();
    }
}

// Both shape boxes offer exactly "Round" and "Rectangular", in this order.
TEST(RingForms, ShapeListsOfferRoundAndRectangularOnly)
{
    const std::vector<std::string> items = {"Round", "Rectangular"};
    for (const Ring& r : Rings) {
        SCOPED_TRACE(r.family);
        Owned<TRingForm> f(r.create(Imperial));
        EXPECT_EQ(ItemsOf(f->PadOneEditShape), items);
        EXPECT_EQ(ItemsOf(f->CommonPadsEditShape), items);
    }
}

// Each of the eight first-pad buttons clicked on page 5, in both naming directions, with 5 rows
// and 8 columns typed: the middle of the top and bottom sides is index Trunc(9 / 2) = 4, of the
// left and right sides Trunc(6 / 2) = 3; a corner takes the pad from which the numbering runs
// away: clockwise the first pad of the side that starts there, counter-clockwise the last pad
// (index R or C) of the side that ends there.
TEST(RingForms, EveryFirstPadButtonClickedGivesItsPad)
{
    struct Case {
        TXPRadioButton* TRingForm::*button;
        TFirstPad clockwise, counterClockwise;
    };
    const Case cases[] = {
        {&TRingForm::PadOneTopLeftRadioButton, {1, 1}, {4, 5}},
        {&TRingForm::PadOneTopMidRadioButton, {1, 4}, {1, 4}},
        {&TRingForm::PadOneTopRightRadioButton, {2, 1}, {1, 8}},
        {&TRingForm::PadOneRightMidRadioButton, {2, 3}, {2, 3}},
        {&TRingForm::PadOneBotRightRadioButton, {3, 1}, {2, 5}},
        {&TRingForm::PadOneBotMidRadioButton, {3, 4}, {3, 4}},
        {&TRingForm::PadOneBotLeftRadioButton, {4, 1}, {3, 8}},
        {&TRingForm::PadOneLeftMidRadioButton, {4, 3}, {4, 3}},
    };
    for (const Ring& r : Rings) {
        SCOPED_TRACE(r.family);
        Owned<TRingForm> f(r.create(Imperial));
        GoTo(f.form, 6);
        TypeInto(f->NumberOfRowsSpinEdit, "5");
        TypeInto(f->NumberOfColumnsSpinEdit, "8");
        GoTo(f.form, 5);
        for (uint8_t direction : {RingCounterClockwise, RingClockwise}) {
            if (f->NamingDirection != direction) {
                // The naming picture takes the click through the sheet it lies on.
                TImage* image = f->NamingOrderImage;
                ClickWindow(image->Parent()->Handle(), image->Left() + 8, image->Top() + 8);
            }
            ASSERT_EQ(+f->NamingDirection, +direction);
            for (const Case& c : cases) {
                TXPRadioButton* button = f.form->*c.button;
                SCOPED_TRACE(button->Name() + (direction == RingClockwise ? " clockwise" : " counter-clockwise"));
                ClickWindow(button->Handle());
                EXPECT_TRUE(button->GetChecked());
                for (const Case& other : cases) {
                    if (other.button != c.button) {
                        EXPECT_FALSE((f.form->*other.button)->GetChecked()) << (f.form->*other.button)->Name();
                    }
                }
                TWizardParams p{};
                f->FillParameters(&p);
                const TFirstPad want = direction == RingClockwise ? c.clockwise : c.counterClockwise;
                EXPECT_EQ(+p.Pin1Col, want.Side);
                EXPECT_EQ(+p.Pin1Row, want.Index);
                EXPECT_EQ(+p.NamingDirection, +direction);
            }
        }
        f->Hide();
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

// Every length edit of the DIP form typed through its window, each a distinct value: the outer X
// into the first edit of its pair and the outer Y into the second, so both directions of the
// mirroring are used; leaving an edit by clicking the next one runs its exit. Outline offset:
// 250,000 + W + Trunc(TopX / 2): metric 250,000 + 59,055 + 433,071 = 742,126; imperial
// 250,000 + 110,000 + 465,000 = 825,000.
TEST(DipForm, EveryLengthTypedLandsInItsOwnField)
{
    const Typed outerX = {{"2.2", "93"}, {866142, 930000}};
    const Typed middleX = {{"1.1", "41"}, {433071, 410000}};
    const Typed outerY = {{"1.3", "57"}, {511811, 570000}};
    const Typed middleY = {{"0.8", "29"}, {314961, 290000}};
    const Typed hole = {{"0.5", "19"}, {196850, 190000}};
    const Typed spacingX = {{"11.1", "430"}, {4370079, 4300000}};
    const Typed spacingY = {{"1.9", "83"}, {748031, 830000}};
    const Typed width = {{"0.15", "11"}, {59055, 110000}};
    struct Edit {
        TEditCoord* TDIPForm::*edit;
        int page;
        const Typed* typed;
    };
    const Edit edits[] = {
        {&TDIPForm::ExternalSizeXEditCoord1, 1, &outerX}, {&TDIPForm::InternalSizeXEditCoord, 1, &middleX},
        {&TDIPForm::ExternalSizeYEditCoord2, 1, &outerY}, {&TDIPForm::InternalSizeYEditCoord, 1, &middleY},
        {&TDIPForm::HoleSizeEditCoord, 1, &hole},         {&TDIPForm::PadSpacingXEditCoord, 2, &spacingX},
        {&TDIPForm::PadSpacingYEditCoord, 2, &spacingY},  {&TDIPForm::WidthEditCoord, 3, &width},
    };
    const int32_t outlineOffset[2] = {742126, 825000};
    for (RT_PCB::TUnit units : {Metric, Imperial}) {
        const int u = units == Metric ? 0 : 1;
        SCOPED_TRACE(u == 0 ? "metric" : "imperial");
        Owned<TDIPForm> f(TDIPForm::Create(units));
        for (const Edit& e : edits) {
            GoTo(f.form, e.page);
            TypeInto(f.form->*e.edit, e.typed->text[u]);
        }
        GoTo(f.form, 4);
        TypeInto(f->NumberOfPinsSpinEdit, "14");
        GoTo(f.form, 6);
        EXPECT_EQ(f->ExternalSizeXEditCoord2->GetState(), outerX.value[u]) << "the pair mirrored";
        EXPECT_EQ(f->ExternalSizeYEditCoord1->GetState(), outerY.value[u]) << "the pair mirrored";

        TWizardParams p{};
        f->FillParameters(&p);
        for (const TPadTemplate* t : {&p.PadTemplate, &p.Pin1Template}) {
            SCOPED_TRACE(t == &p.PadTemplate ? "every pad" : "first pad");
            EXPECT_EQ(+t->Layer, 74);
            ExpectPadLayers(*t, {outerX.value[u], middleX.value[u], outerX.value[u], outerY.value[u], middleY.value[u],
                                 outerY.value[u], hole.value[u], t == &p.PadTemplate ? eRounded : eRectangular});
        }
        EXPECT_EQ(+p.PitchX, spacingX.value[u]);
        EXPECT_EQ(+p.PitchY, spacingY.value[u]);
        EXPECT_EQ(+p.OutlineWidth, width.value[u]);
        EXPECT_EQ(+p.OutlineOffset, outlineOffset[u]);
        EXPECT_EQ(+p.RowCount, 7);
        EXPECT_EQ(+p.ColCount, 2);
        EXPECT_EQ(+p.Pin1Col, 1);
        EXPECT_EQ(+p.Pin1Row, 1);
        EXPECT_EQ(+p.OutlineStyle, 2);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.Name + 1), p.Name[0]), "DIP14");
        f->Hide();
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
