// Ending the saver with real input (XTest), which passes through the
// saver's grabs as a user's keyboard and mouse would.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/focused_window.h"
#include "tests/e2e/support/process_idle.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/case_name.h"

#include <X11/keysym.h>
#include <functional>

namespace tarv::e2e {
namespace {

using SaverInputTest = DisplayTest;

constexpr std::chrono::milliseconds settleTime{1500};

struct EndingInput {
    const char* name;
    std::function<void(Display*)> send;
};

void PrintTo(const EndingInput& c, std::ostream* os) { *os << c.name; }

class EndingInputTest : public DisplayTest, public ::testing::WithParamInterface<EndingInput> {};

TEST_P(EndingInputTest, EndsTheSaver) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    GetParam().send(dpy());
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EndingInputTest,
    ::testing::Values(EndingInput{"KeyPress", [](Display* d) { pressKey(d, XK_space); }},
                      EndingInput{"LeftButton", [](Display* d) { clickButton(d, Button1); }},
                      EndingInput{"RightButton", [](Display* d) { clickButton(d, Button3); }},
                      // Labels must let clicks through to the window.
                      EndingInput{"ButtonOnTheClock",
                                  [](Display* d) {
                                      movePointerTo(d, {752, 565});
                                      clickButton(d, Button1);
                                  }}),
    test::caseName);

TEST_F(SaverInputTest, SevenMovesKeepItRunningAndTheEighthEndsIt) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    const auto points = diagonalPoints(8);
    const pid_t pid = saver().pid();
    movePointerThrough(dpy(), {points.begin(), points.begin() + 7},
                       [pid] { ASSERT_TRUE(waitUntilIdle(pid)); });
    // Nothing to wait for when nothing should happen: give it time to react.
    sleepFor(settleTime);
    ASSERT_TRUE(saver().running()) << "seven moves ended the saver";
    movePointerTo(dpy(), points.back());
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
}

TEST_F(SaverInputTest, KeysGoToTheSaverNotToTheFocusedWindowOfAnotherClient) {
    FocusedWindow other(x());
    ASSERT_TRUE(other.receivesAKey()) << "the test window must receive keys while no saver runs";

    ASSERT_NO_FATAL_FAILURE(startSaver());
    other.takeFocus();  // only the saver's grab may keep the key from it now
    pressKey(dpy(), XK_a);
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
    EXPECT_EQ(other.keyPressesReceived(), 1) << "a key reached another client while the saver ran";
}

}  // namespace
}  // namespace tarv::e2e
