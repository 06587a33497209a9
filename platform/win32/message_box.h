// The program's message box: the system's own, over the window that is
// active in the program, with texts in UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace tarv::win32 {

// `buttons` takes the message box's own style numbers (0: OK only, 16:
// the stop icon); the result is the button pressed (1: OK).
std::int32_t showMessageBox(const std::string& prompt, std::int32_t buttons, const std::string& title);

}  // namespace tarv::win32
