/*
 * Implements the in-memory model behind the PCB calls. A Schema lays out named fixed-width fields
 * back to back in one byte row with default bytes. A Record copies those defaults and reads or
 * writes fields by name or index, and a Query lists field indices in the order an exchange takes
 * them. Build creates every schema once, and TheSchemas and TheModel hand out objects that live
 * for the whole process. Documents and objects draw handles from one shared counter; objects are
 * also indexed by handle for fast lookup. The pad-stack functions decide per layer whether a pad
 * value lives in the record's top/mid/bot fields or in the pad's own per-layer arrays.
 */
#include "Model.h"

#include "OtherObjects.h"

#include <cstring>
#include <stdexcept>

namespace tw {

// ---- Schema ---------------------------------------------------------------------------------------

Schema& Schema::Add(const std::string& name, FieldType type, uint32_t size, const void* def)
{
    // Each field starts where the previous one ended, so offsets follow call order. In the board
    // schema, hostValue1 (4 bytes) sits at 0, name (256 bytes) at 4, and isLibrary at 260.
    size_t offset = defaults_.size();
    fields_.push_back({name, type, size});
    offsets_.push_back(offset);
    // The new bytes are zeroed first, so a field added with no default, such as a Block, reads as
    // all zeros.
    defaults_.resize(offset + size, 0);
    if (def)
        std::memcpy(defaults_.data() + offset, def, size);
    return *this;
}

// The default's bytes are copied as they lie in host memory, so the row holds the value in the
// host's byte order.
Schema& Schema::U8(const std::string& name, uint8_t def) { return Add(name, FieldType::U8, 1, &def); }
Schema& Schema::U16(const std::string& name, uint16_t def) { return Add(name, FieldType::U16, 2, &def); }
Schema& Schema::I32(const std::string& name, int32_t def) { return Add(name, FieldType::I32, 4, &def); }
Schema& Schema::U32(const std::string& name, uint32_t def) { return Add(name, FieldType::U32, 4, &def); }
Schema& Schema::F64(const std::string& name, double def) { return Add(name, FieldType::F64, 8, &def); }
Schema& Schema::Block(const std::string& name, uint32_t size) { return Add(name, FieldType::Block, size, nullptr); }

Schema& Schema::Str(const std::string& name, uint32_t capacity, const std::string& def)
{
    // A short string occupies capacity + 1 bytes: a length byte, then the characters. With
    // capacity 255 and default "FR-4", byte 0 is 4 and bytes 1 to 4 hold the text.
    std::vector<uint8_t> buf(capacity + 1, 0);
    size_t n = def.size() < capacity ? def.size() : capacity;
    buf[0] = static_cast<uint8_t>(n);
    std::memcpy(buf.data() + 1, def.data(), n);
    return Add(name, FieldType::Str, capacity + 1, buf.data());
}

Schema& Schema::Generic(const std::string& prefix, const char* code)
{
    // Field names are the prefix plus a 1-based position: eco with code "bs" gets eco1 (8-bit) and
    // eco2 (255-character string). An unknown code throws after the earlier fields have already
    // been added.
    for (int i = 0; code[i]; ++i) {
        std::string name = prefix + std::to_string(i + 1);
        switch (code[i]) {
        case 'b': U8(name); break;
        case 'w': U16(name); break;
        case 'i': U32(name); break;
        case 'd': F64(name); break;
        case 's': Str(name, 255); break;
        case '8': Block(name, 8); break;
        case 'g': Block(name, 16); break;
        case 'k': Block(name, 27); break;
        default: throw std::logic_error("bad field code");
        }
    }
    return *this;
}

// This is a linear scan, so if a name appears twice the first field with that name wins.
int Schema::Index(const std::string& name) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// ---- Record ---------------------------------------------------------------------------------------

int Record::Need(const std::string& name) const
{
    // An unknown name is a programming error here and throws instead of returning a dummy value.
    int i = schema_->Index(name);
    if (i < 0)
        throw std::logic_error("no field " + name);
    return i;
}

int64_t Record::IntAt(int i) const
{
    const uint8_t* p = Ptr(i);
    // U8, U16 and U32 are widened without sign, and I32 is sign-extended, so the 4 bytes FF FF FF
    // FF read as -1 from I32 but 4294967295 from U32.
    switch (schema_->At(i).type) {
    case FieldType::U8: return *p;
    case FieldType::U16: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case FieldType::I32: { int32_t v; std::memcpy(&v, p, 4); return v; }
    case FieldType::U32: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    default: throw std::logic_error("not an integer field");
    }
}

void Record::SetIntAt(int i, int64_t v)
{
    uint8_t* p = Ptr(i);
    switch (schema_->At(i).type) {
    case FieldType::U8: *p = static_cast<uint8_t>(v); break;
    case FieldType::U16: { uint16_t x = static_cast<uint16_t>(v); std::memcpy(p, &x, 2); break; }
    // Both 32-bit types store the low 32 bits of v, so SetIntAt(i, -1) writes FF FF FF FF
    // whichever of the two types the field has.
    case FieldType::I32:
    case FieldType::U32: { uint32_t x = static_cast<uint32_t>(v); std::memcpy(p, &x, 4); break; }
    default: throw std::logic_error("not an integer field");
    }
}

int64_t Record::Int(const std::string& name) const { return IntAt(Need(name)); }
void Record::SetInt(const std::string& name, int64_t v) { SetIntAt(Need(name), v); }

double Record::Dbl(const std::string& name) const
{
    double v;
    std::memcpy(&v, Ptr(Need(name)), 8);
    return v;
}

// The length byte limits the result, so bytes past it that are left over from a longer earlier
// value are never returned.
std::string Record::Str(const std::string& name) const
{
    const uint8_t* p = Ptr(Need(name));
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

void Record::SetStr(const std::string& name, const std::string& s)
{
    int i = Need(name);
    // Capacity comes from the schema's field size minus the length byte. A pad name (Str 20, size
    // 21) given 23 characters keeps the first 20 and sets the length byte to 20.
    uint32_t capacity = schema_->At(i).size - 1;
    uint8_t* p = Ptr(i);
    size_t n = s.size() < capacity ? s.size() : capacity;
    p[0] = static_cast<uint8_t>(n);
    std::memcpy(p + 1, s.data(), n);
}

// ---- Schemas --------------------------------------------------------------------------------------

const char* const kLayerNames[83] = {
    "NoLayer", "TopLayer",
    "MidLayer1", "MidLayer2", "MidLayer3", "MidLayer4", "MidLayer5", "MidLayer6", "MidLayer7",
    "MidLayer8", "MidLayer9", "MidLayer10", "MidLayer11", "MidLayer12", "MidLayer13", "MidLayer14",
    "MidLayer15", "MidLayer16", "MidLayer17", "MidLayer18", "MidLayer19", "MidLayer20", "MidLayer21",
    "MidLayer22", "MidLayer23", "MidLayer24", "MidLayer25", "MidLayer26", "MidLayer27", "MidLayer28",
    "MidLayer29", "MidLayer30",
    "BottomLayer", "TopOverlay", "BottomOverlay", "TopPaste", "BottomPaste", "TopSolder",
    "BottomSolder",
    "InternalPlane1", "InternalPlane2", "InternalPlane3", "InternalPlane4", "InternalPlane5",
    "InternalPlane6", "InternalPlane7", "InternalPlane8", "InternalPlane9", "InternalPlane10",
    "InternalPlane11", "InternalPlane12", "InternalPlane13", "InternalPlane14", "InternalPlane15",
    "InternalPlane16",
    "DrillGuide", "KeepOutLayer",
    "Mechanical1", "Mechanical2", "Mechanical3", "Mechanical4", "Mechanical5", "Mechanical6",
    "Mechanical7", "Mechanical8", "Mechanical9", "Mechanical10", "Mechanical11", "Mechanical12",
    "Mechanical13", "Mechanical14", "Mechanical15", "Mechanical16",
    "DrillDrawing", "MultiLayer", "ConnectLayer", "BackGroundLayer", "DRCErrorLayer",
    "HighlightLayer", "GridColor1", "GridColor10", "PadHoleLayer", "ViaHoleLayer"};

namespace {

// The fields every object kind shares; the bit fields travel through their own calls.
void Common(Schema& s, uint32_t layer)
{
    // These eight fields come right after the two bit fields, which hold indices 0 and 1 in every
    // pad, track and arc schema. AllFields(…, 2) relies on that position.
    s.U8("bitField2").U16("bitField3").U16("flags").U16("hostWord").U32("layer", layer)
        .I32("hostValue1").U8("hostByte").I32("hostValue2");
}

// Indices are resolved once, when the query is built. A misspelt name throws during Build, not on
// a later exchange.
Query MakeQuery(const Schema& s, std::initializer_list<const char*> names)
{
    Query q{&s, {}};
    for (const char* n : names) {
        int i = s.Index(n);
        if (i < 0)
            throw std::logic_error(std::string("no field ") + n);
        q.fields.push_back(i);
    }
    return q;
}

// This selects every field from index from through the last one, in schema order.
Query AllFields(const Schema& s, int from)
{
    Query q{&s, {}};
    for (int i = from; i < s.Count(); ++i)
        q.fields.push_back(i);
    return q;
}

// New objects carry the editor's defaults: a 60 mil round through-hole pad with a 30 mil hole,
// 10 mil tracks and arcs on the top layer.
Schemas* Build()
{
    // The schemas are allocated once and never freed. Each Record keeps a pointer to its Schema,
    // so the schemas must outlive every record.
    auto* s = new Schemas;
    Common(s->pad, PcbAbi::LayerMulti);
    s->pad.I32("x").I32("y")
        .I32("topXSize", 600000).I32("topYSize", 600000).I32("midXSize", 600000)
        .I32("midYSize", 600000).I32("botXSize", 600000).I32("botYSize", 600000)
        .I32("holeSize", 300000)
        .U8("topShape", PcbAbi::ShapeRounded).U8("midShape", PcbAbi::ShapeRounded)
        .U8("botShape", PcbAbi::ShapeRounded)
        .Str("name", 20).U8("byteAfterName").U8("byteAfterRotation").F64("rotation")
        .Block("block1", 21).Block("block2", 21).I32("blockValue").Block("block3", 21)
        .U8("stackByte1").U8("stackByte2").I32("stackValue1").Block("stackBlock", 8)
        .I32("stackValue2").I32("stackValue3").I32("stackValue4")
        .U8("padFlagA").U8("padFlagB");
    Common(s->track, PcbAbi::LayerTop);
    s->track.I32("x").I32("y").I32("x2").I32("y2").I32("width", 100000)
        .I32("extra1").I32("extra2").I32("extra3");
    Common(s->arc, PcbAbi::LayerTop);
    s->arc.I32("x").I32("y").I32("radius").F64("startAngle").F64("endAngle", 360.0)
        .I32("lineWidth", 100000).I32("extra1");

    // Pads, tracks and arcs are exchanged in schema order after the two bit fields.
    s->padQ = AllFields(s->pad, 2);
    // The two skipped fields, bitField2 and bitField3, are exchanged only through bitField2Q and
    // bitField3Q.
    s->trackQ = AllFields(s->track, 2);
    s->arcQ = AllFields(s->arc, 2);
    // The primitive query has its own order of the common fields: HostValue2 before HostByte.
    s->primitiveQ = MakeQuery(s->pad, {"flags", "hostWord", "layer", "hostValue1", "hostValue2", "hostByte"});
    s->bitField2Q = MakeQuery(s->pad, {"bitField2"});
    s->bitField3Q = MakeQuery(s->pad, {"bitField3"});

    // isLibrary defaults to 0, so every document starts as a board until NewDocument sets the
    // field.
    s->board.U32("hostValue1").Str("name", 255).U8("isLibrary").I32("xOrigin").I32("yOrigin")
        .U32("hostValue2").U32("hostValue3").U8("hostByte").U32("layer", PcbAbi::LayerTop)
        .U32("hostValue4");
    s->layer.Str("name", 255).I32("copperThickness", 14000).U8("hostByte1").U8("hostByte2")
        .U8("previousLayer").U8("nextLayer").U16("layerExtra");
    s->plane.Str("name", 255).I32("copperThickness", 14000).U8("hostByte1").U8("hostByte2")
        .U8("previousLayer").U8("nextLayer").Str("netName", 255, "(No Net)");
    s->dielectric.Str("material", 255, "FR-4").U8("kind", 1).F64("constant", 4.8).I32("height", 126000);
    s->layerInfo.U8("a").U8("b").U32("info");
    s->composite.U32("value1").U32("value2").U8("byte1").U32("value3");
    s->pen.U32("value1").U32("value2");
    s->pair.U32("highLayer").U32("lowLayer").U8("pairFlag2").U8("pairFlag1");
    s->splitPlane.I32("mode", 1);
    // Each letter becomes one field, so grids gets 14 fields, named grid1 to grid14.
    s->grids.Generic("grid", "bbbb8g88ib8g88");
    s->output.Generic("output", "iibbbbbbbbbbbbbbbbbbbbbb");
    s->gerber.Generic("gerber", "bbbbbbbiiiiisibbiib");
    s->printer.Generic("printer", "sssbbbbbbi888kbb888iibbbbb");
    s->placer.Generic("placer", "ssbbbb");
    s->eco.Generic("eco", "bs");
    s->externalDielectrics.Str("material1", 255, "FR-4").U8("kind1", 1).F64("constant1", 4.8)
        .I32("height1", 126000).Str("material2", 255, "FR-4").U8("kind2", 1).F64("constant2", 4.8)
        .I32("height2", 126000);
    return s;
}

}  // namespace

const Schemas& TheSchemas()
{
    // A function-local static is initialised once, on the first call, even when several threads
    // make that first call at the same time.
    static const Schemas* s = Build();
    return *s;
}

Model& TheModel()
{
    static Model* m = new Model;  // never destroyed: exports may run during process shut-down
    return *m;
}

// ---- Operations -----------------------------------------------------------------------------------

void Note(Model& m, const std::string& text)
{
    // Once 100000 anomalies are stored, further ones are dropped without notice.
    if (m.anomalies.size() < 100000)
        m.anomalies.push_back(text);
}

// Each value becomes a space followed by its decimal form. Values past count are ignored.
std::string CallArgs::Text() const
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += " " + std::to_string(static_cast<long long>(values[i]));
    return s;
}

namespace {

// The fast path is keyed by the literal's address. Two different pointers to the same text each
// get their own countSlots entry, but both point to the same callCounts counter.
uint64_t& CountOf(Model& m, const char* fn)
{
    auto it = m.countSlots.find(fn);
    if (it != m.countSlots.end())
        return *it->second;
    // Nodes of an unordered_map stay where they are: the pointer holds until the model goes.
    uint64_t* slot = &m.callCounts[fn];
    m.countSlots.emplace(fn, slot);
    return *slot;
}

// The log stops at one million lines and gets a single "(call log full)" marker. After that its
// size is 1000001, so neither branch runs and later lines are dropped.
void LogLine(Model& m, std::string line)
{
    if (m.calls.size() < 1000000)
        m.calls.push_back(std::move(line));
    else if (m.calls.size() == 1000000)
        m.calls.push_back("(call log full)");
}

}  // namespace

// The count always goes up. The line text is built only while the log is on, so a footprint's many
// calls stay cheap when logging is off.
void Call(Model& m, const char* fn, const CallArgs& args)
{
    ++CountOf(m, fn);
    if (m.callLogOn)
        LogLine(m, fn + args.Text());
}

void Call(Model& m, const char* fn, const std::string& rest)
{
    ++CountOf(m, fn);
    if (m.callLogOn)
        LogLine(m, fn + rest);
}

// The counter starts at 1, so handle 0 never names a document or object and can mean "none".
// Documents and objects share this one sequence.
PcbHandle NewHandle(Model& m)
{
    return m.nextHandle++;
}

Document& NewDocument(Model& m, DocKind kind, const std::string& name, uint32_t editorWindow)
{
    const Schemas& s = TheSchemas();
    PcbHandle h = NewHandle(m);
    // A std::map node stays at the same address, so the returned reference remains valid while
    // other documents are added.
    Document& d = m.documents[h];
    d.handle = h;
    d.pcb = kind == DocKind::Board || kind == DocKind::Library;
    // A stand-in window value, unique per document, when the caller has no real window.
    d.editorWindow = editorWindow ? editorWindow : 0x00010000u + h;
    d.block = Record(s.board);
    // SetStr cuts the name to 255 characters.
    d.block.SetStr("name", name);
    d.block.SetInt("isLibrary", kind == DocKind::Library ? 1 : 0);
    d.splitPlane = Record(s.splitPlane);
    d.grids = Record(s.grids);
    d.output = Record(s.output);
    d.gerber = Record(s.gerber);
    d.printer = Record(s.printer);
    d.placer = Record(s.placer);
    d.eco = Record(s.eco);
    d.dielectrics = Record(s.externalDielectrics);
    // Slot 0, and any code above LayerMax, keeps a default Record that has no schema.
    d.layers.resize(83);
    d.layerDielectrics.resize(83);
    d.layerInfo.resize(83);
    d.composite.resize(83);
    for (int code = 1; code <= PcbAbi::LayerMax; ++code) {
        bool plane = code >= PcbAbi::LayerPlaneFirst && code <= PcbAbi::LayerPlaneLast;
        // Codes from LayerPlaneFirst to LayerPlaneLast get the plane schema, which carries a
        // netName. All other codes get the plain layer schema.
        d.layers[code] = Record(plane ? s.plane : s.layer);
        d.layers[code].SetStr("name", kLayerNames[code]);
        d.layerDielectrics[code] = Record(s.dielectric);
        d.layerInfo[code] = Record(s.layerInfo);
        d.composite[code] = Record(s.composite);
    }
    // A two-layer board: the top layer above the bottom layer, drilled through as one pair.
    d.layers[PcbAbi::LayerTop].SetInt("nextLayer", PcbAbi::LayerBottom);
    d.layers[PcbAbi::LayerBottom].SetInt("previousLayer", PcbAbi::LayerTop);
    // Pens are numbered from 1, so slot 0 holds a Record with no schema.
    d.pens.resize(PcbAbi::PlotterPenCount + 1);
    for (int i = 1; i <= PcbAbi::PlotterPenCount; ++i)
        d.pens[i] = Record(s.pen);
    Record pair(s.pair);
    pair.SetInt("highLayer", PcbAbi::LayerTop);
    pair.SetInt("lowLayer", PcbAbi::LayerBottom);
    d.pairs.push_back(pair);
    // The newest document always becomes current, and CurrentLibrary then answers for it.
    m.current = h;
    return d;
}

Object& NewObject(Model& m, uint8_t kind)
{
    const Schemas& s = TheSchemas();
    PcbHandle h = NewHandle(m);
    Object& o = m.objects[h];
    o.handle = h;
    o.kind = kind;
    const Schema* other = OtherObjectSchema(kind);
    // Pad and track are checked first, so OtherObjectSchema matters only for the remaining kinds.
    // A kind it does not know falls back to the arc schema.
    o.rec = Record(kind == PcbAbi::KindPad ? s.pad : kind == PcbAbi::KindTrack ? s.track : other ? *other : s.arc);
    const size_t at = static_cast<uint32_t>(h);
    if (m.objectIndex.size() <= at)
        m.objectIndex.resize(at + 1 + m.objectIndex.size() / 2, nullptr);
    // This is a pointer to a std::map node, so it stays valid until that object is erased, or
    // until ResetModel clears objects and the index together.
    m.objectIndex[at] = &o;
    return o;
}

Object* ObjectAt(Model& m, PcbHandle h)
{
    const size_t at = static_cast<uint32_t>(h);
    // Only the low 32 bits of the handle select a slot. Handles issued to documents leave their
    // slots nullptr, so they also yield nullptr here.
    return at < m.objectIndex.size() ? m.objectIndex[at] : nullptr;
}

// nextHandle is kept, so handles issued after a reset never repeat earlier ones.
void ResetModel(Model& m)
{
    m.documents.clear();
    m.objects.clear();
    m.objectIndex.clear();
    m.current = 0;
    m.librariesMade = 0;
    m.boardsMade = 0;
    m.anomalies.clear();
    m.journal.clear();
    m.calls.clear();
    // The counters are zeroed but the entries are kept, because countSlots holds pointers to them.
    // Erasing the entries would leave those pointers dangling.
    for (auto& count : m.callCounts)
        count.second = 0;
}

const char* KindName(uint8_t kind)
{
    switch (kind) {
    case PcbAbi::KindArc: return "arc";
    case PcbAbi::KindPad: return "pad";
    case PcbAbi::KindTrack: return "track";
    // Kinds not named here get OtherKindName's text, or "object" when it has none.
    default: return OtherKindName(kind) ? OtherKindName(kind) : "object";
    }
}

Document* CurrentLibrary(Model& m)
{
    // current is 0 before any document exists, and no document has handle 0, so the lookup fails
    // and the result is nullptr.
    auto it = m.documents.find(m.current);
    if (it == m.documents.end() || !it->second.IsLibrary())
        return nullptr;
    return &it->second;
}

// ---- Pad stack ------------------------------------------------------------------------------------
//
// In the simple mode every signal layer (1 ... 32) shows the top values; in the top-middle-bottom
// mode layer 1 the top, 2 ... 31 the middle and 32 the bottom values; in the full mode, and on
// every other layer, each layer has its own. Corner-radius percentages follow the same regions,
// kept in the stack slot of the region's first layer (1, 2 or 32).

namespace {

// This covers the signal layers LayerTop through LayerBottom (1 to 32), with both ends included.
bool Signal(uint8_t layer) { return layer >= PcbAbi::LayerTop && layer <= PcbAbi::LayerBottom; }

// 0 when the layer has its own values, else the region's first layer.
uint8_t Region(uint8_t mode, uint8_t layer)
{
    // Worked cases: full mode, or layer 33, gives 0. Simple mode with layer 17 gives LayerTop.
    // Top-middle-bottom mode gives LayerTop for layer 1, LayerMidFirst for layer 17, and
    // LayerBottom for layer 32.
    if (mode == PcbAbi::StackFull || !Signal(layer))
        return 0;
    if (mode == PcbAbi::StackSimple || layer == PcbAbi::LayerTop)
        return PcbAbi::LayerTop;
    return layer == PcbAbi::LayerBottom ? PcbAbi::LayerBottom : PcbAbi::LayerMidFirst;
}

// The index of a region's field ("top"/"mid"/"bot" + Suffix) in the pad's schema, looked up once:
// the per-layer calls are most of a footprint's calls.
enum PadRegionField { RegionShape = 0, RegionXSize = 1, RegionYSize = 2 };
// The index table is cached for one schema and rebuilt whenever a record with a different schema
// comes in.
int RegionField(const Record& rec, uint8_t region, PadRegionField field)
{
    static const Schema* schema = nullptr;
    static int index[3][3];
    if (schema != &rec.GetSchema()) {
        static const char* const suffixes[3] = {"Shape", "XSize", "YSize"};
        static const char* const prefixes[3] = {"top", "mid", "bot"};
        for (int p = 0; p < 3; ++p)
            for (int f = 0; f < 3; ++f)
                index[p][f] = rec.GetSchema().Index(std::string(prefixes[p]) + suffixes[f]);
        schema = &rec.GetSchema();
    }
    // Any region other than top or bottom, here LayerMidFirst, maps to the "mid" fields.
    int p = region == PcbAbi::LayerTop ? 0 : region == PcbAbi::LayerBottom ? 2 : 1;
    return index[p][field];
}

}  // namespace

// Layers that have their own values read the stack arrays. Layers in a region read the record
// field shared by that region.
uint8_t PadShapeOnLayer(const Object& pad, uint8_t layer)
{
    uint8_t r = Region(pad.stack.mode, layer);
    if (!r)
        return pad.stack.shapes[layer];
    return static_cast<uint8_t>(pad.rec.IntAt(RegionField(pad.rec, r, RegionShape)));
}

int32_t PadXSizeOnLayer(const Object& pad, uint8_t layer)
{
    uint8_t r = Region(pad.stack.mode, layer);
    if (!r)
        return pad.stack.xSizes[layer];
    return static_cast<int32_t>(pad.rec.IntAt(RegionField(pad.rec, r, RegionXSize)));
}

int32_t PadYSizeOnLayer(const Object& pad, uint8_t layer)
{
    uint8_t r = Region(pad.stack.mode, layer);
    if (!r)
        return pad.stack.ySizes[layer];
    return static_cast<int32_t>(pad.rec.IntAt(RegionField(pad.rec, r, RegionYSize)));
}

// Corner-radius percentages never live in the record. A region's shared value sits in the array
// slot of its first layer.
uint8_t PadCRPercentageOnLayer(const Object& pad, uint8_t layer)
{
    uint8_t r = Region(pad.stack.mode, layer);
    return pad.stack.crPercentages[r ? r : layer];
}

void SetPadShapeOnLayer(Object& pad, uint8_t layer, uint8_t shape)
{
    uint8_t r = Region(pad.stack.mode, layer);
    // Writing to a region layer changes every layer in that region. In simple mode, setting layer
    // 5 also changes what layers 1 to 32 report.
    if (!r)
        pad.stack.shapes[layer] = shape;
    else
        pad.rec.SetIntAt(RegionField(pad.rec, r, RegionShape), shape);
}

void SetPadSizeOnLayer(Object& pad, uint8_t layer, int32_t x, int32_t y)
{
    uint8_t r = Region(pad.stack.mode, layer);
    if (!r) {
        pad.stack.xSizes[layer] = x;
        pad.stack.ySizes[layer] = y;
    } else {
        pad.rec.SetIntAt(RegionField(pad.rec, r, RegionXSize), x);
        pad.rec.SetIntAt(RegionField(pad.rec, r, RegionYSize), y);
    }
}

void SetPadCRPercentageOnLayer(Object& pad, uint8_t layer, uint8_t pct)
{
    uint8_t r = Region(pad.stack.mode, layer);
    pad.stack.crPercentages[r ? r : layer] = pct;
}

// Switching to the full mode starts every signal layer from what it showed before.
void SetPadStackMode(Object& pad, uint8_t mode)
{
    // The arrays are filled while the old mode is still set, so the getters resolve each layer
    // through the old regions.
    if (mode == PcbAbi::StackFull && pad.stack.mode != PcbAbi::StackFull) {
        PadStack before = pad.stack;
        for (uint8_t l = PcbAbi::LayerTop; l <= PcbAbi::LayerBottom; ++l) {
            pad.stack.shapes[l] = PadShapeOnLayer(pad, l);
            pad.stack.xSizes[l] = PadXSizeOnLayer(pad, l);
            pad.stack.ySizes[l] = PadYSizeOnLayer(pad, l);
        }
        // Values are read from the snapshot taken before the loop, so every layer copies its
        // region's value as it stood before any write. Region is never 0 here because the old mode
        // was not full.
        for (uint8_t l = PcbAbi::LayerTop; l <= PcbAbi::LayerBottom; ++l)
            pad.stack.crPercentages[l] = before.crPercentages[Region(before.mode, l)];
    }
    // Leaving full mode copies nothing back. The record's region fields answer again with whatever
    // they held before.
    pad.stack.mode = mode;
}

}  // namespace tw
