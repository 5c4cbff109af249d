// The stand-in PCB editor through its exports, loaded from the bin folder as host.exe loads it.
#include <gtest/gtest.h>
#include <windows.h>

#include "PcbApi.h"
#include "TestSupport.h"
#include "TracewellControl.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// ---- Binding --------------------------------------------------------------------------------------

struct Api {
// Each export listed by the header becomes a member function pointer named after it, null until A
// binds it.
#define PCBAPI_MEMBER(Result, Name, Params) PcbApi_##Name##_t Name = nullptr;
    PCBAPI_FUNCTIONS(PCBAPI_MEMBER)
#undef PCBAPI_MEMBER
#define TRACEWELL_MEMBER(Result, Name, Params) Tracewell_##Name##_t tw##Name = nullptr;
    TRACEWELL_CONTROL_FUNCTIONS(TRACEWELL_MEMBER)
#undef TRACEWELL_MEMBER
    HMODULE module = nullptr;
};

// Loads Tracewell.dll from this program's folder on the first call only and binds every export by
// name. The function-local static keeps that one instance for the whole program. A DLL that fails
// to load leaves module and every pointer null, which the Editor fixture's SetUp reports.
const Api& A()
{
    static Api api = [] {
        Api a;
        a.module = LoadLibraryA((ExeFolder() + "Tracewell.dll").c_str());
        if (!a.module)
            return a;
#define PCBAPI_BIND(Result, Name, Params) \
    a.Name = reinterpret_cast<PcbApi_##Name##_t>(GetProcAddress(a.module, "PcbApi_" #Name));
        // GetProcAddress answers null for a name the DLL does not export, so an absent function
        // shows as a null member, not as a load failure.
        PCBAPI_FUNCTIONS(PCBAPI_BIND)
#undef PCBAPI_BIND
#define TRACEWELL_BIND(Result, Name, Params) \
    a.tw##Name = reinterpret_cast<Tracewell_##Name##_t>(GetProcAddress(a.module, "Tracewell_" #Name));
        TRACEWELL_CONTROL_FUNCTIONS(TRACEWELL_BIND)
#undef TRACEWELL_BIND
        // The tests read the call log.
        if (a.twSetCallLog)
            a.twSetCallLog(1);
        return a;
    }();
    return api;
}

// Plain function types of the signatures, for counting and walking their parameters.
#define PCBAPI_SIGNATURE(Result, Name, Params) using Sig_##Name = Result Params;
// Declares Sig_<Name> as the plain function type Result Params for each export, so Traits can
// count and walk its parameters at compile time.
PCBAPI_FUNCTIONS(PCBAPI_SIGNATURE)
#undef PCBAPI_SIGNATURE

template <class Sig>
struct Traits;
// Only the function-type specialisation is defined, so Traits of any other type fails to compile.
template <class R, class... P>
struct Traits<R(P...)> {
    using Params = std::tuple<P...>;
    static constexpr size_t Count = sizeof...(P);
};

// Argument counts as the host documents them (direction and handle included).
static_assert(Traits<Sig_QueryPad>::Count == 37, "pad: direction, handle and 35 fields");
// The counts include the direction and the handle, so a changed parameter list in the header fails
// the build here before any test runs.
static_assert(Traits<Sig_QueryTrack>::Count == 16, "track: 14 fields");
static_assert(Traits<Sig_QueryArc>::Count == 15, "arc: 13 fields");
static_assert(Traits<Sig_QueryPrimitive>::Count == 8, "primitive: 6 fields");
static_assert(Traits<Sig_QueryBoard>::Count == 12, "board: 10 fields");
static_assert(Traits<Sig_QueryBoardGridsEx>::Count == 16, "grids: 14 fields");
static_assert(Traits<Sig_QueryBoardOutputOptions>::Count == 26, "output options: 24 fields");
static_assert(Traits<Sig_QueryBoardGerberOptions>::Count == 21, "Gerber options: 19 fields");
static_assert(Traits<Sig_QueryBoardPrinterOptions>::Count == 28, "printer options: 26 fields");
static_assert(Traits<Sig_QueryVia>::Count == 16 && Traits<Sig_QueryFill>::Count == 14 &&
              Traits<Sig_QueryRegion>::Count == 15 && Traits<Sig_QueryText>::Count == 18 &&
              Traits<Sig_QueryTrueTypeTextInfo>::Count == 8 && Traits<Sig_QueryBarCodeTextInfo>::Count == 6 &&
              Traits<Sig_QueryEmbeddedBoard>::Count == 15 && Traits<Sig_QueryPolygon>::Count == 18 &&
              Traits<Sig_QuerySplitPlane>::Count == 10 && Traits<Sig_QueryComponent>::Count == 16 &&
              Traits<Sig_QueryComponentEx>::Count == 6 && Traits<Sig_QueryComponentSourceLinks>::Count == 10 &&
              Traits<Sig_QueryDefaultPCB3DModel>::Count == 3 && Traits<Sig_QueryComponentChannelOffset>::Count == 3 &&
              Traits<Sig_QueryComponentKind>::Count == 3 && Traits<Sig_QueryNet>::Count == 6 &&
              Traits<Sig_QueryClass>::Count == 6 && Traits<Sig_QueryFromTo>::Count == 10 &&
              Traits<Sig_QueryCoordinate>::Count == 14 && Traits<Sig_QueryDimension>::Count == 16 &&
              Traits<Sig_QueryExtDimension>::Count == 21 && Traits<Sig_References_Count>::Count == 3 &&
              Traits<Sig_References_At>::Count == 7 && Traits<Sig_QueryRule>::Count == 25 &&
              Traits<Sig_QueryViolation>::Count == 7 && Traits<Sig_QueryEmbedded>::Count == 4 &&
              Traits<Sig_QueryManualFromTo>::Count == 7 && Traits<Sig_QueryObjectBoundingRectangle>::Count == 5,
              "the other object kinds' exchanges");
// The direction of the pair count comes last.
static_assert(std::is_same<std::tuple_element_t<2, Traits<Sig_QueryBoardLayerPairsCount>::Params>, PcbDirection>::value,
              "pairs count direction last");

