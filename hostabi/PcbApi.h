// The binary interface of the host PCB editor module Tracewell.dll: its "PcbApi_" exports, as the
// plug-in binds them by name and as our stand-in editor exports them. One header for both sides,
// so an argument-order or width slip cannot hide between them.
//
// Rules of every function here:
// - stdcall, arguments in the order given; every by-value argument takes a 32-bit stack slot on
//   the 32-bit target, and an 8-bit one (direction, layer code, shape, kind, percentage) means its
//   low byte only.
// - A property exchange ("Query...") takes a Direction first (1: the host fills the caller's
//   variables, 0: the host stores them), then the handle, then one address per property in a fixed
//   order. The pointed-to widths are exactly the pointer types below; nothing is aligned, so both
//   sides copy through memcpy-safe access.
// - Handles are 32-bit values the editor hands out; 0 is none.
// - Short strings: a length byte, then that many 8-bit characters, in a buffer of capacity + 1.
// - A result of 0 is success.
#pragma once

#include <stdint.h>

// Each pointer type built from PCBAPI_FUNCTIONS carries this convention, so the callee pops its
// own arguments. Under stdcall the caller pushes the arguments right to left and the callee
// removes exactly the bytes its own signature declares. If the two sides disagree on the count or
// width of the arguments, the stack pointer is off after every call. On the 32-bit target each
// by-value argument, even an 8-bit one, fills one 4-byte slot, so QueryPadCRPercentageOnLayer's
// three arguments (handle, layer, pointer) take 12 bytes.
#define PCBAPI_CALL __stdcall

// Both sides treat this as an opaque 32-bit number, and 0 is the only value with a fixed meaning.
// It appears by value as the handle argument of nearly every call. It is also the result of
// GetCurrentBoardHandle and CreateObject, and QueryComponent returns two handles through PcbHandle
// pointers.
typedef uint32_t PcbHandle;    // document or object handle issued by the editor; 0 = none
// The byte is passed by value in a 32-bit slot and only its low byte counts. A slot that holds 257
// (0x101) is therefore read as 1, DirRead, and the host fills the caller's variables. With 0 the
// host stores the values found at the addresses instead. Because the same address list serves both
// directions, every pointer in a query must point to valid storage of the declared width whichever
// direction is chosen.
typedef uint8_t PcbDirection;  // PcbAbi::DirRead or PcbAbi::DirWrite
// By value this takes a whole stack slot, of which only the low byte is used, in the per-layer pad
// calls, QueryBoardLayerInfo, QueryLayer and their relatives. As a pointee it is exactly one byte:
// QueryLayer's PreviousLayer and NextLayer, and the Layer of QueryVia and QueryComponent, write a
// single byte. Most other primitive queries write a 4-byte PcbLayerId there.
typedef uint8_t PcbLayer;      // 8-bit classic layer code (TLayer), passed by value
// The editor reads and writes all four bytes through a pointer, so the caller's variable must be a
// full 32-bit value and never a PcbLayer. In an indexed identifier the PcbAbi::LayerKind value
// sits in the high 16 bits. A signal-kind identifier is thus at least 257 × 65,536 = 16,842,752,
// far above any 8-bit PcbLayer code. A PcbLayer cannot be widened into a PcbLayerId, or a
// PcbLayerId narrowed into a PcbLayer, by a plain cast.
typedef uint32_t PcbLayerId;   // 32-bit layer identifier (TLayerId), exchanged by reference
// Passed by value, as the low byte of a slot, to SetPadShapeOnLayer. Read back through a one-byte
// pointee by QueryPadOrViaShapeOnLayer and by QueryPad's TopShape, MidShape and BotShape. The
// values are the PcbAbi Shape constants.
typedef uint8_t PcbShape;      // pad shape (TShape)
// CreateObject takes this by value and GetObjectIdFromObjectHandle returns it. It holds the PcbAbi
// Kind constants, which must keep the editor's own numbering because both calls pass them through
// unchanged.
typedef uint8_t PcbObjectKind; // object kind (TObjectId)
// A signed 32-bit count of internal units, at 10,000 per mil. For example, 1 mm is 39.37 mil, or
// 393,700 units, and 1 inch is 10,000,000. The largest int32_t, 2,147,483,647, is about 214,748
// mil, so a coordinate or size beyond roughly ±5.45 m overflows. Sums and differences of two
// coordinates near that limit need a wider type.
typedef int32_t PcbCoord;      // internal units, 10,000 per mil

// Short strings (capacity + 1 bytes: the length byte and the characters).
typedef char PcbShortString20[21];
// This 255-byte form, with a length byte of at most 254, appears only as QueryText's Text. Readers
// take the character count from byte 0 and not from a terminator. The string "R1", for example, is
// stored as 2, 'R', '1', and the rest of the buffer is unspecified.
typedef char PcbShortString254[255];
// 256 bytes, so the length byte can use its whole 0 to 255 range and any length it states fits in
// the buffer. Used for names, materials, net names and the option strings, and by
// GetDesignatorDisplayString and the class-member calls. A parameter of type PcbShortString255*
// points to the whole array, so sizeof(*p) is 256 and a copy of sizeof(*p) bytes moves the full
// buffer.
typedef char PcbShortString255[256];

// Host values whose layout the editor alone defines; carried byte for byte.
typedef uint8_t PcbBlock8[8];
// The 16-byte block appears twice in QueryBoardGridsEx, as W1 and W2, each between 8-byte blocks.
// These blocks are copied byte for byte with no alignment, like every pointee here.
typedef uint8_t PcbBlock16[16];
// QueryPad exchanges three of these 21-byte blocks, Block1, Block2 and Block3, with an int32_t in
// between. A caller that passes a smaller buffer gets the editor's full 21 bytes written past its
// end when it reads.
typedef uint8_t PcbBlock21[21];
// Used once, as the Block argument of QueryBoardPrinterOptions. Like the other blocks, it is sized
// exactly, so sizeof(PcbBlock27) must stay 27.
typedef uint8_t PcbBlock27[27];
// QueryComponent exchanges one of these 251-byte blocks between its two handles and two flag
// bytes. The editor defines the contents, and the plug-in should only copy them back unchanged on
// a store.
typedef uint8_t PcbBlock251[251];
// QueryPolygon and QuerySplitPlane each take a pointer to one of these as their last argument. At
// over 180 KB one outline is a large object for a thread stack, so a caller that keeps several
// locally should weigh stack depth. A read fills all of it.
typedef uint8_t PcbOutlineBlock[185037]; // polygon and split-plane outline
// QueryEmbedded's only buffer besides the name is fixed at this size. The caller must supply the
// whole array, because the pointer type carries the full extent.
typedef uint8_t PcbEmbeddedData[4096];   // embedded object's data buffer

