// Layer codes and identifiers, the name tables, the unit conversions and the millimetre digits
// read from the host's options (this program is the host: it links the stand-in's client).
#include <gtest/gtest.h>

#include "HostClient.h"
#include "PCBProcs.h"
#include "RT_ClientServerInterface.h"
#include "RT_PCB.h"
#include "Rt_Util.h"
#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The library's hold on the host, as its start-up takes it: this program is the host.
class HostEnvironment : public ::testing::Environment {
public:
    // gtest runs this once before any test in the program, so the client-server initialization is
    // done before the layer and unit calls below and before the Digits fixture reads the host's
    // options.
    void SetUp() override { ClientServerInterfaceInitialization(); }
};
// The namespace-scope initializer registers the environment before any test starts, and gtest
// takes ownership of the object passed in.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HostEnvironment);

// Id puts a kind in the upper 16 bits and an index in the lower 16, matching the extended
// identifiers the library returns; for example, Id(40, 257) is (257 << 16) | 40 = 16842792.
constexpr TLayerId Id(uint32_t Index, uint32_t Kind) { return (Kind << 16) | Index; }

TEST(LayerIds, ConstructorsAnswerTheClassicCodeOrAnIndexedIdentifier)
{
    // Every call in the table runs while the array is built, before any comparison, so a
    // constructor that threw would end the test before any case is checked.
    struct Case {
        const char* What;
        TLayerId Got, Want;
    } cases[] = {
        {"LayerToLayerId(0)", LayerToLayerId(0), 0},
        {"LayerToLayerId(1)", LayerToLayerId(1), 1},
        {"LayerToLayerId(74)", LayerToLayerId(74), 74},
        {"LayerToLayerId(82)", LayerToLayerId(82), 82},
        {"LayerToLayerId(83)", LayerToLayerId(83), 0},
        {"LayerToLayerId(255)", LayerToLayerId(255), 0},
        {"SignalLayer(0)", SignalLayer(0), Id(0, 257)},
        {"SignalLayer(1)", SignalLayer(1), 1},
        {"SignalLayer(2)", SignalLayer(2), 2},
        {"SignalLayer(31)", SignalLayer(31), 31},
        {"SignalLayer(32)", SignalLayer(32), Id(32, 257)},
        {"SignalLayer(65534)", SignalLayer(65534), Id(65534, 257)},
        {"SignalLayer(65535)", SignalLayer(65535), 32},
        {"MidLayer(1)", MidLayer(1), 2},
        {"MidLayer(30)", MidLayer(30), 31},
        {"MidLayer(31)", MidLayer(31), Id(32, 257)},
        {"InternalPlaneLayer(1)", InternalPlaneLayer(1), 39},
        {"InternalPlaneLayer(16)", InternalPlaneLayer(16), 54},
        {"InternalPlaneLayer(17)", InternalPlaneLayer(17), Id(17, 260)},
        {"InternalPlaneLayer(65535)", InternalPlaneLayer(65535), Id(65535, 260)},
        {"MechanicalLayer(1)", MechanicalLayer(1), 57},
        {"MechanicalLayer(16)", MechanicalLayer(16), 72},
        {"MechanicalLayer(17)", MechanicalLayer(17), Id(17, 1024)},
        {"TopLayerId", TopLayerId(), 1},
        {"MidLayer1Id", MidLayer1Id(), 2},
        {"MidLayer30Id", MidLayer30Id(), 31},
        {"BottomLayerId", BottomLayerId(), 32},
        {"TopOverlayId", TopOverlayId(), 33},
        {"InternalPlane1Id", InternalPlane1Id(), 39},
        {"KeepOutLayerId", KeepOutLayerId(), 56},
        {"Mechanical16Id", Mechanical16Id(), 72},
        {"MultiLayerId", MultiLayerId(), 74},
        {"ViaHoleLayerId", ViaHoleLayerId(), 82},
    };
    // The table shows that classic codes 0..82 map to themselves and larger codes map to 0. Signal
    // index 0 and indexes 32 and up become kind-257 identifiers, but 65535 maps to the bottom code
    // 32. Mid layers are signal layers shifted by one. Planes and mechanical layers above 16
    // become kinds 260 and 1024.
    for (const Case& c : cases)
        EXPECT_EQ(c.Got, c.Want) << c.What;
}

