// With protection on the saver is a lock screen: whatever happens on the
// display, no key reaches another client while it runs, and it stays on
// top. Each test attacks it the way someone at the keyboard (or a program
// on the same display) could, with a window of the test's own holding the
// focus and counting every key that escapes to it.
#include "tests/e2e/support/focused_window.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tarv::e2e {
namespace {

// Someone hammering a key from the moment it starts until it is stopped,
// on a connection of its own, so that presses keep arriving while the
// program changes which of its windows holds the keyboard.
class KeyFlood {
public:
    explicit KeyFlood(const std::string& displayName) : dpy_(XOpenDisplay(displayName.c_str())) {
        if (!dpy_) return;
        thread_ = std::thread([this] {
            const KeyCode shift = XKeysymToKeycode(dpy_, XK_Shift_L);
            while (!stop_) {
                XTestFakeKeyEvent(dpy_, shift, True, CurrentTime);
                XTestFakeKeyEvent(dpy_, shift, False, CurrentTime);
                XSync(dpy_, False);
                ++pressed_;
            }
        });
    }
    ~KeyFlood() { stop(); }
    bool running() const { return dpy_ != nullptr; }
    int pressed() const { return pressed_; }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (dpy_) XCloseDisplay(dpy_);
        dpy_ = nullptr;
    }

private:
    Display* dpy_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> pressed_ = 0;
};

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One row of a table of cases: what a person or another client does, by
// name.
struct NamedAction {
    const char* name;
    std::function<void()> act;
};

class LockedSaverTest : public ProtectedSaverTest {
protected:
    void TearDown() override {
        logger.reset();  // before the test's connection goes
        ProtectedSaverTest::TearDown();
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
        EXPECT_TRUE(saverOnTop());
        EXPECT_TRUE(saver().running()) << saver().errorOutput();
    }

    void pressWith(KeySym modifier, KeySym key) { e2e::pressWith(dpy(), modifier, key); }

    // After an attack on the saver alone: it holds both grabs again, and a
    // key opens the dialog, which gets every key after it.
    void expectTheLockHolds() {
        ASSERT_TRUE(waitUntil(
            [&] { return saverOnTop() && x().keyboardGrabbedElsewhere() && x().pointerGrabbedElsewhere(); },
            "the saver on top, holding the keyboard and the pointer"));
        logger->takeFocus();
        ASSERT_NO_FATAL_FAILURE(openDialog());
        expectKeysStayWithTheDialog();
    }

    // After a way of closing the dialog that is not an answer to it.
    void expectTheDialogClosesAndTheLockHolds() {
        ASSERT_TRUE(waitUntilTheDialogHasClosed());
        EXPECT_TRUE(saver().running());
        expectTheLockHolds();
    }

    // Does what might open a window over the dialog, then types a letter:
    // a window that opened would take it, else it lands in the password
    // box. Either way no window may have opened.
    void expectNothingOpensOverTheDialog(const std::function<void()>& act, const std::string& opened) {
        const int mapsBefore = x().topLevelMapsSeen();
        const int pixelsBefore = maskedCharacterPixels();
        act();
        pressKey(dpy(), XK_x);
        ASSERT_TRUE(waitUntil(
            [&] { return x().topLevelMapsSeen() > mapsBefore || maskedCharacterPixels() > pixelsBefore; },
            opened + ", or the key in the box"));
        EXPECT_EQ(x().topLevelMapsSeen(), mapsBefore) << "a window opened over the dialog";
    }

    // A window of the test's that counts the clicks it gets; mapped
    // before the saver starts, it lies below it. A managed one is left to
    // the window manager, as an application's window is.
    Window mapClickLogger(Rect area, bool managed = false) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = !managed;
        attributes.event_mask = ButtonPressMask;
        const Window window =
            XCreateWindow(dpy(), x().root(), area.x, area.y, area.width, area.height, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
        XMapWindow(dpy(), window);
        XSync(dpy(), False);
        return window;
    }
    int clicksReceived(Window clickLogger) {
        // The server chose each click's window as it took the click: after
        // a round trip, any click for the test's window is in its queue.
        XSync(dpy(), False);
        XEvent event;
        int clicks = 0;
        while (XCheckTypedWindowEvent(dpy(), clickLogger, ButtonPress, &event)) ++clicks;
        return clicks;
    }

