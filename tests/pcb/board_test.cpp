// The board wrapper against the stand-in editor: what the system reads (handle, library flag,
// origin), the order of the host calls, every carried property handed back unchanged, the layer
// pairs' names and the walk along the layer stack.
#include <gtest/gtest.h>

#include "Editor.h"
#include "Pcbclass.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Packs a layer kind into the high 16 bits and an index into the low 16. For example, Id(5, 999)
// is (999 << 16) | 5 = 65470469, an identifier of a kind the wrapper has no layer object for.
constexpr TLayerId Id(uint32_t Index, uint32_t Kind) { return (Kind << 16) | Index; }

// Each test gets the process-wide editor from TEditor::Load, resets it, then calls LoadPcbApi. At
// teardown it fails the test if the editor recorded any anomaly.
class Board : public ::testing::Test {
protected:
    void SetUp() override
    {
        E = &TEditor::Load();
        ASSERT_NE(E->Module, nullptr);
        // Reset runs before every test, so documents and logs left by an earlier test do not show
        // up in this one.
        E->Reset();
        LoadPcbApi();
    }
    void TearDown() override
    {
        auto anomalies = E->Anomalies();
        // Streaming anomalies[0] is safe here because gtest evaluates the streamed message only
        // when the expectation fails, which means the vector is not empty.
        EXPECT_TRUE(anomalies.empty()) << anomalies[0];
    }
    TEditor* E = nullptr;
};

// Constructing the wrapper must log no host call. Every code from 1 to LastLayer gets a layer
// object holding the documented defaults, and only codes 39 to 54 are internal planes. Code 0 and
// 83, which lies past LastLayer, have no object.
TEST_F(Board, ANewWrapperHoldsTheDefaultsAndReadsNothing)
{
    E->ClearCallLog();
    TPcbBoard b(7);
    EXPECT_TRUE(E->Calls().empty());
    EXPECT_EQ(b.FHandle, 7u);
    EXPECT_EQ(b.FIsLibrary, 0);
    EXPECT_EQ(b.FSplitPlaneMode, 1);
    EXPECT_EQ(b.LayerObject(0), nullptr);
    EXPECT_EQ(b.LayerObject(83), nullptr);
    for (int code = 1; code <= LastLayer; ++code) {
        TLayerObject* layer = b.LayerObject(code);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->FLayer, code);
        EXPECT_EQ(layer->FBoardHandle, 7u);
        EXPECT_EQ(layer->FName, LayerNames[code]);
        EXPECT_EQ(layer->FCopperThickness, 14000);
        EXPECT_EQ(layer->FDielectricMaterial, "FR-4");
        EXPECT_EQ(layer->FDielectricKind, 1);
        EXPECT_EQ(layer->FDielectricConstant, 4.8);
        EXPECT_EQ(layer->FDielectricHeight, 126000);
        auto* plane = dynamic_cast<TInternalPlane*>(layer);
        EXPECT_EQ(plane != nullptr, code >= 39 && code <= 54) << code;
        if (plane) {
            EXPECT_EQ(plane->FNetName, "(No Net)");
        }
    }
    for (const TExternalDielectric& d : b.FExternalDielectrics) {
        EXPECT_EQ(d.FMaterial, "FR-4");
        EXPECT_EQ(d.FKind, 1);
        EXPECT_EQ(d.FConstant, 4.8);
        EXPECT_EQ(d.FHeight, 126000);
    }
    EXPECT_TRUE(b.FLayerPairs.empty());
}

