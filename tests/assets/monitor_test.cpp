// The configuration dialog ANDs the mask onto its background and XORs the
// monitor over it; this only leaves the background alone outside the
// monitor when the two pictures agree.

#include "asset_paths.h"
#include "dib_reader.h"

#include <gtest/gtest.h>

namespace tarv::test {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

TEST(MonitorPicture, MaskAndMonitorAgreePixelByPixel) {
    const DibPixels monitor = readBmp(picture("monitor.bmp")).pixels;
    const DibPixels mask = readBmp(picture("monitor_mask.bmp")).pixels;
    ASSERT_EQ(mask.palette.size(), 2u);
    EXPECT_EQ(mask.palette[0], kBlack);
    EXPECT_EQ(mask.palette[1], kWhite);
    ASSERT_EQ(monitor.width, mask.width);
    ASSERT_EQ(monitor.height, mask.height);

    int outside = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.at(x, y) == kWhite) {
                ++outside;
                EXPECT_EQ(monitor.at(x, y), kBlack) << "monitor shows outside its mask at " << x << "," << y;
            } else {
                EXPECT_EQ(mask.at(x, y), kBlack);
            }
        }
    }
    // The corners lie outside the rounded bezel.
    EXPECT_EQ(mask.at(0, 0), kWhite);
    EXPECT_EQ(mask.at(mask.width - 1, mask.height - 1), kWhite);
    EXPECT_GT(outside, 0);
}

TEST(MonitorPicture, ScreenIsBlackAndCountsAsMonitor) {
    const DibPixels monitor = readBmp(picture("monitor.bmp")).pixels;
    const DibPixels mask = readBmp(picture("monitor_mask.bmp")).pixels;
    for (int y = 18; y <= 130; ++y) {
        for (int x = 18; x <= 170; ++x) {
            ASSERT_EQ(monitor.at(x, y), kBlack) << x << "," << y;
            ASSERT_EQ(mask.at(x, y), kBlack) << x << "," << y;
        }
    }
    // The bezel around it is not black.
    EXPECT_NE(monitor.at(10, 70), kBlack);
    EXPECT_NE(monitor.at(94, 8), kBlack);
}

}  // namespace
}  // namespace tarv::test
