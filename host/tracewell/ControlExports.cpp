// The stand-in editor's control exports: document set-up, the process requests it acts on, and
// what tests and the stand-in host read back (journal, anomalies, call log, dumps).
#include "HostExports.h"
#include "Model.h"
#include "TracewellControl.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Declares every control function from the list with C linkage and __stdcall, so each definition
// below has to agree with its listed result and parameters or the build fails.
#define TRACEWELL_DECLARE(Result, Name, Params) extern "C" Result __stdcall Tracewell_##Name Params;
TRACEWELL_CONTROL_FUNCTIONS(TRACEWELL_DECLARE)
#undef TRACEWELL_DECLARE

using namespace tw;

namespace {

// Runs one control call under the model's lock and turns any exception into the given failure
// value, so no C++ exception crosses the exported C boundary. The lock is held for the whole body,
// so control calls from several threads run one at a time.
template <class Result, class Body>
Result Locked(Result failure, Body body)
{
    Model& m = TheModel();
    std::lock_guard<ModelLock> lock(m.mutex);
    try {
        return body(m);
    } catch (...) {
        // Noting the failure can itself throw, for example when memory runs out; the inner catch
        // swallows that so the failure value is still returned.
        try {
            Note(m, "control call: internal error");
        } catch (...) {
        }
        return failure;
    }
}

// Copies at most capacity - 1 bytes and ends the copy with a zero, but returns the full length, so
// a caller sees truncation when the result is at least capacity. Example: "abc" into capacity 2
// writes "a" and returns 3. A null buffer or zero capacity writes nothing, which makes the call a
// pure length query.
uint32_t CopyOut(const std::string& s, char* buffer, uint32_t capacity)
{
    if (buffer && capacity > 0) {
        size_t n = s.size() < capacity - 1 ? s.size() : capacity - 1;
        std::memcpy(buffer, s.data(), n);
        buffer[n] = 0;
    }
    return static_cast<uint32_t>(s.size());
}

// Writes in binary mode so newlines reach the file unchanged. Returns false on a null or empty
// path, a failed open, a short write or a failed close; after a successful open the file is closed
// in every case.
bool WriteFileText(const char* path, const std::string& text)
{
    if (!path || !*path)
        return false;
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// ---- Parameter strings: name=value entries joined by "|" ----------------------------------------

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Strips bytes up to and including the space, control characters among them; bytes of 0x80 and up
// count as text because IsBlank compares them unsigned.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Compares ASCII letters without regard to case; every other byte must match exactly, and the
// lengths must agree first.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// The value of the first entry with that name; false when there is none. Segments without "="
// and entries with an empty name count for nothing.
bool Parameter(const std::string& text, const std::string& name, std::string& value)
{
    // Walks the "|"-separated segments; the loop also visits the empty segment after a trailing
    // "|" and, for empty text, the one empty segment. Only the first "=" splits, so a value may
    // itself hold "=". Example: " documenttype = PCB |x=1" finds DocumentType with value "PCB".
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        std::string seg = text.substr(start, end - start);
        size_t eq = seg.find('=');
        if (eq != std::string::npos) {
            std::string n = Trim(seg.substr(0, eq));
            if (!n.empty() && SameName(n, name)) {
                value = Trim(seg.substr(eq + 1));
                return true;
            }
        }
        start = end + 1;
    }
    return false;
}

// Returns 1, the failure answer RunProcess passes back, after noting the refused process and its
// reason.
int32_t Refuse(Model& m, const std::string& process, const std::string& why)
{
    Note(m, "RunProcess " + process + ": " + why);
    return 1;
}

// The counters are raised before use, so the first library is named PcbLib1.PcbLib and the first
// board PCB1.PcbDoc; documents made here get editor window 0.
int32_t CreateNewDocument(Model& m, const std::string& process, const std::string& params)
{
    std::string type;
    if (!Parameter(params, "DocumentType", type))
        return Refuse(m, process, "no DocumentType");
    if (SameName(type, "PCBLib")) {
        NewDocument(m, DocKind::Library, "PcbLib" + std::to_string(++m.librariesMade) + ".PcbLib", 0);
        return 0;
    }
    if (SameName(type, "PCB")) {
        NewDocument(m, DocKind::Board, "PCB" + std::to_string(++m.boardsMade) + ".PcbDoc", 0);
        return 0;
    }
    return Refuse(m, process, "DocumentType " + type + " is not made here");
}

// Footprints are added to the current library with no check for an existing name, so duplicates
// are kept, and the new one becomes the current component.
int32_t CreateComponent(Model& m, const std::string& process, const std::string& params)
{
    Document* lib = CurrentLibrary(m);
    if (!lib)
        return Refuse(m, process, "the current document is no PCB library");
    std::string name;
    if (!Parameter(params, "FootPrint", name) || name.empty())
        return Refuse(m, process, "no FootPrint");
    lib->components.push_back({name, {}});
    lib->currentComponent = static_cast<int>(lib->components.size()) - 1;
    return 0;
}

}  // namespace

