// Calls on windows of any client, the host's among them. Each request is
// trapped: the other client may destroy its window at any moment, and a
// window that is gone is simply not there. Handles of 0 fail at once.
#pragma once

#include "platform/window_types.h"

typedef struct _XDisplay Display;

namespace tarv::x11 {

// The client area, left and top 0; 0 and the rectangle as it was when the
// window does not exist.
std::int32_t clientRect(Display* dpy, HWND window, RECT& rect);

// Makes the child a child of the new parent at the same place. A window of
// ours moved into another client's window is mapped there (its own form
// may never be shown), and that client's window is watched for its end.
// Returns the previous parent, or 0 with nothing changed when the child
// has no size or either window does not exist.
HWND reparent(Display* dpy, HWND child, HWND newParent);

bool windowExists(Display* dpy, HWND window);

// Watches, on Qt's connection, for the end of the windows that ours were
// moved into; needs the QApplication.
void watchForeignParents();

}  // namespace tarv::x11
