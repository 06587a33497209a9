// The unlock dialog worked as a person works it: with the pointer, Tab
// and Space, with no window manager, under openbox and under fluxbox.
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/x_input.h"

#include <X11/keysym.h>
#include <chrono>
#include <functional>
#include <string>
#include <tuple>

namespace tarv::e2e {
namespace {

constexpr const char* reportCaption = "Katalaluan";

// The buttons' centres, in pixels of the dialog's client area.
constexpr Point terimaCentre{137, 115};
constexpr Point batalCentre{211, 114};

enum class Outcome { SaverEnds, ReportThenSaverGoesOn, SaverGoesOn };

struct Answer {
    const char* name;
    const char* typed;
    // What the user does after typing, given where the dialog's client
    // area lies on the screen.
    std::function<void(Display*, Rect client)> act;
    Outcome outcome;
};

void clickAt(Display* dpy, Rect client, Point inClient) {
    movePointerTo(dpy, {client.x + inClient.x, client.y + inClient.y});
    clickButton(dpy);
}

void tabs(Display* dpy, int count) {
    for (int i = 0; i < count; ++i) pressKey(dpy, XK_Tab);
}

const Answer answers[] = {
    {"ClickTerimaWithTheRightPassword", "rahsia", [](Display* d, Rect c) { clickAt(d, c, terimaCentre); },
     Outcome::SaverEnds},
    {"ClickTerimaWithAWrongPassword", "salah", [](Display* d, Rect c) { clickAt(d, c, terimaCentre); },
     Outcome::ReportThenSaverGoesOn},
    {"ClickBatal", "rahsia", [](Display* d, Rect c) { clickAt(d, c, batalCentre); }, Outcome::SaverGoesOn},
    // Tab leaves the box for "Terima", then "Batal"; Space presses the
    // button that has the focus.
    {"TabToTerimaAndSpace", "rahsia",
     [](Display* d, Rect) {
         tabs(d, 1);
         pressKey(d, XK_space);
     },
     Outcome::SaverEnds},
    {"TabToBatalAndSpace", "rahsia",
     [](Display* d, Rect) {
         tabs(d, 2);
         pressKey(d, XK_space);
     },
     Outcome::SaverGoesOn},
};

class UnlockByHandTest : public ProtectedSaverTest,
                         public ::testing::WithParamInterface<std::tuple<Desktop, Answer>> {
protected:
    ServerOptions serverOptions() const override { return std::get<0>(GetParam()).options; }
    const Answer& answer() const { return std::get<1>(GetParam()); }

    // The dialog has gone and the saver runs on, holding the keyboard.
    // The dialog closes by itself 30 s after it opened, which must not
    // pass for the button: the wait ends well before that.
    void expectTheSaverGoesOn() {
        ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(unlockDialogCaption).empty(); },
                              "the dialog to close before its own time-out", std::chrono::seconds(20)));
        ASSERT_TRUE(
            waitUntil([&] { return x().keyboardGrabbedElsewhere(); }, "the saver to hold the keyboard"));
        EXPECT_TRUE(saver().running()) << saver().errorOutput();
        EXPECT_FALSE(x().mappedTopLevelsTitled(saverCaption).empty());
    }
};

TEST_P(UnlockByHandTest, DoesWhatTheButtonSays) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(typeIntoTheDialog(answer().typed));
    answer().act(dpy(), x().geometryInRoot(dialog));

    switch (answer().outcome) {
        case Outcome::SaverEnds:
            EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
            break;
        case Outcome::ReportThenSaverGoesOn: {
            Window report = 0;
            ASSERT_NO_FATAL_FAILURE(waitForWindow(reportCaption, report));
            EXPECT_FALSE(x().mappedTopLevelsTitled(unlockDialogCaption).empty()) << "the dialog closed first";
            ASSERT_TRUE(waitForFocus(report));
            pressKey(dpy(), XK_Return);
            ASSERT_NO_FATAL_FAILURE(expectTheSaverGoesOn());
            break;
        }
        case Outcome::SaverGoesOn:
            EXPECT_TRUE(x().mappedTopLevelsTitled(reportCaption).empty()) << "a report was shown";
            ASSERT_NO_FATAL_FAILURE(expectTheSaverGoesOn());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(, UnlockByHandTest,
                         ::testing::Combine(::testing::ValuesIn(everyDesktop), ::testing::ValuesIn(answers)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
                         });

}  // namespace
}  // namespace tarv::e2e