// ---- Documents --------------------------------------------------------------------------------------

extern "C" void __stdcall Tracewell_Reset(void)
{
    // Locked is used only for the lock and the exception guard; its result is dropped.
    Locked(0, [](Model& m) {
        ResetModel(m);
        return 0;
    });
}

extern "C" PcbHandle __stdcall Tracewell_NewDocument(uint8_t Kind, const char* Name, uint32_t EditorWindow)
{
    return Locked(PcbHandle(0), [&](Model& m) -> PcbHandle {
        // Only kinds from DocOther to DocLibrary are accepted; any other value is noted and yields
        // handle 0. A null name becomes an empty name.
        if (Kind < Tracewell::DocOther || Kind > Tracewell::DocLibrary) {
            Note(m, "NewDocument: kind " + std::to_string(Kind) + " unknown");
            return 0;
        }
        return NewDocument(m, static_cast<DocKind>(Kind), Name ? Name : "", EditorWindow).handle;
    });
}

extern "C" int32_t __stdcall Tracewell_SetCurrentDocument(PcbHandle Document)
{
    return Locked(int32_t(1), [&](Model& m) -> int32_t {
        // Handle 0 is always accepted and leaves no document current; an unknown non-zero handle
        // is refused and the current document stays as it was.
        if (Document && !m.documents.count(Document)) {
            Note(m, "SetCurrentDocument: unknown handle " + std::to_string(Document));
            return 1;
        }
        m.current = Document;
        return 0;
    });
}

extern "C" PcbHandle __stdcall Tracewell_GetCurrentDocument(void)
{
    return Locked(PcbHandle(0), [](Model& m) { return m.current; });
}

extern "C" uint8_t __stdcall Tracewell_GetDocumentKind(PcbHandle Document)
{
    return Locked(uint8_t(0), [&](Model& m) -> uint8_t {
        auto it = m.documents.find(Document);
        return it == m.documents.end() ? 0 : static_cast<uint8_t>(it->second.Kind());
    });
}

extern "C" int32_t __stdcall Tracewell_SetDocumentOrigin(PcbHandle Document, PcbCoord X, PcbCoord Y)
{
    return Locked(int32_t(1), [&](Model& m) -> int32_t {
        auto it = m.documents.find(Document);
        // Only documents with a PCB part take an origin. It is kept in the document block, where
        // the library dump and the component drawing read xOrigin and yOrigin.
        if (it == m.documents.end() || !it->second.pcb) {
            Note(m, "SetDocumentOrigin: handle " + std::to_string(Document) + " is no PCB document");
            return 1;
        }
        it->second.block.SetInt("xOrigin", X);
        it->second.block.SetInt("yOrigin", Y);
        return 0;
    });
}

// ---- Process requests ---------------------------------------------------------------------------------

namespace {

// The context of a request is the launch context the host gave the command: the editor window of
// a PCB document, as this editor handed it out. Anything else is a caller's mistake.
bool IsEditorWindow(Model& m, uint32_t context)
{
    // A linear scan over all documents; a PCB document made with editor window 0 lets context 0
    // pass as well.
    for (const auto& entry : m.documents)
        if (entry.second.pcb && entry.second.editorWindow == context)
            return true;
    return false;
}

int32_t Zoom(Model& m, const std::string& process, const std::string& params)
{
    std::string action;
    if (!Parameter(params, "Action", action))
        return Refuse(m, process, "no Action");
    // Only Action=All, matched without regard to case, is accepted, and nothing is changed for it.
    if (!SameName(action, "All"))
        return Refuse(m, process, "Action " + action + " is not made here (only All)");
    return 0;
}

}  // namespace

