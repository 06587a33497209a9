// A saver with password protection on, and the unlock dialog opened over
// it: the lock screen that the tests attack.
#pragma once

#include "tests/e2e/support/display_test.h"
#include "tests/support/scoped_config_dir.h"

#include <string>

namespace tarv::e2e {

inline constexpr const char* unlockDialogCaption = "KESELAMATAN";

// Turns protection on in the test's own settings folder, leaving the
// stored password as it is.
void switchProtectionOn(const test::ScopedConfigDir& config);
// Turns protection on, with this password stored; call inside
// ASSERT_NO_FATAL_FAILURE.
void writeProtection(const test::ScopedConfigDir& config, const std::string& password);

class ProtectedSaverTest : public DisplayTest {
protected:
    // Starts "tarv /S" with protection on and "rahsia" as its password.
    void startProtectedSaver();
    // A key asks the saver to close; waits until the dialog is drawn.
    void openDialog();

    // The dialog's password box on the screen, and how many of its pixels
    // show typed characters: proof that keys reached the dialog.
    Rect passwordBoxOnScreen();
    int maskedCharacterPixels();
    // Types letters and waits until the password box shows more of them.
    ::testing::AssertionResult typeIntoTheDialog(const std::string& letters);

    // The saver is viewable and only windows of the program (the dialog)
    // lie above it.
    ::testing::AssertionResult saverOnTop();
    bool ours(Window topLevel);

    test::ScopedConfigDir config;
    Window dialog = 0;
};

// The same tests under openbox and with no window manager.
class ProtectedSaverEverywhereTest : public ProtectedSaverTest, public ::testing::WithParamInterface<bool> {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = GetParam()}; }
};

std::string windowManagerName(const ::testing::TestParamInfo<bool>& info);

}  // namespace tarv::e2e
