// What the saver shows, read back from the screen's pixels at 800 x 600.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/screen_pixels.h"

#include <cstdlib>

namespace tarv::e2e {
namespace {

using SaverDrawingTest = DisplayTest;

bool isRed(Rgb pixel) { return near(pixel, pureRed); }
bool isYellow(Rgb pixel) { return near(pixel, pureYellow); }

// The clock label, and the title label with room for its shadow, in pixels.
constexpr Rect clockLabel{712, 552, 82, 26};
constexpr Rect titleArea{0, 0, 272, 32};
constexpr int shadowOffset = 4;
// A handful of glyph pixels, well below what the texts draw.
constexpr int someTextPixels = 30;

TEST_F(SaverDrawingTest, ClockShowsTheTimeInRedCentredInItsLabelAndTicks) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    ASSERT_TRUE(waitUntil([&] { return ScreenImage::grab(dpy(), clockLabel).count(isRed) >= someTextPixels; },
                          "red clock digits in the clock label"));
    const auto shown = ScreenImage::grab(dpy(), clockLabel);
    const Rect digits = shown.boundingBox(isRed);
    const int offCentre = (2 * digits.x + digits.width) - (2 * clockLabel.x + clockLabel.width);
    EXPECT_LE(std::abs(offCentre), 2 * 3)
        << "the digits span x " << digits.x << ".." << digits.x + digits.width - 1;
    // The seconds change, and with them the digits' pixels.
    EXPECT_TRUE(
        waitUntil([&] { return ScreenImage::grab(dpy(), clockLabel).mask(isRed) != shown.mask(isRed); },
                  "the clock to show another second"));
}

TEST_F(SaverDrawingTest, TitleShowsInYellowOverItsRedShadowToTheRight) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    ASSERT_TRUE(
        waitUntil([&] { return ScreenImage::grab(dpy(), titleArea).count(isYellow) >= someTextPixels; },
                  "yellow title text"));
    const auto title = ScreenImage::grab(dpy(), titleArea);
    // The red copy is the same text: drawn under the yellow one, less of it shows.
    EXPECT_GT(title.count(isYellow), title.count(isRed)) << "the red copy lies over the yellow title";
    // Right of the yellow strokes the shadow shows; left of them far less.
    const int right = title.countNeighbours(isYellow, isRed, shadowOffset);
    const int left = title.countNeighbours(isYellow, isRed, -shadowOffset);
    EXPECT_GE(right, someTextPixels) << "no red shadow " << shadowOffset << " px right of the yellow title";
    EXPECT_GT(right, 2 * left) << "the shadow is not to the right: " << right << " right, " << left
                               << " left";
}

TEST_F(SaverDrawingTest, TheNightSceneAndTheWaterStripSitAtTheLowerLeftAndRight) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    const auto isSun = [](Rgb p) { return p.r > 200 && p.g > 90 && p.g < 220 && p.b < 90; };
    const auto isWater = [](Rgb p) { return p.b > 120 && p.b > p.g + 40 && p.r < p.b; };
    constexpr Rect scene{0, 380, 358, 199};
    constexpr Rect strip{352, 548, 448, 34};  // its last 4 pixels lie beyond the edge
    constexpr Rect skyRightOfTheScene{360, 300, 440, 240};
    ASSERT_TRUE(waitUntil([&] { return ScreenImage::grab(dpy(), scene).count(isSun) > 1000; },
                          "the setting sun in the night scene"));
    EXPECT_GT(ScreenImage::grab(dpy(), strip).count(isWater), 500) << "no waves on the water strip";
    EXPECT_EQ(ScreenImage::grab(dpy(), skyRightOfTheScene).count(isSun), 0)
        << "the scene is not where it belongs";
}

}  // namespace
}  // namespace tarv::e2e
