// The PGA and BGA libraries end to end: RunWizard of each built DLL beside the recording Padwright
// double and the stand-in editor, driven from a timer inside the form's own modal loop. The script
// types into the real controls (found on the page shown by window class, top to bottom), presses
// the wizard panel's buttons and reads what the controls show; the editor's dump is then compared
// with footprints worked by hand from the grid rules (cell (Col, Row) at X0 + (Col - 1) p,
// Y0 - (Row - 1) p; names row letters + column, or (Row - 1) x rows + Col).
#include "WizardTestSupport.h"

#include "../controls/ControlWindows.h"
#include "CompForm.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- The libraries ---------------------------------------------------------------------------

struct GridLibrary {
    const char* dll;
    const char* formClass;
    const char* title;
};

const GridLibrary Pga{"fpw_pga.dll", "TPGAForm", "Pin Grid Arrays (PGA)"};
const GridLibrary Bga{"fpw_bga.dll", "TBGAForm", "Ball Grid Arrays (BGA)"};

// ---- Windows of the form ---------------------------------------------------------------------

using wiz::Click;
using wiz::Control;
using wiz::TextOf;
using wiz::Visible;

HWND ButtonOf(HWND Parent, const std::string& Caption)
{
    return wiz::WithText(Parent, Caption);
}

// ---- The script ------------------------------------------------------------------------------

// One step per timer tick; a step answering false is tried again on the next tick.
using Step = std::function<bool(HWND Form)>;

const char* const Edit = "TEditCoord";
const char* const Spin = "TXPSpinEdit";
const char* const Combo = "TXPComboBox";
const char* const NameEdit = "TXPEdit";

// The spin edits of the layout page, top to bottom.
constexpr size_t CutoutSpin = 0, CornerSpin = 1, CentreSpin = 2, RowsSpin = 3;

Step Press(const std::string& Caption)
{
    return [Caption](HWND Form) {
        HWND b = ButtonOf(Form, Caption);
        if (!b || !IsWindowEnabled(b))
            return false;
        Click(b);
        return true;
    };
}

std::vector<Step> Next(int Times)
{
    return std::vector<Step>(Times, Press("&Next >"));
}

// The text of a control replaced, as typing it would leave it (the change event runs).
Step Type(const char* Class, size_t Index, const std::string& Text)
{
    return [=](HWND Form) {
        HWND w = Control(Form, Class, Index);
        if (!w)
            return false;
        SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
        return true;
    };
}

Step ClickOn(const char* Class, size_t Index)
{
    return [=](HWND Form) {
        HWND w = Control(Form, Class, Index);
        if (!w)
            return false;
        Click(w);
        return true;
    };
}

Step Key(const char* Class, size_t Index, WPARAM Vk)
{
    return [=](HWND Form) {
        HWND w = Control(Form, Class, Index);
        if (!w)
            return false;
        wiz::Key(w, Vk);
        return true;
    };
}

Step Read(const char* Class, size_t Index, std::string* Out)
{
    return [=](HWND Form) {
        HWND w = Control(Form, Class, Index);
        if (!w)
            return false;
        *Out = TextOf(w);
        return true;
    };
}

Step Enabled(const char* Class, size_t Index, int* Out)
{
    return [=](HWND Form) {
        HWND w = Control(Form, Class, Index);
        if (!w)
            return false;
        *Out = IsWindowEnabled(w) ? 1 : 0;
        return true;
    };
}

// A file in grid-pages beside the test, the folder made when missing.
std::string PictureFolder(const std::string& File)
{
    return wiz::PicturePath("grid-pages", File);
}

// A picture of the whole form as shown, taken from the screen: grid-pages/<Name>.png beside the test.
Step Snap(const std::string& Name)
{
    return [=](HWND Form) {
        EXPECT_TRUE(wiz::SavePicture(Form, "grid-pages", Name)) << Name;
        return true;
    };
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The running script, the form class it drives and the error messages it answered.
struct Driver {
    std::vector<Step> steps;
    size_t next = 0;
    int ticks = 0;
    std::string formClass;
    std::vector<std::string> messages;
};
Driver* g_driver = nullptr;

using wiz::TopLevel;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    Driver* d = g_driver;
    if (!d)
        return;
    // A message of the generation: recorded and closed with OK.
    if (HWND box = TopLevel("TMessageForm")) {
        for (HWND t : Visible(box, "TStaticText"))
            d->messages.push_back(TextOf(t));
        Click(ButtonOf(box, "OK"));
        return;
    }
    HWND form = TopLevel(d->formClass);
    // A script that never closes the form must not hang the test program.
    if (++d->ticks > 600) {
        ADD_FAILURE() << "the script did not close the form (step " << d->next << ")";
        HWND active = GetActiveWindow();

        PostMessageA(form ? form : active, WM_CLOSE, 0, 0);
        return;
    }
    if (!form)
        return;
    if (d->next < d->steps.size() && d->steps[d->next](form))
        ++d->next;
}

