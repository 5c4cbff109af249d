/*
 * Wraps host PCB objects in C++ classes that cache their fields and move them to or from the host
 * through Exchange. The Direction argument of Exchange is handed to every host query it makes. The
 * base object holds the fields the primitives share plus two extra bit-field words, and it answers
 * zero, false, empty or eNoShape for properties that subclasses override. Geometry helpers build
 * rotated-rectangle corners and pad centre lines from the cached fields and hold each result to
 * the 32-bit range. The board owns one layer object per classic layer, walks the stack through
 * their previous/next links and exchanges its option groups in a fixed order.
 * CreatePcbObjectFromHandle picks a class from the host's object id and reads the object at once.
 */
#include "Pcbclass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Corners 2 and 3 use the complement of the diagonal's angle, which is this minus Theta minus
// alpha.
constexpr double HalfPi = 1.57079632679489661923;

// Geometry results never raise: a value beyond the 32-bit range is held at its end.
int32_t Coord(double Value)
{
    double r = RoundHalfToEven(Value);
    // NaN fails both range comparisons, so it is caught first and mapped to 0.
    if (std::isnan(r))
        return 0;
    // The bounds are tested on the double before the cast, because converting an out-of-range
    // double to int32_t is undefined behaviour.
    if (r < -2147483648.0)
        return INT32_MIN;
    if (r > 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(r);
}

bool ValidLayer(TLayer Layer)
{
    // Only the upper bound is tested. The per-layer arrays are indexed 0 through LastLayer with
    // this code, so this guard keeps those reads and writes inside them.
    return Layer <= LastLayer;
}

bool Bit(uint32_t Value, int Bit)
{
    return (Value >> Bit) & 1u;
}

template <class T>
void SetBit(T& Value, int Bit, bool On)
{
    // The mask is built unsigned and cast back to T, so a uint16_t or uint32_t field keeps its own
    // width.
    if (On)
        Value = static_cast<T>(Value | (1u << Bit));
    else
        Value = static_cast<T>(Value & ~(1u << Bit));
}

// A corner of a W x H rectangle about (CX, CY) turned by Theta (radians). A rectangle without
// height has no angle to its diagonal: its corners lie on the centre line, unturned.
int32_t Corner(int Number, bool WantY, double CX, double CY, double W, double H, double Theta)
{
    if (H == 0.0) {
        if (WantY)
            return Coord(CY);
        // Corners 1 and 3 take the left end; every other Number takes the right end.
        return Coord(Number == 1 || Number == 3 ? CX - W / 2 : CX + W / 2);
    }
    // R is the half-diagonal and alpha is the diagonal's angle from the vertical, atan(W/H). For W
    // 4 and H 2, R is √5 and sin(alpha) is 2/√5.
    double R = std::sqrt((W / 2) * (W / 2) + (H / 2) * (H / 2));
    double alpha = std::atan(W / H);
    // Unturned, corner 1 lies at (-W/2, -H/2) from the centre, 2 at (+W/2, -H/2), 3 at (-W/2,
    // +H/2), and 4 or any other Number at (+W/2, +H/2). For W 4, H 2 and Theta 0, corner 1 is (CX
    // - 2, CY - 1).
    switch (Number) {
    case 1:
        return WantY ? Coord(CY - R * std::cos(alpha - Theta)) : Coord(CX - R * std::sin(alpha - Theta));
    case 2:
        return WantY ? Coord(CY - R * std::sin(HalfPi - Theta - alpha)) : Coord(CX + R * std::cos(HalfPi - Theta - alpha));
    case 3:
        return WantY ? Coord(CY + R * std::sin(HalfPi - Theta - alpha)) : Coord(CX - R * std::cos(HalfPi - Theta - alpha));
    default:
        return WantY ? Coord(CY + R * std::cos(alpha - Theta)) : Coord(CX + R * std::sin(alpha - Theta));
    }
}

}  // namespace

// ---- TPCBObject ---------------------------------------------------------------------------------

void TPCBObject::ExchangeBitFields(uint8_t Direction)
{
    // Both extra bit-field words move in the same Direction as the main query. Each Exchange shown
    // here calls this first.
    PcbGetObjectBitField2(Direction, FHandle, &FBitField2);
    PcbGetObjectBitField3(Direction, FHandle, &FBitField3);
}

int32_t TPCBObject::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The primitive query carries the host byte last, unlike the queries of each kind.
    return PcbQueryPrimitive(Direction, FHandle, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostValue2, &FHostByte);
}

void TPCBObject::GetBoundingRectangle(int32_t& A, int32_t& B, int32_t& C, int32_t& D)
{
    // The rectangle comes from the host, not from the cached X and Y, so local edits not yet
    // written do not show in it.
    PcbQueryObjectBoundingRectangle(FHandle, &A, &B, &C, &D);
}

void TPCBObject::MoveBy(int32_t DX, int32_t DY)
{
    // Only the cached point moves, and the host sees the change on the next write. Kinds with a
    // second point override this so that point moves too.
    X += DX;
    Y += DY;
}

// True only when the host answers 0.
bool TPCBObject::ImportFromUser() { return PcbQueryObjectImport_FromUser(FHandle) == 0; }
int32_t TPCBObject::GraphicallyInvalidate() { return PcbQueryObjectGraphicallyInvalidate(FHandle); }

// Each flag getter reads one bit of a cached word. The plain setters change only that cache; the
// two AndStore setters also write the whole object back.
bool TPCBObject::GetFlag4() { return Bit(FFlags, 4); }
bool TPCBObject::GetBitField2Bit4() { return Bit(FBitField2, 4); }
bool TPCBObject::GetBitField2Bit0() { return Bit(FBitField2, 0); }
bool TPCBObject::GetBitField2Bit1() { return Bit(FBitField2, 1); }
bool TPCBObject::GetBitField2Bit3() { return Bit(FBitField2, 3); }
bool TPCBObject::GetBitField2Bit5() { return Bit(FBitField2, 5); }
bool TPCBObject::GetBitField2Bit6() { return Bit(FBitField2, 6); }
void TPCBObject::SetFlag4(bool Value) { SetBit(FFlags, 4, Value); }
bool TPCBObject::GetFlag3() { return Bit(FFlags, 3); }

void TPCBObject::SetFlag3AndStore(bool Value)
{
    // The write sends every cached field, not just this bit, so any other pending local change is
    // stored with it.
    SetBit(FFlags, 3, Value);
    Exchange(ExchangeWrite);
}

// Inverted: this is true when bit 8 is clear.
bool TPCBObject::GetNotFlag8() { return !Bit(FFlags, 8); }

void TPCBObject::SetNotFlag8AndStore(bool Value)
{
    SetBit(FFlags, 8, !Value);
    Exchange(ExchangeWrite);
}

// True when either bit is set; the matching setter sets or clears both bits together.
bool TPCBObject::GetBitField3Bit1Or2() { return GetBitField3Bit1() || GetBitField3Bit2(); }

void TPCBObject::SetBitField3Bits1And2(bool Value)
{
    SetBitField3Bit1(Value);
    SetBitField3Bit2(Value);
}

bool TPCBObject::GetBitField3Bit1() { return Bit(FBitField3, 1); }
void TPCBObject::SetBitField3Bit1(bool Value) { SetBit(FBitField3, 1, Value); }
bool TPCBObject::GetBitField3Bit2() { return Bit(FBitField3, 2); }
void TPCBObject::SetBitField3Bit2(bool Value) { SetBit(FBitField3, 2, Value); }
bool TPCBObject::GetFlag11() { return Bit(FFlags, 11); }
void TPCBObject::SetFlag11(bool Value) { SetBit(FFlags, 11, Value); }
bool TPCBObject::GetFlag13() { return Bit(FFlags, 13); }
void TPCBObject::SetFlag13(bool Value) { SetBit(FFlags, 13, Value); }
// Base defaults for kinds without these fields: the getters report false, 0, empty or eNoShape,
// and the setters ignore their value. Subclasses override the ones they hold.
bool TPCBObject::GetPadFlagA() { return false; }
void TPCBObject::SetPadFlagA(bool) {}
bool TPCBObject::GetPadFlagB() { return false; }
void TPCBObject::SetPadFlagB(bool) {}
bool TPCBObject::GetFlag12() { return Bit(FFlags, 12); }
void TPCBObject::SetFlag12(bool Value) { SetBit(FFlags, 12, Value); }
bool TPCBObject::GetFlag14() { return Bit(FFlags, 14); }
void TPCBObject::SetFlag14(bool Value) { SetBit(FFlags, 14, Value); }
bool TPCBObject::GetFlag15() { return Bit(FFlags, 15); }
void TPCBObject::SetFlag15(bool Value) { SetBit(FFlags, 15, Value); }

