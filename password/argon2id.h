#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarv {

// The memory the hash works in.
inline constexpr unsigned long argon2idMemoryKiB = 128 * 1024;

// Argon2id (version 1.3) of a password with a 16-byte salt: 2 passes over
// 128 MiB, one lane, a 32-byte result; the same bytes on every platform.
// Nothing when the hash could not run (its memory could not be had).
std::optional<std::array<std::uint8_t, 32>> argon2id(std::string_view password,
                                                     const std::array<std::uint8_t, 16>& salt);

// Sets aside, for the rest of the run, the memory that every later call of
// Argon2id needs, so that none can fail for want of it. False when that
// memory cannot be had now. Calling it again keeps what it has.
bool reserveArgon2idMemory();

}  // namespace tarv
