// The wizard base: form defaults, the parameter record, and the generation sequence with its
// refusals, run with the DIP generator against the stand-in editor and the Padwright double.
#include "WizardTestSupport.h"

#include "DIPDef.h"

#include <cstring>

namespace {

// ---- Defaults ------------------------------------------------------------------------------------

struct DefaultCase {
    float mils;
    int32_t imperial;
    int32_t metric;
};

TEST(DefaultCoord, WholeMilsExactlyAndMillimetresCutToTheTenthBelow)
{
    // Metric: mils -> mm with five decimals -> single precision -> tenths cut -> internal units.
    // 500 mil is 12.7 mm, which single precision holds as 12.6999998..., so it shows as 12.6 mm.
    const DefaultCase cases[] = {
        {10, 100000, 78740},       // 0.2 mm
        {25, 250000, 236220},      // 0.6 mm
        {50, 500000, 472441},      // 1.2 mm
        {70, 700000, 669291},      // 1.7 mm
        {100, 1000000, 984252},    // 2.5 mm
        {150, 1500000, 1496063},   // 3.8 mm
        {200, 2000000, 1968504},   // 5.0 mm
        {500, 5000000, 4960630},   // 12.6 mm
        {600, 6000000, 5984252},   // 15.2 mm
        {1000, 10000000, 9960630}, // 25.3 mm
        {0.5f, 5000, 0},           // 0.0127 mm: below the first tenth
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.mils);
        EXPECT_EQ(DefaultCoord(eImperial, c.mils), c.imperial);
        EXPECT_EQ(DefaultCoord(eMetric, c.mils), c.metric);
    }
    EXPECT_EQ(DefaultCoord(static_cast<RT_PCB::TUnit>(2), 25), -1);
}

TEST(WizardParams, NameIsAShortStringCutTo255)
{
    TWizardParams p = NewRecord(std::string(300, 'x'));
    EXPECT_EQ(p.Name[0], 255);
    EXPECT_EQ(GetParamsName(p), std::string(255, 'x'));
    SetParamsName(p, "DIP8");
    EXPECT_EQ(p.Name[0], 4);
    EXPECT_EQ(std::memcmp(p.Name + 1, "DIP8", 4), 0);
}

// ---- The generation sequence ---------------------------------------------------------------------

// The DIP wizard's imperial defaults (10 pads): a small footprint with pads, tracks and an arc.
TWizardParams DipRecord(const std::string& Name = "DIP10")
{
    TWizardParams p = NewRecord(Name);
    p.PadTemplate = {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded};
    p.Pin1Template = {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRectangular, eRectangular,
                      eRectangular};
    p.Pin1Col = 1;
    p.Pin1Row = 1;
    p.RowCount = 5;
    p.ColCount = 2;
    p.PitchX = 6000000;
    p.PitchY = 1000000;
    p.OutlineWidth = 100000;
    p.OutlineOffset = 850000;
    p.OutlineStyle = 2;
    return p;
}

class Sequence : public GeneratorTest {
protected:
    // Runs a DIP generator on the record; answers the form's number of calls.
    int Run(const TWizardParams& P)
    {
        RecordForm form(P);
        TDIPWizard wizard;
        wizard.Form = &form;
        wizard.Execute();
        return form.calls;
    }

    static bool MadeAnything() { return CallLog().find("CreateObject") != std::string::npos; }
};

