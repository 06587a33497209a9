// The unlock dialog in the program's own frame, with the pointer held by
// the lock all the while: another client's passive grabs and selections
// get nothing, the frame's close box and title bar work by the pointer,
// and the dialog that has the keys is always on top, on every desktop
// (no window manager, openbox, fluxbox).
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <functional>
#include <string>
#include <utility>

namespace tarv::e2e {
namespace {

constexpr long pointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// Another client on the display that wants every key and click: it grabs
// every button and every key on the root passively, with any modifiers,
// and selects key and pointer events on every window it can, its own
// full-screen window, the root and the program's windows among them.
// Whatever input reaches it escaped the lock.
class Attacker {
public:
    explicit Attacker(const std::string& displayName) : dpy_(XOpenDisplay(displayName.c_str())) {
        if (!dpy_) return;
        const Window root = DefaultRootWindow(dpy_);
        XGrabButton(dpy_, AnyButton, AnyModifier, root, False, pointerEvents, GrabModeAsync, GrabModeAsync,
                    None, None);
        XGrabKey(dpy_, AnyKey, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.event_mask = personsInput;
        own_ = XCreateWindow(dpy_, root, 0, 0, 800, 600, 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWEventMask, &attributes);
        XMapWindow(dpy_, own_);
        XSync(dpy_, False);
        watch(root);
    }
    ~Attacker() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    Attacker(const Attacker&) = delete;
    Attacker& operator=(const Attacker&) = delete;

    bool connected() const { return dpy_ != nullptr; }

    // Selects the events on another client's window. Button presses only
    // one client may select on a window: where one already does (the
    // program on its windows, a window manager on the root), that request
    // fails alone.
    void watch(Window window) {
        XSelectInput(dpy_, window, personsInput & ~ButtonPressMask);
        XSync(dpy_, False);
        XSelectInput(dpy_, window, personsInput);
        XSync(dpy_, False);
    }

    // The key and pointer events it has received since it last looked.
    int inputReceived() {
        XSync(dpy_, False);
        int received = 0;
        while (XPending(dpy_)) {
            XEvent event;
            XNextEvent(dpy_, &event);
            if (isPersonsInput(event)) ++received;
        }
        return received;
    }

private:
    Display* dpy_;
    Window own_ = 0;
};

class DialogFrameOnEveryDesktopTest : public ProtectedSaverTest,
                                      public ::testing::WithParamInterface<Desktop> {
protected:
    ServerOptions serverOptions() const override { return GetParam().options; }

    void openTheDialogAndWaitForIt() {
        ASSERT_NO_FATAL_FAILURE(openDialog());
        ASSERT_TRUE(waitForFocus(dialog));
        ASSERT_TRUE(waitUntil([&] { return dialogOnTopInItsFrame(); }, "the dialog on top in its frame"))
            << dialogOnTopInItsFrame();
    }

    void clickAt(Point at, unsigned button = Button1) {
        movePointerTo(dpy(), at);
        clickButton(dpy(), button);
    }
};

TEST_P(DialogFrameOnEveryDesktopTest, AnotherClientsPassiveGrabsAndSelectionsGetNoInputDialogOpenOrNot) {
    Attacker attacker(displayName());
    ASSERT_TRUE(attacker.connected());
    // The attack works while no saver runs: a click and a key anywhere go
    // to the attacker.
    clickAt({400, 300});
    pressKey(dpy(), XK_a);
    ASSERT_TRUE(waitUntil([&] { return attacker.inputReceived() > 0; }, "the attacker to get input"));

    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    attacker.watch(saverWindow());
    EXPECT_EQ(attacker.inputReceived(), 0) << "input reached another client as the saver started";

    // The dialog closed: moves and keys on the saver open the dialog,
    // which a click then closes.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // After the wrong password of the round before, nothing opens the
        // dialog for a second from when the program has dealt with it:
        // well past that.
        if (round > 0) sleepFor(std::chrono::milliseconds(2000));
        movePointerThrough(dpy(), diagonalPoints(3, {60 + round * 7, 400}));
        ASSERT_NO_FATAL_FAILURE(openTheDialogAndWaitForIt());
        const Window frame = dialogFrame();
        attacker.watch(dialog);
        attacker.watch(frame);
        EXPECT_EQ(attacker.inputReceived(), 0) << "input reached another client with the dialog closed";

        // The dialog open: clicks and moves on its client area, its
        // password box, its title bar, its frame's border, and beside it on
        // the saver, every button; keys typed fast.
        const Rect client = x().geometryInRoot(dialog);
        const Rect box = passwordBoxOnScreen();
        const Rect outer = x().geometryInRoot(frame);
        const Point places[] = {
            {client.x + 20, client.y + 20},                           // the red panel
            {box.x + box.width / 2, box.y + box.height / 2},          // the password box
            onTheTitleBar(outer.width / 2),                           // the title bar
            {outer.x + 1, outer.y + outer.height / 2},                // the frame's left border
            {outer.x + outer.width / 2, outer.y + outer.height - 1},  // its bottom border
            {40, 300},                                                // the saver beside it
            {790, 590},
        };
        for (const Point at : places) {
            movePointerTo(dpy(), at);
            for (unsigned button : {Button1, Button2, Button3}) clickButton(dpy(), button);
        }
        movePointerThrough(dpy(), {{outer.x + 5, outer.y + 5}, {outer.x + 40, outer.y + 12}, {600, 100}}, {},
                           std::chrono::milliseconds(10));
        const int pixelsBefore = maskedCharacterPixels();
        for (KeySym key : {XK_q, XK_w, XK_e, XK_r, XK_t, XK_y, XK_Return, XK_F1, XK_Super_L})
            pressKey(dpy(), key);
        pressWith(dpy(), XK_Control_L, XK_Escape);
        pressWith(dpy(), XK_Alt_L, XK_Tab);
        EXPECT_TRUE(waitUntil([&] { return maskedCharacterPixels() > pixelsBefore || !x().viewable(dialog); },
                              "the keys to reach the dialog"));
        EXPECT_EQ(attacker.inputReceived(), 0) << "input reached another client with the dialog open";
        EXPECT_TRUE(x().pointerGrabbedElsewhere()) << "the pointer is free";

        if (round == 0) {
            // "Terima" by its access key with a wrong password: the report,
            // closed by its own frame's close box; then the saver goes on.
            // (The next dialog could not open for a while after a wrong
            // password: the next round closes the dialog by its close box.)
            pressWith(dpy(), XK_Alt_L, XK_t);
            Window report = 0;
            ASSERT_NO_FATAL_FAILURE(waitForWindow("Katalaluan", report));
            ASSERT_TRUE(waitForFocus(report));
            dialog = report;
            ASSERT_TRUE(waitUntil([&] { return dialogFrame() != 0; }, "the report in its frame"));
            attacker.watch(report);
            attacker.watch(dialogFrame());
            clickAt(onTheTitleBar(closeBoxFromRight));
            ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled("Katalaluan").empty(); },
                                  "the report to close by its close box"));
        } else {
            clickAt(onTheTitleBar(closeBoxFromRight));
        }
        ASSERT_TRUE(waitUntilTheDialogHasClosed());
        EXPECT_EQ(attacker.inputReceived(), 0) << "input reached another client as the dialog closed";
        EXPECT_TRUE(saver().running()) << saver().errorOutput();
    }
}

