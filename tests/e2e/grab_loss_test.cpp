// The lock holds its grabs on the root, which no other client can make
// unviewable: only the program's own connection can end them (Qt does, as
// a popup closes; so do the server's grab-breaking key actions, which
// Xvfb does not carry out). Every such end sends the root an event, and
// the lock takes the grabs back at once, long before its safety net's
// look, which comes once a second.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/focused_window.h"
#include "tests/e2e/support/private_environment.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/scoped_config_dir.h"
#include "tests/support/temp_dir.h"

#include <X11/keysym.h>
#include <algorithm>

namespace tarv::e2e {
namespace {

// Under openbox and with no window manager.
class GrabLossTest : public DisplayTest, public ::testing::WithParamInterface<bool> {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = GetParam()}; }
};

// With the focus on a window of the test's (any client may set it), the
// end of a grab tells the program's windows nothing; the root hears it.
TEST_P(GrabLossTest, GrabsThatTheProgramItselfLetsGoComeBackAtOnce) {
    FocusedWindow logger(x());
    ASSERT_TRUE(logger.receivesAKey());
    const auto held = [&] { return x().keyboardGrabbedElsewhere() && x().pointerGrabbedElsewhere(); };
    // A safety net alone would take them back at a random moment of its
    // second: within this bound in about a third of the rounds.
    const std::chrono::milliseconds farSoonerThanTheSafetyNet(300);
    constexpr int rounds = 8;
    for (const char* letsGo : {"both", "keyboard"}) {
        SCOPED_TRACE(letsGo);
        test::TempDir home;
        ChildOptions options;
        options.argv = {LOCK_PROBE, letsGo};
        options.environment = privateEnvironment(home.path(), displayName());
        options.stdoutPath = home.path() / "stdout.txt";
        options.stderrPath = home.path() / "stderr.txt";
        ChildProcess probe(options);
        ASSERT_TRUE(waitUntil(held, "the lock to hold both grabs")) << test::readFile(options.stderrPath);
        const auto timesLetGo = [&] {
            const std::string out = test::readFile(options.stdoutPath);
            return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
        };
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            logger.takeFocus();
            pressKey(dpy(), XK_space);
            ASSERT_TRUE(waitUntil([&] { return timesLetGo() >= round; }, "the probe to let its grabs go"));
            EXPECT_TRUE(waitUntil(held, "the grabs back", farSoonerThanTheSafetyNet));
            ASSERT_TRUE(waitUntil(held, "the grabs back"));
        }
        EXPECT_TRUE(probe.running()) << test::readFile(options.stderrPath);
        probe.stop(std::chrono::milliseconds(2000));
    }
}

INSTANTIATE_TEST_SUITE_P(, GrabLossTest, ::testing::Values(true, false), windowManagerName);

}  // namespace
}  // namespace tarv::e2e
