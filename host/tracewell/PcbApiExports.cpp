// The "PcbApi_" exports of the stand-in editor. Each checks its direction, handle, kind, layer and
// every address (and, when storing, every short string's length) before it touches anything: a
// failed call answers 1, changes nothing on either side and is recorded as an anomaly.
#include "Model.h"
#include "OtherObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// The definitions below must match the shared signatures exactly.
#define PCBAPI_DECLARE(Result, Name, Params) extern "C" Result PCBAPI_CALL PcbApi_##Name Params;
// Expands the shared list into extern "C" declarations ahead of the definitions; extern "C"
// functions cannot be overloaded, so a definition whose result or parameters differ from its
// declaration fails to compile.
PCBAPI_FUNCTIONS(PCBAPI_DECLARE)
#undef PCBAPI_DECLARE

using namespace tw;

namespace {

// Packs the by-value arguments of an export, each widened to int64_t, for the call record; the
// comma fold stores them left to right, so Args(dir, h, index) gives count 3 and values dir, h,
// index in that order.
template <class... T>
CallArgs Args(T... values)
{
    // Checked at compile time, so no export can record more than four by-value arguments.
    static_assert(sizeof...(T) <= 4, "at most four by-value arguments");
    CallArgs a;
    ((a.values[a.count++] = static_cast<int64_t>(values)), ...);
    return a;
}

// Runs one export under the model's lock, with its call recorded; no exception leaves it.
template <class Result, class Body>
Result Guarded(const char* fn, const CallArgs& args, Result failure, Body body)
{
    // The lock is held for the whole export, so checks and changes of one call are never
    // interleaved with those of another.
    Model& m = TheModel();
    std::lock_guard<ModelLock> lock(m.mutex);
    try {
        // The call is recorded before any check runs, so a call that then fails still appears in
        // the record.
        Call(m, fn, args);
        return body(m);
    } catch (...) {
        // Building the note can itself throw; that second exception is swallowed so nothing leaves
        // the extern "C" export, which then answers its failure value.
        try {
            Note(m, std::string(fn) + ": internal error");
        } catch (...) {
        }
        return failure;
    }
}

// Notes the reason with the export's name in front and answers 1, the failure code of every
// int32_t export, so a check can end its caller with "return Fail(...)".
int32_t Fail(Model& m, const char* fn, const std::string& why)
{
    Note(m, std::string(fn) + ": " + why);
    return 1;
}

// Formats a handle for notes, for example 42 becomes "handle 42".
std::string H(PcbHandle h) { return "handle " + std::to_string(h); }

// Only directions 0 and 1 pass. Exchange and ByteAt treat every direction other than DirRead as a
// write, so this check must come before either runs.
bool DirectionOk(Model& m, const char* fn, uint8_t dir)
{
    if (dir <= 1)
        return true;
    Fail(m, fn, "bad direction " + std::to_string(dir));
    return false;
}

// kind 0 accepts a pad, a track or an arc.
Object* FindObject(Model& m, const char* fn, PcbHandle h, uint8_t kind)
{
    // An object handle that is not found is told apart from a document handle only so the note
    // names the mistake; both answer nil.
    Object* o = ObjectAt(m, h);
    if (!o) {
        if (m.documents.count(h))
            Fail(m, fn, H(h) + " is a document, not " + (kind ? std::string("a ") + KindName(kind) : "an object"));
        else
            Fail(m, fn, "unknown " + H(h));
        return nullptr;
    }
    // A kind of 0 skips this check, so any object found is accepted.
    if (kind && o->kind != kind) {
        Fail(m, fn, H(h) + " is a " + KindName(o->kind) + ", not a " + KindName(kind));
        return nullptr;
    }
    return o;
}

// The handle must name a document, and that document must be a PCB one; an object handle or a
// document of another kind is refused with its own note.
Document* FindPcb(Model& m, const char* fn, PcbHandle h)
{
    auto it = m.documents.find(h);
    if (it == m.documents.end()) {
        auto o = m.objects.find(h);
        if (o != m.objects.end())
            Fail(m, fn, H(h) + " is a " + KindName(o->second.kind) + ", not a PCB document");
        else
            Fail(m, fn, "unknown " + H(h));
        return nullptr;
    }
    if (!it->second.pcb) {
        Fail(m, fn, H(h) + " is a document of another kind, not a PCB document");
        return nullptr;
    }
    return &it->second;
}

// Passes layers from first up to LayerMax; first defaults to 0, and callers that index a per-layer
// table pass 1, so layer 0 fails there.
bool LayerOk(Model& m, const char* fn, uint8_t layer, uint8_t first = 0)
{
    if (layer >= first && layer <= PcbAbi::LayerMax)
        return true;
    Fail(m, fn, "layer " + std::to_string(layer) + " out of range");
    return false;
}

// Arguments are counted from 1 in list order and the first nil one ends the check; with {Left,
// Bottom, Right, Top} and only Right nil the note names argument 3. An empty list always passes.
bool AddressesOk(Model& m, const char* fn, std::initializer_list<const void*> ptrs)
{
    int i = 1;
    for (const void* p : ptrs) {
        if (!p) {
            Fail(m, fn, "no address for argument " + std::to_string(i) + " of the property set");
            return false;
        }
        ++i;
    }
    return true;
}

// Moves a record's fields to or from the caller's variables, each with its exact width.
template <size_t N>
int32_t Exchange(Model& m, const char* fn, uint8_t dir, Record& rec, const std::vector<int>& fields,
                 void* const (&ptrs)[N])
{
    // One caller address per field: a query whose field list and the export's parameter list
    // disagree in length fails here instead of reading past ptrs.
    if (fields.size() != N)
        return Fail(m, fn, "internal error: field count");
    // Every address is checked before any field moves, so a nil address never leaves a record half
    // read or half written.
    const Schema& s = rec.GetSchema();
    for (size_t k = 0; k < N; ++k)
        if (!ptrs[k])
            return Fail(m, fn, "no address for " + s.At(fields[k]).name);
    // All string lengths are checked before anything is stored, so one over-long string fails the
    // whole call with the record unchanged. A string field keeps its length in its first byte, so
    // a field of size 21 holds at most 20 characters and a length byte of 21 fails.
    if (dir == PcbAbi::DirWrite) {
        for (size_t k = 0; k < N; ++k) {
            const Field& f = s.At(fields[k]);
            if (f.type != FieldType::Str)
                continue;
            uint8_t len = *static_cast<const uint8_t*>(ptrs[k]);
            if (len > f.size - 1)
                return Fail(m, fn, f.name + " holds " + std::to_string(len) +
                                       " characters, over its capacity of " + std::to_string(f.size - 1));
        }
    }
    // Fields move in the order of fields, which matches the order of ptrs.
    for (size_t k = 0; k < N; ++k) {
        const Field& f = s.At(fields[k]);
        uint8_t* stored = rec.Ptr(fields[k]);
        if (dir == PcbAbi::DirRead) {
            // A string is read as its length byte plus that many characters, so the caller's
            // buffer receives 1 + length bytes; every other field moves its full stored width.
            size_t n = f.type == FieldType::Str ? 1u + stored[0] : f.size;
            std::memcpy(ptrs[k], stored, n);
        } else {
            // On a write the whole stored string is zeroed before the new one is copied, so a
            // shorter string leaves no old characters behind: writing "abc" over "abcdef" stores
            // 3, 'a', 'b', 'c' and zeros up to the field's size.
            size_t n = f.type == FieldType::Str ? 1u + *static_cast<const uint8_t*>(ptrs[k]) : f.size;
            if (f.type == FieldType::Str)
                std::memset(stored, 0, f.size);
            std::memcpy(stored, ptrs[k], n);
        }
    }
    return 0;
}

// Moves every field of the record in schema order, so ptrs must give one address per field in that
// order; a record whose schema count differs from N fails with the field count note.
template <size_t N>
int32_t Exchange(Model& m, const char* fn, uint8_t dir, Record& rec, void* const (&ptrs)[N])
{
    std::vector<int> all;
    for (int i = 0; i < rec.GetSchema().Count(); ++i)
        all.push_back(i);
    return Exchange(m, fn, dir, rec, all, ptrs);
}

// Moves the fields named by a query between an object and the caller. The query's field indexes
// refer to the query's own schema; when the object has another schema, each index is mapped by
// field name onto the object's schema.
template <size_t N>
int32_t ObjectExchange(const char* fn, uint8_t dir, PcbHandle h, uint8_t kind, const Query& q,
                       void* const (&ptrs)[N])
{
    // Only the direction and the handle are recorded; the addresses are not.
    return Guarded(fn, Args(dir, h), int32_t(1), [&](Model& m) -> int32_t {
        if (!DirectionOk(m, fn, dir))
            return 1;
        Object* o = FindObject(m, fn, h, kind);
        if (!o)
            return 1;
        // The common fields are found by name in the object's own schema.
        const Schema& own = o->rec.GetSchema();
        if (q.schema == &own)
            return Exchange(m, fn, dir, o->rec, q.fields, ptrs);
        // Mappings are cached per pair of query and schema addresses, so the name lookups run once
        // for each pair and later calls reuse the mapped list.
        auto key = std::make_pair(static_cast<const void*>(&q), static_cast<const void*>(&own));
        auto it = m.remapped.find(key);
        if (it == m.remapped.end()) {
            std::vector<int> fields = q.fields;
            for (int& i : fields)
                i = own.Index(q.schema->At(i).name);
            it = m.remapped.emplace(key, std::move(fields)).first;
        }
        return Exchange(m, fn, dir, o->rec, it->second, ptrs);
    });
}

// A board property set picked by Pick(document) (nullptr when the index or layer is wrong).
template <size_t N, class Pick>
int32_t BoardExchange(const char* fn, const CallArgs& args, uint8_t dir, PcbHandle h, Pick pick,
                      void* const (&ptrs)[N])
{
    // Checks run in this order: direction, PCB document, then the pick, which notes its own reason
    // when it answers nil; only then are all fields of the picked record moved.
    return Guarded(fn, args, int32_t(1), [&](Model& m) -> int32_t {
        if (!DirectionOk(m, fn, dir))
            return 1;
        Document* d = FindPcb(m, fn, h);
        if (!d)
            return 1;
        Record* rec = pick(m, *d);
        if (!rec)
            return 1;
        return Exchange(m, fn, dir, *rec, ptrs);
    });
}

// One byte of an indexed byte array (the output plot and flip layers).
int32_t ByteAt(const char* fn, uint8_t dir, PcbHandle h, int32_t index, uint8_t* value,
               std::array<uint8_t, 110> Document::*array)
{
    // The index runs from 1 to OutputLayerCount and is used unchanged as the array position, so
    // element 0 is never read or written. The index is checked before the address.
    return Guarded(fn, Args(dir, h, index), int32_t(1), [&](Model& m) -> int32_t {
        if (!DirectionOk(m, fn, dir))
            return 1;
        Document* d = FindPcb(m, fn, h);
        if (!d)
            return 1;
        if (index < 1 || index > PcbAbi::OutputLayerCount)
            return Fail(m, fn, "index " + std::to_string(index) + " out of range");
        if (!AddressesOk(m, fn, {value}))
            return 1;
        if (dir == PcbAbi::DirRead)
            *value = ((*d).*array)[index];
        else
            ((*d).*array)[index] = *value;
        return 0;
    });
}

// Computes an axis-aligned box in doubles. A track spreads its two ends by half its width, so
// (0,0) to (100,0) with width 10 gives left -5, right 105, bottom -5, top 5. An arc is taken as
// its full circle of radius plus half the line width, whatever its angles. Any other kind is
// measured as a pad: the largest half sizes over top, middle and bottom, turned by the rotation,
// so half sizes 50 by 20 at 90 degrees reach 20 across and 50 up.
void Bounds(const Object& o, double& l, double& b, double& r, double& t)
{
    const Record& rec = o.rec;
    double x = static_cast<double>(rec.Int("x")), y = static_cast<double>(rec.Int("y"));
    if (o.kind == PcbAbi::KindTrack) {
        double x2 = static_cast<double>(rec.Int("x2")), y2 = static_cast<double>(rec.Int("y2"));
        double w = static_cast<double>(rec.Int("width")) / 2;
        l = std::min(x, x2) - w; r = std::max(x, x2) + w;
        b = std::min(y, y2) - w; t = std::max(y, y2) + w;
    } else if (o.kind == PcbAbi::KindArc) {
        double e = static_cast<double>(rec.Int("radius")) + static_cast<double>(rec.Int("lineWidth")) / 2;
        l = x - e; r = x + e; b = y - e; t = y + e;
    } else {
        double hw = 0, hh = 0;
        for (const char* p : {"top", "mid", "bot"}) {
            hw = std::max(hw, static_cast<double>(rec.Int(std::string(p) + "XSize")) / 2);
            hh = std::max(hh, static_cast<double>(rec.Int(std::string(p) + "YSize")) / 2);
        }
        double a = rec.Dbl("rotation") * 3.14159265358979323846 / 180.0;
        double ex = std::fabs(hw * std::cos(a)) + std::fabs(hh * std::sin(a));
        double ey = std::fabs(hw * std::sin(a)) + std::fabs(hh * std::cos(a));
        l = x - ex; r = x + ex; b = y - ey; t = y + ey;
    }
}

}  // namespace

