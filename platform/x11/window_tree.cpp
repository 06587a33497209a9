#include "platform/x11/window_tree.h"

#include "platform/x11/window_property.h"
#include "platform/x11/x_error_trap.h"

#include <X11/Xlib.h>

namespace tarv::x11 {

namespace {

struct Place {
    Window parent = 0;  // 0 when the window is gone
    bool belowRoot = false;
};

Place placeOf(Display* dpy, Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, window, &root, &parent, &children, &count)) return {};
    if (children) XFree(children);
    return {parent, parent == root};
}

}  // namespace

bool isClientWindow(Display* dpy, unsigned long window) {
    static const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
    return hasProperty(dpy, window, wmState);
}

unsigned long clientTopLevel(Display* dpy, unsigned long window) {
    for (Window w = window; w != 0;) {
        if (isClientWindow(dpy, w)) return w;
        const Place place = placeOf(dpy, w);
        if (place.parent == 0) return 0;
        if (place.belowRoot) return w;
        w = place.parent;
    }
    return 0;
}

unsigned long rootChild(Display* dpy, unsigned long window) {
    // The ancestors of a managed window are the window manager's, which may
    // destroy them at any moment.
    XErrorTrap trap(dpy);
    for (Window w = window; w != 0;) {
        const Place place = placeOf(dpy, w);
        if (place.parent == 0) return 0;
        if (place.belowRoot) return w;
        w = place.parent;
    }
    return 0;
}

}  // namespace tarv::x11