// The bound-name list must hold 278 entries with no duplicate and a fixed first and last entry,
// and every typed signature's export name must be among them.
TEST(TracewellAbi, BindingListHoldsEveryNameOnce)
{
    std::vector<std::string> names;
#define PCBAPI_NAME(Ident, Export) names.push_back(Export);
    PCBAPI_BOUND_NAMES(PCBAPI_NAME)
#undef PCBAPI_NAME
    EXPECT_EQ(names.size(), 278u);
    // Sorting a copy puts equal names next to each other, so adjacent_find finds any duplicate,
    // while names keeps its order for the first and last checks.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(names.front(), "PcbApi_QueryFocusedPrimitive");
    EXPECT_EQ(names.back(), "PCBAPI_CheckPrimitivesOverlapWithClearance");
    // Every typed signature is among the bound names.
#define PCBAPI_TYPED(Result, Name, Params) \
    EXPECT_NE(std::find(names.begin(), names.end(), "PcbApi_" #Name), names.end()) << #Name;
    // A typed signature whose export name is missing from the bound list is reported by its name.
    PCBAPI_FUNCTIONS(PCBAPI_TYPED)
#undef PCBAPI_TYPED
}

// ---- Slots: the caller's variables, each with its exact width and a guard byte around it ---------

struct Slots {
    // Filler of every byte that is not field data. RoundTrip gives the store's slots and the
    // read's slots different guards, so a stale byte tells apart from a written one.
    uint8_t guard = 0xEE;
    // One buffer for all slots: a guard byte, slot 0, a guard, slot 1, and so on, ending with the
    // guard Close adds.
    std::vector<uint8_t> buf;
    // Per slot: where its first byte lies in buf, and its size in bytes.
    std::vector<size_t> offset, width;
    // Marks length-prefixed short strings, of which an exchange carries only the length byte and
    // that many characters.
    std::vector<bool> str;

    void Add(size_t w, bool s)
    {
        offset.push_back(buf.size() + 1);  // one guard byte before each slot, so nothing is aligned
        width.push_back(w);
        str.push_back(s);
        // Growing by 1 + w with the guard leaves the new slot and its leading guard all guard
        // bytes until Fill writes it. Widths 2 then 4 give offsets 1 and 4 and a buffer of 8
        // bytes, 9 after Close.
        buf.resize(buf.size() + 1 + w, guard);
    }
    // Appends the guard after the last slot; it is called once, after the last Add.
    void Close() { buf.push_back(guard); }
    // The slot's address, which the exchange receives as that field's pointer. With the single
    // leading guard, most fields lie off their natural alignment.
    void* P(size_t k) { return buf.data() + offset[k]; }
    size_t Count() const { return width.size(); }

    // Field k gets bytes no other field has; a string gets a length within its capacity.
    void Fill(int seed)
    {
        for (size_t k = 0; k < Count(); ++k) {
            uint8_t* p = buf.data() + offset[k];
            if (str[k]) {
                size_t len = std::min(width[k] - 1, 3 + (k + seed) % 7);
                // The length is at most width - 1 so it fits after its length byte, and it lies
                // between 3 and 9. For a 21-byte string with k 2 and seed 1: min(20, 3 + 3 % 7) =
                // 6.
                p[0] = static_cast<uint8_t>(len);
                for (size_t j = 1; j <= len; ++j)
                    p[j] = static_cast<uint8_t>('A' + (k * 3 + j + seed) % 26);
            } else {
                // Plain fields get bytes that shift with seed, slot and position, truncated to a
                // byte: seed 1, k 0 gives 0x45, 0x46 and so on. A field that comes back swapped or
                // shifted therefore mismatches.
                for (size_t j = 0; j < width[k]; ++j)
                    p[j] = static_cast<uint8_t>(0x10 + seed * 0x35 + k * 0x0B + j);
            }
        }
    }
    // The bytes the exchange carries: a string's length byte and characters, else every byte.
    std::vector<uint8_t> Value(size_t k) const
    {
        const uint8_t* p = buf.data() + offset[k];
        // For a string only the length byte and that many characters count, so bytes past the
        // length, which an exchange need not carry, are not compared.
        size_t n = str[k] ? 1u + p[0] : width[k];
        return std::vector<uint8_t>(p, p + n);
    }
    // Every byte outside what the exchange may write still holds the guard.
    bool OnlyFieldsWritten() const
    {
        std::vector<bool> mayWrite(buf.size(), false);
        for (size_t k = 0; k < Count(); ++k) {
            size_t n = str[k] ? 1u + buf[offset[k]] : width[k];
            // The strings are measured by the length byte now in buf, so a read that answers a
            // shorter string may leave the rest of its capacity holding the guard.
            for (size_t j = 0; j < n; ++j)
                mayWrite[offset[k] + j] = true;
        }
        // Any other byte that is not the guard was written outside a field, a string byte past its
        // length included.
        for (size_t i = 0; i < buf.size(); ++i)
            if (!mayWrite[i] && buf[i] != guard)
                return false;
        return true;
    }
};

template <class T>
void AddSlot(Slots& s)
{
    using Pointee = std::remove_pointer_t<T>;
    // Every parameter after the by-value ones is a pointer, and its slot is as large as what it
    // points to. A char array pointee is taken as a short string, anything else as plain bytes.
    if constexpr (std::is_array<Pointee>::value && std::is_same<std::remove_extent_t<Pointee>, char>::value)
        s.Add(sizeof(Pointee), true);
    else
        s.Add(sizeof(Pointee), false);
}

// Slots for every parameter of Sig after the first N (the by-value ones).
template <size_t N, class Sig, size_t... I>
Slots MakeSlotsImpl(uint8_t guard, std::index_sequence<I...>)
{
    Slots s;
    s.guard = guard;
    (AddSlot<std::tuple_element_t<N + I, typename Traits<Sig>::Params>>(s), ...);
    // Close follows the fold expression, so the final guard comes after the last slot.
    s.Close();
    return s;
}
template <size_t N, class Sig>
Slots MakeSlots(uint8_t guard)
{
    // The index sequence covers only the Count - N pointer parameters, so slot i stands for
    // parameter N + i.
    return MakeSlotsImpl<N, Sig>(guard, std::make_index_sequence<Traits<Sig>::Count - N>{});
}

template <size_t I, size_t N, class T>
T Arg(const std::array<int64_t, N>& lead, Slots& s)
{
    if constexpr (I < N)
        return static_cast<T>(lead[I]);
    else
        return static_cast<T>(s.P(I - N));
}

template <size_t N, class Sig, class Fn, size_t... I>
int32_t InvokeImpl(Fn fn, const std::array<int64_t, N>& lead, Slots& s, std::index_sequence<I...>)
{
    // The pack expansion builds every argument in parameter order from one index sequence over all
    // parameters.
    return fn(Arg<I, N, std::tuple_element_t<I, typename Traits<Sig>::Params>>(lead, s)...);
}
// Calls fn with the by-value arguments lead and the slots' addresses for the rest.
template <class Sig, size_t N, class Fn>
int32_t Invoke(Fn fn, const std::array<int64_t, N>& lead, Slots& s)
{
    return InvokeImpl<N, Sig>(fn, lead, s, std::make_index_sequence<Traits<Sig>::Count>{});
}

// Stores distinct values through fn with the direction at DirPos, reads them back into fresh
// slots, and checks each field came back whole and nothing beside it was written.
template <class Sig, size_t N, class Fn>
void RoundTrip(const char* what, Fn fn, std::array<int64_t, N> lead, size_t dirPos, int seed)
{
    SCOPED_TRACE(what);
    // An ASSERT returns from this function only, so a missing export fails its own round trip and
    // the following ones still run.
    ASSERT_NE(fn, nullptr);
    Slots in = MakeSlots<N, Sig>(0xEE);
    in.Fill(seed);
    // The direction is written into lead before each call, so whatever the caller put at dirPos is
    // ignored.
    lead[dirPos] = PcbAbi::DirWrite;
    // The store must answer 0. If it does not, the read-back is skipped, since it would compare
    // nothing stored.
    ASSERT_EQ(Invoke<Sig>(fn, lead, in), 0);
    Slots out = MakeSlots<N, Sig>(0x5A);  // a store that spilt over its field shows here
    lead[dirPos] = PcbAbi::DirRead;
    ASSERT_EQ(Invoke<Sig>(fn, lead, out), 0);
    // Fields are numbered from 1 in the messages, matching the field counts the static_asserts
    // name.
    for (size_t k = 0; k < in.Count(); ++k)
        EXPECT_EQ(out.Value(k), in.Value(k)) << "field " << k + 1;
    // Checked on the read's slots: a read that wrote beyond a field leaves a byte other than 0x5A
    // there.
    EXPECT_TRUE(out.OnlyFieldsWritten());
}

// ---- Fixture -------------------------------------------------------------------------------------

std::string Anomaly(int i)
{
    // Answers the text of anomaly i, read into a 512-byte buffer.
    char buf[512];
    A().twGetAnomaly(i, buf, sizeof buf);
    return buf;
}

std::string CallLog()
{
    // A first call with a null buffer and size 0 answers the length. The string gets one more byte
    // for the terminating zero the second call writes, and the resize drops that byte again.
    std::string s(A().twGetCallLog(nullptr, 0) + 1, '\0');
    A().twGetCallLog(&s[0], static_cast<uint32_t>(s.size()));
    s.resize(s.size() - 1);
    return s;
}

std::string Json()
{
    // Same two-call measure and fill as CallLog, for the library dump's JSON text.
    std::string s(A().twFormatJson(nullptr, 0) + 1, '\0');
    A().twFormatJson(&s[0], static_cast<uint32_t>(s.size()));
    s.resize(s.size() - 1);
    return s;
}

// The host's launch context unless one is given: the current editor's window (0 when no PCB
// document is current), as a command launched from that editor passes it on.
constexpr uint32_t CurrentEditor = 0xFFFFFFFFu;

int32_t Request(const char* process, std::string params, uint32_t context = CurrentEditor)
{
    // The all-ones value asks for whatever editor window is current when the request is made, as a
    // command launched from that editor passes it on.
    if (context == CurrentEditor)
        context = A().GetCurrentEditorWindow();
    // The parameters travel in a zeroed 4096-byte buffer whose size goes with them, because the
    // editor may write into it up to the declared size, as
    // ARequestOverwritesItsBufferToTheDeclaredSize checks.
    std::vector<char> buf(4096, 0);
    std::memcpy(buf.data(), params.data(), params.size());
    return A().twRunProcess(process, buf.data(), 4096, context);
}

void SetName(PcbShortString20& s, const char* text)
{
    // Clears every byte first, so nothing is left after the name. Byte 0 holds the length and the
    // characters follow with no terminating zero: "P7" gives 2, 'P', '7' and then zeros.
    std::memset(s, 0, sizeof s);
    s[0] = static_cast<char>(std::strlen(text));
    std::memcpy(s + 1, text, std::strlen(text));
}

class Editor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test of the fixture needs the DLL, so without it each test stops here.
        ASSERT_NE(A().module, nullptr) << "Tracewell.dll did not load";
        // The DLL stays loaded for the whole program, so twReset at each start keeps one test's
        // objects, documents and anomalies from reaching the next.
        A().twReset();
    }
    // A current library with one component to add objects to.
    PcbHandle Library(const char* footprint = "TEST1")
    {
        // Window 0 is given, so the library's editor window is whatever the DLL assigns. Request
        // then uses that window as the current editor's.
        PcbHandle lib = A().twNewDocument(Tracewell::DocLibrary, "Test.PcbLib", 0);
        Request("PCB:CreateComponent", std::string("FootPrint=") + footprint);
        return lib;
    }
};

// ---- Exchanges -------------------------------------------------------------------------------------

TEST_F(Editor, EveryExchangeCarriesEachFieldWholeAndNothingElse)
{
    const Api& a = A();
    // One object of each primitive kind and one board serve as handles. Each RoundTrip gets its
    // own seed, so neighbouring exchanges store different values.
    PcbHandle pad = a.CreateObject(PcbAbi::KindPad);
    PcbHandle track = a.CreateObject(PcbAbi::KindTrack);
    PcbHandle arc = a.CreateObject(PcbAbi::KindArc);
    PcbHandle board = a.twNewDocument(Tracewell::DocBoard, "B.PcbDoc", 0);
    ASSERT_NE(pad, 0u);
    ASSERT_NE(board, 0u);

    // lead holds the direction at index 0, which RoundTrip overwrites, then the handle. Exchanges
    // that also take a layer or an index have a third by-value argument.
    RoundTrip<Sig_QueryPad>("QueryPad", a.QueryPad, std::array<int64_t, 2>{0, pad}, 0, 1);
    RoundTrip<Sig_QueryTrack>("QueryTrack", a.QueryTrack, std::array<int64_t, 2>{0, track}, 0, 2);
    RoundTrip<Sig_QueryArc>("QueryArc", a.QueryArc, std::array<int64_t, 2>{0, arc}, 0, 3);
    // The shared exchanges and both bit fields are tried on each kind of primitive, since all
    // three kinds carry them.
    for (PcbHandle h : {pad, track, arc}) {
        RoundTrip<Sig_QueryPrimitive>("QueryPrimitive", a.QueryPrimitive, std::array<int64_t, 2>{0, h}, 0, 4);
        RoundTrip<Sig_GetObjectBitField2>("BitField2", a.GetObjectBitField2, std::array<int64_t, 2>{0, h}, 0, 5);
        RoundTrip<Sig_GetObjectBitField3>("BitField3", a.GetObjectBitField3, std::array<int64_t, 2>{0, h}, 0, 6);
    }
    RoundTrip<Sig_QueryBoard>("QueryBoard", a.QueryBoard, std::array<int64_t, 2>{0, board}, 0, 7);
    // The order of the by-value arguments follows each signature: board then layer 82 here, layer
    // then board for QueryLayer below.
    RoundTrip<Sig_QueryBoardLayerInfo>("LayerInfo", a.QueryBoardLayerInfo, std::array<int64_t, 3>{0, board, 82}, 0, 8);
    RoundTrip<Sig_QueryLayer>("QueryLayer", a.QueryLayer, std::array<int64_t, 3>{0, 1, board}, 0, 9);
    RoundTrip<Sig_QueryInternalPlane>("QueryInternalPlane", a.QueryInternalPlane, std::array<int64_t, 3>{0, 39, board}, 0, 10);
    RoundTrip<Sig_QueryLayerDielectric>("Dielectric", a.QueryLayerDielectric, std::array<int64_t, 3>{0, 32, board}, 0, 11);
    RoundTrip<Sig_QueryBoardSplitPlaneMode>("SplitPlaneMode", a.QueryBoardSplitPlaneMode, std::array<int64_t, 2>{0, board}, 0, 12);
    RoundTrip<Sig_QueryBoardLayerPairAt>("PairAt", a.QueryBoardLayerPairAt, std::array<int64_t, 3>{0, board, 0}, 0, 13);
    RoundTrip<Sig_QueryBoardGridsEx>("Grids", a.QueryBoardGridsEx, std::array<int64_t, 2>{0, board}, 0, 14);
    RoundTrip<Sig_QueryBoardOutputOptions>("Output", a.QueryBoardOutputOptions, std::array<int64_t, 2>{0, board}, 0, 15);
    RoundTrip<Sig_QueryBoardOutputOptionsPlotLayers>("Plot", a.QueryBoardOutputOptionsPlotLayers, std::array<int64_t, 3>{0, board, 109}, 0, 16);
    RoundTrip<Sig_QueryBoardOutputOptionsFlipLayers>("Flip", a.QueryBoardOutputOptionsFlipLayers, std::array<int64_t, 3>{0, board, 1}, 0, 17);
    RoundTrip<Sig_QueryBoardGerberOptions>("Gerber", a.QueryBoardGerberOptions, std::array<int64_t, 2>{0, board}, 0, 18);
    RoundTrip<Sig_QueryBoardPrinterOptions>("Printer", a.QueryBoardPrinterOptions, std::array<int64_t, 2>{0, board}, 0, 19);
    RoundTrip<Sig_QueryBoardPrinterOptionsPlotterPen>("Pen", a.QueryBoardPrinterOptionsPlotterPen, std::array<int64_t, 3>{0, board, 8}, 0, 20);
    RoundTrip<Sig_QueryBoardPrinterOptionsCompositeLayer>("Composite", a.QueryBoardPrinterOptionsCompositeLayer, std::array<int64_t, 3>{0, board, 74}, 0, 21);
    RoundTrip<Sig_QueryBoardAdvancedPlacerOptions>("Placer", a.QueryBoardAdvancedPlacerOptions, std::array<int64_t, 2>{0, board}, 0, 22);
    RoundTrip<Sig_QueryBoardEngineeringChangeOrderOptions>("ECO", a.QueryBoardEngineeringChangeOrderOptions, std::array<int64_t, 2>{0, board}, 0, 23);
    RoundTrip<Sig_QueryBoardExternalDielectrics>("Dielectrics", a.QueryBoardExternalDielectrics, std::array<int64_t, 2>{0, board}, 0, 24);
    // None of the round trips may have raised an anomaly; if one did, the first is shown.
    EXPECT_EQ(a.twGetAnomalyCount(), 0) << Anomaly(0);
}