// ---- Editor and documents -------------------------------------------------------------------------

extern "C" PcbHandle PCBAPI_CALL PcbApi_GetCurrentBoardHandle(void)
{
    // Answers the current document's handle only when it exists and is a PCB; 0 otherwise, which
    // is also the answer on an internal error.
    return Guarded("GetCurrentBoardHandle", Args(), PcbHandle(0), [](Model& m) -> PcbHandle {
        auto it = m.documents.find(m.current);
        return it != m.documents.end() && it->second.pcb ? it->first : 0;
    });
}

extern "C" uint32_t PCBAPI_CALL PcbApi_GetCurrentEditorWindow(void)
{
    // Same rule as the board handle: 0 unless the current document exists and is a PCB.
    return Guarded("GetCurrentEditorWindow", Args(), uint32_t(0), [](Model& m) -> uint32_t {
        auto it = m.documents.find(m.current);
        return it != m.documents.end() && it->second.pcb ? it->second.editorWindow : 0;
    });
}

// ---- Objects ----------------------------------------------------------------------------------------

extern "C" PcbHandle PCBAPI_CALL PcbApi_CreateObject(PcbObjectKind ObjectId)
{
    // Pads, tracks and arcs are always made; any other kind only when OtherObjectSchema gives it a
    // layout. A refused kind answers handle 0.
    const char* fn = "CreateObject";
    return Guarded(fn, Args(ObjectId), PcbHandle(0), [&](Model& m) -> PcbHandle {
        if (ObjectId != PcbAbi::KindPad && ObjectId != PcbAbi::KindTrack && ObjectId != PcbAbi::KindArc &&
            !OtherObjectSchema(ObjectId)) {
            Fail(m, fn, "object kind " + std::to_string(ObjectId) + " is not made here");
            return 0;
        }
        return NewObject(m, ObjectId).handle;
    });
}

