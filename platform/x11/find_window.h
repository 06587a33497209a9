// Finding another client's top-level window by its title.
#pragma once

typedef struct _XDisplay Display;

namespace tarv::x11 {

// The client window (not the window manager's frame) of a top-level
// window whose title equals `title`, or 0.
unsigned long findTopLevelWindow(Display* dpy, const char* title);

// Like findTopLevelWindow, but only a window that is a running full-screen
// saver of this program counts: mapped, of the class `windowClass`, owned
// by a live process on this host (its _NET_WM_PID) that runs this very
// executable. A title alone proves nothing: any client can take it.
unsigned long findRunningSaver(Display* dpy, const char* title, const char* windowClass);

}  // namespace tarv::x11
