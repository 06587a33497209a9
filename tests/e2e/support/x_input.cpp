#include "tests/e2e/support/x_input.h"

#include <X11/extensions/XTest.h>
#include <thread>

namespace tarv::e2e {

void pressKey(Display* dpy, KeySym key) {
    const KeyCode code = XKeysymToKeycode(dpy, key);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XSync(dpy, False);
}

void pressWith(Display* dpy, KeySym modifier, KeySym key) {
    const KeyCode held = XKeysymToKeycode(dpy, modifier);
    XTestFakeKeyEvent(dpy, held, True, CurrentTime);
    pressKey(dpy, key);
    XTestFakeKeyEvent(dpy, held, False, CurrentTime);
    XSync(dpy, False);
}

void clickButton(Display* dpy, unsigned button) {
    XTestFakeButtonEvent(dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(dpy, button, False, CurrentTime);
    XSync(dpy, False);
}

void movePointerTo(Display* dpy, Point to) {
    XTestFakeMotionEvent(dpy, -1, to.x, to.y, CurrentTime);  // -1: the pointer's own screen
    XSync(dpy, False);
}

namespace {

bool pointerAt(Display* dpy, Point point) {
    Window root = 0, child = 0;
    int x = 0, y = 0, inX = 0, inY = 0;
    unsigned mask = 0;
    return XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &x, &y, &inX, &inY, &mask) &&
           x == point.x && y == point.y;
}

}  // namespace

void movePointerThrough(Display* dpy, const std::vector<Point>& points,
                        const std::function<void()>& afterEach, std::chrono::milliseconds gap) {
    for (Point point : points) {
        movePointerTo(dpy, point);
        // The server queues a faked move and may answer before it has dealt
        // with it: until the pointer is there, the client has not been sent
        // the move, and the next one would reach it together with this one,
        // merged into one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pointerAt(dpy, point) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(gap);
        if (afterEach) afterEach();
    }
}

std::vector<Point> diagonalPoints(int count, Point start, Point step) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) points.push_back({start.x + i * step.x, start.y + i * step.y});
    return points;
}

bool isPersonsInput(const XEvent& event) {
    switch (event.type) {
        case KeyPress:
        case KeyRelease:
        case ButtonPress:
        case ButtonRelease:
        case MotionNotify:
            return true;
        default:
            return false;
    }
}

}  // namespace tarv::e2e
