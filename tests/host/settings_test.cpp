// tarv-settings on a private X server under openbox, used with the pointer
// and the keyboard: what it writes to the registry file, how it runs tarv's
// preview and dialogs, and that it leaves nothing running behind.
//
// Qt before Xlib, whose macros (Status, Bool) clash with it.
#include "host/settings/settings_layout.h"
#include "password/encode_password.h"
#include "password/stored_password.h"

#include "tests/assets/asset_paths.h"
#include "tests/assets/dib_reader.h"
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/process_idle.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_config_dir.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>

namespace tarv::e2e {
namespace {

namespace layout = host::layout;

constexpr const char* settingsTitle = "Screen Saver";
constexpr const char* changePasswordTitle = "Tukar Kata Laluan";
constexpr const char* noPasswordTitle = "No password is set";
constexpr const char* aboutTitle = "Screensaver by QIM's";

// Values the program must leave alone, around the two it changes.
const std::string header =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; kept by hand\r\n"
    "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
    "\"Wallpaper\"=\"C:\\\\night.bmp\"\r\n";
const std::string tail =
    "\"Blob\"=hex:00,ff,\\\r\n"
    "  10\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
    "\"ScreenSaveTimeOut\"=dword:00000001\r\n";

std::string registry(const std::string& usePassword, const std::string& timeOut,
                     const std::string& active = "1") {
    return header + "\"ScreenSaveUsePassword\"=\"" + usePassword + "\"\r\n" + "\"ScreenSaveTimeOut\"=\"" +
           timeOut + "\"\r\n" + "\"ScreenSaveActive\"=\"" + active + "\"\r\n" + tail;
}

// The flyer's frames as the preview shows them: unscaled at the inner
// top-left corner of its box, inside the box's one-pixel border.
constexpr int frameWidth = 85, frameHeight = 78, border = 1;

const test::DibPixels& flyerFrame(int k) {
    static const std::vector<test::DibPixels> frames = [] {
        std::vector<test::DibPixels> all;
        for (int i = 0; i < 8; ++i) {
            all.push_back(
                test::readBmp(test::picture(("frame" + std::to_string(i) + ".bmp").c_str())).pixels);
        }
        return all;
    }();
    return frames.at(static_cast<std::size_t>(k));
}

// Which frame the picture shows, pixel for pixel; -1 for none.
int shownFrame(const ScreenImage& picture) {
    const Rect& area = picture.area();
    for (int k = 0; k < 8; ++k) {
        bool same = true;
        for (int y = 0; y < frameHeight && same; ++y) {
            for (int x = 0; x < frameWidth && same; ++x) {
                const Rgb got = picture.at(area.x + x, area.y + y);
                const test::Rgb want = flyerFrame(k).at(x, y);
                same = got.r == want.r && got.g == want.g && got.b == want.b;
            }
        }
        if (same) return k;
    }
    return -1;
}

class SettingsTest : public DisplayTest {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = true}; }

    void open(Environment environment = {}) { ASSERT_NO_FATAL_FAILURE(openPanel(settings, window, environment)); }

