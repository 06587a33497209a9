#include "password/encode_password.h"
#include "tests/password/known_encodings.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tarv {
namespace {

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

void expectWellFormed(const std::string& encoded) {
    ASSERT_EQ(encoded.size(), 20u) << encoded;
    for (const char c : encoded) {
        EXPECT_GE(c, 33) << encoded;
        EXPECT_LE(c, 126) << encoded;
    }
}

struct EncodePair {
    const char* name;
    std::string a;
    std::string b;
    bool alike;
};

void PrintTo(const EncodePair& pair, std::ostream* os) { *os << pair.name; }

class EncodePasswordPairs : public ::testing::TestWithParam<EncodePair> {};

TEST_P(EncodePasswordPairs, AgreeExactlyWhenTheRulesSay) {
    const EncodePair& pair = GetParam();
    const std::string a = EncodePassword(pair.a);
    const std::string b = EncodePassword(pair.b);
    expectWellFormed(a);
    expectWellFormed(b);
    EXPECT_EQ(a == b, pair.alike) << a << " / " << b;
}

const std::string k20 = "abcdefghijklmnopqrst";

INSTANTIATE_TEST_SUITE_P(
    Rules, EncodePasswordPairs,
    ::testing::Values(EncodePair{"LetterCase", "secret", "SECRET", true},
                      EncodePair{"MixedCase", "SeCrEt7!", "sEcReT7!", true},
                      EncodePair{"CutAfter20", k20 + "uvwxy", k20, true},
                      EncodePair{"TwentiethCounts", "abcdefghijklmnopqrsX", "abcdefghijklmnopqrsY", false},
                      EncodePair{"OneLetter", "a", "b", false}, EncodePair{"Length", "a", "aa", false},
                      EncodePair{"SpaceCounts", "a b", "ab", false},
                      EncodePair{"NonAsciiCase", "äöüé", "ÄÖÜÉ", true},
                      EncodePair{"SharpSStaysOne", "straße", "STRASSE", false},
                      EncodePair{"CutCountsCharacters", repeated("ä", 20) + "x", repeated("Ä", 20), true},
                      EncodePair{"CutKeeps20Characters", repeated("ä", 19) + "x", repeated("ä", 19) + "y",
                                 false}),
    test::caseName);

TEST(EncodePassword, EmptyMeansNoPassword) { EXPECT_EQ(EncodePassword(""), ""); }

// Stored passwords must open in every later build: salt, cost and mapping
// may never change.
TEST(EncodePassword, StaysTheSameAcrossBuilds) {
    EXPECT_EQ(EncodePassword("Rahsia"), "R=<j;dAt~o#(!<<o,5GK");
}

class KnownEncodings : public ::testing::TestWithParam<test::KnownEncoding> {};

TEST_P(KnownEncodings, AreGivenAgain) { EXPECT_EQ(EncodePassword(GetParam().typed), GetParam().encoded); }

INSTANTIATE_TEST_SUITE_P(StoredByEarlierBuilds, KnownEncodings, ::testing::ValuesIn(test::knownEncodings),
                         test::caseName);

}  // namespace
}  // namespace tarv
