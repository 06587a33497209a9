// Closing a protected saver: the unlock dialog over the running saver,
// under a window manager, driven with real keys.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/focused_window.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/scoped_config_dir.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <string>

namespace tarv::e2e {
namespace {

constexpr const char* dialogCaption = "KESELAMATAN";
constexpr const char* reportCaption = "Katalaluan";

// The password box, in pixels of the dialog's client area, and its colours.
constexpr Rect passwordBox{93, 67, 89, 21};
constexpr Rgb boxBlue{0, 0, 255};
constexpr Rgb textWhite{255, 255, 255};
constexpr Rgb panelRed{255, 0, 0};
constexpr Rgb flyerGreen{48, 208, 48};

class UnlockDialogTest : public DisplayTest {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = true}; }

    // A saver with protection on and "rahsia" as its password.
    void startProtectedSaver() {
        ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
        ASSERT_NO_FATAL_FAILURE(startSaver({{"XDG_CONFIG_HOME", config.path().string()}}));
    }

    // Asks the saver to close and waits for the dialog.
    void openDialog() {
        pressKey(dpy(), XK_space);
        ASSERT_NO_FATAL_FAILURE(waitForWindow(dialogCaption, dialog));
        ASSERT_TRUE(waitUntil([&] { return ScreenImage::grab(dpy(), client()).count(isPanelRed) > 500; },
                              "the dialog to be drawn"));
    }

    void type(const std::string& text) {
        for (char c : text) pressKey(dpy(), static_cast<KeySym>(c));
    }

    // Presses "&Terima" through its access key.
    void accept() {
        const KeyCode alt = XKeysymToKeycode(dpy(), XK_Alt_L);
        XTestFakeKeyEvent(dpy(), alt, True, CurrentTime);
        pressKey(dpy(), XK_t);
        XTestFakeKeyEvent(dpy(), alt, False, CurrentTime);
        XSync(dpy(), False);
    }

    Rect client() { return x().geometryInRoot(dialog); }
    Rect boxOnScreen() {
        const Rect c = client();
        return {c.x + passwordBox.x, c.y + passwordBox.y, passwordBox.width, passwordBox.height};
    }
    int whitePixelsInTheBox() {
        return ScreenImage::grab(dpy(), boxOnScreen()).count([](Rgb p) { return near(p, textWhite); });
    }

    static bool isPanelRed(Rgb p) { return near(p, panelRed, 0); }

    test::ScopedConfigDir config;
    Window dialog = 0;
};

TEST_F(UnlockDialogTest, AKeyShowsTheDialogCentredAboveTheSaverAndMasksTyping) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());

    const Rect c = client();
    EXPECT_NEAR(c.x + c.width / 2, 400, 12) << "not centred across";
    EXPECT_NEAR(c.y + c.height / 2, 300, 20) << "not centred down";
    EXPECT_EQ(x().topmostVisibleTopLevel(), x().topLevelAncestor(dialog)) << "the dialog is not on top";
    EXPECT_GT(ScreenImage::grab(dpy(), boxOnScreen()).count([](Rgb p) { return near(p, boxBlue, 0); }), 500)
        << "the password box is not blue";

    // Masked, a narrow and a wide letter show the same "*".
    type("i");
    ASSERT_TRUE(waitUntil([&] { return whitePixelsInTheBox() > 0; }, "a character in the box"));
    const auto narrow =
        ScreenImage::grab(dpy(), boxOnScreen()).mask([](Rgb p) { return near(p, textWhite); });
    pressKey(dpy(), XK_BackSpace);
    ASSERT_TRUE(waitUntil([&] { return whitePixelsInTheBox() == 0; }, "the box to be empty again"));
    type("W");
    ASSERT_TRUE(waitUntil([&] { return whitePixelsInTheBox() > 0; }, "a character in the box"));
    EXPECT_EQ(ScreenImage::grab(dpy(), boxOnScreen()).mask([](Rgb p) { return near(p, textWhite); }), narrow)
        << "typed characters are not masked alike";

    // The flock and the clock go on behind the dialog.
    const auto isFlyer = [](Rgb p) { return near(p, flyerGreen, 0); };
    const auto flock = ScreenImage::grab(dpy(), {0, 0, 800, 230}).mask(isFlyer);
    EXPECT_TRUE(waitUntil(
        [&] {
            return ScreenImage::grab(dpy(), {0, 0, 800, 230}).mask(isFlyer) != flock;
        },
        "the flock to move behind the dialog"));
    const Rect clock{712, 552, 82, 26};
    const auto isRed = [](Rgb p) { return near(p, panelRed); };
    const auto time = ScreenImage::grab(dpy(), clock).mask(isRed);
    EXPECT_TRUE(waitUntil([&] { return ScreenImage::grab(dpy(), clock).mask(isRed) != time; },
                          "the clock to tick behind the dialog"));
    EXPECT_TRUE(saver().running());
}