// Reads a library, then a board, then a document of another kind, each through the current board
// handle. This shows the library flag and origin that Exchange reads, plus the default two-layer
// stack and its single pair.
TEST_F(Board, ReadingTheCurrentDocumentTellsALibraryAndItsOrigin)
{
    PcbHandle lib = E->NewDocument(Tracewell::DocLibrary, "Parts.PcbLib", 0);
    ASSERT_EQ(E->SetDocumentOrigin(lib, 123456, -654321), 0);
    TPcbBoard b(PcbGetCurrentBoardHandle());
    EXPECT_EQ(b.FHandle, lib);
    ASSERT_EQ(b.Exchange(ExchangeRead), 0);
    EXPECT_NE(b.FIsLibrary, 0);
    EXPECT_EQ(b.FXOrigin, 123456);
    EXPECT_EQ(b.FYOrigin, -654321);
    EXPECT_EQ(b.LayerObject(TopLayer)->FNextLayer, BottomLayer);
    EXPECT_EQ(b.LayerObject(BottomLayer)->FPreviousLayer, TopLayer);
    ASSERT_EQ(b.FLayerPairs.size(), 1u);
    EXPECT_EQ(b.FLayerPairs[0]->FName, "TopLayer - BottomLayer");

    E->NewDocument(Tracewell::DocBoard, "Main.PcbDoc", 0);
    TPcbBoard board(PcbGetCurrentBoardHandle());
    ASSERT_EQ(board.Exchange(ExchangeRead), 0);
    EXPECT_EQ(board.FIsLibrary, 0);

    // A document of another kind is no current board; a wrapper on handle 0 stays at its defaults.
    E->NewDocument(Tracewell::DocOther, "Sheet1.SchDoc", 0);
    EXPECT_EQ(PcbGetCurrentBoardHandle(), 0u);
    E->SetCurrentDocument(0);
    EXPECT_EQ(PcbGetCurrentBoardHandle(), 0u);
    TPcbBoard none(0);
    // Exchange on handle 0 returns nonzero and leaves the fields at the defaults checked in the
    // first test.
    EXPECT_NE(none.Exchange(ExchangeRead), 0);
    EXPECT_EQ(none.FIsLibrary, 0);
    EXPECT_EQ(none.FSplitPlaneMode, 1);
    E->Reset();  // a handle of 0 is an anomaly to the editor; that was the point
}

// The call log as "name xN" runs, for the order of an exchange.
std::vector<std::string> Runs(const std::vector<std::string>& calls)
{
    // Collapses consecutive log lines that share a first word into a single entry, with " xN"
    // added when N > 1. For example, {"A 1", "A 2", "B 3"} becomes {"A x2", "B"}. An empty log
    // gives an empty list.
    std::vector<std::string> runs;
    std::string last;
    int count = 0;
    // flush does nothing while count is 0, so the first line read and an empty log push no stray
    // entry.
    auto flush = [&] {
        if (count)
            runs.push_back(last + (count > 1 ? " x" + std::to_string(count) : ""));
    };
    for (const std::string& line : calls) {
        // The call name is the text before the first space. A line with no space is taken whole,
        // because find returns npos.
        std::string name = line.substr(0, line.find(' '));
        if (name == last) {
            ++count;
            continue;
        }
        flush();
        last = name;
        count = 1;
    }
    flush();
    return runs;
}

// Pins the full sequence of host calls that one read Exchange makes, then spot-checks the
// arguments of a few calls.
TEST_F(Board, TheExchangeCallsTheHostInItsFixedOrder)
{
    PcbHandle lib = E->NewDocument(Tracewell::DocLibrary, "Parts.PcbLib", 0);
    TPcbBoard b(lib);
    E->ClearCallLog();
    ASSERT_EQ(b.Exchange(ExchangeRead), 0);
    auto calls = E->Calls();
    std::vector<std::string> layers;
    for (int code = 1; code <= LastLayer; ++code) {
        // Each layer code gives a query call, QueryInternalPlane for codes 39 to 54 and QueryLayer
        // otherwise, followed by a dielectric query. Because the two alternate, Runs leaves each
        // of them as a single entry.
        layers.push_back(code >= 39 && code <= 54 ? "QueryInternalPlane" : "QueryLayer");
        layers.push_back("QueryLayerDielectric");
    }
    // One QueryBoardLayerInfo call per layer code, 82 in all, comes right after QueryBoard.
    std::vector<std::string> want = {"QueryBoard", "QueryBoardLayerInfo x82"};
    for (const std::string& r : Runs(std::vector<std::string>(layers.begin(), layers.end())))
        want.push_back(r);
    for (const char* r : {"QueryBoardSplitPlaneMode", "QueryBoardGridsEx", "QueryBoardOutputOptions",
                          "QueryBoardOutputOptionsPlotLayers x109", "QueryBoardOutputOptionsFlipLayers x109",
                          "QueryBoardGerberOptions", "QueryBoardPrinterOptions", "QueryBoardPrinterOptionsPlotterPen x8",
                          "QueryBoardPrinterOptionsCompositeLayer x82", "QueryBoardAdvancedPlacerOptions",
                          "QueryBoardEngineeringChangeOrderOptions", "QueryBoardLayerPairsCount",
                          "QueryBoardLayerPairAt", "QueryBoardExternalDielectrics"})
        want.push_back(r);
    EXPECT_EQ(Runs(calls), want);

    // The spot checks match whole log lines, so they fix the position of the direction, board
    // handle and count in each call. The board handle is rendered as decimal text.
    const std::string h = std::to_string(lib);
    auto has = [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); };
    EXPECT_TRUE(has("QueryBoard 1 " + h));
    EXPECT_TRUE(has("QueryBoardLayerInfo 1 " + h + " 82"));
    EXPECT_TRUE(has("QueryLayer 1 5 " + h));           // direction, layer, board
    EXPECT_TRUE(has("QueryInternalPlane 1 54 " + h));
    EXPECT_TRUE(has("QueryBoardOutputOptionsPlotLayers 1 " + h + " 109"));
    EXPECT_TRUE(has("QueryBoardPrinterOptionsPlotterPen 1 " + h + " 8"));
    EXPECT_TRUE(has("QueryBoardLayerPairsCount " + h + " 1"));  // the direction last
    EXPECT_TRUE(has("QueryBoardLayerPairAt 1 " + h + " 0"));
}

