// fpw_stpga and fpw_stbga end to end: RunWizard of each built library beside the recording double
// and the stand-in editor, a timer inside the modal form typing into the real controls (sizes,
// spacing, naming, layout), stepping with Next and pressing Finish, Back or Cancel; then the
// editor's dump compared with tables worked by hand from the staggered grid rules:
//   outer cell (c, r) at origin + ((c - 1) 2s, -(r - 1) 2s), inner cell at one spacing s more
//   right and down; numeric names (r - 1)(2N - 1) + 2c - 1 (outer) and + 2c (inner), alphanumeric
//   the row letters of 2r - 1 / 2r and the number 2c - 1 / 2c; the outline one spacing round the
//   outer grid, chamfered by half a spacing. 10,000 units a mil; 1 mm = 10,000 / 0.0254 units.
#include "GridTestSupport.h"

#include "../controls/ControlWindows.h"
#include "CompForm.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Library {
    const char* dll;
    const char* formClass;
    const char* title;
    bool ball;
};

const Library Spga{"fpw_stpga.dll", "TStaggeredPGAForm", "Staggered Pin Grid Arrays (SPGA)", false};
const Library Sbga{"fpw_stbga.dll", "TStaggeredBGAForm", "Staggered Ball Grid Arrays (SBGA)", true};

using wiz::Control;
using wiz::Key;
using wiz::TopLevel;

wiz::Library Load(const Library& L)
{
    return wiz::Load(L.dll);
}

// ---- Finding and driving the form's controls -------------------------------------------------------

// The visible controls of a class, in reading order (top, then left): the shown page's.
std::vector<HWND> Controls(HWND Form, const std::string& Class)
{
    return wiz::Visible(Form, Class);
}

HWND Button(HWND Parent, const std::string& Caption)
{
    return wiz::WithText(Parent, Caption);
}

void Click(HWND Window)
{
    ASSERT_NE(Window, nullptr);
    wiz::Click(Window);
}

void Type(HWND Window, const std::string& Text)
{
    ASSERT_NE(Window, nullptr);
    SendMessageA(Window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
}

std::string Text(HWND Window)
{
    return wiz::TextOf(Window);
}

// The layout page's spin edits in reading order: cut-out (top), corner, centre, rows (bottom).
enum Spin { Cutout = 0, Corner = 1, Centre = 2, Rows = 3 };
HWND SpinEdit(HWND Form, Spin Which)
{
    return Control(Form, "TXPSpinEdit", Which);
}

// A picture of the whole form as shown, in the build tree: stgrid-pages/<name>.png.
void SavePage(HWND Form, const std::string& Name)
{
    EXPECT_TRUE(wiz::SavePicture(Form, "stgrid-pages", Name));
}

// ---- The script ------------------------------------------------------------------------------------

// One action a timer tick; the next tick comes once the form has taken it in (a timer message is
// only made when the queue is empty).
using Action = std::function<void(HWND Form)>;

std::vector<Action> g_script;
size_t g_step = 0;
std::string g_formClass;
bool g_errorSeen = false;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // The generation's message box: pressed away, remembered.
    if (HWND box = TopLevel("", "Error")) {
        if (HWND ok = Button(box, "OK")) {
            g_errorSeen = true;
            Click(ok);
        }
        return;
    }
    HWND form = TopLevel(g_formClass);
    if (!form)
        return;
    if (g_step >= g_script.size()) {
        // A script that never closes the form must not hang the test program.
        if (g_step++ > g_script.size() + 100) {
            ADD_FAILURE() << "the script did not close the form";
            PostMessageA(form, WM_CLOSE, 0, 0);
        }
        return;
    }
    g_script[g_step++](form);
}

Action Next()
{
    return [](HWND f) { Click(Button(f, "&Next >")); };
}
Action Finish()
{
    return [](HWND f) { Click(Button(f, "&Finish")); };
}

class StaggeredLibraries : public GeneratorTest {
protected:
    void TearDown() override
    {
        g_script.clear();
        for (HMODULE m : loaded_)
            FreeLibrary(m);
        GeneratorTest::TearDown();
    }
    int32_t Run(const Library& L, std::vector<Action> Script, uint32_t Units)
    {
        auto l = Load(L);
        EXPECT_NE(l.run, nullptr) << L.dll;
        if (!l.run)
            return -1;
        loaded_.push_back(l.module);
        g_script = std::move(Script);
        g_step = 0;
        g_formClass = L.formClass;
        g_errorSeen = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 40, Tick);
        const int32_t result = l.run(30, 20, 520, 450, Units);
        KillTimer(nullptr, timer);
        EXPECT_EQ(TopLevel(L.formClass), nullptr) << "the form is gone";
        return result;
    }

