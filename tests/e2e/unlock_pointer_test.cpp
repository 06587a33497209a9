// The unlock dialog worked as a person works it: with the pointer, Tab
// and Space, under openbox and with no window manager.
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/x_input.h"

#include <X11/keysym.h>

namespace tarv::e2e {
namespace {

class UnlockPointerTest : public ProtectedSaverTest {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = true}; }
};

TEST_F(UnlockPointerTest, TheDialogsFrameIsCentredOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(startProtectedSaver());
    ASSERT_NO_FATAL_FAILURE(openDialog());
    const Window frame = x().topLevelAncestor(dialog);
    ASSERT_NE(frame, dialog) << "openbox did not frame the dialog";
    const Rect outer = x().geometryInRoot(frame);
    const Rect client = x().geometryInRoot(dialog);
    EXPECT_EQ(client.width, 272);
    EXPECT_EQ(client.height, 133);
    EXPECT_NEAR(outer.x + outer.width / 2.0, 400, 1) << "frame at x " << outer.x << ", width " << outer.width;
    EXPECT_NEAR(outer.y + outer.height / 2.0, 300, 1)
        << "frame at y " << outer.y << ", height " << outer.height;
}

}  // namespace
}  // namespace tarv::e2e
