// What one of the program's windows tells the window manager.
#pragma once

#include "platform/window_types.h"

typedef struct _XDisplay Display;

namespace tarv::x11 {

// The class (WM_CLASS, name and class alike) of every top-level window of
// the program, whatever its executable is called.
inline constexpr const char* programWindowClass = "tarv";

// Sets the window's class and window-manager state before it first maps.
void prepareTopLevel(Display* dpy, unsigned long window, const TopLevelHints& hints);

// Asks the window manager to keep a mapped window above the others.
void keepAbove(Display* dpy, unsigned long window);

}  // namespace tarv::x11