TEST(LayerIds, IndexesOutOfRangeRaiseWithTheIndexInTheMessage)
{
    // Each call is wrapped in a lambda so the try block below runs it. MidLayer(65535) reports
    // SignalLayer(65536), which shows the index it passes on after adding one.
    struct Case {
        std::function<void()> Call;
        const char* Message;
    } cases[] = {
        {[] { SignalLayer(65536); }, "Creating SignalLayer(65536)"},
        {[] { SignalLayer(-1); }, "Creating SignalLayer(-1)"},
        {[] { MidLayer(65535); }, "Creating SignalLayer(65536)"},
        {[] { InternalPlaneLayer(0); }, "Creating InternalPlaneLayer(0)"},
        {[] { InternalPlaneLayer(-7); }, "Creating InternalPlaneLayer(-7)"},
        {[] { InternalPlaneLayer(65536); }, "Creating InternalPlaneLayer(65536)"},
        {[] { MechanicalLayer(0); }, "Creating MechanicalLayer(0)"},
        {[] { MechanicalLayer(-70000); }, "Creating MechanicalLayer(-70000)"},
        {[] { MechanicalLayer(70000); }, "Creating MechanicalLayer(70000)"},
    };
    // When a call returns normally, ADD_FAILURE records it and the loop goes on. An exception of
    // any other type would escape and fail the whole test.
    for (const Case& c : cases) {
        try {
            c.Call();
            ADD_FAILURE() << "no exception for " << c.Message;
        } catch (const ELayerException& e) {
            // The message must match exactly, including a negative index as it was written, as in
            // "Creating MechanicalLayer(-70000)".
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(LayerIds, ClassesIndexesAndCodes)
{
    // Class, index within the class and classic code are checked together for each identifier. A
    // class with a single layer reports its own class value as the index. The bottom layer reports
    // 65535. Extended identifiers past the classic range fall back to the last classic code of
    // their class.
    struct Case {
        TLayerId Id;
        TLayerClass Class;
        uint32_t Index;
        TLayer Code;
    } cases[] = {
        {0, lcNone, 0, NoLayer},
        {1, lcTopLayer, 1, TopLayer},
        {2, lcMidLayer, 2, MidLayer1},
        {31, lcMidLayer, 31, MidLayer30},
        {32, lcBottomLayer, 65535, BottomLayer},
        {33, lcTopOverlay, lcTopOverlay, TopOverlay},
        {38, lcBottomSolder, lcBottomSolder, BottomSolder},
        {40, lcInternalPlane, 2, InternalPlane2},
        {55, lcDrillGuide, lcDrillGuide, DrillGuide},
        {56, lcKeepOutLayer, lcKeepOutLayer, KeepOutLayer},
        {60, lcMechanicalLayer, 4, Mechanical4},
        {73, lcDrillDrawing, lcDrillDrawing, DrillDrawing},
        {74, lcMultiLayer, lcMultiLayer, MultiLayer},
        {82, lcViaHoleLayer, lcViaHoleLayer, ViaHoleLayer},
        {83, lcNone, 0, NoLayer},
        {Id(40, 257), lcMidLayer, 40, MidLayer30},       // mid layers beyond the 30th
        {Id(20, 260), lcInternalPlane, 20, InternalPlane16},
        {Id(3, 1024), lcMechanicalLayer, 3, Mechanical3},
        {Id(17, 1024), lcMechanicalLayer, 17, Mechanical16},
        {Id(0, 257), lcNone, 0, NoLayer},                 // the void identifier
        {Id(5, 999), lcNone, 5, NoLayer},                 // an unknown kind
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLayerClass(c.Id), c.Class) << c.Id;
        EXPECT_EQ(GetLayerClassIndex(c.Id), c.Index) << c.Id;
        EXPECT_EQ(GetLayer(c.Id), c.Code) << c.Id;
    }
    // Each classic code must come back unchanged through LayerToLayerId and then GetLayer. The
    // cast to uint8_t matches the parameter type of the constructor.
    for (int code = 0; code <= LastLayer; ++code)
        EXPECT_EQ(GetLayer(LayerToLayerId(static_cast<uint8_t>(code))), code);

    // The void identifier has kind 257 and index 0, which differs from classic code 0.
    // SignalLayer(32) is an extended identifier and is not the bottom layer; only BottomLayerIndex
    // produces that.
    EXPECT_TRUE(IsVoidLayerId(Id(0, 257)));
    EXPECT_FALSE(IsVoidLayerId(0));
    EXPECT_FALSE(IsSignalLayer(SignalLayer(0)));
    EXPECT_TRUE(IsSignalLayer(Id(40, 257)));
    EXPECT_TRUE(IsClassicLayerId(74));
    EXPECT_FALSE(IsClassicLayerId(Id(3, 1024)));
    EXPECT_TRUE(IsBottomLayer(SignalLayer(BottomLayerIndex)));
    EXPECT_FALSE(IsBottomLayer(SignalLayer(32)));
}

TEST(LayerNames, TablesInCodeOrder)
{
    // LayerNames is indexed by classic code. The sampled entries fix the order at both ends and at
    // the borders between classes.
    EXPECT_STREQ(LayerNames[0], "NoLayer");
    EXPECT_STREQ(LayerNames[2], "MidLayer1");
    EXPECT_STREQ(LayerNames[31], "MidLayer30");
    EXPECT_STREQ(LayerNames[32], "BottomLayer");
    EXPECT_STREQ(LayerNames[39], "InternalPlane1");
    EXPECT_STREQ(LayerNames[56], "KeepOutLayer");
    EXPECT_STREQ(LayerNames[72], "Mechanical16");
    EXPECT_STREQ(LayerNames[74], "MultiLayer");
    EXPECT_STREQ(LayerNames[82], "ViaHoleLayer");
    // The range-for walks the whole table, so no name may be longer than 20 characters.
    for (const char* name : LayerNames)
        EXPECT_LE(std::string(name).size(), 20u) << name;
    // The count and the sampled codes fit signal codes 1..32 plus planes 39..54 (32 + 16 = 48).
    // Overlay, solder, drill-guide and multi-layer codes are left out.
    EXPECT_EQ(CopperLayers().count(), 48u);
    for (int code : {1, 31, 32, 39, 54})
        EXPECT_TRUE(CopperLayers().test(code)) << code;
    for (int code : {0, 33, 38, 55, 74})
        EXPECT_FALSE(CopperLayers().test(code)) << code;
    EXPECT_STREQ(DrillFileExtensions[0], "TXT");
    EXPECT_STREQ(DrillFileExtensions[20], "TX20");
    EXPECT_STREQ(RobotMessageNames[18], "Recall Robot State");
}

TEST(Units, RoundingGoesHalfToEven)
{
    // A value exactly on a half goes to the even neighbour for either sign: 2.5 gives 2, 3.5 gives
    // 4 and -2.5 gives -2. Values just off the half, such as 2.4999 and 2.5001, round normally.
    struct Case {
        double In, Out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
                 {-7.2, -7}, {-7.7, -8}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfToEven(c.In), c.Out) << c.In;

    // One mil is 10000 internal units, so 25 mils is 250000. The same half-to-even rule applies
    // after scaling, so 2.5 units becomes 2.
    EXPECT_EQ(MilsToCoord(25), 250000);
    EXPECT_EQ(MilsToCoord(0.00005), 0);  // exactly 0.5 internal units
    EXPECT_EQ(MilsToCoord(0.00025), 2);  // exactly 2.5
    EXPECT_EQ(MilsToCoord(-0.00025), -2);
    EXPECT_EQ(MilsToCoord(99999), 999990000);
    EXPECT_EQ(MilsToCoord(-12.5), -125000);
    // MilsToRealCoord scales without rounding, so 0.00025 mil gives 2.5.
    EXPECT_DOUBLE_EQ(MilsToRealCoord(0.00025), 2.5);
    // The int32 range ends near 2.1 * 10^9, so the conversion throws instead of wrapping. 99999
    // mils gives 999990000, which still fits.
    EXPECT_THROW(MilsToCoord(1e6), ECoordinateError);  // 10^10 units do not fit 32 bits
    EXPECT_NEAR(DegreesToRadians(180), 3.14159265358979323846, 1e-15);
}

TEST(Units, UnitNamesAndTheirReading)
{
    // UnitToName returns an empty string for a value outside the two units.
    EXPECT_EQ(UnitToName(eMetric), "Metric (mm)");
    EXPECT_EQ(UnitToName(eImperial), "Imperial (mil)");
    EXPECT_EQ(UnitToName(static_cast<RT_PCB::TUnit>(2)), "");
    // NameToUnit ignores letter case but otherwise matches the metric name exactly. A missing
    // space, a trailing space, an empty string or "mm" all give imperial, and so does every
    // imperial spelling.
    struct Case {
        const char* Text;
        RT_PCB::TUnit Unit;
    } cases[] = {
        {"Metric (mm)", eMetric},  {"metric (mm)", eMetric},       {"METRIC (MM)", eMetric},
        {"Metric(mm)", eImperial}, {"Metric (mm) ", eImperial},    {"", eImperial},
        {"Imperial (mil)", eImperial}, {"imperial (MIL)", eImperial}, {"mm", eImperial},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameToUnit(c.Text), c.Unit) << '"' << c.Text << '"';
}

// ---- The millimetre digits, read through the host's options service ----------------------------

class Digits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own registry root. The preference location written under it places
        // the INI file in a Norvale2011 folder inside the user's application data, as the first
        // test checks.
        Root = FreshRegistryRoot("pcb");
        ASSERT_EQ(WritePreferenceLocation(Root, "Norvale2011"), ERROR_SUCCESS);
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, Root.c_str(), 0, KEY_READ, &RootKey), ERROR_SUCCESS);
        // The library's roots are saved and then pointed at the fresh key, both user and machine.
        // RtUtilInitialization runs again so the library reads from the new roots.
        Saved = GetRtUtilRoots();
        TRtUtilRoots roots = Saved;
        roots.UserRoot = RootKey;
        roots.MachineRoot = RootKey;
        SetRtUtilRoots(roots);
        RtUtilInitialization();
        // Host options, the options answer and the journal are reset so no test sees values or
        // calls left by an earlier one.
        HostSettings().Options.clear();
        HostSettings().OptionsAnswer = S_OK;
        HostJournal().Clear();
    }
    // TearDown reverses SetUp. It restores the host settings and the client, since a test may set
    // the client to null. It reinstates and rereads the saved roots. It closes the key before
    // deleting its tree and the folder that was created.
    void TearDown() override
    {
        HostSettings().Options.clear();
        HostSettings().OptionsAnswer = S_OK;
        SetClientInterface(HostClientInterface());
        SetRtUtilRoots(Saved);
        RtUtilInitialization();
        RegCloseKey(RootKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, Root.c_str());
        RemoveDirectoryA((GetUserAppDataFolder() + "\\Norvale2011").c_str());
    }

    // Find returns the position of the first journal line that starts with prefix. The tests treat
    // -1 as meaning no such line exists.
    static long Find(const std::string& prefix) { return FindPrefix(HostJournal().Lines(), prefix); }

    std::string Root;
    HKEY RootKey = nullptr;
    TRtUtilRoots Saved;
};

