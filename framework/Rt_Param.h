// Parameter strings of host process requests: name=value entries joined by "|", and the call that
// hands a request to the host's process launcher.
#pragma once

#include "SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A parameter that cannot be written (a name with "=" or "|", a value with "|": the host would
// read another request), or a text that does not fit its buffer.
class EParameterError : public Exception {
public:
    using Exception::Exception;
};

class TParameter {
public:
    TParameter(std::string Name, const std::string& Value);  // Name as given, Value trimmed
    std::string FName;
    std::string FValue;
};

class TParameterList {
public:
    TParameterList() = default;
    TParameterList(const TParameterList&) = delete;
    TParameterList& operator=(const TParameterList&) = delete;

    // Appends (trimmed Name, Value) unless the trimmed name is empty. Raises EParameterError for a
    // name holding "=" or "|" or a value holding "|".
    void AddParameter(const std::string& Name, const std::string& Value);
    void ClearParameters();
    // The first entry whose name equals Name (control characters stripped at both ends, ASCII
    // letters folded); nil when none.
    TParameter* FindParameter(const std::string& Name) const;
    void ParseParameters(const char* Text);
    // Writes the list into Buffer, which holds BufferSize bytes. Raises EParameterError, leaving
    // Buffer unchanged, when the text and its terminating zero do not fit.
    void FormatParameters(char* Buffer, size_t BufferSize) const;
    std::string FormatParameters() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TParameter& Items(int Index) const { return *FItems.at(static_cast<size_t>(Index)); }

private:
    std::vector<std::unique_ptr<TParameter>> FItems;
};

// Sets one parameter inside the text of Buffer (BufferSize bytes), rewriting the whole text.
void SetParameterValue(char* Buffer, size_t BufferSize, const std::string& Name, const std::string& Value);

// Runs one host process request through the client's process launcher; does nothing without a
// client. A client without a launcher, or a failing answer, raises.
void RunClientProcess(const std::string& ProcessName, char* Parameters, int32_t ParametersSize, int32_t Context);

// Both ends cut of characters up to and including the space.
std::string TrimText(const std::string& s);
// The name comparison of parameter lists.
bool SameParameterName(const std::string& a, const std::string& b);