// The primitive query orders the shared fields differently (HostValue2 before HostByte); both
// must reach the same properties.
TEST_F(Editor, PrimitiveQueryReachesTheSharedFieldsInItsOwnOrder)
{
    const Api& a = A();
    // The shared fields are stored through QueryPrimitive's order and read back through each
    // kind's own query, which puts HostByte before HostValue2.
    for (uint8_t kind : {PcbAbi::KindPad, PcbAbi::KindTrack, PcbAbi::KindArc}) {
        PcbHandle h = a.CreateObject(kind);
        // Distinct values in each shared field, so a field that one order reaches under another's
        // position shows as a mismatch.
        uint16_t flags = 0x1234, word = 0x5678;
        PcbLayerId layer = 0x01010028;  // signal layer 40
        int32_t v1 = -1000001, v2 = 2000002;
        uint8_t hb = 0xA5;
        ASSERT_EQ(a.QueryPrimitive(PcbAbi::DirWrite, h, &flags, &word, &layer, &v1, &v2, &hb), 0);

        uint16_t f = 0, w = 0;
        PcbLayerId l = 0;
        int32_t r1 = 0, r2 = 0, i[10] = {};
        uint8_t b = 0;
        double d[2];
        PcbShortString20 name;
        uint8_t bytes[12];
        PcbBlock21 blocks[3];
        PcbBlock8 block8;
        // Each query's other fields go to scratch variables, some of them reused; only the six
        // shared fields are compared.
        if (kind == PcbAbi::KindPad)
            ASSERT_EQ(a.QueryPad(PcbAbi::DirRead, h, &f, &w, &l, &r1, &b, &r2, &i[0], &i[1], &i[2], &i[3], &i[4],
                                 &i[5], &i[6], &i[7], &i[8], &bytes[0], &bytes[1], &bytes[2], &name, &bytes[3],
                                 &bytes[4], &d[0], &blocks[0], &blocks[1], &i[9], &blocks[2], &bytes[5], &bytes[6],
                                 &i[0], &block8, &i[1], &i[2], &i[3], &bytes[7], &bytes[8]), 0);
        else if (kind == PcbAbi::KindTrack)
            ASSERT_EQ(a.QueryTrack(PcbAbi::DirRead, h, &f, &w, &l, &r1, &b, &r2, &i[0], &i[1], &i[2], &i[3], &i[4],
                                   &i[5], &i[6], &i[7]), 0);
        else
            ASSERT_EQ(a.QueryArc(PcbAbi::DirRead, h, &f, &w, &l, &r1, &b, &r2, &i[0], &i[1], &i[2], &d[0], &d[1],
                                 &i[3], &i[4]), 0);
        EXPECT_EQ(f, flags);
        EXPECT_EQ(w, word);
        EXPECT_EQ(l, layer);
        EXPECT_EQ(r1, v1);
        EXPECT_EQ(r2, v2);
        EXPECT_EQ(b, hb);
    }
}

TEST_F(Editor, NewObjectsCarryTheEditorDefaults)
{
    const Api& a = A();
    PcbHandle pad = a.CreateObject(PcbAbi::KindPad);
    int32_t x = 0, y = 0;
    PcbShape shape = 0;
    uint8_t mode = 9;
    // A fresh pad is expected to answer the editor defaults on any layer: 600000 by 600000, a
    // rounded shape, and the simple stack.
    ASSERT_EQ(a.QueryPadOrViaSizeOnLayer(pad, PcbAbi::LayerTop, &x, &y), 0);
    ASSERT_EQ(a.QueryPadOrViaShapeOnLayer(pad, PcbAbi::LayerBottom, &shape), 0);
    ASSERT_EQ(a.QueryPadStackMode(PcbAbi::DirRead, pad, &mode), 0);
    EXPECT_EQ(x, 600000);
    EXPECT_EQ(y, 600000);
    EXPECT_EQ(shape, PcbAbi::ShapeRounded);
    EXPECT_EQ(mode, PcbAbi::StackSimple);
    // The kind given to CreateObject comes back from the handle for each of the three kinds made
    // here.
    EXPECT_EQ(a.GetObjectIdFromObjectHandle(pad), PcbAbi::KindPad);
    EXPECT_EQ(a.GetObjectIdFromObjectHandle(a.CreateObject(PcbAbi::KindArc)), PcbAbi::KindArc);
    EXPECT_EQ(a.GetObjectIdFromObjectHandle(a.CreateObject(PcbAbi::KindTrack)), PcbAbi::KindTrack);
}

TEST_F(Editor, HandlesAreSmallNonZeroAndNeverIssuedTwice)
{
    const Api& a = A();
    PcbHandle first = a.CreateObject(PcbAbi::KindPad);
    PcbHandle doc = a.twNewDocument(Tracewell::DocBoard, "B", 0);
    // Reset forgets every object and document, but handles keep counting up, so the next one is
    // higher than any issued before.
    a.twReset();
    PcbHandle after = a.CreateObject(PcbAbi::KindPad);
    EXPECT_NE(first, 0u);
    EXPECT_LT(first, 0x10000u);
    // Objects and documents share one sequence of handles.
    EXPECT_GT(doc, first);
    EXPECT_GT(after, doc);
    // The forgotten handles are unknown now, not someone else's.
    uint8_t mode;
    // A handle from before the reset must answer an error, not reach an object made after it.
    EXPECT_NE(a.QueryPadStackMode(PcbAbi::DirRead, first, &mode), 0);
}

// ---- Failures ---------------------------------------------------------------------------------------

// A pad's whole property set, as a caller holds it (value-initialise it: PadSet s{}).
struct PadSet {
    // The members are not in QueryPad's order; Call hands over each member's address in the order
    // QueryPad takes them.
    uint16_t flags, word;
    PcbLayerId layer;
    int32_t v1, v2, x, y, sizes[6], hole, blockValue, stack[4];
    uint8_t hb, shapes[3], afterName, afterRotation, stackBytes[2], flagA, flagB;
    PcbShortString20 name;
    double rotation;
    PcbBlock21 blocks[3];
    PcbBlock8 block8;

    // hb goes between v1 and v2, and the name sits between the three shapes and the two bytes
    // around the rotation, as QueryPad's parameter list has them.
    int32_t Call(uint8_t dir, PcbHandle h)
    {
        return A().QueryPad(dir, h, &flags, &word, &layer, &v1, &hb, &v2, &x, &y, &sizes[0], &sizes[1], &sizes[2],
                            &sizes[3], &sizes[4], &sizes[5], &hole, &shapes[0], &shapes[1], &shapes[2], &name,
                            &afterName, &afterRotation, &rotation, &blocks[0], &blocks[1], &blockValue, &blocks[2],
                            &stackBytes[0], &stackBytes[1], &stack[0], &block8, &stack[1], &stack[2], &stack[3],
                            &flagA, &flagB);
    }
    // The comparison covers padding too, which is why the tests memset a PadSet before filling it.
    std::vector<uint8_t> Bytes() const  // the object as raw bytes, for "unchanged" checks
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(this);
        return std::vector<uint8_t>(p, p + sizeof *this);
    }
};

