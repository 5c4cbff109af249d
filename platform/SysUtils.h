// The one exception hierarchy of the system. Every exception the system's own code raises
// derives from Exception; its construction is the moment of raising, so a hook installed by
// the framework sees each one once (it records the thread's COM error information).
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override = default;

    const std::string& Message() const noexcept { return FMessage; }
    void SetMessage(std::string message) { FMessage = std::move(message); }
    int HelpContext() const noexcept { return FHelpContext; }
    void SetHelpContext(int context) noexcept { FHelpContext = context; }

    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
    int FHelpContext = 0;
};

// Called with every Exception as it is raised. Set answers the hook it replaces, so hooks chain
// and a unit's finalisation can put the previous one back.
using TExceptionRaisedHook = void (*)(const Exception& e);
TExceptionRaisedHook SetExceptionRaisedHook(TExceptionRaisedHook hook) noexcept;
TExceptionRaisedHook GetExceptionRaisedHook() noexcept;

// Set by the library's entry point when it is detached because the process ends (not by
// FreeLibrary): other modules may already be finalised then, so shut-down calls none of them.
void SetProcessEnding(bool Ending) noexcept;
bool ProcessEnding() noexcept;
