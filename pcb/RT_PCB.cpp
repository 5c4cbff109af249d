/*
 * Converts between PCB layer identifiers and classic layer codes, and holds the display-name
 * tables for layers, units and other board enums. A TLayerId is either a small classic code equal
 * to a LayerNames index, or a kind tag in bits 16 and up with a 16-bit index below. SignalLayer,
 * InternalPlaneLayer and MechanicalLayer build identifiers and throw ELayerException on
 * out-of-range indices. The Is* predicates, GetLayerClass and GetLayerClassIndex decode an
 * identifier, and GetLayer folds it back to a classic code.
 */
#include "RT_PCB.h"

#include "Rt_Util.h"

namespace {

// Only the low 16 bits of Index survive, so callers must range-check first; the kind occupies bits
// 16 and up.
constexpr TLayerId Indexed(int64_t Index, uint32_t Kind)
{
    return (Kind << 16) | static_cast<uint32_t>(Index & 0xFFFF);
}

// Every builder reports failure through this, so all layer errors share the "Creating Name(n)"
// message format.
[[noreturn]] void RaiseLayer(const char* What, int64_t Index)
{
    // The message shows the index as the 32-bit integer the caller had in mind.
    throw ELayerException(std::string("Creating ") + What + "(" +
                          std::to_string(static_cast<int32_t>(static_cast<uint32_t>(Index))) + ")");
}

// For a classic identifier the low byte is the layer code, which is a LayerNames index.
uint8_t LowByte(TLayerId Id) { return static_cast<uint8_t>(Id & 0xFF); }
uint32_t Kind(TLayerId Id) { return Id >> 16; }
uint8_t HighByte(TLayerId Id) { return static_cast<uint8_t>(Id >> 24); }

}  // namespace

