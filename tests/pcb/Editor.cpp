#include "Editor.h"

#include <gtest/gtest.h>

#include <sstream>

TEditor& TEditor::Load()
{
    static TEditor editor;
    HMODULE module = GetModuleHandleA("Tracewell.dll");
    if (!module)
        module = LoadLibraryA((ExeFolder() + "Tracewell.dll").c_str());
    if (module != editor.Module) {
        editor.Module = module;
#define EDITOR_BIND(Result, Name, Params) \
    editor.Name = reinterpret_cast<Tracewell_##Name##_t>(GetProcAddress(module, "Tracewell_" #Name));
        TRACEWELL_CONTROL_FUNCTIONS(EDITOR_BIND)
#undef EDITOR_BIND
    }
    // The tests read store sequences from the call log. A module loaded again at the same
    // address starts with the log off, so the switch is set on every load.
    if (editor.SetCallLog)
        editor.SetCallLog(1);
    return editor;
}

void TEditor::UnloadAll()
{
    while (HMODULE module = GetModuleHandleA("Tracewell.dll"))
        if (!FreeLibrary(module))
            break;
}

std::vector<std::string> TEditor::Calls() const
{
    std::string all(GetCallLog(nullptr, 0) + 1, '\0');
    GetCallLog(&all[0], static_cast<uint32_t>(all.size()));
    std::vector<std::string> lines;
    std::istringstream in(all.c_str());
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> TEditor::Anomalies() const
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < GetAnomalyCount(); ++i) {
        char text[1024];
        GetAnomaly(i, text, sizeof text);
        lines.push_back(text);
    }
    return lines;
}

std::string TEditor::Json() const
{
    std::string all(FormatJson(nullptr, 0) + 1, '\0');
    FormatJson(&all[0], static_cast<uint32_t>(all.size()));
    return all.c_str();
}

int32_t TEditor::Run(const std::string& Process, const std::string& Parameters) const
{
    std::string buffer = Parameters;
    buffer.resize(4096, '\0');
    // The host's launch context: the editor window of the current document, which the editor
    // makes 0x10000 + its handle for documents made without a window (as every one here is).
    return RunProcess(Process.c_str(), &buffer[0], 4096, 0x10000u + GetCurrentDocument());
}
