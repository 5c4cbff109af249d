// Client-side wrappers of the host's PCB objects and documents. A wrapper holds one host handle
// and a copy of the object's properties: Exchange(1) reads them all from the host, the caller
// changes the copy, Exchange(0) writes them all back, in the fixed argument orders the host's
// functions take. A wrapper never destroys its host object. No operation raises.
#pragma once

#include "PCBProcs.h"
#include "RT_PCB.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Direction of the property exchanges.
inline constexpr uint8_t ExchangeRead = 1;
inline constexpr uint8_t ExchangeWrite = 0;

// ---- The base of every object wrapper -----------------------------------------------------------

class TPCBObject {
public:
    explicit TPCBObject(PcbHandle AHandle = 0) : FHandle(AHandle) {}
    virtual ~TPCBObject() = default;

    PcbHandle FHandle = 0;
    TObjectId FObjectId = otNone;
    int32_t X = 0;
    int32_t Y = 0;
    uint16_t FFlags = 0;
    uint8_t FBitField2 = 0;
    uint16_t FBitField3 = 0;
    uint16_t FHostWord = 0;
    uint8_t FHostByte = 0;
    int32_t FHostValue1 = 0;
    int32_t FHostValue2 = 0;
    TLayerId FLayer = NoLayer;

    // The classic code of FLayer; SetLayer stores LayerToLayerId(Layer).
    TLayer GetLayer() const { return ::GetLayer(FLayer); }
    void SetLayer(TLayer Layer) { FLayer = LayerToLayerId(Layer); }

    // Direction 1 reads, 0 writes; answers the host's result (0 = success).
    virtual int32_t Exchange(uint8_t Direction);
    virtual void GetBoundingRectangle(int32_t& A, int32_t& B, int32_t& C, int32_t& D);
    virtual void MoveBy(int32_t DX, int32_t DY);
    virtual bool ImportFromUser();
    virtual int32_t GraphicallyInvalidate();

    // Flags and bit fields.
    virtual bool GetFlag4();
    virtual bool GetBitField2Bit4();
    virtual bool GetBitField2Bit0();
    virtual bool GetBitField2Bit1();
    virtual bool GetBitField2Bit3();
    virtual bool GetBitField2Bit5();
    virtual bool GetBitField2Bit6();
    virtual void SetFlag4(bool Value);
    virtual bool GetFlag3();
    virtual void SetFlag3AndStore(bool Value);  // then writes the whole object
    virtual bool GetNotFlag8();
    virtual void SetNotFlag8AndStore(bool Value);  // then writes the whole object
    virtual bool GetBitField3Bit1Or2();
    virtual void SetBitField3Bits1And2(bool Value);
    virtual bool GetBitField3Bit1();
    virtual void SetBitField3Bit1(bool Value);
    virtual bool GetBitField3Bit2();
    virtual void SetBitField3Bit2(bool Value);
    virtual bool GetFlag11();
    virtual void SetFlag11(bool Value);
    virtual bool GetFlag13();
    virtual void SetFlag13(bool Value);
    virtual bool GetPadFlagA();
    virtual void SetPadFlagA(bool Value);
    virtual bool GetPadFlagB();
    virtual void SetPadFlagB(bool Value);
    virtual bool GetFlag12();
    virtual void SetFlag12(bool Value);
    virtual bool GetFlag14();
    virtual void SetFlag14(bool Value);
    virtual bool GetFlag15();
    virtual void SetFlag15(bool Value);

    // Property getters; a class that does not carry a property answers 0, false, 0.0 or "".
    virtual PcbHandle GetHandle();
    virtual TObjectId GetObjectId();
    virtual int32_t GetX();
    virtual int32_t GetY();
    virtual int32_t GetX2();  // X unless the class has a second point
    virtual int32_t GetY2();
    virtual uint16_t GetFlags();
    virtual uint16_t GetHostWord();
    virtual TLayer GetLayerCode();
    virtual uint8_t GetHostByte();
    virtual int32_t GetHostValue1();
    virtual int32_t GetHostValue2();
    virtual int32_t GetExtra1();
    virtual int32_t GetExtra2();
    virtual int32_t GetExtra3();
    virtual int32_t GetTopXSize();
    virtual int32_t GetTopYSize();
    virtual int32_t GetMidXSize();
    virtual int32_t GetMidYSize();
    virtual int32_t GetBotXSize();
    virtual int32_t GetBotYSize();
    virtual int32_t GetHoleSize();
    virtual TShape GetTopShape();
    virtual TShape GetMidShape();
    virtual TShape GetBotShape();
    virtual std::string GetName();
    virtual double GetRotation();
    virtual int32_t GetWidth();
    virtual TShape GetShape();
    virtual int32_t GetSize();
    virtual int32_t GetXSize();  // GetSize
    virtual int32_t GetYSize();  // GetSize
    virtual bool GetViaFlagA();
    virtual bool GetViaFlagB();
    virtual int32_t GetRadius();
    virtual double GetStartAngle();
    virtual double GetEndAngle();
    virtual int32_t GetLineWidth();
    // The four values of GetBoundingRectangle.
    virtual int32_t GetBounding1();
    virtual int32_t GetBounding2();
    virtual int32_t GetBounding3();
    virtual int32_t GetBounding4();
    virtual int32_t GetTextValue();
    virtual bool GetTextFlag();
    virtual std::string GetText();
    virtual bool GetFromToFlagA();
    virtual bool GetFromToFlagB();

