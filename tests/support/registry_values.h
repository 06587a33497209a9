// Registry values in the tests: what a value should hold, written as text,
// and what the registry's reading calls give back.
#pragma once

#include "platform/store/registry.h"

#include <string_view>
#include <vector>

namespace tarv::test {

// The bytes of a registry value written as text, NULs included
// (std::string_view{"b\0", 2} is a one-letter string with its terminator).
std::vector<BYTE> Bytes(std::string_view text);

struct RegistryValue {
    LONG status = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Opens `subkey` below HKEY_CURRENT_USER and reads one value of it, of at
// most 512 bytes.
RegistryValue readRegistryValue(const char* subkey, const char* name);

}  // namespace tarv::test