// The pad step switches a pad to the top-middle-bottom stack (mode 1) when any one of the X
// size, the Y size or the shape differs between the top and the middle or bottom layers, each
// alone; a pad alike on all three keeps the host's mode (0 for a new pad of the editor).
TEST_F(Sequence, AnyOneDifferenceBetweenTheLayersSwitchesToTheLayerStack)
{
    struct Case {
        const char* What;
        TPadTemplate Template;
        int64_t StackMode;
    } cases[] = {
        {"alike", {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded}, 0},
        {"X middle", {74, 1000000, 500000, 900000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded}, 1},
        {"X bottom", {74, 1000000, 500000, 1000000, 500000, 900000, 500000, 250000, eRounded, eRounded, eRounded}, 1},
        {"Y middle", {74, 1000000, 500000, 1000000, 400000, 1000000, 500000, 250000, eRounded, eRounded, eRounded}, 1},
        {"Y bottom", {74, 1000000, 500000, 1000000, 500000, 1000000, 400000, 250000, eRounded, eRounded, eRounded}, 1},
        {"shape middle",
         {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRectangular, eRounded}, 1},
        {"shape bottom",
         {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRectangular}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TWizardParams p = DipRecord();
        p.PadTemplate = c.Template;
        p.Pin1Template = c.Template;
        p.OutlineWidth = 0;
        NewDocument(Tracewell::DocLibrary);
        Run(p);
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        ASSERT_EQ(d.components[0].pads.size(), 10u);
        for (const DumpObject& pad : d.components[0].pads) {
            EXPECT_EQ(pad.Int("stackMode"), c.StackMode);
            EXPECT_EQ(std::vector<int64_t>({pad.Int("topXSize"), pad.Int("topYSize"), pad.Int("midXSize"),
                                            pad.Int("midYSize"), pad.Int("botXSize"), pad.Int("botYSize")}),
                      std::vector<int64_t>({c.Template.TopX, c.Template.TopY, c.Template.MidX, c.Template.MidY,
                                            c.Template.BottomX, c.Template.BottomY}));
            EXPECT_EQ(std::vector<int64_t>({pad.Int("topShape"), pad.Int("midShape"), pad.Int("botShape")}),
                      std::vector<int64_t>({c.Template.TopShape, c.Template.MidShape, c.Template.BottomShape}));
        }
    }
}

// What the editor answers layer by layer for the pads the pad step makes: in the host's mode 0
// every signal layer shows the top values; in mode 1 layer 1 the top, 2 ... 31 the middle and 32
// the bottom values. The pad step writes no per-layer values of its own in these modes (only the
// corner-radius percentages of a rounded-rectangle layer, as read from the new pad: 0), so the
// dump's own layer stack stays empty. The first pad and the others take different rows, so a
// wrapper reused from one pad to the next must not carry a stack over.
TEST_F(Sequence, EachLayerAnswersTheTopMiddleOrBottomValuesOfItsTemplate)
{
    struct Case {
        const char* What;
        TPadTemplate Template;
        int64_t StackMode;
        PadLayer Top, Middle, Bottom;  // layer 1; layers 2 and 31; layer 32
    };
    const Case cases[] = {
        {"alike",
         {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded},
         0, {1000000, 500000, eRounded, 0}, {1000000, 500000, eRounded, 0}, {1000000, 500000, eRounded, 0}},
        {"X top",
         {74, 1200000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded},
         1, {1200000, 500000, eRounded, 0}, {1000000, 500000, eRounded, 0}, {1000000, 500000, eRounded, 0}},
        {"X middle",
         {74, 1000000, 500000, 900000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded},
         1, {1000000, 500000, eRounded, 0}, {900000, 500000, eRounded, 0}, {1000000, 500000, eRounded, 0}},
        {"X bottom",
         {74, 1000000, 500000, 1000000, 500000, 900000, 500000, 250000, eRounded, eRounded, eRounded},
         1, {1000000, 500000, eRounded, 0}, {1000000, 500000, eRounded, 0}, {900000, 500000, eRounded, 0}},
        {"Y middle",
         {74, 1000000, 500000, 1000000, 400000, 1000000, 500000, 250000, eRounded, eRounded, eRounded},
         1, {1000000, 500000, eRounded, 0}, {1000000, 400000, eRounded, 0}, {1000000, 500000, eRounded, 0}},
        {"Y bottom",
         {74, 1000000, 500000, 1000000, 500000, 1000000, 400000, 250000, eRounded, eRounded, eRounded},
         1, {1000000, 500000, eRounded, 0}, {1000000, 500000, eRounded, 0}, {1000000, 400000, eRounded, 0}},
        {"shape middle",
         {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRectangular, eRounded},
         1, {1000000, 500000, eRounded, 0}, {1000000, 500000, eRectangular, 0}, {1000000, 500000, eRounded, 0}},
        {"shape bottom",
         {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRectangular},
         1, {1000000, 500000, eRounded, 0}, {1000000, 500000, eRounded, 0}, {1000000, 500000, eRectangular, 0}},
        {"rounded-rectangle top",
         {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRoundedRectangular, eRounded, eRounded},
         1, {1000000, 500000, eRoundedRectangular, 0}, {1000000, 500000, eRounded, 0},
         {1000000, 500000, eRounded, 0}},
        {"rounded-rectangle alike",
         {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRoundedRectangular, eRoundedRectangular,
          eRoundedRectangular},
         0, {1000000, 500000, eRoundedRectangular, 0}, {1000000, 500000, eRoundedRectangular, 0},
         {1000000, 500000, eRoundedRectangular, 0}},
    };
    const size_t n = sizeof cases / sizeof cases[0];
    for (size_t i = 0; i < n; ++i) {
        const Case& first = cases[i];
        const Case& other = cases[(i + 1) % n];
        SCOPED_TRACE(std::string("first pad ") + first.What + ", the others " + other.What);
        Editor().Reset();
        Padwright().Reset();
        TWizardParams p = DipRecord();
        p.Pin1Template = first.Template;
        p.PadTemplate = other.Template;
        p.OutlineWidth = 0;
        NewDocument(Tracewell::DocLibrary);
        Run(p);
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        const std::vector<DumpObject>& pads = d.components[0].pads;
        std::vector<PcbHandle> handles = AddedPads();
        ASSERT_EQ(pads.size(), 10u);
        ASSERT_EQ(handles.size(), 10u);
        for (size_t k = 0; k < pads.size(); ++k) {
            const Case& c = pads[k].Str("name") == "1" ? first : other;
            SCOPED_TRACE("pad " + pads[k].Str("name") + " (" + c.What + ")");
            EXPECT_EQ(pads[k].Int("stackMode"), c.StackMode);
            EXPECT_TRUE(pads[k].List("layerStack").empty());
            EXPECT_EQ(PadOnLayer(handles[k], 1), c.Top);
            EXPECT_EQ(PadOnLayer(handles[k], 2), c.Middle);
            EXPECT_EQ(PadOnLayer(handles[k], 31), c.Middle);
            EXPECT_EQ(PadOnLayer(handles[k], 32), c.Bottom);
        }
    }
}

TEST_F(Sequence, InALibraryTheComponentIsAddedWithoutANewDocument)
{
    NewDocument(Tracewell::DocLibrary);
    EXPECT_EQ(Run(DipRecord()), 1);
    ExpectRequests(LibraryRequests("DIP10"));
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    EXPECT_EQ(d.components[0].name, "DIP10");
    EXPECT_EQ(d.components[0].pads.size(), 10u);
    EXPECT_EQ(d.components[0].tracks.size(), 5u);
    EXPECT_EQ(d.components[0].arcs.size(), 1u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Sequence, WithoutALibraryANewOneIsRequestedFirstAndTakesEverything)
{
    for (uint8_t kind : {Tracewell::DocNone, Tracewell::DocOther, Tracewell::DocBoard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Editor().Reset();
        Padwright().Reset();
        // The command was launched from a PCB board's editor; then the user made another document
        // current, or none.
        PcbHandle board = NewDocument(Tracewell::DocBoard);
        if (kind == Tracewell::DocNone)
            Editor().SetCurrentDocument(0);
        else if (kind == Tracewell::DocOther)
            board = NewDocument(kind);
        Run(DipRecord());
        PcbHandle library = Editor().GetCurrentDocument();
        ASSERT_NE(library, 0u);
        ASSERT_NE(library, board);
        EXPECT_EQ(Editor().GetDocumentKind(library), Tracewell::DocLibrary);
        // The new library's editor window: the stand-in gives 0x10000 + its handle.
        const uint32_t window = 0x10000 + library;
        ExpectRequests({{"Client:CreateNewDocument", "DocumentType=PCBLib", 4096, 0},
                        {"PCB:CreateComponent", "FootPrint=DIP10", 4096, window},
                        {"PCB:Zoom", "Action=All", 4096, window}});
        // Every object went into the new library, none onto the user's document.
        std::string log = CallLog();
        size_t added = 0;
        for (size_t at = log.find("AddObjectToContainer "); at != std::string::npos;
             at = log.find("AddObjectToContainer ", at + 1)) {
            ++added;
            EXPECT_EQ(log.compare(at + 21, std::to_string(library).size() + 1, std::to_string(library) + " "), 0)
                << log.substr(at, 40);
        }
        EXPECT_EQ(added, 16u) << "10 pads, 5 tracks, 1 arc";
        EXPECT_EQ(ReadDump().components.at(0).pads.size(), 10u);
    }
}

TEST_F(Sequence, NoLibraryAfterTheRequestMakesNothing)
{
    // The host accepts the request but no PCB library comes up: the board stays current.
    NewDocument(Tracewell::DocBoard);
    Padwright().SetAnswer("Client:CreateNewDocument", S_OK);
    Run(DipRecord());
    ExpectRequests({{"Client:CreateNewDocument", "DocumentType=PCBLib", 4096, 0}});
    EXPECT_FALSE(MadeAnything());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Cannot find any PCB Library file.");
}

TEST_F(Sequence, ANameWithTheParameterSeparatorIsRefusedBeforeAnything)
{
    NewDocument(Tracewell::DocBoard);
    Run(DipRecord("DIP|Action=All"));
    ExpectRequests({});
    EXPECT_FALSE(MadeAnything());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], SNameHasSeparator);
}

TEST_F(Sequence, ABlankNameIsRefusedBeforeAnything)
{
    // The parameter string trims a value of spaces (and control characters) to nothing: such a
    // name would reach the editor as "FootPrint= ".
    for (const char* name : {"", " ", "   ", "\t \r"}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        Editor().Reset();
        Padwright().Reset();
        Messages().clear();
        NewDocument(Tracewell::DocBoard);
        Run(DipRecord(name));
        ExpectRequests({});
        EXPECT_FALSE(MadeAnything());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], SNameBlank);
    }
    // Spaces around a name are the host's to trim: the name goes as it is.
    Messages().clear();
    NewDocument(Tracewell::DocLibrary);
    Run(DipRecord(" DIP8 "));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(MadeAnything());
}

