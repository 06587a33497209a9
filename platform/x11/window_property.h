// Reading a window's property: the Xlib reply copied out and its buffer
// freed, with the type and format the caller can use checked.
//
// None of these traps errors: a read on another client's window, which may
// be destroyed at any moment, belongs inside the caller's XErrorTrap.
#pragma once

#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace tarv::x11 {

// The window has the property, of any type.
bool hasProperty(Display* dpy, unsigned long window, unsigned long property);

// The first `maxItems` items of a property of type `type` and format 32,
// as Xlib hands them to clients (one long each); nothing when the request
// fails or the window has no such property, or one of another type or
// format.
std::optional<std::vector<long>> longsProperty(Display* dpy, unsigned long window, unsigned long property,
                                               unsigned long type, long maxItems);

// The first `maxBytes` bytes of a property of format 8, of any type.
struct BytesProperty {
    unsigned long type = 0;
    std::string bytes;
};
std::optional<BytesProperty> bytesProperty(Display* dpy, unsigned long window, unsigned long property,
                                           long maxBytes);

}  // namespace tarv::x11
