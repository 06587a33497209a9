// A lock with little memory: the password check needs 128 MiB, and a lock
// that could not check its password would never open again.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/process_memory.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/x_input.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace tarv::e2e {
namespace {

constexpr const char* reportCaption = "Katalaluan";

// The address space of the case the lock must survive: 300 MiB.
constexpr long smallAddressSpace = 314572800;

class LockMemoryTest : public ProtectedSaverTest {
protected:
    // "&Terima" through its access key.
    void accept() { pressWith(dpy(), XK_Alt_L, XK_t); }
    void closeTheReport() {
        Window report = 0;
        ASSERT_NO_FATAL_FAILURE(waitForWindow(reportCaption, report));
        ASSERT_TRUE(waitForFocus(report));
        pressKey(dpy(), XK_Return);
        ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(unlockDialogCaption).empty(); },
                              "the dialog to close"));
    }

    // Starts the protected saver in an address space of this many bytes.
    // Either it refuses (then it has told why, ended with status 1, and
    // neither mapped a window nor held the keyboard or the pointer) and
    // this returns false, or its window maps and this returns true.
    bool startInAddressSpace(long bytes) {
        Display* watcher = XOpenDisplay(displayName().c_str());
        EXPECT_NE(watcher, nullptr);
        if (!watcher) return false;
        XSelectInput(watcher, DefaultRootWindow(watcher), SubstructureNotifyMask);
        XSync(watcher, True);

        locked = &launchUnder({"prlimit", "--as=" + std::to_string(bytes)}, {"/S"},
                              {{"XDG_CONFIG_HOME", config.path().string()}});
        bool grabbed = false;
        bool mapped = false;
        EXPECT_TRUE(waitUntil(
            [&] {
                grabbed = grabbed || x().keyboardGrabbedElsewhere() || x().pointerGrabbedElsewhere();
                mapped = !x().mappedTopLevelsTitled(saverCaption).empty();
                return mapped || !locked->running();
            },
            "the saver to map or to refuse"));
        if (!mapped) {
            EXPECT_EQ(locked->waitForExit(), 1);
            // Qt may have said before that it could start no thread.
            const std::string said = locked->errorOutput();
            EXPECT_NE(
                said.find(
                    "tarv: not locking: the password check cannot get the 128 MiB of memory it needs\n"),
                std::string::npos)
                << said;
            EXPECT_FALSE(grabbed) << "the refused saver held the keyboard or the pointer";
            XSync(watcher, False);
            int maps = 0;
            while (XPending(watcher)) {
                XEvent event;
                XNextEvent(watcher, &event);
                if (event.type == MapNotify) ++maps;
            }
            EXPECT_EQ(maps, 0) << "a window mapped before the saver refused";
        }
        XCloseDisplay(watcher);
        return mapped;
    }

    TarvRun* locked = nullptr;
};

// In 300 MiB the lock either refuses to start or opens for its password,
// and only for it: a wrong one stays wrong.
TEST_F(LockMemoryTest, InASmallAddressSpaceItRefusesOrOpensForItsPassword) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    if (!startInAddressSpace(smallAddressSpace)) return;
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere() && x().pointerGrabbedElsewhere(); },
                          "the saver to grab the keyboard and the pointer"));

    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(typeIntoTheDialog("salah"));
    accept();
    ASSERT_NO_FATAL_FAILURE(closeTheReport());
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere(); }, "the saver to hold the keyboard"));
    EXPECT_TRUE(locked->running()) << "a wrong password opened the lock";

    // After a refusal the saver asks again only once its pause is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(typeIntoTheDialog("rahsia"));
    accept();
    EXPECT_EQ(locked->waitForExit(), 0) << locked->errorOutput();
}

// Where the check's memory cannot be had, the lock never appears.
TEST_F(LockMemoryTest, WithoutTheChecksMemoryTheSaverRefusesBeforeAnyWindowMaps) {
    // 64 MiB less than the unprotected saver takes at its peak leaves no
    // room for the check's 128 MiB beside what the saver has at its start.
    long unprotectedPeak = 0;
    {
        TarvRun& unprotected = launch({"/S"}, {{"XDG_CONFIG_HOME", config.path().string()}});
        ASSERT_TRUE(waitUntil(
            [&] {
                return !x().mappedTopLevelsTitled(saverCaption).empty() && x().keyboardGrabbedElsewhere() &&
                       x().pointerGrabbedElsewhere();
            },
            "the unprotected saver to map and hold the input"));
        unprotectedPeak = peakAddressSpaceBytes(unprotected.pid());
        ASSERT_GT(unprotectedPeak, 0);
        unprotected.signal(SIGKILL);
        ASSERT_TRUE(unprotected.waitForExit());
        ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(saverCaption).empty(); },
                              "the unprotected saver's window to go"));
    }
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    EXPECT_FALSE(startInAddressSpace(unprotectedPeak - (64L << 20))) << "the saver started";
}

}  // namespace
}  // namespace tarv::e2e
