// Holds the keyboard and the pointer for one of the program's windows, so
// that no other client receives input while the screen saver runs.
//
// The grabs are taken with owner_events on: events meant for the
// program's own windows (a dialog above the saver) still reach them, and
// everything else is reported to the grabbing window. Right after a
// window maps a grab can fail, so it is retried until it holds.
#pragma once

#include <QTimer>
#include <cstdint>

namespace tarv::x11 {

class InputGrab {
public:
    InputGrab();
    ~InputGrab();

    // Keyboard and pointer to `window`, until release().
    void hold(unsigned long window);
    // The keyboard alone to another of the program's windows (a modal
    // dialog); the pointer stays where it is.
    void moveKeyboardTo(unsigned long window);
    void release();
    bool holding() const { return window_ != 0; }
    unsigned long window() const { return window_; }
    unsigned long keyboardWindow() const { return keyboardWindow_; }

private:
    void tryGrab();

    QTimer retry_;
    unsigned long window_ = 0;
    unsigned long keyboardWindow_ = 0;
    bool keyboardHeld_ = false;
    bool pointerHeld_ = false;
};

}  // namespace tarv::x11
