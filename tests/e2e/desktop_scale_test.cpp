// The saver and its unlock dialog on a desktop that asks Qt programs to
// draw larger: they work in the screen's own pixels, so the saver covers
// and paints every pixel with the scene in its place, and the dialog's
// controls sit where a person clicks them at a scale of 1.
#include "tests/e2e/support/desktop_scale.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/case_name.h"

#include <X11/keysym.h>

namespace tarv::e2e {
namespace {

// A screen larger than the scene's 800 x 600, so that what lies beyond it
// must be painted black too.
constexpr int screenWidth = 1024, screenHeight = 768;

// Another client's window, in a colour the saver never shows, at the top
// right where a scaled saver left the desktop visible.
constexpr Rect otherWindowPlace{724, 0, 300, 200};
constexpr unsigned long magenta = 0xFF00FF;
bool isMagenta(Rgb p) { return near(p, {255, 0, 255}, 40); }

// Where the pictures and texts lie at 15 twips per pixel.
constexpr Rect scene{0, 380, 358, 199};
constexpr Rect strip{352, 548, 448, 34};
constexpr Rect clockLabel{712, 552, 82, 26};
constexpr Rect titleArea{0, 0, 272, 32};
// Below the scene and right of the strip the flyers never come.
constexpr Rect belowTheScene{0, 600, screenWidth, screenHeight - 600};
constexpr Rect rightOfTheStrip{810, 300, screenWidth - 810, 300};

bool isSun(Rgb p) { return p.r > 200 && p.g > 90 && p.g < 220 && p.b < 90; }
bool isWater(Rgb p) { return p.b > 120 && p.b > p.g + 40 && p.r < p.b; }
bool notBlack(Rgb p) { return p.r || p.g || p.b; }

class ScaledDesktopTest : public ProtectedSaverTest, public ::testing::WithParamInterface<DesktopScale> {
protected:
    ServerOptions serverOptions() const override { return {.width = screenWidth, .height = screenHeight}; }

    void SetUp() override {
        ProtectedSaverTest::SetUp();
        setDesktopScale(dpy(), GetParam());
    }

    Environment environment() const {
        Environment env = GetParam().environment;
        env["XDG_CONFIG_HOME"] = config.path().string();
        return env;
    }

    void showOtherWindow() {
        const Window window = XCreateSimpleWindow(dpy(), x().root(), otherWindowPlace.x, otherWindowPlace.y,
                                                  otherWindowPlace.width, otherWindowPlace.height, 0, 0, magenta);
        XMapRaised(dpy(), window);
        XSync(dpy(), False);
        ASSERT_TRUE(waitUntil(
            [&] { return ScreenImage::grab(dpy(), otherWindowPlace).count(isMagenta) > 1000; },
            "the other client's window on the screen"));
    }
};

TEST_P(ScaledDesktopTest, TheSaverCoversAndPaintsEveryPixelWithTheSceneInItsPlace) {
    ASSERT_NO_FATAL_FAILURE(showOtherWindow());
    ASSERT_NO_FATAL_FAILURE(startSaver(environment()));
    const Rect screen{0, 0, screenWidth, screenHeight};
    EXPECT_EQ(x().geometryInRoot(saverWindow()), screen);
    ASSERT_TRUE(waitUntil([&] { return ScreenImage::grab(dpy(), scene).count(isSun) > 1000; },
                          "the setting sun in the night scene"));
    ASSERT_TRUE(waitUntil(
        [&] { return ScreenImage::grab(dpy(), clockLabel).count([](Rgb p) { return near(p, pureRed); }) > 30; },
        "the clock's red digits"));
    const ScreenImage shown = ScreenImage::grab(dpy(), screen);
    EXPECT_EQ(shown.count(isMagenta), 0) << "the other client's window shows through the saver";
    EXPECT_GT(ScreenImage::grab(dpy(), strip).count(isWater), 500) << "no waves on the water strip";
    EXPECT_GT(ScreenImage::grab(dpy(), titleArea).count([](Rgb p) { return near(p, pureYellow); }), 30)
        << "no yellow title at the top left";
    EXPECT_EQ(ScreenImage::grab(dpy(), belowTheScene).count(notBlack), 0) << "below the scene is not black";
    EXPECT_EQ(ScreenImage::grab(dpy(), rightOfTheStrip).count(notBlack), 0)
        << "right of the water strip is not black";
    // The pointer stays on the saver wherever it goes.
    movePointerTo(dpy(), {screenWidth - 1, screenHeight - 1});
    EXPECT_TRUE(x().pointerGrabbedElsewhere());
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDesktopTest, ::testing::ValuesIn(desktopScales()), test::caseName);

// The buttons' centres, in pixels of the dialog's client area, as at a
// scale of 1.
constexpr Point terimaCentre{137, 115};
constexpr Point passwordBoxCentre{137, 77};

class ScaledUnlockTest : public ScaledDesktopTest {};

TEST_P(ScaledUnlockTest, TheUnlockDialogWorksByPointer) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    ASSERT_NO_FATAL_FAILURE(startSaver(environment()));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    const Rect client = x().geometryInRoot(dialog);
    // The whole dialog lies on the screen.
    EXPECT_GE(client.x, 0);
    EXPECT_GE(client.y, 0);
    EXPECT_LE(client.x + client.width, screenWidth);
    EXPECT_LE(client.y + client.height, screenHeight);
    movePointerTo(dpy(), {client.x + passwordBoxCentre.x, client.y + passwordBoxCentre.y});
    clickButton(dpy());
    ASSERT_TRUE(typeIntoTheDialog("rahsia"));
    movePointerTo(dpy(), {client.x + terimaCentre.x, client.y + terimaCentre.y});
    clickButton(dpy());
    EXPECT_EQ(saver().waitForExit(), 0) << "Terima did not end the saver";
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledUnlockTest, ::testing::ValuesIn(someDesktopScales()), test::caseName);

}  // namespace
}  // namespace tarv::e2e
