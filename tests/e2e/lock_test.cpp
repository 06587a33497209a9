// With protection on the saver is a lock screen: whatever happens on the
// display, no key reaches another client while it runs, and it stays on
// top. Each test attacks it the way someone at the keyboard (or a program
// on the same display) could, with a window of the test's own holding the
// focus and counting every key that escapes to it.
#include "tests/e2e/support/focused_window.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/x_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <functional>
#include <memory>

namespace tarv::e2e {
namespace {

class LockTest : public ProtectedSaverEverywhereTest {
protected:
    void TearDown() override {
        logger.reset();  // before the test's connection goes
        ProtectedSaverEverywhereTest::TearDown();
    }

    // The test's key logger, proven to receive keys before the saver runs.
    void startLoggerAndLockedSaver() {
        logger = std::make_unique<FocusedWindow>(x());
        ASSERT_TRUE(logger->receivesAKey()) << "the test window must receive keys while no saver runs";
        loggedBefore = logger->keyPressesReceived();
        ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    }

    // The logger takes the focus, as any client may, and letters are
    // typed: they must all reach the dialog and none the logger.
    void expectKeysStayWithTheDialog() {
        logger->takeFocus();
        EXPECT_TRUE(typeIntoTheDialog("abc"));
        EXPECT_EQ(logger->keyPressesReceived(), loggedBefore) << "keys reached another client";
        EXPECT_TRUE(saver().running()) << saver().errorOutput();
    }

    void pressWithShift(KeySym key) {
        const KeyCode shift = XKeysymToKeycode(dpy(), XK_Shift_L);
        XTestFakeKeyEvent(dpy(), shift, True, CurrentTime);
        pressKey(dpy(), key);
        XTestFakeKeyEvent(dpy(), shift, False, CurrentTime);
        XSync(dpy(), False);
    }

    std::unique_ptr<FocusedWindow> logger;
    int loggedBefore = 0;
};

TEST_P(LockTest, NoContextMenuOpensOnThePasswordBox) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    x().watchTopLevelMaps();

    const Rect box = passwordBoxOnScreen();
    const struct {
        const char* name;
        std::function<void()> ask;
    } waysToAskForAMenu[] = {
        {"the Menu key", [&] { pressKey(dpy(), XK_Menu); }},
        {"Shift+F10", [&] { pressWithShift(XK_F10); }},
        {"the right button on the box",
         [&] {
             movePointerTo(dpy(), {box.x + box.width / 2, box.y + box.height / 2});
             clickButton(dpy(), Button3);
         }},
    };
    for (const auto& way : waysToAskForAMenu) {
        SCOPED_TRACE(way.name);
        const int mapsBefore = x().topLevelMapsSeen();
        const int pixelsBefore = maskedCharacterPixels();
        way.ask();
        // Either a popup opens or the program goes on to the next key.
        pressKey(dpy(), XK_x);
        ASSERT_TRUE(waitUntil(
            [&] { return x().topLevelMapsSeen() > mapsBefore || maskedCharacterPixels() > pixelsBefore; },
            "a popup, or the key in the box"));
        EXPECT_EQ(x().topLevelMapsSeen(), mapsBefore) << "a window opened over the dialog";
        pressKey(dpy(), XK_Escape);  // closes a popup, if one opened
    }
    ASSERT_NO_FATAL_FAILURE(expectKeysStayWithTheDialog());
}

INSTANTIATE_TEST_SUITE_P(, LockTest, ::testing::Values(true, false), windowManagerName);

}  // namespace
}  // namespace tarv::e2e
