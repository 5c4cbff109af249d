// The stand-in PCB editor's in-memory model: documents, library components and the pads, tracks
// and arcs placed in them. One model per process (the module is loaded once); every export locks
// it, so a stray call from another thread cannot tear it.
#pragma once

#include "PcbApi.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>

#include <windows.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace tw {

// ---- Records: a row of fixed-width fields, stored exactly as the exchanges carry them ----------

enum class FieldType : uint8_t { U8, U16, I32, U32, F64, Block, Str };

struct Field {
    std::string name;
    FieldType type;
    uint32_t size;  // bytes in the caller's variable; a short string's is capacity + 1
};

class Schema {
public:
    Schema& U8(const std::string& name, uint8_t def = 0);
    Schema& U16(const std::string& name, uint16_t def = 0);
    Schema& I32(const std::string& name, int32_t def = 0);
    Schema& U32(const std::string& name, uint32_t def = 0);
    Schema& F64(const std::string& name, double def = 0.0);
    Schema& Block(const std::string& name, uint32_t size);
    Schema& Str(const std::string& name, uint32_t capacity, const std::string& def = "");
    // Fields named from a code: b 8-bit, w 16-bit, i 32-bit, d double, s short string of 255,
    // and blocks 8 (8 bytes), g (16), k (27).
    Schema& Generic(const std::string& prefix, const char* code);

    int Index(const std::string& name) const;  // -1 when absent
    const Field& At(int i) const { return fields_[static_cast<size_t>(i)]; }
    size_t Offset(int i) const { return offsets_[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(fields_.size()); }
    const std::vector<uint8_t>& Defaults() const { return defaults_; }

private:
    Schema& Add(const std::string& name, FieldType type, uint32_t size, const void* def);
    std::vector<Field> fields_;
    std::vector<size_t> offsets_;
    std::vector<uint8_t> defaults_;
};

class Record {
public:
    Record() = default;
    explicit Record(const Schema& schema) : schema_(&schema), bytes_(schema.Defaults()) {}

    const Schema& GetSchema() const { return *schema_; }
    uint8_t* Ptr(int i) { return bytes_.data() + schema_->Offset(i); }
    const uint8_t* Ptr(int i) const { return bytes_.data() + schema_->Offset(i); }

    int64_t Int(const std::string& name) const;       // any integer field, sign by its type
    void SetInt(const std::string& name, int64_t v);  // truncated to the field's width
    double Dbl(const std::string& name) const;
    std::string Str(const std::string& name) const;
    void SetStr(const std::string& name, const std::string& s);  // cut to the capacity

    int64_t IntAt(int i) const;
    void SetIntAt(int i, int64_t v);

private:
    int Need(const std::string& name) const;
    const Schema* schema_ = nullptr;
    std::vector<uint8_t> bytes_;
};

// One exchange: which fields of a record, in the order the export takes their addresses.
struct Query {
    const Schema* schema;
    std::vector<int> fields;
};

// ---- The model ----------------------------------------------------------------------------------

enum class DocKind : uint8_t { None = 0, Other = 1, Board = 2, Library = 3 };

struct PadStack {
    uint8_t mode = PcbAbi::StackSimple;
    std::array<uint8_t, 83> shapes{};
    std::array<int32_t, 83> xSizes{};
    std::array<int32_t, 83> ySizes{};
    std::array<uint8_t, 83> crPercentages{};
};

struct Object {
    PcbHandle handle = 0;
    uint8_t kind = 0;
    Record rec;
    PadStack stack;          // pads only
    PcbHandle container = 0; // the document it was added to; 0 while unplaced
    std::vector<std::string> members;                // object classes only
    std::vector<std::array<int32_t, 4>> references;  // dimensions only
};

struct Component {
    std::string name;
    std::vector<PcbHandle> objects;  // in the order they were added
};

struct Document {
    PcbHandle handle = 0;
    bool pcb = false;  // false: a document of another kind (no PCB properties)
    uint32_t editorWindow = 0;

    Record block;  // the QueryBoard property set; its isLibrary field tells library from board
    Record splitPlane, grids, output, gerber, printer, placer, eco, dielectrics;
    std::vector<Record> layers;       // 0 ... 82, 0 unused
    std::vector<Record> layerDielectrics;
    std::vector<Record> layerInfo;
    std::vector<Record> composite;
    std::vector<Record> pens;         // 0 ... 8, 0 unused
    std::array<uint8_t, 110> plotLayers{};
    std::array<uint8_t, 110> flipLayers{};
    std::vector<Record> pairs;

