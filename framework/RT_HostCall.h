// Helpers shared by everything that talks to the host: counted interface pointers, wide-text
// conversion, the error raised for a failing host answer, and the catch-all that every
// host-facing method ends in.
#pragma once

#include "HostInterfaces.h"
#include "SysText.h"
#include "SysUtils.h"

#include <string>
#include <utility>

// A failing HRESULT from the host, raised in the caller.
class EHostError : public Exception {
public:
    EHostError(HRESULT code, const std::string& message) : Exception(message), FCode(code) {}
    HRESULT Code() const noexcept { return FCode; }

private:
    HRESULT FCode;
};

// Raises EHostError for a failing answer.
void HostCheck(HRESULT result, const char* what);

// A counted interface pointer. Attach takes over a reference; Assign adds one.
template <class T>
class TInterfacePtr {
public:
    TInterfacePtr() noexcept = default;
    TInterfacePtr(std::nullptr_t) noexcept {}
    explicit TInterfacePtr(T* p) noexcept : FPtr(p) { if (FPtr) FPtr->AddRef(); }
    TInterfacePtr(const TInterfacePtr& o) noexcept : FPtr(o.FPtr) { if (FPtr) FPtr->AddRef(); }
    TInterfacePtr(TInterfacePtr&& o) noexcept : FPtr(std::exchange(o.FPtr, nullptr)) {}
    ~TInterfacePtr() { Clear(); }
    TInterfacePtr& operator=(TInterfacePtr o) noexcept { std::swap(FPtr, o.FPtr); return *this; }

    static TInterfacePtr Attach(T* p) noexcept { TInterfacePtr r; r.FPtr = p; return r; }
    T* Detach() noexcept { return std::exchange(FPtr, nullptr); }
    void Clear() noexcept { if (T* p = std::exchange(FPtr, nullptr)) p->Release(); }
    // For out parameters: releases what is held and answers the slot to fill.
    T** Out() noexcept { Clear(); return &FPtr; }

    T* Get() const noexcept { return FPtr; }
    T* operator->() const noexcept { return FPtr; }
    explicit operator bool() const noexcept { return FPtr != nullptr; }

    // QueryInterface into another interface; empty when it is not supported.
    template <class U>
    TInterfacePtr<U> Query(const IID& iid) const noexcept
    {
        TInterfacePtr<U> r;
        if (FPtr && FAILED(FPtr->QueryInterface(iid, reinterpret_cast<void**>(r.Out()))))
            r.Clear();
        return r;
    }

private:
    T* FPtr = nullptr;
};

// A BSTR owned for the length of a scope.
class TWideString {
public:
    TWideString() noexcept = default;
    explicit TWideString(const std::string& ansi);
    explicit TWideString(const wchar_t* text);
    TWideString(const TWideString&) = delete;
    TWideString& operator=(const TWideString&) = delete;
    ~TWideString() { SysFreeString(FText); }

    BSTR Get() const noexcept { return FText; }
    BSTR* Out() noexcept { SysFreeString(FText); FText = nullptr; return &FText; }
    BSTR Detach() noexcept { return std::exchange(FText, nullptr); }
    std::string Ansi() const;
    std::wstring Wide() const { return FText ? std::wstring(FText, SysStringLen(FText)) : std::wstring(); }
    bool Empty() const noexcept { return SysStringLen(FText) == 0; }

private:
    BSTR FText = nullptr;
};

// Text conversions in the process's ANSI code page.
std::string WideToAnsiText(const wchar_t* w, size_t length);
inline std::string BstrToAnsi(BSTR b) { return WideToAnsiText(b, b ? SysStringLen(b) : 0); }
BSTR AnsiToBstr(const std::string& s);  // caller frees

// Sets the thread's COM error information: the library's file name as source, Description as
// description. Clears it when no information object can be made, so nothing stale remains.
void SetHostErrorInfo(const std::string& Description) noexcept;
// Inside a catch block: sets fresh error information for the exception being handled, its
// message for one of the project's exceptions, "Unknown exception" for any other (the raise
// hook saw it at construction, but other exceptions may have been raised and handled since).
void SetHostErrorInfoForCurrentException() noexcept;
// Where the library's own code has handled an exception and goes on: the record the raise left
// for the host (the thread's COM error information and the client's error record) is cleared,
// so the host cannot read it after a call that succeeded.
void ClearHostErrorRecord() noexcept;
// Runs inside SetHostErrorInfoForCurrentException, after the COM error information is set, with
// the exception still being handled: the dialog module gives the host its error record there
// (message, report, address). Answers the hook it replaces; nil does nothing more.
using THostBoundaryHook = void (*)();
THostBoundaryHook SetHostBoundaryHook(THostBoundaryHook Hook) noexcept;

// Runs a host-facing method's body. Any exception becomes HostUnexpected with fresh error
// information for the host.
template <class F>
HRESULT HostCall(F&& body) noexcept
{
    try {
        body();
        return S_OK;
    } catch (...) {
        SetHostErrorInfoForCurrentException();
        return HostUnexpected;
    }
}
