#include "platform/x11/stay_on_top.h"

#include "platform/x11/window_manager_request.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <algorithm>

#include <X11/Xlib.h>

namespace tarv::x11 {

namespace {

struct Tree {
    Window root = 0;
    Window parent = 0;
    std::vector<Window> children;  // bottom of the stack first
};

bool queryTree(Display* dpy, Window window, Tree& tree) {
    Window* list = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, window, &tree.root, &tree.parent, &list, &count)) return false;
    tree.children.assign(list, list + count);
    if (list) XFree(list);
    return true;
}

// Asks the window manager to show the window and give it the focus, as
// a pager asks: a window manager does it for a pager whatever it thinks
// of the window's own requests.
void activate(Display* dpy, Window window) {
    askWindowManager(dpy, window, "_NET_ACTIVE_WINDOW", 2 /* a pager */, CurrentTime);
}

void askForState(Display* dpy, Window window, long change, const char* first, const char* second = nullptr) {
    const auto atom = [&](const char* name) {
        return name ? static_cast<long>(XInternAtom(dpy, name, False)) : 0L;
    };
    askWindowManager(dpy, window, "_NET_WM_STATE", change, atom(first), atom(second),
                     1 /* from an application */);
}

void askForFullScreen(Display* dpy, Window window) {
    askForState(dpy, window, 1 /* add */, "_NET_WM_STATE_FULLSCREEN");
}

// The saver back in the window manager's topmost layer, wherever another
// client has moved it (below the others, or out of the full-screen layer
// by a window of its own that took the focus): full screen and above the
// others again, and the focus on the saver, or on the dialog over it.
void askForTheTopLayer(Display* dpy, Window saver, Window focus) {
    askForState(dpy, saver, 0 /* remove */, "_NET_WM_STATE_BELOW");
    askForState(dpy, saver, 1 /* add */, "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE");
    activate(dpy, focus);
}

// On every desktop, so that showing another desktop leaves it in place.
void askForEveryDesktop(Display* dpy, Window window) {
    askWindowManager(dpy, window, "_NET_WM_DESKTOP", static_cast<long>(0xFFFFFFFF), 2 /* a pager */);
}

}  // namespace

bool keepOnTop(Display* dpy, unsigned long saver, const std::vector<unsigned long>& dialogs) {
    if (!dpy || !saver) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, saver, &attributes)) return false;  // gone: nothing to keep
    const Window saverTop = rootChild(dpy, saver);
    if (!saverTop) return false;
    // Under a window manager the saver sits in a frame of the manager's,
    // and the frame is the root's child that the stacking order moves.
    const bool managed = saverTop != saver;
    bool covers = true;
    bool requested = false;
    if (attributes.map_state != IsViewable) {
        covers = false;
        if (attributes.map_state == IsUnmapped) XMapWindow(dpy, saver);
        // A window manager that hid it (another desktop shown, the desktop
        // shown, the saver minimized) shows it again when asked to
        // activate it, as a pager asks.
        if (managed) {
            askForEveryDesktop(dpy, saver);
            activate(dpy, saver);
        }
        requested = true;
    }
    // The saver covers the whole screen, wherever it has been moved or
    // whatever size it has been given.
    XWindowAttributes rootAttributes{};
    int x = 0, y = 0;
    Window child = 0;
    if (XGetWindowAttributes(dpy, attributes.root, &rootAttributes) &&
        XTranslateCoordinates(dpy, saver, attributes.root, 0, 0, &x, &y, &child) &&
        (x > 0 || y > 0 || x + attributes.width < rootAttributes.width ||
         y + attributes.height < rootAttributes.height)) {
        covers = false;
        if (managed) askForFullScreen(dpy, saver);
        XMoveResizeWindow(dpy, saver, 0, 0, static_cast<unsigned>(rootAttributes.width),
                          static_cast<unsigned>(rootAttributes.height));
        requested = true;
    }

    Tree rootTree;
    if (!queryTree(dpy, attributes.root, rootTree)) {
        if (requested) XFlush(dpy);
        return false;
    }
    std::vector<Window> ours{saverTop};
    for (unsigned long dialog : dialogs)
        if (const Window top = rootChild(dpy, dialog)) ours.push_back(top);

    const auto saverAt = std::find(rootTree.children.begin(), rootTree.children.end(), saverTop);
    if (saverAt == rootTree.children.end()) {
        if (requested) XFlush(dpy);
        return false;
    }
    // A dialog of ours below the saver could not be used.
    bool raiseDialogs = std::any_of(rootTree.children.begin(), saverAt, [&](Window w) {
        return std::find(ours.begin() + 1, ours.end(), w) != ours.end();
    });
    bool foreignManagedAbove = false;
    if (std::next(saverAt) != rootTree.children.end()) {
        // Other clients' windows, which may vanish while they are dealt with.
        XErrorTrap trap(dpy);
        for (auto it = saverAt + 1; it != rootTree.children.end(); ++it) {
            if (std::find(ours.begin(), ours.end(), *it) != ours.end()) continue;
            XWindowAttributes above{};
            if (!XGetWindowAttributes(dpy, *it, &above) || above.map_state != IsViewable) continue;
            covers = false;
            if (managed && above.override_redirect) {
                XWindowChanges changes{};
                changes.sibling = saverTop;
                changes.stack_mode = Below;
                XConfigureWindow(dpy, *it, CWSibling | CWStackMode, &changes);
            } else {
                foreignManagedAbove = true;
            }
            requested = true;
        }
    }
    if (foreignManagedAbove) {
        // Without a window manager this raises the saver itself; under one
        // it is a request that the window manager carries out within the
        // saver's layer.
        if (managed) askForTheTopLayer(dpy, saver, dialogs.empty() ? saver : dialogs.back());
        XRaiseWindow(dpy, saver);
        raiseDialogs = true;
    }
    if (raiseDialogs) {
        for (unsigned long dialog : dialogs) XRaiseWindow(dpy, dialog);
        requested = true;
    }
    if (requested) XFlush(dpy);
    return covers;
}

}  // namespace tarv::x11