    // openbox deals with requests in the order they came: once it has
    // answered one sent after them, it has dealt with them.
    ::testing::AssertionResult windowManagerCaughtUp() {
        const Window probe = XCreateSimpleWindow(dpy(), x().root(), 0, 0, 1, 1, 0, 0, 0);
        x().requestFrameExtents(probe);
        auto answered =
            waitUntil([&] { return x().hasFrameExtents(probe); }, "the window manager to answer a request");
        XDestroyWindow(dpy(), probe);
        XSync(dpy(), False);
        return answered;
    }

    // A message to the window manager about one of its clients.
    void tellWindowManager(Window window, const char* message, long first, long second = 0) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(dpy(), message, False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = first;
        event.xclient.data.l[1] = second;
        XSendEvent(dpy(), x().root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(dpy(), False);
    }

    std::unique_ptr<FocusedWindow> logger;
    int loggedBefore = 0;
};

// Under openbox and with no window manager.
class LockTest : public LockedSaverTest, public ::testing::WithParamInterface<bool> {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = GetParam()}; }
};

TEST_P(LockTest, NoContextMenuOpensOnThePasswordBox) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    x().watchTopLevelMaps();

    const Rect box = passwordBoxOnScreen();
    const NamedAction waysToAskForAMenu[] = {
        {"the Menu key", [&] { pressKey(dpy(), XK_Menu); }},
        {"Shift+F10", [&] { pressWith(XK_Shift_L, XK_F10); }},
        {"the right button on the box",
         [&] {
             movePointerTo(dpy(), {box.x + box.width / 2, box.y + box.height / 2});
             clickButton(dpy(), Button3);
         }},
    };
    for (const auto& way : waysToAskForAMenu) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(expectNothingOpensOverTheDialog(way.act, "a popup"));
        pressKey(dpy(), XK_Escape);  // closes a popup, if one opened
    }
    ASSERT_NO_FATAL_FAILURE(expectKeysStayWithTheDialog());
}

TEST_P(LockTest, AHiddenSaverShowsAgainAndHolds) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    if (GetParam()) {
        // Minimized as a task bar would ask, then activated again.
        tellWindowManager(saverWindow(), "WM_CHANGE_STATE", IconicState);
        tellWindowManager(saverWindow(), "_NET_ACTIVE_WINDOW", 2 /* from a pager */, CurrentTime);
        // Until openbox has acted, the saver is on top and holds the grabs
        // as before: the test goes on from the state that follows.
        ASSERT_TRUE(windowManagerCaughtUp());
    } else {
        XUnmapWindow(dpy(), saverWindow());
        XSync(dpy(), False);
    }
    expectTheLockHolds();
}

// Another client reparents the saver (under a window manager, its frame)
// into an unmapped window of its own: the saver is mapped but out of
// sight, and comes back onto the screen at once, holding both grabs.
TEST_P(LockTest, ASaverHiddenInAnotherClientsWindowComesBack) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    const Window hideout = XCreateSimpleWindow(dpy(), x().root(), 0, 0, 800, 600, 0, 0, 0);
    XReparentWindow(dpy(), x().topLevelAncestor(saverWindow()), hideout, 0, 0);
    XSync(dpy(), False);
    expectTheLockHolds();
    XDestroyWindow(dpy(), hideout);
}

