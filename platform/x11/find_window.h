// Finding another client's top-level window by its title.
#pragma once

typedef struct _XDisplay Display;

namespace tarv::x11 {

// The client window (not the window manager's frame) of a top-level
// window whose title equals `title`, or 0.
unsigned long findTopLevelWindow(Display* dpy, const char* title);

}  // namespace tarv::x11