TEST_P(DialogFrameOnEveryDesktopTest, TheFrameIsTheProgramsOwnAroundTheCentredDialog) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openTheDialogAndWaitForIt());
    // No window manager frames it: the dialog itself is on the root.
    EXPECT_EQ(x().topLevelAncestor(dialog), dialog);
    const Rect client = x().geometryInRoot(dialog);
    EXPECT_EQ(client.width, 272);
    EXPECT_EQ(client.height, 133);
    // At once in its place: the frame known before the dialog showed.
    const Rect outer = x().geometryInRoot(dialogFrame());
    EXPECT_NEAR(outer.x + outer.width / 2.0, 400, 1) << "frame at x " << outer.x << ", width " << outer.width;
    EXPECT_NEAR(outer.y + outer.height / 2.0, 300, 1)
        << "frame at y " << outer.y << ", height " << outer.height;
    // The title bar shows the caption in white on dark blue.
    const ScreenImage title = ScreenImage::grab(
        dpy(), {outer.x + frameBorder, outer.y + frameBorder, outer.width - 2 * frameBorder, titleBarHeight});
    EXPECT_GT(title.count([](Rgb p) { return near(p, {0, 0, 128}, 0); }), 2000);
    EXPECT_GT(title.count([](Rgb p) { return near(p, {255, 255, 255}, 60); }), 50);
}

