#include "platform/x11/native_window.h"

#include "platform/x11/window_manager_request.h"
#include "platform/x11/window_property.h"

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
