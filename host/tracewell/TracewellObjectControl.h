// Control exports of the stand-in editor for the object kinds beyond pads, tracks and arcs: what
// tests use to make an object of any kind byte and to have one query answer a failure. Not part
// of the real editor's interface.
#pragma once

#include "PcbApi.h"

#define TRACEWELL_OBJECT_CONTROL_FUNCTIONS(X) \
    /* An object whose kind byte is Kind, whatever it is (an unknown kind carries only the fields \
       every kind shares); answers its handle. */ \
    X(PcbHandle, NewObject, (uint8_t Kind)) \
    /* The next call of the export (named without "PcbApi_") among the other kinds' queries \
       answers Answer and changes nothing. */ \
    X(void, FailNextCall, (const char* Export, int32_t Answer))

#define TRACEWELL_OBJECT_POINTER_TYPE(Result, Name, Params) typedef Result(__stdcall* Tracewell_##Name##_t) Params;
TRACEWELL_OBJECT_CONTROL_FUNCTIONS(TRACEWELL_OBJECT_POINTER_TYPE)
#undef TRACEWELL_OBJECT_POINTER_TYPE
