// The other object wrappers, the factory and GetObjectText against the stand-in editor: round
// trips give every field a different value, so two neighbours passed in each other's place show.
#include <gtest/gtest.h>

#include "Editor.h"
#include "Pcbclass.h"
#include "TracewellObjectControl.h"

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class OtherObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        E = &TEditor::Load();
        ASSERT_NE(E->Module, nullptr);
        // Reset comes before LoadPcbApi and the two hooks are resolved afterwards. The call log is
        // cleared last, so Called and Calls() in a test body see only the calls made after setup.
        E->Reset();
        LoadPcbApi();
        // Both hooks are looked up by their exported names in the editor's module. If either is
        // missing, the fatal assertion below ends SetUp, and gtest then skips the test body.
        NewObject = reinterpret_cast<Tracewell_NewObject_t>(GetProcAddress(E->Module, "Tracewell_NewObject"));
        FailNextCall = reinterpret_cast<Tracewell_FailNextCall_t>(GetProcAddress(E->Module, "Tracewell_FailNextCall"));
        ASSERT_TRUE(NewObject && FailNextCall);
        E->ClearCallLog();
    }
    void TearDown() override
    {
        // Every test checks the editor's anomaly count against ExpectedAnomalies. A test that
        // provokes a refusal on purpose raises that number, and the first anomaly text is printed
        // to help when the counts differ.
        std::vector<std::string> a = E->Anomalies();
        EXPECT_EQ(a.size(), ExpectedAnomalies) << (a.empty() ? "" : a[0]);
    }
    // Matches whole log lines exactly, such as "QueryArc 1 <handle>", against every call made
    // since the last ClearCallLog. A partial line never matches.
    bool Called(const std::string& Line) const
    {
        for (const std::string& c : E->Calls())
            if (c == Line)
                return true;
        return false;
    }

    TEditor* E = nullptr;
    Tracewell_NewObject_t NewObject = nullptr;
    Tracewell_FailNextCall_t FailNextCall = nullptr;
    // Left at 0 unless a test expects the editor to refuse some of its calls.
    size_t ExpectedAnomalies = 0;
};

// ---- Field visitors -----------------------------------------------------------------------------

// Gives each field the next of a run of values, different from every other field's.
struct Filler {
    // One counter is shared by every field type, so no two fields get the same value. For example,
    // if the first field is a uint8_t it gets 1, and if the next is an int32_t it gets 100000 + 7
    // * 2 = 100014.
    int N = 1;
    void operator()(const char*, uint8_t& v) { v = static_cast<uint8_t>(N++); }
    void operator()(const char*, uint16_t& v) { v = static_cast<uint16_t>(1000 + N++); }
    // Each step of N moves an int32_t by 7 above a base of 100000. So N = 3 gives 100021, well
    // away from the uint8_t and uint16_t ranges.
    void operator()(const char*, int32_t& v) { v = 100000 + 7 * N++; }
    void operator()(const char*, uint32_t& v) { v = 200000u + static_cast<uint32_t>(N++); }
    // The .25 makes the value non-integral, so a double that went through an integer on its way
    // would not compare equal.
    void operator()(const char*, double& v) { v = N++ + 0.25; }
    template <size_t C>
    void operator()(const char*, TShortString<C>& v) { v = "t" + std::to_string(N++); }
    template <size_t C>
    void operator()(const char*, uint8_t (&b)[C])
    {
        for (size_t i = 0; i < C; ++i)
            b[i] = static_cast<uint8_t>(N + i);
        ++N;
    }
    // Only the vector's current size is filled and it is never resized, so an empty vector gets no
    // bytes. Bytes step by 3 from N.
    void operator()(const char*, std::vector<uint8_t>& b)
    {
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<uint8_t>(N + i * 3);
        ++N;
    }
    // Writes sizeof(PcbEmbeddedData) bytes with a step of 5. The buffer must already hold at least
    // that many bytes.
    void operator()(const char* n, std::unique_ptr<uint8_t[]>& b)
    {
        for (size_t i = 0; i < sizeof(PcbEmbeddedData); ++i)
            b[i] = static_cast<uint8_t>(N + i * 5);
        ++N;
    }
    template <class T, size_t C>
    void operator()(const char* n, std::array<T, C>& a)
    {
        for (T& e : a)
            (*this)(n, e);
    }
};