#ifdef __cplusplus
namespace PcbAbi {

// Direction byte of the property exchanges.
enum : uint8_t { DirWrite = 0, DirRead = 1 };

// Object kinds, as the editor numbers them in CreateObject and GetObjectIdFromObjectHandle.
enum : uint8_t {
    // The anonymous enum has uint8_t as its underlying type, so these constants convert to
    // PcbObjectKind, and to the byte the editor reads, without truncation. Each value here must
    // match the number the editor uses, because CreateObject takes it and
    // GetObjectIdFromObjectHandle returns it unchanged.
    KindNone = 0, KindArc = 1, KindPad = 2, KindVia = 3, KindTrack = 4, KindText = 5, KindFill = 6,
    KindFromTo = 7, KindNet = 8, KindComponent = 9, KindPolygon = 10, KindRegion = 11,
    KindComponentBody = 12, KindDimension = 13, KindCoordinate = 14, KindObjectClass = 15,
    KindRule = 16, KindManualFromTo = 17, KindDifferentialPair = 18, KindViolation = 19,
    // The numbering jumps from 22 to 26, so 23 to 25 have no name here. A value in that gap from
    // GetObjectIdFromObjectHandle matches none of these constants and needs a default case in any
    // switch over kinds.
    KindEmbedded = 20, KindEmbeddedBoard = 21, KindSplitPlane = 22, KindBoardOutline = 26
};

// Pad shapes.
enum : uint8_t {
    // The values run without gaps from 0 to 9. ShapeNone, 0, is a real value that the editor can
    // return, so code that treats 0 as "not read" cannot tell it from an actual none.
    ShapeNone = 0, ShapeRounded = 1, ShapeRectangular = 2, ShapeOctagonal = 3, ShapeCircle = 4,
    ShapeArc = 5, ShapeTerminator = 6, ShapeRoundRect = 7, ShapeRotatedRect = 8,
    // RoundRect (7) and RoundedRectangular (9) are distinct codes. A comparison must use the exact
    // constant, because one does not stand for the other.
    ShapeRoundedRectangular = 9
};

// Pad-stack modes (QueryPadStackMode).
enum : uint8_t { StackSimple = 0, StackTopMidBottom = 1, StackFull = 2 };

// Classic layer codes the interface itself depends on; per-layer calls accept 0 ... LayerMax.
enum : uint8_t {
    // Counting inclusively, the mid-layer range 2 to 31 spans 31 − 2 + 1 = 30 codes between
    // LayerTop and LayerBottom. Loops over it should run from LayerMidFirst to LayerMidLast
    // inclusive.
    LayerNone = 0, LayerTop = 1, LayerMidFirst = 2, LayerMidLast = 31, LayerBottom = 32,
    // The plane range 39 to 54 and the mechanical range 57 to 72 each span 16 codes. The codes
    // between and after them (35 to 38, 55, 56, 73 and 75 to 81) have no name here but still lie
    // within the accepted range.
    LayerTopOverlay = 33, LayerBottomOverlay = 34, LayerPlaneFirst = 39, LayerPlaneLast = 54,
    // Per-layer calls accept every code from 0 to LayerMax, which is 83 values. A loop that covers
    // them all therefore runs while Layer <= LayerMax, not < LayerMax. A code above 82 lies
    // outside the range these calls accept.
    LayerMechanicalFirst = 57, LayerMechanicalLast = 72, LayerMulti = 74, LayerMax = 82
};

// Kinds in the high 16 bits of an indexed layer identifier.
enum : uint32_t { LayerKindSignal = 257, LayerKindPlane = 260, LayerKindMechanical = 1024 };

// Index ranges of the board's indexed option calls.
enum : int32_t { OutputLayerCount = 109, PlotterPenCount = 8 };

} // namespace PcbAbi
#endif

