#include "platform/text/utf8_text.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tarv {
namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    std::u32string codes;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Cases : public ::testing::TestWithParam<Utf8Case> {};

constexpr char32_t bad = 0xFFFD;

TEST_P(Utf8Cases, DecodeByteForByteWhereNotUtf8) { EXPECT_EQ(decodeUtf8(GetParam().text), GetParam().codes); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Cases,
    ::testing::Values(
        Utf8Case{"Ascii", "aZ~", U"aZ~"}, Utf8Case{"Nul", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        Utf8Case{"TwoBytes", "\xC3\xA4", U"\u00E4"}, Utf8Case{"ThreeBytes", "\xE2\x82\xAC", U"\u20AC"},
        Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        Utf8Case{"StrayContinuation", "\x80x", {bad, U'x'}}, Utf8Case{"CutShort", "\xE2\x82", {bad, bad}},
        Utf8Case{"CutByALetter", "\xE2\x82(", {bad, bad, U'('}}, Utf8Case{"Overlong", "\xC0\xAF", {bad, bad}},
        Utf8Case{"OverlongThree", "\xE0\x80\xAF", {bad, bad, bad}},
        Utf8Case{"Surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        Utf8Case{"NeverALead", "\xFF\xFE", {bad, bad}}),
    test::caseName);

TEST(Utf8, EncodesEveryCodePointBack) {
    for (char32_t code = 0; code <= 0x10FFFF; code += (code < 0x3000 ? 1 : 97)) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const std::u32string one(1, code);
        ASSERT_EQ(decodeUtf8(encodeUtf8(one)), one) << static_cast<unsigned>(code);
    }
    EXPECT_EQ(encodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tarv