// Every carried property, set to a value of its own.
void Fill(TPcbBoard& b)
{
    // The counter starts from 1001 and each field takes the next value. Fields then differ from
    // one another, so a field that is dropped or swapped shows up in the round trip. Byte fields
    // keep only the low 8 bits, so 1003 becomes 235.
    uint32_t n = 1000;
    auto next = [&] { return ++n; };
    auto block = [&](uint8_t* p, size_t size) {
        for (size_t i = 0; i < size; ++i)
            p[i] = static_cast<uint8_t>(next());
    };
    auto text = [&] { return "t" + std::to_string(next()); };
    b.FHostValue1 = next();
    b.FName = text();
    b.FXOrigin = static_cast<int32_t>(next());
    b.FYOrigin = -static_cast<int32_t>(next());
    b.FHostValue2 = next();
    b.FHostValue3 = next();
    b.FHostByte = static_cast<uint8_t>(next());
    b.FBoardLayer = MidLayer5;
    b.FHostValue4 = next();
    for (int code = 1; code <= LastLayer; ++code) {
        b.FLayerInfo[code] = next();
        TLayerObject& l = *b.LayerObject(code);
        l.FName = text();
        l.FCopperThickness = static_cast<int32_t>(next());
        l.FHostByte1 = static_cast<uint8_t>(next());
        l.FHostByte2 = static_cast<uint8_t>(next());
        // Taking the value modulo 83 keeps stack links within codes 0 to 82.
        l.FPreviousLayer = static_cast<TLayer>(next() % 83);
        l.FNextLayer = static_cast<TLayer>(next() % 83);
        l.FLayerExtra = static_cast<uint16_t>(next());
        l.FDielectricMaterial = text();
        l.FDielectricKind = static_cast<uint8_t>(next());
        // The fractional part catches a double that gets carried as an integer.
        l.FDielectricConstant = next() + 0.25;
        l.FDielectricHeight = static_cast<int32_t>(next());
        if (auto* plane = dynamic_cast<TInternalPlane*>(&l))
            plane->FNetName = text();
    }
    b.FSplitPlaneMode = static_cast<int32_t>(next());
    for (uint8_t* p : {&b.FGridByte1, &b.FGridByte2, &b.FGridByte3, &b.FGridByte4, &b.FGridByte5})
        *p = static_cast<uint8_t>(next());
    for (PcbBlock8* p : {&b.FGridValue1, &b.FGridValue2, &b.FGridValue3, &b.FGridValue4, &b.FGridValue5, &b.FGridValue6})
        block(*p, 8);
    block(b.FGridPair1, 16);
    block(b.FGridPair2, 16);
    b.FGridInt = next();
    b.FOutputInt1 = next();
    b.FOutputInt2 = next();
    block(b.FOutputBytes.data(), b.FOutputBytes.size());
    // Plot and flip layers are filled from index 1 for 109 entries, matching the 109 calls in the
    // exchange order. Element 0 is left as read.
    block(b.FPlotLayers.data() + 1, 109);
    block(b.FFlipLayers.data() + 1, 109);
    block(b.FGerberBytes.data(), b.FGerberBytes.size());
    for (uint32_t& v : b.FGerberInts)
        v = next();
    b.FGerberText = text();
    b.FPrinterText1 = text();
    b.FPrinterText2 = text();
    b.FPrinterText3 = text();
    block(b.FPrinterBytes.data(), b.FPrinterBytes.size());
    b.FPrinterInt1 = next();
    b.FPrinterInt2 = next();
    b.FPrinterInt3 = next();
    for (PcbBlock8& v : b.FPrinterValues)
        block(v, 8);
    block(b.FPrinterBlock, 27);
    // Plotter pens are indexed 1 to 8, matching the 8 pen calls.
    for (int i = 1; i <= 8; ++i) {
        b.FPlotterPens[i].FValue1 = next();
        b.FPlotterPens[i].FValue2 = next();
    }
    for (int code = 1; code <= LastLayer; ++code) {
        auto& c = b.FCompositeLayers[code];
        c.FValue1 = next();
        c.FValue2 = next();
        c.FByte = static_cast<uint8_t>(next());
        c.FValue3 = next();
    }
    b.FPlacerText1 = text();
    b.FPlacerText2 = text();
    block(b.FPlacerBytes.data(), 4);
    b.FChangeOrderByte = static_cast<uint8_t>(next());
    b.FChangeOrderText = text();
    // The pairs read from the document are dropped first, so exactly three known pairs get
    // written.
    b.FLayerPairs.clear();
    for (int i = 0; i < 3; ++i) {
        auto pair = std::make_unique<TPcblayerPair>();
        pair->FHighLayer = next();
        pair->FLowLayer = next();
        pair->FPairFlag1 = static_cast<uint8_t>(next());
        pair->FPairFlag2 = static_cast<uint8_t>(next());
        b.FLayerPairs.push_back(std::move(pair));
    }
    for (TExternalDielectric& d : b.FExternalDielectrics) {
        d.FMaterial = text();
        d.FKind = static_cast<uint8_t>(next());
        d.FConstant = next() + 0.5;
        d.FHeight = static_cast<int32_t>(next());
    }
}

