// The saver window draws its three flyers where the flock puts them.
#include "saver/form1.h"
#include "tests/support/fake_system.h"

#include <memory>
#include <vector>

namespace tarv {
namespace {

struct Place {
    double left;
    double top;
    friend bool operator==(const Place&, const Place&) = default;
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << "(" << p.left << ", " << p.top << ")";
}

class SaverFlockTest : public test::FormTest {
protected:
    // A saver on the fake's screen, the generator scripted with `draws`
    // (repeated from the start when used up).
    std::unique_ptr<Form1> loadSaver(std::vector<float> draws) {
        fake.draws = std::move(draws);
        auto saver = std::make_unique<Form1>();
        saver->Show();
        return saver;
    }

    static Place lead(const Form1& s) { return {s.Image2.Left(), s.Image2.Top()}; }
    static Place first(const Form1& s) { return {s.Image5.Left(), s.Image5.Top()}; }
    static Place second(const Form1& s) { return {s.Image7.Left(), s.Image7.Top()}; }

    // Draws that never move the flock: the smallest step, upwards, from 0.
    static constexpr float noDrift[] = {0.0f, 0.9f};
};

TEST_F(SaverFlockTest, BeforeTheFirstTickNoFlyerShows) {
    auto saver = loadSaver({0.5f});
    EXPECT_FALSE(saver->Image2.Visible());
    EXPECT_TRUE(saver->Image5.picture().isNull());
    EXPECT_TRUE(saver->Image7.picture().isNull());
    EXPECT_EQ(saver->Image2.Width(), 1275);
    EXPECT_EQ(saver->Image2.Height(), 1170);
    EXPECT_EQ(saver->flock().x1, 850);
    EXPECT_EQ(saver->flock().y1, 780);
    EXPECT_EQ(saver->flock().x2, -637);
    EXPECT_EQ(saver->flock().y2, 1170);
    EXPECT_EQ(fake.drawsTaken, 0);
}

TEST_F(SaverFlockTest, ReplaysTheWorkedExample) {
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
        const Flock& flock = saver->flock();
        const int seq = flock.seq, seq1 = flock.seq1, seq2 = flock.seq2;
        saver->Timer1_Timer();
        EXPECT_EQ(lead(*saver), t.lead);
        EXPECT_EQ(first(*saver), t.first);
        EXPECT_EQ(second(*saver), t.second);
        EXPECT_EQ(saver->Image2.picture(), saver->Image1(t.seq).picture());
        EXPECT_EQ(saver->Image5.picture(), saver->Image1(t.seq1).picture());
        EXPECT_EQ(saver->Image7.picture(), saver->Image1(t.seq2).picture());
        EXPECT_EQ((std::vector{seq, seq1, seq2}), (std::vector{t.seq, t.seq1, t.seq2}));
        EXPECT_EQ(saver->flock().Y, t.yAfter);
        EXPECT_TRUE(saver->Image2.Visible() && saver->Image5.Visible() && saver->Image7.Visible());
    }
    const Flock& flock = saver->flock();
    EXPECT_EQ((std::vector{flock.seq, flock.seq1, flock.seq2}), (std::vector{3, 6, 0}));
    EXPECT_EQ(fake.drawsTaken, 6) << "two draws every tick, whether or not the move is taken";
}

TEST_F(SaverFlockTest, WrapsOnlyPastTheRightEdge) {
    auto saver = loadSaver({noDrift[0], noDrift[1]});
    for (int tick = 1; tick <= 120; ++tick) saver->Timer1_Timer();
    saver->Timer1_Timer();  // tick 121
    EXPECT_EQ(saver->Image2.Left(), 12000);
    EXPECT_EQ(saver->flock().X, 12100) << "equal to the width does not wrap";
    saver->Timer1_Timer();  // tick 122
    EXPECT_EQ(saver->Image2.Left(), 12100);
    EXPECT_EQ(saver->flock().X, -1275);
    saver->Timer1_Timer();  // tick 123
    EXPECT_EQ(saver->Image2.Left(), -1275);
    EXPECT_EQ(saver->Image5.Left(), -425);
}

TEST_F(SaverFlockTest, OnAnEightHundredBySixHundredScreenTheFlockStaysAboveTheNightScene) {
    auto saver = std::make_unique<Form1>();
    saver->Show();
    for (int tick = 0; tick < 5000; ++tick) {
        saver->Timer1_Timer();
        ASSERT_LT(saver->Image7.Top() + saver->Image7.Height(), saver->Image8.Top()) << "tick " << tick;
        ASSERT_LT(saver->flock().y2, 4500);
    }
}

}  // namespace
}  // namespace tarv
