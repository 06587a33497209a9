// What one of the program's windows tells the window manager.
#pragma once

#include "platform/system.h"

typedef struct _XDisplay Display;

namespace tarv::x11 {

// Sets the window's class and window-manager state before it first maps.
void prepareTopLevel(Display* dpy, unsigned long window, const TopLevelHints& hints);

// Asks the window manager to keep a mapped window above the others.
void keepAbove(Display* dpy, unsigned long window);

}  // namespace tarv::x11
