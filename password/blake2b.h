#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarv {

// BLAKE2b (RFC 7693) with its key, salt and personalisation, which the
// libraries of every platform do not all offer. Writes out.size() bytes, 1
// to 64; the key is at most 64 bytes.
void blake2b(std::span<std::uint8_t> out, std::span<const std::uint8_t> key,
             std::span<const std::uint8_t> message, const std::array<std::uint8_t, 16>& salt = {},
             const std::array<std::uint8_t, 16>& personal = {});

// Subkey number `id` of a 32-byte master key for an 8-character context:
// BLAKE2b keyed with the master key over no message, with the number as
// the salt's first 8 bytes (little-endian) and the context as the
// personalisation. One of 16 to 64 bytes.
void deriveSubkey(std::span<std::uint8_t> subkey, std::uint64_t id, const std::array<char, 8>& context,
                  const std::array<std::uint8_t, 32>& key);

}  // namespace tarv
