// The five family libraries end to end: RunWizard of each built DLL beside the recording double and
// the stand-in editor, a robot stepping the form with Next and pressing Finish (or Back, Cancel),
// and the footprint the editor holds afterwards. Expected values are worked by hand from the
// families' layout rules with the forms' imperial defaults (10,000 units per mil).
#include "WizardTestSupport.h"

#include "CompForm.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

using Library = wiz::Library;
using wiz::Load;

HWND FindForm()
{
    return wiz::TopLevel("", "Component Wizard");
}

void Click(HWND Button)
{
    wiz::Click(Button, 5, 5);
}

// Presses the named buttons of the form in turn, each once it is there and enabled, however long a
// busy machine takes (a minute in all only keeps a broken build from hanging here). The presses are
// posted and handled in order, so one need not be handled before the next is found.
class Robot {
public:
    explicit Robot(std::vector<std::string> Presses) : presses_(std::move(Presses)), thread_([this] { Run(); }) {}
    ~Robot() { thread_.join(); }
    bool done() const { return done_; }

private:
    void Run()
    {
        const ULONGLONG hang = GetTickCount64() + 60000;
        HWND form = nullptr;
        while (!(form = FindForm()) && GetTickCount64() < hang)
            Sleep(20);
        for (const std::string& text : presses_) {
            HWND button = nullptr;
            while (form && GetTickCount64() < hang) {
                button = wiz::WithText(form, text);
                if (button && IsWindowEnabled(button))
                    break;
                button = nullptr;
                Sleep(20);
            }
            if (!button) {
                // Never leave a modal form behind: closing it ends the run as a cancel.
                if (form)
                    PostMessageA(form, WM_CLOSE, 0, 0);
                return;
            }
            Click(button);
        }
        done_ = true;
    }
    std::vector<std::string> presses_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

std::vector<std::string> NextThenFinish(int QuestionPages)
{
    std::vector<std::string> p(QuestionPages, "&Next >");
    p.push_back("&Finish");
    return p;
}

class Libraries : public GeneratorTest {};

struct Family {
    const char* dll;
    const char* title;
    int questionPages;  // Next presses from page 1 to the finishing page
};

const Family Families[] = {
    {"fpw_lcc.dll", "Leadless Chip Carriers (LCC)", 7},
    {"fpw_quad.dll", "Quad Packs (QUAD)", 7},
    {"fpw_dip.dll", "Dual In-line Packages (DIP)", 5},
    {"fpw_so.dll", "Small Outline Packages (SOP)", 5},
    {"fpw_econn.dll", "Edge Connectors", 4},
};

TEST_F(Libraries, TitlesAndExports)
{
    for (const Family& f : Families) {
        SCOPED_TRACE(f.dll);
        Library l = Load(f.dll);
        ASSERT_NE(l.module, nullptr);
        ASSERT_NE(l.run, nullptr);
        ASSERT_NE(l.title, nullptr);
        EXPECT_STREQ(l.title(), f.title);
        EXPECT_NE(GetProcAddress(l.module, "madTraceProcess"), nullptr);
        FreeLibrary(l.module);
    }
}

// The unit-system box belongs to the first dialog only: no wizard library carries its class,
// while every one carries the coordinate edit its forms place (which shows the search works).
TEST_F(Libraries, CarryTheCoordinateEditButNotTheUnitBox)
{
    auto contains = [](const std::string& image, const char* text) {
        return image.find(text) != std::string::npos;
    };
    for (const Family& f : Families) {
        SCOPED_TRACE(f.dll);
        Library l = Load(f.dll);
        ASSERT_NE(l.module, nullptr);
        char path[MAX_PATH] = {};
        GetModuleFileNameA(l.module, path, MAX_PATH);
        FreeLibrary(l.module);
        std::ifstream in(path, std::ios::binary);
        std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(image.empty());
        EXPECT_TRUE(contains(image, "TEditCoord"));
        EXPECT_FALSE(contains(image, "TEditUnit"));
    }
}

TEST_F(Libraries, CancelAnswers2AndBackAnswers0MakingNothing)
{
    for (const Family& f : Families) {
        SCOPED_TRACE(f.dll);
        NewDocument(Tracewell::DocLibrary);
        Library l = Load(f.dll);
        ASSERT_NE(l.run, nullptr);
        {
            Robot robot({"&Cancel"});
            EXPECT_EQ(l.run(10, 10, 510, 450, 1), 2);
        }
        {
            Robot robot({"< &Back"});
            EXPECT_EQ(l.run(10, 10, 510, 450, 1), 0);
        }
        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(ReadDump().components.empty());
        FreeLibrary(l.module);
    }
}

// The defaults of each form, stepped through with Next and finished: the name proposed on the
// name page, the pads where the family's rules put them.
TEST_F(Libraries, DefaultsFinishedMakeTheFamilysFootprint)
{
    struct Expect {
        std::string name;
        size_t pads, tracks, arcs;
        std::vector<PadAt> some;  // pads checked by name: position and rotation
    };
    const Expect expects[] = {
        // LCC: first pad top left, counter-clockwise: "1" heads the left column on the origin,
        // "26" is the leftmost top pad at (70, 70) mil.
        {"LCC26", 26, 13 - 4, 0, {{"1", 0, 0, 90, 0}, {"2", 0, -500000, 90, 0}, {"26", 700000, 700000, 0, 0}}},
        // Quad: 10 per side, row offsets 150 mil; the outline inside the ring: 5 tracks.
        {"Quad40", 40, 5, 0, {{"1", 0, 0, 90, 0}, {"40", 1500000, 1500000, 0, 0}}},
        // DIP: 5 per column, the second column 600 mil to the right, numbers back up it.
        {"DIP10", 10, 5, 1, {{"1", 0, 0, 0, 0}, {"5", 0, -4000000, 0, 0}, {"10", 6000000, 0, 0, 0}}},
        {"SOP10", 10, 5, 1, {{"1", 0, 0, 0, 0}, {"6", 6000000, -4000000, 0, 0}}},
        // Edge connector: 25 fingers on each side, 100 mil apart, no outline.
        {"Edge Connector", 50, 0, 0, {{"A1", 0, 0, 0, 0}, {"A25", 24000000, 0, 0, 0}, {"B25", 24000000, 0, 0, 0}}},
    };
    for (size_t i = 0; i < std::size(Families); ++i) {
        const Family& f = Families[i];
        const Expect& e = expects[i];
        SCOPED_TRACE(f.dll);
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary);
        Library l = Load(f.dll);
        ASSERT_NE(l.run, nullptr);
        int32_t result;
        {
            Robot robot(NextThenFinish(f.questionPages));
            result = l.run(10, 10, 510, 450, 1);
        }
        EXPECT_EQ(result, 1);
        ExpectRequests(LibraryRequests(e.name));
        Dump d = ReadDump();
        ASSERT_EQ(d.components.size(), 1u);
        EXPECT_EQ(d.components[0].pads.size(), e.pads);
        EXPECT_EQ(d.components[0].tracks.size(), e.tracks);
        EXPECT_EQ(d.components[0].arcs.size(), e.arcs);
        for (const PadAt& want : e.some) {
            SCOPED_TRACE(want.name);
            bool found = false;
            for (const DumpObject& p : d.components[0].pads) {
                if (p.Str("name") != want.name)
                    continue;
                found = true;
                EXPECT_EQ(p.Int("x"), want.x);
                EXPECT_EQ(p.Int("y"), want.y);
                break;
            }
            EXPECT_TRUE(found);
        }
        EXPECT_TRUE(Messages().empty());
        FreeLibrary(l.module);
    }
}

