// The host executable's "VFSAPI_" functions (its virtual file system). Only the file-exists test
// is called; the rest of the table is bound for completeness and never used.
#pragma once

#include "HostExports.h"

#include <cstddef>
#include <string>

inline constexpr size_t VfsApiCount = 79;
extern const char* const VfsApiNames[VfsApiCount];

void VfsBindHostApi();
void VfsClearHostApi();
FARPROC VfsApiEntry(const char* name);

// False when the host lacks the function.
bool VFS_FileExists(const std::string& Name);
