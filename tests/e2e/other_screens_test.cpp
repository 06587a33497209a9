// A display of two X screens: the saver runs on the first and covers the
// second in black, above every window there, and while it runs nothing
// that happens on the second screen (the pointer moved there, buttons
// pressed there, with the unlock dialog closed and open) reaches another
// client, nor does any key.
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>

namespace tarv::e2e {
namespace {

constexpr int secondScreen = 1;
constexpr int screenWidth = 800, screenHeight = 600;
constexpr Rgb magenta{255, 0, 255};
constexpr int pointerImage = 32 * 32;

class OtherScreensTest : public ProtectedSaverEverywhereTest {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = GetParam(), .screens = 2}; }

    Window secondRoot() { return RootWindow(dpy(), secondScreen); }

    // A window of the test's on the second screen, in plain magenta, that
    // takes the keyboard focus and listens for every key, button and move;
    // the second screen's root listens too, for what a cover would let
    // through to it.
    void mapClientOnTheSecondScreen() {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0xFF00FF;
        attributes.event_mask = personsInput;
        client = XCreateWindow(dpy(), secondRoot(), 100, 100, 400, 300, 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
        XMapRaised(dpy(), client);
        XSelectInput(dpy(), secondRoot(), ButtonPressMask | ButtonReleaseMask | PointerMotionMask);
        // A passive grab on the root comes before any window's own
        // selection: only a grab of the lock's keeps a click from it.
        XGrabButton(dpy(), AnyButton, AnyModifier, secondRoot(), False, ButtonPressMask | ButtonReleaseMask,
                    GrabModeAsync, GrabModeAsync, None, None);
        XSync(dpy(), False);
    }

    // Input events that reached the test's client or the second root.
    int inputReceived() {
        XSync(dpy(), False);
        XEvent event;
        for (Window w : {client, secondRoot()})
            while (XCheckWindowEvent(dpy(), w, personsInput, &event))
                if (isPersonsInput(event)) ++received;
        return received;
    }

    int magentaPixels() {
        return ScreenImage::grab(dpy(), {0, 0, screenWidth, screenHeight}, secondScreen).count([](Rgb p) {
            return near(p, magenta, 0);
        });
    }
    // Black, but for a mark the size of the pointer's image at most: after
    // the pointer has been on a cover, Xvfb's software cursor may leave its
    // image behind there.
    ::testing::AssertionResult secondScreenCovered(int mark = pointerImage) {
        int otherThanBlack = 0;
        auto covered = waitUntil(
            [&] {
                const ScreenImage image =
                    ScreenImage::grab(dpy(), {0, 0, screenWidth, screenHeight}, secondScreen);
                otherThanBlack = image.count([](Rgb p) { return !near(p, {0, 0, 0}, 0); });
                return otherThanBlack <= mark && image.count([](Rgb p) { return near(p, magenta, 0); }) == 0;
            },
            "the second screen to be covered in black");
        if (!covered) covered << "; pixels other than black: " << otherThanBlack;
        return covered;
    }

    // Xvfb's XTest moves the pointer only within its screen; the server
    // moves it to another screen as it would for a mouse crossing there.
    void movePointerOnTheSecondScreen(Point to) {
        XWarpPointer(dpy(), None, secondRoot(), 0, 0, 0, 0, to.x, to.y);
        XSync(dpy(), False);
    }

    // Moves and every button on the second screen. A person's click comes
    // a moment after the pointer has reached the screen: by then the lock
    // holds the pointer, also while the dialog is open.
    void pressEverywhereOnTheSecondScreen() {
        for (const Point at : {Point{300, 250}, Point{5, 5}, Point{795, 595}, Point{150, 120}}) {
            movePointerOnTheSecondScreen(at);
            EXPECT_TRUE(
                waitUntil([&] { return x().pointerGrabbedElsewhere(); }, "the lock to hold the pointer"));
            for (unsigned button : {Button1, Button2, Button3}) clickButton(dpy(), button);
        }
    }

    void pressWithAlt(KeySym key) {
        const KeyCode alt = XKeysymToKeycode(dpy(), XK_Alt_L);
        XTestFakeKeyEvent(dpy(), alt, True, CurrentTime);
        pressKey(dpy(), key);
        XTestFakeKeyEvent(dpy(), alt, False, CurrentTime);
        XSync(dpy(), False);
    }

    ::testing::AssertionResult dialogClosed() {
        return waitUntil([&] { return x().mappedTopLevelsTitled(unlockDialogCaption).empty(); },
                         "the dialog to close");
    }

    void expectTheLockHolds() {
        EXPECT_TRUE(saver().running()) << saver().errorOutput();
        EXPECT_TRUE(saverOnTop());
        EXPECT_TRUE(x().keyboardGrabbedElsewhere()) << "the saver does not hold the keyboard";
        EXPECT_TRUE(x().pointerGrabbedElsewhere()) << "the saver does not hold the pointer";
        EXPECT_TRUE(secondScreenCovered());
        EXPECT_EQ(inputReceived(), 0) << "input reached a client on the second screen";
    }

    Window client = 0;
    int received = 0;
};

TEST_P(OtherScreensTest, TheSecondScreenIsCoveredAndItsClientsGetNoInput) {
    ASSERT_NO_FATAL_FAILURE(mapClientOnTheSecondScreen());
    ASSERT_TRUE(waitUntil([&] { return magentaPixels() == 400 * 300; }, "the test's client to show"));
    // Proof that the client receives keys, and the focus left with it.
    XSetInputFocus(dpy(), client, RevertToPointerRoot, CurrentTime);
    pressKey(dpy(), XK_a);
    ASSERT_TRUE(waitUntil([&] { return inputReceived() > 0; }, "the client to receive a key"));
    received = 0;

    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    EXPECT_TRUE(secondScreenCovered(0));

    // With the dialog closed the saver holds the pointer: a click on the
    // second screen asks the saver to close, as one anywhere does.
    movePointerOnTheSecondScreen({300, 250});
    clickButton(dpy(), Button1);
    ASSERT_NO_FATAL_FAILURE(waitForWindow(unlockDialogCaption, dialog));
    {
        SCOPED_TRACE("the dialog open, the pointer free");
        pressEverywhereOnTheSecondScreen();
        pressKey(dpy(), XK_x);
        EXPECT_EQ(x().mappedTopLevelsTitled(unlockDialogCaption).size(), 1u);
        expectTheLockHolds();
    }
    {
        SCOPED_TRACE("a button held on the second screen while the dialog closes, and for 3 s after");
        movePointerOnTheSecondScreen({300, 250});
        XTestFakeButtonEvent(dpy(), Button1, True, CurrentTime);
        XSync(dpy(), False);
        pressWithAlt(XK_b);
        ASSERT_TRUE(dialogClosed());
        sleepFor(std::chrono::seconds(3));
        EXPECT_TRUE(
            waitUntil([&] { return x().pointerGrabbedElsewhere(); }, "the saver to hold the pointer"));
        XTestFakeButtonEvent(dpy(), Button1, False, CurrentTime);
        XSync(dpy(), False);
        expectTheLockHolds();
    }
    {
        SCOPED_TRACE("the dialog closed");
        pressEverywhereOnTheSecondScreen();
        ASSERT_NO_FATAL_FAILURE(waitForWindow(unlockDialogCaption, dialog));
        pressKey(dpy(), XK_Escape);
        expectTheLockHolds();
    }
    {
        SCOPED_TRACE("the client raised over the cover, then another window mapped over it");
        XRaiseWindow(dpy(), client);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0xFF00FF;
        const Window later =
            XCreateWindow(dpy(), secondRoot(), 0, 0, 200, 200, 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(dpy(), later);
        XSync(dpy(), False);
        EXPECT_TRUE(secondScreenCovered());
        pressEverywhereOnTheSecondScreen();
        expectTheLockHolds();
        XDestroyWindow(dpy(), later);
    }
}

INSTANTIATE_TEST_SUITE_P(, OtherScreensTest, ::testing::Values(true, false), windowManagerName);

}  // namespace
}  // namespace tarv::e2e