// Compares a written wrapper with the one read back, field by field. Kind names the object in
// every failure message. The general case relies on operator== for the field type.
struct Checker {
    const char* Kind;
    template <class T>
    void operator()(const char* n, const T& a, const T& b) { EXPECT_TRUE(a == b) << Kind << " " << n; }
    template <size_t C>
    void operator()(const char* n, const TShortString<C>& a, const TShortString<C>& b)
    {
        // Short strings are compared through their text, not by object identity.
        EXPECT_EQ(a.Str(), b.Str()) << Kind << " " << n;
    }
    template <size_t C>
    void operator()(const char* n, const uint8_t (&a)[C], const uint8_t (&b)[C])
    {
        // Fixed byte arrays are compared over all C bytes.
        EXPECT_EQ(std::memcmp(a, b, C), 0) << Kind << " " << n;
    }
    void operator()(const char* n, const std::unique_ptr<uint8_t[]>& a, const std::unique_ptr<uint8_t[]>& b)
    {
        // Both buffers must be non-null and hold at least sizeof(PcbEmbeddedData) bytes, because
        // exactly that many bytes are compared.
        EXPECT_EQ(std::memcmp(a.get(), b.get(), sizeof(PcbEmbeddedData)), 0) << Kind << " " << n;
    }
    template <class T, size_t C>
    void operator()(const char* n, const std::array<T, C>& a, const std::array<T, C>& b)
    {
        // A mismatch in any element is reported under the array's name.
        for (size_t i = 0; i < C; ++i)
            (*this)(n, a[i], b[i]);
    }
};

// The stringized field name becomes the label in failure messages, and the same member of a and of
// b is handed to the visitor.
#define PW_FIELD_OF(f) v(#f, a.f, b.f);
// Defines one Visit overload per wrapper class. FBitField2 and FBitField3 are always visited
// first, then the class's own list. The same visitor serves both filling (with a and b as one
// object) and checking.
#define PW_VISIT(Class, LIST)                          \
    template <class V>                                 \
    void Visit(Class& a, Class& b, V&& v)              \
    {                                                  \
        PW_FIELD_OF(FBitField2) PW_FIELD_OF(FBitField3) \
        LIST(PW_FIELD_OF)                              \
    }

// Fields are visited in the order listed, so the order decides which value of N each field
// receives. A field left out of a list is neither filled nor checked.
#define VIA(F) F(FFlags) F(FHostWord) F(FHostValue1) F(FHostByte) F(FHostValue2) F(X) F(Y) F(FSize) F(FHoleSize) \
    F(FViaFlag1) F(FViaFlag2) F(FPadFlagA) F(FPadFlagB)
#define PCBTEXT(F) F(FFlags) F(FHostWord) F(FLayer) F(FHostValue1) F(FHostByte) F(FHostValue2) F(X) F(Y) F(FSize) \
    F(FTextValue) F(FRotation) F(FTextFlag) F(FText) F(FLineWidth) F(FExtra2) F(FExtra3) F(FTrueTypeFlag)       \
    F(FFontName) F(FFont1) F(FFont2) F(FFont3) F(FTrueTypeValue) F(FBarCodeFlag) F(FBarCode1) F(FBarCode2)      \
    F(FBarCode3)
#define FILL(F) F(FFlags) F(FHostWord) F(FLayer) F(FHostValue1) F(FHostByte) F(FHostValue2) F(X) F(Y) F(FX2) \
    F(FY2) F(FExtra1) F(FRotation)
