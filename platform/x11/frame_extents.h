// The frame that the window manager puts around one of the program's
// top-level windows.
#pragma once

#include "platform/system.h"

#include <chrono>
#include <optional>

typedef struct _XDisplay Display;

namespace tarv::x11 {

// How long the answer is waited for. A window manager deals with the
// requests in the order they came, so it would not map the window before
// it has answered: waiting costs nothing however slow it is, and the form
// lays itself out with the frame it will get (a form that sizes its outer
// frame at load would come out another size with a frame learnt later).
// Some window managers never answer, though, and one that has stopped
// answers nothing: over a locked screen a person would see nothing at all
// meanwhile, so there the wait is short, and a frame learnt after mapping
// moves the dialog once (the lock holds the pointer until it is shown).
inline constexpr std::chrono::milliseconds frameAnswerWait{5000};
inline constexpr std::chrono::milliseconds frameAnswerWaitWhileLocked{250};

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