    // One more panel, beside any open already: its window the one not yet known.
    void openPanel(TarvRun*& run, Window& found, Environment environment = {}) {
        environment["XDG_CONFIG_HOME"] = config.path().string();
        const std::vector<Window> before = x().mappedTopLevelsTitled(settingsTitle);
        run = &launchBesideTarv("tarv-settings", {}, environment);
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const Window w : x().mappedTopLevelsTitled(settingsTitle)) {
                    if (std::find(before.begin(), before.end(), w) == before.end()) found = w;
                }
                return found != 0 && x().viewable(found);
            },
            "the settings window to show"));
        // Shown and settled: it has handled everything up to now, so input goes to the controls.
        ASSERT_TRUE(waitUntilIdle(run->pid()));
    }

    void pressWith(KeySym modifier, KeySym key) { e2e::pressWith(dpy(), modifier, key); }

    // Real keys, lower-case letters and digits.
    void type(const std::string& text) {
        for (const char c : text) pressKey(dpy(), static_cast<KeySym>(c));
    }

    Point centreOf(const QRect& rect, bool inGroup = false) { return centreIn(window, rect, inGroup); }
    Point centreIn(Window panel, const QRect& rect, bool inGroup) {
        const Rect c = x().geometryInRoot(panel);
        const QPoint offset = inGroup ? layout::group.topLeft() : QPoint();
        return {c.x + offset.x() + rect.center().x(), c.y + offset.y() + rect.center().y()};
    }

    // A check box takes clicks on its box and its text only: click the box.
    void tick(const QRect& box) { click(boxOf(box)); }
    static QRect boxOf(const QRect& checkBox) { return {checkBox.x(), checkBox.y(), 16, checkBox.height()}; }

    // What a rectangle of the group box shows on the screen.
    ScreenImage grabInGroup(Window panel, const QRect& rect) {
        const Rect c = x().geometryInRoot(panel);
        return ScreenImage::grab(dpy(), {c.x + layout::group.x() + rect.x(), c.y + layout::group.y() + rect.y(),
                                         rect.width(), rect.height()});
    }
    static bool ink(Rgb p) { return p.r < 100 && p.g < 100 && p.b < 100; }
    // The note under the protection box: its text, or the bare window.
    bool noPasswordNoteShown() { return grabInGroup(window, layout::noPassword).count(ink) > 50; }

    void click(const QRect& rect, bool inGroup = true) {
        movePointerTo(dpy(), centreOf(rect, inGroup));
        clickButton(dpy());
        EXPECT_TRUE(waitUntilIdle(settings->pid()));  // as a person waits to see what the click did
    }

    ::testing::AssertionResult fileBecomes(const std::string& expected) {
        std::string now;
        auto result = waitUntil(
            [&] {
                now = test::readFile(config.path() / "tarv" / "registry.reg");
                return now == expected;
            },
            "the registry file to read as expected");
        if (!result) result << "\nit reads:\n" << now;
        return result;
    }

    // Where the preview's flyer shows on the screen.
    Rect flyerOnScreen() {
        const Rect c = x().geometryInRoot(window);
        return {c.x + layout::preview.x() + border, c.y + layout::preview.y() + border, frameWidth,
                frameHeight};
    }
    int frameShown() { return shownFrame(ScreenImage::grab(dpy(), flyerOnScreen())); }

    // The preview area's own window, and whether a window of the preview sits in it.
    bool previewInTheArea() {
        for (const Window child : childrenOf(window)) {
            const Rect r = x().geometryInRoot(child), c = x().geometryInRoot(window);
            if (r == Rect{c.x + layout::preview.x(), c.y + layout::preview.y(), layout::preview.width(),
                          layout::preview.height()}) {
                return !childrenOf(child).empty();
            }
        }
        return false;
    }
    std::vector<Window> childrenOf(Window parent) {
        Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        if (XQueryTree(dpy(), parent, &root, &up, &children, &count))
            result.assign(children, children + count);
        if (children != nullptr) XFree(children);
        return result;
    }

    // Whether the first of the root's children lies above the second.
    bool above(Window upper, Window lower) {
        const std::vector<Window> stack = childrenOf(DefaultRootWindow(dpy()));  // bottom to top
        const auto u = std::find(stack.begin(), stack.end(), upper), l = std::find(stack.begin(), stack.end(), lower);
        return u != stack.end() && l != stack.end() && u > l;
    }

    // Nothing of the program's process group runs any more.
    static bool nothingLeft(pid_t group) { return ::kill(-group, 0) != 0 && errno == ESRCH; }

    test::ScopedConfigDir config;
    TarvRun* settings = nullptr;
    Window window = 0;
};

