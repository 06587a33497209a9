// The saver under a window manager (openbox): it must still cover the
// whole screen above everything, stay off the task bar, and take input.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/x_input.h"

#include <X11/keysym.h>
#include <algorithm>

namespace tarv::e2e {
namespace {

class UnderWindowManagerTest : public DisplayTest {
protected:
    // Replaces the base fixture's options, so each test of this class gets a server with a window
    // manager running.
    ServerOptions serverOptions() const override { return {.windowManager = true}; }
};

bool hasState(const std::vector<std::string>& states, const char* state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

TEST_F(UnderWindowManagerTest, CoversTheScreenAboveAllOffTheTaskBarAndAKeyEndsIt) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    const Window window = saverWindow();
    // A window manager may still move or resize a window after it is mapped, so the geometry is
    // polled instead of read once.
    EXPECT_TRUE(waitUntil(
        [&] {
            return x().geometryInRoot(window) == Rect{0, 0, 800, 600};
        },
        "the saver window to cover 0,0 800x600"))
        << "it is at " << x().geometryInRoot(window).x << "," << x().geometryInRoot(window).y << " "
        << x().geometryInRoot(window).width << "x" << x().geometryInRoot(window).height;
    // Window managers often put a client inside a frame window of their own, so the saver's
    // top-level ancestor is compared, not the saver's window itself.
    EXPECT_EQ(x().topmostVisibleTopLevel(), x().topLevelAncestor(window)) << "another window lies above it";
    const auto states = x().netWmStates(window);
    for (const char* state :
         {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"})
        EXPECT_TRUE(hasState(states, state)) << state;

    // Comes last because the key ends the saver, and the queries above need its window alive.
    pressKey(dpy(), XK_space);
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
}

}  // namespace
}  // namespace tarv::e2e
