// What the unlock dialog takes, and from whom: access keys act at once,
// before the keys typed after them; another program's forged events and
// selections never reach it; the window manager offers no way to hide it.
#include "tests/e2e/support/focused_window.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace tarv::e2e {
namespace {

// "&Terima", in pixels of the dialog's client area (1575, 1530 twips; 975 × 405).
constexpr Point terimaCentre{137, 115};

// A window of the test's own that counts the clicks it gets.
class ClickLogger {
public:
    ClickLogger(XClient& x, Rect area) : x_(x) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.event_mask = ButtonPressMask;
        window_ =
            XCreateWindow(x.display(), x.root(), area.x, area.y, area.width, area.height, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    }
    ~ClickLogger() { XDestroyWindow(x_.display(), window_); }
    ClickLogger(const ClickLogger&) = delete;
    ClickLogger& operator=(const ClickLogger&) = delete;

    Window window() const { return window_; }
    void map() {
        XMapRaised(x_.display(), window_);
        XSync(x_.display(), False);
    }
    int clicksReceived() {
        // The server picks a click's window as it takes the click: after a
        // round trip any click for this window is in the queue.
        XSync(x_.display(), False);
        XEvent event;
        while (XCheckTypedWindowEvent(x_.display(), window_, ButtonPress, &event)) ++clicks_;
        return clicks_;
    }

private:
    XClient& x_;
    Window window_ = 0;
    int clicks_ = 0;
};

// Another program that owns CLIPBOARD and PRIMARY, on a connection of its
// own. One that answers hands out `text` to whoever asks; one that does
// not leaves every request waiting for good, as a hung program would.
class SelectionOwner {
public:
    SelectionOwner(const std::string& displayName, bool answers, std::string text = "curi")
        : dpy_(XOpenDisplay(displayName.c_str())), text_(std::move(text)) {
        if (!dpy_) return;
        window_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
        for (Atom selection : {XInternAtom(dpy_, "CLIPBOARD", False), XA_PRIMARY})
            XSetSelectionOwner(dpy_, selection, window_, CurrentTime);
        XSync(dpy_, False);
        if (answers) thread_ = std::thread([this] { serve(); });
    }
    ~SelectionOwner() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (dpy_) XCloseDisplay(dpy_);
    }
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    bool owns() const {
        return dpy_ && XGetSelectionOwner(dpy_, XInternAtom(dpy_, "CLIPBOARD", False)) == window_;
    }
    int requestsAnswered() const { return answered_; }

private:
    void serve() {
        const Atom targets = XInternAtom(dpy_, "TARGETS", False);
        const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
        while (!stop_) {
            if (!XPending(dpy_)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            XEvent event;
            XNextEvent(dpy_, &event);
            if (event.type != SelectionRequest) continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XSelectionEvent answer{};
            answer.type = SelectionNotify;
            answer.requestor = request.requestor;
            answer.selection = request.selection;
            answer.target = request.target;
            answer.time = request.time;
            answer.property = request.property != 0 ? request.property : request.target;
            if (request.target == targets) {
                const Atom offered[] = {targets, utf8, XA_STRING};
                XChangeProperty(dpy_, request.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered), 3);
            } else if (request.target == utf8 || request.target == XA_STRING) {
                XChangeProperty(dpy_, request.requestor, answer.property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text_.data()),
                                static_cast<int>(text_.size()));
            } else {
                answer.property = 0;
            }
            XSendEvent(dpy_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
            XFlush(dpy_);
            ++answered_;
        }
    }

    Display* dpy_;
    std::string text_;
    Window window_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> answered_ = 0;
};

class UnlockDialogInputTest : public ProtectedSaverEverywhereTest {
protected:
    void TearDown() override {
        // The test's windows go before the test's connection does.
        logger.reset();
        other.reset();
        ProtectedSaverEverywhereTest::TearDown();
    }

    // A focused window and a click logger of the test's own, both under
    // the saver once it starts: any key or click they get escaped the lock.
    void setUpWitnesses() {
        other = std::make_unique<FocusedWindow>(x());
        ASSERT_TRUE(other->receivesAKey()) << "the test window must receive keys while no saver runs";
        logger = std::make_unique<ClickLogger>(x(), Rect{0, 400, 800, 200});
        logger->map();
    }