TEST_F(Editor, AFailedCallAnswersFailureChangesNothingAndIsRecorded)
{
    const Api& a = A();
    PcbHandle board = a.twNewDocument(Tracewell::DocBoard, "B.PcbDoc", 0);
    PcbHandle other = a.twNewDocument(Tracewell::DocOther, "Sheet.SchDoc", 0);
    PcbHandle pad = a.CreateObject(PcbAbi::KindPad);
    PcbHandle track = a.CreateObject(PcbAbi::KindTrack);
    // The memset after value-initialisation also clears padding, so two reads of the same
    // unchanged pad give equal bytes.
    PadSet stored{};
    std::memset(&stored, 0, sizeof stored);
    ASSERT_EQ(stored.Call(PcbAbi::DirRead, pad), 0);
    // The pad's bytes as stored before any failing call; after every case it must still read back
    // exactly these.
    const std::vector<uint8_t> before = stored.Bytes();

    // Each case's call sets untouched to whether the caller's variables kept their values, and
    // answers the export's result. says is a piece the new anomaly's text must contain.
    struct Case {
        const char* what;
        std::function<int32_t(bool& untouched)> call;
        const char* says;
    };
    const Case cases[] = {
        {"unknown handle", [&](bool& u) { PadSet s{}; std::memset(&s, 0x5A, sizeof s); auto b = s.Bytes();
              // Filling with 0x5A and comparing afterwards shows any byte the failing read wrote.
              int32_t r = s.Call(PcbAbi::DirRead, 999999); u = s.Bytes() == b; return r; },
         "QueryPad: unknown handle 999999"},
        {"a track read as a pad", [&](bool& u) { PadSet s{}; std::memset(&s, 0x5A, sizeof s); auto b = s.Bytes();
              // The object exists, but of another kind; the read must refuse it without writing
              // the caller's variables.
              int32_t r = s.Call(PcbAbi::DirRead, track); u = s.Bytes() == b; return r; },
         "is a track, not a pad"},
        {"a board read as a pad", [&](bool& u) { PadSet s{}; u = true; return s.Call(PcbAbi::DirRead, board); },
         "is a document, not a pad"},
        {"bad direction", [&](bool& u) { PadSet s{}; std::memset(&s, 0x5A, sizeof s); auto b = s.Bytes();
              // A direction that is neither read nor write: 2 must be refused before anything is
              // read or written.
              int32_t r = s.Call(2, pad); u = s.Bytes() == b; return r; },
         "QueryPad: bad direction 2"},
        {"pad name over its capacity", [&](bool& u) { PadSet s = stored; s.x = 123; s.name[0] = 21; u = true;
              // A copy of the stored pad with x changed to 123 and a name length of 21, one over
              // the capacity. The pad check after the case shows the whole store was refused, x
              // included.
              return s.Call(PcbAbi::DirWrite, pad); },
         "name holds 21 characters, over its capacity of 20"},
        {"no address", [&](bool& u) { uint16_t f; PcbLayerId l; int32_t v; u = true;
              // Every field has an address except the last, hostByte.
              return a.QueryPrimitive(PcbAbi::DirWrite, pad, &f, &f, &l, &v, &v, nullptr); },
         "no address for hostByte"},
        {"a pad as a track", [&](bool& u) { int32_t v[8] = {}; uint16_t w[2] = {}; PcbLayerId l = 1; uint8_t b = 0;
              // A store of a track's fields through a pad's handle; some variables are reused for
              // several fields, which is harmless since the call must fail.
              u = true; return a.QueryTrack(PcbAbi::DirWrite, pad, &w[0], &w[1], &l, &v[0], &b, &v[1], &v[2], &v[3],
                                         &v[4], &v[5], &v[6], &v[7], &v[0], &v[1]); },
         "is a pad, not a track"},
        {"a pad as a board", [&](bool& u) { uint32_t i = 0; PcbShortString255 n{}; uint8_t b = 0; int32_t c = 0;
              // A pad's handle used as a PCB document for a board store.
              PcbLayerId l = 0; u = true; return a.QueryBoard(PcbAbi::DirWrite, pad, &i, &n, &b, &c, &c, &i, &i, &b, &l, &i); },
         "is a pad, not a PCB document"},
        {"a document of another kind as a board", [&](bool& u) { int32_t m = 7; u = true;
              // m keeps its 7 only if the failed read wrote nothing.
              int32_t r = a.QueryBoardSplitPlaneMode(PcbAbi::DirRead, other, &m); u = m == 7; return r; },
         "document of another kind"},
        {"size on layer 83", [&](bool& u) { u = true; return a.SetPadSizeOnLayer(pad, 83, 1, 1); },
         "SetPadSizeOnLayer: layer 83 out of range"},
        {"shape on layer 200", [&](bool& u) { PcbShape sh = 77; int32_t r = a.QueryPadOrViaShapeOnLayer(pad, 200, &sh);
              // The shape variable keeps 77 only if the failed query wrote nothing.
              u = sh == 77; return r; },
         "layer 200 out of range"},
        {"unknown stack mode", [&](bool& u) { uint8_t m = 3; u = true; return a.QueryPadStackMode(PcbAbi::DirWrite, pad, &m); },
         "stack mode 3 unknown"},
        {"a plane through the layer query", [&](bool& u) { PcbShortString255 n{}; int32_t c; uint8_t b; uint16_t e; u = true;
              // Layer 40 must go through the internal plane query, so the layer query refuses it.
              return a.QueryLayer(PcbAbi::DirRead, 40, board, &n, &c, &b, &b, &b, &b, &e); },
         "layer 40 is an internal plane"},
        {"pair index past the end", [&](bool& u) { PcbLayerId h = 5, l = 5; uint8_t f = 5; int32_t r =
              a.QueryBoardLayerPairAt(PcbAbi::DirRead, board, 1, &h, &l, &f, &f); u = h == 5 && l == 5 && f == 5; return r; },
         "pair index 1 out of range"},
        {"plot layer 110", [&](bool& u) { uint8_t v = 0; u = true; return a.QueryBoardOutputOptionsPlotLayers(PcbAbi::DirWrite, board, 110, &v); },
         "index 110 out of range"},
        {"an object kind not made", [&](bool& u) { u = true; return a.CreateObject(23) == 0 ? 1 : 0; },
         "CreateObject: object kind 23 is not made here"},
    };
    // Layer 82 is accepted elsewhere, so 83 is just past the range. A new board has one layer
    // pair, so index 1 is past the end, and plot index 109 round-trips while 110 does not.
    // CreateObject answers a handle, so its case turns 0 into a failing answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must raise exactly one anomaly, which then sits at the index the old count
        // gives.
        int before_count = a.twGetAnomalyCount();
        bool untouched = false;
        EXPECT_NE(c.call(untouched), 0);
        EXPECT_TRUE(untouched) << "the caller's variables changed";
        // An ASSERT here ends the whole loop, since the anomaly indexes of later cases would no
        // longer line up.
        ASSERT_EQ(a.twGetAnomalyCount(), before_count + 1);
        EXPECT_NE(Anomaly(before_count).find(c.says), std::string::npos) << Anomaly(before_count);
        PadSet now{};
        std::memset(&now, 0, sizeof now);
        // After every case the stored pad must read back byte for byte as it did before the first
        // one.
        ASSERT_EQ(now.Call(PcbAbi::DirRead, pad), 0);
        EXPECT_EQ(now.Bytes(), before) << "the stored pad changed";
    }
    // The stack mode, which the pad query does not carry, is checked once after all cases.
    uint8_t mode = 9;
    ASSERT_EQ(a.QueryPadStackMode(PcbAbi::DirRead, pad, &mode), 0);
    EXPECT_EQ(mode, PcbAbi::StackSimple);
}

TEST_F(Editor, ShortStringsAreReadWithinTheirCapacity)
{
    const Api& a = A();
    PcbHandle pad = a.CreateObject(PcbAbi::KindPad);
    PadSet s{};
    ASSERT_EQ(s.Call(PcbAbi::DirRead, pad), 0);
    // Twenty characters fill the name to its capacity; the literal's terminating zero is not
    // copied.
    char twenty[] = "ABCDEFGHIJKLMNOPQRST";
    s.name[0] = 20;
    std::memcpy(s.name + 1, twenty, 20);
    ASSERT_EQ(s.Call(PcbAbi::DirWrite, pad), 0);  // exactly at capacity is fine

    PadSet r{};
    // 0x5A in every byte shows which ones the read writes.
    std::memset(&r, 0x5A, sizeof r);
    ASSERT_EQ(r.Call(PcbAbi::DirRead, pad), 0);
    EXPECT_EQ(std::string(r.name + 1, 20), twenty);

    // A shorter name stored after the long one. The read must carry only its length byte and two
    // characters, leaving the 0x5A after them.
    SetName(s.name, "P7");
    ASSERT_EQ(s.Call(PcbAbi::DirWrite, pad), 0);
    std::memset(&r, 0x5A, sizeof r);
    ASSERT_EQ(r.Call(PcbAbi::DirRead, pad), 0);
    EXPECT_EQ(r.name[0], 2);
    EXPECT_EQ(std::string(r.name + 1, 2), "P7");
    // Bytes 3 to 20 follow the length byte and the two characters, and none of them may be
    // written.
    for (size_t i = 3; i < sizeof r.name; ++i)
        EXPECT_EQ(static_cast<uint8_t>(r.name[i]), 0x5A) << "byte " << i << " past the name was written";
}

// ---- Pad stack ------------------------------------------------------------------------------------------

