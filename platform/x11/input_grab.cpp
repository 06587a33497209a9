#include "platform/x11/input_grab.h"

#include "platform/x11/display.h"

#include <X11/Xlib.h>

namespace tarv::x11 {

namespace {
constexpr int retryMs = 20;
constexpr unsigned pointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
}  // namespace

InputGrab::InputGrab() {
    retry_.setInterval(retryMs);
    QObject::connect(&retry_, &QTimer::timeout, [this] { tryGrab(); });
}

InputGrab::~InputGrab() { release(); }

void InputGrab::hold(unsigned long window) {
    window_ = window;
    keyboardWindow_ = window;
    keyboardHeld_ = pointerHeld_ = false;
    tryGrab();
}

void InputGrab::moveKeyboardTo(unsigned long window) {
    if (!holding()) return;
    keyboardWindow_ = window;
    keyboardHeld_ = false;
    tryGrab();
}

void InputGrab::release() {
    retry_.stop();
    if (!holding()) return;
    window_ = keyboardWindow_ = 0;
    keyboardHeld_ = pointerHeld_ = false;
    if (Display* dpy = display()) {
        XUngrabKeyboard(dpy, CurrentTime);
        XUngrabPointer(dpy, CurrentTime);
        XFlush(dpy);
    }
}

void InputGrab::tryGrab() {
    Display* dpy = display();
    if (!dpy || !holding()) return;
    if (!keyboardHeld_)
        keyboardHeld_ = XGrabKeyboard(dpy, keyboardWindow_, True, GrabModeAsync, GrabModeAsync,
                                      CurrentTime) == GrabSuccess;
    if (!pointerHeld_)
        pointerHeld_ = XGrabPointer(dpy, window_, True, pointerEvents, GrabModeAsync, GrabModeAsync, None,
                                    None, CurrentTime) == GrabSuccess;
    if (keyboardHeld_ && pointerHeld_)
        retry_.stop();
    else if (!retry_.isActive())
        retry_.start();
}

}  // namespace tarv::x11
