#include "platform/x11/display.h"

#include <QGuiApplication>
#include <cstdlib>

// Xlib's macros clash with Qt's headers: Xlib comes last.
#include <X11/Xlib.h>

namespace tarv::x11 {

Display* display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::optional<std::string> displayUnavailable() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return "no X display: DISPLAY is not set";
    Display* dpy = XOpenDisplay(name);
    if (dpy == nullptr) return std::string("cannot open the X display \"") + name + "\"";
    XCloseDisplay(dpy);
    return std::nullopt;
}

}  // namespace tarv::x11
