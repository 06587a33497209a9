// The active grabs of the keyboard and the pointer, taken on Qt's own
// connection so that the events they redirect reach Qt's windows.
//
// The grabs are taken with owner_events on: events meant for the
// program's own windows (a dialog above the saver) still reach them, and
// everything else is reported to the grabbing window. Taking a grab again
// on the window that already holds it changes nothing and sends no focus
// events, so take() is safe to call as often as wanted: it both takes and
// checks, in one round trip to the server. send() takes them the same way
// but leaves the check for later: the server acts on the requests as soon
// as they arrive, and only the program's knowing how they went waits, for
// a reply that is read when it is asked for (by then it has arrived).
#pragma once

#include "platform/x11/lock_engine.h"

#include <optional>

namespace tarv::x11 {

class InputGrab {
public:
    InputGrab() = default;
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;

    // The keyboard to `keyboardWindow` and the pointer to `pointerWindow`.
    GrabState take(unsigned long keyboardWindow, unsigned long pointerWindow);
    // The same requests as take(), without waiting for the replies.
    void send(unsigned long keyboardWindow, unsigned long pointerWindow);
    // Whether requests of send() await their check.
    bool checkPending() const { return pending_.has_value(); }
    // The outcome of the requests of the last send(), waiting for the
    // replies only when they have not arrived yet; a later take() or
    // release() drops the check.
    GrabState check();
    // Lets both go.
    void release();

private:
    // The sequence numbers of a pair of grab requests.
    struct Sequences {
        unsigned int keyboard = 0;
        unsigned int pointer = 0;
    };
    Sequences request(unsigned long keyboardWindow, unsigned long pointerWindow);
    GrabState await(Sequences requests);
    void dropCheck();

    std::optional<Sequences> pending_;
    bool anyHeld_ = false;
};

}  // namespace tarv::x11
