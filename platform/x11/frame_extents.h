// The frame that the window manager puts around one of the program's
// top-level windows.
#pragma once

#include "platform/window_types.h"

#include <chrono>
#include <optional>

typedef struct _XDisplay Display;

namespace tarv::x11 {

// How long the answer is waited for. A window manager that answers does
// so before it maps the window, and a quick one in a few milliseconds:
// the form then lays itself out with the frame it will get. Some never
// answer, and one held up or stopped answers late; a person would see
// nothing meanwhile, so the wait is short, and a frame learnt once the
// window is up places the form once more as its handlers asked
// (Form::adoptFrame).
inline constexpr std::chrono::milliseconds frameAnswerWait{250};

// Before the window maps: asks the window manager for the frame it will
// give the window (_NET_REQUEST_FRAME_EXTENTS) and waits for the answer in
// _NET_FRAME_EXTENTS, however late it comes within `wait`. No frame
// without a window manager; nothing when the window manager does not
// answer in time.
std::optional<FrameExtents> requestFrameExtents(Display* dpy, unsigned long window,
                                                std::chrono::milliseconds wait);

// Once mapped: _NET_FRAME_EXTENTS, else the place of the window inside the
// frame window the window manager made for it; nothing while it has none.
std::optional<FrameExtents> reportedFrameExtents(Display* dpy, unsigned long window);

}  // namespace tarv::x11
