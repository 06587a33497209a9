// What the program is made with, as its about dialog credits it: the
// language and the toolkit its windows are drawn by on this build.
#pragma once

namespace tarv {

#ifdef _WIN32
inline constexpr const char* madeWith = "Made with C++ and Win32";
#else
inline constexpr const char* madeWith = "Made with C++ and Qt";
#endif

}  // namespace tarv
