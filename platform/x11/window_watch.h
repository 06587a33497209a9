// Watches, on a connection of its own, everything on the display that can
// take the screen away from the saver: grabs that move, the program's own
// windows being unmapped, destroyed or iconified, and any top-level window
// that maps or restacks (override-redirect windows included).
//
// A connection of its own, because selecting the root's substructure on
// Qt's connection would feed Qt events about every other client's windows.
// The lock makes its requests here too (stacking, mapping, the focus), on
// its own windows and on others'. Its errors are told as those of Qt's
// connection are (see x_error_trap.h): the requests on other clients'
// windows, which may vanish at any moment, are made inside traps, and
// every other error is reported.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <vector>

typedef struct _XDisplay Display;
union _XEvent;

namespace tarv::x11 {

enum class WatchedChange {
    GrabMoved,       // a focus change or pointer crossing caused by a grab taken or let go
    Unmapped,        // one of the watched windows
    Destroyed,       // one of the watched windows
    StateChanged,    // the window manager's state of a watched window
    Mapped,          // one of the watched windows
    Focused,         // one of the watched windows took the keyboard focus
    FocusLeft,       // the keyboard focus left one of the watched windows
    StackChanged,    // a top-level window mapped, unmapped, moved in the stack or was reparented
    PointerEntered,  // the pointer, not grabbed, entered one of the watched windows
};

class WindowWatch {
public:
    using Listener = std::function<void(WatchedChange change, unsigned long window)>;

    // Opens its connection to Qt's display; does nothing without one.
    explicit WindowWatch(Listener listener);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool connected() const { return dpy_ != nullptr; }
    // The watcher's own connection, for requests that need no Qt window
    // state (stacking); null without a display.
    Display* display() const { return dpy_; }

    // Reports the changes of this window of the program's.
    void watch(unsigned long window);
    void unwatch(unsigned long window);

    // Reads and reports the events that have arrived, the ones that come
    // meanwhile at the event loop's next pass; also to be called after
    // requests on display(), which may have queued events that the socket
    // will not announce again.
    void drain();

private:
    void report(const _XEvent& event);

    Listener listener_;
    Display* dpy_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<unsigned long> watched_;
    bool draining_ = false;
    bool drainPosted_ = false;
};

}  // namespace tarv::x11
