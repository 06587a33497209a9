#include "platform/x11/dialog_frame.h"

#include "platform/x11/display.h"
#include "platform/x11/native_window.h"
#include "platform/x11/put_image.h"
#include "platform/x11/x_error_trap.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>

// Xlib's macros clash with Qt's headers: X headers come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

constexpr long pointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// The classic dialog look: a grey border with light and dark edges, a
// dark blue title bar with the caption in white, a grey close box.
const QColor face{0xC0, 0xC0, 0xC0};
const QColor light{0xFF, 0xFF, 0xFF};
const QColor shadow{0x80, 0x80, 0x80};
const QColor dark{0x40, 0x40, 0x40};
const QColor titleBlue{0x00, 0x00, 0x80};
const QColor captionWhite{0xFF, 0xFF, 0xFF};
const QColor glyphBlack{0x00, 0x00, 0x00};

void raisedEdge(QPainter& painter, const QRect& r) {
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

QWidget* widgetOf(unsigned long window) { return QWidget::find(static_cast<WId>(window)); }

}  // namespace

DialogFrame::DialogFrame(unsigned long dialog) : dialog_(dialog) {
    pointerPoll_.setTimerType(Qt::PreciseTimer);
    pointerPoll_.setInterval(pointerPollMs);
    QObject::connect(&pointerPoll_, &QTimer::timeout, [this] { pollThePointer(); });
    Display* dpy = display();
    if (!dpy) return;
    // The dialog may be gone already (another client destroyed it): then
    // there is nothing to frame, and it closes.
    XErrorTrap trap(dpy);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, dialog_, &attributes) || trap.failed()) return;
    client_ = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    make();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
    if (attributes.map_state != IsUnmapped) showAsTheDialogIs();
}

DialogFrame::~DialogFrame() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
    Display* dpy = display();
    if (!dpy || !window_) return;
    XDestroyWindow(dpy, window_);
    if (picture_) XFreePixmap(dpy, picture_);
    XFlush(dpy);
}

QRect DialogFrame::outer() const {
    return client_.adjusted(-extents.left, -extents.top, extents.right, extents.bottom);
}

QRect DialogFrame::titleBar() const {
    return QRect(border, border, outer().width() - 2 * border, titleBarHeight);
}

QRect DialogFrame::closeBox() const {
    const QRect bar = titleBar();
    const int height = bar.height() - 4;
    return QRect(bar.right() - 2 - (height + 2) + 1, bar.top() + 2, height + 2, height);
}

bool DialogFrame::dialogShown() const {
    const QWidget* widget = widgetOf(dialog_);
    return widget && widget->isVisible();
}

void DialogFrame::make() {
    Display* dpy = display();
    const QRect r = outer();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(dpy, DefaultScreen(dpy));
    attributes.event_mask = pointerEvents | StructureNotifyMask;
    attributes.do_not_propagate_mask = pointerEvents;
    window_ = XCreateWindow(dpy, DefaultRootWindow(dpy), r.x(), r.y(), static_cast<unsigned>(r.width()),
                            static_cast<unsigned>(r.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel | CWEventMask | CWDontPropagate, &attributes);
    XStoreName(dpy, window_, "tarv dialog frame");
    std::string name = programWindowClass;  // Xlib asks for writable text
    XClassHint classHint{name.data(), name.data()};
    XSetClassHint(dpy, window_, &classHint);
    // Another client may destroy it, as any window: the program's requests
    // on it then fail as expected, and the frame is made anew.
    windowMayVanish(window_);
    mapped_ = false;
    draw();
}

// The look is the window's background: the server draws every exposure
// itself, and the program draws only when the size changes.
void DialogFrame::draw() {
    Display* dpy = display();
    xcb_connection_t* c = connection();
    const QRect r = outer();
    if (!c || r.isEmpty() || DefaultDepth(dpy, DefaultScreen(dpy)) != 24 || !takesRgb32AsItIs(c)) return;
    QImage image(r.size(), QImage::Format_RGB32);
    image.fill(face);
    {
        QPainter painter(&image);
        raisedEdge(painter, QRect(QPoint(0, 0), r.size()));
        painter.setPen(shadow);
        painter.drawRect(
            QRect(border - 1, border - 1, r.width() - 2 * border + 1, r.height() - 2 * border + 1));
        const QRect bar = titleBar();
        painter.fillRect(bar, titleBlue);
        const QRect box = closeBox();
        painter.fillRect(box, face);
        raisedEdge(painter, box);
        // The cross of the close box.
        const QRect cross = box.adjusted(5, 4, -5, -4);
        painter.setPen(QPen(glyphBlack, 2));
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
        QFont font = QApplication::font();
        font.setBold(true);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(captionWhite);
        const QWidget* widget = widgetOf(dialog_);
        const QRect text(bar.left() + 4, bar.top(), box.left() - bar.left() - 8, bar.height());
        const QString caption = widget ? widget->windowTitle() : QString();
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(caption, Qt::ElideRight, text.width()));
    }
    const Pixmap picture =
        XCreatePixmap(dpy, window_, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()), 24);
    const GC gc = XCreateGC(dpy, picture, 0, nullptr);
    XFlush(dpy);  // Xlib's requests before the ones on the same connection through XCB
    put(c, static_cast<std::uint32_t>(picture), static_cast<std::uint32_t>(XGContextFromGC(gc)), image, 0, 0);
    xcb_flush(c);
    XFreeGC(dpy, gc);
    XSetWindowBackgroundPixmap(dpy, window_, picture);
    XClearWindow(dpy, window_);
    if (picture_) XFreePixmap(dpy, picture_);
    picture_ = picture;
    XFlush(dpy);
}

