#include "platform/x11/stay_on_top.h"

#include "platform/x11/window_tree.h"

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

}  // namespace

bool keepOnTop(Display* dpy, unsigned long saver, const std::vector<unsigned long>& dialogs) {
    if (!dpy || !saver) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, saver, &attributes)) return false;  // gone: nothing to keep
    bool requested = false;
    if (attributes.map_state == IsUnmapped) {
        XMapWindow(dpy, saver);
        requested = true;
    }

    const Window saverTop = rootChild(dpy, saver);
    Tree rootTree;
    if (!saverTop || !queryTree(dpy, DefaultRootWindow(dpy), rootTree)) return requested;
    std::vector<Window> ours{saverTop};
    for (unsigned long dialog : dialogs)
        if (const Window top = rootChild(dpy, dialog)) ours.push_back(top);

    const auto saverAt = std::find(rootTree.children.begin(), rootTree.children.end(), saverTop);
    if (saverAt == rootTree.children.end()) return requested;
    // A dialog of ours below the saver could not be used.
    bool raiseDialogs = std::any_of(rootTree.children.begin(), saverAt, [&](Window w) {
        return std::find(ours.begin() + 1, ours.end(), w) != ours.end();
    });
    bool foreignManagedAbove = false;
    for (auto it = saverAt + 1; it != rootTree.children.end(); ++it) {
        if (std::find(ours.begin(), ours.end(), *it) != ours.end()) continue;
        XWindowAttributes above{};
        if (!XGetWindowAttributes(dpy, *it, &above) || above.map_state != IsViewable) continue;
        if (saverTop != saver && above.override_redirect) {
            XWindowChanges changes{};
            changes.sibling = saverTop;
            changes.stack_mode = Below;
            XConfigureWindow(dpy, *it, CWSibling | CWStackMode, &changes);
        } else {
            foreignManagedAbove = true;
        }
        requested = true;
    }
    if (foreignManagedAbove) {
        // Without a window manager this raises the saver itself; under one
        // it is a request that the window manager carries out.
        XRaiseWindow(dpy, saver);
        raiseDialogs = true;
    }
    if (raiseDialogs) {
        for (unsigned long dialog : dialogs) XRaiseWindow(dpy, dialog);
        requested = true;
    }
    if (requested) XFlush(dpy);
    return requested;
}

}  // namespace tarv::x11
