#include "platform/x11/lent_painter.h"

#include "platform/x11/display.h"
#include "platform/x11/x_error_trap.h"

#include <QImage>
#include <QWidget>
#include <unordered_map>

// Xlib's macros clash with Qt's headers: X headers come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarv::x11 {

namespace {

// What a lent control's window shows: its own pixmap, made once on the
// window and drawn anew for every change of look. The window may vanish
// with the other client's at any moment; the pixmap and the graphics
// context outlive it, so drawing into them never fails, and the requests
// on the window itself then fail as expected for such a window.
struct LentSurface {
    Window window = 0;
    QSize size;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    unsigned int depth = 0;
};

std::unordered_map<const QWidget*, LentSurface>& lentControls() {
    static std::unordered_map<const QWidget*, LentSurface> controls;
    return controls;
}

// Qt's 32-bit pixels as they lie in memory are the server's on a true-colour
// screen of 24 or 32 bits with the usual channel masks.
bool takesQtPixels(const XWindowAttributes& attributes) {
    const Visual* visual = attributes.visual;
    return (attributes.depth == 24 || attributes.depth == 32) && visual->red_mask == 0xff0000 &&
           visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff;
}

void release(Display* dpy, LentSurface& surface) {
    if (surface.gc) XFreeGC(dpy, surface.gc);
    if (surface.pixmap) XFreePixmap(dpy, surface.pixmap);
    surface = {};
}

// Made in a trap: the window may already be gone, and what is made on it
// then fails.
bool prepare(Display* dpy, Window window, QSize size, LentSurface& surface) {
    XErrorTrap trap(dpy);
    release(dpy, surface);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || !takesQtPixels(attributes)) return false;
    surface.pixmap = XCreatePixmap(dpy, window, static_cast<unsigned>(size.width()),
                                   static_cast<unsigned>(size.height()), static_cast<unsigned>(attributes.depth));
    surface.gc = XCreateGC(dpy, surface.pixmap, 0, nullptr);
    if (trap.failed()) {
        release(dpy, surface);
        return false;
    }
    surface.window = window;
    surface.size = size;
    surface.visual = attributes.visual;
    surface.depth = static_cast<unsigned>(attributes.depth);
    return true;
}

void paint(QWidget& widget, LentSurface& surface) {
    Display* dpy = display();
    const Window window = static_cast<Window>(widget.internalWinId());
    if (!dpy || !window || widget.size().isEmpty()) return;

    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image);

    if ((surface.window != window || surface.size != widget.size()) && !prepare(dpy, window, widget.size(), surface))
        return;
    const auto width = static_cast<unsigned>(image.width()), height = static_cast<unsigned>(image.height());
    XImage* pixels = XCreateImage(dpy, surface.visual, surface.depth, ZPixmap, 0, reinterpret_cast<char*>(image.bits()),
                                  width, height, 32, static_cast<int>(image.bytesPerLine()));
    if (!pixels) return;
    XPutImage(dpy, surface.pixmap, surface.gc, pixels, 0, 0, 0, 0, width, height);
    pixels->data = nullptr;  // the image's own
    XDestroyImage(pixels);
    // Set again after every change: the server may have kept a copy of the
    // pixmap's old contents.
    XSetWindowBackgroundPixmap(dpy, window, surface.pixmap);
    XClearWindow(dpy, window);
    XFlush(dpy);
}

}  // namespace

void paintLentControl(QWidget& control) { paint(control, lentControls()[&control]); }

void forgetLentControl(QWidget& control) {
    const auto found = lentControls().find(&control);
    if (found == lentControls().end()) return;
    if (Display* dpy = display()) release(dpy, found->second);
    lentControls().erase(found);
}

void repaintIfLent(QWidget& control) {
    const auto found = lentControls().find(&control);
    if (found != lentControls().end()) paint(control, found->second);
}

}  // namespace tarv::x11