    // Corners of the rectangle spanned by (X, Y) and (X2, Y2), grown by Expand on every side and
    // turned by GetRotation about its centre.
    virtual int32_t GetCorner1X(int32_t Expand);
    virtual int32_t GetCorner1Y(int32_t Expand);
    virtual int32_t GetCorner2X(int32_t Expand);
    virtual int32_t GetCorner2Y(int32_t Expand);
    virtual int32_t GetCorner3X(int32_t Expand);
    virtual int32_t GetCorner3Y(int32_t Expand);
    virtual int32_t GetCorner4X(int32_t Expand);
    virtual int32_t GetCorner4Y(int32_t Expand);

    // Per-layer views: the object's own value when Layer is its layer, else 0 (eNoShape).
    virtual int32_t GetSizeOnLayer(TLayer Layer);
    virtual int32_t GetXSizeOnLayer(TLayer Layer);
    virtual int32_t GetYSizeOnLayer(TLayer Layer);
    virtual TShape GetShapeOnLayer(TLayer Layer);
    virtual int32_t GetMinSizeOnLayer(TLayer Layer);
    virtual int32_t GetLayerCorner1X(TLayer Layer, int32_t Expand);
    virtual int32_t GetLayerCorner1Y(TLayer Layer, int32_t Expand);
    virtual int32_t GetLayerCorner2X(TLayer Layer, int32_t Expand);
    virtual int32_t GetLayerCorner2Y(TLayer Layer, int32_t Expand);
    virtual int32_t GetLayerCorner3X(TLayer Layer, int32_t Expand);
    virtual int32_t GetLayerCorner3Y(TLayer Layer, int32_t Expand);
    virtual int32_t GetLayerCorner4X(TLayer Layer, int32_t Expand);
    virtual int32_t GetLayerCorner4Y(TLayer Layer, int32_t Expand);
    virtual int32_t GetCentreLineX1(TLayer Layer);
    virtual int32_t GetCentreLineY1(TLayer Layer);
    virtual int32_t GetCentreLineX2(TLayer Layer);
    virtual int32_t GetCentreLineY2(TLayer Layer);

    // Property setters; a class that does not carry a property does nothing.
    virtual void SetHandle(PcbHandle Value);
    virtual void SetObjectId(TObjectId Value);
    virtual void SetX(int32_t Value);
    virtual void SetY(int32_t Value);
    virtual void SetX2(int32_t Value);
    virtual void SetY2(int32_t Value);
    virtual void SetFlags(uint16_t Value);
    virtual void SetHostWord(uint16_t Value);
    virtual void SetLayerCode(TLayer Value);
    virtual void SetHostByte(uint8_t Value);
    virtual void SetHostValue1(int32_t Value);
    virtual void SetHostValue2(int32_t Value);
    virtual void SetExtra1(int32_t Value);
    virtual void SetExtra2(int32_t Value);
    virtual void SetExtra3(int32_t Value);
    virtual void SetTopXSize(int32_t Value);
    virtual void SetTopYSize(int32_t Value);
    virtual void SetMidXSize(int32_t Value);
    virtual void SetMidYSize(int32_t Value);
    virtual void SetBotXSize(int32_t Value);
    virtual void SetBotYSize(int32_t Value);
    virtual void SetHoleSize(int32_t Value);
    virtual void SetTopShape(TShape Value);
    virtual void SetMidShape(TShape Value);
    virtual void SetBotShape(TShape Value);
    virtual void SetName(const std::string& Value);
    virtual void SetRotation(double Value);
    virtual void SetWidth(int32_t Value);
    virtual void SetShape(TShape Value);
    virtual void SetSize(int32_t Value);
    virtual void SetXSize(int32_t Value);
    virtual void SetYSize(int32_t Value);
    virtual void SetViaFlagA(bool Value);
    virtual void SetViaFlagB(bool Value);
    virtual void SetRadius(int32_t Value);
    virtual void SetStartAngle(double Value);
    virtual void SetEndAngle(double Value);
    virtual void SetLineWidth(int32_t Value);
    virtual void SetTextValue(int32_t Value);
    virtual void SetTextFlag(bool Value);
    virtual void SetText(const std::string& Value);
    virtual void SetFromToFlagA(bool Value);
    virtual void SetFromToFlagB(bool Value);

protected:
    // The two bit fields, read or written before the property set of every kind.
    void ExchangeBitFields(uint8_t Direction);
    bool LayerMatches(TLayer Layer) const { return LayerToLayerId(Layer) == FLayer; }
};