// Places an object in a PCB document: in a library it joins the current component's list,
// otherwise the board's list. An object with a nonzero container has already been placed and is
// refused, so each object sits in one list at most once.
extern "C" int32_t PCBAPI_CALL PcbApi_AddObjectToContainer(PcbHandle Container, PcbHandle Object)
{
    const char* fn = "AddObjectToContainer";
    return Guarded(fn, Args(Container, Object), int32_t(1), [&](Model& m) -> int32_t {
        Document* d = FindPcb(m, fn, Container);
        if (!d)
            return 1;
        tw::Object* o = FindObject(m, fn, Object, 0);
        if (!o)
            return 1;
        if (o->container)
            return Fail(m, fn, H(Object) + " was already added to " + H(o->container));
        // A library with a negative currentComponent has no component to hold the object yet.
        if (d->IsLibrary()) {
            if (d->currentComponent < 0)
                return Fail(m, fn, "the library " + H(Container) + " has no component");
            d->components[static_cast<size_t>(d->currentComponent)].objects.push_back(Object);
        } else {
            d->boardObjects.push_back(Object);
        }
        o->container = Container;
        return 0;
    });
}

// Answers the object's kind, or 0 when the handle is not an object.
extern "C" PcbObjectKind PCBAPI_CALL PcbApi_GetObjectIdFromObjectHandle(PcbHandle Handle)
{
    const char* fn = "GetObjectIdFromObjectHandle";
    return Guarded(fn, Args(Handle), PcbObjectKind(0), [&](Model& m) -> PcbObjectKind {
        tw::Object* o = FindObject(m, fn, Handle, 0);
        return o ? o->kind : 0;
    });
}

