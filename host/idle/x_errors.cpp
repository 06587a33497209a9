#include "host/idle/x_errors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace tarv::host {

struct TrapAccess {
    static XRequestTrap* open;
    // The open trap takes the error of a request made since it was made.
    static bool take(Display* dpy, unsigned long serial) {
        if (open == nullptr || open->dpy_ != dpy || serial < open->firstSerial_) return false;
        open->failed_ = true;
        return true;
    }
};

XRequestTrap* TrapAccess::open = nullptr;

namespace {

int onXError(Display* dpy, XErrorEvent* error) {
    if (TrapAccess::take(dpy, error->serial)) return 0;
    char text[120] = "";
    XGetErrorText(dpy, error->error_code, text, sizeof text);
    std::fprintf(stderr, "tarv-idle: X error %s in request %d.%d on resource 0x%lx\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    std::fflush(stderr);
    return 0;
}

}  // namespace

void reportXErrors() { XSetErrorHandler(onXError); }

XRequestTrap::XRequestTrap(Display* dpy) : dpy_(dpy), firstSerial_(NextRequest(dpy)) { TrapAccess::open = this; }

XRequestTrap::~XRequestTrap() {
    // Every answer to the trap's requests arrives while it still takes them.
    XSync(dpy_, False);
    TrapAccess::open = nullptr;
}

bool XRequestTrap::failed() {
    XSync(dpy_, False);
    return failed_;
}

}  // namespace tarv::host