TEST_F(Editor, PerLayerValuesFollowTheStackMode)
{
    const Api& a = A();
    PcbHandle pad = a.CreateObject(PcbAbi::KindPad);
    PadSet s{};
    ASSERT_EQ(s.Call(PcbAbi::DirRead, pad), 0);
    // Top 100 by 200, middle 300 by 400, bottom 500 by 600, and the three shapes, so each region
    // is told apart by every value.
    int32_t sizes[6] = {100, 200, 300, 400, 500, 600};
    std::memcpy(s.sizes, sizes, sizeof sizes);
    s.shapes[0] = PcbAbi::ShapeRoundedRectangular;
    s.shapes[1] = PcbAbi::ShapeOctagonal;
    s.shapes[2] = PcbAbi::ShapeRectangular;
    ASSERT_EQ(s.Call(PcbAbi::DirWrite, pad), 0);

    // Answers x, y, shape and corner percentage on one layer. The export answers are ignored, so
    // -1, 99 and 99 show up if a query wrote nothing.
    auto at = [&](uint8_t layer) {
        int32_t x = -1, y = -1;
        PcbShape sh = 99;
        uint8_t pct = 99;
        a.QueryPadOrViaSizeOnLayer(pad, layer, &x, &y);
        a.QueryPadOrViaShapeOnLayer(pad, layer, &sh);
        a.QueryPadCRPercentageOnLayer(pad, layer, &pct);
        return std::make_tuple(x, y, int(sh), int(pct));
    };
    // Simple: every signal layer shows the top values.
    EXPECT_EQ(at(17), std::make_tuple(100, 200, 9, 0));
    // In the simple stack, bottom layer 32 also shows the top values.
    EXPECT_EQ(at(32), std::make_tuple(100, 200, 9, 0));

    // Top-middle-bottom, as the wizards store a pad: the three percentages land in their regions,
    // so the middle value reads back from any middle layer, the last one (31) included.
    uint8_t mode = PcbAbi::StackTopMidBottom;
    // The percentages are set only after the switch, so each store lands in the region its layer
    // belongs to.
    ASSERT_EQ(a.QueryPadStackMode(PcbAbi::DirWrite, pad, &mode), 0);
    // Layer 1 stores into the top region, 32 into the bottom, and 2, a middle layer, into the
    // middle.
    ASSERT_EQ(a.SetCRPctOnLayer(pad, 1, 25), 0);
    ASSERT_EQ(a.SetCRPctOnLayer(pad, 32, 75), 0);
    ASSERT_EQ(a.SetCRPctOnLayer(pad, 2, 50), 0);
    EXPECT_EQ(at(1), std::make_tuple(100, 200, 9, 25));
    EXPECT_EQ(at(2), std::make_tuple(300, 400, 3, 50));
    EXPECT_EQ(at(31), std::make_tuple(300, 400, 3, 50));
    EXPECT_EQ(at(32), std::make_tuple(500, 600, 2, 75));
    EXPECT_EQ(at(74), std::make_tuple(0, 0, 0, 0));  // not a signal layer: its own, empty values
    int32_t radius = -1;
    ASSERT_EQ(a.QueryPadCornerRadiusOnLayer(pad, 32, &radius), 0);
    // The expected radius is the x size times the percentage over 200: 500 * 75 / 200 = 187 in
    // integer arithmetic.
    EXPECT_EQ(radius, 500 * 75 / 200);

    // Full: starts from what each layer showed, then each layer is its own.
    mode = PcbAbi::StackFull;
    ASSERT_EQ(a.QueryPadStackMode(PcbAbi::DirWrite, pad, &mode), 0);
    // Switching to full copies what each layer showed, so middle layer 31 still reads the middle
    // region's values.
    EXPECT_EQ(at(31), std::make_tuple(300, 400, 3, 50));
    ASSERT_EQ(a.SetPadSizeOnLayer(pad, 5, 11, 22), 0);
    ASSERT_EQ(a.SetPadShapeOnLayer(pad, 5, PcbAbi::ShapeCircle), 0);
    ASSERT_EQ(a.SetCRPctOnLayer(pad, 5, 33), 0);
    // Layer 82 lies outside the signal layers and still takes a size of its own, with shape and
    // percentage left at 0.
    ASSERT_EQ(a.SetPadSizeOnLayer(pad, 82, 44, 55), 0);
    EXPECT_EQ(at(5), std::make_tuple(11, 22, 4, 33));
    // Layer 6 was not stored to and keeps the middle values from before the switch, so the store
    // on layer 5 reached that layer alone.
    EXPECT_EQ(at(6), std::make_tuple(300, 400, 3, 50));
    EXPECT_EQ(at(82), std::make_tuple(44, 55, 0, 0));
    // The property set's middle values are untouched by a per-layer store in the full mode.
    PadSet r{};
    // In the full mode the pad's property set still holds the middle values from before the
    // per-layer stores.
    ASSERT_EQ(r.Call(PcbAbi::DirRead, pad), 0);
    EXPECT_EQ(r.sizes[2], 300);
    EXPECT_EQ(r.shapes[1], PcbAbi::ShapeOctagonal);
}

// ---- Documents and process requests -----------------------------------------------------------------

TEST_F(Editor, CurrentBoardDependsOnTheCurrentDocument)
{
    const Api& a = A();
    // With no document at all, both the board and the editor window answer 0.
    EXPECT_EQ(a.GetCurrentBoardHandle(), 0u);
    EXPECT_EQ(a.GetCurrentEditorWindow(), 0u);

    PcbHandle other = a.twNewDocument(Tracewell::DocOther, "Sheet1.SchDoc", 0);
    EXPECT_EQ(a.twGetCurrentDocument(), other);
    EXPECT_EQ(a.GetCurrentBoardHandle(), 0u);
    EXPECT_EQ(a.GetCurrentEditorWindow(), 0u);

    // The third argument becomes the board's editor window. The other document got 0, and its
    // window reads 0.
    PcbHandle board = a.twNewDocument(Tracewell::DocBoard, "Board1.PcbDoc", 0x4242);
    EXPECT_EQ(a.GetCurrentBoardHandle(), board);
    EXPECT_EQ(a.GetCurrentEditorWindow(), 0x4242u);
    EXPECT_EQ(a.twGetDocumentKind(board), Tracewell::DocBoard);
    ASSERT_EQ(a.twSetDocumentOrigin(board, 1000000, -2000000), 0);

    uint32_t v1, v2, v3, v4;
    PcbShortString255 name;
    uint8_t isLib = 9, hb;
    int32_t x, y;
    PcbLayerId layer;
    ASSERT_EQ(a.QueryBoard(PcbAbi::DirRead, board, &v1, &name, &isLib, &x, &y, &v2, &v3, &hb, &layer, &v4), 0);
    // A short string: the length byte, then that many characters.
    EXPECT_EQ(std::string(name + 1, static_cast<uint8_t>(name[0])), "Board1.PcbDoc");
    EXPECT_EQ(isLib, 0);
    EXPECT_EQ(x, 1000000);
    EXPECT_EQ(y, -2000000);

    // Setting 0 leaves no document current, and choosing the board again brings it back.
    ASSERT_EQ(a.twSetCurrentDocument(0), 0);
    EXPECT_EQ(a.GetCurrentBoardHandle(), 0u);
    ASSERT_EQ(a.twSetCurrentDocument(board), 0);
    EXPECT_EQ(a.GetCurrentBoardHandle(), board);
}

TEST_F(Editor, ANewBoardHasATwoLayerStackAndTheHostDefaults)
{
    const Api& a = A();
    PcbHandle board = a.twNewDocument(Tracewell::DocBoard, "B", 0);
    auto layer = [&](uint8_t code) {
        PcbShortString255 n;
        int32_t thick = 0;
        uint8_t b1, b2, prev = 99, next = 99;
        uint16_t extra;
        EXPECT_EQ(a.QueryLayer(PcbAbi::DirRead, code, board, &n, &thick, &b1, &b2, &prev, &next, &extra), 0);
        return std::make_tuple(std::string(n + 1, static_cast<uint8_t>(n[0])), thick, int(prev), int(next));
    };
    // Each tuple is name, thickness, previous and next layer. Top links down to 32, bottom up to
    // 1, and a middle layer and MultiLayer link to none.
    EXPECT_EQ(layer(1), std::make_tuple(std::string("TopLayer"), 14000, 0, 32));
    EXPECT_EQ(layer(32), std::make_tuple(std::string("BottomLayer"), 14000, 1, 0));
    EXPECT_EQ(layer(2), std::make_tuple(std::string("MidLayer1"), 14000, 0, 0));
    EXPECT_EQ(layer(74), std::make_tuple(std::string("MultiLayer"), 14000, 0, 0));

    PcbShortString255 n, net;
    int32_t thick, height;
    uint8_t b, kind;
    double constant;
    // A plane of a new board starts with no net.
    ASSERT_EQ(a.QueryInternalPlane(PcbAbi::DirRead, 54, board, &n, &thick, &b, &b, &b, &b, &net), 0);
    EXPECT_EQ(std::string(n + 1, static_cast<uint8_t>(n[0])), "InternalPlane16");
    EXPECT_EQ(std::string(net + 1, static_cast<uint8_t>(net[0])), "(No Net)");
    ASSERT_EQ(a.QueryLayerDielectric(PcbAbi::DirRead, 1, board, &n, &kind, &constant, &height), 0);
    EXPECT_EQ(std::string(n + 1, static_cast<uint8_t>(n[0])), "FR-4");
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(constant, 4.8);
    EXPECT_EQ(height, 126000);

    int32_t mode = 0, count = -1;
    ASSERT_EQ(a.QueryBoardSplitPlaneMode(PcbAbi::DirRead, board, &mode), 0);
    EXPECT_EQ(mode, 1);
    // This exchange takes its direction last, as the static_assert on its signature requires.
    ASSERT_EQ(a.QueryBoardLayerPairsCount(board, &count, PcbAbi::DirRead), 0);
    // An ASSERT, because the pair read below needs index 0 to exist.
    ASSERT_EQ(count, 1);
    PcbLayerId high = 0, low = 0;
    uint8_t f1 = 9, f2 = 9;
    ASSERT_EQ(a.QueryBoardLayerPairAt(PcbAbi::DirRead, board, 0, &high, &low, &f2, &f1), 0);
    EXPECT_EQ(high, 1u);
    EXPECT_EQ(low, 32u);

    // Writing a count resizes the pair list; new pairs start empty.
    count = 3;
    // Writing 3 grows the list from 1 to 3 pairs. The read of index 2 then shows a new pair as
    // zeros.
    ASSERT_EQ(a.QueryBoardLayerPairsCount(board, &count, PcbAbi::DirWrite), 0);
    count = 0;
    ASSERT_EQ(a.QueryBoardLayerPairsCount(board, &count, PcbAbi::DirRead), 0);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(a.QueryBoardLayerPairAt(PcbAbi::DirRead, board, 2, &high, &low, &f2, &f1), 0);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(low, 0u);
}

