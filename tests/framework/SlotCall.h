// Calls a method of an interface object by its vtable slot number, so that a method declared in
// the wrong place in the shared headers fails here instead of in the host.
#pragma once

#include <windows.h>

template <class R, class... A>
R CallSlot(void* object, int slot, A... args)
{
    void** vtable = *static_cast<void***>(object);
    return reinterpret_cast<R(__stdcall*)(void*, A...)>(vtable[slot])(object, args...);
}
