// The modal test libraries' exports as window_test.cpp and ModalOuter.cpp call them.
#include "ExportSignature.h"

#include <windows.h>

#ifdef PW_MODAL_OUTER
PW_EXPORT_SIGNATURE(ShowOuter, int (__stdcall*)(int*, int*, int*))
PW_EXPORT_SIGNATURE(CreateProbeForm, HWND (__stdcall*)())
PW_EXPORT_SIGNATURE(FreeProbeForm, void (__stdcall*)())
#else
PW_EXPORT_SIGNATURE(ShowInner, int (__stdcall*)(HWND, int*))
#endif
