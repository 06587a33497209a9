// The active grabs of the keyboard and the pointer, taken on Qt's own
// connection so that the events they redirect reach Qt's windows.
//
// The grabs are taken with owner_events on: events meant for the
// program's own windows (a dialog above the saver) still reach them, and
// everything else is reported to the grabbing window. Taking a grab again
// on the window that already holds it changes nothing and sends no focus
// events, so take() is safe to call as often as wanted: it both takes and
// checks, in one round trip to the server.
#pragma once

namespace tarv::x11 {

// Why a grab did not hold, in the protocol's terms.
enum class GrabOutcome { Held, HeldElsewhere, Frozen, NotViewable, InvalidTime, NoDisplay };

const char* describe(GrabOutcome outcome);

struct GrabState {
    GrabOutcome keyboard = GrabOutcome::NoDisplay;
    GrabOutcome pointer = GrabOutcome::NoDisplay;  // Held when the pointer was not wanted
};

class InputGrab {
public:
    InputGrab() = default;
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;

    // The keyboard to `keyboardWindow` and the pointer to `pointerWindow`;
    // a pointer window of 0 lets the pointer go.
    GrabState take(unsigned long keyboardWindow, unsigned long pointerWindow);
    // Lets both go.
    void release();

private:
    bool pointerHeld_ = false;
    bool anyHeld_ = false;
};

}  // namespace tarv::x11
