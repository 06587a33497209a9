// The about dialog's layout, worked out against the fake system, and how
// it closes.
#include "platform/system_calls.h"
#include "shared/shared_state.h"
#include "tests/preview/configuration_fixture.h"

namespace tarv {
namespace {

using test::ConfigurationTest;

// 800 × 600 pixels at 15 twips per pixel, side frames of 4 pixels.
TEST_F(ConfigurationTest, LaysItselfOutAsInTheWorkedExample) {
    fake.frameExtents = {4, 4, 23, 4};
    Configuration& c = start();

    EXPECT_EQ(c.Width(), 3765);
    EXPECT_EQ(c.Height(), 5220);
    EXPECT_EQ(c.Picture2(2).Left(), 4000);
    EXPECT_EQ(c.Picture2(2).Top(), 45);
    EXPECT_EQ(c.Picture2(2).Width(), 2835);
    EXPECT_EQ(c.Picture2(2).Height(), 2610);

    const HDC working = c.Picture2(2).hDC();
    ASSERT_EQ(fake.blockTransfers.size(), 2u);
    EXPECT_EQ(fake.blockTransfers[0], (test::FakeSystem::BlockTransfer{
                                          working, 0, 0, 189, 174, c.Picture2(1).hDC(), 0, 0, SRCAND}));
    EXPECT_EQ(fake.blockTransfers[1], (test::FakeSystem::BlockTransfer{
                                          working, 0, 0, 189, 174, c.Picture2(0).hDC(), 0, 0, SRCINVERT}));

    EXPECT_EQ(c.Image1.Width(), 2835);
    EXPECT_EQ(c.Image1.Height(), 2610);
    EXPECT_EQ(c.Image1.Left(), 465);
    EXPECT_EQ(c.Image1.Top(), 105);
    EXPECT_EQ(c.Picture1.Left(), 735);
    EXPECT_EQ(c.Picture1.Top(), 375);
    EXPECT_EQ(c.Picture1.Width(), 2295);
    EXPECT_EQ(c.Picture1.Height(), 1710);
    EXPECT_EQ(c.Top(), 1890);
    EXPECT_EQ(c.Left(), 4117.5);
}

TEST_F(ConfigurationTest, IsInTheTaskBarAndItsPictureHoldersAreHidden) {
    Configuration& c = start();
    ASSERT_EQ(fake.topLevels.size(), 1u);
    EXPECT_FALSE(fake.topLevels[0].second.skipTaskbar);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(c.Picture2(i).Visible()) << "Picture2(" << i << ")";
}

TEST_F(ConfigurationTest, OkHasTheFocusAndEndsTheDialog) {
    Configuration& c = start();
    EXPECT_TRUE(c.CmdOK.hasFocus());
    c.CmdOK.click();
    EXPECT_FALSE(c.IsLoaded());
}

TEST_F(ConfigurationTest, ClosingItThroughTheWindowEndsTheDialog) {
    Configuration& c = start();
    test::desktop().clickCloseBox(c);
    EXPECT_FALSE(c.IsLoaded());
}

}  // namespace
}  // namespace tarv
