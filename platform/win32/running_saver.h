// Whether this program's full-screen saver already runs: a visible
// top-level window with the saver's caption that covers its monitor and
// belongs to a process started from a file of this program's name. Any
// other program may take the caption, and must not keep the saver away.
#pragma once

#include "platform/window_types.h"

namespace tarv::win32 {

HWND findRunningSaver(const char* caption);

}  // namespace tarv::win32
