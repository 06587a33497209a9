#include "platform/text/wide_text.h"

#include "platform/text/utf8_text.h"

namespace tarv {

// Through the program's own decoder rather than the system's, so that bad
// bytes read the same on every platform.
std::wstring widen(std::string_view utf8) {
    std::wstring wide;
    for (const char32_t code : decodeUtf8(utf8)) {
        if (code < 0x10000) {
            wide += static_cast<wchar_t>(code);
        } else {
            const char32_t above = code - 0x10000;
            wide += static_cast<wchar_t>(0xD800 + (above >> 10));
            wide += static_cast<wchar_t>(0xDC00 + (above & 0x3FF));
        }
    }
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    std::u32string codes;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = static_cast<char16_t>(utf16[i]);
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        const bool nextLow = i + 1 < utf16.size() && static_cast<char16_t>(utf16[i + 1]) >= 0xDC00 &&
                             static_cast<char16_t>(utf16[i + 1]) < 0xE000;
        if (high && nextLow) {
            const char32_t low = static_cast<char16_t>(utf16[++i]);
            codes += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        } else {
            // encodeUtf8 writes a lone surrogate as U+FFFD.
            codes += unit;
        }
    }
    return encodeUtf8(codes);
}

}  // namespace tarv
