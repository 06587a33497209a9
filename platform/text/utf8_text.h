// UTF-8 text as code points and back, as every platform reads it.
#pragma once

#include <string>
#include <string_view>

namespace tarv {

// The code points of UTF-8 text. Each byte that is not part of a whole
// character (a stray continuation byte, a character cut short, an overlong
// form, a surrogate, a code beyond U+10FFFF) reads as one U+FFFD, as Qt
// reads such text.
std::u32string decodeUtf8(std::string_view text);

// The UTF-8 text of code points; a surrogate or a code beyond U+10FFFF is
// written as U+FFFD.
std::string encodeUtf8(std::u32string_view codes);

}  // namespace tarv
