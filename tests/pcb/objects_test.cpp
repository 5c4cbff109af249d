// The editor's binding and the pad, track and arc wrappers against the stand-in editor loaded in
// this program. Round trips give every field a different value, so two neighbours passed in each
// other's place cannot go unnoticed.
#include <gtest/gtest.h>

#include "Editor.h"
#include "Pcbclass.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- Binding ------------------------------------------------------------------------------------

TEST(PcbApiBinding, WithoutTheEditorEveryWrapperAnswersItsDefaultAndTheEditorLoadedLaterIsFound)
{
    // UnloadAll removes the editor module, so LoadPcbApi finds nothing to bind. The module handle
    // and every entry stay null.
    TEditor::UnloadAll();
    LoadPcbApi();
    ASSERT_EQ(PcbApiModule, nullptr);
    for (size_t i = 0; i < PcbApiCount; ++i)
        EXPECT_EQ(PcbApiEntry(i), nullptr) << PcbApiNames[i];

    // Unbound wrappers return fixed defaults and leave output arguments as the caller set them.
    // Most queries return 1, but PcbQueryRegion and the legacy-layer query return 0, so 0 is not a
    // sign of success here.
    EXPECT_EQ(PcbGetCurrentBoardHandle(), 0u);
    EXPECT_EQ(PcbGetCurrentEditorWindow(), 0u);
    EXPECT_EQ(PcbCreateObject(otPad), 0u);
    int32_t mode = 77, count = 9;
    EXPECT_EQ(PcbQueryBoardSplitPlaneMode(1, 5, &mode), 1);
    EXPECT_EQ(mode, 77);
    EXPECT_EQ(PcbQueryBoardLayerPairsCount(5, &count, 1), 1);
    EXPECT_EQ(count, 9);
    // As reinterprets the TShortString storage as the editor's short-string type. Because nothing
    // is bound, "kept" survives.
    TShortString<255> member("kept");
    EXPECT_EQ(PcbGetMemberFromClassAt(5, 0, member.As<PcbShortString255>()), 1);
    EXPECT_EQ(member, "kept");
    EXPECT_EQ(PcbRemoveAllMembersFromClass(5), 1);
    EXPECT_EQ(PcbAddMemberToClass(5, "GND"), 1);
    uint16_t flags = 3, word = 4;
    TLayerId layer = 5;
    int32_t v1 = 6, v2 = 7, lead = 8;
    uint8_t b = 9, r = 10;
    EXPECT_EQ(PcbQueryManualFromTo(1, 5, &word, member.As<PcbShortString255>(), member.As<PcbShortString255>(),
                                   member.As<PcbShortString255>(), &v1),
              1);
    EXPECT_EQ(PcbQueryRegion(1, 5, &r, &flags, &word, &layer, &v1, &b, &v2, &v1, &v2, &lead, &lead, &lead, &lead), 0);
    EXPECT_EQ(flags, 3);
    EXPECT_EQ(layer, 5u);
    EXPECT_EQ(lead, 8);
    // Unlike the other outputs, the designator string is cleared when no editor is bound.
    std::string designator = "junk";
    PcbGetDesignatorDisplayString(5, designator);
    EXPECT_EQ(designator, "");

    // A wrapper on no editor keeps what it had.
    TPcbPad pad(7);
    pad.X = 123;
    pad.FName = "P1";
    pad.FXSizes[5] = 99;
    EXPECT_EQ(pad.Exchange(ExchangeRead), 0);
    EXPECT_EQ(pad.X, 123);
    EXPECT_EQ(pad.FName, "P1");
    EXPECT_EQ(pad.FXSizes[5], 99);
    TLayer boardLayer = MidLayer30;
    uint32_t u = 0;
    uint8_t isLibrary = 0;
    int32_t origin = 0;
    // The query accepts a null pointer for one output and leaves boardLayer untouched.
    EXPECT_EQ(PcbQueryBoardLegacyLayer(1, 5, &u, nullptr, &isLibrary, &origin, &origin, &u, &u, &b, &boardLayer, &u), 0);
    EXPECT_EQ(boardLayer, MidLayer30);

    // The host loads its editor later: the next wrapper call binds it.
    TEditor& editor = TEditor::Load();
    ASSERT_NE(editor.Module, nullptr);
    editor.Reset();
    PcbHandle board = editor.NewDocument(Tracewell::DocBoard, "Later.PcbDoc", 0);
    EXPECT_EQ(PcbGetCurrentBoardHandle(), board);
    EXPECT_EQ(PcbApiModule, editor.Module);
    // Every entry must equal GetProcAddress for its name, and is null where the editor lacks that
    // export. 72 names resolve.
    int bound = 0;
    for (size_t i = 0; i < PcbApiCount; ++i) {
        EXPECT_EQ(PcbApiEntry(i), GetProcAddress(editor.Module, PcbApiNames[i])) << PcbApiNames[i];
        bound += PcbApiEntry(i) != nullptr;
    }
    EXPECT_EQ(bound, 72);  // what the stand-in exports
    // PcbApiIndex values index PcbApiNames. The first, an indexed and the last entry fix the
    // table's order.
    EXPECT_STREQ(PcbApiNames[0], "PcbApi_QueryFocusedPrimitive");
    EXPECT_STREQ(PcbApiNames[PcbApiIndex::QueryPad], "PcbApi_QueryPad");
    EXPECT_STREQ(PcbApiNames[PcbApiCount - 1], "PCBAPI_CheckPrimitivesOverlapWithClearance");
    // PcbApiEntryByName resolves to the same address as GetProcAddress on the bound module.
    EXPECT_EQ(PcbApiEntryByName("PcbApi_QueryTrack"), GetProcAddress(editor.Module, "PcbApi_QueryTrack"));
    // Now the editor answers: it refuses an unknown handle and leaves the caller's values.
    EXPECT_EQ(PcbQueryRegion(1, 5, &r, &flags, &word, &layer, &v1, &b, &v2, &v1, &v2, &lead, &lead, &lead, &lead), 1);
    EXPECT_EQ(flags, 3);
}