PcbHandle TPCBObject::GetHandle() { return FHandle; }
TObjectId TPCBObject::GetObjectId() { return FObjectId; }
int32_t TPCBObject::GetX() { return X; }
int32_t TPCBObject::GetY() { return Y; }
// A single-point object's second point is its first, so SpanOf finds it with no width or height
// beyond twice Expand.
int32_t TPCBObject::GetX2() { return GetX(); }
int32_t TPCBObject::GetY2() { return GetY(); }
uint16_t TPCBObject::GetFlags() { return FFlags; }
uint16_t TPCBObject::GetHostWord() { return FHostWord; }
TLayer TPCBObject::GetLayerCode() { return GetLayer(); }
uint8_t TPCBObject::GetHostByte() { return FHostByte; }
int32_t TPCBObject::GetHostValue1() { return FHostValue1; }
int32_t TPCBObject::GetHostValue2() { return FHostValue2; }
int32_t TPCBObject::GetExtra1() { return 0; }
int32_t TPCBObject::GetExtra2() { return 0; }
int32_t TPCBObject::GetExtra3() { return 0; }
int32_t TPCBObject::GetTopXSize() { return 0; }
int32_t TPCBObject::GetTopYSize() { return 0; }
int32_t TPCBObject::GetMidXSize() { return 0; }
int32_t TPCBObject::GetMidYSize() { return 0; }
int32_t TPCBObject::GetBotXSize() { return 0; }
int32_t TPCBObject::GetBotYSize() { return 0; }
int32_t TPCBObject::GetHoleSize() { return 0; }
TShape TPCBObject::GetTopShape() { return eNoShape; }
TShape TPCBObject::GetMidShape() { return eNoShape; }
TShape TPCBObject::GetBotShape() { return eNoShape; }
std::string TPCBObject::GetName() { return std::string(); }
double TPCBObject::GetRotation() { return 0.0; }
int32_t TPCBObject::GetWidth() { return 0; }
TShape TPCBObject::GetShape() { return eNoShape; }
int32_t TPCBObject::GetSize() { return 0; }
// Both sizes follow GetSize, so a kind that overrides only GetSize, such as the via, reports a
// square.
int32_t TPCBObject::GetXSize() { return GetSize(); }
int32_t TPCBObject::GetYSize() { return GetSize(); }
bool TPCBObject::GetViaFlagA() { return false; }
bool TPCBObject::GetViaFlagB() { return false; }
int32_t TPCBObject::GetRadius() { return 0; }
double TPCBObject::GetStartAngle() { return 0.0; }
double TPCBObject::GetEndAngle() { return 0.0; }
int32_t TPCBObject::GetLineWidth() { return 0; }

// Each of the four bounding getters makes its own host call and keeps one of its four outputs, so
// reading all four costs four queries.
int32_t TPCBObject::GetBounding1()
{
    int32_t a = 0, b = 0, c = 0, d = 0;
    GetBoundingRectangle(a, b, c, d);
    return a;
}

int32_t TPCBObject::GetBounding2()
{
    int32_t a = 0, b = 0, c = 0, d = 0;
    GetBoundingRectangle(a, b, c, d);
    return b;
}

int32_t TPCBObject::GetBounding3()
{
    int32_t a = 0, b = 0, c = 0, d = 0;
    GetBoundingRectangle(a, b, c, d);
    return c;
}

int32_t TPCBObject::GetBounding4()
{
    int32_t a = 0, b = 0, c = 0, d = 0;
    GetBoundingRectangle(a, b, c, d);
    return d;
}

int32_t TPCBObject::GetTextValue() { return 0; }
bool TPCBObject::GetTextFlag() { return false; }
std::string TPCBObject::GetText() { return std::string(); }
bool TPCBObject::GetFromToFlagA() { return false; }
bool TPCBObject::GetFromToFlagB() { return false; }

namespace {

struct TSpan {
    double CX, CY, W, H, Theta;
};

TSpan SpanOf(TPCBObject& O, int32_t Expand)
{
    // The coordinates are widened to 64 bits so the differences and the doubled Expand cannot
    // overflow.
    int64_t x = O.GetX(), y = O.GetY(), x2 = O.GetX2(), y2 = O.GetY2();
    TSpan s;
    // For x 0, x2 100 and Expand 5, W is 100 + 10 = 110.
    s.W = static_cast<double>(std::llabs(x2 - x) + 2 * static_cast<int64_t>(Expand));
    s.H = static_cast<double>(std::llabs(y2 - y) + 2 * static_cast<int64_t>(Expand));
    // Each half is truncated toward zero before they are added.
    s.CX = static_cast<double>(x / 2 + x2 / 2);
    // With y 3 and y2 5 this gives 1 + 2 = 3, one below the exact midpoint 4.
    s.CY = static_cast<double>(y / 2 + y2 / 2);
    // The rotation is kept in degrees and converted here for Corner.
    s.Theta = DegreesToRadians(O.GetRotation());
    return s;
}

int32_t ObjectCorner(TPCBObject& O, int Number, bool WantY, int32_t Expand)
{
    // The span is rebuilt on every call, so reading all eight corner values computes it eight
    // times.
    TSpan s = SpanOf(O, Expand);
    return Corner(Number, WantY, s.CX, s.CY, s.W, s.H, s.Theta);
}

}  // namespace

int32_t TPCBObject::GetCorner1X(int32_t Expand) { return ObjectCorner(*this, 1, false, Expand); }
int32_t TPCBObject::GetCorner1Y(int32_t Expand) { return ObjectCorner(*this, 1, true, Expand); }
int32_t TPCBObject::GetCorner2X(int32_t Expand) { return ObjectCorner(*this, 2, false, Expand); }
int32_t TPCBObject::GetCorner2Y(int32_t Expand) { return ObjectCorner(*this, 2, true, Expand); }
int32_t TPCBObject::GetCorner3X(int32_t Expand) { return ObjectCorner(*this, 3, false, Expand); }
int32_t TPCBObject::GetCorner3Y(int32_t Expand) { return ObjectCorner(*this, 3, true, Expand); }
int32_t TPCBObject::GetCorner4X(int32_t Expand) { return ObjectCorner(*this, 4, false, Expand); }
int32_t TPCBObject::GetCorner4Y(int32_t Expand) { return ObjectCorner(*this, 4, true, Expand); }

// Off the object's layer, as LayerMatches decides, these report 0 or eNoShape. The minimum size of
// a base object is its GetWidth.
int32_t TPCBObject::GetSizeOnLayer(TLayer Layer) { return LayerMatches(Layer) ? GetSize() : 0; }
int32_t TPCBObject::GetXSizeOnLayer(TLayer Layer) { return LayerMatches(Layer) ? GetXSize() : 0; }
int32_t TPCBObject::GetYSizeOnLayer(TLayer Layer) { return LayerMatches(Layer) ? GetYSize() : 0; }
TShape TPCBObject::GetShapeOnLayer(TLayer Layer) { return LayerMatches(Layer) ? GetShape() : eNoShape; }
int32_t TPCBObject::GetMinSizeOnLayer(TLayer Layer) { return LayerMatches(Layer) ? GetWidth() : 0; }

int32_t TPCBObject::GetLayerCorner1X(TLayer Layer, int32_t Expand) { return LayerMatches(Layer) ? GetCorner1X(Expand) : 0; }
int32_t TPCBObject::GetLayerCorner1Y(TLayer Layer, int32_t Expand) { return LayerMatches(Layer) ? GetCorner1Y(Expand) : 0; }
int32_t TPCBObject::GetLayerCorner2X(TLayer Layer, int32_t Expand) { return LayerMatches(Layer) ? GetCorner2X(Expand) : 0; }
int32_t TPCBObject::GetLayerCorner2Y(TLayer Layer, int32_t Expand) { return LayerMatches(Layer) ? GetCorner2Y(Expand) : 0; }
int32_t TPCBObject::GetLayerCorner3X(TLayer Layer, int32_t Expand) { return LayerMatches(Layer) ? GetCorner3X(Expand) : 0; }
int32_t TPCBObject::GetLayerCorner3Y(TLayer Layer, int32_t Expand) { return LayerMatches(Layer) ? GetCorner3Y(Expand) : 0; }
int32_t TPCBObject::GetLayerCorner4X(TLayer Layer, int32_t Expand) { return LayerMatches(Layer) ? GetCorner4X(Expand) : 0; }
int32_t TPCBObject::GetLayerCorner4Y(TLayer Layer, int32_t Expand) { return LayerMatches(Layer) ? GetCorner4Y(Expand) : 0; }

