// The harness probe's exports as harness_test.cpp calls them.
#include "ExportSignature.h"

PW_EXPORT_SIGNATURE(ProbeAdd, int (__stdcall*)(int, int))
PW_EXPORT_SIGNATURE(ProbeGreeting, const char* (__stdcall*)())