// ---- Objects against the stand-in ----------------------------------------------------------------

class Objects : public ::testing::Test {
protected:
    // Each test starts from a reset editor, binds the API, opens a library document and creates a
    // TEST footprint. It then clears the call log so the log holds only the test's own calls.
    void SetUp() override
    {
        E = &TEditor::Load();
        ASSERT_NE(E->Module, nullptr);
        E->Reset();
        LoadPcbApi();
        Library = E->NewDocument(Tracewell::DocLibrary, "Test.PcbLib", 0);
        ASSERT_EQ(E->Run("PCB:CreateComponent", "FootPrint=TEST"), 0);
        E->ClearCallLog();
    }
    // gtest evaluates the streamed message only when the check fails, so [0] is read only when an
    // anomaly exists. A test that causes an anomaly on purpose must Reset the editor first.
    void TearDown() override { EXPECT_TRUE(E->Anomalies().empty()) << E->Anomalies()[0]; }

    // E points at the editor returned by Load. Library is the document handle that objects are
    // added to.
    TEditor* E = nullptr;
    PcbHandle Library = 0;
};

// The bytes run first, first + 1 and so on, wrapping at 256, so neighbouring bytes differ and any
// shifted copy shows.
void FillBlock(uint8_t* block, size_t size, uint8_t first)
{
    for (size_t i = 0; i < size; ++i)
        block[i] = static_cast<uint8_t>(first + i);
}

// Hex builds the same sequence FillBlock writes, as lower-case two-digit hex; for example, Hex(3,
// 1) is "010203", which is how the dump prints byte blocks.
std::string Hex(size_t size, uint8_t first)
{
    std::string r;
    char two[3];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", static_cast<uint8_t>(first + i));
        r += two;
    }
    return r;
}

// The editor's dump names every property: what the wrappers stored must sit under its own name.
void ExpectInDump(const TEditor& E, const std::string& Line)
{
    // The JSON is built afresh on each call. On a miss only its first 4000 characters are printed,
    // which keeps the message short.
    std::string json = E.Json();
    EXPECT_NE(json.find(Line), std::string::npos) << Line << "\n" << json.substr(0, 4000);
}

