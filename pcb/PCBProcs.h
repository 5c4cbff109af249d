// The host PCB editor's functions, bound at run time from Tracewell.dll when the host has loaded
// it (never loaded here), one wrapper per function; the unit conversions; the millimetre digits
// read from the host's PCB options; the shared wrapper objects.
//
// Every wrapper binds the table on first use, forwards its arguments unchanged (the signatures
// are those of PcbApi.h) and answers a fixed default without touching its arguments when the
// host lacks the function. No wrapper raises.
#pragma once

#include "PcbApi.h"
#include "RT_PCB.h"
#include "Rt_Units.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

// ---- Binding ------------------------------------------------------------------------------------

// Positions of the bound names in binding order: PcbApiIndex::QueryPad and so on.
namespace PcbApiIndex {
enum : size_t {
#define PCBPROCS_INDEX(Ident, ExportName) Ident,
    PCBAPI_BOUND_NAMES(PCBPROCS_INDEX)
#undef PCBPROCS_INDEX
    Count
};
}  // namespace PcbApiIndex
inline constexpr size_t PcbApiCount = PcbApiIndex::Count;
static_assert(PcbApiCount == 278, "the editor's bound names");

extern const char* const PcbApiNames[PcbApiCount];

// The module handle of Tracewell.dll found by the last binding; 0: the host's PCB editor module
// is not loaded in the process.
extern HMODULE PcbApiModule;

// The bound entries in binding order; nil where the module lacks the name.
extern FARPROC PcbApiEntries[PcbApiCount];

// Looks the module up by name (loaded modules only) and binds every entry again.
void LoadPcbApi();
// Binds when the last binding found no module. Every wrapper calls it first; inline, as is the
// look-up below, because a footprint makes hundreds of editor calls per pad and two calls of
// their own would cost as much again as the editor's.
inline void EnsurePcbApi()
{
    if (!PcbApiModule)
        LoadPcbApi();
}
void BindPcbApiEntry(FARPROC& Entry, const char* Name);
// The bound entry at a position, nil when empty.
inline FARPROC PcbApiEntry(size_t Index)
{
    return Index < PcbApiCount ? PcbApiEntries[Index] : nullptr;
}
// The bound entry of an export name, nil when empty or not a bound name.
FARPROC PcbApiEntryByName(const char* Name);

// The answer of a wrapper whose function the host lacks.
template <size_t Index>
struct TPcbApiDefault {
    static constexpr int32_t Value = 0;
};
#define PCBPROCS_DEFAULT(Ident, V)            \
    template <>                               \
    struct TPcbApiDefault<PcbApiIndex::Ident> { \
        static constexpr int32_t Value = V;   \
    };
PCBPROCS_DEFAULT(QueryBoardSplitPlaneMode, 1)
PCBPROCS_DEFAULT(QueryBoardLayerPairsCount, 1)  // 0 is success: no pairs are read
PCBPROCS_DEFAULT(QueryManualFromTo, 1)
PCBPROCS_DEFAULT(GetMemberFromClassAt, 1)       // 1 ends the reading of a class's members
PCBPROCS_DEFAULT(RemoveAllMembersFromClass, 1)
PCBPROCS_DEFAULT(AddMemberToClass, 1)
#undef PCBPROCS_DEFAULT

// A wrapper: callable with exactly the host function's arguments.
template <class Signature, class Function, size_t Index>
struct TPcbApiWrapper;
template <class Result, class... Args, class Function, size_t Index>
struct TPcbApiWrapper<Result(Args...), Function, Index> {
    static_assert(Index < PcbApiCount, "a bound name");
    Result operator()(Args... A) const
    {
        EnsurePcbApi();
        if (FARPROC entry = PcbApiEntries[Index])
            return reinterpret_cast<Function>(entry)(A...);
        return static_cast<Result>(TPcbApiDefault<Index>::Value);
    }
};