private:
    std::vector<HMODULE> loaded_;
};

// Each name once, and nothing more.
void ExpectUniqueNames(const std::vector<DumpObject>& Pads)
{
    std::set<std::string> names;
    for (const DumpObject& p : Pads)
        names.insert(p.Str("name"));
    EXPECT_EQ(names.size(), Pads.size());
}

const DumpObject* PadNamed(const std::vector<DumpObject>& Pads, const std::string& Name)
{
    for (const DumpObject& p : Pads)
        if (p.Str("name") == Name)
            return &p;
    return nullptr;
}

// The editor's picture of the footprint, to look at: stgrid-pages/<name>.svg.
void SaveSvg(const std::string& Name)
{
    const std::string folder = ExeFolder() + "stgrid-pages";
    CreateDirectoryA(folder.c_str(), nullptr);
    EXPECT_EQ(Editor().WriteComponentSvg(0, (folder + "\\" + Name + ".svg").c_str()), 0);
}

// The chamfered outline: from the left edge h above the first row, to the top edge h left of the
// first column, round the rectangle d outside the outer grid (W wide and high), back.
std::vector<TrackAt> Outline(int64_t X0, int64_t Y0, int64_t d, int64_t W)
{
    return ChamferedOutline(X0, Y0, d, W);
}

// ---- Tests ---------------------------------------------------------------------------------------

TEST_F(StaggeredLibraries, TitlesAndExports)
{
    for (const Library* L : {&Spga, &Sbga}) {
        SCOPED_TRACE(L->dll);
        auto l = Load(*L);
        ASSERT_NE(l.module, nullptr);
        ASSERT_NE(l.run, nullptr);
        ASSERT_NE(l.title, nullptr);
        EXPECT_STREQ(l.title(), L->title);
        EXPECT_NE(GetProcAddress(l.module, "madTraceProcess"), nullptr);
        // The export table holds exactly these three names.
        auto* base = reinterpret_cast<const uint8_t*>(l.module);
        auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
        auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
        std::set<std::string> names;
        auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
        for (DWORD i = 0; i < exports->NumberOfNames; ++i)
            names.insert(reinterpret_cast<const char*>(base + nameRvas[i]));
        EXPECT_EQ(names, (std::set<std::string>{"GetComponentWizardDescription", "RunWizard", "madTraceProcess"}));
        FreeLibrary(l.module);
    }
}

int32_t FirstWizardShows()
{
    int32_t shows = 0;
    const int32_t n = Padwright().GetFirstWizardCall(0, nullptr, nullptr, nullptr);
    for (int32_t i = 0; i < n; ++i) {
        int32_t kind = 0, top = 0, left = 0;
        Padwright().GetFirstWizardCall(i, &kind, &top, &left);
        if (kind == 1) {
            ++shows;
            EXPECT_EQ(top, 20);
            EXPECT_EQ(left, 30);
        }
    }
    return shows;
}

TEST_F(StaggeredLibraries, BackAnswers0WithOneShowFirstWizardAndCancelAnswers2)
{
    for (const Library* L : {&Spga, &Sbga}) {
        SCOPED_TRACE(L->dll);
        NewDocument(Tracewell::DocLibrary);
        Padwright().Reset();
        EXPECT_EQ(Run(*L, {[](HWND f) { Click(Button(f, "< &Back")); }}, 1), 0);
        EXPECT_EQ(FirstWizardShows(), 1);
        Padwright().Reset();
        EXPECT_EQ(Run(*L, {Next(), Next(), [](HWND f) { Click(Button(f, "&Cancel")); }}, 0), 2);
        EXPECT_EQ(FirstWizardShows(), 0);
        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(ReadDump().components.empty());
    }
}