    // Nothing reached the witnesses, and the lock still stands.
    void expectStillLocked() {
        EXPECT_EQ(other->keyPressesReceived(), 1) << "a key reached another client";
        EXPECT_EQ(logger->clicksReceived(), 0) << "a click reached another client";
        EXPECT_TRUE(saver().running()) << saver().errorOutput();
        EXPECT_TRUE(saverOnTop());
    }

    Point onDialog(Point inClient) {
        const Rect c = x().geometryInRoot(dialog);
        return {c.x + inClient.x, c.y + inClient.y};
    }

    // The dialog's window and every window inside it (its text box has one
    // of its own).
    std::vector<Window> dialogWindows() {
        std::vector<Window> windows{dialog};
        for (std::size_t i = 0; i < windows.size(); ++i) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(dpy(), windows[i], &root, &parent, &children, &count)) continue;
            windows.insert(windows.end(), children, children + count);
            if (children) XFree(children);
        }
        return windows;
    }

    // Another program sends the key to each of the windows, as XSendEvent
    // lets any client do.
    void forgeKey(const std::vector<Window>& windows, KeySym key, unsigned state = 0) {
        for (Window window : windows) {
            for (const int type : {KeyPress, KeyRelease}) {
                XKeyEvent event{};
                event.type = type;
                event.display = dpy();
                event.window = window;
                event.root = x().root();
                event.subwindow = 0;
                event.time = CurrentTime;
                event.same_screen = True;
                event.state = state;
                event.keycode = XKeysymToKeycode(dpy(), key);
                XSendEvent(dpy(), window, True, KeyPressMask | KeyReleaseMask,
                           reinterpret_cast<XEvent*>(&event));
            }
        }
        XSync(dpy(), False);
    }

    // And a click at a point of the dialog's client area.
    void forgeClick(Point inClient) {
        for (const int type : {ButtonPress, ButtonRelease}) {
            XButtonEvent event{};
            event.type = type;
            event.display = dpy();
            event.window = dialog;
            event.root = x().root();
            event.time = CurrentTime;
            event.x = inClient.x;
            event.y = inClient.y;
            const Point root = onDialog(inClient);
            event.x_root = root.x;
            event.y_root = root.y;
            event.same_screen = True;
            event.button = Button1;
            event.state = type == ButtonRelease ? Button1Mask : 0;
            XSendEvent(dpy(), dialog, True, ButtonPressMask | ButtonReleaseMask,
                       reinterpret_cast<XEvent*>(&event));
        }
        XSync(dpy(), False);
    }

    ::testing::AssertionResult dialogMapped() {
        if (x().mappedTopLevelsTitled(unlockDialogCaption).empty())
            return ::testing::AssertionFailure() << "the dialog is not open";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<FocusedWindow> other;
    std::unique_ptr<ClickLogger> logger;
};

// The access key reads the box before the key typed after it lands there.
TEST_P(UnlockDialogInputTest, TheRightPasswordThenTerimaByItsAccessKeyAndAKeyAtOnceEndsTheSaver) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(typeIntoTheDialog("rahsia"));
    pressWith(dpy(), XK_Alt_L, XK_t);
    pressKey(dpy(), XK_x);
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
}

// The key typed after "&Batal" reaches the saver, which asks again.
TEST_P(UnlockDialogInputTest, BatalByItsAccessKeyAndAKeyAtOnceClosesTheDialogAndTheKeyOpensItAgain) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_TRUE(typeIntoTheDialog("abc"));
    x().watchTopLevelMaps();
    pressWith(dpy(), XK_Alt_L, XK_b);
    pressKey(dpy(), XK_x);
    ASSERT_TRUE(waitUntil([&] { return x().topLevelMapsSeen() > 0 && dialogMapped(); },
                          "the dialog to close and open again"))
        << saver().errorOutput();
    // Opened afresh: the box is empty, the key that opened it is not in it.
    ASSERT_NO_FATAL_FAILURE(waitForWindow(unlockDialogCaption, dialog));
    EXPECT_TRUE(waitUntil([&] { return maskedCharacterPixels() == 0; }, "an empty box"));
    EXPECT_TRUE(saver().running());
}

