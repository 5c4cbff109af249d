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
