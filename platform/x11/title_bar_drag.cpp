#include "platform/x11/title_bar_drag.h"

#include "platform/x11/display.h"
#include "platform/x11/window_rect.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <QWidget>
#include <cstdlib>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

// The frame belongs to the window manager and may vanish at any moment.
bool onTitleBar(Display* dpy, Window dialog, QPoint pointer) {
    XErrorTrap trap(dpy);
    const Window frame = rootChild(dpy, dialog);
    if (!frame || frame == dialog) return false;
    const auto outer = ownWindowRect(dpy, frame);
    const auto client = ownWindowRect(dpy, dialog);
    if (!outer || !client || trap.failed()) return false;
    return pointer.x() >= outer->left && pointer.x() < outer->right && pointer.y() >= outer->top &&
           pointer.y() < client->top;
}

}  // namespace

TitleBarDrag::TitleBarDrag() {
    timer_.setInterval(idlePollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
}

void TitleBarDrag::follow(unsigned long dialog) {
    if (asked_) {
        if (xcb_connection_t* c = connection()) xcb_discard_reply(c, question_);
        asked_ = false;
    }
    dialog_ = dialog;
    buttonDown_ = dragging_ = false;
    pollEvery(idlePollMs);
    if (dialog_)
        timer_.start();
    else
        timer_.stop();
}

void TitleBarDrag::pollEvery(int ms) {
    if (timer_.interval() != ms) timer_.setInterval(ms);
}

void TitleBarDrag::poll() {
    Display* dpy = display();
    if (!dpy || !dialog_) return;
    Window root = 0, child = 0;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &x, &y, &windowX, &windowY, &mask)) return;
    pointerSeen(QPoint(x, y), mask);
}

void TitleBarDrag::ask() {
    Display* dpy = display();
    xcb_connection_t* c = connection();
    if (!dpy || !c || !dialog_ || asked_) return;
    question_ = xcb_query_pointer(c, static_cast<xcb_window_t>(DefaultRootWindow(dpy))).sequence;
    asked_ = true;
}

void TitleBarDrag::answer() {
    xcb_connection_t* c = connection();
    if (!c || !asked_) return;
    asked_ = false;
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, {question_}, nullptr);
    if (!reply) return;
    const bool sameScreen = reply->same_screen;
    const QPoint pointer(reply->root_x, reply->root_y);
    const unsigned int mask = reply->mask;
    std::free(reply);
    if (!dialog_ || !sameScreen) return;
    pointerSeen(pointer, mask);
    if (!buttonDown_) timer_.start();
}

void TitleBarDrag::pointerSeen(QPoint pointer, unsigned int mask) {
    Display* dpy = display();
    if (!(mask & Button1Mask)) {
        buttonDown_ = dragging_ = false;
        pollEvery(idlePollMs);
        return;
    }
    pollEvery(dragPollMs);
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
