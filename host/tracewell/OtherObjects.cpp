// The queries of the object kinds beyond pads, tracks and arcs. As with every export of the
// editor, a call checks its direction, handle, kind and addresses (and, when storing, each short
// string's length) before it touches anything; a refused call answers 1, changes nothing on
// either side and is recorded as an anomaly. Writing stores the caller's values in the object's
// record; reading gives them back.
#include "OtherObjects.h"
#include "TracewellObjectControl.h"

#include <cstring>
#include <map>
#include <string>

// Declares every export named in PCBAPI_FUNCTIONS with C linkage and the API calling convention,
// so the definitions below carry the linkage those declarations give them; the second macro does
// the same for the Tracewell control exports.
#define PCBAPI_DECLARE(Result, Name, Params) extern "C" Result PCBAPI_CALL PcbApi_##Name Params;
PCBAPI_FUNCTIONS(PCBAPI_DECLARE)
#undef PCBAPI_DECLARE
#define TRACEWELL_DECLARE(Result, Name, Params) extern "C" Result __stdcall Tracewell_##Name Params;
TRACEWELL_OBJECT_CONTROL_FUNCTIONS(TRACEWELL_DECLARE)
#undef TRACEWELL_DECLARE

using namespace tw;

namespace {

// ---- Layouts ------------------------------------------------------------------------------------

// The fields every kind shares, at the names the bit-field and primitive queries look for.
Schema& Common(Schema& s, uint32_t layer)
{
    // Each builder call adds one field and returns the schema, so calls chain. The kind's layer is
    // passed in as the starting value of the shared 32-bit layer field, so a new fill starts on
    // LayerTop and a net on LayerNone.
    return s.U8("bitField2").U16("bitField3").U16("flags").U16("hostWord").U32("layer", layer)
        .I32("hostValue1").U8("hostByte").I32("hostValue2");
}

// Adds prefix+from through prefix+to inclusive, so Ints(s, "v", 1, 4) adds v1, v2, v3 and v4 in
// that order; from greater than to adds nothing.
Schema& Ints(Schema& s, const std::string& prefix, int from, int to)
{
    for (int i = from; i <= to; ++i)
        s.I32(prefix + std::to_string(i));
    return s;
}

// Same numbering as Ints, with one-byte fields: Bytes(s, "b", 8, 9) adds b8 and b9.
Schema& Bytes(Schema& s, const std::string& prefix, int from, int to)
{
    for (int i = from; i <= to; ++i)
        s.U8(prefix + std::to_string(i));
    return s;
}

// Same numbering, with short-string fields declared at 255; Strings(s, "link", 1, 8) adds link1
// through link8.
Schema& Strings(Schema& s, const std::string& prefix, int from, int to)
{
    for (int i = from; i <= to; ++i)
        s.Str(prefix + std::to_string(i), 255);
    return s;
}

// One entry of the kind table: the name used in messages and the field layout every record of that
// kind is built from.
struct KindInfo {
    const char* name;
    Schema schema;
};

// Builds the table of layouts. Field order inside each layout is the order of the calls, because
// wrappers such as Ints and Strings append after everything their inner call added.
std::map<uint8_t, KindInfo>* BuildKinds()
{
    using namespace PcbAbi;
    auto* k = new std::map<uint8_t, KindInfo>;
    // operator[] creates the entry on first use. Calling add twice for one kind would reuse the
    // same schema and append the shared fields to it a second time.
    auto add = [&](uint8_t kind, const char* name, uint32_t layer) -> Schema& {
        KindInfo& info = (*k)[kind];
        info.name = name;
        return Common(info.schema, layer);
    };
    // Vias and components carry their layer as an 8-bit code of their own.
    add(KindVia, "via", LayerMulti).U8("layerCode", LayerMulti).I32("x").I32("y").I32("size", 500000)
        .I32("holeSize", 280000).U8("viaFlag1").U8("viaFlag2").U8("padFlagA").U8("padFlagB");
    // One text record also holds the TrueType and bar code fields, which QueryTrueTypeTextInfo and
    // QueryBarCodeTextInfo read from the same handle. Non-zero starting values include size
    // 600000, lineWidth 100000, fontName "Arial" and trueTypeValue 200000.
    add(KindText, "text", LayerTopOverlay).I32("x").I32("y").I32("size", 600000).I32("textValue")
        .F64("rotation").U8("textFlag").Str("text", 254).I32("lineWidth", 100000).I32("extra2").I32("extra3")
        .U8("trueTypeFlag").Str("fontName", 255, "Arial").U8("font1").U8("font2").U8("font3")
        .I32("trueTypeValue", 200000).U8("barCodeFlag").U8("barCode1").U8("barCode2").U8("barCode3");
    // A fill's first corner uses the names x and y, which QueryFill binds to its X1 and Y1
    // parameters.
    add(KindFill, "fill", LayerTop).I32("x").I32("y").I32("x2").I32("y2").I32("extra1").F64("rotation");
    // A from-to has no fields of its own beyond its two ends and their flags; QueryFromTo still
    // reaches hostWord and hostValue1 through the shared fields.
    add(KindFromTo, "from-to", LayerNone).I32("x").I32("y").U8("flag1").I32("x2").I32("y2").U8("flag2");
    // A net's name is a 255 short string, followed by two bytes that QueryNet returns after it.
    add(KindNet, "net", LayerNone).Str("name", 255).U8("b1").U8("b2");
    // The outer Strings call appends link1 to link8 after exV2, and model comes last. The one-byte
    // layerCode starts at LayerTop, like the shared layer field.
    Strings(add(KindComponent, "component", LayerTop).U8("layerCode", LayerTop).U32("nameTextHandle")
                .U32("secondHandle").Block("block", 251).U8("b1").U8("b2").I32("x").I32("y").I32("v1")
                .F64("rotation").U8("trailing").I32("channelOffset").I32("componentKind").I32("exV1").U8("exB1")
                .U8("exB2").I32("exV2"),
            "link", 1, 8)
        .Str("model", 255);
    // Polygons and board outlines get identical layouts, which lets QueryPolygon accept either
    // kind.
    for (uint8_t kind : {KindPolygon, KindBoardOutline}) {
        Schema& s = add(kind, kind == KindPolygon ? "polygon" : "board outline", LayerTop);
        // Gives b1..b4, v1..v4, t1, t2, then an outline block exactly sizeof(PcbOutlineBlock)
        // bytes wide, so Move copies the whole structure in one piece.
        Ints(Bytes(s, "b", 1, 4), "v", 1, 4).U8("t1").U8("t2").Block("outline", sizeof(PcbOutlineBlock));
    }
    // The region's own byte and two values come first, then lead1 to lead4.
    Ints(add(KindRegion, "region", LayerTop).U8("regionByte").I32("regionValue1").I32("regionValue2"), "lead", 1, 4);
    // A component body has only the shared fields; no query in this file reads it by kind.
    add(KindComponentBody, "component body", LayerMechanicalFirst);
    // v1 to v7 follow x and y. The extended fields that QueryExtDimension reaches come after b1.
    // extByte starts at 8.
    Ints(add(KindDimension, "dimension", LayerMechanicalFirst).I32("x").I32("y"), "v", 1, 7)
        .U8("b1").U8("extByte", 8).I32("e1").I32("e2").I32("e3").U8("eb1").I32("e4").Str("es1", 255).U8("eb2")
        .I32("e5").Str("es2", 255).Str("es3", 255).Block("eblock", 8).I32("e6").I32("e7").I32("e8").U8("eb3")
        .I32("e9").I32("e10").I32("e11");
    // A coordinate holds x, y and v1 to v6 after the shared fields, starting on LayerTopOverlay.
    Ints(add(KindCoordinate, "coordinate", LayerTopOverlay).I32("x").I32("y"), "v", 1, 6);
    // A class record holds only two bytes and a name; its member list lives on the object, not in
    // the record.
    add(KindObjectClass, "object class", LayerNone).U8("b1").U8("b2").Str("name", 255);
    {
        // Braces keep the local reference s from clashing with any other name in BuildKinds.
        Schema& s = add(KindRule, "rule", LayerNone);
        // Calls nest inner-first, giving b1..b7, s1..s4, b8, b9, v1..v4, s5..s10. This is the same
        // order QueryRule lists its parameters in.
        Strings(Ints(Bytes(Strings(Bytes(s, "b", 1, 7), "s", 1, 4), "b", 8, 9), "v", 1, 4), "s", 5, 10);
    }
    // s1 to s3, then v1.
    Strings(add(KindManualFromTo, "manual from-to", LayerNone), "s", 1, 3).I32("v1");
    // A differential pair has only the shared fields.
    add(KindDifferentialPair, "differential pair", LayerNone);
    // s1 and s2 come before v1 to v3.
    Ints(Strings(add(KindViolation, "violation", LayerNone), "s", 1, 2), "v", 1, 3);
    // data is a raw block as wide as PcbEmbeddedData.
    add(KindEmbedded, "embedded object", LayerNone).Str("name", 255).Block("data", sizeof(PcbEmbeddedData));
    // v1 to v4 come after the name, then an 8-byte block and two trailing bytes.
    Ints(add(KindEmbeddedBoard, "embedded board", LayerTop).I32("x").I32("y").Str("name", 255), "v", 1, 4)
        .Block("block", 8).U8("textFlag").U8("trailing");
    // Split planes start on LayerPlaneFirst and end in the same outline block type as polygons.
    add(KindSplitPlane, "split plane", LayerPlaneFirst).U8("b1").I32("v1").Block("outline", sizeof(PcbOutlineBlock));
    return k;
}

// Every lookup goes through here, so the table is built on the first lookup from any caller.
const std::map<uint8_t, KindInfo>& Kinds()
{
    // A function-local static is initialised exactly once, even with concurrent first calls. The
    // table is never destroyed, so pointers into it stay valid.
    static const std::map<uint8_t, KindInfo>* k = BuildKinds();
    return *k;
}

// ---- Checks and the exchange --------------------------------------------------------------------

std::string Args() { return std::string(); }
// Formats the logged arguments as a space before each decimal value, so Args(1, 42) gives " 1 42".
// Casting to long long picks one to_string overload for every argument type, and a uint8_t
// direction prints as a number, not a character.
template <class T, class... R>
std::string Args(T first, R... rest)
{
    return " " + std::to_string(static_cast<long long>(first)) + Args(rest...);
}

// Records why the call was refused and returns 1, so a check can be written as return Fail(...).
int32_t Fail(Model& m, const char* fn, const std::string& why)
{
    Note(m, std::string(fn) + ": " + why);
    return 1;
}

// Answers scripted by Tracewell_FailNextCall, by export name (guarded by the model's lock).
std::map<std::string, int32_t>& ScriptedFailures()
{
    // Heap-allocated and never freed, like the kind table; keyed by the bare export name that
    // Guarded receives, such as "QueryVia".
    static auto* f = new std::map<std::string, int32_t>;
    return *f;
}

// Wraps every export body below. It takes the model lock, records the call, then either returns a
// scripted answer or runs the body. Any exception becomes 1 plus a noted anomaly, so none leaves a
// C-linkage export.
template <class Body>
int32_t Guarded(const char* fn, const std::string& args, Body body)
{
    Model& m = TheModel();
    std::lock_guard<ModelLock> lock(m.mutex);
    try {
        // The call is recorded before the scripted check, so a scripted failure still shows up in
        // the call log.
        Call(m, fn, args);
        // A scripted answer is used once and erased, and the body is skipped, so nothing changes
        // even when the scripted answer is 0.
        auto scripted = ScriptedFailures().find(fn);
        if (scripted != ScriptedFailures().end()) {
            int32_t answer = scripted->second;
            ScriptedFailures().erase(scripted);
            return answer;
        }
        return body(m);
    } catch (...) {
        // Note can itself throw (for example when building the string), and that second exception
        // must also stay inside the export.
        try {
            Note(m, std::string(fn) + ": internal error");
        } catch (...) {
        }
        return 1;
    }
}

std::string H(PcbHandle h) { return "handle " + std::to_string(h); }

// Looks the handle up among objects and accepts it only if its kind is one of the listed kinds. A
// document handle gets its own message. A wrong kind is reported against the first listed kind, so
// QueryPolygon on a via reads "handle 7 is a via, not a polygon".
Object* FindKind(Model& m, const char* fn, PcbHandle h, std::initializer_list<uint8_t> kinds)
{
    auto it = m.objects.find(h);
    if (it == m.objects.end()) {
        Fail(m, fn, m.documents.count(h) ? H(h) + " is a document, not an object" : "unknown " + H(h));
        return nullptr;
    }
    for (uint8_t k : kinds)
        if (it->second.kind == k)
            return &it->second;
    Fail(m, fn, H(h) + " is a " + KindName(it->second.kind) + ", not a " + KindName(*kinds.begin()));
    return nullptr;
}

// Only the values 0 and 1 are accepted; anything else is refused before the handle is looked at.
bool DirectionOk(Model& m, const char* fn, uint8_t dir)
{
    if (dir <= 1)
        return true;
    Fail(m, fn, "bad direction " + std::to_string(dir));
    return false;
}

// Checks addresses in list order, numbered from 1, and reports only the first missing one.
bool AddressesOk(Model& m, const char* fn, std::initializer_list<const void*> ptrs)
{
    int i = 1;
    for (const void* p : ptrs) {
        if (!p) {
            Fail(m, fn, "no address for argument " + std::to_string(i));
            return false;
        }
        ++i;
    }
    return true;
}

// Moves the named fields of the object's record to or from the caller's variables, each with its
// exact width; nothing moves unless every address is there and every stored text fits.
template <size_t N>
int32_t Move(Model& m, const char* fn, uint8_t dir, Record& rec, const char* const (&names)[N],
             void* const (&ptrs)[N])
{
    // Resolves every name and checks every address before any copying, so a bad field or a null
    // pointer at position k leaves fields 0 to k-1 untouched.
    const Schema& s = rec.GetSchema();
    int idx[N];
    for (size_t k = 0; k < N; ++k) {
        idx[k] = s.Index(names[k]);
        if (idx[k] < 0)
            return Fail(m, fn, std::string("internal error: no field ") + names[k]);
        if (!ptrs[k])
            return Fail(m, fn, std::string("no address for ") + names[k]);
    }
    // On write, every string is length-checked before the first copy. One oversized string
    // therefore refuses the whole call, with no partial store.
    if (dir == PcbAbi::DirWrite)
        for (size_t k = 0; k < N; ++k) {
            const Field& f = s.At(idx[k]);
            if (f.type != FieldType::Str)
                continue;
            // A short string's first byte is its length. A field of size S holds S-1 characters
            // after that byte, so with S=256 any length up to 255 passes.
            uint8_t len = *static_cast<const uint8_t*>(ptrs[k]);
            if (len > f.size - 1)
                return Fail(m, fn, f.name + " holds " + std::to_string(len) + " characters, over its capacity of " +
                                       std::to_string(f.size - 1));
        }
    // The copy pass. Numeric and block fields move exactly f.size bytes each way: 1 for U8, 2 for
    // U16, 4 for I32 and U32, 8 for F64, 251 for a PcbBlock251.
    for (size_t k = 0; k < N; ++k) {
        const Field& f = s.At(idx[k]);
        uint8_t* stored = rec.Ptr(idx[k]);
        if (dir == PcbAbi::DirRead) {
            // A string read copies only the length byte plus that many characters, not the whole
            // field. For a stored "abc" that is 4 bytes.
            std::memcpy(ptrs[k], stored, f.type == FieldType::Str ? 1u + stored[0] : f.size);
        } else {
            const size_t n = f.type == FieldType::Str ? 1u + *static_cast<const uint8_t*>(ptrs[k]) : f.size;
            // The field is zeroed first so bytes past a shorter new string do not keep characters
            // of the old one. Then 1+length bytes are copied.
            if (f.type == FieldType::Str)
                std::memset(stored, 0, f.size);
            std::memcpy(stored, ptrs[k], n);
        }
    }
    return 0;
}

// The common path for the kind queries: direction check, handle and kind check, then Move. Only
// direction and handle are logged, not the field values.
template <size_t N>
int32_t KindExchange(const char* fn, uint8_t dir, PcbHandle h, std::initializer_list<uint8_t> kinds,
                     const char* const (&names)[N], void* const (&ptrs)[N])
{
    // Order matters for the message recorded: a bad direction is reported even when the handle is
    // also wrong.
    return Guarded(fn, Args(dir, h), [&](Model& m) -> int32_t {
        if (!DirectionOk(m, fn, dir))
            return 1;
        Object* o = FindKind(m, fn, h, kinds);
        if (!o)
            return 1;
        return Move(m, fn, dir, o->rec, names, ptrs);
    });
}

// A dimension holds any number of references up to this; more is refused as a damaged count.
constexpr int32_t MaxStoredReferences = 100000;

}  // namespace