// Kind 0 lets any object through; the bit field is found in the object's own schema by name.
extern "C" int32_t PCBAPI_CALL PcbApi_GetObjectBitField2(PcbDirection Direction, PcbHandle Handle, uint8_t* BitField2)
{
    void* const p[] = {BitField2};
    return ObjectExchange("GetObjectBitField2", Direction, Handle, 0, TheSchemas().bitField2Q, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_GetObjectBitField3(PcbDirection Direction, PcbHandle Handle, uint16_t* BitField3)
{
    void* const p[] = {BitField3};
    return ObjectExchange("GetObjectBitField3", Direction, Handle, 0, TheSchemas().bitField3Q, p);
}

// The box is rounded outward, left and bottom down and right and top up, so the answered rectangle
// contains the computed one: a left of -5.5 becomes -6 and a right of 105.2 becomes 106.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryObjectBoundingRectangle(PcbHandle Handle, int32_t* Left,
    int32_t* Bottom, int32_t* Right, int32_t* Top)
{
    const char* fn = "QueryObjectBoundingRectangle";
    return Guarded(fn, Args(Handle), int32_t(1), [&](Model& m) -> int32_t {
        tw::Object* o = FindObject(m, fn, Handle, 0);
        if (!o || !AddressesOk(m, fn, {Left, Bottom, Right, Top}))
            return 1;
        double l, b, r, t;
        Bounds(*o, l, b, r, t);
        *Left = static_cast<int32_t>(std::floor(l));
        *Bottom = static_cast<int32_t>(std::floor(b));
        *Right = static_cast<int32_t>(std::ceil(r));
        *Top = static_cast<int32_t>(std::ceil(t));
        return 0;
    });
}

// Objects here are never imported from a user's file.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryObjectImport_FromUser(PcbHandle Handle)
{
    const char* fn = "QueryObjectImport_FromUser";
    return Guarded(fn, Args(Handle), int32_t(1), [&](Model& m) -> int32_t {
        // The lookup only notes an unknown handle; the answer is 1 either way.
        FindObject(m, fn, Handle, 0);
        return 1;
    });
}

// Answers 0 for any object found and 1 otherwise; nothing about the object is changed.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryObjectGraphicallyInvalidate(PcbHandle Handle)
{
    const char* fn = "QueryObjectGraphicallyInvalidate";
    return Guarded(fn, Args(Handle), int32_t(1), [&](Model& m) -> int32_t {
        return FindObject(m, fn, Handle, 0) ? 0 : 1;
    });
}

// ---- Pads -------------------------------------------------------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryPad(PcbDirection Direction, PcbHandle Handle,
    uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1,
    uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X, PcbCoord* Y,
    PcbCoord* TopXSize, PcbCoord* TopYSize, PcbCoord* MidXSize, PcbCoord* MidYSize,
    PcbCoord* BotXSize, PcbCoord* BotYSize, PcbCoord* HoleSize,
    PcbShape* TopShape, PcbShape* MidShape, PcbShape* BotShape, PcbShortString20* Name,
    uint8_t* ByteAfterName, uint8_t* ByteAfterRotation, double* Rotation,
    PcbBlock21* Block1, PcbBlock21* Block2, int32_t* BlockValue, PcbBlock21* Block3,
    uint8_t* StackByte1, uint8_t* StackByte2, int32_t* StackValue1, PcbBlock8* StackBlock,
    int32_t* StackValue2, int32_t* StackValue3, int32_t* StackValue4,
    uint8_t* PadFlagA, uint8_t* PadFlagB)
{
    // The addresses must follow the order of padQ's fields, since Exchange pairs them by position.
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostByte, HostValue2, X, Y,
                       TopXSize, TopYSize, MidXSize, MidYSize, BotXSize, BotYSize, HoleSize,
                       TopShape, MidShape, BotShape, Name, ByteAfterName, ByteAfterRotation, Rotation,
                       Block1, Block2, BlockValue, Block3, StackByte1, StackByte2, StackValue1,
                       StackBlock, StackValue2, StackValue3, StackValue4, PadFlagA, PadFlagB};
    return ObjectExchange("QueryPad", Direction, Handle, PcbAbi::KindPad, TheSchemas().padQ, p);
}

