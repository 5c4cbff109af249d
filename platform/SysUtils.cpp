#include "SysUtils.h"

#include <cstdlib>

// The C++ run-time's default for an unhandled exception: the linker sends its references here
// (platform/CMakeLists.txt). The run-time's own would print the exception's type to a console
// the host does not have, and would carry a name demangler for it, before the same abort.
extern "C" [[noreturn]] void __wrap__ZN9__gnu_cxx27__verbose_terminate_handlerEv()
{
    std::abort();
}

namespace {
TExceptionRaisedHook g_raisedHook = nullptr;
}

Exception::Exception(std::string message) : FMessage(std::move(message))
{
    if (TExceptionRaisedHook hook = g_raisedHook) {
        // A hook must never turn raising into a second failure.
        try {
            hook(*this);
        } catch (...) {
        }
    }
}

TExceptionRaisedHook SetExceptionRaisedHook(TExceptionRaisedHook hook) noexcept
{
    TExceptionRaisedHook previous = g_raisedHook;
    g_raisedHook = hook;
    return previous;
}

TExceptionRaisedHook GetExceptionRaisedHook() noexcept
{
    return g_raisedHook;
}

namespace {
bool g_processEnding = false;
}

void SetProcessEnding(bool Ending) noexcept
{
    g_processEnding = Ending;
}

bool ProcessEnding() noexcept
{
    return g_processEnding;
}