class GridLibraries : public GeneratorTest {
protected:
    void TearDown() override
    {
        if (module_)
            FreeLibrary(module_);
        GeneratorTest::TearDown();
    }

    // RunWizard of the library with the script; the answer, and the error messages shown.
    int32_t Run(const GridLibrary& Lib, std::vector<Step> Steps, uint32_t Units)
    {
        if (module_ && loaded_ != Lib.dll) {
            FreeLibrary(module_);
            module_ = nullptr;
        }
        if (!module_) {
            module_ = LoadLibraryA(Lib.dll);
            loaded_ = Lib.dll;
        }
        EXPECT_NE(module_, nullptr) << Lib.dll;
        if (!module_)
            return -1;
        auto run = reinterpret_cast<TRunWizardProc>(GetProcAddress(module_, "RunWizard"));
        EXPECT_NE(run, nullptr);
        if (!run)
            return -1;
        Driver d;
        d.steps = std::move(Steps);
        d.formClass = Lib.formClass;
        g_driver = &d;
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, Tick);
        const int32_t result = run(10, 10, 510, 450, Units);
        KillTimer(nullptr, timer);
        g_driver = nullptr;
        EXPECT_EQ(d.next, d.steps.size()) << "every step of the script was taken";
        shown_ = d.messages;
        return result;
    }

    std::vector<std::string> shown_;

private:
    HMODULE module_ = nullptr;
    std::string loaded_;
};

// ---- Expected footprints -----------------------------------------------------------------------

std::string RowLetters(int Row)
{
    static const char Alphabet[] = "ABCDEFGHJKLMNPRTUVWY";
    std::string s;
    for (int n = Row; n > 0; n = (n - 1) / 20)
        s.insert(s.begin(), Alphabet[(n - 1) % 20]);
    return s;
}

// The pads of a grid given as a picture (one string per row, '#' a pad), in the order they are
// made: column by column, each from the top. Pin 1 is cell (1, 1) when it holds a pad.
std::vector<PadAt> GridPads(const std::vector<std::string>& Picture, int64_t X0, int64_t Y0, int64_t Pitch,
                            bool Numeric)
{
    const int n = static_cast<int>(Picture.size());
    std::vector<PadAt> pads;
    for (int col = 1; col <= n; ++col)
        for (int row = 1; row <= n; ++row) {
            if (Picture[row - 1][col - 1] != '#')
                continue;
            const std::string name =
                Numeric ? std::to_string((row - 1) * n + col) : RowLetters(row) + std::to_string(col);
            pads.push_back({name, X0 + (col - 1) * Pitch, Y0 - (row - 1) * Pitch, 0.0, col == 1 && row == 1 ? 1 : 0});
        }
    return pads;
}

// The outline one pitch d outside the n x n grid, the pin-1 corner cut by h = d div 2.
std::vector<TrackAt> Outline(int64_t X0, int64_t Y0, int64_t d, int n, int64_t Pitch)
{
    return ChamferedOutline(X0, Y0, d, (n - 1) * Pitch);
}

PadKind ThroughHole(int64_t Size, int64_t Hole, int64_t Shape)
{
    return {74, Size, Size, Size, Size, Size, Size, Hole, Shape, Shape, Shape, 0};
}

PadKind Land(int64_t Size)
{
    return {1, Size, Size, Size, Size, Size, Size, 0, eRounded, eRounded, eRounded, 0};
}

const DumpObject* PadNamed(const DumpComponent& c, const std::string& Name)
{
    for (const DumpObject& p : c.pads)
        if (p.Str("name") == Name)
            return &p;
    return nullptr;
}

// The defaults, 10 x 10 with cut-out 8, corner 2 and centre 2: the outer ring, three pads at
// each corner of the hole and two in the middle of each of its edges.
const std::vector<std::string> DefaultGrid = {
    "##########",
    "###.##.###",
    "##......##",
    "#........#",
    "##......##",
    "##......##",
    "#........#",
    "##......##",
    "###.##.###",
    "##########",
};