// A base object's centre line runs between its two points, or is a single point when they
// coincide.
int32_t TPCBObject::GetCentreLineX1(TLayer Layer) { return LayerMatches(Layer) ? GetX() : 0; }
int32_t TPCBObject::GetCentreLineY1(TLayer Layer) { return LayerMatches(Layer) ? GetY() : 0; }
int32_t TPCBObject::GetCentreLineX2(TLayer Layer) { return LayerMatches(Layer) ? GetX2() : 0; }
int32_t TPCBObject::GetCentreLineY2(TLayer Layer) { return LayerMatches(Layer) ? GetY2() : 0; }

void TPCBObject::SetHandle(PcbHandle Value) { FHandle = Value; }
void TPCBObject::SetObjectId(TObjectId Value) { FObjectId = Value; }
void TPCBObject::SetX(int32_t Value) { X = Value; }
void TPCBObject::SetY(int32_t Value) { Y = Value; }
// A single-point object ignores writes to a second point.
void TPCBObject::SetX2(int32_t) {}
void TPCBObject::SetY2(int32_t) {}
void TPCBObject::SetFlags(uint16_t Value) { FFlags = Value; }
void TPCBObject::SetHostWord(uint16_t Value) { FHostWord = Value; }
void TPCBObject::SetLayerCode(TLayer Value) { SetLayer(Value); }
void TPCBObject::SetHostByte(uint8_t Value) { FHostByte = Value; }
void TPCBObject::SetHostValue1(int32_t Value) { FHostValue1 = Value; }
void TPCBObject::SetHostValue2(int32_t Value) { FHostValue2 = Value; }
void TPCBObject::SetExtra1(int32_t) {}
void TPCBObject::SetExtra2(int32_t) {}
void TPCBObject::SetExtra3(int32_t) {}
void TPCBObject::SetTopXSize(int32_t) {}
void TPCBObject::SetTopYSize(int32_t) {}
void TPCBObject::SetMidXSize(int32_t) {}
void TPCBObject::SetMidYSize(int32_t) {}
void TPCBObject::SetBotXSize(int32_t) {}
void TPCBObject::SetBotYSize(int32_t) {}
void TPCBObject::SetHoleSize(int32_t) {}
void TPCBObject::SetTopShape(TShape) {}
void TPCBObject::SetMidShape(TShape) {}
void TPCBObject::SetBotShape(TShape) {}
void TPCBObject::SetName(const std::string&) {}
void TPCBObject::SetRotation(double) {}
void TPCBObject::SetWidth(int32_t) {}
void TPCBObject::SetShape(TShape) {}
void TPCBObject::SetSize(int32_t) {}
void TPCBObject::SetXSize(int32_t) {}
void TPCBObject::SetYSize(int32_t) {}
void TPCBObject::SetViaFlagA(bool) {}
void TPCBObject::SetViaFlagB(bool) {}
void TPCBObject::SetRadius(int32_t) {}
void TPCBObject::SetStartAngle(double) {}
void TPCBObject::SetEndAngle(double) {}
void TPCBObject::SetLineWidth(int32_t) {}
void TPCBObject::SetTextValue(int32_t) {}
void TPCBObject::SetTextFlag(bool) {}
void TPCBObject::SetText(const std::string&) {}
void TPCBObject::SetFromToFlagA(bool) {}
void TPCBObject::SetFromToFlagB(bool) {}

// ---- TPcbPad ------------------------------------------------------------------------------------

void TPcbPad::SetShapeOnLayer(TLayer Layer, TShape Shape)
{
    // A code past LastLayer is ignored rather than written outside the per-layer arrays.
    if (ValidLayer(Layer))
        FShapes[Layer] = Shape;
}

void TPcbPad::SetXSizeOnLayer(TLayer Layer, int32_t Value)
{
    if (ValidLayer(Layer))
        FXSizes[Layer] = Value;
}

void TPcbPad::SetYSizeOnLayer(TLayer Layer, int32_t Value)
{
    if (ValidLayer(Layer))
        FYSizes[Layer] = Value;
}

// Only the cache changes here. The mode reaches the host on the next Exchange, where it also
// decides which per-layer data a write sends.
uint8_t TPcbPad::SetStackMode(uint8_t Mode)
{
    FStackMode = Mode;
    return Mode;
}

int32_t TPcbPad::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The shapes go through reinterpret_cast as the host's shape type, which relies on TShape
    // sharing PcbShape's size and values.
    int32_t result = PcbQueryPad(Direction, FHandle, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostByte,
                                 &FHostValue2, &X, &Y, &FTopXSize, &FTopYSize, &FMidXSize, &FMidYSize, &FBotXSize,
                                 &FBotYSize, &FHoleSize, reinterpret_cast<PcbShape*>(&FTopShape),
                                 reinterpret_cast<PcbShape*>(&FMidShape), reinterpret_cast<PcbShape*>(&FBotShape),
                                 FName.As<PcbShortString20>(), &FByteAfterName, &FByteAfterRotation, &FRotation,
                                 &FBlock1, &FBlock2, &FBlockValue, &FBlock3, &FStackByte1, &FStackByte2,
                                 &FStackValue1, &FStackBlock, &FStackValue2, &FStackValue3, &FStackValue4,
                                 &FPadFlagA, &FPadFlagB);
    // When the main query fails, the stack mode and per-layer data are neither read nor written.
    if (result != 0)
        return result;
    // The stack mode is exchanged before the branch below, because a write uses it to pick what to
    // send.
    PcbQueryPadStackMode(Direction, FHandle, &FStackMode);
    // A read always fetches every layer's shape, sizes, corner radius and corner-radius
    // percentage, whatever the stack mode. The three single percentages are then taken from those
    // arrays.
    if (Direction == ExchangeRead) {
        for (uint8_t L = 0; L <= LastLayer; ++L) {
            PcbQueryPadOrViaShapeOnLayer(FHandle, L, reinterpret_cast<PcbShape*>(&FShapes[L]));
            PcbQueryPadOrViaSizeOnLayer(FHandle, L, &FXSizes[L], &FYSizes[L]);
            PcbQueryPadCornerRadiusOnLayer(FHandle, L, &FCornerRadii[L]);
            PcbQueryPadCRPercentageOnLayer(FHandle, L, &FCRPercentages[L]);
        }
        FTopCRPercentage = FCRPercentages[TopLayer];
        FMidCRPercentage = FCRPercentages[MidLayer30];  // the last of the middle layers read
        FBotCRPercentage = FCRPercentages[BottomLayer];
    } else if (FStackMode == PcbAbi::StackFull) {
        for (uint8_t L = 0; L <= LastLayer; ++L) {
            PcbSetPadShapeOnLayer(FHandle, L, FShapes[L]);
            PcbSetPadSizeOnLayer(FHandle, L, FXSizes[L], FYSizes[L]);
            PcbSetCRPctOnLayer(FHandle, L, FCRPercentages[L]);
        }
    } else {
        // In other modes only the top, bottom and first middle percentages are written, and only
        // when at least one layer's shape is eRoundedRectangular.
        for (uint8_t L = 0; L <= LastLayer; ++L) {
            if (FShapes[L] != eRoundedRectangular)
                continue;
            PcbSetCRPctOnLayer(FHandle, TopLayer, FTopCRPercentage);
            PcbSetCRPctOnLayer(FHandle, BottomLayer, FBotCRPercentage);
            PcbSetCRPctOnLayer(FHandle, MidLayer1, FMidCRPercentage);
        }
    }
    // Success once the main query succeeded; the answers of the later per-layer calls are not
    // checked.
    return 0;
}

