#include "shared/shared_state.h"
#include "platform/forms/form.h"
#include "shared/form_utils.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"

#include <type_traits>

namespace tarv {
namespace {

using test::FormTest;

TEST(SharedStateTest, EveryMemberStartsAtZeroOrEmpty) {
    const SharedState fresh;
    EXPECT_EQ(fresh.lastResult, 0);
    EXPECT_EQ(fresh.pwd, "");
    EXPECT_EQ(fresh.pwdOk, 0);
    EXPECT_EQ(fresh.usePwd, 0);
    EXPECT_EQ(fresh.moves, 0);
    EXPECT_EQ(fresh.previewOn, 0);
    EXPECT_EQ(fresh.hHost, 0);
    EXPECT_EQ(fresh.rcHost.left, 0);
    EXPECT_EQ(fresh.rcHost.top, 0);
    EXPECT_EQ(fresh.rcHost.right, 0);
    EXPECT_EQ(fresh.rcHost.bottom, 0);
    EXPECT_EQ(fresh.tppX, 0);
    EXPECT_EQ(fresh.tppY, 0);
}

// The widths are part of the record's meaning: booleans are 16-bit -1/0,
// handles 32-bit signed.
static_assert(std::is_same_v<decltype(SharedState::lastResult), std::int32_t>);
static_assert(std::is_same_v<decltype(SharedState::pwdOk), std::int16_t>);
static_assert(std::is_same_v<decltype(SharedState::usePwd), std::int16_t>);
static_assert(std::is_same_v<decltype(SharedState::moves), std::int16_t>);
static_assert(std::is_same_v<decltype(SharedState::previewOn), std::int16_t>);
static_assert(std::is_same_v<decltype(SharedState::hHost), std::int32_t>);
static_assert(std::is_same_v<decltype(RECT::left), std::int32_t>);
static_assert(std::is_same_v<decltype(SharedState::tppX), std::int16_t>);
static_assert(std::is_same_v<decltype(SharedState::tppY), std::int16_t>);

struct Centring {
    const char* name;
    FrameExtents frame;  // pixels, at 15 twips per pixel
    double clientWidth, clientHeight;
    double top, left;
};

class CenterFormTest : public FormTest, public ::testing::WithParamInterface<Centring> {};

// The outer rectangle, frame included, is centred: a form loaded under a
// window manager already knows its frame.
TEST_P(CenterFormTest, CentresTheOuterRectangleKeepingHalfTwips) {
    fake.frameExtents = GetParam().frame;
    forms::Form form;
    form.setBorderStyle(forms::BorderStyle::FixedDialog);
    form.setClientArea(0, 0, GetParam().clientWidth, GetParam().clientHeight);
    form.Load();
    CenterForm(form);
    EXPECT_EQ(form.Top(), GetParam().top);
    EXPECT_EQ(form.Left(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CenterFormTest,
    ::testing::Values(Centring{"OuterSizeGivenWithoutAFrame", {}, 4080, 1995, 3502.5, 3960},
                      Centring{"LargerThanTheScreenGoesNegative", {}, 15000, 10000, -500, -1500},
                      Centring{"DialogWithTitleBar", {4, 4, 23, 4}, 4080, 1995, 3300, 3900},
                      Centring{"SideFramesOfSixtyTwips", {4, 4, 4, 4}, 3645, 4170, 2355, 4117.5}),
    test::caseName);

TEST_F(FormTest, WindowAbsentLooksForAnyClientsWindow) {
    fake.windows["Some Other Program"] = 0x1200003;
    EXPECT_EQ(WindowAbsent("Some Other Program"), 0);
    EXPECT_EQ(WindowAbsent("Tarv Screensaver Main Form"), -1);
}

}  // namespace
}  // namespace tarv