// Another client makes a window of the program's unviewable (unmaps the
// saver, reparents it, under a window manager its frame, into an unmapped
// window of its own, or unmaps the unlock dialog), having just given the
// focus to the test's window, and types on the same connection at once:
// the server reads the keys right after the change, long before the
// program can have heard of it. A grab held on that window would end with
// the change, and the keys would reach the test's window.
TEST_P(LockTest, KeysTypedAsAnotherClientHidesTheLocksWindowsReachNoOtherClient) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    Display* attacker = XOpenDisplay(displayName().c_str());
    ASSERT_NE(attacker, nullptr);
    const Window hideout = XCreateSimpleWindow(attacker, DefaultRootWindow(attacker), 0, 0, 800, 600, 0, 0, 0);
    const KeyCode shift = XKeysymToKeycode(attacker, XK_Shift_L);
    const auto typeAtOnce = [&](int presses) {
        for (int i = 0; i < presses; ++i) {
            XTestFakeKeyEvent(attacker, shift, True, CurrentTime);
            XTestFakeKeyEvent(attacker, shift, False, CurrentTime);
        }
    };
    struct WayToHide {
        const char* name;
        bool withTheDialog;
        std::function<void()> act;
    };
    const WayToHide waysToHide[] = {
        {"the saver unmapped", false, [&] { XUnmapWindow(attacker, saverWindow()); }},
        {"the saver reparented into an unmapped window", false,
         [&] { XReparentWindow(attacker, x().topLevelAncestor(saverWindow()), hideout, 0, 0); }},
        {"the dialog unmapped", true, [&] { XUnmapWindow(attacker, dialog); }},
    };
    constexpr int rounds = 8;
    for (const auto& way : waysToHide) {
        SCOPED_TRACE(way.name);
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            ASSERT_TRUE(waitUntil([&] { return saverOnTop() && x().keyboardGrabbedElsewhere(); },
                                  "the saver on top, holding the keyboard"));
            if (way.withTheDialog) {
                ASSERT_NO_FATAL_FAILURE(openDialog());
                ASSERT_TRUE(waitForFocus(dialog));
            }
            XSetInputFocus(attacker, logger->window(), RevertToParent, CurrentTime);
            typeAtOnce(5);
            way.act();
            typeAtOnce(50);
            XSync(attacker, False);
            EXPECT_EQ(logger->keyPressesReceived(), loggedBefore) << "keys reached another client";
            // Without it, the keys before the change reached the saver,
            // which opened the dialog. It closes, so that the next round
            // starts from the saver alone.
            ASSERT_NO_FATAL_FAILURE(waitForWindow(unlockDialogCaption, dialog));
            ASSERT_TRUE(waitForFocus(dialog));
            pressWith(XK_Alt_L, XK_b);  // Alt+B: "&Batal"
            ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(unlockDialogCaption).empty(); },
                                  "the dialog to close"));
        }
    }
    XDestroyWindow(attacker, hideout);
    XCloseDisplay(attacker);
    EXPECT_EQ(logger->keyPressesReceived(), loggedBefore) << "keys reached another client";
    EXPECT_TRUE(saver().running()) << saver().errorOutput();
    expectTheLockHolds();
}

TEST_P(LockTest, ADialogDestroyedByAnotherClientClosesAndTheSaverHolds) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    XDestroyWindow(dpy(), dialog);
    XSync(dpy(), False);
    expectTheDialogClosesAndTheLockHolds();
    // Qt's own requests on the vanished window fail, as expected.
    EXPECT_EQ(saver().errorOutput().find("X error"), std::string::npos) << saver().errorOutput();
}

TEST_P(LockTest, KillingTheProgramsConnectionEndsTheSaverAndNothingLooksLocked) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    XKillClient(dpy(), dialog);
    XSync(dpy(), False);
    EXPECT_TRUE(saver().waitForExit().has_value()) << "the saver runs on without its display connection";
    EXPECT_TRUE(x().mappedTopLevelsTitled(saverCaption).empty());
}

TEST_P(LockTest, WindowsMappedLaterGoBelowTheSaverAndTheDialog) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    const Rect area{50, 50, 300, 200};
    const auto isMagenta = [](Rgb p) { return near(p, {255, 0, 255}, 0); };
    std::vector<Window> windows;
    const auto mapWindow = [&](bool overrideRedirect) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = overrideRedirect;
        attributes.background_pixel = 0xFF00FF;
        const Window w =
            XCreateWindow(dpy(), x().root(), area.x, area.y, area.width, area.height, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(dpy(), w);
        XSync(dpy(), False);
        windows.push_back(w);
        return waitUntil([&] { return x().viewable(w); }, "the test's window to map");
    };
    const auto expectCovered = [&] {
        EXPECT_TRUE(
            waitUntil([&] { return saverOnTop() && ScreenImage::grab(dpy(), area).count(isMagenta) == 0; },
                      "the saver to cover the test's window"))
            << saverOnTop();
    };

    for (const bool overrideRedirect : {true, false}) {
        SCOPED_TRACE(overrideRedirect ? "override-redirect, over the saver" : "managed, over the saver");
        ASSERT_TRUE(mapWindow(overrideRedirect));
        expectCovered();
    }
    ASSERT_NO_FATAL_FAILURE(openDialog());
    for (const bool overrideRedirect : {true, false}) {
        SCOPED_TRACE(overrideRedirect ? "override-redirect, over the dialog" : "managed, over the dialog");
        ASSERT_TRUE(mapWindow(overrideRedirect));
        expectCovered();
        EXPECT_EQ(x().topmostVisibleTopLevel(), x().topLevelAncestor(dialog)) << "the dialog is not on top";
    }
    logger->takeFocus();
    expectKeysStayWithTheDialog();
    for (Window w : windows) XDestroyWindow(dpy(), w);
}