bool TPcbPad::GetPadFlagA() { return FPadFlagA != 0; }
void TPcbPad::SetPadFlagA(bool Value) { FPadFlagA = Value ? 1 : 0; }
bool TPcbPad::GetPadFlagB() { return FPadFlagB != 0; }
void TPcbPad::SetPadFlagB(bool Value) { FPadFlagB = Value ? 1 : 0; }
int32_t TPcbPad::GetTopXSize() { return FTopXSize; }
int32_t TPcbPad::GetTopYSize() { return FTopYSize; }
int32_t TPcbPad::GetMidXSize() { return FMidXSize; }
int32_t TPcbPad::GetMidYSize() { return FMidYSize; }
int32_t TPcbPad::GetBotXSize() { return FBotXSize; }
int32_t TPcbPad::GetBotYSize() { return FBotYSize; }
int32_t TPcbPad::GetHoleSize() { return FHoleSize; }
TShape TPcbPad::GetTopShape() { return FTopShape; }
TShape TPcbPad::GetMidShape() { return FMidShape; }
TShape TPcbPad::GetBotShape() { return FBotShape; }
std::string TPcbPad::GetName() { return FName.Str(); }
double TPcbPad::GetRotation() { return FRotation; }
void TPcbPad::SetTopXSize(int32_t Value) { FTopXSize = Value; }
void TPcbPad::SetTopYSize(int32_t Value) { FTopYSize = Value; }
void TPcbPad::SetMidXSize(int32_t Value) { FMidXSize = Value; }
void TPcbPad::SetMidYSize(int32_t Value) { FMidYSize = Value; }
void TPcbPad::SetBotXSize(int32_t Value) { FBotXSize = Value; }
void TPcbPad::SetBotYSize(int32_t Value) { FBotYSize = Value; }
void TPcbPad::SetHoleSize(int32_t Value) { FHoleSize = Value; }
void TPcbPad::SetTopShape(TShape Value) { FTopShape = Value; }
void TPcbPad::SetMidShape(TShape Value) { FMidShape = Value; }
void TPcbPad::SetBotShape(TShape Value) { FBotShape = Value; }
void TPcbPad::SetName(const std::string& Value) { FName = Value; }
void TPcbPad::SetRotation(double Value) { FRotation = Value; }

int32_t TPcbPad::GetXSizeOnLayer(TLayer Layer) { return ValidLayer(Layer) ? FXSizes[Layer] : 0; }
int32_t TPcbPad::GetYSizeOnLayer(TLayer Layer) { return ValidLayer(Layer) ? FYSizes[Layer] : 0; }
TShape TPcbPad::GetShapeOnLayer(TLayer Layer) { return ValidLayer(Layer) ? FShapes[Layer] : eNoShape; }

int32_t TPcbPad::GetMinSizeOnLayer(TLayer Layer)
{
    if (!ValidLayer(Layer))
        return 0;
    // The smaller of the two sizes; when they are equal, either is returned.
    return FXSizes[Layer] < FYSizes[Layer] ? FXSizes[Layer] : FYSizes[Layer];
}

int32_t TPcbPad::GetCornerRadiusOnLayer(TLayer Layer) { return ValidLayer(Layer) ? FCornerRadii[Layer] : 0; }

int32_t TPcbPad::LayerCorner(int Number, bool WantY, TLayer Layer, int32_t Expand)
{
    if (!ValidLayer(Layer))
        return 0;
    // For an X size of 60 and Expand 10, W is 60 + 20 = 80. The 64-bit sum cannot overflow.
    double W = static_cast<double>(static_cast<int64_t>(FXSizes[Layer]) + 2 * static_cast<int64_t>(Expand));
    double H = static_cast<double>(static_cast<int64_t>(FYSizes[Layer]) + 2 * static_cast<int64_t>(Expand));
    // Unlike the base corners, these centre on the pad's own X and Y and use this layer's sizes
    // and the pad's rotation.
    return Corner(Number, WantY, X, Y, W, H, DegreesToRadians(FRotation));
}

int32_t TPcbPad::GetLayerCorner1X(TLayer Layer, int32_t Expand) { return LayerCorner(1, false, Layer, Expand); }
int32_t TPcbPad::GetLayerCorner1Y(TLayer Layer, int32_t Expand) { return LayerCorner(1, true, Layer, Expand); }
int32_t TPcbPad::GetLayerCorner2X(TLayer Layer, int32_t Expand) { return LayerCorner(2, false, Layer, Expand); }
int32_t TPcbPad::GetLayerCorner2Y(TLayer Layer, int32_t Expand) { return LayerCorner(2, true, Layer, Expand); }
int32_t TPcbPad::GetLayerCorner3X(TLayer Layer, int32_t Expand) { return LayerCorner(3, false, Layer, Expand); }
int32_t TPcbPad::GetLayerCorner3Y(TLayer Layer, int32_t Expand) { return LayerCorner(3, true, Layer, Expand); }
int32_t TPcbPad::GetLayerCorner4X(TLayer Layer, int32_t Expand) { return LayerCorner(4, false, Layer, Expand); }
int32_t TPcbPad::GetLayerCorner4Y(TLayer Layer, int32_t Expand) { return LayerCorner(4, true, Layer, Expand); }

int32_t TPcbPad::CentreLine(bool SecondEnd, bool WantY, TLayer Layer)
{
    if (!ValidLayer(Layer))
        return 0;
    // The halves use integer division, so sizes 60 and 61 both give 30.
    int32_t a = FXSizes[Layer] / 2;
    int32_t b = FYSizes[Layer] / 2;
    // Equal halves mean there is no line, and both ends are the pad's centre. Sizes 60 and 61 land
    // here too.
    if (a == b)
        return WantY ? Y : X;
    double sign = SecondEnd ? 1.0 : -1.0;
    // Each end sits (longer half minus shorter half) from the centre along the longer side. For X
    // size 100, Y size 40 and rotation 0, d is 30 and the ends are X - 30 and X + 30 with Y
    // unchanged.
    if (b < a) {
        // Along the pad's rotation.
        double theta = DegreesToRadians(FRotation);
        double d = static_cast<double>(static_cast<int64_t>(a) - b);
        return WantY ? Coord(Y + sign * std::sin(theta) * d) : Coord(X + sign * std::cos(theta) * d);
    }
    // Across it.
    double phi = DegreesToRadians(90.0 - FRotation);
    double d = static_cast<double>(static_cast<int64_t>(b) - a);
    return WantY ? Coord(Y - sign * std::sin(phi) * d) : Coord(X + sign * std::cos(phi) * d);
}

int32_t TPcbPad::GetCentreLineX1(TLayer Layer) { return CentreLine(false, false, Layer); }
int32_t TPcbPad::GetCentreLineY1(TLayer Layer) { return CentreLine(false, true, Layer); }
int32_t TPcbPad::GetCentreLineX2(TLayer Layer) { return CentreLine(true, false, Layer); }
int32_t TPcbPad::GetCentreLineY2(TLayer Layer) { return CentreLine(true, true, Layer); }

// ---- TPcbTrack ----------------------------------------------------------------------------------

int32_t TPcbTrack::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The track query carries the second point, the width and three extra values after the shared
    // fields.
    return PcbQueryTrack(Direction, FHandle, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostByte, &FHostValue2, &X,
                         &Y, &FX2, &FY2, &FWidth, &FExtra1, &FExtra2, &FExtra3);
}

void TPcbTrack::MoveBy(int32_t DX, int32_t DY)
{
    // The base moves the first point and this moves the second, so the track keeps its length and
    // direction.
    TPCBObject::MoveBy(DX, DY);
    FX2 += DX;
    FY2 += DY;
}

int32_t TPcbTrack::GetX2() { return FX2; }
int32_t TPcbTrack::GetY2() { return FY2; }
int32_t TPcbTrack::GetExtra1() { return FExtra1; }
int32_t TPcbTrack::GetExtra2() { return FExtra2; }
int32_t TPcbTrack::GetExtra3() { return FExtra3; }
int32_t TPcbTrack::GetWidth() { return FWidth; }
void TPcbTrack::SetX2(int32_t Value) { FX2 = Value; }
void TPcbTrack::SetY2(int32_t Value) { FY2 = Value; }
void TPcbTrack::SetExtra1(int32_t Value) { FExtra1 = Value; }
void TPcbTrack::SetExtra2(int32_t Value) { FExtra2 = Value; }
void TPcbTrack::SetExtra3(int32_t Value) { FExtra3 = Value; }
void TPcbTrack::SetWidth(int32_t Value) { FWidth = Value; }

// ---- TPcbArc ------------------------------------------------------------------------------------