TEST_F(SettingsTest, TheProtectionBoxAndTheWaitRoundTripThroughTheRegistryFileKeepingTheRest) {
    config.writeRegistry(registry("0", "600"));
    ASSERT_TRUE(writeStoredPassword(EncodePassword("rahsia")));
    ASSERT_NO_FATAL_FAILURE(open());

    tick(layout::askPassword);
    ASSERT_TRUE(fileBecomes(registry("1", "600")));

    // Into the wait box with the pointer, then typed over.
    click(layout::wait);
    pressKey(dpy(), XK_End);
    for (int i = 0; i < 3; ++i) pressKey(dpy(), XK_BackSpace);
    pressKey(dpy(), XK_2);
    pressKey(dpy(), XK_5);
    pressKey(dpy(), XK_Tab);  // typed numbers count once the box is left
    ASSERT_TRUE(fileBecomes(registry("1", "1500")));

    // Closed and opened again, the window shows what the file says: one more
    // click clears the box, one step up makes 26 minutes.
    click(layout::close, false);
    ASSERT_EQ(settings->waitForExit(), 0) << settings->errorOutput();
    ASSERT_NO_FATAL_FAILURE(open());
    tick(layout::askPassword);
    ASSERT_TRUE(fileBecomes(registry("0", "1500")));
    click(layout::wait);
    pressKey(dpy(), XK_Up);
    ASSERT_TRUE(fileBecomes(registry("0", "1560")));

    // The pointer on the first box, Tab and Space on the protection box.
    tick(layout::use);
    ASSERT_TRUE(fileBecomes(registry("0", "1560", "0")));
    pressKey(dpy(), XK_Tab);  // to the wait
    pressKey(dpy(), XK_Tab);  // to the protection box
    pressKey(dpy(), XK_space);
    ASSERT_TRUE(fileBecomes(registry("1", "1560", "0")));
}

struct Closing {
    const char* name;
    std::function<void(SettingsTest&)> close;
};

void PrintTo(const Closing& c, std::ostream* os) { *os << c.name; }

class SettingsClosingTest : public SettingsTest, public ::testing::WithParamInterface<Closing> {
public:
    using SettingsTest::click;
    using SettingsTest::window;
    XClient& client() { return x(); }
    Display* display() { return dpy(); }
};

TEST_P(SettingsClosingTest, ClosingTheWindowEndsThePreviewAndLeavesNoProcess) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(waitUntil([&] { return previewInTheArea(); }, "the preview's window in the preview area"));
    GetParam().close(*this);
    ASSERT_EQ(settings->waitForExit(), 0) << settings->errorOutput();
    // The preview was asked to close and ended with status 0; a preview that
    // ended otherwise, or had to be ended by force, is reported.
    EXPECT_EQ(settings->errorOutput().find("preview"), std::string::npos) << settings->errorOutput();
    EXPECT_TRUE(
        waitUntil([&] { return nothingLeft(settings->pid()); }, "every process of the program to end"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SettingsClosingTest,
    ::testing::Values(
        Closing{"CloseButton",
                [](SettingsTest& t) { static_cast<SettingsClosingTest&>(t).click(layout::close, false); }},
        Closing{"CloseBox",
                [](SettingsTest& t) {
                    auto& s = static_cast<SettingsClosingTest&>(t);
                    XClient& x = s.client();
                    const Rect frame = x.geometryInRoot(x.topLevelAncestor(s.window));
                    const Rect c = x.geometryInRoot(s.window);
                    // openbox puts the close box at the right end of the title bar.
                    movePointerTo(s.display(), {frame.x + frame.width - 11, frame.y + (c.y - frame.y) / 2});
                    clickButton(s.display());
                }},
        Closing{"Keys",
                [](SettingsTest& t) {
                    // Into the wait box, then Tab on to Close and Space.
                    auto& s = static_cast<SettingsClosingTest&>(t);
                    s.click(layout::wait);
                    for (int i = 0; i < 5; ++i) pressKey(s.display(), XK_Tab);
                    pressKey(s.display(), XK_space);
                }}),
    test::caseName);

TEST_F(SettingsTest, AboutOpensTheAboutDialogAndTestRunsTheSaverUntilAKey) {
    ASSERT_NO_FATAL_FAILURE(open());
    click(layout::about);
    Window about = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow("Screensaver by QIM's", about));
    ASSERT_TRUE(waitForFocus(about));
    const Window aboutFrame = x().topLevelAncestor(about);
    pressKey(dpy(), XK_Return);  // OK has the focus
    // Gone from the screen, as a person sees it: openbox takes its frame
    // away only after the dialog's own window has gone, and the frame's
    // right edge lies over "Test", which a click meanwhile would hit.
    ASSERT_TRUE(waitUntil(
        [&] {
            return x().mappedTopLevelsTitled("Screensaver by QIM's").empty() && !x().viewable(aboutFrame);
        },
        "the about dialog and its frame to go"));

    ASSERT_TRUE(waitUntilIdle(settings->pid()));
    click(layout::test);
    ASSERT_TRUE(waitUntil([&] { return !x().mappedTopLevelsTitled(saverCaption).empty(); }, "the saver"));
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere(); }, "the saver to take the keyboard"));
    pressKey(dpy(), XK_space);
    ASSERT_TRUE(
        waitUntil([&] { return x().mappedTopLevelsTitled(saverCaption).empty(); }, "the saver to end"));
    EXPECT_TRUE(settings->running());
    EXPECT_TRUE(x().viewable(window));
    EXPECT_TRUE(waitUntil([&] { return frameShown() >= 0; }, "the preview back after the test"));
}

