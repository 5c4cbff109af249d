// The PCB vocabulary shared by every library: pad shapes, object kinds, the classic 8-bit layer
// codes and the 32-bit layer identifiers with their conversions, short strings, the unit system
// and the constant name tables of a few host enumerations.
#pragma once

#include "SysUtils.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// ---- Short strings ------------------------------------------------------------------------------

// A length byte followed by at most N 8-bit characters: exactly the host's layout, so a field of
// this type is handed to the host by address. Assigning a longer text keeps its first N
// characters; a length byte above N read from the host counts as N.
template <size_t N>
struct TShortString {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
    uint8_t FData[N + 1] = {};

    TShortString() = default;
    TShortString(const std::string& S) { Assign(S); }
    TShortString(const char* S) { Assign(S ? std::string(S) : std::string()); }
    TShortString& operator=(const std::string& S)
    {
        Assign(S);
        return *this;
    }
    TShortString& operator=(const char* S)
    {
        Assign(S ? std::string(S) : std::string());
        return *this;
    }

    void Assign(const std::string& S)
    {
        size_t n = S.size() < N ? S.size() : N;
        FData[0] = static_cast<uint8_t>(n);
        std::memcpy(FData + 1, S.data(), n);
    }
    size_t Length() const { return FData[0] < N ? FData[0] : N; }
    std::string Str() const { return std::string(reinterpret_cast<const char*>(FData) + 1, Length()); }
    operator std::string() const { return Str(); }
    bool operator==(const std::string& S) const { return Str() == S; }
    bool operator!=(const std::string& S) const { return Str() != S; }

    // The address the host's exchanges take (a buffer of N + 1 bytes).
    template <class T>
    T* As()
    {
        static_assert(sizeof(T) == N + 1, "the host's buffer has the capacity of the field");
        return reinterpret_cast<T*>(FData);
    }
};

// ---- Pad shapes and object kinds ----------------------------------------------------------------

enum TShape : uint8_t {
    eNoShape = 0,
    eRounded = 1,
    eRectangular = 2,
    eOctagonal = 3,
    eCircleShape = 4,
    eArcShape = 5,
    eTerminator = 6,
    eRoundRectShape = 7,
    eRotatedRectShape = 8,
    eRoundedRectangular = 9
};

// Object kinds, numbered as the host numbers them in its object creation and kind query.
enum TObjectId : uint8_t {
    otNone = 0,
    otArc = 1,
    otPad = 2,
    otVia = 3,
    otTrack = 4,
    otText = 5,
    otFill = 6,
    otFromTo = 7,
    otNet = 8,
    otComponent = 9,
    otPolygon = 10,
    otRegion = 11,
    otComponentBody = 12,
    otDimension = 13,
    otCoordinate = 14,
    otObjectClass = 15,
    otRule = 16,
    otManualFromTo = 17,
    otDifferentialPair = 18,
    otViolation = 19,
    otEmbedded = 20,
    otEmbeddedBoard = 21,
    otSplitPlane = 22,
    otBoardOutline = 26
};

// ---- Layers -------------------------------------------------------------------------------------

// The 8-bit code of the host's classic layer set.
enum TLayer : uint8_t {
    NoLayer = 0,
    TopLayer = 1,
    MidLayer1, MidLayer2, MidLayer3, MidLayer4, MidLayer5, MidLayer6, MidLayer7, MidLayer8, MidLayer9,
    MidLayer10, MidLayer11, MidLayer12, MidLayer13, MidLayer14, MidLayer15, MidLayer16, MidLayer17,
    MidLayer18, MidLayer19, MidLayer20, MidLayer21, MidLayer22, MidLayer23, MidLayer24, MidLayer25,
    MidLayer26, MidLayer27, MidLayer28, MidLayer29, MidLayer30,
    BottomLayer = 32,
    TopOverlay = 33, BottomOverlay, TopPaste, BottomPaste, TopSolder, BottomSolder,
    InternalPlane1 = 39, InternalPlane2, InternalPlane3, InternalPlane4, InternalPlane5, InternalPlane6,
    InternalPlane7, InternalPlane8, InternalPlane9, InternalPlane10, InternalPlane11, InternalPlane12,
    InternalPlane13, InternalPlane14, InternalPlane15, InternalPlane16,
    DrillGuide = 55, KeepOutLayer = 56,
    Mechanical1 = 57, Mechanical2, Mechanical3, Mechanical4, Mechanical5, Mechanical6, Mechanical7,
    Mechanical8, Mechanical9, Mechanical10, Mechanical11, Mechanical12, Mechanical13, Mechanical14,
    Mechanical15, Mechanical16,
    DrillDrawing = 73, MultiLayer, ConnectLayer, BackGroundLayer, DRCErrorLayer, HighlightLayer,
    GridColor1, GridColor10, PadHoleLayer, ViaHoleLayer
};
static_assert(MidLayer30 == 31 && Mechanical16 == 72 && ViaHoleLayer == 82, "the classic layer codes");