TEST_F(Editor, ProcessRequestsMakeLibrariesAndComponentsAndAreJournalled)
{
    const Api& a = A();
    PcbHandle board = a.twNewDocument(Tracewell::DocBoard, "Board1.PcbDoc", 0);

    // A component needs a library.
    EXPECT_NE(Request("PCB:CreateComponent", "FootPrint=X", 77), 0);
    // The failed request is still journalled, as the first entry of the expected journal shows.
    EXPECT_NE(Anomaly(a.twGetAnomalyCount() - 1).find("no PCB library"), std::string::npos);

    // No context is given, so the current board's window is used. The new library then becomes the
    // current document and answers as the current board.
    ASSERT_EQ(Request("Client:CreateNewDocument", "DocumentType=PCBLib"), 0);
    PcbHandle lib = a.GetCurrentBoardHandle();
    EXPECT_NE(lib, board);
    EXPECT_NE(lib, 0u);
    EXPECT_EQ(a.twGetDocumentKind(lib), Tracewell::DocLibrary);
    uint32_t window = a.GetCurrentEditorWindow();
    EXPECT_NE(window, 0u);
    EXPECT_EQ(a.twGetComponentCount(), 0);

    // Names compare without regard to case; values are trimmed.
    ASSERT_EQ(Request("PCB:CreateComponent", "footprint= SOIC8 ", window), 0);
    // The process name matched despite the parameter's different case, and the value was trimmed:
    // the component is named SOIC8.
    PcbHandle p1 = a.CreateObject(PcbAbi::KindPad);
    ASSERT_EQ(a.AddObjectToContainer(lib, p1), 0);
    ASSERT_EQ(Request("PCB:CreateComponent", "FootPrint=DIP14", window), 0);
    PcbHandle p2 = a.CreateObject(PcbAbi::KindPad);
    PcbHandle t2 = a.CreateObject(PcbAbi::KindTrack);
    ASSERT_EQ(a.AddObjectToContainer(lib, p2), 0);
    ASSERT_EQ(a.AddObjectToContainer(lib, t2), 0);
    ASSERT_EQ(Request("PCB:Zoom", "Action=All", window), 0);

    ASSERT_EQ(a.twGetComponentCount(), 2);
    char name[64];
    a.twGetComponentName(0, name, sizeof name);
    EXPECT_STREQ(name, "SOIC8");
    a.twGetComponentName(1, name, sizeof name);
    EXPECT_STREQ(name, "DIP14");

    // An object goes in once; an object of another document's kind is refused.
    EXPECT_NE(a.AddObjectToContainer(lib, p1), 0);
    // A second add of p1 is refused, because an object goes into a container only once.
    PcbHandle sheet = a.twNewDocument(Tracewell::DocOther, "S.SchDoc", 0);
    EXPECT_NE(a.AddObjectToContainer(sheet, a.CreateObject(PcbAbi::KindArc)), 0);
    // A document type other than PCBLib and a process of another server both answer non-zero, yet
    // each is journalled.
    EXPECT_NE(Request("Client:CreateNewDocument", "DocumentType=SCH"), 0);
    EXPECT_NE(Request("Tipwarden:ShowDynamicHelp", "Topic=x"), 0);

    struct Expected {
        const char* process;
        const char* params;
        uint32_t context;
    };
    // Entries follow call order. A board made with window 0 is expected to have 0x10000 plus its
    // handle as its window, which Request looked up while it was current. After the sheet became
    // current, the current window is 0.
    const Expected journal[] = {
        {"PCB:CreateComponent", "FootPrint=X", 77},
        {"Client:CreateNewDocument", "DocumentType=PCBLib", 0x10000u + board},
        {"PCB:CreateComponent", "footprint= SOIC8 ", window},
        {"PCB:CreateComponent", "FootPrint=DIP14", window},
        {"PCB:Zoom", "Action=All", window},
        {"Client:CreateNewDocument", "DocumentType=SCH", 0},
        {"Tipwarden:ShowDynamicHelp", "Topic=x", 0},
    };
    // Seven entries in all, since failed requests are journalled as well.
    ASSERT_EQ(a.twGetRequestCount(), 7);
    for (int i = 0; i < 7; ++i) {
        char process[64], params[64];
        // 1234 marks a context the call did not write.
        uint32_t context = 1234;
        ASSERT_EQ(a.twGetRequest(i, process, sizeof process, params, sizeof params, &context), 0);
        EXPECT_STREQ(process, journal[i].process) << i;
        EXPECT_STREQ(params, journal[i].params) << i;
        EXPECT_EQ(context, journal[i].context) << i;
    }
    // Index 7 is one past the last entry and must be refused.
    EXPECT_NE(a.twGetRequest(7, nullptr, 0, nullptr, 0, nullptr), 0);

    // The call log interleaves the requests with the editor calls, in order.
    std::string log = CallLog();
    // Only the relative order of these three lines is checked, since the log also holds every
    // other call.
    size_t create = log.find("RunProcess PCB:CreateComponent FootPrint=DIP14");
    // A log line names the function, then its arguments as decimal numbers.
    size_t add = log.find("AddObjectToContainer " + std::to_string(lib) + " " + std::to_string(p2));
    size_t zoom = log.find("RunProcess PCB:Zoom Action=All");
    ASSERT_NE(create, std::string::npos);
    ASSERT_NE(add, std::string::npos);
    ASSERT_NE(zoom, std::string::npos);
    EXPECT_LT(create, add);
    EXPECT_LT(add, zoom);
}

TEST_F(Editor, TheHostHandsOverTheRequestsOfTheEditorAndKeepsTheRest)
{
    using Handler = HRESULT(__stdcall*)(const char*, char*, int32_t, int32_t, uint8_t*);
    // Found by name, with its signature declared here: process, parameter buffer, its size,
    // context, and a byte that tells whether the editor took the request.
    auto handle = reinterpret_cast<Handler>(GetProcAddress(A().module, "HostApi_HandleProcess"));
    ASSERT_NE(handle, nullptr);
    struct Case {
        const char* Process;
        const char* Parameters;
        uint8_t Handled;
        HRESULT Answer;
    } cases[] = {
        {"PCB:CreateComponent", "FootPrint=X", 1, E_FAIL},  // no library yet: refused
        {"Client:CreateNewDocument", "DocumentType=PCBLib", 1, S_OK},
        {"pcb:createcomponent", "FootPrint=SO8", 1, S_OK},
        {"PCB:Zoom", "Action=All", 1, S_OK},
        {"PCB:SomethingElse", "", 1, E_FAIL},
        {"Tipwarden:ShowDynamicHelp", "Topic=x", 0, S_OK},
        {"Client:CustomizeResources", "", 0, S_OK},
        {"PCB", "", 0, S_OK},
    };
    // A process beginning with PCB: in any case is taken by the editor (handled 1), whether it
    // succeeds or not. Any other, PCB without a colon included, is left to the host with S_OK and
    // handled 0.
    for (const Case& c : cases) {
        std::vector<char> buffer(64, 0);
        std::memcpy(buffer.data(), c.Parameters, std::strlen(c.Parameters));
        // 7 shows whether the handler wrote handled at all.
        uint8_t handled = 7;
        EXPECT_EQ(handle(c.Process, buffer.data(), 64, 5, &handled), c.Answer) << c.Process;
        EXPECT_EQ(handled, c.Handled) << c.Process;
    }
    // Only the five handled requests reach the editor's journal.
    EXPECT_EQ(A().twGetRequestCount(), 5);
    ASSERT_EQ(A().twGetComponentCount(), 1);
    char name[16];
    A().twGetComponentName(0, name, sizeof name);
    EXPECT_STREQ(name, "SO8");
    uint8_t handled = 7;
    // A null process is treated as one the editor does not take.
    EXPECT_EQ(handle(nullptr, nullptr, 0, 0, &handled), S_OK);
    EXPECT_EQ(handled, 0);
}

// What the editor accepts of a request, as a host would: whole process names without regard to
// case, "PCB:Zoom" only with Action=All, and the context of the editor window it handed out.
// Anything else is an anomaly; a refused request answers 1.
TEST_F(Editor, RequestsAreCheckedAsTheHostChecksThem)
{
    const Api& a = A();
    PcbHandle lib = a.twNewDocument(Tracewell::DocLibrary, "L.PcbLib", 0);
    // A library made with window 0 is expected to have 0x10000 plus its handle as its editor
    // window.
    const uint32_t window = 0x10000u + lib;
    struct Case {
        const char* Process;
        const char* Parameters;
        uint32_t Context;
        int32_t Answer;
        const char* Says;  // the anomaly, or "" for none
    } cases[] = {
        {"PCB:Zoom", "Action=All", window, 0, ""},
        {"pcb:zoom", "action= all ", window, 0, ""},
        {"PCB:Zoom", "", window, 1, "RunProcess PCB:Zoom: no Action"},
        {"PCB:Zoom", "Action=Selected", window, 1, "RunProcess PCB:Zoom: Action Selected is not made here (only All)"},
        {" PCB:Zoom", "Action=All", window, 1, "RunProcess  PCB:Zoom: not a process of the PCB editor"},
        {"PCB:Zoom ", "Action=All", window, 1, "RunProcess PCB:Zoom : not a process of the PCB editor"},
        {"PCB:Zoom", "Action=All", 7, 0, "RunProcess PCB:Zoom: context 7 is no editor window of this editor"},
        {"PCB:Zoom", "Action=All", 0, 0, "RunProcess PCB:Zoom: context 0 is no editor window of this editor"},
    };
    // Parameter names and values are matched without case and trimmed, but the process name is not
    // trimmed. A wrong context still answers 0, yet it raises an anomaly.
    for (const Case& c : cases) {
        int before = a.twGetAnomalyCount();
        EXPECT_EQ(Request(c.Process, c.Parameters, c.Context), c.Answer) << c.Process << "|" << c.Parameters;
        // An empty Says means the request must raise no anomaly.
        if (*c.Says) {
            ASSERT_EQ(a.twGetAnomalyCount(), before + 1) << c.Process << "|" << c.Parameters;
            EXPECT_EQ(Anomaly(before), c.Says);
        } else {
            // If an unexpected anomaly was raised, its text is shown.
            EXPECT_EQ(a.twGetAnomalyCount(), before) << Anomaly(before);
        }
    }
}

// The editor may write results into the parameter buffer up to the declared size, and does: after
// the text and its zero, every byte up to the size is overwritten, and none beyond it.
TEST_F(Editor, ARequestOverwritesItsBufferToTheDeclaredSize)
{
    const Api& a = A();
    PcbHandle lib = a.twNewDocument(Tracewell::DocLibrary, "L.PcbLib", 0);
    // Size 11 covers just the text and its zero, 12 one byte more, and 40 more still, all within
    // the 64-byte area.
    for (uint32_t declared : {11u, 12u, 40u}) {
        std::vector<char> area(64, 0);
        // Ten characters and their zero take bytes 0 to 10, so checking starts at byte 11.
        std::strcpy(area.data(), "Action=All");
        EXPECT_EQ(a.twRunProcess("PCB:Zoom", area.data(), declared, 0x10000u + lib), 0);
        EXPECT_STREQ(area.data(), "Action=All") << declared;
        // From byte 11 on, 0xA5 up to the declared size and the original 0 beyond it: for 11
        // nothing changes, for 12 byte 11 alone.
        for (uint32_t i = 11; i < area.size(); ++i)
            EXPECT_EQ(static_cast<uint8_t>(area[i]), i < declared ? 0xA5 : 0) << declared << " byte " << i;
    }
}

