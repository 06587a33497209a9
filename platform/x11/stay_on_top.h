// Keeps the saver's window mapped and above every other client's window,
// with the program's own dialogs above it.
#pragma once

#include <vector>

typedef struct _XDisplay Display;

namespace tarv::x11 {

// Restacks as needed, and returns at once when nothing is out of place:
// - the saver unmapped (iconified by a window manager, unmapped by
//   another client) is mapped again, and a window manager that hid it is
//   asked to show it;
// - the saver moved or resized so that it no longer covers the screen is
//   put back over all of it (under a window manager, which may have taken
//   its full-screen state away, full screen again);
// - a window of another client above the saver goes below it. Without a
//   window manager the saver and then the dialogs are raised. Under one,
//   the saver's frame belongs to the window manager, so a managed window
//   is dealt with by asking the window manager to raise the saver, and an
//   override-redirect window (which the window manager does not stack) is
//   put directly below the saver's frame.
// `dialogs` are the program's windows that belong above the saver, lowest
// first. Returns whether the saver covered the whole screen, viewable and
// with no other client's window above it, before anything was requested.
bool keepOnTop(Display* dpy, unsigned long saver, const std::vector<unsigned long>& dialogs);

}  // namespace tarv::x11