namespace tw {

// Returns null for any kind not in the table. A non-null pointer stays valid for the process's
// life, because the table is never destroyed.
const Schema* OtherObjectSchema(uint8_t kind)
{
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : &it->second.schema;
}

// Returns null for a kind not in the table, otherwise that kind's message name, such as "board
// outline".
const char* OtherKindName(uint8_t kind)
{
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : it->second.name;
}

}  // namespace tw

using namespace PcbAbi;

// ---- Vias, texts, fills, from-tos ---------------------------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryVia(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, PcbLayer* Layer, int32_t* HostValue1, uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X,
    PcbCoord* Y, PcbCoord* Size, PcbCoord* HoleSize, uint8_t* ViaFlag1, uint8_t* ViaFlag2, uint8_t* PadFlagA,
    uint8_t* PadFlagB)
{
    // The caller's Layer is bound to the one-byte layerCode field, not the shared 32-bit layer
    // field, so one byte moves. The n and p arrays must stay paired position by position.
    static const char* const n[] = {"flags", "hostWord", "layerCode", "hostValue1", "hostByte", "hostValue2", "x",
                                    "y", "size", "holeSize", "viaFlag1", "viaFlag2", "padFlagA", "padFlagB"};
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostByte, HostValue2, X,
                       Y, Size, HoleSize, ViaFlag1, ViaFlag2, PadFlagA, PadFlagB};
    return KindExchange("QueryVia", Direction, Handle, {KindVia}, n, p);
}

