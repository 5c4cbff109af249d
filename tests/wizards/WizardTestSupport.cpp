#include "WizardTestSupport.h"

#include "../controls/ControlWindows.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <sstream>

// ---- Loading -------------------------------------------------------------------------------------

namespace {

// A null module means not loaded; the Unload functions reset these so the next use loads again.
EditorApi g_editor;
DoubleApi g_double;

}  // namespace

const EditorApi& Editor()
{
    if (!g_editor.module) {
        // The stand-in editor stays in the tree's bin folder, one level up.
        g_editor.module = LoadLibraryA((ExeFolder() + "..\\Tracewell.dll").c_str());
        if (!g_editor.module)
            ADD_FAILURE() << "Tracewell.dll not loaded";
#define TW_BIND(Result, Name, Params) \
    g_editor.Name = reinterpret_cast<Tracewell_##Name##_t>(GetProcAddress(g_editor.module, "Tracewell_" #Name));
        // Each function is bound by the name "Tracewell_" plus its list name; an export the editor
        // lacks leaves that member null.
        TRACEWELL_CONTROL_FUNCTIONS(TW_BIND)
#undef TW_BIND
        // These tests read the call log.
        if (g_editor.SetCallLog)
            g_editor.SetCallLog(1);
    }
    return g_editor;
}

const DoubleApi& Padwright()
{
    if (!g_double.module) {
        // Taken from the test folder itself, where the double carries the plug-in's name.
        g_double.module = LoadLibraryA((ExeFolder() + "Padwright.dll").c_str());
        if (!g_double.module)
            ADD_FAILURE() << "the Padwright.dll double not loaded";
#define PD_BIND(Result, Name, Params)                                    \
    g_double.Name = reinterpret_cast<PadwrightDouble_##Name##_t>( \
        GetProcAddress(g_double.module, "PadwrightDouble_" #Name));
        PADWRIGHT_DOUBLE_FUNCTIONS(PD_BIND)
#undef PD_BIND
    }
    return g_double;
}

void UnloadEditor()
{
    if (g_editor.module)
        FreeLibrary(g_editor.module);
    // Default construction nulls every bound pointer along with the module.
    g_editor = EditorApi();
}

void UnloadPadwright()
{
    if (g_double.module)
        FreeLibrary(g_double.module);
    g_double = DoubleApi();
}

// ---- What happened -------------------------------------------------------------------------------

std::vector<Request> Requests()
{
    std::vector<Request> out;
    const DoubleApi& pd = Padwright();
    int32_t count = pd.GetCallCount();
    for (int32_t i = 0; i < count; ++i) {
        // Text longer than these buffers arrives cut short, because GetCall copies only what fits.
        char process[256], params[4100];
        Request r{};
        pd.GetCall(i, process, sizeof process, params, sizeof params, &r.paramSize, &r.handle);
        r.process = process;
        r.parameters = params;
        out.push_back(r);
    }
    return out;
}

namespace {

// Two passes: a call with no buffer gives the length n, a second fills n + 1 bytes, and the
// terminator is dropped; for n = 5 the buffer holds 6 bytes and the result 5 characters.
std::string TextOf(uint32_t (__stdcall* Read)(char*, uint32_t))
{
    uint32_t n = Read(nullptr, 0);
    std::string s(n + 1, '\0');
    Read(&s[0], n + 1);
    s.resize(n);
    return s;
}

// Reads the values of one object line: {"key": value, ...}, with arrays of flat objects.
DumpObject ParseObjectLine(const std::string& line)
{
    // Every value is kept as raw text; a line without '{' yields an empty object.
    DumpObject o;
    size_t i = line.find('{');
    if (i == std::string::npos)
        return o;
    ++i;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == ','))
            ++i;
    };
    while (true) {
        skipBlanks();
        if (i >= line.size() || line[i] != '"')
            break;
        size_t end = line.find('"', i + 1);
        std::string key = line.substr(i + 1, end - i - 1);
        // The value starts after the colon that follows the key, with spaces skipped.
        i = line.find(':', end) + 1;
        while (line[i] == ' ')
            ++i;
        std::string value;
        if (line[i] == '"') {
            ++i;
            while (line[i] != '"') {
                if (line[i] == '\\') {
                    if (line[i + 1] == 'u') {
                        value += static_cast<char>(std::strtol(line.substr(i + 2, 4).c_str(), nullptr, 16));
                        i += 6;
                        continue;
                    }
                    ++i;
                }
                value += line[i++];
            }
            ++i;
        } else if (line[i] == '[') {
            // An array of flat objects (numbers only inside, as in a pad's layer stack).
            std::vector<DumpObject>& list = o.lists[key];
            ++i;
            while (i < line.size() && line[i] != ']') {
                if (line[i] == '{') {
                    size_t close = line.find('}', i);
                    if (close == std::string::npos)
                        break;
                    // Each element is cut at its first '}' and parsed by this same function, so
                    // elements hold only flat values.
                    list.push_back(ParseObjectLine(line.substr(i, close - i + 1)));
                    i = close + 1;
                } else {
                    ++i;
                }
            }
            ++i;
            // The array key is stored only in lists, never in values.
            continue;
        } else {
            // A bare value such as 1500 in "x": 1500, is read up to the next comma or brace.
            while (i < line.size() && line[i] != ',' && line[i] != '}')
                value += line[i++];
        }
        o.values[key] = value;
    }
    return o;
}

}  // namespace

