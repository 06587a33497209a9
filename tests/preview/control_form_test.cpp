// The preview form against the fake system: where the box goes and how
// large it is, which frame each tick shows, and how the preview ends.
#include "preview/control_form.h"
#include "platform/forms/message_hook.h"
#include "shared/pictures.h"
#include "shared/shared_state.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"

#include <memory>
#include <vector>

namespace tarv {
namespace {

using test::FormTest;

constexpr HWND host = 0x2a00007;

class ControlFormTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        shared.tppX = 15;
        shared.tppY = 15;
    }

    // What start-up does for "/P <handle>".
    ControlForm& loadWithHost(HWND handle) {
        shared.hHost = handle;
        form = std::make_unique<ControlForm>();
        form->Load();
        return *form;
    }

    std::unique_ptr<ControlForm> form;
};

struct Placement {
    const char* name;
    std::int32_t widthPixels, heightPixels;
    std::int16_t tppX, tppY;
    double widthTwips, heightTwips;
};

void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public ControlFormTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, TheBoxCoversTheHostsClientAreaInTwips) {
    const Placement& c = GetParam();
    fake.foreignWindows[host] = {c.widthPixels, c.heightPixels};
    shared.tppX = c.tppX;
    shared.tppY = c.tppY;
    ControlForm& preview = loadWithHost(host);

    EXPECT_EQ(shared.rcHost, (RECT{0, 0, c.widthPixels, c.heightPixels}));
    EXPECT_EQ(preview.Picture1.Left(), 0);
    EXPECT_EQ(preview.Picture1.Top(), 0);
    EXPECT_EQ(preview.Picture1.Width(), c.widthTwips);
    EXPECT_EQ(preview.Picture1.Height(), c.heightTwips);
    EXPECT_EQ(fake.reparentings,
              (std::vector<test::FakeSystem::Reparenting>{{preview.Picture1.hWnd(), host}}));
    EXPECT_EQ(preview.Msghook1.HwndHook(), preview.Picture1.hWnd());
    EXPECT_TRUE(preview.Msghook1.Message(16));
    EXPECT_EQ(shared.previewOn, -1);
    EXPECT_EQ(preview.nextFrame(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, PlacementTest,
                         ::testing::Values(Placement{"SettingsPanelMonitor", 152, 112, 15, 15, 2280, 1680},
                                           Placement{"SmallerThanAFrame", 40, 30, 15, 15, 600, 450},
                                           Placement{"OtherScreenFactors", 152, 112, 12, 20, 1824, 2240}),
                         test::caseName);

TEST_F(ControlFormTest, TheBoxIsBlackAndFramesFollowInOrderOnePerTick) {
    fake.foreignWindows[host] = {152, 112};
    ControlForm& preview = loadWithHost(host);
    EXPECT_EQ(preview.Picture1.BackColor(), 0x00000000);
    EXPECT_TRUE(preview.Picture1.picture().isNull()) << "nothing before the first tick";

    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 0};
    for (int tick = 0; tick < 9; ++tick) {
        preview.Timer1_Timer();
        ASSERT_TRUE(preview.IsLoaded());
        EXPECT_EQ(preview.Picture1.picture(), FlyerFrame(expected[tick])) << "tick " << tick + 1;
    }
}

TEST_F(ControlFormTest, CloseRequestTakesTheBoxBackAndTheNextTickUnloads) {
    fake.foreignWindows[host] = {152, 112};
    ControlForm& preview = loadWithHost(host);
    preview.Timer1_Timer();

    // The host's close request, as the platform delivers it to the box.
    EXPECT_TRUE(forms::deliverWindowMessage(preview.Picture1.hWnd(), forms::WM_CLOSE, 0, 0));
    EXPECT_EQ(fake.reparentings.back(),
              (test::FakeSystem::Reparenting{preview.Picture1.hWnd(), preview.hWnd()}));
    EXPECT_EQ(shared.previewOn, 0);
    EXPECT_TRUE(preview.IsLoaded()) << "the event only flags the end";

    preview.Timer1_Timer();
    EXPECT_FALSE(preview.IsLoaded());
    EXPECT_EQ(preview.Picture1.picture(), FlyerFrame(0)) << "no frame after the close";
}

TEST_F(ControlFormTest, OtherMessagesAndOtherWindowsRaiseNothing) {
    fake.foreignWindows[host] = {152, 112};
    ControlForm& preview = loadWithHost(host);
    EXPECT_FALSE(forms::deliverWindowMessage(preview.Picture1.hWnd(), 2, 0, 0));
    EXPECT_FALSE(forms::deliverWindowMessage(host, forms::WM_CLOSE, 0, 0));
    EXPECT_EQ(shared.previewOn, -1);
    EXPECT_EQ(fake.reparentings.size(), 1u);
}

TEST_F(ControlFormTest, HostGoneEndsAtTheNextTick) {
    fake.foreignWindows[host] = {152, 112};
    ControlForm& preview = loadWithHost(host);
    preview.Timer1_Timer();
    fake.foreignWindows.erase(host);  // the host destroys its window
    preview.Timer1_Timer();
    EXPECT_FALSE(preview.IsLoaded());
}

struct MissingHost {
    const char* name;
    HWND handle;
};

void PrintTo(const MissingHost& c, std::ostream* os) { *os << c.name; }

class MissingHostTest : public ControlFormTest, public ::testing::WithParamInterface<MissingHost> {};

TEST_P(MissingHostTest, NothingIsShownAndTheFirstTickUnloads) {
    ControlForm& preview = loadWithHost(GetParam().handle);
    EXPECT_EQ(shared.rcHost, RECT{}) << "left as it was";
    EXPECT_EQ(preview.Picture1.Width(), 0);
    EXPECT_EQ(preview.Picture1.Height(), 0);
    EXPECT_TRUE(fake.reparentings.empty());
    EXPECT_TRUE(preview.IsLoaded());

    preview.Timer1_Timer();
    EXPECT_FALSE(preview.IsLoaded());
    EXPECT_TRUE(preview.Picture1.picture().isNull());
}

INSTANTIATE_TEST_SUITE_P(Handles, MissingHostTest,
                         ::testing::Values(MissingHost{"NoHandleOrZero", 0},
                                           MissingHost{"NoSuchWindow", 0x3e00001}),
                         test::caseName);

TEST_F(ControlFormTest, ThePreviewLeavesCursorSaverStateAndFocusAlone) {
    fake.foreignWindows[host] = {152, 112};
    ControlForm& preview = loadWithHost(host);
    for (int tick = 0; tick < 3; ++tick) preview.Timer1_Timer();
    forms::deliverWindowMessage(preview.Picture1.hWnd(), forms::WM_CLOSE, 0, 0);
    preview.Timer1_Timer();
    EXPECT_EQ(fake.cursorCalls, 0);
    EXPECT_TRUE(fake.saverAnnouncements.empty());
    EXPECT_TRUE(fake.modalDialogs.empty());
}

}  // namespace
}  // namespace tarv