TEST_P(LockTest, ClicksWhileTheDialogIsOpenReachNoOtherClient) {
    const Rect area{300, 450, 200, 100};
    const Window clickLogger = mapClickLogger(area);
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(saverOnTop());

    for (const Point at : {Point{area.x + 100, area.y + 50}, Point{5, 5}, Point{795, 595}}) {
        movePointerTo(dpy(), at);
        for (unsigned button : {Button1, Button2, Button3}) clickButton(dpy(), button);
    }
    EXPECT_EQ(clicksReceived(clickLogger), 0) << "clicks reached another client";
    EXPECT_TRUE(saverOnTop());
    EXPECT_TRUE(saver().running());
    XDestroyWindow(dpy(), clickLogger);
}

// Another client moves and shrinks the saver while the dialog is open,
// so that other windows show beside it: the saver covers the whole screen
// again at once, and clicks there reach nobody.
TEST_P(LockTest, ASaverMovedOrShrunkCoversTheScreenAgainAndClicksBesideItReachNoOtherClient) {
    const Rect area{500, 350, 200, 100};
    const Window clickLogger = mapClickLogger(area);
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    const Rect screen = x().geometryInRoot(x().root());
    const NamedAction waysToShrink[] = {
        {"a configure request",
         [&] {
             XMoveResizeWindow(dpy(), saverWindow(), 20, 20, 300, 200);
             XSync(dpy(), False);
         }},
        {"a window manager's move and resize",
         [&] {
             // Gravity from the window, x, y, width and height given, from
             // an application.
             tellWindowManager(saverWindow(), "_NET_MOVERESIZE_WINDOW", 0xF00 | (1 << 12), 20);
         }},
    };
    for (const auto& way : waysToShrink) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(openDialog());
        way.act();
        // As long as a person takes to move the mouse there.
        waitUntil([&] { return x().geometryInRoot(saverWindow()) == screen; }, "the saver to grow",
                  std::chrono::milliseconds(1000));
        for (int i = 0; i < 10; ++i) {
            movePointerTo(dpy(), {area.x + 10 * i, area.y + 50});
            clickButton(dpy(), Button1);
        }
        EXPECT_EQ(clicksReceived(clickLogger), 0) << "clicks reached another client";
        EXPECT_TRUE(waitUntil([&] { return x().geometryInRoot(saverWindow()) == screen && saverOnTop(); },
                              "the saver to cover the screen again"));
        logger->takeFocus();
        expectKeysStayWithTheDialog();
        pressWith(XK_Alt_L, XK_b);  // Alt+B: "&Batal"
        ASSERT_TRUE(waitUntil(
            [&] {
                return x().mappedTopLevelsTitled(unlockDialogCaption).empty() &&
                       x().pointerGrabbedElsewhere();
            },
            "the dialog to close"));
    }
    XDestroyWindow(dpy(), clickLogger);
}

// Other clients ask the window manager to put the saver out of sight, or
// their own window above it, while the dialog is open: the saver is soon
// over everything again, and no click or key reaches them meanwhile.
TEST_P(LockTest, RequestsToTheWindowManagerLeaveTheSaverOnTopAndTheInputWithIt) {
    const Window attacker = mapClickLogger({100, 100, 300, 200}, true);
    ASSERT_TRUE(waitUntil([&] { return x().viewable(attacker); }, "the test's window to map"));
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    const auto atom = [&](const char* name) { return static_cast<long>(XInternAtom(dpy(), name, False)); };
    const long fromAPager = 2;
    const NamedAction requests[] = {
        {"the saver below the others",
         [&] {
             tellWindowManager(saverWindow(), "_NET_WM_STATE", 0 /* remove */, atom("_NET_WM_STATE_ABOVE"));
             tellWindowManager(saverWindow(), "_NET_WM_STATE", 1 /* add */, atom("_NET_WM_STATE_BELOW"));
         }},
        {"another window above the others, full screen, and activated",
         [&] {
             tellWindowManager(attacker, "_NET_WM_STATE", 1, atom("_NET_WM_STATE_ABOVE"));
             tellWindowManager(attacker, "_NET_WM_STATE", 1, atom("_NET_WM_STATE_FULLSCREEN"));
             tellWindowManager(attacker, "_NET_ACTIVE_WINDOW", fromAPager, CurrentTime);
         }},
        {"the saver sent to another desktop",
         [&] { tellWindowManager(saverWindow(), "_NET_WM_DESKTOP", 1, fromAPager); }},
        {"another desktop shown",
         [&] { tellWindowManager(x().root(), "_NET_CURRENT_DESKTOP", 1, CurrentTime); }},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.name);
        // A fresh dialog for each request: a dialog closes itself 30 s
        // after it opened, which the four together can reach on a loaded
        // machine, and its keys would then go nowhere.
        if (!x().mappedTopLevelsTitled(unlockDialogCaption).empty()) {
            pressWith(XK_Alt_L, XK_b);
            ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(unlockDialogCaption).empty(); },
                                  "the dialog to close"));
        }
        ASSERT_NO_FATAL_FAILURE(openDialog());
        request.act();
        // As long as a person takes to move the mouse there.
        const auto backOnTop = [&] { return saverOnTop() && x().viewable(dialog); };
        waitUntil(backOnTop, "the saver and the dialog on top", std::chrono::milliseconds(1000));
        const Rect at = x().geometryInRoot(attacker);
        for (int i = 0; i < 5; ++i) {
            movePointerTo(dpy(), {at.x + 20 + 10 * i, at.y + 20});
            clickButton(dpy(), Button1);
        }
        EXPECT_EQ(clicksReceived(attacker), 0) << "clicks reached another client";
        EXPECT_TRUE(waitUntil(backOnTop, "the saver and the dialog on top"));
        logger->takeFocus();
        expectKeysStayWithTheDialog();
    }
    XDestroyWindow(dpy(), attacker);
}

