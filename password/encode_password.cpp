#include "password/encode_password.h"

#include "password/upper_case.h"

#include <QList>
#include <QString>

#include <sodium.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace tarv {

namespace {

constexpr qsizetype maxChars = 20;
constexpr std::size_t resultChars = 20;

// A fixed salt, the application's own: an encoding must depend on the typed
// text alone so that a stored password can be compared with the encoding of
// what is typed later, in another run or another build. Being unique to this
// application, it still keeps tables computed for other programs useless.
constexpr std::array<unsigned char, crypto_pwhash_SALTBYTES> salt = {'t', 'a', 'r', 'v', '.', 'p', 'a', 's',
                                                                     's', 'w', 'o', 'r', 'd', '.', 'v', '1'};

// Argon2id cost: about 0.17 s and 128 MiB per encoding on an AMD EPYC
// server core. Every stored password depends on these values (and on the
// salt), so changing them makes every stored password unusable.
constexpr unsigned long long opsLimit = 2;
constexpr std::size_t memLimit = std::size_t{128} << 20;

// The hash gives a key; the characters are drawn from a stream derived from
// it, so that as many bytes as the mapping needs can be had.
constexpr std::size_t blockBytes = crypto_kdf_BYTES_MAX;
constexpr char streamContext[crypto_kdf_CONTEXTBYTES] = {'t', 'a', 'r', 'v', 'p', 'w', 'd', '1'};

// 94 printable characters from '!' (33) to '~' (126); bytes from 188 = 2 * 94
// up are dropped so that each character is exactly as likely as any other.
constexpr unsigned firstCode = 33;
constexpr unsigned codeCount = 94;
constexpr unsigned acceptedBytes = 2 * codeCount;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Upper-cases, then keeps the first 20 characters.
QByteArray upperCasedAndCut(const std::string& text) {
    QList<uint> codes = QString::fromStdString(UCase(text)).toUcs4();
    if (codes.size() > maxChars) codes.resize(maxChars);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size()).toUtf8();
}

std::string failedEncoding() {
    // Starts below code 33, so it cannot equal a successful encoding; the
    // clock, the process and a count make it differ from every other failure.
    static std::atomic<unsigned long long> failures{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return "\x01" + std::to_string(now) + '.' + std::to_string(::getpid()) + '.' + std::to_string(++failures);
}

}  // namespace

std::string EncodePassword(std::string text) {
    if (text.empty()) return {};
    if (!sodiumReady()) return failedEncoding();
    QByteArray prepared = upperCasedAndCut(text);
    sodium_memzero(text.data(), text.size());

    std::array<unsigned char, crypto_kdf_KEYBYTES> key{};
    const int hashed = crypto_pwhash(key.data(), key.size(), prepared.constData(),
                                     static_cast<unsigned long long>(prepared.size()), salt.data(), opsLimit,
                                     memLimit, crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(prepared.data(), static_cast<std::size_t>(prepared.size()));
    if (hashed != 0) return failedEncoding();

    std::string result;
    std::array<unsigned char, blockBytes> block{};
    for (std::uint64_t blockId = 0; result.size() < resultChars; ++blockId) {
        crypto_kdf_derive_from_key(block.data(), block.size(), blockId, streamContext, key.data());
        for (const unsigned char byte : block) {
            if (byte < acceptedBytes && result.size() < resultChars) {
                result += static_cast<char>(firstCode + byte % codeCount);
            }
        }
    }
    sodium_memzero(block.data(), block.size());
    sodium_memzero(key.data(), key.size());
    return result;
}

bool EncodingFailed(const std::string& encoded) {
    return !encoded.empty() && static_cast<unsigned char>(encoded.front()) < firstCode;
}

}  // namespace tarv