int64_t DumpObject::Int(const std::string& key) const
{
    auto it = values.find(key);
    if (it == values.end()) {
        // A missing key records a failure and returns 0 so the test goes on; strtoll reads only
        // the leading integer, so "12.5" gives 12.
        ADD_FAILURE() << "no value " << key;
        return 0;
    }
    return std::strtoll(it->second.c_str(), nullptr, 10);
}

double DumpObject::Real(const std::string& key) const
{
    auto it = values.find(key);
    if (it == values.end()) {
        ADD_FAILURE() << "no value " << key;
        return 0;
    }
    return std::strtod(it->second.c_str(), nullptr);
}

std::string DumpObject::Str(const std::string& key) const
{
    auto it = values.find(key);
    if (it == values.end()) {
        ADD_FAILURE() << "no value " << key;
        return std::string();
    }
    return it->second;
}

const std::vector<DumpObject>& DumpObject::List(const std::string& key) const
{
    // A static empty list gives a valid reference to return when the key is missing.
    static const std::vector<DumpObject> none;
    auto it = lists.find(key);
    if (it == lists.end()) {
        ADD_FAILURE() << "no list " << key;
        return none;
    }
    return it->second;
}

Dump ReadDump()
{
    Dump d;
    std::string text = TextOf(Editor().FormatJson);
    std::istringstream in(text);
    std::string line;
    // Points at the list that following object lines belong to; null while no pads, tracks or arcs
    // section is open.
    std::vector<DumpObject>* section = nullptr;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        std::string t = line.substr(start);
        // Lines are told apart by their prefix once leading spaces are stripped; 10 is the length
        // of "\"xOrigin\":" and of "\"yOrigin\":".
        if (t.rfind("\"library\": {", 0) == 0) {
            d.hasLibrary = true;
        } else if (t.rfind("\"xOrigin\":", 0) == 0) {
            d.xOrigin = std::strtoll(t.c_str() + 10, nullptr, 10);
        } else if (t.rfind("\"yOrigin\":", 0) == 0) {
            d.yOrigin = std::strtoll(t.c_str() + 10, nullptr, 10);
        } else if (t.rfind("\"name\":", 0) == 0 && d.hasLibrary && line.find("        \"name\"") == 0) {
            // A component's name (the library's is indented less).
            d.components.emplace_back();
            d.components.back().name = ParseObjectLine("{" + t + "}").Str("name");
            // Closing the section keeps object lines seen before the new component's own sections
            // out of the previous component's lists.
            section = nullptr;
        } else if (t.rfind("\"pads\": [", 0) == 0) {
            // Sections attach to the last component read, so the dump must name a component before
            // its pads, tracks or arcs.
            section = &d.components.back().pads;
        } else if (t.rfind("\"tracks\": [", 0) == 0) {
            section = &d.components.back().tracks;
        } else if (t.rfind("\"arcs\": [", 0) == 0) {
            section = &d.components.back().arcs;
        } else if (t[0] == '{' && section) {
            section->push_back(ParseObjectLine(t));
        }
    }
    return d;
}