// Highest classic layer code; per-layer arrays hold LayerCount entries (codes 0 ... LastLayer).
inline constexpr uint8_t LastLayer = ViaHoleLayer;
inline constexpr size_t LayerCount = LastLayer + 1;

// A set of layer codes.
using TLayerSet = std::bitset<256>;
// The signal layers (1 ... 32) and the internal planes (39 ... 54): the layers the stack counts.
const TLayerSet& CopperLayers();

// The 83 layer names, in code order (at most 20 characters each).
extern const char* const LayerNames[LayerCount];

// A 32-bit layer identifier: a classic code (the other three bytes 0), or an index (low 16 bits)
// with its kind (high 16 bits).
using TLayerId = uint32_t;
inline constexpr uint32_t SignalLayerKind = 257;
inline constexpr uint32_t InternalPlaneKind = 260;
inline constexpr uint32_t MechanicalLayerKind = 1024;
// The signal index that stands for the bottom layer; also the highest plane and mechanical index.
inline constexpr int64_t BottomLayerIndex = 65535;
inline constexpr int64_t MaxLayerIndex = 65535;

// The class of an identifier.
enum TLayerClass : uint8_t {
    lcNone = 0,
    lcTopLayer = 1,
    lcMidLayer = 2,
    lcBottomLayer = 3,
    lcInternalPlane = 4,
    lcMechanicalLayer = 5,
    lcTopOverlay = 6, lcBottomOverlay, lcTopPaste, lcBottomPaste, lcTopSolder, lcBottomSolder,
    lcDrillGuide = 12,
    lcKeepOutLayer = 13,
    lcDrillDrawing = 14, lcMultiLayer, lcConnectLayer, lcBackGroundLayer, lcDRCErrorLayer,
    lcHighlightLayer, lcGridColor1, lcGridColor10, lcPadHoleLayer, lcViaHoleLayer
};

// An identifier was asked for an index out of range.
class ELayerException : public Exception {
public:
    using Exception::Exception;
};

TLayerId LayerToLayerId(uint8_t Layer);  // 1 ... 82 the code itself; 0 and above 82 NoLayer
TLayerId SignalLayer(int64_t Index);
TLayerId MidLayer(int64_t Index);
TLayerId InternalPlaneLayer(int64_t Index);
TLayerId MechanicalLayer(int64_t Index);

// One parameterless function per classic layer answers its identifier.
TLayerId TopLayerId();
TLayerId BottomLayerId();  // SignalLayer(BottomLayerIndex)
#define RT_PCB_MID_LAYER_ID(n) inline TLayerId MidLayer##n##Id() { return MidLayer(n); }
#define RT_PCB_PLANE_ID(n) inline TLayerId InternalPlane##n##Id() { return InternalPlaneLayer(n); }
#define RT_PCB_MECHANICAL_ID(n) inline TLayerId Mechanical##n##Id() { return MechanicalLayer(n); }
#define RT_PCB_CODE_ID(name) inline TLayerId name##Id() { return name; }
#define RT_PCB_1_TO_16(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16)
RT_PCB_1_TO_16(RT_PCB_MID_LAYER_ID)
RT_PCB_MID_LAYER_ID(17) RT_PCB_MID_LAYER_ID(18) RT_PCB_MID_LAYER_ID(19) RT_PCB_MID_LAYER_ID(20)
RT_PCB_MID_LAYER_ID(21) RT_PCB_MID_LAYER_ID(22) RT_PCB_MID_LAYER_ID(23) RT_PCB_MID_LAYER_ID(24)
RT_PCB_MID_LAYER_ID(25) RT_PCB_MID_LAYER_ID(26) RT_PCB_MID_LAYER_ID(27) RT_PCB_MID_LAYER_ID(28)
RT_PCB_MID_LAYER_ID(29) RT_PCB_MID_LAYER_ID(30)
RT_PCB_1_TO_16(RT_PCB_PLANE_ID)
RT_PCB_1_TO_16(RT_PCB_MECHANICAL_ID)
RT_PCB_CODE_ID(TopOverlay) RT_PCB_CODE_ID(BottomOverlay) RT_PCB_CODE_ID(TopPaste) RT_PCB_CODE_ID(BottomPaste)
RT_PCB_CODE_ID(TopSolder) RT_PCB_CODE_ID(BottomSolder) RT_PCB_CODE_ID(DrillGuide) RT_PCB_CODE_ID(KeepOutLayer)
RT_PCB_CODE_ID(DrillDrawing) RT_PCB_CODE_ID(MultiLayer) RT_PCB_CODE_ID(ConnectLayer)
RT_PCB_CODE_ID(BackGroundLayer) RT_PCB_CODE_ID(DRCErrorLayer) RT_PCB_CODE_ID(HighlightLayer)
RT_PCB_CODE_ID(GridColor1) RT_PCB_CODE_ID(GridColor10) RT_PCB_CODE_ID(PadHoleLayer) RT_PCB_CODE_ID(ViaHoleLayer)
#undef RT_PCB_MID_LAYER_ID
#undef RT_PCB_PLANE_ID
#undef RT_PCB_MECHANICAL_ID
#undef RT_PCB_CODE_ID
#undef RT_PCB_1_TO_16

