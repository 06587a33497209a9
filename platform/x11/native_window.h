// What a form's window tells the window manager before it first maps.
#pragma once

class QWidget;

namespace tarv::forms {

struct NativeWindowHints {
    bool fullScreen = false;   // covers panels and docks, stays above them
    bool skipTaskbar = false;  // not listed in task bars and pagers
    bool above = false;        // stays above other windows
};

// Sets the window's class and window-manager state; does nothing when the
// program does not run on X11.
void prepareNativeWindow(QWidget& window, const NativeWindowHints& hints);

// Asks the window manager to keep a mapped window above the others.
void raiseAboveOthers(QWidget& window);

}  // namespace tarv::forms