// Every export the plug-in binds, in its binding order: X(Ident, "ExportName"). 278 names; the
// last three carry the "PCBAPI_" prefix.
#define PCBAPI_BOUND_NAMES(X) \
    X(QueryFocusedPrimitive, "PcbApi_QueryFocusedPrimitive") \
    X(GetCurrentComponent, "PcbApi_GetCurrentComponent") \
    X(GetCurrentBoardHandle, "PcbApi_GetCurrentBoardHandle") \
    X(SendCommand, "PcbApi_SendCommand") \
    X(GetCurrentEditorWindow, "PcbApi_GetCurrentEditorWindow") \
    X(Percent_Init, "PcbApi_Percent_Init") \
    X(Percent_Update, "PcbApi_Percent_Update") \
    X(Percent_UpdateByNumber, "PcbApi_Percent_UpdateByNumber") \
    X(Percent_Finish, "PcbApi_Percent_Finish") \
    X(ClearUndoRedo, "PcbApi_ClearUndoRedo") \
    X(SetCurrentBoardHandle, "PcbApi_SetCurrentBoardHandle") \
    X(GetBoardHandleFromFileName, "PcbApi_GetBoardHandleFromFileName") \
    X(GetBoardHandleFromFullFileName, "PcbApi_GetBoardHandleFromFullFileName") \
    X(GetObjectAtCursor, "PcbApi_GetObjectAtCursor") \
    X(GetObjectAtXYAskUserIfAmbiguous, "PcbApi_GetObjectAtXYAskUserIfAmbiguous") \
    X(ExecuteMacroExt, "PcbApi_ExecuteMacroExt") \
    X(ExecuteMacro, "PcbApi_ExecuteMacro") \
    X(CleanNet, "PcbApi_CleanNet") \
    X(RunNetAnalyser, "PcbApi_RunNetAnalyser") \
    X(LoadComponentFromLibrary, "PcbApi_LoadComponentFromLibrary") \
    X(ChooseRectangleByCorners, "PcbApi_ChooseRectangleByCorners") \
    X(ChooseLocation, "PcbApi_ChooseLocation") \
    X(QueryCursorLocation, "PcbApi_QueryCursorLocation") \
    X(SetBoardIsFullyLoaded, "PcbApi_SetBoardIsFullyLoaded") \
    X(GetPalette, "PcbApi_GetPalette") \
    X(ChangePanelHandle, "PcbApi_ChangePanelHandle") \
    X(ResetPanel, "PcbApi_ResetPanel") \
    X(ReplicateObject, "PcbApi_ReplicateObject") \
    X(CreateObject, "PcbApi_CreateObject") \
    X(CreateDimensionObject, "PcbApi_CreateDimensionObject") \
    X(DestroyObject, "PcbApi_DestroyObject") \
    X(CreateRuleObject, "PcbApi_CreateRuleObject") \
    X(CreateRule_FromParameters, "PcbApi_CreateRule_FromParameters") \
    X(CreateClassObject, "PcbApi_CreateClassObject") \
    X(CreateClassObjectEx, "PcbApi_CreateClassObjectEx") \
    X(FindDominantRuleForObject, "PcbApi_FindDominantRuleForObject") \
    X(FindDominantRuleForObjectPair, "PcbApi_FindDominantRuleForObjectPair") \
    X(AnalyzeNet, "PcbApi_AnalyzeNet") \
    X(ShowObject, "PcbApi_ShowObject") \
    X(HideObject, "PcbApi_HideObject") \
    X(InvertObject, "PcbApi_InvertObject") \
    X(ScreenDisplay, "PcbApi_ScreenDisplay") \
    X(AddObjectToContainer, "PcbApi_AddObjectToContainer") \
    X(SetOwnerBoard, "PcbApi_SetOwnerBoard") \
    X(DeleteObjectFromContainer, "PcbApi_DeleteObjectFromContainer") \
    X(DeleteObjectFromComponent, "PcbApi_DeleteObjectFromComponent") \
    X(GetObjectIdFromObjectHandle, "PcbApi_GetObjectIdFromObjectHandle") \
    X(GetObjectBitField2, "PcbApi_GetObjectBitField2") \
    X(GetObjectBitField3, "PcbApi_GetObjectBitField3") \
    X(QueryObjectBoundingRectangle, "PcbApi_QueryObjectBoundingRectangle") \
    X(QueryObjectBoundingRectangleChildren, "PcbApi_QueryObjectBoundingRectangleChildren") \
    X(QueryObjectImport_FromUser, "PcbApi_QueryObjectImport_FromUser") \
    X(QueryObjectSetState_Default, "PcbApi_QueryObjectSetState_Default") \
    X(QueryObjectGraphicallyInvalidate, "PcbApi_QueryObjectGraphicallyInvalidate") \
    X(QueryObjectParameters, "PcbApi_QueryObjectParameters") \
    X(CreateBoardOutline, "PcbApi_CreateBoardOutline") \
    X(UpdateBoardOutline, "PcbApi_UpdateBoardOutline") \
    X(GrowPolyshape, "PcbApi_GrowPolyshape") \
    X(CreateLibComponent, "PcbApi_CreateLibComponent") \
    X(DestroyLibComponent, "PcbApi_DestroyLibComponent") \
    X(GetDesignatorDisplayString, "PcbApi_GetDesignatorDisplayString") \
    X(QueryPad, "PcbApi_QueryPad") \
    X(QueryPadCache, "PcbApi_QueryPadCache") \
    X(QueryPadOrViaShapeOnLayer, "PcbApi_QueryPadOrViaShapeOnLayer") \
    X(SetPadShapeOnLayer, "PcbApi_SetPadShapeOnLayer") \
    X(SetPadSizeOnLayer, "PcbApi_SetPadSizeOnLayer") \
    X(SetCRPctOnLayer, "PcbApi_SetCRPctOnLayer") \
    X(QueryPadStackMode, "PcbApi_QueryPadStackMode") \
    X(QueryViaStackMode, "PcbApi_QueryViaStackMode") \
    X(QueryViaStackSizeOnLayer, "PcbApi_QueryViaStackSizeOnLayer") \
    X(QueryPadOrViaSizeOnLayer, "PcbApi_QueryPadOrViaSizeOnLayer") \
    X(QueryPadCornerRadiusOnLayer, "PcbApi_QueryPadCornerRadiusOnLayer") \
    X(QueryPadCRPercentageOnLayer, "PcbApi_QueryPadCRPercentageOnLayer") \
    X(QueryPadConnectToLayer, "PcbApi_QueryPadConnectToLayer") \
    X(QueryPad_PwrGnd, "PcbApi_QueryPad_PwrGnd") \
    X(QueryVia, "PcbApi_QueryVia") \
    X(QueryTrack, "PcbApi_QueryTrack") \
    X(QueryPrimitive, "PcbApi_QueryPrimitive") \
    X(QueryFill, "PcbApi_QueryFill") \
    X(QueryRegion, "PcbApi_QueryRegion") \
    X(QueryArc, "PcbApi_QueryArc") \
    X(QueryEmbeddedBoard, "PcbApi_QueryEmbeddedBoard") \
    X(QueryText, "PcbApi_QueryText") \
    X(QueryTrueTypeTextInfo, "PcbApi_QueryTrueTypeTextInfo") \
    X(QueryBarCodeTextInfo, "PcbApi_QueryBarCodeTextInfo") \
    X(QueryPolygon, "PcbApi_QueryPolygon") \
    X(QuerySplitPlane, "PcbApi_QuerySplitPlane") \
    X(QueryEmbedded, "PcbApi_QueryEmbedded") \
    X(ConvertTextToStrokeArray, "PcbApi_ConvertTextToStrokeArray") \
    X(QueryNet, "PcbApi_QueryNet") \
    X(QueryClass, "PcbApi_QueryClass") \
    X(GetMemberFromClassAt, "PcbApi_GetMemberFromClassAt") \
    X(AddMemberToClass, "PcbApi_AddMemberToClass") \
    X(RemoveAllMembersFromClass, "PcbApi_RemoveAllMembersFromClass") \
    X(QueryNetRules, "PcbApi_QueryNetRules") \
    X(QueryFromTo, "PcbApi_QueryFromTo") \
    X(QueryManualFromTo, "PcbApi_QueryManualFromTo") \
    X(CreateNetAnalyzer, "PcbApi_CreateNetAnalyzer") \
    X(FreeNetAnalyzer, "PcbApi_FreeNetAnalyzer") \
    X(RunNetAnalyzer, "PcbApi_RunNetAnalyzer") \
    X(GetTraceCount, "PcbApi_GetTraceCount") \
    X(GetTrace, "PcbApi_GetTrace") \
    X(GetTraceCornerCount, "PcbApi_GetTraceCornerCount") \
    X(GetTraceCornerProperties, "PcbApi_GetTraceCornerProperties") \
    X(GetTraceTerminations, "PcbApi_GetTraceTerminations") \
    X(QueryComponent, "PcbApi_QueryComponent") \
    X(QueryLibComponent, "PcbApi_QueryLibComponent") \
    X(QueryComponentEx, "PcbApi_QueryComponentEx") \
    X(QueryComponent_ApplyAutopositionNameComment, "PcbApi_QueryComponent_ApplyAutopositionNameComment") \
    X(QueryComponentUniqueId, "PcbApi_QueryComponentUniqueId") \
    X(QueryComponentSourceLinks, "PcbApi_QueryComponentSourceLinks") \
    X(QueryDefaultPCB3DModel, "PcbApi_QueryDefaultPCB3DModel") \
    X(QueryComponentKind, "PcbApi_QueryComponentKind") \
    X(QueryComponentChannelOffset, "PcbApi_QueryComponentChannelOffset") \
    X(QueryComponent_GetObjectAt, "PcbApi_QueryComponent_GetObjectAt") \
    X(GetState_ComponentTypeMappingsCount, "PcbApi_GetState_ComponentTypeMappingsCount") \
    X(SetState_DeleteAllComponentTypeMappings, "PcbApi_SetState_DeleteAllComponentTypeMappings") \
    X(SetState_AddComponentTypeMapping, "PcbApi_SetState_AddComponentTypeMapping") \
    X(GetState_ComponentTypeMappingAt, "PcbApi_GetState_ComponentTypeMappingAt") \
    X(QueryCoordinate, "PcbApi_QueryCoordinate") \
    X(QueryDimension, "PcbApi_QueryDimension") \
    X(QueryExtDimension, "PcbApi_QueryExtDimension") \
    X(References_Count, "PcbApi_References_Count") \
    X(References_At, "PcbApi_References_At") \
    X(References_Add, "PcbApi_References_Add") \
    X(TextLocations_Count, "PcbApi_TextLocations_Count") \
    X(TextLocations_At, "PcbApi_TextLocations_At") \
    X(TextLocations_Add, "PcbApi_TextLocations_Add") \
    X(QueryLinearDimension, "PcbApi_QueryLinearDimension") \
    X(QueryAngularDimension, "PcbApi_QueryAngularDimension") \
    X(QueryRadialDimension, "PcbApi_QueryRadialDimension") \
    X(QueryLeaderDimension, "PcbApi_QueryLeaderDimension") \
    X(QueryDatumDimension, "PcbApi_QueryDatumDimension") \
    X(QueryBaselineDimension, "PcbApi_QueryBaselineDimension") \
    X(QueryCenterDimension, "PcbApi_QueryCenterDimension") \
    X(QueryOriginalDimension, "PcbApi_QueryOriginalDimension") \
    X(QueryLinearDiameterDimension, "PcbApi_QueryLinearDiameterDimension") \
    X(QueryRadialDiameterDimension, "PcbApi_QueryRadialDiameterDimension") \
    X(QuerySheet, "PcbApi_QuerySheet") \
    X(QueryBoard, "PcbApi_QueryBoard") \
    X(QueryBoardGridsEx, "PcbApi_QueryBoardGridsEx") \
    X(QueryBoardGrids, "PcbApi_QueryBoardGrids") \
    X(QueryBoardSplitPlaneMode, "PcbApi_QueryBoardSplitPlaneMode") \
    X(QueryBoardLayerPairsCount, "PcbApi_QueryBoardLayerPairsCount") \
    X(QueryBoardLayerPairAt, "PcbApi_QueryBoardLayerPairAt") \
    X(QueryBoardEngineeringChangeOrderOptions, "PcbApi_QueryBoardEngineeringChangeOrderOptions") \
    X(QueryBoardOutputOptions, "PcbApi_QueryBoardOutputOptions") \
    X(QueryBoardOutputOptionsPlotLayers, "PcbApi_QueryBoardOutputOptionsPlotLayers") \
    X(QueryBoardOutputOptionsFlipLayers, "PcbApi_QueryBoardOutputOptionsFlipLayers") \
    X(QueryBoardGerberOptions, "PcbApi_QueryBoardGerberOptions") \
    X(QueryBoardPrinterOptions, "PcbApi_QueryBoardPrinterOptions") \
    X(QueryBoardPrinterOptionsPlotterPen, "PcbApi_QueryBoardPrinterOptionsPlotterPen") \
    X(QueryBoardPrinterOptionsCompositeLayer, "PcbApi_QueryBoardPrinterOptionsCompositeLayer") \
    X(QueryBoardAdvancedPlacerOptions, "PcbApi_QueryBoardAdvancedPlacerOptions") \
    X(QueryBoardAdvancedPlacerOptionsExt, "PcbApi_QueryBoardAdvancedPlacerOptionsExt") \
    X(QueryBoardDesignRuleCheckerOptions, "PcbApi_QueryBoardDesignRuleCheckerOptions") \
    X(QueryBoardLayerInfo, "PcbApi_QueryBoardLayerInfo") \
    X(QueryBoardWindowRectangle, "PcbApi_QueryBoardWindowRectangle") \
    X(QueryBoardInternalPlaneNets, "PcbApi_QueryBoardInternalPlaneNets") \
    X(QueryLayer, "PcbApi_QueryLayer") \
    X(QueryInternalPlane, "PcbApi_QueryInternalPlane") \
    X(QueryLayerDielectric, "PcbApi_QueryLayerDielectric") \
    X(QueryBoardExternalDielectrics, "PcbApi_QueryBoardExternalDielectrics") \
    X(InsertLayerInStack, "PcbApi_InsertLayerInStack") \
    X(RemoveLayerFromStack, "PcbApi_RemoveLayerFromStack") \
    X(GetLayerPolygonShapesForOutput, "PcbApi_GetLayerPolygonShapesForOutput") \
    X(GetLayerPolygonShapesForOutputEx, "PcbApi_GetLayerPolygonShapesForOutputEx") \
    X(QuerySystemOptions, "PcbApi_QuerySystemOptions") \
    X(QuerySystemOptionsPlaceArray, "PcbApi_QuerySystemOptionsPlaceArray") \
    X(QuerySystemOptionsPorts, "PcbApi_QuerySystemOptionsPorts") \
    X(QuerySystemOptionsMiscellaneousEx, "PcbApi_QuerySystemOptionsMiscellaneousEx") \
    X(QuerySystemOptionsMiscellaneous, "PcbApi_QuerySystemOptionsMiscellaneous") \
    X(QuerySystemGetGlobalPrimitive, "PcbApi_QuerySystemGetGlobalPrimitive") \
    X(QuerySystemGetGlobalDimension, "PcbApi_QuerySystemGetGlobalDimension") \
    X(QuerySystemOptionsLayerDrawingOrder, "PcbApi_QuerySystemOptionsLayerDrawingOrder") \
    X(QuerySystemOptionsPolygon, "PcbApi_QuerySystemOptionsPolygon") \
    X(QuerySystemOptionsProtection, "PcbApi_QuerySystemOptionsProtection") \
    X(QueryRule, "PcbApi_QueryRule") \
    X(QueryRuleEx, "PcbApi_QueryRuleEx") \
    X(QueryRuleScopeDescriptions, "PcbApi_QueryRuleScopeDescriptions") \
    X(Scope2_Includes, "PcbApi_Scope2_Includes") \
    X(Scope1_Includes, "PcbApi_Scope1_Includes") \
    X(QueryRuleExt, "PcbApi_QueryRuleExt") \
    X(QueryRuleExtEx, "PcbApi_QueryRuleExtEx") \
    X(SetState_DeleteAllSubScopes, "PcbApi_SetState_DeleteAllSubScopes") \
    X(SetState_AddSubscope, "PcbApi_SetState_AddSubscope") \
    X(GetState_SubScopesCount, "PcbApi_GetState_SubScopesCount") \
    X(GetState_SubscopeAt, "PcbApi_GetState_SubscopeAt") \
    X(QueryViolation, "PcbApi_QueryViolation") \
    X(QueryRuleParallelSegmentConstraint, "PcbApi_QueryRuleParallelSegmentConstraint") \
    X(QueryRuleClearanceConstraint, "PcbApi_QueryRuleClearanceConstraint") \
    X(QueryRuleMaxMinLengthConstraint, "PcbApi_QueryRuleMaxMinLengthConstraint") \
    X(QueryRuleMaxMinWidthConstraint, "PcbApi_QueryRuleMaxMinWidthConstraint") \
    X(QueryRuleMaxMinWidthConstraintExt, "PcbApi_QueryRuleMaxMinWidthConstraintExt") \
    X(QueryRuleMaxMinWidthConstraintByLayer, "PcbApi_QueryRuleMaxMinWidthConstraintByLayer") \
    X(QueryRuleDifferentialPairsGapByLayer, "PcbApi_QueryRuleDifferentialPairsGapByLayer") \
    X(QueryRuleDifferentialPairsMaxUncoupledLength, "PcbApi_QueryRuleDifferentialPairsMaxUncoupledLength") \
    X(QueryRuleRoutingCornerStyleRule, "PcbApi_QueryRuleRoutingCornerStyleRule") \
    X(QueryRuleRoutingViaStyleRule, "PcbApi_QueryRuleRoutingViaStyleRule") \
    X(QueryRuleRoutingViaStyleRuleExt, "PcbApi_QueryRuleRoutingViaStyleRuleExt") \
    X(QueryRuleRoutingLayersRule, "PcbApi_QueryRuleRoutingLayersRule") \
    X(QueryRuleRoutingTopologyRule, "PcbApi_QueryRuleRoutingTopologyRule") \
    X(QueryRuleRoutingPriorityRule, "PcbApi_QueryRuleRoutingPriorityRule") \
    X(QueryRulePowerPlaneConnectStyleRule, "PcbApi_QueryRulePowerPlaneConnectStyleRule") \
    X(QueryRulePolygonConnectStyleRule, "PcbApi_QueryRulePolygonConnectStyleRule") \
    X(QueryRulePasteMaskExpansionRule, "PcbApi_QueryRulePasteMaskExpansionRule") \
    X(QueryRuleSolderMaskExpansionRule, "PcbApi_QueryRuleSolderMaskExpansionRule") \
    X(QueryRulePowerPlaneExpansionRule, "PcbApi_QueryRulePowerPlaneExpansionRule") \
    X(QueryRuleDaisyChainStubLengthConstraint, "PcbApi_QueryRuleDaisyChainStubLengthConstraint") \
    X(QueryRuleMatchedNetLengthsConstraint, "PcbApi_QueryRuleMatchedNetLengthsConstraint") \
    X(QueryRuleShortCircuitConstraint, "PcbApi_QueryRuleShortCircuitConstraint") \
    X(QueryRuleBrokenNetRule, "PcbApi_QueryRuleBrokenNetRule") \
    X(QueryRuleViasUnderSMDConstraint, "PcbApi_QueryRuleViasUnderSMDConstraint") \
    X(QueryRuleMaximumViaCountRule, "PcbApi_QueryRuleMaximumViaCountRule") \
    X(QueryRuleMinimumAnnularRingRule, "PcbApi_QueryRuleMinimumAnnularRingRule") \
    X(QueryRuleAcuteAngleRule, "PcbApi_QueryRuleAcuteAngleRule") \
    X(QueryRuleConfinementConstraint, "PcbApi_QueryRuleConfinementConstraint") \
    X(QueryRuleSMDToCorner, "PcbApi_QueryRuleSMDToCorner") \
    X(QueryRuleComponentClearanceConstraint, "PcbApi_QueryRuleComponentClearanceConstraint") \
    X(QueryRuleComponentRotationsRule, "PcbApi_QueryRuleComponentRotationsRule") \
    X(QueryRulePermittedLayersRule, "PcbApi_QueryRulePermittedLayersRule") \
    X(QueryRuleSignalStimulus, "PcbApi_QueryRuleSignalStimulus") \
    X(QueryRuleMaxOvershootRise, "PcbApi_QueryRuleMaxOvershootRise") \
    X(QueryRuleMaxOvershootFall, "PcbApi_QueryRuleMaxOvershootFall") \
    X(QueryRuleMaxUndershootRise, "PcbApi_QueryRuleMaxUndershootRise") \
    X(QueryRuleMaxUndershootFall, "PcbApi_QueryRuleMaxUndershootFall") \
    X(QueryRuleMaxMinImpedance, "PcbApi_QueryRuleMaxMinImpedance") \
    X(QueryRuleMinSignalTopValue, "PcbApi_QueryRuleMinSignalTopValue") \
    X(QueryRuleMaxSignalBaseValue, "PcbApi_QueryRuleMaxSignalBaseValue") \
    X(QueryRuleFlightTime_RisingEdge, "PcbApi_QueryRuleFlightTime_RisingEdge") \
    X(QueryRuleFlightTime_FallingEdge, "PcbApi_QueryRuleFlightTime_FallingEdge") \
    X(QueryRuleMaxSlope_RisingEdge, "PcbApi_QueryRuleMaxSlope_RisingEdge") \
    X(QueryRuleMaxSlope_FallingEdge, "PcbApi_QueryRuleMaxSlope_FallingEdge") \
    X(QueryRuleSupplyNets, "PcbApi_QueryRuleSupplyNets") \
    X(QueryRuleTestpointUsage, "PcbApi_QueryRuleTestpointUsage") \
    X(QueryRuleTestpointStyle, "PcbApi_QueryRuleTestpointStyle") \
    X(QueryRuleTestpointStyleExtended, "PcbApi_QueryRuleTestpointStyleExtended") \
    X(CreateIterator, "PcbApi_CreateIterator") \
    X(DestroyIterator, "PcbApi_DestroyIterator") \
    X(GetNextObject, "PcbApi_GetNextObject") \
    X(GetFirstObject, "PcbApi_GetFirstObject") \
    X(CreateSpatialIterator, "PcbApi_CreateSpatialIterator") \
    X(CreateSpatialIteratorA, "PcbApi_CreateSpatialIteratorA") \
    X(DestroySpatialIterator, "PcbApi_DestroySpatialIterator") \
    X(GetNextSpatialObject, "PcbApi_GetNextSpatialObject") \
    X(GetFirstSpatialObject, "PcbApi_GetFirstSpatialObject") \
    X(TestTrack, "PcbApi_TestTrack") \
    X(TestFill, "PcbApi_TestFill") \
    X(TestPad, "PcbApi_TestPad") \
    X(TestArc, "PcbApi_TestArc") \
    X(TestText, "PcbApi_TestText") \
    X(TestVia, "PcbApi_TestVia") \
    X(EventRouter_SendMessage, "PcbApi_EventRouter_SendMessage") \
    X(EventRouter_SendMessageEx, "PcbApi_EventRouter_SendMessageEx") \
    X(GetState_ProcessDepth, "PcbApi_GetState_ProcessDepth") \
    X(SetState_ProcessDepth, "PcbApi_SetState_ProcessDepth") \
    X(RunEventHandler, "PcbApi_RunEventHandler") \
    X(CreateEventHandler, "PcbApi_CreateEventHandler") \
    X(DestroyEventHandler, "PcbApi_DestroyEventHandler") \
    X(EventHandlerPerformanceIsPoor, "PcbApi_EventHandlerPerformanceIsPoor") \
    X(AddRobotToRobotsList, "PcbApi_AddRobotToRobotsList") \
    X(RemoveRobotFromRobotsList, "PcbApi_RemoveRobotFromRobotsList") \
    X(GetRobotAt, "PcbApi_GetRobotAt") \
    X(GetRobotsCount, "PcbApi_GetRobotsCount") \
    X(CreateRobot, "PcbApi_CreateRobot") \
    X(DeleteRobot, "PcbApi_DeleteRobot") \
    X(GetRobotObjectHandleByName, "PcbApi_GetRobotObjectHandleByName") \
    X(GetRobotNameAndCallback, "PcbApi_GetRobotNameAndCallback") \
    X(CreatePainter, "PcbApi_CreatePainter") \
    X(Export_ToPainter, "PcbApi_Export_ToPainter") \
    X(Export_ToPainter_ByHandle, "PcbApi_Export_ToPainter_ByHandle") \
    X(CreateLibReader, "PcbApi_CreateLibReader") \
    X(GetLibReaderCount, "PcbApi_GetLibReaderCount") \
    X(GetLibReaderPattern, "PcbApi_GetLibReaderPattern") \
    X(DestroyLibReader, "PcbApi_DestroyLibReader") \
    X(GetUnaryRuleForPrimitive, "PCBAPI_GetUnaryRuleForPrimitive") \
    X(GetBinaryRuleForPrimitive, "PCBAPI_GetBinaryRuleForPrimitive") \
    X(CheckPrimitivesOverlapWithClearance, "PCBAPI_CheckPrimitivesOverlapWithClearance")

