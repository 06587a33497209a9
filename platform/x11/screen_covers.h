// A display may have more than one X screen, and the saver's window lies on
// one of them. Every other screen gets a cover of the program's own while
// the saver runs: a black override-redirect window over the whole screen,
// above every other client's window there, that never takes the keyboard
// focus and takes every click and move of the pointer on its screen, so
// that nothing there reaches another client.
//
// The covers are made on Qt's connection, the one that takes the grabs: a
// button held down on a cover gives that connection the pointer, which its
// grab then takes over, whereas a pointer held through another connection
// of the program would keep the grab from it. Qt does not know them: their
// input goes to the saver's window (see root_grab_input.h), as input
// anywhere on the display does.
#pragma once

#include <vector>

typedef struct _XDisplay Display;

namespace tarv::x11 {

class ScreenCovers {
public:
    ScreenCovers() = default;
    ~ScreenCovers();
    ScreenCovers(const ScreenCovers&) = delete;
    ScreenCovers& operator=(const ScreenCovers&) = delete;

    // Covers every screen of the display but the one of `saverRoot`.
    void cover(Display* dpy, unsigned long saverRoot);
    void uncover();

    // Each cover mapped again, back over its whole screen and above every
    // other window there, made anew when another client destroyed it;
    // requests on `requests`, a connection to the same display. Returns
    // whether every cover covered its screen before anything was asked.
    bool keepOnTop(Display* requests);

    std::vector<unsigned long> windows() const;

private:
    struct Cover {
        int screen = 0;
        unsigned long window = 0;
    };
    unsigned long make(int screen);

    Display* dpy_ = nullptr;
    unsigned long blankCursor_ = 0;
    std::vector<Cover> covers_;
};

}  // namespace tarv::x11