TEST_P(DialogFrameOnEveryDesktopTest, TheCloseBoxClosesTheDialogTheLockHoldsAndTheNextKeyOpensItEmpty) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openTheDialogAndWaitForIt());
    ASSERT_TRUE(typeIntoTheDialog("abc"));
    // Pressed on the close box and let go beside it: nothing closes.
    movePointerTo(dpy(), onTheTitleBar(closeBoxFromRight));
    XTestFakeButtonEvent(dpy(), Button1, True, CurrentTime);
    movePointerTo(dpy(), onTheTitleBar(60));
    XTestFakeButtonEvent(dpy(), Button1, False, CurrentTime);
    XSync(dpy(), False);
    sleepFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(x().viewable(dialog)) << "a press on the close box let go beside it closed the dialog";
    // Pressed and let go on it: the dialog closes, the saver goes on.
    clickAt(onTheTitleBar(closeBoxFromRight));
    ASSERT_TRUE(waitUntilTheDialogHasClosed());
    EXPECT_EQ(dialogFrame(), 0u);
    ASSERT_TRUE(waitUntil([&] { return saverOnTop() && x().keyboardGrabbedElsewhere(); },
                          "the saver on top, holding the keyboard"));
    EXPECT_TRUE(x().pointerGrabbedElsewhere());
    EXPECT_TRUE(saver().running()) << saver().errorOutput();
    ASSERT_NO_FATAL_FAILURE(openTheDialogAndWaitForIt());
    EXPECT_EQ(maskedCharacterPixels(), 0) << "the dialog opened again with what was typed before";
    ASSERT_TRUE(typeIntoTheDialog("rahsia"));
    pressWith(dpy(), XK_Alt_L, XK_t);
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
}

TEST_P(DialogFrameOnEveryDesktopTest, TheTitleBarDragsTheDialogInItsFrame) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openTheDialogAndWaitForIt());
    const Rect before = x().geometryInRoot(dialog);
    const Point start = onTheTitleBar(x().geometryInRoot(dialogFrame()).width / 2);
    movePointerTo(dpy(), start);
    XTestFakeButtonEvent(dpy(), Button1, True, CurrentTime);
    XSync(dpy(), False);
    // Through the dialog itself and beyond it: the drag follows the
    // pointer wherever it goes.
    movePointerThrough(
        dpy(), {{start.x + 20, start.y + 60}, {start.x - 150, start.y + 90}, {start.x + 80, start.y + 50}});
    XTestFakeButtonEvent(dpy(), Button1, False, CurrentTime);
    XSync(dpy(), False);
    EXPECT_TRUE(waitUntil(
        [&] {
            const Rect now = x().geometryInRoot(dialog);
            return now.x == before.x + 80 && now.y == before.y + 50 && dialogFrame() != 0;
        },
        "the dialog to move with the pointer, in its frame"));
    // Moves after the button went up move nothing.
    movePointerThrough(dpy(), {{start.x + 10, start.y + 10}, {start.x + 30, start.y + 30}});
    sleepFor(std::chrono::milliseconds(200));
    EXPECT_EQ(x().geometryInRoot(dialog).x, before.x + 80);
    EXPECT_TRUE(dialogOnTopInItsFrame());
    // The dialog works where it went: a click in the box, then Tab to
    // "Terima" and Space with the right password.
    const Rect box = passwordBoxOnScreen();
    movePointerTo(dpy(), {box.x + 5, box.y + 5});
    clickButton(dpy());
    ASSERT_TRUE(typeIntoTheDialog("rahsia"));
    pressKey(dpy(), XK_Tab);
    pressKey(dpy(), XK_space);
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
}

// Another client unmaps, moves or destroys the frame, or moves the
// dialog out of it: the dialog is on top in its frame again at once.
TEST_P(DialogFrameOnEveryDesktopTest, AFrameThatAnotherClientTouchesComesBack) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openTheDialogAndWaitForIt());
    const Window hideout = XCreateSimpleWindow(dpy(), x().root(), 0, 0, 100, 100, 0, 0, 0);
    const std::pair<const char*, std::function<void(Window frame)>> attacks[] = {
        {"the frame unmapped", [&](Window frame) { XUnmapWindow(dpy(), frame); }},
        {"the frame moved", [&](Window frame) { XMoveWindow(dpy(), frame, 10, 10); }},
        {"the frame lowered", [&](Window frame) { XLowerWindow(dpy(), frame); }},
        {"the frame destroyed", [&](Window frame) { XDestroyWindow(dpy(), frame); }},
        {"the dialog moved", [&](Window) { XMoveWindow(dpy(), dialog, 30, 40); }},
        {"the dialog inside another window", [&](Window) { XReparentWindow(dpy(), dialog, hideout, 0, 0); }},
    };
    for (const auto& [name, attack] : attacks) {
        SCOPED_TRACE(name);
        attack(dialogFrame());
        XSync(dpy(), False);
        EXPECT_TRUE(waitUntil([&] { return dialogOnTopInItsFrame(); }, "the dialog on top in its frame"))
            << dialogOnTopInItsFrame();
    }
    ASSERT_TRUE(typeIntoTheDialog("rahsia"));
    pressWith(dpy(), XK_Alt_L, XK_t);
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
    XDestroyWindow(dpy(), hideout);
}

INSTANTIATE_TEST_SUITE_P(, DialogFrameOnEveryDesktopTest, ::testing::ValuesIn(everyDesktop), desktopName);

}  // namespace
}  // namespace tarv::e2e
