// What the generator tests share: the stand-in PCB editor and the recording Padwright double
// loaded in the test process, a form that hands over a prepared record, and readers of what the
// editor holds afterwards (its JSON dump) and of the requests the double received.
//
// The test program lives in its own folder (bin/wizard-tests) beside the double, which is named
// Padwright.dll there: the wizard base finds Padwright's exports in its own folder, and the real
// Padwright.dll in bin/ is never shadowed.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "CompDef.h"
#include "CompForm.h"
#include "PadwrightDouble.h"
#include "TestSupport.h"
#include "TracewellControl.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// ---- The stand-in editor and the double --------------------------------------------------------

struct EditorApi {
#define TW_MEMBER(Result, Name, Params) Tracewell_##Name##_t Name = nullptr;
    TRACEWELL_CONTROL_FUNCTIONS(TW_MEMBER)
#undef TW_MEMBER
    HMODULE module = nullptr;
};

struct DoubleApi {
#define PD_MEMBER(Result, Name, Params) PadwrightDouble_##Name##_t Name = nullptr;
    PADWRIGHT_DOUBLE_FUNCTIONS(PD_MEMBER)
#undef PD_MEMBER
    HMODULE module = nullptr;
};

// Loaded on first use; Unload and the next use load them again.
const EditorApi& Editor();
const DoubleApi& Padwright();
void UnloadEditor();
void UnloadPadwright();

// ---- What happened -------------------------------------------------------------------------------

struct Request {
    std::string process;
    std::string parameters;
    uint32_t paramSize;
    uint32_t handle;
};
// The requests the double received, in order.
std::vector<Request> Requests();

// One object line of the editor's dump: its top-level values as text, and its arrays of flat
// objects (a pad's "layerStack").
struct DumpObject {
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<DumpObject>> lists;
    int64_t Int(const std::string& key) const;
    double Real(const std::string& key) const;
    std::string Str(const std::string& key) const;
    const std::vector<DumpObject>& List(const std::string& key) const;
};

struct DumpComponent {
    std::string name;
    std::vector<DumpObject> pads, tracks, arcs;
};

struct Dump {
    bool hasLibrary = false;
    int64_t xOrigin = 0, yOrigin = 0;
    std::vector<DumpComponent> components;
};
// The current library as the editor dumps it.
Dump ReadDump();
std::vector<std::string> Anomalies();
std::string CallLog();

// The handles of the pads put into a document, in the order added (read from the call log, which
// these tests switch on): the dump's pads follow the same order.
std::vector<PcbHandle> AddedPads();

// What the editor answers for one layer of a pad through its per-layer queries.
struct PadLayer {
    int64_t xSize, ySize, shape, crPercentage;
    bool operator==(const PadLayer& o) const
    {
        return xSize == o.xSize && ySize == o.ySize && shape == o.shape && crPercentage == o.crPercentage;
    }
};
std::ostream& operator<<(std::ostream& out, const PadLayer& l);
PadLayer PadOnLayer(PcbHandle Pad, uint8_t Layer);

// ---- Running a generator -------------------------------------------------------------------------

// Hands over a record prepared by the test, as a family form's FillParameters would.
class RecordForm : public IWizardForm {
public:
    explicit RecordForm(const TWizardParams& P) : record(P) {}
    void FillParameters(TWizardParams* Params) override
    {
        ++calls;
        *Params = record;
    }
    TWizardParams record;
    int calls = 0;
};

// A record of zeros named Name.
TWizardParams NewRecord(const std::string& Name);

// A fresh editor and double for every test, and the generator's messages recorded.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new current document of the kind, with the origin and editor window given.
    PcbHandle NewDocument(uint8_t Kind, int32_t XOrigin = 0, int32_t YOrigin = 0, uint32_t Window = 0x4242);
    static std::vector<std::string>& Messages();

private:
    TWizardMessageProc previous_ = nullptr;
};

// ---- Expected values -----------------------------------------------------------------------------