TEST_F(Digits, TheHostsOptionIsReadOnFirstUseAndHeldWithinItsLimits)
{
    struct Case {
        int Option;  // -1: the option is absent
        int32_t DigitsMM, PrecisionMM;
    } cases[] = {{-1, 5, 100000}, {4, 4, 10000}, {3, 3, 1000}, {5, 5, 100000}, {7, 5, 100000}, {1, 3, 1000}};
    const std::string ini = GetUserAppDataFolder() + "\\Norvale2011\\TRACEWELL.INI";
    EXPECT_EQ(GetPcbIniFileName(), ini);
    for (const Case& c : cases) {
        HostSettings().Options.clear();
        // The key joins the product, section and value names with slashes, matching the
        // OpenOptions and ReadInteger calls checked below.
        if (c.Option >= 0)
            HostSettings().Options["Tracewell/SystemOptions/FractionalDigits_mm"] = c.Option;
        HostJournal().Clear();
        // Initializing again drops the cached digit count, so each case reads the option afresh.
        PcbProcsInitialization();
        // Nothing is asked of the host while the library starts.
        EXPECT_EQ(Find("IClient.GetOptionsManager"), -1) << c.Option;
        EXPECT_EQ(FractionalDigitsMM(), c.DigitsMM) << c.Option;
        EXPECT_EQ(PrecisionMM(), c.PrecisionMM) << c.Option;
        // The mil digits stay at 3, with precision 1000, whatever the millimetre option says.
        EXPECT_EQ(FractionalDigitsMil(), 3);
        EXPECT_EQ(PrecisionMil(), 1000);
        // The journal must show the options file opened with the escaped INI path and then
        // FractionalDigits_mm read with default 5, both answering 0, and the read must come after
        // the open.
        long open = Find("IOptionsManager.OpenOptions(\"Tracewell\", \"" + Escaped(ini) + "\") -> 0x00000000");
        long read = Find("IOptionsReader.ReadInteger(\"SystemOptions\", \"FractionalDigits_mm\", 5) -> 0x00000000");
        EXPECT_GE(open, 0) << c.Option;
        EXPECT_GT(read, open) << c.Option;
        // Read once.
        FractionalDigitsMM();
        auto lines = HostJournal().Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("IOptionsReader.ReadInteger", 0) == 0; }),
                  1);
    }
    // Finalization is paired with the initializations made in the loop.
    PcbProcsFinalization();
}