// At a desktop scale of 2 the panel draws itself twice as large, while
// tarv works in the screen's own pixels: the preview shows one unscaled
// flyer at the top left of the larger area, and the saver of "Test"
// covers the whole screen, the panel too.
class ScaledSettingsTest : public SettingsTest {
protected:
    static constexpr int scale = 2;
    ServerOptions serverOptions() const override { return {.width = 1024, .height = 768, .windowManager = true}; }

    Point onScreen(QPoint inClient) {
        const Rect c = x().geometryInRoot(window);
        return {c.x + scale * inClient.x(), c.y + scale * inClient.y()};
    }
};

TEST_F(ScaledSettingsTest, ThePreviewShowsOneUnscaledFlyerAndTestCoversThePanel) {
    ASSERT_NO_FATAL_FAILURE(open({{"QT_SCALE_FACTOR", std::to_string(scale)}}));
    const Point area = onScreen(layout::preview.topLeft());
    const Rect flyer{area.x + border, area.y + border, frameWidth, frameHeight};
    ASSERT_TRUE(waitUntil([&] { return shownFrame(ScreenImage::grab(dpy(), flyer)) >= 0; },
                          "one unscaled flyer at the preview's top left"));
    const int inner = scale * layout::preview.width() - 2 * border;
    const Rect rightOfTheFlyer{flyer.x + frameWidth, flyer.y, inner - frameWidth, frameHeight};
    EXPECT_EQ(ScreenImage::grab(dpy(), rightOfTheFlyer).count([](Rgb p) { return p.r || p.g || p.b; }), 0)
        << "more than one flyer in the preview";

    const Point panel = onScreen({4, 4});
    const Rgb panelColour = ScreenImage::grab(dpy(), {panel.x, panel.y, 1, 1}).at(panel.x, panel.y);
    const Point test = onScreen(layout::group.topLeft() + layout::test.center());
    movePointerTo(dpy(), test);
    clickButton(dpy());
    std::vector<Window> saver;
    ASSERT_TRUE(waitUntil(
        [&] { return !(saver = x().mappedTopLevelsTitled(saverCaption)).empty(); }, "the saver"));
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere(); }, "the saver to take the keyboard"));
    EXPECT_EQ(x().geometryInRoot(saver.front()), (Rect{0, 0, 1024, 768}));
    EXPECT_TRUE(waitUntil(
        [&] {
            return ScreenImage::grab(dpy(), {0, 0, 1024, 768}).count([&](Rgb p) {
                       return p.r == panelColour.r && p.g == panelColour.g && p.b == panelColour.b;
                   }) == 0;
        },
        "no pixel of the panel beside the saver"));
    pressKey(dpy(), XK_space);
    EXPECT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(saverCaption).empty(); }, "the saver to end"));
}

