#include "platform/x11/display.h"

#include <QGuiApplication>
#include <cstdlib>

#include <xcb/xcb.h>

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
    // The connection and the server's greeting, and nothing of what Xlib
    // would ask next: one round trip before Qt opens its own.
    xcb_connection_t* c = xcb_connect(name, nullptr);
    const bool failed = xcb_connection_has_error(c) != 0;
    xcb_disconnect(c);
    if (failed) return std::string("cannot open the X display \"") + name + "\"";
    return std::nullopt;
}

}  // namespace tarv::x11