// A pad's layer, sizes, shapes, hole and stack mode, as one of the two templates gives them.
struct PadKind {
    int64_t layer;
    int64_t topX, topY, midX, midY, botX, botY;
    int64_t hole;
    int64_t topShape, midShape, botShape;
    int64_t stackMode;
};

struct PadAt {
    std::string name;
    int64_t x, y;
    double rotation;
    int kind;  // index into the kinds: 0 every other pad, 1 the first pad
};

struct TrackAt {
    int64_t x1, y1, x2, y2;
};

struct ArcAt {
    int64_t x, y, radius;
    double start, end;
    int64_t width;
};

// Every pad in order: name, position, rotation, and the layer, sizes, shapes, hole and stack mode
// of its kind.
void ExpectPads(const std::vector<DumpObject>& pads, const std::vector<PadAt>& expected,
                const std::vector<PadKind>& kinds);
// Every track in order, on the top overlay with the given width.
void ExpectTracks(const std::vector<DumpObject>& tracks, const std::vector<TrackAt>& expected, int64_t width);
void ExpectArcs(const std::vector<DumpObject>& arcs, const std::vector<ArcAt>& expected);
void ExpectRequests(const std::vector<Request>& expected);

// The three requests of a run in an existing library with editor window Window.
std::vector<Request> LibraryRequests(const std::string& Name, uint32_t Window = 0x4242);

// The chamfered grid outline: from the left edge d / 2 above the first row, to the top edge d / 2
// left of the first column, round the rectangle d outside the grid (W wide and high) whose first
// cell is at (X0, Y0), back.
std::vector<TrackAt> ChamferedOutline(int64_t X0, int64_t Y0, int64_t d, int64_t W);

// Pads made along a straight row: Count pads from (X, Y) stepping by (DX, DY), named from
// FirstName stepping by NameStep (a table row of hand-worked numbers, expanded).
void AddRow(std::vector<PadAt>& Pads, int Count, int64_t X, int64_t Y, int64_t DX, int64_t DY, double Rotation,
            int FirstName, int NameStep, const std::string& Prefix = "");
// Gives the pad named Name the kind Kind (the first pad's template is kind 1).
void SetKind(std::vector<PadAt>& Pads, const std::string& Name, int Kind);

// ---- Driving a wizard library's form -------------------------------------------------------------

// A library's call into the double's first wizard dialog: ShowFirstWizard (1) or HideFirstWizard
// (0), with the position handed over.
struct FirstWizardCall {
    int32_t kind, top, left;
};
// Every such call the double received, in order.
std::vector<FirstWizardCall> FirstWizardCalls();

// The windows of a library's form, found among this process's visible windows, and the input a
// test posts to them as the user would.
namespace wiz {

// A family library loaded from the test folder, beside the double it calls back.
struct Library {
    HMODULE module = nullptr;
    TRunWizardProc run = nullptr;
    TGetComponentWizardDescriptionProc title = nullptr;
};
Library Load(const std::string& Dll);

std::string ClassOf(HWND Window);
std::string TextOf(HWND Window);

// A visible top-level window of this process with the class (and the text, unless empty).
HWND TopLevel(const std::string& Class, const std::string& Text = "");
// The visible descendants of Parent of a class in reading order (top, then left): the page shown.
std::vector<HWND> Visible(HWND Parent, const std::string& Class);
// The Index-th of them, nil when there are not so many.
HWND Control(HWND Parent, const std::string& Class, size_t Index);
// The first visible descendant of Parent with the text (a button by its caption).
HWND WithText(HWND Parent, const std::string& Text);

// A left click at (X, Y) and a key press, posted as the user's input would be.
void Click(HWND Window, int X = 4, int Y = 4);
void Key(HWND Window, WPARAM Vk);

// The whole window (frame and children) as shown on the screen, written as a PNG.
bool SaveWindowPng(HWND Window, const std::string& Path);
// <test folder>/<Folder>/<File>, the folder made when missing.
std::string PicturePath(const std::string& Folder, const std::string& File);
// The window's picture as <test folder>/<Folder>/<File>.png.
bool SavePicture(HWND Window, const std::string& Folder, const std::string& File);

}  // namespace wiz