TEST_F(SettingsTest, WithNoPasswordStoredItSaysSoAndTickingTheBoxSaysItAgainWithTheWayToSetOne) {
    config.writeRegistry(registry("0", "600"));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(noPasswordNoteShown()) << "the note under the protection box";

    // Ticked with the pointer: stored, and said again in a message of its own.
    tick(layout::askPassword);
    ASSERT_TRUE(fileBecomes(registry("1", "600")));
    Window message = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(noPasswordTitle, message));
    ASSERT_TRUE(waitForFocus(message));
    EXPECT_TRUE(noPasswordNoteShown());

    // Its way out: the change-password dialog over the panel, where a
    // password is set with the keys alone.
    pressWith(XK_Alt_L, XK_p);  // "Set a &password…"
    Window dialog = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(changePasswordTitle, dialog));
    ASSERT_TRUE(waitForFocus(dialog));
    EXPECT_TRUE(x().mappedTopLevelsTitled(noPasswordTitle).empty());
    type("rahsia");  // "Baru": "Lama" is skipped while none is set
    pressKey(dpy(), XK_Tab);
    type("rahsia");
    pressKey(dpy(), XK_Tab);  // on to "Ok"
    pressKey(dpy(), XK_space);
    ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(changePasswordTitle).empty(); },
                          "the change-password dialog to close"));
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));
    EXPECT_TRUE(waitUntil([&] { return !noPasswordNoteShown(); }, "the note to go"));

    // With a password set the box says nothing more.
    tick(layout::askPassword);
    ASSERT_TRUE(fileBecomes(registry("0", "600")));
    tick(layout::askPassword);
    ASSERT_TRUE(fileBecomes(registry("1", "600")));
    EXPECT_TRUE(x().mappedTopLevelsTitled(noPasswordTitle).empty());

    // The password removed behind the panel's back: the note is back.
    ASSERT_TRUE(writeStoredPassword(""));
    EXPECT_TRUE(waitUntil([&] { return noPasswordNoteShown(); }, "the note back"));
    EXPECT_TRUE(settings->running());
}

TEST_F(SettingsTest, ASecondPanelFollowsWhatTheFirstChanges) {
    config.writeRegistry(registry("0", "600"));
    ASSERT_TRUE(writeStoredPassword(EncodePassword("rahsia")));
    ASSERT_NO_FATAL_FAILURE(open());
    TarvRun* second = nullptr;
    Window other = 0;
    ASSERT_NO_FATAL_FAILURE(openPanel(second, other));
    // Side by side, each one's controls in sight.
    for (const auto& [panel, left] : {std::pair{window, 0}, std::pair{other, 400}}) {
        const Window frame = x().topLevelAncestor(panel);
        XMoveWindow(dpy(), panel, left, 0);
        XSync(dpy(), False);
        // openbox puts the frame's border, not the frame, at the place asked for.
        ASSERT_TRUE(waitUntil([&] { return std::abs(x().geometryInRoot(frame).x - left) <= 2; },
                              "the panel in its place"));
    }
    ASSERT_TRUE(waitUntilIdle(settings->pid()));
    ASSERT_TRUE(waitUntilIdle(second->pid()));
    const auto awayFromBoth = [&] { movePointerTo(dpy(), {799, 599}); };
    awayFromBoth();
    const std::vector<bool> unticked = grabInGroup(other, boxOf(layout::askPassword)).mask(ink);
    const std::vector<bool> tenMinutes = grabInGroup(other, layout::wait).mask(ink);

    // The first panel ticks the box and sets 25 minutes.
    tick(layout::askPassword);
    ASSERT_TRUE(fileBecomes(registry("1", "600")));
    click(layout::wait);
    pressKey(dpy(), XK_End);
    for (int i = 0; i < 3; ++i) pressKey(dpy(), XK_BackSpace);
    type("25");
    pressKey(dpy(), XK_Tab);
    ASSERT_TRUE(fileBecomes(registry("1", "1500")));
    awayFromBoth();

    // The second shows both, and goes on from them: a click clears the box,
    // one step up makes 26 minutes.
    ASSERT_TRUE(waitUntil(
        [&] {
            return grabInGroup(other, boxOf(layout::askPassword)).mask(ink) != unticked &&
                   grabInGroup(other, layout::wait).mask(ink) != tenMinutes;
        },
        "the second panel to show the ticked box and the new wait"));
    movePointerTo(dpy(), centreIn(other, boxOf(layout::askPassword), true));
    clickButton(dpy());
    ASSERT_TRUE(fileBecomes(registry("0", "1500")));
    movePointerTo(dpy(), centreIn(other, layout::wait, true));
    clickButton(dpy());
    ASSERT_TRUE(waitUntilIdle(second->pid()));
    pressKey(dpy(), XK_Up);
    ASSERT_TRUE(fileBecomes(registry("0", "1560")));
    EXPECT_TRUE(settings->running());
    EXPECT_TRUE(second->running());
}

