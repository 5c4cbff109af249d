// Records every process request and forwards it to the stand-in editor loaded in the process,
// as the real plug-in hands requests to the host, which forwards them to its PCB editor. A request
// the editor refuses answers E_FAIL, as a failing host answer would.
#include "PadwrightDouble.h"
#include "TracewellControl.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One received request: the process name, the parameter text as read, and ParamSize and Handle
// exactly as passed, so a test sees the raw size even though only its low 16 bits bound the read.
struct Call {
    std::string process;
    std::string parameters;
    uint32_t paramSize;
    uint32_t handle;
};

// Requests in arrival order, kept until Reset.
std::vector<Call> g_calls;
struct FirstWizardCall {
    int32_t kind;
    int32_t top;
    int32_t left;
};
// Hide (kind 0, no position) and Show (kind 1, with Top and Left) calls in the order they arrived.
std::vector<FirstWizardCall> g_firstWizardCalls;
// Scripted answers by process name; a request whose name is here is recorded but never reaches the
// editor.
std::map<std::string, HRESULT> g_answers;
// The context the host launched "RunWizard" with: the real plug-in passes it with every request.
uint32_t g_context = 0;

// Copies as much of s as fits while leaving room for the terminating zero, and returns the full
// length so a caller can tell it was cut: 10 characters into capacity 4 write 3 characters and a
// zero, and the result is 10. A null buffer or zero capacity writes nothing.
uint32_t CopyOut(const std::string& s, char* buffer, uint32_t capacity)
{
    if (buffer && capacity > 0) {
        size_t n = s.size() < capacity - 1 ? s.size() : capacity - 1;
        std::memcpy(buffer, s.data(), n);
        buffer[n] = 0;
    }
    return static_cast<uint32_t>(s.size());
}

}  // namespace

// A null process name answers S_OK and is not recorded; every other request is recorded before any
// answer, so scripted and failing requests appear in the log too.
extern "C" HRESULT __stdcall RunProcess(const char* ProcessName, char* Parameters, uint32_t ParamSize,
                                        uint32_t Handle)
{
    try {
        if (!ProcessName)
            return S_OK;
        Call call{ProcessName, std::string(), ParamSize, Handle};
        // The text ends at the first zero or at the low 16 bits of ParamSize, whichever comes
        // first.
        if (Parameters)
            call.parameters.assign(Parameters, strnlen(Parameters, ParamSize & 0xFFFF));
        g_calls.push_back(call);
        auto scripted = g_answers.find(call.process);
        if (scripted != g_answers.end())
            return scripted->second;
        // Only finds an editor the tests already loaded: GetModuleHandleA loads nothing, so
        // without Tracewell.dll in the process the request answers E_FAIL.
        HMODULE editor = GetModuleHandleA("Tracewell.dll");
        auto run = editor ? reinterpret_cast<Tracewell_RunProcess_t>(GetProcAddress(editor, "Tracewell_RunProcess"))
                          : nullptr;
        if (!run)
            return E_FAIL;
        // The editor gets the masked size and the context from SetContext, not Handle; its result
        // 0 becomes S_OK and any other result E_FAIL.
        return run(ProcessName, Parameters, ParamSize & 0xFFFF, g_context) == 0 ? S_OK : E_FAIL;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// Returns the double to its loaded state, context included.
extern "C" void __stdcall PadwrightDouble_Reset()
{
    g_calls.clear();
    g_answers.clear();
    g_firstWizardCalls.clear();
    g_context = 0;
}

extern "C" void __stdcall PadwrightDouble_SetContext(uint32_t Context)
{
    g_context = Context;
}

extern "C" void __stdcall PadwrightDouble_SetAnswer(const char* ProcessName, HRESULT Answer)
{
    try {
        // A null name is stored under the empty name; a later answer for the same name replaces
        // the earlier one.
        g_answers[ProcessName ? ProcessName : ""] = Answer;
    } catch (...) {
    }
}

extern "C" int32_t __stdcall PadwrightDouble_GetCallCount()
{
    return static_cast<int32_t>(g_calls.size());
}

extern "C" int32_t __stdcall PadwrightDouble_GetCall(int32_t Index, char* Process, uint32_t ProcessCapacity,
                                                     char* Parameters, uint32_t ParametersCapacity,
                                                     uint32_t* ParamSize, uint32_t* Handle)
{
    // An index outside the log returns 0 and fills nothing.
    if (Index < 0 || static_cast<size_t>(Index) >= g_calls.size())
        return 0;
    const Call& call = g_calls[static_cast<size_t>(Index)];
    CopyOut(call.process, Process, ProcessCapacity);
    CopyOut(call.parameters, Parameters, ParametersCapacity);
    if (ParamSize)
        *ParamSize = call.paramSize;
    if (Handle)
        *Handle = call.handle;
    return 1;
}

// The first wizard dialog's exports, as the family forms call them: recorded with their arguments.
extern "C" void __stdcall HideFirstWizard()
{
    try {
        g_firstWizardCalls.push_back({0, 0, 0});
    } catch (...) {
    }
}

extern "C" void __stdcall ShowFirstWizard(int32_t Top, int32_t Left)
{
    try {
        g_firstWizardCalls.push_back({1, Top, Left});
    } catch (...) {
    }
}

// The count is returned whatever Index is, so index 0 with null pointers asks for the count alone.
extern "C" int32_t __stdcall PadwrightDouble_GetFirstWizardCall(int32_t Index, int32_t* Kind, int32_t* Top,
                                                                int32_t* Left)
{
    const auto count = static_cast<int32_t>(g_firstWizardCalls.size());
    if (Index >= 0 && Index < count) {
        if (Kind)
            *Kind = g_firstWizardCalls[Index].kind;
        if (Top)
            *Top = g_firstWizardCalls[Index].top;
        if (Left)
            *Left = g_firstWizardCalls[Index].left;
    }
    return count;
}