#define FROMTO(F) F(FHostWord) F(X) F(Y) F(FFromToFlag1) F(FX2) F(FY2) F(FFromToFlag2) F(FHostValue1)
#define NET(F) F(FHostWord) F(FName) F(FNetByte1) F(FNetByte2)
#define COMPONENT(F) F(FFlags) F(FHostWord) F(FHostByte) F(FNameTextHandle) F(FSecondHandle) F(FBlock) \
    F(FCompByte1) F(FCompByte2) F(X) F(Y) F(FCompValue) F(FRotation) F(FTrailingByte) F(FChannelOffset) F(FKind) \
    F(FExValue1) F(FExByte1) F(FExByte2) F(FExValue2) F(FSourceLinks) F(FDefaultModel)
#define POLYGON(F) F(FFlags) F(FHostWord) F(FLayer) F(FHostValue1) F(FHostByte) F(FPolyByte1) F(FPolyByte2) \
    F(FPolyByte3) F(FPolyByte4) F(FPolyValue1) F(FPolyValue2) F(FPolyValue3) F(FPolyValue4) F(FPolyTrailing1)  \
    F(FPolyTrailing2) F(FOutline)
#define REGION(F) F(FRegionByte) F(FFlags) F(FHostWord) F(FLayer) F(FHostValue1) F(FHostByte) F(FHostValue2) \
    F(FRegionValue1) F(FRegionValue2) F(FLead1) F(FLead2) F(FLead3) F(FLead4)
#define BASE(F) F(FFlags) F(FHostWord) F(FLayer) F(FHostValue1) F(FHostValue2) F(FHostByte)
#define DIMENSION(F) F(FFlags) F(FHostWord) F(FHostByte) F(X) F(Y) F(FDimValue1) F(FDimValue2) F(FLayer)    \
    F(FDimValue3) F(FDimValue4) F(FDimValue5) F(FDimValue6) F(FDimValue7) F(FDimByte) F(FExtDimensionByte) \
    F(FExt1) F(FExt2) F(FExt3) F(FExtByte1) F(FExt4) F(FExtText1) F(FExtByte2) F(FExt5) F(FExtText2)        \
    F(FExtText3) F(FExtBlock) F(FExt6) F(FExt7) F(FExt8) F(FExtByte3) F(FExt9) F(FExt10) F(FExt11)
#define COORDINATE(F) F(FFlags) F(FHostWord) F(FHostByte) F(X) F(Y) F(FLayer) F(FValues)
#define CLASS(F) F(FHostWord) F(FClassByte1) F(FClassByte2) F(FName)
#define RULE(F) F(FBytes) F(FTexts) F(FByte8) F(FByte9) F(FValues) F(FMoreTexts)
#define MANUAL(F) F(FHostWord) F(FTexts) F(FValue)
#define VIOLATION(F) F(FText1) F(FText2) F(FValue1) F(FValue2) F(FValue3)
#define EMBEDDED(F) F(FName) F(FData)
#define EMBEDDEDBOARD(F) F(FFlags) F(FHostWord) F(FHostByte) F(X) F(Y) F(FName) F(FValue1) F(FValue2) F(FValue3) \
    F(FValue4) F(FBlock) F(FTextFlag) F(FTrailingByte)
#define SPLITPLANE(F) F(FFlags) F(FHostWord) F(FLayer) F(FHostValue1) F(FHostByte) F(FByte) F(FValue) F(FOutline)

