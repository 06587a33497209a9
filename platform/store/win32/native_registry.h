#pragma once

// The system's registry through advapi32's wide calls, with names and
// string data in UTF-8 as the program's A calls hand them out. Its types
// are plain numbers and pointers, so that the back ends above it need not
// see windows.h, whose macros (ERROR_SUCCESS, HKEY_CURRENT_USER, KEY_READ
// …) are the very names of the program's own registry calls.

#include <cstdint>
#include <string>
#include <vector>

namespace tarv::win32 {

using NativeKey = void*;

// The system's handle of a predefined root (0x80000000 … 0x80000006).
NativeKey nativeRoot(std::int32_t root);

// The calls' own results: 0 on success, else the system's error code.
std::int32_t openNativeKey(NativeKey parent, const std::string& subKey, std::uint32_t access,
                           NativeKey* result);
// Opens the key, creating it and the keys above it when missing, to set
// values.
std::int32_t createNativeKey(NativeKey parent, const std::string& subKey, NativeKey* result);
std::int32_t closeNativeKey(NativeKey key);

// A value's type and data. Text (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) comes
// as UTF-8, its NULs kept where the stored text has them; other data as
// stored.
std::int32_t readNativeValue(NativeKey key, const std::string& name, std::uint32_t& type,
                             std::vector<std::uint8_t>& data);
// Stores a REG_SZ value, in UTF-16 with its terminating NUL.
std::int32_t writeNativeString(NativeKey key, const std::string& name, const std::string& text);

// The system's words for an error code.
std::string systemErrorText(std::int32_t code);

}  // namespace tarv::win32
