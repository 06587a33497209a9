// A lock started by tarv-idle that ends without its password (a crash, a
// signal) is locked again at once; the right password ends it for good.
// Qt before Xlib, whose macros (Status, Bool) clash with it.
#include "tests/host/idle_fixture.h"

#include "password/encode_password.h"
#include "password/stored_password.h"
#include "platform/saver_status.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/support/case_name.h"

#include <X11/keysym.h>

#include <csignal>
#include <string>
#include <vector>

namespace tarv::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class RelockTest : public IdleFixture<ProtectedSaverTest> {
protected:
    // tarv-idle with protection on and a password set, and a lock it
    // started on request.
    void startLock(int waitSeconds = 600) {
        ASSERT_TRUE(writeStoredPassword(EncodePassword("rahsia")));
        ASSERT_NO_FATAL_FAILURE(startIdle(waitSeconds, true));
        ASSERT_TRUE(client().call("Lock"));
        ASSERT_TRUE(waitUntil([&] { return lockingSaver() != 0; }, "the lock"));
    }

    // The pid of tarv-idle's saver while one covers the screen and holds
    // the keyboard; 0 while there is none.
    pid_t lockingSaver() {
        for (Window window : x().mappedTopLevelsTitled(saverCaption)) {
            if (x().geometryInRoot(window) != Rect{0, 0, 800, 600}) continue;
            if (!x().keyboardGrabbedElsewhere()) continue;
            return childOf(idle->pid());
        }
        return 0;
    }

    // Kills the lock and waits for the next one; how long the desktop lay
    // open, and whether GetActive said false at any time meanwhile.
    struct Gap {
        pid_t next = 0;
        Clock::duration open{};
        bool toldInactive = false;
    };
    Gap crashTheLock() {
        const pid_t crashed = lockingSaver();
        Gap gap;
        if (crashed == 0) return gap;
        // The new saver's window may get the old one's id: a map tells it.
        x().watchTopLevelMaps();
        const auto killedAt = Clock::now();
        ::kill(crashed, SIGSEGV);
        waitUntil(
            [&] {
                if (client().call("GetActive") != QVariant(true)) gap.toldInactive = true;
                const pid_t now = x().topLevelMapsSeen() > 0 ? lockingSaver() : 0;
                if (now != 0 && now != crashed) gap.next = now;
                return gap.next != 0;
            },
            "a new lock", 5s);
        gap.open = Clock::now() - killedAt;
        return gap;
    }
};

TEST_F(RelockTest, ALockThatCrashesIsLockedAgainWithinHalfASecondAndStaysActive) {
    ASSERT_NO_FATAL_FAILURE(startLock());
    const Gap gap = crashTheLock();
    ASSERT_NE(gap.next, 0) << idle->errorOutput();
    RecordProperty("openMs",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(gap.open).count()));
    EXPECT_LE(gap.open, 500ms);
    EXPECT_FALSE(gap.toldInactive);
    const std::string log = idle->errorOutput();
    EXPECT_NE(log.find("crashed (signal 11); the lock starts again at once"), std::string::npos) << log;
}

TEST_F(RelockTest, TheRightPasswordEndsTheLockAndNothingStartsBeforeTheNextIdleTime) {
    constexpr int wait = 4;
    ASSERT_NO_FATAL_FAILURE(startLock(wait));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(typeIntoTheDialog("rahsia"));
    pressKey(dpy(), XK_Tab);  // to "Terima"
    pressKey(dpy(), XK_space);
    ASSERT_TRUE(waitUntil([&] { return !saverShown(); }, "the lock to end"));
    const auto unlockedAt = Clock::now();
    EXPECT_TRUE(noSaverFor(std::chrono::seconds(wait) - 1s));
    EXPECT_EQ(client().call("GetActive"), QVariant(false));
    // The next idle time, a whole wait after the last key.
    ASSERT_TRUE(waitUntil([&] { return saverShown(); }, "the saver at the next idle time"));
    EXPECT_GE(Clock::now() - unlockedAt, std::chrono::seconds(wait) - 500ms);
    EXPECT_EQ(idle->errorOutput().find("starts again"), std::string::npos) << idle->errorOutput();
}

