// A small X11 program that makes failing requests in one named way, with
// the program's error reporting installed, and tells on stdout what its
// traps saw. The X error tests run it and read its output.
//
//   x_error_probe <case>
#include "platform/x11/display.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/window_watch.h"
#include "platform/x11/x_error_trap.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

using tarv::x11::XErrorTrap;

Display* dpy() { return tarv::x11::display(); }

Window liveWindow() {
    static const Window window = XCreateSimpleWindow(dpy(), DefaultRootWindow(dpy()), 0, 0, 10, 10, 0, 0, 0);
    return window;
}

// A window id that names no window any more.
Window deadWindow() {
    static const Window window = [] {
        const Window w = XCreateSimpleWindow(dpy(), DefaultRootWindow(dpy()), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(dpy(), w);
        XSync(dpy(), False);
        return w;
    }();
    return window;
}

void say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

const char* verdict(XErrorTrap& trap) { return trap.failed() ? "failed" : "ok"; }

// A request Qt makes on its own connection fails on the server; its error
// comes back through Qt's event handling. A property change on a window of
// ours follows it, and the program waits for that change's event: the
// error, sent before it, has been handled by then.
class PropertyMarker final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) seen = true;
        return false;
    }
    bool seen = false;
};

// Qt's connection, and a marker after its requests (see PropertyMarker).
void onQtConnection(const std::function<void(xcb_connection_t*)>& requests) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    PropertyMarker marker;
    qApp->installNativeEventFilter(&marker);
    XSelectInput(dpy(), liveWindow(), PropertyChangeMask);
    XSync(dpy(), False);
    requests(connection);
    const xcb_atom_t atom = XCB_ATOM_WM_NAME;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(liveWindow()), atom,
                        XCB_ATOM_STRING, 8, 1, "m");
    xcb_flush(connection);
    while (!marker.seen) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qApp->removeNativeEventFilter(&marker);
}

// A window id of another client's that names no window any more, as the
// window manager's frame of a window it has just let go.
Window anotherClientsDeadWindow() {
    Display* other = XOpenDisplay(nullptr);
    const Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(other, w);
    XCloseDisplay(other);
    return w;
}

// Qt asks where another client's window lies, after it has gone.
void qtAsksAboutAnotherClientsGoneWindow() {
    const Window gone = anotherClientsDeadWindow();
    onQtConnection([gone](xcb_connection_t* c) {
        xcb_translate_coordinates_unchecked(c, static_cast<xcb_window_t>(liveWindow()),
                                            static_cast<xcb_window_t>(gone), 0, 0);
    });
}

void qtRequestFails() {
    onQtConnection([](xcb_connection_t* c) { xcb_map_window(c, static_cast<xcb_window_t>(deadWindow())); });
}

// Qt makes a graphics context for a window that is gone, then uses it.
void qtUsesAGraphicsContextOfAGoneWindow() {
    onQtConnection([](xcb_connection_t* c) {
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, static_cast<xcb_window_t>(deadWindow()), 0, nullptr);
        const std::uint32_t foreground = 0;
        xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &foreground);
        xcb_free_gc(c, gc);
    });
}

// The lock's requests on the window watch's own connection.
void onTheWatchsConnection(const std::function<void(Display*)>& requests) {
    tarv::x11::WindowWatch watch([](tarv::x11::WatchedChange, unsigned long) {});
    requests(watch.display());
    XSync(watch.display(), False);
}

// Qt makes a pixmap for a window that is gone, then frees it.
void qtUsesAPixmapOfAGoneWindow() {
    onQtConnection([](xcb_connection_t* c) {
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        xcb_create_pixmap(c, 24, pixmap, static_cast<xcb_window_t>(deadWindow()), 4, 4);
        xcb_free_pixmap(c, pixmap);
    });
}

// Resources of the program's own, made on a window that stays.
Pixmap freedPixmap() {
    const Pixmap pixmap = XCreatePixmap(dpy(), liveWindow(), 4, 4, DefaultDepth(dpy(), DefaultScreen(dpy())));
    XFreePixmap(dpy(), pixmap);
    return pixmap;
}