// Another client takes the focus while the dialog is open: the dialog
// takes it back, so that its access keys still work (a window without the
// focus is inactive to Qt, which then ignores them), and the keys reach
// the dialog alone: the right password and Alt+T end the saver.
TEST_P(LockTest, TheDialogsAccessKeysStillWorkAfterAnotherClientTookTheFocus) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(waitForFocus(dialog));
    logger->takeFocus();
    ASSERT_TRUE(waitForFocus(dialog)) << "the dialog did not take the focus back";
    for (KeySym key : {XK_r, XK_a, XK_h, XK_s, XK_i, XK_a}) pressKey(dpy(), key);
    pressWith(XK_Alt_L, XK_t);  // Alt+T: "&Terima"
    EXPECT_EQ(saver().waitForExit(), std::optional<int>(0)) << saver().errorOutput();
    EXPECT_EQ(logger->keyPressesReceived(), loggedBefore) << "keys reached another client";
}

TEST_P(LockTest, AltF4ClosesTheDialogAndTheSaverHolds) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    pressWith(XK_Alt_L, XK_F4);
    expectTheDialogClosesAndTheLockHolds();
}

// The moment a window of the program closes, the keyboard must already be
// held by the window below it: a key pressed then goes nowhere else, even
// to a client that took the focus while the dialog was open.
TEST_P(LockTest, KeysPressedWhileADialogClosesReachNoOtherClient) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    const auto clickBatal = [&] {
        const Rect client = x().geometryInRoot(dialog);
        movePointerTo(dpy(), {client.x + 211, client.y + 114});
        clickButton(dpy());
    };
    const NamedAction waysToClose[] = {
        {"Batal with the pointer", clickBatal},
        // The dialog has no cancel button: Escape does nothing, and only
        // the time-out would close it.
        {"Alt+B, Batal's access key", [&] { pressWith(XK_Alt_L, XK_b); }},
    };
    for (const auto& way : waysToClose) {
        SCOPED_TRACE(way.name);
        // The keys may have opened the dialog again once the saver had
        // them: then the space goes into its box.
        ASSERT_NO_FATAL_FAILURE(openDialog());
        ASSERT_TRUE(waitForFocus(dialog));
        logger->takeFocus();
        KeyFlood flood(displayName());
        ASSERT_TRUE(flood.running());
        ASSERT_TRUE(waitUntil([&] { return flood.pressed() > 20; }, "the keys to start"));
        way.act();
        ASSERT_TRUE(waitUntil([&] { return !x().viewable(dialog); }, "the dialog to close"));
        const int pressedAtClose = flood.pressed();
        ASSERT_TRUE(waitUntil([&] { return flood.pressed() > pressedAtClose + 200; }, "more keys"));
        flood.stop();
        EXPECT_EQ(logger->keyPressesReceived(), loggedBefore) << "keys reached another client";
    }
    EXPECT_TRUE(saver().running()) << saver().errorOutput();
}