// TPcbBoardOutline reuses the polygon field list. The component body and the differential pair
// share the short BASE list.
PW_VISIT(TPcbVia, VIA)
PW_VISIT(TPcbText, PCBTEXT)
PW_VISIT(TPcbFill, FILL)
PW_VISIT(TPcbFromTo, FROMTO)
PW_VISIT(TPcbNet, NET)
PW_VISIT(TPcbComponent, COMPONENT)
PW_VISIT(TPcbPolygon, POLYGON)
PW_VISIT(TPcbBoardOutline, POLYGON)
PW_VISIT(TPCBRegion, REGION)
PW_VISIT(TPcbComponentBody, BASE)
PW_VISIT(TPcbDifferentialPair, BASE)
PW_VISIT(TPcbDimension, DIMENSION)
PW_VISIT(TPcbCoordinate, COORDINATE)
PW_VISIT(TPCBObjectClass, CLASS)
PW_VISIT(TPcbRule, RULE)
PW_VISIT(TPcbManualFromTo, MANUAL)
PW_VISIT(TPcbViolation, VIOLATION)
PW_VISIT(TPcbEmbedded, EMBEDDED)
PW_VISIT(TPcbEmbeddedBoard, EMBEDDEDBOARD)
PW_VISIT(TPcbSplitPlane, SPLITPLANE)

// Writes a wrapper whose every exchanged field differs from the others, reads the object into a
// fresh wrapper, and compares.
template <class W>
void RoundTrip(PcbHandle H, const char* Kind)
{
    // The same wrapper is passed as both a and b, and the filling lambda ignores the second. If
    // the write fails, the fatal assertion returns from RoundTrip only, and the calling test goes
    // on to the next kind.
    auto w = std::make_unique<W>(H);
    Filler fill;
    Visit(*w, *w, [&](const char* n, auto& a, auto&) { fill(n, a); });
    ASSERT_EQ(w->Exchange(ExchangeWrite), 0) << Kind;
    auto r = std::make_unique<W>(H);
    // The read result is not checked here. A field the read does not bring back keeps its
    // constructor value and then fails the comparison below under its own name.
    r->Exchange(ExchangeRead);
    Visit(*w, *r, Checker{Kind});
}

// ---- Factory ------------------------------------------------------------------------------------