std::vector<std::string> Anomalies()
{
    std::vector<std::string> out;
    int32_t n = Editor().GetAnomalyCount();
    for (int32_t i = 0; i < n; ++i) {
        char buffer[512];
        // Each anomaly arrives cut to what fits in 512 bytes.
        Editor().GetAnomaly(i, buffer, sizeof buffer);
        out.push_back(buffer);
    }
    return out;
}

std::string CallLog()
{
    return TextOf(Editor().GetCallLog);
}

namespace {

template <typename F>
F EditorExport(const char* Name)
{
    // Looked up in the module loaded now; a missing export records a failure and returns null,
    // which callers check before calling.
    F f = reinterpret_cast<F>(GetProcAddress(Editor().module, Name));
    if (!f)
        ADD_FAILURE() << Name << " not exported";
    return f;
}

}  // namespace

std::vector<PcbHandle> AddedPads()
{
    auto kindOf = EditorExport<PcbApi_GetObjectIdFromObjectHandle_t>("PcbApi_GetObjectIdFromObjectHandle");
    std::vector<PcbHandle> pads;
    std::istringstream in(CallLog());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        PcbHandle container = 0, object = 0;
        // Each log line is read as a call name, a container and an object; lines that do not fit
        // that pattern fail extraction and are skipped, and only objects the editor classifies as
        // pads are kept.
        if (words >> name >> container >> object && name == "AddObjectToContainer" && kindOf &&
            kindOf(object) == PcbAbi::KindPad)
            pads.push_back(object);
    }
    return pads;
}

std::ostream& operator<<(std::ostream& out, const PadLayer& l)
{
    return out << "{x " << l.xSize << ", y " << l.ySize << ", shape " << l.shape << ", cr% " << l.crPercentage
               << "}";
}

PadLayer PadOnLayer(PcbHandle Pad, uint8_t Layer)
{
    // Looked up on every call: a test may unload the editor and load it again.
    auto size = EditorExport<PcbApi_QueryPadOrViaSizeOnLayer_t>("PcbApi_QueryPadOrViaSizeOnLayer");
    auto shape = EditorExport<PcbApi_QueryPadOrViaShapeOnLayer_t>("PcbApi_QueryPadOrViaShapeOnLayer");
    auto percentage =
        EditorExport<PcbApi_QueryPadCRPercentageOnLayer_t>("PcbApi_QueryPadCRPercentageOnLayer");
    // These values are returned unchanged when a query is missing, so comparisons with real sizes
    // and shapes fail visibly.
    PcbCoord x = -1, y = -1;
    PcbShape s = 0xFF;
    uint8_t pct = 0xFF;
    if (!size || !shape || !percentage)
        return {x, y, s, pct};
    EXPECT_EQ(size(Pad, Layer, &x, &y), 0);
    EXPECT_EQ(shape(Pad, Layer, &s), 0);
    EXPECT_EQ(percentage(Pad, Layer, &pct), 0);
    return {x, y, s, pct};
}

// ---- Running a generator -------------------------------------------------------------------------

TWizardParams NewRecord(const std::string& Name)
{
    TWizardParams p;
    // Every byte is zeroed before the name is set, so fields the test leaves alone read as zero.
    std::memset(&p, 0, sizeof p);
    SetParamsName(p, Name);
    return p;
}

namespace {

// Kept at namespace scope because RecordMessage is a plain function pointer with no context of its
// own.
std::vector<std::string> g_messages;

void RecordMessage(const std::string& Text)
{
    g_messages.push_back(Text);
}

}  // namespace

std::vector<std::string>& GeneratorTest::Messages()
{
    return g_messages;
}

void GeneratorTest::SetUp()
{
    Editor().Reset();
    Padwright().Reset();
    Messages().clear();
    // The handler in place before the test is kept and restored in TearDown.
    previous_ = SetWizardMessageProc(RecordMessage);
}