// ---- Pad ----------------------------------------------------------------------------------------

class TPcbPad : public TPCBObject {
public:
    explicit TPcbPad(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otPad; }

    int32_t FTopXSize = 0, FTopYSize = 0;
    int32_t FMidXSize = 0, FMidYSize = 0;
    int32_t FBotXSize = 0, FBotYSize = 0;
    int32_t FHoleSize = 0;
    TShape FTopShape = eNoShape, FMidShape = eNoShape, FBotShape = eNoShape;
    uint8_t FTopCRPercentage = 0, FMidCRPercentage = 0, FBotCRPercentage = 0;
    TShortString<20> FName;  // the pad's designator, at most 20 characters
    uint8_t FByteAfterName = 0;
    double FRotation = 0.0;
    uint8_t FByteAfterRotation = 0;
    PcbBlock21 FBlock1 = {}, FBlock2 = {};
    int32_t FBlockValue = 0;
    PcbBlock21 FBlock3 = {};
    // The per-layer stack, indexed by layer code 0 ... 82.
    std::array<int32_t, LayerCount> FXSizes{};
    std::array<int32_t, LayerCount> FYSizes{};
    std::array<TShape, LayerCount> FShapes{};
    std::array<int32_t, LayerCount> FCornerRadii{};
    std::array<uint8_t, LayerCount> FCRPercentages{};
    // 0 one size and shape for every layer, 1 top, middle and bottom values, 2 one per layer.
    uint8_t FStackMode = 0;
    uint8_t FStackByte1 = 0, FStackByte2 = 0;
    int32_t FStackValue1 = 0, FStackValue2 = 0, FStackValue3 = 0;
    PcbBlock8 FStackBlock = {};
    int32_t FStackValue4 = 0;
    uint8_t FPadFlagA = 0, FPadFlagB = 0;

    // The stack entries as the generators set them; a code above 82 changes nothing.
    void SetShapeOnLayer(TLayer Layer, TShape Shape);
    void SetXSizeOnLayer(TLayer Layer, int32_t Value);
    void SetYSizeOnLayer(TLayer Layer, int32_t Value);
    uint8_t SetStackMode(uint8_t Mode);

    int32_t Exchange(uint8_t Direction) override;
    bool GetPadFlagA() override;
    void SetPadFlagA(bool Value) override;
    bool GetPadFlagB() override;
    void SetPadFlagB(bool Value) override;
    int32_t GetTopXSize() override;
    int32_t GetTopYSize() override;
    int32_t GetMidXSize() override;
    int32_t GetMidYSize() override;
    int32_t GetBotXSize() override;
    int32_t GetBotYSize() override;
    int32_t GetHoleSize() override;
    TShape GetTopShape() override;
    TShape GetMidShape() override;
    TShape GetBotShape() override;
    std::string GetName() override;
    double GetRotation() override;
    void SetTopXSize(int32_t Value) override;
    void SetTopYSize(int32_t Value) override;
    void SetMidXSize(int32_t Value) override;
    void SetMidYSize(int32_t Value) override;
    void SetBotXSize(int32_t Value) override;
    void SetBotYSize(int32_t Value) override;
    void SetHoleSize(int32_t Value) override;
    void SetTopShape(TShape Value) override;
    void SetMidShape(TShape Value) override;
    void SetBotShape(TShape Value) override;
    void SetName(const std::string& Value) override;  // keeps at most 20 characters
    void SetRotation(double Value) override;