// Every carried property as text (the pairs' names are the reader's own, not the host's).
std::map<std::string, std::string> Snapshot(const TPcbBoard& b)
{
    // Every number goes through std::to_string(double), so integers appear as, for example,
    // "1001.000000". This is enough for comparing equality between two snapshots.
    std::map<std::string, std::string> s;
    auto num = [](double v) { return std::to_string(v); };
    auto bytes = [](const uint8_t* p, size_t size) {
        std::string r;
        for (size_t i = 0; i < size; ++i)
            r += std::to_string(p[i]) + ",";
        return r;
    };
    s["hostValue1"] = num(b.FHostValue1);
    s["name"] = b.FName.Str();
    s["isLibrary"] = num(b.FIsLibrary);
    s["origin"] = num(b.FXOrigin) + "," + num(b.FYOrigin);
    s["hostValues"] = num(b.FHostValue2) + "," + num(b.FHostValue3) + "," + num(b.FHostByte) + "," + num(b.FHostValue4);
    s["boardLayer"] = num(b.FBoardLayer);
    for (int code = 1; code <= LastLayer; ++code) {
        const TLayerObject& l = *b.LayerObject(code);
        std::string k = "layer" + std::to_string(code);
        s[k + ".info"] = num(b.FLayerInfo[code]);
        s[k] = l.FName.Str() + "," + num(l.FCopperThickness) + "," + num(l.FHostByte1) + "," + num(l.FHostByte2) + "," +
               num(l.FPreviousLayer) + "," + num(l.FNextLayer) + "," + l.FDielectricMaterial.Str() + "," +
               num(l.FDielectricKind) + "," + num(l.FDielectricConstant) + "," + num(l.FDielectricHeight);
        // Planes contribute their net name and other layers their extra field. As a result,
        // FLayerExtra is not compared on planes.
        if (auto* plane = dynamic_cast<const TInternalPlane*>(&l))
            s[k] += ",net " + plane->FNetName.Str();
        else
            s[k] += ",extra " + num(l.FLayerExtra);
        const auto& c = b.FCompositeLayers[code];
        s[k + ".composite"] = num(c.FValue1) + "," + num(c.FValue2) + "," + num(c.FByte) + "," + num(c.FValue3);
    }
    s["splitPlaneMode"] = num(b.FSplitPlaneMode);
    // The grid fields are joined in this fixed order with "|" separators. Both snapshots use the
    // same order, so any difference localizes to a key.
    s["grid"] = bytes(&b.FGridByte1, 1) + bytes(&b.FGridByte2, 1) + bytes(&b.FGridByte3, 1) + bytes(&b.FGridByte4, 1) +
                bytes(b.FGridValue1, 8) + "|" + bytes(b.FGridPair1, 16) + "|" + bytes(b.FGridValue2, 8) +
                bytes(b.FGridValue3, 8) + num(b.FGridInt) + "|" + bytes(&b.FGridByte5, 1) + bytes(b.FGridValue4, 8) +
                "|" + bytes(b.FGridPair2, 16) + "|" + bytes(b.FGridValue5, 8) + bytes(b.FGridValue6, 8);
    s["output"] = num(b.FOutputInt1) + "," + num(b.FOutputInt2) + "," + bytes(b.FOutputBytes.data(), 22);
    s["plot"] = bytes(b.FPlotLayers.data() + 1, 109);
    s["flip"] = bytes(b.FFlipLayers.data() + 1, 109);
    s["gerber"] = bytes(b.FGerberBytes.data(), 10) + b.FGerberText.Str();
    for (uint32_t v : b.FGerberInts)
        s["gerber"] += "," + num(v);
    s["printer"] = b.FPrinterText1.Str() + "," + b.FPrinterText2.Str() + "," + b.FPrinterText3.Str() + "," +
                   bytes(b.FPrinterBytes.data(), 13) + num(b.FPrinterInt1) + "," + num(b.FPrinterInt2) + "," +
                   num(b.FPrinterInt3) + "," + bytes(b.FPrinterBlock, 27);
    for (const PcbBlock8& v : b.FPrinterValues)
        s["printer"] += "|" + bytes(v, 8);
    for (int i = 1; i <= 8; ++i)
        s["pen" + std::to_string(i)] = num(b.FPlotterPens[i].FValue1) + "," + num(b.FPlotterPens[i].FValue2);
    s["placer"] = b.FPlacerText1.Str() + "," + b.FPlacerText2.Str() + "," + bytes(b.FPlacerBytes.data(), 4);
    s["changeOrder"] = num(b.FChangeOrderByte) + "," + b.FChangeOrderText.Str();
    // Pairs are keyed by their index, so a pair read back in a different order fails the
    // comparison.
    for (size_t i = 0; i < b.FLayerPairs.size(); ++i) {
        const TPcblayerPair& p = *b.FLayerPairs[i];
        s["pair" + std::to_string(i)] =
            num(p.FHighLayer) + "," + num(p.FLowLayer) + "," + num(p.FPairFlag1) + "," + num(p.FPairFlag2);
    }
    // Exactly two external dielectrics are snapshotted, at indexes 0 and 1.
    for (int i = 0; i < 2; ++i) {
        const TExternalDielectric& d = b.FExternalDielectrics[i];
        s["dielectric" + std::to_string(i)] =
            d.FMaterial.Str() + "," + num(d.FKind) + "," + num(d.FConstant) + "," + num(d.FHeight);
    }
    return s;
}

