// The flock as it shows on the screen: three flyers above the night
// scene, moving right.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/screen_pixels.h"

namespace tarv::e2e {
namespace {

using FlockTest = DisplayTest;

// The flyers' body green; nothing else on the saver's screen has it.
constexpr Rgb flyerGreen{48, 208, 48};
bool isFlyer(Rgb pixel) { return near(pixel, flyerGreen, 0); }

// The lead drifts no lower than half the screen less a flyer's height;
// the second follower flies one flyer's height below it, so its frame
// reaches row 377 at 800 x 600. The night scene's top is row 380.
constexpr Rect aboveTheScene{0, 0, 800, 380};
constexpr Rect fromTheSceneDown{0, 380, 800, 220};
// Three flyers show hundreds of body pixels.
constexpr int flockPixels = 300;

TEST_F(FlockTest, FlyersShowOnlyAboveTheNightSceneAndMoveRight) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    ASSERT_TRUE(
        waitUntil([&] { return ScreenImage::grab(dpy(), aboveTheScene).count(isFlyer) >= flockPixels; },
                  "the flock above the night scene"));
    const Rect first = ScreenImage::grab(dpy(), aboveTheScene).boundingBox(isFlyer);
    EXPECT_EQ(ScreenImage::grab(dpy(), fromTheSceneDown).count(isFlyer), 0)
        << "a flyer at or below the night scene's top";

    // 100 twips (6-7 pixels) every 50 ms: within seconds the flock is far
    // to the right, long before it wraps at the right edge.
    ASSERT_TRUE(waitUntil(
        [&] { return ScreenImage::grab(dpy(), aboveTheScene).boundingBox(isFlyer).x >= first.x + 40; },
        "the flock to move right"));
    EXPECT_EQ(ScreenImage::grab(dpy(), fromTheSceneDown).count(isFlyer), 0)
        << "a flyer at or below the night scene's top";
}

}  // namespace
}  // namespace tarv::e2e
