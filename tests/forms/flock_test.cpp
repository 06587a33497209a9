/*
 * Drives the saver's form tick by tick on a fake 800 x 600 screen and checks where its three
 * flyers stand and which frame they show. The tests replace the form's random source with a fixed
 * list of draws, or with a generator of their own, before the form is shown, then call the timer
 * handler directly, so no real time passes. A tick places the flyers from the current X and Y
 * first and moves X and Y afterwards, so a change shows one tick later. Lengths are in twips, 15
 * to the pixel: the screen is 12000 x 9000.
 */
#include "platform/random/uniform_random.h"
#include "saver/form1.h"
#include "tests/support/fake_system.h"

#include <deque>
#include <memory>
#include <vector>

namespace tarv {
namespace {

// Compared exactly, without a tolerance; the expected places are whole twips, which a double holds
// exactly.
struct Place {
    double left;
    double top;
    friend bool operator==(const Place&, const Place&) = default;
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << "(" << p.left << ", " << p.top << ")";
}

class FlockTest : public testing::FormTest {
protected:
    // A saver on the fake's screen, its generator replaced by `draws`
    // (repeated from the start when used up).
    std::unique_ptr<Form1> loadSaver(std::vector<float> draws) {
        auto saver = std::make_unique<Form1>();
        // The lambda keeps its own copy of the draws and its own position in them, so it outlives
        // this call. The list must not be empty, since the index is taken modulo its size.
        saver->Rnd = [draws, next = std::size_t{0}]() mutable { return draws[next++ % draws.size()]; };
        saver->Show();
        return saver;
    }

    static Place lead(const Form1& s) { return {s.Image2.Left(), s.Image2.Top()}; }
    static Place first(const Form1& s) { return {s.Image5.Left(), s.Image5.Top()}; }
    static Place second(const Form1& s) { return {s.Image7.Left(), s.Image7.Top()}; }

