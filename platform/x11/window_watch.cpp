#include "platform/x11/window_watch.h"

#include "platform/x11/display.h"

#include <algorithm>

// Xlib's macros clash with Qt's headers: Xlib comes last.
#include <X11/Xlib.h>

namespace tarv::x11 {

namespace {

// Focus and crossing events with a grab mode tell that the keyboard's or
// the pointer's grab moved.
constexpr long ownWindowEvents =
    StructureNotifyMask | PropertyChangeMask | FocusChangeMask | EnterWindowMask | LeaveWindowMask;

}  // namespace

WindowWatch::WindowWatch(Listener listener) : listener_(std::move(listener)) {
    Display* qtDisplay = x11::display();
    if (!qtDisplay) return;
    dpy_ = XOpenDisplay(DisplayString(qtDisplay));
    if (!dpy_) return;
    // Every screen's: the program covers them all. Their focus and
    // crossing events too: the lock's grabs are held on the root, and
    // each of their ends sends one with the mode Ungrab.
    for (int screen = 0; screen < ScreenCount(dpy_); ++screen)
        XSelectInput(dpy_, RootWindow(dpy_, screen),
                     SubstructureNotifyMask | FocusChangeMask | EnterWindowMask | LeaveWindowMask);
    XFlush(dpy_);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
}

WindowWatch::~WindowWatch() {
    if (!dpy_) return;
    notifier_.reset();
    XCloseDisplay(dpy_);
}

void WindowWatch::watch(unsigned long window) {
    if (!dpy_ || !window) return;
    if (std::find(watched_.begin(), watched_.end(), window) == watched_.end()) watched_.push_back(window);
    XSelectInput(dpy_, window, ownWindowEvents);
    XSync(dpy_, False);
    drain();
}

void WindowWatch::unwatch(unsigned long window) {
    if (!dpy_) return;
    const auto it = std::find(watched_.begin(), watched_.end(), window);
    if (it == watched_.end()) return;
    watched_.erase(it);
    XSelectInput(dpy_, window, NoEventMask);
    XFlush(dpy_);
}

void WindowWatch::drain() {
    // A listener's requests may drain again; the outer loop reads on.
    if (!dpy_ || draining_) return;
    draining_ = true;
    // Only the events that have arrived by now. The listener's requests
    // bring more (a window manager restacking in answer to a raise, which
    // is answered again): reading on until none are left could keep the
    // program from its event loop, its frames, its keys and its timers,
    // for as long as such an exchange goes on.
    for (int arrived = XEventsQueued(dpy_, QueuedAfterReading); arrived > 0; --arrived) {
        XEvent event;
        XNextEvent(dpy_, &event);
        report(event);
    }
    draining_ = false;
    // Events already read from the socket announce themselves no more:
    // the rest at the event loop's next pass.
    if (!drainPosted_ && XEventsQueued(dpy_, QueuedAlready) > 0) {
        drainPosted_ = true;
        QMetaObject::invokeMethod(
            notifier_.get(),
            [this] {
                drainPosted_ = false;
                drain();
            },
            Qt::QueuedConnection);
    }
}

void WindowWatch::report(const XEvent& event) {
    const auto isRoot = [&](Window w) {
        for (int screen = 0; screen < ScreenCount(dpy_); ++screen)
            if (RootWindow(dpy_, screen) == w) return true;
        return false;
    };
    const auto isWatched = [&](Window w) {
        return std::find(watched_.begin(), watched_.end(), w) != watched_.end();
    };
    switch (event.type) {
        case FocusIn:
        case FocusOut:
            if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab)
                listener_(WatchedChange::GrabMoved, event.xfocus.window);
            else if (isRoot(event.xfocus.window))
                return;  // the focus moving among other windows
            else if (event.xfocus.detail == NotifyPointer || event.xfocus.detail == NotifyInferior)
                return;  // within the window itself
            else
                listener_(event.type == FocusIn ? WatchedChange::Focused : WatchedChange::FocusLeft,
                          event.xfocus.window);
            return;
        case EnterNotify:
        case LeaveNotify:
            if (event.xcrossing.mode == NotifyGrab || event.xcrossing.mode == NotifyUngrab)
                listener_(WatchedChange::GrabMoved, event.xcrossing.window);
            else if (event.type == EnterNotify && isWatched(event.xcrossing.window))
                listener_(WatchedChange::PointerEntered, event.xcrossing.window);
            return;
        case MapNotify:
            if (isRoot(event.xmap.event))
                listener_(WatchedChange::StackChanged, event.xmap.window);
            else if (isWatched(event.xmap.window))
                listener_(WatchedChange::Mapped, event.xmap.window);
            return;
        case UnmapNotify:
            // A window manager hides a managed window by unmapping its
            // frame: a top-level window of the root's.
            if (isRoot(event.xunmap.event))
                listener_(WatchedChange::StackChanged, event.xunmap.window);
            else if (isWatched(event.xunmap.window))
                listener_(WatchedChange::Unmapped, event.xunmap.window);
            return;
        case DestroyNotify:
            if (!isRoot(event.xdestroywindow.event) && isWatched(event.xdestroywindow.window)) {
                std::erase(watched_, event.xdestroywindow.window);
                listener_(WatchedChange::Destroyed, event.xdestroywindow.window);
            }
            return;
        case ConfigureNotify:
            if (isRoot(event.xconfigure.event))
                listener_(WatchedChange::StackChanged, event.xconfigure.window);
            return;
        case CirculateNotify:
            if (isRoot(event.xcirculate.event))
                listener_(WatchedChange::StackChanged, event.xcirculate.window);
            return;
        case ReparentNotify:
            // A window manager framing or unframing a window moves it in
            // or out of the root's stack.
            listener_(WatchedChange::StackChanged, event.xreparent.window);
            return;
        case PropertyNotify:
            if (isWatched(event.xproperty.window)) {
                static const Atom wmState = XInternAtom(dpy_, "WM_STATE", False);
                static const Atom netWmState = XInternAtom(dpy_, "_NET_WM_STATE", False);
                if (event.xproperty.atom == wmState || event.xproperty.atom == netWmState)
                    listener_(WatchedChange::StateChanged, event.xproperty.window);
            }
            return;
        default:
            return;
    }
}

}  // namespace tarv::x11