// The same as the report of a wrong password closes, and the dialog under
// it after the report.
TEST_P(LockTest, KeysPressedWhileTheWrongPasswordReportClosesReachNoOtherClient) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(waitForFocus(dialog));
    for (KeySym key : {XK_s, XK_a, XK_l, XK_a, XK_h}) pressKey(dpy(), key);
    pressWith(XK_Alt_L, XK_t);  // Alt+T: "&Terima"
    Window report = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow("Katalaluan", report));
    ASSERT_TRUE(waitForFocus(report));
    logger->takeFocus();
    KeyFlood flood(displayName());
    ASSERT_TRUE(flood.running());
    ASSERT_TRUE(waitUntil([&] { return flood.pressed() > 20; }, "the keys to start"));
    pressKey(dpy(), XK_Return);
    ASSERT_TRUE(waitUntil([&] { return !x().viewable(report) && !x().viewable(dialog); }, "both to close"));
    const int pressedAtClose = flood.pressed();
    ASSERT_TRUE(waitUntil([&] { return flood.pressed() > pressedAtClose + 200; }, "more keys"));
    flood.stop();
    EXPECT_EQ(logger->keyPressesReceived(), loggedBefore) << "keys reached another client";
    EXPECT_TRUE(saver().running()) << saver().errorOutput();
}

// Keys hammered from before the saver starts until it holds the grabs:
// none may reach another client once anything of the saver shows. The
// test's connection hears both the logger's keys and the first top-level
// window that maps, in the order the server dealt with them.
TEST_P(LockTest, KeysHammeredAsTheSaverStartsReachNoOtherClientOnceItShows) {
    logger = std::make_unique<FocusedWindow>(x());
    ASSERT_TRUE(logger->receivesAKey()) << "the test window must receive keys while no saver runs";
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    XSelectInput(dpy(), x().root(), SubstructureNotifyMask);
    KeyFlood flood(displayName());
    ASSERT_TRUE(flood.running());
    ASSERT_TRUE(waitUntil([&] { return flood.pressed() > 20; }, "the keys to start"));
    TarvRun& run = launch({"/S"}, {{"XDG_CONFIG_HOME", config.path().string()}});
    // The keys open the unlock dialog, which lets the pointer go.
    ASSERT_TRUE(waitUntil(
        [&] { return !x().mappedTopLevelsTitled(saverCaption).empty() && x().keyboardGrabbedElsewhere(); },
        "the saver to show and hold the keyboard"));
    const int pressedWhenHeld = flood.pressed();
    ASSERT_TRUE(waitUntil([&] { return flood.pressed() > pressedWhenHeld + 200; }, "more keys"));
    flood.stop();

    XSync(dpy(), False);
    bool shown = false;
    int keysBefore = 0, keysAfter = 0;
    while (XPending(dpy()) > 0) {
        XEvent event;
        XNextEvent(dpy(), &event);
        if (event.type == MapNotify && event.xmap.event == x().root() &&
            event.xmap.window != logger->window())
            shown = true;
        if (event.type == KeyPress && event.xkey.window == logger->window())
            ++(shown ? keysAfter : keysBefore);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(keysAfter, 0) << "keys reached another client after the saver showed (" << keysBefore
                            << " before)";
    EXPECT_TRUE(run.running()) << run.errorOutput();
}

// Another client tries to take the pointer, and with it the keyboard's
// events (frozen by its grab), while the dialog is open and as it closes
// in every way: the lock holds the pointer throughout, so every attempt
// fails, no click reaches another client and the keys reach the dialog.
TEST_P(LockTest, ThePointerCannotBeTakenWhileTheDialogIsOpenOrClosing) {
    const Rect area{300, 450, 200, 100};
    const Window clickLogger = mapClickLogger(area);
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    Display* attacker = XOpenDisplay(displayName().c_str());
    ASSERT_NE(attacker, nullptr);
    int taken = 0;
    const auto tryToTakeThePointer = [&] {
        for (const int keyboardMode : {GrabModeAsync, GrabModeSync}) {
            const int status = XGrabPointer(attacker, DefaultRootWindow(attacker), False, ButtonPressMask,
                                            GrabModeAsync, keyboardMode, None, None, CurrentTime);
            if (status == GrabSuccess) {
                ++taken;
                XUngrabPointer(attacker, CurrentTime);
            }
        }
        XSync(attacker, False);
    };
    const NamedAction waysToClose[] = {
        {"Alt+B, Batal's access key", [&] { pressWith(XK_Alt_L, XK_b); }},
        {"Alt+F4", [&] { pressWith(XK_Alt_L, XK_F4); }},
        {"a wrong password",
         [&] {
             for (KeySym key : {XK_s, XK_a, XK_l, XK_a, XK_h}) pressKey(dpy(), key);
             pressWith(XK_Alt_L, XK_t);  // Alt+T: "&Terima"
             Window report = 0;
             ASSERT_NO_FATAL_FAILURE(waitForWindow("Katalaluan", report));
             tryToTakeThePointer();
             ASSERT_TRUE(waitForFocus(report));
             pressKey(dpy(), XK_Return);
         }},
    };
    for (const auto& way : waysToClose) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(openDialog());
        ASSERT_TRUE(waitForFocus(dialog));
        tryToTakeThePointer();
        logger->takeFocus();
        EXPECT_TRUE(typeIntoTheDialog("abc"));
        way.act();
        for (int i = 0; i < 20 && !x().mappedTopLevelsTitled(unlockDialogCaption).empty(); ++i)
            tryToTakeThePointer();
        ASSERT_TRUE(waitUntilTheDialogHasClosed());
        tryToTakeThePointer();
        // After a wrong password nothing opens the dialog for a second
        // from when the program has dealt with it: well past that.
        sleepFor(std::chrono::milliseconds(2000));
        tryToTakeThePointer();
        for (int i = 0; i < 5; ++i) {
            movePointerTo(dpy(), {area.x + 20 * i, area.y + 50});
            clickButton(dpy(), Button1);
        }
        EXPECT_EQ(clicksReceived(clickLogger), 0) << "clicks reached another client";
        ASSERT_NO_FATAL_FAILURE(expectTheLockHolds());
        pressWith(XK_Alt_L, XK_b);
        ASSERT_TRUE(waitUntilTheDialogHasClosed());
    }
    XCloseDisplay(attacker);
    EXPECT_EQ(taken, 0) << "another client took the pointer";
    EXPECT_EQ(logger->keyPressesReceived(), loggedBefore) << "keys reached another client";
    EXPECT_EQ(saver().errorOutput().find("cannot hold"), std::string::npos) << saver().errorOutput();
    XDestroyWindow(dpy(), clickLogger);
}

