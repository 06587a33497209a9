// The about dialog (tarv /C) as a person sees and uses it: where it sits,
// the monitor standing on the dialog's own background with the small scene
// over its screen, and the ways it closes or stays open.
#include "tests/assets/asset_paths.h"
#include "tests/assets/dib_reader.h"
#include "tests/e2e/support/desktop_scale.h"
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_config_dir.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

namespace tarv::e2e {
namespace {

constexpr const char* caption = "Screensaver by QIM's";

// The dialog's layout at 15 twips per pixel, in pixels of its client area.
constexpr int monitorTop = 7;
constexpr int monitorWidth = 189, monitorHeight = 174;
// The small-scene box over the monitor's screen, from the monitor's
// top-left corner, and the screen itself.
constexpr Rect sceneBox{18, 18, 153, 114};
constexpr Rect screenGlass{18, 18, 153, 113};
constexpr Rect okButton{88, 237, 80, 29};

Point centreOf(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
bool inside(Rect r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height; }
bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
Rgb fromPicture(test::Rgb c) { return {c.r, c.g, c.b}; }

const test::DibPixels& monitorPicture() {
    static const test::DibPixels pixels = test::readBmp(test::picture("monitor.bmp")).pixels;
    return pixels;
}
const test::DibPixels& monitorMask() {
    static const test::DibPixels pixels = test::readBmp(test::picture("monitor_mask.bmp")).pixels;
    return pixels;
}
const test::DibPixels& smallScene() {
    static const test::DibPixels pixels = test::readBmp(test::picture("small_scene.bmp")).pixels;
    return pixels;
}

// A desktop colour scheme, as a KDE user sets one: the 3-D face (buttons)
// blue, the window background yellow.
constexpr Rgb schemeButtonBlue{40, 120, 200};
const char* const colourScheme =
    "[Colors:Button]\nBackgroundNormal=40,120,200\n"
    "[Colors:Window]\nBackgroundNormal=200,180,60\n";

// How the monitor and its surroundings differ from what they should be.
struct Differences {
    int surroundings = 0;  // outside the monitor's outline, not the dialog's background
    int monitor = 0;       // inside its outline, not the monitor's own colour
    int boxBorder = 0;     // the box's one-pixel line, not all one colour
    int boxInside = 0;     // not the small scene at the top-left, nor the box's white elsewhere
    bool none() const { return surroundings + monitor + boxBorder + boxInside == 0; }
};

std::ostream& operator<<(std::ostream& out, const Differences& d) {
    return out << d.surroundings << " pixels of the surroundings, " << d.monitor << " of the monitor, "
               << d.boxBorder << " of the box's border and " << d.boxInside << " inside the box differ";
}

class AboutDialogTest : public DisplayTest {
protected:
    void open(const Environment& environment = {}) {
        run = &launch({"/C"}, environment);
        ASSERT_NO_FATAL_FAILURE(waitForWindow(caption, dialog));
    }

    Rect client() { return x().geometryInRoot(dialog); }
    Rect outer() { return x().outerGeometryInRoot(x().topLevelAncestor(dialog)); }

    // The monitor is centred on the dialog's outer width, measured from
    // the left edge of the client area.
    Point monitorOnScreen() {
        const Rect c = client();
        const int left = static_cast<int>(std::lround((outer().width - monitorWidth) / 2.0));
        return {c.x + left, c.y + monitorTop};
    }

    Rgb dialogBackground() {
        const Rect c = client();
        return ScreenImage::grab(dpy(), {c.x + 1, c.y + 1, 1, 1}).at(c.x + 1, c.y + 1);
    }

    Differences differences() {
        const Point m = monitorOnScreen();
        const ScreenImage shot = ScreenImage::grab(dpy(), {m.x, m.y, monitorWidth, monitorHeight});
        const Rgb background = dialogBackground();
        const Rgb border = shot.at(m.x + sceneBox.x, m.y + sceneBox.y);
        const Rect inner{sceneBox.x + 1, sceneBox.y + 1, sceneBox.width - 2, sceneBox.height - 2};
        Differences d;
        for (int y = 0; y < monitorHeight; ++y) {
            for (int x = 0; x < monitorWidth; ++x) {
                const Rgb pixel = shot.at(m.x + x, m.y + y);
                if (inside(inner, x, y)) {
                    const int sx = x - inner.x, sy = y - inner.y;
                    const bool scene = sx < smallScene().width && sy < smallScene().height;
                    const Rgb wanted = scene ? fromPicture(smallScene().at(sx, sy)) : Rgb{255, 255, 255};
                    d.boxInside += !(pixel == wanted);
                } else if (inside(sceneBox, x, y)) {
                    d.boxBorder += !(pixel == border);
                } else if (monitorMask().at(x, y) == test::Rgb{255, 255, 255}) {
                    d.surroundings += !(pixel == background);
                } else {
                    d.monitor += !(pixel == fromPicture(monitorPicture().at(x, y)));
                }
            }
        }
        return d;
    }

    ::testing::AssertionResult drawnAsItShouldBe() {
        Differences last;
        const auto result =
            waitUntil([&] { return (last = differences()).none(); }, "the monitor to be drawn");
        if (!result) {
            saveScreenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
            // The dialog makes its outer height 348 pixels at load: a taller
            // frame means that it learned its frame only after laying
            // itself out.
            return ::testing::AssertionFailure() << last << "; outer height " << outer().height;
        }
        return result;
    }

    // The outer height that the load handler sets, the frame centred on
    // the 800 x 600 screen.
    void expectCentredWithTheHeightItSet() {
        const Rect frame = outer();
        EXPECT_EQ(frame.height, 348) << "twice the monitor's height";
        EXPECT_NEAR(frame.x + frame.width / 2.0, 400, 1)
            << "frame at x " << frame.x << ", width " << frame.width;
        EXPECT_NEAR(frame.y + frame.height / 2.0, 300, 1)
            << "frame at y " << frame.y << ", height " << frame.height;
    }

    // OK shows the focus: its outline is drawn in the highlight colour, a
    // strong blue, which the unfocused button has nowhere.
    bool okShowsTheFocus() {
        const Rect c = client();
        const ScreenImage shot =
            ScreenImage::grab(dpy(), {c.x + okButton.x, c.y + okButton.y, okButton.width, okButton.height});
        return shot.count([](Rgb p) { return p.b - p.r > 80; }) > 40;
    }

    TarvRun* run = nullptr;
    Window dialog = 0;
};

// Under openbox and without a window manager.
class AboutDialogEverywhereTest : public AboutDialogTest, public ::testing::WithParamInterface<bool> {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = GetParam()}; }
};

std::string underWhichWindowManager(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "UnderOpenbox" : "WithoutWindowManager";
}

TEST_P(AboutDialogEverywhereTest, ItsFrameIsCentredOnTheScreenAndItIsInTheTaskBar) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(drawnAsItShouldBe());
    if (GetParam()) {
        ASSERT_NE(x().topLevelAncestor(dialog), dialog) << "openbox did not frame the dialog";
    }
    expectCentredWithTheHeightItSet();
    const auto states = x().netWmStates(dialog);
    EXPECT_EQ(std::count(states.begin(), states.end(), "_NET_WM_STATE_SKIP_TASKBAR"), 0);
}