// A read answers the stored stack mode. A write accepts modes up to StackFull and goes through
// SetPadStackMode rather than storing the byte directly.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryPadStackMode(PcbDirection Direction, PcbHandle Handle, uint8_t* Mode)
{
    const char* fn = "QueryPadStackMode";
    return Guarded(fn, Args(Direction, Handle), int32_t(1), [&](Model& m) -> int32_t {
        if (!DirectionOk(m, fn, Direction))
            return 1;
        tw::Object* o = FindObject(m, fn, Handle, PcbAbi::KindPad);
        if (!o || !AddressesOk(m, fn, {Mode}))
            return 1;
        if (Direction == PcbAbi::DirRead) {
            *Mode = o->stack.mode;
            return 0;
        }
        // The mode is checked before anything is set, so an unknown mode leaves the pad unchanged.
        if (*Mode > PcbAbi::StackFull)
            return Fail(m, fn, "stack mode " + std::to_string(*Mode) + " unknown");
        SetPadStackMode(*o, *Mode);
        return 0;
    });
}

namespace {

// One per-layer pad call: the pad, the layer (0 ... 82) and the addresses are checked first.
template <class Body>
int32_t PadLayerCall(const char* fn, const CallArgs& args, PcbHandle h, uint8_t layer,
                     std::initializer_list<const void*> ptrs, Body body)
{
    // No direction is taken: readers pass their output addresses and setters pass an empty list.
    // The body runs only after the pad, the layer and every address pass.
    return Guarded(fn, args, int32_t(1), [&](Model& m) -> int32_t {
        tw::Object* o = FindObject(m, fn, h, PcbAbi::KindPad);
        if (!o || !LayerOk(m, fn, layer) || !AddressesOk(m, fn, ptrs))
            return 1;
        body(*o);
        return 0;
    });
}

}  // namespace

extern "C" int32_t PCBAPI_CALL PcbApi_QueryPadOrViaShapeOnLayer(PcbHandle Handle, PcbLayer Layer, PcbShape* Shape)
{
    return PadLayerCall("QueryPadOrViaShapeOnLayer", Args(Handle, Layer), Handle, Layer, {Shape},
                        [&](tw::Object& o) { *Shape = PadShapeOnLayer(o, Layer); });
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryPadOrViaSizeOnLayer(PcbHandle Handle, PcbLayer Layer, PcbCoord* XSize,
    PcbCoord* YSize)
{
    return PadLayerCall("QueryPadOrViaSizeOnLayer", Args(Handle, Layer), Handle, Layer, {XSize, YSize},
                        [&](tw::Object& o) {
                            *XSize = PadXSizeOnLayer(o, Layer);
                            *YSize = PadYSizeOnLayer(o, Layer);
                        });
}

// The radius follows from the percentage: a share of half the smaller side.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryPadCornerRadiusOnLayer(PcbHandle Handle, PcbLayer Layer, PcbCoord* Radius)
{
    // Worked example: a 60 by 40 pad at 50 percent gives 40 * 50 / 200 = 10. The product is taken
    // in int64_t so a large size times the percentage cannot overflow, and the division truncates,
    // so a side of 41 at 50 percent also gives 10.
    return PadLayerCall("QueryPadCornerRadiusOnLayer", Args(Handle, Layer), Handle, Layer, {Radius},
                        [&](tw::Object& o) {
                            int64_t side = std::min(PadXSizeOnLayer(o, Layer), PadYSizeOnLayer(o, Layer));
                            *Radius = static_cast<int32_t>(side * PadCRPercentageOnLayer(o, Layer) / 200);
                        });
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryPadCRPercentageOnLayer(PcbHandle Handle, PcbLayer Layer,
    uint8_t* Percentage)
{
    return PadLayerCall("QueryPadCRPercentageOnLayer", Args(Handle, Layer), Handle, Layer, {Percentage},
                        [&](tw::Object& o) { *Percentage = PadCRPercentageOnLayer(o, Layer); });
}

// The shape, like the values of the other setters, is passed by value and recorded with the call;
// this layer checks only the pad and the layer.
extern "C" int32_t PCBAPI_CALL PcbApi_SetPadShapeOnLayer(PcbHandle Handle, PcbLayer Layer, PcbShape Shape)
{
    return PadLayerCall("SetPadShapeOnLayer", Args(Handle, Layer, Shape), Handle, Layer, {},
                        [&](tw::Object& o) { SetPadShapeOnLayer(o, Layer, Shape); });
}

extern "C" int32_t PCBAPI_CALL PcbApi_SetPadSizeOnLayer(PcbHandle Handle, PcbLayer Layer, PcbCoord XSize,
    PcbCoord YSize)
{
    return PadLayerCall("SetPadSizeOnLayer", Args(Handle, Layer, XSize, YSize), Handle, Layer, {},
                        [&](tw::Object& o) { SetPadSizeOnLayer(o, Layer, XSize, YSize); });
}

extern "C" int32_t PCBAPI_CALL PcbApi_SetCRPctOnLayer(PcbHandle Handle, PcbLayer Layer, uint8_t Percentage)
{
    return PadLayerCall("SetCRPctOnLayer", Args(Handle, Layer, Percentage), Handle, Layer, {},
                        [&](tw::Object& o) { SetPadCRPercentageOnLayer(o, Layer, Percentage); });
}

// ---- Tracks, arcs, primitives -------------------------------------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryTrack(PcbDirection Direction, PcbHandle Handle,
    uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1,
    uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X1, PcbCoord* Y1, PcbCoord* X2,
    PcbCoord* Y2, PcbCoord* Width, int32_t* Extra1, int32_t* Extra2, int32_t* Extra3)
{
    // The addresses must follow trackQ's field order.
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostByte, HostValue2, X1, Y1, X2, Y2,
                       Width, Extra1, Extra2, Extra3};
    return ObjectExchange("QueryTrack", Direction, Handle, PcbAbi::KindTrack, TheSchemas().trackQ, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryArc(PcbDirection Direction, PcbHandle Handle,
    uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1,
    uint8_t* HostByte, int32_t* HostValue2, PcbCoord* XCenter, PcbCoord* YCenter,
    PcbCoord* Radius, double* StartAngle, double* EndAngle, PcbCoord* LineWidth,
    int32_t* Extra1)
{
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostByte, HostValue2, XCenter, YCenter,
                       Radius, StartAngle, EndAngle, LineWidth, Extra1};
    // The addresses must follow arcQ's field order.
    return ObjectExchange("QueryArc", Direction, Handle, PcbAbi::KindArc, TheSchemas().arcQ, p);
}

// Kind 0 accepts any object; the addresses follow primitiveQ's field order, mapped by name onto
// the object's schema.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryPrimitive(PcbDirection Direction, PcbHandle Handle,
    uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1,
    int32_t* HostValue2, uint8_t* HostByte)
{
    void* const p[] = {Flags, HostWord, Layer, HostValue1, HostValue2, HostByte};
    return ObjectExchange("QueryPrimitive", Direction, Handle, 0, TheSchemas().primitiveQ, p);
}

