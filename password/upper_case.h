#pragma once

#include <string>

namespace tarv {

// The text upper-cased one character for one (UTF-8 in and out), by code
// point and the same in every locale, so that a password stored under one
// locale opens under another. Passwords go through it before they are
// encoded or compared, which makes them blind to letter case.
std::string UCase(const std::string& text);

// The same, as code points.
std::u32string upperCaseCodes(const std::string& text);

}  // namespace tarv