TEST_P(AboutDialogEverywhereTest, TheMonitorStandsOnTheBackgroundWithTheSceneCoveringItsScreen) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(drawnAsItShouldBe());
    // The box covers the whole black screen: every pixel of the glass lies
    // inside it.
    for (int y = screenGlass.y; y < screenGlass.y + screenGlass.height; ++y)
        for (int x = screenGlass.x; x < screenGlass.x + screenGlass.width; ++x)
            ASSERT_TRUE(inside(sceneBox, x, y)) << x << "," << y;
}

TEST_P(AboutDialogEverywhereTest, TheMonitorStandsOnABackgroundOfAnyColour) {
    test::TempDir config;
    test::writeFile(config.path() / "kdeglobals", colourScheme);
    ASSERT_NO_FATAL_FAILURE(open({{"XDG_CONFIG_HOME", config.path().string()},
                                  {"XDG_CURRENT_DESKTOP", "KDE"},
                                  {"KDE_SESSION_VERSION", "5"}}));
    EXPECT_TRUE(drawnAsItShouldBe());
    const Rgb background = dialogBackground();
    EXPECT_TRUE(background == schemeButtonBlue)
        << "the colour scheme did not take: background " << int(background.r) << "," << int(background.g)
        << "," << int(background.b);
}

TEST_P(AboutDialogEverywhereTest, ClickingOkEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(drawnAsItShouldBe());
    const Rect c = client();
    const Point ok = centreOf(okButton);
    movePointerTo(dpy(), {c.x + ok.x, c.y + ok.y});
    clickButton(dpy());
    EXPECT_EQ(run->waitForExit(), 0) << run->errorOutput();
}