// ---- Board and layers ---------------------------------------------------------------------------------

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoard(PcbDirection Direction, PcbHandle Handle,
    uint32_t* HostValue1, PcbShortString255* Name, uint8_t* IsLibrary, PcbCoord* XOrigin,
    PcbCoord* YOrigin, uint32_t* HostValue2, uint32_t* HostValue3, uint8_t* HostByte,
    PcbLayerId* Layer, uint32_t* HostValue4)
{
    // Moves every field of the document's block record, so the ten addresses must match that
    // schema's fields in order.
    void* const p[] = {HostValue1, Name, IsLibrary, XOrigin, YOrigin, HostValue2, HostValue3,
                       HostByte, Layer, HostValue4};
    return BoardExchange("QueryBoard", Args(Direction, Handle), Direction, Handle,
                         [](Model&, Document& d) { return &d.block; }, p);
}

namespace {

// Picks the record of layer code 1 ... 82 from a per-layer table.
auto LayerPick(const char* fn, uint8_t layer, std::vector<Record> Document::*table)
{
    // The lambda captures by value because it outlives this function's parameters. Layer codes
    // index the table directly, so entry 0 is never picked.
    return [=](Model& m, Document& d) -> Record* {
        if (!LayerOk(m, fn, layer, 1))
            return nullptr;
        return &(d.*table)[layer];
    };
}

// Plane layers are the closed range from LayerPlaneFirst to LayerPlaneLast.
bool IsPlane(uint8_t layer) { return layer >= PcbAbi::LayerPlaneFirst && layer <= PcbAbi::LayerPlaneLast; }

}  // namespace

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardLayerInfo(PcbDirection Direction, PcbHandle Handle, PcbLayer Layer,
    uint8_t* A, uint8_t* B, uint32_t* Info)
{
    const char* fn = "QueryBoardLayerInfo";
    void* const p[] = {A, B, Info};
    return BoardExchange(fn, Args(Direction, Handle, Layer), Direction, Handle,
                         LayerPick(fn, Layer, &Document::layerInfo), p);
}

// Layers and internal planes share d.layers; this export refuses plane layers and
// QueryInternalPlane refuses all others, so each record is reached by one export only and must
// have the seven fields in the order given here.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryLayer(PcbDirection Direction, PcbLayer Layer, PcbHandle Board,
    PcbShortString255* Name, PcbCoord* CopperThickness, uint8_t* HostByte1, uint8_t* HostByte2,
    PcbLayer* PreviousLayer, PcbLayer* NextLayer, uint16_t* LayerExtra)
{
    const char* fn = "QueryLayer";
    void* const p[] = {Name, CopperThickness, HostByte1, HostByte2, PreviousLayer, NextLayer, LayerExtra};
    return BoardExchange(fn, Args(Direction, Layer, Board), Direction, Board,
                         [&](Model& m, Document& d) -> Record* {
                             if (!LayerOk(m, fn, Layer, 1))
                                 return nullptr;
                             if (IsPlane(Layer)) {
                                 Fail(m, fn, "layer " + std::to_string(Layer) + " is an internal plane");
                                 return nullptr;
                             }
                             return &d.layers[Layer];
                         }, p);
}

// The converse of QueryLayer: only plane layers pass, and the seventh address is the plane's net
// name.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryInternalPlane(PcbDirection Direction, PcbLayer Layer, PcbHandle Board,
    PcbShortString255* Name, PcbCoord* CopperThickness, uint8_t* HostByte1, uint8_t* HostByte2,
    PcbLayer* PreviousLayer, PcbLayer* NextLayer, PcbShortString255* NetName)
{
    const char* fn = "QueryInternalPlane";
    void* const p[] = {Name, CopperThickness, HostByte1, HostByte2, PreviousLayer, NextLayer, NetName};
    return BoardExchange(fn, Args(Direction, Layer, Board), Direction, Board,
                         [&](Model& m, Document& d) -> Record* {
                             if (!LayerOk(m, fn, Layer, 1))
                                 return nullptr;
                             if (!IsPlane(Layer)) {
                                 Fail(m, fn, "layer " + std::to_string(Layer) + " is not an internal plane");
                                 return nullptr;
                             }
                             return &d.layers[Layer];
                         }, p);
}

