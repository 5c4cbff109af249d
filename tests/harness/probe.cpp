// A tiny DLL with stdcall exports, as the host's plug-ins have, for the harness test.
// Its export table comes from probe.def alone, as in every DLL of the project.
#include <windows.h>

extern "C" int __stdcall ProbeAdd(int a, int b)
{
    return a + b;
}

extern "C" const char* __stdcall ProbeGreeting()
{
    return "probe";
}
