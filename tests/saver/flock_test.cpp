#include "saver/flock.h"

#include "platform/random/uniform_random.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarv {
namespace {

// The flyer frames at 15 twips per pixel, on a screen of 800 x 600 pixels.
constexpr FlyerSize flyer{1275, 1170};
constexpr double screenWidth = 12000;
constexpr double screenHeight = 9000;
constexpr double nightSceneTop = 5700;

// Draws that never move the flock: the smallest step, upwards, from 0.
constexpr FlockDraws noDrift{0.0f, 0.9f};

Flock newFlock() { return Flock::startingAt(0, 0, flyer); }

void stepWith(Flock& flock, FlockDraws draws, double height = screenHeight) {
    flock.step(draws, screenWidth, height, flyer);
}

// Two draws a tick from the program's own sequence, the step first.
FlockDraws nextDraws(UniformRandom& generator) {
    const float step = generator.next();
    const float direction = generator.next();
    return {step, direction};
}

TEST(FlockTest, StartsInFormationWithTheFramesOutOfPhase) {
    const Flock flock = newFlock();
    EXPECT_EQ(flock.X, 0);
    EXPECT_EQ(flock.Y, 0);
    EXPECT_EQ(flock.x1, 850);
    EXPECT_EQ(flock.y1, 780);
    EXPECT_EQ(flock.x2, -637);
    EXPECT_EQ(flock.y2, 1170);
    EXPECT_EQ((std::vector{flock.seq, flock.seq1, flock.seq2}), (std::vector{0, 3, 5}));
}

TEST(FlockTest, StepsThroughTheWorkedExample) {
    struct Tick {
        FlockDraws draws;
        double X;
        std::int16_t Y;
        int down;
        int seq, seq1, seq2;
        double x1, y1, x2;
        std::int16_t y2;
    };
    const Tick ticks[] = {
        {{0.42f, 0.13f}, 100, 50, 1, 1, 4, 6, 950, 830, -537, 1220},
        {{0.95f, 0.80f}, 200, 50, 2, 2, 5, 7, 1050, 830, -437, 1220},
        {{0.99f, 0.9f}, 300, 50, 2, 3, 6, 0, 1150, 830, -337, 1220},
    };
    Flock flock = newFlock();
    for (const Tick& t : ticks) {
        stepWith(flock, t.draws);
        EXPECT_EQ(flock.X, t.X);
        EXPECT_EQ(flock.Y, t.Y);
        EXPECT_EQ(flock.down, t.down);
        EXPECT_EQ((std::vector{flock.seq, flock.seq1, flock.seq2}), (std::vector{t.seq, t.seq1, t.seq2}));
        EXPECT_EQ((std::vector{flock.x1, flock.y1, flock.x2}), (std::vector{t.x1, t.y1, t.x2}));
        EXPECT_EQ(flock.y2, t.y2);
    }
}

TEST(FlockTest, EveryFlyerStepsThroughAllFramesKeepingItsPhase) {
    Flock flock = newFlock();
    for (int tick = 0; tick < 20; ++tick) {
        EXPECT_EQ(flock.seq, tick % 8);
        EXPECT_EQ(flock.seq1, (tick + 3) % 8);
        EXPECT_EQ(flock.seq2, (tick + 5) % 8);
        stepWith(flock, noDrift);
    }
}

TEST(FlockTest, WrapsOnlyPastTheRightEdge) {
    Flock flock = newFlock();
    for (int tick = 1; tick <= 120; ++tick) stepWith(flock, noDrift);
    EXPECT_EQ(flock.X, 12000);
    stepWith(flock, noDrift);  // tick 121
    EXPECT_EQ(flock.X, 12100) << "equal to the width does not wrap";
    stepWith(flock, noDrift);  // tick 122
    EXPECT_EQ(flock.X, -1275) << "the lead's width, whatever the value was";
    EXPECT_EQ(flock.x1, -425);
}

struct DriftCase {
    const char* name;
    std::int16_t yBefore;
    FlockDraws draws;
    std::int16_t yAfter;
};

class FlockDrift : public ::testing::TestWithParam<DriftCase> {};

TEST_P(FlockDrift, CandidatesFailingTheirTestAreDroppedNotClamped) {
    const DriftCase& c = GetParam();
    Flock flock = Flock::startingAt(0, c.yBefore, flyer);
    stepWith(flock, c.draws);
    EXPECT_EQ(flock.Y, c.yAfter);
}

// On 800 x 600 pixels the downward limit is 4500 - 1170 = 3330 twips.
INSTANTIATE_TEST_SUITE_P(Cases, FlockDrift,
                         ::testing::Values(DriftCase{"DownBelowTheLimit", 3310, {0.0f, 0.2f}, 3320},
                                           DriftCase{"DownOntoTheLimitIsRefused", 3320, {0.0f, 0.2f}, 3320},
                                           DriftCase{"DownPastTheLimitIsRefused", 3300, {0.99f, 0.2f}, 3300},
                                           DriftCase{"UpAboveZero", 30, {0.1f, 0.7f}, 10},
                                           DriftCase{"UpOntoZeroIsRefused", 20, {0.1f, 0.7f}, 20},
                                           DriftCase{"UpPastZeroIsRefused", 50, {0.99f, 0.7f}, 50},
                                           DriftCase{"LargestStepDown", 0, {0.999f, 0.0f}, 100}),
                         test::caseName);

struct LimitCase {
    const char* name;
    double limit;  // half the screen height less the flyer's height
    bool movesDown;
};

class FlockLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FlockLimit, ALimitOfTenTwipsOrLessKeepsTheFlockAtTheTop) {
    const LimitCase& c = GetParam();
    const double height = 2 * (flyer.height + c.limit);
    Flock flock = newFlock();
    UniformRandom generator;
    bool movedDown = false;
    for (int tick = 0; tick < 500; ++tick) {
        stepWith(flock, nextDraws(generator), height);
        if (!c.movesDown) {
            ASSERT_EQ(flock.Y, 0) << "tick " << tick;
        }
        movedDown = movedDown || flock.Y > 0;
    }
    EXPECT_EQ(movedDown, c.movesDown);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlockLimit,
                         ::testing::Values(LimitCase{"TenTwips", 10, false}, LimitCase{"None", 0, false},
                                           LimitCase{"Negative", -500, false},
                                           LimitCase{"ElevenTwips", 11, true}),
                         test::caseName);

TEST(FlockTest, OnAnEightHundredBySixHundredScreenTheFlockStaysAboveTheNightScene) {
    Flock flock = newFlock();
    UniformRandom generator;
    for (int tick = 0; tick < 5000; ++tick) {
        stepWith(flock, nextDraws(generator));
        ASSERT_LT(flock.y2 + flyer.height, nightSceneTop) << "tick " << tick;
        ASSERT_LT(flock.y2, 4500);
    }
}

TEST(FlockTest, TwoRunsFlyTheSamePath) {
    auto path = [] {
        Flock flock = newFlock();
        UniformRandom generator;
        std::vector<std::int16_t> tops;
        for (int tick = 0; tick < 300; ++tick) {
            stepWith(flock, nextDraws(generator));
            tops.push_back(flock.Y);
        }
        return tops;
    };
    const auto first = path();
    EXPECT_EQ(first, path());
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 300) << "the flock drifts";
}

}  // namespace
}  // namespace tarv
