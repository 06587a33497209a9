#include "platform/x11/window_manager_request.h"

#include <X11/Xlib.h>

namespace tarv::x11 {

void askWindowManager(Display* dpy, unsigned long window, const char* message, long first, long second,
                      long third, long fourth) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    event.xclient.data.l[2] = third;
    event.xclient.data.l[3] = fourth;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace tarv::x11
