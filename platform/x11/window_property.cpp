#include "platform/x11/window_property.h"

#include <algorithm>

#include <X11/Xlib.h>

namespace tarv::x11 {

namespace {

// One XGetWindowProperty reply; its buffer is Xlib's until freed here.
struct Reply {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;

    Reply() = default;
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    ~Reply() {
        if (data) XFree(data);
    }

    // `length` counts 32-bit units, as the request does. False too when the
    // window has no such property.
    bool read(Display* dpy, Window window, Atom property, long length, Atom wanted) {
        unsigned long remaining = 0;
        return XGetWindowProperty(dpy, window, property, 0, length, False, wanted, &type, &format, &count,
                                  &remaining, &data) == Success &&
               type != None;
    }
};

}  // namespace

bool hasProperty(Display* dpy, unsigned long window, unsigned long property) {
    return Reply().read(dpy, window, property, 0, AnyPropertyType);
}

std::optional<std::vector<long>> longsProperty(Display* dpy, unsigned long window, unsigned long property,
                                               unsigned long type, long maxItems) {
    Reply reply;
    if (!reply.read(dpy, window, property, maxItems, type) || !reply.data || reply.type != type ||
        reply.format != 32)
        return std::nullopt;
    const long* items = reinterpret_cast<const long*>(reply.data);
    return std::vector<long>(items, items + reply.count);
}

std::optional<BytesProperty> bytesProperty(Display* dpy, unsigned long window, unsigned long property,
                                           long maxBytes) {
    Reply reply;
    if (!reply.read(dpy, window, property, (maxBytes + 3) / 4, AnyPropertyType) || !reply.data ||
        reply.format != 8)
        return std::nullopt;
    const char* bytes = reinterpret_cast<const char*>(reply.data);
    return BytesProperty{reply.type,
                         std::string(bytes, std::min(reply.count, static_cast<unsigned long>(maxBytes)))};
}

}  // namespace tarv::x11