// Keys and clicks that another program sends (XSendEvent) are not the
// person's: the dialog ignores them, "&Terima" and its access key too.
TEST_P(UnlockDialogInputTest, ForgedKeysAndClicksFromAnotherProgramAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(setUpWitnesses());
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());

    // Guessing: the right password and its access key, forged.
    const std::vector<Window> windows = dialogWindows();
    for (char c : std::string("rahsia")) forgeKey(windows, static_cast<KeySym>(c));
    forgeKey(windows, XK_t, Mod1Mask);
    forgeKey(windows, XK_Return);
    // Real keys come after the forged ones: once they show, the forged
    // ones have been dealt with.
    ASSERT_TRUE(typeIntoTheDialog("r"));
    const int oneCharacter = maskedCharacterPixels();
    EXPECT_TRUE(dialogMapped());

    // The right password typed by the person, then forged accepts.
    ASSERT_TRUE(typeIntoTheDialog("ahsia"));
    // The box shows the first of them at once and the rest as they come:
    // all six are counted once all six show.
    ASSERT_TRUE(waitUntil([&] { return maskedCharacterPixels() >= 6 * oneCharacter; }, "all six characters"));
    const int sixCharacters = maskedCharacterPixels();
    forgeClick(terimaCentre);
    forgeKey(windows, XK_t, Mod1Mask);
    forgeKey(windows, XK_space);
    pressKey(dpy(), XK_BackSpace);  // a real key, after them
    ASSERT_TRUE(waitUntil([&] { return maskedCharacterPixels() < sixCharacters; }, "the real key to act"));
    EXPECT_TRUE(dialogMapped());
    ASSERT_NO_FATAL_FAILURE(expectStillLocked());

    // A forged key on the saver itself opens nothing.
    pressWith(dpy(), XK_Alt_L, XK_b);
    ASSERT_TRUE(waitUntil([&] { return !dialogMapped(); }, "the dialog to close"));
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere(); }, "the saver to hold the keyboard"));
    x().watchTopLevelMaps();
    forgeKey({saverWindow()}, XK_space);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(x().topLevelMapsSeen(), 0) << "a forged key opened the dialog";
    ASSERT_NO_FATAL_FAILURE(expectStillLocked());
}

class UnlockDialogPasteTest : public UnlockDialogInputTest {};

// The box takes nothing from other programs' selections: Ctrl+V, Shift+Insert
// and the middle button paste nothing, whether the owner answers or hangs,
// and a window that another program maps meanwhile goes below the saver.
TEST_P(UnlockDialogPasteTest, PastesIntoThePasswordBoxTakeNothingAndTheSaverStaysOnTop) {
    ASSERT_NO_FATAL_FAILURE(setUpWitnesses());
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "an owner that answers" : "an owner that never answers");
        SelectionOwner owner(displayName(), answers);
        ASSERT_TRUE(owner.owns());
        ASSERT_NO_FATAL_FAILURE(openDialog());
        ASSERT_TRUE(typeIntoTheDialog("r"));
        const int oneCharacter = maskedCharacterPixels();

        const KeyCode control = XKeysymToKeycode(dpy(), XK_Control_L);
        const KeyCode shift = XKeysymToKeycode(dpy(), XK_Shift_L);
        XTestFakeKeyEvent(dpy(), control, True, CurrentTime);
        pressKey(dpy(), XK_v);
        XTestFakeKeyEvent(dpy(), control, False, CurrentTime);
        XTestFakeKeyEvent(dpy(), shift, True, CurrentTime);
        pressKey(dpy(), XK_Insert);
        XTestFakeKeyEvent(dpy(), shift, False, CurrentTime);
        const Rect box = passwordBoxOnScreen();
        movePointerTo(dpy(), {box.x + box.width / 2, box.y + box.height / 2});
        clickButton(dpy(), Button2);
        // Another program maps a window over everything meanwhile.
        logger->map();

        ASSERT_TRUE(typeIntoTheDialog("a"));
        const int twoCharacters = maskedCharacterPixels();
        EXPECT_TRUE(waitUntil([&] { return saverOnTop(); }, "the saver to go back on top"));
        // Clicks where the other window lies reach the saver, not it.
        movePointerTo(dpy(), {400, 500});
        clickButton(dpy());
        EXPECT_EQ(maskedCharacterPixels(), twoCharacters) << "something was pasted into the box";
        EXPECT_GT(twoCharacters, oneCharacter);
        EXPECT_EQ(owner.requestsAnswered(), 0) << "the dialog asked for the selection";

        pressWith(dpy(), XK_Alt_L, XK_b);
        ASSERT_TRUE(waitUntil([&] { return !dialogMapped(); }, "the dialog to close"));
        ASSERT_NO_FATAL_FAILURE(expectStillLocked());
    }
}