    // The stack arrays on any layer; a code above 82 answers 0 or eNoShape.
    int32_t GetXSizeOnLayer(TLayer Layer) override;
    int32_t GetYSizeOnLayer(TLayer Layer) override;
    TShape GetShapeOnLayer(TLayer Layer) override;
    int32_t GetMinSizeOnLayer(TLayer Layer) override;
    int32_t GetLayerCorner1X(TLayer Layer, int32_t Expand) override;
    int32_t GetLayerCorner1Y(TLayer Layer, int32_t Expand) override;
    int32_t GetLayerCorner2X(TLayer Layer, int32_t Expand) override;
    int32_t GetLayerCorner2Y(TLayer Layer, int32_t Expand) override;
    int32_t GetLayerCorner3X(TLayer Layer, int32_t Expand) override;
    int32_t GetLayerCorner3Y(TLayer Layer, int32_t Expand) override;
    int32_t GetLayerCorner4X(TLayer Layer, int32_t Expand) override;
    int32_t GetLayerCorner4Y(TLayer Layer, int32_t Expand) override;
    int32_t GetCentreLineX1(TLayer Layer) override;
    int32_t GetCentreLineY1(TLayer Layer) override;
    int32_t GetCentreLineX2(TLayer Layer) override;
    int32_t GetCentreLineY2(TLayer Layer) override;
    virtual int32_t GetCornerRadiusOnLayer(TLayer Layer);

private:
    int32_t LayerCorner(int Corner, bool WantY, TLayer Layer, int32_t Expand);
    int32_t CentreLine(bool SecondEnd, bool WantY, TLayer Layer);
};

// ---- Track --------------------------------------------------------------------------------------

class TPcbTrack : public TPCBObject {
public:
    explicit TPcbTrack(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otTrack; }

    int32_t FX2 = 0, FY2 = 0;
    int32_t FWidth = 0;
    int32_t FExtra1 = 0, FExtra2 = 0, FExtra3 = 0;

    int32_t Exchange(uint8_t Direction) override;
    void MoveBy(int32_t DX, int32_t DY) override;  // both ends
    int32_t GetX2() override;
    int32_t GetY2() override;
    int32_t GetExtra1() override;
    int32_t GetExtra2() override;
    int32_t GetExtra3() override;
    int32_t GetWidth() override;
    void SetX2(int32_t Value) override;
    void SetY2(int32_t Value) override;
    void SetExtra1(int32_t Value) override;
    void SetExtra2(int32_t Value) override;
    void SetExtra3(int32_t Value) override;
    void SetWidth(int32_t Value) override;
};

// ---- Arc ----------------------------------------------------------------------------------------

class TPcbArc : public TPCBObject {
public:
    explicit TPcbArc(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otArc; }

    int32_t FRadius = 0;
    double FStartAngle = 0.0, FEndAngle = 0.0;
    int32_t FLineWidth = 0;
    int32_t FExtra1 = 0;

    int32_t Exchange(uint8_t Direction) override;
    int32_t GetExtra1() override;
    int32_t GetRadius() override;
    double GetStartAngle() override;
    double GetEndAngle() override;
    int32_t GetLineWidth() override;
    void SetExtra1(int32_t Value) override;
    void SetRadius(int32_t Value) override;
    void SetStartAngle(double Value) override;
    void SetEndAngle(double Value) override;
    void SetLineWidth(int32_t Value) override;
};

// ---- The other object kinds ---------------------------------------------------------------------
//
// None of these is used by the footprint wizards; they make the model complete, so that any host
// object can be read into a copy (CreatePcbObjectFromHandle).

class TPcbVia : public TPCBObject {
public:
    explicit TPcbVia(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otVia; }

    int32_t FSize = 0;
    int32_t FHoleSize = 0;
    uint8_t FViaFlag1 = 0, FViaFlag2 = 0;
    uint8_t FPadFlagA = 0, FPadFlagB = 0;

    // The layer travels as its 8-bit code.
    int32_t Exchange(uint8_t Direction) override;
    int32_t GetSize() override;
    void SetSize(int32_t Value) override;
    int32_t GetHoleSize() override;
    void SetHoleSize(int32_t Value) override;
    bool GetViaFlagA() override;
    void SetViaFlagA(bool Value) override;
    bool GetViaFlagB() override;
    void SetViaFlagB(bool Value) override;
    bool GetPadFlagA() override;
    void SetPadFlagA(bool Value) override;
    bool GetPadFlagB() override;
    void SetPadFlagB(bool Value) override;
    // Asked of the host: 0 (eNoShape) when it does not answer.
    int32_t GetSizeOnLayer(TLayer Layer) override;
    TShape GetShapeOnLayer(TLayer Layer) override;
};

class TPcbText : public TPCBObject {
public:
    explicit TPcbText(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otText; }