TEST_F(UnlockDialogTest, AWrongPasswordIsReportedAndTheSaverGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    type("salah");
    accept();
    Window report = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(reportCaption, report));
    EXPECT_EQ(x().topmostVisibleTopLevel(), x().topLevelAncestor(report)) << "the report is hidden";
    ASSERT_TRUE(waitForFocus(report));
    pressKey(dpy(), XK_Return);
    ASSERT_TRUE(
        waitUntil([&] { return x().mappedTopLevelsTitled(dialogCaption).empty(); }, "the dialog to close"));
    // The saver takes the keyboard back and goes on.
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere(); }, "the saver to hold the keyboard"));
    EXPECT_TRUE(saver().running());
    EXPECT_FALSE(x().mappedTopLevelsTitled(saverCaption).empty());
}

TEST_F(UnlockDialogTest, WhenTheDialogIsCancelledTheSaverRedrawsWhatItCovered) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    const Rect covered = client();
    // "&Batal" through its access key.
    const KeyCode alt = XKeysymToKeycode(dpy(), XK_Alt_L);
    XTestFakeKeyEvent(dpy(), alt, True, CurrentTime);
    pressKey(dpy(), XK_b);
    XTestFakeKeyEvent(dpy(), alt, False, CurrentTime);
    XSync(dpy(), False);
    ASSERT_TRUE(
        waitUntil([&] { return x().mappedTopLevelsTitled(dialogCaption).empty(); }, "the dialog to close"));
    // Only the saver's black and its flyers show there again: nothing of
    // the dialog's red panel or its blue box stays behind.
    const auto dialogColour = [](Rgb p) { return near(p, panelRed, 0) || near(p, boxBlue, 0); };
    EXPECT_TRUE(waitUntil([&] { return ScreenImage::grab(dpy(), covered).count(dialogColour) == 0; },
                          "the saver to draw over the dialog's place"));
    EXPECT_TRUE(saver().running());
}

TEST_F(UnlockDialogTest, TheRightPasswordInAnyLetterCaseEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    type("RahSIA");
    accept();
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
}

TEST_F(UnlockDialogTest, KeysTowardsAnotherClientNeverArriveWhileTheDialogIsOpen) {
    FocusedWindow other(x());
    ASSERT_TRUE(other.receivesAKey()) << "the test window must receive keys while no saver runs";

    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    // Once the dialog takes keys, another client's focus must not divert them.
    type("x");
    ASSERT_TRUE(waitUntil([&] { return whitePixelsInTheBox() > 0; }, "the dialog to take a key"));
    const int oneCharacter = whitePixelsInTheBox();
    other.takeFocus();  // only the grabs may keep the keys from it now
    type("abc");
    ASSERT_TRUE(
        waitUntil([&] { return whitePixelsInTheBox() > oneCharacter; }, "the keys to reach the dialog"));
    EXPECT_EQ(other.keyPressesReceived(), 1) << "keys reached another client while the dialog was open";
    EXPECT_TRUE(saver().running());
}

}  // namespace
}  // namespace tarv::e2e