bool IsNoLayer(TLayerId Id);
bool IsTopLayer(TLayerId Id);
bool IsBottomLayer(TLayerId Id);
bool SameLayerId(TLayerId A, TLayerId B);
bool IsVoidLayerId(TLayerId Id);
bool IsClassicLayerId(TLayerId Id);
bool IsSignalLayer(TLayerId Id);
bool IsInternalPlaneLayer(TLayerId Id);
bool IsMechanicalLayer(TLayerId Id);
TLayerClass GetLayerClass(TLayerId Id);
uint32_t GetLayerClassIndex(TLayerId Id);
// The classic code of an identifier: mid layers beyond the 30th give MidLayer30, planes beyond
// the 16th InternalPlane16, mechanical layers beyond the 16th Mechanical16, others NoLayer.
TLayer GetLayer(TLayerId Id);

// ---- Name tables of host enumerations ----------------------------------------------------------

extern const char* const HoleShapeNames[3];
extern const char* const DrillTypeNames[4];
extern const char* const ModelKindNames[4];
extern const char* const BodyDisplayNames[5];
extern const char* const RobotMessageNames[19];
extern const char* const ComponentSideNames[4];
extern const char* const DrillFileExtensions[21];

// ---- Unit system --------------------------------------------------------------------------------

// The unit system a user describes a footprint in. Its name is TUnit, which the framework's
// start-up lists (Rt_Units.h) also use for their records, so it is reached as RT_PCB::TUnit; the
// two members are visible everywhere.
namespace RT_PCB {
enum TUnit : uint8_t { eMetric = 0, eImperial = 1 };
}
using RT_PCB::eImperial;
using RT_PCB::eMetric;

// "Metric (mm)", "Imperial (mil)", or the empty text for any other value.
std::string UnitToName(RT_PCB::TUnit Units);
// Upper-cased: exactly "METRIC (MM)" is metric; anything else imperial.
RT_PCB::TUnit NameToUnit(const std::string& S);

// ---- Coordinate text ----------------------------------------------------------------------------
//
// How the wizard forms show and read lengths: "25mil", "0.6mm". Numbers are read and written with
// "." whatever the C library's locale says, so a form reads the same on every machine.

// Coord / 10,000 and Coord x 0.0254 / 10,000, rounded to the mil and millimetre digits.
double CoordToMilValue(int32_t Coord);
double CoordToMMValue(int32_t Coord);
// The whole part stays; the fraction is rounded (halves to even) to the unit's digits.
double RoundToPrecisionMil(double Value);
double RoundToPrecisionMM(double Value);
// Round(Mils x 10,000) and Round(MMs x 10,000 / 0.0254), halves to even; saturated at the 32-bit
// ends (a caller that must clamp earlier uses the real forms below).
int32_t MilValueToCoord(double Mils);
int32_t MMValueToCoord(double MMs);
double MilValueToRealCoord(double Mils);
double MMValueToRealCoord(double MMs);
// Drops every trailing "0", then one trailing ".".
std::string TrimTrailingZeros(const std::string& S);
// Fixed point with the unit's digits, trimmed, then "mil" or "mm".
void CoordToMilString(int32_t Coord, std::string& S);
void CoordToMMString(int32_t Coord, std::string& S);
// eImperial: mils; any other value: millimetres.
void CoordToString(int32_t Coord, RT_PCB::TUnit Units, std::string& S);
std::string CoordToString(int32_t Coord, RT_PCB::TUnit Units);
// Upper-cases S and cuts it to MaxLen; cuts it before the first "MM" (true) or "MIL" (false);
// without either answers whether DefaultUnits is metric.
bool ExtractUnitSuffix(std::string& S, size_t MaxLen, RT_PCB::TUnit DefaultUnits);
// A number with "." as the decimal point: optional sign, digits, fraction, exponent. Anything
// else (empty, "1.2.3", "12x", "inf") is not a number: false and Value 0.
bool ParseDecimalNumber(const std::string& S, double& Value);
// The text of a length: spaces ignored; empty text or a leading letter reads 0 and leaves Units;
// a malformed number reads 0 in the unit it names. RealCoord is the rounded value before it
// becomes an integer (so a caller can clamp values beyond the 32-bit range).
void StringToRealCoord(const std::string& S, double& RealCoord, RT_PCB::TUnit& Units);
void StringToCoord(const std::string& S, int32_t& Coord, RT_PCB::TUnit& Units);
// The display names of the pad shapes ("Round", "Rectangular", ...); NameToShape compares
// without regard to case and answers eNoShape for a name not in the table.
void ShapeToName(TShape Shape, std::string& S);
std::string ShapeToName(TShape Shape);
TShape NameToShape(const std::string& S);