// Calls are counted per function whether the log is on or not; lines are kept only while it is on.
TEST_F(Editor, TheCallLogKeepsLinesOnlyWhenSwitchedOnAndCountsAlways)
{
    const Api& a = A();
    // The log is switched off and cleared first, because twReset keeps the switch that A turned on
    // at load.
    a.twSetCallLog(0);
    a.twClearCallLog();
    PcbHandle lib = a.twNewDocument(Tracewell::DocLibrary, "L.PcbLib", 0);
    for (int i = 0; i < 3; ++i)
        a.CreateObject(PcbAbi::KindPad);
    a.GetCurrentBoardHandle();
    Request("PCB:Zoom", "Action=All", 0x10000u + lib);
    // With the log off, no text is kept, so the measured length is 0.
    EXPECT_EQ(a.twGetCallLog(nullptr, 0), 0u);
    EXPECT_EQ(a.twGetCallCount("CreateObject"), 3u);
    // A count is found by the short name and by the export's full name alike.
    EXPECT_EQ(a.twGetCallCount("PcbApi_CreateObject"), 3u);
    EXPECT_EQ(a.twGetCallCount("GetCurrentBoardHandle"), 1u);
    EXPECT_EQ(a.twGetCallCount("RunProcess"), 1u);
    EXPECT_EQ(a.twGetCallCount("QueryPad"), 0u);

    a.twSetCallLog(1);
    a.CreateObject(PcbAbi::KindTrack);
    EXPECT_EQ(a.twGetCallCount("CreateObject"), 4u);
    // With the log switched on, exactly one line is kept for the one call since then.
    EXPECT_EQ(CallLog(), "CreateObject 4\n");
    a.twReset();  // forgets the counts, keeps the switch
    EXPECT_EQ(a.twGetCallCount("CreateObject"), 0u);
    a.CreateObject(PcbAbi::KindArc);
    EXPECT_EQ(CallLog(), "CreateObject 1\n");
}

TEST_F(Editor, ObjectsAddedToABoardStayOutOfTheLibraryDump)
{
    const Api& a = A();
    PcbHandle board = a.twNewDocument(Tracewell::DocBoard, "B.PcbDoc", 0);
    // A pad goes into a board, but the dump lists only a library, which is null while none exists.
    EXPECT_EQ(a.AddObjectToContainer(board, a.CreateObject(PcbAbi::KindPad)), 0);
    EXPECT_EQ(a.twGetComponentCount(), 0);
    EXPECT_EQ(Json(), "{\n  \"format\": \"Tracewell library dump\",\n  \"version\": 1,\n  \"library\": null\n}\n");
    // A library without a component takes no object.
    PcbHandle lib = a.twNewDocument(Tracewell::DocLibrary, "L.PcbLib", 0);
    // A library with no component yet refuses the object and names the reason in its anomaly.
    EXPECT_NE(a.AddObjectToContainer(lib, a.CreateObject(PcbAbi::KindPad)), 0);
    EXPECT_NE(Anomaly(a.twGetAnomalyCount() - 1).find("has no component"), std::string::npos);
}

// ---- Dumps ------------------------------------------------------------------------------------------

// A hand-made footprint: a rounded-rectangle pad in the top-middle-bottom stack, a square
// through-hole pad turned by 45 degrees, an overlay outline of two tracks and a pin-1 arc.
void MakeSample(PcbHandle lib)
{
    const Api& a = A();
    // Each pad is read first so the fields not set here keep their current values when the pad is
    // written back.
    PcbHandle pad = a.CreateObject(PcbAbi::KindPad);
    PadSet s{};
    ASSERT_EQ(s.Call(PcbAbi::DirRead, pad), 0);
    uint8_t b2 = 3;
    uint16_t b3 = 0x0102;
    // Bit fields 2 and 3 get 3 and 0x0102, which the dump shows as 3 and 258.
    ASSERT_EQ(a.GetObjectBitField2(PcbAbi::DirWrite, pad, &b2), 0);
    ASSERT_EQ(a.GetObjectBitField3(PcbAbi::DirWrite, pad, &b3), 0);
    s.flags = 8;
    s.word = 9;
    s.layer = PcbAbi::LayerTop;
    s.v1 = 11;
    s.hb = 12;
    s.v2 = 13;
    s.x = 1000000;
    s.y = 500000;
    // The x and y sizes of the top, middle and bottom regions, in that order.
    int32_t sizes[6] = {600000, 300000, 610000, 310000, 620000, 320000};
    std::memcpy(s.sizes, sizes, sizeof sizes);
    s.hole = 0;
    s.shapes[0] = PcbAbi::ShapeRoundedRectangular;
    s.shapes[1] = PcbAbi::ShapeRectangular;
    s.shapes[2] = PcbAbi::ShapeRounded;
    SetName(s.name, "1");
    s.afterName = 21;
    s.afterRotation = 22;
    s.rotation = 90.5;
    std::memset(s.blocks, 0, sizeof s.blocks);
    // Marks the first byte of block 1 and the last byte of block 3, so both ends show in the
    // dump's hex.
    s.blocks[0][0] = 0xAB;
    s.blocks[2][20] = 0x01;
    s.blockValue = -24;
    s.stackBytes[0] = 25;
    s.stackBytes[1] = 26;
    s.stack[0] = 27;
    std::memset(s.block8, 0, sizeof s.block8);
    s.block8[7] = 0xFF;
    s.stack[1] = 29;
    s.stack[2] = 30;
    s.stack[3] = 31;
    s.flagA = 1;
    s.flagB = 0;
    ASSERT_EQ(s.Call(PcbAbi::DirWrite, pad), 0);
    // Top-middle-bottom stack with a 40 percent corner on layer 1; the dump lists just that one
    // layer entry.
    uint8_t mode = PcbAbi::StackTopMidBottom;
    ASSERT_EQ(a.QueryPadStackMode(PcbAbi::DirWrite, pad, &mode), 0);
    ASSERT_EQ(a.SetCRPctOnLayer(pad, 1, 40), 0);
    ASSERT_EQ(a.AddObjectToContainer(lib, pad), 0);

    PcbHandle pad2 = a.CreateObject(PcbAbi::KindPad);
    PadSet t{};
    ASSERT_EQ(t.Call(PcbAbi::DirRead, pad2), 0);
    t.x = -1000000;
    t.y = 500000;
    for (int32_t& v : t.sizes)
        v = 600000;
    t.hole = 350000;
    // A through-hole pad, with hole 350000 and equal sizes everywhere. Its layer stays as read, 74
    // in the dump.
    t.shapes[0] = t.shapes[1] = t.shapes[2] = PcbAbi::ShapeRectangular;
    t.rotation = 45;
    SetName(t.name, "2");
    ASSERT_EQ(t.Call(PcbAbi::DirWrite, pad2), 0);
    ASSERT_EQ(a.AddObjectToContainer(lib, pad2), 0);

    // Two outline tracks, the bottom edge and the right edge, each as x1, y1, x2, y2.
    const int32_t ends[2][4] = {{-2000000, -500000, 2000000, -500000}, {2000000, -500000, 2000000, 1500000}};
    for (const auto& e : ends) {
        PcbHandle tr = a.CreateObject(PcbAbi::KindTrack);
        uint16_t f = 0, w = 0;
        PcbLayerId layer = PcbAbi::LayerTopOverlay;
        // The extra values 1, 2 and 3 appear as extra1 to extra3 in the dump.
        int32_t v1 = 0, v2 = 0, x1 = e[0], y1 = e[1], x2 = e[2], y2 = e[3], width = 100000, x[3] = {1, 2, 3};
        uint8_t hb = 0;
        ASSERT_EQ(a.QueryTrack(PcbAbi::DirWrite, tr, &f, &w, &layer, &v1, &hb, &v2, &x1, &y1, &x2, &y2, &width,
                               &x[0], &x[1], &x[2]), 0);
        ASSERT_EQ(a.AddObjectToContainer(lib, tr), 0);
    }

    PcbHandle arc = a.CreateObject(PcbAbi::KindArc);
    uint16_t f = 0, w = 0;
    PcbLayerId layer = PcbAbi::LayerTopOverlay;
    // The arc's extra value of -5 shows the dump writes negative values signed.
    int32_t v1 = 0, v2 = 0, cx = -1000000, cy = 1200000, radius = 150000, width = 80000, extra = -5;
    uint8_t hb = 0;
    double start = 0, end = 270.25;
    ASSERT_EQ(a.QueryArc(PcbAbi::DirWrite, arc, &f, &w, &layer, &v1, &hb, &v2, &cx, &cy, &radius, &start, &end,
                         &width, &extra), 0);
    ASSERT_EQ(a.AddObjectToContainer(lib, arc), 0);
}