void GeneratorTest::TearDown()
{
    SetWizardMessageProc(previous_);
    // Every exchange the generator made was one the editor accepted.
    EXPECT_TRUE(Anomalies().empty()) << Anomalies().front();
}

PcbHandle GeneratorTest::NewDocument(uint8_t Kind, int32_t XOrigin, int32_t YOrigin, uint32_t Window)
{
    // Library documents are named "Parts.PcbLib" and all others "Other"; a DocOther document gets
    // neither origin nor context.
    PcbHandle h = Editor().NewDocument(Kind, Kind == Tracewell::DocLibrary ? "Parts.PcbLib" : "Other", Window);
    if (Kind != Tracewell::DocOther) {
        Editor().SetDocumentOrigin(h, XOrigin, YOrigin);
        // The host launched the command from this PCB document's editor.
        Padwright().SetContext(Window ? Window : 0x10000 + h);
    }
    return h;
}

// ---- Expected values -----------------------------------------------------------------------------

void ExpectPads(const std::vector<DumpObject>& pads, const std::vector<PadAt>& expected,
                const std::vector<PadKind>& kinds)
{
    // ASSERT ends the comparison before pads are indexed when the counts differ; kinds.at throws
    // for a kind index the list lacks.
    ASSERT_EQ(pads.size(), expected.size()) << "number of pads";
    for (size_t i = 0; i < pads.size(); ++i) {
        const DumpObject& p = pads[i];
        const PadAt& e = expected[i];
        const PadKind& k = kinds.at(static_cast<size_t>(e.kind));
        SCOPED_TRACE("pad " + std::to_string(i) + " expected \"" + e.name + "\"");
        EXPECT_EQ(p.Str("name"), e.name);
        EXPECT_EQ(p.Int("x"), e.x);
        EXPECT_EQ(p.Int("y"), e.y);
        // Rotation is compared exactly, so expected angles must match the dump's text to the
        // digit.
        EXPECT_EQ(p.Real("rotation"), e.rotation);
        EXPECT_EQ(p.Int("layer"), k.layer);
        EXPECT_EQ(p.Int("topXSize"), k.topX);
        EXPECT_EQ(p.Int("topYSize"), k.topY);
        EXPECT_EQ(p.Int("midXSize"), k.midX);
        EXPECT_EQ(p.Int("midYSize"), k.midY);
        EXPECT_EQ(p.Int("botXSize"), k.botX);
        EXPECT_EQ(p.Int("botYSize"), k.botY);
        EXPECT_EQ(p.Int("holeSize"), k.hole);
        EXPECT_EQ(p.Int("topShape"), k.topShape);
        EXPECT_EQ(p.Int("midShape"), k.midShape);
        EXPECT_EQ(p.Int("botShape"), k.botShape);
        EXPECT_EQ(p.Int("stackMode"), k.stackMode);
    }
}

void ExpectTracks(const std::vector<DumpObject>& tracks, const std::vector<TrackAt>& expected, int64_t width)
{
    // As with pads, counts must match first, then each track is checked in dump order.
    ASSERT_EQ(tracks.size(), expected.size()) << "number of tracks";
    for (size_t i = 0; i < tracks.size(); ++i) {
        const DumpObject& t = tracks[i];
        const TrackAt& e = expected[i];
        SCOPED_TRACE("track " + std::to_string(i));
        EXPECT_EQ(t.Int("layer"), 33) << "top overlay";
        EXPECT_EQ(t.Int("width"), width);
        EXPECT_EQ(t.Int("x"), e.x1);
        EXPECT_EQ(t.Int("y"), e.y1);
        EXPECT_EQ(t.Int("x2"), e.x2);
        EXPECT_EQ(t.Int("y2"), e.y2);
    }
}