// OK has the focus when the dialog opens. Esc does nothing; Tab takes the
// focus to the picture box, where Enter does nothing either; back on OK,
// Enter presses it. Each step is seen on the screen (OK's focus outline)
// before the next, so the dialog has taken the keys before it is checked.
TEST_P(AboutDialogEverywhereTest, EnterPressesOkOnlyWhileItHasTheFocusAndEscDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(drawnAsItShouldBe());
    ASSERT_TRUE(waitUntil([&] { return okShowsTheFocus(); }, "OK to show the focus"));

    pressKey(dpy(), XK_Escape);
    pressKey(dpy(), XK_Tab);
    ASSERT_TRUE(waitUntil([&] { return !okShowsTheFocus(); }, "OK to lose the focus after Esc and Tab"));
    EXPECT_TRUE(run->running()) << "Esc closed the dialog";

    pressKey(dpy(), XK_Return);
    pressKey(dpy(), XK_Tab);
    ASSERT_TRUE(waitUntil([&] { return okShowsTheFocus(); }, "OK to have the focus again"));
    EXPECT_TRUE(run->running()) << "Enter closed the dialog while OK did not have the focus";
    EXPECT_FALSE(x().mappedTopLevelsTitled(caption).empty());

    pressKey(dpy(), XK_Return);
    EXPECT_EQ(run->waitForExit(), 0) << run->errorOutput();
}

INSTANTIATE_TEST_SUITE_P(, AboutDialogEverywhereTest, ::testing::Values(true, false),
                         underWhichWindowManager);

// A desktop that asks Qt programs to draw larger changes nothing: the
// monitor is cut out pixel for pixel and OK is where it always is.
class ScaledAboutDialogTest : public AboutDialogTest, public ::testing::WithParamInterface<DesktopScale> {};

TEST_P(ScaledAboutDialogTest, TheMonitorIsCutOutCleanlyAndOkEndsTheProgram) {
    setDesktopScale(dpy(), GetParam());
    ASSERT_NO_FATAL_FAILURE(open(GetParam().environment));
    ASSERT_TRUE(drawnAsItShouldBe());
    EXPECT_EQ(outer().height, 348) << "twice the monitor's height";
    const Rect c = client();
    const Point ok = centreOf(okButton);
    movePointerTo(dpy(), {c.x + ok.x, c.y + ok.y});
    clickButton(dpy());
    EXPECT_EQ(run->waitForExit(), 0) << run->errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledAboutDialogTest, ::testing::ValuesIn(someDesktopScales()),
                         test::caseName);

class AboutDialogUnderOpenboxTest : public AboutDialogTest {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = true}; }
};

// A window manager that answers late, held up on a loaded machine, is
// waited for only briefly: the dialog learns its frame once it is up and
// keeps the outer rectangle it centred and laid its monitor out by.
TEST_F(AboutDialogUnderOpenboxTest, ItsFrameIsCentredHoweverLateTheWindowManagerAnswers) {
    x().watchFrameExtentsRequests();
    server().pauseWindowManager();
    run = &launch({"/C"});
    const auto asked = waitUntil([&] { return x().frameExtentsRequestsSeen() > 0 || !run->running(); },
                                 "the dialog to ask for its frame");
    sleepFor(std::chrono::milliseconds(1500));
    server().resumeWindowManager();
    ASSERT_TRUE(asked);
    ASSERT_NO_FATAL_FAILURE(waitForWindow(caption, dialog));
    ASSERT_TRUE(drawnAsItShouldBe());
    expectCentredWithTheHeightItSet();
}

TEST_F(AboutDialogUnderOpenboxTest, TheCloseBoxEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(drawnAsItShouldBe());
    const Rect frame = outer();
    const Rect c = client();
    // openbox puts the close box at the right end of the title bar.
    movePointerTo(dpy(), {frame.x + frame.width - 11, frame.y + (c.y - frame.y) / 2});
    clickButton(dpy());
    EXPECT_EQ(run->waitForExit(), 0) << run->errorOutput();
}

// fluxbox never answers a request for the frame: the dialog shows at once,
// and once fluxbox has framed it, it keeps the height it set and sits
// centred on its frame.
class AboutDialogUnderFluxboxTest : public AboutDialogTest {
protected:
    ServerOptions serverOptions() const override {
        return {.windowManager = true, .which = WindowManager::fluxbox};
    }
};

TEST_F(AboutDialogUnderFluxboxTest, ShowsAtOnceCentredOnItsFrame) {
    ASSERT_NO_FATAL_FAILURE(open());
    const auto shownAfter = std::chrono::steady_clock::now() - run->startedAt();
    EXPECT_LT(shownAfter, std::chrono::seconds(3)) << "a person would see nothing meanwhile";
    ASSERT_TRUE(
        waitUntil([&] { return x().topLevelAncestor(dialog) != dialog; }, "fluxbox to frame the dialog"));
    ASSERT_TRUE(drawnAsItShouldBe());
    expectCentredWithTheHeightItSet();
    const Rect c = client();
    const Point ok = centreOf(okButton);
    movePointerTo(dpy(), {c.x + ok.x, c.y + ok.y});
    clickButton(dpy());
    EXPECT_EQ(run->waitForExit(), 0) << run->errorOutput();
}

}  // namespace
}  // namespace tarv::e2e