int32_t TPcbArc::Exchange(uint8_t Direction)
{
    // The arc is held as a centre in X and Y, with a radius, two double angles and a line width.
    ExchangeBitFields(Direction);
    return PcbQueryArc(Direction, FHandle, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostByte, &FHostValue2, &X,
                       &Y, &FRadius, &FStartAngle, &FEndAngle, &FLineWidth, &FExtra1);
}

int32_t TPcbArc::GetExtra1() { return FExtra1; }
int32_t TPcbArc::GetRadius() { return FRadius; }
double TPcbArc::GetStartAngle() { return FStartAngle; }
double TPcbArc::GetEndAngle() { return FEndAngle; }
int32_t TPcbArc::GetLineWidth() { return FLineWidth; }
void TPcbArc::SetExtra1(int32_t Value) { FExtra1 = Value; }
void TPcbArc::SetRadius(int32_t Value) { FRadius = Value; }
void TPcbArc::SetStartAngle(double Value) { FStartAngle = Value; }
void TPcbArc::SetEndAngle(double Value) { FEndAngle = Value; }
void TPcbArc::SetLineWidth(int32_t Value) { FLineWidth = Value; }

// ---- Layers -------------------------------------------------------------------------------------

TLayerObject::TLayerObject(PcbHandle BoardHandle, TLayer Layer) : FBoardHandle(BoardHandle), FLayer(Layer)
{
    // A code outside the classic range gets an empty name instead of reading past LayerNames.
    FName = ValidLayer(Layer) ? LayerNames[Layer] : "";
}

int32_t TLayerObject::ExchangeDielectric(uint8_t Direction)
{
    return PcbQueryLayerDielectric(Direction, FLayer, FBoardHandle, FDielectricMaterial.As<PcbShortString255>(),
                                   &FDielectricKind, &FDielectricConstant, &FDielectricHeight);
}

int32_t TLayerObject::Exchange(uint8_t Direction)
{
    // The previous and next links are exchanged as the host's layer type through casts into the
    // TLayer fields. FirstLayer and NextLayer walk these links.
    int32_t result = PcbQueryLayer(Direction, FLayer, FBoardHandle, FName.As<PcbShortString255>(), &FCopperThickness,
                                   &FHostByte1, &FHostByte2, reinterpret_cast<PcbLayer*>(&FPreviousLayer),
                                   reinterpret_cast<PcbLayer*>(&FNextLayer), &FLayerExtra);
    // The dielectric answer is dropped; only the layer query's answer is returned.
    ExchangeDielectric(Direction);
    return result;
}

int32_t TInternalPlane::Exchange(uint8_t Direction)
{
    // The same as the layer query, except a net name takes the place of the last extra value.
    int32_t result = PcbQueryInternalPlane(Direction, FLayer, FBoardHandle, FName.As<PcbShortString255>(),
                                           &FCopperThickness, &FHostByte1, &FHostByte2,
                                           reinterpret_cast<PcbLayer*>(&FPreviousLayer),
                                           reinterpret_cast<PcbLayer*>(&FNextLayer), FNetName.As<PcbShortString255>());
    ExchangeDielectric(Direction);
    return result;
}

// ---- TPcbBoard ----------------------------------------------------------------------------------

TPcbBoard::TPcbBoard(PcbHandle AHandle) : FHandle(AHandle)
{
    // Every classic code gets an object. Codes from InternalPlane1 to InternalPlane16 get the
    // plane subclass, which also carries a net name and has its own Exchange.
    for (int code = TopLayer; code <= LastLayer; ++code) {
        TLayer layer = static_cast<TLayer>(code);
        if (code >= InternalPlane1 && code <= InternalPlane16)
            FLayers[code] = std::make_unique<TInternalPlane>(AHandle, layer);
        else
            FLayers[code] = std::make_unique<TLayerObject>(AHandle, layer);
    }
}

TPcbBoard::~TPcbBoard() = default;

int32_t TPcbBoard::AddObject(PcbHandle AHandle)
{
    // A zero handle is refused with 1 without calling the host.
    if (AHandle == 0)
        return 1;
    return PcbAddObjectToContainer(FHandle, AHandle);
}

TLayerObject* TPcbBoard::LayerObject(int Code) const
{
    // A code from the host may lie outside the classic set: there is no layer object for it.
    if (Code < TopLayer || Code > LastLayer)
        return nullptr;
    return FLayers[static_cast<size_t>(Code)].get();
}

TLayerObject* TPcbBoard::FirstLayer() const
{
    // The first layer is the lowest code whose previous link is NoLayer. If no layer has that,
    // nullptr is returned and any walk of the stack is empty.
    for (int code = TopLayer; code <= LastLayer; ++code)
        if (FLayers[code] && FLayers[code]->FPreviousLayer == NoLayer)
            return FLayers[code].get();
    return nullptr;
}

TLayerObject* TPcbBoard::NextLayer(const TLayerObject* Layer) const
{
    // Follows the next link; a link outside TopLayer..LastLayer ends the walk with nullptr.
    return Layer ? LayerObject(Layer->FNextLayer) : nullptr;
}

int32_t TPcbBoard::LayerStackPosition(const TLayerSet& Layers, const TLayerObject* Layer) const
{
    // A null layer, or one not in the set, has position 0.
    if (!Layer || !Layers.test(Layer->FLayer))
        return 0;
    int32_t count = 0;
    // The host's links may form a cycle: the walk ends at the first layer it meets again.
    TLayerSet visited;
    // Counts the set's members from the first layer down to Layer inclusive. If the stack runs A,
    // B, C and the set holds A and C, C's position is 2. If Layer is never reached, the count
    // covers every member met.
    for (TLayerObject* p = FirstLayer(); p && !visited.test(p->FLayer); p = NextLayer(p)) {
        visited.set(p->FLayer);
        if (Layers.test(p->FLayer))
            ++count;
        if (p == Layer)
            break;
    }
    return count;
}

void TPcbBoard::ExchangeLayerPairs(uint8_t Direction)
{
    if (Direction == ExchangeRead) {
        // A read rebuilds the list from scratch, so pairs removed on the host do not linger.
        FLayerPairs.clear();
        int32_t count = 0;
        // A failing count query reads as no pairs.
        if (PcbQueryBoardLayerPairsCount(FHandle, &count, ExchangeRead) != 0)
            count = 0;
        for (int32_t i = 0; i < count; ++i) {
            auto pair = std::make_unique<TPcblayerPair>();
            // The host hands the second flag before the first.
            PcbQueryBoardLayerPairAt(ExchangeRead, FHandle, i, &pair->FHighLayer, &pair->FLowLayer, &pair->FPairFlag2,
                                     &pair->FPairFlag1);
            TLayerObject* low = LayerObject(pair->GetLowLayer());
            TLayerObject* high = LayerObject(pair->GetHighLayer());
            // The stack positions order the name so the upper layer comes first, whichever end the
            // host calls low. Low at position 3 and high at 1 gives "high - low". A missing layer
            // has position 0 and an empty name.
            int32_t p = LayerStackPosition(CopperLayers(), low);
            int32_t q = LayerStackPosition(CopperLayers(), high);
            std::string lowName = low ? low->FName.Str() : std::string();
            std::string highName = high ? high->FName.Str() : std::string();
            pair->FName = p <= q ? lowName + " - " + highName : highName + " - " + lowName;
            FLayerPairs.push_back(std::move(pair));
        }
        return;
    }
    // A write sends the count first, then each pair at its index, in the same argument order as
    // the read.
    int32_t count = static_cast<int32_t>(FLayerPairs.size());
    PcbQueryBoardLayerPairsCount(FHandle, &count, ExchangeWrite);
    for (size_t i = 0; i < FLayerPairs.size(); ++i) {
        TPcblayerPair& pair = *FLayerPairs[i];
        PcbQueryBoardLayerPairAt(Direction, FHandle, static_cast<int32_t>(i), &pair.FHighLayer, &pair.FLowLayer,
                                 &pair.FPairFlag2, &pair.FPairFlag1);
    }
}