// Order matters: classic layer codes index this table, so MidLayer n is code n+1, InternalPlane n
// is n+38 and Mechanical n is n+56.
const char* const LayerNames[LayerCount] = {
    "NoLayer", "TopLayer",
    "MidLayer1", "MidLayer2", "MidLayer3", "MidLayer4", "MidLayer5", "MidLayer6", "MidLayer7",
    "MidLayer8", "MidLayer9", "MidLayer10", "MidLayer11", "MidLayer12", "MidLayer13", "MidLayer14",
    "MidLayer15", "MidLayer16", "MidLayer17", "MidLayer18", "MidLayer19", "MidLayer20", "MidLayer21",
    "MidLayer22", "MidLayer23", "MidLayer24", "MidLayer25", "MidLayer26", "MidLayer27", "MidLayer28",
    "MidLayer29", "MidLayer30",
    "BottomLayer", "TopOverlay", "BottomOverlay", "TopPaste", "BottomPaste", "TopSolder", "BottomSolder",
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

// Built once on first call and shared afterwards; holds the signal codes from TopLayer to
// BottomLayer plus the 16 internal-plane codes.
const TLayerSet& CopperLayers()
{
    static const TLayerSet set = [] {
        TLayerSet s;
        for (int code = TopLayer; code <= BottomLayer; ++code)
            s.set(code);
        for (int code = InternalPlane1; code <= InternalPlane16; ++code)
            s.set(code);
        return s;
    }();
    return set;
}

TLayerId LayerToLayerId(uint8_t Layer)
{
    // Codes above LastLayer and code 0 collapse to NoLayer.
    return Layer >= 1 && Layer <= LastLayer ? TLayerId(Layer) : TLayerId(NoLayer);
}

// Index 1 is the top, BottomLayerIndex is the bottom, and indices 2 to 31 map to MidLayer1 to
// MidLayer30 by value, for example 2 gives code 2, MidLayer1.
TLayerId SignalLayer(int64_t Index)
{
    if (Index < 0 || Index > MaxLayerIndex)
        RaiseLayer("SignalLayer", Index);
    if (Index == 1)
        return TopLayer;
    if (Index == BottomLayerIndex)
        return BottomLayer;
    if (Index >= 2 && Index <= 31)
        return static_cast<TLayerId>(Index);
    return Indexed(Index, SignalLayerKind);  // 0 (the void identifier) and 32 ... 65534
}

// MidLayer n is signal index n+1, so MidLayer(1) is SignalLayer(2). The error names SignalLayer
// and reports the shifted index, with INT64_MAX left as is.
TLayerId MidLayer(int64_t Index)
{
    // Index + 1 cannot overflow for any index a caller passes that SignalLayer accepts.
    if (Index >= MaxLayerIndex)
        RaiseLayer("SignalLayer", Index == INT64_MAX ? Index : Index + 1);
    return SignalLayer(Index + 1);
}

TLayerId InternalPlaneLayer(int64_t Index)
{
    if (Index < 1 || Index > MaxLayerIndex)
        RaiseLayer("InternalPlaneLayer", Index);
    // Plane 1 becomes code 39 and plane 16 becomes code 54; larger indices get a kind-tagged
    // identifier.
    if (Index <= 16)
        return static_cast<TLayerId>(Index + 38);
    return Indexed(Index, InternalPlaneKind);
}

TLayerId MechanicalLayer(int64_t Index)
{
    if (Index < 1 || Index > MaxLayerIndex)
        RaiseLayer("MechanicalLayer", Index);
    // Mechanical 1 becomes code 57 and mechanical 16 becomes code 72.
    if (Index <= 16)
        return static_cast<TLayerId>(Index + 56);
    return Indexed(Index, MechanicalLayerKind);
}

TLayerId TopLayerId() { return SignalLayer(1); }
TLayerId BottomLayerId() { return SignalLayer(BottomLayerIndex); }

bool IsNoLayer(TLayerId Id) { return Id == 0; }
bool IsTopLayer(TLayerId Id) { return Id == TopLayerId(); }
bool IsBottomLayer(TLayerId Id) { return Id == BottomLayerId(); }
bool SameLayerId(TLayerId A, TLayerId B) { return A == B; }
// A void identifier carries a kind tag with a zero index, such as SignalLayer(0).
bool IsVoidLayerId(TLayerId Id) { return (Id & 0xFFFF) == 0 && Id != 0; }
bool IsClassicLayerId(TLayerId Id) { return HighByte(Id) == 0; }

// A tagged identifier is judged by its kind alone, and a classic one by its code range. Void
// identifiers never count, and the other two predicates follow the same pattern.
bool IsSignalLayer(TLayerId Id)
{
    if (IsVoidLayerId(Id))
        return false;
    if (Kind(Id) != 0)
        return Kind(Id) == SignalLayerKind;
    return LowByte(Id) >= TopLayer && LowByte(Id) <= BottomLayer;
}

bool IsInternalPlaneLayer(TLayerId Id)
{
    if (IsVoidLayerId(Id))
        return false;
    if (Kind(Id) != 0)
        return Kind(Id) == InternalPlaneKind;
    return LowByte(Id) >= InternalPlane1 && LowByte(Id) <= InternalPlane16;
}

bool IsMechanicalLayer(TLayerId Id)
{
    if (IsVoidLayerId(Id))
        return false;
    if (Kind(Id) != 0)
        return Kind(Id) == MechanicalLayerKind;
    return LowByte(Id) >= Mechanical1 && LowByte(Id) <= Mechanical16;
}

TLayerClass GetLayerClass(TLayerId Id)
{
    // Signal identifiers are checked first, so top and bottom get their own classes and every
    // other signal layer is a mid layer.
    if (IsSignalLayer(Id)) {
        if (Id == TopLayerId())
            return lcTopLayer;
        if (Id == BottomLayerId())
            return lcBottomLayer;
        return lcMidLayer;
    }
    if (IsInternalPlaneLayer(Id))
        return lcInternalPlane;
    if (IsMechanicalLayer(Id))
        return lcMechanicalLayer;
    // Tagged identifiers of any other kind have no class.
    if (HighByte(Id) != 0)
        return lcNone;
    uint8_t code = LowByte(Id);
    // This relies on the lc enum following the layer-code order, for example TopPaste, code 35,
    // gives lcTopOverlay + 2.
    if (code >= TopOverlay && code <= BottomSolder)
        return static_cast<TLayerClass>(lcTopOverlay + (code - TopOverlay));
    if (code == DrillGuide)
        return lcDrillGuide;
    if (code == KeepOutLayer)
        return lcKeepOutLayer;
    if (code >= DrillDrawing && code <= ViaHoleLayer)
        return static_cast<TLayerClass>(lcDrillDrawing + (code - DrillDrawing));
    return lcNone;
}

// For an identifier with a nonzero top byte, the packed 16-bit index is returned directly.
uint32_t GetLayerClassIndex(TLayerId Id)
{
    if (HighByte(Id) != 0)
        return Id & 0xFFFF;
    if (Kind(Id) == 0) {
        uint8_t code = LowByte(Id);
        if (IsMechanicalLayer(Id))
            return code - 56u;
        if (IsSignalLayer(Id))
            return code == BottomLayer ? static_cast<uint32_t>(BottomLayerIndex) : code;
        if (IsInternalPlaneLayer(Id))
            return code - 38u;
    }
    // Every other identifier returns its numeric layer class.
    return GetLayerClass(Id);
}

TLayer GetLayer(TLayerId Id)
{
    TLayerClass cls = GetLayerClass(Id);
    switch (cls) {
    case lcNone:
        return NoLayer;
    case lcTopLayer:
        return TopLayer;
    case lcMidLayer: {
        uint32_t index = GetLayerClassIndex(Id);
        // Indices past the classic range clamp to the last mid layer, so 40 gives code 31,
        // MidLayer30.
        return static_cast<TLayer>(index > 31 ? 31 : index);
    }
    case lcBottomLayer:
        return BottomLayer;
    case lcInternalPlane: {
        uint32_t index = GetLayerClassIndex(Id);
        // Planes beyond 16 clamp to InternalPlane16, for example index 20 gives code 54.
        return static_cast<TLayer>(index <= 16 ? index + 38 : uint32_t(InternalPlane16));
    }
    case lcMechanicalLayer: {
        uint32_t index = GetLayerClassIndex(Id);
        return static_cast<TLayer>(index <= 16 ? index + 56 : uint32_t(Mechanical16));
    }
    case lcDrillGuide:
        return DrillGuide;
    case lcKeepOutLayer:
        return KeepOutLayer;
    default:
        if (cls >= lcTopOverlay && cls <= lcBottomSolder)
            return static_cast<TLayer>(TopOverlay + (cls - lcTopOverlay));
        // Only the drill-drawing to via-hole classes reach here, mapped by their offset from
        // lcDrillDrawing.
        return static_cast<TLayer>(DrillDrawing + (cls - lcDrillDrawing));
    }
}

const char* const HoleShapeNames[3] = {"Round", "Square", "Slot"};
const char* const DrillTypeNames[4] = {"Drilled", "Punched", "Laser Drilled", "Plasma Drilled"};
const char* const ModelKindNames[4] = {"Extruded", "Generic Step Model", "Cylinder", "Sphere"};
const char* const BodyDisplayNames[5] = {"Solid", "Transparent", "Wireframe", "Hidden", "Not Assigned"};
const char* const RobotMessageNames[19] = {
    "Null", "Begin Modify", "Board Registration", "End Modify", "Cancel Modify", "Create", "Destroy",
    "Process Start", "Process End", "Process Cancel", "Yield To Robots", "Cycle End", "Cycle Start",
    "System InValid", "System Valid", "View Update", "Undo Register", "Store Robot State",
    "Recall Robot State"};
const char* const ComponentSideNames[4] = {"Top Side Components", "Bottom Side Components",
                                           "Inside Board Components", "Outside Board Components"};
// Entry 0 is the base extension, and entry n is TXn for n from 1 to 20.
const char* const DrillFileExtensions[21] = {"TXT",  "TX1",  "TX2",  "TX3",  "TX4",  "TX5",  "TX6",
                                             "TX7",  "TX8",  "TX9",  "TX10", "TX11", "TX12", "TX13",
                                             "TX14", "TX15", "TX16", "TX17", "TX18", "TX19", "TX20"};

std::string UnitToName(RT_PCB::TUnit Units)
{
    switch (Units) {
    case eMetric:
        return "Metric (mm)";
    case eImperial:
        return "Imperial (mil)";
    }
    // Values outside the two units produce an empty string.
    return std::string();
}

RT_PCB::TUnit NameToUnit(const std::string& S)
{
    // The comparison ignores case, so "metric (mm)" matches. Any unrecognised text falls back to
    // eImperial.
    std::string upper = AnsiUpperCase(S);
    if (upper == "IMPERIAL (MIL)")
        return eImperial;
    if (upper == "METRIC (MM)")
        return eMetric;
    return eImperial;
}
