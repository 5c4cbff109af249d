// The stand-in editor's own exports, beside its "PcbApi_" ones: what the stand-in host (host.exe)
// and the tests call to set up documents, hand over process requests, read what happened and
// write the dumps. Not part of the real editor's interface; the plug-in never calls them.
//
// Text out: a call copies at most Capacity - 1 characters and a terminating zero into Buffer
// (nothing when Capacity is 0) and answers the full length, so a second call with a big enough
// buffer gets all of it.
#pragma once

#include "PcbApi.h"

#ifdef __cplusplus
namespace Tracewell {
// Document kinds of Tracewell_NewDocument and Tracewell_GetDocumentKind.
enum : uint8_t { DocNone = 0, DocOther = 1, DocBoard = 2, DocLibrary = 3 };
}
#endif

#define TRACEWELL_CONTROL_FUNCTIONS(X) \
    /* Forgets every document, object, request, anomaly and call; handles keep counting. */ \
    X(void, Reset, (void)) \
    /* A new document of the kind, made current; EditorWindow 0 gives it a stand-in value. */ \
    X(PcbHandle, NewDocument, (uint8_t Kind, const char* Name, uint32_t EditorWindow)) \
    /* 0 makes no document current. */ \
    X(int32_t, SetCurrentDocument, (PcbHandle Document)) \
    X(PcbHandle, GetCurrentDocument, (void)) \
    X(uint8_t, GetDocumentKind, (PcbHandle Document)) \
    X(int32_t, SetDocumentOrigin, (PcbHandle Document, PcbCoord X, PcbCoord Y)) \
    /* A host process request, with IProcessLauncher.RunProcess's arguments: 0 when acted on. */ \
    X(int32_t, RunProcess, (const char* ProcessName, char* Parameters, uint32_t ParametersSize, \
        uint32_t Context)) \
    X(int32_t, GetRequestCount, (void)) \
    X(int32_t, GetRequest, (int32_t Index, char* Process, uint32_t ProcessCapacity, \
        char* Parameters, uint32_t ParametersCapacity, uint32_t* Context)) \
    X(int32_t, GetAnomalyCount, (void)) \
    X(uint32_t, GetAnomaly, (int32_t Index, char* Buffer, uint32_t Capacity)) \
    /* The calls logged so far, one line each: the name without "PcbApi_" and its by-value */ \
    /* arguments. Lines are kept only while the log is on (SetCallLog; off when loaded). */ \
    X(uint32_t, GetCallLog, (char* Buffer, uint32_t Capacity)) \
    /* Forgets the logged lines and the counts. */ \
    X(void, ClearCallLog, (void)) \
    /* Non-zero: keep a line for every call from now on. Reset leaves the switch as it is. */ \
    X(void, SetCallLog, (int32_t On)) \
    /* Calls of one function (its name with or without "PcbApi_", or "RunProcess") since the */ \
    /* last Reset or ClearCallLog, counted whether the log is on or not. */ \
    X(uint32_t, GetCallCount, (const char* Name)) \
    /* The current library's components (none when the current document is no library). */ \
    X(int32_t, GetComponentCount, (void)) \
    X(uint32_t, GetComponentName, (int32_t Index, char* Buffer, uint32_t Capacity)) \
    X(uint32_t, FormatJson, (char* Buffer, uint32_t Capacity)) \
    X(int32_t, WriteJson, (const char* Path)) \
    X(uint32_t, FormatComponentSvg, (int32_t Index, char* Buffer, uint32_t Capacity)) \
    X(int32_t, WriteComponentSvg, (int32_t Index, const char* Path)) \
    /* One picture per component: PathPrefix + number from 1 + ".svg"; answers the count or -1. */ \
    X(int32_t, WriteLibrarySvgs, (const char* PathPrefix))

#define TRACEWELL_POINTER_TYPE(Result, Name, Params) typedef Result(__stdcall* Tracewell_##Name##_t) Params;
TRACEWELL_CONTROL_FUNCTIONS(TRACEWELL_POINTER_TYPE)
#undef TRACEWELL_POINTER_TYPE