    int32_t FSize = 0;
    int32_t FTextValue = 0;
    double FRotation = 0.0;
    uint8_t FTextFlag = 0;
    TShortString<254> FText;
    int32_t FLineWidth = 0;
    int32_t FExtra2 = 0, FExtra3 = 0;
    TShortString<254> FDisplayText;
    uint8_t FTrueTypeFlag = 0;
    TShortString<255> FFontName{"Arial"};
    uint8_t FFont1 = 0, FFont2 = 0, FFont3 = 0;
    int32_t FTrueTypeValue = 200000;  // 20 mil
    uint8_t FBarCodeFlag = 0;
    uint8_t FBarCode1 = 0, FBarCode2 = 0, FBarCode3 = 0;

    // The text, its TrueType and bar-code parts and the display string; a bar-code answer of 1
    // is the answer whatever the others gave.
    int32_t Exchange(uint8_t Direction) override;
    int32_t GetSize() override;
    void SetSize(int32_t Value) override;
    int32_t GetTextValue() override;
    void SetTextValue(int32_t Value) override;
    double GetRotation() override;
    void SetRotation(double Value) override;
    bool GetTextFlag() override;
    void SetTextFlag(bool Value) override;
    std::string GetText() override;
    void SetText(const std::string& Value) override;  // keeps at most 254 characters
    int32_t GetWidth() override;                        // the line width
    int32_t GetLineWidth() override;
    void SetLineWidth(int32_t Value) override;
    int32_t GetExtra2() override;
    void SetExtra2(int32_t Value) override;
    int32_t GetExtra3() override;
    void SetExtra3(int32_t Value) override;
};

class TPcbFill : public TPCBObject {
public:
    explicit TPcbFill(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otFill; }

    int32_t FX2 = 0, FY2 = 0;  // the second corner
    int32_t FExtra1 = 0;
    double FRotation = 0.0;

    int32_t Exchange(uint8_t Direction) override;
    void MoveBy(int32_t DX, int32_t DY) override;  // both corners
    int32_t GetX2() override;
    void SetX2(int32_t Value) override;
    int32_t GetY2() override;
    void SetY2(int32_t Value) override;
    int32_t GetExtra1() override;
    void SetExtra1(int32_t Value) override;
    double GetRotation() override;
    void SetRotation(double Value) override;
};

class TPcbFromTo : public TPCBObject {
public:
    explicit TPcbFromTo(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otFromTo; FHostWord = 0; }

    int32_t FX2 = 0, FY2 = 0;
    uint8_t FFromToFlag1 = 0, FFromToFlag2 = 0;

    int32_t Exchange(uint8_t Direction) override;
    int32_t GetX2() override;
    void SetX2(int32_t Value) override;
    int32_t GetY2() override;
    void SetY2(int32_t Value) override;
    bool GetFromToFlagA() override;
    void SetFromToFlagA(bool Value) override;
    bool GetFromToFlagB() override;
    void SetFromToFlagB(bool Value) override;
};

// The base of the objects that group others (nets, components, polygons ...); no behaviour of its
// own: it reads and writes the common fields as any object does.
class TPcbGroupObject : public TPCBObject {
public:
    explicit TPcbGroupObject(PcbHandle AHandle = 0) : TPCBObject(AHandle) {}
};

class TPcbNet : public TPcbGroupObject {
public:
    explicit TPcbNet(PcbHandle AHandle = 0) : TPcbGroupObject(AHandle) { FObjectId = otNet; }

    TShortString<255> FName;
    uint8_t FNetByte1 = 0, FNetByte2 = 0;

    int32_t Exchange(uint8_t Direction) override;
    std::string GetName() override;
};

class TPcbComponent : public TPcbGroupObject {
public:
    explicit TPcbComponent(PcbHandle AHandle = 0) : TPcbGroupObject(AHandle) { FObjectId = otComponent; }

    int32_t FChannelOffset = 0;
    int32_t FKind = 0;
    PcbHandle FNameTextHandle = 0;
    PcbHandle FSecondHandle = 0;
    PcbBlock251 FBlock = {};
    uint8_t FCompByte1 = 0, FCompByte2 = 0;
    int32_t FCompValue = 0;
    double FRotation = 0.0;
    uint8_t FTrailingByte = 0;
    // The extended block.
    int32_t FExValue1 = 0;
    uint8_t FExByte1 = 0, FExByte2 = 0;
    int32_t FExValue2 = 0;
    std::array<TShortString<255>, 8> FSourceLinks;
    TShortString<255> FDefaultModel;  // the default 3D model

    int32_t Exchange(uint8_t Direction) override;
    // The text of the name object (GetObjectText of FNameTextHandle).
    std::string GetName() override;
    double GetRotation() override;
};