TEST_F(OtherObjects, FactoryMakesTheWrapperOfEveryKindAndReadsIt)
{
    // Each kind is paired with the exact dynamic type the factory must build for it.
    struct Case {
        uint8_t Kind;
        const std::type_info& Type;
    } cases[] = {
        {otArc, typeid(TPcbArc)},
        {otPad, typeid(TPcbPad)},
        {otVia, typeid(TPcbVia)},
        {otTrack, typeid(TPcbTrack)},
        {otText, typeid(TPcbText)},
        {otFill, typeid(TPcbFill)},
        {otFromTo, typeid(TPcbFromTo)},
        {otNet, typeid(TPcbNet)},
        {otComponent, typeid(TPcbComponent)},
        {otPolygon, typeid(TPcbPolygon)},
        {otRegion, typeid(TPCBRegion)},
        {otComponentBody, typeid(TPcbComponentBody)},
        {otDimension, typeid(TPcbDimension)},
        {otCoordinate, typeid(TPcbCoordinate)},
        {otObjectClass, typeid(TPCBObjectClass)},
        {otRule, typeid(TPcbRule)},
        {otManualFromTo, typeid(TPcbManualFromTo)},
        {otDifferentialPair, typeid(TPcbDifferentialPair)},
        {otViolation, typeid(TPcbViolation)},
        {otEmbedded, typeid(TPcbEmbedded)},
        {otEmbeddedBoard, typeid(TPcbEmbeddedBoard)},
        {otSplitPlane, typeid(TPcbSplitPlane)},
        {otBoardOutline, typeid(TPcbBoardOutline)},
    };
    for (const Case& c : cases) {
        PcbHandle h = PcbCreateObject(c.Kind);
        ASSERT_NE(h, 0u) << int(c.Kind);
        std::unique_ptr<TPCBObject> o = CreatePcbObjectFromHandle(h);
        ASSERT_TRUE(o) << int(c.Kind);
        // typeid demands the exact type, so a board outline built as a plain TPcbPolygon would
        // fail this check.
        EXPECT_TRUE(typeid(*o) == c.Type) << int(c.Kind) << " " << typeid(*o).name();
        EXPECT_EQ(o->GetObjectId(), c.Kind);
        // The wrapper must keep the handle it was built from, since later exchanges address the
        // editor through it.
        EXPECT_EQ(o->GetHandle(), h);
        // Read on creation: the bit fields are always asked for.
        EXPECT_TRUE(Called("GetObjectBitField2 1 " + std::to_string(h))) << int(c.Kind);
    }
    // The editor's defaults arrive: a new text is 60 mil high (the wrapper's own default is 0).
    std::unique_ptr<TPCBObject> text = CreatePcbObjectFromHandle(PcbCreateObject(otText));
    // A wrapper default of 0 would fail here, which shows the factory read the object rather than
    // only constructing it.
    EXPECT_EQ(text->GetSize(), 600000);
    // A board outline is a polygon of its own kind, read through the polygon's query.
    PcbHandle outline = PcbCreateObject(otBoardOutline);
    std::unique_ptr<TPCBObject> o = CreatePcbObjectFromHandle(outline);
    // A non-null cast shows that TPcbBoardOutline derives from TPcbPolygon, while the query logged
    // below shows the read goes through the polygon path.
    EXPECT_TRUE(dynamic_cast<TPcbPolygon*>(o.get()));
    EXPECT_TRUE(Called("QueryPolygon 1 " + std::to_string(outline)));

    // Kinds without a wrapper.
    for (uint8_t kind : {0, 23, 24, 25, 27, 100}) {
        // NewObject creates an object of any raw kind, including kinds that PcbCreateObject is not
        // given in this file. The log is cleared after creation so that only the factory's own
        // calls are counted.
        PcbHandle h = NewObject(kind);
        E->ClearCallLog();
        EXPECT_FALSE(CreatePcbObjectFromHandle(h)) << int(kind);
        EXPECT_EQ(E->Calls().size(), 1u) << int(kind);  // only the kind was asked for
    }
    // Only the low 7 bits name the kind: 0x81 is an arc (which the editor refuses to read as one).
    PcbHandle odd = NewObject(0x81);
    std::unique_ptr<TPCBObject> arc = CreatePcbObjectFromHandle(odd);
    ASSERT_TRUE(arc);
    EXPECT_TRUE(typeid(*arc) == typeid(TPcbArc));
    EXPECT_TRUE(Called("QueryArc 1 " + std::to_string(odd)));
    ExpectedAnomalies = 1;
}

// ---- Round trips --------------------------------------------------------------------------------

TEST_F(OtherObjects, EveryKindRoundTripsEveryField)
{
    // Each kind gets a freshly created object, so no round trip reads values left behind by
    // another.
    RoundTrip<TPcbVia>(PcbCreateObject(otVia), "via");
    RoundTrip<TPcbText>(PcbCreateObject(otText), "text");
    RoundTrip<TPcbFill>(PcbCreateObject(otFill), "fill");
    RoundTrip<TPcbFromTo>(PcbCreateObject(otFromTo), "from-to");
    RoundTrip<TPcbNet>(PcbCreateObject(otNet), "net");
    RoundTrip<TPcbComponent>(PcbCreateObject(otComponent), "component");
    RoundTrip<TPcbPolygon>(PcbCreateObject(otPolygon), "polygon");
    RoundTrip<TPcbBoardOutline>(PcbCreateObject(otBoardOutline), "board outline");
    RoundTrip<TPCBRegion>(PcbCreateObject(otRegion), "region");
    RoundTrip<TPcbComponentBody>(PcbCreateObject(otComponentBody), "component body");
    RoundTrip<TPcbDifferentialPair>(PcbCreateObject(otDifferentialPair), "differential pair");
    RoundTrip<TPcbDimension>(PcbCreateObject(otDimension), "dimension");
    RoundTrip<TPcbCoordinate>(PcbCreateObject(otCoordinate), "coordinate");
    RoundTrip<TPCBObjectClass>(PcbCreateObject(otObjectClass), "object class");
    RoundTrip<TPcbRule>(PcbCreateObject(otRule), "rule");
    RoundTrip<TPcbManualFromTo>(PcbCreateObject(otManualFromTo), "manual from-to");
    RoundTrip<TPcbViolation>(PcbCreateObject(otViolation), "violation");
    RoundTrip<TPcbEmbedded>(PcbCreateObject(otEmbedded), "embedded");
    RoundTrip<TPcbEmbeddedBoard>(PcbCreateObject(otEmbeddedBoard), "embedded board");
    RoundTrip<TPcbSplitPlane>(PcbCreateObject(otSplitPlane), "split plane");
}

