#include "platform/forms/back_end.h"
#include "saver/form1.h"
#include "shared/pictures.h"
#include "shared/shared_state.h"
#include "tests/support/case_name.h"
#include "tests/support/desktop.h"
#include "tests/support/fake_system.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tarv {
namespace {

class SaverWindowTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        saver = std::make_unique<Form1>();
        saver->Show();
    }

    std::unique_ptr<Form1> saver;
};

TEST_F(SaverWindowTest, LoadHidesTheCursorCoversTheScreenAndAnnouncesTheSaver) {
    EXPECT_EQ(fake.cursorCount, -6);
    EXPECT_EQ(fake.cursorCalls, 6);
    EXPECT_EQ(saver->Left(), 0);
    EXPECT_EQ(saver->Top(), 0);
    EXPECT_EQ(saver->Width(), 12000);
    EXPECT_EQ(saver->Height(), 9000);
    EXPECT_EQ(fake.saverAnnouncements, std::vector<std::uint32_t>{0xFFFFFFFFu});
    EXPECT_TRUE(fake.saverRunning);
}

struct MoveSeries {
    const char* name;
    std::vector<double> secondsBetweenMoves;  // before each move
    int closesAtMove;                         // 0: never
};

class MouseMoveRules : public SaverWindowTest, public ::testing::WithParamInterface<MoveSeries> {};

TEST_P(MouseMoveRules, CountMovesInTenSecondWindows) {
    int closedAt = 0;
    int move = 0;
    for (const double gap : GetParam().secondsBetweenMoves) {
        fake.clock += gap;
        ++move;
        saver->Form_MouseMove(0, 0, 100.0f * move, 100.0f);
        if (!saver->IsLoaded()) {
            closedAt = move;
            break;
        }
    }
    EXPECT_EQ(closedAt, GetParam().closesAtMove);
}

INSTANTIATE_TEST_SUITE_P(
    Series, MouseMoveRules,
    ::testing::Values(
        MoveSeries{"SevenQuickMovesKeepTheSaver", std::vector<double>(7, 0.1), 0},
        MoveSeries{"TheEighthQuickMoveClosesIt", std::vector<double>(8, 0.1), 8},
        MoveSeries{"AMoveAfterAMinutesPauseIsStillTheEighth", {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 60}, 8},
        MoveSeries{"MovesElevenSecondsApartNeverClose", std::vector<double>(40, 11), 0}),
    test::caseName);

TEST_F(SaverWindowTest, MovesOverTheTitleCountLikeMovesOverTheBackground) {
    struct Pixel {
        int x, y;
    };
    const Pixel overTitle{20, 10}, overClock{750, 560}, overBackground{400, 300};
    for (int i = 0; i < 7; ++i) {
        const Pixel at = i % 3 == 0 ? overTitle : i % 3 == 1 ? overClock : overBackground;
        test::desktop().moveMouse(*saver, at.x, at.y);
    }
    EXPECT_TRUE(saver->IsLoaded());
    test::desktop().moveMouse(*saver, overTitle.x, overTitle.y);
    EXPECT_FALSE(saver->IsLoaded());
}

TEST_F(SaverWindowTest, AKeyPressClosesTheSaverAndRestoresEverything) {
    test::desktop().pressKey(*saver, {' ', 0, " "});
    EXPECT_FALSE(saver->IsLoaded());
    EXPECT_EQ(fake.cursorCount, 6);
    EXPECT_EQ(fake.saverAnnouncements, (std::vector<std::uint32_t>{0xFFFFFFFFu, 0}));
    EXPECT_FALSE(fake.saverRunning);
    EXPECT_GE(fake.flushes, 1);
    EXPECT_TRUE(fake.ended);
}

TEST_F(SaverWindowTest, AButtonPressOnTheClockClosesTheSaver) {
    test::desktop().click(*saver, 750, 560);
    EXPECT_FALSE(saver->IsLoaded());
    EXPECT_TRUE(fake.ended);
}

TEST_F(SaverWindowTest, TheClockShowsTheTwentyFourHourTimeFromTheFirstTick) {
    EXPECT_EQ(saver->MASA.Caption(), "");
    fake.clock = 9 * 3600 + 5 * 60 + 3.75;
    saver->Timer2_Timer();
    EXPECT_EQ(saver->MASA.Caption(), "09:05:03");
    fake.clock += 12 * 3600;
    saver->Timer2_Timer();
    EXPECT_EQ(saver->MASA.Caption(), "21:05:03");
}

TEST_F(SaverWindowTest, PicturesFillTheirControlsAtFifteenTwipsPerPixel) {
    const struct {
        const forms::Image& image;
        forms::TwipsRect place;
    } pictures[] = {
        {saver->Image8, {0, 5700, 5370, 2985}},
        {saver->Image9, {5280, 8220, 6780, 510}},
    };
    for (const auto& [image, place] : pictures) {
        EXPECT_FALSE(image.picture().isNull());
        EXPECT_EQ(image.Left(), place.left);
        EXPECT_EQ(image.Top(), place.top);
        EXPECT_EQ(image.Width(), place.width);
        EXPECT_EQ(image.Height(), place.height);
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(saver->Image1(k).picture(), FlyerFrame(k)) << "the shared frame store, frame " << k;
        EXPECT_EQ(saver->Image1(k).Width(), 1275);
        EXPECT_EQ(saver->Image1(k).Height(), 1170);
        EXPECT_FALSE(saver->Image1(k).Visible());
    }
}

TEST_F(SaverWindowTest, TheTitleIsYellowOverItsRedShadow) {
    // Listed first is drawn in front.
    const auto& order = forms::BackEndAccess::windowlessControls(*saver);
    const auto position = [&](const forms::WindowlessControl& c) {
        return std::find(order.begin(), order.end(), &c) - order.begin();
    };
    EXPECT_LT(position(saver->Label1(1)), position(saver->Label1(0)));
    EXPECT_EQ(saver->Label1(1).ForeColor(), 0x0000FFFFu);
    EXPECT_EQ(saver->Label1(0).ForeColor(), 0x000000FFu);
    EXPECT_EQ(saver->Label1(0).Left() - saver->Label1(1).Left(), 60);
}

}  // namespace
}  // namespace tarv
