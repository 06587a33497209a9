#include "platform/x11/frame_extents.h"

#include "platform/x11/window_manager_request.h"
#include "platform/x11/window_property.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <poll.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

// Xlib's macros clash with Qt's headers: Xlib comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tarv::x11 {

namespace {

// The first `count` 32-bit items of a property, or nothing when it has
// fewer.
std::optional<std::vector<long>> cardinals(Display* dpy, Window window, Atom property, Atom type,
                                           unsigned long count) {
    auto values = longsProperty(dpy, window, property, type, static_cast<long>(count));
    if (!values || values->size() < count) return std::nullopt;
    return values;
}

// The window manager's own window, when one has announced itself
// (_NET_SUPPORTING_WM_CHECK on the root, repeated on that window).
bool windowManagerRunning(Display* dpy) {
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    const auto onRoot = cardinals(dpy, DefaultRootWindow(dpy), check, XA_WINDOW, 1);
    if (!onRoot) return false;
    // A window manager that has gone may have left its window id behind.
    XErrorTrap trap(dpy);
    const auto onItself = cardinals(dpy, static_cast<Window>((*onRoot)[0]), check, XA_WINDOW, 1);
    return !trap.failed() && onItself && (*onItself)[0] == (*onRoot)[0];
}

bool supported(Display* dpy, const char* name) {
    const auto atoms =
        longsProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    const long wanted = static_cast<long>(XInternAtom(dpy, name, False));
    return atoms && std::find(atoms->begin(), atoms->end(), wanted) != atoms->end();
}

std::optional<FrameExtents> netFrameExtents(Display* dpy, Window window) {
    const auto values = cardinals(dpy, window, XInternAtom(dpy, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 4);
    if (!values) return std::nullopt;
    const auto side = [](long v) { return v < 0 ? 0 : static_cast<int>(v); };
    return FrameExtents{side((*values)[0]), side((*values)[1]), side((*values)[2]), side((*values)[3])};
}

std::optional<FrameExtents> reparentedFrame(Display* dpy, Window window) {
    const Window frame = rootChild(dpy, window);
    if (!frame || frame == window) return std::nullopt;
    XWindowAttributes client{}, outer{};
    if (!XGetWindowAttributes(dpy, window, &client) || !XGetWindowAttributes(dpy, frame, &outer))
        return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(dpy, window, frame, 0, 0, &x, &y, &child)) return std::nullopt;
    const int frameWidth = outer.width + 2 * outer.border_width;
    const int frameHeight = outer.height + 2 * outer.border_width;
    return FrameExtents{x + outer.border_width, frameWidth - outer.border_width - x - client.width,
                        y + outer.border_width, frameHeight - outer.border_width - y - client.height};
}

// Waits on the connection that listens for the answer: a new value of
// _NET_FRAME_EXTENTS on the window.
bool awaitAnswer(Display* answers, Window window, Atom extents, std::chrono::milliseconds wait) {
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    for (;;) {
        while (XPending(answers)) {
            XEvent event;
            XNextEvent(answers, &event);
            if (event.type == PropertyNotify && event.xproperty.window == window &&
                event.xproperty.atom == extents && event.xproperty.state == PropertyNewValue)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd readable{ConnectionNumber(answers), POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    }
}

}  // namespace

std::optional<FrameExtents> requestFrameExtents(Display* dpy, unsigned long window,
                                                std::chrono::milliseconds wait) {
    if (!dpy || !window) return FrameExtents{};
    if (!windowManagerRunning(dpy)) return FrameExtents{};
    if (!supported(dpy, "_NET_REQUEST_FRAME_EXTENTS")) return std::nullopt;

    // Qt's own thread reads the events of Qt's connection: the answer is
    // awaited on a connection of its own, which hears of the property
    // change from before the request goes out.
    Display* answers = XOpenDisplay(DisplayString(dpy));
    if (!answers) return std::nullopt;
    const Atom extents = XInternAtom(answers, "_NET_FRAME_EXTENTS", False);
    std::optional<FrameExtents> answer;
    {
        XErrorTrap trap(answers);
        XSelectInput(answers, window, PropertyChangeMask);
        if (!trap.failed()) {
            // A value left from before would pass for the answer.
            XDeleteProperty(dpy, window, extents);
            askWindowManager(dpy, window, "_NET_REQUEST_FRAME_EXTENTS", 0);
            XFlush(dpy);
            if (awaitAnswer(answers, window, extents, wait)) answer = netFrameExtents(answers, window);
        }
    }
    XCloseDisplay(answers);
    return answer;
}

std::optional<FrameExtents> reportedFrameExtents(Display* dpy, unsigned long window) {
    if (!dpy || !window) return FrameExtents{};
    if (!windowManagerRunning(dpy)) return FrameExtents{};
    if (auto reported = netFrameExtents(dpy, window)) return reported;
    return reparentedFrame(dpy, window);
}

}  // namespace tarv::x11