class TPcbPolygon : public TPcbGroupObject {
public:
    explicit TPcbPolygon(PcbHandle AHandle = 0);

    uint8_t FPolyByte1 = 0, FPolyByte2 = 0, FPolyByte3 = 0, FPolyByte4 = 0;
    int32_t FPolyValue1 = 0, FPolyValue2 = 0, FPolyValue3 = 0, FPolyValue4 = 0;
    std::vector<uint8_t> FOutline;  // the host's outline block, sizeof(PcbOutlineBlock) bytes
    uint8_t FPolyTrailing1 = 0, FPolyTrailing2 = 0;

    int32_t Exchange(uint8_t Direction) override;
};

class TPCBRegion : public TPCBObject {
public:
    explicit TPCBRegion(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otRegion; }

    int32_t FLead1 = 0, FLead2 = 0, FLead3 = 0, FLead4 = 0;
    uint8_t FRegionByte = 0;
    int32_t FRegionValue1 = 0, FRegionValue2 = 0;

    int32_t Exchange(uint8_t Direction) override;
};

class TPcbComponentBody : public TPCBObject {
public:
    explicit TPcbComponentBody(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otComponentBody; }
};

struct TPcbDimensionReference {
    int32_t V1 = 0, V2 = 0, V3 = 0, V4 = 0;
};

class TPcbDimension : public TPcbGroupObject {
public:
    explicit TPcbDimension(PcbHandle AHandle = 0) : TPcbGroupObject(AHandle) { FObjectId = otDimension; }

    static constexpr int32_t MaxReferences = 200;

    uint8_t FExtDimensionByte = 8;
    // The dimension query's values.
    int32_t FDimValue1 = 0, FDimValue2 = 0;
    int32_t FDimValue3 = 0, FDimValue4 = 0, FDimValue5 = 0, FDimValue6 = 0, FDimValue7 = 0;
    uint8_t FDimByte = 0;
    // The extended dimension's values, in the order the host takes them.
    int32_t FExt1 = 0, FExt2 = 0, FExt3 = 0;
    uint8_t FExtByte1 = 0;
    int32_t FExt4 = 0;
    TShortString<255> FExtText1;
    uint8_t FExtByte2 = 0;
    int32_t FExt5 = 0;
    TShortString<255> FExtText2, FExtText3;
    PcbBlock8 FExtBlock = {};
    int32_t FExt6 = 0, FExt7 = 0, FExt8 = 0;
    uint8_t FExtByte3 = 0;
    int32_t FExt9 = 0, FExt10 = 0, FExt11 = 0;
    std::array<TPcbDimensionReference, MaxReferences> FReferences{};
    int32_t FReferenceCount = 0;

    // The references are held to 0 ... 200 entries, whatever count the host or the caller gives;
    // the answer is the dimension query's when it failed, else the extended one's.
    int32_t Exchange(uint8_t Direction) override;
};

class TPcbCoordinate : public TPcbGroupObject {
public:
    explicit TPcbCoordinate(PcbHandle AHandle = 0) : TPcbGroupObject(AHandle) { FObjectId = otCoordinate; }

    std::array<int32_t, 6> FValues{};

    int32_t Exchange(uint8_t Direction) override;
};

class TPCBObjectClass : public TPCBObject {
public:
    explicit TPCBObjectClass(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otObjectClass; }

    TShortString<255> FName;
    uint8_t FClassByte1 = 0, FClassByte2 = 0;
    std::vector<std::string> FMembers;

    // Writing (direction 0 or 2) replaces the host's members by FMembers; reading appends the
    // host's members to FMembers (reading twice lists them twice) until the host answers
    // anything but 0. Answers the last member call's result.
    int32_t Exchange(uint8_t Direction) override;
};

class TPcbRule : public TPCBObject {
public:
    explicit TPcbRule(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otRule; }

    std::array<uint8_t, 7> FBytes{};
    std::array<TShortString<255>, 4> FTexts;
    uint8_t FByte8 = 0, FByte9 = 0;
    std::array<int32_t, 4> FValues{};
    std::array<TShortString<255>, 6> FMoreTexts;

    int32_t Exchange(uint8_t Direction) override;
};

class TPcbManualFromTo : public TPCBObject {
public:
    explicit TPcbManualFromTo(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otManualFromTo; FHostWord = 0; }

    std::array<TShortString<255>, 3> FTexts;
    int32_t FValue = 0;

    int32_t Exchange(uint8_t Direction) override;
};

class TPcbDifferentialPair : public TPCBObject {
public:
    explicit TPcbDifferentialPair(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otDifferentialPair; }
};

