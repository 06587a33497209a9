#include "platform/x11/window_rect.h"

#include "platform/x11/window_property.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

namespace tarv::x11 {

namespace {

struct Extents {
    long left = 0, right = 0, top = 0, bottom = 0;
};

// The frame widths the window manager announced for a client window.
std::optional<Extents> frameExtents(Display* dpy, Window window) {
    static const Atom netFrameExtents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
    const auto value = longsProperty(dpy, window, netFrameExtents, XA_CARDINAL, 4);
    if (!value || value->size() != 4) return std::nullopt;
    return Extents{(*value)[0], (*value)[1], (*value)[2], (*value)[3]};
}

}  // namespace

std::optional<RECT> ownWindowRect(Display* dpy, unsigned long window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, window, &attributes)) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(dpy, window, attributes.root, 0, 0, &x, &y, &child)) return std::nullopt;
    const int border = attributes.border_width;
    return RECT{x - border, y - border, x + attributes.width + border, y + attributes.height + border};
}

bool outerWindowRect(Display* dpy, unsigned long window, RECT& rect) {
    if (!dpy || window == 0) return false;
    // The window is another client's and may be destroyed while we read it:
    // whatever fails means that it is gone.
    XErrorTrap trap(dpy);
    std::optional<RECT> outer = ownWindowRect(dpy, window);
    if (!outer) return false;
    if (isClientWindow(dpy, window)) {
        if (const auto extents = frameExtents(dpy, window)) {
            outer->left -= static_cast<std::int32_t>(extents->left);
            outer->top -= static_cast<std::int32_t>(extents->top);
            outer->right += static_cast<std::int32_t>(extents->right);
            outer->bottom += static_cast<std::int32_t>(extents->bottom);
        } else if (const Window frame = rootChild(dpy, window); frame != 0 && frame != window) {
            outer = ownWindowRect(dpy, frame);
            if (!outer) return false;
        }
    }
    if (trap.failed()) return false;
    rect = *outer;
    return true;
}

}  // namespace tarv::x11
