// The edge-connector generator: a row of fingers "A1" ... on the top layer and the same row "B1" ...
// on the bottom layer; finger 1 and every tenth finger rectangular; no outline.
#include "WizardTestSupport.h"

#include "Econndef.h"

namespace {

// The form's record: Count fingers of X x Y, Pitch apart. The templates' layer is not written by
// the form; the first-pad row is 1, or the count from the right.
TWizardParams EdgeRecord(uint8_t Direction, int32_t Count, int32_t X = 500000, int32_t Y = 2000000,
                         int32_t Pitch = 1000000)
{
    TWizardParams p = NewRecord("Edge Connector");
    p.NamingDirection = Direction;
    p.PadTemplate = {0, X, Y, X, Y, X, Y, 0, eRounded, eRounded, eRounded};
    p.Pin1Template = {0, X, Y, X, Y, X, Y, 0, eRectangular, eRectangular, eRectangular};
    p.ColCount = Count;
    p.Pin1Col = 1;
    p.Pin1Row = Direction == 3 ? Count : 1;
    p.PitchX = Pitch;
    return p;
}

// Kinds: 0 top round, 1 top rectangular, 2 bottom round, 3 bottom rectangular.
std::vector<PadKind> FingerKinds(int64_t X = 500000, int64_t Y = 2000000)
{
    return {{1, X, Y, X, Y, X, Y, 0, eRounded, eRounded, eRounded, 0},
            {1, X, Y, X, Y, X, Y, 0, eRectangular, eRectangular, eRectangular, 0},
            {32, X, Y, X, Y, X, Y, 0, eRounded, eRounded, eRounded, 0},
            {32, X, Y, X, Y, X, Y, 0, eRectangular, eRectangular, eRectangular, 0}};
}

void MarkFingers(std::vector<PadAt>& pads)
{
    for (PadAt& p : pads)
        p.kind = p.name[0] == 'A' ? 0 : 2;
    for (const char* name : {"A1", "A10", "A20"})
        SetKind(pads, name, 1);
    for (const char* name : {"B1", "B10", "B20"})
        SetKind(pads, name, 3);
}

class EdgeConnector : public GeneratorTest {
protected:
    void Run(const TWizardParams& P)
    {
        RecordForm form(P);
        wizard.Form = &form;
        wizard.Execute();
        wizard.Form = nullptr;
    }
    TEdgeConnectorWizard wizard;
};

TEST_F(EdgeConnector, LeftToRightInBothUnitSystems)
{
    // 25 fingers of 50 x 200 mil (1.2 x 5.0 mm), 100 mil (2.5 mm) apart: from the origin to the
    // right on both layers, Y = 0, the host's rotation.
    struct {
        const char* label;
        int32_t x, y, pitch;
    } cases[] = {{"imperial", 500000, 2000000, 1000000}, {"metric", 472441, 1968504, 984252}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Editor().Reset();
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary);
        Run(EdgeRecord(2, 25, c.x, c.y, c.pitch));
        EXPECT_EQ(wizard.Params.OffsetX, 0);
        ExpectRequests(LibraryRequests("Edge Connector"));
        std::vector<PadAt> pads;
        AddRow(pads, 25, 0, 0, c.pitch, 0, 0, 1, 1, "A");
        AddRow(pads, 25, 0, 0, c.pitch, 0, 0, 1, 1, "B");
        MarkFingers(pads);
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        ExpectPads(d.components[0].pads, pads, FingerKinds(c.x, c.y));
        EXPECT_TRUE(d.components[0].tracks.empty());
        EXPECT_TRUE(d.components[0].arcs.empty());
    }
}

TEST_F(EdgeConnector, RightToLeftPutsFingerOneOnTheOrigin)
{
    // OffsetX = 100 mil * (1 - 25); "A1" at 0, "A2" at -100 mil ... "A25" at -2,400 mil. The
    // fingers are made from the left, so the row reads A25 ... A1.
    NewDocument(Tracewell::DocLibrary, 3000000, 4000000);
    Run(EdgeRecord(3, 25));
    EXPECT_EQ(wizard.Params.OffsetX, -24000000);
    ExpectRequests(LibraryRequests("Edge Connector"));
    std::vector<PadAt> pads;
    AddRow(pads, 25, -21000000, 4000000, 1000000, 0, 0, 25, -1, "A");
    AddRow(pads, 25, -21000000, 4000000, 1000000, 0, 0, 25, -1, "B");
    MarkFingers(pads);
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    ExpectPads(d.components[0].pads, pads, FingerKinds());
}

TEST_F(EdgeConnector, NoFingersMakesOnlyTheComponent)
{
    NewDocument(Tracewell::DocLibrary);
    Run(EdgeRecord(2, 0));
    ExpectRequests(LibraryRequests("Edge Connector"));
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    EXPECT_EQ(d.components[0].name, "Edge Connector");
    EXPECT_TRUE(d.components[0].pads.empty());
    EXPECT_EQ(CallLog().find("CreateObject"), std::string::npos);
}

}  // namespace
