#include "SysUtils.h"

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
