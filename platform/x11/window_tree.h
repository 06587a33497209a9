// Where a window of any client sits among the top-level windows.
#pragma once

typedef struct _XDisplay Display;

namespace tarv::x11 {

// The window is a client's top-level window that a window manager manages
// (it carries WM_STATE).
bool isClientWindow(Display* dpy, unsigned long window);

// The client top-level window that holds the window (itself, when it is
// one): the nearest ancestor with WM_STATE, else, with no window manager,
// the ancestor just below the root. 0 when the window is gone.
unsigned long clientTopLevel(Display* dpy, unsigned long window);

// The child of the root that holds the window: the window manager's frame
// of a managed window, or the window itself. 0 when the window or one of
// its ancestors is gone, which is no error.
unsigned long rootChild(Display* dpy, unsigned long window);

}  // namespace tarv::x11