const std::map<std::string, std::function<void()>> cases = {
    {"untrapped",
     [] {
         XMapWindow(dpy(), deadWindow());
         XSync(dpy(), False);
     }},
    {"untrapped-of-qt", qtRequestFails},
    {"vanishing-of-qt",
     [] {
         tarv::x11::windowMayVanish(deadWindow());
         qtRequestFails();
     }},
    {"vanishing-gc-of-qt",
     [] {
         tarv::x11::windowMayVanish(deadWindow());
         qtUsesAGraphicsContextOfAGoneWindow();
     }},
    {"vanishing-pixmap-of-qt",
     [] {
         tarv::x11::windowMayVanish(deadWindow());
         qtUsesAPixmapOfAGoneWindow();
     }},
    {"gc-of-qt", qtUsesAGraphicsContextOfAGoneWindow},
    {"another-clients-gone-window-of-qt", qtAsksAboutAnotherClientsGoneWindow},
    // The focus on a window of the program's that is not mapped.
    {"watch-own-window",
     [] {
         liveWindow();
         XSync(dpy(), False);  // the window exists for the other connection
         onTheWatchsConnection(
             [](Display* watch) { XSetInputFocus(watch, liveWindow(), RevertToParent, CurrentTime); });
     }},
    // Where another client's window lies that has gone meanwhile.
    {"watch-gone-window-of-another-client",
     [] {
         const Window gone = anotherClientsDeadWindow();
         onTheWatchsConnection([gone](Display* watch) { tarv::x11::rootChild(watch, gone); });
     }},
    // A window of the program's that another client may destroy is gone,
    // and a graphics context and a pixmap Qt made for it with it; then a
    // pixmap of the program's own is freed twice.
    {"vanishing-pixmap-then-own-pixmap",
     [] {
         tarv::x11::windowMayVanish(deadWindow());
         qtUsesAGraphicsContextOfAGoneWindow();
         qtUsesAPixmapOfAGoneWindow();
         XFreePixmap(dpy(), freedPixmap());
         XSync(dpy(), False);
     }},
    {"vanishing-pixmap-then-own-pixmap-of-qt",
     [] {
         tarv::x11::windowMayVanish(deadWindow());
         qtUsesAPixmapOfAGoneWindow();
         const Pixmap pixmap = freedPixmap();
         XSync(dpy(), False);
         onQtConnection(
             [pixmap](xcb_connection_t* c) { xcb_free_pixmap(c, static_cast<xcb_pixmap_t>(pixmap)); });
     }},
    {"trapped",
     [] {
         XErrorTrap trap;
         XMapWindow(dpy(), deadWindow());
         say(verdict(trap));
     }},
    {"trapped-then-untrapped",
     [] {
         {
             XErrorTrap trap;
             XMapWindow(dpy(), deadWindow());
         }
         XUnmapWindow(dpy(), deadWindow());
         XSync(dpy(), False);
     }},
    {"before-the-trap",
     [] {
         XMapWindow(dpy(), deadWindow());
         XErrorTrap trap;
         XMapWindow(dpy(), liveWindow());
         say(verdict(trap));
     }},
    {"inner-fails",
     [] {
         XErrorTrap outer;
         XMapWindow(dpy(), liveWindow());
         {
             XErrorTrap inner;
             XMapWindow(dpy(), deadWindow());
             say(verdict(inner));
         }
         say(verdict(outer));
     }},
    {"outer-fails",
     [] {
         XErrorTrap outer;
         XMapWindow(dpy(), deadWindow());
         {
             XErrorTrap inner;
             XMapWindow(dpy(), liveWindow());
             say(verdict(inner));
         }
         say(verdict(outer));
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !cases.contains(argv[1])) {
        std::fprintf(stderr, "usage: x_error_probe <case>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    tarv::x11::reportUntrappedXErrors();
    cases.at(argv[1])();
    say("went on");
    return EXIT_SUCCESS;
}