// The pages up to the layout page: the pads, spacing, outline and naming pages.
constexpr int ToLayout = 4;

// ---- Exports, titles, Back and Cancel ---------------------------------------------------------

TEST_F(GridLibraries, TitlesAndExactlyTheThreeExports)
{
    for (const GridLibrary* lib : {&Pga, &Bga}) {
        SCOPED_TRACE(lib->dll);
        HMODULE m = LoadLibraryA(lib->dll);
        ASSERT_NE(m, nullptr);
        auto title = reinterpret_cast<TGetComponentWizardDescriptionProc>(
            GetProcAddress(m, "GetComponentWizardDescription"));
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title(), lib->title);
        EXPECT_NE(GetProcAddress(m, "RunWizard"), nullptr);
        EXPECT_NE(GetProcAddress(m, "madTraceProcess"), nullptr);
        // Nothing else: the export directory names exactly these three.
        auto* base = reinterpret_cast<const uint8_t*>(m);
        auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
        auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
        std::set<std::string> names;
        auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
        for (DWORD i = 0; i < exports->NumberOfNames; ++i)
            names.insert(reinterpret_cast<const char*>(base + nameRvas[i]));
        EXPECT_EQ(names, (std::set<std::string>{"GetComponentWizardDescription", "RunWizard", "madTraceProcess"}));
        FreeLibrary(m);
    }
}

TEST_F(GridLibraries, BackAnswers0WithOneShowFirstWizardAndCancelAnswers2)
{
    for (const GridLibrary* lib : {&Pga, &Bga}) {
        SCOPED_TRACE(lib->dll);
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary);
        EXPECT_EQ(Run(*lib, {Press("< &Back")}, 1), 0);
        int shows = 0;
        for (const FirstWizardCall& c : FirstWizardCalls()) {
            if (c.kind == 1) {
                ++shows;
                EXPECT_EQ(c.top, 10);
                EXPECT_EQ(c.left, 10);
            }
        }
        EXPECT_EQ(shows, 1);
        // Cancel from a later page; the BGA form binds its own cancel handler.
        EXPECT_EQ(Run(*lib, Next(3) + std::vector<Step>{Press("&Cancel")}, 0), 2);
        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(ReadDump().components.empty());
    }
}

// ---- Defaults as the form shows them ----------------------------------------------------------

Step Count(const char* Class, size_t* Out)
{
    return [=](HWND Form) {
        *Out = Visible(Form, Class).size();
        return true;
    };
}

