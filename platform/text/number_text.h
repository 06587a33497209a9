// Reading numbers from text and rounding them the way the host's values
// and the command line expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarv {

// Reads a decimal number from the start of the text: leading blanks are
// skipped, reading stops at the first character that cannot continue the
// number, and text that starts with no number reads as 0.
double Val(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour; empty when
// the result does not fit.
std::optional<std::int32_t> RoundToInt32(double value);
std::optional<std::int16_t> RoundToInt16(double value);
// Rounds the same way, but a value beyond 16 bits becomes the nearest
// 16-bit number.
std::int16_t RoundToInt16Saturated(double value);

// The time of day as "HH:MM:SS", 24-hour, two digits each.
std::string FormatTimeOfDay(double secondsSinceMidnight);

}  // namespace tarv
