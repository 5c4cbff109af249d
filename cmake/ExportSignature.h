// Declares a DLL's export as its callers see it, for the 32-bit export check: the declaration
// takes the callers' own function-pointer type, so the undefined symbol this source leaves
// ("_Name@N") carries the argument size the callers push. Compiled on its own, never linked.
#pragma once

#include <type_traits>

#define PW_EXPORT_SIGNATURE(Name, PointerType)                                        \
    extern "C" std::remove_pointer_t<PointerType> Name;                               \
    extern "C" void* const pw_signature_##Name = reinterpret_cast<void*>(&Name);
