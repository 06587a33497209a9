// A request to the window manager about a window (an EWMH client message
// sent to the root), as any client may make it.
#pragma once

typedef struct _XDisplay Display;

namespace tarv::x11 {

// `message` names the request (_NET_WM_STATE, _NET_ACTIVE_WINDOW...);
// `data` are its first four values. Not flushed.
void askWindowManager(Display* dpy, unsigned long window, const char* message, long first, long second = 0,
                      long third = 0, long fourth = 0);

}  // namespace tarv::x11