// Writes a filled wrapper, then reads the document into a fresh wrapper. Every snapshot key must
// come back equal.
TEST_F(Board, EveryCarriedPropertyGoesBackUnchanged)
{
    PcbHandle lib = E->NewDocument(Tracewell::DocLibrary, "Parts.PcbLib", 0);
    TPcbBoard w(lib);
    ASSERT_EQ(w.Exchange(ExchangeRead), 0);
    Fill(w);
    ASSERT_EQ(w.Exchange(ExchangeWrite), 0);
    // Each 16-byte grid value's second half is the 8-byte value handed after it.
    EXPECT_EQ(std::memcmp(w.FGridPair1 + 8, w.FGridValue2, 8), 0);
    EXPECT_EQ(std::memcmp(w.FGridPair2 + 8, w.FGridValue5, 8), 0);

    TPcbBoard r(lib);
    ASSERT_EQ(r.Exchange(ExchangeRead), 0);
    // The written snapshot is taken after the write, because the write can rewrite fields such as
    // the second halves of the grid pairs, as the checks above show.
    auto written = Snapshot(w), read = Snapshot(r);
    for (const auto& [key, value] : written)
        EXPECT_EQ(read[key], value) << key;
    // read[key] inserts any key the read lacks as an empty value, and that fails the value check.
    // The size check catches extra keys in the read instead, such as more pairs than were written.
    EXPECT_EQ(read.size(), written.size());
}

