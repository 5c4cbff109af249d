// The exception classes of the class-library stand-in, all derived from the one base Exception
// (SysUtils.h), so the framework's raise hook sees every one of them as it is raised.
#pragma once

#include "SysUtils.h"

#include <cstdint>
#include <string>

#define PW_EXCEPTION_CLASS(Name, Base)  \
    class Name : public Base {          \
    public:                             \
        using Base::Base;               \
    };

// Run-time and system errors.
PW_EXCEPTION_CLASS(EAbort, Exception)
PW_EXCEPTION_CLASS(EHeapException, Exception)
PW_EXCEPTION_CLASS(EOutOfMemory, EHeapException)
PW_EXCEPTION_CLASS(EInvalidPointer, EHeapException)
PW_EXCEPTION_CLASS(EInOutError, Exception)
PW_EXCEPTION_CLASS(EExternal, Exception)
PW_EXCEPTION_CLASS(EIntError, EExternal)
PW_EXCEPTION_CLASS(EDivByZero, EIntError)
PW_EXCEPTION_CLASS(ERangeError, EIntError)
PW_EXCEPTION_CLASS(EIntOverflow, EIntError)
PW_EXCEPTION_CLASS(EMathError, EExternal)
PW_EXCEPTION_CLASS(EAccessViolation, EExternal)
PW_EXCEPTION_CLASS(EStackOverflow, EExternal)
PW_EXCEPTION_CLASS(EInvalidCast, Exception)
PW_EXCEPTION_CLASS(EConvertError, Exception)
PW_EXCEPTION_CLASS(EAbstractError, Exception)
PW_EXCEPTION_CLASS(EAssertionFailed, Exception)

// A failed system call, with the system's error code.
class EOSError : public Exception {
public:
    explicit EOSError(std::string message, uint32_t errorCode = 0)
        : Exception(std::move(message)), FErrorCode(errorCode)
    {
    }
    uint32_t ErrorCode() const noexcept { return FErrorCode; }

private:
    uint32_t FErrorCode;
};

// Streams, filing and the form reader.
PW_EXCEPTION_CLASS(EStreamError, Exception)
PW_EXCEPTION_CLASS(EFCreateError, EStreamError)
PW_EXCEPTION_CLASS(EFOpenError, EStreamError)
PW_EXCEPTION_CLASS(EFilerError, EStreamError)
PW_EXCEPTION_CLASS(EWriteError, EFilerError)
PW_EXCEPTION_CLASS(EClassNotFound, EFilerError)
PW_EXCEPTION_CLASS(EMethodNotFound, EFilerError)
PW_EXCEPTION_CLASS(EInvalidImage, EFilerError)

// A read failure; Line is the form source line it concerns, 0 when none (a plain stream read).
class EReadError : public EFilerError {
public:
    explicit EReadError(std::string message, int line = 0)
        : EFilerError(std::move(message)), FLine(line)
    {
    }
    int Line() const noexcept { return FLine; }

private:
    int FLine;
};

PW_EXCEPTION_CLASS(EResNotFound, Exception)
PW_EXCEPTION_CLASS(EListError, Exception)
PW_EXCEPTION_CLASS(EStringListError, Exception)
PW_EXCEPTION_CLASS(EComponentError, Exception)
PW_EXCEPTION_CLASS(EParserError, Exception)
PW_EXCEPTION_CLASS(EThread, Exception)
PW_EXCEPTION_CLASS(EInvalidOperation, Exception)

// Graphics.
PW_EXCEPTION_CLASS(EOutOfResources, EOutOfMemory)
PW_EXCEPTION_CLASS(EInvalidGraphic, Exception)
PW_EXCEPTION_CLASS(EInvalidGraphicOperation, Exception)

// Registry and ini files.
PW_EXCEPTION_CLASS(ERegistryException, Exception)
PW_EXCEPTION_CLASS(EIniFileException, Exception)

// Raises EAbort, the silent exception that ends an operation without a message.
[[noreturn]] void Abort();
// Raises EOutOfMemory "Out of memory". Readers of outside data end with it when the standard
// library's allocation fails (std::bad_alloc, std::length_error), so only the project's own
// exceptions leave them.
[[noreturn]] void OutOfMemoryError();
// Raises EOSError for GetLastError() (or the given code) with the system's message.
[[noreturn]] void RaiseLastOSError();
[[noreturn]] void RaiseLastOSError(uint32_t errorCode);
