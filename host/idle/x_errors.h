#pragma once

// X errors of tarv-idle's connection: reported on stderr, one line each,
// except those of requests that may fail through no fault of ours (on
// another client's window, which may be gone), made inside a trap:
//
//     XRequestTrap trap(dpy);
//     XSendEvent(dpy, theirs, ...);
//     if (trap.failed()) ...;  // waits for the server's answer
//
// Traps do not nest; one connection, the one thread.

typedef struct _XDisplay Display;

namespace tarv::host {

// Installs the reporting on the connection's program; once.
void reportXErrors();

class XRequestTrap {
public:
    explicit XRequestTrap(Display* dpy);
    ~XRequestTrap();
    XRequestTrap(const XRequestTrap&) = delete;
    XRequestTrap& operator=(const XRequestTrap&) = delete;

    // True when a request made since the trap was made has failed.
    bool failed();

private:
    Display* dpy_;
    unsigned long firstSerial_;
    bool failed_ = false;
    friend struct TrapAccess;
};

}  // namespace tarv::host