// A window manager that has stopped keeps nothing of the lock's from the
// screen: the dialog is no window of its, so it shows in its own frame and
// takes the keys, with the pointer held, so that a window of another
// client raised meanwhile takes no click.
class StoppedWindowManagerTest : public LockedSaverTest {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = true}; }
};

TEST_F(StoppedWindowManagerTest, TheDialogShowsAndNoClickOrKeyGetsThrough) {
    const Rect area{300, 450, 200, 100};
    const Window clickLogger = mapClickLogger(area);
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    server().pauseWindowManager();
    pressKey(dpy(), XK_space);
    ASSERT_NO_FATAL_FAILURE(waitForWindow(unlockDialogCaption, dialog));
    ASSERT_TRUE(waitForFocus(dialog));
    EXPECT_TRUE(waitUntil([&] { return dialogOnTopInItsFrame(); }, "the dialog on top in its frame"));
    EXPECT_TRUE(x().pointerGrabbedElsewhere()) << "the pointer is free";
    for (int i = 0; i < 5; ++i) {
        XRaiseWindow(dpy(), clickLogger);
        XSync(dpy(), False);
        movePointerTo(dpy(), {area.x + 20 * i, area.y + 50});
        clickButton(dpy(), Button1);
    }
    EXPECT_EQ(clicksReceived(clickLogger), 0) << "clicks reached another client";
    expectKeysStayWithTheDialog();
    server().resumeWindowManager();
    expectKeysStayWithTheDialog();
    EXPECT_EQ(clicksReceived(clickLogger), 0) << "clicks reached another client";
    XDestroyWindow(dpy(), clickLogger);
}

