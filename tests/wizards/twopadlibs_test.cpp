// fpw_cap, fpw_diode and fpw_res end to end: RunWizard of each built DLL beside the recording double
// and the stand-in editor, a robot on the form's own message loop choosing the technology, typing
// into the real edits and pressing the wizard panel's buttons, then the footprint the editor holds
// compared with tables worked by hand from the families' rules (10,000 units to the mil; a typed
// millimetre value is Round(mm / 0.0254 x 10,000)).
#include "WizardTestSupport.h"

#include "CompForm.h"
#include "Graphics.h"
#include "OwnedPictures.h"
#include "../controls/ControlWindows.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Library = wiz::Library;
using wiz::Load;
using wiz::TextOf;

// ---- The robot ---------------------------------------------------------------------------------

// One step of a script. Controls are found among the visible ones of a window class (so only those
// of the page shown), counted from the top, then from the left.
struct Step {
    enum Op { Press, Pick, Type, Enter, Count, Text, Save, Picture, Wait } op;
    std::string cls{};   // window class (Press: the button's caption)
    int index = 0;       // which control of the class; Pick: also the item; Count: the number
    std::string text{};  // Type: what is typed; Text: what the control must show
    int item = 0;
};

Step Next() { return {Step::Press, "&Next >"}; }
Step Back() { return {Step::Press, "< &Back"}; }
Step Finish() { return {Step::Press, "&Finish"}; }
Step Cancel() { return {Step::Press, "&Cancel"}; }
// Chooses item Item of the combo box: Home, then Right once per item.
Step Pick(int Index, int Item) { return {Step::Pick, "TXPComboBox", Index, "", Item}; }
Step Type(int Index, const std::string& Text) { return {Step::Type, "TEditCoord", Index, Text}; }
Step TypeName(const std::string& Text) { return {Step::Type, "TXPEdit", 0, Text}; }
// Enter in the edit: the wizard panel takes it, the edit keeps the focus.
Step Enter(int Index) { return {Step::Enter, "TEditCoord", Index}; }
// The page shown, told by how many coordinate edits it holds.
Step Edits(int N) { return {Step::Count, "TEditCoord", N}; }
Step Combos(int N) { return {Step::Count, "TXPComboBox", N}; }
Step Shows(const std::string& Cls, int Index, const std::string& Text) { return {Step::Text, Cls, Index, Text}; }
// The form as shown, into <build>/bin/wizard-tests/twopad-pages/<File>.png.
Step Save(const std::string& File) { return {Step::Save, "", 0, File}; }
// One tick without doing anything: the buttons finish their own painting.
Step Wait() { return {Step::Wait}; }

// The pad-spacing picture of the page shown, as a fingerprint of its pixels (read from the form's
// own, not the screen's, which show the painting late). The three forms place it 240 x 120 at 256
// left of and 24 above the spacing edit.
Step PadSpacingPicture() { return {Step::Picture, "TEditCoord", 0}; }

uint64_t PictureLeftOf(HWND Edit)
{
    RECT r{};
    GetWindowRect(Edit, &r);
    TSurface s(240, 120);
    const HWND form = GetAncestor(Edit, GA_ROOT);
    RECT f{};
    GetWindowRect(form, &f);
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC own = GetWindowDC(form);
    BitBlt(s.DC(), 0, 0, 240, 120, own, r.left - 256 - f.left, r.top - 24 - f.top, SRCCOPY);
    ReleaseDC(form, own);
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x)
            h = (h ^ s.At(x, y)) * 1099511628211ull;
    return h;
}

// The form as shown, into <build>/bin/wizard-tests/twopad-pages/<File>.png.
void SaveForm(HWND Form, const std::string& File)
{
    EXPECT_TRUE(wiz::SavePicture(Form, "twopad-pages", File)) << File;
}

// What a run met: the message boxes shown (their texts), steps that could not be done.
struct Script {
    std::vector<Step> steps;
    size_t next = 0;
    int idle = 0;
    int waits = 0;
    std::vector<std::string> boxes{};
    std::vector<std::string> failures{};
    std::vector<uint64_t> pictures{};
};
Script* g_run = nullptr;

BOOL CALLBACK CollectChildText(HWND k, LPARAM l)
{
    const std::string t = TextOf(k);
    if (!t.empty() && t != "OK")
        *reinterpret_cast<std::string*>(l) += t;
    return TRUE;
}

// A message box of this thread: its text is recorded and it is closed.
BOOL CALLBACK CloseMessageBox(HWND h, LPARAM)
{
    char cls[32] = {};
    GetClassNameA(h, cls, sizeof cls);
    if ((std::string(cls) == "TMessageForm" || std::string(cls) == "#32770") && IsWindowVisible(h)) {
        std::string text;
        EnumChildWindows(h, CollectChildText, reinterpret_cast<LPARAM>(&text));
        g_run->boxes.push_back(text);
        PostMessageA(h, WM_CLOSE, 0, 0);
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK MatchWizardForm(HWND w, LPARAM p)
{
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof cls);
    const std::string c = cls;
    if ((c == "TCapForm" || c == "TDiodeForm" || c == "TResForm") && IsWindowVisible(w)) {
        *reinterpret_cast<HWND*>(p) = w;
        return FALSE;
    }
    return TRUE;
}

// The form of this thread's run: other test programs on the same display show the same forms.
HWND FindWizardForm()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), MatchWizardForm, reinterpret_cast<LPARAM>(&found));
    return found;
}

void Fail(Script& R, const std::string& What)
{
    R.failures.push_back("step " + std::to_string(R.next) + ": " + What);
}

