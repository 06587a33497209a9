// The flock as it shows on the screen: three flyers in the upper half,
// moving right.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/screen_pixels.h"

namespace tarv::e2e {
namespace {

using FlockTest = DisplayTest;

// The flyers' body green; nothing else on the saver's screen has it.
constexpr Rgb flyerGreen{48, 208, 48};
bool isFlyer(Rgb pixel) { return near(pixel, flyerGreen, 0); }

constexpr Rect upperHalf{0, 0, 800, 300};
constexpr Rect lowerHalf{0, 300, 800, 300};
// Three flyers show hundreds of body pixels.
constexpr int flockPixels = 300;

TEST_F(FlockTest, FlyersShowOnlyInTheUpperHalfAndMoveRight) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    ASSERT_TRUE(waitUntil([&] { return ScreenImage::grab(dpy(), upperHalf).count(isFlyer) >= flockPixels; },
                          "the flock in the upper half"));
    const Rect first = ScreenImage::grab(dpy(), upperHalf).boundingBox(isFlyer);
    EXPECT_EQ(ScreenImage::grab(dpy(), lowerHalf).count(isFlyer), 0) << "a flyer below the middle";

    // 100 twips (6-7 pixels) every 50 ms: within seconds the flock is far
    // to the right, long before it wraps at the right edge.
    ASSERT_TRUE(
        waitUntil([&] { return ScreenImage::grab(dpy(), upperHalf).boundingBox(isFlyer).x >= first.x + 40; },
                  "the flock to move right"));
    EXPECT_EQ(ScreenImage::grab(dpy(), lowerHalf).count(isFlyer), 0) << "a flyer below the middle";
}

}  // namespace
}  // namespace tarv::e2e
