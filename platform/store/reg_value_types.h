#pragma once

// The type codes of registry values, shared by the registry calls and the
// export file they read and write.

#include <cstdint>

namespace tarv {

using DWORD = std::uint32_t;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

}  // namespace tarv
