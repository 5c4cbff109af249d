// Benchmark: the BGA generator making a 50 x 50 grid (2,500 pads) against the stand-in PCB editor,
// with the editor's call log off and on. Prints the minimum and median time per footprint and
// per pad over repeated runs. Run by scripts/bench; not a test.
//
//   bench_bga.exe [runs]
//   bench_bga.exe --null-editor [runs]    against an editor that does nothing (null-editor/
//                                         Tracewell.dll): the product's own side of each call
#include "BGA2Def.h"
#include "PadwrightDouble.h"
#include "TracewellControl.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Returns the running executable's folder, keeping everything up to and including the last
// backslash or slash; if the module name can't be read (n = 0), find_last_of gives npos, npos + 1
// wraps to 0, and the result is an empty string.
std::string ExeFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

// Looks up an export by name and casts it to the function-pointer type T; a missing export ends
// the process with code 2, so no caller ever holds a null pointer.
template <class T>
T Bind(HMODULE module, const char* name)
{
    T f = reinterpret_cast<T>(GetProcAddress(module, name));
    if (!f) {
        std::fprintf(stderr, "bench_bga: %s missing\n", name);
        std::exit(2);
    }
    return f;
}

// Collects every message the wizard reports, through Record as registered in main; nothing here
// clears it, so once one message arrives, every later run's check fails.
std::vector<std::string> g_messages;
void Record(const std::string& text) { g_messages.push_back(text); }

// The BGA form's record for a Count x Count grid: round lands of 0.6 mm at a 1.27 mm pitch on the
// top layer, outline 0.2 mm wide, pads named by row letter and column.
TWizardParams Record50(int32_t count)
{
    // Zeroing the whole record first leaves each field not set below, and each unused pad-matrix
    // cell, at zero.
    TWizardParams p;
    std::memset(&p, 0, sizeof p);
    SetParamsName(p, "BGA" + std::to_string(count * count));
    // At 10,000 units per mil, 236,220 is 23.622 mil (0.6 mm) and 500,000 is 50 mil (1.27 mm).
    const int32_t pad = 236220, pitch = 500000;  // internal units: 10,000 per mil
    p.PadTemplate = {1, pad, pad, pad, pad, pad, pad, 0, eRounded, eRounded, eRounded};
    p.Pin1Template = p.PadTemplate;
    p.RowCount = p.ColCount = count;
    p.PitchX = p.PitchY = pitch;
    p.NamingStyle = 1;
    p.Pin1Col = p.Pin1Row = 1;
    p.OutlineOffset = pitch;
    p.OutlineWidth = 78740;
    p.OutlineStyle = 1;
    // Every cell holds a pad (the pad matrix is column-major).
    for (int32_t col = 0; col < count; ++col)
        for (int32_t row = 0; row < count; ++row)
            p.PadMatrix[col * PadMatrixSize + row] = 1;
    return p;
}

// Hands the wizard a fixed record: FillParameters copies it whole over the wizard's parameters, so
// every run builds the same footprint.
class TRecordForm : public IWizardForm {
public:
    explicit TRecordForm(const TWizardParams& p) : FRecord(p) {}
    void FillParameters(TWizardParams* Params) override { *Params = FRecord; }

private:
    TWizardParams FRecord;
};

struct TFigures {
    double minMs, medianMs;
};

