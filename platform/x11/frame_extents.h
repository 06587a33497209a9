// The frame that the window manager puts around one of the program's
// top-level windows.
#pragma once

#include "platform/system.h"

#include <optional>

typedef struct _XDisplay Display;

namespace tarv::x11 {

// Before the window maps: asks the window manager for the frame it will
// give the window (_NET_REQUEST_FRAME_EXTENTS) and waits for the answer in
// _NET_FRAME_EXTENTS, for a quarter of a second at most. No frame without
// a window manager; nothing when the window manager does not answer in
// time.
std::optional<FrameExtents> requestFrameExtents(Display* dpy, unsigned long window);

// Once mapped: _NET_FRAME_EXTENTS, else the place of the window inside the
// frame window the window manager made for it; nothing while it has none.
std::optional<FrameExtents> reportedFrameExtents(Display* dpy, unsigned long window);

}  // namespace tarv::x11