TEST_F(OtherObjects, LayerCodesTextDisplayAndMovesRoundTrip)
{
    // Vias and components carry their layer as a code.
    for (uint8_t kind : {otVia, otComponent}) {
        PcbHandle h = PcbCreateObject(kind);
        std::unique_ptr<TPCBObject> w = CreatePcbObjectFromHandle(h);
        w->SetLayer(MidLayer7);
        EXPECT_EQ(w->Exchange(ExchangeWrite), 0);
        std::unique_ptr<TPCBObject> r = CreatePcbObjectFromHandle(h);
        EXPECT_EQ(r->GetLayer(), MidLayer7) << int(kind);
    }
    // A text's display string is read in either direction.
    TPcbText t(PcbCreateObject(otText));
    // SetText alone leaves FDisplayText empty. After the write it holds "U7", so the write also
    // brings the display string back from the editor.
    t.SetText("U7");
    EXPECT_EQ(t.FDisplayText.Str(), "");
    t.Exchange(ExchangeWrite);
    EXPECT_EQ(t.FDisplayText.Str(), "U7");
    EXPECT_EQ(t.GetText(), "U7");
    // A fill moves both corners.
    TPcbFill f(0);
    f.X = 1, f.Y = 2, f.FX2 = 30, f.FY2 = 40;
    f.MoveBy(5, -5);
    EXPECT_EQ(f.X, 6);
    EXPECT_EQ(f.Y, -3);
    EXPECT_EQ(f.FX2, 35);
    EXPECT_EQ(f.FY2, 35);
}

// ---- Texts, classes and dimensions --------------------------------------------------------------

TEST_F(OtherObjects, TextAnswersTheBarCodeFailureWhateverTheOthersSay)
{
    // FailNextCall arms the named query to return the given code on its next call. Going by the
    // table, a bar-code result of 1 wins over any TrueType result, while a bar-code result of 2
    // leaves the TrueType result as the answer: {3,2} gives 3 and {0,2} gives 0.
    TPcbText t(PcbCreateObject(otText));
    struct Case {
        int32_t TrueType, BarCode, Expected;
    } cases[] = {{0, 0, 0}, {3, 0, 3}, {0, 1, 1}, {3, 1, 1}, {3, 2, 3}, {0, 2, 0}};
    for (const Case& c : cases) {
        if (c.TrueType)
            FailNextCall("QueryTrueTypeTextInfo", c.TrueType);
        if (c.BarCode)
            FailNextCall("QueryBarCodeTextInfo", c.BarCode);
        EXPECT_EQ(t.Exchange(ExchangeRead), c.Expected) << c.TrueType << " " << c.BarCode;
    }
}

