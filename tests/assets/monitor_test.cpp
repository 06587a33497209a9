// The configuration dialog ANDs the mask onto its background and XORs the
// monitor over it; this only leaves the background alone outside the
// monitor when the two pictures agree.

#include "asset_paths.h"
#include "dib_reader.h"

#include <gtest/gtest.h>

namespace tarv::test {
namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

TEST(MonitorPicture, MaskAndMonitorAgreePixelByPixel) {
    const DibPixels monitor = readBmp(picture("monitor.bmp")).pixels;
    const DibPixels mask = readBmp(picture("monitor_mask.bmp")).pixels;
    ASSERT_EQ(mask.palette.size(), 2u);
    EXPECT_EQ(mask.palette[0], black);
    EXPECT_EQ(mask.palette[1], white);
    ASSERT_EQ(monitor.width, mask.width);
    ASSERT_EQ(monitor.height, mask.height);

    int outside = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.at(x, y) == white) {
                ++outside;
                EXPECT_EQ(monitor.at(x, y), black) << "monitor shows outside its mask at " << x << "," << y;
            } else {
                EXPECT_EQ(mask.at(x, y), black);
            }
        }
    }
    // The corners lie outside the rounded bezel.
    EXPECT_EQ(mask.at(0, 0), white);
    EXPECT_EQ(mask.at(mask.width - 1, mask.height - 1), white);
    EXPECT_GT(outside, 0);
}

// The screen: columns 18 to 170, rows 18 to 130. The about dialog covers
// exactly this and the shadow line under it with its small-scene box.
constexpr int screenLeft = 18, screenTop = 18, screenRight = 170, screenBottom = 130;

bool onScreen(int x, int y) {
    return x >= screenLeft && x <= screenRight && y >= screenTop && y <= screenBottom;
}

TEST(MonitorPicture, ScreenIsBlackAndCountsAsMonitor) {
    const DibPixels monitor = readBmp(picture("monitor.bmp")).pixels;
    const DibPixels mask = readBmp(picture("monitor_mask.bmp")).pixels;
    for (int y = screenTop; y <= screenBottom; ++y) {
        for (int x = screenLeft; x <= screenRight; ++x) {
            ASSERT_EQ(monitor.at(x, y), black) << x << "," << y;
            ASSERT_EQ(mask.at(x, y), black) << x << "," << y;
        }
    }
    // The bezel around it is not black.
    EXPECT_NE(monitor.at(10, 70), black);
    EXPECT_NE(monitor.at(94, 8), black);
}

// No black of the glass spills past the rectangle: the ring of bezel
// around it, 4 pixels wide, is part of the monitor and never black, and
// the shadow line under the screen is neither black nor background.
TEST(MonitorPicture, TheRingAroundTheScreenIsBezel) {
    const DibPixels monitor = readBmp(picture("monitor.bmp")).pixels;
    const DibPixels mask = readBmp(picture("monitor_mask.bmp")).pixels;
    constexpr int ring = 4;
    for (int y = screenTop - ring; y <= screenBottom + ring; ++y) {
        for (int x = screenLeft - ring; x <= screenRight + ring; ++x) {
            if (onScreen(x, y)) continue;
            EXPECT_NE(monitor.at(x, y), black) << "black outside the screen at " << x << "," << y;
            EXPECT_EQ(mask.at(x, y), black) << "the ring is not part of the monitor at " << x << "," << y;
        }
    }
    const Rgb shadow = monitor.at(screenLeft, screenBottom + 1);
    for (int x = screenLeft; x <= screenRight; ++x)
        EXPECT_EQ(monitor.at(x, screenBottom + 1), shadow) << "the shadow line breaks at column " << x;
}

}  // namespace
}  // namespace tarv::test
