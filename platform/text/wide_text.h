// The program's UTF-8 texts as the UTF-16 that Windows' wide calls take,
// and back.
#pragma once

#include <string>
#include <string_view>

namespace tarv {

// Each byte that is not part of a whole UTF-8 character becomes U+FFFD.
std::wstring widen(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string narrow(std::wstring_view utf16);

}  // namespace tarv