TEST_F(Sequence, AFailingRequestStopsTheRun)
{
    NewDocument(Tracewell::DocLibrary);
    Padwright().SetAnswer("PCB:CreateComponent", E_FAIL);
    Run(DipRecord());
    ExpectRequests({{"PCB:CreateComponent", "FootPrint=DIP10", 4096, 0x4242}});
    EXPECT_FALSE(MadeAnything());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("PCB:CreateComponent"), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("0x80004005"), std::string::npos) << Messages()[0];
}

TEST_F(Sequence, WithoutPadwrightNothingIsCalledOrMade)
{
    NewDocument(Tracewell::DocLibrary);
    UnloadPadwright();
    Run(DipRecord());
    EXPECT_FALSE(MadeAnything());
    EXPECT_EQ(Editor().GetRequestCount(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], SPadwrightMissing);
}

TEST_F(Sequence, WithoutThePcbEditorNothingIsReadOrMade)
{
    UnloadEditor();
    EXPECT_EQ(Run(DipRecord()), 0) << "the form is not read";
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Sequence, AFootprintBeyondThirtyTwoBitsIsRefusedBeforeAnything)
{
    NewDocument(Tracewell::DocBoard);
    TWizardParams huge = DipRecord();
    huge.RowCount = 5000;
    huge.PitchY = 1000000;  // the last row would lie at -4,999,000,000
    Run(huge);
    ExpectRequests({});
    EXPECT_FALSE(MadeAnything());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], SFootprintOutOfRange);
}