TEST_F(SettingsTest, EachAccessKeyReachesOneControl) {
    ASSERT_TRUE(writeStoredPassword(EncodePassword("rahsia")));
    config.writeRegistry(registry("0", "600"));
    ASSERT_NO_FATAL_FAILURE(open());
    // Pressed twice: a key that two controls shared would move on to the
    // other one the second time.
    pressWith(XK_Alt_L, XK_w);  // "&Wait:"
    pressWith(XK_Alt_L, XK_w);
    pressKey(dpy(), XK_End);
    for (int i = 0; i < 3; ++i) pressKey(dpy(), XK_BackSpace);
    type("7");
    pressKey(dpy(), XK_Return);
    ASSERT_TRUE(fileBecomes(registry("0", "420")));
    EXPECT_TRUE(x().mappedTopLevelsTitled(changePasswordTitle).empty());
    pressWith(XK_Alt_L, XK_p);  // "Ask for the &password"
    ASSERT_TRUE(fileBecomes(registry("1", "420")));
    pressWith(XK_Alt_L, XK_o);  // "Passw&ord…"
    Window dialog = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(changePasswordTitle, dialog));
}

TEST_F(SettingsTest, AboutAgainBringsTheOpenAboutDialogToTheFront) {
    ASSERT_NO_FATAL_FAILURE(open());
    click(layout::about);
    Window about = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(aboutTitle, about));
    ASSERT_TRUE(waitForFocus(about));
    const Window aboutFrame = x().topLevelAncestor(about), panelFrame = x().topLevelAncestor(window);
    // The panel's title bar clicked: the panel comes over the dialog.
    const Rect frame = x().geometryInRoot(panelFrame);
    movePointerTo(dpy(), {frame.x + 40, frame.y + 8});
    clickButton(dpy());
    ASSERT_TRUE(waitUntil([&] { return above(panelFrame, aboutFrame); }, "the panel over the about dialog"));
    click(layout::about);
    ASSERT_TRUE(waitUntil([&] { return above(aboutFrame, panelFrame); }, "the about dialog in front again"));
    EXPECT_EQ(x().mappedTopLevelsTitled(aboutTitle).size(), 1u) << "one about dialog, not two";
}

TEST_F(SettingsTest, WithoutTarvItSaysSoAndAButtonThatNeedsItTellsIt) {
    // The program alone in a folder, and no tarv on PATH.
    test::TempDir bin;
    std::filesystem::copy_file(programBesideTarv("tarv-settings"), bin.path() / "tarv-settings");
    TarvRun alone(bin.path() / "tarv-settings", displayName(), {},
                  {{"XDG_CONFIG_HOME", config.path().string()}, {"PATH", "/usr/bin:/bin"}});
    ASSERT_NO_FATAL_FAILURE(waitForWindow(settingsTitle, window));
    ASSERT_TRUE(
        waitUntil([&] { return alone.errorOutput().find("tarv cannot be found") != std::string::npos; },
                  "the message on stderr"))
        << alone.errorOutput();
    ASSERT_TRUE(waitUntilIdle(alone.pid()));
    movePointerTo(dpy(), centreOf(layout::about, true));
    clickButton(dpy());
    ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(settingsTitle).size() == 2; },
                          "a message box over the window"));
    pressKey(dpy(), XK_Return);
    ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled(settingsTitle).size() == 1; },
                          "the message box to close"));
    EXPECT_TRUE(alone.running());
}

