// The animation code relies on the frames being interchangeable around a
// fixed head on a black background.

#include "asset_paths.h"
#include "dib_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarv::test {
namespace {

constexpr int frames = 8;
constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

bool isYellow(Rgb c) { return c.r > 200 && c.g > 180 && c.b < 100; }

class FlyerFrames : public testing::Test {
protected:
    void SetUp() override {
        for (int k = 0; k < frames; ++k)
            frames_.push_back(readBmp(picture(("frame" + std::to_string(k) + ".bmp").c_str())).pixels);
    }
    std::vector<DibPixels> frames_;
};

std::set<Rgb> coloursUsed(const DibPixels& p) {
    std::set<Rgb> used;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) used.insert(p.at(x, y));
    }
    return used;
}

TEST_F(FlyerFrames, AllUseTheSameEightColoursBlackAndWhiteAmongThem) {
    const std::set<Rgb> first = coloursUsed(frames_[0]);
    EXPECT_EQ(first.size(), 8u);
    EXPECT_TRUE(first.count(black));
    EXPECT_TRUE(first.count(white));
    for (int k = 1; k < frames; ++k) EXPECT_EQ(coloursUsed(frames_[k]), first) << "frame " << k;
}

TEST_F(FlyerFrames, BorderIsBlackSoNoRectangleShowsOnTheBlackWindow) {
    for (int k = 0; k < frames; ++k) {
        const DibPixels& f = frames_[k];
        for (int x = 0; x < f.width; ++x) {
            EXPECT_EQ(f.at(x, 0), black) << "frame " << k << " top, column " << x;
            EXPECT_EQ(f.at(x, f.height - 1), black) << "frame " << k << " bottom, column " << x;
        }
        for (int y = 0; y < f.height; ++y) {
            EXPECT_EQ(f.at(0, y), black) << "frame " << k << " left, row " << y;
            EXPECT_EQ(f.at(f.width - 1, y), black) << "frame " << k << " right, row " << y;
        }
    }
}

TEST_F(FlyerFrames, HeadIsTheSameInEveryFrame) {
    // The eyes, the beak and the front of the head.
    for (int k = 1; k < frames; ++k) {
        for (int y = 28; y <= 54; ++y) {
            for (int x = 60; x < 85; ++x)
                ASSERT_EQ(frames_[k].at(x, y), frames_[0].at(x, y))
                    << "frame " << k << " at " << x << "," << y;
        }
    }
}

TEST_F(FlyerFrames, EyesLieInTheirBoxAndTheBeakEndsInColumn78) {
    for (int k = 0; k < frames; ++k) {
        const DibPixels& f = frames_[k];
        bool whiteInBox = false, yellowAt78 = false;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                const bool inBox = x >= 63 && x <= 76 && y >= 35 && y <= 44;
                if (f.at(x, y) == white) {
                    EXPECT_TRUE(inBox) << "frame " << k << ": white outside the eyes at " << x << "," << y;
                    whiteInBox = true;
                }
                if (isYellow(f.at(x, y))) {
                    EXPECT_LE(x, 78) << "frame " << k << ": beak beyond its tip at " << x << "," << y;
                    yellowAt78 = yellowAt78 || x == 78;
                }
            }
        }
        EXPECT_TRUE(whiteInBox) << "frame " << k;
        EXPECT_TRUE(yellowAt78) << "frame " << k;
    }
}

}  // namespace
}  // namespace tarv::test