// Staggered pin grid, metric, on a board origin of (100, 200) mil. Spacing 2 mm typed into the
// second spacing edit, then Enter, which the wizard panel takes while that edit keeps the focus;
// "Numeric"; rows 7, cut-out 3, centre 1. Lands 1.2 mm, holes 0.6 mm, width 0.2 mm (defaults).
//   s = Round(2 x 10,000 / 0.0254) = 787,402; pitch 2s = 1,574,804.
//   Outer 4 x 4 (2N - 1 = 7): hole 2 x 2 at cells 2..3, the centre pads refill (2, 2), (2, 3),
//   (3, 2): only (3, 3) stays empty, which would be named 19. Inner 3 x 3: hole (2, 2), named 11.
TEST_F(StaggeredLibraries, PinGridMetricNumericCutoutWithCentrePadsOnAnOrigin)
{
    NewDocument(Tracewell::DocLibrary, 1000000, 2000000);
    std::string proposed;
    bool enterTaken = false;
    const int32_t result = Run(Spga,
                               {
                                   Next(),
                                   [](HWND f) {
                                       HWND second = Control(f, "TEditCoord", 1);
                                       SetFocus(second);
                                       Type(second, "2mm");
                                       Key(second, VK_RETURN);
                                   },
                                   // The wizard panel took Enter: still the spacing page, the
                                   // second edit focused. Next then goes on.
                                   [&](HWND f) {
                                       enterTaken = Controls(f, "TEditCoord").size() == 2 &&
                                                    GetFocus() == Control(f, "TEditCoord", 1);
                                       Click(Button(f, "&Next >"));
                                   },
                                   Next(),
                                   [](HWND f) { Type(Control(f, "TXPComboBox", 0), "Numeric"); },
                                   Next(),
                                   [](HWND f) { Type(SpinEdit(f, Rows), "7"); },
                                   [](HWND f) { Type(SpinEdit(f, Cutout), "3"); },
                                   [](HWND f) { Type(SpinEdit(f, Centre), "1"); },
                                   Next(),
                                   [&](HWND f) {
                                       proposed = Text(Control(f, "TXPEdit", 0));
                                       Click(Button(f, "&Next >"));
                                   },
                                   Finish(),
                               },
                               eMetric);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(enterTaken);
    EXPECT_EQ(proposed, "SPGA23x7");
    ExpectRequests(LibraryRequests("SPGA23x7"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    const int64_t X0 = 1000000, Y0 = 2000000, s = 787402, P = 1574804;
    std::vector<PadAt> pads = GridPads({{1, {1, 2, 3, 4}, "1 8 15 22"},
                                        {2, {1, 2, 3, 4}, "3 10 17 24"},
                                        {3, {1, 2, 4}, "5 12 26"},
                                        {4, {1, 2, 3, 4}, "7 14 21 28"}},
                                       {X0, X0 + P, X0 + 2 * P, X0 + 3 * P}, {Y0, Y0 - P, Y0 - 2 * P, Y0 - 3 * P});
    const std::vector<PadAt> inner =
        GridPads({{1, {1, 2, 3}, "2 9 16"}, {2, {1, 3}, "4 18"}, {3, {1, 2, 3}, "6 13 20"}},
                 {X0 + s, X0 + s + P, X0 + s + 2 * P}, {Y0 - s, Y0 - s - P, Y0 - s - 2 * P});
    pads.insert(pads.end(), inner.begin(), inner.end());
    SetKind(pads, "1", 1);
    ExpectPads(d.components[0].pads, pads, PgaKinds(472441, 236220));
    SaveSvg("stpga-metric-origin");
    // d = s, h = 393,701, W = 3P = 4,724,412: (212,598, 2,393,701) (606,299, 2,787,402)
    // (6,511,814, 2,787,402) (6,511,814, -3,511,814) (212,598, -3,511,814).
    ExpectTracks(d.components[0].tracks,
                 {{212598, 2393701, 606299, 2787402},
                  {606299, 2787402, 6511814, 2787402},
                  {6511814, 2787402, 6511814, -3511814},
                  {6511814, -3511814, 212598, -3511814},
                  {212598, -3511814, 212598, 2393701}},
                 78740);
    EXPECT_TRUE(Messages().empty());
}

// Staggered ball grid, imperial, alphanumeric (the default): land 30 mil, spacing 40 mil, width
// 8 mil typed; rows 3 stepped up to 5 with the arrow key; cut-out 1 enables corner and centre,
// 0 disables them. Outer 3 x 3 full (9 lands), inner 2 x 2 full (4): SBGA13x5.
TEST_F(StaggeredLibraries, BallGridImperialTypedSizesAndRowsSteppedUp)
{
    NewDocument(Tracewell::DocLibrary);
    std::string rowsShown, proposed;
    bool enabledAtOne = false, disabledAtZero = false;
    const int32_t result = Run(Sbga,
                               {
                                   [](HWND f) { Type(Control(f, "TEditCoord", 0), "30mil"); },
                                   Next(),
                                   [](HWND f) { Type(Control(f, "TEditCoord", 0), "40mil"); },
                                   Next(),
                                   [](HWND f) { Type(Control(f, "TEditCoord", 0), "8mil"); },
                                   Next(),
                                   Next(),
                                   [](HWND f) { Type(SpinEdit(f, Rows), "3"); },
                                   [](HWND f) { Key(SpinEdit(f, Rows), VK_UP); },
                                   [&](HWND f) {
                                       rowsShown = Text(SpinEdit(f, Rows));
                                       Type(SpinEdit(f, Cutout), "1");
                                   },
                                   [&](HWND f) {
                                       enabledAtOne = IsWindowEnabled(SpinEdit(f, Corner)) &&
                                                      IsWindowEnabled(SpinEdit(f, Centre));
                                       Type(SpinEdit(f, Cutout), "0");
                                   },
                                   [&](HWND f) {
                                       disabledAtZero = !IsWindowEnabled(SpinEdit(f, Corner)) &&
                                                        !IsWindowEnabled(SpinEdit(f, Centre));
                                       Click(Button(f, "&Next >"));
                                   },
                                   [&](HWND f) {
                                       proposed = Text(Control(f, "TXPEdit", 0));
                                       Click(Button(f, "&Next >"));
                                   },
                                   Finish(),
                               },
                               eImperial);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rowsShown, "5");
    EXPECT_TRUE(enabledAtOne);
    EXPECT_TRUE(disabledAtZero);
    EXPECT_EQ(proposed, "SBGA13x5");
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    EXPECT_EQ(d.components[0].name, "SBGA13x5");
    std::vector<PadAt> pads = GridPads(
        {{1, {1, 2, 3}, "A1 C1 E1"}, {2, {1, 2, 3}, "A3 C3 E3"}, {3, {1, 2, 3}, "A5 C5 E5"}},
        {0, 800000, 1600000}, {0, -800000, -1600000});
    const std::vector<PadAt> inner =
        GridPads({{1, {1, 2}, "B2 D2"}, {2, {1, 2}, "B4 D4"}}, {400000, 1200000}, {-400000, -1200000});
    pads.insert(pads.end(), inner.begin(), inner.end());
    SetKind(pads, "A1", 1);
    ExpectPads(d.components[0].pads, pads, BgaKinds(300000));
    SaveSvg("stbga-imperial-rows5");
    ExpectTracks(d.components[0].tracks, Outline(0, 0, 400000, 1600000), 80000);
    EXPECT_TRUE(Messages().empty());
}

// Staggered ball grid, imperial defaults but "Numeric", corner 1 and centre 1, on a board origin of
// (-50, 300) mil. The inner grid's parity matches the cut-out (3 cells): its corner and centre
// pads leave only its middle cell (3, 3), named 28; the outer grid keeps its 2 x 2 hole (3..4,
// named 27, 29, 38, 40 would be there). 32 + 24 = 56 lands, SBGA56x11. s = 500,000, pitch
// 1,000,000; 2N - 1 = 11 positions a row.
TEST_F(StaggeredLibraries, BallGridNumericCornerAndCentrePadsOnAnOrigin)
{
    NewDocument(Tracewell::DocLibrary, -500000, 3000000);
    std::string proposed;
    const int32_t result = Run(Sbga,
                               {Next(), Next(), Next(),
                                [](HWND f) { Type(Control(f, "TXPComboBox", 0), "Numeric"); }, Next(),
                                [](HWND f) { Type(SpinEdit(f, Corner), "1"); },
                                [](HWND f) { Type(SpinEdit(f, Centre), "1"); }, Next(),
                                [&](HWND f) {
                                    proposed = Text(Control(f, "TXPEdit", 0));
                                    Click(Button(f, "&Next >"));
                                },
                                Finish()},
                               eImperial);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(proposed, "SBGA56x11");
    ExpectRequests(LibraryRequests("SBGA56x11"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    std::vector<PadAt> pads = GridPads({{1, {1, 2, 3, 4, 5, 6}, "1 12 23 34 45 56"},
                                        {2, {1, 2, 3, 4, 5, 6}, "3 14 25 36 47 58"},
                                        {3, {1, 2, 5, 6}, "5 16 49 60"},
                                        {4, {1, 2, 5, 6}, "7 18 51 62"},
                                        {5, {1, 2, 3, 4, 5, 6}, "9 20 31 42 53 64"},
                                        {6, {1, 2, 3, 4, 5, 6}, "11 22 33 44 55 66"}},
                                       {-500000, 500000, 1500000, 2500000, 3500000, 4500000},
                                       {3000000, 2000000, 1000000, 0, -1000000, -2000000});
    const std::vector<PadAt> inner = GridPads({{1, {1, 2, 3, 4, 5}, "2 13 24 35 46"},
                                               {2, {1, 2, 3, 4, 5}, "4 15 26 37 48"},
                                               {3, {1, 2, 4, 5}, "6 17 39 50"},
                                               {4, {1, 2, 3, 4, 5}, "8 19 30 41 52"},
                                               {5, {1, 2, 3, 4, 5}, "10 21 32 43 54"}},
                                              {0, 1000000, 2000000, 3000000, 4000000},
                                              {2500000, 1500000, 500000, -500000, -1500000});
    pads.insert(pads.end(), inner.begin(), inner.end());
    SetKind(pads, "1", 1);
    ExpectPads(d.components[0].pads, pads, BgaKinds(500000));
    ExpectTracks(d.components[0].tracks, Outline(-500000, 3000000, 500000, 5000000), 100000);
    SaveSvg("stbga-numeric-corner-centre-origin");
    EXPECT_TRUE(Messages().empty());
}

// The defaults stepped through and finished, each library in the other's unit system too; the
// pages pictured on the way (the layout page also with cut-out 0: dotted callouts). Outer 6 x 6
// with a 2 x 2 hole, inner 5 x 5 with a 3 x 3 hole: 48 pads, the outer (3, 3) "E5" and the inner
// (3, 3) "F6" absent; the last outer pad L11, the last inner K10.
TEST_F(StaggeredLibraries, DefaultsInBothUnitSystems)
{
    struct Case {
        const Library* lib;
        RT_PCB::TUnit units;
        int64_t land, hole, s, width;
        const char* name;
    };
    const Case cases[] = {
        {&Spga, eImperial, 500000, 250000, 500000, 100000, "SPGA48x11"},
        {&Sbga, eMetric, 472441, 0, 472441, 78740, "SBGA48x11"},
        {&Spga, eMetric, 472441, 236220, 472441, 78740, "SPGA48x11"},
        {&Sbga, eImperial, 500000, 0, 500000, 100000, "SBGA48x11"},
    };
    for (const Case& c : cases) {
        const std::string tag = std::string(c.lib->ball ? "stbga" : "stpga") + (c.units == eMetric ? "-mm" : "-mil");
        SCOPED_TRACE(tag);
        Editor().Reset();
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary);
        std::vector<Action> script;
        const bool picture = c.units == eImperial;
        for (int page = 1; page <= 6; ++page) {
            script.push_back([=](HWND f) {
                if (picture)
                    SavePage(f, tag + "-page" + std::to_string(page));
                Click(Button(f, "&Next >"));
            });
        }
        script.push_back([=](HWND f) {
            if (picture)
                SavePage(f, tag + "-page7");
            Click(Button(f, "&Finish"));
        });
        if (picture) {
            // On the layout page: cut-out 0 pictured, then the default 5 again.
            script.insert(script.begin() + 4, {[](HWND f) { Type(SpinEdit(f, Cutout), "0"); },
                                               [=](HWND f) {
                                                   SavePage(f, tag + "-layout-cutout0");
                                                   Type(SpinEdit(f, Cutout), "5");
                                               }});
        }
        ASSERT_EQ(Run(*c.lib, script, c.units), 1);
        const Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        EXPECT_EQ(d.components[0].name, c.name);
        const auto& pads = d.components[0].pads;
        EXPECT_EQ(pads.size(), 48u);
        ExpectUniqueNames(pads);
        const int64_t P = 2 * c.s;
        struct Sample {
            const char* name;
            int64_t x, y;
        };
        for (const Sample& s : {Sample{"A1", 0, 0}, Sample{"A11", 5 * P, 0}, Sample{"B2", c.s, -c.s},
                                Sample{"L11", 5 * P, -5 * P}, Sample{"K10", c.s + 4 * P, -c.s - 4 * P}}) {
            SCOPED_TRACE(s.name);
            const DumpObject* p = PadNamed(pads, s.name);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Int("x"), s.x);
            EXPECT_EQ(p->Int("y"), s.y);
        }
        EXPECT_EQ(PadNamed(pads, "E5"), nullptr);
        EXPECT_EQ(PadNamed(pads, "F6"), nullptr);
        EXPECT_EQ(pads.front().Str("name"), "A1");
        EXPECT_EQ(pads.back().Str("name"), "K10");
        // Pin 1: rectangular through-hole for the pin grid, a round land like the others for the ball grid.
        const DumpObject* a1 = PadNamed(pads, "A1");
        const DumpObject* b2 = PadNamed(pads, "B2");
        ASSERT_TRUE(a1 && b2);
        EXPECT_EQ(a1->Int("topXSize"), c.land);
        EXPECT_EQ(b2->Int("holeSize"), c.hole);
        EXPECT_EQ(a1->Int("holeSize"), c.hole);
        EXPECT_EQ(a1->Int("topShape"), c.lib->ball ? eRounded : eRectangular);
        EXPECT_EQ(b2->Int("topShape"), eRounded);
        EXPECT_EQ(b2->Int("layer"), c.lib->ball ? 1 : 74);
        ExpectTracks(d.components[0].tracks, Outline(0, 0, c.s, 5 * P), c.width);
        EXPECT_TRUE(Messages().empty());
    }
}

// Rows 49 stepped up shows 51, which the handler sets to 50; cut-out 0: the full pattern, outer
// 25 x 25 and inner 24 x 24, 1,201 pads. Outer (25, 25) is "BJ49" (row 49: letters B, J), the
// last pad made is the inner (24, 24) "BH48"; "A2" (an outer row, an even column) does not exist.
TEST_F(StaggeredLibraries, LargestPinGridFromTheSteppedRowsValue)
{
    NewDocument(Tracewell::DocLibrary);
    std::string rowsShown;
    const int32_t result = Run(Spga,
                               {Next(), Next(), Next(), Next(),
                                [](HWND f) { Type(SpinEdit(f, Rows), "49"); },
                                [](HWND f) { Key(SpinEdit(f, Rows), VK_UP); },
                                [&](HWND f) {
                                    rowsShown = Text(SpinEdit(f, Rows));
                                    Type(SpinEdit(f, Cutout), "0");
                                },
                                Next(), Next(), Finish()},
                               eImperial);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rowsShown, "50");
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    EXPECT_EQ(d.components[0].name, "SPGA1201x50");
    const auto& pads = d.components[0].pads;
    ASSERT_EQ(pads.size(), 1201u);
    ExpectUniqueNames(pads);
    EXPECT_EQ(pads.front().Str("name"), "A1");
    EXPECT_EQ(pads.front().Int("x"), 0);
    EXPECT_EQ(pads.front().Int("y"), 0);
    EXPECT_EQ(pads.front().Int("topShape"), eRectangular);
    EXPECT_EQ(pads[1].Str("name"), "C1");
    EXPECT_EQ(pads[1].Int("topShape"), eRounded);
    EXPECT_EQ(pads.back().Str("name"), "BH48");
    EXPECT_EQ(pads.back().Int("x"), 23500000);
    EXPECT_EQ(pads.back().Int("y"), -23500000);
    const DumpObject* lastOuter = PadNamed(pads, "BJ49");
    ASSERT_NE(lastOuter, nullptr);
    EXPECT_EQ(lastOuter->Int("x"), 24000000);
    EXPECT_EQ(lastOuter->Int("y"), -24000000);
    EXPECT_EQ(PadNamed(pads, "A2"), nullptr);
    ExpectTracks(d.components[0].tracks, Outline(0, 0, 500000, 24000000), 100000);
}

// A spacing of 99,999 mil (the edit's largest) in the full pattern leaves the editor's range: the
// generation's message, nothing made, and the run still answers Finish.
TEST_F(StaggeredLibraries, SpacingOf99999MilInAFullGridIsRefused)
{
    for (const Library* L : {&Spga, &Sbga}) {
        SCOPED_TRACE(L->dll);
        Editor().Reset();
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary);
        const int32_t result = Run(*L,
                                   {Next(), [](HWND f) { Type(Control(f, "TEditCoord", 0), "99999mil"); }, Next(),
                                    Next(), Next(), [](HWND f) { Type(SpinEdit(f, Rows), "50"); },
                                    [](HWND f) { Type(SpinEdit(f, Cutout), "0"); }, Next(), Next(), Finish()},
                                   eImperial);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(g_errorSeen) << "the message box";
        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(ReadDump().components.empty());
    }
}

} // namespace