class TPcbViolation : public TPCBObject {
public:
    explicit TPcbViolation(PcbHandle AHandle = 0) : TPCBObject(AHandle) { FObjectId = otViolation; }

    TShortString<255> FText1, FText2;
    int32_t FValue1 = 0, FValue2 = 0, FValue3 = 0;

    int32_t Exchange(uint8_t Direction) override;
};

class TPcbEmbedded : public TPCBObject {
public:
    explicit TPcbEmbedded(PcbHandle AHandle = 0);

    TShortString<255> FName;
    std::unique_ptr<uint8_t[]> FData;  // sizeof(PcbEmbeddedData) bytes

    int32_t Exchange(uint8_t Direction) override;
};

class TPcbEmbeddedBoard : public TPCBObject {
public:
    explicit TPcbEmbeddedBoard(PcbHandle AHandle = 0) : TPCBObject(AHandle)
    {
        FObjectId = otEmbeddedBoard;
        SetLayer(TopLayer);
    }

    TShortString<255> FName;
    int32_t FValue1 = 0, FValue2 = 0, FValue3 = 0, FValue4 = 0;
    PcbBlock8 FBlock = {};
    uint8_t FTextFlag = 0;
    uint8_t FTrailingByte = 0;

    int32_t Exchange(uint8_t Direction) override;
    bool GetTextFlag() override;
    void SetTextFlag(bool Value) override;
};

class TPcbSplitPlane : public TPcbGroupObject {
public:
    explicit TPcbSplitPlane(PcbHandle AHandle = 0);

    int32_t FValue = 0;
    std::vector<uint8_t> FOutline;  // sizeof(PcbOutlineBlock) bytes
    uint8_t FByte = 0;

    int32_t Exchange(uint8_t Direction) override;
};

class TPcbBoardOutline : public TPcbPolygon {
public:
    explicit TPcbBoardOutline(PcbHandle AHandle = 0) : TPcbPolygon(AHandle) { FObjectId = otBoardOutline; }
};

// ---- The factory --------------------------------------------------------------------------------

// The wrapper for the object's kind, read from the host; nil for a kind without a wrapper (0,
// 23 ... 25, above 26). The caller owns it.
std::unique_ptr<TPCBObject> CreatePcbObjectFromHandle(PcbHandle AHandle);
// The Text of the object's wrapper; "" for handle 0 (the host is not asked) and for a kind
// without a wrapper.
void GetObjectText(PcbHandle AHandle, std::string& S);

// ---- Layers of a board --------------------------------------------------------------------------

class TLayerObject {
public:
    TLayerObject(PcbHandle BoardHandle, TLayer Layer);
    virtual ~TLayerObject() = default;

    PcbHandle FBoardHandle = 0;
    TLayer FLayer = NoLayer;
    TShortString<255> FName;  // the table name of the code until the host's is read
    int32_t FCopperThickness = 14000;
    TShortString<255> FDielectricMaterial{"FR-4"};
    uint8_t FDielectricKind = 1;
    double FDielectricConstant = 4.8;
    int32_t FDielectricHeight = 126000;
    uint8_t FHostByte1 = 0, FHostByte2 = 0;
    TLayer FPreviousLayer = NoLayer;  // the layer above in the stack, 0 for none
    TLayer FNextLayer = NoLayer;      // the layer below in the stack, 0 for none
    uint16_t FLayerExtra = 0;

    virtual int32_t Exchange(uint8_t Direction);

protected:
    int32_t ExchangeDielectric(uint8_t Direction);
};

class TInternalPlane : public TLayerObject {
public:
    TInternalPlane(PcbHandle BoardHandle, TLayer Layer) : TLayerObject(BoardHandle, Layer) {}

    TShortString<255> FNetName{"(No Net)"};

    int32_t Exchange(uint8_t Direction) override;
};

// One drill layer pair.
class TPcblayerPair {
public:
    TShortString<255> FName;
    TLayerId FHighLayer = NoLayer;
    TLayerId FLowLayer = NoLayer;
    uint8_t FPairFlag1 = 0, FPairFlag2 = 0;

    TLayer GetLowLayer() const { return GetLayer(FLowLayer); }
    TLayer GetHighLayer() const { return GetLayer(FHighLayer); }
    void SetLowLayer(TLayer Layer) { FLowLayer = LayerToLayerId(Layer); }
    void SetHighLayer(TLayer Layer) { FHighLayer = LayerToLayerId(Layer); }
};

// ---- Board --------------------------------------------------------------------------------------