// Picks the dielectric record of layer 1 to LayerMax; all four fields move.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryLayerDielectric(PcbDirection Direction, PcbLayer Layer, PcbHandle Board,
    PcbShortString255* Material, uint8_t* Kind, double* Constant, PcbCoord* Height)
{
    const char* fn = "QueryLayerDielectric";
    void* const p[] = {Material, Kind, Constant, Height};
    return BoardExchange(fn, Args(Direction, Layer, Board), Direction, Board,
                         LayerPick(fn, Layer, &Document::layerDielectrics), p);
}

// The split plane record is moved whole; it holds only the mode.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardSplitPlaneMode(PcbDirection Direction, PcbHandle Handle, int32_t* Mode)
{
    void* const p[] = {Mode};
    return BoardExchange("QueryBoardSplitPlaneMode", Args(Direction, Handle), Direction, Handle,
                         [](Model&, Document& d) { return &d.splitPlane; }, p);
}

// A read answers the number of pairs. A write resizes the list: growing appends blank pair records
// and shrinking drops those at the end, so pairs past the new count are lost.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardLayerPairsCount(PcbHandle Handle, int32_t* Count, PcbDirection Direction)
{
    const char* fn = "QueryBoardLayerPairsCount";
    return Guarded(fn, Args(Handle, Direction), int32_t(1), [&](Model& m) -> int32_t {
        if (!DirectionOk(m, fn, Direction))
            return 1;
        Document* d = FindPcb(m, fn, Handle);
        if (!d || !AddressesOk(m, fn, {Count}))
            return 1;
        // The count is checked only after the direction, document and address pass.
        if (Direction == PcbAbi::DirRead) {
            *Count = static_cast<int32_t>(d->pairs.size());
            return 0;
        }
        // A board has at most one pair per two of its 48 copper layers' combinations.
        if (*Count < 0 || *Count > 1128)
            return Fail(m, fn, "pair count " + std::to_string(*Count) + " out of range");
        d->pairs.resize(static_cast<size_t>(*Count), Record(TheSchemas().pair));
        return 0;
    });
}