    // Draws that never move the flock: the smallest step, upwards, from 0.
    static constexpr float noDrift[] = {0.0f, 0.9f};
};

// The lead is hidden outright, while the other two have no picture yet. The offsets are already
// set: with X and Y at 0, x1 and y1 are the first follower's place and x2 and y2 the second's,
// which starts left of the screen.
TEST_F(FlockTest, BeforeTheFirstTickNoFlyerShows) {
    auto saver = loadSaver({0.5f});
    EXPECT_FALSE(saver->Image2.Visible());
    EXPECT_TRUE(saver->Image5.picture().isNull());
    EXPECT_TRUE(saver->Image7.picture().isNull());
    EXPECT_EQ(saver->Image2.Width(), 1275);
    EXPECT_EQ(saver->Image2.Height(), 1170);
    EXPECT_EQ(saver->x1, 850);
    EXPECT_EQ(saver->y1, 780);
    EXPECT_EQ(saver->x2, -637);
    EXPECT_EQ(saver->y2, 1170);
}

// A tick uses two draws, step then direction. 0.42 gives 50 twips and 0.13 means down, so Y goes
// from 0 to 50. 0.95 gives 100 and 0.80 means up: 50 - 100 is below zero and is dropped. The third
// pair, 0.99 and 0.9, is dropped in the same way.
TEST_F(FlockTest, ReplaysTheWorkedExample) {
    auto saver = loadSaver({0.42f, 0.13f, 0.95f, 0.80f, 0.99f, 0.9f});
    struct Tick {
        Place lead, first, second;
        int seq, seq1, seq2;  // frames drawn
        std::int16_t yAfter;
    };
    const Tick ticks[] = {
        {{0, 0}, {850, 780}, {-637, 1170}, 0, 3, 5, 50},
        {{100, 50}, {950, 830}, {-537, 1220}, 1, 4, 6, 50},
        {{200, 50}, {1050, 830}, {-437, 1220}, 2, 5, 7, 50},
    };
    for (const Tick& t : ticks) {
        // Read before the tick, because the tick draws these frames and then advances the numbers.
        const int seq = saver->seq, seq1 = saver->seq1, seq2 = saver->seq2;
        saver->Timer1_Timer();
        EXPECT_EQ(lead(*saver), t.lead);
        EXPECT_EQ(first(*saver), t.first);
        EXPECT_EQ(second(*saver), t.second);
        EXPECT_EQ(saver->Image2.picture(), saver->Image1(t.seq).picture());
        EXPECT_EQ(saver->Image5.picture(), saver->Image1(t.seq1).picture());
        EXPECT_EQ(saver->Image7.picture(), saver->Image1(t.seq2).picture());
        EXPECT_EQ((std::vector{seq, seq1, seq2}), (std::vector{t.seq, t.seq1, t.seq2}));
        EXPECT_EQ(saver->Y, t.yAfter);
        EXPECT_TRUE(saver->Image2.Visible() && saver->Image5.Visible() && saver->Image7.Visible());
    }
    // The third tick drew frame 7 for the second follower, so its number has wrapped from 7 to 0.
    EXPECT_EQ((std::vector{saver->seq, saver->seq1, saver->seq2}), (std::vector{3, 6, 0}));
}

// Twenty ticks take the eight frames through more than two rounds, with the followers staying
// three and five frames ahead of the lead.
TEST_F(FlockTest, EveryFlyerStepsThroughAllFramesKeepingItsPhase) {
    auto saver = loadSaver({noDrift[0], noDrift[1]});
    for (int tick = 0; tick < 20; ++tick) {
        EXPECT_EQ(saver->seq, tick % 8);
        EXPECT_EQ(saver->seq1, (tick + 3) % 8);
        EXPECT_EQ(saver->seq2, (tick + 5) % 8);
        saver->Timer1_Timer();
    }
}

// X grows by 100 a tick. Tick 121 draws at 12000, which is not past the width, so X still goes to
// 12100; tick 122 draws there and sends X to -1275, one flyer's width left of the screen. The
// follower has no wrap of its own: -1275 + 850 = -425.
TEST_F(FlockTest, WrapsOnlyPastTheRightEdge) {
    auto saver = loadSaver({noDrift[0], noDrift[1]});
    for (int tick = 1; tick <= 120; ++tick) saver->Timer1_Timer();
    saver->Timer1_Timer();  // tick 121
    EXPECT_EQ(saver->Image2.Left(), 12000);
    EXPECT_EQ(saver->X, 12100) << "equal to the width does not wrap";
    saver->Timer1_Timer();  // tick 122
    EXPECT_EQ(saver->Image2.Left(), 12100);
    EXPECT_EQ(saver->X, -1275);
    saver->Timer1_Timer();  // tick 123
    EXPECT_EQ(saver->Image2.Left(), -1275);
    EXPECT_EQ(saver->Image5.Left(), -425);
}

struct DriftCase {
    const char* name;
    std::int16_t yBefore;
    float stepDraw, directionDraw;
    std::int16_t yAfter;
};

class FlockDrift : public FlockTest, public ::testing::WithParamInterface<DriftCase> {};

// Y is set after the form is shown, so the single tick starts from the case's value. A step draw
// of 0 gives 10 twips, 0.1 gives 20 and 0.99 gives 100. From 3320 a step of 10 lands on 3330, the
// limit itself, and Y keeps its old value.
TEST_P(FlockDrift, CandidatesFailingTheirTestAreDroppedNotClamped) {
    const DriftCase& c = GetParam();
    auto saver = loadSaver({c.stepDraw, c.directionDraw});
    saver->Y = c.yBefore;
    saver->Timer1_Timer();
    EXPECT_EQ(saver->Y, c.yAfter);
}

// On 800 x 600 pixels the downward limit is 4500 - 1170 = 3330 twips.
INSTANTIATE_TEST_SUITE_P(Cases, FlockDrift,
                         ::testing::Values(DriftCase{"DownBelowTheLimit", 3310, 0.0f, 0.2f, 3320},
                                           DriftCase{"DownOntoTheLimitIsRefused", 3320, 0.0f, 0.2f, 3320},
                                           DriftCase{"DownPastTheLimitIsRefused", 3300, 0.99f, 0.2f, 3300},
                                           DriftCase{"UpAboveZero", 30, 0.1f, 0.7f, 10},
                                           DriftCase{"UpOntoZeroIsRefused", 20, 0.1f, 0.7f, 20},
                                           DriftCase{"UpPastZeroIsRefused", 50, 0.99f, 0.7f, 50},
                                           DriftCase{"LargestStepDown", 0, 0.999f, 0.0f, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Half of 2360 is 1180, less the flyer's 1170 leaves a limit of 10. The smallest step down lands
// on 10, which is refused, and a step up goes below zero, so Y stays 0 whatever is drawn.
TEST_F(FlockTest, ALimitOfTenTwipsOrLessKeepsTheFlockAtTheTop) {
    fake.screenHeight = 2 * (1170 + 10);
    auto saver = std::make_unique<Form1>();
    saver->Show();
    for (int tick = 0; tick < 500; ++tick) {
        saver->Timer1_Timer();
        ASSERT_EQ(saver->Y, 0) << "tick " << tick;
    }
}

// The second follower flies lowest, at y2 = Y + 1170. Y stays below 3330, so y2 stays below 4500,
// half the screen's height.
TEST_F(FlockTest, OnAnEightHundredBySixHundredScreenTheFlockStaysAboveTheNightScene) {
    auto saver = std::make_unique<Form1>();
    saver->Show();
    for (int tick = 0; tick < 5000; ++tick) {
        saver->Timer1_Timer();
        ASSERT_LT(saver->Image7.Top() + saver->Image7.Height(), saver->Image8.Top()) << "tick " << tick;
        ASSERT_LT(saver->y2, 4500);
    }
}

TEST_F(FlockTest, TwoRunsFlyTheSamePath) {
    // A run makes a new form and a new generator, so equal paths mean that the generator starts
    // from the same state.
    auto path = [this] {
        auto saver = std::make_unique<Form1>();
        saver->Rnd = [generator = UniformRandom()]() mutable { return generator.next(); };
        saver->Show();
        std::vector<std::int16_t> tops;
        for (int tick = 0; tick < 300; ++tick) {
            saver->Timer1_Timer();
            tops.push_back(saver->Y);
        }
        return tops;
    };
    const auto first = path();
    EXPECT_EQ(first, path());
    // Guards the comparison above: two runs that never left their first height would be equal too.
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 300) << "the flock drifts";
}

TEST(UniformRandomTest, DrawsUniformNumbersBelowOne) {
    UniformRandom generator;
    double sum = 0;
    int tenths[10] = {};
    const int draws = 1'000'000;
    for (int i = 0; i < draws; ++i) {
        const float r = generator.next();
        // The range is asserted before r is used as an index: a draw of 1.0 would give 10, one
        // past the end of the array.
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        sum += r;
        ++tenths[static_cast<int>(r * 10)];
    }
    // The tolerances are far wider than chance: the mean of a million draws strays by about
    // 0.0003, and a tenth's count by about 300 against the 10000 allowed.
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
    for (int count : tenths) EXPECT_NEAR(count, draws / 10, draws / 100);
}

}  // namespace
}  // namespace tarv
