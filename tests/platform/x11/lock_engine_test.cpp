// The lock's decisions as a table: what happens (a tick, a frame, a dialog
// shown, a look at the screen), at what time, with what the server answers
// to the grabs, and which requests and messages follow.
#include "platform/x11/lock_engine.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tarv::x11 {
namespace {

constexpr unsigned long saver = 1, root = 2, dialog = 3, box = 4;  // the report over the dialog

constexpr GrabState held{GrabOutcome::Held, GrabOutcome::Held};
constexpr GrabState keyboardElsewhere{GrabOutcome::HeldElsewhere, GrabOutcome::Held};
constexpr GrabState pointerElsewhere{GrabOutcome::Held, GrabOutcome::HeldElsewhere};

std::string nameOf(unsigned long window) {
    switch (window) {
        case 0:
            return "-";
        case saver:
            return "saver";
        case root:
            return "root";
        case dialog:
            return "dialog";
        case box:
            return "box";
    }
    return "?";
}

// The server and the clock, scripted: each grab request answers with the
// next scripted answer, else with the standing one; every call is written
// down.
class ScriptedHands final : public LockHands {
public:
    std::int64_t now = 0;
    bool protection = true;
    GrabState standing = held;
    std::deque<GrabState> next;
    std::vector<std::string> calls;
    std::vector<std::string> said;