extern "C" int32_t __stdcall Tracewell_RunProcess(const char* ProcessName, char* Parameters,
                                                  uint32_t ParametersSize, uint32_t Context)
{
    // Every request is journaled and logged before it is checked, refused ones included, so tests
    // see exactly what was asked. A context that is no editor window is only noted; the request
    // still runs.
    return Locked(int32_t(1), [&](Model& m) -> int32_t {
        std::string process = ProcessName ? ProcessName : "";
        // Read no further than the buffer the caller declared.
        std::string params;
        if (Parameters) {
            size_t n = 0;
            // With ParametersSize 0 the copy runs to the terminating zero; otherwise it also stops
            // at the declared size, so an unterminated 4-byte buffer yields 4 bytes of text.
            while ((ParametersSize == 0 || n < ParametersSize) && Parameters[n])
                ++n;
            params.assign(Parameters, n);
        }
        m.journal.push_back({process, params, Context});
        Call(m, "RunProcess", " " + process + " " + params);
        if (!IsEditorWindow(m, Context))
            Note(m, "RunProcess " + process + ": context " + std::to_string(Context) +
                        " is no editor window of this editor");
        int32_t answer;
        // Dispatch compares the caller's own name; anything but these three processes is refused
        // with 1.
        if (HostSameProcessName(ProcessName, "Client:CreateNewDocument"))
            answer = CreateNewDocument(m, process, params);
        else if (HostSameProcessName(ProcessName, "PCB:CreateComponent"))
            answer = CreateComponent(m, process, params);
        else if (HostSameProcessName(ProcessName, "PCB:Zoom"))
            answer = Zoom(m, process, params);
        else
            answer = Refuse(m, process, "not a process of the PCB editor");
        // The editor has no results to give, but owns the whole declared buffer.
        HostFillParameterBuffer(Parameters, ParametersSize);
        return answer;
    });
}

// The host's hand-over: the editor takes the requests of its own server ("PCB:...") and the
// creation of new documents; every other request is left to the host.
extern "C" HRESULT __stdcall HostApi_HandleProcess(const char* ProcessName, char* Parameters, int32_t ParametersSize,
                                                   int32_t Context, HostBoolean* Handled)
{
    // Handled is cleared first so every early return leaves it defined. It is set before the
    // request runs, so a failing request of the editor still counts as handled and reports E_FAIL
    // rather than passing to the host.
    if (Handled)
        *Handled = HostFalse;
    if (!ProcessName)
        return S_OK;
    bool ours = HostProcessOfServer(ProcessName, "PCB") || HostSameProcessName(ProcessName, "Client:CreateNewDocument");
    if (!ours)
        return S_OK;
    if (Handled)
        *Handled = HostTrue;
    // A size below 0 is no size the host could have meant: read up to the zero only.
    uint32_t size = ParametersSize > 0 ? static_cast<uint32_t>(ParametersSize) : 0;
    // Context keeps its bit pattern in the cast to unsigned; any non-zero answer of RunProcess
    // becomes E_FAIL.
    return Tracewell_RunProcess(ProcessName, Parameters, size, static_cast<uint32_t>(Context)) == 0 ? S_OK : E_FAIL;
}

extern "C" int32_t __stdcall Tracewell_GetRequestCount(void)
{
    return Locked(int32_t(0), [](Model& m) { return static_cast<int32_t>(m.journal.size()); });
}

extern "C" int32_t __stdcall Tracewell_GetRequest(int32_t Index, char* Process, uint32_t ProcessCapacity,
                                                  char* Parameters, uint32_t ParametersCapacity, uint32_t* Context)
{
    return Locked(int32_t(1), [&](Model& m) -> int32_t {
        // An index out of range returns 1 and leaves both buffers and Context untouched.
        if (Index < 0 || static_cast<size_t>(Index) >= m.journal.size())
            return 1;
        const Request& r = m.journal[static_cast<size_t>(Index)];
        // The lengths CopyOut returns are dropped here, so a process or parameter text longer than
        // its buffer is cut without notice.
        CopyOut(r.process, Process, ProcessCapacity);
        CopyOut(r.parameters, Parameters, ParametersCapacity);
        if (Context)
            *Context = r.context;
        return 0;
    });
}

// ---- Anomalies and calls --------------------------------------------------------------------------------

extern "C" int32_t __stdcall Tracewell_GetAnomalyCount(void)
{
    return Locked(int32_t(0), [](Model& m) { return static_cast<int32_t>(m.anomalies.size()); });
}

extern "C" uint32_t __stdcall Tracewell_GetAnomaly(int32_t Index, char* Buffer, uint32_t Capacity)
{
    return Locked(uint32_t(0), [&](Model& m) -> uint32_t {
        // An index out of range reads as an empty anomaly: the buffer gets an empty string and the
        // result is 0.
        if (Index < 0 || static_cast<size_t>(Index) >= m.anomalies.size())
            return CopyOut("", Buffer, Capacity);
        return CopyOut(m.anomalies[static_cast<size_t>(Index)], Buffer, Capacity);
    });
}

extern "C" uint32_t __stdcall Tracewell_GetCallLog(char* Buffer, uint32_t Capacity)
{
    return Locked(uint32_t(0), [&](Model& m) -> uint32_t {
        // Each line ends with a newline. The returned total length lets a caller size a buffer:
        // query with capacity 0, then call again with length + 1.
        std::string all;
        for (const std::string& line : m.calls)
            all += line + "\n";
        return CopyOut(all, Buffer, Capacity);
    });
}

