// The change-password dialog as a person uses it under openbox: opened for
// a host window of another client, worked with real keys, Tab and the
// pointer, closed with the window manager's close box.
#include "password/encode_password.h"
#include "password/stored_password.h"
#include "tests/e2e/support/desktop_scale.h"
#include "tests/e2e/support/process_memory.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/case_name.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarv::e2e {
namespace {

constexpr const char* changeCaption = "Tukar Kata Laluan";
constexpr const char* reportCaption = "Katalaluan";

// Places in the dialog's client area, in pixels at 15 twips per pixel.
constexpr Rect lamaBox{114, 8, 106, 22};
constexpr Rect baruBox{113, 46, 105, 22};
constexpr Rect semulaBox{113, 71, 105, 22};
constexpr Rect boxes[] = {lamaBox, baruBox, semulaBox};
constexpr Rect lamaLabel{11, 9, 36, 19};
constexpr Rect baruLabel{10, 47, 35, 17};
constexpr Point okCentre{62, 128};

bool blue(Rgb p) { return near(p, {0, 0, 255}); }
// Grey text: the three channels alike and darker than the background.
bool grey(Rgb p) { return std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 && p.r < 200; }
// What a text box shows, dark on its light base.
bool ink(Rgb p) { return p.r < 120 && p.g < 120 && p.b < 120; }
// A text box's base, white or, disabled, light grey.
bool base(Rgb p) { return p.r > 180 && p.g > 180 && p.b > 180; }

// Real keys, Shift held for capitals.
void typeText(Display* dpy, const std::string& text) {
    const KeyCode shift = XKeysymToKeycode(dpy, XK_Shift_L);
    for (char c : text) {
        const bool capital = c >= 'A' && c <= 'Z';
        if (capital) XTestFakeKeyEvent(dpy, shift, True, CurrentTime);
        pressKey(dpy, static_cast<KeySym>(capital ? c - 'A' + 'a' : c));
        if (capital) XTestFakeKeyEvent(dpy, shift, False, CurrentTime);
    }
    XSync(dpy, False);
}

class ChangePasswordTest : public ProtectedSaverTest {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = true}; }

    // A window of the test's own, asked for at a known place, framed there
    // by openbox before the dialog starts.
    Window createHost(Rect place) {
        const Window host = XCreateSimpleWindow(dpy(), x().root(), place.x, place.y, place.width,
                                                place.height, 0, 0, 0xFFFFFF);
        XSizeHints hints{};
        hints.flags = USPosition | USSize;
        hints.x = place.x;
        hints.y = place.y;
        hints.width = place.width;
        hints.height = place.height;
        XSetWMNormalHints(dpy(), host, &hints);
        XStoreName(dpy(), host, "host");
        XMapWindow(dpy(), host);
        XSync(dpy(), False);
        EXPECT_TRUE(waitUntil([&] { return x().topLevelAncestor(host) != host && x().viewable(host); },
                              "the window manager to frame the host window"));
        return host;
    }

    Window deadWindow() {
        const Window window = XCreateSimpleWindow(dpy(), x().root(), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(dpy(), window);
        XSync(dpy(), False);
        return window;
    }

    // Runs "tarv /A <handle>" (under runUnder when given) with the test's
    // own settings and waits until the dialog is drawn.
    void openChangeDialog(const std::string& handle, Environment environment = {},
                          const std::vector<std::string>& runUnder = {}) {
        environment["XDG_CONFIG_HOME"] = config.path().string();
        run = runUnder.empty() ? &launch({"/A", handle}, environment)
                               : &launchUnder(runUnder, {"/A", handle}, environment);
        ASSERT_NO_FATAL_FAILURE(awaitChangeDialog());
    }

    // Waits until the dialog that `run` opens is mapped and drawn.
    void awaitChangeDialog() {
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto found = x().mappedTopLevelsTitled(changeCaption);
                changeDialog = found.empty() ? 0 : found.front();
                return changeDialog != 0 || !run->running();
            },
            "the dialog to be mapped"));
        ASSERT_NE(changeDialog, 0u) << "tarv /A ended without a dialog; stderr:\n" << run->errorOutput();
        // The boxes have windows of their own, drawn after the dialog's.
        ASSERT_TRUE(waitUntil(
            [&] {
                return count(baruLabel, blue) > 10 &&
                       std::all_of(std::begin(boxes), std::end(boxes),
                                   [&](Rect box) { return count(box, base) > box.width * box.height / 2; });
            },
            "the dialog and its boxes to be drawn"));
    }

    Rect onScreen(Rect inClient) {
        const Rect client = x().geometryInRoot(changeDialog);
        return {client.x + inClient.x, client.y + inClient.y, inClient.width, inClient.height};
    }
    int count(Rect inClient, bool (*kind)(Rgb)) {
        return ScreenImage::grab(dpy(), onScreen(inClient)).count(kind);
    }
    Rect frame() { return x().geometryInRoot(x().topLevelAncestor(changeDialog)); }

    // Types into the box that has the focus and waits until it shows more.
    // Like a person, it waits until the dialog is the active window first:
    // keys typed before then reach whichever window had the focus.
    ::testing::AssertionResult typeInto(Rect box, const std::string& text) {
        if (auto active = waitForFocus(changeDialog); !active) return active;
        const int before = count(box, ink);
        typeText(dpy(), text);
        return waitUntil([&] { return count(box, ink) > before; }, "the keys to reach the box");
    }

    // A new password into the two boxes, the focus starting in "Baru".
    void typeNewPasswordTwice(const std::string& password) {
        ASSERT_TRUE(typeInto(baruBox, password));
        pressKey(dpy(), XK_Tab);
        ASSERT_TRUE(typeInto(semulaBox, password));
    }

    void clickOk() {
        const Rect ok = onScreen({okCentre.x, okCentre.y, 0, 0});
        movePointerTo(dpy(), {ok.x, ok.y});
        clickButton(dpy());
    }

    // Waits for the report of a refused change and closes it with Enter.
    void closeTheReport() {
        Window report = 0;
        ASSERT_NO_FATAL_FAILURE(waitForWindow("Tukar kata laluan", report));
        ASSERT_TRUE(waitForFocus(report));
        pressKey(dpy(), XK_Return);
        ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled("Tukar kata laluan").empty(); },
                              "the report to close"));
    }

    // The dialog closed, and the program ended well without a word.
    void expectEndedQuietly() {
        EXPECT_EQ(run->waitForExit(), 0);
        EXPECT_TRUE(x().mappedTopLevelsTitled(changeCaption).empty());
        EXPECT_EQ(run->errorOutput(), "");
    }

    // "tarv /S" with protection on, and the unlock dialog answered.
    void answerTheSaver(const std::string& typed) {
        switchProtectionOn(config);
        ASSERT_NO_FATAL_FAILURE(startSaver({{"XDG_CONFIG_HOME", config.path().string()}}));
        ASSERT_NO_FATAL_FAILURE(openDialog());
        ASSERT_TRUE(typeIntoTheDialog(typed));
        pressKey(dpy(), XK_Tab);  // to "Terima"
        pressKey(dpy(), XK_space);
    }

    TarvRun* run = nullptr;
    Window changeDialog = 0;
};

