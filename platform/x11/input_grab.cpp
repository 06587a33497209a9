#include "platform/x11/input_grab.h"

#include "platform/x11/display.h"

#include <cstdlib>

#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

constexpr std::uint16_t pointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

GrabOutcome outcome(std::uint8_t status) {
    switch (status) {
        case XCB_GRAB_STATUS_SUCCESS:
            return GrabOutcome::Held;
        case XCB_GRAB_STATUS_ALREADY_GRABBED:
            return GrabOutcome::HeldElsewhere;
        case XCB_GRAB_STATUS_FROZEN:
            return GrabOutcome::Frozen;
        case XCB_GRAB_STATUS_NOT_VIEWABLE:
            return GrabOutcome::NotViewable;
        default:
            return GrabOutcome::InvalidTime;
    }
}

// A reply's status; a request that failed outright (the window is gone)
// counts as a window that cannot be seen.
template <class Reply>
GrabOutcome await(Reply* reply, xcb_generic_error_t* error) {
    const GrabOutcome result = reply ? outcome(reply->status) : GrabOutcome::NotViewable;
    std::free(reply);
    std::free(error);
    return result;
}

}  // namespace

const char* describe(GrabOutcome outcome) {
    switch (outcome) {
        case GrabOutcome::Held:
            return "held";
        case GrabOutcome::HeldElsewhere:
            return "another program holds it";
        case GrabOutcome::Frozen:
            return "another program has frozen it";
        case GrabOutcome::NotViewable:
            return "the saver's window is not on the screen";
        case GrabOutcome::InvalidTime:
            return "the server refused the time of the request";
        case GrabOutcome::NoDisplay:
            return "there is no X display";
    }
    return "unknown";
}

InputGrab::~InputGrab() { release(); }

GrabState InputGrab::take(unsigned long keyboardWindow, unsigned long pointerWindow) {
    xcb_connection_t* c = connection();
    if (!c) return {};
    // Both requests go out before either reply is awaited: one round trip.
    const auto keyboard = xcb_grab_keyboard(c, true, static_cast<xcb_window_t>(keyboardWindow),
                                            XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_grab_pointer_cookie_t pointer{};
    if (pointerWindow)
        pointer =
            xcb_grab_pointer(c, true, static_cast<xcb_window_t>(pointerWindow), pointerEvents,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    else if (pointerHeld_)
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);

    GrabState state;
    xcb_generic_error_t* error = nullptr;
    state.keyboard = await(xcb_grab_keyboard_reply(c, keyboard, &error), error);
    if (pointerWindow) {
        error = nullptr;
        state.pointer = await(xcb_grab_pointer_reply(c, pointer, &error), error);
    } else {
        state.pointer = GrabOutcome::Held;
        xcb_flush(c);
    }
    pointerHeld_ = pointerWindow && state.pointer == GrabOutcome::Held;
    anyHeld_ = true;
    return state;
}

void InputGrab::release() {
    xcb_connection_t* c = connection();
    if (!c || !anyHeld_) return;
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_flush(c);
    anyHeld_ = pointerHeld_ = false;
}

}  // namespace tarv::x11
