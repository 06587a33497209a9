/*
 * Computes BLAKE2b over a message held in memory, with optional key and with salt and
 * personalisation, and derives subkeys from a main key with it. blake2b() folds the parameters
 * into the starting state, feeds 128-byte blocks to State::compress and reads the digest out of
 * the final state. The last block must be compressed with its own flag and the exact byte count,
 * so the loop holds a full block back until it knows that more follows. deriveSubkey() is a keyed
 * hash of an empty message in which the salt and personalisation tell the subkeys apart.
 */
#include "password/blake2b.h"

#include <algorithm>
#include <cstring>

namespace tarv {

namespace {

constexpr std::size_t blockBytes = 128;

constexpr std::array<std::uint64_t, 8> iv = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b,
                                             0xa54ff53a5f1d36f1, 0x510e527fade682d1, 0x9b05688c2b3e6c1f,
                                             0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};

// The order in which each round takes the message words, a row per round. There are ten different
// orders for twelve rounds, so the last two rows repeat the first two.
constexpr std::uint8_t sigma[12][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4},
    {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13},
    {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11},
    {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5},
    {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
};

// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters: 01 02
// followed by zeros gives 0x0201.
std::uint64_t loadLittleEndian(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
    return word;
}

// `bits` must lie between 1 and 63, as a shift by 64 is undefined.
std::uint64_t rotateRight(std::uint64_t word, int bits) { return (word >> bits) | (word << (64 - bits)); }

struct State {
    std::array<std::uint64_t, 8> h{};
    std::uint64_t counter = 0;  // bytes compressed so far; messages here stay far below 2^64

    void compress(const std::uint8_t* block, bool last) {
        std::array<std::uint64_t, 16> m{};
        for (std::size_t i = 0; i < m.size(); ++i) m[i] = loadLittleEndian(block + 8 * i);
        std::array<std::uint64_t, 16> v{};
        std::copy(h.begin(), h.end(), v.begin());
        std::copy(iv.begin(), iv.end(), v.begin() + 8);
        // Only the low half of the 128-bit counter is kept; the high half would go into v[13] and
        // is taken as zero.
        v[12] ^= counter;
        // Marks the final block, so that a message's end differs from the same bytes with more to
        // follow.
        if (last) v[14] = ~v[14];
        const auto mix = [&v](int a, int b, int c, int d, std::uint64_t x, std::uint64_t y) {
            v[a] = v[a] + v[b] + x;
            v[d] = rotateRight(v[d] ^ v[a], 32);
            v[c] = v[c] + v[d];
            v[b] = rotateRight(v[b] ^ v[c], 24);
            v[a] = v[a] + v[b] + y;
            v[d] = rotateRight(v[d] ^ v[a], 16);
            v[c] = v[c] + v[d];
            v[b] = rotateRight(v[b] ^ v[c], 63);
        };
        for (const auto& s : sigma) {
            // The first four calls mix the columns of the 4 by 4 state, the next four its
            // diagonals, so that each word reaches the others over the rounds.
            mix(0, 4, 8, 12, m[s[0]], m[s[1]]);
            mix(1, 5, 9, 13, m[s[2]], m[s[3]]);
            mix(2, 6, 10, 14, m[s[4]], m[s[5]]);
            mix(3, 7, 11, 15, m[s[6]], m[s[7]]);
            mix(0, 5, 10, 15, m[s[8]], m[s[9]]);
            mix(1, 6, 11, 12, m[s[10]], m[s[11]]);
            mix(2, 7, 8, 13, m[s[12]], m[s[13]]);
            mix(3, 4, 9, 14, m[s[14]], m[s[15]]);
        }
        for (std::size_t i = 0; i < h.size(); ++i) h[i] ^= v[i] ^ v[i + 8];
        // The message words may hold the key.
        volatile std::uint64_t* wipe = m.data();
        // Written through a volatile pointer, because the compiler may drop writes to an array
        // that is not read again.
        for (std::size_t i = 0; i < m.size(); ++i) wipe[i] = 0;
    }
};

}  // namespace

// `out` must be 1 to 64 bytes long and `key` at most 64: the state has no more than 64 bytes to
// give, and the key has to fit its field and block.
void blake2b(std::span<std::uint8_t> out, std::span<const std::uint8_t> key,
             std::span<const std::uint8_t> message, const std::array<std::uint8_t, 16>& salt,
             const std::array<std::uint8_t, 16>& personal) {
    State state;
    // The lengths go into the first word: a 32-byte key and a 32-byte digest change it by
    // 0x01012020. A shorter digest is therefore not the beginning of a longer one.
    state.h = iv;
    // The parameter block: digest length, key length, fan-out 1, depth 1,
    // then the salt and the personalisation.
    state.h[0] ^= 0x01010000u ^ (key.size() << 8) ^ out.size();
    state.h[4] ^= loadLittleEndian(salt.data());
    state.h[5] ^= loadLittleEndian(salt.data() + 8);
    state.h[6] ^= loadLittleEndian(personal.data());
    state.h[7] ^= loadLittleEndian(personal.data() + 8);

    // The key, padded to a block, comes before the message.
    std::array<std::uint8_t, blockBytes> block{};
    std::size_t filled = 0;
    if (!key.empty()) {
        std::copy(key.begin(), key.end(), block.begin());
        // The padded key counts as a whole block of 128 bytes. With an empty message it is also
        // the last block.
        filled = blockBytes;
    }
    for (const std::uint8_t byte : message) {
        // Compressed only when another byte arrives. A message of exactly 128 bytes without a key
        // never gets here and goes whole into the final call below.
        if (filled == blockBytes) {
            state.counter += blockBytes;
            state.compress(block.data(), false);
            block.fill(0);
            filled = 0;
        }
        block[filled++] = byte;
    }
    // Counts real bytes, not the zeros that pad the block: 130 bytes without a key end with a
    // counter of 130.
    state.counter += filled;
    std::fill(block.begin() + static_cast<std::ptrdiff_t>(filled), block.end(), 0);
    state.compress(block.data(), true);

    // Takes the state words low byte first, so byte 9 is bits 8 to 15 of h[1].
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(state.h[i / 8] >> (8 * (i % 8)));
    volatile std::uint8_t* wipe = block.data();
    for (std::size_t i = 0; i < block.size(); ++i) wipe[i] = 0;
    volatile std::uint64_t* wipeState = state.h.data();
    for (std::size_t i = 0; i < state.h.size(); ++i) wipeState[i] = 0;
}

void deriveSubkey(std::span<std::uint8_t> subkey, std::uint64_t id, const std::array<char, 8>& context,
                  const std::array<std::uint8_t, 32>& key) {
    std::array<std::uint8_t, 16> salt{};
    // The id fills the first half of the salt, low byte first (258 becomes 2, 1, 0 and so on), and
    // the rest stays zero. Changing this layout would change every subkey derived from the same
    // main key.
    for (std::size_t i = 0; i < 8; ++i) salt[i] = static_cast<std::uint8_t>(id >> (8 * i));
    std::array<std::uint8_t, 16> personal{};
    std::memcpy(personal.data(), context.data(), context.size());
    blake2b(subkey, key, {}, salt, personal);
}

}  // namespace tarv