void ExpectArcs(const std::vector<DumpObject>& arcs, const std::vector<ArcAt>& expected)
{
    ASSERT_EQ(arcs.size(), expected.size()) << "number of arcs";
    for (size_t i = 0; i < arcs.size(); ++i) {
        const DumpObject& a = arcs[i];
        const ArcAt& e = expected[i];
        SCOPED_TRACE("arc " + std::to_string(i));
        EXPECT_EQ(a.Int("layer"), 33) << "top overlay";
        EXPECT_EQ(a.Int("x"), e.x);
        EXPECT_EQ(a.Int("y"), e.y);
        EXPECT_EQ(a.Int("radius"), e.radius);
        EXPECT_EQ(a.Real("startAngle"), e.start);
        EXPECT_EQ(a.Real("endAngle"), e.end);
        EXPECT_EQ(a.Int("lineWidth"), e.width);
    }
}

void ExpectRequests(const std::vector<Request>& expected)
{
    std::vector<Request> got = Requests();
    // Requests are compared in order, each on process, text, size and handle.
    ASSERT_EQ(got.size(), expected.size()) << "number of process requests";
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        EXPECT_EQ(got[i].process, expected[i].process);
        EXPECT_EQ(got[i].parameters, expected[i].parameters);
        EXPECT_EQ(got[i].paramSize, expected[i].paramSize);
        EXPECT_EQ(got[i].handle, expected[i].handle);
    }
}

std::vector<Request> LibraryRequests(const std::string& Name, uint32_t Window)
{
    // Both requests carry 4096 as size and the editor window as handle.
    return {{"PCB:CreateComponent", "FootPrint=" + Name, 4096, Window}, {"PCB:Zoom", "Action=All", 4096, Window}};
}

// Five corners joined in a closed loop, the last track returning to the first corner. With X0 0,
// Y0 0, d 100, W 1000 and so h 50, the corners are (-100, 50), (-50, 100), (1100, 100), (1100,
// -1100) and (-100, -1100).
std::vector<TrackAt> ChamferedOutline(int64_t X0, int64_t Y0, int64_t d, int64_t W)
{
    const int64_t h = d / 2;
    const std::vector<std::pair<int64_t, int64_t>> p = {
        {X0 - d, Y0 + h}, {X0 - h, Y0 + d}, {X0 + d + W, Y0 + d}, {X0 + d + W, Y0 - W - d}, {X0 - d, Y0 - W - d}};
    std::vector<TrackAt> t;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        t.push_back({a.first, a.second, b.first, b.second});
    }
    return t;
}

void AddRow(std::vector<PadAt>& Pads, int Count, int64_t X, int64_t Y, int64_t DX, int64_t DY, double Rotation,
            int FirstName, int NameStep, const std::string& Prefix)
{
    // With Count 3, X 0, DX 100, FirstName 1, NameStep 2 and prefix "A", this gives A1 at 0, A3 at
    // 100 and A5 at 200, all of kind 0.
    for (int i = 0; i < Count; ++i)
        Pads.push_back({Prefix + std::to_string(FirstName + i * NameStep), X + i * DX, Y + i * DY, Rotation, 0});
}

void SetKind(std::vector<PadAt>& Pads, const std::string& Name, int Kind)
{
    // Every pad with the name takes the kind, not only the first.
    for (PadAt& p : Pads)
        if (p.name == Name)
            p.kind = Kind;
}

// ---- Driving a wizard library's form -------------------------------------------------------------

std::vector<FirstWizardCall> FirstWizardCalls()
{
    std::vector<FirstWizardCall> out;
    // Index 0 with null pointers asks only for the number of calls.
    const int32_t n = Padwright().GetFirstWizardCall(0, nullptr, nullptr, nullptr);
    for (int32_t i = 0; i < n; ++i) {
        FirstWizardCall c{};
        Padwright().GetFirstWizardCall(i, &c.kind, &c.top, &c.left);
        out.push_back(c);
    }
    return out;
}