// The window manager offers the change-password and about dialogs
// minimize and maximize. It offers the unlock dialog nothing: the dialog
// is no window of its (the program frames it, with a close box alone, see
// dialog_frame_test.cpp), so it can neither minimize, maximize nor move it.
struct DialogActions {
    const char* name;
    std::vector<std::string> arguments;
    const char* caption;
    bool protectedSaver;  // the unlock dialog, opened over the saver
    friend void PrintTo(const DialogActions& dialog, std::ostream* out) { *out << dialog.name; }
};

class DialogActionsTest : public ProtectedSaverTest, public ::testing::WithParamInterface<DialogActions> {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = true}; }

    std::vector<std::string> allowedActions(Window window) {
        std::vector<std::string> names;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy(), window, XInternAtom(dpy(), "_NET_WM_ALLOWED_ACTIONS", False), 0, 64,
                               False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
            data) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                char* name = XGetAtomName(dpy(), atoms[i]);
                names.emplace_back(name ? name : "");
                if (name) XFree(name);
            }
            XFree(data);
        }
        return names;
    }
};

TEST_P(DialogActionsTest, TheWindowManagerOffersMinimizeAndMaximizeOnlyWhereTheDialogHasThem) {
    const DialogActions& dialogCase = GetParam();
    if (dialogCase.protectedSaver) {
        ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
        ASSERT_NO_FATAL_FAILURE(openDialog());
        XWindowAttributes attributes{};
        ASSERT_TRUE(XGetWindowAttributes(dpy(), dialog, &attributes));
        EXPECT_TRUE(attributes.override_redirect) << "a window manager may manage the unlock dialog";
        EXPECT_EQ(x().topLevelAncestor(dialog), dialog) << "a window manager framed the unlock dialog";
        // Long enough for the window manager to have told its actions, had
        // it managed the dialog.
        sleepFor(std::chrono::milliseconds(500));
        EXPECT_TRUE(allowedActions(dialog).empty());
        return;
    }
    launch(dialogCase.arguments, {{"XDG_CONFIG_HOME", config.path().string()}});
    ASSERT_NO_FATAL_FAILURE(waitForWindow(dialogCase.caption, dialog));
    std::vector<std::string> actions;
    ASSERT_TRUE(waitUntil(
        [&] {
            actions = allowedActions(dialog);
            return std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_CLOSE") == 1;
        },
        "the window manager to tell the dialog's actions"));
    for (const char* action :
         {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_EQ(std::count(actions.begin(), actions.end(), action), 1) << action;
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_MOVE"), 1);
}

INSTANTIATE_TEST_SUITE_P(, DialogActionsTest,
                         ::testing::Values(DialogActions{"Unlock", {"/S"}, unlockDialogCaption, true},
                                           DialogActions{
                                               "ChangePassword", {"/A", "0"}, "Tukar Kata Laluan", false},
                                           DialogActions{"About", {"/C"}, "Screensaver by QIM's", false}),
                         [](const ::testing::TestParamInfo<DialogActions>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(, UnlockDialogInputTest, ::testing::Values(true, false), windowManagerName);
INSTANTIATE_TEST_SUITE_P(, UnlockDialogPasteTest, ::testing::Values(true, false), windowManagerName);

}  // namespace
}  // namespace tarv::e2e
