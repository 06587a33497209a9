#include "platform/x11/title_bar_drag.h"

#include "platform/x11/display.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <QWidget>

#include <X11/Xlib.h>

namespace tarv::x11 {

namespace {

// The window's place in root coordinates, its border included.
bool rootRect(Display* dpy, Window window, QRect& rect) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, window, &attributes)) return false;
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(dpy, window, attributes.root, 0, 0, &x, &y, &child)) return false;
    const int border = attributes.border_width;
    rect = QRect(x - border, y - border, attributes.width + 2 * border, attributes.height + 2 * border);
    return true;
}

// The frame belongs to the window manager and may vanish at any moment.
bool onTitleBar(Display* dpy, Window dialog, QPoint pointer) {
    XErrorTrap trap(dpy);
    const Window frame = rootChild(dpy, dialog);
    QRect outer, client;
    if (!frame || frame == dialog || !rootRect(dpy, frame, outer) || !rootRect(dpy, dialog, client) ||
        trap.failed())
        return false;
    return outer.contains(pointer) && pointer.y() < client.top();
}

}  // namespace

TitleBarDrag::TitleBarDrag() {
    timer_.setInterval(pollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
}

void TitleBarDrag::follow(unsigned long dialog) {
    dialog_ = dialog;
    buttonDown_ = dragging_ = false;
    if (dialog_)
        timer_.start();
    else
        timer_.stop();
}

void TitleBarDrag::poll() {
    Display* dpy = display();
    if (!dpy || !dialog_) return;
    Window root = 0, child = 0;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &x, &y, &windowX, &windowY, &mask)) return;
    const QPoint pointer(x, y);
    if (!(mask & Button1Mask)) {
        buttonDown_ = dragging_ = false;
        return;
    }
    QWidget* dialog = QWidget::find(static_cast<WId>(dialog_));
    if (!dialog || !dialog->isVisible()) return;
    if (!buttonDown_) {
        // A new press: on the title bar, that is in the frame above the
        // client area, it starts a drag. Where the frame is, the server
        // knows best.
        buttonDown_ = true;
        dragging_ = onTitleBar(dpy, dialog_, pointer);
        pointerStart_ = pointer;
        positionStart_ = dialog->pos();
        return;
    }
    if (!dragging_) return;
    const QPoint target = positionStart_ + (pointer - pointerStart_);
    if (dialog->pos() != target) dialog->move(target);
}

}  // namespace tarv::x11
