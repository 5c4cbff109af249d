// The lifetime test library's exports as lifetime_test.cpp calls them.
#include "ExportSignature.h"

PW_EXPORT_SIGNATURE(ShowHintedForm, int (__stdcall*)(int*))
PW_EXPORT_SIGNATURE(ThemeLibraryUsed, int (__stdcall*)())
