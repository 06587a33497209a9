// The rectangle that a window of any client covers on the screen.
#pragma once

#include "platform/window_types.h"

#include <optional>

typedef struct _XDisplay Display;

namespace tarv::x11 {

// The window's outer rectangle in root coordinates, its border included:
// for a top-level window that a window manager manages, its frame (from
// _NET_FRAME_EXTENTS, else the frame window); for any other window, its
// own. False, with the rectangle left as it was, when the window is gone.
bool outerWindowRect(Display* dpy, unsigned long window, RECT& rect);

// The window's own rectangle in root coordinates, its border included;
// nothing when it is gone.
std::optional<RECT> ownWindowRect(Display* dpy, unsigned long window);

}  // namespace tarv::x11