TEST_F(Objects, APadRoundTripsEveryPropertyAndItsPerLayerStack)
{
    // Every field gets its own value, so any swapped pair shows up in the dump or when read back.
    TPcbPad w(PcbCreateObject(otPad));
    ASSERT_NE(w.FHandle, 0u);
    w.FBitField2 = 0x5A;
    w.FBitField3 = 0xBEEF;
    w.FFlags = 0x1234;
    w.FHostWord = 0x2345;
    // SignalLayer(40) is the extended identifier (257 << 16) | 40 = 16842792, which is the layer
    // value expected in the dump.
    w.FLayer = SignalLayer(40);
    w.FHostValue1 = -111111;
    w.FHostByte = 0x67;
    w.FHostValue2 = 222222;
    w.X = -1000001;
    w.Y = 2000002;
    w.FTopXSize = 310001;
    w.FTopYSize = 310002;
    w.FMidXSize = 310003;
    w.FMidYSize = 310004;
    w.FBotXSize = 310005;
    w.FBotYSize = 310006;
    w.FHoleSize = 310007;
    w.FTopShape = eRectangular;
    w.FMidShape = eOctagonal;
    w.FBotShape = eRoundedRectangular;
    w.FName = "ABCDEFGHIJKLMNOPQRST";
    w.FByteAfterName = 0x71;
    w.FByteAfterRotation = 0x72;
    w.FRotation = 123.25;
    FillBlock(w.FBlock1, 21, 1);
    FillBlock(w.FBlock2, 21, 31);
    w.FBlockValue = -333333;
    FillBlock(w.FBlock3, 21, 61);
    w.FStackByte1 = 0x81;
    w.FStackByte2 = 0x82;
    w.FStackValue1 = 444441;
    FillBlock(w.FStackBlock, 8, 0x91);
    w.FStackValue2 = 444442;
    w.FStackValue3 = 444443;
    w.FStackValue4 = 444444;
    w.FPadFlagA = 1;
    w.FPadFlagB = 2;
    w.FStackMode = 2;
    // Per-layer arrays cover codes 0..LastLayer. Shape L % 10, sizes offset by L and 3L, and
    // percentage L make every layer's entries differ from the next.
    for (int L = 0; L <= LastLayer; ++L) {
        w.FShapes[L] = static_cast<TShape>(L % 10);
        w.FXSizes[L] = 100000 + L;
        w.FYSizes[L] = 200000 + 3 * L;
        w.FCRPercentages[L] = static_cast<uint8_t>(L);
    }
    // The write stores the fields through the handle. Adding the pad to the library then makes it
    // appear in the dump.
    ASSERT_EQ(w.Exchange(ExchangeWrite), 0);
    ASSERT_EQ(PcbAddObjectToContainer(Library, w.FHandle), 0);
    // The dump must list the fields in this order under these names, with the shapes as numbers:
    // eRectangular 2, eOctagonal 3, eRoundedRectangular 9. Only the first two layer-stack entries
    // are matched.
    ExpectInDump(*E, "{\"bitField2\": 90, \"bitField3\": 48879, \"flags\": 4660, \"hostWord\": 9029, "
                     "\"layer\": 16842792, \"hostValue1\": -111111, \"hostByte\": 103, \"hostValue2\": 222222, "
                     "\"x\": -1000001, \"y\": 2000002, \"topXSize\": 310001, \"topYSize\": 310002, "
                     "\"midXSize\": 310003, \"midYSize\": 310004, \"botXSize\": 310005, \"botYSize\": 310006, "
                     "\"holeSize\": 310007, \"topShape\": 2, \"midShape\": 3, \"botShape\": 9, "
                     "\"name\": \"ABCDEFGHIJKLMNOPQRST\", \"byteAfterName\": 113, \"byteAfterRotation\": 114, "
                     "\"rotation\": 123.25, \"block1\": \"" + Hex(21, 1) + "\", \"block2\": \"" + Hex(21, 31) +
                     "\", \"blockValue\": -333333, \"block3\": \"" + Hex(21, 61) + "\", \"stackByte1\": 129, "
                     "\"stackByte2\": 130, \"stackValue1\": 444441, \"stackBlock\": \"" + Hex(8, 0x91) +
                     "\", \"stackValue2\": 444442, \"stackValue3\": 444443, \"stackValue4\": 444444, "
                     "\"padFlagA\": 1, \"padFlagB\": 2, \"stackMode\": 2, \"layerStack\": [{\"layer\": 0, \"shape\": 0, "
                     "\"xSize\": 100000, \"ySize\": 200000, \"crPercentage\": 0}, {\"layer\": 1, "
                     "\"shape\": 1, \"xSize\": 100001, \"ySize\": 200003, \"crPercentage\": 1}");

    // A fresh wrapper on the same handle reads every value back, so nothing comes from the
    // writer's memory.
    TPcbPad r(w.FHandle);
    ASSERT_EQ(r.Exchange(ExchangeRead), 0);
    EXPECT_EQ(r.FBitField2, 0x5A);
    EXPECT_EQ(r.FBitField3, 0xBEEF);
    EXPECT_EQ(r.FFlags, 0x1234);
    EXPECT_EQ(r.FHostWord, 0x2345);
    EXPECT_EQ(r.FLayer, SignalLayer(40));
    // GetLayer turns the extended identifier into the last classic mid layer.
    EXPECT_EQ(r.GetLayer(), MidLayer30);
    EXPECT_EQ(r.FHostValue1, -111111);
    EXPECT_EQ(r.FHostByte, 0x67);
    EXPECT_EQ(r.FHostValue2, 222222);
    EXPECT_EQ(r.X, -1000001);
    EXPECT_EQ(r.Y, 2000002);
    EXPECT_EQ(r.FTopXSize, 310001);
    EXPECT_EQ(r.FTopYSize, 310002);
    EXPECT_EQ(r.FMidXSize, 310003);
    EXPECT_EQ(r.FMidYSize, 310004);
    EXPECT_EQ(r.FBotXSize, 310005);
    EXPECT_EQ(r.FBotYSize, 310006);
    EXPECT_EQ(r.FHoleSize, 310007);
    EXPECT_EQ(r.FTopShape, eRectangular);
    EXPECT_EQ(r.FMidShape, eOctagonal);
    EXPECT_EQ(r.FBotShape, eRoundedRectangular);
    EXPECT_EQ(r.GetName(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(r.FByteAfterName, 0x71);
    EXPECT_EQ(r.FByteAfterRotation, 0x72);
    EXPECT_EQ(r.FRotation, 123.25);
    EXPECT_EQ(std::memcmp(r.FBlock1, w.FBlock1, 21), 0);
    EXPECT_EQ(std::memcmp(r.FBlock2, w.FBlock2, 21), 0);
    EXPECT_EQ(r.FBlockValue, -333333);
    EXPECT_EQ(std::memcmp(r.FBlock3, w.FBlock3, 21), 0);
    EXPECT_EQ(r.FStackByte1, 0x81);
    EXPECT_EQ(r.FStackByte2, 0x82);
    EXPECT_EQ(r.FStackValue1, 444441);
    EXPECT_EQ(std::memcmp(r.FStackBlock, w.FStackBlock, 8), 0);
    EXPECT_EQ(r.FStackValue2, 444442);
    EXPECT_EQ(r.FStackValue3, 444443);
    EXPECT_EQ(r.FStackValue4, 444444);
    EXPECT_EQ(r.FPadFlagA, 1);
    EXPECT_EQ(r.FPadFlagB, 2);
    EXPECT_EQ(r.FStackMode, 2);
    for (int L = 0; L <= LastLayer; ++L) {
        EXPECT_EQ(r.FShapes[L], L % 10) << L;
        EXPECT_EQ(r.FXSizes[L], 100000 + L) << L;
        EXPECT_EQ(r.FYSizes[L], 200000 + 3 * L) << L;
        EXPECT_EQ(r.FCRPercentages[L], L) << L;
        // The host's radius: half the smaller side times the percentage / 100.
        EXPECT_EQ(r.FCornerRadii[L], (100000 + L) * L / 200) << L;
    }
    // The top, middle and bottom percentages are read from codes 1, 31 and 32, which hold the
    // values L written above.
    EXPECT_EQ(r.FTopCRPercentage, 1);
    EXPECT_EQ(r.FMidCRPercentage, 31);
    EXPECT_EQ(r.FBotCRPercentage, 32);
}

TEST_F(Objects, ReadingTakesTheMiddlePercentageFromTheLastMiddleLayer)
{
    // Mode 2 and the percentages are set directly in the editor. MidLayer1 and MidLayer30 get
    // different values, so the read shows which middle layer feeds FMidCRPercentage, while the
    // array keeps 10 for MidLayer1.
    PcbHandle h = PcbCreateObject(otPad);
    uint8_t mode = 2;
    ASSERT_EQ(PcbQueryPadStackMode(ExchangeWrite, h, &mode), 0);
    ASSERT_EQ(PcbSetCRPctOnLayer(h, MidLayer1, 10), 0);
    ASSERT_EQ(PcbSetCRPctOnLayer(h, MidLayer30, 50), 0);
    ASSERT_EQ(PcbSetCRPctOnLayer(h, TopLayer, 20), 0);
    ASSERT_EQ(PcbSetCRPctOnLayer(h, BottomLayer, 40), 0);
    TPcbPad pad(h);
    ASSERT_EQ(pad.Exchange(ExchangeRead), 0);
    EXPECT_EQ(pad.FTopCRPercentage, 20);
    EXPECT_EQ(pad.FMidCRPercentage, 50);
    EXPECT_EQ(pad.FBotCRPercentage, 40);
    EXPECT_EQ(pad.FCRPercentages[MidLayer1], 10);
}

TEST_F(Objects, StoreSequencesFollowTheStackMode)
{
    TPcbPad pad(PcbCreateObject(otPad));
    ASSERT_EQ(pad.Exchange(ExchangeRead), 0);
    // The log names objects by decimal handle and gives the direction second: 0 for these writes,
    // and 1 for the read in the failing-query test. The read before ClearCallLog is not logged.
    const std::string h = std::to_string(pad.FHandle);
    const std::vector<std::string> head = {"GetObjectBitField2 0 " + h, "GetObjectBitField3 0 " + h, "QueryPad 0 " + h,
                                           "QueryPadStackMode 0 " + h};

    // Mode 1: only the three percentages, once for every layer whose stack shape is a rounded
    // rectangle; no sizes, no shapes.
    pad.SetStackMode(1);
    pad.FShapes.fill(eRounded);
    pad.SetShapeOnLayer(TopLayer, eRoundedRectangular);
    pad.SetShapeOnLayer(BottomLayer, eRoundedRectangular);
    pad.FTopCRPercentage = 11;
    pad.FMidCRPercentage = 22;
    pad.FBotCRPercentage = 33;
    E->ClearCallLog();
    ASSERT_EQ(pad.Exchange(ExchangeWrite), 0);
    std::vector<std::string> want = head;
    for (int twice = 0; twice < 2; ++twice) {
        want.push_back("SetCRPctOnLayer " + h + " 1 11");
        want.push_back("SetCRPctOnLayer " + h + " 32 33");
        want.push_back("SetCRPctOnLayer " + h + " 2 22");
    }
    EXPECT_EQ(E->Calls(), want);

    // Mode 0 without rounded rectangles: the property set and the mode only.
    pad.SetStackMode(0);
    pad.FShapes.fill(eRectangular);
    E->ClearCallLog();
    ASSERT_EQ(pad.Exchange(ExchangeWrite), 0);
    EXPECT_EQ(E->Calls(), head);

    // Mode 2: shape, size and percentage of every layer 0 ... 82 in ascending order.
    pad.SetStackMode(2);
    for (int L = 0; L <= LastLayer; ++L) {
        pad.SetShapeOnLayer(static_cast<TLayer>(L), static_cast<TShape>(1 + L % 9));
        pad.SetXSizeOnLayer(static_cast<TLayer>(L), 1000 + L);
        pad.SetYSizeOnLayer(static_cast<TLayer>(L), 2000 + L);
        pad.FCRPercentages[L] = static_cast<uint8_t>(L + 10);
    }
    E->ClearCallLog();
    ASSERT_EQ(pad.Exchange(ExchangeWrite), 0);
    want = head;
    for (int L = 0; L <= LastLayer; ++L) {
        const std::string l = std::to_string(L);
        want.push_back("SetPadShapeOnLayer " + h + " " + l + " " + std::to_string(1 + L % 9));
        want.push_back("SetPadSizeOnLayer " + h + " " + l + " " + std::to_string(1000 + L) + " " +
                       std::to_string(2000 + L));
        want.push_back("SetCRPctOnLayer " + h + " " + l + " " + std::to_string(L + 10));
    }
    // 83 layers times 3 calls gives 249 calls, after the 4 head calls.
    EXPECT_EQ(want.size(), 4u + 249u);
    EXPECT_EQ(E->Calls(), want);
}

TEST_F(Objects, AFailingPadQueryEndsTheExchangeAndKeepsTheFields)
{
    // A track handle makes QueryPad fail. Exchange returns 1 and stops there, so QueryPadStackMode
    // is never called and X and FStackMode keep their values.
    PcbHandle track = PcbCreateObject(otTrack);
    TPcbPad pad(track);
    pad.X = 42;
    pad.FStackMode = 1;
    E->ClearCallLog();
    EXPECT_EQ(pad.Exchange(ExchangeRead), 1);
    const std::string h = std::to_string(track);
    EXPECT_EQ(E->Calls(), (std::vector<std::string>{"GetObjectBitField2 1 " + h, "GetObjectBitField3 1 " + h,
                                                    "QueryPad 1 " + h}));
    EXPECT_EQ(pad.X, 42);
    EXPECT_EQ(pad.FStackMode, 1);
    ASSERT_EQ(E->Anomalies().size(), 1u);
    EXPECT_EQ(E->Anomalies()[0], "QueryPad: handle " + h + " is a track, not a pad");
    // Reset clears the expected anomaly so the check in TearDown passes.
    E->Reset();  // the anomaly was the point
}

TEST_F(Objects, TracksArcsAndTheCommonPropertySetRoundTrip)
{
    // Fields get distinct values, some negative. TopOverlay is a classic code and reads back as
    // TopOverlayId().
    TPcbTrack t(PcbCreateObject(otTrack));
    t.FBitField2 = 0x11;
    t.FBitField3 = 0x2233;
    t.FFlags = 0x4455;
    t.FHostWord = 0x6677;
    t.FLayer = TopOverlay;
    t.FHostValue1 = -101;
    t.FHostByte = 0x88;
    t.FHostValue2 = 202;
    t.X = 303;
    t.Y = -404;
    t.FX2 = 505;
    t.FY2 = -606;
    t.FWidth = 707;
    t.FExtra1 = 808;
    t.FExtra2 = -909;
    t.FExtra3 = 1010;
    ASSERT_EQ(t.Exchange(ExchangeWrite), 0);
    TPcbTrack tr(t.FHandle);
    ASSERT_EQ(tr.Exchange(ExchangeRead), 0);
    EXPECT_EQ(tr.FBitField2, 0x11);
    EXPECT_EQ(tr.FBitField3, 0x2233);
    EXPECT_EQ(tr.FFlags, 0x4455);
    EXPECT_EQ(tr.FHostWord, 0x6677);
    EXPECT_EQ(tr.FLayer, TopOverlayId());
    EXPECT_EQ(tr.FHostValue1, -101);
    EXPECT_EQ(tr.FHostByte, 0x88);
    EXPECT_EQ(tr.FHostValue2, 202);
    EXPECT_EQ(tr.X, 303);
    EXPECT_EQ(tr.Y, -404);
    EXPECT_EQ(tr.FX2, 505);
    EXPECT_EQ(tr.FY2, -606);
    EXPECT_EQ(tr.FWidth, 707);
    EXPECT_EQ(tr.FExtra1, 808);
    EXPECT_EQ(tr.FExtra2, -909);
    EXPECT_EQ(tr.FExtra3, 1010);

    // The common set of the same object, in the primitive query's own order.
    TPCBObject common(t.FHandle);
    ASSERT_EQ(common.Exchange(ExchangeRead), 0);
    EXPECT_EQ(common.FFlags, 0x4455);
    EXPECT_EQ(common.FHostWord, 0x6677);
    EXPECT_EQ(common.FLayer, TopOverlayId());
    EXPECT_EQ(common.FHostValue1, -101);
    EXPECT_EQ(common.FHostByte, 0x88);
    EXPECT_EQ(common.FHostValue2, 202);
    common.FHostByte = 0x99;
    common.FHostValue2 = -303;
    ASSERT_EQ(common.Exchange(ExchangeWrite), 0);
    ASSERT_EQ(tr.Exchange(ExchangeRead), 0);
    ASSERT_EQ(PcbAddObjectToContainer(Library, t.FHandle), 0);
    ExpectInDump(*E, "{\"bitField2\": 17, \"bitField3\": 8755, \"flags\": 17493, \"hostWord\": 26231, "
                     "\"layer\": 33, \"hostValue1\": -101, \"hostByte\": 153, \"hostValue2\": -303, \"x\": 303, "
                     "\"y\": -404, \"x2\": 505, \"y2\": -606, \"width\": 707, \"extra1\": 808, "
                     "\"extra2\": -909, \"extra3\": 1010}");
    EXPECT_EQ(tr.FHostByte, 0x99);
    EXPECT_EQ(tr.FHostValue2, -303);
    EXPECT_EQ(tr.X, 303);

    // The angles 12.5 and 287.75 are exact binary fractions, so exact equality holds after the
    // round trip.
    TPcbArc a(PcbCreateObject(otArc));
    a.FBitField2 = 0x21;
    a.FBitField3 = 0x4321;
    a.FFlags = 0x1357;
    a.FHostWord = 0x2468;
    a.FLayer = BottomOverlay;
    a.FHostValue1 = -11;
    a.FHostByte = 0x31;
    a.FHostValue2 = 22;
    a.X = 33;
    a.Y = -44;
    a.FRadius = 55;
    a.FStartAngle = 12.5;
    a.FEndAngle = 287.75;
    a.FLineWidth = 66;
    a.FExtra1 = -77;
    ASSERT_EQ(a.Exchange(ExchangeWrite), 0);
    ASSERT_EQ(PcbAddObjectToContainer(Library, a.FHandle), 0);
    ExpectInDump(*E, "{\"bitField2\": 33, \"bitField3\": 17185, \"flags\": 4951, \"hostWord\": 9320, "
                     "\"layer\": 34, \"hostValue1\": -11, \"hostByte\": 49, \"hostValue2\": 22, \"x\": 33, "
                     "\"y\": -44, \"radius\": 55, \"startAngle\": 12.5, \"endAngle\": 287.75, "
                     "\"lineWidth\": 66, \"extra1\": -77}");
    TPcbArc ar(a.FHandle);
    ASSERT_EQ(ar.Exchange(ExchangeRead), 0);
    EXPECT_EQ(ar.FBitField2, 0x21);
    EXPECT_EQ(ar.FBitField3, 0x4321);
    EXPECT_EQ(ar.FFlags, 0x1357);
    EXPECT_EQ(ar.FHostWord, 0x2468);
    EXPECT_EQ(ar.FLayer, BottomOverlayId());
    EXPECT_EQ(ar.FHostValue1, -11);
    EXPECT_EQ(ar.FHostByte, 0x31);
    EXPECT_EQ(ar.FHostValue2, 22);
    EXPECT_EQ(ar.X, 33);
    EXPECT_EQ(ar.Y, -44);
    EXPECT_EQ(ar.FRadius, 55);
    EXPECT_EQ(ar.FStartAngle, 12.5);
    EXPECT_EQ(ar.FEndAngle, 287.75);
    EXPECT_EQ(ar.FLineWidth, 66);
    EXPECT_EQ(ar.FExtra1, -77);
}

TEST_F(Objects, FlagOperationsThatStoreWriteTheWholeObject)
{
    // The log shows bit fields and QueryTrack with direction 0 for each flag call, so each call
    // writes the whole object. That is why the local width 1234 reaches the editor.
    TPcbTrack t(PcbCreateObject(otTrack));
    ASSERT_EQ(t.Exchange(ExchangeRead), 0);
    t.FWidth = 1234;
    E->ClearCallLog();
    t.SetFlag3AndStore(true);
    t.SetNotFlag8AndStore(false);
    const std::string h = std::to_string(t.FHandle);
    EXPECT_EQ(E->Calls(), (std::vector<std::string>{"GetObjectBitField2 0 " + h, "GetObjectBitField3 0 " + h,
                                                    "QueryTrack 0 " + h, "GetObjectBitField2 0 " + h,
                                                    "GetObjectBitField3 0 " + h, "QueryTrack 0 " + h}));
    TPcbTrack r(t.FHandle);
    ASSERT_EQ(r.Exchange(ExchangeRead), 0);
    EXPECT_TRUE(r.GetFlag3());
    EXPECT_FALSE(r.GetNotFlag8());
    // Flag3 true sets bit 8. SetNotFlag8AndStore(false) sets bit 256, so the flag is stored
    // inverted.
    EXPECT_EQ(r.FFlags, 8 | 256);
    EXPECT_EQ(r.FWidth, 1234);
}

TEST(PcbObjects, NamesStackArraysAndMoves)
{
    // SetName keeps the first 20 characters and stores the length in the first byte.
    TPcbPad pad;
    pad.SetName("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(pad.GetName(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(pad.FName.FData[0], 20);

    // A layer code above 82 reads the empty value and writes nothing.
    for (int L = 0; L <= LastLayer; ++L) {
        pad.FXSizes[L] = 10 + L;
        pad.FYSizes[L] = 20 + L;
        pad.FShapes[L] = eRectangular;
        pad.FCornerRadii[L] = 30 + L;
        pad.FCRPercentages[L] = 40;
    }
    pad.FStackMode = 1;
    // The copy lets the checks after the loop prove that the out-of-range setters changed nothing.
    const TPcbPad before = pad;
    // Codes 83, 100 and 255 lie past LastLayer. Every getter returns 0 or eNoShape for them, and
    // every setter ignores them.
    for (int code : {83, 100, 255}) {
        TLayer L = static_cast<TLayer>(code);
        EXPECT_EQ(pad.GetXSizeOnLayer(L), 0);
        EXPECT_EQ(pad.GetYSizeOnLayer(L), 0);
        EXPECT_EQ(pad.GetShapeOnLayer(L), eNoShape);
        EXPECT_EQ(pad.GetMinSizeOnLayer(L), 0);
        EXPECT_EQ(pad.GetCornerRadiusOnLayer(L), 0);
        EXPECT_EQ(pad.GetLayerCorner4Y(L, 5), 0);
        EXPECT_EQ(pad.GetCentreLineX2(L), 0);
        pad.SetShapeOnLayer(L, eOctagonal);
        pad.SetXSizeOnLayer(L, -1);
        pad.SetYSizeOnLayer(L, -1);
    }
    EXPECT_EQ(pad.FXSizes, before.FXSizes);
    EXPECT_EQ(pad.FYSizes, before.FYSizes);
    EXPECT_EQ(pad.FShapes, before.FShapes);
    EXPECT_EQ(pad.FCornerRadii, before.FCornerRadii);
    EXPECT_EQ(pad.FCRPercentages, before.FCRPercentages);
    EXPECT_EQ(pad.FStackMode, 1);
    // In-range access still works: code 82 reads 10 + 82, and TopLayer's minimum side is min(11,
    // 21) = 11.
    EXPECT_EQ(pad.GetXSizeOnLayer(ViaHoleLayer), 10 + 82);
    EXPECT_EQ(pad.GetMinSizeOnLayer(TopLayer), 11);

    TPcbTrack track;
    // MoveBy shifts both ends of a track, an arc's centre but not its radius, and a pad's centre.
    track.X = 10, track.Y = 20, track.FX2 = 30, track.FY2 = 40;
    track.MoveBy(10, -5);
    EXPECT_EQ(std::vector<int32_t>({track.X, track.Y, track.FX2, track.FY2}), std::vector<int32_t>({20, 15, 40, 35}));
    TPcbArc arc;
    arc.X = 1, arc.Y = 2, arc.FRadius = 3;
    arc.MoveBy(10, -5);
    EXPECT_EQ(std::vector<int32_t>({arc.X, arc.Y, arc.FRadius}), std::vector<int32_t>({11, -3, 3}));
    pad.X = 0, pad.Y = 0;
    pad.MoveBy(10, -5);
    EXPECT_EQ(pad.X, 10);
    EXPECT_EQ(pad.Y, -5);

    // A plain object answers its own values on its own layer only.
    TPCBObject object;
    // SetLayer stores the classic code as the identifier. A plain object has no shape, and it
    // reports X as a centre-line point only on its own layer, with 0 elsewhere.
    object.SetLayer(TopLayer);
    EXPECT_EQ(object.FLayer, 1u);
    EXPECT_EQ(object.GetShapeOnLayer(TopLayer), eNoShape);
    object.X = 5;
    EXPECT_EQ(object.GetCentreLineX1(TopLayer), 5);
    EXPECT_EQ(object.GetCentreLineX1(BottomLayer), 0);
    EXPECT_EQ(object.GetLayerCode(), TopLayer);
}

TEST(PcbObjects, CornersOfTracksAndPads)
{
    TPcbTrack flat;
    flat.FX2 = 100;  // (0, 0) to (100, 0): no height
    // With expansion 0, a track with no height has all four corners on its two end points.
    EXPECT_EQ(std::vector<int32_t>({flat.GetCorner1X(0), flat.GetCorner1Y(0), flat.GetCorner2X(0), flat.GetCorner2Y(0),
                                    flat.GetCorner3X(0), flat.GetCorner3Y(0), flat.GetCorner4X(0), flat.GetCorner4Y(0)}),
              std::vector<int32_t>({0, 0, 100, 0, 0, 0, 100, 0}));

    TPcbTrack box;
    box.X = 1, box.Y = 0, box.FX2 = 5, box.FY2 = 2;  // the centre's halves are truncated: (0 + 2, 0 + 1)
    EXPECT_EQ(std::vector<int32_t>({box.GetCorner1X(0), box.GetCorner1Y(0), box.GetCorner4X(0), box.GetCorner4Y(0)}),
              std::vector<int32_t>({0, 0, 4, 2}));
    // Expansion 10 moves each side outward by 10: corner 1 becomes (-10, -10) and corner 2 becomes
    // (4 + 10, -10).
    EXPECT_EQ(std::vector<int32_t>({box.GetCorner1X(10), box.GetCorner1Y(10), box.GetCorner2X(10), box.GetCorner2Y(10)}),
              std::vector<int32_t>({-10, -10, 14, -10}));

    TPcbPad pad;
    pad.X = 1000, pad.Y = 2000;
    pad.SetXSizeOnLayer(TopLayer, 100);
    pad.SetYSizeOnLayer(TopLayer, 50);
    auto corners = [&](TLayer L, int32_t e) {
        return std::vector<int32_t>({pad.GetLayerCorner1X(L, e), pad.GetLayerCorner1Y(L, e), pad.GetLayerCorner2X(L, e),
                                     pad.GetLayerCorner2Y(L, e), pad.GetLayerCorner3X(L, e), pad.GetLayerCorner3Y(L, e),
                                     pad.GetLayerCorner4X(L, e), pad.GetLayerCorner4Y(L, e)});
    };
    // A 100 by 50 pad at (1000, 2000) spans x ±50 and y ±25, with corners listed low-left,
    // low-right, high-left, high-right.
    EXPECT_EQ(corners(TopLayer, 0), std::vector<int32_t>({950, 1975, 1050, 1975, 950, 2025, 1050, 2025}));
    pad.FRotation = 90;
    // At 90 degrees the half extents swap places around the centre.
    EXPECT_EQ(corners(TopLayer, 0), std::vector<int32_t>({1025, 1950, 1025, 2050, 975, 1950, 975, 2050}));
    // Without height the corners lie on the centre line instead of dividing by zero.
    pad.SetXSizeOnLayer(BottomLayer, 100);
    pad.FRotation = 30;
    EXPECT_EQ(corners(BottomLayer, 0), std::vector<int32_t>({950, 2000, 1050, 2000, 950, 2000, 1050, 2000}));
    pad.FRotation = 0;
    // Expansion 5 widens every side, giving 945..1055 by 1995..2005 even with zero height.
    EXPECT_EQ(corners(BottomLayer, 5), std::vector<int32_t>({945, 1995, 1055, 1995, 945, 2005, 1055, 2005}));

    // Centre lines run along the longer side.
    pad.SetXSizeOnLayer(MidLayer1, 100);
    pad.SetYSizeOnLayer(MidLayer1, 40);
    auto line = [&](TLayer L) {
        return std::vector<int32_t>({pad.GetCentreLineX1(L), pad.GetCentreLineY1(L), pad.GetCentreLineX2(L),
                                     pad.GetCentreLineY2(L)});
    };
    EXPECT_EQ(line(MidLayer1), std::vector<int32_t>({970, 2000, 1030, 2000}));
    pad.FRotation = 90;
    EXPECT_EQ(line(MidLayer1), std::vector<int32_t>({1000, 1970, 1000, 2030}));
    pad.FRotation = 0;
    // A 40 by 100 pad gives a vertical line running from y 2030 down to 1970.
    pad.SetXSizeOnLayer(MidLayer2, 40);
    pad.SetYSizeOnLayer(MidLayer2, 100);
    EXPECT_EQ(line(MidLayer2), std::vector<int32_t>({1000, 2030, 1000, 1970}));
    pad.SetXSizeOnLayer(MidLayer3, 41);
    // Halves truncate to 20 and 20, so the line shrinks to the centre point.
    pad.SetYSizeOnLayer(MidLayer3, 40);  // halves 20 and 20: the centre
    EXPECT_EQ(line(MidLayer3), std::vector<int32_t>({1000, 2000, 1000, 2000}));
}

}  // namespace

namespace {

// A small dual-row footprint made the way the wizards make theirs (create, load the defaults,
// set, store, add), dumped for a person to look at: bin/demo/DEMO8.json and DEMO8-1.svg.
TEST_F(Objects, AHandMadeFootprintDumpsAsJsonAndSvg)
{
    // The shared editor is reset and a library with a known origin is opened. The board read
    // supplies FXOrigin and FYOrigin and confirms the document is a library.
    E->Reset();
    PcbHandle lib = E->NewDocument(Tracewell::DocLibrary, "Demo.PcbLib", 0);
    ASSERT_EQ(E->SetDocumentOrigin(lib, MilsToCoord(1000), MilsToCoord(500)), 0);
    TPcbBoard board(PcbGetCurrentBoardHandle());
    ASSERT_EQ(board.Exchange(ExchangeRead), 0);
    ASSERT_NE(board.FIsLibrary, 0);
    ASSERT_EQ(E->Run("PCB:CreateComponent", "FootPrint=DEMO8"), 0);

    TPcbPad pad;
    // Pins 1..4 run down the left column from y +150 mils. For pins 5..8, row = 7 - i runs them up
    // the right column, so pin 8 sits opposite pin 1. Only pin 1 is rectangular.
    for (int i = 0; i < 8; ++i) {
        pad.FHandle = PcbCreateObject(otPad);
        ASSERT_EQ(pad.Exchange(ExchangeRead), 0);
        pad.SetLayer(MultiLayer);
        const bool left = i < 4;
        const int row = left ? i : 7 - i;
        pad.X = board.FXOrigin + MilsToCoord(left ? -150 : 150);
        pad.Y = board.FYOrigin + MilsToCoord(150 - 100 * row);
        pad.FTopXSize = pad.FMidXSize = pad.FBotXSize = MilsToCoord(60);
        pad.FTopYSize = pad.FMidYSize = pad.FBotYSize = MilsToCoord(60);
        pad.FHoleSize = MilsToCoord(32);
        TShape shape = i == 0 ? eRectangular : eRounded;
        pad.FTopShape = pad.FMidShape = pad.FBotShape = shape;
        for (TLayer L : {TopLayer, MidLayer1, BottomLayer}) {
            pad.SetShapeOnLayer(L, shape);
            pad.SetXSizeOnLayer(L, MilsToCoord(60));
            pad.SetYSizeOnLayer(L, MilsToCoord(60));
        }
        pad.SetStackMode(1);
        pad.FRotation = 0;
        pad.SetName(std::to_string(i + 1));
        ASSERT_EQ(pad.Exchange(ExchangeWrite), 0);
        ASSERT_EQ(board.AddObject(pad.FHandle), 0);
    }
    // Five points close a 200 by 400 mil rectangle. Track i runs from point i to point i + 1.
    const int32_t outline[][2] = {{-100, 200}, {100, 200}, {100, -200}, {-100, -200}, {-100, 200}};
    TPcbTrack track;
    for (int i = 0; i < 4; ++i) {
        track.FHandle = PcbCreateObject(otTrack);
        ASSERT_EQ(track.Exchange(ExchangeRead), 0);
        track.SetLayer(TopOverlay);
        track.FWidth = MilsToCoord(10);
        track.X = board.FXOrigin + MilsToCoord(outline[i][0]);
        track.Y = board.FYOrigin + MilsToCoord(outline[i][1]);
        track.FX2 = board.FXOrigin + MilsToCoord(outline[i + 1][0]);
        track.FY2 = board.FYOrigin + MilsToCoord(outline[i + 1][1]);
        ASSERT_EQ(track.Exchange(ExchangeWrite), 0);
        ASSERT_EQ(board.AddObject(track.FHandle), 0);
    }
    // The arc is centred on the top edge, 25 mils in radius, sweeping 180 to 360 degrees.
    TPcbArc arc(PcbCreateObject(otArc));
    ASSERT_EQ(arc.Exchange(ExchangeRead), 0);
    arc.SetLayer(TopOverlay);
    arc.X = board.FXOrigin;
    arc.Y = board.FYOrigin + MilsToCoord(200);
    arc.FRadius = MilsToCoord(25);
    arc.FStartAngle = 180;
    arc.FEndAngle = 360;
    arc.FLineWidth = MilsToCoord(10);
    ASSERT_EQ(arc.Exchange(ExchangeWrite), 0);
    ASSERT_EQ(board.AddObject(arc.FHandle), 0);

    // The files are written to a demo folder beside the executable. If CreateDirectoryA fails
    // because the folder exists, the failure is ignored. The single-component library must give
    // the count 1.
    const std::string folder = ExeFolder() + "demo\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_EQ(E->WriteJson((folder + "DEMO8.json").c_str()), 0);
    ASSERT_EQ(E->WriteLibrarySvgs((folder + "DEMO8-").c_str()), 1);

    // Pin 1: square, top left; origin (10,000,000; 5,000,000) plus (-1,500,000; 1,500,000).
    std::string json = E->Json();
    EXPECT_NE(json.find("\"name\": \"DEMO8\""), std::string::npos);
    EXPECT_NE(json.find("\"layer\": 74, \"hostValue1\": 0, \"hostByte\": 0, \"hostValue2\": 0, \"x\": 8500000, "
                        "\"y\": 6500000, \"topXSize\": 600000, \"topYSize\": 600000, \"midXSize\": 600000, "
                        "\"midYSize\": 600000, \"botXSize\": 600000, \"botYSize\": 600000, \"holeSize\": 320000, "
                        "\"topShape\": 2, \"midShape\": 2, \"botShape\": 2, \"name\": \"1\""),
              std::string::npos)
        << json;
    // Pin 8 faces pin 1 across the body.
    EXPECT_NE(json.find("\"x\": 11500000, \"y\": 6500000, \"topXSize\": 600000"), std::string::npos);
    // The top outline edge at ±100 mils from x 10,000,000 spans 9,000,000..11,000,000 at y
    // 7,000,000.
    EXPECT_NE(json.find("\"layer\": 33, \"hostValue1\": 0, \"hostByte\": 0, \"hostValue2\": 0, \"x\": 9000000, "
                        "\"y\": 7000000, \"x2\": 11000000, \"y2\": 7000000, \"width\": 100000"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"x\": 10000000, \"y\": 7000000, \"radius\": 250000, \"startAngle\": 180, "
                        "\"endAngle\": 360, \"lineWidth\": 100000"),
              std::string::npos)
        << json;
    // The first call, with no buffer, returns the length. The second fills a string one byte
    // longer, and that extra null stays in svg.
    std::string svg(E->FormatComponentSvg(0, nullptr, 0) + 1, '\0');
    E->FormatComponentSvg(0, &svg[0], static_cast<uint32_t>(svg.size()));
    // Either test is true whenever "<svg" appears anywhere, so this only requires the tag to be
    // present.
    EXPECT_EQ(svg.rfind("<svg", 0) == 0 || svg.find("<svg") != std::string::npos, true);
    EXPECT_NE(svg.find("DEMO8"), std::string::npos);
}

}  // namespace