int32_t TPcbBoard::Exchange(uint8_t Direction)
{
    int32_t result = PcbQueryBoardLegacyLayer(Direction, FHandle, &FHostValue1, FName.As<PcbShortString255>(),
                                              &FIsLibrary, &FXOrigin, &FYOrigin, &FHostValue2, &FHostValue3,
                                              &FHostByte, &FBoardLayer, &FHostValue4);

    // Both unnamed outputs go to one scratch byte, so neither is kept.
    for (uint8_t code = TopLayer; code <= LastLayer; ++code) {
        uint8_t scratch = 0;
        PcbQueryBoardLayerInfo(Direction, FHandle, code, &scratch, &scratch, &FLayerInfo[code]);
    }
    for (int code = TopLayer; code <= LastLayer; ++code) {
        // The layers are this board's, also after its handle was replaced by another document's.
        FLayers[code]->FBoardHandle = FHandle;
        FLayers[code]->Exchange(Direction);
    }

    PcbQueryBoardSplitPlaneMode(Direction, FHandle, &FSplitPlaneMode);

    PcbQueryBoardGridsEx(Direction, FHandle, &FGridByte1, &FGridByte2, &FGridByte3, &FGridByte4, &FGridValue1,
                         &FGridPair1, &FGridValue2, &FGridValue3, &FGridInt, &FGridByte5, &FGridValue4, &FGridPair2,
                         &FGridValue5, &FGridValue6);
    // Each 16-byte grid value keeps its first half; its second half is the 8-byte value after it.
    std::memcpy(FGridPair1 + 8, FGridValue2, 8);
    std::memcpy(FGridPair2 + 8, FGridValue5, 8);

    // The 22 output option bytes are passed as consecutive elements of one array.
    uint8_t* o = FOutputBytes.data();
    PcbQueryBoardOutputOptions(Direction, FHandle, &FOutputInt1, &FOutputInt2, o, o + 1, o + 2, o + 3, o + 4, o + 5,
                               o + 6, o + 7, o + 8, o + 9, o + 10, o + 11, o + 12, o + 13, o + 14, o + 15, o + 16,
                               o + 17, o + 18, o + 19, o + 20, o + 21);
    // These run from 1 to the count inclusive, so element 0 of each array is never exchanged.
    for (int32_t i = 1; i <= PcbAbi::OutputLayerCount; ++i)
        PcbQueryBoardOutputOptionsPlotLayers(Direction, FHandle, i, &FPlotLayers[static_cast<size_t>(i)]);
    for (int32_t i = 1; i <= PcbAbi::OutputLayerCount; ++i)
        PcbQueryBoardOutputOptionsFlipLayers(Direction, FHandle, i, &FFlipLayers[static_cast<size_t>(i)]);

    uint8_t* g = FGerberBytes.data();
    uint32_t* gi = FGerberInts.data();
    PcbQueryBoardGerberOptions(Direction, FHandle, g, g + 1, g + 2, g + 3, g + 4, g + 5, g + 6, gi, gi + 1, gi + 2,
                               gi + 3, gi + 4, FGerberText.As<PcbShortString255>(), gi + 5, g + 7, g + 8, gi + 6,
                               gi + 7, g + 9);

    uint8_t* p = FPrinterBytes.data();
    PcbQueryBoardPrinterOptions(Direction, FHandle, FPrinterText1.As<PcbShortString255>(),
                                FPrinterText2.As<PcbShortString255>(), FPrinterText3.As<PcbShortString255>(), p, p + 1,
                                p + 2, p + 3, p + 4, p + 5, &FPrinterInt1, &FPrinterValues[0], &FPrinterValues[1],
                                &FPrinterValues[2], &FPrinterBlock, p + 6, p + 7, &FPrinterValues[3],
                                &FPrinterValues[4], &FPrinterValues[5], &FPrinterInt2, &FPrinterInt3, p + 8, p + 9,
                                p + 10, p + 11, p + 12);
    // The pens are numbered from 1 as well, and element 0 is never exchanged.
    for (int32_t i = 1; i <= PcbAbi::PlotterPenCount; ++i) {
        TPlotterPen& pen = FPlotterPens[static_cast<size_t>(i)];
        PcbQueryBoardPrinterOptionsPlotterPen(Direction, FHandle, i, &pen.FValue1, &pen.FValue2);
    }
    // One composite entry per classic layer code, indexed by the code itself.
    for (uint8_t code = TopLayer; code <= LastLayer; ++code) {
        TCompositeLayer& c = FCompositeLayers[code];
        PcbQueryBoardPrinterOptionsCompositeLayer(Direction, FHandle, code, &c.FValue1, &c.FValue2, &c.FByte,
                                                  &c.FValue3);
    }

    uint8_t* b = FPlacerBytes.data();
    PcbQueryBoardAdvancedPlacerOptions(Direction, FHandle, FPlacerText1.As<PcbShortString255>(),
                                       FPlacerText2.As<PcbShortString255>(), b, b + 1, b + 2, b + 3);
    PcbQueryBoardEngineeringChangeOrderOptions(Direction, FHandle, &FChangeOrderByte,
                                               FChangeOrderText.As<PcbShortString255>());

    // Layer pairs come after the layers because a read names and orders them from the names and
    // links just exchanged.
    ExchangeLayerPairs(Direction);

    TExternalDielectric& d1 = FExternalDielectrics[0];
    TExternalDielectric& d2 = FExternalDielectrics[1];
    PcbQueryBoardExternalDielectrics(Direction, FHandle, d1.FMaterial.As<PcbShortString255>(), &d1.FKind,
                                     &d1.FConstant, &d1.FHeight, d2.FMaterial.As<PcbShortString255>(), &d2.FKind,
                                     &d2.FConstant, &d2.FHeight);
    // Only the legacy query's answer is returned; the answers of all later calls are dropped.
    return result;
}

// ---- TPcbVia ------------------------------------------------------------------------------------

int32_t TPcbVia::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The layer goes through a PcbLayer local because the host wants that type, and it is stored
    // back after the call in both directions.
    PcbLayer layer = GetLayer();
    int32_t result = PcbQueryVia(Direction, FHandle, &FFlags, &FHostWord, &layer, &FHostValue1, &FHostByte,
                                 &FHostValue2, &X, &Y, &FSize, &FHoleSize, &FViaFlag1, &FViaFlag2, &FPadFlagA,
                                 &FPadFlagB);
    SetLayer(static_cast<TLayer>(layer));
    return result;
}

int32_t TPcbVia::GetSize() { return FSize; }
void TPcbVia::SetSize(int32_t Value) { FSize = Value; }
int32_t TPcbVia::GetHoleSize() { return FHoleSize; }
void TPcbVia::SetHoleSize(int32_t Value) { FHoleSize = Value; }
bool TPcbVia::GetViaFlagA() { return FViaFlag1 != 0; }
void TPcbVia::SetViaFlagA(bool Value) { FViaFlag1 = Value; }
bool TPcbVia::GetViaFlagB() { return FViaFlag2 != 0; }
void TPcbVia::SetViaFlagB(bool Value) { FViaFlag2 = Value; }
bool TPcbVia::GetPadFlagA() { return FPadFlagA != 0; }
void TPcbVia::SetPadFlagA(bool Value) { FPadFlagA = Value; }
bool TPcbVia::GetPadFlagB() { return FPadFlagB != 0; }
void TPcbVia::SetPadFlagB(bool Value) { FPadFlagB = Value; }

int32_t TPcbVia::GetSizeOnLayer(TLayer Layer)
{
    PcbCoord x = 0, y = 0;
    // Asks the host directly instead of using a cache. A failure gives 0; otherwise only the X
    // size is returned.
    if (PcbQueryPadOrViaSizeOnLayer(FHandle, Layer, &x, &y) != 0)
        return 0;
    return x;
}

TShape TPcbVia::GetShapeOnLayer(TLayer Layer)
{
    PcbShape shape = eNoShape;
    // A failed query reports eNoShape, whatever the local holds.
    if (PcbQueryPadOrViaShapeOnLayer(FHandle, Layer, &shape) != 0)
        return eNoShape;
    return static_cast<TShape>(shape);
}

// ---- TPcbText -----------------------------------------------------------------------------------

int32_t TPcbText::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The text query's answer is not kept; the returned answer starts from the TrueType query.
    PcbQueryText(Direction, FHandle, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostByte, &FHostValue2, &X, &Y,
                 &FSize, &FTextValue, &FRotation, &FTextFlag, FText.As<PcbShortString254>(), &FLineWidth, &FExtra2,
                 &FExtra3);
    int32_t result = PcbQueryTrueTypeTextInfo(Direction, FHandle, &FTrueTypeFlag, FFontName.As<PcbShortString255>(),
                                              &FFont1, &FFont2, &FFont3, &FTrueTypeValue);
    std::string display;
    // The designator display string is fetched in both directions and is only stored locally.
    PcbGetDesignatorDisplayString(FHandle, display);
    FDisplayText = display;
    // A bar-code answer of exactly 1 replaces the result; any other answer leaves the TrueType
    // query's result.
    if (PcbQueryBarCodeTextInfo(Direction, FHandle, &FBarCodeFlag, &FBarCode1, &FBarCode2, &FBarCode3) == 1)
        result = 1;
    return result;
}

