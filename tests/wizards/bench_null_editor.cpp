// A PCB editor that does nothing, for the benchmark of the product's own side of a footprint:
// every "PcbApi_" function answers at once, so what remains of the time is the wrappers and the
// generator. Built as Tracewell.dll in a folder of its own (bin/wizard-tests/null-editor), since
// the binding finds the editor by that module name. Not a test double: it checks nothing.
#include "PcbApi.h"

#include <windows.h>

#include <cstdint>

namespace {

PcbHandle g_lastHandle = 0;

}  // namespace

// Three functions must answer something for a footprint to be made at all: the current
// document (a library), and a handle for each new object. The rest answer zero, which is
// success, and leave their arguments alone. The selection below names those three so that the
// generic definitions of them get a name nobody looks up.
#define NULL_CAT(a, b) NULL_CAT_(a, b)
#define NULL_CAT_(a, b) a##b
#define NULL_SECOND(...) NULL_SECOND_(__VA_ARGS__)
#define NULL_SECOND_(a, b, ...) b
#define NULL_OWN_GetCurrentBoardHandle ,
#define NULL_OWN_CreateObject ,
#define NULL_OWN_QueryBoard ,
#define NULL_IS_OWN(Name) NULL_SECOND(NULL_OWN_##Name 1, 0, ~)
#define NULL_NAME_0(Name) PcbApi_##Name
#define NULL_NAME_1(Name) Unused_##Name
#define NULL_NAME(Name) NULL_CAT(NULL_NAME_, NULL_IS_OWN(Name))(Name)

#define NULL_EDITOR_FUNCTION(Result, Name, Params) \
    extern "C" __declspec(dllexport) Result __stdcall NULL_NAME(Name) Params { return Result(); }
PCBAPI_FUNCTIONS(NULL_EDITOR_FUNCTION)
#undef NULL_EDITOR_FUNCTION

extern "C" __declspec(dllexport) PcbHandle __stdcall PcbApi_GetCurrentBoardHandle()
{
    return 1;
}

extern "C" __declspec(dllexport) PcbHandle __stdcall PcbApi_CreateObject(PcbObjectKind)
{
    return ++g_lastHandle;
}

extern "C" __declspec(dllexport) int32_t __stdcall PcbApi_QueryBoard(
    PcbDirection Direction, PcbHandle, uint32_t*, PcbShortString255*, uint8_t* IsLibrary, PcbCoord*, PcbCoord*,
    uint32_t*, uint32_t*, uint8_t*, PcbLayerId*, uint32_t*)
{
    if (Direction == 1 && IsLibrary)
        *IsLibrary = 1;
    return 0;
}

// The process requests the recording Padwright double passes on: each succeeds.
extern "C" __declspec(dllexport) int32_t __stdcall Tracewell_RunProcess(const char*, char*, uint32_t, uint32_t)
{
    return 0;
}