    std::vector<Component> components;
    int currentComponent = -1;
    std::vector<PcbHandle> boardObjects;  // objects added to a board (not a library)

    bool IsLibrary() const { return pcb && block.Int("isLibrary") != 0; }
    DocKind Kind() const { return !pcb ? DocKind::Other : IsLibrary() ? DocKind::Library : DocKind::Board; }
};

struct Request {
    std::string process;
    std::string parameters;
    uint32_t context = 0;
};

// A call's by-value arguments, kept as numbers: the text of a call line is made only when the
// call log is on, since a footprint makes hundreds of thousands of calls.
struct CallArgs {
    int64_t values[4] = {};
    int count = 0;
    std::string Text() const;  // " 0 5" ...
};

// The model's lock: a critical section (recursive, and cheap when nobody else holds it, which is
// always the case here: a footprint makes hundreds of thousands of calls).
class ModelLock {
public:
    ModelLock() { InitializeCriticalSection(&section_); }
    ModelLock(const ModelLock&) = delete;
    ModelLock& operator=(const ModelLock&) = delete;
    void lock() { EnterCriticalSection(&section_); }
    void unlock() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

struct Model {
    ModelLock mutex;
    PcbHandle nextHandle = 1;  // never reset: a handle is never issued twice in a process
    std::map<PcbHandle, Document> documents;
    std::map<PcbHandle, Object> objects;
    // The same objects by handle (map nodes stay put), for the lookup every call makes.
    std::vector<Object*> objectIndex;
    PcbHandle current = 0;
    int librariesMade = 0;
    int boardsMade = 0;
    std::vector<std::string> anomalies;
    std::vector<Request> journal;
    // The call log: formatted lines only while switched on; the count per function always.
    bool callLogOn = false;
    std::vector<std::string> calls;
    std::unordered_map<std::string, uint64_t> callCounts;  // by name without "PcbApi_"
    std::unordered_map<const char*, uint64_t*> countSlots;  // the same counters by literal name
    // An exchange's fields in another kind's schema (the common fields of a pad, track or arc),
    // by query and schema, worked out once.
    std::map<std::pair<const void*, const void*>, std::vector<int>> remapped;
};

Model& TheModel();

// Schemas and the exchanges over them.
struct Schemas {
    Schema pad, track, arc;
    Schema board, layer, plane, dielectric, layerInfo, composite, pen, pair, splitPlane;
    Schema grids, output, gerber, printer, placer, eco, externalDielectrics;
    Query padQ, trackQ, arcQ, primitiveQ, bitField2Q, bitField3Q;
};
const Schemas& TheSchemas();

extern const char* const kLayerNames[83];

// Model operations (the caller holds the lock).
void Note(Model& m, const std::string& text);                  // record an anomaly
void Call(Model& m, const char* fn, const CallArgs& args);     // count a call; log it when on
void Call(Model& m, const char* fn, const std::string& rest);  // the same, with a text tail
PcbHandle NewHandle(Model& m);
Document& NewDocument(Model& m, DocKind kind, const std::string& name, uint32_t editorWindow);
Object& NewObject(Model& m, uint8_t kind);
Object* ObjectAt(Model& m, PcbHandle h);  // nullptr when h is no object
void ResetModel(Model& m);

// A pad's effective per-layer values, as the per-layer queries answer them.
uint8_t PadShapeOnLayer(const Object& pad, uint8_t layer);
int32_t PadXSizeOnLayer(const Object& pad, uint8_t layer);
int32_t PadYSizeOnLayer(const Object& pad, uint8_t layer);
uint8_t PadCRPercentageOnLayer(const Object& pad, uint8_t layer);
void SetPadShapeOnLayer(Object& pad, uint8_t layer, uint8_t shape);
void SetPadSizeOnLayer(Object& pad, uint8_t layer, int32_t x, int32_t y);
void SetPadCRPercentageOnLayer(Object& pad, uint8_t layer, uint8_t pct);
void SetPadStackMode(Object& pad, uint8_t mode);

const char* KindName(uint8_t kind);
Document* CurrentLibrary(Model& m);

// Dumps (Dump.cpp).
std::string LibraryJson(Model& m);
std::string ComponentSvg(Model& m, const Document& lib, const Component& comp);

}  // namespace tw
