#include "RT_HostCall.h"

#include <cstdio>

void HostCheck(HRESULT result, const char* what)
{
    if (FAILED(result)) {
        char text[160];
        std::snprintf(text, sizeof text, "%s failed (0x%08lX)", what, static_cast<unsigned long>(result));
        throw EHostError(result, text);
    }
}

std::string WideToAnsiText(const wchar_t* w, size_t length)
{
    if (!w || length == 0)
        return {};
    int n = WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(length), s.data(), n, nullptr, nullptr);
    return s;
}

BSTR AnsiToBstr(const std::string& s)
{
    if (s.empty())
        return nullptr;
    std::wstring w = AnsiToWide(s);
    return SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}

TWideString::TWideString(const std::string& ansi) : FText(AnsiToBstr(ansi)) {}

TWideString::TWideString(const wchar_t* text) : FText(text && *text ? SysAllocString(text) : nullptr) {}

std::string TWideString::Ansi() const
{
    return BstrToAnsi(FText);
}
