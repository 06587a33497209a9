#include "platform/x11/screen_covers.h"

#include "platform/x11/x_error_trap.h"

#include <algorithm>

#include <X11/Xlib.h>

namespace tarv::x11 {

namespace {

// The pointer's events on a cover come to the program and go no further:
// no other client gets them through the root of the cover's screen.
constexpr long pointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
constexpr long keptEvents = pointerEvents | KeyPressMask | KeyReleaseMask;

// The pointer shows nothing over a cover, as over the saver.
Cursor makeBlankCursor(Display* dpy) {
    const char nothing = 0;
    const Pixmap empty = XCreateBitmapFromData(dpy, DefaultRootWindow(dpy), &nothing, 1, 1);
    XColor black{};
    const Cursor cursor = XCreatePixmapCursor(dpy, empty, empty, &black, &black, 0, 0);
    XFreePixmap(dpy, empty);
    return cursor;
}

bool coversScreen(const XWindowAttributes& attributes, Screen* screen) {
    return attributes.map_state == IsViewable && attributes.x <= 0 && attributes.y <= 0 &&
           attributes.x + attributes.width >= WidthOfScreen(screen) &&
           attributes.y + attributes.height >= HeightOfScreen(screen);
}

// Another client's window that is on the screen; it may vanish while it is
// asked about.
bool viewable(Display* dpy, Window window) {
    XErrorTrap trap(dpy);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(dpy, window, &attributes) && !trap.failed() &&
           attributes.map_state == IsViewable;
}

// Whether a window of another client lies above the cover; raises the cover
// over all of them when one does.
bool raisedAboveTheOthers(Display* dpy, Window cover, Window root) {
    Window rootOfTree = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, root, &rootOfTree, &parent, &children, &count)) return false;
    const Window* begin = children;
    const Window* end = children + count;
    const Window* at = std::find(begin, end, cover);
    const bool othersAbove =
        at == end || std::any_of(at + 1, end, [&](Window w) { return viewable(dpy, w); });
    if (children) XFree(children);
    if (othersAbove) XRaiseWindow(dpy, cover);
    return !othersAbove;
}

}  // namespace

ScreenCovers::~ScreenCovers() { uncover(); }

void ScreenCovers::cover(Display* dpy, unsigned long saverRoot) {
    uncover();
    if (!dpy || ScreenCount(dpy) < 2) return;
    dpy_ = dpy;
    blankCursor_ = makeBlankCursor(dpy_);
    for (int screen = 0; screen < ScreenCount(dpy_); ++screen)
        if (RootWindow(dpy_, screen) != saverRoot) covers_.push_back({screen, make(screen)});
    // Read at once by the lock's own connection.
    XSync(dpy_, False);
}

void ScreenCovers::uncover() {
    if (!dpy_) return;
    for (const Cover& cover : covers_) XDestroyWindow(dpy_, cover.window);
    covers_.clear();
    XFreeCursor(dpy_, blankCursor_);
    blankCursor_ = 0;
    XFlush(dpy_);
    dpy_ = nullptr;
}

unsigned long ScreenCovers::make(int screen) {
    Screen* s = ScreenOfDisplay(dpy_, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixelOfScreen(s);
    attributes.event_mask = pointerEvents;
    attributes.do_not_propagate_mask = keptEvents;
    attributes.cursor = blankCursor_;
    const Window window = XCreateWindow(
        dpy_, RootWindowOfScreen(s), 0, 0, static_cast<unsigned>(WidthOfScreen(s)),
        static_cast<unsigned>(HeightOfScreen(s)), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel | CWEventMask | CWDontPropagate | CWCursor, &attributes);
    XStoreName(dpy_, window, "tarv screen cover");
    // Another client may destroy it, as any window: the program's requests
    // on it then fail as expected, and the cover is made anew.
    windowMayVanish(window);
    XMapRaised(dpy_, window);
    return window;
}

bool ScreenCovers::keepOnTop(Display* requests) {
    if (!dpy_ || !requests) return true;
    bool coveredAll = true;
    bool made = false;
    for (Cover& cover : covers_) {
        Screen* screen = ScreenOfDisplay(requests, cover.screen);
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(requests, cover.window, &attributes)) {
            cover.window = make(cover.screen);
            coveredAll = false;
            made = true;
            continue;
        }
        if (!coversScreen(attributes, screen)) {
            coveredAll = false;
            XMoveResizeWindow(requests, cover.window, 0, 0, static_cast<unsigned>(WidthOfScreen(screen)),
                              static_cast<unsigned>(HeightOfScreen(screen)));
            if (attributes.map_state == IsUnmapped) XMapRaised(requests, cover.window);
        }
        if (!raisedAboveTheOthers(requests, cover.window, RootWindowOfScreen(screen))) coveredAll = false;
    }
    if (made) XSync(dpy_, False);
    XFlush(requests);
    return coveredAll;
}

std::vector<unsigned long> ScreenCovers::windows() const {
    std::vector<unsigned long> windows;
    for (const Cover& cover : covers_) windows.push_back(cover.window);
    return windows;
}

}  // namespace tarv::x11
