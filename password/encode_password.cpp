#include "password/encode_password.h"

#include "password/argon2id.h"
#include "password/blake2b.h"
#include "password/upper_case.h"
#include "platform/text/utf8_text.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace tarv {

namespace {

constexpr std::size_t maxChars = 20;
constexpr std::size_t resultChars = 20;

// A fixed salt, the application's own: an encoding must depend on the typed
// text alone so that a stored password can be compared with the encoding of
// what is typed later, in another run or another build. Being unique to this
// application, it still keeps tables computed for other programs useless.
// Every stored password depends on it and on the hash's cost (argon2id.h):
// changing either makes every stored password unusable.
constexpr std::array<std::uint8_t, 16> salt = {'t', 'a', 'r', 'v', '.', 'p', 'a', 's',
                                               's', 'w', 'o', 'r', 'd', '.', 'v', '1'};

// The hash gives a key; the characters are drawn from a stream of subkeys
// derived from it, so that as many bytes as the mapping needs can be had.
constexpr std::size_t blockBytes = 64;
constexpr std::array<char, 8> streamContext = {'t', 'a', 'r', 'v', 'p', 'w', 'd', '1'};

// 94 printable characters from '!' (33) to '~' (126); bytes from 188 = 2 * 94
// up are dropped so that each character is exactly as likely as any other.
constexpr unsigned firstCode = 33;
constexpr unsigned codeCount = 94;
constexpr unsigned acceptedBytes = 2 * codeCount;

template <typename Bytes>
void wipe(Bytes& bytes) {
    volatile auto* each = bytes.data();
    for (decltype(bytes.size()) i = 0; i < bytes.size(); ++i) each[i] = 0;
}

// Upper-cases, then keeps the first 20 characters.
std::string upperCasedAndCut(const std::string& text) {
    std::u32string codes = upperCaseCodes(text);
    if (codes.size() > maxChars) codes.resize(maxChars);
    std::string cut = encodeUtf8(codes);
    wipe(codes);
    return cut;
}

std::string failedEncoding() {
    // Starts below code 33, so it cannot equal a successful encoding (nor,
    // never being stored, a stored password); the clock and a count make it
    // differ from every other failure.
    static std::atomic<unsigned long long> failures{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return "\x01" + std::to_string(now) + '.' + std::to_string(++failures);
}

}  // namespace

std::string EncodePassword(std::string text) {
    if (text.empty()) return {};
    std::string prepared = upperCasedAndCut(text);
    wipe(text);
    auto key = argon2id(prepared, salt);
    wipe(prepared);
    if (!key) return failedEncoding();

    std::string result;
    std::array<std::uint8_t, blockBytes> block{};
    for (std::uint64_t blockId = 0; result.size() < resultChars; ++blockId) {
        deriveSubkey(block, blockId, streamContext, *key);
        for (const std::uint8_t byte : block) {
            if (byte < acceptedBytes && result.size() < resultChars) {
                result += static_cast<char>(firstCode + byte % codeCount);
            }
        }
    }
    wipe(block);
    wipe(*key);
    return result;
}

bool encodingFailed(const std::string& encoded) {
    return !encoded.empty() && static_cast<unsigned char>(encoded.front()) < firstCode;
}

bool reserveEncodingMemory() { return reserveArgon2idMemory(); }

int encodingMemoryMiB() { return static_cast<int>(argon2idMemoryKiB / 1024); }

}  // namespace tarv