// Pair indexes start at 0 and must be below the current count, so QueryBoardLayerPairsCount must
// first size the list on a new board.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardLayerPairAt(PcbDirection Direction, PcbHandle Handle, int32_t Index,
    PcbLayerId* HighLayer, PcbLayerId* LowLayer, uint8_t* PairFlag2, uint8_t* PairFlag1)
{
    const char* fn = "QueryBoardLayerPairAt";
    void* const p[] = {HighLayer, LowLayer, PairFlag2, PairFlag1};
    return BoardExchange(fn, Args(Direction, Handle, Index), Direction, Handle,
                         [&](Model& m, Document& d) -> Record* {
                             if (Index < 0 || static_cast<size_t>(Index) >= d.pairs.size()) {
                                 Fail(m, fn, "pair index " + std::to_string(Index) + " out of range");
                                 return nullptr;
                             }
                             return &d.pairs[static_cast<size_t>(Index)];
                         }, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardGridsEx(PcbDirection Direction, PcbHandle Handle,
    uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, PcbBlock8* V1, PcbBlock16* W1,
    PcbBlock8* V2, PcbBlock8* V3, uint32_t* I1, uint8_t* B5, PcbBlock8* V4, PcbBlock16* W2,
    PcbBlock8* V5, PcbBlock8* V6)
{
    // All fourteen fields of the grids record move in this order.
    void* const p[] = {B1, B2, B3, B4, V1, W1, V2, V3, I1, B5, V4, W2, V5, V6};
    return BoardExchange("QueryBoardGridsEx", Args(Direction, Handle), Direction, Handle,
                         [](Model&, Document& d) { return &d.grids; }, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardOutputOptions(PcbDirection Direction, PcbHandle Handle,
    uint32_t* I1, uint32_t* I2,
    uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, uint8_t* B5, uint8_t* B6,
    uint8_t* B7, uint8_t* B8, uint8_t* B9, uint8_t* B10, uint8_t* B11, uint8_t* B12,
    uint8_t* B13, uint8_t* B14, uint8_t* B15, uint8_t* B16, uint8_t* B17, uint8_t* B18,
    uint8_t* B19, uint8_t* B20, uint8_t* B21, uint8_t* B22)
{
    // All twenty-four fields of the output record move in this order.
    void* const p[] = {I1, I2, B1, B2, B3, B4, B5, B6, B7, B8, B9, B10, B11, B12,
                       B13, B14, B15, B16, B17, B18, B19, B20, B21, B22};
    return BoardExchange("QueryBoardOutputOptions", Args(Direction, Handle), Direction, Handle,
                         [](Model&, Document& d) { return &d.output; }, p);
}

// One byte of the plot layer array, indexed from 1 to OutputLayerCount.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardOutputOptionsPlotLayers(PcbDirection Direction, PcbHandle Handle,
    int32_t Index, uint8_t* Value)
{
    return ByteAt("QueryBoardOutputOptionsPlotLayers", Direction, Handle, Index, Value, &Document::plotLayers);
}

// One byte of the flip layer array, indexed like the plot layers.
extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardOutputOptionsFlipLayers(PcbDirection Direction, PcbHandle Handle,
    int32_t Index, uint8_t* Value)
{
    return ByteAt("QueryBoardOutputOptionsFlipLayers", Direction, Handle, Index, Value, &Document::flipLayers);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardGerberOptions(PcbDirection Direction, PcbHandle Handle,
    uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, uint8_t* B5, uint8_t* B6, uint8_t* B7,
    uint32_t* I1, uint32_t* I2, uint32_t* I3, uint32_t* I4, uint32_t* I5,
    PcbShortString255* S1, uint32_t* I6, uint8_t* B8, uint8_t* B9, uint32_t* I7, uint32_t* I8,
    uint8_t* B10)
{
    // All nineteen Gerber fields move in this order, the string S1 by its length byte.
    void* const p[] = {B1, B2, B3, B4, B5, B6, B7, I1, I2, I3, I4, I5, S1, I6, B8, B9, I7, I8, B10};
    return BoardExchange("QueryBoardGerberOptions", Args(Direction, Handle), Direction, Handle,
                         [](Model&, Document& d) { return &d.gerber; }, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardPrinterOptions(PcbDirection Direction, PcbHandle Handle,
    PcbShortString255* S1, PcbShortString255* S2, PcbShortString255* S3,
    uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, uint8_t* B5, uint8_t* B6, uint32_t* I1,
    PcbBlock8* V1, PcbBlock8* V2, PcbBlock8* V3, PcbBlock27* Block, uint8_t* B7, uint8_t* B8,
    PcbBlock8* V4, PcbBlock8* V5, PcbBlock8* V6, uint32_t* I2, uint32_t* I3,
    uint8_t* B9, uint8_t* B10, uint8_t* B11, uint8_t* B12, uint8_t* B13)
{
    // All twenty-six printer fields move in this order; the three strings move by their length
    // bytes.
    void* const p[] = {S1, S2, S3, B1, B2, B3, B4, B5, B6, I1, V1, V2, V3, Block, B7, B8,
                       V4, V5, V6, I2, I3, B9, B10, B11, B12, B13};
    return BoardExchange("QueryBoardPrinterOptions", Args(Direction, Handle), Direction, Handle,
                         [](Model&, Document& d) { return &d.printer; }, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardPrinterOptionsPlotterPen(PcbDirection Direction, PcbHandle Handle,
    int32_t Index, uint32_t* I1, uint32_t* I2)
{
    const char* fn = "QueryBoardPrinterOptionsPlotterPen";
    void* const p[] = {I1, I2};
    return BoardExchange(fn, Args(Direction, Handle, Index), Direction, Handle,
                         [&](Model& m, Document& d) -> Record* {
                             // Pens are numbered from 1 to PlotterPenCount and the number indexes
                             // pens directly, so entry 0 is never picked.
                             if (Index < 1 || Index > PcbAbi::PlotterPenCount) {
                                 Fail(m, fn, "pen " + std::to_string(Index) + " out of range");
                                 return nullptr;
                             }
                             return &d.pens[static_cast<size_t>(Index)];
                         }, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardPrinterOptionsCompositeLayer(PcbDirection Direction,
    PcbHandle Handle, PcbLayer Layer, uint32_t* I1, uint32_t* I2, uint8_t* B1, uint32_t* I3)
{
    const char* fn = "QueryBoardPrinterOptionsCompositeLayer";
    // The composite layer record is picked by layer code 1 to LayerMax through LayerPick.
    void* const p[] = {I1, I2, B1, I3};
    return BoardExchange(fn, Args(Direction, Handle, Layer), Direction, Handle,
                         LayerPick(fn, Layer, &Document::composite), p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardAdvancedPlacerOptions(PcbDirection Direction, PcbHandle Handle,
    PcbShortString255* S1, PcbShortString255* S2, uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4)
{
    // The placer record's six fields move in this order, the two strings first.
    void* const p[] = {S1, S2, B1, B2, B3, B4};
    return BoardExchange("QueryBoardAdvancedPlacerOptions", Args(Direction, Handle), Direction, Handle,
                         [](Model&, Document& d) { return &d.placer; }, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardEngineeringChangeOrderOptions(PcbDirection Direction,
    PcbHandle Handle, uint8_t* B1, PcbShortString255* S1)
{
    // The change order record holds one byte and one string, moved in that order.
    void* const p[] = {B1, S1};
    return BoardExchange("QueryBoardEngineeringChangeOrderOptions", Args(Direction, Handle), Direction,
                         Handle, [](Model&, Document& d) { return &d.eco; }, p);
}

extern "C" int32_t PCBAPI_CALL PcbApi_QueryBoardExternalDielectrics(PcbDirection Direction, PcbHandle Handle,
    PcbShortString255* Material1, uint8_t* Kind1, double* Constant1, PcbCoord* Height1,
    PcbShortString255* Material2, uint8_t* Kind2, double* Constant2, PcbCoord* Height2)
{
    // Both outer dielectrics live in one record, moved as material, kind, constant and height for
    // the first and then for the second.
    void* const p[] = {Material1, Kind1, Constant1, Height1, Material2, Kind2, Constant2, Height2};
    return BoardExchange("QueryBoardExternalDielectrics", Args(Direction, Handle), Direction, Handle,
                         [](Model&, Document& d) { return &d.dielectrics; }, p);
}