TEST_F(ChangePasswordTest, OpensOverTheHostAndStaysAboveIt) {
    const Window host = createHost({150, 100, 500, 400});
    ASSERT_NO_FATAL_FAILURE(openChangeDialog(std::to_string(host)));
    const Window hostTop = x().topLevelAncestor(host);
    const Rect hostFrame = x().geometryInRoot(hostTop);
    const Rect dialogFrame = frame();
    ASSERT_NE(x().topLevelAncestor(changeDialog), changeDialog) << "openbox did not frame the dialog";
    EXPECT_EQ(hostFrame.x, 150);
    EXPECT_EQ(hostFrame.y, 100);
    EXPECT_NEAR(dialogFrame.x + dialogFrame.width / 2.0, hostFrame.x + hostFrame.width / 2.0, 1)
        << "dialog frame at x " << dialogFrame.x << ", width " << dialogFrame.width;
    EXPECT_EQ(dialogFrame.y, hostFrame.y + 60);

    // A click on the host gives it the focus and raises it; the dialog
    // stays above it.
    movePointerTo(dpy(), {hostFrame.x + 30, hostFrame.y + hostFrame.height - 30});
    clickButton(dpy());
    ASSERT_TRUE(waitForFocus(host));
    const auto above = x().visibleTopLevelsAbove(hostTop);
    EXPECT_NE(std::find(above.begin(), above.end(), x().topLevelAncestor(changeDialog)), above.end());
    EXPECT_EQ(run->errorOutput(), "");
}