// Bypasses the wrapper with a raw PcbQueryBoard call to see the identifier the host stores for the
// board layer. It then writes an identifier through the raw call and reads back the TLayer the
// wrapper maps it to.
TEST_F(Board, TheBoardLayerTravelsAsAnIdentifier)
{
    PcbHandle lib = E->NewDocument(Tracewell::DocLibrary, "Parts.PcbLib", 0);
    TPcbBoard b(lib);
    ASSERT_EQ(b.Exchange(ExchangeRead), 0);
    b.FBoardLayer = MidLayer30;
    ASSERT_EQ(b.Exchange(ExchangeWrite), 0);

    TShortString<255> name;
    uint32_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
    uint8_t isLibrary = 0, byte = 0;
    int32_t x = 0, y = 0;
    PcbLayerId layer = 0;
    ASSERT_EQ(PcbQueryBoard(ExchangeRead, lib, &v1, name.As<PcbShortString255>(), &isLibrary, &x, &y, &v2, &v3, &byte,
                            &layer, &v4),
              0);
    // MidLayer30 written through the wrapper reaches the host as identifier 31.
    EXPECT_EQ(layer, 31u);
    layer = SignalLayer(40);
    ASSERT_EQ(PcbQueryBoard(ExchangeWrite, lib, &v1, name.As<PcbShortString255>(), &isLibrary, &x, &y, &v2, &v3, &byte,
                            &layer, &v4),
              0);
    ASSERT_EQ(b.Exchange(ExchangeRead), 0);
    // The identifier written by the raw call comes back through the wrapper's read as MidLayer30.
    EXPECT_EQ(b.FBoardLayer, MidLayer30);
}