TEST_F(Digits, WithoutAClientOrWithAFailingOptionsServiceTheDigitsAreFive)
{
    // The option is set to 3 but cannot be reached. With no client interface the library falls
    // back to 5 digits and never asks for an options manager.
    HostSettings().Options["Tracewell/SystemOptions/FractionalDigits_mm"] = 3;
    SetClientInterface(nullptr);
    PcbProcsInitialization();
    EXPECT_EQ(FractionalDigitsMM(), 5);
    EXPECT_EQ(PrecisionMM(), 100000);
    EXPECT_EQ(Find("IClient.GetOptionsManager"), -1);

    // When the options manager answers E_FAIL, the failure shows in the journal as 0x80004005. The
    // count still falls back to 5 and no exception escapes.
    SetClientInterface(HostClientInterface());
    HostSettings().OptionsAnswer = E_FAIL;
    PcbProcsInitialization();
    EXPECT_NO_THROW(EXPECT_EQ(FractionalDigitsMM(), 5));
    EXPECT_EQ(PrecisionMM(), 100000);
    EXPECT_EQ(FractionalDigitsMil(), 3);
    EXPECT_GE(Find("IClient.GetOptionsManager() -> 0x80004005"), 0);
    PcbProcsFinalization();
}

TEST_F(Digits, SetFractionalDigitsAnswersThePreviousCountAndKeepsTheLimits)
{
    // SetFractionalDigits returns the previous count and clamps the new one. For imperial the
    // limits are 3..4, so 9 becomes 4 and 0 becomes 3. For metric 6 is held at 5.
    HostSettings().Options["Tracewell/SystemOptions/FractionalDigits_mm"] = 4;
    PcbProcsInitialization();
    EXPECT_EQ(SetFractionalDigits(eImperial, 9), 3);
    EXPECT_EQ(FractionalDigitsMil(), 4);
    EXPECT_EQ(PrecisionMil(), 10000);
    EXPECT_EQ(SetFractionalDigits(eImperial, 0), 4);
    EXPECT_EQ(FractionalDigitsMil(), 3);
    EXPECT_EQ(PrecisionMil(), 1000);
    // Returning 4 shows the host's option was read before the count was replaced.
    EXPECT_EQ(SetFractionalDigits(eMetric, 6), 4);  // the host's value was read first
    EXPECT_EQ(FractionalDigitsMM(), 5);
    EXPECT_EQ(PrecisionMM(), 100000);
    // An unknown unit returns 0 and changes neither count.
    EXPECT_EQ(SetFractionalDigits(static_cast<RT_PCB::TUnit>(2), 4), 0);
    EXPECT_EQ(FractionalDigitsMM(), 5);
    EXPECT_EQ(FractionalDigitsMil(), 3);
    PcbProcsFinalization();
}

}  // namespace