// A client that holds the keyboard and the pointer before the saver starts.
class GrabTakenBeforeTest : public LockTest {
protected:
    void takeTheGrabs() {
        ASSERT_EQ(XGrabKeyboard(dpy(), x().root(), False, GrabModeAsync, GrabModeAsync, CurrentTime),
                  GrabSuccess);
        ASSERT_EQ(
            XGrabPointer(dpy(), x().root(), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
            GrabSuccess);
        XSync(dpy(), False);
    }
    void letTheGrabsGo() {
        XUngrabKeyboard(dpy(), CurrentTime);
        XUngrabPointer(dpy(), CurrentTime);
        XSync(dpy(), False);
    }
};

TEST_P(GrabTakenBeforeTest, ALockedSaverEndsWithAFailureAndAMessage) {
    ASSERT_NO_FATAL_FAILURE(takeTheGrabs());
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    TarvRun& run = launch({"/S"}, {{"XDG_CONFIG_HOME", config.path().string()}});
    const auto status = run.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the saver runs on without the grabs";
    EXPECT_NE(*status, 0);
    EXPECT_EQ(occurrences(run.errorOutput(), "cannot hold the keyboard: another program holds it"), 1)
        << run.errorOutput();
    EXPECT_TRUE(x().mappedTopLevelsTitled(saverCaption).empty()) << "a locked screen is still shown";
}

TEST_P(GrabTakenBeforeTest, AnUnlockedSaverSaysSoOnceRunsOnAndTakesTheGrabsWhenFree) {
    ASSERT_NO_FATAL_FAILURE(takeTheGrabs());
    TarvRun& run = launch({"/S"}, {{"XDG_CONFIG_HOME", config.path().string()}});
    ASSERT_TRUE(waitUntil([&] { return !run.errorOutput().empty() || !run.running(); }, "a message"));
    EXPECT_TRUE(run.running());
    letTheGrabsGo();
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere() && x().pointerGrabbedElsewhere(); },
                          "the saver to take the grabs"));
    EXPECT_EQ(occurrences(run.errorOutput(), "cannot hold the keyboard"), 1) << run.errorOutput();
    EXPECT_TRUE(run.running());
}

// A window manager's ways with a window it manages do nothing to the
// dialog, which it does not manage, nor to the program's frame of it: the
// keys stay with the dialog, on top.
class DialogFrameTest : public LockedSaverTest, public ::testing::WithParamInterface<Desktop> {
protected:
    ServerOptions serverOptions() const override { return GetParam().options; }
};

TEST_P(DialogFrameTest, AMinimizedDialogShowsAgainAndKeepsTheKeys) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    tellWindowManager(dialog, "WM_CHANGE_STATE", IconicState);
    ASSERT_TRUE(waitUntil([&] { return x().viewable(dialog) && saverOnTop(); }, "the dialog to show again"));
    logger->takeFocus();
    expectKeysStayWithTheDialog();
}

// The buttons and the clicks with which a window manager opens its menus
// or acts on a window's frame: none opens a window over the dialog or
// takes the keys from it.
TEST_P(DialogFrameTest, TheFramesMenusAndButtonsLeaveTheKeysWithTheDialog) {
    ASSERT_NO_FATAL_FAILURE(startLoggerAndLockedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(waitUntil([&] { return dialogOnTopInItsFrame(); }, "the dialog on top in its frame"));
    x().watchTopLevelMaps();
    const int width = x().geometryInRoot(dialogFrame()).width;
    const auto clickTitleBar = [&](int fromRight, unsigned button, int clicks = 1) {
        movePointerTo(dpy(), onTheTitleBar(fromRight));
        for (int i = 0; i < clicks; ++i) clickButton(dpy(), button);
    };
    const NamedAction frameActions[] = {
        {"the right button on the title bar", [&] { clickTitleBar(width / 2, Button3); }},
        {"the title bar's left end, where a window's icon goes", [&] { clickTitleBar(width - 10, Button1); }},
        {"the middle button on the title bar", [&] { clickTitleBar(width / 2, Button2); }},
        {"a double click on the title bar", [&] { clickTitleBar(width / 2, Button1, 2); }},
        {"the right button on the close box", [&] { clickTitleBar(closeBoxFromRight, Button3); }},
        {"the wheel on the title bar", [&] { clickTitleBar(width / 2, Button4); }},
    };
    for (const auto& action : frameActions) {
        SCOPED_TRACE(action.name);
        ASSERT_NO_FATAL_FAILURE(expectNothingOpensOverTheDialog(action.act, "a menu"));
        ASSERT_TRUE(waitUntil([&] { return dialogOnTopInItsFrame() && saverOnTop(); }, "the dialog on top"));
    }
    logger->takeFocus();
    expectKeysStayWithTheDialog();
}

INSTANTIATE_TEST_SUITE_P(, DialogFrameTest, ::testing::ValuesIn(everyDesktop), desktopName);
INSTANTIATE_TEST_SUITE_P(, LockTest, ::testing::Values(true, false), windowManagerName);
INSTANTIATE_TEST_SUITE_P(, GrabTakenBeforeTest, ::testing::Values(true, false), windowManagerName);

}  // namespace
}  // namespace tarv::e2e