TEST_F(RelockTest, AfterThreeCrashesWithinAMinuteTheFourthStartWaitsAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(startLock());
    for (int crash = 1; crash <= 2; ++crash) ASSERT_NE(crashTheLock().next, 0) << "after crash " << crash;
    const pid_t third = lockingSaver();
    ASSERT_NE(third, 0);
    ::kill(third, SIGSEGV);
    ASSERT_TRUE(waitUntil([&] { return !saverShown(); }, "the third lock to end"));
    const auto endedAt = Clock::now();
    EXPECT_TRUE(noSaverFor(1500ms));
    ASSERT_TRUE(waitUntil([&] { return lockingSaver() != 0; }, "the lock after the hold-off"));
    EXPECT_GE(Clock::now() - endedAt, 1800ms);
    const std::string log = idle->errorOutput();
    const std::string why = "3 times within a minute, so the lock starts again in 2 s";
    const auto at = log.find(why);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(at, log.rfind(why)) << log;
}

// The clients that reset the session's screen saver, as desktops and
// players call them.
struct Reset {
    const char* name;
    std::vector<std::string> argv;
};

void PrintTo(const Reset& r, std::ostream* os) { *os << r.name; }

const Reset resets[] = {
    {"XsetSReset", {"xset", "s", "reset"}},
    {"XdgScreensaverReset", {"xdg-screensaver", "reset"}},
    {"SimulateUserActivity",
     {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
      "org.freedesktop.ScreenSaver.SimulateUserActivity"}},
};

class ResetTest : public RelockTest, public ::testing::WithParamInterface<Reset> {};

TEST_P(ResetTest, EndsASaverWithoutProtection) {
    ASSERT_NO_FATAL_FAILURE(startIdle(600));
    ASSERT_TRUE(client().call("Lock"));
    ASSERT_TRUE(waitUntil([&] { return lockingSaver() != 0; }, "the saver"));
    // One move of the pointer is input, not a reset: the saver counts it.
    touchThePointer();
    EXPECT_FALSE(waitUntil([&] { return !saverShown(); }, "no end", 1s));
    ASSERT_EQ(runClient(GetParam().argv), 0);
    ASSERT_TRUE(waitUntil([&] { return !saverShown(); }, "the saver to end"));
    EXPECT_TRUE(waitUntil([&] { return client().call("GetActive") == QVariant(false); }, "GetActive false"));
}

TEST_P(ResetTest, BringsTheUnlockDialogOfALockAndNeverOpensIt) {
    ASSERT_NO_FATAL_FAILURE(startLock());
    sleepFor(1s);  // a lock that has been up for a while, as a person finds it
    ASSERT_EQ(runClient(GetParam().argv), 0);
    ASSERT_NO_FATAL_FAILURE(waitForWindow(unlockDialogCaption, dialog));
    // Again with the dialog open: nothing is typed, nothing closes.
    ASSERT_EQ(runClient(GetParam().argv), 0);
    sleepFor(500ms);
    EXPECT_EQ(maskedCharacterPixels(), 0);
    EXPECT_NE(lockingSaver(), 0);
    EXPECT_EQ(client().call("GetActive"), QVariant(true));
}

INSTANTIATE_TEST_SUITE_P(Clients, ResetTest, ::testing::ValuesIn(resets), test::caseName);

TEST_F(ProtectedSaverTest, ALockWhoseXConnectionBreaksEndsWithTheStatusOfAnEndUnclosed) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    XKillClient(dpy(), saverWindow());
    XSync(dpy(), False);
    EXPECT_EQ(saver().waitForExit(), saverEndedUnclosedStatus) << saver().errorOutput();
}

}  // namespace
}  // namespace tarv::e2e
