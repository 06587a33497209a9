// Dragging a dialog by its window manager's title bar while the saver
// holds the keyboard.
//
// A window manager's interactive move takes the keyboard as well as the
// pointer (openbox does, so that Escape can cancel it) and gives the move
// up when it cannot: while the program holds the keyboard, pressing the
// title bar and moving the pointer does nothing. So while a dialog is open
// the program follows the pointer itself: a press of the first button on
// the dialog's title bar, then moves with the button held, move the
// dialog by as much as the pointer moved. The pointer is only looked at,
// never grabbed (the window manager's frame takes every event over it, so
// it is polled); the frame's own clicks, on its close box, stay the window
// manager's.
#pragma once

#include <QPoint>
#include <QTimer>

namespace tarv::x11 {

class TitleBarDrag {
public:
    TitleBarDrag();

    // Follows presses on this dialog's title bar; 0 stops.
    void follow(unsigned long dialog);

    // How often the pointer is looked at while a dialog is open: seldom
    // while no button is down, since a press that starts a drag is held far
    // longer than that; often while one is, so the dialog keeps up with
    // the pointer.
    static constexpr int idlePollMs = 100;
    static constexpr int dragPollMs = 15;

    // The pointer looked at along with another round trip to the server:
    // ask() sends the question, answer() reads the reply, which has come
    // by then with the other one, and acts on it. While answers come more
    // often than the idle pace, the idle timer never fires.
    void ask();
    void answer();

private:
    void poll();
    void pollEvery(int ms);
    void pointerSeen(QPoint pointer, unsigned int buttons);

    QTimer timer_;
    unsigned long dialog_ = 0;
    bool buttonDown_ = false;
    bool dragging_ = false;
    bool asked_ = false;
    unsigned int question_ = 0;  // the sequence number of the question asked
    QPoint pointerStart_;
    QPoint positionStart_;  // the dialog's position as Qt knows it
};

}  // namespace tarv::x11
