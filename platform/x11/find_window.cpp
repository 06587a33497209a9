#include "platform/x11/find_window.h"

#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <optional>
#include <string>

namespace tarv::x11 {

namespace {

// Window managers nest client windows a few levels deep in their frames.
constexpr int maxFrameDepth = 4;

std::optional<std::string> stringProperty(Display* dpy, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, window, property, 0, 4096, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<std::string> text;
    if (format == 8) {
        text.emplace(reinterpret_cast<const char*>(data), count);
        if (type == XA_STRING) {  // Latin-1
            std::string utf8;
            for (unsigned char c : *text) {
                if (c < 0x80) {
                    utf8 += static_cast<char>(c);
                } else {
                    utf8 += static_cast<char>(0xC0 | (c >> 6));
                    utf8 += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            text = utf8;
        }
    }
    XFree(data);
    return text;
}

bool hasTitle(Display* dpy, Window window, const std::string& title) {
    static const Atom netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    if (const auto name = stringProperty(dpy, window, netWmName)) return *name == title;
    const auto name = stringProperty(dpy, window, XA_WM_NAME);
    return name && *name == title;
}

Window search(Display* dpy, Window parent, const std::string& title, int depth) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    // Topmost first, as the host's own search goes.
    for (unsigned int i = count; i-- > 0 && !found;) {
        const Window child = children[i];
        const bool topLevel = depth == 0 || isClientWindow(dpy, child);
        if (topLevel && hasTitle(dpy, child, title))
            found = child;
        else if (!isClientWindow(dpy, child) && depth < maxFrameDepth)
            found = search(dpy, child, title, depth + 1);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

unsigned long findTopLevelWindow(Display* dpy, const char* title) {
    if (!dpy || !title) return 0;
    // Other clients' windows may vanish while we look: a window that fails
    // to answer is one without the title.
    XErrorTrap trap(dpy);
    return search(dpy, DefaultRootWindow(dpy), title, 0);
}

}  // namespace tarv::x11