void DialogFrame::place() {
    Display* dpy = display();
    const QRect r = outer();
    XMoveResizeWindow(dpy, window_, r.x(), r.y(), static_cast<unsigned>(r.width()),
                      static_cast<unsigned>(r.height()));
    XFlush(dpy);
}

void DialogFrame::stackBelowTheDialog() {
    // Another client may have put the dialog inside a window of its own,
    // where it is no sibling of the frame's until the lock takes it back.
    XErrorTrap trap(display());
    XWindowChanges changes{};
    changes.sibling = dialog_;
    changes.stack_mode = Below;
    XConfigureWindow(display(), window_, CWSibling | CWStackMode, &changes);
}

void DialogFrame::showAsTheDialogIs() {
    Display* dpy = display();
    if (!mapped_) {
        stackBelowTheDialog();
        XMapWindow(dpy, window_);
        mapped_ = true;
    }
    XFlush(dpy);
}

void DialogFrame::moveTheDialogTo(QPoint pointer) {
    QWidget* widget = widgetOf(dialog_);
    if (!widget) return;
    const QPoint target = dialogStart_ + (pointer - pointerStart_);
    if (widget->pos() == target) return;
    widget->move(target);
    // At once rather than when the dialog's move is told.
    client_.moveTopLeft(widget->pos());
    place();
}

void DialogFrame::pollThePointer() {
    Display* dpy = display();
    Window root = 0, child = 0;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (!dpy || !XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &x, &y, &windowX, &windowY, &mask))
        return;
    if (!(mask & Button1Mask)) {
        dragging_ = closePressed_ = false;
        pointerPoll_.stop();
        return;
    }
    if (dragging_) moveTheDialogTo(QPoint(x, y));
}

void DialogFrame::closeTheDialog() {
    // Once this event has been dealt with: the dialog's close may destroy
    // the frame.
    QPointer<QWidget> widget = widgetOf(dialog_);
    QTimer::singleShot(0, widget, [widget] {
        if (widget && widget->isVisible()) widget->close();
    });
}

bool DialogFrame::pointerInput(std::uint8_t type, const void* message) {
    // Button and motion events share this layout.
    const auto* input = static_cast<const xcb_button_press_event_t*>(message);
    const bool onFrame = input->event == window_;
    const QPoint pointer(input->root_x, input->root_y);
    const QPoint inFrame = pointer - outer().topLeft();
    switch (type) {
        case XCB_BUTTON_PRESS:
            if (!onFrame) return false;
            if (input->detail == XCB_BUTTON_INDEX_1 && !dragging_ && !closePressed_) {
                if (closeBox().contains(inFrame)) {
                    closePressed_ = true;
                } else if (titleBar().contains(inFrame)) {
                    QWidget* widget = widgetOf(dialog_);
                    dragging_ = widget != nullptr;
                    pointerStart_ = pointer;
                    dialogStart_ = widget ? widget->pos() : QPoint();
                }
                if (dragging_ || closePressed_) pointerPoll_.start();
            }
            return true;
        case XCB_BUTTON_RELEASE:
            if (input->detail == XCB_BUTTON_INDEX_1 && (dragging_ || closePressed_)) {
                if (closePressed_ && onFrame && closeBox().contains(inFrame)) closeTheDialog();
                if (dragging_) moveTheDialogTo(pointer);
                dragging_ = closePressed_ = false;
                pointerPoll_.stop();
                return true;
            }
            return onFrame;
        case XCB_MOTION_NOTIFY:
            if (dragging_) moveTheDialogTo(pointer);
            return onFrame || dragging_;
    }
    return false;
}

bool DialogFrame::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!window_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Another client's events are no one's input, and no news of the
    // dialog's or the frame's (the forged ones Qt is kept from, too).
    if (event->response_type & 0x80) return false;
    const std::uint8_t type = event->response_type & 0x7f;
    switch (type) {
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
            return pointerInput(type, message);
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
            if (configure->window == dialog_ && configure->event == dialog_) {
                const QRect now(configure->x, configure->y, configure->width, configure->height);
                const bool resized = now.size() != client_.size();
                client_ = now;
                if (resized) draw();
                place();
                // The dialog raised (Qt raises it as it shows): the frame
                // goes just below it again.
                if (mapped_ && configure->above_sibling != window_) stackBelowTheDialog();
                XFlush(display());
            } else if (configure->window == window_) {
                const QRect frame(configure->x, configure->y, configure->width, configure->height);
                if (frame != outer()) place();
                return true;
            }
            return false;
        }
        case XCB_MAP_NOTIFY: {
            const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
            if (map->window == dialog_ && map->event == dialog_) showAsTheDialogIs();
            return map->window == window_;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* unmap = static_cast<const xcb_unmap_notify_event_t*>(message);
            if (unmap->window == dialog_ && unmap->event == dialog_ && mapped_) {
                XUnmapWindow(display(), window_);
                mapped_ = false;
                XFlush(display());
            } else if (unmap->window == window_ && mapped_) {
                // Another client's doing: shown again at once.
                mapped_ = false;
                if (dialogShown()) showAsTheDialogIs();
                return true;
            }
            return unmap->window == window_;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
            if (destroy->window == window_) {
                // Another client destroyed it: made anew.
                if (picture_) XFreePixmap(display(), picture_);
                picture_ = 0;
                make();
                if (dialogShown()) showAsTheDialogIs();
                return true;
            }
            return false;
        }
    }
    return false;
}

}  // namespace tarv::x11
