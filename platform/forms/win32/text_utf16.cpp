#include "platform/forms/win32/text_utf16.h"

#include "platform/text/wide_text.h"

namespace tarv::forms::win32 {

// The program's one conversion: invalid UTF-8 becomes U+FFFD, so a caption
// is shown, never refused.
std::wstring toUtf16(const std::string& text) { return widen(text); }

std::string toUtf8(const std::wstring& text) { return narrow(text); }

}  // namespace tarv::forms::win32
