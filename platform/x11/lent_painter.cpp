#include "platform/x11/lent_painter.h"

#include "platform/forms/lent_painting.h"
#include "platform/x11/display.h"
#include "platform/x11/x_error_trap.h"

#include <QImage>
#include <QWidget>
#include <unordered_set>

// Xlib's macros clash with Qt's headers: X headers come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarv::x11 {

namespace {

std::unordered_set<const QWidget*>& lentControls() {
    static std::unordered_set<const QWidget*> controls;
    return controls;
}

// Qt's 32-bit pixels as they lie in memory are the server's on a true-colour
// screen of 24 or 32 bits with the usual channel masks.
bool takesQtPixels(const XWindowAttributes& attributes) {
    const Visual* visual = attributes.visual;
    return (attributes.depth == 24 || attributes.depth == 32) && visual->red_mask == 0xff0000 &&
           visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff;
}

void paint(QWidget& widget) {
    Display* dpy = display();
    const Window window = static_cast<Window>(widget.internalWinId());
    if (!dpy || !window || widget.size().isEmpty()) return;

    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image);

    XErrorTrap trap(dpy);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || !takesQtPixels(attributes)) return;
    const auto width = static_cast<unsigned>(image.width()), height = static_cast<unsigned>(image.height());
    XImage* pixels = XCreateImage(dpy, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                                  reinterpret_cast<char*>(image.bits()), width, height, 32,
                                  static_cast<int>(image.bytesPerLine()));
    if (!pixels) return;
    const Pixmap background =
        XCreatePixmap(dpy, window, width, height, static_cast<unsigned>(attributes.depth));
    const GC gc = XCreateGC(dpy, background, 0, nullptr);
    XPutImage(dpy, background, gc, pixels, 0, 0, 0, 0, width, height);
    pixels->data = nullptr;  // the image's own
    XDestroyImage(pixels);
    XFreeGC(dpy, gc);
    // The window keeps the pixmap as long as it is its background.
    XSetWindowBackgroundPixmap(dpy, window, background);
    XFreePixmap(dpy, background);
    XClearWindow(dpy, window);
}

void paintIfLent(QWidget& control) {
    if (lentControls().contains(&control)) paint(control);
}

}  // namespace

void paintLentControl(QWidget& control) {
    lentControls().insert(&control);
    paint(control);
}

void forgetLentControl(QWidget& control) { lentControls().erase(&control); }

void installLentPainter() { forms::setLentPainter(paintIfLent); }

}  // namespace tarv::x11