TEST_F(Sequence, AFootprintPushedOutOfRangeByTheOriginIsRefusedBeforeTheComponent)
{
    // The second pad column lies 6,000,000 right of the origin.
    NewDocument(Tracewell::DocLibrary, 2145000000, 0);
    Run(DipRecord());
    ExpectRequests({});
    EXPECT_FALSE(MadeAnything());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], SFootprintOutOfRange);

    // Just inside: 2,141,000,000 + 6,000,000 fits.
    Editor().Reset();
    Padwright().Reset();
    Messages().clear();
    NewDocument(Tracewell::DocLibrary, 2141000000, 0);
    Run(DipRecord());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadDump().components.at(0).pads.at(5).Int("x"), 2147000000);
    EXPECT_EQ(ReadDump().components.at(0).tracks.at(2).Int("x"), 2146150000);
}

TEST_F(Sequence, NoOutlineWidthNoOutline)
{
    NewDocument(Tracewell::DocLibrary);
    TWizardParams p = DipRecord();
    p.OutlineWidth = 0;
    Run(p);
    Dump d = ReadDump();
    EXPECT_EQ(d.components.at(0).pads.size(), 10u);
    EXPECT_TRUE(d.components.at(0).tracks.empty());
    EXPECT_TRUE(d.components.at(0).arcs.empty());
}

}  // namespace
