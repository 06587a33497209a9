#include "platform/x11/window_messages.h"

#include "platform/forms/message_hook.h"
#include "platform/x11/display.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

// Xlib's macros clash with Qt's headers: X headers come last.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

class MessageFilter final : public QAbstractNativeEventFilter {
public:
    explicit MessageFilter(Display* dpy)
        : wmProtocols_(XInternAtom(dpy, "WM_PROTOCOLS", False)),
          wmDeleteWindow_(XInternAtom(dpy, "WM_DELETE_WINDOW", False)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != wmProtocols_ || client->format != 32 || client->data.data32[0] != wmDeleteWindow_)
            return false;
        return forms::deliverWindowMessage(static_cast<HWND>(client->window), forms::WM_CLOSE, 0, 0);
    }

private:
    Atom wmProtocols_;
    Atom wmDeleteWindow_;
};

}  // namespace

void deliverWindowMessages() {
    Display* dpy = display();
    QCoreApplication* app = QCoreApplication::instance();
    if (!dpy || !app) return;
    static MessageFilter filter(dpy);
    app->installNativeEventFilter(&filter);
}

}  // namespace tarv::x11