// Here Layer is bound to the shared 32-bit layer field. Text is a 254 short string, so its length
// limit comes from that field's declared size.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryText(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X,
    PcbCoord* Y, PcbCoord* Size, int32_t* TextValue, double* Rotation, uint8_t* TextFlag, PcbShortString254* Text,
    PcbCoord* LineWidth, int32_t* Extra2, int32_t* Extra3)
{
    static const char* const n[] = {"flags", "hostWord", "layer", "hostValue1", "hostByte", "hostValue2",
                                    "x", "y", "size", "textValue", "rotation", "textFlag",
                                    "text", "lineWidth", "extra2", "extra3"};
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostByte, HostValue2, X, Y,
                       Size, TextValue, Rotation, TextFlag, Text, LineWidth, Extra2, Extra3};
    return KindExchange("QueryText", Direction, Handle, {KindText}, n, p);
}

// Reads or writes only the TrueType fields of the same text record, leaving the text and geometry
// fields untouched.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryTrueTypeTextInfo(PcbDirection Direction, PcbHandle Handle,
    uint8_t* TrueTypeFlag, PcbShortString255* FontName, uint8_t* Font1, uint8_t* Font2, uint8_t* Font3,
    int32_t* TrueTypeValue)
{
    static const char* const n[] = {"trueTypeFlag", "fontName", "font1", "font2", "font3", "trueTypeValue"};
    void* const p[] = {TrueTypeFlag, FontName, Font1, Font2, Font3, TrueTypeValue};
    return KindExchange("QueryTrueTypeTextInfo", Direction, Handle, {KindText}, n, p);
}

