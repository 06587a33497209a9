// X errors: trapped around requests that may fail through no fault of
// ours, reported everywhere else.
//
// Another client's window (a host's, or one of ours while it lies inside a
// host's) can be destroyed at any moment, so a request on it may fail.
// Wrap exactly those requests in a trap:
//
//     XErrorTrap trap;                          // on the program's display
//     XReparentWindow(dpy, box, host, 0, 0);
//     if (trap.failed()) return 0;              // waits for the server
//
// While a trap lives, the errors of the Xlib requests made on its display
// since it was made are recorded in it instead of being reported. Traps
// nest: an error belongs to the innermost trap that was alive when its
// request was made. failed() and the destructor wait until the server has
// answered every request made so far, so no error of a trap's requests can
// turn up after the trap is gone. The user-interface thread only.
//
// Any X error that no trap takes, of an Xlib request or of a request Qt
// makes on the same connection, is reported as one line on stderr naming
// the error and the request, and the program goes on. Qt's own questions
// about another client's window that has gone (the window manager's frame
// of a window just closed) are the exception: they fail in normal use.
#pragma once

typedef struct _XDisplay Display;

namespace tarv::x11 {

class XErrorTrap {
public:
    // On the display Qt uses; a trap without a display records nothing.
    XErrorTrap();
    explicit XErrorTrap(Display* dpy);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // True when any request made since the trap was made has failed.
    bool failed();

private:
    friend struct TrapStack;
    void sync();

    Display* dpy_;
    unsigned long firstSerial_ = 0;
    unsigned long syncedUpTo_ = 0;
    int errorCode_ = 0;
};

// Installs the reporting of untrapped errors: the Xlib error handler and a
// filter on Qt's connection. Needs the QApplication; once per program.
void reportUntrappedXErrors();

// A window of ours that another client may destroy from now on, because it
// lies inside that client's window: Qt's own later requests on it (repaint,
// geometry, destruction at exit) and on the graphics contexts Qt makes for
// it then fail, and those errors are expected, not reported.
void windowMayVanish(unsigned long window);

}  // namespace tarv::x11