// PcbGetDesignatorDisplayString (Handle, var S): S is cleared first; the host fills a 256-byte
// short string (its address first, then the handle), of which at most 254 characters reach S.
struct TPcbDesignatorWrapper {
    void operator()(PcbHandle Handle, std::string& S) const;
};
// PcbAddMemberToClass (Handle, Name): the host gets the address of a copy of the caller's text.
struct TPcbAddMemberWrapper {
    int32_t operator()(PcbHandle Handle, const std::string& Name) const;
};

template <size_t Index, class Generic>
struct TPcbApiWrapperOf {
    using Type = Generic;
};
template <class Generic>
struct TPcbApiWrapperOf<PcbApiIndex::GetDesignatorDisplayString, Generic> {
    using Type = TPcbDesignatorWrapper;
};
template <class Generic>
struct TPcbApiWrapperOf<PcbApiIndex::AddMemberToClass, Generic> {
    using Type = TPcbAddMemberWrapper;
};

// The wrappers: "Pcb" + the host function's name without "PcbApi_" (PcbQueryPad, PcbCreateObject,
// PcbQueryBoardLayerPairsCount ...), one for every signature of PcbApi.h.
#define PCBPROCS_WRAPPER(Result, Name, Params)                                                          \
    inline constexpr TPcbApiWrapperOf<PcbApiIndex::Name,                                                \
                                      TPcbApiWrapper<Result Params, PcbApi_##Name##_t, PcbApiIndex::Name>>::Type \
        Pcb##Name{};
PCBAPI_FUNCTIONS(PCBPROCS_WRAPPER)
#undef PCBPROCS_WRAPPER

// The board's document block with its layer kept as an 8-bit code: the host exchanges a 32-bit
// identifier, so the code goes out as LayerToLayerId and comes back through GetLayer, whatever
// the direction.
int32_t PcbQueryBoardLegacyLayer(PcbDirection Direction, PcbHandle Handle, uint32_t* HostValue1,
                                 PcbShortString255* Name, uint8_t* IsLibrary, PcbCoord* XOrigin,
                                 PcbCoord* YOrigin, uint32_t* HostValue2, uint32_t* HostValue3,
                                 uint8_t* HostByte, TLayer* Layer, uint32_t* HostValue4);

// ---- Shared wrapper objects -----------------------------------------------------------------

class TPcbTrack;
class TPcbComponent;
// A track and a component wrapper with handle 0, alive from the unit's start to its end; the
// component is never exchanged.
extern TPcbTrack* SharedPcbTrack;
extern TPcbComponent* SharedPcbComponent;

// ---- Units --------------------------------------------------------------------------------------

// A coordinate that does not fit the host's signed 32 bits.
class ECoordinateError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr double CoordsPerMil = 10000.0;

// The nearest integer, halves to the even neighbour, whatever the processor's rounding mode.
double RoundHalfToEven(double Value);
// RoundHalfToEven into a coordinate; raises ECoordinateError outside the 32-bit range.
int32_t RoundToCoord(double Value);

double MilsToRealCoord(double Mils);
int32_t MilsToCoord(double Mils);
double DegreesToRadians(double Degrees);

// The digits after the point of millimetre values (3 ... 5) and mil values (3 ... 4), and 10
// raised to them. The millimetre digits come from the host's PCB options, read on first use
// (never while the library is being loaded).
int32_t FractionalDigitsMM();
int32_t PrecisionMM();
int32_t FractionalDigitsMil();
int32_t PrecisionMil();

// Stores the digits of one unit system within its limits and answers the previous count; any
// other unit value answers 0 and changes nothing.
int32_t SetFractionalDigits(RT_PCB::TUnit Units, int32_t Digits);
// The product's application-data folder + "\TRACEWELL.INI".
std::string GetPcbIniFileName();
// Reads "SystemOptions"/"FractionalDigits_mm" of the host's "Tracewell" options; without a
// client, or when the host's options service fails, the millimetre digits are 5.
void LoadFractionalDigits();

// The unit's start and end: the shared track, the binding; the digits are read later, on use.
void PcbProcsInitialization();
void PcbProcsFinalization();
extern const TUnit UnitPCBProcs;