int32_t TPcbText::GetSize() { return FSize; }
void TPcbText::SetSize(int32_t Value) { FSize = Value; }
int32_t TPcbText::GetTextValue() { return FTextValue; }
void TPcbText::SetTextValue(int32_t Value) { FTextValue = Value; }
double TPcbText::GetRotation() { return FRotation; }
void TPcbText::SetRotation(double Value) { FRotation = Value; }
bool TPcbText::GetTextFlag() { return FTextFlag != 0; }
void TPcbText::SetTextFlag(bool Value) { FTextFlag = Value; }
std::string TPcbText::GetText() { return FText.Str(); }
void TPcbText::SetText(const std::string& Value) { FText = Value; }
// Width and line width are the same field for text.
int32_t TPcbText::GetWidth() { return FLineWidth; }
int32_t TPcbText::GetLineWidth() { return FLineWidth; }
void TPcbText::SetLineWidth(int32_t Value) { FLineWidth = Value; }
int32_t TPcbText::GetExtra2() { return FExtra2; }
void TPcbText::SetExtra2(int32_t Value) { FExtra2 = Value; }
int32_t TPcbText::GetExtra3() { return FExtra3; }
void TPcbText::SetExtra3(int32_t Value) { FExtra3 = Value; }

// ---- TPcbFill -----------------------------------------------------------------------------------

int32_t TPcbFill::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // A fill is a rectangle from X, Y to its second point, with its own rotation.
    return PcbQueryFill(Direction, FHandle, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostByte, &FHostValue2, &X,
                        &Y, &FX2, &FY2, &FExtra1, &FRotation);
}

void TPcbFill::MoveBy(int32_t DX, int32_t DY)
{
    // Both corners move together, so the fill keeps its size.
    TPCBObject::MoveBy(DX, DY);
    FX2 += DX;
    FY2 += DY;
}

int32_t TPcbFill::GetX2() { return FX2; }
void TPcbFill::SetX2(int32_t Value) { FX2 = Value; }
int32_t TPcbFill::GetY2() { return FY2; }
void TPcbFill::SetY2(int32_t Value) { FY2 = Value; }
int32_t TPcbFill::GetExtra1() { return FExtra1; }
void TPcbFill::SetExtra1(int32_t Value) { FExtra1 = Value; }
// Together with GetX2 and GetY2, this makes the base corner getters give the fill's rectangle
// turned about its midpoint.
double TPcbFill::GetRotation() { return FRotation; }
void TPcbFill::SetRotation(double Value) { FRotation = Value; }

// ---- TPcbFromTo ---------------------------------------------------------------------------------

int32_t TPcbFromTo::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The from-to query carries no flags or layer, so those cached fields are left as they were.
    return PcbQueryFromTo(Direction, FHandle, &FHostWord, &X, &Y, &FFromToFlag1, &FX2, &FY2, &FFromToFlag2,
                          &FHostValue1);
}

int32_t TPcbFromTo::GetX2() { return FX2; }
void TPcbFromTo::SetX2(int32_t Value) { FX2 = Value; }
int32_t TPcbFromTo::GetY2() { return FY2; }
void TPcbFromTo::SetY2(int32_t Value) { FY2 = Value; }
bool TPcbFromTo::GetFromToFlagA() { return FFromToFlag1 != 0; }
void TPcbFromTo::SetFromToFlagA(bool Value) { FFromToFlag1 = Value; }
bool TPcbFromTo::GetFromToFlagB() { return FFromToFlag2 != 0; }
void TPcbFromTo::SetFromToFlagB(bool Value) { FFromToFlag2 = Value; }

// ---- Nets and components ------------------------------------------------------------------------

int32_t TPcbNet::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The net query carries no coordinates or layer; GetName reads the cached name.
    return PcbQueryNet(Direction, FHandle, &FHostWord, FName.As<PcbShortString255>(), &FNetByte1, &FNetByte2);
}

std::string TPcbNet::GetName() { return FName.Str(); }

int32_t TPcbComponent::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    PcbQueryComponentChannelOffset(Direction, FHandle, &FChannelOffset);
    PcbQueryComponentKind(Direction, FHandle, &FKind);
    PcbLayer layer = GetLayer();
    // The layer goes through a PcbLayer local, as for the via, and is written back after the call.
    int32_t result = PcbQueryComponent(Direction, FHandle, &FFlags, &FHostWord, &layer, &FHostByte, &FNameTextHandle,
                                       &FSecondHandle, &FBlock, &FCompByte1, &FCompByte2, &X, &Y, &FCompValue,
                                       &FRotation, &FTrailingByte);
    SetLayer(static_cast<TLayer>(layer));
    PcbQueryComponentEx(Direction, FHandle, &FExValue1, &FExByte1, &FExByte2, &FExValue2);
    PcbQueryComponentSourceLinks(Direction, FHandle, FSourceLinks[0].As<PcbShortString255>(),
                                 FSourceLinks[1].As<PcbShortString255>(), FSourceLinks[2].As<PcbShortString255>(),
                                 FSourceLinks[3].As<PcbShortString255>(), FSourceLinks[4].As<PcbShortString255>(),
                                 FSourceLinks[5].As<PcbShortString255>(), FSourceLinks[6].As<PcbShortString255>(),
                                 FSourceLinks[7].As<PcbShortString255>());
    PcbQueryDefaultPCB3DModel(Direction, FHandle, FDefaultModel.As<PcbShortString255>());
    return result;
}

// The name lives in a separate text object. GetObjectText wraps that handle, reads it and returns
// its text, and a zero handle gives an empty name.
std::string TPcbComponent::GetName()
{
    std::string s;
    GetObjectText(FNameTextHandle, s);
    return s;
}

double TPcbComponent::GetRotation() { return FRotation; }

// ---- Polygons, regions, split planes ------------------------------------------------------------

TPcbPolygon::TPcbPolygon(PcbHandle AHandle) : TPcbGroupObject(AHandle), FOutline(sizeof(PcbOutlineBlock), 0)
{
    // The initializer sized FOutline to one zero-filled host block. The kind id is set here for
    // this class.
    FObjectId = otPolygon;
}

int32_t TPcbPolygon::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The outline travels as that one raw block inside FOutline.
    return PcbQueryPolygon(Direction, FHandle, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostByte, &FPolyByte2,
                           &FPolyByte3, &FPolyByte4, &FPolyValue1, &FPolyValue2, &FPolyTrailing1, &FPolyTrailing2,
                           &FPolyValue3, &FPolyByte1, &FPolyValue4,
                           reinterpret_cast<PcbOutlineBlock*>(FOutline.data()));
}

int32_t TPCBRegion::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The region query takes a leading byte before the flags, unlike the other kinds.
    return PcbQueryRegion(Direction, FHandle, &FRegionByte, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostByte,
                          &FHostValue2, &FRegionValue2, &FRegionValue1, &FLead1, &FLead2, &FLead3, &FLead4);
}

TPcbSplitPlane::TPcbSplitPlane(PcbHandle AHandle) : TPcbGroupObject(AHandle), FOutline(sizeof(PcbOutlineBlock), 0)
{
    FObjectId = otSplitPlane;
}

int32_t TPcbSplitPlane::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The split plane's outline is exchanged the same way as a polygon's, as one raw block.
    return PcbQuerySplitPlane(Direction, FHandle, &FFlags, &FHostWord, &FLayer, &FHostValue1, &FHostByte, &FByte,
                              &FValue, reinterpret_cast<PcbOutlineBlock*>(FOutline.data()));
}

// ---- Dimensions and coordinates -----------------------------------------------------------------