TEST_F(SettingsTest, APreviewThatDoesNotEndIsEndedByForceWhileThePanelStillAnswers) {
    // Beside the program, in tarv's place, one that takes no window and
    // heeds no request.
    test::TempDir bin;
    std::filesystem::copy_file(programBesideTarv("tarv-settings"), bin.path() / "tarv-settings");
    test::writeFile(bin.path() / "tarv", "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 60\n");
    std::filesystem::permissions(bin.path() / "tarv", std::filesystem::perms::owner_all);
    config.writeRegistry(registry("0", "600"));
    ASSERT_TRUE(writeStoredPassword(EncodePassword("rahsia")));
    TarvRun alone(bin.path() / "tarv-settings", displayName(), {},
                  {{"XDG_CONFIG_HOME", config.path().string()}, {"PATH", "/usr/bin:/bin"}});
    ASSERT_NO_FATAL_FAILURE(waitForWindow(settingsTitle, window));
    ASSERT_TRUE(waitUntil([&] { return x().viewable(window); }, "the settings window to show"));
    ASSERT_TRUE(waitUntilIdle(alone.pid()));
    settings = &alone;

    pid_t preview = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            preview = std::atoi(test::readFile(bin.path() / "tarv.pid").c_str());
            return preview > 0;
        },
        "the preview to start"));

    // Closed, it asks the preview for two seconds before it ends it;
    // meanwhile a click still reaches the box.
    click(layout::close, false);
    movePointerTo(dpy(), centreOf(boxOf(layout::askPassword), true));
    clickButton(dpy());
    EXPECT_TRUE(fileBecomes(registry("1", "600")));
    EXPECT_EQ(::kill(preview, 0), 0) << "the click was handled only once the preview had been ended";
    EXPECT_TRUE(alone.running()) << "the panel waits for the preview";
    ASSERT_EQ(alone.waitForExit(), 0) << alone.errorOutput();
    EXPECT_NE(alone.errorOutput().find("the preview did not end when asked; it is ended by force"),
              std::string::npos)
        << alone.errorOutput();
    EXPECT_TRUE(waitUntil([&] { return nothingLeft(alone.pid()); }, "every process of the program to end"));
    settings = nullptr;
}

TEST_F(SettingsTest, ThePreviewShowsTheFlyerFramesWithin400MsOfOpening) {
    using Clock = std::chrono::steady_clock;
    settings = &launchBesideTarv("tarv-settings", {}, {{"XDG_CONFIG_HOME", config.path().string()}});
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto found = x().mappedTopLevelsTitled(settingsTitle);
            window = found.empty() ? 0 : found.front();
            return window != 0 && x().viewable(window);
        },
        "the settings window on the screen", generousTimeout));
    const auto opened = Clock::now();
    int first = -1;
    ASSERT_TRUE(waitUntil([&] { return (first = frameShown()) >= 0; }, "a flyer frame in the preview"));
    EXPECT_LE(Clock::now() - opened, std::chrono::milliseconds(400));
    // The wings beat: other frames follow.
    ASSERT_TRUE(waitUntil(
        [&] {
            const int now = frameShown();
            return now >= 0 && now != first;
        },
        "the next frame"));
}

TEST_F(SettingsTest, PasswordOpensTheChangePasswordDialogCentredOverTheWindow) {
    ASSERT_NO_FATAL_FAILURE(open());
    click(layout::password);
    Window dialog = 0;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(changePasswordTitle, dialog));
    const Rect host = x().geometryInRoot(x().topLevelAncestor(window));
    Rect frame;
    ASSERT_TRUE(waitUntil(
        [&] {
            frame = x().geometryInRoot(x().topLevelAncestor(dialog));
            return std::abs((frame.x + frame.width / 2) - (host.x + host.width / 2)) <= 2;
        },
        "the dialog centred over the window"))
        << "dialog frame at x " << frame.x << " width " << frame.width << ", window frame at x " << host.x
        << " width " << host.width;
    EXPECT_GE(frame.y, host.y);
    EXPECT_LT(frame.y, host.y + host.height);
}

}  // namespace
}  // namespace tarv::e2e