extern "C" void __stdcall Tracewell_ClearCallLog(void)
{
    Locked(0, [](Model& m) {
        m.calls.clear();
        // Counts are zeroed rather than removed, so names already seen stay known with count 0.
        for (auto& count : m.callCounts)
            count.second = 0;
        return 0;
    });
}

extern "C" void __stdcall Tracewell_SetCallLog(int32_t On)
{
    Locked(0, [&](Model& m) {
        m.callLogOn = On != 0;
        return 0;
    });
}

extern "C" uint32_t __stdcall Tracewell_GetCallCount(const char* Name)
{
    return Locked(uint32_t(0), [&](Model& m) -> uint32_t {
        if (!Name)
            return 0;
        std::string name = Name;
        // Accepts a name with or without the PcbApi_ prefix: "PcbApi_GetState" looks up
        // "GetState". The lookup needs the exact name, and an unknown or null name counts 0.
        if (name.rfind("PcbApi_", 0) == 0)
            name.erase(0, 7);
        auto it = m.callCounts.find(name);
        return it == m.callCounts.end() ? 0 : static_cast<uint32_t>(it->second);
    });
}

// ---- Library and dumps ----------------------------------------------------------------------------------

extern "C" int32_t __stdcall Tracewell_GetComponentCount(void)
{
    // Component queries work on the current library only; without one the count is 0 and every
    // name is empty.
    return Locked(int32_t(0), [](Model& m) -> int32_t {
        Document* lib = CurrentLibrary(m);
        return lib ? static_cast<int32_t>(lib->components.size()) : 0;
    });
}

extern "C" uint32_t __stdcall Tracewell_GetComponentName(int32_t Index, char* Buffer, uint32_t Capacity)
{
    return Locked(uint32_t(0), [&](Model& m) -> uint32_t {
        Document* lib = CurrentLibrary(m);
        if (!lib || Index < 0 || static_cast<size_t>(Index) >= lib->components.size())
            return CopyOut("", Buffer, Capacity);
        return CopyOut(lib->components[static_cast<size_t>(Index)].name, Buffer, Capacity);
    });
}

extern "C" uint32_t __stdcall Tracewell_FormatJson(char* Buffer, uint32_t Capacity)
{
    return Locked(uint32_t(0), [&](Model& m) { return CopyOut(LibraryJson(m), Buffer, Capacity); });
}

extern "C" int32_t __stdcall Tracewell_WriteJson(const char* Path)
{
    // Writes the same text FormatJson copies out; 0 means written, 1 means the write failed.
    return Locked(int32_t(1), [&](Model& m) -> int32_t { return WriteFileText(Path, LibraryJson(m)) ? 0 : 1; });
}

namespace {

const Component* ComponentAt(Model& m, int32_t index, const Document*& lib)
{
    // lib is set even when no component is found, but callers dereference it only together with a
    // non-null result.
    lib = CurrentLibrary(m);
    if (!lib || index < 0 || static_cast<size_t>(index) >= lib->components.size())
        return nullptr;
    return &lib->components[static_cast<size_t>(index)];
}

}  // namespace

extern "C" uint32_t __stdcall Tracewell_FormatComponentSvg(int32_t Index, char* Buffer, uint32_t Capacity)
{
    return Locked(uint32_t(0), [&](Model& m) -> uint32_t {
        const Document* lib;
        const Component* c = ComponentAt(m, Index, lib);
        return CopyOut(c ? ComponentSvg(m, *lib, *c) : std::string(), Buffer, Capacity);
    });
}

extern "C" int32_t __stdcall Tracewell_WriteComponentSvg(int32_t Index, const char* Path)
{
    return Locked(int32_t(1), [&](Model& m) -> int32_t {
        const Document* lib;
        const Component* c = ComponentAt(m, Index, lib);
        // Answers 1 both for a missing component and for a failed write.
        return c && WriteFileText(Path, ComponentSvg(m, *lib, *c)) ? 0 : 1;
    });
}

extern "C" int32_t __stdcall Tracewell_WriteLibrarySvgs(const char* PathPrefix)
{
    return Locked(int32_t(-1), [&](Model& m) -> int32_t {
        Document* lib = CurrentLibrary(m);
        // Files are named by the prefix plus a 1-based index: prefix "out/c" gives out/c1.svg,
        // out/c2.svg and so on. The prefix is joined as it is, so a directory needs its own
        // separator. The first failed write returns -1 and keeps the files already written; an
        // empty library returns 0.
        if (!lib || !PathPrefix)
            return -1;
        int32_t n = 0;
        for (const Component& c : lib->components) {
            std::string path = std::string(PathPrefix) + std::to_string(n + 1) + ".svg";
            if (!WriteFileText(path.c_str(), ComponentSvg(m, *lib, c)))
                return -1;
            ++n;
        }
        return n;
    });
}
