#pragma once

#include <cstdint>
#include <string>

namespace tarv {

// One registry value as text, or empty text on any failure (it never reports
// one). `root` must be one of the seven predefined roots; a DWORD reads as
// its number with at least three digits ("001"), other data as its bytes
// without the last one (a string's terminating NUL). Values of more than 255
// bytes read as empty text.
std::string ReadRegText(std::int32_t root, const std::string& subkey, const std::string& valueName);

}  // namespace tarv