// The typed signatures: X(Result, Name, (Parameters)); the export is "PcbApi_" Name. Results
// that no caller reads are still 32-bit: the editor reports a failure there too.
//
// Common property fields, in the order of the primitive query: Flags (16-bit), HostWord (16-bit),
// Layer (32-bit id), HostValue1, HostValue2, HostByte. The track, arc, pad and most other queries
// carry HostByte before HostValue2 instead.
#define PCBAPI_FUNCTIONS(X) \
    /* Editor and documents */ \
    X(PcbHandle, GetCurrentBoardHandle, (void)) \
    X(uint32_t, GetCurrentEditorWindow, (void)) \
    /* Objects */ \
    X(PcbHandle, CreateObject, (PcbObjectKind ObjectId)) \
    X(int32_t, AddObjectToContainer, (PcbHandle Container, PcbHandle Object)) \
    X(PcbObjectKind, GetObjectIdFromObjectHandle, (PcbHandle Handle)) \
    X(int32_t, GetObjectBitField2, (PcbDirection Direction, PcbHandle Handle, uint8_t* BitField2)) \
    X(int32_t, GetObjectBitField3, (PcbDirection Direction, PcbHandle Handle, uint16_t* BitField3)) \
    X(int32_t, QueryObjectBoundingRectangle, (PcbHandle Handle, int32_t* Left, int32_t* Bottom, \
        int32_t* Right, int32_t* Top)) \
    X(int32_t, QueryObjectImport_FromUser, (PcbHandle Handle)) \
    X(int32_t, QueryObjectGraphicallyInvalidate, (PcbHandle Handle)) \
    X(int32_t, GetDesignatorDisplayString, (PcbShortString255* Buffer, PcbHandle Handle)) \
    /* Pads */ \
    X(int32_t, QueryPad, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X, PcbCoord* Y, \
        PcbCoord* TopXSize, PcbCoord* TopYSize, PcbCoord* MidXSize, PcbCoord* MidYSize, \
        PcbCoord* BotXSize, PcbCoord* BotYSize, PcbCoord* HoleSize, \
        PcbShape* TopShape, PcbShape* MidShape, PcbShape* BotShape, PcbShortString20* Name, \
        uint8_t* ByteAfterName, uint8_t* ByteAfterRotation, double* Rotation, \
        PcbBlock21* Block1, PcbBlock21* Block2, int32_t* BlockValue, PcbBlock21* Block3, \
        uint8_t* StackByte1, uint8_t* StackByte2, int32_t* StackValue1, PcbBlock8* StackBlock, \
        int32_t* StackValue2, int32_t* StackValue3, int32_t* StackValue4, \
        uint8_t* PadFlagA, uint8_t* PadFlagB)) \
    X(int32_t, QueryPadStackMode, (PcbDirection Direction, PcbHandle Handle, uint8_t* Mode)) \
    X(int32_t, QueryPadOrViaShapeOnLayer, (PcbHandle Handle, PcbLayer Layer, PcbShape* Shape)) \
    X(int32_t, QueryPadOrViaSizeOnLayer, (PcbHandle Handle, PcbLayer Layer, PcbCoord* XSize, \
        PcbCoord* YSize)) \
    X(int32_t, QueryPadCornerRadiusOnLayer, (PcbHandle Handle, PcbLayer Layer, PcbCoord* Radius)) \
    X(int32_t, QueryPadCRPercentageOnLayer, (PcbHandle Handle, PcbLayer Layer, uint8_t* Percentage)) \
    X(int32_t, SetPadShapeOnLayer, (PcbHandle Handle, PcbLayer Layer, PcbShape Shape)) \
    X(int32_t, SetPadSizeOnLayer, (PcbHandle Handle, PcbLayer Layer, PcbCoord XSize, PcbCoord YSize)) \
    X(int32_t, SetCRPctOnLayer, (PcbHandle Handle, PcbLayer Layer, uint8_t Percentage)) \
    /* Tracks, arcs and the common part of every primitive */ \
    X(int32_t, QueryTrack, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X1, PcbCoord* Y1, PcbCoord* X2, \
        PcbCoord* Y2, PcbCoord* Width, int32_t* Extra1, int32_t* Extra2, int32_t* Extra3)) \
    X(int32_t, QueryArc, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, int32_t* HostValue2, PcbCoord* XCenter, PcbCoord* YCenter, \
        PcbCoord* Radius, double* StartAngle, double* EndAngle, PcbCoord* LineWidth, \
        int32_t* Extra1)) \
    X(int32_t, QueryPrimitive, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        int32_t* HostValue2, uint8_t* HostByte)) \
    /* Board and layers */ \
    X(int32_t, QueryBoard, (PcbDirection Direction, PcbHandle Handle, \
        uint32_t* HostValue1, PcbShortString255* Name, uint8_t* IsLibrary, PcbCoord* XOrigin, \
        PcbCoord* YOrigin, uint32_t* HostValue2, uint32_t* HostValue3, uint8_t* HostByte, \
        PcbLayerId* Layer, uint32_t* HostValue4)) \
    X(int32_t, QueryBoardLayerInfo, (PcbDirection Direction, PcbHandle Handle, PcbLayer Layer, \
        uint8_t* A, uint8_t* B, uint32_t* Info)) \
    X(int32_t, QueryLayer, (PcbDirection Direction, PcbLayer Layer, PcbHandle Board, \
        PcbShortString255* Name, PcbCoord* CopperThickness, uint8_t* HostByte1, uint8_t* HostByte2, \
        PcbLayer* PreviousLayer, PcbLayer* NextLayer, uint16_t* LayerExtra)) \
    X(int32_t, QueryInternalPlane, (PcbDirection Direction, PcbLayer Layer, PcbHandle Board, \
        PcbShortString255* Name, PcbCoord* CopperThickness, uint8_t* HostByte1, uint8_t* HostByte2, \
        PcbLayer* PreviousLayer, PcbLayer* NextLayer, PcbShortString255* NetName)) \
    X(int32_t, QueryLayerDielectric, (PcbDirection Direction, PcbLayer Layer, PcbHandle Board, \
        PcbShortString255* Material, uint8_t* Kind, double* Constant, PcbCoord* Height)) \
    X(int32_t, QueryBoardSplitPlaneMode, (PcbDirection Direction, PcbHandle Handle, int32_t* Mode)) \
    /* The direction comes last here, unlike every other query. */ \
    X(int32_t, QueryBoardLayerPairsCount, (PcbHandle Handle, int32_t* Count, PcbDirection Direction)) \
    X(int32_t, QueryBoardLayerPairAt, (PcbDirection Direction, PcbHandle Handle, int32_t Index, \
        PcbLayerId* HighLayer, PcbLayerId* LowLayer, uint8_t* PairFlag2, uint8_t* PairFlag1)) \
    X(int32_t, QueryBoardGridsEx, (PcbDirection Direction, PcbHandle Handle, \
        uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, PcbBlock8* V1, PcbBlock16* W1, \
        PcbBlock8* V2, PcbBlock8* V3, uint32_t* I1, uint8_t* B5, PcbBlock8* V4, PcbBlock16* W2, \
        PcbBlock8* V5, PcbBlock8* V6)) \
    X(int32_t, QueryBoardOutputOptions, (PcbDirection Direction, PcbHandle Handle, \
        uint32_t* I1, uint32_t* I2, \
        uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, uint8_t* B5, uint8_t* B6, \
        uint8_t* B7, uint8_t* B8, uint8_t* B9, uint8_t* B10, uint8_t* B11, uint8_t* B12, \
        uint8_t* B13, uint8_t* B14, uint8_t* B15, uint8_t* B16, uint8_t* B17, uint8_t* B18, \
        uint8_t* B19, uint8_t* B20, uint8_t* B21, uint8_t* B22)) \
    X(int32_t, QueryBoardOutputOptionsPlotLayers, (PcbDirection Direction, PcbHandle Handle, \
        int32_t Index, uint8_t* Value)) \
    X(int32_t, QueryBoardOutputOptionsFlipLayers, (PcbDirection Direction, PcbHandle Handle, \
        int32_t Index, uint8_t* Value)) \
    X(int32_t, QueryBoardGerberOptions, (PcbDirection Direction, PcbHandle Handle, \
        uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, uint8_t* B5, uint8_t* B6, uint8_t* B7, \
        uint32_t* I1, uint32_t* I2, uint32_t* I3, uint32_t* I4, uint32_t* I5, \
        PcbShortString255* S1, uint32_t* I6, uint8_t* B8, uint8_t* B9, uint32_t* I7, uint32_t* I8, \
        uint8_t* B10)) \
    X(int32_t, QueryBoardPrinterOptions, (PcbDirection Direction, PcbHandle Handle, \
        PcbShortString255* S1, PcbShortString255* S2, PcbShortString255* S3, \
        uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, uint8_t* B5, uint8_t* B6, uint32_t* I1, \
        PcbBlock8* V1, PcbBlock8* V2, PcbBlock8* V3, PcbBlock27* Block, uint8_t* B7, uint8_t* B8, \
        PcbBlock8* V4, PcbBlock8* V5, PcbBlock8* V6, uint32_t* I2, uint32_t* I3, \
        uint8_t* B9, uint8_t* B10, uint8_t* B11, uint8_t* B12, uint8_t* B13)) \
    X(int32_t, QueryBoardPrinterOptionsPlotterPen, (PcbDirection Direction, PcbHandle Handle, \
        int32_t Index, uint32_t* I1, uint32_t* I2)) \
    X(int32_t, QueryBoardPrinterOptionsCompositeLayer, (PcbDirection Direction, PcbHandle Handle, \
        PcbLayer Layer, uint32_t* I1, uint32_t* I2, uint8_t* B1, uint32_t* I3)) \
    X(int32_t, QueryBoardAdvancedPlacerOptions, (PcbDirection Direction, PcbHandle Handle, \
        PcbShortString255* S1, PcbShortString255* S2, uint8_t* B1, uint8_t* B2, uint8_t* B3, \
        uint8_t* B4)) \
    X(int32_t, QueryBoardEngineeringChangeOrderOptions, (PcbDirection Direction, PcbHandle Handle, \
        uint8_t* B1, PcbShortString255* S1)) \
    X(int32_t, QueryBoardExternalDielectrics, (PcbDirection Direction, PcbHandle Handle, \
        PcbShortString255* Material1, uint8_t* Kind1, double* Constant1, PcbCoord* Height1, \
        PcbShortString255* Material2, uint8_t* Kind2, double* Constant2, PcbCoord* Height2)) \
    /* The other object kinds */ \
    X(int32_t, QueryVia, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayer* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X, PcbCoord* Y, PcbCoord* Size, \
        PcbCoord* HoleSize, uint8_t* ViaFlag1, uint8_t* ViaFlag2, uint8_t* PadFlagA, \
        uint8_t* PadFlagB)) \
    X(int32_t, QueryFill, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X1, PcbCoord* Y1, PcbCoord* X2, \
        PcbCoord* Y2, int32_t* Extra1, double* Rotation)) \
    X(int32_t, QueryRegion, (PcbDirection Direction, PcbHandle Handle, uint8_t* RegionByte, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, int32_t* HostValue2, int32_t* RegionValue2, int32_t* RegionValue1, \
        int32_t* Lead1, int32_t* Lead2, int32_t* Lead3, int32_t* Lead4)) \
    X(int32_t, QueryText, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, int32_t* HostValue2, PcbCoord* X, PcbCoord* Y, PcbCoord* Size, \
        int32_t* TextValue, double* Rotation, uint8_t* TextFlag, PcbShortString254* Text, \
        PcbCoord* LineWidth, int32_t* Extra2, int32_t* Extra3)) \
    X(int32_t, QueryTrueTypeTextInfo, (PcbDirection Direction, PcbHandle Handle, \
        uint8_t* TrueTypeFlag, PcbShortString255* FontName, uint8_t* Font1, uint8_t* Font2, \
        uint8_t* Font3, int32_t* TrueTypeValue)) \
    X(int32_t, QueryBarCodeTextInfo, (PcbDirection Direction, PcbHandle Handle, \
        uint8_t* BarCodeFlag, uint8_t* BarCode1, uint8_t* BarCode2, uint8_t* BarCode3)) \
    X(int32_t, QueryEmbeddedBoard, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, uint8_t* HostByte, PcbCoord* X, PcbCoord* Y, \
        PcbShortString255* Name, int32_t* V1, int32_t* V2, int32_t* V3, int32_t* V4, \
        PcbBlock8* Block, uint8_t* TextFlag, uint8_t* Trailing)) \
    X(int32_t, QueryPolygon, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, uint8_t* B2, uint8_t* B3, uint8_t* B4, int32_t* V1, int32_t* V2, \
        uint8_t* Trailing1, uint8_t* Trailing2, int32_t* V3, uint8_t* B1, int32_t* V4, \
        PcbOutlineBlock* Outline)) \
    X(int32_t, QuerySplitPlane, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayerId* Layer, int32_t* HostValue1, \
        uint8_t* HostByte, uint8_t* B1, int32_t* V1, PcbOutlineBlock* Outline)) \
    X(int32_t, QueryComponent, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, PcbLayer* Layer, uint8_t* HostByte, \
        PcbHandle* NameTextHandle, PcbHandle* SecondHandle, PcbBlock251* Block, uint8_t* B1, \
        uint8_t* B2, PcbCoord* X, PcbCoord* Y, int32_t* V1, double* Rotation, uint8_t* Trailing)) \
    X(int32_t, QueryComponentEx, (PcbDirection Direction, PcbHandle Handle, int32_t* V1, \
        uint8_t* B1, uint8_t* B2, int32_t* V2)) \
    X(int32_t, QueryComponentSourceLinks, (PcbDirection Direction, PcbHandle Handle, \
        PcbShortString255* S1, PcbShortString255* S2, PcbShortString255* S3, \
        PcbShortString255* S4, PcbShortString255* S5, PcbShortString255* S6, \
        PcbShortString255* S7, PcbShortString255* S8)) \
    X(int32_t, QueryDefaultPCB3DModel, (PcbDirection Direction, PcbHandle Handle, \
        PcbShortString255* Model)) \
    X(int32_t, QueryComponentChannelOffset, (PcbDirection Direction, PcbHandle Handle, \
        int32_t* ChannelOffset)) \
    X(int32_t, QueryComponentKind, (PcbDirection Direction, PcbHandle Handle, int32_t* Kind)) \
    X(int32_t, QueryNet, (PcbDirection Direction, PcbHandle Handle, uint16_t* HostWord, \
        PcbShortString255* Name, uint8_t* B1, uint8_t* B2)) \
    X(int32_t, QueryClass, (PcbDirection Direction, PcbHandle Handle, uint16_t* HostWord, \
        uint8_t* B1, uint8_t* B2, PcbShortString255* Name)) \
    X(int32_t, GetMemberFromClassAt, (PcbHandle Handle, int32_t Index, PcbShortString255* Name)) \
    X(int32_t, RemoveAllMembersFromClass, (PcbHandle Handle)) \
    X(int32_t, AddMemberToClass, (PcbHandle Handle, PcbShortString255* Name)) \
    X(int32_t, QueryFromTo, (PcbDirection Direction, PcbHandle Handle, uint16_t* HostWord, \
        PcbCoord* X1, PcbCoord* Y1, uint8_t* Flag1, PcbCoord* X2, PcbCoord* Y2, uint8_t* Flag2, \
        int32_t* HostValue1)) \
    X(int32_t, QueryManualFromTo, (PcbDirection Direction, PcbHandle Handle, uint16_t* HostWord, \
        PcbShortString255* S1, PcbShortString255* S2, PcbShortString255* S3, int32_t* V1)) \
    X(int32_t, QueryCoordinate, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, uint8_t* HostByte, PcbCoord* X, PcbCoord* Y, \
        PcbLayerId* Layer, int32_t* V1, int32_t* V2, int32_t* V3, int32_t* V4, int32_t* V5, \
        int32_t* V6)) \
    X(int32_t, QueryDimension, (PcbDirection Direction, PcbHandle Handle, \
        uint16_t* Flags, uint16_t* HostWord, uint8_t* HostByte, PcbCoord* X, PcbCoord* Y, \
        int32_t* V1, int32_t* V2, PcbLayerId* Layer, int32_t* V3, int32_t* V4, int32_t* V5, \
        int32_t* V6, int32_t* V7, uint8_t* B1)) \
    X(int32_t, QueryExtDimension, (PcbDirection Direction, PcbHandle Handle, uint8_t* ExtByte, \
        int32_t* V1, int32_t* V2, int32_t* V3, uint8_t* B1, int32_t* V4, PcbShortString255* S1, \
        uint8_t* B2, int32_t* V5, PcbShortString255* S2, PcbShortString255* S3, PcbBlock8* Block, \
        int32_t* V6, int32_t* V7, int32_t* V8, uint8_t* B3, int32_t* V9, int32_t* V10, \
        int32_t* V11)) \
    X(int32_t, References_Count, (PcbDirection Direction, PcbHandle Handle, int32_t* Count)) \
    X(int32_t, References_At, (PcbDirection Direction, PcbHandle Handle, int32_t Index, \
        int32_t* V1, int32_t* V2, int32_t* V3, int32_t* V4)) \
    X(int32_t, QueryRule, (PcbDirection Direction, PcbHandle Handle, \
        uint8_t* B1, uint8_t* B2, uint8_t* B3, uint8_t* B4, uint8_t* B5, uint8_t* B6, uint8_t* B7, \
        PcbShortString255* S1, PcbShortString255* S2, PcbShortString255* S3, \
        PcbShortString255* S4, uint8_t* B8, uint8_t* B9, \
        int32_t* V1, int32_t* V2, int32_t* V3, int32_t* V4, \
        PcbShortString255* S5, PcbShortString255* S6, PcbShortString255* S7, \
        PcbShortString255* S8, PcbShortString255* S9, PcbShortString255* S10)) \
    X(int32_t, QueryViolation, (PcbDirection Direction, PcbHandle Handle, \
        PcbShortString255* S1, PcbShortString255* S2, int32_t* V1, int32_t* V2, int32_t* V3)) \
    X(int32_t, QueryEmbedded, (PcbDirection Direction, PcbHandle Handle, \
        PcbShortString255* Name, PcbEmbeddedData* Data))

// Pointer types of the exports: PcbApi_QueryPad_t and so on.
#define PCBAPI_POINTER_TYPE(Result, Name, Params) typedef Result(PCBAPI_CALL* PcbApi_##Name##_t) Params;
// This expands each X entry of PCBAPI_FUNCTIONS into a pointer typedef. For example, X(PcbHandle,
// GetCurrentBoardHandle, (void)) becomes typedef PcbHandle(__stdcall*
// PcbApi_GetCurrentBoardHandle_t)(void). Params already carries its parentheses, so the macro adds
// none. Only names listed in PCBAPI_FUNCTIONS get a typed pointer, and a bound name that is absent
// there has no PcbApi_..._t type. The three PCBAPI_-prefixed exports have no entry in
// PCBAPI_FUNCTIONS, so the "PcbApi_" Name rule holds for every typedef made here. The #undef that
// follows keeps the helper macro name out of every file that includes this header.
PCBAPI_FUNCTIONS(PCBAPI_POINTER_TYPE)
#undef PCBAPI_POINTER_TYPE
