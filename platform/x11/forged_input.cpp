#include "platform/x11/forged_input.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

// Xlib's macros clash with Qt's headers: X headers come last.
#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

// The server marks every event that a client sent rather than a device
// caused. Other clients' messages (a window manager's configure notices,
// its close requests, selection answers) come that way by design and go
// on; what a person does never does.
bool forgedInput(const xcb_generic_event_t& event) {
    if ((event.response_type & 0x80) == 0) return false;
    switch (event.response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY:
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT:
        case XCB_KEYMAP_NOTIFY:
            return true;
        default:
            // Extension events (the keyboard's state among them) are the
            // server's alone; a sent one is forged.
            return (event.response_type & 0x7f) >= 64;
    }
}

class ForgedInputFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        return eventType == "xcb_generic_event_t" &&
               forgedInput(*static_cast<const xcb_generic_event_t*>(message));
    }
};

}  // namespace

void ignoreForgedInput() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    static ForgedInputFilter filter;
    app->installNativeEventFilter(&filter);
}

}  // namespace tarv::x11
