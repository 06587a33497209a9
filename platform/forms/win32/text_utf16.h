// The forms' UTF-8 texts as the wide-character calls take them, and back.
#pragma once

#include <string>

namespace tarv::forms::win32 {

std::wstring toUtf16(const std::string& text);
std::string toUtf8(const std::wstring& text);

}  // namespace tarv::forms::win32