struct TExternalDielectric {
    TShortString<255> FMaterial{"FR-4"};
    uint8_t FKind = 1;
    double FConstant = 4.8;
    int32_t FHeight = 126000;
};

// The wrapper of one PCB document: its handle, whether it is a library and its origin are what
// the system reads; every other property is carried back to the host unchanged.
class TPcbBoard {
public:
    explicit TPcbBoard(PcbHandle AHandle);
    ~TPcbBoard();
    TPcbBoard(const TPcbBoard&) = delete;
    TPcbBoard& operator=(const TPcbBoard&) = delete;

    PcbHandle FHandle = 0;
    // The document block.
    uint32_t FHostValue1 = 0;
    TShortString<255> FName;
    uint8_t FIsLibrary = 0;  // non-zero: the document is a PCB library
    int32_t FXOrigin = 0, FYOrigin = 0;
    uint32_t FHostValue2 = 0, FHostValue3 = 0;
    uint8_t FHostByte = 0;
    TExternalDielectric FExternalDielectrics[2];
    TLayer FBoardLayer = NoLayer;
    // Layer objects by code 1 ... 82 (entry 0 stays empty); planes 39 ... 54 are TInternalPlane.
    std::array<std::unique_ptr<TLayerObject>, LayerCount> FLayers;
    std::vector<std::unique_ptr<TPcblayerPair>> FLayerPairs;
    std::array<uint32_t, LayerCount> FLayerInfo{};  // by code 1 ... 82
    // The grid block.
    uint8_t FGridByte1 = 0, FGridByte2 = 0, FGridByte3 = 0, FGridByte4 = 0;
    PcbBlock8 FGridValue1 = {};
    PcbBlock16 FGridPair1 = {};
    PcbBlock8 FGridValue2 = {}, FGridValue3 = {};
    uint32_t FGridInt = 0;
    uint8_t FGridByte5 = 0;
    PcbBlock8 FGridValue4 = {};
    PcbBlock16 FGridPair2 = {};
    PcbBlock8 FGridValue5 = {}, FGridValue6 = {};
    // The output options and their plot and flip layers (1 ... 109).
    uint32_t FOutputInt1 = 0, FOutputInt2 = 0;
    std::array<uint8_t, 22> FOutputBytes{};
    std::array<uint8_t, 110> FPlotLayers{};
    std::array<uint8_t, 110> FFlipLayers{};
    // The Gerber options.
    std::array<uint8_t, 10> FGerberBytes{};
    std::array<uint32_t, 8> FGerberInts{};
    TShortString<255> FGerberText;
    // The printer options, plotter pens (1 ... 8) and composite layers (1 ... 82).
    TShortString<255> FPrinterText1, FPrinterText2, FPrinterText3;
    std::array<uint8_t, 13> FPrinterBytes{};
    uint32_t FPrinterInt1 = 0, FPrinterInt2 = 0, FPrinterInt3 = 0;
    PcbBlock8 FPrinterValues[6] = {};
    PcbBlock27 FPrinterBlock = {};
    struct TPlotterPen {
        uint32_t FValue1 = 0, FValue2 = 0;
    };
    std::array<TPlotterPen, 9> FPlotterPens{};
    struct TCompositeLayer {
        uint32_t FValue1 = 0, FValue2 = 0;
        uint8_t FByte = 0;
        uint32_t FValue3 = 0;
    };
    std::array<TCompositeLayer, LayerCount> FCompositeLayers{};
    // The placer and change-order options.
    TShortString<255> FPlacerText1, FPlacerText2;
    std::array<uint8_t, 4> FPlacerBytes{};
    uint8_t FChangeOrderByte = 0;
    TShortString<255> FChangeOrderText;
    uint32_t FHostValue4 = 0;  // exchanged last in the document block
    int32_t FSplitPlaneMode = 1;

    // 1 reads the whole board from the host, 0 writes it; answers the document block's result.
    int32_t Exchange(uint8_t Direction);
    // 1 for handle 0 without calling the host; otherwise the host's answer to adding the object.
    int32_t AddObject(PcbHandle AHandle);

    // The layer object of a code, nil for 0 or a code above 82.
    TLayerObject* LayerObject(int Code) const;
    TLayerObject* FirstLayer() const;
    TLayerObject* NextLayer(const TLayerObject* Layer) const;
    // The place of Layer among the members of Layers, counted from the top of the stack (1 for
    // the topmost); 0 when Layer is nil or not a member.
    int32_t LayerStackPosition(const TLayerSet& Layers, const TLayerObject* Layer) const;

private:
    void ExchangeLayerPairs(uint8_t Direction);
};
