// The exception classes are header-only; Abort and RaiseLastOSError live in SysText.cpp. This
// unit keeps the library's list of sources stable as the hierarchy grows.
#include "Exceptions.h"
