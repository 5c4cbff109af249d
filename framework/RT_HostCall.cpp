/*
 * Implements the shared host helpers. HostCheck turns a failing HRESULT into EHostError; text
 * converts between the ANSI code page and wide strings; and the thread's COM error information is
 * set or cleared. Each error-information routine is noexcept and swallows its own failures, so it
 * can run inside catch blocks at the host boundary.
 */
#include "RT_HostCall.h"

#include "ClientAPI.h"
#include "RT_ServerImplementation.h"

#include <cstdio>

void HostCheck(HRESULT result, const char* what)
{
    if (FAILED(result)) {
        char text[160];
        // For example, "IClient.GetCurrentView failed (0x80004005)". Longer texts are cut at 159
        // characters.
        std::snprintf(text, sizeof text, "%s failed (0x%08lX)", what, static_cast<unsigned long>(result));
        throw EHostError(result, text);
    }
}

std::string WideToAnsiText(const wchar_t* w, size_t length)
{
    if (!w || length == 0)
        return {};
    // The first call measures the needed byte count and the second fills the string. The explicit
    // length means no terminator is counted.
    int n = WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(length), s.data(), n, nullptr, nullptr);
    return s;
}

BSTR AnsiToBstr(const std::string& s)
{
    // An empty string gives a null BSTR, which COM treats as an empty string.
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

namespace {
THostBoundaryHook g_boundaryHook = nullptr;
}

// Any failure, including a thrown conversion, leaves the error information cleared rather than
// half set.
void SetHostErrorInfo(const std::string& Description) noexcept
{
    try {
        ICreateErrorInfo* create = nullptr;
        if (FAILED(CreateErrorInfo(&create)) || !create) {
            SetErrorInfo(0, nullptr);
            return;
        }
        std::wstring source = AnsiToWide(GetThisModuleFileName());
        create->SetSource(const_cast<LPOLESTR>(source.c_str()));
        std::wstring description = AnsiToWide(Description);
        create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info))) && info) {
            SetErrorInfo(0, info);
            info->Release();
        } else {
            SetErrorInfo(0, nullptr);
        }
        create->Release();
    } catch (...) {
        SetErrorInfo(0, nullptr);
    }
}

void SetHostErrorInfoForCurrentException() noexcept
{
    std::string description = "Unknown exception";
    try {
        // Rethrows the exception being handled in order to inspect its type. Called outside a
        // catch block, `throw;` would call std::terminate.
        throw;
    } catch (const Exception& e) {
        try {
            description = e.Message();
        } catch (...) {
        }
    } catch (...) {
    }
    SetHostErrorInfo(description);
    if (THostBoundaryHook hook = g_boundaryHook) {
        // Exceptions from the hook are swallowed to keep this function noexcept.
        try {
            hook();
        } catch (...) {
        }
    }
}

void ClearHostErrorRecord() noexcept
{
    SetErrorInfo(0, nullptr);
    // Wrapped so that the noexcept promise holds.
    try {
        ClientClearErrorInfo();
    } catch (...) {
    }
}

THostBoundaryHook SetHostBoundaryHook(THostBoundaryHook Hook) noexcept
{
    return std::exchange(g_boundaryHook, Hook);
}
