#include "platform/text/number_text.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace tarv {
namespace {

struct ValCase {
    const char* name;
    std::string text;
    double value;
};

void PrintTo(const ValCase& c, std::ostream* os) { *os << c.name; }

class ValCases : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValCases, ReadsTheNumberAtTheStart) {
    const double value = Val(GetParam().text);
    if (std::isinf(GetParam().value)) {
        EXPECT_EQ(value, GetParam().value);
    } else {
        EXPECT_DOUBLE_EQ(value, GetParam().value);
        EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValCases,
    ::testing::Values(ValCase{"Empty", "", 0}, ValCase{"NoNumber", "abc", 0}, ValCase{"One", "1", 1},
                      ValCase{"LeadingBlanks", " \t\r\n 42", 42}, ValCase{"StopsAtALetter", "12ab", 12},
                      ValCase{"Plus", "+7", 7}, ValCase{"Minus", "-2.5", -2.5},
                      ValCase{"MinusZero", "-0", -0.0}, ValCase{"PointFirst", ".5", 0.5},
                      ValCase{"PointLast", "3.", 3}, ValCase{"SignAlone", "-", 0},
                      ValCase{"PointAlone", ".", 0}, ValCase{"TwoPoints", "1.2.3", 1.2},
                      ValCase{"Exponent", "1.5e3", 1500}, ValCase{"NegativeExponent", "25E-1", 2.5},
                      ValCase{"ExponentWithoutDigits", "7e", 7},
                      ValCase{"ExponentSignWithoutDigits", "7e+x", 7}, ValCase{"NoCommaDecimals", "1,5", 1},
                      ValCase{"Hexadecimal", "0x10", 0}, ValCase{"Infinity", "inf", 0},
                      ValCase{"TooLarge", "1e400", HUGE_VAL},
                      ValCase{"TooLargeNegative", "-1e400", -HUGE_VAL}, ValCase{"TooSmall", "1e-400", 0},
                      ValCase{"TooSmallNegative", "-1e-400", -0.0}, ValCase{"Subnormal", "5e-320", 5e-320},
                      ValCase{"ManyDigitsSmallExponent", "1" + std::string(400, '0') + "e-10", HUGE_VAL},
                      ValCase{"ManyZerosAfterThePoint", "0." + std::string(400, '0') + "1e-10", 0},
                      ValCase{"ManyZerosThenALargeExponent", "0." + std::string(400, '0') + "1e300", 1e-101},
                      ValCase{"HugeExponent", "1e99999999999999999999", HUGE_VAL}),
    test::caseName);

// A program's locale may write numbers with a decimal comma; the values
// read the same.
TEST(Val, ReadsAPointWhateverTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "German_Germany.1252"))
        GTEST_SKIP() << "no locale with a decimal comma";
    EXPECT_EQ(Val("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Rounding, HalvesGoToTheEvenNeighbourAndOverflowIsTold) {
    EXPECT_EQ(RoundToInt16(0.5), 0);
    EXPECT_EQ(RoundToInt16(1.5), 2);
    EXPECT_EQ(RoundToInt16(-2.5), -2);
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    EXPECT_EQ(RoundToInt16(32767.5), std::nullopt);
    EXPECT_EQ(RoundToInt16(-32768.5), -32768);
    EXPECT_EQ(RoundToInt16(HUGE_VAL), std::nullopt);
    EXPECT_EQ(RoundToInt16(std::nan("")), std::nullopt);
    EXPECT_EQ(RoundToInt32(2147483647.0), 2147483647);
    EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);
    EXPECT_EQ(RoundToInt16Saturated(1e9), 32767);
    EXPECT_EQ(RoundToInt16Saturated(-1e9), -32768);
    EXPECT_EQ(RoundToInt16Saturated(3.5), 4);
}

TEST(FormatTimeOfDay, TwoDigitsEachAndWrapsAtMidnight) {
    EXPECT_EQ(FormatTimeOfDay(0), "00:00:00");
    EXPECT_EQ(FormatTimeOfDay(3661.9), "01:01:01");
    EXPECT_EQ(FormatTimeOfDay(86399.99), "23:59:59");
    EXPECT_EQ(FormatTimeOfDay(86400), "00:00:00");
    EXPECT_EQ(FormatTimeOfDay(-1), "23:59:59");
}

}  // namespace
}  // namespace tarv