TEST_F(Editor, JsonDumpListsEveryPropertyOfEveryObjectInOrder)
{
    // A footprint name with double quotes tests the escaping in the dump's JSON strings.
    PcbHandle lib = Library("SAMPLE \"A\"");
    A().twSetDocumentOrigin(lib, 250000, -250000);
    MakeSample(lib);
    ASSERT_EQ(A().twGetAnomalyCount(), 0) << Anomaly(0);

    // Forty-two zeros, the hex of a 21-byte block that is all zero.
    const std::string z21 = "000000000000000000000000000000000000000000";
    // block1 starts with ab and block3 ends with 01, from the bytes MakeSample set. The tracks and
    // arc are on layer 33, the top overlay MakeSample gave them.
    const std::string expected =
        "{\n"
        "  \"format\": \"Tracewell library dump\",\n"
        "  \"version\": 1,\n"
        "  \"library\": {\n"
        "    \"name\": \"Test.PcbLib\",\n"
        "    \"xOrigin\": 250000,\n"
        "    \"yOrigin\": -250000,\n"
        "    \"components\": [\n"
        "      {\n"
        "        \"name\": \"SAMPLE \\\"A\\\"\",\n"
        "        \"pads\": [\n"
        "          {\"bitField2\": 3, \"bitField3\": 258, \"flags\": 8, \"hostWord\": 9, \"layer\": 1, "
        "\"hostValue1\": 11, \"hostByte\": 12, \"hostValue2\": 13, \"x\": 1000000, \"y\": 500000, "
        "\"topXSize\": 600000, \"topYSize\": 300000, \"midXSize\": 610000, \"midYSize\": 310000, "
        "\"botXSize\": 620000, \"botYSize\": 320000, \"holeSize\": 0, \"topShape\": 9, \"midShape\": 2, "
        "\"botShape\": 1, \"name\": \"1\", \"byteAfterName\": 21, \"byteAfterRotation\": 22, \"rotation\": 90.5, "
        "\"block1\": \"ab" + z21.substr(2) + "\", \"block2\": \"" + z21 + "\", \"blockValue\": -24, "
        "\"block3\": \"" + z21.substr(2) + "01\", \"stackByte1\": 25, \"stackByte2\": 26, \"stackValue1\": 27, "
        "\"stackBlock\": \"00000000000000ff\", \"stackValue2\": 29, \"stackValue3\": 30, \"stackValue4\": 31, "
        "\"padFlagA\": 1, \"padFlagB\": 0, \"stackMode\": 1, "
        "\"layerStack\": [{\"layer\": 1, \"shape\": 0, \"xSize\": 0, \"ySize\": 0, \"crPercentage\": 40}]},\n"
        "          {\"bitField2\": 0, \"bitField3\": 0, \"flags\": 0, \"hostWord\": 0, \"layer\": 74, "
        "\"hostValue1\": 0, \"hostByte\": 0, \"hostValue2\": 0, \"x\": -1000000, \"y\": 500000, "
        "\"topXSize\": 600000, \"topYSize\": 600000, \"midXSize\": 600000, \"midYSize\": 600000, "
        "\"botXSize\": 600000, \"botYSize\": 600000, \"holeSize\": 350000, \"topShape\": 2, \"midShape\": 2, "
        "\"botShape\": 2, \"name\": \"2\", \"byteAfterName\": 0, \"byteAfterRotation\": 0, \"rotation\": 45, "
        "\"block1\": \"" + z21 + "\", \"block2\": \"" + z21 + "\", \"blockValue\": 0, "
        "\"block3\": \"" + z21 + "\", \"stackByte1\": 0, \"stackByte2\": 0, \"stackValue1\": 0, "
        "\"stackBlock\": \"0000000000000000\", \"stackValue2\": 0, \"stackValue3\": 0, \"stackValue4\": 0, "
        "\"padFlagA\": 0, \"padFlagB\": 0, \"stackMode\": 0, \"layerStack\": []}\n"
        "        ],\n"
        "        \"tracks\": [\n"
        "          {\"bitField2\": 0, \"bitField3\": 0, \"flags\": 0, \"hostWord\": 0, \"layer\": 33, "
        "\"hostValue1\": 0, \"hostByte\": 0, \"hostValue2\": 0, \"x\": -2000000, \"y\": -500000, "
        "\"x2\": 2000000, \"y2\": -500000, \"width\": 100000, \"extra1\": 1, \"extra2\": 2, \"extra3\": 3},\n"
        "          {\"bitField2\": 0, \"bitField3\": 0, \"flags\": 0, \"hostWord\": 0, \"layer\": 33, "
        "\"hostValue1\": 0, \"hostByte\": 0, \"hostValue2\": 0, \"x\": 2000000, \"y\": -500000, "
        "\"x2\": 2000000, \"y2\": 1500000, \"width\": 100000, \"extra1\": 1, \"extra2\": 2, \"extra3\": 3}\n"
        "        ],\n"
        "        \"arcs\": [\n"
        "          {\"bitField2\": 0, \"bitField3\": 0, \"flags\": 0, \"hostWord\": 0, \"layer\": 33, "
        "\"hostValue1\": 0, \"hostByte\": 0, \"hostValue2\": 0, \"x\": -1000000, \"y\": 1200000, "
        "\"radius\": 150000, \"startAngle\": 0, \"endAngle\": 270.25, \"lineWidth\": 80000, \"extra1\": -5}\n"
        "        ]\n"
        "      }\n"
        "    ]\n"
        "  }\n"
        "}\n";
    EXPECT_EQ(Json(), expected);

    // The file form is the same text.
    std::string path = ExeFolder() + "tracewell_sample.json";
    // The file written must hold the same text as Json(), byte for byte.
    ASSERT_EQ(A().twWriteJson(path.c_str()), 0);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buf[4096];
    size_t n;
    // Reads the file in binary chunks, so line ends are compared as written.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    EXPECT_EQ(text, expected);
}

// The picture is for a person to look at (tracewell_sample1.svg in the bin folder); here only
// that each object is drawn where and how it should be.
TEST_F(Editor, SvgDrawsEachPadTrackAndArc)
{
    PcbHandle lib = Library("SAMPLE");
    MakeSample(lib);
    // One picture for each component, and the library has one; the answer is 1.
    ASSERT_EQ(A().twWriteLibrarySvgs((ExeFolder() + "tracewell_sample").c_str()), 1);
    // Same two-call measure and fill as Json, for component 0.
    std::string svg(A().twFormatComponentSvg(0, nullptr, 0) + 1, '\0');
    A().twFormatComponentSvg(0, &svg[0], static_cast<uint32_t>(svg.size()));
    svg.resize(svg.size() - 1);

    auto count = [&](const std::string& what) {
        size_t n = 0;
        // Each search restarts one past the last match, so overlapping matches count as well.
        for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1))
            ++n;
        return n;
    };
    // rfind at position 0 checks that the text starts with the XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_EQ(count("<svg "), 1u);
    EXPECT_EQ(count("</svg>"), 1u);
    EXPECT_EQ(count("<line "), 2u);               // the two overlay tracks
    EXPECT_EQ(count("<path d=\"M") , 2u);         // the origin cross and the arc
    EXPECT_EQ(count(" A "), 1u);                  // one elliptical arc command
    EXPECT_EQ(count("<circle "), 1u);             // the one hole
    EXPECT_EQ(count("fill=\"#e03030\""), 2u);     // top copper: the SMD pad and the through-hole pad's top
    EXPECT_EQ(count("fill=\"#3060e0\""), 1u);     // bottom copper of the through-hole pad
    EXPECT_EQ(count("stroke=\"#f0f000\""), 3u);   // overlay: two tracks and the arc
    EXPECT_EQ(count("rotate(-45 "), 2u);          // both copper shapes of the turned pad
    EXPECT_NE(svg.find(">SAMPLE</text>"), std::string::npos);
    EXPECT_NE(svg.find(">TopOverlay</text>"), std::string::npos);
    // There is no component at index 1, so the measured length is 0.
    EXPECT_EQ(A().twFormatComponentSvg(1, nullptr, 0), 0u);  // no second component
}

// An edge connector's finger pair: a top and a bottom pad at one place, here on the document
// origin. Both names are readable (stacked, not on one spot), the bottom finger shows its
// outline over the top one, and the origin cross is drawn over the pads but under their names,
// in a colour of its own (drawn over a name, it struck it through).
TEST_F(Editor, SvgShowsBothFingersOfAPairAndTheOriginBetweenThePadsAndTheirNames)
{
    PcbHandle lib = Library("EDGE");
    const Api& a = A();
    const struct {
        PcbLayerId layer;
        const char* name;
    } fingers[] = {{PcbAbi::LayerTop, "1"}, {PcbAbi::LayerBottom, "2"}};
    // Two pads of equal size at the same place, the document origin, one on the top layer and one
    // on the bottom.
    for (const auto& f : fingers) {
        PcbHandle pad = a.CreateObject(PcbAbi::KindPad);
        PadSet p{};
        ASSERT_EQ(p.Call(PcbAbi::DirRead, pad), 0);
        p.layer = f.layer;
        p.x = p.y = 0;
        for (int32_t& v : p.sizes)
            v = 600000;
        p.hole = 0;
        p.shapes[0] = p.shapes[1] = p.shapes[2] = PcbAbi::ShapeRectangular;
        p.rotation = 0;
        SetName(p.name, f.name);
        ASSERT_EQ(p.Call(PcbAbi::DirWrite, pad), 0);
        ASSERT_EQ(a.AddObjectToContainer(lib, pad), 0);
    }
    // The buffer's trailing zero stays in the string, which the searches below do not mind.
    std::string svg(a.twFormatComponentSvg(0, nullptr, 0) + 1, '\0');
    a.twFormatComponentSvg(0, &svg[0], static_cast<uint32_t>(svg.size()));

    // The y of the text element that writes Name.
    auto nameY = [&](const std::string& name) {
        // Finds the text element that writes Name, steps back to its opening tag, then reads the y
        // attribute inside it.
        const size_t end = svg.find(">" + name + "</text>");
        const size_t start = svg.rfind("<text ", end);
        EXPECT_NE(end, std::string::npos) << name;
        const size_t y = svg.find(" y=\"", start) + 4;
        // stod reads the number between the attribute's quotes.
        return std::stod(svg.substr(y, svg.find('"', y) - y));
    };
    // SVG y grows downward, so the smaller y puts the top finger's name higher.
    EXPECT_LT(nameY("1"), nameY("2"));  // the top finger's name above the bottom one's
    // SVG paints in document order, so a later element is drawn over an earlier one.
    const size_t outline = svg.find("fill=\"none\" stroke=\"#3060e0\"");
    const size_t topFill = svg.find("fill=\"#e03030\"");
    const size_t origin = svg.find("<path d=\"M");
    ASSERT_NE(outline, std::string::npos);  // the bottom finger's outline ...
    ASSERT_NE(topFill, std::string::npos);
    EXPECT_GT(outline, topFill);            // ... over the top finger
    ASSERT_NE(origin, std::string::npos);
    EXPECT_GT(origin, outline);             // the origin over both
    // The value of the first Attribute="..." after At.
    auto attribute = [&](size_t at, const std::string& attribute) {
        // Skips the leading space, the name, the equals sign and the quote, attribute.size() + 3
        // characters in all.
        const size_t start = svg.find(" " + attribute + "=\"", at) + attribute.size() + 3;
        return svg.substr(start, svg.find('"', start) - start);
    };
    // Only pad names are centred, so the first centred text is a pad name.
    const size_t firstName = svg.find("text-anchor=\"middle\"");  // pad names only are centred
    ASSERT_NE(firstName, std::string::npos);
    // The origin path comes before that name's text element, so it is painted under it.
    EXPECT_LT(origin, svg.rfind("<text ", firstName));  // under the names
    // The origin's stroke must differ from the name's fill colour, so the cross stays distinct
    // from the names.
    EXPECT_NE(attribute(origin, "stroke"), attribute(firstName, "fill"));
}

}  // namespace