// Bar code fields are separate bytes in the text record; writing them does not touch the TrueType
// fields.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryBarCodeTextInfo(PcbDirection Direction, PcbHandle Handle,
    uint8_t* BarCodeFlag, uint8_t* BarCode1, uint8_t* BarCode2, uint8_t* BarCode3)
{
    static const char* const n[] = {"barCodeFlag", "barCode1", "barCode2", "barCode3"};
    void* const p[] = {BarCodeFlag, BarCode1, BarCode2, BarCode3};
    return KindExchange("QueryBarCodeTextInfo", Direction, Handle, {KindText}, n, p);
}

// A text's display string is its text: the editor expands no special strings.
extern "C" int32_t PCBAPI_CALL PcbApi_GetDesignatorDisplayString(PcbShortString255* Buffer, PcbHandle Handle)
{
    // Has no direction and only reads. The Buffer address is checked before the handle, so a null
    // buffer is reported even for an unknown handle.
    const char* fn = "GetDesignatorDisplayString";
    return Guarded(fn, Args(Handle), [&](Model& m) -> int32_t {
        if (!AddressesOk(m, fn, {Buffer}))
            return 1;
        Object* o = FindKind(m, fn, Handle, {KindText});
        if (!o)
            return 1;
        const std::string text = o->rec.Str("text");
        // Writes the length byte, then the characters; bytes after them in Buffer are left as they
        // were.
        uint8_t* b = reinterpret_cast<uint8_t*>(*Buffer);
        b[0] = static_cast<uint8_t>(text.size());
        std::memcpy(b + 1, text.data(), text.size());
        return 0;
    });
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryFill(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X1,
    PcbCoord* Y1, PcbCoord* X2, PcbCoord* Y2, int32_t* Extra1, double* Rotation)
{
    // X1 and Y1 are stored under the names x and y; only the names decide where each pointer goes.
    static const char* const n[] = {"flags", "hostWord", "layer", "hostValue1", "hostByte", "hostValue2",
                                    "x", "y", "x2", "y2", "extra1", "rotation"};
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostByte, HostValue2, X1, Y1, X2, Y2, Extra1, Rotation};
    return KindExchange("QueryFill", Direction, Handle, {KindFill}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryFromTo(PcbDirection Direction, PcbHandle Handle, uint16_t* HostWord,
    PcbCoord* X1, PcbCoord* Y1, uint8_t* Flag1, PcbCoord* X2, PcbCoord* Y2, uint8_t* Flag2, int32_t* HostValue1)
{
    // A from-to exchanges hostWord and hostValue1 but not flags or the other shared fields.
    static const char* const n[] = {"hostWord", "x", "y", "flag1", "x2", "y2", "flag2", "hostValue1"};
    void* const p[] = {HostWord, X1, Y1, Flag1, X2, Y2, Flag2, HostValue1};
    return KindExchange("QueryFromTo", Direction, Handle, {KindFromTo}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryManualFromTo(PcbDirection Direction, PcbHandle Handle, uint16_t* HostWord,
    PcbShortString255* S1, PcbShortString255* S2, PcbShortString255* S3, int32_t* V1)
{
    // The three strings are each length-checked against their own field on write.
    static const char* const n[] = {"hostWord", "s1", "s2", "s3", "v1"};
    void* const p[] = {HostWord, S1, S2, S3, V1};
    return KindExchange("QueryManualFromTo", Direction, Handle, {KindManualFromTo}, n, p);
}

// ---- Nets and classes ---------------------------------------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryNet(PcbDirection Direction, PcbHandle Handle, uint16_t* HostWord,
    PcbShortString255* Name, uint8_t* B1, uint8_t* B2)
{
    // Writing a name longer than the name field allows refuses the whole call, including the two
    // bytes.
    static const char* const n[] = {"hostWord", "name", "b1", "b2"};
    void* const p[] = {HostWord, Name, B1, B2};
    return KindExchange("QueryNet", Direction, Handle, {KindNet}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryClass(PcbDirection Direction, PcbHandle Handle, uint16_t* HostWord,
    uint8_t* B1, uint8_t* B2, PcbShortString255* Name)
{
    // The record's name and bytes are separate from the member list handled by the calls below.
    static const char* const n[] = {"hostWord", "b1", "b2", "name"};
    void* const p[] = {HostWord, B1, B2, Name};
    return KindExchange("QueryClass", Direction, Handle, {KindObjectClass}, n, p);
}

// 1 past the last member: the end of the list, not recorded as an anomaly.
extern "C" int32_t PCBAPI_CALL PcbApi_GetMemberFromClassAt(PcbHandle Handle, int32_t Index, PcbShortString255* Name)
{
    // The handle is checked before the Name address. An index equal to or past the member count
    // returns 1 with no note, marking the list's end. A negative index is noted: with 3 members,
    // index 3 ends quietly and -1 is an anomaly.
    const char* fn = "GetMemberFromClassAt";
    return Guarded(fn, Args(Handle, Index), [&](Model& m) -> int32_t {
        Object* o = FindKind(m, fn, Handle, {KindObjectClass});
        if (!o || !AddressesOk(m, fn, {Name}))
            return 1;
        if (Index < 0)
            return Fail(m, fn, "index " + std::to_string(Index) + " out of range");
        if (static_cast<size_t>(Index) >= o->members.size())
            return 1;
        const std::string& s = o->members[static_cast<size_t>(Index)];
        uint8_t* b = reinterpret_cast<uint8_t*>(*Name);
        b[0] = static_cast<uint8_t>(s.size());
        std::memcpy(b + 1, s.data(), s.size());
        return 0;
    });
}

// Clears only the member list; the class's record fields keep their values.
extern "C" int32_t PCBAPI_CALL PcbApi_RemoveAllMembersFromClass(PcbHandle Handle)
{
    const char* fn = "RemoveAllMembersFromClass";
    return Guarded(fn, Args(Handle), [&](Model& m) -> int32_t {
        Object* o = FindKind(m, fn, Handle, {KindObjectClass});
        if (!o)
            return 1;
        o->members.clear();
        return 0;
    });
}

// Appends the caller's length byte and that many characters. Duplicates are kept, and members keep
// their order of addition, which is the order GetMemberFromClassAt numbers them in.
extern "C" int32_t PCBAPI_CALL PcbApi_AddMemberToClass(PcbHandle Handle, PcbShortString255* Name)
{
    const char* fn = "AddMemberToClass";
    return Guarded(fn, Args(Handle), [&](Model& m) -> int32_t {
        Object* o = FindKind(m, fn, Handle, {KindObjectClass});
        if (!o || !AddressesOk(m, fn, {Name}))
            return 1;
        const uint8_t* b = reinterpret_cast<const uint8_t*>(*Name);
        o->members.emplace_back(reinterpret_cast<const char*>(b + 1), b[0]);
        return 0;
    });
}

// ---- Components ---------------------------------------------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryComponent(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, PcbLayer* Layer, uint8_t* HostByte, PcbHandle* NameTextHandle, PcbHandle* SecondHandle,
    PcbBlock251* Block, uint8_t* B1, uint8_t* B2, PcbCoord* X, PcbCoord* Y, int32_t* V1, double* Rotation,
    uint8_t* Trailing)
{
    // Layer goes to the component's one-byte layerCode, as with vias. The two handle fields are
    // plain 32-bit values copied by width, with no check that they name existing objects.
    static const char* const n[] = {"flags", "hostWord", "layerCode", "hostByte", "nameTextHandle",
                                    "secondHandle", "block", "b1", "b2", "x", "y", "v1", "rotation", "trailing"};
    void* const p[] = {Flags, HostWord, Layer, HostByte, NameTextHandle, SecondHandle, Block,
                       B1, B2, X, Y, V1, Rotation, Trailing};
    return KindExchange("QueryComponent", Direction, Handle, {KindComponent}, n, p);
}

// exV1, exB1, exB2 and exV2 are separate from the v1, b1 and b2 that QueryComponent reaches.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryComponentEx(PcbDirection Direction, PcbHandle Handle, int32_t* V1,
    uint8_t* B1, uint8_t* B2, int32_t* V2)
{
    static const char* const n[] = {"exV1", "exB1", "exB2", "exV2"};
    void* const p[] = {V1, B1, B2, V2};
    return KindExchange("QueryComponentEx", Direction, Handle, {KindComponent}, n, p);
}

// Each link is checked separately on write, but one that is too long refuses all eight.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryComponentSourceLinks(PcbDirection Direction, PcbHandle Handle,
    PcbShortString255* S1, PcbShortString255* S2, PcbShortString255* S3, PcbShortString255* S4,
    PcbShortString255* S5, PcbShortString255* S6, PcbShortString255* S7, PcbShortString255* S8)
{
    static const char* const n[] = {"link1", "link2", "link3", "link4", "link5", "link6", "link7", "link8"};
    void* const p[] = {S1, S2, S3, S4, S5, S6, S7, S8};
    return KindExchange("QueryComponentSourceLinks", Direction, Handle, {KindComponent}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryDefaultPCB3DModel(PcbDirection Direction, PcbHandle Handle,
    PcbShortString255* Model)
{
    // A single-field exchange still goes through the full direction, kind and address checks.
    static const char* const n[] = {"model"};
    void* const p[] = {Model};
    return KindExchange("QueryDefaultPCB3DModel", Direction, Handle, {KindComponent}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryComponentChannelOffset(PcbDirection Direction, PcbHandle Handle,
    int32_t* ChannelOffset)
{
    static const char* const n[] = {"channelOffset"};
    void* const p[] = {ChannelOffset};
    // The channel offset starts at zero; no field value is range-checked.
    return KindExchange("QueryComponentChannelOffset", Direction, Handle, {KindComponent}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryComponentKind(PcbDirection Direction, PcbHandle Handle, int32_t* Kind)
{
    static const char* const n[] = {"componentKind"};
    void* const p[] = {Kind};
    // Kind here is a record field of the component, not the object kind used by FindKind.
    return KindExchange("QueryComponentKind", Direction, Handle, {KindComponent}, n, p);
}

// ---- Polygons, regions, split planes ------------------------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryPolygon(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, uint8_t* HostByte, uint8_t* B2, uint8_t* B3,
    uint8_t* B4, int32_t* V1, int32_t* V2, uint8_t* Trailing1, uint8_t* Trailing2, int32_t* V3, uint8_t* B1,
    int32_t* V4, PcbOutlineBlock* Outline)
{
    // The parameter order (B2, B3, B4 before V1, and B1 after V3) differs from the record order.
    // Each pointer is paired with its field by name, so only the two arrays must agree.
    static const char* const n[] = {"flags", "hostWord", "layer", "hostValue1", "hostByte", "b2", "b3", "b4",
                                    "v1", "v2", "t1", "t2", "v3", "b1", "v4", "outline"};
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostByte, B2, B3, B4,
                       V1, V2, Trailing1, Trailing2, V3, B1, V4, Outline};
    return KindExchange("QueryPolygon", Direction, Handle, {KindPolygon, KindBoardOutline}, n, p);
}

// RegionValue2 comes before RegionValue1 in the parameters; the name pairing keeps each one on its
// own field.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryRegion(PcbDirection Direction, PcbHandle Handle, uint8_t* RegionByte,
    uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, uint8_t* HostByte,
    int32_t* HostValue2, int32_t* RegionValue2, int32_t* RegionValue1, int32_t* Lead1, int32_t* Lead2,
    int32_t* Lead3, int32_t* Lead4)
{
    static const char* const n[] = {"regionByte", "flags", "hostWord", "layer", "hostValue1",
                                    "hostByte", "hostValue2", "regionValue2", "regionValue1",
                                    "lead1", "lead2", "lead3", "lead4"};
    void* const p[] = {RegionByte, Flags, HostWord, Layer, HostValue1, HostByte, HostValue2,
                       RegionValue2, RegionValue1, Lead1, Lead2, Lead3, Lead4};
    return KindExchange("QueryRegion", Direction, Handle, {KindRegion}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QuerySplitPlane(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, uint8_t* HostByte, uint8_t* B1, int32_t* V1,
    PcbOutlineBlock* Outline)
{
    // The outline block is copied whole, exactly sizeof(PcbOutlineBlock) bytes.
    static const char* const n[] = {"flags", "hostWord", "layer", "hostValue1", "hostByte", "b1", "v1", "outline"};
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostByte, B1, V1, Outline};
    return KindExchange("QuerySplitPlane", Direction, Handle, {KindSplitPlane}, n, p);
}

// ---- Dimensions and coordinates -----------------------------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryCoordinate(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, uint8_t* HostByte, PcbCoord* X, PcbCoord* Y, PcbLayerId* Layer, int32_t* V1, int32_t* V2,
    int32_t* V3, int32_t* V4, int32_t* V5, int32_t* V6)
{
    // Layer comes after x and y in the parameters but is the shared 32-bit layer field.
    static const char* const n[] = {"flags", "hostWord", "hostByte", "x", "y", "layer",
                                    "v1", "v2", "v3", "v4", "v5", "v6"};
    void* const p[] = {Flags, HostWord, HostByte, X, Y, Layer, V1, V2, V3, V4, V5, V6};
    return KindExchange("QueryCoordinate", Direction, Handle, {KindCoordinate}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryDimension(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, uint8_t* HostByte, PcbCoord* X, PcbCoord* Y, int32_t* V1, int32_t* V2, PcbLayerId* Layer,
    int32_t* V3, int32_t* V4, int32_t* V5, int32_t* V6, int32_t* V7, uint8_t* B1)
{
    // Only v1 to v7 and b1 of the dimension's own fields are reached here; the rest belong to
    // QueryExtDimension.
    static const char* const n[] = {"flags", "hostWord", "hostByte", "x", "y", "v1", "v2", "layer",
                                    "v3", "v4", "v5", "v6", "v7", "b1"};
    void* const p[] = {Flags, HostWord, HostByte, X, Y, V1, V2, Layer, V3, V4, V5, V6, V7, B1};
    return KindExchange("QueryDimension", Direction, Handle, {KindDimension}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryExtDimension(PcbDirection Direction, PcbHandle Handle, uint8_t* ExtByte,
    int32_t* V1, int32_t* V2, int32_t* V3, uint8_t* B1, int32_t* V4, PcbShortString255* S1, uint8_t* B2,
    int32_t* V5, PcbShortString255* S2, PcbShortString255* S3, PcbBlock8* Block, int32_t* V6, int32_t* V7,
    int32_t* V8, uint8_t* B3, int32_t* V9, int32_t* V10, int32_t* V11)
{
    // The three strings es1 to es3 are all length-checked before any field is written.
    static const char* const n[] = {"extByte", "e1", "e2", "e3", "eb1", "e4", "es1", "eb2", "e5", "es2", "es3",
                                    "eblock", "e6", "e7", "e8", "eb3", "e9", "e10", "e11"};
    void* const p[] = {ExtByte, V1, V2, V3, B1, V4, S1, B2, V5, S2, S3, Block, V6, V7, V8, B3, V9, V10, V11};
    return KindExchange("QueryExtDimension", Direction, Handle, {KindDimension}, n, p);
}

// Writing a count makes the dimension hold that many references (new ones zero).
extern "C" int32_t PCBAPI_CALL PcbApi_References_Count(PcbDirection Direction, PcbHandle Handle, int32_t* Count)
{
    // Reading gives the current number of references. Writing resizes to the given count:
    // shrinking from 5 to 2 drops the last three, and growing from 2 to 5 appends three all-zero
    // entries. A count below 0 or above 100000 is refused.
    const char* fn = "References_Count";
    return Guarded(fn, Args(Direction, Handle), [&](Model& m) -> int32_t {
        if (!DirectionOk(m, fn, Direction))
            return 1;
        Object* o = FindKind(m, fn, Handle, {KindDimension});
        if (!o || !AddressesOk(m, fn, {Count}))
            return 1;
        if (Direction == DirRead) {
            *Count = static_cast<int32_t>(o->references.size());
            return 0;
        }
        if (*Count < 0 || *Count > MaxStoredReferences)
            return Fail(m, fn, "count " + std::to_string(*Count) + " out of range");
        o->references.resize(static_cast<size_t>(*Count), std::array<int32_t, 4>{});
        return 0;
    });
}

extern "C" int32_t PCBAPI_CALL PcbApi_References_At(PcbDirection Direction, PcbHandle Handle, int32_t Index,
    int32_t* V1, int32_t* V2, int32_t* V3, int32_t* V4)
{
    // The index must be below the current count, so a dimension needs References_Count written
    // before entries can be stored. Each entry is four values, moved as a group in the chosen
    // direction.
    const char* fn = "References_At";
    return Guarded(fn, Args(Direction, Handle, Index), [&](Model& m) -> int32_t {
        if (!DirectionOk(m, fn, Direction))
            return 1;
        Object* o = FindKind(m, fn, Handle, {KindDimension});
        if (!o || !AddressesOk(m, fn, {V1, V2, V3, V4}))
            return 1;
        if (Index < 0 || static_cast<size_t>(Index) >= o->references.size())
            return Fail(m, fn, "index " + std::to_string(Index) + " out of range");
        std::array<int32_t, 4>& e = o->references[static_cast<size_t>(Index)];
        int32_t* v[] = {V1, V2, V3, V4};
        for (int i = 0; i < 4; ++i) {
            if (Direction == DirRead)
                *v[i] = e[static_cast<size_t>(i)];
            else
                e[static_cast<size_t>(i)] = *v[i];
        }
        return 0;
    });
}

// ---- Rules, violations, embedded objects and boards ---------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryRule(PcbDirection Direction, PcbHandle Handle, uint8_t* B1, uint8_t* B2,
    uint8_t* B3, uint8_t* B4, uint8_t* B5, uint8_t* B6, uint8_t* B7, PcbShortString255* S1, PcbShortString255* S2,
    PcbShortString255* S3, PcbShortString255* S4, uint8_t* B8, uint8_t* B9, int32_t* V1, int32_t* V2, int32_t* V3,
    int32_t* V4, PcbShortString255* S5, PcbShortString255* S6, PcbShortString255* S7, PcbShortString255* S8,
    PcbShortString255* S9, PcbShortString255* S10)
{
    // Twenty-three fields in one exchange; any missing address among them refuses the call before
    // any field moves.
    static const char* const n[] = {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "s1", "s2", "s3", "s4", "b8", "b9",
                                    "v1", "v2", "v3", "v4", "s5", "s6", "s7", "s8", "s9", "s10"};
    void* const p[] = {B1, B2, B3, B4, B5, B6, B7, S1, S2, S3, S4, B8, B9, V1, V2, V3, V4, S5, S6, S7, S8, S9, S10};
    return KindExchange("QueryRule", Direction, Handle, {KindRule}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryViolation(PcbDirection Direction, PcbHandle Handle, PcbShortString255* S1,
    PcbShortString255* S2, int32_t* V1, int32_t* V2, int32_t* V3)
{
    // Both strings are checked before v1 to v3 are written.
    static const char* const n[] = {"s1", "s2", "v1", "v2", "v3"};
    void* const p[] = {S1, S2, V1, V2, V3};
    return KindExchange("QueryViolation", Direction, Handle, {KindViolation}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryEmbedded(PcbDirection Direction, PcbHandle Handle, PcbShortString255* Name,
    PcbEmbeddedData* Data)
{
    // data is an opaque block moved whole, with no interpretation of its contents.
    static const char* const n[] = {"name", "data"};
    void* const p[] = {Name, Data};
    return KindExchange("QueryEmbedded", Direction, Handle, {KindEmbedded}, n, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryEmbeddedBoard(PcbDirection Direction, PcbHandle Handle, uint16_t* Flags,
    uint16_t* HostWord, uint8_t* HostByte, PcbCoord* X, PcbCoord* Y, PcbShortString255* Name, int32_t* V1,
    int32_t* V2, int32_t* V3, int32_t* V4, PcbBlock8* Block, uint8_t* TextFlag, uint8_t* Trailing)
{
    // Reaches only flags, hostWord and hostByte of the shared fields, plus the board's own fields.
    static const char* const n[] = {"flags", "hostWord", "hostByte", "x", "y", "name", "v1",
                                    "v2", "v3", "v4", "block", "textFlag", "trailing"};
    void* const p[] = {Flags, HostWord, HostByte, X, Y, Name, V1, V2, V3, V4, Block, TextFlag, Trailing};
    return KindExchange("QueryEmbeddedBoard", Direction, Handle, {KindEmbeddedBoard}, n, p);
}

// ---- Control ------------------------------------------------------------------------------------

extern "C" PcbHandle __stdcall Tracewell_NewObject(uint8_t Kind)
{
    // Creates an object of the given kind under the model lock and returns its handle. Any
    // exception gives handle 0. The call is not recorded, and no scripted failure applies to it.
    Model& m = TheModel();
    std::lock_guard<ModelLock> lock(m.mutex);
    try {
        return NewObject(m, Kind).handle;
    } catch (...) {
        return 0;
    }
}

// Scripts the answer for the next call to the export with this bare name, such as "QueryVia"
// (without the PcbApi_ prefix). Scripting the same name again replaces the waiting answer. A null
// name is ignored, and no error is reported.
extern "C" void __stdcall Tracewell_FailNextCall(const char* Export, int32_t Answer)
{
    Model& m = TheModel();
    std::lock_guard<ModelLock> lock(m.mutex);
    try {
        if (Export)
            ScriptedFailures()[Export] = Answer;
    } catch (...) {
    }
}