// With no password stored "Lama" is grey and the keys go to "Baru"; every
// character shows as "*"; "Ok" clicked with the pointer stores the
// password, and the saver then opens for that password only.
TEST_F(ChangePasswordTest, SetsThePasswordThatTheSaverThenAsksFor) {
    const Window host = createHost({100, 80, 600, 450});
    ASSERT_NO_FATAL_FAILURE(openChangeDialog(std::to_string(host)));
    EXPECT_EQ(count(lamaLabel, blue), 0);
    EXPECT_GT(count(lamaLabel, grey), 10);

    ASSERT_TRUE(typeInto(baruBox, "rahsia"));
    EXPECT_EQ(count(lamaBox, ink), 0);
    EXPECT_EQ(count(semulaBox, ink), 0);
    pressKey(dpy(), XK_Tab);
    ASSERT_TRUE(typeInto(semulaBox, "RAHSIA"));
    pressKey(dpy(), XK_Tab);  // on to "Ok": no caret left in either box
    // Other letters, the same six stars.
    EXPECT_TRUE(waitUntil(
        [&] {
            return ScreenImage::grab(dpy(), onScreen(baruBox)).mask(ink) ==
                   ScreenImage::grab(dpy(), onScreen(semulaBox)).mask(ink);
        },
        "both boxes to show the same masked text"));
    clickOk();
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));

    ASSERT_NO_FATAL_FAILURE(answerTheSaver("rahsia"));
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();

    ASSERT_NO_FATAL_FAILURE(answerTheSaver("salah"));
    Window report = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(reportCaption, report));
    ASSERT_TRUE(waitForFocus(report));
    pressKey(dpy(), XK_Return);
    EXPECT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(unlockDialogCaption).empty(); },
                          "the unlock dialog to close"));
    EXPECT_TRUE(saver().running());
}

// "&Ok" by its access key reads the boxes before the key typed after it
// lands in one of them.
TEST_F(ChangePasswordTest, OkByItsAccessKeyAndAKeyAtOnceSetsThePassword) {
    ASSERT_NO_FATAL_FAILURE(openChangeDialog("0"));
    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("rahsia"));
    pressWith(dpy(), XK_Alt_L, XK_o);
    pressKey(dpy(), XK_x);
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));
}

struct MissingHost {
    const char* name;
    bool onceExisted;  // else the handle is 0
};

class ChangePasswordWithoutHostTest : public ChangePasswordTest,
                                      public ::testing::WithParamInterface<MissingHost> {};

TEST_P(ChangePasswordWithoutHostTest, IsCentredOnTheScreenAndWorks) {
    const Window handle = GetParam().onceExisted ? deadWindow() : 0;
    ASSERT_NO_FATAL_FAILURE(openChangeDialog(std::to_string(handle)));
    const Rect outer = frame();
    EXPECT_NEAR(outer.x + outer.width / 2.0, 400, 1) << "frame at x " << outer.x << ", width " << outer.width;
    EXPECT_NEAR(outer.y + outer.height / 2.0, 300, 1)
        << "frame at y " << outer.y << ", height " << outer.height;
    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("rahsia"));
    clickOk();
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));
}

INSTANTIATE_TEST_SUITE_P(Handles, ChangePasswordWithoutHostTest,
                         ::testing::Values(MissingHost{"Zero", false},
                                           MissingHost{"WindowThatNoLongerExists", true}),
                         test::caseName);

// A desktop that asks Qt programs to draw larger changes nothing: the
// boxes are drawn where they lie at a scale of 1, and the pointer and the
// keys work them there.
class ScaledChangePasswordTest : public ChangePasswordTest, public ::testing::WithParamInterface<DesktopScale> {};

TEST_P(ScaledChangePasswordTest, ItsControlsSitWhereTheyDoAtAScaleOfOneAndItWorks) {
    setDesktopScale(dpy(), GetParam());
    ASSERT_NO_FATAL_FAILURE(openChangeDialog("0", GetParam().environment));
    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("rahsia"));
    clickOk();
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledChangePasswordTest, ::testing::ValuesIn(someDesktopScales()),
                         test::caseName);