    GrabState take(unsigned long keyboard, unsigned long pointer) override {
        pending_ = false;
        calls.push_back("take " + nameOf(keyboard) + " " + nameOf(pointer));
        return answer();
    }
    void send(unsigned long keyboard, unsigned long pointer) override {
        pending_ = true;
        calls.push_back("send " + nameOf(keyboard) + " " + nameOf(pointer));
    }
    bool checkPending() const override { return pending_; }
    GrabState check() override {
        pending_ = false;
        calls.push_back("check");
        return answer();
    }
    void sendAtEndOfPass() override { calls.push_back("at end of pass"); }
    std::int64_t nowMs() const override { return now; }
    bool locked() const override { return protection; }
    void refuse(const std::string& message) override { said.push_back("refuse: " + message); }
    void tell(const std::string& message) override { said.push_back("tell: " + message); }

private:
    GrabState answer() {
        if (next.empty()) return standing;
        const GrabState first = next.front();
        next.pop_front();
        return first;
    }
    bool pending_ = false;
};

enum class Event {
    Start,
    Tick,
    Frame,      // a tick with a frame about to be flushed
    EndOfPass,  // the pass that asked for the check has done what was due
    GrabMoved,  // an event that says a grab may have moved
    DialogShown,
    DialogClosed,
    BoxShown,
    BoxClosed,
    SaverGone,
    TicksUntil,  // a tick every 50 ms from the last step's time up to this step's
};

struct Step {
    std::int64_t atMs;
    Event event;
    // The server's answers from this step on; first the listed ones, one
    // request each.
    std::optional<GrabState> from = std::nullopt;
    std::vector<GrabState> first = {};
    // The requests of this step, joined by "; "; not checked when null.
    const char* calls = nullptr;
    // How many messages have been said by the end of this step; not
    // checked when negative.
    int saidSoFar = -1;
    // When the next tick is due after this step; not checked when 0.
    int tickDueMs = 0;
};

struct Case {
    const char* name;
    bool protection;
    std::vector<Step> steps;
    std::vector<std::string> said;  // every message, at the end
    bool holdingAtEnd;
};

const std::string keyboardTaken = "cannot hold the keyboard: another program holds it";
const std::string pointerTaken = "cannot hold the pointer: another program holds it";
const std::string endsRatherThanLook = "; the saver ends rather than show a locked screen that is not";
const std::string staysLocked = "; the screen stays locked, and the lock takes it back as soon as it is free";
const std::string runsOnUnlocked = "; the saver runs on without password protection";

const Case cases[] = {
    {"TheSaverTakesBothAtTheStart", true, {{0, Event::Start, {}, {}, "take root root"}}, {}, true},
    // Whether the saver's window is on the screen or not (not mapped yet,
    // unmapped or reparented by another client), the root holds both.
    {"TheRootHoldsBothWhereverTheSaverIs",
     true,
     {{0, Event::Start, {}, {}, "take root root"},
      {60, Event::GrabMoved, {}, {}, "take root root"},
      {1060, Event::Tick, {}, {}, "at end of pass"}},
     {},
     true},
    // Held, with no dialog open, the grabs are checked once a second: any
    // loss meanwhile comes as an event (GrabMoved), which takes them again.
    {"HoldingTheCheckGoesOutOnceASecondAtTheEndOfThePassAndIsReadAtTheNext",
     true,
     {{0, Event::Start},
      {50, Event::Tick, {}, {}, ""},
      {950, Event::TicksUntil, {}, {}, ""},
      {1000, Event::Tick, {}, {}, "at end of pass"},
      {1000, Event::EndOfPass, {}, {}, "send root root"},
      {1050, Event::Frame, {}, {}, ""},
      {2000, Event::Tick, {}, {}, "check; at end of pass"},
      {2000, Event::EndOfPass, {}, {}, "send root root"}},
     {},
     true},
    {"AFrameTakesTheCheckAlongAndTheEndOfThePassSendsNoOther",
     true,
     {{0, Event::Start},
      {1000, Event::Tick, {}, {}, "at end of pass"},
      {1005, Event::Frame, {}, {}, "send root root"},
      {1005, Event::EndOfPass, {}, {}, ""},
      {2005, Event::Frame, {}, {}, "check; send root root"}},
     {},
     true},
    // A frame a little early takes the check along; the timer of a tick
    // may fire that early.
    {"AFrameALittleEarlyTakesTheCheckAlongAndTheNextFramesSendNone",
     true,
     {{0, Event::Start},
      {980, Event::Frame, {}, {}, "send root root"},
      {990, Event::Frame, {}, {}, ""},
      {1960, Event::Frame, {}, {}, "check; send root root"}},
     {},
     true},
    {"WithADialogOpenEveryTickTakesAndChecksAtOnce",
     true,
     {{0, Event::Start},
      {20, Event::DialogShown, {}, {}, "take root root"},
      {50, Event::Tick, {}, {}, "take root root"},
      {60, Event::Frame, {}, {}, "take root root"}},
     {},
     true},
    // A grab lost between two looks: the event that tells of it takes
    // them again at once, and until both are held again, as while a
    // dialog is open, the timer ticks every 50 ms.
    {"AGrabLostBetweenTheLooksIsTakenAgainByItsEvent",
     true,
     {{0, Event::Start},
      {10, Event::GrabMoved, {}, {}, "take root root", -1, 1000},
      {300, Event::GrabMoved, {}, {keyboardElsewhere}, "take root root", -1, 50},
      {350, Event::Tick, {}, {}, "take root root", -1, 1000},
      {400, Event::Tick, {}, {}, ""},
      {500, Event::DialogShown, {}, {}, "take root root", -1, 50},
      {550, Event::DialogClosed, {}, {}, "take root root", -1, 1000},
      {1550, Event::Tick, {}, {}, "at end of pass"}},
     {},
     true},
    {"ALockedSaverThatNeverHeldRefusesAfterTwoSeconds",
     true,
     {{0, Event::Start, keyboardElsewhere, {}, "take root root"},
      {1950, Event::TicksUntil, {}, {}, nullptr, 0},
      {2000, Event::Tick, {}, {}, nullptr, 1}},
     {"refuse: " + keyboardTaken + endsRatherThanLook},
     false},
    {"AnUnlockedSaverThatNeverHeldSaysSoOnceAndTakesThemWhenFree",
     false,
     {{0, Event::Start, keyboardElsewhere},
      {2000, Event::TicksUntil, {}, {}, nullptr, 1},
      {4000, Event::TicksUntil, {}, {}, nullptr, 1},
      {4050, Event::Tick, held, {}, "take root root"},
      {4100, Event::Tick, {}, {}, ""},
      {5050, Event::Tick, {}, {}, "at end of pass"}},
     {"tell: " + keyboardTaken + runsOnUnlocked},
     true},
    // The check finds the keyboard gone: the grabs are taken at once and
    // at every tick, and the failure counts from when the check went out.
    {"OnceHeldAKeyboardLostIsTakenAgainAtEveryTickAndToldOnce",
     true,
     {{0, Event::Start},
      {1000, Event::Frame, {}, {}, "send root root"},
      {2000, Event::Frame, keyboardElsewhere, {}, "check; take root root"},
      {2050, Event::Tick, {}, {}, "take root root"},
      {2950, Event::TicksUntil, {}, {}, nullptr, 0},
      {3000, Event::Tick, {}, {}, nullptr, 1},
      {6000, Event::TicksUntil, {}, {}, nullptr, 1},
      {6050, Event::Tick, held, {}, "take root root"}},
     {"tell: " + keyboardTaken + staysLocked},
     true},
    // The pointer is held with dialogs open as without: only an active
    // grab beats another client's passive button grab.
    {"ThePointerStaysHeldWhileDialogsAreOpen",
     true,
     {{0, Event::Start},
      {10, Event::DialogShown, {}, {}, "take root root"},
      {30, Event::GrabMoved, {}, {}, "take root root"},
      {50, Event::Tick, {}, {}, "take root root"},
      {60, Event::BoxShown, {}, {}, "take root root"},
      {70, Event::GrabMoved, {}, {}, "take root root"},
      {80, Event::BoxClosed, {}, {}, "take root root"},
      {100, Event::Tick, {}, {}, "take root root"},
      {110, Event::DialogClosed, {}, {}, "take root root"}},
     {},
     true},
    // Another program took the pointer in a moment when the lock did not
    // hold it (Qt let a grab go), and holds it as the dialog closes.
    {"OnceHeldAPointerTakenByAnotherProgramEndsNothingAndIsTakenBackWhenFree",
     true,
     {{0, Event::Start},
      {10, Event::DialogShown},
      {200, Event::DialogClosed, pointerElsewhere, {}, "take root root"},
      {2150, Event::TicksUntil, {}, {}, nullptr, 0},
      {2200, Event::Tick, {}, {}, "take root root", 1},
      {9000, Event::TicksUntil, {}, {}, nullptr, 1},
      {9050, Event::Tick, held, {}, "take root root"},
      {9100, Event::Tick, {}, {}, ""},
      {10050, Event::Tick, {}, {}, "at end of pass"}},
     {"tell: " + pointerTaken + staysLocked},
     true},
    {"ALockedSaverWhoseWindowIsGoneEndsEvenAfterItHeld",
     true,
     {{0, Event::Start}, {10, Event::SaverGone, {}, {}, "", 1}},
     {"refuse: the saver's window was destroyed by another program" + endsRatherThanLook},
     true},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LockEngineTest : public ::testing::TestWithParam<Case> {};

TEST_P(LockEngineTest, DecidesAsTheTableSays) {
    const Case& c = GetParam();
    ScriptedHands hands;
    hands.protection = c.protection;
    LockEngine engine(hands);
    for (const Step& step : c.steps) {
        SCOPED_TRACE(testing::Message() << "at " << step.atMs << " ms");
        if (step.from) hands.standing = *step.from;
        hands.next.assign(step.first.begin(), step.first.end());
        hands.calls.clear();
        if (step.event == Event::TicksUntil) {
            for (std::int64_t at = hands.now + LockEngine::tickMs; at <= step.atMs; at += LockEngine::tickMs) {
                hands.now = at;
                engine.tick(false);
                engine.sendCheck();  // the pass's end
            }
        }
        hands.now = step.atMs;
        switch (step.event) {
            case Event::Start:
                engine.start(root);
                break;
            case Event::Tick:
                engine.tick(false);
                break;
            case Event::Frame:
                engine.tick(true);
                break;
            case Event::EndOfPass:
                engine.sendCheck();
                break;
            case Event::GrabMoved:
                engine.enforce();
                break;
            case Event::DialogShown:
                engine.dialogShown(dialog);
                break;
            case Event::DialogClosed:
                engine.dialogClosed(dialog);
                break;
            case Event::BoxShown:
                engine.dialogShown(box);
                break;
            case Event::BoxClosed:
                engine.dialogClosed(box);
                break;
            case Event::SaverGone:
                engine.saverGone("the saver's window was destroyed by another program");
                break;
            case Event::TicksUntil:
                break;
        }
        if (step.calls) {
            std::string calls;
            for (const std::string& call : hands.calls) calls += (calls.empty() ? "" : "; ") + call;
            EXPECT_EQ(calls, step.calls);
        }
        if (step.saidSoFar >= 0) {
            EXPECT_EQ(static_cast<int>(hands.said.size()), step.saidSoFar);
        }
        if (step.tickDueMs) {
            EXPECT_EQ(engine.tickDueMs(), step.tickDueMs);
        }
    }
    EXPECT_EQ(hands.said, c.said);
    EXPECT_EQ(engine.holding(), c.holdingAtEnd);
}

INSTANTIATE_TEST_SUITE_P(, LockEngineTest, ::testing::ValuesIn(cases), test::caseName);

}  // namespace
}  // namespace tarv::x11