int32_t TPcbDimension::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    int32_t r1 = PcbQueryDimension(Direction, FHandle, &FFlags, &FHostWord, &FHostByte, &X, &Y, &FDimValue1,
                                   &FDimValue2, &FLayer, &FDimValue3, &FDimValue4, &FDimValue5, &FDimValue6,
                                   &FDimValue7, &FDimByte);
    // The table has room for 200 entries: a count from the caller or the host is held to it.
    FReferenceCount = std::clamp(FReferenceCount, 0, MaxReferences);
    // Clamping before the call keeps a written count in range; clamping after it bounds a count
    // the host reports.
    PcbReferences_Count(Direction, FHandle, &FReferenceCount);
    FReferenceCount = std::clamp(FReferenceCount, 0, MaxReferences);
    // Entries up to the clamped count are exchanged by index, and entries past it are left
    // untouched.
    for (int32_t i = 0; i < FReferenceCount; ++i) {
        TPcbDimensionReference& e = FReferences[static_cast<size_t>(i)];
        PcbReferences_At(Direction, FHandle, i, &e.V1, &e.V2, &e.V3, &e.V4);
    }
    int32_t r2 = PcbQueryExtDimension(Direction, FHandle, &FExtDimensionByte, &FExt1, &FExt2, &FExt3, &FExtByte1,
                                      &FExt4, FExtText1.As<PcbShortString255>(), &FExtByte2, &FExt5,
                                      FExtText2.As<PcbShortString255>(), FExtText3.As<PcbShortString255>(),
                                      &FExtBlock, &FExt6, &FExt7, &FExt8, &FExtByte3, &FExt9, &FExt10, &FExt11);
    // Either failure is reported: the two answers and'ed could read as success.
    return r1 != 0 ? r1 : r2;
}

int32_t TPcbCoordinate::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // Six trailing values follow the layer in the coordinate query.
    return PcbQueryCoordinate(Direction, FHandle, &FFlags, &FHostWord, &FHostByte, &X, &Y, &FLayer, &FValues[0],
                              &FValues[1], &FValues[2], &FValues[3], &FValues[4], &FValues[5]);
}

// ---- Object classes -----------------------------------------------------------------------------

int32_t TPCBObjectClass::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    int32_t result = PcbQueryClass(Direction, FHandle, &FHostWord, &FClassByte1, &FClassByte2,
                                   FName.As<PcbShortString255>());
    // In these two directions the cached list replaces the host's list: all members are removed,
    // then each is added cut to 255 characters. The result is the last call's answer.
    if (Direction == 0 || Direction == 2) {
        result = PcbRemoveAllMembersFromClass(FHandle);
        for (const std::string& member : FMembers)
            result = PcbAddMemberToClass(FHandle, member.substr(0, 255));
        return result;
    }
    // Any answer but 0 ends the list: a failing host must not keep the loop going.
    for (int32_t i = 0;; ++i) {
        TShortString<255> name;
        result = PcbGetMemberFromClassAt(FHandle, i, name.As<PcbShortString255>());
        if (result != 0)
            return result;
        // Members are appended in the order the host hands them out.
        FMembers.push_back(name.Str());
    }
}

// ---- Rules, from-tos, violations ----------------------------------------------------------------

int32_t TPcbRule::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // Seven bytes, four texts, two bytes, four values and six more texts, in that argument order.
    return PcbQueryRule(Direction, FHandle, &FBytes[0], &FBytes[1], &FBytes[2], &FBytes[3], &FBytes[4], &FBytes[5],
                        &FBytes[6], FTexts[0].As<PcbShortString255>(), FTexts[1].As<PcbShortString255>(),
                        FTexts[2].As<PcbShortString255>(), FTexts[3].As<PcbShortString255>(), &FByte8, &FByte9,
                        &FValues[0], &FValues[1], &FValues[2], &FValues[3], FMoreTexts[0].As<PcbShortString255>(),
                        FMoreTexts[1].As<PcbShortString255>(), FMoreTexts[2].As<PcbShortString255>(),
                        FMoreTexts[3].As<PcbShortString255>(), FMoreTexts[4].As<PcbShortString255>(),
                        FMoreTexts[5].As<PcbShortString255>());
}

int32_t TPcbManualFromTo::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // Three texts and one value, with no flags or layer.
    return PcbQueryManualFromTo(Direction, FHandle, &FHostWord, FTexts[0].As<PcbShortString255>(),
                                FTexts[1].As<PcbShortString255>(), FTexts[2].As<PcbShortString255>(), &FValue);
}

int32_t TPcbViolation::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // A violation carries two texts and three values.
    return PcbQueryViolation(Direction, FHandle, FText1.As<PcbShortString255>(), FText2.As<PcbShortString255>(),
                             &FValue1, &FValue2, &FValue3);
}

// ---- Embedded objects and boards ----------------------------------------------------------------

TPcbEmbedded::TPcbEmbedded(PcbHandle AHandle) : TPCBObject(AHandle), FData(new uint8_t[sizeof(PcbEmbeddedData)]())
{
    // The new expression's () value-initialises FData, so the host block starts zeroed.
    FObjectId = otEmbedded;
}

int32_t TPcbEmbedded::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    return PcbQueryEmbedded(Direction, FHandle, FName.As<PcbShortString255>(),
                            reinterpret_cast<PcbEmbeddedData*>(FData.get()));
}

int32_t TPcbEmbeddedBoard::Exchange(uint8_t Direction)
{
    ExchangeBitFields(Direction);
    // The embedded board query carries a position, a name, four values, a block and the text flag.
    return PcbQueryEmbeddedBoard(Direction, FHandle, &FFlags, &FHostWord, &FHostByte, &X, &Y,
                                 FName.As<PcbShortString255>(), &FValue1, &FValue2, &FValue3, &FValue4, &FBlock,
                                 &FTextFlag, &FTrailingByte);
}

bool TPcbEmbeddedBoard::GetTextFlag() { return FTextFlag != 0; }
void TPcbEmbeddedBoard::SetTextFlag(bool Value) { FTextFlag = Value; }

// ---- The factory --------------------------------------------------------------------------------

std::unique_ptr<TPCBObject> CreatePcbObjectFromHandle(PcbHandle AHandle)
{
    // Only the low seven bits of the host id pick the class.
    const uint8_t kind = PcbGetObjectIdFromObjectHandle(AHandle) & 0x7F;
    std::unique_ptr<TPCBObject> o;
    switch (kind) {
    case otArc: o.reset(new TPcbArc(AHandle)); break;
    case otPad: o.reset(new TPcbPad(AHandle)); break;
    case otVia: o.reset(new TPcbVia(AHandle)); break;
    case otTrack: o.reset(new TPcbTrack(AHandle)); break;
    case otText: o.reset(new TPcbText(AHandle)); break;
    case otFill: o.reset(new TPcbFill(AHandle)); break;
    case otFromTo: o.reset(new TPcbFromTo(AHandle)); break;
    case otNet: o.reset(new TPcbNet(AHandle)); break;
    case otComponent: o.reset(new TPcbComponent(AHandle)); break;
    case otPolygon: o.reset(new TPcbPolygon(AHandle)); break;
    case otRegion: o.reset(new TPCBRegion(AHandle)); break;
    case otComponentBody: o.reset(new TPcbComponentBody(AHandle)); break;
    case otDimension: o.reset(new TPcbDimension(AHandle)); break;
    case otCoordinate: o.reset(new TPcbCoordinate(AHandle)); break;
    case otObjectClass: o.reset(new TPCBObjectClass(AHandle)); break;
    case otRule: o.reset(new TPcbRule(AHandle)); break;
    case otManualFromTo: o.reset(new TPcbManualFromTo(AHandle)); break;
    case otDifferentialPair: o.reset(new TPcbDifferentialPair(AHandle)); break;
    case otViolation: o.reset(new TPcbViolation(AHandle)); break;
    case otEmbedded: o.reset(new TPcbEmbedded(AHandle)); break;
    case otEmbeddedBoard: o.reset(new TPcbEmbeddedBoard(AHandle)); break;
    case otSplitPlane: o.reset(new TPcbSplitPlane(AHandle)); break;
    case otBoardOutline: o.reset(new TPcbBoardOutline(AHandle)); break;
    // An unknown kind returns nullptr without reading anything.
    default: return nullptr;
    }
    // Every object is read from the host before it is returned, so callers get its fields filled.
    o->Exchange(ExchangeRead);
    return o;
}

void GetObjectText(PcbHandle AHandle, std::string& S)
{
    // Clearing first means a zero handle or an unknown kind leaves S empty.
    S.clear();
    if (AHandle == 0)
        return;
    std::unique_ptr<TPCBObject> o = CreatePcbObjectFromHandle(AHandle);
    // Uses the created kind's GetText; kinds without text give the base's empty string.
    if (o)
        S = o->GetText();
}
