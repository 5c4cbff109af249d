/*
 * Binds the host editor's exported functions into a table indexed like PcbApiNames, rounds and
 * converts coordinates, and keeps the fractional-digit settings for millimetres and mils.
 * PcbProcsInitialization creates the shared track and component, rebinds the table and resets the
 * digits to their defaults. The digits are read from the host's options only when a getter or
 * SetFractionalDigits first runs EnsureFractionalDigits, and the Loading state lets that read call
 * SetFractionalDigits without starting another.
 */
#include "PCBProcs.h"

#include "Pcbclass.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"

#include <cmath>
#include <cstring>

// Expanded from the same name list as PcbApiIndex, so name i and entry i belong to the same
// function.
const char* const PcbApiNames[PcbApiCount] = {
#define PCBPROCS_NAME(Ident, ExportName) ExportName,
    PCBAPI_BOUND_NAMES(PCBPROCS_NAME)
#undef PCBPROCS_NAME
};

HMODULE PcbApiModule = nullptr;
FARPROC PcbApiEntries[PcbApiCount] = {};
TPcbTrack* SharedPcbTrack = nullptr;
TPcbComponent* SharedPcbComponent = nullptr;

namespace {

// SetFractionalDigits runs EnsureFractionalDigits even when called from inside
// LoadFractionalDigits, and finding Loading there stops it from recursing into a second load.
enum class TDigitsState { NotLoaded, Loading, Loaded };
TDigitsState g_digitsState = TDigitsState::NotLoaded;
// Defaults in force until the host's options are read; each precision is 10 raised to its digit
// count.
int32_t g_fractionalDigitsMM = 5;
int32_t g_precisionMM = 100000;
int32_t g_fractionalDigitsMil = 3;
int32_t g_precisionMil = 1000;

void EnsureFractionalDigits()
{
    if (g_digitsState != TDigitsState::NotLoaded)
        return;
    g_digitsState = TDigitsState::Loading;
    LoadFractionalDigits();
}

int32_t Limit(int32_t Value, int32_t Low, int32_t High)
{
    return Value < Low ? Low : Value > High ? High : Value;
}

int32_t PowerOfTen(int32_t Digits)
{
    // Rounded before the truncating cast: 5 digits gives 100000.
    return static_cast<int32_t>(RoundHalfToEven(std::pow(10.0, Digits)));
}

}  // namespace

// ---- Binding ------------------------------------------------------------------------------------

void BindPcbApiEntry(FARPROC& Entry, const char* Name)
{
    // Without a module the entry is set to null, so rebinding clears pointers left from an earlier
    // binding.
    Entry = PcbApiModule ? GetProcAddress(PcbApiModule, Name) : nullptr;
}

void LoadPcbApi()
{
    // GetModuleHandleA finds only a module already in the process and does not load it; a null
    // result leaves every entry null.
    PcbApiModule = GetModuleHandleA("Tracewell.dll");
    for (size_t i = 0; i < PcbApiCount; ++i)
        BindPcbApiEntry(PcbApiEntries[i], PcbApiNames[i]);
}

FARPROC PcbApiEntryByName(const char* Name)
{
    if (!Name)
        return nullptr;
    for (size_t i = 0; i < PcbApiCount; ++i)
        if (std::strcmp(PcbApiNames[i], Name) == 0)
            return PcbApiEntries[i];
    return nullptr;
}

void TPcbDesignatorWrapper::operator()(PcbHandle Handle, std::string& S) const
{
    S.clear();
    EnsurePcbApi();
    auto f = reinterpret_cast<PcbApi_GetDesignatorDisplayString_t>(PcbApiEntry(PcbApiIndex::GetDesignatorDisplayString));
    if (!f)
        return;
    TShortString<255> buffer;
    f(buffer.As<PcbShortString255>(), Handle);
    std::string text = buffer.Str();
    S = text.substr(0, 254);
}

int32_t TPcbAddMemberWrapper::operator()(PcbHandle Handle, const std::string& Name) const
{
    EnsurePcbApi();
    auto f = reinterpret_cast<PcbApi_AddMemberToClass_t>(PcbApiEntry(PcbApiIndex::AddMemberToClass));
    if (!f)
        return TPcbApiDefault<PcbApiIndex::AddMemberToClass>::Value;
    TShortString<255> copy(Name);
    return f(Handle, copy.As<PcbShortString255>());
}

int32_t PcbQueryBoardLegacyLayer(PcbDirection Direction, PcbHandle Handle, uint32_t* HostValue1,
                                 PcbShortString255* Name, uint8_t* IsLibrary, PcbCoord* XOrigin,
                                 PcbCoord* YOrigin, uint32_t* HostValue2, uint32_t* HostValue3,
                                 uint8_t* HostByte, TLayer* Layer, uint32_t* HostValue4)
{
    // *Layer is read before the call whatever the direction, so it must hold a valid layer even
    // when the host only fills it; afterwards it is overwritten from the identifier.
    PcbLayerId id = LayerToLayerId(*Layer);
    int32_t result = PcbQueryBoard(Direction, Handle, HostValue1, Name, IsLibrary, XOrigin, YOrigin, HostValue2,
                                   HostValue3, HostByte, &id, HostValue4);
    *Layer = GetLayer(id);
    return result;
}

// ---- Units --------------------------------------------------------------------------------------