// Every edit, list and spin edit of both forms as shown on its page, in both unit systems (metric
// defaults cut to tenths of a millimetre: 50 mil 1.2 mm, 25 mil 0.6 mm, 100 mil 2.5 mm, 10 mil
// 0.2 mm). The naming list is stepped through with the keyboard from its first item to past its
// last: it offers "Numeric" and "Alpha Numeric" and nothing more. Leaving the second spacing edit
// copies what it shows into the first.
TEST_F(GridLibraries, DefaultsShownOnEveryPage)
{
    struct Case {
        const GridLibrary* lib;
        uint32_t units;
        size_t padEdits;
        const char *pad, *hole, *spacing, *width;
    };
    const Case cases[] = {
        {&Pga, 0, 2, "1.2mm", "0.6mm", "2.5mm", "0.2mm"},
        {&Pga, 1, 2, "50mil", "25mil", "100mil", "10mil"},
        {&Bga, 0, 1, "1.2mm", "", "2.5mm", "0.2mm"},
        {&Bga, 1, 1, "50mil", "", "100mil", "10mil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lib->dll) + (c.units == 0 ? " metric" : " imperial"));
        NewDocument(Tracewell::DocLibrary);
        size_t padEdits = 0;
        std::string pad, hole, spacing1, spacing2, firstAfterLeavingSecond, width, naming;
        std::string item[4], rows, cutout, corner, centre;
        std::vector<Step> steps = {Count(Edit, &padEdits), Read(Edit, 0, &pad)};
        if (c.padEdits == 2)
            steps.push_back(Read(Edit, 1, &hole));
        steps = steps + std::vector<Step>{
            Press("&Next >"), Read(Edit, 0, &spacing1), Read(Edit, 1, &spacing2), ClickOn(Edit, 1), ClickOn(Edit, 0),
            Read(Edit, 0, &firstAfterLeavingSecond), Press("&Next >"),
            Read(Edit, 0, &width), Press("&Next >"),
            Read(Combo, 0, &naming), ClickOn(Combo, 0), Key(Combo, 0, VK_HOME), Read(Combo, 0, &item[0]),
            Key(Combo, 0, VK_DOWN), Read(Combo, 0, &item[1]), Key(Combo, 0, VK_DOWN), Read(Combo, 0, &item[2]),
            Key(Combo, 0, VK_END), Read(Combo, 0, &item[3]), Press("&Next >"),
            Read(Spin, RowsSpin, &rows), Read(Spin, CutoutSpin, &cutout), Read(Spin, CornerSpin, &corner),
            Read(Spin, CentreSpin, &centre), Press("&Cancel")};
        EXPECT_EQ(Run(*c.lib, steps, c.units), 2);
        EXPECT_EQ(padEdits, c.padEdits);
        EXPECT_EQ(pad, c.pad);
        EXPECT_EQ(hole, c.hole);
        EXPECT_EQ(spacing1, c.spacing);
        EXPECT_EQ(spacing2, c.spacing);
        EXPECT_EQ(firstAfterLeavingSecond, c.spacing);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(naming, "Alpha Numeric");
        EXPECT_EQ(item[0], "Numeric");
        EXPECT_EQ(item[1], "Alpha Numeric");
        EXPECT_EQ(item[2], "Alpha Numeric") << "no third item";
        EXPECT_EQ(item[3], "Alpha Numeric") << "no third item";
        EXPECT_EQ(rows, "10");
        EXPECT_EQ(cutout, "8");
        EXPECT_EQ(corner, "2");
        EXPECT_EQ(centre, "2");
    }
}

// ---- The layout page's handlers in the real form ----------------------------------------------

TEST_F(GridLibraries, LayoutSpinEditsKeepEachOtherInRange)
{
    for (const GridLibrary* lib : {&Pga, &Bga}) {
        SCOPED_TRACE(lib->dll);
        NewDocument(Tracewell::DocLibrary);
        std::string cutAfterRows, cornerAfter4, rowsAfter60, cornerOff, centreOff, cornerBack, centreBack;
        int cornerEnabledOff = -1, centreEnabledOff = -1, cornerEnabledOn = -1, centreEnabledOn = -1;
        std::string cutNoRows, cornerNoRows, centreNoRows;
        int cornerEnabledNoRows = -1, centreEnabledNoRows = -1;
        const int32_t result = Run(
            *lib,
            Next(ToLayout) + std::vector<Step>{
                // Rows 5: the cut-out 8 drops to 5, a corner of 4 to (5 + 1) div 2 = 3.
                Type(Spin, RowsSpin, "5"), Read(Spin, CutoutSpin, &cutAfterRows),
                Type(Spin, CornerSpin, "4"), Read(Spin, CornerSpin, &cornerAfter4),
                // 60 rows become 50.
                Type(Spin, RowsSpin, "60"), Read(Spin, RowsSpin, &rowsAfter60),
                // Cut-out 0: corner and centre 0 and disabled; 1: enabled again, still 0.
                Type(Spin, CutoutSpin, "0"), Read(Spin, CornerSpin, &cornerOff), Read(Spin, CentreSpin, &centreOff),
                Enabled(Spin, CornerSpin, &cornerEnabledOff), Enabled(Spin, CentreSpin, &centreEnabledOff),
                Type(Spin, CutoutSpin, "1"), Read(Spin, CornerSpin, &cornerBack), Read(Spin, CentreSpin, &centreBack),
                Enabled(Spin, CornerSpin, &cornerEnabledOn), Enabled(Spin, CentreSpin, &centreEnabledOn),
                // Rows 0 lower the cut-out to 0, which greys corner and centre as typing 0 there does.
                Type(Spin, CornerSpin, "1"), Type(Spin, RowsSpin, "0"), Read(Spin, CutoutSpin, &cutNoRows),
                Read(Spin, CornerSpin, &cornerNoRows), Read(Spin, CentreSpin, &centreNoRows),
                Enabled(Spin, CornerSpin, &cornerEnabledNoRows), Enabled(Spin, CentreSpin, &centreEnabledNoRows),
                Press("&Cancel")},
            1);
        EXPECT_EQ(result, 2);
        EXPECT_EQ(cutAfterRows, "5");
        EXPECT_EQ(cornerAfter4, "3");
        EXPECT_EQ(rowsAfter60, "50");
        EXPECT_EQ(cornerOff, "0");
        EXPECT_EQ(centreOff, "0");
        EXPECT_EQ(cornerEnabledOff, 0);
        EXPECT_EQ(centreEnabledOff, 0);
        EXPECT_EQ(cornerBack, "0");
        EXPECT_EQ(centreBack, "0");
        EXPECT_EQ(cornerEnabledOn, 1);
        EXPECT_EQ(centreEnabledOn, 1);
        EXPECT_EQ(cutNoRows, "0");
        EXPECT_EQ(cornerNoRows, "0");
        EXPECT_EQ(centreNoRows, "0");
        EXPECT_EQ(cornerEnabledNoRows, 0);
        EXPECT_EQ(centreEnabledNoRows, 0);
    }
}

// Leaving either spacing edit copies its length into the other.
TEST_F(GridLibraries, SpacingEditsCopyEachOtherOnExit)
{
    for (const GridLibrary* lib : {&Pga, &Bga}) {
        SCOPED_TRACE(lib->dll);
        NewDocument(Tracewell::DocLibrary);
        std::string secondAfterFirst, firstAfterSecond;
        const int32_t result = Run(*lib,
                                   {Press("&Next >"), ClickOn(Edit, 0), Type(Edit, 0, "75mil"), ClickOn(Edit, 1),
                                    Read(Edit, 1, &secondAfterFirst), Type(Edit, 1, "120mil"), ClickOn(Edit, 0),
                                    Read(Edit, 0, &firstAfterSecond), Press("&Cancel")},
                                   1);
        EXPECT_EQ(result, 2);
        EXPECT_EQ(secondAfterFirst, "75mil");
        EXPECT_EQ(firstAfterSecond, "120mil");
    }
}

// The name page proposes prefix + pads + "x" + rows each time it is entered, replacing a typed name.
TEST_F(GridLibraries, NameProposalReplacesATypedNameOnReentry)
{
    struct Case {
        const GridLibrary* lib;
        std::string rows, cutout;
        std::string first, again;
    };
    // Defaults: 56 pads. Rows 7 with cut-out 7 and corner and centre 2: the whole grid is the hole,
    // but the corner and centre pads lie on its ring: 4 Ls of 3 and 4 x 2 centre pads, 20.
    const Case cases[] = {
        {&Pga, "", "", "PGA56x10", "PGA56x10"},
        {&Bga, "7", "7", "BGA56x10", "BGA20x7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lib->dll);
        NewDocument(Tracewell::DocLibrary);
        std::string first, typed, again;
        std::vector<Step> steps = Next(ToLayout + 1) + std::vector<Step>{
            Read(NameEdit, 0, &first), Type(NameEdit, 0, "MyGrid"), Read(NameEdit, 0, &typed), Press("< &Back")};
        if (!c.rows.empty())
            steps = steps + std::vector<Step>{Type(Spin, RowsSpin, c.rows), Type(Spin, CutoutSpin, c.cutout)};
        steps = steps + std::vector<Step>{Press("&Next >"), Read(NameEdit, 0, &again), Press("&Cancel")};
        EXPECT_EQ(Run(*c.lib, steps, 1), 2);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(typed, "MyGrid");
        EXPECT_EQ(again, c.again);
    }
}

// Every page of both forms, and the layout page with cut-out 0 (dotted callouts), as pictures.
TEST_F(GridLibraries, PagesPictured)
{
    for (const GridLibrary* lib : {&Pga, &Bga}) {
        SCOPED_TRACE(lib->dll);
        NewDocument(Tracewell::DocLibrary);
        const std::string prefix = std::string(lib->formClass + 1) + "-page";
        std::vector<Step> steps;
        for (int page = 1; page <= 7; ++page) {
            steps.push_back(Snap(prefix + std::to_string(page)));
            if (page == 5)
                steps = steps + std::vector<Step>{Type(Spin, CutoutSpin, "0"), Snap(prefix + "5-cutout0"),
                                                  Type(Spin, CutoutSpin, "8"), Type(Spin, CornerSpin, "2"),
                                                  Type(Spin, CentreSpin, "2")};
            if (page < 7)
                steps.push_back(Press("&Next >"));
        }
        steps.push_back(Press("&Cancel"));
        EXPECT_EQ(Run(*lib, steps, 1), 2);
    }
}

// ---- Footprints ------------------------------------------------------------------------------

// PGA defaults, imperial: pads 50 mil with 25 mil holes, 100 mil apart, outline 10 mil one pitch
// out, "Alpha Numeric"; pin 1 (A1) square.
TEST_F(GridLibraries, PgaDefaultsImperial)
{
    NewDocument(Tracewell::DocLibrary);
    EXPECT_EQ(Run(Pga, Next(6) + std::vector<Step>{Press("&Finish")}, 1), 1);
    ExpectRequests(LibraryRequests("PGA56x10"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    ExpectPads(d.components[0].pads, GridPads(DefaultGrid, 0, 0, 1000000, false),
               {ThroughHole(500000, 250000, eRounded), ThroughHole(500000, 250000, eRectangular)});
    ExpectTracks(d.components[0].tracks, Outline(0, 0, 1000000, 10, 1000000), 100000);
    EXPECT_TRUE(shown_.empty());
}

// PGA in millimetres on a board origin at (100, 200) mil: a full 3 x 3 grid (cut-out 0), numbered,
// pads 1.5 mm with 0.8 mm holes 2.5 mm apart, outline 0.2 mm.
TEST_F(GridLibraries, PgaMetricNumericFullGridOnAnOrigin)
{
    NewDocument(Tracewell::DocLibrary, 1000000, 2000000);
    const std::vector<Step> steps = std::vector<Step>{
        Type(Edit, 0, "1.5mm"), Type(Edit, 1, "0.8mm"), Press("&Next >"),
        Type(Edit, 0, "2.5mm"), ClickOn(Edit, 0), ClickOn(Edit, 1), Press("&Next >"),
        Type(Edit, 0, "0.2mm"), Press("&Next >"),
        ClickOn(Combo, 0), Key(Combo, 0, VK_HOME), Press("&Next >"),
        Type(Spin, RowsSpin, "3"), Type(Spin, CutoutSpin, "0")} + Next(2) + std::vector<Step>{Press("&Finish")};
    EXPECT_EQ(Run(Pga, steps, 0), 1);
    ExpectRequests(LibraryRequests("PGA9x3"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    // 1.5 mm = 590,551.18 units, 0.8 mm = 314,960.63, 2.5 mm = 984,251.97, 0.2 mm = 78,740.16.
    const int64_t p = 984252;
    const std::vector<PadAt> pads = {
        {"1", 1000000, 2000000, 0, 1}, {"4", 1000000, 2000000 - p, 0, 0}, {"7", 1000000, 2000000 - 2 * p, 0, 0},
        {"2", 1000000 + p, 2000000, 0, 0}, {"5", 1000000 + p, 2000000 - p, 0, 0},
        {"8", 1000000 + p, 2000000 - 2 * p, 0, 0}, {"3", 1000000 + 2 * p, 2000000, 0, 0},
        {"6", 1000000 + 2 * p, 2000000 - p, 0, 0}, {"9", 1000000 + 2 * p, 2000000 - 2 * p, 0, 0}};
    ExpectPads(d.components[0].pads, pads,
               {ThroughHole(590551, 314961, eRounded), ThroughHole(590551, 314961, eRectangular)});
    // d = 984,252, h = 492,126: (100 mil - d, 200 mil + h) first.
    ExpectTracks(d.components[0].tracks,
                 {{15748, 2492126, 507874, 2984252},
                  {507874, 2984252, 3952756, 2984252},
                  {3952756, 2984252, 3952756, -952756},
                  {3952756, -952756, 15748, -952756},
                  {15748, -952756, 15748, 2492126}},
                 78740);
}

// PGA, imperial, rows 7 with cut-out 5, corner 1 and centre 1; the spacing typed into the second
// edit, which is left with Enter: both pitches and the outline distance take it.
TEST_F(GridLibraries, PgaCutoutCornerCentreAndTheSecondSpacingLeftWithEnter)
{
    NewDocument(Tracewell::DocLibrary);
    const std::vector<Step> steps = std::vector<Step>{
        Type(Edit, 0, "30"), Type(Edit, 1, "15"), Press("&Next >"),
        ClickOn(Edit, 1), Type(Edit, 1, "50mil"), Key(Edit, 1, VK_RETURN), Press("&Next >"),
        Type(Edit, 0, "8"), Press("&Next >"), Press("&Next >"),
        Type(Spin, RowsSpin, "7"), Type(Spin, CutoutSpin, "5"), Type(Spin, CornerSpin, "1"),
        Type(Spin, CentreSpin, "1")} + Next(2) + std::vector<Step>{Press("&Finish")};
    EXPECT_EQ(Run(Pga, steps, 1), 1);
    ExpectRequests(LibraryRequests("PGA32x7"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    // S = 4 - 3 = 1, E = 7: the hole 2..6 x 2..6, corner pads (2, 2), (2, 6), (6, 2), (6, 6),
    // centre pads at T = (5 - 1) div 2 + 1 + 1 = 4 on each edge of the ring.
    const std::vector<std::string> grid = {
        "#######",
        "##.#.##",
        "#.....#",
        "##...##",
        "#.....#",
        "##.#.##",
        "#######",
    };
    ExpectPads(d.components[0].pads, GridPads(grid, 0, 0, 500000, false),
               {ThroughHole(300000, 150000, eRounded), ThroughHole(300000, 150000, eRectangular)});
    ExpectTracks(d.components[0].tracks, Outline(0, 0, 500000, 7, 500000), 80000);
    // For a person to look at: the footprint as the editor draws it.
    EXPECT_EQ(Editor().WriteComponentSvg(0, PictureFolder("PGA32x7.svg").c_str()), 0);
}

// PGA with the pin-1 cell empty (rows 10, cut-out 9, corner and centre 0): only column 10 and
// row 10 remain, every pad round; the outline still chamfers the corner of cell (1, 1).
TEST_F(GridLibraries, PgaEmptyPinOneCellGivesNoSquarePad)
{
    NewDocument(Tracewell::DocLibrary);
    const std::vector<Step> steps = Next(ToLayout) + std::vector<Step>{
        Type(Spin, CutoutSpin, "9"), Type(Spin, CornerSpin, "0"), Type(Spin, CentreSpin, "0")} +
        Next(2) + std::vector<Step>{Press("&Finish")};
    EXPECT_EQ(Run(Pga, steps, 1), 1);
    ExpectRequests(LibraryRequests("PGA19x10"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    std::vector<std::string> grid(10, ".........#");
    grid[9] = "##########";
    ExpectPads(d.components[0].pads, GridPads(grid, 0, 0, 1000000, false),
               {ThroughHole(500000, 250000, eRounded), ThroughHole(500000, 250000, eRectangular)});
    ExpectTracks(d.components[0].tracks, Outline(0, 0, 1000000, 10, 1000000), 100000);
}

// BGA defaults, imperial: the PGA's places and names, round top-layer lands without holes, pin 1
// (A1) round as well.
TEST_F(GridLibraries, BgaDefaultsImperial)
{
    NewDocument(Tracewell::DocLibrary);
    EXPECT_EQ(Run(Bga, Next(6) + std::vector<Step>{Press("&Finish")}, 1), 1);
    ExpectRequests(LibraryRequests("BGA56x10"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    ExpectPads(d.components[0].pads, GridPads(DefaultGrid, 0, 0, 1000000, false), {Land(500000), Land(500000)});
    ExpectTracks(d.components[0].tracks, Outline(0, 0, 1000000, 10, 1000000), 100000);
}

// BGA in millimetres on a board origin at (-50, 300) mil, numbered: rows 6, cut-out 4, corner 1,
// centre 2 fill the hole's ring again, leaving the 2 x 2 middle empty; lands 0.6 mm, 1 mm apart,
// outline 0.25 mm.
TEST_F(GridLibraries, BgaMetricNumericRingOnAnOrigin)
{
    NewDocument(Tracewell::DocLibrary, -500000, 3000000);
    const std::vector<Step> steps = std::vector<Step>{
        Type(Edit, 0, "0.6mm"), Press("&Next >"),
        Type(Edit, 0, "1mm"), ClickOn(Edit, 0), ClickOn(Edit, 1), Press("&Next >"),
        Type(Edit, 0, "0.25"), Press("&Next >"),
        ClickOn(Combo, 0), Key(Combo, 0, VK_HOME), Press("&Next >"),
        Type(Spin, RowsSpin, "6"), Type(Spin, CutoutSpin, "4"), Type(Spin, CornerSpin, "1"),
        Type(Spin, CentreSpin, "2")} + Next(2) + std::vector<Step>{Press("&Finish")};
    EXPECT_EQ(Run(Bga, steps, 0), 1);
    ExpectRequests(LibraryRequests("BGA32x6"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    // S = 3 - 2 = 1, E = 6; corners (2, 2), (2, 5), (5, 2), (5, 5); centre T = 1 + 1 + i: 3 and 4.
    const std::vector<std::string> grid = {
        "######",
        "######",
        "##..##",
        "##..##",
        "######",
        "######",
    };
    // 0.6 mm = 236,220.47 units, 1 mm = 393,700.79, 0.25 mm = 98,425.20.
    ExpectPads(d.components[0].pads, GridPads(grid, -500000, 3000000, 393701, true), {Land(236220), Land(236220)});
    ExpectTracks(d.components[0].tracks, Outline(-500000, 3000000, 393701, 6, 393701), 98425);
    EXPECT_EQ(Editor().WriteComponentSvg(0, PictureFolder("BGA32x6.svg").c_str()), 0);
}

// BGA, 50 x 50 in millimetres, cut-out 20, corner 3, centre 4, 1 mm apart: S = 25 - 10 = 15,
// E = 36; 2,500 - 400 + 4 x 5 corner + 4 x 4 centre = 2,136 lands.
TEST_F(GridLibraries, BgaLargestGridMetric)
{
    NewDocument(Tracewell::DocLibrary);
    const std::vector<Step> steps = std::vector<Step>{
        Type(Edit, 0, "0.5mm"), Press("&Next >"),
        Type(Edit, 0, "1mm"), ClickOn(Edit, 0), ClickOn(Edit, 1), Press("&Next >"),
        Type(Edit, 0, "0.2mm"), Press("&Next >"), Press("&Next >"),
        Type(Spin, RowsSpin, "50"), Type(Spin, CutoutSpin, "20"), Type(Spin, CornerSpin, "3"),
        Type(Spin, CentreSpin, "4")} + Next(2) + std::vector<Step>{Press("&Finish")};
    EXPECT_EQ(Run(Bga, steps, 0), 1);
    ExpectRequests(LibraryRequests("BGA2136x50"));
    const Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    const DumpComponent& c = d.components[0];
    ASSERT_EQ(c.pads.size(), 2136u);
    const int64_t p = 393701;
    EXPECT_EQ(c.pads.front().Str("name"), "A1");
    EXPECT_EQ(c.pads.back().Str("name"), "BK50");
    EXPECT_EQ(c.pads.back().Int("x"), 49 * p);
    EXPECT_EQ(c.pads.back().Int("y"), -49 * p);
    struct Cell {
        const char* name;
        bool present;
        int col, row;
    };
    // Row 16 is T, 17 U, 20 Y, 24 AD, 35 AR; (16, 16) a corner pad, (24, 16) the first centre pad,
    // (23, 16) and (20, 20) in the hole.
    const Cell cells[] = {{"A1", true, 1, 1},   {"T16", true, 16, 16},  {"U16", true, 16, 17},
                          {"T18", true, 18, 16}, {"T19", false, 19, 16}, {"T24", true, 24, 16},
                          {"T23", false, 23, 16}, {"Y20", false, 20, 20}, {"AD35", true, 35, 24},
                          {"AR27", true, 27, 35}, {"AR28", false, 28, 35}, {"R20", true, 20, 15}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.name);
        const DumpObject* pad = PadNamed(c, cell.name);
        EXPECT_EQ(pad != nullptr, cell.present);
        if (pad) {
            EXPECT_EQ(pad->Int("x"), (cell.col - 1) * p);
            EXPECT_EQ(pad->Int("y"), -(cell.row - 1) * p);
        }
    }
    std::set<std::string> names;
    for (const DumpObject& pad : c.pads)
        names.insert(pad.Str("name"));
    EXPECT_EQ(names.size(), c.pads.size()) << "names unique";
    // Lands on the top layer without holes; the outline 0.2 mm = 78,740.16 units.
    EXPECT_EQ(c.pads.front().Int("layer"), 1);
    EXPECT_EQ(c.pads.front().Int("holeSize"), 0);
    ExpectTracks(c.tracks, Outline(0, 0, p, 50, p), 78740);
}

// A spacing of 99,999 mil in the full 50 x 50 grid leaves the editor's range: the generation's
// message, nothing made; Finish still answers 1.
TEST_F(GridLibraries, HugeSpacingIsRefusedWithTheMessage)
{
    for (const GridLibrary* lib : {&Pga, &Bga}) {
        SCOPED_TRACE(lib->dll);
        Editor().Reset();
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary);
        const std::vector<Step> steps = std::vector<Step>{
            Press("&Next >"), Type(Edit, 0, "99999mil"), ClickOn(Edit, 0), ClickOn(Edit, 1), Press("&Next >"),
            Press("&Next >"), Press("&Next >"), Type(Spin, RowsSpin, "50"), Type(Spin, CutoutSpin, "0")} +
            Next(2) + std::vector<Step>{Press("&Finish")};
        EXPECT_EQ(Run(*lib, steps, 1), 1);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0], SFootprintOutOfRange);
        EXPECT_TRUE(ReadDump().components.empty());
    }
}

} // namespace
