// tarv-bench-floor: the least an X client can do for the saver's
// animation, as the floor the saver is measured against. A black window
// covering the screen; three 85 x 78 sprites at 20 frames a second, each
// frame clearing the old rectangle and putting the new one; one flush a
// frame, no round trip.
//
//   tarv-bench-floor put    sprites sent with XPutImage every frame
//   tarv-bench-floor copy   sprites uploaded once as server-side pixmaps,
//                           copied with XCopyArea
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int spriteWidth = 85, spriteHeight = 78, sprites = 3;
constexpr long frameNanoseconds = 50'000'000;

struct Sprite {
    int x, y;
};

}  // namespace

int main(int argc, char** argv) {
    const bool copy = argc > 1 && std::strcmp(argv[1], "copy") == 0;
    if (argc < 2 || (!copy && std::strcmp(argv[1], "put") != 0)) {
        std::fputs("usage: tarv-bench-floor put|copy\n", stderr);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    const int screen = DefaultScreen(dpy);
    const int width = DisplayWidth(dpy, screen), height = DisplayHeight(dpy, screen);
    const Window root = RootWindow(dpy, screen);
    const unsigned long black = BlackPixel(dpy, screen);
    const Window window = XCreateSimpleWindow(dpy, root, 0, 0, width, height, 0, black, black);
    XStoreName(dpy, window, "tarv bench floor");
    XSelectInput(dpy, window, ExposureMask);
    const GC gc = XCreateGC(dpy, window, 0, nullptr);

    // A sprite of green bands on black, like a flyer frame.
    Visual* visual = DefaultVisual(dpy, screen);
    const int depth = DefaultDepth(dpy, screen);
    std::vector<char> pixels(spriteWidth * spriteHeight * 4);
    XImage* image = XCreateImage(dpy, visual, depth, ZPixmap, 0, pixels.data(), spriteWidth, spriteHeight, 32, 0);
    for (int y = 0; y < spriteHeight; ++y)
        for (int x = 0; x < spriteWidth; ++x) XPutPixel(image, x, y, (x / 8 + y / 8) % 2 ? 0x30d030 : 0);
    Pixmap pixmap = 0;
    if (copy) {
        pixmap = XCreatePixmap(dpy, window, spriteWidth, spriteHeight, depth);
        XPutImage(dpy, pixmap, gc, image, 0, 0, 0, 0, spriteWidth, spriteHeight);
    }

    XMapWindow(dpy, window);
    XEvent event;
    do XNextEvent(dpy, &event);
    while (event.type != Expose);

    Sprite flock[sprites] = {{0, 0}, {57, 52}, {-42, 78}};
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        XSetForeground(dpy, gc, black);
        for (Sprite& s : flock) {
            XFillRectangle(dpy, window, gc, s.x, s.y, spriteWidth, spriteHeight);
            s.x = s.x > width ? -spriteWidth : s.x + 7;
            s.y = 20 + (s.y + 3) % (height / 2 - spriteHeight - 20);
            if (copy)
                XCopyArea(dpy, pixmap, window, gc, 0, 0, spriteWidth, spriteHeight, s.x, s.y);
            else
                XPutImage(dpy, window, gc, image, 0, 0, s.x, s.y, spriteWidth, spriteHeight);
        }
        XFlush(dpy);
        // Exposures are answered by the next frame's rectangles; none come
        // on a bare server.
        while (XPending(dpy)) XNextEvent(dpy, &event);
        next.tv_nsec += frameNanoseconds;
        if (next.tv_nsec >= 1'000'000'000) next.tv_nsec -= 1'000'000'000, ++next.tv_sec;
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}
