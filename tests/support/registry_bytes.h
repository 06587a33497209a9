#pragma once

#include "platform/store/registry.h"

#include <string_view>
#include <vector>

namespace tarv::test {

// The bytes of a registry value written as text, NULs included
// (std::string_view{"b\0", 2} is a one-letter string with its terminator).
std::vector<BYTE> Bytes(std::string_view text);

}  // namespace tarv::test
