#include "platform/x11/foreign_windows.h"

#include "platform/forms/own_windows.h"
#include "platform/forms/qt/internals.h"
#include "platform/x11/display.h"
#include "platform/x11/lent_painter.h"
#include "platform/x11/x_error_trap.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>
#include <unordered_set>

// Xlib's macros clash with Qt's headers: X headers come last.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

Window xWindow(HWND handle) { return static_cast<Window>(static_cast<std::uint32_t>(handle)); }

// Windows of other clients that hold one of ours, and those of them whose
// end the server has told us of. A window once gone stays gone for this
// run, even should its number be handed out again.
std::unordered_set<Window>& foreignParents() {
    static std::unordered_set<Window> windows;
    return windows;
}
std::unordered_set<Window>& goneWindows() {
    static std::unordered_set<Window> windows;
    return windows;
}

class DestructionWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (foreignParents().contains(destroyed->window)) goneWindows().insert(destroyed->window);
        return false;
    }
};

bool ownFormWindow(HWND handle) { return forms::ownForm(handle) != nullptr; }

}  // namespace

std::int32_t clientRect(Display* dpy, HWND window, RECT& rect) {
    if (!dpy || window == 0 || goneWindows().contains(xWindow(window))) return 0;
    XErrorTrap trap(dpy);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, xWindow(window), &attributes) || trap.failed()) return 0;
    rect = {0, 0, attributes.width, attributes.height};
    return 1;
}

bool windowExists(Display* dpy, HWND window) {
    // Qt's display, as everywhere here, seen through XCB.
    xcb_connection_t* c = dpy ? connection() : nullptr;
    if (!c || window == 0 || goneWindows().contains(xWindow(window))) return false;
    // One round trip: the reply, or the error of a window that is gone,
    // comes back to this call alone, and no other request waits for it.
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xWindow(window)), &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

HWND reparent(Display* dpy, HWND child, HWND newParent) {
    if (!dpy || child == 0 || newParent == 0 || !windowExists(dpy, newParent)) return 0;
    const Window window = xWindow(child), parent = xWindow(newParent);

    XErrorTrap trap(dpy);
    Window root = 0, previous = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, window, &root, &previous, &children, &count)) return 0;
    if (children) XFree(children);
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(dpy, window, &root, &x, &y, &width, &height, &border, &depth)) return 0;

    // Our own control's place is the one its form gave it, which Qt may not
    // have passed on to a window it does not show. X has no windows of no
    // size: a control without one stays where it is.
    QWidget* control = forms::ownControlWindow(child);
    if (control) {
        const QRect place = control->geometry();
        if (place.isEmpty()) return 0;
        x = place.x(), y = place.y();
        XResizeWindow(dpy, window, static_cast<unsigned>(place.width()),
                      static_cast<unsigned>(place.height()));
    }

    const bool lent = control && !ownFormWindow(newParent);
    if (control && !lent) forgetLentControl(*control);
    if (lent) {
        // The other client can end its window, and ours with it, at any
        // moment from now on.
        windowMayVanish(window);
        foreignParents().insert(parent);
        XSelectInput(dpy, parent, StructureNotifyMask);
    }
    XReparentWindow(dpy, window, parent, x, y);
    if (lent) {
        paintLentControl(*control);
        XMapWindow(dpy, window);
    }
    if (trap.failed()) return 0;
    return static_cast<HWND>(previous);
}

void watchForeignParents() {
    static DestructionWatch watch;
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(&watch);
}

}  // namespace tarv::x11
