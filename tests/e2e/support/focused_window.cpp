#include "tests/e2e/support/focused_window.h"

#include "tests/e2e/support/wait_until.h"
#include "tests/e2e/support/x_input.h"

#include <X11/keysym.h>

namespace tarv::e2e {

FocusedWindow::FocusedWindow(XClient& x) : x_(x) {
    Display* dpy = x.display();
    // Left alone by a window manager, so that it maps at once and takes
    // the focus when told.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask;
    window_ = XCreateWindow(dpy, x.root(), 0, 0, 200, 100, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWEventMask, &attributes);
    XMapWindow(dpy, window_);
    XSync(dpy, False);
}

FocusedWindow::~FocusedWindow() { XDestroyWindow(x_.display(), window_); }

void FocusedWindow::takeFocus() {
    XSetInputFocus(x_.display(), window_, RevertToPointerRoot, CurrentTime);
    XSync(x_.display(), False);
}

int FocusedWindow::keyPressesReceived() {
    XSync(x_.display(), False);
    XEvent event;
    while (XCheckTypedWindowEvent(x_.display(), window_, KeyPress, &event)) ++keyPresses_;
    return keyPresses_;
}

::testing::AssertionResult FocusedWindow::receivesAKey() {
    if (auto mapped = waitUntil([&] { return viewable(); }, "the test window to be mapped"); !mapped)
        return mapped;
    takeFocus();
    const int before = keyPressesReceived();
    pressKey(x_.display(), XK_a);
    return waitUntil([&] { return keyPressesReceived() == before + 1; }, "the test window to get a key");
}

}  // namespace tarv::e2e