// The board origin moves the whole footprint: the DIP defaults with the origin at (100, 200) mil.
TEST_F(Libraries, DipOnABoardOriginAwayFromZero)
{
    Padwright().Reset();
    NewDocument(Tracewell::DocLibrary, 1000000, 2000000);
    Library l = Load("fpw_dip.dll");
    ASSERT_NE(l.run, nullptr);
    int32_t result;
    {
        Robot robot(NextThenFinish(5));
        result = l.run(10, 10, 510, 450, 1);
    }
    EXPECT_EQ(result, 1);
    Dump d = ReadDump();
    ASSERT_EQ(d.components.size(), 1u);
    std::vector<PadAt> pads;
    AddRow(pads, 5, 1000000, 2000000, 0, -1000000, 0, 1, 1);
    AddRow(pads, 5, 7000000, 2000000, 0, -1000000, 0, 10, -1);
    SetKind(pads, "1", 1);
    // Through-hole pads 100 x 50 mil on every layer with a 25 mil hole; the first rectangular.
    ExpectPads(d.components[0].pads, pads,
               {{74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRounded, eRounded, eRounded, 0},
                {74, 1000000, 500000, 1000000, 500000, 1000000, 500000, 250000, eRectangular, eRectangular,
                 eRectangular, 0}});
    // The notch arc: centred on the top edge's middle, (100 + 300, 200 + 50) mil, radius 25 mil.
    ExpectArcs(d.components[0].arcs, {{4000000, 2500000, 250000, 180.0, 360.0, 100000}});
    FreeLibrary(l.module);
}

} // namespace
