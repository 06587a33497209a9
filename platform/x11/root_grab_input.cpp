#include "platform/x11/root_grab_input.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace tarv::x11 {

RootGrabInput::RootGrabInput() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

RootGrabInput::~RootGrabInput() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool RootGrabInput::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!root_ || eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
            break;
        default:
            return false;
    }
    // Key, button and motion events share this layout.
    auto* input = reinterpret_cast<xcb_key_press_event_t*>(event);
    // Besides the root's, the events that the server sent to a window of
    // the program's that is gone by the time they are read (a dialog that
    // the key before them closed): Qt would drop them.
    if (input->event != root_ && QWidget::find(static_cast<WId>(input->event))) return false;
    const QWidget* saver = QWidget::find(static_cast<WId>(saver_));
    if (!saver || !saver->isVisible()) return false;
    const std::uint8_t type = event->response_type & 0x7f;
    const bool key = type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE;
    const unsigned long keyWindow = key && keyWindow_ ? keyWindow_() : 0;
    if (keyWindow && keyWindow != saver_) {
        // Qt hands keys to the window's focus widget: where they are
        // reported does not count.
        input->event = static_cast<xcb_window_t>(keyWindow);
        input->child = XCB_NONE;
        return false;
    }
    // The saver covers the screen from its top-left corner (a cover's
    // place, on its own screen, serves as well: the saver counts moves,
    // whatever their place).
    input->event = static_cast<xcb_window_t>(saver_);
    input->child = XCB_NONE;
    input->event_x = input->root_x;
    input->event_y = input->root_y;
    return false;
}

}  // namespace tarv::x11
