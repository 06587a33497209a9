/*
 * Pins down the starting values and integer widths of the state record, and checks two form
 * helpers against a fake system. The record's checks need no fixture, and the widths are checked
 * while compiling. The helper tests run on the fixture's screen of 12000 x 9000 twips and its
 * table of windows.
 */
#include "app/shared_state.h"
#include "app/form_utils.h"
#include "platform/forms/form.h"
#include "tests/support/fake_system.h"

#include <type_traits>

namespace tarv {
namespace {

using testing::FormTest;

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

// The place is half of what the form leaves free: (9000 - 1995) / 2 = 3502.5 and (12000 - 4080) /
// 2 = 3960. Whole-number division would lose the half.
TEST_F(FormTest, CenterFormKeepsHalfTwips) {
    forms::Form form;
    form.setBorderStyle(forms::BorderStyle::FixedDialog);
    form.setClientArea(0, 0, 4080, 1995);
    CenterForm(form);
    EXPECT_EQ(form.Top(), 3502.5);
    EXPECT_EQ(form.Left(), 3960);
}

// There is no clamp at zero: (9000 - 10000) / 2 = -500, so the form overhangs the screen equally
// on both sides.
TEST_F(FormTest, CenterFormGivesALargerFormANegativePlace) {
    forms::Form form;
    form.setClientArea(0, 0, 15000, 10000);
    CenterForm(form);
    EXPECT_EQ(form.Top(), -500);
    EXPECT_EQ(form.Left(), -1500);
}

// The answer is a -1/0 boolean for absence, so a window that is found gives 0.
TEST_F(FormTest, WindowAbsentLooksForAnyClientsWindow) {
    fake.windows["Some Other Program"] = 0x1200003;
    EXPECT_EQ(WindowAbsent("Some Other Program"), 0);
    EXPECT_EQ(WindowAbsent("Tarv Screensaver Main Form"), -1);
}

}  // namespace
}  // namespace tarv
