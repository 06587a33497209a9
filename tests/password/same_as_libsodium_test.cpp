// The encoding's parts against libsodium, with which the Linux build once
// computed them: libgcrypt's Argon2id and our BLAKE2b must give its bytes.
#include "password/argon2id.h"
#include "password/blake2b.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <string>
#include <vector>

namespace tarv {
namespace {

class SameAsLibsodium : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_GE(sodium_init(), 0); }
};

TEST_F(SameAsLibsodium, Argon2id) {
    const std::array<std::uint8_t, 16> salts[] = {
        {'t', 'a', 'r', 'v', '.', 'p', 'a', 's', 's', 'w', 'o', 'r', 'd', '.', 'v', '1'},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255},
    };
    const std::string passwords[] = {"R", "RAHSIA", std::string("\xc3\x84\0x", 4) + std::string(76, 'Z')};
    for (const auto& salt : salts) {
        for (const std::string& password : passwords) {
            std::array<unsigned char, 32> expected{};
            ASSERT_EQ(crypto_pwhash(expected.data(), expected.size(), password.data(), password.size(),
                                    salt.data(), 2, std::size_t{128} << 20, crypto_pwhash_ALG_ARGON2ID13),
                      0);
            const auto key = argon2id(password, salt);
            ASSERT_TRUE(key) << password;
            EXPECT_TRUE(std::equal(key->begin(), key->end(), expected.begin())) << password;
        }
    }
}

TEST_F(SameAsLibsodium, SubkeysOfAKey) {
    std::array<std::uint8_t, 32> key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(7 * i + 3);
    const std::array<char, 8> context = {'t', 'a', 'r', 'v', 'p', 'w', 'd', '1'};
    for (const std::size_t bytes : {16u, 32u, 63u, 64u}) {
        for (const std::uint64_t id :
             {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x0102030405060708}}) {
            std::vector<std::uint8_t> ours(bytes), theirs(bytes);
            deriveSubkey(ours, id, context, key);
            ASSERT_EQ(crypto_kdf_derive_from_key(theirs.data(), bytes, id, context.data(), key.data()), 0);
            EXPECT_EQ(ours, theirs) << bytes << " bytes, subkey " << id;
        }
    }
}

TEST_F(SameAsLibsodium, Blake2bOfEveryShape) {
    std::array<std::uint8_t, 16> salt{}, personal{};
    for (std::size_t i = 0; i < 16; ++i) {
        salt[i] = static_cast<std::uint8_t>(i * 13);
        personal[i] = static_cast<std::uint8_t>(200 - i);
    }
    for (const std::size_t keyBytes : {0u, 1u, 32u, 64u}) {
        for (const std::size_t messageBytes : {0u, 1u, 127u, 128u, 129u, 256u, 300u}) {
            std::vector<std::uint8_t> key(keyBytes, 0x5a), message(messageBytes);
            for (std::size_t i = 0; i < messageBytes; ++i) message[i] = static_cast<std::uint8_t>(i);
            std::vector<std::uint8_t> ours(64), theirs(64);
            blake2b(ours, key, message, salt, personal);
            ASSERT_EQ(crypto_generichash_blake2b_salt_personal(
                          theirs.data(), theirs.size(), message.data(), message.size(),
                          key.empty() ? nullptr : key.data(), key.size(), salt.data(), personal.data()),
                      0);
            EXPECT_EQ(ours, theirs) << keyBytes << "-byte key, " << messageBytes << "-byte message";
        }
    }
}

}  // namespace
}  // namespace tarv