// One step per tick: the timer's message comes only when the queue is empty, so every message
// a step posted has been handled before the next step looks at the form.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_run)
        return;
    Script& r = *g_run;
    const size_t boxes = r.boxes.size();
    EnumThreadWindows(GetCurrentThreadId(), CloseMessageBox, 0);
    if (r.boxes.size() != boxes)
        return;
    HWND form = FindWizardForm();
    if (!form)
        return;
    if (r.next >= r.steps.size()) {
        // A script that leaves the form open must not hang the program.
        if (++r.idle > 60) {
            Fail(r, "the form stayed open after the script");
            PostMessageA(form, WM_CLOSE, 0, 0);
        }
        return;
    }
    const Step& s = r.steps[r.next];
    if (s.op == Step::Save || s.op == Step::Wait) {
        if (s.op == Step::Save)
            SaveForm(form, s.text);
        ++r.next;
        return;
    }
    // A step whose control is not there (yet) is tried again on the next ticks: a page change
    // may still be under way on a busy machine. Only then does it fail.
    auto unmet = [&](const std::string& What) {
        if (++r.waits < 50)
            return;
        Fail(r, What);
        r.waits = 0;
        ++r.next;
    };
    if (s.op == Step::Press) {
        HWND button = wiz::WithText(form, s.cls);
        if (!button || !IsWindowEnabled(button))
            return unmet("no enabled button " + s.cls);
        r.waits = 0;
        ++r.next;
        // Sent, not posted: the press is over (the page turned) when this returns, and no input of
        // the robot's is left waiting in the queue behind it. The step is counted first, for the
        // click may run a message box's loop, whose ticks go on with the script.
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        return;
    }
    const std::vector<HWND> all = wiz::Visible(form, s.cls);
    if (s.op == Step::Count) {
        if (static_cast<int>(all.size()) != s.index)
            return unmet(std::to_string(all.size()) + " visible " + s.cls + ", expected " + std::to_string(s.index));
        r.waits = 0;
        ++r.next;
        return;
    }
    if (s.index >= static_cast<int>(all.size()))
        return unmet("no visible " + s.cls + " #" + std::to_string(s.index));
    if (s.op == Step::Text && TextOf(all[s.index]) != s.text)
        return unmet(s.cls + " #" + std::to_string(s.index) + " shows \"" + TextOf(all[s.index]) + "\", expected \"" +
                     s.text + "\"");
    r.waits = 0;
    HWND w = all[s.index];
    switch (s.op) {
    case Step::Pick:
        // Focused without a click, which would drop the list down.
        SetFocus(w);
        wiz::Key(w, VK_HOME);
        for (int i = 0; i < s.item; ++i)
            wiz::Key(w, VK_RIGHT);
        break;
    case Step::Type: {
        wiz::Click(w);
        wiz::Key(w, VK_END);
        for (size_t i = TextOf(w).size(); i > 0; --i)
            PostMessageA(w, WM_CHAR, '\b', 1);
        for (char c : s.text)
            PostMessageA(w, WM_CHAR, static_cast<unsigned char>(c), 1);
        break;
    }
    case Step::Enter:
        wiz::Key(w, VK_RETURN);
        break;
    case Step::Picture:
        r.pictures.push_back(PictureLeftOf(w));
        break;
    default:
        break;
    }
    ++r.next;
}

int32_t RunScript(const Library& L, Script& R, uint32_t Units)
{
    g_run = &R;
    UINT_PTR timer = SetTimer(nullptr, 0, 40, Tick);
    const int32_t result = L.run(20, 20, 508, 440, Units);
    KillTimer(nullptr, timer);
    g_run = nullptr;
    for (const std::string& f : R.failures)
        ADD_FAILURE() << f;
    EXPECT_EQ(R.next, R.steps.size()) << "every step done";
    return result;
}

int Count(const std::vector<FirstWizardCall>& Calls, int Kind)
{
    return static_cast<int>(std::count_if(Calls.begin(), Calls.end(), [&](const FirstWizardCall& c) { return c.kind == Kind; }));
}

