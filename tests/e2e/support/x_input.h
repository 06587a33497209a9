#pragma once

#include <X11/Xlib.h>
#include <chrono>
#include <functional>
#include <vector>

namespace tarv::e2e {

struct Point {
    int x = 0, y = 0;
};

// Input through XTest, which the server treats like real devices: grabs and
// focus apply to it. Events sent with XSendEvent would bypass both.
void pressKey(Display* dpy, KeySym key);  // press and release
// The key with a modifier held: Shift+F10, Alt+F4, an access key.
void pressWith(Display* dpy, KeySym modifier, KeySym key);
void clickButton(Display* dpy, unsigned button = Button1);
void movePointerTo(Display* dpy, Point to);

// One motion per point, each sent once the server has moved the pointer for
// the one before and spaced, so that the client sees each as an event of its
// own rather than one merged move (Qt keeps only the last of the moves that
// wait together); afterEach, when given, runs after every move (to wait
// until the client has taken it). The points must differ from each other
// and from where the pointer starts.
void movePointerThrough(Display* dpy, const std::vector<Point>& points,
                        const std::function<void()>& afterEach = {},
                        std::chrono::milliseconds gap = std::chrono::milliseconds(80));

// The input a person could direct at a client: keys, buttons and moves.
inline constexpr long personsInput =
    KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
bool isPersonsInput(const XEvent& event);

// Distinct points on a diagonal, for counting moves.
std::vector<Point> diagonalPoints(int count, Point start = {100, 80}, Point step = {23, 17});

}  // namespace tarv::e2e
