#include "platform/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace tarv {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of `text` that is a decimal number: sign, digits,
// one decimal point, and an exponent only when digits follow it.
std::string_view numberPrefix(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return text.substr(0, i);
}

// A number too large or too small for a double (digits, at most one point,
// perhaps an exponent), by its real magnitude: 1 followed by 400 zeros and
// then e-10 is still far beyond any double.
double outOfRange(std::string_view number) {
    std::size_t i = 0;
    long long wholeDigits = 0;  // of the whole part, leading zeros aside
    for (; i < number.size() && isDigit(number[i]); ++i)
        if (wholeDigits > 0 || number[i] != '0') ++wholeDigits;
    // The power of ten of the first digit that is not 0.
    long long leadingPower = wholeDigits - 1;
    if (i < number.size() && number[i] == '.') {
        bool found = wholeDigits > 0;
        long long zeros = 0;
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (found) continue;
            if (number[i] == '0') {
                ++zeros;
            } else {
                found = true;
                leadingPower = -(zeros + 1);
            }
        }
    }
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size() && isDigit(number[i]); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    return leadingPower + exponent >= 0 ? HUGE_VAL : 0.0;
}

template <typename Int>
std::optional<Int> roundTo(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // default mode: halves to even
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

}  // namespace

double Val(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    std::string_view number = numberPrefix(text.substr(start));
    if (number.empty()) return 0.0;
    // from_chars reads in no locale (whatever locale Qt set from the user's
    // environment) and alike on every platform; it takes no '+'.
    const bool negative = number.front() == '-';
    if (number.front() == '+' || negative) number.remove_prefix(1);
    double value = 0;
    const auto [end, problem] = std::from_chars(number.data(), number.data() + number.size(), value);
    static_cast<void>(end);
    if (problem == std::errc::result_out_of_range) value = outOfRange(number);
    return negative ? -value : value;
}

std::optional<std::int32_t> RoundToInt32(double value) { return roundTo<std::int32_t>(value); }
std::optional<std::int16_t> RoundToInt16(double value) { return roundTo<std::int16_t>(value); }

std::int16_t RoundToInt16Saturated(double value) {
    if (const auto rounded = RoundToInt16(value)) return *rounded;
    return value < 0 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int16_t>::max();
}

std::string FormatTimeOfDay(double secondsSinceMidnight) {
    long whole = static_cast<long>(std::floor(secondsSinceMidnight));
    whole = ((whole % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

}  // namespace tarv