// Each run resets the editor and the double, sets the call log, and opens a fresh library
// document; only Execute is timed. The results are the minimum and the element at size/2 after
// sorting, which is index 7 of 15 runs. calls and pads are read from the editor's counters once,
// after the last run.
TFigures Measure(int runs, bool log, uint32_t& calls, uint32_t& pads)
{
    // Static, so both libraries load once and serve both call-log settings; the editor is looked
    // for one folder above the executable.
    static HMODULE editor = LoadLibraryA((ExeFolder() + "..\\Tracewell.dll").c_str());
    static HMODULE dbl = LoadLibraryA((ExeFolder() + "Padwright.dll").c_str());
    if (!editor || !dbl) {
        std::fprintf(stderr, "bench_bga: Tracewell.dll or the Padwright double not loaded\n");
        std::exit(2);
    }
    auto reset = Bind<Tracewell_Reset_t>(editor, "Tracewell_Reset");
    auto newDocument = Bind<Tracewell_NewDocument_t>(editor, "Tracewell_NewDocument");
    auto setCallLog = Bind<Tracewell_SetCallLog_t>(editor, "Tracewell_SetCallLog");
    auto callCount = Bind<Tracewell_GetCallCount_t>(editor, "Tracewell_GetCallCount");
    auto anomalies = Bind<Tracewell_GetAnomalyCount_t>(editor, "Tracewell_GetAnomalyCount");
    auto doubleReset = Bind<PadwrightDouble_Reset_t>(dbl, "PadwrightDouble_Reset");
    auto setContext = Bind<PadwrightDouble_SetContext_t>(dbl, "PadwrightDouble_SetContext");

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> ms;
    const TWizardParams record = Record50(50);
    for (int i = 0; i < runs; ++i) {
        reset();
        doubleReset();
        setCallLog(log ? 1 : 0);
        PcbHandle lib = newDocument(Tracewell::DocLibrary, "Bench.PcbLib", 0);
        setContext(0x10000u + lib);
        TRecordForm form(record);
        TBGAWizard wizard;
        wizard.Form = &form;
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        wizard.Execute();
        QueryPerformanceCounter(&end);
        ms.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                     static_cast<double>(frequency.QuadPart));
        // Any anomaly counted by the editor, or any wizard message, ends the process with code 1,
        // so timings only come from footprints made cleanly.
        if (anomalies() != 0 || !g_messages.empty()) {
            std::fprintf(stderr, "bench_bga: the footprint was not made cleanly\n");
            std::exit(1);
        }
    }
    calls = callCount("QueryPad");
    pads = callCount("CreateObject");
    // Runs is at least 1, because main clamps it, so front and ms[size/2] always exist.
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

// The same footprint against the do-nothing editor: only the product's side is timed.
int BenchNullEditor(int runs)
{
    // Loaded from the null-editor subfolder and never bound: only the double is reset between
    // runs. Failures return their code rather than exiting.
    HMODULE editor = LoadLibraryA((ExeFolder() + "null-editor\\Tracewell.dll").c_str());
    HMODULE dbl = LoadLibraryA((ExeFolder() + "Padwright.dll").c_str());
    if (!editor || !dbl) {
        std::fprintf(stderr, "bench_bga: the null editor or the Padwright double not loaded\n");
        return 2;
    }
    auto doubleReset = Bind<PadwrightDouble_Reset_t>(dbl, "PadwrightDouble_Reset");
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> ms;
    const TWizardParams record = Record50(50);
    for (int i = 0; i < runs; ++i) {
        doubleReset();
        TRecordForm form(record);
        TBGAWizard wizard;
        wizard.Form = &form;
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        wizard.Execute();
        QueryPerformanceCounter(&end);
        ms.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                     static_cast<double>(frequency.QuadPart));
        if (!g_messages.empty()) {
            std::fprintf(stderr, "bench_bga: the footprint was not made: %s\n", g_messages.front().c_str());
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    // 50 x 50 pads; microseconds per pad is 1000 * ms / 2500, so 5 ms per footprint gives 2 us per
    // pad.
    const double padCount = 2500;
    std::printf("BGA 50 x 50 (2,500 pads) against an editor that does nothing, %d runs\n", runs);
    std::printf("%-10s %14s %14s %14s %14s\n", "", "min ms/fp", "median ms/fp", "min us/pad", "median us/pad");
    std::printf("%-10s %14.2f %14.2f %14.3f %14.3f\n", "product", ms.front(), ms[ms.size() / 2],
                1000.0 * ms.front() / padCount, 1000.0 * ms[ms.size() / 2] / padCount);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Registered before any wizard runs, so every message lands in g_messages.
    SetWizardMessageProc(Record);
    if (argc > 1 && std::strcmp(argv[1], "--null-editor") == 0)
        return BenchNullEditor(argc > 2 ? std::max(1, std::atoi(argv[2])) : 15);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const double padCount = 2500;
    std::printf("BGA 50 x 50 (2,500 pads) against Tracewell.dll, %d runs each\n", runs);
    std::printf("%-10s %14s %14s %14s %14s %12s\n", "call log", "min ms/fp", "median ms/fp", "min us/pad",
                "median us/pad", "objects");
    // Runs with the log off first, then on, against the libraries loaded by the first Measure
    // call.
    for (bool log : {false, true}) {
        uint32_t queryPads = 0, objects = 0;
        TFigures f = Measure(runs, log, queryPads, objects);
        std::printf("%-10s %14.2f %14.2f %14.2f %14.2f %12u\n", log ? "on" : "off", f.minMs, f.medianMs,
                    1000.0 * f.minMs / padCount, 1000.0 * f.medianMs / padCount, objects);
    }
    return 0;
}
