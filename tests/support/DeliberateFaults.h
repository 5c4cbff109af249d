// Faults raised on purpose, for the tests of what the crash reporter and the host make of them:
// each happens in the code of the module that includes this header.
#pragma once

namespace deliberate {

inline volatile int Zero = 0;
inline volatile int* volatile Nowhere = nullptr;

// Endless on purpose: the stack overflows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
inline int Recurse(int Depth)
{
    volatile char pad[4096];
    pad[0] = static_cast<char>(Depth);
    return Recurse(Depth + 1) + pad[0];
}
#pragma GCC diagnostic pop

inline void WriteThroughNull()
{
    *Nowhere = 1;
}

inline void DivideByZero()
{
    Zero = 10 / Zero;
}

inline void OverflowStack()
{
    Zero = Recurse(0);
}

}  // namespace deliberate
