#include "platform/x11/native_window.h"

#include "platform/x11/window_manager_request.h"
#include "platform/x11/window_property.h"
#include "platform/x11/x_error_trap.h"

#include <algorithm>
#include <string>
#include <vector>

// Xlib's macros clash with Qt's headers: Xlib comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarv::x11 {

namespace {

// Adds the atoms to the window's _NET_WM_STATE. Qt merges what it finds
// there with its own states when it maps the window.
void addNetWmStates(Display* dpy, Window window, const std::vector<const char*>& names) {
    const Atom netWmState = XInternAtom(dpy, "_NET_WM_STATE", False);
    std::vector<Atom> atoms;
    if (const auto existing = longsProperty(dpy, window, netWmState, XA_ATOM, 64))
        atoms.assign(existing->begin(), existing->end());
    for (const char* name : names) {
        const Atom atom = XInternAtom(dpy, name, False);
        if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) atoms.push_back(atom);
    }
    XChangeProperty(dpy, window, netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

// The name the running window manager gives itself on its own window
// (_NET_SUPPORTING_WM_CHECK on the root, repeated there); empty without one.
std::string windowManagerName(Display* dpy) {
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    const auto onRoot = longsProperty(dpy, DefaultRootWindow(dpy), check, XA_WINDOW, 1);
    if (!onRoot || onRoot->empty()) return {};
    const Window own = static_cast<Window>(onRoot->front());
    // A window manager that has gone may have left its window id behind.
    XErrorTrap trap(dpy);
    const auto onItself = longsProperty(dpy, own, check, XA_WINDOW, 1);
    const auto name = bytesProperty(dpy, own, XInternAtom(dpy, "_NET_WM_NAME", False), 256);
    if (trap.failed() || !onItself || onItself->empty() || onItself->front() != onRoot->front() || !name)
        return {};
    return name->bytes;
}

// A dialog that offers its close box alone: moved and closed, never
// resized, minimized or maximized (the Motif hints, which most window
// managers honour).
void offerCloseOnly(Display* dpy, Window window) {
    enum : long { functionsGiven = 1, decorationsGiven = 2 };
    enum : long { moves = 4, closes = 32 };
    enum : long { border = 2, title = 8, menu = 16 };
    const long hints[5] = {functionsGiven | decorationsGiven, moves | closes, border | title | menu, 0, 0};
    const Atom motifHints = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
    XChangeProperty(dpy, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    // openbox lets no Motif hint take minimize from a dialog (nor from any
    // window but toolbars, menus and the like): there it is a toolbar first,
    // which keeps its title bar and close box and loses minimize and
    // maximize; the dialog type follows for anyone who reads on.
    if (windowManagerName(dpy) != "Openbox") return;
    const Atom types[2] = {XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_TOOLBAR", False),
                           XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False)};
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types), 2);
}

}  // namespace

void prepareTopLevel(Display* dpy, unsigned long window, const TopLevelHints& hints) {
    if (!dpy || !window) return;

    std::string name = programWindowClass;  // Xlib asks for writable text
    XClassHint classHint{name.data(), name.data()};
    XSetClassHint(dpy, window, &classHint);

    std::vector<const char*> states;
    if (hints.fullScreen) states.push_back("_NET_WM_STATE_FULLSCREEN");
    if (hints.fullScreen || hints.above) states.push_back("_NET_WM_STATE_ABOVE");
    if (hints.skipTaskbar || hints.fullScreen) {
        states.push_back("_NET_WM_STATE_SKIP_TASKBAR");
        states.push_back("_NET_WM_STATE_SKIP_PAGER");
    }
    if (!states.empty()) addNetWmStates(dpy, window, states);
    if (hints.fixedDialog) offerCloseOnly(dpy, window);
    if (hints.fullScreen || hints.above) {
        // On every desktop: showing another desktop leaves it in place.
        const long everyDesktop = 0xFFFFFFFF;
        XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_DESKTOP", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&everyDesktop), 1);
    }
    XFlush(dpy);
}

void keepAbove(Display* dpy, unsigned long window) {
    if (!dpy || !window) return;
    // A mapped window's state belongs to the window manager: ask it.
    askWindowManager(dpy, window, "_NET_WM_STATE", 1 /* add */,
                     static_cast<long>(XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False)), 0,
                     1 /* from an application */);
    XRaiseWindow(dpy, window);
    XFlush(dpy);
}

}  // namespace tarv::x11
