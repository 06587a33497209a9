#include "platform/x11/lock_engine.h"

#include <algorithm>

namespace tarv::x11 {

namespace {

bool held(const GrabState& state) {
    return state.keyboard == GrabOutcome::Held && state.pointer == GrabOutcome::Held;
}

}  // namespace

const char* describe(GrabOutcome outcome) {
    switch (outcome) {
        case GrabOutcome::Held:
            return "held";
        case GrabOutcome::HeldElsewhere:
            return "another program holds it";
        case GrabOutcome::Frozen:
            return "another program has frozen it";
        case GrabOutcome::NotViewable:
            return "the saver's window is not on the screen";
        case GrabOutcome::InvalidTime:
            return "the server refused the time of the request";
        case GrabOutcome::NoDisplay:
            return "there is no X display";
    }
    return "unknown";
}

void LockEngine::start(unsigned long root) {
    if (running_) return;
    root_ = root;
    running_ = true;
    holding_ = heldOnce_ = false;
    checkAtEndOfPass_ = false;
    failingSinceMs_.reset();
    enforce();
}

void LockEngine::stop() {
    running_ = false;
    dialogs_.clear();
    checkAtEndOfPass_ = false;
}

void LockEngine::dialogShown(unsigned long window) {
    if (!running_ || !window) return;
    std::erase(dialogs_, window);
    dialogs_.push_back(window);
    enforce();
}

void LockEngine::dialogClosed(unsigned long window) {
    if (!running_) return;
    std::erase(dialogs_, window);
    enforce();
}

void LockEngine::enforce() {
    if (!running_ || enforcing_) return;
    enforcing_ = true;
    // Both are held on the root, which no other client can make
    // unviewable, so no unmapping or reparenting of the program's windows
    // ends them; with owner_events the program's windows (the saver, its
    // dialogs) still get their input directly, and what is reported to
    // the root goes to them (see root_grab_input.h). The pointer stays
    // held with a dialog open as well: only an active grab beats another
    // client's passive button grab, which would take a click anywhere on
    // the screen. The dialogs' frames are the program's own windows.
    const GrabState state = hands_.take(root_, root_);
    lastLookMs_ = hands_.nowMs();
    enforcing_ = false;
    judge(state);
}

void LockEngine::judge(const GrabState& state) {
    holding_ = held(state);
    if (held(state)) {
        heldOnce_ = true;
        failingSinceMs_.reset();
        return;
    }
    const std::int64_t now = hands_.nowMs();
    if (!failingSinceMs_) failingSinceMs_ = now;
    if (now - *failingSinceMs_ < refuseAfterMs) return;
    if (state.keyboard != GrabOutcome::Held)
        cannotHold(std::string("cannot hold the keyboard: ") + describe(state.keyboard));
    else
        cannotHold(std::string("cannot hold the pointer: ") + describe(state.pointer));
}

// Before the lock first holds, a locked saver that cannot hold ends
// rather than look locked while others receive input. Once it has held,
// no grab of another program ends it: it keeps what it holds and the
// screen covered, and takes the rest back as soon as it is free.
void LockEngine::cannotHold(const std::string& why) { judgeLoss(why, !heldOnce_); }

void LockEngine::saverGone(const std::string& why) { judgeLoss(why, true); }

void LockEngine::judgeLoss(const std::string& why, bool lockedMustEnd) {
    const bool locked = hands_.locked();
    if (locked && lockedMustEnd) {
        hands_.refuse(why + "; the saver ends rather than show a locked screen that is not");
        return;
    }
    if (told_) return;
    told_ = true;
    hands_.tell(why + (locked ? "; the screen stays locked, and the lock takes it back as soon as it is free"
                              : "; the saver runs on without password protection"));
}

void LockEngine::tick(bool withFrame) {
    if (!running_ || enforcing_) return;
    // Held, with no dialog open: an event tells of any loss meanwhile.
    if (holding_ && dialogs_.empty() && hands_.nowMs() - lastLookMs_ < checkEveryMs - tickMs / 2) return;
    // Requests sent a moment ago (two frames flushed close together) are
    // not waited for: the new ones stand for them, and a failure counts
    // from the older ones.
    const bool checkDue = hands_.checkPending() && hands_.nowMs() - checkSentAtMs_ >= tickMs / 2;
    if (checkDue && !held(hands_.check())) {
        holding_ = false;
        if (!failingSinceMs_) failingSinceMs_ = checkSentAtMs_;
        enforce();
        return;
    }
    if (holding_ && dialogs_.empty()) {
        // The requests go out once the program has done whatever else is
        // due at this moment (a frame, the clock), just before it waits
        // again: their replies then find it waiting rather than busy on
        // the connection, and a timer's tick and a frame's at the same
        // moment send one check, not two. A frame is the last thing of
        // its pass: the check goes with it.
        checkAtEndOfPass_ = !withFrame;
        if (withFrame)
            sendCheckNow();
        else
            hands_.sendAtEndOfPass();
        return;
    }
    // With a dialog open (Qt's windows come and go, and with them its own
    // grabs), and until both are held, every tick takes them again.
    enforce();
}

void LockEngine::sendCheck() {
    if (!checkAtEndOfPass_) return;  // a frame took it along meanwhile
    checkAtEndOfPass_ = false;
    sendCheckNow();
}

void LockEngine::sendCheckNow() {
    if (!running_ || !holding_ || !dialogs_.empty()) return;  // taken and checked at once meanwhile
    if (!hands_.checkPending()) checkSentAtMs_ = hands_.nowMs();
    lastLookMs_ = hands_.nowMs();
    hands_.send(root_, root_);
}

}  // namespace tarv::x11
