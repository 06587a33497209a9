#pragma once

// Reading one value from the INI text that the settings store writes (the
// format of QSettings::IniFormat, UTF-8): sections and keys with %XX and
// %UXXXX escapes, values plain or in double quotes with backslash escapes.
// Only what can be read for certain is read: a value in a form that could
// mean something else (a list, a typed value, an unknown escape) is a fault,
// never a guess, so that a stored password is never misread.

#include <optional>
#include <string>
#include <string_view>

namespace tarv {

struct IniLookup {
    std::optional<std::string> value;  // none: the key is not there, or its value is at fault
    int problemLine = 0;               // 1-based; 0 for the whole text
    std::string problem;               // the first fault found; empty when none
};

// The value of `key` in `section` (the last one when the key is given more
// than once). Time and memory grow in proportion to the text's length.
IniLookup findIniValue(std::string_view text, std::string_view section, std::string_view key);

}  // namespace tarv