TEST_F(OtherObjects, ClassMembersAreReplacedOnWriteAndAppendedOnRead)
{
    PcbHandle h = PcbCreateObject(otObjectClass);
    TPCBObjectClass w(h);
    w.FName = "Power";
    // The third member is 300 characters long. This write must still return 0 even though the name
    // is longer than 255.
    w.FMembers = {"GND", "VCC", std::string(300, 'n')};
    EXPECT_EQ(w.Exchange(ExchangeWrite), 0);
    w.FMembers = {"VDD"};
    // After this second write only "VDD" is left, so the write replaces the whole member list
    // rather than adding to it.
    EXPECT_EQ(w.Exchange(2), 0);  // direction 2 writes the members too
    ExpectedAnomalies = 3;        // the editor refuses direction 2 for the class and its bit fields

    TPCBObjectClass r(h);
    // Reading the members ends on the end-of-list code, which is returned as 1 even though the
    // read succeeded.
    EXPECT_EQ(r.Exchange(ExchangeRead), 1);  // the end of the list
    EXPECT_EQ(r.FMembers, (std::vector<std::string>{"VDD"}));
    EXPECT_EQ(r.FName.Str(), "Power");
    // Reading twice lists the members twice.
    r.Exchange(ExchangeRead);
    EXPECT_EQ(r.FMembers, (std::vector<std::string>{"VDD", "VDD"}));

    // Members are cut to 255 characters.
    w.FMembers = {std::string(300, 'n')};
    w.Exchange(ExchangeWrite);
    TPCBObjectClass cut(h);
    cut.Exchange(ExchangeRead);
    ASSERT_EQ(cut.FMembers.size(), 1u);
    EXPECT_EQ(cut.FMembers[0], std::string(255, 'n'));

    // A failure other than the end of the list also ends the reading.
    FailNextCall("GetMemberFromClassAt", 5);
    TPCBObjectClass failed(h);
    EXPECT_EQ(failed.Exchange(ExchangeRead), 5);
    EXPECT_TRUE(failed.FMembers.empty());
}

TEST_F(OtherObjects, DimensionHoldsAtMost200ReferencesAndReportsEitherFailure)
{
    PcbHandle h = PcbCreateObject(otDimension);
    // 250 references are written, with V1 to V4 set to i, i+1000, i+2000 and i+3000.
    int32_t count = 250;
    ASSERT_EQ(PcbReferences_Count(ExchangeWrite, h, &count), 0);
    for (int32_t i = 0; i < count; ++i) {
        int32_t v[4] = {i, i + 1000, i + 2000, i + 3000};
        ASSERT_EQ(PcbReferences_At(ExchangeWrite, h, i, &v[0], &v[1], &v[2], &v[3]), 0);
    }
    E->ClearCallLog();
    auto d = std::make_unique<TPcbDimension>(h);
    // Reading stops at 200 entries. Entry 199 holds 199 and 3199, and index 200 is never queried.
    EXPECT_EQ(d->Exchange(ExchangeRead), 0);
    EXPECT_EQ(d->FReferenceCount, 200);
    EXPECT_EQ(d->FReferences[199].V1, 199);
    EXPECT_EQ(d->FReferences[199].V4, 3199);
    EXPECT_TRUE(Called("References_At 1 " + std::to_string(h) + " 199"));
    EXPECT_FALSE(Called("References_At 1 " + std::to_string(h) + " 200"));

    // A count out of range from the caller is held to 0 ... 200 before it is written.
    struct Case {
        int32_t Given, Stored;
    } cases[] = {{-4, 0}, {300, 200}, {3, 3}};
    for (const Case& c : cases) {
        d->FReferenceCount = c.Given;
        EXPECT_EQ(d->Exchange(ExchangeWrite), 0);
        int32_t stored = -1;
        PcbReferences_Count(ExchangeRead, h, &stored);
        EXPECT_EQ(stored, c.Stored) << c.Given;
        EXPECT_EQ(d->FReferenceCount, c.Stored);
    }
    // A fresh wrapper reads the count of 3 written last. Entry 2 has V3 = 2 + 2000 = 2002, written
    // from the references d read earlier.
    auto r = std::make_unique<TPcbDimension>(h);
    r->Exchange(ExchangeRead);
    ASSERT_EQ(r->FReferenceCount, 3);
    EXPECT_EQ(r->FReferences[2].V3, 2002);

    // The answer is the dimension query's failure, else the extended one's: never both and'ed.
    struct Answer {
        // A nonzero dimension result wins over the extended one, so {1,2} gives 1. The extended
        // result shows only when the first query succeeded, so {0,2} gives 2.
        int32_t R1, R2, Expected;
    } answers[] = {{1, 0, 1}, {0, 2, 2}, {1, 2, 1}, {0, 0, 0}};
    for (const Answer& a : answers) {
        if (a.R1)
            FailNextCall("QueryDimension", a.R1);
        if (a.R2)
            FailNextCall("QueryExtDimension", a.R2);
        EXPECT_EQ(r->Exchange(ExchangeRead), a.Expected) << a.R1 << " " << a.R2;
    }
}

