// Basic types of the host boundary.
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>

#include <cstdint>

// The host's Boolean: one byte, 0 false, anything else true.
using HostBoolean = uint8_t;

inline constexpr HostBoolean HostTrue = 1;
inline constexpr HostBoolean HostFalse = 0;

// The answer of every host-facing method that failed inside (E_UNEXPECTED).
inline constexpr HRESULT HostUnexpected = static_cast<HRESULT>(0x8000FFFF);
