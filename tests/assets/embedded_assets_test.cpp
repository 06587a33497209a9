// Linking tarv_assets is all a program needs to reach the pictures, and
// Qt reads the bitmaps and icons as we write them.

#include "assets/asset_names.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace tarv::assets {
namespace {

struct Embedded {
    const char* path;
    int width;
    int height;
};

TEST(EmbeddedAssets, EveryPictureAndIconLoadsAtItsSize) {
    std::vector<Embedded> all = {
        {nightScene, 358, 199}, {waterStrip, 452, 34}, {monitor, 189, 174}, {monitorMask, 189, 174},
        {smallScene, 108, 88},  {flyerIcon, 32, 32},   {keysIcon, 32, 32},  {dotsIcon, 32, 32},
    };
    for (int k = 0; k < frameCount; ++k) all.push_back({frame(k), 85, 78});
    for (const Embedded& e : all) {
        const QImage image(QString::fromLatin1(e.path));
        ASSERT_FALSE(image.isNull()) << e.path;
        EXPECT_EQ(image.width(), e.width) << e.path;
        EXPECT_EQ(image.height(), e.height) << e.path;
    }
}

TEST(EmbeddedAssets, FramesKeepTheirColoursThroughQt) {
    const QImage frame0(QString::fromLatin1(frame(0)));
    EXPECT_EQ(frame0.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(QImage(QString::fromLatin1(smallScene)).pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace tarv::assets