// ---- GetObjectText and defaults -----------------------------------------------------------------

TEST_F(OtherObjects, GetObjectText)
{
    // Handle 0 empties the string without calling the editor at all, as the empty call log shows.
    std::string s = "junk";
    GetObjectText(0, s);
    EXPECT_EQ(s, "");
    EXPECT_TRUE(E->Calls().empty());

    PcbHandle text = PcbCreateObject(otText);
    TPcbText t(text);
    t.SetText("R12");
    t.Exchange(ExchangeWrite);
    GetObjectText(text, s);
    EXPECT_EQ(s, "R12");

    // A component's name is the text of its name object.
    TPcbComponent c(PcbCreateObject(otComponent));
    // GetName follows FNameTextHandle to the text object and returns that object's text. With
    // handle 0 it gives "".
    c.FNameTextHandle = text;
    EXPECT_EQ(c.GetName(), "R12");
    c.FNameTextHandle = 0;
    EXPECT_EQ(c.GetName(), "");

    // A kind without a wrapper, and a kind without a text, give "".
    s = "junk";
    // Kind 23 has no wrapper, and a via has no text. Both replace the old "junk" with an empty
    // string rather than leaving it in place.
    GetObjectText(NewObject(23), s);
    EXPECT_EQ(s, "");
    s = "junk";
    GetObjectText(PcbCreateObject(otVia), s);
    EXPECT_EQ(s, "");
}

// This plain TEST runs without the fixture, so these values come from the constructors alone,
// before any read.
TEST(OtherObjectDefaults, BeforeReading)
{
    TPcbText t(5);
    EXPECT_EQ(t.FFontName.Str(), "Arial");
    EXPECT_EQ(t.FTrueTypeValue, 200000);
    EXPECT_EQ(t.GetObjectId(), otText);
    auto d = std::make_unique<TPcbDimension>(5);
    EXPECT_EQ(d->FExtDimensionByte, 8);
    EXPECT_EQ(d->FReferenceCount, 0);
    TPcbEmbeddedBoard b(5);
    EXPECT_EQ(b.GetLayer(), TopLayer);
    TPcbFromTo f(5);
    EXPECT_EQ(f.FHostWord, 0);
    TPcbManualFromTo m(5);
    EXPECT_EQ(m.FHostWord, 0);
    TPcbEmbedded e(5);
    ASSERT_TRUE(e.FData);
    // Index 4095 is readable and zero, so the embedded buffer holds at least 4096 bytes and its
    // last byte starts cleared.
    EXPECT_EQ(e.FData[4095], 0);
    TPcbViolation v(5);
    EXPECT_EQ(v.FText1.Str(), "");
    EXPECT_EQ(v.FValue3, 0);
    auto p = std::make_unique<TPcbPolygon>(5);
    // The polygon's outline vector is sized at construction to one PcbOutlineBlock, so it already
    // has room before any read.
    EXPECT_EQ(p->FOutline.size(), sizeof(PcbOutlineBlock));
    TPcbBoardOutline o(5);
    EXPECT_EQ(o.GetObjectId(), otBoardOutline);
    // The shared component wrapper lives from the unit's start to its end.
    PcbProcsInitialization();
    ASSERT_TRUE(SharedPcbComponent);
    EXPECT_EQ(SharedPcbComponent->GetHandle(), 0u);
    EXPECT_EQ(SharedPcbComponent->GetObjectId(), otComponent);
    PcbProcsFinalization();
    EXPECT_FALSE(SharedPcbComponent);
}

} // namespace