namespace wiz {

namespace {

struct Found {
    std::string cls, text;
    std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND w, LPARAM p)
{
    // Windows of other processes and hidden ones are skipped; an empty class or text matches any,
    // and TRUE keeps the enumeration going.
    auto* f = reinterpret_cast<Found*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (!IsWindowVisible(w) || pid != GetCurrentProcessId())
        return TRUE;
    if ((f->cls.empty() || f->cls == ClassOf(w)) && (f->text.empty() || f->text == TextOf(w)))
        f->windows.push_back(w);
    return TRUE;
}

}  // namespace

Library Load(const std::string& Dll)
{
    Library l;
    l.module = LoadLibraryA((ExeFolder() + Dll).c_str());
    if (l.module) {
        // When the library fails to load, both entry points stay null.
        l.run = reinterpret_cast<TRunWizardProc>(GetProcAddress(l.module, "RunWizard"));
        l.title = reinterpret_cast<TGetComponentWizardDescriptionProc>(
            GetProcAddress(l.module, "GetComponentWizardDescription"));
    }
    return l;
}

std::string ClassOf(HWND Window)
{
    char name[64] = {};
    // A class name longer than the buffer is cut to fit with its terminator.
    GetClassNameA(Window, name, sizeof name);
    return name;
}

std::string TextOf(HWND Window)
{
    char text[300] = {};
    GetWindowTextA(Window, text, sizeof text);
    return text;
}

HWND TopLevel(const std::string& Class, const std::string& Text)
{
    Found f{Class, Text, {}};
    // The first match in enumeration order is returned, or null when none matches.
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&f));
    return f.windows.empty() ? nullptr : f.windows.front();
}

std::vector<HWND> Visible(HWND Parent, const std::string& Class)
{
    Found f{Class, "", {}};
    // EnumChildWindows visits all descendants, not only direct children.
    EnumChildWindows(Parent, Collect, reinterpret_cast<LPARAM>(&f));
    std::sort(f.windows.begin(), f.windows.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        // Screen positions decide the order: a higher top comes first, and on equal tops the
        // leftmost.
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return f.windows;
}

HWND Control(HWND Parent, const std::string& Class, size_t Index)
{
    const auto all = Visible(Parent, Class);
    return Index < all.size() ? all[Index] : nullptr;
}

HWND WithText(HWND Parent, const std::string& Text)
{
    Found f{"", Text, {}};
    EnumChildWindows(Parent, Collect, reinterpret_cast<LPARAM>(&f));
    return f.windows.empty() ? nullptr : f.windows.front();
}

void Click(HWND Window, int X, int Y)
{
    // Posted, not sent: the form handles the click only when its thread pumps messages; X and Y
    // are client coordinates.
    PostMessageA(Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
    PostMessageA(Window, WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
}

void Key(HWND Window, WPARAM Vk)
{
    PostMessageA(Window, WM_KEYDOWN, Vk, 1);
    // The key-up lParam sets repeat count 1 with the previous-state and transition bits, as a real
    // key release carries.
    PostMessageA(Window, WM_KEYUP, Vk, static_cast<LPARAM>(0xC0000001u));
}

bool SaveWindowPng(HWND Window, const std::string& Path)
{
    RECT r{};
    GetWindowRect(Window, &r);
    TSurface s(r.right - r.left, r.bottom - r.top);
    // The sentinel fill makes any area the copy leaves untouched recognisable in the picture.
    s.Fill(ctl::Sentinel);
    // Painted now with all its children, and read from the window's own pixels, not the screen's:
    // the screen shows what was painted only some time later, and on a busy display other
    // programs' windows may be in front.
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    // GetWindowDC covers the whole window, frame included, from its top-left corner.
    HDC own = GetWindowDC(Window);
    BitBlt(s.DC(), 0, 0, r.right - r.left, r.bottom - r.top, own, 0, 0, SRCCOPY);
    ReleaseDC(Window, own);
    // Flushed so the copy has finished before the surface's pixels are written out.
    GdiFlush();
    return ctl::WritePng(s, Path);
}

std::string PicturePath(const std::string& Folder, const std::string& File)
{
    const std::string folder = ExeFolder() + Folder;
    // Only the last folder level is made; when it already exists the call just fails and the path
    // is still returned.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\" + File;
}

bool SavePicture(HWND Window, const std::string& Folder, const std::string& File)
{
    return SaveWindowPng(Window, PicturePath(Folder, File + ".png"));
}

}  // namespace wiz