TEST_F(ChangePasswordTest, KeepsWorkingWhenTheHostWindowGoes) {
    const Window host = createHost({150, 100, 500, 400});
    ASSERT_NO_FATAL_FAILURE(openChangeDialog(std::to_string(host)));
    XDestroyWindow(dpy(), host);
    XSync(dpy(), False);
    ASSERT_TRUE(waitUntil([&] { return !x().viewable(host); }, "the host window to go"));
    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("rahsia"));
    clickOk();
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));
}

// With a password stored the focus starts in "Lama"; Tab goes on to
// "Baru", "Taip semula", "Ok" and "Batal", and Space presses the button.
struct TabAnswer {
    const char* name;
    int tabsAfterSemula;
    const char* nowStoredFrom;
};

class ChangePasswordByTabTest : public ChangePasswordTest, public ::testing::WithParamInterface<TabAnswer> {};

TEST_P(ChangePasswordByTabTest, SpacePressesTheButtonTabReached) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    ASSERT_NO_FATAL_FAILURE(openChangeDialog("0"));
    ASSERT_TRUE(typeInto(lamaBox, "rahsia"));
    pressKey(dpy(), XK_Tab);
    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("baharu"));
    for (int i = 0; i < GetParam().tabsAfterSemula; ++i) pressKey(dpy(), XK_Tab);
    pressKey(dpy(), XK_space);
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword(GetParam().nowStoredFrom));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ChangePasswordByTabTest,
                         ::testing::Values(TabAnswer{"Ok", 1, "baharu"}, TabAnswer{"Batal", 2, "rahsia"}),
                         test::caseName);

// A wrong old password is reported; once the report is closed the boxes
// are empty and the keys go to "Lama" again.
TEST_F(ChangePasswordTest, AWrongOldPasswordIsReportedAndAskedForAgain) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    ASSERT_NO_FATAL_FAILURE(openChangeDialog("0"));
    const int emptyBaru = count(baruBox, ink);
    ASSERT_TRUE(typeInto(lamaBox, "salah"));
    pressKey(dpy(), XK_Tab);
    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("baharu"));
    clickOk();
    ASSERT_NO_FATAL_FAILURE(closeTheReport());
    EXPECT_TRUE(waitUntil([&] { return count(baruBox, ink) <= emptyBaru && count(semulaBox, ink) == 0; },
                          "the new password's boxes to be emptied"));

    ASSERT_TRUE(typeInto(lamaBox, "rahsia"));
    pressKey(dpy(), XK_Tab);
    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("baharu"));
    clickOk();
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword("baharu"));
}

// With too little memory to check the old password, the dialog tells so,
// keeps what was typed and stores nothing: it reports no success and no
// wrong password.
TEST_F(ChangePasswordTest, WithoutMemoryForTheCheckItTellsSoAndStoresNothing) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    const std::string inForce = readStoredPassword();
    // The dialog's own need, the check's memory set aside included; 100 MiB
    // less leaves it room to work, not to check.
    long peak = 0;
    ASSERT_NO_FATAL_FAILURE(openChangeDialog("0"));
    peak = peakAddressSpaceBytes(run->pid());
    ASSERT_GT(peak, 0);
    run->signal(SIGKILL);
    ASSERT_TRUE(run->waitForExit());
    ASSERT_TRUE(
        waitUntil([&] { return x().mappedTopLevelsTitled(changeCaption).empty(); }, "the dialog to go"));

    ASSERT_NO_FATAL_FAILURE(
        openChangeDialog("0", {}, {"prlimit", "--as=" + std::to_string(peak - (100L << 20))}));
    ASSERT_TRUE(typeInto(lamaBox, "rahsia"));
    pressKey(dpy(), XK_Tab);
    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("baharu"));
    const int typedBaru = count(baruBox, ink);
    clickOk();
    ASSERT_NO_FATAL_FAILURE(closeTheReport());
    EXPECT_TRUE(run->running());
    EXPECT_EQ(count(baruBox, ink), typedBaru) << "what was typed was emptied, as for a wrong password";
    EXPECT_EQ(readStoredPassword(), inForce);
}

