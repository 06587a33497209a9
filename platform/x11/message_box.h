// The runtime's message box: a prompt, a button set and an icon chosen by
// the style number, and a title.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tarv::x11 {

// Shows the box modally and returns the button pressed (1 for OK).
// `keyboard` is told the box's window when it has been shown, and 0 just
// before its window goes. A box framed by the lock is a window that no
// window manager manages (see dialog_frame.h).
std::int32_t showMessageBox(const std::string& prompt, std::int32_t style, const std::string& title,
                            bool framedByTheLock, const std::function<void(unsigned long window)>& keyboard);

}  // namespace tarv::x11