double RoundHalfToEven(double Value)
{
    if (!std::isfinite(Value))
        return Value;
    double floor = std::floor(Value);
    double rest = Value - floor;  // exact for every double
    if (rest > 0.5)
        return floor + 1.0;
    if (rest < 0.5)
        return floor;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, fmod
    // -1) gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

int32_t RoundToCoord(double Value)
{
    double r = RoundHalfToEven(Value);
    // The negated range test also rejects NaN; unlike the text routines' saturation, this raises
    // instead of clamping.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw ECoordinateError("Coordinate out of range");
    return static_cast<int32_t>(r);
}

double MilsToRealCoord(double Mils)
{
    return Mils * CoordsPerMil;
}

int32_t MilsToCoord(double Mils)
{
    return RoundToCoord(MilsToRealCoord(Mils));
}

double DegreesToRadians(double Degrees)
{
    return Degrees * 0.017453292519943295769;
}

int32_t FractionalDigitsMM()
{
    // Each getter triggers the one-time read of the host's options before answering.
    EnsureFractionalDigits();
    return g_fractionalDigitsMM;
}

int32_t PrecisionMM()
{
    EnsureFractionalDigits();
    return g_precisionMM;
}

int32_t FractionalDigitsMil()
{
    EnsureFractionalDigits();
    return g_fractionalDigitsMil;
}

int32_t PrecisionMil()
{
    EnsureFractionalDigits();
    return g_precisionMil;
}

int32_t SetFractionalDigits(RT_PCB::TUnit Units, int32_t Digits)
{
    EnsureFractionalDigits();
    int32_t old = 0;
    if (Units == eMetric) {
        old = g_fractionalDigitsMM;
        // Out-of-range counts are clamped: metric 7 becomes 5 with precision 100000, and imperial
        // 2 becomes 3 with precision 1000.
        g_fractionalDigitsMM = Limit(Digits, 3, 5);
        g_precisionMM = PowerOfTen(g_fractionalDigitsMM);
    } else if (Units == eImperial) {
        old = g_fractionalDigitsMil;
        g_fractionalDigitsMil = Limit(Digits, 3, 4);
        g_precisionMil = PowerOfTen(g_fractionalDigitsMil);
    }
    return old;
}

std::string GetPcbIniFileName()
{
    return GetProductAppDataFolder() + "\\TRACEWELL.INI";
}

void LoadFractionalDigits()
{
    // Sets Loading itself for a direct call, so the SetFractionalDigits calls below do not start
    // another load.
    if (g_digitsState == TDigitsState::NotLoaded)
        g_digitsState = TDigitsState::Loading;
    int32_t digits = 5;
    try {
        TInterfacePtr<IClient> client = GetClientInterface();
        if (client) {
            TInterfacePtr<IOptionsManager> manager;
            HostCheck(client->GetOptionsManager(manager.Out()), "IClient.GetOptionsManager");
            if (!manager)
                throw Exception("The host has no options service");
            TInterfacePtr<IOptionsReader> reader;
            TWideString store(std::string("Tracewell"));
            TWideString file(GetPcbIniFileName());
            HostCheck(manager->OpenOptions(store.Get(), file.Get(), reader.Out()), "IOptionsManager.OpenOptions");
            if (!reader)
                throw Exception("The host opened no PCB options");
            TWideString section(std::string("SystemOptions"));
            TWideString name(std::string("FractionalDigits_mm"));
            // The current millimetre digits serve as the host's default and as the value kept if
            // the host writes nothing.
            int32_t value = g_fractionalDigitsMM;
            HostCheck(reader->ReadInteger(section.Get(), name.Get(), g_fractionalDigitsMM, &value),
                      "IOptionsReader.ReadInteger");
            // Not clamped here: SetFractionalDigits below limits it, so 8 in the options becomes
            // 5.
            digits = value;
        }
    } catch (...) {
        // A host whose options cannot be read keeps the default: the library must still load.
        digits = 5;
    }
    // The mil digits return to 3 on every load, discarding an earlier SetFractionalDigits for
    // mils.
    g_fractionalDigitsMil = 3;
    SetFractionalDigits(eImperial, g_fractionalDigitsMil);
    SetFractionalDigits(eMetric, digits);
    g_digitsState = TDigitsState::Loaded;
}

// ---- Unit ---------------------------------------------------------------------------------------

void PcbProcsInitialization()
{
    // Deleting first lets a repeated initialization replace the objects without leaking the
    // earlier ones.
    delete SharedPcbTrack;
    SharedPcbTrack = new TPcbTrack(0);
    delete SharedPcbComponent;
    SharedPcbComponent = new TPcbComponent(0);
    PcbApiModule = nullptr;
    LoadPcbApi();
    // The digits are read from the host when first used, not under the loader's lock.
    g_digitsState = TDigitsState::NotLoaded;
    // Back to the defaults, so the next first use reads the host's options again.
    g_fractionalDigitsMM = 5;
    g_precisionMM = 100000;
    g_fractionalDigitsMil = 3;
    g_precisionMil = 1000;
}

void PcbProcsFinalization()
{
    delete SharedPcbTrack;
    // Nulled after deletion so a later initialization's delete does nothing to them.
    SharedPcbTrack = nullptr;
    delete SharedPcbComponent;
    SharedPcbComponent = nullptr;
}

const TUnit UnitPCBProcs = {"PCBProcs", PcbProcsInitialization, PcbProcsFinalization};
