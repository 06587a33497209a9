// The scenes merge with what lies around them: black over the saver
// window, white inside the configuration dialog's box.

#include "asset_paths.h"
#include "dib_reader.h"

#include <gtest/gtest.h>

namespace tarv::test {
namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

bool isBlueViolet(Rgb c) { return c.b > 120 && c.b > c.r && c.b > c.g; }
bool isOrange(Rgb c) { return c.r > 200 && c.g > 70 && c.g < 190 && c.b < 90; }
bool isGreen(Rgb c) { return c.g > 100 && c.g > c.r + 30 && c.g > c.b + 30; }

bool anyIn(const DibPixels& p, int rowFrom, bool (*test)(Rgb)) {
    for (int y = rowFrom; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (test(p.at(x, y))) return true;
        }
    }
    return false;
}

void expectBlack(const DibPixels& p, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) ASSERT_EQ(p.at(x, y), black) << x << "," << y;
    }
}

TEST(NightScene, SkyAboveAndRightOfTheSceneryIsBlack) {
    const DibPixels scene = readBmp(picture("night_scene.bmp")).pixels;
    expectBlack(scene, 0, 0, scene.width - 1, 19);
    // Right of the sun the sky meets the empty black window.
    expectBlack(scene, 320, 0, scene.width - 1, 150);
    EXPECT_TRUE(anyIn(scene, 0, isOrange)) << "the sun";
    EXPECT_TRUE(anyIn(scene, 0, isGreen)) << "the fronds";
    EXPECT_TRUE(anyIn(scene, scene.height - 20, isBlueViolet)) << "the waves";
}

TEST(WaterStrip, TopRowsAreBlackAndWavesBelow) {
    const DibPixels strip = readBmp(picture("water_strip.bmp")).pixels;
    expectBlack(strip, 0, 0, strip.width - 1, 1);
    EXPECT_TRUE(anyIn(strip, 2, isBlueViolet));
}

TEST(SmallScene, BorderIsWhite) {
    const DibPixels scene = readBmp(picture("small_scene.bmp")).pixels;
    for (int x = 0; x < scene.width; ++x) {
        EXPECT_EQ(scene.at(x, 0), white) << x;
        EXPECT_EQ(scene.at(x, scene.height - 1), white) << x;
    }
    for (int y = 0; y < scene.height; ++y) {
        EXPECT_EQ(scene.at(0, y), white) << y;
        EXPECT_EQ(scene.at(scene.width - 1, y), white) << y;
    }
    EXPECT_TRUE(anyIn(scene, 0, isGreen)) << "the flyer and the palm";
}

}  // namespace
}  // namespace tarv::test