std::vector<Step> Join(std::vector<std::vector<Step>> Parts)
{
    std::vector<Step> out;
    for (auto& p : Parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- Expected footprints -----------------------------------------------------------------------

PadKind ThroughHolePad(int64_t Outer1, int64_t Inner, int64_t Outer2, int64_t Hole)
{
    const bool stack = Outer1 != Inner || Outer1 != Outer2;
    return {74, Outer1, Outer1, Inner, Inner, Outer2, Outer2, Hole, eRounded, eRounded, eRounded, stack ? 1 : 0};
}

PadKind SurfaceMountPad(int64_t X, int64_t Y)
{
    return {1, X, Y, X, Y, X, Y, 0, eRectangular, eRectangular, eRectangular, 0};
}

struct Case {
    const char* label;
    const char* dll;
    uint32_t units;
    int32_t xOrigin, yOrigin;
    std::vector<Step> steps;
    std::string name;
    PadKind pad;
    std::vector<PadAt> pads;
    std::vector<TrackAt> tracks;
    int64_t width;
    std::vector<ArcAt> arcs;
};

class TwoPadLibraries : public GeneratorTest {
protected:
    void RunCases(const std::vector<Case>& Cases)
    {
        for (const Case& c : Cases) {
            SCOPED_TRACE(c.label);
            Editor().Reset();
            Padwright().Reset();
            NewDocument(Tracewell::DocLibrary, c.xOrigin, c.yOrigin);
            Library l = Load(c.dll);
            ASSERT_NE(l.run, nullptr);
            Script r{c.steps};
            EXPECT_EQ(RunScript(l, r, c.units), 1);
            EXPECT_TRUE(r.boxes.empty()) << r.boxes.front();
            ExpectRequests(LibraryRequests(c.name));
            Dump d = ReadDump();
            EXPECT_TRUE(Anomalies().empty());
            FreeLibrary(l.module);
            ASSERT_EQ(d.components.size(), 1u);
            EXPECT_EQ(d.components[0].name, c.name);
            ExpectPads(d.components[0].pads, c.pads, {c.pad, c.pad});
            ExpectTracks(d.components[0].tracks, c.tracks, c.width);
            ExpectArcs(d.components[0].arcs, c.arcs);
            // The footprint as the editor draws it, for looking at.
            std::string file = std::string(c.dll).substr(0, std::string(c.dll).size() - 4) + "-" + c.label;
            for (char& ch : file)
                if (!isalnum(static_cast<unsigned char>(ch)))
                    ch = '-';
            const std::string folder = ExeFolder() + "twopad-footprints";
            CreateDirectoryA(folder.c_str(), nullptr);
            EXPECT_EQ(Editor().WriteComponentSvg(0, (folder + "\\" + file + ".svg").c_str()), 0);
        }
    }
};

// Next presses from page 1 to the finishing page, then Finish.
std::vector<Step> NextsAndFinish(int Nexts)
{
    std::vector<Step> s(Nexts, Next());
    s.push_back(Finish());
    return s;
}

TEST_F(TwoPadLibraries, CapacitorTypedInBothTechnologiesAndUnitSystems)
{
    RunCases({
        // The imperial defaults: 50 mil pads, 28 mil hole, 500 mil apart, axial, clearance 100,
        // width 10: the body 150 ... 350 mil by +-100 mil, leads 350 -> 450 and 50 -> 150 mil.
        {"through hole, imperial defaults",
         "fpw_cap.dll",
         1,
         0,
         0,
         NextsAndFinish(6),
         "Capacitor",
         ThroughHolePad(500000, 500000, 500000, 280000),
         {{"1", 0, 0, 0, 1}, {"2", 5000000, 0, 0, 0}},
         {{1500000, 0, 1500000, 1000000},
          {1500000, 1000000, 3500000, 1000000},
          {3500000, 1000000, 3500000, -1000000},
          {3500000, -1000000, 1500000, -1000000},
          {1500000, -1000000, 1500000, 0},
          {3500000, 0, 4500000, 0},
          {500000, 0, 1500000, 0}},
         100000,
         {}},
        // Polarised axial, imperial (the typed name survives a visit back): pads top 60, middle 40, bottom 70 mil with a 30 mil hole, 400
        // mil apart, clearance 80, width 12. InsetX = 125 + 30 = 155 mil: the body 155 ... 245 mil
        // by +-80 mil, the leads 245 -> 400 - 60 and 60 -> 155 mil; the "+" of an axial part at
        // 50 + 200 = 250 mil, 20 mil each way.
        {"through hole, polarised axial, imperial",
         "fpw_cap.dll",
         1,
         0,
         0,
         Join({{Combos(1), Next(), Edits(4), Type(0, "60mil"), Type(1, "40mil"), Type(2, "70mil"), Type(3, "30mil"),
                Next(), Edits(1), Type(0, "400mil"), Next(), Combos(2), Pick(0, 1), Next(), Edits(2), Type(0, "80mil"),
                Type(1, "12mil"), Next(), Shows("TXPEdit", 0, "Capacitor"), TypeName("C1"), Back(), Next(),
                Shows("TXPEdit", 0, "C1"), Next(), Finish()}}),
         "C1",
         ThroughHolePad(600000, 400000, 700000, 300000),
         {{"1", 0, 0, 0, 1}, {"2", 4000000, 0, 0, 0}},
         {{1550000, 0, 1550000, 800000},
          {1550000, 800000, 2450000, 800000},
          {2450000, 800000, 2450000, -800000},
          {2450000, -800000, 1550000, -800000},
          {1550000, -800000, 1550000, 0},
          {2450000, 0, 3400000, 0},
          {600000, 0, 1550000, 0},
          {2500000, 200000, 2500000, -200000},
          {2700000, 0, 2300000, 0}},
         120000,
         {}},
        // Radial, metric, on the origin (1000, -500) mil: the geometry box stays hidden at "Circle",
        // so one circle of the clearance round the middle. 5 mm = 1,968,504; 3 mm = 1,181,102;
        // 0.3 mm = 118,110; the pads keep the metric defaults 1.2 mm = 472,441 and 0.7 mm = 275,591.
        {"through hole, radial, metric, moved origin",
         "fpw_cap.dll",
         0,
         10000000,
         -5000000,
         {Next(), Edits(4), Next(), Edits(1), Type(0, "5mm"), Next(), Pick(1, 1), Combos(2), Next(), Edits(2), Type(0, "3mm"),
          Type(1, "0.3mm"), Next(), Next(), Finish()},
         "Capacitor",
         ThroughHolePad(472441, 472441, 472441, 275591),
         {{"1", 10000000, -5000000, 0, 1}, {"2", 11968504, -5000000, 0, 0}},
         {},
         118110,
         {{10984252, -5000000, 1181102, 0.0, 360.0, 118110}}},
        // Surface mount with the polarised outline, imperial, switched there and back first: the
        // X typed on the surface-mount page survives the visit to the through-hole pages. Pads
        // 80 x 40 mil at -150 and +150 mil; R = -60 mil; InsetX = 20 - 60 - 40 = -80 mil, so the
        // body runs -230 ... 230 mil with half height -60 mil; T = -20 mil bevels the right end.
        {"surface mount, polarised outline, imperial, technology switched",
         "fpw_cap.dll",
         1,
         0,
         0,
         {Pick(0, 1), Next(), Edits(2), Type(0, "80mil"), Back(), Pick(0, 0), Next(), Edits(4), Back(), Pick(0, 1),
          Next(), Edits(2), Shows("TEditCoord", 0, "80mil"), Type(1, "40mil"), Next(), Edits(1), Type(0, "300mil"), Next(),
          Combos(1), Pick(0, 1), Next(), Edits(2), Type(0, "60mil"), Next(), Next(), Finish()},
         "Capacitor",
         SurfaceMountPad(800000, 400000),
         {{"1", -1500000, 0, 0, 1}, {"2", 1500000, 0, 0, 0}},
         {{-2300000, 0, -2300000, -600000},
          {-2300000, -600000, 2100000, -600000},
          {2100000, -600000, 2300000, -400000},
          {2300000, -400000, 2300000, 400000},
          {2300000, 400000, 2100000, 600000},
          {2100000, 600000, -2300000, 600000},
          {-2300000, 600000, -2300000, 0}},
         100000,
         {}},
        // Surface mount, metric, origin (-2000, 3000) mil: 2 x 1 mm pads (787,402 x 393,701), the
        // default spacing 12.6 mm (4,960,630) and clearance 2.5 mm (984,252), width 0.2 mm (78,740).
        // InsetX = 196,850 - 984,252 - 393,701 = -1,181,103.
        {"surface mount, metric, moved origin",
         "fpw_cap.dll",
         0,
         -20000000,
         30000000,
         {Pick(0, 1), Next(), Edits(2), Type(0, "2mm"), Type(1, "1mm"), Next(), Next(), Next(), Next(), Next(), Finish()},
         "Capacitor",
         SurfaceMountPad(787402, 393701),
         {{"1", -22480315, 30000000, 0, 1}, {"2", -17519685, 30000000, 0, 0}},
         {{-23661418, 30000000, -23661418, 29015748},
          {-23661418, 29015748, -16338582, 29015748},
          {-16338582, 29015748, -16338582, 30984252},
          {-16338582, 30984252, -23661418, 30984252},
          {-23661418, 30984252, -23661418, 30000000}},
         78740,
         {}},
    });
}

TEST_F(TwoPadLibraries, DiodeTypedInBothTechnologiesAndUnitSystems)
{
    RunCases({
        // The metric defaults on the origin (-1000, 2000) mil: 1.2 mm pads (472,441), 0.7 mm hole
        // (275,591), 12.6 mm apart (4,960,630), clearance 2.5 mm (984,252), width 0.2 mm (78,740).
        // InsetX = 1,250,000 + 236,220 = 1,486,220; the bar at 2,480,315 + 495,406 from "A".
        {"through hole, metric defaults, moved origin",
         "fpw_diode.dll",
         0,
         -10000000,
         20000000,
         NextsAndFinish(5),
         "Diode",
         ThroughHolePad(472441, 472441, 472441, 275591),
         {{"A", -10000000, 20000000, 0, 1}, {"K", -5039370, 20000000, 0, 0}},
         {{-8513780, 20000000, -8513780, 20984252},
          {-8513780, 20984252, -6525590, 20984252},
          {-6525590, 20984252, -6525590, 19015748},
          {-6525590, 19015748, -8513780, 19015748},
          {-8513780, 19015748, -8513780, 20000000},
          {-7024279, 20984252, -7024279, 19015748},
          {-6525590, 20000000, -5511811, 20000000},
          {-9527559, 20000000, -8513780, 20000000}},
         78740,
         {}},
        // The imperial surface-mount defaults: 100 x 50 mil pads at -/+250 mil; InsetX = 25 - 100 -
        // 50 = -125 mil: the body -375 ... 375 mil, half height -100 mil; no bar, no leads.
        {"surface mount, imperial defaults",
         "fpw_diode.dll",
         1,
         0,
         0,
         Join({{Pick(0, 0)}, NextsAndFinish(5)}),
         "Diode",
         SurfaceMountPad(1000000, 500000),
         {{"A", -2500000, 0, 0, 1}, {"K", 2500000, 0, 0, 0}},
         {{-3750000, 0, -3750000, -1000000},
          {-3750000, -1000000, 3750000, -1000000},
          {3750000, -1000000, 3750000, 1000000},
          {3750000, 1000000, -3750000, 1000000},
          {-3750000, 1000000, -3750000, 0}},
         100000,
         {}},
        // Through hole (item 1, chosen by the constructor), imperial, the typed name kept on
        // re-entry: 60 mil pads, 35 mil hole,
        // 400 mil apart, clearance 50, width 8. InsetX = 155 mil; the cathode bar at 200 + 155 div 3
        // = 251.6666 mil; the lead to "K" ends at 400 - 60 mil; the lead from "A" closes the list.
        {"through hole, imperial",
         "fpw_diode.dll",
         1,
         0,
         0,
         {Shows("TXPComboBox", 0, "Through Hole"), Next(), Edits(4), Type(0, "60mil"), Type(1, "60mil"),
          Type(2, "60mil"), Type(3, "35mil"), Next(), Edits(1), Type(0, "400mil"), Next(), Edits(2), Type(0, "50mil"), Type(1, "8mil"),
          Next(), Shows("TXPEdit", 0, "Diode"), TypeName("D1"), Back(), Next(), Shows("TXPEdit", 0, "D1"), Next(),
          Finish()},
         "D1",
         ThroughHolePad(600000, 600000, 600000, 350000),
         {{"A", 0, 0, 0, 1}, {"K", 4000000, 0, 0, 0}},
         {{1550000, 0, 1550000, 500000},
          {1550000, 500000, 2450000, 500000},
          {2450000, 500000, 2450000, -500000},
          {2450000, -500000, 1550000, -500000},
          {1550000, -500000, 1550000, 0},
          {2516666, 500000, 2516666, -500000},
          {2450000, 0, 3400000, 0},
          {600000, 0, 1550000, 0}},
         80000,
         {}},
        // Surface mount (item 0), metric, origin (1000, 2000) mil: 1.5 x 0.8 mm pads (590,551 x
        // 314,961), 4 mm apart (1,574,803, odd: OffsetX = -787,401), clearance 2.5 mm. InsetX =
        // -984,252 + 157,480 - 295,275 = -1,122,047.
        {"surface mount, metric, moved origin",
         "fpw_diode.dll",
         0,
         10000000,
         20000000,
         {Pick(0, 0), Shows("TXPComboBox", 0, "Surface Mount"), Next(), Edits(2), Type(0, "1.5mm"), Type(1, "0.8mm"),
          Next(), Edits(1), Type(0, "4mm"), Next(), Next(), Next(), Finish()},
         "Diode",
         SurfaceMountPad(590551, 314961),
         {{"A", 9212599, 20000000, 0, 1}, {"K", 10787402, 20000000, 0, 0}},
         {{8090552, 20000000, 8090552, 19015748},
          {8090552, 19015748, 11909449, 19015748},
          {11909449, 19015748, 11909449, 20984252},
          {11909449, 20984252, 8090552, 20984252},
          {8090552, 20984252, 8090552, 20000000}},
         78740,
         {}},
    });
}

TEST_F(TwoPadLibraries, ResistorPagePathsNamesAndOuterSizes)
{
    RunCases({
        // The imperial surface-mount defaults: 100 x 50 mil pads at -/+300 mil; InsetX = -125 mil:
        // the body -425 ... 425 mil by -/+100 mil.
        {"surface mount, imperial defaults",
         "fpw_res.dll",
         1,
         0,
         0,
         Join({{Pick(0, 1)}, NextsAndFinish(5)}),
         "Resistor",
         SurfaceMountPad(1000000, 500000),
         {{"1", -3000000, 0, 0, 1}, {"2", 3000000, 0, 0, 0}},
         {{-4250000, 0, -4250000, -1000000},
          {-4250000, -1000000, 4250000, -1000000},
          {4250000, -1000000, 4250000, 1000000},
          {4250000, 1000000, -4250000, 1000000},
          {-4250000, 1000000, -4250000, 0}},
         100000,
         {}},
        // Through hole, imperial: the second outer size typed and confirmed with Enter, which the
        // wizard panel swallows while the edit keeps the focus, becomes the first as well once the
        // page turns; Back from page 4 returns to the through-hole pad page; 800 mil proposes
        // "Axial 0.8". InsetX = 125 + 35 = 160 mil.
        {"through hole, imperial, second outer size left with Enter",
         "fpw_res.dll",
         1,
         0,
         0,
         {Next(), Edits(4), Type(2, "70mil"), Enter(2), Edits(4), Next(), Edits(1), Back(), Edits(4), Shows("TEditCoord", 0, "70mil"),
          Next(), Edits(1), Type(0, "800mil"), Next(), Edits(2), Type(0, "60mil"), Next(),
          Shows("TXPEdit", 0, "Axial 0.8"), Next(), Finish()},
         "Axial 0.8",
         ThroughHolePad(700000, 500000, 700000, 250000),
         {{"1", 0, 0, 0, 1}, {"2", 8000000, 0, 0, 0}},
         {{1600000, 0, 1600000, 600000},
          {1600000, 600000, 6400000, 600000},
          {6400000, 600000, 6400000, -600000},
          {6400000, -600000, 1600000, -600000},
          {1600000, -600000, 1600000, 0},
          {6400000, 0, 7300000, 0},
          {700000, 0, 1600000, 0}},
         100000,
         {}},
        // Through hole, metric defaults: 15.2 mm is 598.425 mil, proposed as "Axial 0.6".
        {"through hole, metric defaults",
         "fpw_res.dll",
         0,
         0,
         0,
         {Next(), Edits(4), Next(), Edits(1), Next(), Next(), Shows("TXPEdit", 0, "Axial 0.6"), Next(), Finish()},
         "Axial 0.6",
         ThroughHolePad(472441, 472441, 472441, 236220),
         {{"1", 0, 0, 0, 1}, {"2", 5984252, 0, 0, 0}},
         {{1486220, 0, 1486220, 984252},
          {1486220, 984252, 4498032, 984252},
          {4498032, 984252, 4498032, -984252},
          {4498032, -984252, 1486220, -984252},
          {1486220, -984252, 1486220, 0},
          {4498032, 0, 5511811, 0},
          {472441, 0, 1486220, 0}},
         78740,
         {}},
        // Surface mount, metric, origin (-500, -500) mil: page 1 -> 3 and back to 1; a typed name
        // is replaced by "Resistor" when the name page is entered again. 2.5 x 1.25 mm pads
        // (984,252 x 492,126), spacing 15.2 mm (5,984,252): OffsetX = -2,992,126; InsetX =
        // -984,252 + 246,063 - 492,126 = -1,230,315.
        {"surface mount, metric, moved origin",
         "fpw_res.dll",
         0,
         -5000000,
         -5000000,
         {Pick(0, 1), Next(), Edits(2), Back(), Edits(0), Combos(1), Next(), Edits(2), Type(0, "2.5mm"),
          Type(1, "1.25mm"), Next(), Edits(1), Back(), Edits(2), Next(), Next(), Edits(2), Next(),
          Shows("TXPEdit", 0, "Resistor"), TypeName("Mine"), Back(), Edits(2), Next(), Shows("TXPEdit", 0, "Resistor"),
          Next(), Finish()},
         "Resistor",
         SurfaceMountPad(984252, 492126),
         {{"1", -7992126, -5000000, 0, 1}, {"2", -2007874, -5000000, 0, 0}},
         {{-9222441, -5000000, -9222441, -5984252},
          {-9222441, -5984252, -777559, -5984252},
          {-777559, -5984252, -777559, -4015748},
          {-777559, -4015748, -9222441, -4015748},
          {-9222441, -4015748, -9222441, -5000000}},
         78740,
         {}},
    });
}

// Through hole with a distinct length typed into every edit, in both unit systems: the outer,
// middle and second outer sizes, the hole, the spacing, the clearance and the width each land in
// their own place. Typed millimetres: 1.6 = 629,921; 1.1 = 433,071; 1.9 = 748,031; 0.8 = 314,961;
// 11.1 = 4,370,079; 1.3 = 511,811; 0.15 = 59,055. Axial body and leads (capacitor, resistor):
// InsetX = 125 mil + Trunc(TopX / 2), the body InsetX ... P - InsetX by +-clearance, the leads
// P - InsetX -> P - TopX and TopX -> InsetX; the diode adds the cathode bar at P div 2 +
// InsetX div 3. The resistor's outer sizes are one pair (leaving the first copies it over the
// second), so its bottom layer takes the first.
TEST_F(TwoPadLibraries, ThroughHoleDistinctLengthsInBothUnitSystems)
{
    // Metric: InsetX = 1,250,000 + 314,960 = 1,564,960; P - InsetX = 2,805,119; P - TopX =
    // 3,740,158; the bar at 2,185,039 + 521,653 = 2,706,692.
    const std::vector<TrackAt> metricBody = {{1564960, 0, 1564960, 511811},
                                             {1564960, 511811, 2805119, 511811},
                                             {2805119, 511811, 2805119, -511811},
                                             {2805119, -511811, 1564960, -511811},
                                             {1564960, -511811, 1564960, 0}};
    const TrackAt metricLeads[] = {{2805119, 0, 3740158, 0}, {629921, 0, 1564960, 0}};
    const TrackAt metricBar = {2706692, 511811, 2706692, -511811};
    // Imperial: outer 55, middle 45, second outer 65, hole 33, spacing 450, clearance 70, width 9
    // mil. InsetX = 125 + 27.5 = 152.5 mil; P - InsetX = 297.5 mil; P - TopX = 395 mil; the bar
    // at 225 + 1,525,000 div 3 = 2,758,333.
    const std::vector<TrackAt> imperialBody = {{1525000, 0, 1525000, 700000},
                                               {1525000, 700000, 2975000, 700000},
                                               {2975000, 700000, 2975000, -700000},
                                               {2975000, -700000, 1525000, -700000},
                                               {1525000, -700000, 1525000, 0}};
    const TrackAt imperialLeads[] = {{2975000, 0, 3950000, 0}, {550000, 0, 1525000, 0}};
    const TrackAt imperialBar = {2758333, 700000, 2758333, -700000};
    auto axial = [](std::vector<TrackAt> Body, const TrackAt* Leads) {
        Body.push_back(Leads[0]);
        Body.push_back(Leads[1]);
        return Body;
    };
    auto diode = [](std::vector<TrackAt> Body, const TrackAt& Bar, const TrackAt* Leads) {
        Body.push_back(Bar);
        Body.push_back(Leads[0]);
        Body.push_back(Leads[1]);
        return Body;
    };
    // The pad page's edits from the top: outer, middle, second outer, hole.
    auto pads = [](const char* Outer, const char* Middle, const char* Outer2, const char* Hole) {
        std::vector<Step> s = {Next(), Edits(4), Type(0, Outer), Type(1, Middle)};
        if (Outer2)
            s.push_back(Type(2, Outer2));
        s.push_back(Type(3, Hole));
        s.push_back(Next());
        return s;
    };
    auto rest = [](const char* Spacing, bool OutlineTypePage, const char* Clearance, const char* Width) {
        std::vector<Step> s = {Edits(1), Type(0, Spacing), Next()};
        if (OutlineTypePage)
            s.push_back(Next());
        s.insert(s.end(), {Edits(2), Type(0, Clearance), Type(1, Width), Next()});
        return s;
    };
    RunCases({
        {"capacitor, metric", "fpw_cap.dll", 0, 0, 0,
         Join({pads("1.6", "1.1", "1.9", "0.8"), rest("11.1", true, "1.3", "0.15"), {Next(), Finish()}}),
         "Capacitor", ThroughHolePad(629921, 433071, 748031, 314961),
         {{"1", 0, 0, 0, 1}, {"2", 4370079, 0, 0, 0}}, axial(metricBody, metricLeads), 59055, {}},
        {"capacitor, imperial", "fpw_cap.dll", 1, 0, 0,
         Join({pads("55", "45", "65", "33"), rest("450", true, "70", "9"), {Next(), Finish()}}),
         "Capacitor", ThroughHolePad(550000, 450000, 650000, 330000),
         {{"1", 0, 0, 0, 1}, {"2", 4500000, 0, 0, 0}}, axial(imperialBody, imperialLeads), 90000, {}},
        {"diode, metric", "fpw_diode.dll", 0, 0, 0,
         Join({pads("1.6", "1.1", "1.9", "0.8"), rest("11.1", false, "1.3", "0.15"), {Next(), Finish()}}),
         "Diode", ThroughHolePad(629921, 433071, 748031, 314961),
         {{"A", 0, 0, 0, 1}, {"K", 4370079, 0, 0, 0}}, diode(metricBody, metricBar, metricLeads), 59055, {}},
        {"diode, imperial", "fpw_diode.dll", 1, 0, 0,
         Join({pads("55", "45", "65", "33"), rest("450", false, "70", "9"), {Next(), Finish()}}),
         "Diode", ThroughHolePad(550000, 450000, 650000, 330000),
         {{"A", 0, 0, 0, 1}, {"K", 4500000, 0, 0, 0}}, diode(imperialBody, imperialBar, imperialLeads), 90000, {}},
        // The proposed name: 11.1 mm is 437.008 mil, "Axial 0.4"; 470 mil, "Axial 0.5".
        {"resistor, metric", "fpw_res.dll", 0, 0, 0,
         Join({pads("1.6", "1.1", nullptr, "0.8"), rest("11.1", false, "1.3", "0.15"),
               {Shows("TXPEdit", 0, "Axial 0.4"), Next(), Finish()}}),
         "Axial 0.4", ThroughHolePad(629921, 433071, 629921, 314961),
         {{"1", 0, 0, 0, 1}, {"2", 4370079, 0, 0, 0}}, axial(metricBody, metricLeads), 59055, {}},
        {"resistor, imperial", "fpw_res.dll", 1, 0, 0,
         Join({pads("55", "45", nullptr, "33"), rest("470", false, "70", "9"),
               {Shows("TXPEdit", 0, "Axial 0.5"), Next(), Finish()}}),
         "Axial 0.5", ThroughHolePad(550000, 450000, 550000, 330000),
         {{"1", 0, 0, 0, 1}, {"2", 4700000, 0, 0, 0}},
         // P = 470 mil: P - InsetX = 317.5 mil, P - TopX = 415 mil.
         {{1525000, 0, 1525000, 700000},
          {1525000, 700000, 3175000, 700000},
          {3175000, 700000, 3175000, -700000},
          {3175000, -700000, 1525000, -700000},
          {1525000, -700000, 1525000, 0},
          {3175000, 0, 4150000, 0},
          {550000, 0, 1525000, 0}},
         90000, {}},
    });
}

// Every length edit of the three forms (and the capacitor's outline lists) as shown on its page,
// in both unit systems and both technologies (metric defaults cut to tenths of a millimetre: 50 mil 1.2 mm, 28 mil 0.7 mm,
// 25 mil 0.6 mm, 500 mil 12.6 mm, 600 mil 15.2 mm, 100 mil 2.5 mm, 10 mil 0.2 mm). Through-hole
// pad page from the top: outer, middle, second outer, hole; outline page: clearance, width.
TEST_F(TwoPadLibraries, DefaultsShownOnEveryPage)
{
    struct Lengths {
        const char *outer, *hole, *spacing, *clearance, *width, *x, *y;
    };
    const Lengths metric[] = {{"1.2mm", "0.7mm", "12.6mm", "2.5mm", "0.2mm", "2.5mm", "1.2mm"},
                              {"1.2mm", "0.6mm", "15.2mm", "2.5mm", "0.2mm", "2.5mm", "1.2mm"}};
    const Lengths imperial[] = {{"50mil", "28mil", "500mil", "100mil", "10mil", "100mil", "50mil"},
                                {"50mil", "25mil", "600mil", "100mil", "10mil", "100mil", "50mil"}};
    struct Case {
        const char* dll;
        bool resistor;
        int surfaceMountItem;  // the technology list's item for surface mount
        int backsToFirst;      // Back presses from the outline page to page 1, through hole
        // The capacitor's outline-type page between the spacing and the outline page: its lists
        // as shown in each technology (polarity and mounting; the surface-mount outline).
        std::vector<Step> throughHoleOutlineType, surfaceMountOutlineType;
    };
    const Case cases[] = {
        {"fpw_cap.dll", false, 1, 4,
         {Combos(2), Shows("TXPComboBox", 0, "Not Polarised"), Shows("TXPComboBox", 1, "Axial"), Next()},
         {Next(), Edits(1), Next(), Combos(1), Shows("TXPComboBox", 0, "Non polarised Outline")}},
        {"fpw_diode.dll", false, 0, 3, {}, {}},
        {"fpw_res.dll", true, 1, 3, {}, {}},
    };
    for (const Case& c : cases) {
        for (uint32_t units : {0u, 1u}) {
            SCOPED_TRACE(std::string(c.dll) + (units == 0 ? " metric" : " imperial"));
            const Lengths& l = (units == 0 ? metric : imperial)[c.resistor ? 1 : 0];
            std::vector<Step> steps = {Shows("TXPComboBox", 0, "Through Hole"), Next(), Edits(4),
                                       Shows("TEditCoord", 0, l.outer), Shows("TEditCoord", 1, l.outer),
                                       Shows("TEditCoord", 2, l.outer), Shows("TEditCoord", 3, l.hole), Next(),
                                       Edits(1), Shows("TEditCoord", 0, l.spacing), Next()};
            steps.insert(steps.end(), c.throughHoleOutlineType.begin(), c.throughHoleOutlineType.end());
            steps.insert(steps.end(), {Edits(2), Shows("TEditCoord", 0, l.clearance), Shows("TEditCoord", 1, l.width)});
            for (int i = 0; i < c.backsToFirst; ++i)
                steps.push_back(Back());
            steps.insert(steps.end(), {Edits(0), Pick(0, c.surfaceMountItem), Shows("TXPComboBox", 0, "Surface Mount"),
                                       Next(), Edits(2), Shows("TEditCoord", 0, l.x), Shows("TEditCoord", 1, l.y)});
            steps.insert(steps.end(), c.surfaceMountOutlineType.begin(), c.surfaceMountOutlineType.end());
            steps.push_back(Cancel());
            NewDocument(Tracewell::DocLibrary);
            Library lib = Load(c.dll);
            ASSERT_NE(lib.run, nullptr);
            Script r{steps};
            EXPECT_EQ(RunScript(lib, r, units), 2);
            FreeLibrary(lib.module);
        }
    }
}

const char* const Dlls[] = {"fpw_cap.dll", "fpw_diode.dll", "fpw_res.dll"};

TEST_F(TwoPadLibraries, TitlesAndExports)
{
    const char* const titles[] = {"Capacitors", "Diodes", "Resistors"};
    for (size_t i = 0; i < std::size(Dlls); ++i) {
        SCOPED_TRACE(Dlls[i]);
        Library l = Load(Dlls[i]);
        ASSERT_NE(l.module, nullptr);
        ASSERT_NE(l.run, nullptr);
        ASSERT_NE(l.title, nullptr);
        EXPECT_STREQ(l.title(), titles[i]);
        EXPECT_NE(GetProcAddress(l.module, "madTraceProcess"), nullptr);
        FreeLibrary(l.module);
    }
}

// Back from page 1 answers 0 and brings the first dialog back once; Cancel answers 2 and does
// not. The capacitor and resistor hide the first dialog when they are activated, the diode never.
TEST_F(TwoPadLibraries, BackAnswersZeroWithOneShowFirstWizardAndCancelTwo)
{
    const int hides[] = {1, 0, 1};
    for (size_t i = 0; i < std::size(Dlls); ++i) {
        SCOPED_TRACE(Dlls[i]);
        NewDocument(Tracewell::DocLibrary);
        Library l = Load(Dlls[i]);
        ASSERT_NE(l.run, nullptr);
        {
            Padwright().Reset();
            Script r{{Back()}};
            EXPECT_EQ(RunScript(l, r, 1), 0);
            const auto calls = FirstWizardCalls();
            EXPECT_EQ(Count(calls, 1), 1) << "one ShowFirstWizard";
            EXPECT_EQ(Count(calls, 0) > 0 ? 1 : 0, hides[i]) << "HideFirstWizard";
        }
        {
            Padwright().Reset();
            Script r{{Cancel()}};
            EXPECT_EQ(RunScript(l, r, 0), 2);
            EXPECT_EQ(Count(FirstWizardCalls(), 1), 0) << "no ShowFirstWizard";
        }
        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(ReadDump().components.empty());
        FreeLibrary(l.module);
    }
}

// Spacing and clearance of 99,999 mil on a board whose origin lies near the 32-bit end: the
// generation's message is shown and nothing is made.
TEST_F(TwoPadLibraries, AFootprintLeavingTheRangeShowsTheMessageAndMakesNothing)
{
    struct {
        const char* dll;
        std::vector<Step> steps;
    } cases[] = {
        {"fpw_cap.dll",
         {Next(), Next(), Edits(1), Type(0, "99999mil"), Next(), Next(), Edits(2), Type(0, "99999mil"), Next(), Next(),
          Finish()}},
        {"fpw_diode.dll",
         {Next(), Next(), Edits(1), Type(0, "99999mil"), Next(), Edits(2), Type(0, "99999mil"), Next(), Next(), Finish()}},
        {"fpw_res.dll",
         {Next(), Next(), Edits(1), Type(0, "99999mil"), Next(), Edits(2), Type(0, "99999mil"), Next(), Next(), Finish()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dll);
        Padwright().Reset();
        NewDocument(Tracewell::DocLibrary, 2140000000, 2140000000);
        Library l = Load(c.dll);
        ASSERT_NE(l.run, nullptr);
        Script r{c.steps};
        EXPECT_EQ(RunScript(l, r, 1), 1);
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_NE(r.boxes[0].find(SFootprintOutOfRange), std::string::npos) << r.boxes[0];
        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(ReadDump().components.empty());
        FreeLibrary(l.module);
    }
}

// A run gives back every GDI object it made: the pictures (the capacitor's and diode's owned by the
// form, the resistor's by their images), the fonts and brushes of the controls.
TEST_F(TwoPadLibraries, ARunLeavesTheProcesssGdiObjectCountAsItFoundIt)
{
    for (const char* dll : Dlls) {
        SCOPED_TRACE(dll);
        NewDocument(Tracewell::DocLibrary);
        Library l = Load(dll);
        ASSERT_NE(l.run, nullptr);
        // A first run makes what lives as long as the library (registered classes, cached skins).
        const std::vector<Step> steps = {Pick(0, 1), Next(), Back(), Pick(0, 0), Next(), Next(), Cancel()};
        {
            Script r{steps};
            RunScript(l, r, 1);
        }
        const DWORD before = GdiObjects();
        ASSERT_GT(before, 0u);
        {
            Script r{steps};
            RunScript(l, r, 1);
        }
        EXPECT_EQ(GdiObjects(), before);
        FreeLibrary(l.module);
    }
}

// The capacitor's and diode's pictures as their forms take them from the built libraries: the
// artwork's grey ground, its sunken edge's shadow along the top and highlight along the bottom
// become the system's colours exactly, and any other colour can be put in their place exactly
// (a bitmap kept with a colour table would take the table's nearest entry instead).
TEST(TwoPadPictures, EachPictureTakesTheSystemColoursExactly)
{
    const std::vector<std::string> cap = {"SM_PAD", "PADSTACK", "SM_PADSPC", "TH_PADSPC", "AXIAL", "RADIAL", "POLAR",
                                          "NONPOLAR", "OVAL", "CIRCLE", "RECTANGLE", "THRUHOLEBOARD", "SMBOARD",
                                          "SM_OUTLINE", "THO_AXIAL", "THO_CIRCLE", "THO_OVAL", "THO_RECT",
                                          "POLARISEDSM", "NONPOLARISEDSM"};
    const std::vector<std::string> diode = {"SM_PAD", "PADSTACK", "SM_PADSPC", "TH_PADSPC",
                                            "THRUHOLEBOARD", "SMBOARD", "SM_OUTLINE", "TH_OUTLINE"};
    // A pixel as a COLORREF, read from a 32-bit copy.
    const auto pixel = [](HBITMAP h, int x, int y) {
        TSurface s(1, 1);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, h);
        BitBlt(s.DC(), 0, 0, 1, 1, dc, x, y, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
        return s.At(0, 0);
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
                   highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF other = RGB(0x12, 0x34, 0x56);
    for (const auto& [dll, names] : {std::pair{"fpw_cap.dll", cap}, std::pair{"fpw_diode.dll", diode}}) {
        HMODULE m = LoadLibraryExA(dll, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m, nullptr) << dll;
        TOwnedPictures pictures;
        pictures.Load(m, names);
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(dll) + " " + name);
            HBITMAP h = pictures.Handle(name);
            ASSERT_NE(h, nullptr);
            BITMAP bm{};
            ASSERT_NE(GetObjectA(h, sizeof bm, &bm), 0);
            const int w = bm.bmWidth, hh = bm.bmHeight;
            EXPECT_EQ(pixel(h, 0, 0), face);
            EXPECT_EQ(pixel(h, w - 1, hh - 1), face);
            EXPECT_EQ(pixel(h, w / 2, 1), shadow);
            EXPECT_EQ(pixel(h, w / 2, hh - 2), highlight);
            ReplaceBitmapColor(h, static_cast<TColor>(face), static_cast<TColor>(other));
            EXPECT_EQ(pixel(h, 0, 0), other);
        }
        pictures.Release({});
        FreeLibrary(m);
    }
}

// The technology switched there and back: the pad-spacing picture changes with it and comes back.
TEST_F(TwoPadLibraries, ThePadSpacingPictureFollowsTheTechnology)
{
    struct {
        const char* dll;
        int th, smt;  // the technology's items
        int nexts;    // from page 1 to the pad-spacing page
    } cases[] = {{"fpw_cap.dll", 0, 1, 2}, {"fpw_diode.dll", 1, 0, 2}, {"fpw_res.dll", 0, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dll);
        NewDocument(Tracewell::DocLibrary);
        Library l = Load(c.dll);
        ASSERT_NE(l.run, nullptr);
        std::vector<Step> steps;
        for (int item : {c.th, c.smt, c.th}) {
            steps.push_back(Pick(0, item));
            for (int i = 0; i < c.nexts; ++i)
                steps.push_back(Next());
            steps.push_back(Edits(1));
            steps.push_back(PadSpacingPicture());
            for (int i = 0; i < c.nexts; ++i)
                steps.push_back(Back());
        }
        steps.push_back(Cancel());
        Script r{steps};
        EXPECT_EQ(RunScript(l, r, 1), 2);
        ASSERT_EQ(r.pictures.size(), 3u);
        EXPECT_NE(r.pictures[0], r.pictures[1]);
        EXPECT_EQ(r.pictures[0], r.pictures[2]);
        FreeLibrary(l.module);
    }
}

// Every page of each form in both technologies, saved as a picture (for looking at); the page
// path is checked on the way by the edits each page shows.
TEST_F(TwoPadLibraries, EveryPageOfEachFormInBothTechnologiesIsSaved)
{
    struct {
        const char* family;
        const char* dll;
        int item;                 // the technology's item in the box on page 1
        const char* technology;
        std::vector<int> edits;   // coordinate edits of pages 2 onwards, to the finishing page
    } cases[] = {
        {"cap", "fpw_cap.dll", 0, "th", {4, 1, 0, 2, 0, 0}},
        {"cap", "fpw_cap.dll", 1, "smt", {2, 1, 0, 2, 0, 0}},
        {"diode", "fpw_diode.dll", 1, "th", {4, 1, 2, 0, 0}},
        {"diode", "fpw_diode.dll", 0, "smt", {2, 1, 2, 0, 0}},
        {"res", "fpw_res.dll", 0, "th", {4, 1, 2, 0, 0}},
        {"res", "fpw_res.dll", 1, "smt", {2, 1, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.technology);
        NewDocument(Tracewell::DocLibrary);
        Library l = Load(c.dll);
        ASSERT_NE(l.run, nullptr);
        const std::string prefix = std::string(c.family) + "-" + c.technology + "-page";
        std::vector<Step> steps = {Pick(0, c.item), Wait(), Wait(), Save(prefix + "1")};
        for (size_t i = 0; i < c.edits.size(); ++i) {
            steps.insert(steps.end(), {Next(), Edits(c.edits[i]), Wait(), Wait(), Save(prefix + std::to_string(i + 2))});
        }
        steps.push_back(Cancel());
        Script r{steps};
        EXPECT_EQ(RunScript(l, r, 1), 2);
        FreeLibrary(l.module);
    }
}

}  // namespace
