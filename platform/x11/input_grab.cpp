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
GrabOutcome outcomeOf(Reply* reply, xcb_generic_error_t* error) {
    const GrabOutcome result = reply ? outcome(reply->status) : GrabOutcome::NotViewable;
    std::free(reply);
    std::free(error);
    return result;
}

}  // namespace

InputGrab::~InputGrab() { release(); }

// Both requests go out before either reply is awaited: one round trip.
InputGrab::Sequences InputGrab::request(unsigned long keyboardWindow, unsigned long pointerWindow) {
    xcb_connection_t* c = connection();
    dropCheck();
    Sequences sent;
    sent.keyboard = xcb_grab_keyboard(c, true, static_cast<xcb_window_t>(keyboardWindow), XCB_CURRENT_TIME,
                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)
                        .sequence;
    sent.pointer = xcb_grab_pointer(c, true, static_cast<xcb_window_t>(pointerWindow), pointerEvents,
                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME)
                       .sequence;
    xcb_flush(c);
    anyHeld_ = true;
    return sent;
}

GrabState InputGrab::await(Sequences requests) {
    xcb_connection_t* c = connection();
    GrabState state;
    xcb_generic_error_t* error = nullptr;
    state.keyboard = outcomeOf(xcb_grab_keyboard_reply(c, {requests.keyboard}, &error), error);
    error = nullptr;
    state.pointer = outcomeOf(xcb_grab_pointer_reply(c, {requests.pointer}, &error), error);
    return state;
}

GrabState InputGrab::take(unsigned long keyboardWindow, unsigned long pointerWindow) {
    if (!connection()) return {};
    return await(request(keyboardWindow, pointerWindow));
}

void InputGrab::send(unsigned long keyboardWindow, unsigned long pointerWindow) {
    if (!connection()) return;
    pending_ = request(keyboardWindow, pointerWindow);
}

GrabState InputGrab::check() {
    if (!connection() || !pending_) return {};
    const Sequences requests = *pending_;
    pending_.reset();
    return await(requests);
}

void InputGrab::dropCheck() {
    if (!pending_) return;
    xcb_connection_t* c = connection();
    xcb_discard_reply(c, pending_->keyboard);
    xcb_discard_reply(c, pending_->pointer);
    pending_.reset();
}

void InputGrab::release() {
    xcb_connection_t* c = connection();
    if (!c) return;
    dropCheck();
    if (!anyHeld_) return;
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_flush(c);
    anyHeld_ = false;
}

}  // namespace tarv::x11
