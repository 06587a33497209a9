// The lock's decisions, apart from the requests that carry them out: where
// the keyboard and the pointer go, when the grabs are taken again, when
// they are checked, and what the lock does while another program holds
// one of them. It knows windows by their ids and time by a clock in
// milliseconds, and does everything through LockHands, so that it runs
// against a scripted server and clock as well as against X (see
// screen_lock.h for what the lock does on the display).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarv::x11 {

// Why a grab did not hold, in the protocol's terms.
enum class GrabOutcome { Held, HeldElsewhere, Frozen, NotViewable, InvalidTime, NoDisplay };

const char* describe(GrabOutcome outcome);

struct GrabState {
    GrabOutcome keyboard = GrabOutcome::NoDisplay;
    GrabOutcome pointer = GrabOutcome::NoDisplay;
    bool operator==(const GrabState&) const = default;
};

// What carries the engine's decisions out.
class LockHands {
public:
    virtual ~LockHands() = default;
    // The keyboard to one window and the pointer to another, and how that
    // went: one round trip.
    virtual GrabState take(unsigned long keyboardWindow, unsigned long pointerWindow) = 0;
    // The same requests, how they went read later by check(); a take()
    // meanwhile drops the check.
    virtual void send(unsigned long keyboardWindow, unsigned long pointerWindow) = 0;
    virtual bool checkPending() const = 0;
    virtual GrabState check() = 0;
    // LockEngine::sendCheck() once the program has done what is due now.
    virtual void sendAtEndOfPass() = 0;
    virtual std::int64_t nowMs() const = 0;
    // Whether the screen counts as locked (protection on).
    virtual bool locked() const = 0;
    // Ends the program with a failure, after this message.
    virtual void refuse(const std::string& message) = 0;
    // One line for the user.
    virtual void tell(const std::string& message) = 0;
};

class LockEngine {
public:
    explicit LockEngine(LockHands& hands) : hands_(hands) {}

    // How long the grabs may fail, before the lock has first held them,
    // until it refuses; how often it looks at them meanwhile.
    static constexpr int refuseAfterMs = 2000;
    static constexpr int tickMs = 50;
    // How often the grabs are checked while both are held and no dialog
    // is open: only as a safety net, since every end of a grab held on the
    // root sends the root a focus or crossing event with the mode Ungrab,
    // which takes them again at once (enforce()).
    static constexpr int checkEveryMs = 1000;
    // When the next tick is due.
    int tickDueMs() const { return holding_ && dialogs_.empty() ? checkEveryMs : tickMs; }

    // The root holds the input from now on, for the saver and its
    // dialogs, whatever other clients do to their windows.
    void start(unsigned long root);
    void stop();
    bool running() const { return running_; }

    // A modal window of the program opened over the saver, or closed.
    // The pointer stays held meanwhile, as the keyboard does.
    void dialogShown(unsigned long window);
    void dialogClosed(unsigned long window);
    const std::vector<unsigned long>& dialogs() const { return dialogs_; }

    // Takes the grabs again and judges how that went: at once after
    // anything that says a grab may have moved.
    void enforce();

    // The timer's tick, or a frame about to be flushed: the safety net. While
    // both grabs are held and no dialog is open, it looks once a second,
    // and the requests of one look are read at the next (they
    // take the grabs back as soon as the server reads them; only the
    // verdict waits), sent with a frame when there is one, else at the
    // end of the pass; otherwise every tick takes and checks at once.
    void tick(bool withFrame);
    // The check's requests, once the pass has done what was due.
    void sendCheck();

    // The grabs could not be held for the last two seconds: before the
    // lock first held them, a locked saver refuses; after, the lock says
    // so once and goes on.
    void cannotHold(const std::string& why);
    // The saver's window is gone (another program destroyed it): nothing
    // covers the screen any more, so a locked saver ends.
    void saverGone(const std::string& why);

    // Both grabs held at the last look.
    bool holding() const { return holding_; }
    // Both grabs have been held since the start.
    bool heldOnce() const { return heldOnce_; }

private:
    void judge(const GrabState& state);
    void sendCheckNow();
    void judgeLoss(const std::string& why, bool lockedMustEnd);

    LockHands& hands_;
    unsigned long root_ = 0;
    std::vector<unsigned long> dialogs_;  // lowest first
    bool running_ = false;
    bool enforcing_ = false;
    bool holding_ = false;
    bool heldOnce_ = false;
    bool told_ = false;
    bool checkAtEndOfPass_ = false;
    std::optional<std::int64_t> failingSinceMs_;
    std::int64_t checkSentAtMs_ = 0;  // the requests that await their check
    std::int64_t lastLookMs_ = 0;     // the grabs last taken or sent
};

}  // namespace tarv::x11