TEST_F(ChangePasswordTest, TheCloseBoxClosesItAndStoresNothing) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    ASSERT_NO_FATAL_FAILURE(openChangeDialog("0"));
    ASSERT_TRUE(typeInto(lamaBox, "rahsia"));
    // openbox puts the close button at the right end of the title bar.
    const Rect outer = frame();
    const Rect client = x().geometryInRoot(changeDialog);
    movePointerTo(dpy(), {outer.x + outer.width - 12, outer.y + (client.y - outer.y) / 2});
    clickButton(dpy());
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));
}

// A window manager that tells the frame only once the dialog is up: fluxbox,
// which never answers a request for it, and openbox held up (as on a
// loaded machine) while the dialog asks. The dialog shows at once under
// fluxbox, keeps its client size and sits where it asks to, centred over
// the host 60 pixels below the host's top edge.
struct LateFrame {
    const char* name;
    WindowManager which;
    bool heldUpWhileItAsks;
};

class ChangePasswordWithALateFrameTest : public ChangePasswordTest,
                                         public ::testing::WithParamInterface<LateFrame> {
protected:
    ServerOptions serverOptions() const override {
        return {.windowManager = true, .which = GetParam().which};
    }
};

TEST_P(ChangePasswordWithALateFrameTest, KeepsItsSizeAndItsPlaceOverTheHost) {
    const Window host = createHost({150, 100, 500, 400});
    const Rect hostFrame = x().outerGeometryInRoot(x().topLevelAncestor(host));
    if (GetParam().heldUpWhileItAsks) {
        x().watchFrameExtentsRequests();
        server().pauseWindowManager();
    }
    run = &launch({"/A", std::to_string(host)}, {{"XDG_CONFIG_HOME", config.path().string()}});
    if (GetParam().heldUpWhileItAsks) {
        const auto asked = waitUntil([&] { return x().frameExtentsRequestsSeen() > 0 || !run->running(); },
                                     "the dialog to ask for its frame");
        sleepFor(std::chrono::milliseconds(1500));
        server().resumeWindowManager();
        ASSERT_TRUE(asked);
    }
    ASSERT_NO_FATAL_FAILURE(awaitChangeDialog());
    if (!GetParam().heldUpWhileItAsks) {
        EXPECT_LT(std::chrono::steady_clock::now() - run->startedAt(), std::chrono::seconds(3))
            << "a person would see nothing meanwhile";
    }
    const auto outerFrame = [&] { return x().outerGeometryInRoot(x().topLevelAncestor(changeDialog)); };
    // fluxbox first tells a title bar one pixel shorter than the one it
    // then draws, and the frame seen at the first exposure is the one
    // taken: the place may be a pixel off under it, never more.
    const auto placed = [&] {
        const Rect f = outerFrame();
        return x().topLevelAncestor(changeDialog) != changeDialog &&
               std::abs(f.y - (hostFrame.y + 60)) <= 1 &&
               std::abs(2 * f.x + f.width - (2 * hostFrame.x + hostFrame.width)) <= 2;
    };
    EXPECT_TRUE(waitUntil(placed, "the dialog's frame to be placed over the host"));
    const Rect dialogFrame = outerFrame();
    const Rect client = x().geometryInRoot(changeDialog);
    EXPECT_NEAR(dialogFrame.x + dialogFrame.width / 2.0, hostFrame.x + hostFrame.width / 2.0, 1)
        << "dialog frame at x " << dialogFrame.x << ", width " << dialogFrame.width;
    EXPECT_NEAR(dialogFrame.y, hostFrame.y + 60, 1);
    EXPECT_EQ(client.width, 230) << "3450 twips";
    EXPECT_EQ(client.height, 148) << "2220 twips";

    ASSERT_NO_FATAL_FAILURE(typeNewPasswordTwice("rahsia"));
    clickOk();
    ASSERT_NO_FATAL_FAILURE(expectEndedQuietly());
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ChangePasswordWithALateFrameTest,
                         ::testing::Values(LateFrame{"FluxboxNeverAnswers", WindowManager::fluxbox, false},
                                           LateFrame{"OpenboxHeldUp", WindowManager::openbox, true}),
                         test::caseName);

}  // namespace
}  // namespace tarv::e2e
