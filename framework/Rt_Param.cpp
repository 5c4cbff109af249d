/*
 * Reads and writes parameter text of the form "Name=Value|Name=Value": ParseParameters splits it
 * into a list of trimmed entries, FindParameter looks names up ignoring ASCII case and leading or
 * trailing control characters, and FormatParameters writes the list back, checking every name and
 * value again. SetParameterValue chains the three on a caller's buffer, and RunClientProcess hands
 * such a buffer to the host's process launcher.
 */
#include "Rt_Param.h"

#include "RT_ClientServerInterface.h"

#include <cstring>

// Trims every byte up to and including the space from both ends, so tabs, line breaks and spaces
// all go; " \tA " becomes "A".
std::string TrimText(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

namespace {

// Unlike TrimText this keeps spaces: only bytes below 32 go, so "A " and "A" stay different names
// when compared.
std::string StripControls(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) < ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) < ' ')
        --e;
    return s.substr(b, e - b);
}

char FoldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void CheckName(const std::string& name)
{
    if (name.find_first_of("=|") != std::string::npos)
        throw EParameterError("Parameter name \"" + name + "\" must not contain \"=\" or \"|\"");
}

void CheckValue(const std::string& name, const std::string& value)
{
    if (value.find('|') != std::string::npos)
        throw EParameterError("Value of parameter \"" + name + "\" must not contain \"|\"");
}

}  // namespace

// Case folding covers only 'a' to 'z', so letters outside ASCII must match exactly.
bool SameParameterName(const std::string& a, const std::string& b)
{
    std::string x = StripControls(a), y = StripControls(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (FoldAscii(x[i]) != FoldAscii(y[i]))
            return false;
    return true;
}

TParameter::TParameter(std::string Name, const std::string& Value) : FName(std::move(Name)), FValue(TrimText(Value)) {}

// A blank name drops the entry without error; a name or value that would break the separators
// raises EParameterError instead.
void TParameterList::AddParameter(const std::string& Name, const std::string& Value)
{
    std::string name = TrimText(Name);
    if (name.empty())
        return;
    CheckName(name);
    CheckValue(name, Value);
    FItems.push_back(std::make_unique<TParameter>(name, Value));
}

void TParameterList::ClearParameters()
{
    FItems.clear();
}

TParameter* TParameterList::FindParameter(const std::string& Name) const
{
    for (const auto& item : FItems)
        if (SameParameterName(item->FName, Name))
            return item.get();
    return nullptr;
}

void TParameterList::ParseParameters(const char* Text)
{
    ClearParameters();
    if (!Text)
        return;
    const char* start = Text;
    bool inName = true;
    std::string name;
    for (const char* p = Text;; ++p) {
        // Only the first '=' of a segment ends the name, so "A=x=y" gives the value "x=y"; a
        // segment with no '=' at all, like "B" in "A=1|B|C=2", is dropped.
        if (*p == '=' && inName) {
            name.assign(start, p);
            inName = false;
            start = p + 1;
        } else if (*p == '|' || *p == '\0') {
            if (!inName)
                AddParameter(name, std::string(start, p));
            if (*p == '\0')
                break;
            start = p + 1;
            inName = true;
        }
    }
}

std::string TParameterList::FormatParameters() const
{
    std::string text;
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TParameter& item = *FItems[i];
        CheckName(item.FName);
        CheckValue(item.FName, item.FValue);
        if (i > 0)
            text += '|';
        text += item.FName;
        text += '=';
        // An empty value is written as one space, which parsing trims back to empty, so an entry
        // "A" with no value comes out as "A= ".
        text += item.FValue.empty() ? std::string(" ") : item.FValue;
    }
    return text;
}

void TParameterList::FormatParameters(char* Buffer, size_t BufferSize) const
{
    std::string text = FormatParameters();
    // The terminating zero counts: "A=1" needs a buffer of 4 bytes, and a failing check raises
    // before anything is copied, leaving the buffer as it was.
    if (!Buffer || text.size() + 1 > BufferSize)
        throw EParameterError("Parameter text of " + std::to_string(text.size()) +
                              " characters does not fit a buffer of " + std::to_string(BufferSize) + " bytes");
    std::memcpy(Buffer, text.c_str(), text.size() + 1);
}

void SetParameterValue(char* Buffer, size_t BufferSize, const std::string& Name, const std::string& Value)
{
    if (!Buffer || BufferSize == 0)
        throw EParameterError("No parameter buffer");
    // Never read past the buffer, even when the text in it lost its terminating zero.
    std::string current(Buffer, strnlen(Buffer, BufferSize));
    TParameterList list;
    list.ParseParameters(current.c_str());
    // Names are stored trimmed, so they are looked up trimmed: "A " sets "A" instead of adding
    // a second entry that the host would read as the same name.
    std::string name = TrimText(Name);
    CheckName(name);
    if (TParameter* found = list.FindParameter(name)) {
        CheckValue(found->FName, Value);
        found->FValue = TrimText(Value);
    } else {
        list.AddParameter(name, Value);
    }
    // The whole list is reformatted, so other entries come out normalised too: "A=1 | B=" is
    // written back as "A=1|B= ".
    list.FormatParameters(Buffer, BufferSize);
}

void RunClientProcess(const std::string& ProcessName, char* Parameters, int32_t ParametersSize, int32_t Context)
{
    TInterfacePtr<IClient> client = GetClientInterface();
    // No client means nothing runs and nothing is raised; a client without a process launcher
    // raises E_NOINTERFACE instead.
    if (!client)
        return;
    TInterfacePtr<IProcessLauncher> launcher = client.Query<IProcessLauncher>(IID_IProcessLauncher);
    if (!launcher)
        throw EHostError(E_NOINTERFACE, "The host client has no process launcher");
    HostCheck(launcher->RunProcess(ProcessName.c_str(), Parameters, ParametersSize, Context),
              ("Process " + ProcessName).c_str());
}
