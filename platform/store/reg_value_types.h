#pragma once

// The type codes and the data of registry values, shared by the registry
// calls, their back ends and the export file they read and write.

#include <cstdint>
#include <vector>

namespace tarv {

using DWORD = std::uint32_t;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

// One value as the A calls hand it out: its type and its data, text in
// UTF-8 with its terminating NUL.
struct RegValueData {
    DWORD type = 0;
    std::vector<std::uint8_t> data;
};

}  // namespace tarv