TEST_F(Board, PairsAreNamedUpperLayerFirst)
{
    PcbHandle lib = E->NewDocument(Tracewell::DocLibrary, "Parts.PcbLib", 0);
    TPcbBoard w(lib);
    ASSERT_EQ(w.Exchange(ExchangeRead), 0);
    struct Case {
        TLayerId Low, High;
        const char* Name;
    } cases[] = {
        {TopLayer, BottomLayer, "TopLayer - BottomLayer"},  // the low layer is above: it comes first
        {BottomLayer, TopLayer, "TopLayer - BottomLayer"},  // the high layer is above
        {MidLayer5, TopLayer, "TopLayer - MidLayer5"},      // not in the stack: after both stacked layers
        {NoLayer, BottomLayer, " - BottomLayer"},           // no layer object: position 0, no name
        {Id(5, 999), TopLayer, " - TopLayer"},
    };
    // The pair read from the document is removed, so the read-back pairs line up one to one with
    // the cases.
    w.FLayerPairs.clear();
    for (const Case& c : cases) {
        auto pair = std::make_unique<TPcblayerPair>();
        pair->FLowLayer = c.Low;
        pair->FHighLayer = c.High;
        w.FLayerPairs.push_back(std::move(pair));
    }
    ASSERT_EQ(w.Exchange(ExchangeWrite), 0);
    TPcbBoard r(lib);
    ASSERT_EQ(r.Exchange(ExchangeRead), 0);
    ASSERT_EQ(r.FLayerPairs.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(r.FLayerPairs[i]->FName, cases[i].Name) << i;
}

// Runs on a wrapper with handle 0 and no fixture, so only the in-memory links are used and no host
// call is made. The stack is linked Top, MidLayer1, Bottom, giving positions 1, 2 and 3.
TEST(BoardStack, TheWalkSurvivesCyclesAndCodesOutsideTheClassicSet)
{
    TPcbBoard b(0);
    b.LayerObject(TopLayer)->FNextLayer = MidLayer1;
    b.LayerObject(MidLayer1)->FPreviousLayer = TopLayer;
    b.LayerObject(MidLayer1)->FNextLayer = BottomLayer;
    b.LayerObject(BottomLayer)->FPreviousLayer = MidLayer1;
    EXPECT_EQ(b.FirstLayer(), b.LayerObject(TopLayer));
    EXPECT_EQ(b.LayerStackPosition(CopperLayers(), b.LayerObject(TopLayer)), 1);
    EXPECT_EQ(b.LayerStackPosition(CopperLayers(), b.LayerObject(MidLayer1)), 2);
    EXPECT_EQ(b.LayerStackPosition(CopperLayers(), b.LayerObject(BottomLayer)), 3);
    EXPECT_EQ(b.LayerStackPosition(CopperLayers(), b.LayerObject(TopOverlay)), 0);  // not a member
    EXPECT_EQ(b.LayerStackPosition(CopperLayers(), nullptr), 0);

    // Bottom links back to the middle layer: the walk ends where it comes round.
    b.LayerObject(BottomLayer)->FNextLayer = MidLayer1;
    // MidLayer2 is in the copper set but off the chain. Its position comes to the number of layers
    // walked before the walk stops, which is 3.
    EXPECT_EQ(b.LayerStackPosition(CopperLayers(), b.LayerObject(MidLayer2)), 3);
    EXPECT_EQ(b.LayerStackPosition(CopperLayers(), b.LayerObject(BottomLayer)), 3);

    // A link to a code beyond the classic set leads nowhere.
    b.LayerObject(MidLayer1)->FNextLayer = static_cast<TLayer>(200);
    EXPECT_EQ(b.NextLayer(b.LayerObject(MidLayer1)), nullptr);
    // The walk now stops after Top and MidLayer1, so the unreached Bottom gets 2, the count
    // walked.
    EXPECT_EQ(b.LayerStackPosition(CopperLayers(), b.LayerObject(BottomLayer)), 2);
}

// Adding handle 0 fails with 1 and makes no host call. After CreateComponent makes a footprint
// named ONE the current component, a new pad is added to it, and the editor's JSON shows it there.
TEST_F(Board, ObjectsGoIntoTheLibrarysCurrentComponent)
{
    PcbHandle lib = E->NewDocument(Tracewell::DocLibrary, "Parts.PcbLib", 0);
    TPcbBoard b(PcbGetCurrentBoardHandle());
    ASSERT_EQ(b.Exchange(ExchangeRead), 0);
    E->ClearCallLog();
    EXPECT_EQ(b.AddObject(0), 1);
    EXPECT_TRUE(E->Calls().empty());

    ASSERT_EQ(E->Run("PCB:CreateComponent", "FootPrint=ONE"), 0);
    PcbHandle pad = PcbCreateObject(otPad);
    EXPECT_EQ(b.AddObject(pad), 0);
    EXPECT_NE(E->Json().find("\"name\": \"ONE\""), std::string::npos);
    EXPECT_NE(E->Json().find("\"pads\": [\n"), std::string::npos) << E->Json();

    // The handle of a new library replaces the old one: the board reads the new document whole.
    E->Run("Client:CreateNewDocument", "DocumentType=PCBLib");
    PcbHandle second = PcbGetCurrentBoardHandle();
    ASSERT_NE(second, lib);
    // Only the handle field changes. The next read must query layers with the new handle and
    // restamp each layer object's board handle.
    b.FHandle = second;
    E->ClearCallLog();
    ASSERT_EQ(b.Exchange(ExchangeRead), 0);
    auto calls = E->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "QueryLayer 1 1 " + std::to_string(second)), calls.end());
    EXPECT_EQ(b.LayerObject(TopLayer)->FBoardHandle, second);
}

}  // namespace
